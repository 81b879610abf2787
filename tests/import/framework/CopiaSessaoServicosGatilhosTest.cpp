// The dates a period re-accounting must know were written, for service entries: the row triggers of
// the stored headers and items note each header's issue and execution dates, and the commit of an
// import session notes them once per company for the entries it stores (its copies skip those
// triggers). Both must note the same dates, each company its own, never those of an entry the
// review keeps staged; the entries stored are the same. On copies of the template database.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace copiasessaoservicosgatilhos_test {

// One service entry: key, issue date, execution date (NULL: none), its items' values.
struct TServicoCopia {
  int Chave;
  const char* Emissao;
  const char* Execucao;
  std::vector<int> Itens;
};

// Execution dates before, after and without the issue dates, from December to April.
const std::vector<TServicoCopia> cServicos = {
    {801, "2024-02-10", "2024-04-02", {100, 20}},
    {802, "2024-01-05", "NULL", {50}},
    {803, "2024-03-20", "2023-12-28", {7, 3}},
    {804, "2024-02-01", "2024-02-01", {}},
};

class CopiaSessaoServicosGatilhos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    for (int e : {1, 2, 3})
      Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (" + std::to_string(e) + ", 'Empresa " +
           std::to_string(e) + "')");
  }

  static std::string Data(const char* prData) {
    return std::string(prData) == "NULL" ? std::string("NULL") : "'" + std::string(prData) + "'";
  }

  // The entries written into company prEmp: staged in session prSessao, or (0) row by row into the
  // stored tables as a screen or any other writer does.
  void Grava(int prEmp, int prSessao) {
    const std::string E = std::to_string(prEmp), S = std::to_string(prSessao);
    const std::string wCab = prSessao ? "TMP_OKA_EMP_TMOVSER_TEMP (BDSESSAO, " : "OKA_EMP_TMOVSER (";
    const std::string wItem = prSessao ? "TMP_OKA_EMP_TMOVSERITENS_TEMP (BDSESSAO, " : "OKA_EMP_TMOVSERITENS (";
    const std::string wSessao = prSessao ? S + ", " : "";
    for (const TServicoCopia& s : cServicos) {
      const std::string K = std::to_string(s.Chave);
      Exec("INSERT INTO " + wCab + "BDCODEMP, BDCHAVE, BDDATAEMISSAO, BDDT_EXE_SERV, BDNUMDOCINI) VALUES (" + wSessao +
           E + ", " + K + ", '" + s.Emissao + "', " + Data(s.Execucao) + ", '" + K + "')");
      for (size_t o = 0; o < s.Itens.size(); ++o)
        Exec("INSERT INTO " + wItem + "BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB) VALUES (" + wSessao + E + ", " + K +
             ", " + std::to_string(o + 1) + ", " + std::to_string(s.Itens[o]) + ")");
    }
  }

  // Company prEmp's stored entries: key, dates and items.
  std::vector<std::string> Servicos(int prEmp) {
    std::vector<std::string> w;
    for (const auto& r : FBanco.Conexao().ConsultaSQL(
             "SELECT H.BDCHAVE || ' ' || H.BDDATAEMISSAO || ' ' || COALESCE(CAST(H.BDDT_EXE_SERV AS VARCHAR(10)), '-') "
             "|| ' ' || TRIM(H.BDNUMDOCINI) || ':' || COALESCE((SELECT LIST(I.BDORDEM || '/' || CAST(I.BDVLRCONTAB AS "
             "INTEGER), ' ') FROM OKA_EMP_TMOVSERITENS I WHERE I.BDCODEMP = H.BDCODEMP AND I.BDCHAVE = H.BDCHAVE), '') "
             "FROM OKA_EMP_TMOVSER H WHERE H.BDCODEMP = " + std::to_string(prEmp) + " ORDER BY H.BDCHAVE"))
      w.push_back(r[0].AsString());
    return w;
  }

  // The dates of company prEmp's service entries the transaction noted for a period re-accounting.
  std::string Tocados(int prEmp) {
    const auto r = FBanco.Conexao().ConsultaSQL(
        "SELECT BDDATAINI || ' a ' || BDDATAFIM FROM TMP_RECONTAB_TOCADOS WHERE BDTIPO = 'SER' AND BDCODEMP = " +
        std::to_string(prEmp));
    return r.empty() ? std::string("nada") : r[0][0].AsString();
  }

  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto wOrfaos = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
  }
};

