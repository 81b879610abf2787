// What a data-access object knows of its table's columns and key always comes from the database it
// is opened on, as that database is now: after another program changed the schema, in the next
// test's fresh copy of the same file, in two databases open together, for a table created after
// the first objects of the opening were made or asked for before it existed, and after the
// opening's own statements changed a table.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace MetadadosTabelasTest_U {

const char* const cColunaNova = "BDMETA_EXTRA";

void AcrescentaColuna(TConexaoBanco& prCon) {
  prCon.ExecSQL(std::string("ALTER TABLE OKA_EMP_TMOVENT ADD ") + cColunaNova + " INTEGER");
}

// An entry header written as a table class writes it (the new column too, when the object has it),
// read back from the database; the object's columns as it found them.
struct TGravada {
  bool TemColuna = false;
  int64_t Linhas = 0;
  int64_t ValorColuna = -1;  // the stored value of the new column (-1: no such column)
};

TGravada GravaEntrada(TConexaoBanco& prCon, int prEmp, int prChave) {
  TConexaoBanco* wAntes = TConexaoBanco::TemAtual() ? &TConexaoBanco::Atual() : nullptr;
  TConexaoBanco::DefineAtual(&prCon);
  TGravada w;
  {
    std::unique_ptr<TDAOFactory> d(
        TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", 0, tpTable, ""));
    d->Append();
    d->FN("BDCODEMP").SetAsInteger(prEmp);
    d->FN("BDCHAVE").SetAsInteger(prChave);
    d->FN("BDSERIE").SetAsString("M");
    d->FN("BDVALORNOTA").SetAsCurrency(Currency(10));
    w.TemColuna = d->FindField(cColunaNova) != nullptr;
    if (w.TemColuna) d->FN(cColunaNova).SetAsInteger(prChave * 7);
    d->Post();
  }
  const std::string wOnde = " FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " + std::to_string(prEmp) +
                            " AND BDCHAVE = " + std::to_string(prChave);
  w.Linhas = prCon.ValorSQL("SELECT COUNT(*)" + wOnde).AsInt64();
  const bool wNoBanco =
      prCon.ValorSQL(std::string("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'OKA_EMP_TMOVENT' "
                                 "AND RDB$FIELD_NAME = '") + cColunaNova + "'").AsInt64() > 0;
  if (wNoBanco) w.ValorColuna = prCon.ValorSQL(std::string("SELECT ") + cColunaNova + wOnde).AsInt64Def();
  TConexaoBanco::DefineAtual(wAntes);
  return w;
}

void ConfereBase(TConexaoBanco& prCon) {
  EXPECT_TRUE(teste::LivrosConferem(prCon));
  EXPECT_TRUE(teste::OrfaosDocumentos(prCon).empty());
}

}  // namespace MetadadosTabelasTest_U

using namespace MetadadosTabelasTest_U;

// The same file opened again after another connection added a column; then the next test's copy of
// that file, made equal to the template again, where the column is gone.
TEST(MetadadosTabelas, EachOpeningSeesTheColumnsTheDatabaseHasThen) {
  {
    teste::TBancoTeste wBanco;
    TConexaoBanco& c = wBanco.Conexao();
    const TGravada a = GravaEntrada(c, 1, 1);
    EXPECT_FALSE(a.TemColuna);
    EXPECT_EQ(a.Linhas, 1);
    c.Desconecta();
    {
      auto wOutra = wBanco.NovaConexao();
      AcrescentaColuna(*wOutra);
    }
    c.Conecta(wBanco.Arquivo());
    for (int wVez = 0; wVez < 2; ++wVez) {  // and a second object of the same opening
      const TGravada b = GravaEntrada(c, 1, 2 + wVez);
      EXPECT_TRUE(b.TemColuna) << wVez;
      EXPECT_EQ(b.Linhas, 1) << wVez;
      EXPECT_EQ(b.ValorColuna, (2 + wVez) * 7) << wVez;
    }
    ConfereBase(c);
  }
  {
    teste::TBancoTeste wBanco;  // the same file, equal to the template again
    const TGravada d = GravaEntrada(wBanco.Conexao(), 1, 1);
    EXPECT_FALSE(d.TemColuna);
    EXPECT_EQ(d.Linhas, 1);
    EXPECT_EQ(d.ValorColuna, -1);
    ConfereBase(wBanco.Conexao());
  }
}

