-- The further DMED beneficiaries of a service entry are staged with the entry in an import session,
-- as its DMED row is, and copied under the entry's final key by the commit of the session: the
-- tree of a service entry staged in packets keeps every table it may hold.
-- @sessao OKA_EMP_TMOVSERDMEDBEM

UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDPROCEDIMENTO, BDORDEM, BDTIPODOC, BDTABELAPAI, BDCHAVES, BDCHAVESPAI, BDCOPIA, BDVINCULO, BDCANCELADO)
  VALUES ('OKA_EMP_TMOVSERDMEDBEM', 'TMP_OKA_EMP_TMOVSERDMEDBEM_TEMP', NULL, 36, 'SER', NULL, NULL, NULL, 1, 0, NULL) MATCHING (BDTABELA);
