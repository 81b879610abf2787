-- Routines of the Redução Z statements of an exchange plan: an item total moved between totals
-- (untaxed, under a rate) is inserted without item order and numbered by the database, one after
-- another within its total, above its highest. Exercised by
-- tests/plans/scripts/DadosScriptRedZPerfilBTest.cpp.

SET TERM ^ ;

CREATE OR ALTER TRIGGER TBI_OKA_EMP_TREDZC425_ORD FOR OKA_EMP_TREDZC425 ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.BDORDEMC425 IS NULL) THEN
    NEW.BDORDEMC425 = COALESCE((SELECT MAX(X.BDORDEMC425) FROM OKA_EMP_TREDZC425 X
                                WHERE X.BDCODEMP = NEW.BDCODEMP AND X.BDCHAVE = NEW.BDCHAVE
                                  AND X.BDORDEMTOT = NEW.BDORDEMTOT), 0) + 1;
END^

CREATE OR ALTER TRIGGER TBI_OKA_EMP_TREDZC425ALIQ_ORD FOR OKA_EMP_TREDZC425ALIQ ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.BDORDEMC425 IS NULL) THEN
    NEW.BDORDEMC425 = COALESCE((SELECT MAX(X.BDORDEMC425) FROM OKA_EMP_TREDZC425ALIQ X
                                WHERE X.BDCODEMP = NEW.BDCODEMP AND X.BDCHAVE = NEW.BDCHAVE
                                  AND X.BDORDEMICMS = NEW.BDORDEMICMS AND X.BDORDEMTOT = NEW.BDORDEMTOT), 0) + 1;
END^

SET TERM ; ^
