-- The INSS deductions of a service entry (OKA_EMP_TMOVSERDED, one row under the entry) join the
-- staged tables the commit of a services import session (SP_COMMIT_IMP_SERVICO) copies under the
-- entry's final key, and the entry's document tree: deleting, transferring or replacing a service
-- entry and the orphan check cover them as they cover its withholdings.

UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDPROCEDIMENTO, BDORDEM, BDTIPODOC, BDTABELAPAI, BDCHAVES, BDCHAVESPAI, BDCOPIA, BDVINCULO, BDCANCELADO)
  VALUES ('OKA_EMP_TMOVSERDED', 'TMP_OKA_EMP_TMOVSERDED_TEMP', NULL, 35, 'SER', NULL, NULL, NULL, 1, 0, NULL) MATCHING (BDTABELA);
