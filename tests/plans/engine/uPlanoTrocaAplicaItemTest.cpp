// The plans of a company applied to a goods item line being imported, on copies of the template
// database: plan rows stored as the plan screen stores them and loaded by the plan manager; the
// entry, its item lines, installments and SPED rows staged by their managers as an import stages
// them. The writer's filler is stood in for by a callback that reads the line's filter values.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/sped/uOKA_EMP_TD195.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/installments/uRetencaoServicoDBMGR.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TC190.h"
#include "plans/scripts/ValoresCalcBC.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "PlanoTrocaTeste.h"

namespace escrita {
namespace uPlanoTrocaAplicaItemTest {

using M = TOKA_BASE_TPLANOACOESTROCAMGR;
using TAjuste = std::function<void(M&)>;

Currency Moeda(const char* v) { return Currency::Parse(v); }
void Coluna(M& m, const char* c, const Variant& v) { teste::ColunaPlano(m, c, v); }

// The rows of a query, columns joined by "|".
std::vector<std::string> Linhas(TConexaoBanco& c, const std::string& prSQL) {
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->SetConexao(&c);
  q->CommandText(prSQL);
  std::vector<std::string> w;
  for (q->First(); !q->Eof(); q->Next()) {
    std::string l;
    for (int i = 0; i < q->FieldCount(); ++i) l += (i ? "|" : "") + q->Fields(i).AsString();
    w.push_back(l);
  }
  return w;
}

// A plan row as the plan screen stores it: it fits lines of series prSerie.
void Linha(TComponent& prDono, int prPlano, int prChave, const std::string& prSerie, const TAjuste& prAjuste) {
  teste::GravaLinhaPlano(prDono, prPlano, prChave, prSerie, prAjuste);
}

// An exit being imported: header, item lines, installments and C100 rows in the import's managers.
struct TImportacao {
  TLancamentoSaidaMGR* H;
  TLancamentoItemSaidaMGR* I;
  TMovParSaiMGR* P;
  TOKA_EMP_TC100SAIMGR* C100;
  int Empresa = 1;

  explicit TImportacao(TComponent& prDono) {
    H = TLancamentoSaidaMGR::CreateMgr(&prDono, false, true, true);
    I = TLancamentoItemSaidaMGR::CreateMgr(H, false, true, true);
    P = TMovParSaiMGR::CreateMgr(H, false, false, true, true);
    C100 = TOKA_EMP_TC100SAIMGR::CreateMgr(H, false, true, true);
    H->AddAggregateDAO({I, P, C100});
  }
  // A header of company 1, with prParcelas installments, and one item line of 100.00 left in edit
  // state as the item writer hands it over.
  void Lancamento(int prChave, const char* prNota, int prParcelas, int prCondPgto = 1, const char* prSerie = "1") {
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(Empresa);
    H->FN("BDCHAVE").SetAsInteger(prChave);
    H->FN("BDSERIE").SetAsString(prSerie);
    H->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 5));
    H->FN("BDVALORNOTA").SetAsCurrency(Moeda(prNota));
    H->FN("BDDESCONTONOTA").SetAsCurrency(Moeda("3"));
    H->FN("BDCONDPGTO").SetAsInteger(prCondPgto);
    H->Post();
    for (int o = 1; o <= prParcelas; ++o) {
      P->Append();
      P->FN("BDCODEMP").SetAsInteger(Empresa);
      P->FN("BDCHAVE").SetAsInteger(prChave);
      P->FN("BDORDEMPAR").SetAsInteger(o);
      P->FN("BDVALORPAR").SetAsCurrency(Moeda("10"));
      P->Post();
    }
    I->Append();
    I->FN("BDCODEMP").SetAsInteger(Empresa);
    I->FN("BDCHAVE").SetAsInteger(prChave);
    I->FN("BDORDEM").SetAsInteger(1);
    I->FN("BDCODNAT").SetAsInteger(0);
    I->FN("BDVLRCONTAB").SetAsCurrency(Moeda("100"));
    I->FN("BDVLRPIS").SetAsCurrency(Moeda("1.65"));
    I->FN("BDVLRCOFINS").SetAsCurrency(Moeda("7.60"));
  }
  // The writer's filler: the line's key and order, and the header's series.
  M::TPreencheParametroFiltroTroca Filtro() {
    return [this](TParametroFiltroTroca& p) {
      p.SetiTIPOLAN(tltSaidas);
      p.SetiCODEMP(I->FN("BDCODEMP").AsInteger());
      p.SetiCHAVE(I->FN("BDCHAVE").AsInteger());
      p.SetiORDEM(I->FN("BDORDEM").AsInteger());
      p.SetsSERIE(H->FN("BDSERIE").AsString());
    };
  }
  std::vector<std::string> Parcelas(int prChave) {
    std::vector<std::string> w;
    if (!H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(prChave)})) return w;
    for (P->First(); !P->Eof(); P->Next())
      w.push_back(P->FN("BDCHAVE").AsString() + "." + P->FN("BDORDEMPAR").AsString());
    return w;
  }
};

