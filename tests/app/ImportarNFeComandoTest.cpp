// "escrita importar nfe" as a user runs it: a company created by the command line, notes written by
// "escrita gerar nfe", hostile files beside them; what is stored, what is told, the exit code, a
// second run, and the ledger and orphan checks.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "app/ComandoTeste.h"
#include "support/ConsultaTeste.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/NFeTeste.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportarNFeComandoTest_ {

class ImportarNFeComando : public teste::TComandoTeste {
protected:

  std::string Le(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Companies 1 and 2, created by the command line, keeping product lines of entries and exits.
  void DuasEmpresas() { ASSERT_EQ(teste::DuasEmpresasComando(FBanco), ""); }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(ImportarNFeComando, GeneratedNotesAreStoredHostileFilesToldAndASecondRunAddsNothing) {
  std::string s;
  ASSERT_NO_FATAL_FAILURE(DuasEmpresas());
  const auto wNotas = FPasta / "notas";
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 3 --itens 10 --pasta " + teste::EmAspasShell(wNotas.string()), s), 0) << s;
  ASSERT_EQ(Escrita("gerar nfe --empresa 2 --quantidade 1 --inicio 50 --pasta " + teste::EmAspasShell((FPasta / "outra").string()), s),
            0) << s;
  // Hostile files, each made from a good note.
  const std::string wBoa = Le(wNotas / "nfe-1.xml");
  Grava(wNotas / "h1-truncada.xml", wBoa.substr(0, wBoa.size() / 2));
  {
    std::string w = wBoa;
    w.replace(w.find("portalfiscal.inf.br/nfe"), 23, "example.com/outra/nfe");
    Grava(wNotas / "h2-namespace.xml", w);
  }
  {
    std::string w = Le(wNotas / "nfe-2.xml");
    w.erase(w.find("<det "), w.find("<total>") - w.find("<det "));
    w.replace(w.find("<nNF>2</nNF>"), 12, "<nNF>92</nNF>");
    Grava(wNotas / "h3-sem-det.xml", w);
  }
  {
    std::string w = Le(wNotas / "nfe-3.xml");
    const auto k = w.find("Id=\"NFe") + 7 + 43;  // the check digit
    w[k] = w[k] == '9' ? '0' : static_cast<char>(w[k] + 1);
    Grava(wNotas / "h4-digito.xml", w);
  }
  std::filesystem::copy_file(FPasta / "outra" / "nfe-50.xml", wNotas / "h5-outra-empresa.xml");

  EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(wNotas.string()), s), 1) << s;
  EXPECT_NE(s.find("Arquivos lidos: 8; documentos importados: 3; "), std::string::npos) << s;
  EXPECT_NE(s.find("; recusados: 5\n"), std::string::npos) << s;
  for (const char* f : {"h1-truncada.xml", "h2-namespace.xml", "h3-sem-det.xml", "h4-digito.xml", "h5-outra-empresa"})
    EXPECT_NE(s.find(f), std::string::npos) << f << "\n" << s;
  auto Guardado = [&]() {
    return teste::LinhasTextoColunas(FBanco.Conexao(),
        "select h.BDCODEMP, h.BDNUMDOCINI, h.BDVALORNOTA, (select count(*) from OKA_EMP_TMOVPROENT p where "
        "p.BDCODEMP = h.BDCODEMP and p.BDCHAVE = h.BDCHAVE), (select sum(p.BDVLRITEM) from OKA_EMP_TMOVPROENT p "
        "where p.BDCODEMP = h.BDCODEMP and p.BDCHAVE = h.BDCHAVE), (select sum(i.BDVLRCONTAB) from "
        "OKA_EMP_TMOVENTITENS i where i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE) from OKA_EMP_TMOVENT h "
        "order by 1, 2");
  };
  const auto wGuardado = Guardado();
  ASSERT_EQ(wGuardado.size(), 3u);
  for (const auto& l : wGuardado) {
    // Ten product lines whose values add up to the note's, as do its item lines.
    std::vector<std::string> c;
    std::stringstream ss(l);
    for (std::string x; std::getline(ss, x, '|');) c.push_back(x);
    ASSERT_EQ(c.size(), 6u) << l;
    EXPECT_EQ(c[0], "1") << l;
    EXPECT_EQ(c[3], "10") << l;
    EXPECT_EQ(c[2], c[4]) << l;
    EXPECT_EQ(c[2], c[5]) << l;
  }
  EXPECT_EQ(Valor("select count(*) from TCADPRO_VINC where BDCODEMP = 1"), 10);
  ConfereLivros();

