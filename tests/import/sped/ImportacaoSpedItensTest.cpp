// Item lines of the goods documents of a SPED file, read through the importer and confirmed through
// the review without a screen: C190 lines of documents without items (discount shares, C190 rows
// of own issues with the company's base reduction, C191 FCP), C170 items corrected by their C190,
// product lines of a company that launches them, a document whose discount has no total to be
// shared by, a run without a screen (cancelled, then whole), a second run and another company.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"
#include "support/ChaveAcessoTeste.h"

using namespace escrita;

namespace ImportacaoSpedItensTest_ {

// A register line of bar-separated fields.
constexpr auto& Linha = teste::LinhaSpedTeste;

using teste::cTelaRevisaoSped;

// A C100 line: side, issuer, model, number, access key, date, document total, goods total and
// discount.
std::string C100(const std::string& prOper, const std::string& prEmitente, const std::string& prNum,
                 const std::string& prChave, const std::string& prTotal, const std::string& prMercadorias,
                 const std::string& prDesconto) {
  return Linha({"C100", prOper, prEmitente, "F1", "55", "00", "1", prNum, prChave, "10032024", "10032024", prTotal, "0",
                prDesconto, "0", prMercadorias, "9", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
}

// A C190 line: CST, CFOP, rate, operation value, ICMS base and value.
std::string C190(const std::string& prCST, const std::string& prCFOP, const std::string& prAliq,
                 const std::string& prValor, const std::string& prBase, const std::string& prICMS) {
  return Linha({"C190", prCST, prCFOP, prAliq, prValor, prBase, prICMS, "0", "0", "0", "0", ""});
}

// A C170 line: item number, item code, value, CFOP and ICMS.
std::string C170(const std::string& prNum, const std::string& prItem, const std::string& prValor,
                 const std::string& prCFOP) {
  std::vector<std::string> f(38);
  f[0] = "C170";
  f[1] = prNum;
  f[2] = prItem;
  f[3] = "ITEM " + prItem;
  f[4] = "1";
  f[5] = "UN";
  f[6] = prValor;
  f[7] = "0";
  f[8] = "0";
  f[9] = "000";
  f[10] = prCFOP;
  f[12] = prValor;
  f[13] = "18,00";
  f[14] = "0";
  return Linha(f);
}

std::string Chave(int prNumero) {
  std::string n = std::to_string(prNumero);
  return teste::ComDigitoChave("3524031234567800019555001" + std::string(9 - n.size(), '0') + n + "100000000");
}

std::vector<std::string> Arquivo(const std::string& prCNPJ) {
  return {"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
          "|0001|0|",
          "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
          "|0990|3|",
          "|C001|0|",
          // A third party's entry: three item lines sharing the discount of 10,00, no C190 rows.
          C100("0", "1", "10", Chave(10), "290,00", "300,00", "10,00"),
          C190("000", "1102", "18,00", "100,00", "100,00", "18,00"),
          C190("000", "1403", "0", "100,00", "0", "0"),
          C190("040", "1949", "0", "100,00", "0", "0"),
          // An own exit: the same shares, and its C190 rows.
          C100("1", "0", "20", Chave(20), "290,00", "300,00", "10,00"),
          C190("000", "5102", "18,00", "100,00", "100,00", "18,00"),
          C190("060", "5405", "0", "100,00", "0", "0"),
          C190("040", "5949", "0", "100,00", "0", "0"),
          // An own exit of 1.000,00 at 18 % with the FCP of its C190.
          C100("1", "0", "21", Chave(21), "1000,00", "1000,00", "0"),
          C190("000", "5102", "18,00", "1000,00", "1000,00", "180,00"),
          "|C191|5,00|",
          // An entry with two items of 1102 whose C190 gives the line its value.
          C100("0", "1", "11", Chave(11), "120,00", "110,00", "0"),
          C170("1", "P1", "60,00", "1.102"),
          C170("2", "P2", "50,00", "1102"),
          C190("000", "1102", "18,00", "120,00", "110,00", "19,80"),
          // An entry without total whose discount cannot be shared.
          C100("0", "1", "12", Chave(12), "0", "0", "5,00"),
          C190("000", "1102", "0", "40,00", "0", "0"),
          "|C990|17|",
          "|9999|22|"};
}

class ImportacaoSpedItens : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoSpedItens() : TExecucaoSpedTeste("sped-itens") {}

  void SetUp() override {
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    // Both companies reduce the ICMS base of their exits by 20 %.
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDREDBCICMSSAI) VALUES (1, 'Matriz', "
        "3550308, 26, '12.345.678/0001-95', 20)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDREDBCICMSSAI) VALUES (4, 'Outra', "
        "3550308, 26, '98.765.432/0001-98', 20)");
    teste::FornecedorSpedTeste(Con());
    teste::NaturezasSpedTeste(Con(), {1102000, 1403000, 1949000, 5102000, 5405000, 5949000});
  }

  // An attended run of March 2024 with every option on but product lines; the review confirms
  // without a screen.
  std::unique_ptr<TImportacaoSpedMGR> Importador(int prEmpresa, const std::string& prArquivo) {
    return teste::ImportadorSpedTeste(FDono.get(), prEmpresa, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), prArquivo,
                                      FCaixas, {"FEditckLancamentoProduto"});
  }

