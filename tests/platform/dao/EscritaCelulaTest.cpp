// A value written into a held row's cell by a field's typed setter (integer, amount, text) ends as
// the same value given as a variant the column has to convert ends: the same kind and value in the
// row and the same stored row, in an appended row and in an edit, for two companies; the same
// refusal of a value outside an integer column's range or too long for a text column; an edit's
// changes remembered for the update and the cancel (a value set back to the first one writes
// nothing); a parent's link column written passed on to its children; a null into a new row's
// cell and into an edited row's; a writer's value moved into a cell as a copy of it ends; a child's
// link set again after the parent's writes found its children's links reached by those writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

namespace EscritaCelulaTest_ {

TDAOFactory* Entradas(TTypePost prTipo) {
  return TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", 0, prTipo, "");
}

bool VaiA(TDAOFactory* d, int prEmpresa, int prChave) {
  return d->SearchKey("BDCODEMP;BDCHAVE", {Variant(prEmpresa), Variant(prChave)});
}

// A row's column as the database holds it, as text ("<null>" when null).
std::string Gravado(TConexaoBanco& c, int prEmpresa, int prChave, const std::string& prColuna) {
  auto l = c.ConsultaSQL("SELECT " + prColuna + " FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " + std::to_string(prEmpresa) +
                         " AND BDCHAVE = " + std::to_string(prChave));
  if (l.size() != 1) return "<" + std::to_string(l.size()) + " linhas>";
  return l[0][0].IsNull() ? "<null>" : l[0][0].AsString();
}

std::string Mensagem(const std::function<void()>& prFaz) {
  try {
    prFaz();
  } catch (const Exception& e) {
    return e.what();
  }
  return "<aceito>";
}

struct TCasoCelula {
  const char* Coluna;
  std::function<void(TField&)> Tipado;  // the typed setter's write
  Variant Convertido;                   // the same value as a variant the column converts
  TVarType Tipo;                        // the kind the cell holds afterwards
};


// Each case written by the typed setter into one row and as the variant into another, first in the
// appended rows, then over the stored rows in an edit (the rows then hold another case's value):
// the cells hold the same kind and value, the stored rows the same text, the other company's rows
// what they were given.
TEST(EscritaCelula, TypedSettersLeaveTheCellAndTheStoredRowAsAConvertedValueDoes) {
  const std::string cChave44(44, '3');
  const std::vector<TCasoCelula> cCasos = {
      {"BDCODTER", [](TField& f) { f.SetAsInteger(123); }, Variant("123"), TVarType::Integer},
      {"BDCODTER", [](TField& f) { f.SetAsLargeInt(-2147483648LL); }, Variant("-2147483648"), TVarType::Integer},
      {"BDCODTER", [](TField& f) { f.SetAsString("77"); }, Variant(77.0), TVarType::Integer},
      {"BDVALORNOTA", [](TField& f) { f.SetAsCurrency(Currency::Parse("1234,5678")); }, Variant("1234,5678"),
       TVarType::Currency},
      {"BDVALORNOTA", [](TField& f) { f.SetAsInteger(7); }, Variant("7"), TVarType::Currency},
      {"BDVALORNOTA", [](TField& f) { f.SetAsString(" "); }, Variant(), TVarType::Null},
      {"BDSERIE", [](TField& f) { f.SetAsInteger(12); }, Variant("12"), TVarType::String},
      {"BDSERIE", [](TField& f) { f.SetAsString("ação"); }, Variant(std::string("ação")), TVarType::String},
      {"BDSERIE", [](TField& f) { f.SetAsString("Łódź"); }, Variant(Utf8SomenteWin1252("Łódź")), TVarType::String},
      {"BDCHAVENFE", [&](TField& f) { f.SetAsString(cChave44); }, Variant(cChave44), TVarType::String},
  };
  teste::TBancoTeste wBanco;
  TConexaoBanco& wCon = wBanco.Conexao();
  std::unique_ptr<TDAOFactory> d(Entradas(tpTable));
  const int n = static_cast<int>(cCasos.size());
  for (int wVez = 0; wVez < 2; ++wVez)
    for (int e : {1, 2})
      for (int i = 0; i < n; ++i) {
        // The second time each row takes the next case's value over the one stored the first time.
        const TCasoCelula& c = cCasos[static_cast<size_t>((i + wVez) % n)];
        SCOPED_TRACE(std::string(c.Coluna) + " caso " + std::to_string((i + wVez) % n) + " vez " +
                     std::to_string(wVez) + " empresa " + std::to_string(e));
        for (int wLado : {0, 1}) {
          const int wChave = 100 + i * 2 + wLado;
          if (wVez == 0) {
            d->Append();
            d->FN("BDCODEMP").SetAsInteger(e);
            d->FN("BDCHAVE").SetAsInteger(wChave);
          } else {
            ASSERT_TRUE(VaiA(d.get(), e, wChave));
            d->Edit();
          }
          TField& f = d->FN(c.Coluna);
          if (wLado == 0)
            c.Tipado(f);
          else
            f.SetAsVariant(c.Convertido);
          EXPECT_EQ(f.AsVariant().VarType(), c.Tipo) << wLado;
          d->Post();
        }
        ASSERT_TRUE(VaiA(d.get(), e, 100 + i * 2));
        const Variant wTipado = d->FN(c.Coluna).AsVariant();
        ASSERT_TRUE(VaiA(d.get(), e, 100 + i * 2 + 1));
        EXPECT_EQ(wTipado.VarType(), d->FN(c.Coluna).AsVariant().VarType());
        EXPECT_TRUE(wTipado == d->FN(c.Coluna).AsVariant()) << wTipado.AsStringDef();
        EXPECT_EQ(Gravado(wCon, e, 100 + i * 2, c.Coluna), Gravado(wCon, e, 100 + i * 2 + 1, c.Coluna));
        EXPECT_EQ(Gravado(wCon, e, 100 + i * 2, c.Coluna), wTipado.IsNull() ? "<null>" : wTipado.AsString());
      }
  EXPECT_EQ(wCon.ConsultaSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENT")[0][0].AsInt64(), 4 * n);
  EXPECT_TRUE(teste::LivrosConferem(wCon));
  EXPECT_TRUE(teste::OrfaosDocumentos(wCon).empty());
}

// A value the column cannot keep is refused by the typed setter with the variant's own message, in
// an appended row and in an edit; the cell keeps what it held, and so does the stored row.
TEST(EscritaCelula, AValueOutsideTheColumnIsRefusedAsTheVariantIsAndTheCellKeepsItsValue) {
  struct TCasoRecusa {
    const char* Tabela;
    const char* Coluna;
    std::function<void(TField&)> Valido;  // written first
    std::function<void(TField&)> Tipado;
    Variant Variante;
    const char* Mensagem;
  };
  const std::vector<TCasoRecusa> cCasos = {
      {"OKA_EMP_TMOVENT", "BDCODTER", [](TField& f) { f.SetAsInteger(2147483647); },
       [](TField& f) { f.SetAsLargeInt(2147483648LL); }, Variant(2147483648LL),
       "Valor fora do limite da coluna OKA_EMP_TMOVENT.BDCODTER: 2147483648."},
      {"OKA_EMP_TMOVENT", "BDCODTER", [](TField& f) { f.SetAsInteger(-2147483647 - 1); },
       [](TField& f) { f.SetAsLargeInt(-2147483649LL); }, Variant(-2147483649LL),
       "Valor fora do limite da coluna OKA_EMP_TMOVENT.BDCODTER: -2147483649."},
      {"OKA_EMP_TMOVENT", "BDSERIE", [](TField& f) { f.SetAsString("ABCDE"); },
       [](TField& f) { f.SetAsString("ABCDEF"); }, Variant("ABCDEF"),
       "Valor longo demais para a coluna OKA_EMP_TMOVENT.BDSERIE: 6 caracteres, o máximo é 5."},
      {"OKA_EMP_TMOVENT", "BDSERIE", [](TField& f) { f.SetAsString("ÇÃOÉÍ"); },
       [](TField& f) { f.SetAsString("ÇÃOÉÍÚ"); }, Variant("ÇÃOÉÍÚ"),
       "Valor longo demais para a coluna OKA_EMP_TMOVENT.BDSERIE: 6 caracteres, o máximo é 5."},
      {"OKA_EMP_TMOVENT", "BDSERIE", [](TField& f) { f.SetAsString("Z"); },
       [](TField& f) { f.SetAsInteger(123456); }, Variant(123456),
       "Valor longo demais para a coluna OKA_EMP_TMOVENT.BDSERIE: 6 caracteres, o máximo é 5."},
      {"TCOMMIT_IMP_SAIDA_TABELAS", "BDCOPIA", [](TField& f) { f.SetAsInteger(-32768); },
       [](TField& f) { f.SetAsInteger(32768); }, Variant(32768),
       "Valor fora do limite da coluna TCOMMIT_IMP_SAIDA_TABELAS.BDCOPIA: 32768."},
      {"TCOMMIT_IMP_SAIDA_TABELAS", "BDCOPIA", [](TField& f) { f.SetAsInteger(32767); },
       [](TField& f) { f.SetAsLargeInt(-32769); }, Variant(-32769),
       "Valor fora do limite da coluna TCOMMIT_IMP_SAIDA_TABELAS.BDCOPIA: -32769."},
  };
  teste::TBancoTeste wBanco;
  TConexaoBanco& wCon = wBanco.Conexao();
  int wChave = 0;
  for (const TCasoRecusa& c : cCasos) {
    SCOPED_TRACE(std::string(c.Tabela) + "." + c.Coluna + ": " + c.Mensagem);
    const bool wEntradas = std::string(c.Tabela) == "OKA_EMP_TMOVENT";
    std::unique_ptr<TDAOFactory> d(wEntradas ? Entradas(tpTable)
                                             : TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbCommit",
                                                                   c.Tabela, 0, tpMemory, ""));
    d->Append();
    if (wEntradas) {
      d->FN("BDCODEMP").SetAsInteger(1);
      d->FN("BDCHAVE").SetAsInteger(++wChave);
    } else {
      d->FN("BDTABELA").SetAsString("ZZ_TESTE");
    }
    TField& f = d->FN(c.Coluna);
    c.Valido(f);
    const Variant wAntes = f.AsVariant();
    for (bool wEdicao : {false, true}) {
      EXPECT_EQ(Mensagem([&] { c.Tipado(f); }), c.Mensagem) << wEdicao;
      EXPECT_EQ(Mensagem([&] { f.SetAsVariant(c.Variante); }), c.Mensagem) << wEdicao;
      EXPECT_EQ(f.AsVariant().VarType(), wAntes.VarType()) << wEdicao;
      EXPECT_TRUE(f.AsVariant() == wAntes) << wEdicao;
      d->Post();
      if (wEntradas) {
        EXPECT_EQ(Gravado(wCon, 1, wChave, c.Coluna), wAntes.AsString()) << wEdicao;
      }
      d->Edit();
    }
    d->Cancel();
  }
  EXPECT_TRUE(teste::LivrosConferem(wCon));
  EXPECT_TRUE(teste::OrfaosDocumentos(wCon).empty());
}

// Edits through the typed setters of a stored row, the other company's row beside it under the same
// key: a value set back to the one the edit found writes no update, a changed one is written (and
// only in its row), a cancel puts back what the edit found. The database counts the updates.
TEST(EscritaCelula, AnEditSetBackToItsFirstValueWritesNothingAndAChangedOneIsWritten) {
  struct TCasoEdicao {
    const char* Nome;
    std::function<void(TDAOFactory*)> Escreve;
    bool Cancela;
    int Atualizacoes;
    const char* Esperado;  // BDCODTER/BDVALORNOTA/BDSERIE stored afterwards
  };
  const std::vector<TCasoEdicao> cCasos = {
      {"valor e volta",
       [](TDAOFactory* d) {
         d->FN("BDVALORNOTA").SetAsCurrency(Currency(99));
         d->FN("BDVALORNOTA").SetAsCurrency(Currency(10));
       },
       false, 0, "5/10/A"},
      {"inteiro e volta",
       [](TDAOFactory* d) {
         d->FN("BDCODTER").SetAsInteger(6);
         d->FN("BDCODTER").SetAsLargeInt(5);
       },
       false, 0, "5/10/A"},
      {"texto e volta",
       [](TDAOFactory* d) {
         d->FN("BDSERIE").SetAsString("Z");
         d->FN("BDSERIE").SetAsString("A");
       },
       false, 0, "5/10/A"},
      {"os mesmos valores",
       [](TDAOFactory* d) {
         d->FN("BDCODTER").SetAsInteger(5);
         d->FN("BDVALORNOTA").SetAsCurrency(Currency(10));
         d->FN("BDSERIE").SetAsString("A");
       },
       false, 0, "5/10/A"},
      {"três valores mudados",
       [](TDAOFactory* d) {
         d->FN("BDCODTER").SetAsInteger(8);
         d->FN("BDVALORNOTA").SetAsCurrency(Currency::Parse("0,0001"));
         d->FN("BDSERIE").SetAsString("ção");
       },
       false, 1, "8/0,0001/ção"},
      {"três valores mudados, cancelados",
       [](TDAOFactory* d) {
         d->FN("BDCODTER").SetAsInteger(8);
         d->FN("BDVALORNOTA").SetAsCurrency(Currency(1));
         d->FN("BDSERIE").SetAsString("B");
       },
       true, 0, "5/10/A"},
  };
  for (const TCasoEdicao& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    teste::TBancoTeste wBanco;
    TConexaoBanco& wCon = wBanco.Conexao();
    wCon.ExecSQL("CREATE SEQUENCE ZZ_ATUALIZACOES");
    wCon.ExecSQL("CREATE TRIGGER ZZ_CONTA_ATUALIZACOES FOR OKA_EMP_TMOVENT AFTER UPDATE AS DECLARE w BIGINT; "
                 "BEGIN w = GEN_ID(ZZ_ATUALIZACOES, 1); END");
    std::unique_ptr<TDAOFactory> d(Entradas(tpTable));
    for (int e : {2, 1}) {
      d->Append();
      d->FN("BDCODEMP").SetAsInteger(e);
      d->FN("BDCHAVE").SetAsInteger(5);
      d->FN("BDCODTER").SetAsInteger(5);
      d->FN("BDVALORNOTA").SetAsCurrency(Currency(10));
      d->FN("BDSERIE").SetAsString("A");
      d->Post();
    }
    auto wLinha = [&](int e) {
      return Gravado(wCon, e, 5, "BDCODTER") + "/" + Gravado(wCon, e, 5, "BDVALORNOTA") + "/" +
             Gravado(wCon, e, 5, "BDSERIE");
    };
    ASSERT_TRUE(VaiA(d.get(), 1, 5));
    d->Edit();
    c.Escreve(d.get());
    if (c.Cancela)
      d->Cancel();
    else
      d->Post();
    EXPECT_EQ(wCon.ConsultaSQL("SELECT GEN_ID(ZZ_ATUALIZACOES, 0) FROM RDB$DATABASE")[0][0].AsInt64(), c.Atualizacoes);
    EXPECT_EQ(wLinha(1), c.Esperado);
    EXPECT_EQ(wLinha(2), "5/10/A");
    ASSERT_TRUE(VaiA(d.get(), 1, 5));
    EXPECT_EQ(d->FN("BDCODTER").AsString() + "/" + d->FN("BDVALORNOTA").AsString() + "/" + d->FN("BDSERIE").AsString(),
              c.Esperado);
    EXPECT_TRUE(teste::LivrosConferem(wCon));
    EXPECT_TRUE(teste::OrfaosDocumentos(wCon).empty());
  }
}

// Held parents of two companies under the same keys, with their status rows: a parent's key written
// in an edit takes its children along, also after its other columns were written in the same edit
// (those put back by a cancel), a child's link written in an edit moves it to another parent, a
// parent appended with its key written takes the children appended under it; the stored rows are
// those each parent shows.
TEST(EscritaCelula, TypedWritesOfLinkColumnsReachTheChildren) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& wCon = wBanco.Conexao();
  std::unique_ptr<TDAOFactory> p(Entradas(tpIntegracao));
  TDAOFactory* f = TDAOFactory::Create(p.get(), "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVENTSTATUS",
                                       "OKA_EMP_TMOVENTSTATUS", 0, tpIntegracao, "BDORDEMSTATUS");
  auto wFilhos = [&]() {
    std::vector<int> w;
    for (f->First(); !f->Eof(); f->Next()) {
      EXPECT_EQ(f->FN("BDCHAVE").AsInteger(), p->FN("BDCHAVE").AsInteger());
      EXPECT_EQ(f->FN("BDCODEMP").AsInteger(), p->FN("BDCODEMP").AsInteger());
      w.push_back(f->FN("BDCODSTATUSLAN").AsInteger());
    }
    std::sort(w.begin(), w.end());
    return w;
  };
  for (int e : {1, 2})
    for (int k : {10, 20}) {
      p->Append();
      p->FN("BDCODEMP").SetAsInteger(e);
      p->FN("BDCHAVE").SetAsLargeInt(k);
      for (int s = 1; s <= 2; ++s) {
        f->Append();
        f->FN("BDCODSTATUSLAN").SetAsInteger(e * 100 + k + s);
        f->FN("BDORDEMSTATUS").SetAsInteger(s);
        f->Post();
      }
      p->Post();
    }
  ASSERT_TRUE(VaiA(p.get(), 1, 10));
  EXPECT_EQ(wFilhos(), (std::vector<int>{111, 112}));
  p->Edit();
  p->FN("BDCHAVE").SetAsInteger(30);
  p->Post();
  EXPECT_EQ(wFilhos(), (std::vector<int>{111, 112}));
  EXPECT_FALSE(VaiA(p.get(), 1, 10));
  // Once the children's links were looked for, the parent's other columns written in an edit (by
  // the typed setter and as a writer's value) are put back by a cancel, and written again with the
  // key, which takes the children along.
  ASSERT_TRUE(VaiA(p.get(), 1, 30));
  for (bool wCancela : {true, false}) {
    p->Edit();
    p->FN("BDVALORNOTA").SetAsCurrency(Currency(7));
    p->SetValorCampo(p->FN("BDSERIE").Index(), Variant(std::string("Y")));
    if (wCancela) {
      p->Cancel();
      EXPECT_TRUE(p->FN("BDVALORNOTA").IsNull());
      EXPECT_TRUE(p->FN("BDSERIE").IsNull());
      EXPECT_EQ(wFilhos(), (std::vector<int>{111, 112}));
      continue;
    }
    p->SetValorCampo(p->FN("BDCHAVE").Index(), Variant(40));
    p->Post();
  }
  EXPECT_EQ(p->FN("BDCHAVE").AsInteger(), 40);
  EXPECT_EQ(wFilhos(), (std::vector<int>{111, 112}));
  EXPECT_FALSE(VaiA(p.get(), 1, 30));
  // The child with status 112 goes to parent 20 of company 1.
  ASSERT_TRUE(VaiA(p.get(), 1, 40));
  for (f->First(); !f->Eof() && f->FN("BDCODSTATUSLAN").AsInteger() != 112; f->Next()) {
  }
  ASSERT_FALSE(f->Eof());
  f->Edit();
  f->FN("BDCHAVE").SetAsInteger(20);
  f->FN("BDORDEMSTATUS").SetAsInteger(3);
  f->Post();
  EXPECT_EQ(wFilhos(), (std::vector<int>{111}));
  ASSERT_TRUE(VaiA(p.get(), 1, 20));
  EXPECT_EQ(wFilhos(), (std::vector<int>{112, 121, 122}));
  ASSERT_TRUE(VaiA(p.get(), 2, 10));
  EXPECT_EQ(wFilhos(), (std::vector<int>{211, 212}));
  ASSERT_TRUE(VaiA(p.get(), 2, 20));
  EXPECT_EQ(wFilhos(), (std::vector<int>{221, 222}));
  p->CommitRetanningConsistentes();
  std::vector<std::string> wGravados;
  for (const auto& l : wCon.ConsultaSQL("SELECT BDCODEMP, BDCHAVE, BDCODSTATUSLAN FROM OKA_EMP_TMOVENTSTATUS "
                                        "ORDER BY BDCODEMP, BDCHAVE, BDCODSTATUSLAN"))
    wGravados.push_back(l[0].AsString() + "/" + l[1].AsString() + "/" + l[2].AsString());
  EXPECT_EQ(wGravados, (std::vector<std::string>{"1/20/112", "1/20/121", "1/20/122", "1/40/111", "2/10/211",
                                                 "2/10/212", "2/20/221", "2/20/222"}));
  EXPECT_EQ(Gravado(wCon, 1, 40, "BDVALORNOTA") + "/" + Gravado(wCon, 1, 40, "BDSERIE"), "7/Y");
  EXPECT_EQ(Gravado(wCon, 2, 10, "BDVALORNOTA") + "/" + Gravado(wCon, 2, 10, "BDSERIE"), "<null>/<null>");
  EXPECT_TRUE(teste::LivrosConferem(wCon));
  EXPECT_TRUE(teste::OrfaosDocumentos(wCon).empty());
}

