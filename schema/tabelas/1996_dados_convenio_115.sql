-- What the Convênio ICMS 115/03 export wrote for a company and month (YYYYMM): the master file's
-- name (model in characters 17-18, series in 19-21) and its digital code. Filled by that export,
-- outside this module; the EFD export names the master file of each D695 from it.
CREATE TABLE OKA_EMP_TDADOSD695 (
  BDCODEMP INTEGER NOT NULL,
  BDREFERENCIA INTEGER NOT NULL,
  BDNOMEARQ VARCHAR(60) NOT NULL,
  BDHASH VARCHAR(60),
  CONSTRAINT PK_OKA_EMP_TDADOSD695 PRIMARY KEY (BDCODEMP, BDREFERENCIA, BDNOMEARQ)
);