class AplicaItem : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TConexaoBanco& c = FBanco.Conexao();
  TComponent FDono{nullptr};

  void SetUp() override {
    TAmbiente::SetReferenciaAtual(202403);
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa')");
    c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (1, 9, 202401, 1)");
    c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (1, 10, 202401, 2)");
  }
  // The manager of an import of company 1 with every plan of the company loaded.
  M* Plano() {
    auto* m = M::CreateMgr(&FDono, false, false);
    m->SetDAOAcoesExistentes(1, 202403, 0, nullptr, tltAmbos, 0);
    return m;
  }
  void Aplica(M* m, TImportacao& e, Currency& prContab, TDAOFactory* prSped = nullptr) {
    TDadosComplementares d;
    d.Inicializa();
    m->AplicaAcoesItemLanc(e.I, prSped, tltSaidas, e.Filtro(), d, prContab, nullptr, nullptr, false, nullptr);
  }
};

TEST_F(AplicaItem, OPlanoSeguinteVeALinhaComoOAnteriorADeixou) {
  // Plan 9 turns series 1 into 2; plan 10 fits only series 2 and sets the nature.
  Linha(FDono, 9, 1, "1", [](M& m) { Coluna(m, "BDSERIELANCACAO", Variant("2")); });
  Linha(FDono, 10, 1, "2", [](M& m) { Coluna(m, "BDCODNATLANCACAO", Variant(5102)); });
  M* m = Plano();
  ASSERT_EQ(m->GetListaPlaTrocas()->Count(), 2);
  TImportacao e(FDono);
  e.Lancamento(15, "100", 0);
  Currency wContab = Moeda("100");
  Aplica(m, e, wContab);
  EXPECT_EQ(e.H->FN("BDSERIE").AsString(), "2");
  EXPECT_EQ(e.I->FN("BDCODNAT").AsInteger(), 5102);
  // The item line is left for the writer to post; the header row was posted.
  EXPECT_NE(e.I->GetState(), sdBrowserDAO);
  e.I->Post();
  // A second line of the same entry already carries series 2: only plan 10 fits it.
  e.I->Append();
  e.I->FN("BDCODEMP").SetAsInteger(1);
  e.I->FN("BDCHAVE").SetAsInteger(15);
  e.I->FN("BDORDEM").SetAsInteger(2);
  e.I->FN("BDVLRCONTAB").SetAsCurrency(Moeda("50"));
  Aplica(m, e, wContab);
  e.I->Post();
  EXPECT_EQ(e.I->FN("BDCODNAT").AsInteger(), 5102);
  EXPECT_EQ(e.H->FN("BDSERIE").AsString(), "2");
  EXPECT_EQ(wContab, Moeda("100"));
}

