-- The federal code of each city, listed with the DASN totals by city.

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE('TCIDADE', 'BDCODFED', 'INTEGER');
END^

SET TERM ; ^
