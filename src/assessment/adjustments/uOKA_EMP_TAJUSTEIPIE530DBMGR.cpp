#include "assessment/adjustments/uOKA_EMP_TAJUSTEIPIE530DBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"

namespace escrita {

// ---- documents (E531) ----------------------------------------------------------------------------

TOKA_EMP_TAJUSTEIPIE531MGR* TOKA_EMP_TAJUSTEIPIE531MGR::CreateMgr(TComponent* prOwner, bool prCadastro) {
  return CriaMgrTabela<TOKA_EMP_TAJUSTEIPIE531MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUSTEIPIE531", prCadastro, false, false, "BDORDEM", "tbOKA_EMP_TAJUSTEIPIE531"));
}

TOKA_EMP_TAJUSTEIPIE531MGR* TOKA_EMP_TAJUSTEIPIE531MGR::CreateMgrFirst0(TComponent* prOwner, bool prCadastro) {
  return TDAOFactory::CriaDAO<TOKA_EMP_TAJUSTEIPIE531MGR>(
      prOwner, DataModuleDaTabela("OKA_EMP_TAJUSTEIPIE531", prCadastro), std::string("tbOKA_EMP_TAJUSTEIPIE531"),
      std::string("OKA_EMP_TAJUSTEIPIE531"), 0, tpFirst0, std::string());
}

bool TOKA_EMP_TAJUSTEIPIE531MGR::Inicializa() {
  TOKA_EMP_TAJUSTEIPIE531::Inicializa();
  FEditChave = nullptr;
  return true;
}

void TOKA_EMP_TAJUSTEIPIE531MGR::setEditCodEmp(TEdit_Codigo_Search_KVT* prEdit) { setEditCODEMP(prEdit); }

int TOKA_EMP_TAJUSTEIPIE531MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtd) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TAJUSTEIPIE531(prCodEmp, prChave, prQtd);
}

void TOKA_EMP_TAJUSTEIPIE531MGR::GetConsulta(const TTextoSQL& prWhere) {
  // The participant's registration row is its latest one, so that a participant registered at
  // several references gives one row per detail.
  TTextoSQL w(
      "select d.BDCODEMP, d.BDCHAVE, d.BDORDEM, d.BDCODTER, ter.BDAPELIDOTER, d.BDCODDOCFIS, doc.BDDOCFIS, "
      "doc.BDDESCDOCFIS, d.BDSERIE, d.BDSUBSERIE, d.BDNUMDOC, d.BDDATAEMISSAO, d.BDCODPROD, pro.BDAPELIDOUNICO, "
      "d.BDVLRAJUSTE, d.BDCHAVENFE "
      "from (select * from OKA_EMP_TAJUSTEIPIE531 ");
  w << prWhere
    << ") d "
       "left outer join TTERCEIRO_REF ter on (ter.BDCODTER = d.BDCODTER and ter.BDREFEMP = "
       "(select max(r.BDREFEMP) from TTERCEIRO_REF r where r.BDCODTER = d.BDCODTER)) "
       "left outer join OKA_BASE_TTABDOCFIS doc on (doc.BDCODDOCFIS = d.BDCODDOCFIS) "
       "left outer join TCADPRO pro on (pro.BDCODPROD = d.BDCODPROD) "
       "order by d.BDCODEMP, d.BDCHAVE, d.BDORDEM";
  CommandText(w.Texto());
}

void TOKA_EMP_TAJUSTEIPIE531MGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoAjusteIPIE531", prSender, {TObjetoTela(this)});
}

// ---- adjustments (E530) --------------------------------------------------------------------------

TOKA_EMP_TAJUSTEIPIE530MGR::~TOKA_EMP_TAJUSTEIPIE530MGR() = default;

TOKA_EMP_TAJUSTEIPIE530MGR* TOKA_EMP_TAJUSTEIPIE530MGR::CreateMgr(TComponent* prOwner, bool prCadastro) {
  auto* w = CriaMgrTabela<TOKA_EMP_TAJUSTEIPIE530MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUSTEIPIE530", prCadastro, false, false, "", "TBOKA_EMP_TAJUSTEIPIE530"));
  w->SetDAOAjusteIPIE531(TOKA_EMP_TAJUSTEIPIE531MGR::CreateMgr(w, prCadastro));
  w->AddAggregateDAO(w->FDAOAjusteIPIE531);
  return w;
}

bool TOKA_EMP_TAJUSTEIPIE530MGR::Inicializa() {
  FDAOAjusteIPIE531 = nullptr;
  TOKA_EMP_TAJUSTEIPIE530::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

void TOKA_EMP_TAJUSTEIPIE530MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TAJUSTEIPIE530::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDAOAjusteIPIE531) FDAOAjusteIPIE531 = nullptr;
}

void TOKA_EMP_TAJUSTEIPIE530MGR::GetConsulta(int prCodEmp) {
  TTextoSQL w(
      "select a.BDCODEMP, a.BDCHAVE, a.BDREFERENCIA, a.BDCODAJU, a.BDVALOR, a.BDDESCAJU, a.BDNUMDOC, "
      "cast(ind.BDCODEXP || ' - ' || ind.BDDESCRICAO as varchar(110)) as BDINDORIGEM from ");
  w.Identificador(GetTableName());
  w << " a left outer join OKA_BASE_TTABINDDOC ind on (ind.BDCODINDDOC = a.BDINDORIGEM) where a.BDCODEMP = "
    << prCodEmp << " order by a.BDCHAVE";
  CommandText(w.Texto());
}

}  // namespace escrita
