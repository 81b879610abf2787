// A query outside a transaction is first tried in a read-only transaction of its own and, when it
// writes or fails there, run again in one that may write: its rows and its effects are those of a
// single run, its error the database's; inside an open transaction it sees and keeps that
// transaction's work. A prepared query asked again sees at each run what is stored then.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ConsultaForaTransacaoTest_ {

class ConsultaForaTransacao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TConexaoBanco& Con() { return FBanco.Conexao(); }
  int64_t Conta() { return Con().ValorSQL("SELECT COUNT(*) FROM TCONSULTA_FORA").AsInt64Def(); }
  void SetUp() override {
    Con().ExecSQL("CREATE TABLE TCONSULTA_FORA (ID INTEGER)");
    Con().ExecSQL("CREATE SEQUENCE GEN_CONSULTA_FORA");
  }
};

TEST_F(ConsultaForaTransacao, AQueryThatWritesRunsOnceAndKeepsItsWork) {
  // A block that answers a row, inserts and answers again, as a selectable procedure may.
  const std::string wInsere =
      "EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN N = 0; SUSPEND; INSERT INTO TCONSULTA_FORA (ID) VALUES (7); "
      "SELECT COUNT(*) FROM TCONSULTA_FORA INTO :N; SUSPEND; END";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    const auto l = Con().ConsultaSQL(wInsere);
    ASSERT_EQ(l.size(), 2u) << wVez;
    EXPECT_EQ(l[0][0].AsInt64Def(), 0);
    EXPECT_EQ(l[1][0].AsInt64Def(), wVez);
    EXPECT_EQ(Conta(), wVez);
  }
  // A sequence moves by one per query.
  const int64_t a = Con().GenId("GEN_CONSULTA_FORA", 1);
  EXPECT_EQ(Con().GenId("GEN_CONSULTA_FORA", 1), a + 1);
  EXPECT_EQ(Con().ValorSQL("SELECT GEN_ID(GEN_CONSULTA_FORA, 1) FROM RDB$DATABASE").AsInt64Def(), a + 2);
}

