// Remote methods with behaviour: participant validity, participant linking by CNPJ or nickname,
// registry linking answers.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class ServidorMetodos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;

  void SetUp() override {
    auto& c = FBanco.Conexao();
    c.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (3106200, 'Belo Horizonte', 11)");
    c.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDAPELIDOTER, BDCGCTER, BDCODCID, BDCODUF) "
              "VALUES (10, 'Alfa Ltda', 'ALFA', '12.345.678/0001-90', NULL, 26)");
    c.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDAPELIDOTER, BDCGCTER, BDCODCID, BDCODUF) "
              "VALUES (11, 'Beta S.A.', 'BETA', '98765432000110', 3106200, NULL)");
  }

  nlohmann::json Valido(int prCod, const std::string& prCNPJ = "") {
    TKVTMetodosClient c(&FBanco.Conexao());
    return nlohmann::json::parse(c.GetParticipanteIsValido(prCod, 0, prCNPJ));
  }
};

}  // namespace

TEST_F(ServidorMetodos, ParticipantValidityAnswersPartValAndState) {
  struct {
    int Cod;
    const char* CNPJ;
    bool Valido;
    int UF;
  } wCasos[] = {
      {10, "", true, 26},                    // state of the participant
      {11, "", true, 11},                    // no state of its own: its city's
      {99, "", false, 0},                    // not registered
      {10, "12345678000190", true, 26},      // CNPJ compared by its digits
      {10, "11.111.111/0001-11", false, 0},  // another CNPJ (NFC-e check)
  };
  for (const auto& c : wCasos) {
    auto j = Valido(c.Cod, c.CNPJ);
    EXPECT_EQ(j["PART_VAL"].get<bool>(), c.Valido) << c.Cod << " " << c.CNPJ;
    EXPECT_EQ(j["COD_UF"].get<int>(), c.UF) << c.Cod << " " << c.CNPJ;
  }
}

TEST_F(ServidorMetodos, ParticipantLinkingKeepsRepeatedNamesAndAnswersEachParticipantOnce) {
  TYKMetodosClient c(&FBanco.Conexao());
  // Two documents of Alfa by CNPJ (one formatted, one not), Beta by nickname, one unknown.
  std::string wResposta = c.GetObjetoVincPart(
      R"({"CNPJ":"12.345.678/0001-90","ApelidoTer":"BETA","CNPJ":"12345678000190","CNPJ":"00000000000000"})");
  auto j = nlohmann::json::parse(wResposta);
  ASSERT_EQ(j.size(), 2u);
  EXPECT_EQ(j["10"]["CODTER"], "10");
  EXPECT_EQ(j["10"]["NOMETER"], "Alfa Ltda");
  EXPECT_EQ(j["10"]["CGCTER"], "12.345.678/0001-90");
  EXPECT_FALSE(j["10"].contains("CODCID"));
  EXPECT_EQ(j["11"]["APELIDOTER"], "BETA");
  EXPECT_EQ(j["11"]["CODCID"], "3106200");
}

TEST_F(ServidorMetodos, NicknamesFromFilesNeverChangeTheStatement) {
  TYKMetodosClient c(&FBanco.Conexao());
  auto j = nlohmann::json::parse(c.GetObjetoVincPart(R"({"ApelidoTer":"X' OR '1'='1"})"));
  EXPECT_TRUE(j.empty());
  EXPECT_THROW(c.GetObjetoVincPart("{nao e json"), EDatabaseError);
}

TEST_F(ServidorMetodos, RegistryLinkingAnswersNullForEveryDependentRow) {
  TImportacaoYKClient c(&FBanco.Conexao());
  auto j = nlohmann::json::parse(c.VinculaDadosObservacao(
      R"({"Sessao":5,"TIPOBUSCA_OBS":0,"Dependentes":[{"CLASS_NAME":"TItemMGR","Registros":[{"BDCODOBS":"7","BDORDVINCOBS":1},{"BDCODOBS":"8","BDORDVINCOBS":2}]}]})"));
  ASSERT_EQ(j.size(), 1u);
  EXPECT_EQ(j[0]["CLASS_NAME"], "TItemMGR");
  ASSERT_EQ(j[0]["Registros"].size(), 2u);
  EXPECT_EQ(j[0]["Registros"][1]["BDORDVINCOBS"], 2);
  EXPECT_EQ(j[0]["Registros"][1]["BDCODOBS"], "Null");
}

