#include "assessment/subassessment/uOKA_BASE_TPLACONF1250DBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uOKA_BASE_TPLACONF1250DBMGR_ {

template <class T>
T* CriaTabela1250(TComponent* prOwner, const std::string& prTabela, bool prCad, TTypePost prPost) {
  TLigacaoTabela l = LigacaoTabela(prTabela, prCad, false, false, "", "tb" + prTabela);
  l.TypePost = prPost;
  return CriaMgrTabela<T>(prOwner, l);
}

}  // namespace uOKA_BASE_TPLACONF1250DBMGR_

using namespace uOKA_BASE_TPLACONF1250DBMGR_;

// ---- plans ----------------------------------------------------------------------------------------

TOKA_BASE_TPLACONF1250MGR* TOKA_BASE_TPLACONF1250MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaTabela1250<TOKA_BASE_TPLACONF1250MGR>(prOwner, "OKA_BASE_TPLACONF1250", prCad, tpTable);
}

TOKA_BASE_TPLACONF1250MGR* TOKA_BASE_TPLACONF1250MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaTabela1250<TOKA_BASE_TPLACONF1250MGR>(prOwner, "OKA_BASE_TPLACONF1250", prCad, tpFirst0);
}

int TOKA_BASE_TPLACONF1250MGR::GetChaveServidor(int prChave, int prQtdChave) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_BASE_TPLACONF1250(prChave, prQtdChave);
}

void TOKA_BASE_TPLACONF1250MGR::GetConsulta(int prCodUF) {
  TTextoSQL w(
      "select p.BDCODPLANCONF1200, p.BDDESCRICAO, p.BDREADONLY, p.BDCODUF, uf.BDSIGLAUF "
      "from OKA_BASE_TPLACONF1250 p inner join TUF uf on (uf.BDCODUF = p.BDCODUF)");
  if (prCodUF > 0) w << " where p.BDCODUF = " << prCodUF;
  w << " order by p.BDCODPLANCONF1200";
  CommandText(w.Texto());
}

// ---- links ----------------------------------------------------------------------------------------

TOKA_BASE_TVINCCODPLANO1250MGR* TOKA_BASE_TVINCCODPLANO1250MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaTabela1250<TOKA_BASE_TVINCCODPLANO1250MGR>(prOwner, "OKA_BASE_TVINCCODPLANO1250", prCad, tpTable);
}

TOKA_BASE_TVINCCODPLANO1250MGR* TOKA_BASE_TVINCCODPLANO1250MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaTabela1250<TOKA_BASE_TVINCCODPLANO1250MGR>(prOwner, "OKA_BASE_TVINCCODPLANO1250", prCad, tpFirst0);
}

void TOKA_BASE_TVINCCODPLANO1250MGR::GetConsultaCST(int prChave, int prPlanConf) {
  TTextoSQL w(
      "select v.BDORDEM, v.BDCODCSTICMS, cst.BDCSTICMS, cst.BDDESCRICAO as BDDESCSTICMS, v.BDCODNAT, nat.BDNOMENAT "
      "from OKA_BASE_TVINCCODPLANO1250 v "
      "left outer join OKA_BASE_TTABCSTICMS cst on (cst.BDCODCSTICMS = v.BDCODCSTICMS) "
      "left outer join OKA_BASE_TNATOP nat on (nat.BDCODNAT = v.BDCODNAT) "
      "where v.BDCHAVE = ");
  w << prChave << " and v.BDCODPLANCONF1200 = " << prPlanConf << " order by v.BDORDEM";
  CommandText(w.Texto());
}

// ---- plan rows ------------------------------------------------------------------------------------

TOKA_BASE_TPLANOACOESCONF1250MGR* TOKA_BASE_TPLANOACOESCONF1250MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w =
      CriaTabela1250<TOKA_BASE_TPLANOACOESCONF1250MGR>(prOwner, "OKA_BASE_TPLANOACOESCONF1250", prCad, tpTable);
  w->FDAOVincDados = TOKA_BASE_TVINCCODPLANO1250MGR::CreateMgr(w, prCad);
  w->FDAOVincDados->SetPostAggregate(false);
  return w;
}

TOKA_BASE_TPLANOACOESCONF1250MGR* TOKA_BASE_TPLANOACOESCONF1250MGR::CreateMgrFirst0(TComponent* prOwner,
                                                                                     bool prCad) {
  return CriaTabela1250<TOKA_BASE_TPLANOACOESCONF1250MGR>(prOwner, "OKA_BASE_TPLANOACOESCONF1250", prCad, tpFirst0);
}

bool TOKA_BASE_TPLANOACOESCONF1250MGR::Inicializa() {
  TOKA_BASE_TPLANOACOESCONF1250::Inicializa();
  FDAOVincDados = nullptr;
  return true;
}

int TOKA_BASE_TPLANOACOESCONF1250MGR::GetChaveServidor(int prChave, int prCodPlan, int prQtdChave) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_BASE_TPLANOACOESCONF1250(prChave, prCodPlan, prQtdChave);
}

void TOKA_BASE_TPLANOACOESCONF1250MGR::getConsulta(int prCodPlan) {
  TTextoSQL w(
      "select p.BDCODPLANCONF1200, p.BDCHAVE, p.BDCONSUFINAL, m.BDMODELOSTR as BDMODELO, p.BDMODELO as BDCODMODELO, "
      "p.BDTABELA57, t.BDCODAJUR, p.BDREADONLY "
      "from OKA_BASE_TPLANOACOESCONF1250 p "
      "left outer join OKA_BASE_TTABMODELOLAN m on (m.BDMODELO = p.BDMODELO) "
      "left outer join OKA_BASE_TTABINFAD57 t on (t.BDORDEM57 = p.BDTABELA57)");
  if (prCodPlan > 0) w << " where p.BDCODPLANCONF1200 = " << prCodPlan;
  w << " order by p.BDCHAVE";
  CommandText(w.Texto());
}

}  // namespace escrita
