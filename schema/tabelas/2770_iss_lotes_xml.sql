-- The country of a city, read by the XML declarations of services (the DIR lot's service country),
-- and a foreign participant's postal code (the SpeedGov provider abroad). The cities kept are
-- Brazilian; a city of another country is given its own.
-- Exercised by tests/export/iss/ExportacaoISSTest.cpp.
ALTER TABLE TCIDADE ADD BDCODPAIS INTEGER DEFAULT 1058;
UPDATE TCIDADE SET BDCODPAIS = 1058 WHERE BDCODPAIS IS NULL;
ALTER TABLE TTERCEIRO ADD BDCODIGOPOSTAL VARCHAR(12);
