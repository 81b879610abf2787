#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"

#include <algorithm>
#include <charconv>

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ExtCtrls.h"

namespace escrita {

namespace Edit_Codigo_Search_KVT_ {

// Both sides forget each other (the free notification links both).
void Desliga(TComponent* prA, TComponent* prB) {
  if (!prA || !prB) return;
  prA->RemoveFreeNotification(prB);
  prB->RemoveFreeNotification(prA);
}

}  // namespace Edit_Codigo_Search_KVT_

using namespace Edit_Codigo_Search_KVT_;

TEdit_Codigo_Search_KVT::TEdit_Codigo_Search_KVT(TComponent* prOwner) : TEdit(prOwner) {}

TEdit_Codigo_Search_KVT::~TEdit_Codigo_Search_KVT() {
  ClearMasterControls();
  SetEditMaster(nullptr);
  SetEditVinculado2(nullptr);
  SetListaObjetos({});
  SetPanel(nullptr);
  SetPanelAdicional(nullptr);
  SetLabel(nullptr);
  // The query object, the listing and the saved selections are components of the edit: freed
  // with it.
  FDaoFactory = nullptr;
  FConsultaDAO = nullptr;
  FDaoSelecoesSalvas = nullptr;
}

Variant TEdit_Codigo_Search_KVT::Valor() const {
  std::string w = Trim(Text());
  int wValor = 0;
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), wValor);
  if (w.empty() || ec != std::errc() || p != w.data() + w.size()) return Variant();
  return Variant(wValor);
}

int TEdit_Codigo_Search_KVT::GetCodigo() const {
  const Variant w = Valor();
  return w.IsNull() ? 0 : w.AsInteger();
}

std::string TEdit_Codigo_Search_KVT::getCodigoStr() const { return Trim(Text()); }

void TEdit_Codigo_Search_KVT::SetValor(int prValor) { SetText(IntToStr(prValor)); }

// ---- search and query object

void TEdit_Codigo_Search_KVT::ExecutaSearch() {
  if (OnSearch) OnSearch(*this);
}

TDAOFactory* TEdit_Codigo_Search_KVT::GetDaoFactory() {
  const std::string wTexto = Trim(Text());
  if (FEstaNoSearch == ltNenhumSearch && !wTexto.empty() && (!FPesquisou || FTextoPesquisado != wTexto)) {
    FEstaNoSearch = ltSearchDaoFactory;
    struct TVolta {
      TEstaNoSearch& F;
      ~TVolta() { F = ltNenhumSearch; }
    } wVolta{FEstaNoSearch};
    Search();
    SetTextoPesquisado(wTexto);
  }
  return FDaoFactory;
}

void TEdit_Codigo_Search_KVT::SetDaoFactory(TDAOFactory* prDao) {
  if (FDaoFactory && FDaoFactory != prDao) Desliga(FDaoFactory, this);
  FDaoFactory = prDao;
  if (FDaoFactory) FDaoFactory->FreeNotification(this);
}

void TEdit_Codigo_Search_KVT::pInconsistencia(const std::string& prMensagem) {
  if (!prMensagem.empty()) DlgInfOk(prMensagem);
  FInconsistencia = true;
}

void TEdit_Codigo_Search_KVT::KeyDown(uint16_t& prKey, TShiftState prShift) {
  FTeclouEsc = prKey == VK_ESCAPE;
  FTeclouShiftTab = prKey == VK_TAB && prShift.Contains(ssShift);
  FTeclouSetaParaCima = prKey == VK_UP;
  FTeclouF9 = prKey == VK_F9;
  TEdit::KeyDown(prKey, prShift);
}

void TEdit_Codigo_Search_KVT::Change() {
  FInconsistencia = false;
  FTeclouEsc = FTeclouShiftTab = FTeclouSetaParaCima = false;
  TEdit::Change();
}

// ---- panels and label

void TEdit_Codigo_Search_KVT::SetPanel(TPanel* prPanel) {
  if (FPanel) Desliga(FPanel, this);
  FPanel = prPanel;
  if (FPanel) FPanel->FreeNotification(this);
}

void TEdit_Codigo_Search_KVT::SetPanelAdicional(TPanel* prPanel) {
  if (FPanelAdicional) Desliga(FPanelAdicional, this);
  FPanelAdicional = prPanel;
  if (FPanelAdicional) FPanelAdicional->FreeNotification(this);
}

void TEdit_Codigo_Search_KVT::SetLabel(TLabel* prLabel) {
  if (FLabel) Desliga(FLabel, this);
  FLabel = prLabel;
  if (FLabel) FLabel->FreeNotification(this);
}

// ---- master edit and master controls

void TEdit_Codigo_Search_KVT::SetEditMaster(TEdit_Codigo_Search_KVT* prEdit) {
  if (FEditMaster == prEdit) return;
  if (FEditMaster) Desliga(FEditMaster, this);
  FEditMaster = prEdit;
  if (FEditMaster) FEditMaster->FreeNotification(this);
}

void TEdit_Codigo_Search_KVT::SetEditVinculado2(TCustomEdit* prEdit) {
  if (FEditVinculado2 == prEdit) return;
  if (FEditVinculado2) Desliga(FEditVinculado2, this);
  FEditVinculado2 = prEdit;
  if (FEditVinculado2) FEditVinculado2->FreeNotification(this);
}

