-- A deduction line of the revenue (FUNDEB formation) and an entry on it booked without
-- the revenue line it deducts from: the monthly revenue file reports it. The entry has
-- no amount yet, so the ledger and the revenue totals stay as they are.
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, BALCO_TCE, VINGRUPO, VINCODIGO, FICHA_EXTRA) VALUES (106, 1, 'N', '9517.24.01.00.00.00.00.00', NULL, '002', '070', NULL);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, FICHADEDUZ, CHEQUE, TIPODOCFINAN) VALUES (8, 106, '2024-02-20', 0, '1001', NULL, NULL, '1');
