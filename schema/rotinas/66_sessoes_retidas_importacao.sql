-- What the runs without a screen of a connection left held in its session tables: the sessions of
-- the runs that ended (TMP_SESSOES_RETIDAS_IMP) leave every session table at the end of the next
-- run, so that at most the last run's held documents stay staged, for its caller to read. Exercised
-- by tests/import/sped/ImportacaoSpedEntradasSessaoTest.cpp and the like ones of services and other
-- documents. Applied whole by every creation and update of a database (CREATE OR ALTER), after the
-- tables and the exits' leftovers routines.

SET TERM ^ ;

-- The staged rows of the sessions listed in PLISTA (session numbers separated by commas, built by
-- the discard below from the recorded ones), in every session table of the connection (a global
-- temporary table with a BDSESSAO column): one statement per table for the whole list, by the
-- table's session index, instead of one per table and session.
CREATE OR ALTER PROCEDURE SP_DESCARTA_SESSOES_LISTA (PLISTA VARCHAR(8000))
AS
  DECLARE VARIABLE wSessaoTab VARCHAR(63);
BEGIN
  IF (COALESCE(PLISTA, '') = '') THEN EXIT;
  FOR SELECT TRIM(R.RDB$RELATION_NAME) FROM RDB$RELATIONS R
      WHERE R.RDB$RELATION_TYPE IN (4, 5)
        AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = R.RDB$RELATION_NAME
                    AND F.RDB$FIELD_NAME = 'BDSESSAO')
      INTO :wSessaoTab
  DO
    EXECUTE STATEMENT 'DELETE FROM ' || wSessaoTab || ' S WHERE S.BDSESSAO IN (' || PLISTA || ')';
END^

-- Every staged row of the recorded sessions, in every session table of the connection (the exits'
-- staged header and the tables the registry lists for exits are among them), the exits' findings
-- with them (as the exits' discard does), then the record itself. The sessions go in lists of at
-- most 200 (an engine's IN list takes no more than 1500 values). Nothing of a session not recorded
-- is touched; with nothing recorded nothing is read.
CREATE OR ALTER PROCEDURE SP_DESCARTA_SESSOES_RETIDAS
AS
  DECLARE VARIABLE wSessao INTEGER;
  DECLARE VARIABLE wLista VARCHAR(8000) = '';
  DECLARE VARIABLE wQtd INTEGER = 0;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM TMP_SESSOES_RETIDAS_IMP)) THEN EXIT;
  FOR SELECT R.BDSESSAORETIDA FROM TMP_SESSOES_RETIDAS_IMP R ORDER BY R.BDSESSAORETIDA INTO :wSessao
  DO
  BEGIN
    IF (wSessao > 0) THEN DELETE FROM OKA_INCON_TMOVSAI I WHERE I.BDSESSAO = :wSessao;
    wLista = wLista || IIF(wQtd = 0, '', ', ') || wSessao;
    wQtd = wQtd + 1;
    IF (wQtd = 200) THEN
    BEGIN
      EXECUTE PROCEDURE SP_DESCARTA_SESSOES_LISTA(:wLista);
      wLista = '';
      wQtd = 0;
    END
  END
  IF (wQtd > 0) THEN EXECUTE PROCEDURE SP_DESCARTA_SESSOES_LISTA(:wLista);
  DELETE FROM TMP_SESSOES_RETIDAS_IMP;
END^

SET TERM ; ^
