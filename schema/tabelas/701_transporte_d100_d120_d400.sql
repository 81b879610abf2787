-- Transport documents of entries: the D100 complement of incoming and outgoing entries (its exits
-- staged by an import reach their table at the exits commit), the D120 municipalities of the D110
-- items of exits, and the daily movement summary of passenger tickets of exits (D400) with its
-- cancelled documents (D411) and its values by municipality of origin (D420).

-- ---- D120 municipalities of the D110 items of exits ---------------------------------------------------
-- @sessao OKA_EMP_TD120COMPCON
CREATE TABLE OKA_EMP_TD120COMPCON (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEMST INTEGER NOT NULL,
  BDORDEMD120 INTEGER NOT NULL,
  BDCODCIDORIG INTEGER,
  BDCODCIDDEST INTEGER,
  BDPLACAVEICULO VARCHAR(10),
  BDCODUF INTEGER,
  CONSTRAINT PK_OKA_EMP_TD120COMPCON PRIMARY KEY (BDCODEMP, BDCHAVE, BDORDEMST, BDORDEMD120)
);

-- The detail rows have no natural key (a municipality may be absent, a document repeated while it
-- is typed): BDORDEM is a row number from a sequence, given by the manager or, when absent, by the
-- triggers of the table and of its session table.
-- @sessao OKA_EMP_TD411SAI
CREATE TABLE OKA_EMP_TD411SAI (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDCODIGO INTEGER,
  BDNUMDOC INTEGER,
  CONSTRAINT PK_OKA_EMP_TD411SAI PRIMARY KEY (BDCODEMP, BDCHAVE, BDORDEM)
);

-- @sessao OKA_EMP_TD420SAI
CREATE TABLE OKA_EMP_TD420SAI (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDCODIGO INTEGER,
  BDCODCID INTEGER,
  BDNOMCID VARCHAR(40),
  BDVLRSERCOMP NUMERIC(18, 4),
  BDBASEICMS NUMERIC(18, 4),
  BDALIQICMS NUMERIC(18, 4),
  BDVLRICMS NUMERIC(18, 4),
  CONSTRAINT PK_OKA_EMP_TD420SAI PRIMARY KEY (BDCODEMP, BDCHAVE, BDORDEM)
);

CREATE SEQUENCE GEN_ORDEM_OKA_EMP_TD411SAI;

CREATE SEQUENCE GEN_ORDEM_OKA_EMP_TD420SAI;
