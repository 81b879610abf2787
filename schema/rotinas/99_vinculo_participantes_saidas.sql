-- The participant of staged exits known only by their document: an importer that stages exits in
-- bulk writes the participant's CNPJ/CPF (BDCNPJ, masked as the registry keeps it) instead of a code,
-- since a participant new in the run has its code only once the registry is written. Before the
-- session's exits are copied, each exit without a participant code takes the registered participant
-- of its document (the lowest code when several); so do the carrier, the receiver and the sender of
-- the exits' staged transport data (BDCNPJTRANS, BDCNPJENT, BDCNPJ). A foreign participant has no
-- document: an exit to one (state "EX", a name, no document) takes the registered participant
-- without a document of the same name. Exercised by tests/import/nfe/XMLImportNFeParticipanteTest.cpp
-- and XMLImportNFeEstadosTest.cpp.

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

CREATE OR ALTER PROCEDURE SP_VINCULA_PARTICIPANTES_SAIDA (PSESSAO INTEGER)
AS
BEGIN
  EXECUTE PROCEDURE SP_VINCULA_DOCUMENTO_SESSAO('TMP_OKA_EMP_TMOVSAI_TEMP', 'BDCODTER', 'BDCNPJ', :PSESSAO, 1);
  EXECUTE PROCEDURE SP_VINCULA_DOCUMENTO_SESSAO('TMP_OKA_EMP_TMOVSAIGRF_TEMP', 'BDCODTERTRANS', 'BDCNPJTRANS', :PSESSAO);
  EXECUTE PROCEDURE SP_VINCULA_DOCUMENTO_SESSAO('TMP_OKA_EMP_TMOVSAIGRF_TEMP', 'BDCODTERENT', 'BDCNPJENT', :PSESSAO);
  EXECUTE PROCEDURE SP_VINCULA_DOCUMENTO_SESSAO('TMP_OKA_EMP_TMOVSAIGRF_TEMP', 'BDCODTERSAI', 'BDCNPJ', :PSESSAO);
END^

SET TERM ; ^
