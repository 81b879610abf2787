#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/rtl/SysUtils.h"

using namespace escrita;

TEST(Inconsistencias, CategoriesKeepTheirOrdinals) {
  EXPECT_EQ(ciNenhum, 0);
  EXPECT_EQ(ciRegistroDuplicado, 1);
  EXPECT_EQ(ciPulvo_NotaEntrada_Canc, 2);
  EXPECT_EQ(ciDuplicata_AVista, 3);
  EXPECT_EQ(ciDuplicata_Outras, 4);
  EXPECT_EQ(ciNaoMostrar, 5);
}

TEST(Inconsistencias, ItemsKeepOrderKindsAndEverythingGiven) {
  TInconsistencias_KVT wLista(nullptr);
  TListaPK wPK{{"BDCODEMP", 1}, {"BDCHAVE", 20}};
  nlohmann::json wArquivo = {{"Arquivo", "/dados/nfe 1.xml"}};
  wLista.Add_Atencao("Nota repetida", false, &wPK, ciRegistroDuplicado, nullptr, "35240112345678000195550010000012341000012345");
  wLista.Add_Erro("Participante inválido", true, "CHAVE-7");
  wLista.Add_Informativo("CST ajustado", "Plano 3", true, nullptr, ciNaoMostrar, &wArquivo);
  wLista.Add_Erro_Contabil("Conta não configurada", 12, "1.1.01.001");
  wLista.Add_Atencao("Arquivo ignorado", false, "", ciNaoMostrar, &wArquivo);

  ASSERT_EQ(wLista.Count(), 5);
  EXPECT_EQ(wLista.CountErros(), 2);  // the accounting error counts as an error
  EXPECT_EQ(wLista.CountErrosContabeis(), 1);
  EXPECT_EQ(wLista.CountAtencao(), 2);
  EXPECT_EQ(wLista.CountInformativo(), 1);

  const auto& a = wLista.Items(0);
  EXPECT_EQ(a.FTipo, tiAtencao);
  EXPECT_EQ(a.FCategoria, ciRegistroDuplicado);
  EXPECT_EQ(a.FChave, "BDCODEMP=1;BDCHAVE=20");
  EXPECT_TRUE(a.FListaPK == wPK);
  EXPECT_EQ(a.FListaPK.Valor("bdchave").AsInteger(), 20);
  EXPECT_EQ(a.FChaveDocumento, "35240112345678000195550010000012341000012345");
  EXPECT_TRUE(a.JSON().is_object() && a.JSON().empty());

  EXPECT_EQ(wLista.Items(1).FTipo, tiErro);
  EXPECT_TRUE(wLista.Items(1).FFlag);
  EXPECT_EQ(wLista.Items(1).FChave, "CHAVE-7");
  EXPECT_EQ(wLista.Items(2).FTitulo, "Plano 3");
  EXPECT_EQ(wLista.Items(2).JSON().at("Arquivo"), "/dados/nfe 1.xml");
  EXPECT_EQ(wLista.Items(3).FTipo, tiErroContabil);
  EXPECT_EQ(wLista.Items(3).FCodPlano, 12);
  EXPECT_EQ(wLista.Items(3).FClassificacao, "1.1.01.001");
  EXPECT_EQ(wLista.Items(4).FCategoria, ciNaoMostrar);

  // The payload is a copy: changing the caller's object later does not change the item.
  wArquivo["Arquivo"] = "outro.xml";
  EXPECT_EQ(wLista.Items(4).JSON().dump(), R"({"Arquivo":"/dados/nfe 1.xml"})");
  EXPECT_THROW(wLista.Items(5), Exception);

  wLista.Clear();
  EXPECT_EQ(wLista.Count(), 0);
  EXPECT_EQ(wLista.CountErros(), 0);
  EXPECT_EQ(wLista.CountAtencao(), 0);
}

TEST(Inconsistencias, LimitKeepsTheFirstItemsButNeverHidesAnError) {
  TInconsistencias_KVT wLista(nullptr);
  wLista.SetLimiteQuantidadeInconsistencias(3);
  for (int i = 1; i <= 4; ++i) wLista.Add_Atencao("Atenção " + std::to_string(i));
  wLista.Add_Erro("Erro depois do limite");

  EXPECT_EQ(wLista.Count(), 3);
  EXPECT_EQ(wLista.Items(2).FMensagem, "Atenção 3");
  EXPECT_TRUE(wLista.GetCortada());
  EXPECT_EQ(wLista.GetQuantidadeDescartada(), 2);
  // A caller that stops on errors still stops.
  EXPECT_EQ(wLista.CountErros(), 1);
  EXPECT_EQ(wLista.CountAtencao(), 4);
  auto wLinhas = wLista.LinhasExibicao();
  ASSERT_EQ(wLinhas.size(), 4u);
  EXPECT_EQ(wLinhas.back(), "Lista limitada a 3 inconsistências: 2 não foram mostradas.");

  wLista.Clear();
  EXPECT_FALSE(wLista.GetCortada());
  wLista.SetLimiteQuantidadeInconsistencias(0);
  for (int i = 0; i < 10; ++i) wLista.Add_Informativo("i");
  EXPECT_EQ(wLista.Count(), 10);
}
