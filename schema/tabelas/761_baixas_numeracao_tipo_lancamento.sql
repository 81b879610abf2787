-- Settlements of services brought by a municipal service import carry the entry sub-kind
-- (1 received, 0 issued), taken from the nature of the payment.

CREATE SEQUENCE GEN_CHAVE_PGTOPARCELAENT;

CREATE SEQUENCE GEN_CHAVE_PGTOPARCELASAI;

CREATE SEQUENCE GEN_CHAVE_PGTOPARCELASER;

CREATE SEQUENCE GEN_CHAVE_PGTOPARCELADEMDOC;
