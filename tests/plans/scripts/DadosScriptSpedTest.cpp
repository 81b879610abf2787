// The SPED register builder on copies of the template database: entries, items, product lines and
// register rows stored through their managers as the screens store them, plan rows stored as the
// plan screen stores them, and a period run over the company's entries of March 2024 that hands the
// builder the matched row as the plan manager does (its inputs once, then per row Inicializa, the
// expressions and the statement builders). Rows are read back after the run wrote its statements.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TC190.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "plans/engine/PlanoTrocaTeste.h"
#include "plans/scripts/DadosScriptSped.h"
#include "plans/scripts/Filtro.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"

namespace escrita {
namespace DadosScriptSpedTest {

using teste::TCenarioLivros;
constexpr int cPlano = 73;
constexpr int cEmp = TCenarioLivros::cEmpresa;
constexpr int cOutraEmp = TCenarioLivros::cEmpresaDestino;
constexpr const char* cFamilia = "teste: registros sped";

Currency Valor(const char* s) { return Currency::Parse(s); }

// One item of an entry: order, nature, accounting value and ICMS rate.
struct TItemSped {
  int Ordem, Natureza;
  const char* Contabil = "100";
  const char* Aliq = "0";
};

// Entries, items, product lines and register rows as the screens store them.
class TLancamentosSped {
public:
  explicit TLancamentosSped(TComponent& prDono) : FDono(prDono) {}

  void Nota(bool prSaida, int prEmpresa, int prChave, int prModelo, const std::vector<TItemSped>& prItens,
            int prParticipante = 0) {
    TLancamentoPadraoMGR* h = prSaida ? static_cast<TLancamentoPadraoMGR*>(TLancamentoSaidaMGR::CreateMgr(&FDono, true))
                                      : TLancamentoEntradaMGR::CreateMgr(&FDono, true);
    h->CommandText(prSaida ? "select * from OKA_EMP_TMOVSAI where 1 = 0" : "select * from OKA_EMP_TMOVENT where 1 = 0");
    h->Append();
    h->FN("BDCODEMP").SetAsInteger(prEmpresa);
    h->FN("BDCHAVE").SetAsInteger(prChave);
    h->FN("BDNUMDOCINI").SetAsString(std::to_string(prChave));
    h->FN(prSaida ? "BDDATAEMISSAO" : "BDDATAENTRADAENT").SetAsDateTime(EncodeDate(2024, 3, 5));
    h->FN("BDMODELO").SetAsInteger(prModelo);
    if (prParticipante) h->FN("BDCODTER").SetAsInteger(prParticipante);
    h->FN("BDCONDPGTO").SetAsInteger(0);
    h->FN("BDCODSITNF").SetAsInteger(0);
    Currency wTotal;
    for (const TItemSped& i : prItens) wTotal += Valor(i.Contabil);
    h->FN("BDVALORNOTA").SetAsCurrency(wTotal);
    h->Post();
    TDAOFactory* i = prSaida ? static_cast<TDAOFactory*>(TLancamentoItemSaidaMGR::CreateMgr(&FDono, true))
                             : TLancamentoItemEntradaMGR::CreateMgr(&FDono, true);
    for (const TItemSped& d : prItens) {
      i->Append();
      i->FN("BDCODEMP").SetAsInteger(prEmpresa);
      i->FN("BDCHAVE").SetAsInteger(prChave);
      i->FN("BDORDEM").SetAsInteger(d.Ordem);
      i->FN("BDCODNAT").SetAsInteger(d.Natureza);
      i->FN("BDVLRCONTAB").SetAsCurrency(Valor(d.Contabil));
      i->FN("BDALIQICMS").SetAsCurrency(Valor(d.Aliq));
      i->Post();
    }
  }
  // A product line of item 1 with its PIS and COFINS values.
  void Produto(bool prSaida, int prEmpresa, int prChave, int prOrdemPro, const char* prPIS, const char* prCofins) {
    TDAOFactory* p = prSaida ? static_cast<TDAOFactory*>(TOKA_EMP_TMOVPROSAIMGR::CreateMgr(&FDono, true))
                             : TOKA_EMP_TMOVPROENTMGR::CreateMgr(&FDono, true);
    p->Append();
    p->FN("BDCODEMP").SetAsInteger(prEmpresa);
    p->FN("BDCHAVE").SetAsInteger(prChave);
    p->FN("BDORDEM").SetAsInteger(1);
    p->FN("BDORDEMPRO").SetAsInteger(prOrdemPro);
    p->FN("BDCODPROD").SetAsInteger(100 + prOrdemPro);
    p->FN("BDVLRITEM").SetAsCurrency(Valor("100"));
    p->FN("BDVLRPIS").SetAsCurrency(Valor(prPIS));
    p->FN("BDVLRCOFINS").SetAsCurrency(Valor(prCofins));
    p->Post();
  }
  // A product line with its ICMS: item order, line order, product, rate, base and value.
  void ProdutoICMS(bool prSaida, int prEmpresa, int prChave, int prOrdem, int prOrdemPro, int prProduto,
                   const char* prAliq, const char* prBase, const char* prValor) {
    TDAOFactory* p = prSaida ? static_cast<TDAOFactory*>(TOKA_EMP_TMOVPROSAIMGR::CreateMgr(&FDono, true))
                             : TOKA_EMP_TMOVPROENTMGR::CreateMgr(&FDono, true);
    p->Append();
    p->FN("BDCODEMP").SetAsInteger(prEmpresa);
    p->FN("BDCHAVE").SetAsInteger(prChave);
    p->FN("BDORDEM").SetAsInteger(prOrdem);
    p->FN("BDORDEMPRO").SetAsInteger(prOrdemPro);
    p->FN("BDCODPROD").SetAsInteger(prProduto);
    p->FN("BDVLRITEM").SetAsCurrency(Valor(prBase));
    p->FN("BDALIQICMS").SetAsCurrency(Valor(prAliq));
    p->FN("BDBCICMS").SetAsCurrency(Valor(prBase));
    p->FN("BDVLRICMS").SetAsCurrency(Valor(prValor));
    p->Post();
  }
  // An adjustment of an incoming entry as the adjustment screen saves it, under observation 1.
  void C197Entrada(int prEmpresa, int prChave, int prOrdemOutObr, int prProduto, int prCodAju, const char* prBase) {
    auto* c = Toka_emp_tc197entMGR::CreateMGR(&FDono, true, false);
    c->Append();
    c->FN("BDCODEMP").SetAsInteger(prEmpresa);
    c->FN("BDCHAVE").SetAsInteger(prChave);
    c->FN("BDORDEMOBS").SetAsInteger(1);
    c->FN("BDORDEMOUTOBR").SetAsInteger(prOrdemOutObr);
    if (prProduto) c->FN("BDCODPROD").SetAsInteger(prProduto);
    c->FN("BDCODAJU").SetAsInteger(prCodAju);
    c->FN("BDBICMS").SetAsFloat(std::stod(prBase));
    c->Post();
    c->CommitRetanning();
  }
  // A C850 row of a CF-e (exit) as its analytic screen saves it.
  void C850(int prEmpresa, int prChave, int prOrdem, int prCodigo, const char* prOperacao) {
    auto* c = TOKA_EMP_TC850SAIMGR::CreateMgr(&FDono, true, false, false);
    c->Append();
    c->FN("BDCODEMP").SetAsInteger(prEmpresa);
    c->FN("BDCHAVE").SetAsInteger(prChave);
    c->FN("BDORDEM").SetAsInteger(prOrdem);
    c->FN("BDCODIGO").SetAsInteger(prCodigo);
    c->FN("BDCODCSTICMS").SetAsInteger(0);
    c->FN("BDALIQICMS").SetAsFloat(12);
    c->FN("BDVLROPER").SetAsFloat(std::stod(prOperacao));
    c->FN("BDVLRBCICMS").SetAsFloat(1);
    c->FN("BDVLRICMS").SetAsFloat(1);
    c->Post();
    c->CommitRetanning();
  }
  // The C100 row of an entry as its complement screen saves it.
  void C100Entrada(int prEmpresa, int prChave, int prIndFrete, const char* prTotPIS, bool prSaida = false) {
    TDAOFactory* c = prSaida ? static_cast<TDAOFactory*>(TOKA_EMP_TC100SAIMGR::CreateMgr(&FDono, true))
                             : TOKA_EMP_TC100ENTMGR::CreateMgr(&FDono, true);
    c->CommandText(prSaida ? "select * from OKA_EMP_TC100SAI where 1 = 0" : "select * from OKA_EMP_TC100ENT where 1 = 0");
    c->Append();
    c->FN("BDCODEMP").SetAsInteger(prEmpresa);
    c->FN("BDCHAVE").SetAsInteger(prChave);
    c->FN("BDINDFRETE").SetAsInteger(prIndFrete);
    c->FN("BDVLRTOTPIS").SetAsCurrency(Valor(prTotPIS));
    c->FN("BDVLRFRETE").SetAsCurrency(Valor("10"));
    c->FN("BDVLRSEGURO").SetAsCurrency(Valor("2"));
    c->Post();
  }
  // An observation of an incoming entry as the observation screen saves it.
  void C195Entrada(int prEmpresa, int prChave, int prOrdem, int prCodigo) {
    auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(&FDono, true, false);
    c->Append();
    c->FN("BDCODEMP").SetAsInteger(prEmpresa);
    c->FN("BDCHAVE").SetAsInteger(prChave);
    c->FN("BDORDEM").SetAsInteger(prOrdem);
    c->FN("BDORDEMOBS").SetAsInteger(prOrdem);
    c->FN("BDCODOBS").SetAsInteger(prCodigo);
    c->FN("BDCODTIPO").SetAsInteger(0);
    c->Post();
    c->CommitRetanning();
  }

private:
  TComponent& FDono;
};

// Every row a query answers, its columns joined by blanks.
std::vector<std::string> LinhasSped(const std::string& prSQL) {
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(prSQL);
  std::vector<std::string> w;
  for (q->First(); !q->Eof(); q->Next()) {
    std::string l;
    for (int i = 0; i < q->FieldCount(); ++i)
      l += (i ? " " : "") + (q->Fields(i).IsNull() ? std::string("null") : q->Fields(i).AsString());
    w.push_back(l);
  }
  return w;
}

TTextoSQL Inteiro(int prValor) {
  TTextoSQL w("cast(");
  w << prValor << " as integer)";
  return w;
}

// What the plan manager does with the builder for a matched row.
using TAcoesSped = std::function<void(TDadosScriptSped&)>;

class DadosScriptSped : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TComponent FDono{nullptr};
  std::unique_ptr<TLancamentosSped> FLanc;
  std::map<int, TAcoesSped> FAcoes;  // by plan-row key
  std::vector<std::string> FMensagens;
  size_t FDialogosVistos = 0;
  // The route whose matched rows the builder serves: item lines, or product lines (product-level
  // statements).
  TRotaPlanoPeriodo FRota = rppItemLanc;

