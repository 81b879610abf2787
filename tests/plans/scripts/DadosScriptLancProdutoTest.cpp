// The product-line builder on copies of the template database: entries, items and product lines
// stored through their managers as the screens store them, plan rows stored as the plan screen
// stores them, and a period run over the company's entries of March 2024 that hands the builder the
// matched row as the plan manager does (its inputs once, then per row the expressions of the ticked
// groups, the value pass and the code pass). Rows are read back after the run wrote its statements.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uOKA_EMP_TA170.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "entries/taxes/uOKA_EMP_TMOVIMPRETSP.h"
#include "plans/engine/PlanoTrocaTeste.h"
#include "plans/scripts/DadosScriptLancProduto.h"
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
namespace DadosScriptLancProdutoTest {

using teste::TCenarioLivros;
constexpr int cPlano = 72;
constexpr int cEmp = TCenarioLivros::cEmpresa;
constexpr int cOutraEmp = TCenarioLivros::cEmpresaDestino;
constexpr const char* cFamilia = "teste: linhas de produto";
// A nature that substitutes ST and a rural producer, registered as the registries keep them.
constexpr int cNaturezaST = 1403000;
constexpr int cProdutorRural = 46;

Currency M(const char* s) { return Currency::Parse(s); }

// One product line: item order, line order, ICMS rate, base and value, item value, ICMS CST, ST rate.
struct TLinhaPro {
  int Ordem, OrdemPro;
  const char *Aliq, *Base, *Valor;
  const char* Item = "100";
  int CST = 0;
  const char* AliqST = "0";
};

// One item: order, nature, accounting value and the ICMS totals the screen shows for its lines.
struct TItemFix {
  int Ordem, Natureza;
  const char *Contabil, *Aliq = "0", *Base = "0", *Valor = "0";
};

// Entries, their items and product lines as the screens store them.
class TLancamentosFix {
public:
  explicit TLancamentosFix(TComponent& prDono) : FDono(prDono) {}

  void Cabecalho(bool prSaida, int prEmpresa, int prChave, const char* prValorNota, int prParticipante = 0,
                 const char* prSerie = "") {
    TLancamentoPadraoMGR* h = prSaida ? static_cast<TLancamentoPadraoMGR*>(TLancamentoSaidaMGR::CreateMgr(&FDono, true))
                                      : TLancamentoEntradaMGR::CreateMgr(&FDono, true);
    h->CommandText(prSaida ? "select * from OKA_EMP_TMOVSAI where 1 = 0" : "select * from OKA_EMP_TMOVENT where 1 = 0");
    h->Append();
    h->FN("BDCODEMP").SetAsInteger(prEmpresa);
    h->FN("BDCHAVE").SetAsInteger(prChave);
    h->FN("BDNUMDOCINI").SetAsString(std::to_string(prChave));
    h->FN(prSaida ? "BDDATAEMISSAO" : "BDDATAENTRADAENT").SetAsDateTime(EncodeDate(2024, 3, 5));
    h->FN("BDCONDPGTO").SetAsInteger(0);
    h->FN("BDCODSITNF").SetAsInteger(0);
    h->FN("BDVALORNOTA").SetAsCurrency(M(prValorNota));
    if (prParticipante) h->FN("BDCODTER").SetAsInteger(prParticipante);
    if (*prSerie) h->FN("BDSERIE").SetAsString(prSerie);
    h->Post();
  }
  void Itens(bool prSaida, int prEmpresa, int prChave, const std::vector<TItemFix>& prItens) {
    TDAOFactory* i = prSaida ? static_cast<TDAOFactory*>(TLancamentoItemSaidaMGR::CreateMgr(&FDono, true))
                             : TLancamentoItemEntradaMGR::CreateMgr(&FDono, true);
    for (const TItemFix& d : prItens) {
      i->Append();
      i->FN("BDCODEMP").SetAsInteger(prEmpresa);
      i->FN("BDCHAVE").SetAsInteger(prChave);
      i->FN("BDORDEM").SetAsInteger(d.Ordem);
      i->FN("BDCODNAT").SetAsInteger(d.Natureza);
      i->FN("BDVLRCONTAB").SetAsCurrency(M(d.Contabil));
      i->FN("BDALIQICMS").SetAsCurrency(M(d.Aliq));
      i->FN("BDBASEICMS").SetAsCurrency(M(d.Base));
      i->FN("BDVLRICMS").SetAsCurrency(M(d.Valor));
      i->Post();
    }
  }
  void Produtos(bool prSaida, int prEmpresa, int prChave, const std::vector<TLinhaPro>& prLinhas) {
    TDAOFactory* p = prSaida ? static_cast<TDAOFactory*>(TOKA_EMP_TMOVPROSAIMGR::CreateMgr(&FDono, true))
                             : TOKA_EMP_TMOVPROENTMGR::CreateMgr(&FDono, true);
    for (const TLinhaPro& d : prLinhas) {
      p->Append();
      p->FN("BDCODEMP").SetAsInteger(prEmpresa);
      p->FN("BDCHAVE").SetAsInteger(prChave);
      p->FN("BDORDEM").SetAsInteger(d.Ordem);
      p->FN("BDORDEMPRO").SetAsInteger(d.OrdemPro);
      p->FN("BDCODPROD").SetAsInteger(100 + d.OrdemPro);
      p->FN("BDVLRITEM").SetAsCurrency(M(d.Item));
      p->FN("BDALIQICMS").SetAsCurrency(M(d.Aliq));
      p->FN("BDBCICMS").SetAsCurrency(M(d.Base));
      p->FN("BDVLRICMS").SetAsCurrency(M(d.Valor));
      p->FN("BDCODCSTICMS").SetAsInteger(d.CST);
      p->FN("BDALIQST").SetAsCurrency(M(d.AliqST));
      p->Post();
    }
  }
  // A service taken (prTomado) or rendered by the company, its prItens items of municipal activity
  // prAtividade (0: none), each with A170 lines of prValores.
  void Servico(int prChave, bool prTomado, const std::vector<const char*>& prValores, int prAtividade = 0,
               int prItens = 1) {
    Currency wTotal;
    for (const char* v : prValores) wTotal += M(v);
    auto* h = TLancamentoServicoMGR::CreateMgr(&FDono, true);
    h->CommandText("select * from OKA_EMP_TMOVSER where 1 = 0");
    h->Append();
    h->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
    h->FN("BDCHAVE").SetAsInteger(prChave);
    h->FN("BDNUMDOCINI").SetAsString(std::to_string(prChave));
    h->FN("BDTIPLAN").SetAsInteger(prTomado ? 1 : 0);
    h->FN("BDCODTER").SetAsInteger(TCenarioLivros::cParticipante);
    h->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 5));
    h->FN("BDDT_EXE_SERV").SetAsDateTime(EncodeDate(2024, 3, 5));
    h->FN("BDCONDPGTO").SetAsInteger(0);
    h->FN("BDCODSITNF").SetAsInteger(0);
    h->FN("BDVALORNOTA").SetAsCurrency(wTotal * prItens);
    h->Post();
    auto* i = TLancamentoItemServicoMGR::CreateMgr(&FDono, true);
    for (int wOrdem = 1; wOrdem <= prItens; ++wOrdem) {
      i->Append();
      i->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
      i->FN("BDCHAVE").SetAsInteger(prChave);
      i->FN("BDORDEM").SetAsInteger(wOrdem);
      i->FN("BDCODNAT").SetAsInteger(prTomado ? TCenarioLivros::cNaturezaServicoTomado
                                             : TCenarioLivros::cNaturezaServicoPrestado);
      i->FN("BDVLRCONTAB").SetAsCurrency(wTotal);
      if (prAtividade) i->FN("BDCODATVM").SetAsInteger(prAtividade);
      // The item's A170 lines, saved with it.
      TOKA_EMP_TA170MGR* a = i->GetOKA_EMP_TA170MGR();
      int n = 0;
      for (const char* v : prValores) {
        a->Append();
        a->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
        a->FN("BDCHAVE").SetAsInteger(prChave);
        a->FN("BDORDEM").SetAsInteger(wOrdem);
        a->FN("BDNUM_ITEM").SetAsInteger(++n);
        a->FN("BDCODPROD").SetAsString("10" + std::to_string(n));
        a->FN("BDVL_ITEM").SetAsCurrency(M(v));
        a->Post();
      }
      i->Post();
    }
  }
  // The product line's rate changed on the product screen.
  void MudaAliquota(int prEmpresa, int prChave, int prOrdem, int prOrdemPro, const char* prAliq) {
    auto* p = TOKA_EMP_TMOVPROENTMGR::CreateMgr(&FDono, true);
    TTextoSQL w("select * from OKA_EMP_TMOVPROENT where BDCODEMP = ");
    w << prEmpresa << " and BDCHAVE = " << prChave << " and BDORDEM = " << prOrdem << " and BDORDEMPRO = " << prOrdemPro;
    p->CommandText(w.Texto());
    p->Edit();
    p->FN("BDALIQICMS").SetAsCurrency(M(prAliq));
    p->Post();
  }

