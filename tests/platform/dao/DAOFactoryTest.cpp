// Data-access objects over a private copy of the template database.

#include <gtest/gtest.h>

#include <vector>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoIgual.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class DAOTest : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;

  // A header table object as a table class builds it.
  static TDAOFactory* Entradas(TComponent* prOwner, TTypePost prTipo = tpTable) {
    return TDAOFactory::Create(prOwner, "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", 0, prTipo, "");
  }

  int64_t Conta(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsInt64(); }
};

// A header of company 1 appended under prChave with one status row a code, each posted in memory;
// answers the status child (the header is left appended, its Post writes both).
TDAOFactory* EntradaComStatus(TDAOFactory* p, int prChave, const std::vector<int>& prCodigos) {
  TDAOFactory* f = TDAOFactory::Create(p, "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVENTSTATUS", "OKA_EMP_TMOVENTSTATUS",
                                       0, tpMemory, "BDORDEMSTATUS");
  p->Append();
  p->FN("BDCODEMP").SetAsInteger(1);
  p->FN("BDCHAVE").SetAsInteger(prChave);
  for (int c : prCodigos) {
    f->Append();
    f->FN("BDCODSTATUSLAN").SetAsInteger(c);
    f->Post();
  }
  return f;
}

void GravaEntrada(TDAOFactory* d, int prEmp, int prChave, const std::string& prSerie, Currency prValor) {
  d->Append();
  d->FN("BDCODEMP").SetAsInteger(prEmp);
  d->FN("BDCHAVE").SetAsInteger(prChave);
  d->FN("bdSerie").SetAsString(prSerie);
  d->FN("BDVALORNOTA").SetAsCurrency(prValor);
  d->Post();
}

class TFilhoBuscaA : public TDAOFactory {
  KVT_CLASS(TFilhoBuscaA, TDAOFactory)
public:
  using TDAOFactory::TDAOFactory;
};
class TFilhoBuscaB : public TFilhoBuscaA {
  KVT_CLASS(TFilhoBuscaB, TFilhoBuscaA)
public:
  using TFilhoBuscaA::TFilhoBuscaA;
};

template <class T>
T* FilhoBusca(TComponent* prOwner, const char* prTabela) {
  return TDAOFactory::CriaDAO<T>(prOwner, "dmYKEmpresaCadastro", "tbFilho", prTabela, 0, tpMemory, "");
}

}  // namespace

TEST_F(DAOTest, AppendEditPostDeleteAndReRead) {
  std::unique_ptr<TDAOFactory> d(Entradas(nullptr));
  EXPECT_EQ(d->GetState(), sdNoneDAO);
  EXPECT_FALSE(d->Active());  // opens nothing
  GravaEntrada(d.get(), 1, 10, "A", Currency::FromRaw(12345678));  // 1234,5678
  GravaEntrada(d.get(), 1, 11, "B", Currency(5));
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENT"), 2);

  std::unique_ptr<TDAOFactory> r(Entradas(nullptr));
  r->CommandText("SELECT * FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1 ORDER BY BDCHAVE", eaNone, 0);
  ASSERT_EQ(r->RecordCount(), 2);
  EXPECT_EQ(r->FN("BDCHAVE").AsInteger(), 10);
  EXPECT_EQ(r->FN("bdvalornota").AsCurrency(), Currency::FromRaw(12345678));  // exact to the last place
  EXPECT_EQ(r->FN("BDCODTER").AsInteger(), 0);                                 // empty reads 0
  EXPECT_TRUE(r->FN("BDCODTER").AsVariant().IsNull());
  EXPECT_EQ(r->FN("BDDATAEMISSAO").AsDateTime().Value, 0.0);

  r->Edit();
  r->FN("BDSERIE").SetAsString("Z");
  r->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 2, 29));
  r->Post();
  r->Next();
  r->Delete();

  std::unique_ptr<TDAOFactory> x(Entradas(nullptr));
  x->CommandText("SELECT * FROM OKA_EMP_TMOVENT", eaNone, 0);
  ASSERT_EQ(x->RecordCount(), 1);
  EXPECT_EQ(x->FN("BDSERIE").AsString(), "Z");
  EXPECT_EQ(x->FN("BDDATAEMISSAO").AsDateTime(), EncodeDate(2024, 2, 29));
  EXPECT_THROW(x->FN("NAOEXISTE"), EDatabaseError);
  EXPECT_EQ(x->FindField("NAOEXISTE"), nullptr);
}

