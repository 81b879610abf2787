// What a SPED file completes once its lines were read, and the consumer notes of EFD Contribuições:
// the C175 lines of an outgoing model-65 note become its item lines with their PIS/COFINS rows; the
// company's automatic installments of the run's entries and exits; the MG state declaration rows of
// the last document. Each through an attended run (the review confirmed without a screen) and a run
// without anyone to answer, into two companies, and the same file again.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/sped/uImportacaoSpedSemTela.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/Desassistido.h"
#include "support/OrfaosDocumentos.h"
#include "support/ChaveAcessoTeste.h"

using namespace escrita;

namespace ImportacaoSpedDadosFinaisTest_ {

// A register line of bar-separated fields.
constexpr auto& Linha = teste::LinhaSpedTeste;

std::string Chave(const std::string& prModelo, int prNumero) {
  std::string n = std::to_string(prNumero);
  return teste::ComDigitoChave("35240312345678000195" + prModelo + "001" + std::string(9 - n.size(), '0') + n + "100000000");
}

// A C100 line: side, model, number, date, total and payment indicator (normal situation).
std::string C100(const std::string& prOper, const std::string& prModelo, int prNum, const std::string& prData,
                 const std::string& prTotal, const std::string& prPgto) {
  return Linha({"C100", prOper, prOper == "1" ? "0" : "1", "F1", prModelo, "00", "1", std::to_string(prNum),
                Chave(prModelo, prNum), prData, prData, prTotal, prPgto, "0", "0", prTotal, "9", "0", "0", "0", "0",
                "0", "0", "0", "0", "0", "0", "0", "0"});
}

// A C175 line: CFOP, value, discount, then PIS (CST, base, rate, value) and COFINS alike.
std::string C175(const std::string& prCFOP, const std::string& prValor, const std::string& prDesconto,
                 const std::string& prCST, const std::string& prBase, const std::string& prPIS,
                 const std::string& prCOFINS) {
  return Linha({"C175", prCFOP, prValor, prDesconto, prCST, prBase, "1,65", "", "", prPIS, prCST, prBase, "7,60", "",
                "", prCOFINS, "", ""});
}

std::string C190(const std::string& prCST, const std::string& prCFOP, const std::string& prValor,
                 const std::string& prBase, const std::string& prICMS) {
  return Linha({"C190", prCST, prCFOP, prBase == "0" ? "0" : "18", prValor, prBase, prICMS, "0", "0", "0", "0", ""});
}

const std::string cCNPJ1 = "12345678000195", cCNPJ4 = "98765432000198";
std::string CNPJ(int prEmp) { return prEmp == 1 ? cCNPJ1 : cCNPJ4; }

class ImportacaoSpedDadosFinais : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoSpedDadosFinais() : TExecucaoSpedTeste("sped-finais") {}

