-- The documents whose product lines a run of the block C export numbered (C170, or C370 of a
-- consumer sales note): the number of the document's first line (BDSEQ), its register, direction
-- (BDMOVIMENTO 0 entry, 1 exit) and key. The procedure writes one row per document as it hands the
-- lines over, and the narrow rows of those lines are written from them in one statement when the
-- documents are done; the rows go with the transaction.
CREATE GLOBAL TEMPORARY TABLE TEXPORTACAO_SPED_LINHAS_DOC (
  BDID VARCHAR(30) NOT NULL,
  BDSEQ INTEGER NOT NULL,
  BDREG VARCHAR(4) NOT NULL,
  BDMOVIMENTO SMALLINT NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  CONSTRAINT PK_TEXPORTACAO_SPED_LINHAS_DOC PRIMARY KEY (BDID, BDSEQ)
) ON COMMIT DELETE ROWS;
