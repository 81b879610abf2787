#include "export/st_reimbursement/uOKA_EMP_TDRCSTGERPadrao.h"

#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

TOKA_EMP_TDRCSTGERPadrao::~TOKA_EMP_TDRCSTGERPadrao() {
  SetEditCODEMP(nullptr);
  SetEditCont(nullptr);
  SetEditDataInicio(nullptr);
  SetEditDataFim(nullptr);
}

bool TOKA_EMP_TDRCSTGERPadrao::Inicializa() {
  TDAOFactory::Inicializa();
  SetEditCODEMP(nullptr);
  SetEditCont(nullptr);
  SetEditDataFim(nullptr);
  SetEditDataInicio(nullptr);
  return true;
}

void TOKA_EMP_TDRCSTGERPadrao::SetEditCODEMP(TEdit_Codigo_Search_KVT* p) { TrocaReferencia(this, FEditCODEMP, p); }
void TOKA_EMP_TDRCSTGERPadrao::SetEditCont(TEdit_Codigo_Search_KVT* p) { TrocaReferencia(this, FEditCont, p); }
void TOKA_EMP_TDRCSTGERPadrao::SetEditDataInicio(TEdit_Date_Padrao_KVT* p) { TrocaReferencia(this, FEditDataInicio, p); }
void TOKA_EMP_TDRCSTGERPadrao::SetEditDataFim(TEdit_Date_Padrao_KVT* p) { TrocaReferencia(this, FEditDataFim, p); }

void TOKA_EMP_TDRCSTGERPadrao::Notification(TComponent* prComponent, TOperation prOperation) {
  TDAOFactory::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FEditCODEMP) FEditCODEMP = nullptr;
  if (prComponent == FEditCont) FEditCont = nullptr;
  if (prComponent == FEditDataInicio) FEditDataInicio = nullptr;
  if (prComponent == FEditDataFim) FEditDataFim = nullptr;
  if (prComponent == FStatusProgresso) FStatusProgresso = nullptr;
}

void TOKA_EMP_TDRCSTGERPadrao::NovaSessao() {
  FStatusProgresso = TfrStatusProcesso::createStatusProcess(Owner() ? Owner() : this, 2);
  if (FStatusProgresso) FreeNotification(FStatusProgresso);
  FStatusProgresso->setProcessCaption("Apurando DRCST, aguarde...");
  FStatusProgresso->setPrimaryStatusLabel("Carregando dados das empresas");
  FStatusProgresso->ProcessMessages();
}

}  // namespace escrita
