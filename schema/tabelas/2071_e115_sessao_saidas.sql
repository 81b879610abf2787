-- The exits' commit generates the E115 values of the item lines it copies (SP_GERA_E115_SESSAO_SAIDA),
-- before the lines themselves (order 5, the lines' is 10). The row names no table of the documents'
-- tree: it hangs on itself, so no removal of a stored exit's tree reads it.
UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDPROCEDIMENTO, BDORDEM, BDTIPODOC, BDTABELAPAI, BDCHAVES, BDCHAVESPAI, BDCOPIA, BDVINCULO, BDCANCELADO)
  VALUES ('SP_GERA_E115_SESSAO_SAIDA', NULL, 'SP_GERA_E115_SESSAO_SAIDA', 5, 'SAI', 'SP_GERA_E115_SESSAO_SAIDA', NULL, NULL, 1, 0, NULL) MATCHING (BDTABELA);
