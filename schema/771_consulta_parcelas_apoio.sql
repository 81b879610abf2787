-- Support of the installment consultation and of re-accounting by period.
--
-- AAAAMM: the reference (year * 100 + month) of a date; null for null.
SET TERM ^ ;

CREATE FUNCTION AAAAMM (PDATA DATE)
RETURNS INTEGER
AS
BEGIN
  IF (PDATA IS NULL) THEN RETURN NULL;
  RETURN EXTRACT(YEAR FROM PDATA) * 100 + EXTRACT(MONTH FROM PDATA);
END^

SET TERM ; ^

-- Entries chosen on a screen for the installment consultation (movement: 0 incoming, 1 outgoing,
-- services by their code, 4 and 5 other documents), private to the connection that fills them.
CREATE GLOBAL TEMPORARY TABLE TMP_CHAVE_BAIXA_SELEC (
  BDMOV INTEGER,
  BDCODEMP INTEGER,
  BDCHAVE INTEGER
) ON COMMIT PRESERVE ROWS;
