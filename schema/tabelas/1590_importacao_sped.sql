-- SPED file import: the work table of the key check (the access keys of a file, per connection) and
-- the option of the plan of inconsistency actions that takes the nature of a C170 item from its
-- field 12.

CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TCHAVESNFE (
  BDCHAVENFE VARCHAR(60),
  BDCODEMP INTEGER
) ON COMMIT PRESERVE ROWS;

ALTER TABLE OKA_BASE_TACOESINCONS
  ADD BDCONSIDERACFOPCAMPO12C170 VARCHAR(5);
