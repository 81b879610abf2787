-- The company's outside-ERP documents fetched through the document-capture service: the flag that
-- lets the service use the company's credentials, and the access key and password themselves,
-- each kept encrypted ("c1:" and hex; the key is the workstation's, never in the database).
-- Tests: tests/import/other/ImportacaoOmieTest.cpp, tests/app/ImportarErpComandoTest.cpp
ALTER TABLE TEMPRESAS ADD BDOMIE SMALLINT DEFAULT 0;
ALTER TABLE TEMPRESAS ADD BDCHAVEACESSOOMIE VARCHAR(600);
ALTER TABLE TEMPRESAS ADD BDSENHAOMIE VARCHAR(600);
