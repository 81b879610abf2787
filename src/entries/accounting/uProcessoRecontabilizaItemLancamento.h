#pragma once
// Item re-accounting of the entries of a company and period, run by the item managers' own
// re-accounting, by the global replace and by the exchange plans. Incoming and outgoing entries are
// accounted set-wise: the period's entries are copied into the session tables, their accounts are
// validated by the database and, when nothing is wrong, the link deletion and the posting statements
// are handed to the item manager's accounting engine (nothing runs here: the caller writes them).
// The service entries replay their items one by one (uProcessoRecontabilizaItemLancamentoServico).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/TiposOnline.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TDAOFactory;
class TEdit_Codigo_Search_KVT;
class TInconsistencias_KVT;
class TLancamentoItemPadraoMGR;

class TProcessoRecontabilizaItemLancamento : public TComponent {
  KVT_CLASS(TProcessoRecontabilizaItemLancamento, TComponent)

public:
  explicit TProcessoRecontabilizaItemLancamento(TComponent* prOwner);
  ~TProcessoRecontabilizaItemLancamento() override;

  // The item manager's manual-accounting event (called by the service replay at each new entry).
  std::function<void(TComponent*)> onExecuteContabilizacaoManual;

  // Runs the re-accounting of prEmpresa from prDataInicial (to prDataFinal when above 0) for the
  // item manager prOwner. prPlanoNovo above 0 validates against that on-line plan. Problems go to
  // prInconsistencia. The incoming and outgoing kinds run ReContabilizaDB.
  virtual void ReContabiliza(TDAOFactory* prOwner, TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo,
                             int prEmpresa, TInconsistencias_KVT* prInconsistencia);
  // The set-based run of the incoming or outgoing entries.
  virtual void ReContabilizaDB(TDAOFactory* prOwner, TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo,
                               int prEmpresa, TInconsistencias_KVT* prInconsistencia);

  // "ENT" for the incoming kind, "SAI" for the outgoing one, empty for the others.
  std::string GetTipoLan() const;

  // ---- Statements of the set-based run (kind "ENT" or "SAI") ----
  // Header condition of the period over alias prAlias: company, date column from the initial date
  // (to the final date when above 0), not cancelled.
  static std::string GetSQLCondicaoPeriodo(const std::string& prTipoLan, const std::string& prAlias, int prEmpresa,
                                           TDateTime prDataInicial, TDateTime prDataFinal);
  // Empties TMP_OKA_EMP_TMOVTROCA_ONLINE and lists in it, once each, the entries of the period
  // having an item without apportionment rows (or no item at all).
  static std::vector<std::string> GetScriptListaLancamentos(const std::string& prTipoLan, int prEmpresa,
                                                            TDateTime prDataInicial, TDateTime prDataFinal);
  // Deletes the item links of the period's entries whose item has no apportionment rows: the links
  // of an apportioned item are kept, those of the entry's ordinary items go (they are posted again).
  static std::string GetSQLDeletaVinculos(const std::string& prTipoLan, int prEmpresa, TDateTime prDataInicial,
                                          TDateTime prDataFinal);

  // ---- Select-list fragments of value exchanges, for the table alias prAlias ----
  static std::string GetJoinFiltroTroca(const std::string& prAlias);
  static std::string MontaSQLImpostoListaTroca(const std::string& prAlias, const std::string& prColuna);
  std::string MontaSQLCodSCPTroca(const std::string& prAlias) const;
  std::string MontaSQLEmpreendimentoTroca(const std::string& prAlias) const;

  // ---- Properties ----
  bool PlanoTrocaGlobal = false;
  bool ValidandoLancamento = false;
  int CondPgtoDeTroca = 0, CondPgtoParaTroca = 0;
  int CFOPDeTroca = 0, CFOPParaTroca = 0;
  int CodEmpreendimentoDe = 0, CodEmpreendimentoPara = 0;
  int CodSCPDeTroca = 0, CodSCPParaTroca = 0;

  void SetPlanoTrocaGlobal(bool p) { PlanoTrocaGlobal = p; }
  void SetValidandoLancamento(bool p) { ValidandoLancamento = p; }
  void SetCondPgtoTroca(int prDe, int prPara) { CondPgtoDeTroca = prDe, CondPgtoParaTroca = prPara; }
  void SetCFOPTroca(int prDe, int prPara) { CFOPDeTroca = prDe, CFOPParaTroca = prPara; }
  void SetEmpreendimentoTroca(int prDe, int prPara) { CodEmpreendimentoDe = prDe, CodEmpreendimentoPara = prPara; }
  void SetCodSCPTroca(int prDe, int prPara) { CodSCPDeTroca = prDe, CodSCPParaTroca = prPara; }
  void SetSessao(int prSessao) { FSessao = prSessao; }
  int GetSessao() const { return FSessao; }
  // An edit given here stays the caller's; the process frees only the one it created.
  void SetEditEmpresa(TEdit_Codigo_Search_KVT* prEdit);
  TEdit_Codigo_Search_KVT* GetEditEmpresa() const { return FEditEmpresa; }
  TEdit_Codigo_Search_KVT* GetEditTerceiro() const { return FEditTerceiro; }
  TLancamentoItemPadraoMGR* LancamentoItemPadraoDAO = nullptr;
  const TTipoRecontabiliza& GetTipoRecontabiliza() const { return FTipoRecontabiliza; }

protected:
  TTipoRecontabiliza FTipoRecontabiliza;  // every flag set: items always cover everything
  int FSessao = 0;
  std::string FChaveAnterior;

private:
  TEdit_Codigo_Search_KVT* FEditEmpresa = nullptr;
  TEdit_Codigo_Search_KVT* FEditEmpresaPropria = nullptr;
  TEdit_Codigo_Search_KVT* FEditTerceiro = nullptr;
};

class TProcessoRecontabilizaItemLancamentoEntrada : public TProcessoRecontabilizaItemLancamento {
  KVT_CLASS(TProcessoRecontabilizaItemLancamentoEntrada, TProcessoRecontabilizaItemLancamento)

public:
  using TProcessoRecontabilizaItemLancamento::TProcessoRecontabilizaItemLancamento;
};

class TProcessoRecontabilizaItemLancamentoSaida : public TProcessoRecontabilizaItemLancamento {
  KVT_CLASS(TProcessoRecontabilizaItemLancamentoSaida, TProcessoRecontabilizaItemLancamento)

public:
  using TProcessoRecontabilizaItemLancamento::TProcessoRecontabilizaItemLancamento;
};

}  // namespace escrita
