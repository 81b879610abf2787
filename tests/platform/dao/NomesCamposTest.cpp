// Columns found by name in the in-memory datasets while their columns change: a name not found
// before and defined since, columns redefined in another order, the same text buffer holding
// one name after another, names in lower case or with blanks.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoIgual.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

TEST(NomesCamposTest, ClientDataSetFindsEachNameAsItsColumnsAreRedefinedAndOneBufferHoldsAnotherName) {
  TClientDataSet d(nullptr);
  d.AddFieldDef("BDA", ftInteger);
  d.AddFieldDef("BDB", ftString, 10);
  EXPECT_FALSE(d.TemCampo("BDC"));
  d.AddFieldDef("BDC", ftInteger);
  EXPECT_TRUE(d.TemCampo("BDC"));
  d.CreateDataSet();
  d.Append();
  d.SetValue("BDA", Variant(1));
  d.SetValue("BDB", Variant(std::string("b")));
  d.SetValue("BDC", Variant(3));
  d.Post();
  // One buffer, its text changed in place: each name answers its own column.
  std::string wNome = "BDA";
  wNome.reserve(32);
  const char* wOnde = wNome.data();
  struct TCaso {
    const char* Nome;
    std::string Esperado;
  };
  const TCaso cCasos[] = {{"BDA", "1"}, {"BDB", "b"}, {"BDC", "3"}, {"bdb", "b"}, {" BDC ", "3"}, {"BDA", "1"}};
  for (const auto& c : cCasos) {
    wNome.assign(c.Nome);
    ASSERT_EQ(wNome.data(), wOnde);
    EXPECT_EQ(d.AsString(wNome), c.Esperado) << c.Nome;
  }
  wNome.assign("BDX");
  EXPECT_FALSE(d.TemCampo(wNome));
  // Redefined in another order, without one of them.
  d.Close();
  d.ClearFieldDefs();
  d.AddFieldDef("BDC", ftInteger);
  d.AddFieldDef("BDA", ftInteger);
  d.CreateDataSet();
  d.Append();
  d.SetValue("BDA", Variant(10));
  d.SetValue("BDC", Variant(30));
  d.Post();
  EXPECT_EQ(d.AsInteger("BDA"), 10);
  EXPECT_EQ(d.AsInteger("BDC"), 30);
  EXPECT_FALSE(d.TemCampo("BDB"));
  EXPECT_EQ(d.FieldName(0), "BDC");
}

namespace NomesCamposTest_ {

class NomesCamposDAOTest : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
};

}  // namespace NomesCamposTest_

using namespace NomesCamposTest_;

TEST_F(NomesCamposDAOTest, ADataAccessObjectFindsEachNameAsItsQueryColumnsChange) {
  TConexaoBanco& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDSERIE, BDCODTER) VALUES (1, 7, 'S', 70)");
  std::unique_ptr<TDAOFactory> d(
      TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", 0, tpTable, ""));
  d->CommandText("SELECT BDCODEMP, BDCHAVE FROM OKA_EMP_TMOVENT", eaNone, 0);
  EXPECT_EQ(d->FindField("BDSERIE"), nullptr);
  EXPECT_EQ(d->FieldByName("BDCHAVE").AsInteger(), 7);
  d->CommandText("SELECT BDSERIE, BDCODTER, BDCHAVE FROM OKA_EMP_TMOVENT", eaNone, 0);
  ASSERT_NE(d->FindField("BDSERIE"), nullptr);
  EXPECT_EQ(d->FieldByName("BDSERIE").AsString(), "S");
  EXPECT_EQ(d->FieldByName("BDCHAVE").AsInteger(), 7);
  EXPECT_EQ(d->FindField("BDCODEMP"), nullptr);
  std::string wNome = "BDCODTER";
  wNome.reserve(32);
  EXPECT_EQ(d->FieldByName(wNome).AsInteger(), 70);
  wNome.assign("bdchave");
  EXPECT_EQ(d->FieldByName(wNome).AsInteger(), 7);
  wNome.assign("BDSERIE");
  EXPECT_EQ(d->FieldByName(wNome).AsString(), "S");
}

