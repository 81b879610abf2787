#include "export/st_reimbursement/uSQLRelDRCSTSP.h"

#include <memory>
#include <vector>

#include "export/st_reimbursement/uSQLRelADRCSTPR.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TSQLRelDRCSTSP::TSQLRelDRCSTSP(TComponent* prOwner) : TComponent(prOwner) {}

TSQLRelDRCSTSP::~TSQLRelDRCSTSP() {
  SetEmp(nullptr);
  delete FData;
}

void TSQLRelDRCSTSP::SetEmp(TEdit_Codigo_Search_KVT* prEmp) { TrocaReferencia(this, FEmp, prEmp); }

void TSQLRelDRCSTSP::Notification(TComponent* prComponent, TOperation prOperation) {
  TComponent::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FEmp) FEmp = nullptr;
  if (prComponent == FData) FData = nullptr;
}

void TSQLRelDRCSTSP::Execute() {
  ConfereReferenciaRelatorioSt(FInitialRef, "inicial");
  ConfereReferenciaRelatorioSt(FFinalRef, "final");
  if (!Consolidado() && (FOrdernacao < 0 || FOrdernacao > 5))
    throw Exception("Ordenação inválida: " + IntToStr(FOrdernacao) + " (de 0 a 5).");
  CreateDataSet();
  GetData();
}

void TSQLRelDRCSTSP::CreateDataSet() {
  delete FData;
  FData = new TClientDataSet(this);
  FData->ClearFieldDefs();
  FData->AddFieldDef("bdCODEMP", ftInteger);
  FData->AddFieldDef("bdREFERENCIA", ftInteger);
  if (Consolidado()) {
    FData->AddFieldDef("BDDESCENQLEG", ftString, 255);
    for (const char* c : {"BDSD_ICMS_ST_RESS", "BDSD_ICMS_ST_COMPL", "BDSD_ICMS_ST_RECUP", "BDSD_ICMS_ST_RECOL"})
      FData->AddFieldDef(c, ftFloat);
  } else {
    FData->AddFieldDef("BDCODSAIDA", ftString, 60);
    FData->AddFieldDef("BDCODPROD", ftInteger);
    for (const char* c : {"BDQTDE_INICIAL", "BDVL_UNIT_INICIAL", "BDVL_TOT_INICIAL", "BDQTDE_FINAL", "BDVL_UNIT_FINAL",
                          "BDVL_TOT_FINAL", "BDVL_RESS_REST", "BDVL_COMPLEMENTO"})
      FData->AddFieldDef(c, ftFloat);
    FData->AddFieldDef("BDDESCPROD", ftString, 255);
    FData->AddFieldDef("BDDESCUNIMED", ftString, 255);
  }
  FData->CreateDataSet();
}

TTextoSQL TSQLRelDRCSTSP::GetDataSQL() const {
  if (Consolidado()) {
    TTextoSQL w("SELECT R.*, ENQ.BDTREEVIEWDESCRIPTION BDDESCENQLEG FROM OKA_EMP_TDRCSTSP_RESUMO R "
                "JOIN OKA_BASE_TTABENQLEGALCAT42 ENQ ON (ENQ.BDCODENQ = R.BDCODENQLEG) WHERE ");
    w << FEmp->GetSQLMultiSelectString("R.BDCODEMP") << " AND R.BDREFERENCIA BETWEEN " << FInitialRef << " AND "
      << FFinalRef << " ORDER BY R.BDREFERENCIA, R.BDCODENQLEG";
    return w;
  }
  TTextoSQL w("SELECT D.*, COALESCE(NULLIF(TRIM(V.BDCODSAIDA), ''), V.BDCODPROD) BDCODSAIDA, V.BDDESCPROD, "
              "UN.BDAPEUNIMED BDDESCUNIMED FROM OKA_EMP_TDRCSTSP_1050 D "
              "JOIN TCADPRO_VINC V ON (V.BDCODEMP = D.BDCODEMP AND V.BDCODPROD = CAST(D.BDCODPROD AS VARCHAR(60))) "
              "JOIN TUNIDADEMEDIDA UN ON (UN.BDCODUNIMED = V.BDCODUNIMED) WHERE ");
  w << FEmp->GetSQLMultiSelectString("D.BDCODEMP") << " AND D.BDREFERENCIA BETWEEN " << FInitialRef << " AND "
    << FFinalRef;
  if (FCodProd > 0) w << " AND D.BDCODPROD = " << FCodProd;
  static constexpr TTextoSQL::TTrecho cOrdem[] = {" ORDER BY BDCODSAIDA",       " ORDER BY D.BDQTDE_FINAL",
                                                  " ORDER BY D.BDVL_UNIT_FINAL", " ORDER BY D.BDVL_TOT_FINAL",
                                                  " ORDER BY D.BDVL_RESS_REST",  " ORDER BY D.BDVL_COMPLEMENTO"};
  w << cOrdem[FOrdernacao];
  return w;
}

void TSQLRelDRCSTSP::GetData() {
  if (!FEmp) return;
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(GetDataSQL().Texto());
  const std::vector<std::string> wColunas = q->FieldNames();
  for (q->First(); !q->Eof(); q->Next()) {
    FData->Append();
    for (const std::string& c : wColunas)
      if (FData->TemCampo(c)) FData->SetValue(c, q->FN(c).IsNull() ? Variant() : q->FN(c).AsVariant());
    FData->Post();
  }
  FData->First();
}

}  // namespace escrita
