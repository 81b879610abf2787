#include "export/estaduais/uOKA_EMP_TGIAPADRAOGERDBMGR.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

// ---- value rows

void TOKA_EMP_TGIAPADRAOGERREGMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULA";
  FCampoSequencial = "BDNUMCAMPO";
  FTabelaFormula = "OKA_ESTADOS_TCONFGIA" + GetUF() + "FORM";
  SetCampoConfiguracao("BDCODCONF");
  SetCampoQuadro("BDCODQUADRO");
  SetTabelaQuadro("OKA_ESTADOS_TCONFGIA" + GetUF() + "Q");
}

void TOKA_EMP_TGIAPADRAOGERREGMGR::Gravar(int prEmpresa, int prReferencia, double prValor, TDAOFactory* prFormula,
                                          int prPeriodo) {
  if (!Active()) CommandText(SelectVazio());
  Append();
  SetCODEMP(prEmpresa);
  SetCODPERIODO(prPeriodo);
  SetREFERENCIA(prReferencia);
  SetNUMCAMPO(prFormula->CampoInteiro("BDNUMCAMPO"));
  SetCODQUADRO(prFormula->CampoInteiro("BDCODQUADRO"));
  SetVALOR(Currency(prValor));
  Post();
}

void TOKA_EMP_TGIAPADRAOGERREGMGR::Gravar() {
  TGIAGERADA_REG_PADRAOMGR::Gravar();
  if (FParser) SetCODQUADRO(FParser->FDAOFormulas->CampoInteiro("BDCODQUADRO"));
  Post();
}

// ---- header and generation

void TOKA_EMP_TGIAPADRAOGERMGR::SetNomeCampoTabela() {
  const std::string wUF = GetUF();
  FCampoFormula = "BDFORMULA";
  FCampoSequencial = "BDNUMCAMPO";
  FCampoConfCadEmp = "BDCODCONFGIA" + wUF;
  FTabelaFormula = "OKA_ESTADOS_TCONFGIA" + wUF + "FORM";
  FTabelaApuracao = "OKA_EMP_TGIA" + wUF + "GERREG";
  FTabelaGERNAT = "OKA_EMP_TGIA" + wUF + "GERNAT";
  SetCampoConfiguracao("BDCODCONF");
  SetCampoQuadro("BDCODQUADRO");
  SetTabelaQuadro("OKA_ESTADOS_TCONFGIA" + wUF + "Q");
  SettabelaOnline("TOL_OKA_EMP_TGIA" + wUF + "GER");
}

std::string TOKA_EMP_TGIAPADRAOGERMGR::GetCampoPlanoParametros() { return "BDCODCONFGIA" + GetUF(); }

int TOKA_EMP_TGIAPADRAOGERMGR::GetConfiguracaoEmpresa(int prEmpresa) {
  if (FConfiguracao > 0) return FConfiguracao;
  TTextoSQL w("select first 1 P.");
  w.Identificador(GetCampoPlanoParametros()) << " from ";
  w.Identificador("OKA_BASE_TEMPPAREST" + GetUF()) << " P where P.BDCODEMP = " << prEmpresa
                                                   << " order by iif(P.BDREFEMP <= " << FRefIni
                                                   << ", 0, 1), iif(P.BDREFEMP <= " << FRefIni
                                                   << ", -P.BDREFEMP, P.BDREFEMP)";
  const Variant v = Conexao().ValorSQL(w.Texto());
  return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
}

void TOKA_EMP_TGIAPADRAOGERMGR::GravaResult() {
  TApuracao_Padrao_MGR::GravaResult();
  static_cast<TOKA_EMP_TGIAPADRAOGERREGMGR*>(FDAOGIAGERREG)
      ->Gravar(FEmpAtu, FRefAtu, FValCampo, FParser->FDAOFormulas, FPerApu + 1);
}

void TOKA_EMP_TGIAPADRAOGERMGR::CarregaFormulas(const std::string& prSQL) {
  FParser->FDAOFormulas->CommandText(prSQL);
  FParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, true);
  TGIADIME_GERADA_PADRAOMGR::SetCarregaFormulas();
}

void TOKA_EMP_TGIAPADRAOGERMGR::CarregaFormulasForaDosTipos(const std::vector<int>& prTipos) {
  TTextoSQL w(" select FORM.*, QUADRO.bdcodtipo from ");
  w.Identificador(FTabelaFormula) << " FORM, ";
  w.Identificador(FTabelaQuadro) << " QUADRO where QUADRO.bdcodquadro = FORM.bdcodquadro AND FORM.BDCODCONF = "
                                 << FConfAtu << " AND FORM.BDCAMPOINATIVO <> 'TRUE' AND (not (coalesce(QUADRO.bdcodtipo, 0) in (";
  for (size_t i = 0; i < prTipos.size(); ++i) {
    if (i) w << ",";
    w << prTipos[i];
  }
  if (prTipos.empty()) w << "null";
  w << "))) ORDER BY FORM.bdcodquadro,FORM.bdnumcampo";
  CarregaFormulas(w.Texto());
}

void TOKA_EMP_TGIAPADRAOGERMGR::ContabilizaTotCFOPQuadros(bool prCarregarContas, int prQuadroEntradas,
                                                          int prCampoEntradas, int prQuadroSaidas,
                                                          int prCampoSaidas) {
  // The per-nature pass is the engine's posting's own (not in a re-posting): not run again here.
  FCODQENT = prQuadroEntradas;
  FNUMCAMPOENT = prCampoEntradas;
  FCODQSAI = prQuadroSaidas;
  FNUMCAMPOSAI = prCampoSaidas;
  TGIADIME_GERADA_PADRAOMGR::ContabilizaTotCFOP(prCarregarContas);
}

}  // namespace escrita
