// The thin NFS-e layout managers: each layout code of the dispatcher has its manager; each thin
// manager creates its parser by class name with its settings (fake parsers stand for the readers
// not built yet) and checks files by its variant; the ISSWEB nature and the national layout's city
// callback; a layout whose reader is missing refuses its files with a message.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "NFSeDuplos.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/framework/uImportacaoLancamentoServico.h"
#include "import/nfse/parsers/uObjNFSeImport_Opcoes.h"
#include "import/nfse/uImportacaoNFSeAbrasfDBMgr.h"
#include "import/nfse/uImportacaoNFSeComplementos.h"
#include "import/nfse/uImportacaoNFSe.h"
#include "import/nfse/uImportacaoNFSeFinos.h"
#include "import/nfse/uImportacaoNFSePadraoDBMgr.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;
using namespace escrita::teste;

namespace ImportacaoNFSeFinosTest_ {

std::unique_ptr<TImportacaoNFSeFinoMGR> CriaFino(const std::string& prClasse, TComponent* prDono) {
  std::unique_ptr<TComponent> w(TClassRegistry::CreateByName(prClasse, prDono));
  auto* m = dynamic_cast<TImportacaoNFSeFinoMGR*>(w.get());
  if (m) w.release();
  return std::unique_ptr<TImportacaoNFSeFinoMGR>(m);
}

// Every ISS code and own-layout IBGE code of the dispatcher names a class that is registered, and
// every thin manager of the table is one of them.
TEST(NFSeFinos, EveryLayoutCodeHasItsManager) {
  RegistraGerentesLeiauteNFSe();
  std::set<std::string> wDoDespachante;
  for (int c = 0; c < 100; ++c)
    if (const std::string w = TImportacaoNFSePadraoDBMgr::ClasseLayout(c); !w.empty()) wDoDespachante.insert(w);
  for (int i : {1501402, 2111300, 3104007, 3305109, 3505708, 3520509, 4113700, 4205407, 4208906})
    wDoDespachante.insert(TImportacaoNFSePadraoDBMgr::ClasseLayoutProprio(i));
  // Built by the other layout units of the import (IPM, São Paulo, Taubaté, Blumenau, Camboriú
  // have managers of their own).
  const std::set<std::string> cOutros{"TImportacaoISSIPMDBMgr", "TImportacaoNFeSaoPauloMGR", "TImportacaoNFSeTaubateMGR",
                                      "TImportacaoNFSeBlumenauDBMgr", "TImportacaoNFSeCamboriuDBMgr"};
  for (const std::string& c : wDoDespachante)
    if (!cOutros.count(c)) {
      EXPECT_TRUE(TClassRegistry::IsRegistered(c)) << c;
    }
  EXPECT_EQ(LeiautesNFSeFinos().size(), 46u);
  for (const TLeiauteNFSeFino& l : LeiautesNFSeFinos()) EXPECT_TRUE(wDoDespachante.count(l.Classe)) << l.Classe;
}

// Each thin manager, created by name as the dispatcher creates it: its class name, its parser
// created by the parser's class name, numbers kept, the Abrasf-family activity tag, the national
// layout's city callback and the NotaControl reader's.
TEST(NFSeFinos, EachCreatesItsParserWithItsSettings) {
  RegistraGerentesLeiauteNFSe();
  TParsersLeiautesFalsos wFalsos;
  TComponent wDono(nullptr);
  for (const TLeiauteNFSeFino& l : LeiautesNFSeFinos()) {
    auto m = CriaFino(l.Classe, &wDono);
    ASSERT_NE(m, nullptr) << l.Classe;
    EXPECT_EQ(m->ClassName(), l.Classe);
    EXPECT_TRUE(m->InheritsFrom(l.Classe));
    EXPECT_TRUE(m->InheritsFrom("TImportacaoNFSeMGR"));
    TObjNFSeImport* p = m->GetObjNFSeImport();
    ASSERT_NE(p, nullptr) << l.Classe;
    const std::string wFalso = NomeParserFalso(p);
    // A fake keeps the name it was created by; a built reader is the class of that name.
    if (!wFalso.empty())
      EXPECT_EQ(wFalso, l.Parser) << l.Classe;
    else
      EXPECT_TRUE(p->InheritsFrom(l.Parser)) << l.Classe << " " << p->ClassName();
    EXPECT_EQ(p->FManterNRDocOriginal, l.ManterNumeros) << l.Classe;
    if (*l.TagAtividade) {
      auto* a = dynamic_cast<TObjNFSEImport_Abrasf*>(p);
      ASSERT_NE(a, nullptr) << l.Classe;
      EXPECT_EQ(a->GetTagAtividadeElemento(), "ItemListaServico") << l.Classe;
    }
    // The city look-up: the national layout's, and the NotaControl reader's note city.
    EXPECT_EQ(static_cast<bool>(p->FOnTrataCidade),
              l.Extra == telNacional || dynamic_cast<TObjNFSeImport_NotaControl*>(p) != nullptr)
        << l.Classe;
  }
  // The two Belém managers share a parser class: only the code-49 one keeps the notes' numbers,
  // only the own-layout one takes the note's nature.
  const TLeiauteNFSeFino* b49 = LeiauteNFSeFino("TImportacaoNFSe_ISS_BELEM_PADBMGR");
  const TLeiauteNFSeFino* bProprio = LeiauteNFSeFino("timportacaonfsebelempa");
  ASSERT_TRUE(b49 && bProprio);
  EXPECT_STREQ(b49->Parser, bProprio->Parser);
  EXPECT_TRUE(b49->ManterNumeros && !bProprio->ManterNumeros);
  EXPECT_TRUE(!b49->NaturezaNota && bProprio->NaturezaNota);
}

// The file check of the own-reading path, by variant, for a file that names no company: A accepts
// silently, B accepts with the warning, C sets its format and refuses, D/E and the base refuse.
TEST(NFSeFinos, FileCheckByVariant) {
  RegistraGerentesLeiauteNFSe();
  TParsersLeiautesFalsos wFalsos;
  TComponent wDono(nullptr);
  struct TCaso {
    const char* Classe;
    bool Aceito, Aviso;
  };
  const TCaso cCasos[] = {{"TImportacaoNFSe4RSistemasDBMgr", true, false},  // A
                          {"TImportacaoNFSeConamDBMgr", true, false},       // A
                          {"TImportacaoNFSeBauhausDBMgr", true, true},      // B
                          {"TImportacaoNFSeGISSONLINEDBMgr", false, true},  // C, CSV
                          {"TImportacaoNFSeDEISSDBMgr", false, true},       // C, text
                          {"TImportacaoNFSeSIGPDBMgr", false, true},        // D
                          {"TImportacaoNFSeDIRSERTOMADOSDBMgr", false, true},  // E
                          {"TImportacaoNFSeGeisWEBDBMgr", false, true}};    // the base's
  for (const TCaso& c : cCasos) {
    auto m = CriaFino(c.Classe, &wDono);
    ASSERT_NE(m, nullptr) << c.Classe;
    TInconsistencias_KVT wLista(&wDono);
    m->SetInconsistenciaKVT(&wLista);
    m->ValidaArquivo("nota.xml");
    EXPECT_EQ(m->GetRegistroOK(), c.Aceito) << c.Classe;
    ASSERT_EQ(wLista.Count(), c.Aviso ? 1 : 0) << c.Classe;
    if (c.Aviso) {
      EXPECT_EQ(wLista.Items(0).FMensagem, "O arquivo selecionado não pertence a esta empresa!") << c.Classe;
    }
  }
}

// A layout whose reader is not registered: its manager has no parser and refuses each file with a
// message, where before nothing was read and nothing said.
TEST(NFSeFinos, LayoutWithoutReaderRefusesItsFiles) {
  RegistraGerentesLeiauteNFSe();
  // A thin layout whose reader is not built: one the fakes stand in for (gone again with them).
  std::string wGerente;
  {
    TParsersLeiautesFalsos wFalsos;
    for (const TLeiauteNFSeFino& l : LeiautesNFSeFinos())
      for (const std::string& n : wFalsos.Registrados())
        if (wGerente.empty() && n == l.Parser) wGerente = l.Classe;
  }
  if (wGerente.empty()) GTEST_SKIP() << "every thin layout has its reader";
  TComponent wDono(nullptr);
  auto m = CriaFino(wGerente, &wDono);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetObjNFSeImport(), nullptr);
  EXPECT_TRUE(m->GetSemLeitor());
  TInconsistencias_KVT wLista(&wDono);
  m->SetInconsistenciaKVT(&wLista);
  m->ValidaArquivo("/dados/nota.xml");
  EXPECT_FALSE(m->GetRegistroOK());
  ASSERT_EQ(wLista.Count(), 1);
  EXPECT_EQ(wLista.Items(0).FMensagem,
            "Leitura deste leiaute de NFS-e ainda não disponível: o arquivo /dados/nota.xml não foi importado.");
}