TEST_F(AplicaItem, ANaturezaQueUmPlanoDaFazOSeguinteCaber) {
  // The natures as the registry screen stores them.
  for (const auto& [wCodigo, wClasse] : std::vector<std::pair<int, const char*>>{{5102000, "5.102"}, {6102000, "6.102"}}) {
    auto* n = TNaturezaOperacaoMGR::CreateMGR(&FDono, true);
    n->CommandText("select * from OKA_BASE_TNATOP where 1 = 0");
    n->Append();
    n->SetCODNAT(wCodigo);
    n->SetTIPONAT(1);
    n->SetCLASSIFICACAO(wClasse);
    n->Post();
  }
  // Plan 9 gives lines of series 1 the nature 5.102; plan 10 fits only lines of that nature and
  // turns their series into 7.
  Linha(FDono, 9, 1, "1", [](M& m) { Coluna(m, "BDCODNATLANCACAO", Variant(5102000)); });
  Linha(FDono, 10, 1, "", [](M& m) {
    Coluna(m, "BDCODNAT", Variant(5102000));
    Coluna(m, "BDSERIELANCACAO", Variant("7"));
  });
  M* m = Plano();
  // The writer's filler with the line's nature and its classification, read again after each match.
  auto wFiltro = [this](TImportacao& e) -> M::TPreencheParametroFiltroTroca {
    return [this, &e](TParametroFiltroTroca& p) {
      e.Filtro()(p);
      const int wNat = e.I->FN("BDCODNAT").AsInteger();
      p.SetiCODNAT(wNat);
      const auto r = c.ConsultaSQL("select BDCLASSIFICACAO from OKA_BASE_TNATOP where BDCODNAT = " + std::to_string(wNat));
      p.SetsCLASSNAT(r.empty() ? std::string() : r[0][0].AsString());
    };
  };
  struct {
    int Chave;
    const char* Serie;
    int Natureza;
    const char* SerieDepois;
  } const cCasos[] = {
      {15, "1", 5102000, "7"},  // plan 9 gives the nature, then plan 10 fits
      {16, "2", 0, "2"},        // plan 9 does not fit, so neither does plan 10
  };
  for (const auto& k : cCasos) {
    TImportacao e(FDono);
    e.Lancamento(k.Chave, "100", 0, 1, k.Serie);
    Currency wContab = Moeda("100");
    TDadosComplementares d;
    d.Inicializa();
    m->AplicaAcoesItemLanc(e.I, nullptr, tltSaidas, wFiltro(e), d, wContab, nullptr, nullptr, false, nullptr);
    e.I->Post();
    EXPECT_EQ(e.I->FN("BDCODNAT").AsInteger(), k.Natureza) << k.Chave;
    EXPECT_EQ(e.H->FN("BDSERIE").AsString(), k.SerieDepois) << k.Chave;
  }
}

TEST_F(AplicaItem, ZerarReduzANotaUmaVezENuncaAbaixoDeZero) {
  // Plan 9 zeroes the item; plan 10 fits it too, without zeroing.
  Linha(FDono, 9, 1, "1", [](M& m) { Coluna(m, "BDZERARVLR", Variant("TRUE")); });
  Linha(FDono, 10, 1, "1", [](M& m) { Coluna(m, "BDCODNATLANCACAO", Variant(5102)); });
  struct {
    int Chave;
    const char* Nota;
    const char* ContabAntes;
    const char* NotaDepois;
    const char* ContabDepois;
  } const cCasos[] = {
      {15, "150", "150", "50", "50"},
      {16, "60", "40", "0", "0"},  // worth more than the note and the accumulated value
  };
  for (const auto& k : cCasos) {
    M* m = Plano();
    TImportacao e(FDono);
    e.Lancamento(k.Chave, k.Nota, 0);
    Currency wContab = Moeda(k.ContabAntes);
    Aplica(m, e, wContab);
    e.I->Post();
    EXPECT_EQ(e.I->FN("BDVLRCONTAB").AsCurrency(), Currency()) << k.Chave;
    EXPECT_EQ(e.H->FN("BDVALORNOTA").AsCurrency(), Moeda(k.NotaDepois)) << k.Chave;
    EXPECT_EQ(e.H->FN("BDDESCONTONOTA").AsCurrency(), Currency()) << k.Chave;
    EXPECT_EQ(wContab, Moeda(k.ContabDepois)) << k.Chave;
    EXPECT_EQ(e.I->FN("BDCODNAT").AsInteger(), 5102) << k.Chave;
    // The line handed over again (a writer adding a second source record to it): nothing more is
    // taken from the note.
    Aplica(m, e, wContab);
    e.I->Post();
    EXPECT_EQ(e.H->FN("BDVALORNOTA").AsCurrency(), Moeda(k.NotaDepois)) << k.Chave;
    EXPECT_EQ(wContab, Moeda(k.ContabDepois)) << k.Chave;
  }
}

