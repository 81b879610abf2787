// The product-line writers driven as an importer drives them: the note's header by the header
// writer, each product line by the incoming product-line writer (which creates the item line of its
// nature through the item writer), the importer's record of the item amounts, then the review
// confirms the headers with the server's keys. And the CFOP conversion plan the writers match their
// lines against: rows created through the plan managers, loaded by the caller's class name.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/uTCADPRO_VINCDBMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "platform/kvt/dao/Conexao.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uVarAliqICMS.h"
#include "import/framework/uImportacaoItemLancamentoEntSai.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOCFOPDBMGR.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/ConsultaTeste.h"

using namespace escrita;

namespace ImportacaoLinhasProdutoTest_ {

// Parses amounts written with a decimal point, while the listings of Linhas show them with a
// comma: M("1234.56") is read back from the table as "1234,56".
Currency M(const char* v) { return Currency::Parse(v); }

// The concrete goods item writer of these tests.
class TItemLinhasProdutoCaso : public TImportacaoItemLancamentoEntSai {
  KVT_CLASS(TItemLinhasProdutoCaso, TImportacaoItemLancamentoEntSai)

public:
  using TImportacaoItemLancamentoEntSai::TImportacaoItemLancamentoEntSai;
  // The three creation hooks make the same call, so the declaration data are created alike
  // whichever hook asks for them, for the direction EhSaida() reports.
  void CriaDAOImpostoRetSP() override { CriaDadosDeclaracoes(EhSaida(), false); }
  void CriaDAOIsentasOutrasDapi() override { CriaDadosDeclaracoes(EhSaida(), false); }
  void CriaDAOQuadro48() override { CriaDadosDeclaracoes(EhSaida(), false); }
};

// Counts the destruction of the components it watches.
class TVigiaLiberacoes : public TComponent {
public:
  TVigiaLiberacoes() : TComponent(nullptr) {}
  // FreeNotification makes the watched component report its own destruction to this object
  // although neither owns the other. It has to be asked for before the destruction that is to be
  // counted.
  void Vigia(TComponent* c) { c->FreeNotification(this); }
  // Keyed by address, and the address is never dereferenced, so it can still be looked up once the
  // component is gone. operator[] gives 0 for a component not freed, which lets a test compare
  // with 0 directly.
  std::map<const TComponent*, int> Liberados;

protected:
  // Insertions arrive through this method too, so the count goes up on opRemove alone. A count of
  // 2 would show a double release.
  void Notification(TComponent* c, TOperation o) override {
    TComponent::Notification(c, o);
    if (o == opRemove) ++Liberados[c];
  }
};

// Base data come from SetUp, and a run's managers and writers from NovaExecucao, which a test
// calls before Cabecalho, Item or FProd. Cabecalho gives the provisional key the lines are
// recorded under, and Confirma closes the run by swapping it for the server's key and committing.
// Rows stay in the database between runs of one test, so a second run shows whether state leaks.
class ImportacaoLinhasProduto : public ::testing::Test {
protected:
  // Members are destroyed in reverse order: declared first, the database outlives FDono and the
  // managers below it that work on its connection. FInstala likewise goes before the FRoteiro it
  // was built on.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  // These pointers own nothing. They refer to the latest run, whose objects belong to FSessao
  // directly or through H and I, and FSessao belongs to FDono; an earlier run's objects live on
  // until the test ends.
  TComponent* FSessao = nullptr;
  TLancamentoEntradaMGR* H = nullptr;
  TLancamentoItemEntradaMGR* I = nullptr;
  TOKA_EMP_TMOVPROENTMGR* P = nullptr;
  TImportacaoLancamentoEntrada* FCab = nullptr;
  TItemLinhasProdutoCaso* FItem = nullptr;
  TImportacaoMovProEnt* FProd = nullptr;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (1, 'SP', 3550308, 26)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (3, 'Outra', 3550308, 26)");
    // The CNPJ is stored with its punctuation, while Cabecalho gives the bare digits
    // 12345678000190 of the same number.
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Fornecedor', "
        "'12.345.678/0001-90', 3550308)");
    // UPDATE OR INSERT works whether or not the database already holds model 55; a plain INSERT
    // would fail on an existing key.
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    // Two variations of 5102 share the classification; 6102 another one.
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (5102000, '5102')");
    // Same classification as 5102000 under another code. The plan tests need the pair: a plan row
    // on 5102000 has to match a line of 5102001.
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (5102001, '5102')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (6102000, '6102')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (1403000, '1403')");
    // A heading of the NCM table and two NCMs under it.
    SQL("INSERT INTO TNCM (BDNCMPROD, BDCLASSIFICACAO, BDNOMENCM) VALUES (1, '8471', 'Máquinas')");
    // The classification begins with the heading's "8471", so a plan row that names NCM 1 covers
    // this one by prefix.
    SQL("INSERT INTO TNCM (BDNCMPROD, BDCLASSIFICACAO, BDNOMENCM) VALUES (2, '8471.30.12', 'Portáteis')");
  }

  // Builds a fresh tree of managers and writers without clearing the database, so the second run
  // of a test starts with new objects over the first run's rows. The order matters: each manager
  // needs its owner, and each writer is handed managers that already exist.
  void NovaExecucao() {
    FSessao = new TComponent(FDono.get());
    H = TLancamentoEntradaMGR::CreateMgr(FSessao, true, true, true);
    I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
    H->AddAggregateDAO(I);
    auto* V = TVarAliqICMSMGR::CreateMgr(I, true, false, true, false, ttmEnt);
    I->AddAggregateDAO(V);
    P = TOKA_EMP_TMOVPROENTMGR::CreateMgr(I, true, true);
    I->AddAggregateDAO(P);
    auto* N = TNaturezaOperacaoMGR::CreateMGR(FSessao, false);
    N->CommandText("select * from OKA_BASE_TNATOP");
    I->SetDAONaturezaOperacao(N);
    FCab = new TImportacaoLancamentoEntrada(FSessao);
    FCab->SetDAOLancamento(H);
    FItem = new TItemLinhasProdutoCaso(FSessao);
    FItem->SetDAOItem(I);
    FItem->SetDAOLancPadrao(H);
    FProd = new TImportacaoMovProEnt(FSessao);
    FProd->SetDAOMovProd(P);
    FProd->SetImportacaoItemPadrao(FItem);
  }

  // Returns the provisional key of the new header. It is good for recording lines until Confirma,
  // which replaces it with the server's key.
  int Cabecalho(int prEmp, int prNumero) {
    FCab->InicializaVariaveis();
    FCab->SetCodEmpLay(prEmp);
    FCab->SetNumDocIniLay(Variant(prNumero));
    FCab->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    FCab->SetEspecieLay("NFE");
    FCab->SetSerieLay("1");
    FCab->SetModeloLay("55");
    FCab->SetAltCodTerLay(0);
    FCab->SetCNPJTerLay("12345678000190");
    // Year and month of the entry, here those of the emission date: 5 March 2024 gives 202403.
    FCab->SetRefLanLay(202403);
    FCab->SetRegistro(false, false);
    // Read while the new header is still the current record, before Post.
    const int wChave = FCab->GetChaveLancamento();
    H->Post();
    return wChave;
  }

  // The importer's record of a line's amounts on the item line of its nature.
  void Item(int prEmp, int prChave, int prNat, const char* prContab, bool prSimples = false) {
    // The reset comes first, so that nothing of the previous item remains in the writer; the
    // setters after it give this item's values.
    FItem->InicializaVariaveis();
    FItem->SetCodEmpLay(prEmp);
    FItem->SetChaveLay(prChave);
    FItem->SetCodNatLay(prNat);
    FItem->SetVlrContabLay(M(prContab));
    FItem->SetRegistro(false, false, false, false);
    // Runs after SetRegistro has made the item record and before its Post. Items recorded without
    // the flag skip this step.
    if (prSimples) FItem->SetSimplesNacional();
    FItem->SetValorNota(false);
    I->Post();
    FItem->InsertKey();
    FItem->SetVarAliquotaICMSAux();
  }

  // Gives each header its server key, commits, then checks the books, the links and orphaned
  // document rows. The ASSERT inside leaves this method only, not the test that called it.
  void Confirma() {
    // The keys are collected before any is changed: SetChaveServidor rewrites the key of the
    // record it stands on, which would disturb a walk over the same records.
    std::vector<std::pair<int, int>> wLinhas;
    for (H->First(); !H->Eof(); H->Next())
      wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
    for (auto [e, k] : wLinhas) {
      ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, TLancamentoEntradaMGR::GetChaveLancamento(e, 0, 1));
    }
    // One commit for the whole run, after the last header has its server key. The checks and
    // listings that follow go through the test's own connection.
    H->CommitRetanning();
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // One text per row, with the columns parted by "|". A column that was not written shows as "-",
  // a stored zero amount as "0,00", and the expected lists rely on that difference.
  std::vector<std::string> Linhas(const std::string& prSQL) {
    return teste::LinhasComoTexto(FBanco.Conexao(), prSQL);
  }

  // A CFOP plan with its rows (de, para, movement, participant, CST, NCM, filter count), as the
  // plan screen creates them: the row keys from the server.
  struct TLinhaPlano {
    // A 0 in Ter, CST or NCM puts no such condition on the row, and a 0 in Para keeps the line's
    // nature. Filtros is stored as given, not counted from the other values, and ranks the rows:
    // nature, participant and CST make 3.
    int De, Para, Movimento, Ter, CST, NCM, Filtros;
  };
  // Keys of the rows of the last plan created, in the order given. The next NovoPlano clears them,
  // so a test that creates a second plan copies the keys it needs first.
  std::vector<int> FChaves;
  int NovoPlano(const std::vector<TLinhaPlano>& prLinhas) {
    auto* C = TOKA_BASE_TPLANOCFOPMGR::CreateMgr(FDono.get(), true, false);
    // The condition is never true: the query opens with its fields but no rows, ready for Append.
    C->CommandText("select * from OKA_BASE_TPLANOCFOP where 1 = 0");
    C->Append();
    // The plan's key is taken before the rows are written, as each row carries it in CODPLACFOP.
    const int wPlano = C->GetCodigoPlanoTroca();
    C->SetCODPLACFOP(wPlano);
    C->SetDESCPLACFOP("De-para");
    C->Post();
    auto* R = TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgr(FDono.get(), true, false);
    R->CommandText("select * from OKA_BASE_TPLANOCFOPCONF where 1 = 0");
    FChaves.clear();
    for (const auto& l : prLinhas) {
      R->Append();
      R->SetCODPLACFOP(wPlano);
      // Asked for once per row, after the previous row was posted, and kept in FChaves so that
      // tests can name the row they expect.
      FChaves.push_back(R->GetNovaChave(wPlano));
      R->SetCHAVE(FChaves.back());
      R->SetCODNATDE(l.De);
      R->SetCODNATPARA(l.Para);
      R->SetMOVIMENTO(l.Movimento);
      R->SetCODTER(l.Ter);
      R->SetCODCSTICMS(l.CST);
      R->SetNCMPROD(l.NCM);
      R->SetQTDFILTRO(l.Filtros);
      R->Post();
    }
    return wPlano;
  }
};

