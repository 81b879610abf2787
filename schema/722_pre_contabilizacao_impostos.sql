-- Pre-accounting of the session's entries as the on-line pass of the item managers posts them:
-- the accounting value with the discount and the withholdings (by the company's discount kind, with
-- the first accounted item, or spread over the items when they do not fit in its value), the taxes
-- by the plan's integration kinds (ICMS, ST, FCP-ST, ICMS CONC, FCP, IPI, PIS, COFINS), the rate
-- differential, the anticipation and the destination-state values of the document. Incoming
-- entries add their Funrural and royalties (SP_LANCA_FUNRURAL) and their INSS and special
-- retirement withholdings (SP_LANCA_NFCONT_INSS_ENT_SER) apart. The account check reports every
-- posting whose list lacks the accounts it needs (type 2) and a company without plan (type 1).
-- The account check, the pre-accounting and the two additions are redefined whole here.

-- The history kind of each pre-accounting row (the complement family of the posting).
EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE('TMP_TLANC_CONTABILIZACAO_TEMP', 'BDTIPOHIST', 'INTEGER');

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
  BDVLRCONTAB NUMERIC(18,4),
  BDDESCONTO NUMERIC(18,4),
  BDVLRICMS NUMERIC(18,4),
  BDVLRST NUMERIC(18,4),
  BDVLRIPI NUMERIC(18,4),
  BDVLRPIS NUMERIC(18,4),
  BDVLRCOFINS NUMERIC(18,4),
  BDFCPRETIDO NUMERIC(18,4),
  BDVLRFCP NUMERIC(18,4),
  BDVLRICMSCONC NUMERIC(18,4),
  BDDIFAL NUMERIC(18,4),
  BDANTECIP NUMERIC(18,4),
  CONSTRAINT PK_TMP_PRECONTAB_ITEM_TEMP PRIMARY KEY (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM)
) ON COMMIT PRESERVE ROWS;

