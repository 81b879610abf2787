// The units of measure of a month's products in both EFD files, as a user makes them ("importar
// nfe", "empresa sped-contribuicoes", "exportar efd-contribuicoes", "exportar efd-icms-ipi"): a unit
// the issuer wrote in lower case, one in mixed case with blanks around it, two registrations of one
// unit that differ only in case (an older database's), a product with a conversion unit. Every unit
// a line names (0200, C170) is declared in its establishment's 0190, once, in the same text.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/NFeTeste.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace UnidadesEfdComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;

// A product line of the month's purchase (the supplier's CST 01, a credit of the company): the unit as its issuer wrote it, and the text the
// contributions file names it by in 0190, 0200 and C170.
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

class UnidadesEfd : public teste::TComandoTeste {
protected:
  void SetUp() override {
    TComandoTeste::SetUp();
    teste::InstalaConfiguracoesPadraoApuracao(FBanco.Conexao());
  }
  static std::vector<std::vector<std::string>> Registro(const std::string& prArquivo, const std::string& prReg) {
    std::vector<std::vector<std::string>> w;
    for (const auto& l : teste::LinhasEfd(prArquivo))
      if (l.rfind("|" + prReg + "|", 0) == 0) w.push_back(teste::CamposEfd(l));
    return w;
  }
  static std::string Le(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  void ConfereLivros(const std::string& prOnde) {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao())) << prOnde;
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao())) << prOnde;
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << prOnde << "\n" << teste::DescreveOrfaos(o);
  }
};

// The 0190 texts of a file (each once: a repeated one shows twice) and, per item code, the unit of
// its 0200 and of its C170 lines.
struct TUnidadesArquivo {
  std::multiset<std::string> Declaradas;
  std::map<std::string, std::string> Em0200;
  std::map<std::string, std::set<std::string>> EmC170;
};

TUnidadesArquivo UnidadesDe(const std::string& prArquivo) {
  TUnidadesArquivo u;
  for (const auto& l : teste::LinhasEfd(prArquivo)) {
    const auto f = teste::CamposEfd(l);
    if (f.size() < 3) continue;
    if (f[1] == "0190") u.Declaradas.insert(f[2]);
    if (f[1] == "0200" && f.size() > 6) u.Em0200[f[2]] = f[6];
    if (f[1] == "C170" && f.size() > 6) u.EmC170[f[3]].insert(f[6]);
  }
  return u;
}

TEST_F(UnidadesEfd, EveryUnitALineNamesIsDeclaredOnceIn0190InTheSameText) {
  std::string s;
  ASSERT_EQ(Escrita(std::string("empresa criar --codigo 1 --nome Comercio --cnpj ") + cEmpresa +
                        " --uf SP --municipio 3550308 --regime real --atividade outros",
                    s),
            0)
      << s;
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
  auto& db = FBanco.Conexao();
  // An older database may keep one unit twice, differing only in case: P4 under the lower-case
  // one. P1 also converts to the mixed-case unit (a factor of 12).
  const long long wKg = db.ValorSQL("select max(BDCODUNIMED) + 1 from TUNIDADEMEDIDA").AsInt64Def();
  db.ExecSQL("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (" + std::to_string(wKg) +
             ", 'kg', 'Quilograma')");
  db.ExecSQL("update TCADPRO_VINC set BDCODUNIMED = " + std::to_string(wKg) +
             " where BDCODEMP = 1 and trim(BDCODSAIDA) = 'P4'");
  db.ExecSQL("insert into TFATCONV (BDCODEMP, BDCODPROD, BDCODFATCON, BDCODUNIMED, BDFATORCONVER) select 1,"
             " cast(v.BDCODPROD as integer), 1, u.BDCODUNIMED, 12 from TCADPRO_VINC v join TUNIDADEMEDIDA u on"
             " upper(trim(u.BDAPEUNIMED)) = 'CX' where v.BDCODEMP = 1 and trim(v.BDCODSAIDA) = 'P1'");
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo 1 --desde 202401 --incidencia 1"
                    " --criterio 3",
                    s),
            0)
      << s;
  const fs::path wSaida = FPasta / "saida";
  fs::create_directories(wSaida);
  std::string wPrimeiro;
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
    const TUnidadesArquivo u = UnidadesDe(a);
    EXPECT_EQ(u.Declaradas, (std::multiset<std::string>{"CX", "KG", "UN"})) << a;
    for (const TCasoUnidade& k : cCasos) {
      SCOPED_TRACE(k.Caso);
      EXPECT_EQ(u.Em0200.count(k.Produto) ? u.Em0200.at(k.Produto) : "(sem 0200)", k.Texto) << a;
      EXPECT_EQ(u.EmC170.count(k.Produto) ? u.EmC170.at(k.Produto) : std::set<std::string>{},
                std::set<std::string>{k.Texto})
          << a;
    }
    if (wVez == 1) wPrimeiro = a;
    else EXPECT_EQ(a, wPrimeiro);
  }
  ConfereLivros("exportar efd-contribuicoes");

  // The other file of the month names the same units in 0190, 0200 and C170, though in the case of
  // each registration.
  const std::string f = teste::EfdIcmsIpiDoMesComando(FBanco, 1, "2024-03-01", "2024-03-31", FPasta / "icms.txt", s);
  ASSERT_FALSE(f.empty()) << s;
  const TUnidadesArquivo i = UnidadesDe(f);
  for (const TCasoUnidade& k : cCasos) {
    SCOPED_TRACE(k.Caso);
    ASSERT_TRUE(i.Em0200.count(k.Produto)) << f;
    std::string w = i.Em0200.at(k.Produto);
    std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_EQ(w, k.Texto) << f;
    ASSERT_EQ(i.EmC170.count(k.Produto), 1u) << f;
    for (std::string c : i.EmC170.at(k.Produto)) {
      std::transform(c.begin(), c.end(), c.begin(), [](unsigned char x) { return static_cast<char>(std::toupper(x)); });
      EXPECT_EQ(c, k.Texto) << f;
    }
  }
  std::set<std::string> wIcms;
  for (const auto& d : i.Declaradas) {
    std::string w = d;
    std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    wIcms.insert(w);
  }
  EXPECT_EQ(wIcms, (std::set<std::string>{"CX", "KG", "UN"})) << f;
  ConfereLivros("exportar efd-icms-ipi");
}

}  // namespace UnidadesEfdComandoTest_
}  // namespace escrita
