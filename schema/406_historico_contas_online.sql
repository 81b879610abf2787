-- History of an on-line account configuration (history code and complement template) and whether
-- its debit and credit accounts are controlled by participant. Columns are added only when missing.

SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE wColuna VARCHAR(63);
  DECLARE wTipo VARCHAR(40);
BEGIN
  FOR SELECT C.NOME, C.TIPO
      FROM (SELECT 'BDHISTORICOPROV' AS NOME, 'INTEGER' AS TIPO FROM RDB$DATABASE
            UNION ALL SELECT 'BDCOMPHISTPROV', 'VARCHAR(250)' FROM RDB$DATABASE
            UNION ALL SELECT 'BDCONTAPARTD', 'INTEGER' FROM RDB$DATABASE
            UNION ALL SELECT 'BDCONTAPARTC', 'INTEGER' FROM RDB$DATABASE) C
      INTO :wColuna, :wTipo
  DO
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TCONF_CONTAS_ONLINE'
                    AND RDB$FIELD_NAME = :wColuna)) THEN
      EXECUTE STATEMENT 'ALTER TABLE TCONF_CONTAS_ONLINE ADD ' || :wColuna || ' ' || :wTipo;
END^

SET TERM ; ^
