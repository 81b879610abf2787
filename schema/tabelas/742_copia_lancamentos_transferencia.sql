-- Transfer of entries between companies: the copy of the chosen entries into the origin and the
-- destination sessions, the routines the move of the copies into the stored tables uses
-- (SP_TRANSFERENCIA_LAN, with the payroll links, is made by the next transfer file), and the
-- pre-accounting of both sessions once the destination keys are known.
--
-- A whole item moves as it is. A partial entry moves a value P: each of its partial items moves a
-- share of P in proportion to its accounting value (rounded to the cent, the residue on the last
-- item), and every amount of the item, of the header, of its withholdings and of its INSS
-- deductions moves in that proportion (rates are kept); PIS, COFINS, CSLL, income tax and INSS
-- withheld are taken at the rates of the connection (W_PER_*) on the value moved, never above
-- what the entry withholds. The origin keeps the rest, so origin and destination add up to the
-- stored amounts to the cent.

-- Per session, the share that moves of each chosen entry (BDORDEM 0) and item: value moved,
-- fraction of the stored amounts, 0 whole / 1 partial.
CREATE GLOBAL TEMPORARY TABLE TMP_TRANSF_FRACAO_TEMP (
  BDSESSAO INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDTIPO INTEGER NOT NULL,
  BDVALOR NUMERIC(18, 4),
  BDFRACAO DOUBLE PRECISION,
  CONSTRAINT PK_TMP_TRANSF_FRACAO_TEMP PRIMARY KEY (BDSESSAO, BDCHAVE, BDORDEM)
) ON COMMIT PRESERVE ROWS;
