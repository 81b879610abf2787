/*
 * Opens document types for three uses: a listing with their codes described, a check for repeated
 * descriptions, and a reloadable copy of every type. The listing replaces the query of the manager
 * it is called on, while the other two run on separate managers and leave the current dataset
 * alone.
 */
#include "entries/headers/uOKA_BASE_TCADTIPODEMDOCDBMGR.h"

#include <memory>

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TOKA_BASE_TCADTIPODEMDOCMGR* TOKA_BASE_TCADTIPODEMDOCMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCADTIPODEMDOCMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCADTIPODEMDOC", prCad, false, false, "", "tbOKA_BASE_TCADTIPODEMDOC"));
}

bool TOKA_BASE_TCADTIPODEMDOCMGR::Inicializa() {
  TOKA_BASE_TCADTIPODEMDOC::Inicializa();
  return true;
}

void TOKA_BASE_TCADTIPODEMDOCMGR::GetConsulta() {
  // Outer joins keep a type whose codes are null or unmatched, with empty descriptions.
  // bdcodcstcof and bdcodigoatvprev are read from the joined tables, so they too come back null
  // without a match, unlike bdcodcstpis, which is the type's own column.
  CommandText(
      "select doc.bdcodtipodoc, doc.bddescricao, doc.bdnat_bc_cred, bccred.bddescricao as bddescbccred, "
      "doc.bdcodnatrec, natrec.bdnatrec, natrec.bddescricao as bddescnatrec, doc.bdind_orig_cred, "
      "orig.bdindicador, orig.bddescricao as bddescorig, doc.bdcodprod, pro.bddescricaounica, "
      "doc.bdcodcstpis, pis.bdcstpis, pis.bddescstpis, cof.bdcodcstcof, cof.bdcstcof, cof.bddescstcof, "
      "doc.bdaliqpis, doc.bdaliqcofins, doc.BDIRRFFAIXA, prev.bdcodigoatvprev, prev.bddescprev, "
      "doc.BDNAOCONTABILIZA, doc.BDDIMOB, doc.BDNAOEXPSPED, DOC.BDAUTONOMO, DOC.BDCONTABAUTOFOLHA, "
      "DOC.BDRECEITAFINANCEIRA, DOC.BDDESCONTO "
      "from OKA_BASE_TCADTIPODEMDOC doc "
      "left outer join OKA_BASE_TAB_BC_CRED bccred on (bccred.bdnat_bc_cred = doc.bdnat_bc_cred) "
      "left outer join OKA_BASE_TTAB_NATREC natrec on (natrec.bdcodnatrec = doc.bdcodnatrec) "
      "left outer join OKA_BASE_TAB_IND_ORIG_CRED orig on (orig.bdind_orig_cred = doc.bdind_orig_cred) "
      "left outer join TCADPRO pro on (pro.bdcodprod = doc.bdcodprod) "
      "left outer join OKA_BASE_TTABCSTPIS pis on (pis.bdcodcstpis = doc.bdcodcstpis) "
      "left outer join OKA_BASE_TTABCSTCOF cof on (cof.bdcodcstcof = doc.bdcodcstcof) "
      "left outer join OKA_BASE_TTABATVCONPREV prev on (prev.bdordenatvprev = doc.bdordenatvprev) "
      "order by doc.bdcodtipodoc");
}

bool TOKA_BASE_TCADTIPODEMDOCMGR::GetCadTipoDocumento(TComponent* prOwner, const std::string& prCodTipoDoc,
                                                      const std::string& prDescricao) {
  std::unique_ptr<TOKA_BASE_TCADTIPODEMDOCMGR> wMgr(CreateMgr(prOwner, false));
  // The unique_ptr destroys the manager on return, so the owner must give it up first or both
  // would hold it for deletion.
  if (prOwner) prOwner->RemoveComponent(wMgr.get());
  TTextoSQL w("select BDCODTIPODOC from OKA_BASE_TCADTIPODEMDOC where upper(bdDESCRICAO) = upper(");
  w.Literal(prDescricao);
  w << ")";
  const std::string wCodigo = Trim(prCodTipoDoc);
  if (!wCodigo.empty()) {
    // The code of the type being saved: a number, else nothing is excluded.
    int wTipo = 0;
    // With code "7", type 7 can be saved again under its own description; with a blank or
    // non-numeric code its own row would count as a match.
    if (TryStrToInt(wCodigo, wTipo)) w << " and BDCODTIPODOC <> " << wTipo;
  }
  wMgr->CommandText(w.Texto());
  return !wMgr->IsEmpty();
}

void TOKA_BASE_TCADTIPODEMDOCMGR::SetDAOCADTIPODEMDOCExistentes() {
  // Created once with this manager as owner, then queried again on each call; until the first call
  // the getter answers null.
  if (!FDAOCADTIPODEMDOCExistentes) FDAOCADTIPODEMDOCExistentes = CreateMgr(this, false);
  FDAOCADTIPODEMDOCExistentes->CommandText("Select * from OKA_BASE_TCADTIPODEMDOC");
}

}  // namespace escrita
