-- Applying a company's automatic cost-centre plan to the staged rows of an import session, with
-- the values of the client's application of a plan (replaces 752): each action's percentage of
-- the row's value rounded to two places, halves away from zero, and in each group of actions that
-- makes the whole (those that follow the movement, the debit ones, the credit ones) one action
-- takes what the others leave, so that the group adds up to the value: the group's last action
-- (highest order) of that group alone, else its last action. A per-CFOP line of a Redução Z
-- reading is matched on its own CFOP, as the client matches it.

SET TERM ^ ;

-- PMOV: 'SAI' (exits) or 'REDZ' (Redução Z per-CFOP lines); PCHAVE and PORDEM 0 for every row of
-- the session; PEXCLUIR 1 also empties the lines of a row no key applies to.
CREATE OR ALTER PROCEDURE SP_APLICA_PLANO_CC_AUTO (PMOV VARCHAR(10), PCODEMP INTEGER, PREF INTEGER,
  PSESSAO INTEGER, PCHAVE INTEGER, PORDEM INTEGER, PEXCLUIR SMALLINT)
RETURNS (BDLINHA VARCHAR(400))
AS
  DECLARE wPlano INTEGER;
  DECLARE wCentroPlano INTEGER;
  DECLARE wCentrosEmp INTEGER;
  DECLARE wNaoPermite BOOLEAN;
  DECLARE wChaveNota INTEGER;
  DECLARE wOrdem INTEGER;
  DECLARE wCodNat INTEGER;
  DECLARE wCond INTEGER;
  DECLARE wCodTer INTEGER;
  DECLARE wValor NUMERIC(18,4);
  DECLARE wDoc VARCHAR(60);
  DECLARE wChave INTEGER;
  DECLARE wCGCFil INTEGER;
  DECLARE wNatFil INTEGER;
  DECLARE wCondFil INTEGER;
  DECLARE wPontos INTEGER;
  DECLARE wMelhor INTEGER;
  DECLARE wEscolhida INTEGER;
  DECLARE wRejeita BOOLEAN;
  DECLARE wConf NUMERIC(18,4);
  DECLARE wDeb NUMERIC(18,4);
  DECLARE wCred NUMERIC(18,4);
  DECLARE wOrdemCC INTEGER;
  DECLARE aCentro INTEGER;
  DECLARE aConta INTEGER;
  DECLARE aPerc NUMERIC(18,4);
  DECLARE aConf VARCHAR(5);
  DECLARE aDeb VARCHAR(5);
  DECLARE aCred VARCHAR(5);
  DECLARE aLado INTEGER;
  DECLARE aOrdem INTEGER;
  DECLARE aValor NUMERIC(18,4);
  DECLARE wUltConf INTEGER;
  DECLARE wUltDeb INTEGER;
  DECLARE wUltCred INTEGER;
  DECLARE wGrupo INTEGER;
  DECLARE wSQL VARCHAR(2000);
