#pragma once
// The screens that connect the state ICMS worksheets to the host:
// - TfrApuracao_GIA_Padrao: runs a state's GIA for a company of that state and a range of
//   references (the state is the first line of the list the host opens it with);
// - TfrIntegracao_Padrao_ICMS: the screen that exports the generated declaration to a folder;
// - TfrConsulta_Padrao_TreeView_Apuracao_ICMS: the tree of generated ICMS assessments, with the
//   query of the tax to pay that issues their guides.

#include <string>
#include <vector>

#include "platform/kvt/controles/Consulta_TreeView_Apuracao_KVT.h"
#include "export/uIntegracao_Padrao_ICMS_MGR.h"
#include "platform/kvt/controles/Integracao_Padrao_KVT.h"
#include "ui/frames/uApuracao_Empresa_Padrao_YK.h"

namespace escrita {

class TComboBox_YK;
class TEdit;

class TfrApuracao_GIA_Padrao : public TfrApuracao_Empresa_RefIniFim_YK {
  KVT_CLASS(TfrApuracao_GIA_Padrao, TfrApuracao_Empresa_RefIniFim_YK)

public:
  // The query and run buttons start disabled.
  explicit TfrApuracao_GIA_Padrao(TComponent* prOwner);

  // The base's; the state is the first line of the first object when that is a list of lines,
  // else none.
  void SetListaObj(const std::vector<TObjetoTela>& prLista) override;
  // The base's, then the state check; the query button is enabled, the run button too unless the
  // company was refused.
  void edCODEMPExit() override;
  // With a state and a company: a company of another state is refused (message, focus back on the
  // company, run button disabled); one of the state enables the run button. False when refused.
  bool VerificaUFGIA();
  // Company and references valid (kept in Executar): the base's query, and the assessment manager
  // when there is none.
  void spConsultaClick() override;
  // Company and references valid: the base's run.
  void spOKClick() override;

  const std::string& UFApuracao() const { return FUFApuracao; }
  bool Executar() const { return FExecutar; }

private:
  std::string FUFApuracao;
  bool FExecutar = false;
};

class TfrIntegracao_Padrao_ICMS : public TfrIntegracao_Padrao {
  KVT_CLASS(TfrIntegracao_Padrao_ICMS, TfrIntegracao_Padrao)

public:
  explicit TfrIntegracao_Padrao_ICMS(TComponent* prOwner);

  // The base's; the first object is the calling assessment screen, whose company edit ("edCODEMP"),
  // references ("edRefIni", "edRefFim"), declaration-type combo ("cbTipoDeclaracao") and accountant
  // edit ("edContador") go to the export manager; the company code is kept.
  void SetListaObj(const std::vector<TObjetoTela>& prLista) override;
  // The state abbreviation of the export manager's company at the current reference.
  std::string ComplementoTarefa() override;
  // "TfrApuracaoICMSPadrao".
  std::string ComplementoTarefa_Tela() override;
  // In a report sequence: the folder is the text of "edCaminho" of the owner's owner, and the
  // export is confirmed when its "ckExportarICMS" is checked.
  void Execute_Sequencia() override;
  // The export manager as the ICMS one (nullptr when the screen made another kind).
  TIntegracao_Padrao_ICMS_MGR* ExportacaoICMS() const;

  int CodEmpAtual() const { return FCodEmpAtual; }

  TEdit* edArquivo = nullptr;
  TBotaoBarra_KVT* spConfirmar = nullptr;

protected:
  // The base's, the owner disabled, the task-completion and protocol buttons hidden.
  void FormCreate(TComponent* prSender) override;
  // The base's, the owner enabled again.
  void FormClose(TComponent* prSender, TCloseAction& prAction) override;
  TIntegracao_Empresa_Padrao_KVT_MGR* CriaExportacao(TComponent* prOwner) override;

private:
  int FCodEmpAtual = 0;
};

class TfrConsulta_Padrao_TreeView_Apuracao_ICMS : public TfrConsulta_Padrao_TreeView_Apuracao_Impostos {
  KVT_CLASS(TfrConsulta_Padrao_TreeView_Apuracao_ICMS, TfrConsulta_Padrao_TreeView_Apuracao_Impostos)

public:
  explicit TfrConsulta_Padrao_TreeView_Apuracao_ICMS(TComponent* prOwner);

  // Presses the export button.
  void ChamaExportacao();
  // The screen's class name.
  std::string ComplementoTarefa() override;
  // None: the screen has no guide screen of its own.
  std::string GetTelaEmissaoGuia() override;
  // Company prEmp, prRef as BDREFERENCIA, the tax code (BDCODIMP) and description (BDDESCIMP) of
  // the configuration named by the company's state parameters in force at prRef (else the
  // earliest after it) and the state code (BDCODUF); only configurations with a tax. A state
  // without assessment parameters raises.
  std::string GetSQLEmissaoGuiaImposto(int prEmp, int prRef) override;
  // The state of the consulted declaration (the concrete screens'; "" in the base).
  virtual std::string GetSiglaUF() { return std::string(); }

  TBotaoBarra_KVT* spExportacao = nullptr;

protected:
  // The base's, the owner disabled, the GIA report screen, the task-completion buttons hidden.
  void FormCreate(TComponent* prSender) override;
  // The base's, the owner enabled again.
  void FormClose(TComponent* prSender, TCloseAction& prAction) override;
};

}  // namespace escrita
