-- One rule for every posting and its link: a link row names the books its posting was made in
-- (BDCODEMPNAB: the SCP company when the row is accounted by SCP, otherwise the row's own company;
-- 0 or null on older rows, which then mean the row's own company) and deleting the link deletes
-- exactly that posting. Every posting has its account-update row (TOL_UPDATE_CONTA) carrying the
-- search classification of the configuration that produced it, so that a re-accounting finds the
-- postings of the families it regenerates; configurations of a database older than the
-- classification get one from their formula here.

-- ---- Delete triggers of the link tables ----------------------------------------------------------
-- Replaces the triggers made by 741 (posting deleted in the link's BDCODEMP): each link table's
-- trigger now deletes the posting in the books the link names (SP_EXCLUI_LANCAMENTO_VINC_NAB of 712).

SET TERM ^ ;
-- Replaces 712 (same rule, static statements: the account-update table exists by now). Deletes the
-- posting PCHAVE of the books PCODEMPNAB names (0 or null: the link's company PCODEMP), with its
-- cost-centre rows and its account-update row.
CREATE OR ALTER PROCEDURE SP_EXCLUI_LANCAMENTO_VINC_NAB (PCODEMP INTEGER, PCODEMPNAB INTEGER, PCHAVE INTEGER)
AS
  DECLARE VARIABLE wEmp INTEGER;
BEGIN
  wEmp = COALESCE(NULLIF(PCODEMPNAB, 0), PCODEMP);
  IF (wEmp IS NULL OR PCHAVE IS NULL) THEN EXIT;
  DELETE FROM QNAB_EMPRESAS_TLANCC WHERE BDCODEMP = :wEmp AND BDCHAVE = :PCHAVE;
  DELETE FROM TOL_UPDATE_CONTA WHERE BDCODEMP = :wEmp AND BDCHAVELAN = :PCHAVE;
  DELETE FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = :wEmp AND BDCHAVE = :PCHAVE;
END^

EXECUTE BLOCK AS
  DECLARE wTabela VARCHAR(63);
  DECLARE wGatilho VARCHAR(63);
  DECLARE wExistente VARCHAR(63);
  DECLARE wCorpo VARCHAR(500);
  DECLARE i INTEGER = 0;
BEGIN
  wCorpo = ' AS BEGIN EXECUTE PROCEDURE SP_EXCLUI_LANCAMENTO_VINC_NAB(OLD.BDCODEMP, OLD.BDCODEMPNAB, OLD.BDCHAVE); END';
  FOR SELECT NOME FROM (
        SELECT 'TOL_OKA_EMP_TMOVENT' AS NOME FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVSAI' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVSER' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVDEMAISDOC' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVENTPARPGTO' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVSAIPARPGTO' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVSERPARPGTO' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVF100PARPGTO' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TCONTABAGRUPBXPARC' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVRATENT' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVRATSAI' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVRATSER' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVRATDEMDOC' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVRATREDZVARCFOP' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVRATOPEIMOBI' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVRATOPEIMOBIPGTO' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TREDZVARCFOP' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVOPIMOB_F200' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVOPIMOBI_F200_PG' FROM RDB$DATABASE) T
      INTO :wTabela
  DO
  BEGIN
    i = i + 1;
    IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :wTabela)) THEN
    BEGIN
      EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE(:wTabela, 'BDCODEMPNAB', 'INTEGER');
      wExistente = NULL;
      SELECT FIRST 1 TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = :wTabela
        AND RDB$TRIGGER_NAME STARTING WITH 'TAD_VINCULO_LANCAMENTO_' INTO :wExistente;
      wGatilho = 'TAD_VINCULO_LANCAMENTO_' || i;
      IF (wExistente IS NOT NULL) THEN
        EXECUTE STATEMENT 'ALTER TRIGGER ' || wExistente || wCorpo;
      ELSE IF (NOT EXISTS (SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :wGatilho)) THEN
        EXECUTE STATEMENT 'CREATE TRIGGER ' || wGatilho || ' FOR ' || wTabela
          || ' ACTIVE AFTER DELETE POSITION 0' || wCorpo;
    END
  END
END^
SET TERM ; ^

-- ---- Search classification of a configuration ----------------------------------------------------
-- The classification a formula stands for, for configurations that state none: the nature lists
-- (NAT + payment condition V, P or O + amount) under the nature titles of their condition with the
-- code of their amount; the entry-data lists of entries (ENT...), exits (SAI...), services issued
-- (SEREMI..., SER_S) and taken (SERREC..., SER_E) and Redução Z (REDZ...) under their entry-data
-- titles, the discount lists with their own codes. Null for any other formula.

SET TERM ^ ;
CREATE OR ALTER PROCEDURE SP_CLASSIF_BUSCA_FORMULA (PFORMULA VARCHAR(60))
RETURNS (CLASSIF VARCHAR(60))
AS
  DECLARE VARIABLE wBase VARCHAR(60);
  DECLARE VARIABLE wResto VARCHAR(60);
  DECLARE VARIABLE wCond CHAR(1);
  DECLARE VARIABLE wCodigo VARCHAR(3);
BEGIN
  CLASSIF = NULL;
  wBase = UPPER(TRIM(COALESCE(PFORMULA, '')));
  IF (POSITION('(' IN wBase) > 0) THEN
    wBase = TRIM(SUBSTRING(wBase FROM 1 FOR POSITION('(' IN wBase) - 1));
  IF (wBase STARTING WITH 'NAT' AND CHAR_LENGTH(wBase) > 4) THEN
  BEGIN
    wCond = SUBSTRING(wBase FROM 4 FOR 1);
    wResto = SUBSTRING(wBase FROM 5);
    wCodigo = NULL;
    IF (wCond = 'V') THEN
      wCodigo = DECODE(wResto, 'LAN', '111', 'ICMS', '112', 'ICMSST', '113', 'IPI', '114', 'PIS', '115',
                               'COFINS', '116', 'ISS', '148');
    ELSE IF (wCond = 'P') THEN
      wCodigo = DECODE(wResto, 'LAN', '117', 'ICMS', '118', 'ICMSST', '119', 'IPI', '120', 'PIS', '121',
                               'COFINS', '122', 'ISS', '149');
    ELSE IF (wCond = 'O') THEN
      wCodigo = DECODE(wResto, 'LAN', '170', 'ICMS', '171', 'ICMSST', '172', 'IPI', '173', 'PIS', '174',
                               'COFINS', '175', 'ISS', '176');
    IF (wCodigo IS NOT NULL) THEN
      CLASSIF = '03.001.000000002.00000000' || DECODE(wCond, 'V', '1', 'P', '2', '3') || '.A00000' || wCodigo;
  END
  ELSE IF (wBase = 'ENTDESC') THEN CLASSIF = '03.001.000000001.000000001.000000081';
  ELSE IF (wBase = 'SAIDESC') THEN CLASSIF = '03.001.000000001.000000002.000000088';
  ELSE IF (wBase = 'REDZDESC') THEN CLASSIF = '03.001.000000001.000000004.000000207';
  ELSE IF (wBase STARTING WITH 'ENT') THEN CLASSIF = '03.001.000000001.000000001.000000080';
  ELSE IF (wBase STARTING WITH 'SAI') THEN CLASSIF = '03.001.000000001.000000002.000000087';
  ELSE IF (wBase STARTING WITH 'SERREC' OR wBase = 'SER_E') THEN CLASSIF = '03.001.000000001.000000003.000000103';
  ELSE IF (wBase STARTING WITH 'SER') THEN CLASSIF = '03.001.000000001.000000003.000000095';
  SUSPEND;
END^
SET TERM ; ^

-- Configurations without classification take their formula's; a configuration written later
-- without one takes it too.
UPDATE TCONF_CONTAS_ONLINE C SET C.BDCLASSIFBUSCA = (SELECT S.CLASSIF FROM SP_CLASSIF_BUSCA_FORMULA(C.BDFORMULA) S)
  WHERE COALESCE(TRIM(C.BDCLASSIFBUSCA), '') = ''
    AND (SELECT S.CLASSIF FROM SP_CLASSIF_BUSCA_FORMULA(C.BDFORMULA) S) IS NOT NULL;

SET TERM ^ ;
CREATE TRIGGER TBIU_TCONF_CONTAS_ONLINE_CLASSIF FOR TCONF_CONTAS_ONLINE ACTIVE BEFORE INSERT OR UPDATE POSITION 10 AS
BEGIN
  IF (COALESCE(TRIM(NEW.BDCLASSIFBUSCA), '') = '') THEN
    NEW.BDCLASSIFBUSCA = (SELECT S.CLASSIF FROM SP_CLASSIF_BUSCA_FORMULA(NEW.BDFORMULA) S);
END^

-- An account-update row written without classification takes its configuration's (after
-- TBI_TOL_UPDATE_CONTA completed the plan and the configuration key).
CREATE TRIGGER TBIU_TOL_UPDATE_CONTA_CLASSIF FOR TOL_UPDATE_CONTA ACTIVE BEFORE INSERT OR UPDATE POSITION 10 AS
BEGIN
  IF (COALESCE(TRIM(NEW.BDCLASSIFBUSCA), '') = '' AND COALESCE(NEW.BDCHAVE, 0) > 0) THEN
    NEW.BDCLASSIFBUSCA = (SELECT FIRST 1 C.BDCLASSIFBUSCA FROM TCONF_CONTAS_ONLINE C WHERE C.BDCHAVE = NEW.BDCHAVE
                            AND (COALESCE(NEW.BDCODPLANOONLINE, 0) = 0 OR C.BDCODPLANOONLINE = NEW.BDCODPLANOONLINE));