-- The entries of a session with their withholdings, deductions, Funrural and document DIFAL values.
CREATE GLOBAL TEMPORARY TABLE TMP_PRECONTAB_CAB_TEMP (
  BDSESSAO INTEGER NOT NULL,
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDCODSITNF INTEGER,
  BDDATA DATE,
  BDCONDPGTO INTEGER,
  BDDESCONTONOTA NUMERIC(18,4),
  BDRETPIS NUMERIC(18,4),
  BDRETCOFINS NUMERIC(18,4),
  BDRETCS NUMERIC(18,4),
  BDRETIR NUMERIC(18,4),
  BDRETISS NUMERIC(18,4),
  BDCODRECPIS INTEGER,
  BDCODRECCOFINS INTEGER,
  BDCODRECCS INTEGER,
  BDCODRECIR INTEGER,
  BDCODRECISS INTEGER,
  BDRETINSS NUMERIC(18,4),
  BDCODRECINSS INTEGER,
  BDAPOS15 NUMERIC(18,4),
  BDAPOS20 NUMERIC(18,4),
  BDAPOS25 NUMERIC(18,4),
  BDFUNRURAL NUMERIC(18,4),
  BDROYALTIES NUMERIC(18,4),
  BDC100FCP NUMERIC(18,4),
  BDC100DEST NUMERIC(18,4),
  BDC100REM NUMERIC(18,4),
  BDD100FCP NUMERIC(18,4),
  BDD100DEST NUMERIC(18,4),
  BDD100REM NUMERIC(18,4),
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

SET TERM ^ ;

-- Fills the two work tables of session PSESSAO from the session copy of kind PTIPO ('ENT' or 'SAI',
-- any case; another kind leaves them empty).
CREATE OR ALTER PROCEDURE SP_PRE_CONTAB_CARREGA (PSESSAO INTEGER, PTIPO VARCHAR(5))
AS
  DECLARE VARIABLE wT VARCHAR(5);
  DECLARE VARIABLE wSufixo VARCHAR(3);
  DECLARE VARIABLE wCab VARCHAR(63);
  DECLARE VARIABLE wItens VARCHAR(63);
  DECLARE VARIABLE wData VARCHAR(31);
  DECLARE VARIABLE wFunrural VARCHAR(63);
  DECLARE VARIABLE wDifal VARCHAR(500);
  DECLARE VARIABLE wAntecip VARCHAR(500);
  DECLARE VARIABLE wRural VARCHAR(200);
BEGIN
  DELETE FROM TMP_PRECONTAB_ITEM_TEMP WHERE BDSESSAO = :PSESSAO;
  DELETE FROM TMP_PRECONTAB_CAB_TEMP WHERE BDSESSAO = :PSESSAO;
  wT = UPPER(TRIM(PTIPO));
  IF (wT = 'ENT') THEN
  BEGIN
    wSufixo = 'ENT'; wData = 'BDDATAENTRADAENT'; wFunrural = 'TMP_OKA_TMOVENTFUNRURAL_TEMP';
    wRural = 'ROUND(COALESCE(F.BDVLRFUNRURAL, 0) + COALESCE(F.BDVLRFPAS, 0) + COALESCE(F.BDVLRGILRAT, 0), 2), '
      || 'COALESCE(F.BDROYALTIES, 0)';
  END
  ELSE IF (wT = 'SAI') THEN
  BEGIN
    wSufixo = 'SAI'; wData = 'BDDATAEMISSAO'; wFunrural = 'TMP_OKA_TMOVSAIFUNRURAL_TEMP';
    wRural = 'COALESCE(F.BDVLRFUNRURAL, 0) + COALESCE(F.BDVLRSENAR, 0) + COALESCE(F.BDVLRGILRAT, 0), 0';
  END
  ELSE
    EXIT;
  wCab = 'TMP_OKA_EMP_TMOV' || wSufixo || '_TEMP';
  wItens = 'TMP_OKA_EMP_TMOV' || wSufixo || 'ITENS_TEMP';
  -- The rate differential of an item: its standard rows and its Paraná rows (a company has one kind).
  wDifal = '0';
  IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TMP_OKA_EMP_TMOV' || :wSufixo || 'DIFALIQ_TEMP')) THEN
    wDifal = '(SELECT COALESCE(SUM(D.BDVLRDIFENTALIQ), 0) FROM TMP_OKA_EMP_TMOV' || wSufixo || 'DIFALIQ_TEMP D '
      || 'WHERE D.BDSESSAO = I.BDSESSAO AND D.BDCODEMP = I.BDCODEMP AND D.BDCHAVE = I.BDCHAVE AND D.BDORDEM = I.BDORDEM)';
  IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TMP_OKA_EMP_TMOV' || :wSufixo || 'DIFPR_TEMP')) THEN
    wDifal = wDifal || ' + (SELECT COALESCE(SUM(P.BDIMPRECOLHER), 0) FROM TMP_OKA_EMP_TMOV' || wSufixo || 'DIFPR_TEMP P '
      || 'WHERE P.BDSESSAO = I.BDSESSAO AND P.BDCODEMP = I.BDCODEMP AND P.BDCHAVE = I.BDCHAVE AND P.BDORDEM = I.BDORDEM)';
  -- The ICMS anticipation of an incoming item: its Paraná rows.
  wAntecip = '0';
  IF (wT = 'ENT') THEN
    wAntecip = '(SELECT COALESCE(SUM(A.BDVLRANT), 0) FROM TMP_OKA_EMP_TMOVENTANTPR_TEMP A WHERE A.BDSESSAO = I.BDSESSAO '
      || 'AND A.BDCODEMP = I.BDCODEMP AND A.BDCHAVE = I.BDCHAVE AND A.BDORDEM = I.BDORDEM)';

  EXECUTE STATEMENT ('INSERT INTO TMP_PRECONTAB_ITEM_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDCONDPGTO, '
    || 'BDCODSCP, BDCONTABILIZA, BDNATNAOCONTAB, BDDEVOL, BDVLRCONTAB, BDDESCONTO, BDVLRICMS, BDVLRST, BDVLRIPI, '
    || 'BDVLRPIS, BDVLRCOFINS, BDFCPRETIDO, BDVLRFCP, BDVLRICMSCONC, BDDIFAL, BDANTECIP) '
    || 'SELECT I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, I.BDORDEM, CAST(I.BDCODNAT AS INTEGER), '
    || 'COALESCE(I.BDCONDPGTO, C.BDCONDPGTO), COALESCE(I.BDCODSCP, 0), '
    || 'IIF(COALESCE(UPPER(TRIM(N.BDCONTABILIZA)), ''TRUE'') = ''TRUE'', 1, 0), '
    || 'IIF(N.BDCODNAT IS NOT NULL AND COALESCE(UPPER(TRIM(N.BDCONTABILIZA)), ''TRUE'') <> ''TRUE'', 1, 0), '
    || 'IIF(UPPER(TRIM(N.BDDEVOL)) = ''TRUE'', 1, 0), '
    || 'COALESCE(I.BDVLRCONTAB, 0), COALESCE(I.BDDESCONTO, 0), COALESCE(I.BDVLRICMS, 0), COALESCE(I.BDVLRST, 0), '
    || 'COALESCE(I.BDVLRIPI, 0), COALESCE(I.BDVLRPIS, 0), COALESCE(I.BDVLRCOFINS, 0), COALESCE(I.BDFCPRETIDO, 0), '
    || 'COALESCE(I.BDVLRFCP, 0), COALESCE(I.BDVLRICMSCONC, 0), ' || wDifal || ', ' || wAntecip || ' '
    || 'FROM ' || wItens || ' I JOIN ' || wCab || ' C ON (C.BDSESSAO = I.BDSESSAO AND C.BDCODEMP = I.BDCODEMP '
    || 'AND C.BDCHAVE = I.BDCHAVE) LEFT JOIN OKA_BASE_TNATOP N ON (N.BDCODNAT = CAST(I.BDCODNAT AS INTEGER)) '
    || 'WHERE I.BDSESSAO = ?') (:PSESSAO);

  EXECUTE STATEMENT ('INSERT INTO TMP_PRECONTAB_CAB_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCODSITNF, BDDATA, BDCONDPGTO, '
    || 'BDDESCONTONOTA, BDRETPIS, BDRETCOFINS, BDRETCS, BDRETIR, BDRETISS, BDCODRECPIS, BDCODRECCOFINS, BDCODRECCS, '
    || 'BDCODRECIR, BDCODRECISS, BDRETINSS, BDCODRECINSS, BDAPOS15, BDAPOS20, BDAPOS25, BDFUNRURAL, BDROYALTIES, '
    || 'BDC100FCP, BDC100DEST, BDC100REM, BDD100FCP, BDD100DEST, BDD100REM) '
    || 'SELECT C.BDSESSAO, C.BDCODEMP, C.BDCHAVE, COALESCE(C.BDCODSITNF, 0), C.' || wData || ', C.BDCONDPGTO, '
    || 'COALESCE(C.BDDESCONTONOTA, 0), COALESCE(R.BDVLRPIS, 0), COALESCE(R.BDVLRCOFINS, 0), '
    || 'COALESCE(R.BDVLRCSOCIAL, 0), COALESCE(R.BDVLRIR, 0), COALESCE(R.BDISSRET, 0), R.BDCODRECPIS, '
    || 'R.BDCODRECCOFINS, R.BDCODRECCSOCIAL, R.BDCODRECIR, R.BDCODRECISS, COALESCE(D.BDRETINSS, 0), '
    || 'D.BDCODRECINSS, COALESCE(D.BDVLRAPOS15, 0), COALESCE(D.BDVLRAPOS20, 0), COALESCE(D.BDVLRAPOS25, 0), '
    || wRural || ', '
    || 'COALESCE(X.BDVLR_FCP_UF_DEST, 0), COALESCE(X.BDVLRICMS_UF_DEST, 0), COALESCE(X.BDVLRICMS_UF_REM, 0), '
    || 'COALESCE(Y.BDVLR_FCP_UF_DEST, 0), COALESCE(Y.BDVLRICMS_UF_DEST, 0), COALESCE(Y.BDVLRICMS_UF_REM, 0) '
    || 'FROM ' || wCab || ' C '
    || 'LEFT JOIN TMP_OKA_EMP_TMOV' || wSufixo || 'RET_TEMP R ON (R.BDSESSAO = C.BDSESSAO AND R.BDCODEMP = C.BDCODEMP '
    || 'AND R.BDCHAVE = C.BDCHAVE) '
    || 'LEFT JOIN TMP_OKA_EMP_TMOV' || wSufixo || 'DED_TEMP D ON (D.BDSESSAO = C.BDSESSAO AND D.BDCODEMP = C.BDCODEMP '
    || 'AND D.BDCHAVE = C.BDCHAVE) '
    || 'LEFT JOIN ' || wFunrural || ' F ON (F.BDSESSAO = C.BDSESSAO AND F.BDCODEMP = C.BDCODEMP AND F.BDCHAVE = C.BDCHAVE) '
    || 'LEFT JOIN TMP_OKA_EMP_TC100' || wSufixo || '_TEMP X ON (X.BDSESSAO = C.BDSESSAO AND X.BDCODEMP = C.BDCODEMP '
    || 'AND X.BDCHAVE = C.BDCHAVE) '
    || 'LEFT JOIN TMP_OKA_EMP_TD100' || wSufixo || '_TEMP Y ON (Y.BDSESSAO = C.BDSESSAO AND Y.BDCODEMP = C.BDCODEMP '
    || 'AND Y.BDCHAVE = C.BDCHAVE) '
    || 'WHERE C.BDSESSAO = ?') (:PSESSAO);
END^

-- The accounts of formula PFORMULA in plan PPLANO at reference PREF (TEM 0 when not configured).
CREATE OR ALTER PROCEDURE SP_PRE_CONTAB_LISTA (PPLANO INTEGER, PFORMULA VARCHAR(60), PREF INTEGER)
RETURNS (TEM SMALLINT, DEBITO INTEGER, CREDITO INTEGER, HISTORICO INTEGER, COMPL VARCHAR(250))
AS
BEGIN
  TEM = 0; DEBITO = 0; CREDITO = 0; HISTORICO = NULL; COMPL = NULL;
  IF (PFORMULA IS NOT NULL AND PFORMULA <> '') THEN
    SELECT FIRST 1 1, COALESCE(F.BDCONTADEBPROV, 0), COALESCE(F.BDCONTACREDPROV, 0), F.BDHISTORICOPROV, F.BDCOMPHISTPROV
      FROM TCONF_CONTAS_ONLINE F
      WHERE F.BDCODPLANOONLINE = :PPLANO AND UPPER(F.BDFORMULA) = UPPER(:PFORMULA)
        AND COALESCE(UPPER(F.BDATIVA), 'TRUE') <> 'FALSE'
        AND (F.BDREFINI IS NULL OR F.BDREFINI <= :PREF) AND (F.BDREFFIM IS NULL OR F.BDREFFIM >= :PREF)
      INTO :TEM, :DEBITO, :CREDITO, :HISTORICO, :COMPL;
  SUSPEND;
END^

-- The formula of a withholding: the form's formula refined by the revenue code when that one is
-- configured, else the form's.
CREATE OR ALTER PROCEDURE SP_PRE_CONTAB_FORMULA_RET (PPLANO INTEGER, PFORMULA VARCHAR(40), PCODREC INTEGER,
  PREF INTEGER)
RETURNS (FORMULA VARCHAR(60))
AS
  DECLARE VARIABLE wTem SMALLINT;
BEGIN
  FORMULA = PFORMULA;
  IF (COALESCE(PCODREC, 0) > 0) THEN
  BEGIN
    SELECT TEM FROM SP_PRE_CONTAB_LISTA(:PPLANO, :PFORMULA || '(' || :PCODREC || ')', :PREF) INTO :wTem;
    IF (wTem = 1) THEN FORMULA = PFORMULA || '(' || PCODREC || ')';
  END
  SUSPEND;
END^

-- Every posting the on-line pass makes for the entries of session PSESSAO (kind 'ENT' or 'SAI'),
-- with the accounts of plan PPLANO and whether they serve:
--   FAMILIA 'V' value, discount and withholdings; 'F' Funrural and royalties of an incoming entry;
--   'I' INSS and special-retirement withholdings of an incoming entry; 'T' taxes.
--   LADO 'D' debit only, 'C' credit only, 'T' both. PORSCP 1: in the books of the item's SCP company.
--   SERVE 1: the list has the accounts the posting needs; AVISA 1: a posting that does not serve is
--   an account problem of the entry (otherwise it is left out silently).
CREATE OR ALTER PROCEDURE SP_PRE_CONTAB_POSTAGENS (PPLANO INTEGER, PSESSAO INTEGER, PTIPO VARCHAR(5),
  PCODENQFED INTEGER, PFORMATRIBUTACAO INTEGER)
RETURNS (CODEMP INTEGER, CHAVE INTEGER, ORDEM INTEGER, CODNAT INTEGER, CONDPGTO INTEGER, CODSCP INTEGER,
         DATA DATE, REFERENCIA INTEGER, FAMILIA CHAR(1), LADO CHAR(1), FORMULA VARCHAR(60), TIPOHIST INTEGER,
         VALOR NUMERIC(18,4), PORSCP SMALLINT, SERVE SMALLINT, AVISA SMALLINT, DEBITO INTEGER, CREDITO INTEGER,
         HISTORICO INTEGER, COMPL VARCHAR(250))
AS
  DECLARE VARIABLE wT VARCHAR(5);
  DECLARE VARIABLE wEnt SMALLINT;
  DECLARE VARIABLE wTipoDesc INTEGER;
  DECLARE VARIABLE wTipoICMS INTEGER;
  DECLARE VARIABLE wTipoIPI INTEGER;
  DECLARE VARIABLE wTipoPIS INTEGER;
  DECLARE VARIABLE wTipoCOFINS INTEGER;
  DECLARE VARIABLE wNN SMALLINT;
  DECLARE VARIABLE wSN SMALLINT;
  DECLARE VARIABLE wGuiaICMS SMALLINT;
  DECLARE VARIABLE wGuiaDifal SMALLINT;
  DECLARE VARIABLE wPlanoRef INTEGER;
  DECLARE VARIABLE wContabGuia VARCHAR(5);
  DECLARE VARIABLE wEnq INTEGER;
  DECLARE VARIABLE wTipoGuia INTEGER;
  DECLARE VARIABLE wSitNF INTEGER;
  DECLARE VARIABLE wCondCab INTEGER;
  DECLARE VARIABLE wDescNota NUMERIC(18,4);
  DECLARE VARIABLE wDescCapa NUMERIC(18,4);
  DECLARE VARIABLE wTotal NUMERIC(18,4);
  DECLARE VARIABLE wSomado NUMERIC(18,4);
  DECLARE VARIABLE wRateia SMALLINT;
  DECLARE VARIABLE wPrimeiro SMALLINT;
  DECLARE VARIABLE wDifalLancado SMALLINT;
  DECLARE VARIABLE wDifalItem SMALLINT;
  DECLARE VARIABLE wFCPDest NUMERIC(18,4);
  DECLARE VARIABLE wDifalDest NUMERIC(18,4);
  DECLARE VARIABLE wDifalRem NUMERIC(18,4);
  DECLARE VARIABLE wC1 NUMERIC(18,4);
  DECLARE VARIABLE wC2 NUMERIC(18,4);
  DECLARE VARIABLE wC3 NUMERIC(18,4);
  DECLARE VARIABLE wD1 NUMERIC(18,4);
  DECLARE VARIABLE wD2 NUMERIC(18,4);
  DECLARE VARIABLE wD3 NUMERIC(18,4);
  -- withholdings of the entry (W), the share of the item (R) and the shares already given (S),
  -- in the order PIS, COFINS, CSLL, IR, ISS, INSS, Funrural, royalties, special retirement 15/20/25
  DECLARE VARIABLE W1 NUMERIC(18,4); DECLARE VARIABLE W2 NUMERIC(18,4); DECLARE VARIABLE W3 NUMERIC(18,4);
  DECLARE VARIABLE W4 NUMERIC(18,4); DECLARE VARIABLE W5 NUMERIC(18,4); DECLARE VARIABLE W6 NUMERIC(18,4);
  DECLARE VARIABLE W7 NUMERIC(18,4); DECLARE VARIABLE W8 NUMERIC(18,4); DECLARE VARIABLE W9 NUMERIC(18,4);
  DECLARE VARIABLE W10 NUMERIC(18,4); DECLARE VARIABLE W11 NUMERIC(18,4);
  DECLARE VARIABLE R1 NUMERIC(18,4); DECLARE VARIABLE R2 NUMERIC(18,4); DECLARE VARIABLE R3 NUMERIC(18,4);
  DECLARE VARIABLE R4 NUMERIC(18,4); DECLARE VARIABLE R5 NUMERIC(18,4); DECLARE VARIABLE R6 NUMERIC(18,4);
  DECLARE VARIABLE R7 NUMERIC(18,4); DECLARE VARIABLE R8 NUMERIC(18,4); DECLARE VARIABLE R9 NUMERIC(18,4);
  DECLARE VARIABLE R10 NUMERIC(18,4); DECLARE VARIABLE R11 NUMERIC(18,4);
  DECLARE VARIABLE S1 NUMERIC(18,4); DECLARE VARIABLE S2 NUMERIC(18,4); DECLARE VARIABLE S3 NUMERIC(18,4);
  DECLARE VARIABLE S4 NUMERIC(18,4); DECLARE VARIABLE S5 NUMERIC(18,4); DECLARE VARIABLE S6 NUMERIC(18,4);
  DECLARE VARIABLE S7 NUMERIC(18,4); DECLARE VARIABLE S8 NUMERIC(18,4); DECLARE VARIABLE S9 NUMERIC(18,4);
  DECLARE VARIABLE S10 NUMERIC(18,4); DECLARE VARIABLE S11 NUMERIC(18,4);
  DECLARE VARIABLE wSomaRet NUMERIC(18,4);
  DECLARE VARIABLE wCodRecPIS INTEGER; DECLARE VARIABLE wCodRecCOF INTEGER; DECLARE VARIABLE wCodRecCS INTEGER;
  DECLARE VARIABLE wCodRecIR INTEGER; DECLARE VARIABLE wCodRecISS INTEGER; DECLARE VARIABLE wCodRecINSS INTEGER;
  DECLARE VARIABLE wSemProv VARCHAR(5);
  DECLARE VARIABLE wValor NUMERIC(18,4);
  DECLARE VARIABLE wDescItem NUMERIC(18,4);
  DECLARE VARIABLE wDesc NUMERIC(18,4);
  DECLARE VARIABLE wDescPostado NUMERIC(18,4);
  DECLARE VARIABLE wContabDesc SMALLINT;
  DECLARE VARIABLE wTemListaDesc SMALLINT;
  DECLARE VARIABLE wFormDesc VARCHAR(60);
  DECLARE VARIABLE wComRet SMALLINT;
  DECLARE VARIABLE wICMS NUMERIC(18,4); DECLARE VARIABLE wST NUMERIC(18,4); DECLARE VARIABLE wIPI NUMERIC(18,4);
  DECLARE VARIABLE wPIS NUMERIC(18,4); DECLARE VARIABLE wCOFINS NUMERIC(18,4); DECLARE VARIABLE wFCPST NUMERIC(18,4);
  DECLARE VARIABLE wFCP NUMERIC(18,4); DECLARE VARIABLE wConc NUMERIC(18,4); DECLARE VARIABLE wDif NUMERIC(18,4);
  DECLARE VARIABLE wAntecip NUMERIC(18,4);
  DECLARE VARIABLE wDevol SMALLINT;
  DECLARE VARIABLE wL CHAR(1);
  DECLARE VARIABLE wLv CHAR(1);
  DECLARE VARIABLE wTem SMALLINT;
  DECLARE VARIABLE wPrecisa CHAR(1);
  DECLARE VARIABLE wFunruralPJ SMALLINT;
  DECLARE VARIABLE wFunruralTotal NUMERIC(18,4);
  DECLARE VARIABLE i INTEGER;
  DECLARE VARIABLE wSide CHAR(1);
BEGIN
  wT = UPPER(TRIM(PTIPO));
  IF (wT NOT IN ('ENT', 'SAI')) THEN EXIT;
  wEnt = IIF(wT = 'ENT', 1, 0);
  EXECUTE PROCEDURE SP_PRE_CONTAB_CARREGA(:PSESSAO, :PTIPO);
  wTipoICMS = 0; wTipoIPI = 0; wTipoPIS = 0; wTipoCOFINS = 0;
  SELECT FIRST 1 COALESCE(BDTIPOINTICMS, 0), COALESCE(BDTIPOINTIPI, 0), COALESCE(BDTIPOINTPIS, 0),
         COALESCE(BDTIPOINTCOFINS, 0)
    FROM TPLANO_CONF_ONLINE WHERE BDCODPLANOONLINE = :PPLANO
    INTO :wTipoICMS, :wTipoIPI, :wTipoPIS, :wTipoCOFINS;
  wNN = IIF(wTipoICMS = 0, 1, 0);
  wSN = IIF(wTipoICMS = 3, 1, 0);

  FOR SELECT BDCODEMP, BDCHAVE, BDCODSITNF, BDDATA, BDCONDPGTO, BDDESCONTONOTA, BDRETPIS, BDRETCOFINS, BDRETCS,
             BDRETIR, BDRETISS, BDRETINSS, BDFUNRURAL, BDROYALTIES, BDAPOS15, BDAPOS20, BDAPOS25, BDCODRECPIS,
             BDCODRECCOFINS, BDCODRECCS, BDCODRECIR, BDCODRECISS, BDCODRECINSS, BDC100FCP, BDC100DEST, BDC100REM,
             BDD100FCP, BDD100DEST, BDD100REM
      FROM TMP_PRECONTAB_CAB_TEMP WHERE BDSESSAO = :PSESSAO ORDER BY BDCODEMP, BDCHAVE
      INTO :CODEMP, :CHAVE, :wSitNF, :DATA, :wCondCab, :wDescNota, :W1, :W2, :W3, :W4, :W5, :W6, :W7, :W8, :W9,
           :W10, :W11, :wCodRecPIS, :wCodRecCOF, :wCodRecCS, :wCodRecIR, :wCodRecISS, :wCodRecINSS, :wC1, :wC2,
           :wC3, :wD1, :wD2, :wD3
  DO
  BEGIN
    -- A cancelled document posts nothing.
    IF (wSitNF NOT IN (2, 3, 4, 5)) THEN
    BEGIN
      REFERENCIA = EXTRACT(YEAR FROM DATA) * 100 + EXTRACT(MONTH FROM DATA);
      wL = DECODE(wCondCab, 0, 'V', 1, 'P', 2, 'O', NULL);
      -- The company's discount kind and Simples Nacional guide at the reference.
      wTipoDesc = 0;
      SELECT FIRST 1 COALESCE(BDTIPOINTDESCONTO, 0) FROM OKA_EMP_TPARLANCAMENTOS
        WHERE BDCODEMP = :CODEMP AND BDREFERENCIA <= :REFERENCIA ORDER BY BDREFERENCIA DESC INTO :wTipoDesc;
      wTipoDesc = IIF(wTipoDesc = 1, 1, 0);
      wGuiaICMS = 0; wGuiaDifal = 0;
      IF (wSN = 1) THEN
      BEGIN
        wPlanoRef = NULL; wContabGuia = NULL; wEnq = NULL; wTipoGuia = NULL;
        SELECT FIRST 1 R.BDCODPLANOONLINE, F.BDCONTABGUIAMUN, E.BDCODENQFED
          FROM TEMPRESAS_REF R
          LEFT JOIN OKA_BASE_TEMPPARFED F ON (F.BDCODEMP = R.BDCODEMP AND F.BDREFEMP = R.BDREFEMP)
          LEFT JOIN TENQFED E ON (E.BDCODEMP = R.BDCODEMP AND E.BDREFEMP = R.BDREFEMP)
          WHERE R.BDCODEMP = :CODEMP AND R.BDREFEMP <= :REFERENCIA ORDER BY R.BDREFEMP DESC
          INTO :wPlanoRef, :wContabGuia, :wEnq;
        SELECT BDTIPOINTICMS FROM TPLANO_CONF_ONLINE WHERE BDCODPLANOONLINE = :wPlanoRef INTO :wTipoGuia;
        wTipoGuia = COALESCE(wTipoGuia, 0);
        IF (COALESCE(wEnq, 0) <> 3 AND UPPER(TRIM(COALESCE(wContabGuia, ''))) = 'TRUE' AND wTipoGuia = 0) THEN
          wGuiaICMS = 1;
        IF (wTipoGuia = 3) THEN wGuiaDifal = 1;
      END
      -- Income tax of a revenue code without provision is not withheld here.
      wSemProv = NULL;
      IF (COALESCE(wCodRecIR, 0) > 0) THEN
        SELECT UPPER(TRIM(BDSEMPROVIRRF)) FROM TCODREC WHERE BDCODREC = :wCodRecIR INTO :wSemProv;
      IF (wSemProv = 'TRUE') THEN W4 = 0;
      -- An exit whose Funrural list has both accounts posts the Funrural apart, once.
      wFunruralPJ = 0;
      wFunruralTotal = W7;
      IF (wEnt = 0) THEN
      BEGIN
        SELECT TEM, DEBITO, CREDITO FROM SP_PRE_CONTAB_LISTA(:PPLANO, 'SAIFUNRURALPJ', :REFERENCIA)
          INTO :wTem, :DEBITO, :CREDITO;
        IF (wTem = 1 AND DEBITO > 0 AND CREDITO > 0) THEN
        BEGIN
          wFunruralPJ = 1;
          W7 = 0;
        END
      END
      wSomaRet = W1 + W2 + W3 + W4 + W5 + W6 + W7 + W8 + W9 + W10 + W11;
      -- The accounted value and the discount of the items whose nature is not accounted.
      SELECT COALESCE(SUM(IIF(BDNATNAOCONTAB = 1, 0, BDVLRCONTAB)), 0),
             COALESCE(SUM(IIF(BDNATNAOCONTAB = 1, BDDESCONTO, 0)), 0)
        FROM TMP_PRECONTAB_ITEM_TEMP WHERE BDSESSAO = :PSESSAO AND BDCODEMP = :CODEMP AND BDCHAVE = :CHAVE
        INTO :wTotal, :wDescCapa;
      wDescCapa = wDescNota - wDescCapa;
      -- The document's destination-state values: its C100 when any is above 0, else its D100.
      wFCPDest = 0; wDifalDest = 0; wDifalRem = 0;
      IF (wC1 > 0 OR wC2 > 0 OR wC3 > 0) THEN
      BEGIN
        wFCPDest = wC1; wDifalDest = wC2; wDifalRem = wC3;
      END
      ELSE IF (wD1 > 0 OR wD2 > 0 OR wD3 > 0) THEN
      BEGIN
        wFCPDest = wD1; wDifalDest = wD2; wDifalRem = wD3;
      END
      wSomado = 0; wRateia = 0; wPrimeiro = 1; wDifalLancado = 0;
      S1 = 0; S2 = 0; S3 = 0; S4 = 0; S5 = 0; S6 = 0; S7 = 0; S8 = 0; S9 = 0; S10 = 0; S11 = 0;

      FOR SELECT BDORDEM, BDCODNAT, BDCONDPGTO, BDCODSCP, BDVLRCONTAB, BDDESCONTO, BDVLRICMS, BDVLRST, BDVLRIPI,
                 BDVLRPIS, BDVLRCOFINS, BDFCPRETIDO, BDVLRFCP, BDVLRICMSCONC, BDDIFAL, BDANTECIP, BDDEVOL
          FROM TMP_PRECONTAB_ITEM_TEMP
          WHERE BDSESSAO = :PSESSAO AND BDCODEMP = :CODEMP AND BDCHAVE = :CHAVE AND BDCONTABILIZA = 1
          ORDER BY BDORDEM
          INTO :ORDEM, :CODNAT, :CONDPGTO, :CODSCP, :wValor, :wDescItem, :wICMS, :wST, :wIPI, :wPIS, :wCOFINS,
               :wFCPST, :wFCP, :wConc, :wDif, :wAntecip, :wDevol
      DO
      BEGIN
        wLv = DECODE(CONDPGTO, 0, 'V', 1, 'P', 2, 'O', NULL);
        wDifalItem = wDifalLancado;
        -- 1. The item's share of the withholdings: whole with the first item posted; spread over the
        -- items in proportion (the remainders on the last) when they do not fit in its value.
        IF (wSomado = 0) THEN
        BEGIN
          R1 = W1; R2 = W2; R3 = W3; R4 = W4; R5 = W5; R6 = W6; R7 = W7; R8 = W8; R9 = W9; R10 = W10; R11 = W11;
          wRateia = IIF(wValor <= wSomaRet, 1, 0);
        END
        ELSE IF (wRateia = 0) THEN
        BEGIN
          R1 = 0; R2 = 0; R3 = 0; R4 = 0; R5 = 0; R6 = 0; R7 = 0; R8 = 0; R9 = 0; R10 = 0; R11 = 0;
        END
        wSomado = wSomado + wValor;
        IF (wRateia = 1) THEN
        BEGIN
          IF (wTotal > wSomado) THEN
          BEGIN
            R1 = ROUND(wValor * W1 / wTotal, 2); R2 = ROUND(wValor * W2 / wTotal, 2);
            R3 = ROUND(wValor * W3 / wTotal, 2); R4 = ROUND(wValor * W4 / wTotal, 2);
            R5 = ROUND(wValor * W5 / wTotal, 2); R6 = ROUND(wValor * W6 / wTotal, 2);
            R7 = ROUND(wValor * W7 / wTotal, 2); R8 = ROUND(wValor * W8 / wTotal, 2);
            R9 = ROUND(wValor * W9 / wTotal, 2); R10 = ROUND(wValor * W10 / wTotal, 2);
            R11 = ROUND(wValor * W11 / wTotal, 2);
          END
          ELSE
          BEGIN
            R1 = W1 - S1; R2 = W2 - S2; R3 = W3 - S3; R4 = W4 - S4; R5 = W5 - S5; R6 = W6 - S6; R7 = W7 - S7;
            R8 = W8 - S8; R9 = W9 - S9; R10 = W10 - S10; R11 = W11 - S11;
          END
        END
        S1 = S1 + R1; S2 = S2 + R2; S3 = S3 + R3; S4 = S4 + R4; S5 = S5 + R5; S6 = S6 + R6; S7 = S7 + R7;
        S8 = S8 + R8; S9 = S9 + R9; S10 = S10 + R10; S11 = S11 + R11;

        -- 2. The discount: the item's own by nature, else the header's (less the discount of the
        -- items not accounted) with the first accounted item; it goes when its list has the account
        -- of its side (credit for incoming, debit for exits).
        wDesc = IIF(wTipoDesc = 1, wDescItem, wDescCapa);
        wFormDesc = NULL;
        wTemListaDesc = 1;
        IF (wTipoDesc = 1) THEN
        BEGIN
          wTemListaDesc = IIF(wL IS NULL, 0, 1);
          IF (wL IS NOT NULL) THEN wFormDesc = 'NAT' || wL || 'DESC(' || CODNAT || ')';
        END
        ELSE
          wFormDesc = IIF(wEnt = 1, 'ENTDESC', 'SAIDESC');
        wContabDesc = wPrimeiro;
        IF (wDesc > 0 AND wTemListaDesc = 1 AND (wContabDesc = 1 OR wTipoDesc = 1)) THEN
        BEGIN
          SELECT TEM, DEBITO, CREDITO FROM SP_PRE_CONTAB_LISTA(:PPLANO, :wFormDesc, :REFERENCIA)
            INTO :wTem, :DEBITO, :CREDITO;
          wContabDesc = IIF(wTem = 1 AND IIF(wEnt = 1, CREDITO, DEBITO) > 0, 1, 0);
        END
        wDescPostado = IIF(wContabDesc = 1, wDesc, 0);
        wComRet = IIF(R1 <> 0 OR R2 <> 0 OR R3 <> 0 OR R4 <> 0 OR R5 <> 0 OR R6 <> 0 OR R7 <> 0 OR R8 <> 0
                      OR R9 <> 0 OR R10 <> 0 OR R11 <> 0, 1, 0);
        IF (wEnt = 1 AND wContabDesc = 1 AND wDesc < 0) THEN wComRet = 1;
        wSomaRet = R1 + R2 + R3 + R4 + R5 + R6 + R7 + R8 + R9 + R10 + R11;

        -- 3. The value postings (i = 1 .. 3: the first side, the other side, the discount).
        IF (wDescPostado + wValor > 0) THEN
        BEGIN
          i = 1;
          WHILE (i <= 3) DO
          BEGIN
            VALOR = 0; wSide = NULL;
            IF (wComRet = 0 AND wDescPostado <= 0) THEN
            BEGIN
              IF (i = 1) THEN BEGIN wSide = 'T'; VALOR = wValor + wDescPostado; END
            END
            ELSE IF (i = 1) THEN
            BEGIN
              wSide = IIF(wEnt = 1, 'D', 'C');
              VALOR = IIF(wDescPostado > 0, wValor + wDescPostado, wValor);
            END
            ELSE IF (i = 2) THEN
            BEGIN
              wSide = IIF(wEnt = 1, 'C', 'D');
              VALOR = wValor - wSomaRet;
            END
            ELSE IF (wDescPostado > 0 AND wTemListaDesc = 1) THEN
            BEGIN
              wSide = IIF(wEnt = 1, 'C', 'D');
              VALOR = wDescPostado;
            END
            IF (wSide IS NOT NULL AND VALOR > 0) THEN
            BEGIN
              FAMILIA = 'V'; LADO = wSide; PORSCP = 1;
              IF (i < 3) THEN
              BEGIN
                FORMULA = 'NAT' || COALESCE(wLv, '') || 'LAN(' || CODNAT || ')';
                TIPOHIST = IIF(wEnt = 1, 201, 300);
                wPrecisa = 'A'; AVISA = 1;
              END
              ELSE
              BEGIN
                FORMULA = wFormDesc;
                TIPOHIST = IIF(wEnt = 1, 202, 301);
                wPrecisa = LADO; AVISA = 0;
              END
              SELECT TEM, DEBITO, CREDITO, HISTORICO, COMPL FROM SP_PRE_CONTAB_LISTA(:PPLANO, :FORMULA, :REFERENCIA)
                INTO :wTem, :DEBITO, :CREDITO, :HISTORICO, :COMPL;
              SERVE = IIF(wTem = 1 AND ((wPrecisa = 'A' AND DEBITO > 0 AND CREDITO > 0)
                OR (wPrecisa = 'D' AND DEBITO > 0) OR (wPrecisa = 'C' AND CREDITO > 0)), 1, 0);
              SUSPEND;
            END
            i = i + 1;
          END
        END

        -- 4. The withholdings, each on its own list (incoming: credit, only with the value; exits:
        -- debit).
        IF (wComRet = 1 AND (wEnt = 0 OR wDescPostado + wValor > 0)) THEN
        BEGIN
          i = 1;
          WHILE (i <= 11) DO
          BEGIN
            VALOR = DECODE(i, 1, R1, 2, R2, 3, R3, 4, R4, 5, R5, 6, R6, 7, R7, 8, R8, 9, R9, 10, R10, R11);
            IF (VALOR > 0 AND NOT (wEnt = 0 AND i = 8)) THEN
            BEGIN
              LADO = IIF(wEnt = 1, 'C', 'D');
              FAMILIA = IIF(wEnt = 1 AND i IN (7, 8), 'F', IIF(wEnt = 1 AND i IN (6, 9, 10, 11), 'I', 'V'));
              PORSCP = IIF(i IN (6, 9, 10, 11), 0, 1);
              FORMULA = IIF(wEnt = 1, 'ENT', 'SAI') || DECODE(i, 1, 'RETPIS', 2, 'RETCOFINS', 3, 'RETCS', 4, 'RETIR',
                5, 'RETISS', 6, 'RETINSS', 7, 'RETFUNRURAL', 8, 'ROYALTIES', 9, 'RETAPOSESP15', 10, 'RETAPOSESP20',
                'RETAPOSESP25');
              IF (wEnt = 1 AND i = 8) THEN FORMULA = 'ENTROYALTIES';
              IF (i IN (1, 2, 3, 4, 5, 6)) THEN
                SELECT FORMULA FROM SP_PRE_CONTAB_FORMULA_RET(:PPLANO, :FORMULA,
                  DECODE(:i, 1, :wCodRecPIS, 2, :wCodRecCOF, 3, :wCodRecCS, 4, :wCodRecIR, 5, :wCodRecISS, :wCodRecINSS),
                  :REFERENCIA) INTO :FORMULA;
              IF (wEnt = 1) THEN
                TIPOHIST = DECODE(i, 1, 207, 2, 208, 3, 209, 4, 210, 5, 211, 6, 212, 7, 213, 8, 214, 9, 215, 10, 216, 217);
              ELSE
                TIPOHIST = DECODE(i, 1, 306, 2, 307, 3, 308, 4, 309, 5, 310, 6, 311, 7, 312, 9, 313, 10, 314, 315);
              SELECT TEM, DEBITO, CREDITO, HISTORICO, COMPL FROM SP_PRE_CONTAB_LISTA(:PPLANO, :FORMULA, :REFERENCIA)
                INTO :wTem, :DEBITO, :CREDITO, :HISTORICO, :COMPL;
              SERVE = IIF(wTem = 1 AND IIF(LADO = 'C', CREDITO, DEBITO) > 0, 1, 0);
              AVISA = 1;
              SUSPEND;
            END
            i = i + 1;
          END
        END

        -- 5. The Funrural of an exit with its own list, once, with the first accounted item.
        IF (wFunruralPJ = 1 AND wPrimeiro = 1 AND wFunruralTotal > 0) THEN
        BEGIN
          FAMILIA = 'V'; LADO = 'T'; PORSCP = 1; FORMULA = 'SAIFUNRURALPJ'; TIPOHIST = 312; VALOR = wFunruralTotal;
          SELECT TEM, DEBITO, CREDITO, HISTORICO, COMPL FROM SP_PRE_CONTAB_LISTA(:PPLANO, :FORMULA, :REFERENCIA)
            INTO :wTem, :DEBITO, :CREDITO, :HISTORICO, :COMPL;
          SERVE = 1; AVISA = 0;
          SUSPEND;
        END

        -- 6. The taxes: 'T' postings of the nature's list of each kind (i = 1 .. 13: ICMS, ST, FCP-ST,
        -- ICMS CONC, FCP, rate differential, anticipation, FCP and DIFAL of the destination, DIFAL of
        -- the sender, IPI, PIS, COFINS).
        i = 1;
        WHILE (i <= 13) DO
        BEGIN
          VALOR = 0;
          IF (i = 1 AND (wNN = 1 OR (wSN = 1 AND wGuiaICMS = 1))) THEN VALOR = wICMS;
          ELSE IF (i = 2 AND (wNN = 1 OR wSN = 1)) THEN VALOR = wST;
          ELSE IF (i = 3 AND (wNN = 1 OR wSN = 1)) THEN VALOR = wFCPST;
          ELSE IF (i = 4 AND (wNN = 1 OR wSN = 1)) THEN VALOR = wConc;
          ELSE IF (i = 5 AND (wNN = 1 OR wSN = 1)) THEN VALOR = wFCP;
          ELSE IF (i = 6 AND (wNN = 1 OR (wSN = 1 AND wGuiaDifal = 0))) THEN VALOR = wDif;
          ELSE IF (i = 7 AND wEnt = 1 AND (wNN = 1 OR (wSN = 1 AND wGuiaDifal = 0))) THEN VALOR = wAntecip;
          ELSE IF (i IN (8, 9, 10) AND wDifalItem = 0 AND (wNN = 1 OR (wSN = 1 AND wGuiaDifal = 0))) THEN
            VALOR = DECODE(i, 8, wFCPDest, 9, wDifalDest, wDifalRem);
          ELSE IF (i = 11 AND wTipoIPI = 0) THEN VALOR = wIPI;
          ELSE IF (i = 12 AND wTipoPIS = 0) THEN VALOR = wPIS;
          ELSE IF (i = 13 AND wTipoCOFINS = 0) THEN VALOR = wCOFINS;
          -- PIS and COFINS of an incoming item of a company of taxation form 1 and federal enrolment 3
          -- go only with a return.
          IF (i IN (12, 13) AND wEnt = 1 AND COALESCE(PFORMATRIBUTACAO, 0) = 1 AND COALESCE(PCODENQFED, 0) = 3
              AND wDevol = 0) THEN
            VALOR = 0;
          IF (VALOR > 0 AND wL IS NOT NULL) THEN
          BEGIN
            FAMILIA = 'T'; LADO = 'T';
            PORSCP = IIF(i IN (12, 13), 1, 0);
            FORMULA = DECODE(i, 1, 'NAT' || wL || 'ICMS', 2, 'NAT' || wL || 'ICMSST', 3, 'NAT' || wL || 'ICMSFCPST',
              4, 'NAT' || wL || 'ICMSCONC', 5, 'NAT' || wL || 'ICMSFCPOP', 6, 'NAT' || wL || 'DIF',
              7, 'NAT' || wL || 'ANTEC', 8, 'FCPDEST' || wL, 9, 'DIFALDEST' || wL, 10, 'DIFALREM' || wL,
              11, 'NAT' || wL || 'IPI', 12, 'NAT' || wL || 'PIS', 'NAT' || wL || 'COFINS');
            FORMULA = FORMULA || '(' || CODNAT || ')';
            IF (wEnt = 1) THEN
              TIPOHIST = DECODE(i, 1, 203, 2, 13, 3, 149, 4, 195, 5, 197, 6, 117, 7, 168, 8, 122, 9, 123, 10, 124,
                11, 204, 12, 205, 206);
            ELSE
              TIPOHIST = DECODE(i, 1, 302, 2, 14, 3, 150, 4, 196, 5, 198, 6, 169, 8, 125, 9, 126, 10, 127,
                11, 303, 12, 304, 305);
            -- ICMS, IPI, PIS and COFINS need both accounts and are account problems without them;
            -- the exits' FCP takes what its list has; the others need both accounts.
            AVISA = IIF(i IN (1, 11, 12, 13), 1, 0);
            wPrecisa = IIF(wEnt = 0 AND i = 5, 'U', 'A');
            SELECT TEM, DEBITO, CREDITO, HISTORICO, COMPL FROM SP_PRE_CONTAB_LISTA(:PPLANO, :FORMULA, :REFERENCIA)
              INTO :wTem, :DEBITO, :CREDITO, :HISTORICO, :COMPL;
            SERVE = IIF(wTem = 1 AND ((wPrecisa = 'A' AND DEBITO > 0 AND CREDITO > 0)
              OR (wPrecisa = 'U' AND (DEBITO > 0 OR CREDITO > 0))), 1, 0);
            -- A destination-state value, FCP-ST, ICMS CONC or incoming FCP posted marks the DIFAL of the
            -- document as posted for the next items.
            IF (SERVE = 1 AND (i IN (3, 4, 8, 9, 10) OR (i = 5 AND wEnt = 1))) THEN wDifalLancado = 1;
            SUSPEND;
          END
          i = i + 1;
        END
        wPrimeiro = 0;
      END
    END
  END
