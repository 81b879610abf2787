-- Whether a revenue code is accounted for on its own ('TRUE'): the withheld IRRF of a service entry
-- whose code is so flagged takes no share of the entry's installments.
ALTER TABLE TCODREC ADD BDCONFCONTABILIZA VARCHAR(5);