// The ISSWEB nature: by the entry's kind, the company's city (3513504 or another) and the withheld
// ISS.
TEST(NFSeFinos, IsswebNatureByCityKindAndWithheldIss) {
  struct TCaso {
    int TipLan, IBGE;
    const char* Retido;
    const char* Natureza;
  };
  const TCaso cCasos[] = {{0, 3513504, "12.50", "512"}, {0, 3513504, "0", "511"}, {0, 3513504, "-1", "512"},
                          {0, 4106902, "12.50", "612"}, {0, 4106902, "0", "615"},
                          {1, 3513504, "12.50", "512"}, {1, 3513504, "0", "513"}, {1, 3513504, "-1", "513"},
                          {1, 4106902, "12.50", ""},    {1, 4106902, "0", "615"}, {1, 4106902, "-1", ""}};
  for (const TCaso& c : cCasos)
    EXPECT_EQ(TImportacaoNFSeFinoMGR::NaturezaISSWEB(c.TipLan, c.IBGE, Currency::Parse(c.Retido)), c.Natureza)
        << c.TipLan << " " << c.IBGE << " " << c.Retido;
}

class NFSeFinosBanco : public ::testing::Test {
protected:
  std::unique_ptr<TBancoTeste> FBanco = std::make_unique<TBancoTeste>();
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TConexaoBanco& Con() { return FBanco->Conexao(); }
  void SetUp() override {
    LimpaRegistroNFSe();
    RegistraGerentesLeiauteNFSe();
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
  }
  void TearDown() override { FDono.reset(); }
};

