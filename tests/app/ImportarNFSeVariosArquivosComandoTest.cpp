// "escrita importar nfse" over several files of three layouts (IPM, national, Abrasf) for a company
// whose city's link leaves the layout to each file's recognition: the dispatcher reads the files
// one by one, each layout's manager on the first one's objects. Every note's participant lives in a
// city new to the registry (the run registers it), and later files hold what the end of the run
// applies to earlier ones (a cancellation event, a replacing note, a note whose city the run
// registered). Each entry's city, state, participant city, natures and installments; the same rows
// as each file imported in a run of its own and as the layouts' own managers store (but a note
// whose provider only the unattended command registers); a second run changes nothing; another
// company gets its own; the ledger and orphan checks after each run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"
#include "import/nfse/uImportacaoNFSeAbrasfDBMgr.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {
namespace ImportarNFSeVariosArquivosComandoTest_ {

namespace fs = std::filesystem;
using teste::TCaminhoNFSe;
using teste::TCasoLeiauteNFSe;

constexpr int cChapeco = 4204202;

// The link of the companies' city names no layout: each file is recognised.
TCasoLeiauteNFSe Caso(std::vector<const char*> prArquivos) {
  TCasoLeiauteNFSe k{"reconhecimento", 0, cChapeco, "", std::move(prArquivos), {}, ""};
  k.UF = "SC";
  return k;
}

const std::vector<const char*> cIPM = {"varios-arquivos/a-ipm-tomada.xml", "varios-arquivos/b-ipm-emitida.xml",
                                       "varios-arquivos/b2-ipm-emitida-sem-local.xml"};
const std::vector<const char*> cNacional = {"varios-arquivos/c-nacional-emitida.xml", "varios-arquivos/d-nacional-evento.xml",
                                            "varios-arquivos/e-nacional-tomada.xml",
                                            "varios-arquivos/f-nacional-tomada-sem-local.xml"};

const std::vector<const char*> cAbrasf = {"varios-arquivos/g-abrasf-emitida.xml", "varios-arquivos/h-abrasf-substituta.xml"};

std::vector<const char*> Todos() {
  std::vector<const char*> w = cIPM;
  w.insert(w.end(), cNacional.begin(), cNacional.end());
  w.insert(w.end(), cAbrasf.begin(), cAbrasf.end());
  return w;
}

// Per stored entry, by number: number|kind|situation|city|its state|participant|participant's
// city|its state|natures of the items|installments (value@due date).
std::vector<std::string> Cidades(TConexaoBanco& c, int prEmp) {
  auto T = [](const Variant& v) { return v.IsNull() ? std::string("-") : Trim(v.AsString()); };
  std::vector<std::string> w;
  for (const auto& l : c.ConsultaSQL(
           "select s.BDNUMDOCINI, s.BDTIPLAN, s.BDCODSITNF, s.BDCODCID, (select u.BDSIGLAUF from TCIDADE x join TUF u on "
           "u.BDCODUF = x.BDCODUF where x.BDCODCID = s.BDCODCID), t.BDCGCTER, t.BDCODCID, (select u.BDSIGLAUF from "
           "TCIDADE x join TUF u on u.BDCODUF = x.BDCODUF where x.BDCODCID = t.BDCODCID), (select list(i.BDCODNAT) from "
           "OKA_EMP_TMOVSERITENS i where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE), (select list(p.BDVALORPAR || "
           "'@' || p.BDDATAVENCTOPAR) from OKA_EMP_TMOVSERPAR p where p.BDCODEMP = s.BDCODEMP and p.BDCHAVE = s.BDCHAVE) "
           "from OKA_EMP_TMOVSER s left join TTERCEIRO t on t.BDCODTER = s.BDCODTER where s.BDCODEMP = " +
           std::to_string(prEmp) + " order by s.BDNUMDOCINI, s.BDTIPLAN")) {
    std::string x;
    for (size_t i = 0; i < l.size(); ++i) x += (i ? "|" : "") + T(l[i]);
    w.push_back(StringReplace(x, teste::cCNPJNFSeOutraPontuado, teste::cCNPJNFSePontuado, {rfReplaceAll}));
  }
  return w;
}

// Every stored column of the company's entries (teste::LinhasCompletasNFSe), then the rows above.
std::vector<std::string> Gravado(TConexaoBanco& c, int prEmp) {
  std::vector<std::string> w = teste::LinhasCompletasNFSe(c, prEmp);
  for (const std::string& l : Cidades(c, prEmp)) w.push_back(l);
  return w;
}

// Issued 101 (national) cancelled by the event of a later file, in the company's city with its
// taker in Curitiba (the national layout's nature goes by the taker's state); taken 202 in Curitiba,
// the city a note before it registered; taken 222 without a place of service (the company's city),
// from Florianópolis; IPM's issued 501 with its two installments, its taker in Porto Alegre, taken
// 502, and issued 503 without a place of service: the city of its taker, new to the registry, in
// the company's own state; Abrasf's 700, cancelled (its values zeroed) by 701 of a later file,
// which replaces it.
const std::vector<std::string> cEsperadas = {
    "101|0|2|4204202|SC|78.787.878/0001-06|4106902|PR|5933000|-",
    "202|1|0|4106902|PR|90.909.090/0001-20|4106902|PR|2933000|-",
    "222|1|0|4204202|SC|12.121.212/0001-06|4205407|SC|1933000|-",
    "501|0|0|4204202|SC|56.565.656/0001-06|4314902|RS|5933000|500.0000@2024-04-05,400.0000@2024-05-05",
    "502|1|0|4204202|SC|34.343.434/0001-06|-|-|1933000|-",
    "503|0|0|4205407|SC|23.232.323/0001-06|4205407|SC|5933000|-",
    "700|0|2|4204202|SC|45.454.545/0001-06|4209102|SC|5933000|-",
    "701|0|0|4204202|SC|45.454.545/0001-06|4209102|SC|5933000|-"};
// The one finding: 101's nature goes by its taker's state (another), its city is the company's. The
// finding names 101 by the key it is stored under: each run's notes take the keys after the last
// one handed out for services (1 for the first company's run, after its eight notes for the other's).
// (The note of a taker of another state rendered in the company's city has the nature its review
// expects of that city: no finding.)
std::string Resumo(long long /*prChave*/) {
  return "Arquivos lidos: 9; notas importadas: 8; já gravadas: 0; inconsistentes: 0; recusadas: 0\n";
}
long long ChaveDaNota(TConexaoBanco& C, int prEmp, const char* prNumero) {
  return C.ValorSQL("select BDCHAVE from OKA_EMP_TMOVSER where BDCODEMP = " + std::to_string(prEmp) +
                    " and TRIM(BDNUMDOCINI) = '" + prNumero + "'")
      .AsInt64Def();
}

class ImportarNFSeVariosArquivosComando : public teste::TPastaTeste {
protected:
  void TearDown() override { fs::remove_all(FPasta); }
};

TEST_F(ImportarNFSeVariosArquivosComando, LaterFilesKeepTheirCitiesAndTheEndOfTheRunForEachCompany) {
  const TCasoLeiauteNFSe k = Caso(Todos());
  teste::TBancoTeste wBanco;
  teste::PreparaEmpresasNFSe(wBanco, k);
  TConexaoBanco& C = wBanco.Conexao();
  const auto wArquivos3 = teste::ArquivosNFSe(k, 3, FPasta);
  std::string s = teste::ImportaNFSe(wBanco, k, TCaminhoNFSe::Comando, 3, wArquivos3);
  EXPECT_EQ(ChaveDaNota(C, 3, "101"), 1);
  EXPECT_EQ(s, Resumo(1));
  EXPECT_EQ(Cidades(C, 3), cEsperadas) << s;
  teste::ConfereLivrosNFSe(C);
  const auto wGravado3 = Gravado(C, 3);
  // Again: nothing stored twice, nothing changed.
  s = teste::ImportaNFSe(wBanco, k, TCaminhoNFSe::Comando, 3, wArquivos3);
  EXPECT_NE(s.find("notas importadas: 0;"), std::string::npos) << s;
  EXPECT_EQ(Gravado(C, 3), wGravado3) << s;
  teste::ConfereLivrosNFSe(C);
  // Another company, its own files: the same entries; company 3's as they were.
  s = teste::ImportaNFSe(wBanco, k, TCaminhoNFSe::Comando, 4, teste::ArquivosNFSe(k, 4, FPasta / "4"));
  EXPECT_EQ(ChaveDaNota(C, 4, "101"), 9);
  EXPECT_EQ(s, Resumo(9));
  EXPECT_EQ(Cidades(C, 4), cEsperadas) << s;
  EXPECT_EQ(Gravado(C, 3), wGravado3);
  teste::ConfereLivrosNFSe(C);

  // Each file in a run of its own stores the same rows (but the Abrasf pair: a replacing note
  // cancels a note of its own run only).
  {
    SCOPED_TRACE("one file a run");
    teste::TBancoTeste b;
    teste::PreparaEmpresasNFSe(b, k);
    std::vector<std::string> wSos = teste::ArquivosNFSe(Caso(cIPM), 3, FPasta);
    const std::vector<std::string> wNacional = teste::ArquivosNFSe(Caso(cNacional), 3, FPasta);
    wSos.insert(wSos.end(), wNacional.begin(), wNacional.end());
    for (const std::string& a : wSos) teste::ImportaNFSe(b, k, TCaminhoNFSe::Comando, 3, {a});
    teste::ImportaNFSe(b, k, TCaminhoNFSe::Comando, 3, teste::ArquivosNFSe(Caso(cAbrasf), 3, FPasta));
    EXPECT_EQ(Gravado(b.Conexao(), 3), wGravado3);
    teste::ConfereLivrosNFSe(b.Conexao());
  }
  // So do the layouts' own managers, each over its layout's files, but for IPM's taken 502: its
  // provider comes by document alone (no name), unknown to the registry of the months, and the
  // layout's manager runs at the screen, whose frame names no participant: the note is left without
  // one for the review to fill, and the provider is not registered. The command runs unattended, as
  // the scheduler's runs do, and registers the provider from the note.
  std::vector<std::string> wDosGerentes = wGravado3;
  int wSemParticipante = 0;
  for (std::string& l : wDosGerentes) {
    if (l.rfind("nota 34.343.434/0001-06|-|-|", 0) == 0) {
      l = "nota -|-|-|" + l.substr(std::string("nota 34.343.434/0001-06|-|-|").size());
      ++wSemParticipante;
    } else if (l == "502|1|0|4204202|SC|34.343.434/0001-06|-|-|1933000|-") {
      l = "502|1|0|4204202|SC|-|-|-|1933000|-";
      ++wSemParticipante;
    }
  }
  EXPECT_EQ(wSemParticipante, 2);
  EXPECT_EQ(C.ValorSQL("select count(*) from TTERCEIRO where BDCGCTER = '34.343.434/0001-06'").AsInt64Def(), 1);
  {
    SCOPED_TRACE("layout managers");
    RegistraGerentesLeiauteNFSe();
    teste::TBancoTeste b;
    teste::PreparaEmpresasNFSe(b, k);
    // Twice: the second pass stores nothing, the note left without participant included.
    for (int wVez = 0; wVez < 2; ++wVez) {
      SCOPED_TRACE(wVez == 0 ? "first pass" : "second pass");
      for (auto [wGerente, wLeiaute, wArquivos] :
           {std::tuple{"TImportacaoISSIPMDBMgr", 6, cIPM}, std::tuple{"TImportacaoNFSeNacionalDBMgr", 62, cNacional},
            std::tuple{"TImportacaoNFSeAbrasfDBMgr", 10, cAbrasf}}) {
        TCasoLeiauteNFSe g = Caso(wArquivos);
        g.Gerente = wGerente;
        g.Leiaute = wLeiaute;
        teste::ImportaNFSe(b, g, TCaminhoNFSe::Gerente, 3, teste::ArquivosNFSe(g, 3, FPasta));
      }
      EXPECT_EQ(Gravado(b.Conexao(), 3), wDosGerentes);
      EXPECT_EQ(b.Conexao().ValorSQL("select count(*) from TTERCEIRO where BDCGCTER = '34.343.434/0001-06'").AsInt64Def(), 0);
      teste::ConfereLivrosNFSe(b.Conexao());
    }
  }
}

// Abrasf's 720 is issued in Joinville, a city new to the registry that no participant brings (its
// taker lives in Blumenau, new too), 721 in Londrina, new and of another state (the nature follows
// it): the run registers them, and each entry is of its place of service, in its state, never the
// company's city nor another city found by the code. 722's code is no city's (its check digit is
// wrong): no city is registered for it, the entry is of the company's city. By the command (again,
// then another company) and by the layout's own manager, which registers at once.
TEST_F(ImportarNFSeVariosArquivosComando, ServiceCityNewToTheRegistryIsTheEntrysCity) {
  const TCasoLeiauteNFSe k = Caso({"varios-arquivos/i-abrasf-servico-em-outra-cidade.xml"});
  const std::vector<std::string> wEsperadas = {"720|0|0|4209102|SC|45.454.545/0001-06|4202404|SC|5933000|-",
                                               "721|0|0|4113700|PR|45.454.545/0001-06|4202404|SC|6933000|-",
                                               "722|0|0|4204202|SC|45.454.545/0001-06|4202404|SC|5933000|-"};
  const std::vector<std::string> wCidadesRegistradas = {"4113700|4113700|PR", "4202404|4202404|SC",
                                                        "4209102|4209102|SC"};
  auto Registradas = [](TConexaoBanco& c) {
    std::vector<std::string> w;
    for (const auto& l : c.ConsultaSQL("select x.BDCODCID, x.BDCODIBGE, u.BDSIGLAUF from TCIDADE x left join TUF u on "
                                       "u.BDCODUF = x.BDCODUF where x.BDCODIBGE in (4113700, 4202404, 4209102, 4209103) or "
                                       "x.BDCODCID = 4209103 order by x.BDCODCID"))
      w.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + (l[2].IsNull() ? std::string("-") : Trim(l[2].AsString())));
    return w;
  };
  teste::TBancoTeste wBanco;
  teste::PreparaEmpresasNFSe(wBanco, k);
  TConexaoBanco& C = wBanco.Conexao();
  const auto wArquivos3 = teste::ArquivosNFSe(k, 3, FPasta);
  std::string s = teste::ImportaNFSe(wBanco, k, TCaminhoNFSe::Comando, 3, wArquivos3);
  EXPECT_NE(s.find("notas importadas: 3;"), std::string::npos) << s;
  EXPECT_EQ(s.find("inválida"), std::string::npos) << s;
  EXPECT_EQ(Cidades(C, 3), wEsperadas) << s;
  EXPECT_EQ(Registradas(C), wCidadesRegistradas);
  teste::ConfereLivrosNFSe(C);
  const auto wGravado3 = Gravado(C, 3);
  s = teste::ImportaNFSe(wBanco, k, TCaminhoNFSe::Comando, 3, wArquivos3);
  EXPECT_NE(s.find("notas importadas: 0;"), std::string::npos) << s;
  EXPECT_EQ(Gravado(C, 3), wGravado3) << s;
  EXPECT_EQ(Registradas(C), wCidadesRegistradas);
  teste::ConfereLivrosNFSe(C);
  s = teste::ImportaNFSe(wBanco, k, TCaminhoNFSe::Comando, 4, teste::ArquivosNFSe(k, 4, FPasta / "4"));
  EXPECT_EQ(Cidades(C, 4), wEsperadas) << s;
  EXPECT_EQ(Gravado(C, 3), wGravado3);
  EXPECT_EQ(Registradas(C), wCidadesRegistradas);
  teste::ConfereLivrosNFSe(C);
  {
    SCOPED_TRACE("layout manager");
    RegistraGerentesLeiauteNFSe();
    teste::TBancoTeste b;
    teste::PreparaEmpresasNFSe(b, k);
    TCasoLeiauteNFSe g = k;
    g.Gerente = "TImportacaoNFSeAbrasfDBMgr";
    g.Leiaute = 10;
    teste::ImportaNFSe(b, g, TCaminhoNFSe::Gerente, 3, teste::ArquivosNFSe(g, 3, FPasta));
    EXPECT_EQ(Gravado(b.Conexao(), 3), wGravado3);
    EXPECT_EQ(Registradas(b.Conexao()), wCidadesRegistradas);
    teste::ConfereLivrosNFSe(b.Conexao());
  }
}

}  // namespace ImportarNFSeVariosArquivosComandoTest_
}  // namespace escrita
