// Block K of the EFD ICMS/IPI export from rows staged by the block K records and confirmed through
// the review run, as an import leaves them: K001 (data declared whenever the block carries a line),
// K010 from 202301 by the company's layout indicator, K100, K200 grouped, K220 of the dates of the
// period, K230/K250 with their inputs, K210/K215, K280 and the database's joint production lines
// (K290 to K302) after K280; items without export code written with the product number; a second
// export byte-equal; another company and a period of 2016 without the newer registers.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "import/sped/uImportacaoEstoqueEscrituradoK200MGR.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/stock/uBlocoKDBMGR.h"
#include "import/stock/uImportacaoBlocoK.h"
#include "import/stock/uImportacaoProducaoConjunta.h"
#include "import/stock/uProducaoConjuntaDBMGR.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/CenarioLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace BlocoKTest_ {

class BlocoK : public TExportacaoEfdTeste {
protected:
  static constexpr int cEmp = teste::TCenarioLivros::cEmpresa;
  teste::TCenarioLivros FCenario{FBanco.Conexao()};
  TObjListaDAOConsulta FConsulta{nullptr};

  void SetUp() override {
    TExportacaoEfdTeste::SetUp();
    for (auto [k, ex] : {std::pair{1, "0"}, {2, "1"}, {3, "2"}})
      Exec("UPDATE OR INSERT INTO OKA_BASE_TTABCODPOS (BDCODPOSSE, BDDESCPOSSE, BDCODPOSSEEX) VALUES (" +
           std::to_string(k) + ", 'Posse', '" + ex + "') MATCHING (BDCODPOSSE)");
    Exec("UPDATE OR INSERT INTO TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) VALUES (91, 'KG', 'Quilograma') "
         "MATCHING (BDCODUNIMED)");
    // Products P1 to P4 (701 to 704); the company of destination has P1 too.
    for (auto [e, p, s] : {std::tuple{cEmp, "701", "P1"}, {cEmp, "702", "P2"}, {cEmp, "703", "P3"}, {cEmp, "704", "P4"},
                           {teste::TCenarioLivros::cEmpresaDestino, "801", "P1"}})
      Exec("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) VALUES (" +
           std::to_string(e) + ", '" + p + "', 'Produto " + p + "', '" + s + "', 91)");
  }

