-- Registries of observations (OKA_BASE_TOBSERVACAO) and of complementary information
-- (OKA_BASE_TCADINFCOM): free texts that entry items, adjustment records and SPED registers point to.
-- A row with BDCODEMP NULL is shared by every company. Imports stage new texts in the session tables
-- "TMP_" + table + "_TEMP" (company 0 there stands for a shared row); the merge procedures below
-- write the staged rows of one session into the registry and leave in each staged row's BDEDITCHAVE
-- the code (order number) the text has in the registry, which the linking of dependent rows reads.

-- @sessao OKA_BASE_TOBSERVACAO
CREATE TABLE OKA_BASE_TOBSERVACAO (
  BDCODOBS INTEGER NOT NULL,
  BDCODEMP INTEGER,
  BDCODEXP VARCHAR(60),
  BDNOMEOBS VARCHAR(8000),
  BDTIPOOBS INTEGER,
  BDCODTIPO INTEGER,
  BDINRE962022 INTEGER DEFAULT 0,
  CONSTRAINT PK_OKA_BASE_TOBSERVACAO PRIMARY KEY (BDCODOBS)
);
CREATE INDEX IX_OKA_BASE_TOBSERVACAO_EMP ON OKA_BASE_TOBSERVACAO (BDCODEMP);

-- BDDESCMD5 holds the 32 hexadecimal digits of the digest of the text alone, so that a later import
-- finds the text by it. BDDESCINFCOMHASH is kept by the database (trigger below).
-- @sessao OKA_BASE_TCADINFCOM
CREATE TABLE OKA_BASE_TCADINFCOM (
  BDORDEMINFCOM INTEGER NOT NULL,
  BDCODEMP INTEGER,
  BDCODINFCOM VARCHAR(6),
  BDCODTIPO INTEGER,
  BDDESCINFCOM VARCHAR(8000),
  BDDESCMD5 VARCHAR(32),
  BDDESCINFCOMHASH BIGINT,
  CONSTRAINT PK_OKA_BASE_TCADINFCOM PRIMARY KEY (BDORDEMINFCOM)
);
CREATE INDEX IX_OKA_BASE_TCADINFCOM_HASH ON OKA_BASE_TCADINFCOM (BDDESCINFCOMHASH);
CREATE INDEX IX_OKA_BASE_TCADINFCOM_MD5 ON OKA_BASE_TCADINFCOM (BDDESCMD5);