// The ISSWEB manager of a company of 3513504 (the city comes from the run's company query), for a
// provided and a taken entry with withheld ISS.
TEST_F(NFSeFinosBanco, IsswebNatureOfTheRunsCompany) {
  PreparaBancoNFSe(Con(), 4106902, 27);
  Con().ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3513504, 'Cubatão', 26, 3513504)");
  TParsersLeiautesFalsos wFalsos;
  for (auto [wCidade, wTomada] : {std::pair{3513504, "512"}, std::pair{4106902, ""}}) {
    Con().ExecSQL("UPDATE TEMPRESAS SET BDCODCID = " + std::to_string(wCidade));
    auto m = CriaFino("TImportacaoNFSeISSWEBDBMgr", FDono.get());
    ASSERT_NE(m, nullptr);
    m->SetCodEmp(1);
    m->SetDataIni(EncodeDate(2024, 3, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->FTipoImportacaoAutomatica = tiaTrovo;
    m->Execute();  // no file: the run's objects and the company's city
    TImportacaoLancamentoServico H(FDono.get());
    H.SetTIPLANLay(1);
    H.SetVLRRETISSLay(Currency::Parse("3.00"));
    EXPECT_EQ(m->GetCodNatOPLeiauteProprio(H), wTomada) << wCidade;
    H.SetTIPLANLay(0);
    EXPECT_EQ(m->GetCodNatOPLeiauteProprio(H), wCidade == 3513504 ? "512" : "612") << wCidade;
  }
}

// The national layout's city callback answers the state of an IBGE code, "" for a code no city has.
TEST_F(NFSeFinosBanco, NationalCityCallbackGivesTheState) {
  PreparaBancoNFSe(Con(), 4106902, 62);
  Con().ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (4205407, 'Florianópolis', 24, 4205407)");
  auto m = CriaFino("TImportacaoNFSeNacionalDBMgr", FDono.get());
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m->GetObjNFSeImport(), nullptr);
  ASSERT_TRUE(m->GetObjNFSeImport()->FOnTrataCidade);
  std::string wRetorno;
  EXPECT_EQ(m->GetObjNFSeImport()->FOnTrataCidade("Florianópolis", "", "4205407", wRetorno), "SC");
  EXPECT_EQ(m->GetObjNFSeImport()->FOnTrataCidade("", "", "9999999", wRetorno), "");
  EXPECT_EQ(m->GetObjNFSeImport()->FOnTrataCidade("", "", "42'05", wRetorno), "");
}

