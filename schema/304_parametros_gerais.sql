-- General parameters of the framework (one row): whether the recipient also keeps NFC-e documents.
CREATE TABLE TPARGER (
  BDCODIGO INTEGER NOT NULL PRIMARY KEY,
  BDIMPORTANFCE VARCHAR(5)
);
