-- The run of the block M assessment (SP_APURACAO_BLOCOM): the problems it records per company and
-- reference with the templates of their messages ("#Replace1#", "#Replace2#" ... filled in order
-- from BDREPLACES, values separated by "¨") and the kinds of entry they name, and the connection's
-- register 0111 revenue values the run hands to the procedure.
CREATE TABLE OKA_INCON_BLOCOM (
  BDCODPERIODO INTEGER NOT NULL,
  BDCODEMP INTEGER NOT NULL,
  BDCODMATRIZ INTEGER NOT NULL,
  BDREFERENCIA INTEGER NOT NULL,
  BDRETIFICADORA INTEGER DEFAULT 0 NOT NULL,
  BDCODBLOCOM VARCHAR(10),
  BDCODTP INTEGER,
  BDCHAVE INTEGER,
  BDORDEM INTEGER,
  BDORDEMPRO INTEGER,
  BDCODINC INTEGER NOT NULL,
  BDREPLACES VARCHAR(1000)
);
CREATE INDEX IX_OKA_INCON_BLOCOM_REF ON OKA_INCON_BLOCOM (BDCODMATRIZ, BDREFERENCIA);

CREATE TABLE TINCONSISTENCIAS_BLOCOM (
  BDCODINC INTEGER NOT NULL,
  BDDESCRICAO VARCHAR(500),
  CONSTRAINT PK_TINCONSISTENCIAS_BLOCOM PRIMARY KEY (BDCODINC)
);
INSERT INTO TINCONSISTENCIAS_BLOCOM (BDCODINC, BDDESCRICAO) VALUES (1,
  'Saída com CST #Replace1# (alíquota por unidade de medida) não apurada: a base em quantidade não é informada no documento.');
INSERT INTO TINCONSISTENCIAS_BLOCOM (BDCODINC, BDDESCRICAO) VALUES (5,
  'Crédito com CST #Replace1# não apurado: depende do rateio das receitas entre os regimes.');
INSERT INTO TINCONSISTENCIAS_BLOCOM (BDCODINC, BDDESCRICAO) VALUES (6,
  'Crédito de PIS/Cofins (CST #Replace2#) não aproveitado: a incidência da empresa é #Replace1#.');
INSERT INTO TINCONSISTENCIAS_BLOCOM (BDCODINC, BDDESCRICAO) VALUES (7,
  'Saída com alíquota #Replace2# de outro regime que o da incidência da empresa (#Replace1#): apurada pela incidência.');
INSERT INTO TINCONSISTENCIAS_BLOCOM (BDCODINC, BDDESCRICAO) VALUES (11,
  'Receita sem contribuição (CST #Replace1#) sem natureza da receita: informe-a no produto do documento.');
INSERT INTO TINCONSISTENCIAS_BLOCOM (BDCODINC, BDDESCRICAO) VALUES (31,
  'Apuração retificadora sem alterações em relação à apuração original: excluída.');

CREATE TABLE TTIPOLAN_BLOCOM (
  BDCODTP INTEGER NOT NULL,
  BDDESCRICAO VARCHAR(100),
  CONSTRAINT PK_TTIPOLAN_BLOCOM PRIMARY KEY (BDCODTP)
);
INSERT INTO TTIPOLAN_BLOCOM (BDCODTP, BDDESCRICAO) VALUES (1, 'Entrada');
INSERT INTO TTIPOLAN_BLOCOM (BDCODTP, BDDESCRICAO) VALUES (2, 'Saída');

-- Register 0111's gross revenue of the reference, per company (connection-private work table).
CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TBLOCOM_0110_TEMP (
  BDCODEMP INTEGER NOT NULL,
  BDCODMATRIZ INTEGER NOT NULL,
  BDREFERENCIA INTEGER NOT NULL,
  BDRBNCUMTRIBMI NUMERIC(18, 4),
  BDRBNCUMNTMI NUMERIC(18, 4),
  BDRBNCUMEXP NUMERIC(18, 4),
  BDRBCUM NUMERIC(18, 4),
  CONSTRAINT PK_TMP_OKA_EMP_TBLOCOM_0110 PRIMARY KEY (BDCODEMP, BDCODMATRIZ, BDREFERENCIA)
) ON COMMIT PRESERVE ROWS;

-- The withholdings at the source of the reference (the rows of register F600 as the export
-- gathers them from the entries), per head office, that the run hands to the assessment
-- (connection-private work table): nature of the withholding and revenue code as the file writes
-- them, the establishment that suffered it.
CREATE GLOBAL TEMPORARY TABLE TMP_OKA_EMP_TBLOCOM_F600_TEMP (
  BDCODEMP INTEGER NOT NULL,
  BDCODMATRIZ INTEGER NOT NULL,
  BDREFERENCIA INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDNATRETEXP VARCHAR(5),
  BDDT_RET DATE,
  BDVL_BC_RET NUMERIC(18, 4),
  BDVL_RET NUMERIC(18, 4),
  BDCODRECEXP VARCHAR(10),
  BDIND_NAT_REC INTEGER,
  BDCNPJPART VARCHAR(18),
  BDVL_RET_PIS NUMERIC(18, 4),
  BDVL_RET_COFINS NUMERIC(18, 4),
  BDIND_DEC INTEGER,
  CONSTRAINT PK_TMP_OKA_EMP_TBLOCOM_F600 PRIMARY KEY (BDCODMATRIZ, BDREFERENCIA, BDCHAVE)
) ON COMMIT PRESERVE ROWS;
