// Block K of a SPED file (K200 to K280) read through the importer as the host runs it and
// confirmed through the review without a screen: the K100 window of K200, K210 and K220, the file's
// period of K250, the company's activity for K260, the decimals each quantity keeps, child lines of
// a skipped header, the option that gates the family (joint production always imported), a line
// that ends the run, the same file again and another company.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uFrmDadosSpedICMS.h"
#include "import/sped/uImportacaoEstoqueEscrituradoK200MGR.h"
#include "import/sped/uImportacaoSped.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoSpedBlocoKTest_ {

// The opening of a January 2024 file of the company, its items registered in block 0.
std::vector<std::string> AberturaBlocoK(const std::string& prCNPJ) {
  return {"|0000|017|0|01012024|31012024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|0|",
          "|0001|0|",
          "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
          "|0190|UN|UNIDADE|",
          "|0200|P1|PRODUTO ACABADO|||UN|04|27101259||||",
          "|0200|P2|MATERIA PRIMA|||UN|01|27101921||||",
          "|0200|P3|EMBALAGEM|||UN|02|27101921||||",
          "|0990|8|"};
}

std::vector<std::string> ArquivoBlocoK(const std::string& prCNPJ, const std::vector<std::string>& prBlocoK) {
  std::vector<std::string> w = AberturaBlocoK(prCNPJ);
  w.push_back("|K001|0|");
  w.insert(w.end(), prBlocoK.begin(), prBlocoK.end());
  // The + 2 counts K001 and K990 themselves, since the total of a block includes its opening and
  // closing lines.
  w.push_back("|K990|" + std::to_string(prBlocoK.size() + 2) + "|");
  // The size is read before the line is appended, so + 1 counts the 9999 line itself.
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

// Fixture shared by the cases. SetUp prepares two companies that differ in activity, Importador
// and Execute run a file for one of them, and BlocoK reads back what was stored as plain text rows
// to compare. GoogleTest builds a new fixture for each test, so the counter and the dialog script
// start afresh, but the loops inside one test share the same database rows.
class ImportacaoSpedBlocoK : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoSpedBlocoK() : TExecucaoSpedTeste("sped-blocok") {}
  // Hook called by the base class ahead of the confirmation. Counting the calls lets a case prove
  // that a failed run stopped before that stage, by finding FTelas still at 0.
  void AntesDaRevisao() override { ++FTelas; }
  TRespondedorRoteiro FRoteiro;
  // Built on FRoteiro and declared after it, because members are destroyed in reverse order: the
  // installed responder goes first, while the script it was given still exists.
  std::unique_ptr<TInstalaRespondedor> FInstala;
  int FTelas = 0;

  // Reads a single number, used mostly for SELECT COUNT(*) checks on the staging and final tables.
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(false);  // any dialog fails the test unless the case expects it
    // The same city code appears in the 0000 and 0150 lines of the opening, so the company and the
    // participant of the file both refer to a registered city.
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    // Company 1 is industrial (activity 0); company 4 keeps the registry's default (1).
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDATIVIDADESPED) VALUES (1, "
        "'Indústria', 3550308, 26, '12.345.678/0001-95', 0)");
    // BDATIVIDADESPED is left out on purpose so that the column default applies. The two CNPJs are
    // the ones the cases pass to AberturaBlocoK, there without punctuation; the 0000 line has to
    // carry the one of the company being imported.
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP) VALUES (4, 'Comércio', 3550308, 26, "
        "'98.765.432/0001-98')");
    // The possession codes of the registry: key = IND_EST + 1.
    for (auto [k, ex] : {std::pair{1, "0"}, {2, "1"}, {3, "2"}})
      SQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TTABCODPOS (BDCODPOSSE, BDDESCPOSSE, BDCODPOSSEEX) VALUES (") +
          std::to_string(k) + ", 'Posse', '" + ex + "') MATCHING (BDCODPOSSE)");
    // Both companies get the same entry parameters, so a difference between their results comes
    // from the activity and not from this table.
    for (int e : {1, 4})
      SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
          std::to_string(e) + ", 202001, 'TRUE', 'TRUE')");
  }

  // An attended run of January 2024 with every option on but those named off.
  std::unique_ptr<TImportacaoSpedMGR> Importador(int prEmpresa, const std::string& prArquivo,
                                                 std::string_view prDesligada = "") {
    // The period is fixed to January 2024, the same as in the 0000 line. A case about dates
    // outside the period therefore changes the dates of its block K lines and leaves the run as it
    // is. prDesligada takes the name of one option control, such as FEditCkProdutoEstoque.
    return teste::ImportadorSpedTeste(FDono.get(), prEmpresa, EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), prArquivo,
                                      FCaixas, {std::string(prDesligada)});
  }

  static std::vector<std::string> Mensagens(TImportacaoSpedMGR& prImp) { return teste::MensagensSpedTeste(prImp); }
  // Gives the number of messages that contain the text, not a yes or no, so a case can require
  // that something is told exactly once or not at all.
  static int Contem(const std::vector<std::string>& prTextos, const std::string& prParte) {
    return teste::ContaTextosSpedTeste(prTextos, prParte);
  }

  // The block K rows of a company as stored, each by the file code of its items.
  struct TBlocoK {
    // The order of the fields matters: the expected values are written as positional lists in this
    // order, with K260 and K265 before K290. The fields from FK270 on have an empty default, so a
    // list of ten groups leaves them empty, and the comparison then also requires that nothing was
    // stored in those five tables.
    std::vector<std::string> FK200, FK210, FK215, FK220, FK230, FK235, FK260, FK265, FK290, FK291, FK270 = {},
        FK275 = {}, FK280 = {}, FK300 = {}, FK301 = {};
    // Compares the fifteen lists, order of rows included, so each query below needs an ORDER BY
    // that makes the order of its rows predictable.
    bool operator==(const TBlocoK&) const = default;
    // GoogleTest finds this friend by argument lookup and uses it to print both sides of a failed
    // comparison, one line per list in the order of the loop. A new field has to be added here too
    // or a difference in it would not be visible.
    friend void PrintTo(const TBlocoK& b, std::ostream* os) {
      for (const auto* v : {&b.FK200, &b.FK210, &b.FK215, &b.FK220, &b.FK230, &b.FK235, &b.FK260, &b.FK265, &b.FK290,
                            &b.FK291, &b.FK270, &b.FK275, &b.FK280, &b.FK300, &b.FK301})
        *os << ::testing::PrintToString(*v) << "\n";
    }
  };
  // Builds a scalar subquery that turns the internal product key of a row into the code used in
  // the file, such as P1. This keeps generated keys out of the expected values. prColuna names the
  // product column where it is not BDCODPROD, and the link is searched within the company of the
  // row, since both companies register the same three codes.
  std::string Item(const std::string& prAlias, const std::string& prColuna = "BDCODPROD") {
    return "(SELECT P.BDCODSAIDA FROM TCADPRO_VINC P WHERE P.BDCODEMP = " + prAlias + ".BDCODEMP AND P.BDCODPROD = " +
           prAlias + "." + prColuna + ")";
  }
  // Reads the fifteen tables for one company. Columns come back joined by a bar with a decimal
  // comma and without trailing zeros, so 10,500 in the file is expected as 10,5. Dates are cast to
  // text to get the year-month-day form whatever the date format of the connection.
  TBlocoK BlocoK(int prEmp) {
    const std::string e = " WHERE K.BDCODEMP = " + std::to_string(prEmp);
    TBlocoK b;
    b.FK200 = Linhas("SELECT " + Item("K") + ", CAST(K.BDDATAESTFIM AS VARCHAR(10)), K.BDQTDESTOQUE, K.BDCODPOSSE, "
                     "K.BDREFLAN FROM OKA_EMP_TMOVK200 K" + e + " ORDER BY 1, 2");
    b.FK210 = Linhas("SELECT " + Item("K") + ", K.BDORDEMPROD, CAST(K.BDDATAINIPROD AS VARCHAR(10)), K.BDQTDPROD, "
                     "K.BDREFERENCIA FROM OKA_EMP_TMOVK210 K" + e + " ORDER BY 2");
    // K215 holds just the key of its header, so the join on company and BDCHAVE brings the
    // production order. A row linked to the wrong header shows up as a wrong order in the text,
    // and a row without a header drops out.
    b.FK215 = Linhas("SELECT H.BDORDEMPROD, " + Item("K", "BDCODPRODK215") + ", K.BDQTDPRODK215 FROM OKA_EMP_TMOVK215 K "
                     "JOIN OKA_EMP_TMOVK210 H ON H.BDCODEMP = K.BDCODEMP AND H.BDCHAVE = K.BDCHAVE" + e + " ORDER BY 1, 2");
    b.FK220 = Linhas("SELECT CAST(K.BDDATAMOV AS VARCHAR(10)), " + Item("K", "BDCODPRODORI") + ", " +
                     Item("K", "BDCODPRODDEST") + ", K.BDQTDMOV FROM OKA_EMP_TMOVESTOQUEK220 K" + e + " ORDER BY 1");
    // K230 and K250 share this table and BDINDUSTRIALIZADOCAO tells them apart: the expected rows
    // have 0 for K230 and 1 for K250. It comes first in the text and in the ordering, so the K230
    // rows precede the K250 ones.
    b.FK230 = Linhas("SELECT K.BDINDUSTRIALIZADOCAO, " + Item("K") + ", CAST(K.BDDATAPRODINI AS VARCHAR(10)), "
                     "K.BDQTDPROD FROM OKA_EMP_TMOVK230_K250 K" + e + " ORDER BY 1, 3");
    // Inputs of K230 and K250 also share one table. They take the 0 or 1 from their header, which
    // shows whether a K235 or a K255 line produced the row.
    b.FK235 = Linhas("SELECT H.BDINDUSTRIALIZADOCAO, " + Item("K", "BDCODPRODINSUMO") + ", K.BDQTDCONSUMIDA FROM "
                     "OKA_EMP_TMOVOSINSUMOSK235_K255 K JOIN OKA_EMP_TMOVK230_K250 H ON H.BDCODEMP = K.BDCODEMP AND "
                     "H.BDCHAVE = K.BDCHAVE" + e + " ORDER BY 1, 2");
    b.FK260 = Linhas("SELECT K.BDORDEMPROD, " + Item("K") + " FROM OKA_EMP_TMOVK260 K" + e + " ORDER BY 1");
    b.FK265 = Linhas("SELECT " + Item("K", "BDCODPRODK265") + ", K.BDQTDCONSUMIDA FROM OKA_EMP_TMOVK265 K" + e +
                     " ORDER BY 1");
    b.FK290 = Linhas("SELECT K.BDORDEMPROD FROM OKA_EMP_TMOVK290 K" + e + " ORDER BY 1");
    b.FK291 = Linhas("SELECT H.BDORDEMPROD, " + Item("K") + ", K.BDQTDITEM FROM OKA_EMP_TMOVK291 K JOIN OKA_EMP_TMOVK290 H "
                     "ON H.BDCODEMP = K.BDCODEMP AND H.BDCHAVE = K.BDCHAVE" + e + " ORDER BY 1, 2");
    b.FK270 = Linhas("SELECT K.BDORDEMPROD, " + Item("K") + ", K.BDQTDPOSITIVA, K.BDCODIGO FROM OKA_EMP_TMOVK270 K" + e +
                     " ORDER BY 1");
    b.FK275 = Linhas("SELECT H.BDORDEMPROD, " + Item("K", "BDCODPRODITEM") + ", K.BDQTDPOSITIVAK275 FROM OKA_EMP_TMOVK275 "
                     "K JOIN OKA_EMP_TMOVK270 H ON H.BDCODEMP = K.BDCODEMP AND H.BDCHAVE = K.BDCHAVE" + e + " ORDER BY 1, 2");
    b.FK280 = Linhas("SELECT " + Item("K") + ", CAST(K.BDDATAESTOQUE AS VARCHAR(10)), K.BDQTDCORPOS, K.BDQTDCORNEG, "
                     "K.BDCODPOSSE FROM OKA_EMP_TMOVK280 K" + e + " ORDER BY 1, 2");
    b.FK300 = Linhas("SELECT CAST(K.BDDATA AS VARCHAR(10)) FROM OKA_EMP_TMOVK300 K" + e + " ORDER BY 1");
    b.FK301 = Linhas("SELECT CAST(H.BDDATA AS VARCHAR(10)), " + Item("K") + ", K.BDQTDITEM FROM OKA_EMP_TMOVK301 K JOIN "
                     "OKA_EMP_TMOVK300 H ON H.BDCODEMP = K.BDCODEMP AND H.BDCHAVE = K.BDCHAVE" + e + " ORDER BY 1, 2");
    return b;
  }

  // The company's items as an earlier import of its block 0 registered them: the block K checks of
  // the review run before the items of the same file are stored.
  void CadastraItens(int prEmpresa, const std::string& prCNPJ) {
    // The file has block 0 and the 9999 line with nothing of block K, so this run registers the
    // three items and leaves the block K tables of the company untouched.
    std::vector<std::string> w = AberturaBlocoK(prCNPJ);
    w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
    // The importer is a temporary and is destroyed at the end of this statement, so the import
    // under test begins with a new object.
    Importador(prEmpresa, Grava(w))->Execute();
    // Three is the number of 0200 lines in the opening. A failed ASSERT returns from this helper
    // alone; the calling test goes on, so its later failures may have this one as their cause.
    ASSERT_EQ(Valor("SELECT COUNT(*) FROM TCADPRO_VINC WHERE BDCODEMP = " + std::to_string(prEmpresa)), 3);
  }

  void ConfereLivros() { teste::ConfereLivrosSped(Con()); }
};

