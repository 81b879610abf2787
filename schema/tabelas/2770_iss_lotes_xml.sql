-- The country of a city, read by the XML declarations of services (the DIR lot's service country),
-- a foreign participant's postal code (the SpeedGov provider abroad) and the note status a document
-- type gives the SimplISS file, and the city hall's CNPJ (the header of the Betha file). The cities kept are
-- Brazilian: a city without country is read as Brazil (1058); a city abroad is given its own.
-- Exercised by tests/export/iss/ExportacaoISSTest.cpp.
ALTER TABLE TCIDADE ADD BDCODPAIS INTEGER;
ALTER TABLE TTERCEIRO ADD BDCODIGOPOSTAL VARCHAR(12);
ALTER TABLE OKA_BASE_TTABTPNF ADD BDTIPONF VARCHAR(5);
ALTER TABLE TCIDADE ADD BDCNPJPREF VARCHAR(18);
