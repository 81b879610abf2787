-- Settlements of services brought by a municipal service import carry the entry sub-kind
-- (1 received, 0 issued), taken from the nature of the payment.
ALTER TABLE OKA_EMP_TMOVSERPARPGTO ADD BDTIPLAN INTEGER;
ALTER TABLE TMP_OKA_EMP_TMOVSERPARPGTO_TEMP ADD BDTIPLAN INTEGER;

-- Settlement numbers of installments, one sequence per entry kind.
CREATE SEQUENCE GEN_CHAVE_PGTOPARCELAENT;
CREATE SEQUENCE GEN_CHAVE_PGTOPARCELASAI;
CREATE SEQUENCE GEN_CHAVE_PGTOPARCELASER;
CREATE SEQUENCE GEN_CHAVE_PGTOPARCELADEMDOC;
