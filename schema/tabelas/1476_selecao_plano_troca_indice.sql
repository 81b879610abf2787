-- The entries a period run selected, looked up by company and key in every statement of the run:
-- indexed (the table keeps no key of its own).
CREATE INDEX IX_TMP_TPLANOTROCATEMP ON TMP_OKA_EMP_TPLANOTROCATEMP (BDCODEMP, BDCHAVE);