private:
  TComponent& FDono;
};

using teste::Linhas;

// Product lines as "company.key.item.line rate base value ST-rate CST item-value".
std::vector<std::string> LinhasProduto(bool prSaida = false) {
  return Linhas(std::string("select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEM || '.' || BDORDEMPRO K, "
                            "cast(BDALIQICMS as numeric(15,2)) C1, cast(BDBCICMS as numeric(15,2)) C2, "
                            "cast(BDVLRICMS as numeric(15,2)) C3, cast(BDALIQST as numeric(15,2)) C4, BDCODCSTICMS, "
                            "cast(BDVLRITEM as numeric(15,2)) C5 from ") +
                (prSaida ? "OKA_EMP_TMOVPROSAI" : "OKA_EMP_TMOVPROENT") + " order by BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO");
}

// Item lines as "company.key.item rate base value exempt other".
std::vector<std::string> LinhasItem() {
  return Linhas("select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEM K, coalesce(cast(BDALIQICMS as numeric(15,2)), -1) C6, "
                "cast(BDBASEICMS as numeric(15,2)) C7, cast(BDVLRICMS as numeric(15,2)) C8 from OKA_EMP_TMOVENTITENS "
                "order by BDCODEMP, BDCHAVE, BDORDEM");
}

// Several-rates rows as "company.key.item rate base reduced-base value".
std::vector<std::string> LinhasVariasAliq() {
  return Linhas("select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEM K, cast(BDALIQICMS as numeric(15,2)) C9, "
                "cast(BDBASEICMS as numeric(15,2)) C10, cast(BDBASEREDICMS as numeric(15,2)) C11, "
                "cast(BDVLRICMS as numeric(15,2)) C12 from OKA_EMP_TMOVENTVARALIQ order by BDCODEMP, BDCHAVE, BDORDEM, "
                "BDALIQICMS");
}

// What the plan manager sets on the builder for a matched row: the expressions of the row's ticked
// groups, as it resolved them.
using TAcoes = std::function<void(TDadosScriptLancProduto&)>;

TTextoSQL Taxa(const char* s) {
  TTextoSQL w;
  w << M(s);
  return w;
}

