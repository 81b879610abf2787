// Block A of the EFD Contribuições from service entries typed on the service screens, with their
// A170 rows as the item grid stores them: a provided service with several A170 rows of two CST, a
// cancelled service taken, a service taken without A170 rows, an imported service whose note value
// is 0; the A010 of their establishment, the participant in 0150, the block's frame and block 9.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/TelaContribuicoes.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::contribuicoes {
namespace BlocoAContribuicoesTest_ {

using teste::TCenarioLivros;

class ContribuicoesBlocoA : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};

  void SetUp() override {
    // The official CST tables of the codes used.
    for (int c : {1, 49, 50}) {
      const std::string k = std::to_string(c), t = (c < 10 ? "0" : "") + k;
      FBanco.Conexao().ExecSQL("update or insert into OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) values (" + k + ", '" +
                               t + "') matching (BDCODCSTPIS)");
      FBanco.Conexao().ExecSQL("update or insert into OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) values (" + k + ", '" +
                               t + "') matching (BDCODCSTCOF)");
    }
  }
  // The company's CNPJ as its registration screen keeps it.
  void Cnpj() { FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCNPJEMP = '11.222.333/0001-81' where BDCODEMP = 7"); }
  void Parametros(const char* prSoComValores = "FALSE", int prIncidencia = 2) {
    auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&FDono, true);
    m->Append();
    m->SetCODEMP(7);
    m->SetCODIGO(1);
    m->SetREFERENCIA(202401);
    m->SetINCTRIB(prIncidencia);
    m->SetCODCRIT(3);
    m->FN("BDEXPNFCOMVALENT").SetAsString(prSoComValores);
    m->FN("BDEXPNFCOMVALSAI").SetAsString(prSoComValores);
    m->Post();
  }
  // An A170 row of a service item: (item, row, value, CST, rate PIS, rate COFINS); a row of a CST of
  // credit names the nature of its credit base (services used as inputs), as the grid asks it.
  void A170(int prChave, int prItem, int prLinha, const char* prValor, int prCst, const char* prAliqPis,
            const char* prAliqCof) {
    const std::string v = prValor;
    const bool wCredito = (prCst >= 50 && prCst <= 56) || (prCst >= 60 && prCst <= 66);
    if (wCredito)
      FBanco.Conexao().ExecSQL("update or insert into OKA_BASE_TAB_BC_CRED (BDNAT_BC_CRED, BDDESCRICAO, "
                               "BDNAT_BC_CRED_EXP) values (13, 'Serviços utilizados como insumo', 3) matching "
                               "(BDNAT_BC_CRED)");
    FBanco.Conexao().ExecSQL(
        "insert into OKA_EMP_TA170 (BDCODEMP, BDCHAVE, BDORDEM, BDNUM_ITEM, BDCODPROD, BDVL_ITEM, BDVL_DESC,"
        " BDCODCSTPIS, BDVL_BC_PIS, BDALIQ_PIS, BDVL_PIS, BDCODCSTCOF, BDVL_BC_COFINS, BDALIQ_COFINS, BDVL_COFINS,"
        " BDNAT_BC_CRED) values (7, " + std::to_string(prChave) + ", " + std::to_string(prItem) + ", " +
        std::to_string(prLinha) + ", '30', " + v + ", 0, " + std::to_string(prCst) + ", " + v + ", " + prAliqPis +
        ", " + v + " * " + prAliqPis + " / 100, " + std::to_string(prCst) + ", " + v + ", " + prAliqCof + ", " + v +
        " * " + prAliqCof + " / 100, " + (wCredito ? "13" : "null") + ")");
  }
  void Produto() {
    FBanco.Conexao().ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, "
                             "'UN', 'Unidade') matching (BDCODUNIMED)");
    FBanco.Conexao().ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '30', "
                             "'Consultoria', 91)");
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  std::string Exporta(std::vector<std::string>* prMensagens = nullptr, bool prReceitas = false,
                      std::vector<std::string>* prTitulados = nullptr) {
    teste_contribuicoes::TPasta wPasta;
    teste_contribuicoes::TTela t(wPasta.Texto(), {7}, EncodeDate(2024, 3, 1));
    auto* wReceitas = new TCheckBox_Padrao_KVT(&t.Dono);
    wReceitas->SetChecked(prReceitas);
    t.Exp->SetckCompRecPer(wReceitas);
    t.Exp->Execute();
    if (prTitulados)
      for (const TItemInconsistencia& i : t.Lista->Itens()) prTitulados->push_back(i.FTitulo + ": " + i.FMensagem);
    if (prMensagens) *prMensagens = t.Mensagens();
    return wPasta.Le("SPED_CONTRIBUICOES_000007_032024.txt");
  }
  static std::vector<std::string> BlocoA(const std::string& prArquivo) {
    std::vector<std::string> w;
    for (const std::string& l : teste::LinhasEfd(prArquivo))
      if (l.rfind("|A", 0) == 0) w.push_back(l);
    return w;
  }
};