END^

-- Account check of the session's entries against plan PPLANO: a company without plan (type 1, per
-- entry); a posting whose list lacks the accounts it needs (code 27, account not found) and an item
-- of an SCP the company does not have (code 713), both type 2. Problems of an earlier check of the
-- session are replaced.
CREATE OR ALTER PROCEDURE SP_VALIDA_CONTA_ONLINE_TEMP (PPLANO INTEGER, PSESSAO INTEGER, PCODENQFED INTEGER,
  PCODCONFIRLP INTEGER, PTIPO VARCHAR(5), PFORMATRIBUTACAO INTEGER)
AS
  DECLARE VARIABLE wIncon VARCHAR(63);
  DECLARE VARIABLE wCab VARCHAR(63);
  DECLARE VARIABLE wEmp INTEGER;
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wOrdem INTEGER;
  DECLARE VARIABLE wNat INTEGER;
  DECLARE VARIABLE wCond INTEGER;
  DECLARE VARIABLE wSCP INTEGER;
BEGIN
  SELECT CAB, INCON FROM SP_TABELAS_SESSAO_TIPO(:PTIPO) INTO :wCab, :wIncon;
  IF (wIncon IS NULL) THEN EXIT;
  EXECUTE STATEMENT ('DELETE FROM ' || wIncon || ' WHERE BDSESSAO = ? AND BDCODINCONSISTENCIA IN (27, 712, 713)')
    (:PSESSAO);
  IF (COALESCE(PPLANO, 0) <= 0) THEN
  BEGIN
    EXECUTE STATEMENT ('INSERT INTO ' || wIncon || ' (BDSESSAO, BDCODEMP, BDCHAVE, BDTIPOINCON, '
      || 'BDCODINCONSISTENCIA, BDCODPLANOONLINE) SELECT BDSESSAO, BDCODEMP, BDCHAVE, 1, 712, 0 FROM ' || wCab
      || ' WHERE BDSESSAO = ?') (:PSESSAO);
    EXIT;
  END
  FOR SELECT DISTINCT CODEMP, CHAVE, ORDEM, CODNAT, CONDPGTO
      FROM SP_PRE_CONTAB_POSTAGENS(:PPLANO, :PSESSAO, :PTIPO, :PCODENQFED, :PFORMATRIBUTACAO)
      WHERE AVISA = 1 AND SERVE = 0
      INTO :wEmp, :wChave, :wOrdem, :wNat, :wCond
  DO
    EXECUTE STATEMENT ('INSERT INTO ' || wIncon || ' (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDTIPOINCON, '
      || 'BDCODINCONSISTENCIA, BDCODPLANOONLINE, BDCONDPGTO, BDCODNAT) VALUES (?, ?, ?, ?, 2, 27, ?, ?, ?)')
      (:PSESSAO, :wEmp, :wChave, :wOrdem, :PPLANO, :wCond, :wNat);
  FOR SELECT BDCODEMP, BDCHAVE, BDORDEM, BDCODSCP FROM TMP_PRECONTAB_ITEM_TEMP
      WHERE BDSESSAO = :PSESSAO AND BDCONTABILIZA = 1 AND BDCODSCP <> 0 AND BDVLRCONTAB > 0
      INTO :wEmp, :wChave, :wOrdem, :wSCP
  DO
    IF ((SELECT EMPSCP FROM SP_EMPRESA_SCP_ITEM(:wEmp, :wSCP)) IS NULL) THEN
      EXECUTE STATEMENT ('INSERT INTO ' || wIncon || ' (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDTIPOINCON, '
        || 'BDCODINCONSISTENCIA, BDCODPLANOONLINE) VALUES (?, ?, ?, ?, 2, 713, ?)')
        (:PSESSAO, :wEmp, :wChave, :wOrdem, :PPLANO);
