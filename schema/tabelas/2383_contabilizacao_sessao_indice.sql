-- The staged pre-accounting rows of an import are read by their session and company (the re-keying
-- of the session's documents, the posting of its documents, the clearing of the session): by index,
-- so that a connection holding the rows of several sessions reads only those of the one at work.
CREATE INDEX IX_TMP_TLANC_CONTAB_SESSAO ON TMP_TLANC_CONTABILIZACAO_TEMP (BDSESSAO, BDCODEMP, BDCHAVE);
