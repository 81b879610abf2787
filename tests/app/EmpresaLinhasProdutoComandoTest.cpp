// A company registered only by "escrita empresa criar" keeps the product lines of its documents: an
// NF-e of three items with CST 000, 020 and 060 imported by "escrita importar nfe" stores three
// product lines with their CST, and the month's EFD has their C170, the 0190 and 0200 of the unit
// and items named and one C190 per CST, CFOP and rate; that file imported by "escrita importar sped" into the same company registered in another
// database stores the same product lines. The ledger and orphan checks run after each path.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "app/ComandoTeste.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace EmpresaLinhasProdutoComandoTest_ {

std::string Le(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The text between prAbre and prFecha after position prDe (npos: not found).
std::string Entre(const std::string& prTexto, const std::string& prAbre, const std::string& prFecha, size_t prDe = 0) {
  const size_t a = prTexto.find(prAbre, prDe);
  if (a == std::string::npos) return {};
  const size_t b = prTexto.find(prFecha, a + prAbre.size());
  return b == std::string::npos ? std::string() : prTexto.substr(a + prAbre.size(), b - a - prAbre.size());
}

std::string Dois(double v) {
  char w[32];
  std::snprintf(w, sizeof w, "%.2f", std::round(v * 100) / 100);
  return w;
}

// The generated note of three items with its second item taxed with a base reduced by half (CST 20)
// and its third with ICMS charged before by substitution (CST 60); the totals follow.
std::string NotaTresCST(const std::string& prNota) {
  std::string w = prNota;
  const size_t d2 = w.find("<det nItem=\"2\">"), d3 = w.find("<det nItem=\"3\">");
  const double v1 = std::stod(Entre(w, "<vBC>", "</vBC>", w.find("<det nItem=\"1\">")));
  const double i1 = std::stod(Entre(w, "<vICMS>", "</vICMS>", w.find("<det nItem=\"1\">")));
  const double v2 = std::stod(Entre(w, "<vProd>", "</vProd>", d2));
  const double b2 = std::round(v2 * 50) / 100, i2 = std::round(b2 * 18) / 100;
  auto wTroca = [&w](size_t prDet, const std::string& prNovo) {
    const size_t a = w.find("<ICMS00>", prDet), b = w.find("</ICMS00>", prDet) + 9;
    w.replace(a, b - a, prNovo);
  };
  // The third item first: the positions of the second stay as they were.
  wTroca(d3, "<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>0.00</vBCSTRet><vICMSSTRet>0.00</vICMSSTRet></ICMS60>");
  wTroca(d2, "<ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>50.00</pRedBC><vBC>" + Dois(b2) +
                 "</vBC><pICMS>18.00</pICMS><vICMS>" + Dois(i2) + "</vICMS></ICMS20>");
  const size_t t = w.find("<ICMSTot>");
  const size_t a = w.find("<vBC>", t), b = w.find("</vICMS>", t);
  w.replace(a, b - a, "<vBC>" + Dois(v1 + b2) + "</vBC><vICMS>" + Dois(i1 + i2));
  return w;
}

class EmpresaLinhasProdutoComando : public teste::TComandoTeste {
protected:

  static int Escrita(teste::TBancoTeste& prBanco, const std::string& prArgs, std::string& prSaida) {
    return teste::ExecutaEscrita(prBanco, prArgs, prSaida);
  }
  // The product lines of the company's entries: order, CST, value, ICMS base, rate and ICMS.
  static std::vector<std::string> Linhas(teste::TBancoTeste& prBanco) {
    std::vector<std::string> r;
    for (const auto& l : prBanco.Conexao().ConsultaSQL(
             "SELECT BDORDEM, BDCODCSTICMS, CAST(BDVLRITEM AS NUMERIC(18,2)), CAST(BDBCICMS AS NUMERIC(18,2)), "
             "CAST(BDALIQICMS AS NUMERIC(18,2)), CAST(BDVLRICMS AS NUMERIC(18,2)) FROM OKA_EMP_TMOVPROENT "
             "WHERE BDCODEMP = 1 ORDER BY BDORDEM, BDORDEMPRO")) {
      std::string w;
      for (const auto& c : l) w += (w.empty() ? "" : "|") + c.AsStringDef();
      r.push_back(w);
    }
    return r;
  }
  static void ConfereLivros(teste::TBancoTeste& prBanco) {
    EXPECT_TRUE(teste::LivrosConferem(prBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(prBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(prBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  static std::vector<std::vector<std::string>> Registro(const std::string& prArquivo, const std::string& prReg) {
    std::vector<std::vector<std::string>> w;
    for (const auto& l : teste::LinhasEfd(prArquivo)) {
      if (l.rfind("|" + prReg + "|", 0) != 0) continue;
      std::vector<std::string> c;
      std::stringstream s(l);
      for (std::string f; std::getline(s, f, '|');) c.push_back(f);
      w.push_back(c);
    }
    return w;
  }
};

TEST_F(EmpresaLinhasProdutoComando, ANoteOfThreeCSTKeepsItsProductLinesByTheNFeAndTheSpedPaths) {
  std::string s;
  const std::string wCriar = "empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308";
  ASSERT_EQ(Escrita(FBanco, wCriar, s), 0) << s;
  ASSERT_EQ(Escrita(FBanco, "gerar nfe --empresa 1 --quantidade 1 --itens 3 --pasta " + teste::EmAspasShell((FPasta / "g").string()), s),
            0)
      << s;
  std::filesystem::create_directories(FPasta / "n");
  std::ofstream(FPasta / "n" / "nota.xml", std::ios::binary) << NotaTresCST(Le(FPasta / "g" / "nfe-1.xml"));
  ASSERT_EQ(Escrita(FBanco, "importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "n").string()), s), 0) << s;
  const auto wLinhas = Linhas(FBanco);
  ASSERT_EQ(wLinhas.size(), 3u) << s;
  std::vector<std::string> wCST;
  for (const auto& l : FBanco.Conexao().ConsultaSQL(
           "SELECT BDCODCSTICMS FROM OKA_EMP_TMOVPROENT WHERE BDCODEMP = 1 ORDER BY BDORDEM, BDORDEMPRO"))
    wCST.push_back(l[0].AsStringDef());
  // The codes of "000", "020" and "060" in the official table a new database has.
  EXPECT_EQ(wCST, (std::vector<std::string>{"1", "3", "9"}));
  ConfereLivros(FBanco);

  ASSERT_EQ(Escrita(FBanco, "empresa sped-icms-ipi --codigo 1 --desde 202301", s), 0) << s;
  ASSERT_EQ(teste::ApuraMesComando(FBanco, 1, "2024-03-01", "2024-03-31", s), 0) << s;
  const auto wArquivo = FPasta / "efd.txt";
  ASSERT_EQ(Escrita(FBanco, "exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --saida " +
                                teste::EmAspasShell(wArquivo.string()),
                    s),
            0)
      << s;
  const std::string wEfd = Le(wArquivo);
  EXPECT_EQ(teste::ProblemasEstruturaEfd(wEfd), std::vector<std::string>{}) << wEfd;
  // A C170 per item of the incoming note, the 0200 of each item and the 0190 of its unit.
  std::multiset<std::string> wC170, wC190;
  std::set<std::string> wItens, wUnidades, w0200, w0190;
  for (const auto& c : Registro(wEfd, "C170")) {
    ASSERT_GT(c.size(), 10u);
    wC170.insert(c[10]);
    wItens.insert(c[3]);
    wUnidades.insert(c[6]);
  }
  for (const auto& c : Registro(wEfd, "C190")) wC190.insert(c[2]);
  for (const auto& c : Registro(wEfd, "0200")) w0200.insert(c[2]);
  for (const auto& c : Registro(wEfd, "0190")) w0190.insert(c[2]);
  // Field 10 of C170 is its CST; one C190 per CST (the three share CFOP, and each CST its rate).
  EXPECT_EQ(wC170, (std::multiset<std::string>{"000", "020", "060"})) << wEfd;
  EXPECT_EQ(wC190, (std::multiset<std::string>{"000", "020", "060"})) << wEfd;
  EXPECT_EQ(wItens.size(), 3u) << wEfd;
  EXPECT_EQ(w0200, wItens) << wEfd;
  EXPECT_EQ(w0190, wUnidades) << wEfd;

  // The same file into the same company of another database: the same product lines.
  teste::TBancoTeste wOutro;
  ASSERT_EQ(Escrita(wOutro, wCriar, s), 0) << s;
  ASSERT_EQ(Escrita(wOutro, "importar sped --empresa 1 " + teste::EmAspasShell(wArquivo.string()), s), 0) << s;
  EXPECT_EQ(Linhas(wOutro), wLinhas) << s;
  ConfereLivros(wOutro);
}

}  // namespace EmpresaLinhasProdutoComandoTest_
}  // namespace escrita
