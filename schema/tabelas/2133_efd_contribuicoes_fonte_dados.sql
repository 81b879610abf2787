-- EFD Contribuições export: what its shared data source reads of the companies besides the
-- registry: the federal parameters by reference (type of incidence, legal nature, activity and the
-- RET option), the general parameters' assessment regimes, the company's block P configuration,
-- and the activity indicators of register 0000 with the code written in the file.

ALTER TABLE OKA_BASE_TEMPPARFED
  ADD BDINDTIPOINCIDENCIA INTEGER,
  ADD BDINDNATPJ INTEGER,
  ADD BDINDATIV INTEGER,
  ADD BDOPTANTERET VARCHAR(5) DEFAULT 'FALSE';

-- BDTIPOAPURACAO: 1 when the company's PIS/COFINS revenue is taken on the cash basis.
ALTER TABLE OKA_BASE_TEMPPARGER
  ADD BDTIPOAPURACAO INTEGER,
  ADD BDTIPOAPURACAORET INTEGER;

ALTER TABLE TEMPRESAS ADD BDCODCONFBLOCOP INTEGER;

-- Activity indicators (IND_ATIV of register 0000): the company's index and the code exported;
-- "3" is a financial institution.
CREATE TABLE OKA_BASE_TTABINDATIV (
  BDINDATIV INTEGER NOT NULL,
  BDCODEXPORTAR VARCHAR(2) NOT NULL,
  BDDESCRICAO VARCHAR(100),
  CONSTRAINT PK_OKA_BASE_TTABINDATIV PRIMARY KEY (BDINDATIV)
);
INSERT INTO OKA_BASE_TTABINDATIV VALUES (0, '0', 'Industrial ou equiparado a industrial');
INSERT INTO OKA_BASE_TTABINDATIV VALUES (1, '1', 'Prestador de serviços');
INSERT INTO OKA_BASE_TTABINDATIV VALUES (2, '2', 'Atividade de comércio');
INSERT INTO OKA_BASE_TTABINDATIV VALUES (3, '3', 'Pessoa jurídica referida nos §§ 6º, 8º e 9º do art. 3º da Lei nº 9.718, de 1998');
INSERT INTO OKA_BASE_TTABINDATIV VALUES (4, '4', 'Atividade imobiliária');
INSERT INTO OKA_BASE_TTABINDATIV VALUES (5, '9', 'Outros');

-- The SCP links as register 0120 writes them: identification, complementary information and the
-- link's start.
ALTER TABLE TEMPRESAS_SCP
  ADD BDIDENTIFICACAOSCP VARCHAR(14),
  ADD BDINFCOMPSCP VARCHAR(255),
  ADD BDDATAINICIAL DATE;