// The dispatcher hands each thin manager its screen options: the date choice (not at code 63,
// whose manager then takes the issue date), Barueri's clients flag; the parser settings that follow
// from them when the run builds its objects.
TEST_F(NFSeFinosBanco, DispatcherOptionsReachTheParsers) {
  TParsersLeiautesFalsos wFalsos;
  TRadioGroup_Padrao_KVT wData(FDono.get());
  wData.SetItemIndex(1);
  struct TCaso {
    int Codigo;
    std::function<void(TObjNFSeImport*)> Confere;
  };
  const TCaso cCasos[] = {
      {27, [](TObjNFSeImport* p) { EXPECT_TRUE(dynamic_cast<TObjNFSeImport_NotaControl*>(p)->wDataFixa); }},
      {63, [](TObjNFSeImport* p) { EXPECT_FALSE(dynamic_cast<TObjNFSeImport_NotaControl*>(p)->wDataFixa); }},
      {37, [](TObjNFSeImport* p) { EXPECT_EQ(dynamic_cast<TObjNFSEImport_EGOVERNE*>(p)->GetTagData(), "DataRecibo"); }},
      {28, [](TObjNFSeImport* p) { EXPECT_EQ(dynamic_cast<TObjNFSeImport_SIGISS*>(p)->GetTagData(), "DataPrestacaoNFe"); }},
      {62, [](TObjNFSeImport* p) { EXPECT_EQ(dynamic_cast<TObjNFSeImport_Nacional*>(p)->GetTagData(), "Competencia"); }},
      {65, [](TObjNFSeImport* p) { EXPECT_EQ(dynamic_cast<TObjNFSEImport_Abrasf*>(p)->GetTagDataNF(), "Competencia"); }},
      {66,
       [](TObjNFSeImport* p) {
         auto* u = dynamic_cast<TObjNFSeImport_UneCont*>(p);
         EXPECT_EQ(u->GetIndexData(), 1);
         EXPECT_TRUE(static_cast<bool>(u->FOnParcelamento));
       }},
      {64, [](TObjNFSeImport* p) { EXPECT_EQ(dynamic_cast<TObjNFSeImport_ESiat*>(p)->GetTagData(), "tsCpt"); }}};
  PreparaBancoNFSe(Con(), 4106902, 0);
  for (const TCaso& c : cCasos) {
    auto* d = TImportacaoNFSePadraoDBMgr::CreateMgr(FDono.get());
    d->SetCodEmp(1);
    d->SetDataIni(EncodeDate(2024, 3, 1));
    d->SetDataFim(EncodeDate(2024, 3, 31));
    d->SetDTEmissao(&wData);
    d->SetTipoISS(c.Codigo);
    d->setTipoImportacaoAutomatica(tiaTrovo);
    d->FTipoImportacaoAutomatica = tiaTrovo;
    d->Execute();
    auto* m = dynamic_cast<TImportacaoNFSeFinoMGR*>(d->GetDaoImportacaoISSPadrao());
    ASSERT_NE(m, nullptr) << c.Codigo;
    ASSERT_NE(m->GetObjNFSeImport(), nullptr) << c.Codigo;
    c.Confere(m->GetObjNFSeImport());
  }
  // Barueri, the own layout of its city: the clients flag and the company's municipal registration.
  Con().ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3505708, 'Barueri', 26, 3505708)");
  Con().ExecSQL("UPDATE TEMPRESAS SET BDCODCID = 3505708");
  auto* d = TImportacaoNFSePadraoDBMgr::CreateMgr(FDono.get());
  d->SetCodEmp(1);
  d->SetDataIni(EncodeDate(2024, 3, 1));
  d->SetDataFim(EncodeDate(2024, 3, 31));
  d->SetTipoISS(21);
  d->SetImportacaoClientes(true);
  d->SetCodIBGELayout(3505708);
  d->setTipoImportacaoAutomatica(tiaTrovo);
  d->FTipoImportacaoAutomatica = tiaTrovo;
  d->Execute();
  auto* m = dynamic_cast<TImportacaoNFSeFinoMGR*>(d->GetDaoImportacaoISSPadrao());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->ClassName(), "TImportacaoNFSeBarueri");
  EXPECT_TRUE(m->GetEhImpCli());
  auto* p = dynamic_cast<TObjNFSEImport_Barueri*>(m->GetObjNFSeImport());
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->GetImportacaoClientes());
  EXPECT_EQ(p->GetInscMun(), "12.345-6");
}

