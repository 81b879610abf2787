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

-- What the outgoing product-line writer adds to a line: the product code of the source as the exit
-- code, the participant chosen on the import screen and the revenue nature's own code.
ALTER TABLE OKA_EMP_TMOVPROSAI
  ADD BDCODSAIDA VARCHAR(60),
  ADD BDCNPJ VARCHAR(18),
  ADD BDNATREC INTEGER;

-- The ICMS CSTs 300, 400 and 500 are also Simples Nacional CSOSNs: the CSOSN row has no suffix,
-- the row of origin digit and CST 00 the suffix "00".
ALTER TABLE OKA_BASE_TTABCSTICMS ADD BDSUFIXO VARCHAR(2);
