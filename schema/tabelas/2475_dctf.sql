-- What the DCTF export reads of the DARF guides, their payments, taxes and revenue codes, and the
-- companies' DCTFWeb settings.

-- The guide's period (period code: 9 quota, 10 quarterly; the period's date; quota number), its
-- reference document and its original, withheld and fine-and-interest amounts.
ALTER TABLE TDARFPADRAO
  ADD BDCODPERIODO INTEGER,
  ADD BDPERIODO DATE,
  ADD BDQUOTA INTEGER,
  ADD BDNUMREFDOC VARCHAR(20),
  ADD BDVLRIMPORIGINAL NUMERIC(18, 4),
  ADD BDVLRRETENCAO NUMERIC(18, 4),
  ADD BDVLRMULTAJUROS NUMERIC(18, 4);

-- A payment's code, whether it is a compensation (with its process number and formalisation).
ALTER TABLE TDARFGERPGTO
  ADD BDCODPGTO INTEGER,
  ADD BDCOMPENSACAO VARCHAR(5) DEFAULT 'FALSE',
  ADD BDNUMPROCCOMP VARCHAR(24),
  ADD BDORDEMFORM INTEGER;

-- The formalisations of a compensation and the code the declaration writes for each.
CREATE TABLE OKA_BASE_TTABFORMCOMP (
  BDORDEMFORM INTEGER NOT NULL,
  BDDESCFORM VARCHAR(100),
  BDCODEXPFORM VARCHAR(2),
  CONSTRAINT PK_OKA_BASE_TTABFORMCOMP PRIMARY KEY (BDORDEMFORM)
);

-- The variations a revenue code is registered with.
CREATE TABLE TVARIACAO_RECEITA (
  BDCODREC INTEGER NOT NULL,
  BDVARIACAO VARCHAR(2) NOT NULL,
  BDDESCVARIACAO VARCHAR(100),
  CONSTRAINT PK_TVARIACAO_RECEITA PRIMARY KEY (BDCODREC, BDVARIACAO)
);

-- The tax's assessment periodicity (0 daily ... 6 monthly, 8 quarterly, 12 ten-day), its revenue code
-- with variation, and whether its DARF is issued through Sicalc (default yes).
ALTER TABLE TIMPOSTO
  ADD BDPERAPURACAO INTEGER,
  ADD BDCODRECVAR INTEGER,
  ADD BDEMITESICALC VARCHAR(5) DEFAULT 'TRUE';

-- The order of a tax type in the federal web declaration's data.
ALTER TABLE TTIPOIMPOSTO ADD BDORDEMEXPMIT INTEGER;

-- DCTFWeb: the company's eSocial option (2: not in eSocial) and the first reference it declares there.
ALTER TABLE TEMPRESAS
  ADD BDOPCAOESOCIAL INTEGER,
  ADD BDREFINIDCTFWEB INTEGER;

-- The partner's fax and e-mail of the DCTF's R03.
ALTER TABLE EMPRESAS_TSOC_REF
  ADD BDDDDFAXSOC INTEGER,
  ADD BDFAXSOC VARCHAR(20),
  ADD BDEMAILSOC VARCHAR(100);
