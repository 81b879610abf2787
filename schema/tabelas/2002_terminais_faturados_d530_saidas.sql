-- Staged billed terminals (D530) of communication exits: the commit of an exits session copies them
-- under the exit's final key with their D500 rows. Without this the SPED import's staged terminals
-- were discarded with the session.
UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDPROCEDIMENTO, BDORDEM, BDTIPODOC, BDTABELAPAI, BDCHAVES, BDCHAVESPAI, BDCOPIA, BDVINCULO, BDCANCELADO)
  VALUES ('OKA_EMP_TD530SAI', 'TMP_OKA_EMP_TD530SAI_TEMP', NULL, 40, 'SAI', NULL, NULL, NULL, 1, 0, NULL) MATCHING (BDTABELA);