TEST_F(ConsultaForaTransacao, AFailingQueryGivesTheDatabasesErrorAndAnOpenTransactionIsUsed) {
  EXPECT_THROW(Con().ConsultaSQL("SELECT X FROM TABELA_QUE_NAO_EXISTE"), EDatabaseError);
  try {
    Con().ConsultaSQL("SELECT X FROM TABELA_QUE_NAO_EXISTE");
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("TABELA_QUE_NAO_EXISTE"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(Con().InTransaction());
  // Inside a transaction the query sees its rows, and they go with its rollback.
  Con().StartTransaction();
  Con().ExecSQL("INSERT INTO TCONSULTA_FORA (ID) VALUES (1)");
  EXPECT_EQ(Conta(), 1);
  Con().Rollback();
  EXPECT_EQ(Conta(), 0);
  // Rows committed by another connection are seen by the next query.
  TConexaoBanco wOutra;
  wOutra.Conecta(Con().Banco());
  wOutra.ExecSQL("INSERT INTO TCONSULTA_FORA (ID) VALUES (2)");
  EXPECT_EQ(Conta(), 1);
  wOutra.Desconecta();
}

// The query of an NF-e run whether a key is stored, prepared once: each run answers what is
// stored at that moment (a row another connection committed between two runs, a row of this
// connection's open transaction and none once that is rolled back, another company's row never);
// a key longer than the column is not given to the query (the caller asks it with the key written
// in), and the query is prepared again on a new attachment.
TEST_F(ConsultaForaTransacao, APreparedQueryAnswersWhatIsStoredAtEachRun) {
  const std::string cChave(44, '1');
  auto wInsere = [](TConexaoBanco& c, int prEmp, int prChave, const std::string& prNFe) {
    c.ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDCHAVENFE) VALUES (" + std::to_string(prEmp) + ", " +
              std::to_string(prChave) + ", '" + prNFe + "')");
  };
  TConsultaPreparada q(Con(), "SELECT FIRST 1 BDCHAVE FROM OKA_EMP_TMOVENT WHERE BDCODEMP = ? AND BDCHAVENFE = ?");
  std::vector<std::vector<Variant>> wLinhas;
  auto wAcha = [&](int prEmp, const std::string& prNFe) -> int64_t {
    EXPECT_TRUE(q.Consulta({Variant(prEmp), Variant(prNFe)}, wLinhas));
    return wLinhas.empty() ? 0 : wLinhas[0][0].AsInt64Def();
  };
  EXPECT_EQ(wAcha(1, cChave), 0);
  TConexaoBanco wOutra;
  wOutra.Conecta(Con().Banco());
  wInsere(wOutra, 1, 5, cChave);
  EXPECT_EQ(wAcha(1, cChave), 5);
  EXPECT_EQ(wAcha(2, cChave), 0);
  wInsere(wOutra, 2, 6, cChave);
  EXPECT_EQ(wAcha(2, cChave), 6);
  wOutra.Desconecta();
  const std::string wOutraChave(44, '2');
  Con().StartTransaction();
  wInsere(Con(), 1, 7, wOutraChave);
  EXPECT_EQ(wAcha(1, wOutraChave), 7);
  Con().Rollback();
  EXPECT_EQ(wAcha(1, wOutraChave), 0);
  // Longer than the column: not given to the query.
  EXPECT_FALSE(q.Consulta({Variant(1), Variant(cChave + "1")}, wLinhas));
  EXPECT_TRUE(wLinhas.empty());
  EXPECT_EQ(wAcha(1, cChave), 5);
  // Another attachment of the same connection object.
  const std::string wBanco = Con().Banco();
  Con().Desconecta();
  Con().Conecta(wBanco);
  EXPECT_EQ(wAcha(1, cChave), 5);
}

// Outside a transaction the prepared queries of a connection run in one read-only transaction kept
// while any of them lives: each run still reads what is committed when it runs (a row another
// connection inserts, changes or deletes between two runs), a run the database refuses leaves the
// next ones sound, and once the last query goes the connection keeps no transaction open (a run of
// hours would otherwise hold one for its whole length).
TEST_F(ConsultaForaTransacao, PreparedQueriesShareAKeptReadTransactionThatEndsWithTheLastOfThem) {
  TConexaoBanco wOutra;
  wOutra.Conecta(Con().Banco());
  const int64_t wId = Con().ValorSQL("SELECT CURRENT_CONNECTION FROM RDB$DATABASE").AsInt64Def();
  auto wAbertas = [&] {
    return wOutra.ValorSQL("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = " + std::to_string(wId))
        .AsInt64Def();
  };
  EXPECT_EQ(wAbertas(), 0);
  std::vector<std::vector<Variant>> wLinhas;
  auto wSoma = [&](TConsultaPreparada& q, int prMinimo) -> int64_t {
    EXPECT_TRUE(q.Consulta({Variant(prMinimo)}, wLinhas));
    return wLinhas.empty() || wLinhas[0][0].IsNull() ? -1 : wLinhas[0][0].AsInt64Def();
  };
  {
    TConsultaPreparada a(Con(), "SELECT SUM(ID) FROM TCONSULTA_FORA WHERE ID >= ?");
    {
      TConsultaPreparada b(Con(), "SELECT COUNT(*) FROM TCONSULTA_FORA WHERE ID >= ?");
      struct TPasso {
        const char* Nome;
        const char* SQL;  // run by the other connection before both queries
        int64_t Soma, Quantos;
      };
      for (const TPasso& p : {TPasso{"empty", nullptr, -1, 0},
                              TPasso{"inserted", "INSERT INTO TCONSULTA_FORA (ID) VALUES (5)", 5, 1},
                              TPasso{"another", "INSERT INTO TCONSULTA_FORA (ID) VALUES (7)", 12, 2},
                              TPasso{"changed", "UPDATE TCONSULTA_FORA SET ID = 9 WHERE ID = 5", 16, 2},
                              TPasso{"deleted", "DELETE FROM TCONSULTA_FORA WHERE ID = 7", 9, 1}}) {
        SCOPED_TRACE(p.Nome);
        if (p.SQL) wOutra.ExecSQL(p.SQL);
        for (int wVez = 0; wVez < 2; ++wVez) {
          EXPECT_EQ(wSoma(a, 0), p.Soma);
          EXPECT_EQ(wSoma(b, 0), p.Quantos);
        }
        EXPECT_EQ(wAbertas(), 1) << "one transaction for both queries";
      }
      // A run the database refuses (a conversion error at execution) leaves no broken transaction.
      TConsultaPreparada c(Con(), "SELECT CAST(? AS INTEGER) / 0 FROM RDB$DATABASE");
      EXPECT_THROW(c.Consulta({Variant(1)}, wLinhas), EDatabaseError);
      wOutra.ExecSQL("INSERT INTO TCONSULTA_FORA (ID) VALUES (1)");
      EXPECT_EQ(wSoma(a, 0), 10);
      EXPECT_EQ(wSoma(b, 2), 1);
      // A query inside an explicit transaction sees its rows, the kept one untouched.
      Con().StartTransaction();
      Con().ExecSQL("INSERT INTO TCONSULTA_FORA (ID) VALUES (100)");
      EXPECT_EQ(wSoma(a, 0), 110);
      Con().Rollback();
      EXPECT_EQ(wSoma(b, 0), 2);
    }
    // One query left: the transaction stays for it, and it still reads what is committed.
    wOutra.ExecSQL("INSERT INTO TCONSULTA_FORA (ID) VALUES (20)");
    EXPECT_EQ(wSoma(a, 0), 30);
    EXPECT_EQ(wAbertas(), 1);
  }
  EXPECT_EQ(wAbertas(), 0) << "the last query ends the kept transaction";
  // A query alive when its connection closes: the connection closes (the database refuses to
  // close one with a transaction open), and the query runs again on the next opening.
  TConsultaPreparada d(Con(), "SELECT COUNT(*) FROM TCONSULTA_FORA WHERE ID >= ?");
  EXPECT_EQ(wSoma(d, 0), 3);
  const std::string wBanco = Con().Banco();
  Con().Desconecta();
  EXPECT_FALSE(Con().Conectado());
  Con().Conecta(wBanco);
  EXPECT_EQ(wSoma(d, 10), 1);
  wOutra.Desconecta();
}

// A look-up the connection keeps prepared answers each time what is stored then, leaves no read
// transaction open between its runs, lets the table it reads change its structure, survives a
// reopening, and answers no row for a text its column could not hold.
TEST_F(ConsultaForaTransacao, AKeptLookUpReadsWhatIsStoredAndHoldsNothingBetweenRuns) {
  TConexaoBanco wOutra;
  wOutra.Conecta(Con().Banco());
  const int64_t wId = Con().ValorSQL("SELECT CURRENT_CONNECTION FROM RDB$DATABASE").AsInt64Def();
  auto wAbertas = [&] {
    return wOutra.ValorSQL("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = " + std::to_string(wId))
        .AsInt64Def();
  };
  const std::string cSoma = "SELECT SUM(ID) FROM TCONSULTA_FORA WHERE ID >= ?";
  auto wSoma = [&](int prMinimo) -> int64_t {
    const auto l = Con().ConsultaRepetida(cSoma, {Variant(prMinimo)});
    return l.empty() || l[0][0].IsNull() ? -1 : l[0][0].AsInt64Def();
  };
  EXPECT_EQ(wSoma(0), -1);
  wOutra.ExecSQL("INSERT INTO TCONSULTA_FORA (ID) VALUES (5)");
  EXPECT_EQ(wSoma(0), 5);
  wOutra.ExecSQL("INSERT INTO TCONSULTA_FORA (ID) VALUES (7)");
  EXPECT_EQ(wSoma(6), 7);
  EXPECT_EQ(wAbertas(), 0) << "no transaction kept between runs";
  // Beside a prepared query that keeps the read transaction, and inside an explicit transaction.
  {
    TConsultaPreparada q(Con(), "SELECT COUNT(*) FROM TCONSULTA_FORA WHERE ID >= ?");
    std::vector<std::vector<Variant>> l;
    ASSERT_TRUE(q.Consulta({Variant(0)}, l));
    EXPECT_EQ(wSoma(0), 12);
    EXPECT_EQ(wAbertas(), 1);
  }
  EXPECT_EQ(wAbertas(), 0);
  Con().StartTransaction();
  Con().ExecSQL("INSERT INTO TCONSULTA_FORA (ID) VALUES (100)");
  EXPECT_EQ(wSoma(0), 112);
  Con().Rollback();
  EXPECT_EQ(wSoma(0), 12);
  // The table it reads is made again (a prepared statement would hold it: "object in use"); the
  // look-up reads the new one.
  Con().ExecSQL("DROP TABLE TCONSULTA_FORA");
  Con().ExecSQL("CREATE TABLE TCONSULTA_FORA (ID INTEGER, NOME VARCHAR(5))");
  Con().ExecSQL("INSERT INTO TCONSULTA_FORA (ID, NOME) VALUES (5, NULL)");
  Con().ExecSQL("INSERT INTO TCONSULTA_FORA (ID, NOME) VALUES (7, 'abc')");
  EXPECT_EQ(wSoma(0), 12);
  const std::string cNome = "SELECT ID FROM TCONSULTA_FORA WHERE NOME = ?";
  ASSERT_EQ(Con().ConsultaRepetida(cNome, {Variant("abc")}).size(), 1u);
  EXPECT_TRUE(Con().ConsultaRepetida(cNome, {Variant("abcdefgh")}).empty()) << "longer than the column";
  // A reopening.
  const std::string wBanco = Con().Banco();
  Con().Desconecta();
  Con().Conecta(wBanco);
  EXPECT_EQ(wSoma(6), 7);
  EXPECT_EQ(wAbertas(), 0);
  wOutra.Desconecta();
}

// A data object read outside a transaction reads in a read-only one (what every row of a run's
// set-up costs nothing to confirm): a query whose procedure writes still runs, once, and keeps its
// work; rows added to what the object holds are not doubled by the attempt; no transaction stays.
TEST_F(ConsultaForaTransacao, ADataObjectReadOutsideATransactionWritesOnceAndDoublesNoRow) {
  TConexaoBanco wOutra;
  wOutra.Conecta(Con().Banco());
  const int64_t wId = Con().ValorSQL("SELECT CURRENT_CONNECTION FROM RDB$DATABASE").AsInt64Def();
  auto wAbertas = [&] {
    return wOutra.ValorSQL("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = " + std::to_string(wId))
        .AsInt64Def();
  };
  Con().ExecSQL("INSERT INTO TCONSULTA_FORA (ID) VALUES (1)");
  Con().ExecSQL("INSERT INTO TCONSULTA_FORA (ID) VALUES (2)");
  std::unique_ptr<TSQLMGR> d(TSQLMGR::CreateMgr(nullptr));
  d->SetConexao(&Con());
  d->CommandText("SELECT ID FROM TCONSULTA_FORA ORDER BY ID");
  EXPECT_EQ(d->RecordCount(), 2);
  // A block that answers a row, then writes and answers again.
  const std::string wEscreve =
      "EXECUTE BLOCK RETURNS (ID INTEGER) AS BEGIN ID = 10; SUSPEND; INSERT INTO TCONSULTA_FORA (ID) VALUES (50); "
      "ID = 11; SUSPEND; END";
  d->AcrescentaConsulta(wEscreve);
  EXPECT_EQ(d->RecordCount(), 4) << "the attempt's row is not kept twice";
  EXPECT_EQ(Conta(), 3) << "written once";
  d->CommandText(wEscreve);
  EXPECT_EQ(d->RecordCount(), 2);
  EXPECT_EQ(Conta(), 4);
  EXPECT_EQ(wAbertas(), 0);
  // Inside an explicit transaction it reads that transaction's rows.
  Con().StartTransaction();
  Con().ExecSQL("INSERT INTO TCONSULTA_FORA (ID) VALUES (99)");
  d->CommandText("SELECT ID FROM TCONSULTA_FORA WHERE ID = 99");
  EXPECT_EQ(d->RecordCount(), 1);
  Con().Rollback();
  d->CommandText("SELECT ID FROM TCONSULTA_FORA WHERE ID = 99");
  EXPECT_EQ(d->RecordCount(), 0);
  wOutra.Desconecta();
}

// A look-up value that its parameter's column cannot hold is refused with the value, whatever the
// column's width and scale: it is never cut to the column's bytes and compared as another number.
TEST_F(ConsultaForaTransacao, ALookUpValueBeyondItsNumberColumnIsRefusedNotComparedCut) {
  Con().ExecSQL("CREATE TABLE TCONSULTA_LIMITE (P SMALLINT, G INTEGER, V NUMERIC(9,2))");
  Con().ExecSQL("INSERT INTO TCONSULTA_LIMITE (P, G, V) VALUES (1, 1, 1)");
  Con().ExecSQL("INSERT INTO TCONSULTA_LIMITE (P, G, V) VALUES (-32768, -2147483648, -21474836.48)");
  struct TCaso {
    const char* Coluna;
    long long Valor;
    int Linhas;             // the rows found, -1 for a value refused
    const char* NaMensagem;  // the value as the refusal gives it
  };
  const TCaso cCasos[] = {
      {"P", 1, 1, ""},
      {"P", -32768, 1, ""},
      {"P", 32767, 0, ""},
      {"P", 65537, -1, "65537"},
      {"P", 32768, -1, "32768"},
      {"P", -32769, -1, "-32769"},
      {"G", 1, 1, ""},
      {"G", -2147483648LL, 1, ""},
      {"G", 4294967297LL, -1, "4294967297"},
      {"G", 2147483648LL, -1, "2147483648"},
      {"V", 1, 1, ""},
      {"V", 42949673, -1, "42949673,00"},
      {"V", -21474837, -1, "-21474837,00"},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(std::string(c.Coluna) + " = " + std::to_string(c.Valor));
    const std::string wSQL = std::string("SELECT COUNT(*) FROM TCONSULTA_LIMITE WHERE ") + c.Coluna + " = ?";
    std::string wErro;
    int wLinhas = -1;
    try {
      wLinhas = static_cast<int>(Con().ConsultaRepetida(wSQL, {Variant(c.Valor)}).at(0).at(0).AsInt64Def());
    } catch (const EDatabaseError& e) {
      wErro = e.what();
    }
    EXPECT_EQ(wLinhas, c.Linhas) << wErro;
    if (c.Linhas < 0) {
      EXPECT_EQ(wErro, "Valor fora do limite de um parâmetro do comando: " + std::string(c.NaMensagem) + ".");
    }
    EXPECT_FALSE(Con().InTransaction());
  }
}

// The columns of a structure that answers no row (the structures every run of an import opens again)
// are kept by its text, beside a query of the same table's rows: each run still reads the rows stored
// then, and the columns of the table as it is then, whether its structure changed through the
// connection or through a script, and in another database the connection opens; a table both read
// can be dropped by a script.
TEST_F(ConsultaForaTransacao, AStructureKeptByItsTextReadsTheColumnsOfItsTableAsTheyAreAtEachRun) {
  std::unique_ptr<TSQLMGR> d(TSQLMGR::CreateMgr(nullptr));
  d->SetConexao(&Con());
  std::unique_ptr<TSQLMGR> e(TSQLMGR::CreateMgr(nullptr));
  e->SetConexao(&Con());
  const std::string cTudo = "SELECT * FROM TCONSULTA_FORA";
  const std::string cEstrutura = "select first 0 T.*, cast(null as integer) as EXTRA from TCONSULTA_FORA T";
  auto wLe = [&] {
    d->CommandText(cTudo);
    std::string w = std::to_string(d->RecordCount());
    for (const std::string& c : d->FieldNames()) w += " " + c;
    e->CommandText(cEstrutura);
    w += " |";
    if (e->RecordCount() != 0) w += " rows!";
    for (const std::string& c : e->FieldNames()) w += " " + c;
    return w;
  };
  EXPECT_EQ(wLe(), "0 ID | ID EXTRA");
  {
    auto wOutra = FBanco.NovaConexao();
    wOutra->ExecSQL("INSERT INTO TCONSULTA_FORA (ID) VALUES (3)");
  }
  EXPECT_EQ(wLe(), "1 ID | ID EXTRA");
  const struct {
    const char* Script;
    const char* Depois;  // rows and columns read next
  } cPassos[] = {
      {"ALTER TABLE TCONSULTA_FORA ADD NOME VARCHAR(5)", "1 ID NOME | ID NOME EXTRA"},
      {"ALTER TABLE TCONSULTA_FORA DROP ID", "1 NOME | NOME EXTRA"},
      {"DROP TABLE TCONSULTA_FORA", nullptr},
  };
  for (const auto& p : cPassos) {
    ASSERT_EQ(d->Executa_Script(std::vector<std::string>{p.Script}), "") << p.Script;
    if (p.Depois) {
      EXPECT_EQ(wLe(), p.Depois) << p.Script;
    }
  }
  Con().ExecSQL("CREATE TABLE TCONSULTA_FORA (CODIGO INTEGER, ID INTEGER)");
  EXPECT_EQ(wLe(), "0 CODIGO ID | CODIGO ID EXTRA");
  // Another database opened on the same connection, where the table holds other columns and rows.
  teste::TBancoTeste wOutroBanco;
  wOutroBanco.Conexao().ExecSQL("CREATE TABLE TCONSULTA_FORA (SIGLA VARCHAR(3))");
  wOutroBanco.Conexao().ExecSQL("INSERT INTO TCONSULTA_FORA (SIGLA) VALUES ('SP')");
  wOutroBanco.Conexao().ExecSQL("INSERT INTO TCONSULTA_FORA (SIGLA) VALUES ('RJ')");
  wOutroBanco.Conexao().Desconecta();
  const std::string wBanco = Con().Banco();
  Con().Desconecta();
  Con().Conecta(wOutroBanco.Arquivo());
  EXPECT_EQ(wLe(), "2 SIGLA | SIGLA EXTRA");
  EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM TCONSULTA_FORA").AsInt64Def(), 2);
  Con().Desconecta();
  Con().Conecta(wBanco);
  EXPECT_EQ(wLe(), "0 CODIGO ID | CODIGO ID EXTRA");
  EXPECT_EQ(Conta(), 0);
}
}  // namespace ConsultaForaTransacaoTest_

