#pragma once
// TSQLRelConfValoresContabeis: the fiscal-against-accounting conference. For each movement kind of
// the period (incoming and outgoing entries, services issued and received, Redução Z readings,
// other documents) it lists, per document line and per accounting posting linked to it, the value
// the fiscal books hold for the line (its book value plus the taxes and special amounts the
// company's on-line plan posts with it) beside the value of the posting, with the posting's
// accounts and their names; the fiscal lines linked to one posting; and the totals debited and
// credited per account. The postings are found through the link rows every path writes, in the
// books of the company each link names; a line posted by apportionment meets only the apportionment
// postings of its own order, listed with equal fiscal and accounting values.

#include <string>

#include "reports/conference/uSQLRelConfValores.h"

namespace escrita {

class TLancamentoEntradaMGR;
class TLancamentoSaidaMGR;
class TLancamentoServicoMGR;
class TOKA_EMP_TMOVDEMAISDOC_F100MGR;
class TOKA_EMP_TREDZMGR;
class TTOL_OKA_EMP_TREDZVARCFOPMGR;
class TTOL_OKA_EMP_TMOVENTMGR;

class TSQLRelConfValoresContabeis : public TSQLRelConfValores {
public:
  explicit TSQLRelConfValoresContabeis(TComponent* prOwner);
  ~TSQLRelConfValoresContabeis() override;

  // Fills the work table and the eight datasets, then the master company list. Refused (Exception,
  // before any statement) when no company is selected; a failing work-table script ends the run
  // with its error.
  void Execute() override;
  void GravaCodigosEmpresa() override;
  void InsereTemporarias();
  // The company's setting of the rate difference at prRef (0 amount to pay, 1 the items' value,
  // 2 the state decides): the latest integration parameters not after prRef, 2 without them.
  int GetDifAliqEmp(int prCodEmp, int prRef);

  std::string GetSQLEntrada();
  std::string GetSQLSaida();
  std::string GetSQLServicoE();
  std::string GetSQLServicoR();
  std::string GetSQLReducaoZ();
  std::string GetSQLDemaisDoc();
  std::string GetSQLChaveContabil();
  std::string GetSQLTotalContas();

  void SetNotasSemContabilizacao(TCheckBox_Padrao_KVT* p) { FNotasSemContabilizacao = p; }
  void SetNotasDifDebCred(TCheckBox_Padrao_KVT* p) { FNotasDifDebCred = p; }
  void SetTotalContas(TCheckBox_Padrao_KVT* p) { FTotalContas = p; }
  // The key of the posting whose fiscal lines are listed (0: none).
  void SetCodigoContabil(int p) { FCodigoContabil = p; }
  // A manager handed in replaces the builder's one, which stays with its owner; the builder frees
  // the one it holds when it goes.
  void SetDAOReducaoZ(TOKA_EMP_TREDZMGR* p) { FDAOReducaoZ = p; }
  void SetDAOChaveCont(TTOL_OKA_EMP_TREDZVARCFOPMGR* p) { FDAOChaveCont = p; }
  void SetDAOTotalContas(TTOL_OKA_EMP_TMOVENTMGR* p) { FDAOTotalContas = p; }
  void SetDAOMovEnt(TLancamentoEntradaMGR* p) { FDAOMovEnt = p; }
  void SetDAOMovSai(TLancamentoSaidaMGR* p) { FDAOMovSai = p; }
  void SetDAOMovSerE(TLancamentoServicoMGR* p) { FDAOMovSerE = p; }
  void SetDAOMovSerR(TLancamentoServicoMGR* p) { FDAOMovSerR = p; }
  void SetDAODemaisDoc(TOKA_EMP_TMOVDEMAISDOC_F100MGR* p) { FDAODemaisDoc = p; }

  TOKA_EMP_TREDZMGR* GetDAOReducaoZ() const { return FDAOReducaoZ; }
  TTOL_OKA_EMP_TREDZVARCFOPMGR* GetDAOChaveCont() const { return FDAOChaveCont; }
  TTOL_OKA_EMP_TMOVENTMGR* GetDAOTotalContas() const { return FDAOTotalContas; }
  TLancamentoEntradaMGR* GetDAOMovEnt() const { return FDAOMovEnt; }
  TLancamentoSaidaMGR* GetDAOMovSai() const { return FDAOMovSai; }
  TLancamentoServicoMGR* GetDAOMovSerE() const { return FDAOMovSerE; }
  TLancamentoServicoMGR* GetDAOMovSerR() const { return FDAOMovSerR; }
  TOKA_EMP_TMOVDEMAISDOC_F100MGR* GetDAODemaisDoc() const { return FDAODemaisDoc; }

  static constexpr int cPassos = 10;

  // What tells the statements of goods notes and services apart (the unit's own).
  struct TModeloNotas;

private:
  std::string GetSQLNotas(const TModeloNotas& prN, bool prLigado);
  std::string GetSQLServico(int prTipLan, bool prLigado);
  std::string CondEmpresa(const std::string& prAlias) const;
  std::string Plano(const std::string& prAlias) const;
  int Referencia() const;
  void Abre(TDAOFactory* prDao, const std::string& prSQL);
  void Passo(const std::string& prRotulo, int prProgresso);

  TCheckBox_Padrao_KVT* FNotasSemContabilizacao = nullptr;
  TCheckBox_Padrao_KVT* FNotasDifDebCred = nullptr;
  TOKA_EMP_TREDZMGR* FDAOReducaoZ = nullptr;
  int FCodigoContabil = 0;
  TTOL_OKA_EMP_TREDZVARCFOPMGR* FDAOChaveCont = nullptr;
  TTOL_OKA_EMP_TMOVENTMGR* FDAOTotalContas = nullptr;
  TCheckBox_Padrao_KVT* FTotalContas = nullptr;
  TLancamentoEntradaMGR* FDAOMovEnt = nullptr;
  TLancamentoSaidaMGR* FDAOMovSai = nullptr;
  TLancamentoServicoMGR* FDAOMovSerE = nullptr;
  TLancamentoServicoMGR* FDAOMovSerR = nullptr;
  TOKA_EMP_TMOVDEMAISDOC_F100MGR* FDAODemaisDoc = nullptr;
};

}  // namespace escrita
