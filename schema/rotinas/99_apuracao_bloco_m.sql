-- The PIS/COFINS assessment of block M of the EFD Contribuições, over the stored documents, and the
-- removal of an assessment. Exercised by tests/export/efd_contribuicoes/blocom/ApuracaoBlocoMTest.cpp,
-- tests/app/ApurarPisCofinsComandoTest.cpp, tests/app/ApurarPisCofinsReducoesZComandoTest.cpp and
-- tests/app/ApurarPisCofinsDemaisDocumentosComandoTest.cpp.

SET TERM ^ ;

CREATE OR ALTER EXCEPTION E_APURACAO_BLOCOM 'Apuração do bloco M recusada.'^

-- The companies' monthly accounting parameters, a row per company and reference from which they hold.
CREATE OR ALTER VIEW VWKVT_EMPMENSAL_ABA_PLA (BDCODEMP, BDREFEMP, BDCONTABILIZAFILIALSEP) AS
  SELECT P.BDCODEMP, P.BDREFEMP, P.BDCONTABILIZAFILIALSEP FROM OKA_BASE_TEMPPARPLA P^

-- Removes the block M assessment of head office PCODEMP (and of its branches) at PREFERENCIA: the
-- regular and the rectifying one (PSORETIFICADORA 0), or the rectifying one alone (1): headers,
-- value rows, register rows, recorded problems and the links of its postings (the postings go with
-- them).
CREATE OR ALTER PROCEDURE SP_APURACAO_BLOCOM_EXCLUIR (PCODEMP INTEGER, PREFERENCIA INTEGER, PSORETIFICADORA INTEGER)
AS
BEGIN
  DELETE FROM TOL_OKA_EMP_TBLOCOMGER WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA
    AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0);
  DELETE FROM OKA_EMP_TBLOCOMGER WHERE BDREFERENCIA = :PREFERENCIA AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0)
    AND BDCODEMP IN (SELECT E.BDCODEMP FROM TEMPRESAS E WHERE E.BDCODEMP = :PCODEMP OR E.BDCODMATRIZ = :PCODEMP);
  DELETE FROM OKA_EMP_TBLOCOMGERREG WHERE BDREFERENCIA = :PREFERENCIA AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0)
    AND BDCODEMP IN (SELECT E.BDCODEMP FROM TEMPRESAS E WHERE E.BDCODEMP = :PCODEMP OR E.BDCODMATRIZ = :PCODEMP);
  DELETE FROM OKA_EMP_TBLOCOM100_500 WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA
    AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0);
  DELETE FROM OKA_EMP_TBLOCOM105_M505 WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA
    AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0);
  DELETE FROM OKA_EMP_TBLOCOM110_M510 WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA
    AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0);
  DELETE FROM OKA_EMP_TBLOCOM115_M515 WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA
    AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0);
  DELETE FROM OKA_EMP_TBLOCOM210_M610 WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA
    AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0);
  DELETE FROM OKA_EMP_TBLOCOM211_M611 WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA
    AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0);
  DELETE FROM OKA_EMP_TBLOCOM215_M615 WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA
    AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0);
  DELETE FROM OKA_EMP_TBLOCOM220_M620 WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA
    AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0);
  DELETE FROM OKA_EMP_TBLOCOM225_M625 WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA
    AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0);
  DELETE FROM OKA_EMP_TBLOCOM230_M630 WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA
    AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0);
  DELETE FROM OKA_EMP_TBLOCOM300_M700 WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA
    AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0);
  DELETE FROM OKA_EMP_TBLOCOM400_M800 WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA
    AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0);
  DELETE FROM OKA_EMP_TBLOCOM410_M810 WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA
    AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0);
  DELETE FROM OKA_EMP_TBLOCOM1100_1500 WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA
    AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0);
  DELETE FROM OKA_EMP_TBLOCOMF600 WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA
    AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0);
  DELETE FROM OKA_EMP_TBLOCOM1300_1700 WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA
    AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0);
  DELETE FROM OKA_INCON_BLOCOM WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA
    AND (BDRETIFICADORA = 1 OR :PSORETIFICADORA = 0);
END^

-- The nature of the credit base (official table 4.3.7) of an entry line by its CFOP (PCODNAT, the
-- CFOP followed by three digits of variation): inputs (x101, x401) 02, goods for resale (x102,
-- x403) 01, returned sales (x201 to x204, x410, x411) 12, any other 13.
CREATE OR ALTER FUNCTION FN_BLOCOM_NATUREZA_CREDITO (PCODNAT INTEGER) RETURNS VARCHAR(2)
AS
  DECLARE VARIABLE WFIM INTEGER;
BEGIN
  WFIM = MOD(COALESCE(PCODNAT, 0) / 1000, 1000);
  IF (WFIM IN (101, 401)) THEN RETURN '02';
  IF (WFIM IN (102, 403)) THEN RETURN '01';
  IF (WFIM IN (201, 202, 203, 204, 410, 411)) THEN RETURN '12';
  RETURN '13';
END^

