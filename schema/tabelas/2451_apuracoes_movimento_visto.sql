-- What each assessment of a company's month saw of the month's documents (their count, keys,
-- values, situations and last change, as one text), written in the assessment's transaction. An
-- export of the month compares it with the documents it reads: a month changed since its assessment
-- (notes imported after it, or while it ran) is refused until it is assessed again.
CREATE TABLE TAPURACAO_MOVIMENTO (
  BDCODEMP INTEGER NOT NULL,
  BDREFERENCIA INTEGER NOT NULL,
  BDAPURACAO VARCHAR(20) NOT NULL,
  BDMOVIMENTO VARCHAR(1000) NOT NULL,
  BDDATAHORA TIMESTAMP,
  CONSTRAINT PK_TAPURACAO_MOVIMENTO PRIMARY KEY (BDCODEMP, BDREFERENCIA, BDAPURACAO)
);