class DadosScriptLancProduto : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TComponent FDono{nullptr};
  std::unique_ptr<TLancamentosFix> FLanc;
  std::map<int, TAcoes> FAcoes;  // by plan-row key
  // What a run's builder appended to the before-pre-accounting list, and its session.
  std::vector<std::string> FAntesPreContab;
  int FSessao = 0;
  std::vector<std::string> FMensagens;
  size_t FDialogosVistos = 0;

  void SetUp() override {
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
    FLanc = std::make_unique<TLancamentosFix>(FDono);
    auto x = [&](const std::string& s) { FBanco.Conexao().ExecSQL(s); };
    TTextoSQL n("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDCONTABILIZA, BDSUBSTRIBNAT) values (");
    n << cNaturezaST << ", '1.403', 'FALSE', 'TRUE')";
    x(n.Texto());
    // The entries of these tests are not posted: their natures do not post (the run's
    // re-accounting of the changed entries has nothing to check).
    x("update OKA_BASE_TNATOP set BDCONTABILIZA = 'FALSE'");
    TTextoSQL t("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDPRURALTER) values (");
    t << cProdutorRural << ", 'Produtor', '123.456.789-09', 'TRUE')";
    x(t.Texto());
  }

  // A plan row for incoming entries with what prAjuste sets, and what the manager hands the
  // builder for it.
  void Linha(int prChave, const teste::TAjustePlano& prAjuste, TAcoes prAcoes, TTipoLancTroca prTipo = tltEntradas) {
    teste::GravaLinhaPlano(FDono, cPlano, prChave, "", [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
      m.SetTIPOLAN(prTipo);
      if (prAjuste) prAjuste(m);
    });
    FAcoes[prChave] = std::move(prAcoes);
  }

  // Runs the plan over the company's incoming entries; the builder is driven as the plan manager
  // drives it, and what it leaves for the pre-accounting runs in the same writing, as the
  // pre-accounting of the run does. Answers whether the run wrote.
  bool Executa(TTipoLancTroca prTipo = tltEntradas) {
    FAntesPreContab.clear();
    FMensagens.clear();
    TDadosScriptLancProduto* wBuilder = nullptr;
    TStringListSQL wBuffer, wAntes;
    TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(cFamilia, [&](const TLinhaPlanoPeriodo& l) {
      if (l.Rota != rppMovProd && l.Rota != rppMovProdSer) return;
      if (!wBuilder) {
        // Created on first use, owned by the plan manager, its inputs handed once.
        wBuilder = new TDadosScriptLancProduto(l.Plano);
        wBuilder->SetDAOAcoesExistentes(l.Plano->GetDAOAcoesExistentes());
        wBuilder->SetParametroTroca(l.Parametro);
        wBuilder->SetDAOSqlLancamentos(l.Linha);
        wBuilder->SetListaSqlTroca(l.Script);
        wBuilder->SetSLSql(&wBuffer);
        wBuilder->SetSLSql_BeforePreContab(&wAntes);
        wBuilder->SetTipoLan(l.Execucao->TipoTrocaLancTroca);
        wBuilder->SetChaveMin(l.Execucao->ChaveMin());
        wBuilder->SetChaveMax(l.Execucao->ChaveMax());
        wBuilder->SetInconsistencias(l.Execucao->Inconsistencias);
        wBuilder->Sessao = l.Execucao->Sessao();
      }
      TDadosScriptLancProduto& b = *wBuilder;
      b.Inicializa();
      b.SetChaveTroca(l.ChavePlano);
      if (auto a = FAcoes.find(l.ChavePlano); a != FAcoes.end() && a->second) a->second(b);
      const int wAntesDe = wAntes.Count();
      b.SetScriptLancProduto(false);
      b.SetScriptLancProduto(true);
      for (int i = wAntesDe; i < wAntes.Count(); ++i) {
        FAntesPreContab.push_back(wAntes[i]);
        l.Script->Add(wAntes[i]);
      }
    });
    teste::TTelaPlanoPeriodo t(cPlano);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, prTipo);
    const bool wGravou = r.Execute(false, true);
    TPlanoTrocaLancamentosMGR::RemoveFamiliaScripts(cFamilia);
    FSessao = r.Sessao();
    for (const auto& x : t.Inconsistencias.LinhasExibicao()) FMensagens.push_back(x);
    // What the run told the user besides its closing message.
    for (size_t i = FDialogosVistos; i < FRespostas.Dialogos().size(); ++i) {
      const std::string& d = FRespostas.Dialogos()[i].FMensagem;
      if (d != "Processo de aplicação do plano de trocas finalizado!" && d != "Não foram encontradas ações de troca!")
        FMensagens.push_back(d);
    }
    FDialogosVistos = FRespostas.Dialogos().size();
    return wGravou;
  }

  // Runs twice: the second run gives the rows of the first (with prSegundaMuda false, it finds
  // nothing left to change).
  template <class F>
  void DuasVezes(F prConfere, bool prSegundaMuda = true, TTipoLancTroca prTipo = tltEntradas) {
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      EXPECT_EQ(Executa(prTipo), wVez == 1 || prSegundaMuda);
      for (const auto& m : FMensagens) ADD_FAILURE() << m;
      prConfere();
    }
  }
};

// A row that only changes the ICMS tax situation: the code pass writes the lines of the row's CST
// filter; the item lines stay as they were (no item statement follows without a posting action);
// another entry and another company's entry keep theirs.
TEST_F(DadosScriptLancProduto, SoCodigoNaPassagemDeCodigos) {
  FLanc->Cabecalho(false, cEmp, 15, "200");
  FLanc->Itens(false, cEmp, 15, {{1, TCenarioLivros::cNatureza, "200", "12", "200", "24"}});
  FLanc->Produtos(false, cEmp, 15, {{1, 1, "12", "100", "12", "100", 10}, {1, 2, "12", "100", "12", "100", 10}});
  FLanc->Cabecalho(false, cEmp, 16, "100");
  FLanc->Itens(false, cEmp, 16, {{1, TCenarioLivros::cNatureza, "100", "12", "100", "12"}});
  FLanc->Produtos(false, cEmp, 16, {{1, 1, "12", "100", "12", "100", 20}});
  FLanc->Cabecalho(false, cOutraEmp, 15, "100");
  FLanc->Itens(false, cOutraEmp, 15, {{1, TCenarioLivros::cNatureza, "100", "12", "100", "12"}});
  FLanc->Produtos(false, cOutraEmp, 15, {{1, 1, "12", "100", "12", "100", 10}});
  Linha(1, [](auto& m) { m.SetCODCSTICMSENTFIL(10); }, [](TDadosScriptLancProduto& b) {
    b.SetCodCSTICMS(TTextoSQL("60"));
  });
  const auto wItens = LinhasItem();
  DuasVezes([&] {
    EXPECT_EQ(LinhasProduto(), (std::vector<std::string>{
                                   "7.15.1.1 12 100 12 0 60 100",
                                   "7.15.1.2 12 100 12 0 60 100",
                                   "7.16.1.1 12 100 12 0 20 100",
                                   "9.15.1.1 12 100 12 0 10 100",
                               }));
    EXPECT_EQ(LinhasItem(), wItens);
  }, false);
}

