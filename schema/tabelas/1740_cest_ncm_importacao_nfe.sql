-- CEST registry (the codes of goods under tax substitution) and the ICMS rate withheld by substitution of
-- an NCM: the NF-e import looks a note's CEST up by its classification without points and takes the
-- withheld rate of a line's NCM when the line gives none.

CREATE TABLE TCEST (
  BDCODCEST INTEGER NOT NULL,
  BDCLASSCEST VARCHAR(9) NOT NULL,
  BDDESCCEST VARCHAR(500),
  CONSTRAINT PK_TCEST PRIMARY KEY (BDCODCEST)
);

ALTER TABLE TNCM ADD BDALIQICMSSTRET NUMERIC(18, 4);
