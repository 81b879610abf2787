// The item-line builder on copies of the template database: entries stored through the scenario
// kit as the host stores them (their items adjusted through the item managers), the plan row stored
// as the plan screen stores it, and a period run whose statement family drives the builder for the
// matched row as the plan manager does. The statements run in the run's transaction; rows are
// asserted, a second run gives the same rows and another company's entry stays as it was.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uVarAliqICMS.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "plans/scripts/DadosScriptItemLancamento.h"
#include "plans/scripts/DadosScriptSped.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"
#include "support/ConsultaTeste.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "core/uOKA_BASE_TNATRENDDBMGR.h"
#include "entries/sped/uOKA_EMP_TC500ENTDBMGR.h"
#include "entries/taxes/uOKA_EMP_TMOVIMPRETSP.h"
#include "entries/taxes/uOKA_EMP_TMOVOCO_GIASP.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFALIQ.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFPR.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTPR.h"
#include "plans/engine/PlanoTrocaTeste.h"
#include "plans/scripts/DadosScriptRetencaoSer.h"
#include "platform/rtl/Variant.h"

namespace escrita {
namespace DadosScriptItemLancamentoTest {

using teste::TCenarioLivros;
constexpr int cPlano = 71;
constexpr const char* cFamilia = "teste: itens do plano";
constexpr int cNatTransf = 6102000;  // another state: another first digit
constexpr int cNatST = 5405000;      // same first digit

Currency Moeda(const char* prValor) { return Currency::Parse(prValor); }

using teste::Coluna;

// The run's families for one test: the builder the plan manager drives, created on the first
// matched row of the run.
class TFamiliaTeste {
public:
  explicit TFamiliaTeste(TFamiliaScriptsPeriodo prFamilia) {
    TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(cFamilia, std::move(prFamilia));
  }
  ~TFamiliaTeste() { TPlanoTrocaLancamentosMGR::RemoveFamiliaScripts(cFamilia); }
};


// What a test does with the builder for the matched row, after the plan manager's hand-over.
using TDirige = std::function<void(TDadosScriptItemLancamento&)>;
// The routes a test drives: the item lines' (the product-line builder is not part of these tests) or
// the product lines'.
enum TRotasTeste { rtItem, rtProduto };

// The item-level path of goods as the plan manager drives it.
void CaminhoItem(TDadosScriptItemLancamento& b, TDadosScriptSped* prSped = nullptr) {
  b.DefineAcoesTrocaOnlineAcaoItemLanc(prSped, nullptr);
  b.SetBasesSimplesNacional(true);
  b.SetScriptItemLancamentoAcaoItemLanc(nullptr);
  b.ExcluirLancamentosAuxiliares("DIF");
  b.ExcluirLancamentosAuxiliares("ANT");
  b.SetScriptItemLancamentoAcaoItemLanc(nullptr);
}

class DadosScriptItemLancamento : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TComponent FDono{nullptr};
  size_t FDialogosVistos = 0;
  int FAnexadas = 0;  // statements the builder appended in the last run
  int FConfSped = 0;  // the company's SPED ICMS setting handed to the builder

  void SetUp() override {
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
  }

  // A plan row of kind prTipo with what prAjuste sets, stored as the plan screen stores it.
  void Linha(int prChave, TTipoLancTroca prTipo, const std::function<void(TOKA_BASE_TPLANOACOESTROCAMGR&)>& prAjuste) {
    teste::GravaLinhaPlano(FDono, cPlano, prChave, "", [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
      m.SetTIPOLAN(prTipo);
      if (prAjuste) prAjuste(m);
    });
  }

  // A nature the registry lacks, registered as the nature screen does.
  void Natureza(int prCodigo) {
    if (!Coluna("select BDCODNAT from OKA_BASE_TNATOP where BDCODNAT = " + std::to_string(prCodigo)).empty()) return;
    auto* t = TNaturezaOperacaoMGR::CreateMGR(&FDono, true);
    t->CommandText("select * from OKA_BASE_TNATOP where 1 = 0");
    t->Append();
    t->SetCODNAT(prCodigo);
    t->SetCLASSIFICACAO(TNaturezaOperacao::GetMascaraNatureza(prCodigo, false));
    t->Post();
  }

  // An item of a stored entry changed through its item manager, as the item screen saves it.
  void Item(bool prSaida, int prEmpresa, int prChave, int prOrdem,
            const std::vector<std::pair<const char*, Variant>>& prValores) {
    TDAOFactory* i = prSaida ? static_cast<TDAOFactory*>(TLancamentoItemSaidaMGR::CreateMgr(&FDono, true))
                             : TLancamentoItemEntradaMGR::CreateMgr(&FDono, true);
    TTextoSQL w("select * from ");
    w << (prSaida ? TTextoSQL("OKA_EMP_TMOVSAIITENS") : TTextoSQL("OKA_EMP_TMOVENTITENS")) << " where BDCODEMP = "
      << prEmpresa << " and BDCHAVE = " << prChave << " and BDORDEM = " << prOrdem;
    i->CommandText(w.Texto());
    ASSERT_EQ(i->RecordCount(), 1);
    i->Edit();
    for (const auto& [c, v] : prValores) i->FN(c).SetAsVariant(v);
    i->Post();
  }

  // A product line of an item, as the product screen saves it.
  void Produto(bool prSaida, int prEmpresa, int prChave, int prOrdem, const char* prPIS = "0", int prCodProd = 0) {
    TDAOFactory* p = prSaida ? static_cast<TDAOFactory*>(TOKA_EMP_TMOVPROSAIMGR::CreateMgr(&FDono, true))
                             : TOKA_EMP_TMOVPROENTMGR::CreateMgr(&FDono, true);
    p->Append();
    p->FN("BDCODEMP").SetAsInteger(prEmpresa);
    p->FN("BDCHAVE").SetAsInteger(prChave);
    p->FN("BDORDEM").SetAsInteger(prOrdem);
    p->FN("BDORDEMPRO").SetAsInteger(1);
    p->FN("BDVLRPIS").SetAsCurrency(Moeda(prPIS));
    if (prCodProd > 0) p->FN("BDCODPROD").SetAsInteger(prCodProd);
    p->Post();
  }

  // A row appended through its manager, as its screen saves it.
  static void Grava(TDAOFactory* prMgr, const char* prTabela, const std::vector<std::pair<const char*, Variant>>& prValores) {
    prMgr->CommandText(std::string("select * from ") + prTabela + " where 1 = 0");
    prMgr->Append();
    for (const auto& [c, v] : prValores) prMgr->FN(c).SetAsVariant(v);
    prMgr->Post();
  }

  // A stored header changed through its manager.
  void Cabecalho(int prChave, const std::vector<std::pair<const char*, Variant>>& prValores) {
    auto* h = TLancamentoEntradaMGR::CreateMgr(&FDono, true);
    h->CommandText("select * from OKA_EMP_TMOVENT where BDCODEMP = 7 and BDCHAVE = " + std::to_string(prChave));
    h->Edit();
    for (const auto& [c, v] : prValores) h->FN(c).SetAsVariant(v);
    h->Post();
  }