  // Item lines of a company: number, nature, accounting value, discount, FCP.
  std::vector<std::string> Itens(const char* prCabecalho, const char* prItens, int prEmp) {
    return Linhas(std::string("SELECT CAST(H.BDNUMDOCINI AS INTEGER), I.BDCODNAT, CAST(I.BDVLRCONTAB AS NUMERIC(18,2)), "
                              "CAST(I.BDDESCONTO AS NUMERIC(18,2)), CAST(I.BDVLRFCP AS NUMERIC(18,2)) FROM ") +
                  prItens + " I JOIN " + prCabecalho +
                  " H ON H.BDCODEMP = I.BDCODEMP AND H.BDCHAVE = I.BDCHAVE WHERE I.BDCODEMP = " + std::to_string(prEmp) +
                  " ORDER BY 1, 2");
  }
  // C190 rows of a company's exits: number, operation value, base, ICMS, FCP.
  std::vector<std::string> C190Saidas(int prEmp) {
    return Linhas("SELECT CAST(H.BDNUMDOCINI AS INTEGER), CAST(C.BDVLROPER AS NUMERIC(18,2)), CAST(C.BDVLRBCICMS AS "
                  "NUMERIC(18,2)), CAST(C.BDVLRICMS AS NUMERIC(18,2)), CAST(C.BDFCPRETIDO AS NUMERIC(18,2)) FROM "
                  "OKA_EMP_TC190SAI C JOIN OKA_EMP_TMOVSAI H ON H.BDCODEMP = C.BDCODEMP AND H.BDCHAVE = C.BDCHAVE "
                  "WHERE C.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY 1, 2, 3");
  }
  std::vector<std::string> Notas(int prEmp) {
    const std::string e = std::to_string(prEmp);
    return Linhas("SELECT 'E', CAST(BDNUMDOCINI AS INTEGER), CAST(BDDESCONTONOTA AS NUMERIC(18,2)) FROM OKA_EMP_TMOVENT "
                  "WHERE BDCODEMP = " + e + " UNION ALL SELECT 'S', CAST(BDNUMDOCINI AS INTEGER), CAST(BDDESCONTONOTA AS "
                  "NUMERIC(18,2)) FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = " + e + " ORDER BY 1, 2");
  }
  int C190Entradas(int prEmp) {
    return Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TC190ENT WHERE BDCODEMP = " + std::to_string(prEmp)).AsInteger();
  }

  void ConfereLivros() { teste::ConfereLivrosSped(Con()); }
};

