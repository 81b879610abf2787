#include "export/st_reimbursement/uOKA_EMP_TDRCSTGERPadrao.h"

#include <algorithm>

#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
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

std::vector<int> TOKA_EMP_TDRCSTGERPadrao::EmpresasEscolhidas() const {
  std::vector<int> w;
  if (!FEditCODEMP) return w;
  // A company chosen twice is one company.
  for (int c : FEditCODEMP->GetListaSelecionados())
    if (c > 0 && std::find(w.begin(), w.end(), c) == w.end()) w.push_back(c);
  return w;
}

int TOKA_EMP_TDRCSTGERPadrao::RefInicio() const { return FEditDataInicio ? FEditDataInicio->GetData_AnoMesBD() : 0; }
int TOKA_EMP_TDRCSTGERPadrao::RefFim() const { return FEditDataFim ? FEditDataFim->GetData_AnoMesBD() : 0; }

void TOKA_EMP_TDRCSTGERPadrao::GuardaFiltro() {
  FEmpresasFiltro = EmpresasEscolhidas();
  FRefIniFiltro = RefInicio();
  FRefFimFiltro = RefFim();
}

std::string TOKA_EMP_TDRCSTGERPadrao::GetFiltro(const std::string& prAlias) const {
  TTextoSQL w;
  w.Identificador(prAlias) << ".BDCODEMP IN (";
  if (FEmpresasFiltro.empty()) w << "-1";
  for (size_t i = 0; i < FEmpresasFiltro.size(); ++i) {
    if (i) w << ", ";
    w << FEmpresasFiltro[i];
  }
  w << ")   AND ";
  w.Identificador(prAlias) << ".BDREFERENCIA BETWEEN " << FRefIniFiltro << " AND " << FRefFimFiltro;
  return w.Texto();
}

int TOKA_EMP_TDRCSTGERPadrao::ProximaReferencia(int prRef) {
  return prRef % 100 >= 12 ? (prRef / 100 + 1) * 100 + 1 : prRef + 1;
}

std::string TOKA_EMP_TDRCSTGERPadrao::ReferenciaMesAno(int prRef) {
  return PadLeft(IntToStr(prRef % 100), 2, '0') + "/" + IntToStr(prRef / 100);
}

}  // namespace escrita