  // A several-rates row of an item, as the rates screen saves it.
  void VariasAliquotas(bool prSaida, int prEmpresa, int prChave, int prOrdem, const char* prAliquota) {
    TDAOFactory* v = prSaida ? static_cast<TDAOFactory*>(TOKA_EMP_TMOVSAIVARALIQMGR::CreateMgr(&FDono, true, false))
                             : TOKA_EMP_TMOVENTVARALIQMGR::CreateMgr(&FDono, true, false);
    v->CommandText(prSaida ? "select * from OKA_EMP_TMOVSAIVARALIQ where 1 = 0"
                           : "select * from OKA_EMP_TMOVENTVARALIQ where 1 = 0");
    v->Append();
    v->FN("BDCODEMP").SetAsInteger(prEmpresa);
    v->FN("BDCHAVE").SetAsInteger(prChave);
    v->FN("BDORDEM").SetAsInteger(prOrdem);
    v->FN("BDORDEMICMS").SetAsInteger(1);
    v->FN("BDALIQICMS").SetAsCurrency(Moeda(prAliquota));
    v->Post();
  }

  // The Funrural row of an incoming entry, as its screen saves it.
  void Funrural(int prChave, const char* prAliqINSS, const char* prAliqGILRAT) {
    auto* f = TOKA_EMP_TMOVENTFUNRURALMGR::CreateMgr(&FDono, true);
    f->CommandText("select * from OKA_EMP_TMOVENTFUNRURAL where 1 = 0");
    f->Append();
    f->FN("BDCODEMP").SetAsInteger(7);
    f->FN("BDCHAVE").SetAsInteger(prChave);
    for (const char* c : {"BDVLRFUNRURAL", "BDROYALTIES", "BDVLRFPAS", "BDALIQFPAS", "BDVLRGILRAT"})
      f->FN(c).SetAsCurrency(Currency());
    f->FN("BDALIQFUNRURAL").SetAsCurrency(Moeda(prAliqINSS));
    f->FN("BDALIQGILRAT").SetAsCurrency(Moeda(prAliqGILRAT));
    f->Post();
  }

  // Runs the plan over the company's entries of kind prTipo, the builder driven by prDirige.
  void Executa(TTipoLancTroca prTipo, const TDirige& prDirige, TRotasTeste prRotas = rtItem) {
    FAnexadas = 0;
    TComponent wDono(nullptr);
    TDadosScriptItemLancamento* b = nullptr;
    TSQLMGR* wEmpresa = TSQLMGR::CreateMgr(&wDono);
    TStringListSQL wAntesPreContab;
    teste::TTelaPlanoPeriodo t(cPlano);
    TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
      const bool wProduto = l.Rota == rppMovProd || l.Rota == rppMovProdSer;
      if (wProduto != (prRotas == rtProduto)) return;
      if (!b) {
        b = TDadosScriptItemLancamento::CreateMgr(&wDono, TCenarioLivros::cEmpresa, prTipo);
        TTextoSQL s("Select * from SP_CONSULTAEMPRESAS_SIS(");
        s << l.Execucao->ReferenciaExecucao() << ", " << TCenarioLivros::cEmpresa << ", NULL)";
        wEmpresa->CommandText(s.Texto(), eaOpen);
        b->SetDAOEmpresaSQL(wEmpresa);
        b->SetSLSql_BeforePreContab(&wAntesPreContab);
      }
      b->SetDAOAcoesExistentes(l.Plano->GetDAOAcoesExistentes());
      b->SetDAOSqlLancamentos(l.Linha);
      b->SetTipoLan(prTipo);
      b->SetChaveMin(l.Execucao->ChaveMin());
      b->SetChaveMax(l.Execucao->ChaveMax());
      b->SetListaSqlTroca(l.Script);
      b->SetCodConfICMSSped(FConfSped);
      b->SetDataIni(&t.DataIni);
      b->SetDataFin(&t.DataFim);
      b->SetInconsistencias(&t.Inconsistencias);
      b->InicializaVariaveis();
      b->SetChaveTroca(l.ChavePlano);
      const int wAntes = l.Script->Count();
      prDirige(*b);
      FAnexadas += l.Script->Count() - wAntes;
    });
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, prTipo);
    // The owner that asks nothing: the scenario's apportioned item would otherwise raise the
    // apportionment question, which the regeneration tests cover.
    r.ModoDono = 2;
    r.Execute(false, true);
    std::vector<std::string> wDialogos;
    for (size_t i = FDialogosVistos; i < FRespostas.Dialogos().size(); ++i)
      wDialogos.push_back(FRespostas.Dialogos()[i].FMensagem);
    FDialogosVistos = FRespostas.Dialogos().size();
    const std::string wEsperado = FAnexadas > 0 ? "Processo de aplicação do plano de trocas finalizado!"
                                                : "Não foram encontradas ações de troca!";
    EXPECT_EQ(wDialogos, std::vector<std::string>{wEsperado});
    for (const auto& x : t.Inconsistencias.LinhasExibicao()) ADD_FAILURE() << x;
  }

  // Items as "company.key.order=column" for one column, every company.
  static std::vector<std::string> Itens(const char* prTabela, const char* prColuna) {
    return Coluna(std::string("select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEM || '=' || coalesce(cast(") + prColuna +
                  " as varchar(80)), 'null') from " + prTabela + " order by BDCODEMP, BDCHAVE, BDORDEM");
  }
};

// The value actions: empty keeps, "0" zeroes, anything else writes; the SPED builder's typed zero
// also zeroes PIS and COFINS.
TEST_F(DadosScriptItemLancamento, ClassificaAsAcoesDeValor) {
  using B = TDadosScriptItemLancamento;
  EXPECT_EQ(B::ClassificaAcao(TTextoSQL()), taoManterArquivo);
  EXPECT_EQ(B::ClassificaAcao(TTextoSQL("0")), taoZerar);
  EXPECT_EQ(B::ClassificaAcao(TTextoSQL("cast(0 as numeric(15,2))")), taoIncluirAlterar);
  EXPECT_EQ(B::ClassificaAcao(TTextoSQL("cast(0 as numeric(15,2))"), true), taoZerar);
  EXPECT_EQ(B::ClassificaAcao(TTextoSQL("item.bdvlrcontab * 0.0165")), taoIncluirAlterar);

  std::unique_ptr<B> b(B::CreateMgr(nullptr, TCenarioLivros::cEmpresa, tltEntradas));
  TDadosScriptSped s(nullptr);
  for (const auto& [e, a] : std::vector<std::pair<TTextoSQL, TAcaoTrocaOnline>>{
           {TTextoSQL("0"), taoZerar},
           {TTextoSQL("cast(0 as numeric(15,2))"), taoZerar},
           {TTextoSQL(), taoManterArquivo},
           {TTextoSQL("1.5"), taoIncluirAlterar}}) {
    s.SetVlrPIS(e);
    s.SetVlrCofins(e);
    b->DefineAcoesTrocaOnlineAcaoItemLanc(&s, nullptr);
    EXPECT_EQ(b->FAcaoVlrPIS, a) << e.Texto();
    EXPECT_EQ(b->FAcaoVlrCofins, a) << e.Texto();
  }
}

// A row whose only action zeroes the accounting value still writes the items; the transferred
// entry of the other company keeps its values, and a second run gives the same rows.
TEST_F(DadosScriptItemLancamento, ZerarValorContabilSoNaEmpresa) {
  auto wOutra = TCenarioLivros::DocumentoPadrao();
  FCenario->Grava(wOutra);
  FCenario->Transfere(wOutra);
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  Linha(1, tltEntradas, [](auto& m) { m.SetCODNAT(TCenarioLivros::cNatureza); });
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Executa(tltEntradas, [](TDadosScriptItemLancamento& b) {
      b.FZerarVlrContab = true;
      CaminhoItem(b);
    });
    EXPECT_GT(FAnexadas, 0);
    EXPECT_EQ(Itens("OKA_EMP_TMOVENTITENS", "cast(BDVLRCONTAB as numeric(15,2))"),
              (std::vector<std::string>{"7.15.1=0.00", "7.15.2=0.00", "9.1.1=1000.00", "9.1.2=500.00"}));
  }
}

