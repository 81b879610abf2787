// The three official files of one rich month, made by the commands a user runs, compared byte for
// byte with the files of reference kept in tests/fixtures/arquivos_oficiais: an industrial company
// of São Paulo buys with freight, insurance, IPI and ST on one note with several CST, sells with IPI
// to its state, with ST withheld for PR and to a consumer of BA with DIFAL, takes a freight service
// (CT-e) and provides and takes services (NFS-e); a company of Minas Gerais whose month is read from
// the Sintegra file of a carrier and communication provider (CT-e with the notes they carry,
// communication notes with their services, no entries). Each file passes its structural check and
// is the same on a second run; the reference files change only where a writer is meant to change
// its output (ESCRITA_GRAVA_REFERENCIAS=1 rewrites them from the run, to be reviewed as a diff).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CTeTeste.h"
#include "app/ComandoTeste.h"
#include "app/SintegraTeste.h"
#include "platform/kvt/dao/Instalador.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/EstruturaSintegra.h"
#include "support/NFeTeste.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ArquivosOficiaisReferenciaComandoTest_ {

using namespace teste::nfe;
namespace fs = std::filesystem;

class ArquivosOficiaisReferencia : public teste::TComandoTeste {
protected:
  static std::string Le(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  void ConfereLivros(const std::string& prPasso) {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao())) << prPasso;
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao())) << prPasso;
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << prPasso << "\n" << teste::DescreveOrfaos(o);
  }
  void Executa(const std::string& prComando) {
    std::string s;
    ASSERT_EQ(Escrita(prComando, s), 0) << prComando << "\n" << s;
  }

  // The notes (file name and note) imported by command, the CT-e of number prCTe taken from a
  // carrier, and the national NFS-e the company provided and took in the month.
  void ImportaDocumentos(const std::vector<std::pair<std::string, TNota>>& prNotas, int prCTe) {
    for (const auto& [wNome, wNota] : prNotas) Grava(FPasta / "notas" / (wNome + ".xml"), TextoNota(wNota));
    ASSERT_NO_FATAL_FAILURE(Executa("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string())));
    Grava(FPasta / "ctes" / ("c" + std::to_string(prCTe) + ".xml"),
          teste::cte::CTeComando("12345678000438", cEmpresa, prCTe));
    ASSERT_NO_FATAL_FAILURE(Executa("importar cte --empresa 1 " + teste::EmAspasShell((FPasta / "ctes").string())));
    ASSERT_NO_FATAL_FAILURE(Executa(
        "empresa nfse --codigo 1 --participante 111.444.777-35 --nome-participante Padrao --especie NFSE --serie A "
        "--leiaute 10 --desde 202001"));
    FBanco.Conexao().ExecSQL("update OKA_BASE_TVINCULOISS set BDCODTIPOISS = 62 where BDCODCID = 3550308");
    const std::string wNacional = std::string(ESCRITA_FIXTURES_DIR) + "/nfse/nacional/";
    ASSERT_NO_FATAL_FAILURE(Executa("importar nfse --empresa 1 " + teste::EmAspasShell(wNacional + "emitida.xml") + " " +
                                    teste::EmAspasShell(wNacional + "tomada.xml")));
  }

  // The month of March 2024 of company 1, as described above.
  void Cenario() {
    teste::InstalaConfiguracoesPadraoApuracao(FBanco.Conexao());
    ASSERT_NO_FATAL_FAILURE(Executa("empresa criar --codigo 1 --nome Industria --cnpj " + std::string(cEmpresa) +
                                    " --uf SP --municipio 3550308 --atividade industrial"));
    TNota c;  // a purchase: freight, insurance and IPI on the first line, an exempt one, one with ST
    c.Numero = 4711;
    c.ModFrete = 0;
    c.Linhas = {{.CFOP = "5101", .Prod = 123456, .Frete = 2500, .Seg = 730, .IPI = 12346, .CSTPisCofins = "50"},
                {.CFOP = "5102", .Prod = 50000, .Isenta = true, .CSTPisCofins = "70"},
                {.CFOP = "5403", .Prod = 20000, .ST = 3600, .CSTPisCofins = "50"}};
    c.Linhas[2].FCPST = 400;
    c.Linhas[2].NCM = "09021000";
    TNota v;  // a sale in the state with IPI on two items, of two PIS/COFINS situations
    v.Numero = 101;
    v.Emit = cEmpresa;
    v.Dest = "22333444000505";
    v.Linhas = {{.CFOP = "5101", .Prod = 100000, .IPI = 10000, .CSTPisCofins = "01"},
                {.CFOP = "5101", .Prod = 234567, .Desc = 4567, .IPI = 11500, .CSTPisCofins = "06"}};
    TNota st = v;  // a sale to PR with the ST withheld for it
    st.Numero = 102;
    st.Dest = "33444555000181";
    st.CMunDest = "4106902";
    st.XMunDest = "Curitiba";
    st.UFDest = "PR";
    st.Linhas = {{.CFOP = "6401", .Prod = 100000, .ST = 15500, .CSTPisCofins = "01"}};
    TNota d = v;  // a sale to a consumer of BA: DIFAL and FCP of the state of destination
    d.Numero = 103;
    d.Dest = "44555666000505";
    d.CMunDest = "2927408";
    d.XMunDest = "Salvador";
    d.UFDest = "BA";
    d.ConsumidorFinal = true;
    d.Linhas = {{.CFOP = "6108", .Prod = 120000, .Frete = 1500, .CSTPisCofins = "01"}};
    d.ICMSUFDest = 8400;
    d.FCPUFDest = 2400;
    ASSERT_NO_FATAL_FAILURE(ImportaDocumentos({{"compra", c}, {"venda", v}, {"st", st}, {"difal", d}}, 7));
    // The nature of revenue of the zero-rated (CST 06) sale, as the office's registry has it, given to
    // its product by command: the M410/M810 of the month require one.
    FBanco.Conexao().ExecSQL("update or insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) values "
                             "(901, 104, '06') matching (BDCODNATREC)");
    ASSERT_NO_FATAL_FAILURE(Executa("produtos alterar --empresa 1 --codigo P2 --natureza-receita 104"));
    // A SPED file of the month brings a reading of a fiscal printer at 18 % and 7 %, the inventory
    // of March and a direct and an indirect export of the sale's product.
    const std::string wChave = ChaveAcesso(cEmpresa, 101);
    const std::vector<std::string> wSped = {
        "|0000|017|0|01032024|31032024|INDUSTRIA|11222333000181||SP|123|3550308||A|0|",
        "|0001|0|",
        "|0190|UN|UNIDADE|",
        "|0200|P1|Produto 1||||00|22021000||||18,00||",
        "|0990|5|",
        "|C001|0|",
        "|C400|2D|ECF-IF|SERIE-A|1|",
        "|C405|05032024|1234|1234567|100|10100,00|250,00|",
        "|C420|01T1800|150,00|01||",
        "|C420|02T0700|100,00|02||",
        "|C990|6|",
        "|H001|0|",
        "|H005|31032024|8,00|01|",
        "|H010|P1|UN|2,500|3,200000|8,00|0||||0,00|",
        "|H990|4|",
        "|1001|0|",
        "|1100|0|2403456789|01032024|0|240312345678|02032024|MSCU1234567|03032024|20032024|01|0105|",
        "|1105|55|1|101|" + wChave + "|05032024|P1|",
        "|1100|0|2403456790|01032024|1|240312345679|02032024|MSCU1234568|03032024|21032024|01|0105|",
        "|1105|55|1|101|" + wChave + "|05032024|P1|",
        "|1990|6|",
        "|9999|22|"};
    std::string wTexto;
    for (const auto& l : wSped) wTexto += l + "\r\n";
    Grava(FPasta / "sped.txt", wTexto);
    ASSERT_NO_FATAL_FAILURE(Executa("importar sped --empresa 1 " + teste::EmAspasShell((FPasta / "sped.txt").string())));
    ConfereLivros("importações");
    ASSERT_NO_FATAL_FAILURE(Executa(
        "empresa sped-icms-ipi --codigo 1 --desde 202301 --vencimento-icms 20 --codigo-receita-icms 046-2 "
        "--codigo-receita-st PR=100099 --codigo-receita-difal BA=100102"));
    ASSERT_NO_FATAL_FAILURE(Executa(
        "empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo 1 --desde 202401 --incidencia 1 --criterio 3"));
    ASSERT_NO_FATAL_FAILURE(Executa("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31"));
  }

  // The bytes of a file against those of its reference (rewritten instead, when asked to).
  static void ConfereReferencia(const std::string& prNome, const std::string& prBytes) {
    const fs::path wReferencias = fs::path(ESCRITA_FIXTURES_DIR) / "arquivos_oficiais";
    const char* wGrava = std::getenv("ESCRITA_GRAVA_REFERENCIAS");
    if (wGrava && std::string(wGrava) == "1") {
      fs::create_directories(wReferencias);
      std::ofstream(wReferencias / prNome, std::ios::binary) << prBytes;
      return;
    }
    const std::string wEsperado = Le(wReferencias / prNome);
    ASSERT_FALSE(wEsperado.empty()) << prNome;
    if (prBytes == wEsperado) return;
    // The first line that differs, to name it.
    std::istringstream a(wEsperado), b(prBytes);
    std::string la, lb;
    int n = 0;
    while (std::getline(a, la) && std::getline(b, lb) && la == lb) ++n;
    ADD_FAILURE() << prNome << ", linha " << n + 1 << ":\n esperada " << la << "\n obtida   " << lb;
  }

  // The three files of the month, written under prPasta: name in the reference folder, bytes.
  std::vector<std::pair<std::string, std::string>> Arquivos(const fs::path& prPasta) {
    fs::create_directories(prPasta / "contribuicoes");
    fs::create_directories(prPasta / "sintegra");
    const std::string wMes = " --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 ";
    Executa("exportar efd-icms-ipi" + wMes + "--inventario 2024-03-31 --saida " +
            teste::EmAspasShell((prPasta / "icms-ipi.txt").string()));
    Executa("exportar efd-contribuicoes" + wMes + "--pasta " + teste::EmAspasShell((prPasta / "contribuicoes").string()));
    Executa("exportar sintegra" + wMes + "--inventario 2024-03-31 --pasta " +
            teste::EmAspasShell((prPasta / "sintegra").string()));
    std::vector<std::pair<std::string, std::string>> w{
        {"icms-ipi.txt", Le(prPasta / "icms-ipi.txt")},
        {"contribuicoes.txt", Le(prPasta / "contribuicoes" / "SPED_CONTRIBUICOES_000001_032024.txt")}};
    for (const auto& a : fs::directory_iterator(prPasta / "sintegra")) w.emplace_back("sintegra.txt", Le(a.path()));
    return w;
  }

  // Each file (its name in the reference folder, its bytes) against its reference, the first line
  // that differs named; ESCRITA_GRAVA_REFERENCIAS=1 writes the references instead.
  void ComparaComReferencias(const std::vector<std::pair<std::string, std::string>>& prArquivos) {
    for (const auto& [wNome, wBytes] : prArquivos) ConfereReferencia(wNome, wBytes);
  }

  // A month of March 2024 of a company in the non-cumulative regime whose PIS/COFINS is assessed by
  // command before the file is written (the file then carries the stored assessment): purchases with
  // credit (freight and IPI on the note, two CST of credit and one without), sales taxed, at zero
  // rate and exempt, a freight taken, services provided and taken of a service registered with its
  // PIS/COFINS, and other operations (a rent paid and one received).
  void CenarioApurado() {
    teste::InstalaConfiguracoesPadraoApuracao(FBanco.Conexao());
    // The official codes the assessment names (a real database holds these tables whole): the
    // contribution code 01 and the credit types of the acquisitions of the internal market.
    for (const char* s : {"update or insert into OKA_BASE_TTABCSOCIAL_4_3_5 (BDCODCSOCIAL, BDCODCSOCIALEXP) values (1, '01')"
                          " matching (BDCODCSOCIAL)",
                          "update or insert into OKA_BASE_TTAB_4_3_6 (BDCODCRE_4_3_6, BDCODEXPCRE) values (101, '101')"
                          " matching (BDCODCRE_4_3_6)",
                          "update or insert into OKA_BASE_TTAB_4_3_6 (BDCODCRE_4_3_6, BDCODEXPCRE) values (201, '201')"
                          " matching (BDCODCRE_4_3_6)"})
      FBanco.Conexao().ExecSQL(s);
    // The natures of the credit base (table 4.3.7), 01 to 18.
    for (int k = 1; k <= 18; ++k)
      FBanco.Conexao().ExecSQL("update or insert into OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDREGEXP) values (" +
                               std::to_string(k) + ", '" + (k < 10 ? "0" : "") + std::to_string(k) +
                               "') matching (BDCODNATBC)");
    ASSERT_NO_FATAL_FAILURE(Executa("empresa criar --codigo 1 --nome Industria --cnpj " + std::string(cEmpresa) +
                                    " --uf SP --municipio 3550308 --atividade industrial --regime real"));
    ASSERT_NO_FATAL_FAILURE(Executa(
        "empresa sped-contribuicoes --natureza-pj 00 --atividade 0 --codigo 1 --desde 202401 --incidencia 1 --criterio 3"));
    ASSERT_NO_FATAL_FAILURE(Executa(
        "produtos servico --empresa 1 --codigo SERV0101 --descricao \"Análise de sistemas\" --atividade 01.01 "
        "--cst-entrada 50 --pis-entrada 1,65 --cofins-entrada 7,60 --cst-saida 01 --pis-saida 1,65 --cofins-saida 7,60"));
    TNota c;  // a purchase: freight and IPI on the first line, a second CST of credit, one without credit
    c.Numero = 5120;
    c.ModFrete = 0;
    c.Linhas = {{.CFOP = "5101", .Prod = 1234567, .Frete = 12500, .IPI = 61728, .CSTPisCofins = "50"},
                {.CFOP = "5102", .Prod = 250000, .CSTPisCofins = "51"},
                {.CFOP = "5102", .Prod = 80000, .CSTPisCofins = "70"}};
    TNota v;  // a sale: taxed, at zero rate and exempt lines
    v.Numero = 2201;
    v.Emit = cEmpresa;
    v.Dest = "22333444000505";
    v.Linhas = {{.CFOP = "5101", .Prod = 1500000, .Desc = 2500, .IPI = 75000, .CSTPisCofins = "01"},
                {.CFOP = "5101", .Prod = 300000, .CSTPisCofins = "06"},
                {.CFOP = "5101", .Prod = 120000, .CSTPisCofins = "07"}};
    TNota o = v;  // another sale of the month, to another state
    o.Numero = 2202;
    o.Dest = "33444555000181";
    o.CMunDest = "4106902";
    o.XMunDest = "Curitiba";
    o.UFDest = "PR";
    o.Linhas = {{.CFOP = "6101", .Prod = 987654, .CSTPisCofins = "01"}};
    ASSERT_NO_FATAL_FAILURE(ImportaDocumentos({{"compra", c}, {"venda", v}, {"venda-pr", o}}, 9));
    // Two other operations of the month in the system's text layout (82 quoted columns): a rent paid
    // with credit (CST 50, nature of the credit base 05) and a rent received (CST 01).
    auto Operacao = [](const char* prInd, const char* prNumero, const char* prValor, const char* prCST,
                       const char* prPIS, const char* prCOFINS, const char* prNat, const char* prDescricao) {
      std::string w;
      for (int c = 1; c <= 82; ++c) {
        const std::string v = c == 2 ? prInd : c == 3 ? "12.345.678/0001-95" : c == 5 ? "20240310" : c == 6 ? prNumero
                            : c == 7 ? "V" : c == 8 || c == 12 || c == 16 ? prValor : c == 11 || c == 15 ? prCST
                            : c == 13 ? "1.65" : c == 14 ? prPIS : c == 17 ? "7.60" : c == 18 ? prCOFINS
                            : c == 19 ? prNat : c == 21 ? prDescricao : "";
        w += (c > 1 ? ",\"" : "\"") + v + "\"";
      }
      return w;
    };
    Grava(FPasta / "f100.txt", Operacao("0", "501", "2345.67", "50", "38.70", "178.27", "5", "Aluguel do galpão") +
                                   "\r\n" + Operacao("1", "601", "1234.56", "01", "20.37", "93.83", "", "Aluguel de sala") +
                                   "\r\n");
    ASSERT_NO_FATAL_FAILURE(Executa("importar demais-documentos --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " +
                                    teste::EmAspasShell((FPasta / "f100.txt").string())));
    ConfereLivros("importações");
    // The natures of revenue of the zero-rated (CST 06) and exempt (CST 07) sales, as the office's
    // registry has them, given to their products by command: M410/M810 require one.
    for (const char* s : {"(901, 104, '06')", "(902, 101, '07')"})
      FBanco.Conexao().ExecSQL(std::string("update or insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) "
                                           "values ") + s + " matching (BDCODNATREC)");
    ASSERT_NO_FATAL_FAILURE(Executa("produtos alterar --empresa 1 --codigo P2 --natureza-receita 104"));
    ASSERT_NO_FATAL_FAILURE(Executa("produtos alterar --empresa 1 --codigo P3 --natureza-receita 101"));
    ASSERT_NO_FATAL_FAILURE(Executa("apurar pis-cofins --empresa 1 --inicio 2024-03-01 --fim 2024-03-31"));
  }
};

TEST_F(ArquivosOficiaisReferencia, TheFilesOfARichMonthAreByteEqualToTheirReferences) {
  ASSERT_NO_FATAL_FAILURE(Cenario());
  const auto wPrimeira = Arquivos(FPasta / "a");
  ASSERT_EQ(wPrimeira.size(), 3u);
  EXPECT_EQ(teste::ProblemasEstruturaEfd(wPrimeira[0].second), std::vector<std::string>{}) << wPrimeira[0].second;
  EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(wPrimeira[1].second), std::vector<std::string>{})
      << wPrimeira[1].second;
  EXPECT_EQ(teste::ProblemasEstruturaSintegra(wPrimeira[2].second), std::vector<std::string>{}) << wPrimeira[2].second;
  // The month's documents reach the files (a file of empty blocks would compare equal to nothing).
  for (const char* r : {"|C100|", "|C170|", "|C190|", "|C400|", "|D100|", "|E110|", "|E210|", "|E300|", "|E520|", "|H010|", "|1100|"})
    EXPECT_NE(wPrimeira[0].second.find(r), std::string::npos) << r;
  for (const char* r : {"|A100|", "|C100|", "|C170|", "|D100|", "|M200|", "|M400|"})
    EXPECT_NE(wPrimeira[1].second.find(r), std::string::npos) << r;
  for (const char* r : {"\r\n50", "\r\n51", "\r\n53", "\r\n54", "\r\n70", "\r\n75"})
    EXPECT_NE(wPrimeira[2].second.find(r), std::string::npos) << std::string(r).substr(2);
  EXPECT_EQ(Arquivos(FPasta / "b"), wPrimeira);
  ConfereLivros("arquivos");

  ComparaComReferencias(wPrimeira);
}

