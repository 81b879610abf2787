// Block 1's transferable credits, ST reimbursement totals and values added, saved through their
// managers: 1200 per control of the period with its uses 1210 (a control without uses alone, a control
// of another month none), 1250 with the period's sums by field and 1255 per motive under it (motives
// without period totals: neither), 1400 under the parameters' option (a state item code written with
// no product, a product declared in 0200, a city not in the city table dropped; the accumulate option
// of a December file the year's sums, of November the month's rows; with validation and no row the
// message); a second export byte-equal; another company its own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assessment/subassessment/uOKA_EMP_TICMSSPED1250DBMGR.h"
#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "import/stock/uOKA_EMP_TICMSSPED1200DBMGR.h"
#include "import/stock/uOKA_EMP_TMOVVALAGRE1400DBMGR.h"
#include "platform/rtl/Currency.h"
#include "support/CenarioLivros.h"
#include "support/ConsultaTeste.h"

namespace escrita {
namespace Bloco1CreditosTest_ {

using C = teste::TCenarioLivros;

class Bloco1Creditos : public TExportacaoEfdTeste {
protected:
  teste::TCenarioLivros FCenario{FBanco.Conexao()};
  TComponent FDono2{nullptr};

  void SetUp() override {
    TExportacaoEfdTeste::SetUp();
    // Reference data the host loads whole.
    Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (9003550, 'Sao Paulo', "
         "(select min(BDCODUF) from TUF), 3550308)");
    Exec("insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODAJUPAD) values (901, 'SP020099')");
    Exec("insert into OKA_BASE_TTABINFAD55 (BDORDEM55, BDCODINFAD55) values (5, 'SP000001')");
    Exec("insert into OKA_BASE_TTABINFAD57 (BDORDEM57, BDCODAJUR) values (1, 'SP100')");
    Exec("insert into OKA_BASE_TTABINFAD57 (BDORDEM57, BDCODAJUR) values (2, 'SP200')");
    Exec("insert into OKA_BASE_TTABCODITEM1400 (BDORDEMITEM1400, BDCODEXPITEM1400) values (1, 'SPDIPAM11')");
  }
  void Parametros1400(bool prAcumula) {
    for (int e : {C::cEmpresa, C::cEmpresaDestino}) {
      ParametrosCom(e, 201001, [](TOKA_INT_TSPEDICMSMGR& m) { m.FN("BDEXP1400").SetAsBoolean(true); });
      const std::string wCodigo =
          teste::Coluna("select max(BDCODIGO) from OKA_INT_TSPEDICMS where BDCODEMP = " + std::to_string(e)).front();
      auto* c = TOKA_INT_TSPEDICMSCONF1400MGR::CreateMgr(&FDono2, true, false, tpTable);
      c->CommandText("select * from OKA_INT_TSPEDICMSCONF1400 where 1 = 0");
      c->Append();
      c->SetCODEMP(e);
      c->SetCODIGO(std::stoi(wCodigo));
      c->SetORDEMCONF1400(1);
      c->SetCODTIPOVALAGRE(3);
      c->FN("BDEXPACUMULADODEZ").SetAsBoolean(prAcumula);
      c->Post();
    }
  }
  // A credit control of the reference with its uses (credit used each).
  void Controle(int prChave, int prRef, const std::vector<const char*>& prUsos) {
    auto* m = TOKA_EMP_TICMSSPED1200MGR::CreateMgr(&FDono2, true, false);
    m->CommandText("select * from OKA_EMP_TICMSSPED1200 where 1 = 0");
    auto* u = m->GetDaoAjusteICMS1210();
    u->CommandText("select * from OKA_EMP_TICMSSPED1210 where 1 = 0");
    m->Append();
    m->SetCODEMP(C::cEmpresa);
    m->SetCHAVE(prChave);
    m->FN("BDCODAJUICMS").SetAsInteger(901);
    m->SetREFERENCIA(prRef);
    m->SetVLRPERANT(Currency::Parse("1000"));
    m->SetVLRAPROPMES(Currency::Parse("200"));
    m->SetVLRUTILPER(Currency::Parse("150"));
    m->SetVLRPERSEG(Currency::Parse("1050"));
    int wOrdem = 0;
    for (const char* v : prUsos) {
      u->Append();
      u->SetCODEMP(C::cEmpresa);
      u->SetCHAVE(prChave);
      u->SetORDEM(++wOrdem);
      u->SetORDEM55(5);
      u->SetNUMDOC(77 + wOrdem);
      u->SetVLRCREDUTIL(Currency::Parse(v));
      if (wOrdem == 1) u->SetCHAVENFE(Variant(std::string("35240311222333000181550010000000781000000780")));
      u->Post();
    }
    m->Post();
  }
  template <class TMgr>
  void Campos(TMgr* m, const char* prTabela, int prEmp, int prMotivo, const std::vector<std::pair<int, double>>& prValores) {
    m->CommandText(std::string("select * from ") + prTabela + " where 1 = 0");
    int wPeriodo = 0;
    for (const auto& [wCampo, wValor] : prValores) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(prEmp);
      m->FN("BDCODPERIODO").SetAsInteger(++wPeriodo);
      m->FN("BDREFERENCIA").SetAsInteger(202403);
      m->FN("BDNUMCAMPO").SetAsInteger(wCampo);
      m->FN("BDVALOR").SetAsFloat(wValor);
      if (TField* f = m->FindField("BDCODMOTIVO")) f->SetAsInteger(prMotivo);
      m->Post();
    }
  }
  // A value added: key, city, state item (0 none), product (0 none), reference, value.
  void ValorAgregado(int prChave, int prCid, int prItem, int prProd, int prRef, double prValor) {
    auto* m = TOKA_EMP_TMOVVALAGRE1400MGR::CreateMgr(&FDono2, true);
    m->CommandText("select * from OKA_EMP_TMOVVALAGRE1400 where 1 = 0");
    m->Append();
    m->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
    m->FN("BDCHAVE").SetAsInteger(prChave);
    m->FN("BDCODCID").SetAsInteger(prCid);
    if (prItem) m->FN("BDORDEMITEM1400").SetAsInteger(prItem);
    if (prProd) m->FN("BDCODPROD").SetAsInteger(prProd);
    m->FN("BDCODTIPOVALAGRE").SetAsInteger(3);
    m->FN("BDREFLAN").SetAsInteger(prRef);
    m->FN("BDVALOR").SetAsFloat(prValor);
    m->Post();
  }
  static std::vector<std::string> Registros(const std::string& prArquivo, const std::vector<std::string>& prRegs) {
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasEfd(prArquivo))
      for (const auto& r : prRegs)
        if (l.rfind("|" + r + "|", 0) == 0) w.push_back(l);
    return w;
  }
};

