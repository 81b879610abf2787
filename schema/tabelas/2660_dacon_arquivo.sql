-- The DACON file: one row of DACON parameters per company and reference (a month's row is never
-- ambiguous), and the street types of the registries with their spelled-out forms (the declarations
-- write "RUA" where the registry keeps "R").

-- ---- DACON parameters ----------------------------------------------------------------------------
DROP INDEX IX_OKA_INT_TDACON_REF;
-- One row per company and reference: a database that holds two keeps the last one written (the
-- greatest code), which is the one the answers of that month were last saved in.
DELETE FROM OKA_INT_TDACON D WHERE EXISTS (SELECT 1 FROM OKA_INT_TDACON O WHERE O.BDCODEMP = D.BDCODEMP
  AND O.BDREFERENCIA = D.BDREFERENCIA AND O.BDCODIGO > D.BDCODIGO);
CREATE UNIQUE INDEX UQ_OKA_INT_TDACON_REF ON OKA_INT_TDACON (BDCODEMP, BDREFERENCIA);

-- ---- street types --------------------------------------------------------------------------------
-- A street type as the registries abbreviate it and its spelled-out form.
CREATE TABLE TLOGRADOURO (
  BDCODLOGR INTEGER NOT NULL,
  BDSIGLALOGR VARCHAR(20) NOT NULL,
  BDDESCLOGR VARCHAR(60) NOT NULL,
  CONSTRAINT PK_TLOGRADOURO PRIMARY KEY (BDCODLOGR)
);
CREATE UNIQUE INDEX UQ_TLOGRADOURO_SIGLA ON TLOGRADOURO (BDSIGLALOGR);
INSERT INTO TLOGRADOURO VALUES (1, 'R', 'RUA');
INSERT INTO TLOGRADOURO VALUES (2, 'AV', 'AVENIDA');
INSERT INTO TLOGRADOURO VALUES (3, 'AL', 'ALAMEDA');
INSERT INTO TLOGRADOURO VALUES (4, 'TV', 'TRAVESSA');
INSERT INTO TLOGRADOURO VALUES (5, 'PC', 'PRAÇA');
INSERT INTO TLOGRADOURO VALUES (6, 'ROD', 'RODOVIA');
INSERT INTO TLOGRADOURO VALUES (7, 'EST', 'ESTRADA');
INSERT INTO TLOGRADOURO VALUES (8, 'LG', 'LARGO');
INSERT INTO TLOGRADOURO VALUES (9, 'VL', 'VILA');
INSERT INTO TLOGRADOURO VALUES (10, 'LD', 'LADEIRA');
INSERT INTO TLOGRADOURO VALUES (11, 'QD', 'QUADRA');
INSERT INTO TLOGRADOURO VALUES (12, 'ST', 'SETOR');
INSERT INTO TLOGRADOURO VALUES (13, 'RUA', 'RUA');
INSERT INTO TLOGRADOURO VALUES (14, 'AVENIDA', 'AVENIDA');

-- ---- DCTF parameter descriptions -----------------------------------------------------------------
-- The qualifications of the legal person and the forms of taxation of profit that the DCTF
-- parameters name by code.
CREATE TABLE OKA_EMP_TTABQUALPESJUR (
  BDCODQUAL INTEGER NOT NULL,
  BDDESCRICAO VARCHAR(200),
  CONSTRAINT PK_OKA_EMP_TTABQUALPESJUR PRIMARY KEY (BDCODQUAL)
);
CREATE TABLE OKA_EMP_TTABFORLUCRO (
  BDCODLUCRO INTEGER NOT NULL,
  BDDESCRICAO VARCHAR(200),
  CONSTRAINT PK_OKA_EMP_TTABFORLUCRO PRIMARY KEY (BDCODLUCRO)
);
INSERT INTO OKA_EMP_TTABFORLUCRO VALUES (1, 'Lucro Real');
INSERT INTO OKA_EMP_TTABFORLUCRO VALUES (2, 'Lucro Real/Arbitrado');
INSERT INTO OKA_EMP_TTABFORLUCRO VALUES (3, 'Lucro Presumido/Real');
INSERT INTO OKA_EMP_TTABFORLUCRO VALUES (4, 'Lucro Presumido/Real/Arbitrado');
INSERT INTO OKA_EMP_TTABFORLUCRO VALUES (5, 'Lucro Presumido');
INSERT INTO OKA_EMP_TTABFORLUCRO VALUES (6, 'Lucro Arbitrado');
INSERT INTO OKA_EMP_TTABFORLUCRO VALUES (7, 'Lucro Presumido/Arbitrado');
INSERT INTO OKA_EMP_TTABFORLUCRO VALUES (8, 'Imune do IRPJ');
INSERT INTO OKA_EMP_TTABFORLUCRO VALUES (9, 'Isenta do IRPJ');
