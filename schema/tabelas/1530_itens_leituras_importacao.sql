-- The product code as the file gives it, kept on the session copies of the item totals of a Reducao
-- Z reading being imported, so that a product met again under the same totalizer is added to its
-- row, as in the in-memory import.
-- @sessao-coluna OKA_EMP_TREDZC425 BDCODSAIDA VARCHAR(60)
-- @sessao-coluna OKA_EMP_TREDZC425ALIQ BDCODSAIDA VARCHAR(60)
-- @sessao-coluna OKA_EMP_TREDZC425ALIQISS BDCODSAIDA VARCHAR(60)

-- The ISS note types and note situations of each city, with the code the city's files use.
CREATE TABLE OKA_BASE_TTABTPNF (
  BDCODTPNF INTEGER NOT NULL,
  BDCODCID INTEGER,
  BDCODTPNFEXP INTEGER,
  BDDESTPNF VARCHAR(100),
  PRIMARY KEY (BDCODTPNF)
);

CREATE TABLE OKA_BASE_TTABSITNFISS (
  BDCODSITNF INTEGER NOT NULL,
  BDCODCID INTEGER,
  BDCODSITNFEXP INTEGER,
  BDDESSITNFEXP VARCHAR(100),
  PRIMARY KEY (BDCODSITNF)
);
