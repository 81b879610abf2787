-- The document and participant filters of a global replace over stored entries. The run puts the
-- documents and the participants chosen on its screen into the connection's lists
-- (TMP_TPLANO_TROCA_DOC, TMP_TPLANO_TROCA_TER) before it reads the entries; an empty list lets
-- every entry through. Exercised by tests/replace/TrocaGlobalRetencoesTest.cpp.

SET TERM ^ ;

-- One row: BDFOUND 'TRUE' when document number PNUMDOC is one of the chosen documents (numbers
-- compared without their leading zeros), or when no document was chosen; else 'FALSE'.
CREATE OR ALTER PROCEDURE SP_FILTER_DOC_TROCA_GLOBAL (PNUMDOC VARCHAR(40))
RETURNS (BDFOUND VARCHAR(5))
AS
  DECLARE wDoc VARCHAR(40);
BEGIN
  BDFOUND = 'TRUE';
  IF (EXISTS (SELECT 1 FROM TMP_TPLANO_TROCA_DOC)) THEN
  BEGIN
    wDoc = TRIM(COALESCE(PNUMDOC, ''));
    WHILE (CHAR_LENGTH(wDoc) > 1 AND SUBSTRING(wDoc FROM 1 FOR 1) = '0') DO
      wDoc = SUBSTRING(wDoc FROM 2);
    IF (NOT EXISTS (SELECT 1 FROM TMP_TPLANO_TROCA_DOC D WHERE TRIM(D.BDNUMDOCINI) = :wDoc)) THEN
      BDFOUND = 'FALSE';
  END
  SUSPEND;
END^

-- One row: BDFOUND 'TRUE' when participant PCODTER is one of the chosen participants, or when no
-- participant was chosen; else 'FALSE' (an entry without participant included).
CREATE OR ALTER PROCEDURE SP_FILTER_TER_TROCA_GLOBAL (PCODTER INTEGER)
RETURNS (BDFOUND VARCHAR(5))
AS
BEGIN
  BDFOUND = 'TRUE';
  IF (EXISTS (SELECT 1 FROM TMP_TPLANO_TROCA_TER)) THEN
    IF (PCODTER IS NULL OR NOT EXISTS (SELECT 1 FROM TMP_TPLANO_TROCA_TER T WHERE T.BDCODTER = :PCODTER)) THEN
      BDFOUND = 'FALSE';
  SUSPEND;
END^

SET TERM ; ^
