-- The product registry columns the adjustment import looks products up by (the D195 observations
-- the D197 adjustments hang on are made with the D195 managers' tables).
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE('TCADPRO_VINC', 'BDCODSAIDA', 'VARCHAR(60)');
  EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE('TCADPRO_VINC', 'BDDESCPROD', 'VARCHAR(200)');
END^
SET TERM ; ^