// What a run of the UneCont file with installments left: the database, the installment rows, and,
// when the review opened, the numbers of the entries held in memory and the entries staged.
struct TRunParcelas {
  std::map<std::string, std::vector<std::string>> Retrato;
  std::vector<std::string> Parcelas;
  std::vector<std::string> NaMemoria;
  int Encenados = 0;
};

// Five notes issued by the company (layout 66, UneCont), two of them with their installments in
// the file (901: two, 904: three), imported through the review with the service entries in packets
// of prPacote (0: held in memory), twice.
TRunParcelas ImportaParcelas(int prPacote) {
  SCOPED_TRACE("packet " + std::to_string(prPacote));
  TBancoTeste b;
  TConexaoBanco& c = b.Conexao();
  PreparaBancoNFSe(c, 3550308, 66);
  // A company of São Paulo with the natures of services provided in the state: the completion of
  // cities and natures has nothing to change (no flushed entry comes back for it).
  c.ExecSQL("UPDATE TEMPRESAS SET BDCODUF = 26 WHERE BDCODEMP = 1");
  for (const char* n : {"5933000", "6933000"})
    c.ExecSQL(std::string("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (") + n + ", '" +
              std::string(n).substr(0, 4) + "')");
  RegistraGerentesLeiauteNFSe();
  const TPacoteSessao wPacote(prPacote);
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  TRunParcelas w;
  TRevisaoNFSeSemTela wRevisao([&w](TLancamentoServicoMGR& prServicos) {
    if (w.Encenados > 0) return;
    for (prServicos.First(); !prServicos.Eof(); prServicos.Next())
      w.NaMemoria.push_back(prServicos.CampoTexto("BDNUMDOCINI"));
    std::sort(w.NaMemoria.begin(), w.NaMemoria.end());
    w.Encenados = prServicos.QtdEncenados();
  });
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez == 0 ? "first run" : "second run");
    ImportaNFSeMarcoPelaRevisao(1, {std::string(ESCRITA_FIXTURES_DIR) + "/nfse/unecont/parcelas.xml"});
    EXPECT_TRUE(wRevisao.Retidas().empty()) << wRevisao.Retidas().front();
    EXPECT_TRUE(LivrosConferem(c));
    const auto o = OrfaosDocumentos(c);
    EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
  }
  w.Retrato = RetratoBanco(c);
  w.Parcelas = LinhasTextoColunas(
      c, "select s.BDNUMDOCINI, p.BDPARCELAPAR, p.BDDATAVENCTOPAR, p.BDVALORPAR from OKA_EMP_TMOVSERPAR p join "
         "OKA_EMP_TMOVSER s on s.BDCODEMP = p.BDCODEMP and s.BDCHAVE = p.BDCHAVE order by 1, 2");
  return w;
}

// The installments of the file reach the notes they name (the records are keyed by the note's
// number, participant document and name); staged in packets of two, without bringing the other
// staged entries back into memory, and the rows are those of the run in memory.
TEST(NFSeUneContSessao, InstallmentsReachTheirStagedNotesAndTheOthersStayStaged) {
  const TRunParcelas wMemoria = ImportaParcelas(0);
  const TRunParcelas wSessao = ImportaParcelas(2);
  EXPECT_EQ(DiferencasRetrato(wMemoria.Retrato, wSessao.Retrato), "");
  EXPECT_EQ(wSessao.Parcelas, wMemoria.Parcelas);
  // Each note's installments as the file gives them.
  EXPECT_EQ(wMemoria.Parcelas,
            (std::vector<std::string>{"901|1|05/04/2024|300", "901|2|05/05/2024|300", "904|1|10/04/2024|300",
                                      "904|2|10/05/2024|300", "904|3|10/06/2024|300"}));
  // Notes 902 and 903, flushed with their packets and named by no installment record, stayed staged;
  // 901 and 904 came back for their installments, 905 is the packet held.
  EXPECT_EQ(wSessao.NaMemoria, (std::vector<std::string>{"901", "904", "905"}));
  EXPECT_EQ(wSessao.Encenados, 5);
}

}  // namespace ImportacaoNFSeFinosTest_
