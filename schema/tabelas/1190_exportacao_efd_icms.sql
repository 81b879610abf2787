-- What the EFD ICMS/IPI export reads of a company's export parameters (each set in force from its
-- reference month until the next one) and of the company registry, and the key sequence of the
-- parameter sets.

-- Export parameters: participant code of the file (0 participant code, 1 CNPJ/CPF and IE,
-- 2 CNPJ/CPF, 3 the participant's code linked to the company), D300, consolidated D695 instead of
-- D600, the 1900 family, service documents, the account code of the file ('0' plan account, '1'
-- long code, '2' short name, '3' referential account), 0221, 1400, the fiscal incentive registers
-- and the layout indicator of block K (K010).
ALTER TABLE OKA_INT_TSPEDICMS
  ADD BDTIPOEXPCODPART INTEGER DEFAULT 0,
  ADD BDEXP_REG_D300 BOOLEAN DEFAULT FALSE,
  ADD BDREGD695 BOOLEAN DEFAULT FALSE,
  ADD BDEXP1900 BOOLEAN DEFAULT FALSE,
  ADD BDEXPSER BOOLEAN DEFAULT FALSE,
  ADD BDTIPOEXPCONTA VARCHAR(1) DEFAULT '0',
  ADD BDGERAR0221 BOOLEAN DEFAULT FALSE,
  ADD BDEXP1400 BOOLEAN DEFAULT FALSE,
  ADD BDEXPINCENTFISCAIS BOOLEAN DEFAULT FALSE,
  ADD BDINDK010 INTEGER DEFAULT 0;

-- Numbers of the parameter sets of a company (the key server's "ConfExpSpedFiscal").
CREATE SEQUENCE GEN_CHAVE_CONFEXPSPEDFISCAL;

-- The referential chart of accounts of the company, by registry reference.
ALTER TABLE TEMPRESAS_REF ADD BDCODPLAPADRAOREF INTEGER;

-- Identifiers of the runs of database procedures that produce export lines.
CREATE SEQUENCE GEN_EXTERNAL_FILE;
