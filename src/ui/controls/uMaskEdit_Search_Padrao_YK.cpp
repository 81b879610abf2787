#include "ui/controls/uMaskEdit_Search_Padrao_YK.h"

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "ui/controls/uMaskEdit_YK.h"

namespace escrita {

TMaskEdit_Search_Padrao_YK::TMaskEdit_Search_Padrao_YK(TComponent* prOwner) : TMaskEdit_Search(prOwner) {}

TMaskEdit_Search_Padrao_YK::~TMaskEdit_Search_Padrao_YK() { SetDAOFactory(nullptr); }

TDAOFactory* TMaskEdit_Search_Padrao_YK::GetDaoFactory() {
  if (!FEstaNoSearch && !FDAOFactory && !Trim(GetTextSemMask()).empty()) {
    FEstaNoSearch = true;
    struct TVolta {
      bool& F;
      ~TVolta() { F = false; }
    } wVolta{FEstaNoSearch};
    Search();
  }
  return FDAOFactory;
}

void TMaskEdit_Search_Padrao_YK::SetDAOFactory(TDAOFactory* prDao) {
  if (prDao == FDAOFactory) return;
  TDAOFactory* wAnterior = FDAOFactory;
  FDAOFactory = prDao;
  if (FDAOFactory) FDAOFactory->FreeNotification(this);
  // Its destructor unhooks it from the edit.
  delete wAnterior;
}

void TMaskEdit_Search_Padrao_YK::Notification(TComponent* prComponent, TOperation prOperation) {
  TMaskEdit_Search::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDAOFactory) FDAOFactory = nullptr;
  if (prComponent == FPanel) FPanel = nullptr;
}

void TMaskEdit_Search_Padrao_YK::SetPanel(TPanel* prPanel) {
  if (FPanel) FPanel->RemoveFreeNotification(this);
  FPanel = prPanel;
  if (FPanel) FPanel->FreeNotification(this);
}

void TMaskEdit_Search_Padrao_YK::KeyDown(uint16_t& prKey, TShiftState prShift) {
  FTeclouShiftTab = prKey == VK_TAB && prShift.Contains(ssShift);
  FTeclouSetaParaCima = prKey == VK_UP;
  TMaskEdit_Search::KeyDown(prKey, prShift);
}

void TMaskEdit_Search_Padrao_YK::Change() {
  FTeclouShiftTab = FTeclouSetaParaCima = false;
  TMaskEdit_Search::Change();
}

void TMaskEdit_Search_Padrao_YK::AjustaWidthMask() { SetWidth(LarguraDaMascara(*this)); }

void TMaskEdit_Search_Padrao_YK::DoEnter() { TMaskEdit_Search::DoEnter(); }

void TMaskEdit_Search_Padrao_YK::DoExit() {
  SetInconsistente(false);
  TMaskEdit_Search::DoExit();
}

void TMaskEdit_Search_YK::Search() {
  if (TeclouEsc() || GetInconsistente()) return;
  if (!AceitaVazio() && Trim(GetTextSemMask()).empty()) {
    MessageDlgKVT("Código não pode estar vazio.", mtWarning, TMsgDlgButtons{mbOK}, 0);
    pInconsistencia("");
  }
}

}  // namespace escrita
