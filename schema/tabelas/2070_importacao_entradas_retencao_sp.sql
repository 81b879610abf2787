-- The São Paulo withheld ICMS-ST rows an import writes under an entry's item lines, staged with the
-- entry in the entries' import session and copied by the entries' commit under its final key, as
-- the exits' are (the session table goes by its short name: the long one passes 31 characters).

-- @sessao OKA_EMP_TMOVENTIMPRETSP

UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDPROCEDIMENTO, BDORDEM, BDTIPODOC, BDTABELAPAI, BDCHAVES, BDCHAVESPAI, BDCOPIA, BDVINCULO, BDCANCELADO)
  VALUES ('OKA_EMP_TMOVENTIMPRETSP', 'TMP_OKA_EMP_TENTIMPRETSP_TEMP', NULL, 17, 'ENT', 'OKA_EMP_TMOVENTITENS', 'BDCODEMP,BDCHAVE,BDORDEM', NULL, 1, 0, NULL) MATCHING (BDTABELA);
