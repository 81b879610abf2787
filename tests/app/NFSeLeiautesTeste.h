#pragma once
// A layout's NFS-e files run as a user runs them, by any of the roads that store them: the command
// line ("escrita importar nfse", as a process), the layout's own manager on the company-and-period
// screen (its review confirmed on the screen), and the automatic importer of the layout's parser
// run by the client-file worker (confirmed without a screen). Each road on a database of its own
// with two companies of the layout's city (3, the company the fixtures name, and 4, the same notes
// naming its CNPJ), so that the tests compare what each stored, row by row.
//
//   TCasoLeiauteNFSe k{...};
//   TBancoTeste b;
//   PreparaEmpresasNFSe(b, k);
//   ImportaNFSe(b, k, TCaminhoNFSe::Gerente, 3, ArquivosNFSe(k, 3, pasta));
//   EXPECT_EQ(EntradasNFSe(b.Conexao(), 3), k.Entradas);

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/ComandoTeste.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfse/uImportacaoNFSe.h"
#include "import/nfse/uImportacaoNFSeMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::teste {

// The company the fixtures were written for, and the other company of the same city.
inline constexpr const char* cCNPJNFSe = "11222333000181";
inline constexpr const char* cCNPJNFSePontuado = "11.222.333/0001-81";
inline constexpr const char* cCNPJNFSeOutra = "11444777000161";
inline constexpr const char* cCNPJNFSeOutraPontuado = "11.444.777/0001-61";

struct TCasoLeiauteNFSe {
  const char* Nome;
  int Leiaute;            // the ISS code the company's city is linked to
  int Municipio;          // the IBGE code of the company's city
  const char* Inscricao;  // the company's municipal registration ("": none)
  std::vector<const char*> Arquivos;  // under the fixtures' nfse folder
  // Per stored entry, by number: number|kind (0 provided, 1 taken)|participant|note value|situation|
  // ISS of the items|ISS withheld|IR withheld|items.
  std::vector<std::string> Entradas;
  const char* Resumo;  // the command's summary line
  // The layout's manager class and the layout value of its parser ("" / tnfse_Desconhecido: the
  // command's road only).
  const char* Gerente = "";
  TNFSeProvedores Provedor = tnfse_Desconhecido;
  int Retorno = 0;  // the command's exit code (1: a file holds notes of no company of the run)
  // Cities of the office's registry the notes name by name (the template holds only the companies'
  // city): IBGE code, name, state code.
  std::vector<std::tuple<int, const char*, int>> Cidades{};
  const char* UF = "SP";  // the companies' state
  // Company 4's entries where they differ from Entradas once its CNPJ is read as company 3's (a
  // file that names the other company's CNPJ as a third party).
  std::vector<std::string> Entradas4{};
  bool RetemINSS = false;  // the companies withhold the INSS of the services they take
};

// Tela: the import screen, its front end over the layout dispatcher (the company's service
// defaults on its hidden options, its participant among them), its review confirmed on the screen.
enum class TCaminhoNFSe { Comando, Gerente, Automatico, Tela };

// The fixture of three Abrasf notes the company issued (101 normal, 102 of status 2, 103 with its
// cancellation request), read by the layout's own manager, as it is stored for companies 3 and 4.
inline TCasoLeiauteNFSe CasoAbrasfEmitidaNFSe(const char* prNome) {
  return {prNome,
          10,
          4205407,
          "",
          {"abrasf/emitida.xml"},
          {"101|0|12.345.678/0001-95|1000.00|0|50.00|-|15.00|1", "102|0|12.345.678/0001-95|500.00|2|25.00|-|-|1",
           "103|0|12.345.678/0001-95|800.00|2|16.00|-|-|1"},
          "Arquivos lidos: 1; notas importadas: 3; já gravadas: 0; inconsistentes: 0; recusadas: 0",
          "TImportacaoNFSeAbrasfDBMgr",
          tnfse_Abrasf,
          0,
          {},
          "SC"};
}

inline const char* NomeCaminhoNFSe(TCaminhoNFSe prCaminho) {
  switch (prCaminho) {
    case TCaminhoNFSe::Comando: return "escrita importar nfse";
    case TCaminhoNFSe::Gerente: return "layout manager";
    case TCaminhoNFSe::Automatico: return "automatic importer";
    case TCaminhoNFSe::Tela: return "import screen";
  }
  return "";
}

