-- What the value resolvers of the exchange plans read besides the plan rows: the ISS rate of a
-- municipal activity, which a row whose ISS rate comes "from the registry" gives the service item.

ALTER TABLE TATVMUNICIPAL ADD BDALIQATVM NUMERIC(18, 4);
