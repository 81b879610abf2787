// "escrita exportar perdcomp" as a user runs it: two companies whose purchases and sales came in by
// "escrita importar nfe", the export-note files of each (another company's notes in no file, the
// structural check of the layouts), a second run writing the same bytes, both companies in one folder
// (the same file names: the second refused), a quarter without documents, and the refused command
// lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/BancoTeste.h"
#include "support/EstruturaPerdcomp.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace ExportarPerdcompComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;

class ExportarPerdcompComando : public teste::TComandoTeste {
protected:
  static std::vector<std::string> Linhas(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    const std::string b = s.str();
    std::vector<std::string> w;
    for (size_t i = 0; i < b.size();) {
      size_t j = b.find("\r\n", i);
      if (j == std::string::npos) j = b.size();
      w.push_back(b.substr(i, j - i));
      i = j + 2;
    }
    return w;
  }
  static std::string Bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // A purchase and a sale (22,000.00 with IPI) of the company prCNPJ, imported for company prCodigo.
  void Notas(int prCodigo, const char* prCNPJ, int prNumero) {
    TNota c;
    c.Numero = prNumero;
    c.Emit = cFornecedor;
    c.Dest = prCNPJ;
    c.Data = "2024-02-05";
    c.Linhas = {{"5101", 1000000, 25000, 0, 0, 0, 100000, 0}};
    TNota v;
    v.Numero = prNumero + 1;
    v.Emit = prCNPJ;
    v.Dest = "27865757000102";
    v.Data = "2024-03-12";
    v.Linhas = {{"5101", 2000000, 0, 0, 0, 0, 200000, 0}};
    const auto p = FPasta / ("nfe" + std::to_string(prCodigo));
    Grava(p / "compra.xml", TextoNota(c));
    Grava(p / "venda.xml", TextoNota(v));
    std::string s;
    ASSERT_EQ(Escrita("importar nfe --empresa " + std::to_string(prCodigo) + " " + teste::EmAspasShell(p.string()), s),
              0)
        << s;
  }
};

TEST_F(ExportarPerdcompComando, NotasDeExportacaoDeDuasEmpresasCadaUmaComAsSuasESegundaExecucaoIgual) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  Notas(1, cEmpresa, 10);
  Notas(2, cOutra, 20);
  std::string s;
  std::vector<std::string> wBytes;
  for (const char* e : {"1", "2"}) {
    const fs::path wPasta = FPasta / (std::string("perdcomp") + e);
    fs::create_directories(wPasta);
    const std::string a = std::string("exportar perdcomp --empresa ") + e +
                          " --tipo 0 --inicio 2024-01-01 --trimestre 1 --pasta " + teste::EmAspasShell(wPasta.string());
    ASSERT_EQ(Escrita(a, s), 0) << s;
    EXPECT_NE(s.find("PER/DCOMP tipo 0: 2 arquivo(s) gravado(s), 2 registro(s); empresas sem arquivo: 0; falhas: 0."),
              std::string::npos)
        << s;
    // The exit without export data: a direct export, in A1 and A2, of the company's own CNPJ.
    const auto l = Linhas(wPasta / "DCP241A1.TXT");
    EXPECT_EQ(teste::ProblemasEstruturaPerdcomp("DCP241A1.TXT", l), std::vector<std::string>{});
    EXPECT_EQ(teste::ProblemasEstruturaPerdcomp("DCP241A2.TXT", Linhas(wPasta / "DCP241A2.TXT")),
              std::vector<std::string>{});
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0], std::string(e) == std::string("1")
                        ? std::string(cEmpresa) + ";202403;11;1;12/03/2024;22000,00;000000000000"
                        : std::string(cOutra) + ";202403;21;1;12/03/2024;22000,00;000000000000");
    EXPECT_FALSE(fs::exists(wPasta / "DCP241A3.TXT"));
    wBytes.push_back(Bytes(wPasta / "DCP241A1.TXT") + Bytes(wPasta / "DCP241A2.TXT"));
    ASSERT_EQ(Escrita(a, s), 0) << s;
    EXPECT_EQ(Bytes(wPasta / "DCP241A1.TXT") + Bytes(wPasta / "DCP241A2.TXT"), wBytes.back());
  }
  // Both in one folder: the same names, the second company's refused with the way out.
  const fs::path wJuntas = FPasta / "juntas";
  fs::create_directories(wJuntas);
  EXPECT_EQ(Escrita("exportar perdcomp --empresa 1,2 --tipo 0 --inicio 2024-01-01 --trimestre 1 --pasta " +
                        teste::EmAspasShell(wJuntas.string()),
                    s),
            1)
      << s;
  EXPECT_NE(s.find("outra empresa da execução dá o mesmo nome; exporte-as separadamente."), std::string::npos) << s;
  EXPECT_EQ(Bytes(wJuntas / "DCP241A1.TXT") + Bytes(wJuntas / "DCP241A2.TXT"), wBytes[0]);
  // A quarter without documents: no file, done.
  ASSERT_EQ(Escrita("exportar perdcomp --empresa 1 --tipo 1 --inicio 2024-01-01 --trimestre 3 --pasta " +
                        teste::EmAspasShell(wJuntas.string()),
                    s),
            0)
      << s;
  EXPECT_NE(s.find("Empresa 1: nenhum documento no período, nenhum arquivo."), std::string::npos) << s;
  ConfereLivros("após exportar perdcomp");
}

TEST_F(ExportarPerdcompComando, LinhasDeComandoRecusadas) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  std::string s;
  for (const char* a : {"exportar perdcomp --empresa 1 --tipo 7 --inicio 2024-01-01",
                        "exportar perdcomp --empresa 1 --tipo 1 --inicio 2024-01-01 --trimestre 5",
                        "exportar perdcomp --empresa 1 --tipo 2 --inicio 2024-03-01 --trimestre 1",
                        "exportar perdcomp --empresa 1 --tipo 0 --inicio 2024-01-01 --r21-inicio 202401 --r21-fim 202403",
                        "exportar perdcomp --empresa 1 --tipo 1 --inicio 2024-01-01 --r21-inicio 202413 --r21-fim 202403",
                        "exportar perdcomp --empresa 1 --tipo 1 --inicio 2024-01-01 --r21-inicio 202403 --r21-fim 202401",
                        "exportar perdcomp --empresa 1 --tipo 1"}) {
    EXPECT_EQ(Escrita(a, s), 2) << a << "\n" << s;
  }
  EXPECT_EQ(Escrita("exportar perdcomp --empresa 9 --tipo 1 --inicio 2024-01-01", s), 1) << s;
}

}  // namespace ExportarPerdcompComandoTest_
}  // namespace escrita
