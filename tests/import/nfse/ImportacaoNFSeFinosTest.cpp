// The thin NFS-e layout managers: each layout code of the dispatcher has its manager; each thin
// manager creates its parser by class name with its settings (fake parsers stand for the readers
// not built yet) and checks files by its variant; the ISSWEB nature and the national layout's city
// callback; a layout whose reader is missing refuses its files with a message.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "NFSeDuplos.h"
#include "import/framework/uImportacaoLancamentoServico.h"
#include "import/nfse/parsers/uObjNFSeImport_Opcoes.h"
#include "import/nfse/uImportacaoNFSeAbrasfDBMgr.h"
#include "import/nfse/uImportacaoNFSeComplementos.h"
#include "import/nfse/uImportacaoNFSeFinos.h"
#include "import/nfse/uImportacaoNFSePadraoDBMgr.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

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
// layout's city callback.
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
    EXPECT_EQ(static_cast<bool>(p->FOnTrataCidade), l.Extra == telNacional) << l.Classe;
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

}  // namespace ImportacaoNFSeFinosTest_
