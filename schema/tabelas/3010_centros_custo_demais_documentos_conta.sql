-- The account of the company's cost-centre plan on each cost-centre line of an other document
-- (F100): the automatic plan's action names it, the posting's cost-centre rows carry it, and a
-- posting made again from the stored lines needs it.
-- Exercised by tests/app/ImportarDemaisDocumentosComandoTest.cpp.

ALTER TABLE OKA_EMP_TMOVCCDEMDOCF100 ADD BDCODTPCC INTEGER;
