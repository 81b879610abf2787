-- Failed sum checks of the rebuild of the per-CFOP lines of readings (private to the connection):
-- reading, an order (totalizer or rate order, or NULL), check code 1 to 7 and the amounts compared.

CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TMOVTROCA_INCONSIST (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER,
  BDCODINC INTEGER NOT NULL,
  BDVALORDE DOUBLE PRECISION,
  BDVALORPARA DOUBLE PRECISION
) ON COMMIT PRESERVE ROWS;
