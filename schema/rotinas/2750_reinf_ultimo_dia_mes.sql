-- The last day of a month (day of month, 28 to 31), read by the EFD-Reinf conference report to date
-- the monthly rows of the income statements.
-- Applied whole by every creation and update of a database (CREATE OR ALTER), after the tables.
-- Exercised by tests/export/federal/RelatorioReinfR4000Test.cpp.

SET TERM ^ ;

-- ULTDIA is NULL for a month outside 1 to 12 or a NULL year.
CREATE OR ALTER PROCEDURE ULTIMO_DIA_MES (PMES INTEGER, PANO INTEGER)
RETURNS (ULTDIA INTEGER)
AS
BEGIN
  ULTDIA = NULL;
  IF (PANO IS NOT NULL AND PMES BETWEEN 1 AND 12) THEN
    ULTDIA = EXTRACT(DAY FROM DATEADD(-1 DAY TO DATEADD(1 MONTH TO
             CAST(LPAD(PANO, 4, '0') || '-' || LPAD(PMES, 2, '0') || '-01' AS DATE))));
  SUSPEND;
END^

SET TERM ; ^
