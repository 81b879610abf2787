-- ICMS anticipation of incoming items: the rows of the grossed-up method (OKA_EMP_TMOVENTANTIMP), the
-- rows of the differential method, one per item and origin rate (OKA_EMP_TMOVENTANTPR), the yearly
-- base reduction of Tocantins, and the company switches the anticipation importers read.

-- @sessao OKA_EMP_TMOVENTANTPR
CREATE TABLE OKA_EMP_TMOVENTANTPR (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDORDEMANT INTEGER NOT NULL,
  BDBASEANT NUMERIC(18, 4),
  BDALIQORIGEM NUMERIC(18, 4),
  BDALIQDESTINO NUMERIC(18, 4),
  BDVLRANT NUMERIC(18, 4),
  BDALIQRED NUMERIC(18, 4),
  CONSTRAINT PK_OKA_EMP_TMOVENTANTPR PRIMARY KEY (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMANT)
);

-- Base reduction of the Tocantins anticipation, by year.
CREATE TABLE OKA_BASE_ALIQ_ICMS_TO (
  BDANO INTEGER NOT NULL,
  BDALIQ NUMERIC(18, 4),
  CONSTRAINT PK_OKA_BASE_ALIQ_ICMS_TO PRIMARY KEY (BDANO)
);
