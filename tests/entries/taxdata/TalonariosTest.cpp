// Invoice booklets: the booklet covering a number, the validity and minimum-invoices checks, two
// covering booklets, quotes in species and series, and listings under typed conditions.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/taxdata/iss/uOKA_EMP_TMOVTALON.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace talonarios_test {

TDateTime Dia(int prAno, int prMes, int prDia) { return EncodeDate(prAno, prMes, prDia); }

// Runs each test on its own database and collects dialog messages instead of showing them.
// FInstala refers to FRespondedor, whose callback fills FAvisos, so the declaration order must
// stay: reverse destruction removes each user before what it uses.
class Talonarios : public ::testing::Test {
protected:
  // Inserts a booklet of company 1, series A. prValidade goes into the statement as it is, so the
  // caller passes either null or a date with its own quotes.
  void Insere(const std::string& prTabela, int prChave, int prIni, int prFim, const std::string& prEspecie,
              const std::string& prValidade, int prMinimo) {
    // The table of exits has a model column that the other lacks; its rows get model 55.
    const bool wSai = prTabela == "OKA_EMP_TMOVTALONSAI";
    std::string wEspecie;
    // Doubles each quote, so NF'S is written as 'NF''S' and stored with a single one.
    for (char c : prEspecie) wEspecie += c == '\'' ? std::string("''") : std::string(1, c);
    FBanco.Conexao().ExecSQL("insert into " + prTabela +
                             " (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDNUMDOCFIM, BDESPECIE, BDSERIE, BDDTVAL, BDMINNFS" +
                             (wSai ? ", BDMODELO" : "") + ") values (1, " + std::to_string(prChave) + ", " +
                             std::to_string(prIni) + ", " + std::to_string(prFim) + ", '" + wEspecie + "', 'A', " +
                             prValidade + ", " + std::to_string(prMinimo) + (wSai ? ", 55" : "") + ")");
  }

  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::vector<std::string> FAvisos;
  TRespondedorDesassistido FRespondedor{[this](const TDialogo& d) { FAvisos.push_back(d.FMensagem); }};
  TInstalaRespondedor FInstala{FRespondedor};
};

TEST_F(Talonarios, MinimumOfInvoicesOfServices) {
  auto* w = TOKA_EMP_TMOVTALONSERMGR::CreateMgr(FDono.get(), false);
  Insere("OKA_EMP_TMOVTALONSER", 1, 1, 500, "NFS", "'2030-01-01'", 100);
  Insere("OKA_EMP_TMOVTALONSER", 2, 1, 500, "NFE", "'2030-01-01'", 99);
  Insere("OKA_EMP_TMOVTALONSER", 3, 1, 500, "NFX", "'2030-01-01'", 0);
  struct Caso {
    const char* Especie;
    const char* Numero;
    bool Passa;
  };
  // A number passes while it is below the booklet's minimum: with 100, 99 passes and 100 fails. A
  // minimum of 0 turns the check off, so 400 passes, and 501 passes because no booklet covers it.
  const Caso cCasos[] = {{"NFS", "99", true},  {"NFS", "100", false}, {"NFE", "100", false},
                         {"NFE", "98", true},  {"NFX", "400", true},  {"NFS", "501", true}};
  for (const Caso& c : cCasos) {
    FAvisos.clear();
    EXPECT_EQ(w->GetValidaMINNFS(1, c.Numero, c.Especie, "A"), c.Passa) << c.Especie << " " << c.Numero;
    // A refusal gives exactly one notice and a pass gives none; clearing the list at the top of
    // the loop keeps the cases apart.
    EXPECT_EQ(FAvisos.size(), c.Passa ? 0u : 1u);
  }
  EXPECT_EQ(FAvisos, std::vector<std::string>{});
  FAvisos.clear();
  w->GetValidaMINNFS(1, "100", "NFS", "A");
  EXPECT_EQ(FAvisos, std::vector<std::string>{TOKA_EMP_TMOVTALONPADRAOMGR::GetMensagemMinNFs()});
  // Text that is not a document number never reaches the statement.
  EXPECT_THROW(w->GetValidaMINNFS(1, "1 or 1=1", "NFS", "A"), Exception);
}