// ST not taxed alone: statements for incoming entries (only on items whose nature is a
// substitution one), none for services.
TEST_F(DadosScriptItemLancamento, STNaoTributadoSoEmEntradas) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  FCenario->Grava(TCenarioLivros::ServicoTomadoPadrao());
  Linha(1, tltEntradas, [](auto& m) { m.SetCODNAT(TCenarioLivros::cNatureza); });
  Linha(2, tltServRec, [](auto& m) { m.SetCODNAT(TCenarioLivros::cNaturezaServicoTomado); });
  FBanco.Conexao().ExecSQL("update OKA_BASE_TNATOP set BDSUBSTRIBNAT = 'TRUE' where BDCODNAT = " +
                           std::to_string(TCenarioLivros::cNatureza));
  Executa(tltEntradas, [](TDadosScriptItemLancamento& b) {
    b.SetVALNTRIBST(TTextoSQL("cast(12.34 as numeric(15,2))"));
    CaminhoItem(b);
  });
  EXPECT_GT(FAnexadas, 0);
  EXPECT_EQ(Itens("OKA_EMP_TMOVENTITENS", "cast(BDVALNTRIBST as numeric(15,2))"),
            (std::vector<std::string>{"7.15.1=12.34", "7.15.2=12.34"}));
  Executa(tltServicos, [](TDadosScriptItemLancamento& b) {
    b.SetVALNTRIBST(TTextoSQL("cast(12.34 as numeric(15,2))"));
    b.DefineAcoesTrocaOnlineAcaoItemLanc(nullptr, nullptr);
    b.SetScriptItemLancamentoAcaoItemLanc(nullptr);
  });
  EXPECT_EQ(FAnexadas, 0);
}

// Items with product lines are left to the product-line path, and their several-rates rows stay
// while those of the rewritten item go; an equality filter on the accounting value.
TEST_F(DadosScriptItemLancamento, CaminhoDoItemSemLinhasDeProduto) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());  // items of 1000.00 and 500.00
  Produto(false, TCenarioLivros::cEmpresa, 15, 2);
  Natureza(cNatTransf);
  for (int o : {1, 2}) VariasAliquotas(false, 7, 15, o, "7.00");
  Linha(1, tltEntradas, [](auto& m) { m.SetCODNAT(TCenarioLivros::cNatureza); });
  for (int wVez = 1; wVez <= 2; ++wVez) {
    Executa(tltEntradas, [](TDadosScriptItemLancamento& b) {
      b.SetCodNat(std::to_string(cNatTransf));
      b.SetAliqICMS(TTextoSQL("cast(12 as numeric(15,4))"));
      CaminhoItem(b);
    });
    EXPECT_EQ(Itens("OKA_EMP_TMOVENTITENS", "BDCODNAT"),
              (std::vector<std::string>{"7.15.1=6102000", "7.15.2=1102000"}));
    EXPECT_EQ(Itens("OKA_EMP_TMOVENTVARALIQ", "BDORDEMICMS"), std::vector<std::string>{"7.15.2=1"});
  }
  // An accounting-value filter: only the exit item of exactly 500.00.
  FCenario->Grava(TCenarioLivros::SaidaPadrao());
  Linha(2, tltSaidas, [](auto& m) { m.SetVLRIGUALA(Moeda("500.00")); });
  for (int wVez = 1; wVez <= 2; ++wVez) {
    Executa(tltSaidas, [](TDadosScriptItemLancamento& b) {
      b.SetCodCSTICMS(TTextoSQL("60"));
      CaminhoItem(b);
    });
    EXPECT_EQ(Itens("OKA_EMP_TMOVSAIITENS", "BDCODCSTICMS"), (std::vector<std::string>{"7.25.1=null", "7.25.2=60"}));
  }
}

// The CFOP-exchange status: a nature of the same first digit records nothing, another records one
// row per entry with the entry's next order and justification 4; a listed nature of another first
// digit records too.
TEST_F(DadosScriptItemLancamento, StatusDaTrocaDeCFOP) {
  Natureza(cNatTransf);
  Natureza(cNatST);
  FCenario->Grava(TCenarioLivros::SaidaPadrao());  // key 25
  Linha(1, tltSaidas, [](auto& m) { m.SetCODNAT(TCenarioLivros::cNaturezaSaida); });
  const std::string cStatus =
      "select BDCODEMP || '.' || BDCHAVE || ':' || BDORDEMSTATUS || ':' || BDCODJUS || ':' || BDCODSTATUSLAN from "
      "OKA_EMP_TMOVSAISTATUS order by BDCHAVE, BDORDEMSTATUS";
  const auto wAntes = Coluna(cStatus);
  const int wOrdem = static_cast<int>(wAntes.size());
  const struct {
    int Nova;
    bool Registra;
  } cCasos[] = {{cNatST, false}, {cNatTransf, true}};
  int wRegistradas = 0;
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Nova);
    Executa(tltSaidas, [&](TDadosScriptItemLancamento& b) {
      b.SetCodNat(std::to_string(c.Nova));
      CaminhoItem(b);
    });
    if (c.Registra) ++wRegistradas;
    const auto wDepois = Coluna(cStatus);
    ASSERT_EQ(wDepois.size(), wAntes.size() + wRegistradas);
    if (c.Registra) {
      EXPECT_EQ(wDepois.back(), "7.25:" + std::to_string(wOrdem + wRegistradas) + ":4:3");
    }
    EXPECT_EQ(Itens("OKA_EMP_TMOVSAIITENS", "BDCODNAT"),
              (std::vector<std::string>{"7.25.1=" + std::to_string(c.Nova), "7.25.2=" + std::to_string(c.Nova)}));
    // Back to the filtered nature for the next case.
    FBanco.Conexao().ExecSQL("update OKA_EMP_TMOVSAIITENS set BDCODNAT = 5102000 where BDCODEMP = 7");
  }
  // A listed nature of another first digit records though the new nature keeps the filtered one's.
  Linha(2, tltSaidas, [](auto& m) { m.SetCODNAT(TCenarioLivros::cNaturezaSaida); });
  for (int n : {TCenarioLivros::cNaturezaSaida, cNatTransf}) {
    auto* l = TOKA_BASE_TPLANOACOESTROCACFOPSMGR::CreateMgr(&FDono, true);
    l->CommandText("select * from OKA_BASE_TPLANOACOESTROCACFOPS where 1 = 0");
    l->Append();
    l->SetCODPLATROCA(cPlano);
    l->SetCHAVE(2);
    l->SetCODNAT(n);
    l->Post();
  }
  FBanco.Conexao().ExecSQL("delete from OKA_BASE_TPLANOACOESTROCA where BDCODPLATROCA = 71 and BDCHAVE = 1");
  Executa(tltSaidas, [&](TDadosScriptItemLancamento& b) {
    b.SetCodNat(std::to_string(cNatST));
    CaminhoItem(b);
  });
  EXPECT_EQ(Coluna(cStatus).size(), wAntes.size() + wRegistradas + 1);
}

