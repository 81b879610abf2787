-- A unit of measure keeps the six characters the NF-e layout allows it (uCom, uTrib), in the
-- registry and in the original taxes of the product lines.
ALTER TABLE TUNIDADEMEDIDA ALTER COLUMN BDAPEUNIMED TYPE VARCHAR(6);
ALTER TABLE OKA_EMP_TMOVPROSAIIMPORI ALTER COLUMN BDAPEUNIMED TYPE VARCHAR(6);
