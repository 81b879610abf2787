-- The tree of each kind of stored document (the registry TDOCUMENTO_TIPOS and TCOMMIT_IMP_SAIDA_TABELAS)
-- walked to delete or cancel a document with everything that hangs on it, and the service entries'
-- cancellation. Exercised by tests/entries/headers/uUtil_YKCancelamentoTest.cpp,
-- tests/entries/headers/ReimportacaoDocumentosTest.cpp,
-- tests/entries/headers/uLancamentoServicoImportacaoTest.cpp and
-- tests/entries/accounting/CenarioLivrosTest.cpp. Applied whole by every creation and update of a database
-- (CREATE OR ALTER), after the tables.

SET TERM ^ ;

CREATE OR ALTER EXCEPTION EXC_ZERA_CAMPOS_TABELA 'Tabela não encontrada para zerar os valores do lançamento.'^

-- Cancels the service entries listed in TMP_TLANC_REPETIDOS: situation 2, cancelled today.
CREATE OR ALTER PROCEDURE SP_CANCELAR_LAN_BASE_SER
AS
BEGIN
  UPDATE OKA_EMP_TMOVSER S
  SET S.BDCODSITNF = 2, S.BDDATACANC = CURRENT_DATE
  WHERE EXISTS (SELECT 1 FROM TMP_TLANC_REPETIDOS T WHERE T.BDCODEMP = S.BDCODEMP AND T.BDCHAVE = S.BDCHAVE);
END^

-- Zeroes the fixed-point and floating value columns (never the integer codes) of the rows of one
-- entry (company and key) in PTABELA and, with PFILHOS = 'S', in every table whose name starts with
-- PTABELA and that has BDCODEMP and BDCHAVE. The table must exist; its name and column names come
-- from the system tables and are quoted, and the company and key go in as parameters.
CREATE OR ALTER PROCEDURE SP_ZERA_CAMPOS_NUMERICOS (PTABELA VARCHAR(63), PCODEMP INTEGER, PCHAVE INTEGER, PFILHOS CHAR(1))
AS
DECLARE VARIABLE VTABELA VARCHAR(63);
DECLARE VARIABLE VCAMPO VARCHAR(63);
DECLARE VARIABLE VSET VARCHAR(8000);
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE TRIM(RDB$RELATION_NAME) = UPPER(TRIM(:PTABELA)))) THEN
    EXCEPTION EXC_ZERA_CAMPOS_TABELA;
  FOR SELECT TRIM(R.RDB$RELATION_NAME) FROM RDB$RELATIONS R
      WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL
        AND (TRIM(R.RDB$RELATION_NAME) = UPPER(TRIM(:PTABELA))
             OR (:PFILHOS = 'S' AND R.RDB$RELATION_NAME STARTING WITH UPPER(TRIM(:PTABELA))))
        AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = R.RDB$RELATION_NAME
                    AND TRIM(F.RDB$FIELD_NAME) = 'BDCODEMP')
        AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = R.RDB$RELATION_NAME
                    AND TRIM(F.RDB$FIELD_NAME) = 'BDCHAVE')
        AND COALESCE(R.RDB$RELATION_TYPE, 0) = 0
      INTO :VTABELA
  DO
  BEGIN
    VSET = '';
    FOR SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF
        JOIN RDB$FIELDS F ON (F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE)
        WHERE RF.RDB$RELATION_NAME = :VTABELA AND F.RDB$COMPUTED_BLR IS NULL
          AND (COALESCE(F.RDB$FIELD_SCALE, 0) < 0 OR F.RDB$FIELD_TYPE IN (10, 27))
        ORDER BY RF.RDB$FIELD_POSITION
        INTO :VCAMPO
    DO
      VSET = VSET || IIF(VSET = '', '', ', ') || '"' || VCAMPO || '" = 0';
    IF (VSET <> '') THEN
      EXECUTE STATEMENT ('UPDATE "' || VTABELA || '" SET ' || VSET || ' WHERE BDCODEMP = ? AND BDCHAVE = ?')
        (PCODEMP, PCHAVE);
  END
