// Installments and payments of stored entries from installment files, through their front end as
// the host runs it: the entries are stored first by the standard-layout import (purchases on
// credit), then the installment file is read, matched to them and confirmed by the review. Each
// file is imported twice and for a second company; ledger and orphan checks after every confirm.

#include <fstream>

#include "entries/installments/uMovParDBMGR.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "import/other/LeiautePadraoTeste.h"
#include "import/other/uImportacaoDuplicatas.h"
#include "import/other/uImportacaoDuplicatasMGR.h"
#include "import/other/uImportacaoLancamentoDemaisDocumentosMGR.h"
#include "import/other/uImportacaoLancamentoEntradaMGR.h"
#include "import/other/uImportacaoLancamentoSaidaMGR.h"
#include "import/writers/uImportacaoLancamentoServicoDBMGR.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/ComboBox_Padrao_KVT.h"

using namespace escrita;

namespace ImportacaoDuplicatasTest_ {

std::string LinhaEntradaDup(const std::map<int, std::string>& prValores) { return teste::LinhaLeiaute(prValores, 254); }

// A purchase on credit of supplier 46: entry 06/03/2024, issue 04/03, species NFE, series 1, model 55.
std::map<int, std::string> CompraPrazo(const std::string& prNumero, const std::string& prValor,
                                       const std::string& prCNPJEmpresa, const std::string& prSerie = "1") {
  return {{2, "98.765.432/0001-98"}, {3, "SP"},     {4, "20240306"}, {5, "20240304"}, {6, prNumero},
          {7, "NFE"},                {8, prSerie},  {9, "1102"},     {10, prValor},   {14, prValor},
          {15, "12"},                {16, "0"},     {58, "P"},       {61, "55"},      {134, prCNPJEmpresa},
          {171, teste::ChaveLeiaute("55", prNumero)}};
}

// An installment-file line of 32 columns about the purchase prNumero of supplier 46.
std::string LinhaDup(const std::string& prParcela, const std::string& prTipo, const std::string& prNumero,
                     const std::map<int, std::string>& prOutros = {}) {
  std::map<int, std::string> v{{1, prParcela},  {2, prTipo},  {3, "98.765.432/0001-98"}, {5, prNumero},
                               {7, "20240306"}, {8, "SP"},    {9, "1"},                  {10, "NFE"},
                               {11, "55"},      {12, "1102"}, {14, "2.1.1"},             {16, "500.00"},
                               {17, "20240405"}, {20, "DUP-" + prNumero}};
  for (const auto& [c, t] : prOutros) v[c] = t;
  std::string w;
  for (int c = 1; c <= 32; ++c) {
    if (c > 1) w += ",";
    auto it = v.find(c);
    if (it != v.end()) w += it->second;
  }
  return w;
}

class ImportacaoDuplicatas : public teste::TLeiautePadraoTeste {
protected:
  std::string FArquivoDup;

  void SetUp() override {
    TLeiautePadraoTeste::SetUp();
    FArquivoDup = FBanco.Arquivo() + ".duplicatas.txt";
  }
  void TearDown() override {
    std::remove(FArquivoDup.c_str());
    TLeiautePadraoTeste::TearDown();
  }

  // Stores the purchases of company prEmp by the standard layout (series 1, or the one given after
  // the number: "902/B").
  void Compras(int prEmp, const std::vector<std::string>& prNumeros) {
    std::vector<std::string> l;
    for (const auto& n : prNumeros) {
      const size_t b = n.find('/');
      l.push_back(LinhaEntradaDup(CompraPrazo(n.substr(0, b), "1000.00",
                                              prEmp == 1 ? teste::cCNPJEmpresaLeiaute : teste::cCNPJOutraLeiaute,
                                              b == std::string::npos ? "1" : n.substr(b + 1))));
    }
    Arquivo(l);
    auto* m = Executa<TImportacaoLancamentoEntradaMGR>(prEmp);
    ASSERT_TRUE(m->GetConfirmado()) << Todas();
  }

