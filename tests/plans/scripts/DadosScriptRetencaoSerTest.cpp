// The withholding and deduction builder on copies of the template database: incoming entries, their
// items, product lines, withholding and deduction rows and installments stored through their
// managers as the screens store them, plan rows stored as the plan screen stores them, and a period
// run over the company's entries of March 2024 whose family hands the builder each matched row as
// the plan manager does (the builder owned by the plan manager, Inicializa, the row key, the
// expressions of the ticked withholdings, then the deduction call and the withholding call). Rows
// are read back after the run wrote its statements.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/installments/uRetencaoEntradaDBMGR.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "plans/engine/PlanoTrocaTeste.h"
#include "plans/scripts/DadosScriptRetencaoSer.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "support/ConsultaTeste.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"

namespace escrita {
namespace DadosScriptRetencaoSerTest {

using teste::TCenarioLivros;
constexpr int cPlano = 73;
constexpr int cEmp = TCenarioLivros::cEmpresa;
constexpr int cOutraEmp = TCenarioLivros::cEmpresaDestino;
constexpr int cOutraNatureza = 1101000;
constexpr const char* cFamilia = "teste: retenções";

Currency M(const char* s) { return Currency::Parse(s); }

// One entry: company, key, its items (order, nature, accounting value), its product lines (item
// order of each line) and its installments (gross values).
struct TLancRet {
  int Empresa, Chave;
  std::vector<std::pair<int, const char*>> Itens;  // nature, accounting value (orders 1, 2, ...)
  std::vector<int> Produtos;                       // the item order of each product line
  std::vector<const char*> Parcelas;               // gross value of each installment
  int Mes = 3;                                     // month of 2024 of its entry date
};

class TLancamentosRet {
public:
  explicit TLancamentosRet(TComponent& prDono) : FDono(prDono) {}