  int Conta(const std::string& s) { return Con().ValorSQL(s).AsInteger(); }
  // Both companies moved to Minas Gerais, where documents get state declaration rows.
  void EmpresasEmMinas() {
    const std::string wMG = UF("MG");
    ASSERT_FALSE(wMG.empty());
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3106200, 'Belo Horizonte', " + wMG +
        ", 3106200)");
    SQL("UPDATE TEMPRESAS SET BDCODCID = 3106200, BDCODUF = " + wMG);
  }
  // The state declaration rows of a company's documents of one side ("ENT", "SAI"), by the columns given.
  std::vector<std::string> Declaracao(const char* prLado, const char* prColunas, int prEmp) {
    const std::string L = prLado;
    return Filhos(("OKA_EMP_TMOV" + L).c_str(), ("OKA_EMP_TMOV" + L + "STDAPI").c_str(), prColunas, prEmp);
  }

  void SetUp() override {
    const std::string wSP = UF("SP");
    ASSERT_FALSE(wSP.empty());
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', " + wSP + ", 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP) VALUES (1, 'Matriz', 3550308, " + wSP +
        ", '12.345.678/0001-95')");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP) VALUES (4, 'Outra', 3550308, " + wSP +
        ", '98.765.432/0001-98')");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (45, 'Cliente cadastrado', "
        "'11.222.333/0001-81', '111', 3550308)");
    teste::NaturezasSpedTeste(Con(), {1102000, 5102000, 5405000});
    // Internal CST codes told apart from the file's: an office's rows of 01 and 04 under keys of
    // its own, in place of the shipped ones.
    for (auto [c, t] : {std::pair{101, "01"}, std::pair{104, "04"}}) {
      SQL(std::string("DELETE FROM OKA_BASE_TTABCSTPIS WHERE BDCSTPIS = '") + t + "'");
      SQL(std::string("DELETE FROM OKA_BASE_TTABCSTCOF WHERE BDCSTCOF = '") + t + "'");
      SQL("INSERT INTO OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) VALUES (" + std::to_string(c) + ", '" + t + "')");
      SQL("INSERT INTO OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) VALUES (" + std::to_string(c + 100) + ", '" + t +
          "')");
    }
  }

  // An EFD ICMS/IPI file of March 2024 of a company.
  std::string ArquivoICMS(int prEmp, const std::vector<std::string>& prLinhas) {
    std::vector<std::string> w = {"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + CNPJ(prEmp) + "||SP|123|3550308||A|1|",
                                  "|0001|0|",
                                  "|0150|F1|CLIENTE CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                  "|0990|3|", "|C001|0|"};
    w.insert(w.end(), prLinhas.begin(), prLinhas.end());
    w.push_back("|C990|" + std::to_string(prLinhas.size() + 2) + "|");
    w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
    return Grava(w);
  }
  // An EFD Contribuições file of March 2024 of a company.
  std::string ArquivoContribuicoes(int prEmp, const std::vector<std::string>& prLinhas) {
    std::vector<std::string> w = {"|0000|006|0|||01032024|31032024|EMPRESA TESTE|" + CNPJ(prEmp) + "|SP|3550308||00|1|",
                                  "|0001|0|",
                                  "|0150|F1|CLIENTE CADASTRADO|1058|11222333000181|||3550308||RUA A|1||CENTRO|",
                                  "|0990|3|", "|C001|0|", "|C010|" + CNPJ(prEmp) + "|2|"};
    w.insert(w.end(), prLinhas.begin(), prLinhas.end());
    w.push_back("|C990|" + std::to_string(prLinhas.size() + 3) + "|");
    w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
    return Grava(w);
  }

  // An attended run of March 2024 with every option on; the review confirms without a screen.
  void Assistida(int prEmpresa, const std::string& prArquivo, bool prContribuicoes) {
    auto w = teste::ImportadorSpedTeste(FDono.get(), prEmpresa, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                                        prArquivo, FCaixas);
    if (prContribuicoes) {
      w->SetTipoSped(SpedEFD);
      w->SetIsSpedContribuicoes(true);
    }
    // The host finds the file's stored keys first.
    teste::ExecutaSpedAssistida(*w);
  }
  // The same file without anyone to answer, as the command line runs it.
  void SemTela(int prEmpresa, const std::string& prArquivo) {
    TImportacaoSpedSemTela w(prEmpresa, prArquivo);
    const TResultadoSpedSemTela r = teste::ExecutaSpedDesassistida(w);
    // The run's review took the screen's registration with it.
    FRevisao.Registra();
    EXPECT_TRUE(r.FRetidas.empty()) << r.FRetidas.front();
  }
  void Executa(bool prAssistida, int prEmpresa, const std::string& prArquivo, bool prContribuicoes) {
    if (prAssistida)
      Assistida(prEmpresa, prArquivo, prContribuicoes);
    else
      SemTela(prEmpresa, prArquivo);
    EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
    FRetidas.clear();
  }

  // Rows of a table of a company joined to their document: the document's number first.
  std::vector<std::string> Filhos(const char* prCabecalho, const char* prTabela, const std::string& prColunas, int prEmp) {
    return Linhas(std::string("SELECT CAST(H.BDNUMDOCINI AS INTEGER), ") + prColunas + " FROM " + prTabela +
                  " T JOIN " + prCabecalho + " H ON H.BDCODEMP = T.BDCODEMP AND H.BDCHAVE = T.BDCHAVE WHERE T.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY 1, 2, 3");
  }

  void ConfereLivros() { teste::ConfereLivrosSped(Con()); }
};

// ---- C175 ---------------------------------------------------------------------------------------------

