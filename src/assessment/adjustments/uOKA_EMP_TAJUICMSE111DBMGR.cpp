/*
 * Creates, loads and checks the ICMS adjustments (E111) together with their processes (E112) and
 * documents (E113). The E111 manager creates the other two with itself as owner and registers them
 * as its aggregates. Before checking E111 records, a caller has to supply the existing adjustments
 * through SetDAOAJUICMSE111Existentes and the code table through SetOKA_BASE_TTABAJUICMS, or the
 * check throws. The managers keep plain pointers to other components, and Notification resets them
 * to null when those components are removed.
 */
#include "assessment/adjustments/uOKA_EMP_TAJUICMSE111DBMGR.h"

#include "core/uOKA_BASE_TTABAJUICMSDBMGR.h"
#include "core/uOKA_BASE_TTABDOCFISDBMGR.h"
#include "core/uTabelaCodigoPadrao.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uOKA_EMP_TAJUICMSE111DBMGR_ {

// The official models whose documents must carry their access key.
const char* const cModelosComChave = "|55|65|59|57|67|63|66|62|";

}  // namespace uOKA_EMP_TAJUICMSE111DBMGR_

// ---- processes (E112) ----------------------------------------------------------------------------

TOKA_EMP_TAJUICMSE112MGR* TOKA_EMP_TAJUICMSE112MGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TAJUICMSE112MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUICMSE112", prCad, prIntegracao, false, prIntegracao ? "" : "bdORDEME112230",
                             "TBOKA_EMP_TAJUICMSE112"));
}

bool TOKA_EMP_TAJUICMSE112MGR::Inicializa() {
  TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230MGR::Inicializa();
  return true;
}

void TOKA_EMP_TAJUICMSE112MGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoAjusteICMSE112", prSender, {TObjetoTela(this)});
}

// ---- documents (E113) ----------------------------------------------------------------------------

TOKA_EMP_TAJUICMSE113MGR* TOKA_EMP_TAJUICMSE113MGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TAJUICMSE113MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUICMSE113", prCad, prIntegracao, false, prIntegracao ? "" : "bdORDEME113240",
                             "TBOKA_EMP_TAJUICMSE113"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCE113");
  // Import rows get an additional null BDCODSAIDA column; the trailing comma leaves the fragment
  // open for the columns that follow.
  if (prIntegracao) w->AbreEstruturaImportacao("cast(null as varchar(60)) as BDCODSAIDA, ");
  return w;
}

bool TOKA_EMP_TAJUICMSE113MGR::Inicializa() {
  TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR::Inicializa();
  // While this table is unset, the access key check is skipped without a message and the other
  // document checks still run.
  FOKA_BASE_TTABDOCFIS = nullptr;
  return true;
}

void TOKA_EMP_TAJUICMSE113MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FOKA_BASE_TTABDOCFIS) FOKA_BASE_TTABDOCFIS = nullptr;
}

std::string TOKA_EMP_TAJUICMSE113MGR::GetDescricaoInconsistencia() {
  return "E113 - Identificação dos documentos fiscais de ICMS - ordem E111: ";
}

// The description already ends in "ordem E111: ", so the parent's order must come first: parent 7
// and document 3 end the text with "ordem E111: 7, ordem: 3".
std::string TOKA_EMP_TAJUICMSE113MGR::GetRegistroInconsistente() {
  return GetDescricaoInconsistencia() + FieldByName("BDORDEME111220").AsString() + ", ordem: " +
         FieldByName("BDORDEME113240").AsString();
}

// Checks the current record and adds one warning per failed test, so a single document can produce
// several. The base class runs first, even with a null list.
void TOKA_EMP_TAJUICMSE113MGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista || IsEmpty()) return;
  const TListaPK wPK = GetObjListaPK();
  auto wAdd = [&](const char* prSufixo) { prLista->Add_Atencao(GetRegistroInconsistente() + prSufixo, false, &wPK); };
  if (GetCODDOCFIS() <= 0) wAdd(" - Código do modelo não informado.");
  if (GetNUMDOC() <= 0) wAdd(" - Número do documento não informado.");
  // Only values of -1 or lower count as missing; a date value of 0 passes.
  if (GetDATAEMISAO().Value <= -1) wAdd(" - Data de emissão não informada.");
  if (GetVLRAJUSTE() <= 0) wAdd(" - Valor de ajuste não pode ser zerado.");
  // The null test must precede the search, and the search must succeed before GetDOCFIS is read,
  // since it positions the table on the document's model. A model code absent from the table gives
  // no key warning here.
  if (Trim(FieldByName("BDCHAVENFE").AsString()).empty() && FOKA_BASE_TTABDOCFIS &&
      FOKA_BASE_TTABDOCFIS->SearchKey("BDCODDOCFIS", {Variant(GetCODDOCFIS())})) {
    // The bars force a whole-code match: "55" becomes "|55|" and is found, while "5" becomes "|5|"
    // and is not, though a bare "5" would match inside "55". An empty model gives "||", which is
    // not in the list either.
    const std::string wModelo = "|" + Trim(FOKA_BASE_TTABDOCFIS->GetDOCFIS()) + "|";
    if (std::string(uOKA_EMP_TAJUICMSE111DBMGR_::cModelosComChave).find(wModelo) != std::string::npos)
      wAdd(" - Chave eletrônica do documento não informada.");
  }
}

