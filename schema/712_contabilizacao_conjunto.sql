-- Set-based accounting of stored entries copied into a session: the account check of the on-line
-- plan, the history complements, the pre-accounting rows (one per posting, as the on-line pass of
-- the item managers makes it for the item's accounting value: the nature's list NATVLAN(n),
-- NATPLAN(n) or NATOLAN(n) by payment condition, the item's SCP company when it has one), the
-- Funrural and INSS-note additions of incoming entries, and the posting of the rows (import exits,
-- stored entries and SCP books). The session tables are named at run time: the installer makes
-- them from their tables after this file.

-- Texts of the account problems of this check (an item without accounts takes the host's code 27,
-- account not found).
UPDATE OR INSERT INTO TINCONSISTENCIAS (BDID, BDORDEM, BDCODINCONSISTENCIA, BDDESCRICAO, BDCLASSIFICACAO)
  VALUES (0, 712, 712, 'Plano on-line de contabilização não informado para a empresa', 'ONLINE')
  MATCHING (BDID, BDORDEM);
UPDATE OR INSERT INTO TINCONSISTENCIAS (BDID, BDORDEM, BDCODINCONSISTENCIA, BDDESCRICAO, BDCLASSIFICACAO)
  VALUES (0, 713, 713, 'Empresa SCP do item não cadastrada para a empresa', 'ONLINE')
  MATCHING (BDID, BDORDEM);

-- The item order and the list of each pre-accounting row (written into the link rows).
EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE('TMP_TLANC_CONTABILIZACAO_TEMP', 'BDORDEM', 'INTEGER');
EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE('TMP_TLANC_CONTABILIZACAO_TEMP', 'BDFORMULA', 'VARCHAR(60)');

-- Tag values of the history complements of the session's entries (private to the connection).
CREATE GLOBAL TEMPORARY TABLE TMP_TLANC_COMPL_HIST_TEMP (
  BDSESSAO INTEGER NOT NULL,
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDTAG VARCHAR(20) NOT NULL,
  BDVALOR VARCHAR(250),
  CONSTRAINT PK_TMP_TLANC_COMPL_HIST_TEMP PRIMARY KEY (BDSESSAO, BDCODEMP, BDCHAVE, BDTAG)
) ON COMMIT PRESERVE ROWS;

SET TERM ^ ;

-- Session tables of a kind ('ENT', 'SAI', 'SER', any case): header, items, inconsistencies, link
-- table and its entry-key column. An unknown kind returns nulls.
CREATE PROCEDURE SP_TABELAS_SESSAO_TIPO (PTIPO VARCHAR(5))
RETURNS (CAB VARCHAR(63), ITENS VARCHAR(63), INCON VARCHAR(63), VINCULO VARCHAR(63), CAMPOVINCULO VARCHAR(31),
         DATA VARCHAR(31))
AS
BEGIN
  IF (UPPER(TRIM(PTIPO)) = 'ENT') THEN
  BEGIN
    CAB = 'TMP_OKA_EMP_TMOVENT_TEMP'; ITENS = 'TMP_OKA_EMP_TMOVENTITENS_TEMP'; INCON = 'OKA_INCON_TMOVENT';
    VINCULO = 'TOL_OKA_EMP_TMOVENT'; CAMPOVINCULO = 'BDCHAVEENT'; DATA = 'BDDATAENTRADAENT';
  END
  ELSE IF (UPPER(TRIM(PTIPO)) = 'SAI') THEN
  BEGIN
    CAB = 'TMP_OKA_EMP_TMOVSAI_TEMP'; ITENS = 'TMP_OKA_EMP_TMOVSAIITENS_TEMP'; INCON = 'OKA_INCON_TMOVSAI';
    VINCULO = 'TOL_OKA_EMP_TMOVSAI'; CAMPOVINCULO = 'BDCHAVESAI'; DATA = 'BDDATAEMISSAO';
  END
  ELSE IF (UPPER(TRIM(PTIPO)) = 'SER') THEN
  BEGIN
    CAB = 'TMP_OKA_EMP_TMOVSER_TEMP';
    VINCULO = 'TOL_OKA_EMP_TMOVSER'; CAMPOVINCULO = 'BDCHAVESER';
  END
  SUSPEND;
END^

-- The SCP company of an item's SCP code (null when the company has none); the registry is read at run
-- time.
CREATE PROCEDURE SP_EMPRESA_SCP_ITEM (PCODEMP INTEGER, PCODSCP INTEGER)
RETURNS (EMPSCP INTEGER)
AS
BEGIN
  EMPSCP = NULL;
  IF (COALESCE(PCODSCP, 0) <> 0) THEN
    FOR EXECUTE STATEMENT ('SELECT FIRST 1 BDCODEMPSCP FROM TEMPRESAS_SCP WHERE BDCODEMP = ? AND BDCODSCP = ? '
        || 'AND COALESCE(BDCODEMPSCP, 0) > 0') (:PCODEMP, :PCODSCP) INTO :EMPSCP
    DO
      LEAVE;
  SUSPEND;
END^

-- The items of the session that post their accounting value: entry not cancelled, nature accounted
-- (an unregistered nature is), value above zero. Returns the list looked up in plan PPLANO.
CREATE PROCEDURE SP_ITENS_CONTABEIS_SESSAO (PPLANO INTEGER, PSESSAO INTEGER, PTIPO VARCHAR(5))
RETURNS (CODEMP INTEGER, CHAVE INTEGER, ORDEM INTEGER, CODNAT INTEGER, CONDPGTO INTEGER, VALOR NUMERIC(18,4),
         DATA DATE, CODSCP INTEGER, REFERENCIA INTEGER, FORMULA VARCHAR(60), DEBITO INTEGER, CREDITO INTEGER,
         HISTORICO INTEGER, COMPL VARCHAR(250), TEMCONFIG INTEGER)
AS
  DECLARE VARIABLE wCab VARCHAR(63);
  DECLARE VARIABLE wItens VARCHAR(63);
  DECLARE VARIABLE wData VARCHAR(31);
  DECLARE VARIABLE wIncon VARCHAR(63);
  DECLARE VARIABLE wVinc VARCHAR(63);
  DECLARE VARIABLE wCampo VARCHAR(31);
  DECLARE VARIABLE wContabiliza VARCHAR(5);
BEGIN
  SELECT CAB, ITENS, INCON, VINCULO, CAMPOVINCULO, DATA FROM SP_TABELAS_SESSAO_TIPO(:PTIPO)
    INTO :wCab, :wItens, :wIncon, :wVinc, :wCampo, :wData;
  IF (wItens IS NULL) THEN EXIT;
  FOR EXECUTE STATEMENT ('SELECT I.BDCODEMP, I.BDCHAVE, I.BDORDEM, CAST(I.BDCODNAT AS INTEGER), '
      || 'COALESCE(I.BDCONDPGTO, C.BDCONDPGTO), I.BDVLRCONTAB, C.' || wData || ', I.BDCODSCP '
      || 'FROM ' || wItens || ' I JOIN ' || wCab || ' C ON (C.BDSESSAO = I.BDSESSAO AND C.BDCODEMP = I.BDCODEMP '
      || 'AND C.BDCHAVE = I.BDCHAVE) WHERE I.BDSESSAO = ? AND COALESCE(C.BDCODSITNF, 0) NOT IN (2, 3, 4, 5) '
      || 'ORDER BY I.BDCODEMP, I.BDCHAVE, I.BDORDEM') (:PSESSAO)
      INTO :CODEMP, :CHAVE, :ORDEM, :CODNAT, :CONDPGTO, :VALOR, :DATA, :CODSCP
  DO
  BEGIN
    IF (COALESCE(VALOR, 0) > 0) THEN
    BEGIN
      wContabiliza = NULL;
      SELECT UPPER(TRIM(N.BDCONTABILIZA)) FROM OKA_BASE_TNATOP N WHERE N.BDCODNAT = :CODNAT INTO :wContabiliza;
      IF (COALESCE(wContabiliza, 'TRUE') = 'TRUE') THEN
      BEGIN
        REFERENCIA = EXTRACT(YEAR FROM DATA) * 100 + EXTRACT(MONTH FROM DATA);
        FORMULA = 'NAT' || DECODE(CONDPGTO, 0, 'V', 1, 'P', 2, 'O', '') || 'LAN(' || CODNAT || ')';
        DEBITO = NULL; CREDITO = NULL; HISTORICO = NULL; COMPL = NULL; TEMCONFIG = 0;
        SELECT FIRST 1 1, F.BDCONTADEBPROV, F.BDCONTACREDPROV, F.BDHISTORICOPROV, F.BDCOMPHISTPROV
          FROM TCONF_CONTAS_ONLINE F
          WHERE F.BDCODPLANOONLINE = :PPLANO AND UPPER(F.BDFORMULA) = :FORMULA
            AND COALESCE(UPPER(F.BDATIVA), 'TRUE') <> 'FALSE'
            AND (F.BDREFINI IS NULL OR F.BDREFINI <= :REFERENCIA) AND (F.BDREFFIM IS NULL OR F.BDREFFIM >= :REFERENCIA)
          INTO :TEMCONFIG, :DEBITO, :CREDITO, :HISTORICO, :COMPL;
        SUSPEND;
      END
    END
  END
END^

-- Account check of the session's entries against plan PPLANO: a company without plan (type 1, per
-- entry), an item whose list lacks the debit or the credit account (the accounting value needs
-- both), an item of an SCP the company does not have
-- (type 2). Problems of an earlier check of the session are replaced.
CREATE PROCEDURE SP_VALIDA_CONTA_ONLINE_TEMP (PPLANO INTEGER, PSESSAO INTEGER, PCODENQFED INTEGER,
  PCODCONFIRLP INTEGER, PTIPO VARCHAR(5), PFORMATRIBUTACAO INTEGER)
