#include "simples/uOKA_BASE_TCONFDASNFORMDBMGR.h"

namespace escrita {

TDAOFactory* TOKA_BASE_TCONFDASNFORM::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TCadConfiguracaoFormulaQuadroPadraodbmgr::GetDaoTreeviewConsulta(prOwner);
  SetDaoCarregaTreeView(TOKA_BASE_TCONFDASNFORMMGR::CreateMgr(prOwner, false));
  return FDaoCarregaTreeView;
}

TOKA_BASE_TCONFDASNFORMMGR* TOKA_BASE_TCONFDASNFORMMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFDASNFORMMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONFDASNFORM", prCad, false, false, "", "TBOKA_BASE_TCONFDASNFORM"));
}

void TOKA_BASE_TCONFDASNFORMMGR::getConsultaConfDASNForm(int prPlano, int prQuadro) {
  std::string wWhere;
  if (prPlano > 0) wWhere += " where BDCODCONFDASN = " + std::to_string(prPlano);
  if (prQuadro > 0) wWhere += std::string(wWhere.empty() ? " where " : " and ") + "BDCODQDASN = " + std::to_string(prQuadro);
  CommandText("select BDCODCONFDASN,  BDCODQDASN,  BDNUMCAMPODASN,  BDNUMITEM,  BDDESCFORMDASN,  BDFORMULADASN,   "
                  "BDCAMPOINATIVO  from OKA_BASE_TCONFDASNFORM" +
                  wWhere + " order by BDCODCONFDASN",
              eaOpen);
}

}  // namespace escrita
