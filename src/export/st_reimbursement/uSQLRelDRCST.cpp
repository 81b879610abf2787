#include "export/st_reimbursement/uSQLRelDRCST.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TSQLRelDRCST::TSQLRelDRCST(TComponent* prOwner) : TComponent(prOwner) { CriaDataSet(); }

TSQLRelDRCST::~TSQLRelDRCST() {
  SetCodEmp(nullptr);
  SetDataIni(nullptr);
  SetDataFim(nullptr);
  SetMODELO(nullptr);
  SetCODPROD(nullptr);
  SetAPENASVALCOMP(nullptr);
  SetAPENASCREDICMS(nullptr);
  SetORDENACAO(nullptr);
  delete FDadosProcesso;
}

void TSQLRelDRCST::SetCodEmp(TEdit_Codigo_Search_KVT* p) { TrocaReferencia(this, FCodEmp, p); }
void TSQLRelDRCST::SetDataIni(TEdit_Date_Padrao_KVT* p) { TrocaReferencia(this, FDataIni, p); }
void TSQLRelDRCST::SetDataFim(TEdit_Date_Padrao_KVT* p) { TrocaReferencia(this, FDataFim, p); }
void TSQLRelDRCST::SetMODELO(TComboBox* p) { TrocaReferencia(this, FMODELO, p); }
void TSQLRelDRCST::SetCODPROD(TEdit_Codigo_Search_KVT* p) { TrocaReferencia(this, FCODPROD, p); }
void TSQLRelDRCST::SetAPENASVALCOMP(TCheckBox* p) { TrocaReferencia(this, FAPENASVALCOMP, p); }
void TSQLRelDRCST::SetAPENASCREDICMS(TCheckBox* p) { TrocaReferencia(this, FAPENASCREDICMS, p); }
void TSQLRelDRCST::SetORDENACAO(TComboBox* p) { TrocaReferencia(this, FORDENACAO, p); }

void TSQLRelDRCST::Notification(TComponent* prComponent, TOperation prOperation) {
  TComponent::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FCodEmp) FCodEmp = nullptr;
  if (prComponent == FDataIni) FDataIni = nullptr;
  if (prComponent == FDataFim) FDataFim = nullptr;
  if (prComponent == FMODELO) FMODELO = nullptr;
  if (prComponent == FCODPROD) FCODPROD = nullptr;
  if (prComponent == FAPENASVALCOMP) FAPENASVALCOMP = nullptr;
  if (prComponent == FAPENASCREDICMS) FAPENASCREDICMS = nullptr;
  if (prComponent == FORDENACAO) FORDENACAO = nullptr;
  if (prComponent == FDadosProcesso) FDadosProcesso = nullptr;
}

bool TSQLRelDRCST::Detalhado() const { return FMODELO && FMODELO->Text() == "Detalhado"; }

void TSQLRelDRCST::CriaDataSet() {
  delete FDadosProcesso;
  FDadosProcesso = new TClientDataSet(this);
  FDadosProcesso->ClearFieldDefs();
  FDadosProcesso->AddFieldDef("bdCODEMP", ftInteger);
  FDadosProcesso->AddFieldDef("bdREFERENCIA", ftInteger);
  FDadosProcesso->AddFieldDef("BDREFIMP", ftString, 7);
  if (Detalhado()) {
    FDadosProcesso->AddFieldDef("bdPRODIMP", ftString, 300);
    for (const char* c : {"bdQTDE_T_V_CF", "bdQTDE_IND_S", "bdQTDE_COMP", "bdQTDE_DEV"})
      FDadosProcesso->AddFieldDef(c, ftCurrency);
  }
  for (const char* c : {"bdS_VL_ICMS_ST_REST", "bdS_VL_ICMS_ST_COMPL", "bdSD_ICMS_ST_REST", "bdSD_ICMS_ST_RESS",
                        "bdSD_ICMS_ST_COMPL", "bdSD_ICMS_OP", "bdV_APUR_CRED_ICMS", "bdV_APUR_ICMS_COMP"})
    FDadosProcesso->AddFieldDef(c, ftCurrency);
  FDadosProcesso->CreateDataSet();
}