// The item's PIS from the document's C100 total by its share of the note value (a note of 0 divides
// by 1, no C100 row keeps the item's PIS), and the IPI exempt and other amounts.
TEST_F(DadosScriptItemLancamento, ExpressoesDoItem) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());  // key 15, items of 1000.00 and 500.00
  Item(false, 7, 15, 2, {{"BDVLRCONTAB", Moeda("400.00")}, {"BDVLRPIS", Moeda("3.00")}});
  auto wCabecalho = [&](const char* prNota) {
    auto* h = TLancamentoEntradaMGR::CreateMgr(&FDono, true);
    h->CommandText("select * from OKA_EMP_TMOVENT where BDCODEMP = 7 and BDCHAVE = 15");
    h->Edit();
    h->FN("BDMODELO").SetAsInteger(55);
    h->FN("BDVALORNOTA").SetAsCurrency(Moeda(prNota));
    h->Post();
  };
  std::unique_ptr<TDadosScriptItemLancamento> b(
      TDadosScriptItemLancamento::CreateMgr(nullptr, TCenarioLivros::cEmpresa, tltEntradas));
  b->SetAcaoVlrPIS(taoIncluirAlterar);
  auto wPIS = [&] {
    return Coluna("select coalesce(cast(cast(" + b->GetSqlValorPISItem() +
                  " as numeric(15,2)) as varchar(20)), 'null') from OKA_EMP_TMOVENTITENS item where item.BDCODEMP = 7 and item.BDCHAVE = 15 "
                  "order by item.BDORDEM");
  };
  wCabecalho("1000.00");
  EXPECT_EQ(wPIS(), (std::vector<std::string>{"null", "3.00"}));  // no C100 row: the item's own PIS
  auto* c = TOKA_EMP_TC100ENTMGR::CreateMgr(&FDono, true);
  c->CommandText("select * from OKA_EMP_TC100ENT where 1 = 0");
  c->Append();
  c->FN("BDCODEMP").SetAsInteger(7);
  c->FN("BDCHAVE").SetAsInteger(15);
  c->FN("BDVLRTOTPIS").SetAsCurrency(Moeda("16.50"));
  c->Post();
  EXPECT_EQ(wPIS(), (std::vector<std::string>{"16.50", "6.60"}));
  wCabecalho("0");
  EXPECT_EQ(wPIS(), (std::vector<std::string>{"16500.00", "6600.00"}));
  // Product lines carrying PIS win over the register.
  Produto(false, 7, 15, 2, "1.25");
  EXPECT_EQ(wPIS()[1], "1.25");
  b->SetAcaoVlrPIS(taoZerar);
  EXPECT_EQ(b->GetSqlValorPISItem(), "0");

  // IPI: a company without IPI writes 0 and 0; otherwise what is not taxed goes to exempt or other,
  // never below 0.
  std::unique_ptr<TSQLMGR> wEmpresa(TSQLMGR::CreateMgr(nullptr));
  b->SetDAOEmpresaSQL(wEmpresa.get());
  auto wIPI = [&](const char* prConf, int prLanca, const char* prBase) {
    wEmpresa->CommandText(std::string("select ") + prConf + " as bdcodconfipi from rdb$database", eaOpen);
    FBanco.Conexao().ExecSQL("update OKA_BASE_TPLANOACOESTROCA set BDLANCAREMIPIACAO = " + std::to_string(prLanca));
    std::unique_ptr<TOKA_BASE_TPLANOACOESTROCAMGR> l(TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(nullptr, false, false));
    l->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where BDCODPLATROCA = 71");
    b->SetDAOAcoesExistentes(l.get());
    b->SetBaseIPI(TTextoSQL());
    if (*prBase) {
      TTextoSQL e("cast(");
      e << Moeda(prBase) << " as numeric(15,2))";
      b->SetBaseIPI(e);
    }
    std::string I, O;
    b->SetCamposIsentasOutrasIPI(I, O);
    b->SetDAOAcoesExistentes(nullptr);
    return Coluna("select cast(cast(" + I + " as numeric(15,2)) as varchar(20)) || '/' || cast(cast(" + O +
                  " as numeric(15,2)) as varchar(20)) from OKA_EMP_TMOVENTITENS item where item.BDCODEMP = 7 and item.BDCHAVE = 15 "
                  "order by item.BDORDEM");
  };
  Linha(1, tltEntradas, nullptr);
  EXPECT_EQ(wIPI("0", 1, "100"), (std::vector<std::string>{"0.00/0.00", "0.00/0.00"}));
  EXPECT_EQ(wIPI("1", 1, "100"), (std::vector<std::string>{"900.00/0.00", "300.00/0.00"}));
  EXPECT_EQ(wIPI("1", 2, "100"), (std::vector<std::string>{"0.00/900.00", "0.00/300.00"}));
  EXPECT_EQ(wIPI("1", 1, "700"), (std::vector<std::string>{"300.00/0.00", "0.00/0.00"}));
}

// Funrural: INSS action 1 zeroes INSS, FPAS action 2 sets the FPAS rate and value from the note,
// and a row left with three zero rates goes.
TEST_F(DadosScriptItemLancamento, FunruralZeraINSSEFixaFPAS) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  auto d2 = TCenarioLivros::DocumentoPadrao();
  d2.Chave = 16;
  FCenario->Grava(d2);
  for (int k : {15, 16}) {
    auto* h = TLancamentoEntradaMGR::CreateMgr(&FDono, true);
    h->CommandText("select * from OKA_EMP_TMOVENT where BDCODEMP = 7 and BDCHAVE = " + std::to_string(k));
    h->Edit();
    h->FN("BDVALORNOTA").SetAsCurrency(Moeda("1500.00"));
    h->Post();
  }
  Funrural(15, "1.30", "0.10");
  Funrural(16, "1.30", "0");
  // The scenario's accounting has no Funrural accounts: its natures do not post here, so the run's
  // re-accounting of the changed entries has nothing to check.
  FBanco.Conexao().ExecSQL("update OKA_BASE_TNATOP set BDCONTABILIZA = 'FALSE'");
  Linha(1, tltEntradas, [](auto& m) {
    m.SetCODNAT(TCenarioLivros::cNatureza);
    m.SetALIQFUNRURAL(1);
    m.SetALIQFUNRURALACAO(Moeda("1.30"));
    m.SetALIQFPAS(2);
    m.SetALIQFPASACAO(Moeda("0.20"));
  });
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Executa(tltEntradas, [](TDadosScriptItemLancamento& b) {
      b.SetCodCSTICMS(TTextoSQL("0"));
      CaminhoItem(b);
    });
    EXPECT_EQ(Coluna("select BDCHAVE || ':' || cast(BDVLRFUNRURAL as numeric(15,2)) || ':' || cast(BDVLRFPAS as "
                     "numeric(15,2)) || ':' || cast(BDALIQFPAS as numeric(15,2)) || ':' || cast(BDVLRBC as "
                     "numeric(15,2)) from OKA_EMP_TMOVENTFUNRURAL order by BDCHAVE"),
              (std::vector<std::string>{"15:0.00:3.00:0.20:1500.00", "16:0.00:3.00:0.20:1500.00"}));
  }
}

// Funrural: a row that only zeroes INSS removes the rows left without any rate and keeps the others;
// the acquisition code and the value base follow the row and the note.
TEST_F(DadosScriptItemLancamento, FunruralSemTaxasEApagado) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  auto d2 = TCenarioLivros::DocumentoPadrao();
  d2.Chave = 16;
  FCenario->Grava(d2);
  Funrural(15, "1.30", "0.10");
  Funrural(16, "1.30", "0");
  Linha(1, tltEntradas, [](auto& m) {
    m.SetCODNAT(TCenarioLivros::cNatureza);
    m.SetALIQFUNRURAL(1);
    m.SetALIQFUNRURALACAO(Moeda("1.30"));
    m.SetCODAQUIRURACAO(2);
  });
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Executa(tltEntradas, [](TDadosScriptItemLancamento& b) { CaminhoItem(b); });
    EXPECT_EQ(Coluna("select BDCHAVE || ':' || cast(BDALIQFUNRURAL as numeric(15,2)) || ':' || cast(BDALIQGILRAT as "
                     "numeric(15,2)) || ':' || BDCODAQUIRUR from OKA_EMP_TMOVENTFUNRURAL order by BDCHAVE"),
              std::vector<std::string>{"15:0.00:0.10:2"});
  }
}

