-- Company switches the import of other-document entries reads ("TRUE"/"FALSE"; empty is false):
-- automatic installments of cash payments, which withheld taxes go to the installments' header, and
-- whether the factoring contract of an imported entry is validated. Added only when missing.

SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE wColuna VARCHAR(63);
BEGIN
  FOR SELECT NOME FROM (SELECT 'BDLANCAPARCELAAUTO' AS NOME FROM RDB$DATABASE
            UNION ALL SELECT 'BDRETPARCSLL' FROM RDB$DATABASE
            UNION ALL SELECT 'BDRETPARISSQN' FROM RDB$DATABASE
            UNION ALL SELECT 'BDRETPARIRRF' FROM RDB$DATABASE
            UNION ALL SELECT 'BDRETPARCOFINS' FROM RDB$DATABASE
            UNION ALL SELECT 'BDRETPARPIS' FROM RDB$DATABASE
            UNION ALL SELECT 'BDNAOVALIDACONTRATO' FROM RDB$DATABASE) C
      INTO :wColuna
  DO
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TEMPRESAS'
                    AND RDB$FIELD_NAME = :wColuna)) THEN
      EXECUTE STATEMENT 'ALTER TABLE TEMPRESAS ADD ' || :wColuna || ' VARCHAR(5)';
END^

SET TERM ; ^
