-- (After 99_exportacao_efd_procedimentos.sql, whose value and code functions it calls,
-- 99_planos_substrato.sql, whose parameter view it reads, and 99_sped_contribuicoes_citacoes_processos.sql,
-- whose citation rule it reads.)
-- Exercised by tests/export/efd_contribuicoes/DocumentosContribuicoesTest.cpp,
-- tests/export/efd_contribuicoes/ProcessosContribuicoesTest.cpp,
-- tests/export/efd_contribuicoes/C170ValoresContribuicoesTest.cpp and
-- tests/app/ExportarEfdContribuicoesComandoTest.cpp.
-- Also the D300 summaries of block D (SP_EXPORTA_BLOCOD_CONTRIBUICOES, at the end of the file).
-- The goods documents of the EFD Contribuições file, produced in the database: for every
-- establishment of the run (TMP_EMPRESAS_SELECT, written by the export for the company and its
-- branches, or an SCP's companies) the C100 of each note of models 01, 1B (stored as 100), 04, 55
-- and 65 of the period (entries by their entry date, exits by their issue date) with its C110 (complementary texts),
-- C111 (the processes that cite it, FN_PROCESSO_CITA), C120 (import operations of an entry),
-- C170 (one per product line; notes of model 01, 1B, 04 and 55) and C175 (an NFC-e's sums by CFOP, CST
-- and rates); then the CF-e SAT sold, family 'C800': C860 per equipment and day, C870 per item,
-- CFOP, situations and rates. Each line is numbered in file order and keeps one TEXPORTACAO_SPED
-- row, without text, with the establishment, its family and the codes the line names (and the
-- company whose registries they cite when an SCP's lines are kept by another, BDCODEMPPRO; a C170's
-- row names its product line, BDMOVIMENTO, BDORDEM and BDORDEMPRO, and the account the line writes,
-- BDCONTALINHA). The procedure is selected: it hands over each line as its values, in its own
-- columns per register, and the export writes the text:
--   C100: N1 direction, N2 issuer, N3 participant (none for an NFC-e), N4 model, N5 situation,
--         N6 payment and N7 freight indicators (the layout's codes), T1 access key, T2 series,
--         T3 number, D1 issue and D2 entry or exit date, V1..V16 the amounts in the order of the line
--         (a cancelled, denied or unused number: N1, N2, N4, N5 and T1..T3 only). A C100 comes after
--         the lines of its document whose amounts it sums, numbered before them. When those lines
--         are C170 that came before it (a document with product lines, not an NFC-e), the export
--         sums their amounts into V4 (value), V8 to V14 (ICMS base and value, ST base and value, IPI,
--         PIS, COFINS) and V2 (discount) unless the note's discount came in V2: those come as zero.
--         T4 the document's key.
--   C110: T2 code, T1 text (as a field already); C111: T2 process, N1 origin; C120: N1 document
--         type, T2 number, V1 PIS and V2 COFINS paid, T4 drawback act.
--   C170: N1 ICMS, N4 IPI, N5 PIS and N6 COFINS situation codes, N2 the item's nature, N3 the nature
--         declared in 0400, N7 the product and N8 the company whose registration it is (the export
--         reads the item code and the unit there, once per product), T1 and T2 the unit and its
--         description only when a conversion factor of the product gives the line's unit, T3 account,
--         T4 physical movement, Q1 quantity to five places (in the line's unit), V1..V17 value, discount, ICMS base, rate and value,
--         ST base, rate and value, IPI base, rate and value, PIS base, rate and value, COFINS base,
--         rate and value.
--   C175 and C870: N1 CFOP, T2 PIS and T4 COFINS situations (as written), V1 value, V2 discount,
--         V3..V5 PIS base, rate and value, V6..V8 COFINS's; C870 also T1 item code and T3 account.
--   C860: T2 equipment, D1 day, N1 first and N2 last number.
--   C100 and C860 also N8, the company whose registries the lines cite when it is not their
--   establishment (BDCODEMPPRO; null otherwise): the export's C010 is read from them.
--   C170 and C870 also the account their row keeps for 0500, in T5: the chart's account as the row
--   keeps it (BDCREDITO), '|', its chart and, when it has one, '|' and its long code (null without
--   an account or chart), and D1 the document's date, whose year the row keeps; the C170's document
--   key comes in its C100's T4.
-- Electricity
-- bought on an NF-e with PIS and COFINS on its product lines is a C500 of the writer, not a C100.
-- The documents are the ones the export's document views give (VW_EXP_SPED_CONTRIBUICOES_ENT/_SAI):
-- nothing unless the company keeps its documents one by one (criterion 3); no entries under an
-- exclusively cumulative incidence; establishments with parameters that file more than block P;
-- items of a nature marked not to go to the EFD Contribuições left out, and a note whose items are
-- all such left out; with the option of documents with PIS/COFINS only, a note whose product lines
-- carry none left out.
-- With SCPs filed apart, an item linked to an SCP goes to the SCP's file (under the SCP's code), not
-- to its company's; a note keeps the items of the file's owner.
-- A cancelled, denied or unused number is written with its identification only and no child.
-- The freight indicator is the code of the freight-table row the complement stores (else the stored
-- value or the header's freight mode), the layout's 0, 1, 2 or 9 (transport of one's own: the
-- payer's code).
-- Arguments: company, referential chart, first and last day, the run's identifier, whether SCPs
-- are filed apart ('TRUE'/'FALSE'), the ICMS exclusion option, the SCP exported (0 for a
-- company) and the option of the bases without ICMS ('TRUE'/'FALSE').

SET TERM ^ ;

-- Releases what the database keeps for the C800 documents of a run: nothing is kept.
CREATE OR ALTER FUNCTION FREEANDNIL_C800 (X INTEGER) RETURNS INTEGER
AS
BEGIN
  RETURN 0;
END^

-- The last line number of a run in TEXPORTACAO_SPED (0 before its first line). Each procedure of
-- this file leaves the last number it wrote in the session (EXP_SPED_ULTIMA_SEQ): the run's rows
-- from that number on are read by the key (a MAX over the whole run reads every row of the run,
-- which by block D are all of block C's lines), and only when none is there (the rows were removed,
-- or another run wrote last) are the run's rows read whole. Any number left there gives the right
-- answer, only the cost differs.
CREATE OR ALTER FUNCTION FN_EXPORTACAO_ULTIMA_SEQ (A VARCHAR(30)) RETURNS INTEGER
AS
  DECLARE VARIABLE W INTEGER;
  DECLARE VARIABLE H INTEGER;
BEGIN
  H = CAST(RDB$GET_CONTEXT('USER_SESSION', 'EXP_SPED_ULTIMA_SEQ') AS INTEGER);
  IF (H IS NOT NULL) THEN
    SELECT MAX(T.BDSEQ) FROM TEXPORTACAO_SPED T WHERE T.BDID = :A AND T.BDSEQ >= :H INTO :W;
  IF (W IS NULL) THEN
    SELECT COALESCE(MAX(T.BDSEQ), 0) FROM TEXPORTACAO_SPED T WHERE T.BDID = :A INTO :W;
  RETURN W;
END^

-- The company an item's lines go to when SCPs are filed apart: the SCP its link names (company,
-- SCP code and the link's reference), else the item's own company.
CREATE OR ALTER FUNCTION SP_EXPORTA_C_DONO_ITEM (E INTEGER, DIR INTEGER, CHAVE INTEGER, ORDEM INTEGER)
RETURNS INTEGER
AS
  DECLARE VARIABLE W INTEGER;
BEGIN
  IF (DIR = 0) THEN
    SELECT FIRST 1 K.BDCODEMPSCP FROM OKA_EMP_TMOVENTITENS J
      JOIN TEMPRESAS_SCP K ON K.BDCODEMP = J.BDCODEMP AND K.BDCODSCP = J.BDCODSCP AND K.BDREFEMP = J.BDREFSOC
     WHERE J.BDCODEMP = :E AND J.BDCHAVE = :CHAVE AND J.BDORDEM = :ORDEM INTO :W;
  ELSE
    SELECT FIRST 1 K.BDCODEMPSCP FROM OKA_EMP_TMOVSAIITENS J
      JOIN TEMPRESAS_SCP K ON K.BDCODEMP = J.BDCODEMP AND K.BDCODSCP = J.BDCODSCP AND K.BDREFEMP = J.BDREFSOC
     WHERE J.BDCODEMP = :E AND J.BDCHAVE = :CHAVE AND J.BDORDEM = :ORDEM INTO :W;
  RETURN COALESCE(W, E);
END^

CREATE OR ALTER PROCEDURE SP_EXPORTA_BLOCOC_CONTRIBUICOES (E INTEGER, P INTEGER, I DATE, F DATE, A VARCHAR(30),
                                                          S VARCHAR(5), X VARCHAR(5), SCP INTEGER, B VARCHAR(5))
RETURNS (BDSEQ INTEGER, BDREG VARCHAR(4), BDCODEMP INTEGER, BDFAMILIA VARCHAR(4), N1 BIGINT, N2 BIGINT, N3 BIGINT,
         N4 BIGINT, N5 BIGINT, N6 BIGINT, N7 BIGINT, T1 VARCHAR(255), T2 VARCHAR(60), T3 VARCHAR(60), T4 VARCHAR(20),
         D1 DATE, D2 DATE, Q1 NUMERIC(18, 5), V1 NUMERIC(18, 4), V2 NUMERIC(18, 4), V3 NUMERIC(18, 4),
         V4 NUMERIC(18, 4), V5 NUMERIC(18, 4), V6 NUMERIC(18, 4), V7 NUMERIC(18, 4), V8 NUMERIC(18, 4),
         V9 NUMERIC(18, 4), V10 NUMERIC(18, 4), V11 NUMERIC(18, 4), V12 NUMERIC(18, 4), V13 NUMERIC(18, 4),
         V14 NUMERIC(18, 4), V15 NUMERIC(18, 4), V16 NUMERIC(18, 4), V17 NUMERIC(18, 4), N8 BIGINT, T5 VARCHAR(140))
AS
  DECLARE VARIABLE WSEQ INTEGER;
  DECLARE VARIABLE WPROC VARCHAR(60);
  DECLARE VARIABLE WINDPROC INTEGER;
  DECLARE VARIABLE WSEQINCO INTEGER;
  DECLARE VARIABLE WCRIT INTEGER;
  DECLARE VARIABLE WINC INTEGER;
  DECLARE VARIABLE WCOMVALENT BOOLEAN;
  DECLARE VARIABLE WCOMVALSAI BOOLEAN;
  DECLARE VARIABLE WCONTACONTAB BOOLEAN;
  DECLARE VARIABLE WEST INTEGER;
  DECLARE VARIABLE WDONO INTEGER;
  DECLARE VARIABLE WEMPPRO INTEGER;
  DECLARE VARIABLE S_SAT VARCHAR(20);
  DECLARE VARIABLE S_INI BIGINT;
  DECLARE VARIABLE S_FIM BIGINT;
  DECLARE VARIABLE WPORSCP BOOLEAN;
  DECLARE VARIABLE WDIR INTEGER;
  DECLARE VARIABLE WCHAVE INTEGER;
  DECLARE VARIABLE WCODTER INTEGER;
  DECLARE VARIABLE WMODELO INTEGER;
  DECLARE VARIABLE WSIT INTEGER;
  DECLARE VARIABLE WSERIE VARCHAR(5);
  DECLARE VARIABLE WNUMERO VARCHAR(20);
  DECLARE VARIABLE WCHAVENFE VARCHAR(60);
  DECLARE VARIABLE WDTDOC DATE;
  DECLARE VARIABLE WDTES DATE;
  DECLARE VARIABLE WVLDOC NUMERIC(18, 4);
  DECLARE VARIABLE WVLDESCNOTA NUMERIC(18, 4);
  DECLARE VARIABLE WCONDPGTO INTEGER;
  DECLARE VARIABLE WEMITENTE INTEGER;
  DECLARE VARIABLE WINDFRT INTEGER;
  DECLARE VARIABLE WVLFRT NUMERIC(18, 4);
  DECLARE VARIABLE WVLSEG NUMERIC(18, 4);
  DECLARE VARIABLE WVLOUT NUMERIC(18, 4);
  DECLARE VARIABLE WVLABAT NUMERIC(18, 4);
  DECLARE VARIABLE WVLPISST NUMERIC(18, 4);
  DECLARE VARIABLE WVLCOFST NUMERIC(18, 4);
  DECLARE VARIABLE WSEQC100 INTEGER;
  DECLARE VARIABLE WQTD INTEGER;
  DECLARE VARIABLE WVLMERC NUMERIC(18, 4);
  DECLARE VARIABLE WVLDESC NUMERIC(18, 4);
  DECLARE VARIABLE WBC NUMERIC(18, 4);
  DECLARE VARIABLE WICMS NUMERIC(18, 4);
  DECLARE VARIABLE WBCST NUMERIC(18, 4);
  DECLARE VARIABLE WST NUMERIC(18, 4);
  DECLARE VARIABLE WIPI NUMERIC(18, 4);
  DECLARE VARIABLE WPIS NUMERIC(18, 4);
  DECLARE VARIABLE WCOF NUMERIC(18, 4);
  DECLARE VARIABLE WCODINF VARCHAR(6);
  DECLARE VARIABLE WORDEMINF INTEGER;
  DECLARE VARIABLE WTXT VARCHAR(4000);
  DECLARE VARIABLE L_ORDEM INTEGER;
  DECLARE VARIABLE L_PROD INTEGER;
  DECLARE VARIABLE L_CTA VARCHAR(60);
  DECLARE VARIABLE L_TPLA VARCHAR(60);
  DECLARE VARIABLE L_PLA INTEGER;
  DECLARE VARIABLE L_CTALON VARCHAR(60);
  DECLARE VARIABLE L_ANO INTEGER;
  DECLARE VARIABLE WCODITEM VARCHAR(60);
  DECLARE VARIABLE WDESCR VARCHAR(255);
  DECLARE VARIABLE WCODNAT INTEGER;
  DECLARE VARIABLE G_CFOP INTEGER;
  DECLARE VARIABLE G_OPR NUMERIC(18, 4);
  DECLARE VARIABLE G_DESC NUMERIC(18, 4);
  DECLARE VARIABLE G_CSTPIS VARCHAR(2);
  DECLARE VARIABLE G_BCPIS NUMERIC(18, 4);
  DECLARE VARIABLE G_ALIQPIS NUMERIC(18, 4);
  DECLARE VARIABLE G_PIS NUMERIC(18, 4);
  DECLARE VARIABLE G_CSTCOF VARCHAR(2);
  DECLARE VARIABLE G_BCCOF NUMERIC(18, 4);
  DECLARE VARIABLE G_ALIQCOF NUMERIC(18, 4);
  DECLARE VARIABLE G_COF NUMERIC(18, 4);
  DECLARE VARIABLE G_CTA VARCHAR(60);
  DECLARE VARIABLE WCDIMP INTEGER;
  DECLARE VARIABLE WNDIMP VARCHAR(20);
  DECLARE VARIABLE WPISIMP NUMERIC(18, 4);
  DECLARE VARIABLE WCOFIMP NUMERIC(18, 4);
  DECLARE VARIABLE WDRAW VARCHAR(20);
  DECLARE VARIABLE L_ORDEMPRO INTEGER;
  DECLARE VARIABLE W_ITEM INTEGER;
  DECLARE VARIABLE W_MIN BIGINT;
  DECLARE VARIABLE W_MAX BIGINT;
  DECLARE VARIABLE W_NULO BOOLEAN;
  DECLARE VARIABLE W_REPETE BOOLEAN;
  DECLARE VARIABLE WTEMINF BOOLEAN;
  DECLARE VARIABLE WTEMPROC BOOLEAN;
  DECLARE VARIABLE WTEMIMP BOOLEAN;
  DECLARE VARIABLE K_CTAOK BOOLEAN = FALSE;
  DECLARE VARIABLE K_TPLA VARCHAR(60);
  DECLARE VARIABLE K_PLA INTEGER;
  DECLARE VARIABLE K_CTALON VARCHAR(60);
  DECLARE VARIABLE L_FATCON INTEGER;
  -- The product lines of the document in turn (entry or exit) that go to the file, with their item's
  -- nature, in the order of item and line (the product's registration and unit are the export's, read
  -- once per product: not joined to every line).
  DECLARE C_LINHAS_ENT CURSOR FOR (
          SELECT P.BDORDEM, P.BDORDEMPRO, P.BDCODPROD, P.BDVLRITEM, P.BDVLRDESC, P.BDBCICMS, P.BDVLRICMS,
                 P.BDBCST, P.BDVLRST, P.BDVLRIPI, P.BDVLRPIS, P.BDVLRCOFINS, P.BDCODCTA, P.BDCODTPLA,
                 P.BDCODPLAPADRAO, IIF(N.BDCODNAT IS NULL, NULL, I.BDCODNAT) AS NATUREZA,
                 CAST(CAST(P.BDQTDITEM AS NUMERIC(18, 6)) AS NUMERIC(18, 5)) AS QTD, P.BDMOVFISICO,
                 COALESCE(P.BDCODCSTICMS, I.BDCODCSTICMS) AS CST, I.BDCODNAT, P.BDALIQICMS, P.BDALIQST, P.BDCODCSTIPI,
                 P.BDBCIPI, P.BDALIQIPI, P.BDCODCSTPIS, P.BDBCPIS, P.BDALIQPIS, P.BDCODCSTCOF, P.BDBCCOFINS,
                 P.BDALIQCOFINS, P.BDCODFATCON
            FROM OKA_EMP_TMOVPROENT P
            LEFT JOIN OKA_EMP_TMOVENTITENS I ON I.BDCODEMP = P.BDCODEMP AND I.BDCHAVE = P.BDCHAVE AND I.BDORDEM = P.BDORDEM
            LEFT JOIN OKA_BASE_TNATOP N ON N.BDCODNAT = I.BDCODNAT
           WHERE P.BDCODEMP = :WEST AND P.BDCHAVE = :WCHAVE
             AND (I.BDCODNAT IS NULL OR N.BDNAOEXPEFDCONT IS NULL OR UPPER(TRIM(N.BDNAOEXPEFDCONT)) = 'FALSE')
             AND (NOT :WPORSCP OR SP_EXPORTA_C_DONO_ITEM(:WEST, 0, :WCHAVE, P.BDORDEM) = :WDONO)
    ORDER BY P.BDCODEMP, P.BDCHAVE, P.BDORDEM, P.BDORDEMPRO);
  DECLARE C_LINHAS_SAI CURSOR FOR (
          SELECT P.BDORDEM, P.BDORDEMPRO, P.BDCODPROD, P.BDVLRITEM, P.BDVLRDESC, P.BDBCICMS, P.BDVLRICMS,
                 P.BDBCST, P.BDVLRST, P.BDVLRIPI, P.BDVLRPIS, P.BDVLRCOFINS, P.BDCODCTA, P.BDCODTPLA,
                 P.BDCODPLAPADRAO, IIF(N.BDCODNAT IS NULL, NULL, I.BDCODNAT) AS NATUREZA,
                 CAST(CAST(P.BDQTDITEM AS NUMERIC(18, 6)) AS NUMERIC(18, 5)) AS QTD, P.BDMOVFISICO,
                 COALESCE(P.BDCODCSTICMS, I.BDCODCSTICMS) AS CST, I.BDCODNAT, P.BDALIQICMS, P.BDALIQST, P.BDCODCSTIPI,
                 P.BDBCIPI, P.BDALIQIPI, P.BDCODCSTPIS, P.BDBCPIS, P.BDALIQPIS, P.BDCODCSTCOF, P.BDBCCOFINS,
                 P.BDALIQCOFINS, P.BDCODFATCON
            FROM OKA_EMP_TMOVPROSAI P
            LEFT JOIN OKA_EMP_TMOVSAIITENS I ON I.BDCODEMP = P.BDCODEMP AND I.BDCHAVE = P.BDCHAVE AND I.BDORDEM = P.BDORDEM
            LEFT JOIN OKA_BASE_TNATOP N ON N.BDCODNAT = I.BDCODNAT
           WHERE P.BDCODEMP = :WEST AND P.BDCHAVE = :WCHAVE
             AND (I.BDCODNAT IS NULL OR N.BDNAOEXPEFDCONT IS NULL OR UPPER(TRIM(N.BDNAOEXPEFDCONT)) = 'FALSE')
             AND (NOT :WPORSCP OR SP_EXPORTA_C_DONO_ITEM(:WEST, 1, :WCHAVE, P.BDORDEM) = :WDONO)
    ORDER BY P.BDCODEMP, P.BDCHAVE, P.BDORDEM, P.BDORDEMPRO);
BEGIN
  WSEQ = FN_EXPORTACAO_ULTIMA_SEQ(A);
  SELECT COALESCE(MAX(T.BDSEQ), 0) FROM TEXPORTACAO_SPED_INCO T WHERE T.BDID = :A INTO :WSEQINCO;
  -- The parameters in force at the start month, as the export reads them.
  RDB$SET_CONTEXT('USER_SESSION', 'W_ANOMES', EXTRACT(YEAR FROM I) * 100 + EXTRACT(MONTH FROM I));
  SELECT FIRST 1 V.BDCODCRIT, V.BDINCTRIB, UPPER(TRIM(COALESCE(V.BDEXPNFCOMVALENT, ''))) = 'TRUE',
         UPPER(TRIM(COALESCE(V.BDEXPNFCOMVALSAI, ''))) = 'TRUE', UPPER(TRIM(COALESCE(V.BDEXPCONTACONTAB, ''))) = 'TRUE'
    FROM VW_INT_SPEDPISCOFINS_REF V WHERE V.BDCODEMP = :E
    INTO :WCRIT, :WINC, :WCOMVALENT, :WCOMVALSAI, :WCONTACONTAB;
  IF (WCRIT IS DISTINCT FROM 3) THEN EXIT;
  WCOMVALENT = COALESCE(WCOMVALENT, FALSE);
  WCOMVALSAI = COALESCE(WCOMVALSAI, FALSE);
  WCONTACONTAB = COALESCE(WCONTACONTAB, FALSE);
  WPORSCP = UPPER(COALESCE(S, '')) = 'TRUE';

  FOR SELECT T.BDCODEMP FROM TMP_EMPRESAS_SELECT T
       WHERE EXISTS (SELECT 1 FROM VW_INT_SPEDPISCOFINS_REF V WHERE V.BDCODEMP = T.BDCODEMP
                       AND COALESCE(V.BDSOMENTEBLOCOP, 'FALSE') <> 'TRUE')
       ORDER BY T.BDCODEMP
        INTO :WEST
  DO
  BEGIN
  -- The lines of an SCP exported apart are the SCP's: its own code names their establishment.
  WDONO = IIF(COALESCE(SCP, 0) > 0, SCP, WEST);
  -- Their products and texts are the registries of the company that keeps the documents.
  WEMPPRO = IIF(WDONO <> WEST, WEST, NULL);
  -- Whether a document of the period may have a complementary text (C110) or an import operation
  -- (C120), and whether the establishment has a process in force (C111): a period without any is not
  -- searched for them document by document. (First whether the establishment has any such row at all,
  -- then whether a document of the period has one.)
  WTEMINF = EXISTS (SELECT 1 FROM OKA_EMP_TMOVENTINFCOM C WHERE C.BDCODEMP = :WEST)
            OR EXISTS (SELECT 1 FROM OKA_EMP_TMOVSAIINFCOM C WHERE C.BDCODEMP = :WEST);
  IF (WTEMINF) THEN
    WTEMINF = EXISTS (SELECT 1 FROM OKA_EMP_TMOVENT H
                       WHERE H.BDCODEMP = :WEST AND H.BDDATAENTRADAENT BETWEEN :I AND :F
                         AND EXISTS (SELECT 1 FROM OKA_EMP_TMOVENTINFCOM C WHERE C.BDCODEMP = H.BDCODEMP
                                        AND C.BDCHAVE = H.BDCHAVE))
              OR EXISTS (SELECT 1 FROM OKA_EMP_TMOVSAI H
                          WHERE H.BDCODEMP = :WEST AND H.BDDATAEMISSAO BETWEEN :I AND :F
                            AND EXISTS (SELECT 1 FROM OKA_EMP_TMOVSAIINFCOM C WHERE C.BDCODEMP = H.BDCODEMP
                                           AND C.BDCHAVE = H.BDCHAVE));
  WTEMIMP = EXISTS (SELECT 1 FROM OKA_EMP_TMOVENTOPIMP O WHERE O.BDCODEMP = :WEST);
  IF (WTEMIMP) THEN
    WTEMIMP = EXISTS (SELECT 1 FROM OKA_EMP_TMOVENT H
                       WHERE H.BDCODEMP = :WEST AND H.BDDATAENTRADAENT BETWEEN :I AND :F
                         AND EXISTS (SELECT 1 FROM OKA_EMP_TMOVENTOPIMP O WHERE O.BDCODEMP = H.BDCODEMP
                                        AND O.BDCHAVE = H.BDCHAVE));
  WTEMPROC = EXISTS (SELECT 1 FROM OKA_EMP_TPROCREFC890 C
                      WHERE C.BDCODEMP = :WEST AND TRIM(COALESCE(C.BDNUMPROC, '')) <> ''
                        AND (C.BDDTINIVIG IS NULL OR C.BDDTINIVIG <= :F) AND (C.BDDTFINVIG IS NULL OR C.BDDTFINVIG >= :I));
  FOR SELECT D.DIR, D.BDCHAVE, D.BDCODTER, D.BDMODELO, COALESCE(D.BDCODSITNF, 0), D.BDSERIE, D.BDNUMDOCINI,
             D.BDCHAVENFE, D.BDDATAEMISSAO, D.DTES, D.BDVALORNOTA, D.BDDESCONTONOTA, D.BDCONDPGTO, D.BDEMITENTE,
             D.BDINDFRETE, D.BDVLRFRETE, D.BDVLRSEGURO, D.BDVLROUTDESP, D.BDVLRABATNT, D.BDVLRTOTPISST,
             D.BDVLRTOTCOFINSST
        FROM (SELECT 0 AS DIR, H.BDCHAVE, H.BDCODTER, H.BDMODELO, H.BDCODSITNF, H.BDSERIE, H.BDNUMDOCINI,
                     H.BDCHAVENFE, H.BDDATAEMISSAO, H.BDDATAENTRADAENT AS DTES, H.BDVALORNOTA, H.BDDESCONTONOTA,
                     H.BDCONDPGTO, COALESCE(H.BDEMITENTE, 1) AS BDEMITENTE,
                     COALESCE((SELECT CAST(TRIM(Q.BDCODIGO) AS INTEGER) FROM OKA_BASE_TTABINFRETE Q
                                WHERE Q.BDORDEMFRETE = X.BDINDFRETE), X.BDINDFRETE, H.BDCIFFOB) AS BDINDFRETE, X.BDVLRFRETE, X.BDVLRSEGURO, X.BDVLROUTDESP,
                     X.BDVLRABATNT, X.BDVLRTOTPISST, X.BDVLRTOTCOFINSST
                FROM OKA_EMP_TMOVENT H
                LEFT JOIN OKA_EMP_TC100ENT X ON X.BDCODEMP = H.BDCODEMP AND X.BDCHAVE = H.BDCHAVE
               WHERE H.BDCODEMP = :WEST AND H.BDDATAENTRADAENT BETWEEN :I AND :F AND :WINC IS DISTINCT FROM 1
                 -- Electricity bought on an NF-e with PIS and COFINS on its product lines is a C500.
                 AND NOT (H.BDMODELO = 55
                          AND (SELECT FIRST 1 CAST(J.BDCODNAT AS VARCHAR(12)) FROM OKA_EMP_TMOVENTITENS J
                                WHERE J.BDCODEMP = H.BDCODEMP AND J.BDCHAVE = H.BDCHAVE ORDER BY J.BDORDEM)
                              SIMILAR TO '(125|225)%'
                          AND (SELECT COALESCE(SUM(L.BDVLRPIS), 0) FROM OKA_EMP_TMOVPROENT L
                                WHERE L.BDCODEMP = H.BDCODEMP AND L.BDCHAVE = H.BDCHAVE) > 0
                          AND (SELECT COALESCE(SUM(L.BDVLRCOFINS), 0) FROM OKA_EMP_TMOVPROENT L
                                WHERE L.BDCODEMP = H.BDCODEMP AND L.BDCHAVE = H.BDCHAVE) > 0)
                 AND (:WCOMVALENT = FALSE OR
                      (SELECT COALESCE(SUM(L.BDVLRPIS), 0) + COALESCE(SUM(L.BDVLRCOFINS), 0) FROM OKA_EMP_TMOVPROENT L
                        WHERE L.BDCODEMP = H.BDCODEMP AND L.BDCHAVE = H.BDCHAVE) <> 0)
                 -- (an item that goes to the file is looked for first: most documents have one, and
                 -- the search for a document without items is left for the others; an item's SCP is
                 -- read only when SCPs are filed apart)
                 AND (EXISTS (SELECT 1 FROM OKA_EMP_TMOVENTITENS J LEFT JOIN OKA_BASE_TNATOP N ON N.BDCODNAT = J.BDCODNAT
                               WHERE J.BDCODEMP = H.BDCODEMP AND J.BDCHAVE = H.BDCHAVE
                                 AND (J.BDCODNAT IS NULL OR N.BDNAOEXPEFDCONT IS NULL
                                      OR UPPER(TRIM(N.BDNAOEXPEFDCONT)) = 'FALSE')
                                 AND IIF(:WPORSCP, COALESCE((SELECT FIRST 1 K.BDCODEMPSCP FROM TEMPRESAS_SCP K
                                                              WHERE K.BDCODEMP = J.BDCODEMP AND K.BDCODSCP = J.BDCODSCP
                                                                AND K.BDREFEMP = J.BDREFSOC), J.BDCODEMP),
                                         J.BDCODEMP) = :WDONO)
                      OR (:WDONO = :WEST AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVENTITENS J WHERE J.BDCODEMP = H.BDCODEMP
                                                           AND J.BDCHAVE = H.BDCHAVE)))
              UNION ALL
              SELECT 1, H.BDCHAVE, H.BDCODTER, H.BDMODELO, H.BDCODSITNF, H.BDSERIE, H.BDNUMDOCINI, H.BDCHAVENFE,
                     H.BDDATAEMISSAO, COALESCE(H.BDDATASAIDA, H.BDDATAEMISSAO), H.BDVALORNOTA, H.BDDESCONTONOTA,
                     H.BDCONDPGTO, COALESCE(H.BDEMITENTE, 0), COALESCE((SELECT CAST(TRIM(Q.BDCODIGO) AS INTEGER) FROM OKA_BASE_TTABINFRETE Q
                                WHERE Q.BDORDEMFRETE = X.BDINDFRETE), X.BDINDFRETE, H.BDCIFFOB), X.BDVLRFRETE,
                     X.BDVLRSEGURO, X.BDVLROUTDESP, X.BDVLRABATNT, COALESCE(X.BDVLRTOTPISST, H.BDVLRTOTPISST),
                     COALESCE(X.BDVLRTOTCOFINSST, H.BDVLRTOTCOFINSST)
                FROM OKA_EMP_TMOVSAI H
                LEFT JOIN OKA_EMP_TC100SAI X ON X.BDCODEMP = H.BDCODEMP AND X.BDCHAVE = H.BDCHAVE
               WHERE H.BDCODEMP = :WEST AND H.BDDATAEMISSAO BETWEEN :I AND :F
                 AND (:WCOMVALSAI = FALSE OR
                      (SELECT COALESCE(SUM(L.BDVLRPIS), 0) + COALESCE(SUM(L.BDVLRCOFINS), 0) FROM OKA_EMP_TMOVPROSAI L
                        WHERE L.BDCODEMP = H.BDCODEMP AND L.BDCHAVE = H.BDCHAVE) <> 0)
                 AND (EXISTS (SELECT 1 FROM OKA_EMP_TMOVSAIITENS J LEFT JOIN OKA_BASE_TNATOP N ON N.BDCODNAT = J.BDCODNAT
                               WHERE J.BDCODEMP = H.BDCODEMP AND J.BDCHAVE = H.BDCHAVE
                                 AND (J.BDCODNAT IS NULL OR N.BDNAOEXPEFDCONT IS NULL
                                      OR UPPER(TRIM(N.BDNAOEXPEFDCONT)) = 'FALSE')
                                 AND IIF(:WPORSCP, COALESCE((SELECT FIRST 1 K.BDCODEMPSCP FROM TEMPRESAS_SCP K
                                                              WHERE K.BDCODEMP = J.BDCODEMP AND K.BDCODSCP = J.BDCODSCP
                                                                AND K.BDREFEMP = J.BDREFSOC), J.BDCODEMP),
                                         J.BDCODEMP) = :WDONO)
                      OR (:WDONO = :WEST AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVSAIITENS J WHERE J.BDCODEMP = H.BDCODEMP
                                                           AND J.BDCHAVE = H.BDCHAVE)))) D
       WHERE D.BDMODELO IN (1, 4, 55, 65, 100)
       ORDER BY D.DIR, D.DTES, D.BDNUMDOCINI, D.BDCHAVE
        INTO :WDIR, :WCHAVE, :WCODTER, :WMODELO, :WSIT, :WSERIE, :WNUMERO, :WCHAVENFE, :WDTDOC, :WDTES, :WVLDOC,
             :WVLDESCNOTA, :WCONDPGTO, :WEMITENTE, :WINDFRT, :WVLFRT, :WVLSEG, :WVLOUT, :WVLABAT, :WVLPISST, :WVLCOFST
  DO
  BEGIN
    IF (WSIT IN (2, 3, 4, 5)) THEN
    BEGIN
      -- Cancelled, denied or unused numbers: identification only, no child register.
      WSEQ = WSEQ + 1;
      INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCODEMP, BDFAMILIA, BDCHAVE, BDCODEMPPRO)
      VALUES (:A, :WSEQ, 'C100', :WDONO, 'C100', :WCHAVE, :WEMPPRO);
      BDSEQ = WSEQ; BDREG = 'C100'; BDCODEMP = WDONO; BDFAMILIA = 'C100';
      N1 = WDIR; N2 = WEMITENTE; N3 = NULL; N4 = WMODELO; N5 = WSIT; T1 = WCHAVENFE; T2 = WSERIE; T3 = WNUMERO;
      N8 = WEMPPRO;
      SUSPEND;
    END
    ELSE
    BEGIN
      -- The C100 keeps its place before its children and is written after them, with the amounts
      -- its product lines summed.
      WSEQ = WSEQ + 1;
      WSEQC100 = WSEQ;
      IF (WCODTER IS NULL AND WMODELO <> 65) THEN
      BEGIN
        WSEQINCO = WSEQINCO + 1;
        INSERT INTO TEXPORTACAO_SPED_INCO (BDID, BDSEQ, BDMOVIMENTO, BDCHAVE, BDCODINCO, BDREG)
        VALUES (:A, :WSEQINCO, :WDIR, :WCHAVE, 21, 'C100');
      END
      -- C110: the document's complementary texts declared in 0450.
      IF (WTEMINF AND WMODELO <> 65) THEN
        FOR SELECT TRIM(N.BDCODINFCOM), N.BDORDEMINFCOM, C.BDDESCCOMPIC
              FROM OKA_EMP_TMOVENTINFCOM C JOIN OKA_BASE_TCADINFCOM N ON N.BDORDEMINFCOM = C.BDORDEMINFCOM
             WHERE :WDIR = 0 AND C.BDCODEMP = :WEST AND C.BDCHAVE = :WCHAVE AND TRIM(N.BDCODINFCOM) <> ''
            UNION ALL
            SELECT TRIM(N.BDCODINFCOM), N.BDORDEMINFCOM, C.BDDESCCOMPIC
              FROM OKA_EMP_TMOVSAIINFCOM C JOIN OKA_BASE_TCADINFCOM N ON N.BDORDEMINFCOM = C.BDORDEMINFCOM
             WHERE :WDIR = 1 AND C.BDCODEMP = :WEST AND C.BDCHAVE = :WCHAVE AND TRIM(N.BDCODINFCOM) <> ''
             ORDER BY 1
              INTO :WCODINF, :WORDEMINF, :WTXT
        DO
        BEGIN
          WSEQ = WSEQ + 1;
          -- (the text is named by its ordinal: its code is a text of the layout, which the numeric code
          -- column of the run's rows cannot hold)
          INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCODEMP, BDFAMILIA, BDCHAVE, BDORDEMINFCOM)
          VALUES (:A, :WSEQ, 'C110', :WDONO, 'C100', :WCHAVE, :WORDEMINF);
          -- (the text as a field: a stored text may be longer than the column that hands it over)
          BDSEQ = WSEQ; BDREG = 'C110'; BDCODEMP = WDONO; BDFAMILIA = 'C100';
          T1 = SPED_TEXTO(WTXT); T2 = WCODINF;
          SUSPEND;
        END
      -- C111: the processes in force that cite the document, each once.
      IF (WTEMPROC AND WMODELO <> 65) THEN
        FOR SELECT DISTINCT TRIM(C.BDNUMPROC), COALESCE(O.BDINDORIG, C.BDORDEMINDORIG)
              FROM OKA_EMP_TPROCREFC890 C LEFT JOIN OKA_BASE_TTABINDORIG O ON O.BDORDEMINDORIG = C.BDORDEMINDORIG
             WHERE C.BDCODEMP = :WEST AND C.BDMOVIMENTO = :WDIR AND TRIM(COALESCE(C.BDNUMPROC, '')) <> ''
               AND (C.BDDTINIVIG IS NULL OR C.BDDTINIVIG <= :F) AND (C.BDDTFINVIG IS NULL OR C.BDDTFINVIG >= :I)
               AND FN_PROCESSO_CITA(C.BDCODEMP, C.BDCHAVE, :WCHAVE, IIF(:WDIR = 0, :WDTES, :WDTDOC), :WMODELO) = 1
             ORDER BY 1, 2
              INTO :WPROC, :WINDPROC
        DO
        BEGIN
          WSEQ = WSEQ + 1;
          INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCODEMP, BDFAMILIA, BDCHAVE)
          VALUES (:A, :WSEQ, 'C111', :WDONO, 'C100', :WCHAVE);
          BDSEQ = WSEQ; BDREG = 'C111'; BDCODEMP = WDONO; BDFAMILIA = 'C100';
          T2 = WPROC; N1 = WINDPROC;
          SUSPEND;
        END
      -- C120: the import operations of an entry.
      IF (WTEMIMP AND WDIR = 0 AND WMODELO <> 65) THEN
        FOR SELECT O.BDCODDOCIMP, O.BDNUMDOCIMP, O.BDVLRPAGOPIS, O.BDVLRPAGOCOFINS, O.BDNUMDRAW
              FROM OKA_EMP_TMOVENTOPIMP O WHERE O.BDCODEMP = :WEST AND O.BDCHAVE = :WCHAVE ORDER BY O.BDORDEMOPIMP
              INTO :WCDIMP, :WNDIMP, :WPISIMP, :WCOFIMP, :WDRAW
        DO
        BEGIN
          WSEQ = WSEQ + 1;
          INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCODEMP, BDFAMILIA, BDCHAVE)
          VALUES (:A, :WSEQ, 'C120', :WDONO, 'C100', :WCHAVE);
          BDSEQ = WSEQ; BDREG = 'C120'; BDCODEMP = WDONO; BDFAMILIA = 'C100';
          N1 = COALESCE(WCDIMP, 0); T2 = WNDIMP; T4 = WDRAW; V1 = WPISIMP; V2 = WCOFIMP;
          SUSPEND;
        END
      WQTD = 0;
      WVLMERC = 0;
      WVLDESC = 0;
      WBC = 0;
      WICMS = 0;
      WBCST = 0;
      WST = 0;
      WIPI = 0;
      WPIS = 0;
      WCOF = 0;
      -- The product lines of the items that go to the file, in the order of item and line, read by the
      -- document's key. A C170 is kept by its product line (direction, item and line) with the codes it
      -- names and its account, and handed over as the line's values (the product's exit code and unit
      -- as the registry of the company that keeps the document has them): the export writes its text.
      W_ITEM = NULL;
      -- (the columns every C170 of the document hands over alike are set once; the line's values are
      -- fetched straight into its columns: T1 and T2 stay null unless a conversion factor names them)
      BDREG = 'C170'; BDCODEMP = WDONO; BDFAMILIA = 'C100'; N8 = WEST; T1 = NULL; T2 = NULL; D1 = WDTDOC;
      -- (the lines of an entry or of an exit by one of two cursors, each in the order of the table's
      -- key, read by its index without a sort per document)
      IF (WDIR = 0) THEN OPEN C_LINHAS_ENT; ELSE OPEN C_LINHAS_SAI;
      WHILE (TRUE) DO
      BEGIN
        IF (WDIR = 0) THEN
          FETCH C_LINHAS_ENT INTO :L_ORDEM, :L_ORDEMPRO, :N7, :V1, :V2, :V3, :V5, :V6, :V8, :V11, :V14, :V17, :L_CTA,
                :L_TPLA, :L_PLA, :N3, :Q1, :T4, :N1, :N2, :V4, :V7, :N4, :V9, :V10, :N5, :V12, :V13, :N6, :V15,
                :V16, :L_FATCON;
        ELSE
          FETCH C_LINHAS_SAI INTO :L_ORDEM, :L_ORDEMPRO, :N7, :V1, :V2, :V3, :V5, :V6, :V8, :V11, :V14, :V17, :L_CTA,
                :L_TPLA, :L_PLA, :N3, :Q1, :T4, :N1, :N2, :V4, :V7, :N4, :V9, :V10, :N5, :V12, :V13, :N6, :V15,
                :V16, :L_FATCON;
        IF (ROW_COUNT = 0) THEN LEAVE;
        WQTD = WQTD + 1;
        -- (an NFC-e's lines are summed here, as no C170 hands them over; the export sums the C170
        -- lines of the other documents as it receives them)
        IF (WMODELO = 65) THEN
        BEGIN
          WVLMERC = WVLMERC + COALESCE(V1, 0);
          WVLDESC = WVLDESC + COALESCE(V2, 0);
          WBC = WBC + COALESCE(V3, 0);
          WICMS = WICMS + COALESCE(V5, 0);
          WBCST = WBCST + COALESCE(V6, 0);
          WST = WST + COALESCE(V8, 0);
          WIPI = WIPI + COALESCE(V11, 0);
          WPIS = WPIS + COALESCE(V14, 0);
          WCOF = WCOF + COALESCE(V17, 0);
        END
        ELSE
        BEGIN
          -- The account of the line (0500): the entry's debit or the exit's credit account of the first
          -- stored line of the item with the line's product (its own, unless the product came before on
          -- the item: then that line's is looked up). The lines come in the order of the item's lines;
          -- the item's smallest and largest product so far and whether a line without product came
          -- tell a product the item did not show yet without looking; only a product between them is
          -- looked for among the item's earlier lines.
          W_REPETE = FALSE;
          IF (L_ORDEM IS DISTINCT FROM W_ITEM) THEN
          BEGIN
            W_ITEM = L_ORDEM;
            W_MIN = N7;
            W_MAX = N7;
            W_NULO = N7 IS NULL;
          END
          ELSE IF (N7 IS NULL) THEN
          BEGIN
            W_REPETE = W_NULO;
            W_NULO = TRUE;
          END
          ELSE IF (W_MIN IS NULL) THEN
          BEGIN
            W_MIN = N7;
            W_MAX = N7;
          END
          ELSE IF (N7 < W_MIN) THEN
            W_MIN = N7;
          ELSE IF (N7 > W_MAX) THEN
            W_MAX = N7;
          ELSE IF (WDIR = 0) THEN
            W_REPETE = EXISTS (SELECT 1 FROM OKA_EMP_TMOVPROENT X
                                WHERE X.BDCODEMP = :WEST AND X.BDCHAVE = :WCHAVE AND X.BDORDEM = :L_ORDEM
                                  AND X.BDORDEMPRO < :L_ORDEMPRO AND X.BDCODPROD = :N7);
          ELSE
            W_REPETE = EXISTS (SELECT 1 FROM OKA_EMP_TMOVPROSAI X
                                WHERE X.BDCODEMP = :WEST AND X.BDCHAVE = :WCHAVE AND X.BDORDEM = :L_ORDEM
                                  AND X.BDORDEMPRO < :L_ORDEMPRO AND X.BDCODPROD = :N7);
          IF (W_REPETE) THEN
          BEGIN
            L_CTA = NULL;
            L_TPLA = NULL;
            L_PLA = NULL;
            IF (WDIR = 0) THEN
              SELECT FIRST 1 X.BDCODCTA, X.BDCODTPLA, X.BDCODPLAPADRAO FROM OKA_EMP_TMOVPROENT X
               WHERE X.BDCODEMP = :WEST AND X.BDCHAVE = :WCHAVE AND X.BDORDEM = :L_ORDEM AND X.BDCODPROD IS NOT DISTINCT FROM :N7
                INTO :L_CTA, :L_TPLA, :L_PLA;
            ELSE
              SELECT FIRST 1 X.BDCODCTA, X.BDCODTPLA, X.BDCODPLAPADRAO FROM OKA_EMP_TMOVPROSAI X
               WHERE X.BDCODEMP = :WEST AND X.BDCHAVE = :WCHAVE AND X.BDORDEM = :L_ORDEM AND X.BDCODPROD IS NOT DISTINCT FROM :N7
                INTO :L_CTA, :L_TPLA, :L_PLA;
          END
          IF (L_TPLA IS NULL) THEN
          BEGIN
            L_CTALON = NULL;
            L_ANO = NULL;
          END
          ELSE
          BEGIN
            -- (the long code of the last account looked up is kept while the lines repeat it)
            IF (NOT K_CTAOK OR K_TPLA IS DISTINCT FROM L_TPLA OR K_PLA IS DISTINCT FROM L_PLA) THEN
            BEGIN
              K_CTALON = NULL;
              SELECT FIRST 1 TRIM(C.BDCTALON) FROM PLANOS_TPLA C WHERE C.BDCODPLAPADRAO = :L_PLA AND C.BDCODTPLA = :L_TPLA
                INTO :K_CTALON;
              K_TPLA = L_TPLA;
              K_PLA = L_PLA;
              K_CTAOK = TRUE;
            END
            L_CTALON = K_CTALON;
            L_ANO = EXTRACT(YEAR FROM WDTDOC);
          END
          T3 = IIF(WCONTACONTAB, COALESCE(L_CTA, L_TPLA), L_CTALON);
          T5 = IIF(L_TPLA IS NULL, NULL, L_TPLA || '|' || L_PLA || IIF(L_CTALON IS NULL, '', '|' || L_CTALON));
          WSEQ = WSEQ + 1;
          INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCODEMP, BDFAMILIA, BDCODPROD, BDCODNAT, BDCHAVE, BDCREDITO,
                                        BDCODPLAPADRAO, BDANOCREDITO, BDCTALON, BDCODEMPPRO, BDMOVIMENTO, BDORDEM,
                                        BDORDEMPRO, BDCONTALINHA)
          VALUES (:A, :WSEQ, 'C170', :WDONO, 'C100', :N7, :N3, :WCHAVE, :L_TPLA, :L_PLA, :L_ANO, :L_CTALON,
                  :WEMPPRO, :WDIR, :L_ORDEM, :L_ORDEMPRO, :T3);
          BDSEQ = WSEQ;
          -- A line bought or sold under a conversion factor of its product is in the factor's unit, its
          -- quantity too: T1 that unit and T2 its description (declared in 0190); else both null and the
          -- line is in the product's own unit.
          IF (L_FATCON IS NOT NULL AND N7 IS NOT NULL) THEN
          BEGIN
            T1 = NULL;
            T2 = NULL;
            SELECT FIRST 1 NULLIF(TRIM(U.BDAPEUNIMED), ''), U.BDDESCUNIMED
              FROM TFATCONV X JOIN TUNIDADEMEDIDA U ON U.BDCODUNIMED = X.BDCODUNIMED
             WHERE X.BDCODEMP = :WEST AND X.BDCODPROD = :N7 AND X.BDCODFATCON = :L_FATCON
              INTO :T1, :T2;
          END
          ELSE IF (T1 IS NOT NULL OR T2 IS NOT NULL) THEN
          BEGIN
            T1 = NULL;
            T2 = NULL;
          END
          SUSPEND;
        END
      END
      IF (WDIR = 0) THEN CLOSE C_LINHAS_ENT; ELSE CLOSE C_LINHAS_SAI;
      -- C175: an NFC-e's product lines summed by CFOP, CSTs and rates.
      IF (WMODELO = 65) THEN
        FOR SELECT L.BDCODNAT / 1000, SUM(COALESCE(L.BDVLRITEM, 0)), SUM(COALESCE(L.BDVLRDESC, 0)),
                   SPED_CST_PIS(L.BDCODCSTPIS), SUM(COALESCE(L.BDBCPIS, 0)), COALESCE(L.BDALIQPIS, 0),
                   SUM(COALESCE(L.BDVLRPIS, 0)), SPED_CST_PIS(L.BDCODCSTCOF), SUM(COALESCE(L.BDBCCOFINS, 0)),
                   COALESCE(L.BDALIQCOFINS, 0), SUM(COALESCE(L.BDVLRCOFINS, 0))
              FROM SP_EXPORTA_C_LINHAS(:WEST, :WDIR, :WCHAVE) L
              LEFT JOIN OKA_BASE_TNATOP N ON N.BDCODNAT = L.BDCODNAT
             WHERE (L.BDCODNAT IS NULL OR N.BDNAOEXPEFDCONT IS NULL OR UPPER(TRIM(N.BDNAOEXPEFDCONT)) = 'FALSE')
               AND (NOT :WPORSCP OR SP_EXPORTA_C_DONO_ITEM(:WEST, :WDIR, :WCHAVE, L.BDORDEM) = :WDONO)
             GROUP BY 1, 4, 6, 8, 10
             ORDER BY 1, 4, 6, 8, 10
              INTO :G_CFOP, :G_OPR, :G_DESC, :G_CSTPIS, :G_BCPIS, :G_ALIQPIS, :G_PIS, :G_CSTCOF, :G_BCCOF, :G_ALIQCOF,
                   :G_COF
        DO
        BEGIN
          WSEQ = WSEQ + 1;
          INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCODEMP, BDFAMILIA, BDCHAVE)
          VALUES (:A, :WSEQ, 'C175', :WDONO, 'C100', :WCHAVE);
          BDSEQ = WSEQ; BDREG = 'C175'; BDCODEMP = WDONO; BDFAMILIA = 'C100';
          N1 = G_CFOP; T2 = G_CSTPIS; T4 = G_CSTCOF; V1 = G_OPR; V2 = G_DESC; V3 = G_BCPIS; V4 = G_ALIQPIS; V5 = G_PIS;
          V6 = G_BCCOF; V7 = G_ALIQCOF; V8 = G_COF;
          SUSPEND;
        END
      -- A document without product lines: the amounts of its items.
      IF (WQTD = 0) THEN
        SELECT COALESCE(SUM(T.BDVLRCONTAB), 0) - COALESCE(SUM(T.BDVLRIPI), 0) - COALESCE(SUM(T.BDVLRST), 0),
               COALESCE(SUM(T.BDBASEICMS), 0), COALESCE(SUM(T.BDVLRICMS), 0), COALESCE(SUM(T.BDBASEST), 0),
               COALESCE(SUM(T.BDVLRST), 0), COALESCE(SUM(T.BDVLRIPI), 0), COALESCE(SUM(T.BDVLRPIS), 0),
               COALESCE(SUM(T.BDVLRCOFINS), 0)
          FROM SP_EXPORTA_C_ITENS(:WEST, :WDIR, :WCHAVE) T
          INTO :WVLMERC, :WBC, :WICMS, :WBCST, :WST, :WIPI, :WPIS, :WCOF;
      IF (COALESCE(WVLDESCNOTA, 0) <> 0) THEN WVLDESC = WVLDESCNOTA;
      -- An NFC-e names no participant (its consumer is not declared in 0150).
      INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCODEMP, BDFAMILIA, BDCODTER, BDCHAVE, BDCODEMPPRO)
      VALUES (:A, :WSEQC100, 'C100', :WDONO, 'C100', IIF(:WMODELO = 65, NULL, :WCODTER), :WCHAVE, :WEMPPRO);
      -- (the payment and freight indicators as the layout codes them)
      BDSEQ = WSEQC100; BDREG = 'C100'; BDCODEMP = WDONO; BDFAMILIA = 'C100';
      N1 = WDIR; N2 = WEMITENTE; N3 = IIF(WMODELO = 65, NULL, WCODTER); N4 = WMODELO; N5 = WSIT;
      N6 = IIF(WCONDPGTO IN (0, 1), WCONDPGTO, 9); N7 = DECODE(WINDFRT, 0, 0, 1, 1, 2, 2, 3, 0, 4, 1, 9);
      T1 = WCHAVENFE; T2 = WSERIE; T3 = WNUMERO; D1 = WDTDOC; D2 = WDTES; N8 = WEMPPRO;
      T4 = WCHAVE;
      V1 = WVLDOC; V2 = WVLDESC; V3 = WVLABAT; V4 = WVLMERC; V5 = WVLFRT; V6 = WVLSEG; V7 = WVLOUT; V8 = WBC;
      V9 = WICMS; V10 = WBCST; V11 = WST; V12 = WIPI; V13 = WPIS; V14 = WCOF; V15 = WVLPISST; V16 = WVLCOFST;
      SUSPEND;
    END
  END
  -- The CF-e SAT (model 59) sold, family 'C800': per equipment and day of issue a C860 with the first
  -- and last numbers, and under it a C870 per item, CFOP, PIS/COFINS situations, rates and account
  -- with the sums of the product lines. Cancelled coupons and lines of natures kept out of the
  -- EFD Contribuições are left out; with SCPs filed apart, a line goes to the owner of its item.
  FOR SELECT COALESCE(TRIM(Q.BDNRSERIE), ''), H.BDDATAEMISSAO,
             MIN(IIF(TRIM(H.BDNUMDOCINI) SIMILAR TO '[0-9]{1,18}', CAST(TRIM(H.BDNUMDOCINI) AS BIGINT), NULL)),
             MAX(IIF(TRIM(H.BDNUMDOCINI) SIMILAR TO '[0-9]{1,18}', CAST(TRIM(H.BDNUMDOCINI) AS BIGINT), NULL))
        FROM OKA_EMP_TMOVSAI H
        JOIN OKA_EMP_TMOVPROSAI P ON P.BDCODEMP = H.BDCODEMP AND P.BDCHAVE = H.BDCHAVE
        LEFT JOIN OKA_EMP_TMOVSAIITENS J ON J.BDCODEMP = P.BDCODEMP AND J.BDCHAVE = P.BDCHAVE AND J.BDORDEM = P.BDORDEM
        LEFT JOIN OKA_BASE_TNATOP N ON N.BDCODNAT = J.BDCODNAT
        LEFT JOIN OKA_BASE_TEQUIPASAT Q ON Q.BDCODEMP = H.BDCODEMP AND Q.BDCODEQUIPSAT = H.BDCODEQUIPSAT
       WHERE H.BDCODEMP = :WEST AND H.BDMODELO = 59 AND H.BDDATAEMISSAO BETWEEN :I AND :F
         AND COALESCE(H.BDCODSITNF, 0) NOT IN (2, 3, 4, 5)
         AND (J.BDCODNAT IS NULL OR N.BDNAOEXPEFDCONT IS NULL OR UPPER(TRIM(N.BDNAOEXPEFDCONT)) = 'FALSE')
         AND (NOT :WPORSCP OR SP_EXPORTA_C_DONO_ITEM(:WEST, 1, P.BDCHAVE, P.BDORDEM) = :WDONO)
       GROUP BY 1, 2
       ORDER BY 1, 2
        INTO :S_SAT, :WDTDOC, :S_INI, :S_FIM
  DO
  BEGIN
    WSEQ = WSEQ + 1;
    INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCODEMP, BDFAMILIA, BDCODEMPPRO)
    VALUES (:A, :WSEQ, 'C860', :WDONO, 'C800', :WEMPPRO);
    BDSEQ = WSEQ; BDREG = 'C860'; BDCODEMP = WDONO; BDFAMILIA = 'C800';
    T2 = S_SAT; D1 = WDTDOC; N1 = S_INI; N2 = S_FIM; N8 = WEMPPRO;
    SUSPEND;
    FOR SELECT P.BDCODPROD, COALESCE(NULLIF(TRIM(V.BDCODSAIDA), ''), CAST(P.BDCODPROD AS VARCHAR(60))),
               IIF(N.BDCODNAT IS NULL, NULL, J.BDCODNAT), J.BDCODNAT / 1000, SUM(COALESCE(P.BDVLRITEM, 0)),
               SUM(COALESCE(P.BDVLRDESC, 0)), SPED_CST_PIS(P.BDCODCSTPIS), SUM(COALESCE(P.BDBCPIS, 0)),
               COALESCE(P.BDALIQPIS, 0), SUM(COALESCE(P.BDVLRPIS, 0)), SPED_CST_PIS(P.BDCODCSTCOF),
               SUM(COALESCE(P.BDBCCOFINS, 0)), COALESCE(P.BDALIQCOFINS, 0), SUM(COALESCE(P.BDVLRCOFINS, 0)),
               P.BDCODCTA, P.BDCODTPLA, P.BDCODPLAPADRAO, TRIM(C.BDCTALON)
          FROM OKA_EMP_TMOVSAI H
          JOIN OKA_EMP_TMOVPROSAI P ON P.BDCODEMP = H.BDCODEMP AND P.BDCHAVE = H.BDCHAVE
          LEFT JOIN OKA_EMP_TMOVSAIITENS J ON J.BDCODEMP = P.BDCODEMP AND J.BDCHAVE = P.BDCHAVE AND J.BDORDEM = P.BDORDEM
          LEFT JOIN OKA_BASE_TNATOP N ON N.BDCODNAT = J.BDCODNAT
          LEFT JOIN OKA_BASE_TEQUIPASAT Q ON Q.BDCODEMP = H.BDCODEMP AND Q.BDCODEQUIPSAT = H.BDCODEQUIPSAT
          LEFT JOIN TCADPRO_VINC V ON V.BDCODEMP = :WEST AND V.BDCODPROD = CAST(P.BDCODPROD AS VARCHAR(60))
          LEFT JOIN PLANOS_TPLA C ON C.BDCODPLAPADRAO = P.BDCODPLAPADRAO AND C.BDCODTPLA = P.BDCODTPLA
         WHERE H.BDCODEMP = :WEST AND H.BDMODELO = 59 AND H.BDDATAEMISSAO = :WDTDOC
           AND COALESCE(TRIM(Q.BDNRSERIE), '') = :S_SAT AND COALESCE(H.BDCODSITNF, 0) NOT IN (2, 3, 4, 5)
           AND (J.BDCODNAT IS NULL OR N.BDNAOEXPEFDCONT IS NULL OR UPPER(TRIM(N.BDNAOEXPEFDCONT)) = 'FALSE')
           AND (NOT :WPORSCP OR SP_EXPORTA_C_DONO_ITEM(:WEST, 1, P.BDCHAVE, P.BDORDEM) = :WDONO)
         GROUP BY 1, 2, 3, 4, 7, 9, 11, 13, 15, 16, 17, 18
         ORDER BY 2, 4, 7, 9, 11, 13, 16
          INTO :L_PROD, :WCODITEM, :WCODNAT, :G_CFOP, :G_OPR, :G_DESC, :G_CSTPIS, :G_BCPIS, :G_ALIQPIS, :G_PIS,
               :G_CSTCOF, :G_BCCOF, :G_ALIQCOF, :G_COF, :L_CTA, :L_TPLA, :L_PLA, :L_CTALON
    DO
    BEGIN
      L_ANO = IIF(L_TPLA IS NULL, NULL, EXTRACT(YEAR FROM WDTDOC));
      G_CTA = IIF(WCONTACONTAB, COALESCE(L_CTA, L_TPLA), L_CTALON);
      WSEQ = WSEQ + 1;
      INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCODEMP, BDFAMILIA, BDCODPROD, BDCODNAT, BDCREDITO,
                                    BDCODPLAPADRAO, BDANOCREDITO, BDCTALON, BDCODEMPPRO)
      VALUES (:A, :WSEQ, 'C870', :WDONO, 'C800', :L_PROD, :WCODNAT, :L_TPLA, :L_PLA, :L_ANO, :L_CTALON, :WEMPPRO);
      BDSEQ = WSEQ; BDREG = 'C870'; BDCODEMP = WDONO; BDFAMILIA = 'C800';
      T5 = IIF(L_TPLA IS NULL, NULL, L_TPLA || '|' || L_PLA || IIF(L_CTALON IS NULL, '', '|' || L_CTALON));
      T1 = WCODITEM; N1 = G_CFOP; T2 = G_CSTPIS; T3 = G_CTA; T4 = G_CSTCOF; V1 = G_OPR; V2 = G_DESC; V3 = G_BCPIS;
      V4 = G_ALIQPIS; V5 = G_PIS; V6 = G_BCCOF; V7 = G_ALIQCOF; V8 = G_COF;
      SUSPEND;
    END
  END
  END
  RDB$SET_CONTEXT('USER_SESSION', 'EXP_SPED_ULTIMA_SEQ', WSEQ);
