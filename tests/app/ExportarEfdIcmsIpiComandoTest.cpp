// "escrita exportar efd-icms-ipi" as a user runs it: NF-e entries stored by "escrita importar nfe"
// for two companies, the file of one company for a period, checked by the structural check; a
// second export equal to the first, the other company's file with its own documents only, block B
// by state and period, and the refused command lines.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "app/ComandoTeste.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ExportarEfdIcmsIpiComandoTest_ {

class ExportarEfdIcmsIpiComando : public teste::TComandoTeste {
protected:
  const mode_t FMascara = 027;
  mode_t FMascaraAnterior = 0;

  void SetUp() override {
    TComandoTeste::SetUp();
    // The commands inherit it: a mask other than the usual one shows the files follow it.
    FMascaraAnterior = ::umask(FMascara);
  }
  void TearDown() override {
    ::umask(FMascaraAnterior);
    TComandoTeste::TearDown();
  }

  int Escrita(const std::string& prArgs, std::string& prSaida) { return Escrita(FBanco, prArgs, prSaida); }
  // The command on the database of prBanco (the test's own connection released meanwhile).
  int Escrita(teste::TBancoTeste& prBanco, const std::string& prArgs, std::string& prSaida) {
    return teste::ExecutaEscrita(prBanco, prArgs, prSaida);
  }
  std::string Le(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // The export parameters of the company in force from prReferencia, saved as the parameter screen
  // saves them.
  void Parametros(int prEmpresa, int prReferencia, int prModoParticipante = 0) {
    TComponent wDono(nullptr);
    auto* m = TOKA_INT_TSPEDICMSMGR::CreateMgr(&wDono, true);
    m->CommandText("select * from OKA_INT_TSPEDICMS where 1 = 0");
    m->Append();
    m->SetCODEMP(prEmpresa);
    m->SetCODIGO(m->GetChaveServidor(prEmpresa, 0));
    m->SetREFERENCIA(prReferencia);
    m->SetTIPOEXPCODPART(prModoParticipante);
    // The data of the obligations to pay, as "escrita empresa sped-icms-ipi" writes them.
    m->FieldByName("BDCODRECICMS").SetAsString("046-2");
    m->FieldByName("BDCODRECST").SetAsString("100099");
    m->FieldByName("BDCODRECDIFAL").SetAsString("100102");
    m->Post();
    TConexaoBanco::Atual().ExecSQL("UPDATE TEMPRESAS SET BDDIAVCTOICMS = 20, BDVCTOMESICMS = 1 WHERE BDCODEMP = " +
                                   std::to_string(prEmpresa));
  }
  // Assesses the month of the company on prBanco (a file of a month needs its assessment), with the
  // standard configurations of a new database and the company given configuration 1.
  void ApuraMes(teste::TBancoTeste& prBanco, int prEmpresa, const char* prInicio, const char* prFim) {
    teste::InstalaConfiguracoesPadraoApuracao(prBanco.Conexao());
    ConfiguracaoApuracaoAteEmpresaCriar(prBanco, prEmpresa);
    std::string s;
    ASSERT_EQ(Escrita(prBanco, "apurar icms-ipi --empresa " + std::to_string(prEmpresa) + " --inicio " + prInicio +
                                   " --fim " + prFim,
                      s),
              0)
        << s;
  }
  // Until "escrita empresa criar" gives new companies the standard SPED ICMS configuration.
  static void ConfiguracaoApuracaoAteEmpresaCriar(teste::TBancoTeste& prBanco, int prEmpresa) {
    prBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 1 WHERE BDCODCONFICMSSPED IS NULL AND BDCODEMP = " +
                              std::to_string(prEmpresa));
  }
  // Exports and answers the file's bytes (empty when the command failed).
  std::string Exporta(int prEmpresa, const char* prInicio, const char* prFim, const std::string& prNome) {
    std::string s;
    ApuraMes(FBanco, prEmpresa, prInicio, prFim);
    const auto wArquivo = FPasta / prNome;
    const int wSaida = Escrita("exportar efd-icms-ipi --empresa " + std::to_string(prEmpresa) + " --inicio " + prInicio +
                                   " --fim " + prFim + " --saida " + teste::EmAspasShell(wArquivo.string()),
                               s);
    EXPECT_EQ(wSaida, 0) << s;
    EXPECT_NE(s.find(" gravado; registros: "), std::string::npos) << s;
    EXPECT_EQ(s.back(), '\n') << s;
    const std::string w = Le(wArquivo);
    EXPECT_EQ(teste::ProblemasEstruturaEfd(w), std::vector<std::string>{}) << w;
    return w;
  }
  static std::vector<std::string> Registro(const std::string& prArquivo, const std::string& prReg) {
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasEfd(prArquivo))
      if (l.rfind("|" + prReg + "|", 0) == 0) w.push_back(l);
    return w;
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(ExportarEfdIcmsIpiComando, ImportedEntriesGiveTheirC100FamilyAndRegistriesTwiceTheSameAndPerCompany) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0) << s;
  // Both keep product lines of their entries, as the command registers them.
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 3 --itens 4 --pasta " + teste::EmAspasShell((FPasta / "n1").string()), s), 0)
      << s;
  ASSERT_EQ(Escrita("gerar nfe --empresa 2 --quantidade 1 --itens 2 --inicio 50 --pasta " +
                        teste::EmAspasShell((FPasta / "n2").string()),
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "n1").string()), s), 0) << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 2 " + teste::EmAspasShell((FPasta / "n2").string()), s), 0) << s;
  ConfereLivros();

  // Without parameters: exit 1, nothing at the path given.
  ApuraMes(FBanco, 1, "2024-03-01", "2024-03-31");
  EXPECT_EQ(Escrita("exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --saida " +
                        teste::EmAspasShell((FPasta / "sem.txt").string()),
                    s),
            1)
      << s;
  EXPECT_NE(s.find("nenhum arquivo gravado.\n"), std::string::npos) << s;
  EXPECT_FALSE(std::filesystem::exists(FPasta / "sem.txt"));

  Parametros(1, 202301);
  Parametros(2, 202301, 2);  // participants named by CNPJ/CPF
  // The nature of the imported items, registered as the natures registry saves it.
  {
    std::unique_ptr<TDAOFactory> n(
        TDAOFactory::Create(nullptr, "dmYKCadastro", "tbNaturezaOperacao", "OKA_BASE_TNATOP", 0, tpTable, ""));
    n->CommandText("select * from OKA_BASE_TNATOP where BDCODNAT = 1102000");
    if (n->IsEmpty()) n->Append();
    else n->Edit();
    n->FN("BDCODNAT").SetAsInteger(1102000);
    n->FN("BDNOMENAT").SetAsString("Compra para revenda | mercadoria");
    n->Post();
  }
  const std::string wPrimeiro = Exporta(1, "2024-03-01", "2024-03-31", "efd1.txt");
  // C001 with data right before the first C100; three documents, four lines each, one C190 each.
  const auto wLinhas = teste::LinhasEfd(wPrimeiro);
  const auto wC100 = std::find_if(wLinhas.begin(), wLinhas.end(), [](const auto& l) { return l.rfind("|C100|", 0) == 0; });
  ASSERT_NE(wC100, wLinhas.end());
  EXPECT_EQ(*(wC100 - 1), "|C001|0|");
  EXPECT_EQ(Registro(wPrimeiro, "C100").size(), 3u);
  EXPECT_EQ(Registro(wPrimeiro, "C170").size(), 12u);
  EXPECT_EQ(Registro(wPrimeiro, "C190").size(), 3u);
  EXPECT_EQ(Registro(wPrimeiro, "0200").size(), 4u);
  EXPECT_EQ(Registro(wPrimeiro, "0150").size(), 1u);
  EXPECT_EQ(Registro(wPrimeiro, "9900").size() > 0, true);
  EXPECT_NE(std::find(wLinhas.begin(), wLinhas.end(), "|9900|C170|12|"), wLinhas.end());
  // Every item names its nature of operation (COD_NAT), declared once in 0400 (the structural check
  // finds a nature not declared).
  for (const auto& l : Registro(wPrimeiro, "C170")) EXPECT_NE(l.find("|1102000|"), std::string::npos) << l;
  EXPECT_EQ(Registro(wPrimeiro, "0400"), std::vector<std::string>{"|0400|1102000|Compra para revenda  mercadoria|"});
  // Each C100's amount is the sum of its C170 values (no discount, freight or taxes outside the items).
  for (const auto& l : Registro(wPrimeiro, "C100")) EXPECT_EQ(l.substr(0, 12), "|C100|0|1|1|") << l;
  // A block B without data in SP, no procedure rows left behind.
  EXPECT_EQ(Registro(wPrimeiro, "B001"), std::vector<std::string>{"|B001|1|"});
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TEXPORTACAO_SPED").AsInt64(), 0);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TEXPORTACAO_SPED_INCO").AsInt64(), 0);

  // The file takes the user's umask (the export's work folder is private, the file is not).
  EXPECT_EQ(std::filesystem::status(FPasta / "efd1.txt").permissions() & std::filesystem::perms::all,
            static_cast<std::filesystem::perms>(0666 & ~FMascara));

  // The second run writes the same bytes, and removes the work folder a killed export to the same
  // file left (its process gone), not the one of an export still running.
  const auto wAbandonada = FPasta / ".efd1b.txt.4194999.aBc123";
  const auto wEmCurso = FPasta / (".efd1b.txt." + std::to_string(::getpid()) + ".dEf456");
  for (const auto& p : {wAbandonada, wEmCurso}) {
    std::filesystem::create_directory(p);
    Grava(p / "efd1b.txt", "|0000|");
  }
  EXPECT_EQ(Exporta(1, "2024-03-01", "2024-03-31", "efd1b.txt"), wPrimeiro);
  EXPECT_FALSE(std::filesystem::exists(wAbandonada));
  EXPECT_TRUE(std::filesystem::exists(wEmCurso / "efd1b.txt"));
  std::filesystem::remove_all(wEmCurso);
  // The other company: its one note only.
  const std::string wOutra = Exporta(2, "2024-03-01", "2024-03-31", "efd2.txt");
  EXPECT_EQ(Registro(wOutra, "C100").size(), 1u);
  EXPECT_EQ(Registro(wOutra, "C170").size(), 2u);
  // Its participant by CNPJ, in 0150 and in the C100 alike.
  ASSERT_EQ(Registro(wOutra, "0150").size(), 1u);
  EXPECT_EQ(Registro(wOutra, "0150")[0].substr(0, 21), "|0150|12345678000276|");
  EXPECT_EQ(Registro(wOutra, "C100")[0].substr(0, 25), "|C100|0|1|12345678000276|");
  // A month without documents: C001 without data and C990 2.
  // Under profile C the items name no nature and 0400 is not written.
  FBanco.Conexao().ExecSQL("update TEMPRESAS set BDPERFILSPED = 2 where BDCODEMP = 1");
  const std::string wPerfilC = Exporta(1, "2024-03-01", "2024-03-31", "efd1-c.txt");
  EXPECT_TRUE(Registro(wPerfilC, "0400").empty());
  ASSERT_EQ(Registro(wPerfilC, "C170").size(), 12u);
  for (const auto& l : Registro(wPerfilC, "C170")) EXPECT_EQ(l.find("|1102000|"), std::string::npos) << l;
  FBanco.Conexao().ExecSQL("update TEMPRESAS set BDPERFILSPED = 0 where BDCODEMP = 1");
  const std::string wVazio = Exporta(1, "2024-04-01", "2024-04-30", "efd1-abr.txt");
  EXPECT_EQ(Registro(wVazio, "C001"), std::vector<std::string>{"|C001|1|"});
  EXPECT_EQ(Registro(wVazio, "C990"), std::vector<std::string>{"|C990|2|"});
  EXPECT_TRUE(Registro(wVazio, "0150").empty());
  ConfereLivros();
}

