-- The references of the companies' on-line accounting: one row per company, parameter reference and
-- on-line plan (the entry parameters' plan, else the registration's), the plans a report of a
-- period may read. Tested by tests/reports/SQLRelConfValoresContabeisTest.cpp.
CREATE OR ALTER VIEW VW_TEMPRESAS_REF_MAX_MIN (BDCODEMP, BDREFEMP, BDCODPLANOONLINE) AS
  SELECT P.BDCODEMP, P.BDREFERENCIA, P.BDCODPLANOONLINE
  FROM OKA_EMP_TPARLANCAMENTOS P
  WHERE P.BDCODPLANOONLINE IS NOT NULL
  UNION
  SELECT R.BDCODEMP, R.BDREFEMP, R.BDCODPLANOONLINE
  FROM TEMPRESAS_REF R
  WHERE R.BDCODPLANOONLINE IS NOT NULL;