// ---- Windows, decimals and children of skipped headers ---------------------------------------------------

std::vector<std::string> ProducaoDoMes() {
  return {"|K100|01012024|31012024|",
          "|K200|15012024|P1|10,500|0||",
          "|K210|02012024|20012024|OS-1|P1|5,000|",
          "|K215|P2|2,000|",
          // Ends after the window: skipped, and its input with it.
          "|K210|02012024|05032024|OS-2|P1|5,000|",
          "|K215|P3|1,000|",
          // The last day of the window is in, the day after out.
          "|K220|31012024|P2|P3|3,000||",
          "|K220|01022024|P2|P3|4,000||",
          // A K230 outside the window is taken; its input keeps seven decimals.
          "|K230|01122023|10032024|OP-1|P1|7,000|",
          "|K235|05012024|P2|1,1234567||",
          // A K250 of February: outside the file's period, skipped with its input.
          "|K250|10022024|P1|2,000|",
          "|K255|10022024|P3|9,000||",
          // A K250 of the period: its input rounded to four decimals.
          "|K250|20012024|P1|3,000|",
          "|K255|20012024|P2|1,1234567||",
          "|K260|RP-1|P1|05012024|2,000|25012024|2,000|",
          "|K265|P2|1,000|0,000|",
          "|K290|10012024|20012024|CJ-1|",
          "|K291|P1|4,000|",
          "|K292|P2|8,000|"};
}

