-- A C170 of the EFD Contribuições goods documents is kept in TEXPORTACAO_SPED without its text: the
-- procedure of block C numbers it, sums it into its C100 and keeps the codes it names, with the
-- product line it comes from (BDMOVIMENTO 0 entry, 1 exit; the item BDORDEM and the line
-- BDORDEMPRO under the document BDCHAVE) and the account its line writes (BDCONTALINHA); the export
-- reads the line's values by that key as it writes the block and builds the line.
-- Exercised by tests/export/efd_contribuicoes/C170ValoresContribuicoesTest.cpp.
ALTER TABLE TEXPORTACAO_SPED ADD BDMOVIMENTO SMALLINT;
ALTER TABLE TEXPORTACAO_SPED ADD BDORDEM INTEGER;
ALTER TABLE TEXPORTACAO_SPED ADD BDORDEMPRO INTEGER;
ALTER TABLE TEXPORTACAO_SPED ADD BDCONTALINHA VARCHAR(60);
