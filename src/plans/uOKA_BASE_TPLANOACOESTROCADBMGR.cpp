#include "plans/uOKA_BASE_TPLANOACOESTROCADBMGR.h"

#include <memory>

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TOKA_BASE_TPLANOACOESTROCAMGR* TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                          bool prIntegracao) {
  return CriaMgrTabela<TOKA_BASE_TPLANOACOESTROCAMGR>(
      prOwner,
      LigacaoTabela("OKA_BASE_TPLANOACOESTROCA", prCad, prIntegracao, false, "", "tbOKA_BASE_TPLANOACOESTROCA"));
}


bool TOKA_BASE_TPLANOACOESTROCAMGR::RecontaFiltros(int prPlano, int prChave) {
  TComponent wDono(nullptr);
  auto* m = CreateMgr(&wDono, true, false);
  TTextoSQL w("select * from OKA_BASE_TPLANOACOESTROCA where BDCODPLATROCA = ");
  w << prPlano << " and BDCHAVE = " << prChave;
  m->CommandText(w.Texto());
  if (m->IsEmpty()) return false;
  m->Edit();
  m->AtualizaQtdFiltro();
  m->Post();
  return true;
}

int TOKA_BASE_TPLANOACOESTROCAMGR::GetNovaChave(int prPlano) {
  return TYKMetodosClient(&Conexao()).GetChaveAcoesTroca(prPlano);
}

bool TOKA_BASE_TPLANOACOESTROCAMGR::VerificaListaCFOP(int prPlano, int prChave) {
  FListaCFOP.clear();
  TTextoSQL w(
      "select N.BDCODNAT from OKA_BASE_TPLANOACOESTROCACFOPS N "
      "join OKA_BASE_TNATOP P on (N.BDCODNAT = P.BDCODNAT) where N.BDCODPLATROCA = ");
  w << prPlano << " and N.BDCHAVE = " << prChave
    << " and ((P.BDDEVOLUCAO = 'TRUE') or (P.BDDEVOL = 'TRUE')) order by N.BDCODNAT";
  for (const auto& r : Conexao().ConsultaSQL(w.Texto()))
    FListaCFOP += (FListaCFOP.empty() ? "" : ",") + std::to_string(r[0].AsInteger());
  if (FListaCFOP.empty()) return false;
  FListaCFOP = "(" + FListaCFOP + ")";
  return true;
}

bool TOKA_BASE_TPLANOACOESTROCAMGR::GetPossuiAcoesReteDed() {
  for (const char* c : {"BDVALORRETPISACAO", "BDVALORRETCOFINSACAO", "BDVALORRETCSLLACAO", "BDVALORRETISSACAO"})
    if (FieldByName(c).AsInteger() > 0) return true;
  for (const char* c : {"BDCODRECRETCOFINSACAO", "BDCODRECRETCSLLACAO", "BDCODRECRETISSACAO", "BDCODRECRETPISACAO",
                        "BDCODNATRENDPISACAO", "BDCODNATRENDCOFINSACAO", "BDCODNATRENDCSLLACAO",
                        "BDCODRECRETIRRFACAO", "BDVALORRETIRRFACAO"})
    if (FieldByName(c).AsInteger() >= 1) return true;
  return false;
}

TOKA_BASE_TPLANOACOESTROCA_F11MGR* TOKA_BASE_TPLANOACOESTROCA_F11MGR::CreateMgr(TComponent* prOwner,
                                                                                const std::string& prCampo,
                                                                                bool prCad, bool prIntegracao) {
  const bool wTer = prCampo == "PARTICIPANTE";
  const std::string wTabela = wTer ? "OKA_BASE_TPLANOACOESTROCA_TER" : "OKA_BASE_TPLANOACOESTROCA_NCM";
  auto* w = CriaMgrTabela<TOKA_BASE_TPLANOACOESTROCA_F11MGR>(
      prOwner, LigacaoTabela(wTabela, prCad, prIntegracao, false, "", "tb" + wTabela));
  w->FTabela = wTabela;
  w->FColuna = wTer ? "BDCODTER" : "BDNCMPROD";
  return w;
}

void TOKA_BASE_TPLANOACOESTROCA_F11MGR::load(int prPlano, int prChave) {
  TTextoSQL w("SELECT T.* FROM ");
  w.Identificador(FTabela);
  w << " T WHERE T.BDCODPLATROCA = " << prPlano << " AND T.BDCHAVE = " << prChave;
  CommandText(w.Texto());
}

void TOKA_BASE_TPLANOACOESTROCA_F11MGR::save(int prCodPlaTroca, int prChave, const TEdit_Codigo_Search_KVT& prEdit) {
  TTextoSQL wDel("DELETE FROM ");
  wDel.Identificador(FTabela);
  wDel << " WHERE BDCODPLATROCA = " << prCodPlaTroca << " AND BDCHAVE = " << prChave;
  CommandText(wDel.Texto(), eaExecute, 0);
  auto wInsere = [&](int prCodigo) {
    TTextoSQL w("INSERT INTO ");
    w.Identificador(FTabela);
    w << " (BDCODPLATROCA, BDCHAVE, ";
    w.Identificador(FColuna);
    w << ") VALUES (" << prCodPlaTroca << ", " << prChave << ", " << prCodigo << ")";
    CommandText(w.Texto(), eaExecute, 0);
  };
  if (prEdit.GetCodigo() < 1) {
    for (int c : prEdit.GetListaSelecionados()) wInsere(c);
  } else {
    wInsere(prEdit.GetCodigo());
  }
  TOKA_BASE_TPLANOACOESTROCAMGR::RecontaFiltros(prCodPlaTroca, prChave);
}

