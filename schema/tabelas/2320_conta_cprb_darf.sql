-- The CPRB revenue account of block P: a tax's place in the classification of taxes ('01.01.02.08.'
-- the contribution on gross revenue) and the accounting postings (BDCHAVE in the books of
-- BDCODEMPNAB) made for a federal payment slip (BDCHAVEDARF of BDCODEMP).
ALTER TABLE TIMPOSTO ADD BDCLASSIMP VARCHAR(40);

CREATE TABLE TOL_RAMSO_PROV_DARF (
  BDCODEMP INTEGER NOT NULL,
  BDCODEMPNAB INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDCHAVEDARF INTEGER NOT NULL,
  CONSTRAINT PK_TOL_RAMSO_PROV_DARF PRIMARY KEY (BDCODEMP, BDCODEMPNAB, BDCHAVE)
);
