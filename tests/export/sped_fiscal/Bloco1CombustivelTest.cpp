// Block 1's fuel registers from the station registry and the day movements saved through their
// managers: two tanks of one product give one 1300 per day with the summed volumes and a 1310 per
// tank, each followed by its nozzles' sales (1320: texts cut, an all-zero CPF empty); a day without
// sales no 1320; the pumps with sales (1350, manufacturer cut to 60) with their seals (1360) and
// nozzles in use (1370, one whose use ended before the period left out); a pump without sales none;
// 1310 of ten fields in December 2025 and eleven (the capacity) in January 2026; IND_COMB of 1010;
// a second export byte-equal; another company none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "import/stock/uCadastrosCombustivelDBMGR.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "support/CenarioLivros.h"

namespace escrita {
namespace Bloco1CombustivelTest_ {

using C = teste::TCenarioLivros;

// A nozzle's sales of the day: pump, nozzle, opening and closing readings.
struct TVendaTeste {
  int Bomba, Bico;
  double Ini, Fim;
};
// One day movement of a tank: key, tank, date, opening stock, received, closing stock, its sales.
struct TMovimentoTeste {
  int Chave, Tanque;
  TDateTime Data;
  double Abertura, Recebido, Fechamento;
  std::vector<TVendaTeste> Vendas;
};

class Bloco1Combustivel : public TExportacaoEfdTeste {
protected:
  teste::TCenarioLivros FCenario{FBanco.Conexao()};
  TComponent FDono2{nullptr};

  template <class TMgr>
  TMgr* Abre(TMgr* m, const char* prTabela) {
    m->CommandText(std::string("select * from ") + prTabela + " where 1 = 0");
    return m;
  }
  void Estacao() {
    Parametros(C::cEmpresa);
    Parametros(C::cEmpresaDestino);
    Exec("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'L', 'Litro')");
    Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (7, '501', "
         "'Gasolina comum', 'GC', 91)");
    auto* t = Abre(TOKA_EMP_TCADTANQUEMGR::CreateMgr(&FDono2, true), "OKA_EMP_TCADTANQUE");
    for (int k : {1, 2}) {
      t->Append();
      t->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
      t->FN("BDCODTANQUE").SetAsInteger(k);
      t->FN("BDNUMERO").SetAsInteger(k);
      t->FN("BDCODPROD").SetAsInteger(501);
      t->FN("BDCAPTANQUE").SetAsInteger(k == 1 ? 15000 : 10000);
      t->Post();
    }
    auto* p = Abre(TOKA_EMP_TCADBOMBAMGR::CreateMgr(&FDono2, true), "OKA_EMP_TCADBOMBA");
    for (int k : {1, 2, 3}) {
      p->Append();
      p->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
      p->FN("BDCODBOMBA").SetAsInteger(k);
      p->FN("BDSERIE").SetAsString("S" + std::to_string(k));
      p->FN("BDFABRICANTE").SetAsString(k == 1 ? std::string(70, 'F') + "0123456789" : std::string("Fabricante"));
      p->FN("BDMODELO").SetAsString("M" + std::to_string(k));
      p->FN("BDMEDIDOR").SetAsInteger(1);
      if (k == 3) {
        // Its seal, typed on the pump's screen and saved with it.
        TOKA_EMP_TCADLACREMGR* l = p->GetOKA_EMP_TCADLACREDBMGR();
        l->Append();
        l->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
        l->FN("BDCODBOMBA").SetAsInteger(3);
        l->FN("BDCODLACRE").SetAsInteger(1);
        l->FN("BDNUMERO").SetAsString("L-0001");
        l->FN("BDDTLACRACAO").SetAsDateTime(EncodeDate(2025, 6, 1));
        l->Post();
      }
      p->Post();
    }
    // Pump 1: nozzle 11 in use, nozzle 12 ended in November; pump 3: nozzle 31 of tank 2.
    auto* b = Abre(TOKA_EMP_TCADBICOMGR::CreateMgr(&FDono2, true), "OKA_EMP_TCADBICO");
    struct TBico {
      int Tanque, Bomba, Bico, Numero;
      TDateTime Fim;
    };
    for (const TBico& x : {TBico{1, 1, 1, 11, TDateTime()}, TBico{1, 1, 2, 12, EncodeDate(2025, 11, 30)},
                           TBico{2, 3, 1, 31, TDateTime()}, TBico{2, 2, 1, 21, TDateTime()}}) {
      b->Append();
      b->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
      b->FN("BDCODTANQUE").SetAsInteger(x.Tanque);
      b->FN("BDCODBOMBA").SetAsInteger(x.Bomba);
      b->FN("BDCODBICO").SetAsInteger(x.Bico);
      b->FN("BDNUMERO").SetAsInteger(x.Numero);
      b->FN("BDDTINIUSO").SetAsDateTime(EncodeDate(2025, 1, 1));
      if (!x.Fim.IsEmpty()) b->FN("BDDTFIMUSO").SetAsDateTime(x.Fim);
      b->Post();
    }
  }
  void Movimentos(const std::vector<TMovimentoTeste>& prMovimentos) {
    auto* m = Abre(TOKA_EMP_TMOVCOMBMGR::CreateMgr(&FDono2, true), "OKA_EMP_TMOVCOMB");
    for (const TMovimentoTeste& x : prMovimentos) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
      m->FN("BDCHAVE").SetAsInteger(x.Chave);
      m->FN("BDCODTANQUE").SetAsInteger(x.Tanque);
      m->FN("BDDATAMOV").SetAsDateTime(x.Data);
      m->FN("BDESTOQUEINI").SetAsFloat(x.Abertura);
      m->FN("BDVOLRECDIA").SetAsFloat(x.Recebido);
      m->FN("BDVOLDISP").SetAsFloat(x.Abertura + x.Recebido);
      m->FN("BDVOLTOTSAI").SetAsFloat(x.Abertura + x.Recebido - x.Fechamento);
      m->FN("BDESTOQUEESCRITU").SetAsFloat(x.Fechamento);
      m->FN("BDVLRPERDA").SetAsFloat(0);
      m->FN("BDVLRGANHO").SetAsFloat(0.5);
      m->FN("BDESTOQUEFIM").SetAsFloat(x.Fechamento + 0.5);
      // The sales rows typed on the movement's screen, saved with it.
      for (const TVendaTeste& y : x.Vendas) Venda(m->GetOKA_EMP_TMOVCOMBVENDASDBMGR(), x.Chave, x.Tanque, y);
      m->Post();
    }
  }
  static void Venda(TOKA_EMP_TMOVCOMBVENDASMGR* v, int prChave, int prTanque, const TVendaTeste& prVenda) {
    const int prBomba = prVenda.Bomba, prBico = prVenda.Bico;
    const double prIni = prVenda.Ini, prFim = prVenda.Fim;
    v->Append();
    v->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
    v->FN("BDCHAVE").SetAsInteger(prChave);
    v->FN("BDCHAVEVENDAS").SetAsInteger(prBomba * 10 + prBico);
    v->FN("BDCODTANQUE").SetAsInteger(prTanque);
    v->FN("BDCODBOMBA").SetAsInteger(prBomba);
    v->FN("BDCODBICO").SetAsInteger(prBico);
    v->FN("BDNUMINTER").SetAsInteger(3);
    v->FN("BDMOTIVOINTER").SetAsString("Troca | de lacre " + std::string(50, 'x'));
    v->FN("BDNOMTECNICO").SetAsString("Tecnico de manutencao de bombas da rede");
    v->FN("BDCNPJEMP").SetAsString("11.222.333/0001-81");
    v->FN("BDCPFTECNICO").SetAsString("000.000.000-00");
    v->FN("BDVLRLEITURAINI").SetAsFloat(prIni);
    v->FN("BDVLRLEITURAFIM").SetAsFloat(prFim);
    v->FN("BDAFERICOES").SetAsFloat(0);
    v->FN("BDVOLVENDAS").SetAsFloat(prFim - prIni);
    v->Post();
  }
  static std::vector<std::string> Registros(const std::string& prArquivo) {
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasEfd(prArquivo))
      if (l.rfind("|13", 0) == 0) w.push_back(l);
    return w;
  }
};

