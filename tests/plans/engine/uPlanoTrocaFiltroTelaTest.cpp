// The screen's filters of a period run reach the statements of every builder: entries saved through
// the managers, a plan row that fits every line, and a filter on the screen that only some lines
// pass (the nature of an item, the value of a note). Only the lines the screen selected change, in
// a second run as in the first, and another company's copy of the entries stays as it was.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"
#include "platform/rtl/DateTime.h"
#include "PlanoTrocaTeste.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"
#include "plans/scripts/LancamentosPlanoTeste.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace uPlanoTrocaFiltroTelaTest {

using teste::ColunaPlano;
using teste::TCenarioLivros;
using M = TOKA_BASE_TPLANOACOESTROCAMGR;
constexpr int cPlano = 74;
constexpr int cOutraNatureza = 1949000;

// "key.order rate" of the items, or "key.order.line PIS rate" of the product lines, of a company.
std::vector<std::string> Linhas(int prEmpresa, bool prProdutos) {
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  TTextoSQL s;
  if (prProdutos)
    s << "select BDCHAVE, BDORDEM, BDORDEMPRO, BDALIQPIS as ALIQ from OKA_EMP_TMOVPROENT where BDCODEMP = " << prEmpresa
      << " order by BDCHAVE, BDORDEM, BDORDEMPRO";
  else
    s << "select BDCHAVE, BDORDEM, BDALIQICMS as ALIQ from OKA_EMP_TMOVENTITENS where BDCODEMP = " << prEmpresa
      << " order by BDCHAVE, BDORDEM";
  q->CommandText(s.Texto(), eaOpen);
  std::vector<std::string> w;
  for (q->First(); !q->Eof(); q->Next()) {
    std::string l = q->FieldByName("BDCHAVE").AsString() + "." + q->FieldByName("BDORDEM").AsString();
    if (prProdutos) l += "." + q->FieldByName("BDORDEMPRO").AsString();
    w.push_back(l + " " + q->FieldByName("ALIQ").AsCurrency().ToFixed(2, '.'));
  }
  return w;
}

class FiltroTela : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TConexaoBanco& c = FBanco.Conexao();
  std::unique_ptr<TCenarioLivros> FCenario;
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TComponent FDono{nullptr};

  void SetUp() override {
    TOKA_BASE_TPLANOACOESTROCAMGR::RegistraFamiliasScriptsItemLanc();
    TOKA_BASE_TPLANOACOESTROCAMGR::RegistraScriptsProduto();
    FCenario = std::make_unique<TCenarioLivros>(c);
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
    // Natures without on-line accounting.
    teste::GravaNaturezaPlano(FDono, cOutraNatureza, "1.949");
    c.ExecSQL("update OKA_BASE_TNATOP set BDCONTABILIZA = 'FALSE'");
    for (int e : {TCenarioLivros::cEmpresa, TCenarioLivros::cEmpresaDestino})
      c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (" +
                std::to_string(e) + ", 74, 202401, 1)");
    // One row for every incoming line: ICMS at 12 % and PIS at 1 %.
    teste::GravaLinhaPlano(FDono, cPlano, 1, "", [](M& m) {
      m.SetTIPOLAN(tltEntradas);
      ColunaPlano(m, "BDALIQICMSACAO", Variant(4));
      ColunaPlano(m, "BDALIQICMS", Variant(Currency(12)));
      ColunaPlano(m, "BDALIQPISACAO", Variant(4));
      ColunaPlano(m, "BDALIQPIS", Variant(Currency(1)));
    });
  }

  // Entries 40 (items of the scenario's nature and of another, 100.00 and 200.00) and 41 (one item
  // of 500.00) of a company; with prProdutos each item has two product lines with PIS at 0.65 %.
  void Grava(int prEmpresa, bool prProdutos) {
    auto wItem = [&](int prNatureza, const char* prValor) {
      teste::TItemPlano i(prNatureza, "18");
      i.Valor = prValor;
      if (prProdutos) i.Produtos = {{50, "0.65", "0", 50, "0", "0"}, {50, "0.65", "0", 50, "0", "0"}};
      return i;
    };
    teste::TEntradaPlano e(prEmpresa, 40, {wItem(TCenarioLivros::cNatureza, "100"), wItem(cOutraNatureza, "200")});
    teste::GravaEntradaPlano(FDono, e);
    teste::TEntradaPlano f(prEmpresa, 41, {wItem(cOutraNatureza, "500")});
    f.Numero = "101";
    teste::GravaEntradaPlano(FDono, f);
  }

  // The dialogs of the runs so far that report a failure.
  std::vector<std::string> Erros() const {
    std::vector<std::string> w;
    for (const auto& d : FRespostas.Dialogos())
      if (d.FMensagem.find("Erro") != std::string::npos) w.push_back(d.FMensagem);
    return w;
  }
};