std::vector<std::string> LinhasConsumidor() {
  return {// An outgoing consumer note: one item line and one PIS/COFINS row per C175.
          C100("1", "65", 30, "10032024", "160,00", "0"),
          C175("5102", "100,00", "5,00", "01", "95,00", "1,57", "7,22"),
          C175("5405", "40,00", "0", "04", "0", "0", "0"),
          // The same nature under another CST: one more row of the nature's line.
          C175("5102", "20,00", "0", "04", "0", "0", "0"),
          // An incoming model 65: its C175 writes nothing.
          C100("0", "65", 31, "11032024", "20,00", "0"),
          C175("1102", "20,00", "0", "01", "20,00", "0,33", "1,52"),
          // An outgoing goods note with items: the C175 under it writes nothing either.
          C100("1", "55", 32, "12032024", "10,00", "0"),
          Linha({"C170", "1", "P1", "PRODUTO", "1", "UN", "10,00", "0", "0", "000", "5102", "", "0", "0", "0", "0",
                 "0", "0", "0", "", "", "", "0", "0", "0", "01", "10,00", "1,65", "", "", "0,17", "01", "10,00", "7,60",
                 "", "", "0,76", ""}),
          C175("5102", "10,00", "0", "01", "10,00", "0,17", "0,76")};
}

TEST_F(ImportacaoSpedDadosFinais, ConsumerNoteLinesBecomeExitItemsWithTheirContributionRows) {
  // The lines of one nature merge into one item line, whose rows keep each C175 apart.
  const std::vector<std::string> wItens = {"30|1|5102000|120|5", "30|2|5405000|40|0"};
  const std::vector<std::string> wF500 = {"30|1|1|5102000|100|95|1,65|1,57|95|7,6|7,22|101|201",
                                          "30|1|2|5102000|20|0|1,65|0|0|7,6|0|104|204",
                                          "30|2|1|5405000|40|0|1,65|0|0|7,6|0|104|204"};
  auto Itens = [this](int prEmp) {
    return Filhos("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS",
                  "T.BDORDEM, T.BDCODNAT, CAST(T.BDVLRCONTAB AS NUMERIC(18,2)), CAST(T.BDDESCONTO AS NUMERIC(18,2))",
                  prEmp);
  };
  auto F500 = [this](int prEmp) {
    return Filhos("OKA_EMP_TMOVSAI", "OKA_EMP_TF500SAI",
                  "T.BDORDEM, T.BDORDEMF500, T.BDNATOP, CAST(T.BDVLRREC AS NUMERIC(18,2)), CAST(T.BDBASEPIS AS "
                  "NUMERIC(18,2)), CAST(T.BDALIQPIS AS NUMERIC(18,2)), CAST(T.BDVLRPIS AS NUMERIC(18,2)), "
                  "CAST(T.BDBASECOF AS NUMERIC(18,2)), CAST(T.BDALIQCOF AS NUMERIC(18,2)), CAST(T.BDVLRCOF AS "
                  "NUMERIC(18,2)), T.BDCODCSTPIS, T.BDCODCSTCOF",
                  prEmp);
  };
  struct TCaso {
    const char* FNome;
    bool FAssistida;
    int FEmpresa;
  };
  for (const TCaso& c : std::vector<TCaso>{{"attended", true, 1}, {"without a screen, another company", false, 4}}) {
    SCOPED_TRACE(c.FNome);
    const std::string wArq = ArquivoContribuicoes(c.FEmpresa, LinhasConsumidor());
    Executa(c.FAssistida, c.FEmpresa, wArq, true);
    // Only the model-65 exit got lines from its C175; the item note keeps its own line.
    std::vector<std::string> wTodos = Itens(c.FEmpresa);
    std::vector<std::string> wDoModelo65;
    for (const std::string& l : wTodos)
      if (l.rfind("30|", 0) == 0) wDoModelo65.push_back(l);
    EXPECT_EQ(wDoModelo65, wItens);
    EXPECT_EQ(F500(c.FEmpresa), wF500);
    EXPECT_EQ(Filhos("OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", "T.BDORDEM, T.BDCODNAT", c.FEmpresa),
              std::vector<std::string>{});
    ConfereLivros();
    // The same file again: the stored notes are found, nothing is added.
    Executa(c.FAssistida, c.FEmpresa, wArq, true);
    EXPECT_EQ(Itens(c.FEmpresa), wTodos);
    EXPECT_EQ(F500(c.FEmpresa), wF500);
    ConfereLivros();
  }
  // Nothing left staged in the exits' session.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TF500SAI_TEMP"), 0);
}

