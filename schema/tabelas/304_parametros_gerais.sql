-- General parameters of the framework (one row): whether the recipient also keeps NFC-e documents.

-- Date from which services taken are dated by their execution (empty: by their issue).
CREATE TABLE TPARGER (
  BDCODIGO INTEGER NOT NULL,
  BDIMPORTANFCE VARCHAR(5),
  BDDATASERRECEXEC DATE,
  BDIRRFORGAOPUBLICO VARCHAR(5),
  PRIMARY KEY (BDCODIGO)
);
