-- The commit of an import session of exits: the staged tables of the registry copied into the stored ones,
-- replacing the documents imported again. Exercised by
-- tests/entries/installments/uRetencaoRegistroTest.cpp, tests/entries/sped/ReimportacaoSaidasTest.cpp,
-- tests/import/framework/ChavesSessaoSaidasTest.cpp, tests/import/framework/ImportacaoEntradasSessaoTest.cpp (the entries' commit
-- shares the exits' routine), tests/app/ImportarNFeValoresComandoTest.cpp (the headers' ICMS sharing
-- values) and tests/entries/taxes/DadosDeclaracoesItensTest.cpp. Applied whole by every creation and update of a
-- database (CREATE OR ALTER), after the tables.

SET TERM ^ ;

-- Copies the staged rows of a session table into its table (the columns both have), for the
-- consistent exits of the session (a staged row that edits an exit takes that exit's key, and the
-- exit's former rows are removed first), then empties the session's rows of the staged table; with
-- PMANTEM 1 (a review without a screen) only the rows copied leave it, and the inconsistent ones stay
-- staged for a later run, as the rows of the other imports do; PMANTEM 2 is that review's commit of a
-- session that keeps none of its documents back (its caller looked): the consistent rows leave
-- without a look in the session's map per row, and a row marked inconsistent stays, as with 1; rows
-- of no staged document (none is ever copied) leave too, as they do without the review. PEDITA 0 says
-- the session replaces no document under another key than the one it was staged under (the caller
-- looked once for all its tables); null has it looked for here. The former rows are found by their
-- document's key (the table's index), never by reading the whole stored table; a staged table without
-- rows of the session has nothing to copy or empty, and costs one look.
-- While the rows are inserted the transaction's context ESCRITA_COPIA_SESSAO names the table: the row
-- triggers whose work the commit does once for the whole session skip them (the commit's caller does
-- that work, SP_COMMIT_IMP_DOCUMENTOS); every other writer of the table fires them as before. PC100
-- and PD100, given for a header table, are the tables whose ICMS sharing values (the recipient
-- state's FCP and ICMS, the sender state's ICMS) a header staged without any of the three takes from
-- the row of its final key: the C100 row's when it has any of them, else the D100 row's. PCABECALHO 1
-- says the table is the documents' own, whose every consistent staged row of the session the caller
-- mapped to its final key (TMP_COMMIT_IMP_SAIDA); with PEDITA 0 that key is the staged one, and the
-- rows are read without the map. A documents' own table that the transaction's
-- context ESCRITA_VINCULO_COPIA names (its caller's choice) copies a header staged without a
-- participant code with the registered participant of its document or, a foreign one, of its name
-- (the rule of SP_VINCULO_DOCUMENTO_TEXTO, read at the copy): the staged headers that go are not
-- written once more beforehand only to take it. A table other than the documents' own whose first
-- staged document has several rows in it (items, products) is read from the map, each document's
-- rows by the table's key, instead of each of its rows looked up in the map.
CREATE OR ALTER PROCEDURE SP_COPIA_SESSAO_SAIDA (PTABELA VARCHAR(63), PSESSAOTAB VARCHAR(63), PSESSAO INTEGER,
  PMANTEM SMALLINT = 0, PEDITA SMALLINT = NULL, PC100 VARCHAR(63) = NULL, PD100 VARCHAR(63) = NULL,
  PCABECALHO SMALLINT = 0)
AS
  DECLARE VARIABLE wColuna VARCHAR(63);
  DECLARE VARIABLE wColunas VARCHAR(8000) = '';
  DECLARE VARIABLE wOrigem VARCHAR(8000) = '';
  DECLARE VARIABLE wDe VARCHAR(1000);
  DECLARE VARIABLE wTem SMALLINT;
  DECLARE VARIABLE wDifal SMALLINT;
  DECLARE VARIABLE wSemS VARCHAR(200);
  DECLARE VARIABLE wSemC100 VARCHAR(200);
  DECLARE VARIABLE wParticipante VARCHAR(1000);
  DECLARE VARIABLE wMuitas SMALLINT;
  DECLARE VARIABLE wEmp INTEGER;
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wFinal VARCHAR(20);
BEGIN
  IF (PEDITA IS NULL) THEN
    PEDITA = IIF(EXISTS (SELECT 1 FROM TMP_COMMIT_IMP_SAIDA C WHERE C.BDSESSAO = :PSESSAO
                         AND C.BDCHAVE <> C.BDCHAVESESSAO), 1, 0);
  -- The former rows of the exits the session edits.
  IF (PEDITA = 1) THEN
    EXECUTE STATEMENT ('EXECUTE BLOCK (PS INTEGER = ?) AS DECLARE VARIABLE E INTEGER; DECLARE VARIABLE K INTEGER; '
      || 'BEGIN FOR SELECT DISTINCT C.BDCODEMP, C.BDCHAVE FROM TMP_COMMIT_IMP_SAIDA C WHERE C.BDSESSAO = :PS '
      || 'AND C.BDCHAVE <> C.BDCHAVESESSAO INTO :E, :K DO DELETE FROM ' || PTABELA
      || ' T WHERE T.BDCODEMP = :E AND T.BDCHAVE = :K; END') (PSESSAO);
  wTem = 0;
  EXECUTE STATEMENT ('SELECT FIRST 1 1, BDCODEMP, BDCHAVE FROM ' || PSESSAOTAB || ' WHERE BDSESSAO = ?') (PSESSAO)
    INTO :wTem, :wEmp, :wChave;
  IF (COALESCE(wTem, 0) = 0) THEN EXIT;
  -- The sharing values a header without its own takes from its C100 or D100 row (both keyed by the
  -- document), read in the same statement instead of once per row by the header's trigger.
  wDifal = IIF(COALESCE(PC100, '') <> '' AND COALESCE(PD100, '') <> '', 1, 0);
  -- The final key of a staged row: its document's in the map; the documents' own rows of a session
  -- that stores every document under its staged key (PEDITA 0) keep theirs, read without the map
  -- (the caller mapped each consistent one to itself).
  wFinal = IIF(PCABECALHO = 1 AND PEDITA = 0, 'S.BDCHAVE', 'C.BDCHAVE');
  wSemS = 'S.BDVLR_FCP_UF_DEST IS NULL AND S.BDVLRICMS_UF_DEST IS NULL AND S.BDVLRICMS_UF_REM IS NULL';
  wSemC100 = 'X1.BDVLR_FCP_UF_DEST IS NULL AND X1.BDVLRICMS_UF_DEST IS NULL AND X1.BDVLRICMS_UF_REM IS NULL';
  -- The rule's text comes by a statement: its routine is made after this one.
  IF (PCABECALHO = 1 AND RDB$GET_CONTEXT('USER_TRANSACTION', 'ESCRITA_VINCULO_COPIA') = PSESSAOTAB) THEN
    EXECUTE STATEMENT 'SELECT CODIGO FROM SP_VINCULO_DOCUMENTO_TEXTO(''BDCNPJ'', 1)' INTO :wParticipante;
  FOR SELECT TRIM(F.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS F
      WHERE F.RDB$RELATION_NAME = :PTABELA AND F.RDB$VIEW_CONTEXT IS NULL
        AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS S WHERE S.RDB$RELATION_NAME = :PSESSAOTAB
                    AND S.RDB$FIELD_NAME = F.RDB$FIELD_NAME)
        AND (SELECT RDB$COMPUTED_BLR FROM RDB$FIELDS X WHERE X.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE) IS NULL
      ORDER BY F.RDB$FIELD_POSITION
      INTO :wColuna
  DO
  BEGIN
    wColunas = wColunas || IIF(wColunas = '', '', ', ') || wColuna;
    wOrigem = wOrigem || IIF(wOrigem = '', '', ', ') ||
      CASE
        WHEN wColuna = 'BDCHAVE' THEN wFinal
        WHEN wColuna = 'BDCODTER' AND wParticipante IS NOT NULL THEN 'COALESCE(S.BDCODTER, ' || wParticipante || ')'
        WHEN wDifal = 1 AND wColuna IN ('BDVLR_FCP_UF_DEST', 'BDVLRICMS_UF_DEST', 'BDVLRICMS_UF_REM') THEN
          'IIF(' || wSemS || ', IIF(' || wSemC100 || ', X2.' || wColuna || ', X1.' || wColuna || '), S.' || wColuna || ')'
        ELSE 'S.' || wColuna
      END;
  END
  -- Left to itself the engine reads the copy from the staged table, one look in the map for each row.
  -- A table of several rows a document (its first staged document has a second row) is read from
  -- the map instead, each document's rows by the staged table's key (session, company, key): the
  -- rows copied are the same (the condition on the staged table keeps only the documents that have
  -- rows); a table of one row a document or fewer is read as before, where the map is the larger.
  wMuitas = NULL;
  IF (PCABECALHO = 0) THEN
    EXECUTE STATEMENT ('SELECT FIRST 1 SKIP 1 1 FROM ' || PSESSAOTAB || ' WHERE BDSESSAO = ? AND BDCODEMP = ? '
        || 'AND BDCHAVE = ?') (PSESSAO, wEmp, wChave)
      INTO :wMuitas;
  IF (wMuitas IS NOT NULL) THEN
    wDe = ' FROM TMP_COMMIT_IMP_SAIDA C LEFT JOIN ' || PSESSAOTAB || ' S ON (S.BDSESSAO = C.BDSESSAO AND '
          || 'S.BDCODEMP = C.BDCODEMP AND S.BDCHAVE = C.BDCHAVESESSAO)';
  ELSE IF (wFinal = 'S.BDCHAVE') THEN
    wDe = ' FROM ' || PSESSAOTAB || ' S';
  ELSE
    wDe = ' FROM ' || PSESSAOTAB || ' S JOIN TMP_COMMIT_IMP_SAIDA C ON (C.BDSESSAO = S.BDSESSAO AND '
          || 'C.BDCODEMP = S.BDCODEMP AND C.BDCHAVESESSAO = S.BDCHAVE)';
  IF (wDifal = 1) THEN
    wDe = wDe || ' LEFT JOIN ' || PC100 || ' X1 ON (X1.BDCODEMP = S.BDCODEMP AND X1.BDCHAVE = ' || wFinal || ')'
          || ' LEFT JOIN ' || PD100 || ' X2 ON (X2.BDCODEMP = S.BDCODEMP AND X2.BDCHAVE = ' || wFinal || ')';
  wDe = wDe || ' WHERE ' || IIF(wMuitas IS NOT NULL, 'C.BDSESSAO = ' || PSESSAO || ' AND ', '') || 'S.BDSESSAO = '
        || PSESSAO || ' AND COALESCE(S.BDINCONSISTENTE, 0) = 0';
  IF (wColunas <> '') THEN
  BEGIN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'ESCRITA_COPIA_SESSAO', PTABELA);
    EXECUTE STATEMENT 'INSERT INTO ' || PTABELA || ' (' || wColunas || ') SELECT ' || wOrigem || wDe;
    RDB$SET_CONTEXT('USER_TRANSACTION', 'ESCRITA_COPIA_SESSAO', NULL);
    -- A refused copy leaves no table named for the rest of the transaction.
    WHEN ANY DO
    BEGIN
      RDB$SET_CONTEXT('USER_TRANSACTION', 'ESCRITA_COPIA_SESSAO', NULL);
      EXCEPTION;
    END
  END
  -- The documents' own staged rows: each consistent one is in the session's map (its caller put it
  -- there), so those copied are the consistent ones, without a look in the map per row.
  IF (COALESCE(PMANTEM, 0) = 2 OR (COALESCE(PMANTEM, 0) = 1 AND PCABECALHO = 1)) THEN
    EXECUTE STATEMENT 'DELETE FROM ' || PSESSAOTAB || ' S WHERE S.BDSESSAO = ' || PSESSAO
      || ' AND COALESCE(S.BDINCONSISTENTE, 0) = 0';
  ELSE IF (COALESCE(PMANTEM, 0) = 1) THEN
    EXECUTE STATEMENT 'DELETE FROM ' || PSESSAOTAB || ' S WHERE S.BDSESSAO = ' || PSESSAO
      || ' AND COALESCE(S.BDINCONSISTENTE, 0) = 0 AND EXISTS (SELECT 1 FROM TMP_COMMIT_IMP_SAIDA C WHERE '
      || 'C.BDSESSAO = S.BDSESSAO AND C.BDCODEMP = S.BDCODEMP AND C.BDCHAVESESSAO = S.BDCHAVE)';
  ELSE
    EXECUTE STATEMENT 'DELETE FROM ' || PSESSAOTAB || ' WHERE BDSESSAO = ' || PSESSAO;
