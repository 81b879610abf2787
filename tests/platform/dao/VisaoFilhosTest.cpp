// A child object's view of its parent's current row while rows of many parents are held: moving
// among parents, a parent's key changed in place, a child moved to another parent, rows removed
// and edits cancelled; the view always holds exactly the rows a full reading would. Rows held for
// a later write: each parent written takes exactly its own children with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace VisaoFilhosTest_ {

class VisaoFilhosTest : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TDAOFactory> FPai;
  TDAOFactory* FFilho = nullptr;
  // What each parent key must show: the status codes of its children.
  std::map<int, std::vector<int>> FEsperado;

  // The company of the parents added; rows held for a later write number their children
  // themselves (a child keeps its number when it moves to another parent).
  int FEmpresa = 1;
  bool FGravacao = false;

  void SetUp() override { Cria(tpMemory); }

  void Cria(TTypePost prTipo) {
    FPai.reset(TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", 0,
                                   prTipo, ""));
    FFilho = TDAOFactory::Create(FPai.get(), "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVENTSTATUS",
                                 "OKA_EMP_TMOVENTSTATUS", 0, prTipo, "BDORDEMSTATUS");
    FGravacao = prTipo == tpIntegracao;
  }

  bool VaiAoPai(int prChave) {
    return FPai->SearchKey("BDCODEMP;BDCHAVE", {Variant(FEmpresa), Variant(prChave)});
  }

  bool VaiAoFilho(int prStatus) {
    for (FFilho->First(); !FFilho->Eof(); FFilho->Next())
      if (FFilho->FN("BDCODSTATUSLAN").AsInteger() == prStatus) return true;
    return false;
  }

  void Pai(int prChave) {
    FPai->Append();
    FPai->FN("BDCODEMP").SetAsInteger(FEmpresa);
    FPai->FN("BDCHAVE").SetAsInteger(prChave);
    FPai->Post();
    FEsperado[prChave];
  }

  void Filho(int prChave, int prStatus) {
    ASSERT_TRUE(VaiAoPai(prChave));
    FFilho->Append();
    FFilho->FN("BDCODSTATUSLAN").SetAsInteger(prStatus);
    if (FGravacao) FFilho->FN("BDORDEMSTATUS").SetAsInteger(prStatus);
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

  struct TPasso {
    const char* Nome;
    std::function<void()> Faz;
  };

  // Checks the start, each step after it is done, then the books and the orphans.
  void PercorrePassos(const std::vector<TPasso>& prPassos, const std::function<void(const std::string&)>& prConfere) {
    prConfere("início");
    for (const TPasso& p : prPassos) {
      p.Faz();
      prConfere(p.Nome);
    }
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::OrfaosDocumentos(FBanco.Conexao()).empty());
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
      if (wPrimeira) { EXPECT_EQ(FDAO->FN("BDCHAVE").AsInteger(), wPrimeira) << prPasso << ": série " << s; }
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

namespace VisaoFilhosTest_ {

class GravacaoFilhosTest : public VisaoFilhosTest {
protected:
  void SetUp() override { Cria(tpIntegracao); }

  // The stored children of every stored parent of a company: parent key -> sorted status codes.
  std::map<int, std::vector<int>> Gravados(int prEmpresa) {
    std::map<int, std::vector<int>> w;
    TConexaoBanco& c = FBanco.Conexao();
    for (const auto& l : c.ConsultaSQL("SELECT BDCHAVE FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " +
                                       std::to_string(prEmpresa)))
      w[static_cast<int>(l[0].AsInt64())];
    for (const auto& l : c.ConsultaSQL("SELECT BDCHAVE, BDCODSTATUSLAN FROM OKA_EMP_TMOVENTSTATUS WHERE BDCODEMP = " +
                                       std::to_string(prEmpresa) + " ORDER BY BDCHAVE, BDCODSTATUSLAN"))
      w[static_cast<int>(l[0].AsInt64())].push_back(static_cast<int>(l[1].AsInt64()));
    return w;
  }

  static std::map<int, std::vector<int>> Esperados(const std::map<int, std::vector<int>>& prDe) {
    auto w = prDe;
    for (auto& [k, v] : w) std::sort(v.begin(), v.end());
    return w;
  }
};

}  // namespace VisaoFilhosTest_

// Parents of two companies under the same keys, children added between other parents', a parent's
// key changed, children moved, one removed; a second write after more parents and children were
// added (one under the key a first-written parent left) writes only the new ones, each with its own.
TEST_F(GravacaoFilhosTest, EachParentWrittenTakesExactlyItsOwnChildrenTwiceAndForAnotherCompany) {
  std::map<int, std::map<int, std::vector<int>>> wPorEmpresa;
  for (int e : {1, 2}) {
    FEmpresa = e;
    FEsperado.clear();
    for (int k = 1; k <= 13; ++k) Pai(k * 10);
    for (int k = 1; k <= 13; ++k)
      for (int j = 0; j < k % 4; ++j) Filho(k * 10, e * 10000 + k * 100 + j);
    for (int k = 13; k >= 1; k -= 2) Filho(k * 10, e * 10000 + k * 100 + 50);
    wPorEmpresa[e] = FEsperado;
  }
  FEmpresa = 1;
  FEsperado = wPorEmpresa[1];
  ASSERT_TRUE(VaiAoPai(30));
  FPai->Edit();
  FPai->FN("BDCHAVE").SetAsInteger(35);
  FPai->Post();
  FEsperado[35] = FEsperado[30];
  FEsperado.erase(30);
  ASSERT_TRUE(VaiAoPai(50));
  ASSERT_TRUE(VaiAoFilho(10500));
  FFilho->Delete();
  auto& v = FEsperado[50];
  v.erase(std::find(v.begin(), v.end(), 10500));
  ConfereTodos("empresa 1 antes da gravação");
  // Moved after the parents were last shown: the write finds them under their new parent.
  MoveFilho(70, 10750, 110);
  MoveFilho(110, 11100, 20);
  wPorEmpresa[1] = FEsperado;

  FPai->CommitRetanningConsistentes();
  EXPECT_EQ(Gravados(1), Esperados(wPorEmpresa[1]));
  EXPECT_EQ(Gravados(2), Esperados(wPorEmpresa[2]));

  // The second write.
  Pai(30);
  Pai(140);
  Filho(140, 19001);
  Filho(30, 19002);
  Filho(140, 19003);
  wPorEmpresa[1] = FEsperado;
  FPai->CommitRetanningConsistentes();
  EXPECT_EQ(Gravados(1), Esperados(wPorEmpresa[1]));
  EXPECT_EQ(Gravados(2), Esperados(wPorEmpresa[2]));
  EXPECT_EQ(FPai->GetQtdPendentes(), 0);
  EXPECT_EQ(FFilho->GetQtdPendentes(), 0);
}

// Between searches one row, a few or many rows (more than are put back one by one) change their
// sort column, some to the value they had, some to a value many rows hold: the view and the
// search stay those of a stable sort of every row.
TEST_F(VisaoOrdenadaTest, SortedViewAndKeySearchFollowManyEditsOfTheSortColumnBetweenSearches) {
  const char* cSeries[] = {"C", "A", "E", "B", "A", "D", "C", "B"};
  for (int k = 1; k <= 120; ++k) Linha(k, cSeries[k % 8]);
  Confere("linhas incluídas");
  unsigned wSemente = 12345;
  auto wSorteio = [&](unsigned prAte) {
    wSemente = wSemente * 1103515245u + 12345u;
    return (wSemente >> 16) % prAte;
  };
  for (const int wEdicoes : {1, 3, 1, 12, 2, 100, 5}) {
    for (int e = 0; e < wEdicoes; ++e) {
      const int wChave = static_cast<int>(wSorteio(120)) + 1;
      const std::string wSerie = cSeries[wSorteio(8)];
      ASSERT_TRUE(VaiA(wChave));
      FDAO->Edit();
      FDAO->FN("BDSERIE").SetAsString(wSerie);
      FDAO->Post();
      for (auto& [s, k] : FLinhas)
        if (k == wChave) s = wSerie;
    }
    Confere(("séries trocadas: " + std::to_string(wEdicoes)).c_str());
    Linha(static_cast<int>(FLinhas.size()) + 1, cSeries[wSorteio(8)]);
    Confere("linha acrescentada depois das trocas");
  }
}

// A child sorted by a column of its own: a row's sort column written in place (the row posted, or
// still in edit) moves it within its parent's view, and a search by that column finds it by the
// value it holds now, never by the one it held.
TEST_F(VisaoFilhosTest, ASortedChildFollowsItsSortColumnWrittenInPlace) {
  Pai(10);
  Pai(20);
  for (int s : {300, 100, 200}) Filho(10, s);
  Filho(20, 150);
  FFilho->SetIndexFieldNamesProperty("BDCODSTATUSLAN");
  struct TCaso {
    int De, Para;
    bool Posta;  // posted before the search, else searched while the row is in edit
    std::vector<int> Ordem;
  };
  for (const TCaso& k : std::vector<TCaso>{{100, 400, true, {200, 300, 400}},
                                          {300, 50, false, {50, 200, 400}},
                                          {200, 500, true, {50, 400, 500}},
                                          {400, 10, false, {10, 50, 500}}}) {
    ASSERT_TRUE(VaiAoPai(10));
    ASSERT_TRUE(FFilho->SearchKey("BDCODSTATUSLAN", {Variant(k.De)})) << k.De;
    FFilho->Edit();
    FFilho->FN("BDCODSTATUSLAN").SetAsInteger(k.Para);
    if (k.Posta) FFilho->Post();
    EXPECT_FALSE(FFilho->SearchKey("BDCODSTATUSLAN", {Variant(k.De)})) << k.De << " -> " << k.Para;
    ASSERT_TRUE(FFilho->SearchKey("BDCODSTATUSLAN", {Variant(k.Para)})) << k.De << " -> " << k.Para;
    if (!k.Posta) FFilho->Post();
    std::vector<int> w;
    for (FFilho->First(); !FFilho->Eof(); FFilho->Next()) w.push_back(FFilho->FN("BDCODSTATUSLAN").AsInteger());
    EXPECT_EQ(w, k.Ordem) << k.De << " -> " << k.Para;
    ASSERT_TRUE(VaiAoPai(20));
    EXPECT_EQ(Mostrados(), std::vector<int>{150});
  }
}

// Parents and children appended and then let go with the objects emptied, before any write, and
// again after a write: the rows appended next hold only the values given to them (every other
// column null, shown and stored), each parent shows and writes only its own children, and what a
// write left stored is not written again.
TEST_F(GravacaoFilhosTest, RowsAppendedAfterTheObjectsWereEmptiedHoldOnlyTheirOwnValues) {
  auto wRodada = [&](int prBase, bool prDescarta) {
    for (int k = 1; k <= 6; ++k) {
      Pai(prBase + k);
      FPai->Edit();
      FPai->FN("BDSERIE").SetAsString("ZZ");
      FPai->FN("BDCODTER").SetAsInteger(77);
      FPai->Post();
    }
    for (int k = 1; k <= 6; ++k)
      for (int j = 0; j < k % 3 + 1; ++j) {
        Filho(prBase + k, prBase * 10 + k * 10 + j);
        FFilho->Edit();
        FFilho->FN("BDJUSTIFICATIVA").SetAsString("DESCARTADA");
        FFilho->FN("BDCODTIPO").SetAsInteger(77);
        FFilho->Post();
      }
    if (!prDescarta) return;
    FFilho->EmptyDataSetDao();
    FPai->EmptyDataSetDao();
    FEsperado.clear();
  };
  // Rows let go before any write, and the rows appended in their place.
  wRodada(100, true);
  for (int k = 1; k <= 5; ++k) Pai(k * 10);
  for (int k = 1; k <= 5; ++k)
    for (int j = 0; j < k % 4; ++j) Filho(k * 10, k * 100 + j);
  auto wConfereNulos = [&](const char* prPasso) {
    for (FPai->First(); !FPai->Eof(); FPai->Next()) {
      EXPECT_TRUE(FPai->FN("BDSERIE").IsNull()) << prPasso << ": pai " << FPai->FN("BDCHAVE").AsInteger();
      EXPECT_TRUE(FPai->FN("BDCODTER").IsNull()) << prPasso << ": pai " << FPai->FN("BDCHAVE").AsInteger();
      for (FFilho->First(); !FFilho->Eof(); FFilho->Next()) {
        EXPECT_TRUE(FFilho->FN("BDJUSTIFICATIVA").IsNull()) << prPasso << ": filho " << FFilho->FN("BDCODSTATUSLAN").AsInteger();
        EXPECT_TRUE(FFilho->FN("BDCODTIPO").IsNull()) << prPasso << ": filho " << FFilho->FN("BDCODSTATUSLAN").AsInteger();
      }
    }
  };
  EXPECT_EQ(FPai->RecordCount(), 5);
  wConfereNulos("depois de esvaziar");
  ConfereTodos("depois de esvaziar");
  auto wEsperadoPrimeira = FEsperado;
  FPai->CommitRetanningConsistentes();
  EXPECT_EQ(Gravados(1), Esperados(wEsperadoPrimeira));
  // Written rows let go, more rows appended and let go unwritten, then the last ones.
  FFilho->EmptyDataSetDao();
  FPai->EmptyDataSetDao();
  FEsperado.clear();
  wRodada(200, true);
  Pai(60);
  Filho(60, 6001);
  Filho(60, 6002);
  Pai(70);
  Filho(70, 7001);
  wConfereNulos("depois da gravação");
  ConfereTodos("depois da gravação");
  EXPECT_EQ(FPai->GetQtdPendentes(), 2);
  EXPECT_EQ(FFilho->GetQtdPendentes(), 3);
  FPai->CommitRetanningConsistentes();
  auto wEsperado = Esperados(wEsperadoPrimeira);
  wEsperado[60] = {6001, 6002};
  wEsperado[70] = {7001};
  EXPECT_EQ(Gravados(1), wEsperado);
  TConexaoBanco& c = FBanco.Conexao();
  EXPECT_TRUE(c.ConsultaSQL("SELECT BDCHAVE FROM OKA_EMP_TMOVENT WHERE BDSERIE IS NOT NULL OR BDCODTER IS NOT NULL").empty());
  EXPECT_TRUE(c.ConsultaSQL("SELECT BDCHAVE FROM OKA_EMP_TMOVENTSTATUS WHERE BDJUSTIFICATIVA IS NOT NULL OR BDCODTIPO IS NOT NULL")
                  .empty());
  EXPECT_EQ(FPai->GetQtdPendentes(), 0);
  EXPECT_EQ(FFilho->GetQtdPendentes(), 0);
  EXPECT_TRUE(teste::LivrosConferem(c));
  EXPECT_TRUE(teste::OrfaosDocumentos(c).empty());
}

// Packets of thousands of parents and children, as an import stages them: each packet's rows are
// let go by an emptying (unwritten, or after their write) and the next packet's rows are appended in
// their place, with columns the rows before held left unset, or set to other values; every row
// shows and stores only what it was given, and each parent takes exactly its own children.
TEST_F(GravacaoFilhosTest, PacketsOfThousandsOfRowsLetGoLeaveNothingInTheRowsAppendedInTheirPlace) {
  constexpr int cPais = 1500;
  struct TPacote {
    const char* Nome;
    int Base;
    bool Preenche;  // the parents and children carry values in the columns the others leave unset
    bool Grava;     // written before the next packet (else let go unwritten)
  };
  const TPacote wPacotes[] = {{"preenchido e descartado", 100000, true, false},
                              {"vazio e gravado", 200000, false, true},
                              {"preenchido e gravado", 300000, true, true},
                              {"vazio e descartado", 400000, false, false},
                              {"vazio depois do descartado", 500000, false, true}};
  std::map<int, std::vector<int>> wGravados;
  TConexaoBanco& c = FBanco.Conexao();
  for (const TPacote& p : wPacotes) {
    FEsperado.clear();
    for (int k = 1; k <= cPais; ++k) {
      FPai->Append();
      FPai->FN("BDCODEMP").SetAsInteger(FEmpresa);
      FPai->FN("BDCHAVE").SetAsInteger(p.Base + k);
      if (p.Preenche) {
        FPai->FN("BDSERIE").SetAsString("S" + std::to_string(k % 7));
        FPai->FN("BDCODTER").SetAsInteger(k);
      }
      FPai->Post();
      FEsperado[p.Base + k];
      for (int j = 0; j < k % 3; ++j) {
        FFilho->Append();
        FFilho->FN("BDCODSTATUSLAN").SetAsInteger(k * 10 + j);
        FFilho->FN("BDORDEMSTATUS").SetAsInteger(k * 10 + j);
        if (p.Preenche) {
          FFilho->FN("BDJUSTIFICATIVA").SetAsString("PACOTE " + std::to_string(p.Base));
          FFilho->FN("BDCODTIPO").SetAsInteger(j + 1);
        }
        FFilho->Post();
        FEsperado[p.Base + k].push_back(k * 10 + j);
      }
    }
    ASSERT_EQ(FPai->RecordCount(), cPais) << p.Nome;
    int wPaisVistos = 0;
    for (FPai->First(); !FPai->Eof(); FPai->Next()) {
      const int k = FPai->FN("BDCHAVE").AsInteger() - p.Base;
      ++wPaisVistos;
      if (p.Preenche) {
        EXPECT_EQ(FPai->FN("BDSERIE").AsString(), "S" + std::to_string(k % 7)) << p.Nome << ": pai " << k;
        EXPECT_EQ(FPai->FN("BDCODTER").AsInteger(), k) << p.Nome << ": pai " << k;
      } else {
        EXPECT_TRUE(FPai->FN("BDSERIE").IsNull()) << p.Nome << ": pai " << k;
        EXPECT_TRUE(FPai->FN("BDCODTER").IsNull()) << p.Nome << ": pai " << k;
      }
      std::vector<int> wFilhos;
      for (FFilho->First(); !FFilho->Eof(); FFilho->Next()) {
        wFilhos.push_back(FFilho->FN("BDCODSTATUSLAN").AsInteger());
        if (p.Preenche) {
          EXPECT_EQ(FFilho->FN("BDCODTIPO").AsInteger(), wFilhos.back() % 10 + 1) << p.Nome << ": pai " << k;
        } else {
          EXPECT_TRUE(FFilho->FN("BDJUSTIFICATIVA").IsNull()) << p.Nome << ": pai " << k;
          EXPECT_TRUE(FFilho->FN("BDCODTIPO").IsNull()) << p.Nome << ": pai " << k;
        }
      }
      std::sort(wFilhos.begin(), wFilhos.end());
      EXPECT_EQ(wFilhos, FEsperado[p.Base + k]) << p.Nome << ": pai " << k;
    }
    EXPECT_EQ(wPaisVistos, cPais) << p.Nome;
    if (p.Grava) {
      FPai->CommitRetanningConsistentes();
      for (const auto& [k, v] : FEsperado) wGravados[k] = v;
      EXPECT_EQ(Gravados(FEmpresa), wGravados) << p.Nome;
      EXPECT_EQ(FPai->GetQtdPendentes(), 0) << p.Nome;
      EXPECT_EQ(FFilho->GetQtdPendentes(), 0) << p.Nome;
    }
    FFilho->EmptyDataSetDao();
    FPai->EmptyDataSetDao();
  }
  // Only the filled packet written stored values in the columns the others left unset.
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDSERIE IS NOT NULL OR BDCODTER IS NOT NULL")
                .AsInteger(),
            cPais);
  EXPECT_TRUE(c.ConsultaSQL("SELECT BDCHAVE FROM OKA_EMP_TMOVENT WHERE (BDSERIE IS NOT NULL OR BDCODTER IS NOT NULL) AND "
                            "(BDCHAVE < 300000 OR BDCHAVE > 400000)")
                  .empty());
  EXPECT_TRUE(c.ConsultaSQL("SELECT BDCHAVE FROM OKA_EMP_TMOVENTSTATUS WHERE (BDJUSTIFICATIVA IS NOT NULL OR BDCODTIPO IS NOT NULL) "
                            "AND (BDCHAVE < 300000 OR BDCHAVE > 400000)")
                  .empty());
  EXPECT_TRUE(teste::LivrosConferem(c));
  EXPECT_TRUE(teste::OrfaosDocumentos(c).empty());
}

