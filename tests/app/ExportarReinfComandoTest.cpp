// "escrita exportar reinf" and "escrita empresa reinf" as a user runs them: companies with service
// notes imported, their obligation dates kept by the command, the events of each company and month
// listed in the order the driver hands them, a company outside its obligation named with the command
// that fixes it, a second run listing the same, Ctrl-C listing nothing, and the refused command lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/ComandoTeste.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace ExportarReinfComandoTest_ {

namespace fs = std::filesystem;

class ExportarReinfComando : public teste::TComandoTeste {
protected:
  // Companies 1 and 2 with service notes taken (ISS withheld on some), obligation from 05/2018 and
  // from 15/03/2019.
  void Empresas() {
    std::string s;
    ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
    ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante 529.982.247-25 --nome-participante 'Tomador padrão' "
                      "--especie NFSE --serie A --leiaute 10 --desde 201801",
                      s),
              0)
        << s;
    const fs::path wNotas = FPasta / "notas";
    ASSERT_EQ(Escrita("gerar nfse --empresa 1 --quantidade 3 --pasta " + teste::EmAspasShell(wNotas.string()), s), 0) << s;
    ASSERT_EQ(Escrita("importar nfse --empresa 1 " + teste::EmAspasShell(wNotas.string()), s), 0) << s;
    ASSERT_EQ(Escrita("empresa reinf --codigo 1 --obrigatoriedade 2018-05-01", s), 0) << s;
    EXPECT_EQ(s, "Empresa 1: EFD-Reinf obrigatória desde 01/05/2018.\n");
    ASSERT_EQ(Escrita("empresa reinf --codigo 2 --obrigatoriedade 15/03/2019", s), 0) << s;
    ConfereLivros("notas importadas");
  }
  long long Documentos() {
    return Valor("select (select count(*) from OKA_EMP_TMOVSER) + (select count(*) from OKA_EMP_TMOVSAI) + (select "
                 "count(*) from OKA_EMP_TMOVENT) from RDB$DATABASE");
  }
  int EscritaInterrompida(const std::string& prArgs, std::string& prSaida) {
    FBanco.Conexao().Desconecta();
    const std::string wComando = "ESCRITA_TESTE_INTERROMPE=1 " + teste::EmAspasShell(ESCRITA_EXECUTAVEL) + " " + prArgs +
                                 " --banco " + teste::EmAspasShell(FBanco.Arquivo()) + " 2>&1";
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
};

TEST_F(ExportarReinfComando, EventosPorEmpresaEMesComOR1070PorUltimoEAEmpresaForaDaObrigacaoNomeada) {
  Empresas();
  const long long wDocumentos = Documentos();
  std::string s, s2;
  // 10/02 to 05/04: three months, whatever the days.
  const std::string a = "exportar reinf --empresa 1,2 --inicio 2019-02-10 --fim 2019-04-05 --eventos R-2010,R-1070,R-2020";
  EXPECT_EQ(Escrita(a, s), 1) << s;
  EXPECT_EQ(s,
            "Atenção: Empresa 2 não possui data de obrigatoriedade informada ou não está dentro do período de entrega. Use "
            "\"escrita empresa reinf --codigo 2 --obrigatoriedade DATA\".\n"
            "EFD-Reinf da empresa 1, 02/2019: R-2010, R-2020, R-1070.\n"
            "EFD-Reinf da empresa 1, 03/2019: R-2010, R-2020, R-1070.\n"
            "EFD-Reinf da empresa 1, 04/2019: R-2010, R-2020, R-1070.\n"
            "EFD-Reinf 02/2019 a 04/2019: 9 evento(s) listado(s), 1 de 2 empresa(s); nada foi enviado.\n");
  // A second run lists the same; nothing of the database changed.
  EXPECT_EQ(Escrita(a, s2), 1);
  EXPECT_EQ(s2, s);
  EXPECT_EQ(Documentos(), wDocumentos);
  ConfereLivros("depois da listagem");

  // From March on company 2 is due; the restricted environment takes it from February.
  EXPECT_EQ(Escrita("exportar reinf --empresa 2 --inicio 2019-03-01 --fim 2019-03-31 --eventos 2010", s), 0) << s;
  EXPECT_EQ(s, "EFD-Reinf da empresa 2, 03/2019: R-2010.\n"
               "EFD-Reinf 03/2019 a 03/2019: 1 evento(s) listado(s), 1 de 1 empresa(s); nada foi enviado.\n");
  EXPECT_EQ(Escrita("exportar reinf --empresa 2 --inicio 2019-02-01 --fim 2019-02-28 --eventos R2020 --ambiente restrita",
                    s),
            0)
      << s;
  EXPECT_NE(s.find("EFD-Reinf da empresa 2, 02/2019: R-2020.\n"), std::string::npos) << s;

  // Removing the companies: one exclusion per company and month, no event needed.
  EXPECT_EQ(Escrita("exportar reinf --empresa 1 --inicio 2019-01-01 --fim 2019-02-01 --excluir sim", s), 0) << s;
  EXPECT_EQ(s, "EFD-Reinf da empresa 1, 01/2019: exclusão da empresa.\n"
               "EFD-Reinf da empresa 1, 02/2019: exclusão da empresa.\n"
               "EFD-Reinf 01/2019 a 02/2019: 0 evento(s) listado(s), 1 de 1 empresa(s); nada foi enviado.\n");
}

