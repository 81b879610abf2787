-- Keys of item genres (TGENEROPRO: an import's product lines, the genre of a product altered by
-- command) and of revenue codes (TCODREC: a code an assessment or a SPED import registers for a
-- state) new in a run, drawn from a sequence above every stored key, so two runs registering them
-- at once never take the same key. In a database made before, each sequence starts at the highest
-- key stored. Each statement can run again: an update stopped halfway through this file runs it
-- again whole.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_CHAVE_GENEROPRO')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE GEN_CHAVE_GENEROPRO';
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_CHAVE_CODREC')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE GEN_CHAVE_CODREC';
END^

EXECUTE BLOCK AS
  DECLARE wAcima BIGINT;
BEGIN
  wAcima = (SELECT COALESCE(MAX(BDCODGEN), 0) FROM TGENEROPRO) - GEN_ID(GEN_CHAVE_GENEROPRO, 0);
  IF (wAcima > 0) THEN wAcima = GEN_ID(GEN_CHAVE_GENEROPRO, wAcima);
  wAcima = (SELECT COALESCE(MAX(BDCODREC), 0) FROM TCODREC) - GEN_ID(GEN_CHAVE_CODREC, 0);
  IF (wAcima > 0) THEN wAcima = GEN_ID(GEN_CHAVE_CODREC, wAcima);
END^

-- One row per genre text (blanks around it are no part of it): a run registering a genre another
-- run has just registered waits for that run's end and then finds its row. A database whose genres
-- already repeat a text keeps them as they are (rows of products name each of them), without the
-- index. (Revenue codes get no such index: a state may hold several rows of one official code.)
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UK_TGENEROPRO_GENERO')
      AND NOT EXISTS (SELECT TRIM(G.BDGENERO) FROM TGENEROPRO G WHERE G.BDGENERO IS NOT NULL
                      GROUP BY TRIM(G.BDGENERO) HAVING COUNT(*) > 1)) THEN
    EXECUTE STATEMENT 'CREATE UNIQUE INDEX UK_TGENEROPRO_GENERO ON TGENEROPRO COMPUTED BY (TRIM(BDGENERO))';
END^
SET TERM ; ^
