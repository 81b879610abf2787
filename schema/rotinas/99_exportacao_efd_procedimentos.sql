-- The procedures of the EFD ICMS/IPI export that produce registers in the database. Each takes the
-- run's identifier (A, issued by the program) and leaves one TEXPORTACAO_SPED row per line it
-- produces, numbered in file order (BDSEQ), with the codes the line names; problems, under the
-- validate option only, go to TEXPORTACAO_SPED_INCO against TINCONSISTENCIAS_SPED. Block C is
-- selected from: it gives each line (its number, register and the codes it names) as it produces
-- it, with its values and without the text (the export writes it), and its rows keep the register
-- and the codes without the text. Block C writes
-- the C100 family of the goods documents (models 01, 04, 55 and 65) of the period, entries first,
-- each document by date, number and key, an exit's C101 after its C100; C170 of documents the company issued only with C 'TRUE';
-- then, under profile A, the C350 family of the company's consumer sales notes (model 02).
-- Block D's transport documents and block 1's sub-assessments are in 99_exportacao_efd_registros_d_1.sql.
-- The other procedures have their arguments and write no line yet. Exercised by
-- tests/app/ExportarEfdIcmsIpiComandoTest.cpp, tests/app/EfdIcmsIpiDocumentosReaisComandoTest.cpp and
-- tests/export/sped_fiscal/BlocoCProcedimentoTest.cpp.

SET TERM ^ ;

-- A value of the file: decimal comma, no thousands separator, rounded to CASAS places (half away
-- from zero); null reads as zero.
CREATE OR ALTER FUNCTION SPED_VALOR (V NUMERIC(18, 6), CASAS INTEGER) RETURNS VARCHAR(30)
AS
  DECLARE VARIABLE W VARCHAR(30);
BEGIN
  V = COALESCE(V, 0);
  IF (CASAS = 0) THEN W = CAST(CAST(V AS NUMERIC(18, 0)) AS VARCHAR(30));
  ELSE IF (CASAS = 2) THEN W = CAST(CAST(V AS NUMERIC(18, 2)) AS VARCHAR(30));
  ELSE IF (CASAS = 3) THEN W = CAST(CAST(V AS NUMERIC(18, 3)) AS VARCHAR(30));
  ELSE IF (CASAS = 4) THEN W = CAST(CAST(V AS NUMERIC(18, 4)) AS VARCHAR(30));
  ELSE IF (CASAS = 5) THEN W = CAST(CAST(V AS NUMERIC(18, 5)) AS VARCHAR(30));
  ELSE W = CAST(V AS VARCHAR(30));
  RETURN REPLACE(W, '.', ',');
END^

-- A stored text as a field: pipes removed, cut to its first 255 characters, then trimmed.
CREATE OR ALTER FUNCTION SPED_TEXTO (T VARCHAR(4000)) RETURNS VARCHAR(255)
AS
BEGIN
  RETURN TRIM(SUBSTRING(REPLACE(COALESCE(T, ''), '|', '') FROM 1 FOR 255));
END^

-- A date as DDMMYYYY; empty for null.
CREATE OR ALTER FUNCTION SPED_DATA (D DATE) RETURNS VARCHAR(8)
AS
BEGIN
  IF (D IS NULL) THEN RETURN '';
  RETURN LPAD(EXTRACT(DAY FROM D), 2, '0') || LPAD(EXTRACT(MONTH FROM D), 2, '0') || EXTRACT(YEAR FROM D);
END^

-- Whether an access key has 44 digits and its last one is the modulo-11 check digit of the others.
CREATE OR ALTER FUNCTION SPED_CHAVE_VALIDA (K VARCHAR(60)) RETURNS BOOLEAN
AS
  DECLARE VARIABLE I INTEGER;
  DECLARE VARIABLE P INTEGER = 2;
  DECLARE VARIABLE S INTEGER = 0;
  DECLARE VARIABLE D INTEGER;
BEGIN
  IF (K IS NULL OR CHAR_LENGTH(K) <> 44 OR K NOT SIMILAR TO '[0-9]{44}') THEN RETURN FALSE;
  I = 43;
  WHILE (I >= 1) DO
  BEGIN
    S = S + CAST(SUBSTRING(K FROM I FOR 1) AS INTEGER) * P;
    P = IIF(P = 9, 2, P + 1);
    I = I - 1;
  END
  D = 11 - MOD(S, 11);
  IF (D >= 10) THEN D = 0;
  RETURN D = CAST(SUBSTRING(K FROM 44 FOR 1) AS INTEGER);
END^

-- Whether the accounting value of an entry's items holds the import tax of its product lines: an
-- entry from a participant abroad, of a company that adds the II to the accounting value (as the NF-e
-- total holds it). The operation values (C190 VL_OPR, E510 VL_CONT_IPI) then hold it as well.
CREATE OR ALTER FUNCTION SPED_II_NO_VALOR (E INTEGER, CHAVE INTEGER) RETURNS BOOLEAN
AS
BEGIN
  RETURN EXISTS (SELECT 1 FROM OKA_EMP_TMOVENT H
                   JOIN TEMPRESAS EMP ON EMP.BDCODEMP = H.BDCODEMP
                   JOIN TTERCEIRO T ON T.BDCODTER = H.BDCODTER
                  WHERE H.BDCODEMP = :E AND H.BDCHAVE = :CHAVE
                    AND UPPER(TRIM(COALESCE(EMP.BDSOMAIIVLRCONT, ''))) = 'TRUE'
                    AND T.BDCODPAIS IS NOT NULL
                    AND T.BDCODPAIS <> (SELECT FIRST 1 PA.BDCODPAIS FROM TPAIS PA WHERE PA.BDDESCPAIS = 'BRASIL'));
END^

-- The CST of ICMS of the file (origin and code, three digits) for a stored code: its text in the
-- code table, else the code itself padded; empty for null.
CREATE OR ALTER FUNCTION SPED_CST_ICMS (C INTEGER) RETURNS VARCHAR(3)
AS
  DECLARE VARIABLE W VARCHAR(10);
BEGIN
  IF (C IS NULL) THEN RETURN '';
  SELECT FIRST 1 TRIM(T.BDCSTICMS) FROM OKA_BASE_TTABCSTICMS T WHERE T.BDCODCSTICMS = :C INTO :W;
  IF (W IS NULL OR W = '') THEN W = LPAD(C, 3, '0');
  RETURN SUBSTRING(W FROM 1 FOR 3);
END^

-- Whether the line of an entry (DIR 0) is of goods whose ICMS was charged before by substitution
-- (situation 60 of any origin, CSOSN 500): the ST its supplier withheld is neither a credit nor a
-- debit of the company, so it stays in the operation's value (VL_OPR) and out of the ST base and
-- value of C100, C170 and C190.
CREATE OR ALTER FUNCTION SPED_ST_ANTERIOR (DIR INTEGER, C INTEGER) RETURNS BOOLEAN
AS
BEGIN
  IF (DIR IS DISTINCT FROM 0 OR C IS NULL) THEN RETURN FALSE;
  RETURN EXISTS (SELECT 1 FROM OKA_BASE_TTABCSTICMS T
                  WHERE T.BDCODCSTICMS = :C
                    AND (T.BDSUFIXO = '60' OR (TRIM(T.BDCSTICMS) = '500' AND T.BDSUFIXO IS NULL)));
END^

-- A two-digit CST of IPI, PIS or COFINS: the text of its table when there is one, else the code
-- padded; empty for null.
CREATE OR ALTER FUNCTION SPED_CST_IPI (C INTEGER) RETURNS VARCHAR(2)
AS
  DECLARE VARIABLE W VARCHAR(10);
BEGIN
  IF (C IS NULL) THEN RETURN '';
  SELECT FIRST 1 TRIM(T.BDCSTIPI) FROM OKA_BASE_TTABCSTIPI T WHERE T.BDCODCSTIPI = :C INTO :W;
  IF (W IS NULL OR W = '') THEN W = LPAD(C, 2, '0');
  RETURN SUBSTRING(W FROM 1 FOR 2);
END^

CREATE OR ALTER FUNCTION SPED_CST_PIS (C INTEGER) RETURNS VARCHAR(2)
AS
  DECLARE VARIABLE W VARCHAR(10);
BEGIN
  IF (C IS NULL) THEN RETURN '';
  SELECT FIRST 1 TRIM(T.BDCSTPIS) FROM OKA_BASE_TTABCSTPIS T WHERE T.BDCODCSTPIS = :C INTO :W;
  IF (W IS NULL OR W = '') THEN W = LPAD(C, 2, '0');
  RETURN SUBSTRING(W FROM 1 FOR 2);
END^

-- The product lines of one document (DIR 0 entry, 1 exit) with their item's nature and observation,
-- in the order of item and line.
CREATE OR ALTER PROCEDURE SP_EXPORTA_C_LINHAS (E INTEGER, DIR INTEGER, CHAVE INTEGER)
RETURNS (BDORDEM INTEGER, BDORDEMPRO INTEGER, BDCODPROD INTEGER, BDQTD NUMERIC(18, 6), BDVLRITEM NUMERIC(18, 4),
         BDVLRDESC NUMERIC(18, 4), BDMOVFISICO VARCHAR(5), BDCODCSTICMS INTEGER, BDCODNAT INTEGER,
         BDBCICMS NUMERIC(18, 4), BDALIQICMS NUMERIC(18, 4), BDVLRICMS NUMERIC(18, 4), BDBCST NUMERIC(18, 4),
         BDALIQST NUMERIC(18, 4), BDVLRST NUMERIC(18, 4), BDCODCSTIPI INTEGER, BDBCIPI NUMERIC(18, 4),
         BDALIQIPI NUMERIC(18, 4), BDVLRIPI NUMERIC(18, 4), BDCODCSTPIS INTEGER, BDBCPIS NUMERIC(18, 4),
         BDALIQPIS NUMERIC(18, 4), BDVLRPIS NUMERIC(18, 4), BDCODCSTCOF INTEGER, BDBCCOFINS NUMERIC(18, 4),
         BDALIQCOFINS NUMERIC(18, 4), BDVLRCOFINS NUMERIC(18, 4), BDVLRFRETE NUMERIC(18, 4),
         BDVLRSEGURO NUMERIC(18, 4), BDVLRDESPACESSORIA NUMERIC(18, 4), BDVLRABATNT NUMERIC(18, 4),
         BDREDBCICMS NUMERIC(18, 4), BDCODFATCON INTEGER, BDCODOBS INTEGER, BDFCPRETIDO NUMERIC(18, 4),
         BDIPINAOREC NUMERIC(18, 4), BDVLRIIVALOR NUMERIC(18, 4), BDSTANTERIOR BOOLEAN)
AS
  DECLARE VARIABLE WIINOVALOR BOOLEAN;