TEST_F(FiltroTela, SoAsLinhasQueATelaSelecionaMudam) {
  struct TCaso {
    const char* Nome;
    bool Produtos;                 // product lines (their family) or item lines alone
    const char* Natureza;          // the nature edit of the screen
    const char* Valor;             // the screen's "value equal to"
    std::vector<std::string> Esperado;
  };
  const TCaso cCasos[] = {
      // The nature is an item's: only that item of entry 40, no item of entry 41.
      {"itens, natureza", false, "1102000", "", {"40.1 12.00", "40.2 18.00", "41.1 18.00"}},
      {"produtos, natureza", true, "1102000", "",
       {"40.1.1 1.00", "40.1.2 1.00", "40.2.1 0.65", "40.2.2 0.65", "41.1.1 0.65", "41.1.2 0.65"}},
      // The value is the note's: every line of entry 41, none of entry 40.
      {"itens, valor", false, "", "500", {"40.1 18.00", "40.2 18.00", "41.1 12.00"}},
      {"produtos, valor", true, "", "500",
       {"40.1.1 0.65", "40.1.2 0.65", "40.2.1 0.65", "40.2.2 0.65", "41.1.1 1.00", "41.1.2 1.00"}},
  };
  for (const TCaso& k : cCasos) {
    SCOPED_TRACE(k.Nome);
    c.ExecSQL("delete from OKA_EMP_TMOVPROENT");
    c.ExecSQL("delete from OKA_EMP_TMOVENTITENS");
    c.ExecSQL("delete from OKA_EMP_TMOVENT");
    for (int e : {TCenarioLivros::cEmpresa, TCenarioLivros::cEmpresaDestino}) Grava(e, k.Produtos);
    const auto wOutraAntes = Linhas(TCenarioLivros::cEmpresaDestino, k.Produtos);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      teste::TTelaPlanoPeriodo t(cPlano);
      t.ICMS.SetChecked(true);
      t.PIS.SetChecked(true);
      t.Natureza.SetText(k.Natureza);
      if (*k.Valor) t.VlrIgual.SetVale(Currency::Parse(k.Valor));
      TPlanoTrocaLancamentosMGR r(&t.Dono);
      t.Liga(r, tltEntradas);
      r.ModoDono = 2;
      EXPECT_TRUE(r.Execute(false, true));
      EXPECT_EQ(Erros(), std::vector<std::string>{});
      EXPECT_EQ(Linhas(TCenarioLivros::cEmpresa, k.Produtos), k.Esperado);
      EXPECT_EQ(Linhas(TCenarioLivros::cEmpresaDestino, k.Produtos), wOutraAntes);
    }
    EXPECT_TRUE(teste::LivrosConferem(c));
    EXPECT_TRUE(teste::VinculosTemDono(c));
    EXPECT_TRUE(teste::OrfaosDocumentos(c).empty());
  }
}

