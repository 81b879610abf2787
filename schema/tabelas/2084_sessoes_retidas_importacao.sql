-- The import sessions of the runs without a screen that ended in this connection and may have left
-- documents held in its session tables (listed by their run, their file remaining). The next run
-- of the connection discards them (SP_DESCARTA_SESSOES_RETIDAS): held copies never add up with
-- every run that brings the same documents again. Private to the connection, as the session
-- tables are.
CREATE GLOBAL TEMPORARY TABLE TMP_SESSOES_RETIDAS_IMP (
  BDSESSAORETIDA INTEGER NOT NULL,
  CONSTRAINT PK_TMP_SESSOES_RETIDAS_IMP PRIMARY KEY (BDSESSAORETIDA)
) ON COMMIT PRESERVE ROWS;
