-- The documents of the EFD Contribuições export that cite a referenced process (registers C111,
-- D111, D209, C509, C609, A111, F111, C489 and, with 'ALL', the 1010/1020 references).
-- SP_RET_REF_1010_1020_EXPORT(start, end, register) answers one row per document and process: the
-- process (BDREF, the key of OKA_EMP_TPROCREFC890) and the document (BDCODEMP, BDCHAVE) of the
-- companies of the run (TMP_EMPRESAS_SELECT), the process number and its origin indicator
-- (BDORDEMINDORIG: 1 judicial, 3 federal revenue service, 9 others, by the origin table), and the
-- movement kind of the document (BDMOVIMENTO).
-- A process counts when its validity meets the period (begun not after the end, ended not before
-- the start or open) and its number is given. With link rows (OKA_BASE_TPROCREF) it cites those
-- documents only; without, every document of its movement kind of the period, of its period of
-- entry (BDPERIODOLAN, aaaamm) and model when it has them. Each document must lie in the period:
-- entries by entry date, exits, readings and other documents by issue date, services by their
-- service date.
-- The register chooses the movement kinds: 'C509' entries (0), 'C609' exits (1), 'A111' services
-- taken and provided (2, 3), 'C489' readings (4), 'F111' other documents (5, 6), 'ALL' every one.
-- Exercised by tests/export/efd_contribuicoes/ProcessosContribuicoesTest.cpp.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE SP_RET_REF_1010_1020_EXPORT (W_DT_INI DATE, W_DT_FIM DATE, W_REGISTRO VARCHAR(10))
RETURNS (BDCODEMP INTEGER, BDREF INTEGER, BDCHAVE INTEGER, BDNUMPROC VARCHAR(60), BDORDEMINDORIG INTEGER,
         BDMOVIMENTO INTEGER)
AS
  DECLARE VARIABLE WPERIODO INTEGER;
  DECLARE VARIABLE WMODELO INTEGER;
  DECLARE VARIABLE WLIGADOS INTEGER;
  DECLARE VARIABLE WREG VARCHAR(10);
