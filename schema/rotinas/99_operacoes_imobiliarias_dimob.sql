-- The lines of a company's real-estate activity declaration (DIMOB) for a year, returned as rows;
-- the client writes them into the company's file. Exercised by
-- tests/export/imobiliario/ExportacaoImobiliariaTest.cpp (suite ExportacaoDimob).
--
-- Provisional rule of this procedure, until the official record layout is kept here: one line per
-- real-estate operation of the company whose contract date lies between PDATAINI and PDATAFIM, in
-- the order of contract date and key:
--   "R02|" company CNPJ/CPF digits "|" year of PDATAINI "|" contract number "|" contract date
--   (ddmmyyyy) "|" participant CNPJ/CPF digits "|" participant name "|" sale value (initial) in cents
--   "|" development "|" unit "|"
-- The declaration options (rectification and its receipt, special situation, its event date and
-- kind, consolidation, instalment settlements, public-body withholding) are taken as typed values
-- and kept for the official layout; they change no line yet.

SET TERM ^ ;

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
  DECLARE VARIABLE WCNPJEMP VARCHAR(18);
  DECLARE VARIABLE WCONTRATO VARCHAR(60);
  DECLARE VARIABLE WDATA DATE;
  DECLARE VARIABLE WCODTER INTEGER;
  DECLARE VARIABLE WNOMETER VARCHAR(100);
  DECLARE VARIABLE WCGCTER VARCHAR(18);
  DECLARE VARIABLE WVALOR NUMERIC(18,4);
  DECLARE VARIABLE WEMPRE INTEGER;
  DECLARE VARIABLE WUNID INTEGER;
BEGIN
  SELECT REPLACE(REPLACE(REPLACE(COALESCE(E.BDCNPJEMP, ''), '.', ''), '/', ''), '-', '')
    FROM TEMPRESAS E WHERE E.BDCODEMP = :PCODEMP
    INTO :WCNPJEMP;
  WCNPJEMP = COALESCE(WCNPJEMP, '');
  FOR SELECT O.BDNRCONTRATO, O.BDDATACONTRATO, O.BDCODTER, COALESCE(O.BDVLRINCIALVENDA, 0), O.BDCODEMPREENDIMENTO,
             O.BDCODIGOUNIIMOB
        FROM OKA_EMP_TMOVOPIMOBILIARIA_F200 O
        WHERE O.BDCODEMP = :PCODEMP AND O.BDDATACONTRATO BETWEEN :PDATAINI AND :PDATAFIM
        ORDER BY O.BDDATACONTRATO, O.BDCHAVE
        INTO :WCONTRATO, :WDATA, :WCODTER, :WVALOR, :WEMPRE, :WUNID
  DO
  BEGIN
    WNOMETER = NULL;
    WCGCTER = NULL;
    SELECT BDNOMETER, BDCGCTER FROM SP_TERCEIRO(:WCODTER) INTO :WNOMETER, :WCGCTER;
    LINHA = 'R02|' || WCNPJEMP || '|' || EXTRACT(YEAR FROM PDATAINI) || '|' || COALESCE(WCONTRATO, '') || '|' ||
            LPAD(EXTRACT(DAY FROM WDATA), 2, '0') || LPAD(EXTRACT(MONTH FROM WDATA), 2, '0') ||
            EXTRACT(YEAR FROM WDATA) || '|' ||
            REPLACE(REPLACE(REPLACE(COALESCE(WCGCTER, ''), '.', ''), '/', ''), '-', '') || '|' ||
            COALESCE(WNOMETER, '') || '|' || CAST(ROUND(WVALOR * 100, 0) AS BIGINT) || '|' ||
            COALESCE(WEMPRE, '') || '|' || COALESCE(WUNID, '') || '|';
    SUSPEND;
  END
END^

SET TERM ; ^
