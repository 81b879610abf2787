-- The access keys of a SPED file already stored as a document of the company: the check a scheduler's
-- run makes before it imports the file, a packet of the file's keys a call, each key looked up by
-- the documents' key index (BDCODEMP, BDCHAVENFE) inside the database. Exercised by
-- tests/import/sped/ImportacaoSpedHandlersTest.cpp (key check).

SET TERM ^ ;

-- The places (1 for the first) of the keys of PCHAVES, 44 characters each (a shorter one ended by
-- spaces), that an entry or an exit of company PCODEMP holds as its key, in the packet's order.
CREATE OR ALTER PROCEDURE SP_CHAVES_LANCADAS_SPED (PCODEMP INTEGER, PCHAVES VARCHAR(8000))
RETURNS (PORDEM INTEGER)
AS
  DECLARE VARIABLE wQtd INTEGER;
  DECLARE VARIABLE wChave VARCHAR(44);
BEGIN
  wQtd = CHAR_LENGTH(PCHAVES) / 44;
  PORDEM = 0;
  WHILE (PORDEM < wQtd) DO
  BEGIN
    wChave = SUBSTRING(PCHAVES FROM PORDEM * 44 + 1 FOR 44);
    PORDEM = PORDEM + 1;
    IF (EXISTS (SELECT 1 FROM OKA_EMP_TMOVSAI S WHERE S.BDCODEMP = :PCODEMP AND S.BDCHAVENFE = :wChave)
        OR EXISTS (SELECT 1 FROM OKA_EMP_TMOVENT E WHERE E.BDCODEMP = :PCODEMP AND E.BDCHAVENFE = :wChave)) THEN
      SUSPEND;
  END
END^

SET TERM ; ^