  // One run of the installment front end for company prEmp over March and April 2024.
  TImportacaoDuplicatasMGR* Duplicatas(int prEmp, const std::vector<std::string>& prLinhas, bool prTela = false) {
    {
      std::ofstream f(FArquivoDup, std::ios::trunc);
      for (const auto& l : prLinhas) f << l << "\r\n";
    }
    auto* f = new TImportacaoDuplicatas(FDono.get());
    f->FCodEmp = prEmp;
    f->FChamarTreeview = prTela;
    f->SetDataIni(EncodeDate(2024, 3, 1));
    f->SetDataFim(EncodeDate(2024, 4, 30));
    f->FDiretorioArquivos.push_back({FArquivoDup, nullptr});
    f->IniciaProcesso();
    FFachada = f;
    auto* m = f->GetImportacaoDup();
    FMensagens.clear();
    if (m)
      for (const auto& i : m->GetInconsistenciasKVT()->Itens()) FMensagens.push_back(i.FMensagem);
    return m;
  }
  TImportacaoDuplicatas* FFachada = nullptr;

  std::vector<std::string> Parcelas() {
    return Linhas("select p.BDCODEMP, e.BDNUMDOCINI, p.BDORDEMPAR, p.BDVALORPAR, p.BDDATAVENCTOPAR, p.BDDUPLICATAPAR "
                  "from OKA_EMP_TMOVENTPAR p join OKA_EMP_TMOVENT e on e.BDCODEMP = p.BDCODEMP and e.BDCHAVE = "
                  "p.BDCHAVE order by 1, 2, 3");
  }
  std::vector<std::string> Pagamentos() {
    return Linhas("select p.BDCODEMP, e.BDNUMDOCINI, p.BDORDEMPAR, p.BDVALORPGTOPAR, p.BDDATAPGTOPAR, "
                  "p.BDCODTIPOBAIXA from OKA_EMP_TMOVENTPARPGTO p join OKA_EMP_TMOVENT e on e.BDCODEMP = "
                  "p.BDCODEMP and e.BDCHAVE = p.BDCHAVE order by 1, 2, 3, 5, 4");
  }
};

// The kinds of column 2 in any case; the text of an incoming installment without its tilde is none.
// Stored once, however often imported; another company gets its own rows only.
TEST_F(ImportacaoDuplicatas, KindsAreReadInAnyCaseAndNothingDoubles) {
  Compras(1, {"301", "302"});
  Compras(2, {"301"});
  const std::vector<std::string> wArquivo{LinhaDup("1", "provisão entrada", "301"),
                                          LinhaDup("2", "\"E\"", "301", {{16, "250.50"}, {17, "20240505"}}),
                                          LinhaDup("1", "Provisao Entrada", "302")};
  for (int wVez = 0; wVez < 2; ++wVez) {
    Duplicatas(1, wArquivo);
    EXPECT_EQ(Parcelas(), (std::vector<std::string>{"1|301|1|500,00|05/04/2024|DUP-301", "1|301|2|250,50|05/05/2024|DUP-301"}))
        << Todas();
    Confere();
  }
  Duplicatas(2, wArquivo);
  EXPECT_EQ(Parcelas(), (std::vector<std::string>{"1|301|1|500,00|05/04/2024|DUP-301", "1|301|2|250,50|05/05/2024|DUP-301",
                                                  "2|301|1|500,00|05/04/2024|DUP-301", "2|301|2|250,50|05/05/2024|DUP-301"}))
      << Todas();
  Confere();
}

// A payment whose own document matches no entry takes the key its installment was staged with; two
// payments of one installment without column 32 get distinct codes; imported again, nothing doubles.
TEST_F(ImportacaoDuplicatas, PaymentsTakeTheirInstallmentsKeyAndDistinctCodes) {
  Compras(1, {"401"});
  const std::vector<std::string> wArquivo{
      LinhaDup("1", "Provisão Entrada", "401"),
      // Another date: no entry of its own; the installment staged for the same document gives the key.
      LinhaDup("1", "PE", "401", {{7, "20240307"}, {16, "200.00"}, {18, "20240310"}, {31, "P"}}),
      LinhaDup("1", "Pagamento Entrada", "401", {{16, "300.00"}, {18, "20240320"}, {31, "P"}})};
  for (int wVez = 0; wVez < 2; ++wVez) {
    Duplicatas(1, wArquivo);
    EXPECT_EQ(Pagamentos(), (std::vector<std::string>{"1|401|1|200,00|10/03/2024|1", "1|401|1|300,00|20/03/2024|1"}))
        << Todas();
    EXPECT_EQ(Linhas("select count(distinct BDCODPGTOPAR) from OKA_EMP_TMOVENTPARPGTO"), std::vector<std::string>{"2"});
    Confere();
  }
}

// A payment without an entry of its own takes a staged installment's key only when it is about the
// same document: the same kind and the same participant besides the number, series, species and
// model. A payment of another supplier's note with the same number, or of an exit with the number
// of an entry, is not linked to that entry's installment.
TEST_F(ImportacaoDuplicatas, APaymentTakesTheKeyOfItsOwnDocumentsInstallmentOnly) {
  Compras(1, {"501"});
  const std::vector<std::string> wArquivo{
      LinhaDup("1", "Provisão Entrada", "501"),
      // Another supplier's note 501 (same series, species and model), not stored.
      LinhaDup("1", "PE", "501", {{3, "11.222.333/0001-81"}, {16, "120.00"}, {18, "20240311"}, {31, "P"}}),
      // An exit 501 of the same participant, not stored.
      LinhaDup("1", "PS", "501", {{16, "130.00"}, {18, "20240312"}, {31, "P"}}),
      // The same document on another date: its installment's key, as before.
      LinhaDup("1", "PE", "501", {{7, "20240307"}, {16, "140.00"}, {18, "20240313"}, {31, "P"}})};
  for (int wVez = 0; wVez < 2; ++wVez) {
    Duplicatas(1, wArquivo);
    EXPECT_EQ(Pagamentos(), (std::vector<std::string>{"1|501|1|140,00|13/03/2024|1"})) << Todas();
    EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSAIPARPGTO"), std::vector<std::string>{"0"});
    EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVENTPARPGTO where BDCHAVE not in (select BDCHAVE from "
                     "OKA_EMP_TMOVENT where BDCODEMP = 1)"),
              std::vector<std::string>{"0"});
    Confere();
  }
}