namespace uOKA_BASE_TPLANOACOESTROCADBMGR_ {

// Rows of table prTabela for the plan rows of plan prPlano (every plan when not above 0) meeting
// prWhere.
std::string SQLBaseComposta(const char* prTabela, int prPlano, const TTextoSQL& prWhere) {
  TTextoSQL w("select S.* from ");
  w.Identificador(prTabela);
  w << " S join (select T.BDCODPLATROCA, T.BDCHAVE from OKA_BASE_TPLANOACOESTROCA T";
  if (prPlano > 0) w << " where T.BDCODPLATROCA = " << prPlano;
  if (!Trim(prWhere.Texto()).empty()) w << (prPlano > 0 ? TTextoSQL(" and ") : TTextoSQL(" where ")) << prWhere;
  w << ") P on (P.BDCODPLATROCA = S.BDCODPLATROCA and P.BDCHAVE = S.BDCHAVE)"
       " order by S.BDCODPLATROCA, S.BDCHAVE, S.BDCODTPIMP";
  return w.Texto();
}

template <class T>
T* ObjetoDaLista(TComponent* prOwner, TObjListaDAOConsulta* prLista, int prPlano, const TTextoSQL& prWhere,
                 void (T::*prAbre)(int, const TTextoSQL&)) {
  if (!prLista) return nullptr;
  if (T* w = prLista->GetDAO<T>()) return w;
  T* w = T::CreateMgr(prOwner, false, false);
  w->SetObjListaDaoConsulta(prLista);
  (w->*prAbre)(prPlano, prWhere);
  return w;
}

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGR_

using namespace uOKA_BASE_TPLANOACOESTROCADBMGR_;

TOKA_BASE_TSOMABCMGR* TOKA_BASE_TSOMABCMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_BASE_TSOMABCMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TSOMABC", prCad, prIntegracao, false, "", "tbOKA_BASE_TSOMABC"));
}

std::string TOKA_BASE_TSOMABCMGR::GetSQLSomaBCExistentes(int prCodPlaTroca, const TTextoSQL& prWhere) {
  return SQLBaseComposta("OKA_BASE_TSOMABC", prCodPlaTroca, prWhere);
}

void TOKA_BASE_TSOMABCMGR::SetDAOSomaBCExistentes(int prCodPlaTroca, const TTextoSQL& prWhere) {
  AdicionarListaDAOConsulta();
  CommandText(GetSQLSomaBCExistentes(prCodPlaTroca, prWhere));
}

TOKA_BASE_TSOMABCMGR* TOKA_BASE_TSOMABCMGR::GetDAOSomaBC(TComponent* prOwner, TObjListaDAOConsulta* prLista,
                                                         int prCodPlaTroca, const TTextoSQL& prWhere) {
  return ObjetoDaLista<TOKA_BASE_TSOMABCMGR>(prOwner, prLista, prCodPlaTroca, prWhere,
                                             &TOKA_BASE_TSOMABCMGR::SetDAOSomaBCExistentes);
}

TOKA_BASE_TSUBTRACAOBCMGR* TOKA_BASE_TSUBTRACAOBCMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_BASE_TSUBTRACAOBCMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TSUBTRACAOBC", prCad, prIntegracao, false, "", "tbOKA_BASE_TSUBTRACAOBC"));
}

std::string TOKA_BASE_TSUBTRACAOBCMGR::GetSQLSubtracaoBCExistentes(int prCodPlaTroca, const TTextoSQL& prWhere) {
  return SQLBaseComposta("OKA_BASE_TSUBTRACAOBC", prCodPlaTroca, prWhere);
}

void TOKA_BASE_TSUBTRACAOBCMGR::SetDAOSubtracaoBCExistentes(int prCodPlaTroca, const TTextoSQL& prWhere) {
  AdicionarListaDAOConsulta();
  CommandText(GetSQLSubtracaoBCExistentes(prCodPlaTroca, prWhere));
}

TOKA_BASE_TSUBTRACAOBCMGR* TOKA_BASE_TSUBTRACAOBCMGR::GetDAOSubtracaoBC(TComponent* prOwner,
                                                                        TObjListaDAOConsulta* prLista,
                                                                        int prCodPlaTroca, const TTextoSQL& prWhere) {
  return ObjetoDaLista<TOKA_BASE_TSUBTRACAOBCMGR>(prOwner, prLista, prCodPlaTroca, prWhere,
                                                  &TOKA_BASE_TSUBTRACAOBCMGR::SetDAOSubtracaoBCExistentes);
}

}  // namespace escrita
