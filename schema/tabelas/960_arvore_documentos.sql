-- The tree of each kind of stored document, written once as data: the kinds (their header table)
-- and, in TCOMMIT_IMP_SAIDA_TABELAS, every table that hangs on a document or on one of its rows
-- (child tables, link rows whose delete removes a posting or an E115 value, Simples Nacional rows,
-- apportionment lines). Replacing, rebuilding or deleting a document reads it, so that nothing of
-- the old rows stays behind; the tests' orphan check reads it too. A later file adds rows, not code.

-- Kinds of document and their header tables.
CREATE TABLE TDOCUMENTO_TIPOS (
  BDTIPODOC VARCHAR(10) NOT NULL,
  BDTABELA VARCHAR(63) NOT NULL,
  BDTABELASESSAO VARCHAR(63),
  BDDESCRICAO VARCHAR(60),
  PRIMARY KEY (BDTIPODOC)
);
INSERT INTO TDOCUMENTO_TIPOS (BDTIPODOC, BDTABELA, BDTABELASESSAO, BDDESCRICAO)
  VALUES ('DEM', 'OKA_EMP_TMOVDEMAISDOC_F100', NULL, 'Demais documentos');
INSERT INTO TDOCUMENTO_TIPOS (BDTIPODOC, BDTABELA, BDTABELASESSAO, BDDESCRICAO)
  VALUES ('ENT', 'OKA_EMP_TMOVENT', 'TMP_OKA_EMP_TMOVENT_TEMP', 'Lançamento de entrada');
INSERT INTO TDOCUMENTO_TIPOS (BDTIPODOC, BDTABELA, BDTABELASESSAO, BDDESCRICAO)
  VALUES ('REDZ', 'OKA_EMP_TREDZ', 'TMP_OKA_EMP_TREDZ_TEMP', 'Redução Z');
INSERT INTO TDOCUMENTO_TIPOS (BDTIPODOC, BDTABELA, BDTABELASESSAO, BDDESCRICAO)
  VALUES ('SAI', 'OKA_EMP_TMOVSAI', 'TMP_OKA_EMP_TMOVSAI_TEMP', 'Lançamento de saída');
INSERT INTO TDOCUMENTO_TIPOS (BDTIPODOC, BDTABELA, BDTABELASESSAO, BDDESCRICAO)
  VALUES ('SER', 'OKA_EMP_TMOVSER', 'TMP_OKA_EMP_TMOVSER_TEMP', 'Lançamento de serviço');

-- The documents whose trees a delete removes (company, document key): filled by the caller in its
-- transaction.
CREATE GLOBAL TEMPORARY TABLE TMP_ARVORE_EXCLUSAO (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL
) ON COMMIT DELETE ROWS;
