/*
 * Selects natures of revenue by CST and fills their descriptions into other datasets. A manager
 * can also hold a second manager of its own class as lookup child, which SetDAONatRecExistentes
 * creates and the destructor deletes.
 */
#include "core/uOKA_BASE_TTAB_NATRECDBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TOKA_BASE_TTAB_NATRECMGR* TOKA_BASE_TTAB_NATRECMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTAB_NATRECMGR>(prOwner, LigacaoTabela("OKA_BASE_TTAB_NATREC", prCad, false, false, "", "TBOKA_BASE_TTAB_NATREC"));
}

// The child may never have been created; deleting a null pointer does nothing.
TOKA_BASE_TTAB_NATRECMGR::~TOKA_BASE_TTAB_NATRECMGR() {
  delete FDAONatRecExistentes;
  FDAONatRecExistentes = nullptr;
}

bool TOKA_BASE_TTAB_NATRECMGR::Inicializa() {
  TOKA_BASE_TTAB_NATREC::Inicializa();
  // Must run before SetDAONatRecExistentes: clearing the pointer later would lose the child and
  // let another be created.
  FDAONatRecExistentes = nullptr;
  return true;
}

TOKA_BASE_TTAB_NATRECMGR* TOKA_BASE_TTAB_NATRECMGR::GetDAONatRec(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const std::string& /*prWhere*/) {
  // The first lambda builds a manager on the consultation connection, the second gives it its
  // lookup child.
  return GetDAOListaConsulta<TOKA_BASE_TTAB_NATRECMGR>(
      prObjListaDaoConsulta, [&] { return CreateMgr(prOwner, false); }, [](auto* w) { w->SetDAONatRecExistentes(); });
}

void TOKA_BASE_TTAB_NATRECMGR::SetDAONatRecExistentes() {
  AdicionarListaDAOConsulta();
  if (FDAONatRecExistentes == nullptr) FDAONatRecExistentes = FilhoConsulta(this, CreateMgr(this, false));
}

void TOKA_BASE_TTAB_NATRECMGR::GetConsulta(TEdit_Codigo_Search_KVT* prEdit) {
  TTextoSQL wFiltro;
  // With fewer than two master controls even a filled first one is ignored, and every nature is
  // selected.
  if (prEdit != nullptr && prEdit->MasterControlCount() >= 2) {
    std::string w1 = Trim(prEdit->GetTextoMaster(0));
    std::string w2 = Trim(prEdit->GetTextoMaster(1));
    if (!w1.empty()) {
      wFiltro << "(BDCST = ";
      wFiltro.Literal(w1);
      wFiltro << ")";
    }
    // Both texts are trimmed before this comparison. 04 and 06 give two conditions joined by "or",
    // 04 twice gives one, and an empty first text leaves the second alone without a leading "or".
    if (w2 != w1 && !w2.empty()) {
      if (!wFiltro.Vazio()) wFiltro << " or ";
      wFiltro << "(BDCST = ";
      wFiltro.Literal(w2);
      wFiltro << ")";
    }
  }
  TTextoSQL w("select * from OKA_BASE_TTAB_NATREC");
  if (!wFiltro.Vazio()) w << " where " << wFiltro;
  w << " order by BDCST";
  CommandText(w.Texto());
}

// The caller chooses just the description field; the key BDCODNATREC and the field bdNATREC are
// fixed, and prItens has no effect.
void TOKA_BASE_TTAB_NATRECMGR::SetDescricoesNatRec(TDAOFactory* prDAO, TDAOFactory* prDAONatRec, TDBGrid* prGrid,
                                                   const std::string& prFieldDesc, bool /*prItens*/) {
  SetDescricoesTabelaCodigo(prDAO, prDAONatRec, prGrid, "BDCODNATREC",
                            {{"bdDESCRICAO", prFieldDesc}, {"BDNATREC", "bdNATREC", false, 0, false, true}});
}

}  // namespace escrita
