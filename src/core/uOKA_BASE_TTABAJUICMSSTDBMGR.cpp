/*
 * Lists the ICMS-ST and rate-differential codes by state, checks a code against a reference and
 * copies code texts into other data sets. GetDAOTTABAJUICMSST ties a manager to a consultation
 * list and gives it a child manager of the same class, meant as the lookup that
 * SetDescricoesTTABAJUICMSST searches. The child pointer starts null in Inicializa, is set at the
 * first preparation and goes back to null in Notification when the child is removed.
 */
#include "core/uOKA_BASE_TTABAJUICMSSTDBMGR.h"

#include "core/uOKA_BASE_TTABAJUICMSDBMGR.h"
#include "core/uTabelaCodigoPadrao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"

namespace escrita {

TOKA_BASE_TTABAJUICMSSTMGR* TOKA_BASE_TTABAJUICMSSTMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABAJUICMSSTMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABAJUICMSST", prCad, false, false, "", "TBOKA_BASE_TTABAJUICMSST"));
}

bool TOKA_BASE_TTABAJUICMSSTMGR::Inicializa() {
  TOKA_BASE_TTABAJUICMSST::Inicializa();
  FBloqClienteInformarChave = true;
  FDAOTTABAJUICMSSTExistentes = nullptr;
  return true;
}

namespace {

TTextoSQL AjuIcmsStSelect() {
  return TTextoSQL(
      "SELECT t.bdcoduf, uf.bdsiglauf, t.bdcodajust, t.bdcodajuicmsst, t.bddataini, bddatafim, t.bddescaju "
      "from OKA_BASE_TTABAJUICMSST t left outer join TUF uf on uf.bdcoduf = t.bdcoduf ");
}

}  // namespace

void TOKA_BASE_TTABAJUICMSSTMGR::GetConsulta(int prCODUF, bool prIsDifal) {
  TTextoSQL w = AjuIcmsStSelect();
  // Both branches stop right before the prefix condition, so the text stays valid with or without
  // a state: 35 with prIsDifal gives "where t.BDCODUF = 35 AND T.BDPREFIXOCODAJU between 20 and
  // 39".
  if (prCODUF != 0)
    w << "where t.BDCODUF = " << prCODUF << " " << " AND ";
  else
    w << " WHERE ";
  w << (prIsDifal ? TTextoSQL(" T.BDPREFIXOCODAJU between 20 and 39") : TTextoSQL(" T.BDPREFIXOCODAJU between 10 and 19"));
  w << " order by t.bdcoduf, t.bdcodajust, t.bdcodajuicmsst ";
  CommandText(w.Texto());
  // The emptiness test reads the result of the query just run; the second CommandText then
  // replaces it. With prCODUF 0 there is no second query, so an empty result stays empty.
  if (prCODUF != 0 && IsEmpty()) {
    TTextoSQL wComuns = AjuIcmsStSelect();
    wComuns << "where t.BDCODUF is null " << "order by t.bdcoduf, t.bdcodajust, t.bdcodajuicmsst ";
    CommandText(wComuns.Texto());
  }
}

bool TOKA_BASE_TTABAJUICMSSTMGR::GetCodigoAjusteValido(int prCodigoAjuste, int prReferencia) {
  return GetCodigoAjusteValidoTabela(*this, "OKA_BASE_TTABAJUICMSST", "bdcodajuicmsst", prCodigoAjuste, prReferencia);
}

TOKA_BASE_TTABAJUICMSSTMGR* TOKA_BASE_TTABAJUICMSSTMGR::GetDAOTTABAJUICMSST(TComponent* prOwner,
                                                                             TObjListaDAOConsulta* prObjListaDaoConsulta,
                                                                             const TTextoSQL&) {
  return GetDAOListaConsulta<TOKA_BASE_TTABAJUICMSSTMGR>(
      prObjListaDaoConsulta, [&] { return CreateMGR(prOwner, false); },
      [&](TOKA_BASE_TTABAJUICMSSTMGR* w) {
        // The list must be set first, because the next call reads it back through
        // GetObjListaDaoConsulta to register the manager.
        w->SetObjListaDaoConsulta(prObjListaDaoConsulta);
        w->SetDAOTTABAJUICMSSTExistentes();
      });
}

void TOKA_BASE_TTABAJUICMSSTMGR::AdicionarListaDAOConsulta() {
  TObjListaDAOConsulta* wLista = GetObjListaDaoConsulta();
  if (wLista != nullptr && wLista->GetDAOClasse(StaticClassName()) == nullptr) wLista->Add(this);
}

void TOKA_BASE_TTABAJUICMSSTMGR::SetDAOTTABAJUICMSSTExistentes() {
  AdicionarListaDAOConsulta();
  // Repeated calls keep the first child. The child is made by CreateMGR alone, which prepares no
  // child of its own, so the nesting ends at one level.
  if (FDAOTTABAJUICMSSTExistentes == nullptr) {
    FDAOTTABAJUICMSSTExistentes = FilhoConsulta(this, CreateMGR(this, false));
    FDAOTTABAJUICMSSTExistentes->FreeNotification(this);
  }
}

void TOKA_BASE_TTABAJUICMSSTMGR::SetDescricoesTTABAJUICMSST(TDAOFactory* prDAO, TDAOFactory* prDAOTTABAJUICMSST,
                                                            TDAOFactory* prGrid, bool) {
  // The key comes from the grid's row, while the texts are written to the current row of prDAO.
  const int wChave = prGrid->FN("BDCODAJUICMSST").AsInteger();
  std::string wDesc, wCodigo;
  if (prDAOTTABAJUICMSST->SearchKey("BDCODAJUICMSST", {Variant(wChave)})) {
    wDesc = prDAOTTABAJUICMSST->FN("BDDESCAJU").AsString();
    wCodigo = prDAOTTABAJUICMSST->FN("BDCODAJUST").AsString();
  }
  prDAO->Edit();
  if (TField* f = prDAO->FindField("BDDESCAJU")) f->SetAsString(wDesc);
  if (TField* f = prDAO->FindField("BDCODAJUST")) f->SetAsString(wCodigo);
  prDAO->Post();
}

void TOKA_BASE_TTABAJUICMSSTMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_BASE_TTABAJUICMSST::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDAOTTABAJUICMSSTExistentes) FDAOTTABAJUICMSSTExistentes = nullptr;
}

}  // namespace escrita