// Runs the same month for both companies and compares complete sets of rows. The two expectations
// differ in K260 and K265 alone, which ties that difference to the activity of the company.
TEST_F(ImportacaoSpedBlocoK, WindowsPeriodActivityAndDecimalsGiveTheSameRowsForEachCompany) {
  // The skipped lines leave no trace here: OS-2 and its input, the K220 of 1 February and the K250
  // of 10 February with its input. The same quantity 1,1234567 is expected whole under K230 and as
  // 1,1235 under K250, which shows the two roundings side by side.
  const TBlocoK wIndustria{
      // The stock date is the end of the K100, not the line's own.
      {"P1|2024-01-31|10,5|1|202401"},
      {"P1|OS-1|2024-01-02|5|202401"},
      {"OS-1|P2|2"},
      {"2024-01-31|P2|P3|3"},
      {"0|P1|2023-12-01|7", "1|P1|2024-01-20|3"},
      {"0|P2|1,1234567", "1|P2|1,1235"},
      {"RP-1|P1"},
      {"P2|1"},
      {"CJ-1"},
      {"CJ-1|P1|4"}};
  // Copied and then reduced, so a change to the common rows is made in one place and reaches both
  // companies.
  TBlocoK wComercio = wIndustria;
  wComercio.FK260.clear();
  wComercio.FK265.clear();
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FCNPJ;
    // A reference to one of the two locals above, which outlive the loop. A temporary passed here
    // would be gone before the comparison.
    const TBlocoK& FEsperado;
    int FFilhosIgnorados;
  };
  for (const TCaso& c : std::vector<TCaso>{{"a company of activity 0", 1, "12345678000195", wIndustria, 2},
                                           {"a company of activity 1", 4, "98765432000198", wComercio, 3}}) {
    SCOPED_TRACE(c.FNome);
    // The items must be registered before the month is imported, and once is enough for the
    // company.
    if (Valor("SELECT COUNT(*) FROM TCADPRO_VINC WHERE BDCODEMP = " + std::to_string(c.FEmpresa)) == 0)
      CadastraItens(c.FEmpresa, c.FCNPJ);
    // This list is printed when the comparison fails. It is emptied after the items are
    // registered, so what it shows comes from the run of this company.
    FRetidas.clear();
    auto w = Importador(c.FEmpresa, Grava(ArquivoBlocoK(c.FCNPJ, ProducaoDoMes())));
    w->Execute();
    const auto m = Mensagens(*w);
    EXPECT_EQ(BlocoK(c.FEmpresa), c.FEsperado) << ::testing::PrintToString(m) << "\n" << ::testing::PrintToString(FRetidas);
    // Each child of a skipped header is named by its line (the file's line numbers).
    EXPECT_EQ(Contem(m, "foi ignorado pois o registro"), c.FFilhosIgnorados) << ::testing::PrintToString(m);
    EXPECT_EQ(Contem(m, "O registro K215 na linha 15 foi ignorado pois o registro K210"), 1);
    EXPECT_EQ(Contem(m, "O registro K255 na linha 21 foi ignorado pois o registro K250"), 1);
    // The lines left out by the rules must not be reported a second time as read and not imported.
    EXPECT_EQ(Contem(m, "lido e não importado"), 0) << ::testing::PrintToString(m);
    ConfereLivros();
  }
}

// Every header family of block K with a child, the corrections and joint production included.
std::vector<std::string> BlocoKCompleto() {
  // Extends the month with K270, K280 and K300 and one child for K270 and K300. The dates of K270
  // and K280 are in December 2023, before the K100 window, and the test below still expects them
  // to be stored.
  std::vector<std::string> w = ProducaoDoMes();
  const std::vector<std::string> wMais = {"|K270|01122023|31122023|OS-9|P1|1,000||1|", "|K275|P2|0,500|||",
                                          "|K280|31122023|P1|2,000||0||"};
  // Inserted before the last three lines, K290 to K292. The new lines take 26 to 28, K290 moves
  // from 26 to 29, and the three lines appended next become K300 at 32, K301 at 33 and the second
  // K200 at 34.
  w.insert(w.end() - 3, wMais.begin(), wMais.end());
  w.push_back("|K300|15012024|");
  w.push_back("|K301|P1|6,000|");
  // Stock held by a third party (the participant of block 0).
  w.push_back("|K200|31012024|P2|3,000|1|F1|");
  return w;
}

// Runs the same file twice for each company. The first run has to fill the tables, and the second
// has to leave them identical, name each stored header by its line and leave nothing staged.
TEST_F(ImportacaoSpedBlocoK, TheSameFileAgainStoresNoRowTwiceAndTellsEachHeaderOnce) {
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FCNPJ;
    // The header lines the second run tells as stored (K260 is never staged for activity 1).
    std::vector<int> FGravadas;
  };
  const std::vector<int> wTodas = {11, 12, 16, 18, 22, 24, 26, 28, 29, 32, 34};
  std::vector<int> wSemK260 = wTodas;
  // The search has to succeed, since erasing the end iterator is undefined. If the K260 line
  // moves, the 24 has to change both here and in the list above.
  wSemK260.erase(std::find(wSemK260.begin(), wSemK260.end(), 24));
  // Keeps the rows of the first run by company for the comparison after the loop. References to
  // elements of a std::map stay valid when others are inserted.
  std::map<int, TBlocoK> wPrimeira;
  for (const TCaso& c : std::vector<TCaso>{{"a company of activity 0", 1, "12345678000195", wTodas},
                                           {"another company, of activity 1", 4, "98765432000198", wSemK260}}) {
    SCOPED_TRACE(c.FNome);
    CadastraItens(c.FEmpresa, c.FCNPJ);
    auto w = Importador(c.FEmpresa, Grava(ArquivoBlocoK(c.FCNPJ, BlocoKCompleto())));
    w->Execute();
    const auto m1 = Mensagens(*w);
    wPrimeira[c.FEmpresa] = BlocoK(c.FEmpresa);
    const TBlocoK& b = wPrimeira[c.FEmpresa];
    // Every family reached the stored tables the first time.
    for (const auto* v : {&b.FK200, &b.FK210, &b.FK215, &b.FK220, &b.FK230, &b.FK235, &b.FK290, &b.FK291, &b.FK270,
                          &b.FK275, &b.FK280, &b.FK300, &b.FK301})
      EXPECT_FALSE(v->empty()) << ::testing::PrintToString(b) << ::testing::PrintToString(m1) << ::testing::PrintToString(FRetidas);
    // Both rows carry the end date of the K100. The possession is the file's indicator plus one: 0
    // becomes 1 for P1, and 1 becomes 2 for P2, the line that names participant F1.
    EXPECT_EQ(b.FK200, (std::vector<std::string>{"P1|2024-01-31|10,5|1|202401", "P2|2024-01-31|3|2|202401"}));
    // On a first run nothing may be taken for a repetition, not even for the second company, whose
    // file has the same lines as the first one's.
    EXPECT_EQ(Contem(m1, "já existente na base"), 0) << ::testing::PrintToString(m1);
    // The repair lines a company other than industrial does not keep are told, once, by their first line.
    EXPECT_EQ(Contem(m1, "Registros K260 e K265 não importados (o primeiro na linha 24): a empresa não está cadastrada "
                         "como industrial na atividade do Sped."),
              c.FEmpresa == 4 ? 1 : 0)
        << ::testing::PrintToString(m1);
    ConfereLivros();

    // The same file again (a new run, as the host starts it): nothing stored twice.
    FRoteiro.SetOkAutomatico(true);
    // Dialogs are accepted for the repeated run alone. The switch goes back right after it, so the
    // first run of the next company again fails on an unexpected dialog.
    auto w2 = Importador(c.FEmpresa, Grava(ArquivoBlocoK(c.FCNPJ, BlocoKCompleto())));
    w2->Execute();
    FRoteiro.SetOkAutomatico(false);
    const auto m2 = Mensagens(*w2);
    EXPECT_EQ(BlocoK(c.FEmpresa), b) << ::testing::PrintToString(m2);
    // Extracts the line number from each repetition message. The 6 is the length of the text
    // "linha " and stoi stops at the colon, so "Registro K230 linha 18: já existente" gives 18.
    // The lists are compared with their order, so the messages also have to come in the order of
    // the file.
    std::vector<int> wDitas;
    for (const std::string& t : m2)
      if (t.find("já existente na base") != std::string::npos) wDitas.push_back(std::stoi(t.substr(t.find("linha ") + 6)));
    EXPECT_EQ(wDitas, c.FGravadas) << ::testing::PrintToString(m2);
    // The children of a stored header go with it, silently; those of a skipped one are told as before.
    EXPECT_EQ(Contem(m2, "foi ignorado pois o registro"), Contem(m1, "foi ignorado pois o registro"));
    EXPECT_EQ(Contem(m2, "Registro K230 linha 18: já existente na base, não será importado novamente (nem os "
                         "registros que dependem dele)."), 1);
    // Repeated rows must also leave the staging tables, or a later confirmation could still find
    // them there.
    for (const char* t : {"TMP_OKA_EMP_TMOVK200_TEMP", "TMP_OKA_EMP_TMOVK210_TEMP", "TMP_OKA_EMP_TMOVK215_TEMP",
                          "TMP_OKA_EMP_TMOVK230_K250_TEMP", "TMP_OKA_EMP_TMOVINK235K255_TEMP", "TMP_OKA_EMP_TMOVK290_TEMP",
                          "TMP_OKA_EMP_TMOVK291_TEMP", "TMP_OKA_EMP_TMOVK300_TEMP"})
      EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
    ConfereLivros();
  }
  // Each company keeps its own rows; the second did not disturb the first.
  EXPECT_EQ(BlocoK(1), wPrimeira[1]);
  // The rows of company 4 have to equal those of company 1 without the repair lines. Generated
  // keys do not interfere, because BlocoK shows items by file code and possession and reference
  // values as stored.
  TBlocoK wSemReparo = wPrimeira[1];
  wSemReparo.FK260.clear();
  wSemReparo.FK265.clear();
  EXPECT_EQ(wPrimeira[4], wSemReparo);
}