// ---- the product-line writer --------------------------------------------------------------------

TEST(ImportacaoLinhasProdutoValores, CSTAndModelTextsAreNormalised) {
  // Runs without the fixture, as the setters need no note. The writer is declared last and is
  // destroyed before its owner and the database.
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  TImportacaoMovProSai w(&wDono);
  const struct {
    const char* Dado;
    const char* CST;
  } cCST[] = {{" 0102 ", "102"}, {"60", "060"}, {"1", "001"}, {"500", "500"}};
  // The text is trimmed and brought to three characters: " 0102 " loses its first digit and gives
  // "102", "60" is filled up to "060", and "500" stays. The original-CST getter returns the
  // normalised text as well.
  for (const auto& c : cCST) {
    w.SetCSTICMSLay(c.Dado);
    EXPECT_EQ(w.GetCSTICMSLay(), c.CST) << c.Dado;
    EXPECT_EQ(w.GetCSTICMSOriginal(), c.CST) << c.Dado;
  }
  const struct {
    const char* Dado;
    const char* Modelo;
  } cModelo[] = {{" 55 ", "55"}, {"1a", "1A"}, {"2d ", "2D"}};
  // Models are trimmed and put in upper case but not padded: "1a" gives "1A".
  for (const auto& c : cModelo) {
    w.SetModeloLay(c.Dado);
    EXPECT_EQ(w.GetModeloLay(), c.Modelo) << c.Dado;
  }
}