END^

-- The header table of a kind of document.
CREATE OR ALTER PROCEDURE SP_ARVORE_RAIZ (PTIPODOC VARCHAR(10))
RETURNS (BDTABELA VARCHAR(63))
AS
BEGIN
  SELECT TRIM(T.BDTABELA) FROM TDOCUMENTO_TIPOS T WHERE T.BDTIPODOC = :PTIPODOC INTO :BDTABELA;
  SUSPEND;
END^

-- The tables of the registry that hang directly on PTABELA (a kind's header or a registered table).
CREATE OR ALTER PROCEDURE SP_ARVORE_FILHAS (PTABELA VARCHAR(63))
RETURNS (BDTABELA VARCHAR(63), BDVINCULO SMALLINT)
AS
BEGIN
  FOR SELECT TRIM(R.BDTABELA), COALESCE(R.BDVINCULO, 0) FROM TCOMMIT_IMP_SAIDA_TABELAS R
      WHERE R.BDTABELAPAI = :PTABELA
         OR (R.BDTABELAPAI IS NULL AND EXISTS (SELECT 1 FROM TDOCUMENTO_TIPOS T
                                               WHERE T.BDTIPODOC = COALESCE(R.BDTIPODOC, 'SAI') AND T.BDTABELA = :PTABELA))
      ORDER BY COALESCE(R.BDVINCULO, 0) DESC, R.BDTABELA
      INTO :BDTABELA, :BDVINCULO
  DO
    SUSPEND;
END^

-- The columns of a registered table that hold the company and the document's key (the first two of
-- its BDCHAVES); a kind's header holds them in BDCODEMP and BDCHAVE.
CREATE OR ALTER PROCEDURE SP_ARVORE_COLUNAS_DOCUMENTO (PTABELA VARCHAR(63))
RETURNS (BDCOLEMP VARCHAR(63), BDCOLCHAVE VARCHAR(63))
AS
  DECLARE VARIABLE wChaves VARCHAR(250);
  DECLARE VARIABLE wResto VARCHAR(250);
  DECLARE VARIABLE p INTEGER;
BEGIN
  wChaves = NULL;
  SELECT R.BDCHAVES FROM TCOMMIT_IMP_SAIDA_TABELAS R WHERE R.BDTABELA = :PTABELA INTO :wChaves;
  wChaves = TRIM(COALESCE(wChaves, ''));
  IF (wChaves = '') THEN wChaves = 'BDCODEMP,BDCHAVE';
  p = POSITION(',' IN wChaves);
  BDCOLEMP = TRIM(SUBSTRING(wChaves FROM 1 FOR p - 1));
  wResto = SUBSTRING(wChaves FROM p + 1);
  p = POSITION(',' IN wResto);
  BDCOLCHAVE = TRIM(IIF(p = 0, wResto, SUBSTRING(wResto FROM 1 FOR p - 1)));
  SUSPEND;
END^

-- Deletes, for the documents listed in TMP_ARVORE_EXCLUSAO, every row of the registered tables that
-- hang on PTABELA, the deepest first (link rows before the rows they tie, so that their delete
-- triggers remove the postings and values), and the rows of PTABELA itself when PINCLUI is 1. The
-- deletes go document by document (by the company and document-key columns, which lead the keys
-- and indexes of the tables): an empty list touches no table.
-- Declared first: the body below calls itself.
CREATE OR ALTER PROCEDURE SP_EXCLUI_ARVORE (PTABELA VARCHAR(63), PINCLUI SMALLINT)
AS
BEGIN
END^

