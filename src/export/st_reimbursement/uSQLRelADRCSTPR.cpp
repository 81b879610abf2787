#include "export/st_reimbursement/uSQLRelADRCSTPR.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uSQLRelADRCSTPR_ {

struct TCampoADRCST {
  const char* Nome;
  TFieldType Tipo;
  int Tamanho;
};

const std::vector<TCampoADRCST> cCamposResumoADRCST = {
    {"bdCODEMP", ftInteger, 0},          {"bdREFERENCIA", ftInteger, 0},       {"BDVLRRECUPCONSFINAL", ftFloat, 0},
    {"BDVLRCOMPLCONSFINAL", ftFloat, 0}, {"BDVLRRECUPOUTESTADOS", ftFloat, 0}, {"BDVLRRECUPART119", ftFloat, 0},
    {"BDVLRRECUPSN", ftFloat, 0},        {"BDVLRRESSRCIRFECOP", ftFloat, 0},   {"BDVLRCOMPLFECOP", ftFloat, 0}};

const std::vector<TCampoADRCST> cCamposDetalheADRCST = {
    {"BDCODPROD", ftInteger, 0},           {"BDCODPRODVINC", ftString, 60},        {"BDDESCPROD", ftString, 200},
    {"BDINDFECOP", ftInteger, 0},          {"BDCODIGOEAN", ftString, 30},          {"BDDESCANP", ftString, 10},
    {"BDNCMPROD", ftString, 20},           {"BDCODCEST", ftString, 9},             {"BDCODUNIMED", ftString, 5},
    {"BDALIQICMS", ftFloat, 0},            {"BDALIQFECOP", ftFloat, 0},            {"BDQTDENTPERIODO", ftFloat, 0},
    {"BDQTDSAIDAPERIODO", ftFloat, 0},     {"BDQTDTOTALSAI", ftFloat, 0},          {"BDTTVLRICMSEFETIVO", ftFloat, 0},
    {"BDVLRCONFICMSENT", ftFloat, 0},      {"BDVLRICMSRECUPERAR", ftFloat, 0},     {"BDVLRICMSSTCOMPLEMENTAR", ftFloat, 0},
    {"BDVLRICMSSTRECUPERAR", ftFloat, 0},  {"BDVLRFCPRECUPER", ftFloat, 0},        {"BDVLRFCPCOMPLEMENTAR", ftFloat, 0}};

TClientDataSet* NovoDataSetADRCST(TComponent* prOwner, bool prDetalhado) {
  auto* d = new TClientDataSet(prOwner);
  d->ClearFieldDefs();
  for (const auto& c : cCamposResumoADRCST) d->AddFieldDef(c.Nome, c.Tipo, c.Tamanho);
  if (prDetalhado)
    for (const auto& c : cCamposDetalheADRCST) d->AddFieldDef(c.Nome, c.Tipo, c.Tamanho);
  d->CreateDataSet();
  return d;
}

}  // namespace uSQLRelADRCSTPR_

using namespace uSQLRelADRCSTPR_;

void ConfereReferenciaRelatorioSt(int prRef, const char* prNome) {
  if (prRef < 190001 || prRef > 999912 || prRef % 100 < 1 || prRef % 100 > 12)
    throw Exception(std::string("Referência ") + prNome + " inválida: " + IntToStr(prRef) + " (AAAAMM).");
}

TSQLRelADRCSTPR::TSQLRelADRCSTPR(TComponent* prOwner) : TComponent(prOwner) {}

TSQLRelADRCSTPR::~TSQLRelADRCSTPR() {
  SetEmp(nullptr);
  delete FData;
  delete FDataDetalhamento;
}

void TSQLRelADRCSTPR::SetEmp(TEdit_Codigo_Search_KVT* prEmp) { TrocaReferencia(this, FEmp, prEmp); }

void TSQLRelADRCSTPR::Notification(TComponent* prComponent, TOperation prOperation) {
  TComponent::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FEmp) FEmp = nullptr;
  if (prComponent == FData) FData = nullptr;
  if (prComponent == FDataDetalhamento) FDataDetalhamento = nullptr;
}

void TSQLRelADRCSTPR::Execute() {
  ConfereReferenciaRelatorioSt(FRefInicial, "inicial");
  ConfereReferenciaRelatorioSt(FRefFinal, "final");
  if (FDetalharTotalizador1200) {
    CreateDataSetDetalhado();
    GetData(true);
  }
  CreateDataSet();
  GetData(false);
}

