-- Withholdings a company records without a fiscal document (one participant and date): the
-- accounting value, the nature of the withholding and, per tax (PIS, COFINS, CSLL, IR, ISS and
-- INSS), base, value withheld and revenue code. The EFD Contribuições export reads the PIS and
-- COFINS part as a source of register F600.
ALTER TABLE OKA_EMP_TMOVCOMPRET
  ADD BDREFLAN INTEGER,
  ADD BDCODIND_NAT_RET INTEGER,
  ADD BDVLRCONTAB NUMERIC(18, 4),
  ADD BDBCPIS NUMERIC(18, 4),
  ADD BDBCCOFINS NUMERIC(18, 4),
  ADD BDBCCSOCIAL NUMERIC(18, 4),
  ADD BDBCIR NUMERIC(18, 4),
  ADD BDBCISS NUMERIC(18, 4),
  ADD BDBCINSS NUMERIC(18, 4),
  ADD BDVLRPIS NUMERIC(18, 4),
  ADD BDVLRCOFINS NUMERIC(18, 4),
  ADD BDVLRCSOCIAL NUMERIC(18, 4),
  ADD BDVLRIR NUMERIC(18, 4),
  ADD BDVLRISS NUMERIC(18, 4),
  ADD BDVLRINSS NUMERIC(18, 4),
  ADD BDCODRECPIS INTEGER,
  ADD BDCODRECCOFINS INTEGER,
  ADD BDCODRECCSOCIAL INTEGER,
  ADD BDCODRECIR INTEGER,
  ADD BDCODRECISS INTEGER,
  ADD BDCODRECINSS INTEGER;

-- Keys of the entries, issued by the application server per company.
CREATE SEQUENCE GEN_CHAVE_CompensacaoRetencoes;