CREATE OR ALTER PROCEDURE SP_EXCLUI_ARVORE (PTABELA VARCHAR(63), PINCLUI SMALLINT)
AS
  DECLARE VARIABLE wFilha VARCHAR(63);
  DECLARE VARIABLE wVinculo SMALLINT;
  DECLARE VARIABLE wEmp VARCHAR(63);
  DECLARE VARIABLE wChave VARCHAR(63);
  DECLARE VARIABLE wCodEmp INTEGER;
  DECLARE VARIABLE wDocumento INTEGER;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM TMP_ARVORE_EXCLUSAO)) THEN EXIT;
  FOR SELECT BDTABELA, BDVINCULO FROM SP_ARVORE_FILHAS(:PTABELA) INTO :wFilha, :wVinculo
  DO
    IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :wFilha)) THEN
      EXECUTE PROCEDURE SP_EXCLUI_ARVORE(:wFilha, 1);
  IF (PINCLUI = 1) THEN
  BEGIN
    SELECT BDCOLEMP, BDCOLCHAVE FROM SP_ARVORE_COLUNAS_DOCUMENTO(:PTABELA) INTO :wEmp, :wChave;
    FOR SELECT DISTINCT BDCODEMP, BDCHAVE FROM TMP_ARVORE_EXCLUSAO INTO :wCodEmp, :wDocumento
    DO
      EXECUTE STATEMENT ('DELETE FROM ' || PTABELA || ' WHERE ' || wEmp || ' = ? AND ' || wChave || ' = ?')
        (:wCodEmp, :wDocumento);
  END
END^

-- For the documents listed in TMP_ARVORE_EXCLUSAO, deletes the rows that a cancelled document
-- loses among the registered tables hanging on PTABELA: a table it loses goes whole with its
-- subtree (SP_EXCLUI_ARVORE, links first); the tree below a table it keeps is walked.
-- Declared first: the body below calls itself.
CREATE OR ALTER PROCEDURE SP_CANCELA_ARVORE (PTABELA VARCHAR(63))
AS
BEGIN
END^

CREATE OR ALTER PROCEDURE SP_CANCELA_ARVORE (PTABELA VARCHAR(63))
AS
  DECLARE VARIABLE wFilha VARCHAR(63);
  DECLARE VARIABLE wVinculo SMALLINT;
  DECLARE VARIABLE wCancelado SMALLINT;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM TMP_ARVORE_EXCLUSAO)) THEN EXIT;
  FOR SELECT BDTABELA, BDVINCULO FROM SP_ARVORE_FILHAS(:PTABELA) INTO :wFilha, :wVinculo
  DO
  BEGIN
    wCancelado = NULL;
    SELECT R.BDCANCELADO FROM TCOMMIT_IMP_SAIDA_TABELAS R WHERE R.BDTABELA = :wFilha INTO :wCancelado;
    IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :wFilha)) THEN
    BEGIN
      IF (COALESCE(wCancelado, wVinculo, 0) = 1) THEN
        EXECUTE PROCEDURE SP_EXCLUI_ARVORE(:wFilha, 1);
      ELSE
        EXECUTE PROCEDURE SP_CANCELA_ARVORE(:wFilha);
    END
  END
END^

-- Removes from the stored document PCHAVE of company PCODEMP, of the kind PTIPODOC (TDOCUMENTO_TIPOS),
-- what a cancelled document loses (SP_CANCELA_ARVORE); its header and the rows it keeps are left as
-- they are. The caller marks the header cancelled in the same transaction.
CREATE OR ALTER PROCEDURE SP_CANCELA_DOCUMENTO (PTIPODOC VARCHAR(10), PCODEMP INTEGER, PCHAVE INTEGER)
AS
  DECLARE VARIABLE wRaiz VARCHAR(63);
BEGIN
  wRaiz = NULL;
  SELECT BDTABELA FROM SP_ARVORE_RAIZ(:PTIPODOC) INTO :wRaiz;
  IF (wRaiz IS NULL OR PCODEMP IS NULL OR PCHAVE IS NULL) THEN EXIT;
  DELETE FROM TMP_ARVORE_EXCLUSAO;
  INSERT INTO TMP_ARVORE_EXCLUSAO (BDCODEMP, BDCHAVE) VALUES (:PCODEMP, :PCHAVE);
  EXECUTE PROCEDURE SP_CANCELA_ARVORE(:wRaiz);
  DELETE FROM TMP_ARVORE_EXCLUSAO;
END^

SET TERM ; ^