namespace ConsultaForaTransacaoTest_ {

// A number written into a NUMERIC column is stored to its last decimal up to the column's limit,
// whatever the scale: a Currency of four places, an integer and a decimal text are scaled by whole
// numbers (never through a double, exact only up to about 9 x 10^9 at six places), fewer places
// rounded half to even; beyond the limit it is refused and nothing is stored. Read back, a value of
// up to four places is the Currency stored, one of more places the double nearest to it.
TEST_F(ConsultaForaTransacao, NumbersOfEveryScaleAreStoredAndReadToTheLastDecimal) {
  const std::map<std::string, std::string> cTipos = {{"A", "NUMERIC(18,6)"}, {"B", "NUMERIC(15,6)"},
                                                     {"C", "NUMERIC(18,4)"}, {"D", "NUMERIC(18,2)"},
                                                     {"E", "NUMERIC(9,2)"}};
  std::string wColunas;
  for (const auto& [wNome, wTipo] : cTipos) wColunas += ", " + wNome + " " + wTipo;
  Con().ExecSQL("CREATE TABLE TCONSULTA_ESCALA (ID INTEGER" + wColunas + ")");
  auto wMoeda = [](const char* prTexto) { return Variant(Currency::Parse(prTexto)); };
  struct TCaso {
    const char* Coluna;
    Variant Valor;
    const char* Guardado;  // as the database gives it as text; "" when refused
  };
  const TCaso cCasos[] = {
      {"A", wMoeda("9000000000,1234"), "9000000000.123400"},
      {"A", wMoeda("100000000000,5678"), "100000000000.567800"},
      {"A", wMoeda("-98765432109,8765"), "-98765432109.876500"},
      {"A", wMoeda("9223372036854,7758"), "9223372036854.775800"},
      {"A", wMoeda("-9223372036854,7758"), "-9223372036854.775800"},
      {"A", wMoeda("9223372036854,7759"), ""},
      {"A", wMoeda("-9223372036854,7759"), ""},
      {"A", Variant(100000000000LL), "100000000000.000000"},
      {"A", Variant(-9223372036854LL), "-9223372036854.000000"},
      {"A", Variant(9223372036855LL), ""},
      {"A", Variant("12345678901.123457"), "12345678901.123457"},
      {"A", Variant("-100000000000,000001"), "-100000000000.000001"},
      {"A", Variant("9223372036854.775808"), ""},
      {"A", Variant(0.1), "0.100000"},
      {"A", Variant(-2.5e-7), "0.000000"},
      {"A", Variant(1e20), ""},
      {"B", wMoeda("999999999,9999"), "999999999.999900"},
      {"B", wMoeda("-999999999,9999"), "-999999999.999900"},
      {"B", Variant("999999999.999999"), "999999999.999999"},
      {"C", wMoeda("922337203685477,5807"), "922337203685477.5807"},
      {"C", wMoeda("-922337203685477,5808"), "-922337203685477.5808"},
      {"C", Variant("-123456789012345.6789"), "-123456789012345.6789"},
      {"C", Variant(922337203685478LL), ""},
      {"D", wMoeda("12345,675"), "12345.68"},
      {"D", wMoeda("12345,665"), "12345.66"},
      {"D", wMoeda("-12345,675"), "-12345.68"},
      {"D", Variant(1000000000000000LL), "1000000000000000.00"},
      {"D", Variant("92233720368547758.07"), "92233720368547758.07"},
      {"D", Variant("-92233720368547758.08"), "-92233720368547758.08"},
      {"D", Variant("92233720368547758.08"), ""},
      {"D", Variant(1e15), "1000000000000000.00"},
      {"E", wMoeda("21474836,47"), "21474836.47"},
      {"E", wMoeda("-21474836,48"), "-21474836.48"},
      {"E", wMoeda("21474836,48"), ""},
      {"E", wMoeda("-21474836,4849"), "-21474836.48"},
      {"E", Variant(21474837LL), ""},
  };
  int wId = 0;
  for (const auto& c : cCasos) {
    SCOPED_TRACE(std::string(c.Coluna) + " = " + c.Valor.AsString());
    ++wId;
    // The value goes as a parameter of the column's own type, as a prepared INSERT takes it.
    const std::string wTipo = cTipos.at(c.Coluna);
    const std::string wInsere = "EXECUTE BLOCK (I INTEGER = ?, V " + wTipo +
                                " = ?) RETURNS (N INTEGER) AS BEGIN INSERT INTO TCONSULTA_ESCALA (ID, " + c.Coluna +
                                ") VALUES (:I, :V); N = 1; SUSPEND; END";
    std::string wErro;
    Con().StartTransaction();
    try {
      TConsultaPreparada q(Con(), wInsere);
      std::vector<std::vector<Variant>> wLinhas;
      q.Consulta({Variant(wId), c.Valor}, wLinhas);
      Con().Commit();
    } catch (const EDatabaseError& e) {
      wErro = e.what();
      Con().Rollback();
    }
    const auto wLido = Con().ConsultaRepetida(std::string("SELECT ") + c.Coluna + ", CAST(" + c.Coluna +
                                                  " AS VARCHAR(40)) FROM TCONSULTA_ESCALA WHERE ID = ?",
                                              {Variant(wId)});
    const std::string wGuardado = c.Guardado;
    if (wGuardado.empty()) {
      EXPECT_EQ(wErro.rfind("Valor fora do limite ", 0), 0u) << wErro;
      EXPECT_TRUE(wLido.empty());
      continue;
    }
    ASSERT_EQ(wErro, "");
    ASSERT_EQ(wLido.size(), 1u);
    EXPECT_EQ(wLido[0][1].AsString(), wGuardado);
    const size_t wCasas = wGuardado.size() - wGuardado.find('.') - 1;
    Currency wMoedaGuardada;
    if (wCasas <= 4 && Currency::TryParse(wGuardado, wMoedaGuardada)) {
      ASSERT_EQ(wLido[0][0].VarType(), TVarType::Currency);
      EXPECT_EQ(wLido[0][0].AsCurrency(), wMoedaGuardada);
    } else {
      ASSERT_EQ(wLido[0][0].VarType(), TVarType::Float);
      EXPECT_EQ(wLido[0][0].AsFloat(), std::strtod(wGuardado.c_str(), nullptr));
    }
  }
}

// While a run holds the connection's read transaction (MantemLeitura), its queries outside a
// transaction share that one instead of starting one each, and still read what is committed when
// each runs; a query that writes or fails behaves as without it; the transaction ends with the last
// holder, and a holder that outlives a reopening of the connection breaks nothing.
TEST_F(ConsultaForaTransacao, AHeldReadTransactionServesTheQueriesOutsideATransactionUntilItsHolderGoes) {
  TConexaoBanco wOutra;
  wOutra.Conecta(Con().Banco());
  const int64_t wId = Con().ValorSQL("SELECT CURRENT_CONNECTION FROM RDB$DATABASE").AsInt64Def();
  auto wAbertas = [&] {
    return wOutra.ValorSQL("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = " + std::to_string(wId))
        .AsInt64Def();
  };
  auto wUltima = [&] {
    return wOutra.ValorSQL("SELECT MAX(MON$TRANSACTION_ID) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = " +
                           std::to_string(wId))
        .AsInt64Def();
  };
  auto wSoma = [&] {
    const Variant v = Con().ValorSQL("SELECT SUM(ID) FROM TCONSULTA_FORA");
    return v.IsNull() ? int64_t{-1} : v.AsInt64Def();
  };
  EXPECT_EQ(wAbertas(), 0);
  {
    const std::shared_ptr<void> wLeitura = Con().MantemLeitura();
    {
      const std::shared_ptr<void> wOutroDono = Con().MantemLeitura();
      struct TPasso {
        const char* Nome;
        const char* SQL;  // run by the other connection before the queries
        int64_t Soma, Quantos;
      };
      int64_t wTransacao = 0;
      for (const TPasso& p : {TPasso{"empty", nullptr, -1, 0},
                              TPasso{"inserted", "INSERT INTO TCONSULTA_FORA (ID) VALUES (5)", 5, 1},
                              TPasso{"another", "INSERT INTO TCONSULTA_FORA (ID) VALUES (7)", 12, 2},
                              TPasso{"changed", "UPDATE TCONSULTA_FORA SET ID = 9 WHERE ID = 5", 16, 2},
                              TPasso{"deleted", "DELETE FROM TCONSULTA_FORA WHERE ID = 7", 9, 1}}) {
        SCOPED_TRACE(p.Nome);
        if (p.SQL) wOutra.ExecSQL(p.SQL);
        EXPECT_EQ(wSoma(), p.Soma);
        EXPECT_EQ(Con().ConsultaSQL("SELECT ID FROM TCONSULTA_FORA").size(), static_cast<size_t>(p.Quantos));
        EXPECT_EQ(wAbertas(), 1) << "one transaction for every query";
        if (wTransacao) EXPECT_EQ(wUltima(), wTransacao) << "the same transaction, not a new one";
        wTransacao = wUltima();
      }
      // A query that writes runs once, as before, and keeps its work.
      const auto l = Con().ConsultaSQL(
          "EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN INSERT INTO TCONSULTA_FORA (ID) VALUES (1); "
          "SELECT COUNT(*) FROM TCONSULTA_FORA INTO :N; SUSPEND; END");
      ASSERT_EQ(l.size(), 1u);
      EXPECT_EQ(l[0][0].AsInt64Def(), 2);
      EXPECT_EQ(wOutra.ValorSQL("SELECT SUM(ID) FROM TCONSULTA_FORA").AsInt64Def(), 10);
      // A refused query gives the database's error and leaves the next ones sound.
      EXPECT_THROW(Con().ConsultaSQL("SELECT X FROM TABELA_QUE_NAO_EXISTE"), EDatabaseError);
      EXPECT_EQ(wSoma(), 10);
      // Inside an explicit transaction a query sees its rows, and they go with its rollback.
      Con().StartTransaction();
      Con().ExecSQL("INSERT INTO TCONSULTA_FORA (ID) VALUES (100)");
      EXPECT_EQ(wSoma(), 110);
      Con().Rollback();
      EXPECT_EQ(wSoma(), 10);
    }
    EXPECT_EQ(wAbertas(), 1) << "kept while one holder lives";
  }
  EXPECT_EQ(wAbertas(), 0) << "the last holder ends it";
  EXPECT_EQ(wSoma(), 10);
  EXPECT_EQ(wAbertas(), 0) << "a query after it starts and ends its own";
  // A holder alive when the connection closes and opens again.
  {
    const std::shared_ptr<void> wLeitura = Con().MantemLeitura();
    EXPECT_EQ(wSoma(), 10);
    const std::string wBanco = Con().Banco();
    Con().Desconecta();
    Con().Conecta(wBanco);
    EXPECT_EQ(wSoma(), 10);
  }
  const int64_t wNovoId = Con().ValorSQL("SELECT CURRENT_CONNECTION FROM RDB$DATABASE").AsInt64Def();
  EXPECT_EQ(wOutra.ValorSQL("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = " +
                            std::to_string(wNovoId))
                .AsInt64Def(),
            0);
  wOutra.Desconecta();
}

}  // namespace ConsultaForaTransacaoTest_
