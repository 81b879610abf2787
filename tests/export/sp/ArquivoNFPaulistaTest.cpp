// The NF Paulista files built from documents as the selections give them: model 1 with a
// cancelled note (long and short observation), a sale of two CFOP with freight, IPI and ST to a
// buyer abroad, an entry the company issued itself; model 2 with an identified consumer and one of
// repeated digits, series DU/du/U/1, a line of quantity 0, the revenue types; every file through
// the structural check; the amounts and the bytes (Windows-1252, CR LF) whatever the locale.

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "export/sp/uArquivoNFPaulista.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "support/EstruturaNfPaulista.h"

namespace escrita {
namespace ArquivoNFPaulistaTest_ {

namespace nfp = exportacao::nfpaulista;
using teste::CamposNfPaulista;

nfp::TCabecalho Cabecalho() { return {"11.222.333/0001-81", EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)}; }

nfp::TParticipante Comprador() {
  return {"98.765.432/0001-98", "Comércio São João Ltda", "Rua", "das Flores", "100", "Sala 2", "Centro", "São Paulo",
          "SP", "01001-000", "11", "3333-4444", "123.456.789.110"};
}

nfp::TDocumento Venda() {
  nfp::TDocumento d;
  d.Numero = "20";
  d.Serie = "1";
  d.CodNat = "5.102.01";
  d.NomeNat = "Venda de mercadoria adquirida de terceiros";
  d.Emissao = EncodeDate(2024, 3, 5);
  d.EntradaSaida = EncodeDate(2024, 3, 6);
  d.VlrContab = 2485.25, d.BaseICMS = 2000, d.VlrICMS = 360, d.BaseST = 400, d.VlrST = 35.25;
  d.Terceiro = Comprador();
  d.Produtos = {{"100", "Cerveja lata 350ml", "2203.00.00", "CX", 12.5, 1500, 10, 18, 10, 150, "0/00", "5102", "5.102"},
                {"200", "Refrigerante", "22021000", "UN", 3, 500, 0, 18, 0, 0, "0/10", "6102", "6.102"}};
  return d;
}

TEST(ArquivoNFPaulista, Modelo1DocumentoComProdutosTotaisEContagens) {
  nfp::TDocumento e = Venda();
  e.Entrada = true;
  e.Numero = "7";
  e.VlrST = 0;
  e.Terceiro.CNPJ = "00.000.000/0000-00";
  e.Terceiro.UF = "EX";
  e.Produtos.pop_back();
  const auto a = nfp::Modelo1(Cabecalho(), {e}, {Venda()});
  const std::string b = nfp::Bytes(a.Linhas);
  EXPECT_EQ(teste::ProblemasEstruturaNfPaulista(b), std::vector<std::string>{});
  EXPECT_FALSE(a.SemProduto);
  const auto l = teste::LinhasNfPaulista(b);
  ASSERT_EQ(l.size(), 11u);
  EXPECT_EQ(l[0], "10|1,00|11222333000181|01/03/2024|31/03/2024");
  const auto e20 = CamposNfPaulista(l[1]);
  EXPECT_EQ(e20[8], "0");   // an entry
  EXPECT_EQ(e20[9], "5102");
  EXPECT_EQ(e20[10], "");   // no ST: no state registration
  EXPECT_EQ(e20[12], "");   // a CNPJ of zeros
  EXPECT_EQ(e20[21], "EXTERIOR");
  EXPECT_EQ(l[5], "20|I||Venda de mercadoria adquirida de terceiros|1|20|05/03/2024 00:00:00|06/03/2024 00:00:00|1|5102|"
                  "123456789110||98765432000198|Comércio São João Ltda|Rua das Flores|100|Sala 2|Centro|São Paulo|SP|"
                  "01001000|BRASIL|1133334444|123456789110");
  EXPECT_EQ(l[6], "30|100|Cerveja lata 350ml|22030000|CX|12,5000|120,0000|1500,00|000|18,00|10,00|150,00");
  EXPECT_EQ(l[7], "30|200|Refrigerante 6102|22021000|UN|3,0000|166,6667|500,00|010|18,00|0,00|0,00");
  EXPECT_EQ(l[8], "40|2000,00|360,00|400,00|35,25|2000,00|0,00|0,00|10,00|150,00|0,00|2485,25|0,00|0,00|0,00");
  EXPECT_EQ(l[9], "50|0||||||||||||||||");
  EXPECT_EQ(l[10], "90|00002|00003|00002|00002|00000");
  // The bytes: Windows-1252 and CR LF.
  EXPECT_NE(b.find("Com\xE9rcio S\xE3o Jo\xE3o Ltda"), std::string::npos);
  EXPECT_EQ(b.substr(0, 46), "10|1,00|11222333000181|01/03/2024|31/03/2024\r\n");
}

TEST(ArquivoNFPaulista, Modelo1CanceladaSoRegistro20) {
  struct TCaso {
    const char* Obs;
    const char* Campo3;
  } cCasos[] = {{"Cancelada por erro de digitação", "Cancelada por erro de digitação"},
                {"  Erro no valor   ", "Nota fiscal cancelada"},
                {"", "Nota fiscal cancelada"},
                {"Cancelada | cliente", "Cancelada   cliente"}};
  for (const TCaso& k : cCasos) {
    nfp::TDocumento d = Venda();
    d.Cancelado = true;
    d.Observacao = k.Obs;
    const auto a = nfp::Modelo1(Cabecalho(), {}, {d});
    const std::string b = nfp::Bytes(a.Linhas);
    EXPECT_EQ(teste::ProblemasEstruturaNfPaulista(b), std::vector<std::string>{}) << k.Obs;
    const auto l = teste::LinhasNfPaulista(b);
    ASSERT_EQ(l.size(), 3u) << k.Obs;
    EXPECT_EQ(CamposNfPaulista(l[1])[1], "C");
    EXPECT_EQ(CamposNfPaulista(l[1])[2], k.Campo3);
    EXPECT_EQ(l[2], "90|00001|00000|00000|00000|00000");
    EXPECT_TRUE(a.SemProduto);
  }
}

// A "|" or a line break inside any text becomes a blank: the fields after it keep their places.
TEST(ArquivoNFPaulista, BarraVerticalNoTextoViraEspaco) {
  nfp::TDocumento d = Venda();
  d.Terceiro.Nome = "Bar | Lanches\r\nCentro";
  d.Produtos[0].Descricao = "Caixa|12";
  const std::string b1 = nfp::Bytes(nfp::Modelo1(Cabecalho(), {}, {d}).Linhas);
  EXPECT_EQ(teste::ProblemasEstruturaNfPaulista(b1), std::vector<std::string>{});
  EXPECT_NE(b1.find("|Bar   Lanches  Centro|"), std::string::npos);
  EXPECT_NE(b1.find("|Caixa 12|"), std::string::npos);
  d.Observacao = "Entrega|rápida";
  const std::string b2 = nfp::Bytes(nfp::Modelo2(Cabecalho(), {d}, true).Linhas);
  EXPECT_EQ(teste::ProblemasEstruturaNfPaulista(b2), std::vector<std::string>{});
  EXPECT_NE(b2.find("|Entrega r\xE1pida|"), std::string::npos);
}

TEST(ArquivoNFPaulista, Modelo2NotasConsumidorESeries) {
  nfp::TDocumento n1 = Venda();
  n1.Frete = 50, n1.Seguro = 12.5, n1.CondPgto = 1, n1.Observacao = "Venda a prazo";
  n1.Produtos[1].CodNat = "5.405";
  n1.Produtos.push_back({"300", "Brinde", "22021000", "UN", 0, 0, 0, 0, 0, 0, "0/00", "6101", "6.101"});
  nfp::TDocumento n2 = Venda();
  n2.Numero = "21";
  n2.Serie = "du";
  n2.Terceiro.CNPJ = "111.111.111-11";
  n2.Produtos.resize(1);
  const auto a = nfp::Modelo2(Cabecalho(), {n1, n2}, true);
  const std::string b = nfp::Bytes(a.Linhas);
  EXPECT_EQ(teste::ProblemasEstruturaNfPaulista(b), std::vector<std::string>{});
  const auto l = teste::LinhasNfPaulista(b);
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[0], "10|1.00|11222333000181|01/03/2024|31/03/2024");
  EXPECT_EQ(l[1], "20|1|1|20|05/03/2024|06/03/2024|98765432000198|Comércio São João Ltda|Rua das Flores|100|Sala 2|"
                  "Centro|São Paulo|SP|01001000|1133334444|2000,00|0,00|50,00|12,50|0,00||2062,50|Venda a prazo||1|"
                  "Rua das Flores|100|Sala 2|Centro|São Paulo|SP|1|0,00|0,00|0");
  EXPECT_EQ(l[2], "21|1|100|1|Cerveja lata 350ml|CX|12,5|120,00|1500,00");
  EXPECT_EQ(l[3], "21|2|200|3|Refrigerante|UN|3|166,67|500,00");
  EXPECT_EQ(l[4], "21|3|300|2|Brinde|UN|0|0,00|0,00");
  // Repeated digits: not identified; city and state of delivery still written.
  const auto c = CamposNfPaulista(l[5]);
  EXPECT_EQ(c[1], "2");
  for (int f = 7; f <= 16; ++f) EXPECT_EQ(c[f - 1], "") << f;
  for (int f = 27; f <= 30; ++f) EXPECT_EQ(c[f - 1], "") << f;
  EXPECT_EQ(c[30], "São Paulo");
  EXPECT_EQ(c[31], "SP");
  EXPECT_EQ(c[32], "2");
  EXPECT_EQ(l[7], "90|2|4|0|3500,00");  // the products, not freight nor insurance
  // Without the delivery option: "2" and no delivery fields.
  const auto c2 = CamposNfPaulista(teste::LinhasNfPaulista(nfp::Bytes(nfp::Modelo2(Cabecalho(), {n1}, false).Linhas))[1]);
  EXPECT_EQ(c2[25], "2");
  for (int f = 27; f <= 32; ++f) EXPECT_EQ(c2[f - 1], "") << f;
}