BEGIN
  -- BDSTANTERIOR: an entry's line of goods whose ICMS was charged before by substitution
  -- (SPED_ST_ANTERIOR): its ST counts in the operation's value, not in the ST fields of the file.
  -- BDFCPRETIDO: the line's FCP retained by ST, part of the operation's value as its ST is.
  -- BDIPINAOREC: the document's IPI that the line does not keep as IPI (a company outside the IPI
  -- keeps none) nor holds in its item value: still part of the operation's value (VL_OPR), so that
  -- the C190 add up to the note's value.
  -- BDVLRIIVALOR: the import tax of an entry's line that its item's accounting value holds
  -- (SPED_II_NO_VALOR): part of the operation's value as well.
  IF (DIR = 0) THEN
  BEGIN
    WIINOVALOR = SPED_II_NO_VALOR(:E, :CHAVE);
    FOR SELECT P.BDORDEM, P.BDORDEMPRO, P.BDCODPROD, CAST(P.BDQTDITEM AS NUMERIC(18, 6)), P.BDVLRITEM, P.BDVLRDESC,
               P.BDMOVFISICO, COALESCE(P.BDCODCSTICMS, I.BDCODCSTICMS), I.BDCODNAT, P.BDBCICMS, P.BDALIQICMS,
               P.BDVLRICMS, P.BDBCST, P.BDALIQST, P.BDVLRST, P.BDCODCSTIPI, P.BDBCIPI, P.BDALIQIPI, P.BDVLRIPI,
               P.BDCODCSTPIS, P.BDBCPIS, P.BDALIQPIS, P.BDVLRPIS, P.BDCODCSTCOF, P.BDBCCOFINS, P.BDALIQCOFINS,
               P.BDVLRCOFINS, P.BDVLRFRETE, P.BDVLRSEGURO, P.BDVLRDESPACESSORIA, P.BDVLRABATNT, P.BDREDBCICMS,
               P.BDCODFATCON, I.BDCODOBS, P.BDFCPRETIDO,
               IIF(COALESCE(P.BDVLRIPI, 0) = 0 AND COALESCE(P.BDVLRITEM, 0) <= COALESCE(P.BDVLRORIGINALITEM, P.BDVLRITEM, 0),
                   COALESCE(P.BDVLRORIGINALIPI, 0), 0),
               IIF(COALESCE(P.BDVLRII, 0) > 0 AND :WIINOVALOR, P.BDVLRII, 0)
          FROM OKA_EMP_TMOVPROENT P
          LEFT JOIN OKA_EMP_TMOVENTITENS I ON I.BDCODEMP = P.BDCODEMP AND I.BDCHAVE = P.BDCHAVE AND I.BDORDEM = P.BDORDEM
         WHERE P.BDCODEMP = :E AND P.BDCHAVE = :CHAVE
         ORDER BY P.BDORDEM, P.BDORDEMPRO
          INTO :BDORDEM, :BDORDEMPRO, :BDCODPROD, :BDQTD, :BDVLRITEM, :BDVLRDESC, :BDMOVFISICO, :BDCODCSTICMS,
               :BDCODNAT, :BDBCICMS, :BDALIQICMS, :BDVLRICMS, :BDBCST, :BDALIQST, :BDVLRST, :BDCODCSTIPI, :BDBCIPI,
               :BDALIQIPI, :BDVLRIPI, :BDCODCSTPIS, :BDBCPIS, :BDALIQPIS, :BDVLRPIS, :BDCODCSTCOF, :BDBCCOFINS,
               :BDALIQCOFINS, :BDVLRCOFINS, :BDVLRFRETE, :BDVLRSEGURO, :BDVLRDESPACESSORIA, :BDVLRABATNT,
               :BDREDBCICMS, :BDCODFATCON, :BDCODOBS, :BDFCPRETIDO, :BDIPINAOREC, :BDVLRIIVALOR
    DO
    BEGIN
      BDSTANTERIOR = SPED_ST_ANTERIOR(0, BDCODCSTICMS);
      SUSPEND;
    END
  END
  ELSE
    FOR SELECT P.BDORDEM, P.BDORDEMPRO, P.BDCODPROD, CAST(P.BDQTDITEM AS NUMERIC(18, 6)), P.BDVLRITEM, P.BDVLRDESC,
               P.BDMOVFISICO, COALESCE(P.BDCODCSTICMS, I.BDCODCSTICMS), I.BDCODNAT, P.BDBCICMS, P.BDALIQICMS,
               P.BDVLRICMS, P.BDBCST, P.BDALIQST, P.BDVLRST, P.BDCODCSTIPI, P.BDBCIPI, P.BDALIQIPI, P.BDVLRIPI,
               P.BDCODCSTPIS, P.BDBCPIS, P.BDALIQPIS, P.BDVLRPIS, P.BDCODCSTCOF, P.BDBCCOFINS, P.BDALIQCOFINS,
               P.BDVLRCOFINS, P.BDVLRFRETE, P.BDVLRSEGURO, P.BDVLRDESPACESSORIA, P.BDVLRABATNT, P.BDREDBCICMS,
               P.BDCODFATCON, I.BDCODOBS, P.BDFCPRETIDO,
               IIF(COALESCE(P.BDVLRIPI, 0) = 0 AND COALESCE(P.BDVLRITEM, 0) <= COALESCE(P.BDVLRORIGINALITEM, P.BDVLRITEM, 0),
                   COALESCE(P.BDVLRORIGINALIPI, 0), 0)
          FROM OKA_EMP_TMOVPROSAI P
          LEFT JOIN OKA_EMP_TMOVSAIITENS I ON I.BDCODEMP = P.BDCODEMP AND I.BDCHAVE = P.BDCHAVE AND I.BDORDEM = P.BDORDEM
         WHERE P.BDCODEMP = :E AND P.BDCHAVE = :CHAVE
         ORDER BY P.BDORDEM, P.BDORDEMPRO
          INTO :BDORDEM, :BDORDEMPRO, :BDCODPROD, :BDQTD, :BDVLRITEM, :BDVLRDESC, :BDMOVFISICO, :BDCODCSTICMS,
               :BDCODNAT, :BDBCICMS, :BDALIQICMS, :BDVLRICMS, :BDBCST, :BDALIQST, :BDVLRST, :BDCODCSTIPI, :BDBCIPI,
               :BDALIQIPI, :BDVLRIPI, :BDCODCSTPIS, :BDBCPIS, :BDALIQPIS, :BDVLRPIS, :BDCODCSTCOF, :BDBCCOFINS,
               :BDALIQCOFINS, :BDVLRCOFINS, :BDVLRFRETE, :BDVLRSEGURO, :BDVLRDESPACESSORIA, :BDVLRABATNT,
               :BDREDBCICMS, :BDCODFATCON, :BDCODOBS, :BDFCPRETIDO, :BDIPINAOREC
    DO
    BEGIN
      BDVLRIIVALOR = 0;
      BDSTANTERIOR = FALSE;
      SUSPEND;
    END
END^

-- The analytic rows of one document (C190) from its fiscal items, for a document without product
-- lines: CST, nature, rate and the item's amounts, with the base reduction of the item's analytic
-- rows (OKA_EMP_TC190ENT / OKA_EMP_TC190SAI; null without them).
CREATE OR ALTER PROCEDURE SP_EXPORTA_C_ITENS (E INTEGER, DIR INTEGER, CHAVE INTEGER)
RETURNS (BDCODCSTICMS INTEGER, BDCODNAT INTEGER, BDALIQICMS NUMERIC(18, 4), BDVLRCONTAB NUMERIC(18, 4),
         BDBASEICMS NUMERIC(18, 4), BDVLRICMS NUMERIC(18, 4), BDBASEST NUMERIC(18, 4), BDVLRST NUMERIC(18, 4),
         BDVLRIPI NUMERIC(18, 4), BDVLRPIS NUMERIC(18, 4), BDVLRCOFINS NUMERIC(18, 4), BDCODOBS INTEGER,
         BDVLRREDBC NUMERIC(18, 4), BDSTANTERIOR BOOLEAN)
AS
BEGIN
  -- An entry keeps the ST its supplier withheld apart from its own (ICMS withheld on entry): the
  -- document's ST is both. BDSTANTERIOR: an entry's item whose ICMS was charged before by
  -- substitution (SPED_ST_ANTERIOR), its ST out of the ST fields of the file.
  IF (DIR = 0) THEN
    FOR SELECT I.BDCODCSTICMS, I.BDCODNAT, I.BDALIQICMS, I.BDVLRCONTAB, I.BDBASEICMS, I.BDVLRICMS, I.BDBASEST,
               IIF(I.BDVLRST IS NULL AND I.BDICMSRETENT IS NULL, NULL,
                   COALESCE(I.BDVLRST, 0) + COALESCE(I.BDICMSRETENT, 0)),
               I.BDVLRIPI, I.BDVLRPIS, I.BDVLRCOFINS, I.BDCODOBS,
               (SELECT SUM(C.BDVLRREDBC) FROM OKA_EMP_TC190ENT C
                 WHERE C.BDCODEMP = I.BDCODEMP AND C.BDCHAVE = I.BDCHAVE AND C.BDORDEM = I.BDORDEM)
          FROM OKA_EMP_TMOVENTITENS I WHERE I.BDCODEMP = :E AND I.BDCHAVE = :CHAVE ORDER BY I.BDORDEM
          INTO :BDCODCSTICMS, :BDCODNAT, :BDALIQICMS, :BDVLRCONTAB, :BDBASEICMS, :BDVLRICMS, :BDBASEST, :BDVLRST,
               :BDVLRIPI, :BDVLRPIS, :BDVLRCOFINS, :BDCODOBS, :BDVLRREDBC
    DO
    BEGIN
      BDSTANTERIOR = SPED_ST_ANTERIOR(0, BDCODCSTICMS);
      SUSPEND;
    END
  ELSE
    FOR SELECT I.BDCODCSTICMS, I.BDCODNAT, I.BDALIQICMS, I.BDVLRCONTAB, I.BDBASEICMS, I.BDVLRICMS, I.BDBASEST,
               I.BDVLRST, I.BDVLRIPI, I.BDVLRPIS, I.BDVLRCOFINS, I.BDCODOBS,
               (SELECT SUM(C.BDVLRREDBC) FROM OKA_EMP_TC190SAI C
                 WHERE C.BDCODEMP = I.BDCODEMP AND C.BDCHAVE = I.BDCHAVE AND C.BDORDEM = I.BDORDEM)
          FROM OKA_EMP_TMOVSAIITENS I WHERE I.BDCODEMP = :E AND I.BDCHAVE = :CHAVE ORDER BY I.BDORDEM
          INTO :BDCODCSTICMS, :BDCODNAT, :BDALIQICMS, :BDVLRCONTAB, :BDBASEICMS, :BDVLRICMS, :BDBASEST, :BDVLRST,
               :BDVLRIPI, :BDVLRPIS, :BDVLRCOFINS, :BDCODOBS, :BDVLRREDBC
    DO
    BEGIN
      BDSTANTERIOR = FALSE;
      SUSPEND;
    END
END^