  // The same notes again: each told as stored, nothing new, exit 0.
  EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((wNotas / "nfe-1.xml").string()) + " " +
                        teste::EmAspasShell((wNotas / "nfe-2.xml").string()),
                    s),
            0) << s;
  // Two documents told, each counted.
  EXPECT_NE(s.find("Arquivos lidos: 2; documentos importados: 0; já gravados: 2; inconsistentes: 0; recusados: 0\n"), std::string::npos)
      << s;
  EXPECT_NE(s.find("já lançada nas entradas da empresa"), std::string::npos) << s;
  EXPECT_EQ(Guardado(), wGuardado);
  EXPECT_EQ(Valor("select count(*) from TCADPRO_VINC where BDCODEMP = 1"), 10);
  // The other company imports its own note; company 1's rows stay.
  EXPECT_EQ(Escrita("importar nfe --empresa 2 " + teste::EmAspasShell((FPasta / "outra").string()), s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 1; "), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVPROENT where BDCODEMP = 2"), 10);
  ConfereLivros();

  // Bad command lines write nothing.
  EXPECT_EQ(Escrita("importar nfe --empresa x " + teste::EmAspasShell(wNotas.string()), s), 2) << s;
  EXPECT_EQ(Escrita("importar nfe --empresa 9 " + teste::EmAspasShell(wNotas.string()), s), 1) << s;
  EXPECT_NE(s.find("Empresa 9 não cadastrada"), std::string::npos) << s;
  EXPECT_EQ(Escrita("importar nfe --empresa 1", s), 2) << s;
  EXPECT_EQ(Guardado().size(), 4u);
}

// Ctrl-C in the middle of a run: the run says so, exits 1 and confirms nothing; the same files
// later import whole.
TEST_F(ImportarNFeComando, ACancelledRunStoresNothing) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  const auto wNotas = FPasta / "muitas";
  // Enough notes that the interrupt, a second in, finds the run still reading them (200 notes now
  // import in about a second).
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 1500 --itens 10 --pasta " + teste::EmAspasShell(wNotas.string()), s), 0) << s;
  // The command in the background, interrupted after a second.
  const std::string wComando = teste::EmAspasShell(ESCRITA_EXECUTAVEL) + " importar nfe --empresa 1 " +
                               teste::EmAspasShell(wNotas.string()) + " --banco " + teste::EmAspasShell(FBanco.Arquivo());
  FBanco.Conexao().Desconecta();
  s.clear();
  int wStatus = -1;
  const std::string wShell = "sh -c " + teste::EmAspasShell(wComando + " & p=$!; sleep 1; kill -INT $p; wait $p; echo \"rc=$?\"") +
                             " 2>&1";
  if (FILE* p = ::popen(wShell.c_str(), "r")) {
    char wBuf[512];
    size_t n;
    while ((n = std::fread(wBuf, 1, sizeof wBuf, p)) > 0) s.append(wBuf, n);
    wStatus = ::pclose(p);
  }
  FBanco.Conexao().Conecta(FBanco.Arquivo());
  ASSERT_TRUE(WIFEXITED(wStatus)) << s;
  // The interrupt is the command's alone: the embedded database engine must not shut the connection
  // down under the run.
  EXPECT_NE(s.find("escrita: interrompido (Ctrl-C): nada foi gravado."), std::string::npos) << s;
  EXPECT_EQ(s.find("shutdown"), std::string::npos) << s;
  EXPECT_NE(s.find("rc=1"), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT"), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVPROENT"), 0);
  EXPECT_EQ(Valor("select count(*) from TCADPRO_VINC"), 0);
  ConfereLivros();
}