// The registry-linking request and answer as the client writes and reads them (no database).
TEST_F(ServidorMetodos, StagedParticipantsLinkByDocumentAndByRegistrationWhenAsked) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("UPDATE TTERCEIRO SET BDIETER = '123.456' WHERE BDCODTER = 10");
  c.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER) VALUES (12, 'Alfa filial', '12345678000190', NULL)");
  struct TCaso {
    int Opcao;
    const char* IE;        // registration of the staged participant
    int Esperado;          // its BDEDITCHAVE afterwards (0: none)
  };
  const TCaso wCasos[] = {
      {0, "123456", 10},   // same digits of CNPJ and registration
      {0, "", 12},         // "ISENTO" on both sides
      {0, "999", 0},       // registration of nobody: stays new
      {1, "999", 10},      // the CNPJ alone decides: the lowest code
  };
  int wSessao = 40;
  for (const auto& k : wCasos) {
    ++wSessao;
    c.ExecSQL("INSERT INTO TMP_TTERCEIRO_TEMP (BDSESSAO, BDCODTER, BDNOMETER, BDCGCTER, BDIETER) VALUES (" +
              std::to_string(wSessao) + ", -1, 'Alfa', '12.345.678/0001-90', '" + k.IE + "')");
    c.ExecSQL("INSERT INTO TMP_TTERCEIRO_TEMP (BDSESSAO, BDCODTER, BDNOMETER, BDCGCTER) VALUES (" +
              std::to_string(wSessao) + ", -2, 'Sem documento', '')");
    TKVTMetodosClient m(&c);
    for (int i = 0; i < 2; ++i) m.pVincularParticipante(wSessao, k.Opcao);
    EXPECT_EQ(c.ValorSQL("SELECT COALESCE(BDEDITCHAVE, 0) FROM TMP_TTERCEIRO_TEMP WHERE BDSESSAO = " +
                         std::to_string(wSessao) + " AND BDCODTER = -1").AsInteger(),
              k.Esperado)
        << k.Opcao << " " << k.IE;
    EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM TMP_TTERCEIRO_TEMP WHERE BDEDITCHAVE IS NOT NULL AND BDCODTER = -2")
                  .AsInteger(),
              0);
  }
}

TEST_F(ServidorMetodos, CancellationsAndVoidedRangesOfTheSessionTableReachTheCompanysExits) {
  auto& c = FBanco.Conexao();
  // Stored exits: company 1 key K1 (number 5), company 2 the same key; company 1 numbers 7 and 8 of series 1.
  for (const char* v : {"(1, 1, '11', '5', 55, '1', 0)", "(2, 2, '11', '5', 55, '1', 0)", "(1, 3, '33', '7', 55, '1', 0)",
                        "(1, 4, '44', '8', 55, '1', 0)", "(1, 5, '55', '8', 55, '2', 0)"})
    c.ExecSQL(std::string("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDCHAVENFE, BDNUMDOCINI, BDMODELO, BDSERIE, "
                          "BDCODSITNF) VALUES ") + v);
  // The run's own exit in session 1, key K2.
  c.ExecSQL("INSERT INTO TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCHAVENFE, BDNUMDOCINI, BDCODSITNF) "
            "VALUES (1, 1, 90, '22', '9', 0)");
  // Cancellations (session 2): K1, K2 and a key nobody has; voided ranges (session 3): 7-8 of series 1,
  // and 50-60 that names nothing. A file name with a quote travels as a value.
  c.ExecSQL("INSERT INTO TMP_OKA_EMP_TCANC_INUT_TEMP (BDSESSAO, BDCHAVENFE, BDDATACANC, BDNOMEARQUIVO) VALUES "
            "(2, '1-1', '2024-03-20 10:00:00', 'a.xml')");
  c.ExecSQL("INSERT INTO TMP_OKA_EMP_TCANC_INUT_TEMP (BDSESSAO, BDCHAVENFE, BDDATACANC, BDNOMEARQUIVO) VALUES "
            "(2, '2-2', '2024-03-21 10:00:00', 'b.xml')");
  c.ExecSQL("INSERT INTO TMP_OKA_EMP_TCANC_INUT_TEMP (BDSESSAO, BDCHAVENFE, BDNOMEARQUIVO) VALUES (2, '7-7', 'd''x.xml')");
  c.ExecSQL("INSERT INTO TMP_OKA_EMP_TCANC_INUT_TEMP (BDSESSAO, BDCHAVENFE, BDMODELO, BDSERIE, BDNUMDOCINI, BDNUMDOCFIM, "
            "BDNOMEARQUIVO) VALUES (3, 'INUT', 55, '1', 7, 8, 'i.xml')");
  c.ExecSQL("INSERT INTO TMP_OKA_EMP_TCANC_INUT_TEMP (BDSESSAO, BDCHAVENFE, BDMODELO, BDSERIE, BDNUMDOCINI, BDNUMDOCFIM, "
            "BDNOMEARQUIVO) VALUES (3, 'INUT', 55, '1', 50, 60, 'j.xml')");
  TImportacaoYKClient m(&c);
  m.CancelarInutilizarLancamentos(1, 1, 2, 3);
  auto N = [&](const std::string& s) { return c.ValorSQL(s).AsInteger(); };
  // The run's exit is cancelled in its session; the stored K1 is staged cancelled for the confirmation.
  EXPECT_EQ(N("SELECT BDCODSITNF FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = 1 AND BDCHAVE = 90"), 2);
  EXPECT_EQ(N("SELECT BDCODSITNF FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = 2 AND BDCODEMP = 1 AND BDCHAVE = 1"), 2);
  EXPECT_EQ(N("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = 2 AND BDDATACANC = '2024-03-20'"), 1);
  // Company 2's exit of the same key is not touched; stored exits keep their situation until confirmed.
  EXPECT_EQ(N("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDCODEMP = 2"), 0);
  EXPECT_EQ(N("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCODSITNF <> 0"), 0);
  // The voided range stages numbers 7 and 8 of series 1 only, with situation 5.
  EXPECT_EQ(N("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = 3 AND BDCODSITNF = 5"), 2);
  EXPECT_EQ(N("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = 3 AND BDCHAVE = 5"), 0);
  // What named nothing is recorded for the report, with its file and key.
  const auto l = c.ConsultaSQL("SELECT BDCODINCONSISTENCIA, BDNOMEARQUIVO, BDCHAVENFECANC FROM OKA_INCON_TMOVSAI "
                               "WHERE BDSESSAO = 1 ORDER BY BDCODINCONSISTENCIA");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0][0].AsInteger(), 147);
  EXPECT_EQ(l[0][1].AsStringDef(), "j.xml");
  EXPECT_EQ(l[1][0].AsInteger(), 148);
  EXPECT_EQ(l[1][1].AsStringDef(), "d'x.xml");
  EXPECT_EQ(l[1][2].AsStringDef(), "7-7");
  // A second call stages nothing twice.
  c.ExecSQL("DELETE FROM OKA_INCON_TMOVSAI");
  m.CancelarInutilizarLancamentos(1, 1, 2, 3);
  EXPECT_EQ(N("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO IN (2, 3)"), 3);
}

