-- What a cancelled document keeps and what it loses is read from the registry of document trees
-- (schema 960), as the replace and delete paths read it. A cancelled document keeps its header
-- (with the cancelled situation), its items and their products, complements and apportionment
-- lines; it loses every link row of its tree (their delete triggers remove the postings, in the
-- books each link names, and the E115 values they tie: a cancelled note has no figure left in the
-- books) and its Simples Nacional rows (a cancelled note is no revenue). A table a later file adds
-- to a tree is kept by a cancellation unless it is a link or says otherwise here.
--   BDCANCELADO  1: a cancelled document loses the table's rows (with what hangs on them);
--                0: it keeps them; empty: it loses them when they are links (BDVINCULO).

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE('TCOMMIT_IMP_SAIDA_TABELAS', 'BDCANCELADO', 'SMALLINT');
END^
SET TERM ; ^

UPDATE TCOMMIT_IMP_SAIDA_TABELAS SET BDCANCELADO = 1
  WHERE BDTABELA IN ('OKA_EMP_TMOVSAISN', 'OKA_EMP_TMOVENTSN', 'OKA_EMP_TMOVSERSN');

SET TERM ^ ;

-- For the documents listed in TMP_ARVORE_EXCLUSAO, deletes the rows that a cancelled document
-- loses among the registered tables hanging on PTABELA: a table it loses goes whole with its
-- subtree (SP_EXCLUI_ARVORE, links first); the tree below a table it keeps is walked.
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
