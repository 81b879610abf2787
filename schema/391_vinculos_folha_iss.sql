-- The binding of a city to its municipal ISS layouts in force at a reference, and the procedures
-- that hand an import session's Funrural rows and INSS withholdings to the payroll product.

CREATE EXCEPTION EXC_ESCRITA_TIPO_NFCONT 'Tipo de lançamento inválido para as notas de INSS da folha: use ENT ou SER.';

SET TERM ^ ;

-- The binding of the city in force at the reference (the latest one that started at or before
-- it); with reference 0 or NULL the latest binding. At most one row; none when the city has none.
-- The registry is read by name at run time (it is created after this procedure in a new database).
CREATE PROCEDURE OKA_SP_CONSULTA_VINCULOISS (PCODCID INTEGER, PREFERENCIA INTEGER)
RETURNS (BDCODTIPOISS INTEGER, BDCODTIPOISSEXP INTEGER)
AS
BEGIN
  FOR EXECUTE STATEMENT ('SELECT FIRST 1 V.BDCODTIPOISS, V.BDCODTIPOISSEXP FROM OKA_BASE_TVINCULOISS V '
      || 'WHERE V.BDCODCID = :C AND (COALESCE(:R, 0) <= 0 OR COALESCE(V.BDREFVINCISS, 0) <= :R) '
      || 'ORDER BY V.BDREFVINCISS DESC NULLS LAST') (C := PCODCID, R := PREFERENCIA)
      INTO :BDCODTIPOISS, :BDCODTIPOISSEXP
  DO
    SUSPEND;
END^

-- Copies the staged Funrural rows of outgoing entries of the session into the payroll product's
-- commercialisation notes, numbered from PCHAVE (the first key of the block reserved for them).
CREATE PROCEDURE SP_GRAVANFPRODRURAL (PSESSAO INTEGER, PCHAVE INTEGER)
AS
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wEmp INTEGER;
  DECLARE VARIABLE wChaveYK INTEGER;
  DECLARE VARIABLE wVlrFun NUMERIC(18,4);
  DECLARE VARIABLE wAliqFun NUMERIC(18,4);
  DECLARE VARIABLE wVlrSenar NUMERIC(18,4);
  DECLARE VARIABLE wAliqSenar NUMERIC(18,4);
  DECLARE VARIABLE wVlrGil NUMERIC(18,4);
  DECLARE VARIABLE wAliqGil NUMERIC(18,4);
  DECLARE VARIABLE wIndCom INTEGER;
BEGIN
  wChave = PCHAVE;
  FOR SELECT F.BDCODEMP, F.BDCHAVE, F.BDVLRFUNRURAL, F.BDALIQFUNRURAL, F.BDVLRSENAR, F.BDALIQSENAR,
             F.BDVLRGILRAT, F.BDALIQGILRAT, F.BDORDEMINDCOM
      FROM TMP_OKA_TMOVSAIFUNRURAL_TEMP F
      WHERE F.BDSESSAO = :PSESSAO
      ORDER BY F.BDCODEMP, F.BDCHAVE
      INTO :wEmp, :wChaveYK, :wVlrFun, :wAliqFun, :wVlrSenar, :wAliqSenar, :wVlrGil, :wAliqGil, :wIndCom
  DO
  BEGIN
    INSERT INTO HDW_EMP_TCOMERCNFPRODRURAL (BDCODEMP, BDCHAVE, BDCHAVEYK, BDVLRFUNRURAL, BDALIQFUNRURAL, BDVLRSENAR,
                                            BDALIQSENAR, BDVLRGILRAT, BDALIQGILRAT, BDORDEMINDCOM, BDTIPOLAN)
    VALUES (:wEmp, :wChave, :wChaveYK, :wVlrFun, :wAliqFun, :wVlrSenar, :wAliqSenar, :wVlrGil, :wAliqGil, :wIndCom, 100);
    wChave = wChave + 1;
  END
END^

-- Copies the staged Funrural rows of incoming entries of the session into the payroll product's
-- rural-producer notes (type 100) and links each to its entry, numbered from PCHAVE. Replaced by 970.
CREATE PROCEDURE SP_GRAVAR_FUNRURAL (PSESSAO INTEGER, PCHAVE INTEGER)
AS
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wEmp INTEGER;
  DECLARE VARIABLE wChaveYK INTEGER;
  DECLARE VARIABLE wPercFPAS NUMERIC(18,4);
  DECLARE VARIABLE wPercRat NUMERIC(18,4);
  DECLARE VARIABLE wAquiRur INTEGER;
