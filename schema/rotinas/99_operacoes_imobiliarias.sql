-- Real-estate operations: the participant of an acquirer with the name of its latest reference.
-- Exercised by tests/entries/accounting/OperacoesImobiliariasTest.cpp.
-- Applied whole by every creation and update of a database (CREATE OR ALTER), after the tables.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE SP_TERCEIRO (PCODTER INTEGER)
RETURNS (BDCODTER INTEGER, BDNOMETER VARCHAR(100), BDCGCTER VARCHAR(18))
AS
BEGIN
  FOR SELECT T.BDCODTER,
             COALESCE((SELECT FIRST 1 R.BDNOMETER FROM TTERCEIRO_REF R WHERE R.BDCODTER = T.BDCODTER
                       ORDER BY R.BDREFEMP DESC), T.BDNOMETER),
             COALESCE((SELECT FIRST 1 R.BDCGCTER FROM TTERCEIRO_REF R WHERE R.BDCODTER = T.BDCODTER
                       AND R.BDCGCTER IS NOT NULL ORDER BY R.BDREFEMP DESC), T.BDCGCTER)
      FROM TTERCEIRO T
      WHERE T.BDCODTER = :PCODTER
      INTO :BDCODTER, :BDNOMETER, :BDCGCTER
  DO SUSPEND;
END^

SET TERM ; ^