TEST_F(ImportacaoLinhasProduto, EachLineTakesOnlyItsOwnValuesInEveryRunAndCompany) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    for (int wEmp : {1, 3}) {
      // The same note number is used in both companies and in both runs, so four separate headers
      // must come out, each with its own lines.
      const int k = Cabecalho(wEmp, 700);
      // Line 1 gives FCP and one IBS value; line 2 of the same note gives neither.
      FProd->InicializaVariaveis();
      FProd->SetOrigemProduto(topEntrada);
      FProd->SetCodEmpLay(wEmp);
      FProd->SetChaveLay(k);
      FProd->SetCodNatLay(5102000);
      FProd->SetVlrItemLay(M("100"));
      FProd->SetVLRFCPLay(M("2"));
      FProd->SetBCFCPLAY(M("100"));
      FProd->SetALQFCPLAY(M("2"));
      FProd->SetCodigoEan("7891234567895");
      FProd->SetIBS_CBS_BASE(M("100"));
      FProd->SetIBS_CBS_VALOR_CBS(M("0.9"));
      FProd->SetVlrICMSLay(M("18"));
      FProd->SetRegistro(false, true, false);
      // Without this reset the second line would carry the FCP, IBS/CBS and ICMS values of the
      // first.
      FProd->InicializaVariaveis();
      FProd->SetOrigemProduto(topEntrada);
      FProd->SetCodEmpLay(wEmp);
      FProd->SetChaveLay(k);
      FProd->SetCodNatLay(5102000);
      FProd->SetVlrItemLay(M("50"));
      FProd->SetBCFCPLAY(M("50"));  // no FCP value: the base is not written
      // The writer hands both lines to the item line of their nature.
      FProd->SetRegistro(false, true, false);
    }
    // Checked before Confirma: a line the writer refuses would show up here as a dialog.
    EXPECT_TRUE(FRoteiro.Dialogos().empty());
    Confirma();
  }
  const std::vector<std::string> wRun = {"1|1|1|100,00|2,00|100,00|2,00|18,00|100,00|0,90|0,00",
                                         "1|1|2|50,00|-|-|-|-|0,00|0,00|0,00",
                                         "3|1|1|100,00|2,00|100,00|2,00|18,00|100,00|0,90|0,00",
                                         "3|1|2|50,00|-|-|-|-|0,00|0,00|0,00"};
  std::vector<std::string> wEsperado = wRun;
  // Ordered by key, the second run's rows follow the first's. The list is therefore the same four
  // rows twice, and a value left over from the first run would break the second half.
  wEsperado.insert(wEsperado.end(), wRun.begin(), wRun.end());
  EXPECT_EQ(Linhas("select BDCODEMP, BDORDEM, BDORDEMPRO, BDVLRITEM, BDVLRFCP, BDBCFCP, BDALQFCP, BDVLRICMS, "
                   "BDIBS_CBS_BASE, BDIBS_CBS_VALOR_CBS, BDIBS_UF_VALOR_UF from OKA_EMP_TMOVPROENT "
                   "order by BDCHAVE, BDORDEM, BDORDEMPRO"),
            wEsperado);
  // The test never records an item itself: the product writer made one item line for the two
  // products of the same nature and summed them, 100,00 + 50,00 = 150,00.
  EXPECT_EQ(Linhas("select BDCODEMP, BDORDEM, BDCODNAT, BDVLRCONTAB from OKA_EMP_TMOVENTITENS order by BDCHAVE"),
            (std::vector<std::string>{"1|1|5102000|150,00", "3|1|5102000|150,00", "1|1|5102000|150,00",
                                      "3|1|5102000|150,00"}));
}

