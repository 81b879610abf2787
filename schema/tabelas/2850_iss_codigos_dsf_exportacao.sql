-- The codes the DSF declaration of São José dos Campos writes for the reason of not withholding, the
-- exigibility and the kind of collection of a service item's ISS: each code table keeps, beside its
-- own code and description, the code of the city's layout.
-- Exercised by tests/export/iss/ExportacaoISSTest.cpp.
ALTER TABLE OKA_BASE_TTABDSFRET ADD BDCODEXP VARCHAR(1);
ALTER TABLE OKA_BASE_TTABDSFEXI ADD BDCODEXP VARCHAR(1);
ALTER TABLE OKA_BASE_TTABDSFIMP ADD BDCODEXP VARCHAR(1);
