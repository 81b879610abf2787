-- The lines and problems a run of the export procedures leaves (TEXPORTACAO_SPED,
-- TEXPORTACAO_SPED_INCO) live only for that run, on the run's own connection: the procedures write
-- them, the same connection reads them back for the file, its counts and codes, and deletes them at
-- the end of the run. As ordinary tables every removed row stayed in the file as a deleted version
-- until a later reading collected it (about 40 µs a row in the server's default mode, paid by the
-- next export of either kind); as tables private to the connection their rows never reach the
-- shared pages, and a killed run's rows go with its connection.
--
-- A table cannot become private in place: each is made again, with the same columns, key and
-- index. In a database made before, the procedures that name them (and whatever calls those)
-- are dropped first, pass after pass until none is left to drop; the routines are all made again
-- right after the table files, as at every update. With no export running, the rows the tables
-- held are leftovers of killed runs, and go with them.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE wNome VARCHAR(63);
  DECLARE wTipo SMALLINT;
  DECLARE wFeitos INTEGER = 1;
BEGIN
  WHILE (wFeitos > 0) DO
  BEGIN
    wFeitos = 0;
    FOR WITH RECURSIVE DEP (NOME, TIPO) AS (
          SELECT D.RDB$DEPENDENT_NAME, D.RDB$DEPENDENT_TYPE FROM RDB$DEPENDENCIES D
          WHERE D.RDB$DEPENDED_ON_NAME IN ('TEXPORTACAO_SPED', 'TEXPORTACAO_SPED_INCO')
            AND D.RDB$DEPENDENT_TYPE IN (1, 2, 5, 15)
          UNION ALL
          SELECT D.RDB$DEPENDENT_NAME, D.RDB$DEPENDENT_TYPE FROM RDB$DEPENDENCIES D
          JOIN DEP ON D.RDB$DEPENDED_ON_NAME = DEP.NOME
          WHERE D.RDB$DEPENDENT_TYPE IN (1, 2, 5, 15) AND D.RDB$DEPENDENT_NAME <> DEP.NOME)
        SELECT DISTINCT TRIM(NOME), TIPO FROM DEP INTO wNome, wTipo DO
    BEGIN
      -- Each drop commits on its own; one that another routine still needs fails now and is
      -- tried again in the next pass, after its dependents have gone.
      EXECUTE STATEMENT (CASE wTipo WHEN 1 THEN 'DROP VIEW "' WHEN 2 THEN 'DROP TRIGGER "'
                         WHEN 5 THEN 'DROP PROCEDURE "' ELSE 'DROP FUNCTION "' END) || wNome || '"'
        WITH AUTONOMOUS TRANSACTION;
      wFeitos = wFeitos + 1;
      WHEN ANY DO
      BEGIN
      END
    END
  END
END^
SET TERM ; ^

-- RECREATE: an update stopped halfway through this file runs it again whole.
RECREATE GLOBAL TEMPORARY TABLE TEXPORTACAO_SPED (
  BDID VARCHAR(30) NOT NULL,
  BDSEQ INTEGER NOT NULL,
  BDREG VARCHAR(4) NOT NULL,
  BDLINHA VARCHAR(4000),
  BDCODPROD INTEGER,
  BDPRODSER VARCHAR(5),
  BDCODTER INTEGER,
  BDCODCID INTEGER,
  BDCODTERAUX INTEGER,
  BDCODOBS INTEGER,
  BDCODNAT INTEGER,
  BDCODINFCOM INTEGER,
  BDORDEMINFCOM INTEGER,
  BDCHAVEREG VARCHAR(60),
  BDCODFATCON INTEGER,
  BDCREDITO VARCHAR(60),
  BDCODPLAPADRAO INTEGER,
  BDANOCREDITO INTEGER,
  BDCREDITOREF VARCHAR(60),
  BDCREDITOPLAPADRAOREF INTEGER,
  BDCTALON VARCHAR(60),
  BDCHAVE INTEGER,
  BDCODEMP INTEGER,
  BDCODEMPPRO INTEGER,
  BDFAMILIA VARCHAR(4),
  BDREFERENCIA INTEGER,
  BDMOVIMENTO SMALLINT,
  BDORDEM INTEGER,
  BDORDEMPRO INTEGER,
  BDCONTALINHA VARCHAR(60),
  CONSTRAINT PK_TEXPORTACAO_SPED PRIMARY KEY (BDID, BDSEQ)
) ON COMMIT PRESERVE ROWS;
CREATE INDEX IX_TEXPORTACAO_SPED_FAMILIA ON TEXPORTACAO_SPED (BDID, BDCODEMP, BDFAMILIA, BDSEQ);

RECREATE GLOBAL TEMPORARY TABLE TEXPORTACAO_SPED_INCO (
  BDID VARCHAR(30) NOT NULL,
  BDSEQ INTEGER NOT NULL,
  BDMOVIMENTO INTEGER,
  BDCHAVE INTEGER,
  BDORDEM INTEGER,
  BDORDEMAUX INTEGER,
  BDCODPROD INTEGER,
  BDCODINCO INTEGER,
  BDREG VARCHAR(4),
  BDCODSAIDA VARCHAR(60),
  BDORDEMINCO INTEGER,
  CONSTRAINT PK_TEXPORTACAO_SPED_INCO PRIMARY KEY (BDID, BDSEQ)
) ON COMMIT PRESERVE ROWS;