END^

-- The account-update row of posting PCHAVELAN of books PEMPLAN, made by formula PFORMULA for a fiscal
-- row of company PCODEMP at reference PREF (YYYYMM): the configuration is the one an on-line lookup
-- takes (company's on-line plan at the reference, the formula, active and valid, lowest key); its
-- classification, or the formula's when the formula has no configuration. Nothing is written when
-- the posting already has a row.
CREATE OR ALTER PROCEDURE SP_GRAVA_UPDATE_CONTA_LANC (PEMPLAN INTEGER, PCHAVELAN INTEGER, PCODEMP INTEGER,
  PREF INTEGER, PFORMULA VARCHAR(60))
AS
  DECLARE VARIABLE wPlano INTEGER;
  DECLARE VARIABLE wConfig INTEGER;
  DECLARE VARIABLE wTitulo INTEGER;
  DECLARE VARIABLE wClassif VARCHAR(60);
BEGIN
  IF (PEMPLAN IS NULL OR PCHAVELAN IS NULL) THEN EXIT;
  IF (EXISTS (SELECT 1 FROM TOL_UPDATE_CONTA U WHERE U.BDCODEMP = :PEMPLAN AND U.BDCHAVELAN = :PCHAVELAN)) THEN EXIT;
  wPlano = NULL;
  SELECT FIRST 1 P.BDCODPLANOONLINE FROM OKA_EMP_TPARLANCAMENTOS P
    WHERE P.BDCODEMP = :PCODEMP AND (COALESCE(:PREF, 0) <= 0 OR P.BDREFERENCIA <= :PREF)
    ORDER BY P.BDREFERENCIA DESC INTO :wPlano;
  wConfig = NULL; wTitulo = NULL; wClassif = NULL;
  IF (COALESCE(wPlano, 0) > 0 AND PFORMULA IS NOT NULL) THEN
    SELECT FIRST 1 C.BDCHAVE, C.BDCHAVEVINC, C.BDCLASSIFBUSCA FROM TCONF_CONTAS_ONLINE C
      WHERE C.BDCODPLANOONLINE = :wPlano AND UPPER(C.BDFORMULA) = UPPER(:PFORMULA)
        AND COALESCE(UPPER(C.BDATIVA), 'TRUE') <> 'FALSE'
        AND (C.BDREFINI IS NULL OR C.BDREFINI <= :PREF) AND (C.BDREFFIM IS NULL OR C.BDREFFIM >= :PREF)
      ORDER BY C.BDCHAVE
      INTO :wConfig, :wTitulo, :wClassif;
  IF (COALESCE(TRIM(wClassif), '') = '') THEN
    SELECT S.CLASSIF FROM SP_CLASSIF_BUSCA_FORMULA(:PFORMULA) S INTO :wClassif;
  INSERT INTO TOL_UPDATE_CONTA (BDCODEMP, BDCHAVELAN, BDCODPLANOONLINE, BDCHAVE, BDCHAVETITULO, BDTIPOLAN,
                                BDCLASSIFBUSCA)
    VALUES (:PEMPLAN, :PCHAVELAN, COALESCE(:wPlano, 0), COALESCE(:wConfig, 0), :wTitulo, 0, :wClassif);
END^
SET TERM ; ^

-- Postings of an upgraded database: an account-update row without classification takes its
-- configuration's; a posting linked to an item (or its apportionment line, or a Redução Z line)
-- without any account-update row gets one from its link's formula.
UPDATE TOL_UPDATE_CONTA SET BDCLASSIFBUSCA = NULL WHERE COALESCE(TRIM(BDCLASSIFBUSCA), '') = '' AND BDCHAVE > 0;

SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE wTabela VARCHAR(63);
  DECLARE wEmpLan INTEGER;
  DECLARE wChave INTEGER;
  DECLARE wEmp INTEGER;
  DECLARE wRef INTEGER;
  DECLARE wFormula VARCHAR(60);
BEGIN
  FOR SELECT NOME FROM (
        SELECT 'TOL_OKA_EMP_TMOVENT' AS NOME FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVSAI' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVSER' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVRATENT' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVRATSAI' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TMOVRATSER' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TREDZVARCFOP' FROM RDB$DATABASE) T
      INTO :wTabela
  DO
    IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :wTabela)) THEN
      -- The link's company is the fiscal row's: its plan made the posting.
      FOR EXECUTE STATEMENT 'SELECT L.BDCODEMP, L.BDCHAVE, V.BDCODEMP, '
          || 'EXTRACT(YEAR FROM L.BDDATA) * 100 + EXTRACT(MONTH FROM L.BDDATA), V.BDFORMULA FROM ' || wTabela
          || ' V JOIN QNAB_EMPRESAS_TLAN L ON (L.BDCODEMP = COALESCE(NULLIF(V.BDCODEMPNAB, 0), V.BDCODEMP) '
          || 'AND L.BDCHAVE = V.BDCHAVE) WHERE NOT EXISTS (SELECT 1 FROM TOL_UPDATE_CONTA U '
          || 'WHERE U.BDCODEMP = L.BDCODEMP AND U.BDCHAVELAN = L.BDCHAVE)'
          INTO :wEmpLan, :wChave, :wEmp, :wRef, :wFormula
      DO
        EXECUTE PROCEDURE SP_GRAVA_UPDATE_CONTA_LANC(:wEmpLan, :wChave, :wEmp, :wRef, :wFormula);
END^
SET TERM ; ^
