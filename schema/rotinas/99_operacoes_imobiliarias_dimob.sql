-- The lines of a company's real-estate activity declaration (DIMOB) for a year, returned as rows in
-- the fixed-width layout of the federal revenue's declaration program; the client writes them into
-- the company's file, each followed by CR LF (the layout's record delimiter). Exercised by
-- tests/export/imobiliario/ExportacaoImobiliariaTest.cpp (suite ExportacaoDimob, checked by
-- tests/support/EstruturaDimob) and tests/app/ExportarImobiliarioComandoTest.cpp.
--
-- Records, in this order (widths without the delimiter):
--   header  "DIMOB" and 369 blanks (374);
--   R01     the declarant (270): CNPJ, year, rectification (0/1) and its receipt (10 digits, zeros
--           when not rectifying), special situation (0/1), its event date (ddmmyyyy, zeros) and code
--           (00 normal; the event kind's index 0 to 3 gives 01 extinction, 02 merger, 03
--           incorporation, 04 total split), name, CPF of the partner responsible before the revenue
--           (the responsible partner of the latest partners' reference up to the end of the year),
--           address, state, city (its federal code, 4 digits);
--   R02     one per lease contract (contract registry, nature 1: the lessor is the seller side,
--           the lessee the buyer side) signed in the year or with rent receipts dated in it: each
--           month's rent, commission and income tax withheld, summed from the receipts of the
--           month (other documents bound to the contract, OKA_EMP_TMOVDEMAISDOC_F100.BDCHAVECONT,
--           with their withholding row); a lease of the year without receipts, its value and
--           commission in the month of the contract date;
--   R03     one per buyer of a sale of a development unit (real-estate operation) signed in the
--           year or with payments received in it and not undone (distrato) by the year's end: buyer,
--           contract, date, the operation's value and the payments received in the year; a sale
--           to several buyers (its acquirers) gives one record per buyer, with each buyer's share
--           of both values by its percentage, in cents, the last buyer taking what remains;
--   R04     one per sale intermediated in the year (contract registry, nature 0): buyer, seller,
--           contract, date, value and commission;
--   T9      "T9" and 100 blanks (102).
-- The sequential of R02, R03 and R04 counts from 1 within each record type, in 7 digits for the
-- years the current declaration program reads (2015 on) and in 5 for earlier years, whose layout
-- had the shorter field; every later field moves with it.
-- Field forms: numbers right-aligned with zeros; texts left-aligned with blanks, cut to the width,
-- accented letters written without their accents and any other character outside ASCII 32 to 126
-- as a blank; CPF/CNPJ fields of 14, a CPF left-aligned with three blanks; amounts in cents, 14
-- digits (a negative amount refuses the declaration, naming the contract); the contract number in its last six
-- characters. The property of R02 to R04 is the unit's (its own address, else its development's):
-- type ("R" for a unit registered as rural, type 2; "U" urban, type 1, or none), address, postal code,
-- city code and state. A city the declaration names must have its federal revenue code
-- (TCIDADE.BDCODFED): without it the declaration is refused, naming the city.
-- The consolidation, instalment-settlement and public-body withholding options have no field in
-- the layout and change no record.

SET TERM ^ ;

CREATE OR ALTER EXCEPTION E_DIMOB_VALOR 'Valor negativo na DIMOB.'^

-- A text field of the declaration: accents dropped, other characters outside ASCII 32..126 as
-- blanks, cut or filled with blanks on the right to PTAMANHO.
CREATE OR ALTER FUNCTION DIMOB_TEXTO (PTEXTO VARCHAR(1000), PTAMANHO INTEGER)
RETURNS VARCHAR(200)
AS
  DECLARE VARIABLE WDE VARCHAR(100);
  DECLARE VARIABLE WPARA VARCHAR(100);
  DECLARE VARIABLE WSAIDA VARCHAR(1000);
  DECLARE VARIABLE WC VARCHAR(1);
  DECLARE VARIABLE WP INTEGER;
  DECLARE VARIABLE I INTEGER;