// Accented texts written into a text column by every way a value reaches a row (an appended row, a
// parent row in edit with its children, a value given as a variant): the characters the code page
// defines are kept as they are within the column's size counted in characters, the others become
// their closest Latin form, a text too long is refused; the stored text is the one shown.
TEST_F(GravacaoFilhosTest, AccentedTextsAreKeptConvertedOrRefusedAlikeByEveryWayOfWriting) {
  struct TCaso {
    const char* Texto;
    bool Mantido;  // shown and stored as given, else as Utf8SomenteWin1252 gives it
    bool Recusado;
  };
  const std::vector<TCaso> cCasos = {{"ação", true, false},       {"ÇÃOÉ€", true, false}, {"ÇÃOÉÍ", true, false},
                                     {"ÇÃOÉÍÚ", true, true},      {"őŐ", false, false},    {"a\u0081b", false, false},
                                     {"Łódź", false, false},       {"ÀÉÎõü", true, false}};
  enum TModo { mInclusao, mEdicaoComFilhos, mVariante };
  int wChave = 0;
  std::map<int, std::string> wEsperados;
  for (TModo m : {mInclusao, mEdicaoComFilhos, mVariante})
    for (const TCaso& k : cCasos) {
      const std::string wTexto = k.Texto;
      const std::string wEsperado = k.Mantido ? wTexto : Utf8SomenteWin1252(wTexto);
      if (!k.Mantido) { EXPECT_NE(wEsperado, wTexto) << wTexto; }
      Pai(++wChave);
      Filho(wChave, wChave * 10);
      ASSERT_TRUE(VaiAoPai(wChave));
      FPai->Edit();
      auto wEscreve = [&] {
        if (m == mInclusao) {
          // In the appended row itself, before it is posted.
          FPai->Cancel();
          FPai->Append();
          FPai->FN("BDCODEMP").SetAsInteger(FEmpresa);
          FPai->FN("BDCHAVE").SetAsInteger(wChave + 1000);
          FPai->FN("BDSERIE").SetAsString(wTexto);
        } else if (m == mEdicaoComFilhos) {
          FPai->FN("BDSERIE").SetAsString(wTexto);
        } else {
          FPai->FN("BDSERIE").SetAsVariant(Variant(wTexto));
        }
      };
      if (k.Recusado) {
        try {
          wEscreve();
          ADD_FAILURE() << "aceito: " << wTexto;
        } catch (const Exception& e) {
          EXPECT_NE(std::string(e.what()).find("Valor longo demais para a coluna OKA_EMP_TMOVENT.BDSERIE"), std::string::npos)
              << e.what();
        }
        FPai->Cancel();
        continue;
      }
      wEscreve();
      EXPECT_EQ(FPai->FN("BDSERIE").AsString(), wEsperado) << wTexto << " modo " << m;
      const int wGuardada = FPai->FN("BDCHAVE").AsInteger();
      FPai->Post();
      if (m == mInclusao) FEsperado[wGuardada];
      wEsperados[wGuardada] = wEsperado;
    }
  FPai->CommitRetanningConsistentes();
  std::map<int, std::string> wGravados;
  TConexaoBanco& c = FBanco.Conexao();
  for (const auto& l : c.ConsultaSQL("SELECT BDCHAVE, BDSERIE FROM OKA_EMP_TMOVENT WHERE BDSERIE IS NOT NULL"))
    wGravados[static_cast<int>(l[0].AsInt64())] = l[1].AsString();
  EXPECT_EQ(wGravados, wEsperados);
  EXPECT_EQ(Gravados(FEmpresa), Esperados(FEsperado));
  EXPECT_TRUE(teste::LivrosConferem(c));
  EXPECT_TRUE(teste::OrfaosDocumentos(c).empty());
}