TEST_F(ImportacaoLinhasProduto, ThePlanFiltersTakeEachCompanysRegistryAndAProductRegisteredDuringTheRun) {
  // Products as the registry screen stores them: the same code in two companies, of other NCMs.
  auto wRegistra = [&](int prEmp, int prProduto, const char* prNCM, int prTipi, std::string prCodigo = {}) {
    // Each registration goes through a manager of its own, apart from the writer's, so a product
    // registered in mid-run reaches the writer through the database alone.
    auto* v = TCADPRO_VINCMGR::CreateMgr(FDono.get(), true);
    v->CommandText("select * from TCADPRO_VINC where 1 = 0");
    v->Append();
    v->FieldByName("BDCODEMP").SetAsInteger(prEmp);
    v->FieldByName("BDCODPROD").SetAsString(prCodigo.empty() ? std::to_string(prProduto) : prCodigo);
    v->FieldByName("BDCODSAIDA").SetAsString("P" + std::to_string(prProduto));
    v->FieldByName("BDDESCPROD").SetAsString("Produto " + std::to_string(prProduto));
    v->FieldByName("BDNCMPROD").SetAsString(prNCM);
    // A product without a TIPI code keeps the column unset, and the filter is then expected to
    // read 0.
    if (prTipi > 0) v->FieldByName("BDCODTIPI").SetAsInteger(prTipi);
    v->Post();
  };
  wRegistra(1, 10, "84713012", 2);
  wRegistra(3, 10, "22021000", 0);
  // A code kept with leading zeros is the product of its number, as the numeric comparison finds it.
  wRegistra(3, 12, "30049099", 0, "0012");
  // A code that is no number: it is no line's product, and asking for another product does not fail on it.
  wRegistra(1, 99, "39269090", 0, "ABC-1");
  // The filters are read by the plans that use them: both companies get a CFOP plan (whose row
  // converts none of these lines) and an adjustment plan, as the company screen links them.
  const int wPlanoCFOP = NovoPlano({{6102000, 6405000, 0, 0, 0, 0, 1}});
  auto* A = TOKA_BASE_TPLANOAJUSTEMGR::CreateMgr(FDono.get(), true);
  A->CommandText("select * from OKA_BASE_TPLANOAJUSTE where 1 = 0");
  A->Append();
  const int wPlanoAjuste = A->GetChaveServidor(0, 1);
  A->SetCODPLACAT(wPlanoAjuste);
  A->SetDESCRICAO("Ajustes");
  A->SetPLANODEFAULT_Bool(false);
  A->SetREADONLY_Bool(false);
  A->Post();
  // Both companies are linked before NovaExecucao, so the run's writers find the plans in place
  // from their first line.
  SQL("UPDATE TEMPRESAS SET BDCODPLACFOP = " + std::to_string(wPlanoCFOP) +
      ", BDCODPLAAJUSTE = " + std::to_string(wPlanoAjuste) + " WHERE BDCODEMP IN (1, 3)");
  const struct {
    const char* Caso;
    int Emp, Produto;
    bool RegistraAntes;  // product 11 of company 1 registered before this line
    // The filter holds the NCM as a number, so the registered "09021000" is expected as 9021000.
    // An unregistered product gives 0 for both values.
    int NCM, Tipi;
  } cLinhas[] = {
      {"company 1's product", 1, 10, false, 84713012, 2},
      {"the same code in company 3", 3, 10, false, 22021000, 0},
      {"a product not registered", 1, 11, false, 0, 0},
      {"the same product once the run registered it", 1, 11, true, 9021000, 0},
      {"company 1's product again", 1, 10, false, 84713012, 2},
      {"company 3's again", 3, 10, false, 22021000, 0},
      {"a code kept with leading zeros", 3, 12, false, 30049099, 0},
  };
  NovaExecucao();
  std::map<int, int> wChaves;
  for (int wEmp : {1, 3}) wChaves[wEmp] = Cabecalho(wEmp, 730);
  // The order of the cases is part of the test. Alternating companies would expose a lookup kept
  // by product code alone, and product 11 asked for before and after its registration would expose
  // a remembered miss.
  for (const auto& c : cLinhas) {
    if (c.RegistraAntes) wRegistra(1, 11, "09021000", 0);
    FProd->InicializaVariaveis();
    FProd->SetOrigemProduto(topEntrada);
    FProd->SetCodEmpLay(c.Emp);
    FProd->SetChaveLay(wChaves[c.Emp]);
    FProd->SetCodNatLay(5102000);
    FProd->SetCodProdLay(c.Produto);
    FProd->SetAltCodProdLay(0);
    FProd->SetVlrItemLay(M("1234.56"));
    FProd->SetRegistro(true, true, false);
    // Both pointers are asserted, not merely expected, because the next lines read through them.
    // The filter values are those of the line just recorded.
    ASSERT_NE(FProd->GetParametroTrocaCFOP(), nullptr) << c.Caso;
    ASSERT_NE(FProd->GetParametroTrocaCAT(), nullptr) << c.Caso;
    EXPECT_EQ(FProd->GetParametroTrocaCFOP()->iNCMPROD, c.NCM) << c.Caso;
    EXPECT_EQ(FProd->GetParametroTrocaCAT()->iNCMPROD, c.NCM) << c.Caso;
    EXPECT_EQ(FProd->GetParametroTrocaCAT()->iCodTipi, c.Tipi) << c.Caso;
  }
  Confirma();
  EXPECT_EQ(Linhas("select BDCODEMP, BDCODPROD, BDVLRITEM from OKA_EMP_TMOVPROENT order by BDCODEMP, BDORDEMPRO"),
            (std::vector<std::string>{"1|10|1234,56", "1|11|1234,56", "1|11|1234,56", "1|10|1234,56",
                                      "3|10|1234,56", "3|10|1234,56", "3|12|1234,56"}));
}