// Two importers write to the same stock table. Whichever runs second has to recognise P1 on 31
// January as already stored, while the items found in just one of the sources are added.
TEST_F(ImportacaoSpedBlocoK, AStockFileAndTheSpedFileOfTheSameStockStoreOneRowInEitherOrder) {
  const std::vector<std::string> wSped = {"|K100|01012024|31012024|", "|K200|31012024|P1|10,500|0||",
                                          "|K200|31012024|P2|3,000|0||"};
  // The stock file writes dates as year, month, day and quantities with a decimal point, so 10.5
  // here and 10,500 in the SPED file are the same stock. P1 is in both sources, P2 in the SPED
  // file alone and P3 here alone, which makes three rows in total.
  const std::vector<std::string> wArquivoK200 = {"20240131,P1,10.5,0,,,", "20240131,P3,1,0,,,"};
  // Runs the stock importer for one company over January and copies the message texts, so the
  // caller compares plain strings and does not need the importer any longer.
  auto wImportaK200 = [&](int prEmpresa) {
    auto* k = TImportacaoEstoqueEscrituradoK200MGR::CreateMgr(FDono.get());
    k->SetCodEmp(prEmpresa);
    k->SetDataIni(EncodeDate(2024, 1, 1));
    k->SetDataFim(EncodeDate(2024, 1, 31));
    k->SetArquivo(Grava(wArquivoK200));
    k->Execute();
    std::vector<std::string> m;
    for (const auto& i : k->GetInconsistencias()->Itens()) m.push_back(i.FMensagem);
    return m;
  };
  FRoteiro.SetOkAutomatico(true);
  // Company 1: the stock file first, then the SPED file; company 4 the other way round.
  CadastraItens(1, "12345678000195");
  EXPECT_EQ(Contem(wImportaK200(1), "já gravado"), 0);
  auto w1 = Importador(1, Grava(ArquivoBlocoK("12345678000195", wSped)));
  w1->Execute();
  EXPECT_EQ(Contem(Mensagens(*w1), "Registro K200 linha 11: já existente na base"), 1) << ::testing::PrintToString(Mensagens(*w1));
  ConfereLivros();
  CadastraItens(4, "98765432000198");
  auto w4 = Importador(4, Grava(ArquivoBlocoK("98765432000198", wSped)));
  w4->Execute();
  EXPECT_EQ(Contem(Mensagens(*w4), "já existente na base"), 0);
  const auto m4 = wImportaK200(4);
  // In this order it is the stock importer that finds the row, and its message names the product
  // and the date in place of a line number.
  EXPECT_EQ(Contem(m4, "estoque do produto P1 em 31/01/2024 já gravado"), 1) << ::testing::PrintToString(m4);
  ConfereLivros();
  const std::vector<std::string> wEsperado = {"P1|2024-01-31|10,5|1|202401", "P2|2024-01-31|3|1|202401",
                                              "P3|2024-01-31|1|1|202401"};
  // Three rows for each company and in each order. P1 appears once, with the same values whichever
  // source wrote it.
  EXPECT_EQ(BlocoK(1).FK200, wEsperado);
  EXPECT_EQ(BlocoK(4).FK200, wEsperado);
}

// The file has no K100 line. The stock is stored under its own date, 15 January, and not under the
// end of a period, while K210 and K220 have no window to be tested against and are left out, the
// K215 child with them.
TEST_F(ImportacaoSpedBlocoK, WithoutK100TheStockKeepsItsDateAndWindowedLinesAreSkipped) {
  CadastraItens(1, "12345678000195");
  auto w = Importador(1, Grava(ArquivoBlocoK("12345678000195", {"|K200|15012024|P1|10,000|0||",
                                                                  "|K210|02012024|20012024|OS-1|P1|5,000|",
                                                                  "|K215|P2|2,000|", "|K220|10012024|P2|P3|3,000||"})));
  w->Execute();
  const TBlocoK b = BlocoK(1);
  EXPECT_EQ(b.FK200, std::vector<std::string>{"P1|2024-01-15|10|1|202401"}) << ::testing::PrintToString(Mensagens(*w)) ;
  EXPECT_TRUE(b.FK210.empty());
  EXPECT_TRUE(b.FK215.empty());
  EXPECT_TRUE(b.FK220.empty());
  ConfereLivros();
}

TEST_F(ImportacaoSpedBlocoK, ChildBeforeAnyHeaderIsSkippedWithItsLine) {
  CadastraItens(1, "12345678000195");
  auto w = Importador(1, Grava(ArquivoBlocoK("12345678000195", {"|K100|01012024|31012024|", "|K265|P2|1,000|0,000|",
                                                                  "|K260|RP-1|P1|05012024|2,000|25012024|2,000|",
                                                                  "|K265|P3|1,000|0,000|"})));
  w->Execute();
  const auto m = Mensagens(*w);
  EXPECT_EQ(Contem(m, "O registro K265 na linha 11 foi ignorado pois o registro K260"), 1) << ::testing::PrintToString(m);
  EXPECT_EQ(BlocoK(1).FK265, std::vector<std::string>{"P3|1"});
  ConfereLivros();
}

