-- The import session of other-document entries (F100): the server's keys for the session's new
-- entries, their commit by the rule of the other documents' kinds (SP_COMMIT_IMP_DOCUMENTOS for
-- 'DEM') and the postings of their pre-accounting (kind 'DEM' of SP_PRE_CONTAB_POSTAGENS). Exercised
-- by tests/import/sped/ImportacaoSpedF100SessaoTest.cpp. Applied whole by every creation and update of a
-- database (CREATE OR ALTER), after the tables.

SET TERM ^ ;

-- The staged other documents of company PCODEMP in session PSESSAO take their final keys (the rule
-- of SP_CHAVEIA_SESSAO_DOCUMENTOS).
CREATE OR ALTER PROCEDURE SP_CHAVEIA_SESSAO_DEMAIS_DOC (PSESSAO INTEGER, PCODEMP INTEGER, PPRIMEIRA INTEGER)
AS
BEGIN
  EXECUTE PROCEDURE SP_CHAVEIA_SESSAO_DOCUMENTOS('DEM', 'TMP_OKA_EMP_TMOVDEMDOCF100_TEMP', :PSESSAO, :PCODEMP,
    :PPRIMEIRA);
END^

-- Commit of the staged other documents of a session, keyed by SP_CHAVEIA_SESSAO_DEMAIS_DOC: the
-- consistent ones are copied under their final keys with their installments, a stored entry the
-- session edits replaced with its registered tree (installments, posting links with their
-- postings); with PMANTEM 1 the inconsistent ones stay staged.
CREATE OR ALTER PROCEDURE SP_COMMIT_IMP_DEMAIS_DOC (PSESSAO INTEGER, PMANTEM SMALLINT = 0)
AS
BEGIN
  EXECUTE PROCEDURE SP_COMMIT_IMP_DOCUMENTOS('DEM', :PSESSAO, :PMANTEM);
END^

-- The postings of the session's other documents, same columns as SP_PRE_CONTAB_POSTAGENS, as the
-- on-line pass of an imported entry makes them: the operation value on both sides, then the
-- entry's own PIS and COFINS, each in the books of the entry's SCP company when it has one.
-- The company's plan, the integration of PIS and COFINS by period and its form of taxation come
-- from its posting parameters at the reference of the operation date. Nothing for an entry whose
-- document type is not accounted, nor for one without any account of its value. Each posting needs
-- both accounts (one alone would leave its transaction unbalanced). AVISA 1: the list lacks an
-- account of the posting.
-- Withholdings, factoring values and down payments are not staged: they give no posting here.
CREATE OR ALTER PROCEDURE SP_PRE_CONTAB_POSTAGENS_DEM (PPLANO INTEGER, PSESSAO INTEGER, PCODENQFED INTEGER,
  PFORMATRIBUTACAO INTEGER)
RETURNS (CODEMP INTEGER, CHAVE INTEGER, ORDEM INTEGER, CODNAT INTEGER, CONDPGTO INTEGER, CODSCP INTEGER,
         DATA DATE, REFERENCIA INTEGER, FAMILIA CHAR(1), LADO CHAR(1), FORMULA VARCHAR(60), TIPOHIST INTEGER,
         VALOR NUMERIC(18,4), PORSCP SMALLINT, SERVE SMALLINT, AVISA SMALLINT, DEBITO INTEGER, CREDITO INTEGER,
         HISTORICO INTEGER, COMPL VARCHAR(250))
AS
  DECLARE VARIABLE wOper INTEGER;
  DECLARE VARIABLE wTipoDoc INTEGER;
  DECLARE VARIABLE wNaoContabiliza VARCHAR(5);
  DECLARE VARIABLE wValor NUMERIC(18,4);
  DECLARE VARIABLE wPIS NUMERIC(18,4);
  DECLARE VARIABLE wCOFINS NUMERIC(18,4);
  DECLARE VARIABLE wPlano INTEGER;
  DECLARE VARIABLE wIntPIS VARCHAR(5);
  DECLARE VARIABLE wIntCOFINS VARCHAR(5);
  DECLARE VARIABLE wForma INTEGER;
  DECLARE VARIABLE wBase VARCHAR(40);
  DECLARE VARIABLE wLetra CHAR(1);
  DECLARE VARIABLE i INTEGER;