TEST_F(Bloco1Creditos, CreditControlsWithTheirUsesAndTheReimbursementTotalsWithTheirMotives) {
  Parametros(C::cEmpresa);
  Parametros(C::cEmpresaDestino);
  Controle(10, 202403, {"100", "50"});
  Controle(11, 202403, {});
  Controle(12, 202402, {"9"});
  Campos(TOKA_EMP_TICMSSPED1250MGR::CreateMgr(&FDono2, true), "OKA_EMP_TICMSSPED1250", C::cEmpresa, 0,
         {{1, 100}, {2, 20}, {5, 1.5}});
  Campos(TOKA_EMP_TICMSSPED1255MGR::CreateMgr(&FDono2, true), "OKA_EMP_TICMSSPED1255", C::cEmpresa, 1,
         {{1, 60}, {1, 10}});
  Campos(TOKA_EMP_TICMSSPED1255MGR::CreateMgr(&FDono2, true), "OKA_EMP_TICMSSPED1255", C::cEmpresa, 2, {{2, 20}});
  // The other company: motives without totals.
  Campos(TOKA_EMP_TICMSSPED1255MGR::CreateMgr(&FDono2, true), "OKA_EMP_TICMSSPED1255", C::cEmpresaDestino, 1,
         {{1, 5}});

  const std::string w = Exporta(C::cEmpresa, 2024, 3);
  EXPECT_EQ(Registros(w, {"1010", "1200", "1210", "1250", "1255"}),
            (std::vector<std::string>{
                "|1010|N|S|N|N|N|N|N|N|N|N|N|N|S|",
                "|1200|SP020099|1000,00|200,00|0,00|150,00|1050,00|",
                "|1210|SP000001|78|100,00|35240311222333000181550010000000781000000780|",
                "|1210|SP000001|79|50,00||",
                "|1200|SP020099|1000,00|200,00|0,00|150,00|1050,00|",
                "|1250|100,00|20,00|0,00|0,00|1,50|",
                "|1255|SP100|70,00|0,00|0,00|0,00|0,00|",
                "|1255|SP200|0,00|20,00|0,00|0,00|0,00|"}))
      << w;
  EXPECT_EQ(Exporta(C::cEmpresa, 2024, 3), w);
  EXPECT_TRUE(Registros(Exporta(C::cEmpresaDestino, 2024, 3), {"1200", "1250", "1255"}).empty());
}