BEGIN
  WREG = UPPER(TRIM(COALESCE(W_REGISTRO, 'ALL')));
  FOR SELECT C.BDCODEMP, C.BDCHAVE, TRIM(C.BDNUMPROC), COALESCE(O.BDINDORIG, C.BDORDEMINDORIG), C.BDMOVIMENTO,
             NULLIF(C.BDPERIODOLAN, 0), NULLIF(C.BDMODELO, 0)
        FROM OKA_EMP_TPROCREFC890 C
        JOIN TMP_EMPRESAS_SELECT T ON (T.BDCODEMP = C.BDCODEMP)
        LEFT JOIN OKA_BASE_TTABINDORIG O ON (O.BDORDEMINDORIG = C.BDORDEMINDORIG)
       WHERE (C.BDDTINIVIG IS NULL OR C.BDDTINIVIG <= :W_DT_FIM)
         AND (C.BDDTFINVIG IS NULL OR C.BDDTFINVIG >= :W_DT_INI)
         AND TRIM(COALESCE(C.BDNUMPROC, '')) <> ''
         AND (:WREG = 'ALL' OR (:WREG = 'C509' AND C.BDMOVIMENTO = 0) OR (:WREG = 'C609' AND C.BDMOVIMENTO = 1)
              OR (:WREG = 'A111' AND C.BDMOVIMENTO IN (2, 3)) OR (:WREG = 'C489' AND C.BDMOVIMENTO = 4)
              OR (:WREG = 'F111' AND C.BDMOVIMENTO IN (5, 6)))
       ORDER BY C.BDCODEMP, C.BDCHAVE
        INTO :BDCODEMP, :BDREF, :BDNUMPROC, :BDORDEMINDORIG, :BDMOVIMENTO, :WPERIODO, :WMODELO
  DO
  BEGIN
    SELECT COUNT(*) FROM OKA_BASE_TPROCREF L WHERE L.BDCODEMP = :BDCODEMP AND L.BDCHAVE = :BDREF INTO :WLIGADOS;
    IF (BDMOVIMENTO = 0) THEN
      FOR SELECT M.BDCHAVE FROM OKA_EMP_TMOVENT M
           WHERE M.BDCODEMP = :BDCODEMP AND M.BDDATAENTRADAENT BETWEEN :W_DT_INI AND :W_DT_FIM
             AND (:WMODELO IS NULL OR M.BDMODELO = :WMODELO)
             AND (:WPERIODO IS NULL OR EXTRACT(YEAR FROM M.BDDATAENTRADAENT) * 100
                                       + EXTRACT(MONTH FROM M.BDDATAENTRADAENT) = :WPERIODO)
             AND (:WLIGADOS = 0 OR EXISTS (SELECT 1 FROM OKA_BASE_TPROCREF L WHERE L.BDCODEMP = M.BDCODEMP
                                             AND L.BDCHAVE = :BDREF AND L.BDCHAVELAN = M.BDCHAVE))
           ORDER BY M.BDCHAVE
            INTO :BDCHAVE
      DO SUSPEND;
    ELSE IF (BDMOVIMENTO = 1) THEN
      FOR SELECT M.BDCHAVE FROM OKA_EMP_TMOVSAI M
           WHERE M.BDCODEMP = :BDCODEMP AND M.BDDATAEMISSAO BETWEEN :W_DT_INI AND :W_DT_FIM
             AND (:WMODELO IS NULL OR M.BDMODELO = :WMODELO)
             AND (:WPERIODO IS NULL OR EXTRACT(YEAR FROM M.BDDATAEMISSAO) * 100
                                       + EXTRACT(MONTH FROM M.BDDATAEMISSAO) = :WPERIODO)
             AND (:WLIGADOS = 0 OR EXISTS (SELECT 1 FROM OKA_BASE_TPROCREF L WHERE L.BDCODEMP = M.BDCODEMP
                                             AND L.BDCHAVE = :BDREF AND L.BDCHAVELAN = M.BDCHAVE))
           ORDER BY M.BDCHAVE
            INTO :BDCHAVE
      DO SUSPEND;
    ELSE IF (BDMOVIMENTO IN (2, 3)) THEN
      FOR SELECT S.BDCHAVE FROM OKA_EMP_TMOVSER S
           WHERE S.BDCODEMP = :BDCODEMP AND S.BDTIPLAN = IIF(:BDMOVIMENTO = 2, 1, 0)
             AND IIF(S.BDTIPLAN = 1 AND (SELECT FIRST 1 PG.BDDATASERRECEXEC FROM TPARGER PG) IS NOT NULL
                     AND (S.BDDATAEMISSAO IS NULL
                          OR S.BDDATAEMISSAO >= (SELECT FIRST 1 PG.BDDATASERRECEXEC FROM TPARGER PG)),
                     S.BDDT_EXE_SERV, S.BDDATAEMISSAO) BETWEEN :W_DT_INI AND :W_DT_FIM
             AND (:WLIGADOS = 0 OR EXISTS (SELECT 1 FROM OKA_BASE_TPROCREF L WHERE L.BDCODEMP = S.BDCODEMP
                                             AND L.BDCHAVE = :BDREF AND L.BDCHAVELAN = S.BDCHAVE))
           ORDER BY S.BDCHAVE
            INTO :BDCHAVE
      DO SUSPEND;
    ELSE IF (BDMOVIMENTO = 4) THEN
      FOR SELECT R.BDCHAVE FROM OKA_EMP_TREDZ R
           WHERE R.BDCODEMP = :BDCODEMP AND R.BDDATAREDZ BETWEEN :W_DT_INI AND :W_DT_FIM
             AND (:WLIGADOS = 0 OR EXISTS (SELECT 1 FROM OKA_BASE_TPROCREF L WHERE L.BDCODEMP = R.BDCODEMP
                                             AND L.BDCHAVE = :BDREF AND L.BDCHAVELAN = R.BDCHAVE))
           ORDER BY R.BDCHAVE
            INTO :BDCHAVE
      DO SUSPEND;
    ELSE IF (BDMOVIMENTO IN (5, 6)) THEN
      FOR SELECT F.BDCHAVE FROM OKA_EMP_TMOVDEMAISDOC_F100 F
           WHERE F.BDCODEMP = :BDCODEMP AND F.BDDATAEMISSAO BETWEEN :W_DT_INI AND :W_DT_FIM
             AND ((:BDMOVIMENTO = 5 AND F.BDIND_OPER = 0) OR (:BDMOVIMENTO = 6 AND F.BDIND_OPER IN (1, 2)))
             AND (:WLIGADOS = 0 OR EXISTS (SELECT 1 FROM OKA_BASE_TPROCREF L WHERE L.BDCODEMP = F.BDCODEMP
                                             AND L.BDCHAVE = :BDREF AND L.BDCHAVELAN = F.BDCHAVE))
           ORDER BY F.BDCHAVE
            INTO :BDCHAVE
      DO SUSPEND;
  END
END^

SET TERM ; ^
