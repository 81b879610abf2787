-- Automatic installments of imported entries. Exercised by
-- tests/entries/installments/ParcelasGeracaoTest.cpp. Applied whole by every creation and update of a
-- database (CREATE OR ALTER), after the tables.

SET TERM ^ ;

-- Set-based generation of the installments of an import session (or of an action-plan run copied
-- into the session tables): for every entry of the session, kind and company with a deferred payment
-- (BDCONDPGTO 1), when the company generates its installments automatically (BDLANCAPARCELAAUTO)
-- with its payment plan (BDCODIGOPLA), the installments of that plan are written to the session's
-- installment table, as the installment manager generates them: the note value split in two
-- decimals with the residue on installment 1, due dates from the plan's day list or its day step
-- counted from the entry date, the document number as duplicata; the withholdings staged with the
-- entry (PIS, COFINS, CSLL, income tax, ISS) that the company spreads over installments (its
-- BDRETPAR flags) are deducted from the installments and shared by their gross value, the last
-- installment taking the residue. A plan that cannot give the installments raises E_PARCELAS_AUT and
-- nothing of the call is kept.
CREATE OR ALTER EXCEPTION E_PARCELAS_AUT 'Parcelamento automático inválido.'^

-- Action-plan payment conditions of an import session: the session rows already carry the
-- condition chosen, so there is nothing to prepare before the generation.
CREATE OR ALTER PROCEDURE SP_PREPARA_PLANOTROCA_IMP (PSESSAO INTEGER, PTIPO VARCHAR(3), PCODEMP INTEGER,
  PREFERENCIA INTEGER)
AS
BEGIN
  EXIT;
END^

CREATE OR ALTER PROCEDURE SP_GERAR_PARCELAS_AUT (PSESSAO INTEGER, PTIPO VARCHAR(3), PCODEMP INTEGER,
  PREFERENCIA INTEGER, PIMPORTACAO VARCHAR(5))
AS
  DECLARE wCab VARCHAR(63);
  DECLARE wPar VARCHAR(63);
  DECLARE wRet VARCHAR(63);
  DECLARE fPIS SMALLINT; DECLARE fCOF SMALLINT; DECLARE fCSLL SMALLINT; DECLARE fIR SMALLINT; DECLARE fISS SMALLINT;
  DECLARE rPIS NUMERIC(18,4); DECLARE rCOF NUMERIC(18,4); DECLARE rCSLL NUMERIC(18,4); DECLARE rIR NUMERIC(18,4);
  DECLARE rISS NUMERIC(18,4);
  DECLARE sPIS NUMERIC(18,4); DECLARE sCOF NUMERIC(18,4); DECLARE sCSLL NUMERIC(18,4); DECLARE sIR NUMERIC(18,4);
  DECLARE sISS NUMERIC(18,4);
  DECLARE pPIS NUMERIC(18,4); DECLARE pCOF NUMERIC(18,4); DECLARE pCSLL NUMERIC(18,4); DECLARE pIR NUMERIC(18,4);
  DECLARE pISS NUMERIC(18,4);
  DECLARE wLiquido NUMERIC(18,4);
  DECLARE wBruto NUMERIC(18,4);
  DECLARE wRestoBruto NUMERIC(18,4);
  DECLARE wBrutoI NUMERIC(18,4);
  DECLARE wPerc DOUBLE PRECISION;
  DECLARE wData VARCHAR(63);
  DECLARE wValorCol VARCHAR(63);
  DECLARE wDocCol VARCHAR(63);
  DECLARE wDataEmissao VARCHAR(63);
  DECLARE wAuto VARCHAR(5);
  DECLARE wPla INTEGER;
  DECLARE wQtd INTEGER;
  DECLARE wPasso INTEGER;
  DECLARE wQtdDias INTEGER;
  DECLARE wChave INTEGER;
  DECLARE wValor NUMERIC(18,4);
  DECLARE wBase DATE;
  DECLARE wDoc VARCHAR(60);
  DECLARE wParcela NUMERIC(18,4);
  DECLARE wResto NUMERIC(18,4);
  DECLARE wValorI NUMERIC(18,4);
  DECLARE wDias INTEGER;
  DECLARE i INTEGER;