// A row that filters the nature it rewrites, with the CST, rate, base and value of ICMS: every
// statement of the row reaches the lines it matched, though the first one already gave them the
// new nature and CST (a filter read again would lose them). Nothing else moves.
TEST_F(DadosScriptItemLancamento, FiltroReescritoPelaPropriaLinha) {
  Natureza(2102000);
  auto wOutra = TCenarioLivros::DocumentoPadrao();
  FCenario->Grava(wOutra);
  FCenario->Transfere(wOutra);
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  for (int o : {1, 2}) Item(false, 7, 15, o, {{"BDCODCSTICMS", 0}});
  Linha(1, tltEntradas, [](auto& m) {
    m.SetCODNAT(TCenarioLivros::cNatureza);
    m.SetCODCSTICMSENTFIL(0);
  });
  const std::string cColunas =
      "BDCODNAT || '/' || coalesce(BDCODCSTICMS, -1) || '/' || coalesce(cast(BDALIQICMS as numeric(15,2)), -1) || "
      "'/' || coalesce(cast(BDBASEICMS as numeric(15,2)), -1) || '/' || coalesce(cast(BDVLRICMS as numeric(15,2)), -1)";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Executa(tltEntradas, [](TDadosScriptItemLancamento& b) {
      b.SetCodNat("2102000");
      b.SetCodCSTICMS(TTextoSQL("20"));
      b.SetAliqICMS(TTextoSQL("cast(12 as numeric(15,4))"));
      b.SetBaseICMS(TTextoSQL("item.bdvlrcontab"));
      b.SetVlrICMS(TTextoSQL("cast(item.bdvlrcontab * item.bdaliqicms / 100 as numeric(15,2))"));
      CaminhoItem(b);
    });
    EXPECT_EQ(Itens("OKA_EMP_TMOVENTITENS", cColunas.c_str()),
              (std::vector<std::string>{"7.15.1=2102000/20/12.00/1000.00/120.00", "7.15.2=2102000/20/12.00/500.00/60.00",
                                        "9.1.1=1102000/-1/-1.00/-1.00/-1.00", "9.1.2=1102000/-1/-1.00/-1.00/-1.00"}));
  }
}

// The company's SPED setting chooses the path: 0 the items, negative the document-register rows,
// positive the register rows only with a PIS/COFINS CST filter; a model of no register family (66
// is only in the C500 list used without a model filter) writes nothing.
TEST_F(DadosScriptItemLancamento, CaminhoPeloRegistroDoDocumento) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());  // key 15: energy bill, its C500 row of CST 50
  auto d = TCenarioLivros::DocumentoPadrao();
  d.Chave = 16;
  FCenario->Grava(d);  // key 16: no register row
  Cabecalho(15, {{"BDMODELO", 6}});
  Grava(TOKA_EMP_TC500ENTDBMGR::CreateMgr(&FDono, true), "OKA_EMP_TC500ENT",
        {{"BDCODEMP", 7}, {"BDCHAVE", 15}, {"BDCODCSTPIS", 50}});
  Linha(1, tltEntradas, [](auto& m) { m.SetCODNAT(TCenarioLivros::cNatureza); });
  const struct {
    int Conf;
    int CSTPIS;    // the row's PIS CST filter of entries (0: none)
    int Modelo;    // the row's model filter (0: none)
    int Modelo16;  // the model of entry 16
    std::vector<std::string> CSTs;
  } cCasos[] = {
      {0, 0, 0, 55, {"7.15.1=20", "7.15.2=20", "7.16.1=20", "7.16.2=20"}},
      {-1, 0, 0, 55, {"7.15.1=20", "7.15.2=20", "7.16.1=null", "7.16.2=null"}},
      {-1, 0, 0, 66, {"7.15.1=20", "7.15.2=20", "7.16.1=20", "7.16.2=20"}},
      {1, 0, 0, 55, {"7.15.1=20", "7.15.2=20", "7.16.1=20", "7.16.2=20"}},
      {1, 50, 0, 55, {"7.15.1=20", "7.15.2=20", "7.16.1=null", "7.16.2=null"}},
      {-1, 0, 66, 66, {"7.15.1=null", "7.15.2=null", "7.16.1=null", "7.16.2=null"}},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(std::to_string(c.Conf) + " " + std::to_string(c.CSTPIS) + " " + std::to_string(c.Modelo));
    for (int k : {15, 16})
      for (int o : {1, 2}) Item(false, 7, k, o, {{"BDCODCSTICMS", Variant()}});
    Cabecalho(16, {{"BDMODELO", c.Modelo16}});
    FBanco.Conexao().ExecSQL("update OKA_BASE_TPLANOACOESTROCA set BDCODCSTPISENTFIL = " + std::to_string(c.CSTPIS) +
                             ", BDMODELO = " + std::to_string(c.Modelo) + " where BDCODPLATROCA = 71");
    FConfSped = c.Conf;
    Executa(tltEntradas, [](TDadosScriptItemLancamento& b) {
      b.SetCodCSTICMS(TTextoSQL("20"));
      CaminhoItem(b);
    });
    EXPECT_EQ(Itens("OKA_EMP_TMOVENTITENS", "BDCODCSTICMS"), c.CSTs);
  }
}

// The register path writes a row's items twice: the second statement finds the items at the rate
// the first gave them (a value over the new rate lands), and an item that already had that rate
// but did not match the row's rate filter stays as it was.
TEST_F(DadosScriptItemLancamento, SegundaPassagemPelaNovaAliquota) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  auto d = TCenarioLivros::DocumentoPadrao();
  d.Chave = 16;
  FCenario->Grava(d);
  for (int k : {15, 16}) Cabecalho(k, {{"BDMODELO", 6}});
  for (int o : {1, 2}) {
    Item(false, 7, 15, o, {{"BDALIQICMS", Moeda("12")}});
    Item(false, 7, 16, o, {{"BDALIQICMS", Moeda("18")}});
  }
  Linha(1, tltEntradas, [](auto& m) {
    m.SetCODNAT(TCenarioLivros::cNatureza);
    m.SetALIQICMSFIL(Moeda("12"));
  });
  FConfSped = -1;
  Executa(tltEntradas, [](TDadosScriptItemLancamento& b) {
    b.SetAliqICMS(TTextoSQL("cast(18 as numeric(15,4))"));
    b.SetBaseICMS(TTextoSQL("item.bdvlrcontab"));
    b.SetVlrICMS(TTextoSQL("cast(item.bdvlrcontab * item.bdaliqicms / 100 as numeric(15,2))"));
    CaminhoItem(b);
  });
  EXPECT_EQ(Itens("OKA_EMP_TMOVENTITENS", "cast(BDALIQICMS as numeric(15,2)) || '/' || coalesce(cast(BDVLRICMS as "
                                          "numeric(15,2)), -1)"),
            (std::vector<std::string>{"7.15.1=18.00/180.00", "7.15.2=18.00/90.00", "7.16.1=18.00/-1.00",
                                      "7.16.2=18.00/-1.00"}));
}

