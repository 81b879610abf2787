-- The ANP fuel codes (register 0206 of the EFD ICMS/IPI file): the code a product names and the code
-- written in the file. A company's product link may name its own fuel code, over the registry's.
CREATE TABLE OKA_BASE_TTABCOMBANP (
  BDCODCOMBANP INTEGER NOT NULL,
  BDREGEXP VARCHAR(20),
  BDDESCRICAO VARCHAR(300),
  CONSTRAINT PK_OKA_BASE_TTABCOMBANP PRIMARY KEY (BDCODCOMBANP)
);

ALTER TABLE TCADPRO_VINC ADD BDCODCOMBANP INTEGER;