// The child's rows read right after each way its parent's current row, or the link values of that
// row, can change: the child is read first at every step, so that what it showed for the row
// before is what a stale view would show again.
TEST_F(VisaoFilhosTest, ChildViewFollowsEveryWayItsParentsCurrentRowOrLinkValuesChange) {
  for (int k : {10, 20, 30, 40}) Pai(k);
  for (int k : {10, 20, 30})
    for (int j = 1; j <= k / 10; ++j) Filho(k, k * 10 + j);
  auto wChavePai = [&]() { return FPai->FN("BDCHAVE").AsInteger(); };
  auto wConfere = [&](const std::string& prPasso) {
    const int k = wChavePai();
    std::vector<int> wEsperados = FEsperado.count(k) ? FEsperado[k] : std::vector<int>{};
    std::sort(wEsperados.begin(), wEsperados.end());
    EXPECT_EQ(FFilho->RecordCount(), static_cast<int>(wEsperados.size())) << prPasso << ": pai " << k;
    if (!wEsperados.empty()) { EXPECT_EQ(FFilho->FN("BDCHAVE").AsInteger(), k) << prPasso; }
    EXPECT_EQ(Mostrados(), wEsperados) << prPasso << ": pai " << k;
  };
  const std::vector<TPasso> wPassos = {
      {"First", [&] { FPai->First(); }},
      {"Next", [&] { FPai->Next(); }},
      {"Next outra vez", [&] { FPai->Next(); }},
      {"Prior", [&] { FPai->Prior(); }},
      {"Last", [&] { FPai->Last(); }},
      {"SearchKey", [&] { ASSERT_TRUE(VaiAoPai(20)); }},
      {"SearchKeyPos", [&] { ASSERT_TRUE(FPai->SearchKeyPos("BDCODEMP;BDCHAVE", {Variant(FEmpresa), Variant(30)})); }},
      {"SetRecNo", [&] { FPai->SetRecNo(1); }},
      {"SetRecNo adiante", [&] { FPai->SetRecNo(3); }},
      {"Append", [&] { FPai->Append(); }},
      {"chave do incluído", [&] {
         FPai->FN("BDCODEMP").SetAsInteger(FEmpresa);
         FPai->FN("BDCHAVE").SetAsInteger(20);
       }},
      {"chave do incluído trocada", [&] { FPai->FN("BDCHAVE").SetAsInteger(50); }},
      {"Cancel do incluído", [&] { FPai->Cancel(); }},
      {"Insert e Post", [&] {
         FPai->Insert();
         FPai->FN("BDCODEMP").SetAsInteger(FEmpresa);
         FPai->FN("BDCHAVE").SetAsInteger(60);
         FPai->Post();
         FEsperado[60];
       }},
      {"filho do novo pai", [&] { Filho(60, 601); }},
      {"volta ao pai com filhos", [&] { ASSERT_TRUE(VaiAoPai(30)); }},
      {"chave do pai editada", [&] {
         FPai->Edit();
         FPai->FN("BDCHAVE").SetAsInteger(35);
         FPai->Post();
         FEsperado[35] = FEsperado[30];
         FEsperado.erase(30);
       }},
      {"chave do pai editada e cancelada", [&] {
         FPai->Edit();
         FPai->FN("BDCHAVE").SetAsInteger(36);
         FPai->Cancel();
       }},
      {"pai excluído", [&] {
         ASSERT_TRUE(VaiAoPai(40));
         FPai->Delete();
         FEsperado.erase(40);
       }},
      {"pai esvaziado", [&] {
         FFilho->EmptyDataSetDao();
         FPai->EmptyDataSetDao();
       }},
      {"pais incluídos de novo", [&] {
         FEsperado.clear();
         for (int k : {10, 20}) Pai(k);
         Filho(20, 901);
         Filho(10, 902);
         Filho(10, 903);
       }},
      {"First depois de esvaziado", [&] { FPai->First(); }},
      {"Next depois de esvaziado", [&] { FPai->Next(); }},
  };
  PercorrePassos(wPassos, wConfere);
}

