-- What the exchange-plan statements over Redução Z readings write beyond the stored columns: the
-- monophasic ICMS of an ECF item, beside its effective ICMS.

ALTER TABLE OKA_EMP_TITEMDOCECF ADD BDICMSMONOFASICO DOUBLE PRECISION;