inline std::string FixtureNFSe(const std::string& prNome) { return std::string(ESCRITA_FIXTURES_DIR) + "/nfse/" + prNome; }

// Companies 3 and 4 of the case's city, their service defaults, the city linked to the case's
// layout (the command links a city to the layouts of its own list only: the office's table of links
// is written as it keeps them) and the municipal registration.
inline void PreparaEmpresasNFSe(TBancoTeste& prBanco, const TCasoLeiauteNFSe& k) {
  std::string s;
  const std::string wMunicipio = std::to_string(k.Municipio);
  for (auto [wCodigo, wCNPJ] : {std::pair{3, cCNPJNFSe}, std::pair{4, cCNPJNFSeOutra}}) {
    const std::string c = std::to_string(wCodigo);
    ASSERT_EQ(ExecutaEscrita(prBanco,
                             "empresa criar --codigo " + c + " --nome Servicos" + c + " --cnpj " + wCNPJ +
                                 " --uf " + k.UF + " --municipio " + wMunicipio,
                             s),
              0)
        << s;
    ASSERT_EQ(ExecutaEscrita(prBanco,
                             "empresa nfse --codigo " + c +
                                 " --participante 111.444.777-35 --nome-participante Padrao --especie NFSE "
                                 "--serie A --leiaute 10 --desde 202001",
                             s),
              0)
        << s;
  }
  TConexaoBanco& C = prBanco.Conexao();
  C.ExecSQL("update OKA_BASE_TVINCULOISS set BDCODTIPOISS = " + std::to_string(k.Leiaute) + " where BDCODCID = " +
            wMunicipio);
  if (*k.Inscricao) C.ExecSQL(std::string("update TEMPRESAS set BDIMEMP = '") + k.Inscricao + "' where BDCODEMP in (3, 4)");
  for (int wCodigo : {3, 4})
    if (k.RetemINSS)
      C.ExecSQL("update or insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDRETINSS) values (" +
                std::to_string(wCodigo) + ", 202001, 'TRUE') matching (BDCODEMP, BDREFERENCIA)");
  for (const auto& [wIBGE, wNome, wUF] : k.Cidades)
    C.ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (" + std::to_string(wIBGE) + ", '" +
              wNome + "', " + std::to_string(wUF) + ", " + std::to_string(wIBGE) + ")");
}

// The case's files for company 3 as the fixtures are; for company 4 copies under prPasta naming its
// own CNPJ instead.
inline std::vector<std::string> ArquivosNFSe(const TCasoLeiauteNFSe& k, int prEmpresa, const std::filesystem::path& prPasta) {
  std::vector<std::string> w;
  for (const char* a : k.Arquivos) {
    if (prEmpresa == 3) {
      w.push_back(FixtureNFSe(a));
      continue;
    }
    std::ifstream f(FixtureNFSe(a), std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    const std::string wTexto = StringReplace(StringReplace(t.str(), cCNPJNFSe, cCNPJNFSeOutra, {rfReplaceAll}),
                                             cCNPJNFSePontuado, cCNPJNFSeOutraPontuado, {rfReplaceAll});
    std::filesystem::create_directories(prPasta);
    const std::filesystem::path p = prPasta / std::filesystem::path(a).filename();
    std::ofstream(p, std::ios::binary) << wTexto;
    w.push_back(p.string());
  }
  return w;
}

inline std::string ColunaNFSe(const Variant& v) { return v.IsNull() ? std::string("-") : v.AsCurrency().ToFixed(2, '.'); }

// The company's service entries as the case states them (see TCasoLeiauteNFSe::Entradas).
inline std::vector<std::string> EntradasNFSe(TConexaoBanco& c, int prEmp) {
  std::vector<std::string> w;
  const std::string e = std::to_string(prEmp);
  for (const auto& l : c.ConsultaSQL(
           "select s.BDNUMDOCINI, s.BDTIPLAN, t.BDCGCTER, s.BDVALORNOTA, s.BDCODSITNF, (select sum(i.BDVLRISSSER) from "
           "OKA_EMP_TMOVSERITENS i where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE), r.BDISSRET, r.BDVLRIR, "
           "(select count(*) from OKA_EMP_TMOVSERITENS i where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE) from "
           "OKA_EMP_TMOVSER s left join TTERCEIRO t on t.BDCODTER = s.BDCODTER left join OKA_EMP_TMOVSERRET r on "
           "r.BDCODEMP = s.BDCODEMP and r.BDCHAVE = s.BDCHAVE where s.BDCODEMP = " +
           e + " order by s.BDNUMDOCINI"))
    w.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + (l[2].IsNull() ? std::string("-") : l[2].AsString()) +
                "|" + ColunaNFSe(l[3]) + "|" + l[4].AsString() + "|" + ColunaNFSe(l[5]) + "|" + ColunaNFSe(l[6]) + "|" +
                ColunaNFSe(l[7]) + "|" + l[8].AsString());
  return w;
}

