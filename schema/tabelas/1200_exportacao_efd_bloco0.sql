-- What the opening of the EFD ICMS/IPI file reads of the company and its registries (the company's
-- address, contacts, activity, establishment classification and accountant; the office's CNPJ), the
-- account mapping of the ECF referential plans read by the export's documents and register 0500, the
-- participants' codes per company (the code a company's files name a participant by), and the work
-- tables that the export's code keepers fill before block 0 reads the registries: private to the
-- connection, their rows survive the commit of the script that fills them.

-- ---- the company -------------------------------------------------------------------------------
-- SPED ICMS/IPI activity (0 industrial or equivalent, 1 other: a card without it is not taken for an
-- industrial one), trade name, registrations, address, phones, e-mail, establishment classification
-- and accountant.
ALTER TABLE TEMPRESAS
  ADD BDATIVIDADESPED INTEGER DEFAULT 1,
  ADD BDNOMFANEMP VARCHAR(100),
  ADD BDIMEMP VARCHAR(20),
  ADD BDSUFRAMA VARCHAR(20),
  ADD BDCEPEMP VARCHAR(10),
  ADD BDLOGREMP VARCHAR(20),
  ADD BDENDEMP VARCHAR(100),
  ADD BDNUMEMP VARCHAR(20),
  ADD BDCOMPLEMP VARCHAR(60),
  ADD BDBAIEMP VARCHAR(60),
  ADD BDDDDEMP INTEGER,
  ADD BDFONEEMP VARCHAR(20),
  ADD BDDDDFAXEMP INTEGER,
  ADD BDFAXEMP VARCHAR(20),
  ADD BDEMAILEMP VARCHAR(250),
  ADD BDCODCLASSESTAB INTEGER,
  ADD BDCODCONTYK INTEGER;

-- The accounting office's CNPJ.
ALTER TABLE TESCRITORIO ADD BDCNPJESC VARCHAR(18);

-- Classification of an industrial establishment and its code in the file (register 0002).
CREATE TABLE OKA_BASE_TTABCLASSESTAB (
  BDCODCLASSESTAB INTEGER NOT NULL,
  BDDESCRICAO VARCHAR(100),
  BDCODEXP VARCHAR(2),
  CONSTRAINT PK_OKA_BASE_TTABCLASSESTAB PRIMARY KEY (BDCODCLASSESTAB)
);
INSERT INTO OKA_BASE_TTABCLASSESTAB VALUES (0, 'Industrial - Transformação', '00');
INSERT INTO OKA_BASE_TTABCLASSESTAB VALUES (1, 'Industrial - Beneficiamento', '01');
INSERT INTO OKA_BASE_TTABCLASSESTAB VALUES (2, 'Industrial - Montagem', '02');
INSERT INTO OKA_BASE_TTABCLASSESTAB VALUES (3, 'Industrial - Acondicionamento ou Reacondicionamento', '03');
INSERT INTO OKA_BASE_TTABCLASSESTAB VALUES (4, 'Industrial - Renovação ou Recondicionamento', '04');
INSERT INTO OKA_BASE_TTABCLASSESTAB VALUES (5, 'Equiparado a industrial - Por opção', '05');
INSERT INTO OKA_BASE_TTABCLASSESTAB VALUES (6, 'Equiparado a industrial - Importação Direta', '06');
INSERT INTO OKA_BASE_TTABCLASSESTAB VALUES (7, 'Equiparado a industrial - Por lei específica', '07');
INSERT INTO OKA_BASE_TTABCLASSESTAB VALUES (8, 'Equiparado a industrial - Não enquadrado nos códigos 05, 06 ou 07', '08');
INSERT INTO OKA_BASE_TTABCLASSESTAB VALUES (9, 'Outros', '09');

-- The companies' accountants (register 0100), with the office they work for.
CREATE TABLE TCONTADOR_PADRAO (
  BDCODCONT INTEGER NOT NULL,
  BDNOMECONT VARCHAR(100),
  BDCPFCONT VARCHAR(14),
  BDCRCCONT VARCHAR(20),
  BDCODESC INTEGER,
  BDCEPCONT VARCHAR(10),
  BDLOGRCONT VARCHAR(20),
  BDENDCONT VARCHAR(100),
  BDNUMEROCONT VARCHAR(20),
  BDCOMPLCONT VARCHAR(60),
  BDBAIRROCONT VARCHAR(60),
  BDDDDCONT INTEGER,
  BDFONECONT VARCHAR(20),
  BDDDDFAXCONT INTEGER,
  BDFAXCONT VARCHAR(20),
  BDEMAILCONT VARCHAR(250),
  BDCODCID INTEGER,
  CONSTRAINT PK_TCONTADOR_PADRAO PRIMARY KEY (BDCODCONT)
);

