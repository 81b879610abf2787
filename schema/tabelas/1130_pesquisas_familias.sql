-- Registries of later subsystems that the code-search edit's lookups read, with the columns they
-- read (the subsystems that own them complete them), and the columns the operation-nature edit
-- reads of the company and the lookups read of contracts and tax guides.

-- Motives of the GIA-MG occurrences, each of one occurrence type.
CREATE TABLE OKA_BASE_TTABMOTOCOMG (
  BDORDEMMOTIVO INTEGER NOT NULL PRIMARY KEY,
  BDCODTPOCO INTEGER,
  BDCODMOTIVO INTEGER,
  BDDESCRICAO VARCHAR(300)
);
CREATE INDEX IX_OKA_BASE_TTABMOTOCOMG_TIPO ON OKA_BASE_TTABMOTOCOMG (BDCODTPOCO);

-- A company's e-CredAc legal framings: a framing number within the company, the months it is valid
-- (BDREFFIM null or 0: still valid) and the provision of OKA_BASE_TENQLEGAL.
CREATE TABLE OKA_EMP_TENQLEGAL_ECREDAC (
  BDCODEMP INTEGER NOT NULL,
  BDCODENQLEGAL INTEGER NOT NULL,
  BDREFINI INTEGER,
  BDREFFIM INTEGER,
  BDCODLEGAL INTEGER,
  CONSTRAINT PK_OKA_EMP_TENQLEGAL_ECREDAC PRIMARY KEY (BDCODEMP, BDCODENQLEGAL)
);

-- Uses of a special ICMS credit (register 1210), children of a 1200 row by company and key.
CREATE TABLE OKA_EMP_TICMSSPED1210 (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDORDEM55 INTEGER,
  CONSTRAINT PK_OKA_EMP_TICMSSPED1210 PRIMARY KEY (BDCODEMP, BDCHAVE, BDORDEM)
);

-- Income paid that a company declares, looked up by company.
CREATE TABLE OKA_EMP_TLANDEMCRENDPAGOS (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  CONSTRAINT PK_OKA_EMP_TLANDEMCRENDPAGOS PRIMARY KEY (BDCODEMP, BDCHAVE)
);

-- EFD-Reinf R-2060 adjustment codes.
CREATE TABLE OKA_BASE_TTABCODAJU_R2060 (
  BDCODAJUR2060 INTEGER NOT NULL PRIMARY KEY,
  BDDESCAJUR2060 VARCHAR(300)
);

-- The description of a real-estate contract, shown beside its number.
ALTER TABLE TCONTRATO_IMOBILIARIO ADD BDDESCCOMP VARCHAR(200);

-- What a DCOMP shows of an issued tax guide: its revenue code, due date and amounts.
ALTER TABLE TDARFPADRAO ADD BDCODREC INTEGER;
ALTER TABLE TDARFPADRAO ADD BDDATAVCTO DATE;
ALTER TABLE TDARFPADRAO ADD BDMULTA NUMERIC(18, 4);
ALTER TABLE TDARFPADRAO ADD BDJUROS NUMERIC(18, 4);
ALTER TABLE TDARFPADRAO ADD BDTOTAL NUMERIC(18, 4);

-- The ICMS base reduction a Simples Nacional company applies to its entries and exits when the
-- nature does not give its own.
ALTER TABLE TEMPRESAS ADD BDREDBCICMSENT NUMERIC(18, 4);
ALTER TABLE TEMPRESAS ADD BDREDBCICMSSAI NUMERIC(18, 4);
