// The SEDIF-SN writer and its register counter without a database: block 9 from the counts, the
// company, partner and accountant rules of block 0 (messages, phones, CRC, NIRE, Windows-1252
// text), and the block G classification of entries' differentials and anticipations, ICMS
// sharing and ICMS-ST by state. Every file passes the layout's structural check.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "export/destda/uExportSEDIF_SN.h"
#include "export/destda/uUtilSpedUnificado.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"
#include "support/EstruturaSedifSn.h"

namespace escrita::destda {
namespace SedifSnTest_ {

std::vector<std::string> Campos(const std::string& l) { return teste::CamposSedifSn(l); }

// The lines of register prReg.
std::vector<std::string> Registros(const std::vector<std::string>& prLinhas, const std::string& prReg) {
  std::vector<std::string> w;
  for (const std::string& l : prLinhas)
    if (l.compare(0, prReg.size() + 2, "|" + prReg + "|") == 0) w.push_back(l);
  return w;
}

// A writer of March 2024 with a complete company, partner and accountant.
struct TEscritor {
  TComponent Dono{nullptr};
  TExportSEDIF_SN* X = new TExportSEDIF_SN(&Dono);
  TEscritor() {
    X->pSetaData("20240301", "20240331");
    X->pSetaInformacoesEmpresa("Comércio de Peças Ltda", "Comércio de Peças Ltda", "11.222.333/0001-81", "SP",
                               "110.042.490.114", 3550308, "1.234.567", "", 0, 30, "35212345678901", -1);
    X->pSetaInformacoesSocioResponsavel("João da Silva", 205, "529.982.247-25", "01001-000", "Rua das Flores", "100",
                                        "", "Centro", "01001-000", "", "11 3222-1234", "", "fiscal@demo.com.br");
    X->pSetaInformacoesContabilista("Maria Contadora", "900", "11.444.777/0001-61", "111.444.777-35",
                                    "SP-123456/O-7", "01001-000", "Rua B", "10", "", "Centro", "SP", 3550308,
                                    "01001-000", "", "1133334444", "", "maria@contab.com.br");
  }
  std::vector<std::string> Linhas() {
    std::vector<std::string> w = X->fMontaArquivo();
    std::string b;
    for (const std::string& l : w) b += Utf8ToWin1252(l) + "\r\n";
    EXPECT_EQ(teste::ProblemasEstruturaSedifSn(b), std::vector<std::string>{});
    return w;
  }
};

TEST(Bloco9SedifSn, SemRegistrosContadosSeteLinhas) {
  TBloco9 b(tsFiscal);
  EXPECT_EQ(b.fRetornaBloco9(10), (std::vector<std::string>{"|9001|0|", "|9900|9001|1|", "|9900|9900|4|",
                                                            "|9900|9990|1|", "|9900|9999|1|", "|9990|7|", "|9999|17|"}));
}

TEST(Bloco9SedifSn, RegistroContadoTresVezesUmaLinha9900ESemMovimentoOuConteudo4Indica1) {
  TBloco9 b(tsFiscal);
  for (int i = 0; i < 3; ++i) b.pAdicionaRegistro("G605", 1);
  b.pAdicionaRegistro("g605", 2);  // the code is matched without regard to case
  const std::vector<std::string> w = b.fRetornaBloco9(0);
  EXPECT_EQ(w[1], "|9900|G605|5|");
  EXPECT_EQ(w[2], "|9900|9001|1|");
  EXPECT_EQ(w[3], "|9900|9900|5|");
  TBloco9 c(tsFiscal);
  c.SetIndConteudo(4);
  EXPECT_EQ(c.fRetornaBloco9(0).front(), "|9001|1|");
  TBloco9 d(tsECredac);
  d.SetTemMovimento(false);
  EXPECT_EQ(d.fRetornaBloco9(0).front(), "9001|1");
  EXPECT_THROW(TRegistroSped(""), Exception);
}

TEST(Bloco0ECredac, LinhasSemBarrasDasPontasContadasNoBloco9) {
  TComponent wDono(nullptr);
  auto* p = new TClientDataSet(&wDono);
  for (const char* c : {"COD_PART", "NOME", "COD_PAIS", "CNPJ", "IE", "UF", "CEP", "END", "NUM", "COMPL", "BAIRRO",
                        "COD_MUN"})
    p->AddFieldDef(c, ftString, 60);
  p->CreateDataSet();
  p->Append();
  for (const auto& [c, v] : std::vector<std::pair<const char*, const char*>>{
           {"COD_PART", "F1"}, {"NOME", "Fornecedor"}, {"COD_PAIS", "1058"}, {"CNPJ", "55666777000163"},
           {"IE", "0623079040081"}, {"UF", "MG"}, {"CEP", "30110000"}, {"END", "Rua A"}, {"NUM", "10"},
           {"COMPL", ""}, {"BAIRRO", "Centro"}, {"COD_MUN", "3106200"}})
    p->SetValue(c, std::string(v));
  p->Post();
  auto* l = new TClientDataSet(&wDono);
  l->AddFieldDef("CODLEGAL", ftInteger);
  for (const char* c : {"DESC", "ANEX", "ART", "INC", "ALIN", "PRG", "ITM", "LTR", "OBS"}) l->AddFieldDef(c, ftString, 60);
  l->CreateDataSet();
  l->Append();
  l->SetValue("CODLEGAL", 12);
  l->SetValue("DESC", std::string("Exportação"));
  l->SetValue("ART", std::string("71"));
  l->Post();
  TBloco9 b(tsECredac);
  TRegistrosBloco0 z(&b, tsECredac);
  z.Codigo_Versao = "02";
  z.Codigo_Finalidade = 1;
  z.Periodo = "032024";
  z.Nome_Empresa = "Comércio";
  z.CNPJ_Empresa = "11222333000181";
  z.IE_Empresa = "110042490114";
  z.CNAE = 469360;
  z.Codigo_Cidade_Empresa = 3550308;
  z.Tabela0150 = p;
  z.Tabela0300 = l;
  EXPECT_EQ(z.fRetornaBloco0_ECredac(),
            (std::vector<std::string>{"0000|LASIMCA|02|01|032024|Comércio|11222333000181|110042490114|0469360|3550308|",
                                      "0001|0",
                                      "0150|F1|Fornecedor|01058|55666777000163|0623079040081|MG|30110000|Rua A|10||Centro|"
                                      "3106200|",
                                      "0300|0012|Exportação||71||||||", "0990|5"}));
  const std::vector<std::string> w = b.fRetornaBloco9(5);
  EXPECT_EQ(w.front(), "9001|0");
  EXPECT_EQ(w[1], "9900|0000|1");
  EXPECT_EQ(w.back(), "9999|" + std::to_string(5 + w.size()));
  // In another style the participants and frameworks are not written.
  TRegistrosBloco0 f(nullptr, tsFiscal);
  EXPECT_TRUE(f.fRetornaBloco0150_ECredac(p).empty());
}

TEST(EscritorSedifSn, DadosDaEmpresaDoSocioEDoContador) {
  TEscritor e;
  // A qualification the layout does not list, a phone of nine characters, a CRC of eleven.
  e.X->pSetaInformacoesSocioResponsavel("João da Silva", 100, "529.982.247-25", "01001-000", "Rua das Flores", "100",
                                        "", "Centro", "", "", "3222-1234", "322-123", "");
  e.X->pSetaInformacoesContabilista("Maria Contadora", "999", "", "111.444.777-35", "1SP123456O7", "", "", "", "", "",
                                    "SP", 123, "", "", "", "", "");
  const std::vector<std::string> L = e.Linhas();
  EXPECT_EQ(e.X->Mensagens(),
            (std::vector<std::string>{"0005;A;529.982.247-25;Campo qualificação da DeSTDA não esta preenchido.",
                                      "0100;A;|111.444.777-35;Código do IBGE incorreto ou faltante."}));
  const auto r0000 = Campos(Registros(L, "0000").at(0));
  EXPECT_EQ(r0000[2], "01032024");
  EXPECT_EQ(r0000[5], "11222333000181");
  EXPECT_EQ(r0000[7], "110042490114");
  EXPECT_EQ(r0000[17], "35212345678");  // the NIRE's first eleven digits
  const auto r0005 = Campos(Registros(L, "0005").at(0));
  EXPECT_EQ(r0005[2], "100");
  EXPECT_EQ(r0005[3], "52998224725");
  EXPECT_EQ(r0005[11], "32221234");  // nine characters with a hyphen: its eight digits
  EXPECT_EQ(r0005[12], "");          // seven characters: left out
  const auto r0100 = Campos(Registros(L, "0100").at(0));
  EXPECT_EQ(r0100[5], "SP123456O7");  // eleven characters: the ten after the first
  EXPECT_EQ(Registros(L, "0002").size(), 0u);
  // Windows-1252 bytes in the saved file.
  const auto p = std::filesystem::temp_directory_path() / ("sedif_" + std::to_string(::getpid()) + ".txt");
  TEscritor s;
  ASSERT_TRUE(s.X->fSalvaArquivo(p.string()));
  std::ifstream f(p, std::ios::binary);
  std::stringstream b;
  b << f.rdbuf();
  std::filesystem::remove(p);
  EXPECT_NE(b.str().find("Com\xE9rcio"), std::string::npos);
  EXPECT_EQ(teste::ProblemasEstruturaSedifSn(b.str()), std::vector<std::string>{});
  EXPECT_THROW(s.X->fSalvaArquivo("/nao/existe/pasta/arq.txt"), EFCreateError);
}

TEST(EscritorSedifSn, SubstitutosNaOrdemEConteudo4) {
  TEscritor e;
  e.X->pAdicionaContribuinteSubstituto("RJ", "12.345.67-8");
  e.X->pAdicionaContribuinteSubstituto("MG", "0623079040081");
  e.X->SetIndConteudo(4);
  e.X->pAdicionaDadosG605("2556000", tdgSemAntecipacao, Currency::Parse("10.00"));
  const std::vector<std::string> L = e.Linhas();
  EXPECT_EQ(Registros(L, "0002"), (std::vector<std::string>{"|0002|RJ|12345678|", "|0002|MG|0623079040081|"}));
  EXPECT_EQ(Registros(L, "0001").at(0), "|0001|1|");
  EXPECT_EQ(Registros(L, "G001").at(0), "|G001|0|");
}

TEST(EscritorSedifSn, DiferencialPorCFOPSomaG600EIgnoraOutrasCFOPs) {
  TEscritor e;
  e.X->pAdicionaDadosG605("2556000", tdgSemAntecipacao, Currency::Parse("10.00"));
  e.X->pAdicionaDadosG605("2551000", tdgSemAntecipacao, Currency::Parse("5.00"));
  e.X->pAdicionaDadosG605("2102000", tdgSemAntecipacao, Currency::Parse("7.00"));
  const std::vector<std::string> L = e.Linhas();
  EXPECT_EQ(Registros(L, "G605"), (std::vector<std::string>{"|G605|0|||5,00|", "|G605|1|||10,00|", "|G605|2|||0,00|",
                                                            "|G605|3|||0,00|"}));
  EXPECT_EQ(Registros(L, "G600").at(0), "|G600|||15,00|");
  EXPECT_EQ(Registros(L, "G020").at(0), "|G020|2|01032024|31032024|");
  TEscritor s;
  s.X->pAdicionaDadosG605("2102000", tdgSemAntecipacao, Currency::Parse("7.00"));
  const std::vector<std::string> M = s.Linhas();
  EXPECT_EQ(Registros(M, "G001").at(0), "|G001|1|");
  EXPECT_EQ(Registros(M, "G020").at(0), "|G020|9|01032024|31032024|");
  EXPECT_EQ(Registros(M, "0001").at(0), "|0001|1|");
}

TEST(EscritorSedifSn, STInterestadualSoParaEstadoSubstitutoECombustivel) {
  TEscritor e;
  e.X->pAdicionaContribuinteSubstituto("RJ", "12345678");
  e.X->pAdicionaDadosG625("MG", "10", "6403000", Currency::Parse("50.00"), true, Currency(0), Currency(0), 0);
  EXPECT_FALSE(e.X->GetTeveMovimentacao());
  e.X->pAdicionaDadosG625("RJ", "10", "6403000", Currency::Parse("1234.56"), true, Currency(0), Currency(0), 0);
  e.X->pAdicionaDadosG625("SP", "10", "5655000", Currency::Parse("80.00"), true, Currency(0), Currency(0), 0);
  const std::vector<std::string> L = e.Linhas();
  EXPECT_EQ(Registros(L, "G625"),
            (std::vector<std::string>{"|G625|RJ|0|||1234,56|", "|G625|RJ|1|||0,00|", "|G625|RJ|2|||0,00|",
                                      "|G625|RJ|3|||0,00|", "|G625|SP|0|||0,00|", "|G625|SP|1|||0,00|",
                                      "|G625|SP|2|||0,00|", "|G625|SP|3|||80,00|"}));
  EXPECT_EQ(Registros(L, "G620"), (std::vector<std::string>{"|G620|1|0|||1314,56|80,00|"}));
  EXPECT_EQ(Registros(L, "G001").at(0), "|G001|0|");
}

TEST(EscritorSedifSn, PartilhaSemMovimentoEDoisGruposDeST) {
  TEscritor e;
  e.X->pAdicionaDadosG615("BA", Currency::Parse("30.00"));
  e.X->pAdicionaDadosG615("SP", Currency::Parse("20.00"));
  const std::vector<std::string> L = e.Linhas();
  EXPECT_EQ(Registros(L, "G610").at(0), "|G610|50,00||50,00|");
  EXPECT_EQ(Registros(L, "G615"), (std::vector<std::string>{"|G615|BA|30,00||30,00|", "|G615|SP|20,00||20,00|"}));
  EXPECT_EQ(Registros(L, "G001").at(0), "|G001|1|");
  EXPECT_EQ(Registros(L, "G020").at(0), "|G020|9|01032024|31032024|");
  // Two groups (own issue, another party's): one G620, of the first group; every G625.
  TEscritor g;
  g.X->pAdicionaDadosG625("SP", "", "5403000", Currency::Parse("10.00"), true, Currency(0), Currency(0), 0);
  g.X->pAdicionaDadosG625("SP", "", "5403000", Currency::Parse("7.00"), false, Currency(0), Currency(0), 0);
  const std::vector<std::string> M = g.Linhas();
  EXPECT_EQ(Registros(M, "G620"), (std::vector<std::string>{"|G620|1|0|||10,00|0,00|"}));
  EXPECT_EQ(Registros(M, "G625").size(), 8u);
}

}  // namespace SedifSnTest_
}  // namespace escrita::destda
