#include "plans/uOKA_BASE_TPLANOACOESTROCADBMGR.h"

#include <memory>

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"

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

}  // namespace escrita
