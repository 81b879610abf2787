-- A participant's document as of a reference may be its reference row's: the look-up of a document
-- reads the codes of the participants holding it in either registry through their indexes.

CREATE INDEX IX_TTERCEIRO_REF_CGCTER ON TTERCEIRO_REF (BDCGCTER);