  void Grava(const TLancRet& d) {
    auto* h = TLancamentoEntradaMGR::CreateMgr(&FDono, true);
    h->CommandText("select * from OKA_EMP_TMOVENT where 1 = 0");
    h->Append();
    h->FN("BDCODEMP").SetAsInteger(d.Empresa);
    h->FN("BDCHAVE").SetAsInteger(d.Chave);
    h->FN("BDNUMDOCINI").SetAsString(std::to_string(d.Chave));
    h->FN("BDDATAENTRADAENT").SetAsDateTime(EncodeDate(2024, static_cast<unsigned short>(d.Mes), 5));
    h->FN("BDCONDPGTO").SetAsInteger(d.Parcelas.empty() ? 0 : 1);
    h->FN("BDCODSITNF").SetAsInteger(0);
    Currency wTotal;
    for (const auto& [n, v] : d.Itens) wTotal += M(v);
    h->FN("BDVALORNOTA").SetAsCurrency(wTotal);
    h->Post();
    auto* i = TLancamentoItemEntradaMGR::CreateMgr(&FDono, true);
    int wOrdem = 0;
    for (const auto& [n, v] : d.Itens) {
      i->Append();
      i->FN("BDCODEMP").SetAsInteger(d.Empresa);
      i->FN("BDCHAVE").SetAsInteger(d.Chave);
      i->FN("BDORDEM").SetAsInteger(++wOrdem);
      i->FN("BDCODNAT").SetAsInteger(n);
      i->FN("BDVLRCONTAB").SetAsCurrency(M(v));
      i->Post();
    }
    if (!d.Produtos.empty()) {
      auto* p = TOKA_EMP_TMOVPROENTMGR::CreateMgr(&FDono, true);
      int wLinha = 0;
      for (int o : d.Produtos) {
        p->Append();
        p->FN("BDCODEMP").SetAsInteger(d.Empresa);
        p->FN("BDCHAVE").SetAsInteger(d.Chave);
        p->FN("BDORDEM").SetAsInteger(o);
        p->FN("BDORDEMPRO").SetAsInteger(++wLinha);
        p->FN("BDCODPROD").SetAsInteger(100 + wLinha);
        p->FN("BDVLRITEM").SetAsCurrency(M("100"));
        p->Post();
      }
    }
    if (!d.Parcelas.empty()) {
      auto* p = TMovParEntMGR::CreateMgr(&FDono, true);
      p->CommandText("select * from OKA_EMP_TMOVENTPAR where 1 = 0");
      int wOrdemPar = 0;
      for (const char* v : d.Parcelas) {
        p->Append();
        p->FN("BDCODEMP").SetAsInteger(d.Empresa);
        p->FN("BDCHAVE").SetAsInteger(d.Chave);
        p->FN("BDORDEMPAR").SetAsInteger(++wOrdemPar);
        p->FN("BDPARCELAPAR").SetAsInteger(wOrdemPar);
        p->FN("BDVALORBRUTO").SetAsCurrency(M(v));
        p->FN("BDVALORPAR").SetAsCurrency(M(v));
        p->Post();
      }
    }
  }
  // The withholding row typed on its screen.
  void Retencao(int prEmpresa, int prChave, const char* prPIS, int prNatRendPIS = 0) {
    auto* r = TRetencaoEntradaMGR::CreateMgr(&FDono, true);
    r->CommandText("select * from OKA_EMP_TMOVENTRET where 1 = 0");
    r->Append();
    r->FN("BDCODEMP").SetAsInteger(prEmpresa);
    r->FN("BDCHAVE").SetAsInteger(prChave);
    r->FN("BDVLRPIS").SetAsCurrency(M(prPIS));
    if (prNatRendPIS) r->FN("BDNATRENDPIS").SetAsInteger(prNatRendPIS);
    r->Post();
  }
  // The deduction row typed on its screen.
  // The deduction row typed on its screen (prINSS nullptr: left empty).
  void Deducao(int prEmpresa, int prChave, const char* prINSS, const char* prBase) {
    auto* d = TOKA_EMP_TMOVENTDEDMGR::CreateMgr(&FDono, true, false);
    d->CommandText("select * from OKA_EMP_TMOVENTDED where 1 = 0");
    d->Append();
    d->FN("BDCODEMP").SetAsInteger(prEmpresa);
    d->FN("BDCHAVE").SetAsInteger(prChave);
    if (prINSS) d->FN("BDRETINSS").SetAsCurrency(M(prINSS));
    if (prBase) d->FN("BDVLRBASEINSS").SetAsCurrency(M(prBase));
    d->Post();
  }

private:
  TComponent& FDono;
};

using teste::Linhas;

// Withholding rows as "company.key PIS COFINS PIS-nature".
std::vector<std::string> LinhasRetencao() {
  return Linhas("select BDCODEMP || '.' || BDCHAVE K, cast(cast(BDVLRPIS as numeric(15,2)) as varchar(20)) C1, "
                "cast(cast(BDVLRCOFINS as numeric(15,2)) as varchar(20)) C2, BDNATRENDPIS from OKA_EMP_TMOVENTRET "
                "order by BDCODEMP, BDCHAVE");
}

// Deduction rows as "company.key INSS base work-indicator CNO service-type".
std::vector<std::string> LinhasDeducao() {
  return Linhas("select BDCODEMP || '.' || BDCHAVE K, cast(cast(BDRETINSS as numeric(15,2)) as varchar(20)) C1, "
                "cast(cast(BDVLRBASEINSS as numeric(15,2)) as varchar(20)) C2, BDINDICADOROBRA, BDCNO, BDORDEMTAB6_TPSER "
                "from OKA_EMP_TMOVENTDED order by BDCODEMP, BDCHAVE");
}

// Installments as "company.key.order gross PIS-share net".
std::vector<std::string> LinhasParcelas() {
  return Linhas("select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEMPAR K, cast(cast(BDVALORBRUTO as numeric(15,2)) as varchar(20)) C1, "
                "cast(cast(BDVALORRETPIS as numeric(15,2)) as varchar(20)) C2, cast(cast(BDVALORPAR as numeric(15,2)) as varchar(20)) C3 "
                "from OKA_EMP_TMOVENTPAR order by BDCODEMP, BDCHAVE, BDORDEMPAR");
}

std::vector<std::string> LinhasPagamentos() {
  return Linhas("select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEMPAR K from OKA_EMP_TMOVENTPARPGTO "
                "order by BDCODEMP, BDCHAVE, BDORDEMPAR");
}


// What the manager sets for a row at item level or, with the flag, at product-line level.
using TAcoesRet = std::function<void(TDadosScriptRetencaoSer&, bool)>;

class DadosScriptRetencaoSer : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TComponent FDono{nullptr};
  std::unique_ptr<TLancamentosRet> FLanc;
  std::map<int, TAcoesRet> FAcoes;  // by plan-row key
  std::vector<std::string> FDialogos;
  std::string FMensagemPlano;
  int FListaAntes = 0, FListaDepois = 0;  // statements in the run's list around the builder's calls
  size_t FDialogosVistos = 0;

