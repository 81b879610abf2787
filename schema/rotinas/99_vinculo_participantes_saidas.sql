-- The participant of staged exits known only by their document: an importer that stages exits in
-- bulk writes the participant's CNPJ/CPF (BDCNPJ, masked as the registry keeps it) instead of a code,
-- since a participant new in the run has its code only once the registry is written. Before the
-- session's exits are copied, each exit without a participant code takes the registered participant
-- of its document (the lowest code when several); so do the carrier, the receiver and the sender of
-- the exits' staged transport data (BDCNPJTRANS, BDCNPJENT, BDCNPJ). A foreign participant has no
-- document: an exit to one (state "EX", a name, no document) takes the registered participant
-- without a document of the same name. Exercised by tests/import/nfe/XMLImportNFeParticipanteTest.cpp,
-- XMLImportNFeEstadosTest.cpp and tests/import/sped/ParticipantesSaidasSessaoTest.cpp.

SET TERM ^ ;

-- One code column of a session table from its document column. With PESTRANGEIRO 1 (a header's
-- participant: BDCODTER from BDCNPJ) the same statement also gives the rows that name a foreign
-- participant (state "EX", a name, no document and no code) the registered participant without a
-- document of the same name, instead of a second pass over the table; with 2 it gives only those.
-- The two kinds of rows never meet (one has a document, the other none). The table and column names
-- come from the import's routines and managers only; the session is an integer.
CREATE OR ALTER PROCEDURE SP_VINCULA_DOCUMENTO_SESSAO (PTABELA VARCHAR(63), PCODIGO VARCHAR(63),
                                                     PDOCUMENTO VARCHAR(63), PSESSAO INTEGER,
                                                     PESTRANGEIRO SMALLINT = 0)
AS
  DECLARE VARIABLE wComDocumento VARCHAR(300);
  DECLARE VARIABLE wPorDocumento VARCHAR(300);
  DECLARE VARIABLE wEstrangeiro VARCHAR(300);
  DECLARE VARIABLE wPorNome VARCHAR(300);
  DECLARE VARIABLE wSessao VARCHAR(300);
BEGIN
  wComDocumento = 'COALESCE(TRIM(S.' || PDOCUMENTO || '), '''') <> '''' AND EXISTS (SELECT 1 FROM TTERCEIRO T '
    || 'WHERE T.BDCGCTER = S.' || PDOCUMENTO || ')';
  wPorDocumento = '(SELECT FIRST 1 T.BDCODTER FROM TTERCEIRO T WHERE T.BDCGCTER = S.' || PDOCUMENTO
    || ' ORDER BY T.BDCODTER)';
  wEstrangeiro = 'COALESCE(TRIM(S.BDCNPJ), '''') = '''' AND UPPER(TRIM(S.BDSIGLAUFTER)) = ''EX'' AND '
    || 'COALESCE(TRIM(S.BDNOMETER), '''') <> ''''';
  wPorNome = '(SELECT FIRST 1 T.BDCODTER FROM TTERCEIRO T WHERE COALESCE(TRIM(T.BDCGCTER), '''') = '''' AND '
    || 'UPPER(TRIM(T.BDNOMETER)) = UPPER(TRIM(S.BDNOMETER)) ORDER BY T.BDCODTER)';
  wSessao = ' WHERE S.BDSESSAO = ' || PSESSAO || ' AND S.' || PCODIGO || ' IS NULL AND ';
  IF (PESTRANGEIRO = 2) THEN
    EXECUTE STATEMENT 'UPDATE ' || PTABELA || ' S SET S.' || PCODIGO || ' = ' || wPorNome || wSessao || wEstrangeiro;
  ELSE IF (PESTRANGEIRO = 1) THEN
    EXECUTE STATEMENT 'UPDATE ' || PTABELA || ' S SET S.' || PCODIGO || ' = IIF(COALESCE(TRIM(S.' || PDOCUMENTO
      || '), '''') <> '''', ' || wPorDocumento || ', ' || wPorNome || ')' || wSessao || '((' || wComDocumento
      || ') OR (' || wEstrangeiro || '))';
  ELSE
    EXECUTE STATEMENT 'UPDATE ' || PTABELA || ' S SET S.' || PCODIGO || ' = ' || wPorDocumento || wSessao
      || wComDocumento;