-- Whether the lines of an item of nature PCODNAT go to the EFD Contribuições: an item without a
-- nature, of a nature the registry does not hold, or whose mark BDNAOEXPEFDCONT (saved 'TRUE' or
-- 'FALSE' by the nature's screen) is empty of a value or 'FALSE'; the documents of block C take
-- their lines so, and the assessment counts the same lines the file shows.
CREATE OR ALTER FUNCTION FN_EFDCONT_NATUREZA_NO_ARQUIVO (PCODNAT INTEGER) RETURNS BOOLEAN
AS
  DECLARE VARIABLE WMARCA VARCHAR(5);
BEGIN
  IF (PCODNAT IS NULL) THEN RETURN TRUE;
  SELECT N.BDNAOEXPEFDCONT FROM OKA_BASE_TNATOP N WHERE N.BDCODNAT = :PCODNAT INTO :WMARCA;
  RETURN WMARCA IS NULL OR UPPER(TRIM(WMARCA)) = 'FALSE';
END^

-- Whether a product line of a goods document in situation PSITUACAO, of an item of nature PCODNAT,
-- is one the documents of the file carry with its values: the document neither cancelled, denied
-- nor voided, the item of a nature the file takes. The month of an exit is its issue date (DT_DOC
-- of C100), not the day the goods left; that of an entry its entry date, as the file takes them.
CREATE OR ALTER FUNCTION FN_BLOCOM_LINHA_NO_ARQUIVO (PSITUACAO INTEGER, PCODNAT INTEGER) RETURNS BOOLEAN
AS
BEGIN
  RETURN COALESCE(PSITUACAO, 0) NOT IN (2, 3, 4, 5) AND FN_EFDCONT_NATUREZA_NO_ARQUIVO(PCODNAT);
END^

-- The service lines (register A170 rows) of head office PCODEMP and its branches from PINI to PFIM,
-- as block A writes them: the notes provided (PTIPLAN 0, by issue date) or taken (1, by the service
-- date, the execution date under the general parameter), not cancelled, denied or voided, with an
-- item of a nature this file takes. Each line with its PIS and COFINS CST (official codes), rates,
-- value, bases and nature of revenue, and the nature of its credit base (official table 4.3.7;
-- a taken service without one is a service used as an input, 03).
CREATE OR ALTER PROCEDURE SP_APURACAO_BLOCOM_SERVICOS (PCODEMP INTEGER, PINI DATE, PFIM DATE, PTIPLAN INTEGER)
RETURNS (BDCODEMP INTEGER, BDCHAVE INTEGER, BDORDEM INTEGER, BDNUM_ITEM INTEGER, BDCSTPIS VARCHAR(3),
         BDCSTCOF VARCHAR(3), BDALIQPIS NUMERIC(18,4), BDALIQCOF NUMERIC(18,4), BDVALOR NUMERIC(18,4),
         BDBCPIS NUMERIC(18,4), BDBCCOF NUMERIC(18,4), BDCODNATREC INTEGER, BDCODCSTPIS INTEGER,
         BDCODCSTCOF INTEGER, BDNAT VARCHAR(2))
AS
BEGIN
  FOR SELECT S.BDCODEMP, S.BDCHAVE, A.BDORDEM, A.BDNUM_ITEM,
             TRIM(COALESCE(CP.BDCSTPIS, LPAD(A.BDCODCSTPIS, 2, '0'))), TRIM(COALESCE(CC.BDCSTCOF, LPAD(A.BDCODCSTCOF, 2, '0'))),
             COALESCE(A.BDALIQ_PIS, 0), COALESCE(A.BDALIQ_COFINS, 0), COALESCE(A.BDVL_ITEM, 0),
             COALESCE(A.BDVL_BC_PIS, 0), COALESCE(A.BDVL_BC_COFINS, 0), A.BDCODNATREC, A.BDCODCSTPIS, A.BDCODCSTCOF,
             COALESCE(LPAD(CAST(NB.BDNAT_BC_CRED_EXP AS VARCHAR(2)), 2, '0'), '03')
      FROM OKA_EMP_TMOVSER S
      JOIN TEMPRESAS E ON (E.BDCODEMP = S.BDCODEMP AND (E.BDCODEMP = :PCODEMP OR E.BDCODMATRIZ = :PCODEMP))
      JOIN OKA_EMP_TA170 A ON (A.BDCODEMP = S.BDCODEMP AND A.BDCHAVE = S.BDCHAVE)
      LEFT JOIN OKA_BASE_TTABCSTPIS CP ON (CP.BDCODCSTPIS = A.BDCODCSTPIS)
      LEFT JOIN OKA_BASE_TTABCSTCOF CC ON (CC.BDCODCSTCOF = A.BDCODCSTCOF)
      LEFT JOIN OKA_BASE_TAB_BC_CRED NB ON (NB.BDNAT_BC_CRED = A.BDNAT_BC_CRED)
      WHERE S.BDTIPLAN = :PTIPLAN
        AND IIF(S.BDTIPLAN = 1 AND (SELECT FIRST 1 PG.BDDATASERRECEXEC FROM TPARGER PG) IS NOT NULL
                AND (S.BDDATAEMISSAO IS NULL OR S.BDDATAEMISSAO >= (SELECT FIRST 1 PG.BDDATASERRECEXEC FROM TPARGER PG)),
                S.BDDT_EXE_SERV, S.BDDATAEMISSAO) BETWEEN :PINI AND :PFIM
        AND COALESCE(S.BDCODSITNF, 0) NOT IN (2, 3, 4, 5)
        AND EXISTS (SELECT 1 FROM OKA_EMP_TMOVSERITENS I JOIN OKA_BASE_TNATOP N ON (N.BDCODNAT = I.BDCODNAT)
                    WHERE I.BDCODEMP = S.BDCODEMP AND I.BDCHAVE = S.BDCHAVE
                      AND (N.BDNAOEXPEFDCONT IS NULL OR UPPER(TRIM(N.BDNAOEXPEFDCONT)) = 'FALSE'))
      INTO :BDCODEMP, :BDCHAVE, :BDORDEM, :BDNUM_ITEM, :BDCSTPIS, :BDCSTCOF, :BDALIQPIS, :BDALIQCOF, :BDVALOR,
           :BDBCPIS, :BDBCCOF, :BDCODNATREC, :BDCODCSTPIS, :BDCODCSTCOF, :BDNAT
  DO SUSPEND;
END^

-- The other documents (register F100 rows) of head office PCODEMP and its branches from PINI to
-- PFIM, as block F writes them: by the operation date, of an operation type the file knows, of a
-- document type the file takes, of an establishment whose EFD Contribuições parameters in force are
-- not of block P alone; the acquisitions with credit (PRECEITA 0, indicator 0; none under the
-- cumulative incidence PINC 1, whose file leaves them out) or the revenues (1, indicators 1 and 2).
-- A document of an SCP its company files apart is the SCP's: it is assessed under the SCP's code,
-- not under its company's. Each document one line, as the services' lines are: its PIS and COFINS
-- CST (official codes), rates, value, bases, nature of revenue (the document's, else its product's)
-- and nature of its credit base (official table 4.3.7; 13, other operations with credit, when it
-- names none).
CREATE OR ALTER PROCEDURE SP_APURACAO_BLOCOM_DEMAIS (PCODEMP INTEGER, PINI DATE, PFIM DATE, PRECEITA INTEGER,
    PINC INTEGER)
RETURNS (BDCODEMP INTEGER, BDCHAVE INTEGER, BDORDEM INTEGER, BDNUM_ITEM INTEGER, BDCSTPIS VARCHAR(3),
         BDCSTCOF VARCHAR(3), BDALIQPIS NUMERIC(18,4), BDALIQCOF NUMERIC(18,4), BDVALOR NUMERIC(18,4),
         BDBCPIS NUMERIC(18,4), BDBCCOF NUMERIC(18,4), BDCODNATREC INTEGER, BDCODCSTPIS INTEGER,
         BDCODCSTCOF INTEGER, BDNAT VARCHAR(2))
AS
BEGIN
  IF (PRECEITA = 0 AND PINC = 1) THEN EXIT;
  FOR SELECT D.BDCODEMP, D.BDCHAVE, NULL, NULL,
             TRIM(COALESCE(CP.BDCSTPIS, LPAD(D.BDCODCSTPIS, 2, '0'))), TRIM(COALESCE(CC.BDCSTCOF, LPAD(D.BDCODCSTCOF, 2, '0'))),
             COALESCE(D.BDALIQ_PIS, 0), COALESCE(D.BDALIQ_COFINS, 0), COALESCE(D.BDVL_OPER, 0),
             COALESCE(D.BDVL_BC_PIS, 0), COALESCE(D.BDVL_BC_COFINS, 0), COALESCE(D.BDCODNATREC, V.BDCODNATREC),
             D.BDCODCSTPIS, D.BDCODCSTCOF, COALESCE(LPAD(CAST(NB.BDNAT_BC_CRED_EXP AS VARCHAR(2)), 2, '0'), '13')
      FROM OKA_EMP_TMOVDEMAISDOC_F100 D
      JOIN OKA_BASE_TAB_TIPO_OPERACAO OP ON (OP.BDIND_OPER = D.BDIND_OPER)
      LEFT JOIN OKA_BASE_TCADTIPODEMDOC TD ON (TD.BDCODTIPODOC = D.BDCODTIPODOC)
      LEFT JOIN TEMPRESAS_SCP SCP ON (SCP.BDCODEMP = D.BDCODEMP AND SCP.BDREFEMP = D.BDREFSOC AND SCP.BDCODSCP = D.BDCODSCP
                                      AND (SELECT FIRST 1 IIF(X.BDEXPORTAPORSCP, 1, 0) FROM OKA_INT_TSPED_PIS_COFINS X
                                           WHERE X.BDCODEMP = D.BDCODEMP AND X.BDREFERENCIA <= EXTRACT(YEAR FROM :PINI) * 100
                                             + EXTRACT(MONTH FROM :PINI)
                                           ORDER BY X.BDREFERENCIA DESC, X.BDCODIGO DESC) = 1)
      JOIN TEMPRESAS E ON (E.BDCODEMP = COALESCE(SCP.BDCODEMPSCP, D.BDCODEMP)
                           AND (E.BDCODEMP = :PCODEMP OR E.BDCODMATRIZ = :PCODEMP))
      LEFT JOIN OKA_BASE_TTABCSTPIS CP ON (CP.BDCODCSTPIS = D.BDCODCSTPIS)
      LEFT JOIN OKA_BASE_TTABCSTCOF CC ON (CC.BDCODCSTCOF = D.BDCODCSTCOF)
      LEFT JOIN OKA_BASE_TAB_BC_CRED NB ON (NB.BDNAT_BC_CRED = D.BDNAT_BC_CRED)
      LEFT JOIN TCADPRO_VINC V ON (V.BDCODEMP = D.BDCODEMP AND V.BDCODPROD = CAST(D.BDCODPROD AS VARCHAR(60)))
      WHERE D.BDDT_OPER BETWEEN :PINI AND :PFIM
        AND UPPER(COALESCE(TD.BDNAOEXPSPED, 'FALSE')) = 'FALSE'
        AND ((:PRECEITA = 0 AND OP.BDINDICADOR = 0) OR (:PRECEITA = 1 AND OP.BDINDICADOR IN (1, 2)))
        -- An acquisition from an individual gives no credit, and block F leaves it out, except a
        -- subcontracted freight with its presumed credit (situations 60 to 66, credit base 14,
        -- rates 1.2375 and 5.70).
        AND (:PRECEITA = 1
             OR CHAR_LENGTH(COALESCE((SELECT REPLACE(REPLACE(REPLACE(REPLACE(TRIM(T.BDCGCTER), '.', ''), '-', ''), '/', ''), ' ', '')
                                      FROM TTERCEIRO T WHERE T.BDCODTER = D.BDCODTER), '')) <> 11
             OR (TRIM(COALESCE(CP.BDCSTPIS, '')) BETWEEN '60' AND '66' AND CHAR_LENGTH(TRIM(CP.BDCSTPIS)) = 2
                 AND TRIM(COALESCE(CC.BDCSTCOF, '')) BETWEEN '60' AND '66' AND CHAR_LENGTH(TRIM(CC.BDCSTCOF)) = 2
                 AND NB.BDNAT_BC_CRED_EXP = 14 AND COALESCE(D.BDALIQ_PIS, 0) = 1.2375
                 AND COALESCE(D.BDALIQ_COFINS, 0) = 5.7))
        AND COALESCE((SELECT FIRST 1 UPPER(TRIM(COALESCE(X.BDSOMENTEBLOCOP, 'FALSE'))) FROM OKA_INT_TSPED_PIS_COFINS X
                      WHERE X.BDCODEMP = D.BDCODEMP AND X.BDREFERENCIA <= EXTRACT(YEAR FROM :PINI) * 100
                        + EXTRACT(MONTH FROM :PINI)
                      ORDER BY X.BDREFERENCIA DESC, X.BDCODIGO DESC), 'TRUE') <> 'TRUE'
      INTO :BDCODEMP, :BDCHAVE, :BDORDEM, :BDNUM_ITEM, :BDCSTPIS, :BDCSTCOF, :BDALIQPIS, :BDALIQCOF, :BDVALOR,
           :BDBCPIS, :BDBCCOF, :BDCODNATREC, :BDCODCSTPIS, :BDCODCSTCOF, :BDNAT
  DO SUSPEND;
END^

-- The lines of the Redução Z readings (registers C481/C485 and D350 of the file) of head office
-- PCODEMP and its branches from PINI to PFIM, as block C and block D write them: every reading of a
-- registered machine of the month, its item totals (C425) under an ICMS-rate total, under an
-- ISS-rate total and of every other totalizer, and the items of its fiscal coupons that count (not
-- cancelled, denied or voided). Each line with its PIS and COFINS CST (official codes; a line
-- without one is in no register of the tax), rates, value, bases and nature of revenue (the line's,
-- else its product's); BDORDEM and BDORDEMPRO name the line within its reading.
CREATE OR ALTER PROCEDURE SP_APURACAO_BLOCOM_LEITURAS (PCODEMP INTEGER, PINI DATE, PFIM DATE)
RETURNS (BDCODEMP INTEGER, BDCHAVE INTEGER, BDORDEM INTEGER, BDORDEMPRO INTEGER, BDCSTPIS VARCHAR(3),
         BDCSTCOF VARCHAR(3), BDALIQPIS NUMERIC(18,4), BDALIQCOF NUMERIC(18,4), BDVALOR NUMERIC(18,4),
         BDBCPIS NUMERIC(18,4), BDBCCOF NUMERIC(18,4), BDCODNATREC INTEGER, BDCODCSTPIS INTEGER,
         BDCODCSTCOF INTEGER)
AS
BEGIN
  FOR SELECT L.BDCODEMP, L.BDCHAVE, L.BDORDEM, L.BDORDEMPRO, TRIM(COALESCE(CP.BDCSTPIS, LPAD(L.BDCODCSTPIS, 2, '0'))),
             TRIM(COALESCE(CC.BDCSTCOF, LPAD(L.BDCODCSTCOF, 2, '0'))), COALESCE(L.BDALIQ_PIS, 0),
             COALESCE(L.BDALIQ_COFINS, 0), COALESCE(L.BDVALOR, 0), COALESCE(L.BDVL_BC_PIS, 0),
             COALESCE(L.BDVL_BC_COFINS, 0), COALESCE(L.BDCODNATREC, V.BDCODNATREC), L.BDCODCSTPIS, L.BDCODCSTCOF
      FROM (SELECT C.BDCODEMP, C.BDCHAVE, C.BDORDEMICMS BDORDEM, C.BDORDEMC425 BDORDEMPRO, C.BDCODCSTPIS,
                   C.BDCODCSTCOF, C.BDALIQ_PIS, C.BDALIQ_COFINS, C.BDVLRACU BDVALOR, C.BDVL_BC_PIS, C.BDVL_BC_COFINS,
                   C.BDCODNATREC, C.BDCODPROD
            FROM OKA_EMP_TREDZVARALIQ T
            JOIN OKA_EMP_TREDZC425ALIQ C ON (C.BDCODEMP = T.BDCODEMP AND C.BDCHAVE = T.BDCHAVE
                                             AND C.BDORDEMICMS = T.BDORDEMICMS)
            UNION ALL
            SELECT C.BDCODEMP, C.BDCHAVE, C.BDORDEMTOT, C.BDORDEMC425, C.BDCODCSTPIS, C.BDCODCSTCOF, C.BDALIQ_PIS,
                   C.BDALIQ_COFINS, C.BDVLRACU, C.BDVL_BC_PIS, C.BDVL_BC_COFINS, C.BDCODNATREC, C.BDCODPROD
            FROM OKA_EMP_TREDZC425 C
            UNION ALL
            SELECT C.BDCODEMP, C.BDCHAVE, C.BDORDEMDOCECF, C.BDORDEMITEM, C.BDCODCSTPIS, C.BDCODCSTCOF, C.BDALIQ_PIS,
                   C.BDALIQ_COFINS, C.BDVLRTOTPRO, C.BDVL_BC_PIS, C.BDVL_BC_COFINS, C.BDCODNATREC, C.BDCODPROD
            FROM OKA_EMP_TDOCECF T
            JOIN OKA_EMP_TITEMDOCECF C ON (C.BDCODEMP = T.BDCODEMP AND C.BDCHAVE = T.BDCHAVE
                                           AND C.BDORDEMDOCECF = T.BDORDEMDOCECF)
            WHERE COALESCE(T.BDCODSITNF, 0) NOT IN (2, 3, 4, 5)
            UNION ALL
            SELECT C.BDCODEMP, C.BDCHAVE, C.BDORDEMISS, C.BDORDEMC425, C.BDCODCSTPIS, C.BDCODCSTCOF, C.BDALIQ_PIS,
                   C.BDALIQ_COFINS, C.BDVLRACU, C.BDVL_BC_PIS, C.BDVL_BC_COFINS, C.BDCODNATREC, C.BDCODPROD
            FROM OKA_EMP_TREDZVARALIQISS T
            JOIN OKA_EMP_TREDZC425ALIQISS C ON (C.BDCODEMP = T.BDCODEMP AND C.BDCHAVE = T.BDCHAVE
                                                AND C.BDORDEMISS = T.BDORDEMISS)) L
      JOIN OKA_EMP_TREDZ Z ON (Z.BDCODEMP = L.BDCODEMP AND Z.BDCHAVE = L.BDCHAVE)
      JOIN TEMPRESAS E ON (E.BDCODEMP = Z.BDCODEMP AND (E.BDCODEMP = :PCODEMP OR E.BDCODMATRIZ = :PCODEMP))
      JOIN OKA_BASE_TCADMAQMRC M ON (M.BDCODEMP = Z.BDCODEMP AND M.BDORDEMMAQ = Z.BDORDEMMAQ)
      LEFT JOIN OKA_BASE_TTABCSTPIS CP ON (CP.BDCODCSTPIS = L.BDCODCSTPIS)
      LEFT JOIN OKA_BASE_TTABCSTCOF CC ON (CC.BDCODCSTCOF = L.BDCODCSTCOF)
      LEFT JOIN TCADPRO_VINC V ON (V.BDCODEMP = L.BDCODEMP AND V.BDCODPROD = CAST(L.BDCODPROD AS VARCHAR(60)))
      WHERE Z.BDDATAREDZ BETWEEN :PINI AND :PFIM
      INTO :BDCODEMP, :BDCHAVE, :BDORDEM, :BDORDEMPRO, :BDCSTPIS, :BDCSTCOF, :BDALIQPIS, :BDALIQCOF, :BDVALOR,
           :BDBCPIS, :BDBCCOF, :BDCODNATREC, :BDCODCSTPIS, :BDCODCSTCOF
  DO SUSPEND;
END^

-- The month's gross revenue (line values) of the exits, the services provided, the Redução Z
-- readings and the revenues of the other documents (F100) of head office PCODEMP and its branches from PINI to PFIM (cancelled, denied and voided
-- documents left out), by the kinds of register 0111:
-- exports (CFOP 7xxx), taxed in the home market (PIS CST 01 to 03, 05 with a rate) and not taxed
-- there (04, 06 to 09, 05 without a rate); under both incidences (PINC 2) a taxed line at the
-- cumulative basic rate (0,65) is cumulative revenue instead.
CREATE OR ALTER PROCEDURE SP_APURACAO_BLOCOM_RECEITAS_MES (PCODEMP INTEGER, PINI DATE, PFIM DATE, PINC INTEGER)
RETURNS (BDTRIB NUMERIC(18,4), BDNT NUMERIC(18,4), BDEXP NUMERIC(18,4), BDCUM NUMERIC(18,4))
AS
  DECLARE VARIABLE WCST VARCHAR(3);
  DECLARE VARIABLE WALIQ NUMERIC(18,4);
  DECLARE VARIABLE WVALOR NUMERIC(18,4);
  DECLARE VARIABLE WCFOP INTEGER;
BEGIN
  BDTRIB = 0; BDNT = 0; BDEXP = 0; BDCUM = 0;
  FOR SELECT TRIM(COALESCE(CP.BDCSTPIS, LPAD(P.BDCODCSTPIS, 2, '0'))), COALESCE(P.BDALIQPIS, 0),
             COALESCE(P.BDVLRITEM, 0), COALESCE(I.BDCODNAT, 0) / 1000
      FROM OKA_EMP_TMOVSAI S
      JOIN TEMPRESAS E ON (E.BDCODEMP = S.BDCODEMP AND (E.BDCODEMP = :PCODEMP OR E.BDCODMATRIZ = :PCODEMP))
      JOIN OKA_EMP_TMOVPROSAI P ON (P.BDCODEMP = S.BDCODEMP AND P.BDCHAVE = S.BDCHAVE)
      LEFT JOIN OKA_EMP_TMOVSAIITENS I ON (I.BDCODEMP = P.BDCODEMP AND I.BDCHAVE = P.BDCHAVE AND I.BDORDEM = P.BDORDEM)
      LEFT JOIN OKA_BASE_TTABCSTPIS CP ON (CP.BDCODCSTPIS = P.BDCODCSTPIS)
      WHERE S.BDDATAEMISSAO BETWEEN :PINI AND :PFIM
        AND FN_BLOCOM_LINHA_NO_ARQUIVO(S.BDCODSITNF, I.BDCODNAT)
      UNION ALL
      SELECT V.BDCSTPIS, V.BDALIQPIS, V.BDVALOR, 0 FROM SP_APURACAO_BLOCOM_SERVICOS(:PCODEMP, :PINI, :PFIM, 0) V
      UNION ALL
      SELECT L.BDCSTPIS, L.BDALIQPIS, L.BDVALOR, 0 FROM SP_APURACAO_BLOCOM_LEITURAS(:PCODEMP, :PINI, :PFIM) L
      UNION ALL
      SELECT F.BDCSTPIS, F.BDALIQPIS, F.BDVALOR, 0 FROM SP_APURACAO_BLOCOM_DEMAIS(:PCODEMP, :PINI, :PFIM, 1, :PINC) F
      INTO :WCST, :WALIQ, :WVALOR, :WCFOP
  DO BEGIN
    IF (WCFOP / 1000 = 7 AND WCST IN ('01', '02', '03', '04', '05', '06', '07', '08', '09')) THEN
      BDEXP = BDEXP + WVALOR;
    ELSE IF (WCST IN ('01', '02', '03') OR (WCST = '05' AND WALIQ > 0)) THEN
    BEGIN
      IF (PINC = 2 AND WALIQ = 0.65) THEN BDCUM = BDCUM + WVALOR; ELSE BDTRIB = BDTRIB + WVALOR;
    END
    ELSE IF (WCST IN ('04', '05', '06', '07', '08', '09')) THEN
      BDNT = BDNT + WVALOR;
  END
  SUSPEND;
END^

-- The revenue a credit CST (PCST) is apportioned by, from the month's revenue by kind: its kinds
-- (53 and 63 taxed and not taxed in the home market, 54 and 64 taxed and exports, 55 and 65 not
-- taxed and exports, 56 and 66 all three), with the cumulative revenue under both incidences
-- (PINC 2), whose part takes no credit. A CST of one kind (50 to 52, 60 to 62) has all of it:
-- 1 under its kind, total 1.
CREATE OR ALTER PROCEDURE SP_APURACAO_BLOCOM_RECEITAS (PCST VARCHAR(3), PINC INTEGER, PTRIB NUMERIC(18,4),
    PNT NUMERIC(18,4), PEXP NUMERIC(18,4), PCUM NUMERIC(18,4))
RETURNS (BDTOTAL NUMERIC(18,4), BDCUM NUMERIC(18,4), BDTRIB NUMERIC(18,4), BDNT NUMERIC(18,4), BDEXP NUMERIC(18,4))
AS
BEGIN
  BDCUM = 0; BDTRIB = 0; BDNT = 0; BDEXP = 0;
  IF (PCST IN ('50', '60')) THEN BDTRIB = 1;
  ELSE IF (PCST IN ('51', '61')) THEN BDNT = 1;
  ELSE IF (PCST IN ('52', '62')) THEN BDEXP = 1;
  ELSE
  BEGIN
    IF (PCST IN ('53', '54', '56', '63', '64', '66')) THEN BDTRIB = COALESCE(PTRIB, 0);
    IF (PCST IN ('53', '55', '56', '63', '65', '66')) THEN BDNT = COALESCE(PNT, 0);
    IF (PCST IN ('54', '55', '56', '64', '65', '66')) THEN BDEXP = COALESCE(PEXP, 0);
    IF (PINC = 2) THEN BDCUM = COALESCE(PCUM, 0);
  END
  BDTOTAL = BDCUM + BDTRIB + BDNT + BDEXP;
  SUSPEND;
END^

-- The contribution the exits and the Redução Z readings of establishment PCODEMP alone bear from
-- PINI to PFIM, for tax PTRIBUTO (0 PIS, 1 COFINS): base x rate of the lines with CST 01 or 02
-- (cancelled, denied and voided documents left out); the weight of the establishment in the tax
-- due of its head office.
CREATE OR ALTER PROCEDURE SP_APURACAO_BLOCOM_PESO_ESTAB (PCODEMP INTEGER, PINI DATE, PFIM DATE, PTRIBUTO INTEGER)
RETURNS (BDPESO DOUBLE PRECISION)
AS
BEGIN
  BDPESO = COALESCE((SELECT SUM(CAST(IIF(:PTRIBUTO = 0, COALESCE(P.BDBCPIS, 0) * COALESCE(P.BDALIQPIS, 0),
                                             COALESCE(P.BDBCCOFINS, 0) * COALESCE(P.BDALIQCOFINS, 0)) AS DOUBLE PRECISION))
                     FROM OKA_EMP_TMOVSAI S
                     JOIN OKA_EMP_TMOVPROSAI P ON (P.BDCODEMP = S.BDCODEMP AND P.BDCHAVE = S.BDCHAVE)
                     LEFT JOIN OKA_EMP_TMOVSAIITENS I ON (I.BDCODEMP = P.BDCODEMP AND I.BDCHAVE = P.BDCHAVE
                                                          AND I.BDORDEM = P.BDORDEM)
                     LEFT JOIN OKA_BASE_TTABCSTPIS CP ON (CP.BDCODCSTPIS = P.BDCODCSTPIS)
                     LEFT JOIN OKA_BASE_TTABCSTCOF CC ON (CC.BDCODCSTCOF = P.BDCODCSTCOF)
                     WHERE S.BDCODEMP = :PCODEMP AND S.BDDATAEMISSAO BETWEEN :PINI AND :PFIM
                       AND FN_BLOCOM_LINHA_NO_ARQUIVO(S.BDCODSITNF, I.BDCODNAT)
                       AND TRIM(COALESCE(IIF(:PTRIBUTO = 0, CP.BDCSTPIS, CC.BDCSTCOF),
                                         LPAD(IIF(:PTRIBUTO = 0, P.BDCODCSTPIS, P.BDCODCSTCOF), 2, '0'))) IN ('01', '02')), 0)
         + COALESCE((SELECT SUM(CAST(IIF(:PTRIBUTO = 0, L.BDBCPIS * L.BDALIQPIS, L.BDBCCOF * L.BDALIQCOF)
                                     AS DOUBLE PRECISION))
                     FROM SP_APURACAO_BLOCOM_LEITURAS(:PCODEMP, :PINI, :PFIM) L
                     WHERE L.BDCODEMP = :PCODEMP AND IIF(:PTRIBUTO = 0, L.BDCSTPIS, L.BDCSTCOF) IN ('01', '02')), 0);
  SUSPEND;
END^

-- Adds to the credit of head office PCODEMP at PREFERENCIA (kind PRET; quadro PQUADRO of tax
-- PTRIBUTO, 0 PIS, 1 COFINS) a base of credit type PCODCRE (code of official table 4.3.6) at rate
-- PALIQ, detailed under nature PNAT (official table 4.3.7) and CST PCODCST: the CST's total base
-- PBASETOT, its part tied to cumulative revenue PBASECUM (no credit) and its part for this credit
-- type PBASE. A code missing from the official tables refuses the run.
CREATE OR ALTER PROCEDURE SP_APURACAO_BLOCOM_CREDITO (PCODEMP INTEGER, PREFERENCIA INTEGER, PRET INTEGER,
    PQUADRO INTEGER, PTRIBUTO INTEGER, PCODCRE VARCHAR(3), PALIQ NUMERIC(18,4), PNAT VARCHAR(2), PCODCST INTEGER,
    PBASETOT NUMERIC(18,4), PBASECUM NUMERIC(18,4), PBASE NUMERIC(18,4))
AS
  DECLARE VARIABLE WCODINT INTEGER;
  DECLARE VARIABLE WNATINT INTEGER;
  DECLARE VARIABLE WCHAVE INTEGER;
  DECLARE VARIABLE WORDEM INTEGER;
BEGIN
  WCODINT = (SELECT FIRST 1 BDCODCRE_4_3_6 FROM OKA_BASE_TTAB_4_3_6 WHERE TRIM(BDCODEXPCRE) = :PCODCRE);
  IF (WCODINT IS NULL) THEN
    EXCEPTION E_APURACAO_BLOCOM 'Tipo de crédito ' || PCODCRE || ' não cadastrado (tabela 4.3.6).';
  WNATINT = (SELECT FIRST 1 BDCODNATBC FROM OKA_BASE_TNATBCPISCOFINS WHERE TRIM(BDREGEXP) = :PNAT);
  IF (WNATINT IS NULL) THEN
    EXCEPTION E_APURACAO_BLOCOM 'Natureza da base de cálculo do crédito ' || PNAT || ' não cadastrada.';
  WCHAVE = (SELECT FIRST 1 BDCHAVE FROM OKA_EMP_TBLOCOM100_500 WHERE BDCODPERIODO = 1 AND BDCODEMP = :PCODEMP
              AND BDCODMATRIZ = :PCODEMP AND BDCODQUADRO = :PQUADRO AND BDREFERENCIA = :PREFERENCIA
              AND BDRETIFICADORA = :PRET AND BDCODCRE_4_3_6 = :WCODINT AND BDALIQ = :PALIQ);
  IF (WCHAVE IS NULL) THEN
  BEGIN
    WCHAVE = COALESCE((SELECT MAX(BDCHAVE) FROM OKA_EMP_TBLOCOM100_500 WHERE BDCODPERIODO = 1
                         AND BDCODEMP = :PCODEMP AND BDCODMATRIZ = :PCODEMP AND BDCODQUADRO = :PQUADRO
                         AND BDREFERENCIA = :PREFERENCIA AND BDRETIFICADORA = :PRET), 0) + 1;
    INSERT INTO OKA_EMP_TBLOCOM100_500 (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDCODQUADRO, BDREFERENCIA, BDCHAVE,
        BDRETIFICADORA, BDCODCRE_4_3_6, BDIND_CRED_ORI, BDALIQ, BDALIQ_QUANT, BDVL_BC, BDQUANT_BC, BDVL_CRED,
        BDVL_AJUS_ACRES, BDVL_AJUS_REDUC, BDVL_CRED_DIF, BDVL_CRED_DISP, BDIND_DESC_CRED, BDVL_CRED_DESC, BDSLD_CRED)
      VALUES (1, :PCODEMP, :PCODEMP, :PQUADRO, :PREFERENCIA, :WCHAVE, :PRET, :WCODINT, '0', :PALIQ, 0, 0, 0, 0,
              0, 0, 0, 0, '0', 0, 0);
  END
  UPDATE OKA_EMP_TBLOCOM100_500 SET BDVL_BC = BDVL_BC + :PBASE
    WHERE BDCODPERIODO = 1 AND BDCODEMP = :PCODEMP AND BDCODMATRIZ = :PCODEMP AND BDCODQUADRO = :PQUADRO
      AND BDREFERENCIA = :PREFERENCIA AND BDCHAVE = :WCHAVE AND BDRETIFICADORA = :PRET;
  WORDEM = (SELECT FIRST 1 BDORDEM FROM OKA_EMP_TBLOCOM105_M505 WHERE BDCODPERIODO = 1 AND BDCODEMP = :PCODEMP
              AND BDCODMATRIZ = :PCODEMP AND BDCODQUADRO = :PQUADRO AND BDREFERENCIA = :PREFERENCIA
              AND BDCHAVE = :WCHAVE AND BDRETIFICADORA = :PRET AND BDCODNATBC = :WNATINT
              AND IIF(:PTRIBUTO = 0, BDCODCSTPIS, BDCODCSTCOF) = :PCODCST);
  IF (WORDEM IS NULL) THEN
  BEGIN
    WORDEM = COALESCE((SELECT MAX(BDORDEM) FROM OKA_EMP_TBLOCOM105_M505 WHERE BDCODPERIODO = 1
                         AND BDCODEMP = :PCODEMP AND BDCODMATRIZ = :PCODEMP AND BDCODQUADRO = :PQUADRO
                         AND BDREFERENCIA = :PREFERENCIA AND BDCHAVE = :WCHAVE AND BDRETIFICADORA = :PRET), 0) + 1;
    INSERT INTO OKA_EMP_TBLOCOM105_M505 (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDCODQUADRO, BDREFERENCIA,
        BDCHAVE, BDORDEM, BDRETIFICADORA, BDCODCRE_4_3_6, BDALIQ, BDCODNATBC, BDCODCSTPIS, BDCODCSTCOF,
        BDVL_BC_TOT, BDVL_BC_CUM, BDVL_BC_NC, BDVL_BC, BDQUANT_BC_TOT, BDQUANT_BC)
      VALUES (1, :PCODEMP, :PCODEMP, :PQUADRO, :PREFERENCIA, :WCHAVE, :WORDEM, :PRET, :WCODINT, :PALIQ,
              :WNATINT, IIF(:PTRIBUTO = 0, :PCODCST, NULL), IIF(:PTRIBUTO = 1, :PCODCST, NULL), 0, 0, 0, 0, 0, 0);
  END
  UPDATE OKA_EMP_TBLOCOM105_M505 SET BDVL_BC_TOT = BDVL_BC_TOT + :PBASETOT, BDVL_BC_CUM = BDVL_BC_CUM + :PBASECUM,
      BDVL_BC_NC = BDVL_BC_NC + :PBASETOT - :PBASECUM, BDVL_BC = BDVL_BC + :PBASE
    WHERE BDCODPERIODO = 1 AND BDCODEMP = :PCODEMP AND BDCODMATRIZ = :PCODEMP AND BDCODQUADRO = :PQUADRO
      AND BDREFERENCIA = :PREFERENCIA AND BDCHAVE = :WCHAVE AND BDORDEM = :WORDEM AND BDRETIFICADORA = :PRET;
END^

-- The credit balances of earlier periods that head office PCODEMP can discount at PREFERENCIA, for
-- the credit-control quadro PQUADRO (52 PIS, 53 COFINS; PTRIBUTO 0 or 1), per period of origin,
-- credit type, origin (0 own, 1 transferred) and CNPJ of the predecessor: what the latest earlier
-- regular assessment left of each (rows of OKA_EMP_TBLOCOM1100_1500), and the opening balances the
-- user typed (OKA_EMP_TSALDOSBLOCOM, credits of a type, counting from their reference) of a period
-- and type no earlier assessment carries yet; BDAPU is the credit of the period of origin. Only
-- balances above zero.
CREATE OR ALTER PROCEDURE SP_APURACAO_BLOCOM_SALDOS (PCODEMP INTEGER, PREFERENCIA INTEGER, PQUADRO INTEGER,
    PTRIBUTO INTEGER)
RETURNS (BDPER INTEGER, BDCODCRE INTEGER, BDORIG INTEGER, BDCNPJ VARCHAR(18), BDAPU NUMERIC(18,4),
    BDSALDO NUMERIC(18,4))
AS
  DECLARE VARIABLE WREF INTEGER;
BEGIN
  FOR SELECT R.BDPER_APU_CRED, R.BDCODCRE_4_3_6, COALESCE(R.BDORIG_CRED, 0), COALESCE(R.BDCNPJ_SUC, ''),
             MAX(R.BDREFERENCIA)
      FROM OKA_EMP_TBLOCOM1100_1500 R
      WHERE R.BDCODMATRIZ = :PCODEMP AND R.BDCODQUADRO = :PQUADRO AND R.BDRETIFICADORA = 0
        AND R.BDREFERENCIA < :PREFERENCIA AND R.BDPER_APU_CRED < :PREFERENCIA
      GROUP BY 1, 2, 3, 4
      INTO :BDPER, :BDCODCRE, :BDORIG, :BDCNPJ, :WREF
  DO BEGIN
    SELECT SUM(R.BDSLD_CRED_FIM), MAX(R.BDVL_CRED_APU)
      FROM OKA_EMP_TBLOCOM1100_1500 R
      WHERE R.BDCODMATRIZ = :PCODEMP AND R.BDCODQUADRO = :PQUADRO AND R.BDRETIFICADORA = 0 AND R.BDREFERENCIA = :WREF
        AND R.BDPER_APU_CRED = :BDPER AND R.BDCODCRE_4_3_6 IS NOT DISTINCT FROM :BDCODCRE
        AND COALESCE(R.BDORIG_CRED, 0) = :BDORIG AND COALESCE(R.BDCNPJ_SUC, '') = :BDCNPJ
      INTO :BDSALDO, :BDAPU;
    IF (COALESCE(BDSALDO, 0) > 0) THEN SUSPEND;
  END
  FOR SELECT S.BDREFAPUSALDO, S.BDCODCRE_4_3_6, IIF(S.BDORIGEMCRED = 0, 0, 1), COALESCE(S.BDCNPJCEDENTE, ''),
             SUM(COALESCE(IIF(:PTRIBUTO = 0, S.BDVLRCREPIS, S.BDVLRCRECOFINS), 0))
      FROM OKA_EMP_TSALDOSBLOCOM S
      WHERE S.BDCODEMP = :PCODEMP AND UPPER(COALESCE(S.BDCREDFISCAL, 'FALSE')) = 'TRUE'
        AND S.BDCODCRE_4_3_6 IS NOT NULL AND S.BDREFAPUSALDO < :PREFERENCIA
        AND COALESCE(S.BDREFERENCIA, 0) <= :PREFERENCIA
        AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TBLOCOM1100_1500 R
                        WHERE R.BDCODMATRIZ = :PCODEMP AND R.BDCODQUADRO = :PQUADRO AND R.BDRETIFICADORA = 0
                          AND R.BDREFERENCIA < :PREFERENCIA AND R.BDPER_APU_CRED = S.BDREFAPUSALDO
                          AND R.BDCODCRE_4_3_6 = S.BDCODCRE_4_3_6)
      GROUP BY 1, 2, 3, 4
      INTO :BDPER, :BDCODCRE, :BDORIG, :BDCNPJ, :BDSALDO
  DO BEGIN
    BDAPU = BDSALDO;
    IF (BDSALDO > 0) THEN SUSPEND;
  END
END^

-- The withheld amounts head office PCODEMP can deduct at PREFERENCIA, for the withholding-control
-- quadro PQUADRO (49 PIS, 50 COFINS; PTRIBUTO 0 or 1), per period of receipt (BDPR, YYYYMM) and
-- nature of the withholding: what the latest earlier regular assessment left of each (rows of
-- OKA_EMP_TBLOCOM1300_1700, with what was withheld, deducted, refunded and compensated so far),
-- the opening balances the user typed (OKA_EMP_TSALDOSBLOCOM, withheld amounts, counting from their
-- reference) of a period and nature no earlier assessment carries yet, and the month's own
-- withholdings (the F600 rows of the assessment PRET of the reference). Only what leaves a balance.
CREATE OR ALTER PROCEDURE SP_APURACAO_BLOCOM_RETIDOS (PCODEMP INTEGER, PREFERENCIA INTEGER, PQUADRO INTEGER,
    PTRIBUTO INTEGER, PRET INTEGER)
RETURNS (BDPR INTEGER, BDNAT INTEGER, BDAPU NUMERIC(18,4), BDDED NUMERIC(18,4), BDPER NUMERIC(18,4),
    BDDCOMP NUMERIC(18,4))
AS
  DECLARE VARIABLE WREF INTEGER;
BEGIN
  FOR SELECT R.BDPR_REC_RET, R.BDCODIND_NAT_RET, MAX(R.BDREFERENCIA)
      FROM OKA_EMP_TBLOCOM1300_1700 R
      WHERE R.BDCODMATRIZ = :PCODEMP AND R.BDCODQUADRO = :PQUADRO AND R.BDRETIFICADORA = 0
        AND R.BDREFERENCIA < :PREFERENCIA AND R.BDPR_REC_RET < :PREFERENCIA
      GROUP BY 1, 2
      INTO :BDPR, :BDNAT, :WREF
  DO BEGIN
    SELECT SUM(COALESCE(R.BDVL_RET_APU, 0)), SUM(COALESCE(R.BDVL_RET_DED, 0)), SUM(COALESCE(R.BDVL_RET_PER, 0)),
           SUM(COALESCE(R.BDVL_RET_DCOMP, 0))
      FROM OKA_EMP_TBLOCOM1300_1700 R
      WHERE R.BDCODMATRIZ = :PCODEMP AND R.BDCODQUADRO = :PQUADRO AND R.BDRETIFICADORA = 0 AND R.BDREFERENCIA = :WREF
        AND R.BDPR_REC_RET = :BDPR AND R.BDCODIND_NAT_RET IS NOT DISTINCT FROM :BDNAT
      INTO :BDAPU, :BDDED, :BDPER, :BDDCOMP;
    IF (BDAPU - BDDED - BDPER - BDDCOMP > 0) THEN SUSPEND;
  END
  BDDED = 0; BDPER = 0; BDDCOMP = 0;
  FOR SELECT S.BDREFAPUSALDO, S.BDCODIND_NAT_RET,
             SUM(COALESCE(IIF(:PTRIBUTO = 0, S.BDVLRRETPIS, S.BDVLRRETCOFINS), 0))
      FROM OKA_EMP_TSALDOSBLOCOM S
      WHERE S.BDCODEMP = :PCODEMP AND UPPER(COALESCE(S.BDCREDRETIDOS, 'FALSE')) = 'TRUE'
        AND S.BDREFAPUSALDO < :PREFERENCIA AND COALESCE(S.BDREFERENCIA, 0) <= :PREFERENCIA
        AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TBLOCOM1300_1700 R
                        WHERE R.BDCODMATRIZ = :PCODEMP AND R.BDCODQUADRO = :PQUADRO AND R.BDRETIFICADORA = 0
                          AND R.BDREFERENCIA < :PREFERENCIA AND R.BDPR_REC_RET = S.BDREFAPUSALDO
                          AND R.BDCODIND_NAT_RET IS NOT DISTINCT FROM S.BDCODIND_NAT_RET)
      GROUP BY 1, 2
      INTO :BDPR, :BDNAT, :BDAPU
  DO
    IF (BDAPU > 0) THEN SUSPEND;
  FOR SELECT F.BDCODIND_NAT_RET, SUM(COALESCE(IIF(:PTRIBUTO = 0, F.BDVL_RET_PIS, F.BDVL_RET_COFINS), 0))
      FROM OKA_EMP_TBLOCOMF600 F
      WHERE F.BDCODMATRIZ = :PCODEMP AND F.BDCODQUADRO = 48 AND F.BDREFERENCIA = :PREFERENCIA
        AND F.BDRETIFICADORA = :PRET
      GROUP BY 1
      INTO :BDNAT, :BDAPU
  DO BEGIN
    BDPR = PREFERENCIA;
    IF (BDAPU > 0) THEN SUSPEND;
  END
