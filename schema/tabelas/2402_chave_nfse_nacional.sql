-- A service entry keeps the whole access key of a national NFS-e (50 characters; the NF-e's has 44),
-- so that a cancellation event finds the stored note by its key.
ALTER TABLE OKA_EMP_TMOVSER ALTER COLUMN BDCHAVENFE TYPE VARCHAR(50);
