-- The lines the EFD Contribuições procedures leave in TEXPORTACAO_SPED name the establishment they
-- belong to (BDCODEMP), the company whose registries they cite when it is another (BDCODEMPPRO) and
-- their family (BDFAMILIA: 'C100' for the goods documents and their children, 'C800' for the CF-e
-- SAT, 'D300' for the transport summaries): the export appends each establishment's lines of a
-- family, in their order, under that establishment's opening register.
ALTER TABLE TEXPORTACAO_SPED ADD BDCODEMP INTEGER;
ALTER TABLE TEXPORTACAO_SPED ADD BDCODEMPPRO INTEGER;
ALTER TABLE TEXPORTACAO_SPED ADD BDFAMILIA VARCHAR(4);
CREATE INDEX IX_TEXPORTACAO_SPED_FAMILIA ON TEXPORTACAO_SPED (BDID, BDCODEMP, BDFAMILIA, BDSEQ);

-- Problems of the EFD Contribuições procedures.
INSERT INTO TINCONSISTENCIAS_SPED (BDCODIGO, BDDESC) VALUES (21,
  'Documento sem participante informado: o C100 foi gerado sem o código do participante.');
