-- The company registry of the command line (escrita empresa): the state registration (IE) of a
-- company, digits only or "ISENTO", read with its CNPJ by the exports and by the company selections.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE('TEMPRESAS', 'BDIEEMP', 'VARCHAR(20)');
END^
SET TERM ; ^
