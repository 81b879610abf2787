-- Codes of participants new in an import, drawn when the import stages them (above every stored
-- code), so two imports running at once never give two participants the same code.
CREATE SEQUENCE GEN_CHAVE_TERCEIRO;
