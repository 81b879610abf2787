-- The São Paulo accumulated-credit files of a company over a period, written as TEXPORTACAO_SPED rows
-- under PID in the order of BDSEQ. Exercised by
-- tests/export/sp/ECredAcTest.cpp and tests/app/ExportarECredAcComandoTest.cpp.
--
-- Both files are delimited by "|" (a "|" inside a text becomes a blank), amounts with two decimals and
-- a decimal comma (IVA with four), dates DDMMYYYY, documents of the company issued in the period and
-- not cancelled (situations 2 to 5), in issue date, number and key order; block 9 counts each
-- register (9900), its own lines (9990) and the file's (9999); 0990 and 5990 count their blocks.
--
-- e-CredAc (registers of the state's layout): 0000 version "01", purpose, MMYYYY of the start, name,
-- CNPJ and state registration digits, CNAE, IBGE code of the city, state registration of the notice;
-- 0001 and 5001 with 0 (block with data) or 1; 0150 each participant of the exits (code, name, country,
-- CNPJ or CPF, registration, state, CEP, address fields empty, IBGE code, phone empty); 0300 each
-- framing of the company in force in the period (its number, the provision's code, annex, article,
-- item, line, paragraph, sub-item, letter, observation); 5315 each exit (issue date, the model as
-- officially written, series, number, participant, accounting value of its items, the highest
-- granted-credit rate of its items and the sum of their granted credit); 5325 under it each item
-- marked as generating accumulated credit (framing, IVA, PCM rate, estimated and generated credit).
-- This is a provisional rule of ours where the layout leaves the content to the taxpayer: the
-- species of 5315 is the model, and one 5325 is written per item.
--
-- e-CredRural (the state's layout is not at hand; a provisional rule of ours in the same frame):
-- 0000 version "01", purpose, MMYYYY, name, CNPJ, registration, IBGE code; 0001; 0150 each
-- participant of the period's entries and exits; 0200 each product written (code, description);
-- 0990; 5001; 5100 each entry (0) and exit (1): date, model, series, number, participant, accounting
-- value and ICMS of its items; 5110 under it each product line (product, quantity with four decimals,
-- value, ICMS): a transport document (models 07, 08, 57, 67) takes the transport product, a
-- communication one (21, 22, 62) the communication product when given, and with PPRODUNICO a
-- document's lines are summed into one under its first product; 5400 each credit adjustment of a
-- month of the period (number, MMYYYY, description, amount); 5990; block 9.

SET TERM ^ ;

-- One line of a produced file: its register is the text between the first two "|".
CREATE OR ALTER PROCEDURE SP_ECRED_GRAVA (PID VARCHAR(30), PSEQ INTEGER, PLINHA VARCHAR(4000))
AS
BEGIN
  INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDLINHA) VALUES (:PID, :PSEQ, SUBSTRING(:PLINHA FROM 2 FOR 4), :PLINHA);
END^

-- Block 9 of the lines under PID written so far (PSEQ the last sequence used).
CREATE OR ALTER PROCEDURE SP_ECRED_BLOCO9 (PID VARCHAR(30), PSEQ INTEGER)
AS
  DECLARE wSeq INTEGER;
  DECLARE wReg VARCHAR(4);
  DECLARE wQtd INTEGER;
  DECLARE wTipos INTEGER;
BEGIN
  wSeq = PSEQ + 1;
  EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, '|9001|0|');
  SELECT COUNT(DISTINCT BDREG) FROM TEXPORTACAO_SPED WHERE BDID = :PID INTO :wTipos;
  -- 9001 is counted among them; 9900, 9990 and 9999 come on top.
  wTipos = wTipos + 3;
  FOR SELECT BDREG, COUNT(*) FROM TEXPORTACAO_SPED WHERE BDID = :PID GROUP BY BDREG ORDER BY BDREG INTO :wReg, :wQtd
  DO
  BEGIN
    wSeq = wSeq + 1;
    EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, '|9900|' || :wReg || '|' || :wQtd || '|');
  END
  wSeq = wSeq + 1;
  EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, '|9900|9900|' || :wTipos || '|');
  wSeq = wSeq + 1;
  EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, '|9900|9990|1|');
  wSeq = wSeq + 1;
  EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, '|9900|9999|1|');
  wSeq = wSeq + 1;
  EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, '|9990|' || (:wTipos + 3) || '|');
  wSeq = wSeq + 1;
  EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, '|9999|' || :wSeq || '|');