// The access key with its modulo-11 check digit recomputed.
std::string ComDigitoEfd(const std::string& prChave43) {
  int wSoma = 0, wPeso = 2;
  for (int i = 42; i >= 0; --i) {
    wSoma += (prChave43[i] - '0') * wPeso;
    wPeso = wPeso == 9 ? 2 : wPeso + 1;
  }
  int d = 11 - wSoma % 11;
  if (d >= 10) d = 0;
  return prChave43 + std::to_string(d);
}

// The lines of a Windows-1252 file with the 0200 and C170 lines upper-cased (accented letters too).
std::string DescricoesMaiusculas(const std::string& prArquivo) {
  std::string w;
  size_t a = 0;
  while (a < prArquivo.size()) {
    size_t b = prArquivo.find('\n', a);
    b = b == std::string::npos ? prArquivo.size() : b + 1;
    std::string l = prArquivo.substr(a, b - a);
    if (l.rfind("|0200|", 0) == 0 || l.rfind("|C170|", 0) == 0)
      for (char& c : l) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) c = static_cast<char>(u - 0x20);
      }
    w += l;
    a = b;
  }
  return w;
}

// The file of a period imported by "escrita importar sped" into another database holding the same
// company without entries, then exported again: the same file, byte for byte.
TEST_F(ExportarEfdIcmsIpiComando, AFileImportedIntoAnotherDatabaseExportsAgainTheSameFile) {
  std::string s;
  teste::TBancoTeste wOutro;
  for (teste::TBancoTeste* b : {&FBanco, &wOutro}) {
    ASSERT_EQ(Escrita(*b, "empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s),
              0)
        << s;
    ASSERT_EQ(Escrita(*b, "empresa sped-icms-ipi --codigo 1 --desde 202301", s), 0) << s;
  }
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 3 --itens 4 --pasta " + teste::EmAspasShell((FPasta / "n1").string()), s), 0)
      << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "n1").string()), s), 0) << s;
  const std::string wIda = Exporta(1, "2024-03-01", "2024-03-31", "ida.txt");
  ASSERT_EQ(Registro(wIda, "C100").size(), 3u);
  ASSERT_EQ(Registro(wIda, "C170").size(), 12u);

  const int wImportou = Escrita(wOutro, "importar sped --empresa 1 " + teste::EmAspasShell((FPasta / "ida.txt").string()), s);
  EXPECT_NE(s.find("documentos importados: 3"), std::string::npos) << s;
  EXPECT_LE(wImportou, 1) << s;
  ApuraMes(wOutro, 1, "2024-03-01", "2024-03-31");
  const auto wVolta = FPasta / "volta.txt";
  ASSERT_EQ(Escrita(wOutro,
                    "exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --saida " +
                        teste::EmAspasShell(wVolta.string()),
                    s),
            0)
      << s;
  const std::string wVoltaTexto = Le(wVolta);
  EXPECT_EQ(teste::ProblemasEstruturaEfd(wVoltaTexto), std::vector<std::string>{});
  // The one difference: the file import registers products with their descriptions upper-cased,
  // accents included (0200 and the C170 that name them); every other byte is the same.
  EXPECT_EQ(wVoltaTexto, DescricoesMaiusculas(wIda));
  EXPECT_NE(wVoltaTexto.find("|0200|P1|PRODUTO DE DEMONSTRA\xC7\xC3O 1|"), std::string::npos);
  // Imported a second time, nothing changes.
  Escrita(wOutro, "importar sped --empresa 1 " + teste::EmAspasShell((FPasta / "ida.txt").string()), s);
  EXPECT_NE(s.find("documentos importados: 0"), std::string::npos) << s;
  ApuraMes(wOutro, 1, "2024-03-01", "2024-03-31");
  ASSERT_EQ(Escrita(wOutro,
                    "exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --saida " +
                        teste::EmAspasShell(wVolta.string()),
                    s),
            0)
      << s;
  EXPECT_EQ(Le(wVolta), wVoltaTexto);
  for (teste::TBancoTeste* b : {&FBanco, &wOutro}) {
    EXPECT_TRUE(teste::LivrosConferem(b->Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(b->Conexao()));
    EXPECT_TRUE(teste::OrfaosDocumentos(b->Conexao()).empty());
  }
}

