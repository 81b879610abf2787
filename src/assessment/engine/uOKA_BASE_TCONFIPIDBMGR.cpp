/*
 * Opens the IPI plans and their formula rows, and tells whether a field number is already taken
 * within a plan. Both managers come from static creators whose flag picks the connection for
 * editing or for consulting. The formula class plugs into the shared formula framework by giving
 * its consultation kind and the object that feeds the tree.
 */
#include "assessment/engine/uOKA_BASE_TCONFIPIDBMGR.h"

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_BASE_TCONFIPIMGR* TOKA_BASE_TCONFIPIMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFIPIMGR>(prOwner, LigacaoTabela("OKA_BASE_TCONFIPI", prCad));
}

void TOKA_BASE_TCONFIPIMGR::getConsultaConfIPI() {
  CommandText("select * from OKA_BASE_TCONFIPI order by BDCODCONFIPI", eaOpen);
}

void TOKA_BASE_TCONFIPIFORM::GetTipoConsulta() { SetTipoConsulta("IPI"); }

TDAOFactory* TOKA_BASE_TCONFIPIFORM::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TCadConfiguracaoFormulaQuadroPadraodbmgr::GetDaoTreeviewConsulta(prOwner);
  SetDaoCarregaTreeView(TOKA_BASE_TCONFIPIFORMMGR::CreateMGR(prOwner, false));
  return FDaoCarregaTreeView;
}

TOKA_BASE_TCONFIPIFORMMGR* TOKA_BASE_TCONFIPIFORMMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFIPIFORMMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONFIPIFORM", prCad, false, false, "", "tbOKA_BASE_TCONFIPIFORM"));
}

// A plan of zero or less adds no filter, so the formulas of all plans are opened.
void TOKA_BASE_TCONFIPIFORMMGR::getConsultaConfIPIForm(int prPlano) {
  TTextoSQL w(
      "select BDCODCONFIPI, BDCODQIPI, BDNUMCAMPOIPI, BDNUMITEM, BDDESCFORMIPI, BDFORMULAIPI, BDCAMPOINATIVO from "
      "OKA_BASE_TCONFIPIFORM");
  if (prPlano > 0) w << " where BDCODCONFIPI = " << prPlano;
  w << " order by BDCODCONFIPI";
  CommandText(w.Texto(), eaOpen);
}

bool TOKA_BASE_TCONFIPIFORMMGR::getExisteCampo(const Variant& prCodConfIPI, const Variant& prNumCampoIPI) {
  if (prCodConfIPI.IsNull() || prNumCampoIPI.IsNull()) return false;
  // One row is enough to prove the number taken. Inactive formulas count too, because
  // BDCAMPOINATIVO is not filtered here.
  TTextoSQL w("select first 1 BDCODQIPI from OKA_BASE_TCONFIPIFORM where BDCODCONFIPI = ");
  w << prCodConfIPI.AsInt64Def() << " and BDNUMCAMPOIPI = " << prNumCampoIPI.AsInt64Def();
  const auto l = Conexao().ConsultaSQL(w.Texto());
  if (l.empty()) return false;
  DlgInfOk("Número do campo não pode ser utilizado, por ja existir no quadro " + l[0][0].AsStringDef() + ".");
  return true;
}

}  // namespace escrita
