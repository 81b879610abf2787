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

-- A consistent staged document of a commit (company PCODEMP, staged key PCHAVE) listed for the copy
-- under its final key, and the stored document it edits (PEDITA, when given) for the removal of its
-- tree; each once.
CREATE OR ALTER PROCEDURE SP_COMMIT_IMP_MARCA_DOCUMENTO (PSESSAO INTEGER, PCODEMP INTEGER, PCHAVE INTEGER,
  PEDITA INTEGER)
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM TMP_COMMIT_IMP_SAIDA C WHERE C.BDSESSAO = :PSESSAO AND C.BDCODEMP = :PCODEMP
                  AND C.BDCHAVESESSAO = :PCHAVE)) THEN
    INSERT INTO TMP_COMMIT_IMP_SAIDA (BDSESSAO, BDCODEMP, BDCHAVESESSAO, BDCHAVE)
      VALUES (:PSESSAO, :PCODEMP, :PCHAVE, COALESCE(:PEDITA, :PCHAVE));
  IF (PEDITA IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TMP_ARVORE_EXCLUSAO A WHERE A.BDCODEMP = :PCODEMP
                                         AND A.BDCHAVE = :PEDITA)) THEN
    INSERT INTO TMP_ARVORE_EXCLUSAO (BDCODEMP, BDCHAVE) VALUES (:PCODEMP, :PEDITA);
END^

-- Commit of the staged documents of a session of the registry's kind PTIPO, whose header is
-- PTABELA staged in PCABECALHO, keyed before: the consistent documents (BDINCONSISTENTE not set)
-- are copied. A stored document the session edits (BDEDITCHAVE) first loses its header and every
-- row of its registered tree, whatever the key it was staged under; then the staged rows of every
-- table the registry marks as copied for the kind, and the headers themselves, are copied. The
-- session's staged rows leave their tables, so a second call copies nothing; with PMANTEM 1 (a
-- review without a screen) the inconsistent documents stay staged with their rows. The tables'
-- names come from the program or the registry; the session goes as a parameter.
CREATE OR ALTER PROCEDURE SP_COMMIT_IMP_DOCUMENTOS (PTIPO VARCHAR(10), PTABELA VARCHAR(63), PCABECALHO VARCHAR(63),
  PSESSAO INTEGER, PMANTEM SMALLINT = 0)
AS
  DECLARE VARIABLE wTabela VARCHAR(63);
  DECLARE VARIABLE wSessaoTab VARCHAR(63);
  DECLARE VARIABLE wProc VARCHAR(63);
  DECLARE VARIABLE wCodEmp INTEGER;
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wEdita INTEGER;
BEGIN
  DELETE FROM TMP_ARVORE_EXCLUSAO;
  FOR EXECUTE STATEMENT ('SELECT BDCODEMP, BDCHAVE, BDEDITCHAVE FROM ' || PCABECALHO
      || ' WHERE BDSESSAO = ? AND COALESCE(BDINCONSISTENTE, 0) = 0') (PSESSAO)
      INTO :wCodEmp, :wChave, :wEdita
  DO
    EXECUTE PROCEDURE SP_COMMIT_IMP_MARCA_DOCUMENTO(:PSESSAO, :wCodEmp, :wChave, :wEdita);
  EXECUTE PROCEDURE SP_EXCLUI_ARVORE(:PTABELA, 1);
  DELETE FROM TMP_ARVORE_EXCLUSAO;
  FOR SELECT TRIM(BDTABELA), TRIM(BDTABELASESSAO), TRIM(BDPROCEDIMENTO) FROM TCOMMIT_IMP_SAIDA_TABELAS
      WHERE BDTABELA <> :PTABELA AND BDTIPODOC = :PTIPO AND COALESCE(BDCOPIA, 1) = 1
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
  EXECUTE PROCEDURE SP_COPIA_SESSAO_SAIDA(:PTABELA, :PCABECALHO, :PSESSAO, :PMANTEM);
END^

-- Commit of the staged service entries of a session, keyed by SP_CHAVEIA_SESSAO_SERVICO (the rule
-- above): items and what hangs on them (A170 lines, Simples Nacional rows), A110 and A120 lines,
-- withholdings and installments.
CREATE OR ALTER PROCEDURE SP_COMMIT_IMP_SERVICO (PSESSAO INTEGER, PMANTEM SMALLINT = 0)
AS
BEGIN
  EXECUTE PROCEDURE SP_COMMIT_IMP_DOCUMENTOS('SER', 'OKA_EMP_TMOVSER', 'TMP_OKA_EMP_TMOVSER_TEMP', :PSESSAO, :PMANTEM);
END^

SET TERM ; ^
