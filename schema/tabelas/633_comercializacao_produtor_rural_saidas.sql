-- The rural producer's commercialization record of an exit as the payroll product keeps it
-- (document, kind of commercialization, acquirer and contributions), and the link of an exit to
-- its record, written with the save of the exit's postings.

CREATE TABLE TOL_OKA_EMP_TCOMERCNFPRODRURAL (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE_YK INTEGER NOT NULL,
  BDCHAVE_RH INTEGER NOT NULL,
  CONSTRAINT PK_TOL_COMERCNFPRODRURAL PRIMARY KEY (BDCODEMP, BDCHAVE_YK)
);
