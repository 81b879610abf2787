-- What the database procedures of the EFD ICMS/IPI export leave for the export: the lines they
-- produce (one row per line, in file order within the run, with the codes the line names so that
-- block 0 declares them) and the problems they found, against the problem texts we author.

-- Lines of a run: BDID the run's identifier (issued by GEN_EXTERNAL_FILE), BDSEQ the line's place in
-- the run, BDREG its register code, BDLINHA the whole line; the code columns the line uses.
CREATE TABLE TEXPORTACAO_SPED (
  BDID VARCHAR(30) NOT NULL,
  BDSEQ INTEGER NOT NULL,
  BDREG VARCHAR(4) NOT NULL,
  BDLINHA VARCHAR(4000) NOT NULL,
  BDCODPROD INTEGER,
  BDPRODSER VARCHAR(5),
  BDCODTER INTEGER,
  BDCODCID INTEGER,
  BDCODTERAUX INTEGER,
  BDCODOBS INTEGER,
  BDCODNAT INTEGER,
  BDCODINFCOM INTEGER,
  BDORDEMINFCOM INTEGER,
  BDCHAVEREG VARCHAR(60),
  BDCODFATCON INTEGER,
  BDCREDITO VARCHAR(60),
  BDCODPLAPADRAO INTEGER,
  BDANOCREDITO INTEGER,
  BDCREDITOREF VARCHAR(60),
  BDCREDITOPLAPADRAOREF INTEGER,
  BDCTALON VARCHAR(60),
  BDCHAVE INTEGER,
  CONSTRAINT PK_TEXPORTACAO_SPED PRIMARY KEY (BDID, BDSEQ)
);

-- Problem texts of the procedures (BDCODIGO is what BDCODINCO names).
CREATE TABLE TINCONSISTENCIAS_SPED (
  BDCODIGO INTEGER NOT NULL,
  BDDESC VARCHAR(500),
  CONSTRAINT PK_TINCONSISTENCIAS_SPED PRIMARY KEY (BDCODIGO)
);

-- Problems of a run: BDMOVIMENTO 0 entry, 2 service, any other exit; the document (BDCHAVE), its
-- item (BDORDEM) and product line (BDORDEMAUX), the product, the problem and the register.
CREATE TABLE TEXPORTACAO_SPED_INCO (
  BDID VARCHAR(30) NOT NULL,
  BDSEQ INTEGER NOT NULL,
  BDMOVIMENTO INTEGER,
  BDCHAVE INTEGER,
  BDORDEM INTEGER,
  BDORDEMAUX INTEGER,
  BDCODPROD INTEGER,
  BDCODINCO INTEGER,
  BDREG VARCHAR(4),
  CONSTRAINT PK_TEXPORTACAO_SPED_INCO PRIMARY KEY (BDID, BDSEQ)
);

INSERT INTO TINCONSISTENCIAS_SPED (BDCODIGO, BDDESC) VALUES (1,
  'Chave de acesso do documento eletrônico inválida: deve ter 44 dígitos e dígito verificador correto.');
INSERT INTO TINCONSISTENCIAS_SPED (BDCODIGO, BDDESC) VALUES (2,
  'Linha de produto sem produto informado: o item foi exportado sem código de item.');
INSERT INTO TINCONSISTENCIAS_SPED (BDCODIGO, BDDESC) VALUES (3,
  'Participante não informado no documento.');
