-- The commit of an import session of service entries: the server's keys for the session's new
-- service entries and the copy of the staged tables the registry lists for them into the stored
-- ones, replacing the service entries imported again. Exercised by
-- tests/import/ImportacaoServicosSessaoTest.cpp and tests/import/ImportacaoSpedServicosPacotesTest.cpp.
-- Applied whole by every creation and update of a database (CREATE OR ALTER), after the tables.

SET TERM ^ ;

-- The staged service entries of company PCODEMP in session PSESSAO take their final keys (the rule
-- of SP_CHAVEIA_SESSAO_DOCUMENTOS).
CREATE OR ALTER PROCEDURE SP_CHAVEIA_SESSAO_SERVICO (PSESSAO INTEGER, PCODEMP INTEGER, PPRIMEIRA INTEGER)
AS
BEGIN
  EXECUTE PROCEDURE SP_CHAVEIA_SESSAO_DOCUMENTOS('SER', 'TMP_OKA_EMP_TMOVSER_TEMP', :PSESSAO, :PCODEMP, :PPRIMEIRA);
END^

-- Commit of the staged service entries of a session, keyed by SP_CHAVEIA_SESSAO_SERVICO: the
-- consistent ones (BDINCONSISTENTE not set) are copied, each under its final key (BDEDITCHAVE names
-- the stored service entry a staged one edits). The stored entries the session replaces lose first
-- their header and every row of their registered tree (items and what hangs on them: A170 lines,
-- Simples Nacional rows, posting links with their postings; A110 and A120 lines, withholdings,
-- installments), whatever the key they were staged under; then the staged rows of every table the
-- registry marks as copied for services, and the headers themselves, are copied. The session's
-- staged rows leave their tables, so a second call copies nothing; with PMANTEM 1 (a review without
-- a screen) the inconsistent entries stay staged with their rows. The header tables come from the
-- registry of kinds.
CREATE OR ALTER PROCEDURE SP_COMMIT_IMP_SERVICO (PSESSAO INTEGER, PMANTEM SMALLINT = 0)
AS
  DECLARE VARIABLE wCabecalho VARCHAR(63);
  DECLARE VARIABLE wCabecalhoSessao VARCHAR(63);
  DECLARE VARIABLE wCodEmp INTEGER;
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wEdita INTEGER;
  DECLARE VARIABLE wFinal INTEGER;
  DECLARE VARIABLE wTabela VARCHAR(63);
  DECLARE VARIABLE wSessaoTab VARCHAR(63);
  DECLARE VARIABLE wProc VARCHAR(63);
BEGIN
  wCabecalho = NULL;
  SELECT TRIM(T.BDTABELA), TRIM(T.BDTABELASESSAO) FROM TDOCUMENTO_TIPOS T WHERE T.BDTIPODOC = 'SER'
    INTO :wCabecalho, :wCabecalhoSessao;
  IF (COALESCE(wCabecalho, '') = '' OR COALESCE(wCabecalhoSessao, '') = '') THEN EXIT;
  DELETE FROM TMP_ARVORE_EXCLUSAO;
  FOR EXECUTE STATEMENT ('SELECT BDCODEMP, BDCHAVE, BDEDITCHAVE FROM ' || wCabecalhoSessao
      || ' WHERE BDSESSAO = ? AND COALESCE(BDINCONSISTENTE, 0) = 0') (PSESSAO)
      INTO :wCodEmp, :wChave, :wEdita
  DO
  BEGIN
    wFinal = COALESCE(wEdita, wChave);
    IF (NOT EXISTS (SELECT 1 FROM TMP_COMMIT_IMP_SAIDA C WHERE C.BDSESSAO = :PSESSAO AND C.BDCODEMP = :wCodEmp
                    AND C.BDCHAVESESSAO = :wChave)) THEN
      INSERT INTO TMP_COMMIT_IMP_SAIDA (BDSESSAO, BDCODEMP, BDCHAVESESSAO, BDCHAVE)
        VALUES (:PSESSAO, :wCodEmp, :wChave, :wFinal);
    IF (wEdita IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TMP_ARVORE_EXCLUSAO A WHERE A.BDCODEMP = :wCodEmp
                                           AND A.BDCHAVE = :wEdita)) THEN
      INSERT INTO TMP_ARVORE_EXCLUSAO (BDCODEMP, BDCHAVE) VALUES (:wCodEmp, :wEdita);
  END
  EXECUTE PROCEDURE SP_EXCLUI_ARVORE(:wCabecalho, 1);
  DELETE FROM TMP_ARVORE_EXCLUSAO;
  FOR SELECT TRIM(BDTABELA), TRIM(BDTABELASESSAO), TRIM(BDPROCEDIMENTO) FROM TCOMMIT_IMP_SAIDA_TABELAS
      WHERE BDTABELA <> :wCabecalho AND BDTIPODOC = 'SER' AND COALESCE(BDCOPIA, 1) = 1
        AND COALESCE(TRIM(BDTABELASESSAO), '') <> ''
      ORDER BY BDORDEM, BDTABELA
      INTO :wTabela, :wSessaoTab, :wProc
  DO
  BEGIN
    IF (COALESCE(wProc, '') <> '') THEN
      EXECUTE STATEMENT ('EXECUTE PROCEDURE ' || wProc || '(?)') (PSESSAO);
    ELSE
      EXECUTE PROCEDURE SP_COPIA_SESSAO_SAIDA(:wTabela, :wSessaoTab, :PSESSAO, :PMANTEM);
  END
  EXECUTE PROCEDURE SP_COPIA_SESSAO_SAIDA(:wCabecalho, :wCabecalhoSessao, :PSESSAO, :PMANTEM);
END^

SET TERM ; ^
