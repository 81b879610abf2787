-- The server's account check of the exits staged in an import session and their pre-accounting,
-- which the session's commit posts. Exercised by tests/import/nfe/ContabilizacaoSessaoSaidasTest.cpp.
-- Applied whole by every creation and update of a database (CREATE OR ALTER), after the tables.

SET TERM ^ ;

-- The staged exits of session PSESSAO, all of one company with an on-line accounting plan at
-- reference PREFERENCIA, have their accounts checked against that plan (the account findings, codes
-- 27 and 713, in OKA_INCON_TMOVSAI) and their pre-accounting rows built, as the set-wise accounting
-- of exits builds them; a check run again builds both anew. A company without a plan has nothing to
-- post: no finding, no row. A session of several companies (the procedures take one plan for the
-- whole session) is left as it is; the caller reports it.
CREATE OR ALTER PROCEDURE SP_CONTAS_SESSAO_SAIDA (PSESSAO INTEGER, PREFERENCIA INTEGER)
AS
  DECLARE VARIABLE wEmp INTEGER;
  DECLARE VARIABLE wQtd INTEGER;
  DECLARE VARIABLE wPlano INTEGER;
  DECLARE VARIABLE wEnq INTEGER;
  DECLARE VARIABLE wConfIRLP INTEGER;
  DECLARE VARIABLE wDimeSC INTEGER;
  DECLARE VARIABLE wForma INTEGER;
BEGIN
  -- The session's company and whether another one is staged with it: two looks by the header's key
  -- (session, company, key), instead of reading every staged exit. The second starts at the next
  -- code: the engine takes a "greater than" on the key's second column as "from" the code on, and
  -- would read every exit of the first company.
  wEmp = NULL;
  SELECT FIRST 1 H.BDCODEMP FROM TMP_OKA_EMP_TMOVSAI_TEMP H WHERE H.BDSESSAO = :PSESSAO
    ORDER BY H.BDSESSAO, H.BDCODEMP INTO :wEmp;
  IF (wEmp IS NULL) THEN EXIT;
  wQtd = IIF(EXISTS (SELECT 1 FROM TMP_OKA_EMP_TMOVSAI_TEMP H WHERE H.BDSESSAO = :PSESSAO
                     AND H.BDCODEMP >= :wEmp + 1), 2, 1);
  IF (wQtd <> 1) THEN EXIT;
  DELETE FROM TMP_TLANC_CONTABILIZACAO_TEMP WHERE BDSESSAO = :PSESSAO;
  DELETE FROM OKA_INCON_TMOVSAI WHERE BDSESSAO = :PSESSAO AND BDCODINCONSISTENCIA IN (27, 712, 713);
  wPlano = NULL; wEnq = NULL;
  SELECT FIRST 1 SP.BDCODPLANOONLINE, SP.BDCODENQFED FROM SP_CONSULTAEMPRESAS_SIS(:PREFERENCIA, :wEmp, NULL) SP
    INTO :wPlano, :wEnq;
  IF (COALESCE(wPlano, 0) <= 0) THEN EXIT;
  SELECT BDCODCONFIRLP, BDCODCONFDIMESC, BDFORMATRIBUTACAO FROM TEMPRESAS WHERE BDCODEMP = :wEmp
    INTO :wConfIRLP, :wDimeSC, :wForma;
  wEnq = COALESCE(wEnq, 0); wConfIRLP = COALESCE(wConfIRLP, 0); wDimeSC = COALESCE(wDimeSC, 0);
  wForma = COALESCE(wForma, 0);
  EXECUTE PROCEDURE SP_INSERE_COMPLEMENTO_HIST(:wPlano, :PSESSAO, 'SAI');
  EXECUTE PROCEDURE SP_VALIDA_CRIA_PRE_CONTABILIZACAO(:PSESSAO, :wPlano, :wEnq, :wConfIRLP, 'SAI', :wDimeSC, :wForma);
END^

SET TERM ; ^
