#pragma once
// Screens that run an assessment or a consultation of assessments for a company and a range of
// reference months, and the header of the declaration configuration screens.
// - TfrApuracao_Empresa_Padrao_YK: the module's assessment screen (the framework's, registered).
// - TfrApuracao_Empresa_RefIniFim_YK: with initial and final references; the base of the state
//   assessment screens, which check with ValidaEmpresaConf that a company parameter enables them.
// - TfrFiltro_Consulta_Apuracao_Impostos_Padrao: the filter the host opens before consulting tax
//   assessments; it only collects company, references and period kind for the screen that opened it,
//   and refuses a company of another state than the one the consultation is for.
// - TfrCadConfiguracaoPadrao: code and description of a declaration configuration, which may copy
//   the formulas of another plan when it is created.
// The first three are created by class name.

#include <string>
#include <vector>

#include "platform/kvt/controles/Telas_Empresa_Padrao_KVT.h"
#include "platform/kvt/dao/TipoPerApuracao.h"

namespace escrita {

class TComboBox_YK;
class TEdit_Date_Padrao_KVT;
class TEdit_Codigo_Search_KVT;
class TLabel;
class TStrings;


class TfrApuracao_Empresa_Padrao_YK : public TfrApuracao_Empresa_Padrao_KVT {
  KVT_CLASS(TfrApuracao_Empresa_Padrao_YK, TfrApuracao_Empresa_Padrao_KVT)
  using TfrApuracao_Empresa_Padrao_KVT::TfrApuracao_Empresa_Padrao_KVT;
};

class TfrApuracao_Empresa_RefIniFim_YK : public TfrApuracao_Empresa_Padrao_YK {
  KVT_CLASS(TfrApuracao_Empresa_RefIniFim_YK, TfrApuracao_Empresa_Padrao_YK)

public:
  explicit TfrApuracao_Empresa_RefIniFim_YK(TComponent* prOwner);

  // The references take the sequence's initial and final references.
  void BeforeExportarSequencia(const TDadosSequencia_KVT& prDados) override;
  // The base's object, opened on the first company.
  void CreateDAO() override;
  // The base's, then the assessment manager (when the screen runs one) takes the references.
  void SetCriaDaoApuracao() override;
  // A final reference typed with fewer than six digits is completed (a two-digit year becomes 20yy,
  // a month without year takes the current year); prInconsistente is never set.
  void edRefFimValidar(TComponent* prSender, bool& prInconsistente);
  // True when no company is given (code not above 0) or no column is named; otherwise whether the
  // company's parameter prColuna of VW_EMP_REF_TOTAL, as of the initial reference, is above 0 (false
  // when the company has no row). A column the view does not have raises.
  bool ValidaEmpresaConf(const std::string& prColuna);

  TLabel* lbRefIni = nullptr;
  TEdit_Date_Padrao_KVT* edRefIni = nullptr;
  TLabel* lbRefFim = nullptr;
  TEdit_Date_Padrao_KVT* edRefFim = nullptr;
};

// The abbreviation of the state of company prCodEmp at reference prReferencia, upper case ("" when
// the company is unknown).
std::string SiglaUFEmpresa(int prCodEmp, int prReferencia);
// The state check of the screens of one state's assessment: with a state prUF and a company in
// prEdit, a company of another state (at reference prReferencia) shows "Cidade da empresa não é de "
// + state + ", portanto não poderá realizar este tipo de apuração!", takes the focus back to the
// edit, disables prBotao and answers false; a company of the state enables prBotao. Without state
// or company nothing is checked (true).
bool VerificaUFEmpresa(TEdit_Codigo_Search_KVT& prEdit, const std::string& prUF, int prReferencia, TControl& prBotao);

class TfrFiltro_Consulta_Apuracao_Impostos_Padrao : public TfrProcesso_Empresa_Padrao_KVT {
  KVT_CLASS(TfrFiltro_Consulta_Apuracao_Impostos_Padrao, TfrProcesso_Empresa_Padrao_KVT)

public:
  explicit TfrFiltro_Consulta_Apuracao_Impostos_Padrao(TComponent* prOwner);

