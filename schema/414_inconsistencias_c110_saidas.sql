-- Orders of the complementary-information rows (C110), their referenced fiscal documents (C113)
-- and collection and delivery places (C115) in the server's findings on staged exits, which the
-- review of an import shows per row. Added only when missing.

SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE wColuna VARCHAR(63);
BEGIN
  FOR SELECT NOME FROM (SELECT 'BDORDEMIC' AS NOME FROM RDB$DATABASE
            UNION ALL SELECT 'BDORDEMDOCFREF' FROM RDB$DATABASE
            UNION ALL SELECT 'BDORDEMLOCCOL' FROM RDB$DATABASE) C
      INTO :wColuna
  DO
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'OKA_INCON_TMOVSAI'
                    AND RDB$FIELD_NAME = :wColuna)) THEN
      EXECUTE STATEMENT 'ALTER TABLE OKA_INCON_TMOVSAI ADD ' || :wColuna || ' INTEGER';
END^

SET TERM ; ^