// A row that filters rate 12 and sets rate 18 with its base and value: the lines at 12 take them and
// their items are summed again at 18; the line at 7 and its item keep theirs. ST follows the nature:
// the row sets an ST rate, which only the line of the substituting nature takes.
TEST_F(DadosScriptLancProduto, NovaAliquotaSobreAliquotaFiltrada) {
  FLanc->Cabecalho(false, cEmp, 15, "400");
  FLanc->Itens(false, cEmp, 15, {{1, TCenarioLivros::cNatureza, "300", "12", "300", "36"},
                                 {2, TCenarioLivros::cNatureza, "100", "7", "100", "7"}});
  FLanc->Produtos(false, cEmp, 15, {{1, 1, "12", "100", "12", "100", 0, "4"},
                                    {1, 2, "12", "200", "24", "200", 0, "4"},
                                    {2, 3, "7", "100", "7", "100", 0, "4"}});
  FLanc->Cabecalho(false, cEmp, 16, "100");
  FLanc->Itens(false, cEmp, 16, {{1, cNaturezaST, "100", "12", "100", "12"}});
  FLanc->Produtos(false, cEmp, 16, {{1, 1, "12", "100", "12", "100", 0, "4"}});
  FLanc->Cabecalho(false, cOutraEmp, 15, "100");
  FLanc->Itens(false, cOutraEmp, 15, {{1, TCenarioLivros::cNatureza, "100", "12", "100", "12"}});
  FLanc->Produtos(false, cOutraEmp, 15, {{1, 1, "12", "100", "12", "100"}});
  Linha(1, [](auto& m) { m.SetALIQICMSFIL(M("12")); }, [](TDadosScriptLancProduto& b) {
    b.SetAliqICMS(Taxa("18"));
    b.SetBCICMS(TTextoSQL("mov.bdvlritem"));
    b.SetVlrICMS(TTextoSQL("cast(mov.bdvlritem * 18 / 100 as numeric(15,2))"));
    b.SetAliqST(Taxa("5"));
  });
  const std::vector<std::string> wLinhas{
      "7.15.1.1 18 100 18 4 0 100", "7.15.1.2 18 200 36 4 0 200", "7.15.2.3 7 100 7 4 0 100",
      "7.16.1.1 18 100 18 5 0 100", "9.15.1.1 12 100 12 0 0 100",
  };
  const std::vector<std::string> wItens{"7.15.1 18 300 54", "7.15.2 7 100 7", "7.16.1 18 100 18", "9.15.1 12 100 12"};
  // The second run finds no line at 12 left.
  DuasVezes([&] {
    EXPECT_EQ(LinhasProduto(), wLinhas);
    EXPECT_EQ(LinhasItem(), wItens);
    EXPECT_EQ(LinhasVariasAliq(), std::vector<std::string>{});
  }, false);
}

// With a new nature on the row, the ST follows that nature, not the item's: a substituting new
// nature takes the row's ST rate on a line whose item nature does not substitute, and a
// non-substituting one keeps the line's ST on an item whose nature does.
TEST_F(DadosScriptLancProduto, STPelaNovaNaturezaDaLinha) {
  FLanc->Cabecalho(false, cEmp, 15, "100");
  FLanc->Itens(false, cEmp, 15, {{1, TCenarioLivros::cNatureza, "100", "12", "100", "12"}});
  FLanc->Produtos(false, cEmp, 15, {{1, 1, "12", "100", "12", "100", 10, "4"}});
  FLanc->Cabecalho(false, cEmp, 16, "100");
  FLanc->Itens(false, cEmp, 16, {{1, cNaturezaST, "100", "12", "100", "12"}});
  FLanc->Produtos(false, cEmp, 16, {{1, 1, "12", "100", "12", "100", 20, "4"}});
  auto wNova = [](int prNatureza) {
    return [prNatureza](TDadosScriptLancProduto& b) {
      TTextoSQL n;
      n << prNatureza;
      b.SetCodNatNova(n);
      b.SetAliqST(Taxa("5"));
    };
  };
  Linha(1, [](auto& m) { m.SetCODCSTICMSENTFIL(10); }, wNova(cNaturezaST));
  Linha(2, [](auto& m) { m.SetCODCSTICMSENTFIL(20); }, wNova(TCenarioLivros::cNatureza));
  DuasVezes([&] {
    EXPECT_EQ(LinhasProduto(), (std::vector<std::string>{"7.15.1.1 12 100 12 5 10 100", "7.16.1.1 12 100 12 4 20 100"}));
  });
}

// Exits: the row's exit-side CST filter picks the lines, the nature of revenue goes to them, and the
// exit items are summed again at the new rate; another exit keeps its lines.
TEST_F(DadosScriptLancProduto, SaidasPeloCSTDeSaida) {
  FLanc->Cabecalho(true, cEmp, 25, "300");
  FLanc->Itens(true, cEmp, 25, {{1, TCenarioLivros::cNaturezaSaida, "300", "12", "300", "36"}});
  FLanc->Produtos(true, cEmp, 25, {{1, 1, "12", "100", "12", "100", 10}, {1, 2, "12", "200", "24", "200", 10}});
  FLanc->Cabecalho(true, cEmp, 26, "100");
  FLanc->Itens(true, cEmp, 26, {{1, TCenarioLivros::cNaturezaSaida, "100", "12", "100", "12"}});
  FLanc->Produtos(true, cEmp, 26, {{1, 1, "12", "100", "12", "100", 20}});
  Linha(1, [](auto& m) { m.SetCODCSTICMSSAIFIL(10); },
        [](TDadosScriptLancProduto& b) {
          b.SetAliqICMS(Taxa("7"));
          b.SetVlrICMS(TTextoSQL("cast(mov.bdbcicms * 7 / 100 as numeric(15,2))"));
          b.SetCodNatRec(TTextoSQL("405"));
          b.SetCodNatBC(TTextoSQL("13"));
        },
        tltSaidas);
  DuasVezes(
      [&] {
        EXPECT_EQ(Linhas("select BDCHAVE || '.' || BDORDEMPRO K, BDALIQICMS, BDVLRICMS, BDCODNATREC from "
                         "OKA_EMP_TMOVPROSAI order by BDCHAVE, BDORDEMPRO"),
                  (std::vector<std::string>{"25.1 7 7 405", "25.2 7 14 405", "26.1 12 12 null"}));
        EXPECT_EQ(Linhas("select BDCHAVE, BDALIQICMS, BDBASEICMS, BDVLRICMS from OKA_EMP_TMOVSAIITENS order by BDCHAVE"),
                  (std::vector<std::string>{"25 7 300 21", "26 12 100 12"}));
      },
      true, tltSaidas);
}