  void SetUp() override {
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
    FLanc = std::make_unique<TLancamentosRet>(FDono);
    teste::NovaNaturezaPlano(FDono, cOutraNatureza);
    // These entries are not posted.
    FBanco.Conexao().ExecSQL("update OKA_BASE_TNATOP set BDCONTABILIZA = 'FALSE'");
  }
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  // A plan row for incoming entries of nature prNatureza (0: any) and what the manager hands the
  // builder for it.
  void Linha(int prChave, int prNatureza, TAcoesRet prAcoes) {
    teste::GravaLinhaPlano(FDono, cPlano, prChave, "", [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
      m.SetTIPOLAN(tltEntradas);
      if (prNatureza) m.SetCODNAT(prNatureza);
    });
    FAcoes[prChave] = std::move(prAcoes);
  }

  bool Executa() {
    FDialogos.clear();
    TDadosScriptRetencaoSer* wBuilder = nullptr;
    TStringListSQL wBuffer;
    std::set<std::pair<int, bool>> wFeitos;
    FListaAntes = FListaDepois = 0;
    TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(cFamilia, [&](const TLinhaPlanoPeriodo& l) {
      if (l.Rota != rppItemLanc && l.Rota != rppMovProd) return;
      const bool wProduto = l.Rota == rppMovProd;
      if (!wFeitos.insert({l.ChavePlano, wProduto}).second) return;
      if (!wBuilder) {
        wBuilder = new TDadosScriptRetencaoSer(l.Plano);
        wBuilder->SetDAOAcoesExistentes(l.Plano->GetDAOAcoesExistentes());
        wBuilder->SetDAOSqlLancamentos(l.Linha);
        wBuilder->FListaSqlTroca = l.Script;
        wBuilder->SetSLSql(&wBuffer);
        wBuilder->SetTipoLan(l.Execucao->TipoTrocaLancTroca);
        wBuilder->SetChaveMin(l.Execucao->ChaveMin());
        wBuilder->SetChaveMax(l.Execucao->ChaveMax());
        wBuilder->SetInconsistencias(l.Execucao->Inconsistencias);
      }
      TDadosScriptRetencaoSer& b = *wBuilder;
      b.Inicializa(false);
      b.FChaveTroca = l.ChavePlano;
      // The fields of the boxes the test ticks; the others stay empty.
      for (TTextoSQL* v : {&b.FVALORPISRET, &b.FVALORCOFRET, &b.FVALORCSLLRET, &b.FVALORIRRFRET, &b.FVALORISSRET,
                           &b.FCODRECPIS, &b.FCODNATRENDPIS, &b.FVALORINSSRET, &b.FVALORBASEINSSRET, &b.FVLRREDINSS,
                           &b.FCODRECINSS, &b.FTIPONATREC, &b.FCODIND_NAT_RET})
        *v = TTextoSQL();
      b.SetCNO("");
      b.SetINDICADORAOBRA("");
      b.SetTIPOSERV("");
      if (auto a = FAcoes.find(l.ChavePlano); a != FAcoes.end() && a->second) a->second(b, wProduto);
      FListaAntes += l.Script->Count();
      b.SetScriptRetSerAcao(tltEntradas, wProduto, true);
      b.SetScriptRetSerAcao(tltEntradas, wProduto, false);
      FListaDepois += l.Script->Count();
      FMensagemPlano = l.Plano->GetMensagemTrocaAbortada();
    });
    teste::TTelaPlanoPeriodo t(cPlano);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltEntradas);
    bool wGravou = false;
    try {
      wGravou = r.Execute(false, true);
    } catch (...) {
      TPlanoTrocaLancamentosMGR::RemoveFamiliaScripts(cFamilia);
      throw;
    }
    TPlanoTrocaLancamentosMGR::RemoveFamiliaScripts(cFamilia);
    for (size_t i = FDialogosVistos; i < FRespostas.Dialogos().size(); ++i) {
      const std::string& d = FRespostas.Dialogos()[i].FMensagem;
      if (d != "Processo de aplicação do plano de trocas finalizado!" && d != "Não foram encontradas ações de troca!")
        FDialogos.push_back(d);
    }
    FDialogosVistos = FRespostas.Dialogos().size();
    return wGravou;
  }
};

