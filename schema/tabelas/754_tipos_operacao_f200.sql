-- Types of real-estate operations (F200), a shared registry the cost-centre plan keys filter by.

CREATE TABLE OKA_BASE_TTABTIPOOPF200 (
  BDCODTIPOOPER INTEGER NOT NULL,
  BDDESCRICAO VARCHAR(100),
  PRIMARY KEY (BDCODTIPOOPER)
);