END^

-- The 0150 lines of the participants of the company's documents in the period (PENTRADAS: entries too).
CREATE OR ALTER PROCEDURE SP_ECRED_0150 (PID VARCHAR(30), PSEQ INTEGER, PEMPRESA INTEGER, PINICIO DATE, PFIM DATE,
  PENTRADAS INTEGER) RETURNS (BDSEQ INTEGER)
AS
  DECLARE wLinha VARCHAR(4000);
BEGIN
  BDSEQ = PSEQ;
  FOR SELECT '|0150|' || T.BDCODTER || '|' || TRIM(REPLACE(COALESCE(T.BDNOMETER, ''), '|', ' ')) || '|' ||
             COALESCE(T.BDCODPAIS, 1058) || '|' ||
             REPLACE(REPLACE(REPLACE(COALESCE(T.BDCGCTER, ''), '.', ''), '/', ''), '-', '') || '|' ||
             REPLACE(REPLACE(REPLACE(COALESCE(T.BDIETER, ''), '.', ''), '/', ''), '-', '') || '|' ||
             COALESCE(U.BDSIGLAUF, '') || '|' || REPLACE(REPLACE(COALESCE(T.BDCEPTER, ''), '.', ''), '-', '') ||
             '|||||' || COALESCE(C.BDCODIBGE, '') || '||'
        FROM TTERCEIRO T
        LEFT JOIN TCIDADE C ON (C.BDCODCID = T.BDCODCID)
        LEFT JOIN TUF U ON (U.BDCODUF = COALESCE(T.BDCODUF, C.BDCODUF))
        WHERE T.BDCODTER IN (SELECT S.BDCODTER FROM OKA_EMP_TMOVSAI S WHERE S.BDCODEMP = :PEMPRESA
                               AND S.BDDATAEMISSAO BETWEEN :PINICIO AND :PFIM AND COALESCE(S.BDCODSITNF, 0) NOT IN (2, 3, 4, 5))
           OR (:PENTRADAS = 1 AND T.BDCODTER IN (SELECT E.BDCODTER FROM OKA_EMP_TMOVENT E WHERE E.BDCODEMP = :PEMPRESA
                               AND E.BDDATAEMISSAO BETWEEN :PINICIO AND :PFIM AND COALESCE(E.BDCODSITNF, 0) NOT IN (2, 3, 4, 5)))
        ORDER BY T.BDCODTER
        INTO :wLinha
  DO
  BEGIN
    BDSEQ = BDSEQ + 1;
    EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :BDSEQ, :wLinha);
  END
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE SP_EXPORTA_ECREDAC (PEMPRESA INTEGER, PINICIO DATE, PFIM DATE, PID VARCHAR(30),
  PFINALIDADE INTEGER, PIEINTIMA VARCHAR(20))
AS
  DECLARE wSeq INTEGER = 0;
  DECLARE wIni5 INTEGER;
  DECLARE wLinha VARCHAR(4000);
  DECLARE wChave INTEGER;
  DECLARE wRefIni INTEGER;
  DECLARE wRefFim INTEGER;
  DECLARE wTem INTEGER;
