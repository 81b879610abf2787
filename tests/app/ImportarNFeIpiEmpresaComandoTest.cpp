// The IPI of a supplier's note by the registration of the company that receives it, on a database
// made by "escrita banco criar": a company registered by "empresa criar" without an activity (IND_ATIV
// 1, outside the IPI) keeps no IPI of its own, the IPI stays in the items' accounting value as a tax
// it does not credit, and its EFD ICMS/IPI gives VL_IPI 0 with the IPI in VL_OPR (for entries the tax
// fields are the acquirer's credit only) and no E500 to E520; an industrial company (IND_ATIV 0, the
// standard IPI configuration) keeps the IPI of each item, C170/C190/C100 carry it and E510/E520 take
// its credit. The note has freight, insurance, a discount, an exempt line and an ST line; imported
// twice, the second run stores nothing, and the other company's rows stay as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/ConsultaTeste.h"
#include "support/EstruturaEfd.h"
#include "support/NFeTeste.h"
#include "support/RegrasEfdIcmsIpi.h"

namespace escrita {
namespace ImportarNFeIpiEmpresaComandoTest_ {

using namespace teste::nfe;

// The supplier's note to prDest: a taxed line with freight, insurance, a discount and 10 % of IPI
// (CST 00, its base the product with the expenses less the discount), an exempt line with freight and
// 10 % of IPI (CST 40) and a line of goods under ST without IPI (CST 10, CFOP 5403).
TNota NotaFornecedor(const char* prDest) {
  TNota n;
  n.Numero = 31877;
  n.Dest = prDest;
  n.ModFrete = 1;
  n.Linhas = {{"5102", 123456, 10000, 2000, 0, 3456, 12346, 0},
              {"5102", 200000, 5000, 0, 0, 0, 20000, 0},
              {"5403", 150000, 0, 0, 0, 0, 0, 27000}};
  n.Linhas[0].BCICMS = 132000;
  n.Linhas[1].Isenta = true;
  n.Linhas[1].NCM = "84713012";
  n.Linhas[2].NCM = "22030000";
  return n;
}

class ImportarNFeIpiEmpresa : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    teste::TBancoCriadoComandoTeste::SetUp();
    CriaBanco("ipi.fdb");
  }
  // The company's month as a user makes its file: settings, assessment, export; the file checked
  // against the layout's structure and the validator's content rules.
  std::string Arquivo(int prEmp) { return EfdIcmsIpiDoMes(prEmp, "2024-03-01", "2024-03-31"); }
  // The fields of the file's registers prReg, each joined by "|" from field 2 on (prCampos: which).
  static std::vector<std::string> Registros(const std::string& prArquivo, const std::string& prReg,
                                            const std::vector<int>& prCampos) {
    return teste::CamposRegistrosEfd(prArquivo, prReg, prCampos);
  }
  // What the company's item lines and product lines keep of the note: per item its CFOP, accounting
  // value, IPI base, IPI, exempt and other IPI amounts and other taxes; per product
  // line its IPI base and IPI.
  std::vector<std::string> Guardado(int prEmp) {
    const std::string e = std::to_string(prEmp);
    auto d = [](const char* c) { return std::string("coalesce(") + c + ", 0)"; };
    std::vector<std::string> w = Linhas(
        "select 'item', i.BDCODNAT / 1000, " + d("i.BDVLRCONTAB") + ", " + d("i.BDBASEIPI") + ", " + d("i.BDVLRIPI") +
        ", " + d("i.BDISENTASIPI") + ", " + d("i.BDOUTRASIPI") + ", " + d("i.BDOUTROSIMP") +
        " from OKA_EMP_TMOVENTITENS i where i.BDCODEMP = " + e + " order by i.BDORDEM");
    for (const auto& l : Linhas("select 'produto', p.BDORDEMPRO, " + d("p.BDBCIPI") + ", " + d("p.BDVLRIPI") +
                                " from OKA_EMP_TMOVPROENT p where p.BDCODEMP = " + e + " order by p.BDORDEM, p.BDORDEMPRO"))
      w.push_back(l);
    return w;
  }
  std::map<std::string, std::vector<std::string>> Retrato() {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    return teste::RetratoBanco(c);
  }
};