BEGIN
  FOR SELECT H.BDCODEMP, H.BDCHAVE, H.BDCONDPGTO, H.BDCODSCP, H.BDDT_OPER, COALESCE(H.BDIND_OPER, 0),
             COALESCE(H.BDCODTIPODOC, 0), UPPER(TRIM(H.BDNAOCONTABILIZA)), COALESCE(H.BDVL_OPER, 0),
             COALESCE(H.BDVLR_PIS, 0), COALESCE(H.BDVLR_COFINS, 0)
      FROM TMP_OKA_EMP_TMOVDEMDOCF100_TEMP H WHERE H.BDSESSAO = :PSESSAO ORDER BY H.BDCODEMP, H.BDCHAVE
      INTO :CODEMP, :CHAVE, :CONDPGTO, :CODSCP, :DATA, :wOper, :wTipoDoc, :wNaoContabiliza, :wValor, :wPIS, :wCOFINS
  DO
  BEGIN
    IF (COALESCE(wNaoContabiliza, 'FALSE') <> 'TRUE' AND DATA IS NOT NULL) THEN
    BEGIN
      REFERENCIA = EXTRACT(YEAR FROM DATA) * 100 + EXTRACT(MONTH FROM DATA);
      wPlano = NULL; wIntPIS = NULL; wIntCOFINS = NULL; wForma = NULL;
      SELECT FIRST 1 P.BDCODPLANOONLINE, UPPER(TRIM(P.BDTIPOINTPIS)), UPPER(TRIM(P.BDTIPOINTCOFINS)),
             P.BDFORMATRIBUTACAOEMP
        FROM OKA_EMP_TPARLANCAMENTOS P WHERE P.BDCODEMP = :CODEMP AND P.BDREFERENCIA <= :REFERENCIA
        ORDER BY P.BDREFERENCIA DESC
        INTO :wPlano, :wIntPIS, :wIntCOFINS, :wForma;
      wLetra = DECODE(CONDPGTO, 0, 'V', 1, 'P', 2, 'O', NULL);
      wBase = 'DEMDOC' || wLetra || 'OP' || TRIM(IIF(wOper = 1, 'AQUI', 'REC'));
      CODNAT = NULL; TIPOHIST = NULL; PORSCP = 1; ORDEM = 0;
      -- 1: the operation value; 2: own PIS; 3: own COFINS.
      i = 1;
      WHILE (i <= 3) DO
      BEGIN
        FORMULA = NULL;
        IF (wLetra IS NOT NULL) THEN
          FORMULA = wBase || DECODE(i, 1, 'OPE', 2, 'PIS', 'COF') || '(' || wTipoDoc || ')';
        DEBITO = NULL; CREDITO = NULL; HISTORICO = NULL; COMPL = NULL;
        IF (FORMULA IS NOT NULL AND COALESCE(wPlano, 0) > 0) THEN
          SELECT FIRST 1 F.BDCONTADEBPROV, F.BDCONTACREDPROV, F.BDHISTORICOPROV, F.BDCOMPHISTPROV
            FROM TCONF_CONTAS_ONLINE F
            WHERE F.BDCODPLANOONLINE = :wPlano AND UPPER(F.BDFORMULA) = UPPER(:FORMULA)
              AND COALESCE(UPPER(F.BDATIVA), 'TRUE') <> 'FALSE'
              AND (F.BDREFINI IS NULL OR F.BDREFINI <= :REFERENCIA) AND (F.BDREFFIM IS NULL OR F.BDREFFIM >= :REFERENCIA)
            ORDER BY F.BDCHAVE
            INTO :DEBITO, :CREDITO, :HISTORICO, :COMPL;
        IF (i = 1) THEN
        BEGIN
          -- Without an account of its value the entry posts nothing.
          IF (COALESCE(DEBITO, 0) <= 0 AND COALESCE(CREDITO, 0) <= 0) THEN
          BEGIN
            IF (FORMULA IS NOT NULL) THEN
            BEGIN
              FAMILIA = 'V'; LADO = 'T'; VALOR = wValor; SERVE = 0; AVISA = 1;
              SUSPEND;
            END
            i = 4;
          END
          ELSE
          BEGIN
            FAMILIA = 'V'; LADO = 'T'; VALOR = wValor;
            -- Both sides, or the books would not balance.
            AVISA = IIF(COALESCE(DEBITO, 0) > 0 AND COALESCE(CREDITO, 0) > 0, 0, 1);
            SERVE = IIF(wValor > 0 AND AVISA = 0, 1, 0);
            IF (SERVE = 1) THEN ORDEM = ORDEM + 1;
            SUSPEND;
          END
        END
        ELSE
        BEGIN
          VALOR = IIF(i = 2, wPIS, wCOFINS);
          IF (VALOR > 0 AND COALESCE(IIF(i = 2, wIntPIS, wIntCOFINS), 'FALSE') <> 'TRUE'
              AND NOT (COALESCE(wForma, 0) = 1 AND wOper = 1)) THEN
          BEGIN
            FAMILIA = 'T'; LADO = 'T';
            SERVE = IIF(COALESCE(DEBITO, 0) > 0 AND COALESCE(CREDITO, 0) > 0, 1, 0);
            AVISA = 1 - SERVE;
            IF (SERVE = 1) THEN ORDEM = ORDEM + 1;
            SUSPEND;
          END
        END
        i = i + 1;
      END
    END
  END
END^

SET TERM ; ^