BEGIN
  wRefIni = EXTRACT(YEAR FROM PINICIO) * 100 + EXTRACT(MONTH FROM PINICIO);
  wRefFim = EXTRACT(YEAR FROM PFIM) * 100 + EXTRACT(MONTH FROM PFIM);
  SELECT '|0000|01|' || :PFINALIDADE || '|' || LPAD(EXTRACT(MONTH FROM :PINICIO), 2, '0') || EXTRACT(YEAR FROM :PINICIO) ||
         '|' || TRIM(REPLACE(COALESCE(E.BDNOMEMP, ''), '|', ' ')) || '|' ||
         REPLACE(REPLACE(REPLACE(COALESCE(E.BDCNPJEMP, ''), '.', ''), '/', ''), '-', '') || '|' ||
         REPLACE(REPLACE(REPLACE(COALESCE(E.BDIEEMP, ''), '.', ''), '/', ''), '-', '') || '|' ||
         COALESCE(E.BDCODCNAE, '') || '|' || COALESCE(C.BDCODIBGE, '') || '|' || COALESCE(:PIEINTIMA, '') || '|'
    FROM TEMPRESAS E LEFT JOIN TCIDADE C ON (C.BDCODCID = E.BDCODCID)
    WHERE E.BDCODEMP = :PEMPRESA INTO :wLinha;
  wSeq = 1;
  EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, :wLinha);
  wSeq = 2;
  EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, '|0001|0|');
  SELECT BDSEQ FROM SP_ECRED_0150(:PID, :wSeq, :PEMPRESA, :PINICIO, :PFIM, 0) INTO :wSeq;
  FOR SELECT '|0300|' || F.BDCODENQLEGAL || '|' || TRIM(COALESCE(L.BDCODEXP, '')) || '|' ||
             TRIM(REPLACE(COALESCE(F.BDANEXO, ''), '|', ' ')) || '|' || TRIM(REPLACE(COALESCE(F.BDARTIGO, ''), '|', ' ')) || '|' ||
             TRIM(REPLACE(COALESCE(F.BDINCISO, ''), '|', ' ')) || '|' || TRIM(REPLACE(COALESCE(F.BDALINEA, ''), '|', ' ')) || '|' ||
             TRIM(REPLACE(COALESCE(F.BDPARAGRAFO, ''), '|', ' ')) || '|' || TRIM(REPLACE(COALESCE(F.BDITEM, ''), '|', ' ')) || '|' ||
             TRIM(REPLACE(COALESCE(F.BDLETRA, ''), '|', ' ')) || '|' || TRIM(REPLACE(COALESCE(F.BDOBSERVACAO, ''), '|', ' ')) || '|'
        FROM OKA_EMP_TENQLEGAL_ECREDAC F
        LEFT JOIN OKA_BASE_TENQLEGAL L ON (L.BDCODLEGAL = F.BDCODLEGAL)
        WHERE F.BDCODEMP = :PEMPRESA AND COALESCE(F.BDREFINI, 0) <= :wRefFim
          AND (COALESCE(F.BDREFFIM, 0) = 0 OR F.BDREFFIM >= :wRefIni)
        ORDER BY F.BDCODENQLEGAL
        INTO :wLinha
  DO
  BEGIN
    wSeq = wSeq + 1;
    EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, :wLinha);
  END
  wSeq = wSeq + 1;
  EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, '|0990|' || :wSeq || '|');
  wIni5 = wSeq;
  SELECT COUNT(*) FROM OKA_EMP_TMOVSAI S WHERE S.BDCODEMP = :PEMPRESA AND S.BDDATAEMISSAO BETWEEN :PINICIO AND :PFIM
    AND COALESCE(S.BDCODSITNF, 0) NOT IN (2, 3, 4, 5) INTO :wTem;
  wSeq = wSeq + 1;
  EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, '|5001|' || IIF(:wTem > 0, 0, 1) || '|');
  FOR SELECT S.BDCHAVE,
             '|5315|' || LPAD(EXTRACT(DAY FROM S.BDDATAEMISSAO), 2, '0') || LPAD(EXTRACT(MONTH FROM S.BDDATAEMISSAO), 2, '0') ||
             EXTRACT(YEAR FROM S.BDDATAEMISSAO) || '|' ||
             COALESCE((SELECT FIRST 1 TRIM(M.BDMODELOSTR) FROM OKA_BASE_TTABMODELOLAN M WHERE M.BDMODELO = S.BDMODELO), S.BDMODELO, '') ||
             '|' || TRIM(REPLACE(COALESCE(S.BDSERIE, ''), '|', ' ')) || '|' || TRIM(COALESCE(S.BDNUMDOCINI, '')) || '|' ||
             COALESCE(S.BDCODTER, '') || '|' ||
             REPLACE(CAST(CAST(COALESCE((SELECT SUM(I.BDVLRCONTAB) FROM OKA_EMP_TMOVSAIITENS I
                                          WHERE I.BDCODEMP = S.BDCODEMP AND I.BDCHAVE = S.BDCHAVE), 0) AS NUMERIC(18, 2)) AS VARCHAR(30)), '.', ',') || '|' ||
             REPLACE(CAST(CAST(COALESCE((SELECT MAX(X.BDALIQCREDOUT) FROM OKA_EMP_TMOVSAIECREDAC X
                                          WHERE X.BDCODEMP = S.BDCODEMP AND X.BDCHAVE = S.BDCHAVE), 0) AS NUMERIC(18, 2)) AS VARCHAR(30)), '.', ',') || '|' ||
             REPLACE(CAST(CAST(COALESCE((SELECT SUM(X.BDVLRICMSOUT * X.BDALIQCREDOUT / 100) FROM OKA_EMP_TMOVSAIECREDAC X
                                          WHERE X.BDCODEMP = S.BDCODEMP AND X.BDCHAVE = S.BDCHAVE), 0) AS NUMERIC(18, 2)) AS VARCHAR(30)), '.', ',') || '|'
        FROM OKA_EMP_TMOVSAI S
        WHERE S.BDCODEMP = :PEMPRESA AND S.BDDATAEMISSAO BETWEEN :PINICIO AND :PFIM
          AND COALESCE(S.BDCODSITNF, 0) NOT IN (2, 3, 4, 5)
        ORDER BY S.BDDATAEMISSAO, S.BDNUMDOCINI, S.BDCHAVE
        INTO :wChave, :wLinha
  DO
  BEGIN
    wSeq = wSeq + 1;
    EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, :wLinha);
    FOR SELECT '|5325|' || COALESCE(X.BDCODENQLEGAL, '') || '|' ||
               REPLACE(CAST(CAST(COALESCE(X.BDVLRIVA, 0) AS NUMERIC(18, 4)) AS VARCHAR(30)), '.', ',') || '|' ||
               REPLACE(CAST(CAST(COALESCE(X.BDALIQPCM, 0) AS NUMERIC(18, 2)) AS VARCHAR(30)), '.', ',') || '|' ||
               REPLACE(CAST(CAST(COALESCE(X.BDVLRCREDEST, 0) AS NUMERIC(18, 2)) AS VARCHAR(30)), '.', ',') || '|' ||
               REPLACE(CAST(CAST(COALESCE(X.BDVLRCREDGER, 0) AS NUMERIC(18, 2)) AS VARCHAR(30)), '.', ',') || '|'
          FROM OKA_EMP_TMOVSAIECREDAC X
          WHERE X.BDCODEMP = :PEMPRESA AND X.BDCHAVE = :wChave AND X.BDCREDACU = TRUE
          ORDER BY X.BDORDEM
          INTO :wLinha
    DO
    BEGIN
      wSeq = wSeq + 1;
      EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, :wLinha);
    END
  END
  wSeq = wSeq + 1;
  EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, '|5990|' || (:wSeq - :wIni5) || '|');
  EXECUTE PROCEDURE SP_ECRED_BLOCO9(:PID, :wSeq);
