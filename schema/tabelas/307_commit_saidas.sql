-- Bulk import of exits: the staged accounting postings of a session, the payroll key of the INSS
-- notes of exits, and the procedures of the commit script of a session: the staged exits with
-- their items, INSS deductions and Funrural rows copied into their tables, the postings, and the
-- payroll notes (INSS deductions, or the commercialisation of a rural producer).

CREATE SEQUENCE GEN_CHAVE_HDWF_EMP_TNOTASFISCAIS;

-- The item order and the list of each pre-accounting row (written into the link rows).
-- The history kind of each pre-accounting row (the complement family of the posting).
CREATE GLOBAL TEMPORARY TABLE TMP_TLANC_CONTABILIZACAO_TEMP (
  BDSESSAO INTEGER NOT NULL,
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDCODEMPSCP INTEGER,
  BDCODPLAPADRAO INTEGER,
  BDDEBITO INTEGER,
  BDCREDITO INTEGER,
  BDCODHIST INTEGER,
  BDDATA DATE,
  BDVALOR NUMERIC(18, 4),
  BDCOMPL VARCHAR(250),
  BDREFERENCIA INTEGER,
  BDORDEM INTEGER,
  BDFORMULA VARCHAR(60),
  BDTIPOHIST INTEGER
) ON COMMIT PRESERVE ROWS;

-- The exits a commit script copied (session, staged key, final key): read by the later procedures
-- of the same script; the rows end with its transaction.
CREATE GLOBAL TEMPORARY TABLE TMP_COMMIT_IMP_SAIDA (
  BDSESSAO INTEGER NOT NULL,
  BDCODEMP INTEGER NOT NULL,
  BDCHAVESESSAO INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL
) ON COMMIT DELETE ROWS;