// A column added in the opening before the table was first described, then a fresh copy: the copy
// has no such column and its rows are written without it.
TEST(MetadadosTabelas, AFreshCopyNeverInheritsColumnsOfTheLastTestsCopy) {
  {
    teste::TBancoTeste wBanco;
    AcrescentaColuna(wBanco.Conexao());
    const TGravada a = GravaEntrada(wBanco.Conexao(), 1, 1);
    EXPECT_TRUE(a.TemColuna);
    EXPECT_EQ(a.ValorColuna, 7);
  }
  {
    teste::TBancoTeste wBanco;
    const TGravada b = GravaEntrada(wBanco.Conexao(), 1, 1);
    EXPECT_FALSE(b.TemColuna);
    EXPECT_EQ(b.Linhas, 1);
    ConfereBase(wBanco.Conexao());
  }
}

// Two databases open together, one with the column and one without, each written in turn.
TEST(MetadadosTabelas, TwoDatabasesOpenTogetherKeepTheirOwnColumns) {
  teste::TBancoTeste wUm;
  teste::TBancoTeste wDois;
  ASSERT_NE(wUm.Arquivo(), wDois.Arquivo());
  AcrescentaColuna(wDois.Conexao());
  for (int wVez = 1; wVez <= 2; ++wVez) {
    const TGravada a = GravaEntrada(wUm.Conexao(), 1, wVez);
    const TGravada b = GravaEntrada(wDois.Conexao(), 2, wVez);
    EXPECT_FALSE(a.TemColuna) << wVez;
    EXPECT_EQ(a.Linhas, 1) << wVez;
    EXPECT_TRUE(b.TemColuna) << wVez;
    EXPECT_EQ(b.ValorColuna, wVez * 7) << wVez;
  }
  ConfereBase(wUm.Conexao());
  ConfereBase(wDois.Conexao());
}

// A table created after objects of the opening were made: found, with its key, and written.
TEST(MetadadosTabelas, ATableCreatedLaterInTheOpeningIsFoundWithItsKey) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& c = wBanco.Conexao();
  ASSERT_EQ(GravaEntrada(c, 1, 1).Linhas, 1);
  c.ExecSQL("CREATE TABLE TMETA_NOVA (BDCODEMP INTEGER NOT NULL, BDCODIGO INTEGER NOT NULL, BDTEXTO VARCHAR(10), "
            "PRIMARY KEY (BDCODEMP, BDCODIGO))");
  std::unique_ptr<TDAOFactory> d(TDAOFactory::Create(nullptr, "", "", "TMETA_NOVA", 0, tpTable, ""));
  EXPECT_EQ(d->GetPrimaryKeyFields(), (std::vector<std::string>{"BDCODEMP", "BDCODIGO"}));
  for (int k = 1; k <= 2; ++k) {
    d->Append();
    d->FN("BDCODEMP").SetAsInteger(1);
    d->FN("BDCODIGO").SetAsInteger(k);
    d->FN("BDTEXTO").SetAsString("t" + std::to_string(k));
    d->Post();
  }
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM TMETA_NOVA WHERE BDCODEMP = 1").AsInt64(), 2);
  // A table that is not there is still not found.
  std::unique_ptr<TDAOFactory> n(TDAOFactory::Create(nullptr, "", "", "TMETA_NENHUMA", 0, tpTable, ""));
  EXPECT_EQ(n->FindField("BDCODEMP"), nullptr);
  ConfereBase(c);
}

