-- Set-based generation of the installments of an import session (or of an action-plan run copied
-- into the session tables): for every entry of the session, kind and company with a deferred payment
-- (BDCONDPGTO 1), when the company generates its installments automatically (BDLANCAPARCELAAUTO)
-- with its payment plan (BDCODIGOPLA), the installments of that plan are written to the session's
-- installment table, as the installment manager generates them: the note value split in two
-- decimals with the residue on installment 1, due dates from the plan's day list or its day step
-- counted from the entry date, the document number as duplicata. A plan that cannot give the
-- installments raises E_PARCELAS_AUT and nothing of the call is kept.

CREATE EXCEPTION E_PARCELAS_AUT 'Parcelamento automático inválido.';

SET TERM ^ ;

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
  DECLARE wData VARCHAR(63);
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
  IF (PTIPO = 'ENT') THEN
  BEGIN
    wCab = 'TMP_OKA_EMP_TMOVENT_TEMP'; wPar = 'TMP_OKA_EMP_TMOVENTPAR_TEMP'; wData = 'BDDATAENTRADAENT';
  END
  ELSE IF (PTIPO = 'SAI') THEN
  BEGIN
    wCab = 'TMP_OKA_EMP_TMOVSAI_TEMP'; wPar = 'TMP_OKA_EMP_TMOVSAIPAR_TEMP'; wData = 'BDDATASAIDA';
  END
  ELSE IF (PTIPO = 'SER') THEN
  BEGIN
    wCab = 'TMP_OKA_EMP_TMOVSER_TEMP'; wPar = 'TMP_OKA_EMP_TMOVSERPAR_TEMP'; wData = 'BDDATAEMISSAO';
  END
  ELSE IF (PTIPO = 'DEM') THEN
  BEGIN
    -- physical name of TMP_OKA_EMP_TMOVDEMAISDOC_F100_TEMP
    wCab = 'TMP_OKA_EMP_TMOVDEMDOCF100_TEMP'; wPar = 'TMP_OKA_EMP_TMOVF100PAR_TEMP'; wData = 'BDDATAEMISSAO';
  END
  ELSE
    EXIT;

  wAuto = NULL; wPla = NULL;
  SELECT BDLANCAPARCELAAUTO, BDCODIGOPLA FROM TEMPRESAS WHERE BDCODEMP = :PCODEMP INTO :wAuto, :wPla;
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

  FOR EXECUTE STATEMENT 'SELECT BDCHAVE, BDVALORNOTA, COALESCE(' || wData || ', BDDATAEMISSAO), BDNUMDOCINI FROM ' ||
      wCab || ' WHERE BDSESSAO = ' || PSESSAO || ' AND BDCODEMP = ' || PCODEMP || ' AND BDCONDPGTO = 1'
      INTO :wChave, :wValor, :wBase, :wDoc
  DO
  BEGIN
    IF (COALESCE(wValor, 0) > 0) THEN
    BEGIN
      EXECUTE STATEMENT ('DELETE FROM ' || wPar || ' WHERE BDSESSAO = ? AND BDCODEMP = ? AND BDCHAVE = ?')
        (PSESSAO, PCODEMP, wChave);
      wParcela = ROUND(CAST(wValor AS DOUBLE PRECISION) / wQtd, 2);
      wResto = wValor - wParcela * wQtd;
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
        EXECUTE STATEMENT ('INSERT INTO ' || wPar || ' (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMPAR, BDPARCELAPAR, ' ||
          'BDCODIGOPLA, BDDUPLICATAPAR, BDVALORPAR, BDVALORBRUTO, BDDATAVENCTOPAR, BDVALORRETPIS, BDVALORRETCOFINS, ' ||
          'BDVALORRETCSLL, BDVALORRETIRRF, BDVALORRETISSQN, BDVALORRETINSS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ' ||
          '0, 0, 0, 0, 0, 0)')
          (PSESSAO, PCODEMP, wChave, i, i, wPla, wDoc, wValorI, wValorI, wBase + wDias);
        i = i + 1;
      END
    END
  END
END^

SET TERM ; ^