// A provided service of 1,500.00 in two items whose A170 rows are 600.00 at CST 01 and 300.00 at
// CST 49 (item 1) and 500.00 at CST 01 (item 2): one A100 with the items' sum and the A170 totals,
// three A170 numbered 1 to 3; a cancelled service taken: COD_SIT 02, thirteen empty fields, no
// children; a service taken without A170 rows: written and told.
TEST_F(ContribuicoesBlocoA, ProvidedTakenAndCancelledServices) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  Cnpj();
  const auto p = TCenarioLivros::ServicoPrestadoPadrao();
  c.Grava(p);
  auto t = TCenarioLivros::ServicoTomadoPadrao();
  c.Grava(t);
  auto x = TCenarioLivros::ServicoTomadoPadrao();
  x.Chave = 36;
  x.Numero = "36";
  x.Situacao = 2;
  c.Grava(x);
  A170(p.Chave, 1, 1, "600", 1, "1.65", "7.6");
  A170(p.Chave, 1, 2, "300", 49, "0", "0");
  A170(p.Chave, 2, 1, "500", 1, "1.65", "7.6");
  A170(x.Chave, 1, 1, "1000", 50, "1.65", "7.6");
  Produto();
  ConfereLivros();
  Parametros();
  std::vector<std::string> wMensagens;
  const std::string wArquivo = Exporta(&wMensagens);
  const std::vector<std::string> wA = BlocoA(wArquivo);
  ASSERT_EQ(wA.size(), 9u) << wArquivo;
  EXPECT_EQ(wA[0], "|A001|0|");
  EXPECT_EQ(wA[1], "|A010|11222333000181|");
  EXPECT_EQ(wA[2], "|A100|0|1|45|00|||35||05032024|05032024|1500,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|");
  EXPECT_EQ(wA[3], "|A100|0|1|45|02|||36||||||||||||||");
  EXPECT_EQ(wA[4], "|A100|1|0|45|00|||45||05032024|05032024|1500,00|0|0,00|1400,00|18,15|1400,00|83,60|0,00|0,00|0,00|");
  EXPECT_EQ(wA[5], "|A170|1|30|Consultoria|600,00|0,00|||01|600,00|1,6500|9,90|01|600,00|7,6000|45,60|||");
  EXPECT_EQ(wA[6], "|A170|2|30|Consultoria|300,00|0,00|||49|300,00|0,0000|0,00|49|300,00|0,0000|0,00|||");
  EXPECT_EQ(wA[7], "|A170|3|30|Consultoria|500,00|0,00|||01|500,00|1,6500|8,25|01|500,00|7,6000|38,00|||");
  EXPECT_EQ(wA[8], "|A990|9|");
  EXPECT_NE(wArquivo.find("|9900|A100|3|"), std::string::npos);
  EXPECT_NE(wArquivo.find("|9900|A170|3|"), std::string::npos);
  EXPECT_NE(wArquivo.find("|0150|45|"), std::string::npos) << wArquivo;
  EXPECT_NE(wArquivo.find("|0200|30|Consultoria|"), std::string::npos) << wArquivo;
  int wSemProdutos = 0;
  for (const std::string& m : wMensagens)
    wSemProdutos += m.find("Lançamento de serviço recebido chave: 35 - Sem produtos lançados.") != std::string::npos;
  EXPECT_EQ(wSemProdutos, 1) << ::testing::PrintToString(wMensagens);
  std::vector<std::string> wTitulados;
  Exporta(nullptr, false, &wTitulados);
  EXPECT_NE(std::find(wTitulados.begin(), wTitulados.end(),
                      "Registro A100 - Nota fiscal de serviço: Lançamento de serviço recebido chave: 35 - Sem produtos "
                      "lançados."),
            wTitulados.end())
      << ::testing::PrintToString(wTitulados);
  // With documents with PIS/COFINS only: the taken ones (none, or cancelled) are neither written nor
  // counted.
  FBanco.Conexao().ExecSQL("update OKA_INT_TSPED_PIS_COFINS set BDEXPNFCOMVALENT = 'TRUE', BDEXPNFCOMVALSAI = 'TRUE'");
  const std::vector<std::string> wSo = BlocoA(Exporta());
  ASSERT_EQ(wSo.size(), 7u) << ::testing::PrintToString(wSo);
  EXPECT_EQ(wSo[2].rfind("|A100|1|0|45|00|||45|", 0), 0u);
  EXPECT_EQ(wSo[6], "|A990|7|");
}

