-- The items of issued or taken services whose Simples Nacional bases a municipal activity
-- replacement builds again, read before the run's script: what picks the configuration (the
-- activity of their bases, the entry's city, the item's municipal activity and nature, ISS withheld
-- or not), the sum of their bases (or their accounting value), how many rows they joined and how
-- many bases they had.
CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TMOVTROCA_SNSER (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDCODATIVSIMPNAC INTEGER NOT NULL,
  BDCODCID INTEGER NOT NULL,
  BDCODATVM INTEGER NOT NULL,
  BDCODNAT INTEGER NOT NULL,
  BDRETIDO SMALLINT NOT NULL,
  BDVLRBASE NUMERIC(18, 4),
  BDQTDLINHAS INTEGER,
  BDQTDBASES INTEGER,
  CONSTRAINT PK_TMP_OKA_EMP_TMOVTROCA_SNSER PRIMARY KEY (BDCODEMP, BDCHAVE, BDORDEM, BDCODATIVSIMPNAC)
) ON COMMIT PRESERVE ROWS;