  // The base's; the state of the consultation is the first line of the first object when that is a
  // list of lines, else none.
  void SetListaObj(const std::vector<TObjetoTela>& prLista) override;
  std::string GetMsgConfirmacaoProcesso() override { return "Deseja realizar o filtro?"; }
  // The result list: company edit, initial and final reference edits, period kind, the list of
  // period kinds (or nothing) and three empty slots. The period kind comes from the period combo
  // (quarterly when another item than the first is chosen, else monthly) unless the combo lists the
  // IPI totals, or lists the presumed-profit periods and is visible: then it is the one set.
  void FimProcesso() override;
  // The base's, then the state check.
  void edCODEMPExit() override;
  // With a state and a company: a company of another state shows "Cidade da empresa não é de " +
  // state + ", portanto não poderá realizar este tipo de apuração!", takes the focus back to the
  // company edit and disables OK; a company of the state enables OK.
  void VerificaUFGIA();

  void SetListaPerApu(TStrings* prLista) { FListaPerApu = prLista; }
  TStrings* GetListaPerApu() const { return FListaPerApu; }
  void SetPerApu(TTipoPerApuracao prPerApu) { FPerApu = prPerApu; }
  TTipoPerApuracao GetPerApu() const { return FPerApu; }
  const std::string& UFApuracao() const { return FUFApuracao; }

  TLabel* lbRefIni = nullptr;
  TEdit_Date_Padrao_KVT* edRefIni = nullptr;
  TLabel* lbRefFim = nullptr;
  TEdit_Date_Padrao_KVT* edRefFim = nullptr;
  TLabel* lbPerApu = nullptr;
  TComboBox_YK* cbPerApu = nullptr;

protected:
  // Height 225, width 575.
  void FormShow(TComponent* prSender) override;
  // The OK button shows the consultation image.
  void AfterAddButtons() override;

private:
  TStrings* FListaPerApu = nullptr;  // handed, not owned
  TTipoPerApuracao FPerApu = 0;
  std::string FUFApuracao;
};

class TfrCadConfiguracaoPadrao : public TfrCadastro_Padrao_KVT {
  KVT_CLASS(TfrCadConfiguracaoPadrao, TfrCadastro_Padrao_KVT)

public:
  explicit TfrCadConfiguracaoPadrao(TComponent* prOwner);
  ~TfrCadConfiguracaoPadrao() override;

  // The plan copier the declaration screen makes; owned by this screen from then on and freed when
  // it closes.
  void SetCopiaPlano(TCriaPlanosCopia* prCopia);
  TCriaPlanosCopia* GetCopiaPlano() const { return FCopiaPlano; }

  // Entering the code empties the plan to copy.
  void edCODCONFEnter();
  // Enables or disables the plan-to-copy label, edit, button and panel together.
  void pSetCopiaCampo(bool prHabilita);
  // When a plan to copy other than the plan itself is given (and its field enabled): its formulas
  // are copied into the plan (code 0 for a plan still without code).
  void pCopiaPlanos();

  TLabel* lbCODCONF = nullptr;
  TEdit_Codigo_Search_KVT* edCODCONF = nullptr;
  TLabel* lbCODCOPIA = nullptr;
  TEdit_Codigo_Search_KVT* edCODCOPIA = nullptr;
  TLabel* lbDESC = nullptr;
  TEdit* edDESC = nullptr;
  TPanel* pnCODCOPIA = nullptr;
  TBotaoBarra_KVT* spCODCOPIA = nullptr;

protected:
  void FormClose(TComponent* prSender, TCloseAction& prAction) override;

private:
  TCriaPlanosCopia* FCopiaPlano = nullptr;
};

}  // namespace escrita