// An other document (F100) stored by the standard layout, an acquisition on credit (file indicator
// 0, stored as operation type 1): its payment carries the file's indicator again (0) and is settled
// as a payable; imported again, nothing doubles.
TEST_F(ImportacaoDuplicatas, AnOtherDocumentsPaymentCarriesTheFilesOperationIndicator) {
  Arquivo({teste::LinhaLeiaute({{1, "5"}, {2, "0"}, {3, "98.765.432/0001-98"}, {5, "20240310"}, {6, "601"}, {7, "P"},
                                {8, "1500.00"}, {11, "50"}, {12, "1500.00"}, {13, "1.65"}, {14, "24.75"}, {15, "50"},
                                {16, "1500.00"}, {17, "7.60"}, {18, "114.00"}, {21, "Aluguel de março"}},
                               82)});
  auto* d = Executa<TImportacaoLancamentoDemaisDocumentosMGR>(1);
  ASSERT_TRUE(d->GetConfirmado()) << Todas();
  ASSERT_EQ(Linhas("select BDIND_OPER, BDCONDPGTO from OKA_EMP_TMOVDEMAISDOC_F100"), std::vector<std::string>{"1|1"});
  Confere();
  const std::vector<std::string> wArquivo{
      LinhaDup("1", "D", "601", {{7, "20240310"}, {16, "1500.00"}}),
      LinhaDup("1", "PD", "601", {{7, "20240310"}, {16, "1500.00"}, {18, "20240320"}, {31, "P"}})};
  for (int wVez = 0; wVez < 2; ++wVez) {
    auto* m = Duplicatas(1, wArquivo);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Linhas("select p.BDVALORPGTOPAR, p.BDDATAPGTOPAR from OKA_EMP_TMOVF100PARPGTO p join "
                     "OKA_EMP_TMOVDEMAISDOC_F100 d on d.BDCODEMP = p.BDCODEMP and d.BDCHAVE = p.BDCHAVE"),
              std::vector<std::string>{"1500,00|20/03/2024"})
        << Todas();
    // The payment is accounted as the settlement of a payable (indicator 0): its accounts are sought
    // among the payments' (stored type 1 read as a receivable would seek the receipts').
    if (wVez == 0) {
      EXPECT_NE(Todas().find("não configurada no plano de contabilização, em Geral/baixas/pagamentos."),
                std::string::npos)
          << Todas();
      EXPECT_EQ(Todas().find("em Geral/baixas/recebimento"), std::string::npos) << Todas();
    }
    Confere();
  }
}

