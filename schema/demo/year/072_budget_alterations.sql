-- Budget alterations of February. Decree 015/2024 moves 5000.00 from services to materials
-- of the administration under the budget law's own authorisation; decree 021/2024 opens a
-- credit from the previous year's surplus for the school building under a law of its own.
-- Alterations touch neither the ledger nor the revenue and commitment totals.
INSERT INTO CADDECRETO (DECRETO, DATAPUB, LEI, DTLEI, DTLAN, HISTORICO) VALUES ('015/2024', '2024-02-16', '1.350/2023', '2023-12-15', '2024-02-15', 'Remanejamento de dotações da administração geral.');
INSERT INTO CADDECRETO (DECRETO, DATAPUB, LEI, DTLEI, DTLAN, HISTORICO) VALUES ('021/2024', '2024-02-23', '1.360/2024', '2024-02-20', '2024-02-22', 'Crédito adicional suplementar por superávit financeiro para a construção da escola do Bairro Alto.');
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (1, 2, '015/2024', '2024-02-15', -5000.00, 1);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (2, 1, '015/2024', '2024-02-15', 5000.00, 1);
INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, VALOR, IE) VALUES (3, 4, '021/2024', '2024-02-22', 10000.00, 3);
