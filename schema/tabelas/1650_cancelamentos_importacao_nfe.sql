-- Cancellations and voided number ranges of an NF-e import run, handed to the server step that
-- applies them to the company's exits: one row per cancelled access key (masked) or voided range
-- ("INUT" with model, series and numbers), under the import session of the cancelled-exits or of
-- the voided-exits manager. Private to the connection that fills it.
CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TCANC_INUT_TEMP (
  BDSESSAO INTEGER NOT NULL,
  BDCHAVENFE VARCHAR(100),
  BDDATACANC TIMESTAMP,
  BDNOMEARQUIVO VARCHAR(255),
  BDMODELO INTEGER,
  BDSERIE VARCHAR(6),
  BDNUMDOCINI INTEGER,
  BDNUMDOCFIM INTEGER,
  BDIDPULVO INTEGER
) ON COMMIT PRESERVE ROWS;

-- Texts of what the server step could not apply. The importer compares them, as text, with the
-- messages of its own pass over the entries: both sides must read the same.
INSERT INTO TINCONSISTENCIAS (BDID, BDORDEM, BDCODEMP, BDTIPO, BDMENSAGEM, BDCHAVE, BDCODINCONSISTENCIA, BDDESCRICAO, BDCLASSIFICACAO)
  VALUES (0, 147, NULL, NULL, NULL, NULL, 147, 'Nota de inutilização não encontrada.', 'NFE');
INSERT INTO TINCONSISTENCIAS (BDID, BDORDEM, BDCODEMP, BDTIPO, BDMENSAGEM, BDCHAVE, BDCODINCONSISTENCIA, BDDESCRICAO, BDCLASSIFICACAO)
  VALUES (0, 148, NULL, NULL, NULL, NULL, 148, 'Nota de cancelamento com chave NFe não localizada.', 'NFE');

-- Whether an XML import takes only the documents that carry their protocol ("TRUE"/"FALSE").
ALTER TABLE TPARGER ADD BDAPENASPROTOCOLADA VARCHAR(5);

-- The installments an exits import stages (the NF-e notes' own, the automatic ones) are copied by
-- the commit of the session under the exit's final key; a cancelled exit loses them.
UPDATE OR INSERT INTO TCOMMIT_IMP_SAIDA_TABELAS (BDTABELA, BDTABELASESSAO, BDPROCEDIMENTO, BDORDEM, BDTIPODOC, BDTABELAPAI, BDCHAVES, BDCHAVESPAI, BDCOPIA, BDVINCULO, BDCANCELADO)
  VALUES ('OKA_EMP_TMOVSAIPAR', 'TMP_OKA_EMP_TMOVSAIPAR_TEMP', NULL, 50, 'SAI', NULL, NULL, NULL, 1, 0, 1) MATCHING (BDTABELA);

-- The keys the server issued for the new exits of a session while it is re-keyed (staged key ->
-- issued key), within the confirmation's transaction.
CREATE GLOBAL TEMPORARY TABLE TMP_CHAVES_SESSAO_SAIDA (
  BDANTIGA INTEGER NOT NULL,
  BDNOVA INTEGER NOT NULL
) ON COMMIT DELETE ROWS;