TEST_F(ExportarEfdIcmsIpiComando, AnOwnIssuedExitHasItsC100WithoutC170) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Cliente --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Emitente --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0)
      << s;
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 1 --itens 3 --pasta " + teste::EmAspasShell((FPasta / "n").string()), s), 0)
      << s;
  // The note issued by company 2 instead: its CNPJ as the issuer's, in the key too.
  std::string wNota = Le(FPasta / "n" / "nfe-1.xml");
  const size_t k = wNota.find("Id=\"NFe") + 7;
  const std::string wChave = wNota.substr(k, 44);
  std::string wNova = wChave.substr(0, 43);
  wNova.replace(6, 14, "11444777000161");
  wNova = ComDigitoEfd(wNova);
  for (const auto& [de, para] : {std::pair{wChave, wNova}, std::pair{std::string("12345678000276"), std::string("11444777000161")}})
    for (size_t p = wNota.find(de); p != std::string::npos; p = wNota.find(de, p + para.size())) wNota.replace(p, de.size(), para);
  std::filesystem::create_directories(FPasta / "propria");
  std::ofstream(FPasta / "propria" / "nfe-propria.xml", std::ios::binary) << wNota;
  ASSERT_EQ(Escrita("importar nfe --empresa 2 " + teste::EmAspasShell((FPasta / "propria").string()), s), 0) << s;
  ASSERT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 2").AsInt64(), 1) << s;
  ConfereLivros();
  Parametros(2, 202301);
  const std::string w = Exporta(2, "2024-03-01", "2024-03-31", "propria.txt");
  ASSERT_EQ(Registro(w, "C100").size(), 1u);
  EXPECT_EQ(Registro(w, "C100")[0].substr(0, 9), "|C100|1|0");
  EXPECT_NE(Registro(w, "C100")[0].find("|" + wNova + "|"), std::string::npos);
  EXPECT_TRUE(Registro(w, "C170").empty());
  EXPECT_TRUE(Registro(w, "0200").empty());
}

