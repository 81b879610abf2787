#include "ui/controls/uEdit_Codigo_Search_YK.h"

#include <map>
#include <mutex>
#include <utility>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ExtCtrls.h"

namespace escrita {

namespace uEdit_Codigo_Search_YK_ {

// The built-in kinds (uEdit_Codigo_Search_YKTipos.cpp).
void PreencheTiposPadrao(std::map<int, TPesquisaCodigoYK>& prTipos);

struct TTabelaTipos {
  std::mutex FTrava;
  std::map<int, TPesquisaCodigoYK> FTipos;
  TTabelaTipos() { PreencheTiposPadrao(FTipos); }
};

TTabelaTipos& Tabela() {
  static TTabelaTipos w;
  return w;
}

}  // namespace uEdit_Codigo_Search_YK_

using namespace uEdit_Codigo_Search_YK_;

TEdit_Codigo_Search_YK::TEdit_Codigo_Search_YK(TComponent* prOwner) : TEdit_Codigo_Search_KVT(prOwner) {}

TEdit_Codigo_Search_YK::~TEdit_Codigo_Search_YK() {
  SetPanel(nullptr);
  SetPanelAdicional(nullptr);
  FDao = nullptr;  // owned as a component of the edit: freed with it
}

void TEdit_Codigo_Search_YK::SetTipoCodigoYK(TTypeCodeYK prTipo) {
  SetTipoCodigo(prTipo);
  if (prTipo == tcNenhum_Codigo) ClearMasterControls();
}

void TEdit_Codigo_Search_YK::SetPanel(TPanel* prPanel) {
  if (FPanel) FPanel->RemoveFreeNotification(this);
  FPanel = prPanel;
  if (FPanel) FPanel->FreeNotification(this);
}

void TEdit_Codigo_Search_YK::SetPanelAdicional(TPanel* prPanel) {
  if (FPanelAdicional) FPanelAdicional->RemoveFreeNotification(this);
  FPanelAdicional = prPanel;
  if (FPanelAdicional) FPanelAdicional->FreeNotification(this);
}

void TEdit_Codigo_Search_YK::Notification(TComponent* prComponent, TOperation prOperation) {
  TEdit_Codigo_Search_KVT::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FPanel) FPanel = nullptr;
  if (prComponent == FPanelAdicional) FPanelAdicional = nullptr;
  if (prComponent == FDao) FDao = nullptr;
}

void TEdit_Codigo_Search_YK::MostraDescricao(const std::string& prDescricao, const std::string& prAdicional) {
  if (FPanel) FPanel->SetCaption(prDescricao);
  if (FPanelAdicional) FPanelAdicional->SetCaption(prAdicional);
}

void TEdit_Codigo_Search_YK::Search() {
  const TPesquisaCodigoYK* wTipo = PesquisaDoTipo(TipoCodigoYK());
  const Variant wCodigo = Valor();
  if (wTipo && wTipo->Consulta && !wCodigo.IsNull()) {
    if (!FDao) FDao = TSQLMGR::CreateMgr(this);
    FDao->CommandText(wTipo->Consulta(*this, wCodigo.AsInteger()).Texto());
    if (FDao->IsEmpty()) {
      MostraDescricao("", "");
      if (!AceitaNaoCadastrado()) pInconsistencia(wTipo->Mensagem);
    } else {
      auto wTexto = [this](const std::string& prCampo) {
        if (prCampo.empty()) return std::string();
        TField* f = FDao->FindField(prCampo);
        return f ? f->AsString() : std::string();
      };
      MostraDescricao(wTexto(wTipo->CampoDescricao), wTexto(wTipo->CampoDescricaoAdicional));
    }
  } else if (wCodigo.IsNull()) {
    MostraDescricao("", "");
  }
  ExecutaSearch();
}

bool TEdit_Codigo_Search_YK::ChamaCadastro() {
  const TPesquisaCodigoYK* w = PesquisaDoTipo(TipoCodigoYK());
  if (!w || w->TelaCadastro.empty()) return false;
  TPackagesUtil::CarregaFormParamsObj(w->TelaCadastro, this, {TObjetoTela(this)});
  return true;
}

bool TEdit_Codigo_Search_YK::ChamaConsulta() {
  const TPesquisaCodigoYK* w = PesquisaDoTipo(TipoCodigoYK());
  if (!w || w->TelaConsulta.empty()) return false;
  TPackagesUtil::CarregaFormParamsObj(w->TelaConsulta, this, {TObjetoTela(this)});
  return true;
}

void TEdit_Codigo_Search_YK::pInconsistencia(const std::string& prMensagem) {
  if (!prMensagem.empty()) DlgInfOk(prMensagem);
  FInconsistente = true;
}

void TEdit_Codigo_Search_YK::KeyDown(uint16_t& prKey, TShiftState prShift) {
  TEdit_Codigo_Search_KVT::KeyDown(prKey, prShift);
  FTeclaEsc = prKey == VK_ESCAPE;
  if (prKey == 115 /* F4 */) ChamaCadastro();
  if (prKey == 120 /* F9 */) ChamaConsulta();
}

void TEdit_Codigo_Search_YK::DoExit() {
  if (!FTeclaEsc) Search();
  TEdit_Codigo_Search_KVT::DoExit();
}

void TEdit_Codigo_Search_YK::Change() {
  FInconsistente = false;
  TEdit_Codigo_Search_KVT::Change();
}

const TPesquisaCodigoYK* TEdit_Codigo_Search_YK::PesquisaDoTipo(TTypeCodeYK prTipo) {
  auto& t = Tabela();
  std::lock_guard<std::mutex> wTrava(t.FTrava);
  auto i = t.FTipos.find(prTipo);
  return i == t.FTipos.end() ? nullptr : &i->second;
}

void TEdit_Codigo_Search_YK::RegistraPesquisa(TTypeCodeYK prTipo, TPesquisaCodigoYK prPesquisa) {
  auto& t = Tabela();
  std::lock_guard<std::mutex> wTrava(t.FTrava);
  t.FTipos[prTipo] = std::move(prPesquisa);
}

void TEdit_Codigo_Search_YK::RemovePesquisa(TTypeCodeYK prTipo) {
  auto& t = Tabela();
  std::lock_guard<std::mutex> wTrava(t.FTrava);
  t.FTipos.erase(prTipo);
}

}  // namespace escrita