  bool Confirma(TComponent* prSessao, const std::vector<TDAOFactory*>& prNodos) {
    auto* u = new TUtilImportacao_Padrao_YK_Treeview(prSessao);
    u->SetListaDAO(prNodos);
    u->SetSemTela(true);
    return u->ExecutaImportacao();
  }
  void ConfereTudo() {
    Conferir();
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  // Layout indicator of the company's parameters from prRef.
  void Indicador(int prRef, int prInd) {
    ParametrosCom(cEmp, prRef, [prInd](TOKA_INT_TSPEDICMSMGR& m) { m.FN("BDINDK010").SetAsInteger(prInd); });
  }

  struct TEstoque {
    const char* Item;
    const char* Qtd;
    int Mes = 3;
  };
  void Estoques(int prEmp, const std::vector<TEstoque>& prLinhas, int prAno = 2024) {
    auto* s = new TComponent(FDono.get());
    auto* r = new TImportacaoK200(s);
    for (const auto& l : prLinhas) {
      r->InicializaVariaveis();
      r->SetCodEmpLay(prEmp);
      r->SetCodProdArqLay(l.Item);
      r->SetCodPosseLay(0);
      r->SetIETerLay("#");
      r->SetCGCTerLay("#");
      r->SetDataEstFimLay(EncodeDate(prAno, l.Mes, DaysInAMonth(prAno, l.Mes)));
      r->SetQtdEstoqueLay(Currency::Parse(l.Qtd));
      r->SetRefLanLay(prAno * 100 + l.Mes);
      r->SetRegistro();
    }
    r->GetOKA_EMP_TMOVK200()->CommitRetanning();
    ASSERT_TRUE(Confirma(s, {r->GetOKA_EMP_TMOVK200()}));
  }

  struct TInsumo {
    const char* Item;
    double Qtd;
  };
  struct TOrdem {
    int Registro;  // 0 K230, 1 K250
    std::string Codigo;
    const char* Item;
    double Qtd;
    std::vector<TInsumo> Insumos;
    bool SemFim = false;
  };
  void Producao(int prEmp, const std::vector<TOrdem>& prOrdens) {
    auto* s = new TComponent(FDono.get());
    auto* r = new TImportacaoK230K250(s);
    auto* f = r->GetImportacaoK235K255();
    for (const auto& o : prOrdens) {
      r->InicializaVariaveis();
      r->SetCodRegistro(o.Registro);
      r->SetCodEmpLay(prEmp);
      r->SetDataProdIniLay(EncodeDate(2024, 3, 5));
      if (!o.SemFim) r->SetDataProdFinLay(EncodeDate(2024, 3, 20));
      r->SetOrdemProdLay(o.Codigo);
      r->SetCodProdArqLay(o.Item);
      r->SetQtdProdLay(o.Qtd);
      r->SetRegistro();
      for (const auto& i : o.Insumos) {
        f->InicializaVariaveis();
        f->SetCodRegistro(o.Registro);
        f->SetCodEmpLay(prEmp);
        f->SetDataSaidaLay(EncodeDate(2024, 3, 6));
        f->SetCodProdArqLay(i.Item);
        f->SetQtdLay(i.Qtd);
        f->SetChave(r->GetChaveSeqLay());
        f->SetCodProProduzido(r->GetCodProdArqLay());
        f->SetRegistro();
      }
    }
    auto* m = r->GetOKA_EMP_TMOVK230_K250();
    m->CommitRetanning();
    m->GetOKA_EMP_TMOVOSINSUMOSK235_K255()->CommitRetanning();
    ASSERT_TRUE(Confirma(s, {m}));
  }

  void Movimentos(const std::vector<std::tuple<TDateTime, const char*, const char*>>& prLinhas) {
    auto* s = new TComponent(FDono.get());
    auto* r = new TImportacaoK220(s);
    for (const auto& [d, o, p] : prLinhas) {
      r->InicializaVariaveis();
      r->SetCodEmpLay(cEmp);
      r->SetDataMovLay(d);
      r->SetCodProdOriArqLay(o);
      r->SetCodProdDestArqLay(p);
      r->SetQuantidadeLay(Currency(2));
      r->SetQuantidadeDestLay(Currency(1));
      r->SetRegistro();
    }
    r->GetOKA_EMP_TMOVESTOQUEK220()->CommitRetanning();
    ASSERT_TRUE(Confirma(s, {r->GetOKA_EMP_TMOVESTOQUEK220()}));
  }

  void Desmontagem(int prRef, const char* prItem, const char* prFilho) {
    auto* s = new TComponent(FDono.get());
    auto* r = new TImportacaoK210(s);
    r->InicializaVariaveis();
    r->SetCodEmpLay(cEmp);
    r->SetRefLanLay(prRef);
    r->SetDataIniProdLay(EncodeDate(prRef / 100, prRef % 100, 2));
    r->SetDataFimProdLay(EncodeDate(prRef / 100, prRef % 100, 3));
    r->SetOrdemProdLay("D-1");
    r->SetCodProdArqLay(prItem);
    r->SetQtdProdLay(Currency(5));
    r->SetRegistro();
    auto* f = r->GetImportacaoK215();
    f->Inicializar();
    f->SetCodEmpLay(cEmp);
    f->SetChaveLay(r->GetChaveLay());
    f->SetCodSaidaLay(prFilho);
    f->SetQtdProdLay(Currency(3));
    f->SetRegistro();
    auto* m = r->GetOKA_EMP_TMOVK210();
    m->CommitRetanning();
    m->GetOKA_EMP_TMOVK215()->CommitRetanning();
    ASSERT_TRUE(Confirma(s, {m}));
  }

  void Correcoes(int prRef, const std::vector<std::pair<const char*, const char*>>& prLinhas) {
    auto* s = new TComponent(FDono.get());
    auto* r = new TImportacaoK280(s, &FConsulta);
    for (const auto& [item, qtd] : prLinhas) {
      r->InicializaVariaveis();
      r->SetCodEmpLay(cEmp);
      r->SetReferenciaLay(prRef);
      r->SetDataEstqLay(EncodeDate(2023, 12, 31));
      r->SetCodProdArqLay(item);
      r->SetQtdCorPosLay(Currency::Parse(qtd));
      r->SetQtdCorNegLay(Currency(0));
      r->SetCodPosseLay(0);
      r->SetRegistro();
    }
    r->GetOKA_EMP_TMOVK280()->CommitRetanning();
    ASSERT_TRUE(Confirma(s, {r->GetOKA_EMP_TMOVK280()}));
  }

  void ProducaoConjunta(int prRef) {
    auto* s = new TComponent(FDono.get());
    auto* r = new TImportacaoK290(s);
    r->InicializaVariaveis();
    r->SetCodEmpLay(cEmp);
    r->SetRefLanLay(prRef);
    r->SetDataIniLay(EncodeDate(prRef / 100, prRef % 100, 4));
    r->SetOrdemProdLay("OC-1");
    r->SetRegistro();
    for (auto* f : std::vector<TImportacaoINSUMOK290_K300*>{r->GetImportacaoK291(), r->GetImportacaoK292()}) {
      f->InicializaVariaveis();
      f->SetCodEmpLay(cEmp);
      f->SetChaveLay(r->GetChaveLay());
      f->SetCodProdArqLay(f == r->GetImportacaoK291() ? "P1" : "P3");
      f->SetQtdItemLay(Currency::Parse("1.5"));
      f->SetRegistro();
    }
    auto* m = r->GetOKA_EMP_TMOVK290();
    m->CommitRetanning();
    for (TDAOFactory* d : std::vector<TDAOFactory*>{m->GetDaoItemProduzido(), m->GetDaoInsumoConsumido()}) d->CommitRetanning();
    ASSERT_TRUE(Confirma(s, {m}));
  }

  // A repair of P1 (K260) consuming P2 (K265), and a correction of January's production of P1
  // (K270, origin 2) with the correction of its input P2 substituted by P3 (K275), of reference prRef.
  void ReparoECorrecao(int prRef) {
    auto* s = new TComponent(FDono.get());
    auto* r = new TImportacaoK260(s);
    r->IniciaVariaveis();
    r->SetCodEmpLay(cEmp);
    r->SetRefLanLay(prRef);
    r->SetOrdemProdLay("R-1");
    r->SetCodSaidaLay("P1");
    r->SetDataIniProdLay(EncodeDate(2024, 3, 10));
    r->SetQtdSaidaLay(Currency(4));
    r->SetDataFimProdLay(EncodeDate(2024, 3, 12));
    r->SetQtdRetorno(Currency(3));
    r->SetRegistro();
    auto* f = r->GetImportacaoK265();
    f->IniciaVariaveis();
    f->SetCodEmpLay(cEmp);
    f->SetChaveLay(r->GetChaveLay());
    f->SetCodSaidaLay("P2");
    f->SetQtdConsumida(Currency(1));
    f->SetQtdRetornada(Currency(0));
    f->SetRegistro();
    auto* m = r->GetOKA_EMP_TMOVK260();
    m->CommitRetanning();
    m->GetOKA_EMP_TMOVK265()->CommitRetanning();
    ASSERT_TRUE(Confirma(s, {m}));

    auto* s2 = new TComponent(FDono.get());
    auto* c = new TImportacaoK270(s2, &FConsulta);
    c->IniciaVariaveis();
    c->SetCodEmpLay(cEmp);
    c->SetRefLanLay(prRef);
    c->SetDataIniProdLay(EncodeDate(2024, 1, 1));
    c->SetDataFimProdLay(EncodeDate(2024, 1, 31));
    c->SetOrdemProdLay("OP-J");
    c->SetCodSaidaLay("P1");
    c->SetQtdPositivaLay(Currency(0));
    c->SetQtdNegativa(Currency(2));
    c->SetCodOrigemLay("2");
    c->SetRegistro();
    auto* g = c->GetImportacaoK275();
    g->InicializaVariaveis();
    g->SetCodEmpLay(cEmp);
    g->SetChaveLay(c->GetChaveLay());
    g->SetCodProdArqLay("P2");
    g->SetQtdPositivaLay(Currency(1));
    g->SetQtdNegativaLay(Currency(0));
    g->SetCodProdArqSubLay("P3");
    g->SetRegistro();
    auto* m2 = c->GetOKA_EMP_TMOVK270();
    m2->CommitRetanning();
    m2->GetOKA_EMP_TMOVK275()->CommitRetanning();
    ASSERT_TRUE(Confirma(s2, {m2}));
  }
};

TEST_F(BlocoK, NothingGivesTheEmptyFrameAndTheProcedureLinesAloneDeclareData) {
  Parametros(cEmp);
  const std::vector<std::string> wVazio{"|K001|1|", "|K990|2|"};
  EXPECT_EQ(Bloco(Exporta(cEmp, 2024, 3), 'K'), wVazio);

  // Joint production only: the database's lines open the block with data.
  ProducaoConjunta(202403);
  ConfereTudo();
  const std::vector<std::string> wConjunta{"|K001|0|", "|K010|0|", "|K100|01032024|31032024|", "|K290|04032024||OC-1|",
                                           "|K291|P1|1,500000|", "|K990|6|"};
  const std::string wArquivo = Exporta(cEmp, 2024, 3);
  EXPECT_EQ(Bloco(wArquivo, 'K'), wConjunta) << "simplified layout: K292 not written";
  EXPECT_NE(wArquivo.find("|0200|P1|"), std::string::npos);
  EXPECT_NE(wArquivo.find("|9900|K291|1|"), std::string::npos);
  Indicador(202301, 1);
  EXPECT_EQ(Bloco(Exporta(cEmp, 2024, 3), 'K'),
            (std::vector<std::string>{"|K001|0|", "|K010|1|", "|K100|01032024|31032024|", "|K290|04032024||OC-1|",
                                      "|K291|P1|1,500000|", "|K292|P3|1,500000|", "|K990|7|"}));
  Indicador(202302, 2);
  EXPECT_EQ(Bloco(Exporta(cEmp, 2024, 3), 'K'), wVazio) << "stock balances only";
  // Only K280 rows: the block declares data.
  Correcoes(202405, {{"P2", "4"}});
  EXPECT_EQ(Bloco(Exporta(cEmp, 2024, 5), 'K'),
            (std::vector<std::string>{"|K001|0|", "|K010|2|", "|K100|01052024|31052024|", "|K280|31122023|P2|4,000||0||",
                                      "|K990|5|"}));
  ConfereTudo();
}

TEST_F(BlocoK, RegistersFollowTheLayoutIndicatorWithInputsUnderTheirOrders) {
  Indicador(201001, 1);
  Estoques(cEmp, {{"P1", "2"}, {"P1", "3,5"}, {"P4", "0"}, {"P2", "9", 4}});
  Producao(cEmp, {{0, std::string(35, 'A'), "P1", 10, {{"P2", 1}, {"P3", 2.5}, {"P4", 0.1234567}}},
                  {0, "OP-2", "P2", 3, {}, true},
                  {1, "", "P3", 4, {{"P2", 1.25}}}});
  Movimentos({{EncodeDate(2024, 3, 31), "P1", "P2"}, {EncodeDate(2024, 4, 1), "P2", "P3"}});
  Desmontagem(202403, "P1", "P2");
  Correcoes(202403, {{"P3", "0"}});
  ProducaoConjunta(202403);
  // P4 loses its export code after the import: written with its number, and still declared.
  Exec("UPDATE TCADPRO_VINC SET BDCODSAIDA = NULL WHERE BDCODEMP = 7 AND BDCODPROD = '704'");
  ConfereTudo();

  const std::string wOrdem(30, 'A');
  const std::vector<std::string> wCompleto{
      "|K001|0|",
      "|K010|1|",
      "|K100|01032024|31032024|",
      "|K200|31032024|P1|5,500|0||",
      "|K200|31032024|704|0,000|0||",
      "|K210|02032024|03032024|D-1|P1|5,000|",
      "|K215|P2|3,000|",
      "|K220|31032024|P1|P2|2,000|1,000|",
      "|K230|05032024|20032024|" + wOrdem + "|P1|10,000000|",
      "|K235|06032024|P2|1,000000||",
      "|K235|06032024|P3|2,500000||",
      "|K235|06032024|704|0,123457||",
      "|K230|05032024||OP-2|P2|3,000000|",
      "|K250|05032024|P3|4,000|",
      "|K255|06032024|P2|1,250||",
      "|K280|31122023|P3|||0||",
      "|K290|04032024||OC-1|",
      "|K291|P1|1,500000|",
      "|K292|P3|1,500000|",
      "|K990|20|"};
  const std::string wArquivo = Exporta(cEmp, 2024, 3);
  EXPECT_EQ(Bloco(wArquivo, 'K'), wCompleto);
  EXPECT_NE(wArquivo.find("|0200|704|"), std::string::npos) << "the item without export code is declared";
  EXPECT_EQ(Exporta(cEmp, 2024, 3), wArquivo) << "a second export is byte-equal";

  // Simplified: no K210/K215, no inputs; stock balances: K200 and K280 only.
  Indicador(202301, 0);
  const std::vector<std::string> wSimplificado{
      "|K001|0|", "|K010|0|", "|K100|01032024|31032024|", "|K200|31032024|P1|5,500|0||", "|K200|31032024|704|0,000|0||",
      "|K220|31032024|P1|P2|2,000|1,000|", "|K230|05032024|20032024|" + wOrdem + "|P1|10,000000|",
      "|K230|05032024||OP-2|P2|3,000000|", "|K250|05032024|P3|4,000|", "|K280|31122023|P3|||0||",
      "|K290|04032024||OC-1|", "|K291|P1|1,500000|", "|K990|13|"};
  EXPECT_EQ(Bloco(Exporta(cEmp, 2024, 3), 'K'), wSimplificado);
  Indicador(202302, 2);
  EXPECT_EQ(Bloco(Exporta(cEmp, 2024, 3), 'K'),
            (std::vector<std::string>{"|K001|0|", "|K010|2|", "|K100|01032024|31032024|", "|K200|31032024|P1|5,500|0||",
                                      "|K200|31032024|704|0,000|0||", "|K280|31122023|P3|||0||", "|K990|7|"}));

  // April: only the stock of April (the K220 of April 1 belongs to April's dates).
  EXPECT_EQ(Bloco(Exporta(cEmp, 2024, 4), 'K'),
            (std::vector<std::string>{"|K001|0|", "|K010|2|", "|K100|01042024|30042024|", "|K200|30042024|P2|9,000|0||",
                                      "|K990|5|"}));
  // Another company: nothing.
  Parametros(teste::TCenarioLivros::cEmpresaDestino);
  EXPECT_EQ(Bloco(Exporta(teste::TCenarioLivros::cEmpresaDestino, 2024, 3), 'K'),
            (std::vector<std::string>{"|K001|1|", "|K990|2|"}));
  ConfereTudo();
}

TEST_F(BlocoK, BeforeTheNewerLayoutsTheBlockHasNoK010AndOlderRegistersAreLeftOut) {
  Parametros(cEmp);
  // December 2022: complete layout without K010; a K220 of 2017 has no destination quantity.
  Estoques(cEmp, {{"P1", "1", 12}}, 2022);
  Desmontagem(202212, "P2", "P3");
  EXPECT_EQ(Bloco(Exporta(cEmp, 2022, 12), 'K'),
            (std::vector<std::string>{"|K001|0|", "|K100|01122022|31122022|", "|K200|31122022|P1|1,000|0||",
                                      "|K210|02122022|03122022|D-1|P2|5,000|", "|K215|P3|3,000|", "|K990|6|"}));
  Movimentos({{EncodeDate(2017, 12, 31), "P1", "P2"}});
  EXPECT_EQ(Bloco(Exporta(cEmp, 2017, 12), 'K'),
            (std::vector<std::string>{"|K001|0|", "|K100|01122017|31122017|", "|K220|31122017|P1|P2|2,000|", "|K990|4|"}));
  // June 2016: K200 written, K210 of the month not loaded.
  Estoques(cEmp, {{"P2", "2", 6}}, 2016);
  Desmontagem(201606, "P2", "P3");
  EXPECT_EQ(Bloco(Exporta(cEmp, 2016, 6), 'K'),
            (std::vector<std::string>{"|K001|0|", "|K100|01062016|30062016|", "|K200|30062016|P2|2,000|0||", "|K990|4|"}));
  // Before 2016 there is no block K.
  EXPECT_TRUE(Bloco(Exporta(cEmp, 2015, 12), 'K').empty());
  ConfereTudo();
}

TEST_F(BlocoK, AStockFileImportedComesBackAsTheSameK200Lines) {
  Indicador(201001, 1);
  const auto wArq = FPasta / "estoque.txt";
  {
    std::ofstream o(wArq, std::ios::binary);
    o << "20240331,P1,12.5,0,,,\r\n\"20240331\",P2,0,0,,,\r\n20240430,P3,1,0,,,\r\n";
  }
  std::vector<std::string> wRetidas;
  {
    teste::TRevisaoSpedSemTela wRevisao(&wRetidas);
    auto* w = TImportacaoEstoqueEscrituradoK200MGR::CreateMgr(FDono.get());
    w->SetCodEmp(cEmp);
    w->SetDataIni(EncodeDate(2024, 3, 1));
    w->SetDataFim(EncodeDate(2024, 3, 31));
    w->SetArquivo(wArq.string());
    w->Execute();
  }
  EXPECT_TRUE(wRetidas.empty());
  ConfereTudo();
  std::vector<std::string> wK200;
  for (const auto& l : Bloco(Exporta(cEmp, 2024, 3), 'K'))
    if (l.rfind("|K200|", 0) == 0) wK200.push_back(l);
  EXPECT_EQ(wK200, (std::vector<std::string>{"|K200|31032024|P1|12,500|0||", "|K200|31032024|P2|0,000|0||"}));
}

TEST_F(BlocoK, StockAndProductionImportedFromASpedFileComeBackAsTheSameLinesOnceForEachCompany) {
  Indicador(201001, 1);
  ParametrosCom(teste::TCenarioLivros::cEmpresaDestino, 201001,
                [](TOKA_INT_TSPEDICMSMGR& m) { m.FN("BDINDK010").SetAsInteger(1); });
  // The company of destination registers the items too (P1 is 801 there).
  for (auto [p, c] : {std::pair{"802", "P2"}, {"803", "P3"}})
    Exec(std::string("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) VALUES (9, '") +
         p + "', 'Produto " + p + "', '" + c + "', 91)");
  const std::vector<std::string> wBlocoK = {"|K200|31032024|P1|12,500|0||", "|K230|05032024|20032024|OP-1|P1|10,000000|",
                                            "|K235|06032024|P2|1,000000||", "|K235|06032024|P3|2,500000||"};
  std::vector<std::unique_ptr<TCheckBox_Padrao_KVT>> wCaixas;
  std::vector<std::string> wRetidas;
  auto wRevisao = std::make_unique<teste::TRevisaoSpedSemTela>(&wRetidas);
  auto wImporta = [&](int prEmp, const std::string& prCNPJ) {
    Exec("UPDATE TEMPRESAS SET BDCNPJEMP = '" + prCNPJ + "' WHERE BDCODEMP = " + std::to_string(prEmp));
    const auto wArq = FPasta / ("bloco-k-" + std::to_string(prEmp) + ".txt");
    {
      std::ofstream o(wArq, std::ios::binary);
      o << "|0000|017|0|01032024|31032024|EMPRESA|" << TiraTodosSinais(prCNPJ) << "||SP|123|3550308||A|0|\r\n|0001|0|\r\n"
        << "|0990|3|\r\n|K001|0|\r\n|K100|01032024|31032024|\r\n";
      for (const std::string& l : wBlocoK) o << l << "\r\n";
      o << "|K990|" << wBlocoK.size() + 3 << "|\r\n|9999|" << wBlocoK.size() + 8 << "|\r\n";
    }
    auto w = teste::ImportadorSpedTeste(FDono.get(), prEmp, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                                        wArq.string(), wCaixas);
    w->Execute();
    EXPECT_TRUE(wRetidas.empty()) << ::testing::PrintToString(wRetidas);
    ConfereTudo();
  };
  auto wLinhasK = [&](int prEmp) {
    std::vector<std::string> r;
    for (const auto& l : Bloco(Exporta(prEmp, 2024, 3), 'K'))
      for (const char* reg : {"|K200|", "|K230|", "|K235|"})
        if (l.rfind(reg, 0) == 0) r.push_back(l);
    return r;
  };
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    const char* FCNPJ;
  };
  for (const TCaso& c : std::vector<TCaso>{{"the company", cEmp, "12.345.678/0001-95"},
                                           {"the same file again", cEmp, "12.345.678/0001-95"},
                                           {"another company", teste::TCenarioLivros::cEmpresaDestino, "98.765.432/0001-98"}}) {
    SCOPED_TRACE(c.FNome);
    wImporta(c.FEmpresa, c.FCNPJ);
    EXPECT_EQ(wLinhasK(c.FEmpresa), wBlocoK);
  }
  wRevisao.reset();
  EXPECT_EQ(wLinhasK(cEmp), wBlocoK) << "the other company's import left the first one's rows alone";
}

