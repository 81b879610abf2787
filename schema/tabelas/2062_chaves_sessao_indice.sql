-- The re-keying of an import session looks each staged row's document up in the map of its keys
-- (staged key -> final key) by index, so that it grows with the rows and not with their square.
CREATE INDEX IX_TMP_CHAVES_SESSAO_ANTIGA ON TMP_CHAVES_SESSAO_SAIDA (BDANTIGA);
