-- The commit of an import session of entries (incoming notes): the server's keys for the session's
-- new entries and the copy of the staged tables the registry lists for entries into the stored
-- ones, replacing the entries imported again. Exercised by tests/import/framework/ImportacaoEntradasSessaoTest.cpp
-- and, for the participant the copy gives, tests/import/nfe/XMLImportNFeSessaoTest.cpp.
-- Applied whole by every creation and update of a database (CREATE OR ALTER), after the tables.

SET TERM ^ ;

-- The rows of company PCODEMP in session PSESSAO of the session table PTABELA move from the keys
-- BDANTIGA to the keys BDNOVA of TMP_CHAVES_SESSAO_SAIDA, through their negatives (an old key equal
-- to another row's new one never collides): two statements over the whole table, every row first to
-- its negative key, then every negative key to its new one (each row looked up in the map by its
-- index), instead of two statements per document. With PDIRETO 1 (the caller found no new key that
-- is also an old one) the rows go straight to their new keys, in one statement; with 2 (every key
-- goes up, the new keys in the order of the old ones) likewise from the highest key down, and with 3
-- (every key goes down, in order) from the lowest up, so that a key is left before another row takes
-- it. That order is kept across the table a run of keys at a time: the map's keys alone are sorted
-- (two integers a document), and each run of cLote consecutive old keys moves in one statement that
-- orders only its own rows, so the engine never sorts the session's whole rows at once (a staged
-- header or item is over a kilobyte, and a session of thousands of notes held them all in its sort).
-- Every row of a run moves after the rows of the runs before it, in the same order as one statement
-- over the table: each row ends under the same key. The table's name comes from the program or the
-- registry; the session and company go as parameters.
-- PDESLOCA, given with PDIRETO 1, says the documents that move are those staged under every key from
-- PDE to PATE, each going up or down by PDESLOCA (the run staged its new documents 1, 2, ... and the
-- server's block lies elsewhere): a row of the table with its key in that range takes its key plus
-- PDESLOCA, with no map (the keys the map would give it).
CREATE OR ALTER PROCEDURE SP_MOVE_CHAVES_SESSAO (PTABELA VARCHAR(63), PSESSAO INTEGER, PCODEMP INTEGER,
  PDIRETO SMALLINT = 0, PDESLOCA INTEGER = NULL, PDE INTEGER = NULL, PATE INTEGER = NULL)
AS
  DECLARE VARIABLE wTem SMALLINT;
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wDe INTEGER;
  DECLARE VARIABLE wAte INTEGER;
  DECLARE VARIABLE wQtd INTEGER = 0;
  DECLARE VARIABLE cLote INTEGER = 64;
  DECLARE VARIABLE wMove VARCHAR(1000);
BEGIN
  -- A table without rows of the session and company has nothing to move (one look, instead of the
  -- moves' statements).
  wTem = 0;
  EXECUTE STATEMENT ('SELECT FIRST 1 1 FROM ' || PTABELA || ' WHERE BDSESSAO = ? AND BDCODEMP = ?') (PSESSAO, PCODEMP)
    INTO :wTem;
  IF (COALESCE(wTem, 0) = 0) THEN EXIT;
  IF (COALESCE(PDIRETO, 0) = 1 AND PDESLOCA IS NOT NULL AND PDE IS NOT NULL AND PATE IS NOT NULL) THEN
  BEGIN
    EXECUTE STATEMENT ('UPDATE ' || PTABELA || ' T SET T.BDCHAVE = T.BDCHAVE + ? WHERE T.BDSESSAO = ? AND T.BDCODEMP = ?'
        || ' AND T.BDCHAVE BETWEEN ? AND ?')
      (PDESLOCA, PSESSAO, PCODEMP, PDE, PATE);
    EXIT;
  END
  IF (COALESCE(PDIRETO, 0) = 1) THEN
  BEGIN
    EXECUTE STATEMENT ('UPDATE ' || PTABELA || ' T SET T.BDCHAVE = (SELECT FIRST 1 C.BDNOVA FROM TMP_CHAVES_SESSAO_SAIDA C'
        || ' WHERE C.BDANTIGA = T.BDCHAVE) WHERE T.BDSESSAO = ? AND T.BDCODEMP = ?'
        || ' AND EXISTS (SELECT 1 FROM TMP_CHAVES_SESSAO_SAIDA C WHERE C.BDANTIGA = T.BDCHAVE)')
      (PSESSAO, PCODEMP);
    EXIT;
  END
  IF (PDIRETO IN (2, 3)) THEN
  BEGIN
    -- One text for every run (prepared once); the run's ends go as parameters, and the primary key
    -- of every session table (session, company, key) finds its rows.
    wMove = 'UPDATE ' || PTABELA || ' T SET T.BDCHAVE = (SELECT FIRST 1 C.BDNOVA FROM TMP_CHAVES_SESSAO_SAIDA C'
        || ' WHERE C.BDANTIGA = T.BDCHAVE) WHERE T.BDSESSAO = ? AND T.BDCODEMP = ? AND T.BDCHAVE BETWEEN ? AND ?'
        || ' AND EXISTS (SELECT 1 FROM TMP_CHAVES_SESSAO_SAIDA C WHERE C.BDANTIGA = T.BDCHAVE)'
        || IIF(PDIRETO = 2, ' ORDER BY T.BDCHAVE DESC', ' ORDER BY T.BDCHAVE');
    FOR SELECT BDANTIGA FROM TMP_CHAVES_SESSAO_SAIDA ORDER BY IIF(:PDIRETO = 2, -BDANTIGA, BDANTIGA) INTO :wChave
    DO
    BEGIN
      IF (wQtd = 0) THEN wDe = wChave;
      wAte = wChave;
      wQtd = wQtd + 1;
      IF (wQtd = cLote) THEN
      BEGIN
        EXECUTE STATEMENT (wMove) (PSESSAO, PCODEMP, MINVALUE(wDe, wAte), MAXVALUE(wDe, wAte));
        wQtd = 0;
      END
    END
    IF (wQtd > 0) THEN
      EXECUTE STATEMENT (wMove) (PSESSAO, PCODEMP, MINVALUE(wDe, wAte), MAXVALUE(wDe, wAte));
    EXIT;
  END
  EXECUTE STATEMENT ('UPDATE ' || PTABELA || ' T SET T.BDCHAVE = -T.BDCHAVE WHERE T.BDSESSAO = ? AND T.BDCODEMP = ?'
      || ' AND EXISTS (SELECT 1 FROM TMP_CHAVES_SESSAO_SAIDA C WHERE C.BDANTIGA = T.BDCHAVE)')
    (PSESSAO, PCODEMP);
  EXECUTE STATEMENT ('UPDATE ' || PTABELA || ' T SET T.BDCHAVE = (SELECT FIRST 1 C.BDNOVA FROM TMP_CHAVES_SESSAO_SAIDA C'
      || ' WHERE C.BDANTIGA = -T.BDCHAVE) WHERE T.BDSESSAO = ? AND T.BDCODEMP = ? AND T.BDCHAVE < 0'
      || ' AND EXISTS (SELECT 1 FROM TMP_CHAVES_SESSAO_SAIDA C WHERE C.BDANTIGA = -T.BDCHAVE)')
    (PSESSAO, PCODEMP);
END^

-- The staged documents of company PCODEMP in session PSESSAO, of the registry's kind PTIPO ('SAI' or
-- 'ENT') staged in the header table PCABECALHO, take their final keys: the new ones (BDEDITCHAVE null)
-- PPRIMEIRA, PPRIMEIRA + 1, ... in the order of their staged keys, a document that edits a stored one
-- the stored document's key; every staged row of their trees (the session tables the registry lists
-- for the kind) and the session's pre-accounting rows (built by the check before the keys) follow
-- their document, each table once. Afterwards every staged key is the key the document is stored
-- under, so no staged key can meet another document's (a provisional key equal to an issued or a
-- stored one). A second call keys the new ones again. The header's name comes from the program.
-- PQTD, PMENOR, PMAIOR and PFORA, when PQTD is given, are what the caller has just read of the same
-- headers (same session, same company): the new documents' count, their lowest and highest staged
-- keys, and the edits staged under another key than their stored document's; without PQTD they are
-- read here.
CREATE OR ALTER PROCEDURE SP_CHAVEIA_SESSAO_DOCUMENTOS (PTIPO VARCHAR(10), PCABECALHO VARCHAR(63),
  PSESSAO INTEGER, PCODEMP INTEGER, PPRIMEIRA INTEGER, PQTD INTEGER = NULL, PMENOR INTEGER = NULL,
  PMAIOR INTEGER = NULL, PFORA INTEGER = NULL)
