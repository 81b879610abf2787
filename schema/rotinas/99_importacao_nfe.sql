-- Routines of the NF-e import session: the removal of a session's repeated documents before the
-- review, the server's keys for the session's new exits and the digits of a text. Exercised by tests/import/nfe/XMLImportNFeSessaoTest.cpp. Applied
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
DECLARE VARIABLE wEmp INTEGER;
DECLARE VARIABLE wChave INTEGER;
DECLARE VARIABLE wEdita INTEGER;
DECLARE VARIABLE wChaveNFe VARCHAR(100);
DECLARE VARIABLE wEmpAnt INTEGER;
DECLARE VARIABLE wChaveNFeAnt VARCHAR(100);
DECLARE VARIABLE wRepetido SMALLINT;
BEGIN
  IF (PSESSAO IS NULL OR PSESSAO <= 0) THEN EXIT;
  SELECT TRIM(T.BDTABELA), TRIM(T.BDTABELASESSAO) FROM TDOCUMENTO_TIPOS T WHERE T.BDTIPODOC = UPPER(:PTIPO)
    INTO :wTabela, :wSessaoCab;
  IF (wSessaoCab IS NULL OR wSessaoCab = '') THEN EXIT;
  -- The staged headers with a key, sorted once by company, trimmed key and staged key (read whole
  -- before any row leaves): each one after the first of its key is repeated in the session; the first
  -- is repeated when a stored document of the company holds the key and is not the one it edits (the
  -- stored documents' index on the key answers; keys compare blank-padded).
  FOR EXECUTE STATEMENT 'SELECT H.BDCODEMP, H.BDCHAVE, H.BDEDITCHAVE, TRIM(H.BDCHAVENFE) FROM ' || wSessaoCab
      || ' H WHERE H.BDSESSAO = ' || PSESSAO || ' AND TRIM(COALESCE(H.BDCHAVENFE, '''')) <> '''''
      || ' ORDER BY H.BDCODEMP, TRIM(H.BDCHAVENFE), H.BDCHAVE'
      INTO :wEmp, :wChave, :wEdita, :wChaveNFe
  DO
  BEGIN
    wRepetido = 0;
    IF (wEmp = wEmpAnt AND wChaveNFe = wChaveNFeAnt) THEN
      wRepetido = 1;
    ELSE IF (UPPER(COALESCE(PSOSESSAO, 'FALSE')) <> 'TRUE') THEN
      EXECUTE STATEMENT ('SELECT COUNT(*) FROM (SELECT FIRST 1 1 AS UM FROM ' || wTabela || ' X WHERE X.BDCODEMP = ? AND '
        || 'X.BDCHAVENFE = ? AND X.BDCHAVE IS DISTINCT FROM ?)') (wEmp, wChaveNFe, wEdita) INTO :wRepetido;
    wEmpAnt = wEmp;
    wChaveNFeAnt = wChaveNFe;
    IF (wRepetido > 0) THEN
    BEGIN
      -- The tree first (the session tables the registry lists for the kind), then the header.
      FOR SELECT DISTINCT TRIM(R.BDTABELASESSAO) FROM TCOMMIT_IMP_SAIDA_TABELAS R
          WHERE COALESCE(R.BDTIPODOC, 'SAI') = UPPER(:PTIPO) AND R.BDTABELA <> :wTabela
            AND COALESCE(TRIM(R.BDTABELASESSAO), '') <> ''
            AND EXISTS (SELECT 1 FROM RDB$RELATIONS L WHERE L.RDB$RELATION_NAME = TRIM(R.BDTABELASESSAO))
            AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = TRIM(R.BDTABELASESSAO)
                        AND F.RDB$FIELD_NAME = 'BDSESSAO')
          INTO :wSessaoTab
      DO
        EXECUTE STATEMENT ('DELETE FROM ' || wSessaoTab || ' S WHERE S.BDSESSAO = ? AND S.BDCODEMP = ? AND S.BDCHAVE = ?')
          (PSESSAO, wEmp, wChave);
      EXECUTE STATEMENT ('DELETE FROM ' || wSessaoCab || ' D WHERE D.BDSESSAO = ? AND D.BDCODEMP = ? AND D.BDCHAVE = ?')
        (PSESSAO, wEmp, wChave);
    END
  END
END^

-- The staged exits of company PCODEMP in session PSESSAO take their final keys: the new ones
-- (BDEDITCHAVE null) PPRIMEIRA, PPRIMEIRA + 1, ... in the order of their staged keys, an exit that
-- edits a stored one the stored exit's key; every staged row of their trees (the session tables of
-- the registry) and the session's pre-accounting rows follow their exit. The staged keys are
-- provisional: two runs would otherwise stage the same keys, and an issued key could meet the
-- provisional key of an exit that edits a stored one. Keys move through their negatives, so an
-- old key equal to another exit's new one never collides.
CREATE OR ALTER PROCEDURE SP_CHAVEIA_SESSAO_SAIDA (PSESSAO INTEGER, PCODEMP INTEGER, PPRIMEIRA INTEGER)
AS
BEGIN
  EXECUTE PROCEDURE SP_CHAVEIA_SESSAO_DOCUMENTOS('SAI', 'TMP_OKA_EMP_TMOVSAI_TEMP', :PSESSAO, :PCODEMP, :PPRIMEIRA);
END^

SET TERM ; ^
