-- The run's lines (TEXPORTACAO_SPED) are read back by the run's identifier and their number, the
-- primary key's order; nothing reads them by establishment and family any more, and the second
-- index only cost every line written and deleted. A database made before loses it; one that never
-- had it is left as it is.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_TEXPORTACAO_SPED_FAMILIA')) THEN
    EXECUTE STATEMENT 'DROP INDEX IX_TEXPORTACAO_SPED_FAMILIA';
END^
SET TERM ; ^
