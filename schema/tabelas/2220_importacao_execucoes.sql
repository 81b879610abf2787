-- The document import running in the database. A run holds the row 'DOCUMENTOS' here by an insert
-- it never commits, made in a connection of its own, from before it reads its files until its
-- review has written them; another run's insert of the same row waits for it. So a run reads what
-- an earlier one stored (its notes are found stored, its new participants registered) and two runs
-- of overlapping documents never store one twice. The engine drops the hold with the run's
-- connection, killed process included; the table itself keeps no committed row.
CREATE TABLE TIMPORTACAO_EXECUCAO (
  BDID VARCHAR(30) NOT NULL,
  CONSTRAINT PK_TIMPORTACAO_EXECUCAO PRIMARY KEY (BDID)
);
