-- Keys of revenue codes (TCODREC) an assessment or a SPED import registers for a state, drawn from a
-- sequence above every stored key, so two runs registering codes at once (the assessments of two
-- companies) never take the same key. In a database made before, the sequence starts at the highest
-- key stored. Each statement can run again: an update stopped halfway through this file runs it
-- again whole.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_CHAVE_CODREC')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE GEN_CHAVE_CODREC';
END^

EXECUTE BLOCK AS
  DECLARE wMaior BIGINT;
  DECLARE wAtual BIGINT;
BEGIN
  wMaior = (SELECT COALESCE(MAX(BDCODREC), 0) FROM TCODREC);
  wAtual = GEN_ID(GEN_CHAVE_CODREC, 0);
  IF (wMaior > wAtual) THEN
    wAtual = GEN_ID(GEN_CHAVE_CODREC, wMaior - wAtual);
END^
SET TERM ; ^