END^

-- The block M assessment of head office PCODEMP at reference PREFERENCIA (YYYYMM, monthly period
-- code 1), regular (PRETIFICADORA 0) or rectifying (1), over the goods documents of the head office
-- and of its branches in the month (entries by entry date, exits by exit date, the issue date when
-- there is none; cancelled, denied and voided documents left out), one set of rows for the head
-- office (BDCODEMP = BDCODMATRIZ = PCODEMP):
-- - first the earlier rows go: a regular run removes the regular and the rectifying assessment of
--   the reference, a rectifying run the rectifying one (SP_APURACAO_BLOCOM_EXCLUIR);
-- - the incidence is the company's EFD Contribuições parameters' in force at the reference
--   (BDINCTRIB 0 non-cumulative, 1 cumulative, 2 both); without parameters the run is refused;
-- - contribution (M210/M610, quadros 19/37): the product lines of exits, the service lines of the
--   services provided (SP_APURACAO_BLOCOM_SERVICOS) and the lines of the month's Redução Z readings
--   (SP_APURACAO_BLOCOM_LEITURAS, kind 4 in the problems) and the revenues of the other documents
--   (F100, SP_APURACAO_BLOCOM_DEMAIS, kind 5) with CST 01 or 02, per
--   social-contribution code and rate: non-cumulative incidence 01 at the basic rate (PIS 1.65,
--   COFINS 7.60) and 02 at any other; cumulative 51 at the basic rate (0.65, 3.00) and 52 at any
--   other; both incidences by the rate (the basic rate of either regime, otherwise 02); gross
--   revenue = the lines' values, base = their PIS/COFINS bases, contribution = base x rate / 100 in
--   cents, no adjustments, contribution of the period = contribution;
-- - credits (M100/M105, M500/M505, quadros 11/29), non-cumulative incidences only: the product lines
--   of entries, the service lines of the services taken and the acquisitions of the other documents
--   (F100) with a credit CST, per credit type and rate, detailed per nature of the base by the item's
--   CFOP (FN_BLOCOM_NATUREZA_CREDITO; a service line and an other document by its own nature) and CST (total base, its part tied to cumulative
--   revenue, the non-cumulative rest, the part of the credit type). CST 50, 51 or 52: the whole
--   base under types 1xx, 2xx or 3xx (taxed home market, not taxed, exports; the basic rate gives
--   x01, any other x02). CST 60 to 62, presumed credits: likewise, x06 at an agroindustry rate of
--   official table 4.3.9, x07 at any other. CST 53 to 56 and 63 to 66, credits of several kinds of
--   revenue: per CST, nature and rate, the base apportioned by the month's gross revenue of its
--   kinds (register 0111's values in TMP_OKA_EMP_TBLOCOM_0110_TEMP when the run handed them, else
--   the month's exit, provided service, reading and other-document revenue lines,
--   SP_APURACAO_BLOCOM_RECEITAS_MES), with the cumulative revenue under
--   both incidences, whose part takes no credit; each part in cents, the rounding rest on the last
--   kind with revenue. Credit = base x rate / 100 in cents; the credits are discounted from the
--   non-cumulative contribution in credit-type and rate order, up to it (indicator 0 when the
--   whole credit is used, 1 otherwise), the rest is the balance;
-- - credit control (1100/1500, quadros 52/53), non-cumulative incidences only: the balances of
--   earlier periods (what the latest earlier regular assessment left, and the opening balances of
--   OKA_EMP_TSALDOSBLOCOM not carried yet) discounted from what the month's credits left of the
--   non-cumulative contribution, oldest period first, each row with its use and what it leaves; then
--   a row per credit type of the month with a balance;
-- - M200/M600 (value rows of quadros 15/33, fields 2 to 13): non-cumulative contribution (codes 01
--   to 04), credits of the month discounted, credits of earlier periods discounted, contribution
--   due, the withholdings deducted (field 06), no other deductions; the same for the cumulative codes
--   (51 to 54, withholdings in field 10); the total to pay;
-- - withholdings at the source: the month's F600 rows the run gathered with the export's own
--   reading of the entries (TMP_OKA_EMP_TBLOCOM_F600_TEMP, quadro 48 of OKA_EMP_TBLOCOMF600, the
--   revenue code by TCODREC: a code missing refuses the run); their control (1300/1700, quadros
--   49/50): the balances of earlier periods and the month's own (SP_APURACAO_BLOCOM_RETIDOS),
--   oldest period of receipt first, deducted from the non-cumulative contribution due, then from
--   the cumulative one, each row with what was withheld, deducted so far (this month included),
--   refunded, compensated and what it leaves for the next months;
-- - revenue without contribution (M400/M410, M800/M810, quadros 26/43): exit, provided service,
--   reading and other-document revenue lines with CST 04, 06, 07, 08 or 09 per CST, detailed per
--   nature of revenue of the line;
-- - with PVERIFICAR 'TRUE', problems per document line in OKA_INCON_BLOCOM (once when both taxes
--   find the same): 1 a CST 03 line (rate per unit; the documents hold no quantity base), 5 a credit
--   of several kinds of revenue (53 to 56, 63 to 66) when the month has no revenue of those kinds to
--   apportion it by, 6 a credit line of a cumulative company, 7 an exit at the basic rate of the
--   other regime, 11 revenue without contribution without nature;
-- - a rectifying run whose contribution and credit fields equal those of the regular assessment of
--   the reference records problem 31 (whatever PVERIFICAR says): the caller removes it;
-- - the header (OKA_EMP_TBLOCOMGER) with the head office and the kind.
-- A missing row of the official code tables (4.3.5, 4.3.6, natures of the base) refuses the run.
-- With PFILIALSEP 'TRUE' (branches with books of their own) the tax due (field 13 of M200/M600) is
-- also shared among the establishments for their postings (quadros 16 and 34, field 13, a row per
-- establishment under the head office), by the contribution the exits of each bear (base x rate of
-- its lines with CST 01 or 02): each branch its share in cents, the head office the rest (the whole
-- when the exits bear none). The file's values are the head office's either way. PAJUSTESCP tells
-- the caller's SCP option; an SCP is a company of its own and is assessed by its own call.
CREATE OR ALTER PROCEDURE SP_APURACAO_BLOCOM (PCODEMP INTEGER, PREFERENCIA INTEGER, PVERIFICAR VARCHAR(5),
    PAJUSTESCP VARCHAR(5), PRETIFICADORA INTEGER, PFILIALSEP VARCHAR(5))
