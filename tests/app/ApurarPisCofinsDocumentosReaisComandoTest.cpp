// A month of a head office and its branch as their documents come, through the roads a user takes:
// NF-e sales with freight, insurance, other expenses, a discount, IPI and ST and two PIS/COFINS CST
// on one note, a sale to a non-contributor of another state with the interstate shares of ICMS, an
// export to a buyer abroad, a purchase with credit from a supplier of a city no other document
// names, all read by "escrita importar nfe"; service notes provided to a federal body that withheld
// PIS, COFINS, CSLL and IR and one taken with those withheld by the company, by "escrita importar
// nfse"; then "escrita apurar pis-cofins" and "escrita exportar efd-contribuicoes". Block M, F600
// and 1300/1700 are checked to the cent against the documents' arithmetic, the file against the
// layout's register list and block M rules; run twice, and for another company whose figures the
// first's do not touch; ledger and orphan checks after each step.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/NFeTeste.h"
#include "app/PisCofinsComandoTeste.h"
#include "support/ConteudoEfdContribuicoes.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/RegrasBlocoMContribuicoes.h"

namespace escrita {
namespace ApurarPisCofinsDocumentosReaisComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;
using namespace teste::piscofins;

// The supplier of Feira de Santana, a city no other document of the database names.
constexpr const char* cFornecedorNovo = "22333444000181";

// The month's NF-e of an establishment group, as their issuers wrote them.
std::vector<TNota> NotasDoMes(const TGrupo& g) {
  std::vector<TNota> w;
  // Sale 101 to a contributor of São Paulo: a line under ST with its own freight, insurance, other
  // expenses, discount and IPI (PIS/COFINS base 1000.00 + 50.00 + 10.00 + 15.00 - 20.00 = 1055.00,
  // IPI and ST no revenue) and a zero-rated line (CST 06) of 300.00.
  TNota a = VendaDeSalvador(g.CNPJMatriz, 101);
  a.Linhas = {{"6401", 100000, 5000, 1000, 1500, 2000, 10000, 9000, false, "01"},
              {"6102", 30000, 0, 0, 0, 0, 0, 0, false, "06"}};
  w.push_back(a);
  // Sale 102 to a final consumer of Rio de Janeiro outside the ICMS, freight on the note: base
  // 500.00 + 20.00; the destination state's 30.00 and its FCP 10.00 are ICMS, not revenue.
  TNota b = VendaDeSalvador(g.CNPJMatriz, 102);
  b.Dest = "27865757000102";
  b.CMunDest = "3304557";
  b.XMunDest = "Rio de Janeiro";
  b.UFDest = "RJ";
  b.ConsumidorFinal = true;
  b.FCPUFDest = 1000;
  b.ICMSUFDest = 3000;
  b.Linhas = {{"6108", 50000, 2000, 0, 0, 0, 0, 0, false, "01"}};
  w.push_back(b);
  // Export 103 to a buyer in China: 800.00 without incidence (CST 08).
  TNota c = VendaDeSalvador(g.CNPJMatriz, 103);
  c.Dest = "";
  c.UFDest = "EX";
  c.Linhas = {{"7101", 80000, 0, 0, 0, 0, 0, 0, true, "08"}};
  w.push_back(c);
  // Purchase 201 of goods for resale from Feira de Santana, freight and IPI on it: the supplier's
  // base 500.00 + 25.00 (IPI out), credit CST 50 by the company's correlation.
  TNota d;
  d.Numero = 201;
  d.Emit = cFornecedorNovo;
  d.Dest = g.CNPJMatriz;
  d.CMunEmit = "2910800";
  d.XMunEmit = "Feira de Santana";
  d.UFEmit = "BA";
  d.CMunDest = "2927408";
  d.XMunDest = "Salvador";
  d.UFDest = "BA";
  d.Linhas = {{"5102", 50000, 2500, 0, 0, 0, 5000, 0, false, "01"}};
  w.push_back(d);
  return w;
}

// The branch's sale 301 of 400.00.
TNota VendaDaFilial(const TGrupo& g) {
  TNota n = VendaDeSalvador(g.CNPJFilial, 301);
  n.Linhas = {{"6102", 40000, 0, 0, 0, 0, 0, 0, false, "01"}};
  return n;
}

// Block A, F600, block M and 1300/1700 of the month, by the documents.
// Services provided, CST 01 at 1.65 / 7.60 by the registry: the head office's 2000.00 (PIS 33.00,
// COFINS 152.00) and the branch's 1000.00 (16.50, 76.00), each to the federal body, which withheld
// PIS 13.00 + 6.50 and COFINS 60.00 + 30.00. The service taken, 500.00 at CST 50: credit PIS 8.25,
// COFINS 38.00 on a base of nature 03 (services used as inputs); the PIS, COFINS, CSLL and IR the
// company withheld from its provider are the company's to pay over, not withheld from it: no F600,
// no deduction.
// Taxed revenue (CST 01): goods 1055.00 + 520.00 + the branch's 400.00 = 1975.00 (products 1000.00
// + 500.00 + 400.00 = 1900.00) and services 3000.00: base 4975.00, gross 4900.00; PIS 4975.00 x
// 1.65 % = 82.09, COFINS x 7.6 % = 378.10. Credits on the purchase's 525.00 (nature 01) and the
// service's 500.00 (03), base 1025.00: PIS 16.91, COFINS 77.90, all discounted. Withholdings all
// deducted: PIS 82.09 - 16.91 - 19.50 = 45.68, COFINS 378.10 - 77.90 - 90.00 = 210.20. The
// zero-rated 300.00 and the export's 800.00 are revenue without contribution (M400/M800). Each A100
// names its note by the verification code as the note's file writes it ("RT401").
const std::vector<std::string> cEsperado{
    "|A100|1|0|6|00|A||401|RT401|08032024|08032024|2000,00|0|0,00|2000,00|33,00|2000,00|152,00|13,00|60,00|100,00|",
    "|A170|1|Assessoria|Assessoria t\xE9" "cnica|2000,00|0,00|||01|2000,00|1,6500|33,00|01|2000,00|7,6000|152,00|||",
    "|A100|0|1|7|00|A||501|RT501|15032024|15032024|500,00|0|0,00|500,00|8,25|500,00|38,00|3,25|15,00|25,00|",
    "|A170|1|Assessoria|Assessoria t\xE9" "cnica|500,00|0,00|03|0|50|500,00|1,6500|8,25|50|500,00|7,6000|38,00|||",
    "|A100|1|0|6|00|A||402|RT402|12032024|12032024|1000,00|0|0,00|1000,00|16,50|1000,00|76,00|6,50|30,00|50,00|",
    "|A170|1|Assessoria|Assessoria t\xE9" "cnica|1000,00|0,00|||01|1000,00|1,6500|16,50|01|1000,00|7,6000|76,00|||",
    // The purchase (its IPI the cost of a company that does not pay IPI), the sale under ST with
    // its base 1055.00 (its own discount, IPI and ST left out), the zero-rated line, the sale to the
    // consumer (520.00), the export and the branch's sale.
    "|C170|1|P1||1,00000|UN|500,00|0,00|0|000|1102||500,00|18,00|90,00|0,00|0,00|0,00||||0,00|0,00|0,00|50|525,00|"
    "1,6500|||8,66|50|525,00|7,6000|||39,90||",
    "|C170|1|P1||1,00000|UN|1000,00|20,00|0|010|6401||1000,00|18,00|180,00|2000,00|18,00|90,00||||0,00|0,00|0,00|01|"
    "1055,00|1,6500|||17,41|01|1055,00|7,6000|||80,18||",
    "|C170|2|P2||1,00000|UN|300,00|0,00|0|000|6102||300,00|18,00|54,00|0,00|0,00|0,00||||0,00|0,00|0,00|06|0,00|"
    "0,0000|||0,00|06|0,00|0,0000|||0,00||",
    "|C170|1|P1||1,00000|UN|500,00|0,00|0|000|6108||500,00|18,00|90,00|0,00|0,00|0,00||||0,00|0,00|0,00|01|520,00|"
    "1,6500|||8,58|01|520,00|7,6000|||39,52||",
    "|C170|1|P1||1,00000|UN|800,00|0,00|0|040|7101||0,00|0,00|0,00|0,00|0,00|0,00||||0,00|0,00|0,00|08|0,00|0,0000|||"
    "0,00|08|0,00|0,0000|||0,00||",
    "|C170|1|P1||1,00000|UN|400,00|0,00|0|000|6102||400,00|18,00|72,00|0,00|0,00|0,00||||0,00|0,00|0,00|01|400,00|"
    "1,6500|||6,60|01|400,00|7,6000|||30,40||",
    "|F600|01|08032024|2000,00|73,00|6190|0|00394460000141|13,00|60,00|0|",
    "|F600|01|12032024|1000,00|36,50|6190|0|00394460000141|6,50|30,00|0|",
    "|M100|101|0|1025,00|1,6500|||16,91|0,00|0,00|0,00|16,91|0|16,91|0,00|",
    "|M105|01|50|525,00|0,00|525,00|525,00||0,000||",
    "|M105|03|50|500,00|0,00|500,00|500,00||0,000||",
    "|M200|82,09|16,91|0,00|65,18|19,50|0,00|45,68|0,00|0,00|0,00|0,00|45,68|",
    "|M210|01|4900,00|4975,00|0,00|0,00|4975,00|1,6500|0,000||82,09|0,00|0,00|0,00|0,00|82,09|",
    "|M400|06|300,00|||",
    "|M410|101|300,00|||",
    "|M400|08|800,00|||",
    "|M410|201|800,00|||",
    "|M500|101|0|1025,00|7,6000|||77,90|0,00|0,00|0,00|77,90|0|77,90|0,00|",
    "|M505|01|50|525,00|0,00|525,00|525,00||0,000||",
    "|M505|03|50|500,00|0,00|500,00|500,00||0,000||",
    "|M600|378,10|77,90|0,00|300,20|90,00|0,00|210,20|0,00|0,00|0,00|0,00|210,20|",
    "|M610|01|4900,00|4975,00|0,00|0,00|4975,00|7,6000|0,000||378,10|0,00|0,00|0,00|0,00|378,10|",
    "|M800|06|300,00|||",
    "|M810|101|300,00|||",
    "|M800|08|800,00|||",
    "|M810|201|800,00|||",
    "|1300|01|032024|19,50|19,50|0,00|0,00|0,00|",
    "|1700|01|032024|90,00|90,00|0,00|0,00|0,00|"};

class ApurarPisCofinsDocumentosReais : public TPisCofinsComando {
protected:
  static std::vector<std::string> Apurado(const std::string& prArquivo) {
    return Registros(prArquivo, {"|A100|", "|A170|", "|C170|", "|F600|", "|M1", "|M2", "|M4", "|M5", "|M6", "|M8", "|1300|", "|1700|"});
  }
  // The group's documents of March, written and imported by establishment.
  void Documentos(const TGrupo& g) {
    const fs::path p = FPasta / ("docs" + std::to_string(g.Matriz));
    int n = 0;
    for (const TNota& t : NotasDoMes(g)) Grava(p / "nfe" / ("nfe-" + std::to_string(++n) + ".xml"), TextoNota(t));
    Grava(p / "filial-nfe" / "nfe-301.xml", TextoNota(VendaDaFilial(g)));
    Grava(p / "nfse" / "nfse-401.xml", TextoNotaServico({401, g.CNPJMatriz, "2024-03-08", 200000, 1300, 6000, 2000, 9600}));
    TNotaServico t{501, cPrestador, "2024-03-15", 50000, 325, 1500, 500, 750};
    t.Tomador = g.CNPJMatriz;
    t.NomeTomador = "Matriz";
    t.MunTomador = "2927408";
    t.UFTomador = "BA";
    Grava(p / "nfse" / "nfse-501.xml", TextoNotaServico(t));
    Grava(p / "filial-nfse" / "nfse-402.xml",
          TextoNotaServico({402, g.CNPJFilial, "2024-03-12", 100000, 650, 3000, 1000, 4800}));
    Importa(g.Matriz, "nfe", p / "nfe");
    Importa(g.Matriz, "nfse", p / "nfse");
    Importa(g.Filial, "nfe", p / "filial-nfe");
    Importa(g.Filial, "nfse", p / "filial-nfse");
    // The natures of revenue of the zero-rated sale and of the export, given on their lines as the
    // product grid keeps them (an NF-e does not carry them).
    FBanco.Conexao().ExecSQL("update OKA_EMP_TMOVPROSAI set BDCODNATREC = case BDCODCSTPIS when 6 then 1 else 2 end"
                             " where BDCODEMP = " + std::to_string(g.Matriz) + " and BDCODCSTPIS in (6, 8)");
  }
};

TEST_F(ApurarPisCofinsDocumentosReais, AHeadOfficeAndItsBranchAssessedAndExportedToTheCentByTheirDocuments) {
  TabelasDoBlocoM();
  CorrelacaoCST({{50, 1}});
  std::string s;
  std::string wPrimeiro;
  std::vector<std::string> wLinhasPrimeira;
  for (const TGrupo& g : cGrupos) {
    SCOPED_TRACE("empresa " + std::to_string(g.Matriz));
    ASSERT_NO_FATAL_FAILURE(Estabelecimentos(g));
    Documentos(g);
    // The withholdings as the imports stored them: the provided services under the company's
    // parameters, the taken one as an entry.
    EXPECT_EQ(Linhas("select s.BDCODEMP, s.BDNUMDOCINI, s.BDTIPLAN, cast(r.BDVLRPIS as numeric(18,2)),"
                     " cast(r.BDVLRCOFINS as numeric(18,2)), cast(r.BDVLRCSOCIAL as numeric(18,2)),"
                     " cast(r.BDVLRIR as numeric(18,2)) from OKA_EMP_TMOVSER s join OKA_EMP_TMOVSERRET r on"
                     " (r.BDCODEMP = s.BDCODEMP and r.BDCHAVE = s.BDCHAVE) where s.BDCODEMP in (" +
                     std::to_string(g.Matriz) + ", " + std::to_string(g.Filial) + ") order by 1, 2"),
              (std::vector<std::string>{std::to_string(g.Matriz) + "|401|0|13|60|20|96",
                                        std::to_string(g.Matriz) + "|501|1|3,25|15|5|7,5",
                                        std::to_string(g.Filial) + "|402|0|6,5|30|10|48"}));
    // The service's product stays the one link of each establishment (no second link made by the
    // import under the service's description).
    EXPECT_EQ(Linhas("select BDCODEMP, BDCODSAIDA, BDCODCSTPISSAI, BDCODCSTPISENT from TCADPRO_VINC where BDCODPROD ="
                     " '10' and BDCODEMP in (" + std::to_string(g.Matriz) + ", " + std::to_string(g.Filial) +
                     ") order by 1"),
              (std::vector<std::string>{std::to_string(g.Matriz) + "|Assessoria|1|50",
                                        std::to_string(g.Filial) + "|Assessoria|1|50"}));
    for (int wVez : {1, 2}) {
      SCOPED_TRACE("vez " + std::to_string(wVez));
      if (wVez == 2) Documentos(g);
      Apura(g.Matriz, "2024-03-01", "2024-03-31");
      const std::string wArquivo = Exporta(g.Matriz, "2024-03-01", "2024-03-31", s);
      EXPECT_EQ(Apurado(wArquivo), cEsperado) << Junta(Apurado(wArquivo));
      EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(wArquivo), std::vector<std::string>{});
      EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(wArquivo), std::vector<std::string>{});
      EXPECT_EQ(teste::ProblemasRegrasBlocoM(wArquivo), std::vector<std::string>{});
      EXPECT_EQ(s.find("não deduziu"), std::string::npos) << s;
      // The supplier of Feira de Santana, its city as its note names it.
      EXPECT_NE(wArquivo.find(std::string("|") + cFornecedorNovo + "|||2910800||"), std::string::npos);
      if (g.Matriz == 1 && wVez == 1) {
        wPrimeiro = wArquivo;
        wLinhasPrimeira = LinhasApuradas(1);
      }
      if (g.Matriz == 1 && wVez == 2) {
        EXPECT_EQ(wArquivo, wPrimeiro);
      }
      ConfereLivros();
    }
  }
  // The second company's run left the first's rows and file as they were.
  EXPECT_EQ(LinhasApuradas(1), wLinhasPrimeira);
  EXPECT_EQ(LinhasApuradas(2), wLinhasPrimeira);
  EXPECT_EQ(Exporta(1, "2024-03-01", "2024-03-31", s), wPrimeiro);
  ConfereLivros();
}

