-- Pre-accounting of the session's entries as the on-line pass of the item managers posts them:
-- the accounting value with the discount and the withholdings (by the company's discount kind, with
-- the first accounted item, or spread over the items when they do not fit in its value), the taxes
-- by the plan's integration kinds (ICMS, ST, FCP-ST, ICMS CONC, FCP, IPI, PIS, COFINS), the rate
-- differential, the anticipation and the destination-state values of the document; for services,
-- issued or received, the value, discount and withholdings on their sides and the ISS, PIS and
-- COFINS. Incoming entries add their Funrural and royalties (SP_LANCA_FUNRURAL) and their INSS and
-- special retirement withholdings (SP_LANCA_NFCONT_INSS_ENT_SER) apart. The account check reports every
-- posting whose list lacks the accounts it needs (type 2) and a company without plan (type 1).
-- The account check, the pre-accounting and the two additions are redefined whole here.

-- The items of a session as the postings read them (private to the connection).
CREATE GLOBAL TEMPORARY TABLE TMP_PRECONTAB_ITEM_TEMP (
  BDSESSAO INTEGER NOT NULL,
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDCODNAT INTEGER,
  BDCONDPGTO INTEGER,
  BDCODSCP INTEGER,
  BDCONTABILIZA SMALLINT,
  BDNATNAOCONTAB SMALLINT,
  BDDEVOL SMALLINT,
  BDVLRCONTAB NUMERIC(18, 4),
  BDDESCONTO NUMERIC(18, 4),
  BDVLRICMS NUMERIC(18, 4),
  BDVLRST NUMERIC(18, 4),
  BDVLRIPI NUMERIC(18, 4),
  BDVLRPIS NUMERIC(18, 4),
  BDVLRCOFINS NUMERIC(18, 4),
  BDFCPRETIDO NUMERIC(18, 4),
  BDVLRFCP NUMERIC(18, 4),
  BDVLRICMSCONC NUMERIC(18, 4),
  BDDIFAL NUMERIC(18, 4),
  BDANTECIP NUMERIC(18, 4),
  BDVLRISS NUMERIC(18, 4),
  BDVLRIRSER NUMERIC(18, 4),
  BDVLROUTRASRET NUMERIC(18, 4),
  BDCODREC INTEGER,
  CONSTRAINT PK_TMP_PRECONTAB_ITEM_TEMP PRIMARY KEY (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM)
) ON COMMIT PRESERVE ROWS;

-- The entries of a session with their withholdings, deductions, Funrural and document DIFAL values.
CREATE GLOBAL TEMPORARY TABLE TMP_PRECONTAB_CAB_TEMP (
  BDSESSAO INTEGER NOT NULL,
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDEDITCHAVE INTEGER,
  BDCODTER INTEGER,
  BDCODSITNF INTEGER,
  BDTIPLAN INTEGER,
  BDDATA DATE,
  BDCONDPGTO INTEGER,
  BDDESCONTONOTA NUMERIC(18, 4),
  BDRETPIS NUMERIC(18, 4),
  BDRETCOFINS NUMERIC(18, 4),
  BDRETCS NUMERIC(18, 4),
  BDRETIR NUMERIC(18, 4),
  BDRETISS NUMERIC(18, 4),
  BDCODRECPIS INTEGER,
  BDCODRECCOFINS INTEGER,
  BDCODRECCS INTEGER,
  BDCODRECIR INTEGER,
  BDCODRECISS INTEGER,
  BDRETINSS NUMERIC(18, 4),
  BDCODRECINSS INTEGER,
  BDAPOS15 NUMERIC(18, 4),
  BDAPOS20 NUMERIC(18, 4),
  BDAPOS25 NUMERIC(18, 4),
  BDFUNRURAL NUMERIC(18, 4),
  BDROYALTIES NUMERIC(18, 4),
  BDC100FCP NUMERIC(18, 4),
  BDC100DEST NUMERIC(18, 4),
  BDC100REM NUMERIC(18, 4),
  BDD100FCP NUMERIC(18, 4),
  BDD100DEST NUMERIC(18, 4),
  BDD100REM NUMERIC(18, 4),
  CONSTRAINT PK_TMP_PRECONTAB_CAB_TEMP PRIMARY KEY (BDSESSAO, BDCODEMP, BDCHAVE)
) ON COMMIT PRESERVE ROWS;

-- The company settings of a session's pre-accounting, for the additions called after it.
CREATE GLOBAL TEMPORARY TABLE TMP_PRECONTAB_PARAM_TEMP (
  BDSESSAO INTEGER NOT NULL,
  BDTIPO VARCHAR(5),
  BDCODPLANOONLINE INTEGER,
  BDCODENQFED INTEGER,
  BDFORMATRIBUTACAO INTEGER,
  CONSTRAINT PK_TMP_PRECONTAB_PARAM_TEMP PRIMARY KEY (BDSESSAO)
) ON COMMIT PRESERVE ROWS;
