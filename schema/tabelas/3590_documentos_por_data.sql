-- A company's entries by entry date and exits by issue date: the monthly exports and their
-- documents' views read one period's documents of one company, and without these they walk every
-- document the company ever stored to keep the month's.

CREATE INDEX IX_OKA_EMP_TMOVENT_DATAENT ON OKA_EMP_TMOVENT (BDCODEMP, BDDATAENTRADAENT);
CREATE INDEX IX_OKA_EMP_TMOVSAI_DATAEMI ON OKA_EMP_TMOVSAI (BDCODEMP, BDDATAEMISSAO);
