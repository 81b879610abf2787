-- Completion of imported readings through the exchange plan: the company's option of generating
-- the analytic rows (C490) from the item totals, the exchange plans of a company by month, the
-- list of readings a plan touched during an import, and the per-connection counters the
-- completion script numbers its new rows with.

CREATE TABLE OKA_BASE_TPLANOACOESTROCA (
  BDCODPLATROCA INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDLANCAREMICMSACAO INTEGER,
  CONSTRAINT PK_OKA_BASE_TPLANOACOESTROCA PRIMARY KEY (BDCODPLATROCA, BDCHAVE)
);

-- The exchange plans a company applies from a month (BDREFINI) to a month (BDREFFIM, open when
-- NULL).
CREATE TABLE OKA_EMP_TPLANOTROCA (
  BDCODEMP INTEGER NOT NULL,
  BDCODPLATROCA INTEGER NOT NULL,
  BDREFINI INTEGER NOT NULL,
  BDREFFIM INTEGER,
  CONSTRAINT PK_OKA_EMP_TPLANOTROCA PRIMARY KEY (BDCODEMP, BDCODPLATROCA, BDREFINI)
);

-- The readings of the import being completed that a plan row matched; private to the connection
-- (the completion empties and fills it inside its own transaction).
CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TREDZ_TROCA_IMP (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDCODPLATROCA INTEGER NOT NULL,
  BDCHAVEPLANO INTEGER NOT NULL
) ON COMMIT PRESERVE ROWS;

-- The counters of the connection's numbering functions (kind 'S' named by text, 'N' by number).
CREATE GLOBAL TEMPORARY TABLE TMP_ORDEMSEQUENCIAL (
  BDTIPO CHAR(1) NOT NULL,
  BDNOME VARCHAR(80) NOT NULL,
  BDVALOR INTEGER NOT NULL,
  CONSTRAINT PK_TMP_ORDEMSEQUENCIAL PRIMARY KEY (BDTIPO, BDNOME)
) ON COMMIT PRESERVE ROWS;