AS
  DECLARE VARIABLE wIncon VARCHAR(63);
  DECLARE VARIABLE wCab VARCHAR(63);
  DECLARE VARIABLE wEmp INTEGER;
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wOrdem INTEGER;
  DECLARE VARIABLE wNat INTEGER;
  DECLARE VARIABLE wCond INTEGER;
  DECLARE VARIABLE wDeb INTEGER;
  DECLARE VARIABLE wCred INTEGER;
  DECLARE VARIABLE wSCP INTEGER;
  DECLARE VARIABLE wValor NUMERIC(18,4);
  DECLARE VARIABLE wData DATE;
  DECLARE VARIABLE wRef INTEGER;
  DECLARE VARIABLE wFormula VARCHAR(60);
  DECLARE VARIABLE wHist INTEGER;
  DECLARE VARIABLE wCompl VARCHAR(250);
  DECLARE VARIABLE wTem INTEGER;
  DECLARE VARIABLE wAux VARCHAR(63);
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
  FOR SELECT CODEMP, CHAVE, ORDEM, CODNAT, CONDPGTO, VALOR, DATA, CODSCP, REFERENCIA, FORMULA, DEBITO, CREDITO,
             HISTORICO, COMPL, TEMCONFIG
      FROM SP_ITENS_CONTABEIS_SESSAO(:PPLANO, :PSESSAO, :PTIPO)
      INTO :wEmp, :wChave, :wOrdem, :wNat, :wCond, :wValor, :wData, :wSCP, :wRef, :wFormula, :wDeb, :wCred, :wHist,
           :wCompl, :wTem
  DO
  BEGIN
    IF (wTem = 0 OR COALESCE(wDeb, 0) <= 0 OR COALESCE(wCred, 0) <= 0) THEN
      EXECUTE STATEMENT ('INSERT INTO ' || wIncon || ' (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDTIPOINCON, '
        || 'BDCODINCONSISTENCIA, BDCODPLANOONLINE, BDCONDPGTO, BDCODNAT) VALUES (?, ?, ?, ?, 2, 27, ?, ?, ?)')
        (:PSESSAO, :wEmp, :wChave, :wOrdem, :PPLANO, :wCond, :wNat);
    IF (COALESCE(wSCP, 0) <> 0 AND (SELECT EMPSCP FROM SP_EMPRESA_SCP_ITEM(:wEmp, :wSCP)) IS NULL) THEN
      EXECUTE STATEMENT ('INSERT INTO ' || wIncon || ' (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDTIPOINCON, '
        || 'BDCODINCONSISTENCIA, BDCODPLANOONLINE) VALUES (?, ?, ?, ?, 2, 713, ?)')
        (:PSESSAO, :wEmp, :wChave, :wOrdem, :PPLANO);
  END
