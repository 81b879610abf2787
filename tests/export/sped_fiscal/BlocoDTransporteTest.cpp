// The block D procedure on transport documents typed on the entry screens: the D100 of a CT-e taken
// (with its transport complement saved through its manager) and of a CT-e issued, each with its D190
// from the fiscal items, D001 opened by them and D990 counting them; the missing participant and the
// invalid key told under D100 only with the validate option; a second export byte-equal; another
// company with no transport document gets the empty block; the books stay whole.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/sped/uOKA_EMP_TD100.h"
#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "support/CenarioLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace BlocoDTransporteTest_ {

class BlocoDTransporte : public TExportacaoEfdTeste {
protected:
  int Mensagens(const std::string& prTitulo, const std::string& prTrecho) const {
    int n = 0;
    for (const auto& m : FMensagens) n += m.rfind(prTitulo, 0) == 0 && m.find(prTrecho) != std::string::npos;
    return n;
  }
  void ConfereTudo() {
    Conferir();
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(BlocoDTransporte, TakenAndIssuedCteGiveD100WithD190AndOpenTheBlock) {
  teste::TCenarioLivros c(FBanco.Conexao());
  auto wEntrada = teste::TCenarioLivros::DocumentoPadrao();
  wEntrada.Modelo = 57;
  auto wSaida = teste::TCenarioLivros::SaidaPadrao();
  wSaida.Modelo = 57;
  wSaida.ChaveNFe = "35240311222333000181570010000000251000000259";  // check digit wrong
  c.Grava(wEntrada);
  c.Grava(wSaida);
  // The taken CT-e's complement as its screen saves it: its key, type, referenced key and freight.
  const std::string wChaveCte = "35240311222333000181570010000000151000000158";
  {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TD100ENTMGR::CreateMgr(&wDono, true);
    m->Append();
    m->SetCODEMP(teste::TCenarioLivros::cEmpresa);
    m->SetCHAVE(wEntrada.Chave);
    m->SetCHAVECTE(wChaveCte);
    m->SetTIPOCTE(0);
    // The screen's freight combo stores the row of the freight-indicator table: 6 is "1".
    m->SetINDFRETE(Variant(6));
    m->Post();
  }
  ConfereTudo();
  Parametros(teste::TCenarioLivros::cEmpresa);
  Parametros(teste::TCenarioLivros::cEmpresaDestino);

  const std::string wArquivo = Exporta(teste::TCenarioLivros::cEmpresa, 2024, 3);
  const std::vector<std::string> wEsperado{
      "|D001|0|",
      // The screen stores the entry date only: DT_DOC stays empty; no participant, no cities.
      "|D100|0|1||57|00|||" + wEntrada.Numero + "|" + wChaveCte + "||05032024|0||1500,00|0,00|1|1500,00|0,00|0,00|"
      "0,00|||||",
      "|D190||1102|0,00|1500,00|0,00|0,00|0,00||",
      "|D100|1|0||57|00|||" + wSaida.Numero + "|" + wSaida.ChaveNFe + "|05032024|05032024|||1500,00|0,00|9|1500,00|"
      "0,00|0,00|0,00|||||",
      "|D190||5102|0,00|1500,00|0,00|0,00|0,00||",
      "|D990|6|"};
  EXPECT_EQ(Bloco(wArquivo, 'D'), wEsperado);
  // Block 9 counts the lines of the procedure.
  for (const char* l : {"|9900|D100|2|", "|9900|D190|2|", "|9900|D001|1|"})
    EXPECT_NE(wArquivo.find(l), std::string::npos) << l;
  // With validation: both documents lack a participant; the issued CT-e's key is invalid, the
  // taken one's (from its complement) is valid.
  EXPECT_EQ(Mensagens("Registro D100", "Participante não informado"), 2) << ::testing::PrintToString(FMensagens);
  EXPECT_EQ(Mensagens("Registro D100", "Chave de acesso"), 1) << ::testing::PrintToString(FMensagens);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TEXPORTACAO_SPED").AsInt64(), 0);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TEXPORTACAO_SPED_INCO").AsInt64(), 0);
  // Transport documents are not goods documents: block C stays empty.
  EXPECT_EQ(Bloco(wArquivo, 'C'), (std::vector<std::string>{"|C001|1|", "|C990|2|"}));

  // A second export: the same bytes.
  EXPECT_EQ(Exporta(teste::TCenarioLivros::cEmpresa, 2024, 3), wArquivo);
  // Another company: no transport document of the first one.
  EXPECT_EQ(Bloco(Exporta(teste::TCenarioLivros::cEmpresaDestino, 2024, 3), 'D'),
            (std::vector<std::string>{"|D001|1|", "|D990|2|"}));
  // Another month of the company: none either.
  EXPECT_EQ(Bloco(Exporta(teste::TCenarioLivros::cEmpresa, 2024, 4), 'D'),
            (std::vector<std::string>{"|D001|1|", "|D990|2|"}));
  ConfereTudo();
}