AS
  DECLARE VARIABLE WINI DATE;
  DECLARE VARIABLE WFIM DATE;
  DECLARE VARIABLE WRET INTEGER;
  DECLARE VARIABLE WVERIFICA INTEGER;
  DECLARE VARIABLE WINC INTEGER;
  DECLARE VARIABLE WTXTINC VARCHAR(60);
  DECLARE VARIABLE WTRIBUTO INTEGER;
  DECLARE VARIABLE WQCRED INTEGER;
  DECLARE VARIABLE WQCAMPOS INTEGER;
  DECLARE VARIABLE WQCONT INTEGER;
  DECLARE VARIABLE WQREC INTEGER;
  DECLARE VARIABLE WBASICANC NUMERIC(18,4);
  DECLARE VARIABLE WBASICACUM NUMERIC(18,4);
  DECLARE VARIABLE WCST VARCHAR(3);
  DECLARE VARIABLE WCODCST INTEGER;
  DECLARE VARIABLE WCODCSTPIS INTEGER;
  DECLARE VARIABLE WCODCSTCOF INTEGER;
  DECLARE VARIABLE WALIQ NUMERIC(18,4);
  DECLARE VARIABLE WVALOR NUMERIC(18,4);
  DECLARE VARIABLE WBASE NUMERIC(18,4);
  DECLARE VARIABLE WCOD VARCHAR(3);
  DECLARE VARIABLE WCODINT INTEGER;
  DECLARE VARIABLE WCHAVE INTEGER;
  DECLARE VARIABLE WORDEM INTEGER;
  DECLARE VARIABLE WNAT VARCHAR(2);
  DECLARE VARIABLE WNATINT INTEGER;
  DECLARE VARIABLE WNATREC INTEGER;
  DECLARE VARIABLE WDOCEMP INTEGER;
  DECLARE VARIABLE WDOCCHAVE INTEGER;
  DECLARE VARIABLE WDOCORDEM INTEGER;
  DECLARE VARIABLE WDOCORDEMPRO INTEGER;
  DECLARE VARIABLE WDOCTP INTEGER;
  DECLARE VARIABLE WCONTNC NUMERIC(18,2);
  DECLARE VARIABLE WCONTCUM NUMERIC(18,2);
  DECLARE VARIABLE WRESTANTE NUMERIC(18,2);
  DECLARE VARIABLE WCRED NUMERIC(18,2);
  DECLARE VARIABLE WUSO NUMERIC(18,2);
  DECLARE VARIABLE WDESC NUMERIC(18,2);
  DECLARE VARIABLE WRECTRIB NUMERIC(18,4);
  DECLARE VARIABLE WRECNT NUMERIC(18,4);
  DECLARE VARIABLE WRECEXP NUMERIC(18,4);
  DECLARE VARIABLE WRECCUM NUMERIC(18,4);
  DECLARE VARIABLE WRECTOTAL NUMERIC(18,4);
  DECLARE VARIABLE WRECTIPO NUMERIC(18,4);
  DECLARE VARIABLE WPARTECUM NUMERIC(18,4);
  DECLARE VARIABLE WPARTETRIB NUMERIC(18,4);
  DECLARE VARIABLE WPARTENT NUMERIC(18,4);
  DECLARE VARIABLE WPARTEEXP NUMERIC(18,4);
  DECLARE VARIABLE WCUM NUMERIC(18,2);
  DECLARE VARIABLE WRESTO NUMERIC(18,4);
  DECLARE VARIABLE WPARTE NUMERIC(18,4);
  DECLARE VARIABLE WTIPO INTEGER;
  DECLARE VARIABLE WULTIMO INTEGER;
  DECLARE VARIABLE WQCTRL INTEGER;
  DECLARE VARIABLE WCHAVECTRL INTEGER;
  DECLARE VARIABLE WPERCTRL INTEGER;
  DECLARE VARIABLE WORIGCTRL INTEGER;
  DECLARE VARIABLE WCNPJCTRL VARCHAR(18);
  DECLARE VARIABLE WAPUCTRL NUMERIC(18,4);
  DECLARE VARIABLE WDESCANT NUMERIC(18,2);
  DECLARE VARIABLE WQRET INTEGER;
  DECLARE VARIABLE WDEVNC NUMERIC(18,2);
  DECLARE VARIABLE WDEVCUM NUMERIC(18,2);
  DECLARE VARIABLE WRETNC NUMERIC(18,2);
  DECLARE VARIABLE WRETCUM NUMERIC(18,2);
  DECLARE VARIABLE WUSOCUM NUMERIC(18,2);
  DECLARE VARIABLE WSALDORET NUMERIC(18,4);
  DECLARE VARIABLE WPRRET INTEGER;
  DECLARE VARIABLE WNATRET INTEGER;
  DECLARE VARIABLE WAPURET NUMERIC(18,4);
  DECLARE VARIABLE WDEDRET NUMERIC(18,4);
  DECLARE VARIABLE WPERRET NUMERIC(18,4);
  DECLARE VARIABLE WDCOMPRET NUMERIC(18,4);
  DECLARE VARIABLE WNATTXT VARCHAR(5);
  DECLARE VARIABLE WRECTXT VARCHAR(10);
  DECLARE VARIABLE WCODREC INTEGER;
  DECLARE VARIABLE WDTRET DATE;
  DECLARE VARIABLE WBCRET NUMERIC(18,4);
  DECLARE VARIABLE WVLRET NUMERIC(18,4);
  DECLARE VARIABLE WINDNATREC INTEGER;
  DECLARE VARIABLE WCNPJPART VARCHAR(18);
  DECLARE VARIABLE WRETPIS NUMERIC(18,4);
  DECLARE VARIABLE WRETCOF NUMERIC(18,4);
  DECLARE VARIABLE WINDDEC INTEGER;
  DECLARE VARIABLE WEST INTEGER;
  DECLARE VARIABLE WDEVIDO NUMERIC(18,2);
  DECLARE VARIABLE WPARTEEST NUMERIC(18,2);
  DECLARE VARIABLE WRESTOEST NUMERIC(18,2);
  DECLARE VARIABLE WPESO DOUBLE PRECISION;
  DECLARE VARIABLE WPESOTOT DOUBLE PRECISION;
