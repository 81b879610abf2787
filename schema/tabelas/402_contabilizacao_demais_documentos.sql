-- On-line accounting of other-document entries: the link of each posting to its entry, and the
-- company's integration data that decide which own taxes are posted per entry.

-- One row per posting of an entry (BDCHAVE: the posting's key in the company BDCODEMP; BDCODEMPNAB:
-- the SCP's accounting company, 0 without SCP).
CREATE TABLE TOL_OKA_EMP_TMOVDEMAISDOC (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDCHAVEDEMDOC INTEGER NOT NULL,
  BDFORMULA VARCHAR(60),
  BDCODEMPNAB INTEGER,
  CONSTRAINT PK_TOL_OKA_EMP_TMOVDEMAISDOC PRIMARY KEY (BDCODEMP, BDCHAVE)
);
CREATE INDEX IX_TOL_OKA_EMP_TMOVDEMAISDOC ON TOL_OKA_EMP_TMOVDEMAISDOC (BDCODEMP, BDCHAVEDEMDOC);

-- Judicial or administrative processes an other-document entry refers to (register F111).
CREATE TABLE OKA_EMP_TMOVF111 (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDCODPROREF INTEGER NOT NULL,
  BDNUMPROC VARCHAR(60),
  BDINDPROC INTEGER,
  CONSTRAINT PK_OKA_EMP_TMOVF111 PRIMARY KEY (BDCODEMP, BDCHAVE, BDCODPROREF)
);