TEST_F(AplicaItem, OutraEmpresaSemPlanosNaoMuda) {
  Linha(FDono, 9, 1, "1", [](M& m) {
    Coluna(m, "BDZERARVLR", Variant("TRUE"));
    Coluna(m, "BDSERIELANCACAO", Variant("5"));
  });
  // Company 2 has no plan linked: its manager loads nothing and the line stays as it came.
  auto* m = M::CreateMgr(&FDono, false, false);
  m->SetDAOAcoesExistentes(2, 202403, 0, nullptr, tltAmbos, 0);
  TImportacao e(FDono);
  e.Empresa = 2;
  e.Lancamento(15, "100", 0);
  Currency wContab = Moeda("100");
  Aplica(m, e, wContab);
  e.I->Post();
  EXPECT_EQ(e.I->FN("BDVLRCONTAB").AsCurrency(), Moeda("100"));
  EXPECT_EQ(e.I->FN("BDVLRPIS").AsCurrency(), Moeda("1.65"));
  EXPECT_EQ(e.H->FN("BDSERIE").AsString(), "1");
  EXPECT_EQ(wContab, Moeda("100"));
  // Company 1's manager applies the plan to the same kind of line.
  M* m1 = Plano();
  e.Empresa = 1;
  e.Lancamento(16, "100", 0);
  Aplica(m1, e, wContab);
  e.I->Post();
  EXPECT_EQ(e.I->FN("BDVLRCONTAB").AsCurrency(), Currency());
  EXPECT_EQ(e.H->FN("BDSERIE").AsString(), "5");
  EXPECT_EQ(wContab, Currency());
}

TEST_F(AplicaItem, PlanoSoDeNaturezaGuardaPISCOFINSENaoCriaRegistroSped) {
  // A row that only sets the nature; another that sets nothing at all (nature 0 stays cleared).
  Linha(FDono, 9, 1, "1", [](M& m) { Coluna(m, "BDCODNATLANCACAO", Variant(5102)); });
  Linha(FDono, 10, 1, "7", nullptr);
  M* m = Plano();
  TImportacao e(FDono);
  e.Lancamento(15, "100", 0);
  Currency wContab = Moeda("100");
  // Without a SPED register: the item's own PIS and COFINS stay.
  Aplica(m, e, wContab);
  e.I->Post();
  EXPECT_EQ(e.I->FN("BDVLRPIS").AsCurrency(), Moeda("1.65"));
  EXPECT_EQ(e.I->FN("BDVLRCOFINS").AsCurrency(), Moeda("7.60"));
  EXPECT_EQ(e.I->FN("BDCODNAT").AsInteger(), 5102);

  // With the C100 register but no row of the entry and nothing to set: no row is appended.
  e.Lancamento(16, "100", 0);
  Aplica(m, e, wContab, e.C100);
  e.I->Post();
  EXPECT_TRUE(e.C100->IsEmpty());

  // Series 7 fits only the empty row: the line's nature of 0 becomes Null.
  e.Lancamento(17, "100", 0, 1, "7");
  Aplica(m, e, wContab);
  e.I->Post();
  EXPECT_TRUE(e.I->FN("BDCODNAT").IsNull());
}