// Parents whose link values run together as texts ("1" and "12", "11" and "2"; a sign against a
// digit) visited back and forth, and each parent's key changed in place to another's text run
// together: the child shows exactly the parent's own rows at every step.
TEST_F(VisaoFilhosTest, ChildViewTellsParentsWhoseKeysRunTogetherAsTexts) {
  struct TPai {
    int Empresa, Chave;
  };
  const TPai wPais[] = {{1, 12}, {11, 2}, {1, 112}, {11, 12}, {111, 2}, {1, -12}, {11, -2}, {1, 2}, {12, 0}};
  std::map<std::pair<int, int>, std::vector<int>> wEsperado;
  int wStatus = 0;
  for (const TPai& p : wPais) {
    FEmpresa = p.Empresa;
    Pai(p.Chave);
    wEsperado[{p.Empresa, p.Chave}];
  }
  for (int i = 0; i < 3; ++i)
    for (const TPai& p : wPais) {
      FEmpresa = p.Empresa;
      Filho(p.Chave, ++wStatus);
      wEsperado[{p.Empresa, p.Chave}].push_back(wStatus);
    }
  auto wConfere = [&](const std::string& prPasso) {
    // Each parent after each other one (the view built for one parent, then asked for the next).
    for (const TPai& a : wPais)
      for (const TPai& b : wPais)
        for (const TPai& p : {a, b}) {
          FEmpresa = p.Empresa;
          auto it = wEsperado.find({p.Empresa, p.Chave});
          if (it == wEsperado.end()) continue;
          ASSERT_TRUE(VaiAoPai(p.Chave)) << prPasso << ": pai " << p.Empresa << "/" << p.Chave;
          std::vector<int> w;
          for (FFilho->First(); !FFilho->Eof(); FFilho->Next()) {
            EXPECT_EQ(FFilho->FN("BDCODEMP").AsInteger(), p.Empresa) << prPasso;
            w.push_back(FFilho->FN("BDCODSTATUSLAN").AsInteger());
          }
          EXPECT_EQ(w, it->second) << prPasso << ": pai " << p.Empresa << "/" << p.Chave;
          EXPECT_EQ(FFilho->RecordCount(), static_cast<int>(it->second.size())) << prPasso;
        }
  };
  wConfere("início");
  // A parent's key written in place (with its children) to a key whose text runs together with the
  // one before: 1/12 becomes 1/121, then 11/2 becomes 11/21; each read of the child in between.
  for (const auto& [de, para] : {std::pair<TPai, TPai>{{1, 12}, {1, 121}}, {{11, 2}, {11, 21}}, {{1, 121}, {1, 12}}}) {
    FEmpresa = de.Empresa;
    ASSERT_TRUE(VaiAoPai(de.Chave));
    ASSERT_EQ(FFilho->RecordCount(), 3);
    FPai->Edit();
    FPai->FN("BDCHAVE").SetAsInteger(para.Chave);
    EXPECT_EQ(FFilho->RecordCount(), 3) << de.Chave << " -> " << para.Chave << " em edição";
    FPai->Post();
    wEsperado[{para.Empresa, para.Chave}] = wEsperado[{de.Empresa, de.Chave}];
    wEsperado.erase({de.Empresa, de.Chave});
    wConfere(std::to_string(de.Empresa) + "/" + std::to_string(de.Chave) + " -> " + std::to_string(para.Chave));
  }
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  EXPECT_TRUE(teste::OrfaosDocumentos(FBanco.Conexao()).empty());
}

// Hundreds of parents (their children's view read through the link's index, where many parents share
// a place), then children moved to other parents by their link column and parents' keys changed in
// place, in batches between full checks: every parent shows exactly its own children.
TEST_F(VisaoFilhosTest, ChildViewsOfHundredsOfParentsFollowChildrenMovedAndKeysChangedInPlace) {
  constexpr int cPais = 400;
  for (int k = 1; k <= cPais; ++k) Pai(k);
  for (int k = 1; k <= cPais; ++k)
    for (int j = 0; j < k % 3 + 1; ++j) Filho(k, k * 10 + j);
  const std::vector<TPasso> wPassos = {
      {"filhos movidos", [&] {
         for (int k = 3; k <= cPais; k += 7) MoveFilho(k, k * 10, (k * 13) % cPais + 1);
       }},
      {"filhos movidos de volta e adiante", [&] {
         for (int k = 3; k <= cPais; k += 7) MoveFilho((k * 13) % cPais + 1, k * 10, k % 2 ? k : cPais + 1 - k);
       }},
      {"chaves dos pais trocadas", [&] {
         for (int k = 5; k <= cPais; k += 11) {
           ASSERT_TRUE(VaiAoPai(k));
           FPai->Edit();
           FPai->FN("BDCHAVE").SetAsInteger(k + 1000);
           FPai->Post();
           FEsperado[k + 1000] = FEsperado[k];
           FEsperado.erase(k);
         }
       }},
      {"filhos incluídos depois das trocas", [&] {
         for (int k = 1000 + 5; k <= 1000 + cPais; k += 22) Filho(k, k * 10 + 9);
         for (int k = 2; k <= cPais; k += 17)
           if (FEsperado.count(k)) Filho(k, k * 10 + 8);
       }},
  };
  PercorrePassos(wPassos, [&](const std::string& prPasso) { ConfereTodos(prPasso.c_str()); });
}

namespace VisaoFilhosTest_ {
// Three levels in memory: an entry, its product lines, a line's ST detail (owned by the entry).
struct TNotaLinhaDetalhe {
  std::unique_ptr<TDAOFactory> Nota{TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada",
                                                        "OKA_EMP_TMOVENT", 0, tpMemory, "")};
  TDAOFactory* Linha = TDAOFactory::Create(Nota.get(), "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVPROENT",
                                           "OKA_EMP_TMOVPROENT", 0, tpMemory, "");
  TDAOFactory* Detalhe = TDAOFactory::Create(Linha, "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVPROENTGRF",
                                             "OKA_EMP_TMOVPROENTGRF", 0, tpMemory, "");
};
}  // namespace VisaoFilhosTest_

