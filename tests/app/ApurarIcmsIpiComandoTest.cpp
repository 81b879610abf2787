// "escrita apurar icms-ipi" as a user runs it before "escrita exportar efd-icms-ipi": NF-e entries of
// a month stored by "escrita importar nfe", the month assessed with the standard configurations of a
// new database, the file's E110 against its own C190, the next month carrying the credit, a second
// run replacing the first, the other company untouched, and the refusals.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ApurarIcmsIpiComandoTest_ {

// The amount of an EFD field ("1.234,56" is never written; "1234,56").
double Numero(const std::string& prCampo) {
  std::string w = prCampo;
  for (char& c : w)
    if (c == ',') c = '.';
  return w.empty() ? 0.0 : std::stod(w);
}

std::vector<std::string> Campos(const std::string& prLinha) {
  std::vector<std::string> w;
  std::stringstream s(prLinha.substr(1));
  std::string c;
  while (std::getline(s, c, '|')) w.push_back(c);
  return w;
}

class ApurarIcmsIpiComando : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::filesystem::path FPasta;

  void SetUp() override {
    char wModelo[] = "/tmp/apurarXXXXXX";
    FPasta = mkdtemp(wModelo);
    teste::InstalaConfiguracoesPadraoApuracao(FBanco.Conexao());
  }
  void TearDown() override { std::filesystem::remove_all(FPasta); }

  int Escrita(const std::string& prArgs, std::string& prSaida) { return teste::ExecutaEscrita(FBanco, prArgs, prSaida); }
  double Valor(const std::string& prSQL) {
    const Variant v = FBanco.Conexao().ValorSQL(prSQL);
    return v.IsNull() ? 0.0 : v.AsFloat();
  }
  // Until "escrita empresa criar" gives new companies the standard SPED ICMS configuration.
  void ConfiguracaoApuracaoAteEmpresaCriar(int prEmpresa) {
    FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 1, BDCODCONFIPI = 1 WHERE BDCODEMP = " +
                             std::to_string(prEmpresa));
  }
  void Parametros(int prEmpresa) {
    TComponent wDono(nullptr);
    auto* m = TOKA_INT_TSPEDICMSMGR::CreateMgr(&wDono, true);
    m->CommandText("select * from OKA_INT_TSPEDICMS where 1 = 0");
    m->Append();
    m->SetCODEMP(prEmpresa);
    m->SetCODIGO(m->GetChaveServidor(prEmpresa, 0));
    m->SetREFERENCIA(202301);
    m->Post();
  }
  std::string Exporta(int prEmpresa, const std::string& prIni, const std::string& prFim, int prSaida = 0) {
    std::string s;
    const auto wArq = FPasta / ("efd" + std::to_string(prEmpresa) + prIni + ".txt");
    EXPECT_EQ(Escrita("exportar efd-icms-ipi --empresa " + std::to_string(prEmpresa) + " --inicio " + prIni + " --fim " +
                          prFim + " --saida " + teste::EmAspasShell(wArq.string()),
                      s),
              prSaida)
        << s;
    if (prSaida != 0) {
      EXPECT_FALSE(std::filesystem::exists(wArq));
      return s;
    }
    std::ifstream f(wArq, std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    EXPECT_EQ(teste::ProblemasEstruturaEfd(t.str()), std::vector<std::string>{}) << t.str();
    return t.str();
  }
  static std::vector<std::vector<std::string>> Registro(const std::string& prArquivo, const std::string& prReg) {
    std::vector<std::vector<std::string>> w;
    for (const auto& l : teste::LinhasEfd(prArquivo))
      if (l.rfind("|" + prReg + "|", 0) == 0) w.push_back(Campos(l));
    return w;
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(ApurarIcmsIpiComando, TheMonthsEntriesGiveE110CreditsCarriedToTheNextMonthAndASecondRunReplacesTheFirst) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0) << s;
  for (int e : {1, 2}) {
    FBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) "
                             "VALUES (" + std::to_string(e) + ", 190001, 'TRUE', 'TRUE')");
    Parametros(e);
  }
  ConfiguracaoApuracaoAteEmpresaCriar(1);
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 3 --itens 4 --pasta " + teste::EmAspasShell((FPasta / "n1").string()), s), 0)
      << s;
  ASSERT_EQ(Escrita("gerar nfe --empresa 2 --quantidade 1 --itens 2 --inicio 50 --pasta " +
                        teste::EmAspasShell((FPasta / "n2").string()),
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "n1").string()), s), 0) << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 2 " + teste::EmAspasShell((FPasta / "n2").string()), s), 0) << s;

  // Not assessed yet: no file, and the command to run.
  const std::string wRecusa = Exporta(1, "2024-03-01", "2024-03-31", 1);
  EXPECT_NE(wRecusa.find("escrita apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31"), std::string::npos)
      << wRecusa;

  // A company without configuration is refused; the other is assessed all the same.
  EXPECT_EQ(Escrita("apurar icms-ipi --empresa 2,1 --inicio 2024-03-01 --fim 2024-04-30", s), 1) << s;
  EXPECT_NE(s.find("Empresa 2 sem configuração da apuração do ICMS"), std::string::npos) << s;
  EXPECT_NE(s.find("Empresa 1, 03/2024: débitos 0,00, créditos "), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TICMSSPEDGER where BDCODEMP = 2"), 0);

  const std::string wMarco = Exporta(1, "2024-03-01", "2024-03-31");
  // The credits are the ICMS of the entries' C190; no exit, nothing to pay, the whole credit carried.
  double wCreditosC190 = 0;
  for (const auto& c : Registro(wMarco, "C190")) wCreditosC190 += Numero(c.at(6));
  EXPECT_GT(wCreditosC190, 0.0);
  const auto wE110 = Registro(wMarco, "E110");
  ASSERT_EQ(wE110.size(), 1u);
  ASSERT_EQ(wE110[0].size(), 15u);  // REG and the fourteen values, zeros written
  EXPECT_EQ(wE110[0][1], "0,00");                                   // VL_TOT_DEBITOS
  EXPECT_DOUBLE_EQ(Numero(wE110[0][5]), wCreditosC190);             // VL_TOT_CREDITOS
  EXPECT_EQ(wE110[0][9], "0,00");                                   // VL_SLD_CREDOR_ANT
  EXPECT_EQ(wE110[0][10], "0,00");                                  // VL_SLD_APURADO
  EXPECT_EQ(wE110[0][12], "0,00");                                  // VL_ICMS_RECOLHER
  EXPECT_DOUBLE_EQ(Numero(wE110[0][13]), wCreditosC190);            // VL_SLD_CREDOR_TRANSPORTAR
  EXPECT_EQ(Registro(wMarco, "E100").size(), 1u);
  // The IPI of the month: no IPI in the notes, every E520 value zero.
  const auto wE520 = Registro(wMarco, "E520");
  ASSERT_EQ(wE520.size(), 1u);
  EXPECT_EQ(wE520[0], (std::vector<std::string>{"E520", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}));

  // April without documents: zeros but the credit brought from March and carried on.
  const std::string wAbril = Exporta(1, "2024-04-01", "2024-04-30");
  const auto wE110Abr = Registro(wAbril, "E110");
  ASSERT_EQ(wE110Abr.size(), 1u);
  EXPECT_EQ(wE110Abr[0][5], "0,00");
  EXPECT_EQ(wE110Abr[0][9], wE110[0][13]);
  EXPECT_EQ(wE110Abr[0][13], wE110[0][13]);

  // A second run gives the same rows, not twice as many; the other company has none.
  const double wLinhas = Valor("select count(*) from OKA_EMP_TICMSSPEDGERREG where BDCODEMP = 1");
  EXPECT_EQ(wLinhas, 28);  // fourteen fields, two months
  ASSERT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  EXPECT_NE(s.find("1 mês(es) apurado(s)"), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TICMSSPEDGERREG where BDCODEMP = 1"), wLinhas);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TIPIGERREG where BDCODEMP = 1"), 14);
  EXPECT_EQ(Exporta(1, "2024-03-01", "2024-03-31"), wMarco);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TICMSSPEDGERREG where BDCODEMP = 2"), 0);
  ConfereLivros();
}

