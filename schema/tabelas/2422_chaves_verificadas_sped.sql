-- The access keys of a SPED file checked against the stored documents before the file is read: a
-- work table of the check's own transaction, emptied by its end (commit or rollback) without a
-- delete per key. Each key goes with its digits as the stored documents keep them (the key without
-- '-', '.' and '/'), so the look-up compares columns instead of rewriting every key.

CREATE GLOBAL TEMPORARY TABLE TMP_CHAVES_VERIFICADAS_SPED (
  BDCHAVENFE VARCHAR(60),
  BDCHAVEDIGITOS VARCHAR(60),
  BDCODEMP INTEGER
) ON COMMIT DELETE ROWS;
