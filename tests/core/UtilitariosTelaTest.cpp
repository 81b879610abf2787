// Screen, filter and resource utilities: the reference filter, the return-of-goods CFOP test, the
// owner search, the "A=1.B=2" splitter and the guard on the last detail row of an entry.

#include <gtest/gtest.h>

#include <memory>

#include "core/uClasses_YK.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ConsultaGrupoDAO.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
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



// ---- Status footer, book-term models, the product-by-product button, objects of a screen --------

class UtilitariosTelaBanco : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
};

TEST_F(UtilitariosTelaBanco, RodapeDeStatus) {
  TForm F(nullptr);
  F.SetWidth(800);
  TStatusBar B(nullptr);
  B.AddPanel().Width = 500;
  TPanel P(nullptr);
  TImage I(nullptr);
  std::unique_ptr<TDAOFactory> D(TDAOFactory::Create(nullptr, "dmYKEmpresaConsulta", "tb", "OKA_EMP_TMOVENT", 0,
                                                     tpTable, ""));
  D->CommandText("select 3 as BDCODSTATUSLAN from RDB$DATABASE");
  TRodapeStatusLanc R(&F, D.get(), &B, &P, &I);
  EXPECT_EQ(B.Panels().size(), 2u);
  EXPECT_EQ(P.Left(), 540);
  EXPECT_TRUE(I.Transparent());
  EXPECT_EQ(R.GetDescricaoStatus(0), "");
  EXPECT_FALSE(P.Visible());
  EXPECT_EQ(R.GetDescricaoStatus(99), "");
  EXPECT_EQ(R.GetDescricaoStatus(2), "Não revisado");
  EXPECT_TRUE(P.Visible());
  R.SetFormPaint();
  EXPECT_EQ(B.Panels()[1].Width, 120);
  EXPECT_EQ(B.Panels()[0].Width, 380);
  EXPECT_EQ(B.Panels()[1].Text, "       Pendente");
  EXPECT_EQ(P.Left(), 383);
  EXPECT_EQ(I.Imagem(), "iPendente");
}

TEST(UtilitariosTelaTermos, ModelosPorLivro) {
  TComboBox C(nullptr);
  TTermosHelper::PreencheComboBoxModelo(ttServicos, &C);
  TTermosHelper::PreencheComboBoxModelo_ServicoSP(ttServicos, &C);
  TTermosHelper::PreencheComboBoxModelo_ServicoSP(ttServicos, &C);  // nothing twice
  TTermosHelper::PreencheComboBoxModelo_ServicoSC(ttServicos, &C);
  ASSERT_EQ(C.Items()->Count(), 6);
  EXPECT_EQ(TTermosHelper::GetModelo(ttServicos, &C), "MODELO 1");
  C.SetItemIndex(5);
  EXPECT_EQ(TTermosHelper::GetModelo(ttServicos, &C), "MODELO ISS Florianópolis");
  TTermosHelper::PreencheComboBoxModelo(ttApuracao_ICMS, &C);
  EXPECT_EQ(C.Items()->Count(), 8);
  EXPECT_EQ(C.Text(), "SC");
  C.SetItemIndex(3);
  EXPECT_EQ(TTermosHelper::GetModelo(ttApuracao_ICMS, &C), "MODELO P9");
  TTermosHelper::PreencheComboBoxModelo(ttInventario, &C);
  EXPECT_FALSE(C.Enabled());
  EXPECT_EQ(C.Items()->Count(), 0);
  EXPECT_EQ(TTermosHelper::GetModelo(ttInventario, &C), "Modelo P7");
  TTermosHelper::PreencheComboBoxModelo(ttSaidas, &C);
  C.SetItemIndex(1);
  EXPECT_EQ(TTermosHelper::GetModelo(ttSaidas, &C), "MODELO P2/A");
  C.SetItemIndex(-1);
  EXPECT_EQ(TTermosHelper::GetModelo(ttSaidas, &C), "");
  TTermosHelper::PreencheComboBoxModelo(ttEntradas, nullptr);  // no combo: nothing
}

TEST(UtilitariosTelaBotao, ImportacaoProdutoUmAUm) {
  TRespondedorRoteiro wResp{mrNo, mrYes};
  TInstalaRespondedor wInst(wResp);
  TToolButton B(nullptr);
  TControleBotaoImpProdutoUmAUm::SetDownButton(&B);  // raised: no question
  B.SetDown(true);
  TControleBotaoImpProdutoUmAUm::SetDownButton(&B);
  EXPECT_FALSE(B.Down());
  B.SetDown(true);
  TControleBotaoImpProdutoUmAUm::SetDownButton(&B);
  EXPECT_TRUE(B.Down());
  EXPECT_EQ(wResp.Dialogos().size(), 2u);
}

TEST_F(UtilitariosTelaBanco, ObjetosDaTela) {
  TConsultaGrupoDAO G(FDono.get(), "dmYKConsulta", "tb", "TEMPRESAS", 0, tpTable, "");
  G.CommandText("select 'fiscal' as BDAUD from RDB$DATABASE");
  std::unique_ptr<TDAOFactory> D(TDAOFactory::Create(nullptr, "dmYKConsulta", "tb", "TEMPRESAS", 0, tpTable, ""));
  EXPECT_FALSE(TCarregaInformacoesTela::GetPreencheEditsTela({}));
  EXPECT_FALSE(TCarregaInformacoesTela::GetPreencheEditsTela({D.get()}));
  EXPECT_TRUE(TCarregaInformacoesTela::GetPreencheEditsTela({&G, D.get()}));
  EXPECT_TRUE(TCarregaInformacoesTela::GetIsAuditorFiscal({&G}));
  G.CommandText("select 'CONTABIL' as BDAUD from RDB$DATABASE");
  EXPECT_FALSE(TCarregaInformacoesTela::GetIsAuditorFiscal({&G}));
}

}  // namespace