  void SetUp() override {
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
    FLanc = std::make_unique<TLancamentosSped>(FDono);
    // The entries of these tests are not posted (the run's re-accounting has nothing to check).
    FBanco.Conexao().ExecSQL("update OKA_BASE_TNATOP set BDCONTABILIZA = 'FALSE'");
  }

  // A plan row for the kind prTipo with what prAjuste sets, and what the manager does with the
  // builder for it.
  void Linha(int prChave, const teste::TAjustePlano& prAjuste, TAcoesSped prAcoes, TTipoLancTroca prTipo) {
    teste::GravaLinhaPlano(FDono, cPlano, prChave, "", [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
      m.SetTIPOLAN(prTipo);
      if (prAjuste) prAjuste(m);
    });
    FAcoes[prChave] = std::move(prAcoes);
  }

  // Runs the plan over the company's entries of the kind; the builder is created on first use and
  // handed its inputs once, as the plan manager does. Answers whether the run wrote.
  bool Executa(TTipoLancTroca prTipo) {
    FMensagens.clear();
    TDadosScriptSped* wBuilder = nullptr;
    TStringListSQL wBuffer;
    TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(cFamilia, [&](const TLinhaPlanoPeriodo& l) {
      if (l.Rota != FRota) return;
      if (!wBuilder) {
        wBuilder = new TDadosScriptSped(l.Plano);
        wBuilder->SetDAOAcoesExistentes(l.Plano->GetDAOAcoesExistentes());
        wBuilder->SetParametroTroca(l.Parametro);
        wBuilder->SetDAOSqlLancamentos(l.Linha);
        wBuilder->SetListaSqlTroca(l.Script);
        wBuilder->SetTipoLan(l.Execucao->TipoTrocaLancTroca);
        wBuilder->SetSLSql(&wBuffer);
        wBuilder->SetChaveMin(l.Execucao->ChaveMin());
        wBuilder->SetChaveMax(l.Execucao->ChaveMax());
      }
      if (auto a = FAcoes.find(l.ChavePlano); a != FAcoes.end() && a->second) a->second(*wBuilder);
    });
    teste::TTelaPlanoPeriodo t(cPlano);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, prTipo);
    const bool wGravou = r.Execute(false, true);
    TPlanoTrocaLancamentosMGR::RemoveFamiliaScripts(cFamilia);
    for (const auto& x : t.Inconsistencias.LinhasExibicao()) FMensagens.push_back(x);
    for (size_t i = FDialogosVistos; i < FRespostas.Dialogos().size(); ++i) {
      const std::string& d = FRespostas.Dialogos()[i].FMensagem;
      if (d != "Processo de aplicação do plano de trocas finalizado!" && d != "Não foram encontradas ações de troca!")
        FMensagens.push_back(d);
    }
    FDialogosVistos = FRespostas.Dialogos().size();
    return wGravou;
  }