TEST_F(ExportarReinfComando, SemEventosInterrompidoEEntradasRecusadas) {
  Empresas();
  std::string s;
  EXPECT_EQ(Escrita("exportar reinf --empresa 1 --inicio 2019-01-01 --fim 2019-01-31", s), 1);
  EXPECT_EQ(s, "Nenhum evento selecionado!\nInforme os eventos em --eventos, ou --excluir sim.\n"
               "EFD-Reinf 01/2019 a 01/2019: 0 evento(s) listado(s), 0 de 1 empresa(s); nada foi enviado.\n");

  EXPECT_EQ(EscritaInterrompida("exportar reinf --empresa 1 --inicio 2019-01-01 --fim 2019-06-30 --eventos R-2010", s), 1);
  EXPECT_EQ(s.find("EFD-Reinf da empresa"), std::string::npos) << s;
  EXPECT_NE(s.find("nenhum evento listado."), std::string::npos) << s;

  struct TCaso {
    const char* Args;
    int Saida;
    const char* Trecho;
  } cCasos[] = {
      {"exportar reinf --empresa 1 --inicio 2019-01-01 --fim 2019-01-31 --eventos R-9999", 2, "R-9999"},
      {"exportar reinf --empresa 1 --inicio 2019-02-01 --fim 2019-01-31 --eventos R-2010", 2, "Período inválido"},
      {"exportar reinf --empresa 1 --inicio 2019-01-01 --fim 2019-01-31 --eventos R-2010 --ambiente teste", 2,
       "--ambiente"},
      {"exportar reinf --empresa 1 --inicio 2019-01-01 --fim 2019-01-31 --eventos R-2010 --excluir talvez", 2, "--excluir"},
      {"exportar reinf --empresa 1 --inicio 31/02/2019 --fim 2019-03-31 --eventos R-2010", 2, "--inicio"},
      {"exportar reinf --empresa 9 --inicio 2019-01-01 --fim 2019-01-31 --eventos R-2010", 1, "escrita empresa criar"},
      {"empresa reinf --codigo 9 --obrigatoriedade 2019-01-01", 1, "escrita empresa criar"},
      {"empresa reinf --codigo 1 --obrigatoriedade 2019-13-01", 2, "--obrigatoriedade"},
  };
  for (const TCaso& k : cCasos) {
    EXPECT_EQ(Escrita(k.Args, s), k.Saida) << k.Args << "\n" << s;
    EXPECT_NE(s.find(k.Trecho), std::string::npos) << k.Args << "\n" << s;
  }
  // The obligation date taken off: the company is left out again.
  EXPECT_EQ(Escrita("empresa reinf --codigo 1 --obrigatoriedade \"\"", s), 0) << s;
  EXPECT_EQ(Escrita("exportar reinf --empresa 1 --inicio 2019-01-01 --fim 2019-01-31 --eventos R-2010", s), 1);
  EXPECT_NE(s.find("Empresa 1 não possui data de obrigatoriedade"), std::string::npos) << s;
}

}  // namespace ExportarReinfComandoTest_
}  // namespace escrita