BEGIN
  WDE   = 'ÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑÝáàâãäéèêëíìîïóòôõöúùûüçñýÿºª°';
  WPARA = 'AAAAAEEEEIIIIOOOOOUUUUCNYaaaaaeeeeiiiiooooouuuucnyyoao';
  WSAIDA = '';
  I = 1;
  WHILE (I <= CHAR_LENGTH(COALESCE(PTEXTO, '')) AND CHAR_LENGTH(WSAIDA) < PTAMANHO) DO
  BEGIN
    WC = SUBSTRING(PTEXTO FROM I FOR 1);
    WP = POSITION(WC IN WDE);
    IF (WP > 0) THEN
      WC = SUBSTRING(WPARA FROM WP FOR 1);
    ELSE IF (ASCII_VAL(WC) < 32 OR ASCII_VAL(WC) > 126) THEN
      WC = ' ';
    WSAIDA = WSAIDA || WC;
    I = I + 1;
  END
  RETURN RPAD(WSAIDA, PTAMANHO, ' ');
END^

-- The digits of a text.
CREATE OR ALTER FUNCTION DIMOB_DIGITOS (PTEXTO VARCHAR(1000))
RETURNS VARCHAR(1000)
AS
  DECLARE VARIABLE WD VARCHAR(1000);
  DECLARE VARIABLE WC VARCHAR(1);
  DECLARE VARIABLE I INTEGER;
BEGIN
  WD = '';
  I = 1;
  WHILE (I <= CHAR_LENGTH(COALESCE(PTEXTO, ''))) DO
  BEGIN
    WC = SUBSTRING(PTEXTO FROM I FOR 1);
    IF (WC BETWEEN '0' AND '9') THEN
      WD = WD || WC;
    I = I + 1;
  END
  RETURN WD;
END^

-- A numeric field: the digits of the text, filled with zeros on the left (the last PTAMANHO digits
-- of a longer one).
CREATE OR ALTER FUNCTION DIMOB_NUMERO (PTEXTO VARCHAR(1000), PTAMANHO INTEGER)
RETURNS VARCHAR(200)
AS
  DECLARE VARIABLE WD VARCHAR(1000);
BEGIN
  WD = DIMOB_DIGITOS(PTEXTO);
  IF (CHAR_LENGTH(WD) > PTAMANHO) THEN
    WD = RIGHT(WD, PTAMANHO);
  RETURN LPAD(WD, PTAMANHO, '0');
END^

-- A CPF/CNPJ field of 14: a CNPJ whole, a CPF left-aligned with three blanks, anything else blank.
CREATE OR ALTER FUNCTION DIMOB_DOCUMENTO (PTEXTO VARCHAR(100))
RETURNS VARCHAR(14)
AS
  DECLARE VARIABLE WD VARCHAR(100);
BEGIN
  WD = DIMOB_DIGITOS(PTEXTO);
  IF (CHAR_LENGTH(WD) = 14) THEN
    RETURN WD;
  IF (CHAR_LENGTH(WD) = 11) THEN
    RETURN WD || '   ';
  RETURN '              ';
END^

-- An amount in cents, 14 digits; a negative amount refuses the declaration.
CREATE OR ALTER FUNCTION DIMOB_VALOR (PVALOR NUMERIC(18,4))
RETURNS VARCHAR(14)
AS
BEGIN
  IF (COALESCE(PVALOR, 0) < 0) THEN
    EXCEPTION E_DIMOB_VALOR 'Valor negativo na DIMOB: ' || PVALOR || '.';
  RETURN LPAD(CAST(ROUND(COALESCE(PVALOR, 0) * 100, 0) AS BIGINT), 14, '0');
END^

-- A date as ddmmyyyy; zeros when there is none.
CREATE OR ALTER FUNCTION DIMOB_DATA (PDATA DATE)
RETURNS VARCHAR(8)
AS
BEGIN
  IF (PDATA IS NULL) THEN
    RETURN '00000000';
  RETURN LPAD(EXTRACT(DAY FROM PDATA), 2, '0') || LPAD(EXTRACT(MONTH FROM PDATA), 2, '0') ||
         LPAD(EXTRACT(YEAR FROM PDATA), 4, '0');
END^

