#include "assessment/adjustments/uOKA_EMP_TAJUICMSSTE220DBMGR.h"

#include "core/uOKA_BASE_TTABAJUICMSSTDBMGR.h"
#include "core/uTabelaCodigoPadrao.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

// ---- processes (E230) ----------------------------------------------------------------------------

TOKA_EMP_TAJUICMSSTE230MGR* TOKA_EMP_TAJUICMSSTE230MGR::CreateMGR(TComponent* prOwner, bool prCad,
                                                                  bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TAJUICMSSTE230MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUICMSSTE230", prCad, prIntegracao, false,
                             prIntegracao ? "" : "bdORDEME112230", "TBOKA_EMP_TAJUICMSSTE230"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCE230");
  return w;
}

bool TOKA_EMP_TAJUICMSSTE230MGR::Inicializa() {
  TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230MGR::Inicializa();
  return true;
}

void TOKA_EMP_TAJUICMSSTE230MGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoAjusteICMSSTE230", prSender, {TObjetoTela(this)});
}

// ---- documents (E240) ----------------------------------------------------------------------------

TOKA_EMP_TAJUICMSSTE240MGR* TOKA_EMP_TAJUICMSSTE240MGR::CreateMGR(TComponent* prOwner, bool prCad,
                                                                  bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TAJUICMSSTE240MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUICMSSTE240", prCad, prIntegracao, false,
                             prIntegracao ? "" : "bdORDEME113240", "TBOKA_EMP_TAJUICMSSTE240"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCE240");
  if (prIntegracao)
    w->AbreEstruturaImportacao(
        "cast(null as varchar(2)) as BDDOCFIS, cast(null as varchar(255)) as BDDESCDOCFIS, ");
  return w;
}

bool TOKA_EMP_TAJUICMSSTE240MGR::Inicializa() {
  TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR::Inicializa();
  FCodTipo = 0;
  return true;
}

std::string TOKA_EMP_TAJUICMSSTE240MGR::GetDescricaoInconsistencia() {
  return "E240 - Identificação dos documentos fiscais de ICMS ST - ordem E220 ";
}

void TOKA_EMP_TAJUICMSSTE240MGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoAjusteICMSSTE240", prSender, {TObjetoTela(this)});
}

// ---- adjustments (E220) --------------------------------------------------------------------------

TOKA_EMP_TAJUICMSSTE220MGR* TOKA_EMP_TAJUICMSSTE220MGR::CreateMGR(TComponent* prOwner, bool prCad,
                                                                  bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TAJUICMSSTE220MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUICMSSTE220", prCad, prIntegracao, false, "", "TBOKA_EMP_TAJUICMSSTE220"));
  w->SetCriarNodoTreeView(true);
  w->SetDescricaoTreeViewImportacao("E220 - Ajuste/benefício/incentivo do ICMS ST");
  w->SetFieldsContainerName("FCE220");
  if (prIntegracao)
    w->CommandText(
        "select t.*, cast(null as varchar(300)) as BDDESCAJU, cast(null as varchar(8)) as BDCODAJUST "
        "from OKA_EMP_TAJUICMSSTE220 t where t.bdCODEMP is null");
  w->SetDAOAjusteICMSSTE230(TOKA_EMP_TAJUICMSSTE230MGR::CreateMGR(w, prCad, prIntegracao));
  w->SetDAOAjusteICMSSTE240(TOKA_EMP_TAJUICMSSTE240MGR::CreateMGR(w, prCad, prIntegracao));
  w->AddAggregateDAO({w->FDAOAjusteICMSSTE230, w->FDAOAjusteICMSSTE240});
  return w;
}

bool TOKA_EMP_TAJUICMSSTE220MGR::Inicializa() {
  uOKA_EMP_TAJUICMSSTE220DB::TOKA_EMP_TAJUICMSSTE220::Inicializa();
  FBloqClienteInformarChave = true;
  FDAOAjusteICMSSTE230 = nullptr;
  FDAOAjusteICMSSTE240 = nullptr;
  FDAOAJUICMSSTE220Existentes = nullptr;
  FDAOTTABAJUICMSST = nullptr;
  return true;
}

void TOKA_EMP_TAJUICMSSTE220MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  uOKA_EMP_TAJUICMSSTE220DB::TOKA_EMP_TAJUICMSSTE220::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDAOAjusteICMSSTE230) FDAOAjusteICMSSTE230 = nullptr;
  if (prComponent == FDAOAjusteICMSSTE240) FDAOAjusteICMSSTE240 = nullptr;
  if (prComponent == FDAOAJUICMSSTE220Existentes) FDAOAJUICMSSTE220Existentes = nullptr;
  if (prComponent == FDAOTTABAJUICMSST) FDAOTTABAJUICMSST = nullptr;
}

int TOKA_EMP_TAJUICMSSTE220MGR::GetOrdemAjusteICMSSTE220_Integracao(int prCodEmp, int prQtd) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetOrdemAjusteICMSSTE220_Integracao(prCodEmp, prQtd);
}

void TOKA_EMP_TAJUICMSSTE220MGR::GetConsulta(const TTextoSQL& prWhere) {
  ConsultaAjustesPorUF("OKA_EMP_TAJUICMSSTE220", true, prWhere);
}

void TOKA_EMP_TAJUICMSSTE220MGR::SetDAOAJUICMSSTE220Existentes(int prEmpresa) {
  if (!FDAOAJUICMSSTE220Existentes) FDAOAJUICMSSTE220Existentes = FilhoConsulta(this, CreateMGR(this, false, false));
  TTextoSQL wWhere;
  if (prEmpresa > 0) wWhere << " where BDCODEMP = " << prEmpresa;
  FDAOAJUICMSSTE220Existentes->GetConsulta(wWhere);
  FDAOTTABAJUICMSST = TOKA_BASE_TTABAJUICMSSTMGR::GetDAOTTABAJUICMSST(DonoConsultas(), GetObjListaDaoConsulta());
  if (FDAOTTABAJUICMSST) FreeNotification(FDAOTTABAJUICMSST);
}

void TOKA_EMP_TAJUICMSSTE220MGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  uOKA_EMP_TAJUICMSSTE220DB::TOKA_EMP_TAJUICMSSTE220::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista || IsEmpty()) return;
  if (!FDAOAJUICMSSTE220Existentes)
    throw Exception("Conferência do E220 sem os ajustes existentes da empresa: informe-os antes de conferir.");
  const int wCodigo = GetCODAJUICMS();
  if (!FDAOAJUICMSSTE220Existentes->SearchKey(
          "BDCODAJUICMS;BDCODUF;BDREFERENCIA",
          {wCodigo > 0 ? Variant(wCodigo) : Variant(), FieldByName("BDCODUF").AsVariant(),
           FieldByName("BDREFERENCIA").AsVariant()}))
    return;
  const TListaPK wPK = GetObjListaPK();
  prLista->Add_Atencao("E220 - Ajuste/benefício/incentivo do ICMS ST - ordem " + IntToStr(GetORDEME111220()) +
                           ": lançamento existente na base.",
                       false, &wPK, ciRegistroDuplicado);
}

}  // namespace escrita
