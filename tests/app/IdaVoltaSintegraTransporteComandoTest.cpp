// A carrier's Sintegra file read by "escrita importar sintegra" and written again by "escrita exportar
// sintegra", on a database made by "escrita banco criar": a FOB CT-e of two CFOP carrying two notes
// of one sender, and a CIF CT-e, exempt, carrying a note to a recipient, the parties of states other
// than the taker's and with state registrations of their own. Every field of the registers 70 and 71
// written must be the one read: the freight mode, and the sender or recipient of the carried notes
// (not the taker). The second import stores nothing more and the second export writes the same
// bytes; the ledger and orphan checks after every step.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/SintegraTeste.h"
#include "support/EstruturaSintegra.h"

namespace escrita {
namespace IdaVoltaSintegraTransporteComandoTest_ {

namespace fs = std::filesystem;
using teste::sintegra::Numero;
using teste::sintegra::Texto;

constexpr const char* cTransportadora = "11444777000161";
constexpr const char* cTomador = "22333444000262";  // of Minas Gerais
constexpr const char* cRemetente = "33444555000262";  // of São Paulo, FOB CT-e 801
constexpr const char* cDestinatario = "44555666000181";  // of Rio de Janeiro, CIF CT-e 802

std::string L70(int prNumero, const std::string& prCFOP, long long prTotal, long long prBase, long long prICMS,
                long long prIsentas, const std::string& prFrete) {
  return "70" + Texto(cTomador, 14) + Texto("ISENTO", 14) + "20240306MG57" + Texto("1", 3) + Numero(prNumero, 6) +
         prCFOP + Numero(prTotal, 13) + Numero(prBase, 14) + Numero(prICMS, 14) + Numero(prIsentas, 14) + Numero(0, 14) +
         prFrete + "N";
}

std::string L71(int prNumero, const std::string& prUFParte, const std::string& prParte, const std::string& prIEParte,
                int prNota, long long prValor) {
  return "71" + Texto(cTomador, 14) + Texto("ISENTO", 14) + "20240306MG57" + Texto("1", 3) + Numero(prNumero, 6) +
         prUFParte + Texto(prParte, 14) + Texto(prIEParte, 14) + "2024030455" + Texto("1", 3) + Numero(prNota, 6) +
         Numero(prValor, 14) + std::string(12, ' ');
}

struct TCampo {
  const char* Nome;
  int Inicio, Fim;  // inclusive, from 1
};

// The fields of registers 70 and 71 as the layout places them.
const std::map<std::string, std::vector<TCampo>> cCampos = {
    {"70",
     {{"CNPJ", 3, 16}, {"inscrição estadual", 17, 30}, {"data", 31, 38}, {"UF", 39, 40}, {"modelo", 41, 42},
      {"série", 43, 43}, {"subsérie", 44, 45}, {"número", 46, 51}, {"CFOP", 52, 55}, {"valor total", 56, 68},
      {"base de cálculo", 69, 82}, {"ICMS", 83, 96}, {"isenta", 97, 110}, {"outras", 111, 124},
      {"modalidade do frete", 125, 125}, {"situação", 126, 126}}},
    {"71",
     {{"CNPJ do tomador", 3, 16}, {"inscrição do tomador", 17, 30}, {"data", 31, 38}, {"UF do tomador", 39, 40},
      {"modelo", 41, 42}, {"série", 43, 43}, {"subsérie", 44, 45}, {"número", 46, 51},
      {"UF do remetente ou destinatário", 52, 53}, {"CNPJ do remetente ou destinatário", 54, 67},
      {"inscrição do remetente ou destinatário", 68, 81}, {"data da nota", 82, 89}, {"modelo da nota", 90, 91},
      {"série da nota", 92, 94}, {"número da nota", 95, 100}, {"valor da nota", 101, 114}, {"brancos", 115, 126}}},
};

// A line of 70 or 71 by what tells it from the others of its kind: the document and CFOP, or the
// document and the note carried.
std::string Chave(const std::string& l) {
  return l.substr(0, 2) + " " + l.substr(45, 6) + " " + (l.substr(0, 2) == "70" ? l.substr(51, 4) : l.substr(94, 6));
}

std::map<std::string, std::string> Linhas7071(const std::string& prArquivo) {
  std::map<std::string, std::string> w;
  size_t i = 0;
  while (i < prArquivo.size()) {
    size_t f = prArquivo.find("\r\n", i);
    if (f == std::string::npos) f = prArquivo.size();
    const std::string l = prArquivo.substr(i, f - i);
    if (l.size() == 126 && (l.compare(0, 2, "70") == 0 || l.compare(0, 2, "71") == 0)) w[Chave(l)] = l;
    i = f + 2;
  }
  return w;
}

// Each field that the written line does not carry as the read one, named; a line missing or extra.
std::string Diferencas(const std::map<std::string, std::string>& prLidas, const std::map<std::string, std::string>& prEscritas) {
  std::string w;
  for (const auto& [k, l] : prLidas) {
    const auto e = prEscritas.find(k);
    if (e == prEscritas.end()) {
      w += k + ": não escrita\n";
      continue;
    }
    for (const TCampo& c : cCampos.at(l.substr(0, 2))) {
      const std::string a = l.substr(c.Inicio - 1, c.Fim - c.Inicio + 1),
                        b = e->second.substr(c.Inicio - 1, c.Fim - c.Inicio + 1);
      if (a != b) w += k + " " + c.Nome + ": lido '" + a + "', escrito '" + b + "'\n";
    }
  }
  for (const auto& [k, l] : prEscritas)
    if (!prLidas.count(k)) w += k + ": escrita sem ter sido lida: " + l + "\n";
  return w;
}

class IdaVoltaSintegraTransporte : public teste::TBancoCriadoComandoTeste {
protected:
  std::string Le(const fs::path& p) const {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  std::string Exporta(const std::string& prPasta) {
    const fs::path p = FPasta / prPasta;
    fs::create_directories(p);
    std::string s;
    EXPECT_EQ(Escrita("exportar sintegra --empresa 2 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                          teste::EmAspasShell(p.string()),
                      s),
              0)
        << s;
    return Le(p / "CONV0002202403.TXT");
  }
};

TEST_F(IdaVoltaSintegraTransporte, TheFreightModeAndTheNotesPartiesComeBackAsTheFileHasThem) {
  CriaBanco("banco.fdb");
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Transportes --cnpj " + std::string(cTransportadora) +
                        " --uf MG --municipio 3106200",
                    s),
            0)
      << s;
  std::vector<std::string> l = {teste::sintegra::Registro10(cTransportadora),
                                L70(801, "6353", 123456, 123456, 14815, 0, "2"),
                                L70(801, "6357", 65432, 65432, 7852, 0, "2"),
                                L70(802, "6353", 98765, 0, 0, 98765, "1"),
                                L71(801, "SP", cRemetente, "110042490114", 4101, 1500099),
                                L71(801, "SP", cRemetente, "110042490114", 4102, 275050),
                                L71(802, "RJ", cDestinatario, "77123456", 9001, 1234567)};
  const long long n = static_cast<long long>(l.size()) + 1;
  l.push_back("90" + Texto(cTransportadora, 14) + Texto("ISENTO", 14) + "70" + Numero(3, 8) + "71" + Numero(3, 8) +
              "99" + Numero(n, 8) + std::string(65, ' ') + "1");
  std::string wTexto;
  for (const auto& x : l) wTexto += x + "\r\n";
  const auto wLidas = Linhas7071(wTexto);
  ASSERT_EQ(wLidas.size(), 6u);
  const std::string wArquivo = GravaLinhas("transportes.txt", l);
  const std::string wImporta =
      "importar sintegra --empresa 2 --inicio 2024-03-01 --fim 2024-03-31 " + teste::EmAspasShell(wArquivo);

  ASSERT_EQ(Escrita(wImporta, s), 0) << s;
  ConfereLivros("importação");
  const std::string w = Exporta("a");
  EXPECT_EQ(teste::ProblemasEstruturaSintegra(w), std::vector<std::string>{}) << w;
  EXPECT_EQ(Diferencas(wLidas, Linhas7071(w)), "") << w;
  ConfereLivros("exportação");

  // Again: the import stores nothing more, the export writes the same bytes.
  ASSERT_EQ(Escrita(wImporta, s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 0;"), std::string::npos) << s;
  ConfereLivros("segunda importação");
  EXPECT_EQ(Exporta("b"), w);
  ConfereLivros("segunda exportação");
}

}  // namespace IdaVoltaSintegraTransporteComandoTest_
}  // namespace escrita