// An imported service (A120) of a note whose value is 0: written with its whole amounts.
TEST_F(ContribuicoesBlocoA, ImportedServiceOfANoteOfValueZero) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto t = TCenarioLivros::ServicoTomadoPadrao();
  t.Itens = {{1, TCenarioLivros::cNaturezaServicoTomado, "0"}};
  c.Grava(t);
  A170(t.Chave, 1, 1, "0", 50, "1.65", "7.6");
  FBanco.Conexao().ExecSQL("insert into OKA_EMP_TA120 (BDCODEMP, BDCHAVE, BDORDEM, BDVL_TOT_SERV, BDVL_BC_PIS,"
                           " BDVL_PIS_IMP, BDDT_PAG_PIS, BDVL_BC_COFINS, BDVL_COFINS_IMP, BDDT_PAG_COFINS, BDLOC_EXE_SERV)"
                           " values (7, 35, 1, 200, 200, 3.30, '2024-03-10', 200, 15.20, '2024-03-10', 0)");
  Produto();
  Parametros();
  const std::vector<std::string> wA = BlocoA(Exporta());
  ASSERT_EQ(wA.size(), 6u) << ::testing::PrintToString(wA);
  EXPECT_EQ(wA[3], "|A120|200,00|200,00|3,30|10032024|200,00|15,20|10032024|0|");
}

// The participant of a provided service by the parameters of the period: a CPF with
// BDNAOEXPORTARPF, and a document of fourteen equal digits with BDEXPCPFCNPJA100, leave COD_PART
// empty and write no 0150; without the parameters the participant is written.
TEST_F(ContribuicoesBlocoA, ParticipantOfAProvidedServiceByTheParameters) {
  struct TCaso {
    const char* Documento;
    const char* NaoExportarPF;
    bool ValidaCPFCNPJ;
    bool Escrito;
  };
  const TCaso wCasos[] = {
      {"529.982.247-25", "TRUE", false, false},
      {"529.982.247-25", "FALSE", false, true},
      {"11.111.111/1111-11", "FALSE", true, false},
      {"11.111.111/1111-11", "FALSE", false, true},
      {"11.222.333/0001-81", "TRUE", true, true},
  };
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  Cnpj();
  const auto p = TCenarioLivros::ServicoPrestadoPadrao();
  c.Grava(p);
  A170(p.Chave, 1, 1, "1000", 1, "1.65", "7.6");
  A170(p.Chave, 2, 1, "500", 1, "1.65", "7.6");
  Produto();
  ConfereLivros();
  Parametros();
  for (const TCaso& k : wCasos) {
    SCOPED_TRACE(std::string(k.Documento) + " " + k.NaoExportarPF + " " + (k.ValidaCPFCNPJ ? "valida" : "-"));
    FBanco.Conexao().ExecSQL(std::string("update TTERCEIRO set BDCGCTER = '") + k.Documento + "' where BDCODTER = 45");
    FBanco.Conexao().ExecSQL(std::string("update TTERCEIRO_REF set BDCGCTER = '") + k.Documento +
                             "' where BDCODTER = 45");
    FBanco.Conexao().ExecSQL(std::string("update OKA_INT_TSPED_PIS_COFINS set BDNAOEXPORTARPF = '") + k.NaoExportarPF +
                             "', BDEXPCPFCNPJA100 = " + (k.ValidaCPFCNPJ ? "TRUE" : "FALSE"));
    const std::string wArquivo = Exporta();
    const std::vector<std::string> wA = BlocoA(wArquivo);
    ASSERT_EQ(wA.size(), 6u) << wArquivo;
    EXPECT_EQ(wA[2].rfind(k.Escrito ? "|A100|1|0|45|00|" : "|A100|1|0||00|", 0), 0u) << wA[2];
    EXPECT_EQ(wArquivo.find("|0150|45|") != std::string::npos, k.Escrito) << wArquivo;
  }
}