TEST_F(Talonarios, ValidityAndTwoCoveringBooklets) {
  auto* w = TOKA_EMP_TMOVTALONSERMGR::CreateMgr(FDono.get(), false);
  // Number 60 falls in both 7 (1 to 100) and 8 (50 to 150), while 20 falls only in 7. Booklet 9
  // has the range of 7 but another species, so it must stay out of these searches.
  Insere("OKA_EMP_TMOVTALONSER", 7, 1, 100, "NF'S", "'2025-06-30'", 0);
  Insere("OKA_EMP_TMOVTALONSER", 8, 50, 150, "NF'S", "null", 0);
  Insere("OKA_EMP_TMOVTALONSER", 9, 1, 100, "SEM", "null", 0);

  ASSERT_TRUE(w->GetTalonario(1, "60", "NF'S", "A"));
  // A successful search leaves the cursor on the last covering booklet; First then moves to the
  // other one, and a repeated search must end on the last again.
  const int wUltima = w->GetCHAVE();
  w->First();
  const int wPrimeira = w->GetCHAVE();
  EXPECT_NE(wUltima, wPrimeira);
  ASSERT_TRUE(w->GetTalonario(1, "60", "NF'S", "A"));
  EXPECT_EQ(w->GetCHAVE(), wUltima);
  EXPECT_FALSE(w->GetTalonario(1, "200", "NF'S", "A"));

  // The checks read the first covering booklet; an empty validity date fails every document.
  const bool wPrimeiraComData = wPrimeira == 7;
  EXPECT_EQ(w->GetValidaDataValidade(1, "60", "NF'S", "A", Dia(2025, 6, 30)), wPrimeiraComData);
  // The validity day itself still counts: 30 June passes and 1 July fails.
  EXPECT_TRUE(w->GetValidaDataValidade(1, "20", "NF'S", "A", Dia(2025, 6, 30)));
  EXPECT_FALSE(w->GetValidaDataValidade(1, "20", "NF'S", "A", Dia(2025, 7, 1)));
  EXPECT_FALSE(w->GetValidaDataValidade(1, "20", "SEM", "A", Dia(2000, 1, 1)));
  EXPECT_TRUE(w->GetValidaDataValidade(1, "999", "SEM", "A", Dia(2000, 1, 1)));  // no booklet: passes
  // The check just before passed without a notice, so the last message is the one left by the
  // booklet with no validity date.
  EXPECT_EQ(FAvisos.back(), TOKA_EMP_TMOVTALONPADRAOMGR::GetMensagemDataValidade());
}

TEST_F(Talonarios, ExitsByModelAndListings) {
  auto* w = TOKA_EMP_TMOVTALONSAIMGR::CreateMgr(FDono.get(), false);
  Insere("OKA_EMP_TMOVTALONSAI", 1, 1, 100, "NF", "'2030-01-01'", 100);
  // Exits are searched by model as well, with the number as an integer. The same number under
  // model 1 finds nothing because the booklet has model 55.
  EXPECT_TRUE(w->GetTalonario(1, 55, 100, "NF", "A"));
  EXPECT_FALSE(w->GetTalonario(1, 1, 100, "NF", "A"));
  EXPECT_FALSE(w->GetValidaMINNFS(1, 55, 100, "NF", "A"));
  EXPECT_TRUE(w->GetValidaMINNFS(1, 55, 99, "NF", "A"));

  w->GetConsulta(TTextoSQL());
  EXPECT_EQ(w->RecordCount(), 1);
  EXPECT_NE(w->FindField("bdTIPODISP"), nullptr);
  TTextoSQL wCond("talonsai.BDESPECIE = ");
  // No species has this text, so nothing is listed. If its quote ended the value, the "or" would
  // be true and the one booklet would appear.
  wCond.Literal("N' or '1'='1");
  w->GetConsulta(wCond);
  EXPECT_EQ(w->RecordCount(), 0);

  auto* wSer = TOKA_EMP_TMOVTALONSERMGR::CreateMgr(FDono.get(), false);
  wSer->GetConsulta(TTextoSQL());
  EXPECT_NE(wSer->FindField("BDNOMEGRA"), nullptr);
}

}  // namespace talonarios_test
