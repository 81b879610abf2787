// "escrita importar nfe" over the files a user may meet beside the good ones: a note whose product
// text runs to 50 MB is stored with the text cut to its columns; a run killed (not interrupted)
// in the middle leaves what was stored before exactly as it was, and the next run imports the
// same files whole. Ledger and orphan checks after each run.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "app/ComandoTeste.h"
#include "support/ConsultaTeste.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportarNFeComandoAuditoriaTest_ {

class ImportarNFeComandoAuditoria : public teste::TComandoTeste {
protected:

  std::string Le(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  // Rows of a query, values joined by "|" (null "-").
  std::vector<std::string> Linhas(const std::string& prSQL) {
    return teste::LinhasTextoColunas(FBanco.Conexao(), prSQL);
  }
  // Every stored entry of the database: header, its product and item lines summed, its installments.
  std::vector<std::string> Guardado() {
    return Linhas(
        "select h.BDCODEMP, h.BDNUMDOCINI, h.BDVALORNOTA, h.BDCODSITNF, (select count(*) from OKA_EMP_TMOVPROENT p where "
        "p.BDCODEMP = h.BDCODEMP and p.BDCHAVE = h.BDCHAVE), (select sum(p.BDVLRITEM) from OKA_EMP_TMOVPROENT p where "
        "p.BDCODEMP = h.BDCODEMP and p.BDCHAVE = h.BDCHAVE), (select sum(i.BDVLRCONTAB) from OKA_EMP_TMOVENTITENS i "
        "where i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE), (select count(*) from OKA_EMP_TMOVENTPAR x where "
        "x.BDCODEMP = h.BDCODEMP and x.BDCHAVE = h.BDCHAVE) from OKA_EMP_TMOVENT h order by 1, 2");
  }
  // Companies 1 and 2, created by the command line, keeping product lines of entries and exits.
  void CriaEmpresas() { ASSERT_EQ(teste::DuasEmpresasComando(FBanco), ""); }
};

// A generated note whose first product text is 50 MB long, beside good notes and a truncated file:
// the long note is stored with its lines like the others, its text cut to the registry's
// column; the truncated one is refused and named; the exit code is 1. Again: nothing new.
// Another company's note with the same long text gets its own rows.
TEST_F(ImportarNFeComandoAuditoria, ANoteWithA50MBProductTextIsStoredWithTheTextCutToItsColumns) {
  CriaEmpresas();
  std::string s;
  const auto wNotas = FPasta / "notas";
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 3 --itens 10 --pasta " + teste::EmAspasShell(wNotas.string()), s), 0) << s;
  const std::string cLonga(50u * 1024u * 1024u, 'X');
  // The first line's product becomes one of its own with the long text.
  auto ComTextoLongo = [&](std::string w) {
    const auto c = w.find("<cProd>") + 7;
    w.replace(c, w.find("</cProd>", c) - c, "LONGO");
    const auto a = w.find("<xProd>") + 7;
    return w.replace(a, w.find("</xProd>", a) - a, "Longo " + cLonga);
  };
  Grava(wNotas / "nfe-2.xml", ComTextoLongo(Le(wNotas / "nfe-2.xml")));
  {
    const std::string w = Le(wNotas / "nfe-3.xml");
    Grava(wNotas / "h1-truncada.xml", w.substr(0, w.size() / 3));
  }
  EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(wNotas.string()), s), 1) << s.substr(0, 2000);
  EXPECT_NE(s.find("Arquivos lidos: 4; documentos importados: 3; "), std::string::npos) << s.substr(0, 2000);
  EXPECT_NE(s.find("; recusados: 1\n"), std::string::npos) << s.substr(0, 2000);
  {
    // The refused file's line names it and gives a reason after its name.
    const auto p = s.find("h1-truncada.xml");
    ASSERT_NE(p, std::string::npos) << s.substr(0, 2000);
    const auto wFim = s.find('\n', p);
    const std::string wResto = s.substr(p + 15, wFim == std::string::npos ? std::string::npos : wFim - p - 15);
    EXPECT_GT(Trim(wResto).size(), 5u) << s.substr(0, 2000);
  }
  EXPECT_LT(s.size(), 100000u) << "the long text is not echoed";
  const auto wGuardado = Guardado();
  ASSERT_EQ(wGuardado.size(), 3u);
  for (const auto& l : wGuardado) {
    std::vector<std::string> c;
    std::stringstream ss(l);
    for (std::string x; std::getline(ss, x, '|');) c.push_back(x);
    ASSERT_EQ(c.size(), 8u) << l;
    EXPECT_EQ(c[3], "0") << l;
    EXPECT_EQ(c[4], "10") << l;
    EXPECT_EQ(c[2], c[5]) << l;
    EXPECT_EQ(c[2], c[6]) << l;
    EXPECT_EQ(c[7], "1") << l;
  }
  // The registry's product of the long line: its text cut from its start, to the 200 characters the
  // note's product text is read with (the column holds 250).
  EXPECT_EQ(Linhas("select BDCODSAIDA, char_length(BDDESCPROD), substring(BDDESCPROD from 1 for 10) from TCADPRO_VINC "
                   "where BDCODEMP = 1 and char_length(BDDESCPROD) > 100"),
            std::vector<std::string>{"LONGO|200|Longo XXXX"});
  ConfereLivros();

  // Again: each told as stored, nothing new, nothing changed.
  EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((wNotas / "nfe-2.xml").string()), s), 0)
      << s.substr(0, 2000);
  EXPECT_NE(s.find("documentos importados: 0; já gravados: 1; inconsistentes: 0; recusados: 0\n"), std::string::npos) << s.substr(0, 2000);
  EXPECT_EQ(Guardado(), wGuardado);
  ConfereLivros();

  // Another company: the same long text in a note of its own.
  const auto wOutra = FPasta / "outra";
  ASSERT_EQ(Escrita("gerar nfe --empresa 2 --quantidade 1 --inicio 50 --pasta " + teste::EmAspasShell(wOutra.string()), s), 0)
      << s;
  Grava(wOutra / "nfe-50.xml", ComTextoLongo(Le(wOutra / "nfe-50.xml")));
  EXPECT_EQ(Escrita("importar nfe --empresa 2 " + teste::EmAspasShell(wOutra.string()), s), 0) << s.substr(0, 2000);
  EXPECT_EQ(Linhas("select BDCODSAIDA, char_length(BDDESCPROD) from TCADPRO_VINC where BDCODEMP = 2 and "
                   "char_length(BDDESCPROD) > 100"),
            std::vector<std::string>{"LONGO|200"});
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 2"), 1);
  ConfereLivros();
}