BEGIN
  wChave = PCHAVE;
  FOR SELECT F.BDCODEMP, F.BDCHAVE, F.BDALIQFPAS, F.BDALIQGILRAT, F.BDCODAQUIRUR
      FROM TMP_OKA_TMOVENTFUNRURAL_TEMP F
      WHERE F.BDSESSAO = :PSESSAO
      ORDER BY F.BDCODEMP, F.BDCHAVE
      INTO :wEmp, :wChaveYK, :wPercFPAS, :wPercRat, :wAquiRur
  DO
  BEGIN
    INSERT INTO HDWF_EMP_TNFPRODRURAL (BDCODEMP, BDCHAVE, BDPERCFPASNF, BDPERCRAT, BDCODAQUIRUR, BDTIPOLAN)
    VALUES (:wEmp, :wChave, :wPercFPAS, :wPercRat, :wAquiRur, 100);
    INSERT INTO TOL_OKA_EMP_TMOVENTRURAL (BDCODEMP, BDCHAVEYK, BDCHAVERH) VALUES (:wEmp, :wChaveYK, :wChave);
    wChave = wChave + 1;
  END
END^

-- Gives each staged withholding row of the session of kind PTIPLAN ('ENT' or 'SER') whose payroll
-- note has no DARF yet a new payroll contributory note (type 100) linked to the entry, numbered
-- from PCHAVE; a note of the entry without DARF is replaced by the new one. The session tables are
-- read by name at run time (they are made from their tables after this procedure). Replaced by 970.
CREATE PROCEDURE SP_GRAVAR_NFCONT_INSS_ENT_SER (PSESSAO INTEGER, PCHAVE INTEGER, PTIPLAN VARCHAR(3))
AS
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wEmp INTEGER;
  DECLARE VARIABLE wChaveYK INTEGER;
  DECLARE VARIABLE wAntiga INTEGER;
  DECLARE VARIABLE wLigacao VARCHAR(31);
BEGIN
  IF (PTIPLAN IS DISTINCT FROM 'ENT' AND PTIPLAN IS DISTINCT FROM 'SER') THEN
    EXCEPTION EXC_ESCRITA_TIPO_NFCONT;
  wLigacao = 'TOL_OKA_EMP_T' || PTIPLAN || 'INSSCONT';
  wChave = PCHAVE;
  FOR EXECUTE STATEMENT ('SELECT T.BDCODEMP, T.BDCHAVE, I.BDCHAVERH FROM TMP_OKA_EMP_TMOV' || PTIPLAN || 'RET_TEMP T '
      || 'LEFT OUTER JOIN ' || wLigacao || ' I ON (T.BDCODEMP = I.BDCODEMP AND T.BDCHAVE = I.BDCHAVEYK) '
      || 'LEFT OUTER JOIN HDWF_EMP_TNFCONT N ON (I.BDCODEMP = N.BDCODEMP AND I.BDCHAVERH = N.BDCHAVE) '
      || 'LEFT OUTER JOIN HDWF_EMP_DARF_TNFCONT H ON (N.BDCODEMP = H.BDCODEMP AND N.BDCHAVE = H.BDCHAVE) '
      || 'WHERE T.BDSESSAO = :S AND H.BDCODEMP IS NULL ORDER BY T.BDCODEMP, T.BDCHAVE') (S := PSESSAO)
      INTO :wEmp, :wChaveYK, :wAntiga
  DO
  BEGIN
    IF (wAntiga IS NOT NULL) THEN
    BEGIN
      EXECUTE STATEMENT ('DELETE FROM ' || wLigacao || ' WHERE BDCODEMP = :E AND BDCHAVEYK = :K AND BDCHAVERH = :A')
        (E := wEmp, K := wChaveYK, A := wAntiga);
      DELETE FROM HDWF_EMP_TNFCONT WHERE BDCODEMP = :wEmp AND BDCHAVE = :wAntiga;
    END
    INSERT INTO HDWF_EMP_TNFCONT (BDCODEMP, BDCHAVE, BDTIPOLAN) VALUES (:wEmp, :wChave, 100);
    EXECUTE STATEMENT ('INSERT INTO ' || wLigacao || ' (BDCODEMP, BDCHAVEYK, BDCHAVERH) VALUES (:E, :K, :C)')
      (E := wEmp, K := wChaveYK, C := wChave);
    wChave = wChave + 1;
  END
END^

SET TERM ; ^