// The same month assessed by command first: the EFD Contribuições file carries the stored block M
// (credits, contributions, revenue without contribution) and its block 1, byte for byte its
// reference, the same on a second run.
TEST_F(ArquivosOficiaisReferencia, TheContributionsFileOfAnAssessedMonthIsByteEqualToItsReference) {
  ASSERT_NO_FATAL_FAILURE(CenarioApurado());
  auto Arquivo = [&](const fs::path& prPasta) {
    fs::create_directories(prPasta);
    Executa("exportar efd-contribuicoes --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
            teste::EmAspasShell(prPasta.string()));
    return Le(prPasta / "SPED_CONTRIBUICOES_000001_032024.txt");
  };
  const std::string wArquivo = Arquivo(FPasta / "a");
  EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(wArquivo), std::vector<std::string>{}) << wArquivo;
  for (const char* r : {"|A100|", "|C100|", "|C170|", "|D100|", "|F100|", "|M100|", "|M105|", "|M200|", "|M210|",
                        "|M400|", "|M410|", "|M500|", "|M600|", "|M610|", "|M800|", "|M810|"})
    EXPECT_NE(wArquivo.find(r), std::string::npos) << r;
  EXPECT_EQ(Arquivo(FPasta / "b"), wArquivo);
  ConfereLivros("arquivo");
  ComparaComReferencias({{"contribuicoes-apurada.txt", wArquivo}});
}