// Two rows of one run on the same builder: what the first row set (a base reduction, a COFINS base)
// is not written by the second, which sets neither; the item of the first takes the row's reduction.
TEST_F(DadosScriptLancProduto, CadaLinhaDoPlanoSoComSuasExpressoes) {
  FLanc->Cabecalho(false, cEmp, 15, "200");
  FLanc->Itens(false, cEmp, 15, {{1, TCenarioLivros::cNatureza, "100", "12", "100", "12"},
                                 {2, TCenarioLivros::cNatureza, "100", "12", "100", "12"}});
  FLanc->Produtos(false, cEmp, 15, {{1, 1, "12", "100", "12", "100", 10}, {2, 2, "12", "100", "12", "100", 20}});
  Linha(1,
        [](auto& m) {
          m.SetCODCSTICMSENTFIL(10);
          m.SetBCICMSACAO(3);
          m.SetALIQREDBCICMS(20);
        },
        [](TDadosScriptLancProduto& b) {
          b.SetBCICMS(TTextoSQL("cast(mov.bdvlritem * 0.8 as numeric(15,2))"));
          b.SetREDBCICMS(Taxa("20"));
          b.SetBCCofins(TTextoSQL("mov.bdvlritem"));
        });
  Linha(2, [](auto& m) { m.SetCODCSTICMSENTFIL(20); },
        [](TDadosScriptLancProduto& b) { b.SetAliqICMS(Taxa("7")); });
  const char* cLinhas = "select BDORDEMPRO, BDREDBCICMS, BDBCCOFINS, BDBCICMS, BDALIQICMS from OKA_EMP_TMOVPROENT "
                        "order by BDORDEMPRO";
  EXPECT_TRUE(Executa());
  for (const auto& m : FMensagens) ADD_FAILURE() << m;
  EXPECT_EQ(Linhas(cLinhas), (std::vector<std::string>{"1 20 100 80 12", "2 null null 100 7"}));
  EXPECT_EQ(Linhas("select BDORDEM, BDREDBCICMS, BDBASEICMS, BDALIQICMS from OKA_EMP_TMOVENTITENS order by BDORDEM"),
            (std::vector<std::string>{"1 20 80 12", "2 null 100 7"}));
}

// A row filtering a series recomputes only the items of the entries of that series: the item of
// another selected entry keeps its stored totals, even where they differ from its lines.
TEST_F(DadosScriptLancProduto, ItensSoDasEntradasDoFiltro) {
  FLanc->Cabecalho(false, cEmp, 15, "100", 0, "A");
  FLanc->Itens(false, cEmp, 15, {{1, TCenarioLivros::cNatureza, "100", "12", "100", "12"}});
  FLanc->Produtos(false, cEmp, 15, {{1, 1, "12", "100", "12", "100"}});
  FLanc->Cabecalho(false, cEmp, 16, "100", 0, "B");
  FLanc->Itens(false, cEmp, 16, {{1, TCenarioLivros::cNatureza, "100", "12", "999", "99"}});
  FLanc->Produtos(false, cEmp, 16, {{1, 1, "12", "100", "12", "100"}});
  Linha(1, [](auto& m) { m.SetSERIE("A"); }, [](TDadosScriptLancProduto& b) {
    b.SetVlrICMS(TTextoSQL("cast(mov.bdbcicms * 0.18 as numeric(15,2))"));
  });
  DuasVezes([&] {
    EXPECT_EQ(LinhasItem(), (std::vector<std::string>{"7.15.1 12 100 18", "7.16.1 12 999 99"}));
    EXPECT_EQ(LinhasProduto(), (std::vector<std::string>{"7.15.1.1 12 100 18 0 0 100", "7.16.1.1 12 100 12 0 0 100"}));
  });
}

// Zeroing the substitute amounts of the withheld-tax rows: only the rows of the items whose lines
// pass the row's filter.
TEST_F(DadosScriptLancProduto, ImpostosRetidosZeradosDosItensDoFiltro) {
  FLanc->Cabecalho(false, cEmp, 15, "200");
  FLanc->Itens(false, cEmp, 15, {{1, TCenarioLivros::cNatureza, "100"}, {2, TCenarioLivros::cNatureza, "100"}});
  FLanc->Produtos(false, cEmp, 15, {{1, 1, "0", "0", "0", "100", 10}, {2, 2, "0", "0", "0", "100", 20}});
  auto* r = TOKA_EMP_TMOVENTIMPRETSPMGR::CreateMgr(&FDono, true);
  r->CommandText("select * from OKA_EMP_TMOVENTIMPRETSP where 1 = 0");
  for (int wOrdem : {1, 2}) {
    r->Append();
    r->FN("BDCODEMP").SetAsInteger(cEmp);
    r->FN("BDCHAVE").SetAsInteger(15);
    r->FN("BDORDEM").SetAsInteger(wOrdem);
    r->FN("BDIMPSUBSTITUTO").SetAsCurrency(M("5"));
    r->FN("BDIMPSUBSTITUIDO").SetAsCurrency(M("6"));
    r->Post();
  }
  Linha(1, [](auto& m) { m.SetCODCSTICMSENTFIL(10); },
        [](TDadosScriptLancProduto& b) { b.SetZerarIMPSP(true); });
  DuasVezes([&] {
    EXPECT_EQ(Linhas("select BDORDEM, BDIMPSUBSTITUTO, BDIMPSUBSTITUIDO from OKA_EMP_TMOVENTIMPRETSP order by BDORDEM"),
              (std::vector<std::string>{"1 0 0", "2 5 6"}));
  });
}

