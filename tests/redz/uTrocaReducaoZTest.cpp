// Completion of imported readings through the exchange plan: items move under their rate totals or
// back under the plan's totalizer, and rate totals, header amounts and per-CFOP lines follow them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StringList.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class TrocaReducaoZ : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  int FRefAnterior = TAmbiente::GetReferenciaAtual();
  TOKA_EMP_TREDZMGR* FCab = nullptr;
  std::string S;

  void SetUp() override {
    TAmbiente::SetReferenciaAtual(202403);
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDGERAC490) VALUES (1, 'Um', 'TRUE')");
    Exec("INSERT INTO OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI) VALUES (1, 3, 202401)");
    Exec("INSERT INTO OKA_BASE_TPLANOACOESTROCA (BDCODPLATROCA, BDCHAVE, BDLANCAREMICMSACAO) VALUES (3, 10, 1)");
    Exec("INSERT INTO OKA_BASE_TPLANOACOESTROCA (BDCODPLATROCA, BDCHAVE, BDLANCAREMICMSACAO) VALUES (3, 11, 5)");
    FCab = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
    S = std::to_string(FCab->GetSessaoImp());
    for (int k : {70, 71, 72})
      Exec("INSERT INTO TMP_OKA_EMP_TREDZ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDISENTASICMS, BDSTICMS) VALUES (" + S +
           ", 1, " + std::to_string(k) + ", 99, 99)");
    // Reading 70: two items at 18 % among the item totals, a rate total at 12 % without items and a
    // zero-rate item under a rate total; one line.
    C425(70, 1, 1, "18", "50", "50", "9");
    C425(70, 1, 2, "18", "30", "30", "5.4");
    Exec("INSERT INTO TMP_OKA_EMP_TREDZVARALIQ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMICMS, BDALIQICMS) VALUES (" +
         S + ", 1, 70, 1, 12)");
    Exec("INSERT INTO TMP_OKA_EMP_TREDZVARALIQ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMICMS, BDALIQICMS) VALUES (" +
         S + ", 1, 70, 2, 0)");
    Exec("INSERT INTO TMP_OKA_EMP_TREDZC425ALIQ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMICMS, BDORDEMTOT, "
         "BDORDEMC425, BDALIQTOT, BDVLRACU, BDCODNAT) VALUES (" + S + ", 1, 70, 2, 1, 1, 0, 7, 5102000)");
    Exec("INSERT INTO TMP_OKA_EMP_TREDZVARCFOP_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, "
         "BDVLRCONTAB, BDCODTER, BDCONDPGTO) VALUES (" + S + ", 1, 70, 1, 5102000, 999, 44, 1)");
    // Reading 71, not listed.
    C425(71, 1, 1, "18", "10", "10", "1.8");
    // Reading 72: an item at 7 % without accumulated value under its rate total.
    Exec("INSERT INTO TMP_OKA_EMP_TREDZVARALIQ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMICMS, BDALIQICMS) VALUES (" +
         S + ", 1, 72, 1, 7)");
    Exec("INSERT INTO TMP_OKA_EMP_TREDZC425ALIQ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMICMS, BDORDEMTOT, "
         "BDORDEMC425, BDALIQTOT, BDBASEICMS, BDVLRICMS, BDCODNAT) VALUES (" + S + ", 1, 72, 1, 1, 1, 7, 20, 1.4, 5405000)");
  }
  void TearDown() override { TAmbiente::SetReferenciaAtual(FRefAnterior); }

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  double Num(const std::string& prSQL) {
    Variant v = FBanco.Conexao().ValorSQL(prSQL);
    return v.IsNull() ? -1 : v.AsFloat();
  }
  void C425(int prChave, int prTot, int prOrdem, const char* prAliq, const char* prAcu, const char* prBase,
            const char* prIcms) {
    Exec(std::string("INSERT INTO TMP_OKA_EMP_TREDZC425_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMTOT, BDORDEMC425, "
                     "BDALIQTOT, BDVLRACU, BDBASEICMS, BDVLRICMS, BDCODNAT, BDCODPROD) VALUES (") +
         S + ", 1, " + std::to_string(prChave) + ", " + std::to_string(prTot) + ", " + std::to_string(prOrdem) + ", " +
         prAliq + ", " + prAcu + ", " + prBase + ", " + prIcms + ", 5102000, 77)");
  }
  static std::string Linha(int prChave, int prPlanoLinha) {
    return "INSERT INTO TMP_OKA_EMP_TREDZ_TROCA_IMP (BDCODEMP, BDCHAVE, BDCODPLATROCA,BDCHAVEPLANO) VALUES (1, " +
           std::to_string(prChave) + ",3," + std::to_string(prPlanoLinha) + ");";
  }
  int Contagem() {
    return static_cast<int>(Num("SELECT (SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZC425_TEMP) * 1000 + (SELECT COUNT(*) "
                                "FROM TMP_OKA_EMP_TREDZC425ALIQ_TEMP) * 100 + (SELECT COUNT(*) FROM "
                                "TMP_OKA_EMP_TREDZVARALIQ_TEMP) * 10 + (SELECT COUNT(*) FROM "
                                "TMP_OKA_EMP_TREDZVARCFOP_TEMP) FROM RDB$DATABASE"));
  }
};

