-- Fuel data (register C171) of the incoming product lines: the storage tank that received the fuel
-- and the quantity or volume put into it, one row per tank, numbered within the entry.

-- @sessao OKA_EMP_TC171ENT
CREATE TABLE OKA_EMP_TC171ENT (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDORDEMPRO INTEGER NOT NULL,
  BDORDEMC171 INTEGER NOT NULL,
  BDNUMTANQUE INTEGER,
  BDQTDEVOLUME NUMERIC(18, 4),
  CONSTRAINT PK_OKA_EMP_TC171ENT PRIMARY KEY (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDORDEMC171)
);
