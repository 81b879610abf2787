-- What the asset register keeps of an asset's PIS/COFINS credit (registers F120 and F130 of the EFD
-- Contribuições): whether it gives credit, on its depreciation (nature 09) or on its acquisition
-- value (nature 10), the asset's identification and use, the origin of the credit, the yearly
-- depreciation rate or the number of monthly instalments, the share that is no credit base, the
-- situations and rates, the cost centre and the account.
ALTER TABLE EMPRESAS_TBEM
  ADD BDCREDPISCOF VARCHAR(5) DEFAULT 'FALSE',
  ADD BDNATBCCREDBEM VARCHAR(2),
  ADD BDIDENTBEMIMOB VARCHAR(2),
  ADD BDINDORIGCRED VARCHAR(1),
  ADD BDINDUTILBEMIMOB VARCHAR(1),
  ADD BDTAXADEPRECANUAL NUMERIC(18, 4),
  ADD BDINDNRPARC VARCHAR(1),
  ADD BDPERCNAOBCCRED NUMERIC(18, 4),
  ADD BDCODCSTPISBEM INTEGER,
  ADD BDCODCSTCOFBEM INTEGER,
  ADD BDALIQPISBEM NUMERIC(18, 4),
  ADD BDALIQCOFINSBEM NUMERIC(18, 4),
  ADD BDCODCCUSBEM VARCHAR(20),
  ADD BDCODPLAPADRAOBEM INTEGER,
  ADD BDCODTPLABEM INTEGER;