-- The PIS and COFINS withheld by substitution that the issuer added to the note's value (its lines'
-- indSomaPISST / indSomaCOFINSST), which the item lines' accounting values carry and the product
-- lines do not: per item line of the document (DIR 0 entry, 1 exit) with product lines, the part of
-- its accounting value beyond its lines' operation values (goods less discount, freight, insurance,
-- other expenses, ST, IPI and FCP ST, as the C190 sums them), never more than what is left of
-- RETIDO (the withheld PIS ST and COFINS ST of the note's C100 data), on the item's first line
-- (BDORDEM, BDORDEMPRO). Nothing when RETIDO is not above 0. The C190 adds it to VL_OPR, so that the
-- operation values add up to the note's value.
CREATE OR ALTER PROCEDURE SP_EXPORTA_C_RETIDO_SOMADO (E INTEGER, DIR INTEGER, CHAVE INTEGER, RETIDO NUMERIC(18, 4))
RETURNS (BDORDEM INTEGER, BDORDEMPRO INTEGER, BDVALOR NUMERIC(18, 4))
AS
  DECLARE VARIABLE WRESTO NUMERIC(18, 4);
  DECLARE VARIABLE WLINHAS NUMERIC(18, 4);
  DECLARE VARIABLE WCONTAB NUMERIC(18, 4);
BEGIN
  WRESTO = COALESCE(RETIDO, 0);
  IF (WRESTO <= 0) THEN EXIT;
  FOR SELECT L.BDORDEM, MIN(L.BDORDEMPRO),
             SUM(COALESCE(L.BDVLRITEM, 0) - COALESCE(L.BDVLRDESC, 0) + COALESCE(L.BDVLRFRETE, 0) +
                 COALESCE(L.BDVLRSEGURO, 0) + COALESCE(L.BDVLRDESPACESSORIA, 0) + COALESCE(L.BDVLRST, 0) +
                 COALESCE(L.BDVLRIPI, 0) + COALESCE(L.BDFCPRETIDO, 0) + COALESCE(L.BDIPINAOREC, 0) +
                 COALESCE(L.BDVLRIIVALOR, 0))
        FROM SP_EXPORTA_C_LINHAS(:E, :DIR, :CHAVE) L
       GROUP BY L.BDORDEM
       ORDER BY L.BDORDEM
        INTO :BDORDEM, :BDORDEMPRO, :WLINHAS
  DO
  BEGIN
    WCONTAB = NULL;
    IF (DIR = 0) THEN
      SELECT I.BDVLRCONTAB FROM OKA_EMP_TMOVENTITENS I
       WHERE I.BDCODEMP = :E AND I.BDCHAVE = :CHAVE AND I.BDORDEM = :BDORDEM
        INTO :WCONTAB;
    ELSE
      SELECT I.BDVLRCONTAB FROM OKA_EMP_TMOVSAIITENS I
       WHERE I.BDCODEMP = :E AND I.BDCHAVE = :CHAVE AND I.BDORDEM = :BDORDEM
        INTO :WCONTAB;
    BDVALOR = COALESCE(WCONTAB, 0) - WLINHAS;
    IF (BDVALOR > WRESTO) THEN BDVALOR = WRESTO;
    IF (BDVALOR > 0) THEN
    BEGIN
      WRESTO = WRESTO - BDVALOR;
      SUSPEND;
    END
    IF (WRESTO <= 0) THEN EXIT;
  END
END^

-- The observation an analytic row names (its code when registered, else null) and the code that
-- names it in the file (0460): its export code, else its code; empty without observation.
CREATE OR ALTER PROCEDURE SP_EXPORTA_C_OBSERVACAO (OBS INTEGER)
RETURNS (BDCODOBS INTEGER, BDCODEXP VARCHAR(60))
AS
BEGIN
  BDCODOBS = NULL;
  BDCODEXP = '';
  IF (OBS IS NOT NULL) THEN
    SELECT FIRST 1 O.BDCODOBS, SPED_TEXTO(COALESCE(NULLIF(TRIM(O.BDCODEXP), ''), O.BDCODOBS))
      FROM OKA_BASE_TOBSERVACAO O WHERE O.BDCODOBS = :OBS
      INTO :BDCODOBS, :BDCODEXP;
  BDCODEXP = COALESCE(BDCODEXP, '');
END^

-- The block procedures write each value as SPED_VALOR would, and the texts of each product line as
-- SPED_TEXTO would, in place (a function call per field was most of the time of a large period).
-- Block C: the C100 family, then the C350 family under profile A. Arguments: company, first and last day, referential plan, validate
-- option ('True'/'False'), the run, service documents ('TRUE'/'FALSE'), segregation session, 1 unless
-- the consultation of entries runs the export, and whether own-issued documents get C170.
-- The C100 freight indicator is the code of the freight-table row its complement stores (a value no
-- row has, or the header's freight mode, as it stands; outside the layout's codes, 9).
-- No line comes as text: each comes as its number (BDSEQ), its register (BDREG) and its values in
-- slots that every register shares, by type (N1..N7 integers, T1..T6 texts, D1 and D2 dates, Q1 a
-- quantity, V1..V18 amounts), so that a row carries the widest register's count of columns instead of
-- the sum of them all; the export writes the text, the narrow row keeps the codes. A slot a register
-- does not name may hold what an earlier line left in it.
-- C170: N1 the item's nature when registered (declared in 0400, none under profile C), N2 product, N3
-- conversion factor, N4 item number, N5 the item's nature as stored (its CFOP); T1 the unit only when
-- a conversion factor of the product gives it, T2 the physical movement, T3..T6 the CST texts of ICMS,
-- IPI, PIS and COFINS; Q1 the quantity rounded to five places; V1 item value, V2 discount, V3..V5
-- ICMS base, rate and value, V6..V8 ST base, rate and value, V9..V11 IPI, V12..V14 PIS, V15..V17
-- COFINS (base, rate, value), V18 the non-taxed rebate, all as stored. The export reads the product's
-- code, description, unit and exit code once per product of the run, not once per line.
-- C100: N1 direction, N2 issuer (0 the company), N3 model, N4 situation, N5 payment and N6 freight
-- indicators (the layout's codes), N7 participant, T1 access key, T2 number, T3 series, D1 issue and
-- D2 entry or exit date, V1..V16 the amounts in the order of the line (a cancelled, denied or unused
-- number: N1..N4 and T1..T3 only, N7 null). C101: V1 to V3 the shares of the destination's poverty
-- fund, the destination's and the origin's ICMS. C190: T3 the CST text, N1 CFOP, N2 the observation
-- (registered), V1 rate, V2 operation value, V3 and V4 ICMS base and value, V5 and V6 ST base and
-- value, V7 reduction, V8 IPI, T1 the observation's code as written.
-- The consumer sales notes' lines come as values too. C350: T1 the consumer's CNPJ or CPF (its
-- letters and digits, only when 11 or 14 of them, else empty), T2 number, T3 series, T4 subseries, D1
-- issue date, V1..V5 the goods, the note, the discount, PIS and COFINS. C370: N2 product (the export
-- reads its code and unit as a C170's), N4 item number, Q1, V1 and V2 as a C170's. C390: T3 the CST
-- text, N1 CFOP, N2 the observation, V1 rate, V2 operation value, V3 and V4 ICMS base and value, V5
-- reduction, T1 the observation's code as written.
-- (Every row handed over carried the columns of every register, most of them null: a C170 the
-- document's, a C100 the line's; the engine's cost of a row grows with its columns.)
CREATE OR ALTER PROCEDURE SP_EXPORTA_BLOCOC (E INTEGER, I DATE, F DATE, P INTEGER, V VARCHAR(5), A VARCHAR(30),
                                             S VARCHAR(5), G INTEGER, O INTEGER, C VARCHAR(5))
RETURNS (BDSEQ INTEGER, BDREG VARCHAR(4), N1 INTEGER, N2 INTEGER, N3 INTEGER, N4 INTEGER, N5 INTEGER, N6 INTEGER,
         N7 INTEGER, T1 VARCHAR(60), T2 VARCHAR(20), T3 VARCHAR(6), T4 VARCHAR(6), T5 VARCHAR(6), T6 VARCHAR(6),
         D1 DATE, D2 DATE, Q1 NUMERIC(18, 6), V1 NUMERIC(18, 4), V2 NUMERIC(18, 4), V3 NUMERIC(18, 4),
         V4 NUMERIC(18, 4), V5 NUMERIC(18, 4), V6 NUMERIC(18, 4), V7 NUMERIC(18, 4), V8 NUMERIC(18, 4),
         V9 NUMERIC(18, 4), V10 NUMERIC(18, 4), V11 NUMERIC(18, 4), V12 NUMERIC(18, 4), V13 NUMERIC(18, 4),
         V14 NUMERIC(18, 4), V15 NUMERIC(18, 4), V16 NUMERIC(18, 4), V17 NUMERIC(18, 4), V18 NUMERIC(18, 4))
AS
  DECLARE VARIABLE WSEQ INTEGER = 0;
  DECLARE VARIABLE WSEQINCO INTEGER = 0;
  DECLARE VARIABLE WVALIDA BOOLEAN;
  DECLARE VARIABLE WC170PROPRIA BOOLEAN;
  DECLARE VARIABLE WSEGREGA BOOLEAN;
  DECLARE VARIABLE WANO INTEGER;
  DECLARE VARIABLE WDIR INTEGER;
  DECLARE VARIABLE WCHAVE INTEGER;
  DECLARE VARIABLE WCODTER INTEGER;
  DECLARE VARIABLE WMODELO INTEGER;
  DECLARE VARIABLE WSIT INTEGER;
  DECLARE VARIABLE WSERIE VARCHAR(5);
  DECLARE VARIABLE WNUMERO VARCHAR(20);
  DECLARE VARIABLE WCHAVENFE VARCHAR(44);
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
  DECLARE VARIABLE WFCPDEST NUMERIC(18, 4);
  DECLARE VARIABLE WICMSDEST NUMERIC(18, 4);
  DECLARE VARIABLE WICMSREM NUMERIC(18, 4);
  DECLARE VARIABLE WDOCPIS NUMERIC(18, 4);
  DECLARE VARIABLE WDOCCOF NUMERIC(18, 4);
  DECLARE VARIABLE WPROPRIA BOOLEAN;
  DECLARE VARIABLE WQTDLINHAS INTEGER;
  DECLARE VARIABLE WVLMERC NUMERIC(18, 4);
  DECLARE VARIABLE WVLDESC NUMERIC(18, 4);
  DECLARE VARIABLE WBC NUMERIC(18, 4);
  DECLARE VARIABLE WICMS NUMERIC(18, 4);
  DECLARE VARIABLE WBCST NUMERIC(18, 4);
  DECLARE VARIABLE WST NUMERIC(18, 4);
  DECLARE VARIABLE WIPI NUMERIC(18, 4);
  DECLARE VARIABLE WPIS NUMERIC(18, 4);
  DECLARE VARIABLE WCOF NUMERIC(18, 4);
  DECLARE VARIABLE L_ORDEM INTEGER;
  DECLARE VARIABLE L_ORDEMPRO INTEGER;
  DECLARE VARIABLE L_CST INTEGER;
  DECLARE VARIABLE L_CSTIPI INTEGER;
  DECLARE VARIABLE L_CSTPIS INTEGER;
  DECLARE VARIABLE L_CSTCOF INTEGER;
  DECLARE VARIABLE L_FRT NUMERIC(18, 4);
  DECLARE VARIABLE L_SEG NUMERIC(18, 4);
  DECLARE VARIABLE L_DESP NUMERIC(18, 4);
  DECLARE VARIABLE L_FCPST NUMERIC(18, 4);
  DECLARE VARIABLE L_IPINAOREC NUMERIC(18, 4);
  DECLARE VARIABLE L_IINOVALOR NUMERIC(18, 4);
  DECLARE VARIABLE WIIDOC BOOLEAN;
  DECLARE VARIABLE L_RED NUMERIC(18, 4);
  DECLARE VARIABLE L_OBS INTEGER;
  DECLARE VARIABLE G_CST VARCHAR(3);
  DECLARE VARIABLE G_CFOP INTEGER;
  DECLARE VARIABLE G_ALIQ NUMERIC(18, 4);
  DECLARE VARIABLE G_OPR NUMERIC(18, 4);
  DECLARE VARIABLE G_BC NUMERIC(18, 4);
  DECLARE VARIABLE G_ICMS NUMERIC(18, 4);
  DECLARE VARIABLE G_BCST NUMERIC(18, 4);
  DECLARE VARIABLE G_ST NUMERIC(18, 4);
  DECLARE VARIABLE G_RED NUMERIC(18, 4);
  DECLARE VARIABLE G_IPI NUMERIC(18, 4);
  DECLARE VARIABLE G_OBS INTEGER;
  DECLARE VARIABLE WPERFIL INTEGER;
  DECLARE VARIABLE WCODOBS INTEGER;
  DECLARE VARIABLE WOBSEXP VARCHAR(60);
  DECLARE VARIABLE WSUBSERIE VARCHAR(5);
  DECLARE VARIABLE WCNPJCPF VARCHAR(200);
  DECLARE VARIABLE WSEQC100 INTEGER;
  -- The sums of the document's C190 while all its product lines fall in one group (WUMGRUPO); its
  -- ICMS, ST and IPI bases and values are then the C100's sums (WBC, WICMS, WBCST, WST, WIPI).
  DECLARE VARIABLE WUMGRUPO BOOLEAN = FALSE;
  DECLARE VARIABLE U_CST VARCHAR(3);
  DECLARE VARIABLE U_CFOP INTEGER;
  DECLARE VARIABLE U_ALIQ NUMERIC(18, 4);
  DECLARE VARIABLE U_OPR NUMERIC(18, 4);
  DECLARE VARIABLE U_RED NUMERIC(18, 4);
  -- The withheld PIS ST and COFINS ST of the document (its C100 data), some of them added to its value.
  DECLARE VARIABLE WRETIDO NUMERIC(18, 4);
  DECLARE VARIABLE U_OBS INTEGER;
  -- The last code looked up in each code table and its text (the lines of a period repeat few).
  DECLARE VARIABLE K_CST INTEGER;
  DECLARE VARIABLE K_CSTTXT VARCHAR(3);
  DECLARE VARIABLE K_CSTOK BOOLEAN = FALSE;
  DECLARE VARIABLE K_IPI INTEGER;
  DECLARE VARIABLE K_IPIOK BOOLEAN = FALSE;
  DECLARE VARIABLE K_PIS INTEGER;
  DECLARE VARIABLE K_PISOK BOOLEAN = FALSE;
  DECLARE VARIABLE K_COF INTEGER;
  DECLARE VARIABLE K_COFOK BOOLEAN = FALSE;
  DECLARE VARIABLE K_NAT INTEGER;
  DECLARE VARIABLE K_NATCOD INTEGER;
  DECLARE VARIABLE K_NATOK BOOLEAN = FALSE;
  DECLARE VARIABLE K_STCST INTEGER;
  DECLARE VARIABLE K_STANT BOOLEAN = FALSE;
  DECLARE VARIABLE K_STOK BOOLEAN = FALSE;
  -- The line's ST as part of its operation's value (VL_OPR), declared in its ST fields or not.
  DECLARE VARIABLE L_STOPR NUMERIC(18, 4);
  -- The product lines of the document in turn (entry or exit), with their item's nature and
  -- observation, in the order of item and line.
  DECLARE C_LINHAS_ENT CURSOR FOR (
            SELECT P.BDORDEM, P.BDORDEMPRO, P.BDCODPROD,
                   CAST(CAST(P.BDQTDITEM AS NUMERIC(18, 6)) AS NUMERIC(18, 5)) AS QTD, P.BDVLRITEM, P.BDVLRDESC, P.BDMOVFISICO,
                   COALESCE(P.BDCODCSTICMS, I.BDCODCSTICMS) AS CST, I.BDCODNAT, P.BDBCICMS, P.BDALIQICMS, P.BDVLRICMS, P.BDBCST,
                   P.BDALIQST, P.BDVLRST, P.BDCODCSTIPI, P.BDBCIPI, P.BDALIQIPI, P.BDVLRIPI, P.BDCODCSTPIS, P.BDBCPIS,
                   P.BDALIQPIS, P.BDVLRPIS, P.BDCODCSTCOF, P.BDBCCOFINS, P.BDALIQCOFINS, P.BDVLRCOFINS, P.BDVLRABATNT,
                   P.BDCODFATCON, P.BDVLRFRETE, P.BDVLRSEGURO, P.BDVLRDESPACESSORIA, P.BDREDBCICMS, I.BDCODOBS,
                   P.BDFCPRETIDO,
                   IIF(COALESCE(P.BDVLRIPI, 0) = 0 AND COALESCE(P.BDVLRITEM, 0) <= COALESCE(P.BDVLRORIGINALITEM, P.BDVLRITEM, 0),
                       COALESCE(P.BDVLRORIGINALIPI, 0), 0) AS IPINAOREC,
                   CAST(IIF(COALESCE(P.BDVLRII, 0) > 0 AND :WIIDOC, P.BDVLRII, 0) AS NUMERIC(18, 4)) AS IINOVALOR
              FROM OKA_EMP_TMOVPROENT P
              LEFT JOIN OKA_EMP_TMOVENTITENS I ON I.BDCODEMP = P.BDCODEMP AND I.BDCHAVE = P.BDCHAVE AND I.BDORDEM = P.BDORDEM
             WHERE P.BDCODEMP = :E AND P.BDCHAVE = :WCHAVE
    ORDER BY P.BDCODEMP, P.BDCHAVE, P.BDORDEM, P.BDORDEMPRO);
  DECLARE C_LINHAS_SAI CURSOR FOR (
            SELECT P.BDORDEM, P.BDORDEMPRO, P.BDCODPROD,
                   CAST(CAST(P.BDQTDITEM AS NUMERIC(18, 6)) AS NUMERIC(18, 5)) AS QTD, P.BDVLRITEM, P.BDVLRDESC, P.BDMOVFISICO,
                   COALESCE(P.BDCODCSTICMS, I.BDCODCSTICMS) AS CST, I.BDCODNAT, P.BDBCICMS, P.BDALIQICMS, P.BDVLRICMS, P.BDBCST,
                   P.BDALIQST, P.BDVLRST, P.BDCODCSTIPI, P.BDBCIPI, P.BDALIQIPI, P.BDVLRIPI, P.BDCODCSTPIS, P.BDBCPIS,
                   P.BDALIQPIS, P.BDVLRPIS, P.BDCODCSTCOF, P.BDBCCOFINS, P.BDALIQCOFINS, P.BDVLRCOFINS, P.BDVLRABATNT,
                   P.BDCODFATCON, P.BDVLRFRETE, P.BDVLRSEGURO, P.BDVLRDESPACESSORIA, P.BDREDBCICMS, I.BDCODOBS,
                   P.BDFCPRETIDO,
                   IIF(COALESCE(P.BDVLRIPI, 0) = 0 AND COALESCE(P.BDVLRITEM, 0) <= COALESCE(P.BDVLRORIGINALITEM, P.BDVLRITEM, 0),
                       COALESCE(P.BDVLRORIGINALIPI, 0), 0) AS IPINAOREC,
                   CAST(0 AS NUMERIC(18, 4)) AS IINOVALOR
              FROM OKA_EMP_TMOVPROSAI P
              LEFT JOIN OKA_EMP_TMOVSAIITENS I ON I.BDCODEMP = P.BDCODEMP AND I.BDCHAVE = P.BDCHAVE AND I.BDORDEM = P.BDORDEM
             WHERE P.BDCODEMP = :E AND P.BDCHAVE = :WCHAVE
    ORDER BY P.BDCODEMP, P.BDCHAVE, P.BDORDEM, P.BDORDEMPRO);
BEGIN
  WVALIDA = UPPER(COALESCE(V, '')) = 'TRUE';
  WC170PROPRIA = UPPER(COALESCE(C, '')) = 'TRUE';
  WSEGREGA = COALESCE(RDB$GET_CONTEXT('USER_SESSION', 'W_SEGREGACAO_FISCAL'), 'FALSE') = 'TRUE';
  WANO = EXTRACT(YEAR FROM I);
  -- The company's profile at the period: natures of operation (0400, COD_NAT) are not declared
  -- under profile C.
  SELECT FIRST 1 BDPERFILSPED FROM SP_CONSULTAEMPRESAS_SIS(EXTRACT(YEAR FROM :F) * 100 + EXTRACT(MONTH FROM :F), :E, NULL)
    INTO :WPERFIL;
  WPERFIL = COALESCE(WPERFIL, 0);
  FOR SELECT D.DIR, D.BDCHAVE, D.BDCODTER, D.MODELO, D.BDCODSITNF, D.BDSERIE, D.BDNUMDOCINI, D.BDCHAVENFE,
             D.BDDATAEMISSAO, D.DTES, D.BDVALORNOTA, D.BDDESCONTONOTA, D.BDCONDPGTO, D.BDEMITENTE, D.BDINDFRETE,
             D.BDVLRFRETE, D.BDVLRSEGURO, D.BDVLROUTDESP, D.BDVLRABATNT, D.BDVLRTOTPISST, D.BDVLRTOTCOFINSST,
             D.BDVLR_FCP_UF_DEST, D.BDVLRICMS_UF_DEST, D.BDVLRICMS_UF_REM, D.BDVLRTOTPIS, D.BDVLRTOTCOFINS
        FROM (SELECT 0 AS DIR, H.BDCHAVE, H.BDCODTER,
                     COALESCE(H.BDMODELO, IIF(H.BDCHAVENFE SIMILAR TO '[0-9]{44}',
                                              CAST(SUBSTRING(H.BDCHAVENFE FROM 21 FOR 2) AS INTEGER), NULL)) AS MODELO,
                     H.BDCODSITNF, H.BDSERIE, H.BDNUMDOCINI, H.BDCHAVENFE, H.BDDATAEMISSAO,
                     H.BDDATAENTRADAENT AS DTES, H.BDVALORNOTA, H.BDDESCONTONOTA, H.BDCONDPGTO,
                     COALESCE(H.BDEMITENTE, 1) AS BDEMITENTE,
                     COALESCE((SELECT CAST(TRIM(Q.BDCODIGO) AS INTEGER) FROM OKA_BASE_TTABINFRETE Q
                                WHERE Q.BDORDEMFRETE = X.BDINDFRETE), X.BDINDFRETE, H.BDCIFFOB) AS BDINDFRETE,
                     X.BDVLRFRETE, X.BDVLRSEGURO, X.BDVLROUTDESP, X.BDVLRABATNT, X.BDVLRTOTPISST,
                     X.BDVLRTOTCOFINSST, X.BDVLR_FCP_UF_DEST, X.BDVLRICMS_UF_DEST, X.BDVLRICMS_UF_REM, X.BDVLRTOTPIS,
                     X.BDVLRTOTCOFINS
                FROM OKA_EMP_TMOVENT H
                LEFT JOIN OKA_EMP_TC100ENT X ON X.BDCODEMP = H.BDCODEMP AND X.BDCHAVE = H.BDCHAVE
               WHERE H.BDCODEMP = :E AND H.BDDATAENTRADAENT BETWEEN :I AND :F
                 AND (:WSEGREGA = FALSE OR EXISTS (SELECT 1 FROM TMP_CHAVE_SEGREG_CFOP T
                                                    WHERE T.BDCODEMP = H.BDCODEMP AND T.BDCHAVE = H.BDCHAVE))
              UNION ALL
              SELECT 1, H.BDCHAVE, H.BDCODTER,
                     COALESCE(H.BDMODELO, IIF(H.BDCHAVENFE SIMILAR TO '[0-9]{44}',
                                              CAST(SUBSTRING(H.BDCHAVENFE FROM 21 FOR 2) AS INTEGER), NULL)),
                     H.BDCODSITNF, H.BDSERIE, H.BDNUMDOCINI, H.BDCHAVENFE, H.BDDATAEMISSAO,
                     COALESCE(H.BDDATASAIDA, H.BDDATAEMISSAO), H.BDVALORNOTA, H.BDDESCONTONOTA, H.BDCONDPGTO,
                     COALESCE(H.BDEMITENTE, 0),
                     COALESCE((SELECT CAST(TRIM(Q.BDCODIGO) AS INTEGER) FROM OKA_BASE_TTABINFRETE Q
                                WHERE Q.BDORDEMFRETE = X.BDINDFRETE), X.BDINDFRETE, H.BDCIFFOB),
                     X.BDVLRFRETE, X.BDVLRSEGURO,
                     X.BDVLROUTDESP, X.BDVLRABATNT, COALESCE(X.BDVLRTOTPISST, H.BDVLRTOTPISST),
                     COALESCE(X.BDVLRTOTCOFINSST, H.BDVLRTOTCOFINSST),
                     COALESCE(X.BDVLR_FCP_UF_DEST, H.BDVLR_FCP_UF_DEST), COALESCE(X.BDVLRICMS_UF_DEST, H.BDVLRICMS_UF_DEST),
                     COALESCE(X.BDVLRICMS_UF_REM, H.BDVLRICMS_UF_REM), X.BDVLRTOTPIS, X.BDVLRTOTCOFINS
                FROM OKA_EMP_TMOVSAI H
                LEFT JOIN OKA_EMP_TC100SAI X ON X.BDCODEMP = H.BDCODEMP AND X.BDCHAVE = H.BDCHAVE
               WHERE H.BDCODEMP = :E AND H.BDDATAEMISSAO BETWEEN :I AND :F
                 AND (:WSEGREGA = FALSE OR EXISTS (SELECT 1 FROM TMP_CHAVE_SEGREG_CFOP T
                                                    WHERE T.BDCODEMP = H.BDCODEMP AND T.BDCHAVE = H.BDCHAVE))) D
       WHERE D.MODELO IN (1, 4, 55, 65)
       ORDER BY D.DIR, D.DTES, D.BDNUMDOCINI, D.BDCHAVE
        INTO :WDIR, :WCHAVE, :WCODTER, :WMODELO, :WSIT, :WSERIE, :WNUMERO, :WCHAVENFE, :WDTDOC, :WDTES, :WVLDOC,
             :WVLDESCNOTA, :WCONDPGTO, :WEMITENTE, :WINDFRT, :WVLFRT, :WVLSEG, :WVLOUT, :WVLABAT, :WVLPISST,
             :WVLCOFST, :WFCPDEST, :WICMSDEST, :WICMSREM, :WDOCPIS, :WDOCCOF
  DO
  BEGIN
    WSIT = COALESCE(WSIT, 0);
    WPROPRIA = WEMITENTE = 0;
    IF (WVALIDA AND WMODELO IN (55, 65) AND NOT SPED_CHAVE_VALIDA(WCHAVENFE)) THEN
    BEGIN
      WSEQINCO = WSEQINCO + 1;
      INSERT INTO TEXPORTACAO_SPED_INCO (BDID, BDSEQ, BDMOVIMENTO, BDCHAVE, BDCODINCO, BDREG)
      VALUES (:A, :WSEQINCO, :WDIR, :WCHAVE, 1, 'C100');
    END
    IF (WSIT IN (2, 3, 4, 5)) THEN
    BEGIN
      -- Cancelled, denied or unused numbers: identification only, no child register.
      WSEQ = WSEQ + 1;
      INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCHAVE)
      VALUES (:A, :WSEQ, 'C100', :WCHAVE);
      BDSEQ = WSEQ; BDREG = 'C100'; N7 = NULL;
      N1 = WDIR; N2 = IIF(WPROPRIA, 0, 1); N3 = WMODELO; N4 = WSIT; T1 = WCHAVENFE; T2 = WNUMERO; T3 = WSERIE;
      SUSPEND;
    END
    ELSE
    BEGIN
      -- The C100 keeps its place before its C170 lines and is written after them, with the amounts
      -- they summed in the same pass (without C170, summed apart).
      WSEQ = WSEQ + 1;
      WSEQC100 = WSEQ;
      -- C101, right under its C100: the interstate shares of a sale to a final consumer outside the
      -- ICMS (EC 87/2015), of an NF-e that has any.
      IF (WANO >= 2016 AND WMODELO = 55 AND
          (COALESCE(WFCPDEST, 0) > 0 OR COALESCE(WICMSDEST, 0) > 0 OR COALESCE(WICMSREM, 0) > 0)) THEN
      BEGIN
        WSEQ = WSEQ + 1;
        INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCHAVE)
        VALUES (:A, :WSEQ, 'C101', :WCHAVE);
        BDSEQ = WSEQ; BDREG = 'C101';
        V1 = WFCPDEST; V2 = WICMSDEST; V3 = WICMSREM;
        SUSPEND;
      END
      WQTDLINHAS = 0;
      WUMGRUPO = FALSE;
      WVLMERC = 0;
      WVLDESC = 0;
      WBC = 0;
      WICMS = 0;
      WBCST = 0;
      WST = 0;
      WIPI = 0;
      WPIS = 0;
      WCOF = 0;
      IF (WPROPRIA AND NOT WC170PROPRIA) THEN
        SELECT COUNT(*), SUM(L.BDVLRITEM), SUM(L.BDVLRDESC), SUM(L.BDBCICMS), SUM(L.BDVLRICMS),
               SUM(IIF(L.BDSTANTERIOR, 0, L.BDBCST)), SUM(IIF(L.BDSTANTERIOR, 0, L.BDVLRST)), SUM(L.BDVLRIPI),
               SUM(L.BDVLRPIS), SUM(L.BDVLRCOFINS)
          FROM SP_EXPORTA_C_LINHAS(:E, :WDIR, :WCHAVE) L
          INTO :WQTDLINHAS, :WVLMERC, :WVLDESC, :WBC, :WICMS, :WBCST, :WST, :WIPI, :WPIS, :WCOF;
      ELSE
      BEGIN
        -- C170: every product line of a third party's document; of the company's own only when asked.
        N4 = 0;
        -- (the document's lines read here as SP_EXPORTA_C_LINHAS gives them, by the key's index: a
        -- procedure call and a sort of its rows per document were a large part of the time; the
        -- quantity already rounded to the file's five places)
        -- (the import tax the entry's accounting value holds: SPED_II_NO_VALOR, asked once per document)
        WIIDOC = FALSE;
        IF (WDIR = 0) THEN
          WIIDOC = SPED_II_NO_VALOR(:E, :WCHAVE);
        -- (the lines of an entry or of an exit by one of two cursors, each in the order of the table's
        -- key, read by its index without a sort per document)
        IF (WDIR = 0) THEN OPEN C_LINHAS_ENT; ELSE OPEN C_LINHAS_SAI;
        -- (the lines' CST texts stay in T3..T6 and the nature in N1 from line to line while their codes
        -- repeat; the document registers write T3 and N1, so these are put back; the register and the
        -- number are the lines' own until the document's C100)
        T3 = K_CSTTXT;
        N1 = K_NATCOD;
        BDREG = 'C170';
        BDSEQ = WSEQ;
        -- (each line's values are fetched straight into the C170's slots, handed over as they come)
        WHILE (TRUE) DO
        BEGIN
          IF (WDIR = 0) THEN
            FETCH C_LINHAS_ENT INTO :L_ORDEM, :L_ORDEMPRO, :N2, :Q1, :V1, :V2, :T2, :L_CST, :N5, :V3,
                     :V4, :V5, :V6, :V7, :V8, :L_CSTIPI, :V9, :V10, :V11, :L_CSTPIS,
                     :V12, :V13, :V14, :L_CSTCOF, :V15, :V16, :V17, :V18, :N3, :L_FRT,
                     :L_SEG, :L_DESP, :L_RED, :L_OBS, :L_FCPST, :L_IPINAOREC, :L_IINOVALOR;
          ELSE
            FETCH C_LINHAS_SAI INTO :L_ORDEM, :L_ORDEMPRO, :N2, :Q1, :V1, :V2, :T2, :L_CST, :N5, :V3,
                     :V4, :V5, :V6, :V7, :V8, :L_CSTIPI, :V9, :V10, :V11, :L_CSTPIS,
                     :V12, :V13, :V14, :L_CSTCOF, :V15, :V16, :V17, :V18, :N3, :L_FRT,
                     :L_SEG, :L_DESP, :L_RED, :L_OBS, :L_FCPST, :L_IPINAOREC, :L_IINOVALOR;
          IF (ROW_COUNT = 0) THEN LEAVE;
          -- An entry's line of goods whose ICMS was charged before by substitution: its ST counts in
          -- the operation's value (L_STOPR) and not in the ST fields (SPED_ST_ANTERIOR).
          IF (NOT K_STOK OR L_CST IS DISTINCT FROM K_STCST) THEN
          BEGIN
            K_STANT = SPED_ST_ANTERIOR(0, L_CST);
            K_STCST = L_CST;
            K_STOK = TRUE;
          END
          L_STOPR = COALESCE(V8, 0);
          IF (WDIR = 0 AND K_STANT) THEN
          BEGIN
            V6 = 0;
            V7 = 0;
            V8 = 0;
          END
          WQTDLINHAS = WQTDLINHAS + 1;
          WVLMERC = WVLMERC + COALESCE(V1, 0);
          WVLDESC = WVLDESC + COALESCE(V2, 0);
          WBC = WBC + COALESCE(V3, 0);
          WICMS = WICMS + COALESCE(V5, 0);
          WBCST = WBCST + COALESCE(V6, 0);
          WST = WST + COALESCE(V8, 0);
          WIPI = WIPI + COALESCE(V11, 0);
          WPIS = WPIS + COALESCE(V14, 0);
          WCOF = WCOF + COALESCE(V17, 0);
          N4 = N4 + 1;
          IF (N2 IS NULL AND WVALIDA) THEN
          BEGIN
            WSEQINCO = WSEQINCO + 1;
            INSERT INTO TEXPORTACAO_SPED_INCO (BDID, BDSEQ, BDMOVIMENTO, BDCHAVE, BDORDEM, BDORDEMAUX, BDCODINCO, BDREG)
            VALUES (:A, :WSEQINCO, :WDIR, :WCHAVE, :L_ORDEM, :L_ORDEMPRO, 2, 'C170');
          END
          -- A line under a conversion factor of its product is in the factor's unit (declared with the
          -- factor's 0220): given in T1; without one, or when the factor names no unit, T1 is null
          -- and the line is in the product's unit.
          T1 = NULL;
          IF (N3 IS NOT NULL AND N2 IS NOT NULL) THEN
            SELECT FIRST 1 NULLIF(TRIM(U.BDAPEUNIMED), '')
              FROM TFATCONV X JOIN TUNIDADEMEDIDA U ON U.BDCODUNIMED = X.BDCODUNIMED
             WHERE X.BDCODEMP = :E AND X.BDCODPROD = :N2 AND X.BDCODFATCON = :N3
              INTO :T1;
          -- The item's nature of operation, when registered (declared in 0400).
          IF (NOT K_NATOK OR N5 IS DISTINCT FROM K_NAT) THEN
          BEGIN
            K_NATCOD = NULL;
            IF (WPERFIL <> 2 AND N5 IS NOT NULL AND EXISTS (SELECT 1 FROM OKA_BASE_TNATOP N WHERE N.BDCODNAT = :N5)) THEN
              K_NATCOD = N5;
            K_NAT = N5;
            K_NATOK = TRUE;
            N1 = K_NATCOD;
          END
          IF (NOT K_CSTOK OR L_CST IS DISTINCT FROM K_CST) THEN
          BEGIN
            K_CSTTXT = SPED_CST_ICMS(L_CST);
            T3 = K_CSTTXT;
            K_CST = L_CST;
            K_CSTOK = TRUE;
          END
          IF (NOT K_IPIOK OR L_CSTIPI IS DISTINCT FROM K_IPI) THEN
          BEGIN
            T4 = SPED_CST_IPI(L_CSTIPI);
            K_IPI = L_CSTIPI;
            K_IPIOK = TRUE;
          END
          IF (NOT K_PISOK OR L_CSTPIS IS DISTINCT FROM K_PIS) THEN
          BEGIN
            T5 = SPED_CST_PIS(L_CSTPIS);
            K_PIS = L_CSTPIS;
            K_PISOK = TRUE;
          END
          IF (NOT K_COFOK OR L_CSTCOF IS DISTINCT FROM K_COF) THEN
          BEGIN
            T6 = SPED_CST_PIS(L_CSTCOF);
            K_COF = L_CSTCOF;
            K_COFOK = TRUE;
          END
          -- The document's one C190 group while its lines share CST, CFOP and rate (summed as the
          -- grouped query below sums them).
          IF (WQTDLINHAS = 1) THEN
          BEGIN
            WUMGRUPO = TRUE;
            U_CST = T3;
            U_CFOP = N5 / 1000;
            U_ALIQ = COALESCE(V4, 0);
            U_OPR = 0;
            U_RED = 0;
            U_OBS = NULL;
          END
          ELSE IF (WUMGRUPO AND (U_CST IS DISTINCT FROM T3 OR U_CFOP IS DISTINCT FROM N5 / 1000 OR
                                 U_ALIQ <> COALESCE(V4, 0))) THEN
            WUMGRUPO = FALSE;
          IF (WUMGRUPO) THEN
          BEGIN
            U_OPR = U_OPR + COALESCE(V1, 0) - COALESCE(V2, 0) + COALESCE(L_FRT, 0) + COALESCE(L_SEG, 0) +
                    COALESCE(L_DESP, 0) + L_STOPR + COALESCE(V11, 0) + COALESCE(L_FCPST, 0) +
                    COALESCE(L_IPINAOREC, 0) + COALESCE(L_IINOVALOR, 0);
            IF (COALESCE(L_RED, 0) > 0) THEN U_RED = U_RED + COALESCE(V1, 0) - COALESCE(V2, 0) - COALESCE(V3, 0);
            IF (L_OBS IS NOT NULL AND (U_OBS IS NULL OR L_OBS < U_OBS)) THEN U_OBS = L_OBS;
          END
          BDSEQ = BDSEQ + 1;
          INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCODNAT, BDCODPROD, BDPRODSER, BDCODFATCON, BDCHAVE)
          VALUES (:A, :BDSEQ, 'C170', :N1, :N2, '0', :N3, :WCHAVE);
          SUSPEND;
        END
        IF (WDIR = 0) THEN CLOSE C_LINHAS_ENT; ELSE CLOSE C_LINHAS_SAI;
        WSEQ = BDSEQ;
      END
      IF (WQTDLINHAS = 0) THEN
        SELECT SUM(T.BDVLRCONTAB) - COALESCE(SUM(T.BDVLRIPI), 0) - COALESCE(SUM(T.BDVLRST), 0), 0, SUM(T.BDBASEICMS),
               SUM(T.BDVLRICMS), SUM(IIF(T.BDSTANTERIOR, 0, T.BDBASEST)), SUM(IIF(T.BDSTANTERIOR, 0, T.BDVLRST)),
               SUM(T.BDVLRIPI), SUM(T.BDVLRPIS), SUM(T.BDVLRCOFINS)
          FROM SP_EXPORTA_C_ITENS(:E, :WDIR, :WCHAVE) T
          INTO :WVLMERC, :WVLDESC, :WBC, :WICMS, :WBCST, :WST, :WIPI, :WPIS, :WCOF;
      -- A document without product lines whose item lines carry no PIS or COFINS: the totals of
      -- its C100 data (a SPED file's C100 without C170 gives them only there).
      IF (WQTDLINHAS = 0 AND COALESCE(WPIS, 0) = 0 AND WDOCPIS IS NOT NULL) THEN WPIS = WDOCPIS;
      IF (WQTDLINHAS = 0 AND COALESCE(WCOF, 0) = 0 AND WDOCCOF IS NOT NULL) THEN WCOF = WDOCCOF;
      IF (COALESCE(WVLDESCNOTA, 0) <> 0) THEN WVLDESC = WVLDESCNOTA;
      INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCODTER, BDCHAVE)
      VALUES (:A, :WSEQC100, 'C100', :WCODTER, :WCHAVE);
      BDSEQ = WSEQC100; BDREG = 'C100'; N7 = WCODTER;
      -- (the payment and freight indicators as the layout codes them)
      N1 = WDIR; N2 = IIF(WPROPRIA, 0, 1); N3 = WMODELO; N4 = WSIT; N5 = IIF(WCONDPGTO IN (0, 1), WCONDPGTO, 2);
      N6 = IIF(WINDFRT IN (0, 1, 2, 3, 4), WINDFRT, 9); T1 = WCHAVENFE; T2 = WNUMERO; T3 = WSERIE; D1 = WDTDOC;
      D2 = WDTES; V1 = WVLDOC; V2 = WVLDESC; V3 = WVLABAT; V4 = WVLMERC; V5 = WVLFRT; V6 = WVLSEG; V7 = WVLOUT;
      V8 = WBC; V9 = WICMS; V10 = WBCST; V11 = WST; V12 = WIPI; V13 = WPIS; V14 = WCOF; V15 = WVLPISST;
      V16 = WVLCOFST;
      SUSPEND;

      -- C190: the document's amounts by CST, CFOP and rate, in the text order of that key.
      WRETIDO = COALESCE(WVLPISST, 0) + COALESCE(WVLCOFST, 0);
      IF (WQTDLINHAS > 0 AND WUMGRUPO) THEN
      BEGIN
        -- Every product line of one CST, CFOP and rate (the common case): their sums of the C170 pass,
        -- with the withheld amounts the issuer added to the note.
        IF (WRETIDO > 0) THEN
          U_OPR = U_OPR + COALESCE((SELECT SUM(S.BDVALOR) FROM SP_EXPORTA_C_RETIDO_SOMADO(:E, :WDIR, :WCHAVE, :WRETIDO) S), 0);
        G_CST = U_CST; G_CFOP = U_CFOP; G_ALIQ = U_ALIQ; G_OPR = U_OPR; G_BC = WBC; G_ICMS = WICMS;
        G_BCST = WBCST; G_ST = WST; G_RED = U_RED; G_IPI = WIPI; G_OBS = U_OBS;
        WSEQ = WSEQ + 1;
        WCODOBS = NULL;
        WOBSEXP = '';
        IF (G_OBS IS NOT NULL) THEN
          EXECUTE PROCEDURE SP_EXPORTA_C_OBSERVACAO(:G_OBS) RETURNING_VALUES :WCODOBS, :WOBSEXP;
        INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCODOBS, BDCHAVE)
        VALUES (:A, :WSEQ, 'C190', :WCODOBS, :WCHAVE);
        BDSEQ = WSEQ; BDREG = 'C190'; N2 = WCODOBS;
        T3 = G_CST; N1 = G_CFOP; V1 = G_ALIQ; V2 = G_OPR; V3 = G_BC; V4 = G_ICMS; V5 = G_BCST; V6 = G_ST; V7 = G_RED;
        V8 = G_IPI; T1 = WOBSEXP;
        SUSPEND;
      END
      ELSE IF (WQTDLINHAS > 0) THEN
        -- (the CST text as SPED_CST_ICMS gives it, read by a join: one call per line was a large part
        -- of the time)
        FOR SELECT IIF(L.BDCODCSTICMS IS NULL, '',
                       SUBSTRING(COALESCE(NULLIF(TRIM(TC.BDCSTICMS), ''), LPAD(L.BDCODCSTICMS, 3, '0')) FROM 1 FOR 3)) AS CST,
                   L.BDCODNAT / 1000 AS CFOP, COALESCE(L.BDALIQICMS, 0) AS ALIQ,
                   SUM(COALESCE(L.BDVLRITEM, 0) - COALESCE(L.BDVLRDESC, 0) + COALESCE(L.BDVLRFRETE, 0) +
                       COALESCE(L.BDVLRSEGURO, 0) + COALESCE(L.BDVLRDESPACESSORIA, 0) + COALESCE(L.BDVLRST, 0) +
                       COALESCE(L.BDVLRIPI, 0) + COALESCE(L.BDFCPRETIDO, 0) + COALESCE(L.BDIPINAOREC, 0) +
                       COALESCE(L.BDVLRIIVALOR, 0) +
                       IIF(:WRETIDO > 0,
                           COALESCE((SELECT S.BDVALOR FROM SP_EXPORTA_C_RETIDO_SOMADO(:E, :WDIR, :WCHAVE, :WRETIDO) S
                                      WHERE S.BDORDEM = L.BDORDEM AND S.BDORDEMPRO = L.BDORDEMPRO), 0), 0)),
                   SUM(L.BDBCICMS), SUM(L.BDVLRICMS), SUM(IIF(L.BDSTANTERIOR, 0, L.BDBCST)),
                   SUM(IIF(L.BDSTANTERIOR, 0, L.BDVLRST)),
                   SUM(IIF(COALESCE(L.BDREDBCICMS, 0) > 0,
                           COALESCE(L.BDVLRITEM, 0) - COALESCE(L.BDVLRDESC, 0) - COALESCE(L.BDBCICMS, 0), 0)),
                   SUM(L.BDVLRIPI), MIN(L.BDCODOBS)
              FROM SP_EXPORTA_C_LINHAS(:E, :WDIR, :WCHAVE) L
              LEFT JOIN OKA_BASE_TTABCSTICMS TC ON TC.BDCODCSTICMS = L.BDCODCSTICMS
             GROUP BY 1, 2, 3
             ORDER BY 1, 2, 3
              INTO :G_CST, :G_CFOP, :G_ALIQ, :G_OPR, :G_BC, :G_ICMS, :G_BCST, :G_ST, :G_RED, :G_IPI, :G_OBS
        DO
        BEGIN
          WSEQ = WSEQ + 1;
          WCODOBS = NULL;
          WOBSEXP = '';
          IF (G_OBS IS NOT NULL) THEN
            EXECUTE PROCEDURE SP_EXPORTA_C_OBSERVACAO(:G_OBS) RETURNING_VALUES :WCODOBS, :WOBSEXP;
          INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCODOBS, BDCHAVE)
          VALUES (:A, :WSEQ, 'C190', :WCODOBS, :WCHAVE);
          BDSEQ = WSEQ; BDREG = 'C190'; N2 = WCODOBS;
          T3 = G_CST; N1 = G_CFOP; V1 = G_ALIQ; V2 = G_OPR; V3 = G_BC; V4 = G_ICMS; V5 = G_BCST; V6 = G_ST; V7 = G_RED;
          V8 = G_IPI; T1 = WOBSEXP;
          SUSPEND;
        END
      ELSE
        FOR SELECT SPED_CST_ICMS(T.BDCODCSTICMS) AS CST, T.BDCODNAT / 1000 AS CFOP, COALESCE(T.BDALIQICMS, 0) AS ALIQ,
                   SUM(T.BDVLRCONTAB), SUM(T.BDBASEICMS), SUM(T.BDVLRICMS), SUM(IIF(T.BDSTANTERIOR, 0, T.BDBASEST)),
                   SUM(IIF(T.BDSTANTERIOR, 0, T.BDVLRST)),
                   SUM(T.BDVLRIPI), MIN(T.BDCODOBS), SUM(T.BDVLRREDBC)
              FROM SP_EXPORTA_C_ITENS(:E, :WDIR, :WCHAVE) T
             GROUP BY 1, 2, 3
             ORDER BY 1, 2, 3
              INTO :G_CST, :G_CFOP, :G_ALIQ, :G_OPR, :G_BC, :G_ICMS, :G_BCST, :G_ST, :G_IPI, :G_OBS, :G_RED
        DO
        BEGIN
          WSEQ = WSEQ + 1;
          WCODOBS = NULL;
          WOBSEXP = '';
          IF (G_OBS IS NOT NULL) THEN
            EXECUTE PROCEDURE SP_EXPORTA_C_OBSERVACAO(:G_OBS) RETURNING_VALUES :WCODOBS, :WOBSEXP;
          INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCODOBS, BDCHAVE)
          VALUES (:A, :WSEQ, 'C190', :WCODOBS, :WCHAVE);
          BDSEQ = WSEQ; BDREG = 'C190'; N2 = WCODOBS;
          T3 = G_CST; N1 = G_CFOP; V1 = G_ALIQ; V2 = G_OPR; V3 = G_BC; V4 = G_ICMS; V5 = G_BCST; V6 = G_ST; V7 = G_RED;
          V8 = G_IPI; T1 = WOBSEXP;
          SUSPEND;
        END
    END
  END

  -- C350 family: the consumer sales notes (model 02) the company issued, under profile A only (the
  -- other profiles summarise them in C300), by date, number and key; cancelled notes are not told.
  IF (WPERFIL = 0) THEN
  FOR SELECT H.BDCHAVE, H.BDCODTER, H.BDSERIE, H.BDSUBSERIE, H.BDNUMDOCINI, H.BDDATAEMISSAO, H.BDVALORNOTA,
             H.BDDESCONTONOTA
        FROM OKA_EMP_TMOVSAI H
       WHERE H.BDCODEMP = :E AND H.BDDATAEMISSAO BETWEEN :I AND :F AND H.BDMODELO = 2
         AND COALESCE(H.BDCODSITNF, 0) NOT IN (2, 3, 4, 5)
         AND (:WSEGREGA = FALSE OR EXISTS (SELECT 1 FROM TMP_CHAVE_SEGREG_CFOP T
                                            WHERE T.BDCODEMP = H.BDCODEMP AND T.BDCHAVE = H.BDCHAVE))
       ORDER BY H.BDDATAEMISSAO, H.BDNUMDOCINI, H.BDCHAVE
        INTO :WCHAVE, :WCODTER, :WSERIE, :WSUBSERIE, :WNUMERO, :WDTDOC, :WVLDOC, :WVLDESCNOTA
  DO
  BEGIN
    SELECT COUNT(*), SUM(L.BDVLRITEM), SUM(L.BDVLRDESC), SUM(L.BDVLRPIS), SUM(L.BDVLRCOFINS)
      FROM SP_EXPORTA_C_LINHAS(:E, 1, :WCHAVE) L
      INTO :WQTDLINHAS, :WVLMERC, :WVLDESC, :WPIS, :WCOF;
    IF (WQTDLINHAS = 0) THEN
      SELECT SUM(T.BDVLRCONTAB) - COALESCE(SUM(T.BDVLRIPI), 0) - COALESCE(SUM(T.BDVLRST), 0), 0, SUM(T.BDVLRPIS),
             SUM(T.BDVLRCOFINS)
        FROM SP_EXPORTA_C_ITENS(:E, 1, :WCHAVE) T
        INTO :WVLMERC, :WVLDESC, :WPIS, :WCOF;
    IF (COALESCE(WVLDESCNOTA, 0) <> 0) THEN WVLDESC = WVLDESCNOTA;
    -- The consumer's CNPJ or CPF when the note names one.
    WCNPJCPF = '';
    IF (WCODTER IS NOT NULL) THEN
      SELECT FIRST 1 S.RESULT FROM TTERCEIRO T CROSS JOIN SP_TIRATODOSSINAIS(T.BDCGCTER) S WHERE T.BDCODTER = :WCODTER
        INTO :WCNPJCPF;
    IF (CHAR_LENGTH(COALESCE(WCNPJCPF, '')) NOT IN (11, 14)) THEN WCNPJCPF = '';
    WSEQ = WSEQ + 1;
    INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCHAVE)
    VALUES (:A, :WSEQ, 'C350', :WCHAVE);
    BDSEQ = WSEQ; BDREG = 'C350';
    T1 = WCNPJCPF; T2 = WNUMERO; T3 = WSERIE; T4 = WSUBSERIE; D1 = WDTDOC; V1 = WVLMERC; V2 = WVLDOC;
    V3 = WVLDESC; V4 = WPIS; V5 = WCOF;
    SUSPEND;

    -- C370: the note's product lines.
    N4 = 0;
    FOR SELECT L.BDORDEM, L.BDORDEMPRO, L.BDCODPROD, L.BDQTD, L.BDVLRITEM, L.BDVLRDESC
          FROM SP_EXPORTA_C_LINHAS(:E, 1, :WCHAVE) L
          INTO :L_ORDEM, :L_ORDEMPRO, :N2, :Q1, :V1, :V2
    DO
    BEGIN
      N4 = N4 + 1;
      IF (N2 IS NULL AND WVALIDA) THEN
      BEGIN
        WSEQINCO = WSEQINCO + 1;
        INSERT INTO TEXPORTACAO_SPED_INCO (BDID, BDSEQ, BDMOVIMENTO, BDCHAVE, BDORDEM, BDORDEMAUX, BDCODINCO, BDREG)
        VALUES (:A, :WSEQINCO, 1, :WCHAVE, :L_ORDEM, :L_ORDEMPRO, 2, 'C370');
      END
      WSEQ = WSEQ + 1;
      INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCODPROD, BDPRODSER, BDCHAVE)
      VALUES (:A, :WSEQ, 'C370', :N2, '0', :WCHAVE);
      BDSEQ = WSEQ; BDREG = 'C370';
      SUSPEND;
    END

    -- C390: the note's amounts by CST, CFOP and rate, from its product lines or else its items.
    FOR SELECT X.CST, X.CFOP, X.ALIQ, SUM(X.OPR), SUM(X.BC), SUM(X.ICMS), SUM(X.RED), MIN(X.OBS)
          FROM (SELECT SPED_CST_ICMS(L.BDCODCSTICMS) AS CST, L.BDCODNAT / 1000 AS CFOP, COALESCE(L.BDALIQICMS, 0) AS ALIQ,
                       COALESCE(L.BDVLRITEM, 0) - COALESCE(L.BDVLRDESC, 0) + COALESCE(L.BDVLRFRETE, 0) +
                       COALESCE(L.BDVLRSEGURO, 0) + COALESCE(L.BDVLRDESPACESSORIA, 0) + COALESCE(L.BDVLRST, 0) +
                       COALESCE(L.BDVLRIPI, 0) AS OPR, L.BDBCICMS AS BC, L.BDVLRICMS AS ICMS,
                       IIF(COALESCE(L.BDREDBCICMS, 0) > 0,
                           COALESCE(L.BDVLRITEM, 0) - COALESCE(L.BDVLRDESC, 0) - COALESCE(L.BDBCICMS, 0), 0) AS RED,
                       L.BDCODOBS AS OBS
                  FROM SP_EXPORTA_C_LINHAS(:E, 1, :WCHAVE) L
                 WHERE :WQTDLINHAS > 0
                UNION ALL
                SELECT SPED_CST_ICMS(T.BDCODCSTICMS), T.BDCODNAT / 1000, COALESCE(T.BDALIQICMS, 0), T.BDVLRCONTAB,
                       T.BDBASEICMS, T.BDVLRICMS, 0, T.BDCODOBS
                  FROM SP_EXPORTA_C_ITENS(:E, 1, :WCHAVE) T
                 WHERE :WQTDLINHAS = 0) X
         GROUP BY 1, 2, 3
         ORDER BY 1, 2, 3
          INTO :G_CST, :G_CFOP, :G_ALIQ, :G_OPR, :G_BC, :G_ICMS, :G_RED, :G_OBS
    DO
    BEGIN
      EXECUTE PROCEDURE SP_EXPORTA_C_OBSERVACAO(:G_OBS) RETURNING_VALUES :WCODOBS, :WOBSEXP;
      WSEQ = WSEQ + 1;
      INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCODOBS, BDCHAVE)
      VALUES (:A, :WSEQ, 'C390', :WCODOBS, :WCHAVE);
      BDSEQ = WSEQ; BDREG = 'C390'; N2 = WCODOBS;
      T3 = G_CST; N1 = G_CFOP; V1 = G_ALIQ; V2 = G_OPR; V3 = G_BC; V4 = G_ICMS; V5 = G_RED; T1 = WOBSEXP;
      SUSPEND;
    END
  END
