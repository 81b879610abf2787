-- What the SPED file import keeps of a company's fixed assets (0300, 0305, G125 to G140) and of the
-- composition of its products (0210): the code an asset has in the company's files (so that a file
-- read again, or a later month's file, finds the asset it registered), the mark of a participant
-- code still provisional in the review, the item of the acquisition document that holds the asset;
-- and the loss, order, reference and start of validity of an input a product consumes.

ALTER TABLE EMPRESAS_TBEM
  ADD BDCODINDIVIBEM VARCHAR(60),
  ADD BDALTCODTER INTEGER;
CREATE INDEX IX_EMPRESAS_TBEM_CODINDIVI ON EMPRESAS_TBEM (BDCODEMP, BDCODINDIVIBEM);

ALTER TABLE OKA_EMP_TBEM ADD BDNRORDBEM INTEGER;

ALTER TABLE TCADPRO_INSUMOS
  ADD BDPERDA NUMERIC(18, 4),
  ADD BDORDEM INTEGER,
  ADD BDREFERENCIA INTEGER,
  ADD BDDATAINIVAL DATE;
