-- A procedure of the EFD ICMS/IPI export may hand its lines to the program as it produces them
-- (block C does): its rows of TEXPORTACAO_SPED then keep the register and the codes only, without
-- the line's text.
ALTER TABLE TEXPORTACAO_SPED ALTER BDLINHA DROP NOT NULL;
