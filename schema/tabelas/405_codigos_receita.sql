-- Revenue codes (DARF) of the withheld taxes, with the flag of codes whose withheld income tax is not
-- provisioned in the accounting. Created only when missing, so that the files apply in any order.

CREATE TABLE TCODREC (
  BDCODREC INTEGER NOT NULL,
  BDDESCREC VARCHAR(100),
  BDCODRECOF VARCHAR(10),
  BDCODUF INTEGER,
  BDSEMPROVIRRF VARCHAR(5),
  PRIMARY KEY (BDCODREC)
);
