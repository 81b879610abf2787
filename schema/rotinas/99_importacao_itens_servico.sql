-- Routines of the service item writer of imports. Exercised by
-- tests/import/framework/ImportacaoItensServicoTest.cpp.

SET TERM ^ ;

-- The participants whose document, without punctuation, is the one given (digits compared, so a
-- document read from a file never becomes a filter): code, name and document as registered at the
-- reference (latest registration row not after it, else its own) and the federal classification
-- the payroll check reads. The first argument, a participant code, narrows the search when given.
CREATE OR ALTER PROCEDURE SP_CONSULTA_TERCEIRO (PTERCEIRO INTEGER, PREFERENCIA INTEGER, PDOCUMENTO VARCHAR(20))
RETURNS (
  BDCODTER INTEGER,
  BDNOMETER VARCHAR(100),
  BDCGCTER VARCHAR(18),
  BDENQSIMPLESFEDTER INTEGER)
AS
  DECLARE VARIABLE wDoc VARCHAR(200);
  DECLARE VARIABLE wNome VARCHAR(100);
  DECLARE VARIABLE wCGC VARCHAR(18);
BEGIN
  SELECT S.RESULT FROM SP_TIRATODOSSINAIS(:PDOCUMENTO) S INTO :wDoc;
  IF (COALESCE(wDoc, '') = '') THEN
    EXIT;
  -- The documents written with the usual punctuation by the index of their digits; the few typed
  -- with other signs (their own index) compared sign by sign.
  FOR SELECT X.BDCODTER, X.BDNOMETER, X.BDCGCTER, X.BDENQSIMPLESFEDTER FROM (
        SELECT T.BDCODTER, T.BDNOMETER, T.BDCGCTER, T.BDENQSIMPLESFEDTER FROM TTERCEIRO T
          WHERE REPLACE(REPLACE(REPLACE(REPLACE(COALESCE(T.BDCGCTER, ''), '.', ''), '/', ''), '-', ''), ' ', '') = :wDoc
        UNION ALL
        SELECT T.BDCODTER, T.BDNOMETER, T.BDCGCTER, T.BDENQSIMPLESFEDTER FROM TTERCEIRO T
          WHERE IIF(REPLACE(REPLACE(REPLACE(REPLACE(COALESCE(T.BDCGCTER, ''), '.', ''), '/', ''), '-', ''), ' ', '')
                    SIMILAR TO '[0-9A-Za-z]*', 0, 1) = 1
            AND (SELECT S.RESULT FROM SP_TIRATODOSSINAIS(T.BDCGCTER) S) = :wDoc) X
      WHERE (:PTERCEIRO IS NULL OR X.BDCODTER = :PTERCEIRO)
      ORDER BY X.BDCODTER
      INTO :BDCODTER, :BDNOMETER, :BDCGCTER, :BDENQSIMPLESFEDTER
  DO
  BEGIN
    wNome = NULL;
    wCGC = NULL;
    SELECT FIRST 1 R.BDNOMETER, R.BDCGCTER FROM TTERCEIRO_REF R
      WHERE R.BDCODTER = :BDCODTER AND R.BDREFEMP <= :PREFERENCIA
      ORDER BY R.BDREFEMP DESC
      INTO :wNome, :wCGC;
    BDNOMETER = COALESCE(wNome, BDNOMETER);
    BDCGCTER = COALESCE(wCGC, BDCGCTER);
    SUSPEND;
  END
END^

SET TERM ; ^
