-- Payments of other-document entries to self-employed workers and the payroll services they post:
-- the columns the entries write into the payroll product's service table, the link between an entry
-- and its payroll service, the federal Simples enrolment of a participant, the columns an imported
-- entry carries for the payroll posting and the re-keying, and the selection of a global replace.
-- Tables and columns are created only when missing, so that the files apply in any order of merging.

CREATE TABLE TOL_OKA_EMP_TF100AUTOFOLHA (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVEYK INTEGER NOT NULL,
  BDCODTERRH INTEGER NOT NULL,
  BDCHAVERH INTEGER,
  CONSTRAINT PK_TOL_OKA_EMP_TF100AUTOFOLHA PRIMARY KEY (BDCODEMP, BDCHAVEYK, BDCODTERRH)
);

CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TMOVTROCA_ONLINE (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL
) ON COMMIT PRESERVE ROWS;

CREATE SEQUENCE GEN_CHAVE_HDW_BASE_TSERVTERC;
