-- A goal revised under the plan law: the administration action of the city hall loses its
-- physical goal for the second year while keeping its money, which the plan file reports.
INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4) VALUES (2, 1, 0, -1, 0, 0, 0, 0, 0, 0);