// An EFD ICMS/IPI file has no consumer-note rows: its C175 line is read past.
TEST_F(ImportacaoSpedDadosFinais, AnIcmsFileWritesNoContributionRowForAC175) {
  Executa(true, 1, ArquivoICMS(1, {C100("1", "65", 40, "10032024", "50,00", "0"),
                                   C175("5102", "50,00", "0", "01", "50,00", "0,83", "3,80"),
                                   C190("000", "5102", "50,00", "50,00", "9,00")}),
          false);
  EXPECT_EQ(Filhos("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", "T.BDCODNAT, CAST(T.BDVLRCONTAB AS NUMERIC(18,2))", 1),
            (std::vector<std::string>{"40|5102000|50"}));
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TF500SAI"), 0);
  ConfereLivros();
}

// ---- Automatic installments ---------------------------------------------------------------------------

TEST_F(ImportacaoSpedDadosFinais, AutomaticInstallmentsOfEntriesAndExitsAreTheSameByEveryRunAndNotDoubled) {
  SQL("UPDATE TEMPRESAS SET BDLANCAPARCELAAUTO = 'TRUE', BDCODIGOPLA = 3");
  SQL("INSERT INTO TPLANO_PAGAMENTO (BDCODIGOPLA, BDDESCRICAOPLA, BDQTDPARCELAS, BDNUMDIAS) VALUES (3, '2x', 2, 30)");
  // The company's option puts every document on credit (the header writer's rule): two instalments
  // of the plan each, whatever the file's payment indicator.
  const std::vector<std::string> wLinhas = {C100("0", "55", 50, "05032024", "100,00", "1"),
                                            C190("000", "1102", "100,00", "100,00", "18,00"),
                                            C100("1", "55", 60, "06032024", "200,00", "1"),
                                            C190("000", "5102", "200,00", "200,00", "36,00"),
                                            C100("0", "55", 51, "07032024", "30,00", "0"),
                                            C190("000", "1102", "30,00", "30,00", "5,40"),
                                            C100("1", "55", 61, "08032024", "40,00", "0"),
                                            C190("000", "5102", "40,00", "40,00", "7,20")};
  const std::vector<std::string> wEntradas = {"50|1|50", "50|2|50", "51|1|15", "51|2|15"},
                                 wSaidas = {"60|1|100", "60|2|100", "61|1|20", "61|2|20"};
  auto Parcelas = [this](const char* prCab, const char* prPar, int prEmp) {
    return Filhos(prCab, prPar, "T.BDORDEMPAR, CAST(T.BDVALORPAR AS NUMERIC(18,2))", prEmp);
  };
  struct TCaso {
    const char* FNome;
    bool FAssistida;
    int FEmpresa;
  };
  for (const TCaso& c : std::vector<TCaso>{{"attended", true, 1}, {"without a screen, another company", false, 4}}) {
    SCOPED_TRACE(c.FNome);
    const std::string wArq = ArquivoICMS(c.FEmpresa, wLinhas);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      Executa(c.FAssistida, c.FEmpresa, wArq, false);
      EXPECT_EQ(Parcelas("OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTPAR", c.FEmpresa), wEntradas);
      EXPECT_EQ(Parcelas("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIPAR", c.FEmpresa), wSaidas);
      ConfereLivros();
    }
  }
  // Without the company's option a later file's notes on credit get none.
  SQL("UPDATE TEMPRESAS SET BDLANCAPARCELAAUTO = 'FALSE' WHERE BDCODEMP = 1");
  Executa(true, 1,
          ArquivoICMS(1, {C100("0", "55", 52, "09032024", "80,00", "1"), C190("000", "1102", "80,00", "80,00", "14,40"),
                          C100("1", "55", 62, "09032024", "90,00", "1"), C190("000", "5102", "90,00", "90,00", "16,20")}),
          false);
  EXPECT_EQ(Parcelas("OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTPAR", 1), wEntradas);
  EXPECT_EQ(Parcelas("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIPAR", 1), wSaidas);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1"), 3);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = 1"), 3);
  ConfereLivros();
}

}  // namespace ImportacaoSpedDadosFinaisTest_

