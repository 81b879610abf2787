-- Cost-centre lines of the per-CFOP lines of staged Redução Z readings (an import's automatic
-- cost-centre plan writes them into the session before the review): the commit of the readings
-- stores them with the readings. Exercised by tests/app/ImportarSintegraComandoTest.cpp. Applied whole
-- by every creation and update of a database (CREATE OR ALTER), after the tables.

SET TERM ^ ;

-- Moves the staged cost-centre lines of the session's readings that have no inconsistency row to the
-- stored table, under the key the reading is stored with (BDEDITCHAVE when it replaces a stored
-- reading, whose lines go first), and removes them from the session. Lines of readings that stay
-- staged are kept. Runs before SP_COMMIT_IMP_REDZ, which removes the staged readings.
CREATE OR ALTER PROCEDURE SP_COMMIT_IMP_REDZ_CC (PRSESSAO INTEGER)
AS
BEGIN
  DELETE FROM OKA_EMP_TMOVCCREDZ C
   WHERE EXISTS (SELECT 1 FROM TMP_OKA_EMP_TREDZ_TEMP R
                  WHERE R.BDSESSAO = :PRSESSAO AND R.BDCODEMP = C.BDCODEMP AND R.BDEDITCHAVE = C.BDCHAVE
                    AND NOT EXISTS (SELECT 1 FROM OKA_INCON_TREDZ I
                                     WHERE I.BDSESSAO = R.BDSESSAO AND I.BDCODEMP = R.BDCODEMP AND I.BDCHAVE = R.BDCHAVE));
  INSERT INTO OKA_EMP_TMOVCCREDZ (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMCC, BDCODCENTRO, BDCODTPCC, BDVALOR,
    BDPERCENTUAL, BDVLRIMP, BDDEBCRED, BDCODNAT, BDCONDPGTO, BDCODTER)
    SELECT T.BDCODEMP, COALESCE(R.BDEDITCHAVE, R.BDCHAVE), T.BDORDEMVARCFOP, T.BDORDEMCC, T.BDCODCENTRO, T.BDCODTPCC,
      T.BDVALOR, T.BDPERCENTUAL, T.BDVLRIMP, T.BDDEBCRED, T.BDCODNAT, T.BDCONDPGTO, T.BDCODTER
      FROM TMP_OKA_EMP_TMOVCCREDZ_TEMP T
      JOIN TMP_OKA_EMP_TREDZ_TEMP R ON R.BDSESSAO = T.BDSESSAO AND R.BDCODEMP = T.BDCODEMP AND R.BDCHAVE = T.BDCHAVE
     WHERE T.BDSESSAO = :PRSESSAO
       AND NOT EXISTS (SELECT 1 FROM OKA_INCON_TREDZ I
                        WHERE I.BDSESSAO = R.BDSESSAO AND I.BDCODEMP = R.BDCODEMP AND I.BDCHAVE = R.BDCHAVE);
  DELETE FROM TMP_OKA_EMP_TMOVCCREDZ_TEMP T
   WHERE T.BDSESSAO = :PRSESSAO
     AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TREDZ_TEMP R
                  WHERE R.BDSESSAO = T.BDSESSAO AND R.BDCODEMP = T.BDCODEMP AND R.BDCHAVE = T.BDCHAVE
                    AND NOT EXISTS (SELECT 1 FROM OKA_INCON_TREDZ I
                                     WHERE I.BDSESSAO = R.BDSESSAO AND I.BDCODEMP = R.BDCODEMP AND I.BDCHAVE = R.BDCHAVE));
END^

SET TERM ; ^
