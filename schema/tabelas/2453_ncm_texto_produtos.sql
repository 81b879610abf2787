-- The products of each company keep the NCM as its 8 characters and the bar code as the NF-e gives
-- it: an older database had kept the NCM read as a number (09021000 as 9021000), so a code of 7
-- digits takes back its leading zero; and "SEM GTIN" (the NF-e's word for a product without bar
-- code) was kept as if it were one, so it becomes none.
UPDATE TCADPRO_VINC SET BDNCMPROD = '0' || TRIM(BDNCMPROD)
  WHERE CHAR_LENGTH(TRIM(BDNCMPROD)) = 7 AND TRIM(BDNCMPROD) SIMILAR TO '[0-9]{7}';
UPDATE TCADPRO_VINC SET BDCODIGOEAN = NULL WHERE UPPER(TRIM(BDCODIGOEAN)) = 'SEM GTIN';
