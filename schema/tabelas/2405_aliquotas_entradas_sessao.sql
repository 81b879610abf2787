-- The rows by ICMS rate of an entry's item lines in the entries' document tree, under the item
-- lines, as the exits' rows are: deleting a stored entry or replacing it with a staged one takes
-- them with it, the orphan check walks them, and an entries' import session that stages them has
-- them copied by its commit (SP_COMMIT_IMP_ENTRADA) under the entry's final key. Before, a deleted
-- entry left its rows by rate behind, unseen by the orphan check.
-- @sessao OKA_EMP_TMOVENTVARALIQ

UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDPROCEDIMENTO, BDORDEM, BDTIPODOC, BDTABELAPAI, BDCHAVES, BDCHAVESPAI, BDCOPIA, BDVINCULO, BDCANCELADO)
  VALUES ('OKA_EMP_TMOVENTVARALIQ', 'TMP_OKA_EMP_TMOVENTVARALIQ_TEMP', NULL, 12, 'ENT', 'OKA_EMP_TMOVENTITENS', 'BDCODEMP,BDCHAVE,BDORDEM', NULL, 1, 0, NULL) MATCHING (BDTABELA);
