-- The withholdings of the note, which every NF-e entry brings, copied by the commit of an entries
-- import session (SP_COMMIT_IMP_ENTRADA) under the entry's final key, as the exits' commit copies
-- theirs (the document's SPED complement, C100, is registered with the SPED run's children).
-- Registered in the entry's document tree, they are removed, replaced and checked for orphans with
-- their entry too.
UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDPROCEDIMENTO, BDORDEM, BDTIPODOC, BDTABELAPAI, BDCHAVES, BDCHAVESPAI, BDCOPIA, BDVINCULO, BDCANCELADO)
  VALUES ('OKA_EMP_TMOVENTRET', 'TMP_OKA_EMP_TMOVENTRET_TEMP', NULL, 40, 'ENT', NULL, NULL, NULL, 1, 0, NULL) MATCHING (BDTABELA);

-- The documents a session commit copied are looked up by their staged key (the staged rows that
-- follow them) and by their final key (the stored rows they replace), once per row of every copied
-- table: both searches by index, so that the commit grows with the rows and not with their square.
CREATE INDEX IX_TMP_COMMIT_IMP_SAIDA_SESSAO ON TMP_COMMIT_IMP_SAIDA (BDSESSAO, BDCODEMP, BDCHAVESESSAO);
CREATE INDEX IX_TMP_COMMIT_IMP_SAIDA_CHAVE ON TMP_COMMIT_IMP_SAIDA (BDCODEMP, BDCHAVE);