// The company's service entries with their situation, by number: number|kind|participant|note
// value|situation|cancellation date|value of the items|installments.
inline std::vector<std::string> SituacoesNFSe(TConexaoBanco& c, int prEmp) {
  std::vector<std::string> w;
  for (const auto& l : c.ConsultaSQL(
           "select s.BDNUMDOCINI, s.BDTIPLAN, t.BDCGCTER, s.BDVALORNOTA, s.BDCODSITNF, s.BDDATACANC, (select "
           "sum(i.BDVLRCONTAB) from OKA_EMP_TMOVSERITENS i where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE), "
           "(select count(*) from OKA_EMP_TMOVSERPAR p where p.BDCODEMP = s.BDCODEMP and p.BDCHAVE = s.BDCHAVE) from "
           "OKA_EMP_TMOVSER s left join TTERCEIRO t on t.BDCODTER = s.BDCODTER where s.BDCODEMP = " +
           std::to_string(prEmp) + " order by s.BDNUMDOCINI, s.BDCHAVE"))
    w.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + (l[2].IsNull() ? std::string("-") : l[2].AsString()) +
                "|" + ColunaNFSe(l[3]) + "|" + l[4].AsString() + "|" +
                (l[5].IsNull() ? std::string("-") : FormatDateTime("dd/mm/yyyy", l[5].AsDateTime())) + "|" +
                ColunaNFSe(l[6]) + "|" + l[7].AsString());
  return w;
}

// Every stored column of the company's service entries, their items, withholdings and INSS
// deductions and their participants, but the keys and the moment and user of the write: what two roads must store alike.
inline std::vector<std::string> LinhasCompletasNFSe(TConexaoBanco& c, int prEmp) {
  auto Texto = [](const std::vector<Variant>& l, size_t prDe) {
    std::string w;
    for (size_t i = prDe; i < l.size(); ++i) w += (i > prDe ? "|" : "") + (l[i].IsNull() ? std::string("-") : l[i].AsString());
    return w;
  };
  const std::string e = std::to_string(prEmp);
  std::vector<std::string> w;
  for (const auto& s : c.ConsultaSQL(
           "select s.BDCHAVE, t.BDCGCTER, t.BDNOMETER, t.BDCODCID, s.BDCODTIPO, s.BDCODSTATUSLAN, s.BDCONDPGTO, "
           "s.BDESPECIE, s.BDSERIE, s.BDSUBSERIE, s.BDNUMDOCINI, s.BDNUMDOCFIM, s.BDDATAEMISSAO, s.BDDATACANC, "
           "s.BDREFLAN, s.BDVALORNOTA, s.BDDESCONTONOTA, s.BDCHAVENFE, s.BDMODELO, s.BDCODSITNF, s.BDCODTPNF, "
           "s.BDCODCID, s.BDTIPLAN, s.BDDT_EXE_SERV from OKA_EMP_TMOVSER s left join TTERCEIRO t on t.BDCODTER = "
           "s.BDCODTER where s.BDCODEMP = " +
           e + " order by s.BDNUMDOCINI, s.BDTIPLAN")) {
    const std::string k = s[0].AsString();
    w.push_back("nota " + Texto(s, 1));
    for (const auto& i : c.ConsultaSQL("select * from OKA_EMP_TMOVSERITENS where BDCODEMP = " + e + " and BDCHAVE = " + k +
                                       " order by BDORDEM"))
      w.push_back("  item " + Texto(i, 2));
    for (const auto& r : c.ConsultaSQL("select * from OKA_EMP_TMOVSERRET where BDCODEMP = " + e + " and BDCHAVE = " + k))
      w.push_back("  retencoes " + Texto(r, 2));
    for (const auto& d : c.ConsultaSQL("select * from OKA_EMP_TMOVSERDED where BDCODEMP = " + e + " and BDCHAVE = " + k))
      w.push_back("  deducoes " + Texto(d, 2));
  }
  return w;
}