TEST_F(AplicaItem, CondicaoDePagamentoEPlanoDeParcelas) {
  // Series 1: paid in cash; series 2: in installments with payment plan 4.
  Linha(FDono, 9, 1, "1", [](M& m) { Coluna(m, "BDCONDPGTOACAO", Variant(0)); });
  Linha(FDono, 9, 2, "2", [](M& m) {
    Coluna(m, "BDCONDPGTOACAO", Variant(1));
    Coluna(m, "BDCODIGOPLAACAO", Variant(4));
  });
  M* m = Plano();
  TImportacao e(FDono);
  // Entry 16 (series 1) comes after entry 15 (another entry of the same import).
  e.Lancamento(15, "100", 2);
  e.I->Post();
  e.Lancamento(16, "100", 3);
  Currency wContab = Moeda("200");
  Aplica(m, e, wContab);
  e.I->Post();
  EXPECT_EQ(e.H->FN("BDCONDPGTO").AsInteger(), 0);
  EXPECT_TRUE(e.Parcelas(16).empty());
  EXPECT_EQ(e.Parcelas(15), (std::vector<std::string>{"15.1", "15.2"}));

  // Entry 17 of series 2, in cash: goes to installments with the row's payment plan.
  e.Lancamento(17, "100", 0, 0, "2");
  Aplica(m, e, wContab);
  e.I->Post();
  EXPECT_EQ(e.H->FN("BDCONDPGTO").AsInteger(), 1);
  EXPECT_EQ(e.H->FN("bdCODIGOPLAPLANOTROCA").AsInteger(), 4);
  // Nothing reached the database: the plan code never commits. The import's commit then writes
  // entry 15's installments only, and the headers with what the plans set.
  const std::string cParcelas = "select BDCHAVE, BDORDEMPAR from TMP_OKA_EMP_TMOVSAIPAR_TEMP where BDSESSAO = " +
                                std::to_string(e.P->GetSessaoImp()) + " order by 1, 2";
  EXPECT_TRUE(Linhas(c, cParcelas).empty());
  EXPECT_TRUE(Linhas(c, "select BDCHAVE from TMP_OKA_EMP_TMOVSAI_TEMP").empty());
  e.P->CommitRetanning();
  e.H->CommitRetanning();
  EXPECT_EQ(Linhas(c, cParcelas), (std::vector<std::string>{"15|1", "15|2"}));
  EXPECT_EQ(Linhas(c, "select BDCHAVE, BDCONDPGTO, BDCODIGOPLAPLANOTROCA from TMP_OKA_EMP_TMOVSAI_TEMP order by 1"),
            (std::vector<std::string>{"15|1|", "16|0|", "17|1|4"}));
}

TEST_F(AplicaItem, SoSpedReescreveOC850ENaoMexeNoItem) {
  // ICMS at the row's 12 %, value computed; the nature changed.
  Linha(FDono, 9, 1, "1", [](M& m) {
    Coluna(m, "BDALIQICMSACAO", Variant(4));
    Coluna(m, "BDALIQICMS", Variant(Moeda("12")));
    Coluna(m, "BDVALORICMSACAO", Variant(2));
    Coluna(m, "BDCODNATLANCACAO", Variant(5102));
  });
  M* m = Plano();
  TImportacao e(FDono);
  auto* C850 = TOKA_EMP_TC850SAIMGR::CreateMgr(e.H, false, false, true);
  e.H->AddAggregateDAO(C850);
  e.Lancamento(15, "100", 0);
  e.I->FN("BDALIQICMS").SetAsCurrency(Moeda("18"));
  e.I->FN("BDBASEICMS").SetAsCurrency(Moeda("100"));
  e.I->FN("BDVLRICMS").SetAsCurrency(Moeda("18"));
  e.I->Post();
  C850->Append();
  C850->FN("BDCODEMP").SetAsInteger(1);
  C850->FN("BDCHAVE").SetAsInteger(15);
  C850->FN("BDORDEM").SetAsInteger(1);
  C850->FN("BDVLROPER").SetAsCurrency(Moeda("150"));
  C850->FN("BDVLRBCICMS").SetAsCurrency(Moeda("150"));
  C850->FN("BDALIQICMS").SetAsCurrency(Moeda("7"));
  C850->Post();
  Currency wContab = Moeda("100");
  TDadosComplementares d;
  d.Inicializa();
  m->AplicaAcoesItemLanc(e.I, C850, tltSaidas, e.Filtro(), d, wContab, nullptr, nullptr, true, nullptr);
  EXPECT_EQ(e.I->GetState(), sdBrowserDAO);
  EXPECT_EQ(e.I->FN("BDALIQICMS").AsCurrency(), Moeda("18"));
  EXPECT_EQ(e.I->FN("BDVLRICMS").AsCurrency(), Moeda("18"));
  EXPECT_EQ(e.I->FN("BDCODNAT").AsInteger(), 0);
  EXPECT_EQ(e.I->FN("BDVLRPIS").AsCurrency(), Moeda("1.65"));
  ASSERT_EQ(C850->RecordCount(), 1);
  EXPECT_EQ(C850->FN("BDALIQICMS").AsCurrency(), Moeda("12"));
  EXPECT_EQ(C850->FN("BDVLRBCICMS").AsCurrency(), Moeda("150"));
  EXPECT_EQ(C850->FN("BDVLRICMS").AsCurrency(), Moeda("18"));

  // A line the writer is still inserting keeps its values and stays in the writer's hands.
  e.Lancamento(16, "100", 0);
  e.I->FN("BDALIQICMS").SetAsCurrency(Moeda("18"));
  C850->Append();
  C850->FN("BDCODEMP").SetAsInteger(1);
  C850->FN("BDCHAVE").SetAsInteger(16);
  C850->FN("BDORDEM").SetAsInteger(1);
  C850->FN("BDVLRBCICMS").SetAsCurrency(Moeda("50"));
  C850->Post();
  m->AplicaAcoesItemLanc(e.I, C850, tltSaidas, e.Filtro(), d, wContab, nullptr, nullptr, true, nullptr);
  EXPECT_EQ(e.I->GetState(), sdInsertDAO);
  e.I->Post();
  ASSERT_TRUE(e.I->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(1), Variant(16), Variant(1)}));
  EXPECT_EQ(e.I->FN("BDALIQICMS").AsCurrency(), Moeda("18"));
  EXPECT_EQ(e.I->FN("BDCODNAT").AsInteger(), 0);
  EXPECT_EQ(C850->FN("BDVLRICMS").AsCurrency(), Moeda("6"));
}

