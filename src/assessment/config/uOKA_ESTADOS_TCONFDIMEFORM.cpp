/*
 * Supplies the DIME and GIA-MG IX formula managers with their state, their queries and, for the
 * DIME, the check for a field number already in use. Both build on a shared base for declaration
 * formulas and add only what differs by state.
 */
#include "assessment/config/uOKA_ESTADOS_TCONFDIMEFORM.h"

#include <memory>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

// ---- DIME formulas

TOKA_ESTADOS_TCONFDIMEFORMMGR* TOKA_ESTADOS_TCONFDIMEFORMMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFDIMEFORMMGR>(prOwner, LigacaoTabela("OKA_ESTADOS_TCONFDIMEFORM", prCad));
}

void TOKA_ESTADOS_TCONFDIMEFORMMGR::SetUF() { SetSiglaUF("SC"); }

// Created on the first call and reused afterwards; prOwner is ignored because this manager becomes
// the owner.
TDAOFactory* TOKA_ESTADOS_TCONFDIMEFORMMGR::GetDaoTreeviewConsulta(TComponent* /*prOwner*/) {
  if (!FDaoCarregaTreeView) SetDaoCarregaTreeView(CreateMGR(this, false));
  return FDaoCarregaTreeView;
}

bool TOKA_ESTADOS_TCONFDIMEFORMMGR::getExisteCampo(const Variant& prCodConfDimeSC, const Variant& prNumCampoDime) {
  if (prCodConfDimeSC.IsNull() || prNumCampoDime.IsNull()) return false;
  // A separate manager does the search, so the row being edited here keeps its place. It has no
  // owner, hence the explicit connection and the unique_ptr.
  std::unique_ptr<TOKA_ESTADOS_TCONFDIMEFORMMGR> w(CreateMGR(nullptr, false));
  w->SetConexao(&Conexao());
  TTextoSQL s("select * from OKA_ESTADOS_TCONFDIMEFORM where BDCODCONFDIMESC = ");
  s << prCodConfDimeSC.AsInt64Def() << " and BDNUMCAMPODIME = " << prNumCampoDime.AsInt64Def();
  w->CommandText(s.Texto());
  // The search covers the whole configuration, not one quadro; the message names the quadro of the
  // first row found.
  if (w->IsEmpty()) return false;
  DlgInfOk("Número do campo não pode ser utilizado, por ja existir no quadro " + std::to_string(w->GetCODQDIME()) +
           ".");
  return true;
}

// ---- GIA-MG IX formulas

TOKA_ESTADOS_TCONFGIAMGIXMGR* TOKA_ESTADOS_TCONFGIAMGIXMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAMGIXMGR>(prOwner, LigacaoTabela("OKA_ESTADOS_TCONFGIAMGIX", prCad));
}

void TOKA_ESTADOS_TCONFGIAMGIXMGR::SetUF() { SetSiglaUF("MG"); }

// A prCodConf of 0 or less leaves the where out and lists every configuration.
void TOKA_ESTADOS_TCONFGIAMGIXMGR::GetConsultaConfGIAMGIX(int prCodConf) {
  TTextoSQL w(
      "select F.*, I.BDDESCIMP from OKA_ESTADOS_TCONFGIAMGIX F left join TIMPOSTO I on (I.BDCODIMP = "
      "F.BDCODIMP)");
  if (prCodConf > 0) w << " where F.BDCODCONF = " << prCodConf;
  w << " order by F.BDCODCONF";
  CommandText(w.Texto());
}

void TOKA_ESTADOS_TCONFGIAMGIXMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrCadConfiguracaoGIAFormulasMGIX", prSender, {TObjetoTela(this)});
}

}  // namespace escrita
