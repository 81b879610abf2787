-- The service codes of the product registry: the description a service code stands for, by which
-- an imported service line finds the product that represents it.
CREATE TABLE TSERVICO (
  BDCODSER INTEGER NOT NULL,
  BDSERVICO VARCHAR(200),
  CONSTRAINT PK_TSERVICO PRIMARY KEY (BDCODSER)
);

ALTER TABLE TCADPRO ADD BDCODCOMBANP INTEGER, ADD BDCODTIPOSER INTEGER, ADD BDCODGEN INTEGER;

-- What an import keeps of a company's product: nickname, unit, group, FCP rate, incidence table,
-- brand order, volume, inactive flag, type, service code and
-- municipal activity, the reference it was registered at, its origin and the import session.
ALTER TABLE TCADPRO_VINC
  ADD BDAPEPROD VARCHAR(60),
  ADD BDCODUNIMED INTEGER,
  ADD BDGRUPO INTEGER,
  ADD BDCODTABINCID INTEGER,
  ADD BDORDEMMARCA INTEGER,
  ADD BDALIQFCP NUMERIC(18, 4),
  ADD BDCAPVOL NUMERIC(18, 4),
  ADD BDINATIVO VARCHAR(5),
  ADD BDCODTIPO INTEGER,
  ADD BDCODSER INTEGER,
  ADD BDCODMUNATVM VARCHAR(20),
  ADD BDREFPROD INTEGER,
  ADD BDCODIGOEAN VARCHAR(14),
  ADD BDCODEX VARCHAR(3),
  ADD BDORIGEMPROD INTEGER,
  ADD BDSESSAO INTEGER;

-- Units registered by an import carry its session, by which the import reloads them.
ALTER TABLE TUNIDADEMEDIDA ADD BDSESSAO INTEGER;