// PIS withheld over the item's accounting value (1 %): two plan rows on two natures of one entry
// both zero before both sum, so the entry ends with the sum over both rows' items; the shares of
// 10.00 over three installments are 3.33, 3.33 and 3.34 with the company's flag, net = gross −
// share; another company's entry of the same key keeps everything. A second run gives the same rows.
TEST_F(DadosScriptRetencaoSer, PisDeDuasLinhasEParcelas) {
  Exec("update TEMPRESAS set BDRETPARPIS = 'TRUE' where BDCODEMP = 7");
  FLanc->Grava({cEmp, 15, {{TCenarioLivros::cNatureza, "600"}, {cOutraNatureza, "400"}}, {}, {"400", "300", "300"}});
  FLanc->Retencao(cEmp, 15, "99");
  FLanc->Grava({cOutraEmp, 15, {{TCenarioLivros::cNatureza, "600"}}, {}, {"600"}});
  FLanc->Retencao(cOutraEmp, 15, "99");
  auto wPis = [](TDadosScriptRetencaoSer& b, bool) {
    b.FVALORPISRET = TTextoSQL("cast(item.bdvlrcontab / 100 as numeric(15,2))");
  };
  Linha(1, TCenarioLivros::cNatureza, wPis);
  Linha(2, cOutraNatureza, wPis);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_TRUE(Executa());
    EXPECT_EQ(FDialogos, std::vector<std::string>{});
    EXPECT_EQ(LinhasRetencao(), (std::vector<std::string>{"7.15 10.00 null null", "9.15 99.00 null null"}));
    EXPECT_EQ(LinhasParcelas(), (std::vector<std::string>{"7.15.1 400.00 3.33 396.67", "7.15.2 300.00 3.33 296.67",
                                                          "7.15.3 300.00 3.34 296.66", "9.15.1 600.00 null 600.00"}));
  }
  // Without the company's flag the shares are 0 and the net value is the gross one.
  Exec("update TEMPRESAS set BDRETPARPIS = 'FALSE' where BDCODEMP = 7");
  EXPECT_TRUE(Executa());
  EXPECT_EQ(LinhasParcelas(), (std::vector<std::string>{"7.15.1 400.00 0.00 400.00", "7.15.2 300.00 0.00 300.00",
                                                        "7.15.3 300.00 0.00 300.00", "9.15.1 600.00 null 600.00"}));
}

// A row whose INSS fields are all empty appends no deduction statement and asks nothing; a row
// without any withholding value neither. Item level leaves the entry with product lines alone and
// product level the one without.
TEST_F(DadosScriptRetencaoSer, VazioENiveis) {
  FLanc->Grava({cEmp, 15, {{TCenarioLivros::cNatureza, "500"}}, {}, {}});
  FLanc->Grava({cEmp, 16, {{TCenarioLivros::cNatureza, "700"}}, {1, 1}, {}});
  Linha(1, 0, nullptr);
  Executa();
  EXPECT_EQ(FListaDepois, FListaAntes);
  EXPECT_EQ(FDialogos, std::vector<std::string>{});
  EXPECT_EQ(LinhasRetencao(), std::vector<std::string>{});
  EXPECT_EQ(LinhasDeducao(), std::vector<std::string>{});

  // One row at both levels: the item expression reaches entry 15 only (entry 16 would otherwise
  // add its item's 2.00), the product-line expression (alias mov) entry 16's two lines.
  FAcoes[1] = [](TDadosScriptRetencaoSer& b, bool prProduto) {
    b.FVALORCOFRET = prProduto ? TTextoSQL("cast(mov.bdvlritem / 10 as numeric(15,2))") : TTextoSQL("cast(2 as numeric(15,2))");
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_TRUE(Executa());
    EXPECT_EQ(LinhasRetencao(), (std::vector<std::string>{"7.15 null 2.00 null", "7.16 null 20.00 null"}));
  }
}

