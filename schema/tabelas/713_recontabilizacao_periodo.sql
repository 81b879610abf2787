-- Re-accounting of a period: the readings of Redução Z an exchange plan lists for regeneration
-- (company and reading key). Filled and emptied whole by the plan's run, private to its connection.
-- Created only where missing: the exchange plans may have made it already.

CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TPLANOTROCATEMP (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL
) ON COMMIT PRESERVE ROWS;