// A service entry being imported: header, its service line (left in edit state for the plans) and,
// when asked, its withholding manager.
struct TImportacaoServico {
  TLancamentoServicoMGR* H;
  TLancamentoItemServicoMGR* I;
  TRetencaoServicoMGR* R = nullptr;

  TImportacaoServico(TComponent& prDono, bool prRetencao) {
    H = TLancamentoServicoMGR::CreateMgr(&prDono, false, true);
    I = TLancamentoItemServicoMGR::CreateMgr(H, false, true);
    H->AddAggregateDAO(I);
    if (prRetencao) {
      R = TRetencaoServicoMGR::CreateMgr(H, false, true);
      H->AddAggregateDAO(R);
    }
  }
  void Lancamento(int prChave) {
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(1);
    H->FN("BDCHAVE").SetAsInteger(prChave);
    H->FN("BDSERIE").SetAsString("1");
    H->FN("BDVALORNOTA").SetAsCurrency(Moeda("1200"));
    H->FN("BDDESCONTONOTA").SetAsCurrency(Moeda("3"));
    H->Post();
    I->Append();
    I->FN("BDCODEMP").SetAsInteger(1);
    I->FN("BDCHAVE").SetAsInteger(prChave);
    I->FN("BDORDEM").SetAsInteger(1);
    I->FN("BDVLRCONTAB").SetAsCurrency(Moeda("1200"));
    I->FN("BDBCISSSER").SetAsCurrency(Moeda("1000"));
    I->FN("BDALIQREDISSSER").SetAsCurrency(Moeda("5"));
    I->FN("BDVLRPIS").SetAsCurrency(Moeda("1.65"));
    I->FN("BDNATRENDIR").SetAsInteger(15001);
  }
  void Aplica(M* m, Currency& prContab) {
    auto wFiltro = [this](TParametroFiltroTroca& p) {
      p.SetiTIPOLAN(tltServEmi);
      p.SetiCHAVE(I->FN("BDCHAVE").AsInteger());
      p.SetiORDEM(I->FN("BDORDEM").AsInteger());
      p.SetsSERIE(H->FN("BDSERIE").AsString());
    };
    m->AplicaAcoesItemLancSer(I, R, tltServicos, wFiltro, Moeda("9"), nullptr, prContab);
    I->Post();
  }
};