END^

-- Writes the pre-accounting rows of the families listed in PFAMILIAS ('V', 'F', 'I', 'T') of the
-- session's postings that serve: in the item's company or, for a posting by SCP, in the books of
-- the item's SCP company; the account of the side not posted is left empty.
CREATE OR ALTER PROCEDURE SP_PRE_CONTAB_GRAVA (PPLANO INTEGER, PSESSAO INTEGER, PTIPO VARCHAR(5),
  PCODENQFED INTEGER, PFORMATRIBUTACAO INTEGER, PFAMILIAS VARCHAR(10))
AS
  DECLARE VARIABLE wEmp INTEGER;
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wOrdem INTEGER;
  DECLARE VARIABLE wSCP INTEGER;
  DECLARE VARIABLE wEmpSCP INTEGER;
  DECLARE VARIABLE wData DATE;
  DECLARE VARIABLE wRef INTEGER;
  DECLARE VARIABLE wFamilia CHAR(1);
  DECLARE VARIABLE wLado CHAR(1);
  DECLARE VARIABLE wFormula VARCHAR(60);
  DECLARE VARIABLE wTipoHist INTEGER;
  DECLARE VARIABLE wValor NUMERIC(18,4);
  DECLARE VARIABLE wPorSCP SMALLINT;
  DECLARE VARIABLE wDeb INTEGER;
  DECLARE VARIABLE wCred INTEGER;
  DECLARE VARIABLE wHist INTEGER;
  DECLARE VARIABLE wCompl VARCHAR(250);
  DECLARE VARIABLE wPlaPadrao INTEGER;
  DECLARE VARIABLE wHistPlano INTEGER;
  DECLARE VARIABLE wTag VARCHAR(20);
  DECLARE VARIABLE wTagValor VARCHAR(250);
