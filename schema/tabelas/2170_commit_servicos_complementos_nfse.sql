-- Complements of NFS-e service entries. Belo Horizonte's ISS complement of a service entry is staged with its entry in an import session
-- and copied under the entry's final key by the commit of the session; as a table of the service
-- document's tree, a replaced or deleted entry takes its row with it.
-- @sessao OKA_EMP_TMOVSERBHISS

UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDPROCEDIMENTO, BDORDEM, BDTIPODOC, BDTABELAPAI, BDCHAVES, BDCHAVESPAI, BDCOPIA, BDVINCULO, BDCANCELADO)
  VALUES ('OKA_EMP_TMOVSERBHISS', 'TMP_OKA_EMP_TMOVSERBHISS_TEMP', NULL, 35, 'SER', NULL, NULL, NULL, 1, 0, NULL) MATCHING (BDTABELA);

-- The reform's IBS/CBS rows of the service items the national NFS-e layouts give, staged and
-- committed under their item like its A170 row.
-- @sessao OKA_EMP_TMOVSER_IBSCBS

UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDPROCEDIMENTO, BDORDEM, BDTIPODOC, BDTABELAPAI, BDCHAVES, BDCHAVESPAI, BDCOPIA, BDVINCULO, BDCANCELADO)
  VALUES ('OKA_EMP_TMOVSER_IBSCBS', 'TMP_OKA_EMP_TMOVSER_IBSCBS_TEMP', NULL, 13, 'SER', 'OKA_EMP_TMOVSERITENS', 'BDCODEMP,BDCHAVE,BDORDEM', NULL, 1, 0, NULL) MATCHING (BDTABELA);