// Three levels (header, product lines, a line's ST detail): the detail follows the line its own
// parent shows, as the header and then the line move, and as a line's key is edited in place.
TEST(VisaoNetosTest, AGrandchildFollowsTheLineItsParentShowsAtEveryMove) {
  teste::TBancoTeste wBanco;
  TNotaLinhaDetalhe wNiveis;
  std::unique_ptr<TDAOFactory>& wNota = wNiveis.Nota;
  TDAOFactory* wLinha = wNiveis.Linha;
  TDAOFactory* wDetalhe = wNiveis.Detalhe;
  // The detail of each line carries a base that names its note and line.
  std::map<std::pair<int, int>, double> wBases;
  for (int k : {10, 20}) {
    wNota->Append();
    wNota->FN("BDCODEMP").SetAsInteger(1);
    wNota->FN("BDCHAVE").SetAsInteger(k);
    wNota->Post();
    for (int o : {1, 2, 3}) {
      wLinha->Append();
      wLinha->FN("BDORDEM").SetAsInteger(1);
      wLinha->FN("BDORDEMPRO").SetAsInteger(o);
      wLinha->Post();
      wDetalhe->Append();
      wDetalhe->FN("BDBASECALCRET").SetAsFloat(k * 100 + o);
      wDetalhe->Post();
      wBases[{k, o}] = k * 100 + o;
    }
  }
  auto wConfere = [&](const std::string& prPasso) {
    const std::pair<int, int> wChave{wNota->FN("BDCHAVE").AsInteger(), wLinha->FN("BDORDEMPRO").AsInteger()};
    ASSERT_EQ(wDetalhe->RecordCount(), 1) << prPasso;
    EXPECT_EQ(wDetalhe->FN("BDCHAVE").AsInteger(), wChave.first) << prPasso;
    EXPECT_EQ(wDetalhe->FN("BDORDEMPRO").AsInteger(), wChave.second) << prPasso;
    EXPECT_EQ(wDetalhe->FN("BDBASECALCRET").AsFloat(), wBases[wChave]) << prPasso;
  };
  wConfere("última linha incluída");
  wLinha->First();
  wConfere("First da linha");
  wLinha->Next();
  wConfere("Next da linha");
  wLinha->SetRecNo(3);
  wConfere("SetRecNo da linha");
  ASSERT_TRUE(wNota->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
  wConfere("outra nota");
  wLinha->Last();
  wConfere("Last da linha da outra nota");
  wNota->Next();
  wConfere("Next da nota");
  wLinha->Prior();
  wConfere("Prior da linha");
  const int wEditada = wLinha->FN("BDORDEMPRO").AsInteger();
  wBases[{20, 7}] = wBases[{20, wEditada}];
  wLinha->Edit();
  wLinha->FN("BDORDEMPRO").SetAsInteger(7);
  wConfere("chave da linha em edição");
  wLinha->Post();
  wBases.erase({20, wEditada});
  wConfere("chave da linha trocada");
  wLinha->First();
  wConfere("First depois da troca");
  wLinha->Last();
  wConfere("Last depois da troca");
}

// A write rolled back with the transaction it joined: the rows are pending again and every parent
// still shows its own children, read right after the parent moves; written again, each parent takes
// exactly its own.
TEST_F(GravacaoFilhosTest, AfterAWriteRolledBackEachParentStillShowsAndWritesItsOwnChildren) {
  for (int k = 1; k <= 5; ++k) Pai(k * 10);
  for (int k = 1; k <= 5; ++k)
    for (int j = 0; j < k % 3 + 1; ++j) Filho(k * 10, k * 100 + j);
  ASSERT_TRUE(VaiAoPai(30));
  EXPECT_EQ(FFilho->RecordCount(), static_cast<int>(FEsperado[30].size()));
  {
    TEscopoTransacao t(FBanco.Conexao());
    FPai->CommitRetanningConsistentes();
  }
  EXPECT_TRUE(Gravados(1).empty());
  EXPECT_EQ(FPai->GetQtdPendentes(), 5);
  for (int k : {30, 10, 50, 20, 40}) {
    ASSERT_TRUE(VaiAoPai(k));
    EXPECT_EQ(FFilho->RecordCount(), static_cast<int>(FEsperado[k].size())) << "pai " << k;
    if (!FEsperado[k].empty()) { EXPECT_EQ(FFilho->FN("BDCHAVE").AsInteger(), k) << "pai " << k; }
  }
  ConfereTodos("depois da gravação desfeita");
  FPai->CommitRetanningConsistentes();
  EXPECT_EQ(Gravados(1), Esperados(FEsperado));
  EXPECT_EQ(FPai->GetQtdPendentes(), 0);
  EXPECT_EQ(FFilho->GetQtdPendentes(), 0);
  TConexaoBanco& c = FBanco.Conexao();
  EXPECT_TRUE(teste::LivrosConferem(c));
  EXPECT_TRUE(teste::OrfaosDocumentos(c).empty());
}

// A child hung on its parent by the key, then by another column both carry (the type), then by
// the key again: a write of a column of the parent's row the child does not hang on, in an insert
// or an edit, leaves the child's view as it was, and a write of one it hangs on (under the link
// given first or one given later) takes the view to the column's new value; after every step the
// view holds exactly the rows whose link columns hold the parent's values.
TEST_F(VisaoFilhosTest, ChildViewFollowsTheColumnsItHangsOnAmongWritesOfTheParentsOtherColumns) {
  std::vector<std::string> wLigacao = {"BDCODEMP", "BDCHAVE"};
  auto wPai = [&](int prChave, int prTipo) {
    FPai->Append();
    FPai->FN("BDCODEMP").SetAsInteger(FEmpresa);
    FPai->FN("BDCHAVE").SetAsInteger(prChave);
    FPai->FN("BDCODTIPO").SetAsInteger(prTipo);
    FPai->Post();
  };
  // A child of the parent's current row carries both its key and its type, whatever the link.
  auto wFilho = [&](int prStatus) {
    FFilho->Append();
    FFilho->FN("BDCODEMP").SetAsInteger(FEmpresa);
    FFilho->FN("BDCHAVE").SetAsVariant(FPai->FN("BDCHAVE").AsVariant());
    FFilho->FN("BDCODTIPO").SetAsVariant(FPai->FN("BDCODTIPO").AsVariant());
    FFilho->FN("BDCODSTATUSLAN").SetAsInteger(prStatus);
    FFilho->Post();
  };
  auto wLiga = [&](const std::vector<std::string>& prColunas) {
    wLigacao = prColunas;
    FFilho->SetMasterFields(prColunas[0] + ";" + prColunas[1]);
  };
  for (int k : {10, 20, 30}) {
    wPai(k, k == 20 ? 2 : 1);
    for (int j = 1; j <= k / 10; ++j) wFilho(k * 10 + j);
  }
  // Every row held, the link suspended, whose link columns hold the parent's current values (a
  // null matches a null only).
  auto wDaLeituraToda = [&]() {
    std::vector<std::string> wPaiValores;
    for (const std::string& c : wLigacao) {
      Variant v = FPai->FN(c).AsVariant();
      wPaiValores.push_back(v.IsNull() ? std::string("\x01") : v.AsString());
    }
    std::vector<int> w;
    FFilho->SetLigacaoMestreSuspensa(true);
    for (FFilho->First(); !FFilho->Eof(); FFilho->Next()) {
      bool wCasa = true;
      for (size_t k = 0; k < wLigacao.size(); ++k) {
        Variant v = FFilho->FN(wLigacao[k]).AsVariant();
        if ((v.IsNull() ? std::string("\x01") : v.AsString()) != wPaiValores[k]) wCasa = false;
      }
      if (wCasa) w.push_back(FFilho->FN("BDCODSTATUSLAN").AsInteger());
    }
    FFilho->SetLigacaoMestreSuspensa(false);
    std::sort(w.begin(), w.end());
    return w;
  };
  auto wConfere = [&](const std::string& prPasso) {
    // The view first, as the step left it; then what a full reading gives.
    const bool wVazio = FFilho->IsEmpty();
    const int wContados = FFilho->RecordCount();
    std::vector<int> wVistos;
    for (FFilho->First(); !FFilho->Eof(); FFilho->Next()) wVistos.push_back(FFilho->FN("BDCODSTATUSLAN").AsInteger());
    std::sort(wVistos.begin(), wVistos.end());
    const std::vector<int> wEsperados = wDaLeituraToda();
    EXPECT_EQ(wVistos, wEsperados) << prPasso;
    EXPECT_EQ(wContados, static_cast<int>(wEsperados.size())) << prPasso;
    EXPECT_EQ(wVazio, wEsperados.empty()) << prPasso;
    // The view of the parent's row built again (the link was suspended) and read once more, so
    // that the next step starts from a view already seen for this row.
    FFilho->RecordCount();
    FFilho->IsEmpty();
  };
  const std::vector<TPasso> wPassos = {
      {"pai 10", [&] { ASSERT_TRUE(VaiAoPai(10)); }},
      {"outra coluna do pai em edição", [&] {
         FPai->Edit();
         FPai->FN("BDCODUSU").SetAsInteger(7);
       }},
      {"tipo do pai em edição (não é da ligação)", [&] { FPai->FN("BDCODTIPO").SetAsInteger(2); }},
      {"chave do pai em edição", [&] { FPai->FN("BDCHAVE").SetAsInteger(15); }},
      {"Post do pai", [&] { FPai->Post(); }},
      {"ligação pelo tipo", [&] { wLiga({"BDCODEMP", "BDCODTIPO"}); }},
      {"pai 30", [&] { ASSERT_TRUE(VaiAoPai(30)); }},
      {"outras colunas do pai em edição", [&] {
         FPai->Edit();
         FPai->FN("BDCODUSU").SetAsInteger(8);
         FPai->FN("BDCHAVE").SetAsInteger(35);
       }},
      {"tipo do pai em edição", [&] { FPai->FN("BDCODTIPO").SetAsInteger(3); }},
      {"Cancel do pai", [&] { FPai->Cancel(); }},
      {"pai incluído", [&] {
         FPai->Append();
         FPai->FN("BDCODEMP").SetAsInteger(FEmpresa);
       }},
      {"outras colunas do incluído", [&] {
         FPai->FN("BDCHAVE").SetAsInteger(40);
         FPai->FN("BDCODUSU").SetAsInteger(9);
       }},
      {"tipo do incluído", [&] { FPai->FN("BDCODTIPO").SetAsInteger(1); }},
      {"tipo do incluído trocado", [&] { FPai->FN("BDCODTIPO").SetAsInteger(2); }},
      {"Post do incluído", [&] { FPai->Post(); }},
      {"filho do incluído", [&] { wFilho(401); }},
      {"pai 20", [&] { ASSERT_TRUE(VaiAoPai(20)); }},
      {"ligação pela chave de novo", [&] { wLiga({"BDCODEMP", "BDCHAVE"}); }},
      {"tipo do pai em edição (não é mais da ligação)", [&] {
         FPai->Edit();
         FPai->FN("BDCODTIPO").SetAsInteger(1);
       }},
      {"chave do pai em edição, de novo", [&] { FPai->FN("BDCHAVE").SetAsInteger(25); }},
      {"Post do pai, de novo", [&] { FPai->Post(); }},
      {"esvaziados e incluídos de novo", [&] {
         FFilho->EmptyDataSetDao();
         FPai->EmptyDataSetDao();
         wPai(10, 1);
         wFilho(101);
         wPai(20, 1);
       }},
      {"chave do último incluído em edição", [&] {
         FPai->Edit();
         FPai->FN("BDCHAVE").SetAsInteger(10);
       }},
      {"Post do último incluído", [&] { FPai->Post(); }},
  };
  PercorrePassos(wPassos, wConfere);
}

// Three levels: a line appended to a note, its detail read while the line is still without its
// number, then the line's other columns and its number written in place: the detail shows the rows
// of the number the line takes (those of an earlier line of the same number), and none again
// when the number changes to one no detail has.
TEST(VisaoNetosTest, AGrandchildFollowsTheNumberANewLineTakesAmongWritesOfItsOtherColumns) {
  teste::TBancoTeste wBanco;
  TNotaLinhaDetalhe wNiveis;
  std::unique_ptr<TDAOFactory>& wNota = wNiveis.Nota;
  TDAOFactory* wLinha = wNiveis.Linha;
  TDAOFactory* wDetalhe = wNiveis.Detalhe;
  wNota->Append();
  wNota->FN("BDCODEMP").SetAsInteger(1);
  wNota->FN("BDCHAVE").SetAsInteger(10);
  wNota->Post();
  for (int o : {1, 2}) {
    wLinha->Append();
    wLinha->FN("BDORDEM").SetAsInteger(1);
    wLinha->FN("BDORDEMPRO").SetAsInteger(o);
    wLinha->Post();
    wDetalhe->Append();
    wDetalhe->FN("BDBASECALCRET").SetAsFloat(100 + o);
    wDetalhe->Post();
  }
  auto wConfere = [&](const std::string& prPasso, int prBase) {
    const int wEsperados = prBase ? 1 : 0;
    EXPECT_EQ(wDetalhe->IsEmpty(), wEsperados == 0) << prPasso;
    ASSERT_EQ(wDetalhe->RecordCount(), wEsperados) << prPasso;
    if (prBase) { EXPECT_EQ(wDetalhe->FN("BDBASECALCRET").AsFloat(), prBase) << prPasso; }
    // Read once more, so that the next step starts from a view already seen for this line.
    wDetalhe->RecordCount();
  };
  wLinha->Append();
  wConfere("linha incluída", 0);
  wLinha->FN("BDVLRICMS").SetAsFloat(3);
  wConfere("valor do ICMS da linha", 0);
  wLinha->FN("BDORDEM").SetAsInteger(1);
  wConfere("ordem da linha", 0);
  wLinha->FN("BDORDEMPRO").SetAsInteger(2);
  wConfere("número de uma linha com detalhe", 102);
  wLinha->FN("BDVLRITEM").SetAsFloat(5);
  wConfere("valor da linha", 102);
  wLinha->FN("BDORDEMPRO").SetAsInteger(9);
  wConfere("número sem detalhe", 0);
  wLinha->FN("BDORDEMPRO").SetAsInteger(1);
  wConfere("número da primeira linha", 101);
  wLinha->Cancel();
  wConfere("inclusão cancelada", 102);
}

namespace VisaoFilhosTest_ {
// An entry object with its status child, built twice alike: one is asked through NaLinhaDaChave,
// the other through SearchKey, and both must then stand on the same rows.
struct TGemeos {
  std::unique_ptr<TDAOFactory> Pai{TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada",
                                                       "OKA_EMP_TMOVENT", 0, tpMemory, "")};
  TDAOFactory* Filho = TDAOFactory::Create(Pai.get(), "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVENTSTATUS",
                                           "OKA_EMP_TMOVENTSTATUS", 0, tpMemory, "BDORDEMSTATUS");
  void Entrada(int prEmp, int prChave, std::initializer_list<int> prStatus) {
    Pai->Append();
    Pai->FN("BDCODEMP").SetAsInteger(prEmp);
    Pai->FN("BDCHAVE").SetAsInteger(prChave);
    Pai->Post();
    for (int s : prStatus) {
      Filho->Append();
      Filho->FN("BDCODSTATUSLAN").SetAsInteger(s);
      Filho->Post();
    }
  }
};

// Where an object stands: its current row's key (or none), Eof and Bof.
std::string Posicao(TDAOFactory& prDAO, const char* prColuna) {
  const bool wEof = prDAO.Eof(), wBof = prDAO.Bof();
  std::string w = prDAO.IsEmpty() ? std::string("vazio") : prDAO.FN("BDCODEMP").AsString() + "/" + prDAO.FN(prColuna).AsString();
  return w + (wEof ? " eof" : "") + (wBof ? " bof" : "");
}

// The keys of the rows shown, in the order Next walks them (the walk moves the object).
std::vector<std::string> Percurso(TDAOFactory& prDAO, const char* prColuna) {
  std::vector<std::string> w;
  for (prDAO.First(); !prDAO.Eof(); prDAO.Next()) w.push_back(prDAO.FN("BDCODEMP").AsString() + "/" + prDAO.FN(prColuna).AsString());
  return w;
}
}  // namespace VisaoFilhosTest_

