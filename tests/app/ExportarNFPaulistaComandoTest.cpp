// "escrita exportar nf-paulista" as a user runs it on a database made by "banco criar": the sales of
// two São Paulo companies stored by "escrita importar nfe" (a sale with freight, insurance and a
// discount on one of its two lines, a small sale, a consumer sale of two CFOP, a purchase), their
// model set by "escrita troca-global" as notes of model 1 and 2 are kept; the files of both models
// checked against the layout's structure and their documents, the other company's notes in no file,
// a second run writing the same bytes, the value selection, and the refused command lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/EstruturaNfPaulista.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace ExportarNFPaulistaComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;

class ExportarNFPaulistaComando : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    teste::TBancoCriadoComandoTeste::SetUp();
    CriaBanco("nfp.fdb");
    fs::create_directories(FPasta / "saida");
  }
  void Empresa(int prCodigo, const char* prCNPJ) {
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo " + std::to_string(prCodigo) + " --nome Comercio" +
                          std::to_string(prCodigo) + " --cnpj " + prCNPJ + " --uf SP --municipio 3550308",
                      s),
              0)
        << s;
  }
  // The notes, imported for company prCodigo.
  void Importa(int prCodigo, const std::vector<TNota>& prNotas) {
    const auto p = FPasta / ("nfe" + std::to_string(prCodigo));
    int n = 0;
    for (const TNota& t : prNotas) Grava(p / ("nfe-" + std::to_string(++n) + ".xml"), TextoNota(t));
    std::string s;
    ASSERT_EQ(Escrita("importar nfe --empresa " + std::to_string(prCodigo) + " " + teste::EmAspasShell(p.string()), s),
              0)
        << s;
  }
  // The exits of company prCodigo issued in the period made notes of model prPara.
  void Modelo(int prCodigo, const char* prInicio, const char* prFim, int prPara) {
    std::string s;
    ASSERT_EQ(Escrita("troca-global --empresa " + std::to_string(prCodigo) + " --inicio " + prInicio + " --fim " +
                          prFim + " --tipo saidas --modelo 55:" + std::to_string(prPara) + " --sim",
                      s),
              0)
        << s;
  }
  static std::vector<std::string> Registros(const std::string& prBytes, const std::string& prCodigo) {
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasNfPaulista(prBytes))
      if (l.substr(0, 3) == prCodigo + "|") w.push_back(l);
    return w;
  }
  static std::string Campo(const std::string& prLinha, size_t prN) {
    const auto c = teste::CamposNfPaulista(prLinha);
    return prN >= 1 && prN <= c.size() ? c[prN - 1] : std::string("<sem campo>");
  }

  // Company 1: in March a sale of two lines (the first with freight, insurance and a discount) and a
  // small sale, and a purchase; in April a consumer sale of two CFOP. Company 2: a sale in March.
  void Cenario() {
    Empresa(1, cEmpresa);
    Empresa(2, cOutra);
    TNota v;
    v.Numero = 101;
    v.Emit = cEmpresa;
    v.Dest = "27865757000102";
    v.Data = "2024-03-12";
    v.Linhas = {{"5102", 150000, 5000, 2000, 0, 3000, 0, 0}, {"5102", 25000, 0, 0, 0, 0, 0, 0}};
    TNota p;
    p.Numero = 102;
    p.Emit = cEmpresa;
    p.Dest = "27865757000102";
    p.Data = "2024-03-20";
    p.Linhas = {{"5102", 80000, 0, 0, 0, 0, 0, 0}};
    TNota c;
    c.Numero = 701;
    c.Emit = cFornecedor;
    c.Dest = cEmpresa;
    c.Data = "2024-03-05";
    c.Linhas = {{"1102", 200000, 0, 0, 0, 0, 0, 0}};
    TNota m2;
    m2.Numero = 201;
    m2.Emit = cEmpresa;
    m2.Dest = "27865757000102";
    m2.Data = "2024-04-10";
    m2.Linhas = {{"5405", 30000, 0, 0, 0, 0, 0, 0}, {"5102", 20000, 0, 0, 0, 0, 0, 0}};
    Importa(1, {v, p, c, m2});
    TNota o;
    o.Numero = 301;
    o.Emit = cOutra;
    o.Dest = "27865757000102";
    o.Data = "2024-03-15";
    o.Linhas = {{"5102", 99900, 0, 0, 0, 0, 0, 0}};
    Importa(2, {o});
    Modelo(1, "2024-03-01", "2024-03-31", 1);
    Modelo(1, "2024-04-01", "2024-04-30", 2);
    Modelo(2, "2024-03-01", "2024-03-31", 1);
  }
};

