-- The reference (year and month) of the other documents (F100) stored without it: the month of
-- their operation date, as a saved document keeps it and as the re-posting and the reports select
-- the documents by it (the standard-layout import stored them with the reference empty).
-- Exercised by tests/app/ImportarDemaisDocumentosComandoTest.cpp.

UPDATE OKA_EMP_TMOVDEMAISDOC_F100
   SET BDREFLAN = EXTRACT(YEAR FROM BDDT_OPER) * 100 + EXTRACT(MONTH FROM BDDT_OPER)
 WHERE (BDREFLAN IS NULL OR BDREFLAN = 0) AND BDDT_OPER IS NOT NULL;