// Zeroing the line amounts as the row's only action: the last SET line closes the statement.
TEST_F(DadosScriptLancProduto, ZerarValoresComoUltimaLinha) {
  FLanc->Cabecalho(false, cEmp, 15, "100");
  FLanc->Itens(false, cEmp, 15, {{1, TCenarioLivros::cNatureza, "100", "12", "100", "12"}});
  FLanc->Produtos(false, cEmp, 15, {{1, 1, "12", "100", "12", "100"}});
  Linha(1, nullptr, [](TDadosScriptLancProduto& b) { b.FZerarVlrProd = true; });
  DuasVezes([&] {
    EXPECT_EQ(LinhasProduto(), std::vector<std::string>{"7.15.1.1 12 100 12 0 0 0"});
    EXPECT_EQ(Linhas("select cast(BDVLRFRETE + BDVLRDESC + BDVLRABATNT + BDVLRDESPACESSORIA as numeric(15,2)) V "
                     "from OKA_EMP_TMOVPROENT"),
              std::vector<std::string>{"0"});
  });
}

// Items recomputed from lines at several rates: 0 and 12 is one rate (the item takes 12), 7 and 12
// are several (the item is at 0 and gets one row per rate), lines all at 0 leave the item at 0,
// not null; 7, 7 and 12 give two rows (7 sums both lines), 0, 7 and 12 three.
TEST_F(DadosScriptLancProduto, ItensPorAliquotasDasLinhas) {
  FLanc->Cabecalho(false, cEmp, 15, "1000");
  FLanc->Itens(false, cEmp, 15,
               {{1, TCenarioLivros::cNatureza, "200"}, {2, TCenarioLivros::cNatureza, "200"},
                {3, TCenarioLivros::cNatureza, "200"}, {4, TCenarioLivros::cNatureza, "300"},
                {5, TCenarioLivros::cNatureza, "300"}});
  FLanc->Produtos(false, cEmp, 15,
                  {{1, 1, "0", "0", "0"}, {1, 2, "12", "100", "12"},                              // 0 and 12
                   {2, 3, "7", "100", "7"}, {2, 4, "12", "100", "12"},                            // 7 and 12
                   {3, 5, "0", "0", "0"}, {3, 6, "0", "0", "0"},                                  // all 0
                   {4, 7, "7", "100", "7"}, {4, 8, "7", "100", "7"}, {4, 9, "12", "100", "12"},   // 7, 7, 12
                   {5, 10, "0", "0", "0"}, {5, 11, "7", "100", "7"}, {5, 12, "12", "100", "12"}}); // 0, 7, 12
  FLanc->Cabecalho(false, cOutraEmp, 15, "100");
  FLanc->Itens(false, cOutraEmp, 15, {{1, TCenarioLivros::cNatureza, "100"}});
  FLanc->Produtos(false, cOutraEmp, 15, {{1, 1, "7", "100", "7"}, {1, 2, "12", "100", "12"}});
  Linha(1, nullptr, [](TDadosScriptLancProduto& b) { b.SetAliqICMS(TTextoSQL("mov.bdaliqicms")); });
  DuasVezes([&] {
    EXPECT_EQ(LinhasItem(), (std::vector<std::string>{"7.15.1 12 100 12", "7.15.2 0 200 19", "7.15.3 0 0 0",
                                                      "7.15.4 0 300 26", "7.15.5 0 200 19", "9.15.1 0 0 0"}));
    EXPECT_EQ(LinhasVariasAliq(), (std::vector<std::string>{"7.15.2 7 100 100 7", "7.15.2 12 100 100 12",
                                                            "7.15.4 7 200 200 14", "7.15.4 12 100 100 12",
                                                            "7.15.5 0 0 0 0", "7.15.5 7 100 100 7",
                                                            "7.15.5 12 100 100 12"}));
  });
}

// The several-rates rows of the items the row reaches are built again: an item whose lines went to
// 0 and 12 loses its rows; with a nature filter, the items of another nature keep theirs.
TEST_F(DadosScriptLancProduto, LinhasVariasAliquotasRefeitasSoDosItensAlcancados) {
  FLanc->Cabecalho(false, cEmp, 15, "300");
  FLanc->Itens(false, cEmp, 15, {{1, TCenarioLivros::cNatureza, "200"}, {2, cNaturezaST, "200"}});
  FLanc->Produtos(false, cEmp, 15, {{1, 1, "7", "100", "7"}, {1, 2, "12", "100", "12"},
                                    {2, 3, "7", "100", "7"}, {2, 4, "12", "100", "12"}});
  Linha(1, nullptr, [](TDadosScriptLancProduto& b) { b.SetAliqICMS(TTextoSQL("mov.bdaliqicms")); });
  EXPECT_TRUE(Executa());
  for (const auto& m : FMensagens) ADD_FAILURE() << m;
  const std::vector<std::string> wAntes{"7.15.1 7 100 100 7", "7.15.1 12 100 100 12", "7.15.2 7 100 100 7",
                                        "7.15.2 12 100 100 12"};
  ASSERT_EQ(LinhasVariasAliq(), wAntes);

  // Both items' first lines go to 0 on the product screen; the plan is now a row of the nature of
  // item 1 only.
  FLanc->MudaAliquota(cEmp, 15, 1, 1, "0");
  FLanc->MudaAliquota(cEmp, 15, 2, 3, "0");
  FBanco.Conexao().ExecSQL("delete from OKA_BASE_TPLANOACOESTROCA");
  Linha(2, [](auto& m) { m.SetCODNAT(TCenarioLivros::cNatureza); },
        [](TDadosScriptLancProduto& b) { b.SetAliqICMS(TTextoSQL("mov.bdaliqicms")); });
  DuasVezes([&] {
    EXPECT_EQ(LinhasVariasAliq(), (std::vector<std::string>{"7.15.2 7 100 100 7", "7.15.2 12 100 100 12"}));
    EXPECT_EQ(LinhasItem(), (std::vector<std::string>{"7.15.1 12 200 19", "7.15.2 0 200 19"}));
  });
}