// Company 3 row by row; companies 1 and 2 staged in one session (an office's run over several files)
// and committed by an unattended review that keeps an inconsistent entry of each staged: company 1's
// entry of the latest execution date, company 2's of the earliest. Each company notes its own stored
// entries' dates by either road, and the stored entries are those of the row by row writer.
TEST_F(CopiaSessaoServicosGatilhos, TheCommitNotesTheIssueAndExecutionDatesOfEachCompanysStoredEntries) {
  TConexaoBanco& C = FBanco.Conexao();
  C.StartTransaction();
  Grava(3, 0);
  EXPECT_EQ(Tocados(3), "2023-12-28 a 2024-04-02");
  C.Commit();
  C.StartTransaction();
  Grava(1, 51);
  Grava(2, 51);
  Exec("UPDATE TMP_OKA_EMP_TMOVSER_TEMP SET BDINCONSISTENTE = 1 WHERE BDSESSAO = 51 AND ((BDCODEMP = 1 AND "
       "BDCHAVE = 801) OR (BDCODEMP = 2 AND BDCHAVE = 803))");
  Exec("EXECUTE PROCEDURE SP_COMMIT_IMP_SERVICO(51, 1)");
  EXPECT_EQ(Tocados(1), "2023-12-28 a 2024-03-20");
  EXPECT_EQ(Tocados(2), "2024-01-05 a 2024-04-02");
  EXPECT_EQ(Tocados(3), "nada");
  C.Commit();
  const std::vector<std::string> wLinhaALinha = Servicos(3);
  ASSERT_EQ(wLinhaALinha, (std::vector<std::string>{"801 2024-02-10 2024-04-02 801:1/100 2/20",
                                                    "802 2024-01-05 - 802:1/50", "803 2024-03-20 2023-12-28 803:1/7 2/3",
                                                    "804 2024-02-01 2024-02-01 804:"}));
  for (const auto& [wEmp, wRetida] : {std::pair{1, 0u}, std::pair{2, 2u}}) {
    std::vector<std::string> wEsperadas = wLinhaALinha;
    wEsperadas.erase(wEsperadas.begin() + wRetida);
    EXPECT_EQ(Servicos(wEmp), wEsperadas) << wEmp;
  }
  EXPECT_EQ(C.ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSER_TEMP WHERE BDSESSAO = 51").AsInt64Def(), 2);
  Confere();
}

// A copy the commit refuses (an entry already stored under the key the session stages it under,
// without saying it edits it) notes nothing and stores nothing, and the triggers of the
// transaction's later writes still note their dates.
TEST_F(CopiaSessaoServicosGatilhos, ACopyTheCommitRefusesLeavesTheTriggersOfTheTransactionsLaterWrites) {
  TConexaoBanco& C = FBanco.Conexao();
  Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDDATAEMISSAO, BDNUMDOCINI) VALUES (1, 802, '2023-11-01', 'X')");
  C.StartTransaction();
  Grava(1, 52);
  EXPECT_ANY_THROW(Exec("EXECUTE PROCEDURE SP_COMMIT_IMP_SERVICO(52, 1)"));
  EXPECT_EQ(Tocados(1), "nada");
  Grava(2, 0);
  EXPECT_EQ(Tocados(2), "2023-12-28 a 2024-04-02");
  C.Commit();
  EXPECT_EQ(Servicos(1), std::vector<std::string>{"802 2023-11-01 - X:"});
  EXPECT_EQ(Servicos(2).size(), 4u);
  Confere();
}

}  // namespace copiasessaoservicosgatilhos_test