// A writer's value moved into a cell (a new row's null cell, an edited row's cell of the same kind,
// an edited row's null cell) ends as the same value copied into it ends: the same kind and value in
// the row and the same stored row, for two companies; and a variant taking another's value holds
// what an assignment of it holds, for every pair of kinds.
TEST(EscritaCelula, AWritersValueMovedIntoTheCellEndsAsACopiedOneDoes) {
  const std::vector<Variant> cValores = {Variant(),        Variant(7),   Variant(2.5),
                                         Variant(Currency::Parse("0,0001")), Variant(std::string("ação")),
                                         Variant(TDateTime(45000.0)), Variant(true)};
  for (const Variant& a : cValores)
    for (const Variant& b : cValores) {
      Variant wTomado = a, wAtribuido = a;
      wTomado.Toma(Variant(b));
      wAtribuido = b;
      EXPECT_EQ(wTomado.VarType(), wAtribuido.VarType()) << a.AsStringDef() << " <- " << b.AsStringDef();
      EXPECT_TRUE(wTomado == wAtribuido) << b.AsStringDef();
      EXPECT_EQ(wTomado.AsStringDef(), wAtribuido.AsStringDef());
    }
  struct TCasoMovido {
    const char* Coluna;
    std::vector<Variant> Valores;  // appended, then each edit's value over the stored one
  };
  const std::vector<TCasoMovido> cCasos = {
      {"BDCODTER", {Variant(123), Variant(-2147483648LL), Variant(), Variant(9)}},
      {"BDVALORNOTA", {Variant(Currency::Parse("1234,5678")), Variant(Currency(0)), Variant(), Variant(Currency(-3))}},
      {"BDSERIE", {Variant(std::string("ação")), Variant(std::string("ABCDE")), Variant(), Variant(std::string("Z"))}},
      {"BDCHAVENFE", {Variant(std::string(44, '3')), Variant(std::string(44, '4')), Variant(), Variant(std::string(44, '5'))}},
      {"BDDATAEMISSAO", {Variant(TDateTime(45000.0)), Variant(TDateTime(45001.0)), Variant(), Variant(TDateTime(45002.0))}},
  };
  teste::TBancoTeste wBanco;
  TConexaoBanco& wCon = wBanco.Conexao();
  std::unique_ptr<TDAOFactory> d(Entradas(tpTable));
  int wChave = 0;
  for (const TCasoMovido& c : cCasos)
    for (int e : {1, 2}) {
      wChave += 2;
      const int i = d->FN(c.Coluna).Index();
      for (size_t v = 0; v < c.Valores.size(); ++v) {
        SCOPED_TRACE(std::string(c.Coluna) + " valor " + std::to_string(v) + " empresa " + std::to_string(e));
        for (int wLado : {0, 1}) {
          if (v == 0) {
            d->Append();
            d->FN("BDCODEMP").SetAsInteger(e);
            d->FN("BDCHAVE").SetAsInteger(wChave + wLado);
          } else {
            ASSERT_TRUE(VaiA(d.get(), e, wChave + wLado));
            d->Edit();
          }
          if (wLado == 0)
            d->SetValorCampo(i, Variant(c.Valores[v]));
          else
            d->SetValorCampo(i, static_cast<const Variant&>(c.Valores[v]));
          d->Post();
        }
        ASSERT_TRUE(VaiA(d.get(), e, wChave));
        const Variant wMovido = d->FN(c.Coluna).AsVariant();
        ASSERT_TRUE(VaiA(d.get(), e, wChave + 1));
        EXPECT_EQ(wMovido.VarType(), c.Valores[v].VarType());
        EXPECT_EQ(wMovido.VarType(), d->FN(c.Coluna).AsVariant().VarType());
        EXPECT_EQ(wMovido.AsStringDef(), c.Valores[v].AsStringDef());
        EXPECT_EQ(wMovido.AsStringDef(), d->FN(c.Coluna).AsVariant().AsStringDef());
        EXPECT_EQ(Gravado(wCon, e, wChave, c.Coluna), Gravado(wCon, e, wChave + 1, c.Coluna));
        EXPECT_EQ(Gravado(wCon, e, wChave, c.Coluna), wMovido.IsNull() ? "<null>" : wMovido.AsString());
      }
    }
  EXPECT_EQ(wCon.ConsultaSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENT")[0][0].AsInt64(), wChave);
  EXPECT_TRUE(teste::LivrosConferem(wCon));
  EXPECT_TRUE(teste::OrfaosDocumentos(wCon).empty());
}

// Once a parent's writes found its children's link columns, a child's link set again to take in
// another of the parent's columns makes that column's writes reach the child's rows (and only that
// child's), though other objects' links changed meanwhile; the stored rows are those the parent shows.
TEST(EscritaCelula, AChildsLinkSetAgainIsReachedByTheParentsWritesOfItsNewColumn) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& wCon = wBanco.Conexao();
  std::unique_ptr<TDAOFactory> p(Entradas(tpIntegracao));
  auto wStatus = [&](TDAOFactory* prPai) {
    return TDAOFactory::Create(prPai, "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVENTSTATUS", "OKA_EMP_TMOVENTSTATUS", 0,
                               tpIntegracao, "BDORDEMSTATUS");
  };
  TDAOFactory* a = wStatus(p.get());
  TDAOFactory* b = wStatus(p.get());
  auto wFilhos = [&](TDAOFactory* f) {
    std::vector<std::string> w;
    for (f->First(); !f->Eof(); f->Next())
      w.push_back(f->FN("BDORDEMSTATUS").AsString() + "/" + f->FN("BDCODTIPO").AsString());
    std::sort(w.begin(), w.end());
    return w;
  };
  for (int e : {1, 2}) {
    p->Append();
    p->FN("BDCODEMP").SetAsInteger(e);
    p->FN("BDCHAVE").SetAsInteger(10);
    p->FN("BDCODTIPO").SetAsInteger(5);
    for (auto [f, s] : {std::pair{a, 1}, std::pair{a, 2}, std::pair{b, 5}, std::pair{b, 6}}) {
      f->Append();
      f->FN("BDORDEMSTATUS").SetAsInteger(s);
      f->FN("BDCODTIPO").SetAsInteger(5);
      f->Post();
    }
    p->Post();
  }
  // An edit whose write looks for the children's link columns (both children hang on the key).
  ASSERT_TRUE(VaiA(p.get(), 1, 10));
  p->Edit();
  p->FN("BDVALORNOTA").SetAsCurrency(Currency(3));
  p->Post();
  // Another object's link made and set.
  std::unique_ptr<TDAOFactory> q(Entradas(tpIntegracao));
  TDAOFactory* c = wStatus(q.get());
  c->SetMasterFields("BDCODEMP;BDCHAVE;BDCODUSU");
  // Child b now also hangs on BDCODTIPO: the parent's new BDCODTIPO takes b's rows along, not a's.
  b->SetMasterFields("BDCODEMP;BDCHAVE;BDCODTIPO");
  ASSERT_TRUE(VaiA(p.get(), 1, 10));
  p->Edit();
  p->FN("BDVALORNOTA").SetAsCurrency(Currency(4));
  p->FN("BDCODTIPO").SetAsInteger(9);
  p->Post();
  EXPECT_EQ(wFilhos(b), (std::vector<std::string>{"5/9", "6/9"}));
  EXPECT_EQ(wFilhos(a), (std::vector<std::string>{"1/5", "2/5"}));
  ASSERT_TRUE(VaiA(p.get(), 2, 10));
  EXPECT_EQ(wFilhos(b), (std::vector<std::string>{"5/5", "6/5"}));
  p->CommitRetanningConsistentes();
  std::vector<std::string> wGravados;
  for (const auto& l : wCon.ConsultaSQL("SELECT BDCODEMP, BDORDEMSTATUS, BDCODTIPO FROM OKA_EMP_TMOVENTSTATUS "
                                        "WHERE BDCHAVE = 10 ORDER BY BDCODEMP, BDORDEMSTATUS"))
    wGravados.push_back(l[0].AsString() + "/" + l[1].AsString() + "/" + l[2].AsString());
  EXPECT_EQ(wGravados, (std::vector<std::string>{"1/1/5", "1/2/5", "1/5/9", "1/6/9", "2/1/5", "2/2/5", "2/5/5",
                                                 "2/6/5"}));
  EXPECT_EQ(Gravado(wCon, 1, 10, "BDCODTIPO") + "/" + Gravado(wCon, 1, 10, "BDVALORNOTA"), "9/4");
  EXPECT_TRUE(teste::LivrosConferem(wCon));
  EXPECT_TRUE(teste::OrfaosDocumentos(wCon).empty());
}

