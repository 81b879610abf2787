#include "ui/frames/uApuracao_ICMS_Padrao.h"

#include <array>
#include <string_view>

#include "core/uUtil_YK.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "ui/controls/uComboBox_YK.h"

namespace escrita {

namespace uApuracao_ICMS_Padrao_ {

// The states whose ICMS assessment keeps parameters per company: the parameter table
// OKA_BASE_TEMPPAREST + state names, in its column, the configuration of the state's declaration.
struct TEstadoApuracao {
  std::string_view UF;
  std::string_view TabelaParametros;
  std::string_view ColunaParametro;
  std::string_view TabelaConfiguracao;
  std::string_view ColunaConfiguracao;
};

constexpr std::array<TEstadoApuracao, 13> cEstados{{
    {"SC", "OKA_BASE_TEMPPARESTSC", "BDCODCONFDIMESC", "OKA_ESTADOS_TCONFDIMESC", "BDCODCONFDIMESC"},
    {"SP", "OKA_BASE_TEMPPARESTSP", "BDCODCONF", "OKA_ESTADOS_TCONFGIASP", "BDCODCONF"},
    {"ES", "OKA_BASE_TEMPPARESTES", "BDCODCONFGIAES", "OKA_ESTADOS_TCONFGIAES", "BDCODCONF"},
    {"MG", "OKA_BASE_TEMPPARESTMG", "BDCODCONFGIAMG", "OKA_ESTADOS_TCONFGIAMG", "BDCODCONF"},
    {"MS", "OKA_BASE_TEMPPARESTMS", "BDCODCONFGIAMS", "OKA_ESTADOS_TCONFGIAMS", "BDCODCONF"},
    {"MT", "OKA_BASE_TEMPPARESTMT", "BDCODCONFGIAMT", "OKA_ESTADOS_TCONFGIAMT", "BDCODCONF"},
    {"PR", "OKA_BASE_TEMPPARESTPR", "BDCODCONFGIAPR", "OKA_ESTADOS_TCONFGIAPR", "BDCODCONF"},
    {"RJ", "OKA_BASE_TEMPPARESTRJ", "BDCODCONFGIARJ", "OKA_ESTADOS_TCONFGIARJ", "BDCODCONF"},
    {"RN", "OKA_BASE_TEMPPARESTRN", "BDCODCONFGIARN", "OKA_ESTADOS_TCONFGIARN", "BDCODCONF"},
    {"RS", "OKA_BASE_TEMPPARESTRS", "BDCODCONFGIARS", "OKA_ESTADOS_TCONFGIARS", "BDCODCONF"},
    {"RO", "OKA_BASE_TEMPPARESTRO", "BDCODCONFGIARO", "OKA_ESTADOS_TCONFGIARO", "BDCODCONF"},
    {"DF", "OKA_BASE_TEMPPARESTDF", "BDCODCONFGIADF", "OKA_ESTADOS_TCONFGIADF", "BDCODCONF"},
    {"TO", "OKA_BASE_TEMPPARESTTO", "BDCODCONFGIATO", "OKA_ESTADOS_TCONFGIATO", "BDCODCONF"},
}};

const TEstadoApuracao* EstadoApuracao(const std::string& prUF) {
  for (const auto& e : cEstados)
    if (e.UF == prUF) return &e;
  return nullptr;
}

// The first line of the first object, when that is a list of lines ("" otherwise).
std::string PrimeiraLinha(const std::vector<TObjetoTela>& prLista) {
  if (prLista.empty()) return std::string();
  const auto* w = dynamic_cast<const TStrings*>(prLista.front().FObjeto);
  if (w == nullptr) w = dynamic_cast<const TStrings*>(prLista.front().FComponente);
  return w != nullptr && w->Count() > 0 ? w->Strings(0) : std::string();
}

template <class T>
T* Componente(TComponent* prDono, std::string_view prNome) {
  return prDono ? dynamic_cast<T*>(prDono->FindComponent(prNome)) : nullptr;
}

void HabilitaDono(TComponent* prTela, bool prHabilita) {
  if (TControl* w = ControleDono(prTela)) w->SetEnabled(prHabilita);
}

}  // namespace uApuracao_ICMS_Padrao_

// ---- GIA assessment screen -----------------------------------------------------------------------

TfrApuracao_GIA_Padrao::TfrApuracao_GIA_Padrao(TComponent* prOwner) : TfrApuracao_Empresa_RefIniFim_YK(prOwner) {
  spConsulta->SetEnabled(false);
  spOK->SetEnabled(false);
}

void TfrApuracao_GIA_Padrao::SetListaObj(const std::vector<TObjetoTela>& prLista) {
  TfrApuracao_Empresa_RefIniFim_YK::SetListaObj(prLista);
  FUFApuracao = AnsiUpperCase(Trim(uApuracao_ICMS_Padrao_::PrimeiraLinha(prLista)));
}

void TfrApuracao_GIA_Padrao::edCODEMPExit() {
  TfrApuracao_Empresa_RefIniFim_YK::edCODEMPExit();
  const bool wAceita = VerificaUFGIA();
  spConsulta->SetEnabled(true);
  if (wAceita) spOK->SetEnabled(true);
}

bool TfrApuracao_GIA_Padrao::VerificaUFGIA() {
  return VerificaUFEmpresa(*edCODEMP, FUFApuracao, edRefIni->GetData_AnoMesBD(), *spOK);
}

void TfrApuracao_GIA_Padrao::spConsultaClick() {
  FExecutar = ValidaEmpRef(edCODEMP, edRefIni, edRefFim);
  if (!FExecutar) return;
  TfrApuracao_Empresa_RefIniFim_YK::spConsultaClick();
  if (GetDaoApuracao() == nullptr) SetCriaDaoApuracao();
}

void TfrApuracao_GIA_Padrao::spOKClick() {
  if (!ValidaEmpRef(edCODEMP, edRefIni, edRefFim)) return;
  TfrApuracao_Empresa_RefIniFim_YK::spOKClick();
}

// ---- ICMS export screen ----------------------------------------------------------------------------

TfrIntegracao_Padrao_ICMS::TfrIntegracao_Padrao_ICMS(TComponent* prOwner) : TfrIntegracao_Padrao(prOwner) {
  edArquivo = CriaControle<TEdit>(this, "edArquivo");
  spConfirmar = CriaControle<TBotaoBarra_KVT>(this, "spConfirmar");
}

TIntegracao_Empresa_Padrao_KVT_MGR* TfrIntegracao_Padrao_ICMS::CriaExportacao(TComponent* prOwner) {
  return TIntegracao_Padrao_ICMS_MGR::CreateMgr(prOwner);
}

TIntegracao_Padrao_ICMS_MGR* TfrIntegracao_Padrao_ICMS::ExportacaoICMS() const {
  return dynamic_cast<TIntegracao_Padrao_ICMS_MGR*>(FExportacao);
}

void TfrIntegracao_Padrao_ICMS::FormCreate(TComponent* prSender) {
  TfrIntegracao_Padrao::FormCreate(prSender);
  uApuracao_ICMS_Padrao_::HabilitaDono(this, false);
  spConfiguracaoTarefa->SetVisible(false);
  spConclusaoTarefa->SetVisible(false);
  spProtocolo->SetVisible(false);
  if (FExportacao) FExportacao->SetArquivo(edArquivo);
}

void TfrIntegracao_Padrao_ICMS::FormClose(TComponent* prSender, TCloseAction& prAction) {
  TfrIntegracao_Padrao::FormClose(prSender, prAction);
  uApuracao_ICMS_Padrao_::HabilitaDono(this, true);
}

void TfrIntegracao_Padrao_ICMS::SetListaObj(const std::vector<TObjetoTela>& prLista) {
  using namespace uApuracao_ICMS_Padrao_;
  TfrIntegracao_Padrao::SetListaObj(prLista);
  if (prLista.empty()) return;
  TComponent* wApuracao = prLista.front().FComponente;
  auto* wCodEmp = Componente<TEdit_Codigo_Search_KVT>(wApuracao, "edCODEMP");
  auto* wRefIni = Componente<TEdit_Date_Padrao_KVT>(wApuracao, "edRefIni");
  auto* wRefFim = Componente<TEdit_Date_Padrao_KVT>(wApuracao, "edRefFim");
  if (FExportacao) FExportacao->SetCodEmp(wCodEmp);
  if (TIntegracao_Padrao_ICMS_MGR* w = ExportacaoICMS()) {
    w->SetReferenciaInicial(wRefIni ? wRefIni->GetData_AnoMesBD() : 0);
    w->SetReferenciaFinal(wRefFim ? wRefFim->GetData_AnoMesBD() : 0);
    w->SetTipoDeclaracao(Componente<TComboBox_YK>(wApuracao, "cbTipoDeclaracao"));
    w->SetContador(Componente<TEdit_Codigo_Search_KVT>(wApuracao, "edContador"));
  }
  FCodEmpAtual = wCodEmp ? wCodEmp->GetCodigo() : 0;
}

std::string TfrIntegracao_Padrao_ICMS::ComplementoTarefa() {
  const TEdit_Codigo_Search_KVT* w = FExportacao ? FExportacao->GetCodEmp() : nullptr;
  if (w == nullptr || w->GetCodigo() <= 0) return std::string();
  return SiglaUFEmpresa(w->GetCodigo(), TAmbiente::GetReferenciaAtual());
}

std::string TfrIntegracao_Padrao_ICMS::ComplementoTarefa_Tela() { return "TfrApuracaoICMSPadrao"; }

void TfrIntegracao_Padrao_ICMS::Execute_Sequencia() {
  using namespace uApuracao_ICMS_Padrao_;
  if (!GetSequenciaRelatorioAtiva()) return;
  TComponent* wSequencia = Owner() ? Owner()->Owner() : nullptr;
  if (auto* w = Componente<TCustomEdit>(wSequencia, "edCaminho")) edArquivo->SetText(w->Text());
  if (auto* w = Componente<TCheckBox>(wSequencia, "ckExportarICMS"); w && w->Checked()) spConfirmar->Click();
}

// ---- ICMS assessment tree ----------------------------------------------------------------------------

TfrConsulta_Padrao_TreeView_Apuracao_ICMS::TfrConsulta_Padrao_TreeView_Apuracao_ICMS(TComponent* prOwner)
    : TfrConsulta_Padrao_TreeView_Apuracao_Impostos(prOwner) {
  SetCaption("Consulta padrão ICMS");
  spExportacao = CriaControle<TBotaoBarra_KVT>(this, "spExportacao");
  spExportacao->SetHint("Exportação");
}

void TfrConsulta_Padrao_TreeView_Apuracao_ICMS::FormCreate(TComponent* prSender) {
  TfrConsulta_Padrao_TreeView_Apuracao_Impostos::FormCreate(prSender);
  uApuracao_ICMS_Padrao_::HabilitaDono(this, false);
  SetTelaRelatorio("TfrRelatorio_Padrao_Apuracao_GIA");
  spConfiguracaoTarefa->SetVisible(false);
  spConclusaoTarefa->SetVisible(false);
}

void TfrConsulta_Padrao_TreeView_Apuracao_ICMS::FormClose(TComponent* prSender, TCloseAction& prAction) {
  TfrConsulta_Padrao_TreeView_Apuracao_Impostos::FormClose(prSender, prAction);
  uApuracao_ICMS_Padrao_::HabilitaDono(this, true);
}

void TfrConsulta_Padrao_TreeView_Apuracao_ICMS::ChamaExportacao() { spExportacao->Click(); }

std::string TfrConsulta_Padrao_TreeView_Apuracao_ICMS::ComplementoTarefa() { return std::string(ClassName()); }

std::string TfrConsulta_Padrao_TreeView_Apuracao_ICMS::GetTelaEmissaoGuia() { return std::string(); }

std::string TfrConsulta_Padrao_TreeView_Apuracao_ICMS::GetSQLEmissaoGuiaImposto(int prEmp, int prRef) {
  const std::string wUF = AnsiUpperCase(Trim(GetSiglaUF()));
  const auto* e = uApuracao_ICMS_Padrao_::EstadoApuracao(wUF);
  if (e == nullptr) throw Exception("Estado sem parâmetros de apuração de ICMS: " + wUF + ".");
  // The parameter row in force at prRef: the latest not after it, else the earliest after it.
  TTextoSQL w("select p.BDCODEMP, ");
  w << prRef << " as BDREFERENCIA, c.BDCODIMP, i.BDDESCIMP, (select u.BDCODUF from TUF u where u.BDSIGLAUF = ";
  w.Literal(wUF) << ") as BDCODUF from ";
  w.Identificador(e->TabelaParametros) << " p join ";
  w.Identificador(e->TabelaConfiguracao) << " c on c.";
  w.Identificador(e->ColunaConfiguracao) << " = p.";
  w.Identificador(e->ColunaParametro) << " left join TIMPOSTO i on i.BDCODIMP = c.BDCODIMP where p.BDCODEMP = " << prEmp
                                      << " and c.BDCODIMP is not null and p.BDREFEMP = coalesce((select max(x.BDREFEMP) from ";
  w.Identificador(e->TabelaParametros) << " x where x.BDCODEMP = " << prEmp << " and x.BDREFEMP <= " << prRef
                                       << "), (select min(x.BDREFEMP) from ";
  w.Identificador(e->TabelaParametros) << " x where x.BDCODEMP = " << prEmp << " and x.BDREFEMP > " << prRef << "))";
  return w.Texto();
}

}  // namespace escrita
