-- The per-company parameters of the Convênio ICMS 115/03 files: rows of a code, a reference month
-- (yyyymm) and the code of the person responsible, kept by the host's screen.

CREATE TABLE OKA_INT_TCONVICMS115 (
  BDCODEMP INTEGER NOT NULL,
  BDCODIGO INTEGER NOT NULL,
  BDREFERENCIA INTEGER,
  BDRESPONSAVEL INTEGER,
  PRIMARY KEY (BDCODEMP, BDCODIGO)
);