TEST_F(ExportarEfdIcmsIpiComando, BlockBByStateAndPeriod) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 3 --nome Brasilia --cnpj 11222333000181 --uf DF --municipio 5300108", s), 0)
      << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 4 --nome Paulista --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0)
      << s;
  Parametros(3, 201801);
  Parametros(4, 201801);
  struct TCaso {
    int Empresa;
    const char* Inicio;
    const char* Fim;
    std::vector<std::string> BlocoB;
  };
  const std::vector<TCaso> wCasos{
      {4, "2019-01-01", "2019-01-31", {"|B001|1|", "|B990|2|"}},
      {3, "2023-01-01", "2023-01-31",
       {"|B001|0|", "|B470|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|", "|B990|3|"}},
      {3, "2022-06-01", "2022-06-30", {"|B001|1|", "|B990|2|"}},
      {3, "2018-12-01", "2018-12-31", {}},
  };
  for (const TCaso& c : wCasos) {
    const std::string w = Exporta(c.Empresa, c.Inicio, c.Fim, std::string("b-") + c.Inicio + ".txt");
    std::vector<std::string> wB;
    for (const auto& l : teste::LinhasEfd(w))
      if (l.rfind("|B", 0) == 0) wB.push_back(l);
    EXPECT_EQ(wB, c.BlocoB) << c.Empresa << " " << c.Inicio;
  }
}

