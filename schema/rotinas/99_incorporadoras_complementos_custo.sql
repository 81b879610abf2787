-- The stamp of a budgeted-cost supplement: increasing with each row inserted without one, so the
-- supplements list in the order they were recorded. Exercised by
-- tests/import/realestate/OperacaoImobiliariaImportTest.cpp.

SET TERM ^ ;

CREATE OR ALTER TRIGGER TBI_OKA_EMP_TCADCOMPLCUSTORCADO FOR OKA_EMP_TCADCOMPLCUSTORCADO ACTIVE BEFORE INSERT
POSITION 0 AS
BEGIN
  IF (NEW.BDDATACOMPLVLRORC IS NULL) THEN NEW.BDDATACOMPLVLRORC = GEN_ID(GEN_OKA_EMP_TCADCOMPLCUSTORCADO, 1);
END^

SET TERM ; ^