// Separates what InicializaVariaveis must clear for each line from what belongs to the document or
// the run and must survive until changed.
TEST_F(ImportacaoLinhasProduto, TheResetKeepsTheDocumentsValuesAndLeavesTheExchangeMode) {
  NovaExecucao();
  FProd->SetNrLoteLay("L-17");
  FProd->SetOrigemCST("2");
  FProd->SetUFTerLay("PR");
  FProd->SetRefFim(202412);
  FProd->SetIsCBENEFSCLay(true);
  FProd->SetAliquota4(true);
  FProd->SetVlrAbatimentoC100Lay(M("3"));
  FProd->SetCSTICMSLay("60");
  FProd->SetModeloLay("55");
  FProd->SetProcessoTrocaCFOP(true);
  FProd->InicializaVariaveis();
  EXPECT_EQ(FProd->GetNrLoteLay(), "L-17");
  EXPECT_EQ(FProd->GetOrigemCST(), "2");
  EXPECT_EQ(FProd->GetUFTerLay(), "PR");
  EXPECT_EQ(FProd->GetRefFim(), 202412);
  EXPECT_TRUE(FProd->GetIsCBENEFSCLay());
  EXPECT_TRUE(FProd->GetAliquota4());
  // The cleared state is a marker, not zero or empty: -1 for amounts and the order, "#" for texts.
  // A given 0 can thus be told from a value that was not given.
  EXPECT_EQ(FProd->GetVlrAbatimentoC100Lay(), Currency(-1));
  EXPECT_EQ(FProd->GetCSTICMSLay(), "#");
  EXPECT_EQ(FProd->GetModeloLay(), "#");
  EXPECT_EQ(FProd->GetOrdemLay(), -1);
  // Out of the exchange mode a line without origin is refused, and nothing is appended.
  FProd->SetCodEmpLay(1);
  // A real header is created for the key, so the missing origin is what stops the line.
  // SetOrigemProduto is left out on purpose.
  FProd->SetChaveLay(Cabecalho(1, 710));
  FProd->SetRegistro(false, true, false);
  ASSERT_FALSE(FRoteiro.Dialogos().empty());
  EXPECT_EQ(FRoteiro.Dialogos().back().FMensagem, "Faltou setar a origem do produto(entrada/saída)");
  EXPECT_EQ(P->RecordCount(), 0);
}