BEGIN
  WRET = IIF(COALESCE(PRETIFICADORA, 0) = 1, 1, 0);
  WVERIFICA = IIF(UPPER(TRIM(COALESCE(PVERIFICAR, 'FALSE'))) = 'TRUE', 1, 0);
  WINI = CAST((PREFERENCIA / 100) || '-' || LPAD(MOD(PREFERENCIA, 100), 2, '0') || '-01' AS DATE);
  WFIM = DATEADD(-1 DAY TO DATEADD(1 MONTH TO WINI));
  EXECUTE PROCEDURE SP_APURACAO_BLOCOM_EXCLUIR (:PCODEMP, :PREFERENCIA, :WRET);

  WINC = (SELECT FIRST 1 S.BDINCTRIB FROM OKA_INT_TSPED_PIS_COFINS S
          WHERE S.BDCODEMP = :PCODEMP AND S.BDREFERENCIA <= :PREFERENCIA
          ORDER BY S.BDREFERENCIA DESC, S.BDCODIGO DESC);
  IF (WINC IS NULL) THEN
    EXCEPTION E_APURACAO_BLOCOM 'Empresa ' || PCODEMP || ': configuração de integração com o Sped Contribuições não informada.';
  WTXTINC = DECODE(WINC, 0, '1 - Exclusivamente no regime não-cumulativo', 1, '2 - Exclusivamente no regime cumulativo',
                   '3 - Regimes não-cumulativo e cumulativo');

  -- The month's gross revenue by kind, for the apportionment of common credits: register 0111's
  -- values when the run handed them, else the exit lines of the head office and its branches.
  SELECT FIRST 1 COALESCE(T.BDRBNCUMTRIBMI, 0), COALESCE(T.BDRBNCUMNTMI, 0), COALESCE(T.BDRBNCUMEXP, 0),
         COALESCE(T.BDRBCUM, 0)
    FROM TMP_OKA_EMP_TBLOCOM_0110_TEMP T
    WHERE T.BDCODEMP = :PCODEMP AND T.BDCODMATRIZ = :PCODEMP AND T.BDREFERENCIA = :PREFERENCIA
    INTO :WRECTRIB, :WRECNT, :WRECEXP, :WRECCUM;
  IF (COALESCE(WRECTRIB, 0) + COALESCE(WRECNT, 0) + COALESCE(WRECEXP, 0) + COALESCE(WRECCUM, 0) <= 0) THEN
    SELECT R.BDTRIB, R.BDNT, R.BDEXP, R.BDCUM FROM SP_APURACAO_BLOCOM_RECEITAS_MES(:PCODEMP, :WINI, :WFIM, :WINC) R
      INTO :WRECTRIB, :WRECNT, :WRECEXP, :WRECCUM;

  -- The month's withholdings at the source (F600, quadro 48), as the run gathered them.
  FOR SELECT T.BDCODEMP, T.BDCHAVE, T.BDNATRETEXP, T.BDDT_RET, T.BDVL_BC_RET, T.BDVL_RET, T.BDCODRECEXP,
             T.BDIND_NAT_REC, T.BDCNPJPART, T.BDVL_RET_PIS, T.BDVL_RET_COFINS, T.BDIND_DEC
      FROM TMP_OKA_EMP_TBLOCOM_F600_TEMP T
      WHERE T.BDCODMATRIZ = :PCODEMP AND T.BDREFERENCIA = :PREFERENCIA
      ORDER BY T.BDCHAVE
      INTO :WDOCEMP, :WCHAVE, :WNATTXT, :WDTRET, :WBCRET, :WVLRET, :WRECTXT, :WINDNATREC, :WCNPJPART, :WRETPIS,
           :WRETCOF, :WINDDEC
  DO BEGIN
    WNATRET = (SELECT FIRST 1 N.BDCODIND_NAT_RET FROM OKA_BASE_TIND_NAT_RET N WHERE TRIM(N.BDREGEXP) = TRIM(:WNATTXT)
               ORDER BY N.BDCODIND_NAT_RET);
    WCODREC = (SELECT FIRST 1 R.BDCODREC FROM TCODREC R WHERE TRIM(R.BDCODRECOF) = TRIM(:WRECTXT) ORDER BY R.BDCODREC);
    IF (WCODREC IS NULL) THEN
      EXCEPTION E_APURACAO_BLOCOM 'Código de receita ' || TRIM(WRECTXT) || ' da retenção na fonte não cadastrado.';
    INSERT INTO OKA_EMP_TBLOCOMF600 (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDCODQUADRO, BDREFERENCIA, BDCHAVE,
        BDRETIFICADORA, BDCODIND_NAT_RET, BDDT_RET, BDVL_BC_RET, BDVL_RET, BDCODREC, BDIND_NAT_REC, BDCNPJPART,
        BDVL_RET_PIS, BDVL_RET_COFINS, BDIND_DEC)
      VALUES (1, :WDOCEMP, :PCODEMP, 48, :PREFERENCIA, :WCHAVE, :WRET, :WNATRET, :WDTRET, :WBCRET, :WVLRET, :WCODREC,
              :WINDNATREC, :WCNPJPART, :WRETPIS, :WRETCOF, :WINDDEC);
  END

  WTRIBUTO = 0;
  WHILE (WTRIBUTO < 2) DO
  BEGIN
    -- 0 PIS, 1 COFINS: quadros and basic rates.
    WQCRED = IIF(WTRIBUTO = 0, 11, 29);
    WQCAMPOS = IIF(WTRIBUTO = 0, 15, 33);
    WQCONT = IIF(WTRIBUTO = 0, 19, 37);
    WQREC = IIF(WTRIBUTO = 0, 26, 43);
    WBASICANC = IIF(WTRIBUTO = 0, 1.65, 7.60);
    WBASICACUM = IIF(WTRIBUTO = 0, 0.65, 3.00);

    -- Contribution.
    FOR SELECT S.BDCODEMP, S.BDCHAVE, P.BDORDEM, P.BDORDEMPRO,
               TRIM(COALESCE(IIF(:WTRIBUTO = 0, CP.BDCSTPIS, CC.BDCSTCOF),
                             LPAD(IIF(:WTRIBUTO = 0, P.BDCODCSTPIS, P.BDCODCSTCOF), 2, '0'))),
               COALESCE(IIF(:WTRIBUTO = 0, P.BDALIQPIS, P.BDALIQCOFINS), 0), COALESCE(P.BDVLRITEM, 0),
               COALESCE(IIF(:WTRIBUTO = 0, P.BDBCPIS, P.BDBCCOFINS), 0), COALESCE(P.BDCODNATREC, V.BDCODNATREC),
               P.BDCODCSTPIS, P.BDCODCSTCOF
               , 2
        FROM OKA_EMP_TMOVSAI S
        JOIN TEMPRESAS E ON (E.BDCODEMP = S.BDCODEMP AND (E.BDCODEMP = :PCODEMP OR E.BDCODMATRIZ = :PCODEMP))
        JOIN OKA_EMP_TMOVPROSAI P ON (P.BDCODEMP = S.BDCODEMP AND P.BDCHAVE = S.BDCHAVE)
        LEFT JOIN OKA_EMP_TMOVSAIITENS I ON (I.BDCODEMP = P.BDCODEMP AND I.BDCHAVE = P.BDCHAVE AND I.BDORDEM = P.BDORDEM)
        LEFT JOIN OKA_BASE_TTABCSTPIS CP ON (CP.BDCODCSTPIS = P.BDCODCSTPIS)
        LEFT JOIN OKA_BASE_TTABCSTCOF CC ON (CC.BDCODCSTCOF = P.BDCODCSTCOF)
        -- A line without its own nature of revenue takes its product's (the registry's).
        LEFT JOIN TCADPRO_VINC V ON (V.BDCODEMP = P.BDCODEMP AND V.BDCODPROD = CAST(P.BDCODPROD AS VARCHAR(60)))
        -- The exit lines block C of the file shows for the month, no other.
        WHERE S.BDDATAEMISSAO BETWEEN :WINI AND :WFIM
          AND FN_BLOCOM_LINHA_NO_ARQUIVO(S.BDCODSITNF, I.BDCODNAT)
        -- The services provided: their revenue is the company's as that of its goods.
        UNION ALL
        SELECT V.BDCODEMP, V.BDCHAVE, V.BDORDEM, V.BDNUM_ITEM, IIF(:WTRIBUTO = 0, V.BDCSTPIS, V.BDCSTCOF),
               IIF(:WTRIBUTO = 0, V.BDALIQPIS, V.BDALIQCOF), V.BDVALOR, IIF(:WTRIBUTO = 0, V.BDBCPIS, V.BDBCCOF),
               V.BDCODNATREC, V.BDCODCSTPIS, V.BDCODCSTCOF, 3
        FROM SP_APURACAO_BLOCOM_SERVICOS(:PCODEMP, :WINI, :WFIM, 0) V
        -- The Redução Z readings: the revenue of the cash registers' sales (C481/C485, D350).
        UNION ALL
        SELECT L.BDCODEMP, L.BDCHAVE, L.BDORDEM, L.BDORDEMPRO, IIF(:WTRIBUTO = 0, L.BDCSTPIS, L.BDCSTCOF),
               IIF(:WTRIBUTO = 0, L.BDALIQPIS, L.BDALIQCOF), L.BDVALOR, IIF(:WTRIBUTO = 0, L.BDBCPIS, L.BDBCCOF),
               L.BDCODNATREC, L.BDCODCSTPIS, L.BDCODCSTCOF, 4
        FROM SP_APURACAO_BLOCOM_LEITURAS(:PCODEMP, :WINI, :WFIM) L
        -- The revenues of the other documents (F100), subject to the contribution or not.
        UNION ALL
        SELECT F.BDCODEMP, F.BDCHAVE, F.BDORDEM, F.BDNUM_ITEM, IIF(:WTRIBUTO = 0, F.BDCSTPIS, F.BDCSTCOF),
               IIF(:WTRIBUTO = 0, F.BDALIQPIS, F.BDALIQCOF), F.BDVALOR, IIF(:WTRIBUTO = 0, F.BDBCPIS, F.BDBCCOF),
               F.BDCODNATREC, F.BDCODCSTPIS, F.BDCODCSTCOF, 5
        FROM SP_APURACAO_BLOCOM_DEMAIS(:PCODEMP, :WINI, :WFIM, 1, :WINC) F
        ORDER BY 12, 1, 2, 3, 4
        INTO :WDOCEMP, :WDOCCHAVE, :WDOCORDEM, :WDOCORDEMPRO, :WCST, :WALIQ, :WVALOR, :WBASE, :WNATREC,
             :WCODCSTPIS, :WCODCSTCOF, :WDOCTP
    DO BEGIN
      WCODCST = IIF(WTRIBUTO = 0, WCODCSTPIS, WCODCSTCOF);
      IF (WCST IN ('01', '02')) THEN
      BEGIN
        IF (WINC = 0) THEN WCOD = IIF(WCST = '01' AND WALIQ = WBASICANC, '01', '02');
        ELSE IF (WINC = 1) THEN WCOD = IIF(WCST = '01' AND WALIQ = WBASICACUM, '51', '52');
        ELSE WCOD = IIF(WALIQ = WBASICANC, '01', IIF(WALIQ = WBASICACUM, '51', '02'));
        IF (WVERIFICA = 1 AND ((WINC = 0 AND WALIQ = WBASICACUM) OR (WINC = 1 AND WALIQ = WBASICANC))) THEN
          INSERT INTO OKA_INCON_BLOCOM (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDREFERENCIA, BDRETIFICADORA, BDCODBLOCOM,
              BDCODTP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODINC, BDREPLACES)
            VALUES (1, :WDOCEMP, :PCODEMP, :PREFERENCIA, :WRET, IIF(:WTRIBUTO = 0, 'M210', 'M610'), :WDOCTP, :WDOCCHAVE,
                    :WDOCORDEM, :WDOCORDEMPRO, 7, :WTXTINC || '¨' || REPLACE(CAST(:WALIQ AS VARCHAR(20)), '.', ','));
        WCODINT = (SELECT FIRST 1 BDCODCSOCIAL FROM OKA_BASE_TTABCSOCIAL_4_3_5 WHERE TRIM(BDCODCSOCIALEXP) = :WCOD);
        IF (WCODINT IS NULL) THEN
          EXCEPTION E_APURACAO_BLOCOM 'Código de contribuição social ' || WCOD || ' não cadastrado (tabela 4.3.5).';
        WCHAVE = (SELECT FIRST 1 BDCHAVE FROM OKA_EMP_TBLOCOM210_M610 WHERE BDCODPERIODO = 1 AND BDCODEMP = :PCODEMP
                    AND BDCODMATRIZ = :PCODEMP AND BDCODQUADRO = :WQCONT AND BDREFERENCIA = :PREFERENCIA
                    AND BDRETIFICADORA = :WRET AND BDCODCSOCIAL = :WCODINT AND BDALIQ = :WALIQ);
        IF (WCHAVE IS NULL) THEN
        BEGIN
          WCHAVE = COALESCE((SELECT MAX(BDCHAVE) FROM OKA_EMP_TBLOCOM210_M610 WHERE BDCODPERIODO = 1
                               AND BDCODEMP = :PCODEMP AND BDCODMATRIZ = :PCODEMP AND BDCODQUADRO = :WQCONT
                               AND BDREFERENCIA = :PREFERENCIA AND BDRETIFICADORA = :WRET), 0) + 1;
          INSERT INTO OKA_EMP_TBLOCOM210_M610 (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDCODQUADRO, BDREFERENCIA, BDCHAVE,
              BDRETIFICADORA, BDCODCSOCIAL, BDALIQ, BDALIQ_QUANT, BDVL_REC_BRT, BDVL_BC_CONT, BDVL_AJUS_ACRES_BC,
              BDVL_AJUS_REDUC_BC, BDQUANT_BC, BDVL_AJUS_ACRES, BDVL_AJUS_REDUC, BDVL_CONT_DIFER, BDVL_CONT_DIFER_ANT)
            VALUES (1, :PCODEMP, :PCODEMP, :WQCONT, :PREFERENCIA, :WCHAVE, :WRET, :WCODINT, :WALIQ, 0, 0, 0, 0, 0, 0,
                    0, 0, 0, 0);
        END
        UPDATE OKA_EMP_TBLOCOM210_M610 SET BDVL_REC_BRT = BDVL_REC_BRT + :WVALOR, BDVL_BC_CONT = BDVL_BC_CONT + :WBASE
          WHERE BDCODPERIODO = 1 AND BDCODEMP = :PCODEMP AND BDCODMATRIZ = :PCODEMP AND BDCODQUADRO = :WQCONT
            AND BDREFERENCIA = :PREFERENCIA AND BDCHAVE = :WCHAVE AND BDRETIFICADORA = :WRET;
      END
      ELSE IF (WCST = '03') THEN
      BEGIN
        IF (WVERIFICA = 1) THEN
          INSERT INTO OKA_INCON_BLOCOM (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDREFERENCIA, BDRETIFICADORA, BDCODBLOCOM,
              BDCODTP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODINC, BDREPLACES)
            VALUES (1, :WDOCEMP, :PCODEMP, :PREFERENCIA, :WRET, IIF(:WTRIBUTO = 0, 'M210', 'M610'), :WDOCTP, :WDOCCHAVE,
                    :WDOCORDEM, :WDOCORDEMPRO, 1, :WCST);
      END
      ELSE IF (WCST IN ('04', '06', '07', '08', '09')) THEN
      BEGIN
        WCHAVE = (SELECT FIRST 1 BDCHAVE FROM OKA_EMP_TBLOCOM400_M800 WHERE BDCODPERIODO = 1 AND BDCODEMP = :PCODEMP
                    AND BDCODMATRIZ = :PCODEMP AND BDCODQUADRO = :WQREC AND BDREFERENCIA = :PREFERENCIA
                    AND BDRETIFICADORA = :WRET
                    AND IIF(:WTRIBUTO = 0, BDCODCSTPIS, BDCODCSTCOF) = :WCODCST);
        IF (WCHAVE IS NULL) THEN
        BEGIN
          WCHAVE = COALESCE((SELECT MAX(BDCHAVE) FROM OKA_EMP_TBLOCOM400_M800 WHERE BDCODPERIODO = 1
                               AND BDCODEMP = :PCODEMP AND BDCODMATRIZ = :PCODEMP AND BDCODQUADRO = :WQREC
                               AND BDREFERENCIA = :PREFERENCIA AND BDRETIFICADORA = :WRET), 0) + 1;
          INSERT INTO OKA_EMP_TBLOCOM400_M800 (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDCODQUADRO, BDREFERENCIA, BDCHAVE,
              BDRETIFICADORA, BDCODCSTPIS, BDCODCSTCOF, BDVL_TOT_REC)
            VALUES (1, :PCODEMP, :PCODEMP, :WQREC, :PREFERENCIA, :WCHAVE, :WRET,
                    IIF(:WTRIBUTO = 0, :WCODCST, NULL), IIF(:WTRIBUTO = 1, :WCODCST, NULL), 0);
        END
        UPDATE OKA_EMP_TBLOCOM400_M800 SET BDVL_TOT_REC = BDVL_TOT_REC + :WVALOR
          WHERE BDCODPERIODO = 1 AND BDCODEMP = :PCODEMP AND BDCODMATRIZ = :PCODEMP AND BDCODQUADRO = :WQREC
            AND BDREFERENCIA = :PREFERENCIA AND BDCHAVE = :WCHAVE AND BDRETIFICADORA = :WRET;
        WORDEM = (SELECT FIRST 1 BDORDEM FROM OKA_EMP_TBLOCOM410_M810 WHERE BDCODPERIODO = 1 AND BDCODEMP = :PCODEMP
                    AND BDCODMATRIZ = :PCODEMP AND BDCODQUADRO = :WQREC AND BDREFERENCIA = :PREFERENCIA
                    AND BDCHAVE = :WCHAVE AND BDRETIFICADORA = :WRET AND BDCODNATREC IS NOT DISTINCT FROM :WNATREC);
        IF (WORDEM IS NULL) THEN
        BEGIN
          WORDEM = COALESCE((SELECT MAX(BDORDEM) FROM OKA_EMP_TBLOCOM410_M810 WHERE BDCODPERIODO = 1
                               AND BDCODEMP = :PCODEMP AND BDCODMATRIZ = :PCODEMP AND BDCODQUADRO = :WQREC
                               AND BDREFERENCIA = :PREFERENCIA AND BDCHAVE = :WCHAVE AND BDRETIFICADORA = :WRET), 0) + 1;
          INSERT INTO OKA_EMP_TBLOCOM410_M810 (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDCODQUADRO, BDREFERENCIA, BDCHAVE,
              BDORDEM, BDRETIFICADORA, BDCODNATREC, BDVL_REC)
            VALUES (1, :PCODEMP, :PCODEMP, :WQREC, :PREFERENCIA, :WCHAVE, :WORDEM, :WRET, :WNATREC, 0);
        END
        UPDATE OKA_EMP_TBLOCOM410_M810 SET BDVL_REC = BDVL_REC + :WVALOR
          WHERE BDCODPERIODO = 1 AND BDCODEMP = :PCODEMP AND BDCODMATRIZ = :PCODEMP AND BDCODQUADRO = :WQREC
            AND BDREFERENCIA = :PREFERENCIA AND BDCHAVE = :WCHAVE AND BDORDEM = :WORDEM AND BDRETIFICADORA = :WRET;
        IF (WVERIFICA = 1 AND WNATREC IS NULL) THEN
          INSERT INTO OKA_INCON_BLOCOM (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDREFERENCIA, BDRETIFICADORA, BDCODBLOCOM,
              BDCODTP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODINC, BDREPLACES)
            VALUES (1, :WDOCEMP, :PCODEMP, :PREFERENCIA, :WRET, IIF(:WTRIBUTO = 0, 'M410', 'M810'), :WDOCTP, :WDOCCHAVE,
                    :WDOCORDEM, :WDOCORDEMPRO, 11, :WCST);
      END
    END
    UPDATE OKA_EMP_TBLOCOM210_M610 SET BDVL_BC_CONT_AJUS = BDVL_BC_CONT,
        BDVL_CONT_APUR = CAST(BDVL_BC_CONT * BDALIQ / 100 AS NUMERIC(18,2)),
        BDVL_CONT_PER = CAST(BDVL_BC_CONT * BDALIQ / 100 AS NUMERIC(18,2))
      WHERE BDCODPERIODO = 1 AND BDCODEMP = :PCODEMP AND BDCODMATRIZ = :PCODEMP AND BDCODQUADRO = :WQCONT
        AND BDREFERENCIA = :PREFERENCIA AND BDRETIFICADORA = :WRET;
    SELECT COALESCE(SUM(IIF(TRIM(C.BDCODCSOCIALEXP) IN ('01', '02', '03', '04'), M.BDVL_CONT_PER, 0)), 0),
           COALESCE(SUM(IIF(TRIM(C.BDCODCSOCIALEXP) IN ('51', '52', '53', '54'), M.BDVL_CONT_PER, 0)), 0)
      FROM OKA_EMP_TBLOCOM210_M610 M JOIN OKA_BASE_TTABCSOCIAL_4_3_5 C ON (C.BDCODCSOCIAL = M.BDCODCSOCIAL)
      WHERE M.BDCODPERIODO = 1 AND M.BDCODEMP = :PCODEMP AND M.BDCODMATRIZ = :PCODEMP AND M.BDCODQUADRO = :WQCONT
        AND M.BDREFERENCIA = :PREFERENCIA AND M.BDRETIFICADORA = :WRET
      INTO :WCONTNC, :WCONTCUM;

    -- Credits: CST 50 to 52 line by line; 53 to 56 and 60 to 66 per CST, nature and rate after them.
    FOR SELECT M.BDCODEMP, M.BDCHAVE, P.BDORDEM, P.BDORDEMPRO,
               TRIM(COALESCE(IIF(:WTRIBUTO = 0, CP.BDCSTPIS, CC.BDCSTCOF),
                             LPAD(IIF(:WTRIBUTO = 0, P.BDCODCSTPIS, P.BDCODCSTCOF), 2, '0'))),
               COALESCE(IIF(:WTRIBUTO = 0, P.BDALIQPIS, P.BDALIQCOFINS), 0),
               COALESCE(IIF(:WTRIBUTO = 0, P.BDBCPIS, P.BDBCCOFINS), 0),
               FN_BLOCOM_NATUREZA_CREDITO(I.BDCODNAT),
               P.BDCODCSTPIS, P.BDCODCSTCOF, 1
        FROM OKA_EMP_TMOVENT M
        JOIN TEMPRESAS E ON (E.BDCODEMP = M.BDCODEMP AND (E.BDCODEMP = :PCODEMP OR E.BDCODMATRIZ = :PCODEMP))
        JOIN OKA_EMP_TMOVPROENT P ON (P.BDCODEMP = M.BDCODEMP AND P.BDCHAVE = M.BDCHAVE)
        LEFT JOIN OKA_EMP_TMOVENTITENS I ON (I.BDCODEMP = P.BDCODEMP AND I.BDCHAVE = P.BDCHAVE AND I.BDORDEM = P.BDORDEM)
        LEFT JOIN OKA_BASE_TTABCSTPIS CP ON (CP.BDCODCSTPIS = P.BDCODCSTPIS)
        LEFT JOIN OKA_BASE_TTABCSTCOF CC ON (CC.BDCODCSTCOF = P.BDCODCSTCOF)
        -- The entry lines of the month as the file's documents take them: by the entry date, of an
        -- item of a nature the file takes.
        WHERE M.BDDATAENTRADAENT BETWEEN :WINI AND :WFIM
          AND FN_BLOCOM_LINHA_NO_ARQUIVO(M.BDCODSITNF, I.BDCODNAT)
        -- The services taken: their credit is the company's as that of its purchases.
        UNION ALL
        SELECT V.BDCODEMP, V.BDCHAVE, V.BDORDEM, V.BDNUM_ITEM, IIF(:WTRIBUTO = 0, V.BDCSTPIS, V.BDCSTCOF),
               IIF(:WTRIBUTO = 0, V.BDALIQPIS, V.BDALIQCOF), IIF(:WTRIBUTO = 0, V.BDBCPIS, V.BDBCCOF), V.BDNAT,
               V.BDCODCSTPIS, V.BDCODCSTCOF, 3
        FROM SP_APURACAO_BLOCOM_SERVICOS(:PCODEMP, :WINI, :WFIM, 1) V
        -- The acquisitions of the other documents (F100) with credit, under their own nature of the base.
        UNION ALL
        SELECT F.BDCODEMP, F.BDCHAVE, F.BDORDEM, F.BDNUM_ITEM, IIF(:WTRIBUTO = 0, F.BDCSTPIS, F.BDCSTCOF),
               IIF(:WTRIBUTO = 0, F.BDALIQPIS, F.BDALIQCOF), IIF(:WTRIBUTO = 0, F.BDBCPIS, F.BDBCCOF), F.BDNAT,
               F.BDCODCSTPIS, F.BDCODCSTCOF, 5
        FROM SP_APURACAO_BLOCOM_DEMAIS(:PCODEMP, :WINI, :WFIM, 0, :WINC) F
        ORDER BY 11, 1, 2, 3, 4
        INTO :WDOCEMP, :WDOCCHAVE, :WDOCORDEM, :WDOCORDEMPRO, :WCST, :WALIQ, :WBASE, :WNAT, :WCODCSTPIS, :WCODCSTCOF,
             :WDOCTP
    DO BEGIN
      IF (WCST IN ('50', '51', '52', '53', '54', '55', '56', '60', '61', '62', '63', '64', '65', '66')) THEN
      BEGIN
        IF (WINC = 1) THEN
        BEGIN
          IF (WVERIFICA = 1) THEN
            INSERT INTO OKA_INCON_BLOCOM (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDREFERENCIA, BDRETIFICADORA,
                BDCODBLOCOM, BDCODTP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODINC, BDREPLACES)
              VALUES (1, :WDOCEMP, :PCODEMP, :PREFERENCIA, :WRET, IIF(:WTRIBUTO = 0, 'M100', 'M500'), :WDOCTP, :WDOCCHAVE,
                      :WDOCORDEM, :WDOCORDEMPRO, 6, :WTXTINC || '¨' || :WCST);
        END
        ELSE IF (WCST IN ('50', '51', '52')) THEN
        BEGIN
          IF (WBASE <> 0) THEN
            EXECUTE PROCEDURE SP_APURACAO_BLOCOM_CREDITO (:PCODEMP, :PREFERENCIA, :WRET, :WQCRED, :WTRIBUTO,
                DECODE(:WCST, '50', '1', '51', '2', '3') || IIF(:WALIQ = :WBASICANC, '01', '02'), :WALIQ, :WNAT,
                IIF(:WTRIBUTO = 0, :WCODCSTPIS, :WCODCSTCOF), :WBASE, 0, :WBASE);
        END
        ELSE IF (WVERIFICA = 1 AND (SELECT R.BDTOTAL FROM SP_APURACAO_BLOCOM_RECEITAS(:WCST, :WINC, :WRECTRIB, :WRECNT,
                                      :WRECEXP, :WRECCUM) R) <= 0) THEN
          INSERT INTO OKA_INCON_BLOCOM (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDREFERENCIA, BDRETIFICADORA,
              BDCODBLOCOM, BDCODTP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODINC, BDREPLACES)
            VALUES (1, :WDOCEMP, :PCODEMP, :PREFERENCIA, :WRET, IIF(:WTRIBUTO = 0, 'M100', 'M500'), :WDOCTP, :WDOCCHAVE,
                    :WDOCORDEM, :WDOCORDEMPRO, 5, :WCST);
      END
    END
    -- The credits of several kinds of revenue (CST 53 to 56, 63 to 66) apportioned by the month's
    -- revenue of those kinds, the cumulative revenue too under both incidences (its part has no
    -- credit); the presumed credits of one kind (60 to 62) whole. Credit type: the kind's digit,
    -- then 06 at an agroindustry rate of official table 4.3.9 for a presumed credit, 07 at any other,
    -- 01 at the basic rate for the others, 02 at any other.
    IF (WINC <> 1) THEN
    FOR SELECT L.WCST, L.WCODCST, L.WALIQ, L.WNAT, SUM(L.WBASE)
        FROM (SELECT TRIM(COALESCE(IIF(:WTRIBUTO = 0, CP.BDCSTPIS, CC.BDCSTCOF),
                                   LPAD(IIF(:WTRIBUTO = 0, P.BDCODCSTPIS, P.BDCODCSTCOF), 2, '0'))) WCST,
                     IIF(:WTRIBUTO = 0, P.BDCODCSTPIS, P.BDCODCSTCOF) WCODCST,
                     COALESCE(IIF(:WTRIBUTO = 0, P.BDALIQPIS, P.BDALIQCOFINS), 0) WALIQ,
                     FN_BLOCOM_NATUREZA_CREDITO(I.BDCODNAT) WNAT,
                     COALESCE(IIF(:WTRIBUTO = 0, P.BDBCPIS, P.BDBCCOFINS), 0) WBASE
              FROM OKA_EMP_TMOVENT M
              JOIN TEMPRESAS E ON (E.BDCODEMP = M.BDCODEMP AND (E.BDCODEMP = :PCODEMP OR E.BDCODMATRIZ = :PCODEMP))
              JOIN OKA_EMP_TMOVPROENT P ON (P.BDCODEMP = M.BDCODEMP AND P.BDCHAVE = M.BDCHAVE)
              LEFT JOIN OKA_EMP_TMOVENTITENS I ON (I.BDCODEMP = P.BDCODEMP AND I.BDCHAVE = P.BDCHAVE
                                                   AND I.BDORDEM = P.BDORDEM)
              LEFT JOIN OKA_BASE_TTABCSTPIS CP ON (CP.BDCODCSTPIS = P.BDCODCSTPIS)
              LEFT JOIN OKA_BASE_TTABCSTCOF CC ON (CC.BDCODCSTCOF = P.BDCODCSTCOF)
              WHERE M.BDDATAENTRADAENT BETWEEN :WINI AND :WFIM
                AND FN_BLOCOM_LINHA_NO_ARQUIVO(M.BDCODSITNF, I.BDCODNAT)
              UNION ALL
              SELECT IIF(:WTRIBUTO = 0, V.BDCSTPIS, V.BDCSTCOF), IIF(:WTRIBUTO = 0, V.BDCODCSTPIS, V.BDCODCSTCOF),
                     IIF(:WTRIBUTO = 0, V.BDALIQPIS, V.BDALIQCOF), V.BDNAT, IIF(:WTRIBUTO = 0, V.BDBCPIS, V.BDBCCOF)
              FROM SP_APURACAO_BLOCOM_SERVICOS(:PCODEMP, :WINI, :WFIM, 1) V
              UNION ALL
              SELECT IIF(:WTRIBUTO = 0, F.BDCSTPIS, F.BDCSTCOF), IIF(:WTRIBUTO = 0, F.BDCODCSTPIS, F.BDCODCSTCOF),
                     IIF(:WTRIBUTO = 0, F.BDALIQPIS, F.BDALIQCOF), F.BDNAT, IIF(:WTRIBUTO = 0, F.BDBCPIS, F.BDBCCOF)
              FROM SP_APURACAO_BLOCOM_DEMAIS(:PCODEMP, :WINI, :WFIM, 0, :WINC) F) L
        WHERE L.WCST IN ('53', '54', '55', '56', '60', '61', '62', '63', '64', '65', '66')
        GROUP BY 1, 2, 3, 4
        ORDER BY 1, 3, 4
        INTO :WCST, :WCODCST, :WALIQ, :WNAT, :WBASE
    DO BEGIN
      SELECT R.BDTOTAL, R.BDCUM, R.BDTRIB, R.BDNT, R.BDEXP
        FROM SP_APURACAO_BLOCOM_RECEITAS(:WCST, :WINC, :WRECTRIB, :WRECNT, :WRECEXP, :WRECCUM) R
        INTO :WRECTOTAL, :WPARTECUM, :WPARTETRIB, :WPARTENT, :WPARTEEXP;
      IF (WBASE <> 0 AND WRECTOTAL > 0) THEN
      BEGIN
        IF (WCST IN ('60', '61', '62', '63', '64', '65', '66')) THEN
          WCOD = IIF((WTRIBUTO = 0 AND WALIQ IN (0.165, 0.33, 0.5775, 0.825, 0.99))
                     OR (WTRIBUTO = 1 AND WALIQ IN (0.76, 1.52, 2.66, 3.8, 4.56)), '06', '07');
        ELSE
          WCOD = IIF(WALIQ = WBASICANC, '01', '02');
        -- The parts in cents; the rounding rest goes to the last kind with revenue.
        WCUM = CAST(WBASE * (CAST(WPARTECUM AS DOUBLE PRECISION) / WRECTOTAL) AS NUMERIC(18,2));
        WRESTO = WBASE - WCUM;
        WTIPO = 1;
        WULTIMO = IIF(WPARTEEXP > 0, 3, IIF(WPARTENT > 0, 2, 1));
        WHILE (WTIPO <= 3) DO
        BEGIN
          WRECTIPO = DECODE(WTIPO, 1, WPARTETRIB, 2, WPARTENT, WPARTEEXP);
          IF (WRECTIPO > 0) THEN
          BEGIN
            WPARTE = IIF(WTIPO = WULTIMO, WRESTO, CAST(WBASE * (CAST(WRECTIPO AS DOUBLE PRECISION) / WRECTOTAL) AS NUMERIC(18,2)));
            WRESTO = WRESTO - WPARTE;
            EXECUTE PROCEDURE SP_APURACAO_BLOCOM_CREDITO (:PCODEMP, :PREFERENCIA, :WRET, :WQCRED, :WTRIBUTO,
                :WTIPO || :WCOD, :WALIQ, :WNAT, :WCODCST, :WBASE, :WCUM, :WPARTE);
          END
          WTIPO = WTIPO + 1;
        END
      END
    END
    -- The credits discounted from the non-cumulative contribution, in credit-type and rate order.
    WRESTANTE = WCONTNC;
    WDESC = 0;
    FOR SELECT M.BDCHAVE, CAST(M.BDVL_BC * M.BDALIQ / 100 AS NUMERIC(18,2))
        FROM OKA_EMP_TBLOCOM100_500 M LEFT JOIN OKA_BASE_TTAB_4_3_6 T ON (T.BDCODCRE_4_3_6 = M.BDCODCRE_4_3_6)
        WHERE M.BDCODPERIODO = 1 AND M.BDCODEMP = :PCODEMP AND M.BDCODMATRIZ = :PCODEMP AND M.BDCODQUADRO = :WQCRED
          AND M.BDREFERENCIA = :PREFERENCIA AND M.BDRETIFICADORA = :WRET
        ORDER BY T.BDCODEXPCRE, M.BDALIQ
        INTO :WCHAVE, :WCRED
    DO BEGIN
      WUSO = IIF(WCRED < WRESTANTE, WCRED, WRESTANTE);
      IF (WUSO < 0) THEN WUSO = 0;
      WRESTANTE = WRESTANTE - WUSO;
      WDESC = WDESC + WUSO;
      UPDATE OKA_EMP_TBLOCOM100_500 SET BDVL_CRED = :WCRED, BDVL_CRED_DISP = :WCRED, BDVL_CRED_DESC = :WUSO,
          BDSLD_CRED = :WCRED - :WUSO, BDIND_DESC_CRED = IIF(:WUSO = :WCRED, '0', '1')
        WHERE BDCODPERIODO = 1 AND BDCODEMP = :PCODEMP AND BDCODMATRIZ = :PCODEMP AND BDCODQUADRO = :WQCRED
          AND BDREFERENCIA = :PREFERENCIA AND BDCHAVE = :WCHAVE AND BDRETIFICADORA = :WRET;
    END

    -- Credit control (1100/1500, quadros 52/53), non-cumulative incidences only: the balances of
    -- earlier periods (SP_APURACAO_BLOCOM_SALDOS) discounted from what the month's credits left of
    -- the contribution, oldest period and lowest credit type first, each with what it leaves; then
    -- the month's own credits with a balance.
    WQCTRL = IIF(WTRIBUTO = 0, 52, 53);
    WDESCANT = 0;
    WCHAVECTRL = 0;
    IF (WINC <> 1) THEN
    BEGIN
      FOR SELECT K.BDPER, K.BDCODCRE, K.BDORIG, K.BDCNPJ, K.BDAPU, K.BDSALDO
          FROM SP_APURACAO_BLOCOM_SALDOS(:PCODEMP, :PREFERENCIA, :WQCTRL, :WTRIBUTO) K
          LEFT JOIN OKA_BASE_TTAB_4_3_6 T ON (T.BDCODCRE_4_3_6 = K.BDCODCRE)
          ORDER BY K.BDPER, T.BDCODEXPCRE, K.BDORIG, K.BDCNPJ
          INTO :WPERCTRL, :WCODINT, :WORIGCTRL, :WCNPJCTRL, :WAPUCTRL, :WCRED
      DO BEGIN
        WUSO = IIF(WCRED < WRESTANTE, WCRED, WRESTANTE);
        IF (WUSO < 0) THEN WUSO = 0;
        WRESTANTE = WRESTANTE - WUSO;
        WDESCANT = WDESCANT + WUSO;
        WCHAVECTRL = WCHAVECTRL + 1;
        INSERT INTO OKA_EMP_TBLOCOM1100_1500 (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDCODQUADRO, BDREFERENCIA, BDCHAVE,
            BDRETIFICADORA, BDPER_APU_CRED, BDORIG_CRED, BDCNPJ_SUC, BDCODCRE_4_3_6, BDVL_CRED_APU, BDVL_CRED_DESC_EFD,
            BDVL_RESSARCIMENTO, BDVL_COMPENSACAO, BDVL_CISAO, BDVL_OUTRAS, BDSLD_CRED_FIM)
          VALUES (1, :PCODEMP, :PCODEMP, :WQCTRL, :PREFERENCIA, :WCHAVECTRL, :WRET, :WPERCTRL, :WORIGCTRL,
                  NULLIF(:WCNPJCTRL, ''), :WCODINT, :WAPUCTRL, :WUSO, 0, 0, 0, 0, :WCRED - :WUSO);
      END
      FOR SELECT M.BDCODCRE_4_3_6, SUM(M.BDVL_CRED_DISP), SUM(M.BDVL_CRED_DESC), SUM(M.BDSLD_CRED)
          FROM OKA_EMP_TBLOCOM100_500 M
          WHERE M.BDCODPERIODO = 1 AND M.BDCODEMP = :PCODEMP AND M.BDCODMATRIZ = :PCODEMP AND M.BDCODQUADRO = :WQCRED
            AND M.BDREFERENCIA = :PREFERENCIA AND M.BDRETIFICADORA = :WRET
          GROUP BY M.BDCODCRE_4_3_6
          HAVING SUM(M.BDSLD_CRED) > 0
          INTO :WCODINT, :WAPUCTRL, :WUSO, :WCRED
      DO BEGIN
        WCHAVECTRL = WCHAVECTRL + 1;
        INSERT INTO OKA_EMP_TBLOCOM1100_1500 (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDCODQUADRO, BDREFERENCIA, BDCHAVE,
            BDRETIFICADORA, BDPER_APU_CRED, BDORIG_CRED, BDCNPJ_SUC, BDCODCRE_4_3_6, BDVL_CRED_APU, BDVL_CRED_DESC_EFD,
            BDVL_RESSARCIMENTO, BDVL_COMPENSACAO, BDVL_CISAO, BDVL_OUTRAS, BDSLD_CRED_FIM)
          VALUES (1, :PCODEMP, :PCODEMP, :WQCTRL, :PREFERENCIA, :WCHAVECTRL, :WRET, :PREFERENCIA, 0, NULL, :WCODINT,
                  :WAPUCTRL, :WUSO, 0, 0, 0, 0, :WCRED);
      END
    END

    -- Withholdings at the source (1300/1700, quadros 49/50): the balances of earlier periods and the
    -- month's own, oldest period of receipt first, deducted from the non-cumulative contribution
    -- due, then from the cumulative one; a row per period and nature with what it leaves.
    WQRET = IIF(WTRIBUTO = 0, 49, 50);
    WDEVNC = WCONTNC - WDESC - WDESCANT;
    IF (WDEVNC < 0) THEN WDEVNC = 0;
    WDEVCUM = WCONTCUM;
    WRETNC = 0;
    WRETCUM = 0;
    WCHAVECTRL = 0;
    FOR SELECT K.BDPR, K.BDNAT, K.BDAPU, K.BDDED, K.BDPER, K.BDDCOMP
        FROM SP_APURACAO_BLOCOM_RETIDOS(:PCODEMP, :PREFERENCIA, :WQRET, :WTRIBUTO, :WRET) K
        LEFT JOIN OKA_BASE_TIND_NAT_RET N ON (N.BDCODIND_NAT_RET = K.BDNAT)
        ORDER BY K.BDPR, N.BDREGEXP, K.BDNAT
        INTO :WPRRET, :WNATRET, :WAPURET, :WDEDRET, :WPERRET, :WDCOMPRET
    DO BEGIN
      WSALDORET = WAPURET - WDEDRET - WPERRET - WDCOMPRET;
      WUSO = IIF(WSALDORET < WDEVNC, WSALDORET, WDEVNC);
      IF (WUSO < 0) THEN WUSO = 0;
      WDEVNC = WDEVNC - WUSO;
      WRETNC = WRETNC + WUSO;
      WUSOCUM = IIF(WSALDORET - WUSO < WDEVCUM, WSALDORET - WUSO, WDEVCUM);
      IF (WUSOCUM < 0) THEN WUSOCUM = 0;
      WDEVCUM = WDEVCUM - WUSOCUM;
      WRETCUM = WRETCUM + WUSOCUM;
      WCHAVECTRL = WCHAVECTRL + 1;
      INSERT INTO OKA_EMP_TBLOCOM1300_1700 (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDCODQUADRO, BDREFERENCIA, BDCHAVE,
          BDRETIFICADORA, BDPR_REC_RET, BDCODIND_NAT_RET, BDVL_RET_APU, BDVL_RET_DED, BDVL_RET_PER, BDVL_RET_DCOMP,
          BDSLD_RET)
        VALUES (1, :PCODEMP, :PCODEMP, :WQRET, :PREFERENCIA, :WCHAVECTRL, :WRET, :WPRRET, :WNATRET, :WAPURET,
                :WDEDRET + :WUSO + :WUSOCUM, :WPERRET, :WDCOMPRET, :WSALDORET - :WUSO - :WUSOCUM);
    END

    -- M200/M600 fields 2 to 13.
    INSERT INTO OKA_EMP_TBLOCOMGERREG (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDREFERENCIA, BDCODQUADRO, BDNUMCAMPO,
        BDVALOR, BDRETIFICADORA)
      SELECT 1, :PCODEMP, :PCODEMP, :PREFERENCIA, :WQCAMPOS, N.NUM,
             DECODE(N.NUM, 2, :WCONTNC, 3, :WDESC, 4, :WDESCANT, 5, :WCONTNC - :WDESC - :WDESCANT, 6, :WRETNC,
                    8, :WCONTNC - :WDESC - :WDESCANT - :WRETNC, 9, :WCONTCUM, 10, :WRETCUM, 12, :WCONTCUM - :WRETCUM,
                    13, :WCONTNC - :WDESC - :WDESCANT - :WRETNC + :WCONTCUM - :WRETCUM, 0), :WRET
      FROM (SELECT 2 NUM FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE UNION ALL SELECT 4 FROM RDB$DATABASE
            UNION ALL SELECT 5 FROM RDB$DATABASE UNION ALL SELECT 6 FROM RDB$DATABASE UNION ALL SELECT 7 FROM RDB$DATABASE
            UNION ALL SELECT 8 FROM RDB$DATABASE UNION ALL SELECT 9 FROM RDB$DATABASE UNION ALL SELECT 10 FROM RDB$DATABASE
            UNION ALL SELECT 11 FROM RDB$DATABASE UNION ALL SELECT 12 FROM RDB$DATABASE
            UNION ALL SELECT 13 FROM RDB$DATABASE) N;
    WTRIBUTO = WTRIBUTO + 1;
  END

  -- A problem of a line found by both taxes alike is told once.
  DELETE FROM OKA_INCON_BLOCOM C
    WHERE C.BDCODMATRIZ = :PCODEMP AND C.BDREFERENCIA = :PREFERENCIA AND C.BDRETIFICADORA = :WRET
      AND C.BDCODBLOCOM IN ('M500', 'M610', 'M810')
      AND EXISTS (SELECT 1 FROM OKA_INCON_BLOCOM P
                  WHERE P.BDCODMATRIZ = C.BDCODMATRIZ AND P.BDREFERENCIA = C.BDREFERENCIA
                    AND P.BDRETIFICADORA = C.BDRETIFICADORA AND P.BDCODEMP = C.BDCODEMP
                    AND P.BDCODBLOCOM = DECODE(C.BDCODBLOCOM, 'M500', 'M100', 'M610', 'M210', 'M410')
                    AND P.BDCHAVE IS NOT DISTINCT FROM C.BDCHAVE AND P.BDORDEM IS NOT DISTINCT FROM C.BDORDEM
                    AND P.BDORDEMPRO IS NOT DISTINCT FROM C.BDORDEMPRO AND P.BDCODINC = C.BDCODINC
                    AND P.BDREPLACES IS NOT DISTINCT FROM C.BDREPLACES);

  -- The establishments' shares of the tax due, for branches with books of their own.
  IF (UPPER(TRIM(COALESCE(PFILIALSEP, 'FALSE'))) = 'TRUE') THEN
  BEGIN
    WTRIBUTO = 0;
    WHILE (WTRIBUTO < 2) DO
    BEGIN
      WDEVIDO = COALESCE((SELECT G.BDVALOR FROM OKA_EMP_TBLOCOMGERREG G WHERE G.BDCODPERIODO = 1
                            AND G.BDCODEMP = :PCODEMP AND G.BDREFERENCIA = :PREFERENCIA
                            AND G.BDCODQUADRO = IIF(:WTRIBUTO = 0, 15, 33) AND G.BDNUMCAMPO = 13
                            AND G.BDRETIFICADORA = :WRET), 0);
      WPESOTOT = 0;
      FOR SELECT E.BDCODEMP FROM TEMPRESAS E WHERE E.BDCODEMP = :PCODEMP OR E.BDCODMATRIZ = :PCODEMP INTO :WEST
      DO BEGIN
        SELECT P.BDPESO FROM SP_APURACAO_BLOCOM_PESO_ESTAB(:WEST, :WINI, :WFIM, :WTRIBUTO) P INTO :WPESO;
        WPESOTOT = WPESOTOT + COALESCE(WPESO, 0);
      END
      WRESTOEST = WDEVIDO;
      FOR SELECT E.BDCODEMP FROM TEMPRESAS E WHERE E.BDCODMATRIZ = :PCODEMP AND E.BDCODEMP <> :PCODEMP
          ORDER BY E.BDCODEMP INTO :WEST
      DO BEGIN
        SELECT P.BDPESO FROM SP_APURACAO_BLOCOM_PESO_ESTAB(:WEST, :WINI, :WFIM, :WTRIBUTO) P INTO :WPESO;
        WPARTEEST = 0;
        IF (WPESOTOT > 0) THEN WPARTEEST = CAST(WDEVIDO * COALESCE(WPESO, 0) / WPESOTOT AS NUMERIC(18,2));
        WRESTOEST = WRESTOEST - WPARTEEST;
        INSERT INTO OKA_EMP_TBLOCOMGERREG (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDREFERENCIA, BDCODQUADRO, BDNUMCAMPO,
            BDVALOR, BDRETIFICADORA)
          VALUES (1, :WEST, :PCODEMP, :PREFERENCIA, IIF(:WTRIBUTO = 0, 16, 34), 13, :WPARTEEST, :WRET);
      END
      INSERT INTO OKA_EMP_TBLOCOMGERREG (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDREFERENCIA, BDCODQUADRO, BDNUMCAMPO,
          BDVALOR, BDRETIFICADORA)
        VALUES (1, :PCODEMP, :PCODEMP, :PREFERENCIA, IIF(:WTRIBUTO = 0, 16, 34), 13, :WRESTOEST, :WRET);
      WTRIBUTO = WTRIBUTO + 1;
    END
  END

  INSERT INTO OKA_EMP_TBLOCOMGER (BDCODPERIODO, BDCODEMP, BDREFERENCIA, BDCODCONF, BDCODMATRIZ, BDRETIFICADORA)
    VALUES (1, :PCODEMP, :PREFERENCIA, NULL, :PCODEMP, :WRET);

  -- A rectifying assessment equal to the regular one in every field of M200/M600.
  IF (WRET = 1 AND EXISTS (SELECT 1 FROM OKA_EMP_TBLOCOMGER G WHERE G.BDCODMATRIZ = :PCODEMP
                             AND G.BDREFERENCIA = :PREFERENCIA AND G.BDRETIFICADORA = 0)
      AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TBLOCOMGERREG R
                      LEFT JOIN OKA_EMP_TBLOCOMGERREG O ON (O.BDCODPERIODO = R.BDCODPERIODO AND O.BDCODEMP = R.BDCODEMP
                        AND O.BDREFERENCIA = R.BDREFERENCIA AND O.BDCODQUADRO = R.BDCODQUADRO
                        AND O.BDNUMCAMPO = R.BDNUMCAMPO AND O.BDRETIFICADORA = 0)
                      WHERE R.BDCODEMP = :PCODEMP AND R.BDREFERENCIA = :PREFERENCIA AND R.BDRETIFICADORA = 1
                        AND O.BDVALOR IS DISTINCT FROM R.BDVALOR)) THEN
    INSERT INTO OKA_INCON_BLOCOM (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDREFERENCIA, BDRETIFICADORA, BDCODINC,
        BDREPLACES)
      VALUES (1, :PCODEMP, :PCODEMP, :PREFERENCIA, 1, 31, '');
