-- Codes of products new in an import or in the registry, drawn when they are staged or stored (above
-- every stored product and every company's numeric link), so two imports running at once, of one
-- company or of two, never give two products the same code.
CREATE SEQUENCE GEN_CHAVE_PRODUTO;