void TSQLRelADRCSTPR::CreateDataSet() {
  delete FData;
  FData = NovoDataSetADRCST(this, false);
}

void TSQLRelADRCSTPR::CreateDataSetDetalhado() {
  delete FDataDetalhamento;
  FDataDetalhamento = NovoDataSetADRCST(this, true);
}

TTextoSQL TSQLRelADRCSTPR::GetDataSQL() const {
  TTextoSQL w("SELECT X.BDCODEMP, X.BDREFERENCIA, SUM(X.BDVLRRECUPCONSFINAL) BDVLRRECUPCONSFINAL, "
              "SUM(X.BDVLRCOMPLCONSFINAL) BDVLRCOMPLCONSFINAL, SUM(X.BDVLRRECUPOUTESTADOS) BDVLRRECUPOUTESTADOS, "
              "SUM(X.BDVLRRECUPART119) BDVLRRECUPART119, SUM(X.BDVLRRECUPSN) BDVLRRECUPSN, "
              "SUM(X.BDVLRRESSRCIRFECOP) BDVLRRESSRCIRFECOP, SUM(X.BDVLRCOMPLFECOP) BDVLRCOMPLFECOP FROM ("
              "SELECT RES.BDCODEMP, RES.BDREFERENCIA, "
              "IIF(RES.BDCAMPO = 1, RES.BDVALOR, 0) BDVLRRECUPCONSFINAL, "
              "IIF(RES.BDCAMPO = 2, RES.BDVALOR, 0) BDVLRCOMPLCONSFINAL, "
              "IIF(RES.BDCAMPO = 3, RES.BDVALOR, 0) BDVLRRECUPOUTESTADOS, "
              "IIF(RES.BDCAMPO = 4, RES.BDVALOR, 0) BDVLRRECUPART119, "
              "IIF(RES.BDCAMPO = 5, RES.BDVALOR, 0) BDVLRRECUPSN, "
              "IIF(RES.BDCAMPO = 6, RES.BDVALOR, 0) BDVLRRESSRCIRFECOP, "
              "IIF(RES.BDCAMPO = 7, RES.BDVALOR, 0) BDVLRCOMPLFECOP "
              "FROM OKA_EMP_TADRCST_RESUMO RES WHERE ");
  w << FEmp->GetSQLMultiSelectString("RES.BDCODEMP") << " AND RES.BDREFERENCIA BETWEEN " << FRefInicial << " AND "
    << FRefFinal << ") X GROUP BY X.BDCODEMP, X.BDREFERENCIA ";
  return w;
}

