// The global replace of the product registry over the products of a company registered on the
// product screen: the tests of the pairs (rates, codes, the exception to none, the product type),
// the NCM from none, the description filter typed in lower case, a product no longer incentivised,
// the NCM question answered no (nothing changed, the question and the answer logged), a run
// without a pair, and a run without a company. The other company's products stay as they were.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/uTCADPRO_VINCDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "replace/uTrocaGlobalCadastroProdutosDBMGR.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace TrocaGlobalCadastroProdutosTest_ {

// A product of the fixture: code, description, NCM (empty: none), rate of ICMS (empty: none), the
// exception, incentivised.
struct TProdutoTeste {
  const char* Codigo;
  const char* Descricao;
  const char* NCM;
  const char* AliqICMS;
  int Excecao;
  bool Incentivado;
};

class TrocaGlobalCadastroProdutos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};

  void SetUp() override {
    Con().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (7, 'Empresa')");
    Con().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (9, 'Outra')");
    for (int e : {7, 9})
      Grava(e, {{"1", "Café moído", "09012100", "5", 0, false}, {"2", "CAFÉ EM GRÃOS", "", "0", 0, false},
                {"3", "Açúcar", "0", "", 2, true}, {"4", "Leite", "04012010", "5", 3, true}});
    // The exceptions of the NCM 22021000: 3 only.
    Con().ExecSQL("insert into TCODEXTIPI (BDNCMPROD, BDCODTIPI, BDDESCRICAO) values (22021000, 3, 'Ex 03')");
  }
  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void Grava(int prEmpresa, const std::vector<TProdutoTeste>& prProdutos) {
    auto* m = TCADPRO_VINCMGR::CreateMgr(&FDono, true);
    m->CommandText("select * from TCADPRO_VINC where BDCODEMP = " + std::to_string(prEmpresa));
    for (const auto& p : prProdutos) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(prEmpresa);
      m->FN("BDCODPROD").SetAsString(p.Codigo);
      m->FN("BDDESCPROD").SetAsString(p.Descricao);
      if (*p.NCM) m->FN("BDNCMPROD").SetAsString(p.NCM);
      if (*p.AliqICMS) m->FN("BDALIQICMS").SetAsCurrency(Currency::Parse(p.AliqICMS));
      if (p.Excecao) m->FN("BDCODTIPI").SetAsInteger(p.Excecao);
      m->FN("BDPRODINCENTIVADO").SetAsString(p.Incentivado ? "TRUE" : "FALSE");
      if (p.Incentivado) {
        m->FN("BDINCENTIVOTRANSP").SetAsString("TRUE");
        m->FN("BDCODITEMGIAF").SetAsInteger(12);
      }
      m->Post();
    }
  }
  TTrocaGlobalCadastroProdutosMGR* Troca() {
    auto* t = new TTrocaGlobalCadastroProdutosMGR(&FDono);
    t->SetCODEMP(7);
    return t;
  }
  std::vector<std::string> Produtos(int prEmpresa, const std::string& prColunas) {
    std::vector<std::string> w;
    for (const auto& l : Con().ConsultaSQL("select BDCODPROD, " + prColunas + " from TCADPRO_VINC where BDCODEMP = " +
                                           std::to_string(prEmpresa) + " order by 1")) {
      std::string x;
      for (const auto& v : l) x += (x.empty() ? "" : " ") + (v.IsNull() ? std::string("-") : Trim(v.AsString()));
      w.push_back(x);
    }
    return w;
  }
};

TEST_F(TrocaGlobalCadastroProdutos, TestesDosPares) {
  const auto wOutra = Produtos(9, "BDALIQICMS, BDCODTIPI, BDNCMPROD, BDTIPOPROD");
  const struct {
    const char* Caso;
    std::function<void(TAcoes&)> Pares;
    const char* Colunas;
    std::vector<std::string> Esperado;
  } cCasos[] = {
      {"alíquota de 5 para 0", [](TAcoes& a) { a.Parametros.ICMS.Aliquota = {Currency::Parse("5"), Currency()}; },
       "cast(BDALIQICMS as numeric(18,2))", {"1 0", "2 0", "3 -", "4 0"}},
      {"exceção para 0", [](TAcoes& a) { a.DadosGerais.Excecao = {2, 0}; }, "BDCODTIPI", {"1 -", "2 -", "3 -", "4 3"}},
      {"NCM de nenhum", [](TAcoes& a) { a.DadosGerais.NCM = {0, 22021000}; }, "BDNCMPROD",
       {"1 09012100", "2 22021000", "3 22021000", "4 04012010"}},
      {"tipo do produto 0", [](TAcoes& a) { a.Sped.TIPOPROD = {-1, 0}; }, "BDTIPOPROD", {"1 0", "2 0", "3 0", "4 0"}},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Caso);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      auto* t = Troca();
      c.Pares(t->GetAcoes());
      const bool wOk = t->Execute();
      if (wVez == 1) EXPECT_TRUE(wOk) << t->GetMensagem();
      EXPECT_EQ(Produtos(7, c.Colunas), c.Esperado);
    }
  }
  // De 0 (or none) to 0, a negative para, a code to 0: nothing to replace.
  for (const auto& wPares : std::vector<std::function<void(TAcoes&)>>{
           [](TAcoes& a) { a.Parametros.IPI.Aliquota = {Currency(), Currency()}; },
           [](TAcoes& a) { a.Parametros.IPI.Aliquota = {Currency::Parse("5"), Currency::Parse("-1")}; },
           [](TAcoes& a) { a.Sped.CodGen = {3, 0}; }}) {
    auto* t = Troca();
    wPares(t->GetAcoes());
    EXPECT_FALSE(t->Execute());
    EXPECT_EQ(t->GetMensagem(), "Não existem registros para troca global!");
    EXPECT_TRUE(t->GetScript().empty());
  }
  EXPECT_EQ(Produtos(9, "BDALIQICMS, BDCODTIPI, BDNCMPROD, BDTIPOPROD"), wOutra);
}