TEST_F(ExportarNFPaulistaComando, ModelosUmEDoisDeUmaEmpresaSegundaExecucaoIgual) {
  Cenario();
  ConfereLivros("após importar e trocar o modelo");
  const std::string a = "exportar nf-paulista --empresa 1 --inicio 2024-03-01 --fim 2024-04-30 --modelo ambos --pasta " +
                        teste::EmAspasShell((FPasta / "saida").string());
  std::string s;
  ASSERT_EQ(Escrita(a, s), 0) << s;
  EXPECT_NE(s.find("NF Paulista: 2 arquivo(s) gravado(s); documentos: 3; falhas: 0."), std::string::npos) << s;
  const std::string m1 = ArquivoSaida("NFSPMOD10001.TXT"), m2 = ArquivoSaida("NFSPMOD20001.TXT");
  EXPECT_EQ(teste::ProblemasEstruturaNfPaulista(m1), std::vector<std::string>{});
  EXPECT_EQ(teste::ProblemasEstruturaNfPaulista(m2), std::vector<std::string>{});
  // Model 1: the two sales of March (the purchase was not issued by the company; the other
  // company's sale is in no file), each once.
  const auto r20 = Registros(m1, "20");
  ASSERT_EQ(r20.size(), 2u) << m1;
  EXPECT_EQ(Campo(r20[0], 6), "101");
  EXPECT_EQ(Campo(r20[1], 6), "102");
  EXPECT_EQ(Campo(r20[0], 2), "I");
  EXPECT_EQ(Campo(r20[0], 10), "5102");
  EXPECT_EQ(Campo(r20[0], 13), "27865757000102");
  EXPECT_EQ(Campo(r20[0], 22), "BRASIL");
  EXPECT_EQ(Registros(m1, "30").size(), 3u) << m1;
  // The sale's totals: products 1.750,00, discount 30,00, accounting value with freight and
  // insurance less the discount.
  const auto r40 = Registros(m1, "40");
  ASSERT_EQ(r40.size(), 2u);
  EXPECT_EQ(Campo(r40[0], 6), "1750,00") << r40[0];
  EXPECT_EQ(Campo(r40[0], 9), "30,00") << r40[0];
  EXPECT_EQ(Campo(r40[0], 12), "1790,00") << r40[0];
  EXPECT_EQ(m1.find("301"), std::string::npos);
  // Model 2: the consumer sale, one 20 with its two 21 lines, the revenue type by the CFOP.
  const auto n20 = Registros(m2, "20"), n21 = Registros(m2, "21");
  ASSERT_EQ(n20.size(), 1u) << m2;
  EXPECT_EQ(Campo(n20[0], 4), "201");
  EXPECT_EQ(Campo(n20[0], 17), "500,00");
  ASSERT_EQ(n21.size(), 2u) << m2;
  EXPECT_EQ(Campo(n21[0], 4), "3");
  EXPECT_EQ(Campo(n21[1], 4), "1");
  EXPECT_EQ(teste::LinhasNfPaulista(m2).back(), "90|1|2|0|500,00");
  // Again: the same bytes.
  ASSERT_EQ(Escrita(a, s), 0) << s;
  EXPECT_EQ(ArquivoSaida("NFSPMOD10001.TXT"), m1);
  EXPECT_EQ(ArquivoSaida("NFSPMOD20001.TXT"), m2);
  // Up to 1.000,00: the small sale alone.
  ASSERT_EQ(Escrita("exportar nf-paulista --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --valor ate-1000 --pasta " +
                        teste::EmAspasShell((FPasta / "saida").string()),
                    s),
            0)
      << s;
  const auto p20 = Registros(ArquivoSaida("NFSPMOD10001.TXT"), "20");
  ASSERT_EQ(p20.size(), 1u);
  EXPECT_EQ(Campo(p20[0], 6), "102");
  // The other company: its own sale alone.
  ASSERT_EQ(Escrita("exportar nf-paulista --empresa 2 --inicio 2024-03-01 --fim 2024-04-30 --pasta " +
                        teste::EmAspasShell((FPasta / "saida").string()),
                    s),
            0)
      << s;
  const std::string o1 = ArquivoSaida("NFSPMOD10002.TXT");
  EXPECT_EQ(teste::ProblemasEstruturaNfPaulista(o1), std::vector<std::string>{});
  const auto o20 = Registros(o1, "20");
  ASSERT_EQ(o20.size(), 1u);
  EXPECT_EQ(Campo(o20[0], 6), "301");
  ConfereLivros("após exportar nf-paulista");
}

TEST_F(ExportarNFPaulistaComando, LinhasDeComandoRecusadas) {
  Empresa(1, cEmpresa);
  std::string s;
  const std::string p = " --pasta " + teste::EmAspasShell((FPasta / "saida").string());
  for (const std::string& a : {"exportar nf-paulista --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modelo 3",
                               "exportar nf-paulista --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --valor 1000",
                               "exportar nf-paulista --empresa 1 --inicio 2024-03-31 --fim 2024-03-01",
                               "exportar nf-paulista --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --entrega sim",
                               "exportar nf-paulista --empresa x --inicio 2024-03-01 --fim 2024-03-31",
                               "exportar nf-paulista --empresa 1 --inicio 2024-03-01"}) {
    EXPECT_EQ(Escrita(a + p, s), 2) << a << "\n" << s;
  }
  EXPECT_EQ(Escrita("exportar nf-paulista --empresa 9 --inicio 2024-03-01 --fim 2024-03-31" + p, s), 1) << s;
  EXPECT_TRUE(fs::is_empty(FPasta / "saida"));
}

}  // namespace ExportarNFPaulistaComandoTest_
}  // namespace escrita