-- The federal revenue's code of a city (4 digits), which the declaration program requires; a city
-- without one refuses the declaration, naming it (PONDE says whose city it is).
CREATE OR ALTER FUNCTION DIMOB_MUNICIPIO (PCODCID INTEGER, PONDE VARCHAR(200))
RETURNS VARCHAR(4)
AS
  DECLARE VARIABLE WCODFED INTEGER;
  DECLARE VARIABLE WNOME VARCHAR(100);
  DECLARE VARIABLE WIBGE VARCHAR(20);
BEGIN
  SELECT C.BDCODFED, C.BDNOMCID, C.BDCODIBGE FROM TCIDADE C WHERE C.BDCODCID = :PCODCID
    INTO :WCODFED, :WNOME, :WIBGE;
  IF (PCODCID IS NULL OR ROW_COUNT = 0) THEN
    EXCEPTION E_DIMOB_VALOR 'Município não informado ' || PONDE || ': a DIMOB pede o município.';
  IF (COALESCE(WCODFED, 0) <= 0) THEN
    EXCEPTION E_DIMOB_VALOR 'O município ' || TRIM(COALESCE(WNOME, '')) ||
                            IIF(TRIM(COALESCE(WIBGE, '')) <> '', ' (IBGE ' || TRIM(WIBGE) || ')', '') ||
                            ' não tem o código da Receita Federal no cadastro de cidades (' || PONDE ||
                            '): a DIMOB pede esse código.';
  RETURN DIMOB_NUMERO(WCODFED, 4);
END^

-- The property fields of a unit, from type to the second reserved field: "U" or "R" (a unit of
-- type 2 is rural), address (60), postal code (8), city code (4), 20 blanks, state (2), 10 blanks.
-- The unit's own address when it has one, else its development's.
CREATE OR ALTER FUNCTION DIMOB_IMOVEL (PCODEMP INTEGER, PEMPRE INTEGER, PUNID INTEGER)
RETURNS VARCHAR(105)
AS
  DECLARE VARIABLE WLOGR VARCHAR(20);
  DECLARE VARIABLE WEND VARCHAR(200);
  DECLARE VARIABLE WNUM VARCHAR(20);
  DECLARE VARIABLE WCOMPL VARCHAR(100);
  DECLARE VARIABLE WBAIRRO VARCHAR(100);
  DECLARE VARIABLE WCEP VARCHAR(10);
  DECLARE VARIABLE WCID INTEGER;
  DECLARE VARIABLE WUF VARCHAR(2);
  DECLARE VARIABLE WTEXTO VARCHAR(600);
  DECLARE VARIABLE WTIPO INTEGER;
  DECLARE VARIABLE WUNIDADE VARCHAR(500);
BEGIN
  SELECT U.BDLOGRADOURO, U.BDENDERECO, U.BDNURMERO, U.BDCOMPLEMENTO, U.BDBAIRRO, U.BDCEP, U.BDCODCID,
         U.BDTIPOIMOVEL, U.BDDESCRICAO
    FROM OKA_BASE_TCADUNIDIMOBILIARIA U
    WHERE U.BDCODEMP = :PCODEMP AND U.BDCODEMPREENDIMENTO = :PEMPRE AND U.BDCODIGOUNIIMOB = :PUNID
    INTO :WLOGR, :WEND, :WNUM, :WCOMPL, :WBAIRRO, :WCEP, :WCID, :WTIPO, :WUNIDADE;
  IF (TRIM(COALESCE(WEND, '')) = '') THEN
    SELECT E.BDLOGRADOURO, E.BDENDERECO, E.BDNURMERO, E.BDCOMPLEMENTO, E.BDBAIRRO, E.BDCEP, E.BDCODCID
      FROM OKA_EMP_TCADEMPREENDIMENTO E
      WHERE E.BDCODEMP = :PCODEMP AND E.BDCODEMPREENDIMENTO = :PEMPRE
      INTO :WLOGR, :WEND, :WNUM, :WCOMPL, :WBAIRRO, :WCEP, :WCID;
  -- A street already written with its type (the unit file gives both) does not take it twice.
  WTEXTO = TRIM(COALESCE(WEND, ''));
  IF (TRIM(COALESCE(WLOGR, '')) <> '' AND UPPER(WTEXTO) NOT STARTING WITH UPPER(TRIM(WLOGR)) || ' ') THEN
    WTEXTO = TRIM(WLOGR) || ' ' || WTEXTO;
  IF (TRIM(COALESCE(WNUM, '')) <> '') THEN
    WTEXTO = WTEXTO || ', ' || TRIM(WNUM);
  IF (TRIM(COALESCE(WCOMPL, '')) <> '') THEN
    WTEXTO = WTEXTO || ' ' || TRIM(WCOMPL);
  IF (TRIM(COALESCE(WBAIRRO, '')) <> '') THEN
    WTEXTO = WTEXTO || ' - ' || TRIM(WBAIRRO);
  WUF = NULL;
  SELECT U.BDSIGLAUF FROM TCIDADE C LEFT JOIN TUF U ON U.BDCODUF = C.BDCODUF
    WHERE C.BDCODCID = :WCID
    INTO :WUF;
  RETURN IIF(WTIPO = 2, 'R', 'U') || DIMOB_TEXTO(WTEXTO, 60) || DIMOB_NUMERO(WCEP, 8) ||
         DIMOB_MUNICIPIO(WCID, 'do imóvel da unidade ' || TRIM(COALESCE(WUNIDADE, CAST(PUNID AS VARCHAR(20))))) ||
         RPAD('', 20, ' ') || DIMOB_TEXTO(WUF, 2) || RPAD('', 10, ' ');
