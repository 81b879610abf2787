-- Support of the installment consultation and of re-accounting by period.
--
-- AAAAMM: the reference (year * 100 + month) of a date; null for null.

-- Entries chosen on a screen for the installment consultation (movement: 0 incoming, 1 outgoing,
-- services by their code, 4 and 5 other documents), private to the connection that fills them.
CREATE GLOBAL TEMPORARY TABLE TMP_CHAVE_BAIXA_SELEC (
  BDMOV INTEGER,
  BDCODEMP INTEGER,
  BDCHAVE INTEGER
) ON COMMIT PRESERVE ROWS;