// One column handle read through datasets whose columns differ and change: each read answers the
// column of that name in the dataset read, as the name itself does — after the columns are
// redefined in another order, when a column absent at the first read is added, on another dataset
// of another order read in turn, on a new dataset made where a freed one was, by a copy of the
// handle; a column missing gives the message the name gives; values read where no row is current
// are the type's empty values.
TEST(NomesCamposTest, AColumnHandleFollowsEachDatasetsColumnsAsTheNameDoes) {
  const TColunaCDS cB("bdB");
  const TColunaCDS& cC = "BDC"_cds;
  auto wDefine = [](TClientDataSet& d, const std::vector<std::string>& prNomes) {
    d.Close();
    d.ClearFieldDefs();
    for (const std::string& n : prNomes) d.AddFieldDef(n, n == "BDB" ? ftString : ftInteger, 10);
    d.CreateDataSet();
    d.Append();
    for (const std::string& n : prNomes)
      d.SetValue(n, n == "BDB" ? Variant(std::string("b") + std::to_string(prNomes.size())) : Variant(static_cast<int>(n[2])));
    d.Post();
  };
  auto wUm = std::make_unique<TClientDataSet>(nullptr);
  TClientDataSet wDois(nullptr);
  wDefine(wDois, {"BDC", "BDX", "BDB"});
  struct TCaso {
    const char* Passo;
    std::vector<std::string> Colunas;  // of the first dataset
    bool Recria;                       // a new first dataset, in the freed one's place
  };
  const TCaso cCasos[] = {
      {"A e B", {"BDA", "BDB"}, false},
      {"C acrescentada", {"BDA", "BDB", "BDC"}, false},
      {"outra ordem", {"BDC", "BDB", "BDA"}, false},
      {"B some", {"BDC", "BDA"}, false},
      {"recriado", {"BDB", "BDA", "BDY", "BDC"}, true},
      {"mesmas colunas de novo", {"BDB", "BDA", "BDY", "BDC"}, false},
  };
  for (const TCaso& k : cCasos) {
    if (k.Recria) {
      wUm.reset();
      wUm = std::make_unique<TClientDataSet>(nullptr);
    }
    wDefine(*wUm, k.Colunas);
    // Each dataset in turn, twice, by the handles, a copy of one and the names.
    const TColunaCDS wCopia(cC);
    for (int wVez = 0; wVez < 2; ++wVez)
      for (TClientDataSet* d : {wUm.get(), &wDois}) {
        SCOPED_TRACE(std::string(k.Passo) + (d == &wDois ? " (segundo)" : " (primeiro)") + " vez " + std::to_string(wVez));
        EXPECT_EQ(d->TemCampo(cB), d->TemCampo("BDB"));
        EXPECT_EQ(d->TemCampo(cC), d->TemCampo("BDC"));
        if (d->TemCampo("BDB")) {
          EXPECT_EQ(d->AsString(cB), d->AsString("BDB"));
          EXPECT_EQ(d->Value(cB), d->Value("BDB"));
        } else {
          try {
            (void)d->AsString(cB);
            ADD_FAILURE() << "sem BDB";
          } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find("Campo bdB não encontrado"), std::string::npos) << e.what();
          }
        }
        if (d->TemCampo("BDC")) {
          EXPECT_EQ(d->AsInteger(cC), 'C');
          EXPECT_EQ(d->AsInteger(wCopia), 'C');
          EXPECT_EQ(d->AsCurrency(cC), Currency(static_cast<int>('C')));
          EXPECT_EQ(d->AsFloat(cC), static_cast<double>('C'));
        }
      }
    // Written by the handle: the row holds it under the name.
    if (wUm->TemCampo("BDC")) {
      wUm->Edit();
      wUm->SetValue(cC, Variant(std::string("90")));
      wUm->Post();
      EXPECT_EQ(wUm->AsInteger("BDC"), 90) << k.Passo;
      wUm->Edit();
      wUm->SetValue("BDC", Variant(static_cast<int>('C')));
      wUm->Post();
    }
  }
  // No current row: empty values, by handle as by name.
  wDois.EmptyDataSet();
  EXPECT_EQ(wDois.AsInteger(cC), 0);
  EXPECT_EQ(wDois.AsString(cB), "");
  EXPECT_TRUE(wDois.Value(cB).IsNull());
  // Outside an edit a write is refused.
  EXPECT_THROW(wDois.SetValue(cC, Variant(1)), Exception);
}