AS
DECLARE VARIABLE wChave INTEGER;
DECLARE VARIABLE wNova INTEGER;
DECLARE VARIABLE wEdita INTEGER;
DECLARE VARIABLE wDestino INTEGER;
DECLARE VARIABLE wTab VARCHAR(63);
DECLARE VARIABLE wDireto SMALLINT;
DECLARE VARIABLE wAnterior INTEGER;
DECLARE VARIABLE wEmOrdem BOOLEAN = TRUE;
DECLARE VARIABLE wSobe BOOLEAN = FALSE;
DECLARE VARIABLE wDesce BOOLEAN = FALSE;
DECLARE VARIABLE wQtd INTEGER;
DECLARE VARIABLE wMenor INTEGER;
DECLARE VARIABLE wMaior INTEGER;
DECLARE VARIABLE wFora INTEGER;
DECLARE VARIABLE wDesloca INTEGER;
DECLARE VARIABLE wDe INTEGER;
DECLARE VARIABLE wAte INTEGER;
BEGIN
  DELETE FROM TMP_CHAVES_SESSAO_SAIDA;
  -- The import stages its new documents under the keys the server is expected to hand out next
  -- (the keys it handed out so far plus each document's rank): when the new ones are exactly
  -- PPRIMEIRA, PPRIMEIRA + 1, ... (their keys are distinct, so that is their count between the two
  -- ends) and every edit is staged under its stored document's key, every staged key is already
  -- final and nothing moves; one look instead of the key map and a statement per table.
  IF (PQTD IS NOT NULL) THEN
  BEGIN
    wQtd = PQTD;
    wMenor = PMENOR;
    wMaior = PMAIOR;
    wFora = PFORA;
  END
  ELSE
    EXECUTE STATEMENT ('SELECT SUM(IIF(BDEDITCHAVE IS NULL, 1, 0)), MIN(IIF(BDEDITCHAVE IS NULL, BDCHAVE, NULL)),'
        || ' MAX(IIF(BDEDITCHAVE IS NULL, BDCHAVE, NULL)), SUM(IIF(BDEDITCHAVE IS NOT NULL AND BDEDITCHAVE <> BDCHAVE, 1, 0))'
        || ' FROM ' || PCABECALHO || ' WHERE BDSESSAO = ? AND BDCODEMP = ?') (PSESSAO, PCODEMP)
      INTO :wQtd, :wMenor, :wMaior, :wFora;
  IF (COALESCE(wFora, 0) = 0 AND (COALESCE(wQtd, 0) = 0 OR (wMenor = PPRIMEIRA AND wMaior = PPRIMEIRA + wQtd - 1))) THEN
    EXIT;
  -- The usual run of an import that stages its new documents 1, 2, ... (NF-e, NFS-e): they are
  -- consecutive, every edit is staged under its stored key (none moves) and the server's block lies
  -- apart from them. Each table then moves by the one distance over the new documents' keys, with no
  -- map to build nor look in per row; the rows take the keys the map would give them.
  wDesloca = NULL;
  IF (COALESCE(wFora, 0) = 0 AND wMaior - wMenor + 1 = wQtd
      AND (PPRIMEIRA > wMaior OR PPRIMEIRA + wQtd - 1 < wMenor)) THEN
  BEGIN
    wDireto = 1;
    wDesloca = PPRIMEIRA - wMenor;
    wDe = wMenor;
    wAte = wMaior;
  END
  ELSE
  BEGIN
    wNova = PPRIMEIRA;
    FOR EXECUTE STATEMENT ('SELECT BDCHAVE, BDEDITCHAVE FROM ' || PCABECALHO
        || ' WHERE BDSESSAO = ? AND BDCODEMP = ? ORDER BY BDCHAVE') (PSESSAO, PCODEMP)
        INTO :wChave, :wEdita
    DO
    BEGIN
      wDestino = COALESCE(wEdita, wNova);
      INSERT INTO TMP_CHAVES_SESSAO_SAIDA (BDANTIGA, BDNOVA) VALUES (:wChave, :wDestino);
      IF (wEdita IS NULL) THEN wNova = wNova + 1;
      -- Whether the final keys keep the order of the staged ones, and which way the keys move.
      IF (wAnterior IS NOT NULL AND wDestino <= wAnterior) THEN wEmOrdem = FALSE;
      wAnterior = wDestino;
      IF (wDestino > wChave) THEN wSobe = TRUE;
      IF (wDestino < wChave) THEN wDesce = TRUE;
    END
    -- A document staged under its final key does not move. When no final key is also a staged one
    -- (the usual run: provisional keys apart from the server's block, edits staged under their own
    -- key) no row can meet another's on the way, and each table moves in one statement. When they
    -- meet but keep their order and all move one way (a block of provisional keys that overlaps the
    -- server's), each table still moves in one statement, in the order that frees a key first.
    DELETE FROM TMP_CHAVES_SESSAO_SAIDA WHERE BDANTIGA = BDNOVA;
    IF (NOT EXISTS (SELECT 1 FROM TMP_CHAVES_SESSAO_SAIDA)) THEN EXIT;
    wDireto = IIF(EXISTS (SELECT 1 FROM TMP_CHAVES_SESSAO_SAIDA C JOIN TMP_CHAVES_SESSAO_SAIDA D
        ON (D.BDANTIGA = C.BDNOVA)), 0, 1);
    IF (wDireto = 0 AND wEmOrdem AND NOT (wSobe AND wDesce)) THEN wDireto = IIF(wSobe, 2, 3);
  END
  FOR SELECT DISTINCT TRIM(R.BDTABELASESSAO) FROM TCOMMIT_IMP_SAIDA_TABELAS R
      WHERE COALESCE(R.BDTIPODOC, 'SAI') = :PTIPO AND COALESCE(TRIM(R.BDTABELASESSAO), '') <> ''
        AND TRIM(R.BDTABELASESSAO) NOT IN (:PCABECALHO, 'TMP_TLANC_CONTABILIZACAO_TEMP')
        AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = TRIM(R.BDTABELASESSAO)
                    AND F.RDB$FIELD_NAME = 'BDSESSAO')
        AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = TRIM(R.BDTABELASESSAO)
                    AND F.RDB$FIELD_NAME = 'BDCHAVE')
      INTO :wTab
  DO
    EXECUTE PROCEDURE SP_MOVE_CHAVES_SESSAO(:wTab, :PSESSAO, :PCODEMP, :wDireto, :wDesloca, :wDe, :wAte);
  EXECUTE PROCEDURE SP_MOVE_CHAVES_SESSAO('TMP_TLANC_CONTABILIZACAO_TEMP', :PSESSAO, :PCODEMP, :wDireto, :wDesloca, :wDe,
    :wAte);
  -- The findings of the staged exits name them by their staged key: they follow it.
  IF (PTIPO = 'SAI') THEN
    EXECUTE PROCEDURE SP_MOVE_CHAVES_SESSAO('OKA_INCON_TMOVSAI', :PSESSAO, :PCODEMP, :wDireto, :wDesloca, :wDe, :wAte);
  EXECUTE PROCEDURE SP_MOVE_CHAVES_SESSAO(:PCABECALHO, :PSESSAO, :PCODEMP, :wDireto, :wDesloca, :wDe, :wAte);
  DELETE FROM TMP_CHAVES_SESSAO_SAIDA;