BEGIN
  wValorCol = 'BDVALORNOTA'; wDocCol = 'BDNUMDOCINI'; wDataEmissao = 'BDDATAEMISSAO';
  IF (PTIPO = 'ENT') THEN
  BEGIN
    wCab = 'TMP_OKA_EMP_TMOVENT_TEMP'; wPar = 'TMP_OKA_EMP_TMOVENTPAR_TEMP'; wData = 'BDDATAENTRADAENT';
    wRet = 'TMP_OKA_EMP_TMOVENTRET_TEMP';
  END
  ELSE IF (PTIPO = 'SAI') THEN
  BEGIN
    wCab = 'TMP_OKA_EMP_TMOVSAI_TEMP'; wPar = 'TMP_OKA_EMP_TMOVSAIPAR_TEMP'; wData = 'BDDATASAIDA';
    wRet = 'TMP_OKA_EMP_TMOVSAIRET_TEMP';
  END
  ELSE IF (PTIPO = 'SER') THEN
  BEGIN
    wCab = 'TMP_OKA_EMP_TMOVSER_TEMP'; wPar = 'TMP_OKA_EMP_TMOVSERPAR_TEMP'; wData = 'BDDATAEMISSAO';
    wRet = 'TMP_OKA_EMP_TMOVSERRET_TEMP';
  END
  ELSE IF (PTIPO = 'DEM') THEN
  BEGIN
    -- physical name of TMP_OKA_EMP_TMOVDEMAISDOC_F100_TEMP
    -- The other documents keep the operation's value and date; their installments carry no duplicata
    -- (as those generated for the documents held in memory). Their withholdings are never staged
    -- (the session's commit refuses a staged document with withholdings).
    wCab = 'TMP_OKA_EMP_TMOVDEMDOCF100_TEMP'; wPar = 'TMP_OKA_EMP_TMOVF100PAR_TEMP'; wData = 'BDDT_OPER';
    wValorCol = 'BDVL_OPER'; wDocCol = 'CAST(NULL AS VARCHAR(60))'; wDataEmissao = 'BDDT_OPER';
  END
  ELSE
    EXIT;

  wAuto = NULL; wPla = NULL;
  SELECT BDLANCAPARCELAAUTO, BDCODIGOPLA,
         IIF(UPPER(COALESCE(BDRETPARPIS, '')) = 'TRUE', 1, 0), IIF(UPPER(COALESCE(BDRETPARCOFINS, '')) = 'TRUE', 1, 0),
         IIF(UPPER(COALESCE(BDRETPARCSLL, '')) = 'TRUE', 1, 0), IIF(UPPER(COALESCE(BDRETPARIRRF, '')) = 'TRUE', 1, 0),
         IIF(UPPER(COALESCE(BDRETPARISSQN, '')) = 'TRUE', 1, 0)
    FROM TEMPRESAS WHERE BDCODEMP = :PCODEMP INTO :wAuto, :wPla, :fPIS, :fCOF, :fCSLL, :fIR, :fISS;
  IF (UPPER(COALESCE(wAuto, 'FALSE')) <> 'TRUE' OR COALESCE(wPla, 0) <= 0) THEN
    EXIT;

  wQtd = NULL; wPasso = NULL;
  SELECT BDQTDPARCELAS, BDNUMDIAS FROM TPLANO_PAGAMENTO WHERE BDCODIGOPLA = :wPla INTO :wQtd, :wPasso;
  IF (COALESCE(wQtd, 0) < 1) THEN
    EXCEPTION E_PARCELAS_AUT 'Plano de pagamento ' || wPla || ' da empresa ' || PCODEMP ||
      ' sem quantidade de parcelas: parcelas automáticas não geradas.';
  SELECT COUNT(*) FROM TPLANO_PAGAMENTO_DIAS WHERE BDCODIGOPLA = :wPla INTO :wQtdDias;
  IF (wQtdDias > 0 AND wQtdDias < wQtd) THEN
    EXCEPTION E_PARCELAS_AUT 'Plano de pagamento ' || wPla || ' com menos dias do que parcelas: ' ||
      'parcelas automáticas não geradas.';
  IF (wQtdDias = 0 AND COALESCE(wPasso, 0) <= 0) THEN
    EXCEPTION E_PARCELAS_AUT 'Plano de pagamento ' || wPla || ' sem dias de vencimento nem intervalo: ' ||
      'parcelas automáticas não geradas.';

  FOR EXECUTE STATEMENT 'SELECT BDCHAVE, ' || wValorCol || ', COALESCE(' || wData || ', ' || wDataEmissao || '), ' ||
      wDocCol || ' FROM ' ||
      wCab || ' WHERE BDSESSAO = ' || PSESSAO || ' AND BDCODEMP = ' || PCODEMP || ' AND BDCONDPGTO = 1'
      INTO :wChave, :wValor, :wBase, :wDoc
  DO
  BEGIN
    -- Withholdings staged with the entry (none for other documents).
    rPIS = 0; rCOF = 0; rCSLL = 0; rIR = 0; rISS = 0;
    IF (wRet IS NOT NULL) THEN
      EXECUTE STATEMENT ('SELECT COALESCE(SUM(BDVLRPIS), 0), COALESCE(SUM(BDVLRCOFINS), 0), COALESCE(SUM(BDVLRCSOCIAL), 0), '
        || 'COALESCE(SUM(BDVLRIR), 0), COALESCE(SUM(BDISSRET), 0) FROM ' || wRet
        || ' WHERE BDSESSAO = ? AND BDCODEMP = ? AND BDCHAVE = ?') (PSESSAO, PCODEMP, wChave)
        INTO :rPIS, :rCOF, :rCSLL, :rIR, :rISS;
    wBruto = COALESCE(wValor, 0);
    wLiquido = wBruto - fPIS * rPIS - fCOF * rCOF - fCSLL * rCSLL - fIR * rIR - fISS * rISS;
    IF (wLiquido > 0) THEN
    BEGIN
      EXECUTE STATEMENT ('DELETE FROM ' || wPar || ' WHERE BDSESSAO = ? AND BDCODEMP = ? AND BDCHAVE = ?')
        (PSESSAO, PCODEMP, wChave);
      wParcela = ROUND(CAST(wLiquido AS DOUBLE PRECISION) / wQtd, 2);
      wResto = wLiquido - wParcela * wQtd;
      wBrutoI = ROUND(CAST(wBruto AS DOUBLE PRECISION) / wQtd, 2);
      wRestoBruto = wBruto - wBrutoI * wQtd;
      sPIS = 0; sCOF = 0; sCSLL = 0; sIR = 0; sISS = 0;
      i = 1;
      WHILE (i <= wQtd) DO
      BEGIN
        IF (wQtdDias > 0) THEN
          SELECT BDDIAS FROM TPLANO_PAGAMENTO_DIAS WHERE BDCODIGOPLA = :wPla ORDER BY BDORDEM ROWS :i TO :i
            INTO :wDias;
        ELSE
          wDias = wPasso * i;
        wValorI = wParcela;
        IF (i = 1) THEN
          wValorI = wParcela + wResto;
        wPerc = ROUND(CAST(IIF(i = 1, wBrutoI + wRestoBruto, wBrutoI) AS DOUBLE PRECISION) * 100 / wBruto, 4);
        IF (i < wQtd) THEN
        BEGIN
          pPIS = IIF(fPIS = 1 AND rPIS > 0, ROUND(rPIS * wPerc / 100, 2), 0);
          pCOF = IIF(fCOF = 1 AND rCOF > 0, ROUND(rCOF * wPerc / 100, 2), 0);
          pCSLL = IIF(fCSLL = 1 AND rCSLL > 0, ROUND(rCSLL * wPerc / 100, 2), 0);
          pIR = IIF(fIR = 1 AND rIR > 0, ROUND(rIR * wPerc / 100, 2), 0);
          pISS = IIF(fISS = 1 AND rISS > 0, ROUND(rISS * wPerc / 100, 2), 0);
        END
        ELSE
        BEGIN
          -- the last installment takes what is left of each spread withholding
          pPIS = fPIS * rPIS - sPIS; pCOF = fCOF * rCOF - sCOF; pCSLL = fCSLL * rCSLL - sCSLL;
          pIR = fIR * rIR - sIR; pISS = fISS * rISS - sISS;
        END
        sPIS = sPIS + pPIS; sCOF = sCOF + pCOF; sCSLL = sCSLL + pCSLL; sIR = sIR + pIR; sISS = sISS + pISS;
        EXECUTE STATEMENT ('INSERT INTO ' || wPar || ' (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMPAR, BDPARCELAPAR, ' ||
          'BDCODIGOPLA, BDDUPLICATAPAR, BDVALORPAR, BDVALORBRUTO, BDDATAVENCTOPAR, BDVALORRETPIS, BDVALORRETCOFINS, ' ||
          'BDVALORRETCSLL, BDVALORRETIRRF, BDVALORRETISSQN, BDVALORRETINSS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ' ||
          '?, ?, ?, ?, ?, 0)')
          (PSESSAO, PCODEMP, wChave, i, i, wPla, wDoc, wValorI, IIF(i = 1, wBrutoI + wRestoBruto, wBrutoI),
           wBase + wDias, pPIS, pCOF, pCSLL, pIR, pISS);
        i = i + 1;
      END
    END
  END
END^

SET TERM ; ^
