-- The E115 values the item lines of an entries import session generate when the session is
-- committed (the lines of a staged entry are never posted one by one, so the value an entry held in
-- memory gets with its postings comes here), the values of one line, the companies of a session
-- that give any and the reservation of E115 keys the commits of both kinds share. Called by the
-- entries' commit (SP_COMMIT_IMP_DOCUMENTOS, through the registry TCOMMIT_IMP_SAIDA_TABELAS) before the lines are copied. Exercised by
-- tests/import/nfe/E115EntradasSessaoTest.cpp.

SET TERM ^ ;

-- Reserves PQTD consecutive E115 keys of company PCODEMP and answers the highest: the keys the
-- application server hands out (its key "OKA_EMP_TAJUICMSE115"), from the same sequence and by the
-- same rule: the block lies above every key the company has stored, rows brought in by other means
-- included (only when one is found in the block is it moved above the highest). A quantity below
-- 1 reserves one key.
CREATE OR ALTER PROCEDURE SP_RESERVA_CHAVES_E115 (PCODEMP INTEGER, PQTD INTEGER = 1)
RETURNS (PMAIOR BIGINT)
AS
  DECLARE VARIABLE wQtd BIGINT;
  DECLARE VARIABLE wArmazenada BIGINT;
BEGIN
  wQtd = MAXVALUE(COALESCE(PQTD, 1), 1);
  PMAIOR = GEN_ID(GEN_CHAVE_OKA_EMP_TAJUICMSE115, wQtd);
  IF (EXISTS (SELECT 1 FROM OKA_EMP_TAJUICMSE115 WHERE BDCODEMP = :PCODEMP AND BDORDEME115 >= :PMAIOR - :wQtd + 1)) THEN
  BEGIN
    SELECT MAX(BDORDEME115) FROM OKA_EMP_TAJUICMSE115 WHERE BDCODEMP = :PCODEMP INTO :wArmazenada;
    -- GEN_ID reserves the whole increment for this call: the block is its top keys.
    PMAIOR = GEN_ID(GEN_CHAVE_OKA_EMP_TAJUICMSE115, MAXVALUE(wQtd, wArmazenada + wQtd - PMAIOR));
  END
  SUSPEND;
END^

-- The E115 values of one item line of company PEMP (of state 23; not cancelled) with nature PNAT,
-- under the company's plan PPLANO (0: the default plan): every action of the plan for the state and
-- the line's nature (else its generic nature NNNN000) gives a value of type 100 of reference PREF
-- from the line's value its category names (1 PIPI, 2 PST, 3 PISENTAS, 4 POUTRAS, any other
-- PCONTAB), when positive, described by the nature's first four digits, the document PNUMDOC and the
-- action's text (255 characters at most), under a key of SP_RESERVA_CHAVES_E115. Answers the key of
-- each value written, for the caller's link to the line.
CREATE OR ALTER PROCEDURE SP_GERA_E115_LINHA (PEMP INTEGER, PNAT INTEGER, PPLANO INTEGER, PREF INTEGER,
  PNUMDOC VARCHAR(60), PCONTAB DOUBLE PRECISION, PIPI DOUBLE PRECISION, PST DOUBLE PRECISION,
  PISENTAS DOUBLE PRECISION, POUTRAS DOUBLE PRECISION)
RETURNS (PORDEME115 BIGINT)
AS
  DECLARE VARIABLE wNatAcao INTEGER;
  DECLARE VARIABLE wCategoria INTEGER;
  DECLARE VARIABLE wOrdem52 INTEGER;
  DECLARE VARIABLE wInfComp VARCHAR(1000);
  DECLARE VARIABLE wValor DOUBLE PRECISION;
  DECLARE VARIABLE wInicio VARCHAR(255);
BEGIN
  -- The line's nature when the plan has an action for it, else its generic nature.
  wNatAcao = NULL;
  SELECT FIRST 1 A.BDCODNAT FROM OKA_BASE_TACOESIMPE115 A
    LEFT JOIN OKA_BASE_TPLAIMPE115 P ON (P.BDCODPLAE115 = A.BDCODPLAE115)
    WHERE A.BDCODUF = 23 AND A.BDCODNAT IN (:PNAT, CAST(SUBSTRING(CAST(:PNAT AS VARCHAR(20)) FROM 1 FOR 4) || '000' AS INTEGER))
      AND (A.BDCODPLAE115 = :PPLANO OR (:PPLANO <= 0 AND P.BDPLANODEFAULT = 'TRUE'))
      AND (COALESCE(P.BDEXECPLANO, 0) = 0 OR A.BDORDEM52 IN (2437, 2438, 2439, 2440))
    ORDER BY IIF(A.BDCODNAT = :PNAT, 0, 1)
    INTO :wNatAcao;
  IF (wNatAcao IS NULL) THEN EXIT;
  FOR SELECT COALESCE(D.BDCODCAMPOGIARS, 0), A.BDORDEM52, COALESCE(A.BDINFCOMP, '') FROM OKA_BASE_TACOESIMPE115 A
      LEFT JOIN OKA_BASE_TPLAIMPE115 P ON (P.BDCODPLAE115 = A.BDCODPLAE115)
      LEFT JOIN OKA_BASE_TTABINFAD52 D ON (D.BDORDEM52 = A.BDORDEM52)
      WHERE A.BDCODUF = 23 AND A.BDCODNAT = :wNatAcao
        AND (A.BDCODPLAE115 = :PPLANO OR (:PPLANO <= 0 AND P.BDPLANODEFAULT = 'TRUE'))
        AND (COALESCE(P.BDEXECPLANO, 0) = 0 OR A.BDORDEM52 IN (2437, 2438, 2439, 2440))
      ORDER BY A.BDCHAVE
      INTO :wCategoria, :wOrdem52, :wInfComp
  DO
  BEGIN
    wValor = DECODE(wCategoria, 1, PIPI, 2, PST, 3, PISENTAS, 4, POUTRAS, PCONTAB);
    IF (wValor > 0) THEN
    BEGIN
      SELECT PMAIOR FROM SP_RESERVA_CHAVES_E115(:PEMP, 1) INTO :PORDEME115;
      wInicio = SUBSTRING(CAST(PNAT AS VARCHAR(20)) FROM 1 FOR 4) || ', documento ' || COALESCE(PNUMDOC, '') || ' ';
      INSERT INTO OKA_EMP_TAJUICMSE115 (BDCODEMP, BDORDEME115, BDREFERENCIA, BDORDEM52, BDVLRINFADI, BDDESCINFADI,
        BDCODTIPO) VALUES (:PEMP, :PORDEME115, :PREF, :wOrdem52, :wValor,
        :wInicio || SUBSTRING(:wInfComp FROM 1 FOR 255 - CHAR_LENGTH(:wInicio)), 100);
      SUSPEND;
    END
  END
