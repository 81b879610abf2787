// "escrita importar nfse" over files of the national layout for a company whose city is linked to
// it: a note the company issued, one it took, the event that cancels the issued one and a file of
// two other parties. Two service entries, the issued one cancelled (its value kept, as the event
// cancels a note already written); the other parties' file told
// on its own line and the run not a good one; a second run stores nothing twice; another company's
// run over its own files leaves the first company's entries as they were; the ledger and orphan
// checks after each run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "import/nfse/uImportacaoNFSe.h"
#include "import/nfse/uImportacaoNFSeAbrasfDBMgr.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportarNFSeNacionalComandoTest_ {

namespace fs = std::filesystem;

constexpr const char* cCNPJ = "11222333000181";
constexpr const char* cCNPJOutra = "11444777000161";
constexpr int cLeiauteNacional = 62;
constexpr const char* cMunicipio = "3509502";

std::string Fixture(const std::string& prNome) { return std::string(ESCRITA_FIXTURES_DIR) + "/nfse/nacional/" + prNome; }

std::string Le(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Per stored entry, by number: number|kind (0 provided, 1 taken)|participant|note value|situation|
// ISS withheld.
std::vector<std::string> Entradas(TConexaoBanco& c, int prEmp) {
  std::vector<std::string> w;
  for (const auto& l : c.ConsultaSQL(
           "select s.BDNUMDOCINI, s.BDTIPLAN, t.BDCGCTER, s.BDVALORNOTA, s.BDCODSITNF, r.BDISSRET from OKA_EMP_TMOVSER s "
           "left join TTERCEIRO t on t.BDCODTER = s.BDCODTER left join OKA_EMP_TMOVSERRET r on r.BDCODEMP = s.BDCODEMP "
           "and r.BDCHAVE = s.BDCHAVE where s.BDCODEMP = " +
           std::to_string(prEmp) + " order by s.BDNUMDOCINI"))
    w.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + (l[2].IsNull() ? std::string("-") : l[2].AsString()) +
                "|" + (l[3].IsNull() ? std::string("-") : l[3].AsCurrency().ToFixed(2, '.')) + "|" + l[4].AsString() +
                "|" + (l[5].IsNull() ? std::string("-") : l[5].AsCurrency().ToFixed(2, '.')));
  return w;
}

// Entries with their items, as the ledger sees them: number|kind|participant|note value|situation|
// nature|item value|ISS base|ISS rate|ISS|other amount|PIS|COFINS.
std::vector<std::string> Linhas(TConexaoBanco& c, int prEmp) {
  auto V = [](const Variant& v) { return v.IsNull() ? std::string("-") : v.AsCurrency().ToFixed(2, '.'); };
  std::vector<std::string> w;
  for (const auto& l : c.ConsultaSQL(
           "select s.BDNUMDOCINI, s.BDTIPLAN, t.BDCGCTER, s.BDVALORNOTA, s.BDCODSITNF, i.BDCODNAT, i.BDVLRCONTAB, "
           "i.BDBCISSSER, i.BDALIQREDISSSER, i.BDVLRISSSER, i.BDOUTRASISSSER, i.BDVLRPIS, i.BDVLRCOFINS from "
           "OKA_EMP_TMOVSER s left join TTERCEIRO t on t.BDCODTER = s.BDCODTER left join OKA_EMP_TMOVSERITENS i on "
           "i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE where s.BDCODEMP = " +
           std::to_string(prEmp) + " order by s.BDNUMDOCINI, i.BDORDEM"))
    w.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + (l[2].IsNull() ? std::string("-") : l[2].AsString()) +
                "|" + V(l[3]) + "|" + l[4].AsString() + "|" + (l[5].IsNull() ? std::string("-") : l[5].AsString()) +
                "|" + V(l[6]) + "|" + V(l[7]) + "|" + V(l[8]) + "|" + V(l[9]) + "|" + V(l[10]) + "|" + V(l[11]) + "|" +
                V(l[12]));
  return w;
}

