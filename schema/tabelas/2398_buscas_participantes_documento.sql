-- Look-ups an import makes for every document it reads, against registries that in an office hold
-- thousands of rows shared by every company: the participant by its document or short name as
-- typed, by the digits of its document (the usual punctuation taken out: the expression is the one
-- the look-ups compare), the few documents typed with other signs (compared sign by sign), and a
-- service entry by its number (the check of a note imported again).

CREATE INDEX IX_TTERCEIRO_CGCTER ON TTERCEIRO (BDCGCTER);
CREATE INDEX IX_TTERCEIRO_APELIDOTER ON TTERCEIRO (BDAPELIDOTER);
CREATE INDEX IX_TTERCEIRO_CGCTER_DIGITOS ON TTERCEIRO
  COMPUTED BY (REPLACE(REPLACE(REPLACE(REPLACE(COALESCE(BDCGCTER, ''), '.', ''), '/', ''), '-', ''), ' ', ''));
CREATE INDEX IX_TTERCEIRO_CGCTER_OUTROS ON TTERCEIRO
  COMPUTED BY (IIF(REPLACE(REPLACE(REPLACE(REPLACE(COALESCE(BDCGCTER, ''), '.', ''), '/', ''), '-', ''), ' ', '')
                   SIMILAR TO '[0-9A-Za-z]*', 0, 1));
CREATE INDEX IX_OKA_EMP_TMOVSER_NUMDOC ON OKA_EMP_TMOVSER (BDCODEMP, BDNUMDOCINI);
