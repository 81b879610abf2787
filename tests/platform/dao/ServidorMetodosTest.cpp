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
