-- The companies of the current run of an export or report (a head office with its branches, an
-- SCP with the companies linked to it). Private to the connection: two users running at once never
-- see each other's rows. One row per company: joins on it never repeat a document.
CREATE GLOBAL TEMPORARY TABLE TMP_EMPRESAS_SELECT (
  BDCODEMP INTEGER NOT NULL,
  CONSTRAINT PK_TMP_EMPRESAS_SELECT PRIMARY KEY (BDCODEMP)
) ON COMMIT PRESERVE ROWS;