// The readings of a company without an ICMS SPED configuration: the screen's value and nature are
// conditions on their rows by CFOP, and the new nature reaches only the rows they select.
TEST_F(FiltroTela, ReducaoZSoAsLinhasPorCFOPSelecionadas) {
  for (int n : {5405000, 5949000})
    if (c.ConsultaSQL("select 1 from OKA_BASE_TNATOP where BDCODNAT = " + std::to_string(n)).empty())
      teste::GravaNaturezaPlano(FDono, n, n == 5405000 ? "5.405" : "5.949");
  c.ExecSQL("update OKA_BASE_TNATOP set BDCONTABILIZA = 'FALSE'");
  teste::GravaLinhaPlano(FDono, cPlano, 2, "", [](M& m) {
    m.SetTIPOLAN(tltRedZ);
    ColunaPlano(m, "BDCODNATLANCACAO", Variant(5405000));
  });
  struct TCaso {
    const char* Nome;
    const char* Natureza;
    const char* Valor;
    std::vector<std::string> Esperado;  // "order nature" of the rows by CFOP
  };
  const TCaso cCasos[] = {
      {"valor", "", "100", {"1 5405000", "2 5102000", "3 5405000"}},
      {"natureza", "5102000", "", {"1 5405000", "2 5405000", "3 5949000"}},
  };
  auto wLinhas = [&](int prEmpresa) {
    std::vector<std::string> w;
    for (const auto& r : c.ConsultaSQL("select BDORDEMVARCFOP, BDCODNAT from OKA_EMP_TREDZVARCFOP where BDCODEMP = " +
                                       std::to_string(prEmpresa) + " order by BDORDEMVARCFOP"))
      w.push_back(r[0].AsString() + " " + r[1].AsString());
    return w;
  };
  for (const TCaso& k : cCasos) {
    SCOPED_TRACE(k.Nome);
    c.ExecSQL("delete from OKA_EMP_TREDZVARCFOP");
    c.ExecSQL("delete from OKA_EMP_TREDZ");
    TComponent wDono(nullptr);
    for (int e : {TCenarioLivros::cEmpresa, TCenarioLivros::cEmpresaDestino}) {
      auto* h = TOKA_EMP_TREDZMGR::CreateMGR(&wDono, true, false, false);
      h->CommandText("select * from OKA_EMP_TREDZ where 1 = 0");
      h->Append();
      h->FN("BDCODEMP").SetAsInteger(e);
      h->FN("BDCHAVE").SetAsInteger(1);
      h->FN("BDORDEMMAQ").SetAsInteger(1);
      h->FN("BDDATAREDZ").SetAsDateTime(EncodeDate(2024, 3, 5));
      h->FN("BDNUMCUPINI").SetAsInteger(100);
      h->FN("BDNUMCUPFIN").SetAsInteger(200);
      h->Post();
      auto* v = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(&wDono, false, false, tpTable, false);
      v->CommandText("select * from OKA_EMP_TREDZVARCFOP where 1 = 0");
      const struct {
        int Ordem, Natureza, Valor;
      } cLinhas[] = {{1, 5102000, 100}, {2, 5102000, 200}, {3, 5949000, 100}};
      for (const auto& l : cLinhas) {
        v->Append();
        v->FN("BDCODEMP").SetAsInteger(e);
        v->FN("BDCHAVE").SetAsInteger(1);
        v->FN("BDORDEMVARCFOP").SetAsInteger(l.Ordem);
        v->FN("BDCODNAT").SetAsInteger(l.Natureza);
        v->FN("BDCONDPGTO").SetAsInteger(0);
        v->FN("BDVLRCONTAB").SetAsCurrency(Currency(l.Valor));
        v->FN("BDALIQICMS").SetAsCurrency(Currency(18));
        v->Post();
      }
    }
    const auto wOutraAntes = wLinhas(TCenarioLivros::cEmpresaDestino);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      teste::TTelaPlanoPeriodo t(cPlano);
      t.Lancamento.SetChecked(true);
      t.Natureza.SetText(k.Natureza);
      if (*k.Valor) t.VlrIgual.SetVale(Currency::Parse(k.Valor));
      TPlanoTrocaLancamentosMGR r(&t.Dono);
      t.Liga(r, tltRedZ);
      r.SqlConsultaOriginal = teste::TTelaPlanoPeriodo::Consulta(tltRedZ);
      r.ModoDono = 2;
      // Once the rows of the nature took the new one, a second run finds none of the nature.
      const bool wAcha = wVez == 1 || !*k.Natureza;
      EXPECT_EQ(r.Execute(false, true), wAcha);
      EXPECT_EQ(t.Inconsistencias.LinhasExibicao(), std::vector<std::string>{});
      EXPECT_EQ(wLinhas(TCenarioLivros::cEmpresa), k.Esperado);
      EXPECT_EQ(wLinhas(TCenarioLivros::cEmpresaDestino), wOutraAntes);
    }
    EXPECT_TRUE(teste::LivrosConferem(c));
    EXPECT_TRUE(teste::VinculosTemDono(c));
  }
}

