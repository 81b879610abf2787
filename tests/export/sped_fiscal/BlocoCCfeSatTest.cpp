// CF-e SAT (model 59) exits in block C: saved on the exit screen, their SAT device and recipient set
// through the exit's manager and their product lines through the product lines' manager. Profile A
// gives one C800 per CF-e with its C850 (a cancelled one its identifying fields alone), profile B one
// C860 per device and day with its own number range and its C890. A second export is byte-equal,
// another company writes none, and the file passes the structural check.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/headers/Observacao.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/sped/uOKA_EMP_TC190.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "platform/rtl/Currency.h"
#include "redz/uOKA_BASE_TEQUIPASATDBMGR.h"
#include "support/CenarioLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace BlocoCCfeSatTest_ {

using C = teste::TCenarioLivros;

class BlocoCCfeSat : public TExportacaoEfdTeste {
protected:
  TComponent FPosse{nullptr};

  void SetUp() override {
    TExportacaoEfdTeste::SetUp();
    auto* q = TOKA_BASE_TEQUIPASATMGR::CreateMgr(&FPosse, true, false, false);
    q->CommandText("select * from OKA_BASE_TEQUIPASAT where 1 = 0");
    for (int i : {1, 2}) {
      q->Append();
      q->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
      q->FN("BDCODEQUIPSAT").SetAsInteger(i);
      q->FN("BDNRSERIE").SetAsString("90000" + std::to_string(i));
      q->Post();
    }
    q->CommitRetanning();
  }

  // A CF-e of 5 March of the year (2022 unless told) of the SAT device, with its recipient and one
  // product line per value (18 % of ICMS, CST 000) on item 1.
  teste::TDocumentoCenario Cfe(C& c, int prChave, int prEquip, const std::string& prDest, std::vector<double> prValores,
                               int prAno = 2022) {
    auto d = C::SaidaPadrao();
    d.Modelo = 59;
    d.Chave = prChave;
    d.Numero = std::to_string(prChave);
    d.Data = EncodeDate(prAno, 3, 5);
    c.Grava(d);
    auto* h = TLancamentoSaidaMGR::CreateMgr(&FPosse, true);
    h->CommandText("select * from OKA_EMP_TMOVSAI where BDCODEMP = " + std::to_string(C::cEmpresa) +
                   " and BDCHAVE = " + std::to_string(prChave));
    h->Edit();
    h->FN("BDCODEQUIPSAT").SetAsInteger(prEquip);
    h->FN("BDCNPJDESTCFE").SetAsString(prDest);
    h->FN("BDCHAVENFE").SetAsString(Chave(prChave));
    h->Post();
    h->CommitRetanning();
    auto* m = TOKA_EMP_TMOVPROSAIMGR::CreateMGR(&FPosse, true, false, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROSAI where 1 = 0");
    int wOrdemPro = 0;
    for (double v : prValores) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
      m->FN("BDCHAVE").SetAsInteger(prChave);
      m->FN("BDORDEM").SetAsInteger(1);
      m->FN("BDORDEMPRO").SetAsInteger(++wOrdemPro);
      m->FN("BDCODCSTICMS").SetAsInteger(1);
      m->FN("BDVLRITEM").SetAsCurrency(Currency(v));
      m->FN("BDBCICMS").SetAsCurrency(Currency(v));
      m->FN("BDALIQICMS").SetAsCurrency(Currency(18));
      m->FN("BDVLRICMS").SetAsCurrency(Currency(v * 0.18));
      m->Post();
    }
    return d;
  }
  static std::string Chave(int prChave) { return std::string(42, '3') + std::to_string(prChave); }
  static std::vector<std::string> LinhasC8(const std::string& prArquivo) {
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasEfd(prArquivo))
      if (l.rfind("|C8", 0) == 0) w.push_back(l);
    return w;
  }
  void Perfil(int prPerfil) {
    Exec("update TEMPRESAS set BDPERFILSPED = " + std::to_string(prPerfil) + " where BDCODEMP = " +
         std::to_string(C::cEmpresa));
  }
};