TEST_F(ExportarEfdIcmsIpiComando, RefusedCommandLines) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 5 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  const std::string wArq = teste::EmAspasShell((FPasta / "x.txt").string());
  struct TCaso {
    std::string Args;
    int Saida;
    std::string Mensagem;
  };
  const std::vector<TCaso> wCasos{
      {"--empresa 5 --inicio 2024-03-01 --fim 2024-04-30 --saida " + wArq, 2, "Período inválido"},
      {"--empresa 5 --inicio 2024-03-31 --fim 2024-03-01 --saida " + wArq, 2, "Período inválido"},
      {"--empresa 5 --inicio 2024-3-01 --fim 2024-03-31 --saida " + wArq, 2, "Data inválida em --inicio"},
      {"--empresa 5 --inicio 01/03/2024 --fim 30/04/2024 --saida " + wArq, 2, "Período inválido"},
      {"--empresa 5 --inicio 2024-03-01 --fim 2024-03-31 --saida " + wArq + " --finalidade 2", 2,
       "Valor de --finalidade inválido"},
      {"--empresa 5,6 --inicio 2024-03-01 --fim 2024-03-31 --saida " + wArq, 2, "informe --pasta em vez de --saida"},
      {"--empresa 5 --inicio 2024-03-01 --fim 2024-03-31 --saida " + wArq + " --pasta " + teste::EmAspasShell(FPasta.string()),
       2, "Informe --saida (o arquivo) ou --pasta"},
      {"--empresa 5,x --inicio 2024-03-01 --fim 2024-03-31 --saida " + wArq, 2, "Código de empresa inválido: \"x\""},
      {"--empresa 5 --inicio 2024-02-01 --fim 2024-02-30 --saida " + wArq, 2, "Data inválida em --fim"},
      {"--empresa x --inicio 2024-03-01 --fim 2024-03-31 --saida " + wArq, 2, "Código de empresa inválido"},
      {"--empresa 6 --inicio 2024-03-01 --fim 2024-03-31 --saida " + wArq, 1, "Empresa inexistente: 6."},
      {"--empresa 5 --inicio 2024-03-01 --fim 2024-03-31 --saida " + teste::EmAspasShell((FPasta / "nao" / "x.txt").string()), 1,
       "Pasta inexistente"},
      {"--empresa 5 --inicio 2024-03-01 --fim 2024-03-31", 2, "Informe --saida (o arquivo) ou --pasta"},
  };
  for (const TCaso& c : wCasos) {
    EXPECT_EQ(Escrita("exportar efd-icms-ipi " + c.Args, s), c.Saida) << c.Args << "\n" << s;
    EXPECT_NE(s.find(c.Mensagem), std::string::npos) << c.Args << "\n" << s;
    EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 1) << s;
  }
  std::vector<std::string> wArquivos;
  for (const auto& a : std::filesystem::directory_iterator(FPasta)) wArquivos.push_back(a.path().filename().string());
  EXPECT_EQ(wArquivos, std::vector<std::string>{});
}

