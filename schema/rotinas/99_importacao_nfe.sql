-- Routines of the NF-e import session: the removal of a session's repeated documents before the
-- review, the server's keys for the session's new exits and the digits of a text. Exercised by tests/import/XMLImportNFeSessaoTest.cpp. Applied
-- whole by every creation and update of a database (CREATE OR ALTER), after the tables.

SET TERM ^ ;

-- The digits of a text, in order (empty for a text without digits, null for null): registrations
-- are compared by their digits whatever the punctuation.
CREATE OR ALTER PROCEDURE SP_RETORNA_NUMEROS (PTEXTO VARCHAR(1000))
RETURNS (BDNUMERO VARCHAR(1000))
AS
DECLARE VARIABLE I INTEGER;
DECLARE VARIABLE C CHAR(1);
BEGIN
  BDNUMERO = NULL;
  IF (PTEXTO IS NOT NULL) THEN
  BEGIN
    BDNUMERO = '';
    I = 1;
    WHILE (I <= CHAR_LENGTH(PTEXTO)) DO
    BEGIN
      C = SUBSTRING(PTEXTO FROM I FOR 1);
      IF (C >= '0' AND C <= '9') THEN
        BDNUMERO = BDNUMERO || C;
      I = I + 1;
    END
  END
  SUSPEND;
END^

-- Our rule for the repeated documents of an import session (PTIPO 'SAI' exits, 'ENT' entries, as
-- named in TDOCUMENTO_TIPOS): a staged document whose access key (trimmed, not empty) is already
-- held by an earlier staged document of the same company in the session (lower BDCHAVE), or, unless
-- PSOSESSAO is 'TRUE', by a stored document of the company that the staged one does not edit
-- (BDEDITCHAVE), leaves the session with every staged row of its tree (the session tables the
-- registry TCOMMIT_IMP_SAIDA_TABELAS lists for that kind). Nothing stored is touched; a second call
-- removes nothing more.
CREATE OR ALTER PROCEDURE SP_ELIMINA_DUPLICIDADE_IMP (PSESSAO INTEGER, PTIPO VARCHAR(10), PSOSESSAO VARCHAR(10))
AS
DECLARE VARIABLE wTabela VARCHAR(63);
DECLARE VARIABLE wSessaoCab VARCHAR(63);
DECLARE VARIABLE wSessaoTab VARCHAR(63);
DECLARE VARIABLE wRepetido VARCHAR(4000);
BEGIN
  IF (PSESSAO IS NULL OR PSESSAO <= 0) THEN EXIT;
  SELECT TRIM(T.BDTABELA), TRIM(T.BDTABELASESSAO) FROM TDOCUMENTO_TIPOS T WHERE T.BDTIPODOC = UPPER(:PTIPO)
    INTO :wTabela, :wSessaoCab;
  IF (wSessaoCab IS NULL OR wSessaoCab = '') THEN EXIT;
  -- The condition of a repeated header H of the session.
  wRepetido = 'H.BDSESSAO = ' || PSESSAO || ' AND TRIM(COALESCE(H.BDCHAVENFE, '''')) <> '''' AND ('
    || 'EXISTS (SELECT 1 FROM ' || wSessaoCab || ' P WHERE P.BDSESSAO = H.BDSESSAO AND P.BDCODEMP = H.BDCODEMP'
    || ' AND TRIM(P.BDCHAVENFE) = TRIM(H.BDCHAVENFE) AND P.BDCHAVE < H.BDCHAVE)';
  IF (UPPER(COALESCE(PSOSESSAO, 'FALSE')) <> 'TRUE') THEN
    wRepetido = wRepetido || ' OR EXISTS (SELECT 1 FROM ' || wTabela || ' X WHERE X.BDCODEMP = H.BDCODEMP'
      || ' AND TRIM(X.BDCHAVENFE) = TRIM(H.BDCHAVENFE) AND X.BDCHAVE IS DISTINCT FROM H.BDEDITCHAVE)';
  wRepetido = wRepetido || ')';
  -- The tree first (its rows are found through their header), then the headers.
  FOR SELECT DISTINCT TRIM(R.BDTABELASESSAO) FROM TCOMMIT_IMP_SAIDA_TABELAS R
      WHERE COALESCE(R.BDTIPODOC, 'SAI') = UPPER(:PTIPO) AND R.BDTABELA <> :wTabela
        AND COALESCE(TRIM(R.BDTABELASESSAO), '') <> ''
        AND EXISTS (SELECT 1 FROM RDB$RELATIONS L WHERE L.RDB$RELATION_NAME = TRIM(R.BDTABELASESSAO))
        AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = TRIM(R.BDTABELASESSAO)
                    AND F.RDB$FIELD_NAME = 'BDSESSAO')
      INTO :wSessaoTab
  DO
    EXECUTE STATEMENT 'DELETE FROM ' || wSessaoTab || ' S WHERE S.BDSESSAO = ' || PSESSAO
      || ' AND EXISTS (SELECT 1 FROM ' || wSessaoCab || ' H WHERE ' || wRepetido
      || ' AND H.BDCODEMP = S.BDCODEMP AND H.BDCHAVE = S.BDCHAVE)';
  EXECUTE STATEMENT 'DELETE FROM ' || wSessaoCab || ' D WHERE EXISTS (SELECT 1 FROM ' || wSessaoCab || ' H WHERE '
    || wRepetido || ' AND H.BDCODEMP = D.BDCODEMP AND H.BDCHAVE = D.BDCHAVE AND H.BDSESSAO = D.BDSESSAO)';
