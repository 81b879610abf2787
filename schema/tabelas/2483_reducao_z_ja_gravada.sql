-- The catalogue row of a staged reading whose machine already has a stored reading of the same day,
-- CRO and CRZ (and that replaces no stored reading): the confirmation keeps it staged instead of
-- storing the day twice.
INSERT INTO TINCONSISTENCIAS (BDID, BDORDEM, BDCODEMP, BDTIPO, BDMENSAGEM, BDCHAVE, BDCODINCONSISTENCIA, BDDESCRICAO, BDCLASSIFICACAO)
  VALUES (0, 844, NULL, NULL, NULL, NULL, 844, 'redução Z já gravada na base (mesma máquina, data, CRO e CRZ)!', 'REDZ');
