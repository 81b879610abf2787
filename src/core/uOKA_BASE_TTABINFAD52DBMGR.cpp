#include "core/uOKA_BASE_TTABINFAD52DBMGR.h"

#include <memory>

#include "core/uTabelaCodigoPadrao.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

TOKA_BASE_TTABINFAD52MGR* TOKA_BASE_TTABINFAD52MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABINFAD52MGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABINFAD52", prCad, false, false, "", "tbOKA_BASE_TTABINFAD52"));
}

bool TOKA_BASE_TTABINFAD52MGR::Inicializa() {
  TOKA_BASE_TTABINFAD52::Inicializa();
  FDAOOKA_BASE_TTABINFAD52Existentes = nullptr;
  return true;
}

int TOKA_BASE_TTABINFAD52MGR::GetChave_Servidor(int prOrdem52, int prQtdeChave) {
  auto wProxy = std::make_unique<TYKMetodosClient>(dmKVTConnection()->GetConexao());
  return wProxy->GetChave_OKA_BASE_TTABINFAD52(prOrdem52, prQtdeChave);
}

void TOKA_BASE_TTABINFAD52MGR::GetSelectConsulta(TEdit_Codigo_Search_KVT* prEdit, TEdit_Date_Padrao_KVT* prEditRef) {
  int wReferencia = prEditRef != nullptr ? prEditRef->GetData_AnoMesBD() : 0;
  if (wReferencia == 0) wReferencia = GetRefMicro();
  SetCompentencia(wReferencia);
  TTextoSQL w(
      "select ad52.BDORDEM52,ad52.BDORDEM52 as BDCBNEF, gia.BDDESCRICAO as BDCODCAMPOGIARS, ad52.BDCODINFAD52, "
      "ad52.BDDESCRICAO, ad52.BDDATAINIVAL, ad52.BDDATAFIMVAL,        SubString(ad52.BDCODINFAD52 from 1 for 2) as "
      "BDSIGLAUF from OKA_BASE_TTABINFAD52 ad52 left outer join OKA_BASE_TCAMPOGIAE115 gia on (gia.BDCODCAMPOGIARS = "
      "ad52.BDCODCAMPOGIARS) left outer join TUF uf on (uf.BDSIGLAUF = SubString(ad52.BDCODINFAD52 from 1 for 2)) ");
  // An edit without a code adds no condition (a company 0 would stand for every company).
  if (prEdit != nullptr && !prEdit->Valor().IsNull()) {
    const int wCodigo = prEdit->GetCodigo();
    if (prEdit->GetCodeType() == tcUf) {
      w << "where uf.BDCODUF = " << wCodigo << " ";
    } else if (prEdit->GetCodeType() == tcEmpresas) {
      w << " where ( substring(AD52.BDCODINFAD52 from 1 for 2)  = (select BDSIGLAUF from SP_CONSULTAEMPRESAS("
        << wReferencia << "," << wCodigo << ",0)) ) ";
    }
  }
  CommandText(w.Texto());
}

void TOKA_BASE_TTABINFAD52MGR::AdicionarListaDAOConsulta() {
  TObjListaDAOConsulta* wLista = GetObjListaDaoConsulta();
  if (wLista != nullptr && wLista->GetDAOClasse(StaticClassName()) == nullptr) wLista->Add(this);
}

void TOKA_BASE_TTABINFAD52MGR::SetDaoOKA_BASE_TTABINFAD52Existentes() {
  AdicionarListaDAOConsulta();
  if (FDAOOKA_BASE_TTABINFAD52Existentes == nullptr) {
    FDAOOKA_BASE_TTABINFAD52Existentes = FilhoConsulta(this, CreateMgr(this, false));
    FDAOOKA_BASE_TTABINFAD52Existentes->FreeNotification(this);
  }
  FDAOOKA_BASE_TTABINFAD52Existentes->CommandText("select * from OKA_BASE_TTABINFAD52");
}

void TOKA_BASE_TTABINFAD52MGR::SetDescricoesTTabCODINFAD52(TDAOFactory* prDAO, TDAOFactory* prDAOExistentes,
                                                           TDAOFactory* prGrid, bool) {
  std::string wCodigo = prDAO->FN("bdCODINFAD52").AsString();
  std::string wDesc;
  const int wOrdem = prGrid->FN("bdORDEM52").AsInteger();
  if (prDAOExistentes->SearchKey("bdORDEM52", {Variant(wOrdem)})) {
    wCodigo = prDAOExistentes->FN("bdCODINFAD52").AsString();
    wDesc = prDAOExistentes->FN("bdDESCRICAO").AsString();
  }
  prDAO->Edit();
  if (TField* f = prDAO->FindField("bdCODINFAD52")) f->SetAsString(wCodigo);
  if (TField* f = prDAO->FindField("bdDESC52")) f->SetAsString(wDesc);
  prDAO->Post();
}

void TOKA_BASE_TTABINFAD52MGR::SetDescricoesCBNEF(TDAOFactory* prDAO, TDAOFactory*, const std::string& prCOD_CBNEF,
                                                  const std::string& prDesc_CBNEF) {
  if (prCOD_CBNEF.empty()) return;
  prDAO->Edit();
  TField* wCod = prDAO->FindField("BDCBNEF");
  TField* wDesc = prDAO->FindField("BDCBNEFDESC");
  if (wCod) wCod->SetAsString(prCOD_CBNEF);
  if (wDesc) wDesc->SetAsString(prDesc_CBNEF);
  prDAO->Post();
  if (!prDAO->GetHugeFileForTpIntegracao() || (wCod == nullptr && wDesc == nullptr)) return;
  TTextoSQL w("UPDATE ");
  w.Identificador(prDAO->GetTableNamePhysicist()) << " T ";
  if (wCod) {
    w << " SET T.BDCBNEF = ";
    w.Literal(prCOD_CBNEF);
  }
  if (wDesc) {
    w << (wCod ? TTextoSQL(", T.BDCBNEFDESC = ") : TTextoSQL("SET T.BDCBNEFDESC = "));
    w.Literal(prDesc_CBNEF);
  }
  // The row's condition comes from the framework (key columns and their values); a row without
  // one would make the statement change every row.
  const std::string wCondicao = prDAO->GetCondicaoUpdate();
  if (wCondicao.empty()) return;
  prDAO->CommandText(w.Texto() + " WHERE " + wCondicao, eaExecute);
}

void TOKA_BASE_TTABINFAD52MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_BASE_TTABINFAD52::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDAOOKA_BASE_TTABINFAD52Existentes)
    FDAOOKA_BASE_TTABINFAD52Existentes = nullptr;
}

}  // namespace escrita
