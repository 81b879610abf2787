-- The transport complement of exits staged by an import reaches its table at the exits commit,
-- under the exit's final key (its manager copies nothing itself).
UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDORDEM)
  VALUES ('OKA_EMP_TMOVSAIGRF', 'TMP_OKA_EMP_TMOVSAIGRF_TEMP', 40) MATCHING (BDTABELA);
