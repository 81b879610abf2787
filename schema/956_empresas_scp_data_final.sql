-- The last day a partnership (SCP) of a company is in force: a settlement paid after it is posted in
-- the company's own books. Empty: still in force.

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TEMPRESAS_SCP') AND
      NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TEMPRESAS_SCP'
                  AND RDB$FIELD_NAME = 'BDDATAFINAL')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TEMPRESAS_SCP ADD BDDATAFINAL DATE';
END^

SET TERM ; ^