// The column readers answer the value, or the type's empty value for a null column, a missing
// column or (the static forms) a missing object; a value that does not convert still raises.
TEST_F(DAOTest, ColumnReadersAnswerEmptyValueForNullMissingColumnOrObject) {
  std::unique_ptr<TDAOFactory> d(Entradas(nullptr));
  GravaEntrada(d.get(), 1, 10, "A", Currency::FromRaw(12345678));
  d->Edit();
  d->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 2, 29));
  d->Post();
  std::unique_ptr<TDAOFactory> r(Entradas(nullptr));
  r->CommandText("SELECT * FROM OKA_EMP_TMOVENT", eaNone, 0);
  ASSERT_EQ(r->RecordCount(), 1);

  EXPECT_EQ(r->CampoInteiro("BDCHAVE"), 10);
  EXPECT_EQ(r->CampoMoeda("bdvalornota"), Currency::FromRaw(12345678));
  EXPECT_EQ(r->CampoTexto("BDSERIE"), "A");
  EXPECT_EQ(r->CampoData("BDDATAEMISSAO"), EncodeDate(2024, 2, 29));

  for (const char* c : {"BDCODTER", "NAOEXISTE"}) {  // null, then missing
    SCOPED_TRACE(c);
    EXPECT_EQ(r->CampoInteiro(c), 0);
    EXPECT_EQ(r->CampoMoeda(c), Currency());
    EXPECT_EQ(r->CampoTexto(c), "");
    EXPECT_EQ(r->CampoData(c).Value, 0.0);
  }

  TDAOFactory* wNulo = nullptr;
  EXPECT_EQ(TDAOFactory::CampoInteiro(wNulo, "BDCHAVE"), 0);
  EXPECT_EQ(TDAOFactory::CampoMoeda(wNulo, "BDVALORNOTA"), Currency());
  EXPECT_EQ(TDAOFactory::CampoTexto(wNulo, "BDSERIE"), "");
  EXPECT_EQ(TDAOFactory::CampoData(wNulo, "BDDATAEMISSAO").Value, 0.0);
  EXPECT_EQ(TDAOFactory::CampoInteiro(r.get(), "BDCHAVE"), 10);
  EXPECT_EQ(TDAOFactory::CampoTexto(r.get(), "BDSERIE"), "A");

  EXPECT_THROW(r->CampoInteiro("BDSERIE"), EConvertError);  // "A" is no number

  // Blank text read as a number, and an object without rows, answer the empty value too.
  std::unique_ptr<TDAOFactory> b(Entradas(nullptr));
  GravaEntrada(b.get(), 1, 11, "  ", Currency(2));
  ASSERT_TRUE(b->SearchKey("BDCHAVE", {Variant(11)}));
  EXPECT_EQ(b->CampoInteiro("BDSERIE"), 0);
  EXPECT_EQ(b->CampoMoeda("BDSERIE"), Currency());
  std::unique_ptr<TDAOFactory> v(Entradas(nullptr));
  v->CommandText("SELECT * FROM OKA_EMP_TMOVENT WHERE BDCHAVE = -1", eaNone, 0);
  ASSERT_EQ(v->RecordCount(), 0);
  EXPECT_EQ(v->CampoInteiro("BDCHAVE"), 0);
  EXPECT_EQ(v->CampoMoeda("BDVALORNOTA"), Currency());
  EXPECT_EQ(v->CampoTexto("BDSERIE"), "");
  EXPECT_EQ(v->CampoData("BDDATAEMISSAO").Value, 0.0);
}

// The company's flags and state are compared where the cell is: the answer is the trimmed text's,
// regardless of case, for every text a registry may hold, a null, a number and an absent column.
TEST_F(DAOTest, ATextComparedInPlaceAnswersAsTheTrimmedTextRegardlessOfCase) {
  std::unique_ptr<TDAOFactory> d(Entradas(nullptr, tpMemory));
  d->Append();
  d->FN("BDCHAVE").SetAsInteger(10);
  const struct {
    const char* Celula;  // nullptr: the cell left null
    const char* Texto;
    bool Igual;
  } cCasos[] = {{"TRUE", "TRUE", true},   {" true ", "TRUE", true}, {"True\t", "TRUE", true}, {"FALSE", "TRUE", false},
                {"TRUEX", "TRUE", false}, {"T", "TRUE", false},     {"", "TRUE", false},       {"   ", "", true},
                {"sp", "SP", true},       {" SP", "SP", true},      {"SC", "SP", false},       {nullptr, "TRUE", false},
                {nullptr, "", true},      {"Tru e", "TRUE", false}};
  for (const auto& c : cCasos) {
    SCOPED_TRACE(std::string(c.Celula ? c.Celula : "(nulo)") + " / " + c.Texto);
    if (c.Celula)
      d->FN("BDDOCARRECADACAO").SetAsString(c.Celula);
    else
      d->FN("BDDOCARRECADACAO").Clear();
    EXPECT_EQ(CampoTextoIgual(d.get(), "BDDOCARRECADACAO"_dao, c.Texto), c.Igual);
    EXPECT_EQ(CampoTextoIgual(d.get(), "BDDOCARRECADACAO"_dao, c.Texto),
              SameText(Trim(TDAOFactory::CampoTexto(d.get(), "BDDOCARRECADACAO"_dao)), c.Texto));
  }
  // A number reads as its text; an absent column and an absent object as the empty text.
  EXPECT_TRUE(CampoTextoIgual(d.get(), "BDCHAVE"_dao, "10"));
  EXPECT_FALSE(CampoTextoIgual(d.get(), "BDCHAVE"_dao, "1"));
  EXPECT_FALSE(CampoTextoIgual(d.get(), "NAOEXISTE"_dao, "TRUE"));
  EXPECT_TRUE(CampoTextoIgual(d.get(), "NAOEXISTE"_dao, ""));
  EXPECT_FALSE(CampoTextoIgual(nullptr, "BDDOCARRECADACAO"_dao, "TRUE"));
  EXPECT_TRUE(CampoTextoIgual(nullptr, "BDDOCARRECADACAO"_dao, ""));
}

TEST_F(DAOTest, SearchKeyOnUnopenedObjectWalksKeyOrder) {
  std::unique_ptr<TDAOFactory> d(Entradas(nullptr));
  GravaEntrada(d.get(), 2, 5, "C", Currency(1));
  GravaEntrada(d.get(), 1, 7, "B", Currency(1));
  GravaEntrada(d.get(), 1, 3, "A", Currency(1));
  std::unique_ptr<TDAOFactory> s(Entradas(nullptr));
  ASSERT_TRUE(s->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(3)}));
  EXPECT_EQ(s->FN("BDSERIE").AsString(), "A");
  s->Next();
  EXPECT_EQ(s->FN("BDCHAVE").AsInteger(), 7);
  s->Next();
  EXPECT_EQ(s->FN("BDCODEMP").AsInteger(), 2);
  s->Next();
  EXPECT_TRUE(s->Eof());
  EXPECT_FALSE(s->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(99)}));
  // Leading columns only: positioned on the first row of company 1.
  ASSERT_TRUE(s->SearchKeyPos("BDCODEMP;BDCHAVE", {Variant(1)}));
  EXPECT_EQ(s->FN("BDCHAVE").AsInteger(), 3);
}