BEGIN
  IF (COALESCE(PPLANO, 0) <= 0) THEN EXIT;
  FOR SELECT CODEMP, CHAVE, ORDEM, CODSCP, DATA, REFERENCIA, FAMILIA, LADO, FORMULA, TIPOHIST, VALOR, PORSCP, DEBITO,
             CREDITO, HISTORICO, COMPL
      FROM SP_PRE_CONTAB_POSTAGENS(:PPLANO, :PSESSAO, :PTIPO, :PCODENQFED, :PFORMATRIBUTACAO)
      WHERE SERVE = 1
      INTO :wEmp, :wChave, :wOrdem, :wSCP, :wData, :wRef, :wFamilia, :wLado, :wFormula, :wTipoHist, :wValor, :wPorSCP,
           :wDeb, :wCred, :wHist, :wCompl
  DO
  BEGIN
    IF (POSITION(wFamilia IN PFAMILIAS) > 0) THEN
    BEGIN
      wEmpSCP = NULL;
      IF (wPorSCP = 1 AND COALESCE(wSCP, 0) <> 0) THEN
        SELECT EMPSCP FROM SP_EMPRESA_SCP_ITEM(:wEmp, :wSCP) INTO :wEmpSCP;
      -- An item of an SCP the company does not have is an account problem: nothing is written for it.
      IF (COALESCE(wSCP, 0) = 0 OR wPorSCP = 0 OR wEmpSCP IS NOT NULL) THEN
      BEGIN
        wPlaPadrao = NULL; wHistPlano = NULL;
        SELECT FIRST 1 R.BDCODPLAPADRAO, R.BDCODHIST FROM TEMPRESAS_REF R
          WHERE R.BDCODEMP = COALESCE(:wEmpSCP, :wEmp) AND R.BDREFEMP <= :wRef ORDER BY R.BDREFEMP DESC
          INTO :wPlaPadrao, :wHistPlano;
        FOR SELECT BDTAG, BDVALOR FROM TMP_TLANC_COMPL_HIST_TEMP
            WHERE BDSESSAO = :PSESSAO AND BDCODEMP = :wEmp AND BDCHAVE = :wChave INTO :wTag, :wTagValor
        DO
          wCompl = REPLACE(wCompl, wTag, COALESCE(wTagValor, ''));
        INSERT INTO TMP_TLANC_CONTABILIZACAO_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCODEMPSCP, BDCODPLAPADRAO, BDDEBITO,
                                                   BDCREDITO, BDCODHIST, BDDATA, BDVALOR, BDCOMPL, BDREFERENCIA,
                                                   BDORDEM, BDFORMULA, BDTIPOHIST)
        VALUES (:PSESSAO, :wEmp, :wChave, :wEmpSCP, :wPlaPadrao, IIF(:wLado = 'C', NULL, NULLIF(:wDeb, 0)),
                IIF(:wLado = 'D', NULL, NULLIF(:wCred, 0)), :wHist, :wData, :wValor, :wCompl, :wRef, :wOrdem,
                :wFormula, :wTipoHist);
      END
    END
  END
