-- The IPI CST registry (code -> CST text), beside the ICMS, PIS and COFINS ones; made here only when
-- the database has none yet.

CREATE TABLE OKA_BASE_TTABCSTIPI (
  BDCODCSTIPI INTEGER NOT NULL,
  BDCSTIPI VARCHAR(3),
  BDDESCSTIPI VARCHAR(300),
  PRIMARY KEY (BDCODCSTIPI)
);
