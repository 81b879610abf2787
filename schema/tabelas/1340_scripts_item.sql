-- The item lines a plan row matched in a period run, recorded by the item-line statements before
-- any of them changes a line: every later statement of the row (items, several rates, status,
-- SP substitute tax, Funrural, DIFAL and anticipation rows) works on these lines, so a filter the
-- row itself rewrites (nature, ICMS CST, rate, accounting value, PIS/COFINS) never loses them.
-- Private to the run's connection; emptied when its transaction ends.
CREATE GLOBAL TEMPORARY TABLE TMP_OKA_TPLANOTROCA_ITENS (
  BDCODPLATROCA INTEGER NOT NULL,
  BDCHAVETROCA INTEGER NOT NULL,
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL
) ON COMMIT DELETE ROWS;
CREATE INDEX IX_TMP_TPLANOTROCA_ITENS ON TMP_OKA_TPLANOTROCA_ITENS (BDCODPLATROCA, BDCHAVETROCA, BDCODEMP, BDCHAVE, BDORDEM);