// A key looked for where the object already stands answers as the search does, on every road the
// current row got there (a search, another company's entry of the same number, a key written in
// place, a row appended or removed, a child after its parent moved) and for a key absent or given
// as another kind: the same answer, the same row, the same ends, the child showing the same rows.
TEST_F(VisaoFilhosTest, AKeyLookedForOnTheCurrentRowAnswersAsTheSearchOnEveryRoad) {
  TGemeos a, b;  // a: NaLinhaDaChave; b: SearchKey
  for (TGemeos* g : {&a, &b}) {
    g->Entrada(1, 10, {101, 102});
    g->Entrada(1, 20, {201});
    g->Entrada(2, 10, {901, 902, 903});
    g->Entrada(1, 30, {});
  }
  struct TCaso {
    const char* Nome;
    std::function<void(TGemeos&)> Antes;  // done alike on both
    bool NoFilho;                         // the key is the child's (company, entry, status)
    std::vector<Variant> Chave;
    bool PercorrePai = false;  // the parent's walk compared too (it moves the parent)
  };
  auto wVai = [](int prEmp, int prChave) {
    return [=](TGemeos& g) { ASSERT_TRUE(g.Pai->SearchKey("BDCODEMP;BDCHAVE", {Variant(prEmp), Variant(prChave)})); };
  };
  const auto wNada = [](TGemeos&) {};
  const std::vector<TCaso> wCasos = {
      {"na linha", wVai(1, 20), false, {Variant(1), Variant(20)}},
      {"em outra linha", wVai(1, 20), false, {Variant(2), Variant(10)}},
      {"mesmo número de outra empresa", wVai(2, 10), false, {Variant(1), Variant(10)}},
      {"de volta à outra empresa", wNada, false, {Variant(2), Variant(10)}},
      {"na linha em outra ordem", [](TGemeos& g) {
         // Sorted by the number alone, then walked to the entry by Next: the row before it (1/20)
         // comes before it in the key's order too, but the rows are in another order.
         g.Pai->SetIndexFieldNamesProperty("BDCHAVE");
         for (g.Pai->First(); !g.Pai->Eof(); g.Pai->Next())
           if (g.Pai->FN("BDCODEMP").AsInteger() == 1 && g.Pai->FN("BDCHAVE").AsInteger() == 30) break;
         ASSERT_FALSE(g.Pai->Eof());
       }, false, {Variant(1), Variant(30)}, true},
      {"chave ausente", wNada, false, {Variant(1), Variant(99)}},
      {"número como texto", wVai(1, 20), false, {Variant(1), Variant(std::string("20"))}},
      {"número nulo", wVai(1, 20), false, {Variant(1), Variant()}},
      {"chave escrita na linha", [](TGemeos& g) {
         g.Pai->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(30)});
         g.Pai->Edit();
         g.Pai->FN("BDCHAVE").SetAsInteger(35);
         g.Pai->Post();
       }, false, {Variant(1), Variant(30)}},
      {"a chave nova", wNada, false, {Variant(1), Variant(35)}},
      {"linha incluída", [](TGemeos& g) { g.Entrada(3, 10, {301}); }, false, {Variant(3), Variant(10)}},
      {"filho na linha", [](TGemeos& g) {
         ASSERT_TRUE(g.Pai->SearchKey("BDCODEMP;BDCHAVE", {Variant(2), Variant(10)}));
         ASSERT_TRUE(g.Filho->SearchKey("BDCODEMP;BDCHAVE;BDCODSTATUSLAN", {Variant(2), Variant(10), Variant(902)}));
       }, true, {Variant(2), Variant(10), Variant(902)}},
      {"filho depois que o pai incluiu outra linha", [](TGemeos& g) { g.Entrada(3, 20, {}); }, true,
       {Variant(2), Variant(10), Variant(902)}},
      {"filho depois que o pai voltou por outra busca", [](TGemeos& g) {
         ASSERT_TRUE(g.Pai->SearchKeyPos("BDCODEMP;BDCHAVE", {Variant(2), Variant(10)}));
         ASSERT_TRUE(g.Filho->SearchKey("BDCODEMP;BDCHAVE;BDCODSTATUSLAN", {Variant(2), Variant(10), Variant(903)}));
         g.Pai->SetRecNo(1);
       }, true, {Variant(2), Variant(10), Variant(903)}},
      {"pai excluído", [](TGemeos& g) {
         ASSERT_TRUE(g.Pai->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(20)}));
         g.Pai->Delete();
       }, false, {Variant(1), Variant(20)}},
  };
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    c.Antes(a);
    c.Antes(b);
    const char* wCampos = c.NoFilho ? "BDCODEMP;BDCHAVE;BDCODSTATUSLAN" : "BDCODEMP;BDCHAVE";
    auto wPergunta = [&](TGemeos& g, bool prNaLinha) {
      TDAOFactory& d = c.NoFilho ? *g.Filho : *g.Pai;
      if (c.Chave.size() == 2) {
        return prNaLinha ? d.NaLinhaDaChave(wCampos, {c.Chave[0], c.Chave[1]}) : d.SearchKey(wCampos, {c.Chave[0], c.Chave[1]});
      }
      return prNaLinha ? d.NaLinhaDaChave(wCampos, {c.Chave[0], c.Chave[1], c.Chave[2]})
                       : d.SearchKey(wCampos, {c.Chave[0], c.Chave[1], c.Chave[2]});
    };
    EXPECT_EQ(wPergunta(a, true), wPergunta(b, false));
    EXPECT_EQ(Posicao(*a.Pai, "BDCHAVE"), Posicao(*b.Pai, "BDCHAVE"));
    EXPECT_EQ(Posicao(*a.Filho, "BDCODSTATUSLAN"), Posicao(*b.Filho, "BDCODSTATUSLAN"));
    EXPECT_EQ(a.Filho->RecordCount(), b.Filho->RecordCount());
    // The rows in the same order: a walk after the look goes as after the search.
    EXPECT_EQ(Percurso(*a.Filho, "BDCODSTATUSLAN"), Percurso(*b.Filho, "BDCODSTATUSLAN"));
    if (c.PercorrePai) { EXPECT_EQ(Percurso(*a.Pai, "BDCHAVE"), Percurso(*b.Pai, "BDCHAVE")); }
  }
  EXPECT_EQ(Percurso(*a.Pai, "BDCHAVE"), Percurso(*b.Pai, "BDCHAVE"));
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  EXPECT_TRUE(teste::OrfaosDocumentos(FBanco.Conexao()).empty());
}

