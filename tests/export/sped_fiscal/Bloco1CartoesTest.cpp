// Block 1's card totals and documents used, saved through their managers: 1600 per participant and
// month summed (periods before 2022, even with 1601 rows stored), 1601 from 202201 (even with 1600
// rows stored) with both participants written as 0150 writes them under the file's participant-code
// mode; 1700 per exit with a talon (the talon's authorisation and device code, an exit whose talon row
// is missing with an empty authorisation, an exit without talon none), a cancelled one followed by its
// 1710; IND_CART and IND_FORM of 1010; a second export byte-equal; another company none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/taxdata/iss/uOKA_EMP_TMOVTALON.h"
#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "support/CenarioLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace Bloco1CartoesTest_ {

using C = teste::TCenarioLivros;

class Bloco1Cartoes : public TExportacaoEfdTeste {
protected:
  teste::TCenarioLivros FCenario{FBanco.Conexao()};

  void SetUp() override {
    TExportacaoEfdTeste::SetUp();
    // A second participant (a payment institution), registered as the participant screen does.
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (46, 'Instituicao', '22.333.444/0001-90')");
    Exec("insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDCGCTER) values (46, 202101, 'Instituicao', "
         "'22.333.444/0001-90')");
  }
  // Both companies' parameters with the participant-code mode given.
  void ParametrosModo(int prModo) {
    for (int e : {C::cEmpresa, C::cEmpresaDestino})
      ParametrosCom(e, 201001, [&](TOKA_INT_TSPEDICMSMGR& m) { m.SetTIPOEXPCODPART(prModo); });
  }
  void Cartao(int prChave, int prTer, int prRef, double prDeb, double prCred) {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVOPECARTAOMGR::CreateMgr(&wDono, true);
    m->CommandText("select * from OKA_EMP_TMOVOPECARTAO where 1 = 0");
    m->Append();
    m->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
    m->FN("BDCHAVE").SetAsInteger(prChave);
    m->FN("BDCODTER").SetAsInteger(prTer);
    m->FN("BDREFERENCIA").SetAsInteger(prRef);
    m->FN("BDVLRDEBITO").SetAsFloat(prDeb);
    m->FN("BDVLRCREDITO").SetAsFloat(prCred);
    m->Post();
  }
  void Cartao1601(int prChave, int prIP, int prIT, int prRef, double prVendas) {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVOPECARTAO1601MGR::CreateMgr(&wDono, true);
    m->CommandText("select * from OKA_EMP_TMOVOPECARTAO1601 where 1 = 0");
    m->Append();
    m->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
    m->FN("BDCHAVE").SetAsInteger(prChave);
    m->FN("BDCODPARIP").SetAsInteger(prIP);
    m->FN("BDCODPARIT").SetAsInteger(prIT);
    m->FN("BDREFERENCIA").SetAsInteger(prRef);
    m->FN("BDVLRVENDAS").SetAsFloat(prVendas);
    m->FN("BDVLRSERVICO").SetAsFloat(10);
    m->FN("BDVLRTOTAL").SetAsFloat(2.5);
    m->Post();
  }
  // The card rows of both layouts, in 2021 and 2022.
  void CartoesDosDoisAnos() {
    Cartao(1, C::cParticipante, 202111, 100, 200);
    Cartao(2, C::cParticipante, 202111, 50, 25.5);
    Cartao(3, 46, 202111, 0, 300);
    Cartao(4, C::cParticipante, 202201, 70, 80);
    Cartao1601(1, 46, C::cParticipante, 202201, 1000);
    Cartao1601(2, C::cParticipante, 46, 202201, 500);
    Cartao1601(3, 46, C::cParticipante, 202111, 9);  // a 1601 row before 2022 is never written
  }
  static std::vector<std::string> Registros(const std::string& prArquivo, const std::vector<std::string>& prRegs) {
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasEfd(prArquivo))
      for (const auto& r : prRegs)
        if (l.rfind("|" + r + "|", 0) == 0) w.push_back(l);
    return w;
  }
};