TEST(VinculoRegistrosTexto, RequestKeepsMemberOrderAndEachRecordsFirstPlaceOfARepeatedName) {
  using C = TImportacaoYKClient;
  const std::string w = C::MontaRequisicaoVinculoRegistros(
      {{"Sessao", "5"}, {"TIPOBUSCA_OBS", "0"}},
      {{"TItemMGR", {{{"BDCODOBS", "7"}, {"BDORDVINCOBS", "1"}, {"BDCODOBS", "9"}}}}, {"TOutroMGR", {}}},
      {{"Fim", "\"x\""}});
  EXPECT_EQ(w,
            R"({"Sessao":5,"TIPOBUSCA_OBS":0,"Dependentes":[{"CLASS_NAME":"TItemMGR","Registros":[)"
            R"({"BDCODOBS":"9","BDORDVINCOBS":"1"}]},{"CLASS_NAME":"TOutroMGR","Registros":[]}],"Fim":"x"})");
  EXPECT_ANY_THROW(C::MontaRequisicaoVinculoRegistros({{"Sessao", "não é JSON"}}, {}, {}));
}

TEST(VinculoRegistrosTexto, AnswerElementsAndValuesAsTexts) {
  using C = TImportacaoYKClient;
  std::vector<C::TElementoRespostaVinculo> w;
  for (const char* wRuim : {"", "{}", "[1", "\"texto\""}) {
    w.push_back({});
    EXPECT_FALSE(C::LeRespostaVinculoRegistros(wRuim, w)) << wRuim;
    EXPECT_TRUE(w.empty()) << wRuim;
  }
  ASSERT_TRUE(C::LeRespostaVinculoRegistros(
      R"([{"CLASS_NAME":"TItemMGR","Registros":[{"A":"7","B":null,"C":12,"D":1.5,"E":{"x":1}},5,{"A":"8","A":"9"}]},)"
      R"({"CLASS_NAME":"TSemRegistros","Registros":{}},{"CLASS_NAME":3},{"Registros":[]},7])",
      w));
  ASSERT_EQ(w.size(), 5u);
  EXPECT_TRUE(w[0].TemClasse);
  EXPECT_EQ(w[0].Classe, "TItemMGR");
  ASSERT_TRUE(w[0].TemRegistros);
  ASSERT_EQ(w[0].Registros.size(), 2u);  // the number among the records is not a record
  EXPECT_EQ(w[0].Registros[0], (std::map<std::string, std::string>{
                                   {"A", "7"}, {"B", "Null"}, {"C", "12"}, {"D", "1.5"}, {"E", R"({"x":1})"}}));
  EXPECT_EQ(w[0].Registros[1], (std::map<std::string, std::string>{{"A", "9"}}));
  EXPECT_TRUE(w[1].TemClasse);
  EXPECT_FALSE(w[1].TemRegistros);  // "Registros" that is not an array
  EXPECT_EQ(w[2].Classe, "3");      // a class name that is not a string: its JSON text
  EXPECT_FALSE(w[3].TemClasse);
  EXPECT_FALSE(w[4].TemClasse);
}
