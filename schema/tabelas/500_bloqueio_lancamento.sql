-- Period locks of entries: the entries of a company in [BDDATAINI, BDDATAFIM] may not be generated
-- or removed by a process (host screen; empty = every process) of a system (3 = fiscal module).
-- BDCODUSU empty: the lock holds for every user; a code: only for that user.

CREATE TABLE TBLOQUEIO_LANCAMENTO (
  BDCODIGO INTEGER NOT NULL,
  BDCODEMP INTEGER NOT NULL,
  BDSISTEMA INTEGER NOT NULL,
  BDPROCESSO VARCHAR(100),
  BDDATAINI DATE NOT NULL,
  BDDATAFIM DATE NOT NULL,
  BDCODUSU INTEGER,
  BDOBSERVACAO VARCHAR(200),
  PRIMARY KEY (BDCODIGO)
);
CREATE INDEX IX_TBLOQUEIO_LANCAMENTO_EMP ON TBLOQUEIO_LANCAMENTO (BDCODEMP, BDSISTEMA);
