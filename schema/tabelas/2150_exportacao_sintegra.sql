-- The Sintegra export: the export data kept with each outgoing note (register 85 and the link to
-- its register 86 lines), and what the export reads of the host's registries (the company's short
-- name, the responsible partner's phone).

-- Export data of an exit: declaration, registration, bill of lading and their dates, the country
-- of destination and the kind of transport document. A child of the exit (company and key of
-- OKA_EMP_TMOVSAI): deleting or replacing the exit removes it.
-- @sessao OKA_EMP_TMOVSAIEXP
CREATE TABLE OKA_EMP_TMOVSAIEXP (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDCODPAIS INTEGER,
  BDCODTER INTEGER,
  BDNUMDECLARACAO VARCHAR(14),
  BDDATADECLARACAO DATE,
  BDNUMREGISTRO VARCHAR(12),
  BDDATAREGISTRO DATE,
  BDNUMCONHECIMENTO VARCHAR(16),
  BDDATACONHECIMENTO DATE,
  BDAVERBACAO VARCHAR(20),
  BDORDEMDOCCARGA INTEGER,
  BDDATAEXP DATE,
  BDRELACIONAMENTO INTEGER,
  BDNATEXP INTEGER,
  CONSTRAINT PK_OKA_EMP_TMOVSAIEXP PRIMARY KEY (BDCODEMP, BDCHAVE, BDORDEM)
);

-- In the tree of the exit: the commit of an exits session copies the staged rows under the exit's
-- final key, and a delete or replacement of the exit removes them.
UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDPROCEDIMENTO, BDORDEM, BDTIPODOC, BDTABELAPAI, BDCHAVES, BDCHAVESPAI, BDCOPIA, BDVINCULO, BDCANCELADO)
  VALUES ('OKA_EMP_TMOVSAIEXP', 'TMP_OKA_EMP_TMOVSAIEXP_TEMP', NULL, 40, 'SAI', NULL, NULL, NULL, 1, 0, NULL) MATCHING (BDTABELA);

-- The company's short name (the export's progress labels).
ALTER TABLE TEMPRESAS ADD BDNOMREDUZEMP VARCHAR(60);

-- The partner's phone with its area code (the contact of register 11).
ALTER TABLE EMPRESAS_TSOC_REF
  ADD BDDDDSOC INTEGER,
  ADD BDTELRESSOC VARCHAR(20);
