#pragma once
// Accounting apportionment of other-document entries: an entry is its own single item; the fixed
// lines proposed are those of its discount and withholdings, on the account formulas of incoming
// entries.

#include <string>

#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"
#include "entries/accounting/uOKA_EMP_TMOVRATPADRAO.h"

namespace escrita {

// Cost-centre split of the apportionment lines of other-document entries (BDORDEMCC inside the
// line BDORDEMRAT).
class TOKA_EMP_TMOVRATCCDEMDOCMGR : public TOKA_EMP_TMOVCCPADRAO_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVRATCCDEMDOCMGR, TOKA_EMP_TMOVCCPADRAO_YKMGR)

public:
  TOKA_EMP_TMOVRATCCDEMDOCMGR(TComponent* prOwner, TConexaoBanco& prConexao)
      : TOKA_EMP_TMOVCCPADRAO_YKMGR(prOwner), FConexao(prConexao) {}

  std::string GetTableName() const override { return "OKA_EMP_TMOVRATCCDEMDOC"; }
  // The cost-centre rows already saved for the entry, in place of those held.
  void getCCRatBanco(int prcodemp, int prchave);

private:
  TConexaoBanco& FConexao;
};

class TOKA_EMP_TMOVRATDEMDOCMGR : public TOKA_EMP_TMOVRATPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVRATDEMDOCMGR, TOKA_EMP_TMOVRATPADRAOMGR)

public:
  using TOKA_EMP_TMOVRATPADRAOMGR::TOKA_EMP_TMOVRATPADRAOMGR;

  // The manager with its cost-centre split manager, both owned by prOwner.
  static TOKA_EMP_TMOVRATDEMDOCMGR* CreateMgr(TComponent* prOwner, TConexaoBanco& prConexao);

  bool FoiCriadoProcessoRecontabiliza() const override { return true; }
  std::string GetDescricaoClasseRecontabiliza() const override { return "Rateios de demais documentos"; }
  std::string GetTableNameVinculo() const override { return "TOL_OKA_EMP_TMOVRATDEMDOC"; }
  std::string GetTableNameMovimento() const override { return "OKA_EMP_TMOVDEMAISDOC_F100"; }
  std::string GetTableNameItens() const override { return "OKA_EMP_TMOVDEMAISDOC_F100"; }
  std::string GetTableNameLinhas() const override { return "OKA_EMP_TMOVRATDEMDOC"; }
  std::string GetTableTOLMovimento() const override { return "TOL_OKA_EMP_TMOVRATDEMDOC"; }
  // Other documents are dated by their operation.
  std::string GetCampoData() const override { return "mov.BDDT_OPER"; }
  // Other documents look their nature formulas up without the nature code, and report a missing
  // account by formula name, one account being enough.
  std::string GetFormulaNatureza(TTipoOnlineNat prTipo, int prCondPgto) const override;
  void AddInconsistenciaContas(const TConf_Online_Lista& prContas, TTipoOnlineNat prTipo) override;

  // Validating: sums the expected debit (the accounting value) and credits (the value less the
  // deductions, and each deduction) and checks the user's lines. Otherwise appends one credit line
  // per deduction greater than zero.
  void GetPreRateio(bool prValidarLancamento) override;
  // The postings of the lines, then the cost-centre rows of their debit side.
  int ExecutaContabilizacao(int prTerProvD, int prTerProvC, TContabilizacaoMGR& prContab) override;
};

}  // namespace escrita