  // Runs twice; each run must end without a message and leave the rows prConfere expects.
  template <class F>
  void DuasVezes(TTipoLancTroca prTipo, F prConfere) {
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      Executa(prTipo);
      for (const auto& m : FMensagens) ADD_FAILURE() << m;
      prConfere();
    }
  }
};

// ---- complement rows

// Incoming C100 rows with the insert defaults: an entry of the goods models without its row gets one
// with no freight indicator and zero totals; an entry that has its row keeps it; a transport document
// and another company's entry get none.
TEST_F(DadosScriptSped, ComplementoC100ComValoresPadrao) {
  FLanc->Nota(false, cEmp, 15, 55, {{1, TCenarioLivros::cNatureza}});
  FLanc->Nota(false, cEmp, 16, 55, {{1, TCenarioLivros::cNatureza}});
  FLanc->C100Entrada(cEmp, 16, 1, "5");
  FLanc->Nota(false, cEmp, 17, 57, {{1, TCenarioLivros::cNatureza}});
  FLanc->Nota(false, cOutraEmp, 15, 55, {{1, TCenarioLivros::cNatureza}});
  Linha(1, nullptr, [](TDadosScriptSped& b) {
    b.Inicializa(true);
    b.SetInsertSpedAcaoItemLanc("OKA_EMP_TMOVSAI", TDadosScriptSped::cModelosCFe);
    b.SetInsertSpedAcaoItemLanc("OKA_EMP_TC100ENT", TDadosScriptSped::cModelosC100);
  }, tltEntradas);
  DuasVezes(tltEntradas, [] {
    EXPECT_EQ(LinhasSped("select BDCODEMP, BDCHAVE, BDINDFRETE, cast(BDVLRTOTPIS as numeric(15,2)) VBDVLRTOTPIS, "
                         "cast(BDVLRTOTCOFINS as numeric(15,2)) VBDVLRTOTCOFINS from OKA_EMP_TC100ENT order by 1, 2"),
              (std::vector<std::string>{"7 15 null 0 0", "7 16 1 5 null"}));
  });
}

// Each family's insert over the entries of its models, as the plan manager hands the expressions;
// an update-mode insert writes the defaults of the expressions it was not given. Entries of other
// models and another company's entry get nothing; a second run adds nothing.
struct TCasoComplemento {
  const char* Nome;
  TTipoLancTroca Tipo;
  const char* Tabela;
  const char* Modelos;
  TAcoesSped Acoes;
  const char* Colunas;
  std::vector<std::string> Esperado;
};

TEST_F(DadosScriptSped, ComplementosPorFamilia) {
  const char* cPisCofins = "BDCODEMP, BDCHAVE, BDCODCSTPIS, cast(BDALIQ_PIS as numeric(15,2)) VBDALIQ_PIS, "
                           "cast(BDVL_BC_PIS as numeric(15,2)) VBDVL_BC_PIS, cast(BDVLRCOFINS as numeric(15,2)) VBDVLRCOFINS, BDCODNATREC";
  for (bool wSaida : {false, true}) {
    for (int e : {cEmp, cOutraEmp}) {
      FLanc->Nota(wSaida, e, 15, 6, {{1, wSaida ? TCenarioLivros::cNaturezaSaida : TCenarioLivros::cNatureza}});
      FLanc->Nota(wSaida, e, 16, 57, {{1, wSaida ? TCenarioLivros::cNaturezaSaida : TCenarioLivros::cNatureza}});
      FLanc->Nota(wSaida, e, 17, 13, {{1, wSaida ? TCenarioLivros::cNaturezaSaida : TCenarioLivros::cNatureza}});
      FLanc->Nota(wSaida, e, 18, 21, {{1, wSaida ? TCenarioLivros::cNaturezaSaida : TCenarioLivros::cNatureza}});
    }
  }
  Linha(1, nullptr, nullptr, tltEntradas);
  Linha(2, nullptr, nullptr, tltSaidas);
  const std::vector<TCasoComplemento> wCasos{
      {"C500 de saída só com padrões: nada", tltSaidas, "OKA_EMP_TC500SAI", TDadosScriptSped::cModelosC500,
       [](TDadosScriptSped& b) { b.Inicializa(true); }, cPisCofins, {}},
      {"C500 de saída com natureza da receita: colunas fixas e a natureza", tltSaidas, "OKA_EMP_TC500SAI",
       TDadosScriptSped::cModelosC500,
       [](TDadosScriptSped& b) {
         b.Inicializa(true);
         b.SetCodNatRec(Inteiro(7));
         b.SetAliqPIS(TTextoSQL("cast(1.65 as numeric(15,4))"));
       },
       cPisCofins, {"7 15 null 0 0 0 7"}},
      {"C500 de entrada sempre", tltEntradas, "OKA_EMP_TC500ENT", TDadosScriptSped::cModelosC500,
       [](TDadosScriptSped& b) { b.Inicializa(true); }, "BDCODEMP, BDCHAVE, BDCODCSTPIS, BDCODNATBC",
       {"7 15 null null"}},
      {"D500 de saída com as expressões", tltSaidas, "OKA_EMP_TD500SAI", TDadosScriptSped::cModelosD500,
       [](TDadosScriptSped& b) {
         b.Inicializa(true);
         b.SetCodCSTPIS(Inteiro(1));
         b.SetAliqPIS(TTextoSQL("cast(1.65 as numeric(15,4))"));
         b.SetBasePIS(TTextoSQL("cast(100 as numeric(15,2))"));
         b.SetVlrCofins(TTextoSQL("cast(7.60 as numeric(15,2))"));
       },
       cPisCofins, {"7 18 1 1,65 100 7,6 null"}},
      {"D100 de entrada: frete nulo sem coluna, natureza do frete", tltEntradas, "OKA_EMP_TD100ENT",
       TDadosScriptSped::cModelosD100,
       [](TDadosScriptSped& b) {
         b.Inicializa(true);
         b.SetCodNatF(Inteiro(3));
         b.SetCodNatBC(Inteiro(13));
       },
       "BDCODEMP, BDCHAVE, BDINDFRETE, BDCODNATF, BDCODNATBC, cast(BDALIQ_COF as numeric(15,2)) VBDALIQ_COF",
       {"7 16 null 3 13 0"}},
      {"D100 de saída com frete", tltSaidas, "OKA_EMP_TD100SAI", TDadosScriptSped::cModelosD100,
       [](TDadosScriptSped& b) {
         b.Inicializa(true);
         b.SetIndFrete(Inteiro(2));
       },
       "BDCODEMP, BDCHAVE, BDINDFRETE, BDCODNATF, BDCODNATREC", {"7 16 2 null null"}},
      {"D100 de entrada em modo de atualização", tltEntradas, "OKA_EMP_TD100ENT", TDadosScriptSped::cModelosD100,
       [](TDadosScriptSped& b) { b.Inicializa(false); },
       "BDCODEMP, BDCHAVE, BDINDFRETE, BDCODNATF, BDCODCSTPIS, cast(BDVLRPIS as numeric(15,2)) VBDVLRPIS",
       {"7 16 null null null 0"}},
      {"D400 em modo de atualização: base de ICMS nula", tltSaidas, "OKA_EMP_TD400SAI", TDadosScriptSped::cModelosD400,
       [](TDadosScriptSped& b) {
         b.Inicializa(false);
         b.SetAliqICMS(TTextoSQL("cast(12 as numeric(15,4))"));
       },
       "BDCODEMP, BDCHAVE, BDBASEICMS, cast(BDALIQICMS as numeric(15,2)) VBDALIQICMS, BDVLRICMS, BDVL_BC_PIS, "
       "cast(BDVL_PIS as numeric(15,2)) VBDVL_PIS, BDCODNATREC",
       {"7 17 null 12 null null 0 null"}},
      {"D400 nas entradas: nada", tltEntradas, "OKA_EMP_TD400SAI", TDadosScriptSped::cModelosD400,
       [](TDadosScriptSped& b) {
         b.Inicializa(true);
         b.SetInsertSpedAcaoItemLanc("OKA_EMP_TD400ENT", TDadosScriptSped::cModelosD400);
       },
       "BDCODEMP, BDCHAVE", {}},
  };
  for (const TCasoComplemento& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    FBanco.Conexao().ExecSQL(std::string("delete from ") + c.Tabela);
    const std::string wTabela = c.Tabela, wModelos = c.Modelos;
    FAcoes[1] = FAcoes[2] = [&c, wTabela, wModelos](TDadosScriptSped& b) {
      c.Acoes(b);
      b.SetInsertSpedAcaoItemLanc(wTabela, wModelos);
    };
    DuasVezes(c.Tipo, [&] {
      EXPECT_EQ(LinhasSped(std::string("select ") + c.Colunas + " from " + c.Tabela + " order by 1, 2"), c.Esperado);
    });
  }
}

