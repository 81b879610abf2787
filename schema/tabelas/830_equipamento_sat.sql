-- The company's registry of SAT equipment (the devices that issue CF-e SAT coupons): serial number,
-- till and period of activity; its import session, the inconsistency rows of a session and the
-- commit of a session into the registry.

CREATE SEQUENCE GEN_CHAVE_EQUIPSAT;

CREATE TABLE OKA_INCON_TEQUIPSAT (
  BDSESSAO INTEGER NOT NULL,
  BDCODEMP INTEGER,
  BDCODEQUIPSAT INTEGER,
  BDCODINCONSISTENCIA INTEGER
);
CREATE INDEX IX_OKA_INCON_TEQUIPSAT ON OKA_INCON_TEQUIPSAT (BDSESSAO, BDCODEMP, BDCODEQUIPSAT);