// The same supplier's note to a company outside the IPI (1) and to an industrial one (2).
TEST_F(ImportarNFeIpiEmpresa, ASuppliersIpiIsKeptByAnIndustrialCompanyAndLeftInTheValueOfAnotherOne) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Comercio --cnpj " + std::string(cEmpresa) +
                        " --uf SP --municipio 3550308",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Industria --cnpj " + std::string(cOutra) +
                        " --uf SP --municipio 3550308 --atividade industrial",
                    s),
            0)
      << s;
  for (int wEmp : {1, 2}) {
    const auto p = FPasta / ("nfe" + std::to_string(wEmp));
    Grava(p / "nfe-31877.xml", TextoNota(NotaFornecedor(wEmp == 1 ? cEmpresa : cOutra)));
  }
  auto wImporta = [&](int prEmp) {
    std::string t;
    EXPECT_EQ(Escrita("importar nfe --empresa " + std::to_string(prEmp) + " " +
                          teste::EmAspasShell((FPasta / ("nfe" + std::to_string(prEmp))).string()),
                      t),
              0)
        << t;
    return t;
  };
  s = wImporta(1);
  EXPECT_NE(s.find("documentos importados: 1; "), std::string::npos) << s;
  ConfereLivros("empresa 1");
  s = wImporta(2);
  EXPECT_NE(s.find("documentos importados: 1; "), std::string::npos) << s;
  ConfereLivros("empresa 2");

  // Outside the IPI: no IPI of its own in the items (one per CFOP) nor in the product lines; the
  // IPI is in the accounting value (1.443,46 + 2.250,00 of CFOP 1102) and, in São Paulo, among the
  // other taxes of the book.
  const std::vector<std::string> wComercio = {
      "item|1102|3693,46|0,00|0,00|0,00|0,00|323,46",
      "item|1403|1770,00|0,00|0,00|0,00|0,00|0,00",
      "produto|1|0,00|0,00",
      "produto|2|0,00|0,00",
      "produto|1|0,00|0,00",
  };
  // Industrial: each item's IPI and its base; what the accounting value holds beyond them (freight,
  // insurance, the ST line's goods) is other IPI amounts, the ST retained by the supplier left out.
  const std::vector<std::string> wIndustria = {
      "item|1102|3693,46|3234,56|323,46|0,00|135,44|323,46",
      "item|1403|1770,00|0,00|0,00|0,00|1500,00|0,00",
      "produto|1|1234,56|123,46",
      "produto|2|2000,00|200,00",
      "produto|1|0,00|0,00",
  };
  EXPECT_EQ(Guardado(1), wComercio);
  EXPECT_EQ(Guardado(2), wIndustria);

  // Run again: nothing more, for either company.
  const auto wAntes = Retrato();
  for (int wEmp : {1, 2}) {
    s = wImporta(wEmp);
    EXPECT_NE(s.find("documentos importados: 0; "), std::string::npos) << s;
    ConfereLivros("empresa " + std::to_string(wEmp) + ", de novo");
  }
  EXPECT_EQ(teste::DiferencasRetrato(wAntes, Retrato()), "");

  // The company outside the IPI: IND_ATIV 1, VL_IPI 0 everywhere with the IPI in VL_OPR (VL_DOC =
  // Σ VL_OPR by the rules the file was checked with), no IPI assessment.
  const std::string f1 = Arquivo(1);
  EXPECT_EQ(Registros(f1, "0000", {15}), std::vector<std::string>{"1"}) << f1;
  EXPECT_EQ(Registros(f1, "C100", {8, 12, 25}), std::vector<std::string>{"31877|5463,46|0,00"}) << f1;
  EXPECT_EQ(Registros(f1, "C170", {2, 11, 22, 24}),
            (std::vector<std::string>{"1|1102|0,00|0,00", "2|1102|0,00|0,00", "3|1403|0,00|0,00"}))
      << f1;
  EXPECT_EQ(Registros(f1, "C190", {2, 3, 5, 11}),
            (std::vector<std::string>{"000|1102|1443,46|0,00", "040|1102|2250,00|0,00", "060|1403|1770,00|0,00"}))
      << f1;
  for (const char* r : {"E500", "E510", "E520"}) EXPECT_EQ(Registros(f1, r, {1}).size(), 0u) << r << "\n" << f1;

  // The industrial company: IND_ATIV 0, the IPI of each item in C170 (entry CST 00 of the
  // supplier's 50; the ST line, without IPI group, other entries 49), C190 and C100; E510 of each
  // CFOP and CST and E520 with the credit.
  const std::string f2 = Arquivo(2);
  EXPECT_EQ(Registros(f2, "0000", {15}), std::vector<std::string>{"0"}) << f2;
  EXPECT_EQ(Registros(f2, "C100", {8, 12, 25}), std::vector<std::string>{"31877|5463,46|323,46"}) << f2;
  EXPECT_EQ(Registros(f2, "C170", {2, 11, 20, 22, 23, 24}),
            (std::vector<std::string>{"1|1102|00|1234,56|10,00|123,46", "2|1102|00|2000,00|10,00|200,00",
                                      "3|1403|49|0,00|0,00|0,00"}))
      << f2;
  EXPECT_EQ(Registros(f2, "C190", {2, 3, 5, 11}),
            (std::vector<std::string>{"000|1102|1443,46|123,46", "040|1102|2250,00|200,00", "060|1403|1770,00|0,00"}))
      << f2;
  EXPECT_EQ(Registros(f2, "E510", {2, 3, 4, 5, 6}),
            (std::vector<std::string>{"1102|00|3693,46|3234,56|323,46", "1403|49|1770,00|0,00|0,00"}))
      << f2;
  EXPECT_EQ(Registros(f2, "E520", {2, 3, 4, 7}), (std::vector<std::string>{"0,00|0,00|323,46|323,46"})) << f2;
  ConfereLivros("arquivos");
}

