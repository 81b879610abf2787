#include "export/estaduais/uOKA_EMP_TGIAROGERDBMGR.h"

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_EMP_TGIAROGERREGMGR* TOKA_EMP_TGIAROGERREGMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TGIAROGERREGMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIAROGERREG", prCad, false, false, "", "TBOKA_EMP_TGIAROGERREG"));
}

TOKA_EMP_TGIAROGERNATMGR* TOKA_EMP_TGIAROGERNATMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TGIAROGERNATMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIAROGERNAT", prCad, false, false, "", "TBOKA_EMP_TGIAROGERNAT"));
}

TOKA_EMP_TGIAROGERMGR* TOKA_EMP_TGIAROGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TGIAROGERMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIAROGER", prCad, false, false, "", "TBOKA_EMP_TGIAROGER"));
  w->Criar_Contabilizacao(100);
  w->SetDAOGIAGERREG(TOKA_EMP_TGIAROGERREGMGR::CreateMgr(w, prCad));
  w->SetDAOGIAGERNAT(TOKA_EMP_TGIAROGERNATMGR::CreateMgr(w, true));
  return w;
}

void TOKA_EMP_TGIAROGERMGR::SetCarregaFormulas() { CarregaFormulasForaDosTipos({264, 265, 266, 268, 269, 270}); }

void TOKA_EMP_TGIAROGERMGR::ContabilizaTotCFOP(bool prCarregarContas) {
  ContabilizaTotCFOPQuadros(prCarregarContas, 3, 11, 7, 16);
}

// ---- occurrences

TOKA_EMP_TOCOGIAROMGR* TOKA_EMP_TOCOGIAROMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TOCOGIAROMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TOCOGIARO", prCad, false, false, "", "TBOKA_EMP_TOCOGIARO"));
}

void TOKA_EMP_TOCOGIAROMGR::SetTabelasLancamentoOcorrenciasGia() {
  SetTabelaOcorrencia("OKA_EMP_TOCOGIARO");
  SetTabelaTipoOcorrencia("OKA_BASE_TTAB_TIPOOCO_GIA");
  SetCampoCodigoOco("BDCODTIPOOCOGIA");
}

std::string TOKA_EMP_TOCOGIAROMGR::GetCamposConsultaAux() {
  return ", tp.BDDESCRICAO as BDDESCTIPO, mov.BDCODREC, mov.BDPARCELA, mov.BDNUMERO, rec.BDDESCREC, "
         "mov.BDRETIFICADORA, tp.BDEXP";
}

std::string TOKA_EMP_TOCOGIAROMGR::GetJoinTabelasAux() {
  return " inner join TCODREC rec on (rec.BDCODREC = mov.BDCODREC)";
}

void TOKA_EMP_TOCOGIAROMGR::Consulta(int prEmpresa, int prReferencia) {
  TTextoSQL w(" where mov.BDCODEMP = ");
  w << prEmpresa;
  if (prReferencia > 0) w << " and mov.BDREFERENCIA = " << prReferencia;
  getConsulta(w);
}

}  // namespace escrita
