-- The list of the office's companies that an import builds once per run (to recognise a document
-- exchanged between two of them) finds each company's participant by its document compared without
-- case or accents, as typed in either registry. With no index on that expression every company read
-- the whole participant registry; this one serves exactly the comparison the list makes.

CREATE INDEX IX_TTERCEIRO_CGCTER_SEM_CAIXA ON TTERCEIRO COMPUTED BY (UPPER(BDCGCTER) COLLATE WIN_PTBR);
