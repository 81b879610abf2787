-- The E115 values an E115 plan computes for the companies of a state: the payroll, the revenue and
-- the number of employees, each a formula text with the declaratory code (OKA_BASE_TTABINFAD52) it
-- is written under; a code of another state than the company's leaves its value out.
ALTER TABLE OKA_BASE_TPLAIMPE115
  ADD BDVALFOLHA VARCHAR(1000),
  ADD BDFATURAMENTO VARCHAR(1000),
  ADD BDNUMEMPREGADOS VARCHAR(1000),
  ADD BDORD52VALFOLHA INTEGER,
  ADD BDORD52FAT INTEGER,
  ADD BDORD52NUMEMPRE INTEGER;