void TOKA_EMP_TAJUICMSE113MGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoAjusteICMSE113", prSender,
                                      {TObjetoTela(this), TObjetoTela(prSender)});
}

// ---- adjustments (E111) --------------------------------------------------------------------------

TOKA_EMP_TAJUICMSE111MGR* TOKA_EMP_TAJUICMSE111MGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TAJUICMSE111MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUICMSE111", prCad, prIntegracao, false, "", "TBOKA_EMP_TAJUICMSE111"));
  w->SetCriarNodoTreeView(true);
  w->SetDescricaoTreeViewImportacao("E111 - Ajuste/benefício/incentivo do ICMS");
  w->SetFieldsContainerName("FCE111");
  w->SetDAOAjusteICMSE112(TOKA_EMP_TAJUICMSE112MGR::CreateMGR(w, prCad, prIntegracao));
  w->SetDAOAjusteICMSE113(TOKA_EMP_TAJUICMSE113MGR::CreateMGR(w, prCad, prIntegracao));
  // Reads both fields, so the two setters above have to run first.
  w->AddAggregateDAO({w->FDAOAjusteICMSE112, w->FDAOAjusteICMSE113});
  return w;
}

bool TOKA_EMP_TAJUICMSE111MGR::Inicializa() {
  TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR::Inicializa();
  FBloqClienteInformarChave = true;
  FDAOAjusteICMSE112 = nullptr;
  FDAOAjusteICMSE113 = nullptr;
  FDAOAJUICMSE111Existentes = nullptr;
  FOKA_BASE_TTABAJUICMS = nullptr;
  return true;
}

void TOKA_EMP_TAJUICMSE111MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR::Notification(prComponent, prOperation);
  // Once cleared, the existing-adjustments query is created again by the next
  // SetDAOAJUICMSE111Existentes, and the E111 check throws instead of using a destroyed object.
  if (prOperation != opRemove) return;
  if (prComponent == FOKA_BASE_TTABAJUICMS) FOKA_BASE_TTABAJUICMS = nullptr;
  if (prComponent == FDAOAjusteICMSE112) FDAOAjusteICMSE112 = nullptr;
  if (prComponent == FDAOAjusteICMSE113) FDAOAjusteICMSE113 = nullptr;
  if (prComponent == FDAOAJUICMSE111Existentes) FDAOAJUICMSE111Existentes = nullptr;
}

int TOKA_EMP_TAJUICMSE111MGR::GetChave_Servidor(int prCodEmp, int prOrdem, int prQtd) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TAJUICMSE111(prCodEmp, prOrdem, prQtd);
}