TEST_F(ImportacaoLinhasProduto, TheWriterFreesWhatItCreatedOnceAndNeverWhatItWasHanded) {
  NovaExecucao();
  TVigiaLiberacoes wVigia;
  // NovaExecucao hands the writer none of these three managers, so what the getters return is the
  // writer's own.
  auto* wEmpresaPropria = FProd->GetFDAOEmpresaSQL();
  auto* wPlanoProprio = FProd->GetDAOAcoesTrocaCFOP();
  auto* wProdutoProprio = FProd->GetProdutoMgr();
  ASSERT_NE(wEmpresaPropria, nullptr);
  ASSERT_NE(wPlanoProprio, nullptr);
  ASSERT_NE(wProdutoProprio, nullptr);
  // The replacements belong to FSessao, not to the writer, and must outlive it.
  auto* wEmpresa = TEmpresasMGR::CreateMgr(FSessao);
  auto* wEmpresa2 = TEmpresasMGR::CreateMgr(FSessao);
  auto* wPlano = TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgr(FSessao, false, false);
  auto* wProduto = TSQLMGR::CreateMgr(FSessao);
  for (TComponent* c : std::vector<TComponent*>{wEmpresaPropria, wPlanoProprio, wProdutoProprio, wEmpresa, wEmpresa2,
                                                wPlano, wProduto})
    wVigia.Vigia(c);
  // The company manager it created no longer exists once another is set; a handed one replaced
  // by a third stays.
  FProd->SetFDAOEmpresaSQL(wEmpresa);
  EXPECT_EQ(wVigia.Liberados[wEmpresaPropria], 1);
  // Replacing a handed manager leaves it alive; the created one above was freed at the moment of
  // its replacement.
  FProd->SetFDAOEmpresaSQL(wEmpresa2);
  EXPECT_EQ(wVigia.Liberados[wEmpresa], 0);
  FProd->SetDAOAcoesTrocaCFOP(wPlano);
  FProd->SetProdutoMgr(wProduto);
  EXPECT_EQ(wVigia.Liberados[wPlanoProprio], 0);  // replaced, not freed: the writer still owns it
  // Deleting a component takes it out of its owner's list, so FSessao will not free it again. The
  // pointer is cleared because the fixture still holds it.
  delete FProd;
  FProd = nullptr;
  EXPECT_EQ(wVigia.Liberados[wPlanoProprio], 1);
  EXPECT_EQ(wVigia.Liberados[wProdutoProprio], 1);
  // Still 1 after the destructor: the company manager freed at its replacement is not freed a
  // second time.
  EXPECT_EQ(wVigia.Liberados[wEmpresaPropria], 1);
  for (TComponent* c : std::vector<TComponent*>{wEmpresa, wEmpresa2, wPlano, wProduto})
    EXPECT_EQ(wVigia.Liberados[c], 0);
  // The handed managers still work.
  wPlano->SetDAOAcoesExistentes(1, 1, "TImportacaoMovProEnt");
  // This test creates no plan row, so the empty filter finds nothing and 0 is returned. The point
  // is that the manager still answers after the writer is gone.
  EXPECT_EQ(wPlano->GetChaveAcoes(TParametroFiltroTrocaCFOP(), true), 0);
}

// ---- the CFOP conversion plan -------------------------------------------------------------------

