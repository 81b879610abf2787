-- A company's entries stored without participant (an incoming note of a supplier in no registry,
-- from the standard layout): an NF-e or SPED import asks once per run whether the company has any,
-- and only then looks each incoming note up among them (by its model, series, number and day).

CREATE INDEX IX_OKA_EMP_TMOVENT_CODTER ON OKA_EMP_TMOVENT (BDCODEMP, BDCODTER);
