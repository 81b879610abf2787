-- Keys of the registry rows a command registers one at a time, drawn from a sequence above every
-- stored key, so two runs registering them at once never take the same key: the service and the
-- municipal activity of "produtos servico", an accountant's office, a default accountant, a
-- company's import inconsistency plan, and a company's EFD Contribuições settings and DACON answers
-- of a month (one sequence for every company: the keys stay unique in each). In a database made
-- before, each sequence starts at the highest key stored. The statement can run again: an update
-- stopped halfway through this file runs it again whole. Each sequence is listed once, with the
-- table and the key column it numbers.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE wSequencia VARCHAR(63);
  DECLARE wTabela VARCHAR(63);
  DECLARE wChave VARCHAR(63);
  DECLARE wAcima BIGINT;
BEGIN
  FOR SELECT S, T, C FROM (SELECT 'GEN_CHAVE_SERVICO' S, 'TSERVICO' T, 'BDCODSER' C FROM RDB$DATABASE
                           UNION ALL SELECT 'GEN_CHAVE_ATVMUNICIPAL', 'TATVMUNICIPAL', 'BDCODATVM' FROM RDB$DATABASE
                           UNION ALL SELECT 'GEN_CHAVE_ESCRITORIO', 'TESCRITORIO', 'BDCODESC' FROM RDB$DATABASE
                           UNION ALL SELECT 'GEN_CHAVE_CONTADOR_PADRAO', 'TCONTADOR_PADRAO', 'BDCODCONT' FROM RDB$DATABASE
                           UNION ALL SELECT 'GEN_CHAVE_ACOESINCONS', 'OKA_BASE_TACOESINCONS', 'BDCODPLANOINCONS'
                                     FROM RDB$DATABASE
                           UNION ALL SELECT 'GEN_CHAVE_SPED_PIS_COFINS', 'OKA_INT_TSPED_PIS_COFINS', 'BDCODIGO'
                                     FROM RDB$DATABASE
                           UNION ALL SELECT 'GEN_CHAVE_DACON', 'OKA_INT_TDACON', 'BDCODIGO' FROM RDB$DATABASE)
      INTO :wSequencia, :wTabela, :wChave DO
  BEGIN
    -- (made in a transaction of its own, so that this one can move it at once)
    IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :wSequencia)) THEN
      EXECUTE STATEMENT 'CREATE SEQUENCE ' || wSequencia WITH AUTONOMOUS TRANSACTION;
    EXECUTE STATEMENT 'SELECT COALESCE(MAX(' || wChave || '), 0) - GEN_ID(' || wSequencia || ', 0) FROM ' || wTabela
      INTO :wAcima;
    IF (wAcima > 0) THEN
      EXECUTE STATEMENT 'SELECT GEN_ID(' || wSequencia || ', ' || wAcima || ') FROM RDB$DATABASE' INTO :wAcima;
  END
END^
SET TERM ; ^
