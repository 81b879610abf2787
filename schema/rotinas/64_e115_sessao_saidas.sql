-- The E115 values the item lines of an exits import session generate when the session is committed
-- (the lines of a staged exit are never posted one by one, so the value an exit saved on the screen
-- gets with its save comes here). Called by the exits' commit (SP_COMMIT_IMP_DOCUMENTOS, through the
-- registry TCOMMIT_IMP_SAIDA_TABELAS) before the lines are copied. Exercised by
-- tests/import/sped/SessaoSaidasAgregadosTest.cpp and tests/import/sped/E115ImpostosSessaoTest.cpp.

SET TERM ^ ;

-- For each staged item line of an exit this commit copies (listed in TMP_COMMIT_IMP_SAIDA) whose
-- company is of Rio Grande do Sul (state 23) and whose note is not cancelled: the line's values
-- (SP_GERA_E115_LINHA, of 64_e115_sessao_entradas.sql) of the exit's issue month, from its columns
-- (1 the IPI and 2 the ST the import took from the document, as for a line being imported, 3
-- exempt, 4 other ICMS, any other the accounting value), each with its link to the
-- line under the exit's final key. The stored exit a session edits lost its former links and values
-- with its tree before this runs.
CREATE OR ALTER PROCEDURE SP_GERA_E115_SESSAO_SAIDA (PSESSAO INTEGER)
AS
  DECLARE VARIABLE wEmp INTEGER;
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wOrdem INTEGER;
  DECLARE VARIABLE wNat INTEGER;
  DECLARE VARIABLE wPlano INTEGER;
  DECLARE VARIABLE wRef INTEGER;
  DECLARE VARIABLE wNumDoc VARCHAR(60);
  DECLARE VARIABLE wContab DOUBLE PRECISION;
  DECLARE VARIABLE wIPI DOUBLE PRECISION;
  DECLARE VARIABLE wST DOUBLE PRECISION;
  DECLARE VARIABLE wIsentas DOUBLE PRECISION;
  DECLARE VARIABLE wOutras DOUBLE PRECISION;
  DECLARE VARIABLE wE115 BIGINT;
BEGIN
  -- Company by company, in the order of the map (company, key, line), so the values take their keys
  -- in the same order as ever.
  FOR SELECT BDCODEMP, BDCODPLAE115 FROM SP_EMPRESAS_E115_SESSAO(:PSESSAO) INTO :wEmp, :wPlano DO
    FOR SELECT C.BDCHAVE, I.BDORDEM, I.BDCODNAT,
          EXTRACT(YEAR FROM H.BDDATAEMISSAO) * 100 + EXTRACT(MONTH FROM H.BDDATAEMISSAO),
          TRIM(CAST(H.BDNUMDOCINI AS VARCHAR(60))), COALESCE(I.BDVLRCONTAB, 0), COALESCE(I.BDIMPEXCLIPI, 0),
          COALESCE(I.BDIMPEXCLST, 0), COALESCE(I.BDISENTASICMS, 0), COALESCE(I.BDOUTRASICMS, 0)
        FROM TMP_COMMIT_IMP_SAIDA C
        JOIN TMP_OKA_EMP_TMOVSAI_TEMP H ON (H.BDSESSAO = C.BDSESSAO AND H.BDCODEMP = C.BDCODEMP AND
          H.BDCHAVE = C.BDCHAVESESSAO)
        JOIN TMP_OKA_EMP_TMOVSAIITENS_TEMP I ON (I.BDSESSAO = C.BDSESSAO AND I.BDCODEMP = C.BDCODEMP AND
          I.BDCHAVE = C.BDCHAVESESSAO)
        WHERE C.BDSESSAO = :PSESSAO AND C.BDCODEMP = :wEmp AND COALESCE(H.BDINCONSISTENTE, 0) = 0
          AND COALESCE(I.BDINCONSISTENTE, 0) = 0 AND COALESCE(H.BDCODSITNF, 0) NOT IN (2, 3, 4, 5)
        ORDER BY C.BDCHAVE, I.BDORDEM
        INTO :wChave, :wOrdem, :wNat, :wRef, :wNumDoc, :wContab, :wIPI, :wST, :wIsentas, :wOutras
    DO
      FOR SELECT PORDEME115 FROM SP_GERA_E115_LINHA(:wEmp, :wNat, :wPlano, :wRef, :wNumDoc, :wContab, :wIPI, :wST,
            :wIsentas, :wOutras)
          INTO :wE115
      DO
        INSERT INTO TOL_OKA_EMP_TMOVSAIE115 (BDORDEME115, BDCODEMP, BDCHAVE, BDORDEM)
          VALUES (:wE115, :wEmp, :wChave, :wOrdem);
END^

SET TERM ; ^