// INSS: the indicator "3" is never written, the CNO goes as a quoted literal, the base is replaced
// and the retained value summed; an entry whose payroll guide was generated keeps both. An April
// entry inside the run's key range is not selected: its empty deduction row stays.
TEST_F(DadosScriptRetencaoSer, InssEGuiaGerada) {
  FLanc->Grava({cEmp, 15, {{TCenarioLivros::cNatureza, "1000"}}, {}, {}});
  FLanc->Grava({cEmp, 16, {{TCenarioLivros::cNatureza, "2000"}}, {}, {}});
  FLanc->Grava({cEmp, 17, {{TCenarioLivros::cNatureza, "300"}}, {}, {}, 4});
  FLanc->Grava({cEmp, 18, {{TCenarioLivros::cNatureza, "100"}}, {}, {}});
  FLanc->Deducao(cEmp, 16, "50", "500");
  FLanc->Deducao(cEmp, 17, nullptr, nullptr);
  // Entry 16's contributor note and the guide generated for it on the payroll side.
  Exec("insert into HDWF_EMP_TNFCONT (BDCODEMP, BDCHAVE) values (7, 900)");
  Exec("insert into TOL_OKA_EMP_TENTINSSCONT (BDCODEMP, BDCHAVEYK, BDCHAVERH) values (7, 16, 900)");
  Exec("insert into HDWF_EMP_DARF_TNFCONT (BDCODEMP, BDCHAVEDARF, BDCHAVENFCONT) values (7, 1, 900)");
  Linha(1, 0, [](TDadosScriptRetencaoSer& b, bool) {
    b.FVALORINSSRET = TTextoSQL("cast(item.bdvlrcontab * 11 / 100 as numeric(15,2))");
    b.FVALORBASEINSSRET = TTextoSQL("item.bdvlrcontab");
    b.SetINDICADORAOBRA("3");
    b.SetCNO("12'345");
    b.SetTIPOSERV("2");
  });
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_TRUE(Executa());
    EXPECT_EQ(LinhasDeducao(), (std::vector<std::string>{"7.15 110.00 1000.00 null 12'345 2",
                                                         "7.16 50.00 500.00 null 12'345 2",
                                                         "7.17 null null null null null",
                                                         "7.18 11.00 100.00 null 12'345 2"}));
  }
}

// An income nature valid at the entry's date is written; one not valid then keeps the old one.
TEST_F(DadosScriptRetencaoSer, NaturezaDeRendimentoPelaData) {
  Exec("insert into OKA_BASE_TNATREND (BDCODNATREND, BDDATAINI, BDDATAFIM) values (15001, '2024-01-01', null)");
  Exec("insert into OKA_BASE_TNATREND (BDCODNATREND, BDDATAINI, BDDATAFIM) values (15002, '2024-04-01', null)");
  FLanc->Grava({cEmp, 15, {{TCenarioLivros::cNatureza, "100"}}, {}, {}});
  FLanc->Retencao(cEmp, 15, "1", 14000);
  Linha(1, 0, [](TDadosScriptRetencaoSer& b, bool) { b.FCODNATRENDPIS = TTextoSQL("15002"); });
  EXPECT_TRUE(Executa());
  EXPECT_EQ(LinhasRetencao(), std::vector<std::string>{"7.15 1.00 null 14000"});
  FAcoes[1] = [](TDadosScriptRetencaoSer& b, bool) { b.FCODNATRENDPIS = TTextoSQL("15001"); };
  EXPECT_TRUE(Executa());
  EXPECT_EQ(LinhasRetencao(), std::vector<std::string>{"7.15 1.00 null 15001"});
}

