// The SPED ICMS and IPI worksheets of a month with the standard configurations, on a copy of the
// template database: each formula function through the field it gives (exits at 7, 12 and 18 %,
// an ST withheld for another state, a DIFAL/FCP exit to a non-contributor of another state, IPI of
// exits and entries, an E111 other credit, a cancelled exit left out), the next month's balances,
// a second run and another company.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assessment/engine/uOKA_EMP_TIPIGERDBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TICMSSPEDGERDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ApuracaoIcmsSpedPadraoTest_ {

constexpr int cEmp = 901, cOutra = 902;  // in SP (state 26)
constexpr int cPR = 18;

class ApuracaoIcmsSpedPadrao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  int FChave = 0;

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  double Numero(const std::string& s) {
    const Variant v = FBanco.Conexao().ValorSQL(s);
    return v.IsNull() ? 0.0 : v.AsFloat();
  }
  void SetUp() override {
    teste::InstalaConfiguracoesPadraoApuracao(FBanco.Conexao());
    Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (1, 'Campinas', 26)");
    Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (2, 'Curitiba', 18)");
    for (int e : {cEmp, cOutra}) {
      Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODCID, BDCODCONFICMSSPED, BDCODCONFIPI) values (" +
           std::to_string(e) + ", 'Loja', 26, 1, 1, 1)");
      Exec("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDEXPE310) values (" + std::to_string(e) +
           ", 1, 202301, TRUE)");
    }
    Exec("insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDESCAJU) values (1, 26, 'SP020001', "
         "'Outro crédito')");
  }
  // An exit of the company on the date to the city, its items' ICMS, ST and IPI, and the DIFAL/FCP of
  // its header.
  void Saida(int prEmp, const std::string& prData, int prRef, int prCidade, double prICMS, double prST = 0,
             double prIPI = 0, double prDifal = 0, double prFCP = 0, bool prCancelada = false) {
    const std::string k = std::to_string(++FChave);
    Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDDATAEMISSAO, BDREFLAN, BDCODCID, BDVLRICMS_UF_DEST, "
         "BDVLR_FCP_UF_DEST, BDDATACANC) values (" + std::to_string(prEmp) + ", " + k + ", '" + prData + "', " +
         std::to_string(prRef) + ", " + std::to_string(prCidade) + ", " + std::to_string(prDifal) + ", " +
         std::to_string(prFCP) + ", " + (prCancelada ? "'" + prData + "'" : std::string("null")) + ")");
    Exec("insert into OKA_EMP_TC100SAI (BDCODEMP, BDCHAVE) values (" + std::to_string(prEmp) + ", " + k + ")");
    Exec("insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRICMS, BDVLRST, BDVLRIPI) values (" +
         std::to_string(prEmp) + ", " + k + ", 1, 5102000, " + std::to_string(prICMS) + ", " + std::to_string(prST) + ", " +
         std::to_string(prIPI) + ")");
  }
  void Entrada(int prEmp, const std::string& prData, int prRef, double prICMS, double prIPI = 0) {
    const std::string k = std::to_string(++FChave);
    Exec("insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDDATAENTRADAENT, BDDATAEMISSAO, BDREFLAN) values (" +
         std::to_string(prEmp) + ", " + k + ", '" + prData + "', '" + prData + "', " + std::to_string(prRef) + ")");
    Exec("insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRICMS, BDVLRIPI) values (" +
         std::to_string(prEmp) + ", " + k + ", 1, 1102000, " + std::to_string(prICMS) + ", " + std::to_string(prIPI) + ")");
  }
  void Apura(int prEmp, int prRef) {
    TComponent wDono(nullptr);
    auto* l = new TInconsistencias_KVT(&wDono);
    auto* m = TOKA_EMP_TICMSSPEDGERMGR::CreateMgr(&wDono, true);
    m->SetEmpresas({prEmp});
    m->SetRefIni(prRef);
    m->SetRefFim(prRef);
    m->SetPerApu(taMensal);
    m->SetInconsistencia(l);
    m->Execute(&wDono);
    auto* i = TOKA_EMP_TIPIGERMGR::CreateMgr(&wDono, true);
    i->SetEmpresas({prEmp});
    i->SetRefIni(prRef);
    i->SetRefFim(prRef);
    i->SetPerApu(taMensal);
    i->SetInconsistencia(l);
    i->Execute(&wDono);
  }
  double E110(int prEmp, int prRef, int prCampo) {
    return Numero("select BDVALOR from OKA_EMP_TICMSSPEDGERREG where BDCODQICMSSPED = 1 and BDCODPERIODO = 7 and BDCODEMP = " +
                  std::to_string(prEmp) + " and BDREFERENCIA = " + std::to_string(prRef) + " and BDNUMCAMPO = " +
                  std::to_string(prCampo));
  }
  double PorUF(int prRef, int prQuadro, int prUF, int prCampo) {
    return Numero("select BDVALOR from OKA_EMP_TICMSSPEDSTUF where BDCODPERIODO = 7 and BDCODEMP = " + std::to_string(cEmp) +
                  " and BDREFERENCIA = " + std::to_string(prRef) + " and BDCODQICMSSPED = " + std::to_string(prQuadro) +
                  " and BDCODUF = " + std::to_string(prUF) + " and BDNUMCAMPO = " + std::to_string(prCampo));
  }
  double E520(int prRef, int prCampo) {
    return Numero("select BDVALOR from OKA_EMP_TIPIGERREG where BDCODPERIODO = 7 and BDCODEMP = " + std::to_string(cEmp) +
                  " and BDREFERENCIA = " + std::to_string(prRef) + " and BDNUMCAMPO = " + std::to_string(prCampo));
  }
};

