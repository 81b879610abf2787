-- The block M assessment reads the service lines (register A170) beside the product lines of
-- entries and exits: a problem it finds on one names the service entry.
UPDATE OR INSERT INTO TTIPOLAN_BLOCOM (BDCODTP, BDDESCRICAO) VALUES (3, 'Serviço') MATCHING (BDCODTP);
