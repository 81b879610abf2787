-- The company's monthly accounting parameters (the accounting tab of its monthly data), from a
-- reference on: whether its branches keep their own books (BDCONTABILIZAFILIALSEP 'TRUE'), so that
-- the block M assessment posts each establishment's share of the tax due in its own books.
CREATE TABLE OKA_BASE_TEMPPARPLA (
  BDCODEMP INTEGER NOT NULL,
  BDREFEMP INTEGER NOT NULL,
  BDCONTABILIZAFILIALSEP VARCHAR(5) DEFAULT 'FALSE',
  CONSTRAINT PK_OKA_BASE_TEMPPARPLA PRIMARY KEY (BDCODEMP, BDREFEMP)
);
