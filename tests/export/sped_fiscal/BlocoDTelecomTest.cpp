// The consolidated telecom exits (models 21 and 22) of block D in the D695 form: one D695 per model
// and series with its number range compared as numbers and its dates, the master file of the month's
// Convênio 115/03 delivery chosen by the model and series in its name (none of them: empty name and
// hash and one message), the D696 analytic lines; profile C and parameters without the D695 option
// write none (the exits go one by one as D500); a second export byte-equal; another company none; the books stay whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "support/CenarioLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace BlocoDTelecomTest_ {

class BlocoDTelecom : public TExportacaoEfdTeste {
protected:
  // The company's parameters in force from 2010 with the D695 option as given.
  void ParametrosD695(int prEmpresa, bool prD695) {
    ParametrosCom(prEmpresa, 201001, [&](TOKA_INT_TSPEDICMSMGR& m) { m.FN("BDREGD695").SetAsBoolean(prD695); });
  }
  void Perfil(int prEmpresa, int prPerfil) {
    Exec("update TEMPRESAS set BDPERFILSPED = " + std::to_string(prPerfil) +
         " where BDCODEMP = " + std::to_string(prEmpresa));
  }
  static teste::TDocumentoCenario Telecom(int prChave, const std::string& prNumero, int prModelo,
                                          const std::string& prSerie, int prDia) {
    auto d = teste::TCenarioLivros::SaidaPadrao();
    d.Chave = prChave;
    d.Numero = prNumero;
    d.Modelo = prModelo;
    d.Serie = prSerie;
    d.Data = EncodeDate(2024, 3, prDia);
    return d;
  }
  void ConfereTudo() {
    Conferir();
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(BlocoDTelecom, ExitsOfModels21And22GiveD695ByModelAndSeriesWithTheirMasterFile) {
  constexpr int cEmp = teste::TCenarioLivros::cEmpresa;
  teste::TCenarioLivros c(FBanco.Conexao());
  c.Grava(Telecom(25, "25", 22, "1", 5));
  c.Grava(Telecom(26, "9", 22, "1", 12));
  c.Grava(Telecom(27, "27", 21, "", 5));
  ConfereTudo();
  ParametrosD695(cEmp, true);
  ParametrosD695(teste::TCenarioLivros::cEmpresaDestino, true);
  Perfil(cEmp, 1);
  // What the Convênio 115/03 export wrote for March: files of model 22 series 1 and 2 (the latter
  // last in the table's order), none of model 21; a file of February of model 22 series 1.
  const std::string wNome221 = "SP11222333000181221  U  2403N01M.001";
  const std::string wNome222 = "SP11222333000181222  U  2403N01M.001";
  Exec("insert into OKA_EMP_TDADOSD695 (BDCODEMP, BDREFERENCIA, BDNOMEARQ, BDHASH) values (7, 202403, '" + wNome221 +
       "', 'HASH221')");
  Exec("insert into OKA_EMP_TDADOSD695 (BDCODEMP, BDREFERENCIA, BDNOMEARQ, BDHASH) values (7, 202403, '" + wNome222 +
       "', 'HASH222')");
  Exec("insert into OKA_EMP_TDADOSD695 (BDCODEMP, BDREFERENCIA, BDNOMEARQ, BDHASH) values (7, 202402, "
       "'SP11222333000181221  U  2402N01M.001', 'HASHFEV')");

  const std::string wArquivo = Exporta(cEmp, 2024, 3);
  const std::vector<std::string> wEsperado{
      "|D001|0|",
      // Model 21 has no file in the month's delivery: name and hash stay empty.
      "|D695|21||27|27|05032024|05032024|||",
      "|D696||5102|0,00|1500,00|0,00|0,00|0,00|0,00|0,00||",
      // Numbers 9 and 25: the range from 9.
      "|D695|22|1|9|25|05032024|12032024|" + wNome221 + "|HASH221|",
      "|D696||5102|0,00|3000,00|0,00|0,00|0,00|0,00|0,00||",
      "|D990|6|"};
  EXPECT_EQ(Bloco(wArquivo, 'D'), wEsperado);
  for (const char* l : {"|9900|D695|2|", "|9900|D696|2|"}) EXPECT_NE(wArquivo.find(l), std::string::npos) << l;
  EXPECT_EQ(Mensagens("Não foi realizada exportação do convênio 115"), 1) << ::testing::PrintToString(FMensagens);
  EXPECT_EQ(Mensagens("Registro D695 - Consolidação da prestação de serviços"), 1);
  EXPECT_EQ(Mensagens("possui produtos sem CST de ICMS informada."), 2);
  // The consolidated exits are not goods documents either.
  EXPECT_EQ(Bloco(wArquivo, 'C'), (std::vector<std::string>{"|C001|1|", "|C990|2|"}));

  // A second export: the same bytes; another company: nothing of the first one's.
  EXPECT_EQ(Exporta(cEmp, 2024, 3), wArquivo);
  EXPECT_EQ(Bloco(Exporta(teste::TCenarioLivros::cEmpresaDestino, 2024, 3), 'D'),
            (std::vector<std::string>{"|D001|1|", "|D990|2|"}));

  // Profile A with the option: the same D695 lines; profile C: none.
  Perfil(cEmp, 0);
  EXPECT_EQ(Bloco(Exporta(cEmp, 2024, 3), 'D'), wEsperado);
  // Profile C: never consolidated, each exit its own D500 (no D510 under profile C) with the D590 of
  // its item line.
  Perfil(cEmp, 2);
  EXPECT_EQ(Bloco(Exporta(cEmp, 2024, 3), 'D'),
            (std::vector<std::string>{
                "|D001|0|",
                "|D500|1|0||22|00|1||25|05032024|05032024|1500,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||0,00|0,00|1120|1|",
                "|D590||5102|0,00|1500,00|0,00|0,00|0,00|0,00|0,00||",
                "|D500|1|0||22|00|1||9|12032024|12032024|1500,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||0,00|0,00|1120|1|",
                "|D590||5102|0,00|1500,00|0,00|0,00|0,00|0,00|0,00||",
                "|D500|1|0||21|00|||27|05032024|05032024|1500,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||0,00|0,00|1120|1|",
                "|D590||5102|0,00|1500,00|0,00|0,00|0,00|0,00|0,00||",
                "|D990|8|"}));
  // Without a D500 row the service value is zero: the situation check says so for each.
  EXPECT_EQ(Mensagens("o campo VL_SERV deve ser maior do que zero."), 3);
  ConfereTudo();
}

TEST_F(BlocoDTelecom, ParametersWithoutTheOptionWriteNoD695) {
  constexpr int cEmp = teste::TCenarioLivros::cEmpresa;
  teste::TCenarioLivros c(FBanco.Conexao());
  c.Grava(Telecom(25, "25", 22, "1", 5));
  ParametrosD695(cEmp, false);
  Perfil(cEmp, 0);
  // Profile A without the option: the exit one by one in the D500 form, its item line (no product
  // line under it) as its D590.
  EXPECT_EQ(Bloco(Exporta(cEmp, 2024, 3), 'D'),
            (std::vector<std::string>{
                "|D001|0|",
                "|D500|1|0||22|00|1||25|05032024|05032024|1500,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||0,00|0,00|1120|1|",
                "|D590||5102|0,00|1500,00|0,00|0,00|0,00|0,00|0,00||",
                "|D990|4|"}));
  EXPECT_EQ(Mensagens("convênio 115"), 0);
  ConfereTudo();
}

TEST_F(BlocoDTelecom, ProfileBWithoutTheOptionGivesD600GroupsWithD610AndD690) {
  constexpr int cEmp = teste::TCenarioLivros::cEmpresa;
  teste::TCenarioLivros c(FBanco.Conexao());
  // Two exits of the 5th (one with product lines, one without) and one of the 12th, of model 22
  // series 1: two groups.
  c.Grava(Telecom(25, "25", 22, "1", 5));
  c.Grava(Telecom(26, "26", 22, "1", 5));
  c.Grava(Telecom(27, "27", 22, "1", 12));
  ParametrosD695(cEmp, false);
  ParametrosD695(teste::TCenarioLivros::cEmpresaDestino, false);
  Perfil(cEmp, 1);
  Exec("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'KG', 'Quilograma')");
  for (int p : {2, 3})
    Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (7, '" +
         std::to_string(p) + "', 'Produto " + std::to_string(p) + "', 'P" + std::to_string(p) + "', 91)");
  {
    // The first exit's product lines through the exit lines' manager: one per item, of one CST,
    // CFOP and rate, the second with an accessory expense.
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVPROSAIMGR::CreateMGR(&wDono, true, false, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROSAI where 1 = 0");
    struct TLinha {
      int Ordem, Prod;
      double Qtd, Valor, Icms, Despesa;
    };
    for (const TLinha& l : {TLinha{1, 2, 3, 600, 108, 0}, TLinha{2, 3, 1, 400, 72, 10}}) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(cEmp);
      m->FN("BDCHAVE").SetAsInteger(25);
      m->FN("BDORDEM").SetAsInteger(l.Ordem);
      m->FN("BDORDEMPRO").SetAsInteger(1);
      m->FN("BDCODPROD").SetAsInteger(l.Prod);
      m->FN("BDQTDITEM").SetAsFloat(l.Qtd);
      m->FN("BDVLRITEM").SetAsCurrency(Currency(l.Valor));
      m->FN("BDBCICMS").SetAsCurrency(Currency(l.Valor));
      m->FN("BDALIQICMS").SetAsCurrency(Currency(18));
      m->FN("BDVLRICMS").SetAsCurrency(Currency(l.Icms));
      m->FN("BDVLRDESPACESSORIA").SetAsCurrency(Currency(l.Despesa));
      m->Post();
    }
  }
  ConfereTudo();

  const std::string wArquivo = Exporta(cEmp, 2024, 3);
  const std::vector<std::string> wEsperado{
      "|D001|0|",
      "|D600|22||1|||2|05032024|3000,00|0,00|0,00|0,00|0,00|0,00|1000,00|180,00|0,00|0,00|",
      "|D610||P2|3|KG|600,00|0,00||5102|18,00|600,00|108,00|0,00|0,00|0,00|0,00|0,00||",
      "|D610||P3|1|KG|400,00|0,00||5102|18,00|400,00|72,00|0,00|0,00|0,00|0,00|0,00||",
      // One total for the CST, CFOP and rate: the items and the accessory expense.
      "|D690||5102|18,00|1010,00|1000,00|180,00|0,00|0,00|0,00||",
      // The exit without product lines: its group has zero sums and neither D610 nor D690.
      "|D600|22||1|||1|12032024|1500,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|D990|7|"};
  EXPECT_EQ(Bloco(wArquivo, 'D'), wEsperado);
  EXPECT_EQ(Mensagens("sem produtos lançados."), 2) << ::testing::PrintToString(FMensagens);
  // The two items of one exit without classification: one warning, with its count.
  EXPECT_EQ(Mensagens("possui itens sem classificação do item informada. (2 vezes)"), 1);
  EXPECT_EQ(Mensagens("código de classe de consumo não informado."), 2);
  // The products and unit of the D610 lines are declared in block 0.
  std::vector<std::string> w0;
  for (const auto& l : teste::LinhasEfd(wArquivo))
    if (l.rfind("|0190|", 0) == 0 || l.rfind("|0200|", 0) == 0) w0.push_back(l.substr(0, 9));
  EXPECT_EQ(w0, (std::vector<std::string>{"|0190|KG|", "|0200|P2|", "|0200|P3|"}));
  EXPECT_EQ(Exporta(cEmp, 2024, 3), wArquivo);
  EXPECT_EQ(Bloco(Exporta(teste::TCenarioLivros::cEmpresaDestino, 2024, 3), 'D'),
            (std::vector<std::string>{"|D001|1|", "|D990|2|"}));
  ConfereTudo();
}

}  // namespace BlocoDTelecomTest_
}  // namespace escrita
