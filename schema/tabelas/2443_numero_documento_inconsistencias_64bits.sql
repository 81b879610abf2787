-- The document number an unattended run records with each inconsistency of a note: a service note's
-- number reaches 15 digits (the year followed by a zero-padded sequence), beyond an INTEGER.
ALTER TABLE TINTEGRACAO_ARQ_CLIENTE_INCONS ALTER COLUMN BDNUMDOC TYPE BIGINT;
ALTER TABLE PZN_EMP_TCONF_TORVANEA ALTER COLUMN BDNRDOC TYPE BIGINT;
