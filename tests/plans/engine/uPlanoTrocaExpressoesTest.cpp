// The plan manager's SQL value expressions run by the database over stored entries, on copies of
// the template database: plan rows stored as the plan screen stores them, entries stored through
// their managers, each expression evaluated over a stored row and compared with what the resolver
// of an import gives for the same row and amounts, for a company that rounds and one that cuts.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/items/uOKA_EMP_TMOVPROENTIMPORI.h"
#include "entries/sped/OKA_EMP_TMOVSAICTR.h"
#include "entries/sped/uOKA_EMP_TD130COMPLCON.h"
#include "plans/scripts/DadosScriptLancProduto.h"
#include "plans/scripts/ValoresCalcBC.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "support/BancoTeste.h"
#include "PlanoTrocaTeste.h"

namespace escrita {
namespace uPlanoTrocaExpressoesTest {

using M = TOKA_BASE_TPLANOACOESTROCAMGR;
using TAjuste = std::function<void(M&)>;

constexpr int cPlano = 7;
constexpr int cChaveDoc = 10;

Currency Moeda(const char* prValor) { return Currency::Parse(prValor); }
std::string Txt(Currency v) { return v.ToFixed(4, '.'); }

// Stores a plan row as the plan screen does; the rows of these tests are told apart by their series.
void Linha(TComponent& prDono, int prChave, const TAjuste& prAjuste) {
  teste::GravaLinhaPlano(prDono, cPlano, prChave, std::to_string(prChave), prAjuste);
}

void Coluna(M& m, const char* prColuna, const Variant& prValor) { teste::ColunaPlano(m, prColuna, prValor); }

// The amounts a row adds to (prSoma) or subtracts from a composed base, as the base dialog stores them.
void BaseComposta(TComponent& prDono, int prChave, TImpostoTroca prImposto, bool prSoma,
                  std::vector<const char*> prColunas) {
  teste::GravaBaseComposta(prDono, cPlano, prChave, prImposto, prSoma, prColunas);
}

// The key the matcher gives a line of series prSerie.
int Casa(M& m, int prSerie, TTipoLancTroca prTipo = tltEntradas) {
  TParametroFiltroTroca p;
  p.SetiTIPOLAN(prTipo);
  p.SetsSERIE(std::to_string(prSerie));
  const int w = m.GetChaveAcoes(&p, cPlano);
  m.SetTipoLan(prTipo);
  return w;
}

// ---- stored entries, through their managers

using TColunas = std::vector<std::pair<const char*, const char*>>;

struct TProdutoGravado {
  int Ordem, OrdemPro;
  TColunas Valores;
  int CodProd = 0;
};

class TLancamentos {
public:
  explicit TLancamentos(TComponent& prDono) : FDono(prDono) {}