TEST_F(TrocaReducaoZ, NothingChangesWithoutTheOptionThePlanOrAList) {
  const int wAntes = Contagem();
  TStringList wVazia;
  EXPECT_EQ(FCab->GetRealizaTrocaC425CompletaPlanoTroca(&wVazia), "");
  EXPECT_EQ(FCab->GetRealizaTrocaC425CompletaPlanoTroca(nullptr), "");
  TStringList wLista;
  wLista.Add(Linha(70, 10));
  Exec("UPDATE TEMPRESAS SET BDGERAC490 = 'FALSE'");
  EXPECT_EQ(FCab->GetRealizaTrocaC425CompletaPlanoTroca(&wLista), "");
  Exec("UPDATE TEMPRESAS SET BDGERAC490 = 'TRUE'");
  Exec("UPDATE OKA_EMP_TPLANOTROCA SET BDREFINI = 202404");
  EXPECT_EQ(FCab->GetRealizaTrocaC425CompletaPlanoTroca(&wLista), "");
  EXPECT_EQ(Contagem(), wAntes);
  EXPECT_EQ(Num("SELECT BDISENTASICMS FROM TMP_OKA_EMP_TREDZ_TEMP WHERE BDCHAVE = 70"), 99);
  // A list line of another shape is never run.
  Exec("UPDATE OKA_EMP_TPLANOTROCA SET BDREFINI = 202401");
  TStringList wOutra;
  wOutra.Add("DELETE FROM OKA_EMP_TREDZ");
  EXPECT_THROW(FCab->GetRealizaTrocaC425CompletaPlanoTroca(&wOutra), Exception);
}

