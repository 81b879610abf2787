// The account the consolidated revenue (F550/1900) and block I's issued services declare: the one
// the document's item was posted to by the on-line accounting, else the row's own, else the
// company's default service revenue account, each with the referential account of its year. The
// documents are saved through the screens' managers (support/CenarioLivros.h), saved again, and the
// books and the document tree checked after each run.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "entries/sped/uOKA_EMP_TF500SAI.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/TelaContribuicoes.h"
#include "export/efd_contribuicoes/tables/uMovFinanceiraBlocoIDBMGR.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::contribuicoes {
namespace ContasReceitaContribuicoesTest_ {

using teste::TCenarioLivros;

class ContasReceitaContribuicoes : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};
  TCenarioLivros FCenario{FBanco.Conexao()};

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void Exec(const std::string& s) { Con().ExecSQL(s); }

  // The sale as a communication document (model 21) without product lines: its PIS and COFINS in
  // its D500 row, which names an account of its own.
  static teste::TDocumentoCenario Venda() {
    auto d = TCenarioLivros::SaidaPadrao();
    d.Modelo = 21;
    d.Serie = "1";
    return d;
  }
  // The company's revenue criterion: 2 accrual basis, 1 cash basis.
  virtual int Criterio() const { return 2; }
  // Whether the branch has parameters of its own.
  virtual bool ParametrosFilial() const { return true; }
  void SetUp() override {
    // The head office and its branch (the scenario's other company), each with its own CNPJ.
    Exec("update TEMPRESAS set BDCNPJEMP = '11.222.333/0001-81' where BDCODEMP = 7");
    Exec("update TEMPRESAS set BDCNPJEMP = '11.222.333/0002-62', BDCODMATRIZ = 7 where BDCODEMP = 9");
    TCenarioLivros::RegistraCadastroFederal(FBanco.Conexao(), TCenarioLivros::cEmpresa);
    // Each establishment's parameters of the contributions, typed on their screen.
    for (int e : {TCenarioLivros::cEmpresa, TCenarioLivros::cEmpresaDestino}) {
      if (e == TCenarioLivros::cEmpresaDestino && !ParametrosFilial()) continue;
      auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&FDono, true);
      m->getSelect_Edit(e, 1);
      m->Append();
      m->SetCODEMP(e);
      m->SetCODIGO(1);
      m->SetREFERENCIA(202401);
      m->SetINCTRIB(1);
      m->SetCODCRIT(Criterio());
      m->Post();
    }
    // The chart's accounts: the revenue of sales and of services the natures post to, the D500's
    // own account and the default service revenue account; the sales revenue mapped to a
    // referential account in 2023 and again in 2024.
    for (int c : {3101, 3110, 3199, 3999})
      Exec("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDCTALON) values (3, " + std::to_string(c) +
           ", 'Receita " + std::to_string(c) + "', " + std::to_string(c) + ")");
    Exec("insert into PLANOS_TPLA_ECF_PADRAO (BDCODPLAPADRAOREF, BDCODTPLAREF, BDNOMCTA, BDTIPCTA, BDCTALON) values "
         "(10, 77, 'Receita de vendas', 1, '3.01.01.01.01')");
    Exec("insert into PLANOS_TPLA_ECF_PADRAO (BDCODPLAPADRAOREF, BDCODTPLAREF, BDNOMCTA, BDTIPCTA, BDCTALON) values "
         "(10, 78, 'Receita de vendas de mercadorias', 1, '3.01.01.01.02')");
    Exec("insert into PLANOS_TPLA_ECF (BDANO, BDCODPLAPADRAO, BDCODTPLA, BDCODPLAPADRAOREF, BDCODTPLAREF) values "
         "(2023, 3, 3101, 10, 77)");
    Exec("insert into PLANOS_TPLA_ECF (BDANO, BDCODPLAPADRAO, BDCODTPLA, BDCODPLAPADRAOREF, BDCODTPLAREF) values "
         "(2024, 3, 3101, 10, 78)");
    // The service revenue accounts mapped in 2024 only.
    Exec("insert into PLANOS_TPLA_ECF_PADRAO (BDCODPLAPADRAOREF, BDCODTPLAREF, BDNOMCTA, BDTIPCTA, BDCTALON) values "
         "(10, 79, 'Receita de serviços', 1, '3.01.01.03.01')");
    for (int c : {3110, 3199})
      Exec("insert into PLANOS_TPLA_ECF (BDANO, BDCODPLAPADRAO, BDCODTPLA, BDCODPLAPADRAOREF, BDCODTPLAREF) values "
           "(2024, 3, " + std::to_string(c) + ", 10, 79)");
    // The default service revenue account of on-line plan 1.
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCODVER, BDCODTIPOCONTA,"
         " BDCODPLAPADRAO, BDCONTACREDPROV, BDREFINI) values (900, 1, 'SERRECEITA', 30, 24, 3, 3199, 202301)");
  }
  // The sale and the service rendered typed on their screens (each item posted), the register data
  // the SPED screens keep: the sale's D500 and an A170 row per service item, without an account.
  void Documentos() {
    FCenario.Grava(Venda());
    FCenario.Grava(TCenarioLivros::ServicoPrestadoPadrao());
    Exec("insert into OKA_EMP_TD500SAI (BDCODEMP, BDCHAVE, BDORDEMINFCOM, BDCODCSTPIS, BDCODCSTCOF, BDVL_BC_PIS,"
         " BDVL_BC_COF, BDALIQ_PIS, BDALIQ_COF, BDVLRPIS, BDVLRCOFINS, BDCODPLAPADRAO, BDCODTPLA) values (7, 25, 1, 1,"
         " 1, 1500, 1500, 0.65, 3, 9.75, 45, 3, 3999)");
    for (int o : {1, 2})
      A170(45, o, o == 1 ? "1000" : "500");
  }
  void A170(int prChave, int prOrdem, const char* prValor, int prEmpresa = TCenarioLivros::cEmpresa) {
    Exec(std::string("insert into OKA_EMP_TA170 (BDCODEMP, BDCHAVE, BDORDEM, BDNUM_ITEM, BDCODCSTPIS, BDCODCSTCOF,"
                     " BDVL_ITEM, BDVL_BC_PIS, BDALIQ_PIS, BDVL_PIS, BDVL_BC_COFINS, BDALIQ_COFINS, BDVL_COFINS)"
                     " values (") +
         std::to_string(prEmpresa) + ", " + std::to_string(prChave) + ", " + std::to_string(prOrdem) + ", " + std::to_string(prOrdem) + ", 1, 1, " +
         prValor + ", " + prValor + ", 0.65, 0, " + prValor + ", 3, 0)");
  }
  // The detailed revenue rows of the data source of companies prEmpresas for March 2024: model,
  // value, chart, account, its referential chart, account and year, and its number in the chart.
  std::string Receitas(std::vector<int> prEmpresas) {
    TComponent wDono(nullptr);
    TDaoAgregado d(&wDono, prEmpresas, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
    d.FWhereEmp = TFiltroEmpresas::Empresas(prEmpresas);
    Exec("delete from TMP_EMPRESAS_SELECT");
    for (int e : prEmpresas) Exec("insert into TMP_EMPRESAS_SELECT (BDCODEMP) values (" + std::to_string(e) + ")");
    d.SetDAOLancamentoF550(2, 1);
    std::vector<std::string> w;
    for (d.FDaoLanF550->First(); !d.FDaoLanF550->Eof(); d.FDaoLanF550->Next()) {
      std::string l;
      for (const char* c : {"BDCODEMP", "BDMODELO", "BDVLRITEM", "bdCODPLAPADRAO", "bdcredito", "BDCREDITOPLAPADRAOREF",
                            "bdcreditoref", "bdanocredito", "BDCTALON"})
        l += d.FDaoLanF550->FN(c).AsString() + ";";
      w.push_back(l);
    }
    std::sort(w.begin(), w.end());
    std::string r;
    for (const auto& l : w) r += l + "\n";
    return r;
  }
  // The service rendered kept without its posting (typed before the company posted on-line): its
  // revenue goes to the default service revenue account.
  void ServicoSemLancamento() {
    Exec("insert into OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDTIPLAN, BDSERIE, BDNUMDOCINI, BDDATAEMISSAO, BDVALORNOTA,"
         " BDCONDPGTO, BDREFLAN, BDCODTER) values (7, 46, 0, 'A', '46', '2024-03-06', 200, 0, 202403, 45)");
    Exec("insert into OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (7, 46, 1,"
         " 5933000, 200)");
    A170(46, 1, "200");
  }
  // The lines of registers prRegistros of March 2024's file of company 7, each line once per run
  // (the file itself checked against the layout as it is read).
  static std::vector<std::string> Linhas(std::initializer_list<const char*> prRegistros) {
    const auto w = teste_contribuicoes::Exporta({7}, EncodeDate(2024, 3, 1))[0];
    std::vector<std::string> r;
    for (const char* g : prRegistros)
      for (const auto& l : teste_contribuicoes::Registros(w, g)) r.push_back(l);
    return r;
  }
  void Confere1900();
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(ContasReceitaContribuicoes, EachRevenueRowTakesTheAccountItsItemWasPostedToAndItsReferentialAccountOfTheYear) {
  Documentos();
  ServicoSemLancamento();
  ConfereLivros();

  // The sale's D500 names 3999, its items were posted to 3101 (mapped to 78 in 2024, not to 77 of
  // 2023); the service items to 3110; the service without posting takes the default 3199.
  const std::string wReceitas = Receitas({7});
  EXPECT_EQ(wReceitas,
            "7;21;1500;3;3101;10;78;2024;3101;\n"
            "7;98;1500;3;3110;10;79;2024;3110;\n"
            "7;98;200;3;3199;10;79;2024;3199;\n");

  // Saved again on the screens: the same rows; another company has none of them.
  FCenario.GravaDeNovo(Venda());
  FCenario.GravaDeNovo(TCenarioLivros::ServicoPrestadoPadrao());
  ConfereLivros();
  EXPECT_EQ(Receitas({7}), wReceitas);
  EXPECT_EQ(Receitas({9}), "");

  // In the file: the sale's F550 declares the posted account, and 0500 names every account the
  // rows declare (the sale's with its referential account of 2024), never the D500's own.
  using teste_contribuicoes::Registros;
  const auto w = teste_contribuicoes::Exporta({7}, EncodeDate(2024, 3, 1))[0];
  const auto f550 = Registros(w, "F550");
  ASSERT_EQ(f550.size(), 3u) << ::testing::PrintToString(f550);
  EXPECT_EQ(f550[0], "|F550|1500,00|01|0,00|1500,00|0,6500|9,75|01|0,00|1500,00|3,0000|45,00|21|5102|3101||");
  std::string wContas;
  for (const auto& l : Registros(w, "0500")) wContas += l + "\n";
  for (const char* c : {"|3101|", "|3110|", "|3199|", "3.01.01.01.02"})
    EXPECT_NE(wContas.find(c), std::string::npos) << c << "\n" << wContas;
  EXPECT_EQ(wContas.find("|3999|"), std::string::npos) << wContas;
  ConfereLivros();
}

TEST_F(ContasReceitaContribuicoes, ServicesOfOneCSTAndRatePostedToTwoAccountsAreOneF550PerAccount) {
  Documentos();
  ServicoSemLancamento();
  ConfereLivros();
  // The services of CST 01 at 0.65% and 3%: 1500.00 posted to 3110, 200.00 to the default 3199,
  // each its own F550 with its own contributions; the sale, of another model, on its line.
  const std::vector<std::string> wEsperadas{
      "|F550|1500,00|01|0,00|1500,00|0,6500|9,75|01|0,00|1500,00|3,0000|45,00|21|5102|3101||",
      "|F550|1500,00|01|0,00|1500,00|0,6500|9,75|01|0,00|1500,00|3,0000|45,00|98|5933|3110||",
      "|F550|200,00|01|0,00|200,00|0,6500|1,30|01|0,00|200,00|3,0000|6,00|98|5933|3199||",
  };
  const auto w = Linhas({"F550"});
  EXPECT_EQ(w, wEsperadas);

  // Saved again on the screens: the same lines.
  FCenario.GravaDeNovo(TCenarioLivros::ServicoPrestadoPadrao());
  ConfereLivros();
  EXPECT_EQ(Linhas({"F550"}), w);
}

TEST_F(ContasReceitaContribuicoes, AnAccountWithoutReferentialAccountIsStillDeclaredOnceIn0500) {
  // The service revenue account 3110 without a referential account in any year; the sale's 3101
  // keeps its own of 2024.
  Exec("delete from PLANOS_TPLA_ECF where BDCODTPLA = 3110");
  Exec("update PLANOS_TPLA set BDGRUPOCTA = 3, BDTIPCTA = 1 where BDCODPLAPADRAO = 3");
  Documentos();
  ConfereLivros();
  // The services' F550 names 3110, which 0500 declares with its name and without referential
  // account (the file check of Exporta refuses an account missing from 0500, or declared twice).
  const auto w = Linhas({"0500", "F550"});
  std::vector<std::string> w0500;
  for (const auto& l : w)
    if (l.rfind("|0500|", 0) == 0) w0500.push_back(l.substr(l.find('|', 6)));  // without DT_ALT
  EXPECT_EQ(w0500, (std::vector<std::string>{"|04|A|1|3101|Receita 3101|3.01.01.01.02||",
                                             "|04|A|1|3110|Receita 3110|||"}));
  bool wServico = false;
  for (const auto& l : w) wServico = wServico || (l.rfind("|F550|", 0) == 0 && l.find("|98|5933|3110|") != std::string::npos);
  EXPECT_TRUE(wServico) << ::testing::PrintToString(w);

  // Saved again and exported again: the same declarations.
  FCenario.GravaDeNovo(TCenarioLivros::ServicoPrestadoPadrao());
  ConfereLivros();
  EXPECT_EQ(Linhas({"0500", "F550"}), w);
}

TEST_F(ContasReceitaContribuicoes, BlockIDeclaresAnIssuedServiceUnderTheAccountItWasPostedTo) {
  Documentos();
  ConfereLivros();
  auto DadosI200 = [&](int prEmp) {
    TComponent wDono(nullptr);
    TDaoAgregado d(&wDono, {prEmp}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
    d.FWhereEmp = TFiltroEmpresas::Empresas({prEmp});
    d.FExportaServicos = true;
    d.SetDAOLancamentoMovFinI100_I200();
    std::string w;
    for (TDAOFactory* t : {static_cast<TDAOFactory*>(d.FDaoI200), static_cast<TDAOFactory*>(d.FDaoI200->GetDaoMovI300())})
      for (t->First(); !t->Eof(); t->Next())
        w += t->FN("BDCHAVEREGI200").AsString() + ";" + t->FN("COD_CTA").AsString() + ";" +
             t->FN("BDCTALON").AsString() + ";" + t->FN("BDVLRDET").AsString() + ";\n";
    return w;
  };
  const std::string wI200 = DadosI200(7);
  EXPECT_EQ(wI200, "I200.02.R0602.3-3110.;3110;3110;1500;\nI200.02.R0602.3-3110.;3110;3110;1500;\n");
  FCenario.GravaDeNovo(TCenarioLivros::ServicoPrestadoPadrao());
  ConfereLivros();
  EXPECT_EQ(DadosI200(7), wI200);
  EXPECT_EQ(DadosI200(9), "");
}

// Register 1900 (of the accrual rows under either criterion): one line per establishment, model, series, situation, CST
// and account, each naming the establishment that issued the documents and counting them. The
// sale (one communication document) and the services of two accounts are the head office's; the
// service note transferred to the branch is the branch's.
void ContasReceitaContribuicoes::Confere1900() {
  constexpr int cFilial = TCenarioLivros::cEmpresaDestino;
  Documentos();
  ServicoSemLancamento();
  // A second service rendered of the head office, transferred to the branch on the transfer screen.
  auto wServicoFilial = TCenarioLivros::ServicoPrestadoPadrao();
  wServicoFilial.Chave = 47;
  wServicoFilial.Numero = "47";
  FCenario.Grava(wServicoFilial);
  FCenario.Transfere(wServicoFilial);
  EXPECT_TRUE(FCenario.Mensagens().empty()) << ::testing::PrintToString(FCenario.Mensagens());
  const int wChaveFilial =
      Con().ValorSQL("select max(BDCHAVE) from OKA_EMP_TMOVSER where BDCODEMP = " + std::to_string(cFilial)).AsInteger();
  ASSERT_GT(wChaveFilial, 0);
  for (int o : {1, 2}) A170(wChaveFilial, o, o == 1 ? "1000" : "500", cFilial);
  ConfereLivros();

  // The branch's note, moved without its postings, takes the default service revenue account.
  auto w = Linhas({"1900"});
  std::sort(w.begin(), w.end());
  EXPECT_EQ(w, (std::vector<std::string>{
                   "|1900|11222333000181|21|1||00|1500,00|1|01|01|5102||3101|",
                   "|1900|11222333000181|98|A||00|200,00|1|01|01|5933||3199|",
                   "|1900|11222333000181|98|||00|1500,00|1|01|01|5933||3110|",
                   "|1900|11222333000262|98|||00|1500,00|1|01|01|5933||3199|",
               }));

  // Saved again on the screens: the same file.
  FCenario.GravaDeNovo(Venda());
  FCenario.GravaDeNovo(TCenarioLivros::ServicoPrestadoPadrao());
  ConfereLivros();
  auto wDeNovo = Linhas({"1900"});
  std::sort(wDeNovo.begin(), wDeNovo.end());
  EXPECT_EQ(wDeNovo, w);
}

TEST_F(ContasReceitaContribuicoes, Register1900NamesEachEstablishmentAndCountsItsDocuments) { Confere1900(); }

// Under the cash basis 1900 still reports the period's documents, the branch's among them.
class ContasReceitaContribuicoesCaixa : public ContasReceitaContribuicoes {
protected:
  int Criterio() const override { return 1; }
};

TEST_F(ContasReceitaContribuicoesCaixa, Register1900NamesEachEstablishmentAndCountsItsDocuments) { Confere1900(); }

// A branch that never had parameters of its own: its documents are outside every dataset of the
// file, and the export says so, naming the branch and the command that saves them, instead of
// leaving its revenue out silently.
class ContasReceitaContribuicoesFilialSemParametros : public ContasReceitaContribuicoes {
protected:
  bool ParametrosFilial() const override { return false; }
  // The F500, F525, F550 and 1900 lines of March 2024's file of company 7 and the export's messages.
  std::vector<std::string> LinhasEMensagens(std::vector<std::string>& prMensagens) {
    const auto w = teste_contribuicoes::Exporta({7}, EncodeDate(2024, 3, 1), &prMensagens);
    EXPECT_EQ(w.size(), 1u);
    std::vector<std::string> r;
    if (w.empty()) return r;
    for (const char* g : {"F500", "F525", "F550", "1900"})
      for (const auto& l : teste_contribuicoes::Registros(w[0], g)) r.push_back(l);
    std::sort(r.begin(), r.end());
    return r;
  }
  void ConfereFilialSemParametros();
};

void ContasReceitaContribuicoesFilialSemParametros::ConfereFilialSemParametros() {
  constexpr int cFilial = TCenarioLivros::cEmpresaDestino;
  Documentos();
  // A sale and a service rendered of the head office, moved to the branch on the transfer screen.
  auto wVenda = Venda();
  wVenda.Chave = 26;
  wVenda.Numero = "26";
  FCenario.Grava(wVenda);
  FCenario.Transfere(wVenda);
  auto wServico = TCenarioLivros::ServicoPrestadoPadrao();
  wServico.Chave = 47;
  wServico.Numero = "47";
  FCenario.Grava(wServico);
  FCenario.Transfere(wServico);
  EXPECT_TRUE(FCenario.Mensagens().empty()) << ::testing::PrintToString(FCenario.Mensagens());
  const std::string f = std::to_string(cFilial);
  const int wChaveServico = Con().ValorSQL("select max(BDCHAVE) from OKA_EMP_TMOVSER where BDCODEMP = " + f).AsInteger();
  const int wChaveVenda = Con().ValorSQL("select max(BDCHAVE) from OKA_EMP_TMOVSAI where BDCODEMP = " + f).AsInteger();
  ASSERT_GT(wChaveServico, 0);
  ASSERT_GT(wChaveVenda, 0);
  for (int o : {1, 2}) A170(wChaveServico, o, o == 1 ? "1000" : "500", cFilial);
  Exec("insert into OKA_EMP_TD500SAI (BDCODEMP, BDCHAVE, BDORDEMINFCOM, BDCODCSTPIS, BDCODCSTCOF, BDVL_BC_PIS,"
       " BDVL_BC_COF, BDALIQ_PIS, BDALIQ_COF, BDVLRPIS, BDVLRCOFINS, BDCODPLAPADRAO, BDCODTPLA) values (" + f + ", " +
       std::to_string(wChaveVenda) + ", 1, 1, 1, 1500, 1500, 0.65, 3, 9.75, 45, 3, 3999)");
  ConfereLivros();

  std::vector<std::string> wMensagens;
  const auto w = LinhasEMensagens(wMensagens);
  // The head office's own revenue is whole; nothing of the branch is declared under its CNPJ.
  for (const auto& l : w) EXPECT_EQ(l.find("11222333000262"), std::string::npos) << l;
  EXPECT_FALSE(w.empty());
  const std::string wEsperada =
      "Filial 9 da empresa 7 sem parâmetros da EFD Contribuições em 03/2024: seus documentos ficam fora do arquivo; "
      "use \"escrita empresa sped-contribuicoes --codigo 9 --desde 202403 --incidencia 1|2|3 --criterio 1|2|3\" e "
      "exporte de novo.";
  EXPECT_EQ(std::count(wMensagens.begin(), wMensagens.end(), wEsperada), 1) << ::testing::PrintToString(wMensagens);

  // Saved again on the screens: the same file and the same message.
  FCenario.GravaDeNovo(Venda());
  FCenario.GravaDeNovo(TCenarioLivros::ServicoPrestadoPadrao());
  ConfereLivros();
  std::vector<std::string> wMensagensDeNovo;
  EXPECT_EQ(LinhasEMensagens(wMensagensDeNovo), w);
  EXPECT_EQ(std::count(wMensagensDeNovo.begin(), wMensagensDeNovo.end(), wEsperada), 1);

  // Once the branch's parameters are saved, its revenue is in F550 and 1900 under its CNPJ and the
  // message is gone.
  auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&FDono, true);
  m->getSelect_Edit(cFilial, 1);
  m->Append();
  m->SetCODEMP(cFilial);
  m->SetCODIGO(1);
  m->SetREFERENCIA(202401);
  m->SetINCTRIB(1);
  m->SetCODCRIT(Criterio());
  m->Post();
  std::vector<std::string> wMensagensComParametros;
  const auto wCom = LinhasEMensagens(wMensagensComParametros);
  EXPECT_EQ(std::count(wMensagensComParametros.begin(), wMensagensComParametros.end(), wEsperada), 0);
  EXPECT_TRUE(std::any_of(wCom.begin(), wCom.end(), [](const std::string& l) {
    return l.rfind("|1900|11222333000262|", 0) == 0;
  })) << ::testing::PrintToString(wCom);
  ConfereLivros();
}

TEST_F(ContasReceitaContribuicoesFilialSemParametros, TheBranchsDocumentsLeftOutOfTheFileAreNamedWithTheCommand) {
  ConfereFilialSemParametros();
}

// The same under the cash basis (F500/F525 and 1900 of the accrual rows).
class ContasReceitaContribuicoesCaixaFilialSemParametros : public ContasReceitaContribuicoesFilialSemParametros {
protected:
  int Criterio() const override { return 1; }
};

TEST_F(ContasReceitaContribuicoesCaixaFilialSemParametros, TheBranchsDocumentsLeftOutOfTheFileAreNamedWithTheCommand) {
  ConfereFilialSemParametros();
}

}  // namespace ContasReceitaContribuicoesTest_
}  // namespace escrita::contribuicoes
