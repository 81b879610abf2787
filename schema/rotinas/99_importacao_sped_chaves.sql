-- The access keys of a SPED file already stored as a document of the company: the check a scheduler's
-- run makes before it imports the file, a packet of the file's keys a call, each key looked up by
-- the documents' key index (BDCODEMP, BDCHAVENFE) inside the database. Exercised by
-- tests/import/sped/ImportacaoSpedHandlersTest.cpp (key check).

SET TERM ^ ;

-- The places (1 for the first) of the keys of PCHAVES, 44 characters each (a shorter one ended by
-- spaces), that an entry or an exit of company PCODEMP holds as its key, in the packet's order.
-- The packet comes in ascending order of its keys, and goes in blocks of 60: a table of which no key
-- of the company lies between the block's first and last key holds none of the block's keys, and is
-- not asked about each of them (a month's new keys mostly lie past every stored one).
CREATE OR ALTER PROCEDURE SP_CHAVES_LANCADAS_SPED (PCODEMP INTEGER, PCHAVES VARCHAR(8000))
RETURNS (PORDEM INTEGER)
AS
  DECLARE VARIABLE wQtd INTEGER;
  DECLARE VARIABLE wIni INTEGER;
  DECLARE VARIABLE wFim INTEGER;
  DECLARE VARIABLE wChave VARCHAR(44);
  DECLARE VARIABLE wMenor VARCHAR(44);
  DECLARE VARIABLE wMaior VARCHAR(44);
  DECLARE VARIABLE wSai SMALLINT;
  DECLARE VARIABLE wEnt SMALLINT;
BEGIN
  wQtd = CHAR_LENGTH(PCHAVES) / 44;
  wIni = 0;
  WHILE (wIni < wQtd) DO
  BEGIN
    wFim = MINVALUE(wIni + 60, wQtd);
    wMenor = SUBSTRING(PCHAVES FROM wIni * 44 + 1 FOR 44);
    wMaior = SUBSTRING(PCHAVES FROM (wFim - 1) * 44 + 1 FOR 44);
    wSai = 0;
    wEnt = 0;
    IF (EXISTS (SELECT 1 FROM OKA_EMP_TMOVSAI S
                WHERE S.BDCODEMP = :PCODEMP AND S.BDCHAVENFE >= :wMenor AND S.BDCHAVENFE <= :wMaior)) THEN
      wSai = 1;
    IF (EXISTS (SELECT 1 FROM OKA_EMP_TMOVENT E
                WHERE E.BDCODEMP = :PCODEMP AND E.BDCHAVENFE >= :wMenor AND E.BDCHAVENFE <= :wMaior)) THEN
      wEnt = 1;
    IF (wSai = 1 OR wEnt = 1) THEN
    BEGIN
      PORDEM = wIni;
      WHILE (PORDEM < wFim) DO
      BEGIN
        wChave = SUBSTRING(PCHAVES FROM PORDEM * 44 + 1 FOR 44);
        PORDEM = PORDEM + 1;
        IF ((wSai = 1 AND EXISTS (SELECT 1 FROM OKA_EMP_TMOVSAI S
                                  WHERE S.BDCODEMP = :PCODEMP AND S.BDCHAVENFE = :wChave))
            OR (wEnt = 1 AND EXISTS (SELECT 1 FROM OKA_EMP_TMOVENT E
                                     WHERE E.BDCODEMP = :PCODEMP AND E.BDCHAVENFE = :wChave))) THEN
          SUSPEND;
      END
    END
    wIni = wFim;
  END
END^

SET TERM ; ^