END^

-- Tag values of the history complements of the session's entries: document number, accounting
-- value of the document, participant.
CREATE PROCEDURE SP_INSERE_COMPLEMENTO_HIST (PPLANO INTEGER, PSESSAO INTEGER, PTIPO VARCHAR(5))
AS
  DECLARE VARIABLE wCab VARCHAR(63);
BEGIN
  DELETE FROM TMP_TLANC_COMPL_HIST_TEMP WHERE BDSESSAO = :PSESSAO;
  SELECT CAB FROM SP_TABELAS_SESSAO_TIPO(:PTIPO) WHERE ITENS IS NOT NULL INTO :wCab;
  IF (wCab IS NULL) THEN EXIT;
  EXECUTE STATEMENT ('INSERT INTO TMP_TLANC_COMPL_HIST_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDTAG, BDVALOR) '
    || 'SELECT BDSESSAO, BDCODEMP, BDCHAVE, ''*NRDOC'', COALESCE(TRIM(BDNUMDOCINI), '''') FROM ' || wCab
    || ' WHERE BDSESSAO = ?') (:PSESSAO);
END^

-- Pre-accounting rows of the session: one row per item with accounts, in the item's company or in
-- the books of its SCP company, valued at the item's accounting value, dated at the entry date,
-- with the company's standard plan and history plan. Items with problems of the check make none.
CREATE PROCEDURE SP_CRIA_PRE_CONTABILIZACAO (PSESSAO INTEGER, PPLANO INTEGER, PCODENQFED INTEGER,
  PCODCONFIRLP INTEGER, PTIPO VARCHAR(5), PCODCONFDIMESC INTEGER, PFORMATRIBUTACAO INTEGER)
AS
  DECLARE VARIABLE wEmp INTEGER;
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wOrdem INTEGER;
  DECLARE VARIABLE wNat INTEGER;
  DECLARE VARIABLE wCond INTEGER;
  DECLARE VARIABLE wDeb INTEGER;
  DECLARE VARIABLE wCred INTEGER;
  DECLARE VARIABLE wSCP INTEGER;
  DECLARE VARIABLE wEmpSCP INTEGER;
  DECLARE VARIABLE wValor NUMERIC(18,4);
  DECLARE VARIABLE wData DATE;
  DECLARE VARIABLE wRef INTEGER;
  DECLARE VARIABLE wFormula VARCHAR(60);
  DECLARE VARIABLE wHist INTEGER;
  DECLARE VARIABLE wCompl VARCHAR(250);
  DECLARE VARIABLE wTem INTEGER;
  DECLARE VARIABLE wPlaPadrao INTEGER;
  DECLARE VARIABLE wHistPlano INTEGER;
  DECLARE VARIABLE wTag VARCHAR(20);
  DECLARE VARIABLE wTagValor VARCHAR(250);
BEGIN
  DELETE FROM TMP_TLANC_CONTABILIZACAO_TEMP WHERE BDSESSAO = :PSESSAO;
  IF (COALESCE(PPLANO, 0) <= 0) THEN EXIT;
  FOR SELECT CODEMP, CHAVE, ORDEM, CODNAT, CONDPGTO, VALOR, DATA, CODSCP, REFERENCIA, FORMULA, DEBITO, CREDITO,
             HISTORICO, COMPL, TEMCONFIG
      FROM SP_ITENS_CONTABEIS_SESSAO(:PPLANO, :PSESSAO, :PTIPO)
      INTO :wEmp, :wChave, :wOrdem, :wNat, :wCond, :wValor, :wData, :wSCP, :wRef, :wFormula, :wDeb, :wCred, :wHist,
           :wCompl, :wTem
  DO
  BEGIN
    wEmpSCP = NULL;
    IF (COALESCE(wSCP, 0) <> 0) THEN
      SELECT EMPSCP FROM SP_EMPRESA_SCP_ITEM(:wEmp, :wSCP) INTO :wEmpSCP;
    IF (wTem = 1 AND COALESCE(wDeb, 0) > 0 AND COALESCE(wCred, 0) > 0
        AND (COALESCE(wSCP, 0) = 0 OR wEmpSCP IS NOT NULL)) THEN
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
                                                 BDORDEM, BDFORMULA)
      VALUES (:PSESSAO, :wEmp, :wChave, :wEmpSCP, :wPlaPadrao, :wDeb, :wCred, :wHist, :wData,
              :wValor, :wCompl, :wRef, :wOrdem, :wFormula);
    END
  END
END^

-- Place of the Funrural pre-accounting of incoming entries: adds no rows yet.
CREATE PROCEDURE SP_LANCA_FUNRURAL (PSESSAO INTEGER, PTIPO VARCHAR(5))
AS
BEGIN
  EXIT;
END^

-- Place of the INSS-note pre-accounting of incoming entries: adds no rows yet.
CREATE PROCEDURE SP_LANCA_NFCONT_INSS_ENT_SER (PSESSAO INTEGER, PTIPO VARCHAR(5))
AS
BEGIN
  EXIT;
END^

SET TERM ; ^

CREATE EXCEPTION EXC_CONTAB_SESSAO_RESERVA 'Chave ou transação contábil não reservada para a sessão.';

SET TERM ^ ;

-- Posts the session's pre-accounting rows, one transaction per company and entry (replaced by 941).
-- Rows of exits an import commit script copied (TMP_COMMIT_IMP_SAIDA) take the exit's final key:
-- posting keys are the block that ends at PCHAVE, transactions the block that ends at PTRANSACAO.
-- Otherwise the rows are of stored entries: the rows in the company's books take those blocks, the
-- rows of each SCP company the blocks reserved for it (TMP_TLANC_CONTAB_CODEMPSCP_TEMP), and each
-- posting gets its link row to the entry item (link table of the kind), so that deleting the link
-- deletes the posting. The session's rows and reservations are then removed.
CREATE OR ALTER PROCEDURE SP_CONTABILIZAR_LANCAMENTO (PSESSAO INTEGER, PCHAVE INTEGER, PCODUSU INTEGER,
  PTRANSACAO INTEGER, PTIPO VARCHAR(5))
AS
  DECLARE VARIABLE wQtd INTEGER;
  DECLARE VARIABLE wQtdTrans INTEGER;
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wTrans INTEGER;
  DECLARE VARIABLE wEmp INTEGER;
  DECLARE VARIABLE wLanc INTEGER;
  DECLARE VARIABLE wEmpAnt INTEGER = -1;
  DECLARE VARIABLE wLancAnt INTEGER = -1;
  DECLARE VARIABLE wPlano INTEGER;
  DECLARE VARIABLE wDeb INTEGER;
  DECLARE VARIABLE wCred INTEGER;
  DECLARE VARIABLE wHist INTEGER;
  DECLARE VARIABLE wData DATE;
  DECLARE VARIABLE wValor NUMERIC(18,4);
  DECLARE VARIABLE wCompl VARCHAR(250);
  DECLARE VARIABLE wRef INTEGER;
  DECLARE VARIABLE wOrdem INTEGER;
  DECLARE VARIABLE wFormula VARCHAR(60);
  DECLARE VARIABLE wSCP INTEGER;
  DECLARE VARIABLE wEmpLan INTEGER;
  DECLARE VARIABLE wVinc VARCHAR(63);
  DECLARE VARIABLE wCampo VARCHAR(31);
  DECLARE VARIABLE wCab VARCHAR(63);
BEGIN
  IF (EXISTS (SELECT 1 FROM TMP_COMMIT_IMP_SAIDA C WHERE C.BDSESSAO = :PSESSAO)) THEN
  BEGIN
    SELECT COUNT(*), COUNT(DISTINCT T.BDCODEMP || '/' || T.BDCHAVE) FROM TMP_TLANC_CONTABILIZACAO_TEMP T
      JOIN TMP_COMMIT_IMP_SAIDA C ON (C.BDSESSAO = T.BDSESSAO AND C.BDCODEMP = T.BDCODEMP AND C.BDCHAVESESSAO = T.BDCHAVE)
      WHERE T.BDSESSAO = :PSESSAO INTO :wQtd, :wQtdTrans;
    wChave = PCHAVE - wQtd;
    wTrans = PTRANSACAO - wQtdTrans;
    FOR SELECT T.BDCODEMP, C.BDCHAVE, T.BDCODPLAPADRAO, T.BDDEBITO, T.BDCREDITO, T.BDCODHIST, T.BDDATA, T.BDVALOR,
               T.BDCOMPL, T.BDREFERENCIA
        FROM TMP_TLANC_CONTABILIZACAO_TEMP T
        JOIN TMP_COMMIT_IMP_SAIDA C ON (C.BDSESSAO = T.BDSESSAO AND C.BDCODEMP = T.BDCODEMP AND C.BDCHAVESESSAO = T.BDCHAVE)
        WHERE T.BDSESSAO = :PSESSAO
        ORDER BY T.BDCODEMP, T.BDCHAVE
        INTO :wEmp, :wLanc, :wPlano, :wDeb, :wCred, :wHist, :wData, :wValor, :wCompl, :wRef
    DO
    BEGIN
      IF (wEmp <> wEmpAnt OR wLanc <> wLancAnt) THEN
      BEGIN
        wTrans = wTrans + 1;
        wEmpAnt = wEmp;
        wLancAnt = wLanc;
      END
      wChave = wChave + 1;
      INSERT INTO QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDCODPLAPADRAO, BDDEBITO, BDCREDITO, BDCODHIST, BDDATA, BDVALOR,
                                      BDCOMPL, BDDATALAN, BDHORALAN, BDTIPOLAN, BDTRANFECHADA, BDTRANSACAO, BDDCTO,
                                      BDCODUSU, BDREFERENCIA)
      VALUES (:wEmp, :wChave, :wPlano, :wDeb, :wCred, :wHist, :wData, :wValor, :wCompl, CURRENT_DATE, CURRENT_TIME, 100,
              'TRUE', :wTrans, :PTIPO || ' ' || :wLanc, :PCODUSU, :wRef);
    END
  END
  ELSE
  BEGIN
    SELECT CAB, VINCULO, CAMPOVINCULO FROM SP_TABELAS_SESSAO_TIPO(:PTIPO) INTO :wCab, :wVinc, :wCampo;
    -- Only rows of stored entries copied into the session (the copy keeps the stored key in
    -- BDEDITCHAVE) are posted: rows an import left staged for exits it did not commit are not.
    IF (wCab IS NULL) THEN
      DELETE FROM TMP_TLANC_CONTABILIZACAO_TEMP WHERE BDSESSAO = :PSESSAO;
    ELSE
      EXECUTE STATEMENT ('DELETE FROM TMP_TLANC_CONTABILIZACAO_TEMP T WHERE T.BDSESSAO = ? AND NOT EXISTS (SELECT 1 '
        || 'FROM ' || wCab || ' S WHERE S.BDSESSAO = T.BDSESSAO AND S.BDCODEMP = T.BDCODEMP AND S.BDCHAVE = T.BDCHAVE '
        || 'AND S.BDEDITCHAVE = S.BDCHAVE)') (:PSESSAO);
    wSCP = NULL;
    SELECT FIRST 1 T.BDCODEMPSCP FROM TMP_TLANC_CONTABILIZACAO_TEMP T WHERE T.BDSESSAO = :PSESSAO
      AND T.BDCODEMPSCP > 0 AND NOT EXISTS (SELECT 1 FROM TMP_TLANC_CONTAB_CODEMPSCP_TEMP R
        WHERE R.BDSESSAO = T.BDSESSAO AND R.BDCODEMPSCP = T.BDCODEMPSCP) INTO :wSCP;
    IF (wSCP IS NOT NULL) THEN
      EXCEPTION EXC_CONTAB_SESSAO_RESERVA 'Chave ou transação contábil não reservada para a empresa SCP ' || wSCP
        || ' na sessão ' || PSESSAO || '.';
    -- 0: the company's own books; then each SCP company with its reserved blocks.
    FOR SELECT 0, :PCHAVE, :PTRANSACAO FROM RDB$DATABASE
        UNION ALL
        SELECT R.BDCODEMPSCP, R.BDCHAVECONT, R.BDTRANSACAO FROM TMP_TLANC_CONTAB_CODEMPSCP_TEMP R
        WHERE R.BDSESSAO = :PSESSAO AND R.BDCODEMPSCP > 0
        INTO :wSCP, :wChave, :wTrans
    DO
    BEGIN
      SELECT COUNT(*), COUNT(DISTINCT T.BDCODEMP || '/' || T.BDCHAVE) FROM TMP_TLANC_CONTABILIZACAO_TEMP T
        WHERE T.BDSESSAO = :PSESSAO AND COALESCE(T.BDCODEMPSCP, 0) = :wSCP INTO :wQtd, :wQtdTrans;
      IF (wQtd > 0 AND (wChave IS NULL OR wTrans IS NULL)) THEN
        EXCEPTION EXC_CONTAB_SESSAO_RESERVA 'Chave ou transação contábil não reservada para a empresa '
          || IIF(wSCP = 0, '', 'SCP ' || wSCP || ' ') || 'na sessão ' || PSESSAO || '.';
      wChave = wChave - wQtd;
      wTrans = wTrans - wQtdTrans;
      wEmpAnt = -1;
      wLancAnt = -1;
      FOR SELECT T.BDCODEMP, T.BDCHAVE, T.BDCODPLAPADRAO, T.BDDEBITO, T.BDCREDITO, T.BDCODHIST, T.BDDATA, T.BDVALOR,
                 T.BDCOMPL, T.BDREFERENCIA, T.BDORDEM, T.BDFORMULA
          FROM TMP_TLANC_CONTABILIZACAO_TEMP T
          WHERE T.BDSESSAO = :PSESSAO AND COALESCE(T.BDCODEMPSCP, 0) = :wSCP
          ORDER BY T.BDCODEMP, T.BDCHAVE, T.BDORDEM
          INTO :wEmp, :wLanc, :wPlano, :wDeb, :wCred, :wHist, :wData, :wValor, :wCompl, :wRef, :wOrdem, :wFormula
      DO
      BEGIN
        IF (wEmp <> wEmpAnt OR wLanc <> wLancAnt) THEN
        BEGIN
          wTrans = wTrans + 1;
          wEmpAnt = wEmp;
          wLancAnt = wLanc;
        END
        wChave = wChave + 1;
        wEmpLan = IIF(wSCP > 0, wSCP, wEmp);
        INSERT INTO QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDCODPLAPADRAO, BDDEBITO, BDCREDITO, BDCODHIST, BDDATA,
                                        BDVALOR, BDCOMPL, BDDATALAN, BDHORALAN, BDTIPOLAN, BDTRANFECHADA, BDTRANSACAO,
                                        BDDCTO, BDCODUSU, BDREFERENCIA)
        VALUES (:wEmpLan, :wChave, :wPlano, :wDeb, :wCred, :wHist, :wData, :wValor, :wCompl, CURRENT_DATE,
                CURRENT_TIME, 100, 'TRUE', :wTrans, UPPER(TRIM(:PTIPO)) || ' ' || :wLanc, :PCODUSU, :wRef);
        IF (wVinc IS NOT NULL) THEN
          EXECUTE STATEMENT ('INSERT INTO ' || wVinc || ' (BDCHAVE, BDCODEMP, ' || wCampo
            || ', BDORDEM, BDFORMULA, BDCODEMPNAB) VALUES (?, ?, ?, ?, ?, ?)')
            (:wChave, :wEmp, :wLanc, :wOrdem, :wFormula, :wEmpLan);
      END
    END
    DELETE FROM TMP_TLANC_CONTAB_CODEMPSCP_TEMP WHERE BDSESSAO = :PSESSAO;
  END
  DELETE FROM TMP_TLANC_CONTABILIZACAO_TEMP WHERE BDSESSAO = :PSESSAO;
END^

SET TERM ; ^

-- A link of an entry's, exit's or service's item to a posting in an SCP company's books names those
-- books in BDCODEMPNAB: deleting the link deletes the posting there, never a posting of the same key
-- in the entry company's own books (the procedure is replaced by 940). The delete triggers of these
-- three link tables are made here
-- (under the names the generic ones take, which are then not made again) or redefined.
SET TERM ^ ;
CREATE PROCEDURE SP_EXCLUI_LANCAMENTO_VINC_NAB (PCODEMP INTEGER, PCODEMPNAB INTEGER, PCHAVE INTEGER)
AS
  DECLARE VARIABLE wEmp INTEGER;
BEGIN
  wEmp = COALESCE(NULLIF(PCODEMPNAB, 0), PCODEMP);
  IF (wEmp IS NULL OR PCHAVE IS NULL) THEN EXIT;
  DELETE FROM QNAB_EMPRESAS_TLANCC WHERE BDCODEMP = :wEmp AND BDCHAVE = :PCHAVE;
  -- The account-update table is made by a later file of the schema.
  IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TOL_UPDATE_CONTA')) THEN
    EXECUTE STATEMENT ('DELETE FROM TOL_UPDATE_CONTA WHERE BDCODEMP = ? AND BDCHAVELAN = ?') (:wEmp, :PCHAVE);
  DELETE FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = :wEmp AND BDCHAVE = :PCHAVE;
END^

EXECUTE BLOCK AS
  DECLARE wTabela VARCHAR(63);
  DECLARE wGatilho VARCHAR(63);
  DECLARE wExistente VARCHAR(63);
  DECLARE wCorpo VARCHAR(500);
BEGIN
  wCorpo = ' AS BEGIN EXECUTE PROCEDURE SP_EXCLUI_LANCAMENTO_VINC_NAB(OLD.BDCODEMP, OLD.BDCODEMPNAB, OLD.BDCHAVE); END';
  FOR SELECT T, G FROM (SELECT 'TOL_OKA_EMP_TMOVENT' AS T, 'TAD_VINCULO_LANCAMENTO_1' AS G FROM RDB$DATABASE
            UNION ALL SELECT 'TOL_OKA_EMP_TMOVSAI', 'TAD_VINCULO_LANCAMENTO_2' FROM RDB$DATABASE
            UNION ALL SELECT 'TOL_OKA_EMP_TMOVSER', 'TAD_VINCULO_LANCAMENTO_3' FROM RDB$DATABASE) L
      INTO :wTabela, :wGatilho
  DO
  BEGIN
    wExistente = NULL;
    SELECT FIRST 1 TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = :wTabela
      AND RDB$TRIGGER_NAME STARTING WITH 'TAD_VINCULO_LANCAMENTO_' INTO :wExistente;
    IF (wExistente IS NOT NULL) THEN
      EXECUTE STATEMENT 'ALTER TRIGGER ' || wExistente || wCorpo;
    ELSE IF (NOT EXISTS (SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :wGatilho)) THEN
      EXECUTE STATEMENT 'CREATE TRIGGER ' || wGatilho || ' FOR ' || wTabela
        || ' ACTIVE AFTER DELETE POSITION 0' || wCorpo;
  END
END^
SET TERM ; ^
