#include "export/estaduais/uOKA_EMP_TGIAPRGERDBMGR.h"

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

TOKA_EMP_TGIAPRGERREGMGR* TOKA_EMP_TGIAPRGERREGMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TGIAPRGERREGMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIAPRGERREG", prCad, false, false, "", "TBOKA_EMP_TGIAPRGERREG"));
}

TOKA_EMP_TGIAPRGERNATMGR* TOKA_EMP_TGIAPRGERNATMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TGIAPRGERNATMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIAPRGERNAT", prCad, false, false, "", "TBOKA_EMP_TGIAPRGERNAT"));
}

TOKA_EMP_TGIAPRGERMGR* TOKA_EMP_TGIAPRGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TGIAPRGERMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIAPRGER", prCad, false, false, "", "TBOKA_EMP_TGIAPRGER"));
  w->Criar_Contabilizacao(100);
  w->SetDAOGIAGERREG(TOKA_EMP_TGIAPRGERREGMGR::CreateMgr(w, prCad));
  w->SetDAOGIAGERNAT(TOKA_EMP_TGIAPRGERNATMGR::CreateMgr(w, true));
  return w;
}

void TOKA_EMP_TGIAPRGERMGR::SetCarregaFormulas() { CarregaFormulasForaDosTipos({2, 3}); }

void TOKA_EMP_TGIAPRGERMGR::ContabilizaTotCFOP(bool prCarregarContas) {
  ContabilizaTotCFOPQuadros(prCarregarContas, 2, 3, 3, 3);
}

}  // namespace escrita
