-- Work tables of the import of product lines of stored entries, private to the run's connection:
-- TMP_OKA_EMP_TPROENTIMPKVT and TMP_OKA_EMP_TPROSAIIMPKVT, the entries a run touched, whose stored
-- product lines the review holds an imported line against. The company's incoming and outgoing
-- entries of the period, which the lines are looked up among, go to the connection's copies of the
-- entry tables (TMP_OKA_EMP_TMOVENT, TMP_OKA_EMP_TMOVSAI: "@temporaria" of 100_lancamentos.sql).
CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TPROENTIMPKVT (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL
) ON COMMIT PRESERVE ROWS;

CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TPROSAIIMPKVT (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL
) ON COMMIT PRESERVE ROWS;
