-- The other documents (F100) of a company found by their number: an import looks each staged one up
-- among the stored ones (with its date, participant and situations) before it writes it; without
-- it the engine read every stored document of the company for each staged one.

CREATE INDEX IX_OKA_EMP_TMOVDEMAISDOC_NUMDOC ON OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDNUMDOC);
