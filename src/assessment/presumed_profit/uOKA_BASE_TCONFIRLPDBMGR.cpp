/*
 * Builds the read queries over the presumed-profit configurations and their formulas, and supplies
 * the formula table to the tree consultation. The queries replace the command of the dataset they
 * are called on and open it at once, so the caller reads the rows from that same object.
 */
#include "assessment/presumed_profit/uOKA_BASE_TCONFIRLPDBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

// TIMPOSTO is joined twice, once for each tax code of the row. Both are left joins, so a
// configuration without one of the codes is still listed, with a null description.
void TOKA_BASE_TCONFIRLPMGR::getConsultaConfIRLP() {
  CommandText(
      "select C.BDCODCONFIRLP, C.BDDESCIRLP, C.BDREADONLY, C.BDCODIMPTA, TA.BDDESCIMP as BDDESCIMPTA, C.BDCODIMPTT, "
      "TT.BDDESCIMP as BDDESCIMPTT, C.BDNUMCAMPODCTFIR, C.BDNUMCAMPODCTFCSLL from OKA_BASE_TCONFIRLP C left join "
      "TIMPOSTO TA on (TA.BDCODIMP = C.BDCODIMPTA) left join TIMPOSTO TT on (TT.BDCODIMP = C.BDCODIMPTT) order by "
      "C.BDCODCONFIRLP",
      eaOpen);
}

void TOKA_BASE_TCONFIRLPFORM::GetTipoConsulta() { SetTipoConsulta("IRLP"); }

// The tree gets a dataset of its own on the consultation module (prCad false), set after the base
// has done its part.
TDAOFactory* TOKA_BASE_TCONFIRLPFORM::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TCadConfiguracaoFormulaQuadroPadraodbmgr::GetDaoTreeviewConsulta(prOwner);
  SetDaoCarregaTreeView(TOKA_BASE_TCONFIRLPFORMMGR::CreateMGR(prOwner, false));
  return FDaoCarregaTreeView;
}

TOKA_BASE_TCONFIRLPFORMMGR* TOKA_BASE_TCONFIRLPFORMMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFIRLPFORMMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONFIRLPFORM", prCad, false, false, "", "tbOKA_BASE_TCONFIRLPFORM"));
}

void TOKA_BASE_TCONFIRLPFORMMGR::getConsultaConfIRLPForm(int prConfiguracao) {
  TTextoSQL w(
      "select F.BDCODCONFIRLP, F.BDCODQIRLP, F.BDNUMCAMPOIRLP, F.BDNUMITEM, F.BDDESCFORMIRLP, F.BDFORMULAIRLP, "
      "F.BDCAMPOINATIVO, F.BDCODITEMONLINE, I.BDDESCRICAO, F.BDCODREGECF, R.BDREGECF, F.BDCODTABDIN, D.BDDESCRICAO "
      "as BDDESCVINC, F.BDCHAVEVINCITEM from OKA_BASE_TCONFIRLPFORM F left join TITEMCONFIGONLINE I on "
      "(I.BDCODITEMONLINE = F.BDCODITEMONLINE) left join TTABREGSPED_ECF R on (R.BDCODREGECF = F.BDCODREGECF) left "
      "join TTABDINAMICA_ECF D on (D.BDCODREGECF = F.BDCODREGECF and D.BDCODTABDIN = F.BDCODTABDIN)");
  // With 3 the text gains " where F.BDCODCONFIRLP = 3"; zero or a negative number adds no filter.
  if (prConfiguracao > 0) w << " where F.BDCODCONFIRLP = " << prConfiguracao;
  w << " order by F.BDCODCONFIRLP";
  CommandText(w.Texto(), eaOpen);
}

}  // namespace escrita
