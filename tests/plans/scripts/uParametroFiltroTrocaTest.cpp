// The filter values of a document line (their 47 properties in order, the defaults of a new object
// and of clear), the named values of a loaded plan row, and the screen's check boxes.

#include <gtest/gtest.h>

#include <string>

#include "plans/scripts/uAcoesExistentes.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"

namespace escrita {
namespace uParametroFiltroTrocaTest {

TEST(ParametroFiltroTroca, PropriedadesNaOrdemDeclarada) {
  const char* cEsperadas[] = {
      "iCODEMP", "iCHAVE", "iTIPOLAN", "iNCMPROD", "sCLASSNCM", "sNomeNCM", "iCODNAT", "sCLASSNAT", "iTERPJPF",
      "iCODCEST", "iCODTER", "sCNPJTER", "sCNPJTERAux", "sCNPJTER2", "sNOMETER", "iCODPROD", "iMODELO", "sESPECIE",
      "sSERIE", "iCODCSTICMSENTFIL", "iCODCSTCOFENTFIL", "iCODCSTIPIENTFIL", "iCODCSTPISENTFIL",
      "iCODCSTICMSSAIFIL", "iCODCSTCOFSAIFIL", "iCODCSTIPISAIFIL", "iCODCSTPISSAIFIL", "dVlrPIS", "dVlrCofins",
      "cALIQICMSFIL", "cVlrIgualA", "cVlrMenorQue", "cVlrMaiorQue", "iCodEx", "iOrigemProd", "iCONSUFINALFIL",
      "sCodSaida", "sCodEntrada", "sDescProd", "sCodEan", "iCONDPGTOFIL", "iORDEM", "iORDEMPROD", "iCODCID",
      "iCODATVM", "ManterC197", "SCFOPS"};
  static_assert(std::size(cEsperadas) == TParametroFiltroTroca::cQtdPropriedades);
  const auto* p = TParametroFiltroTroca::Propriedades();
  for (int i = 0; i < TParametroFiltroTroca::cQtdPropriedades; ++i) {
    EXPECT_STREQ(p[i].Nome, cEsperadas[i]) << i;
    EXPECT_EQ(TParametroFiltroTroca::IndiceDe(UpperCase(cEsperadas[i])), i);
  }
  EXPECT_EQ(TParametroFiltroTroca::IndiceDe("inexistente"), -1);

  // Each property reads and writes its own field: the text of every index follows its setter.
  TParametroFiltroTroca f;
  f.SetiCODCSTPISSAIFIL(49);
  f.SetsESPECIE(" nfe ");
  f.SetcVlrMenorQue(Currency(100.5));
  f.SetdVlrPIS(1.25);
  f.SetManterC197(true);
  EXPECT_EQ(f.GetConteudo(26), "49");
  EXPECT_EQ(f.GetConteudo(17), "NFE");
  EXPECT_EQ(f.GetConteudo(31), "100,5");
  EXPECT_EQ(f.GetConteudo(27), "1,25");
  EXPECT_EQ(f.GetConteudo(45), "-1");
}

TEST(ParametroFiltroTroca, NovoObjetoEClear) {
  TParametroFiltroTroca f;
  EXPECT_EQ(f.GetiCODNAT(), -1);
  EXPECT_EQ(f.GetiCONDPGTOFIL(), -1);
  EXPECT_EQ(f.GetiCODCID(), 0);  // a new object: no city yet; clear sets -1
  EXPECT_EQ(f.GetiCODATVM(), 0);
  f.SetiCODEMP(3);
  f.SetiCONSUFINALFIL(1);
  f.SetsCNPJTER("12.345.678/0001-95");
  f.SetsCodSaida("A1");
  f.SetiCODNAT(5102);
  f.SetiCONDPGTOFIL(2);
  f.SetcALIQICMSFIL(Currency(18));
  f.SetsESPECIE("NF");
  f.clear();
  // Values of the line are cleared; the ones the callers refill stay from the previous line.
  EXPECT_EQ(f.GetiCODNAT(), -1);
  EXPECT_EQ(f.GetiCONDPGTOFIL(), -1);
  EXPECT_EQ(f.GetcALIQICMSFIL(), Currency());
  EXPECT_EQ(f.GetsESPECIE(), "");
  EXPECT_EQ(f.GetiCODCID(), -1);
  EXPECT_EQ(f.GetiCODATVM(), -1);
  EXPECT_EQ(f.GetiCODEMP(), 3);
  EXPECT_EQ(f.GetiCONSUFINALFIL(), 1);
  EXPECT_EQ(f.GetsCNPJTER(), "12.345.678/0001-95");
  EXPECT_EQ(f.GetsCodSaida(), "A1");
}

TEST(AcoesExistentes, NomesDosValoresEConversoes) {
  const auto& n = NomesValoresAcoes();
  ASSERT_EQ(n.size(), 166u);
  auto wAcha = [&](const std::string& prNome) -> const TNomeValorAcao* {
    for (const auto& v : n)
      if (v.Nome == prNome) return &v;
    return nullptr;
  };
  struct Caso {
    const char* Nome;
    const char* Coluna;
    char Tipo;
  };
  const Caso cCasos[] = {
      {"ICODEX", "BDCODTIPI", 'I'},          {"SCLASSNCM", "BDCLASSIFICACAO", 'S'},
      {"SCFOPS", "BDCFOPS", 'S'},            {"ISERIELANCACAO", "BDSERIELANCACAO", 'S'},
      {"IBENEFICIO", "BDBENEFICIO", 'B'},    {"IALIQICMSMONOFASICO", "BDALIQICMSMONOFASICO", 'C'},
      {"IALIQRETINSS", "BDALIQRETINSS", 'C'}, {"IALIQRETINSSACAO", "BDALIQRETINSSACAO", 'I'},
      {"BDCODNATRENDIRRFACAO", "BDCODNATRENDIRRFACAO", 'I'}, {"CALIQICMSFIL", "BDALIQICMSFIL", 'C'},
      {"ICONDPGTOFIL", "BDCONDPGTOFIL", 'I'},
  };
  for (const auto& c : cCasos) {
    const auto* v = wAcha(c.Nome);
    ASSERT_NE(v, nullptr) << c.Nome;
    EXPECT_EQ(v->Coluna, c.Coluna) << c.Nome;
    EXPECT_EQ(v->Tipo, c.Tipo) << c.Nome;
  }
  // Every filter property with a value on the row is named as the property, upper-cased.
  for (const char* p : {"iNCMPROD", "cALIQICMSFIL", "iCODCSTPISSAIFIL", "sCNPJTER2", "iCODATVM", "SCFOPS"})
    EXPECT_NE(wAcha(UpperCase(p)), nullptr) << p;
}

TEST(AcoesExistentes, LeituraPorNomeComCache) {
  TAcoesExistentes a;
  a.FListaValores.AddObject("ICODNAT", new TValor("5102"));
  a.FListaValores.AddObject("CALIQICMSFIL", new TValor("17,5"));
  a.FListaValores.AddObject("CVLRIGUALA", new TValor("100"));
  a.FListaValores.AddObject("IBENEFICIO", new TValor("-1"));
  EXPECT_EQ(a.GetValueInteger("icodnat"), 5102);  // the list ignores case
  EXPECT_EQ(a.GetValueInteger("ICODNAT"), 5102);
  EXPECT_EQ(a.GetValueCurrency("CALIQICMSFIL"), Currency(17.5));
  // The same name through another getter answers as an uncached read would.
  EXPECT_EQ(a.GetValueInteger("CALIQICMSFIL"), 0);
  EXPECT_EQ(a.GetValueCurrency("CALIQICMSFIL"), Currency(17.5));
  EXPECT_EQ(a.GetValueInteger("CVLRIGUALA"), 100);
  EXPECT_EQ(a.GetValueInteger("IBENEFICIO"), -1);
  EXPECT_EQ(a.GetValueInteger("INEXISTENTE"), 0);
  EXPECT_EQ(a.GetValueString("INEXISTENTE"), "");
  EXPECT_EQ(a.GetValueCurrency("INEXISTENTE"), Currency());
}

TEST(FiltrosTelaTroca, CaixasEntreguesEMarcadas) {
  TComponent wTela(nullptr);
  TFiltrosTelaTroca f(&wTela);
  TCheckBox_Padrao_KVT wICMS(&wTela), wPIS(&wTela);
  wICMS.SetChecked(true);
  f.SetEditckICMS(&wICMS);
  f.SetEditckPIS(&wPIS);
  EXPECT_TRUE(TFiltrosTelaTroca::Marcada(f.Caixa(tccfICMS)));
  EXPECT_FALSE(TFiltrosTelaTroca::Marcada(f.Caixa(tccfPIS)));
  EXPECT_FALSE(TFiltrosTelaTroca::Marcada(f.Caixa(tccfIPI)));  // never handed over
  EXPECT_EQ(f.Caixa(tccfICMSMonofasico), nullptr);
}

}  // namespace uParametroFiltroTrocaTest
}  // namespace escrita