// ---- The option and the lines that end the run -----------------------------------------------------------

TEST_F(ImportacaoSpedBlocoK, K250OutsideTheFilesPeriodIsSkippedEvenInsideTheWindowAndK230Never) {
  CadastraItens(1, "12345678000195");
  // The K100 window reaches the end of February, but the file's period ends on 31 January. This
  // separates the two limits: the K250 of 10 February is inside the window and still skipped, the
  // one of 31 January is on the last day of the period and taken, and the K230 of February is
  // stored.
  auto w = Importador(1, Grava(ArquivoBlocoK("12345678000195", {"|K100|01012024|29022024|",
                                                                  "|K230|01022024|10022024|OP-9|P1|1,000|",
                                                                  "|K250|10022024|P1|2,000|",
                                                                  "|K250|31012024|P1|3,000|"})));
  w->Execute();
  EXPECT_EQ(BlocoK(1).FK230, (std::vector<std::string>{"0|P1|2024-02-01|1", "1|P1|2024-01-31|3"}))
      << ::testing::PrintToString(Mensagens(*w)) << ::testing::PrintToString(FRetidas);
  ConfereLivros();
}

// Uses the full month with the production and stock option off. The month has valid lines for each
// gated register, so an empty table here is the effect of the option and not of the data.
TEST_F(ImportacaoSpedBlocoK, OptionOffImportsNoK100ToK280ButJointProduction) {
  CadastraItens(1, "12345678000195");
  auto w = Importador(1, Grava(ArquivoBlocoK("12345678000195", ProducaoDoMes())), "FEditCkProdutoEstoque");
  w->Execute();
  // Joint production is imported whatever the options, and confirmed with the rest.
  TBlocoK wConjunta;
  // The other lists stay empty, so the comparison also requires that no stock, production or
  // repair row was stored.
  wConjunta.FK290 = {"CJ-1"};
  wConjunta.FK291 = {"CJ-1|P1|4"};
  EXPECT_EQ(BlocoK(1), wConjunta) << ::testing::PrintToString(Mensagens(*w)) << ::testing::PrintToString(FRetidas);
  for (const char* t : {"TMP_OKA_EMP_TMOVK200_TEMP", "TMP_OKA_EMP_TMOVK210_TEMP", "TMP_OKA_EMP_TMOVESTK220_TEMP",
                        "TMP_OKA_EMP_TMOVK230_K250_TEMP", "TMP_OKA_EMP_TMOVK260_TEMP"})
    EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
  // K290 was stored as expected above, so its staging row must be gone as well.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK290_TEMP"), 0);
  EXPECT_EQ(Contem(Mensagens(*w), "lido e não importado"), 0);
  ConfereLivros();
}

// The first three lines are valid and the fourth breaks the run. It shows that the good lines read
// before the error are discarded too, both from the final table and from the staging ones.
TEST_F(ImportacaoSpedBlocoK, AnInvalidDateOrQuantityEndsTheRunNamingItsLineAndStoresNothing) {
  struct TCaso {
    const char* FLinha;
    const char* FTexto;
  };
  // 31 February has the right shape but is no date, and it gets a different message from an empty
  // date. The last case puts the wrong value in a child line, to show that children end the run
  // like headers do.
  for (const TCaso& c : std::vector<TCaso>{{"|K220|31022024|P2|P3|3,000||", "'31022024' não é uma data válida."},
                                           {"|K220||P2|P3|3,000||", "Data não informada."},
                                           {"|K250||P1|2,000|", "Data não informada."},
                                           {"|K215|P2|dois|", "'dois' não é um valor numérico válido."}}) {
    SCOPED_TRACE(c.FLinha);
    FRoteiro.SetOkAutomatico(true);
    // Dialogs add up over the cases. The count taken here proves that a new one appeared, so that
    // back() below reads the message of this case and not the previous one.
    const size_t wAntes = FRoteiro.Dialogos().size();
    auto w = Importador(1, Grava(ArquivoBlocoK("12345678000195", {"|K100|01012024|31012024|",
                                                                    "|K200|15012024|P1|10,000|0||",
                                                                    "|K210|02012024|20012024|OS-1|P1|5,000|", c.FLinha})));
    w->Execute();
    ASSERT_GT(FRoteiro.Dialogos().size(), wAntes);
    EXPECT_EQ(FRoteiro.Dialogos().back().FMensagem,
              std::string("Erro ao extrair dados do arquivo Sped fiscal.\r Linha: 13\r\r") + c.FTexto);
    // The run must end before the confirmation is reached. The counter is not reset between cases,
    // so it has to remain at 0 through all of them.
    EXPECT_EQ(FTelas, 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK200"), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK200_TEMP"), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK210_TEMP"), 0);
  }
}

// ---- Unattended runs --------------------------------------------------------------------------------------

TEST_F(ImportacaoSpedBlocoK, UnattendedRunsTakeTheCashRegisterValuesOnlyWhenAllAreDefined) {
  // Participant 45 has to exist because the plans below refer to it by code.
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (45, 'Consumidor', "
      "'11.222.333/0001-81', '111', 3550308)");
  struct TCaso {
    const char* FNome;
    // Pasted as it stands into the INSERT, so the values have to follow the column order of that
    // statement.
    std::string FValores;  // species, series, payment, machine type, participant, observation, consumer, CFOP
    std::vector<std::string> FEsperado;  // species, series, payment, machine, observation, MRC participant
    int FConsumidor;
    std::string FCFOP;
  };
  // The cash register values are taken as a group: a single null series or a machine type of -1
  // leaves the five texts blank and the participant at 0. The consumer and the CFOP do not depend
  // on that group and are still filled. A 0 is a valid payment form or machine type, but a CFOP of
  // 0 gives an empty text.
  for (const TCaso& c : std::vector<TCaso>{
           // Machine type 2 is the third item, "3 - Emissão de cupom fiscal".
           {"every value", "'CF', '1', 0, 2, 45, 3, 45, 5102000", {"CF", "1", "0", "2", "3"}, 45, "5102000"},
           {"no series", "'CF', NULL, 0, 2, 45, 3, 45, 5102000", {"", "", "", "", ""}, 45, "5102000"},
           {"a negative machine type", "'CF', '1', 0, -1, 45, 3, 45, 5102000", {"", "", "", "", ""}, 45, "5102000"},
           {"consumer and CFOP 0", "'CF', '1', 1, 0, 45, 3, 0, 0", {"CF", "1", "1", "0", "3"}, 0, ""}}) {
    SCOPED_TRACE(c.FNome);
    // Plan 7 is overwritten for each case, so the importer reads the same code with new values.
    SQL("UPDATE OR INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDESPECIEMRC, BDSERIEMRC, "
        "BDCONDPGTOMRC, BDTIPOMAQMRC, BDREDZCODTER, BDCODOBSMRC, BDCODTERNFCE_CFE, BDSAICFOPCANC) VALUES (7, 'Plano', " +
        c.FValores + ") MATCHING (BDCODPLANOINCONS)");
    auto w = std::make_unique<TImportacaoSpedMGR>(FDono.get());
    w->Inicializa();
    // The automatic type and the plan are both set before GetDadosSpedTrovo, which fills the
    // controls checked below from that plan.
    w->setTipoImportacaoAutomatica(tiaTrovo);
    w->SetSpedTrovoTipoMov("Ambos");
    auto* A = TOKA_BASE_TACOESINCONSMGR::CreateMgr(w.get(), true);
    A->CommandText("select * from OKA_BASE_TACOESINCONS where BDCODPLANOINCONS = 7");
    w->SetAcoesInconsistenciaDAO(A);
    w->GetDadosSpedTrovo();
    ASSERT_NE(w->GetEditEspecieMRC(), nullptr);
    const std::vector<std::string> wMRC = {w->GetEditEspecieMRC()->Text(), w->GetEditSerieMRC()->Text(),
                                           w->GetEditCONDPGTOMRC()->Text(), w->GetEditTIPOMAQMRC()->Text(),
                                           w->GetEditCODOBSMRC()->Text()};
    EXPECT_EQ(wMRC, c.FEsperado);
    // The participant follows the group: 45 when the species was filled, 0 when the group was left
    // blank, although the plan has 45 in each of the cases.
    EXPECT_EQ(w->GetEditCODTERMRC()->GetCodigo(), c.FEsperado[0].empty() ? 0 : 45);
    EXPECT_EQ(w->GetEditCodTerNotasCanc()->GetCodigo(), c.FConsumidor);
    EXPECT_EQ(w->GetEditCodTerMod2()->GetCodigo(), c.FConsumidor);
    EXPECT_EQ(w->GetEditCodNatNotasCanc()->Text(), c.FCFOP);
    // Neither production and stock, nor exports, nor fixed assets have a control.
    for (const char* o : {"FEditCkProdutoEstoque", "FEdit1100", "FEditCkAtivoImobilizado"}) EXPECT_EQ(w->GetOpcao(o), nullptr) << o;
    EXPECT_TRUE(TImportacaoSpedMGR::GetCheckBoxChecked(w->GetOpcao("FEditckMRC")));
  }
}