END^

-- Block B of the Federal District before 2023 (B020 family): its arguments; no line yet.
CREATE OR ALTER PROCEDURE SP_EXPORTA_BLOCOB (E INTEGER, I DATE, F DATE, V VARCHAR(5), A VARCHAR(30))
AS
BEGIN
END^

-- Block D (D700 family): its arguments; no line yet.
CREATE OR ALTER PROCEDURE SP_EXPORTA_BLOCOD_D700 (E INTEGER, I DATE, F DATE, A VARCHAR(30))
AS
BEGIN
END^

-- Block E, the IPI assessment of a company with an IPI worksheet of the period's reference: E500 (the
-- period: PERIODO 1 decendial, otherwise monthly), E510 (the period's product lines with a CST of IPI
-- by CFOP and CST; VL_CONT_IPI the lines' operation values as their C190 VL_OPR sum them, FCP
-- retained by ST included), E520 (the worksheet's values in item order), E530 (the reference's adjustments)
-- with their documents E531. A company without IPI worksheet gets no line.
CREATE OR ALTER PROCEDURE SP_EXPORTA_BLOCOE (E INTEGER, I DATE, F DATE, A VARCHAR(30), PERIODO INTEGER)
AS
  DECLARE VARIABLE WSEQ INTEGER;
  DECLARE VARIABLE WREF INTEGER;
  DECLARE VARIABLE WANO INTEGER;
  DECLARE VARIABLE WCONF INTEGER;
  DECLARE VARIABLE WPER INTEGER;
  DECLARE VARIABLE WTEM INTEGER;
  DECLARE VARIABLE WLINHA VARCHAR(4000);
  DECLARE VARIABLE WCFOP INTEGER;
  DECLARE VARIABLE WCST INTEGER;
  DECLARE VARIABLE WCONT NUMERIC(18, 4);
  DECLARE VARIABLE WBC NUMERIC(18, 4);
  DECLARE VARIABLE WIPI NUMERIC(18, 4);
  DECLARE VARIABLE WVALOR DOUBLE PRECISION;
  DECLARE VARIABLE WCHAVE INTEGER;
  DECLARE VARIABLE WDEBCRED INTEGER;
  DECLARE VARIABLE WCODAJU INTEGER;
  DECLARE VARIABLE WINDDOC VARCHAR(2);
  DECLARE VARIABLE WNUMDOC VARCHAR(60);
  DECLARE VARIABLE WDESC VARCHAR(1000);
  DECLARE VARIABLE WCODTER INTEGER;
  DECLARE VARIABLE WMODELO VARCHAR(10);
  DECLARE VARIABLE WSERIE VARCHAR(5);
  DECLARE VARIABLE WSUBSERIE VARCHAR(3);
  DECLARE VARIABLE WNUMERO INTEGER;
  DECLARE VARIABLE WDATA DATE;
  DECLARE VARIABLE WPROD INTEGER;
  DECLARE VARIABLE WCODITEM VARCHAR(60);
  DECLARE VARIABLE WAJUSTE NUMERIC(18, 4);
  DECLARE VARIABLE WCHAVENFE VARCHAR(60);
