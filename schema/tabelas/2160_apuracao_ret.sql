-- RET assessment of real-estate developments (registers 1800 and 1809 of the EFD Contribuições):
-- the header of each assessed head office and reference, the balances of cancelled contracts left
-- for later references, what the assessment reads of developments, revenue codes and DARF guides,
-- and the revenue code of each unit row of a total.

-- One row per assessed head office (BDCODEMP, also BDCODMATRIZ) and reference.
CREATE TABLE OKA_EMP_TRET1800GER (
  BDCODPERIODO INTEGER NOT NULL,
  BDCODEMP INTEGER NOT NULL,
  BDREFERENCIA INTEGER NOT NULL,
  BDCODMATRIZ INTEGER,
  CONSTRAINT PK_OKA_EMP_TRET1800GER PRIMARY KEY (BDCODPERIODO, BDCODEMP, BDREFERENCIA)
);

-- Refunds of cancelled contracts not yet deducted, per head office, development CNPJ and revenue
-- code, as they stand after reference BDREFERENCIA: the balance brought, the refunds of the month,
-- what the month's revenue took and what is left (BDSALDO) for the next references.
CREATE TABLE OKA_EMP_TRET1800SALDOS (
  BDCODMATRIZ INTEGER NOT NULL,
  BDCODEMP INTEGER NOT NULL,
  BDREFERENCIA INTEGER NOT NULL,
  BDCNPJINCORP VARCHAR(18) NOT NULL,
  BDCODREC INTEGER NOT NULL,
  BDSALDOANT NUMERIC(18,2),
  BDVLRDISTRATO NUMERIC(18,2),
  BDVLRUTILIZADO NUMERIC(18,2),
  BDSALDO NUMERIC(18,2),
  CONSTRAINT PK_OKA_EMP_TRET1800SALDOS PRIMARY KEY (BDCODMATRIZ, BDREFERENCIA, BDCNPJINCORP, BDCODREC)
);
CREATE INDEX IX_OKA_EMP_TRET1800SALDOS_EMP ON OKA_EMP_TRET1800SALDOS (BDCODEMP, BDREFERENCIA);

-- The revenue code of a unit row (that of its total).
ALTER TABLE OKA_EMP_TRET1800UNID ADD BDCODREC INTEGER;

-- A development under RET has a CNPJ of its own (the incorporation's) and pays the single tax under
-- a revenue code; the code's RET rate in percent.
ALTER TABLE OKA_EMP_TCADEMPREENDIMENTO
  ADD BDCNPJ VARCHAR(18),
  ADD BDCODREC INTEGER;
ALTER TABLE TCODREC ADD BDALIQUOTA NUMERIC(18,4);

-- The CNPJ a DARF guide is paid under (the development's for RET), and the payments of the guides.
ALTER TABLE TDARFPADRAO ADD BDCNPJDARF VARCHAR(18);
CREATE TABLE TDARFGERPGTO (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVEDARF INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDDATAPGTO DATE,
  BDVALORPGTO NUMERIC(18,2),
  CONSTRAINT PK_TDARFGERPGTO PRIMARY KEY (BDCODEMP, BDCHAVEDARF, BDORDEM)
);