// Sets up the importer directly as an unattended run. Two K200 lines must give one notice, not one
// per line, and the joint production in the same file must still be taken.
TEST_F(ImportacaoSpedBlocoK, AnUnattendedRunStagesNoK200ButJointProductionAndSaysSoOnce) {
  CadastraItens(1, "12345678000195");
  auto w = std::make_unique<TImportacaoSpedMGR>(FDono.get());
  w->Inicializa();
  w->setTipoImportacaoAutomatica(tiaTrovo);
  w->SetSpedTrovoTipoMov("Ambos");
  w->SetEmpresa(1);
  w->SetDataIni(EncodeDate(2024, 1, 1));
  w->SetDataFim(EncodeDate(2024, 1, 31));
  w->SetArquivo(Grava(ArquivoBlocoK("12345678000195", {"|K100|01012024|31012024|", "|K200|31012024|P1|10,000|0||",
                                                        "|K200|31012024|P2|1,000|0||", "|K290|10012024|20012024|CJ-1|",
                                                        "|K291|P1|4,000|"})));
  w->SetInconsistenciaKVT(new TInconsistencias_KVT(w.get()));
  w->Execute();
  const auto m = Mensagens(*w);
  EXPECT_EQ(Contem(m, "não são importados pela importação automática"), 1) << ::testing::PrintToString(m);
  // Adds the staging and the final table, so the stock has to be absent from both. The next check
  // does the same for K290 and accepts its single row in either of the two.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK200_TEMP") + Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK200"), 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK290_TEMP") + Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK290"), 1);
}

TEST_F(ImportacaoSpedBlocoK, TheUnattendedFrontEndChecksItsOptionsFillsTheActionsAndImportsNoStock) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (45, 'Consumidor', "
      "'11.222.333/0001-81', '111', 3550308)");
  SQL("UPDATE OR INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDESPECIEMRC, BDSERIEMRC, "
      "BDCONDPGTOMRC, BDTIPOMAQMRC, BDREDZCODTER, BDCODOBSMRC, BDCODTERNFCE_CFE, BDSAICFOPCANC) VALUES (7, 'Plano', "
      "'CF', '1', 1, 2, 45, 3, 45, 5102000) MATCHING (BDCODPLANOINCONS)");
  // Links both companies to plan 7, which is how the front end below finds the actions: the test
  // hands it no plan of its own.
  SQL("UPDATE TEMPRESAS SET BDCODPLANOINCONS = 7 WHERE BDCODEMP IN (1, 4)");
  FRoteiro.SetOkAutomatico(true);
  struct TCaso {
    const char* FNome;
    bool FPulvo, FTrovo;
    int FEmpresa;
    std::string FCNPJ;
    TTipoImportacaoAutomatica FTipo;
  };
  // Each case sets one of the two flags of the constructor and expects the matching automatic
  // type. Using another company in the second case shows that the settings follow FCodEmp.
  for (const TCaso& c : std::vector<TCaso>{{"capture service", true, false, 1, "12345678000195", tiaPulvo},
                                           {"scheduler, another company", false, true, 4, "98765432000198", tiaTrovo}}) {
    SCOPED_TRACE(c.FNome);
    CadastraItens(c.FEmpresa, c.FCNPJ);
    auto* f = new TImportacaoSped(FDono.get(), tdSpedFiscal, c.FPulvo, c.FTrovo, false);
    f->FCodEmp = c.FEmpresa;
    f->SetPeriodo(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31));
    TImportacaoSpedMGR* m = f->GetImportacaoSped();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetTipoImportacaoAutomatica(), c.FTipo);
    // The movement type, the file and the list of messages are given to the importer before
    // SetDadosEspecificos and Execute, the order an unattended caller has to keep.
    m->SetSpedTrovoTipoMov("Ambos");
    m->SetArquivo(Grava(ArquivoBlocoK(c.FCNPJ, {"|K100|01012024|31012024|", "|K200|31012024|P1|10,000|0||",
                                                "|K290|10012024|20012024|CJ-1|", "|K291|P1|4,000|"})));
    m->SetInconsistenciaKVT(new TInconsistencias_KVT(m));
    f->SetDadosEspecificos();
    // Every option the run takes is checked; none exists for stock, exports or fixed assets.
    for (const char* o : {"FEditCkParticipantes", "FEditCkProdutos", "FEditCkInfComplementares", "FEditCkObservacoes",
                          "FEditckEntrada", "FEditckLancamentoProduto", "FEditckCTR", "FEditckParcelamento",
                          "FEditckApurICMS", "FEditckSaida", "FEditckMRC", "FEditckInventario", "FEditckCombustivel",
                          "FEditckOpeCartao"})
      EXPECT_TRUE(TImportacaoSpedMGR::GetCheckBoxChecked(m->GetOpcao(o))) << o;
    for (const char* o : {"FEditCkProdutoEstoque", "FEdit1100", "FEditCkAtivoImobilizado"}) EXPECT_EQ(m->GetOpcao(o), nullptr) << o;
    ASSERT_NE(f->GetAcoesInco(), nullptr);
    EXPECT_EQ(f->GetAcoesInco()->FN("BDMRC").AsString(), "TRUE");
    // Compares pointers, not texts: the importer has to work on the controls of the front end
    // itself, so that a value changed in one is seen by the other.
    EXPECT_EQ(m->GetEditEspecieMRC(), f->edESPECIEMRC);
    EXPECT_EQ((std::vector<std::string>{f->edESPECIEMRC->Text(), f->edSERIEMRC->Text(), f->cbCONDPGTOMRC->Text(),
                                        f->cbTIPOMAQMRC->Text(), f->edCODOBSMRC->Text(), f->edCodNat->Text()}),
              (std::vector<std::string>{"CF", "1", "1", "2", "3", "5102000"}));
    EXPECT_EQ(f->edCODTERMRC->GetCodigo(), 45);
    EXPECT_EQ(f->edCodTerMod2->GetCodigo(), 45);
    EXPECT_EQ(f->edCodTerNotasCanc->GetCodigo(), 45);
    m->Execute();
    const auto wMensagens = Mensagens(*m);
    EXPECT_EQ(Contem(wMensagens, "não são importados pela importação automática"), 1) << ::testing::PrintToString(wMensagens);
    // The controls handed stay the importer's (its own are made only when none was handed).
    EXPECT_EQ(m->GetEditEspecieMRC(), f->edESPECIEMRC);
    // The staging table is counted without a company filter and the final one for this company.
    // The sum of 0 requires that neither holds stock from the K200 line of this file.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK200_TEMP") +
                  Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK200 WHERE BDCODEMP = " + std::to_string(c.FEmpresa)),
              0);
    // Filtered by company because both cases stage a K290 with the same order CJ-1, and without
    // the filter the row of the first could be counted in the second.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK290_TEMP WHERE BDCODEMP = " + std::to_string(c.FEmpresa)), 1);
  }
  // A whole run through the facade (its settings, the run and its review without a screen): the
  // joint production waits in the session for the scheduler's confirmation, the stock is not read.
  auto* f = new TImportacaoSped(FDono.get(), tdSpedFiscal, false, true, false);
  f->FCodEmp = 1;
  f->SetPeriodo(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31));
  f->GetImportacaoSped()->SetSpedTrovoTipoMov("Ambos");
  // Order CJ-2 is new, so the row counted after this run cannot be the CJ-1 that company 1 staged
  // in the loop.
  f->GetImportacaoSped()->SetArquivo(Grava(ArquivoBlocoK("12345678000195", {"|K100|01012024|31012024|",
                                                                            "|K200|31012024|P1|10,000|0||",
                                                                            "|K290|10012024|20012024|CJ-2|",
                                                                            "|K291|P2|4,000|"})));
  f->GetImportacaoSped()->SetInconsistenciaKVT(new TInconsistencias_KVT(f->GetImportacaoSped()));
  // Here the settings are not applied by hand as in the loop: IniciaProcesso takes the run from
  // its settings to the end and returns true when it completes.
  EXPECT_TRUE(f->IniciaProcesso());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK290_TEMP WHERE BDORDEMPROD = 'CJ-2' AND BDCODEMP = 1"), 1)
      << ::testing::PrintToString(Mensagens(*f->GetImportacaoSped()));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK200_TEMP") + Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK200"), 0);
  ConfereLivros();
}

