-- Documents without access key found by their number: a SPED import looks each one up among the
-- company's stored entries and exits (with its model, series, date and participant) before it
-- writes it.

CREATE INDEX IX_OKA_EMP_TMOVSAI_NUMDOC ON OKA_EMP_TMOVSAI (BDCODEMP, BDNUMDOCINI);
CREATE INDEX IX_OKA_EMP_TMOVENT_NUMDOC ON OKA_EMP_TMOVENT (BDCODEMP, BDNUMDOCINI);
