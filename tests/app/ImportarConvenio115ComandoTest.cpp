// "escrita importar convenio115" as a user runs it: a company created by the command line, a folder
// with the Convênio ICMS 115/03 sets of March and April as the layout of 2017 writes them (a
// deduction item, an item without master), what is stored, what is told, the exit code, a second
// run, the registry choice, another company's run and bad command lines; the ledger and orphan
// checks after each run.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "import/other/Convenio115Teste.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace ImportarConvenio115ComandoTest_ {

using namespace teste::convenio115;

class ImportarConvenio115Comando : public teste::TComandoTeste {
protected:
  // Runs the command with the interruption hook at a named checkpoint.
  int EscritaInterrompida(const std::string& prArgs, const std::string& prPonto, std::string& prSaida) {
    FBanco.Conexao().Desconecta();
    const std::string wComando = "ESCRITA_TESTE_INTERROMPE=" + teste::EmAspasShell(prPonto) + " " +
                                 teste::EmAspasShell(ESCRITA_EXECUTAVEL) + " " + prArgs + " --banco " +
                                 teste::EmAspasShell(FBanco.Arquivo()) + " 2>&1";
    prSaida.clear();
    int wStatus = -1;
    if (FILE* p = ::popen(wComando.c_str(), "r")) {
      char b[512];
      size_t n;
      while ((n = std::fread(b, 1, sizeof b, p)) > 0) prSaida.append(b, n);
      wStatus = ::pclose(p);
    }
    FBanco.Conexao().Conecta(FBanco.Arquivo());
    return WIFEXITED(wStatus) ? WEXITSTATUS(wStatus) : -1;
  }

  void GravaConjunto(const std::filesystem::path& prPasta, const std::string& prAAMM, const std::string& prData,
                     int prPrimeiro) {
    auto wLinhas = [](const std::vector<std::string>& l) {
      std::string w;
      for (const auto& x : l) w += x + "\r\n";
      return w;
    };
    Grava(prPasta / Nome2017(prAAMM, 'C'), wLinhas({"12.345.678/0001-95" + std::string(100, ' ')}));
    Grava(prPasta / Nome2017(prAAMM, 'D'),
          wLinhas({Cadastro(cCNPJCliente, "Jos\xe9 Telecom Ltda"), Cadastro("000" + cCPF, "Maria Souza")}));
    Grava(prPasta / Nome2017(prAAMM, 'M'), wLinhas({Mestre(cCNPJCliente, "Jos\xe9 Telecom Ltda", prPrimeiro, 9500, "N", prData),
                                                     Mestre("000" + cCPF, "Maria Souza", prPrimeiro + 1, 150000, "N", prData)}));
    Grava(prPasta / Nome2017(prAAMM, 'I'),
          wLinhas({Item(prPrimeiro, "5307", "BL100", 10000, prData), Item(prPrimeiro, "5307", "BL100", -500, prData),
                   Item(prPrimeiro + 1, "5303", "TV200", 150000, prData), Item(99, "5307", "BL100", 7000, prData)}));
  }
};

TEST_F(ImportarConvenio115Comando, ThePeriodsSetIsStoredOnceAndAnotherCompanysRunStoresNothing) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Telecom --cnpj 12345678000195 --uf SP --municipio 3550308", s), 0) << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0) << s;
  const auto wPasta = FPasta / "c115";
  GravaConjunto(wPasta, "2403", "20240315", 1);
  GravaConjunto(wPasta, "2404", "20240410", 7);
  const std::string wPastaArg = teste::EmAspasShell(wPasta.string());
  // Ctrl-C before the confirmation: nothing stored.
  EXPECT_EQ(EscritaInterrompida("importar convenio115 --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " + wPastaArg,
                                "confirmacao", s),
            1)
      << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI"), 0) << s;
  EXPECT_EQ(Valor("select count(*) from TTERCEIRO where BDCGCTER = '529.982.247-25'"), 0) << s;
  EXPECT_EQ(Escrita("importar convenio115 --empresa 1 --inicio 2024-03-01 --fim 31/03/2024 " + wPastaArg, s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 2; "), std::string::npos) << s;
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDMODELO, BDVALORNOTA, BDDESCONTONOTA from OKA_EMP_TMOVSAI where BDCODEMP = 1 "
                   "order by 1"),
            (std::vector<std::string>{"1|22|95,00|5,00", "2|22|1500,00|0,00"}));
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TENETELE where BDCODEMP = 1"), 2);
  EXPECT_EQ(Valor("select count(*) from TTERCEIRO where BDCGCTER = '529.982.247-25'"), 1);
  ConfereLivros("primeira importação");

  // Again: nothing new, each document told.
  EXPECT_EQ(Escrita("importar convenio115 --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " + wPastaArg, s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 0; já gravados: 2; "), std::string::npos) << s;
  EXPECT_NE(s.find("Documento 1 (modelo 22, série U, emissão 15/03/2024): nota já lançada na empresa 1."),
            std::string::npos)
      << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1"), 2);
  ConfereLivros("segunda importação");

  // The registry only.
  EXPECT_EQ(Escrita("importar convenio115 --empresa 1 --inicio 2024-04-01 --fim 2024-04-30 --registros D " + wPastaArg, s), 0)
      << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1"), 2);

  // Another company: the control file names both CNPJs, nothing stored.
  EXPECT_EQ(Escrita("importar convenio115 --empresa 2 --inicio 2024-03-01 --fim 2024-03-31 " + wPastaArg, s), 1) << s;
  EXPECT_NE(s.find("O arquivo selecionado não pertence a esta empresa!"), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 2"), 0);
  ConfereLivros("outra empresa");

  // Bad command lines write nothing.
  EXPECT_EQ(Escrita("importar convenio115 --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --registros X " + wPastaArg, s), 2)
      << s;
  EXPECT_EQ(Escrita("importar convenio115 --empresa 1 --inicio 2024-04-01 --fim 2024-03-31 " + wPastaArg, s), 2) << s;
  EXPECT_EQ(Escrita("importar convenio115 --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 /nao/existe", s), 2) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI"), 2);
}

}  // namespace ImportarConvenio115ComandoTest_
}  // namespace escrita