END^

CREATE OR ALTER PROCEDURE SP_EXPORTA_DIMOB (
  PCODEMP INTEGER,
  PDATAINI DATE,
  PDATAFIM DATE,
  PRETIFICADORA VARCHAR(5),
  PNUMRECIBO VARCHAR(20),
  PSITUACAOESPECIAL VARCHAR(5),
  PDATAEVENTO DATE,
  PTIPOEVENTO INTEGER,
  PCONSOLIDAR VARCHAR(5),
  PBAIXAPARCELAS VARCHAR(5),
  PIRRFORGAOPUBLICO VARCHAR(5))
RETURNS (LINHA VARCHAR(1000))
AS
  DECLARE VARIABLE WANO INTEGER;
  DECLARE VARIABLE WTAMSEQ INTEGER;
  DECLARE VARIABLE WSEQ INTEGER;
  DECLARE VARIABLE WCOMUM VARCHAR(30);
  DECLARE VARIABLE WNOMEEMP VARCHAR(100);
  DECLARE VARIABLE WCNPJEMP VARCHAR(18);
  DECLARE VARIABLE WLOGR VARCHAR(20);
  DECLARE VARIABLE WEND VARCHAR(100);
  DECLARE VARIABLE WNUM VARCHAR(20);
  DECLARE VARIABLE WCOMPL VARCHAR(60);
  DECLARE VARIABLE WBAIRRO VARCHAR(60);
  DECLARE VARIABLE WCEP VARCHAR(10);
  DECLARE VARIABLE WCODFED VARCHAR(4);
  DECLARE VARIABLE WCIDEMP INTEGER;
  DECLARE VARIABLE WUF VARCHAR(2);
  DECLARE VARIABLE WCPFRESP VARCHAR(18);
  DECLARE VARIABLE WQTDADQ INTEGER;
  DECLARE VARIABLE WNADQ INTEGER;
  DECLARE VARIABLE WPERC NUMERIC(18,4);
  DECLARE VARIABLE WPARTE NUMERIC(18,4);
  DECLARE VARIABLE WPARTEPAGO NUMERIC(18,4);
  DECLARE VARIABLE WRESTO NUMERIC(18,4);
  DECLARE VARIABLE WRESTOPAGO NUMERIC(18,4);
  DECLARE VARIABLE WIMOVEL VARCHAR(105);
  DECLARE VARIABLE WENDERECO VARCHAR(400);
  DECLARE VARIABLE WESPECIAL INTEGER;
  DECLARE VARIABLE WCHAVE INTEGER;
  DECLARE VARIABLE WCONTRATO VARCHAR(60);
  DECLARE VARIABLE WDATA DATE;
  DECLARE VARIABLE WCODTER INTEGER;
  DECLARE VARIABLE WCODTER2 INTEGER;
  DECLARE VARIABLE WVALOR NUMERIC(18,4);
  DECLARE VARIABLE WCOMISSAO NUMERIC(18,4);
  DECLARE VARIABLE WPAGO NUMERIC(18,4);
  DECLARE VARIABLE WEMPRE INTEGER;
  DECLARE VARIABLE WUNID INTEGER;
  DECLARE VARIABLE WMES INTEGER;
  DECLARE VARIABLE WMESES VARCHAR(600);
  DECLARE VARIABLE M INTEGER;
  DECLARE VARIABLE WRECIBOS INTEGER;
  DECLARE VARIABLE WALUGUEL NUMERIC(18,4);
  DECLARE VARIABLE WCOMMES NUMERIC(18,4);
  DECLARE VARIABLE WIMPOSTO NUMERIC(18,4);