// A parent's write in place passes on to the children of every link, however late the link was
// set: a pass over the children made before, a link set to another column afterwards (the child
// not read since), a write of that column in the parent, then a key written for another company.
TEST_F(VisaoFilhosTest, AParentsWriteReachesTheChildrenOfALinkSetAfterItsLastPass) {
  auto wPai = [&](int prEmp, int prChave, int prTipo) {
    FPai->Append();
    FPai->FN("BDCODEMP").SetAsInteger(prEmp);
    FPai->FN("BDCHAVE").SetAsInteger(prChave);
    FPai->FN("BDCODTIPO").SetAsInteger(prTipo);
    FPai->Post();
  };
  auto wFilho = [&](int prStatus) {
    FFilho->Append();
    FFilho->FN("BDCODTIPO").SetAsVariant(FPai->FN("BDCODTIPO").AsVariant());
    FFilho->FN("BDCODSTATUSLAN").SetAsInteger(prStatus);
    FFilho->Post();
  };
  auto wEdita = [&](int prEmp, int prChave, const char* prColuna, int prValor) {
    ASSERT_TRUE(FPai->SearchKey("BDCODEMP;BDCHAVE", {Variant(prEmp), Variant(prChave)}));
    FPai->Edit();
    FPai->FN(prColuna).SetAsInteger(prValor);
    FPai->Post();
  };
  // Every child row as held, link suspended: company/key/type:status.
  auto wTodos = [&]() {
    std::vector<std::string> w;
    FFilho->SetLigacaoMestreSuspensa(true);
    for (FFilho->First(); !FFilho->Eof(); FFilho->Next())
      w.push_back(FFilho->FN("BDCODEMP").AsString() + "/" + FFilho->FN("BDCHAVE").AsString() + "/" +
                  FFilho->FN("BDCODTIPO").AsString() + ":" + FFilho->FN("BDCODSTATUSLAN").AsString());
    FFilho->SetLigacaoMestreSuspensa(false);
    std::sort(w.begin(), w.end());
    return w;
  };
  wPai(1, 10, 1);
  wFilho(101);
  wFilho(102);
  wPai(2, 10, 1);
  wFilho(201);
  // A pass over the children: a column of no link written in place.
  wEdita(1, 10, "BDCODUSU", 7);
  EXPECT_EQ(wTodos(), (std::vector<std::string>{"1/10/1:101", "1/10/1:102", "2/10/1:201"}));
  // The children now hang on the company and the type; the parent's type written in place.
  FFilho->SetMasterFields("BDCODEMP;BDCODTIPO");
  wEdita(1, 10, "BDCODTIPO", 5);
  EXPECT_EQ(wTodos(), (std::vector<std::string>{"1/10/5:101", "1/10/5:102", "2/10/1:201"}));
  ASSERT_TRUE(FPai->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
  EXPECT_EQ(FFilho->RecordCount(), 2);
  // Another company's parent of the same key and type: its own child only.
  wEdita(2, 10, "BDCODTIPO", 5);
  EXPECT_EQ(wTodos(), (std::vector<std::string>{"1/10/5:101", "1/10/5:102", "2/10/5:201"}));
  EXPECT_EQ(FFilho->RecordCount(), 1);
  // Back on the key: the key written in place takes the children of company 1 only.
  FFilho->SetMasterFields("BDCODEMP;BDCHAVE");
  wEdita(1, 10, "BDCHAVE", 15);
  EXPECT_EQ(wTodos(), (std::vector<std::string>{"1/15/5:101", "1/15/5:102", "2/10/5:201"}));
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  EXPECT_TRUE(teste::OrfaosDocumentos(FBanco.Conexao()).empty());
}

namespace VisaoFilhosTest_ {

// One script of moves and writes run twice, once with views kept while what they were built for
// holds and once with every view built again in full: after each step, what the objects answer
// at once (end and start marks, count, emptiness, current row) and what every parent of every
// company shows must be the same.
class VisaoReaproveitadaTest : public VisaoFilhosTest {
protected:
  std::vector<std::string> FVisto;

  void TearDown() override { TDAOFactory::SetVisaoReaproveitada(true); }

  bool VaiAoPai(int prEmpresa, int prChave) {
    return FPai->SearchKey("BDCODEMP;BDCHAVE", {Variant(prEmpresa), Variant(prChave)});
  }
  bool VaiAoFilho(int prStatus) { return FFilho->SearchKey("BDCODSTATUSLAN", {Variant(prStatus)}); }

  void Pai(int prEmpresa, int prChave, const std::string& prSerie) {
    FPai->Append();
    FPai->FN("BDCODEMP").SetAsInteger(prEmpresa);
    FPai->FN("BDCHAVE").SetAsInteger(prChave);
    FPai->FN("BDSERIE").SetAsString(prSerie);
    FPai->Post();
  }
  void Filho(int prStatus) {
    FFilho->Append();
    FFilho->FN("BDCODSTATUSLAN").SetAsInteger(prStatus);
    FFilho->Post();
  }
  void Escreve(TDAOFactory* prDAO, const char* prCampo, const Variant& prValor) {
    prDAO->Edit();
    prDAO->FN(prCampo).SetAsVariant(prValor);
    prDAO->Post();
  }

  static std::string Estado(TDAOFactory* prDAO, const char* prCampo) {
    std::string w = prDAO->Eof() ? "E" : "e";
    w += prDAO->Bof() ? "B" : "b";
    w += std::to_string(prDAO->GetRecNo()) + "/" + std::to_string(prDAO->RecordCount());
    w += prDAO->IsEmpty() ? " vazio" : " " + prDAO->FN(prCampo).AsString();
    return w;
  }

  // What is answered right after the step, then every parent's rows in the parent's order with
  // its children in theirs; the parent is left on the row it stood on.
  void Observa(const std::string& prPasso) {
    std::string w = prPasso + ": filho " + Estado(FFilho, "BDCODSTATUSLAN") + "; pai " + Estado(FPai.get(), "BDCHAVE");
    const int wEmp = FPai->IsEmpty() ? 0 : FPai->FN("BDCODEMP").AsInteger();
    const int wChave = FPai->IsEmpty() ? 0 : FPai->FN("BDCHAVE").AsInteger();
    for (FPai->First(); !FPai->Eof(); FPai->Next()) {
      w += " | " + FPai->FN("BDCODEMP").AsString() + "." + FPai->FN("BDCHAVE").AsString() + ":";
      for (FFilho->First(); !FFilho->Eof(); FFilho->Next()) w += " " + FFilho->FN("BDCODSTATUSLAN").AsString();
      w += " #" + std::to_string(FFilho->RecordCount());
    }
    if (wChave) VaiAoPai(wEmp, wChave);
    FVisto.push_back(w);
  }

  std::vector<std::string> Roda(bool prReaproveita, const std::vector<TPasso>& prPassos) {
    TDAOFactory::SetVisaoReaproveitada(prReaproveita);
    Cria(tpMemory);
    FVisto.clear();
    // Two companies under the same keys; the parent sorted by its series, its children by status.
    for (int e : {1, 2})
      for (int k : {30, 10, 20}) Pai(e, k, k == 20 ? "B" : "A");
    FPai->SetIndexFieldNamesProperty("BDSERIE");
    FFilho->SetIndexFieldNamesProperty("BDCODSTATUSLAN");
    for (int e : {1, 2})
      for (int k : {10, 20, 30}) {
        EXPECT_TRUE(VaiAoPai(e, k));
        for (int s : {3, 1, 2}) Filho(e * 1000 + k * 10 + s);
      }
    Observa("início");
    for (const TPasso& p : prPassos) {
      p.Faz();
      Observa(p.Nome);
    }
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::OrfaosDocumentos(FBanco.Conexao()).empty());
    std::vector<std::string> w = FVisto;
    FFilho = nullptr;
    FPai.reset();
    return w;
  }
};

}  // namespace VisaoFilhosTest_

