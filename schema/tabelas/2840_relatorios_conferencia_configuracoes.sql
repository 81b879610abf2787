-- The saved set-ups of the conference-report screens and the participants the filtered-notes report
-- narrows its documents to.
-- Tested by tests/reports/RelatorioConferenciaNotasFiltradasTest.cpp and
-- tests/app/RelatorioNotasFiltradasComandoTest.cpp.
--
-- OKA_BASE_TCONF_RELCONFNOTAS: a named set-up of the filtered-notes report, one row per saved field
-- and its value, every row of a set-up under one key (GEN_CHAVE_TELARELCONF) and one name.
-- OKA_BASE_TCONF_RELCONFCFOP: lists of CFOP codes kept under a key the caller gives.
-- TMP_TERCEIRO_FILTROF11: the participants chosen for the connection's next filtered-notes run.

CREATE TABLE OKA_BASE_TCONF_RELCONFNOTAS (
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDCODEMP INTEGER,
  BDDESCRICAO VARCHAR(100),
  BDCAMPO VARCHAR(60),
  BDVALOR VARCHAR(1000),
  CONSTRAINT PK_OKA_BASE_TCONF_RELCONFNOTAS PRIMARY KEY (BDCHAVE, BDORDEM)
);

CREATE INDEX IX_OKA_BASE_TCONF_RELCONFNOTAS_D ON OKA_BASE_TCONF_RELCONFNOTAS (BDDESCRICAO);

CREATE TABLE OKA_BASE_TCONF_RELCONFCFOP (
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDCODNAT INTEGER NOT NULL,
  CONSTRAINT PK_OKA_BASE_TCONF_RELCONFCFOP PRIMARY KEY (BDCHAVE, BDORDEM)
);

CREATE SEQUENCE GEN_CHAVE_TELARELCONF;

CREATE GLOBAL TEMPORARY TABLE TMP_TERCEIRO_FILTROF11 (
  BDCODTER INTEGER NOT NULL
) ON COMMIT PRESERVE ROWS;
