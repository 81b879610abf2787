#include "assessment/subassessment/uPlanilhaICMSSPEDPadrao.h"

#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

bool TPlanilhaICMSSPEDPadraoMGR::Inicializa() {
  TGIAGERADA_REG_PADRAOMGR::Inicializa();
  FQuadroAtu = 0;
  return true;
}

void TPlanilhaICMSSPEDPadraoMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULAICMSSPED";
  FCampoSequencial = "BDNUMCAMPOICMSSPED";
  FCampoConfiguracao = "BDCODCONFICMSSPED";
  FTabelaFormula = "OKA_BASE_TCONFICMSSPED";
  FCampoQuadro = "BDCODQICMSSPED";
  FTabelaQuadro = "OKA_BASE_TCONFICMSSPEDQ";
}

void TPlanilhaICMSSPEDPadraoMGR::IniciaExecucao(TParserFormulaKVT* prParser, int prConf, int prEmp, int prRef,
                                                TTipoPerApuracao prPerApu, TDateTime prDtIni, TDateTime prDtFim,
                                                const std::string& prWhereEmp) {
  FConfAtu = prConf;
  FEmpAtu = prEmp;
  FRefAtu = prRef;
  FPerApu = prPerApu;
  FDataIni = prDtIni;
  FDataFim = prDtFim;
  FWhereEmp = prWhereEmp;
  FParser = prParser;
  SetNomeCampoTabela();
  TTextoSQL w("delete from ");
  w.Identificador(GetTableNamePhysicist()) << " where BDCODEMP = " << prEmp << " and BDCODPERIODO = " << (prPerApu + 1)
                                           << " and BDREFERENCIA = " << prRef;
  CommandText(w.Texto(), eaExecute);
  CommandText(SelectVazio());
}

double TPlanilhaICMSSPEDPadraoMGR::AvaliaFormula(TParserFormulaKVT* prParser, TSQLMGR& prFormulas) {
  FQuadroAtu = prFormulas.CampoInteiro(FCampoQuadro);
  FNumCampo = prFormulas.CampoInteiro(FCampoSequencial);
  prParser->SetMensagemErroFormula("Quadro " + std::to_string(FQuadroAtu) + " Campo " + std::to_string(FNumCampo) +
                                   ": ");
  FValCampo = prParser
                  ->Execute(prFormulas.CampoTexto(FCampoFormula), FEmpAtu, std::to_string(FRefAtu), DataBarras(FDataIni),
                            DataBarras(FDataFim), FPerApu, FWhereEmp, "")
                  .AsFloatDef();
  // Later formulas of the same pass read it as "[field]".
  prParser->SetValorCampo(FNumCampo, Variant(FValCampo));
  return FValCampo;
}

}  // namespace escrita