END^

CREATE OR ALTER PROCEDURE SP_EXPORTA_ECREDRURAL (PEMPRESA INTEGER, PINICIO DATE, PFIM DATE, PID VARCHAR(30),
  PFINALIDADE INTEGER, PCODPROTRANS INTEGER, PCODPROTELECOM INTEGER, PPRODUNICO BOOLEAN)
AS
  DECLARE wSeq INTEGER = 0;
  DECLARE wIni5 INTEGER;
  DECLARE wLinha VARCHAR(4000);
  DECLARE wChave INTEGER;
  DECLARE wOper INTEGER;
  DECLARE wModelo VARCHAR(10);
  DECLARE wProdDoc INTEGER;
  DECLARE wRefIni INTEGER;
  DECLARE wRefFim INTEGER;
BEGIN
  wRefIni = EXTRACT(YEAR FROM PINICIO) * 100 + EXTRACT(MONTH FROM PINICIO);
  wRefFim = EXTRACT(YEAR FROM PFIM) * 100 + EXTRACT(MONTH FROM PFIM);
  SELECT '|0000|01|' || :PFINALIDADE || '|' || LPAD(EXTRACT(MONTH FROM :PINICIO), 2, '0') || EXTRACT(YEAR FROM :PINICIO) ||
         '|' || TRIM(REPLACE(COALESCE(E.BDNOMEMP, ''), '|', ' ')) || '|' ||
         REPLACE(REPLACE(REPLACE(COALESCE(E.BDCNPJEMP, ''), '.', ''), '/', ''), '-', '') || '|' ||
         REPLACE(REPLACE(REPLACE(COALESCE(E.BDIEEMP, ''), '.', ''), '/', ''), '-', '') || '|' ||
         COALESCE(C.BDCODIBGE, '') || '|'
    FROM TEMPRESAS E LEFT JOIN TCIDADE C ON (C.BDCODCID = E.BDCODCID)
    WHERE E.BDCODEMP = :PEMPRESA INTO :wLinha;
  wSeq = 1;
  EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, :wLinha);
  wSeq = 2;
  EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, '|0001|0|');
  SELECT BDSEQ FROM SP_ECRED_0150(:PID, :wSeq, :PEMPRESA, :PINICIO, :PFIM, 1) INTO :wSeq;
  -- The documents and their lines, to a work table of the run first: 0200 lists the products written.
  FOR SELECT D.OPER, D.BDCHAVE, D.MODELO,
             '|5100|' || D.OPER || '|' || LPAD(EXTRACT(DAY FROM D.DATA), 2, '0') || LPAD(EXTRACT(MONTH FROM D.DATA), 2, '0') ||
             EXTRACT(YEAR FROM D.DATA) || '|' || D.MODELO || '|' || D.SERIE || '|' || D.NUMERO || '|' || D.TER || '|' ||
             REPLACE(CAST(CAST(D.VALOR AS NUMERIC(18, 2)) AS VARCHAR(30)), '.', ',') || '|' ||
             REPLACE(CAST(CAST(D.ICMS AS NUMERIC(18, 2)) AS VARCHAR(30)), '.', ',') || '|'
        FROM (SELECT 0 AS OPER, E.BDCHAVE, E.BDDATAEMISSAO AS DATA,
                     COALESCE((SELECT FIRST 1 TRIM(M.BDMODELOSTR) FROM OKA_BASE_TTABMODELOLAN M WHERE M.BDMODELO = E.BDMODELO), E.BDMODELO, '') AS MODELO,
                     TRIM(REPLACE(COALESCE(E.BDSERIE, ''), '|', ' ')) AS SERIE, TRIM(COALESCE(E.BDNUMDOCINI, '')) AS NUMERO,
                     COALESCE(E.BDCODTER, '') AS TER,
                     COALESCE((SELECT SUM(I.BDVLRCONTAB) FROM OKA_EMP_TMOVENTITENS I WHERE I.BDCODEMP = E.BDCODEMP AND I.BDCHAVE = E.BDCHAVE), 0) AS VALOR,
                     COALESCE((SELECT SUM(I.BDVLRICMS) FROM OKA_EMP_TMOVENTITENS I WHERE I.BDCODEMP = E.BDCODEMP AND I.BDCHAVE = E.BDCHAVE), 0) AS ICMS,
                     E.BDNUMDOCINI AS ORDEMNUM
                FROM OKA_EMP_TMOVENT E
                WHERE E.BDCODEMP = :PEMPRESA AND E.BDDATAEMISSAO BETWEEN :PINICIO AND :PFIM
                  AND COALESCE(E.BDCODSITNF, 0) NOT IN (2, 3, 4, 5)
              UNION ALL
              SELECT 1, S.BDCHAVE, S.BDDATAEMISSAO,
                     COALESCE((SELECT FIRST 1 TRIM(M.BDMODELOSTR) FROM OKA_BASE_TTABMODELOLAN M WHERE M.BDMODELO = S.BDMODELO), S.BDMODELO, ''),
                     TRIM(REPLACE(COALESCE(S.BDSERIE, ''), '|', ' ')), TRIM(COALESCE(S.BDNUMDOCINI, '')), COALESCE(S.BDCODTER, ''),
                     COALESCE((SELECT SUM(I.BDVLRCONTAB) FROM OKA_EMP_TMOVSAIITENS I WHERE I.BDCODEMP = S.BDCODEMP AND I.BDCHAVE = S.BDCHAVE), 0),
                     COALESCE((SELECT SUM(I.BDVLRICMS) FROM OKA_EMP_TMOVSAIITENS I WHERE I.BDCODEMP = S.BDCODEMP AND I.BDCHAVE = S.BDCHAVE), 0),
                     S.BDNUMDOCINI
                FROM OKA_EMP_TMOVSAI S
                WHERE S.BDCODEMP = :PEMPRESA AND S.BDDATAEMISSAO BETWEEN :PINICIO AND :PFIM
                  AND COALESCE(S.BDCODSITNF, 0) NOT IN (2, 3, 4, 5)) D
        ORDER BY D.DATA, D.OPER, D.ORDEMNUM, D.BDCHAVE
        INTO :wOper, :wChave, :wModelo, :wLinha
  DO
  BEGIN
    wSeq = wSeq + 1;
    -- Written at 100000 + its order: the lines of block 5 go after block 0, which is finished below.
    INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDLINHA) VALUES (:PID, 100000000 + :wSeq, '5100', :wLinha);
    wProdDoc = NULL;
    IF (wModelo IN ('07', '08', '57', '67') AND COALESCE(PCODPROTRANS, 0) > 0) THEN wProdDoc = PCODPROTRANS;
    IF (wModelo IN ('21', '22', '62') AND COALESCE(PCODPROTELECOM, 0) > 0) THEN wProdDoc = PCODPROTELECOM;
    FOR SELECT '|5110|' || COALESCE(:wProdDoc, P.BDCODPROD, '') || '|' ||
               REPLACE(CAST(CAST(COALESCE(P.BDQTDITEM, 0) AS NUMERIC(18, 4)) AS VARCHAR(30)), '.', ',') || '|' ||
               REPLACE(CAST(CAST(COALESCE(P.BDVLRITEM, 0) AS NUMERIC(18, 2)) AS VARCHAR(30)), '.', ',') || '|' ||
               REPLACE(CAST(CAST(COALESCE(P.BDVLRICMS, 0) AS NUMERIC(18, 2)) AS VARCHAR(30)), '.', ',') || '|'
          FROM (SELECT L.BDORDEM * 10000 + L.BDORDEMPRO AS ORDEM, L.BDCODPROD, L.BDQTDITEM, L.BDVLRITEM, L.BDVLRICMS
                  FROM OKA_EMP_TMOVPROENT L WHERE :wOper = 0 AND :PPRODUNICO IS NOT TRUE AND L.BDCODEMP = :PEMPRESA AND L.BDCHAVE = :wChave
                UNION ALL
                SELECT L.BDORDEM * 10000 + L.BDORDEMPRO, L.BDCODPROD, L.BDQTDITEM, L.BDVLRITEM, L.BDVLRICMS
                  FROM OKA_EMP_TMOVPROSAI L WHERE :wOper = 1 AND :PPRODUNICO IS NOT TRUE AND L.BDCODEMP = :PEMPRESA AND L.BDCHAVE = :wChave
                UNION ALL
                SELECT 0, (SELECT FIRST 1 F.BDCODPROD FROM OKA_EMP_TMOVPROENT F WHERE F.BDCODEMP = :PEMPRESA AND F.BDCHAVE = :wChave
                            ORDER BY F.BDORDEM, F.BDORDEMPRO), SUM(L.BDQTDITEM), SUM(L.BDVLRITEM), SUM(L.BDVLRICMS)
                  FROM OKA_EMP_TMOVPROENT L WHERE :wOper = 0 AND :PPRODUNICO IS TRUE AND L.BDCODEMP = :PEMPRESA AND L.BDCHAVE = :wChave
                  HAVING COUNT(*) > 0
                UNION ALL
                SELECT 0, (SELECT FIRST 1 F.BDCODPROD FROM OKA_EMP_TMOVPROSAI F WHERE F.BDCODEMP = :PEMPRESA AND F.BDCHAVE = :wChave
                            ORDER BY F.BDORDEM, F.BDORDEMPRO), SUM(L.BDQTDITEM), SUM(L.BDVLRITEM), SUM(L.BDVLRICMS)
                  FROM OKA_EMP_TMOVPROSAI L WHERE :wOper = 1 AND :PPRODUNICO IS TRUE AND L.BDCODEMP = :PEMPRESA AND L.BDCHAVE = :wChave
                  HAVING COUNT(*) > 0) P
          ORDER BY P.ORDEM
          INTO :wLinha
    DO
    BEGIN
      wSeq = wSeq + 1;
      INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDLINHA) VALUES (:PID, 100000000 + :wSeq, '5110', :wLinha);
    END
  END
  -- 0200: the products written in 5110, by code.
  wIni5 = 0;
  SELECT MAX(BDSEQ) FROM TEXPORTACAO_SPED WHERE BDID = :PID AND BDSEQ < 100000000 INTO :wSeq;
  FOR SELECT DISTINCT '|0200|' || X.COD || '|' ||
             COALESCE((SELECT FIRST 1 TRIM(REPLACE(V.BDDESCPROD, '|', ' ')) FROM TCADPRO_VINC V
                        WHERE V.BDCODEMP = :PEMPRESA AND V.BDCODPROD = X.COD), '') || '|', X.NUM
        FROM (SELECT SUBSTRING(T.BDLINHA FROM 7 FOR POSITION('|', T.BDLINHA, 7) - 7) AS COD,
                     CAST(SUBSTRING(T.BDLINHA FROM 7 FOR POSITION('|', T.BDLINHA, 7) - 7) AS BIGINT) AS NUM
                FROM TEXPORTACAO_SPED T WHERE T.BDID = :PID AND T.BDREG = '5110' AND T.BDLINHA NOT STARTING WITH '|5110||') X
        ORDER BY X.NUM
        INTO :wLinha, :wChave
  DO
  BEGIN
    wSeq = wSeq + 1;
    EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, :wLinha);
  END
  wSeq = wSeq + 1;
  EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, '|0990|' || :wSeq || '|');
  wIni5 = wSeq;
  wSeq = wSeq + 1;
  EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, '|5001|' ||
    IIF(EXISTS(SELECT 1 FROM TEXPORTACAO_SPED T WHERE T.BDID = :PID AND T.BDSEQ >= 100000000) OR
        EXISTS(SELECT 1 FROM OKA_EMP_TAJUECREDRURAL A WHERE A.BDCODEMP = :PEMPRESA AND A.BDREFERENCIA BETWEEN :wRefIni AND :wRefFim), 0, 1) || '|');
  -- The documents move to their places after 5001, in their order.
  FOR SELECT BDSEQ FROM TEXPORTACAO_SPED WHERE BDID = :PID AND BDSEQ >= 100000000 ORDER BY BDSEQ INTO :wChave
  DO
  BEGIN
    wSeq = wSeq + 1;
    UPDATE TEXPORTACAO_SPED SET BDSEQ = :wSeq WHERE BDID = :PID AND BDSEQ = :wChave;
  END
  FOR SELECT '|5400|' || A.BDORDEMAJU || '|' || LPAD(MOD(A.BDREFERENCIA, 100), 2, '0') || (A.BDREFERENCIA / 100) || '|' ||
             TRIM(REPLACE(COALESCE(A.BDDESCRICAO, ''), '|', ' ')) || '|' ||
             REPLACE(CAST(CAST(COALESCE(A.BDVLRCRED, 0) AS NUMERIC(18, 2)) AS VARCHAR(30)), '.', ',') || '|'
        FROM OKA_EMP_TAJUECREDRURAL A
        WHERE A.BDCODEMP = :PEMPRESA AND A.BDREFERENCIA BETWEEN :wRefIni AND :wRefFim
        ORDER BY A.BDREFERENCIA, A.BDORDEMAJU
        INTO :wLinha
  DO
  BEGIN
    wSeq = wSeq + 1;
    EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, :wLinha);
  END
  wSeq = wSeq + 1;
  EXECUTE PROCEDURE SP_ECRED_GRAVA(:PID, :wSeq, '|5990|' || (:wSeq - :wIni5) || '|');
  EXECUTE PROCEDURE SP_ECRED_BLOCO9(:PID, :wSeq);
END^

SET TERM ; ^