END^

-- Block D: the D300 summaries of the passenger tickets (models 13 to 16) the establishments of the
-- run issued in the period, one line per model, series, subseries, CFOP, day, PIS/COFINS
-- situations and rates, with the first and last numbers and the sums of the product lines of
-- those documents (cancelled ones left out; numbers compared as numbers), family 'D300' under the establishment (the SCP's code
-- for an SCP's lines). The same gates as block C: criterion 3, establishments that file more than
-- block P, natures that go to the EFD Contribuições; with SCPs filed apart, an item linked to an
-- SCP is the SCP's. Arguments: company, referential chart, first and last day, the run's
-- identifier, whether SCPs are filed apart, the SCP partner (the company whose documents an SCP's
-- second call reads, 0 otherwise: the first call then reads the SCP's other companies), the ICMS
-- exclusion option and the SCP exported (0 for a company). The procedure is selected: each D300
-- keeps its row in TEXPORTACAO_SPED, without text, and is handed over as its values (N1 model, T1
-- series, T2 subseries, B1 first and B2 last number, N2 CFOP, D1 day, V1 value, V2 discount, T3 the
-- PIS situation, V3..V5 its base, rate and value, T4 the COFINS situation, V6..V8 COFINS's); the
-- export writes the text.
CREATE OR ALTER PROCEDURE SP_EXPORTA_BLOCOD_CONTRIBUICOES (E INTEGER, P INTEGER, I DATE, F DATE, A VARCHAR(30),
                                                          S VARCHAR(5), PARC INTEGER, X VARCHAR(5), SCP INTEGER)
RETURNS (BDSEQ INTEGER, BDCODEMP INTEGER, N1 INTEGER, N2 INTEGER, B1 BIGINT, B2 BIGINT, T1 VARCHAR(5), T2 VARCHAR(5),
         T3 VARCHAR(2), T4 VARCHAR(2), D1 DATE, V1 NUMERIC(18, 4), V2 NUMERIC(18, 4), V3 NUMERIC(18, 4),
         V4 NUMERIC(18, 4), V5 NUMERIC(18, 4), V6 NUMERIC(18, 4), V7 NUMERIC(18, 4), V8 NUMERIC(18, 4))
AS
  DECLARE VARIABLE WSEQ INTEGER;
  DECLARE VARIABLE WCRIT INTEGER;
  DECLARE VARIABLE WPORSCP BOOLEAN;
  DECLARE VARIABLE WEST INTEGER;
  DECLARE VARIABLE WDONO INTEGER;
  DECLARE VARIABLE G_MOD INTEGER;
  DECLARE VARIABLE G_SER VARCHAR(5);
  DECLARE VARIABLE G_SUB VARCHAR(5);
  DECLARE VARIABLE G_INI BIGINT;
  DECLARE VARIABLE G_FIM BIGINT;
  DECLARE VARIABLE G_CFOP INTEGER;
  DECLARE VARIABLE G_DATA DATE;
  DECLARE VARIABLE G_DOC NUMERIC(18, 4);
  DECLARE VARIABLE G_DESC NUMERIC(18, 4);
  DECLARE VARIABLE G_CSTPIS VARCHAR(2);
  DECLARE VARIABLE G_BCPIS NUMERIC(18, 4);
  DECLARE VARIABLE G_ALIQPIS NUMERIC(18, 4);
  DECLARE VARIABLE G_PIS NUMERIC(18, 4);
  DECLARE VARIABLE G_CSTCOF VARCHAR(2);
  DECLARE VARIABLE G_BCCOF NUMERIC(18, 4);
  DECLARE VARIABLE G_ALIQCOF NUMERIC(18, 4);
  DECLARE VARIABLE G_COF NUMERIC(18, 4);
BEGIN
  WSEQ = FN_EXPORTACAO_ULTIMA_SEQ(A);
  RDB$SET_CONTEXT('USER_SESSION', 'W_ANOMES', EXTRACT(YEAR FROM I) * 100 + EXTRACT(MONTH FROM I));
  SELECT FIRST 1 V.BDCODCRIT FROM VW_INT_SPEDPISCOFINS_REF V WHERE V.BDCODEMP = :E INTO :WCRIT;
  IF (WCRIT IS DISTINCT FROM 3) THEN EXIT;
  WPORSCP = UPPER(COALESCE(S, '')) = 'TRUE';
  FOR SELECT T.BDCODEMP FROM TMP_EMPRESAS_SELECT T
       WHERE ((COALESCE(:PARC, 0) > 0 AND T.BDCODEMP = :PARC)
              OR (COALESCE(:PARC, 0) = 0 AND (COALESCE(:SCP, 0) = 0 OR T.BDCODEMP <> :SCP)))
         AND EXISTS (SELECT 1 FROM VW_INT_SPEDPISCOFINS_REF V WHERE V.BDCODEMP = T.BDCODEMP
                       AND COALESCE(V.BDSOMENTEBLOCOP, 'FALSE') <> 'TRUE')
       ORDER BY T.BDCODEMP
        INTO :WEST
  DO
  BEGIN
    WDONO = IIF(COALESCE(SCP, 0) > 0, SCP, WEST);
    FOR SELECT H.BDMODELO, COALESCE(H.BDSERIE, ''), COALESCE(H.BDSUBSERIE, ''), MIN(IIF(TRIM(H.BDNUMDOCINI) SIMILAR TO '[0-9]{1,18}', CAST(TRIM(H.BDNUMDOCINI) AS BIGINT), NULL)),
               MAX(IIF(TRIM(COALESCE(H.BDNUMDOCFIM, H.BDNUMDOCINI)) SIMILAR TO '[0-9]{1,18}',
                       CAST(TRIM(COALESCE(H.BDNUMDOCFIM, H.BDNUMDOCINI)) AS BIGINT), NULL)), L.BDCODNAT / 1000, H.BDDATAEMISSAO,
               SUM(COALESCE(L.BDVLRITEM, 0)), SUM(COALESCE(L.BDVLRDESC, 0)), SPED_CST_PIS(L.BDCODCSTPIS),
               SUM(COALESCE(L.BDBCPIS, 0)), COALESCE(L.BDALIQPIS, 0), SUM(COALESCE(L.BDVLRPIS, 0)),
               SPED_CST_PIS(L.BDCODCSTCOF), SUM(COALESCE(L.BDBCCOFINS, 0)), COALESCE(L.BDALIQCOFINS, 0),
               SUM(COALESCE(L.BDVLRCOFINS, 0))
          FROM OKA_EMP_TMOVSAI H
          JOIN SP_EXPORTA_C_LINHAS(H.BDCODEMP, 1, H.BDCHAVE) L ON 1 = 1
          LEFT JOIN OKA_BASE_TNATOP N ON N.BDCODNAT = L.BDCODNAT
         WHERE H.BDCODEMP = :WEST AND H.BDDATAEMISSAO BETWEEN :I AND :F AND H.BDMODELO BETWEEN 13 AND 16
           AND COALESCE(H.BDCODSITNF, 0) NOT IN (2, 3, 4, 5)
           AND (L.BDCODNAT IS NULL OR N.BDNAOEXPEFDCONT IS NULL OR UPPER(TRIM(N.BDNAOEXPEFDCONT)) = 'FALSE')
           AND (NOT :WPORSCP OR SP_EXPORTA_C_DONO_ITEM(H.BDCODEMP, 1, H.BDCHAVE, L.BDORDEM) = :WDONO)
         GROUP BY 1, 2, 3, 6, 7, 10, 12, 14, 16
         ORDER BY 7, 1, 2, 3, 6, 10, 12, 14, 16
          INTO :G_MOD, :G_SER, :G_SUB, :G_INI, :G_FIM, :G_CFOP, :G_DATA, :G_DOC, :G_DESC, :G_CSTPIS, :G_BCPIS,
               :G_ALIQPIS, :G_PIS, :G_CSTCOF, :G_BCCOF, :G_ALIQCOF, :G_COF
    DO
    BEGIN
      WSEQ = WSEQ + 1;
      INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCODEMP, BDFAMILIA, BDCODNAT)
      VALUES (:A, :WSEQ, 'D300', :WDONO, 'D300', NULL);
      BDSEQ = WSEQ; BDCODEMP = WDONO; N1 = G_MOD; T1 = G_SER; T2 = G_SUB; B1 = G_INI; B2 = G_FIM; N2 = G_CFOP;
      D1 = G_DATA; V1 = G_DOC; V2 = G_DESC; T3 = G_CSTPIS; V3 = G_BCPIS; V4 = G_ALIQPIS; V5 = G_PIS; T4 = G_CSTCOF;
      V6 = G_BCCOF; V7 = G_ALIQCOF; V8 = G_COF;
      SUSPEND;
    END
  END
  RDB$SET_CONTEXT('USER_SESSION', 'EXP_SPED_ULTIMA_SEQ', WSEQ);
END^

SET TERM ; ^
