// A child object's view of its parent's current row while rows of many parents are held: moving
// among parents, a parent's key changed in place, a child moved to another parent, rows removed
// and edits cancelled; the view always holds exactly the rows a full reading would.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace VisaoFilhosTest_ {

class VisaoFilhosTest : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TDAOFactory> FPai;
  TDAOFactory* FFilho = nullptr;
  // What each parent key must show: the status codes of its children.
  std::map<int, std::vector<int>> FEsperado;

  void SetUp() override {
    FPai.reset(TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", 0,
                                   tpMemory, ""));
    FFilho = TDAOFactory::Create(FPai.get(), "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVENTSTATUS",
                                 "OKA_EMP_TMOVENTSTATUS", 0, tpMemory, "BDORDEMSTATUS");
  }

  bool VaiAoPai(int prChave) { return FPai->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(prChave)}); }

  bool VaiAoFilho(int prStatus) {
    for (FFilho->First(); !FFilho->Eof(); FFilho->Next())
      if (FFilho->FN("BDCODSTATUSLAN").AsInteger() == prStatus) return true;
    return false;
  }

  void Pai(int prChave) {
    FPai->Append();
    FPai->FN("BDCODEMP").SetAsInteger(1);
    FPai->FN("BDCHAVE").SetAsInteger(prChave);
    FPai->Post();
    FEsperado[prChave];
  }

  void Filho(int prChave, int prStatus) {
    ASSERT_TRUE(VaiAoPai(prChave));
    FFilho->Append();
    FFilho->FN("BDCODSTATUSLAN").SetAsInteger(prStatus);
    FFilho->Post();
    FEsperado[prChave].push_back(prStatus);
  }

  std::vector<int> Mostrados() {
    std::vector<int> w;
    for (FFilho->First(); !FFilho->Eof(); FFilho->Next()) {
      EXPECT_EQ(FFilho->FN("BDCHAVE").AsInteger(), FPai->FN("BDCHAVE").AsInteger());
      w.push_back(FFilho->FN("BDCODSTATUSLAN").AsInteger());
    }
    std::sort(w.begin(), w.end());
    return w;
  }

  // Every parent, in an order unlike the one they were added in, shows its own rows only.
  void ConfereTodos(const char* prPasso) {
    std::vector<int> wChaves;
    for (const auto& [k, v] : FEsperado) wChaves.push_back(k);
    for (size_t i = 0; i < wChaves.size(); ++i) {
      const int k = wChaves[(i * 7) % wChaves.size()];
      ASSERT_TRUE(VaiAoPai(k)) << prPasso << ": pai " << k;
      std::vector<int> wEsperados = FEsperado[k];
      std::sort(wEsperados.begin(), wEsperados.end());
      EXPECT_EQ(Mostrados(), wEsperados) << prPasso << ": pai " << k;
      EXPECT_EQ(FFilho->RecordCount(), static_cast<int>(FEsperado[k].size())) << prPasso << ": pai " << k;
    }
  }

  // Moves the child row with status prStatus of parent prDe to parent prPara by its link column.
  void MoveFilho(int prDe, int prStatus, int prPara) {
    ASSERT_TRUE(VaiAoPai(prDe));
    ASSERT_TRUE(VaiAoFilho(prStatus));
    FFilho->Edit();
    FFilho->FN("BDCHAVE").SetAsInteger(prPara);
    FFilho->Post();
    auto& v = FEsperado[prDe];
    v.erase(std::find(v.begin(), v.end(), prStatus));
    FEsperado[prPara].push_back(prStatus);
  }
};

}  // namespace VisaoFilhosTest_

using namespace VisaoFilhosTest_;