TTextoSQL TSQLRelADRCSTPR::GetDataSQLDetalhado() const {
  TTextoSQL w(
      "SELECT D.BDCODEMP, D.BDREFERENCIA, D.BDCODPROD, D.BDCODPRODVINC, D.BDINDFECOP, D.BDCODIGOEAN, D.BDALIQICMS, "
      "D.BDALIQFECOP, D.BDQTDENTPERIODO, D.BDQTDSAIDAPERIODO, SUBSTRING(D.BDDESCPROD FROM 1 FOR 15) BDDESCPROD, "
      "ANP.BDREGEXP BDDESCANP, NCM.BDCLASSIFICACAO BDNCMPROD, CEST.BDCLASSCEST BDCODCEST, UN.BDAPEUNIMED BDCODUNIMED, "
      "A.BDQTDTOTALSAI, A.BDTTVLRICMSEFETIVO, A.BDVLRCONFICMSENT, A.BDVLRICMSRECUPERAR, A.BDVLRICMSSTCOMPLEMENTAR, "
      "A.BDVLRICMSSTRECUPERAR, A.BDVLRFCPRECUPER, A.BDVLRFCPCOMPLEMENTAR, "
      "IIF(A.BDCODPROD IS NULL, NULL, IIF(A.BDVLRICMSSTRECUPERAR - A.BDVLRICMSSTCOMPLEMENTAR < 0, 0, "
      "A.BDVLRICMSSTRECUPERAR - A.BDVLRICMSSTCOMPLEMENTAR)) BDVLRRECUPCONSFINAL, "
      "IIF(A.BDCODPROD IS NULL, NULL, IIF(A.BDVLRICMSSTRECUPERAR - A.BDVLRICMSSTCOMPLEMENTAR > 0, 0, "
      "A.BDVLRICMSSTCOMPLEMENTAR - A.BDVLRICMSSTRECUPERAR)) BDVLRCOMPLCONSFINAL, "
      "COALESCE(B.BDVLRICMSSTRECUPERAR, 0) BDVLRRECUPOUTESTADOS, COALESCE(C.BDVLRICMSRECUPERAR, 0) BDVLRRECUPART119, "
      "COALESCE(E.BDVLRICMSSTRECUPERAR, 0) BDVLRRECUPSN, "
      "IIF((COALESCE(A.BDVLRFCPRECUPER, 0) + COALESCE(B.BDVLRFCPRECUPER, 0)) - COALESCE(A.BDVLRFCPCOMPLEMENTAR, 0) < 0, "
      "0, (COALESCE(A.BDVLRFCPRECUPER, 0) + COALESCE(B.BDVLRFCPRECUPER, 0)) - COALESCE(A.BDVLRFCPCOMPLEMENTAR, 0)) "
      "BDVLRRESSRCIRFECOP, "
      "IIF((COALESCE(A.BDVLRFCPRECUPER, 0) + COALESCE(B.BDVLRFCPRECUPER, 0)) - COALESCE(A.BDVLRFCPCOMPLEMENTAR, 0) > 0, "
      "0, COALESCE(A.BDVLRFCPCOMPLEMENTAR, 0) - (COALESCE(A.BDVLRFCPRECUPER, 0) + COALESCE(B.BDVLRFCPRECUPER, 0))) "
      "BDVLRCOMPLFECOP "
      "FROM OKA_EMP_TADRCST_1000 D "
      "LEFT JOIN OKA_EMP_TADRCST_1200 A ON (A.BDCODEMP = D.BDCODEMP AND A.BDREFERENCIA = D.BDREFERENCIA AND "
      "A.BDCODPROD = D.BDCODPROD) "
      "LEFT JOIN OKA_EMP_TADRCST_1300 B ON (B.BDCODEMP = D.BDCODEMP AND B.BDREFERENCIA = D.BDREFERENCIA AND "
      "B.BDCODPROD = D.BDCODPROD) "
      "LEFT JOIN OKA_EMP_TADRCST_1400 C ON (C.BDCODEMP = D.BDCODEMP AND C.BDREFERENCIA = D.BDREFERENCIA AND "
      "C.BDCODPROD = D.BDCODPROD) "
      "LEFT JOIN OKA_EMP_TADRCST_1500 E ON (E.BDCODEMP = D.BDCODEMP AND E.BDREFERENCIA = D.BDREFERENCIA AND "
      "E.BDCODPROD = D.BDCODPROD) "
      "LEFT JOIN OKA_BASE_TTABCOMBANP ANP ON (ANP.BDCODCOMBANP = D.BDCODCOMBANP) "
      "LEFT JOIN TNCM NCM ON (NCM.BDNCMPROD = D.BDNCMPROD) "
      "LEFT JOIN TCEST CEST ON (CEST.BDCODCEST = D.BDCODCEST) "
      "LEFT JOIN TUNIDADEMEDIDA UN ON (UN.BDCODUNIMED = D.BDCODUNIMED) where ");
  w << FEmp->GetSQLMultiSelectString("D.BDCODEMP") << " and D.BDREFERENCIA between " << FRefInicial << " AND "
    << FRefFinal;
  return w;
}

void TSQLRelADRCSTPR::GetData(bool prDetalhado) {
  TClientDataSet* wDestino = prDetalhado ? FDataDetalhamento : FData;
  if (!FEmp) return;
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText((prDetalhado ? GetDataSQLDetalhado() : GetDataSQL()).Texto());
  const std::vector<std::string> wColunas = q->FieldNames();
  for (q->First(); !q->Eof(); q->Next()) {
    wDestino->Append();
    for (const std::string& c : wColunas)
      if (wDestino->TemCampo(c)) wDestino->SetValue(c, q->FN(c).IsNull() ? Variant() : q->FN(c).AsVariant());
    wDestino->Post();
  }
  wDestino->First();
}

}  // namespace escrita
