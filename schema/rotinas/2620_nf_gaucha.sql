-- The NF Gaúcha file of a company and month (Rio Grande do Sul), written as TEXPORTACAO_SPED rows
-- under PID in the order of BDSEQ. Exercised by tests/export/sc_rs/ExportacaoNFGauchaTest.cpp.
--
-- The state's layout is not at hand; this is a provisional rule of ours, a delimited layout:
--   |0000|CNPJ digits|state registration digits|MMYYYY of PREFERENCIA|S or N (rectifying)|
--   |1000|model|series|number|issue date DDMMYYYY|participant CNPJ or CPF digits|total amount with
--         two decimals and a decimal comma|, one per exit note of the company issued in the month
--         (PREFERENCIA, within PINICIO to PFIM), not cancelled, in issue date and number order;
--   |9999|lines of the file, itself included|.
-- PRETIFICADORA is -1 for a rectifying file and 0 otherwise.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE SP_EXPORTA_NF_GAUCHA (PEMPRESA INTEGER, PREFERENCIA INTEGER, PINICIO DATE, PFIM DATE,
  PRETIFICADORA INTEGER, PID VARCHAR(30))
AS
  DECLARE VARIABLE wSeq INTEGER = 0;
  DECLARE VARIABLE wCNPJ VARCHAR(30);
  DECLARE VARIABLE wIE VARCHAR(30);
  DECLARE VARIABLE wLinha VARCHAR(4000);
  DECLARE VARIABLE wIni DATE;
  DECLARE VARIABLE wFim DATE;
BEGIN
  wIni = CAST(SUBSTRING(CAST(PREFERENCIA AS VARCHAR(6)) FROM 1 FOR 4) || '-' ||
              SUBSTRING(CAST(PREFERENCIA AS VARCHAR(6)) FROM 5 FOR 2) || '-01' AS DATE);
  wFim = DATEADD(-1 DAY TO DATEADD(1 MONTH TO wIni));
  IF (PINICIO IS NOT NULL AND PINICIO > wIni) THEN wIni = PINICIO;
  IF (PFIM IS NOT NULL AND PFIM < wFim) THEN wFim = PFIM;
  SELECT REPLACE(REPLACE(REPLACE(COALESCE(E.BDCNPJEMP, ''), '.', ''), '/', ''), '-', ''),
         REPLACE(REPLACE(REPLACE(COALESCE(E.BDIEEMP, ''), '.', ''), '/', ''), '-', '')
    FROM TEMPRESAS E WHERE E.BDCODEMP = :PEMPRESA INTO :wCNPJ, :wIE;
  wSeq = 1;
  INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDLINHA, BDREFERENCIA) VALUES (:PID, :wSeq, '0000',
    '|0000|' || COALESCE(:wCNPJ, '') || '|' || COALESCE(:wIE, '') || '|' ||
    SUBSTRING(CAST(:PREFERENCIA AS VARCHAR(6)) FROM 5 FOR 2) || SUBSTRING(CAST(:PREFERENCIA AS VARCHAR(6)) FROM 1 FOR 4) ||
    '|' || IIF(:PRETIFICADORA <> 0, 'S', 'N') || '|', :PREFERENCIA);
  FOR SELECT '|1000|' || COALESCE(S.BDMODELO, 0) || '|' || TRIM(COALESCE(S.BDSERIE, '')) || '|' ||
             COALESCE(S.BDNUMDOCINI, 0) || '|' ||
             LPAD(EXTRACT(DAY FROM S.BDDATAEMISSAO), 2, '0') || LPAD(EXTRACT(MONTH FROM S.BDDATAEMISSAO), 2, '0') ||
             EXTRACT(YEAR FROM S.BDDATAEMISSAO) || '|' ||
             REPLACE(REPLACE(REPLACE(COALESCE(T.BDCGCTER, ''), '.', ''), '/', ''), '-', '') || '|' ||
             REPLACE(CAST(CAST(COALESCE((SELECT SUM(I.BDVLRCONTAB) FROM OKA_EMP_TMOVSAIITENS I
                                        WHERE I.BDCODEMP = S.BDCODEMP AND I.BDCHAVE = S.BDCHAVE), 0)
                          AS NUMERIC(18, 2)) AS VARCHAR(30)), '.', ',') || '|'
      FROM OKA_EMP_TMOVSAI S
      LEFT JOIN TTERCEIRO T ON (T.BDCODTER = S.BDCODTER)
      WHERE S.BDCODEMP = :PEMPRESA AND S.BDDATAEMISSAO BETWEEN :wIni AND :wFim
        AND COALESCE(S.BDCODSITNF, 0) NOT IN (2, 3, 4, 5)
      ORDER BY S.BDDATAEMISSAO, S.BDNUMDOCINI, S.BDCHAVE
      INTO :wLinha
  DO
  BEGIN
    wSeq = wSeq + 1;
    INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDLINHA, BDREFERENCIA) VALUES (:PID, :wSeq, '1000', :wLinha, :PREFERENCIA);
  END
  wSeq = wSeq + 1;
  INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDLINHA, BDREFERENCIA)
    VALUES (:PID, :wSeq, '9999', '|9999|' || :wSeq || '|', :PREFERENCIA);
END^

SET TERM ; ^