// The same notes (numbers, issuer, items) imported by two companies, each twice: every column of
// the stored headers, product lines and items is the same in both, but the company, the keys and
// what names the company's own registry rows (the recipient's key, the company's product codes).
TEST_F(ImportarNFeComando, TheSameNotesStoreTheSameRowsInTwoCompaniesColumnByColumn) {
  std::string s;
  ASSERT_NO_FATAL_FAILURE(DuasEmpresas());
  for (int e : {1, 2})
    ASSERT_EQ(Escrita("gerar nfe --empresa " + std::to_string(e) + " --quantidade 12 --itens 10 --pasta " +
                          teste::EmAspasShell((FPasta / std::to_string(e)).string()),
                      s),
              0) << s;
  // Every row of a company's notes, as text, without the columns named; sorted.
  auto Linhas = [&](int prEmp) {
    std::vector<std::string> r;
    const std::set<std::string> cFora = {"BDCODEMP", "BDCHAVE", "BDCHAVENFE", "BDCODPROD", "BDCODPRODVINC",
                                         "BDSESSAO", "BDCHAVEORIGEM"};
    for (const char* t : {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVPROENT", "OKA_EMP_TMOVENTITENS"}) {
      std::vector<std::string> wNomes;
      for (const auto& l : FBanco.Conexao().ConsultaSQL(
               std::string("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = '") + t +
               "' order by RDB$FIELD_POSITION"))
        if (!cFora.count(l[0].AsString())) wNomes.push_back(l[0].AsString());
      std::string wSel;
      for (const auto& n : wNomes) wSel += ", t." + n;
      for (const auto& l : FBanco.Conexao().ConsultaSQL(
               "select h.BDNUMDOCINI" + wSel + " from " + t + " t join OKA_EMP_TMOVENT h on h.BDCODEMP = t.BDCODEMP and " +
               "h.BDCHAVE = t.BDCHAVE where t.BDCODEMP = " + std::to_string(prEmp))) {
        std::string w = t;
        for (size_t k = 0; k < l.size(); ++k)
          w += "|" + (k ? wNomes[k - 1] : std::string("nota")) + "=" + (l[k].IsNull() ? std::string("-") : l[k].AsString());
        r.push_back(w);
      }
    }
    std::sort(r.begin(), r.end());
    return r;
  };
  std::vector<std::string> wPrimeira;
  for (int wVez = 1; wVez <= 2; ++wVez)
    for (int e : {1, 2}) {
      EXPECT_EQ(Escrita("importar nfe --empresa " + std::to_string(e) + " " +
                            teste::EmAspasShell((FPasta / std::to_string(e)).string()),
                        s),
                0) << s;
      EXPECT_NE(s.find(wVez == 1 ? "documentos importados: 12; " : "documentos importados: 0; "), std::string::npos)
          << s;
      const auto wLinhas = Linhas(e);
      EXPECT_EQ(wLinhas.size(), 12u * (1 + 10 + 1)) << "empresa " << e;
      if (wPrimeira.empty()) wPrimeira = wLinhas;
      EXPECT_EQ(wLinhas, wPrimeira) << "empresa " << e << ", vez " << wVez;
      ConfereLivros();
    }
}

}  // namespace ImportarNFeComandoTest_
}  // namespace escrita

namespace escrita {
namespace ImportarNFeComandoTest_ {

// A file nested 200,000 deep among good notes, for both document imports: the process ends on its
// own, the file is refused by one line that names it, and every good note of the folder is stored.
TEST_F(ImportarNFeComando, ADeeplyNestedFileIsRefusedAloneAndTheFolderIsStored) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  const auto wNotas = FPasta / "notas";
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 3 --pasta " + teste::EmAspasShell(wNotas.string()), s), 0) << s;
  std::string wFundo = "<?xml version=\"1.0\"?>\n";
  for (int i = 0; i < 200000; ++i) wFundo += "<a>";
  for (int i = 0; i < 200000; ++i) wFundo += "</a>";
  Grava(wNotas / "fundo.xml", wFundo);

  EXPECT_EQ(Escrita("importar cte --empresa 1 " + teste::EmAspasShell((wNotas / "fundo.xml").string()), s), 1) << s;
  EXPECT_NE(s.find("fundo.xml"), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1") +
                Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1"),
            0);

  EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(wNotas.string()), s), 1) << s;
  EXPECT_NE(s.find("recusados: 1\n"), std::string::npos) << s;
  std::istringstream wLinhas(s);
  size_t wDoFundo = 0;
  for (std::string l; std::getline(wLinhas, l);) wDoFundo += l.find("fundo.xml") != std::string::npos;
  EXPECT_EQ(wDoFundo, 1u) << s;
  EXPECT_NE(s.find("aninhados em mais de 200 níveis"), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1") +
                Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1"),
            3)
      << s;
  ConfereLivros();
}

// The company's own exits and a purchase imported, then the same folder again: nothing is stored
// twice and each note is told on its own line, the exits as the entries.
TEST_F(ImportarNFeComando, EachOwnExitImportedAgainIsToldOnItsOwnLine) {
  DuasEmpresas();
  using namespace teste::nfe;
  const std::filesystem::path wPasta = FPasta / "notas";
  std::vector<std::string> wChaves;
  for (int n : {31, 32, 33}) {
    TNota t;
    t.Numero = n;
    if (n != 33) {
      t.Emit = cEmpresa;
      t.Dest = cFornecedor;
    }
    t.Linhas = {{.CFOP = "5102", .Prod = 123456}, {.CFOP = "5405", .Prod = 10000}};
    Grava(wPasta / ("n" + std::to_string(n) + ".xml"), TextoNota(t));
    wChaves.push_back(ChaveAcesso(t.Emit, n));
  }
  std::string s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(wPasta.string()), s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 3; já gravados: 0;"), std::string::npos) << s;
  const long long wSaidas = Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1");
  EXPECT_EQ(wSaidas, 2);
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(wPasta.string()), s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 0; já gravados: 3;"), std::string::npos) << s;
  for (const std::string& c : wChaves) {
    const auto p = s.find(c);
    EXPECT_NE(p, std::string::npos) << c << "\n" << s;
    if (p != std::string::npos) EXPECT_EQ(s.find(c, p + 1), std::string::npos) << c << "\n" << s;
  }
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1"), wSaidas);
  ConfereLivros();
}

}  // namespace ImportarNFeComandoTest_
}  // namespace escrita