// A null written into a new row: into a cell still null it leaves it null, into a cell written
// before in the same row it empties it again, by every way a null reaches a cell; into an edited
// row it empties the stored value, and a cancel puts the value back.
TEST(EscritaCelula, ANullEmptiesTheCellOfANewRowAndOfAnEditedOne) {
  const std::vector<std::pair<const char*, std::function<void(TDAOFactory*, int)>>> cNulos = {
      {"Clear", [](TDAOFactory* d, int i) { d->Fields(i).Clear(); }},
      {"variante nula", [](TDAOFactory* d, int i) { d->Fields(i).SetAsVariant(Variant()); }},
      {"valor feito nulo", [](TDAOFactory* d, int i) { d->SetValorCampo(i, Variant()); }},
  };
  teste::TBancoTeste wBanco;
  TConexaoBanco& wCon = wBanco.Conexao();
  std::unique_ptr<TDAOFactory> d(Entradas(tpTable));
  int wChave = 0;
  for (const auto& [wNome, wNulo] : cNulos)
    for (const char* c : {"BDCODTER", "BDVALORNOTA", "BDSERIE"}) {
      SCOPED_TRACE(std::string(wNome) + " " + c);
      const int i = d->FN(c).Index();
      // Still null, then written and emptied again, in the appended row.
      d->Append();
      d->FN("BDCODEMP").SetAsInteger(1);
      d->FN("BDCHAVE").SetAsInteger(++wChave);
      wNulo(d.get(), i);
      EXPECT_TRUE(d->FN(c).IsNull());
      d->FN(c).SetAsString("7");
      wNulo(d.get(), i);
      EXPECT_TRUE(d->FN(c).IsNull());
      d->FN("BDDESCONTONOTA").SetAsCurrency(Currency(3));
      d->Post();
      EXPECT_EQ(Gravado(wCon, 1, wChave, c), "<null>");
      EXPECT_EQ(Gravado(wCon, 1, wChave, "BDDESCONTONOTA"), "3");
      // An edited row: the stored value emptied, then put back by a cancel.
      ASSERT_TRUE(VaiA(d.get(), 1, wChave));
      d->Edit();
      d->FN(c).SetAsString("8");
      d->Post();
      EXPECT_EQ(Gravado(wCon, 1, wChave, c), "8");
      for (bool wCancela : {true, false}) {
        ASSERT_TRUE(VaiA(d.get(), 1, wChave));
        d->Edit();
        wNulo(d.get(), i);
        EXPECT_TRUE(d->FN(c).IsNull());
        if (wCancela) {
          d->Cancel();
          EXPECT_EQ(d->FN(c).AsString(), "8");
        } else {
          d->Post();
        }
        EXPECT_EQ(Gravado(wCon, 1, wChave, c), wCancela ? "8" : "<null>") << wCancela;
      }
    }
  EXPECT_TRUE(teste::LivrosConferem(wCon));
  EXPECT_TRUE(teste::OrfaosDocumentos(wCon).empty());
}