// The revenue composition (0900) of block A: a provided service of 1,000.00 whose A170 rows are
// 600.00 at CST 01 and 300.00 at CST 49 gives 600.00 gross and the 100.00 beyond its rows as
// non-gross, the block's total revenue both (700.00); a cancelled service of the same values adds
// nothing.
TEST_F(ContribuicoesBlocoA, RevenueCompositionOfAProvidedService) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  Cnpj();
  auto p = TCenarioLivros::ServicoPrestadoPadrao();
  p.Itens.resize(1);
  c.Grava(p);
  A170(p.Chave, 1, 1, "600", 1, "1.65", "7.6");
  A170(p.Chave, 1, 2, "300", 49, "0", "0");
  Produto();
  ConfereLivros();
  Parametros();
  auto Reg0900 = [&] {
    std::vector<std::string> w;
    for (const std::string& l : teste::LinhasEfd(Exporta(nullptr, true)))
      if (l.rfind("|0900|", 0) == 0) w.push_back(l);
    return w;
  };
  EXPECT_EQ(Reg0900(), std::vector<std::string>{
                           "|0900|700,00|100,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|700,00|100,00|"});
  auto x = p;
  x.Chave = 46;
  x.Numero = "46";
  x.Situacao = 2;
  c.Grava(x);
  A170(x.Chave, 1, 1, "600", 1, "1.65", "7.6");
  A170(x.Chave, 1, 2, "300", 49, "0", "0");
  ConfereLivros();
  EXPECT_EQ(Reg0900(), std::vector<std::string>{
                           "|0900|700,00|100,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|700,00|100,00|"});
}

// A provided service whose A170 row is of CST 06 and whose nature of revenue, picked from its table,
// is 999: M400/M410 and M800/M810 of its value, under the nature's number (not its row in the
// table).
TEST_F(ContribuicoesBlocoA, ProvidedServiceWithoutContributionFeedsBlockMUnderItsNature) {
  FBanco.Conexao().ExecSQL("update or insert into OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) values (6, '06')"
                           " matching (BDCODCSTPIS)");
  FBanco.Conexao().ExecSQL("update or insert into OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) values (6, '06')"
                           " matching (BDCODCSTCOF)");
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDDESCRICAO) values (41, 999, "
                           "'Outras')");
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  Cnpj();
  auto p = TCenarioLivros::ServicoPrestadoPadrao();
  p.Itens.resize(1);
  c.Grava(p);
  A170(p.Chave, 1, 1, "1000", 6, "0", "0");
  FBanco.Conexao().ExecSQL("update OKA_EMP_TA170 set BDCODNATREC = 41 where BDCODEMP = 7");
  Produto();
  ConfereLivros();
  Parametros();
  std::vector<std::string> wM;
  const std::string wArquivo = Exporta();
  for (const std::string& l : teste::LinhasEfd(wArquivo))
    if (l.rfind("|M4", 0) == 0 || l.rfind("|M8", 0) == 0) wM.push_back(l);
  EXPECT_EQ(wM, (std::vector<std::string>{"|M400|06|1000,00|||", "|M410|999|1000,00|||", "|M800|06|1000,00|||",
                                          "|M810|999|1000,00|||"}))
      << wArquivo;
}

