-- IPI class quantities (register C178) of the outgoing product lines: the IPI class, the value per
-- unit and the quantity of units, one row per product line; staged rows of an exits import are
-- copied when the exits are committed.

-- @sessao OKA_EMP_TMOVPROSAIC178
CREATE TABLE OKA_EMP_TMOVPROSAIC178 (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDORDEMPRO INTEGER NOT NULL,
  BDORDEMCLAIPI INTEGER,
  BDVLRUNIDADE DOUBLE PRECISION,
  BDQTDUNIDADE DOUBLE PRECISION,
  CONSTRAINT PK_OKA_EMP_TMOVPROSAIC178 PRIMARY KEY (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO)
);
