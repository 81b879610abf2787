// "escrita exportar ecredac" and "escrita exportar ecredrural" as a user runs them on a database made
// by "banco criar": two São Paulo companies, the sales and a purchase of the first stored by "escrita
// importar nfe", a sale of the second; the first enabled for the e-CredAc and classified as rural
// producer by "escrita empresa credito-acumulado"; the e-CredAc file checked against the layout's
// structure with its sales, the other company skipped and said so, a second run writing the same
// bytes; the e-CredRural with the entries and exits of the company; the refused command lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/EstruturaECredAc.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace ExportarECredAcComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;

class ExportarECredAcComando : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    teste::TBancoCriadoComandoTeste::SetUp();
    CriaBanco("ecredac.fdb");
    fs::create_directories(FPasta / "saida");
  }
  void Comando(const std::string& prArgs) {
    std::string s;
    ASSERT_EQ(Escrita(prArgs, s), 0) << prArgs << "\n" << s;
  }
  void Importa(int prCodigo, const std::vector<TNota>& prNotas) {
    const auto p = FPasta / ("nfe" + std::to_string(prCodigo));
    int n = 0;
    for (const TNota& t : prNotas) Grava(p / ("nfe-" + std::to_string(++n) + ".xml"), TextoNota(t));
    Comando("importar nfe --empresa " + std::to_string(prCodigo) + " " + teste::EmAspasShell(p.string()));
  }
  static std::vector<std::string> Registros(const std::string& prBytes, const std::string& prReg) {
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasECredAc(prBytes))
      if (l.rfind("|" + prReg + "|", 0) == 0) w.push_back(l);
    return w;
  }
  std::string Pasta() const { return " --pasta " + teste::EmAspasShell((FPasta / "saida").string()); }

  void Cenario() {
    Comando("empresa criar --codigo 1 --nome Exportadora --cnpj " + std::string(cEmpresa) +
            " --uf SP --municipio 3550308 --ie 110042490114");
    Comando("empresa criar --codigo 2 --nome Outra --cnpj " + std::string(cOutra) + " --uf SP --municipio 3550308");
    TNota v;
    v.Numero = 101;
    v.Emit = cEmpresa;
    v.Dest = "27865757000102";
    v.Data = "2024-03-12";
    v.Linhas = {{"6102", 150000, 5000, 2000, 0, 3000, 0, 0}, {"5102", 25000, 0, 0, 0, 0, 0, 0}};
    TNota p;
    p.Numero = 102;
    p.Emit = cEmpresa;
    p.Dest = "27865757000102";
    p.Data = "2024-03-20";
    p.Linhas = {{"5102", 180000, 0, 0, 0, 0, 0, 0}};
    TNota c;
    c.Numero = 701;
    c.Emit = cFornecedor;
    c.Dest = cEmpresa;
    c.Data = "2024-03-05";
    c.Linhas = {{"1102", 200000, 0, 0, 0, 0, 0, 0}};
    Importa(1, {v, p, c});
    TNota o;
    o.Numero = 301;
    o.Emit = cOutra;
    o.Dest = "27865757000102";
    o.Data = "2024-03-15";
    o.Linhas = {{"5102", 99900, 0, 0, 0, 0, 0, 0}};
    Importa(2, {o});
    Comando("empresa credito-acumulado --codigo 1 --ecredac sim --desde 202401 --classificacao-tributaria 6");
  }
};

TEST_F(ExportarECredAcComando, ECredAcDaEmpresaHabilitadaSegundaExecucaoIgual) {
  Cenario();
  ConfereLivros("após importar");
  const std::string a = "exportar ecredac --empresa 1,2 --inicio 2024-03-01 --fim 2024-03-31 --finalidade 2 "
                        "--ie-intimacao 110042490114" + Pasta();
  std::string s;
  ASSERT_EQ(Escrita(a, s), 0) << s;
  EXPECT_NE(s.find("e-CredAc: Empresa 2 não está configurada para exportar e-Credac."), std::string::npos) << s;
  EXPECT_NE(s.find("e-CredAc: 1 arquivo(s) gravado(s); empresas não configuradas: 1; falhas: 0."), std::string::npos)
      << s;
  const std::string b = ArquivoSaida("ECREDAC_000001_202403.txt");
  EXPECT_EQ(teste::ProblemasEstruturaECredAc(b), std::vector<std::string>{}) << b;
  EXPECT_FALSE(fs::exists(FPasta / "saida" / "ECREDAC_000002_202403.txt"));
  const auto r0000 = Registros(b, "0000");
  ASSERT_EQ(r0000.size(), 1u);
  EXPECT_EQ(teste::CamposECredAc(r0000[0])[2], "2");
  EXPECT_EQ(teste::CamposECredAc(r0000[0])[3], "032024");
  EXPECT_EQ(teste::CamposECredAc(r0000[0])[5], cEmpresa);
  EXPECT_EQ(teste::CamposECredAc(r0000[0])[9], "110042490114");
  // The two sales (the purchase is no exit; the other company's sale is in no file), their
  // accounting values with freight and insurance less the discount.
  const auto r5315 = Registros(b, "5315");
  ASSERT_EQ(r5315.size(), 2u) << b;
  EXPECT_EQ(teste::CamposECredAc(r5315[0])[1], "12032024");
  EXPECT_EQ(teste::CamposECredAc(r5315[0])[4], "101");
  EXPECT_EQ(teste::CamposECredAc(r5315[0])[6], "1790,00") << r5315[0];
  EXPECT_EQ(teste::CamposECredAc(r5315[1])[4], "102");
  EXPECT_EQ(teste::CamposECredAc(r5315[1])[6], "1800,00");
  EXPECT_EQ(Registros(b, "0150").size(), 1u) << b;
  std::string s2;
  ASSERT_EQ(Escrita(a, s2), 0) << s2;
  EXPECT_EQ(ArquivoSaida("ECREDAC_000001_202403.txt"), b);
  ConfereLivros("após o e-CredAc");
}