TEST_F(AplicaItem, LinhaDeServico) {
  // Series 1: ISS value computed on the kept base and rate, the rest of the accounting value to
  // exempt; PIS value computed. Plan 10 zeroes the line.
  Linha(FDono, 9, 1, "1", [](M& m) {
    m.SetTIPOLAN(tltServicos);
    Coluna(m, "BDVALORISSACAO", Variant(2));
    Coluna(m, "BDLANCAREMISSACAO", Variant(1));
    Coluna(m, "BDVALORPISACAO", Variant(2));
  });
  Linha(FDono, 10, 1, "1", [](M& m) {
    m.SetTIPOLAN(tltServicos);
    Coluna(m, "BDZERARVLR", Variant("TRUE"));
  });
  struct {
    bool Retencao;
  } const cCasos[] = {{true}, {false}};
  int wChave = 30;
  for (const auto& k : cCasos) {
    M* m = Plano();
    TImportacaoServico e(FDono, k.Retencao);
    e.Lancamento(++wChave);
    Currency wContab = Moeda("1500");
    e.Aplica(m, wContab);
    EXPECT_EQ(e.I->FN("BDVLRISSSER").AsCurrency(), Moeda("50")) << k.Retencao;
    EXPECT_EQ(e.I->FN("BDBCISSSER").AsCurrency(), Moeda("1000")) << k.Retencao;
    EXPECT_EQ(e.I->FN("BDALIQREDISSSER").AsCurrency(), Moeda("5")) << k.Retencao;
    EXPECT_EQ(e.I->FN("BDISENTASISSSER").AsCurrency(), Moeda("200")) << k.Retencao;
    EXPECT_EQ(e.I->FN("BDOUTRASISSSER").AsCurrency(), Currency()) << k.Retencao;
    // No PIS rate is resolved here (none on the row, or no withholding manager): a computing mode gives 0.
    EXPECT_EQ(e.I->FN("BDVLRPIS").AsCurrency(), Currency()) << k.Retencao;
    // The IRRF nature of income of the line stays; the accounting value zeroed once.
    EXPECT_EQ(e.I->FN("BDNATRENDIR").AsInteger(), 15001) << k.Retencao;
    EXPECT_EQ(e.I->FN("BDVLRCONTAB").AsCurrency(), Currency()) << k.Retencao;
    EXPECT_EQ(wContab, Moeda("300")) << k.Retencao;
    EXPECT_EQ(e.H->FN("BDVALORNOTA").AsCurrency(), Currency()) << k.Retencao;
    EXPECT_EQ(e.H->FN("BDDESCONTONOTA").AsCurrency(), Moeda("3")) << k.Retencao;
  }
}