BEGIN
  WANO = EXTRACT(YEAR FROM PDATAINI);
  WTAMSEQ = IIF(WANO >= 2015, 7, 5);

  SELECT E.BDNOMEMP, E.BDCNPJEMP, E.BDLOGREMP, E.BDENDEMP, E.BDNUMEMP, E.BDCOMPLEMP, E.BDBAIEMP, E.BDCEPEMP,
         E.BDCODCID, U.BDSIGLAUF
    FROM TEMPRESAS E
    LEFT JOIN TCIDADE C ON C.BDCODCID = E.BDCODCID
    LEFT JOIN TUF U ON U.BDCODUF = COALESCE(E.BDCODUF, C.BDCODUF)
    WHERE E.BDCODEMP = :PCODEMP
    INTO :WNOMEEMP, :WCNPJEMP, :WLOGR, :WEND, :WNUM, :WCOMPL, :WBAIRRO, :WCEP, :WCIDEMP, :WUF;
  WCODFED = DIMOB_MUNICIPIO(WCIDEMP, 'da empresa ' || PCODEMP);
  WCPFRESP = (SELECT FIRST 1 S.BDCGCCEISOC
                FROM EMPRESAS_TSOC_REF R
                JOIN EMPRESAS_TSOC S ON S.BDCODEMP = R.BDCODEMP AND S.BDCODSOC = R.BDCODSOC
                WHERE R.BDCODEMP = :PCODEMP AND R.BDRESPONSAVELSOC = 'TRUE' AND R.BDREFSOC <= :WANO * 100 + 12
                ORDER BY R.BDREFSOC DESC, R.BDCODSOC);
  WENDERECO = TRIM(COALESCE(WEND, ''));
  IF (TRIM(COALESCE(WLOGR, '')) <> '' AND UPPER(WENDERECO) NOT STARTING WITH UPPER(TRIM(WLOGR)) || ' ') THEN
    WENDERECO = TRIM(WLOGR) || ' ' || WENDERECO;
  IF (TRIM(COALESCE(WNUM, '')) <> '') THEN
    WENDERECO = WENDERECO || ', ' || TRIM(WNUM);
  IF (TRIM(COALESCE(WCOMPL, '')) <> '') THEN
    WENDERECO = WENDERECO || ' ' || TRIM(WCOMPL);
  IF (TRIM(COALESCE(WBAIRRO, '')) <> '') THEN
    WENDERECO = WENDERECO || ' - ' || TRIM(WBAIRRO);
  IF (TRIM(COALESCE(WCEP, '')) <> '') THEN
    WENDERECO = WENDERECO || ' - CEP ' || TRIM(WCEP);

  -- The beginning every record of the declarant shares after its type.
  WCOMUM = DIMOB_NUMERO(WCNPJEMP, 14) || LPAD(WANO, 4, '0');

  LINHA = RPAD('DIMOB', 374, ' ');
  SUSPEND;

  WESPECIAL = IIF(PSITUACAOESPECIAL = 'TRUE', 1, 0);
  LINHA = 'R01' || WCOMUM || IIF(PRETIFICADORA = 'TRUE', '1', '0') ||
          IIF(PRETIFICADORA = 'TRUE', DIMOB_NUMERO(PNUMRECIBO, 10), '0000000000') ||
          WESPECIAL || IIF(WESPECIAL = 1, DIMOB_DATA(PDATAEVENTO), '00000000') ||
          IIF(WESPECIAL = 1 AND PTIPOEVENTO BETWEEN 0 AND 3, LPAD(PTIPOEVENTO + 1, 2, '0'), '00') ||
          DIMOB_TEXTO(WNOMEEMP, 60) || DIMOB_NUMERO(WCPFRESP, 11) || DIMOB_TEXTO(WENDERECO, 120) ||
          DIMOB_TEXTO(WUF, 2) || WCODFED || RPAD('', 30, ' ');
  SUSPEND;

  -- Leases: the rent, commission and income tax withheld of each month, from the rent receipts
  -- dated in it (other documents bound to the contract, of a type marked for the DIMOB); a lease
  -- signed in the year without receipts in it declares its value and commission in the month it
  -- was signed.
  WSEQ = 0;
  FOR SELECT K.BDCHAVE, K.BDNRCONTRATO, K.BDDTCONTRATO, K.BDCODVENDEDOR, K.BDCODCOMPRADOR,
             COALESCE(K.BDVLRCONTRATO, 0), COALESCE(K.BDVLRCOMISSAO, 0), K.BDCODEMPREENDIMENTO, K.BDCODIGOUNIIMOB
        FROM TCONTRATO_IMOBILIARIO K
        WHERE K.BDCODEMP = :PCODEMP AND K.BDNATTRANS = '1' AND K.BDDTCONTRATO <= :PDATAFIM AND
              (K.BDDTCONTRATO >= :PDATAINI OR
               EXISTS (SELECT 1 FROM OKA_EMP_TMOVDEMAISDOC_F100 D
                         WHERE D.BDCODEMP = K.BDCODEMP AND D.BDCHAVECONT = K.BDCHAVE AND
                               D.BDDT_OPER BETWEEN :PDATAINI AND :PDATAFIM))
        ORDER BY K.BDDTCONTRATO, K.BDCHAVE
        INTO :WCHAVE, :WCONTRATO, :WDATA, :WCODTER, :WCODTER2, :WVALOR, :WCOMISSAO, :WEMPRE, :WUNID
  DO
  BEGIN
    WRECIBOS = (SELECT COUNT(*) FROM OKA_EMP_TMOVDEMAISDOC_F100 D
                  WHERE D.BDCODEMP = :PCODEMP AND D.BDCHAVECONT = :WCHAVE AND
                        D.BDDT_OPER BETWEEN :PDATAINI AND :PDATAFIM);
    WSEQ = WSEQ + 1;
    WMES = EXTRACT(MONTH FROM WDATA);
    WMESES = '';
    M = 1;
    WHILE (M <= 12) DO
    BEGIN
      WALUGUEL = 0;
      WCOMMES = 0;
      WIMPOSTO = 0;
      IF (WRECIBOS > 0) THEN
        SELECT COALESCE(SUM(D.BDVL_OPER), 0), COALESCE(SUM(D.BDVLRCOMISSAO), 0), COALESCE(SUM(R.BDVLRIR), 0)
          FROM OKA_EMP_TMOVDEMAISDOC_F100 D
          LEFT JOIN OKA_EMP_TMOVDEMRET R ON R.BDCODEMP = D.BDCODEMP AND R.BDCHAVE = D.BDCHAVE
          WHERE D.BDCODEMP = :PCODEMP AND D.BDCHAVECONT = :WCHAVE AND
                D.BDDT_OPER BETWEEN :PDATAINI AND :PDATAFIM AND EXTRACT(MONTH FROM D.BDDT_OPER) = :M
          INTO :WALUGUEL, :WCOMMES, :WIMPOSTO;
      ELSE IF (M = WMES) THEN
      BEGIN
        WALUGUEL = WVALOR;
        WCOMMES = WCOMISSAO;
      END
      IF (WALUGUEL < 0 OR WCOMMES < 0 OR WIMPOSTO < 0) THEN
        EXCEPTION E_DIMOB_VALOR 'Valor negativo na locação do contrato ' || TRIM(COALESCE(WCONTRATO, '')) ||
                                ': a DIMOB não aceita valores negativos.';
      WMESES = WMESES || DIMOB_VALOR(WALUGUEL) || DIMOB_VALOR(WCOMMES) || DIMOB_VALOR(WIMPOSTO);
      M = M + 1;
    END
    LINHA = 'R02' || WCOMUM || LPAD(WSEQ, WTAMSEQ, '0') ||
            DIMOB_DOCUMENTO((SELECT T.BDCGCTER FROM TTERCEIRO T WHERE T.BDCODTER = :WCODTER)) ||
            DIMOB_TEXTO((SELECT T.BDNOMETER FROM TTERCEIRO T WHERE T.BDCODTER = :WCODTER), 60) ||
            DIMOB_DOCUMENTO((SELECT T.BDCGCTER FROM TTERCEIRO T WHERE T.BDCODTER = :WCODTER2)) ||
            DIMOB_TEXTO((SELECT T.BDNOMETER FROM TTERCEIRO T WHERE T.BDCODTER = :WCODTER2), 60) ||
            DIMOB_TEXTO(RIGHT(TRIM(COALESCE(WCONTRATO, '')), 6), 6) || DIMOB_DATA(WDATA) || WMESES ||
            DIMOB_IMOVEL(PCODEMP, WEMPRE, WUNID);
    SUSPEND;
  END

  -- Sales of development units: signed in the year, or paid in it; a sale undone by the year's end
  -- is not declared.
  WSEQ = 0;
  FOR SELECT O.BDCHAVE, O.BDNRCONTRATO, O.BDDATACONTRATO, O.BDCODTER, COALESCE(O.BDVLRINCIALVENDA, 0),
             O.BDCODEMPREENDIMENTO, O.BDCODIGOUNIIMOB
        FROM OKA_EMP_TMOVOPIMOBILIARIA_F200 O
        WHERE O.BDCODEMP = :PCODEMP AND O.BDDATACONTRATO <= :PDATAFIM AND
              (O.BDDATADISTRATO IS NULL OR O.BDDATADISTRATO > :PDATAFIM) AND
              (O.BDDATACONTRATO >= :PDATAINI OR
               EXISTS (SELECT 1 FROM OKA_EMP_TMOVOPIMOBI_F200_PGTO P
                         WHERE P.BDCODEMP = O.BDCODEMP AND P.BDCHAVE = O.BDCHAVE AND
                               P.BDDATAPGTO BETWEEN :PDATAINI AND :PDATAFIM))
        ORDER BY O.BDDATACONTRATO, O.BDCHAVE
        INTO :WCHAVE, :WCONTRATO, :WDATA, :WCODTER, :WVALOR, :WEMPRE, :WUNID
  DO
  BEGIN
    WPAGO = COALESCE((SELECT SUM(P.BDVLRTOTRECPAR) FROM OKA_EMP_TMOVOPIMOBI_F200_PGTO P
                        WHERE P.BDCODEMP = :PCODEMP AND P.BDCHAVE = :WCHAVE AND
                              P.BDDATAPGTO BETWEEN :PDATAINI AND :PDATAFIM), 0);
    IF (WVALOR < 0 OR WPAGO < 0) THEN
      EXCEPTION E_DIMOB_VALOR 'Valor negativo na venda do contrato ' || TRIM(COALESCE(WCONTRATO, '')) ||
                              ': a DIMOB não aceita valores negativos.';
    WIMOVEL = DIMOB_IMOVEL(PCODEMP, WEMPRE, WUNID);
    -- One record per buyer: the acquirers of the sale in their order, else the sale's participant
    -- with the whole of it.
    WQTDADQ = (SELECT COUNT(*) FROM OKA_EMP_TMOVADQUIRENTE A WHERE A.BDCODEMP = :PCODEMP AND A.BDCHAVE = :WCHAVE);
    WNADQ = 0;
    WRESTO = WVALOR;
    WRESTOPAGO = WPAGO;
    FOR SELECT X.BDCODTER, X.BDPERCENTUAL
          FROM (SELECT A.BDCODTER, COALESCE(A.BDPERCENTUAL, 0) AS BDPERCENTUAL, A.BDORDEM
                  FROM OKA_EMP_TMOVADQUIRENTE A
                  WHERE A.BDCODEMP = :PCODEMP AND A.BDCHAVE = :WCHAVE
                UNION ALL
                SELECT :WCODTER, 100, 0 FROM RDB$DATABASE WHERE :WQTDADQ = 0) X
          ORDER BY X.BDORDEM
          INTO :WCODTER2, :WPERC
    DO
    BEGIN
      WNADQ = WNADQ + 1;
      IF (WNADQ >= WQTDADQ) THEN
      BEGIN
        WPARTE = WRESTO;
        WPARTEPAGO = WRESTOPAGO;
      END
      ELSE
      BEGIN
        WPARTE = ROUND(WVALOR * WPERC / 100, 2);
        WPARTEPAGO = ROUND(WPAGO * WPERC / 100, 2);
      END
      IF (WPERC < 0 OR WPARTE < 0 OR WPARTEPAGO < 0) THEN
        EXCEPTION E_DIMOB_VALOR 'Percentuais dos adquirentes da venda do contrato ' ||
                                TRIM(COALESCE(WCONTRATO, '')) ||
                                ' negativos ou acima de 100%: a DIMOB não aceita valores negativos.';
      WRESTO = WRESTO - WPARTE;
      WRESTOPAGO = WRESTOPAGO - WPARTEPAGO;
      WSEQ = WSEQ + 1;
      LINHA = 'R03' || WCOMUM || LPAD(WSEQ, WTAMSEQ, '0') ||
              DIMOB_DOCUMENTO((SELECT T.BDCGCTER FROM TTERCEIRO T WHERE T.BDCODTER = :WCODTER2)) ||
              DIMOB_TEXTO((SELECT T.BDNOMETER FROM TTERCEIRO T WHERE T.BDCODTER = :WCODTER2), 60) ||
              DIMOB_TEXTO(RIGHT(TRIM(COALESCE(WCONTRATO, '')), 6), 6) || DIMOB_DATA(WDATA) ||
              DIMOB_VALOR(WPARTE) || DIMOB_VALOR(WPARTEPAGO) || WIMOVEL;
      SUSPEND;
    END
  END

  -- Sales intermediated: buyer, then seller.
  WSEQ = 0;
  FOR SELECT K.BDNRCONTRATO, K.BDDTCONTRATO, K.BDCODCOMPRADOR, K.BDCODVENDEDOR, COALESCE(K.BDVLRCONTRATO, 0),
             COALESCE(K.BDVLRCOMISSAO, 0), K.BDCODEMPREENDIMENTO, K.BDCODIGOUNIIMOB
        FROM TCONTRATO_IMOBILIARIO K
        WHERE K.BDCODEMP = :PCODEMP AND K.BDNATTRANS = '0' AND K.BDDTCONTRATO BETWEEN :PDATAINI AND :PDATAFIM
        ORDER BY K.BDDTCONTRATO, K.BDCHAVE
        INTO :WCONTRATO, :WDATA, :WCODTER, :WCODTER2, :WVALOR, :WCOMISSAO, :WEMPRE, :WUNID
  DO
  BEGIN
    IF (WVALOR < 0 OR WCOMISSAO < 0) THEN
      EXCEPTION E_DIMOB_VALOR 'Valor negativo na intermediação do contrato ' || TRIM(COALESCE(WCONTRATO, '')) ||
                              ': a DIMOB não aceita valores negativos.';
    WSEQ = WSEQ + 1;
    LINHA = 'R04' || WCOMUM || LPAD(WSEQ, WTAMSEQ, '0') ||
            DIMOB_DOCUMENTO((SELECT T.BDCGCTER FROM TTERCEIRO T WHERE T.BDCODTER = :WCODTER)) ||
            DIMOB_TEXTO((SELECT T.BDNOMETER FROM TTERCEIRO T WHERE T.BDCODTER = :WCODTER), 60) ||
            DIMOB_DOCUMENTO((SELECT T.BDCGCTER FROM TTERCEIRO T WHERE T.BDCODTER = :WCODTER2)) ||
            DIMOB_TEXTO((SELECT T.BDNOMETER FROM TTERCEIRO T WHERE T.BDCODTER = :WCODTER2), 60) ||
            DIMOB_TEXTO(RIGHT(TRIM(COALESCE(WCONTRATO, '')), 6), 6) || DIMOB_DATA(WDATA) ||
            DIMOB_VALOR(WVALOR) || DIMOB_VALOR(WCOMISSAO) || DIMOB_IMOVEL(PCODEMP, WEMPRE, WUNID);
    SUSPEND;
  END

  LINHA = RPAD('T9', 102, ' ');
  SUSPEND;
END^

SET TERM ; ^