// A column added to the entries' table and then dropped by prMuda: after each change prObjetos
// objects made anew (the second of the same structure as the first) write by the columns the table
// has then (with a stale description the column would be left out, or written to a table that has
// it no more).
void ConfereMudancasDeColuna(TConexaoBanco& c, const std::function<void(const char*)>& prMuda, int prObjetos) {
  ASSERT_FALSE(GravaEntrada(c, 1, 1).TemColuna);
  const struct {
    const char* DDL;
    bool TemColuna;
  } cPassos[] = {
      {"ALTER TABLE OKA_EMP_TMOVENT ADD BDMETA_EXTRA INTEGER", true},
      {"ALTER TABLE OKA_EMP_TMOVENT DROP BDMETA_EXTRA", false},
  };
  int wChave = 1;
  for (const auto& p : cPassos) {
    prMuda(p.DDL);
    for (int wVez = 0; wVez < prObjetos; ++wVez) {
      const TGravada g = GravaEntrada(c, 1, ++wChave);
      EXPECT_EQ(g.TemColuna, p.TemColuna) << p.DDL << " " << wVez;
      EXPECT_EQ(g.Linhas, 1) << p.DDL << " " << wVez;
      EXPECT_EQ(g.ValorColuna, p.TemColuna ? wChave * 7 : -1) << p.DDL << " " << wVez;
    }
  }
  ConfereBase(c);
}

// The opening's own statements change the structure: a column added and then dropped through the
// connection after the table was described.
TEST(MetadadosTabelas, TheOpeningsOwnChangesOfATableAreSeenByTheNextObject) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& c = wBanco.Conexao();
  ConfereMudancasDeColuna(c, [&](const char* prDDL) { c.ExecSQL(prDDL); }, 2);
}

// The same changes run as a script of a data object (as a routine's script may hold them).
TEST(MetadadosTabelas, AScriptsChangesOfATableAreSeenByTheNextObject) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& c = wBanco.Conexao();
  std::unique_ptr<TDAOFactory> s(TDAOFactory::Create(nullptr, "", "", "TUSUARIO", 0, tpTable, ""));
  ConfereMudancasDeColuna(
      c, [&](const char* prDDL) { ASSERT_EQ(s->Executa_Script(std::vector<std::string>{prDDL}), "") << prDDL; }, 1);
}

// A table asked for before it exists is not found, again and again; created through the connection,
// it is found with its key and written; dropped, it is not found any more.
TEST(MetadadosTabelas, ATableAskedForBeforeItIsCreatedIsFoundOnceItIs) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& c = wBanco.Conexao();
  for (int wVez = 0; wVez < 2; ++wVez) {
    std::unique_ptr<TDAOFactory> n(TDAOFactory::Create(nullptr, "", "", "TMETA_DEPOIS", 0, tpTable, ""));
    EXPECT_EQ(n->FindField("BDCODIGO"), nullptr) << wVez;
  }
  c.ExecSQL("CREATE TABLE TMETA_DEPOIS (BDCODIGO INTEGER NOT NULL, BDTEXTO VARCHAR(10), PRIMARY KEY (BDCODIGO))");
  {
    std::unique_ptr<TDAOFactory> d(TDAOFactory::Create(nullptr, "", "", "TMETA_DEPOIS", 0, tpTable, ""));
    EXPECT_EQ(d->GetPrimaryKeyFields(), (std::vector<std::string>{"BDCODIGO"}));
    ASSERT_NE(d->FindField("BDTEXTO"), nullptr);
    d->Append();
    d->FN("BDCODIGO").SetAsInteger(1);
    d->FN("BDTEXTO").SetAsString("um");
    d->Post();
  }
  EXPECT_EQ(c.ValorSQL("SELECT BDTEXTO FROM TMETA_DEPOIS WHERE BDCODIGO = 1").AsString(), "um");
  c.ExecSQL("DROP TABLE TMETA_DEPOIS");
  std::unique_ptr<TDAOFactory> n(TDAOFactory::Create(nullptr, "", "", "TMETA_DEPOIS", 0, tpTable, ""));
  EXPECT_EQ(n->FindField("BDCODIGO"), nullptr);
  ConfereBase(c);
}

