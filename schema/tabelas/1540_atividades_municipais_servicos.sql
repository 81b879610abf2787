-- The versions of a municipal activity (from which reference each holds) and the CNAE the city
-- ties to it, by which imported service notes are matched.

ALTER TABLE TATVMUNICIPAL ADD BDIDCNAE VARCHAR(20);
ALTER TABLE TATVMUNICIPAL ADD BDREFATVM INTEGER;
