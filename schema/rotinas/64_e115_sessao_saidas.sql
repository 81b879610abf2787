-- The E115 values the item lines of an exits import session generate when the session is committed
-- (the lines of a staged exit are never posted one by one, so the value an exit saved on the screen
-- gets with its save comes here). Called by the exits' commit (SP_COMMIT_IMP_DOCUMENTOS, through the
-- registry TCOMMIT_IMP_SAIDA_TABELAS) before the lines are copied. Exercised by
-- tests/import/SessaoSaidasAgregadosTest.cpp.

SET TERM ^ ;

-- For each staged item line of an exit this commit copies (listed in TMP_COMMIT_IMP_SAIDA) whose
-- company is of Rio Grande do Sul (state 23) and whose note is not cancelled: every action of the
-- company's E115 plan (else the default plan) for the state and the line's nature (else its generic
-- nature NNNN000) gives a value of type 100 of the exit's issue month, from the line's column its
-- category names (1 IPI, 2 ST, 3 exempt, 4 other ICMS, any other the accounting value), when
-- positive, with its link to the line under the exit's final key (SP_RESERVA_CHAVES_E115, of
-- 64_e115_sessao_entradas.sql, gives the key). The stored exit a session edits
-- lost its former links and values with its tree before this runs.
CREATE OR ALTER PROCEDURE SP_GERA_E115_SESSAO_SAIDA (PSESSAO INTEGER)
AS
  DECLARE VARIABLE wEmp INTEGER;
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wOrdem INTEGER;
  DECLARE VARIABLE wNat INTEGER;
  DECLARE VARIABLE wNatAcao INTEGER;
  DECLARE VARIABLE wPlano INTEGER;
  DECLARE VARIABLE wRef INTEGER;
  DECLARE VARIABLE wNumDoc VARCHAR(60);
  DECLARE VARIABLE wContab DOUBLE PRECISION;
  DECLARE VARIABLE wIPI DOUBLE PRECISION;
  DECLARE VARIABLE wST DOUBLE PRECISION;
  DECLARE VARIABLE wIsentas DOUBLE PRECISION;
  DECLARE VARIABLE wOutras DOUBLE PRECISION;
  DECLARE VARIABLE wCategoria INTEGER;
  DECLARE VARIABLE wOrdem52 INTEGER;
  DECLARE VARIABLE wInfComp VARCHAR(1000);
  DECLARE VARIABLE wValor DOUBLE PRECISION;
  DECLARE VARIABLE wInicio VARCHAR(255);
  DECLARE VARIABLE wE115 BIGINT;
