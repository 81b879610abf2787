-- What the PER/DCOMP files, the DMED file and the DCTFWeb hand-off read besides the entries: the export data of an
-- outgoing entry, the products' Reintegra eligibility by NCM, the countries' federal code, the
-- company's health-register numbers and the municipal activities left out of the DMED.

-- The export data of an outgoing entry (same company and key): the kind of export note (0 direct
-- export, 1 through a commercial exporter, 2 the note type of file A4), the export registration and
-- declaration numbers, the clearance number and value, the destination country and the currency.
-- A child of the outgoing entry, deleted with it; typed on its own screen, never staged by an import.
CREATE TABLE OKA_EMP_TMOVSERPERDCOMP (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDCODPAIS INTEGER,
  BDTIPONOTA INTEGER,
  BDNRREGISTRO VARCHAR(20),
  BDNUMERODE VARCHAR(20),
  BDVLRDESPACHO NUMERIC(18, 4),
  BDNRDESPACHO VARCHAR(20),
  BDMOEDA VARCHAR(60),
  CONSTRAINT PK_OKA_EMP_TMOVSERPERDCOMP PRIMARY KEY (BDCODEMP, BDCHAVE)
);

UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDPROCEDIMENTO, BDORDEM, BDTIPODOC, BDTABELAPAI, BDCHAVES, BDCHAVESPAI, BDCOPIA, BDVINCULO, BDCANCELADO)
  VALUES ('OKA_EMP_TMOVSERPERDCOMP', NULL, NULL, 20, 'SAI', NULL, NULL, NULL, 0, 0, NULL) MATCHING (BDTABELA);

-- 'TRUE' when the export revenue of products of the NCM takes part in the Reintegra.
ALTER TABLE TNCM ADD BDREINTEGRA VARCHAR(5) DEFAULT 'FALSE';

-- The country's code in the federal tables (the export-note files write it in three digits).
ALTER TABLE TPAIS ADD BDCODFED VARCHAR(5);

-- The DMED declarant's registration with the health agency and its health-establishment number.
ALTER TABLE TEMPRESAS
  ADD BDREGISTROANSDMED VARCHAR(20),
  ADD BDNUMEROCNESDMED VARCHAR(20);

-- 'TRUE' when services of the activity are not declared in the DMED.
ALTER TABLE TATVMUNICIPAL ADD BDNAOEXPORTADMED VARCHAR(5) DEFAULT 'FALSE';

-- 'TRUE' when the federal portal is logged into by hand in the DCTFWeb hand-off.
ALTER TABLE TPARGER ADD BDLOGIN VARCHAR(5) DEFAULT 'FALSE';
