-- A re-accounting of a company's period holds that period against saves and other re-accountings
-- while it runs. Two rows per company and kind of entry (ENT, SAI, SER, RDZ) in
-- TOL_RECONTAB_PERIODO:
--   role 0, the period: the dates of the period a run re-accounts (null: none), committed, so that
--     everyone sees them;
--   role 1, the hold: the run keeps an uncommitted change of this row in a transaction of its own
--     from its start to its end (rolled back then, also when the run fails or its process dies).
-- A second run of the same company and kind waits for the hold as long as the lock wait of its
-- transaction, then is refused. A transaction that wrote entries (headers or items) notes the
-- companies, kinds and dates it touched (TMP_RECONTAB_TOCADOS); at its commit it takes a version of
-- the period row (so that a run announcing its period waits for this commit, and then reads its
-- rows) and, when a period being re-accounted covers a touched date, waits for the hold: a run that
-- ends meanwhile lets the commit through, one that does not refuses it with one line.

CREATE TABLE TOL_RECONTAB_PERIODO (
  BDCODEMP INTEGER NOT NULL,
  BDTIPO VARCHAR(3) NOT NULL,
  BDPAPEL SMALLINT NOT NULL,
  BDDATAINI DATE,
  BDDATAFIM DATE,
  CONSTRAINT PK_TOL_RECONTAB_PERIODO PRIMARY KEY (BDCODEMP, BDTIPO, BDPAPEL)
);

CREATE GLOBAL TEMPORARY TABLE TMP_RECONTAB_TOCADOS (
  BDCODEMP INTEGER NOT NULL,
  BDTIPO VARCHAR(3) NOT NULL,
  BDDATAINI DATE NOT NULL,
  BDDATAFIM DATE NOT NULL,
  CONSTRAINT PK_TMP_RECONTAB_TOCADOS PRIMARY KEY (BDCODEMP, BDTIPO)
) ON COMMIT DELETE ROWS;