END^

SET TERM ; ^

SET TERM ^ ;

-- The postings of the block M assessment of company PCODEMP at PREFERENCIA (regular or rectifying,
-- PRETIFICADORA), prepared again from the stored assessment into TMP_QNAB_EMP_TLAN_BLOCOM_TEMP
-- under the company's books (PCODMATRIZ: the head office whose accounting configuration is used; the
-- company itself when null): one posting per tax with an amount, PIS of field 13 of M200 (formula
-- "BLOCOM_PIS") and COFINS of field 13 of M600 ("BLOCOM_COFINS"), on the debit and credit accounts
-- of the formula's configuration in the company's on-line plan at the reference (active and valid,
-- lowest key), its history and complement; a rectifying assessment posts the difference to the
-- regular one (a negative difference on the accounts swapped). An amount without configuration
-- records problem 13. With PFILIAL 'TRUE' (an establishment of a head office whose branches keep
-- books of their own) the amount is the establishment's share the assessment stored (quadros 16
-- and 34), when the head office's assessment stored shares; otherwise (and for an SCP, PSCP
-- 'TRUE', a company assessed on its own) the stored company's own field 13.
CREATE OR ALTER PROCEDURE SP_APURACAO_BLOCOM_ONLINE (PCODEMP INTEGER, PREFERENCIA INTEGER, PCODMATRIZ INTEGER,
    PRETIFICADORA INTEGER, PFILIAL VARCHAR(5), PSCP VARCHAR(5) = 'FALSE')