BEGIN
  IF (PMOV IS NULL OR PMOV NOT IN ('SAI', 'REDZ') OR PSESSAO IS NULL OR PCODEMP IS NULL) THEN
    EXCEPTION EXC_PLANO_CC_AUTO_MOVIMENTO;
  wPlano = COALESCE((SELECT FIRST 1 COALESCE(E.BDCODPLANOCCAUTO, 0) FROM OKA_BASE_TEMPPARINTEG E
                     WHERE E.BDCODEMP = :PCODEMP AND E.BDREFEMP <= :PREF ORDER BY E.BDREFEMP DESC), 0);
  IF (wPlano = 0) THEN EXIT;
  SELECT FIRST 1 COALESCE(R.BDNAOPERMITERATEIOGRUPO, FALSE), COALESCE(R.BDCODCENTROS, 0) FROM TEMPRESAS_REF R
    WHERE R.BDCODEMP = :PCODEMP AND R.BDREFEMP <= :PREF ORDER BY R.BDREFEMP DESC
    INTO :wNaoPermite, :wCentrosEmp;
  wNaoPermite = COALESCE(wNaoPermite, FALSE);
  wCentrosEmp = COALESCE(wCentrosEmp, 0);
  wCentroPlano = COALESCE((SELECT P.BDCODCENTRO FROM OKA_BASE_TPLANOCCAUTOMATICO P
                           WHERE P.BDCODPLANOCCAUTO = :wPlano), 0);

  -- The readings' session tables come with a later part of the schema: the rows are read through a
  -- statement built here from integers only.
  IF (PMOV = 'SAI') THEN
    wSQL = 'SELECT I.BDCHAVE, I.BDORDEM, CAST(NULLIF(TRIM(I.BDCODNAT), '''') AS INTEGER), ' ||
           'COALESCE(I.BDCONDPGTO, M.BDCONDPGTO), M.BDCODTER, I.BDVLRCONTAB ' ||
           'FROM TMP_OKA_EMP_TMOVSAI_TEMP M JOIN TMP_OKA_EMP_TMOVSAIITENS_TEMP I ON (I.BDSESSAO = M.BDSESSAO ' ||
           'AND I.BDCODEMP = M.BDCODEMP AND I.BDCHAVE = M.BDCHAVE) WHERE M.BDSESSAO = ' || PSESSAO ||
           ' AND M.BDCODEMP = ' || PCODEMP ||
           IIF(COALESCE(PCHAVE, 0) = 0, '', ' AND M.BDCHAVE = ' || PCHAVE) ||
           IIF(COALESCE(PORDEM, 0) = 0, '', ' AND I.BDORDEM = ' || PORDEM) || ' ORDER BY 1, 2';
  ELSE
    wSQL = 'SELECT V.BDCHAVE, V.BDORDEMVARCFOP, V.BDCODNAT, V.BDCONDPGTO, V.BDCODTER, V.BDVLRCONTAB ' ||
           'FROM TMP_OKA_EMP_TREDZ_TEMP M JOIN TMP_OKA_EMP_TREDZVARCFOP_TEMP V ON (V.BDSESSAO = M.BDSESSAO ' ||
           'AND V.BDCODEMP = M.BDCODEMP AND V.BDCHAVE = M.BDCHAVE) WHERE M.BDSESSAO = ' || PSESSAO ||
           ' AND M.BDCODEMP = ' || PCODEMP ||
           IIF(COALESCE(PCHAVE, 0) = 0, '', ' AND M.BDCHAVE = ' || PCHAVE) ||
           IIF(COALESCE(PORDEM, 0) = 0, '', ' AND V.BDORDEMVARCFOP = ' || PORDEM) || ' ORDER BY 1, 2';
  FOR EXECUTE STATEMENT wSQL
      INTO :wChaveNota, :wOrdem, :wCodNat, :wCond, :wCodTer, :wValor
  DO
  BEGIN
    IF (COALESCE(wValor, 0) > 0) THEN
    BEGIN
      wCond = COALESCE(wCond, 0);
      wCodNat = COALESCE(wCodNat, 0);
      wDoc = COALESCE((SELECT R.BDRETORNO FROM TTERCEIRO T CROSS JOIN RETIRA_CHAR_ESPECIAL(T.BDCGCTER) R
                       WHERE T.BDCODTER = :wCodTer), '');
      wEscolhida = 0;
      wMelhor = 0;
      -- A plan of another cost-centre plan than the company's applies no key.
      IF (wCentroPlano = wCentrosEmp) THEN
      FOR SELECT F.BDCHAVE, COALESCE(F.BDCGCTERFIL, 0), COALESCE(F.BDCODNATFIL, 0), COALESCE(F.BDCONDPGTOFIL, 0)
          FROM OKA_BASE_TPLANOFILTROSCCAUTO F
          WHERE F.BDCODPLANOCCAUTO = :wPlano
            AND UPPER(COALESCE(IIF(:PMOV = 'SAI', F.BDMOVSAIFIL, F.BDREDZFIL), 'FALSE')) = 'TRUE'
            AND EXISTS (SELECT 1 FROM OKA_BASE_TPLANOACOESCCAUTO A
                        WHERE A.BDCODPLANOCCAUTO = F.BDCODPLANOCCAUTO AND A.BDCHAVE = F.BDCHAVE)
          ORDER BY F.BDCHAVE
          INTO :wChave, :wCGCFil, :wNatFil, :wCondFil
      DO
      BEGIN
        wPontos = 2;
        wRejeita = FALSE;
        IF (wNatFil > 0 OR EXISTS (SELECT 1 FROM OKA_BASE_TPLANOACOESCCAUTO_CFOP C
                                   WHERE C.BDCODPLANOCCAUTO = :wPlano AND C.BDCHAVE = :wChave)) THEN
        BEGIN
          IF ((wNatFil > 0 AND wNatFil = wCodNat) OR EXISTS (SELECT 1 FROM OKA_BASE_TPLANOACOESCCAUTO_CFOP C
              WHERE C.BDCODPLANOCCAUTO = :wPlano AND C.BDCHAVE = :wChave AND C.BDCODNAT = :wCodNat)) THEN
            wPontos = wPontos + 1;
          ELSE
            wRejeita = TRUE;
        END
        IF (wCondFil > 0) THEN
          IF (wCond + 1 = wCondFil) THEN wPontos = wPontos + 1; ELSE wRejeita = TRUE;
        IF (EXISTS (SELECT 1 FROM OKA_BASE_TPLANOACOESCCAUTO_TER P
                    WHERE P.BDCODPLANOCCAUTO = :wPlano AND P.BDCHAVE = :wChave)) THEN
        BEGIN
          IF (wDoc <> '' AND EXISTS (SELECT 1 FROM OKA_BASE_TPLANOACOESCCAUTO_TER P
                JOIN TTERCEIRO T ON (T.BDCODTER = P.BDCODTER) CROSS JOIN RETIRA_CHAR_ESPECIAL(T.BDCGCTER) R
                WHERE P.BDCODPLANOCCAUTO = :wPlano AND P.BDCHAVE = :wChave AND R.BDRETORNO = :wDoc)) THEN
            wPontos = wPontos + 1;
          ELSE
            wRejeita = TRUE;
        END
        -- CPF has 11 digits, CNPJ 14.
        IF (wCGCFil > 0) THEN
          IF ((wCGCFil = 1 AND CHAR_LENGTH(wDoc) = 14) OR (wCGCFil = 2 AND CHAR_LENGTH(wDoc) = 11)) THEN
            wPontos = wPontos + 1;
          ELSE
            wRejeita = TRUE;
        IF (NOT wRejeita) THEN
        BEGIN
          -- Exits and readings are exit-side: a company that forbids apportionment on group accounts
          -- rejects keys with debit actions.
          IF (wNaoPermite AND EXISTS (SELECT 1 FROM OKA_BASE_TPLANOACOESCCAUTO A WHERE A.BDCODPLANOCCAUTO = :wPlano
                AND A.BDCHAVE = :wChave AND UPPER(COALESCE(A.BDLANCADEB, 'FALSE')) = 'TRUE')) THEN
            wRejeita = TRUE;
          SELECT COALESCE(SUM(IIF(UPPER(COALESCE(A.BDLANCACONFORMEMOV, 'FALSE')) = 'TRUE', A.BDPERCENT, 0)), 0),
                 COALESCE(SUM(IIF(UPPER(COALESCE(A.BDLANCADEB, 'FALSE')) = 'TRUE', A.BDPERCENT, 0)), 0),
                 COALESCE(SUM(IIF(UPPER(COALESCE(A.BDLANCACRED, 'FALSE')) = 'TRUE', A.BDPERCENT, 0)), 0)
            FROM OKA_BASE_TPLANOACOESCCAUTO A WHERE A.BDCODPLANOCCAUTO = :wPlano AND A.BDCHAVE = :wChave
            INTO :wConf, :wDeb, :wCred;
          IF (wConf NOT IN (0, 100) OR wDeb NOT IN (0, 100) OR wCred NOT IN (0, 100)
              OR (wConf = 0 AND wDeb = 0 AND wCred = 0)) THEN
            wRejeita = TRUE;
        END
        IF (NOT wRejeita) THEN
        BEGIN
          IF (wPontos = 10) THEN
          BEGIN
            wEscolhida = wChave;
            LEAVE;
          END
          IF (wPontos > wMelhor) THEN
          BEGIN
            wMelhor = wPontos;
            wEscolhida = wChave;
          END
        END
      END

      IF (wEscolhida > 0 OR PEXCLUIR = 1) THEN
      BEGIN
        IF (PMOV = 'SAI') THEN
          DELETE FROM TMP_OKA_EMP_TMOVCCSAI_TEMP C WHERE C.BDSESSAO = :PSESSAO AND C.BDCODEMP = :PCODEMP
            AND C.BDCHAVE = :wChaveNota AND C.BDORDEM = :wOrdem;
        ELSE
          DELETE FROM TMP_OKA_EMP_TMOVCCREDZ_TEMP C WHERE C.BDSESSAO = :PSESSAO AND C.BDCODEMP = :PCODEMP
            AND C.BDCHAVE = :wChaveNota AND C.BDORDEMVARCFOP = :wOrdem;
      END
      IF (wEscolhida > 0) THEN
      BEGIN
        -- The action of each group that takes what the others leave: the group's last action of
        -- that group alone, else its last; an action found for an earlier group is not taken again.
        SELECT COALESCE(MAX(IIF(F.M AND NOT F.D AND NOT F.C, F.BDORDEM, NULL)), MAX(IIF(F.M, F.BDORDEM, NULL))),
               COALESCE(MAX(IIF(F.D AND NOT F.M AND NOT F.C, F.BDORDEM, NULL)), MAX(IIF(F.D, F.BDORDEM, NULL))),
               COALESCE(MAX(IIF(F.C AND NOT F.M AND NOT F.D, F.BDORDEM, NULL)), MAX(IIF(F.C, F.BDORDEM, NULL)))
          FROM (SELECT A.BDORDEM, UPPER(COALESCE(A.BDLANCACONFORMEMOV, 'FALSE')) = 'TRUE' AS M,
                       UPPER(COALESCE(A.BDLANCADEB, 'FALSE')) = 'TRUE' AS D,
                       UPPER(COALESCE(A.BDLANCACRED, 'FALSE')) = 'TRUE' AS C
                  FROM OKA_BASE_TPLANOACOESCCAUTO A
                 WHERE A.BDCODPLANOCCAUTO = :wPlano AND A.BDCHAVE = :wEscolhida) F
          INTO :wUltConf, :wUltDeb, :wUltCred;
        IF (wUltDeb = wUltConf) THEN wUltDeb = NULL;
        IF (wUltCred = wUltConf OR wUltCred = wUltDeb) THEN wUltCred = NULL;
        wOrdemCC = 0;
        FOR SELECT A.BDORDEM, A.BDCODCENTRO, A.BDCODTPCC, COALESCE(A.BDPERCENT, 0),
                   UPPER(COALESCE(A.BDLANCACONFORMEMOV, 'FALSE')), UPPER(COALESCE(A.BDLANCADEB, 'FALSE')),
                   UPPER(COALESCE(A.BDLANCACRED, 'FALSE'))
            FROM OKA_BASE_TPLANOACOESCCAUTO A WHERE A.BDCODPLANOCCAUTO = :wPlano AND A.BDCHAVE = :wEscolhida
            ORDER BY A.BDORDEM
            INTO :aOrdem, :aCentro, :aConta, :aPerc, :aConf, :aDeb, :aCred
        DO
        BEGIN
          wOrdemCC = wOrdemCC + 1;
          aValor = ROUND(:wValor * :aPerc / 100, 2);
          -- The group this action takes the remainder of: 1 following the movement, 2 debit, 3 credit.
          wGrupo = IIF(aOrdem = wUltConf, 1, IIF(aOrdem = wUltDeb, 2, IIF(aOrdem = wUltCred, 3, 0)));
          IF (wGrupo > 0) THEN
            aValor = wValor - (SELECT COALESCE(SUM(ROUND(:wValor * COALESCE(A.BDPERCENT, 0) / 100, 2)), 0)
                                 FROM OKA_BASE_TPLANOACOESCCAUTO A
                                WHERE A.BDCODPLANOCCAUTO = :wPlano AND A.BDCHAVE = :wEscolhida AND A.BDORDEM <> :aOrdem
                                  AND UPPER(COALESCE(IIF(:wGrupo = 1, A.BDLANCACONFORMEMOV,
                                            IIF(:wGrupo = 2, A.BDLANCADEB, A.BDLANCACRED)), 'FALSE')) = 'TRUE');
          aLado = IIF(aConf = 'TRUE', 1, IIF(aDeb = 'TRUE' AND aCred = 'TRUE', 2, IIF(aDeb = 'TRUE', 0,
                  IIF(aCred = 'TRUE', 1, NULL))));
          -- The account is the analytic account of that code in the company's cost-centre plan.
          IF (NOT EXISTS (SELECT 1 FROM CENTROS_TPCC T WHERE T.BDCODCENTRO = :wCentrosEmp AND T.BDCODTPCC = :aConta
                          AND T.BDTIPCTA = 1)) THEN
            aConta = 0;
          IF (PMOV = 'SAI') THEN
            INSERT INTO TMP_OKA_EMP_TMOVCCSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMCC, BDCODCENTRO,
              BDCODTPCC, BDVALOR, BDPERCENTUAL, BDDEBCRED)
            VALUES (:PSESSAO, :PCODEMP, :wChaveNota, :wOrdem, :wOrdemCC, :aCentro, :aConta,
              :aValor, :aPerc, :aLado);
          ELSE
            INSERT INTO TMP_OKA_EMP_TMOVCCREDZ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMCC,
              BDCODCENTRO, BDCODTPCC, BDVALOR, BDPERCENTUAL, BDVLRIMP, BDDEBCRED, BDCODNAT, BDCONDPGTO, BDCODTER)
            VALUES (:PSESSAO, :PCODEMP, :wChaveNota, :wOrdem, :wOrdemCC, :aCentro, :aConta,
              :aValor, :aPerc, 0, :aLado, :wCodNat, :wCond, :wCodTer);
        END
      END
      BDLINHA = 'Plano: ' || wPlano || ' - Lançamento de ' || TRIM(IIF(PMOV = 'SAI', 'saída', 'redução z')) ||
                ': Chave ' || wChaveNota ||
                IIF(PMOV = 'SAI', ' (CFOP: ' || wCodNat || ', ordem: ' || wOrdem || ')', ' (Ordem: ' || wOrdem || ')') ||
                IIF(wEscolhida = 0, ' - Nenhuma chave aplicada', ' - Chave de troca aplicada: ' || wEscolhida);
      SUSPEND;
    END
  END
END^

SET TERM ; ^