// An amount that is no number stops the run naming its line: nothing of the file is staged.
TEST_F(ImportacaoDuplicatas, AnAmountThatIsNoNumberStopsTheRun) {
  Compras(1, {"501"});
  auto* m = Duplicatas(1, {LinhaDup("1", "E", "501"), LinhaDup("2", "E", "501", {{16, "\"12,3x\""}})});
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->GetInterrompido());
  EXPECT_FALSE(m->ExisteRegistroParaImportar());
  EXPECT_TRUE(Parcelas().empty());
  ASSERT_FALSE(FMensagens.empty());
  EXPECT_NE(FMensagens.back().find("Linha 2 do arquivo"), std::string::npos) << Todas();
  EXPECT_NE(FMensagens.back().find("\"12,3x\""), std::string::npos) << Todas();
  Confere();
}

// Services: column 12 beginning with 5 to 7 is matched against the services the company rendered,
// 1 to 3 against those it took; the two notes share number, date and participant.
TEST_F(ImportacaoDuplicatas, ServiceLinesFindRenderedOrTakenByTheirCFOP) {
  for (int n : {5933000, 1933000})
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" + std::to_string(n) + ", '" +
        std::to_string(n / 1000) + "')");
  auto wServico = [](const char* prTipLan, const char* prNatureza) {
    return teste::LinhaLeiaute({{2, teste::cCNPJClienteLeiaute}, {3, "3550308"}, {5, "20240306"}, {6, "801"},
                                {8, "NFSE"}, {9, "A"}, {10, "3000.00"}, {18, "P"}, {45, prTipLan}, {99, prNatureza}},
                               241);
  };
  Arquivo({wServico("E", "5933000"), wServico("T", "1933000")});
  Executa<TImportacaoLancamentoServicoMGR>(1, tiaTrovo);
  ASSERT_EQ(Linhas("select BDTIPLAN, BDCONDPGTO from OKA_EMP_TMOVSER order by 1"),
            (std::vector<std::string>{"0|1", "1|1"}))
      << Todas();
  auto wLinha = [](const char* prParcela, const char* prCFOP, const char* prValor) {
    return LinhaDup(prParcela, "R", "801",
                    {{3, teste::cCNPJClienteLeiaute}, {9, "A"}, {10, "NFSE"}, {11, ""}, {12, prCFOP}, {16, prValor}});
  };
  const std::vector<std::string> wArquivo{wLinha("1", "5933", "1000.00"), wLinha("1", "1933", "700.00"),
                                          wLinha("2", "6933", "400.00"), wLinha("2", "2933", "300.00")};
  for (int wVez = 0; wVez < 2; ++wVez) {
    Duplicatas(1, wArquivo);
    EXPECT_EQ(Linhas("select s.BDTIPLAN, p.BDORDEMPAR, p.BDVALORPAR from OKA_EMP_TMOVSERPAR p join OKA_EMP_TMOVSER s on "
                     "s.BDCODEMP = p.BDCODEMP and s.BDCHAVE = p.BDCHAVE order by 1, 2"),
              (std::vector<std::string>{"0|1|1000,00", "0|2|400,00", "1|1|700,00", "1|2|300,00"}))
        << Todas();
    Confere();
  }
}

