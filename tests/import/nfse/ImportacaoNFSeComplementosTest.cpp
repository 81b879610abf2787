// The layouts that add a complement row to each service entry they write, run as a user runs them
// (the import front end, the dispatcher by the company's city, the review screen confirming), with
// fake parsers standing for their readers: Thema's document type, Florianópolis's CST, CFPS and
// indicator (and its foreign participants), DSF's taxation, operation and kind of payment. The
// stored rows after the import, again for the same notes and for a second company; the ledger and
// orphan checks after each run.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "NFSeDuplos.h"
#include "entries/taxdata/iss/uOKA_EMP_TMOVSERDSFNET.h"
#include "entries/taxdata/iss/uOKA_EMP_TMOVSERINDISS_DSF.h"
#include "entries/taxdata/iss/uOKA_EMP_TMOVSERTHEMA.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfse/uImportacaoNFSe.h"
#include "import/nfse/uImportacaoNFSeAbrasfDBMgr.h"
#include "import/nfse/uImportacaoNFSeComplementos.h"
#include "import/nfse/uImportacaoNFSePadraoDBMgr.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;
using namespace escrita::teste;

namespace ImportacaoNFSeComplementosTest_ {

constexpr const char* cEmpresa1 = "11.222.333/0001-81";
constexpr const char* cEmpresa2 = "44.555.666/0001-99";
constexpr const char* cPrestador = "12.345.678/0001-95";
constexpr const char* cTela = "TfrImportacaoNFSeTreeView";

std::vector<std::string> Linhas(TConexaoBanco& c, const std::string& prSQL) {
  std::vector<std::string> r;
  for (const auto& l : c.ConsultaSQL(prSQL)) {
    std::string w;
    for (size_t i = 0; i < l.size(); ++i) {
      if (i) w += "|";
      w += l[i].IsNull() ? "-" : l[i].AsString();
    }
    r.push_back(w);
  }
  return r;
}

void Confere(TConexaoBanco& c) {
  EXPECT_TRUE(LivrosConferem(c));
  EXPECT_TRUE(VinculosTemDono(c));
  const auto o = OrfaosDocumentos(c);
  EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
}

TCLIENTES_FORNECEDORES Pessoa(const std::string& prDoc, const std::string& prNome, const std::string& prUF,
                              const std::string& prPais = "") {
  TCLIENTES_FORNECEDORES p;
  p.bdCNPJCPF = prDoc;
  p.bdNOME = prNome;
  p.bdUF = prUF;
  p.bdPAIS = prPais;
  return p;
}

class NFSeComplementos : public ::testing::Test {
protected:
  std::unique_ptr<TBancoTeste> FBanco = std::make_unique<TBancoTeste>();
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  std::unique_ptr<TParsersLeiautesFalsos> FFalsos;
  std::vector<std::string> FRetidas;
  std::string FArquivo;