// Zeroing the SP substitute tax runs though the row changes nothing else on the items; the
// other company's rows stay.
TEST_F(DadosScriptItemLancamento, ImpostoSubstitutoSPSemOutraAcao) {
  auto wOutra = TCenarioLivros::DocumentoPadrao();
  FCenario->Grava(wOutra);
  FCenario->Transfere(wOutra);
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  for (const auto& [e, k] : std::vector<std::pair<int, int>>{{7, 15}, {9, 1}})
    for (int o : {1, 2})
      Grava(TOKA_EMP_TMOVENTIMPRETSPMGR::CreateMgr(&FDono, true), "OKA_EMP_TMOVENTIMPRETSP",
            {{"BDCODEMP", e}, {"BDCHAVE", k}, {"BDORDEM", o}, {"BDIMPSUBSTITUTO", Moeda("4.50")},
             {"BDIMPSUBSTITUIDO", Moeda("1.25")}});
  Linha(1, tltEntradas, [](auto& m) { m.SetCODNAT(TCenarioLivros::cNatureza); });
  for (int wVez = 1; wVez <= 2; ++wVez) {
    Executa(tltEntradas, [](TDadosScriptItemLancamento& b) {
      b.SetZerarIMPSP(true);
      CaminhoItem(b);
    });
    EXPECT_GT(FAnexadas, 0);
    EXPECT_EQ(Itens("OKA_EMP_TMOVENTIMPRETSP", "cast(BDIMPSUBSTITUTO + BDIMPSUBSTITUIDO as numeric(15,2))"),
              (std::vector<std::string>{"7.15.1=0.00", "7.15.2=0.00", "9.1.1=5.75", "9.1.2=5.75"}));
  }
}

// A new nature that does not launch the rate differential removes the entry's DIFAL rows (the table
// of the company's mode: its parameter row on or before the period start, else its state's) and,
// for incoming entries, the GIA-SP links; one that launches it removes nothing. Anticipation rows
// of incoming entries go; exits have none to lose.
TEST_F(DadosScriptItemLancamento, LinhasAuxiliaresDaNovaNatureza) {
  Natureza(2102000);
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  auto wPreenche = [&] {
    FBanco.Conexao().ExecSQL("update OKA_EMP_TMOVENTITENS set BDCODNAT = 1102000 where BDCODEMP = 7");
    for (int o : {1, 2}) {
      // Its manager keeps the rows with the item's aggregate until the item is saved: stored as the
      // rate-differential tests store them.
      FBanco.Conexao().ExecSQL("insert into OKA_EMP_TMOVENTDIFALIQ (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMDIFALIQ) values "
                               "(7, 15, " + std::to_string(o) + ", 1)");
      Grava(TOKA_EMP_TMOVENTDIFPRMGR::CreateMgr(&FDono, true, false, false), "OKA_EMP_TMOVENTDIFPR",
            {{"BDCODEMP", 7}, {"BDCHAVE", 15}, {"BDORDEM", o}, {"BDORDEMDIF", 1}});
      Grava(TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::CreateMgr(&FDono, true, false), "TOL_OKA_EMP_TMOVENTOCO_GIASP",
            {{"BDCODEMP", 7}, {"BDCHAVE", 15}, {"BDORDEM", o}, {"BDCODTIPOOCOGIA", 1}, {"BDCHAVEOCOGIASP", 1}});
      Grava(TOKA_EMP_TMOVENTANTPRMGR::CreateMgr(&FDono, true, false, false), "OKA_EMP_TMOVENTANTPR",
            {{"BDCODEMP", 7}, {"BDCHAVE", 15}, {"BDORDEM", o}, {"BDORDEMANT", 1}});
    }
  };
  auto wContagem = [&] {
    std::string w;
    for (const char* t : {"OKA_EMP_TMOVENTDIFALIQ", "OKA_EMP_TMOVENTDIFPR", "TOL_OKA_EMP_TMOVENTOCO_GIASP",
                          "OKA_EMP_TMOVENTANTPR"}) {
      w += (w.empty() ? "" : " ") + Coluna(std::string("select count(*) from ") + t)[0];
      FBanco.Conexao().ExecSQL(std::string("delete from ") + t);
    }
    return w;
  };
  Linha(1, tltEntradas, [](auto& m) { m.SetCODNAT(TCenarioLivros::cNatureza); });
  // The company's state, as the company screen keeps it.
  const int wUF = 23;
  FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCODUF = 23 where BDCODEMP = 7");
  const struct {
    const char* LancaDif;  // the new nature's BDLANDIFALIQNAT
    const char* AntICMS;   // the new nature's BDANTICMS
    int RefParametro;      // the company's parameter row (0: none)
    int TipoDif;           // its BDTIPODIF
    int DifUF;             // the state's BDDIFALIQPOR
    const char* Restam;    // DIFAL, DIFPR, GIA-SP and anticipation rows left
  } cCasos[] = {
      {"TRUE", "TRUE", 0, 0, 1, "2 2 2 2"},
      {"FALSE", "TRUE", 0, 0, 1, "0 2 0 2"},
      {"FALSE", "FALSE", 202404, 1, 0, "2 0 0 0"},  // a row after the period start is ignored
      {"FALSE", "TRUE", 202402, 0, 1, "2 0 0 2"},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(std::string(c.LancaDif) + " " + std::to_string(c.RefParametro));
    wPreenche();
    FBanco.Conexao().ExecSQL(std::string("update OKA_BASE_TNATOP set BDLANDIFALIQNAT = '") + c.LancaDif +
                             "', BDANTICMS = '" + c.AntICMS + "' where BDCODNAT = 2102000");
    FBanco.Conexao().ExecSQL("delete from OKA_BASE_TEMPPARINTEG where BDCODEMP = 7");
    if (c.RefParametro)
      FBanco.Conexao().ExecSQL("insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDTIPODIF) values (7, " +
                               std::to_string(c.RefParametro) + ", " + std::to_string(c.TipoDif) + ")");
    FBanco.Conexao().ExecSQL("update TUF set BDDIFALIQPOR = " + std::to_string(c.DifUF) +
                             " where BDCODUF = " + std::to_string(wUF));
    Executa(tltEntradas, [](TDadosScriptItemLancamento& b) {
      b.SetCodNat("2102000");
      CaminhoItem(b);
    });
    EXPECT_EQ(wContagem(), c.Restam);
  }
  // Exits: never an anticipation statement.
  std::unique_ptr<TDadosScriptItemLancamento> b(
      TDadosScriptItemLancamento::CreateMgr(nullptr, TCenarioLivros::cEmpresa, tltSaidas));
  TStringList wLista;
  b->SetListaSqlTroca(&wLista);
  b->SetCodNat("6102000");
  b->ExcluirLancamentosAuxiliares("ANT");
  EXPECT_EQ(wLista.Count(), 0);
}

