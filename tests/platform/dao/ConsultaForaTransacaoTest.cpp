// A query outside a transaction is first tried in a read-only transaction of its own and, when it
// writes or fails there, run again in one that may write: its rows and its effects are those of a
// single run, its error the database's; inside an open transaction it sees and keeps that
// transaction's work. A prepared query asked again sees at each run what is stored then.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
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

}  // namespace ConsultaForaTransacaoTest_
