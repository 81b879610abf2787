#pragma once
// What the worksheets of the states' GIA share (São Paulo, Minas Gerais, Paraná, Rio de Janeiro): the
// value rows of the main pass and the generation, each named after its state: the plan's formula and
// quadro tables "OKA_ESTADOS_TCONFGIA" + state + "FORM" and "Q", the generated tables "OKA_EMP_TGIA" +
// state + "GERREG" and "GERNAT", the posting links "TOL_OKA_EMP_TGIA" + state + "GER" and the plan of
// the company's state parameters "OKA_BASE_TEMPPAREST" + state.

#include <string>
#include <vector>

#include "assessment/engine/uGIADIME_GERADA_PADRAO.h"

namespace escrita {

class TOKA_EMP_TGIAPADRAOGERREGMGR : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TGIAPADRAOGERREGMGR, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)

  // The formula, field, configuration and quadro columns and the state's formula and quadro tables.
  void SetNomeCampoTabela() override;
  // Appends and posts one value: company, period code, reference, BDNUMCAMPO and BDCODQUADRO of the
  // formula row prFormula, the value as currency.
  void Gravar(int prEmpresa, int prReferencia, double prValor, TDAOFactory* prFormula, int prPeriodo);
  // The shared value-row save, the quadro of the parser's current formula row, post.
  void Gravar() override;

  // The state's abbreviation.
  virtual std::string GetUF() = 0;
};

class TOKA_EMP_TGIAPADRAOGERMGR : public TGIADIME_GERADA_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TGIAPADRAOGERMGR, TGIADIME_GERADA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIADIME_GERADA_PADRAOMGR)

  // The state's names: formula column BDFORMULA, field BDNUMCAMPO, configuration BDCODCONF, quadro
  // BDCODQUADRO, the company's column "BDCODCONFGIA" + state, the state's tables.
  void SetNomeCampoTabela() override;
  // The plan set by SetConfiguracao, else the one of the company's state parameters in force at the
  // first reference of the run (else the earliest after it), else 0.
  int GetConfiguracaoEmpresa(int prEmpresa) override;
  // The engine's part, then one value row through the state's value-row manager.
  void GravaResult() override;

protected:
  // The column of the plan in the state's parameters ("BDCODCONFGIA" + state).
  virtual std::string GetCampoPlanoParametros();
  // The main formulas of the text prSQL on the parser, its formula columns, then the shared load.
  void CarregaFormulas(const std::string& prSQL);
  // The active formulas of the plan outside the quadro types prTipos (a quadro without type is in), by
  // quadro and field: the main pass of a state whose other quadros have passes of their own or none.
  void CarregaFormulasForaDosTipos(const std::vector<int>& prTipos);
  // The posting per CFOP of the entries' quadro and field and of the exits' quadro and field (its
  // per-nature pass is the engine posting's own, except in a re-posting).
  void ContabilizaTotCFOPQuadros(bool prCarregarContas, int prQuadroEntradas, int prCampoEntradas,
                                 int prQuadroSaidas, int prCampoSaidas);
};

}  // namespace escrita