TEST_F(ExportarECredAcComando, ECredRuralDaEmpresaClassificada) {
  Cenario();
  std::string s;
  ASSERT_EQ(Escrita("exportar ecredrural --empresa 1,2 --inicio 2024-03-01 --fim 2024-03-31 --produto-unico sim" +
                        Pasta(),
                    s),
            0)
      << s;
  EXPECT_NE(s.find("e-CredRural: Empresa 2 não está configurada para exportar E-CredRural."), std::string::npos) << s;
  const std::string b = ArquivoSaida("ECREDRURAL_000001_202403.txt");
  const auto l = teste::LinhasECredAc(b);
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l.back(), "|9999|" + std::to_string(l.size()) + "|");
  // The purchase and the two sales, each of its lines summed under one product.
  const auto r5100 = Registros(b, "5100");
  ASSERT_EQ(r5100.size(), 3u) << b;
  EXPECT_EQ(teste::CamposECredAc(r5100[0])[1], "0");
  EXPECT_EQ(teste::CamposECredAc(r5100[1])[1], "1");
  EXPECT_EQ(Registros(b, "5110").size(), 3u) << b;
  // Only company 2: nothing written, exit 1.
  EXPECT_EQ(Escrita("exportar ecredrural --empresa 2 --inicio 2024-03-01 --fim 2024-03-31" + Pasta(), s), 1) << s;
  EXPECT_FALSE(fs::exists(FPasta / "saida" / "ECREDRURAL_000002_202403.txt"));
  ConfereLivros("após o e-CredRural");
}

TEST_F(ExportarECredAcComando, LinhasDeComandoRecusadas) {
  Comando("empresa criar --codigo 1 --nome Exportadora --cnpj " + std::string(cEmpresa) + " --uf SP");
  std::string s;
  struct TCaso {
    const char* Args;
    int Saida;
    const char* Trecho;
  } cCasos[] = {
      {"exportar ecredac --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --ie-intimacao \"11'0\"", 2, "--ie-intimacao"},
      {"exportar ecredac --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --finalidade 5", 2, "--finalidade"},
      {"exportar ecredac --empresa 1 --inicio 2024-04-01 --fim 2024-03-31", 2, "Período inválido"},
      {"exportar ecredac --empresa 9 --inicio 2024-03-01 --fim 2024-03-31", 1, "escrita empresa criar"},
      {"exportar ecredac --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", 1, "não está configurada"},
      {"exportar ecredrural --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --finalidade 3", 2, "--finalidade"},
      {"exportar ecredrural --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --produto-unico talvez", 2,
       "--produto-unico"},
      {"exportar ecredrural --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --produto-transporte x", 2,
       "Código do produto de transporte"},
      {"empresa credito-acumulado --codigo 1", 2, "Nada a gravar"},
      {"empresa credito-acumulado --codigo 1 --ecredac sim", 2, "--desde"},
      {"empresa credito-acumulado --codigo 1 --ecredac sim --desde 202413", 2, "--desde"},
      {"empresa credito-acumulado --codigo 9 --classificacao-tributaria 6", 1, "escrita empresa criar"},
  };
  for (const TCaso& k : cCasos) {
    const std::string a = std::string(k.Args) + (std::string(k.Args).rfind("exportar", 0) == 0 ? Pasta() : "");
    EXPECT_EQ(Escrita(a, s), k.Saida) << a << "\n" << s;
    EXPECT_NE(s.find(k.Trecho), std::string::npos) << a << "\n" << s;
  }
  EXPECT_TRUE(fs::is_empty(FPasta / "saida"));
}

}  // namespace ExportarECredAcComandoTest_
}  // namespace escrita
