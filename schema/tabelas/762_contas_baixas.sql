-- Account lookups of settlements: the payment accounts of an on-line configuration, the company's
-- general parameters by reference (how withheld income tax is assessed: 1 = cash basis, for tax
-- withheld on the company's revenue and on what it takes) and the public-body mark of participants
-- by reference.

CREATE TABLE OKA_BASE_TEMPPARGER (
  BDCODEMP INTEGER NOT NULL,
  BDREFEMP INTEGER NOT NULL,
  BDTIPOAPURACAORETIR INTEGER,
  BDTIPOAPURACAORETIRTOM INTEGER,
  BDBAIXARETINTEGRAL VARCHAR(5),
  CONSTRAINT PK_OKA_BASE_TEMPPARGER PRIMARY KEY (BDCODEMP, BDREFEMP)
);