// An object staging an import in memory, opened without a query of its own, holds only the run's
// rows: a provisional key of the run equal to a stored key must not find (and then edit) the stored
// row. A table object opened the same way still reads the stored table.
TEST_F(DAOTest, ImportObjectOpenedWithoutQueryNeverFindsStoredRows) {
  std::unique_ptr<TDAOFactory> d(Entradas(nullptr));
  GravaEntrada(d.get(), 1, 1, "A", Currency(10));

  std::unique_ptr<TDAOFactory> imp(Entradas(nullptr, tpIntegracao));
  EXPECT_FALSE(imp->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(1)}));
  GravaEntrada(imp.get(), 1, 1, "B", Currency(20));
  ASSERT_TRUE(imp->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(1)}));
  EXPECT_EQ(imp->FN("BDSERIE").AsString(), "B");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDSERIE = 'A' AND BDVALORNOTA = 10"), 1);

  std::unique_ptr<TDAOFactory> tab(Entradas(nullptr));
  ASSERT_TRUE(tab->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(1)}));
  EXPECT_EQ(tab->FN("BDSERIE").AsString(), "A");
}

// An import object adding stored rows one query at a time keeps every row it held, the pending
// ones too: nothing is written until its rows are committed, and then the new row is inserted, an
// added row edited is updated and an added row left alone is not written again.
TEST_F(DAOTest, RowsAddedByQueryJoinTheHeldRowsAndAreWrittenOnlyWhenEdited) {
  std::unique_ptr<TDAOFactory> d(Entradas(nullptr));
  for (int wChave : {1, 2, 3}) GravaEntrada(d.get(), 1, wChave, "A", Currency(wChave));
  auto Series = [&] {
    std::string r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL("SELECT BDCHAVE, BDSERIE FROM OKA_EMP_TMOVENT ORDER BY 1"))
      r += l[0].AsStringDef() + l[1].AsStringDef() + " ";
    return r;
  };
  std::unique_ptr<TDAOFactory> imp(Entradas(nullptr, tpIntegracao));
  imp->CommandText("SELECT * FROM OKA_EMP_TMOVENT WHERE BDCODEMP = -1");
  GravaEntrada(imp.get(), 1, 10, "B", Currency(10));
  for (int wChave : {1, 2, 99}) {
    imp->AcrescentaConsulta("SELECT * FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1 AND BDCHAVE = " + std::to_string(wChave));
    EXPECT_EQ(imp->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(wChave)}), wChave != 99) << wChave;
    if (wChave == 1) {
      imp->Edit();
      imp->FN("BDSERIE").SetAsString("E");
      imp->Post();
    }
  }
  std::string wHeld;
  imp->SetIndexFieldNamesProperty("BDCHAVE");
  for (imp->First(); !imp->Eof(); imp->Next()) wHeld += imp->FN("BDCHAVE").AsString() + imp->FN("BDSERIE").AsString() + " ";
  EXPECT_EQ(wHeld, "1E 2A 10B ");
  EXPECT_EQ(Series(), "1A 2A 3A ");
  imp->CommitRetanning();
  EXPECT_EQ(Series(), "1E 2A 3A 10B ");
}

TEST_F(DAOTest, PooledSqlManagerRunsStatements) {
  TSQLMGR* m = getSQLMgr_do_Pool();
  m->CommandText("INSERT INTO TUSUARIO (BDCODUSU, BDNOMEUSU) VALUES (7, 'Maria')", eaExecute, 0);
  m->CommandText("SELECT BDNOMEUSU, BDCODUSU FROM TUSUARIO WHERE BDCODUSU = 7", eaNone, 0);
  EXPECT_EQ(m->FN("bdnomeusu").AsString(), "Maria");
  EXPECT_EQ(m->RecordCount(), 1);
  EXPECT_THROW(m->CommandText("SELECT * FROM TABELA_QUE_NAO_EXISTE", eaNone, 0), EDatabaseError);
  devolveSQLMgr_Pool(m);
  EXPECT_EQ(m, nullptr);
  EXPECT_EQ(QtdSQLMgrEmprestados(), 0);
}

// A search sorts the rows it looks in; the next query of the manager, by its next user or by the
// same one, walks its rows in its own ORDER BY, and a search after it still finds its row. An order
// the user asked for stays over the user's next query, and goes with the manager's return.
TEST_F(DAOTest, APooledManagerWalksEachQueryInItsOwnOrderWhoeverSearchedItBefore) {
  std::unique_ptr<TDAOFactory> d(Entradas(nullptr));
  GravaEntrada(d.get(), 1, 10, "C", Currency(1000));
  GravaEntrada(d.get(), 1, 11, "A", Currency(2000));
  GravaEntrada(d.get(), 1, 12, "B", Currency(3000));
  auto wChaves = [](TSQLMGR* m) {
    std::vector<int> w;
    for (m->First(); !m->Eof(); m->Next()) w.push_back(m->FN("BDCHAVE").AsInteger());
    return w;
  };
  const std::string wPorChave = "SELECT BDCHAVE, BDSERIE FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1 ORDER BY BDCHAVE";
  struct TCaso {
    const char* Nome;
    bool Devolve;       // given back to the pool and taken again between the two queries
    bool OrdemPedida;   // the first user asked for the order by the series instead of searching
    std::vector<int> Esperadas;  // by the query in descending key order
    std::vector<int> Ultimas;    // by a query in key order, after a search by the series
  };
  const std::vector<TCaso> wCasos = {
      {"searched, given back, taken again", true, false, {12, 11, 10}, {10, 11, 12}},
      {"searched, then its own next query", false, false, {12, 11, 10}, {10, 11, 12}},
      {"order asked for, given back, taken again", true, true, {12, 11, 10}, {10, 11, 12}},
      {"order asked for, then its own next query", false, true, {11, 12, 10}, {11, 12, 10}},
  };
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    TSQLMGR* m = getSQLMgr_do_Pool();
    m->CommandText(wPorChave, eaNone, 0);
    if (c.OrdemPedida) {
      m->SetIndexFieldNamesProperty("BDSERIE");
    } else {
      ASSERT_TRUE(m->SearchKey("BDSERIE", {Variant("A")}));
      EXPECT_EQ(m->FN("BDCHAVE").AsInteger(), 11);
    }
    if (c.Devolve) {
      TSQLMGR* wAntes = m;
      devolveSQLMgr_Pool(m);
      m = getSQLMgr_do_Pool();
      ASSERT_EQ(m, wAntes);  // the same manager, lent again
    }
    m->CommandText("SELECT BDCHAVE, BDSERIE FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1 ORDER BY BDCHAVE DESC", eaNone, 0);
    EXPECT_EQ(wChaves(m), c.Esperadas);
    ASSERT_TRUE(m->SearchKey("BDSERIE", {Variant("B")}));
    EXPECT_EQ(m->FN("BDCHAVE").AsInteger(), 12);
    EXPECT_FALSE(m->SearchKey("BDSERIE", {Variant("D")}));
    m->CommandText(wPorChave, eaNone, 0);
    EXPECT_EQ(wChaves(m), c.Ultimas);
    devolveSQLMgr_Pool(m);
  }
  EXPECT_EQ(QtdSQLMgrEmprestados(), 0);
}

