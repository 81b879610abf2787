#pragma once
// The EFD-Reinf event driver: for the selected companies and every month of the period it hands the
// event controller the company, the month and the chosen event kinds (an R-1070 chosen goes after
// the others; pending R-1050 and R-1070 records add their event once), or asks it to remove the
// company from the service, then has the controller generate what it collected.

#include <memory>
#include <string>
#include <vector>

#include "export/federal/uControleEventosReinf.h"
#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"

namespace escrita {

class TInconsistencias_KVT;

class TExportacaoEventosReinfMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TExportacaoEventosReinfMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TExportacaoEventosReinfMGR() override;

  // ("dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, ""): SQL only.
  static TExportacaoEventosReinfMGR* CreateMgr(TComponent* prOwner);

  // The base's, then an empty event list and every option off (environment 0, no R-1000 data).
  bool Inicializa() override;

  // ---- events and options ----
  // Appends an event chosen by the user (automatic false).
  void AdicionarEvento(TTipoEventoReinf prTipo, const std::string& prDescricao);
  void AdicionarEventoInternal(TTipoEventoReinf prTipo, const std::string& prDescricao, bool prGerandoAutomaticamente);
  const std::vector<std::unique_ptr<TEventoReinf>>& GetListaDeEventos() const { return FListaDeEventos; }
  // Frees every event and empties the list.
  void ClearEventos();
  // Moves the first R-1070 of the list to its end (the others keep their order).
  void BeforeExecute();

  // The R-1000 data typed by the user: owned from here on (freed by SetFreeDadosR100Manual or with
  // the driver).
  void SetDadosR1000Manual(TDadosR1000Manual* prDados);
  void SetFreeDadosR100Manual();
  const TDadosR1000Manual* GetDadosR1000Manual() const { return FDadosR1000Manual.get(); }

  void SetExcluirEmpresa(bool prValor) { FExcluirEmpresa = prValor; }
  bool GetExcluirEmpresa() const { return FExcluirEmpresa; }
  void SetTipoAmbiente(int prValor) { FTipoAmbiente = prValor; }
  int GetTipoAmbiente() const { return FTipoAmbiente; }
  void SetEnvioSincrono(bool prValor) { FEnvioSincrono = prValor; }
  void SetLevarSemRetencao(bool prValor) { FLevarSemRetencao = prValor; }
  void SetNaoLevarEntrada(bool prValor) { FNaoLevarEntrada = prValor; }
  // Started by the scheduler: no status frame, loops stop only at the end of the data.
  void SetIsTrovo(bool prValor) { FIsTrovo = prValor; }

  // The run's findings (handed); the controller reports into it too.
  void SetInconsistencias_KVT(TInconsistencias_KVT* prLista);
  // How the run makes its controller (the host's).
  void SetFabricaControle(TFabricaControleEventosReinf prFabrica) { FFabricaControle = std::move(prFabrica); }

  // Whether company prCodigo has a Reinf obligation date that has begun by prReferencia (its month's
  // first day on or before it); any date when prReferencia is 0; false without a date.
  bool IsEmpresaValida(int prCodigo, TDateTime prReferencia);

  // The run: every selected company that takes part, month by month from the start date's month to
  // the end date's, then GerarEventos once. The event list is empty afterwards, also when the run
  // raised; the R-1000 data stay.
  void Execute() override;

  // Months of the run: from the start date's month to the end date's, both included.
  int MesesPeriodo() const;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  // Appends the automatic R-1050 / R-1070 event when the controller has records of it to send and
  // the list holds none of that kind.
  void VerificaPendente(const TControleEventosReinf& prControle, TTipoEventoReinf prTipo, const char* prDescricao);
  bool TemEvento(TTipoEventoReinf prTipo) const;

  std::vector<std::unique_ptr<TEventoReinf>> FListaDeEventos;  // owned
  bool FExcluirEmpresa = false;
  int FTipoAmbiente = 0;
  bool FEnvioSincrono = false;
  bool FLevarSemRetencao = false;
  bool FIsTrovo = false;
  std::unique_ptr<TDadosR1000Manual> FDadosR1000Manual;  // owned once set
  bool FNaoLevarEntrada = false;
  TInconsistencias_KVT* FInconsistencias = nullptr;  // handed
  TFabricaControleEventosReinf FFabricaControle;
};

}  // namespace escrita
