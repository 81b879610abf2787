-- Pernambuco incentive data of a registry product, read by the completion of the C177 rows an import
-- writes: the GIAF item code (an order of table 5.6), whether operations with the product are
-- incentivised, whether its transport is, and whether it is a deferred import.
ALTER TABLE TCADPRO_VINC
  ADD BDCODITEMGIAF INTEGER,
  ADD BDPRODINCENTIVADO VARCHAR(5),
  ADD BDINCENTIVOTRANSP VARCHAR(5),
  ADD BDOPEDIFIMPORTACAO VARCHAR(5);