// Shares of the document total (290,00): 34,4828 % of 10,00 twice, the last line the remainder. A
// line of C190 alone has FCP 0 unless its C191 gives one.
const std::vector<std::string> cItensEntrada = {"10|1102000|100|3,45|0", "10|1403000|100|3,45|0",
                                                "10|1949000|100|3,1|0", "11|1102000|120|0|null"};
const std::vector<std::string> cItensSaida = {"20|5102000|100|3,45|0", "20|5405000|100|3,45|0",
                                              "20|5949000|100|3,1|0", "21|5102000|1000|0|5"};
// The 20 % reduction of exits: 100,00 at 18 gives 80,00 and 14,40; lines without base keep theirs.
const std::vector<std::string> cC190Saida = {"20|100|0|0|null", "20|100|0|0|null", "20|100|80|14,4|null",
                                             "21|1000|800|144|5"};
// The notes keep the discount of the file, which their lines share.
const std::vector<std::string> cNotas = {"E|10|10", "E|11|0", "S|20|10", "S|21|0"};

TEST_F(ImportacaoSpedItens, AnalyticLinesBecomeItemLinesWithTheirSharesAndRowsForEachCompany) {
  for (const auto& [wEmp, wCNPJ] : std::vector<std::pair<int, std::string>>{{1, "12345678000195"}, {4, "98765432000198"}}) {
    FRetidas.clear();
    auto w = Importador(wEmp, Grava(Arquivo(wCNPJ)));
    w->Execute();
    EXPECT_EQ(Itens("OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", wEmp), cItensEntrada) << wEmp;
    EXPECT_EQ(Itens("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", wEmp), cItensSaida) << wEmp;
    EXPECT_EQ(C190Saidas(wEmp), cC190Saida) << wEmp;
    // A third party's documents keep no C190 rows.
    EXPECT_EQ(C190Entradas(wEmp), 0) << wEmp;
    // The entry without total waits in the review, reported.
    EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " + std::to_string(wEmp) +
                             " AND BDNUMDOCINI = 12").AsInteger(), 0);
    EXPECT_EQ(Notas(wEmp), cNotas) << wEmp;
    ASSERT_EQ(FRetidas.size(), 1u) << ::testing::PrintToString(FRetidas);
    bool wAviso = false;
    for (const std::string& t : w->GetInconsistenciasKVT()->LinhasExibicao())
      wAviso = wAviso || t.find("Documento 12 com desconto e valor total zero") != std::string::npos;
    EXPECT_TRUE(wAviso);
    ConfereLivros();
  }
  // The second company's run left the first one's rows as they were.
  EXPECT_EQ(Itens("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", 1), cItensSaida);
  EXPECT_EQ(C190Saidas(1), cC190Saida);
}

TEST_F(ImportacaoSpedItens, ASecondRunOfTheFileAddsNoLines) {
  const std::string wArq = Grava(Arquivo("12345678000195"));
  Importador(1, wArq)->Execute();
  teste::ExecutaSpedAssistida(*Importador(1, wArq));
  EXPECT_EQ(Itens("OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", 1), cItensEntrada);
  EXPECT_EQ(Itens("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", 1), cItensSaida);
  EXPECT_EQ(C190Saidas(1), cC190Saida);
  EXPECT_EQ(Notas(1), cNotas);
  ConfereLivros();
}

