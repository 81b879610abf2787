-- The block M assessment reads the lines of the Redução Z readings beside the product and service
-- lines: a problem it finds on one names the reading (kind 4). Exercised by
-- tests/app/ApurarPisCofinsReducoesZComandoTest.cpp.
UPDATE OR INSERT INTO TTIPOLAN_BLOCOM (BDCODTP, BDDESCRICAO) VALUES (4, 'Redução Z') MATCHING (BDCODTP);
