#include "assessment/subassessment/uOKA_BASE_TCONFICMSSPEDDBMGR.h"

namespace escrita {

std::string SQLFormulasICMSSPEDPorTipo(int prConfiguracao, int prCodTipo, int prReferencia) {
  TTextoSQL w(
      "select f.*, q.BDCODTIPO from OKA_BASE_TCONFICMSSPEDFORM f "
      "join OKA_BASE_TCONFICMSSPEDQ q on (q.BDCODQICMSSPED = f.BDCODQICMSSPED) "
      "where f.BDCODCONFICMSSPED = ");
  w << prConfiguracao << " and q.BDCODTIPO = " << prCodTipo
    << " and coalesce(f.BDCAMPOINATIVO, 'FALSE') <> 'TRUE'";
  if (prReferencia != 0)
    w << " and (f.BDINIVALIDADE is null or f.BDINIVALIDADE = 0 or f.BDINIVALIDADE <= " << prReferencia
      << ") and (f.BDFIMVALIDADE is null or f.BDFIMVALIDADE = 0 or f.BDFIMVALIDADE >= " << prReferencia << ")";
  w << " order by f.BDNUMCAMPOICMSSPED";
  return w.Texto();
}

// ---- header

TOKA_BASE_TCONFICMSSPEDMGR* TOKA_BASE_TCONFICMSSPEDMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFICMSSPEDMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONFICMSSPED", prCad, false, false, "", "tbOKA_BASE_TCONFICMSSPED"));
}

void TOKA_BASE_TCONFICMSSPEDMGR::getConsultaConfICMSSPED() {
  CommandText(
      "select c.*, r116.BDDESCREC as BDDESCRECEITAE116, r250.BDDESCREC as BDDESCRECEITAE250 "
      "from OKA_BASE_TCONFICMSSPED c "
      "left join TCODREC r116 on (r116.BDCODREC = c.bdcodreceitae116) "
      "left join TCODREC r250 on (r250.BDCODREC = c.bdcodreceitae250) "
      "order by c.BDCODCONFICMSSPED",
      eaOpen);
}

// ---- formulas

TOKA_BASE_TCONFICMSSPEDFORMMGR* TOKA_BASE_TCONFICMSSPEDFORMMGR::CreateMGR(TComponent* prOwner, bool prCadastro) {
  return CriaMgrTabela<TOKA_BASE_TCONFICMSSPEDFORMMGR>(
      prOwner,
      LigacaoTabela("OKA_BASE_TCONFICMSSPEDFORM", prCadastro, false, false, "", "tbOKA_BASE_TCONFICMSSPEDFORM"));
}

bool TOKA_BASE_TCONFICMSSPEDFORMMGR::Inicializa() {
  TOKA_BASE_TCONFICMSSPEDFORM::Inicializa();
  SetTelaConsultaTreeviewFormula("TfrConsultaTreeviewFormulaGias");
  return true;
}

TDAOFactory* TOKA_BASE_TCONFICMSSPEDFORMMGR::GetDaoTreeviewConsulta(TComponent* prSelf) {
  TOKA_BASE_TCONFICMSSPEDFORM::GetDaoTreeviewConsulta(prSelf);
  SetDaoCarregaTreeView(TOKA_BASE_TCONFICMSSPEDFORMMGR::CreateMGR(prSelf, false));
  return GetDaoCarregaTreeView();
}

void TOKA_BASE_TCONFICMSSPEDFORMMGR::getConsultaConfICMSSPEDForm(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select f.BDCODCONFICMSSPED, f.BDCODQICMSSPED, f.BDNUMCAMPOICMSSPED, f.BDNUMITEM, f.BDDESCFORMICMSSPED, "
      "f.BDFORMULAICMSSPED, f.BDCAMPOINATIVO, f.BDINIVALIDADE, f.BDFIMVALIDADE, f.BDCODITEMONLINE, "
      "i.BDDESCRICAO as bdDESCCODITEMONLINE "
      "from OKA_BASE_TCONFICMSSPEDFORM f left join TITEMCONFIGONLINE i on (i.BDCODITEMONLINE = f.BDCODITEMONLINE)");
  if (!prWhere.Vazio()) {
    TTextoSQL wCondicao(" ");
    wCondicao << prWhere;
    wCondicao.Troca(" BD", " f.bd");
    w << " where" << wCondicao;
  }
  w << " order by f.BDCODCONFICMSSPED";
  CommandText(w.Texto(), eaOpen);
}

}  // namespace escrita
