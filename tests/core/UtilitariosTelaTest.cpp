// Screen, filter and resource utilities: the reference filter, the return-of-goods CFOP test, the
// owner search, the "A=1.B=2" splitter and the guard on the last detail row of an entry.

#include <gtest/gtest.h>

#include <memory>

#include "core/uClasses_YK.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

TEST(UtilitariosTelaReferencia, MesEAno) {
  std::string wWhere, wMsg;
  TSqlUtils::getCondicaoReferencia(nullptr, 3, 2024, wWhere, wMsg);
  EXPECT_EQ(wWhere, " where (bdreflan = 202403) ");
  EXPECT_EQ(wMsg, "março de 2024");

  wWhere = "where x = 1";
  wMsg = "Empresa 1";
  TSqlUtils::getCondicaoReferencia(nullptr, 0, 2024, wWhere, wMsg);
  EXPECT_EQ(wWhere, "where x = 1 and ((bdreflan >= 202401) and (bdreflan <= 202412)) ");
  EXPECT_EQ(wMsg, "Empresa 1 - Ano: 2024");

  wWhere.clear();
  wMsg.clear();
  TSqlUtils::getCondicaoReferencia(nullptr, 3, 0, wWhere, wMsg);
  EXPECT_EQ(wWhere, "");
  EXPECT_EQ(wMsg, "");
}

TEST(UtilitariosTelaCFOP, RetornoMercadoria) {
  struct {
    const char* cod;
    bool ret;
  } wCasos[] = {{"2916000", true}, {"2.916", true}, {"2910", true}, {"2919999", true}, {"1916000", false},
                {"2920000", false}, {"", false}, {"   ", false}};
  for (const auto& c : wCasos) EXPECT_EQ(TValidaCFOP::IsCFOPRetornoMercadoria(c.cod), c.ret) << c.cod;
}

class TfrTelaProcurada_Teste : public TComponent {
  KVT_CLASS(TfrTelaProcurada_Teste, TComponent)
public:
  using TComponent::TComponent;
};

TEST(UtilitariosTelaDono, CadeiaDeDonos) {
  TfrTelaProcurada_Teste wTela(nullptr);
  auto* wMeio = new TComponent(&wTela);
  auto* wFolha = new TComponent(wMeio);
  EXPECT_TRUE(TExisteOwner::GetExisteOwner(wFolha, "tfrtelaprocurada_teste"));
  TComponent wSolto(nullptr);
  EXPECT_FALSE(TExisteOwner::GetExisteOwner(&wSolto, "TfrTelaProcurada_Teste"));

  auto w = TCarregaInformacoesTela::GetSplitDadosDoBanco("A=1.B=2");
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0], (std::vector<std::string>{"A", "1"}));
  EXPECT_EQ(w[1], (std::vector<std::string>{"B", "2"}));
}

TEST(UtilitariosTelaDetalhe, UltimaOrdemNaoSaiDaBase) {
  teste::TBancoTeste wBanco;
  wBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM) VALUES (1, 10, 1)");
  wBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM) VALUES (1, 11, 1)");
  wBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM) VALUES (1, 11, 2)");
  std::unique_ptr<TDAOFactory> D(TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbItens", "OKA_EMP_TMOVENTITENS",
                                                     0, tpTable, ""));
  D->Open();
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  ASSERT_TRUE(D->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(11)}));
  EXPECT_TRUE(TExlusaoDetalhe::GetPodeExcluirDetalhe(nullptr, D.get()));
  ASSERT_TRUE(D->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
  EXPECT_FALSE(TExlusaoDetalhe::GetPodeExcluirDetalhe(nullptr, D.get()));
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem, "É necessário pelo menos uma ordem das varias ^CFOPs, não pode ser excluído!");
}

}  // namespace
