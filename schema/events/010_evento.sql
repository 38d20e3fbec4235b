-- The court's accounting-events database (TCE_PCASP.FDB), character set WIN1252.
-- One list of events per year and state; the module asks for UF 'SP'.
CREATE TABLE EVENTO (
    EVENTO VARCHAR(10) NOT NULL,
    NOME VARCHAR(255),
    SEQ_EVENTO DOUBLE PRECISION,
    ANO INTEGER NOT NULL,
    UF VARCHAR(2) NOT NULL,
    CONSTRAINT PK_EVENTO PRIMARY KEY (EVENTO, ANO, UF)
);
