-- The DeSTDA declaration of Simples Nacional companies (the taxpayer profile of register 0030 by
-- company and starting reference, the registration data its blocks 0 read of the company, its
-- responsible partner and its accountant) and the formulas of the DFC declaration with the plan each
-- company uses.

-- ---- DeSTDA parameters ---------------------------------------------------------------------------
-- Per company and starting reference: which bookkeeping the company keeps (ISS 1, 2 or other; ICMS
-- 1, 2, 3 or other; accounting 1 to 6) and, as 'TRUE' or any other text, the registers it must keep
-- and the kinds of operation it performs. The row of a month is the latest one not after it.
CREATE TABLE OKA_INT_TDESTDA (
  BDCODEMP INTEGER NOT NULL,
  BDCODIGO INTEGER NOT NULL,
  BDREFERENCIA INTEGER NOT NULL,
  BDEXIGESCRIISS INTEGER,
  BDEXIGESCRIICMS INTEGER,
  BDESCRICONT INTEGER,
  BDEXIGIMPDOCFISC VARCHAR(5) DEFAULT 'FALSE',
  BDEXIGREGUTIDOCFISC VARCHAR(5) DEFAULT 'FALSE',
  BDEXIGLIVROMOVCOMB VARCHAR(5) DEFAULT 'FALSE',
  BDEXIGREGVEIC VARCHAR(5) DEFAULT 'FALSE',
  BDEXIGANUALREGINV VARCHAR(5) DEFAULT 'FALSE',
  BDOPEISS VARCHAR(5) DEFAULT 'FALSE',
  BDOPERETISS VARCHAR(5) DEFAULT 'FALSE',
  BDOPEICMS VARCHAR(5) DEFAULT 'FALSE',
  BDOPESTICMS VARCHAR(5) DEFAULT 'FALSE',
  BDOPEATICMSENT VARCHAR(5) DEFAULT 'FALSE',
  BDOPEIPI VARCHAR(5) DEFAULT 'FALSE',
  BDAPAVULSAREGINV VARCHAR(5) DEFAULT 'FALSE',
  CONSTRAINT PK_OKA_INT_TDESTDA PRIMARY KEY (BDCODEMP, BDCODIGO)
);
-- One row per company and reference: a month's row is never ambiguous.
CREATE UNIQUE INDEX UQ_OKA_INT_TDESTDA_REF ON OKA_INT_TDESTDA (BDCODEMP, BDREFERENCIA);

-- ---- qualifications of partners and accountants --------------------------------------------------
-- The qualification of a partner or an accountant and its code in the declarations' files.
CREATE TABLE TQUALIFICACAOSOC (
  BDQUALIFICACAOSOC INTEGER NOT NULL,
  BDDESCQUALISOC VARCHAR(100),
  BDEXPQUALISOC INTEGER,
  CONSTRAINT PK_TQUALIFICACAOSOC PRIMARY KEY (BDQUALIFICACAOSOC)
);
INSERT INTO TQUALIFICACAOSOC VALUES (203, 'Diretor', 203);
INSERT INTO TQUALIFICACAOSOC VALUES (204, 'Conselheiro de Administração', 204);
INSERT INTO TQUALIFICACAOSOC VALUES (205, 'Administrador', 205);
INSERT INTO TQUALIFICACAOSOC VALUES (206, 'Administrador do Grupo', 206);
INSERT INTO TQUALIFICACAOSOC VALUES (207, 'Administrador de Sociedade Filiada', 207);
INSERT INTO TQUALIFICACAOSOC VALUES (220, 'Administrador Judicial - Pessoa Física', 220);
INSERT INTO TQUALIFICACAOSOC VALUES (222, 'Administrador Judicial - Pessoa Jurídica', 222);
INSERT INTO TQUALIFICACAOSOC VALUES (223, 'Administrador Judicial/Gestor', 223);
INSERT INTO TQUALIFICACAOSOC VALUES (226, 'Gestor Judicial', 226);
INSERT INTO TQUALIFICACAOSOC VALUES (309, 'Procurador', 309);
INSERT INTO TQUALIFICACAOSOC VALUES (312, 'Inventariante', 312);
INSERT INTO TQUALIFICACAOSOC VALUES (313, 'Liquidante', 313);
INSERT INTO TQUALIFICACAOSOC VALUES (315, 'Interventor', 315);
INSERT INTO TQUALIFICACAOSOC VALUES (801, 'Empresário', 801);
INSERT INTO TQUALIFICACAOSOC VALUES (900, 'Contador', 900);
INSERT INTO TQUALIFICACAOSOC VALUES (999, 'Outros', 999);

-- The partner's qualification and address.
ALTER TABLE EMPRESAS_TSOC_REF
  ADD BDQUALISPEDSOC INTEGER,
  ADD BDCEPSOC VARCHAR(10),
  ADD BDENDSOC VARCHAR(100),
  ADD BDNUMSOC VARCHAR(20),
  ADD BDCOMPLSOC VARCHAR(60),
  ADD BDBAISOC VARCHAR(60);

-- The accountant's qualification.
ALTER TABLE TCONTADOR_PADRAO ADD BDQUALIFICACAOSOC INTEGER;

-- The company's registration at the board of trade (NIRE) and its DFC configuration plan.
ALTER TABLE TEMPRESAS
  ADD BDDESCCARTEMP VARCHAR(20),
  ADD BDCODCONFDFC INTEGER;

-- ---- DFC formulas --------------------------------------------------------------------------------
-- Per configuration plan, quadro, item and field number (1 value, 2 base, 3 exempt, 4 other) the
-- formula whose value the file writes under the item.
CREATE TABLE OKA_BASE_TCONFDFCFORM (
  BDCODCONFDFC INTEGER NOT NULL,
  BDCODQDFC INTEGER NOT NULL,
  BDNUMITEM INTEGER NOT NULL,
  BDNUMCAMPODFC INTEGER NOT NULL,
  BDDESCFORMDFC VARCHAR(80),
  BDFORMULADFC VARCHAR(10000),
  BDREADONLY VARCHAR(5) DEFAULT 'FALSE',
  BDINIVALIDADE DATE,
  BDFIMVALIDADE DATE,
  CONSTRAINT PK_OKA_BASE_TCONFDFCFORM PRIMARY KEY (BDCODCONFDFC, BDCODQDFC, BDNUMITEM, BDNUMCAMPODFC)
);

-- Where an entry's IVA row goes in the DeSTDA: 1 the ICMS-ST of G625 (an entry), 2 the anticipation
-- with ST of G605; other values nowhere.
ALTER TABLE OKA_EMP_TMOVENT_IVA ADD BDDESTDA INTEGER;