TEST_F(Bloco1Combustivel, DayMovementByProductAndTankWithTheNozzlesAndThePumpsWithSales) {
  Estacao();
  Movimentos({{1, 1, EncodeDate(2025, 12, 1), 1000, 500, 1200, {{1, 1, 5000, 5300}}},
              {2, 2, EncodeDate(2025, 12, 1), 400, 0, 350, {{3, 1, 100, 150}}},
              {3, 1, EncodeDate(2025, 12, 2), 1200, 0, 1100, {}}});

  const std::string w = Exporta(C::cEmpresa, 2025, 12);
  const std::string w1320 = "|3|Troca  de lacre " + std::string(33, 'x') + "|Tecnico de manutencao de bomba|11222333000181||";
  const std::vector<std::string> wEsperado{
      "|1300|GC|01122025|1400,000|500,000|1900,000|350,000|1550,000|0,000|1,000|1551,000|",
      "|1310|1|1000,000|500,000|1500,000|300,000|1200,000|0,000|0,500|1200,500|",
      "|1320|11" + w1320 + "5300,000|5000,000|0,000|300,000|",
      "|1310|2|400,000|0,000|400,000|50,000|350,000|0,000|0,500|350,500|",
      "|1320|31" + w1320 + "150,000|100,000|0,000|50,000|",
      // The second day: no sales.
      "|1300|GC|02122025|1200,000|0,000|1200,000|100,000|1100,000|0,000|0,500|1100,500|",
      "|1310|1|1200,000|0,000|1200,000|100,000|1100,000|0,000|0,500|1100,500|",
      // Pump 1 without seals: its nozzle in use only; pump 2 without sales: none.
      "|1350|S1|" + std::string(60, 'F') + "|M1|1|",
      "|1370|11|GC|1|",
      "|1350|S3|Fabricante|M3|1|",
      "|1360|L-0001|01062025|",
      "|1370|31|GC|2|"};
  EXPECT_EQ(Registros(w), wEsperado) << w;
  for (const auto& l : teste::LinhasEfd(w)) {
    if (l.rfind("|1010|", 0) == 0) {
      EXPECT_EQ(l.substr(0, 12), "|1010|N|N|S|");
    }
  }
  EXPECT_EQ(Exporta(C::cEmpresa, 2025, 12), w);
  EXPECT_TRUE(Registros(Exporta(C::cEmpresaDestino, 2025, 12)).empty());
}

TEST_F(Bloco1Combustivel, TheTankCapacityFrom2026) {
  Estacao();
  Movimentos({{1, 1, EncodeDate(2026, 1, 5), 1000, 0, 900, {}}});
  const std::vector<std::string> w = Registros(Exporta(C::cEmpresa, 2026, 1));
  ASSERT_GE(w.size(), 2u);
  EXPECT_EQ(w[1], "|1310|1|1000,000|0,000|1000,000|100,000|900,000|0,000|0,500|900,500|15000|");
}

}  // namespace Bloco1CombustivelTest_
}  // namespace escrita
