#include "export/estaduais/uOKA_EMP_TGIAPRGERDBMGR.h"

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TGIAPRGERDBMGR_ {

void NomesPlanoPR(TApuracao_Padrao_MGR& prMgr) {
  prMgr.SetCampoConfiguracao("BDCODCONF");
  prMgr.SetCampoQuadro("BDCODQUADRO");
  prMgr.SetTabelaQuadro("OKA_ESTADOS_TCONFGIAPRQ");
}

}  // namespace uOKA_EMP_TGIAPRGERDBMGR_

TOKA_EMP_TGIAPRGERREGMGR* TOKA_EMP_TGIAPRGERREGMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TGIAPRGERREGMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIAPRGERREG", prCad, false, false, "", "TBOKA_EMP_TGIAPRGERREG"));
}

void TOKA_EMP_TGIAPRGERREGMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULA";
  FCampoSequencial = "BDNUMCAMPO";
  FTabelaFormula = "OKA_ESTADOS_TCONFGIAPRFORM";
  uOKA_EMP_TGIAPRGERDBMGR_::NomesPlanoPR(*this);
}

void TOKA_EMP_TGIAPRGERREGMGR::Gravar(int prEmpresa, int prReferencia, double prValor, TDAOFactory* prFormula,
                                      int prPeriodo) {
  Append();
  SetCODEMP(prEmpresa);
  SetCODPERIODO(prPeriodo);
  SetREFERENCIA(prReferencia);
  SetNUMCAMPO(prFormula->CampoInteiro("BDNUMCAMPO"));
  SetCODQUADRO(prFormula->CampoInteiro("BDCODQUADRO"));
  SetVALOR(Currency(prValor));
  Post();
}

void TOKA_EMP_TGIAPRGERREGMGR::Gravar() {
  TGIAGERADA_REG_PADRAOMGR::Gravar();
  if (FParser) SetCODQUADRO(FParser->FDAOFormulas->CampoInteiro("BDCODQUADRO"));
  Post();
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

void TOKA_EMP_TGIAPRGERMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULA";
  FCampoSequencial = "BDNUMCAMPO";
  FCampoConfCadEmp = "BDCODCONFGIAPR";
  FTabelaFormula = "OKA_ESTADOS_TCONFGIAPRFORM";
  FTabelaApuracao = "OKA_EMP_TGIAPRGERREG";
  FTabelaGERNAT = "OKA_EMP_TGIAPRGERNAT";
  uOKA_EMP_TGIAPRGERDBMGR_::NomesPlanoPR(*this);
  SettabelaOnline("TOL_OKA_EMP_TGIAPRGER");
}

int TOKA_EMP_TGIAPRGERMGR::GetConfiguracaoEmpresa(int prEmpresa) {
  if (FConfiguracao > 0) return FConfiguracao;
  TTextoSQL w("select first 1 P.BDCODCONFGIAPR from OKA_BASE_TEMPPARESTPR P where P.BDCODEMP = ");
  w << prEmpresa << " order by iif(P.BDREFEMP <= " << FRefIni << ", 0, 1), iif(P.BDREFEMP <= " << FRefIni
    << ", -P.BDREFEMP, P.BDREFEMP)";
  const Variant v = Conexao().ValorSQL(w.Texto());
  return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
}

void TOKA_EMP_TGIAPRGERMGR::CalculaValoresIniciais() {
  CarregaTiposIntegracao();
  FContabilizarTotCFOP = false;
  FParser->SetCodUF(FcodUF);
  Gravar();
  Post();
  FDAOGIAGERREG->CommandText(FDAOGIAGERREG->SelectVazio());
  FDAOGIAGERREG->SetCreditoPresumido(false);
  FDAOGIAGERNAT->CommandText(FDAOGIAGERNAT->SelectVazio());
}

void TOKA_EMP_TGIAPRGERMGR::SetCarregaFormulas() {
  TTextoSQL w(
      " select FORM.*, QUADRO.bdcodtipo from OKA_ESTADOS_TCONFGIAPRFORM FORM, OKA_ESTADOS_TCONFGIAPRQ QUADRO where "
      "QUADRO.bdcodquadro = FORM.bdcodquadro AND FORM.BDCODCONF = ");
  w << FConfAtu << " AND FORM.BDCAMPOINATIVO <> 'TRUE' AND QUADRO.bdcodtipo not in (2,3) ORDER BY "
                   "FORM.bdcodquadro,FORM.bdnumcampo";
  FParser->FDAOFormulas->CommandText(w.Texto());
  FParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, true);
  TGIADIME_GERADA_PADRAOMGR::SetCarregaFormulas();
}

void TOKA_EMP_TGIAPRGERMGR::GravaResult() {
  TApuracao_Padrao_MGR::GravaResult();
  static_cast<TOKA_EMP_TGIAPRGERREGMGR*>(FDAOGIAGERREG)
      ->Gravar(FEmpAtu, FRefAtu, FValCampo, FParser->FDAOFormulas, FPerApu + 1);
}

void TOKA_EMP_TGIAPRGERMGR::ContabilizaTotCFOP(bool prCarregarContas) {
  if (!FReContabiliza) ExecutaPassoNaturezas();
  FCODQENT = 2;
  FNUMCAMPOENT = 3;
  FCODQSAI = 3;
  FNUMCAMPOSAI = 3;
  TGIADIME_GERADA_PADRAOMGR::ContabilizaTotCFOP(prCarregarContas);
}

}  // namespace escrita