// The service lines the month's assessment counts, one company per case in one database (each
// untouched by the others' notes): a service provided of 1000.00 at CST 01 is revenue (PIS 16.50,
// COFINS 76.00); the same note given back cancelled by the portal is none; a service taken of
// 1000.00 at CST 50 is a credit on a base of nature 03 (PIS 16.50, COFINS 76.00) that the month,
// without revenue, carries whole. Assessed twice: the same block M.
TEST_F(ApurarPisCofinsDocumentosReais, TheServiceLinesOfTheMonthAreRevenueOrCreditUnlessCancelled) {
  TabelasDoBlocoM();
  struct TCaso {
    const char* Nome;
    int Empresa;
    const char* CNPJ;
    bool Tomado, Cancelado;
    std::vector<std::string> BlocoM;
  };
  const std::vector<TCaso> cCasos{
      {"prestado", 1, cEmpresa, false, false,
       {"|M200|16,50|0,00|0,00|16,50|0,00|0,00|16,50|0,00|0,00|0,00|0,00|16,50|",
        "|M210|01|1000,00|1000,00|0,00|0,00|1000,00|1,6500|0,000||16,50|0,00|0,00|0,00|0,00|16,50|",
        "|M600|76,00|0,00|0,00|76,00|0,00|0,00|76,00|0,00|0,00|0,00|0,00|76,00|",
        "|M610|01|1000,00|1000,00|0,00|0,00|1000,00|7,6000|0,000||76,00|0,00|0,00|0,00|0,00|76,00|"}},
      {"prestado e cancelado", 2, cOutra, false, true,
       {"|M200|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
        "|M600|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"}},
      {"tomado", 5, "11555888000145", true, false,
       {"|M100|101|0|1000,00|1,6500|||16,50|0,00|0,00|0,00|16,50|1|0,00|16,50|",
        "|M105|03|50|1000,00|0,00|1000,00|1000,00||0,000||",
        "|M200|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
        "|M500|101|0|1000,00|7,6000|||76,00|0,00|0,00|0,00|76,00|1|0,00|76,00|",
        "|M505|03|50|1000,00|0,00|1000,00|1000,00||0,000||",
        "|M600|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"}}};
  std::string s;
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    const std::string e = std::to_string(c.Empresa);
    ASSERT_EQ(Escrita("empresa criar --codigo " + e + " --nome Servicos" + e + " --cnpj " + c.CNPJ +
                          " --uf BA --municipio 2927408",
                      s),
              0)
        << s;
    ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo " + e + " --desde 202401 --incidencia 1 --criterio 3", s), 0)
        << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo " + e + " --participante 52998224725 --nome-participante 'Tomador padrão'"
                      " --especie NFSE --serie A --leiaute 10 --desde 202001",
                      s),
              0)
        << s;
    ServicoDoCadastro(c.Empresa);
    TNotaServico n{601, c.CNPJ, "2024-03-14", 100000, 0, 0, 0, 0};
    if (c.Tomado) {
      n.Prestador = cPrestador;
      n.Tomador = c.CNPJ;
      n.NomeTomador = "Tomadora";
      n.MunTomador = "2927408";
      n.UFTomador = "BA";
    }
    Grava(FPasta / ("servico" + e) / "nfse-601.xml", TextoNotaServico(n));
    Importa(c.Empresa, "nfse", FPasta / ("servico" + e));
    if (c.Cancelado) {
      n.Cancelada = "2024-03-20";
      Grava(FPasta / ("cancelada" + e) / "nfse-601.xml", TextoNotaServico(n));
      Importa(c.Empresa, "nfse", FPasta / ("cancelada" + e));
    }
  }
  for (int wVez : {1, 2})
    for (const TCaso& c : cCasos) {
      SCOPED_TRACE(std::string(c.Nome) + ", vez " + std::to_string(wVez));
      Apura(c.Empresa, "2024-03-01", "2024-03-31");
      const std::string wArquivo = Exporta(c.Empresa, "2024-03-01", "2024-03-31", s);
      const auto wBlocoM = Registros(wArquivo, {"|M1", "|M2", "|M5", "|M6"});
      EXPECT_EQ(wBlocoM, c.BlocoM) << Junta(wBlocoM);
      EXPECT_EQ(teste::ProblemasRegrasBlocoM(wArquivo), std::vector<std::string>{});
    }
  ConfereLivros();
}

}  // namespace ApurarPisCofinsDocumentosReaisComandoTest_
}  // namespace escrita