// One C195 row per entry whatever the joins match: three items of the row's nature give one row; an
// entry of another nature and one whose item is of another rate get none. The rate filter of the
// complement insert reads the item's rate.
TEST_F(DadosScriptSped, ComplementoUmaLinhaPorLancamento) {
  FLanc->Nota(false, cEmp, 15, 55,
              {{1, TCenarioLivros::cNatureza, "100", "12"}, {2, TCenarioLivros::cNatureza, "100", "12"},
               {3, TCenarioLivros::cNatureza, "100", "12"}});
  FLanc->Nota(false, cEmp, 16, 55, {{1, TCenarioLivros::cNaturezaServicoTomado, "100", "12"}});
  FLanc->Nota(false, cEmp, 17, 55, {{1, TCenarioLivros::cNatureza, "100", "7"}});
  FLanc->Nota(false, cOutraEmp, 15, 55, {{1, TCenarioLivros::cNatureza, "100", "12"}});
  Linha(1, [](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    m.SetCODNAT(TCenarioLivros::cNatureza);
    m.SetALIQICMSFIL(Valor("12"));
  }, [](TDadosScriptSped& b) {
    b.Inicializa(true);
    b.SetIndFreteC100(Inteiro(9));
    b.SetInsertSpedAcaoItemLanc("OKA_EMP_TC100ENT", TDadosScriptSped::cModelosC100);
  }, tltEntradas);
  DuasVezes(tltEntradas, [] {
    EXPECT_EQ(LinhasSped("select BDCODEMP, BDCHAVE, BDINDFRETE from OKA_EMP_TC100ENT order by 1, 2"),
              (std::vector<std::string>{"7 15 9"}));
  });
}

// The product-level insert: the C100 totals are the sums of the entry's product-line PIS and COFINS
// (null without lines); the D100 rows of incoming entries are never inserted at this level.
TEST_F(DadosScriptSped, ComplementoNivelProduto) {
  FRota = rppMovProd;
  FLanc->Nota(true, cEmp, 15, 55, {{1, TCenarioLivros::cNaturezaSaida}});
  FLanc->Produto(true, cEmp, 15, 1, "1.50", "7.00");
  FLanc->Produto(true, cEmp, 15, 2, "2.25", "3.00");
  FLanc->Nota(true, cEmp, 16, 55, {{1, TCenarioLivros::cNaturezaSaida}});
  FLanc->Nota(true, cOutraEmp, 15, 55, {{1, TCenarioLivros::cNaturezaSaida}});
  FLanc->Produto(true, cOutraEmp, 15, 1, "9.00", "9.00");
  Linha(1, nullptr, [](TDadosScriptSped& b) {
    b.Inicializa(false);
    b.SetInsertSpedAcaoMovProd("OKA_EMP_TC100SAI", TDadosScriptSped::cModelosC100);
    b.SetInsertSpedAcaoMovProd("OKA_EMP_TD100ENT", TDadosScriptSped::cModelosD100);
  }, tltSaidas);
  DuasVezes(tltSaidas, [] {
    EXPECT_EQ(LinhasSped("select BDCODEMP, BDCHAVE, BDINDFRETE, cast(BDVLRTOTPIS as numeric(15,2)) VBDVLRTOTPIS, "
                         "cast(BDVLRTOTCOFINS as numeric(15,2)) VBDVLRTOTCOFINS from OKA_EMP_TC100SAI order by 1, 2"),
              (std::vector<std::string>{"7 15 null 3,75 10", "7 16 null null null"}));
  });
}

// ---- observation rows