// The filter is placed inside the subselect, so it must carry its own "where" and can name only
// columns of OKA_EMP_TAJUICMSE111. An empty filter selects every row. The outer joins keep
// adjustments whose code or type has no match.
void TOKA_EMP_TAJUICMSE111MGR::GetConsulta(const TTextoSQL& prWhere) {
  // The origin reads the link rows of the ICMS-ST complement and refund assessment where the
  // database has them.
  const bool wDRCST = Conexao().ExisteTabela("TOL_OKA_EMP_DRCST_TE111");
  TTextoSQL w(
      "select e.bdCODEMP, e.bdORDEME111220, e.bdREFERENCIA, e.bdCODAJUICMS, e.bdDESCCOMP, e.bdVLRAJU, "
      "aju.bdDESCAJU, cast(case ");
  // The first true branch of the case wins, so an adjustment with both a link row and a type shows
  // the ST text. The branch is added only if the table exists, because naming an absent table
  // would make the query fail.
  if (wDRCST)
    w << "when exists (select 1 from TOL_OKA_EMP_DRCST_TE111 tol where tol.BDCODEMP = e.BDCODEMP "
         "and tol.BDORDEME111220 = e.BDORDEME111220) "
         "then 'Lançamento originado da apuração de complemento e restituição de ICMS ST' ";
  // This branch is always present, so the case stays valid without the one above. An adjustment
  // with no matching type shows 'Manual'.
  w << "when tp.BDCODTIPO is not null then tp.BDDESCRICAO else 'Manual' end as varchar(100)) as bdORIGEM, "
       "e.bdBENEFICIO, e.BDCODTIPO "
       "from (select * from OKA_EMP_TAJUICMSE111 "
    << prWhere
    << ") e "
       "left outer join OKA_BASE_TTABAJUICMS aju on (aju.BDCODAJUICMS = e.BDCODAJUICMS) "
       "left outer join TIPOS_LANCAMENTOS_PADRAO tp on (tp.BDCODTIPO = e.BDCODTIPO) "
       "order by e.BDCODEMP, e.BDORDEME111220";
  CommandText(w.Texto());
}

void TOKA_EMP_TAJUICMSE111MGR::SetDAOAJUICMSE111Existentes(int prEmpresa) {
  // The query manager is created once and reused; later calls only replace its command text. Its
  // own existing-adjustments pointer stays null, so the creation does not recurse.
  if (!FDAOAJUICMSE111Existentes) FDAOAJUICMSE111Existentes = FilhoConsulta(this, CreateMGR(this, false, false));
  TTextoSQL wWhere;
  // Zero or a negative company leaves out the filter, and the duplicate check then compares
  // against the adjustments of all companies.
  if (prEmpresa > 0) wWhere << " where BDCODEMP = " << prEmpresa;
  FDAOAJUICMSE111Existentes->GetConsulta(wWhere);
}

void TOKA_EMP_TAJUICMSE111MGR::SetOKA_BASE_TTABAJUICMS(TOKA_BASE_TTABAJUICMS* prDAO) {
  FOKA_BASE_TTABAJUICMS = prDAO;
  // Notification depends on this link to clear the pointer when the table is removed. Passing null
  // just unsets the table.
  if (prDAO) FreeNotification(prDAO);
}

// Stops at the first of these: no list or no record, missing lookups, a duplicate. Only a record
// that passes them has its value and code checked, and it can receive both warnings.
void TOKA_EMP_TAJUICMSE111MGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista || IsEmpty()) return;
  if (!FDAOAJUICMSE111Existentes || !FOKA_BASE_TTABAJUICMS)
    throw Exception(
        "Conferência do E111 sem os ajustes existentes da empresa ou sem a tabela de códigos de ajuste: "
        "informe-os antes de conferir.");
  const std::string wRegistro = "E111 - Ajuste/benefício/incentivo do ICMS, ordem: " + IntToStr(GetORDEME111220());
  // A duplicate means the same code in the same reference; value and description are not compared,
  // and neither is the company, which only the loaded query restricts.
  if (FDAOAJUICMSE111Existentes->SearchKey("BDCODAJUICMS;BDREFERENCIA", {FieldByName("BDCODAJUICMS").AsVariant(),
                                                                          FieldByName("BDREFERENCIA").AsVariant()})) {
    prLista->Add_Atencao(wRegistro + " - Registro já existe na base.", true);
    return;
  }
  if (GetVLRAJU() <= 0) prLista->Add_Atencao(wRegistro + " - Valor não pode ser zerado.", true);
  const int wCodigo = GetCODAJUICMS();
  // The order matters: SearchKey positions the table on the code, and only then do GetDATAINI and
  // GetDATAFIM belong to it. Validity is judged at the adjustment's reference, not at today's
  // date. A code of 0, an unknown code and an expired one all lead to the same warning.
  const bool wValido = wCodigo > 0 && FOKA_BASE_TTABAJUICMS->SearchKey("BDCODAJUICMS", {Variant(wCodigo)}) &&
                       CodigoAjusteValidoNaReferencia(FOKA_BASE_TTABAJUICMS->GetDATAINI(),
                                                      FOKA_BASE_TTABAJUICMS->GetDATAFIM(), GetREFERENCIA());
  if (!wValido) {
    const TListaPK wPK = GetObjListaPK();
    prLista->Add_Atencao(wRegistro + " - Código de ajuste: " + IntToStr(wCodigo) + " não cadastrado ou fora de vigência!",
                         false, &wPK);
  }
}

}  // namespace escrita