TEST_F(ImportacaoSpedItens, ARunWithoutScreenStoresItsDocumentsAndACancelledOneNothing) {
  TPackagesUtil::RemoveTela(cTelaRevisaoSped);
  const std::string wArq = Grava(Arquivo("12345678000195"));
  TComponent wDono(nullptr);
  {
    // Cancelled while the fourth document is read: the exits flushed to the session before go too.
    TfrStatusProcesso* wBarra = TfrStatusProcesso::createStatusProcess(&wDono, tspSingleProgressCancel);
    TImportacaoSpedSemTela w(1, wArq, wBarra);
    w.SetAntesDeLer([wBarra](TImportacaoSpedMGR& prImp) {
      TImportacaoSpedMGR* i = &prImp;
      i->SetHandlerRegistro("C100", [i, wBarra] {
        i->SetDadosC100();
        if (i->FLancamentoEntSaiFields->FNumDocIni == 11 && !i->GetVerificaNotasLancadas()) {
          i->CheckWriteLancamentoSaida(true);
          wBarra->Cancela();
        }
      });
    });
    EXPECT_TRUE(w.Executa().FCancelada);
  }
  EXPECT_EQ(Itens("OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", 1), std::vector<std::string>{});
  EXPECT_EQ(Itens("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", 1), std::vector<std::string>{});
  EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI").AsInteger(), 0);
  // The same file to its end: what the attended run stores.
  TfrStatusProcesso* wBarra = TfrStatusProcesso::createStatusProcess(&wDono, tspSingleProgressCancel);
  TImportacaoSpedSemTela w(1, wArq, wBarra);
  const TResultadoSpedSemTela r = w.Executa();
  EXPECT_FALSE(r.FCancelada);
  EXPECT_EQ(r.FLinhasLidas, 24);
  EXPECT_EQ(Itens("OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", 1), cItensEntrada);
  EXPECT_EQ(Itens("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", 1), cItensSaida);
  EXPECT_EQ(C190Saidas(1), cC190Saida);
  EXPECT_EQ(Notas(1), cNotas);
  ASSERT_EQ(r.FRetidas.size(), 1u) << ::testing::PrintToString(r.FRetidas);
  ConfereLivros();
}

TEST_F(ImportacaoSpedItens, ExitItemsBecomeProductLinesOfTheirProductsWhenTheCompanyLaunchesThem) {
  SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (1, 202401, "
      "'FALSE', 'TRUE')");
  std::vector<std::string> wLinhas = {"|0000|017|0|01032024|31032024|EMPRESA TESTE|12345678000195||SP|123|3550308||A|1|",
                                      "|0001|0|",
                                      "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                      "|0190|UN|UNIDADE|",
                                      "|0200|P1|PRODUTO UM|||UN|00|22030000||||",
                                      "|0200|P2|PRODUTO DOIS|||UN|00|22030000||||",
                                      "|0990|6|",
                                      "|C001|0|",
                                      C100("1", "0", "30", Chave(30), "120,00", "110,00", "0"),
                                      C170("1", "P1", "60,00", "5102"),
                                      C170("2", "P2", "50,00", "5.102"),
                                      C190("000", "5102", "18,00", "120,00", "110,00", "19,80"),
                                      "|C990|5|",
                                      "|9999|15|"};
  for (int wVez = 0; wVez < 2; ++wVez) {
    auto w = Importador(1, Grava(wLinhas));
    // Every option on, product lines too.
    for (auto& c : FCaixas) c->SetChecked(true);
    if (wVez == 1) teste::VerificaNotasLancadasSped(*w);
    w->Execute();
    // The line of 5102 takes the value of its C190 (the product lines carry no FCP); each item its
    // product line, of its product.
    EXPECT_EQ(Itens("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", 1), std::vector<std::string>{"30|5102000|120|0|0"})
        << wVez;
    EXPECT_EQ(Linhas("SELECT CAST(P.BDVLRITEM AS NUMERIC(18,2)), C.BDCODSAIDA FROM OKA_EMP_TMOVPROSAI P LEFT JOIN "
                     "TCADPRO_VINC C ON C.BDCODEMP = P.BDCODEMP AND C.BDCODPROD = P.BDCODPROD WHERE P.BDCODEMP = 1 "
                     "ORDER BY 1"),
              (std::vector<std::string>{"50|P2", "60|P1"}))
        << wVez;
    ConfereLivros();
  }
}