// The product-line path on services: each item takes the IRRF withheld over its own A170 lines; an
// item without A170 lines is not touched; the nature of income only when it is valid on the
// document's issue date.
TEST_F(DadosScriptItemLancamento, ServicoIRRFPelasSuasLinhasA170) {
  FCenario->Grava(TCenarioLivros::ServicoTomadoPadrao());  // key 35: items of 1000.00 and 500.00
  auto d = TCenarioLivros::ServicoTomadoPadrao();
  d.Chave = 36;
  d.Numero = "36";
  FCenario->Grava(d);  // no A170 lines
  // The A170 manager keeps its lines with the service item's aggregate until the item is saved:
  // stored as the A170 tests store them.
  for (const auto& [o, v] : std::vector<std::pair<int, const char*>>{{1, "1000.00"}, {2, "500.00"}})
    FBanco.Conexao().ExecSQL("insert into OKA_EMP_TA170 (BDCODEMP, BDCHAVE, BDORDEM, BDNUM_ITEM, BDCODPROD, BDVL_ITEM) "
                             "values (7, 35, " + std::to_string(o) + ", 1, '1', " + v + ")");
  Grava(TOKA_BASE_TNATRENDMGR::CreateMgr(&FDono, true), "OKA_BASE_TNATREND",
        {{"BDCODNATREND", 99901}, {"BDDATAINI", EncodeDate(2024, 1, 1)}, {"BDDATAFIM", EncodeDate(2024, 2, 29)}});
  Linha(1, tltServRec, [](auto& m) { m.SetCODNAT(TCenarioLivros::cNaturezaServicoTomado); });
  const std::string cColunas =
      "coalesce(cast(BDVLRIRSER as numeric(15,2)), -1) || '/' || coalesce(BDNATRENDIR, -1)";
  auto wExecuta = [&] {
    TDadosScriptRetencaoSer r(nullptr);
    r.FVALORIRRFRET = TTextoSQL("cast(mov.BDVL_ITEM / 100 as numeric(15,2))");
    r.FCODNATRENDIRRF = TTextoSQL("99901");
    Executa(
        tltServicos,
        [&](TDadosScriptItemLancamento& b) {
          b.DefineAcoesTrocaOnlineAcaoMovProd(nullptr, &r);
          b.SetScriptItemLancamentoAcaoMovProd(&r);
        },
        rtProduto);
  };
  wExecuta();
  EXPECT_EQ(Itens("OKA_EMP_TMOVSERITENS", cColunas.c_str()),
            (std::vector<std::string>{"7.35.1=10.00/-1", "7.35.2=5.00/-1", "7.36.1=-1.00/-1", "7.36.2=-1.00/-1"}));
  // Valid on the issue date (05/03/2024): written; the second run gives the same rows.
  FBanco.Conexao().ExecSQL("update OKA_BASE_TNATREND set BDDATAFIM = '2024-06-30' where BDCODNATREND = 99901");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    wExecuta();
    EXPECT_EQ(Itens("OKA_EMP_TMOVSERITENS", cColunas.c_str()),
              (std::vector<std::string>{"7.35.1=10.00/99901", "7.35.2=5.00/99901", "7.36.1=-1.00/-1", "7.36.2=-1.00/-1"}));
  }
  // No nature changed: no CFOP-exchange status.
  EXPECT_EQ(Coluna("select count(*) from OKA_EMP_TMOVSERSTATUS where BDCODJUS = 4"), std::vector<std::string>{"0"});
}

// The item path on services (no A170 lines): the IRRF withheld written over the item's own values
// and the nature of income only when it is valid on the document's issue date (05/03/2024).
TEST_F(DadosScriptItemLancamento, ServicoIRRFNoCaminhoDoItem) {
  FCenario->Grava(TCenarioLivros::ServicoTomadoPadrao());  // key 35: items of 1000.00 and 500.00
  Grava(TOKA_BASE_TNATRENDMGR::CreateMgr(&FDono, true), "OKA_BASE_TNATREND",
        {{"BDCODNATREND", 99902}, {"BDDATAINI", EncodeDate(2024, 4, 1)}, {"BDDATAFIM", EncodeDate(2024, 6, 30)}});
  Linha(1, tltServRec, [](auto& m) { m.SetCODNAT(TCenarioLivros::cNaturezaServicoTomado); });
  const std::string cColunas =
      "coalesce(cast(BDVLRIRSER as numeric(15,2)), -1) || '/' || coalesce(BDNATRENDIR, -1)";
  auto wExecuta = [&] {
    TDadosScriptRetencaoSer r(nullptr);
    r.FVALORIRRFRET = TTextoSQL("cast(mov.BDVLRCONTAB / 100 as numeric(15,2))");
    r.FCODNATRENDIRRF = TTextoSQL("99902");
    Executa(tltServicos, [&](TDadosScriptItemLancamento& b) {
      b.DefineAcoesTrocaOnlineAcaoItemLanc(nullptr, &r);
      b.SetScriptItemLancamentoAcaoItemLanc(&r);
    });
  };
  wExecuta();
  EXPECT_EQ(Itens("OKA_EMP_TMOVSERITENS", cColunas.c_str()), (std::vector<std::string>{"7.35.1=10.00/-1", "7.35.2=5.00/-1"}));
  FBanco.Conexao().ExecSQL("update OKA_BASE_TNATREND set BDDATAINI = '2024-01-01' where BDCODNATREND = 99902");
  wExecuta();
  EXPECT_EQ(Itens("OKA_EMP_TMOVSERITENS", cColunas.c_str()),
            (std::vector<std::string>{"7.35.1=10.00/99902", "7.35.2=5.00/99902"}));
}

// The product-line path on goods: a new nature reaches the item lines whose product lines match
// the row's product; the entry records the CFOP exchange once; another company's entry stays.
TEST_F(DadosScriptItemLancamento, NaturezaPelasLinhasDeProduto) {
  Natureza(2102000);
  auto wOutra = TCenarioLivros::DocumentoPadrao();
  FCenario->Grava(wOutra);
  FCenario->Transfere(wOutra);
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  Produto(false, 7, 15, 1, "0", 6);
  Produto(false, 7, 15, 2, "0", 5);
  Produto(false, 9, 1, 2, "0", 5);
  Linha(1, tltEntradas, [](auto& m) {
    m.SetCODNAT(TCenarioLivros::cNatureza);
    m.SetCODPROD(5);
  });
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Executa(
        tltEntradas,
        [](TDadosScriptItemLancamento& b) {
          b.SetCodNat("2102000");
          b.DefineAcoesTrocaOnlineAcaoMovProd(nullptr, nullptr);
          b.SetBasesSimplesNacional(false);
          b.SetScriptItemLancamentoAcaoMovProd(nullptr);
          b.ExcluirLancamentosAuxiliares("DIF");
          b.ExcluirLancamentosAuxiliares("ANT");
        },
        rtProduto);
    EXPECT_EQ(Itens("OKA_EMP_TMOVENTITENS", "BDCODNAT"),
              (std::vector<std::string>{"7.15.1=1102000", "7.15.2=2102000", "9.1.1=1102000", "9.1.2=1102000"}));
    EXPECT_EQ(Coluna("select BDCODEMP || '.' || BDCHAVE || ':' || count(*) from OKA_EMP_TMOVENTSTATUS where BDCODJUS = 4 "
                     "group by BDCODEMP, BDCHAVE"),
              std::vector<std::string>{"7.15:1"});
  }
}

