-- Withholdings and INSS deductions of entries: the columns of suspending processes, judicial
-- deposits and EFD-Reinf codes of the withholding rows; the special-retirement additions, the
-- withholdings not made, the construction and CPRB indicators and the service type of the
-- deduction rows; the registry of EFD-Reinf service types; the key of the company withholding
-- parameters; the staged withholdings of exits copied with their exits at an import's commit.

CREATE TABLE OKA_BASE_TTAB6_TIPOSER (
  BDORDEMTAB6_TPSER INTEGER NOT NULL,
  BDCODTIPOSEREXP VARCHAR(20),
  BDDESCRICAO VARCHAR(300),
  BDDTINIVAL DATE,
  BDDTFIMVAL DATE,
  PRIMARY KEY (BDORDEMTAB6_TPSER)
);

CREATE SEQUENCE GEN_CHAVE_OKA_INT_TRETENCAO;