// Purchases of one supplier and one day told apart by number and series only, their lines mixed (each
// line another document than the one before, a series outside ASCII among them): every installment
// and payment finds its own entry, a number not stored finds none; imported again, nothing doubles
// (the stored payment is found by its value and date and keeps its code).
TEST_F(ImportacaoDuplicatas, DocumentsOfOneDayAreFoundByTheirOwnNumberAndSeries) {
  Compras(1, {"901", "902", "903", "902/B", "905/Ú"});
  const std::vector<std::string> wArquivo{
      LinhaDup("1", "E", "903", {{16, "103.00"}}),
      LinhaDup("1", "E", "901", {{16, "101.00"}}),
      LinhaDup("1", "E", "905", {{9, "Ú"}, {16, "105.00"}}),
      LinhaDup("1", "E", "902", {{9, "B"}, {16, "92.50"}}),
      LinhaDup("1", "E", "902", {{16, "102.00"}}),
      LinhaDup("1", "E", "904", {{16, "104.00"}}),
      LinhaDup("2", "E", "901", {{16, "201.00"}, {17, "20240505"}}),
      LinhaDup("1", "PE", "902", {{9, "B"}, {16, "40.25"}, {18, "20240320"}, {31, "P"}}),
      LinhaDup("1", "PE", "905", {{9, "Ú"}, {16, "105.00"}, {18, "20240321"}, {31, "P"}})};
  const auto wParcelas = [&] {
    return Linhas("select e.BDNUMDOCINI, e.BDSERIE, p.BDORDEMPAR, p.BDVALORPAR from OKA_EMP_TMOVENTPAR p join "
                  "OKA_EMP_TMOVENT e on e.BDCODEMP = p.BDCODEMP and e.BDCHAVE = p.BDCHAVE order by 1, 2, 3");
  };
  const auto wPagamentos = [&] {
    return Linhas("select e.BDNUMDOCINI, e.BDSERIE, p.BDORDEMPAR, p.BDCODPGTOPAR, p.BDVALORPGTOPAR, p.BDDATAPGTOPAR "
                  "from OKA_EMP_TMOVENTPARPGTO p join OKA_EMP_TMOVENT e on e.BDCODEMP = p.BDCODEMP and e.BDCHAVE = "
                  "p.BDCHAVE order by 1, 2, 3");
  };
  Duplicatas(1, wArquivo);
  EXPECT_EQ(wParcelas(), (std::vector<std::string>{"901|1|1|101,00", "901|1|2|201,00", "902|1|1|102,00",
                                                   "902|B|1|92,50", "903|1|1|103,00", "905|Ú|1|105,00"}))
      << Todas();
  const auto wPrimeiros = wPagamentos();
  ASSERT_EQ(wPrimeiros.size(), 2u) << Todas();
  EXPECT_EQ(wPrimeiros[0].rfind("902|B|1|", 0), 0u) << wPrimeiros[0];
  EXPECT_NE(wPrimeiros[0].find("|40,25|20/03/2024"), std::string::npos) << wPrimeiros[0];
  EXPECT_EQ(wPrimeiros[1].rfind("905|Ú|1|", 0), 0u) << wPrimeiros[1];
  EXPECT_NE(wPrimeiros[1].find("|105,00|21/03/2024"), std::string::npos) << wPrimeiros[1];
  EXPECT_NE(Todas().find("da nota 904 não encontrada"), std::string::npos) << Todas();
  Confere();
  Duplicatas(1, wArquivo);
  EXPECT_EQ(wParcelas().size(), 6u) << Todas();
  EXPECT_EQ(wPagamentos(), wPrimeiros) << Todas();
  Confere();
}

