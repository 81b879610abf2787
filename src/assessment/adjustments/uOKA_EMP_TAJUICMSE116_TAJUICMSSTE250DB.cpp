#include "assessment/adjustments/uOKA_EMP_TAJUICMSE116_TAJUICMSSTE250DB.h"

#include <string>

#include "core/uOKA_BASE_TTABCODICMSRECDBMGR.h"
#include "entries/headers/CodigoReceita.h"

namespace escrita {

bool TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR::Inicializa() {
  TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250::Inicializa();
  FEditCODEMP = nullptr;
  FEditORDEME116250 = nullptr;
  FDAOTTABCODICMSREC = nullptr;
  FDAOCodigoReceita = nullptr;
  return true;
}

void TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDAOTTABCODICMSREC) FDAOTTABCODICMSREC = nullptr;
  if (prComponent == FDAOCodigoReceita) FDAOCodigoReceita = nullptr;
}

void TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR::SetDAOTTABCODICMSRECExistentes() {
  FDAOTTABCODICMSREC = TOKA_BASE_TTABCODICMSRECMGR::GetDAOTTABCODICMSREC(DonoConsultas(), GetObjListaDaoConsulta());
  if (FDAOTTABCODICMSREC) FreeNotification(FDAOTTABCODICMSREC);
}

void TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR::SetDAOCodigoReceitaExistentes() {
  SetDaoCodigoReceita(TCodigoReceitaMGR::GetDAOCodigoReceita(DonoConsultas(), GetObjListaDaoConsulta()));
}

void TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR::SetDaoCodigoReceita(TCodigoReceitaMGR* prDAO) {
  FDAOCodigoReceita = prDAO;
  if (prDAO) FreeNotification(prDAO);
}

void TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR::AbreEstruturaImportacao() {
  CommandText("select t.*, cast(null as varchar(150)) as bdDESCREC, cast(null as varchar(3)) as bdICMSRECEXP, "
              "cast(null as varchar(255)) as bdDESCICMSREC from " +
              GetTableNamePhysicist() + " t where t.bdCODEMP is null");
}

TTextoSQL TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR::WhereEmpresa(int prEmpresa) {
  TTextoSQL w;
  if (prEmpresa > 0) w << " where BDCODEMP = " << prEmpresa;
  return w;
}

Variant TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR::CodigoReceitaOuNulo() {
  const int w = GetCODREC();
  return w > 0 ? Variant(w) : Variant();
}

}  // namespace escrita
