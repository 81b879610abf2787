-- Substituted ST of the incoming lines of an imported NF-e: whether the company computes it from the
-- ST retained earlier, and the rate it uses (0 or below: the rate of the product's NCM).

ALTER TABLE TEMPRESAS ADD BDCALCSTIMPSUB VARCHAR(5);
ALTER TABLE TEMPRESAS ADD BDSTRET NUMERIC(18, 4);