// With a screen the front end opens the host's review with the eight managers (nothing stored
// before it confirms); with nothing staged it says so and opens none.
TEST_F(ImportacaoDuplicatas, WithAScreenTheHostsReviewOpens) {
  Compras(1, {"701"});
  int wAberturas = 0;
  size_t wNodos = 0;
  TPackagesUtil::RegistraTela("TfrImportacaoDuplicatasTreeView", [&](const TPedidoTela& p) {
    ++wAberturas;
    wNodos = p.FListaDAO.size();
  });
  Duplicatas(1, {LinhaDup("1", "E", "701")}, true);
  EXPECT_EQ(wAberturas, 1);
  EXPECT_EQ(wNodos, 8u);
  EXPECT_TRUE(Parcelas().empty());
  const size_t wAntes = FRoteiro.Dialogos().size();
  Duplicatas(1, {LinhaDup("1", "Provisao Entrada", "701")}, true);
  EXPECT_EQ(wAberturas, 1);
  ASSERT_EQ(FRoteiro.Dialogos().size(), wAntes + 1);
  EXPECT_EQ(FRoteiro.Dialogos().back().FMensagem, "Não há dados a serem importados!");
  TPackagesUtil::RemoveTela("TfrImportacaoDuplicatasTreeView");
}

// Amounts: decimals with a point in every column; anything else is no number (never 0).
TEST(ImportacaoDuplicatasValor, AmountsAreDecimalsWithAPoint) {
  struct TCaso {
    const char* Texto;
    bool Numero;
    const char* Valor;
  };
  for (const TCaso& c : {TCaso{"1000.00", true, "1000"}, TCaso{"12", true, "12"}, TCaso{"0.5", true, "0,5"},
                         TCaso{"", true, "0"}, TCaso{"-3.25", true, "-3,25"}, TCaso{"12,3x", false, ""},
                         TCaso{"1.000.00", false, ""}, TCaso{"abc", false, ""}, TCaso{".", false, ""}}) {
    Currency v;
    EXPECT_EQ(TImportacaoDuplicatasMGR::LeValorDuplicata(c.Texto, v), c.Numero) << c.Texto;
    if (c.Numero) EXPECT_EQ(v, Currency::Parse(c.Valor)) << c.Texto;
  }
}

// The front end hands the manager the plan's two settings of installments, and its two selectors
// (all kinds, accounts by code).
TEST_F(ImportacaoDuplicatas, FrontEndPassesThePlansSettings) {
  SQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDSUBSTITUIDUPLICATA, BDNAOVERIFICAIEPART) "
      "VALUES (7, 'Plano', 'TRUE', 'TRUE')");
  SQL("UPDATE TEMPRESAS SET BDCODPLANOINCONS = 7 WHERE BDCODEMP = 1");
  Compras(1, {"601"});
  auto* m = Duplicatas(1, {LinhaDup("1", "E", "601")});
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->GetSubstituiDuplicata());
  EXPECT_TRUE(m->GetNaoVerificaIEParticipante());
  EXPECT_EQ(FFachada->GetComboTipoLanc()->ItemIndex(), 0);
  EXPECT_EQ(FFachada->GetComboTipoConta()->ItemIndex(), 0);
  auto* n = Duplicatas(2, {LinhaDup("1", "E", "601")});
  ASSERT_NE(n, nullptr);
  EXPECT_FALSE(n->GetSubstituiDuplicata());
  EXPECT_FALSE(n->GetNaoVerificaIEParticipante());
}

}  // namespace ImportacaoDuplicatasTest_