  TConexaoBanco& Con() { return FBanco->Conexao(); }
  void SetUp() override {
    LimpaRegistroNFSe();
    RegistraGerentesLeiauteNFSe();
    // The notes come from the test's registry: the built readers give way to fakes here.
    FFalsos = std::make_unique<TParsersLeiautesFalsos>(true);
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    TPackagesUtil::RegistraTela(cTela, ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", &FRetidas));
    FArquivo = FBanco->Arquivo() + ".nota.xml";
    std::ofstream(FArquivo) << "<x/>";
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela(cTela);
    FFalsos.reset();
    std::remove(FArquivo.c_str());
  }
  // The company's city linked to the layout code, the provider registered.
  void Prepara(int prIBGE, int prLayout) {
    if (prIBGE == 4205407)
      Con().ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (4205407, 'Florianópolis', 24, 4205407)");
    PreparaBancoNFSe(Con(), prIBGE, prLayout);
    Con().ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (47, 'Prestador', "
                  "'12.345.678/0001-95', 3550308)");
  }
  // An import of company prEmp over March 2024 through the front end, confirmed on the review
  // screen; the ledger and orphan checks after it.
  void Importa(int prEmp, const std::vector<TNF_SERV>& prNotas) {
    RegistroNFSe().NotasDoParser = prNotas;
    const std::string wTomador = prEmp == 1 ? cEmpresa1 : cEmpresa2;
    for (TNF_SERV& n : RegistroNFSe().NotasDoParser)
      if (n.wIdCliente.empty()) n.wIdCliente = wTomador;
    ImportaNFSeMarcoPelaRevisao(prEmp, {FArquivo});
    EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
    Confere(Con());
  }
};

TNF_SERV Nota(const std::string& prNumero, Currency prValor) {
  TNF_SERV n = NotaTomada(prNumero, "05/03/2024", prValor, cPrestador);
  n.wBaseISSQN = prValor;
  return n;
}

// Thema: the notes of one entry (the same note read twice) leave one row with document type 1;
// imported again, and for a second company, each entry keeps one row under its final key.
TEST_F(NFSeComplementos, ThemaOneRowPerEntryWithDocumentTypeOne) {
  Prepara(4106902, 19);
  RegistroNFSe().PessoasDoParser = {{cPrestador, Pessoa(cPrestador, "Prestador", "SP")}};
  const std::vector<TNF_SERV> wNotas{Nota("901", Currency(100)), Nota("901", Currency(100)), Nota("902", Currency(40))};
  Importa(1, wNotas);
  const std::string cSQL =
      "select s.BDCODEMP, s.BDNUMDOCINI, t.BDCODDOC from OKA_EMP_TMOVSER s left join OKA_EMP_TMOVSERTHEMA t on "
      "t.BDCODEMP = s.BDCODEMP and t.BDCHAVE = s.BDCHAVE order by s.BDCODEMP, s.BDNUMDOCINI";
  const std::vector<std::string> cUma{"1|901|1", "1|902|1"};
  EXPECT_EQ(Linhas(Con(), cSQL), cUma);
  EXPECT_EQ(Linhas(Con(), "select count(*) from OKA_EMP_TMOVSERTHEMA"), std::vector<std::string>{"2"});
  Importa(1, wNotas);
  EXPECT_EQ(Linhas(Con(), cSQL), cUma);
  Importa(2, wNotas);
  EXPECT_EQ(Linhas(Con(), cSQL), (std::vector<std::string>{"1|901|1", "1|902|1", "2|901|1", "2|902|1"}));
  EXPECT_EQ(Linhas(Con(), "select count(*) from TMP_OKA_EMP_TMOVSERTHEMA_TEMP"), std::vector<std::string>{"0"});
}

// Thema's screen and grid: the edit's type stored (null when empty); a type shown by its registry
// row, " - " without one, 0 and empty unchanged.
TEST_F(NFSeComplementos, ThemaScreenAndGrid) {
  Con().ExecSQL("INSERT INTO OKA_BASE_TTABTIPODOCTHEMA (BDCODDOC, BDCODDOCEXP, BDDESCRICAO) VALUES (1, 'NF', 'Nota fiscal')");
  Con().ExecSQL("INSERT INTO OKA_EMP_TMOVSERTHEMA (BDCODEMP, BDCHAVE, BDCODDOC) VALUES (1, 7, 1)");
  TComponent wDono(nullptr);
  auto* d = TOKA_EMP_TMOVSERTHEMAMGR::CreateMgr(&wDono, true, false);
  d->CommandText("select * from OKA_EMP_TMOVSERTHEMA where BDCODEMP = 1 and BDCHAVE = 7", eaOpen);
  TEdit_Codigo_Search_KVT wEdit(&wDono);
  d->SetCodDocThema(&wEdit);
  d->CarregarDados();
  EXPECT_EQ(wEdit.GetCodigo(), 1);
  // The screen's manager keeps its rows in memory: an emptied edit empties the type.
  wEdit.SetText("");
  d->Edit();
  d->SetDados();
  d->Post();
  EXPECT_TRUE(d->FieldByName("BDCODDOC").AsVariant().IsNull());
  EXPECT_EQ(d->GetCODDOC(), 0);
  for (auto [wConteudo, wMostra] : {std::pair{"1", "NF - Nota fiscal"}, std::pair{"5", " - "}, std::pair{"0", "0"},
                                    std::pair{"", ""}, std::pair{"1'", "1'"}}) {
    std::string w = wConteudo;
    d->OnGridItensMostraDado("bdcoddoc", false, w);
    EXPECT_EQ(w, wMostra) << wConteudo;
  }
}

// Florianópolis (own layout of its city): two notes of one entry give one row, from the first
// note (its CST, and its CFPS "1234" sought as "1.234"); a CST or CFPS the registries lack leaves
// the id empty; the indicator is the front end's (item 0 by default). A foreign person whose file
// document is no CPF/CNPJ is registered without document when its country is registered, except
// the registry's country 30.
TEST_F(NFSeComplementos, FlorianopolisIndicatorRowsAndForeignParticipants) {
  Prepara(4205407, 21);
  Con().ExecSQL("INSERT INTO OKA_BASE_TCST (BDID, BDCODCST, BDDESCCST) VALUES (71, 1, 'Tributada')");
  Con().ExecSQL("INSERT INTO OKA_BASE_TCFPS (BDID, BDCODCFPS, BDDESCCFPS) VALUES (81, 1234, 'Prestação')");
  Con().ExecSQL("INSERT INTO TPAIS (BDCODPAIS, BDDESCPAIS, BDCODSPED) VALUES (40, 'ARGENTINA', 639)");
  Con().ExecSQL("INSERT INTO TPAIS (BDCODPAIS, BDDESCPAIS, BDCODSPED) VALUES (30, 'ALEMANHA', 230)");
  TNF_SERV a = Nota("701", Currency(100));
  a.wCST = "1";
  a.wCFPS = "1234";
  a.wCodAtv = "0107";
  TNF_SERV a2 = a;
  a2.wCST = "9";
  a2.wCFPS = "9999";
  TNF_SERV b = Nota("702", Currency(50));
  b.wCST = "8";
  b.wCFPS = "77777777";
  TNF_SERV ar = NotaTomada("703", "06/03/2024", Currency(30), "EXT-AR-1");
  ar.wBaseISSQN = Currency(30);
  TNF_SERV de = NotaTomada("704", "06/03/2024", Currency(20), "EXT-DE-1");
  de.wBaseISSQN = Currency(20);
  RegistroNFSe().PessoasDoParser = {{cPrestador, Pessoa(cPrestador, "Prestador", "SP")},
                                    {"EXT-AR-1", Pessoa("EXT-AR-1", "Proveedor Argentino", "EX", "639")},
                                    {"EXT-DE-1", Pessoa("EXT-DE-1", "Lieferant Deutschland", "EX", "230")}};
  Importa(1, {a, a2, b, ar, de});
  EXPECT_EQ(Linhas(Con(), "select s.BDNUMDOCINI, i.BDIDCST, i.BDIDCFPS, i.BDINDICADORISS from OKA_EMP_TMOVSER s join "
                          "OKA_EMP_TMOVSERINDISS i on i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE where "
                          "s.BDNUMDOCINI in ('701', '702') order by s.BDNUMDOCINI"),
            (std::vector<std::string>{"701|71|81|0", "702|-|-|0"}));
  EXPECT_EQ(Linhas(Con(), "select count(*) from OKA_EMP_TMOVSERINDISS i join OKA_EMP_TMOVSER s on s.BDCODEMP = "
                          "i.BDCODEMP and s.BDCHAVE = i.BDCHAVE where s.BDNUMDOCINI = '701'"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(Linhas(Con(), "select BDNOMETER, coalesce(BDCGCTER, '') from TTERCEIRO where BDNOMETER in ('Proveedor "
                          "Argentino', 'Lieferant Deutschland') order by BDNOMETER"),
            std::vector<std::string>{"Proveedor Argentino|"});
}

TEST(NFSeFlorianopolis, CfpsSoughtWithAPointAfterItsFirstDigit) {
  EXPECT_EQ(TImportNFSeFlorianopolis::CodigoCFPS("1234"), "1.234");
  EXPECT_EQ(TImportNFSeFlorianopolis::CodigoCFPS(" 123456 "), "1.2345");
  EXPECT_EQ(TImportNFSeFlorianopolis::CodigoCFPS("7"), "7.");
  EXPECT_EQ(TImportNFSeFlorianopolis::CodigoCFPS(""), "");
}

// The indicator chosen on the front end reaches the rows; without a combo, item 0.
TEST_F(NFSeComplementos, FlorianopolisIndicatorFromTheFrontEnd) {
  Prepara(4205407, 21);
  RegistroNFSe().PessoasDoParser = {{cPrestador, Pessoa(cPrestador, "Prestador", "SP")}};
  TComponent wDono(nullptr);
  TComboBox wIndicador(&wDono);
  for (const char* t : {"1 - PJ", "2 - ST", "3 - Ajustes"}) wIndicador.Items()->Add(t);
  wIndicador.SetItemIndex(2);
  auto* d = TImportacaoNFSePadraoDBMgr::CreateMgr(&wDono);
  d->SetCodEmp(1);
  d->SetDataIni(EncodeDate(2024, 3, 1));
  d->SetDataFim(EncodeDate(2024, 3, 31));
  d->SetTipoISS(21);
  d->SetIndicadorISSFlorianopolis(&wIndicador);
  d->setTipoImportacaoAutomatica(tiaTrovo);
  d->FTipoImportacaoAutomatica = tiaTrovo;
  RegistroNFSe().NotasDoParser = {Nota("705", Currency(10))};
  RegistroNFSe().NotasDoParser[0].wIdCliente = cEmpresa1;
  d->Execute();
  auto* f = dynamic_cast<TImportNFSeFlorianopolis*>(d->GetDaoImportacaoISSPadrao());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->GetIndicadorISS(), 2);
  ASSERT_EQ(f->GetDadosIndISS()->RecordCount(), 1);
  EXPECT_EQ(f->GetDadosIndISS()->GetINDICADORISS(), 2);
  d->SetIndicadorISSFlorianopolis(nullptr);
  d->Execute();
  f = dynamic_cast<TImportNFSeFlorianopolis*>(d->GetDaoImportacaoISSPadrao());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->GetIndicadorISS(), 0);
  // The frame the host asks for the company's city (as the company's registry has it now).
  Con().ExecSQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (1, 202001)");
  std::unique_ptr<TComponent> wFrame(GetFrameISSPadraoProprio(&wDono, 1, 202403));
  auto* fr = dynamic_cast<TfrmDadosFlorianopolis*>(wFrame.get());
  ASSERT_NE(fr, nullptr);
  EXPECT_EQ(fr->lbIndicadorISS->Caption(), "Indicador:");
  ASSERT_EQ(fr->cbIndicadorISS->Items()->Count(), 3);
  EXPECT_EQ(fr->cbIndicadorISS->Items()->Strings(2), "3 - Ajustes");
}

// DSF: one row per written entry under its final key (also when two notes land in one entry); "a"
// (any case) gives kind 0, any other text 1;
// a taxation code the table lacks leaves its column empty and still writes the row; again and for
// a second company, one row per entry.
TEST_F(NFSeComplementos, DsfRowsWithTaxationOperationAndKindOfPayment) {
  Prepara(4106902, 24);
  Con().ExecSQL("INSERT INTO OKA_BASE_TTABTRIBCAM (BDCODTRIBCAM, BDCODEXP, BDDESCRICAO) VALUES (3, 'T', 'Tributado')");
  Con().ExecSQL("INSERT INTO OKA_BASE_TTABOPECAM (BDCODOPECAM, BDCODEXP, BDDESCRICAO) VALUES (5, 'A', 'Sem dedução')");
  RegistroNFSe().PessoasDoParser = {{cPrestador, Pessoa(cPrestador, "Prestador", "SP")}};
  TNF_SERV a = Nota("601", Currency(100));
  a.wTributacaoNF2 = "T";
  a.wOperacaoNF = "A";
  a.wTipoRecolhimento = "a";
  TNF_SERV b = Nota("602", Currency(50));
  b.wTributacaoNF2 = "Z";
  b.wOperacaoNF = "A";
  b.wTipoRecolhimento = "R";
  TNF_SERV c = Nota("603", Currency(20));
  c.wTipoRecolhimento = "A";
  const std::string cSQL =
      "select s.BDCODEMP, s.BDNUMDOCINI, d.BDCODTRIBCAM, d.BDCODOPECAM, d.BDTIPORECOLHE from OKA_EMP_TMOVSER s left "
      "join OKA_EMP_TMOVSERCAMPINAS d on d.BDCODEMP = s.BDCODEMP and d.BDCHAVE = s.BDCHAVE order by s.BDCODEMP, "
      "s.BDNUMDOCINI";
  // The note 601 read twice lands in one entry, which keeps one row.
  Importa(1, {a, a, b, c});
  const std::vector<std::string> cUma{"1|601|3|5|0", "1|602|-|5|1", "1|603|-|-|0"};
  EXPECT_EQ(Linhas(Con(), cSQL), cUma);
  Importa(1, {a, b, c});
  EXPECT_EQ(Linhas(Con(), cSQL), cUma);
  Importa(2, {a, b});
  EXPECT_EQ(Linhas(Con(), "select count(*) from OKA_EMP_TMOVSERCAMPINAS"), std::vector<std::string>{"5"});
  EXPECT_EQ(Linhas(Con(), "select count(*) from TMP_OKA_EMP_TMOVSERCAMPINAS_TEMP"), std::vector<std::string>{"0"});
  EXPECT_EQ(TImportacaoNFSeDSFNETDBMgr::TipoRecolhimento(""), 1);
}

// The DSF screen: the stored codes shown in the two lookup combos and the kind in its combo;
// saving writes the chosen items back.
TEST_F(NFSeComplementos, DsfScreen) {
  Con().ExecSQL("INSERT INTO OKA_EMP_TMOVSERCAMPINAS (BDCODEMP, BDCHAVE, BDCODTRIBCAM, BDCODOPECAM, BDTIPORECOLHE) "
                "VALUES (1, 9, 3, 5, 1)");
  TComponent wDono(nullptr);
  auto* d = TOKA_EMP_TMOVSERDSFNETMGR::CreateMgr(&wDono, true, false);
  d->CommandText("select * from OKA_EMP_TMOVSERCAMPINAS where BDCODEMP = 1 and BDCHAVE = 9", eaOpen);
  TComboBox_Loockup_Padrao_KVT wTrib(&wDono), wOpe(&wDono);
  TComboBox wTipo(&wDono);
  for (int k : {3, 4}) wTrib.AddItemChave("trib " + std::to_string(k), Variant(k));
  for (int k : {5, 6}) wOpe.AddItemChave("ope " + std::to_string(k), Variant(k));
  wTipo.Items()->Add("0 - Antecipado");
  wTipo.Items()->Add("1 - Retido");
  d->SetCODTRIBCAM_MGR(&wTrib);
  d->SetCODOPECAM_MGR(&wOpe);
  d->SetTIPORECOLHE_MGR(&wTipo);
  d->CarregarDados();
  EXPECT_EQ(wTrib.GetKeyValue().AsInt64Def(), 3);
  EXPECT_EQ(wOpe.GetKeyValue().AsInt64Def(), 5);
  EXPECT_EQ(wTipo.ItemIndex(), 1);
  wTrib.SetKeyValue(Variant(4));
  wOpe.SetKeyValue(Variant(6));
  wTipo.SetItemIndex(0);
  d->Edit();
  d->SetDados();
  d->Post();
  EXPECT_EQ(Linhas(Con(), "select BDCODTRIBCAM, BDCODOPECAM, BDTIPORECOLHE from OKA_EMP_TMOVSERCAMPINAS where BDCHAVE = 9"),
            std::vector<std::string>{"4|6|0"});
  EXPECT_EQ(TOKA_EMP_TMOVSERDSFNETMGR::CreateMgrFirst0(&wDono, true)->GetTypePost(), tpFirst0);
}

}  // namespace ImportacaoNFSeComplementosTest_
