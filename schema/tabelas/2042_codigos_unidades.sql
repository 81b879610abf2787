-- Codes of units of measure new in an import, drawn when the import stages them (above every
-- stored code), so two imports running at once never give two units the same code.
CREATE SEQUENCE GEN_CHAVE_UNIDADEMEDIDA;
