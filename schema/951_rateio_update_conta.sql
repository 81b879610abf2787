-- Account-update rows of the postings of items' apportionment lines, as earlier versions wrote them:
-- without the line's configuration, so without the search classification a re-accounting of the
-- period finds a posting's family by. Each such row takes the plan and configuration key of the line
-- its posting was made for (the line its link names); TBIU_TOL_UPDATE_CONTA_CLASSIF then gives it
-- the configuration's classification. Rows that already name a configuration or a classification
-- stay as they are; running the file again changes nothing.

SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE wEmp INTEGER;
  DECLARE wChave INTEGER;
  DECLARE wPlano INTEGER;
  DECLARE wConfig INTEGER;
BEGIN
  FOR SELECT COALESCE(NULLIF(T.BDCODEMPNAB, 0), T.BDCODEMP), T.BDCHAVE, R.BDCODPLANOONLINE, R.BDCHAVEONLINE
        FROM TOL_OKA_EMP_TMOVRATENT T
        JOIN OKA_EMP_TMOVRATENT R ON (R.BDCODEMP = T.BDCODEMP AND R.BDCHAVE = T.BDCHAVELAN
                                      AND R.BDORDEM = T.BDORDEM AND R.BDORDEMRAT = T.BDORDEMRAT)
      UNION ALL
      SELECT COALESCE(NULLIF(T.BDCODEMPNAB, 0), T.BDCODEMP), T.BDCHAVE, R.BDCODPLANOONLINE, R.BDCHAVEONLINE
        FROM TOL_OKA_EMP_TMOVRATSAI T
        JOIN OKA_EMP_TMOVRATSAI R ON (R.BDCODEMP = T.BDCODEMP AND R.BDCHAVE = T.BDCHAVELAN
                                      AND R.BDORDEM = T.BDORDEM AND R.BDORDEMRAT = T.BDORDEMRAT)
      UNION ALL
      SELECT COALESCE(NULLIF(T.BDCODEMPNAB, 0), T.BDCODEMP), T.BDCHAVE, R.BDCODPLANOONLINE, R.BDCHAVEONLINE
        FROM TOL_OKA_EMP_TMOVRATSER T
        JOIN OKA_EMP_TMOVRATSER R ON (R.BDCODEMP = T.BDCODEMP AND R.BDCHAVE = T.BDCHAVELAN
                                      AND R.BDORDEM = T.BDORDEM AND R.BDORDEMRAT = T.BDORDEMRAT)
      INTO :wEmp, :wChave, :wPlano, :wConfig
  DO
    IF (COALESCE(wConfig, 0) > 0) THEN
      UPDATE TOL_UPDATE_CONTA U
         SET U.BDCODPLANOONLINE = :wPlano, U.BDCHAVE = :wConfig
       WHERE U.BDCODEMP = :wEmp AND U.BDCHAVELAN = :wChave
         AND COALESCE(U.BDCHAVE, 0) = 0 AND COALESCE(TRIM(U.BDCLASSIFBUSCA), '') = '';
END^

SET TERM ; ^
