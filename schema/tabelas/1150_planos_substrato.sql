-- What the exchange plans read of the company settings and what their statements need in the
-- database: whether plan amounts are cut instead of rounded, the SPED profile of a company, the
-- EFD Contribuições incidence and return-credit parameters, and the work tables of a plan run,
-- private to the connection that fills them (filled in one transaction, read by the run's script in
-- another, so their rows survive commits).

-- "TRUE": the amounts a plan computes are cut at two decimals, never rounded.
ALTER TABLE OKA_BASE_TEMPPARINTEG ADD BDNAOARREDONDAVLRPLANO VARCHAR(5);

-- SPED ICMS/IPI profile of the company: 0 A, 1 B, 2 C.
ALTER TABLE TEMPRESAS ADD BDPERFILSPED INTEGER;

-- EFD Contribuições: incidence (0 non-cumulative only, 1 cumulative only, 2 both) and whether
-- returns give credit.
ALTER TABLE OKA_INT_TSPED_PIS_COFINS
  ADD BDINCTRIB INTEGER,
  ADD BDCREDITODEV BOOLEAN DEFAULT FALSE;

-- The participants chosen on the plan run's screen.
CREATE GLOBAL TEMPORARY TABLE TMP_TPLANO_TROCA_TER (
  BDCODTER INTEGER NOT NULL
) ON COMMIT PRESERVE ROWS;

-- The document numbers chosen on the plan run's screen (compared with the entries' numbers as text).
CREATE GLOBAL TEMPORARY TABLE TMP_TPLANO_TROCA_DOC (
  BDNUMDOCINI VARCHAR(20) NOT NULL
) ON COMMIT PRESERVE ROWS;

-- Per plan row, the company's products whose NCM falls under an NCM of the row's NCM list.
CREATE GLOBAL TEMPORARY TABLE TMP_OKA_TPLANOTROCA_NCM_PROD (
  BDCODEMP INTEGER,
  BDCODPLATROCA INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDCODPROD VARCHAR(60) NOT NULL,
  BDCODTIPI INTEGER
) ON COMMIT PRESERVE ROWS;
CREATE INDEX IX_TMP_TPLANOTROCA_NCM_PROD ON TMP_OKA_TPLANOTROCA_NCM_PROD (BDCODPLATROCA, BDCHAVE);

-- By-CFOP rows of Redução Z readings that a run replaces (dropped once the new rows are linked).
CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TREDZVARCFOP_TROCA (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEMVARCFOP INTEGER NOT NULL
) ON COMMIT PRESERVE ROWS;

-- Item lines whose ICMS exempt and other amounts a run recomputes.
CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TPLANOTROCA_IO_TEMP (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL
) ON COMMIT PRESERVE ROWS;

-- M220/M620 adjustments of returned goods a run produces, by import session, with their entry
-- (BDCHAVELAN); BDCHAVE is 1, 2, ... per company and session until the run gives the real keys.
CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TAJU220620_TEMP (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDSESSAO INTEGER NOT NULL,
  BDCHAVELAN INTEGER,
  BDCHAVE220 INTEGER,
  BDREFERENCIA INTEGER,
  BDINCONSISTENTE INTEGER,
  BDCODAJUEFDC INTEGER,
  BDCODCSOCIAL INTEGER,
  BDALIQPIS NUMERIC(18, 4),
  BDALIQCOFINS NUMERIC(18, 4),
  BDTIPOAJUSTE INTEGER,
  BDTIPOPROD INTEGER,
  BDNUMERODOC VARCHAR(60),
  BDDATAREF DATE,
  BDDESCRICAO VARCHAR(500),
  BDVLRAJUPIS NUMERIC(18, 4),
  BDVLRAJUCOFINS NUMERIC(18, 4),
  BDCODTIPO INTEGER,
  BDCODSCP INTEGER,
  BDREFSOC INTEGER,
  BDDATALAN DATE,
  BDHORALAN TIME
) ON COMMIT PRESERVE ROWS;
CREATE INDEX IX_TMP_TAJU220620_SESSAO ON TMP_OKA_EMP_TAJU220620_TEMP (BDSESSAO, BDCODEMP);