// A later run that brings another note of a company that already has one stores it under a key of
// its own, beside the first; the first file again stores nothing more; the other company the same.
TEST_F(ImportarNFeIpiEmpresa, ANoteOfALaterRunTakesAKeyOfItsOwn) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Comercio --cnpj " + std::string(cEmpresa) +
                        " --uf SP --municipio 3550308",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj " + std::string(cOutra) + " --uf SP --municipio 3550308",
                    s),
            0)
      << s;
  // Each company's two folders, one note each (numbers 31877 and 31878).
  auto Pasta = [&](int prEmp, int prNumero) {
    const auto p = FPasta / ("nfe" + std::to_string(prEmp) + "-" + std::to_string(prNumero));
    TNota n = NotaFornecedor(prEmp == 1 ? cEmpresa : cOutra);
    n.Numero = prNumero;
    Grava(p / ("nfe-" + std::to_string(prNumero) + ".xml"), TextoNota(n));
    return p.string();
  };
  const struct {
    int Empresa, Numero;
    const char* Resumo;
    std::vector<std::string> Esperado;
  } cExecucoes[] = {{1, 31877, "documentos importados: 1; ", {"31877"}},
                    {1, 31878, "documentos importados: 1; ", {"31877", "31878"}},
                    {1, 31877, "documentos importados: 0; ", {"31877", "31878"}},
                    {2, 31878, "documentos importados: 1; ", {"31878"}},
                    {2, 31877, "documentos importados: 1; ", {"31877", "31878"}}};
  for (const auto& x : cExecucoes) {
    const std::string wOnde = std::to_string(x.Empresa) + "/" + std::to_string(x.Numero);
    EXPECT_EQ(Escrita("importar nfe --empresa " + std::to_string(x.Empresa) + " " +
                          teste::EmAspasShell(Pasta(x.Empresa, x.Numero)),
                      s),
              0)
        << wOnde << s;
    EXPECT_NE(s.find(x.Resumo), std::string::npos) << wOnde << s;
    EXPECT_EQ(Linhas("select BDNUMDOCINI from OKA_EMP_TMOVENT where BDCODEMP = " + std::to_string(x.Empresa) +
                     " order by 1"),
              x.Esperado)
        << wOnde << s;
    ConfereLivros(wOnde);
  }
}

}  // namespace ImportarNFeIpiEmpresaComandoTest_
}  // namespace escrita
