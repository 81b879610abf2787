-- What the product lines of an imported NF-e read of the company: whether it is a cooperative whose
-- sales to its members take the cooperative natures, and whether the monophasic ICMS retained
-- earlier is the ICMS of its incoming lines.

ALTER TABLE TEMPRESAS ADD BDVENDACOOP VARCHAR(5);
ALTER TABLE TEMPRESAS ADD BDICMSMONO VARCHAR(5);