BEGIN
  WREF = EXTRACT(YEAR FROM I) * 100 + EXTRACT(MONTH FROM I);
  WANO = EXTRACT(YEAR FROM I);
  WTEM = 0;
  SELECT FIRST 1 1, G.BDCODCONFIPI, G.BDCODPERIODO FROM OKA_EMP_TIPIGER G
   WHERE G.BDCODEMP = :E AND G.BDREFERENCIA = :WREF ORDER BY G.BDCODPERIODO
    INTO :WTEM, :WCONF, :WPER;
  IF (WTEM = 0) THEN EXIT;
  SELECT COALESCE(MAX(BDSEQ), 0) FROM TEXPORTACAO_SPED WHERE BDID = :A INTO :WSEQ;

  WLINHA = '|E500|' || IIF(PERIODO = 1, '1', '0') || '|' || SPED_DATA(I) || '|' || SPED_DATA(F) || '|';
  WSEQ = WSEQ + 1;
  INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDLINHA) VALUES (:A, :WSEQ, 'E500', :WLINHA);

  FOR SELECT L.CFOP, L.CST, SUM(L.CONT), SUM(L.BC), SUM(L.IPI)
        FROM (SELECT N.BDCODNAT / 1000 AS CFOP, P.BDCODCSTIPI AS CST,
                     COALESCE(P.BDVLRITEM, 0) - COALESCE(P.BDVLRDESC, 0) + COALESCE(P.BDVLRFRETE, 0) +
                     COALESCE(P.BDVLRSEGURO, 0) + COALESCE(P.BDVLRDESPACESSORIA, 0) + COALESCE(P.BDVLRST, 0) +
                     COALESCE(P.BDVLRIPI, 0) + COALESCE(P.BDFCPRETIDO, 0) +
                     IIF(COALESCE(P.BDVLRIPI, 0) = 0 AND COALESCE(P.BDVLRITEM, 0) <= COALESCE(P.BDVLRORIGINALITEM, P.BDVLRITEM, 0),
                         COALESCE(P.BDVLRORIGINALIPI, 0), 0) +
                     IIF(COALESCE(P.BDVLRII, 0) > 0 AND SPED_II_NO_VALOR(H.BDCODEMP, H.BDCHAVE), P.BDVLRII, 0) AS CONT,
                     P.BDBCIPI AS BC, P.BDVLRIPI AS IPI
                FROM OKA_EMP_TMOVENT H
                JOIN OKA_EMP_TMOVPROENT P ON P.BDCODEMP = H.BDCODEMP AND P.BDCHAVE = H.BDCHAVE
                LEFT JOIN OKA_EMP_TMOVENTITENS N ON N.BDCODEMP = P.BDCODEMP AND N.BDCHAVE = P.BDCHAVE
                                              AND N.BDORDEM = P.BDORDEM
               WHERE H.BDCODEMP = :E AND H.BDDATAENTRADAENT BETWEEN :I AND :F AND P.BDCODCSTIPI IS NOT NULL
              UNION ALL
              SELECT N.BDCODNAT / 1000, P.BDCODCSTIPI,
                     COALESCE(P.BDVLRITEM, 0) - COALESCE(P.BDVLRDESC, 0) + COALESCE(P.BDVLRFRETE, 0) +
                     COALESCE(P.BDVLRSEGURO, 0) + COALESCE(P.BDVLRDESPACESSORIA, 0) + COALESCE(P.BDVLRST, 0) +
                     COALESCE(P.BDVLRIPI, 0) + COALESCE(P.BDFCPRETIDO, 0) +
                     IIF(COALESCE(P.BDVLRIPI, 0) = 0 AND COALESCE(P.BDVLRITEM, 0) <= COALESCE(P.BDVLRORIGINALITEM, P.BDVLRITEM, 0),
                         COALESCE(P.BDVLRORIGINALIPI, 0), 0), P.BDBCIPI, P.BDVLRIPI
                FROM OKA_EMP_TMOVSAI H
                JOIN OKA_EMP_TMOVPROSAI P ON P.BDCODEMP = H.BDCODEMP AND P.BDCHAVE = H.BDCHAVE
                LEFT JOIN OKA_EMP_TMOVSAIITENS N ON N.BDCODEMP = P.BDCODEMP AND N.BDCHAVE = P.BDCHAVE
                                              AND N.BDORDEM = P.BDORDEM
               WHERE H.BDCODEMP = :E AND H.BDDATAEMISSAO BETWEEN :I AND :F AND P.BDCODCSTIPI IS NOT NULL) L
       GROUP BY 1, 2
       ORDER BY 1, 2
        INTO :WCFOP, :WCST, :WCONT, :WBC, :WIPI
  DO
  BEGIN
    WLINHA = '|E510|' || COALESCE(WCFOP, '') || '|' || SPED_CST_IPI(WCST) || '|' ||
             REPLACE(CAST(CAST(COALESCE(WCONT, 0) AS NUMERIC(18, 2)) AS VARCHAR(30)), '.', ',') || '|' ||
             REPLACE(CAST(CAST(COALESCE(WBC, 0) AS NUMERIC(18, 2)) AS VARCHAR(30)), '.', ',') || '|' ||
             REPLACE(CAST(CAST(COALESCE(WIPI, 0) AS NUMERIC(18, 2)) AS VARCHAR(30)), '.', ',') || '|';
    WSEQ = WSEQ + 1;
    INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDLINHA) VALUES (:A, :WSEQ, 'E510', :WLINHA);
  END

  WLINHA = '|E520|';
  FOR SELECT R.BDVALOR FROM OKA_EMP_TIPIGERREG R
        LEFT JOIN OKA_BASE_TCONFIPIFORM C ON C.BDCODCONFIPI = :WCONF AND C.BDNUMCAMPOIPI = R.BDNUMCAMPO
       WHERE R.BDCODEMP = :E AND R.BDCODPERIODO = :WPER AND R.BDREFERENCIA = :WREF
       ORDER BY C.BDNUMITEM, R.BDNUMCAMPO
        INTO :WVALOR
  DO
    WLINHA = WLINHA || REPLACE(CAST(CAST(COALESCE(WVALOR, 0) AS NUMERIC(18, 2)) AS VARCHAR(30)), '.', ',') || '|';
  WSEQ = WSEQ + 1;
  INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDLINHA) VALUES (:A, :WSEQ, 'E520', :WLINHA);

  FOR SELECT J.BDCHAVE, C.BDDEBCRED, J.BDCODAJU, J.BDVALOR, D.BDCODEXP, J.BDNUMDOC, J.BDDESCAJU
        FROM OKA_EMP_TAJUSTEIPIE530 J
        LEFT JOIN OKA_BASE_TTABCODAJUAPUIPI C ON C.BDCODAJU = J.BDCODAJU
        LEFT JOIN OKA_BASE_TTABINDDOC D ON D.BDCODINDDOC = J.BDINDORIGEM
       WHERE J.BDCODEMP = :E AND J.BDREFERENCIA = :WREF
       ORDER BY J.BDCHAVE
        INTO :WCHAVE, :WDEBCRED, :WCODAJU, :WVALOR, :WINDDOC, :WNUMDOC, :WDESC
  DO
  BEGIN
    WLINHA = '|E530|' || COALESCE(WDEBCRED, '') || '|' ||
             REPLACE(CAST(CAST(COALESCE(WVALOR, 0) AS NUMERIC(18, 2)) AS VARCHAR(30)), '.', ',') || '|' ||
             COALESCE(LPAD(WCODAJU, 3, '0'), '') || '|' || COALESCE(WINDDOC, '') || '|' || SPED_TEXTO(WNUMDOC) || '|' ||
             SPED_TEXTO(WDESC) || '|';
    WSEQ = WSEQ + 1;
    INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDLINHA, BDCHAVE) VALUES (:A, :WSEQ, 'E530', :WLINHA, :WCHAVE);
    FOR SELECT D.BDCODTER, M.BDDOCFIS, D.BDSERIE, D.BDSUBSERIE, D.BDNUMDOC, D.BDDATAEMISSAO, D.BDCODPROD,
               NULLIF(TRIM(V.BDCODSAIDA), ''), D.BDVLRAJUSTE, D.BDCHAVENFE
          FROM OKA_EMP_TAJUSTEIPIE531 D
          LEFT JOIN OKA_BASE_TTABDOCFIS M ON M.BDCODDOCFIS = D.BDCODDOCFIS
          LEFT JOIN TCADPRO_VINC V ON V.BDCODEMP = D.BDCODEMP AND V.BDCODPROD = CAST(D.BDCODPROD AS VARCHAR(60))
         WHERE D.BDCODEMP = :E AND D.BDCHAVE = :WCHAVE
         ORDER BY D.BDORDEM
          INTO :WCODTER, :WMODELO, :WSERIE, :WSUBSERIE, :WNUMERO, :WDATA, :WPROD, :WCODITEM, :WAJUSTE, :WCHAVENFE
    DO
    BEGIN
      IF (WCODITEM IS NULL AND WPROD IS NOT NULL) THEN WCODITEM = CAST(WPROD AS VARCHAR(60));
      WLINHA = '|E531|' || COALESCE(WCODTER, '') || '|' || SPED_TEXTO(WMODELO) || '|' || SPED_TEXTO(WSERIE) || '|' ||
               SPED_TEXTO(WSUBSERIE) || '|' || COALESCE(WNUMERO, '') || '|' || SPED_DATA(WDATA) || '|' ||
               COALESCE(WCODITEM, '') || '|' ||
               REPLACE(CAST(CAST(COALESCE(WAJUSTE, 0) AS NUMERIC(18, 2)) AS VARCHAR(30)), '.', ',') || '|' ||
               IIF(WANO >= 2017, SPED_TEXTO(WCHAVENFE) || '|', '');
      WSEQ = WSEQ + 1;
      INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDLINHA, BDCODTER, BDCODPROD, BDPRODSER, BDCHAVE)
      VALUES (:A, :WSEQ, 'E531', :WLINHA, :WCODTER, :WPROD, '0', :WCHAVE);
    END
  END
END^

-- Block K's joint production is in 99_exportacao_efd_registros_k.sql.

SET TERM ; ^
