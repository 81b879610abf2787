-- Switch of the general parameters read by the NF-e XML import: walk-in notes are not imported.
ALTER TABLE TPARGER ADD BDNAOIMPORTAAVULSA VARCHAR(5);
