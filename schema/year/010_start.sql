-- The suite's year database (KOVA<year>.FDB), as far as the module reads and writes it.
-- Start-up, entities and the module's own link tables. Default character set WIN1252.
-- Choices where the suite's own definition is not at hand:
-- - text codes are VARCHAR: the module reads CHAR columns untrimmed, and several rules test
--   "empty" on the raw text; flags are CHAR(1) 'S'/'N';
-- - dates are DATE (DESCON.DTLAN alone is a TIMESTAMP, as the account window declares it);
-- - amounts are NUMERIC(15,2), so a budget twelfth CAST(SUM(x) / 12 AS NUMERIC(14,2)) is cut,
--   not rounded; the amounts the windows declare as floating point are DOUBLE PRECISION;
-- - long texts the court queries select under DISTINCT or UNION are VARCHAR, not BLOB;
-- - entry numbers and keys the module reads as integers are INTEGER.

CREATE DOMAIN INTEIRO AS INTEGER;

-- Raised by the guards of the single-row tables (CADCLI, PARAMORC).
CREATE EXCEPTION E_LINHA_UNICA 'Tabela de registro único: já existe um registro.';

CREATE TABLE TABEMPRESA (
    EMPRESA INTEGER NOT NULL,
    NOME VARCHAR(80) NOT NULL,
    CGC VARCHAR(18),
    -- Entity type: 8 is the executive (identifier '01' of the projects and activities file).
    TIPO SMALLINT,
    -- The court's code of the managing unit, mapped in the entity code window.
    CODAUDESP INTEGER,
    CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);
-- No column UG here: the ledger's subquery "WHERE EMPRESA = UG" must bind UG to CONDIA_TCE.

-- The installation record: exactly one row (every court query reads it as a single value).
CREATE TABLE CADCLI (
    CLNT1 VARCHAR(100),
    MEXER SMALLINT NOT NULL,
    EMPRESA INTEGER,
    CGC VARCHAR(18),
    BLOQBANCO CHAR(1),
    BLOQNOME VARCHAR(60),
    BLOQMSG VARCHAR(255),
    CONSTRAINT FK_CADCLI_EMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA)
);

SET TERM ^ ;
CREATE TRIGGER CADCLI_BI0 FOR CADCLI ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (EXISTS (SELECT 1 FROM CADCLI)) THEN
        EXCEPTION E_LINHA_UNICA;
END^
SET TERM ; ^

-- Court resource-link groups. The start-up import appends every group again in a new
-- year and relies on this key to refuse the ones already present.
CREATE TABLE RARIZ_GRUPO (
    GRUPO VARCHAR(4) NOT NULL,
    DESCRICAO VARCHAR(255),
    TCE CHAR(1),
    DESDOBRA CHAR(1),
    CONSTRAINT PK_RARIZ_GRUPO PRIMARY KEY (GRUPO)
);

CREATE TABLE RARIZ_SUBGRUPO (
    GRUPO VARCHAR(4) NOT NULL,
    SUBGRUPO VARCHAR(2) NOT NULL,
    DESCRICAO VARCHAR(255),
    TCE CHAR(1),
    DESDOBRA CHAR(1),
    CONSTRAINT PK_RARIZ_SUBGRUPO PRIMARY KEY (GRUPO, SUBGRUPO),
    CONSTRAINT FK_RARIZ_SUBGRUPO_GRUPO FOREIGN KEY (GRUPO) REFERENCES RARIZ_GRUPO (GRUPO)
);

-- Court resource links. Imported links carry the year; links made in the link window have
-- ANO null and belong to no year. The same code is imported again for each new year, so the
-- uniqueness covers the year too; a link without year is unique among links without year.
CREATE TABLE RARIZ_VINCULO (
    GRUPO VARCHAR(4) NOT NULL,
    SUBGRUPO VARCHAR(2) NOT NULL,
    DESDOBRO VARCHAR(3) NOT NULL,
    DESCRICAO VARCHAR(150),
    FINALIDADE VARCHAR(255),
    TIPO VARCHAR(20),
    VINCULO_TCE VARCHAR(9),
    TCE CHAR(1),
    ANO SMALLINT,
    CONSTRAINT UNQ_RARIZ_VINCULO UNIQUE (GRUPO, SUBGRUPO, DESDOBRO, ANO),
    CONSTRAINT FK_RARIZ_VINCULO_SUBGRUPO FOREIGN KEY (GRUPO, SUBGRUPO) REFERENCES RARIZ_SUBGRUPO (GRUPO, SUBGRUPO)
);

-- The court link code is group, subgroup and breakdown side by side (4 + 2 + 3 characters,
-- e.g. "0010" "00" "000" = "001000000"); the database keeps it, whoever writes the row.
SET TERM ^ ;
CREATE TRIGGER RARIZ_VINCULO_BIU0 FOR RARIZ_VINCULO ACTIVE BEFORE INSERT OR UPDATE POSITION 0 AS
BEGIN
    NEW.VINCULO_TCE = NEW.GRUPO || NEW.SUBGRUPO || NEW.DESDOBRO;
END^
SET TERM ; ^

-- Publication declarations of the fiscal reports (RGF, RREO), kept by the module. No key:
-- the window finds a row by all its columns but the text.
CREATE TABLE RARIZ_PUBL (
    TIPO VARCHAR(4) NOT NULL,
    BIMESTRE CHAR(1) NOT NULL,
    EXERCICIO VARCHAR(4) NOT NULL,
    LOCAL VARCHAR(255),
    DATA DATE,
    TEXTO BLOB SUB_TYPE TEXT
);