// The scope guards put back what the scope took, whether it ends normally or by an exception.
TEST_F(DAOTest, ScopeGuardsPutTheRowBackAndGiveThePooledManagerBackOnBothWaysOut) {
  std::unique_ptr<TDAOFactory> d(Entradas(nullptr));
  for (int wChave : {10, 11, 12}) GravaEntrada(d.get(), 1, wChave, "A", Currency(1));
  d->CommandText("SELECT * FROM OKA_EMP_TMOVENT ORDER BY BDCHAVE", eaNone, 0);
  d->SetRecNo(2);
  for (bool wFalha : {false, true}) {
    SCOPED_TRACE(wFalha);
    try {
      TGuardaPosicao wPosicao(*d);
      TSQLMGRDoPool wSQL;
      EXPECT_EQ(QtdSQLMgrEmprestados(), 1);
      wSQL->CommandText("SELECT COUNT(*) FROM OKA_EMP_TMOVENT", eaNone, 0);
      for (d->First(); !d->Eof(); d->Next()) {
      }
      if (wFalha) throw Exception("falha no meio");
    } catch (const Exception&) {
    }
    EXPECT_EQ(d->GetRecNo(), 2);
    EXPECT_FALSE(d->Eof());
    EXPECT_EQ(d->FN("BDCHAVE").AsInteger(), 11);
    EXPECT_EQ(QtdSQLMgrEmprestados(), 0);
  }
}

TEST_F(DAOTest, ScriptWithExecuteBlockAndCommitWork) {
  std::unique_ptr<TDAOFactory> d(Entradas(nullptr));
  std::vector<std::string> wScript = {
      "INSERT INTO TUSUARIO (BDCODUSU, BDNOMEUSU) VALUES (1, 'Um');",
      "EXECUTE BLOCK AS\nDECLARE I INTEGER = 2;\nBEGIN\n  WHILE (I <= 3) DO BEGIN\n"
      "    INSERT INTO TUSUARIO (BDCODUSU, BDNOMEUSU) VALUES (:I, 'Bloco; com ponto e vírgula');\n"
      "    I = I + 1;\n  END\nEND;",
      "COMMIT WORK;",
      "SELECT COUNT(*) FROM TUSUARIO;",
      "SELECT RDB$SET_CONTEXT('USER_SESSION', 'W_TESTE', '1') FROM RDB$DATABASE;"};
  EXPECT_EQ(d->Executa_Script(wScript), "");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TUSUARIO"), 3);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT BDNOMEUSU FROM TUSUARIO WHERE BDCODUSU = 2").AsString(),
            "Bloco; com ponto e vírgula");
}

TEST_F(DAOTest, FailingScriptReturnsDatabaseTextAndLeavesNothing) {
  std::unique_ptr<TDAOFactory> d(Entradas(nullptr));
  std::string wErro = d->Executa_Script(std::vector<std::string>{
      "INSERT INTO TUSUARIO (BDCODUSU, BDNOMEUSU) VALUES (1, 'Um');",
      "INSERT INTO TUSUARIO (BDCODUSU, BDNOMEUSU) VALUES (1, 'Repetido');"});
  EXPECT_NE(wErro.find("PRIMARY"), std::string::npos) << wErro;
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TUSUARIO"), 0);
  // Inside an explicit transaction only the script's own work is undone.
  d->ExecutaScriptTrans_StartTransaction();
  d->CommandText("INSERT INTO TUSUARIO (BDCODUSU, BDNOMEUSU) VALUES (5, 'Antes')", eaExecute, 0);
  EXPECT_NE(d->Executa_Script(std::vector<std::string>{"INSERT INTO TUSUARIO VALUES (6, 'X')", "SELECT 1/0 FROM RDB$DATABASE"}), "");
  d->ExecutaScriptTrans_Commit();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TUSUARIO"), 1);
}

// The write of staged rows by a script: the database's text kept as the save error (and shown when
// the caller names what it writes), nothing of the script left, and the error gone after a write
// that ran.
TEST_F(DAOTest, AFailedWriteScriptKeepsTheSaveErrorShowsItWhenNamedAndTheNextWriteClearsIt) {
  std::unique_ptr<TDAOFactory> d(Entradas(nullptr));
  const std::vector<std::string> wRepetido = {"INSERT INTO TUSUARIO (BDCODUSU, BDNOMEUSU) VALUES (1, 'Um')",
                                              "INSERT INTO TUSUARIO (BDCODUSU, BDNOMEUSU) VALUES (1, 'Repetido')"};
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  struct TCaso {
    const char* FOQue;
    const char* FDialogo;  // expected start of the dialog, nullptr for none
  };
  for (const TCaso& c : {TCaso{"", nullptr}, TCaso{"os usuários importados", "Falha ao gravar os usuários importados: "}}) {
    SCOPED_TRACE(c.FOQue);
    const size_t wAntes = wResp.Dialogos().size();
    EXPECT_FALSE(d->Executa_ScriptGravacao(wRepetido, c.FOQue));
    EXPECT_NE(d->GetErroGravacao().find("PRIMARY"), std::string::npos) << d->GetErroGravacao();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TUSUARIO"), 0);
    if (c.FDialogo == nullptr) {
      EXPECT_EQ(wResp.Dialogos().size(), wAntes);
    } else {
      ASSERT_EQ(wResp.Dialogos().size(), wAntes + 1);
      EXPECT_EQ(wResp.Dialogos().back().FMensagem, c.FDialogo + d->GetErroGravacao());
    }
  }
  EXPECT_TRUE(d->Executa_ScriptGravacao({"INSERT INTO TUSUARIO (BDCODUSU, BDNOMEUSU) VALUES (1, 'Um')"}, "x"));
  EXPECT_EQ(d->GetErroGravacao(), "");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TUSUARIO"), 1);
  // The framework's own write of the staged rows starts with no save error either.
  EXPECT_FALSE(d->Executa_ScriptGravacao(wRepetido));
  EXPECT_TRUE(d->GravaTemporarioNaBase());
  EXPECT_EQ(d->GetErroGravacao(), "");
}

