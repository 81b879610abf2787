-- On-line accounting of the per-CFOP lines of readings: their cost-centre splits, the switches of
-- the on-line plans, the company data the guide-accounting test reads and the work tables of the
-- plan-exchange runs of readings.

CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TMOVTROCA_CFOP (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDCODNATDE INTEGER,
  BDCODNATPARA INTEGER,
  BDVLRICMS INTEGER,
  BDVLRPIS INTEGER,
  BDVLRCOFINS INTEGER
) ON COMMIT PRESERVE ROWS;