// One handle read in turn through more datasets than it keeps at once, each with the column at
// another place (or without it): every read answers that dataset's own column, round after round,
// and after one of them is defined again.
TEST(NomesCamposTest, AHandleReadThroughManyDatasetsInTurnAnswersEachOnesColumn) {
  std::vector<std::unique_ptr<TClientDataSet>> wDados;
  auto wDefine = [](TClientDataSet& d, int prAntes, bool prComColuna) {
    d.Close();
    d.ClearFieldDefs();
    for (int k = 0; k < prAntes; ++k) d.AddFieldDef("BDX" + std::to_string(k), ftInteger);
    if (prComColuna) d.AddFieldDef("BDALVO", ftInteger);
    d.CreateDataSet();
    d.Append();
    if (prComColuna) d.SetValue("BDALVO", Variant(100 + prAntes));
    d.Post();
  };
  for (int i = 0; i < 40; ++i) {
    wDados.push_back(std::make_unique<TClientDataSet>(nullptr));
    wDefine(*wDados.back(), i, i != 4);
  }
  const TColunaCDS& c = "BDALVO"_cds;
  for (int wVolta = 0; wVolta < 3; ++wVolta) {
    if (wVolta == 2) wDefine(*wDados[1], 7, true);
    for (size_t i = 0; i < wDados.size(); ++i) {
      SCOPED_TRACE("volta " + std::to_string(wVolta) + ", conjunto " + std::to_string(i));
      const int wAntes = wVolta == 2 && i == 1 ? 7 : static_cast<int>(i);
      ASSERT_EQ(wDados[i]->TemCampo(c), i != 4);
      if (i != 4) {
        EXPECT_EQ(wDados[i]->AsInteger(c), 100 + wAntes);
      }
    }
  }
}

// Names of every length a column name can have, each beside names that differ from it in one
// character only (at every place), asked through one buffer that holds one name after another:
// each finds its own column, never its neighbour's, in a dataset and in a data-access object.
TEST(NomesCamposTest, NamesThatDifferInOneCharacterAtAnyPlaceFindTheirOwnColumns) {
  TClientDataSet d(nullptr);
  std::vector<std::string> wNomes;
  for (size_t n = 1; n <= 31; ++n) {
    const std::string wBase(n, 'A');
    wNomes.push_back(wBase);
    for (size_t k = 0; k < n; ++k) {
      std::string w = wBase;
      w[k] = 'B';
      wNomes.push_back(w);
    }
  }
  for (const auto& c : wNomes) d.AddFieldDef(c, ftInteger);
  d.CreateDataSet();
  d.Append();
  for (size_t i = 0; i < wNomes.size(); ++i) d.SetValue(wNomes[i], Variant(static_cast<int>(i)));
  d.Post();
  char wBuffer[32];
  for (int wVez = 0; wVez < 2; ++wVez)  // the second time every name is in the memo
    for (size_t i = 0; i < wNomes.size(); ++i) {
      std::memcpy(wBuffer, wNomes[i].data(), wNomes[i].size());
      ASSERT_EQ(d.AsInteger(std::string_view(wBuffer, wNomes[i].size())), static_cast<int>(i)) << wNomes[i] << " " << wVez;
    }
  // From the same buffer: two changed characters, one character more than a column name can have.
  std::memcpy(wBuffer, "BAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAB", 32);
  EXPECT_TRUE(d.TemCampo(std::string_view(wBuffer, 31)));
  EXPECT_FALSE(d.TemCampo(std::string_view(wBuffer, 32)));
  wBuffer[30] = 'B';
  EXPECT_FALSE(d.TemCampo(std::string_view(wBuffer, 31)));
  EXPECT_TRUE(d.TemCampo(std::string_view(wBuffer + 1, 30)));
}