TEST_F(ApuracaoIcmsSpedPadrao, EachFunctionGivesItsFieldAndTheNextMonthCarriesTheBalances) {
  Saida(cEmp, "2024-03-05", 202403, 1, 18.00, 0, 15.00);              // 18 % in SP, with IPI
  Saida(cEmp, "2024-03-06", 202403, 2, 12.00, 25.50);                 // 12 % to PR with ST withheld
  Saida(cEmp, "2024-03-07", 202403, 2, 7.00, 0, 0, 40.00, 10.00);     // 7 % to a non-contributor of PR
  Saida(cEmp, "2024-03-08", 202403, 1, 100.00, 0, 0, 0, 0, true);     // cancelled: left out
  Saida(cEmp, "2024-04-01", 202404, 1, 50.00);                        // next month
  Entrada(cEmp, "2024-03-10", 202403, 20.00, 5.00);
  Entrada(cEmp, "2024-04-02", 202404, 200.00, 30.00);
  Entrada(cOutra, "2024-03-10", 202403, 999.00);
  Exec("insert into OKA_EMP_TAJUICMSE111 (BDCODEMP, BDORDEME111220, BDREFERENCIA, BDCODAJUICMS, BDVLRAJU) values (901, 1, "
       "202403, 1, 3.00)");
  Apura(cEmp, 202403);

  // E110: debits 18 + 12 + 7, credits 20 and the E111 credit 3, 14 to pay.
  struct TCampo {
    int Campo;
    double Valor;
  };
  for (const TCampo& c : {TCampo{1, 37.00}, {3, 0}, {5, 20.00}, {7, 3.00}, {9, 0}, {10, 14.00}, {12, 14.00}, {13, 0}, {14, 0}})
    EXPECT_DOUBLE_EQ(E110(cEmp, 202403, c.Campo), c.Valor) << "E110 campo " << c.Campo;
  // E210 of PR: the ST withheld, to pay; E310 of PR (quadro from 2017): DIFAL and FCP to pay.
  EXPECT_DOUBLE_EQ(PorUF(202403, 3, cPR, 6), 25.50);
  EXPECT_DOUBLE_EQ(PorUF(202403, 3, cPR, 11), 25.50);
  EXPECT_DOUBLE_EQ(PorUF(202403, 6, cPR, 2), 40.00);
  EXPECT_DOUBLE_EQ(PorUF(202403, 6, cPR, 8), 40.00);
  EXPECT_DOUBLE_EQ(PorUF(202403, 6, cPR, 12), 10.00);
  EXPECT_DOUBLE_EQ(PorUF(202403, 6, cPR, 18), 10.00);
  // E520: IPI debits 15, credits 5, 10 to pay.
  for (const TCampo& c : {TCampo{1, 0}, {2, 15.00}, {3, 5.00}, {6, 0}, {7, 10.00}})
    EXPECT_DOUBLE_EQ(E520(202403, c.Campo), c.Valor) << "E520 campo " << c.Campo;

  // April: 50 of debits against 200 of credits, 150 carried; IPI 30 against 0, 30 carried.
  Apura(cEmp, 202404);
  EXPECT_DOUBLE_EQ(E110(cEmp, 202404, 1), 50.00);
  EXPECT_DOUBLE_EQ(E110(cEmp, 202404, 13), 150.00);
  EXPECT_DOUBLE_EQ(E520(202404, 6), 30.00);
  // May reads the balances April carried.
  Apura(cEmp, 202405);
  EXPECT_DOUBLE_EQ(E110(cEmp, 202405, 9), 150.00);
  EXPECT_DOUBLE_EQ(E110(cEmp, 202405, 13), 150.00);
  EXPECT_DOUBLE_EQ(E520(202405, 1), 30.00);

  // March again after one more exit: only that exit changes the figures; no row twice.
  const double wLinhas = Numero("select count(*) from OKA_EMP_TICMSSPEDGERREG where BDCODEMP = 901");
  Saida(cEmp, "2024-03-20", 202403, 1, 1.50);
  Apura(cEmp, 202403);
  EXPECT_DOUBLE_EQ(E110(cEmp, 202403, 1), 38.50);
  EXPECT_DOUBLE_EQ(E110(cEmp, 202403, 12), 15.50);
  EXPECT_EQ(Numero("select count(*) from OKA_EMP_TICMSSPEDGERREG where BDCODEMP = 901"), wLinhas);
  EXPECT_EQ(Numero("select count(*) from OKA_EMP_TICMSSPEDSTUF where BDCODEMP = 901 and BDREFERENCIA = 202403 and "
                   "BDCODQICMSSPED = 3 and BDCODUF = 18"),
            13);
  // The other company was never assessed.
  EXPECT_EQ(Numero("select count(*) from OKA_EMP_TICMSSPEDGERREG where BDCODEMP = 902"), 0);
}

}  // namespace ApuracaoIcmsSpedPadraoTest_