END^

-- The companies of Rio Grande do Sul (state 23, the only one whose lines give E115 values) among
-- those whose documents a commit mapped for session PSESSAO (TMP_COMMIT_IMP_SAIDA), ascending, each
-- with its E115 plan (0: the default plan). The map's index by session and company is walked one
-- company at a time (one look each, and one in the company registry), so a session of another
-- state's company costs two looks, whatever the number of its documents and lines, instead of a
-- join of every document and line to the registry.
CREATE OR ALTER PROCEDURE SP_EMPRESAS_E115_SESSAO (PSESSAO INTEGER)
RETURNS (BDCODEMP INTEGER, BDCODPLAE115 INTEGER)
AS
  DECLARE VARIABLE wUltima BIGINT = -2147483649;
  DECLARE VARIABLE wUF INTEGER;
BEGIN
  WHILE (1 = 1) DO
  BEGIN
    BDCODEMP = NULL;
    -- The next company from the first key above the last one (a bound the index starts at: a "greater
    -- than" bound would have every document of the last company read again to be passed over).
    SELECT FIRST 1 C.BDCODEMP FROM TMP_COMMIT_IMP_SAIDA C WHERE C.BDSESSAO = :PSESSAO AND C.BDCODEMP >= :wUltima + 1
      ORDER BY C.BDSESSAO, C.BDCODEMP
      INTO :BDCODEMP;
    IF (BDCODEMP IS NULL) THEN LEAVE;
    wUltima = BDCODEMP;
    wUF = NULL;
    BDCODPLAE115 = NULL;
    SELECT E.BDCODUF, COALESCE(E.BDCODPLAE115, 0) FROM TEMPRESAS E WHERE E.BDCODEMP = :wUltima
      INTO :wUF, :BDCODPLAE115;
    IF (wUF = 23) THEN SUSPEND;
  END
END^

-- For each staged item line of an entry this commit copies (listed in TMP_COMMIT_IMP_SAIDA) whose
-- company is of Rio Grande do Sul (state 23) and whose note is not cancelled: the line's values
-- (SP_GERA_E115_LINHA) of the entry's month of entry, from its columns (1 the IPI and 2 the ST the
-- import excluded, 3 exempt, 4 other ICMS, any other the accounting value), each with its link to
-- the line under the entry's final key. The stored entry a session edits lost its former links and
-- values with its tree before this runs.
CREATE OR ALTER PROCEDURE SP_GERA_E115_SESSAO_ENTRADA (PSESSAO INTEGER)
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
          EXTRACT(YEAR FROM H.BDDATAENTRADAENT) * 100 + EXTRACT(MONTH FROM H.BDDATAENTRADAENT),
          TRIM(CAST(H.BDNUMDOCINI AS VARCHAR(60))), COALESCE(I.BDVLRCONTAB, 0), COALESCE(I.BDIMPEXCLIPI, 0),
          COALESCE(I.BDIMPEXCLST, 0), COALESCE(I.BDISENTASICMS, 0), COALESCE(I.BDOUTRASICMS, 0)
        FROM TMP_COMMIT_IMP_SAIDA C
        JOIN TMP_OKA_EMP_TMOVENT_TEMP H ON (H.BDSESSAO = C.BDSESSAO AND H.BDCODEMP = C.BDCODEMP AND
          H.BDCHAVE = C.BDCHAVESESSAO)
        JOIN TMP_OKA_EMP_TMOVENTITENS_TEMP I ON (I.BDSESSAO = C.BDSESSAO AND I.BDCODEMP = C.BDCODEMP AND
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
        INSERT INTO TOL_OKA_EMP_TMOVENTE115 (BDORDEME115, BDCODEMP, BDCHAVE, BDORDEM)
          VALUES (:wE115, :wEmp, :wChave, :wOrdem);
END^

SET TERM ; ^
