-- The possession of stock and inventory items as the EFD ICMS/IPI layout codes it (IND_PROP of
-- H010, IND_EST of K200 and K280): the key is the file's code plus one, BDCODPOSSEEX the file's
-- code. An office's own rows are never replaced nor doubled: a key or a file code it already has is
-- left out.

INSERT INTO OKA_BASE_TTABCODPOS (BDCODPOSSE, BDDESCPOSSE, BDCODPOSSEEX)
  SELECT 1, 'Item de propriedade do informante e em seu poder', '0' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM OKA_BASE_TTABCODPOS T WHERE T.BDCODPOSSE = 1 OR TRIM(T.BDCODPOSSEEX) = '0');
INSERT INTO OKA_BASE_TTABCODPOS (BDCODPOSSE, BDDESCPOSSE, BDCODPOSSEEX)
  SELECT 2, 'Item de propriedade do informante em posse de terceiros', '1' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM OKA_BASE_TTABCODPOS T WHERE T.BDCODPOSSE = 2 OR TRIM(T.BDCODPOSSEEX) = '1');
INSERT INTO OKA_BASE_TTABCODPOS (BDCODPOSSE, BDDESCPOSSE, BDCODPOSSEEX)
  SELECT 3, 'Item de propriedade de terceiros em posse do informante', '2' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM OKA_BASE_TTABCODPOS T WHERE T.BDCODPOSSE = 3 OR TRIM(T.BDCODPOSSEEX) = '2');
