-- The SPED ICMS worksheets: the rows the 1920 worksheet generates (1921 adjustments, E220 transfers
-- and 1926 obligations, all of origin 141) and their links. The rule this file keeps: deleting a link
-- row deletes its generated row, whatever deleted the link, and only a generated row (origin 141) is
-- ever deleted that way; SP_EXCLUI_GERADOS_1920 (schema/rotinas/93_geradores_bloco_e.sql, beside the
-- removal of every generated row of an assessment, which calls it) removes the rows one assessment
-- generated, before it generates them again. Also the application of the 1900 plans to a period's documents
-- (SP_APLICA_PLANO_1900 stages, SP_COMMIT_PLANO_1900 writes) and the company's state due-date
-- parameters (VW_OKA_BASE_TEMPPAREST), and the link of the postings of the main worksheet's assessed
-- values (deleting it deletes its posting).
-- Exercised by tests/assessment/PlanilhasSpedICMSTest.cpp and tests/app/ApurarIcmsIpiComandoTest.cpp.
-- Applied whole by every creation and update of a database (CREATE OR ALTER), after the tables.

SET TERM ^ ;

-- ---- a link takes its generated row along --------------------------------------------------------
-- A posting of the assessed values of the main worksheet leaves with its link.
CREATE OR ALTER TRIGGER TAD_TOL_OKA_EMP_TICMSSPEDGER FOR TOL_OKA_EMP_TICMSSPEDGER ACTIVE AFTER DELETE POSITION 0 AS
BEGIN
  EXECUTE PROCEDURE SP_EXCLUI_LANCAMENTO_VINC_NAB(OLD.BDCODEMP, OLD.BDCODEMPNAB, OLD.BDCHAVE);
END^

CREATE OR ALTER TRIGGER TAD_TOL_OKA_EMP_TMOVAJU1921 FOR TOL_OKA_EMP_TMOVAJU1921 ACTIVE AFTER DELETE POSITION 0 AS
BEGIN
  DELETE FROM OKA_EMP_TMOVAJU1921
  WHERE BDCODEMP = OLD.BDCODEMP AND BDORDEM1921 = OLD.BDORDEM1921 AND BDCODTIPO = 141;
END^

CREATE OR ALTER TRIGGER TAD_TOL_OKA_EMP_TMOVAJUE220 FOR TOL_OKA_EMP_TMOVAJUE220 ACTIVE AFTER DELETE POSITION 0 AS
BEGIN
  DELETE FROM OKA_EMP_TAJUICMSSTE220
  WHERE BDCODEMP = OLD.BDCODEMP AND BDORDEME111220 = OLD.BDORDEME111220 AND BDCODTIPO = 141;
END^

CREATE OR ALTER TRIGGER TAD_TOL_OKA_EMP_TMOVAJU1926 FOR TOL_OKA_EMP_TMOVAJU1926 ACTIVE AFTER DELETE POSITION 0 AS
BEGIN
  DELETE FROM OKA_EMP_TMOVAJU1926
  WHERE BDCODEMP = OLD.BDCODEMP AND BDCODSUBAPU = OLD.BDCODSUBAPU AND BDORDEM1926 = OLD.BDORDEM1926
    AND BDCODTIPO = 141;
END^

-- ---- 1900 plans on the period's documents ----------------------------------------------------------
-- Stages in TMP_OKA_EMP_TMOVAJU1921_PL_TEMP, under session PSESSAO, the 1921 adjustments that the 1900
-- plans of company PCODEMP give for reference PREFERENCIA: for every sub-assessment of the company's
-- SPED ICMS parameter set in force (the latest BDREFERENCIA not after PREFERENCIA) whose configuration
-- names a plan, every plan row of an entry (BDTIPOMOV 0) or exit (1) kind matches the items of the
-- period's entries or exits (BDREFLAN) whose document model, final-consumer flag, ICMS CST and nature
-- agree with the row's filters that are set (CST and nature: the row's own pair or one of its linked
-- pairs, OKA_BASE_TVINCCODPLANO1900). The value is the items' ICMS for the value kinds of the
-- effective ICMS and its reversal (0 and 6); the other kinds have no value in the items and stage
-- nothing. One staged line per item, BDEDITCHAVE = the plan row, so that a group of lines is one
-- adjustment per plan row and sub-assessment. Zero values are not staged.
CREATE OR ALTER PROCEDURE SP_APLICA_PLANO_1900 (PSESSAO INTEGER, PCODEMP INTEGER, PREFERENCIA INTEGER)
AS
  DECLARE VARIABLE wSubApu INTEGER;
  DECLARE VARIABLE wPlano INTEGER;