TEST(ArquivoNFPaulista, Modelo2CanceladaOuSemProdutosValorContabil) {
  nfp::TDocumento d = Venda();
  d.Cancelado = true;
  d.Frete = 0, d.Seguro = 0;
  nfp::TDocumento s = Venda();
  s.Numero = "22";
  s.Produtos.clear();
  const auto a = nfp::Modelo2(Cabecalho(), {d, s}, false);
  const std::string b = nfp::Bytes(a.Linhas);
  EXPECT_EQ(teste::ProblemasEstruturaNfPaulista(b), std::vector<std::string>{});
  const auto l = teste::LinhasNfPaulista(b);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(CamposNfPaulista(l[1])[16], "2485,25");
  EXPECT_EQ(CamposNfPaulista(l[1])[22], "2485,25");
  EXPECT_EQ(l[3], "90|2|0|0|0,00");
  EXPECT_TRUE(a.SemProduto);
}

TEST(ArquivoNFPaulista, SeriesTiposDeReceitaSelecaoENomes) {
  struct TSerie {
    const char* Serie;
    const char* Tipo;
    const char* Digitos;
  } cSeries[] = {{"DU", "2", ""}, {"du", "2", ""}, {"U", "3", ""}, {"u", "3", ""}, {"1", "1", "1"}, {"D1", "1", "1"}};
  for (const TSerie& k : cSeries) {
    nfp::TDocumento d = Venda();
    d.Serie = k.Serie;
    const auto c = CamposNfPaulista(nfp::Modelo2(Cabecalho(), {d}, false).Linhas[1]);
    EXPECT_EQ(c[1], k.Tipo) << k.Serie;
    EXPECT_EQ(c[2], k.Digitos) << k.Serie;
  }
  EXPECT_EQ(nfp::TipoReceita("5.405"), "3");
  EXPECT_EQ(nfp::TipoReceita("6101"), "2");
  EXPECT_EQ(nfp::TipoReceita("5.102.01"), "1");
  EXPECT_THROW(nfp::TipoReceita("X.102"), Exception);
  EXPECT_TRUE(nfp::Selecionado(1, 1000.00));
  EXPECT_FALSE(nfp::Selecionado(0, 1000.00));
  EXPECT_TRUE(nfp::Selecionado(0, 1000.01));
  EXPECT_FALSE(nfp::Selecionado(1, 1000.01));
  EXPECT_TRUE(nfp::Selecionado(2, 0.5));
  EXPECT_TRUE(nfp::Selecionado(2, 50000));
  EXPECT_EQ(nfp::NomeArquivo(1, 7), "NFSPMOD10007.TXT");
  EXPECT_EQ(nfp::NomeArquivo(2, 7), "NFSPMOD20007.TXT");
  EXPECT_EQ(nfp::NomeArquivo(1, 12345), "NFSPMOD112345.TXT");
}