// The child found by class, each class asked twice in a row, as children are created, freed,
// removed and handed over between two parents (an object owned by the parent without its key is no
// child): always the first child of that class or of a subclass.
TEST_F(DAOTest, TheChildFoundByClassFollowsTheChildrenAddedAndRemoved) {
  std::unique_ptr<TDAOFactory> p(Entradas(nullptr)), q(Entradas(nullptr));
  auto wAchados = [&](TDAOFactory* d) {
    std::vector<TDAOFactory*> w;
    for (int wVez = 0; wVez < 2; ++wVez)
      for (const char* c : {"TFilhoBuscaA", "TFilhoBuscaB", "TDAOFactory", "tfilhobuscab"}) w.push_back(d->GetDaoAgregado(c));
    return w;
  };
  auto wEsperados = [](TDAOFactory* a, TDAOFactory* b, TDAOFactory* d) {
    return std::vector<TDAOFactory*>{a, b, d, b, a, b, d, b};
  };
  EXPECT_EQ(wAchados(p.get()), wEsperados(nullptr, nullptr, nullptr));
  TFilhoBuscaA* a = FilhoBusca<TFilhoBuscaA>(p.get(), "OKA_EMP_TMOVENTSTATUS");
  EXPECT_EQ(wAchados(p.get()), wEsperados(a, nullptr, a));
  // Owned by the parent without the parent's whole key: no child.
  FilhoBusca<TFilhoBuscaB>(p.get(), "TUF");
  EXPECT_EQ(wAchados(p.get()), wEsperados(a, nullptr, a));
  TFilhoBuscaB* b = FilhoBusca<TFilhoBuscaB>(p.get(), "OKA_EMP_TMOVENTSTATUS");
  EXPECT_EQ(wAchados(p.get()), wEsperados(a, b, a));
  delete a;
  EXPECT_EQ(wAchados(p.get()), wEsperados(b, b, b));
  p->RemoveAggregateDAO(b);
  EXPECT_EQ(wAchados(p.get()), wEsperados(nullptr, nullptr, nullptr));
  TFilhoBuscaA* a2 = FilhoBusca<TFilhoBuscaA>(q.get(), "OKA_EMP_TMOVENTSTATUS");
  EXPECT_EQ(wAchados(q.get()), wEsperados(a2, nullptr, a2));
  p->AddAggregateDAO({a2, b});
  EXPECT_EQ(wAchados(p.get()), wEsperados(a2, b, a2));
  EXPECT_EQ(wAchados(q.get()), wEsperados(nullptr, nullptr, nullptr));
  q->AddAggregateDAO(a2);
  EXPECT_EQ(wAchados(p.get()), wEsperados(b, b, b));
  EXPECT_EQ(wAchados(q.get()), wEsperados(a2, nullptr, a2));
  delete b;
  EXPECT_EQ(wAchados(p.get()), wEsperados(nullptr, nullptr, nullptr));
  delete a2;
  EXPECT_EQ(wAchados(q.get()), wEsperados(nullptr, nullptr, nullptr));
}

TEST_F(DAOTest, AggregateChildShowsOnlyItsParentsRowsAndIsPostedWithIt) {
  std::unique_ptr<TDAOFactory> p(Entradas(nullptr));
  // Created with the header as owner: a child shown by the header's key.
  TDAOFactory* f = TDAOFactory::Create(p.get(), "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVENTSTATUS",
                                       "OKA_EMP_TMOVENTSTATUS", 0, tpMemory, "BDORDEMSTATUS");
  EXPECT_EQ(p->GetDaoAgregado("TDAOFactory"), f);
  for (int wChave : {1, 2}) {
    p->Append();
    p->FN("BDCODEMP").SetAsInteger(1);
    p->FN("BDCHAVE").SetAsInteger(wChave);
    for (int k = 0; k < wChave + 1; ++k) {
      f->Append();
      f->FN("BDCODSTATUSLAN").SetAsInteger(2);
      f->Post();
    }
    p->Post();  // writes the header and its child rows in one transaction
  }
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENTSTATUS WHERE BDCHAVE = 1"), 2);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENTSTATUS WHERE BDCHAVE = 2"), 3);
  // tpMemory numbered the order field 1, 2, 3 within each parent key.
  auto wOrdens = FBanco.Conexao().ConsultaSQL(
      "SELECT BDCHAVE, BDORDEMSTATUS FROM OKA_EMP_TMOVENTSTATUS ORDER BY BDCHAVE, BDORDEMSTATUS");
  std::vector<std::pair<int64_t, int64_t>> wLidas;
  for (auto& l : wOrdens) wLidas.emplace_back(l[0].AsInt64(), l[1].AsInt64());
  EXPECT_EQ(wLidas, (std::vector<std::pair<int64_t, int64_t>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}}));

  // A fresh pair reading back: the child follows the parent's current row.
  std::unique_ptr<TDAOFactory> p2(Entradas(nullptr));
  TDAOFactory* f2 = TDAOFactory::Create(p2.get(), "dmYKEmpresaConsulta", "tbOKA_EMP_TMOVENTSTATUS",
                                        "OKA_EMP_TMOVENTSTATUS", 0, tpTable, "");
  p2->CommandText("SELECT * FROM OKA_EMP_TMOVENT ORDER BY BDCHAVE", eaNone, 0);
  EXPECT_EQ(f2->RecordCount(), 2);
  for (f2->First(); !f2->Eof(); f2->Next()) EXPECT_EQ(f2->FN("BDCHAVE").AsInteger(), 1);
  p2->Next();
  EXPECT_EQ(f2->RecordCount(), 3);
  // Deleting the header takes its child rows along.
  p2->Delete();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENTSTATUS WHERE BDCHAVE = 2"), 0);
}

