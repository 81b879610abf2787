// Block 1 with the company's exports of the period saved through their managers: 1100 (an empty
// registration date gives an empty DT_RE), each followed by its exit documents 1105 (linked to an
// exit entry, or typed on the row; the key only for models 55 and 65) and those by the documents of
// goods bought for export 1110; an export without documents alone; IND_EXP of 1010 "S"; a second
// export byte-equal; another month and another company nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "import/stock/uExportacoesDBMGR.h"
#include "support/CenarioLivros.h"

namespace escrita {
namespace Bloco1ExportacoesTest_ {

class Bloco1Exportacoes : public TExportacaoEfdTeste {
protected:
  static constexpr int cEmp = teste::TCenarioLivros::cEmpresa;
  teste::TCenarioLivros FCenario{FBanco.Conexao()};

  void Exportacao(int prChave, const char* prDeclaracao, int prDia) {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVEXPMGR::CreateMgr(&wDono, true);
    m->CommandText("select * from OKA_EMP_TMOVEXP where 1 = 0");
    m->Append();
    m->FN("BDCODEMP").SetAsInteger(cEmp);
    m->FN("BDCHAVE").SetAsInteger(prChave);
    m->FN("BDRELACIONAMENTO").SetAsInteger(0);
    m->FN("BDNUMDECLARACAO").SetAsString(prDeclaracao);
    m->FN("BDDATADECLARACAO").SetAsDateTime(EncodeDate(2024, 3, 4));
    m->FN("BDNATEXP").SetAsInteger(0);
    m->FN("BDNUMCONHECIMENTO").SetAsString("CH1");
    m->FN("BDDATACONHECIMENTO").SetAsDateTime(EncodeDate(2024, 3, 6));
    m->FN("BDDATAEXP").SetAsDateTime(EncodeDate(2024, 3, prDia));
    m->FN("BDORDEMDOCCARGA").SetAsInteger(1);
    m->FN("BDCODPAIS").SetAsInteger(1058);
    m->Post();
  }
};

TEST_F(Bloco1Exportacoes, ExportsWithTheirDocumentsDepthFirst) {
  auto wSaida = teste::TCenarioLivros::SaidaPadrao();
  wSaida.Modelo = 55;
  wSaida.ChaveNFe = "35240311222333000181550010000000251000000258";
  FCenario.Grava(wSaida);
  Parametros(cEmp);
  Parametros(teste::TCenarioLivros::cEmpresaDestino);
  Exec("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'KG', 'Quilograma')");
  Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (7, '501', "
       "'Produto 501', 'P501', 91)");
  Exportacao(40, "2400000001", 7);
  Exportacao(41, "2400000002", 8);
  {
    TComponent wDono(nullptr);
    auto* n = TOKA_EMP_TMOVEXPNFSAIMGR::CreateMgr(&wDono, true);
    n->CommandText("select * from OKA_EMP_TMOVEXPNFSAI where 1 = 0");
    // Linked to the exit entry; typed on the row, a paper note that still stores a key.
    n->Append();
    n->FN("BDCODEMP").SetAsInteger(cEmp);
    n->FN("BDCHAVE").SetAsInteger(40);
    n->FN("BDORDEM").SetAsInteger(1);
    n->FN("BDCODPROD").SetAsInteger(501);
    n->FN("BDCHAVELANSAI").SetAsInteger(wSaida.Chave);
    n->Post();
    n->Append();
    n->FN("BDCODEMP").SetAsInteger(cEmp);
    n->FN("BDCHAVE").SetAsInteger(40);
    n->FN("BDORDEM").SetAsInteger(2);
    n->FN("BDMODELO").SetAsString("1");
    n->FN("BDSERIE").SetAsString("1");
    n->FN("BDNUMDOC").SetAsInteger(77);
    n->FN("BDCHAVENFE").SetAsString("35240311222333000181550010000000771000000770");
    n->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 5));
    n->Post();
    auto* d = TOKA_EMP_TMOVEXPINDIRETAMGR::CreateMgr(&wDono, true);
    d->CommandText("select * from OKA_EMP_TMOVEXPINDIRETA where 1 = 0");
    d->Append();
    d->FN("BDCODEMP").SetAsInteger(cEmp);
    d->FN("BDCHAVE").SetAsInteger(40);
    d->FN("BDORDEM").SetAsInteger(2);
    d->FN("BDORDEMED").SetAsInteger(1);
    d->FN("BDCODTER").SetAsInteger(teste::TCenarioLivros::cParticipante);
    d->FN("BDMODELO").SetAsString("55");
    d->FN("BDSERIE").SetAsString("1");
    d->FN("BDNUMDOC").SetAsInteger(88);
    d->FN("BDDATAENTRADA").SetAsDateTime(EncodeDate(2024, 3, 2));
    d->FN("BDCHAVENFE").SetAsString("35240311222333000181550010000000881000000885");
    d->FN("BDNUMMEMO").SetAsInteger(5);
    d->FN("BDQUANTIDADE").SetAsFloat(2.5);
    d->FN("BDCODUNIMED").SetAsInteger(91);
    d->Post();
    d->CommitRetanning();  // the screen's save of the rows numbered in memory
  }
  ASSERT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVEXPINDIRETA").AsInt64(), 1);
  Conferir();

