-- The end of an import run: what the run staged under its session PSESSAO leaves the session
-- tables once the run has stored what it could and reported what it held. Session tables are
-- private to the connection, so a held row never waits there for a later run of another process,
-- while in a connection that stays open (the office server, a scheduler) it would stay staged with
-- every run that brings its document again. The file it came from remains: a later run imports
-- the document anew, under a session of its own. Exercised by
-- tests/import/SessaoImportacaoRetidosTest.cpp. Applied whole by every creation and update of a
-- database (CREATE OR ALTER), after the tables and the exits' leftovers routines.

SET TERM ^ ;

-- Every staged row of session PSESSAO in the session tables the registry TCOMMIT_IMP_SAIDA_TABELAS
-- lists (every kind: entries, exits, services, other documents), the exits' header and findings
-- (as the exits' discard does), nothing of another session. A second call removes nothing more.
CREATE OR ALTER PROCEDURE SP_FIM_SESSAO_IMPORTACAO (PSESSAO INTEGER)
AS
  DECLARE VARIABLE wSessaoTab VARCHAR(63);
BEGIN
  IF (PSESSAO IS NULL OR PSESSAO <= 0) THEN EXIT;
  EXECUTE PROCEDURE SP_DESCARTA_SESSAO_SAIDA(:PSESSAO);
  FOR SELECT DISTINCT TRIM(R.BDTABELASESSAO) FROM TCOMMIT_IMP_SAIDA_TABELAS R
      WHERE COALESCE(TRIM(R.BDTABELASESSAO), '') <> ''
        AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = TRIM(R.BDTABELASESSAO)
                    AND F.RDB$FIELD_NAME = 'BDSESSAO')
      INTO :wSessaoTab
  DO
    EXECUTE STATEMENT ('DELETE FROM ' || wSessaoTab || ' S WHERE S.BDSESSAO = ?') (PSESSAO);
END^

SET TERM ; ^