// A run killed outright in the middle (no chance to clean up) after notes of both companies were
// stored: the stored rows stay exactly as they were; the next run over the same files imports
// them whole, once, the earlier notes told as stored.
TEST_F(ImportarNFeComandoAuditoria, ARunKilledMidwayLeavesTheStoredTablesAsTheyWere) {
  CriaEmpresas();
  std::string s;
  const auto wAntes = FPasta / "antes", wMuitas = FPasta / "muitas", wOutra = FPasta / "outra";
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 2 --itens 10 --inicio 9001 --pasta " +
                        teste::EmAspasShell(wAntes.string()), s), 0) << s;
  ASSERT_EQ(Escrita("gerar nfe --empresa 2 --quantidade 1 --inicio 50 --pasta " + teste::EmAspasShell(wOutra.string()), s), 0)
      << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(wAntes.string()), s), 0) << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 2 " + teste::EmAspasShell(wOutra.string()), s), 0) << s;
  const auto wGuardado = Guardado();
  ASSERT_EQ(wGuardado.size(), 3u);
  const long long wProdutos = Valor("select count(*) from TCADPRO_VINC");
  const long long wTerceiros = Valor("select count(*) from TTERCEIRO");
  ConfereLivros();

  // Many notes and the earlier ones; the run is killed a second in.
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 1500 --itens 10 --pasta " + teste::EmAspasShell(wMuitas.string()), s), 0)
      << s;
  std::filesystem::copy(wAntes, wMuitas);
  const std::string wComando = teste::EmAspasShell(ESCRITA_EXECUTAVEL) + " importar nfe --empresa 1 " +
                               teste::EmAspasShell(wMuitas.string()) + " --banco " + teste::EmAspasShell(FBanco.Arquivo());
  FBanco.Conexao().Desconecta();
  s.clear();
  int wStatus = -1;
  const std::string wShell =
      "sh -c " + teste::EmAspasShell(wComando + " >/dev/null 2>&1 & p=$!; sleep 1; kill -KILL $p; wait $p; echo \"rc=$?\"") +
      " 2>&1";
  if (FILE* p = ::popen(wShell.c_str(), "r")) {
    char wBuf[512];
    size_t n;
    while ((n = std::fread(wBuf, 1, sizeof wBuf, p)) > 0) s.append(wBuf, n);
    wStatus = ::pclose(p);
  }
  FBanco.Conexao().Conecta(FBanco.Arquivo());
  ASSERT_TRUE(WIFEXITED(wStatus)) << s;
  EXPECT_NE(s.find("rc=137"), std::string::npos) << "the run was still going when killed: " << s;
  EXPECT_EQ(Guardado(), wGuardado);
  EXPECT_EQ(Valor("select count(*) from TCADPRO_VINC"), wProdutos);
  EXPECT_EQ(Valor("select count(*) from TTERCEIRO"), wTerceiros);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI"), 0);
  ConfereLivros();

  // The next run imports the same files whole: the 1,500 new notes once, the two earlier told.
  EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(wMuitas.string()), s), 0) << s.substr(0, 2000);
  EXPECT_NE(s.find("Arquivos lidos: 1502; documentos importados: 1500; já gravados: 2; inconsistentes: 0; recusados: 0\n"),
            std::string::npos)
      << s.substr(0, 2000);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1"), 1502);
  EXPECT_EQ(Valor("select count(distinct BDCHAVENFE) from OKA_EMP_TMOVENT where BDCODEMP = 1"), 1502);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVPROENT where BDCODEMP = 1"), 15020);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENTPAR where BDCODEMP = 1"), 1502);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT h where h.BDCODEMP = 1 and h.BDVALORNOTA <> (select "
                  "sum(p.BDVLRITEM) from OKA_EMP_TMOVPROENT p where p.BDCODEMP = h.BDCODEMP and p.BDCHAVE = h.BDCHAVE)"),
            0);
  // Company 2 untouched.
  const auto wAgora = Guardado();
  EXPECT_EQ(wAgora.back(), wGuardado.back());
  ConfereLivros();
}

}  // namespace ImportarNFeComandoAuditoriaTest_
}  // namespace escrita