// The key each table is written by, as the catalogue holds it: tables of the schema, a key whose
// columns are not in the table's order (the key's order stands), a table without a key and a view
// (found, with their columns, and no key), each asked for first in the opening and then again.
TEST(MetadadosTabelas, EachTableIsFoundWithItsKeyInTheKeysOrder) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& c = wBanco.Conexao();
  c.ExecSQL("CREATE TABLE TMETA_ORDEM (BDA INTEGER NOT NULL, BDB INTEGER NOT NULL, BDC INTEGER NOT NULL, "
            "PRIMARY KEY (BDC, BDA))");
  c.ExecSQL("CREATE TABLE TMETA_SEMCHAVE (BDA INTEGER, BDTEXTO VARCHAR(10))");
  c.ExecSQL("CREATE VIEW VMETA_ORDEM (BDA, BDC) AS SELECT BDA, BDC FROM TMETA_ORDEM");
  const struct {
    const char* Tabela;
    const char* Coluna;  // a column the object must have
    std::vector<std::string> Chave;
  } cCasos[] = {
      {"OKA_EMP_TMOVSER", "BDCODTER", {"BDCODEMP", "BDCHAVE"}},
      {"TTERCEIRO_REF", "BDNOMETER", {"BDCODTER", "BDREFEMP"}},
      {"TMETA_ORDEM", "BDB", {"BDC", "BDA"}},
      {"TMETA_SEMCHAVE", "BDTEXTO", {}},
      {"VMETA_ORDEM", "BDC", {}},
  };
  for (int wVez = 0; wVez < 2; ++wVez)
    for (const auto& k : cCasos) {
      std::unique_ptr<TDAOFactory> d(TDAOFactory::Create(nullptr, "", "", k.Tabela, 0, tpTable, ""));
      EXPECT_EQ(d->GetPrimaryKeyFields(), k.Chave) << k.Tabela << " " << wVez;
      EXPECT_NE(d->FindField(k.Coluna), nullptr) << k.Tabela << " " << wVez;
    }
  // Written by its key, in the key's order, and read back.
  {
    std::unique_ptr<TDAOFactory> d(TDAOFactory::Create(nullptr, "", "", "TMETA_ORDEM", 0, tpTable, ""));
    for (int i = 1; i <= 2; ++i) {
      d->Append();
      d->FN("BDA").SetAsInteger(i);
      d->FN("BDB").SetAsInteger(10 * i);
      d->FN("BDC").SetAsInteger(7);
      d->Post();
    }
  }
  EXPECT_EQ(c.ValorSQL("SELECT SUM(BDB) FROM TMETA_ORDEM WHERE BDC = 7").AsInt64(), 30);
  ConfereBase(c);
}