// The description filter typed in lower case is compared upper-cased: it reaches the stored
// descriptions holding the upper-cased text (not "Café moído", stored in mixed case).
TEST_F(TrocaGlobalCadastroProdutos, FiltroDeDescricaoEmMaiusculas) {
  auto* t = Troca();
  t->GetFiltro().DescProd = "café";
  t->GetAcoes().Sped.CodGen = {0, 9};
  ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  EXPECT_EQ(Produtos(7, "BDCODGEN"), (std::vector<std::string>{"1 -", "2 9", "3 -", "4 -"}));
}

// Not incentivised any more: both incentive flags go and the GIAF item with them.
TEST_F(TrocaGlobalCadastroProdutos, NaoIncentivadoLimpaOsIncentivos) {
  auto* t = Troca();
  t->GetAcoes().Sped.ProdIncent = {true, false};
  ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  EXPECT_EQ(Produtos(7, "BDPRODINCENTIVADO, BDINCENTIVOTRANSP, BDOPEDIFIMPORTACAO, BDCODITEMGIAF"),
            (std::vector<std::string>{"1 FALSE - - -", "2 FALSE - - -", "3 FALSE FALSE FALSE -", "4 FALSE FALSE FALSE -"}));
  EXPECT_EQ(Produtos(9, "BDCODITEMGIAF"), (std::vector<std::string>{"1 -", "2 -", "3 12", "4 12"}));
}

// The NCM of the products with an exception the new NCM does not have is asked about: "&Não" aborts
// (nothing changed, the question and the answer in the log); "&Sim" clears those exceptions.
TEST_F(TrocaGlobalCadastroProdutos, PerguntaDoNCMComExcecoes) {
  const auto wAntes = Produtos(7, "BDNCMPROD, BDCODTIPI");
  {
    TRespondedorRoteiro wRespostas{mrNo};
    TInstalaRespondedor wInstala(wRespostas);
    auto* t = Troca();
    t->GetAcoes().DadosGerais.NCM = {0, 22021000};
    EXPECT_FALSE(t->Execute());
    EXPECT_EQ(t->GetMensagem(), "Troca abortada!");
    ASSERT_EQ(wRespostas.Dialogos().size(), 1u);
    EXPECT_EQ(Produtos(7, "BDNCMPROD, BDCODTIPI"), wAntes);
    EXPECT_EQ(Con().ConsultaSQL("select first 1 l.BDLINHA from TLOGPROCESSO_LINHAS l order by l.BDCODLOG desc, l.BDORDEM")
                  .at(0)[0]
                  .AsString(),
              "Ao trocar esse NCM as exceções cadastradas nos produtos serão apagadas. Deseja continuar?   Não");
  }
  TRespondedorRoteiro wRespostas{mrYes};
  TInstalaRespondedor wInstala(wRespostas);
  auto* t = Troca();
  t->GetAcoes().DadosGerais.NCM = {0, 22021000};
  ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  // Product 3 (NCM 0) kept no exception 2 (not of 22021000); product 2 had none.
  EXPECT_EQ(Produtos(7, "BDNCMPROD, BDCODTIPI"),
            (std::vector<std::string>{"1 09012100 -", "2 22021000 -", "3 22021000 -", "4 04012010 3"}));
  EXPECT_EQ(Produtos(9, "BDCODTIPI"), (std::vector<std::string>{"1 -", "2 -", "3 2", "4 3"}));
}

