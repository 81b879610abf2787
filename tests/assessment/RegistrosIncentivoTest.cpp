// The generated fiscal-incentive registers 1960, 1970, 1975 and 1980 on copies of the template
// database: the company's incentive configuration written through its managers, the formulas of
// the SPED ICMS configuration through theirs; the sub-assessments in force, the parameter set that
// does not export incentives, the four rate bands of 1975, the error prefix, a second run and
// another company.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assessment/subassessment/uOKA_BASE_TCONFICMSSPEDDBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TICMSSPED1960DBMGR.h"
#include "entries/sped/uOKA_INT_TSPEDICMSCONF1960DBMGR.h"
#include "platform/kvt/ExpressaoFormula.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace RegistrosIncentivoTest_ {

constexpr int cEmpInc = 903;
constexpr int cEmpInc2 = 904;
constexpr int cConfInc = 1;
constexpr int cRefInc = 202403;

class RegistrosIncentivo : public ::testing::Test {
 protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Inteiro(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }

  static void SetUpTestSuite() {
    // SUBAPU_INC(): the sub-assessment being evaluated.
    TRegistroFuncoesFormula::Registra("SUBAPU_INC", [](const std::vector<Variant>&, const TContextoFormula& c) {
      return Variant(static_cast<double>(c.Parser ? c.Parser->GetCodSubApuracao() : 0));
    });
  }
  static void TearDownTestSuite() { TRegistroFuncoesFormula::Remove("SUBAPU_INC"); }

  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF) values (903, 'PE', 17)");
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF) values (904, 'PE 2', 17)");
    for (int t : {147, 148, 149, 150})
      Exec("insert into OKA_BASE_TCONFICMSSPEDQ (BDCODQICMSSPED, BDDESCQICMSSPED, BDCODTIPO) values (" +
           std::to_string(t - 100) + ", 'inc', " + std::to_string(t) + ")");
    auto* H = TOKA_BASE_TCONFICMSSPEDMGR::CreateMgr(FDono.get(), true);
    H->Append();
    H->SetCODCONFICMSSPED(cConfInc);
    H->SetDESCICMSSPED("SPED ICMS");
    H->Post();
    auto* F = TOKA_BASE_TCONFICMSSPEDFORMMGR::CreateMGR(FDono.get(), true);
    auto wFormula = [&](int prQuadro, int prCampo, const std::string& prFormula) {
      F->Append();
      F->SetCODCONFICMSSPED(cConfInc);
      F->SetCODQICMSSPED(prQuadro);
      F->SetNUMCAMPOICMSSPED(prCampo);
      F->SetNUMITEM(prCampo);
      F->SetFORMULAICMSSPED(prFormula);
      F->SetCAMPOINATIVO("FALSE");
      F->Post();
    };
    wFormula(47, 2, "SUBAPU_INC() * 10 + 0.125");
    wFormula(47, 3, "7");
    wFormula(48, 2, "SUBAPU_INC()");
    wFormula(49, 1, "999");  // replaced by the band
    wFormula(49, 2, "2");
    wFormula(49, 4, "SUBAPU_INC() + 0.5");
    wFormula(50, 2, "SUBAPU_INC() * 2");
  }

  // The company's parameter set 1 from 202401, exporting the incentive registers or not.
  void Parametros(int prEmp, bool prExporta) {
    Exec("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDREFERENCIA, BDCODIGO, BDEXPINCENTFISCAIS) values (" +
         std::to_string(prEmp) + ", 202401, 1, " + (prExporta ? "'TRUE'" : "'FALSE'") + ")");
  }
  // A configuration row written as the screen writes it.
  template <class M>
  void Conf(M* prM, int prEmp, int prSubApu, int prIni, int prFim) {
    prM->Append();
    prM->SetCODEMP(prEmp);
    prM->SetCODIGO(1);
    prM->FieldByName(prM->GetOrderField()).SetAsInteger(prM->GetChaveServidor(prEmp, 1, 0, 1));
    prM->SetCODSUBAPU(prSubApu);
    prM->SetVIGINICIAL(prIni);
    prM->SetVIGFINAL(prFim);
    prM->Post();
    prM->CommitRetanning();
  }

  template <class W>
  void Roda(W* prW, int prEmp) {
    TParserFormulaKVT* P = new TParserYK(FDono.get());
    prW->SetCarregaFormulasCompletaCalculo(P, cConfInc, true, cRefInc);
    prW->CalculaCompletaCalculo(P, cConfInc, prEmp, cRefInc, taMensal, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                                "", false);
  }
  // "subapu field value" (1975: "band subapu field value") of the company's rows, in key order.
  std::vector<std::string> Linhas(const char* prTabela, int prEmp) {
    TTextoSQL w("select ");
    if (std::string(prTabela) == "OKA_EMP_TICMSSPED1975") w << "cast(BDALIQICMS as numeric(18,1)) || ' ' || ";
    w << "BDCODSUBAPU || ' ' || BDNUMCAMPO || ' ' || cast(BDVALOR as numeric(18,3)) || ' q' || BDCODQICMSSPED from ";
    w.Identificador(prTabela);
    w << " where BDCODPERIODO = 7 and BDREFERENCIA = " << cRefInc << " and BDCODEMP = " << prEmp;
    if (std::string(prTabela) == "OKA_EMP_TICMSSPED1975")
      w << " order by BDALIQICMS, BDCODSUBAPU, BDNUMCAMPO";
    else
      w << " order by BDCODSUBAPU, BDNUMCAMPO";
    std::vector<std::string> wLinhas;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(w.Texto())) wLinhas.push_back(l[0].AsString());
    return wLinhas;
  }
};