END^

-- The new staged exits of company PCODEMP in session PSESSAO (those that edit no stored exit:
-- BDEDITCHAVE null) take the keys PPRIMEIRA, PPRIMEIRA + 1, ... in the order of their staged keys,
-- and every staged row of their trees (the session tables of the registry) follows its exit. The
-- staged keys are provisional: two runs would otherwise stage the same keys. Keys move through
-- their negatives, so an issued key equal to another exit's staged key never collides.
CREATE OR ALTER PROCEDURE SP_CHAVEIA_SESSAO_SAIDA (PSESSAO INTEGER, PCODEMP INTEGER, PPRIMEIRA INTEGER)
AS
DECLARE VARIABLE wChave INTEGER;
DECLARE VARIABLE wNova INTEGER;
DECLARE VARIABLE wTab VARCHAR(63);
BEGIN
  DELETE FROM TMP_CHAVES_SESSAO_SAIDA;
  wNova = PPRIMEIRA;
  FOR SELECT H.BDCHAVE FROM TMP_OKA_EMP_TMOVSAI_TEMP H
      WHERE H.BDSESSAO = :PSESSAO AND H.BDCODEMP = :PCODEMP AND H.BDEDITCHAVE IS NULL ORDER BY H.BDCHAVE
      INTO :wChave
  DO
  BEGIN
    INSERT INTO TMP_CHAVES_SESSAO_SAIDA (BDANTIGA, BDNOVA) VALUES (:wChave, :wNova);
    wNova = wNova + 1;
  END
  FOR SELECT DISTINCT TRIM(R.BDTABELASESSAO) FROM TCOMMIT_IMP_SAIDA_TABELAS R
      WHERE COALESCE(R.BDTIPODOC, 'SAI') = 'SAI' AND COALESCE(TRIM(R.BDTABELASESSAO), '') <> ''
        AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = TRIM(R.BDTABELASESSAO)
                    AND F.RDB$FIELD_NAME = 'BDSESSAO')
        AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = TRIM(R.BDTABELASESSAO)
                    AND F.RDB$FIELD_NAME = 'BDCHAVE')
      INTO :wTab
  DO
  BEGIN
    -- The table's name is data; the keys go as parameters.
    FOR SELECT C.BDANTIGA FROM TMP_CHAVES_SESSAO_SAIDA C INTO :wChave DO
      EXECUTE STATEMENT ('UPDATE ' || wTab || ' SET BDCHAVE = ? WHERE BDSESSAO = ? AND BDCODEMP = ? AND BDCHAVE = ?')
        (-wChave, PSESSAO, PCODEMP, wChave);
    FOR SELECT C.BDANTIGA, C.BDNOVA FROM TMP_CHAVES_SESSAO_SAIDA C INTO :wChave, :wNova DO
      EXECUTE STATEMENT ('UPDATE ' || wTab || ' SET BDCHAVE = ? WHERE BDSESSAO = ? AND BDCODEMP = ? AND BDCHAVE = ?')
        (wNova, PSESSAO, PCODEMP, -wChave);
  END
  UPDATE TMP_OKA_EMP_TMOVSAI_TEMP S SET S.BDCHAVE = -S.BDCHAVE
   WHERE S.BDSESSAO = :PSESSAO AND S.BDCODEMP = :PCODEMP AND S.BDCHAVE IN (SELECT C.BDANTIGA FROM TMP_CHAVES_SESSAO_SAIDA C);
  UPDATE TMP_OKA_EMP_TMOVSAI_TEMP S SET S.BDCHAVE = (SELECT C.BDNOVA FROM TMP_CHAVES_SESSAO_SAIDA C WHERE C.BDANTIGA = -S.BDCHAVE)
   WHERE S.BDSESSAO = :PSESSAO AND S.BDCODEMP = :PCODEMP AND S.BDCHAVE < 0;
  DELETE FROM TMP_CHAVES_SESSAO_SAIDA;
END^

SET TERM ; ^
