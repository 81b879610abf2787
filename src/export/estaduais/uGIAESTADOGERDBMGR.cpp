#include "export/estaduais/uGIAESTADOGERDBMGR.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uGIAESTADOGERDBMGR_ {

void NomesPlanoEstado(TApuracao_Padrao_MGR& prMgr, const std::string& prUF) {
  prMgr.SetCampoConfiguracao("BDCODCONF");
  prMgr.SetCampoQuadro("BDCODQUADRO");
  prMgr.SetTabelaQuadro("OKA_ESTADOS_TCONFGIA" + prUF + "Q");
}

}  // namespace uGIAESTADOGERDBMGR_

void TGIAGERADA_REG_ESTADOMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULA";
  FCampoSequencial = "BDNUMCAMPO";
  FTabelaFormula = "OKA_ESTADOS_TCONFGIA" + GetUF() + "FORM";
  uGIAESTADOGERDBMGR_::NomesPlanoEstado(*this, GetUF());
}

void TGIAGERADA_REG_ESTADOMGR::Gravar(int prEmpresa, int prReferencia, double prValor, TDAOFactory* prFormula,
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

void TGIAGERADA_REG_ESTADOMGR::Gravar() {
  TGIAGERADA_REG_PADRAOMGR::Gravar();
  if (FParser) SetCODQUADRO(FParser->FDAOFormulas->CampoInteiro("BDCODQUADRO"));
  Post();
}

void TGIAGERADA_ESTADOMGR::SetNomeCampoTabela() {
  const std::string u = GetUF();
  FCampoFormula = "BDFORMULA";
  FCampoSequencial = "BDNUMCAMPO";
  FCampoConfCadEmp = "BDCODCONFGIA" + u;
  FTabelaFormula = "OKA_ESTADOS_TCONFGIA" + u + "FORM";
  FTabelaApuracao = "OKA_EMP_TGIA" + u + "GERREG";
  FTabelaGERNAT = "OKA_EMP_TGIA" + u + "GERNAT";
  uGIAESTADOGERDBMGR_::NomesPlanoEstado(*this, u);
  SettabelaOnline("TOL_OKA_EMP_TGIA" + u + "GER");
}

int TGIAGERADA_ESTADOMGR::GetConfiguracaoEmpresa(int prEmpresa) {
  if (FConfiguracao > 0) return FConfiguracao;
  TTextoSQL w("select first 1 P.");
  w.Identificador("BDCODCONFGIA" + GetUF()) << " from ";
  w.Identificador("OKA_BASE_TEMPPAREST" + GetUF())
      << " P where P.BDCODEMP = " << prEmpresa << " order by iif(P.BDREFEMP <= " << FRefIni
      << ", 0, 1), iif(P.BDREFEMP <= " << FRefIni << ", -P.BDREFEMP, P.BDREFEMP)";
  const Variant v = Conexao().ValorSQL(w.Texto());
  return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
}

void TGIAGERADA_ESTADOMGR::CalculaValoresIniciais() {
  CarregaTiposIntegracao();
  FContabilizarTotCFOP = false;
  FParser->SetCodUF(FcodUF);
  Gravar();
  Post();
  FDAOGIAGERREG->CommandText(FDAOGIAGERREG->SelectVazio());
  FDAOGIAGERREG->SetCreditoPresumido(false);
  FDAOGIAGERNAT->CommandText(FDAOGIAGERNAT->SelectVazio());
}

void TGIAGERADA_ESTADOMGR::SetCarregaFormulas() {
  TTextoSQL w(" select FORM.*, QUADRO.bdcodtipo from ");
  w.Identificador(FTabelaFormula) << " FORM, ";
  w.Identificador(FTabelaQuadro) << " QUADRO where QUADRO.bdcodquadro = FORM.bdcodquadro AND FORM.BDCODCONF = "
                                 << FConfAtu
                                 << " AND FORM.BDCAMPOINATIVO <> 'TRUE' AND (not (coalesce(QUADRO.bdcodtipo, 0) in (";
  const std::vector<int> wFora = GetTiposForaPassoPrincipal();
  for (size_t i = 0; i < wFora.size(); ++i) {
    if (i) w << ",";
    w << wFora[i];
  }
  if (wFora.empty()) w << "null";
  w << "))) ORDER BY FORM.bdcodquadro,FORM.bdnumcampo";
  FParser->FDAOFormulas->CommandText(w.Texto());
  FParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, true);
  TGIADIME_GERADA_PADRAOMGR::SetCarregaFormulas();
}

void TGIAGERADA_ESTADOMGR::GravaResult() {
  TApuracao_Padrao_MGR::GravaResult();
  static_cast<TGIAGERADA_REG_ESTADOMGR*>(FDAOGIAGERREG)
      ->Gravar(FEmpAtu, FRefAtu, FValCampo, FParser->FDAOFormulas, FPerApu + 1);
}

void TGIAGERADA_ESTADOMGR::ContabilizaTotCFOP(bool prCarregarContas) {
  // The per-nature pass runs in the base's posting (not in a re-posting).
  GetParesContabilizacao(FCODQENT, FNUMCAMPOENT, FCODQSAI, FNUMCAMPOSAI);
  TGIADIME_GERADA_PADRAOMGR::ContabilizaTotCFOP(prCarregarContas);
}

}  // namespace escrita