namespace ImportacaoSpedDadosFinaisTest_ {

// ---- MG state declaration rows ------------------------------------------------------------------------

// Companies of Minas Gerais: the state declaration rows of the file's documents, the last one of the
// file an exit completed before the exits are flushed, are the same by either run and in two
// companies; the same file again adds none.
TEST_F(ImportacaoSpedDadosFinais, StateDeclarationRowsAreTheSameByEveryRunAndNotDoubled) {
  EmpresasEmMinas();
  if (HasFatalFailure()) return;
  const std::vector<std::string> wLinhas = {
      C100("0", "55", 70, "05032024", "160,00", "0"),
      Linha({"C190", "090", "1102", "0", "110,00", "0", "0", "0", "0", "0", "0", ""}),
      Linha({"C190", "040", "1102", "0", "50,00", "0", "0", "0", "0", "0", "0", ""}),
      // An exit with ST followed by another document: its rows are completed before the next header.
      C100("1", "55", 80, "06032024", "92,00", "0"),
      Linha({"C190", "060", "5405", "0", "80,00", "0", "0", "0", "12,00", "0", "0", ""}),
      Linha({"C190", "041", "5102", "0", "12,00", "0", "0", "0", "0", "0", "0", ""}),
      C100("0", "55", 71, "06032024", "100,00", "0"),
      Linha({"C190", "020", "1102", "18", "100,00", "60,00", "10,80", "0", "0", "40,00", "0", ""}),
      // The file ends with such an exit: its rows are completed by the end of the file, before the
      // exits are flushed.
      C100("1", "55", 81, "07032024", "50,00", "0"),
      Linha({"C190", "060", "5405", "0", "50,00", "0", "0", "0", "7,50", "0", "0", ""})};
  auto Dapi = [this](const char* prLado, int prEmp) {
    return Declaracao(prLado, "T.BDORDEM, T.BDTIPOISEOUT, T.BDCODTIPODAPI, CAST(T.BDVALOR AS NUMERIC(18,2))", prEmp);
  };
  struct TCaso {
    const char* FNome;
    bool FAssistida;
    int FEmpresa;
  };
  for (const TCaso& c : std::vector<TCaso>{{"attended", true, 1}, {"without a screen, another company", false, 4}}) {
    SCOPED_TRACE(c.FNome);
    const std::string wArq = ArquivoICMS(c.FEmpresa, wLinhas);
    Executa(c.FAssistida, c.FEmpresa, wArq, false);
    std::map<std::string, std::vector<std::string>> m;
    for (const char* wLado : {"ENT", "SAI"}) m[wLado] = Dapi(wLado, c.FEmpresa);
    // Each C190 of a note without items is an item line of its own: the two situations of 1102 of
    // note 70 are lines 1 and 2.
    EXPECT_EQ(m["ENT"], (std::vector<std::string>{"70|1|1|8|110", "70|2|1|1|50", "71|1|1|3|40"}));
    // The exits' ST is inside their operation value: its "060" row and the line's own exempt and
    // other row make one row of the line's amount outside the ICMS base, never more.
    EXPECT_EQ(m["SAI"], (std::vector<std::string>{"80|1|1|6|80", "80|2|1|2|12", "81|1|1|6|50"}));
    ConfereLivros();
    Executa(c.FAssistida, c.FEmpresa, wArq, false);
    for (const char* wLado : {"ENT", "SAI"}) EXPECT_EQ(Dapi(wLado, c.FEmpresa), m[wLado]) << wLado;
    ConfereLivros();
  }
}

}  // namespace ImportacaoSpedDadosFinaisTest_