// A child whose rows were all deleted in memory holds nothing but those deletions: the parent's Post
// writes them (a child is passed over only when it holds neither rows nor deletions).
TEST_F(DAOTest, ChildWhoseRowsWereAllDeletedHasTheDeletionsWrittenWithItsParent) {
  std::unique_ptr<TDAOFactory> p(Entradas(nullptr));
  TDAOFactory* f = EntradaComStatus(p.get(), 7, {2, 2});
  p->Post();
  ASSERT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENTSTATUS WHERE BDCODEMP = 1 AND BDCHAVE = 7"), 2);
  while (!f->IsEmpty()) f->Delete();
  p->Edit();
  p->FN("BDVALORNOTA").SetAsCurrency(Currency(12.5));
  p->Post();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENTSTATUS WHERE BDCODEMP = 1 AND BDCHAVE = 7"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1 AND BDCHAVE = 7 AND BDVALORNOTA = 12.5"), 1);
}

// The work table receives the rows shown under the parent's current row, or every row held.
TEST_F(DAOTest, WorkTableTakesTheShownRowsOrEveryRow) {
  std::unique_ptr<TDAOFactory> p(Entradas(nullptr));
  TDAOFactory* f = TDAOFactory::Create(p.get(), "dmYKEmpresaConsulta", "tbMovimentoEntradaItens",
                                       "OKA_EMP_TMOVENTITENS", 0, tpTable, "");
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE) VALUES (1, 1)");
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE) VALUES (1, 2)");
  for (int wChave : {1, 2, 2})
    FBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM) VALUES (1, " +
                             std::to_string(wChave) + ", " + std::to_string(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENTITENS") + 1) + ")");
  p->CommandText("SELECT * FROM OKA_EMP_TMOVENT ORDER BY BDCHAVE", eaNone, 0);
  f->CommandText("SELECT * FROM OKA_EMP_TMOVENTITENS", eaNone, 0);
  ASSERT_EQ(f->RecordCount(), 1);
  f->CreateTemporaryTable();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVENTITENS"), 1);
  f->CreateTemporaryTable(true);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVENTITENS"), 3);
}

TEST_F(DAOTest, OwnerFreesWhatItCreatedNeverWhatItWasHanded) {
  std::unique_ptr<TDAOFactory> wEntregue(Entradas(nullptr));
  bool wFilhoLiberado = false;
  struct TEspiao : TComponent {
    bool* FLiberado;
    TEspiao(TComponent* o, bool* l) : TComponent(o), FLiberado(l) {}
    ~TEspiao() override { *FLiberado = true; }
  };
  {
    std::unique_ptr<TDAOFactory> wDono(Entradas(nullptr));
    new TEspiao(wDono.get(), &wFilhoLiberado);
    TDAOFactory* wFilho = TDAOFactory::Create(wDono.get(), "dmYKEmpresaCadastro", "tbS", "OKA_EMP_TMOVENTSTATUS", 0, tpTable, "");
    wDono->AddAggregateDAO(wEntregue.get());  // handed over, not owned
    EXPECT_EQ(wFilho->GetParent(), wDono.get());
  }
  EXPECT_TRUE(wFilhoLiberado);
  EXPECT_EQ(wEntregue->GetParent(), nullptr);  // the reference to the freed owner is cleared
  EXPECT_NO_THROW(wEntregue->FieldCount());
}

TEST_F(DAOTest, ValuesThatDoNotFitNameTableAndColumn) {
  std::unique_ptr<TDAOFactory> d(Entradas(nullptr));
  d->Append();
  try {
    d->FN("BDSERIE").SetAsString("123456");
    FAIL() << "texto longo aceito";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("OKA_EMP_TMOVENT.BDSERIE"), std::string::npos) << e.Message();
  }
  try {
    d->FN("BDCODTER").SetAsString("abc");
    FAIL() << "texto aceito em coluna inteira";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("OKA_EMP_TMOVENT.BDCODTER"), std::string::npos) << e.Message();
  }
  // Text outside Windows-1252 is stored transliterated, accents of 1252 kept.
  d->FN("BDCODEMP").SetAsInteger(1);
  d->FN("BDCHAVE").SetAsInteger(1);
  d->FN("BDESPECIE").SetAsString("Ação–ő😀");
  d->FN("BDCHAVENFE").SetAsVariant(Variant("X"));
  d->FN("BDCHAVENFE").SetAsVariant(Variant::Null());
  d->Post();
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT BDESPECIE FROM OKA_EMP_TMOVENT").AsString(), "Ação–o?");
  EXPECT_TRUE(FBanco.Conexao().ValorSQL("SELECT BDCHAVENFE FROM OKA_EMP_TMOVENT").IsNull());
  // Setting a field outside insert or edit raises.
  EXPECT_THROW(d->FN("BDSERIE").SetAsString("A"), EDatabaseError);
}