END^

-- The consistent staged documents of session PSESSAO in the staged header table PCABECALHO (its
-- name is data: the registry's, TDOCUMENTO_TIPOS), each with the key it is stored under (the stored
-- document it edits, else its staged key), the stored document it edits, if any, and the dates of its
-- columns PDATA and PDATA2 (none without them), by company and staged key (the header's index).
CREATE OR ALTER PROCEDURE SP_DOCUMENTOS_CONSISTENTES_SESSAO (PSESSAO INTEGER, PCABECALHO VARCHAR(63),
  PDATA VARCHAR(63) = NULL, PDATA2 VARCHAR(63) = NULL)
RETURNS (BDCODEMP INTEGER, BDCHAVESESSAO INTEGER, BDCHAVE INTEGER, BDEDITCHAVE INTEGER, BDDATA DATE, BDDATA2 DATE)
AS
BEGIN
  FOR EXECUTE STATEMENT ('SELECT S.BDCODEMP, S.BDCHAVE, COALESCE(S.BDEDITCHAVE, S.BDCHAVE), S.BDEDITCHAVE, '
      || IIF(COALESCE(PDATA, '') = '', 'CAST(NULL AS DATE)', 'S.' || PDATA) || ', '
      || IIF(COALESCE(PDATA2, '') = '', 'CAST(NULL AS DATE)', 'S.' || PDATA2) || ' FROM '
      || PCABECALHO || ' S WHERE S.BDSESSAO = ? AND COALESCE(S.BDINCONSISTENTE, 0) = 0'
      || ' ORDER BY S.BDSESSAO, S.BDCODEMP, S.BDCHAVE') (PSESSAO)
      INTO :BDCODEMP, :BDCHAVESESSAO, :BDCHAVE, :BDEDITCHAVE, :BDDATA, :BDDATA2
  DO
    SUSPEND;
END^

-- The staged D400 summaries of session PSESSAO, and their D411 and D420 lines, mapped by the commit
-- (TMP_COMMIT_IMP_SAIDA) take their exit's final key as the key they edit.
CREATE OR ALTER PROCEDURE SP_CHAVES_D400_SESSAO (PSESSAO INTEGER)
AS
BEGIN
  UPDATE TMP_OKA_EMP_TD400SAI_TEMP T SET T.BDEDITCHAVE = (SELECT C.BDCHAVE FROM TMP_COMMIT_IMP_SAIDA C
      WHERE C.BDSESSAO = T.BDSESSAO AND C.BDCODEMP = T.BDCODEMP AND C.BDCHAVESESSAO = T.BDCHAVE)
    WHERE T.BDSESSAO = :PSESSAO AND EXISTS (SELECT 1 FROM TMP_COMMIT_IMP_SAIDA C WHERE C.BDSESSAO = T.BDSESSAO
      AND C.BDCODEMP = T.BDCODEMP AND C.BDCHAVESESSAO = T.BDCHAVE);
  UPDATE TMP_OKA_EMP_TD411SAI_TEMP T SET T.BDEDITCHAVE = (SELECT C.BDCHAVE FROM TMP_COMMIT_IMP_SAIDA C
      WHERE C.BDSESSAO = T.BDSESSAO AND C.BDCODEMP = T.BDCODEMP AND C.BDCHAVESESSAO = T.BDCHAVE)
    WHERE T.BDSESSAO = :PSESSAO AND EXISTS (SELECT 1 FROM TMP_COMMIT_IMP_SAIDA C WHERE C.BDSESSAO = T.BDSESSAO
      AND C.BDCODEMP = T.BDCODEMP AND C.BDCHAVESESSAO = T.BDCHAVE);
  UPDATE TMP_OKA_EMP_TD420SAI_TEMP T SET T.BDEDITCHAVE = (SELECT C.BDCHAVE FROM TMP_COMMIT_IMP_SAIDA C
      WHERE C.BDSESSAO = T.BDSESSAO AND C.BDCODEMP = T.BDCODEMP AND C.BDCHAVESESSAO = T.BDCHAVE)
    WHERE T.BDSESSAO = :PSESSAO AND EXISTS (SELECT 1 FROM TMP_COMMIT_IMP_SAIDA C WHERE C.BDSESSAO = T.BDSESSAO
      AND C.BDCODEMP = T.BDCODEMP AND C.BDCHAVESESSAO = T.BDCHAVE);
END^

-- Commit of the staged documents of a session of the registry's kind PTIPO ('SAI' exits, 'ENT'
-- entries; TDOCUMENTO_TIPOS names the kind's stored and staged header tables): the consistent
-- documents (BDINCONSISTENTE not set) are copied, each under its final key (BDEDITCHAVE names the
-- stored document a staged one edits). The stored documents the session replaces lose first their
-- header and every row of their registered tree (items and what hangs on them, posting and E115 links
-- with their postings and values, apportionment lines, Simples Nacional rows, complements, product
-- lines, installments), whatever the key they were staged under; then the staged rows of every
-- table the registry marks as copied by the commit for the kind (by its procedure, when it names
-- one), and the documents themselves, are copied. The staged rows of the session leave their
-- tables, so a second call copies nothing; with PMANTEM 1 (a review without a screen) the
-- inconsistent documents stay staged with their rows. The header tables come from the registry.
CREATE OR ALTER PROCEDURE SP_COMMIT_IMP_DOCUMENTOS (PTIPO VARCHAR(10), PSESSAO INTEGER, PMANTEM SMALLINT = 0)
AS
  DECLARE VARIABLE wCabecalho VARCHAR(63);
  DECLARE VARIABLE wCabecalhoSessao VARCHAR(63);
  DECLARE VARIABLE wTabela VARCHAR(63);
  DECLARE VARIABLE wSessaoTab VARCHAR(63);
  DECLARE VARIABLE wProc VARCHAR(63);
  DECLARE VARIABLE wEditaOutra SMALLINT;
  DECLARE VARIABLE wData VARCHAR(63);
  DECLARE VARIABLE wIni DATE;
  DECLARE VARIABLE wFim DATE;
  DECLARE VARIABLE wC100 VARCHAR(63);
  DECLARE VARIABLE wD100 VARCHAR(63);
  DECLARE VARIABLE wEmpData INTEGER;
  DECLARE VARIABLE wEmp INTEGER;
  DECLARE VARIABLE wChaveSessao INTEGER;
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wEditada INTEGER;
  DECLARE VARIABLE wDia DATE;
  DECLARE VARIABLE wDia2 DATE;
  DECLARE VARIABLE wData2 VARCHAR(63);
  DECLARE VARIABLE wEdita SMALLINT;
  DECLARE VARIABLE wMapeada SMALLINT;
  DECLARE VARIABLE wMantem SMALLINT;
  DECLARE VARIABLE wRetido SMALLINT;
  DECLARE VARIABLE wSo VARCHAR(60);
  DECLARE VARIABLE wConsistente SMALLINT;
  DECLARE VARIABLE wInconsistente SMALLINT;
  DECLARE VARIABLE wValores SMALLINT;
  DECLARE VARIABLE wVistas VARCHAR(8000);
  DECLARE VARIABLE wComLinhas VARCHAR(8000);
  DECLARE VARIABLE wOlha VARCHAR(32000);
  DECLARE VARIABLE wOlhadas INTEGER = 0;
BEGIN
  wCabecalho = NULL;
  SELECT TRIM(T.BDTABELA), TRIM(T.BDTABELASESSAO) FROM TDOCUMENTO_TIPOS T WHERE T.BDTIPODOC = :PTIPO
    INTO :wCabecalho, :wCabecalhoSessao;
  IF (COALESCE(wCabecalho, '') = '' OR COALESCE(wCabecalhoSessao, '') = '') THEN EXIT;
  DELETE FROM TMP_ARVORE_EXCLUSAO;
  -- Exits, entries and service entries: the rows their headers' and items' triggers would note one
  -- by one for a period re-accounting (SP_RECONTAB_TOCA, by the header's date; a service entry's by
  -- its issue and its execution dates) are noted once per company, by the dates of the documents the
  -- session stores; those triggers skip the commit's copies. The headers of exits and entries take
  -- their ICMS sharing values from their C100 or D100 row in the copy itself.
  wData = CASE PTIPO WHEN 'SAI' THEN 'BDDATAEMISSAO' WHEN 'ENT' THEN 'BDDATAENTRADAENT' WHEN 'SER' THEN 'BDDATAEMISSAO' END;
  wData2 = IIF(PTIPO = 'SER', 'BDDT_EXE_SERV', NULL);
  IF (PTIPO IN ('SAI', 'ENT')) THEN
  BEGIN
    wC100 = 'OKA_EMP_TC100' || PTIPO;
    wD100 = 'OKA_EMP_TD100' || PTIPO;
  END
  -- One pass over the session's consistent documents, by company: each one's row of the session's
  -- map (staged key, final key; a document mapped by an earlier call of the same transaction keeps
  -- its row), whether any replaces a stored one, and each company's first and last dates. The ticket
  -- rows staged with the exits take their document's final key below, once for the session, instead
  -- of through the map's row trigger (which every other writer of the map still fires).
  -- A session without rows in the map yet (the first call of the transaction) needs no look per
  -- document for one: its map is written in one statement and the rest read by company in one
  -- more pass, which also tells whether a document is stored under another key than its staged one,
  -- without reading the map again.
  wEdita = 0;
  wEditaOutra = 0;
  wMapeada = IIF(EXISTS (SELECT 1 FROM TMP_COMMIT_IMP_SAIDA C WHERE C.BDSESSAO = :PSESSAO), 1, 0);
  BEGIN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'ESCRITA_MAPA_SESSAO', '1');
    IF (wMapeada = 0) THEN
    BEGIN
      -- The whole map in one statement, in the order of the headers' index (as the pass below writes
      -- it), then each company's dates and edits in one more pass, by company. That pass reads every
      -- header of the session (the index gives them all either way): the dates and edits are the
      -- consistent ones', and whether any is held back (inconsistent) is known without a look of its
      -- own; a company of held headers only notes nothing.
      wRetido = 0;
      EXECUTE STATEMENT ('INSERT INTO TMP_COMMIT_IMP_SAIDA (BDSESSAO, BDCODEMP, BDCHAVESESSAO, BDCHAVE) '
          || 'SELECT S.BDSESSAO, S.BDCODEMP, S.BDCHAVE, COALESCE(S.BDEDITCHAVE, S.BDCHAVE) FROM ' || wCabecalhoSessao
          || ' S WHERE S.BDSESSAO = ? AND COALESCE(S.BDINCONSISTENTE, 0) = 0 ORDER BY S.BDSESSAO, S.BDCODEMP, S.BDCHAVE')
        (PSESSAO);
      wSo = 'IIF(COALESCE(S.BDINCONSISTENTE, 0) = 0, S.';
      FOR EXECUTE STATEMENT ('SELECT S.BDCODEMP, '
          || IIF(COALESCE(wData, '') = '', 'CAST(NULL AS DATE), CAST(NULL AS DATE)',
                 'MIN(' || wSo || wData || ', NULL)), MAX(' || wSo || wData || ', NULL))')
          || ', '
          || IIF(COALESCE(wData2, '') = '', 'CAST(NULL AS DATE), CAST(NULL AS DATE)',
                 'MIN(' || wSo || wData2 || ', NULL)), MAX(' || wSo || wData2 || ', NULL))')
          || ', MAX(IIF(COALESCE(S.BDINCONSISTENTE, 0) = 0 AND S.BDEDITCHAVE IS NOT NULL, 1, 0)), '
          || 'MAX(IIF(COALESCE(S.BDINCONSISTENTE, 0) = 0 AND S.BDEDITCHAVE <> S.BDCHAVE, 1, 0)), '
          || 'MAX(IIF(COALESCE(S.BDINCONSISTENTE, 0) = 0, 1, 0)), MAX(IIF(COALESCE(S.BDINCONSISTENTE, 0) = 0, 0, 1)) '
          || 'FROM ' || wCabecalhoSessao || ' S WHERE S.BDSESSAO = ? GROUP BY S.BDCODEMP ORDER BY S.BDCODEMP')
          (PSESSAO)
          INTO :wEmp, :wIni, :wFim, :wDia, :wDia2, :wEditada, :wChave, :wConsistente, :wInconsistente
      DO
      BEGIN
        IF (wInconsistente = 1) THEN wRetido = 1;
        IF (wConsistente = 1) THEN
        BEGIN
          IF (wEditada = 1) THEN wEdita = 1;
          IF (wChave = 1) THEN wEditaOutra = 1;
          IF (wIni IS NULL OR wDia < wIni) THEN wIni = wDia;
          IF (wFim IS NULL OR wDia2 > wFim) THEN wFim = wDia2;
          EXECUTE PROCEDURE SP_RECONTAB_TOCA_FAIXA(:wEmp, :PTIPO, :wIni, :wFim);
        END
      END
    END
    ELSE
    BEGIN
      FOR SELECT D.BDCODEMP, D.BDCHAVESESSAO, D.BDCHAVE, D.BDEDITCHAVE, D.BDDATA, D.BDDATA2
          FROM SP_DOCUMENTOS_CONSISTENTES_SESSAO(:PSESSAO, :wCabecalhoSessao, :wData, :wData2) D
          INTO :wEmp, :wChaveSessao, :wChave, :wEditada, :wDia, :wDia2
      DO
      BEGIN
        IF (NOT EXISTS (SELECT 1 FROM TMP_COMMIT_IMP_SAIDA C WHERE C.BDSESSAO = :PSESSAO
                        AND C.BDCODEMP = :wEmp AND C.BDCHAVESESSAO = :wChaveSessao)) THEN
          INSERT INTO TMP_COMMIT_IMP_SAIDA (BDSESSAO, BDCODEMP, BDCHAVESESSAO, BDCHAVE)
            VALUES (:PSESSAO, :wEmp, :wChaveSessao, :wChave);
        IF (wChave <> wChaveSessao) THEN wEditaOutra = 1;
        IF (wEditada IS NOT NULL) THEN wEdita = 1;
        IF (wEmpData IS DISTINCT FROM wEmp) THEN
        BEGIN
          IF (wEmpData IS NOT NULL) THEN
            EXECUTE PROCEDURE SP_RECONTAB_TOCA_FAIXA(:wEmpData, :PTIPO, :wIni, :wFim);
          wEmpData = wEmp;
          wIni = NULL;
          wFim = NULL;
        END
        IF (wDia IS NOT NULL) THEN
        BEGIN
          IF (wIni IS NULL OR wDia < wIni) THEN wIni = wDia;
          IF (wFim IS NULL OR wDia > wFim) THEN wFim = wDia;
        END
        IF (wDia2 IS NOT NULL) THEN
        BEGIN
          IF (wIni IS NULL OR wDia2 < wIni) THEN wIni = wDia2;
          IF (wFim IS NULL OR wDia2 > wFim) THEN wFim = wDia2;
        END
      END
      IF (wEmpData IS NOT NULL) THEN
        EXECUTE PROCEDURE SP_RECONTAB_TOCA_FAIXA(:wEmpData, :PTIPO, :wIni, :wFim);
    END
    RDB$SET_CONTEXT('USER_TRANSACTION', 'ESCRITA_MAPA_SESSAO', NULL);
    -- A refused map leaves the context unset for the rest of the transaction.
    WHEN ANY DO
    BEGIN
      RDB$SET_CONTEXT('USER_TRANSACTION', 'ESCRITA_MAPA_SESSAO', NULL);
      EXCEPTION;
    END
  END
  -- The exits' D400 summaries and their lines take their documents' final keys from the map. Run by
  -- name, so that the commit of the other kinds (which stage none of them) never compiles them.
  IF (PTIPO = 'SAI') THEN
    EXECUTE STATEMENT ('EXECUTE PROCEDURE SP_CHAVES_D400_SESSAO(?)') (PSESSAO);
  -- A document that edits a stored one replaces it whatever the key it was staged under (its
  -- stored key itself, once the session is keyed); a session of new documents only has none.
  IF (wEdita = 1) THEN
    INSERT INTO TMP_ARVORE_EXCLUSAO (BDCODEMP, BDCHAVE)
      SELECT DISTINCT D.BDCODEMP, D.BDEDITCHAVE FROM SP_DOCUMENTOS_CONSISTENTES_SESSAO(:PSESSAO, :wCabecalhoSessao) D
       WHERE D.BDEDITCHAVE IS NOT NULL;
  -- An empty list deletes nothing (SP_EXCLUI_ARVORE looks first): a session of new documents only
  -- neither calls nor compiles the tree's delete.
  IF (EXISTS (SELECT 1 FROM TMP_ARVORE_EXCLUSAO)) THEN
    EXECUTE STATEMENT ('EXECUTE PROCEDURE SP_EXCLUI_ARVORE(?, 1)') (wCabecalho);
  DELETE FROM TMP_ARVORE_EXCLUSAO;
  -- Whether a document replaces a stored one under another key than its staged one (known from the
  -- pass when it wrote the whole map, else looked for once, for every table).
  IF (wMapeada = 1) THEN
    wEditaOutra = IIF(EXISTS (SELECT 1 FROM TMP_COMMIT_IMP_SAIDA C WHERE C.BDSESSAO = :PSESSAO
                              AND C.BDCHAVE <> C.BDCHAVESESSAO), 1, 0);
  -- A review without a screen whose session keeps no document back (every staged header is
  -- consistent, so each is in the map): the rows of the other tables leave as they are copied, the
  -- consistent ones, with no look in the map for each of them.
  wMantem = PMANTEM;
  IF (COALESCE(PMANTEM, 0) = 1 AND wRetido = 0) THEN
    wMantem = 2;
  ELSE IF (COALESCE(PMANTEM, 0) = 1 AND wRetido IS NULL) THEN
  BEGIN
    EXECUTE STATEMENT ('SELECT FIRST 1 1 FROM ' || wCabecalhoSessao
        || ' WHERE BDSESSAO = ? AND COALESCE(BDINCONSISTENTE, 0) <> 0') (PSESSAO)
      INTO :wRetido;
    IF (wRetido IS NULL) THEN wMantem = 2;
  END
  -- A session of new documents only, each stored under its staged key, finds no C100 or D100 row
  -- under its documents' keys but those it copies itself: when none of its staged C100 and D100 rows
  -- carries a sharing value (each looked at before the copy empties it), its headers keep their own
  -- values as staged and the copy reads neither table for them.
  IF (wC100 IS NOT NULL AND wEdita = 0 AND wEditaOutra = 0) THEN
  BEGIN
    -- Both tables registered with a staged table of the three columns, else the copy reads them.
    wValores = IIF((SELECT COUNT(*) FROM TCOMMIT_IMP_SAIDA_TABELAS T WHERE T.BDTABELA IN (:wC100, :wD100)
                      AND COALESCE(T.BDTIPODOC, 'SAI') = :PTIPO AND 3 = (SELECT COUNT(*) FROM RDB$RELATION_FIELDS F
                        WHERE F.RDB$RELATION_NAME = TRIM(T.BDTABELASESSAO)
                          AND F.RDB$FIELD_NAME IN ('BDVLR_FCP_UF_DEST', 'BDVLRICMS_UF_DEST', 'BDVLRICMS_UF_REM'))) = 2, 0, 1);
    FOR SELECT TRIM(BDTABELASESSAO) FROM TCOMMIT_IMP_SAIDA_TABELAS
        WHERE :wValores = 0 AND BDTABELA IN (:wC100, :wD100) AND COALESCE(BDTIPODOC, 'SAI') = :PTIPO
        INTO :wSessaoTab
    DO
    BEGIN
      IF (wValores = 0) THEN
        EXECUTE STATEMENT ('SELECT FIRST 1 1 FROM ' || wSessaoTab || ' WHERE BDSESSAO = ? AND (BDVLR_FCP_UF_DEST IS NOT '
            || 'NULL OR BDVLRICMS_UF_DEST IS NOT NULL OR BDVLRICMS_UF_REM IS NOT NULL)') (PSESSAO)
          INTO :wValores;
      wValores = COALESCE(wValores, 0);
    END
    IF (wValores = 0) THEN
    BEGIN
      wC100 = NULL;
      wD100 = NULL;
    END
  END
  -- A session that replaces no document under another key (wEditaOutra 0) has nothing to copy, empty
  -- or delete in a staged table without rows of its own: which of the kind's staged tables have
  -- any is asked in one statement, instead of one look of the copy in each (most of a kind's tables
  -- stay empty in a run). A table left out of the question (not found with the session column, or
  -- past the first 100) is copied as before.
  wVistas = ',';
  wComLinhas = ',';
  IF (wEditaOutra = 0) THEN
  BEGIN
    wOlha = '';
    FOR SELECT DISTINCT TRIM(T.BDTABELASESSAO) FROM TCOMMIT_IMP_SAIDA_TABELAS T
        WHERE T.BDTABELA <> :wCabecalho AND COALESCE(T.BDTIPODOC, 'SAI') = :PTIPO AND COALESCE(T.BDCOPIA, 1) = 1
          AND COALESCE(TRIM(T.BDTABELASESSAO), '') <> '' AND COALESCE(TRIM(T.BDPROCEDIMENTO), '') = ''
          AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = TRIM(T.BDTABELASESSAO)
                      AND F.RDB$FIELD_NAME = 'BDSESSAO')
        INTO :wSessaoTab
    DO
    BEGIN
      -- Two contexts a table: the statement stays well inside the engine's limit of contexts.
      wOlhadas = wOlhadas + 1;
      IF (wOlhadas > 100) THEN LEAVE;
      wVistas = wVistas || wSessaoTab || ',';
      wOlha = wOlha || IIF(wOlha = '', '', ' UNION ALL ') || 'SELECT CAST(''' || wSessaoTab
        || ''' AS VARCHAR(63)) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM ' || wSessaoTab
        || ' WHERE BDSESSAO = ' || PSESSAO || ')';
    END
    IF (wOlha <> '') THEN
      FOR EXECUTE STATEMENT wOlha INTO :wSessaoTab DO
        wComLinhas = wComLinhas || wSessaoTab || ',';
  END
  FOR SELECT TRIM(BDTABELA), TRIM(BDTABELASESSAO), TRIM(BDPROCEDIMENTO) FROM TCOMMIT_IMP_SAIDA_TABELAS
      WHERE BDTABELA <> :wCabecalho AND COALESCE(BDTIPODOC, 'SAI') = :PTIPO AND COALESCE(BDCOPIA, 1) = 1
        AND (COALESCE(TRIM(BDTABELASESSAO), '') <> '' OR COALESCE(TRIM(BDPROCEDIMENTO), '') <> '')
      ORDER BY BDORDEM, BDTABELA
      INTO :wTabela, :wSessaoTab, :wProc
  DO
  BEGIN
    IF (COALESCE(wProc, '') <> '') THEN
      EXECUTE STATEMENT 'EXECUTE PROCEDURE ' || wProc || '(' || PSESSAO || ')';
    ELSE IF (POSITION(',' || wSessaoTab || ',' IN wVistas) = 0 OR POSITION(',' || wSessaoTab || ',' IN wComLinhas) > 0) THEN
      EXECUTE PROCEDURE SP_COPIA_SESSAO_SAIDA(:wTabela, :wSessaoTab, :PSESSAO, :wMantem, :wEditaOutra);
  END
  EXECUTE PROCEDURE SP_COPIA_SESSAO_SAIDA(:wCabecalho, :wCabecalhoSessao, :PSESSAO, :PMANTEM, :wEditaOutra,
    :wC100, :wD100, 1);
END^

-- Commits the session's documents of kind PTIPO (SP_COMMIT_IMP_DOCUMENTOS). With PTABELA, the staged
-- headers of that table take their participant as the commit copies them (SP_COPIA_SESSAO_SAIDA reads
-- the table's name from the transaction's context); the name is cleared after, also when the commit
-- is refused, so no later statement of the transaction finds it.
CREATE OR ALTER PROCEDURE SP_COMMIT_IMP_VINCULANDO (PTIPO VARCHAR(10), PSESSAO INTEGER, PMANTEM SMALLINT,
  PTABELA VARCHAR(63))
AS
BEGIN
  IF (PTABELA IS NOT NULL) THEN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'ESCRITA_VINCULO_COPIA', PTABELA);
  EXECUTE PROCEDURE SP_COMMIT_IMP_DOCUMENTOS(:PTIPO, :PSESSAO, :PMANTEM);
  RDB$SET_CONTEXT('USER_TRANSACTION', 'ESCRITA_VINCULO_COPIA', NULL);
  WHEN ANY DO
  BEGIN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'ESCRITA_VINCULO_COPIA', NULL);
    EXCEPTION;
  END
END^

-- Commit of the staged exits of a session (the rule above for 'SAI'). The participants' and
-- products' sessions are the caller's; the exits' commit copies none of their rows. With PVINCULA 1
-- an exit staged without a participant code is stored with the registered participant of its
-- document (the lowest code) or, a foreign one, of its name, as SP_VINCULA_PARTICIPANTES_SAIDA gives
-- it, looked up as it is copied (the caller links the exits the commit leaves staged, if any, itself).
CREATE OR ALTER PROCEDURE SP_COMMIT_IMP_SAIDA (PSESSAO INTEGER, PSESSAOTER INTEGER, PSESSAOPRO INTEGER,
  PMANTEM SMALLINT = 0, PVINCULA SMALLINT = 0)
AS
BEGIN
  EXECUTE PROCEDURE SP_COMMIT_IMP_VINCULANDO('SAI', :PSESSAO, :PMANTEM,
    IIF(PVINCULA = 1, 'TMP_OKA_EMP_TMOVSAI_TEMP', NULL));
END^

SET TERM ; ^
