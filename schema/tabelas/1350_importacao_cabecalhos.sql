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

-- The transport complements an NF-e import stages in bulk carry the documents and registrations of
-- the carrier, the receiver and the note's participant, by which they are linked to participants
-- after the import, and the carrier's city and the plates' states.
-- @sessao-coluna OKA_EMP_TMOVSAIGRF BDCNPJTRANS VARCHAR(18)
-- @sessao-coluna OKA_EMP_TMOVSAIGRF BDIETERTRANS VARCHAR(20)
-- @sessao-coluna OKA_EMP_TMOVSAIGRF BDCNPJENT VARCHAR(18)
-- @sessao-coluna OKA_EMP_TMOVSAIGRF BDIETERENT VARCHAR(20)
-- @sessao-coluna OKA_EMP_TMOVSAIGRF BDIETER VARCHAR(20)
-- @sessao-coluna OKA_EMP_TMOVSAIGRF BDCIDTERTRANS VARCHAR(50)
-- @sessao-coluna OKA_EMP_TMOVSAIGRF BDSIGLAUF1 VARCHAR(2)
-- @sessao-coluna OKA_EMP_TMOVSAIGRF BDSIGLAUF2 VARCHAR(2)
-- @sessao-coluna OKA_EMP_TMOVSAIGRF BDSIGLAUF3 VARCHAR(2)
