-- A new participant's code is reserved above the highest code stored when the sequence has fallen
-- behind the registry (participants brought in by other means): the highest code read from a
-- descending index instead of walking the whole registry on every import that registers one.

CREATE DESCENDING INDEX IX_TTERCEIRO_CODTER_DESC ON TTERCEIRO (BDCODTER);
