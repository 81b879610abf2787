// What the data-access objects keep between one reading and the next, and what must make them look
// again: a child's view while its parent moves, has its key changed or its columns redefined; the
// columns of a search while many searches alternate and the columns are redefined; a walk to a text
// that must stop where a walk by Next reading every row stops.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace LeiturasRepetidasTest_ {

class LeiturasRepetidasTest : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;

  static std::unique_ptr<TDAOFactory> Entradas(TTypePost prTipo = tpMemory) {
    return std::unique_ptr<TDAOFactory>(TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada",
                                                            "OKA_EMP_TMOVENT", 0, prTipo, ""));
  }

  // The statuses the child shows for its parent's current row, each read twice.
  static std::vector<int> Mostrados(TDAOFactory& prFilho) {
    std::vector<int> w;
    for (prFilho.First(); !prFilho.Eof(); prFilho.Next()) {
      const int s = prFilho.FN("BDCODSTATUSLAN").AsInteger();
      EXPECT_EQ(prFilho.FN("BDCODSTATUSLAN").AsInteger(), s);
      w.push_back(s);
    }
    return w;
  }
};

}  // namespace LeiturasRepetidasTest_

using namespace LeiturasRepetidasTest_;

TEST_F(LeiturasRepetidasTest, AChildReadOverAndOverFollowsItsParentsRowKeyAndColumns) {
  TConexaoBanco& c = FBanco.Conexao();
  // Two companies' entries under one key, another key; each with its statuses.
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDSERIE) VALUES (1, 7, 'A')");
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDSERIE) VALUES (2, 7, 'B')");
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDSERIE) VALUES (1, 8, 'C')");
  for (const auto& [e, k, s] : {std::tuple{1, 7, 17}, {2, 7, 27}, {2, 7, 28}, {1, 8, 18}})
    c.ExecSQL("INSERT INTO OKA_EMP_TMOVENTSTATUS (BDCODEMP, BDCHAVE, BDORDEMSTATUS, BDCODSTATUSLAN) VALUES (" +
              std::to_string(e) + ", " + std::to_string(k) + ", " + std::to_string(s) + ", " + std::to_string(s) + ")");
  auto wPai = Entradas(tpTable);
  TDAOFactory* wFilho = TDAOFactory::Create(wPai.get(), "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVENTSTATUS",
                                            "OKA_EMP_TMOVENTSTATUS", 0, tpTable, "BDORDEMSTATUS");
  wPai->CommandText("SELECT BDCODEMP, BDCHAVE, BDSERIE FROM OKA_EMP_TMOVENT");
  struct TCaso {
    int Emp, Chave;
    std::vector<int> Esperados;
  };
  const std::vector<TCaso> cCasos = {{1, 7, {17}}, {2, 7, {27, 28}}, {1, 8, {18}}, {1, 7, {17}}, {2, 7, {27, 28}}};
  auto wConfere = [&](const char* prPasso) {
    for (const auto& k : cCasos) {
      ASSERT_TRUE(wPai->SearchKey("BDCODEMP;BDCHAVE", {Variant(k.Emp), Variant(k.Chave)})) << prPasso;
      EXPECT_EQ(Mostrados(*wFilho), k.Esperados) << prPasso << ": " << k.Emp << "/" << k.Chave;
    }
    // The parent moved by a walk, not by a search: the child follows each row.
    for (wPai->First(); !wPai->Eof(); wPai->Next()) {
      const int e = wPai->FN("BDCODEMP").AsInteger(), k = wPai->FN("BDCHAVE").AsInteger();
      for (const auto& x : cCasos)
        if (x.Emp == e && x.Chave == k) { EXPECT_EQ(Mostrados(*wFilho), x.Esperados) << prPasso << ": " << e << "/" << k; }
    }
  };
  wConfere("primeira leitura");
  // The parent's columns defined again in another order: the link's columns are others now.
  wPai->CommandText("SELECT BDSERIE, BDCHAVE, BDCODEMP FROM OKA_EMP_TMOVENT");
  wConfere("colunas do pai em outra ordem");
  wPai->CommandText("SELECT BDCHAVE, BDCODEMP FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 2");
  ASSERT_TRUE(wPai->SearchKey("BDCHAVE", {Variant(7)}));
  EXPECT_EQ(Mostrados(*wFilho), (std::vector<int>{27, 28}));
}

