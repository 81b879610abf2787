-- The C850 rows of CF-e SAT exits imported from a SPED file are staged with their exits, in the
-- exits' import session: the commit of the session copies them under the exit's final key (their
-- manager copies nothing itself).
-- @sessao OKA_EMP_TC850SAI
UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDPROCEDIMENTO, BDORDEM, BDTIPODOC, BDTABELAPAI, BDCHAVES, BDCHAVESPAI, BDCOPIA, BDVINCULO, BDCANCELADO)
  VALUES ('OKA_EMP_TC850SAI', 'TMP_OKA_EMP_TC850SAI_TEMP', NULL, 40, 'SAI', NULL, NULL, NULL, 1, 0, NULL) MATCHING (BDTABELA);
