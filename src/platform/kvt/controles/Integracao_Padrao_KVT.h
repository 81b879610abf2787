#pragma once
// The framework's export bases, as stand-ins without a screen:
// - TIntegracao_Empresa_Padrao_KVT_MGR: the company export manager (the company edit and the
//   destination folder edit of the screen, handed, forgotten when freed);
// - TfrIntegracao_Padrao: the export screen, which owns its export manager, shows the buttons of
//   the task-completion configuration and the protocol, and names what completes its task;
// - the framework's flag of a report sequence under way (a sequence runs several export screens
//   one after another).

#include <string>
#include <vector>

#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Telas_Empresa_Padrao_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

class TCustomEdit;
class TEdit;
class TInconsistencias_KVT;
class TEdit_Codigo_Search_KVT;

// Whether a report sequence is running (the framework's global flag).
bool GetSequenciaRelatorioAtiva();
void SetSequenciaRelatorioAtiva(bool prAtiva);

class TIntegracao_Empresa_Padrao_KVT_MGR : public TSQLMGR {
  KVT_CLASS(TIntegracao_Empresa_Padrao_KVT_MGR, TSQLMGR)

public:
  using TSQLMGR::TSQLMGR;
  ~TIntegracao_Empresa_Padrao_KVT_MGR() override;

  // ("dmKVTConsulta", "tbTExporta", "TEMPRESAS", 0, tpTable, "")
  static TIntegracao_Empresa_Padrao_KVT_MGR* CreateMgr(TComponent* prOwner);

  // Forgets the company and folder edits.
  bool Inicializa() override;

  // The company edit of the screen (handed).
  void SetCodEmp(TEdit_Codigo_Search_KVT* prEdit);
  TEdit_Codigo_Search_KVT* GetCodEmp() const { return FCodEmp; }
  // The destination folder edit of the screen (handed).
  void SetArquivo(TCustomEdit* prEdit);
  TCustomEdit* GetArquivo() const { return FArquivo; }

  // Runs the export (the screen's confirmation); the concrete exporters write (nothing here).
  virtual void Execute() {}

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

  TEdit_Codigo_Search_KVT* FCodEmp = nullptr;  // handed
  TCustomEdit* FArquivo = nullptr;              // handed
};

class TfrIntegracao_Padrao : public TForm {
  KVT_CLASS(TfrIntegracao_Padrao, TForm)

public:
  explicit TfrIntegracao_Padrao(TComponent* prOwner);

  // The objects the screen was opened with.
  virtual void SetListaObj(const std::vector<TObjetoTela>& prLista) { FListaObj = prLista; }
  const std::vector<TObjetoTela>& GetListaObj() const { return FListaObj; }

  // The export manager (owned by the screen; made by CriaExportacao when the screen is created).
  TIntegracao_Empresa_Padrao_KVT_MGR* GetExportacao() const { return FExportacao; }

  // What completes the screen's task: a text of the task and the host screen that completes it.
  virtual std::string ComplementoTarefa() { return std::string(); }
  virtual std::string ComplementoTarefa_Tela() { return std::string(); }
  // A report sequence runs the screen.
  virtual void Execute_Sequencia() {}

  TBotaoBarra_KVT* spConfiguracaoTarefa = nullptr;
  TBotaoBarra_KVT* spConclusaoTarefa = nullptr;
  TBotaoBarra_KVT* spProtocolo = nullptr;

protected:
  // The export manager (CriaExportacao), handed the company edit when the screen has none yet.
  void FormCreate(TComponent* prSender) override;
  // The export manager of the concrete screen, owned by prOwner (the base: the framework's).
  virtual TIntegracao_Empresa_Padrao_KVT_MGR* CriaExportacao(TComponent* prOwner);

  TIntegracao_Empresa_Padrao_KVT_MGR* FExportacao = nullptr;  // owned (a component of the screen)

private:
  std::vector<TObjetoTela> FListaObj;
};

// The framework's export screen by company: company edit, destination file edit, confirm button
// and the findings of the run. The export manager gets the company and file edits when the screen
// is created; the confirm button runs it.
class TfrIntegracao_Empresa_Padrao_KVT : public TfrIntegracao_Padrao {
  KVT_CLASS(TfrIntegracao_Empresa_Padrao_KVT, TfrIntegracao_Padrao)

public:
  explicit TfrIntegracao_Empresa_Padrao_KVT(TComponent* prOwner);

  // The confirm button: the export manager runs.
  virtual void spConfirmarClick();
  // The company edit was left: its search runs, then edCODEMPAfterSearch.
  virtual void edCODEMPExit();
  virtual void edCODEMPAfterSearch() {}
  // A report sequence is about to export through this screen.
  virtual void BeforeExportarSequencia(const TDadosSequencia_KVT&) {}

  // The findings of the run: the screen's own list, or a sequence's when one runs the screen.
  TInconsistencias_KVT* GetInconsistencias() const { return FInconsistencias; }
  void SetInconsistencias(TInconsistencias_KVT* prLista);
  // The user-configuration object of the screen marks it as a screen of the module that made it.
  bool ConfiguracaoDoModulo() const { return FConfiguracaoDoModulo; }

  TEdit_Codigo_Search_KVT* edCODEMP = nullptr;
  TEdit* edArquivo = nullptr;
  TBotaoBarra_KVT* spConfirmar = nullptr;
  // The report-configuration button (hidden unless the screen shows it).
  TBotaoBarra_KVT* spConfiguracaoRelatorio = nullptr;

protected:
  // The base's, then the export manager receives the company and file edits.
  void FormCreate(TComponent* prSender) override;
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  void SetConfiguracaoDoModulo(bool prValor) { FConfiguracaoDoModulo = prValor; }

private:
  TInconsistencias_KVT* FInconsistenciasProprias = nullptr;  // owned (a component of the screen)
  TInconsistencias_KVT* FInconsistencias = nullptr;
  bool FConfiguracaoDoModulo = false;
};

// The owner of prComponente as a control, to disable or enable while a child screen is open
// (nullptr: it has none, or it is not a control).
TControl* ControleDono(TComponent* prComponente);

}  // namespace escrita