BEGIN
  DELETE FROM TMP_OKA_EMP_TMOVAJU1921_PL_TEMP WHERE BDSESSAO = :PSESSAO AND BDCODEMP = :PCODEMP;
  FOR SELECT C.BDCODSUBAPU, C.BDPLANCONF1900
      FROM OKA_INT_TSPEDICMS S
      JOIN OKA_INT_TSPEDICMSCONF1900 C ON (C.BDCODEMP = S.BDCODEMP AND C.BDCODIGO = S.BDCODIGO)
      WHERE S.BDCODEMP = :PCODEMP
        AND S.BDREFERENCIA = (SELECT MAX(X.BDREFERENCIA) FROM OKA_INT_TSPEDICMS X
                              WHERE X.BDCODEMP = :PCODEMP AND X.BDREFERENCIA <= :PREFERENCIA)
        AND COALESCE(C.BDPLANCONF1900, 0) <> 0
      INTO :wSubApu, :wPlano
  DO
  BEGIN
    INSERT INTO TMP_OKA_EMP_TMOVAJU1921_PL_TEMP (BDSESSAO, BDCODEMP, BDEDITCHAVE, BDREFERENCIA, BDCODAJUICMS,
                                                 BDDESCCOMP, BDCODSUBAPU, BDCODTIPO, BDVALOR)
      SELECT :PSESSAO, :PCODEMP, P.BDCHAVE, :PREFERENCIA, P.BDCODAJU, P.BDDESCCOMP, :wSubApu, 141, D.BDVLRICMS
      FROM OKA_BASE_TPLANOACOESCONF1900 P
      JOIN (SELECT 0 AS BDTIPOMOV, M.BDMODELO, M.BDCONSUFINAL, I.BDCODCSTICMS, I.BDCODNAT, I.BDVLRICMS
            FROM OKA_EMP_TMOVENT M JOIN OKA_EMP_TMOVENTITENS I ON (I.BDCODEMP = M.BDCODEMP AND I.BDCHAVE = M.BDCHAVE)
            WHERE M.BDCODEMP = :PCODEMP AND M.BDREFLAN = :PREFERENCIA
            UNION ALL
            SELECT 1, M.BDMODELO, M.BDCONSUFINAL, I.BDCODCSTICMS, I.BDCODNAT, I.BDVLRICMS
            FROM OKA_EMP_TMOVSAI M JOIN OKA_EMP_TMOVSAIITENS I ON (I.BDCODEMP = M.BDCODEMP AND I.BDCHAVE = M.BDCHAVE)
            WHERE M.BDCODEMP = :PCODEMP AND M.BDREFLAN = :PREFERENCIA) D ON (D.BDTIPOMOV = P.BDTIPOMOV)
      WHERE P.BDCODPLANCONF1900 = :wPlano AND P.BDVLRAJU IN (0, 6) AND P.BDCODAJU IS NOT NULL
        AND (P.BDMODELO IS NULL OR P.BDMODELO = D.BDMODELO)
        AND (P.BDCONSUFINAL IS NULL OR P.BDCONSUFINAL = D.BDCONSUFINAL)
        AND (((P.BDCODCSTICMS IS NULL OR P.BDCODCSTICMS = D.BDCODCSTICMS)
              AND (P.BDCODNAT IS NULL OR P.BDCODNAT = D.BDCODNAT))
             OR EXISTS (SELECT 1 FROM OKA_BASE_TVINCCODPLANO1900 V
                        WHERE V.BDCODPLANCONF1900 = P.BDCODPLANCONF1900 AND V.BDCHAVE = P.BDCHAVE
                          AND (V.BDCODCSTICMS IS NULL OR V.BDCODCSTICMS = D.BDCODCSTICMS)
                          AND (V.BDCODNAT IS NULL OR V.BDCODNAT = D.BDCODNAT)))
        AND COALESCE(D.BDVLRICMS, 0) <> 0;
  END
END^

