-- Company switches the product-line writers of imports read: the Pernambuco state plan, whether
-- the ICMS-ST and the IPI add to the product's value, the rate differential (on; its base: 0 item
-- value, 1 ICMS base; no automatic C197) and the ICMS anticipation.
ALTER TABLE TEMPRESAS
  ADD BDCODCONFGIAFPE INTEGER,
  ADD BDSOMASTPROD VARCHAR(5),
  ADD BDSOMAIPIPROD VARCHAR(5),
  ADD BDDIFALIQ VARCHAR(5),
  ADD BDDIFALIQBASEEM INTEGER,
  ADD BDDIFALIQ_NAOGERA_C197 VARCHAR(5),
  ADD BDANTECIPAIMPOSTO VARCHAR(5),
  ADD BDANTECIPICMS INTEGER;
