-- Codes of cities an import registers (a participant's city the registry did not know) when the
-- city's national code is already another city's code.
CREATE SEQUENCE GEN_CHAVE_CIDADE;