END^

-- Pre-accounting rows of the session (replacing those of an earlier run): every posting of exits;
-- of incoming entries all but the Funrural and the INSS ones, which their own procedures add. The
-- company settings are kept for those two.
CREATE OR ALTER PROCEDURE SP_CRIA_PRE_CONTABILIZACAO (PSESSAO INTEGER, PPLANO INTEGER, PCODENQFED INTEGER,
  PCODCONFIRLP INTEGER, PTIPO VARCHAR(5), PCODCONFDIMESC INTEGER, PFORMATRIBUTACAO INTEGER)
AS
BEGIN
  DELETE FROM TMP_TLANC_CONTABILIZACAO_TEMP WHERE BDSESSAO = :PSESSAO;
  UPDATE OR INSERT INTO TMP_PRECONTAB_PARAM_TEMP (BDSESSAO, BDTIPO, BDCODPLANOONLINE, BDCODENQFED, BDFORMATRIBUTACAO)
    VALUES (:PSESSAO, :PTIPO, :PPLANO, :PCODENQFED, :PFORMATRIBUTACAO) MATCHING (BDSESSAO);
  EXECUTE PROCEDURE SP_PRE_CONTAB_GRAVA(:PPLANO, :PSESSAO, :PTIPO, :PCODENQFED, :PFORMATRIBUTACAO,
    IIF(UPPER(TRIM(:PTIPO)) = 'ENT', 'VT', 'VFIT'));