// The ICMS exempt and other amounts of the recomputed items: the part of the accounting value
// outside the new ICMS base goes where the row's posting action says (1 exempt, 2 other) or, for any
// other action, where the item's nature posts (its side unset: other), the other side 0; the run
// gives the same amounts again.
TEST_F(DadosScriptLancProduto, IsentasEOutrasPelaAcaoOuPelaNatureza) {
  FBanco.Conexao().ExecSQL("update OKA_BASE_TNATOP set BDLANEMISENTASOUTRASNAT = 1 where BDCODNAT = 1403000");
  FLanc->Cabecalho(false, cEmp, 15, "600");
  FLanc->Itens(false, cEmp, 15, {{1, TCenarioLivros::cNatureza, "300", "12", "300", "36"},
                                 {2, cNaturezaST, "300", "12", "300", "36"}});
  FLanc->Produtos(false, cEmp, 15, {{1, 1, "12", "100", "12", "100"}, {1, 2, "12", "200", "24", "200"},
                                    {2, 3, "12", "300", "36", "300"}});
  const struct {
    int Acao;
    std::vector<std::string> Itens;  // "item exempt other"
  } cCasos[] = {
      {1, {"1 150 0", "2 150 0"}},
      {2, {"1 0 150", "2 0 150"}},
      {3, {"1 0 150", "2 150 0"}},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Acao);
    FBanco.Conexao().ExecSQL("delete from OKA_BASE_TPLANOACOESTROCA");
    Linha(1, [&](auto& m) { m.SetLANCAREMICMSACAO(c.Acao); }, [](TDadosScriptLancProduto& b) {
      b.SetBCICMS(TTextoSQL("cast(mov.bdvlritem / 2 as numeric(15,2))"));
    });
    DuasVezes([&] {
      EXPECT_EQ(Linhas("select BDORDEM, BDISENTASICMS, BDOUTRASICMS from OKA_EMP_TMOVENTITENS order by BDORDEM"),
                c.Itens);
      EXPECT_EQ(LinhasItem(), (std::vector<std::string>{"7.15.1 12 150 36", "7.15.2 12 150 36"}));
    });
  }
}

// Service lines: a row of services taken writes the nature of the credit base and restricts itself
// to taken services; one of services rendered writes the nature of revenue on rendered ones; the
// PIS of the lines and the items' PIS summed from them follow; each run gives the same rows.
TEST_F(DadosScriptLancProduto, ServicosTomadosEPrestados) {
  FLanc->Servico(35, true, {"1000", "500"});
  FLanc->Servico(45, false, {"1000"});
  const auto wPIS = [](TDadosScriptLancProduto& b) {
    b.SetVlrPIS(TTextoSQL("cast(mov.bdvl_item * 0.0165 as numeric(15,2))"));
  };
  Linha(1, nullptr, [&](TDadosScriptLancProduto& b) {
    b.SetCodNatBC(TTextoSQL("13"));
    wPIS(b);
  }, tltServRec);
  Linha(2, nullptr, [&](TDadosScriptLancProduto& b) {
    b.SetCodNatRec(TTextoSQL("405"));
    wPIS(b);
  }, tltServEmi);
  DuasVezes(
      [&] {
        EXPECT_EQ(Linhas("select BDCHAVE || '.' || BDNUM_ITEM K, BDNAT_BC_CRED, BDCODNATREC, BDVL_PIS from OKA_EMP_TA170 "
                         "order by BDCHAVE, BDNUM_ITEM"),
                  (std::vector<std::string>{"35.1 13 null 16,5", "35.2 13 null 8,25", "45.1 null 405 16,5"}));
        EXPECT_EQ(Linhas("select BDCHAVE, BDVLRPIS from OKA_EMP_TMOVSERITENS order by BDCHAVE"),
                  (std::vector<std::string>{"35 24,75", "45 16,5"}));
      },
      true, tltServicos);
}

// A row of a municipal activity writes each A170 line of the services of that activity once (the
// service has two items of it); a service of another activity keeps its lines.
TEST_F(DadosScriptLancProduto, ServicosDeUmaAtividade) {
  FLanc->Servico(35, true, {"1000", "500"}, 701, 2);
  FLanc->Servico(36, true, {"300"}, 702);
  Linha(1, [](auto& m) { teste::ColunaPlano(m, "BDCODATVM", 701); },
        [](TDadosScriptLancProduto& b) {
          b.SetVlrPIS(TTextoSQL("coalesce(mov.bdvl_pis, 0) + cast(mov.bdvl_item * 0.0165 as numeric(15,2))"));
        },
        tltServRec);
  EXPECT_TRUE(Executa(tltServicos));
  for (const auto& m : FMensagens) ADD_FAILURE() << m;
  EXPECT_EQ(Linhas("select BDCHAVE || '.' || BDORDEM || '.' || BDNUM_ITEM K, coalesce(BDVL_PIS, 0) P from OKA_EMP_TA170 "
                   "order by BDCHAVE, BDORDEM, BDNUM_ITEM"),
            (std::vector<std::string>{"35.1.1 16,5", "35.1.2 8,25", "35.2.1 16,5", "35.2.2 8,25", "36.1.1 0"}));
}

// Funrural rows of the entries a row reaches: a rural producer's entry gets its row, the value cut
// (never rounded) at two decimals of the note value times the rate; a non-producer's entry gets
// none; another company's entry is not touched. The import session's copy gets the same rows under
// the run's session.
TEST_F(DadosScriptLancProduto, FunruralDasEntradasDeProdutorRural) {
  for (const auto& [wEmp, wChave, wNota, wPart] :
       std::vector<std::tuple<int, int, const char*, int>>{{cEmp, 15, "1000", cProdutorRural},
                                                           {cEmp, 16, "333.33", cProdutorRural},
                                                           {cEmp, 17, "500", TCenarioLivros::cParticipante},
                                                           {cOutraEmp, 15, "1000", cProdutorRural}}) {
    FLanc->Cabecalho(false, wEmp, wChave, wNota, wPart);
    FLanc->Itens(false, wEmp, wChave, {{1, TCenarioLivros::cNatureza, wNota}});
    FLanc->Produtos(false, wEmp, wChave, {{1, 1, "0", "0", "0", wNota}});
  }
  Linha(1,
        [](auto& m) {
          teste::ColunaPlano(m, "BDALIQFUNRURAL", 2);
          m.SetALIQFUNRURALACAO(M("1.5"));
        },
        nullptr);
  const char* cFunrural =
      "select BDCODEMP || '.' || BDCHAVE K, BDVLRFUNRURAL, BDALIQFUNRURAL, BDVLRBC from OKA_EMP_TMOVENTFUNRURAL "
      "order by BDCODEMP, BDCHAVE";
  DuasVezes([&] {
    EXPECT_EQ(Linhas(cFunrural), (std::vector<std::string>{"7.15 15 1,5 1000", "7.16 4,99 1,5 333,33"}));
    TTextoSQL w("select BDEDITCHAVE, BDCODEMP || '.' || BDCHAVE K, BDVLRFUNRURAL, BDALIQFUNRURAL from "
                "TMP_OKA_TMOVENTFUNRURAL_TEMP where BDSESSAO = ");
    w << FSessao << " order by BDCODEMP, BDCHAVE";
    EXPECT_EQ(Linhas(w.Texto()), (std::vector<std::string>{"15 7.15 15 1,5", "16 7.16 4,99 1,5"}));
  });
}

