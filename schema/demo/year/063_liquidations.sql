-- The school's second measurement: its invoice was entered without series, so the
-- vouchers file of the first bimester carries an indicative finding.
INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) VALUES (4, 2, '2024-02-29', 40000.00, 'SEGUNDA MEDIÇÃO DA OBRA', 'NOTA FISCAL');
INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, DTLAN, VALOR, AUTORIZANF, SERIE) VALUES (4, 2, '004530', '2024-02-29', 40000.00, 'F9E8D8', NULL);