// ---- The options frame --------------------------------------------------------------------------------------

TEST_F(ImportacaoSpedBlocoK, TheOptionsFrameEnablesItsGroupsByTheOptionsAndBindsTheCompanyEdit) {
  // The owner screen with its company edit, as the import screen has it.
  TComponent wTela(nullptr);
  // Created in the same owner and named edCodEmp before the frame is built. The check on
  // MasterControl(0) further down confirms that the frame found this very edit.
  auto* wEmpresa = new TEdit_Codigo_Search_KVT(&wTela);
  wEmpresa->SetName("edCodEmp");
  auto* f = new TFrmDadosSpedICMS(&wTela);
  struct TCaso {
    bool FEntrada, FSaida, FMod2, FCanceladas;
  };
  // The table gives the rule of each group: the model 2 controls follow the outgoing option alone,
  // and the cancelled documents controls are enabled when either the incoming or the outgoing
  // option is checked.
  for (const TCaso& c : std::vector<TCaso>{{false, false, false, false},
                                           {true, false, false, true},
                                           {false, true, true, true},
                                           {true, true, true, true}}) {
    SCOPED_TRACE(std::to_string(c.FEntrada) + std::to_string(c.FSaida));
    f->ckEntrada->SetChecked(c.FEntrada);
    f->ckSaida->SetChecked(c.FSaida);
    EXPECT_EQ(f->edCodTerMod2->Enabled(), c.FMod2);
    EXPECT_EQ(f->gbLancamentoSaidaMod2->Enabled(), c.FMod2);
    EXPECT_EQ(f->edCodNat->Enabled(), c.FCanceladas);
    EXPECT_EQ(f->edCodTerNotasCanc->Enabled(), c.FCanceladas);
  }
  EXPECT_FALSE(f->gbMRC->Enabled()) << "every option starts unchecked";
  f->ckMRC->SetChecked(true);
  EXPECT_TRUE(f->cbTIPOMAQMRC->Enabled());
  // The group was just enabled, so the loop below tests the way back to disabled and not merely
  // the initial state.
  f->ckMRC->SetChecked(false);
  for (TControl* c : {static_cast<TControl*>(f->gbMRC), static_cast<TControl*>(f->edESPECIEMRC),
                      static_cast<TControl*>(f->edSERIEMRC), static_cast<TControl*>(f->cbCONDPGTOMRC),
                      static_cast<TControl*>(f->cbTIPOMAQMRC), static_cast<TControl*>(f->edCODTERMRC)})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  EXPECT_EQ(f->cbTIPOMAQMRC->Items()->Count(), 3);
  EXPECT_EQ(f->cbTIPOMAQMRC->Text(), "1 - Ponto de venda");
  // An ASSERT, because the next line reads the first master control and needs it to exist.
  ASSERT_EQ(f->edCODOBSMRC->MasterControlCount(), 1);
  EXPECT_EQ(f->edCODOBSMRC->MasterControl(0), wEmpresa);
  // No observation code: the text typed stays.
  f->edOBSERVACAOMRC->SetText("Texto digitado");
  f->edCODOBSMRCExit();
  EXPECT_EQ(f->edOBSERVACAOMRC->Text(), "Texto digitado");
  // An owner without a company edit leaves the observation lookup without a company filter.
  TComponent wOutra(nullptr);
  // With no edCodEmp in the owner the frame must still be built without an error, and its lookup
  // gets no master control.
  auto* g = new TFrmDadosSpedICMS(&wOutra);
  EXPECT_EQ(g->edCODOBSMRC->MasterControlCount(), 0);
}