// One column handle of the data-access objects read through two objects whose query columns differ
// and change, in turn: each read answers the column of that name in the object read, as the name
// does — absent at first and present after the query changes, in another order, a missing column
// giving the message the name gives.
TEST_F(NomesCamposDAOTest, AColumnHandleFollowsEachObjectsColumnsAsTheNameDoes) {
  TConexaoBanco& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDSERIE, BDCODTER) VALUES (1, 7, 'S', 70)");
  auto wCria = [] {
    return std::unique_ptr<TDAOFactory>(
        TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", 0, tpTable, ""));
  };
  std::unique_ptr<TDAOFactory> a = wCria(), b = wCria();
  const TColunaDAO& cSerie = "BDSERIE"_dao;
  const TColunaDAO& cTer = "bdCodTer"_dao;
  const struct {
    const char* ConsultaA;
    const char* ConsultaB;
  } cPassos[] = {
      {"SELECT BDCODEMP, BDCHAVE FROM OKA_EMP_TMOVENT", "SELECT BDCODTER, BDSERIE FROM OKA_EMP_TMOVENT"},
      {"SELECT BDSERIE, BDCODTER, BDCHAVE FROM OKA_EMP_TMOVENT", "SELECT BDCHAVE FROM OKA_EMP_TMOVENT"},
      {"SELECT BDCHAVE, BDCODTER FROM OKA_EMP_TMOVENT", "SELECT BDSERIE, BDCHAVE, BDCODTER FROM OKA_EMP_TMOVENT"},
  };
  for (const auto& p : cPassos) {
    a->CommandText(p.ConsultaA, eaNone, 0);
    b->CommandText(p.ConsultaB, eaNone, 0);
    for (int wVez = 0; wVez < 2; ++wVez)
      for (TDAOFactory* d : {a.get(), b.get(), a.get()}) {
        const std::string wOnde = std::string(d == a.get() ? p.ConsultaA : p.ConsultaB);
        EXPECT_EQ(d->FindField(cSerie), d->FindField("BDSERIE")) << wOnde;
        EXPECT_EQ(d->FindField(cTer), d->FindField("BDCODTER")) << wOnde;
        EXPECT_EQ(d->CampoTexto(cSerie), d->FindField("BDSERIE") ? "S" : "") << wOnde;
        EXPECT_EQ(TDAOFactory::CampoInteiro(d, cTer), d->FindField("BDCODTER") ? 70 : 0) << wOnde;
        if (!d->FindField("BDSERIE")) {
          std::string wPeloNome, wPeloHandle;
          try {
            d->FieldByName("BDSERIE");
          } catch (const std::exception& e) {
            wPeloNome = e.what();
          }
          try {
            d->FieldByName(cSerie);
          } catch (const std::exception& e) {
            wPeloHandle = e.what();
          }
          EXPECT_FALSE(wPeloNome.empty());
          EXPECT_EQ(wPeloHandle, wPeloNome) << wOnde;
        }
      }
  }
  EXPECT_EQ(TDAOFactory::CampoInteiro(nullptr, cTer), 0);
}

