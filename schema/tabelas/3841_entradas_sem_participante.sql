-- A company's entries stored without participant (an incoming note of a supplier in no registry,
-- from the standard layout): an NF-e or SPED import asks once per run whether the company has any,
-- and only then looks each incoming note up among them (by its model, series, number and day).
-- The index holds the company only for those entries and is read only by that question's own
-- expression: a plain index by company and participant would be taken by the other look-ups of
-- stored entries (the repeated-entry check, by participant, number and day) over their narrower
-- index by number.

CREATE INDEX IX_OKA_EMP_TMOVENT_SEMTER ON OKA_EMP_TMOVENT COMPUTED BY (IIF(BDCODTER IS NULL, BDCODEMP, NULL));
