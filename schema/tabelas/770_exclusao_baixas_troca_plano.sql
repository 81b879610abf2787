-- Deleting settlements and moving postings to another on-line plan.
--
-- Process logs of a company: the log rows of TLOGPROCESSO may name their company and carry lines
-- of detail (one row per line, in order), so that long logs (the settlements removed by a run) are
-- kept whole.

CREATE TABLE TLOGPROCESSO_LINHAS (
  BDCODLOG INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDLINHA VARCHAR(2000),
  CONSTRAINT PK_TLOGPROCESSO_LINHAS PRIMARY KEY (BDCODLOG, BDORDEM)
);

-- Exchange of on-line plan: the configuration of the new plan that takes the place of a
-- configuration of the old one, from a date on (null: always). Re-accounting with an exchange of
-- plan moves rows and postings by it.
CREATE TABLE TINTCONF_CONTAS_ONLINE_TROCA (
  BDCODPLANOORIGEM INTEGER NOT NULL,
  BDCHAVECONFORIGEM INTEGER NOT NULL,
  BDDATAINICIO DATE NOT NULL,
  BDCODPLANODESTINO INTEGER NOT NULL,
  BDCHAVECONFDESTINO INTEGER NOT NULL,
  CONSTRAINT PK_TINTCONF_CONTAS_ONLINE_TROCA PRIMARY KEY (BDCODPLANOORIGEM, BDCHAVECONFORIGEM, BDDATAINICIO)
);
