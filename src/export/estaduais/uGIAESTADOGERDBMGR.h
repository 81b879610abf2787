#pragma once
// The worksheet of a state's GIA of the shared shape (the GIA-PR, the GIA-RO): header
// OKA_EMP_TGIA<UF>GER, value rows OKA_EMP_TGIA<UF>GERREG, per-nature rows OKA_EMP_TGIA<UF>GERNAT and the
// link rows TOL_OKA_EMP_TGIA<UF>GER; the plan of the company's state parameters (OKA_BASE_TEMPPAREST<UF>,
// BDCODCONFGIA<UF>); the main pass without the quadro types the state computes per nature or not at all;
// the posting per CFOP from the state's entry and exit quadro and field.

#include <string>
#include <vector>

#include "assessment/engine/uGIADIME_GERADA_PADRAO.h"

namespace escrita {

class TGIAGERADA_REG_ESTADOMGR : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TGIAGERADA_REG_ESTADOMGR, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)

  void SetNomeCampoTabela() override;
  // Appends and posts one value: company, period code, reference, BDNUMCAMPO and BDCODQUADRO of the
  // formula row prFormula, the value as currency.
  void Gravar(int prEmpresa, int prReferencia, double prValor, TDAOFactory* prFormula, int prPeriodo);
  void Gravar() override;
  // The state's abbreviation.
  virtual std::string GetUF() = 0;
};

class TGIAGERADA_ESTADOMGR : public TGIADIME_GERADA_PADRAOMGR {
  KVT_CLASS(TGIAGERADA_ESTADOMGR, TGIADIME_GERADA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIADIME_GERADA_PADRAOMGR)

  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  // "Apuração da GIA " + the state's abbreviation.
  std::string GetDescricaoClasseRecontabiliza() override { return "Apuração da GIA " + GetUF(); }
  void SetNomeCampoTabela() override;
  // The plan set by SetConfiguracao, else that of the company's state parameters in force at the first
  // reference of the run (else the earliest after it).
  int GetConfiguracaoEmpresa(int prEmpresa) override;
  void CalculaValoresIniciais() override;
  // The active formulas of the plan outside the quadro types of GetTiposForaPassoPrincipal, by quadro
  // and field; the parser's state.
  void SetCarregaFormulas() override;
  void GravaResult() override;
  // The posting per CFOP (its per-nature pass included, except in a re-posting) of the state's pairs.
  void ContabilizaTotCFOP(bool prCarregarContas) override;

  // The quadro types the main pass leaves out (the per-nature ones and those of no pass).
  virtual std::vector<int> GetTiposForaPassoPrincipal() = 0;
  // The quadro and field of the entries and of the exits posted per CFOP.
  virtual void GetParesContabilizacao(int& prQuadroEntradas, int& prCampoEntradas, int& prQuadroSaidas,
                                      int& prCampoSaidas) = 0;
};

}  // namespace escrita
