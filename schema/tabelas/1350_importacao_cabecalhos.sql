-- What the writers of imported entry headers read and write beyond the entry tables: the general
-- switch that zeroes the values of a cancelled note, the company's choices of adding the freight to
-- the note value and of keeping the installments a file brings, the columns a participant created by
-- an import takes in its per-reference row, and the import-structure columns of the status histories.

ALTER TABLE TPARGER ADD BDZERANFCANCELADA VARCHAR(5);

ALTER TABLE TEMPRESAS ADD BDSOMFREVLRCONTAB VARCHAR(5);
ALTER TABLE TEMPRESAS ADD BDMANTERPARCELAS VARCHAR(5);

ALTER TABLE TTERCEIRO_REF ADD BDIETER VARCHAR(20);
ALTER TABLE TTERCEIRO_REF ADD BDDATACADTER DATE;
ALTER TABLE TTERCEIRO_REF ADD BDCODPAIS INTEGER;
ALTER TABLE TTERCEIRO ADD BDREFEMP INTEGER;
ALTER TABLE TTERCEIRO ADD BDDATACADTER DATE;

-- Countries, as the writers look them up by description (a new participant of an import is
-- Brazilian).
CREATE TABLE TPAIS (
  BDCODPAIS INTEGER NOT NULL,
  BDDESCPAIS VARCHAR(60) NOT NULL,
  PRIMARY KEY (BDCODPAIS)
);
INSERT INTO TPAIS (BDCODPAIS, BDDESCPAIS) VALUES (1058, 'BRASIL');