// The amounts of a list of columns written together (SetMoedasCampos): a money column, one the
// object does not have (left out), one of another kind (converted as SetMoedaCampo converts it) and
// a zero (stored as 0, not null); cell by cell as each written alone by SetMoedaCampo, in appended
// rows and in edits, for two companies, through an object holding its rows until the commit and one
// writing at each post; through an object whose columns move as it goes into its session table and
// back, and one whose query's columns change; and a parent's amount some child hangs on, written
// in an appended row after the child looked at it, reaching the rows the child appends under it and
// showing the child's rows that hang on the amount written.
TEST(EscritaCelula, AmountsWrittenTogetherEndAsEachWrittenAlone) {
  static const TListaColunasDAO cLista{&"BDVALORNOTA"_dao, &"BDNAOHA_ZZ"_dao, &"BDCODTER"_dao, &"BDDESCONTONOTA"_dao,
                                       &"BDVLRMOEDA"_dao};
  const char* const cColunas[] = {"BDVALORNOTA", "BDCODTER", "BDDESCONTONOTA", "BDVLRMOEDA"};
  const Currency cNovos[][5] = {{Currency(9), Currency(1), Currency(7), Currency(0), Currency::Parse("0,0001")},
                                {Currency(3), Currency(2), Currency(8), Currency::Parse("12,5"), Currency(0)}};
  const Currency cEditados[5] = {Currency(0), Currency(4), Currency(-2), Currency(6), Currency::Parse("1234,5678")};
  auto wSozinhos = [&](TDAOFactory* d, const Currency (&prValores)[5]) {
    for (size_t i = 0; i < cLista.Tamanho(); ++i)
      if (TField* f = d->FindField(cLista[i])) d->SetMoedaCampo(f->Index(), prValores[i]);
  };
  auto wCelulas = [&](TDAOFactory* d) {
    std::string w;
    for (const char* c : cColunas) {
      const Variant v = d->FN(c).AsVariant();
      w += std::to_string(static_cast<int>(v.VarType())) + ":" + v.AsStringDef() + "/";
    }
    return w;
  };
  auto wValores = [&](TDAOFactory* d) {
    std::string w;
    for (const char* c : cColunas) w += d->FN(c).AsCurrency().ToString(',') + "/";
    return w;
  };
  teste::TBancoTeste wBanco;
  TConexaoBanco& wCon = wBanco.Conexao();
  std::unique_ptr<TDAOFactory> wTabela(Entradas(tpTable));
  std::unique_ptr<TDAOFactory> wRetidas(
      TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", 0, tpIntegracao, ""));
  int wChave = 0;
  for (TDAOFactory* d : {wTabela.get(), wRetidas.get()})
    for (int e : {1, 2}) {
      std::vector<int> wChaves;
      for (const auto& wNovos : cNovos) {
        wChave += 2;
        wChaves.push_back(wChave);
        std::string wLados[2];
        for (int wLado : {0, 1}) {
          SCOPED_TRACE(d->GetTypePost() == tpTable ? "tabela" : "retidas");
          d->Append();
          d->FN("BDCODEMP").SetAsInteger(e);
          d->FN("BDCHAVE").SetAsInteger(wChave + wLado);
          if (wLado == 0)
            d->SetMoedasCampos(cLista, wNovos);
          else
            wSozinhos(d, wNovos);
          wLados[wLado] = wCelulas(d);
          d->Post();
        }
        EXPECT_EQ(wLados[0], wLados[1]) << e;
        ASSERT_TRUE(VaiA(d, e, wChave));
        EXPECT_EQ(wValores(d), wNovos[0].ToString(',') + "/" + wNovos[2].ToString(',') + "/" + wNovos[3].ToString(',') +
                                   "/" + wNovos[4].ToString(',') + "/");
      }
      for (int k : wChaves) {
        std::string wLados[2];
        for (int wLado : {0, 1}) {
          ASSERT_TRUE(VaiA(d, e, k + wLado));
          d->Edit();
          if (wLado == 0)
            d->SetMoedasCampos(cLista, cEditados);
          else
            wSozinhos(d, cEditados);
          wLados[wLado] = wCelulas(d);
          d->Post();
        }
        EXPECT_EQ(wLados[0], wLados[1]) << e << " " << k;
      }
    }
  wRetidas->CommitRetanningConsistentes();
  for (int k = 2; k <= wChave; k += 2)
    for (int e : {1, 2})
      for (const char* c : cColunas) {
        if (Gravado(wCon, e, k, "BDCHAVE") == "<0 linhas>") continue;
        EXPECT_EQ(Gravado(wCon, e, k, c), Gravado(wCon, e, k + 1, c)) << e << " " << k << " " << c;
        EXPECT_NE(Gravado(wCon, e, k, c), "<null>") << e << " " << k << " " << c;
      }
  EXPECT_EQ(wCon.ConsultaSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDVALORNOTA = 0 AND BDSERIE IS NULL")[0][0].AsInt64(),
            4 * 2 * 2);
  EXPECT_EQ(wCon.ConsultaSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENT")[0][0].AsInt64(), wChave);

  // Into the session table and back: the columns defined anew each time, the list's places with them.
  std::unique_ptr<TDAOFactory> s(
      TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", 0, tpIntegracao, ""));
  for (bool wNaSessao : {false, true, false, true}) {
    SCOPED_TRACE(wNaSessao);
    s->SetHugeFileForTpIntegracao(wNaSessao);
    std::string wLados[2];
    for (int wLado : {0, 1}) {
      s->Append();
      if (wLado == 0)
        s->SetMoedasCampos(cLista, cNovos[1]);
      else
        wSozinhos(s.get(), cNovos[1]);
      wLados[wLado] = wCelulas(s.get()) + wValores(s.get());
      s->Cancel();
    }
    EXPECT_EQ(wLados[0], wLados[1]);
    EXPECT_NE(wLados[0].find("3/8/12,5/0/"), std::string::npos) << wLados[0];
  }

  // Through one object whose query columns change, in another order and without some of the list's
  // columns: each write reaches the column of that name in the columns of the moment.
  auto wPresentes = [&](TDAOFactory* d) {
    std::string w;
    for (const char* c : cColunas) {
      const TField* f = d->FindField(c);
      w += f ? std::to_string(static_cast<int>(f->AsVariant().VarType())) + ":" + f->AsVariant().AsStringDef() + "/" : "-/";
    }
    return w;
  };
  std::unique_ptr<TDAOFactory> c(Entradas(tpTable));
  for (const char* wConsulta : {"SELECT * FROM OKA_EMP_TMOVENT",
                                "SELECT BDVLRMOEDA, BDCHAVE, BDVALORNOTA, BDCODEMP FROM OKA_EMP_TMOVENT",
                                "SELECT BDCODEMP, BDCHAVE, BDCODTER, BDDESCONTONOTA, BDVALORNOTA FROM OKA_EMP_TMOVENT"}) {
    SCOPED_TRACE(wConsulta);
    c->CommandText(wConsulta, eaNone, 0);
    std::string wLados[2];
    for (int wLado : {0, 1}) {
      c->Append();
      if (wLado == 0)
        c->SetMoedasCampos(cLista, cNovos[0]);
      else
        wSozinhos(c.get(), cNovos[0]);
      wLados[wLado] = wPresentes(c.get());
      c->Cancel();
    }
    EXPECT_EQ(wLados[0], wLados[1]);
    EXPECT_NE(wLados[0].find(Variant(Currency(9)).AsStringDef()), std::string::npos) << wLados[0];
  }

  // A child hanging on the parent's amount: rows it appends after the parent's amount was written
  // (once the child had looked at the parent's new row) hang on that amount.
  std::unique_ptr<TDAOFactory> p(
      TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", 0, tpIntegracao, ""));
  std::unique_ptr<TDAOFactory> f(TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoSaida",
                                                     "OKA_EMP_TMOVSAI", 0, tpIntegracao, ""));
  p->AddAggregateDAO(f.get());
  f->SetMasterFields("BDCODEMP;BDVALORNOTA");
  for (int e : {1, 2}) {
    p->Append();
    p->FN("BDCODEMP").SetAsInteger(e);
    p->FN("BDCHAVE").SetAsInteger(50);
    EXPECT_EQ(f->RecordCount(), 0);
    p->SetMoedasCampos(cLista, cNovos[e - 1]);
    for (int k : {1, 2}) {
      f->Append();
      f->FN("BDCHAVE").SetAsInteger(e * 10 + k);
      f->Post();
    }
    p->Post();
  }
  // A new parent row of company 1: once its amount is written, the child shows the rows hanging on
  // that company and amount (those of key 50).
  p->Append();
  p->FN("BDCODEMP").SetAsInteger(1);
  p->FN("BDCHAVE").SetAsInteger(51);
  EXPECT_EQ(f->RecordCount(), 0);
  p->SetMoedasCampos(cLista, cNovos[0]);
  EXPECT_EQ(f->RecordCount(), 2);
  p->Cancel();
  for (int e : {1, 2}) {
    ASSERT_TRUE(VaiA(p.get(), e, 50));
    std::vector<std::string> wFilhos;
    for (f->First(); !f->Eof(); f->Next())
      wFilhos.push_back(f->FN("BDCODEMP").AsString() + "/" + f->FN("BDCHAVE").AsString() + "/" +
                        f->FN("BDVALORNOTA").AsCurrency().ToString(','));
    const std::string v = cNovos[e - 1][0].ToString(',');
    const std::string c = std::to_string(e);
    EXPECT_EQ(wFilhos, (std::vector<std::string>{c + "/" + c + "1/" + v, c + "/" + c + "2/" + v})) << e;
  }
  EXPECT_TRUE(teste::LivrosConferem(wCon));
  EXPECT_TRUE(teste::OrfaosDocumentos(wCon).empty());
}

// Amounts written together with a writer's "not given" marker (-1): a value not above it leaves
// its cell as it is (null in an appended row, the stored amount in an edit), one above it (a small
// negative one, a zero) is written; the stored rows are those of the values given written alone.
TEST(EscritaCelula, AmountsNotGivenLeaveTheirCellsAsTheyAre) {
  static const TListaColunasDAO cLista{&"BDVALORNOTA"_dao, &"BDDESCONTONOTA"_dao, &"BDVLRMOEDA"_dao, &"BDCODTER"_dao};
  const char* const cColunas[] = {"BDVALORNOTA", "BDDESCONTONOTA", "BDVLRMOEDA", "BDCODTER"};
  const Currency cNaoDado(-1);
  const struct {
    const char* Caso;
    Currency Valores[4];
  } cCasos[] = {
      {"todos dados", {Currency::Parse("1.234,56"), Currency(0), Currency::Parse("0,0001"), Currency(7)}},
      {"nenhum dado", {Currency(-1), Currency(-1), Currency::Parse("-1,5"), Currency(-3)}},
      {"alguns dados", {Currency(-1), Currency::Parse("-0,5"), Currency(-1), Currency(12)}},
  };
  const Currency cPrimeiros[4] = {Currency(5), Currency(6), Currency(-1), Currency(8)};
  auto wSozinhos = [&](TDAOFactory* d, const Currency (&prValores)[4]) {
    for (size_t i = 0; i < cLista.Tamanho(); ++i)
      if (prValores[i] > cNaoDado) d->SetMoedaCampo(d->FindField(cLista[i])->Index(), prValores[i]);
  };
  auto wCelulas = [&](TDAOFactory* d) {
    std::string w;
    for (const char* c : cColunas) {
      const Variant v = d->FN(c).AsVariant();
      w += std::to_string(static_cast<int>(v.VarType())) + ":" + v.AsStringDef() + "/";
    }
    return w;
  };
  teste::TBancoTeste wBanco;
  TConexaoBanco& wCon = wBanco.Conexao();
  std::unique_ptr<TDAOFactory> d(Entradas(tpTable));
  int wChave = 100;
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Caso);
    wChave += 2;
    for (bool wEdicao : {false, true}) {
      std::string wLados[2];
      for (int wLado : {0, 1}) {
        if (!wEdicao) {
          d->Append();
          d->FN("BDCODEMP").SetAsInteger(1);
          d->FN("BDCHAVE").SetAsInteger(wChave + wLado);
          // An edited row starts from amounts of its own, one of them not given.
          d->SetMoedasDadas(cLista, cPrimeiros, cNaoDado);
        } else {
          ASSERT_TRUE(VaiA(d.get(), 1, wChave + wLado));
          d->Edit();
        }
        if (wLado == 0)
          d->SetMoedasDadas(cLista, c.Valores, cNaoDado);
        else
          wSozinhos(d.get(), c.Valores);
        wLados[wLado] = wCelulas(d.get());
        d->Post();
      }
      EXPECT_EQ(wLados[0], wLados[1]) << wEdicao;
    }
    for (const char* k : cColunas) EXPECT_EQ(Gravado(wCon, 1, wChave, k), Gravado(wCon, 1, wChave + 1, k)) << k;
  }
  // The amounts not given kept the first ones: null where none was given, the first one otherwise.
  for (const char* wCondicao :
       {"BDCHAVE = 102 AND BDVALORNOTA = 1234.56 AND BDDESCONTONOTA = 0 AND BDVLRMOEDA = 0.0001 AND BDCODTER = 7",
        "BDCHAVE = 104 AND BDVALORNOTA = 5 AND BDDESCONTONOTA = 6 AND BDVLRMOEDA IS NULL AND BDCODTER = 8",
        "BDCHAVE = 106 AND BDVALORNOTA = 5 AND BDDESCONTONOTA = -0.5 AND BDVLRMOEDA IS NULL AND BDCODTER = 12"})
    EXPECT_EQ(wCon.ConsultaSQL(std::string("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1 AND ") + wCondicao)[0][0]
                  .AsInt64(),
              1)
        << wCondicao;
  EXPECT_TRUE(teste::LivrosConferem(wCon));
  EXPECT_TRUE(teste::OrfaosDocumentos(wCon).empty());
}

}  // namespace EscritaCelulaTest_