TTextoSQL TSQLRelDRCST::GetSQL() const {
  const bool wDet = Detalhado();
  const int wIni = FDataIni ? FDataIni->GetData_AnoMesBD() : 0;
  const int wFim = FDataFim ? FDataFim->GetData_AnoMesBD() : 0;
  const int wProd = FCODPROD ? FCODPROD->GetCodigo() : 0;
  // Level 1: per product row of 2110; level 2: its balances; level 3: per month (and product).
  TTextoSQL n1("SELECT d.BDCODEMP, d.BDREFERENCIA, d.BDCODPROD, d.BDQTDE_T_V_CF, "
               "SUM(COALESCE(d.BDVL_ICMS_ST_REST, 0)) S_REST, "
               "IIF(d.BDREFERENCIA >= 201803, SUM(COALESCE(d.BDVL_ICMS_ST_COMPL, 0)), 0) S_COMPL, "
               "SUM(COALESCE(d.BDVL_ICMSST_IND_S_OE, 0) + COALESCE(d.BDVL_T_CREDITO_MVA_SN, 0)) SD_RESS, "
               "SUM(COALESCE(d.BDVL_ICMS_IND_S_OE, 0)) SD_OP FROM OKA_EMP_TDRCST_2110 d WHERE ");
  n1 << FCodEmp->GetSQLMultiSelectString("d.BDCODEMP") << " AND d.BDREFERENCIA BETWEEN " << wIni << " AND " << wFim;
  if (wProd > 0) n1 << " AND d.BDCODPROD = " << wProd;
  n1 << " GROUP BY d.BDCODEMP, d.BDREFERENCIA, d.BDCODPROD, d.BDQTDE_T_V_CF";
  TTextoSQL n2("SELECT P.*, (SELECT Z.BDVALOR FROM SP_RETORNA_MAIOR_ZERO(P.S_REST - P.S_COMPL) Z) SD_REST, "
               "(SELECT Z.BDVALOR FROM SP_RETORNA_MAIOR_ZERO(P.S_COMPL - P.S_REST) Z) SD_COMPL FROM (");
  n2 << n1 << ") P";
  TTextoSQL n3("SELECT Q.BDCODEMP bdCODEMP, Q.BDREFERENCIA bdREFERENCIA, "
               "SUBSTRING(CAST(Q.BDREFERENCIA AS VARCHAR(6)) FROM 5 FOR 2) || '/' || "
               "SUBSTRING(CAST(Q.BDREFERENCIA AS VARCHAR(6)) FROM 1 FOR 4) BDREFIMP, ");
  if (wDet)
    n3 << "Q.BDCODPROD BDCODPRODORDEM, Q.BDCODPROD || ' - ' || COALESCE(V.BDDESCPROD, PR.BDAPELIDOUNICO, '') bdPRODIMP, Q.BDQTDE_T_V_CF "
          "bdQTDE_T_V_CF, COALESCE(S113.QTD, 0) bdQTDE_IND_S, SUM(COALESCE(S130.COMP, 0)) bdQTDE_COMP, "
          "SUM(COALESCE(S130.DEV, 0)) bdQTDE_DEV, ";
  n3 << "SUM(Q.S_REST) bdS_VL_ICMS_ST_REST, SUM(Q.S_COMPL) bdS_VL_ICMS_ST_COMPL, SUM(Q.SD_REST) bdSD_ICMS_ST_REST, "
        "SUM(Q.SD_RESS) bdSD_ICMS_ST_RESS, SUM(Q.SD_COMPL) bdSD_ICMS_ST_COMPL, SUM(Q.SD_OP) bdSD_ICMS_OP FROM (";
  n3 << n2 << ") Q ";
  if (wDet) {
    n3 << "LEFT JOIN TCADPRO PR ON (PR.BDCODPROD = Q.BDCODPROD) "
          "LEFT JOIN TCADPRO_VINC V ON (V.BDCODPROD = CAST(Q.BDCODPROD AS VARCHAR(60)) AND V.BDCODEMP = Q.BDCODEMP) "
          "LEFT JOIN (SELECT s.BDCODEMP, s.BDREFERENCIA, s.BDCODPROD, SUM(s.BDQTDE_IND_S) QTD FROM OKA_EMP_TDRCST_2113 s "
          "WHERE s.BDIND_OPER = 1 AND ";
    n3 << FCodEmp->GetSQLMultiSelectString("s.BDCODEMP") << " AND s.BDREFERENCIA BETWEEN " << wIni << " AND " << wFim
       << " GROUP BY s.BDCODEMP, s.BDREFERENCIA, s.BDCODPROD) S113 ON (S113.BDCODEMP = Q.BDCODEMP AND "
          "S113.BDREFERENCIA = Q.BDREFERENCIA AND S113.BDCODPROD = Q.BDCODPROD) "
          "LEFT JOIN (SELECT e.BDCODEMP, e.BDREFERENCIA, e.BDCODPROD, SUM(IIF(e.BDIND_OPER = 0, e.BDQTDE, 0)) COMP, "
          "SUM(IIF(e.BDIND_OPER = 1, e.BDQTDE, 0)) DEV FROM OKA_EMP_TDRCST_2130 e WHERE ";
    n3 << FCodEmp->GetSQLMultiSelectString("e.BDCODEMP") << " AND e.BDREFERENCIA BETWEEN " << wIni << " AND " << wFim
       << " GROUP BY e.BDCODEMP, e.BDREFERENCIA, e.BDCODPROD) S130 ON (S130.BDCODEMP = Q.BDCODEMP AND "
          "S130.BDREFERENCIA = Q.BDREFERENCIA AND S130.BDCODPROD = Q.BDCODPROD) ";
  }
  n3 << "GROUP BY Q.BDCODEMP, Q.BDREFERENCIA";
  if (wDet) n3 << ", Q.BDCODPROD, Q.BDQTDE_T_V_CF, V.BDDESCPROD, PR.BDAPELIDOUNICO, S113.QTD";
  if (FAPENASVALCOMP && FAPENASVALCOMP->Checked())
    n3 << " HAVING SUM(Q.SD_REST + Q.SD_RESS) - SUM(Q.SD_COMPL) > 0 AND SUM(Q.S_COMPL) > 0";
  TTextoSQL w("SELECT X.*, (SELECT Z.BDVALOR FROM SP_RETORNA_MAIOR_ZERO(X.bdSD_ICMS_ST_COMPL - (X.bdSD_ICMS_ST_REST + "
              "X.bdSD_ICMS_ST_RESS)) Z) bdV_APUR_CRED_ICMS, (SELECT Z.BDVALOR FROM SP_RETORNA_MAIOR_ZERO((X.bdSD_ICMS_ST_REST "
              "+ X.bdSD_ICMS_ST_RESS) - X.bdSD_ICMS_ST_COMPL) Z) bdV_APUR_ICMS_COMP FROM (");
  w << n3 << ") X";
  if (wDet) {
    static constexpr TTextoSQL::TTrecho cOrdem[] = {
        " ORDER BY X.bdCODEMP, X.bdREFERENCIA, X.BDCODPRODORDEM", " ORDER BY X.bdCODEMP, X.bdREFERENCIA, X.bdS_VL_ICMS_ST_COMPL",
        " ORDER BY X.bdCODEMP, X.bdREFERENCIA, X.bdS_VL_ICMS_ST_REST",
        " ORDER BY X.bdCODEMP, X.bdREFERENCIA, X.bdQTDE_T_V_CF"};
    w << cOrdem[FORDENACAO ? FORDENACAO->ItemIndex() : 0];
  }
  return w;
}

void TSQLRelDRCST::SetDadosRelatorio() {
  const int wOrdem = FORDENACAO ? FORDENACAO->ItemIndex() : 0;
  if (Detalhado() && (wOrdem < 0 || wOrdem > 3))
    throw Exception("Ordenação inválida: " + IntToStr(wOrdem) + " (de 0 a 3).");
  CriaDataSet();
  if (!FCodEmp) return;
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(GetSQL().Texto());
  const std::vector<std::string> wColunas = q->FieldNames();
  for (q->First(); !q->Eof(); q->Next()) {
    FDadosProcesso->Append();
    for (const std::string& c : wColunas)
      if (FDadosProcesso->TemCampo(c))
        FDadosProcesso->SetValue(c, q->FN(c).IsNull() ? Variant() : q->FN(c).AsVariant());
    FDadosProcesso->Post();
  }
  FDadosProcesso->First();
}

}  // namespace escrita