// C195 observations over three entries (15 without observations, 16 with only order 2, 17 with
// order 1) and another company's entry, the row's code expression 5.
class ObservacoesC195 : public DadosScriptSped {
protected:
  // prCodigoLinha: the row's BDCODOBSC195; prManter: the keep flag.
  void Confere(int prCodigoLinha, bool prManter, const std::vector<std::string>& prEsperado) {
    for (int e : {cEmp, cOutraEmp}) {
      FLanc->Nota(false, e, 15, 55, {{1, TCenarioLivros::cNatureza}});
      FLanc->Nota(false, e, 16, 55, {{1, TCenarioLivros::cNatureza}});
      FLanc->Nota(false, e, 17, 1, {{1, TCenarioLivros::cNatureza}});
    }
    FLanc->C195Entrada(cEmp, 16, 2, 9);
    FLanc->C195Entrada(cEmp, 17, 1, 8);
    FLanc->C195Entrada(cOutraEmp, 16, 2, 9);
    Linha(1, [prCodigoLinha](TOKA_BASE_TPLANOACOESTROCAMGR& m) { m.SetCODOBSC195(prCodigoLinha); },
          [prManter](TDadosScriptSped& b) {
            b.Inicializa(true);
            if (b.FParametroTroca) b.FParametroTroca->SetManterC197(prManter);
            b.SetCODOBSC195(Inteiro(5));
            b.SetInsertSpedAcaoMovC195(TDadosScriptSped::cModelosC100);
          },
          tltEntradas);
    // The keep flag adds a row at every run; otherwise the second run gives the rows of the first.
    for (int wVez = 1; wVez <= (prManter ? 1 : 2); ++wVez) {
      SCOPED_TRACE(wVez);
      Executa(tltEntradas);
      for (const auto& m : FMensagens) ADD_FAILURE() << m;
      EXPECT_EQ(LinhasSped("select BDCHAVE, BDORDEMOBS, BDCODOBS, BDCODTIPO from OKA_EMP_TC195ENT where BDCODEMP = 7 "
                           "order by 1, 2"),
                prEsperado);
      EXPECT_EQ(LinhasSped("select BDCHAVE, BDORDEMOBS, BDCODOBS from OKA_EMP_TC195ENT where BDCODEMP = 9"),
                (std::vector<std::string>{"16 2 9"}));
    }
  }
};

// With a code on the row every observation of the selected entries is rewritten and order 1 added
// where it is missing (entry 16 gets both).
TEST_F(ObservacoesC195, CodigoNaLinhaReescreveEAcrescentaOrdem1) {
  Confere(5, false, {"15 1 5 134", "16 1 5 134", "16 2 5 134", "17 1 5 134"});
}

// Without a code on the row only the insert of order 1 runs, for the entries that lack it.
TEST_F(ObservacoesC195, SemCodigoNaLinhaSoInsere) {
  Confere(0, false, {"15 1 5 134", "16 1 5 134", "16 2 9 0", "17 1 8 0"});
}

// With the keep flag nothing is rewritten and each entry gains one row numbered after its last.
TEST_F(ObservacoesC195, ManterAcrescentaLinhaNumerada) {
  Confere(5, true, {"15 1 5 134", "16 2 9 0", "16 3 5 134", "17 1 8 0", "17 2 5 134"});
}

// ---- adjustment rows

// Adjustment rows of an incoming entry 15 (item 1 at 12 with products 101 and 102, item 2 at 7 with
// product 103), observation 1 and an adjustment of its own for product 102; another company's entry
// alike.
class AjustesC197 : public DadosScriptSped {
protected:
  void Lancamentos() {
    FRota = rppMovProd;
    for (int e : {cEmp, cOutraEmp}) {
      FLanc->Nota(false, e, 15, 55, {{1, TCenarioLivros::cNatureza, "150", "12"}, {2, TCenarioLivros::cNatureza, "200", "7"}});
      FLanc->ProdutoICMS(false, e, 15, 1, 1, 101, "12", "100", "12");
      FLanc->ProdutoICMS(false, e, 15, 1, 2, 102, "12", "50", "6");
      FLanc->ProdutoICMS(false, e, 15, 2, 3, 103, "7", "200", "14");
      FLanc->C195Entrada(e, 15, 1, 8);
      FLanc->C197Entrada(e, 15, 1, 102, 44, "50");
    }
  }
  // A row of C197 actions (modes prModo), grouped or not, with the product filter prProduto (0: none),
  // and the builder's C197 set: code 55, prDescricao, benefit.
  void LinhaC197(int prModo, bool prAgrupa, int prProduto, const char* prDescricao, bool prManter) {
    const std::string wDescricao = prDescricao;
    Linha(1, [=](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
      m.SetBCICMSC197ACAO(prModo);
      m.SetAGRUPC197(prAgrupa ? 1 : 0);
      if (prProduto) m.SetCODPROD(prProduto);
    }, [=](TDadosScriptSped& b) {
      b.Inicializa(false);
      if (b.FParametroTroca) b.FParametroTroca->SetManterC197(prManter);
      b.SetCODAJUC197(Inteiro(55));
      TTextoSQL d;
      if (!wDescricao.empty()) d.Literal(wDescricao);
      b.SetDESCCOMPLC197(d);
      b.SetBENEFICIO(true);
      if (b.Filtro() && b.FDAOAcoesExistentes)
        TFiltro::PreencheFiltroPro(*b.Filtro(), tltEntradas, *b.FDAOAcoesExistentes, TTextoSQL(), b.FDAOSqlLancamentos);
      b.SetInsertSpedAcaoMovC197(TDadosScriptSped::cModelosC100);
    }, tltEntradas);
  }
  static std::vector<std::string> Ajustes(int prEmpresa = cEmp) {
    TTextoSQL w("select BDORDEMOBS, BDORDEMOUTOBR, BDCODPROD, BDCODAJU, BDDESCCOMPL, cast(BDBICMS as numeric(15,2)) VBDBICMS, "
                "cast(BDALIQICMS as numeric(15,2)) VBDALIQICMS, cast(BDVLRICMS as numeric(15,2)) VBDVLRICMS, BDBENEFICIO from OKA_EMP_TC197ENT "
                "where BDCODEMP = ");
    w << prEmpresa << " order by 1, 2";
    return LinhasSped(w.Texto());
  }
  static std::vector<std::string> Vinculos() {
    return LinhasSped("select BDCODEMP, BDORDEMOBS, BDORDEMOUTOBR, BDORDEM, BDORDEMPRO from OKA_EMP_TMOVENTVINCC197 "
                      "order by 1, 2, 3, 4, 5");
  }
};

// Grouping: the entry's rows are replaced by one row per rate, product null, base and value summed
// over the lines of that rate, each linked to its lines; the second run gives the same rows and
// links. Another company's rows stay.
TEST_F(AjustesC197, AgrupadoPorAliquotaComVinculos) {
  Lancamentos();
  LinhaC197(1, true, 0, "Ajuste O'Neil", false);
  const auto wOutra = Ajustes(cOutraEmp);
  DuasVezes(tltEntradas, [&] {
    EXPECT_EQ(Ajustes(), (std::vector<std::string>{"1 1 null 55 Ajuste O'Neil 200 7 14 -1",
                                                   "1 2 null 55 Ajuste O'Neil 150 12 18 -1"}));
    EXPECT_EQ(Vinculos(), (std::vector<std::string>{"7 1 1 2 3", "7 1 2 1 1", "7 1 2 1 2"}));
    EXPECT_EQ(Ajustes(cOutraEmp), wOutra);
  });
}

// Without grouping: one row per product and rate.
TEST_F(AjustesC197, PorProduto) {
  Lancamentos();
  LinhaC197(1, false, 0, "Ajuste", false);
  DuasVezes(tltEntradas, [&] {
    EXPECT_EQ(Ajustes(), (std::vector<std::string>{"1 1 101 55 Ajuste 100 12 12 -1", "1 2 102 55 Ajuste 50 12 6 -1",
                                                   "1 3 103 55 Ajuste 200 7 14 -1"}));
    EXPECT_EQ(Vinculos(), std::vector<std::string>{});
  });
}