END^

-- The participant of a session table's rows that name a foreign one (the rule above, alone). The
-- table name comes from the import's routines and managers only; the session is an integer.
CREATE OR ALTER PROCEDURE SP_VINCULA_ESTRANGEIRO_SESSAO (PTABELA VARCHAR(63), PSESSAO INTEGER)
AS
BEGIN
  EXECUTE PROCEDURE SP_VINCULA_DOCUMENTO_SESSAO(:PTABELA, 'BDCODTER', 'BDCNPJ', :PSESSAO, 2);
END^

-- The staged exits' own participants (the rule above for BDCODTER from BDCNPJ, foreign ones by
-- name) in one pass over the session's headers by their index: a document is looked up in the
-- registry once for the run of headers that name it (the exits of a file come by participant, and a
-- session often holds one participant's notes only), instead of twice for every header.
CREATE OR ALTER PROCEDURE SP_VINCULA_PARTICIPANTES_SAIDA (PSESSAO INTEGER)
AS
  DECLARE VARIABLE wDocumento TYPE OF COLUMN TMP_OKA_EMP_TMOVSAI_TEMP.BDCNPJ;
  DECLARE VARIABLE wUF TYPE OF COLUMN TMP_OKA_EMP_TMOVSAI_TEMP.BDSIGLAUFTER;
  DECLARE VARIABLE wNome TYPE OF COLUMN TMP_OKA_EMP_TMOVSAI_TEMP.BDNOMETER;
  DECLARE VARIABLE wUltimo TYPE OF COLUMN TMP_OKA_EMP_TMOVSAI_TEMP.BDCNPJ;
  DECLARE VARIABLE wCodUltimo INTEGER;
  DECLARE VARIABLE wVisto SMALLINT = 0;
BEGIN
  FOR SELECT S.BDCNPJ, S.BDSIGLAUFTER, S.BDNOMETER FROM TMP_OKA_EMP_TMOVSAI_TEMP S
      WHERE S.BDSESSAO = :PSESSAO AND S.BDCODTER IS NULL
      INTO :wDocumento, :wUF, :wNome
      AS CURSOR C
  DO
  BEGIN
    IF (COALESCE(TRIM(wDocumento), '') <> '') THEN
    BEGIN
      IF (wVisto = 0 OR wDocumento IS DISTINCT FROM wUltimo) THEN
      BEGIN
        wCodUltimo = (SELECT FIRST 1 T.BDCODTER FROM TTERCEIRO T WHERE T.BDCGCTER = :wDocumento ORDER BY T.BDCODTER);
        wUltimo = wDocumento;
        wVisto = 1;
      END
      IF (wCodUltimo IS NOT NULL) THEN
        UPDATE TMP_OKA_EMP_TMOVSAI_TEMP SET BDCODTER = :wCodUltimo WHERE CURRENT OF C;
    END
    ELSE IF (UPPER(TRIM(wUF)) = 'EX' AND COALESCE(TRIM(wNome), '') <> '') THEN
      UPDATE TMP_OKA_EMP_TMOVSAI_TEMP S SET S.BDCODTER = (SELECT FIRST 1 T.BDCODTER FROM TTERCEIRO T
          WHERE COALESCE(TRIM(T.BDCGCTER), '') = '' AND UPPER(TRIM(T.BDNOMETER)) = UPPER(TRIM(S.BDNOMETER))
          ORDER BY T.BDCODTER)
        WHERE CURRENT OF C;
  END
  EXECUTE PROCEDURE SP_VINCULA_DOCUMENTO_SESSAO('TMP_OKA_EMP_TMOVSAIGRF_TEMP', 'BDCODTERTRANS', 'BDCNPJTRANS', :PSESSAO);
  EXECUTE PROCEDURE SP_VINCULA_DOCUMENTO_SESSAO('TMP_OKA_EMP_TMOVSAIGRF_TEMP', 'BDCODTERENT', 'BDCNPJENT', :PSESSAO);
  EXECUTE PROCEDURE SP_VINCULA_DOCUMENTO_SESSAO('TMP_OKA_EMP_TMOVSAIGRF_TEMP', 'BDCODTERSAI', 'BDCNPJ', :PSESSAO);
END^

SET TERM ; ^