// A value given already of its column's kind goes into the row as it is, within the column's
// limits only: an integer beyond an INTEGER column's range and a text beyond its size are refused
// as any other value, the values at the limits kept exactly.
TEST_F(DAOTest, ValuesOfTheColumnsKindKeepItsLimits) {
  std::unique_ptr<TDAOFactory> d(Entradas(nullptr));
  d->Append();
  d->FN("BDCODEMP").SetAsInteger(1);
  d->FN("BDCHAVE").SetAsInteger(1);
  EXPECT_THROW(d->FN("BDCODTER").SetAsLargeInt(2147483648LL), Exception);
  EXPECT_THROW(d->FN("BDCODTER").SetAsVariant(Variant(-2147483649LL)), Exception);
  EXPECT_THROW(d->FN("BDSERIE").SetAsVariant(Variant(std::string("123456"))), Exception);
  d->FN("BDCODTER").SetAsLargeInt(2147483647LL);
  d->FN("BDSERIE").SetAsVariant(Variant(std::string("12345")));
  d->FN("BDVALORNOTA").SetAsVariant(Variant(Currency::FromRaw(-1)));
  d->Post();
  const auto wLinha = FBanco.Conexao().ConsultaSQL("SELECT BDCODTER, BDSERIE, BDVALORNOTA FROM OKA_EMP_TMOVENT");
  ASSERT_EQ(wLinha.size(), 1u);
  EXPECT_EQ(wLinha[0][0].AsInt64(), 2147483647LL);
  EXPECT_EQ(wLinha[0][1].AsString(), "12345");
  EXPECT_EQ(wLinha[0][2].AsCurrency(), Currency::FromRaw(-1));
}

// A row the object wrote is the row as stored, whether its Post wrote it or the flush of what the
// object held: edited afterwards (a column, then its key), each change is written to that stored
// row, found by the key it was stored under.
TEST_F(DAOTest, ARowWrittenAndEditedAgainIsUpdatedUnderItsStoredKey) {
  for (TTypePost wTipo : {tpTable, tpIntegracao}) {
    SCOPED_TRACE(wTipo == tpTable ? "gravada no Post" : "gravada na descarga");
    FBanco.Conexao().ExecSQL("DELETE FROM OKA_EMP_TMOVENT");
    std::unique_ptr<TDAOFactory> d(Entradas(nullptr, wTipo));
    if (wTipo == tpIntegracao) d->CommandText("SELECT * FROM OKA_EMP_TMOVENT WHERE BDCODEMP = -1");
    auto wGrava = [&] {
      if (wTipo == tpIntegracao) d->CommitRetanning();
    };
    GravaEntrada(d.get(), 1, 10, "A", Currency(7));
    GravaEntrada(d.get(), 1, 11, "B", Currency(8));
    wGrava();
    ASSERT_TRUE(d->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
    d->Edit();
    d->FN("BDSERIE").SetAsString("C");
    d->Post();
    wGrava();
    ASSERT_TRUE(d->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
    d->Edit();
    d->FN("BDCHAVE").SetAsInteger(12);
    d->Post();
    wGrava();
    const auto wLinhas =
        FBanco.Conexao().ConsultaSQL("SELECT BDCHAVE, BDSERIE, BDVALORNOTA FROM OKA_EMP_TMOVENT ORDER BY BDCHAVE");
    ASSERT_EQ(wLinhas.size(), 2u);
    EXPECT_EQ(wLinhas[0][0].AsInt64(), 11);
    EXPECT_EQ(wLinhas[0][1].AsString(), "B");
    EXPECT_EQ(wLinhas[1][0].AsInt64(), 12);
    EXPECT_EQ(wLinhas[1][1].AsString(), "C");
    EXPECT_EQ(wLinhas[1][2].AsCurrency(), Currency(7));
  }
}

TEST_F(DAOTest, HugeFileStagesOnlySessionRowsAndConfirms) {
  struct TCaso {
    const char* Tabela;
    const char* Fisica;
  };
  // The second staging name exceeds 31 characters and goes through the name mapping.
  for (TCaso c : {TCaso{"OKA_EMP_TMOVENT", "TMP_OKA_EMP_TMOVENT_TEMP"},
                  TCaso{"OKA_EMP_TMOVDEMAISDOC_F100", "TMP_OKA_EMP_TMOVDEMDOCF100_TEMP"}}) {
    SCOPED_TRACE(c.Tabela);
    std::unique_ptr<TDAOFactory> d(
        TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tb", c.Tabela, 0, tpIntegracao, ""));
    d->ConfiguraHugeFileForTpIntegracao(2000);
    EXPECT_EQ(d->GetTableName(), std::string("TMP_") + c.Tabela + "_TEMP");
    d->SetSessaoImp(d->GetSessaoHugeFile());
    for (int k = 1; k <= 5; ++k) {
      d->Append();
      d->FN("BDCODEMP").SetAsInteger(1);
      d->FN("BDCHAVE").SetAsInteger(k);
      d->FN("BDVALORNOTA").SetAsCurrency(Currency(k));
      d->Post();
      if (k == 3) d->CommitRetanning();
    }
    d->CommitRetanning();
    EXPECT_EQ(d->RecordCount(), 0);  // the local buffer is cleared after a flush
    EXPECT_EQ(Conta(std::string("SELECT COUNT(*) FROM ") + c.Tabela), 0);
    EXPECT_EQ(Conta(std::string("SELECT COUNT(*) FROM ") + c.Fisica + " WHERE BDSESSAO = " + std::to_string(d->FSessao)), 5);
    EXPECT_TRUE(d->GravaTemporarioNaBase());
    EXPECT_EQ(Conta(std::string("SELECT COUNT(*) FROM ") + c.Tabela), 5);
    EXPECT_EQ(Conta(std::string("SELECT COUNT(*) FROM ") + c.Fisica), 0);
    EXPECT_EQ(Conta(std::string("SELECT SUM(BDVALORNOTA) FROM ") + c.Tabela), 15);
  }
}

TEST_F(DAOTest, FailedFlushWritesNothing) {
  std::unique_ptr<TDAOFactory> d(Entradas(nullptr));
  GravaEntrada(d.get(), 1, 2, "A", Currency(1));
  std::unique_ptr<TDAOFactory> m(Entradas(nullptr, tpMemory));
  GravaEntrada(m.get(), 1, 1, "A", Currency(1));
  GravaEntrada(m.get(), 1, 2, "A", Currency(1));  // collides with the stored row
  EXPECT_THROW(m->CommitRetanning(), EDatabaseError);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENT"), 1);
  // The rows of the failed flush are still pending: once the conflict is gone, both are written.
  EXPECT_EQ(m->GetQtdPendentes(), 2);
  FBanco.Conexao().ExecSQL("DELETE FROM OKA_EMP_TMOVENT");
  m->CommitRetanning();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1 AND BDCHAVE IN (1, 2)"), 2);
  EXPECT_EQ(m->GetQtdPendentes(), 0);
}

// A header whose child rows fail to write is not written, and its children stay pending, so that
// posting again after the cause is removed writes the header with every child row.
TEST_F(DAOTest, FailedPostOfParentKeepsItsChildrenPending) {
  std::unique_ptr<TDAOFactory> p(Entradas(nullptr));
  TDAOFactory* f = EntradaComStatus(p.get(), 7, {10, 11, 12});
  // Another user stores the order the second child row took.
  FBanco.Conexao().ExecSQL(
      "INSERT INTO OKA_EMP_TMOVENTSTATUS (BDCODEMP, BDCHAVE, BDORDEMSTATUS) VALUES (1, 7, 2)");
  EXPECT_THROW(p->Post(), EDatabaseError);  // the second child collides with the stored row
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENT"), 0);
  EXPECT_EQ(f->GetQtdPendentes(), 3);
  FBanco.Conexao().ExecSQL("DELETE FROM OKA_EMP_TMOVENTSTATUS");
  p->Post();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCHAVE = 7"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENTSTATUS WHERE BDCHAVE = 7"), 3);
  EXPECT_EQ(Conta("SELECT SUM(BDCODSTATUSLAN) FROM OKA_EMP_TMOVENTSTATUS WHERE BDCHAVE = 7"), 33);
  EXPECT_EQ(f->GetQtdPendentes(), 0);
}

TEST_F(DAOTest, CompetenceIsAConnectionContextVariable) {
  std::unique_ptr<TDAOFactory> d(Entradas(nullptr));
  d->SetCompentencia(202403);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') FROM RDB$DATABASE").AsString(),
            "202403");
  d->SetVariavelContexto("W_SEGREGACAO_FISCAL", Variant("O'TRUE"));
  EXPECT_EQ(FBanco.Conexao()
                .ValorSQL("SELECT RDB$GET_CONTEXT('USER_SESSION', 'W_SEGREGACAO_FISCAL') FROM RDB$DATABASE")
                .AsString(),
            "O'TRUE");
  EXPECT_THROW(d->SetVariavelContexto("X') FROM RDB$DATABASE --", Variant(1)), Exception);
}

