-- The automatic cost-centre plan applied to stored entries by a period run: the item lines it is
-- applied to (company, entry, order; the per-CFOP order for Redução Z readings), put by the run's
-- statements just before the call of SP_APLICA_PLANO_CC_AUTO, which takes them. Private to the
-- run's connection and transaction.
CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TPLANOCCAUTO_CHAVES (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  CONSTRAINT PK_TMP_TPLANOCCAUTO_CHAVES PRIMARY KEY (BDCODEMP, BDCHAVE, BDORDEM)
) ON COMMIT DELETE ROWS;

-- The log lines of that application, in their order, kept past the commit of the run's
-- transaction for the run to write into the plan's log file (and then delete).
CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TPLANOCCAUTO_LOG (
  BDORDEM INTEGER NOT NULL,
  BDLINHA VARCHAR(400),
  CONSTRAINT PK_TMP_TPLANOCCAUTO_LOG PRIMARY KEY (BDORDEM)
) ON COMMIT PRESERVE ROWS;
