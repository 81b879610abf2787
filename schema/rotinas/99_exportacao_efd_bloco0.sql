-- What the EFD ICMS/IPI export's account register (0500) calls in the database: the number of
-- times a text holds another (the level of an account is the number of "." in its long code plus
-- one). Exercised by tests/export/sped_fiscal/GuardaCodigosTest.cpp. Applied whole by every creation
-- and update of a database (CREATE OR ALTER), after the tables.

SET TERM ^ ;

-- How many times PPROCURA occurs in PTEXTO (0 when either is null or PPROCURA is empty).
CREATE OR ALTER FUNCTION CONTAR_CHAR (PTEXTO VARCHAR(8000), PPROCURA VARCHAR(20)) RETURNS INTEGER
AS
BEGIN
  IF (PTEXTO IS NULL OR PPROCURA IS NULL OR CHAR_LENGTH(PPROCURA) = 0) THEN
    RETURN 0;
  RETURN (CHAR_LENGTH(PTEXTO) - CHAR_LENGTH(REPLACE(PTEXTO, PPROCURA, ''))) / CHAR_LENGTH(PPROCURA);
END^

SET TERM ; ^