namespace escrita {
namespace {

// Day numbers before 30/12/1899 are negative and their time of day counts away from zero.
TEST_F(DAOTest, TimestampsBeforeAndAfterTheBaseDateRoundTrip) {
  const struct {
    const char* Texto;
    double Dias;
  } wCasos[] = {
      {"1899-12-29 06:00:00", -1.25},
      {"1899-12-30 00:00:00", 0.0},
      {"2024-02-29 18:00:00", 45351.75},
  };
  std::unique_ptr<TDAOFactory> d(
      TDAOFactory::Create(nullptr, "dmKVT", "tbTSCHEMA_ARQUIVOS", "TSCHEMA_ARQUIVOS", 0, tpTable, ""));
  int wN = 0;
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Texto);
    EXPECT_DOUBLE_EQ(FBanco.Conexao().ValorSQL(std::string("SELECT CAST('") + c.Texto +
                                               "' AS TIMESTAMP) FROM RDB$DATABASE").AsDateTime().Value,
                     c.Dias);
    const std::string wArq = "caso" + std::to_string(++wN);
    d->Append();
    d->FN("BDARQUIVO").SetAsString(wArq);
    d->FN("BDDATA").SetAsDateTime(TDateTime(c.Dias));
    d->Post();
    EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT CAST(BDDATA AS VARCHAR(30)) FROM TSCHEMA_ARQUIVOS WHERE BDARQUIVO = '" +
                                        wArq + "'").AsString().substr(0, 19),
              c.Texto);
  }
}

}  // namespace
}  // namespace escrita

namespace escrita {
namespace {

// A search sorts the rows by its columns; the caller can put back the order it had. The order read
// is the one of the moment after every change of it: asked for, left by a search (of all its columns
// or of the leading ones), dropped by the next query.
TEST_F(DAOTest, SortOrderCanBeReadAndPutBack) {
  std::unique_ptr<TDAOFactory> d(Entradas(nullptr));
  for (int wChave : {3, 1, 2}) GravaEntrada(d.get(), 1, wChave, wChave == 1 ? "B" : "A", Currency(wChave));
  EXPECT_EQ(d->GetIndexFieldNamesProperty(), "");
  d->SetIndexFieldNamesProperty("BDSERIE;BDCHAVE");
  const std::string wOrdem = d->GetIndexFieldNamesProperty();
  EXPECT_EQ(wOrdem, "BDSERIE;BDCHAVE");
  ASSERT_TRUE(d->SearchKey("BDCHAVE", {Variant(1)}));
  EXPECT_EQ(d->GetIndexFieldNamesProperty(), "BDCHAVE");
  ASSERT_TRUE(d->SearchKeyPos("BDCODEMP;BDSERIE", {Variant(1)}));
  EXPECT_EQ(d->GetIndexFieldNamesProperty(), "BDCODEMP;BDSERIE");
  d->CommandText("SELECT * FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1", eaNone, 0);
  EXPECT_EQ(d->GetIndexFieldNamesProperty(), "");
  d->SetIndexFieldNamesProperty(wOrdem);
  std::vector<int> wChaves;
  for (d->First(); !d->Eof(); d->Next()) wChaves.push_back(d->FN("BDCHAVE").AsInteger());
  EXPECT_EQ(wChaves, (std::vector<int>{2, 3, 1}));
}

}  // namespace
}  // namespace escrita