END^

-- The staged entries of company PCODEMP in session PSESSAO take their final keys (the rule above).
CREATE OR ALTER PROCEDURE SP_CHAVEIA_SESSAO_ENTRADA (PSESSAO INTEGER, PCODEMP INTEGER, PPRIMEIRA INTEGER)
AS
BEGIN
  EXECUTE PROCEDURE SP_CHAVEIA_SESSAO_DOCUMENTOS('ENT', 'TMP_OKA_EMP_TMOVENT_TEMP', :PSESSAO, :PCODEMP, :PPRIMEIRA);
END^

-- Commit of the staged entries of a session, keyed by SP_CHAVEIA_SESSAO_ENTRADA, by the exits' rule
-- (SP_COMMIT_IMP_DOCUMENTOS for 'ENT'): the consistent entries are copied, a stored entry the
-- session edits replaced with its whole registered tree. With PVINCULA 1 an entry staged without a
-- participant code is stored with the registered participant of its document (the lowest code) or,
-- a foreign one, of its name, as SP_VINCULA_DOCUMENTO_SESSAO gives it, looked up as it is copied
-- (the caller links the entries the commit leaves staged, if any, itself).
CREATE OR ALTER PROCEDURE SP_COMMIT_IMP_ENTRADA (PSESSAO INTEGER, PMANTEM SMALLINT = 0, PVINCULA SMALLINT = 0)
AS
BEGIN
  EXECUTE PROCEDURE SP_COMMIT_IMP_VINCULANDO('ENT', :PSESSAO, :PMANTEM,
    IIF(PVINCULA = 1, 'TMP_OKA_EMP_TMOVENT_TEMP', NULL));
END^

SET TERM ; ^
