-- The global replace of the product registry: the TIPI exceptions registered for each NCM (an
-- exception a product keeps must exist for its NCM) and the registry's columns the replace writes
-- that the registry did not have (the IAT code, the product type, the fiscal benefit flag of the
-- ICMS, the effective ICMS rate, the MVA and the rate of the ICMS withheld by substitution).
-- Exercised by tests/replace/TrocaGlobalCadastroProdutosTest.cpp.
CREATE TABLE TCODEXTIPI (
  BDNCMPROD INTEGER NOT NULL,
  BDCODTIPI INTEGER NOT NULL,
  BDDESCRICAO VARCHAR(200),
  CONSTRAINT PK_TCODEXTIPI PRIMARY KEY (BDNCMPROD, BDCODTIPI)
);

ALTER TABLE TCADPRO_VINC
  ADD BDCODIAT VARCHAR(20),
  ADD BDTIPOPROD INTEGER,
  ADD BDBENEFINCENTFISCAL VARCHAR(5),
  ADD BDALIQICMSEFETIVO NUMERIC(18, 4),
  ADD BDPERCMVA NUMERIC(18, 4),
  ADD BDALIQICMSSTRET NUMERIC(18, 4);
