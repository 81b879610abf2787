#include "ui/controls/uEdit_Date_Search_YK.h"

#include <algorithm>
#include <memory>

#include "entries/installments/uOKA_INT_TRETENCAODBMGR.h"
#include "export/federal/uOKA_INT_TDACONDBMGR.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TEdit_Date_Search_YK::TEdit_Date_Search_YK(TComponent* prOwner) : TEdit_Date_Search(prOwner) {}

TEdit_Date_Search_YK::~TEdit_Date_Search_YK() { SetEditsMaster({}); }

void TEdit_Date_Search_YK::SetEditsMaster(const std::vector<TEdit_Codigo_Search_KVT*>& prEdits) {
  for (TEdit_Codigo_Search_KVT* e : FEditsMaster) e->RemoveFreeNotification(this);
  FEditsMaster.clear();
  for (TEdit_Codigo_Search_KVT* e : prEdits) AddEditMaster(e);
}

void TEdit_Date_Search_YK::AddEditMaster(TEdit_Codigo_Search_KVT* prEdit) {
  if (!prEdit) return;
  FEditsMaster.push_back(prEdit);
  prEdit->FreeNotification(this);
}

void TEdit_Date_Search_YK::Notification(TComponent* prComponent, TOperation prOperation) {
  TEdit_Date_Search::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  FEditsMaster.erase(std::remove(FEditsMaster.begin(), FEditsMaster.end(), prComponent), FEditsMaster.end());
}

std::string TEdit_Date_Search_YK::GetWhereIntegracao() { return MontaWhereIntegracao().Texto(); }

TTextoSQL TEdit_Date_Search_YK::MontaWhereIntegracao() {
  if (TextoVazio()) return TTextoSQL();
  TTextoSQL wClausula;
  const std::string wEmpresa = EditMaster() ? Trim(EditMaster()->Text()) : std::string();
  if (!wEmpresa.empty()) {
    // The company is a value: only a whole number goes into the statement.
    int wCodigo = 0;
    if (!TryStrToInt(wEmpresa, wCodigo))
      throw Exception("Código da empresa inválido para a consulta da referência: " + wEmpresa + ".");
    wClausula << "bdcodemp = " << wCodigo;
  } else if (FTipoCodigoYK == tcConfIntRetencao) {
    wClausula << "bdcodemp IS NULL ";  // the default configuration
  }
  for (TEdit_Codigo_Search_KVT* e : FEditsMaster) {
    const Variant wValor = e->Valor();
    if (wValor.IsNull()) continue;
    if (!wClausula.Vazio()) wClausula << " and ";
    wClausula << "bdcodigo <> " << static_cast<int>(wValor.AsInt64());
  }
  TTextoSQL w;
  if (!wClausula.Vazio())
    w << " where " << wClausula << " and bdreferencia = " << GetData_AnoMesBD();
  else
    w << " where bdreferencia = " << GetData_AnoMesBD();
  return w;
}

void TEdit_Date_Search_YK::SetInconsistenciaIntegracao(bool prAchou, const std::string& prMensagem) {
  if (!prAchou) return;
  DlgInfOk(prMensagem);
  pInconsistencia();
}

void TEdit_Date_Search_YK::Search() {
  TEdit_Date_Search::Search();
  if (SaidaSemPesquisa() || TextoVazio()) return;
  std::unique_ptr<TDAOFactory> wMgr;
  TTextoSQL w("select first 1 bdcodemp, bdreferencia from ");
  switch (FTipoCodigoYK) {
    case tcConfIntRetencao:
      wMgr.reset(TOKA_INT_TRETENCAOMGR::CreateMgr(nullptr, false));
      w << "OKA_INT_TRETENCAO";
      break;
    case tcConfIntDCTF:
      wMgr.reset(TOKA_INT_TDCTFMGR::CreateMgr(nullptr, false));
      w << "OKA_INT_TDCTF";
      break;
    case tcConfIntDacon:
      wMgr.reset(TOKA_INT_TDACONMGR::CreateMgr(nullptr, false));
      w << "OKA_INT_TDACON";
      break;
    case tcConfIntPISCOFINS:
      wMgr.reset(TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(nullptr, false));
      w << "OKA_INT_TSPED_PIS_COFINS";
      break;
    case tcConfExpSpedICMS:
      // Every stored parameter set of the reference, not only the one in force at the connection's
      // reference (which a view of the sets in force would list).
      wMgr.reset(TOKA_INT_TSPEDICMSMGR::CreateMgr(nullptr, false));
      w << "OKA_INT_TSPEDICMS";
      break;
    default:
      return;  // no configuration table to check
  }
  w << MontaWhereIntegracao();
  wMgr->CommandText(w.Texto());
  if (wMgr->IsEmpty()) return;
  // The withholding parameters keep a default configuration without company besides the companies'.
  const bool wPadrao = FTipoCodigoYK == tcConfIntRetencao && wMgr->FN("bdCODEMP").IsNull();
  SetInconsistenciaIntegracao(true, wPadrao ? "Já existe uma configuração padrão para esta referência!"
                                            : "Empresa já possui configuração cadastrada para esta referência!");
}

}  // namespace escrita
