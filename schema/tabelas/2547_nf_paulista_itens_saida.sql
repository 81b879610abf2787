-- The NF Paulista amounts of an exit item: its total freight and total insurance, which the model 2
-- file of the NF Paulista export sums per note. One row per item of OKA_EMP_TMOVSAIITENS; a child
-- of the item in the document trees, so that deleting or importing again an exit takes it along;
-- no import brings it (typed on the item's screen only), so an import session stages none.
CREATE TABLE OKA_EMP_TMOVSAI_INF_NF_SP (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDVLRTOTFRETE DOUBLE PRECISION,
  BDVLRTOTSEGURO DOUBLE PRECISION,
  CONSTRAINT PK_OKA_EMP_TMOVSAI_INF_NF_SP PRIMARY KEY (BDCODEMP, BDCHAVE, BDORDEM)
);

UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDPROCEDIMENTO, BDORDEM, BDTIPODOC, BDTABELAPAI, BDCHAVES, BDCHAVESPAI, BDCOPIA, BDVINCULO, BDCANCELADO)
  VALUES ('OKA_EMP_TMOVSAI_INF_NF_SP', NULL, NULL, 900, 'SAI', 'OKA_EMP_TMOVSAIITENS', 'BDCODEMP,BDCHAVE,BDORDEM', NULL, 0, 0, NULL) MATCHING (BDTABELA);
