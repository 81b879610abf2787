-- The INSS deduction row of an entry and the cost-centre lines of its items, staged with the entry
-- in the entries' import session and copied by the entries' commit (SP_COMMIT_IMP_ENTRADA) under
-- the entry's final key, as the exits' commit copies theirs (OKA_EMP_TMOVSAIDED, OKA_EMP_TMOVCCSAI).
-- An import that stages its entries writes both while the entry is written; held in memory beside a
-- staged entry they would be lost, and the commit refuses the run. The cost-centre lines stay in
-- the items' tree (replaced, deleted and checked for orphans with their entry), and the automatic
-- plan still writes its lines for the entries stored.

-- The cost-centre lines' session table (made for the set-based accounting of stored entries)
-- takes the columns every staged table has: the mark of a row the review holds back and the key
-- of a stored entry a staged one replaces.
ALTER TABLE TMP_OKA_EMP_TMOVCCENT_TEMP ADD BDALTERCHAVE INTEGER, ADD BDINCONSISTENTE INTEGER;

UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDPROCEDIMENTO, BDORDEM, BDTIPODOC, BDTABELAPAI, BDCHAVES, BDCHAVESPAI, BDCOPIA, BDVINCULO, BDCANCELADO)
  VALUES ('OKA_EMP_TMOVENTDED', 'TMP_OKA_EMP_TMOVENTDED_TEMP', NULL, 40, 'ENT', NULL, NULL, NULL, 1, 0, NULL) MATCHING (BDTABELA);
UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDPROCEDIMENTO, BDORDEM, BDTIPODOC, BDTABELAPAI, BDCHAVES, BDCHAVESPAI, BDCOPIA, BDVINCULO, BDCANCELADO)
  VALUES ('OKA_EMP_TMOVCCENT', 'TMP_OKA_EMP_TMOVCCENT_TEMP', NULL, 15, 'ENT', 'OKA_EMP_TMOVENTITENS', 'BDCODEMP,BDCHAVE,BDORDEM', NULL, 1, 0, NULL) MATCHING (BDTABELA);
