/*
 * Creates the manager of the OKA_EMP_TCALCOPFACTORING_F100 table, in a normal, an integration or a
 * First0 form, and opens its screen through the package loader after the base class has done its
 * part.
 */
#include "entries/taxes/OKA_EMP_TCALCOPFACTORING_F100.h"

#include "platform/kvt/PackagesUtil.h"

namespace escrita {

// prCad is ignored: the link is always built with true in that position.
TOKA_EMP_TCALCOPFACTORING_F100MGR* TOKA_EMP_TCALCOPFACTORING_F100MGR::CreateMgr(TComponent* prOwner, bool /*prCad*/,
                                                                              bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TCALCOPFACTORING_F100MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCALCOPFACTORING_F100", true, prIntegracao, false, "",
                             "tbOKA_EMP_TCALCOPFACTORING_F100"));
  // "first 0" returns the columns without any row, and the two casts add text columns that ret.*
  // does not supply, of 2 and 100 characters.
  if (prIntegracao)
    w->CommandText("select first 0 ret.*,cast(null as varchar(02)) as BDREGEXP_NAT_RET, cast(null as varchar(100)) "
                   "as BDDESCIND_NAT_RET  from OKA_EMP_TCALCOPFACTORING_F100 ret");
  return w;
}

TOKA_EMP_TCALCOPFACTORING_F100MGR* TOKA_EMP_TCALCOPFACTORING_F100MGR::CreateMgrFirst0(TComponent* prOwner,
                                                                                    bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TCALCOPFACTORING_F100", prCad, false, false, "",
                                   "tbOKA_EMP_TCALCOPFACTORING_F100");
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TCALCOPFACTORING_F100MGR>(prOwner, l);
}

// The base result is not passed on; this returns true in every case.
bool TOKA_EMP_TCALCOPFACTORING_F100MGR::Inicializa() {
  TOKA_EMP_TCALCOPFACTORING_PADRAOMGR::Inicializa();
  return true;
}

void TOKA_EMP_TCALCOPFACTORING_F100MGR::AbreTela(TComponent* prSender, const std::vector<TObject*>& prObjetos) {
  TOKA_EMP_TCALCOPFACTORING_PADRAOMGR::AbreTela(prSender, prObjetos);
  std::vector<TObjetoTela> wObjetos;
  // Wraps the objects in their original order for the loader; an empty list stays empty.
  for (TObject* o : prObjetos) wObjetos.emplace_back(o);
  TPackagesUtil::CarregaFormParamsObj("TfrCalcOPFactoring", prSender ? prSender : Owner(), wObjetos);
}

}  // namespace escrita