BEGIN
  FOR SELECT C.BDCODEMP, C.BDCHAVE, I.BDORDEM, I.BDCODNAT, COALESCE(E.BDCODPLAE115, 0),
        EXTRACT(YEAR FROM H.BDDATAEMISSAO) * 100 + EXTRACT(MONTH FROM H.BDDATAEMISSAO),
        TRIM(CAST(H.BDNUMDOCINI AS VARCHAR(60))), COALESCE(I.BDVLRCONTAB, 0), COALESCE(I.BDVLRIPI, 0),
        COALESCE(I.BDVLRST, 0), COALESCE(I.BDISENTASICMS, 0), COALESCE(I.BDOUTRASICMS, 0)
      FROM TMP_COMMIT_IMP_SAIDA C
      JOIN TMP_OKA_EMP_TMOVSAI_TEMP H ON (H.BDSESSAO = C.BDSESSAO AND H.BDCODEMP = C.BDCODEMP AND
        H.BDCHAVE = C.BDCHAVESESSAO)
      JOIN TMP_OKA_EMP_TMOVSAIITENS_TEMP I ON (I.BDSESSAO = C.BDSESSAO AND I.BDCODEMP = C.BDCODEMP AND
        I.BDCHAVE = C.BDCHAVESESSAO)
      JOIN TEMPRESAS E ON (E.BDCODEMP = C.BDCODEMP)
      WHERE C.BDSESSAO = :PSESSAO AND E.BDCODUF = 23 AND COALESCE(H.BDINCONSISTENTE, 0) = 0
        AND COALESCE(I.BDINCONSISTENTE, 0) = 0 AND COALESCE(H.BDCODSITNF, 0) NOT IN (2, 3, 4, 5)
      ORDER BY C.BDCODEMP, C.BDCHAVE, I.BDORDEM
      INTO :wEmp, :wChave, :wOrdem, :wNat, :wPlano, :wRef, :wNumDoc, :wContab, :wIPI, :wST, :wIsentas, :wOutras
  DO
  BEGIN
    -- The line's nature when the plan has an action for it, else its generic nature.
    wNatAcao = NULL;
    SELECT FIRST 1 A.BDCODNAT FROM OKA_BASE_TACOESIMPE115 A
      LEFT JOIN OKA_BASE_TPLAIMPE115 P ON (P.BDCODPLAE115 = A.BDCODPLAE115)
      WHERE A.BDCODUF = 23 AND A.BDCODNAT IN (:wNat, CAST(SUBSTRING(CAST(:wNat AS VARCHAR(20)) FROM 1 FOR 4) || '000' AS INTEGER))
        AND (A.BDCODPLAE115 = :wPlano OR (:wPlano <= 0 AND P.BDPLANODEFAULT = 'TRUE'))
        AND (COALESCE(P.BDEXECPLANO, 0) = 0 OR A.BDORDEM52 IN (2437, 2438, 2439, 2440))
      ORDER BY IIF(A.BDCODNAT = :wNat, 0, 1)
      INTO :wNatAcao;
    IF (wNatAcao IS NOT NULL) THEN
      FOR SELECT COALESCE(D.BDCODCAMPOGIARS, 0), A.BDORDEM52, COALESCE(A.BDINFCOMP, '') FROM OKA_BASE_TACOESIMPE115 A
          LEFT JOIN OKA_BASE_TPLAIMPE115 P ON (P.BDCODPLAE115 = A.BDCODPLAE115)
          LEFT JOIN OKA_BASE_TTABINFAD52 D ON (D.BDORDEM52 = A.BDORDEM52)
          WHERE A.BDCODUF = 23 AND A.BDCODNAT = :wNatAcao
            AND (A.BDCODPLAE115 = :wPlano OR (:wPlano <= 0 AND P.BDPLANODEFAULT = 'TRUE'))
            AND (COALESCE(P.BDEXECPLANO, 0) = 0 OR A.BDORDEM52 IN (2437, 2438, 2439, 2440))
          ORDER BY A.BDCHAVE
          INTO :wCategoria, :wOrdem52, :wInfComp
      DO
      BEGIN
        wValor = DECODE(wCategoria, 1, wIPI, 2, wST, 3, wIsentas, 4, wOutras, wContab);
        IF (wValor > 0) THEN
        BEGIN
          SELECT PMAIOR FROM SP_RESERVA_CHAVES_E115(:wEmp, 1) INTO :wE115;
          wInicio = SUBSTRING(CAST(wNat AS VARCHAR(20)) FROM 1 FOR 4) || ', documento ' || COALESCE(wNumDoc, '') || ' ';
          INSERT INTO OKA_EMP_TAJUICMSE115 (BDCODEMP, BDORDEME115, BDREFERENCIA, BDORDEM52, BDVLRINFADI, BDDESCINFADI,
            BDCODTIPO) VALUES (:wEmp, :wE115, :wRef, :wOrdem52, :wValor,
            :wInicio || SUBSTRING(:wInfComp FROM 1 FOR 255 - CHAR_LENGTH(:wInicio)), 100);
          INSERT INTO TOL_OKA_EMP_TMOVSAIE115 (BDORDEME115, BDCODEMP, BDCHAVE, BDORDEM)
            VALUES (:wE115, :wEmp, :wChave, :wOrdem);
        END
      END
  END
END^

SET TERM ; ^