END^

-- Funrural and royalties withheld on the session's incoming entries.
CREATE OR ALTER PROCEDURE SP_LANCA_FUNRURAL (PSESSAO INTEGER, PTIPO VARCHAR(5))
AS
  DECLARE VARIABLE wPlano INTEGER;
  DECLARE VARIABLE wEnq INTEGER;
  DECLARE VARIABLE wForma INTEGER;
BEGIN
  IF (UPPER(TRIM(PTIPO)) <> 'ENT') THEN EXIT;
  SELECT BDCODPLANOONLINE, BDCODENQFED, BDFORMATRIBUTACAO FROM TMP_PRECONTAB_PARAM_TEMP WHERE BDSESSAO = :PSESSAO
    INTO :wPlano, :wEnq, :wForma;
  EXECUTE PROCEDURE SP_PRE_CONTAB_GRAVA(:wPlano, :PSESSAO, :PTIPO, :wEnq, :wForma, 'F');
END^

-- INSS and special-retirement withholdings of the session's incoming entries (the INSS notes).
CREATE OR ALTER PROCEDURE SP_LANCA_NFCONT_INSS_ENT_SER (PSESSAO INTEGER, PTIPO VARCHAR(5))
AS
  DECLARE VARIABLE wPlano INTEGER;
  DECLARE VARIABLE wEnq INTEGER;
  DECLARE VARIABLE wForma INTEGER;
BEGIN
  IF (UPPER(TRIM(PTIPO)) <> 'ENT') THEN EXIT;
  SELECT BDCODPLANOONLINE, BDCODENQFED, BDFORMATRIBUTACAO FROM TMP_PRECONTAB_PARAM_TEMP WHERE BDSESSAO = :PSESSAO
    INTO :wPlano, :wEnq, :wForma;
  EXECUTE PROCEDURE SP_PRE_CONTAB_GRAVA(:wPlano, :PSESSAO, :PTIPO, :wEnq, :wForma, 'I');
END^

SET TERM ; ^