TEST_F(BlocoCCfeSat, ProfileAWritesEachCfeAndProfileBEachDeviceDay) {
  C c(FBanco.Conexao());
  Parametros(C::cEmpresa);
  Parametros(C::cEmpresaDestino);
  Cfe(c, 25, 1, "12345678000195", {1000, 500});
  const auto wCancelado = Cfe(c, 26, 2, "00000000000", {300});
  Cfe(c, 27, 2, "00000000000", {200});
  c.Cancela(wCancelado);
  // A CF-e without product lines: its analytic row stored on its item line's C850 screen.
  Cfe(c, 28, 1, "", {});
  {
    auto* a = TOKA_EMP_TC850SAIMGR::CreateMgr(&FPosse, true, false, false);
    a->Append();
    a->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
    a->FN("BDCHAVE").SetAsInteger(28);
    a->FN("BDORDEM").SetAsInteger(1);
    a->FN("BDCODIGO").SetAsInteger(1);
    a->FN("BDCODCSTICMS").SetAsInteger(1);
    a->FN("BDALIQICMS").SetAsFloat(12);
    a->FN("BDVLROPER").SetAsFloat(80);
    a->FN("BDVLRBCICMS").SetAsFloat(80);
    a->FN("BDVLRICMS").SetAsFloat(9.6);
    a->Post();
    a->CommitRetanning();
  }
  // The first CF-e's item carries an observation: its C850 names it by its export code (0460).
  auto* o = TObservacaoMGR::CreateMgr(&FPosse, true, false, false);
  o->CommandText("select * from OKA_BASE_TOBSERVACAO where 1 = 0");
  o->Append();
  o->SetCODOBS(21);
  o->SetCODEMP(C::cEmpresa);
  o->SetCODEXP("OBS21");
  o->SetNOMEOBS("Venda ao consumidor");
  o->Post();
  auto* i = TLancamentoItemSaidaMGR::CreateMgr(&FPosse, true);
  i->CommandText("select * from OKA_EMP_TMOVSAIITENS where BDCODEMP = " + std::to_string(C::cEmpresa) +
                 " and BDCHAVE = 25 and BDORDEM = 1");
  ASSERT_FALSE(i->IsEmpty());
  i->Edit();
  i->FN("BDCODOBS").SetAsInteger(21);
  i->Post();
  Conferir();
  EXPECT_TRUE(teste::OrfaosDocumentos(FBanco.Conexao()).empty())
      << teste::DescreveOrfaos(teste::OrfaosDocumentos(FBanco.Conexao()));

  Perfil(0);
  const std::string wA = Exporta(C::cEmpresa, 2022, 3);
  const std::vector<std::string> wC8 = LinhasC8(wA);
  ASSERT_EQ(wC8.size(), 7u) << wA;
  EXPECT_EQ(wC8[0].substr(0, 37), "|C800|59|00|25|05032022|1500,00|0,00|") << wC8[0];
  EXPECT_NE(wC8[0].find("|12345678000195|900001|" + Chave(25) + "|"), std::string::npos) << wC8[0];
  EXPECT_EQ(wC8[1], "|C850|000|5102|18,00|1500,00|1500,00|270,00|OBS21|");
  EXPECT_NE(wA.find("|0460|OBS21|Venda ao consumidor|"), std::string::npos);
  EXPECT_EQ(wC8[2], "|C800|59|02|26||||||900002|" + Chave(26) + "|||||||");
  // An all-zero recipient is no recipient.
  EXPECT_NE(wC8[3].find("|0,00||900002|"), std::string::npos) << wC8[3];
  EXPECT_EQ(wC8[4], "|C850|000|5102|18,00|200,00|200,00|36,00||");
  // Without product lines: the values of its stored analytic row.
  EXPECT_EQ(wC8[5], "|C800|59|00|28|05032022|1500,00|0,00|0,00||900001|" + Chave(28) +
                        "|0,00|80,00|0,00|9,60|0,00|0,00|");
  EXPECT_EQ(wC8[6], "|C850|000|5102|12,00|80,00|80,00|9,60||");
  EXPECT_EQ(Exporta(C::cEmpresa, 2022, 3), wA);

  // Profile B: one C860 per device and day, the range of the device's numbers (the cancelled one
  // counted), its values without the cancelled CF-e; the CF-e without product lines adds no empty
  // analytic line.
  Perfil(1);
  const std::string wB = Exporta(C::cEmpresa, 2022, 3);
  EXPECT_EQ(LinhasC8(wB), (std::vector<std::string>{"|C860|59|900001|05032022|25|28|",
                                                    "|C890|000|5102|18,00|1500,00|1500,00|270,00||",
                                                    "|C860|59|900002|05032022|26|27|",
                                                    "|C890|000|5102|18,00|200,00|200,00|36,00||"}))
      << wB;
  EXPECT_TRUE(LinhasC8(Exporta(C::cEmpresaDestino, 2022, 3)).empty());

  // From 2023 the recipient is no longer told.
  Perfil(0);
  Cfe(c, 29, 1, "12345678000195", {100}, 2023);
  const std::vector<std::string> w2023 = LinhasC8(Exporta(C::cEmpresa, 2023, 3));
  ASSERT_EQ(w2023.size(), 2u);
  EXPECT_EQ(w2023[0].substr(0, 50), "|C800|59|00|29|05032023|1500,00|0,00|0,00||900001|") << w2023[0];
  Conferir();
}

}  // namespace BlocoCCfeSatTest_
}  // namespace escrita
