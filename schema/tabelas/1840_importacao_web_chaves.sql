-- Access keys of a web import by key, filled for one filter run that removes from the key list
-- the keys already stored for the company. Private to the connection that fills it and emptied
-- by the filter itself, so a caller's open work is neither seen nor committed.
CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TCHAVESNFE (
  BDCHAVENFE VARCHAR(100),
  BDCODEMP INTEGER
) ON COMMIT PRESERVE ROWS;

-- The company sells to its cooperative members: the web import posts such exits with the
-- cooperative-sale nature.
ALTER TABLE TEMPRESAS ADD BDVENDACOOP VARCHAR(5);
