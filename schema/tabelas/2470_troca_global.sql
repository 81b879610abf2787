-- Global replace of stored entries: the headers a status-history statement of the run marks, and
-- the texts of the justifications the replace writes in the status history.

-- The headers one status-history statement of a replace marks (filled by the statement before it).
CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TMOVTROCA_STATUS (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  CONSTRAINT PK_TMP_OKA_EMP_TMOVTROCA_STATUS PRIMARY KEY (BDCODEMP, BDCHAVE)
) ON COMMIT PRESERVE ROWS;

UPDATE OR INSERT INTO OKA_BASE_TJUSTIFICATIVATROCA (BDCODJUS, BDDESCRICAO) VALUES (2, 'Troca global: condição de pagamento alterada de à vista para a prazo') MATCHING (BDCODJUS);
UPDATE OR INSERT INTO OKA_BASE_TJUSTIFICATIVATROCA (BDCODJUS, BDDESCRICAO) VALUES (3, 'Troca global: condição de pagamento alterada de a prazo') MATCHING (BDCODJUS);
UPDATE OR INSERT INTO OKA_BASE_TJUSTIFICATIVATROCA (BDCODJUS, BDDESCRICAO) VALUES (4, 'Troca global: natureza de operação alterada para outro grupo de CFOP') MATCHING (BDCODJUS);
UPDATE OR INSERT INTO OKA_BASE_TJUSTIFICATIVATROCA (BDCODJUS, BDDESCRICAO) VALUES (5, 'Troca global: natureza de operação alterada') MATCHING (BDCODJUS);
UPDATE OR INSERT INTO OKA_BASE_TJUSTIFICATIVATROCA (BDCODJUS, BDDESCRICAO) VALUES (7, 'Troca global: modelo do documento alterado para outro grupo de modelos') MATCHING (BDCODJUS);
UPDATE OR INSERT INTO OKA_BASE_TJUSTIFICATIVATROCA (BDCODJUS, BDDESCRICAO) VALUES (8, 'Troca global: produto incluído em item sem produto') MATCHING (BDCODJUS);
UPDATE OR INSERT INTO OKA_BASE_TJUSTIFICATIVATROCA (BDCODJUS, BDDESCRICAO) VALUES (19, 'Troca global: lançamento com pendência') MATCHING (BDCODJUS);
UPDATE OR INSERT INTO OKA_BASE_TJUSTIFICATIVATROCA (BDCODJUS, BDDESCRICAO) VALUES (20, 'Troca global: modelo do documento alterado') MATCHING (BDCODJUS);
UPDATE OR INSERT INTO OKA_BASE_TJUSTIFICATIVATROCA (BDCODJUS, BDDESCRICAO) VALUES (21, 'Troca global: CST do PIS alterado de não tributado para tributado com PIS zerado') MATCHING (BDCODJUS);
UPDATE OR INSERT INTO OKA_BASE_TJUSTIFICATIVATROCA (BDCODJUS, BDDESCRICAO) VALUES (22, 'Troca global: CST da COFINS alterado de não tributado para tributado com COFINS zerada') MATCHING (BDCODJUS);
UPDATE OR INSERT INTO OKA_BASE_TJUSTIFICATIVATROCA (BDCODJUS, BDDESCRICAO) VALUES (23, 'Troca global: CST do IPI alterado de não tributado para tributado com IPI zerado') MATCHING (BDCODJUS);
UPDATE OR INSERT INTO OKA_BASE_TJUSTIFICATIVATROCA (BDCODJUS, BDDESCRICAO) VALUES (24, 'Troca global: CST do ICMS alterado de não tributado para tributado com ICMS zerado') MATCHING (BDCODJUS);