TEST_F(ImportacaoSpedBlocoK, TheFramesLookUpsFillTheObservationTextAndTheParticipantsName) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (45, 'Consumidor final', "
      "'11.222.333/0001-81', '111', 3550308)");
  // A shared observation, one of company 1 and one of company 4.
  for (const char* o : {"3, NULL, 'Texto comum'", "5, 1, 'Texto da empresa 1'", "8, 4, 'Texto da empresa 4'"})
    SQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEMP, BDNOMEOBS) VALUES (") + o +
        ") MATCHING (BDCODOBS)");
  FRoteiro.SetOkAutomatico(true);
  TComponent wTela(nullptr);
  auto* wEmpresa = new TEdit_Codigo_Search_KVT(&wTela);
  wEmpresa->SetName("edCodEmp");
  // The observation lookup takes its company from this edit, so code 5 of company 1 can be found
  // and code 8 of company 4 cannot.
  wEmpresa->SetText("1");
  auto* f = new TFrmDadosSpedICMS(&wTela);
  struct TCaso {
    const char* FCodigo;
    std::string FTexto;  // the observation text after leaving the code
    bool FInconsistente;
  };
  // A code that is found replaces the typed text. One that is not found, 8 or 77, is marked as
  // inconsistent and keeps the text. An empty code also keeps the text but is not an error.
  for (const TCaso& c : std::vector<TCaso>{{"3", "Texto comum", false},
                                           {"5", "Texto da empresa 1", false},
                                           // Another company's observation is not offered.
                                           {"8", "Texto digitado", true},
                                           {"77", "Texto digitado", true},
                                           {"", "Texto digitado", false}}) {
    SCOPED_TRACE(c.FCodigo);
    // The text is written again for each case, or the observation found for an earlier code would
    // hide whether this one changed it.
    f->edOBSERVACAOMRC->SetText("Texto digitado");
    f->edCODOBSMRC->SetText(c.FCodigo);
    f->edCODOBSMRCExit();
    EXPECT_EQ(f->edOBSERVACAOMRC->Text(), c.FTexto);
    EXPECT_EQ(f->edCODOBSMRC->GetInconsistente(), c.FInconsistente);
  }
  // Entering the text of an observation code puts the caret at its end.
  f->edCODOBSMRC->SetText("3");
  f->edOBSERVACAOMRC->SetText("Texto comum");
  f->edOBSERVACAOMRCEnter();
  // "Texto comum" has 11 characters, so 11 is the position after the last one, and the length of 0
  // means that the text is not selected.
  EXPECT_EQ(f->edOBSERVACAOMRC->SelStart(), 11);
  EXPECT_EQ(f->edOBSERVACAOMRC->SelLength(), 0);
  // Without a code the caret stays where it was.
  f->edCODOBSMRC->SetText("");
  f->edOBSERVACAOMRC->SetText("Outro");
  f->edOBSERVACAOMRCEnter();
  // A caret moved to the end of "Outro" would be at 5.
  EXPECT_EQ(f->edOBSERVACAOMRC->SelStart(), 0);
  // The cash-register participant is looked up on leaving it.
  const size_t wAntes = FRoteiro.Dialogos().size();
  for (auto [wCodigo, wNome, wInconsistente] : std::vector<std::tuple<const char*, const char*, bool>>{
           {"45", "Consumidor final", false}, {"99", "", true}, {"", "", false}}) {
    SCOPED_TRACE(wCodigo);
    f->edCODTERMRC->SetText(wCodigo);
    f->edCODTERMRCExit();
    EXPECT_EQ(f->pnTerceiroMRC->Caption(), wNome);
    EXPECT_EQ(f->edCODTERMRC->GetInconsistente(), wInconsistente);
  }
  ASSERT_EQ(FRoteiro.Dialogos().size(), wAntes + 1);
  EXPECT_EQ(FRoteiro.Dialogos().back().FMensagem, "Participante não cadastrado.");
  // The participant edits of the other groups show the name and the state.
  f->edCodTerNotasCanc->SetText("45");
  f->edCodTerNotasCanc->Search();
  EXPECT_EQ(f->pnCodTerNotasCanc->Caption(), "Consumidor final");
  EXPECT_EQ(f->pnEstadoNotasCanc->Caption(), "SP");
}


// Stock held by or for a participant the same file registers (its 0150 line new to the database):
// the participant is stored by the run, and the stock with it, once however often the file comes.
TEST_F(ImportacaoSpedBlocoK, StockOfAParticipantNewInTheFileIsStoredWithThatParticipantOnce) {
  // Builds the usual file and then adds a second participant to block 0. The declared totals no
  // longer match after that, so the lambda corrects them before it returns the lines.
  auto wArquivo = [](const std::string& prCNPJ) {
    std::vector<std::string> w = ArquivoBlocoK(prCNPJ, {"|K100|01012024|31012024|", "|K200|31012024|P2|3,000|1|F2|",
                                                         "|K200|31012024|P3|4,000|2|F2|",
                                                         "|K280|31122023|P1|2,000||2|F2|"});
    // Index 3 is the place right after the 0150 line of F1, which keeps the participants together
    // and ahead of the unit and the items.
    w.insert(w.begin() + 3, "|0150|F2|DEPOSITO NOVO LTDA|1058|44555666000181||222333|3550308||RUA B|2||CENTRO|");
    for (std::string& l : w)
      if (l == "|0990|8|") l = "|0990|9|";
    // No + 1 here, unlike in ArquivoBlocoK, because the 9999 line is already in the vector: 15
    // lines before the insertion, 16 after it.
    w.back() = "|9999|" + std::to_string(w.size()) + "|";
    return w;
  };
  // Finds the participant by CNPJ with the punctuation removed, so it does not matter how the
  // number was stored. MIN keeps the subquery to one value even if the participant were registered
  // twice; that case is caught by the separate count of 1.
  const std::string wDepositario =
      "(SELECT MIN(T.BDCODTER) FROM TTERCEIRO T WHERE REPLACE(REPLACE(REPLACE(T.BDCGCTER, '.', ''), '/', ''), '-', '') "
      "= '44555666000181')";
  // The participant table is counted without a company, so for company 4 the count of 1 also shows
  // that its run reuses the participant stored by the run of company 1.
  for (auto [wEmp, wCNPJ] : {std::pair{1, std::string("12345678000195")}, {4, std::string("98765432000198")}}) {
    SCOPED_TRACE(wEmp);
    CadastraItens(wEmp, wCNPJ);
    const std::string e = std::to_string(wEmp);
    std::vector<std::string> wAntes;
    for (int wRodada = 1; wRodada <= 2; ++wRodada) {
      SCOPED_TRACE(wRodada);
      // Round 1 accepts no dialog. Round 2 imports the same file again and may open some, but the
      // rows checked below have to be the same as after round 1.
      FRoteiro.SetOkAutomatico(wRodada == 2);
      auto w = Importador(wEmp, Grava(wArquivo(wCNPJ)));
      w->Execute();
      FRoteiro.SetOkAutomatico(false);
      const auto m = Mensagens(*w);
      EXPECT_EQ(Contem(m, "participante não localizado"), 0) << ::testing::PrintToString(m);
      EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
      // The participant registered once, and every stock line carries it.
      EXPECT_EQ(Valor("SELECT COUNT(*) FROM TTERCEIRO T WHERE REPLACE(REPLACE(REPLACE(T.BDCGCTER, '.', ''), '/', ''), "
                      "'-', '') = '44555666000181'"),
                1);
      // Selects by the participant's key, so a stock row stored without it would be absent.
      // Indicators 1 and 2 of the file give possessions 2 and 3, for P2 and P3.
      const auto wK200 = Linhas("SELECT P.BDCODSAIDA, K.BDCODPOSSE, K.BDQTDESTOQUE FROM OKA_EMP_TMOVK200 K JOIN "
                                "TCADPRO_VINC P ON (P.BDCODEMP = K.BDCODEMP AND P.BDCODPROD = CAST(K.BDCODPROD AS "
                                "VARCHAR(60))) WHERE K.BDCODEMP = " + e + " AND K.BDCODTER = " + wDepositario +
                                " ORDER BY 1");
      EXPECT_EQ(wK200, (std::vector<std::string>{"P2|2|3", "P3|3|4"})) << ::testing::PrintToString(m);
      // Read together with the previous check: two rows carry the participant and two exist in
      // total, so none was stored without it and the second round added none.
      EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK200 WHERE BDCODEMP = " + e), 2);
      EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK280 WHERE BDCODEMP = " + e + " AND BDCODPOSSE = 3 AND "
                      "BDCODTER = " + wDepositario),
                1);
      EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK280 WHERE BDCODEMP = " + e), 1);
      for (const char* t : {"TMP_OKA_EMP_TMOVK200_TEMP", "TMP_OKA_EMP_TMOVK280_TEMP"})
        EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
      ConfereLivros();
      // Run after both rounds, to find records left pointing to a parent that does not exist.
      const auto o = teste::OrfaosDocumentos(Con());
      EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    }
  }
}

}  // namespace ImportacaoSpedBlocoKTest_