// The readings of a company of SPED profile A: the screen's nature is a condition on the items of
// their ECF documents, and the row's ICMS rate reaches only the items of that nature.
TEST_F(FiltroTela, ReducaoZPerfilASoOsItensDaNatureza) {
  if (c.ConsultaSQL("select 1 from OKA_BASE_TNATOP where BDCODNAT = 5405000").empty())
    teste::GravaNaturezaPlano(FDono, 5405000, "5.405");
  c.ExecSQL("update OKA_BASE_TNATOP set BDCONTABILIZA = 'FALSE'");
  c.ExecSQL("update TEMPRESAS set BDCODCONFICMSSPED = 1, BDPERFILSPED = 0 where BDCODEMP in (7, 9)");
  teste::GravaLinhaPlano(FDono, cPlano, 2, "", [](M& m) {
    m.SetTIPOLAN(tltRedZ);
    ColunaPlano(m, "BDALIQICMSACAO", Variant(4));
    ColunaPlano(m, "BDALIQICMS", Variant(Currency(7)));
  });
  TComponent wDono(nullptr);
  for (int e : {TCenarioLivros::cEmpresa, TCenarioLivros::cEmpresaDestino}) {
    auto* h = TOKA_EMP_TREDZMGR::CreateMGR(&wDono, true, false, false);
    h->CommandText("select * from OKA_EMP_TREDZ where 1 = 0");
    h->Append();
    h->FN("BDCODEMP").SetAsInteger(e);
    h->FN("BDCHAVE").SetAsInteger(1);
    h->FN("BDORDEMMAQ").SetAsInteger(1);
    h->FN("BDDATAREDZ").SetAsDateTime(EncodeDate(2024, 3, 5));
    h->FN("BDNUMCUPINI").SetAsInteger(100);
    h->FN("BDNUMCUPFIN").SetAsInteger(200);
    h->Post();
    auto* d = TOKA_EMP_TDOCECFMGR::CreateMGR(&wDono, true, false, false, false);
    d->CommandText("select * from OKA_EMP_TDOCECF where 1 = 0");
    d->Append();
    d->FN("BDCODEMP").SetAsInteger(e);
    d->FN("BDCHAVE").SetAsInteger(1);
    d->FN("BDORDEMDOCECF").SetAsInteger(1);
    d->Post();
    auto* i = TOKA_EMP_TITEMDOCECFMGR::CreateMGR(&wDono, true, false, false, false);
    i->CommandText("select * from OKA_EMP_TITEMDOCECF where 1 = 0");
    for (auto [wOrdem, wNatureza] : {std::pair{1, 5102000}, std::pair{2, 5405000}}) {
      i->Append();
      i->FN("BDCODEMP").SetAsInteger(e);
      i->FN("BDCHAVE").SetAsInteger(1);
      i->FN("BDORDEMDOCECF").SetAsInteger(1);
      i->FN("BDORDEMITEM").SetAsInteger(wOrdem);
      i->FN("BDCODPROD").SetAsInteger(10 + wOrdem);
      i->FN("BDCODNAT").SetAsInteger(wNatureza);
      i->FN("BDCODCSTICMS").SetAsInteger(0);
      i->FN("BDVLRTOTPRO").SetAsCurrency(Currency(100));
      i->FN("BDALIQICMS").SetAsFloat(18);
      i->Post();
    }
  }
  auto wItens = [&](int prEmpresa) {
    std::vector<std::string> w;
    for (const auto& r : c.ConsultaSQL("select BDORDEMITEM, BDALIQICMS from OKA_EMP_TITEMDOCECF where BDCODEMP = " +
                                       std::to_string(prEmpresa) + " order by BDORDEMITEM"))
      w.push_back(r[0].AsString() + " " + r[1].AsCurrency().ToFixed(2, '.'));
    return w;
  };
  const auto wOutraAntes = wItens(TCenarioLivros::cEmpresaDestino);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    teste::TTelaPlanoPeriodo t(cPlano);
    t.ICMS.SetChecked(true);
    t.Natureza.SetText("5405000");
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltRedZ);
    r.ModoDono = 2;
    EXPECT_TRUE(r.Execute(false, true));
    EXPECT_EQ(Erros(), std::vector<std::string>{});
    EXPECT_EQ(t.Inconsistencias.LinhasExibicao(), std::vector<std::string>{});
    EXPECT_EQ(wItens(TCenarioLivros::cEmpresa), (std::vector<std::string>{"1 18.00", "2 7.00"}));
    EXPECT_EQ(wItens(TCenarioLivros::cEmpresaDestino), wOutraAntes);
  }
  EXPECT_TRUE(teste::LivrosConferem(c));
  EXPECT_TRUE(teste::VinculosTemDono(c));
}

}  // namespace uPlanoTrocaFiltroTelaTest
}  // namespace escrita