TEST_F(BlocoDTransporte, IssuedCteComplementGivesCitiesAndD101AndACancelledOneItsIdentificationOnly) {
  constexpr int cEmp = teste::TCenarioLivros::cEmpresa;
  teste::TCenarioLivros c(FBanco.Conexao());
  auto wSaida = teste::TCenarioLivros::SaidaPadrao();
  wSaida.Modelo = 57;
  wSaida.Serie = "1";
  auto wCancelada = teste::TCenarioLivros::SaidaPadrao();
  wCancelada.Chave = 26;
  wCancelada.Numero = "26";
  wCancelada.Modelo = 57;
  wCancelada.Serie = "1";
  wCancelada.Situacao = 2;
  c.Grava(wSaida);
  c.Grava(wCancelada);
  // The cities of the complement (registry rows) and the issued CT-e's complement as its screen
  // saves it: key, cities and the rate differential of a consumer of another state.
  Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (901, 'Origem', 26, 3550308)");
  Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (902, 'Destino', 19, 3304557)");
  const std::string wChave = "35240311222333000181570010000000251000000259";
  {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TD100SAIMGR::CreateMgr(&wDono, true);
    m->Append();
    m->SetCODEMP(cEmp);
    m->SetCHAVE(wSaida.Chave);
    m->SetCHAVECTE(wChave);
    m->SetTIPOCTE(0);
    m->SetINDFRETE(Variant(0));
    m->SetCIDORIGEM(Variant(901));
    m->SetCIDDEST(Variant(902));
    m->SetVLR_FCP_UF_DEST(15);
    m->SetVLRICMS_UF_DEST(60);
    m->SetVLRICMS_UF_REM(0);
    m->Post();
  }
  ConfereTudo();
  Parametros(cEmp);

  const std::string wArquivo = Exporta(cEmp, 2024, 3);
  const std::vector<std::string> wEsperado{
      "|D001|0|",
      "|D100|1|0||57|00|1||25|" + wChave + "|05032024|05032024|0||1500,00|0,00|0|1500,00|0,00|0,00|0,00|||"
      "3550308|3304557|",
      "|D101|15,00|60,00|0,00|",
      "|D190||5102|0,00|1500,00|0,00|0,00|0,00||",
      // Cancelled: the identification only, no child.
      "|D100|1|0||57|02|1||26|||||||||||||||||",
      "|D990|6|"};
  EXPECT_EQ(Bloco(wArquivo, 'D'), wEsperado);
  // The cancelled document is not told for its participant.
  EXPECT_EQ(Mensagens("Registro D100", "Participante não informado"), 1) << ::testing::PrintToString(FMensagens);
  EXPECT_EQ(Exporta(cEmp, 2024, 3), wArquivo);
  ConfereTudo();
}

TEST_F(BlocoDTransporte, BeforeTheirLayoutD100HasNoCitiesAndNoD101IsWritten) {
  // An issued CT-e of 2015 with cities and rate-differential values in its complement: the D100 of
  // the older layout (23 fields, checked by the structural check) and no D101.
  constexpr int cEmp = teste::TCenarioLivros::cEmpresa;
  teste::TCenarioLivros c(FBanco.Conexao());
  auto wSaida = teste::TCenarioLivros::SaidaPadrao();
  wSaida.Modelo = 57;
  wSaida.Data = EncodeDate(2015, 3, 5);
  c.Grava(wSaida);
  Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (901, 'Origem', 26, 3550308)");
  {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TD100SAIMGR::CreateMgr(&wDono, true);
    m->Append();
    m->SetCODEMP(cEmp);
    m->SetCHAVE(wSaida.Chave);
    m->SetCIDORIGEM(Variant(901));
    m->SetCIDDEST(Variant(901));
    m->SetVLR_FCP_UF_DEST(15);
    m->Post();
  }
  Parametros(cEmp);
  EXPECT_EQ(Bloco(Exporta(cEmp, 2015, 3), 'D'),
            (std::vector<std::string>{"|D001|0|",
                                      "|D100|1|0||57|00|||25||05032015|05032015|||1500,00|0,00|9|1500,00|0,00|0,00|"
                                      "0,00|||",
                                      "|D190||5102|0,00|1500,00|0,00|0,00|0,00||", "|D990|4|"}));
  ConfereTudo();
}

}  // namespace BlocoDTransporteTest_
}  // namespace escrita