TEST_F(BlocoK, RepairsAndCorrectionsCarryTheirDetailsOnlyUnderTheCompleteLayout) {
  Indicador(201001, 1);
  ReparoECorrecao(202403);
  ConfereTudo();
  const std::vector<std::string> wCompleto{"|K001|0|",
                                           "|K010|1|",
                                           "|K100|01032024|31032024|",
                                           "|K260|R-1|P1|10032024|4,000|12032024|3,000|",
                                           "|K265|P2|1,000|0,000|",
                                           "|K270|01012024|31012024|OP-J|P1||2,000|2|",
                                           "|K275|P2|1,000||P3|",
                                           "|K990|8|"};
  const std::string wArquivo = Exporta(cEmp, 2024, 3);
  EXPECT_EQ(Bloco(wArquivo, 'K'), wCompleto);
  EXPECT_NE(wArquivo.find("|0200|P3|"), std::string::npos) << "the substitute is declared";
  // Simplified: K270 without its K275, no K260.
  Indicador(202301, 0);
  EXPECT_EQ(Bloco(Exporta(cEmp, 2024, 3), 'K'),
            (std::vector<std::string>{"|K001|0|", "|K010|0|", "|K100|01032024|31032024|",
                                      "|K270|01012024|31012024|OP-J|P1||2,000|2|", "|K990|5|"}));
  // April: the March rows are not of its reference.
  EXPECT_EQ(Bloco(Exporta(cEmp, 2024, 4), 'K'), (std::vector<std::string>{"|K001|1|", "|K990|2|"}));
}

}  // namespace BlocoKTest_
}  // namespace escrita