// The ledger, link and orphan checks of the support.
inline void ConfereLivrosNFSe(TConexaoBanco& c) {
  EXPECT_TRUE(LivrosConferem(c));
  EXPECT_TRUE(VinculosTemDono(c));
  const auto o = OrfaosDocumentos(c);
  EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
}

// Imports prArquivos for company prEmp by the road; answers the command's output, or the findings
// of an in-process road one a line. A road that fails is told to the test.
inline std::string ImportaNFSe(TBancoTeste& prBanco, const TCasoLeiauteNFSe& k, TCaminhoNFSe prCaminho, int prEmp,
                               const std::vector<std::string>& prArquivos) {
  std::string s;
  if (prCaminho == TCaminhoNFSe::Comando) {
    std::string wArgs;
    for (const std::string& a : prArquivos) wArgs += " " + EmAspasShell(a);
    EXPECT_EQ(ExecutaEscrita(prBanco, "importar nfse --empresa " + std::to_string(prEmp) + wArgs, s), k.Retorno) << s;
    return s;
  }
  constexpr const char* cTela = "TfrImportacaoNFSeTreeView";
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  std::vector<std::string> wRetidas;
  TPackagesUtil::RegistraTela(cTela, ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", &wRetidas));
  if (prCaminho == TCaminhoNFSe::Tela) {
    TComponent wDono(nullptr);
    auto* f = new TImportacaoNFSe(&wDono, tdNFSe, false, false, true, 0);
    f->FCodEmp = prEmp;
    for (const std::string& a : prArquivos) f->FDiretorioArquivos.push_back({a, nullptr, 0});
    try {
      f->IniciaProcesso();
    } catch (const std::exception& e) {
      ADD_FAILURE() << NomeCaminhoNFSe(prCaminho) << ": " << e.what();
    }
    if (const TInconsistencias_KVT* l = f->GetInconsistencias())
      for (const auto& i : l->Itens()) s += i.FMensagem + "\n";
    for (const std::string& l : wRoteiro.ListasMostradas()) s += l + "\n";
  } else {
    TComponent wDono(nullptr);
    TImportacaoNFSeMGR* m = nullptr;
    TTipoImportacaoAutomatica wTipo = tiaNenhum;
    if (prCaminho == TCaminhoNFSe::Gerente) {
      // Created by its class name, as the screen of the layout creates it.
      std::unique_ptr<TComponent> w(TClassRegistry::CreateByName(k.Gerente, &wDono));
      m = dynamic_cast<TImportacaoNFSeMGR*>(w.get());
      EXPECT_NE(m, nullptr) << k.Gerente;
      if (!m) return s;
      w.release();
      m->Inicializa();
    } else {
      m = TImportacaoNFSeAutomaticoDBMgr::CreateMgr(&wDono, k.Provedor);
      EXPECT_NE(m->GetObjNFSeImport(), nullptr) << TImportacaoNFSeAutomaticoDBMgr::NomeClasseParser(k.Provedor);
      wTipo = tiaIntegracaoArquivosCliente;
    }
    // The company-and-period frame's species edit and entry-kind combo (no kind chosen: provided and
    // taken), and the series edit, holding the company's service defaults as the command's front end
    // fills them (without a series edit an entry takes the note's own series).
    auto* wEspecie = new TEdit(&wDono);
    wEspecie->SetText("NFSE");
    m->SetEspecie(wEspecie);
    m->SetTipoLan(new TComboBox(&wDono));
    auto* wSerie = new TEdit(&wDono);
    wSerie->SetText("A");
    m->SetSerieTela(wSerie);
    auto* wLista = new TInconsistencias_KVT(&wDono);
    m->SetInconsistenciaKVT(wLista);
    m->SetCodEmp(prEmp);
    m->SetTipoISS(k.Leiaute);
    m->setTipoImportacaoAutomatica(wTipo);
    m->FTipoImportacaoAutomatica = wTipo;
    TListaArquivosNFSe wArquivos;
    for (const std::string& a : prArquivos) wArquivos.push_back({a, 0});
    m->SetListaArquivos(&wArquivos);
    try {
      m->IniciaProcesso();
    } catch (const std::exception& e) {
      ADD_FAILURE() << NomeCaminhoNFSe(prCaminho) << ": " << e.what();
    }
    for (const auto& i : wLista->Itens()) s += i.FMensagem + "\n";
    for (const std::string& l : wRoteiro.ListasMostradas()) s += l + "\n";
  }
  TPackagesUtil::RemoveTela(cTela);
  EXPECT_TRUE(wRetidas.empty()) << wRetidas.front();
  return s;
}

// What a road stored: every column of company 3's entries after its first run, and of company 4's.
struct TGravadoCaminhoNFSe {
  std::vector<std::string> Empresa3, Empresa4;
};

// The case's files by the road on a database of their own: company 3 twice (the second run adds
// nothing and changes nothing), then company 4 by its own files (company 3's stay as they were);
// the entries the case states and the ledger and orphan checks after each run.
inline TGravadoCaminhoNFSe ExecutaCaminhoNFSe(const TCasoLeiauteNFSe& k, TCaminhoNFSe prCaminho,
                                               const std::filesystem::path& prPasta) {
  SCOPED_TRACE(NomeCaminhoNFSe(prCaminho));
  TGravadoCaminhoNFSe r;
  TBancoTeste wBanco;
  PreparaEmpresasNFSe(wBanco, k);
  if (::testing::Test::HasFatalFailure()) return r;
  TConexaoBanco& C = wBanco.Conexao();
  const auto wArquivos3 = ArquivosNFSe(k, 3, prPasta);
  const auto wArquivos4 = ArquivosNFSe(k, 4, prPasta / (std::to_string(k.Leiaute) + "-4"));
  std::string s = ImportaNFSe(wBanco, k, prCaminho, 3, wArquivos3);
  if (prCaminho == TCaminhoNFSe::Comando) {
    EXPECT_EQ(s.substr(0, s.find('\n')), k.Resumo) << s;
  }
  EXPECT_EQ(EntradasNFSe(C, 3), k.Entradas) << s;
  ConfereLivrosNFSe(C);
  r.Empresa3 = LinhasCompletasNFSe(C, 3);
  // Again: nothing stored twice, nothing changed.
  s = ImportaNFSe(wBanco, k, prCaminho, 3, wArquivos3);
  if (prCaminho == TCaminhoNFSe::Comando) {
    EXPECT_NE(s.find("notas importadas: 0;"), std::string::npos) << s;
    EXPECT_EQ(s.find("já gravadas: 0;"), std::string::npos) << s;
  }
  EXPECT_EQ(LinhasCompletasNFSe(C, 3), r.Empresa3) << s;
  ConfereLivrosNFSe(C);
  // Another company: its own files give it the same entries; company 3's stay as they were.
  s = ImportaNFSe(wBanco, k, prCaminho, 4, wArquivos4);
  // (A note of the company on both sides names company 4 itself.)
  std::vector<std::string> wEntradas4 = EntradasNFSe(C, 4);
  for (std::string& e : wEntradas4) e = StringReplace(e, cCNPJNFSeOutraPontuado, cCNPJNFSePontuado, {rfReplaceAll});
  EXPECT_EQ(wEntradas4, k.Entradas4.empty() ? k.Entradas : k.Entradas4) << s;
  EXPECT_EQ(LinhasCompletasNFSe(C, 3), r.Empresa3);
  ConfereLivrosNFSe(C);
  r.Empresa4 = LinhasCompletasNFSe(C, 4);
  return r;
}

}  // namespace escrita::teste
