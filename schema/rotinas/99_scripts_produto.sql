-- Routines of the product-line statements of an exchange plan: the several-rates rows an item gets
-- from its product lines are numbered by the database when the statement gives no order (one after
-- another within the item, above its highest). Exercised by
-- tests/plans/scripts/DadosScriptLancProdutoTest.cpp.

SET TERM ^ ;

CREATE OR ALTER TRIGGER TBI_OKA_EMP_TMOVENTVARALIQ_ORD FOR OKA_EMP_TMOVENTVARALIQ ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.BDORDEMICMS IS NULL) THEN
    NEW.BDORDEMICMS = COALESCE((SELECT MAX(X.BDORDEMICMS) FROM OKA_EMP_TMOVENTVARALIQ X
                                WHERE X.BDCODEMP = NEW.BDCODEMP AND X.BDCHAVE = NEW.BDCHAVE
                                  AND X.BDORDEM = NEW.BDORDEM), 0) + 1;
END^

CREATE OR ALTER TRIGGER TBI_OKA_EMP_TMOVSAIVARALIQ_ORD FOR OKA_EMP_TMOVSAIVARALIQ ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.BDORDEMICMS IS NULL) THEN
    NEW.BDORDEMICMS = COALESCE((SELECT MAX(X.BDORDEMICMS) FROM OKA_EMP_TMOVSAIVARALIQ X
                                WHERE X.BDCODEMP = NEW.BDCODEMP AND X.BDCHAVE = NEW.BDCHAVE
                                  AND X.BDORDEM = NEW.BDORDEM), 0) + 1;
END^

SET TERM ; ^