TEST_F(Bloco1Creditos, ValuesAddedByMunicipalityAndTheYearsSumsInDecember) {
  Parametros1400(true);
  Exec("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'KG', 'Quilograma')");
  Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (7, '501', "
       "'Produto 501', 'P501', 91)");
  // November: a state item, a product twice, a city not in the city table; December: the product again.
  ValorAgregado(1, 9003550, 1, 0, 202411, 100);
  ValorAgregado(2, 9003550, 0, 501, 202411, 40);
  ValorAgregado(3, 9003550, 0, 501, 202411, 60);
  ValorAgregado(4, 9999999, 1, 0, 202411, 7);
  ValorAgregado(5, 9003550, 0, 501, 202412, 25);
  const std::string wNov = Exporta(C::cEmpresa, 2024, 11);
  EXPECT_EQ(Registros(wNov, {"1400"}), (std::vector<std::string>{"|1400|SPDIPAM11|3550308|100,00|",
                                                                 "|1400|P501|3550308|40,00|",
                                                                 "|1400|P501|3550308|60,00|"}))
      << wNov;
  EXPECT_EQ(Registros(wNov, {"0200"}).size(), 1u);
  EXPECT_EQ(Registros(wNov, {"1010"}).front().substr(0, 16), "|1010|N|N|N|N|S|");
  const std::string wDez = Exporta(C::cEmpresa, 2024, 12);
  // By municipality, then item (a product's sum before the state items).
  EXPECT_EQ(Registros(wDez, {"1400"}), (std::vector<std::string>{"|1400|P501|3550308|125,00|",
                                                                 "|1400|SPDIPAM11|3550308|100,00|"}))
      << wDez;
  EXPECT_EQ(Exporta(C::cEmpresa, 2024, 12), wDez);
  // The other company has none: with validation, the message.
  EXPECT_TRUE(Registros(Exporta(C::cEmpresaDestino, 2024, 11), {"1400"}).empty());
  EXPECT_EQ(Mensagens("Empresa: 9. Sem lançamentos de valor agregado - 1400!"), 1)
      << ::testing::PrintToString(FMensagens);
}

TEST_F(Bloco1Creditos, WithoutTheAccumulateOptionDecemberIsTheMonth) {
  Parametros1400(false);
  ValorAgregado(1, 9003550, 1, 0, 202411, 100);
  ValorAgregado(2, 9003550, 1, 0, 202412, 25);
  EXPECT_EQ(Registros(Exporta(C::cEmpresa, 2024, 12), {"1400"}),
            (std::vector<std::string>{"|1400|SPDIPAM11|3550308|25,00|"}));
}

}  // namespace Bloco1CreditosTest_
}  // namespace escrita
