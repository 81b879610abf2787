-- Import columns of the staged C176 rows: the participants' name, CNPJ/CPF and state registration
-- as the file gave them, and the markers of the codes the server is to link.

-- Convênio 115 item complements of outgoing product lines: C510 (energy and gas, with the return
-- mark) and D510 (communication and telecom), one row per product line. Their managers copy the
-- staged rows themselves when an import is confirmed.
-- @sessao OKA_EMP_TENEGAS
CREATE TABLE OKA_EMP_TENEGAS (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDORDEMPRO INTEGER NOT NULL,
  BDCODCLAENETEL INTEGER,
  BDINDREC INTEGER,
  BDDEVOLUCAO VARCHAR(5),
  CONSTRAINT PK_OKA_EMP_TENEGAS PRIMARY KEY (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO)
);

-- @sessao OKA_EMP_TENETELE
CREATE TABLE OKA_EMP_TENETELE (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDORDEMPRO INTEGER NOT NULL,
  BDCODCLAENETEL INTEGER,
  BDINDREC INTEGER,
  CONSTRAINT PK_OKA_EMP_TENETELE PRIMARY KEY (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO)
);
