-- The work rows of the value-conference reports and the domain of their three-decimal bases.
-- Tested by tests/reports/SQLRelConfValoresPISCofinsTest.cpp.
--
-- TMP_TLANCAMENTOS: the documents of the period a report reads (incoming 1, outgoing 2, services
-- 3, other documents 5), each with the criterion that brought it in (1 cash regime: the document's
-- payments in the period; 2 the document itself). Filled and emptied by one connection for itself.

CREATE DOMAIN DM_NUMERIC_18_3 AS NUMERIC(18, 3);

CREATE GLOBAL TEMPORARY TABLE TMP_TLANCAMENTOS (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDTIPOMOV SMALLINT NOT NULL,
  BDCRITERIO SMALLINT NOT NULL,
  BDDATA DATE,
  BDNUMDOC VARCHAR(60),
  BDMODELO INTEGER,
  BDVLRCONTAB NUMERIC(18, 4),
  BDCODTER INTEGER,
  BDESPECIE VARCHAR(10),
  BDTIPLAN SMALLINT,
  BDIND_OPER SMALLINT,
  BDCONDPGTO SMALLINT
) ON COMMIT PRESERVE ROWS;

CREATE INDEX IX_TMP_TLANCAMENTOS ON TMP_TLANCAMENTOS (BDTIPOMOV, BDCODEMP, BDCHAVE);
