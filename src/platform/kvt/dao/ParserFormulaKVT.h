#pragma once
// The formula engine of the framework (TParserFormulaKVT) and the module's engine class
// (TParserYK): the formula rows of a run (FDAOFormulas, loaded by the report managers), the names
// of their columns, the engine's parameters and the evaluation of one formula text for a company
// and period (the language is in platform/kvt/ExpressaoFormula.h; the functions come from its
// registry).

#include <string>

#include "platform/kvt/ExpressaoFormula.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TSQLMGR;

class TParserFormulaKVT : public TComponent {
  KVT_CLASS(TParserFormulaKVT, TComponent)

public:
  explicit TParserFormulaKVT(TComponent* prOwner);
  ~TParserFormulaKVT() override;

  // The formula rows of the run (owned; a query object the managers open with their SELECT).
  TSQLMGR* FDAOFormulas = nullptr;
  TSQLMGR* GetDAOFormulas() const { return FDAOFormulas; }

  // Formula column, field-number column, quadro column, quadro table, and a flag kept as given.
  void SetCampoFormulaConfig(const std::string& prCampoFormula, const std::string& prCampoSequencial,
                             const std::string& prCampoQuadro, const std::string& prTabelaQuadro, bool prFlag);
  const std::string& GetCampoFormula() const { return FCampoFormula; }
  const std::string& GetCampoSequencial() const { return FCampoSequencial; }
  const std::string& GetCampoQuadro() const { return FCampoQuadro; }
  const std::string& GetTabelaQuadro() const { return FTabelaQuadro; }
  bool GetFlagFormulaConfig() const { return FFlagConfig; }

  // The value of a formula for a company and period: formula, company, reference YYYYMM as text,
  // first and last day (dd/mm/yyyy), period kind, company filter of the run, complement text.
  // Errors of the formula raise Exception (reason and formula).
  virtual Variant Execute(const std::string& prFormula, int prEmpresa, const std::string& prReferencia,
                          const std::string& prDataIni, const std::string& prDataFim, int prPerApu,
                          const std::string& prWhereEmp, const std::string& prComplemento);

  // Head-office mode: the formulas of the head office sum its branches.
  void SetMatrizFilial(bool prValor) { FMatrizFilial = prValor; }
  bool GetMatrizFilial() const { return FMatrizFilial; }

private:
  std::string FCampoFormula;
  std::string FCampoSequencial;
  std::string FCampoQuadro;
  std::string FTabelaQuadro;
  bool FFlagConfig = false;
  bool FMatrizFilial = false;
};

// The module's engine: the framework's, with the parameters the Simples Nacional reports hand it.
class TParserYK : public TParserFormulaKVT {
  KVT_CLASS(TParserYK, TParserFormulaKVT)

public:
  explicit TParserYK(TComponent* prOwner) : TParserFormulaKVT(prOwner) {}

  // Partner figures summed over head office and branches.
  void SetConsolidarMatrizFilialDefis(bool prValor) { FConsolidarMatrizFilialDefis = prValor; }
  bool GetConsolidarMatrizFilialDefis() const { return FConsolidarMatrizFilialDefis; }
  // Partners who left in the period are considered.
  void SetConsiderarSociosInativos(bool prValor) { FConsiderarSociosInativos = prValor; }
  bool GetConsiderarSociosInativos() const { return FConsiderarSociosInativos; }
  // The partner being computed (partner code, or CPF digits when summed over establishments).
  void SetCPFSocioDefis(const std::string& prValor) { FCPFSocioDefis = prValor; }
  const std::string& GetCPFSocioDefis() const { return FCPFSocioDefis; }
  // The company's plan takes the payroll of the month before.
  void SetSNFolhaPagMesPassado(bool prValor) { FSNFolhaPagMesPassado = prValor; }
  bool GetSNFolhaPagMesPassado() const { return FSNFolhaPagMesPassado; }

private:
  bool FConsolidarMatrizFilialDefis = false;
  bool FConsiderarSociosInativos = false;
  std::string FCPFSocioDefis;
  bool FSNFolhaPagMesPassado = false;
};

}  // namespace escrita