TEST_F(VisaoReaproveitadaTest, KeptViewsAnswerAsViewsBuiltAgainInFull) {
  const std::vector<TPasso> cPassos = {
      {"pai movido e de volta", [&] { FPai->Next(); FPai->Prior(); }},
      {"pai de outra empresa", [&] { VaiAoPai(2, 20); }},
      {"coluna de fora escrita no filho", [&] { VaiAoFilho(2202); Escreve(FFilho, "BDJUSTIFICATIVA", Variant("X")); }},
      {"coluna de fora escrita no pai", [&] { Escreve(FPai.get(), "BDCODTER", Variant(7)); }},
      {"filho acrescentado depois dos outros", [&] { Filho(2209); }},
      {"filho acrescentado antes dos outros", [&] { Filho(2200); }},
      {"dois filhos acrescentados", [&] { Filho(2210); Filho(2211); }},
      {"inclusão cancelada", [&] { FFilho->Append(); FFilho->FN("BDCODSTATUSLAN").SetAsInteger(2212); FFilho->Cancel(); }},
      {"ordem do filho escrita", [&] { VaiAoFilho(2201); Escreve(FFilho, "BDCODSTATUSLAN", Variant(2205)); }},
      {"ordem escrita de volta", [&] { VaiAoFilho(2205); Escreve(FFilho, "BDCODSTATUSLAN", Variant(2201)); }},
      {"filho movido pela ligação", [&] { VaiAoFilho(2203); Escreve(FFilho, "BDCHAVE", Variant(10)); }},
      {"filho excluído", [&] { VaiAoFilho(2209); FFilho->Delete(); }},
      {"chave do pai trocada", [&] { VaiAoPai(1, 30); Escreve(FPai.get(), "BDCHAVE", Variant(40)); }},
      {"chave do pai de volta", [&] { Escreve(FPai.get(), "BDCHAVE", Variant(30)); }},
      {"empresa do pai trocada", [&] { VaiAoPai(2, 10); Escreve(FPai.get(), "BDCODEMP", Variant(3)); }},
      {"série do pai escrita", [&] { VaiAoPai(1, 10); Escreve(FPai.get(), "BDSERIE", Variant("C")); }},
      {"pai acrescentado por último na ordem", [&] { Pai(1, 50, "D"); Filho(1501); }},
      {"pai acrescentado primeiro na ordem", [&] { Pai(1, 60, "0"); Filho(1601); }},
      {"ligação suspensa", [&] { FFilho->SetLigacaoMestreSuspensa(true); FFilho->First(); }},
      {"coluna de fora escrita com a ligação suspensa", [&] { Escreve(FFilho, "BDCODTIPO", Variant(3)); }},
      {"ligação de volta", [&] { FFilho->SetLigacaoMestreSuspensa(false); }},
      {"filho acrescentado sob outro pai depois de ir e vir", [&] { VaiAoPai(1, 20); VaiAoPai(1, 50); Filho(1502); }},
      {"filho acrescentado com a ligação de outro pai",
       [&] { FFilho->Append(); FFilho->FN("BDCODSTATUSLAN").SetAsInteger(1503); FFilho->FN("BDCHAVE").SetAsInteger(20); FFilho->Post(); }},
      {"ordem do filho desfeita", [&] { VaiAoPai(1, 10); FFilho->First(); FFilho->SetIndexFieldNamesProperty(""); }},
      {"filho acrescentado sem ordem", [&] { Filho(1500); }},
      {"ordem do filho de volta", [&] { FFilho->SetIndexFieldNamesProperty("BDCODSTATUSLAN"); }},
      {"filho escrito sem sair do lugar", [&] { VaiAoFilho(1103); Escreve(FFilho, "BDCODSTATUSLAN", Variant(1104)); }},
      {"filho escrito para outro lugar", [&] { VaiAoFilho(1101); Escreve(FFilho, "BDCODSTATUSLAN", Variant(1499)); }},
      {"filho escrito com a ordem de outro", [&] { VaiAoFilho(1499); Escreve(FFilho, "BDCODSTATUSLAN", Variant(1500)); }},
      {"filho acrescentado com a ordem de outros", [&] { Filho(1500); }},
      {"filho acrescentado no meio da ordem", [&] { Filho(1300); }},
      {"filho escrito com a ordem de um acrescentado depois",
       [&] { VaiAoFilho(1500); Escreve(FFilho, "BDCODSTATUSLAN", Variant(1300)); }},
      {"pai movido durante a edição de um filho",
       [&] {
         VaiAoFilho(1104);
         FFilho->Edit();
         FFilho->FN("BDJUSTIFICATIVA").SetAsString("Y");
         FPai->Next();
         FFilho->Post();
       }},
      {"dois filhos escritos antes de um post",
       [&] {
         VaiAoPai(1, 10);
         VaiAoFilho(1102);
         FFilho->Edit();
         FFilho->FN("BDCODSTATUSLAN").SetAsInteger(1600);
         FFilho->Next();
         FFilho->FN("BDCODSTATUSLAN").SetAsInteger(1301);
         FFilho->Post();
       }},
      {"filho escrito na ligação para o mesmo pai", [&] { VaiAoFilho(1104); Escreve(FFilho, "BDCHAVE", Variant(10)); }},
      {"série do pai escrita sem sair do lugar", [&] { VaiAoPai(1, 60); Escreve(FPai.get(), "BDSERIE", Variant("00")); }},
      {"série do pai escrita para outro lugar", [&] { VaiAoPai(1, 20); Escreve(FPai.get(), "BDSERIE", Variant("E")); }},
      {"série do pai escrita igual à de outro", [&] { Escreve(FPai.get(), "BDSERIE", Variant("A")); }},
      {"ao outro pai e de volta", [&] { VaiAoPai(1, 30); VaiAoPai(1, 10); }},
      {"ao outro pai, um filho dele escrito, e de volta",
       [&] { VaiAoPai(1, 30); VaiAoFilho(1301); Escreve(FFilho, "BDCODSTATUSLAN", Variant(1399)); VaiAoPai(1, 10); }},
      {"ao outro pai, um filho acrescentado nele, e de volta", [&] { VaiAoPai(1, 30); Filho(1398); VaiAoPai(1, 10); }},
      {"ao outro pai, um filho movido dele para este, e de volta",
       [&] { VaiAoPai(1, 30); VaiAoFilho(1398); Escreve(FFilho, "BDCHAVE", Variant(10)); VaiAoPai(1, 10); }},
      {"de volta ao outro pai", [&] { VaiAoPai(1, 30); }},
  };
  const std::vector<std::string> wInteira = Roda(false, cPassos);
  const std::vector<std::string> wMantida = Roda(true, cPassos);
  ASSERT_EQ(wMantida.size(), wInteira.size());
  for (size_t i = 0; i < wInteira.size(); ++i) EXPECT_EQ(wMantida[i], wInteira[i]);
}

namespace VisaoFilhosTest_ {

// Rows stored as a table object stores them: two entries of each company, each with its own status
// rows (status = key × 10 + company, and that + 1 for the first entry).
void GravaEntradasComStatus(TConexaoBanco& prCon) {
  TConexaoBanco* wAntes = TConexaoBanco::TemAtual() ? &TConexaoBanco::Atual() : nullptr;
  TConexaoBanco::DefineAtual(&prCon);
  {
    std::unique_ptr<TDAOFactory> e(
        TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", 0, tpTable, ""));
    std::unique_ptr<TDAOFactory> s(TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVENTSTATUS",
                                                       "OKA_EMP_TMOVENTSTATUS", 0, tpTable, ""));
    for (int wEmp : {1, 2})
      for (int wChave : {10, 11}) {
        e->Append();
        e->FN("BDCODEMP").SetAsInteger(wEmp);
        e->FN("BDCHAVE").SetAsInteger(wChave);
        e->Post();
        const int wBase = wChave * 10 + wEmp;
        for (int wStatus = wBase; wStatus <= (wChave == 10 ? wBase + 1 : wBase); ++wStatus) {
          s->Append();
          s->FN("BDCODEMP").SetAsInteger(wEmp);
          s->FN("BDCHAVE").SetAsInteger(wChave);
          s->FN("BDORDEMSTATUS").SetAsInteger(wStatus);
          s->FN("BDCODSTATUSLAN").SetAsInteger(wStatus);
          s->Post();
        }
      }
  }
  TConexaoBanco::DefineAtual(wAntes);
}

std::vector<int> Coluna(TDAOFactory& prDAO, const char* prColuna) {
  std::vector<int> w;
  for (prDAO.First(); !prDAO.Eof(); prDAO.Next()) w.push_back(prDAO.FN(prColuna).AsInteger());
  std::sort(w.begin(), w.end());
  return w;
}

}  // namespace VisaoFilhosTest_

// Objects made under a parent that is not open yet (as a manager makes its children before it
// reads anything): a child with no rows reads empty, and so does an owned object of another table;
// once the parent is open the child shows each parent row's stored children (for each company), the
// owned object of another table shows its own rows and is no child, and reading the child before
// the parent opened changes none of that.
TEST(VisaoFilhosFechados, ObjectsReadBeforeTheirParentOpensShowTheRowsOfAFullReadingAfterwards) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& c = wBanco.Conexao();
  GravaEntradasComStatus(c);
  TConexaoBanco* wAntes = TConexaoBanco::TemAtual() ? &TConexaoBanco::Atual() : nullptr;
  TConexaoBanco::DefineAtual(&c);
  const std::map<std::pair<int, int>, std::vector<int>> cEsperado{
      {{1, 10}, {101, 102}}, {{1, 11}, {111}}, {{2, 10}, {102, 103}}, {{2, 11}, {112}}};
  const std::vector<int> cUFs = [&] {
    std::vector<int> w;
    for (const auto& l : c.ConsultaSQL("select BDCODUF from TUF order by BDCODUF"))
      w.push_back(static_cast<int>(l[0].AsInt64Def()));
    return w;
  }();
  ASSERT_FALSE(cUFs.empty());
  for (const bool wLeAntes : {true, false}) {
    SCOPED_TRACE(wLeAntes ? "read before the parent opens" : "first read after the parent opens");
    std::unique_ptr<TDAOFactory> wPai(
        TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", 0, tpTable, ""));
    TDAOFactory* wFilho = TDAOFactory::Create(wPai.get(), "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVENTSTATUS",
                                              "OKA_EMP_TMOVENTSTATUS", 0, tpTable, "BDORDEMSTATUS");
    TDAOFactory* wOutra = TDAOFactory::Create(wPai.get(), "dmYKBaseCadastro", "tbUF", "TUF", 0, tpTable, "");
    if (wLeAntes) {
      for (TDAOFactory* d : {wFilho, wOutra}) {
        d->First();
        EXPECT_TRUE(d->Eof());
        EXPECT_EQ(d->RecordCount(), 0);
        EXPECT_TRUE(d->IsEmpty());
      }
    }
    wOutra->CommandText("select * from TUF");
    EXPECT_EQ(Coluna(*wOutra, "BDCODUF"), cUFs);
    wPai->CommandText("select * from OKA_EMP_TMOVENT where BDCHAVE in (10, 11) order by BDCODEMP, BDCHAVE");
    std::map<std::pair<int, int>, std::vector<int>> wVistos;
    for (wPai->First(); !wPai->Eof(); wPai->Next()) {
      const std::pair<int, int> k{wPai->FN("BDCODEMP").AsInteger(), wPai->FN("BDCHAVE").AsInteger()};
      wVistos[k] = Coluna(*wFilho, "BDCODSTATUSLAN");
      EXPECT_EQ(wFilho->RecordCount(), static_cast<int>(wVistos[k].size()));
      // The other table's rows are all there under every parent row.
      EXPECT_EQ(Coluna(*wOutra, "BDCODUF"), cUFs);
    }
    EXPECT_EQ(wVistos, cEsperado);
    const auto& wFilhos = wPai->GetAggregates();
    EXPECT_NE(std::find(wFilhos.begin(), wFilhos.end(), wFilho), wFilhos.end());
    EXPECT_EQ(std::find(wFilhos.begin(), wFilhos.end(), wOutra), wFilhos.end());
  }
  {
    // Owned objects of other tables side by side, none read yet, around a child: the first look at
    // the children leaves the child alone, in its place.
    std::unique_ptr<TDAOFactory> wPai(
        TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", 0, tpTable, ""));
    auto wUF = [&] { return TDAOFactory::Create(wPai.get(), "dmYKBaseCadastro", "tbUF", "TUF", 0, tpTable, ""); };
    wUF();
    wUF();
    TDAOFactory* wFilho = TDAOFactory::Create(wPai.get(), "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVENTSTATUS",
                                              "OKA_EMP_TMOVENTSTATUS", 0, tpTable, "BDORDEMSTATUS");
    wUF();
    EXPECT_EQ(wPai->GetAggregates(), std::vector<TDAOFactory*>{wFilho});
  }
  TConexaoBanco::DefineAtual(wAntes);
  EXPECT_TRUE(teste::LivrosConferem(c));
  EXPECT_TRUE(teste::OrfaosDocumentos(c).empty());
}