// Paid installments: the question goes through the dialog responder. "&Não" appends nothing of the
// call, the plan manager's message ends "   Não" and the run writes nothing; "&Sim" deletes the
// payments of the row's own entries only (the second row's deletion does not reach the first row's
// entries, nor another company's).
TEST_F(DadosScriptRetencaoSer, ParcelasPagas) {
  Exec("update TEMPRESAS set BDRETPARPIS = 'TRUE' where BDCODEMP in (7, 9)");
  FLanc->Grava({cEmp, 15, {{TCenarioLivros::cNatureza, "100"}}, {}, {"100"}});
  FLanc->Grava({cEmp, 16, {{cOutraNatureza, "100"}}, {}, {"100"}});
  FLanc->Grava({cOutraEmp, 16, {{cOutraNatureza, "100"}}, {}, {"100"}});
  for (const char* k : {"7, 15", "7, 16", "9, 16"})
    Exec(std::string("insert into OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, "
                     "BDVALORPGTOPAR) values (") + k + ", 1, 1, 100)");
  // Row 1 sets only a revenue code: no value, so no question; row 2 changes the PIS of entry 16.
  Linha(1, TCenarioLivros::cNatureza, [](TDadosScriptRetencaoSer& b, bool) { b.FCODRECPIS = TTextoSQL("5952"); });
  Linha(2, cOutraNatureza, [](TDadosScriptRetencaoSer& b, bool) { b.FVALORPISRET = TTextoSQL("cast(1 as numeric(15,2))"); });
  const auto wParcelas = LinhasParcelas();
  FRespostas.AddResposta(mrNo);
  EXPECT_FALSE(Executa());
  const std::string wPergunta =
      "Existem lançamentos à prazo com parcelas pagas, ao optar em efetuar a troca, as parcelas serão excluídas."
      "\rDeseja continuar a troca?";
  EXPECT_EQ(FDialogos, (std::vector<std::string>{wPergunta, "Processo de aplicação do plano de trocas abortado!"}));
  EXPECT_EQ(FMensagemPlano, wPergunta + "   Não");
  EXPECT_EQ(LinhasRetencao(), std::vector<std::string>{});
  EXPECT_EQ(LinhasParcelas(), wParcelas);
  EXPECT_EQ(LinhasPagamentos(), (std::vector<std::string>{"7.15.1", "7.16.1", "9.16.1"}));

  // "&Sim" and the process-security confirmation.
  FRespostas.AddResposta(mrYes);
  FRespostas.AddResposta(mrYes);
  EXPECT_TRUE(Executa());
  EXPECT_EQ(FMensagemPlano, wPergunta + "   Sim");
  EXPECT_EQ(LinhasPagamentos(), (std::vector<std::string>{"7.15.1", "9.16.1"}));
  EXPECT_EQ(LinhasRetencao(), (std::vector<std::string>{"7.15 null null null", "7.16 1.00 null null"}));
  EXPECT_EQ(LinhasParcelas(), (std::vector<std::string>{"7.15.1 100.00 null 100.00", "7.16.1 100.00 1.00 99.00",
                                                        "9.16.1 100.00 null 100.00"}));
  // Again: entry 16 has no payment left, so nothing is asked and the rows stay.
  EXPECT_TRUE(Executa());
  EXPECT_EQ(FDialogos, std::vector<std::string>{});
  EXPECT_EQ(LinhasParcelas(), (std::vector<std::string>{"7.15.1 100.00 null 100.00", "7.16.1 100.00 1.00 99.00",
                                                        "9.16.1 100.00 null 100.00"}));

  // Unattended, a paid installment is answered "Não": nothing applied (the run reports its abort).
  Exec("insert into OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR) "
       "values (7, 16, 1, 2, 100)");
  Exec("update OKA_EMP_TMOVENTRET set BDVLRPIS = 5 where BDCODEMP = 7 and BDCHAVE = 16");
  {
    TRespondedorDesassistido wDesassistido;
    TInstalaRespondedor wInstala(wDesassistido);
    EXPECT_ANY_THROW(Executa());
  }
  EXPECT_EQ(FMensagemPlano, wPergunta + "   Não");
  EXPECT_EQ(LinhasPagamentos(), (std::vector<std::string>{"7.15.1", "7.16.1", "9.16.1"}));
  EXPECT_EQ(LinhasRetencao(), (std::vector<std::string>{"7.15 null null null", "7.16 5.00 null null"}));
}

}  // namespace DadosScriptRetencaoSerTest
}  // namespace escrita
