#include <gtest/gtest.h>

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

using namespace escrita;

namespace {

class Telas : public ::testing::Test {
protected:
  void SetUp() override {
    TPackagesUtil::RemoveTodasTelas();
    TAmbiente::SetDesassistido(false);
  }
  void TearDown() override {
    TPackagesUtil::RemoveTodasTelas();
    TAmbiente::SetDesassistido(false);
  }
  // Registers a handler that records what was asked.
  void Grava(const std::string& prNome) {
    TPackagesUtil::RegistraTela(prNome, [this](const TPedidoTela& p) { FPedidos.push_back(p); });
  }
  std::vector<TPedidoTela> FPedidos;
};

}  // namespace

TEST_F(Telas, OpensTheRegisteredScreenByNameWithoutRegardToCase) {
  Grava("TfrImportacaoNFeTreeView");
  TComponent wDono(nullptr);
  TComponent wGerente(&wDono);
  TInconsistencias_KVT wLista(&wDono);
  TStringList wArquivos;
  bool wFechou = false;
  TPackagesUtil::CarregaFormParamsObj("TFRIMPORTACAONFETREEVIEW", &wDono, {&wGerente, &wLista, &wArquivos},
                                      [&] { wFechou = true; });
  ASSERT_EQ(FPedidos.size(), 1u);
  const TPedidoTela& p = FPedidos[0];
  EXPECT_EQ(p.FNomeClasse, "TFRIMPORTACAONFETREEVIEW");
  EXPECT_EQ(p.FSender, &wDono);
  ASSERT_EQ(p.FObjetos.size(), 3u);
  EXPECT_EQ(p.FObjetos[0].FComponente, &wGerente);  // the manager first
  EXPECT_EQ(p.FObjetos[1].FComponente, &wLista);
  EXPECT_EQ(p.FObjetos[2].FObjeto, &wArquivos);
  ASSERT_TRUE(p.FCallback);
  p.FCallback();
  EXPECT_TRUE(wFechou);
}

TEST_F(Telas, ReviewWithDataAccessList) {
  Grava("TfrImportacaoSpedTreeView");
  TComponent wDAO1(nullptr), wDAO2(nullptr), wGerente(nullptr);
  TPackagesUtil::CarregaFormParamsObjListaDAO("TfrImportacaoSpedTreeView", nullptr, {&wDAO1, &wDAO2}, {&wGerente}, &wDAO1);
  ASSERT_EQ(FPedidos.size(), 1u);
  EXPECT_EQ(FPedidos[0].FListaDAO, (std::vector<TComponent*>{&wDAO1, &wDAO2}));
  EXPECT_EQ(FPedidos[0].FDataSet, &wDAO1);
  EXPECT_EQ(FPedidos[0].FObjetos.at(0).FComponente, &wGerente);
}

TEST_F(Telas, UnservedScreenRaisesNamingIt) {
  try {
    TAmbiente::SetDesassistido(true);
    TPackagesUtil::CarregaFormParamsObj("TfrConsultaSelecionaCFOP", nullptr, {});
    FAIL();
  } catch (const EInformativo& e) {
    EXPECT_STREQ(e.what(), "Tela não disponível nesta execução: TfrConsultaSelecionaCFOP");
  }
  // Attended, it is a plain error (nothing can show it either).
  TAmbiente::SetDesassistido(false);
  try {
    TPackagesUtil::CarregaFormParamsObj("TfrConsultaSelecionaCFOP", nullptr, {});
    FAIL();
  } catch (const EInformativo&) {
    FAIL() << "fora de uma execução desassistida não é informativo";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("TfrConsultaSelecionaCFOP"), std::string::npos);
  }
  Grava("tfrconsultaselecionacfop");
  EXPECT_TRUE(TPackagesUtil::TelaRegistrada("TfrConsultaSelecionaCFOP"));
  TPackagesUtil::RemoveTela("TFRCONSULTASELECIONACFOP");
  EXPECT_FALSE(TPackagesUtil::TelaRegistrada("TfrConsultaSelecionaCFOP"));
}
