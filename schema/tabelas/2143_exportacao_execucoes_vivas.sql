-- The runs of the export procedures that are alive. A run holds its identifier here by an insert it
-- never commits, made in a connection of its own, for as long as it runs: the engine drops that
-- insert with the run's connection, killed process included. The lines and problems a run leaves
-- (TEXPORTACAO_SPED, TEXPORTACAO_SPED_INCO) under an identifier no live run holds are a killed run's,
-- and the next export removes them; the table itself keeps no committed row.
CREATE TABLE TEXPORTACAO_EXECUCAO (
  BDID VARCHAR(30) NOT NULL,
  CONSTRAINT PK_TEXPORTACAO_EXECUCAO PRIMARY KEY (BDID)
);
