-- Keys of item genres (TGENEROPRO) new in a run (an import's product lines, the genre of a product
-- altered by command), drawn from a sequence above every stored key, so two runs registering genres
-- at once never take the same key. In a database made before, the sequence starts at the highest
-- key stored. Each statement can run again: an update stopped halfway through this file runs it
-- again whole.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_CHAVE_GENEROPRO')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE GEN_CHAVE_GENEROPRO';
END^

EXECUTE BLOCK AS
  DECLARE wMaior BIGINT;
  DECLARE wAtual BIGINT;
BEGIN
  wMaior = (SELECT COALESCE(MAX(BDCODGEN), 0) FROM TGENEROPRO);
  wAtual = GEN_ID(GEN_CHAVE_GENEROPRO, 0);
  IF (wMaior > wAtual) THEN
    wAtual = GEN_ID(GEN_CHAVE_GENEROPRO, wMaior - wAtual);
END^

-- One row per genre text (blanks around it are no part of it): a run registering a genre another
-- run has just registered waits for that run's end and then finds its row. A database whose genres
-- already repeat a text keeps them as they are (rows of products name each of them), without the
-- index.
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UK_TGENEROPRO_GENERO')
      AND NOT EXISTS (SELECT TRIM(G.BDGENERO) FROM TGENEROPRO G WHERE G.BDGENERO IS NOT NULL
                      GROUP BY TRIM(G.BDGENERO) HAVING COUNT(*) > 1)) THEN
    EXECUTE STATEMENT 'CREATE UNIQUE INDEX UK_TGENEROPRO_GENERO ON TGENEROPRO COMPUTED BY (TRIM(BDGENERO))';
END^
SET TERM ; ^
