#include "export/estaduais/uOKA_EMP_TGIAROGERDBMGR.h"

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TGIAROGERDBMGR_ {

void NomesPlanoRO(TApuracao_Padrao_MGR& prMgr) {
  prMgr.SetCampoConfiguracao("BDCODCONF");
  prMgr.SetCampoQuadro("BDCODQUADRO");
  prMgr.SetTabelaQuadro("OKA_ESTADOS_TCONFGIAROQ");
}

}  // namespace uOKA_EMP_TGIAROGERDBMGR_

TOKA_EMP_TGIAROGERREGMGR* TOKA_EMP_TGIAROGERREGMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TGIAROGERREGMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIAROGERREG", prCad, false, false, "", "TBOKA_EMP_TGIAROGERREG"));
}

void TOKA_EMP_TGIAROGERREGMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULA";
  FCampoSequencial = "BDNUMCAMPO";
  FTabelaFormula = "OKA_ESTADOS_TCONFGIAROFORM";
  uOKA_EMP_TGIAROGERDBMGR_::NomesPlanoRO(*this);
}

void TOKA_EMP_TGIAROGERREGMGR::Gravar(int prEmpresa, int prReferencia, double prValor, TDAOFactory* prFormula,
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

void TOKA_EMP_TGIAROGERREGMGR::Gravar() {
  TGIAGERADA_REG_PADRAOMGR::Gravar();
  if (FParser) SetCODQUADRO(FParser->FDAOFormulas->CampoInteiro("BDCODQUADRO"));
  Post();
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

void TOKA_EMP_TGIAROGERMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULA";
  FCampoSequencial = "BDNUMCAMPO";
  FCampoConfCadEmp = "BDCODCONFGIARO";
  FTabelaFormula = "OKA_ESTADOS_TCONFGIAROFORM";
  FTabelaApuracao = "OKA_EMP_TGIAROGERREG";
  FTabelaGERNAT = "OKA_EMP_TGIAROGERNAT";
  uOKA_EMP_TGIAROGERDBMGR_::NomesPlanoRO(*this);
  SettabelaOnline("TOL_OKA_EMP_TGIAROGER");
}

int TOKA_EMP_TGIAROGERMGR::GetConfiguracaoEmpresa(int prEmpresa) {
  if (FConfiguracao > 0) return FConfiguracao;
  TTextoSQL w("select first 1 P.BDCODCONFGIARO from OKA_BASE_TEMPPARESTRO P where P.BDCODEMP = ");
  w << prEmpresa << " order by iif(P.BDREFEMP <= " << FRefIni << ", 0, 1), iif(P.BDREFEMP <= " << FRefIni
    << ", -P.BDREFEMP, P.BDREFEMP)";
  const Variant v = Conexao().ValorSQL(w.Texto());
  return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
}

void TOKA_EMP_TGIAROGERMGR::CalculaValoresIniciais() {
  CarregaTiposIntegracao();
  FContabilizarTotCFOP = false;
  FParser->SetCodUF(FcodUF);
  Gravar();
  Post();
  FDAOGIAGERREG->CommandText(FDAOGIAGERREG->SelectVazio());
  FDAOGIAGERREG->SetCreditoPresumido(false);
  FDAOGIAGERNAT->CommandText(FDAOGIAGERNAT->SelectVazio());
}

void TOKA_EMP_TGIAROGERMGR::SetCarregaFormulas() {
  TTextoSQL w(
      " select FORM.*, QUADRO.bdcodtipo from OKA_ESTADOS_TCONFGIAROFORM FORM, OKA_ESTADOS_TCONFGIAROQ QUADRO where "
      "QUADRO.bdcodquadro = FORM.bdcodquadro AND FORM.BDCODCONF = ");
  w << FConfAtu << " AND FORM.BDCAMPOINATIVO <> 'TRUE' AND (not (coalesce(QUADRO.bdcodtipo, 0) in (264,265,266,268,269,270))) ORDER BY "
                   "FORM.bdcodquadro,FORM.bdnumcampo";
  FParser->FDAOFormulas->CommandText(w.Texto());
  FParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, true);
  TGIADIME_GERADA_PADRAOMGR::SetCarregaFormulas();
}

void TOKA_EMP_TGIAROGERMGR::GravaResult() {
  TApuracao_Padrao_MGR::GravaResult();
  static_cast<TOKA_EMP_TGIAROGERREGMGR*>(FDAOGIAGERREG)
      ->Gravar(FEmpAtu, FRefAtu, FValCampo, FParser->FDAOFormulas, FPerApu + 1);
}

void TOKA_EMP_TGIAROGERMGR::ContabilizaTotCFOP(bool prCarregarContas) {
  // The per-nature pass runs in the base's posting (not in a re-posting).
  FCODQENT = 3;
  FNUMCAMPOENT = 11;
  FCODQSAI = 7;
  FNUMCAMPOSAI = 16;
  TGIADIME_GERADA_PADRAOMGR::ContabilizaTotCFOP(prCarregarContas);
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