-- Writes the adjustments staged under session PSESSAO for company PCODEMP: one 1921 row per group
-- (BDCODEMP, BDEDITCHAVE, BDREFERENCIA, BDCODAJUICMS, BDDESCCOMP, BDCODSUBAPU, BDCODTIPO) with the sum
-- of its values, numbered PCHAVE - N + 1 ... PCHAVE for the N groups (PCHAVE is the highest order of
-- the block the server reserved), each with its link (period code 7, the group's reference); the
-- staged lines are emptied. Fewer orders than groups: nothing is written (EX_PLANO_1900_ORDENS).
CREATE OR ALTER EXCEPTION EX_PLANO_1900_ORDENS 'Ordens reservadas insuficientes para os ajustes do plano 1900.'^

CREATE OR ALTER PROCEDURE SP_COMMIT_PLANO_1900 (PSESSAO INTEGER, PCODEMP INTEGER, PCHAVE INTEGER)
AS
  DECLARE VARIABLE wQtd INTEGER;
  DECLARE VARIABLE wOrdem INTEGER;
  DECLARE VARIABLE wRef INTEGER;
  DECLARE VARIABLE wCodAju INTEGER;
  DECLARE VARIABLE wDesc VARCHAR(500);
  DECLARE VARIABLE wSubApu INTEGER;
  DECLARE VARIABLE wTipo INTEGER;
  DECLARE VARIABLE wValor NUMERIC(18,4);
BEGIN
  SELECT COUNT(*) FROM (SELECT 1 AS W FROM TMP_OKA_EMP_TMOVAJU1921_PL_TEMP T
                        WHERE T.BDSESSAO = :PSESSAO AND T.BDCODEMP = :PCODEMP
                        GROUP BY T.BDCODEMP, T.BDEDITCHAVE, T.BDREFERENCIA, T.BDCODAJUICMS, T.BDDESCCOMP,
                                 T.BDCODSUBAPU, T.BDCODTIPO) G
    INTO :wQtd;
  IF (wQtd = 0) THEN EXIT;
  IF (PCHAVE IS NULL OR PCHAVE < wQtd) THEN EXCEPTION EX_PLANO_1900_ORDENS;
  wOrdem = PCHAVE - wQtd;
  FOR SELECT T.BDREFERENCIA, T.BDCODAJUICMS, T.BDDESCCOMP, T.BDCODSUBAPU, T.BDCODTIPO, SUM(T.BDVALOR)
      FROM TMP_OKA_EMP_TMOVAJU1921_PL_TEMP T
      WHERE T.BDSESSAO = :PSESSAO AND T.BDCODEMP = :PCODEMP
      GROUP BY T.BDCODEMP, T.BDEDITCHAVE, T.BDREFERENCIA, T.BDCODAJUICMS, T.BDDESCCOMP, T.BDCODSUBAPU, T.BDCODTIPO
      ORDER BY T.BDCODSUBAPU, T.BDEDITCHAVE
      INTO :wRef, :wCodAju, :wDesc, :wSubApu, :wTipo, :wValor
  DO
  BEGIN
    wOrdem = wOrdem + 1;
    INSERT INTO OKA_EMP_TMOVAJU1921 (BDCODEMP, BDORDEM1921, BDCODSUBAPU, BDREFERENCIA, BDCODAJUICMS, BDDESCCOMP,
                                     BDVALOR, BDCODTIPO)
      VALUES (:PCODEMP, :wOrdem, :wSubApu, :wRef, :wCodAju, :wDesc, :wValor, :wTipo);
    INSERT INTO TOL_OKA_EMP_TMOVAJU1921 (BDCODEMP, BDORDEM1921, BDCODPERIODO, BDREFERENCIA)
      VALUES (:PCODEMP, :wOrdem, 7, :wRef);
  END
  DELETE FROM TMP_OKA_EMP_TMOVAJU1921_PL_TEMP WHERE BDSESSAO = :PSESSAO AND BDCODEMP = :PCODEMP;
END^

-- ---- the company's state parameters -------------------------------------------------------------
-- The company's state ICMS due-date parameters as of its registration reference (BDREFEMP).
CREATE OR ALTER VIEW VW_OKA_BASE_TEMPPAREST (BDCODEMP, BDREFEMP, BDDIAVCTOICMS, BDANTFERIADOICMS, BDVCTOMESICMS) AS
  SELECT E.BDCODEMP, E.BDREFEMP, E.BDDIAVCTOICMS, E.BDANTFERIADOICMS, E.BDVCTOMESICMS
  FROM TEMPRESAS E^

SET TERM ; ^