// The columns of a query's result, for an object of a table: a column the table has, whatever
// reads it (the table itself, a derived table, a union, a renamed column, another table's column
// of the same name), takes the table's size and is written; a column the table lacks keeps the
// result's size and is not written. Read at once and read only forwards, and written by a row of
// each result.
TEST(MetadadosTabelas, AQuerysColumnsTakeTheTablesSizesWhereTheTableHasThem) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& c = wBanco.Conexao();
  c.ExecSQL("CREATE TABLE TMETA_CONSULTA (BDA INTEGER NOT NULL PRIMARY KEY, BDCURTO VARCHAR(5), "
            "BDLONGO VARCHAR(20))");
  c.ExecSQL("CREATE TABLE TMETA_OUTRA (BDA INTEGER, BDCURTO VARCHAR(30), BDSO VARCHAR(7))");
  c.ExecSQL("INSERT INTO TMETA_CONSULTA (BDA, BDCURTO, BDLONGO) VALUES (1, 'abc', 'longo')");
  c.ExecSQL("INSERT INTO TMETA_OUTRA (BDA, BDCURTO, BDSO) VALUES (1, 'outra', 'so')");
  const struct {
    const char* SQL;
    int TamanhoCurto;  // BDCURTO's size
    int TamanhoSo;     // BDSO's size (0: no such column in the result)
  } cCasos[] = {
      {"SELECT * FROM TMETA_CONSULTA", 5, 0},
      {"SELECT BDA, BDLONGO AS BDCURTO FROM TMETA_CONSULTA", 5, 0},
      {"SELECT X.BDA, X.BDCURTO FROM (SELECT BDA, BDCURTO FROM TMETA_CONSULTA) X", 5, 0},
      {"SELECT X.BDA, X.BDCURTO FROM (SELECT BDA, BDLONGO AS BDCURTO FROM TMETA_CONSULTA) X", 5, 0},
      {"SELECT BDA, BDCURTO FROM TMETA_CONSULTA UNION ALL SELECT BDA, BDLONGO FROM TMETA_CONSULTA", 5, 0},
      {"SELECT T.BDA, O.BDCURTO, O.BDSO FROM TMETA_CONSULTA T JOIN TMETA_OUTRA O ON O.BDA = T.BDA", 5, 7},
      {"SELECT BDA, CAST(BDCURTO AS VARCHAR(12)) AS BDSO FROM TMETA_OUTRA", 0, 12},
      // Structures only: of the object's own table, then of another table or a join of both.
      {"select first 0 * from TMETA_CONSULTA", 5, 0},
      {"Select  First 0 T.*  from tmeta_consulta T", 5, 0},
      {"select first 0 * from TMETA_OUTRA", 5, 7},
      {"select first 0 O.* from TMETA_OUTRA O", 5, 7},
      {"select first 0 * from TMETA_CONSULTA T join TMETA_OUTRA O on O.BDA = T.BDA", 5, 7},
  };
  int wChave = 100;
  for (const auto& k : cCasos)
    for (bool wAvanco : {false, true}) {
      std::unique_ptr<TDAOFactory> d(TDAOFactory::Create(nullptr, "", "", "TMETA_CONSULTA", 0, tpTable, ""));
      if (wAvanco) d->SetLeituraSoAvanco(true);
      d->CommandText(k.SQL, eaNone, 0);
      TField* wCurto = d->FindField("BDCURTO");
      TField* wSo = d->FindField("BDSO");
      EXPECT_EQ(wCurto ? wCurto->Size() : 0, k.TamanhoCurto) << k.SQL << " " << wAvanco;
      EXPECT_EQ(wSo ? wSo->Size() : 0, k.TamanhoSo) << k.SQL << " " << wAvanco;
      if (wAvanco) continue;
      d->Append();
      d->FN("BDA").SetAsInteger(++wChave);
      if (wCurto) wCurto->SetAsString("vwxyz");
      if (wSo) wSo->SetAsString("nada");
      d->Post();
      EXPECT_EQ(c.ValorSQL("SELECT COALESCE(BDCURTO, '-') FROM TMETA_CONSULTA WHERE BDA = " + std::to_string(wChave))
                    .AsString(),
                wCurto ? "vwxyz" : "-")
          << k.SQL;
    }
  ConfereBase(c);
}

// Every table and view of the schema: an object of it opened by a query of all its columns has the
// columns its own description gives, in the same order, with the same types and sizes.
TEST(MetadadosTabelas, EveryTablesQueryOfAllColumnsMatchesItsDescription) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& c = wBanco.Conexao();
  const auto wTabelas = c.ConsultaSQL(
      "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
      "ORDER BY RDB$RELATION_NAME");
  ASSERT_FALSE(wTabelas.empty());
  for (const auto& l : wTabelas) {
    const std::string wTabela = l[0].AsString();
    std::unique_ptr<TDAOFactory> t(TDAOFactory::Create(nullptr, "", "", wTabela, 0, tpTable, ""));
    std::unique_ptr<TDAOFactory> q(TDAOFactory::Create(nullptr, "", "", wTabela, 0, tpTable, ""));
    q->CommandText("SELECT FIRST 0 * FROM " + wTabela, eaNone, 0);
    ASSERT_EQ(q->FieldCount(), t->FieldCount()) << wTabela;
    for (int i = 0; i < t->FieldCount(); ++i) {
      EXPECT_EQ(q->Fields(i).FieldName(), t->Fields(i).FieldName()) << wTabela << " " << i;
      EXPECT_EQ(q->Fields(i).DataType(), t->Fields(i).DataType()) << wTabela << " " << t->Fields(i).FieldName();
      EXPECT_EQ(q->Fields(i).Size(), t->Fields(i).Size()) << wTabela << " " << t->Fields(i).FieldName();
    }
  }
  ConfereBase(c);
}