// A product code that is not a number refuses the model 2 file with the product named.
TEST(ArquivoNFPaulista, Modelo2CodigoNaoNumericoRecusado) {
  nfp::TDocumento d = Venda();
  d.Produtos[0].CodProd = "P1";
  try {
    nfp::Modelo2(Cabecalho(), {d}, false);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("\"P1\""), std::string::npos) << e.what();
  }
}

// The formats do not follow the locale.
TEST(ArquivoNFPaulista, FormatosIndependentesDaLocalidade) {
  const char* wAntes = std::setlocale(LC_NUMERIC, nullptr);
  const std::string wGuarda = wAntes ? wAntes : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  EXPECT_EQ(nfp::Valor(1234.5), "1234,50");
  EXPECT_EQ(nfp::Valor(1234567.891), "1234567,89");
  EXPECT_EQ(nfp::Valor(-0.001), "0,00");
  EXPECT_EQ(nfp::Quantidade(12.5), "12,5000");
  EXPECT_EQ(nfp::QuantidadeCurta(1.5), "1,5");
  EXPECT_EQ(nfp::QuantidadeCurta(2), "2");
  EXPECT_EQ(nfp::ValorUnitario(10.0 / 3), "3,3333");
  std::setlocale(LC_NUMERIC, wGuarda.c_str());
}

}  // namespace ArquivoNFPaulistaTest_
}  // namespace escrita
