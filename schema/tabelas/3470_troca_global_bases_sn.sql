-- The items whose Simples Nacional bases a nature replacement of goods builds again: the sum of
-- their bases (or their accounting value) and how many they had, read by the run's script before
-- the bases go.
CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TMOVTROCA_SN (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDVLRBASE NUMERIC(18, 4),
  BDQTDBASES INTEGER,
  CONSTRAINT PK_TMP_OKA_EMP_TMOVTROCA_SN PRIMARY KEY (BDCODEMP, BDCHAVE, BDORDEM)
) ON COMMIT PRESERVE ROWS;