TEST_F(VisaoFilhosTest, ChildViewHoldsItsParentsRowsThroughKeyChangesMovesRemovalsAndCancels) {
  // Thirteen parents; the children of a parent are added in two rounds, between other parents'.
  for (int k = 1; k <= 13; ++k) Pai(k * 10);
  for (int k = 1; k <= 13; ++k)
    for (int j = 0; j < k % 4; ++j) Filho(k * 10, k * 100 + j);
  for (int k = 13; k >= 1; k -= 2) Filho(k * 10, k * 100 + 50);
  ConfereTodos("filhos incluídos");

  // A parent's key changed in place: its children follow it; a new parent under the old key has none.
  ASSERT_TRUE(VaiAoPai(30));
  FPai->Edit();
  FPai->FN("BDCHAVE").SetAsInteger(35);
  FPai->Post();
  FEsperado[35] = FEsperado[30];
  FEsperado.erase(30);
  ConfereTodos("chave do pai trocada");
  Pai(30);
  ConfereTodos("outro pai com a chave antiga");

  // Children moved by their link column, one there and back again.
  MoveFilho(70, 750, 110);
  MoveFilho(110, 1100, 20);
  MoveFilho(20, 1100, 110);
  ConfereTodos("filhos movidos");

  // A child removed from the middle of the rows held: the others keep their places.
  ASSERT_TRUE(VaiAoPai(50));
  ASSERT_TRUE(VaiAoFilho(500));
  FFilho->Delete();
  auto& v = FEsperado[50];
  v.erase(std::find(v.begin(), v.end(), 500));
  ConfereTodos("filho excluído");

  // An edit of the link column cancelled leaves the row where it was.
  ASSERT_TRUE(VaiAoPai(90));
  ASSERT_TRUE(VaiAoFilho(900));
  FFilho->Edit();
  FFilho->FN("BDCHAVE").SetAsInteger(10);
  FFilho->Cancel();
  ConfereTodos("edição cancelada");

  // New rows after all that still land under their parent.
  Filho(10, 10001);
  Filho(35, 10002);
  Filho(130, 10003);
  ConfereTodos("filhos novos");
}

namespace VisaoFilhosTest_ {

// Rows held by a header object searched by a text column: what the view shows, in order, and what
// the search finds, against a stable sort of the rows by that column.
class VisaoOrdenadaTest : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TDAOFactory> FDAO;
  std::vector<std::pair<std::string, int>> FLinhas;  // series and key, in the order added

  void SetUp() override {
    FDAO.reset(TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", 0,
                                   tpMemory, ""));
  }

  void Linha(int prChave, const std::string& prSerie) {
    FDAO->Append();
    FDAO->FN("BDCODEMP").SetAsInteger(1);
    FDAO->FN("BDCHAVE").SetAsInteger(prChave);
    FDAO->FN("BDSERIE").SetAsString(prSerie);
    FDAO->Post();
    FLinhas.emplace_back(prSerie, prChave);
  }

  bool VaiA(int prChave) {
    for (FDAO->First(); !FDAO->Eof(); FDAO->Next())
      if (FDAO->FN("BDCHAVE").AsInteger() == prChave) return true;
    return false;
  }

  std::vector<int> Esperados() const {
    auto w = FLinhas;
    std::stable_sort(w.begin(), w.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> c;
    for (const auto& [s, k] : w) c.push_back(k);
    return c;
  }

  // Searches every series (and one held by no row), then reads the whole view.
  void Confere(const char* prPasso) {
    for (const std::string s : {"A", "B", "C", "D", "E", "Z"}) {
      int wPrimeira = 0;
      for (const auto& [ls, k] : FLinhas)
        if (ls == s) {
          wPrimeira = k;
          break;
        }
      EXPECT_EQ(FDAO->SearchKey("BDSERIE", {Variant(s)}), wPrimeira != 0) << prPasso << ": série " << s;
      if (wPrimeira) EXPECT_EQ(FDAO->FN("BDCHAVE").AsInteger(), wPrimeira) << prPasso << ": série " << s;
    }
    std::vector<int> wMostrados;
    for (FDAO->First(); !FDAO->Eof(); FDAO->Next()) wMostrados.push_back(FDAO->FN("BDCHAVE").AsInteger());
    EXPECT_EQ(wMostrados, Esperados()) << prPasso;
  }
};

}  // namespace VisaoFilhosTest_

TEST_F(VisaoOrdenadaTest, SortedViewAndKeySearchFollowAppendsEditsOfTheSortColumnAndRemovals) {
  const char* cSeries[] = {"C", "A", "E", "B", "A", "D", "C", "B"};
  for (int k = 1; k <= 16; ++k) Linha(k, cSeries[k % 8]);
  Confere("linhas incluídas");
  // Rows appended one at a time between searches.
  for (int k = 17; k <= 24; ++k) {
    Linha(k, cSeries[(k * 3) % 8]);
    Confere("linha acrescentada");
  }
  // The sort column of an old row changed in place (reached in the view sorted by it).
  ASSERT_TRUE(VaiA(3));
  FDAO->Edit();
  FDAO->FN("BDSERIE").SetAsString("A");
  FDAO->Post();
  for (auto& [s, k] : FLinhas)
    if (k == 3) s = "A";
  Confere("série trocada");
  // A row removed from the middle, then one more appended.
  ASSERT_TRUE(VaiA(9));
  FDAO->Delete();
  FLinhas.erase(std::find_if(FLinhas.begin(), FLinhas.end(), [](const auto& l) { return l.second == 9; }));
  Confere("linha excluída");
  Linha(25, "A");
  Confere("linha depois da exclusão");
}
