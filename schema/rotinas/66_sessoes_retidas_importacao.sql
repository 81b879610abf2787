-- What the runs without a screen of a connection left held in its session tables: the sessions of
-- the runs that ended (TMP_SESSOES_RETIDAS_IMP) leave every session table at the end of the next
-- run, so that at most the last run's held documents stay staged, for its caller to read. Exercised
-- by tests/import/sped/ImportacaoSpedEntradasSessaoTest.cpp and the like ones of services and other
-- documents. Applied whole by every creation and update of a database (CREATE OR ALTER), after the
-- tables and the exits' leftovers routines.

SET TERM ^ ;

-- Every staged row of the recorded sessions, in every session table of the connection (a global
-- temporary table with a BDSESSAO column), the exits' findings with them (as the exits' discard
-- does), then the record itself. Nothing of a session not recorded is touched; with nothing
-- recorded nothing is read.
CREATE OR ALTER PROCEDURE SP_DESCARTA_SESSOES_RETIDAS
AS
  DECLARE VARIABLE wSessao INTEGER;
  DECLARE VARIABLE wSessaoTab VARCHAR(63);
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM TMP_SESSOES_RETIDAS_IMP)) THEN EXIT;
  FOR SELECT R.BDSESSAORETIDA FROM TMP_SESSOES_RETIDAS_IMP R INTO :wSessao
  DO
    EXECUTE PROCEDURE SP_DESCARTA_SESSAO_SAIDA(:wSessao);
  FOR SELECT TRIM(R.RDB$RELATION_NAME) FROM RDB$RELATIONS R
      WHERE R.RDB$RELATION_TYPE IN (4, 5)
        AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = R.RDB$RELATION_NAME
                    AND F.RDB$FIELD_NAME = 'BDSESSAO')
      INTO :wSessaoTab
  DO
    FOR SELECT R.BDSESSAORETIDA FROM TMP_SESSOES_RETIDAS_IMP R INTO :wSessao
    DO
      EXECUTE STATEMENT ('DELETE FROM ' || wSessaoTab || ' S WHERE S.BDSESSAO = ?') (wSessao);
  DELETE FROM TMP_SESSOES_RETIDAS_IMP;
END^

SET TERM ; ^