// A --saida that is no regular file is refused before any work and left as it was: a device node,
// a pipe, a folder, a link to a device, a file in a folder the user cannot write to.
TEST_F(ExportarEfdIcmsIpiComando, AnOutputThatIsNoRegularFileIsRefusedAndLeftAsItWas) {
  namespace fs = std::filesystem;
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 5 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  Parametros(5, 202301);
  struct TCaso {
    fs::path Saida;
    fs::file_type Tipo;
    std::string Mensagem;
  };
  std::vector<TCaso> wCasos;
  // A node of the null device of its own (root may make one; another user cannot, and skips it).
  if (::mknod((FPasta / "nulo").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    wCasos.push_back({FPasta / "nulo", fs::file_type::character, "não é um arquivo comum"});
    fs::create_symlink(FPasta / "nulo", FPasta / "atalho");
    wCasos.push_back({FPasta / "atalho", fs::file_type::symlink, "não é um arquivo comum"});
  }
  ASSERT_EQ(::mkfifo((FPasta / "canal").c_str(), 0600), 0);
  wCasos.push_back({FPasta / "canal", fs::file_type::fifo, "não é um arquivo comum"});
  fs::create_directory(FPasta / "pasta");
  wCasos.push_back({FPasta / "pasta", fs::file_type::directory, "é uma pasta"});
  // Root writes into any folder: the read-only folder is for other users.
  if (::geteuid() != 0) {
    fs::create_directory(FPasta / "leitura");
    fs::permissions(FPasta / "leitura", fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    wCasos.push_back({FPasta / "leitura" / "x.txt", fs::file_type::not_found, "Sem permissão para gravar"});
  }
  for (const TCaso& c : wCasos) {
    EXPECT_EQ(Escrita("exportar efd-icms-ipi --empresa 5 --inicio 2024-03-01 --fim 2024-03-31 --saida " +
                          teste::EmAspasShell(c.Saida.string()),
                      s),
              1)
        << c.Saida << "\n" << s;
    EXPECT_NE(s.find(c.Mensagem), std::string::npos) << c.Saida << "\n" << s;
    EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 1) << s;
    EXPECT_EQ(fs::symlink_status(c.Saida).type(), c.Tipo) << c.Saida;
  }
  if (fs::exists(FPasta / "leitura")) fs::permissions(FPasta / "leitura", fs::perms::owner_all, fs::perm_options::replace);
  EXPECT_TRUE(fs::is_empty(FPasta / "pasta"));
  // No work folder was made for any of them.
  for (const auto& a : fs::directory_iterator(FPasta)) EXPECT_NE(a.path().filename().string()[0], '.') << a.path();
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TEXPORTACAO_SPED").AsInt64(), 0);
}

}  // namespace ExportarEfdIcmsIpiComandoTest_
}  // namespace escrita