// A formula that fails leaves the month as the run before left it: header, values and per-state rows.
TEST_F(ApurarIcmsIpiComando, AFailedMonthKeepsTheRowsOfTheRunBefore) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  ConfiguracaoApuracaoAteEmpresaCriar(1);
  ASSERT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 01/03/2024 --fim 31/03/2024", s), 0) << s;
  EXPECT_NE(s.find("Empresa 1, 03/2024: débitos 0,00, créditos 0,00, ICMS a recolher 0,00, saldo credor a transportar 0,00"),
            std::string::npos)
      << s;
  const std::string wContagem =
      "select (select count(*) from OKA_EMP_TICMSSPEDGER) * 10000 + (select count(*) from OKA_EMP_TICMSSPEDGERREG) * 100 + "
      "(select count(*) from OKA_EMP_TICMSSPEDSTUF) from RDB$DATABASE";
  const double wAntes = Valor(wContagem);
  EXPECT_GT(wAntes, 10000);
  FBanco.Conexao().ExecSQL("UPDATE OKA_BASE_TCONFICMSSPEDFORM SET BDFORMULAICMSSPED = 'SEMFUNCAO()' WHERE "
                           "BDCODCONFICMSSPED = 1 AND BDCODQICMSSPED = 3 AND BDNUMCAMPOICMSSPED = 6");
  EXPECT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 1) << s;
  EXPECT_NE(s.find("Empresa 1, 03/2024: não apurada: Quadro 3 Campo 6: "), std::string::npos) << s;
  EXPECT_EQ(Valor(wContagem), wAntes);
}

TEST_F(ApurarIcmsIpiComando, RefusedCommandLines) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 5 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  struct TCaso {
    std::string Args;
    int Saida;
    std::string Mensagem;
  };
  const std::vector<TCaso> wCasos{
      {"--empresa 5 --inicio 2024-03-31 --fim 2024-03-01", 2, "Período inválido"},
      {"--empresa 5 --inicio 2024-02-30 --fim 2024-03-31", 2, "Data inválida em --inicio"},
      {"--empresa x --inicio 2024-03-01 --fim 2024-03-31", 2, "Código de empresa inválido"},
      {"--empresa 6 --inicio 2024-03-01 --fim 2024-03-31", 1, "Empresa inexistente: 6."},
      {"--empresa 5 --inicio 2024-03-01", 2, "--fim"},
  };
  for (const TCaso& c : wCasos) {
    EXPECT_EQ(Escrita("apurar icms-ipi " + c.Args, s), c.Saida) << c.Args << "\n" << s;
    EXPECT_NE(s.find(c.Mensagem), std::string::npos) << c.Args << "\n" << s;
  }
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TICMSSPEDGER"), 0);
}

}  // namespace ApurarIcmsIpiComandoTest_
}  // namespace escrita