namespace ImportacaoSpedDadosFinaisTest_ {

// The operation value of a C190 line already holds its IPI and ST: the line's exempt and other row
// takes what the operation leaves outside the ICMS base less the amounts that have their own "090"
// (IPI) and "060" (ST) rows, so that the rows of a line total its accounting value less its ICMS
// base, as the rows written from the same note's product lines do.
TEST_F(ImportacaoSpedDadosFinais, StateDeclarationRowsOfALineTotalWhatItLeavesOutsideTheICMSBase) {
  EmpresasEmMinas();
  if (HasFatalFailure()) return;
  struct TLinha {
    const char* FCaso;
    bool FSaida;
    int FNumero;
    std::vector<std::string> FC190;       // CST, CFOP, rate, operation, base, ICMS, ST base, ST, reduction, IPI
    std::vector<std::string> FEsperado;   // document|kind|DAPI code|value
  };
  const std::vector<TLinha> cLinhas = {
      {"entry with IPI, no ICMS base", false, 90, {"090", "1102", "0", "170,00", "0", "0", "0", "0", "0", "10,00"},
       {"90|1|8|170"}},
      {"entry with IPI over an ICMS base", false, 91, {"000", "1102", "18", "110,00", "100,00", "18,00", "0", "0", "0", "10,00"},
       {"91|1|8|10"}},
      {"exit 060 with the file's ST", true, 92, {"060", "5405", "0", "80,00", "0", "0", "0", "12,00", "0", "0"},
       {"92|1|6|80"}},
      {"plain exempt entry", false, 93, {"040", "1102", "0", "50,00", "0", "0", "0", "0", "0", "0"}, {"93|1|1|50"}},
      {"reduced base", false, 94, {"020", "1102", "18", "100,00", "60,00", "10,80", "0", "0", "40,00", "0"},
       {"94|1|3|40"}},
      // The same note by its product lines gives "040" 160.00 and IPI 10.00 (product-line tests).
      {"exempt entry with IPI", false, 95, {"040", "1102", "0", "170,00", "0", "0", "0", "0", "0", "10,00"},
       {"95|1|1|160", "95|1|8|10"}},
  };
  std::vector<std::string> wArquivo;
  std::vector<std::string> wEntradas, wSaidas;
  for (const TLinha& l : cLinhas) {
    std::vector<std::string> c = {"C190"};
    c.insert(c.end(), l.FC190.begin(), l.FC190.end());
    c.push_back("");
    wArquivo.push_back(C100(l.FSaida ? "1" : "0", "55", l.FNumero, "08032024", l.FC190[3], "0"));
    wArquivo.push_back(Linha(c));
    auto& w = l.FSaida ? wSaidas : wEntradas;
    w.insert(w.end(), l.FEsperado.begin(), l.FEsperado.end());
  }
  auto Dapi = [this](const char* prLado, int prEmp) {
    return Declaracao(prLado, "T.BDTIPOISEOUT, T.BDCODTIPODAPI, CAST(T.BDVALOR AS NUMERIC(18,2))", prEmp);
  };
  // Lines whose rows do not total their accounting value less their ICMS base.
  auto Divergentes = [this](const char* prLado, int prEmp) {
    const std::string L = prLado, E = std::to_string(prEmp);
    return Linhas("SELECT I.BDCHAVE, I.BDORDEM, I.BDVLRCONTAB - I.BDBASEICMS, (SELECT SUM(D.BDVALOR) FROM OKA_EMP_TMOV" +
                  L + "STDAPI D WHERE D.BDCODEMP = I.BDCODEMP AND D.BDCHAVE = I.BDCHAVE AND D.BDORDEM = I.BDORDEM) "
                  "FROM OKA_EMP_TMOV" + L + "ITENS I WHERE I.BDCODEMP = " + E +
                  " AND I.BDVLRCONTAB - I.BDBASEICMS <> COALESCE((SELECT SUM(D.BDVALOR) FROM OKA_EMP_TMOV" + L +
                  "STDAPI D WHERE D.BDCODEMP = I.BDCODEMP AND D.BDCHAVE = I.BDCHAVE AND D.BDORDEM = I.BDORDEM), 0)");
  };
  struct TCaso {
    const char* FNome;
    bool FAssistida;
    int FEmpresa;
  };
  for (const TCaso& c : std::vector<TCaso>{{"attended", true, 1}, {"without a screen, another company", false, 4}}) {
    SCOPED_TRACE(c.FNome);
    const std::string wArq = ArquivoICMS(c.FEmpresa, wArquivo);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      Executa(c.FAssistida, c.FEmpresa, wArq, false);
      EXPECT_EQ(Dapi("ENT", c.FEmpresa), wEntradas);
      EXPECT_EQ(Dapi("SAI", c.FEmpresa), wSaidas);
      for (const char* wLado : {"ENT", "SAI"})
        EXPECT_EQ(Divergentes(wLado, c.FEmpresa), std::vector<std::string>{}) << wLado;
      ConfereLivros();
    }
  }
}

}  // namespace ImportacaoSpedDadosFinaisTest_