-- ---- accounts: the company's chart and the ECF referential plans -------------------------------
-- Type (0 synthetic, 1 or 2 analytic) and registration date of an account of the chart.
ALTER TABLE PLANOS_TPLA
  ADD BDTIPCTA INTEGER,
  ADD BDDATACADCTA DATE;

-- The groups of accounts of the ECF and their code in the file (COD_NAT_CC of register 0500).
CREATE TABLE TGRUPOCTA_ECF (
  BDCODGRUPOCTAECF INTEGER NOT NULL,
  BDDESCRICAO VARCHAR(100),
  BDCODGRUPOCTAEXP VARCHAR(2),
  CONSTRAINT PK_TGRUPOCTA_ECF PRIMARY KEY (BDCODGRUPOCTAECF)
);

-- The accounts of the referential plans: name, type (0 synthetic, 1 or 2 analytic) and long code.
CREATE TABLE PLANOS_TPLA_ECF_PADRAO (
  BDCODPLAPADRAOREF INTEGER NOT NULL,
  BDCODTPLAREF INTEGER NOT NULL,
  BDNOMCTA VARCHAR(200),
  BDTIPCTA INTEGER,
  BDCTALON VARCHAR(40),
  CONSTRAINT PK_PLANOS_TPLA_ECF_PADRAO PRIMARY KEY (BDCODPLAPADRAOREF, BDCODTPLAREF)
);

-- An account of a chart mapped, for one year, to a referential account (null: not mapped yet)
-- and to an ECF group.
CREATE TABLE PLANOS_TPLA_ECF (
  BDANO INTEGER NOT NULL,
  BDCODPLAPADRAO INTEGER NOT NULL,
  BDCODTPLA INTEGER NOT NULL,
  BDCODPLAPADRAOREF INTEGER NOT NULL,
  BDCODTPLAREF INTEGER,
  BDCODGRUPOCTAECF INTEGER
);
CREATE INDEX IX_PLANOS_TPLA_ECF_CONTA ON PLANOS_TPLA_ECF (BDCODPLAPADRAO, BDCODTPLA, BDCODPLAPADRAOREF, BDANO);

-- ---- participants per company --------------------------------------------------------------------
-- The code a company's files name a participant by, from a reference on.
CREATE TABLE TTERCEIRO_EMP (
  BDCODEMP INTEGER NOT NULL,
  BDCODTER INTEGER NOT NULL,
  BDREFERENCIA INTEGER NOT NULL,
  BDCODIGOARQUIVO VARCHAR(60),
  CONSTRAINT PK_TTERCEIRO_EMP PRIMARY KEY (BDCODEMP, BDCODTER, BDREFERENCIA)
);

-- ---- what the export's code keepers collected ----------------------------------------------------
CREATE GLOBAL TEMPORARY TABLE TMP_TTERCEIRO_AUX (
  BDCODTER INTEGER NOT NULL,
  BDCODCID INTEGER
) ON COMMIT PRESERVE ROWS;

CREATE GLOBAL TEMPORARY TABLE TMP_TCADPRO_AUX (
  BDCODPROD INTEGER NOT NULL,
  BDCODSAIDA VARCHAR(60),
  BDPRODSER VARCHAR(20)
) ON COMMIT PRESERVE ROWS;

CREATE GLOBAL TEMPORARY TABLE TMP_OKA_BASE_TCADINFCOM_EXP (
  BDORDEMINFCOM INTEGER NOT NULL,
  BDCODINFCOM VARCHAR(60)
) ON COMMIT PRESERVE ROWS;

CREATE GLOBAL TEMPORARY TABLE TMP_OKA_BASE_TOBSERVACAO_EXP (
  BDCODOBS INTEGER NOT NULL
) ON COMMIT PRESERVE ROWS;

-- The accounts named by the file's registers, as the keepers hold them: codes are texts.
CREATE GLOBAL TEMPORARY TABLE TMP_PLANOS_TPLA_ECF (
  BDANO VARCHAR(10),
  BDCODTPLA VARCHAR(60),
  BDCODPLAPADRAO VARCHAR(20),
  BDCODTPLAREF VARCHAR(60),
  BDCODPLAPADRAOREF VARCHAR(20)
) ON COMMIT PRESERVE ROWS;