// A row that keeps the existing Funrural rows (BDATLNFCOMFUNRURACAO) leaves a row with contributions
// as it is; an empty row is removed and written again with the row's rates.
TEST_F(DadosScriptLancProduto, FunruralMantemLinhasExistentes) {
  for (const auto& [wChave, wNota] : std::vector<std::pair<int, const char*>>{{15, "1000"}, {16, "2000"}}) {
    FLanc->Cabecalho(false, cEmp, wChave, wNota, cProdutorRural);
    FLanc->Itens(false, cEmp, wChave, {{1, TCenarioLivros::cNatureza, wNota}});
    FLanc->Produtos(false, cEmp, wChave, {{1, 1, "0", "0", "0", wNota}});
  }
  // The Funrural rows of the entry screen: 15 empty, 16 with its contribution.
  auto* f = TOKA_EMP_TMOVENTFUNRURALMGR::CreateMgr(&FDono, true);
  f->CommandText("select * from OKA_EMP_TMOVENTFUNRURAL where 1 = 0");
  for (const auto& [wChave, wAliq, wValor] :
       std::vector<std::tuple<int, const char*, const char*>>{{15, "0", "0"}, {16, "1", "20"}}) {
    f->Append();
    f->FN("BDCODEMP").SetAsInteger(cEmp);
    f->FN("BDCHAVE").SetAsInteger(wChave);
    for (const char* c : {"BDALIQFPAS", "BDVLRFPAS", "BDALIQGILRAT", "BDVLRGILRAT", "BDROYALTIES"})
      f->FN(c).SetAsCurrency(Currency());
    f->FN("BDALIQFUNRURAL").SetAsCurrency(M(wAliq));
    f->FN("BDVLRFUNRURAL").SetAsCurrency(M(wValor));
    f->Post();
  }
  Linha(1,
        [](auto& m) {
          teste::ColunaPlano(m, "BDALIQFUNRURAL", 2);
          m.SetALIQFUNRURALACAO(M("1.5"));
          m.SetATLNFCOMFUNRURACAO("TRUE");
        },
        nullptr);
  DuasVezes([&] {
    EXPECT_EQ(Linhas("select BDCHAVE, BDVLRFUNRURAL, BDALIQFUNRURAL from OKA_EMP_TMOVENTFUNRURAL order by BDCHAVE"),
              (std::vector<std::string>{"15 15 1,5", "16 20 1"}));
  });
}

// An exit gets its Funrural row whatever its participant; a row whose modes set nothing on the
// existing rows writes no update (the rows are still inserted with the row's rates).
TEST_F(DadosScriptLancProduto, FunruralDeSaidaSemModos) {
  FLanc->Cabecalho(true, cEmp, 25, "1000", TCenarioLivros::cParticipante);
  FLanc->Itens(true, cEmp, 25, {{1, TCenarioLivros::cNaturezaSaida, "1000"}});
  FLanc->Produtos(true, cEmp, 25, {{1, 1, "0", "0", "0", "1000"}});
  Linha(1, [](auto& m) { m.SetALIQGILRATACAO(M("2")); }, nullptr, tltSaidas);
  DuasVezes(
      [&] {
        EXPECT_EQ(Linhas("select BDCHAVE, BDVLRFUNRURAL, BDALIQFUNRURAL, BDVLRSENAR, BDVLRGILRAT, BDALIQGILRAT, "
                         "BDORDEMINDCOM from OKA_EMP_TMOVSAIFUNRURAL"),
                  std::vector<std::string>{"25 0 0 0 20 2 null"});
      },
      true, tltSaidas);
}

// An entry whose payroll rural-producer note already has a GPS may not change: the run reports it
// and writes nothing.
TEST_F(DadosScriptLancProduto, FunruralComGPSDaFolhaNaoAplica) {
  FLanc->Cabecalho(false, cEmp, 15, "1000", cProdutorRural);
  FLanc->Itens(false, cEmp, 15, {{1, TCenarioLivros::cNatureza, "1000"}});
  FLanc->Produtos(false, cEmp, 15, {{1, 1, "0", "0", "0", "1000"}});
  // The payroll product's note of the entry and its GPS item.
  FBanco.Conexao().ExecSQL("insert into HDWF_EMP_TNFPRODRURAL (BDCODEMP, BDCHAVE) values (7, 900)");
  FBanco.Conexao().ExecSQL("insert into HDWF_EMP_TNFRURAL_ITENS (BDCODEMP, BDCHAVE, BDORDEM, BDREFGPS) "
                           "values (7, 900, 1, 202403)");
  FBanco.Conexao().ExecSQL("insert into TOL_OKA_EMP_TMOVENTRURAL (BDCODEMP, BDCHAVEYK, BDCODTER, BDCHAVERH) "
                           "values (7, 15, 46, 900)");
  Linha(1,
        [](auto& m) {
          teste::ColunaPlano(m, "BDALIQFUNRURAL", 2);
          m.SetALIQFUNRURALACAO(M("1.5"));
        },
        nullptr);
  EXPECT_FALSE(Executa());
  EXPECT_EQ(FMensagens, std::vector<std::string>{
                            "Erro: Existem lançamentos que já possuem GPS gerada na Folha e não podem ser modificados!"});
  EXPECT_EQ(Linhas("select BDCHAVE from OKA_EMP_TMOVENTFUNRURAL"), std::vector<std::string>{});
}

}  // namespace DadosScriptLancProdutoTest
}  // namespace escrita