AS
  DECLARE VARIABLE WRET INTEGER;
  DECLARE VARIABLE WMATRIZ INTEGER;
  DECLARE VARIABLE WTRIBUTO INTEGER;
  DECLARE VARIABLE WFORMULA VARCHAR(60);
  DECLARE VARIABLE WNOME VARCHAR(10);
  DECLARE VARIABLE WVALOR NUMERIC(18,4);
  DECLARE VARIABLE WORIGINAL NUMERIC(18,4);
  DECLARE VARIABLE WPLANOONLINE INTEGER;
  DECLARE VARIABLE WPLANO INTEGER;
  DECLARE VARIABLE WHISTPADRAO INTEGER;
  DECLARE VARIABLE WDEB INTEGER;
  DECLARE VARIABLE WCRED INTEGER;
  DECLARE VARIABLE WHIST INTEGER;
  DECLARE VARIABLE WCOMPL VARCHAR(250);
  DECLARE VARIABLE WTROCA INTEGER;
  DECLARE VARIABLE WORDEM INTEGER = 0;
  DECLARE VARIABLE WPREFIXO VARCHAR(40);
  DECLARE VARIABLE WPARTES INTEGER = 0;
  DECLARE VARIABLE WQUADRO INTEGER;
BEGIN
  WRET = IIF(COALESCE(PRETIFICADORA, 0) = 1, 1, 0);
  IF (WRET = 1) THEN WPREFIXO = 'Apuração retificadora do '; ELSE WPREFIXO = 'Apuração do ';
  WMATRIZ = COALESCE(PCODMATRIZ, PCODEMP);
  IF (UPPER(TRIM(COALESCE(PSCP, 'FALSE'))) <> 'TRUE' AND UPPER(TRIM(COALESCE(PFILIAL, 'FALSE'))) = 'TRUE'
      AND EXISTS (SELECT 1 FROM OKA_EMP_TBLOCOMGERREG G WHERE G.BDCODMATRIZ = :WMATRIZ
                    AND G.BDREFERENCIA = :PREFERENCIA AND G.BDCODQUADRO IN (16, 34) AND G.BDRETIFICADORA = :WRET)) THEN
    WPARTES = 1;
  DELETE FROM TMP_QNAB_EMP_TLAN_BLOCOM_TEMP WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA;
  WPLANOONLINE = (SELECT FIRST 1 P.BDCODPLANOONLINE FROM OKA_EMP_TPARLANCAMENTOS P
                  WHERE P.BDCODEMP = :WMATRIZ AND P.BDREFERENCIA <= :PREFERENCIA ORDER BY P.BDREFERENCIA DESC);
  SELECT FIRST 1 R.BDCODPLAPADRAO, R.BDCODHIST FROM TEMPRESAS_REF R
    WHERE R.BDCODEMP = :PCODEMP AND R.BDREFEMP <= :PREFERENCIA ORDER BY R.BDREFEMP DESC
    INTO :WPLANO, :WHISTPADRAO;
  WTRIBUTO = 0;
  WHILE (WTRIBUTO < 2) DO
  BEGIN
    IF (WTRIBUTO = 0) THEN
    BEGIN
      WFORMULA = 'BLOCOM_PIS';
      WNOME = 'PIS';
    END
    ELSE
    BEGIN
      WFORMULA = 'BLOCOM_COFINS';
      WNOME = 'Cofins';
    END
    IF (WPARTES = 1) THEN WQUADRO = IIF(WTRIBUTO = 0, 16, 34); ELSE WQUADRO = IIF(WTRIBUTO = 0, 15, 33);
    WVALOR = COALESCE((SELECT SUM(G.BDVALOR) FROM OKA_EMP_TBLOCOMGERREG G WHERE G.BDCODEMP = :PCODEMP
                         AND G.BDREFERENCIA = :PREFERENCIA AND G.BDCODQUADRO = :WQUADRO
                         AND G.BDNUMCAMPO = 13 AND G.BDRETIFICADORA = :WRET), 0);
    IF (WRET = 1) THEN
    BEGIN
      WORIGINAL = COALESCE((SELECT SUM(G.BDVALOR) FROM OKA_EMP_TBLOCOMGERREG G WHERE G.BDCODEMP = :PCODEMP
                              AND G.BDREFERENCIA = :PREFERENCIA AND G.BDCODQUADRO = :WQUADRO
                              AND G.BDNUMCAMPO = 13 AND G.BDRETIFICADORA = 0), 0);
      WVALOR = WVALOR - WORIGINAL;
    END
    IF (WVALOR <> 0) THEN
    BEGIN
      WDEB = NULL; WCRED = NULL; WHIST = NULL; WCOMPL = NULL;
      SELECT FIRST 1 C.BDCONTADEBPROV, C.BDCONTACREDPROV, C.BDHISTORICOPROV, C.BDCOMPHISTPROV
        FROM TCONF_CONTAS_ONLINE C
        WHERE C.BDCODPLANOONLINE = :WPLANOONLINE AND UPPER(C.BDFORMULA) = :WFORMULA
          AND COALESCE(UPPER(C.BDATIVA), 'TRUE') <> 'FALSE'
          AND (C.BDREFINI IS NULL OR C.BDREFINI <= :PREFERENCIA) AND (C.BDREFFIM IS NULL OR C.BDREFFIM >= :PREFERENCIA)
        ORDER BY C.BDCHAVE
        INTO :WDEB, :WCRED, :WHIST, :WCOMPL;
      IF (COALESCE(WDEB, 0) = 0 OR COALESCE(WCRED, 0) = 0) THEN
        INSERT INTO OKA_INCON_BLOCOM (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDREFERENCIA, BDRETIFICADORA, BDCODBLOCOM,
            BDCODINC, BDREPLACES)
          VALUES (1, :PCODEMP, :WMATRIZ, :PREFERENCIA, :WRET, IIF(:WTRIBUTO = 0, 'M200', 'M600'), 13,
                  :WNOME || '¨' || :WFORMULA);
      ELSE
      BEGIN
        IF (WVALOR < 0) THEN
        BEGIN
          WTROCA = WDEB; WDEB = WCRED; WCRED = WTROCA; WVALOR = -WVALOR;
        END
        WORDEM = WORDEM + 1;
        INSERT INTO TMP_QNAB_EMP_TLAN_BLOCOM_TEMP (BDCODEMP, BDCODMATRIZ, BDREFERENCIA, BDORDEM, BDRETIFICADORA,
            BDCODPLAPADRAO, BDDEBITO, BDCREDITO, BDCODHIST, BDVALOR, BDCOMPL, BDFORMULA)
          VALUES (:PCODEMP, :PCODEMP, :PREFERENCIA, :WORDEM, :WRET, :WPLANO, :WDEB, :WCRED,
                  COALESCE(NULLIF(:WHIST, 0), :WHISTPADRAO), :WVALOR,
                  COALESCE(NULLIF(TRIM(:WCOMPL), ''), :WPREFIXO || :WNOME || ' ref. ' || LPAD(MOD(:PREFERENCIA, 100), 2, '0') || '/' || (:PREFERENCIA / 100)),
                  :WFORMULA);
      END
    END
    WTRIBUTO = WTRIBUTO + 1;
  END