TEST_F(ArquivosOficiaisReferencia, TheSintegraFileOfACarrierAndCommunicationMonthIsByteEqualToItsReference) {
  using teste::sintegra::Numero;
  using teste::sintegra::Texto;
  constexpr const char* cTransportadora = "11444777000161";
  constexpr const char* cTomador = "22333444000262";  // of MG
  constexpr const char* cCliente = "55666777000181";
  ASSERT_NO_FATAL_FAILURE(Executa("empresa criar --codigo 2 --nome Transportes --cnpj " + std::string(cTransportadora) +
                                  " --uf MG --municipio 3106200"));
  // CT-e 801 of two CFOP, FOB, carrying two notes of a sender of SP; CT-e 802, CIF and exempt, one
  // note; a communication note of two services, one with a discount.
  const auto L70 = [&](int prNumero, const std::string& prCFOP, long long prTotal, long long prBase, long long prICMS,
                       long long prIsentas, const std::string& prFrete) {
    return "70" + Texto(cTomador, 14) + Texto("ISENTO", 14) + "20240306MG57" + Texto("1", 3) + Numero(prNumero, 6) +
           prCFOP + Numero(prTotal, 13) + Numero(prBase, 14) + Numero(prICMS, 14) + Numero(prIsentas, 14) +
           Numero(0, 14) + prFrete + "N";
  };
  const auto L71 = [&](int prNumero, const std::string& prParte, int prNota, long long prValor) {
    return "71" + Texto(cTomador, 14) + Texto("ISENTO", 14) + "20240306MG57" + Texto("1", 3) + Numero(prNumero, 6) +
           "SP" + Texto(prParte, 14) + Texto("ISENTO", 14) + "2024030455" + Texto("1", 3) + Numero(prNota, 6) +
           Numero(prValor, 14) + std::string(12, ' ');
  };
  const auto L77 = [&](int prItem, const std::string& prCodigo, long long prValor, long long prDesc) {
    return "77" + Texto(cCliente, 14) + "22" + Texto("U", 4) + Numero(901, 10) + "5303" + "1" + Numero(prItem, 3) +
           Texto(prCodigo, 11) + Numero(1000, 13) + Numero(prValor, 12) + Numero(prDesc, 12) +
           Numero(prValor - prDesc, 12) + Numero(25, 2) + Texto("", 14) + Texto("TERM01", 10);
  };
  std::vector<std::string> l = {teste::sintegra::Registro10(cTransportadora),
                                L70(801, "6353", 123456, 123456, 14815, 0, "2"),
                                L70(801, "6357", 65432, 65432, 7852, 0, "2"),
                                L70(802, "6353", 98765, 0, 0, 98765, "1"),
                                L71(801, "33444555000262", 4101, 1500099),
                                L71(801, "33444555000262", 4102, 275050),
                                L71(802, "44555666000181", 9001, 1234567),
                                "76" + Texto(cCliente, 14) + Texto("ISENTO", 14) + "22" + Texto("U", 4) +
                                    Numero(901, 10) + "5303" + "1" + "20240320" + "SP" + Numero(25990, 13) +
                                    Numero(25990, 13) + Numero(6498, 12) + Numero(0, 12) + Numero(0, 12) +
                                    Numero(25, 2) + "N",
                                L77(1, "PLANO100", 19990, 0),
                                L77(2, "ROTEADOR", 7000, 1000)};
  const long long n = static_cast<long long>(l.size()) + 1;
  l.push_back("90" + Texto(cTransportadora, 14) + Texto("ISENTO", 14) + "70" + Numero(3, 8) + "71" + Numero(3, 8) +
              "76" + Numero(1, 8) + "77" + Numero(2, 8) + "99" + Numero(n, 8) + std::string(45, ' ') + "1");
  std::string wTexto;
  for (const auto& x : l) wTexto += x + "\r\n";
  Grava(FPasta / "transportes.txt", wTexto);
  ASSERT_NO_FATAL_FAILURE(Executa("importar sintegra --empresa 2 --inicio 2024-03-01 --fim 2024-03-31 " +
                                  teste::EmAspasShell((FPasta / "transportes.txt").string())));
  ConfereLivros("importação");
  const auto wExporta = [&](const fs::path& prPasta) {
    fs::create_directories(prPasta);
    Executa("exportar sintegra --empresa 2 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
            teste::EmAspasShell(prPasta.string()));
    return Le(prPasta / "CONV0002202403.TXT");
  };
  const std::string w = wExporta(FPasta / "sa");
  EXPECT_EQ(teste::ProblemasEstruturaSintegra(w), std::vector<std::string>{}) << w;
  for (const char* r : {"\r\n70", "\r\n71", "\r\n75", "\r\n76", "\r\n77", "\r\n88SME"})
    EXPECT_NE(w.find(r), std::string::npos) << std::string(r).substr(2) << "\n" << w;
  EXPECT_EQ(wExporta(FPasta / "sb"), w);
  ConfereLivros("arquivo");
  ConfereReferencia("sintegra-transportes.txt", w);
}

}  // namespace ArquivosOficiaisReferenciaComandoTest_
}  // namespace escrita
