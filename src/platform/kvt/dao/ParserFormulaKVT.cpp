#include "platform/kvt/dao/ParserFormulaKVT.h"

#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

TParserFormulaKVT::TParserFormulaKVT(TComponent* prOwner) : TComponent(prOwner) {
  FDAOFormulas = TSQLMGR::CreateMgr(this);
}

TParserFormulaKVT::~TParserFormulaKVT() = default;

void TParserFormulaKVT::SetCampoFormulaConfig(const std::string& prCampoFormula, const std::string& prCampoSequencial,
                                              const std::string& prCampoQuadro, const std::string& prTabelaQuadro,
                                              bool prFlag) {
  FCampoFormula = prCampoFormula;
  FCampoSequencial = prCampoSequencial;
  FCampoQuadro = prCampoQuadro;
  FTabelaQuadro = prTabelaQuadro;
  FFlagConfig = prFlag;
}

Variant TParserFormulaKVT::Execute(const std::string& prFormula, int prEmpresa, const std::string& prReferencia,
                                   const std::string& prDataIni, const std::string& prDataFim, int prPerApu,
                                   const std::string& prWhereEmp, const std::string& prComplemento) {
  TContextoFormula wContexto;
  wContexto.Empresa = prEmpresa;
  wContexto.Referencia = prReferencia;
  wContexto.DataIni = prDataIni;
  wContexto.DataFim = prDataFim;
  wContexto.PerApu = prPerApu;
  wContexto.WhereEmp = prWhereEmp;
  wContexto.Complemento = prComplemento;
  wContexto.Parser = this;
  return AvaliaExpressaoFormula(prFormula, wContexto);
}

}  // namespace escrita