TEST_F(TrocaGlobalCadastroProdutos, SemEmpresaNadaMuda) {
  auto* t = Troca();
  t->SetCODEMP(0);
  t->GetAcoes().Sped.CodGen = {0, 9};
  EXPECT_FALSE(t->Execute());
  EXPECT_EQ(t->GetMensagem(), "Troca global recusada: informe a empresa dos produtos.");
  EXPECT_EQ(Produtos(7, "BDCODGEN"), (std::vector<std::string>{"1 -", "2 -", "3 -", "4 -"}));
}

// The products an import session staged (two sessions, one of each company's import, as the import
// stages its products): the pairs reach only the rows of the session given, twice the same, and
// neither the other session's rows nor the stored registry; a pair or a filter of a column the
// session does not stage (the unit, the NCM, the description) is refused with its line and nothing
// changes; without a session nothing is written.
TEST_F(TrocaGlobalCadastroProdutos, ProdutosDaSessaoDaImportacao) {
  for (const char* r : {"51, 1, 'CAFE-01', 0, 5", "51, 3, 'ACU-03', 0, NULL", "52, 1, 'CAFE-01', 0, 5"})
    Con().ExecSQL(std::string("insert into TMP_TCADPRO_TEMP (BDSESSAO, BDCODPROD, BDCODSAIDA, BDCODCSTICMS, "
                              "BDALIQICMS) values (") + r + ")");
  auto wSessao = [&](int prSessao) {
    std::vector<std::string> w;
    for (const auto& l : Con().ConsultaSQL("select BDCODPROD, BDCODCSTICMS, cast(BDALIQICMS as numeric(18,2)) from "
                                           "TMP_TCADPRO_TEMP where BDSESSAO = " + std::to_string(prSessao) +
                                           " order by 1")) {
      std::string x;
      for (const auto& v : l) x += (x.empty() ? "" : " ") + (v.IsNull() ? std::string("-") : Trim(v.AsString()));
      w.push_back(x);
    }
    return w;
  };
  const auto wOutraSessao = wSessao(52);
  const auto wRegistro = Produtos(7, "BDCODCSTICMS, BDALIQICMS, BDCODUNIMED, BDNCMPROD");
  auto wTroca = [&](int prSessao) {
    auto* t = Troca();
    t->SetTabela("TMP_TCADPRO_TEMP");
    t->SetSessao(prSessao);
    return t;
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = wTroca(51);
    t->GetAcoes().Parametros.ICMS.CodCST = {0, 60};
    t->GetAcoes().Parametros.ICMS.Aliquota = {Currency(), Currency::Parse("12")};
    const bool wOk = t->Execute();
    if (wVez == 1) EXPECT_TRUE(wOk) << t->GetMensagem();
    EXPECT_EQ(wSessao(51), (std::vector<std::string>{"1 60 5", "3 60 12"}));
    EXPECT_EQ(wSessao(52), wOutraSessao);
    EXPECT_EQ(Produtos(7, "BDCODCSTICMS, BDALIQICMS, BDCODUNIMED, BDNCMPROD"), wRegistro);
  }
  const auto wAgora = wSessao(51);
  const struct {
    const char* Caso;
    std::function<void(TTrocaGlobalCadastroProdutosMGR&)> Prepara;
    const char* Mensagem;
  } cRecusas[] = {
      {"unidade", [](TTrocaGlobalCadastroProdutosMGR& t) { t.GetAcoes().DadosGerais.CodUniMed = {0, 3}; },
       "Troca global recusada: os produtos da importação não têm \"Unidade de medida\"."},
      {"NCM", [](TTrocaGlobalCadastroProdutosMGR& t) { t.GetAcoes().DadosGerais.NCM = {0, 22021000}; },
       "Troca global recusada: os produtos da importação não têm \"NBM-NCM/SH\"."},
      {"filtro de descrição",
       [](TTrocaGlobalCadastroProdutosMGR& t) {
         t.GetFiltro().DescProd = "café";
         t.GetAcoes().Parametros.ICMS.CodCST = {60, 40};
       },
       "Troca global recusada: os produtos da importação não têm o campo do filtro BDDESCPROD."},
  };
  for (const auto& c : cRecusas) {
    SCOPED_TRACE(c.Caso);
    auto* t = wTroca(51);
    c.Prepara(*t);
    EXPECT_FALSE(t->Execute());
    EXPECT_EQ(t->GetMensagem(), c.Mensagem);
    EXPECT_TRUE(t->GetScript().empty());
    EXPECT_EQ(wSessao(51), wAgora);
  }
  auto* t = wTroca(0);
  t->GetAcoes().Parametros.ICMS.CodCST = {60, 40};
  EXPECT_FALSE(t->Execute());
  EXPECT_EQ(t->GetMensagem(), "Troca global recusada: informe a sessão da importação dos produtos.");
  EXPECT_EQ(wSessao(51), wAgora);
  EXPECT_EQ(wSessao(52), wOutraSessao);
}

}  // namespace TrocaGlobalCadastroProdutosTest_
}  // namespace escrita