// One column handle read through an object as it moves to its session table and back (its columns
// defined anew each time, the session's own columns there only): each read answers the column of
// that name in the columns of the moment, as the name does, and a value written by handle in the
// session table reads back by name.
TEST_F(NomesCamposDAOTest, AColumnHandleFollowsAnObjectIntoItsSessionTableAndBack) {
  std::unique_ptr<TDAOFactory> d(
      TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", 0, tpIntegracao, ""));
  const TColunaDAO& cSessao = "BDSESSAO"_dao;
  const TColunaDAO& cSerie = "BDSERIE"_dao;
  for (bool wNaSessao : {false, true, false, true}) {
    d->SetHugeFileForTpIntegracao(wNaSessao);
    const std::string wOnde = d->GetTableName();
    for (int wVez = 0; wVez < 2; ++wVez) {
      EXPECT_EQ(d->FindField(cSessao) != nullptr, wNaSessao) << wOnde;
      EXPECT_EQ(d->FindField(cSessao), d->FindField("BDSESSAO")) << wOnde;
      ASSERT_NE(d->FindField(cSerie), nullptr) << wOnde;
      EXPECT_EQ(d->FindField(cSerie), d->FindField("BDSERIE")) << wOnde;
      EXPECT_EQ(d->FieldByName(cSerie).FieldName(), "BDSERIE") << wOnde;
    }
  }
  d->Append();
  d->FieldByName(cSessao).SetAsInteger(5);
  d->FieldByName(cSerie).SetAsString("S1");
  EXPECT_EQ(d->FieldByName("BDSESSAO").AsInteger(), 5);
  EXPECT_EQ(d->FieldByName("BDSERIE").AsString(), "S1");
  EXPECT_EQ(d->CampoTexto(cSerie), "S1");
  d->Cancel();
}

// The typed reads by handle (CampoInteiro, CampoMoeda, CampoTexto) answer as the field's own getters
// for every kind of cell: one already of the kind asked for, null, blank text, a number or text to
// convert, a date read as text, a value out of range or not a number (the same error); and the
// type's empty value where no row is current.
TEST_F(NomesCamposDAOTest, TypedReadsByHandleAnswerAsTheFieldsGettersForEveryKindOfCell) {
  std::unique_ptr<TDAOFactory> d(
      TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", 0, tpTable, ""));
  const char* cConsulta =
      "SELECT 70 AS C_INT, CAST(3000000000 AS BIGINT) AS C_BIG, CAST(' 12' AS VARCHAR(10)) AS C_TXTNUM, "
      "CAST('  ' AS VARCHAR(10)) AS C_BRANCO, CAST(NULL AS INTEGER) AS C_NULO, "
      "CAST(1.5 AS NUMERIC(15, 4)) AS C_MOEDA, CAST(2.25 AS DOUBLE PRECISION) AS C_REAL, "
      "DATE '2024-03-05' AS C_DATA, TIMESTAMP '2024-03-05 10:11:12' AS C_HORA, "
      "CAST('abc' AS VARCHAR(10)) AS C_TEXTO FROM RDB$DATABASE";
  const struct {
    const TColunaDAO* Handle;
    const char* Nome;
  } cColunas[] = {{&"C_INT"_dao, "C_INT"},       {&"C_BIG"_dao, "C_BIG"},     {&"C_TXTNUM"_dao, "C_TXTNUM"},
                  {&"C_BRANCO"_dao, "C_BRANCO"}, {&"C_NULO"_dao, "C_NULO"},   {&"C_MOEDA"_dao, "C_MOEDA"},
                  {&"C_REAL"_dao, "C_REAL"},     {&"C_DATA"_dao, "C_DATA"},   {&"C_HORA"_dao, "C_HORA"},
                  {&"C_TEXTO"_dao, "C_TEXTO"}};
  // A read's answer as text, or its error's message.
  auto wLe = [](auto prLeitura) {
    try {
      return "= " + prLeitura();
    } catch (const std::exception& e) {
      return std::string("! ") + e.what();
    }
  };
  for (const char* wFiltro : {"", " WHERE 1 = 0"}) {
    d->CommandText(std::string(cConsulta) + wFiltro, eaNone, 0);
    for (const auto& c : cColunas) {
      const std::string wOnde = std::string(c.Nome) + wFiltro;
      TField& f = d->FieldByName(c.Nome);
      EXPECT_EQ(wLe([&] { return std::to_string(d->CampoInteiro(*c.Handle)); }),
                wLe([&] { return std::to_string(f.AsInteger()); }))
          << wOnde;
      EXPECT_EQ(wLe([&] { return d->CampoMoeda(*c.Handle).ToString(','); }),
                wLe([&] { return f.AsCurrency().ToString(','); }))
          << wOnde;
      EXPECT_EQ(wLe([&] { return d->CampoTexto(*c.Handle); }), wLe([&] { return f.AsString(); })) << wOnde;
      for (const char* wTexto : {"", "abc", "ABC", "12", "ab"})
        EXPECT_EQ(wLe([&] { return std::to_string(CampoTextoIgual(d.get(), *c.Handle, wTexto)); }),
                  wLe([&] { return std::to_string(SameText(Trim(f.AsString()), wTexto)); }))
            << wOnde << " = '" << wTexto << "'";
    }
  }
  // The kinds the reads answer in one look at the cell, as stored.
  d->CommandText(cConsulta, eaNone, 0);
  EXPECT_EQ(d->CampoInteiro("C_INT"_dao), 70);
  EXPECT_EQ(d->CampoMoeda("C_MOEDA"_dao), Currency::Parse("1,5"));
  EXPECT_EQ(d->CampoTexto("C_TEXTO"_dao), "abc");
  EXPECT_EQ(d->CampoInteiro("C_TXTNUM"_dao), 12);
  EXPECT_EQ(d->CampoTexto("C_DATA"_dao), "05/03/2024");
}

// A value written into a row of an in-memory dataset is kept as its column's kind, whatever kind
// it came as, by name or by handle, into a new row and into one being edited; a value of the
// column's kind (or a null) is kept as it came, a text into a cell that held a longer one too.
TEST(NomesCamposTest, ClientDataSetKeepsEachValueAsItsColumnsKindWhateverKindItCameAs) {
  TClientDataSet d(nullptr);
  d.AddFieldDef("BDINT", ftInteger);
  d.AddFieldDef("BDREAL", ftFloat);
  d.AddFieldDef("BDMOEDA", ftCurrency);
  d.AddFieldDef("BDTEXTO", ftString, 40);
  d.AddFieldDef("BDDATA", ftDate);
  d.CreateDataSet();
  static const cds::TColunaFixa<TClientDataSet> cTexto("BDTEXTO");
  struct TCaso {
    const char* Coluna;
    Variant Valor;
    TVarType Tipo;
    std::string Texto;
  };
  const std::vector<TCaso> cCasos = {
      {"BDINT", Variant(7), TVarType::Integer, "7"},
      {"BDINT", Variant(std::string("42")), TVarType::Integer, "42"},
      {"BDINT", Variant(3.0), TVarType::Integer, "3"},
      {"BDINT", Variant(), TVarType::Null, ""},
      {"BDREAL", Variant(2.5), TVarType::Float, Variant(2.5).AsString()},
      {"BDREAL", Variant(4), TVarType::Float, Variant(4.0).AsString()},
      {"BDMOEDA", Variant(Currency::Parse("12,34")), TVarType::Currency, "12,34"},
      {"BDMOEDA", Variant(5), TVarType::Currency, Currency(5).ToString(',')},
      {"BDTEXTO", Variant(std::string("um texto bem mais comprido que os outros")), TVarType::String,
       "um texto bem mais comprido que os outros"},
      {"BDTEXTO", Variant(std::string("curto")), TVarType::String, "curto"},
      {"BDTEXTO", Variant(15), TVarType::String, "15"},
      {"BDTEXTO", Variant(), TVarType::Null, ""},
      {"BDDATA", Variant(TDateTime(45000.0)), TVarType::DateTime, Variant(TDateTime(45000.0)).AsString()},
  };
  for (bool wEdita : {false, true}) {
    if (wEdita) {
      d.First();
      d.Edit();
    } else {
      d.Append();
    }
    for (const TCaso& c : cCasos)
      for (bool wTemporario : {false, true}) {  // the value as it stands, or a temporary the dataset takes
        const std::string wPasso = std::string(c.Coluna) + " <- " + c.Valor.AsStringDef() + (wEdita ? " (edição)" : "") +
                                   (wTemporario ? " (temporário)" : "");
        const bool wPeloHandle = std::strcmp(c.Coluna, "BDTEXTO") == 0;
        if (wTemporario && wPeloHandle)
          d.SetValue(cTexto, Variant(c.Valor));
        else if (wTemporario)
          d.SetValue(c.Coluna, Variant(c.Valor));
        else if (wPeloHandle)
          d.SetValue(cTexto, c.Valor);
        else
          d.SetValue(c.Coluna, c.Valor);
        const Variant v = d.Value(c.Coluna);
        EXPECT_EQ(v.VarType(), c.Tipo) << wPasso;
        EXPECT_EQ(v.AsStringDef(), c.Texto) << wPasso;
      }
    d.Post();
  }
  EXPECT_EQ(d.RecordCount(), 1);
}