// The keep flag: the entry's own row stays, the grouped rows come under its latest observation and
// are linked to their lines except those of product 102, which has its row.
TEST_F(AjustesC197, ManterNaoVinculaProdutoComLinhaPropria) {
  Lancamentos();
  LinhaC197(1, true, 0, "Ajuste", true);
  Executa(tltEntradas);
  for (const auto& m : FMensagens) ADD_FAILURE() << m;
  EXPECT_EQ(Ajustes(), (std::vector<std::string>{"1 1 102 44 null 50 null null null",
                                                 "1 2 null 55 Ajuste 200 7 14 -1",
                                                 "1 3 null 55 Ajuste 150 12 18 -1"}));
  EXPECT_EQ(Vinculos(), (std::vector<std::string>{"7 1 2 2 3", "7 1 3 1 1"}));
}

// What leaves the entry's rows as they were: all modes 0, a blank description, a product filter
// without matches.
TEST_F(AjustesC197, LinhasMantidas) {
  Lancamentos();
  const auto wAntes = Ajustes();
  struct TCaso {
    const char* Nome;
    int Modo;
    int Produto;
    const char* Descricao;
  };
  int wChave = 0;
  for (const TCaso& c : std::vector<TCaso>{{"modos 0", 0, 0, "Ajuste"}, {"descrição em branco", 1, 0, "  "},
                                           {"filtro de produto sem linhas", 1, 999, "Ajuste"}}) {
    SCOPED_TRACE(c.Nome);
    ++wChave;
    FAcoes.clear();
    const std::string wDescricao = c.Descricao;
    const int wModo = c.Modo, wProduto = c.Produto;
    Linha(wChave, [=](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
      m.SetBCICMSC197ACAO(wModo);
      m.SetAGRUPC197(1);
      if (wProduto) m.SetCODPROD(wProduto);
    }, [=](TDadosScriptSped& b) {
      b.Inicializa(false);
      b.SetCODAJUC197(Inteiro(55));
      TTextoSQL d;
      d.Literal(wDescricao);
      b.SetDESCCOMPLC197(Trim(wDescricao).empty() ? TTextoSQL("  ") : d);
      if (b.Filtro() && b.FDAOAcoesExistentes)
        TFiltro::PreencheFiltroPro(*b.Filtro(), tltEntradas, *b.FDAOAcoesExistentes, TTextoSQL(), b.FDAOSqlLancamentos);
      b.SetInsertSpedAcaoMovC197(TDadosScriptSped::cModelosC100);
    }, tltEntradas);
    Executa(tltEntradas);
    for (const auto& m : FMensagens) ADD_FAILURE() << m;
    EXPECT_EQ(Ajustes(), wAntes);
    EXPECT_EQ(Vinculos(), std::vector<std::string>{});
  }
}

// ---- adjustment-row updates

// The grouped rows of the fixture are inserted and then updated in the same pass, as the product
// driver does: prAcoes sets the row's modes, prExpr the builder's expressions.
class AtualizaAjustesC197 : public AjustesC197 {
protected:
  void Aplica(const teste::TAjustePlano& prModos, const std::function<void(TDadosScriptSped&)>& prExpr,
              bool prManter = false) {
    Lancamentos();
    Linha(1, [=](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
      m.SetAGRUPC197(1);
      prModos(m);
    }, [=](TDadosScriptSped& b) {
      b.Inicializa(false);
      if (b.FParametroTroca) b.FParametroTroca->SetManterC197(prManter);
      b.SetCODAJUC197(Inteiro(55));
      TTextoSQL d;
      d.Literal("Ajuste");
      b.SetDESCCOMPLC197(d);
      prExpr(b);
      b.SetInsertSpedAcaoMovC197(TDadosScriptSped::cModelosC100);
      b.SetUpdateSpedAcaoMovC197(TDadosScriptSped::cModelosC100);
    }, tltEntradas);
  }
  static std::vector<std::string> Valores() {
    return LinhasSped("select BDORDEMOUTOBR, BDCODPROD, cast(BDBICMS as numeric(15,2)) B, cast(BDALIQICMS as numeric(15,2)) A, "
                      "cast(BDVLRICMS as numeric(15,2)) V, cast(BDOUTVLR as numeric(15,2)) O from OKA_EMP_TC197ENT "
                      "where BDCODEMP = 7 order by 1");
  }
};

// Mode 1: the base is the item value of the lines each grouped row sums (its linked lines of its rate:
// 100.00 and 50.00 for rate 12), halved; the value stays.
TEST_F(AtualizaAjustesC197, BaseDasLinhasVinculadas) {
  Aplica([](auto& m) { m.SetBCICMSC197ACAO(1); m.SetVALORICMSC197ACAO(1); },
         [](TDadosScriptSped& b) { b.SetBCICMSC197(TTextoSQL("mov.bdvlritem / 2")); });
  DuasVezes(tltEntradas, [] { EXPECT_EQ(Valores(), (std::vector<std::string>{"1 null 100 7 14 null", "2 null 75 12 18 null"})); });
}

// Mode 3: base 0 and the new base in the other values; mode 4: base 0 and the ICMS value is the new
// base, even when a value expression is given (written once).
TEST_F(AtualizaAjustesC197, Modo3OutrosValores) {
  Aplica([](auto& m) { m.SetBCICMSC197ACAO(1); m.SetVALORICMSC197ACAO(3); },
         [](TDadosScriptSped& b) { b.SetBCICMSC197(TTextoSQL("mov.bdvlritem / 2")); });
  DuasVezes(tltEntradas, [] { EXPECT_EQ(Valores(), (std::vector<std::string>{"1 null 0 7 14 100", "2 null 0 12 18 75"})); });
}

TEST_F(AtualizaAjustesC197, Modo4ValorDoICMSUmaVez) {
  Aplica([](auto& m) { m.SetBCICMSC197ACAO(1); m.SetVALORICMSC197ACAO(4); },
         [](TDadosScriptSped& b) {
           b.SetBCICMSC197(TTextoSQL("mov.bdvlritem / 2"));
           b.SetVALORICMSC197(TTextoSQL("cast(1 as numeric(15,2))"));
         });
  DuasVezes(tltEntradas, [] { EXPECT_EQ(Valores(), (std::vector<std::string>{"1 null 0 7 100 null", "2 null 0 12 75 null"})); });
}

