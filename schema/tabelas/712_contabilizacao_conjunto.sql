-- Set-based accounting of stored entries copied into a session: the account check of the on-line
-- plan, the history complements, the pre-accounting rows (one per posting, as the on-line pass of
-- the item managers makes it for the item's accounting value: the nature's list NATVLAN(n),
-- NATPLAN(n) or NATOLAN(n) by payment condition, the item's SCP company when it has one), the
-- Funrural and INSS-note additions of incoming entries, and the posting of the rows (import exits,
-- stored entries and SCP books). The session tables are named at run time: the installer makes
-- them from their tables after this file.

-- Tag values of the history complements of the session's entries (private to the connection).
CREATE GLOBAL TEMPORARY TABLE TMP_TLANC_COMPL_HIST_TEMP (
  BDSESSAO INTEGER NOT NULL,
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDTAG VARCHAR(20) NOT NULL,
  BDVALOR VARCHAR(250),
  CONSTRAINT PK_TMP_TLANC_COMPL_HIST_TEMP PRIMARY KEY (BDSESSAO, BDCODEMP, BDCHAVE, BDTAG)
) ON COMMIT PRESERVE ROWS;