TEST_F(Bloco1Cartoes, CardTotalsBy1600Before2022And1601FromThen) {
  ParametrosModo(0);
  CartoesDosDoisAnos();
  const std::string w2021 = Exporta(C::cEmpresa, 2021, 11);
  // Summed per participant of the month; 1010's IND_CART (field 8) tests 1600.
  EXPECT_EQ(Registros(w2021, {"1600", "1601", "1010"}),
            (std::vector<std::string>{"|1010|N|N|N|N|N|N|S|N|N|N|N|N|N|", "|1600|45|225,50|150,00|",
                                      "|1600|46|300,00|0,00|"}))
      << w2021;
  const std::string w2022 = Exporta(C::cEmpresa, 2022, 1);
  EXPECT_EQ(Registros(w2022, {"1600", "1601", "1010"}),
            (std::vector<std::string>{"|1010|N|N|N|N|N|N|S|N|N|N|N|N|N|", "|1601|46|45|1000,00|10,00|2,50|",
                                      "|1601|45|46|500,00|10,00|2,50|"}))
      << w2022;
  // A second export the same; another company none.
  EXPECT_EQ(Exporta(C::cEmpresa, 2022, 1), w2022);
  EXPECT_TRUE(Registros(Exporta(C::cEmpresaDestino, 2022, 1), {"1600", "1601"}).empty());
  Conferir();
}

TEST_F(Bloco1Cartoes, ParticipantsOf1601AsBlock0WritesThemUnderTheCodeMode) {
  // Mode 1: the participant's CNPJ (and registration) as 0150 writes it, for the institution and the
  // intermediary alike; the structural check finds both in 0150.
  ParametrosModo(1);
  CartoesDosDoisAnos();
  const std::string w = Exporta(C::cEmpresa, 2022, 1);
  EXPECT_EQ(Registros(w, {"1601"}),
            (std::vector<std::string>{"|1601|22333444000190|11222333000181|1000,00|10,00|2,50|",
                                      "|1601|11222333000181|22333444000190|500,00|10,00|2,50|"}))
      << w;
  const std::string w2021 = Exporta(C::cEmpresa, 2021, 11);
  EXPECT_EQ(Registros(w2021, {"1600"}).front(), "|1600|11222333000181|225,50|150,00|");
}

TEST_F(Bloco1Cartoes, DocumentsUsedGive1700AndTheCancelledOneIts1710) {
  ParametrosModo(0);
  TComponent wDono(nullptr);
  Exec("insert into OKA_BASE_TTABTIPODISP (BDCODTIPODISP, BDCODEXPORTAR, BDDESCRICAO) values (1, 0, 'Formulario')");
  {
    auto* t = TOKA_EMP_TMOVTALONSAIMGR::CreateMgr(&wDono, true);
    t->CommandText("select * from OKA_EMP_TMOVTALONSAI where 1 = 0");
    t->Append();
    t->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
    t->FN("BDCHAVE").SetAsInteger(900);
    t->FN("BDNUMDOCINI").SetAsInteger(1);
    t->FN("BDNUMDOCFIM").SetAsInteger(50);
    t->FN("BDSERIE").SetAsString("1");
    t->FN("BDAUTORIZ").SetAsString("AUT-123");
    t->FN("BDCODTIPODISP").SetAsInteger(1);
    t->Post();
  }
  // Exits 25 and 26 of talon 900 (26 cancelled), 27 of a talon without row, 28 without talon.
  for (int k : {25, 26, 27, 28}) {
    auto d = C::SaidaPadrao();
    d.Chave = k;
    d.Numero = std::to_string(k);
    d.Modelo = 22;  // paper telecom notes of a printed talon
    d.Serie = "1";
    d.Situacao = k == 26 ? 2 : 0;
    if (k == 26) d.Itens.resize(1);
    FCenario.Grava(d);
  }
  // The exit screen's talon choice (the kit's exits carry none).
  Exec("update OKA_EMP_TMOVSAI set BDCHAVETALON = 900 where BDCODEMP = 7 and BDCHAVE in (25, 26)");
  Exec("update OKA_EMP_TMOVSAI set BDCHAVETALON = 901 where BDCODEMP = 7 and BDCHAVE = 27");
  Conferir();

  const std::string w = Exporta(C::cEmpresa, 2024, 3);
  EXPECT_EQ(Registros(w, {"1700", "1710"}),
            (std::vector<std::string>{"|1700|00|22|1||25|25|AUT-123|", "|1700|00|22|1||26|26|AUT-123|",
                                      "|1710|26|26|", "|1700||22|1||27|27||"}))
      << w;
  // IND_FORM (field 9) "S".
  EXPECT_EQ(Registros(w, {"1010"}).front().substr(0, 24), "|1010|N|N|N|N|N|N|N|S|N|");
  EXPECT_EQ(Exporta(C::cEmpresa, 2024, 3), w);
  EXPECT_TRUE(Registros(Exporta(C::cEmpresaDestino, 2024, 3), {"1700", "1710"}).empty());
  Conferir();
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

}  // namespace Bloco1CartoesTest_
}  // namespace escrita