TEST_F(ImportacaoSpedItens, FindingsOfALateExitNameItByTheKeyItsRowsCarry) {
  // An extemporaneous exit without access key: issued, for the books, at the period's end.
  std::string wLinha = Linha({"C100", "1", "0", "F1", "01", "07", "1", "40", "", "10022024", "10022024", "50,00", "0",
                              "0", "0", "50,00", "9", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
  auto w = Importador(1, Grava({"|0000|017|0|01032024|31032024|EMPRESA TESTE|12345678000195||SP|123|3550308||A|1|",
                                "|0001|0|", "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                "|0990|3|", "|C001|0|", wLinha, C190("000", "5102", "0", "50,00", "0", "0"), "|C990|4|",
                                "|9999|10|"}));
  TImportacaoSpedMGR* i = w.get();
  std::vector<std::string> wChaves;
  w->SetHandlerRegistro("C190", [i, &wChaves] {
    i->SetDadosC190();
    wChaves = {i->FLancamentoEntSaiFields->FChaveSped, i->GetChaveSpedLan()};
  });
  w->Execute();
  EXPECT_EQ(wChaves, (std::vector<std::string>{"NOTA=#SAI#01#1#40#10022024#", "NOTA=#SAI#01#1#40#10022024#"}));
  EXPECT_EQ(Itens("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", 1), std::vector<std::string>{"40|5102000|50|0|0"});
  ConfereLivros();
}

// An exit the review holds inconsistent (total 0 with a discount) stays staged with its item line after a
// run without a screen, on the run's connection, as entries stay in memory; the consistent exit is
// stored. A second run of the file stores nothing twice and holds the exit again in its own session,
// the first run's copy discarded (held copies never add up in a connection that lives on); another
// company's run holds its own and discards the first company's, whose file remains.
TEST_F(ImportacaoSpedItens, AnInconsistentExitStaysStagedWithItsItemAfterARunWithoutScreen) {
  TPackagesUtil::RemoveTela(cTelaRevisaoSped);
  auto Arquivo = [&](const std::string& prCNPJ) {
    return Grava({"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|", "|0001|0|",
                  "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|", "|0990|3|",
                  "|C001|0|", C100("1", "0", "30", Chave(30), "120,00", "120,00", "0"),
                  C190("000", "5102", "18,00", "120,00", "120,00", "21,60"),
                  C100("1", "0", "31", Chave(31), "0", "0", "5,00"), C190("000", "5102", "0", "40,00", "0", "0"),
                  "|C990|6|", "|9999|11|"});
  };
  // The staged exits of a company: number, inconsistent mark, item lines, staged exits of the company.
  auto Encenadas = [&](int prEmp) {
    return Linhas("SELECT CAST(H.BDNUMDOCINI AS INTEGER), H.BDINCONSISTENTE, (SELECT COUNT(*) FROM "
                  "TMP_OKA_EMP_TMOVSAIITENS_TEMP I WHERE I.BDSESSAO = H.BDSESSAO AND I.BDCODEMP = H.BDCODEMP AND "
                  "I.BDCHAVE = H.BDCHAVE), COUNT(*) OVER () FROM TMP_OKA_EMP_TMOVSAI_TEMP H WHERE H.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY H.BDSESSAO");
  };
  TComponent wDono(nullptr);
  auto Executa = [&](int prEmp, const std::string& prArq) {
    TImportacaoSpedSemTela w(prEmp, prArq, TfrStatusProcesso::createStatusProcess(&wDono, tspSingleProgressCancel));
    const TResultadoSpedSemTela r = w.Executa();
    EXPECT_FALSE(r.FCancelada);
    return r.FRetidas;
  };
  const std::string wRetida = "Lançamentos de saída: 1 documento(s) inconsistente(s) mantido(s) na importação.";
  const std::string wArq = Arquivo("12345678000195");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    EXPECT_EQ(Executa(1, wArq), std::vector<std::string>{wRetida});
    EXPECT_EQ(Itens("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", 1), std::vector<std::string>{"30|5102000|120|0|0"});
    EXPECT_EQ(Notas(1), std::vector<std::string>{"S|30|0"});
    EXPECT_EQ(Encenadas(1), std::vector<std::string>{"31|1|1|1"});
    ConfereLivros();
  }
  EXPECT_EQ(Executa(4, Arquivo("98765432000198")), std::vector<std::string>{wRetida});
  EXPECT_EQ(Notas(4), std::vector<std::string>{"S|30|0"});
  EXPECT_EQ(Encenadas(4), std::vector<std::string>{"31|1|1|1"});
  EXPECT_EQ(Encenadas(1), std::vector<std::string>{});
  EXPECT_EQ(Notas(1), std::vector<std::string>{"S|30|0"});
  ConfereLivros();
}

// A run whose review screen is closed without confirming leaves its documents staged on the
// connection; the next confirmed run of the file stores exactly what one run stores (no line added onto
// a staged row of the abandoned one), for each company, and a later run adds nothing.
TEST_F(ImportacaoSpedItens, ARunWhoseReviewIsClosedUnconfirmedLeavesNothingToTheNextRun) {
  for (const auto& [wEmp, wCNPJ] : std::vector<std::pair<int, std::string>>{{1, "12345678000195"}, {4, "98765432000198"}}) {
    const std::string wArq = Grava(Arquivo(wCNPJ));
    int wAbertas = 0;
    TPackagesUtil::RegistraTela(cTelaRevisaoSped, [&](const TPedidoTela&) { ++wAbertas; });
    Importador(wEmp, wArq)->Execute();
    Importador(wEmp, wArq)->Execute();
    EXPECT_EQ(wAbertas, 2) << wEmp;
    EXPECT_EQ(Notas(wEmp), std::vector<std::string>{}) << wEmp;
    FRevisao.Registra();
    for (int wRun = 1; wRun <= 2; ++wRun) {
      // The run again checks first which notes are stored, as the host does.
      auto w = Importador(wEmp, wArq);
      if (wRun == 2) teste::VerificaNotasLancadasSped(*w);
      w->Execute();
      EXPECT_EQ(Itens("OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", wEmp), cItensEntrada) << wEmp << " " << wRun;
      EXPECT_EQ(Itens("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", wEmp), cItensSaida) << wEmp << " " << wRun;
      EXPECT_EQ(C190Saidas(wEmp), cC190Saida) << wEmp << " " << wRun;
      EXPECT_EQ(Notas(wEmp), cNotas) << wEmp << " " << wRun;
      ConfereLivros();
    }
  }
  EXPECT_EQ(Itens("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", 1), cItensSaida);
}

// Notes with a discount whose lines follow another note's, a header repeated after another note
// (its lines left out), then an entry and a note without discount: each note's lines share its own
// discount, and its header keeps it, by every road that stores the file, for each company, and a
// second run adds nothing.
std::vector<std::string> ArquivoNotasSeguidas(const std::string& prCNPJ) {
  std::vector<std::string> l = {
      "|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|", "|0001|0|",
      "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|", "|0990|3|", "|C001|0|",
      C100("1", "0", "30", Chave(30), "194,00", "200,00", "6,00"),
      C190("000", "5102", "18,00", "100,00", "100,00", "18,00"),
      C190("040", "5949", "0", "100,00", "0", "0"),
      C100("1", "0", "31", Chave(31), "96,00", "100,00", "4,00"),
      C190("000", "5102", "18,00", "60,00", "60,00", "10,80"),
      C190("060", "5405", "0", "40,00", "0", "0"),
      // Note 30 again, after note 31: told, and its line stays out of both notes.
      C100("1", "0", "30", Chave(30), "50,00", "50,00", "0"),
      C190("000", "5102", "18,00", "50,00", "50,00", "9,00"),
      C100("0", "1", "13", Chave(13), "97,00", "100,00", "3,00"),
      C190("000", "1102", "18,00", "50,00", "50,00", "9,00"),
      C190("040", "1949", "0", "50,00", "0", "0"),
      C100("1", "0", "32", Chave(32), "70,00", "70,00", "0"),
      C190("000", "5102", "18,00", "70,00", "70,00", "12,60")};
  const size_t wBlocoC = l.size() - 4 + 1;  // C001 to C990
  l.push_back("|C990|" + std::to_string(wBlocoC) + "|");
  l.push_back("|9999|" + std::to_string(l.size() + 1) + "|");
  return l;
}

// The roads that store a SPED file: the attended run alone, the key check then the attended run (as
// the host runs it), the command's run without a screen.
enum TCaminhoSped { cAssistida, cChavesEAssistida, cSemTela };

class ImportacaoSpedItensCaminhos : public ImportacaoSpedItens, public ::testing::WithParamInterface<TCaminhoSped> {};

TEST_P(ImportacaoSpedItensCaminhos, EachNoteSharesItsOwnDiscountWhenItsLinesFollowAnotherNote) {
  // Each line's share of its own note's total, the last line the remainder: 100 of 194,00 is
  // 51,5464 % of 6,00; 60 of 96,00 is 62,5 % of 4,00; 50 of 97,00 is 51,5464 % of 3,00.
  const std::vector<std::string> wEntrada = {"13|1102000|50|1,55|0", "13|1949000|50|1,45|0"};
  const std::vector<std::string> wSaida = {"30|5102000|100|3,09|0", "30|5949000|100|2,91|0",
                                           "31|5102000|60|2,5|0", "31|5405000|40|1,5|0", "32|5102000|70|0|0"};
  const std::vector<std::string> wNotas = {"E|13|3", "S|30|6", "S|31|4", "S|32|0"};
  const TCaminhoSped wCaminho = GetParam();
  for (const auto& [wEmp, wCNPJ] : std::vector<std::pair<int, std::string>>{{1, "12345678000195"}, {4, "98765432000198"}}) {
    const std::string wArq = Grava(ArquivoNotasSeguidas(wCNPJ));
    for (int wRun = 1; wRun <= 2; ++wRun) {
      std::vector<std::string> wMensagens;
      if (wCaminho == cSemTela) {
        TPackagesUtil::RemoveTela(cTelaRevisaoSped);
        TComponent wDono(nullptr);
        TImportacaoSpedSemTela w(wEmp, wArq, TfrStatusProcesso::createStatusProcess(&wDono, tspSingleProgressCancel));
        EXPECT_FALSE(w.Executa().FCancelada) << wEmp;
        FRevisao.Registra();
      } else {
        // A second run checks first which notes are stored, as the host does.
        auto w = Importador(wEmp, wArq);
        if (wCaminho == cChavesEAssistida || wRun == 2) teste::ExecutaSpedAssistida(*w);
        else w->Execute();
        wMensagens = teste::MensagensSpedTeste(*w);
      }
      std::vector<std::string> wNaBase;
      for (const std::string& m : wMensagens)
        if (m.find("já se encontra na base!") != std::string::npos) wNaBase.push_back(m);
      if (wRun == 2 && wCaminho != cSemTela) {
        // Every note of the file is refused by its key, the repeated header too.
        EXPECT_EQ(wNaBase.size(), 5u) << wEmp << ::testing::PrintToString(wNaBase);
      }
      EXPECT_EQ(Itens("OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", wEmp), wEntrada) << wEmp << " " << wRun;
      EXPECT_EQ(Itens("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", wEmp), wSaida) << wEmp << " " << wRun;
      EXPECT_EQ(Notas(wEmp), wNotas) << wEmp << " " << wRun;
      if (wRun == 1 && wCaminho != cSemTela) {
        bool wRepete = false;
        for (const std::string& m : wMensagens)
          wRepete = wRepete || m.find("o C100 da linha 12 repete o da linha 6") != std::string::npos;
        EXPECT_TRUE(wRepete) << wEmp << ::testing::PrintToString(wMensagens);
      }
      ConfereLivros();
    }
  }
  // The second company's runs left the first one's rows as they were.
  EXPECT_EQ(Notas(1), wNotas);
  EXPECT_EQ(Itens("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", 1), wSaida);
}

INSTANTIATE_TEST_SUITE_P(Caminhos, ImportacaoSpedItensCaminhos,
                         ::testing::Values(cAssistida, cChavesEAssistida, cSemTela));

}  // namespace ImportacaoSpedItensTest_