// The tax totals of the selected entries by payment condition, nature and classification, run as
// the builder returns them while the period run stands on a matched line: an entry without payment
// condition groups under 0, an entry of two items counts each item once, the row's single CFOP keeps
// only the natures of its classification, and another company's entry is never summed.
TEST_F(DadosScriptItemLancamento, TotaisPorCondicaoDePagamento) {
  constexpr int cNatOutraClasse = 1202000;
  Natureza(cNatOutraClasse);
  auto wOutra = TCenarioLivros::DocumentoPadrao();
  wOutra.Chave = 16;
  FCenario->Grava(wOutra);
  FCenario->Transfere(wOutra);
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());  // key 15
  auto wSemCondicao = TCenarioLivros::DocumentoPadrao();
  wSemCondicao.Chave = 17;
  FCenario->Grava(wSemCondicao);
  Cabecalho(15, {{"BDCONDPGTO", 1}});
  Cabecalho(17, {{"BDCONDPGTO", Variant()}});
  Item(false, 7, 15, 1, {{"BDVLRICMS", Moeda("10.00")}, {"BDVLRPIS", Moeda("1.00")}});
  Item(false, 7, 15, 2, {{"BDVLRICMS", Moeda("20.00")}, {"BDCODNAT", cNatOutraClasse}});
  Item(false, 7, 17, 1, {{"BDVLRICMS", Moeda("30.00")}});
  Item(false, 7, 17, 2, {{"BDVLRICMS", Moeda("40.00")}, {"BDVLRCOFINS", Moeda("2.00")}});
  ASSERT_EQ(Coluna("select coalesce(BDCONDPGTO, -1) from OKA_EMP_TMOVENT where BDCODEMP = 7 order by BDCHAVE"),
            (std::vector<std::string>{"1", "-1"}));
  auto wTotais = [](const std::string& prSQL) {
    return Coluna("select BDCODEMP || ' ' || BDCONDPGTO || ' ' || BDCODNAT || ' ' || coalesce(BDCLASSIFICACAO, '') || "
                  "' ' || cast(BDVLRICMS as numeric(15,2)) || ' ' || cast(BDVLRPIS as numeric(15,2)) || ' ' || "
                  "cast(BDVLRCOFINS as numeric(15,2)) from (" + prSQL + ") order by 1");
  };
  const struct {
    const char* Nome;
    int Natureza;  // the row's CFOP filter (0: none)
    std::vector<std::string> Esperado;
  } cCasos[] = {
      {"um CFOP", TCenarioLivros::cNatureza, {"7 0 1102000 1.102 70.00 0.00 2.00", "7 1 1102000 1.102 10.00 1.00 0.00"}},
      {"sem CFOP",
       0,
       {"7 0 1102000 1.102 70.00 0.00 2.00", "7 1 1102000 1.102 10.00 1.00 0.00", "7 1 1202000 1.202 20.00 0.00 0.00"}},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    FBanco.Conexao().ExecSQL("delete from OKA_BASE_TPLANOACOESTROCA where BDCODPLATROCA = " + std::to_string(cPlano));
    Linha(1, tltEntradas, [&](auto& m) {
      if (c.Natureza) m.SetCODNAT(c.Natureza);
    });
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      std::vector<std::vector<std::string>> wVistos;
      Executa(tltEntradas, [&](TDadosScriptItemLancamento& b) {
        wVistos.push_back(wTotais(b.GetSQLNotasPgto("", "")));
        // A model list outside the entries' models selects nothing.
        EXPECT_EQ(wTotais(b.GetSQLNotasPgto("", "57")), std::vector<std::string>{});
      });
      ASSERT_FALSE(wVistos.empty());
      for (const auto& v : wVistos) EXPECT_EQ(v, c.Esperado);
    }
  }
  EXPECT_EQ(TDadosScriptItemLancamento::GetIntNull(0), " NULL ");
  EXPECT_EQ(TDadosScriptItemLancamento::GetIntNull(12), "12");
}

// Services: PIS and COFINS only, the two items of the entry each summed once, the row's CFOP
// filter over the items; the same rows on a second run.
TEST_F(DadosScriptItemLancamento, TotaisPorCondicaoDePagamentoServicos) {
  FCenario->Grava(TCenarioLivros::ServicoTomadoPadrao());  // key 35: items of 1000.00 and 500.00
  auto* i = TLancamentoItemServicoMGR::CreateMgr(&FDono, true);
  for (int o : {1, 2}) {
    i->CommandText("select * from OKA_EMP_TMOVSERITENS where BDCODEMP = 7 and BDCHAVE = 35 and BDORDEM = " +
                   std::to_string(o));
    ASSERT_EQ(i->RecordCount(), 1);
    i->Edit();
    i->FN("BDVLRPIS").SetAsCurrency(Moeda(o == 1 ? "6.50" : "3.25"));
    i->FN("BDVLRCOFINS").SetAsCurrency(Moeda("1.00"));
    i->Post();
  }
  Linha(1, tltServRec, [](auto& m) { m.SetCODNAT(TCenarioLivros::cNaturezaServicoTomado); });
  const std::string wCond =
      Coluna("select coalesce(BDCONDPGTO, 0) from OKA_EMP_TMOVSER where BDCODEMP = 7 and BDCHAVE = 35").at(0);
  const std::string wClasse = Coluna("select BDCLASSIFICACAO from OKA_BASE_TNATOP where BDCODNAT = " +
                                     std::to_string(TCenarioLivros::cNaturezaServicoTomado)).at(0);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    std::vector<std::vector<std::string>> wVistos;
    Executa(tltServicos, [&](TDadosScriptItemLancamento& b) {
      wVistos.push_back(Coluna("select BDCODEMP || ' ' || BDCONDPGTO || ' ' || BDCODNAT || ' ' || BDCLASSIFICACAO || "
                               "' ' || cast(BDVLRPIS as numeric(15,2)) || ' ' || cast(BDVLRCOFINS as numeric(15,2)) "
                               "from (" + b.GetSQLNotasPgtoSer("", "") + ") order by 1"));
    });
    ASSERT_FALSE(wVistos.empty());
    for (const auto& v : wVistos)
      EXPECT_EQ(v, std::vector<std::string>{"7 " + wCond + " " + std::to_string(TCenarioLivros::cNaturezaServicoTomado) +
                                             " " + wClasse + " 9.75 2.00"});
  }
}

// The keys of the selected entries whose items carry a nature: the new one when set, else the
// current line's; a model list outside the entries' models selects none; what the buffer held stays.
TEST_F(DadosScriptItemLancamento, ChavesDaNovaNaturezaParaORateio) {
  constexpr int cNatOutraClasse = 1202000;
  Natureza(cNatOutraClasse);
  auto wOutra = TCenarioLivros::DocumentoPadrao();
  wOutra.Chave = 16;
  FCenario->Grava(wOutra);
  FCenario->Transfere(wOutra);
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());  // key 15
  auto wTerceira = TCenarioLivros::DocumentoPadrao();
  wTerceira.Chave = 17;
  FCenario->Grava(wTerceira);
  Item(false, 7, 15, 2, {{"BDCODNAT", cNatOutraClasse}});
  Linha(1, tltEntradas, nullptr);
  const struct {
    const char* Nova;
    const char* Modelos;
    std::vector<std::string> Chaves;
  } cCasos[] = {{"", "", {"15", "17"}}, {"1202000", "", {"15"}}, {"", "57", {}}};
  for (const auto& c : cCasos) {
    SCOPED_TRACE(std::string(c.Nova) + "/" + c.Modelos);
    bool wVisto = false;
    Executa(tltEntradas, [&](TDadosScriptItemLancamento& b) {
      if (wVisto) return;
      wVisto = true;
      TStringListSQL wBuffer;
      wBuffer.Add("-- antes");
      b.SetSLSql(&wBuffer);
      b.SetCodNat(c.Nova);
      b.ComplementaSqlUpdateRateioOnline(b.FDAOSqlLancamentos, "", c.Modelos);
      b.SetSLSql(nullptr);
      ASSERT_GT(wBuffer.Count(), 3);
      EXPECT_EQ(wBuffer[0], "-- antes");
      EXPECT_EQ(wBuffer[1], "select lan.bdchave from ");
      std::string wSQL;
      for (int i = 1; i < wBuffer.Count(); ++i) wSQL += wBuffer[i] + "\n";
      EXPECT_EQ(Coluna("select bdchave from (" + wSQL + ") order by 1"), c.Chaves);
    });
    EXPECT_TRUE(wVisto);
  }
}

}  // namespace DadosScriptItemLancamentoTest
}  // namespace escrita
