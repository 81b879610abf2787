-- The cost-centre lines staged with the exits of an import session (typed, imported or written by
-- an automatic plan) are stored with the exits when the session is committed, under each exit's
-- final key; without this row they would be dropped with the session.
UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDORDEM)
  VALUES ('OKA_EMP_TMOVCCSAI', 'TMP_OKA_EMP_TMOVCCSAI_TEMP', 15) MATCHING (BDTABELA);
