-- Look-ups a participant's import makes for every participant it registers, against registries
-- that in an office hold every city of the country: the city by its national code, by its name as
-- the registry compares it (the expression is the one the look-up compares), the state by its
-- abbreviation, and the country's municipalities of one state (a file that names the city and its
-- state without the code). Without them each participant walked the whole tables.
-- Exercised by tests/import/other/ImportacaoICMS115Test.cpp.

CREATE INDEX IX_TCIDADE_CODIBGE ON TCIDADE (BDCODIBGE);
CREATE INDEX IX_TCIDADE_NOME ON TCIDADE COMPUTED BY (UPPER(TRIM(BDNOMCID)));
CREATE INDEX IX_TUF_SIGLAUF ON TUF (BDSIGLAUF);
CREATE INDEX IX_TMUNICIPIOS_IBGE_SIGLAUF ON TMUNICIPIOS_IBGE (BDSIGLAUF);