TEST_F(TrocaReducaoZ, ListedReadingsAreRebuiltFromTheirItems) {
  TStringList wLista;
  wLista.Add(Linha(70, 10));
  wLista.Add(Linha(72, 11));
  // A reading of a company without the option in the same session is left as staged.
  Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (2, 'Dois')");
  Exec("INSERT INTO OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI) VALUES (2, 3, 202401)");
  Exec("INSERT INTO TMP_OKA_EMP_TREDZC425_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMTOT, BDORDEMC425, BDALIQTOT) "
       "VALUES (" + S + ", 2, 73, 1, 1, 18)");
  wLista.Add("INSERT INTO TMP_OKA_EMP_TREDZ_TROCA_IMP (BDCODEMP, BDCHAVE, BDCODPLATROCA,BDCHAVEPLANO) VALUES (2, 73,3,10);");
  ASSERT_EQ(FCab->GetRealizaTrocaC425CompletaPlanoTroca(&wLista), "");
  const std::string r70 = " WHERE BDSESSAO = " + S + " AND BDCHAVE = 70";
  // The items at 18 % live under one new rate total; the zero-rate item went back as exempt.
  EXPECT_EQ(Num("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZC425_TEMP" + r70 + " AND BDALIQTOT > 0"), 0);
  EXPECT_EQ(Num("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZC425_TEMP" + r70 +
                " AND BDORDEMTOT = 6 AND BDDESCTOT = 'I1' AND BDVLRACU = 7"), 1);
  EXPECT_EQ(Num("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZVARALIQ_TEMP" + r70), 1);
  EXPECT_EQ(Num("SELECT BDBASEICMS FROM TMP_OKA_EMP_TREDZVARALIQ_TEMP" + r70 + " AND BDALIQICMS = 18"), 80);
  EXPECT_NEAR(Num("SELECT BDVLRICMS FROM TMP_OKA_EMP_TREDZVARALIQ_TEMP" + r70 + " AND BDALIQICMS = 18"), 14.4, 1e-9);
  EXPECT_EQ(Num("SELECT COUNT(DISTINCT BDORDEMC425) FROM TMP_OKA_EMP_TREDZC425ALIQ_TEMP" + r70 +
                " AND BDCODPROD = 77 AND BDORDEMTOT = 1"), 2);
  EXPECT_EQ(Num("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZC425ALIQ_TEMP" + r70 + " AND BDALIQTOT = 0"), 0);
  // Header amounts from the item totals.
  EXPECT_EQ(Num("SELECT BDISENTASICMS FROM TMP_OKA_EMP_TREDZ_TEMP" + r70), 7);
  EXPECT_EQ(Num("SELECT BDSTICMS FROM TMP_OKA_EMP_TREDZ_TEMP" + r70), 0);
  EXPECT_EQ(Num("SELECT BDNAOINCIDICMS FROM TMP_OKA_EMP_TREDZ_TEMP" + r70), 0);
  // Two new lines, each with an order of its own, with the old line's participant and condition.
  EXPECT_EQ(Num("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZVARCFOP_TEMP" + r70), 2);
  EXPECT_EQ(Num("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZVARCFOP_TEMP" + r70 +
                " AND BDCODTER = 44 AND BDCONDPGTO = 1 AND BDORDEMVARCFOP > 1"), 2);
  EXPECT_EQ(Num("SELECT BDVLRCONTAB FROM TMP_OKA_EMP_TREDZVARCFOP_TEMP" + r70 + " AND BDALIQICMS = 18"), 80);
  EXPECT_EQ(Num("SELECT BDVLRCONTAB FROM TMP_OKA_EMP_TREDZVARCFOP_TEMP" + r70 + " AND BDALIQICMS = 0"), 7);
  // Reading 72: its rate total has no line at its rate, so a 5102000 line takes its reduced base.
  const std::string r72 = " WHERE BDSESSAO = " + S + " AND BDCHAVE = 72";
  EXPECT_EQ(Num("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZVARCFOP_TEMP" + r72), 1);
  EXPECT_EQ(Num("SELECT BDCODNAT FROM TMP_OKA_EMP_TREDZVARCFOP_TEMP" + r72), 5102000);
  EXPECT_EQ(Num("SELECT BDVLRCONTAB FROM TMP_OKA_EMP_TREDZVARCFOP_TEMP" + r72), 20);
  // Reading 71 is not listed: untouched.
  EXPECT_EQ(Num("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZC425_TEMP WHERE BDCHAVE = 71 AND BDALIQTOT = 18"), 1);
  EXPECT_EQ(Num("SELECT BDISENTASICMS FROM TMP_OKA_EMP_TREDZ_TEMP WHERE BDCHAVE = 71"), 99);
  EXPECT_EQ(Num("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZC425_TEMP WHERE BDCODEMP = 2 AND BDALIQTOT = 18"), 1);
  EXPECT_EQ(Num("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZVARALIQ_TEMP WHERE BDCODEMP = 2"), 0);
}

TEST_F(TrocaReducaoZ, OnlyOrphanSimplesNacionalRowsOfTheSessionGo) {
  Exec("INSERT INTO TMP_OKA_EMP_TREDZVARCFOP_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, "
       "BDVLRCONTAB) VALUES (" + S + ", 1, 71, 1, 5102000, 10)");
  const std::string wOutra = std::to_string(FCab->GetSessaoImp() + 1000);
  auto wSN = [&](const std::string& prSessao, int prChave, int prOrdem) {
    Exec("INSERT INTO TMP_OKA_EMP_TREDZSN_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMSNREDZ, "
         "BDCODNAT, BDVLRBASE) VALUES (" + prSessao + ", 1, " + std::to_string(prChave) + ", " +
         std::to_string(prOrdem) + ", 1, 5102000, 10)");
  };
  wSN(S, 70, 1);       // its line is rebuilt away
  wSN(S, 71, 1);       // unlisted reading, line kept
  wSN(S, 71, 9);       // unlisted reading, no line
  wSN(wOutra, 70, 1);  // another session
  TStringList wLista;
  wLista.Add(Linha(70, 10));
  ASSERT_EQ(FCab->GetRealizaTrocaC425CompletaPlanoTroca(&wLista), "");
  EXPECT_EQ(Num("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZSN_TEMP WHERE BDSESSAO = " + S), 1);
  EXPECT_EQ(Num("SELECT BDORDEMVARCFOP FROM TMP_OKA_EMP_TREDZSN_TEMP WHERE BDSESSAO = " + S + " AND BDCHAVE = 71"), 1);
  EXPECT_EQ(Num("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZSN_TEMP WHERE BDSESSAO = " + wOutra), 1);
}

}  // namespace
