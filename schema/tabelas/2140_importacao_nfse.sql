-- What the NFS-e import reads beyond the tables it shares with the other imports: the DMS code of a
-- city, and the service defaults of the plan of inconsistency actions (the NFS-e options of the
-- run: series, notes without date, which date the entries take, the ISS indicator of the
-- Florianópolis layout, which number a note is searched by, the execution date, the foreign
-- participants of the São Paulo layout and participants with incomplete data; integer options are
-- -1 or null when not set).
ALTER TABLE TCIDADE ADD BDCODDMS VARCHAR(8);

ALTER TABLE OKA_BASE_TACOESINCONS
  ADD BDSERIESER VARCHAR(5),
  ADD BDDATAVAZIASER VARCHAR(5),
  ADD BDDTEMISSAOSER INTEGER,
  ADD BDINDICADORISSSER INTEGER,
  ADD BDNUMERODOCUMENTOSER INTEGER,
  ADD BDDATAEXECUCAOSER INTEGER,
  ADD BDCADPARTEXTNFSESP VARCHAR(5),
  ADD BDCADPARTICIPANTEINCOMP VARCHAR(5);