  const std::string wArquivo = Exporta(cEmp, 2024, 3);
  const std::string wPart = std::to_string(teste::TCenarioLivros::cParticipante);
  const std::vector<std::string> wEsperado{
      "|1001|0|",
      "|1010|S|N|N|N|N|N|N|N|N|N|N|N|N|",
      "|1100|0|2400000001|04032024|0|||CH1|06032024|07032024|01|1058|",
      "|1105|55||25|" + wSaida.ChaveNFe + "|05032024|P501|",
      "|1105|01|1|77||05032024||",
      "|1110|" + wPart + "|55|1|88|02032024|35240311222333000181550010000000881000000885|5|2,5|KG|",
      // An export without documents: its 1100 alone.
      "|1100|0|2400000002|04032024|0|||CH1|06032024|08032024|01|1058|",
      "|1990|8|"};
  EXPECT_EQ(Bloco(wArquivo, '1'), wEsperado);
  // The unit of 1110 and the product of 1105 are declared in block 0.
  EXPECT_NE(wArquivo.find("|0190|KG|"), std::string::npos);
  EXPECT_NE(wArquivo.find("|0200|P501|"), std::string::npos);
  EXPECT_NE(wArquivo.find("|0150|" + wPart + "|"), std::string::npos);
  EXPECT_EQ(Exporta(cEmp, 2024, 3), wArquivo);
  const std::vector<std::string> wVazio{"|1001|0|", "|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|", "|1990|3|"};
  EXPECT_EQ(Bloco(Exporta(cEmp, 2024, 4), '1'), wVazio);
  EXPECT_EQ(Bloco(Exporta(teste::TCenarioLivros::cEmpresaDestino, 2024, 3), '1'), wVazio);

  // Parameters from March with participants by their CNPJ: the 1110 participant is the code 0150
  // declares, not the registry code.
  ParametrosCom(cEmp, 202403, [](TOKA_INT_TSPEDICMSMGR& m) { m.SetTIPOEXPCODPART(1); });
  std::string w1110, w0150;
  for (const auto& l : teste::LinhasEfd(Exporta(cEmp, 2024, 3))) {
    if (l.rfind("|1110|", 0) == 0) w1110 = l.substr(6, l.find('|', 6) - 6);
    if (l.rfind("|0150|", 0) == 0) w0150 = l.substr(6, l.find('|', 6) - 6);
  }
  EXPECT_FALSE(w1110.empty());
  EXPECT_NE(w1110, wPart);
  EXPECT_EQ(w1110, w0150);
  Conferir();
}

}  // namespace Bloco1ExportacoesTest_
}  // namespace escrita