TEST_F(ImportacaoLinhasProduto, PlanRowsAreMatchedByMostFiltersFirstOnEveryCondition) {
  // Rows created with 3, 1 and 2 filters.
  const int wPlano = NovoPlano({
      {5102000, 6102000, 2, 45, 9, 0, 3},  // participant and CST
      {5102000, 1403000, 2, 0, 0, 0, 1},   // nature only
      {5102000, 0, 2, 0, 0, 1, 2},         // an NCM heading; keeps the nature
  });
  // Copied now because the second NovoPlano below refills FChaves.
  const int kCST = FChaves[0], kNat = FChaves[1], kTitulo = FChaves[2];
  auto* C = TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgr(FDono.get(), false, false);
  // The class name decides which movements are loaded, and no such writer has to exist. The three
  // rows are of movement 2, one that this item writer takes.
  C->SetDAOAcoesExistentes(wPlano, 1, "TImportacaoItemLancamentoServico");
  ASSERT_EQ(C->DAOAcoesExistentes()->RecordCount(), 3);
  // A line of 5102001: the rows are on 5102000, of the same classification.
  auto wLinha = [](const char* prClass, const char* prCNPJ, const char* prNome, int prCST, const char* prNCM) {
    TParametroFiltroTrocaCFOP p;
    // The code differs from the rows' 5102000 in each case. The classification text decides: the
    // last case keeps this code with "6102" and matches nothing.
    p.iCODNAT = 5102001;
    p.sCLASSNAT = prClass;
    p.SetsCNPJTER(prCNPJ);
    p.SetsNOMETER(prNome);
    // The code of the CST, not its text: the listing below shows code 9 as "060".
    p.iCODCSTICMSFIL = prCST;
    p.sCLASSNCM = prNCM;
    return p;
  };
  const char* cCNPJ = "12.345.678/0001-90";
  const struct {
    const char* Caso;
    TParametroFiltroTrocaCFOP Linha;
    // Tells product lines from item lines. For item lines the CST and NCM conditions are passed
    // over, while the participant still counts.
    bool Produto;
    int Chave;
  } cCasos[] = {
      {"every row holds: most filters first", wLinha("5102", cCNPJ, "", 9, "8471.30.12"), true, kCST},
      {"by the name when the CNPJ is blank", wLinha("5102", "  ", "Fornecedor", 9, ""), true, kCST},
      {"another CNPJ: not by the name", wLinha("5102", "99.999.999/0001-99", "Fornecedor", 9, "8471.50.00"), true,
       kTitulo},
      {"another CST", wLinha("5102", cCNPJ, "", 1, "8471.30.12"), true, kTitulo},
      {"2 filters before 1", wLinha("5102", "", "", 0, "8471.50.00"), true, kTitulo},
      {"an NCM shorter than the row's", wLinha("5102", "", "", 0, "84"), true, kNat},
      {"an NCM of another heading", wLinha("5102", "", "", 0, "8517.12.31"), true, kNat},
      {"item lines: the CST is no condition", wLinha("5102", cCNPJ, "", 1, ""), false, kCST},
      {"item lines: the NCM is no condition", wLinha("5102", "", "", 0, "8517.12.31"), false, kTitulo},
      {"another classification", wLinha("6102", cCNPJ, "", 9, "8471.30.12"), true, 0},
  };
  // The first holding row in descending filter count wins. With NCM "8471.50.00" and no
  // participant, the 3-filter row fails, the heading "8471" is a prefix and its 2-filter row wins
  // over the nature-only one. With "84" the prefix is too short, and the 1-filter row is left.
  for (const auto& c : cCasos) EXPECT_EQ(C->GetChaveAcoes(c.Linha, c.Produto), c.Chave) << c.Caso;
  // The target nature; a row without one keeps the line's.
  EXPECT_EQ(C->GetCodNat(kCST, 5102001).AsInteger(), 6102000);
  EXPECT_EQ(C->GetCodNat(kTitulo, 5102001).AsInteger(), 5102001);
  // Key 0 means no row matched, and the line keeps its own nature.
  EXPECT_EQ(C->GetCodNat(0, 5102001).AsInteger(), 5102001);
  // With neither a target nor a nature of the line, the result is null, not 0.
  EXPECT_TRUE(C->GetCodNat(kTitulo, 0).IsNull());
  // The plan screen's listing: the rows of one plan with the participant, CST and NCM they name;
  // 0 lists every plan.
  const int wOutro = NovoPlano({{6102000, 5102000, 1, 0, 0, 0, 1}});
  auto* L = TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgr(FDono.get(), false, false);
  L->Select_Consulta(wPlano);
  std::vector<std::string> wLista;
  for (L->First(); !L->Eof(); L->Next())
    wLista.push_back(L->CampoTexto("BDNOME") + "|" + L->CampoTexto("BDCSTICMS") + "|" +
                     L->CampoTexto("BDCLASSIFICACAO"));
  // Sorted so that the check does not depend on the order in which the listing returns its rows.
  std::sort(wLista.begin(), wLista.end());
  EXPECT_EQ(wLista, (std::vector<std::string>{"Fornecedor|060|", "||", "||8471"}));
  L->Select_Consulta(0);
  // The three rows of the first plan and the one of the second.
  EXPECT_EQ(L->RecordCount(), 4);
  EXPECT_GT(wOutro, wPlano);
}

TEST_F(ImportacaoLinhasProduto, EachWriterLoadsTheRowsOfItsMovement) {
  // The four rows differ only in their movement, 0 to 3, so whatever is loaded depends on the
  // class name alone.
  const int wPlano = NovoPlano({{5102000, 6102000, 0, 0, 0, 0, 2},
                                {5102000, 6102000, 1, 0, 0, 0, 2},
                                {5102000, 6102000, 2, 0, 0, 0, 2},
                                {5102000, 6102000, 3, 0, 0, 0, 2}});
  NovaExecucao();
  // On the stack although FSessao owns it: it is destroyed at the end of the test, before the
  // fixture releases the session.
  TImportacaoMovProSai wSai(FSessao);
  auto* C = TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgr(FDono.get(), false, false);
  auto wMovimentos = [&](std::string_view prClasse) {
    C->SetDAOAcoesExistentes(wPlano, 1, std::string(prClasse));
    std::vector<int> r;
    for (C->DAOAcoesExistentes()->First(); !C->DAOAcoesExistentes()->Eof(); C->DAOAcoesExistentes()->Next())
      r.push_back(C->DAOAcoesExistentes()->FN("BDMOVIMENTO").AsInteger());
    std::sort(r.begin(), r.end());
    return r;
  };
  EXPECT_EQ(wMovimentos(FProd->ClassName()), std::vector<int>{0});
  EXPECT_EQ(wMovimentos(wSai.ClassName()), std::vector<int>{1});
  // Goods item lines take both item movements, 2 and 3. The name TImportacaoItemLancamentoEntrada
  // below loads movement 0 instead, as the incoming product writer does.
  EXPECT_EQ(wMovimentos(FItem->ClassName()), (std::vector<int>{2, 3}));
  EXPECT_EQ(wMovimentos("TImportacaoItemLancamentoEntrada"), std::vector<int>{0});
}

