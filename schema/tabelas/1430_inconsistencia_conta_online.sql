-- The catalogue row of the account problem the on-line accounting check writes (code 27: the
-- configuration has no account for a posting the entry needs), so that its messages carry their
-- reason.
INSERT INTO TINCONSISTENCIAS (BDID, BDORDEM, BDCODEMP, BDTIPO, BDMENSAGEM, BDCHAVE, BDCODINCONSISTENCIA, BDDESCRICAO, BDCLASSIFICACAO)
  VALUES (0, 27, NULL, NULL, NULL, NULL, 27, 'conta não encontrada', 'CONTABIL');
