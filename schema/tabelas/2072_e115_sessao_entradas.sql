-- The staged item lines of entries keep the IPI and ST the import excluded from them (the values an
-- E115 action of those categories gives a line held in memory), and the entries' commit generates
-- the E115 values of the item lines it copies (SP_GERA_E115_SESSAO_ENTRADA), before the lines
-- themselves (order 5, the lines' is 10). The registry row names no table of the documents' tree: it
-- hangs on itself, so no removal of a stored entry's tree reads it.
-- @sessao-coluna OKA_EMP_TMOVENTITENS BDIMPEXCLIPI NUMERIC(15,6)
-- @sessao-coluna OKA_EMP_TMOVENTITENS BDIMPEXCLST NUMERIC(15,6)
UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDPROCEDIMENTO, BDORDEM, BDTIPODOC, BDTABELAPAI, BDCHAVES, BDCHAVESPAI, BDCOPIA, BDVINCULO, BDCANCELADO)
  VALUES ('SP_GERA_E115_SESSAO_ENTRADA', NULL, 'SP_GERA_E115_SESSAO_ENTRADA', 5, 'ENT', 'SP_GERA_E115_SESSAO_ENTRADA', NULL, NULL, 1, 0, NULL) MATCHING (BDTABELA);