TEST_F(ImportacaoLinhasProduto, AConvertedLineGivesThePreponderantConfigurationToTheRowsOnItsNewNature) {
  // Company 6 points to configuration plan 2, the plan under which the rows below are stored.
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCODENQFED, BDCOMERCIO, BDCODPLANOCONFSN) "
      "VALUES (6, 'Simples', 3550308, 26, 1, 'TRUE', 2)");
  // The company's plan 2: preponderant-base configurations of 5102 (3/1) and 6102 (5/1).
  const struct {
    int Plano, Nat, Conf, Base;
    const char* Preponderante;
  } cConf[] = {{2, 5102000, 3, 1, "TRUE"}, {2, 6102000, 5, 1, "TRUE"}};
  for (const auto& c : cConf) {
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
        "BDPREPONDERANTE) VALUES (" + std::to_string(c.Plano) + ", " + std::to_string(c.Nat) + ", 1, " +
        std::to_string(c.Conf) + ", " + std::to_string(c.Base) + ", '" + c.Preponderante + "')");
    // Each configuration gets one tax row, tied to it by plan, nature, activity and configuration
    // code.
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN_TRIB (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
        "BDORDEMTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO) VALUES (" + std::to_string(c.Plano) + ", " +
        std::to_string(c.Nat) + ", 1, " + std::to_string(c.Conf) + ", 1, 4, 2)");
  }
  const int wPlano = NovoPlano({{5102000, 6102000, 0, 0, 0, 0, 1}});
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    auto* wLista = new TObjListaDAOConsulta(FSessao);
    TOKA_EMP_TMOVPADRAOSNMGR* S = I->GetSimplesNacional();
    ASSERT_NE(S, nullptr);
    S->SetObjListaDaoConsulta(wLista);
    // Loads the configurations for company 6 and the year of the note, 2024. It has to precede the
    // items, which look up theirs when they are recorded.
    S->AtualizaDaoSimplesNacionalExistentes(Variant(6), TTextoSQL(), 2024);
    auto* C = TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgr(FSessao, false, false);
    C->SetDAOAcoesExistentes(wPlano, 6, FProd->ClassName().data());
    const int k = Cabecalho(6, 720);
    Item(6, k, 5102000, "100", true);
    Item(6, k, 6102000, "40", true);
    // The second item's row as an earlier configuration left it.
    ASSERT_EQ(S->RecordCount(), 1);
    // S shows the rows of the current item only: two items were recorded, yet it holds one row,
    // that of the second.
    S->First();
    S->Edit();
    // No configuration has the code 8, so the 5 and 1 expected at the end can only come from the
    // conversion.
    S->FN("BDCODCONFSN").SetAsInteger(8);
    S->FN("BDCODBASESN").SetAsInteger(8);
    S->Post();
    // A product line of the second item, converted from 5102 to 6102.
    FProd->InicializaVariaveis();
    FProd->SetOrigemProduto(topEntrada);
    FProd->SetCodEmpLay(6);
    FProd->SetChaveLay(k);
    // The order ties the line to the second item although its nature is still 5102000, the first
    // item's.
    FProd->SetOrdemLay(2);
    FProd->SetCodNatLay(5102000);
    FProd->SetVlrItemLay(M("40"));
    FProd->SetRegistro(false, false, false);
    TParametroFiltroTrocaCFOP p;
    p.iCODNAT = 5102000;
    p.sCLASSNAT = "5102";
    // Starts at a value the call does not give, so both the positive key and the later 0 are known
    // to have been written by it.
    int wChave = -1;
    // The conversion writes the new nature into the current product record, so the record is put
    // in edit first and posted after.
    P->Edit();
    C->AplicaAcoesMovProd(P, p, wChave);
    EXPECT_GT(wChave, 0);
    EXPECT_EQ(P->FN("BDCODNAT").AsInteger(), 6102000);
    P->Post();
    // No match: key 0, the line unchanged.
    p.sCLASSNAT = "6102";
    P->Edit();
    C->AplicaAcoesMovProd(P, p, wChave);
    EXPECT_EQ(wChave, 0);
    EXPECT_EQ(P->FN("BDCODNAT").AsInteger(), 6102000);
    P->Post();
    Confirma();
  }
  // The first item keeps configuration 3/1 of 5102. The second goes from 8/8 to 5/1, the
  // preponderant configuration of 6102, because its product line was converted to that nature.
  const std::vector<std::string> wRun = {"1|5102000|3|1", "2|6102000|5|1"};
  std::vector<std::string> wEsperado = wRun;
  wEsperado.insert(wEsperado.end(), wRun.begin(), wRun.end());
  EXPECT_EQ(Linhas("select s.BDORDEM, i.BDCODNAT, s.BDCODCONFSN, s.BDCODBASESN from OKA_EMP_TMOVENTSN s "
                   "join OKA_EMP_TMOVENTITENS i on i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE and "
                   "i.BDORDEM = s.BDORDEM order by s.BDCHAVE, s.BDORDEM"),
            wEsperado);
}

}  // namespace ImportacaoLinhasProdutoTest_
