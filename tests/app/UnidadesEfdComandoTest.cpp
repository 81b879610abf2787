// The units of measure of a month's products in both EFD files, as a user makes them ("banco
// criar", "empresa criar", "importar nfe", "importar sped", "empresa sped-contribuicoes", "exportar
// efd-contribuicoes", "empresa sped-icms-ipi", "apurar icms-ipi", "exportar efd-icms-ipi"): a unit
// the issuer wrote in lower case, one in mixed case with blanks around it, two registrations of one
// unit that differ only in case (an older database's), a product bought in a unit it converts from.
// Every unit a line names (0200, 0220, C170) is declared in its establishment's 0190, once, in the
// same text, byte for byte; the line bought in the converted unit names it, with its quantity, in
// both files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/EstruturaEfd.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/NFeTeste.h"
#include "support/RegrasEfdIcmsIpi.h"

namespace escrita {
namespace UnidadesEfdComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;

// A product line of the month's purchases (the supplier's CST 01 or 50, a credit of the company):
// the unit as its issuer wrote it, and the text both files name it by in 0190, 0200 and C170.
struct TCasoUnidade {
  const char* Caso;
  const char* Produto;
  const char* Unidade;
  const char* Texto;
};

const TCasoUnidade cCasos[] = {
    {"minúsculas", "P1", "un", "UN"},
    {"maiúsculas e minúsculas com brancos", "P2", "  Cx ", "CX"},
    {"uma de duas unidades que só diferem na caixa", "P3", "KG", "KG"},
    {"a outra, cadastrada em minúsculas", "P4", "KG", "KG"},
};

// The month's other purchase, as the supplier's system wrote the EFD file it hands the office: item
// P9 registered in pieces (PC) with a dozen (DZ) of 12 pieces, bought in dozens. Importing it
// registers the item, both units and the conversion factor, and the line under the factor.
std::vector<std::string> ArquivoSpedCompra() {
  std::vector<std::string> w = {
      std::string("|0000|017|0|01032024|31032024|COMERCIO|") + cEmpresa + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F2|DISTRIBUIDORA|1058|12345678000438||111|3550308||RUA A|1||CENTRO|",
      "|0190|PC|PECA|",
      "|0190|DZ|DUZIA|",
      "|0200|P9|ITEM 9|||PC|00|22021000||22||18,00||",
      "|0220|DZ|12,000000||",
      "|0990|8|",
      "|C001|0|",
      "|C100|0|1|F2|55|00|1|10|35240312345678000438550010000000101000000013|05032024|06032024|1200,00|0|0|0|"
      "1200,00|9|0|0|0|1200,00|216,00|0|0|0|0|0|0|0|",
      "|C170|1|P9|ITEM 9|2|DZ|1200,00|0|0|000|1102||1200,00|18,00|216,00|0|0|0|0||||0|0|50|1200,00|1,65|||19,80|50|"
      "1200,00|7,60|||91,20||",
      "|C190|000|1102|18,00|1200,00|1200,00|216,00|0|0|0|0||",
      "|C990|5|"};
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

class UnidadesEfd : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    TBancoCriadoComandoTeste::SetUp();
    CriaBanco("unidades.fdb");
  }
  static std::string Le(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

// The 0190 lines of a file (each once: a repeated one shows twice, with its description), and per
// item code the unit of its 0200, of its 0220 and of its C170 lines.
struct TUnidadesArquivo {
  std::multimap<std::string, std::string> Declaradas;
  std::map<std::string, std::string> Em0200;
  std::map<std::string, std::set<std::string>> Em0220, EmC170;
  // per item code, the quantity and unit of its C170 lines ("2,00000|DZ")
  std::map<std::string, std::set<std::string>> QuantidadesC170;
};

TUnidadesArquivo UnidadesDe(const std::string& prArquivo) {
  TUnidadesArquivo u;
  std::string wItem;
  for (const auto& l : teste::LinhasEfd(prArquivo)) {
    const auto f = teste::CamposEfd(l);
    if (f.size() < 3) continue;
    if (f[1] == "0190") u.Declaradas.emplace(f[2], f.size() > 3 ? f[3] : std::string());
    if (f[1] == "0200") wItem = f[2];
    if (f[1] == "0200" && f.size() > 6) u.Em0200[f[2]] = f[6];
    if (f[1] == "0220") u.Em0220[wItem].insert(f[2]);
    if (f[1] == "C170" && f.size() > 6) u.EmC170[f[3]].insert(f[6]);
    if (f[1] == "C170" && f.size() > 6) u.QuantidadesC170[f[3]].insert(f[5] + "|" + f[6]);
  }
  return u;
}

std::set<std::string> Textos(const std::multimap<std::string, std::string>& prDeclaradas) {
  std::set<std::string> w;
  for (const auto& [u, d] : prDeclaradas) w.insert(u);
  return w;
}

// The units of a file: each of prDeclaradas once in 0190, and each case's product named in its text
// by its 0200 and its C170 lines.
void ConfereUnidades(const TUnidadesArquivo& u, const std::set<std::string>& prDeclaradas, const std::string& prArquivo) {
  EXPECT_EQ(Textos(u.Declaradas), prDeclaradas) << prArquivo;
  EXPECT_EQ(u.Declaradas.size(), prDeclaradas.size()) << prArquivo;
  for (const TCasoUnidade& k : cCasos) {
    SCOPED_TRACE(k.Caso);
    EXPECT_EQ(u.Em0200.count(k.Produto) ? u.Em0200.at(k.Produto) : "(sem 0200)", k.Texto) << prArquivo;
    EXPECT_EQ(u.EmC170.count(k.Produto) ? u.EmC170.at(k.Produto) : std::set<std::string>{},
              std::set<std::string>{k.Texto})
        << prArquivo;
  }
}

TEST_F(UnidadesEfd, EveryUnitALineNamesIsDeclaredOnceIn0190InTheSameText) {
  std::string s;
  ASSERT_EQ(Escrita(std::string("empresa criar --codigo 1 --nome Comercio --cnpj ") + cEmpresa +
                        " --uf SP --municipio 3550308 --regime real --atividade outros",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell(GravaLinhas("compra.txt", ArquivoSpedCompra())),
                    s),
            0)
      << s;
  ConfereLivros("importar sped");
  TNota v;
  v.Numero = 4410;
  long long wValor = 123456;
  for (const TCasoUnidade& k : cCasos) {
    TLinhaNota l{"5102", wValor};
    l.CSTPisCofins = "01";
    l.Unidade = k.Unidade;
    v.Linhas.push_back(l);
    wValor += 100000;
  }
  Grava(FPasta / "notas" / "compra.xml", TextoNota(v));
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string()), s), 0) << s;
  ConfereLivros("importar nfe");
  // An older database may keep one unit twice, differing only in case: P4 under the lower-case one.
  // No command makes such a pair (every import finds a unit whatever its case, and the EFD import
  // registers units upper-cased), so this one step is written as that database has it.
  {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    const long long wKg = c.ValorSQL("select max(BDCODUNIMED) + 1 from TUNIDADEMEDIDA").AsInt64Def();
    c.ExecSQL("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (" + std::to_string(wKg) +
              ", 'kg', 'Quilograma')");
    c.ExecSQL("update TCADPRO_VINC set BDCODUNIMED = " + std::to_string(wKg) +
              " where BDCODEMP = 1 and trim(BDCODSAIDA) = 'P4'");
  }
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo 1 --desde 202401 --incidencia 1"
                    " --criterio 3",
                    s),
            0)
      << s;
  const fs::path wSaida = FPasta / "saida";
  fs::create_directories(wSaida);
  std::string wPrimeiro;
  TUnidadesArquivo wContribuicoes;
  for (int wVez : {1, 2}) {
    SCOPED_TRACE("vez " + std::to_string(wVez));
    ASSERT_EQ(Escrita("exportar efd-contribuicoes --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                          teste::EmAspasShell(wSaida.string()),
                      s),
              0)
        << s;
    const std::string a = Le(wSaida / "SPED_CONTRIBUICOES_000001_032024.txt");
    ASSERT_FALSE(a.empty()) << s;
    EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(a), std::vector<std::string>{}) << a;
    const TUnidadesArquivo c = UnidadesDe(a);
    ConfereUnidades(c, {"CX", "DZ", "KG", "PC", "UN"}, a);
    // The line bought by the dozen names the dozen, with the document's quantity; the item's own
    // unit stays the piece.
    EXPECT_EQ(c.Em0200.count("P9") ? c.Em0200.at("P9") : "(sem 0200)", "PC") << a;
    EXPECT_EQ(c.QuantidadesC170.count("P9") ? c.QuantidadesC170.at("P9") : std::set<std::string>{},
              std::set<std::string>{"2,00000|DZ"})
        << a;
    wContribuicoes = c;
    if (wVez == 1) wPrimeiro = a;
    else EXPECT_EQ(a, wPrimeiro);
  }
  ConfereLivros("exportar efd-contribuicoes");

  // The other file of the month names the same units in the same texts, the unit of the dozen
  // included; of the two registrations of the kilogram, the one whose text sorts last ("kg") gives
  // the description.
  ASSERT_EQ(Escrita(std::string("empresa sped-icms-ipi --codigo 1 --desde 202301") + teste::cOpcoesObrigacoes, s), 0) << s;
  ASSERT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  for (int wVez : {1, 2}) {
    SCOPED_TRACE("EFD ICMS/IPI, vez " + std::to_string(wVez));
    const fs::path wArquivo = FPasta / ("icms" + std::to_string(wVez) + ".txt");
    ASSERT_EQ(Escrita("exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --saida " +
                          teste::EmAspasShell(wArquivo.string()),
                      s),
              0)
        << s;
    const std::string f = Le(wArquivo);
    ASSERT_FALSE(f.empty()) << s;
    EXPECT_EQ(teste::ProblemasEstruturaEfd(f), std::vector<std::string>{}) << f;
    EXPECT_EQ(teste::ProblemasRegrasEfdIcmsIpi(f), std::vector<std::string>{}) << f;
    TUnidadesArquivo i = UnidadesDe(f);
    ConfereUnidades(i, {"CX", "DZ", "KG", "PC", "UN"}, f);
    const auto wKg = i.Declaradas.find("KG");
    EXPECT_EQ(wKg == i.Declaradas.end() ? std::string("(sem 0190)") : wKg->second, "Quilograma") << f;
    // The dozen: the item's own unit in 0200, the factor's in 0220 and in the line bought by it.
    EXPECT_EQ(i.Em0200.count("P9") ? i.Em0200.at("P9") : "(sem 0200)", "PC") << f;
    EXPECT_EQ(i.Em0220["P9"], std::set<std::string>{"DZ"}) << f;
    EXPECT_EQ(i.EmC170["P9"], std::set<std::string>{"DZ"}) << f;
    // Both files of the month write every line's quantity and unit alike.
    EXPECT_EQ(i.QuantidadesC170, wContribuicoes.QuantidadesC170) << f;
    if (wVez == 1) wPrimeiro = f;
    else EXPECT_EQ(f, wPrimeiro);
  }
  ConfereLivros("exportar efd-icms-ipi");
}

}  // namespace UnidadesEfdComandoTest_
}  // namespace escrita