void ConfereLivros(TConexaoBanco& c) {
  EXPECT_TRUE(teste::LivrosConferem(c));
  EXPECT_TRUE(teste::VinculosTemDono(c));
  const auto o = teste::OrfaosDocumentos(c);
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

// Companies 3 and 4 of the runs, their city linked to the national layout.
void PreparaEmpresas(teste::TBancoTeste& prBanco) {
  std::string s;
  for (auto [wCodigo, wCNPJ] : {std::pair{3, cCNPJ}, std::pair{4, cCNPJOutra}}) {
    const std::string c = std::to_string(wCodigo);
    ASSERT_EQ(teste::ExecutaEscrita(prBanco,
                                    "empresa criar --codigo " + c + " --nome Servicos" + c + " --cnpj " + wCNPJ +
                                        " --uf SP --municipio " + cMunicipio,
                                    s),
              0)
        << s;
    ASSERT_EQ(teste::ExecutaEscrita(prBanco,
                                    "empresa nfse --codigo " + c +
                                        " --participante 111.444.777-35 --nome-participante Padrao --especie NFSE "
                                        "--serie A --leiaute 10 --desde 202001",
                                    s),
              0)
        << s;
  }
  prBanco.Conexao().ExecSQL("update OKA_BASE_TVINCULOISS set BDCODTIPOISS = " + std::to_string(cLeiauteNacional) +
                            " where BDCODCID = " + cMunicipio);
}

// The command-line arguments of the fixtures prNomes: company 3's files as the fixtures are; company
// 4's, written in prPasta, the same notes and events naming its CNPJ (the access keys carry the
// issuer's CNPJ, so an event still names company 4's note).
void ArquivosDasEmpresas(const std::vector<std::string>& prNomes, const fs::path& prPasta, std::string& prArquivos3,
                         std::string& prArquivos4) {
  for (const std::string& a : prNomes) {
    prArquivos3 += " " + teste::EmAspasShell(Fixture(a));
    const fs::path p = prPasta / a;
    std::ofstream(p, std::ios::binary) << StringReplace(Le(Fixture(a)), cCNPJ, cCNPJOutra, {rfReplaceAll});
    prArquivos4 += " " + teste::EmAspasShell(p.string());
  }
}

class ImportarNFSeNacionalComando : public teste::TPastaTeste {
protected:
  void TearDown() override { fs::remove_all(FPasta); }
};

TEST_F(ImportarNFSeNacionalComando, IssuedTakenAndCancellingEventOnceForEachCompany) {
  teste::TBancoTeste wBanco;
  std::string s;
  PreparaEmpresas(wBanco);
  TConexaoBanco& C = wBanco.Conexao();
  const std::vector<std::string> wNomes = {"emitida.xml", "tomada.xml", "evento-cancelamento.xml", "outra-empresa.xml"};
  std::string wArquivos3, wArquivos4;
  ArquivosDasEmpresas(wNomes, FPasta, wArquivos3, wArquivos4);
  const std::vector<std::string> wEsperadas = {"101|0|12.345.678/0001-95|1000.00|2|-",
                                               "202|1|12.345.678/0001-95|500.00|0|10.00"};
  EXPECT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 3" + wArquivos3, s), 1) << s;
  EXPECT_NE(s.find("O arquivo " + Fixture("outra-empresa.xml") + " não pertence a esta empresa (CNPJ "), std::string::npos)
      << s;
  EXPECT_EQ(Entradas(C, 3), wEsperadas) << s;
  ConfereLivros(C);
  // Again: nothing stored twice, the cancelled note stays cancelled.
  EXPECT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 3" + wArquivos3, s), 1) << s;
  EXPECT_NE(s.find("notas importadas: 0;"), std::string::npos) << s;
  EXPECT_EQ(Entradas(C, 3), wEsperadas) << s;
  ConfereLivros(C);
  // Another company: its own files give it the same entries; company 3's stay as they were.
  EXPECT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 4" + wArquivos4, s), 1) << s;
  EXPECT_EQ(Entradas(C, 4), wEsperadas) << s;
  EXPECT_EQ(Entradas(C, 3), wEsperadas);
  ConfereLivros(C);
}

// A note the company issued to a taker the file gives without address (its city only): by the
// company's import option, the taker is registered as the note gives it, or the note takes the
// participant registered already with that document, or the company's default participant. Each
// company's own option (another company's choice never applies); the notes of the other files keep
// their participants; a second run stores nothing twice; the ledger and orphan checks after each run.
TEST_F(ImportarNFSeNacionalComando, ATakerWithoutAddressIsRegisteredOnlyWhenItsCompanyAsks) {
  constexpr const char* cPadrao = "111.444.777-35";
  constexpr const char* cTomador = "45.678.901/0001-75";
  const struct {
    const char* Nome;
    const char* Opcao3;  // --participante-incompleto of each company ("": not given)
    const char* Opcao4;
    const char* Participante3;  // the participant of note 303 of each company
    const char* Participante4;
    int Cadastros;  // participants registered with the taker's document at the end
  } cCasos[] = {
      {"sem a opção", "", "", cPadrao, cPadrao, 0},
      {"não", "não", "não", cPadrao, cPadrao, 0},
      // Registered for company 3; company 4, which does not ask, finds it registered.
      {"sim e depois não", "sim", "não", cTomador, cTomador, 1},
      {"não e depois sim", "não", "sim", cPadrao, cTomador, 1},
  };
  const std::vector<std::string> wNomes = {"emitida.xml", "tomada.xml", "evento-cancelamento.xml",
                                           "emitida-tomador-sem-endereco.xml"};
  for (const auto& k : cCasos) {
    SCOPED_TRACE(k.Nome);
    teste::TBancoTeste wBanco;
    std::string s;
    PreparaEmpresas(wBanco);
    for (auto [wCodigo, wOpcao] : {std::pair{3, k.Opcao3}, std::pair{4, k.Opcao4}}) {
      if (!*wOpcao) continue;
      ASSERT_EQ(teste::ExecutaEscrita(wBanco,
                                      "empresa nfse --codigo " + std::to_string(wCodigo) + " --participante " + cPadrao +
                                          " --especie NFSE --participante-incompleto " + wOpcao,
                                      s),
                0)
          << s;
    }
    TConexaoBanco& C = wBanco.Conexao();
    const fs::path wPasta = FPasta / std::to_string(&k - cCasos);
    fs::create_directories(wPasta);
    std::string wArquivos3, wArquivos4;
    ArquivosDasEmpresas(wNomes, wPasta, wArquivos3, wArquivos4);
    auto Esperadas = [](const char* prParticipante) {
      return std::vector<std::string>{"101|0|12.345.678/0001-95|1000.00|2|-", "202|1|12.345.678/0001-95|500.00|0|10.00",
                                      std::string("303|0|") + prParticipante + "|300.00|0|-"};
    };
    for (int wVez = 0; wVez < 2; ++wVez) {
      EXPECT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 3" + wArquivos3, s), 0) << s;
      EXPECT_EQ(Entradas(C, 3), Esperadas(k.Participante3)) << "vez " << wVez << "\n" << s;
      ConfereLivros(C);
    }
    EXPECT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 4" + wArquivos4, s), 0) << s;
    EXPECT_EQ(Entradas(C, 4), Esperadas(k.Participante4)) << s;
    EXPECT_EQ(Entradas(C, 3), Esperadas(k.Participante3));
    ConfereLivros(C);
    EXPECT_EQ(C.ConsultaSQL("select count(*) from TTERCEIRO where BDCGCTER = '45.678.901/0001-75'")[0][0].AsInt64Def(),
              k.Cadastros);
  }
}

// A manager run in the program, as the scheduler runs it, then confirmed without screen as the
// facade confirms it; the findings of the run.
std::vector<std::string> ExecutaGerente(TImportacaoNFSeMGR& m, int prEmp, const std::vector<std::string>& prArquivos,
                                        TComponent& prDono) {
  m.Inicializa();
  auto* wLista = new TInconsistencias_KVT(&prDono);
  m.SetInconsistenciaKVT(wLista);
  m.SetCodEmp(prEmp);
  m.SetTipoISS(cLeiauteNacional);
  m.setTipoImportacaoAutomatica(tiaTrovo);
  m.FTipoImportacaoAutomatica = tiaTrovo;
  TListaArquivosNFSe wArquivos;
  for (const auto& a : prArquivos) wArquivos.push_back({a, 0});
  m.SetListaArquivos(&wArquivos);
  m.Execute();
  if (m.ExisteRegistroParaImportar()) {
    TUtilImportacao_Padrao_Treeview* u = m.GetUtilImportacao();
    u->SetTipoImportacaoAutomatica(tiaTrovo);
    u->SetInconsistencias(wLista);
    u->SetCodEmp(prEmp);
    u->SetSemTela(true);
    EXPECT_TRUE(u->ExecutaImportacao());
  }
  m.SetListaArquivos(nullptr);
  std::vector<std::string> w;
  for (const auto& i : wLista->Itens()) w.push_back(i.FMensagem);
  return w;
}

// The same files through the national layout's manager and through the automatic importer of the
// layout value store, entry by entry and item by item, what "escrita importar nfse" stores; a second
// run of each stores nothing twice.
TEST_F(ImportarNFSeNacionalComando, TheLayoutManagerAndTheAutomaticImporterStoreWhatTheCommandStores) {
  std::vector<std::string> wArquivos;
  std::string wLinha;
  for (const char* a : {"emitida.xml", "tomada.xml", "evento-cancelamento.xml", "outra-empresa.xml"}) {
    wArquivos.push_back(Fixture(a));
    wLinha += " " + teste::EmAspasShell(Fixture(a));
  }
  std::vector<std::string> wDoComando;
  {
    teste::TBancoTeste wBanco;
    PreparaEmpresas(wBanco);
    std::string s;
    EXPECT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 3" + wLinha, s), 1) << s;
    wDoComando = Linhas(wBanco.Conexao(), 3);
  }
  ASSERT_EQ(wDoComando.size(), 2u);
  EXPECT_EQ(wDoComando[0].substr(0, 30), "101|0|12.345.678/0001-95|1000.");
  const struct {
    const char* Caminho;
    std::function<TImportacaoNFSeMGR*(TComponent&)> Cria;
  } wCaminhos[] = {
      {"gerente do leiaute",
       [](TComponent& d) {
         return dynamic_cast<TImportacaoNFSeMGR*>(TClassRegistry::CreateByName("TImportacaoNFSeNacionalDBMgr", &d));
       }},
      {"importador automatico",
       [](TComponent& d) -> TImportacaoNFSeMGR* { return TImportacaoNFSeAutomaticoDBMgr::CreateMgr(&d, tnfse_Nacional); }},
  };
  RegistraGerentesLeiauteNFSe();
  for (const auto& k : wCaminhos) {
    SCOPED_TRACE(k.Caminho);
    teste::TBancoTeste wBanco;
    PreparaEmpresas(wBanco);
    TConexaoBanco& C = wBanco.Conexao();
    for (int wVez = 0; wVez < 2; ++wVez) {
      TComponent wDono(nullptr);
      TImportacaoNFSeMGR* m = k.Cria(wDono);
      ASSERT_NE(m, nullptr);
      ASSERT_NE(m->GetObjNFSeImport(), nullptr);
      const auto wMensagens = ExecutaGerente(*m, 3, wArquivos, wDono);
      bool wOutra = false;
      for (const auto& x : wMensagens)
        wOutra = wOutra || x.find("O arquivo " + Fixture("outra-empresa.xml") + " não pertence a empresa selecionada!") !=
                               std::string::npos;
      EXPECT_TRUE(wOutra);
      EXPECT_EQ(Linhas(C, 3), wDoComando) << "vez " << wVez;
      EXPECT_TRUE(Linhas(C, 4).empty());
      ConfereLivros(C);
    }
  }
}

}  // namespace ImportarNFSeNacionalComandoTest_
}  // namespace escrita
