-- The versions of a municipal activity (from which reference each holds) and the CNAE the city
-- ties to it, by which imported service notes are matched; the activity code as the city writes
-- it, kept on the service item lines that imports write.

ALTER TABLE TATVMUNICIPAL ADD BDIDCNAE VARCHAR(20);
ALTER TABLE TATVMUNICIPAL ADD BDREFATVM INTEGER;
ALTER TABLE OKA_EMP_TMOVSERITENS ADD BDCODMUNATVM VARCHAR(20);
