-- The rows by ICMS rate of an exit's item lines, staged with their exit in the exits' import session
-- (a bulk import sends its exits there in packets while its file is read) and copied by the exits'
-- commit under the exit's final key; in the document tree under the item lines, so that keying,
-- replacement of a stored exit, deletion and the orphan check walk them too.

UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDPROCEDIMENTO, BDORDEM, BDTIPODOC, BDTABELAPAI, BDCHAVES, BDCHAVESPAI, BDCOPIA, BDVINCULO, BDCANCELADO)
  VALUES ('OKA_EMP_TMOVSAIVARALIQ', 'TMP_OKA_EMP_TMOVSAIVARALIQ_TEMP', NULL, 12, 'SAI', 'OKA_EMP_TMOVSAIITENS', 'BDCODEMP,BDCHAVE,BDORDEM', NULL, 1, 0, NULL) MATCHING (BDTABELA);