  void Cabecalho(bool prSaida, int prEmpresa, int prChave, const char* prValorNota, const char* prSerie = "1") {
    TLancamentoPadraoMGR* h = prSaida ? static_cast<TLancamentoPadraoMGR*>(TLancamentoSaidaMGR::CreateMgr(&FDono, true))
                                      : TLancamentoEntradaMGR::CreateMgr(&FDono, true);
    h->CommandText(prSaida ? "select * from OKA_EMP_TMOVSAI where 1 = 0" : "select * from OKA_EMP_TMOVENT where 1 = 0");
    h->Append();
    h->FN("BDCODEMP").SetAsInteger(prEmpresa);
    h->FN("BDCHAVE").SetAsInteger(prChave);
    h->FN("BDVALORNOTA").SetAsCurrency(Moeda(prValorNota));
    h->FN("BDSERIE").SetAsString(prSerie);
    h->Post();
  }
  void Item(bool prSaida, int prEmpresa, int prChave, int prOrdem, const char* prContabil) {
    TDAOFactory* i = prSaida ? static_cast<TDAOFactory*>(TLancamentoItemSaidaMGR::CreateMgr(&FDono, true))
                             : TLancamentoItemEntradaMGR::CreateMgr(&FDono, true);
    i->Append();
    i->FN("BDCODEMP").SetAsInteger(prEmpresa);
    i->FN("BDCHAVE").SetAsInteger(prChave);
    i->FN("BDORDEM").SetAsInteger(prOrdem);
    i->FN("BDVLRCONTAB").SetAsCurrency(Moeda(prContabil));
    i->Post();
  }
  void Produtos(bool prSaida, int prEmpresa, int prChave, const std::vector<TProdutoGravado>& prProdutos) {
    TDAOFactory* p = prSaida ? static_cast<TDAOFactory*>(TOKA_EMP_TMOVPROSAIMGR::CreateMgr(&FDono, true))
                             : TOKA_EMP_TMOVPROENTMGR::CreateMgr(&FDono, true);
    for (const TProdutoGravado& d : prProdutos) {
      p->Append();
      p->FN("BDCODEMP").SetAsInteger(prEmpresa);
      p->FN("BDCHAVE").SetAsInteger(prChave);
      p->FN("BDORDEM").SetAsInteger(d.Ordem);
      p->FN("BDORDEMPRO").SetAsInteger(d.OrdemPro);
      for (const auto& [c, v] : d.Valores) p->FN(c).SetAsCurrency(Moeda(v));
      if (d.CodProd > 0) p->FN("BDCODPROD").SetAsInteger(d.CodProd);
      p->Post();
    }
  }
  void C100(bool prSaida, int prEmpresa, int prChave, const char* prFrete, const char* prDifal = "0") {
    TDAOFactory* c = prSaida ? static_cast<TDAOFactory*>(TOKA_EMP_TC100SAIMGR::CreateMgr(&FDono, true))
                             : TOKA_EMP_TC100ENTMGR::CreateMgr(&FDono, true);
    c->CommandText(prSaida ? "select * from OKA_EMP_TC100SAI where 1 = 0" : "select * from OKA_EMP_TC100ENT where 1 = 0");
    c->Append();
    c->FN("BDCODEMP").SetAsInteger(prEmpresa);
    c->FN("BDCHAVE").SetAsInteger(prChave);
    c->FN("BDVLRFRETE").SetAsCurrency(Moeda(prFrete));
    c->FN(prSaida ? "BDVLRICMS_UF_DEST" : "BDVLRICMS_UF_REM").SetAsCurrency(Moeda(prDifal));
    c->Post();
  }
  void D130(int prEmpresa, int prChave, int prOrdem, const char* prTotalFrete, const char* prPedagio = "0") {
    auto* d = TOKA_EMP_TD130COMPLCONMGR::CreateMgr(&FDono, true);
    d->CommandText("select * from OKA_EMP_TD130COMPCON where 1 = 0");
    d->Append();
    d->FN("BDCODEMP").SetAsInteger(prEmpresa);
    d->FN("BDCHAVE").SetAsInteger(prChave);
    d->FN("BDORDEM").SetAsInteger(prOrdem);
    d->FN("BDVLRTOTALFRETE").SetAsCurrency(Moeda(prTotalFrete));
    d->FN("BDVLRPEDAGIO").SetAsCurrency(Moeda(prPedagio));
    d->Post();
  }
  // The exit's transport data with its toll.
  void Transporte(int prEmpresa, int prChave, const char* prPedagio) {
    auto* t = TOKA_EMP_TMOVSAICTRMGR::CreateMgr(&FDono, true);
    t->CommandText("select * from OKA_EMP_TMOVSAICTR where 1 = 0");
    t->Append();
    t->FN("BDCODEMP").SetAsInteger(prEmpresa);
    t->FN("BDCHAVE").SetAsInteger(prChave);
    t->FN("BDVLRPEDAGIO").SetAsCurrency(Moeda(prPedagio));
    t->Post();
  }
  // An original-tax row of an entry's product line.
  void Original(int prEmpresa, int prChave, int prOrdem, int prOrdemHist, int prOrdemProOrig, int prCodProd,
                const char* prICMS) {
    auto* o = TOKA_EMP_TMOVPROENTIMPORIMGR::CreateMgr(&FDono, true);
    o->CommandText("select * from OKA_EMP_TMOVPROENTIMPORI where 1 = 0");
    o->Append();
    o->FN("BDCODEMP").SetAsInteger(prEmpresa);
    o->FN("BDCHAVE").SetAsInteger(prChave);
    o->FN("BDORDEM").SetAsInteger(prOrdem);
    o->FN("BDORDEMHIST").SetAsInteger(prOrdemHist);
    if (prOrdemProOrig > 0) o->FN("BDORDEMPROORIG").SetAsInteger(prOrdemProOrig);
    o->FN("BDCODPROD").SetAsInteger(prCodProd);
    o->FN("BDVLRICMS").SetAsCurrency(Moeda(prICMS));
    o->Post();
  }

private:
  TComponent& FDono;
};

// The first column of the first row of a query.
Variant Primeiro(TConexaoBanco& c, const std::string& prSQL) {
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->SetConexao(&c);
  q->CommandText(prSQL);
  return q->IsEmpty() ? Variant() : q->Fields(0).AsVariant();
}

// The expression evaluated over one stored row of prTabela (alias mov): its amount at four
// decimals, "null", or "(vazio)" when the expression leaves the column as it is.
std::string Avalia(TConexaoBanco& c, const TTextoSQL& prExpressao, const char* prTabela, int prEmpresa, int prOrdem,
                   int prOrdemPro = 0) {
  if (prExpressao.Vazio()) return "(vazio)";
  std::string s = "select " + prExpressao.Texto() + " from " + prTabela + " mov where mov.BDCODEMP = " +
                  std::to_string(prEmpresa) + " and mov.BDCHAVE = " + std::to_string(cChaveDoc) +
                  " and mov.BDORDEM = " + std::to_string(prOrdem);
  if (prOrdemPro > 0) s += " and mov.BDORDEMPRO = " + std::to_string(prOrdemPro);
  const Variant v = Primeiro(c, s);
  return v.IsNull() ? "null" : Txt(v.AsCurrency());
}

// An expression of constants only.
std::string AvaliaSo(TConexaoBanco& c, const TTextoSQL& prExpressao) {
  if (prExpressao.Vazio()) return "(vazio)";
  const Variant v = Primeiro(c, "select " + prExpressao.Texto() + " from RDB$DATABASE");
  return v.IsNull() ? "null" : v.AsString();
}

// Companies 1 (rounds plan amounts) and 2 (cuts them), each with entry 10 of the same lines.
class Expressoes : public ::testing::Test {
protected:
  void SetUp() override {
    auto& c = FBanco.Conexao();
    TAmbiente::SetReferenciaAtual(202402);
    for (int e : {1, 2})
      c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (" +
                std::to_string(e) + ", 7, 202401, 1)");
    c.ExecSQL("insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDNAOARREDONDAVLRPLANO) values (2, 202312, 'TRUE')");
    TLancamentos l(FDono);
    for (int e : {1, 2}) {
      l.Cabecalho(false, e, cChaveDoc, "1100.55");
      l.C100(false, e, cChaveDoc, "50", "30");
      l.Produtos(false, e, cChaveDoc,
                 {{1, 1,
                   {{"BDVLRITEM", "1000.55"}, {"BDBCICMS", "1000.55"}, {"BDALIQICMS", "18"}, {"BDVLRICMS", "180.10"},
                    {"BDBCPIS", "1000.55"}, {"BDALIQPIS", "1.5"}, {"BDVLRPIS", "15.01"}, {"BDBCCOFINS", "10000"},
                    {"BDALIQCOFINS", "7.6"}, {"BDBCICMSMONO", "1000.55"}},
                   501},
                  {1, 2,
                   {{"BDVLRITEM", "100"}, {"BDVLRDESC", "150"}, {"BDVLRIPI", "10"}, {"BDBCICMS", "100.05"},
                    {"BDALIQICMS", "18"}, {"BDVLRICMS", "18"}, {"BDREDBCICMS", "10"}},
                   501},
                  {1, 3, {{"BDBCICMS", "100"}, {"BDALIQICMS", "0"}, {"BDVLRICMS", "18"}, {"BDALIQPIS", "1.5"}}, 502},
                  {1, 4,
                   {{"BDVLRITEM", "100.05"}, {"BDVLRIPI", "10"}, {"BDBCICMS", "100.05"}, {"BDALIQICMS", "18"},
                    {"BDVLRICMS", "18"}, {"BDREDBCICMS", "10"}},
                   501}});
    }
  }
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};
};

// Each case evaluates the expression of a row over a stored product line and resolves the same row
// for an imported line of the same amounts: both must give the expected amount for each company.
TEST_F(Expressoes, AsDuasViasConcordam) {
  TComponent& d = FDono;
  Linha(d, 1, [](M& m) { m.SetVALORPISACAO(2); });
  Linha(d, 2, [](M& m) { m.SetALIQICMSACAO(4); m.SetALIQICMS(1.5); m.SetVALORICMSACAO(2); });
  Linha(d, 3, [](M& m) { m.SetALIQCOFINSACAO(5); m.SetALIQCOFINS(0.1234); m.SetVALORCOFINSACAO(2); });
  Linha(d, 4, [](M& m) {
    Coluna(m, "BDVALORICMSMONOFASICOACAO", 3);
    Coluna(m, "BDALIQICMSMONOFASICOACAO", 4);
    Coluna(m, "BDALIQICMSMONOFASICO", 0.015);
  });
  Linha(d, 5, [](M& m) { m.SetVALORICMSACAO(1); });
  Linha(d, 6, [](M& m) { m.SetBCICMSACAO(2); });
  Linha(d, 7, [](M& m) { m.SetBCICMSACAO(3); });
  BaseComposta(d, 7, tiICMS, true, {"BDSOMANFPROD"});
  BaseComposta(d, 7, tiICMS, false, {"BDSUBDESC"});
  Linha(d, 8, [](M& m) { m.SetBCPISACAO(3); });
  BaseComposta(d, 8, tiPIS, true, {"BDSOMANFPROD", "BDSOMAFRETE"});
  BaseComposta(d, 8, tiPIS, false, {"BDSUBIPI"});
  Linha(d, 9, [](M& m) { m.SetALIQREDBCICMS(10); });
  Linha(d, 10, [](M& m) { m.SetBCICMSACAO(3); m.SetVALORICMSACAO(2); });
  BaseComposta(d, 10, tiICMS, true, {"BDSOMANFPROD", "BDSOMAIPI"});
  BaseComposta(d, 10, tiICMS, false, {"BDSUBREDBC"});

  // The column texts of a product line for a composed base.
  TValoresCalcBCSql wColunas;
  wColunas.SetVlrNFPROD(TTextoSQL("BDVLRITEM"));
  wColunas.SetVlrFRETE(TTextoSQL("BDVLRFRETE"));
  wColunas.SetVlrIPI(TTextoSQL("BDVLRIPI"));
  wColunas.SetVlrDESC(TTextoSQL("BDVLRDESC"));
  wColunas.SetVlrREDBC(TTextoSQL("BDREDBCICMS"));

  // The SQL side over the stored line prOrdemPro with the ICMS, PIS or COFINS columns.
  struct TColunasImposto {
    const char *Vlr, *BC, *Aliq;
  };
  auto wColunasDe = [](TImpostoTroca t) -> TColunasImposto {
    switch (t) {
      case tiPIS: return {"BDVLRPIS", "BDBCPIS", "BDALIQPIS"};
      case tiCofins: return {"BDVLRCOFINS", "BDBCCOFINS", "BDALIQCOFINS"};
      case tiICMSMonofasico: return {"BDVLRICMSMONO", "BDBCICMSMONO", "BDALIQICMSMONO"};
      default: return {"BDVLRICMS", "BDBCICMS", "BDALIQICMS"};
    }
  };
  auto wValor = [&](TImpostoTroca t, bool prBCTrocada, TSomaFrete prFrete = tsfNenhum) {
    return [=, &wColunas](M& m, int k) {
      const auto c = wColunasDe(t);
      return m.GetValorSql(k, t, tltEntradas, prBCTrocada, &wColunas, 0, c.Vlr, c.BC, c.Aliq, "mov", false, {}, {},
                           false, prFrete, nullptr, false);
    };
  };
  auto wBase = [&](TImpostoTroca t, TSomaFrete prFrete = tsfNenhum) {
    return [=, &wColunas](M& m, int k) {
      const auto c = wColunasDe(t);
      return m.GetBaseCalcSql(k, t, tltEntradas, &wColunas, 0, c.BC, c.Vlr, c.Aliq, "mov", false, {}, {}, false,
                              prFrete, nullptr, false);
    };
  };
  using TExpressao = std::function<TTextoSQL(M&, int)>;
  using TResolvedor = std::function<Currency(M&, int)>;
  struct TCaso {
    const char* Nome;
    int Serie, OrdemPro;
    TExpressao Expressao;
    TResolvedor Resolvedor;
    const char *Arredonda, *Corta;
  };
  const TCaso cCasos[] = {
      {"value 2 at the line's rate: 1000.55 x 1.5 %", 1, 1, wValor(tiPIS, false),
       [](M& m, int k) { return m.GetValor(k, Moeda("15.01"), tiPIS, Moeda("1.5"), Moeda("1000.55")); }, "15.0100",
       "15.0000"},
      {"value 2 at the row's rate 1.5 over a line at 18", 2, 1, wValor(tiICMS, false),
       [](M& m, int k) {
         const Currency r = m.GetAliquota(k, Currency(18), tiICMS, 0, "", false, nullptr, 0, 0, 0);
         return m.GetValor(k, Moeda("180.10"), tiICMS, r, Moeda("1000.55"));
       },
       "15.0100", "15.0000"},
      {"value 2 at a rate per unit", 3, 1, wValor(tiCofins, false),
       [](M& m, int k) {
         const Currency r = m.GetAliquota(k, Moeda("7.6"), tiCofins, 0, "", false, nullptr, 0, 0, 0);
         return m.GetValor(k, Currency(), tiCofins, r, Currency(10000));
       },
       "1234.0000", "1234.0000"},
      {"value 3 of the monophasic ICMS: base x rate", 4, 1, wValor(tiICMSMonofasico, false),
       [](M& m, int k) {
         const Currency r = m.GetAliquota(k, Currency(), tiICMSMonofasico, 0, "", false, nullptr, 0, 0, 0);
         return m.GetValor(k, Currency(), tiICMSMonofasico, r, Moeda("1000.55"));
       },
       "15.0100", "15.0000"},
      {"value 1 clears", 5, 1, wValor(tiICMS, false),
       [](M& m, int k) { return m.GetValor(k, Moeda("180.10"), tiICMS, Currency(18), Moeda("1000.55")); }, "0.0000",
       "0.0000"},
      {"value 0 keeps the stored value", 6, 1, wValor(tiICMS, false),
       [](M& m, int k) { return m.GetValor(k, Moeda("180.10"), tiICMS, Currency(18), Moeda("1000.55")); },
       "180.1000", "180.1000"},
      {"base 2 derived back from the value", 6, 2, wBase(tiICMS),
       [](M& m, int k) {
         return m.GetBaseCalc(k, Moeda("100.05"), tiICMS, nullptr, Currency(18), Currency(18), nullptr, Currency(),
                              Currency(), tltEntradas);
       },
       "100.0000", "100.0000"},
      {"base 2 at a rate of 0 is 0", 6, 3, wBase(tiICMS),
       [](M& m, int k) {
         return m.GetBaseCalc(k, Currency(100), tiICMS, nullptr, Currency(), Currency(18), nullptr, Currency(),
                              Currency(), tltEntradas);
       },
       "0.0000", "0.0000"},
      {"a composed base below 0 is 0", 7, 2, wBase(tiICMS),
       [](M& m, int k) {
         TValoresCalcBC v;
         v.VlrNFPROD = Currency(100);
         v.VlrDESC = Currency(150);
         return m.GetBaseCalc(k, Moeda("100.05"), tiICMS, &v, Currency(18), Currency(), nullptr, Currency(),
                              Currency(), tltEntradas);
       },
       "0.0000", "0.0000"},
      {"a composed base with the document's freight, less the IPI", 8, 2, wBase(tiPIS),
       [](M& m, int k) {
         TValoresCalcBC v;
         v.VlrNFPROD = Currency(100);
         v.VlrFRETE = Currency(50);
         v.VlrIPI = Currency(10);
         return m.GetBaseCalc(k, Currency(), tiPIS, &v, Moeda("1.65"), Currency(), nullptr, Currency(), Currency(),
                              tltEntradas);
       },
       "140.0000", "140.0000"},
      {"a kept base reduced by 10 %: 90.045", 9, 2, wBase(tiICMS),
       [](M& m, int k) {
         return m.GetBaseCalc(k, Moeda("100.05"), tiICMS, nullptr, Currency(18), Currency(), nullptr, Currency(),
                              Currency(), tltEntradas);
       },
       "90.0500", "90.0400"},
      {"the reduction of a composed base reduces the whole sum", 10, 2, wBase(tiICMS),
       [](M& m, int k) {
         TValoresCalcBC v;
         v.VlrNFPROD = Currency(100);
         v.VlrIPI = Currency(10);
         v.VlrREDBC = Currency(10);
         return m.GetBaseCalc(k, Moeda("100.05"), tiICMS, &v, Currency(18), Currency(), nullptr, Currency(),
                              Currency(), tltEntradas);
       },
       "99.0000", "99.0000"},
      {"a composed base with a third decimal comes at two on both roads", 10, 4, wBase(tiICMS),
       [](M& m, int k) {
         TValoresCalcBC v;
         v.VlrNFPROD = Moeda("100.05");
         v.VlrIPI = Currency(10);
         v.VlrREDBC = Currency(10);
         return m.GetBaseCalc(k, Moeda("100.05"), tiICMS, &v, Currency(18), Currency(), nullptr, Currency(),
                              Currency(), tltEntradas);
       },
       "99.0500", "99.0500"},
      {"value 2 over that composed base at the line's 18 %", 10, 2, wValor(tiICMS, true),
       [](M& m, int k) {
         TValoresCalcBC v;
         v.VlrNFPROD = Currency(100);
         v.VlrIPI = Currency(10);
         v.VlrREDBC = Currency(10);
         const Currency b = m.GetBaseCalc(k, Moeda("100.05"), tiICMS, &v, Currency(18), Currency(), nullptr,
                                          Currency(), Currency(), tltEntradas);
         return m.GetValor(k, Currency(18), tiICMS, Currency(18), b);
       },
       "17.8200", "17.8200"},
  };

  auto& c = FBanco.Conexao();
  for (int wEmpresa : {1, 2}) {
    TComponent wRun(nullptr);
    auto* m = M::CreateMgr(&wRun, false, false);
    m->SetDAOAcoesExistentes(wEmpresa, 202402, 0, nullptr, tltEntradas, 0);
    m->SetCodPlaTroca(cPlano);
    for (const auto& k : cCasos) {
      const int wChave = Casa(*m, k.Serie);
      ASSERT_EQ(wChave, k.Serie) << k.Nome;
      const std::string wEsperado = wEmpresa == 1 ? k.Arredonda : k.Corta;
      EXPECT_EQ(Avalia(c, k.Expressao(*m, wChave), "OKA_EMP_TMOVPROENT", wEmpresa, 1, k.OrdemPro), wEsperado)
          << k.Nome << " (empresa " << wEmpresa << ", SQL)";
      EXPECT_EQ(Txt(k.Resolvedor(*m, wChave)), wEsperado) << k.Nome << " (empresa " << wEmpresa << ", importação)";
    }
  }
}

// The expressions of a row written into an UPDATE of the stored lines, run twice: the second run
// finds the amounts the first one left; the other company's line and the other lines stay.
TEST_F(Expressoes, AtualizacaoDuasVezes) {
  Linha(FDono, 10, [](M& m) { m.SetBCICMSACAO(3); m.SetVALORICMSACAO(2); });
  BaseComposta(FDono, 10, tiICMS, true, {"BDSOMANFPROD", "BDSOMAIPI"});
  BaseComposta(FDono, 10, tiICMS, false, {"BDSUBREDBC"});
  TValoresCalcBCSql v;
  v.SetVlrNFPROD(TTextoSQL("BDVLRITEM"));
  v.SetVlrIPI(TTextoSQL("BDVLRIPI"));
  v.SetVlrREDBC(TTextoSQL("BDREDBCICMS"));
  auto& c = FBanco.Conexao();
  TComponent wRun(nullptr);
  auto* m = M::CreateMgr(&wRun, false, false);
  m->SetDAOAcoesExistentes(1, 202402, 0, nullptr, tltEntradas, cPlano);
  const int k = Casa(*m, 10);
  ASSERT_EQ(k, 10);
  TTextoSQL u("update OKA_EMP_TMOVPROENT mov set mov.BDBCICMS = ");
  u << m->GetBaseCalcSql(k, tiICMS, tltEntradas, &v, 0, "BDBCICMS", "BDVLRICMS", "BDALIQICMS", "mov", false, {}, {},
                         false, tsfNenhum, nullptr, false)
    << ", mov.BDVLRICMS = "
    << m->GetValorSql(k, tiICMS, tltEntradas, true, &v, 0, "BDVLRICMS", "BDBCICMS", "BDALIQICMS", "mov", false, {}, {},
                      false, tsfNenhum, nullptr, false)
    << " where mov.BDCODEMP = 1 and mov.BDCHAVE = " << cChaveDoc;
  const std::string cLinhas =
      "select list(BDCODEMP || ':' || BDORDEMPRO || '=' || cast(BDBCICMS as numeric(15,2)) || '/' || "
      "cast(BDVLRICMS as numeric(15,2)), ' ') from (select * from OKA_EMP_TMOVPROENT order by BDCODEMP, BDORDEMPRO)";
  for (int wVez = 0; wVez < 2; ++wVez) {
    c.ExecSQL(u.Texto());
    // Line 1: (1000.55 + 0) x 100 %; line 2: (100 + 10) x 90 %; line 3: 0; line 4: (100.05 + 10) x
    // 90 % = 99.045, at two decimals; company 2 untouched.
    EXPECT_EQ(Primeiro(c, cLinhas).AsString(),
              "1:1=1000.55/180.10 1:2=99.00/17.82 1:3=0.00/0.00 1:4=99.05/17.83 2:1=1000.55/180.10 2:2=100.05/18.00 "
              "2:3=100.00/18.00 2:4=100.05/18.00")
        << wVez;
  }
}

// Freight read three ways over an exit's lines: the document's, its C100 share in whole percent,
// and the product line's share of the freight work table the run fills once per side.
TEST_F(Expressoes, FretePorModo) {
  auto& c = FBanco.Conexao();
  TLancamentos l(FDono);
  // Exit 10: C100 freight 10 and the transport complements' 5 + 2.50; item 1 of 33.33 of a note of
  // 100; product lines of 60 and 40 without freight of their own, a third one with 3.
  l.Cabecalho(true, 1, cChaveDoc, "100");
  l.C100(true, 1, cChaveDoc, "10", "5");
  l.D130(1, cChaveDoc, 1, "5");
  l.D130(1, cChaveDoc, 2, "2.5");
  l.Item(true, 1, cChaveDoc, 1, "33.33");
  l.Produtos(true, 1, cChaveDoc,
             {{1, 1, {{"BDVLRITEM", "60"}}}, {1, 2, {{"BDVLRITEM", "40"}}}, {1, 3, {{"BDVLRITEM", "0"}, {"BDVLRFRETE", "3"}}}});
  c.ExecSQL("insert into TMP_OKA_EMP_TPLANOTROCATEMP (BDCODEMP, BDCHAVE) values (1, 10)");
  Linha(FDono, 1, [](M& m) { m.SetBCICMSACAO(3); });
  BaseComposta(FDono, 1, tiICMS, true, {"BDSOMAFRETE"});
  TValoresCalcBCSql v;
  v.SetVlrFRETE(TTextoSQL("BDVLRFRETE"));

  TPlanoTrocaLancamentosMGR wExecucao(nullptr);
  auto* m = M::CreateMgr(&wExecucao, false, false);
  m->SetSessaoImp(7);
  m->SetDAOAcoesExistentes(1, 202402, 0, nullptr, tltSaidas, cPlano);
  const int k = Casa(*m, 1, tltSaidas);
  ASSERT_EQ(k, 1);
  auto wBase = [&](TSomaFrete f) {
    return m->GetBaseCalcSql(k, tiICMS, tltSaidas, &v, 0, "BDBCICMS", "BDVLRICMS", "BDALIQICMS", "mov", false, {}, {},
                             false, f, nullptr, false);
  };
  EXPECT_EQ(Avalia(c, wBase(tsfNenhum), "OKA_EMP_TMOVPROSAI", 1, 1, 1), "17.5000");
  // 33.33 of 100 is 33 %: 17.50 x 33 / 100 = 5.775, rounded by the base.
  EXPECT_EQ(Avalia(c, wBase(tsfSped), "OKA_EMP_TMOVSAIITENS", 1, 1), "5.7800");

  // By product line: the work table is filled by the run's first statements, once.
  const TTextoSQL wProduto = wBase(tsfProduto);
  EXPECT_EQ(wExecucao.FListaSqlTroca.Count(), 2);
  wBase(tsfProduto);
  EXPECT_EQ(wExecucao.FListaSqlTroca.Count(), 2);
  for (int i = 0; i < wExecucao.FListaSqlTroca.Count(); ++i) c.ExecSQL(wExecucao.FListaSqlTroca[i]);
  EXPECT_EQ(Avalia(c, wProduto, "OKA_EMP_TMOVPROSAI", 1, 1, 1), "10.5000");
  EXPECT_EQ(Avalia(c, wProduto, "OKA_EMP_TMOVPROSAI", 1, 1, 2), "7.0000");
  EXPECT_EQ(Avalia(c, wProduto, "OKA_EMP_TMOVPROSAI", 1, 1, 3), "3.0000");  // its own freight

  // The exit's rate differential out of a line's value: the C100's (5), or the line's share of the
  // work table the run fills once.
  Linha(FDono, 2, [](M& m) { m.SetBCICMSACAO(3); });
  BaseComposta(FDono, 2, tiICMS, true, {"BDSOMANFPROD"});
  BaseComposta(FDono, 2, tiICMS, false, {"BDSUBICMSDIFAL"});
  TValoresCalcBCSql d;
  d.SetVlrNFPROD(TTextoSQL("BDVLRITEM"));
  d.SetVlrICMSDIFAL(TTextoSQL("BDVLRICMSDIFAL"));
  TPlanoTrocaLancamentosMGR wOutra(nullptr);
  auto* m2 = M::CreateMgr(&wOutra, false, false);
  m2->SetSessaoImp(8);
  m2->SetDAOAcoesExistentes(1, 202402, 0, nullptr, tltSaidas, cPlano);
  ASSERT_EQ(Casa(*m2, 2, tltSaidas), 2);
  auto wDifal = [&](TSomaFrete f) {
    return m2->GetBaseCalcSql(2, tiICMS, tltSaidas, &d, 0, "BDBCICMS", "BDVLRICMS", "BDALIQICMS", "mov", false, {}, {},
                              false, f, nullptr, false);
  };
  EXPECT_EQ(Avalia(c, wDifal(tsfNenhum), "OKA_EMP_TMOVPROSAI", 1, 1, 1), "55.0000");
  const TTextoSQL wDifalProduto = wDifal(tsfProduto);
  wDifal(tsfProduto);
  EXPECT_GT(wOutra.FListaSqlTroca.Count(), 0);
  const int wQtd = wOutra.FListaSqlTroca.Count();
  wDifal(tsfProduto);
  EXPECT_EQ(wOutra.FListaSqlTroca.Count(), wQtd);
  for (int i = 0; i < wOutra.FListaSqlTroca.Count(); ++i) c.ExecSQL(wOutra.FListaSqlTroca[i]);
  const Variant wParte = Primeiro(c, "select sum(BDVLRICMSDIFALPROD) from TMP_OKA_EMP_TMOVSAIICMSDIFAL_TEMP where "
                                     "BDSESSAO = 8 and BDORDEMPRO = 1");
  ASSERT_FALSE(wParte.IsNull());
  Currency wEsperado = Currency(60) - wParte.AsCurrency();
  EXPECT_EQ(Avalia(c, wDifalProduto, "OKA_EMP_TMOVPROSAI", 1, 1, 1), wEsperado.ToFixed(2, '.') + "00");
}

// Rates from the company's product registry and the NCM table, compared with the import side; the
// registry columns the expressions may name are in the schema, and a rule whose column the
// registry lacks keeps the stored rate.
TEST_F(Expressoes, VocabularioECadastro) {
  auto& c = FBanco.Conexao();
  for (const std::string& wNome : M::ColunasExpressoesSql()) {
    const auto p = wNome.find('.');
    const Variant n = Primeiro(c, "select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = '" +
                                      wNome.substr(0, p) + "' and RDB$FIELD_NAME = '" + wNome.substr(p + 1) + "'");
    EXPECT_EQ(n.AsInteger(), 1) << wNome << " não existe no esquema";
  }
  // The product of line 1 in the registry of company 1 (PIS of exits 0.65, of entries 1.65) and its NCM.
  c.ExecSQL(
      "insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDNCMPROD, BDALIQPIS, BDALIQPISENT) values (1, 501, 22030000, "
      "0.65, 1.65)");
  c.ExecSQL("insert into TNCM (BDNCMPROD, BDALIQPISLR, BDALIQPISLP) values (22030000, 2.1, 0.8)");
  Linha(FDono, 1, [](M& m) { m.SetALIQPISACAO(1); Coluna(m, "BDALIQRETPISACAO", 1); });
  Linha(FDono, 2, [](M& m) { m.SetALIQPISACAO(2); });
  TComponent wRun(nullptr);
  auto* m = M::CreateMgr(&wRun, false, false);
  m->SetDAOAcoesExistentes(1, 202402, 0, nullptr, tltAmbos, cPlano);
  struct TCaso {
    int Serie;
    TImpostoTroca Imposto;
    TTipoLancTroca Tipo;
    int Forma;
    const char* Esperado;
  };
  const TCaso cCasos[] = {
      {1, tiPIS, tltEntradas, 0, "1.6500"}, {1, tiPIS, tltSaidas, 0, "0.6500"},
      {2, tiPIS, tltSaidas, 2, "2.1000"},   {2, tiPIS, tltSaidas, 1, "0.8000"},
      {1, tiRETPIS, tltEntradas, 0, "1.5000"},  // no registry column: the stored rate
  };
  for (const auto& k : cCasos) {
    const int wChave = Casa(*m, k.Serie, k.Tipo);
    ASSERT_EQ(wChave, k.Serie);
    EXPECT_EQ(Avalia(c, m->GetAliquotaSql(wChave, k.Imposto, k.Tipo, k.Forma, "BDALIQPIS", "mov", false, false),
                     "OKA_EMP_TMOVPROENT", 1, 1, 1),
              k.Esperado)
        << k.Serie << " " << k.Imposto << " " << k.Tipo;
  }
  // The import side reads the same registry row and NCM for the registered rates.
  auto wChave = Casa(*m, 1, tltEntradas);
  EXPECT_EQ(Txt(m->GetAliquota(wChave, Moeda("1.5"), tiPIS, 501, "", false, nullptr, 0, 0, 0)), "1.6500");
  // A product the registry does not know (line 3): the stored rate on both sides.
  EXPECT_EQ(Avalia(c, m->GetAliquotaSql(wChave, tiPIS, tltEntradas, 0, "BDALIQPIS", "mov", false, false),
                   "OKA_EMP_TMOVPROENT", 1, 1, 3),
            "1.5000");
  EXPECT_EQ(Txt(m->GetAliquota(wChave, Moeda("1.5"), tiPIS, 502, "", false, nullptr, 0, 0, 0)), "1.5000");
  // Names that are not plain SQL names never reach the statement.
  EXPECT_THROW(m->GetAliquotaSql(wChave, tiPIS, tltEntradas, 0, "BDALIQPIS", "mov; delete from X", false, false),
               Exception);
}

// Terms of a composed base read from other stored rows: the exit's tolls, the entry line's original
// ICMS, the document's rate differential, and the adjustment records' sums of the document's lines.
TEST_F(Expressoes, TermosLidosDoBanco) {
  auto& c = FBanco.Conexao();
  TLancamentos l(FDono);
  // Exit 10 of company 1: tolls of 2 (transport) and 1 + 0.50 (complements).
  l.Cabecalho(true, 1, cChaveDoc, "100");
  l.Transporte(1, cChaveDoc, "2");
  l.D130(1, cChaveDoc, 1, "0", "1");
  l.D130(1, cChaveDoc, 2, "0", "0.5");
  l.Produtos(true, 1, cChaveDoc, {{1, 1, {{"BDVLRITEM", "60"}}}});
  // Original ICMS of entry 10: 12 + 3 for line 1 by its original order (two histories), 5 + 2 for
  // line 2 by product and history order, 9 of another product.
  l.Original(1, cChaveDoc, 1, 7, 1, 501, "12");
  l.Original(1, cChaveDoc, 2, 8, 1, 501, "3");
  l.Original(1, cChaveDoc, 3, 2, 0, 501, "5");
  l.Original(1, cChaveDoc, 4, 2, 0, 501, "2");
  l.Original(1, cChaveDoc, 5, 2, 0, 777, "9");

  Linha(FDono, 1, [](M& m) { m.SetBCICMSACAO(3); });
  BaseComposta(FDono, 1, tiICMS, true, {"BDSOMANFPROD", "BDSOMAPEDAGIO"});
  Linha(FDono, 2, [](M& m) { m.SetBCICMSACAO(3); });
  BaseComposta(FDono, 2, tiICMS, true, {"BDSOMAICMSORIGINAL"});
  Linha(FDono, 3, [](M& m) { m.SetBCICMSACAO(3); });
  BaseComposta(FDono, 3, tiICMS, true, {"BDSOMANFPROD"});
  BaseComposta(FDono, 3, tiICMS, false, {"BDSUBICMSDIFAL"});
  Linha(FDono, 4, [](M& m) {
    Coluna(m, "BDBCICMSC197ACAO", 3);
    Coluna(m, "BDBCICMSC597ACAO", 3);
    Coluna(m, "BDBCICMSD197ACAO", 3);
  });
  for (TImpostoTroca t : {tiICMSC197, tiICMSC597, tiICMSD197}) BaseComposta(FDono, 4, t, true, {"BDSOMAICMS"});

  TValoresCalcBCSql v;
  v.SetVlrNFPROD(TTextoSQL("BDVLRITEM"));
  v.SetVlrPedagio(TTextoSQL("BDVLRPEDAGIO"));
  v.SetVlrICMSOriginal(TTextoSQL("BDVLRORIGINALICMS"));
  v.SetVlrICMSDIFAL(TTextoSQL("BDVLRICMSDIFAL"));
  v.SetVlrICMS(TTextoSQL("BDVLRICMS"));
  TComponent wRun(nullptr);
  auto* m = M::CreateMgr(&wRun, false, false);
  m->SetDAOAcoesExistentes(1, 202402, 0, nullptr, tltAmbos, cPlano);
  auto wBase = [&](int k, TImpostoTroca t, TTipoLancTroca prTipo) {
    return m->GetBaseCalcSql(k, t, prTipo, &v, 0, "BDBCICMS", "BDVLRICMS", "BDALIQICMS", "mov", false, {}, {}, false,
                             tsfNenhum, nullptr, false);
  };
  int k = Casa(*m, 1, tltSaidas);
  EXPECT_EQ(Avalia(c, wBase(k, tiICMS, tltSaidas), "OKA_EMP_TMOVPROSAI", 1, 1, 1), "63.5000");
  // An entry has no toll: only its line's value.
  k = Casa(*m, 1, tltEntradas);
  EXPECT_EQ(Avalia(c, wBase(k, tiICMS, tltEntradas), "OKA_EMP_TMOVPROENT", 1, 1, 1), "1000.5500");

  k = Casa(*m, 2, tltEntradas);
  for (const auto& [wOrdemPro, wEsperado] : std::vector<std::pair<int, const char*>>{{1, "15.0000"}, {2, "7.0000"}, {3, "0.0000"}}) {
    EXPECT_EQ(Avalia(c, wBase(k, tiICMS, tltEntradas), "OKA_EMP_TMOVPROENT", 1, 1, wOrdemPro), wEsperado) << wOrdemPro;
    TValoresCalcBC i;
    i.VlrNFPROD = Currency(TValoresCalcBC::NaoInformado);
    EXPECT_EQ(Txt(m->GetBaseCalc(k, Currency(), tiICMS, &i, Currency(18), Currency(), nullptr, Moeda(wEsperado),
                                 Currency(), tltEntradas)),
              wEsperado);
  }

  // The entry's rate differential of its C100 (30) out of the line's value; the import side is
  // handed the same amount.
  k = Casa(*m, 3, tltEntradas);
  EXPECT_EQ(Avalia(c, wBase(k, tiICMS, tltEntradas), "OKA_EMP_TMOVPROENT", 1, 1, 1), "970.5500");
  TValoresCalcBC i;
  i.VlrNFPROD = Moeda("1000.55");
  i.VlrICMSDIFAL = Currency(30);
  EXPECT_EQ(Txt(m->GetBaseCalc(k, Currency(), tiICMS, &i, Currency(18), Currency(), nullptr, Currency(), Currency(),
                               tltEntradas)),
            "970.5500");

  // Adjustment records over line 1 (product 501): C197 sums the ICMS of the product's lines (1, 2
  // and 4), C597 and D197 of every line of the document.
  k = Casa(*m, 4, tltEntradas);
  EXPECT_EQ(Avalia(c, wBase(k, tiICMSC197, tltEntradas), "OKA_EMP_TMOVPROENT", 1, 1, 1), "216.1000");
  EXPECT_EQ(Avalia(c, wBase(k, tiICMSC597, tltEntradas), "OKA_EMP_TMOVPROENT", 1, 1, 1), "234.1000");
  EXPECT_EQ(Avalia(c, wBase(k, tiICMSD197, tltEntradas), "OKA_EMP_TMOVPROENT", 1, 1, 1), "234.1000");
  // Grouped C197: the lines of the product, or of the rate with a C197 link for a line without one.
  Linha(FDono, 5, [](M& m) { Coluna(m, "BDBCICMSC197ACAO", 3); Coluna(m, "BDAGRUPC197", 1); });
  BaseComposta(FDono, 5, tiICMSC197, true, {"BDSOMAICMS"});
  Linha(FDono, 6, [](M& m) { m.SetBCPISACAO(3); });
  BaseComposta(FDono, 6, tiPIS, true, {"BDSOMAISS"});
  TComponent wOutraExecucao(nullptr);
  auto* m5 = M::CreateMgr(&wOutraExecucao, false, false);
  m5->SetDAOAcoesExistentes(1, 202402, 0, nullptr, tltAmbos, cPlano);
  k = Casa(*m5, 5, tltEntradas);
  EXPECT_EQ(Avalia(c, m5->GetBaseCalcSql(k, tiICMSC197, tltEntradas, &v, 0, "BDBCICMS", "BDVLRICMS", "BDALIQICMS", "mov",
                                         false, {}, {}, false, tsfNenhum, nullptr, false),
                   "OKA_EMP_TMOVPROENT", 1, 1, 1),
            "216.1000");

  // The ISS of a service item apportioned to its lines: the statement is accepted by the database.
  TValoresCalcBCSql s;
  s.SetVlrISS(TTextoSQL("BDVLRISSSER"));
  k = Casa(*m5, 6, tltEntradas);  // the row of any kind; the expression is for a service line
  ASSERT_EQ(k, 6);
  const TTextoSQL wISS = m5->GetBaseCalcSql(k, tiPIS, tltServicos, &s, 0, "BDVL_BC_PIS", "BDVL_PIS", "BDALIQ_PIS",
                                            "mov", false, {}, {}, false, tsfNenhum, nullptr, false);
  EXPECT_NE(wISS.Texto().find("OKA_EMP_TMOVSERITENS"), std::string::npos);
  EXPECT_NO_THROW(Primeiro(c, "select " + wISS.Texto() + " from OKA_EMP_TA170 mov where 1 = 0"));
}

// The typed answers of a statement that inserts, and what an update leaves out.
TEST_F(Expressoes, InsercaoECodigos) {
  auto& c = FBanco.Conexao();
  Linha(FDono, 1, [](M& m) {
    m.SetVALORIPIACAO(2);
    m.SetCSTCOFINSACAO(4);
    m.SetCODCSTCOFENTACAO(50);
    m.SetCODCSTCOFSAIACAO(1);
    m.SetNATCREPISACAO(2);
    Coluna(m, "BDCODNATBCPISACAO", 13);
    m.SetNATRECPISACAO(1);
    m.SetCODNATLANCACAO(510201);
    m.SetCODAJUD197(8);
    m.SetDESCCOMPLD197("Ajuste d'água");
    m.SetSERIELANCACAO("D'OES");
    m.SetCONDPGTOACAO(0);
    Coluna(m, "BDRETTIPONATREC", 2);
    Coluna(m, "BDCODRECRETIRRFACAO", 2);
    Coluna(m, "BDCODRECRETIRRF", 1708);
  });
  Linha(FDono, 2, [](M& m) {
    m.SetCODAJUD197(0);
    m.SetCONDPGTOACAO(-1);
    m.SetORDEMFRETELANCACAO(2);
    m.SetCODNATFLANCACAO(135301);
    m.SetALIQCOFINSACAO(5);
    m.SetALIQPISACAO(4);
  });
  TComponent wRun(nullptr);
  auto* m = M::CreateMgr(&wRun, false, false);
  m->SetDAOAcoesExistentes(1, 202402, 0, nullptr, tltEntradas, cPlano);
  const int k1 = Casa(*m, 1), k2 = Casa(*m, 2);

  struct TCaso {
    const char* Nome;
    TTextoSQL Expressao;
    const char* Esperado;
  };
  const TCaso cCasos[] = {
      {"an insert's rate without a mode is 0", m->GetAliquotaSql(k1, tiICMS, tltEntradas, 0, "", "mov", true, false),
       "0"},
      {"an insert may keep an empty rate", m->GetAliquotaSql(k1, tiICMS, tltEntradas, 0, "", "mov", true, true),
       "(vazio)"},
      {"an insert's value without a mode is 0",
       m->GetValorSql(k1, tiICMS, tltEntradas, false, nullptr, 0, "BDVLRICMS", "BDBCICMS", "BDALIQICMS", "mov", false,
                      {}, {}, true, tsfNenhum, nullptr, false),
       "0"},
      {"value 2 of an item line's IPI is left out, also for an insert",
       m->GetValorSql(k1, tiIPI, tltEntradas, false, nullptr, 0, "BDVLRIPI", "BDBCIPI", "BDALIQIPI", "mov", true, {},
                      {}, true, tsfNenhum, nullptr, false),
       "(vazio)"},
      {"CST 4 of a service issued", m->GetCSTSql(k1, tiCofins, tltServicos, "", "mov", false, tltServEmi), "1"},
      {"CST 4 of a service received", m->GetCSTSql(k1, tiCofins, tltServicos, "", "mov", false, tltServRec), "50"},
      {"an insert's CST without a mode", m->GetCSTSql(k1, tiPIS, tltEntradas, "", "mov", true, 0), "null"},
      {"credit nature", m->GetNaturezaSql(k1, tiPIS, " c ", false), "13"},
      {"revenue nature cleared", m->GetNaturezaSql(k1, tiPIS, "D", false), "null"},
      {"nature of another tax", m->GetNaturezaSql(k1, tiICMS, "C", true), "(vazio)"},
      {"nature of the entry", m->GetCodNatSql(k1), "510201"},
      {"adjustment code for an insert", m->GetCODAJUD197SQL(k1, true), "8"},
      {"adjustment code not set, for an insert", m->GetCODAJUD197SQL(k2, true), "null"},
      {"adjustment code not set", m->GetCODAJUD197SQL(k2, false), "(vazio)"},
      {"complement with a quote", m->GetDESCCOMPLD197SQL(k1, false), "Ajuste d'água"},
      {"complement not set, for an insert", m->GetDESCCOMPLD197SQL(k2, true), "null"},
      {"withholding field 2", m->GetCampoRetSQL(k1, "BDRETTIPONATREC"), "1"},
      {"no row", m->GetCodNatSql(0), "(vazio)"},
      {"freight indicator", m->GetIndicadorFreteSql(k2, false), "2"},
      {"freight indicator not set, for an insert", m->GetIndicadorFreteSql(k1, true), "null"},
      {"freight indicator not set", m->GetIndicadorFreteSqlC100(k1, false), "(vazio)"},
      {"freight nature", m->GetCodNatFreteSql(k2, true), "135301"},
      {"rate per unit: taxed by quantity", m->GetImpPorQuantidadeSQL(k2, tiCofins, "mov", "BDPISCOFQTD"), "TRUE"},
      {"a rate of the row: not by quantity", m->GetImpPorQuantidadeSQL(k2, tiPIS, "mov", "BDPISCOFQTD"), "FALSE"},
  };
  for (const auto& k : cCasos) EXPECT_EQ(AvaliaSo(c, k.Expressao), k.Esperado) << k.Nome;
  EXPECT_EQ(m->GetCondPgtoSql(k1), 0);
  EXPECT_EQ(m->GetCondPgtoSql(k2), -1);
  EXPECT_EQ(m->GetCondPgtoSql(0), -1);
  EXPECT_EQ(m->GetCodReceitaSql(k1, 5952, tiRETIRRF).AsInteger(), 1708);
  EXPECT_TRUE(m->GetCodReceitaSql(0, 0, tiRETIRRF).IsNull());

  // The series goes into the statement as a literal: the stored entry takes it, quote and all, and
  // no other entry changes.
  const std::string wSerie = m->GetSerieSql(k1);
  EXPECT_EQ(wSerie, "D'OES");
  EXPECT_EQ(m->GetSerieSql(k2), "");
  TTextoSQL u("update OKA_EMP_TMOVENT mov set mov.BDSERIE = ");
  u.Literal(wSerie) << " where mov.BDCODEMP = 1 and mov.BDCHAVE = " << cChaveDoc;
  c.ExecSQL(u.Texto());
  EXPECT_EQ(Primeiro(c, "select list(BDCODEMP || ':' || BDSERIE, ' ') from (select * from OKA_EMP_TMOVENT order by "
                        "BDCODEMP)")
                .AsString(),
            "1:D'OES 2:1");
}

}  // namespace uPlanoTrocaExpressoesTest
}  // namespace escrita