END^

-- Writes the prepared postings of company PCODEMP at PREFERENCIA into its books with the keys
-- PCHAVEINI, PCHAVEINI + 1 ... (reserved by the caller for as many postings), transaction
-- PTRANSACAO and user PCODUSU, dated PDATA (the last day of the reference when null), each with its
-- account-update row and its link (TOL_OKA_EMP_TBLOCOMGER, under head office PCODMATRIZ or the
-- company); the prepared rows are then removed. A posting key already used refuses the whole step.
CREATE OR ALTER PROCEDURE SP_APURACAO_BLOCOM_CONTABILIZAR (PCODEMP INTEGER, PREFERENCIA INTEGER, PCHAVEINI INTEGER,
    PCODUSU INTEGER, PTRANSACAO INTEGER, PRETIFICADORA INTEGER, PDATA DATE, PCODMATRIZ INTEGER = NULL)
AS
  DECLARE VARIABLE WDATA DATE;
  DECLARE VARIABLE WCHAVE INTEGER;
  DECLARE VARIABLE WPLANO INTEGER;
  DECLARE VARIABLE WDEB INTEGER;
  DECLARE VARIABLE WCRED INTEGER;
  DECLARE VARIABLE WHIST INTEGER;
  DECLARE VARIABLE WVALOR NUMERIC(18,4);
  DECLARE VARIABLE WCOMPL VARCHAR(250);
  DECLARE VARIABLE WFORMULA VARCHAR(60);
  DECLARE VARIABLE WRET INTEGER;
BEGIN
  WDATA = COALESCE(PDATA, DATEADD(-1 DAY TO DATEADD(1 MONTH TO
            CAST((PREFERENCIA / 100) || '-' || LPAD(MOD(PREFERENCIA, 100), 2, '0') || '-01' AS DATE))));
  WCHAVE = PCHAVEINI;
  FOR SELECT T.BDCODPLAPADRAO, T.BDDEBITO, T.BDCREDITO, T.BDCODHIST, T.BDVALOR, T.BDCOMPL, T.BDFORMULA,
             T.BDRETIFICADORA
      FROM TMP_QNAB_EMP_TLAN_BLOCOM_TEMP T
      WHERE T.BDCODMATRIZ = :PCODEMP AND T.BDREFERENCIA = :PREFERENCIA
      ORDER BY T.BDORDEM
      INTO :WPLANO, :WDEB, :WCRED, :WHIST, :WVALOR, :WCOMPL, :WFORMULA, :WRET
  DO BEGIN
    IF (EXISTS (SELECT 1 FROM QNAB_EMPRESAS_TLAN L WHERE L.BDCODEMP = :PCODEMP AND L.BDCHAVE = :WCHAVE)) THEN
      EXCEPTION E_APURACAO_BLOCOM 'Chave de lançamento ' || WCHAVE || ' já usada na empresa ' || PCODEMP || '.';
    INSERT INTO QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDCODPLAPADRAO, BDDEBITO, BDCREDITO, BDCODHIST, BDDATA,
        BDVALOR, BDCOMPL, BDDATALAN, BDHORALAN, BDTIPOLAN, BDTRANFECHADA, BDTRANSACAO, BDDCTO, BDCODUSU, BDREFERENCIA)
      VALUES (:PCODEMP, :WCHAVE, :WPLANO, :WDEB, :WCRED, :WHIST, :WDATA, :WVALOR, :WCOMPL, CURRENT_DATE, CURRENT_TIME,
              100, 'TRUE', :PTRANSACAO, 'BLOCO M', :PCODUSU, :PREFERENCIA);
    EXECUTE PROCEDURE SP_GRAVA_UPDATE_CONTA_LANC (:PCODEMP, :WCHAVE, :PCODEMP, :PREFERENCIA, :WFORMULA);
    INSERT INTO TOL_OKA_EMP_TBLOCOMGER (BDCODEMP, BDCHAVE, BDCODPERIODO, BDREFERENCIA, BDCODEMPNAB, BDCODMATRIZ,
        BDRETIFICADORA)
      VALUES (:PCODEMP, :WCHAVE, 1, :PREFERENCIA, :PCODEMP, COALESCE(:PCODMATRIZ, :PCODEMP), :WRET);
    WCHAVE = WCHAVE + 1;
  END
  DELETE FROM TMP_QNAB_EMP_TLAN_BLOCOM_TEMP WHERE BDCODMATRIZ = :PCODEMP AND BDREFERENCIA = :PREFERENCIA;
END^

-- A posting of the assessment leaves with its link.
CREATE OR ALTER TRIGGER TAD_TOL_OKA_EMP_TBLOCOMGER FOR TOL_OKA_EMP_TBLOCOMGER ACTIVE AFTER DELETE POSITION 0 AS
BEGIN
  EXECUTE PROCEDURE SP_EXCLUI_LANCAMENTO_VINC_NAB(OLD.BDCODEMP, OLD.BDCODEMPNAB, OLD.BDCHAVE);
END^

SET TERM ; ^