TEST_F(AplicaItem, ObservacoesEAjustesDoImportador) {
  // Series 1: C195 observation only; 2: C197 value mode 3; 3: value mode 4; 4: only the observation
  // (plan 9), with plan 10 setting an adjustment code that must not be reached.
  Linha(FDono, 9, 1, "1", [](M& m) { Coluna(m, "BDCODOBSC195", Variant("31")); });
  auto wAjuste = [](int prModo) {
    return [prModo](M& m) {
      Coluna(m, "BDALIQICMSC197ACAO", Variant(4));
      Coluna(m, "BDALIQICMSC197", Variant(Moeda("12")));
      Coluna(m, "BDVALORICMSC197ACAO", Variant(prModo));
      Coluna(m, "BDCODAJUC197", Variant("41"));
    };
  };
  Linha(FDono, 9, 2, "2", wAjuste(3));
  Linha(FDono, 9, 3, "3", wAjuste(4));
  Linha(FDono, 9, 4, "4", [](M& m) { Coluna(m, "BDAPENASGERARC195", Variant("TRUE")); });
  Linha(FDono, 10, 1, "4", [](M& m) { Coluna(m, "BDCODAJUC197", Variant("55")); });
  Linha(FDono, 10, 2, "5", [](M& m) { Coluna(m, "BDCODOBSD195", Variant("33")); });
  M* m = Plano();
  // An incoming entry being imported with its observations and their adjustments.
  auto* H = TLancamentoEntradaMGR::CreateMgr(&FDono, false, true, true);
  auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, false, true);
  auto* C195 = TOKA_EMP_TC195ENTMGR::CreateMGR(H, false, true);
  auto* C197 = C195->GetDAOOutrasObrigacoesTributaveis();
  H->AddAggregateDAO({I, C195});
  H->Append();
  H->FN("BDCODEMP").SetAsInteger(1);
  H->FN("BDCHAVE").SetAsInteger(15);
  H->Post();
  std::string wSerie;
  auto wFiltro = [&](TParametroFiltroTroca& p) {
    p.SetiTIPOLAN(tltEntradas);
    p.SetiCHAVE(15);
    p.SetsSERIE(wSerie);
  };
  // A C595 observation whose row carries only a C195 code stays; a C195 one takes it.
  struct {
    TTipoObservacaoLanFiscal Tipo;
    const char* Codigo;
    const char* Tipo144;
  } const cObservacoes[] = {{tpC595C597, "7", ""}, {tpC195C197, "31", "144"}};
  wSerie = "1";
  int wOrdem = 0;
  for (const auto& k : cObservacoes) {
    C195->SetTipoOperacao(k.Tipo);
    C195->Append();
    C195->FN("BDCODEMP").SetAsInteger(1);
    C195->FN("BDCHAVE").SetAsInteger(15);
    C195->FN("BDORDEMOBS").SetAsInteger(++wOrdem);
    C195->FN("BDCODOBS").SetAsInteger(7);
    m->SetDadosSpedC195(C195, wFiltro);
    C195->Post();
    EXPECT_EQ(C195->FN("BDCODOBS").AsString(), k.Codigo) << k.Tipo;
    EXPECT_EQ(C195->FN("BDCODTIPO").AsString(), k.Tipo144) << k.Tipo;
  }
  // Adjustments of the last observation, base 200.00 from the source.
  struct {
    const char* Serie;
    const char* Esperado;  // base|ICMS|other|code, or "drop" when the writer drops it
  } const cAjustes[] = {
      {"2", "0|0|200|41"},    // mode 3: the computed amount in other values
      {"3", "200|200||41"},   // mode 4: ICMS computed, base kept
      {"4", "drop"},          // only the observation: plan 10 never reached
  };
  for (const auto& k : cAjustes) {
    wSerie = k.Serie;
    C197->Append();
    C197->FN("BDCODEMP").SetAsInteger(1);
    C197->FN("BDCHAVE").SetAsInteger(15);
    C197->FN("BDORDEMOBS").SetAsInteger(wOrdem);
    C197->FN("BDORDEMOUTOBR").SetAsInteger(std::stoi(k.Serie));
    C197->FN("BDBICMS").SetAsCurrency(Moeda("200"));
    m->SetDadosSpedC197(C197, nullptr, I, 0, nullptr, wFiltro, tltEntradas);
    if (std::string(k.Esperado) == "drop") {
      EXPECT_TRUE(C197->GetApenasGerarC195());
      EXPECT_NE(C197->FN("BDCODAJU").AsString(), "55");
      C197->Cancel();
      continue;
    }
    EXPECT_FALSE(C197->GetApenasGerarC195()) << k.Serie;
    EXPECT_EQ(C197->FN("BDALIQICMS").AsCurrency(), Moeda("12")) << k.Serie;
    C197->Post();
    EXPECT_EQ(C197->FN("BDBICMS").AsString() + "|" + C197->FN("BDVLRICMS").AsString() + "|" +
                  C197->FN("BDOUTVLR").AsString() + "|" + C197->FN("BDCODAJU").AsString(),
              k.Esperado)
        << k.Serie;
  }
  EXPECT_EQ(C197->RecordCount(), 2);

  // A D195 observation: the code of the matched row (a row without one leaves the writer's 0, and
  // the writer cancels it).
  auto* D195 = TOKA_EMP_TD195ENTMGR::CreateMGR(H, false, true);
  H->AddAggregateDAO(D195);
  for (const char* wSerieD : {"5", "1"}) {
    wSerie = wSerieD;
    D195->Append();
    D195->FN("BDCODEMP").SetAsInteger(1);
    D195->FN("BDCHAVE").SetAsInteger(15);
    D195->FN("BDORDEMOBS").SetAsInteger(1);
    m->SetDadosSpedD195(D195, wFiltro);
    EXPECT_EQ(D195->FN("BDCODOBS").AsInteger(), std::string(wSerieD) == "5" ? 33 : 0) << wSerieD;
    D195->Cancel();
  }
}

}  // namespace uPlanoTrocaAplicaItemTest
}  // namespace escrita