// Rate action 0: the rate expression is not written; a value over the row's base written
// "mov.BdBcIcms" reads the adjustment row's own base.
TEST_F(AtualizaAjustesC197, SemAcaoDeAliquotaEBaseDoProprioAjuste) {
  Aplica([](auto& m) { m.SetVALORICMSC197ACAO(1); },
         [](TDadosScriptSped& b) {
           b.SetALIQICMSC197(TTextoSQL("cast(99 as numeric(15,4))"));
           b.SetVALORICMSC197(TTextoSQL("mov.BdBcIcms * 0.1"));
         });
  DuasVezes(tltEntradas, [] { EXPECT_EQ(Valores(), (std::vector<std::string>{"1 null 200 7 20 null", "2 null 150 12 15 null"})); });
}

// The keep flag: only the latest adjustment of the latest observation changes (for a row with a
// product, the latest of that product). The grouped row at 12 sums only the line of product 101:
// product 102 has its own row, so its line is not linked.
TEST_F(AtualizaAjustesC197, ManterSoUltimasOrdens) {
  Aplica([](auto& m) { m.SetBCICMSC197ACAO(1); m.SetVALORICMSC197ACAO(1); },
         [](TDadosScriptSped& b) { b.SetBCICMSC197(TTextoSQL("mov.bdvlritem / 2")); }, true);
  Executa(tltEntradas);
  for (const auto& m : FMensagens) ADD_FAILURE() << m;
  EXPECT_EQ(Valores(), (std::vector<std::string>{"1 102 25 null null null", "2 null 200 7 14 null", "3 null 50 12 18 null"}));
}

// A grouped row made under a product filter is linked only to the lines it sums, and the base
// recomputed from its links reads those lines alone. The entry already holds a grouped row of the
// same rate (code 44) tied to the line of product 101: the filter on product 102 leaves it and its
// link as they were. Another company's rows stay; a second run gives the same rows and links.
TEST_F(AtualizaAjustesC197, AgrupadoComFiltroDeProdutoVinculaSoAsLinhasSomadas) {
  Lancamentos();
  FBanco.Conexao().ExecSQL("delete from OKA_EMP_TC197ENT");
  for (int e : {cEmp, cOutraEmp}) {
    FLanc->C197Entrada(e, 15, 1, 0, 44, "100");
    TTextoSQL v("insert into OKA_EMP_TMOVENTVINCC197 (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDORDEMOBS, "
                "BDORDEMOUTOBR) values (");
    v << e << ", 15, 1, 1, 1, 1)";
    FBanco.Conexao().ExecSQL(v.Texto());
  }
  FBanco.Conexao().ExecSQL("update OKA_EMP_TC197ENT set BDALIQICMS = 12");
  const auto wOutra = Ajustes(cOutraEmp);
  Linha(1, [](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    m.SetAGRUPC197(1);
    m.SetCODPROD(102);
    m.SetBCICMSC197ACAO(1);
    m.SetVALORICMSC197ACAO(1);
  }, [](TDadosScriptSped& b) {
    b.Inicializa(false);
    if (b.FParametroTroca) b.FParametroTroca->SetManterC197(false);
    b.SetCODAJUC197(Inteiro(55));
    TTextoSQL d;
    d.Literal("Ajuste");
    b.SetDESCCOMPLC197(d);
    b.SetBCICMSC197(TTextoSQL("mov.bdvlritem / 2"));
    if (b.Filtro() && b.FDAOAcoesExistentes)
      TFiltro::PreencheFiltroPro(*b.Filtro(), tltEntradas, *b.FDAOAcoesExistentes, TTextoSQL(), b.FDAOSqlLancamentos);
    b.SetInsertSpedAcaoMovC197(TDadosScriptSped::cModelosC100);
    b.SetUpdateSpedAcaoMovC197(TDadosScriptSped::cModelosC100);
  }, tltEntradas);
  DuasVezes(tltEntradas, [&] {
    EXPECT_EQ(Valores(), (std::vector<std::string>{"1 null 100 12 null null", "2 null 25 12 6 null"}));
    EXPECT_EQ(Vinculos(), (std::vector<std::string>{"7 1 1 1 1", "7 1 2 1 2", "9 1 1 1 1"}));
    EXPECT_EQ(Ajustes(cOutraEmp), wOutra);
  });
}

// ---- C850 spread, C190 zeroing

// The row's base (80) spread over an exit's C850 rows by their operation values (100 and 300); an
// exit whose rows' operation values sum to 0 keeps its rows; another company's rows stay.
TEST_F(DadosScriptSped, C850PorValorDaOperacao) {
  for (int e : {cEmp, cOutraEmp}) {
    FLanc->Nota(true, e, 15, 59, {{1, TCenarioLivros::cNaturezaSaida}, {2, TCenarioLivros::cNaturezaSaida}});
    FLanc->C850(e, 15, 1, 1, "100");
    FLanc->C850(e, 15, 2, 2, "300");
  }
  FLanc->Nota(true, cEmp, 16, 59, {{1, TCenarioLivros::cNaturezaSaida}});
  FLanc->C850(cEmp, 16, 1, 3, "0");
  Linha(1, nullptr, [](TDadosScriptSped& b) {
    b.Inicializa(false);
    b.SetBaseICMS(TTextoSQL("cast(80 as numeric(15,2))"));
    b.SetVlrICMS(TTextoSQL("cast(9.6 as numeric(15,2))"));
    b.SetAliqICMS(TTextoSQL("cast(12 as numeric(15,4))"));
    b.SetUpdateSpedAcaoMovC850();
    b.SetUpdateSpedAcaoMovC190();
  }, tltSaidas);
  DuasVezes(tltSaidas, [] {
    EXPECT_EQ(LinhasSped("select BDCODEMP, BDCHAVE, BDORDEM, cast(BDVLRBCICMS as numeric(15,2)) B, "
                         "cast(BDVLRICMS as numeric(15,2)) V from OKA_EMP_TC850SAI order by 1, 2, 3"),
              (std::vector<std::string>{"7 15 1 20 2,4", "7 15 2 60 7,2", "7 16 1 1 1", "9 15 1 1 1", "9 15 2 1 1"}));
  });
}

// D197 at item level: one row per entry and item rate, no product, zero amounts, replacing the
// entry's rows.
TEST_F(DadosScriptSped, AjustesD197PorAliquotaDoItem) {
  for (int e : {cEmp, cOutraEmp})
    FLanc->Nota(false, e, 15, 57, {{1, TCenarioLivros::cNatureza, "100", "12"}, {2, TCenarioLivros::cNatureza, "100", "7"},
                                   {3, TCenarioLivros::cNatureza, "100", "12"}});
  Linha(1, [](TOKA_BASE_TPLANOACOESTROCAMGR& m) { m.SetVALORICMSD197ACAO(2); }, [](TDadosScriptSped& b) {
    b.Inicializa(false);
    b.SetCODAJUD197(Inteiro(66));
    b.SetInsertSpedAcaoMovD197(TDadosScriptSped::cModelosD100);
  }, tltEntradas);
  DuasVezes(tltEntradas, [] {
    EXPECT_EQ(LinhasSped("select BDCODEMP, BDCHAVE, BDORDEMOBS, BDCODPROD, BDCODAJU, BDBICMS, BDALIQICMS, BDVLRICMS, "
                         "BDBENEFICIO from OKA_EMP_TD197ENT order by 1, 2, BDORDEMOUTOBR"),
              (std::vector<std::string>{"7 15 1 null 66 0 0 0 0", "7 15 1 null 66 0 0 0 0"}));
  });
}

