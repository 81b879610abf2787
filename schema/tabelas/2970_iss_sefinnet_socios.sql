-- The partner data the Sefinnet partners' declaration (GIF_SS, Florianópolis) writes of each partner
-- registration: the occupation code (CBO), the schooling level as registered (8, 6 or another), and
-- whether the partner died and when.
-- Exercised by tests/export/iss/ExportacaoISSTest.cpp.
ALTER TABLE EMPRESAS_TSOC_REF ADD BDCODCBO INTEGER;
ALTER TABLE EMPRESAS_TSOC_REF ADD BDGRAUINST INTEGER;
ALTER TABLE EMPRESAS_TSOC_REF ADD BDFALECIDO VARCHAR(5);
ALTER TABLE EMPRESAS_TSOC_REF ADD BDDATAFALECIMENTO DATE;
