-- The staged tables the commit of an exits import session (SP_COMMIT_IMP_SAIDA) copies, one row
-- per table: the session table's rows of the consistent exits are copied into the table under the
-- exit's final key (BDCHAVE), by SP_COPIA_SESSAO_SAIDA, or, for a table keyed otherwise, by the
-- procedure BDPROCEDIMENTO, called with the session number. Tables are copied in BDORDEM order,
-- before the exits themselves. A later schema file adds its tables here with UPDATE OR INSERT
-- (the procedure is never redefined for a new table).
CREATE TABLE TCOMMIT_IMP_SAIDA_TABELAS (
  BDTABELA VARCHAR(63) NOT NULL PRIMARY KEY,
  BDTABELASESSAO VARCHAR(63),
  BDPROCEDIMENTO VARCHAR(63),
  BDORDEM INTEGER DEFAULT 100 NOT NULL
);

UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDORDEM)
  VALUES ('OKA_EMP_TMOVSAIITENS', 'TMP_OKA_EMP_TMOVSAIITENS_TEMP', 10) MATCHING (BDTABELA);
UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDORDEM)
  VALUES ('OKA_EMP_TMOVSAIFUNRURAL', 'TMP_OKA_TMOVSAIFUNRURAL_TEMP', 30) MATCHING (BDTABELA);