// ---- document rows

// The product-level driver on exits, no model on the row: the CF-e header totals, the C100 rows'
// totals and freight indicator from their product lines, then the C100 rows the entries lack.
// Another company's rows stay; the second run gives the same rows.
TEST_F(DadosScriptSped, MotoristaNivelProduto) {
  FRota = rppMovProd;
  for (int e : {cEmp, cOutraEmp}) {
    FLanc->Nota(true, e, 15, 55, {{1, TCenarioLivros::cNaturezaSaida}});
    FLanc->Produto(true, e, 15, 1, "1.50", "7.00");
    FLanc->Produto(true, e, 15, 2, "2.25", "3.00");
    FLanc->Nota(true, e, 16, 55, {{1, TCenarioLivros::cNaturezaSaida}});
    FLanc->Produto(true, e, 16, 1, "1.00", "4.60");
    FLanc->C100Entrada(e, 16, 0, "9", true);
    FLanc->Nota(true, e, 17, 59, {{1, TCenarioLivros::cNaturezaSaida}});
    FLanc->Produto(true, e, 17, 1, "0.50", "2.30");
  }
  Linha(1, nullptr, [](TDadosScriptSped& b) {
    b.Inicializa(false);
    b.SetIndFreteC100(Inteiro(2));
    b.SetScriptSpedAcaoMovProd();
  }, tltSaidas);
  DuasVezes(tltSaidas, [] {
    EXPECT_EQ(LinhasSped("select BDCODEMP, BDCHAVE, BDINDFRETE, cast(BDVLRTOTPIS as numeric(15,2)) P, "
                         "cast(BDVLRTOTCOFINS as numeric(15,2)) C from OKA_EMP_TC100SAI order by 1, 2"),
              (std::vector<std::string>{"7 15 2 3,75 10", "7 16 2 1 4,6", "9 16 0 9 null"}));
    EXPECT_EQ(LinhasSped("select BDCODEMP, BDCHAVE, cast(BDVLRTOTPIS as numeric(15,2)) P from OKA_EMP_TMOVSAI "
                         "where BDCHAVE = 17 order by 1"),
              (std::vector<std::string>{"7 17 0,5", "9 17 null"}));
  });
}

// The item-level update of a C100 row with only the zeroing: freight, insurance, other expenses and
// rebate become 0 (the C190 zeroing runs before it); nothing set and no zeroing: nothing at all.
TEST_F(DadosScriptSped, DocumentoC100SoZerando) {
  for (int e : {cEmp, cOutraEmp}) {
    FLanc->Nota(false, e, 15, 55, {{1, TCenarioLivros::cNatureza}});
    FLanc->C100Entrada(e, 15, 1, "5");
  }
  Linha(1, nullptr, [](TDadosScriptSped& b) {
    b.Inicializa(false);
    b.FZerarVlrC100 = false;
    b.SetUpdateSpedAcaoItemLanc("OKA_EMP_TC100ENT", TDadosScriptSped::cModelosC100);
    b.FZerarVlrC100 = true;
    b.SetUpdateSpedAcaoItemLanc("OKA_EMP_TC100ENT", TDadosScriptSped::cModelosC100);
  }, tltEntradas);
  DuasVezes(tltEntradas, [] {
    EXPECT_EQ(LinhasSped("select BDCODEMP, BDCHAVE, BDINDFRETE, cast(BDVLRTOTPIS as numeric(15,2)) P, "
                         "cast(BDVLRFRETE as numeric(15,2)) F, cast(BDVLRSEGURO as numeric(15,2)) S from "
                         "OKA_EMP_TC100ENT order by 1, 2"),
              (std::vector<std::string>{"7 15 1 5 0 0", "9 15 1 5 10 2"}));
  });
}

// The item-level update of an incoming D100 row with freight, freight nature and D197 actions, the
// screen's D195/D197 box ticked: the observation, one adjustment per item rate with the value over
// the document's items, then the row's own statement.
TEST_F(DadosScriptSped, DocumentoD100ComAjustesD197) {
  for (int e : {cEmp, cOutraEmp})
    FLanc->Nota(false, e, 15, 57, {{1, TCenarioLivros::cNatureza, "100", "12"}, {2, TCenarioLivros::cNatureza, "100", "7"}});
  TComponent wDono(nullptr);
  TFiltrosTelaTroca wTela(&wDono);
  TCheckBox_Padrao_KVT wD197(&wDono);
  wD197.SetChecked(true);
  wTela.SetEditckSpedD195D197(&wD197);
  Linha(1, [](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    m.SetCODOBSD195(5);
    m.SetVALORICMSD197ACAO(1);
  }, [&wTela](TDadosScriptSped& b) {
    b.SetFiltrosTelaTroca(&wTela);
    b.Inicializa(true);
    b.SetInsertSpedAcaoItemLanc("OKA_EMP_TD100ENT", TDadosScriptSped::cModelosD100);
    b.Inicializa(false);
    b.SetIndFrete(Inteiro(1));
    b.SetCodNatF(Inteiro(3));
    b.SetCODOBSD195(Inteiro(5));
    b.SetCODAJUD197(Inteiro(66));
    b.SetVALORICMSD197(TTextoSQL("mov.bdvlrcontab * 0.1"));
    b.SetUpdateSpedAcaoItemLanc("OKA_EMP_TD100ENT", TDadosScriptSped::cModelosD100);
  }, tltEntradas);
  DuasVezes(tltEntradas, [] {
    EXPECT_EQ(LinhasSped("select BDCODEMP, BDCHAVE, BDINDFRETE, BDCODNATF from OKA_EMP_TD100ENT order by 1"),
              (std::vector<std::string>{"7 15 1 3"}));
    EXPECT_EQ(LinhasSped("select BDCODEMP, BDORDEMOBS, BDCODOBS, BDCODTIPO from OKA_EMP_TD195ENT order by 1"),
              (std::vector<std::string>{"7 1 5 134"}));
    EXPECT_EQ(LinhasSped("select BDCODEMP, BDORDEMOBS, BDCODAJU, cast(BDVLRICMS as numeric(15,2)) V from "
                         "OKA_EMP_TD197ENT order by 1, BDORDEMOUTOBR"),
              (std::vector<std::string>{"7 1 66 20", "7 1 66 20"}));
  });
}

}  // namespace DadosScriptSpedTest
}  // namespace escrita