// With documents with PIS/COFINS only, a provided service whose A170 rows carry no PIS nor COFINS
// is neither written nor counted; without the parameter it is written.
TEST_F(ContribuicoesBlocoA, ProvidedServiceWithoutPisCofinsLeftOutWithTheValuesParameter) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  Cnpj();
  auto p = TCenarioLivros::ServicoPrestadoPadrao();
  p.Itens.resize(1);
  c.Grava(p);
  A170(p.Chave, 1, 1, "1000", 49, "0", "0");
  Produto();
  ConfereLivros();
  for (const char* wSo : {"TRUE", "FALSE"}) {
    SCOPED_TRACE(wSo);
    FBanco.Conexao().ExecSQL("delete from OKA_INT_TSPED_PIS_COFINS where BDCODEMP = 7");
    Parametros(wSo);
    const std::string wArquivo = Exporta();
    const std::vector<std::string> wA = BlocoA(wArquivo);
    if (std::string(wSo) == "TRUE") {
      EXPECT_EQ(wA, (std::vector<std::string>{"|A001|1|", "|A990|2|"})) << wArquivo;
      EXPECT_EQ(wArquivo.find("|9900|A100|"), std::string::npos);
    } else {
      ASSERT_EQ(wA.size(), 5u) << wArquivo;
      EXPECT_EQ(wA[2].rfind("|A100|1|0|45|00|||45|", 0), 0u) << wA[2];
    }
  }
}

// Under an exclusively cumulative incidence only the services the company provides count: the
// service taken (and its participant's A170 rows) stays out of block A and of its counts, the
// provided one is written as under the other incidences; the same bytes on a second run.
TEST_F(ContribuicoesBlocoA, ExclusivelyCumulativeIncidenceKeepsOnlyTheProvidedServices) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  Cnpj();
  const auto p = TCenarioLivros::ServicoPrestadoPadrao();
  c.Grava(p);
  const auto t = TCenarioLivros::ServicoTomadoPadrao();
  c.Grava(t);
  A170(p.Chave, 1, 1, "1000", 1, "0.65", "3");
  A170(p.Chave, 2, 1, "500", 1, "0.65", "3");
  A170(t.Chave, 1, 1, "1000", 50, "1.65", "7.6");
  Produto();
  ConfereLivros();
  struct TCaso {
    int Incidencia;
    std::vector<std::string> Cabecalhos;  // the A100 lines up to their number
  };
  const TCaso cCasos[] = {
      {1, {"|A100|1|0|45|00|||45|"}},
      {2, {"|A100|0|1|45|00|||35|", "|A100|1|0|45|00|||45|"}},
      {3, {"|A100|0|1|45|00|||35|", "|A100|1|0|45|00|||45|"}},
  };
  for (const TCaso& k : cCasos) {
    SCOPED_TRACE(k.Incidencia);
    FBanco.Conexao().ExecSQL("delete from OKA_INT_TSPED_PIS_COFINS where BDCODEMP = 7");
    Parametros("FALSE", k.Incidencia);
    const std::string wArquivo = Exporta();
    std::vector<std::string> wCabecalhos;
    int wA170 = 0;
    for (const std::string& l : BlocoA(wArquivo)) {
      if (l.rfind("|A100|", 0) == 0) {
        std::size_t wFim = 0;
        for (int n = 0; n < 9; ++n) wFim = l.find('|', wFim) + 1;
        wCabecalhos.push_back(l.substr(0, wFim));
      }
      wA170 += l.rfind("|A170|", 0) == 0;
    }
    EXPECT_EQ(wCabecalhos, k.Cabecalhos) << wArquivo;
    EXPECT_EQ(wA170, k.Incidencia == 1 ? 2 : 3) << wArquivo;
    EXPECT_NE(wArquivo.find("|9900|A100|" + std::to_string(k.Cabecalhos.size()) + "|"), std::string::npos);
    EXPECT_NE(wArquivo.find("|9900|A170|" + std::to_string(wA170) + "|"), std::string::npos);
    EXPECT_EQ(Exporta(), wArquivo);
  }
  ConfereLivros();
}

}  // namespace BlocoAContribuicoesTest_
}  // namespace escrita::contribuicoes
