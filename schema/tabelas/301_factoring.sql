-- Factoring agreements of a company: with which participant (or every participant of its CNPJ
-- root), for which period and movement, and how the IOF of an operation is charged.

CREATE TABLE OKA_EMP_TCADFACORING (
  BDCODEMP INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDDATAINI DATE,
  BDDATAFIM DATE,
  BDCODTER INTEGER,
  BDAGRUPARCNPJ VARCHAR(5),
  BDMOVIMENTO INTEGER,
  BDIOF INTEGER,
  BDPERCENTUAL NUMERIC(18, 4),
  CONSTRAINT PK_OKA_EMP_TCADFACORING PRIMARY KEY (BDCODEMP, BDORDEM)
);
