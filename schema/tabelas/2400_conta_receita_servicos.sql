-- The kind of account of an on-line configuration (24: the default revenue account of issued
-- services) and the chart its accounts belong to; read by the EFD Contribuições revenue of
-- services without a posting.
ALTER TABLE TCONF_CONTAS_ONLINE ADD BDCODTIPOCONTA INTEGER;
ALTER TABLE TCONF_CONTAS_ONLINE ADD BDCODPLAPADRAO INTEGER;