void TEdit_Codigo_Search_KVT::SetListaObjetos(const std::vector<TComponent*>& prObjetos) {
  for (TComponent* w : FListaObjetos) Desliga(w, this);
  FListaObjetos.clear();
  for (TComponent* w : prObjetos)
    if (w) {
      w->FreeNotification(this);
      FListaObjetos.push_back(w);
    }
}

TCollectionItemsMultMaster& TEdit_Codigo_Search_KVT::AddEditsMaster(TControl* prControl) {
  if (prControl) prControl->FreeNotification(this);
  return FEditsMaster.Add(prControl);
}

void TEdit_Codigo_Search_KVT::ClearMasterControls() {
  for (const auto& w : FEditsMaster.Itens())
    if (w.EditMaster && w.EditMaster != FEditMaster && w.EditMaster != static_cast<TControl*>(FPanel) &&
        w.EditMaster != static_cast<TControl*>(FPanelAdicional))
      Desliga(w.EditMaster, this);
  FEditsMaster.Clear();
}

void TEdit_Codigo_Search_KVT::Notification(TComponent* prComponent, TOperation prOperation) {
  TEdit::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FPanel) FPanel = nullptr;
  if (prComponent == FPanelAdicional) FPanelAdicional = nullptr;
  if (prComponent == FLabel) FLabel = nullptr;
  if (prComponent == FEditMaster) FEditMaster = nullptr;
  if (prComponent == FEditVinculado2) FEditVinculado2 = nullptr;
  std::erase(FListaObjetos, prComponent);
  if (prComponent == FDaoFactory) FDaoFactory = nullptr;
  if (prComponent == FConsultaDAO) FConsultaDAO = nullptr;
  if (prComponent == FDaoSelecoesSalvas) FDaoSelecoesSalvas = nullptr;
  for (const auto& w : FEditsMaster.Itens())
    if (static_cast<TComponent*>(w.EditMaster) == prComponent) {
      auto* wControle = w.EditMaster;
      FEditsMaster.Remove(wControle);
      MasterRemovido(wControle);
      break;
    }
}

// ---- multiple selection

std::vector<int> TEdit_Codigo_Search_KVT::GetListaSelecionados() const {
  if (FMultiplaSelecao) return FSelecionados;
  if (int w = GetCodigo(); w > 0) return {w};
  return {};
}

TTextoSQL TEdit_Codigo_Search_KVT::GetSQLMultiSelectString(const std::string& prCampo) const {
  TTextoSQL w;
  const std::vector<int> wCodigos = GetListaSelecionados();
  if (wCodigos.empty()) {
    w << "1 = 0";
    return w;
  }
  // Lists of at most 1,000 codes (the engine refuses longer ones), joined by "or".
  constexpr size_t cMaximoLista = 1000;
  const bool wVarias = wCodigos.size() > cMaximoLista;
  if (wVarias) w << "(";
  for (size_t i = 0; i < wCodigos.size(); ++i) {
    if (i % cMaximoLista == 0) {
      if (i) w << ") or ";
      w.Identificador(prCampo) << " in (";
    } else {
      w << ", ";
    }
    w << wCodigos[i];
  }
  w << ")";
  if (wVarias) w << ")";
  return w;
}

int TEdit_Codigo_Search_KVT::getCompetencia() const { return FReferenciaSelecao > 0 ? FReferenciaSelecao : GetRefMicro(); }

void TEdit_Codigo_Search_KVT::LimpaListaObjetos() { FSelecionados.clear(); }

void TEdit_Codigo_Search_KVT::LoadListaObjetos() {}

void TEdit_Codigo_Search_KVT::LoadAllListaObjetos(int) { LoadListaObjetos(); }

bool TEdit_Codigo_Search_KVT::LoadAllListaObjectos() { return FSelecionados.size() <= 1 && Trim(Text()).empty(); }

void TEdit_Codigo_Search_KVT::SetPanelMultSelect() {
  if (FPanel) FPanel->SetCaption(IntToStr(static_cast<int>(FSelecionados.size())) + " selecionado(s)");
}

void TEdit_Codigo_Search_KVT::SetConsultaDAO(std::string&) {}

void TEdit_Codigo_Search_KVT::SetConsultaDAOObjeto(TDAOFactory* prDao) {
  if (FConsultaDAO && FConsultaDAO != prDao) Desliga(FConsultaDAO, this);
  FConsultaDAO = prDao;
  if (FConsultaDAO) FConsultaDAO->FreeNotification(this);
}

void TEdit_Codigo_Search_KVT::SetDaoSelecoesSalvas(TDAOFactory* prDao) {
  if (FDaoSelecoesSalvas && FDaoSelecoesSalvas != prDao) Desliga(FDaoSelecoesSalvas, this);
  FDaoSelecoesSalvas = prDao;
  if (FDaoSelecoesSalvas) FDaoSelecoesSalvas->FreeNotification(this);
}

int TEdit_Codigo_Search_KVT::GetCodigoPlanoContasMestre() const {
  if (TemMasterControls())
    if (auto* wMestre = dynamic_cast<const TEdit_Codigo_Search_KVT*>(MasterControl(0)))
      return wMestre->GetCodigoPlanoContas();
  return FCodigoPlanoContas;
}

}  // namespace escrita