TEST_F(RegistrosIncentivo, EachSubAssessmentInForceGetsItsFieldsOnceAndASecondRunTheSameRows) {
  Parametros(cEmpInc, true);
  auto* c = TOKA_INT_TSPEDICMSCONF1960MGR::CreateMgr(FDono.get(), true);
  Conf(c, cEmpInc, 1, 202401, 0);       // open-ended
  Conf(c, cEmpInc, 1, 202301, 202312);  // the same code again, ended: one computation
  Conf(c, cEmpInc, 3, 202402, 202403);  // ends in the reference: in force
  Conf(c, cEmpInc, 4, 202404, 0);       // not yet
  Conf(c, cEmpInc, 5, 202301, 202402);  // no longer
  auto* w = TOKA_EMP_TICMSSPED1960MGR::CreateMgr(FDono.get(), true);
  EXPECT_EQ(w->SubApuracoesVigentes(cEmpInc, cRefInc), (std::vector<int>{1, 3}));
  const std::vector<std::string> wEsperado = {"1 2 10.125 q47", "1 3 7.000 q47", "3 2 30.125 q47",
                                               "3 3 7.000 q47"};
  Roda(w, cEmpInc);
  EXPECT_EQ(Linhas("OKA_EMP_TICMSSPED1960", cEmpInc), wEsperado);
  Roda(w, cEmpInc);
  EXPECT_EQ(Linhas("OKA_EMP_TICMSSPED1960", cEmpInc), wEsperado);
  // Another company with the same codes but a parameter set that does not export incentives: none,
  // and company 903's rows stay.
  Parametros(cEmpInc2, false);
  Conf(c, cEmpInc2, 1, 202401, 0);
  Roda(w, cEmpInc2);
  EXPECT_TRUE(Linhas("OKA_EMP_TICMSSPED1960", cEmpInc2).empty());
  EXPECT_EQ(Linhas("OKA_EMP_TICMSSPED1960", cEmpInc), wEsperado);
}

TEST_F(RegistrosIncentivo, The1970And1980FamiliesReadTheirOwnConfigurations) {
  Parametros(cEmpInc, true);
  Conf(TOKA_INT_TSPEDICMSCONF1970MGR::CreateMgr(FDono.get(), true), cEmpInc, 2, 202401, 0);
  Conf(TOKA_INT_TSPEDICMSCONF1980MGR::CreateMgr(FDono.get(), true), cEmpInc, 6, 202401, 202412);
  auto* w70 = TOKA_EMP_TICMSSPED1970MGR::CreateMgr(FDono.get(), true);
  Roda(w70, cEmpInc);
  EXPECT_EQ(Linhas("OKA_EMP_TICMSSPED1970", cEmpInc), (std::vector<std::string>{"2 2 2.000 q48"}));
  auto* w80 = TOKA_EMP_TICMSSPED1980MGR::CreateMgr(FDono.get(), true);
  Roda(w80, cEmpInc);
  EXPECT_EQ(Linhas("OKA_EMP_TICMSSPED1980", cEmpInc), (std::vector<std::string>{"6 2 12.000 q50"}));
}

TEST_F(RegistrosIncentivo, The1975RegisterWritesOneSetPerRateBandWithField4ByItsOwnFormula) {
  Parametros(cEmpInc, true);
  Conf(TOKA_INT_TSPEDICMSCONF1970MGR::CreateMgr(FDono.get(), true), cEmpInc, 2, 202401, 0);
  auto* w = TOKA_EMP_TICMSSPED1975MGR::CreateMgr(FDono.get(), true);
  Roda(w, cEmpInc);
  std::vector<std::string> wEsperado;
  for (const char* b : {"3.5", "6.0", "8.0", "10.0"}) {
    const std::string wBanda(b);
    wEsperado.push_back(wBanda + " 2 1 " + wBanda + "00 q49");
    wEsperado.push_back(wBanda + " 2 2 2.000 q49");
    wEsperado.push_back(wBanda + " 2 4 2.500 q49");
  }
  EXPECT_EQ(Linhas("OKA_EMP_TICMSSPED1975", cEmpInc), wEsperado);
  // The loaded formulas are as they were: a second run gives the same rows.
  Roda(w, cEmpInc);
  EXPECT_EQ(Linhas("OKA_EMP_TICMSSPED1975", cEmpInc), wEsperado);
}

TEST_F(RegistrosIncentivo, AFormulaErrorNamesItsQuadroAndField) {
  Parametros(cEmpInc, true);
  Conf(TOKA_INT_TSPEDICMSCONF1980MGR::CreateMgr(FDono.get(), true), cEmpInc, 2, 202401, 0);
  Exec("update OKA_BASE_TCONFICMSSPEDFORM set BDFORMULAICMSSPED = 'NAO_EXISTE(1)' where BDCODQICMSSPED = 50");
  auto* w = TOKA_EMP_TICMSSPED1980MGR::CreateMgr(FDono.get(), true);
  try {
    Roda(w, cEmpInc);
    FAIL() << "sem erro";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message().rfind("Quadro 50 Campo 2: ", 0), 0u) << e.Message();
  }
}

}  // namespace RegistrosIncentivoTest_