TEST_F(LeiturasRepetidasTest, SearchesByManyColumnListsFindTheirRowsAsTheColumnsAreRedefined) {
  auto d = Entradas();
  for (const auto& [k, s, t] : {std::tuple{1, "A", 50}, {2, "B", 60}, {3, "A", 70}, {4, "C", 60}}) {
    d->Append();
    d->FN("BDCODEMP").SetAsInteger(1);
    d->FN("BDCHAVE").SetAsInteger(k);
    d->FN("BDSERIE").SetAsString(s);
    d->FN("BDCODTER").SetAsInteger(t);
    d->Post();
  }
  struct TBusca {
    std::string Campos;
    std::vector<Variant> Valores;
    int Chave;  // 0: none found
  };
  // More column lists than are kept, the same text given anew each time, in turn, twice over.
  const std::vector<TBusca> cBuscas = {
      {"BDCODEMP;BDCHAVE", {Variant(1), Variant(3)}, 3}, {"BDSERIE", {Variant(std::string("C"))}, 4},
      {"BDCODTER", {Variant(60)}, 2},                    {"bdserie; bdchave", {Variant(std::string("A")), Variant(3)}, 3},
      {"BDCHAVE", {Variant(4)}, 4},                      {"BDCODTER;BDSERIE", {Variant(60), Variant(std::string("C"))}, 4},
      {"BDSERIE", {Variant(std::string("Z"))}, 0},       {"BDCODEMP;BDCHAVE", {Variant(1), Variant(1)}, 1}};
  for (int wVolta = 0; wVolta < 2; ++wVolta)
    for (const auto& b : cBuscas) {
      const std::string wTexto = b.Campos;  // another buffer each time
      EXPECT_EQ(d->SearchKey(wTexto, b.Valores), b.Chave != 0) << b.Campos;
      if (b.Chave) { EXPECT_EQ(d->FN("BDCHAVE").AsInteger(), b.Chave) << b.Campos; }
    }
  // Stored rows read by a query of other columns in another order: the same texts find the new ones.
  TConexaoBanco& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDSERIE, BDCODTER) VALUES (3, 9, 'Q', 90)");
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDSERIE, BDCODTER) VALUES (3, 5, 'R', 80)");
  auto t = Entradas(tpTable);
  t->CommandText("SELECT BDCODTER, BDCHAVE, BDCODEMP, BDSERIE FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 3");
  EXPECT_TRUE(t->SearchKey("BDSERIE", {Variant(std::string("R"))}));
  EXPECT_EQ(t->FN("BDCHAVE").AsInteger(), 5);
  t->CommandText("SELECT BDCHAVE, BDCODTER FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 3");
  EXPECT_TRUE(t->SearchKey("BDCODTER", {Variant(90)}));
  EXPECT_EQ(t->FN("BDCHAVE").AsInteger(), 9);
  try {
    t->SearchKey("BDSERIE", {Variant(std::string("R"))});
    ADD_FAILURE() << "a column the query does not hold was searched";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("Coluna BDSERIE não encontrada"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(t->SearchKey("BDCHAVE", {Variant(5)}));
  EXPECT_EQ(t->FN("BDCODTER").AsInteger(), 80);
}

TEST_F(LeiturasRepetidasTest, AWalkToATextStopsWhereAWalkByNextReadingEveryRowStops) {
  auto d = Entradas();
  // Series with repeats and one row without; the rows shown in the order of the participant.
  const std::vector<std::tuple<int, const char*, int>> cLinhas = {{1, "B", 30}, {2, nullptr, 10}, {3, "A", 20},
                                                                  {4, "B", 10}, {5, "", 40},      {6, "A", 30}};
  for (const auto& [k, s, t] : cLinhas) {
    d->Append();
    d->FN("BDCODEMP").SetAsInteger(1);
    d->FN("BDCHAVE").SetAsInteger(k);
    if (s) d->FN("BDSERIE").SetAsString(s);
    d->FN("BDCODTER").SetAsInteger(t);
    d->Post();
  }
  // Every row of the text, in the walk's order, and where each walk ends.
  auto wPorNext = [&](const char* c, const std::string& v) {
    std::vector<int> w;
    for (d->First(); !d->Eof(); d->Next())
      if (d->FN(c).AsString() == v) w.push_back(d->FN("BDCHAVE").AsInteger());
    return std::pair{w, d->FN("BDCHAVE").AsInteger()};
  };
  auto wPorTexto = [&](const char* c, const std::string& v) {
    std::vector<int> w;
    const int i = d->FN(c).Index();
    for (d->First(); d->AvancaAteTexto(i, v); d->Next()) w.push_back(d->FN("BDCHAVE").AsInteger());
    EXPECT_TRUE(d->Eof());
    return std::pair{w, d->FN("BDCHAVE").AsInteger()};
  };
  struct TCaso {
    const char* Ordem;
    const char* Coluna;
    std::string Texto;
    std::vector<int> Esperados;
  };
  const std::vector<TCaso> cCasos = {
      {"BDCODTER", "BDSERIE", "B", {4, 1}}, {"BDCODTER", "BDSERIE", "A", {3, 6}}, {"BDCODTER", "BDSERIE", "", {2, 5}},
      {"BDCODTER", "BDSERIE", "Z", {}},     {"BDCHAVE", "BDSERIE", "B", {1, 4}},  {"BDCHAVE", "BDCODTER", "30", {1, 6}},
      {"BDSERIE", "BDSERIE", "A", {3, 6}},  {"BDSERIE", "BDCODTER", "10", {2, 4}}};
  for (const auto& k : cCasos) {
    d->SetIndexFieldNamesProperty(k.Ordem);
    const auto wEsperado = wPorNext(k.Coluna, k.Texto);
    EXPECT_EQ(wEsperado.first, k.Esperados) << k.Ordem << " " << k.Coluna << " '" << k.Texto << "'";
    EXPECT_EQ(wPorTexto(k.Coluna, k.Texto), wEsperado) << k.Ordem << " " << k.Coluna << " '" << k.Texto << "'";
  }
  // From a row in the middle, the row itself counts; an empty object finds nothing.
  d->SetIndexFieldNamesProperty("BDCHAVE");
  ASSERT_TRUE(d->SearchKey("BDCHAVE", {Variant(4)}));
  EXPECT_TRUE(d->AvancaAteTexto(d->FN("BDSERIE").Index(), "B"));
  EXPECT_EQ(d->FN("BDCHAVE").AsInteger(), 4);
  d->EmptyDataSetDao();
  d->First();
  EXPECT_FALSE(d->AvancaAteTexto(d->FN("BDSERIE").Index(), "B"));
  EXPECT_TRUE(d->Eof());
}

TEST_F(LeiturasRepetidasTest, AWalkToATextThroughTheColumnsIndexFollowsAppendsEditsAndDeletions) {
  // The rows shown as they were added, or sorted, are searched through an index of the column:
  // every change of the rows between two searches must be seen as a walk by Next sees it.
  for (const std::string wOrdem : {"", "BDCODTER"}) {
    const bool wDeEntrada = wOrdem.empty();
    auto d = Entradas();
    d->SetIndexFieldNamesProperty(wOrdem);
    auto wAcrescenta = [&](int k, const char* s, int t) {
      d->Append();
      d->FN("BDCODEMP").SetAsInteger(1);
      d->FN("BDCHAVE").SetAsInteger(k);
      if (s) d->FN("BDSERIE").SetAsString(s);
      d->FN("BDCODTER").SetAsInteger(t);
      d->Post();
    };
    auto wPorNext = [&](const char* c, const std::string& v) {
      std::vector<int> w;
      for (d->First(); !d->Eof(); d->Next())
        if (d->FN(c).AsString() == v) w.push_back(d->FN("BDCHAVE").AsInteger());
      return w;
    };
    auto wPorTexto = [&](const char* c, const std::string& v) {
      std::vector<int> w;
      const int i = d->FN(c).Index();
      for (d->First(); d->AvancaAteTexto(i, v); d->Next()) w.push_back(d->FN("BDCHAVE").AsInteger());
      EXPECT_TRUE(d->Eof());
      return w;
    };
    auto wConfere = [&](const char* prPasso) {
      for (const std::string v : {"A", "B", "", "Z"})
        EXPECT_EQ(wPorTexto("BDSERIE", v), wPorNext("BDSERIE", v)) << wOrdem << ": " << prPasso << " '" << v << "'";
      for (const std::string v : {"30", "99", "10"})
        EXPECT_EQ(wPorTexto("BDCODTER", v), wPorNext("BDCODTER", v)) << wOrdem << ": " << prPasso << " " << v;
      // Searched by another column in between, then by the series again.
      EXPECT_EQ(wPorTexto("BDSERIE", "B"), wPorNext("BDSERIE", "B")) << wOrdem << ": " << prPasso;
    };
    auto wVaiPara = [&](int k) {
      for (d->First(); !d->Eof(); d->Next())
        if (d->FN("BDCHAVE").AsInteger() == k) return;
      ADD_FAILURE() << "row " << k << " not found";
    };
    for (const auto& [k, s, t] : std::vector<std::tuple<int, const char*, int>>{
             {1, "B", 30}, {2, nullptr, 10}, {3, "A", 20}, {4, "B", 10}, {5, "", 40}, {6, "A", 30}})
      wAcrescenta(k, s, t);
    wConfere("rows added");
    if (wDeEntrada) {
      EXPECT_EQ(wPorTexto("BDSERIE", "B"), (std::vector<int>{1, 4}));
    }
    wAcrescenta(7, "B", 50);
    wConfere("a row appended after a search");
    if (wDeEntrada) {
      EXPECT_EQ(wPorTexto("BDSERIE", "B"), (std::vector<int>{1, 4, 7}));
    }
    wVaiPara(1);
    d->Edit();
    d->FN("BDSERIE").SetAsString("A");
    d->Post();
    wConfere("a row searched before edited in place");
    if (wDeEntrada) {
      EXPECT_EQ(wPorTexto("BDSERIE", "B"), (std::vector<int>{4, 7}));
    }
    wVaiPara(3);
    d->Edit();
    d->FN("BDSERIE").SetAsString("B");
    EXPECT_EQ(wPorTexto("BDSERIE", "B"), wPorNext("BDSERIE", "B")) << wOrdem << ": during an edit";
    wVaiPara(3);
    d->Cancel();
    wConfere("an edit cancelled");
    wVaiPara(6);
    d->Edit();
    d->FN("BDCODTER").SetAsInteger(99);
    d->Post();
    wConfere("an integer column edited in place");
    wVaiPara(4);
    d->Delete();
    wConfere("a row deleted");
    if (wDeEntrada) {
      EXPECT_EQ(wPorTexto("BDSERIE", "B"), (std::vector<int>{7}));
    }
    // From a row in the middle the row itself counts.
    wVaiPara(6);
    EXPECT_TRUE(d->AvancaAteTexto(d->FN("BDSERIE").Index(), "A"));
    EXPECT_EQ(d->FN("BDCHAVE").AsInteger(), 6) << wOrdem;
    d->EmptyDataSetDao();
    wAcrescenta(8, "A", 10);
    wConfere("emptied and filled again");
    d->SetIndexFieldNamesProperty(wDeEntrada ? "BDCODTER" : "");
    wAcrescenta(9, "A", 5);
    wAcrescenta(10, "A", 7);
    wConfere("rows shown in another order");
  }
}

TEST_F(LeiturasRepetidasTest, SearchesRepeatedByTheSameColumnsFindWhatAFreshSortFinds) {
  auto d = Entradas();
  // The rows as the test holds them, in the order they were added: a search finds the first row, in
  // a stable sort by its columns, that holds its values.
  struct TLinha {
    int Emp, Chave;
    std::string Serie;
    int Ter;
  };
  std::vector<TLinha> wModelo;
  auto wAcrescenta = [&](int e, int k, const std::string& s, int t) {
    d->Append();
    d->FN("BDCODEMP").SetAsInteger(e);
    d->FN("BDCHAVE").SetAsInteger(k);
    d->FN("BDSERIE").SetAsString(s);
    d->FN("BDCODTER").SetAsInteger(t);
    d->Post();
    wModelo.push_back({e, k, s, t});
  };
  for (const auto& [e, k, s, t] : {std::tuple{1, 1, "A", 50}, {2, 2, "B", 60}, {1, 3, "A", 70}, {2, 4, "C", 60},
                                   {1, 5, "B", 60}, {2, 6, "A", 50}})
    wAcrescenta(e, k, s, t);
  auto wEsperada = [&](const std::string& prColuna, const Variant& v, int prEmp) {
    std::vector<const TLinha*> wOrdem;
    for (const auto& l : wModelo) wOrdem.push_back(&l);
    auto wChave = [&](const TLinha* l) { return prColuna == "BDSERIE" ? Variant(l->Serie) : Variant(l->Ter); };
    std::stable_sort(wOrdem.begin(), wOrdem.end(), [&](const TLinha* a, const TLinha* b) {
      return std::tuple(a->Emp, wChave(a).AsString()) < std::tuple(b->Emp, wChave(b).AsString());
    });
    for (const TLinha* l : wOrdem)
      if (l->Emp == prEmp && wChave(l).AsString() == v.AsString()) return l->Chave;
    return 0;
  };
  // Each search twice in a row (the second over the view the first left), in both companies.
  auto wConfere = [&](const char* prPasso) {
    for (int wEmp : {1, 2})
      for (const auto& [c, v] : {std::pair{std::string("BDSERIE"), Variant(std::string("A"))},
                                 {"BDSERIE", Variant(std::string("B"))}, {"BDSERIE", Variant(std::string("C"))},
                                 {"BDCODTER", Variant(50)}, {"BDCODTER", Variant(60)}, {"BDCODTER", Variant(5)}})
        for (int wVez = 0; wVez < 2; ++wVez) {
          const int wChave = wEsperada(c, v, wEmp);
          const std::string wCampos = "BDCODEMP;" + c;
          ASSERT_EQ(d->SearchKey(wCampos, {Variant(wEmp), v}), wChave != 0)
              << prPasso << ": " << wEmp << " " << c << "=" << v.AsString();
          if (wChave) { EXPECT_EQ(d->FN("BDCHAVE").AsInteger(), wChave) << prPasso << ": " << wEmp << " " << c << "=" << v.AsString(); }
        }
  };
  wConfere("linhas gravadas");
  // A sort column written in place, still being edited: the next search sees the row's new place.
  for (const auto& [wChave, wTer] : {std::pair{6, 5}, {3, 50}, {1, 60}}) {
    ASSERT_TRUE(d->SearchKey("BDCHAVE", {Variant(wChave)}));
    d->Edit();
    d->FN("BDCODTER").SetAsInteger(wTer);
    for (auto& l : wModelo)
      if (l.Chave == wChave) l.Ter = wTer;
    const int wEmp = wModelo[wChave - 1].Emp;
    EXPECT_TRUE(d->SearchKey("BDCODEMP;BDCODTER", {Variant(wEmp), Variant(wTer)}));
    EXPECT_EQ(d->FN("BDCHAVE").AsInteger(), wEsperada("BDCODTER", Variant(wTer), wEmp)) << wChave;
    EXPECT_TRUE(d->SearchKey("BDCODEMP;BDCODTER", {Variant(wEmp), Variant(wTer)}));
    EXPECT_EQ(d->FN("BDCHAVE").AsInteger(), wEsperada("BDCODTER", Variant(wTer), wEmp)) << wChave;
    ASSERT_TRUE(d->SearchKey("BDCHAVE", {Variant(wChave)}));
    d->Post();
  }
  wConfere("colunas de ordem alteradas");
  // An edit given up puts the old value back: so does the order.
  ASSERT_TRUE(d->SearchKey("BDCODEMP;BDSERIE", {Variant(2), Variant(std::string("C"))}));
  d->Edit();
  d->FN("BDSERIE").SetAsString("A");
  EXPECT_TRUE(d->SearchKey("BDCODEMP;BDSERIE", {Variant(2), Variant(std::string("A"))}));
  EXPECT_EQ(d->FN("BDCHAVE").AsInteger(), 4);  // the row being edited comes before key 6 now
  d->Cancel();
  wConfere("edição cancelada");
  // A column outside the search written in place keeps the search's order.
  ASSERT_TRUE(d->SearchKey("BDCODEMP;BDSERIE", {Variant(1), Variant(std::string("B"))}));
  d->Edit();
  d->FN("BDCODTER").SetAsInteger(99);
  wModelo[4].Ter = 99;
  EXPECT_TRUE(d->SearchKey("BDCODEMP;BDSERIE", {Variant(1), Variant(std::string("A"))}));
  EXPECT_EQ(d->FN("BDCHAVE").AsInteger(), 1);
  d->Post();
  // Rows added and removed between searches.
  wConfere("coluna fora da busca");
  wAcrescenta(1, 7, "A", 50);
  wAcrescenta(2, 8, "0", 1);
  wConfere("linhas acrescentadas");
  ASSERT_TRUE(d->SearchKey("BDCHAVE", {Variant(1)}));
  d->Delete();
  wModelo.erase(wModelo.begin());
  ASSERT_TRUE(d->SearchKey("BDCODEMP;BDSERIE", {Variant(1), Variant(std::string("A"))}));
  EXPECT_EQ(d->FN("BDCHAVE").AsInteger(), 3);
  wConfere("linha excluída");
  // A search that finds nothing leaves the row found before current, as a fresh sort leaves it.
  ASSERT_TRUE(d->SearchKey("BDCODEMP;BDSERIE", {Variant(2), Variant(std::string("B"))}));
  EXPECT_FALSE(d->SearchKey("BDCODEMP;BDSERIE", {Variant(2), Variant(std::string("Z"))}));
  EXPECT_FALSE(d->Eof());
  EXPECT_EQ(d->FN("BDCHAVE").AsInteger(), 2);
  d->Next();
  EXPECT_EQ(d->FN("BDCHAVE").AsInteger(), 4);
  // Walked past the last row, a search that finds nothing shows that row again.
  while (!d->Eof()) d->Next();
  EXPECT_FALSE(d->SearchKey("BDCODEMP;BDSERIE", {Variant(2), Variant(std::string("Z"))}));
  EXPECT_FALSE(d->Eof());
  EXPECT_EQ(d->FN("BDCHAVE").AsInteger(), 4);
}

// The rows an emptying lets go are used again for the rows appended next: such a row holds nothing
// of the row it was, neither its values nor the stored values an edit kept of it (its update
// condition names no stored row, as the first row appended to a new object does), round after round.
TEST_F(LeiturasRepetidasTest, ARowAppendedAfterAnEmptyingKeepsNothingOfTheRowsLetGo) {
  TConexaoBanco& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDSERIE, BDCODTER) VALUES (1, 7, 'S', 70)");
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDSERIE, BDCODTER) VALUES (1, 8, 'T', 80)");
  auto wNova = Entradas();
  wNova->Append();
  const std::string wCondicaoNova = wNova->GetCondicaoUpdate();
  wNova->Cancel();
  auto d = Entradas();
  for (int wVolta = 0; wVolta < 2; ++wVolta) {
    d->Open();
    ASSERT_EQ(d->RecordCount(), 2);
    for (d->First(); !d->Eof(); d->Next()) {
      d->Edit();
      d->FN("BDCHAVE").SetAsInteger(d->FN("BDCHAVE").AsInteger() + 10);
      d->FN("BDSERIE").SetAsString("X");
      d->Post();
    }
    EXPECT_NE(d->GetCondicaoUpdate(), wCondicaoNova);  // the stored key of the row edited
    d->EmptyDataSetDao();
    for (int k = 0; k < 2; ++k) {
      d->Append();
      const std::string wOnde = "volta " + std::to_string(wVolta) + ", linha " + std::to_string(k);
      EXPECT_EQ(d->GetCondicaoUpdate(), wCondicaoNova) << wOnde;
      EXPECT_TRUE(d->FN("BDCHAVE").IsNull()) << wOnde;
      EXPECT_TRUE(d->FN("BDSERIE").IsNull()) << wOnde;
      d->FN("BDCODEMP").SetAsInteger(2);
      d->FN("BDCHAVE").SetAsInteger(20 + k);
      // Nothing of the row is stored yet: the values it took are no stored key of it.
      EXPECT_EQ(d->GetCondicaoUpdate(), wCondicaoNova) << wOnde;
      d->Post();
      EXPECT_EQ(d->GetCondicaoUpdate(), wCondicaoNova) << wOnde;
    }
    d->EmptyDataSetDao();
  }
}
