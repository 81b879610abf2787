-- Cost-centre lines of the per-CFOP lines of a reading, as their manager reads and writes them: the
-- side, the imported value and the CFOP, payment condition and participant a plan was applied with.
-- A database whose table was made with the first columns only gets the others, in the table and in
-- its session table.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE wTabela VARCHAR(63);
BEGIN
  FOR SELECT NOME FROM (
        SELECT 'OKA_EMP_TMOVCCREDZ' AS NOME FROM RDB$DATABASE
        UNION ALL SELECT 'TMP_OKA_EMP_TMOVCCREDZ_TEMP' FROM RDB$DATABASE) T
      INTO :wTabela
  DO
  BEGIN
    EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE(:wTabela, 'BDVLRIMP', 'NUMERIC(18,4)');
    EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE(:wTabela, 'BDDEBCRED', 'INTEGER');
    EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE(:wTabela, 'BDCODNAT', 'INTEGER');
    EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE(:wTabela, 'BDCONDPGTO', 'INTEGER');
    EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE(:wTabela, 'BDCODTER', 'INTEGER');
  END
END^
SET TERM ; ^