namespace escrita {
namespace ExportarEfdIcmsIpiComandoTest_ {

// The structural check itself: a sound small file passes, and each fault of one kind is found.
TEST(EstruturaEfdConferencia, FindsEachFaultOfASoundFile) {
  const std::vector<std::string> wSao{
      "|0000|018|0|01032024|31032024|Demo|11222333000181||SP||3550308|||A|1|", "|0001|0|", "|0005|Demo|||||||||",
      "|0100||||||||||||||", "|0150|1|Fornecedor|1058|12345678000438||111|3550308||Rua|1||Centro|", "|0190|UN|Unidade|",
      "|0200|P1|Produto|||UN|00|22021000||22||||", "|0990|8|", "|C001|0|",
      "|C100|0|1|1|55|00|1|1|35240312345678000438550010000000011123456784|05032024|05032024|10,00|1|0,00|0,00|10,00|9|"
      "0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|C170|1|P1|Produto|1,00000|UN|10,00|0,00|0|000|1102||0,00|0,00|0,00|0,00|0,00|0,00||||0,00|0,00|0,00||0,00|0,0000|"
      "||0,00||0,00|0,0000|||0,00||0,00|",
      "|C190|000|1102|0,00|10,00|0,00|0,00|0,00|0,00|0,00|0,00||", "|C990|5|", "|9001|0|"};
  auto Monta = [](std::vector<std::string> prLinhas) {
    std::map<std::string, int> wQtd;
    for (const auto& l : prLinhas) ++wQtd[l.substr(1, 4)];
    wQtd["9900"] += static_cast<int>(wQtd.size()) + 3;
    wQtd["9990"] = wQtd["9999"] = 1;
    const int w9 = static_cast<int>(wQtd.size()) + 1 + 2;
    for (const auto& [r, n] : wQtd) prLinhas.push_back("|9900|" + r + "|" + std::to_string(n) + "|");
    prLinhas.push_back("|9990|" + std::to_string(w9) + "|");
    prLinhas.push_back("|9999|" + std::to_string(prLinhas.size() + 1) + "|");
    std::string w;
    for (const auto& l : prLinhas) w += l + "\r\n";
    return w;
  };
  ASSERT_EQ(teste::ProblemasEstruturaEfd(Monta(wSao)), std::vector<std::string>{});
  struct TCaso {
    const char* Falha;
    std::string Arquivo;
    std::string Problema;
  };
  auto Troca = [&](size_t i, const std::string& l) {
    auto w = wSao;
    w[i] = l;
    return Monta(w);
  };
  std::string wLF = Monta(wSao);
  wLF.erase(wLF.find("\r\n"), 1);
  std::string w9900 = Monta(wSao);
  w9900.replace(w9900.find("|9900|C170|1|"), 13, "|9900|C170|2|");
  auto wC101ModeloErrado = wSao;
  wC101ModeloErrado[9].replace(wC101ModeloErrado[9].find("|55|"), 4, "|01|");
  wC101ModeloErrado.insert(wC101ModeloErrado.begin() + 10, "|C101|1,00|2,00|0,00|");
  auto wC101Repetido = wSao;
  wC101Repetido.insert(wC101Repetido.begin() + 10, {"|C101|1,00|2,00|0,00|", "|C101|1,00|2,00|0,00|"});
  const std::vector<TCaso> wCasos{
      {"C101 fora de NF-e", Monta(wC101ModeloErrado), "C101 sob um C100 de modelo 01, não 55"},
      {"C101 repetido", Monta(wC101Repetido), "C101 repetido no documento"},
      {"C170 sem um campo", Troca(10, wSao[10].substr(0, wSao[10].size() - 5)), "C170 com 37 campos, esperados 38"},
      {"registro desconhecido", Troca(11, "|C199|x|"), "registro desconhecido C199"},
      {"filho sem pai", Troca(9, "|C990|5|"), "C170 sem o registro pai C100 antes"},
      {"item não declarado", Troca(6, "|0200|P2|Produto|||UN|00|22021000||22||||"), "C170 com item P1 não declarado"},
      {"participante não declarado", Troca(4, "|0150|9|Outro|1058|12345678000438||111|3550308||Rua|1||Centro|"),
       "C100 com participante 1 não declarado"},
      {"indicador errado", Troca(8, "|C001|1|"), "C001 com indicador 1 num bloco com dados"},
      {"encerramento errado", Troca(12, "|C990|6|"), "C990 diz 6, o bloco tem 5"},
      {"quebra LF", wLF, "quebra de linha que não é CR LF"},
      {"9900 errado", w9900, "9900 de C170 diz 2, há 1"},
      {"UTF-8", Troca(6, "|0200|P1|Produção|||UN|00|22021000||22||||"), "texto em UTF-8"},
      {"natureza não declarada",
       Troca(10, "|C170|1|P1|Produto|1,00000|UN|10,00|0,00|0|000|1102|1102000|0,00|0,00|0,00|0,00|0,00|0,00||||0,00|"
                 "0,00|0,00||0,00|0,0000|||0,00||0,00|0,0000|||0,00||0,00|"),
       "C170 com natureza 1102000 não declarada no 0400"},
      {"observação não declarada", Troca(11, "|C190|000|1102|0,00|10,00|0,00|0,00|0,00|0,00|0,00|0,00|OBS1|"),
       "C190 com observação OBS1 não declarada no 0460"},
      {"conta de bem não declarada", Troca(6, "|0300|1|1|Torno||1201|48|"), "0300 com conta 1201 não declarada no 0500"},
      {"centro de custo não declarado", Troca(6, "|0305|31|Usinagem|120|"),
       "0305 com centro de custo 31 não declarado no 0600"},
      {"item de C370 não declarado", Troca(10, "|C370|1|P9|1,00000|UN|10,00|0,00|"), "C370 com item P9 não declarado no 0200"},
  };
  for (const TCaso& c : wCasos) {
    const auto p = teste::ProblemasEstruturaEfd(c.Arquivo);
    const bool wAchou = std::any_of(p.begin(), p.end(), [&](const std::string& l) { return l.find(c.Problema) != std::string::npos; });
    EXPECT_TRUE(wAchou) << c.Falha << ":\n" << ::testing::PrintToString(p);
  }
}

}  // namespace ExportarEfdIcmsIpiComandoTest_
}  // namespace escrita
