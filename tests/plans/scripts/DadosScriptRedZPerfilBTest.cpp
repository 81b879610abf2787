// The profile-B builder of the Redução Z readings inside real period runs on copies of the template
// database: readings with their item totals (untaxed, by rate, subject to ISS), by-rate rows, C490
// rows and by-CFOP rows stored through the Redução Z managers, plan rows stored as the plan screen
// stores them, and the run of March 2024 over a company of SPED profile B, whose item-total route
// drives the builder as the plan manager does. Rows are read back after the run.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "plans/engine/PlanoTrocaTeste.h"
#include "plans/scripts/DadosScriptRedZ.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "redz/uOKA_EMP_TREDZC425ALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425ALIQISSDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425DBMGR.h"
#include "redz/uOKA_EMP_TREDZC490DBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"

namespace escrita {
namespace DadosScriptRedZPerfilBTest {

using teste::Linhas;
using teste::TCenarioLivros;
constexpr int cPlano = 74;
constexpr int cEmp = TCenarioLivros::cEmpresa;
constexpr int cOutraEmp = TCenarioLivros::cEmpresaDestino;
constexpr int c5102 = 5102000, c5405 = 5405000, c6102 = 6102000, c5933 = 5933000;
constexpr const char* cFamilia = "teste: consolidação por alíquota";

Currency M(const char* s) { return Currency::Parse(s); }

using TColunas = std::vector<std::pair<const char*, Variant>>;

// Readings and what hangs on them as the Redução Z screens store them: the header, the untaxed item
// totals and the by-CFOP rows through their managers; the by-rate rows with their items, the ISS
// totals and the C490 rows, which the screen saves with its reading (memory children of the
// reading's manager), by SQL.
class TLeiturasB {
public:
  TLeiturasB(TComponent& prDono, TConexaoBanco& prConexao) : FDono(prDono), FConexao(&prConexao) {}

  // A reading (its gross sale and ICMS cancellations when given).
  void Leitura(int prEmpresa, int prChave, const char* prVendaBruta = "0", const char* prCancelamentos = "0") {
    Grava(TOKA_EMP_TREDZMGR::CreateMGR(&FDono, true, false, false), "OKA_EMP_TREDZ",
          {{"BDCODEMP", prEmpresa}, {"BDCHAVE", prChave}, {"BDORDEMMAQ", 1},
           {"BDDATAREDZ", EncodeDate(2024, 3, 5)}, {"BDNUMCUPINI", 100 * prChave}, {"BDNUMCUPFIN", 100 * prChave + 50},
           {"BDSTICMS", M("99")}, {"BDVALVENBRU", M(prVendaBruta)}, {"BDVALCANCICMS", M(prCancelamentos)}});
  }
  // The reading's F500 row as typed on its screen.
  void F500(int prEmpresa, int prChave, const char* prReceita) {
    Insere("OKA_EMP_TF500REDZ", {{"BDCODEMP", prEmpresa}, {"BDCHAVE", prChave}, {"BDORDEMF500", 1},
                                 {"BDVLRREC", M(prReceita)}, {"BDCODCSTPIS", 1}, {"BDCODCSTCOF", 1},
                                 {"BDALIQPIS", M("1.65")}, {"BDALIQCOF", M("7.6")}});
  }
  // An untaxed item total: totalizer order, item order, product, value, rate, nature.
  void Isento(int prEmpresa, int prChave, int prTot, int prOrdem, int prProd, const char* prValor, int prNat,
              const TColunas& prMais = {}) {
    TColunas c = Item(prEmpresa, prChave, prTot, prOrdem, prProd, prValor, "0", prNat);
    for (const auto& [n, v] : prMais)
      for (auto& [cn, cv] : c)
        if (std::string(cn) == n) cv = v;
    Grava(TOKA_EMP_TREDZC425MGR::CreateMgr(&FDono, true, false, false, false), "OKA_EMP_TREDZC425", c);
  }
  // A by-rate row with its items (product, value, nature; the row's rate and 18 % ICMS on the value).
  void PorAliquota(int prEmpresa, int prChave, int prOrdemICMS, const char* prAliq,
                   const std::vector<std::tuple<int, const char*, int>>& prItens) {
    Currency wBase, wICMS;
    for (const auto& [p, v, n] : prItens) wBase = wBase + M(v);
    wICMS = Currency((wBase.ToDouble() * M(prAliq).ToDouble()) / 100.0);
    Insere("OKA_EMP_TREDZVARALIQ",
          {{"BDCODEMP", prEmpresa}, {"BDCHAVE", prChave}, {"BDORDEMICMS", prOrdemICMS}, {"BDALIQICMS", M(prAliq)},
           {"BDBASEICMS", wBase}, {"BDBASEREDICMS", wBase}, {"BDVLRICMS", wICMS}, {"BDISENTASICMS", M("0")},
           {"BDOUTRASICMS", M("0")}});
    int wOrdem = 0;
    for (const auto& [p, v, n] : prItens) {
      TColunas c = Item(prEmpresa, prChave, 1, ++wOrdem, p, v, prAliq, n);
      c.push_back({"BDORDEMICMS", prOrdemICMS});
      Insere("OKA_EMP_TREDZC425ALIQ", c);
    }
  }
  // An item total subject to ISS.
  void ISS(int prEmpresa, int prChave, int prProd, const char* prValor, int prNat) {
    TColunas c = Item(prEmpresa, prChave, 1, 1, prProd, prValor, "0", prNat);
    c.push_back({"BDORDEMISS", 1});
    c.push_back({"BDBASEISS", M(prValor)});
    c.push_back({"BDVLRISS", Currency(M(prValor).ToDouble() * 0.05)});
    Insere("OKA_EMP_TREDZC425ALIQISS", c);
  }
  void C490(int prEmpresa, int prChave, int prOrdem, int prNat, int prCST, const char* prAliq, const char* prValor) {
    Insere("OKA_EMP_TREDZC490",
          {{"BDCODEMP", prEmpresa}, {"BDCHAVE", prChave}, {"BDORDEMTOT", prOrdem}, {"BDCODNAT", prNat},
           {"BDCODCSTICMS", prCST}, {"BDALIQTOT", M(prAliq).ToDouble()}, {"BDVLROPER", M(prValor).ToDouble()},
           {"BDBASEICMS", M(prValor).ToDouble()}, {"BDVLRICMS", 0.0}});
  }
  void VarCFOP(int prEmpresa, int prChave, int prOrdem, int prNat, const char* prAliq, const char* prValor) {
    Grava(TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(&FDono, false, false, tpTable, false), "OKA_EMP_TREDZVARCFOP",
          {{"BDCODEMP", prEmpresa}, {"BDCHAVE", prChave}, {"BDORDEMVARCFOP", prOrdem}, {"BDCODNAT", prNat},
           {"BDALIQICMS", M(prAliq)}, {"BDVLRCONTAB", M(prValor)}, {"BDCONDPGTO", 0}, {"BDVLRPIS", M("0")},
           {"BDVLRCOFINS", M("0")}});
  }

private:
  static TColunas Item(int e, int k, int t, int o, int p, const char* v, const char* a, int n) {
    const double wICMS = M(v).ToDouble() * M(a).ToDouble() / 100.0;
    TColunas c{{"BDCODEMP", e},   {"BDCHAVE", k},           {"BDORDEMTOT", t},
               {"BDORDEMC425", o}, {"BDCODPROD", p},         {"BDVLRACU", M(v).ToDouble()},
               {"BDALIQTOT", M(a).ToDouble()}, {"BDBASEICMS", M(a) > Currency() ? M(v).ToDouble() : 0.0},
               {"BDVLRICMS", wICMS}, {"BDVLRPIS", 0.0}, {"BDVLRCOFINS", 0.0}, {"BDCODCSTICMS", M(a) > Currency() ? 0 : 40},
               {"BDCODCSTCOF", 1}, {"BDCODCSTPIS", 1}};
    if (n) c.push_back({"BDCODNAT", n});
    return c;
  }
  void Insere(const std::string& prTabela, const TColunas& prColunas) {
    TTextoSQL c, v;
    for (const auto& [n, x] : prColunas) {
      if (!c.Vazio()) {
        c << ", ";
        v << ", ";
      }
      c.Identificador(n);
      if (x.VarType() == TVarType::Integer)
        v << x.AsInteger();
      else
        v << Currency(x.AsFloat());
    }
    TTextoSQL w("insert into ");
    w.Identificador(prTabela) << " (" << c << ") values (" << v << ")";
    FConexao->ExecSQL(w.Texto());
  }
  void Grava(TDAOFactory* m, const std::string& prTabela, const TColunas& prColunas) {
    m->CommandText("select * from " + prTabela + " where 1 = 0");
    m->Append();
    for (const auto& [c, v] : prColunas) m->FN(c).SetAsVariant(v);
    m->Post();
  }
  TComponent& FDono;
  TConexaoBanco* FConexao;
};

// Item totals as "company.key table.total.rate-row.order product nature rate value base ICMS",
// rows under a rate as "company.key rate-row rate base ICMS", by-CFOP rows as "company.key nature
// rate accounting base ICMS exempt other CST-less", readings' untaxed totals.
std::vector<std::string> ItensTotais() {
  return Linhas(
      "select K, BDCODPROD, BDCODNAT, cast(BDALIQTOT as numeric(15,2)) A, cast(BDVLRACU as numeric(15,2)) V, "
      "cast(BDBASEICMS as numeric(15,2)) B, cast(BDVLRICMS as numeric(15,2)) I from ("
      "select BDCODEMP || '.' || BDCHAVE || ' I.' || BDORDEMTOT || '.0.' || BDORDEMC425 K, t.* from "
      "(select BDCODEMP, BDCHAVE, BDORDEMTOT, BDORDEMC425, BDCODPROD, BDCODNAT, BDALIQTOT, BDVLRACU, BDBASEICMS, "
      "BDVLRICMS from OKA_EMP_TREDZC425) t union all "
      "select BDCODEMP || '.' || BDCHAVE || ' A.' || BDORDEMTOT || '.' || BDORDEMICMS || '.' || BDORDEMC425 K, "
      "BDCODEMP, BDCHAVE, BDORDEMTOT, BDORDEMC425, BDCODPROD, BDCODNAT, BDALIQTOT, BDVLRACU, BDBASEICMS, BDVLRICMS "
      "from OKA_EMP_TREDZC425ALIQ) order by 1");
}
std::vector<std::string> PorAliquota() {
  return Linhas("select BDCODEMP || '.' || BDCHAVE || ' ' || BDORDEMICMS K, cast(BDALIQICMS as numeric(15,2)) A, "
                "cast(BDBASEICMS as numeric(15,2)) B, cast(BDVLRICMS as numeric(15,2)) I from OKA_EMP_TREDZVARALIQ "
                "order by BDCODEMP, BDCHAVE, BDORDEMICMS");
}
std::vector<std::string> PorCFOP() {
  return Linhas("select BDCODEMP || '.' || BDCHAVE K, BDCODNAT, cast(BDALIQICMS as numeric(15,2)) A, cast(BDVLRCONTAB "
                "as numeric(15,2)) T, cast(BDBASEICMS as numeric(15,2)) B, cast(BDVLRICMS as numeric(15,2)) I, "
                "cast(BDISENTASICMS as numeric(15,2)) E, cast(BDOUTRASICMS as numeric(15,2)) O from "
                "OKA_EMP_TREDZVARCFOP order by BDCODEMP, BDCHAVE, BDCODNAT, BDALIQICMS, BDVLRCONTAB");
}
std::vector<std::string> Cabecalhos() {
  return Linhas("select BDCODEMP || '.' || BDCHAVE K, cast(BDISENTASICMS as numeric(15,2)) E, cast(BDSTICMS as "
                "numeric(15,2)) S, cast(BDNAOINCIDICMS as numeric(15,2)) N from OKA_EMP_TREDZ order by BDCODEMP, BDCHAVE");
}

class DadosScriptRedZPerfilB : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TComponent FDono{nullptr};
  std::unique_ptr<TLeiturasB> FL;
  std::vector<std::string> FMensagens;
  size_t FDialogosVistos = 0;
  bool FPIS = false;  // the screen's PIS box

  void SetUp() override {
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
    FL = std::make_unique<TLeiturasB>(FDono, FBanco.Conexao());
    for (int n : {c5405, c6102}) teste::NovaNaturezaPlano(FDono, n);
    // The readings of these tests are not posted; the companies keep SPED profile B and do not
    // generate their C490 rows themselves.
    x("update OKA_BASE_TNATOP set BDCONTABILIZA = 'FALSE'");
    x("update TEMPRESAS set BDCODCONFICMSSPED = 1, BDPERFILSPED = 1, BDGERAC490 = 'FALSE'");
  }
  void x(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void Linha(int prChave, int prNatureza, const teste::TAjustePlano& prAjuste) {
    teste::GravaLinhaPlano(FDono, cPlano, prChave, "", [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
      m.SetTIPOLAN(tltRedZ);
      m.SetCODNAT(prNatureza);
      if (prAjuste) prAjuste(m);
    });
  }
  // The plan's run over the company's readings of March with the entry and ICMS boxes ticked.
  bool Executa() {
    FMensagens.clear();
    teste::TTelaPlanoPeriodo t(cPlano);
    t.Lancamento.SetChecked(true);
    t.ICMS.SetChecked(true);
    t.PIS.SetChecked(FPIS);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltRedZ);
    const bool wGravou = r.Execute(false, true);
    for (const auto& m : t.Inconsistencias.LinhasExibicao()) FMensagens.push_back(m);
    for (size_t i = FDialogosVistos; i < FRespostas.Dialogos().size(); ++i) {
      const std::string& d = FRespostas.Dialogos()[i].FMensagem;
      if (d != "Processo de aplicação do plano de trocas finalizado!" && d != "Não foram encontradas ações de troca!")
        FMensagens.push_back(d);
    }
    FDialogosVistos = FRespostas.Dialogos().size();
    return wGravou;
  }
  // The run with a family of the test over the item-total route: the profile-B builder created on
  // first use, owned by the plan manager and handed its inputs once; per matched row reset, given
  // the row's key, and prPassos builds its statements.
  void ExecutaB(const std::function<void(TDadosScriptRedZPerfilB&, const TLinhaPlanoPeriodo&)>& prPassos) {
    TDadosScriptRedZPerfilB* wBuilder = nullptr;
    TStringListSQL wBuffer;
    TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(cFamilia, [&](const TLinhaPlanoPeriodo& l) {
      if (l.Rota != rppRedZC425) return;
      if (!wBuilder) {
        wBuilder = TDadosScriptRedZPerfilB::CreateMgr(l.Plano, l.Linha->FN("BDCODEMP").AsInteger());
        wBuilder->SetDAOAcoesExistentes(l.Plano->GetDAOAcoesExistentes());
        wBuilder->SetParametroTroca(l.Parametro);
        wBuilder->SetDAOSqlLancamentos(l.Linha);
        wBuilder->SetListaSqlTroca(l.Script);
        wBuilder->SetSLSql(&wBuffer);
        wBuilder->SetTipoLan(l.Execucao->TipoTrocaLancTroca);
        wBuilder->SetChaveMin(l.Execucao->ChaveMin());
        wBuilder->SetChaveMax(l.Execucao->ChaveMax());
      }
      wBuilder->InicializaVariavies();
      wBuilder->SetChaveTroca(l.ChavePlano);
      prPassos(*wBuilder, l);
    });
    Executa();
    TPlanoTrocaLancamentosMGR::RemoveFamiliaScripts(cFamilia);
  }
  void SemMensagens() {
    for (const auto& m : FMensagens) ADD_FAILURE() << m;
  }
  void Conferencias() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
  }
};

// A row that zeroes the rate of the items under 18 % moves them into the untaxed total the row's
// post-in action names (1 exempt order 6, 2 not taxed 7, 3 and 4 tax substitution 5), after the
// items that total holds, with item orders of their own; the emptied by-rate row goes and the
// header totals follow. With post-in 0 the items stay under their (now zero-rate) row. Another
// company's reading keeps everything; a second run finds nothing at 18 % left and changes nothing.
TEST_F(DadosScriptRedZPerfilB, AliquotaZeradaMoveItensParaOTotalDaAcao) {
  const struct {
    int Acao;
    std::vector<std::string> Itens, Cabecalho;
  } cCasos[] = {
      {1, {"7.1 I.6.0.1 11 5102000 0 100 0 0", "7.1 I.6.0.2 13 5102000 0 20 0 0", "7.1 I.6.0.3 12 5405000 0 50 50 9"},
       {"7.1 170 0 0"}},
      {2, {"7.1 I.6.0.1 11 5102000 0 100 0 0", "7.1 I.6.0.2 13 5102000 0 20 0 0", "7.1 I.7.0.1 12 5405000 0 50 50 9"},
       {"7.1 120 0 50"}},
      {3, {"7.1 I.5.0.1 12 5405000 0 50 50 9", "7.1 I.6.0.1 11 5102000 0 100 0 0", "7.1 I.6.0.2 13 5102000 0 20 0 0"},
       {"7.1 120 50 0"}},
      {4, {"7.1 I.5.0.1 12 5405000 0 50 50 9", "7.1 I.6.0.1 11 5102000 0 100 0 0", "7.1 I.6.0.2 13 5102000 0 20 0 0"},
       {"7.1 120 50 0"}},
      {0, {"7.1 A.1.1.1 12 5405000 0 50 50 9", "7.1 I.6.0.1 11 5102000 0 100 0 0", "7.1 I.6.0.2 13 5102000 0 20 0 0"},
       {"7.1 120 0 0"}},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Acao);
    for (const char* t : {"OKA_EMP_TREDZ", "OKA_EMP_TREDZC425", "OKA_EMP_TREDZC425ALIQ", "OKA_EMP_TREDZVARALIQ",
                          "OKA_EMP_TREDZVARCFOP", "OKA_BASE_TPLANOACOESTROCA"})
      x(std::string("delete from ") + t);
    for (int e : {cEmp, cOutraEmp}) {
      FL->Leitura(e, 1);
      FL->Isento(e, 1, 6, 1, 11, "100", c5102);
      FL->Isento(e, 1, 6, 2, 13, "20", c5102);
      FL->PorAliquota(e, 1, 1, "18", {{12, "50", c5405}});
      FL->VarCFOP(e, 1, 1, c5102, "0", "120");
      FL->VarCFOP(e, 1, 2, c5405, "18", "50");
    }
    const auto wOutraAntes = Linhas("select * from OKA_EMP_TREDZC425ALIQ where BDCODEMP = 9");
    // The row selects the item totals of product 12 (without their own C490 rows the readings' item
    // totals carry no nature the row could filter).
    Linha(1, 0, [&](auto& m) {
      m.SetCODPROD(12);
      m.SetALIQICMSACAO(4);
      m.SetALIQICMS(0);
      m.SetLANCAREMICMSACAO(c.Acao);
    });
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      Executa();
      SemMensagens();
      std::vector<std::string> wItens;
      for (const auto& l : ItensTotais())
        if (l.rfind("7.", 0) == 0) wItens.push_back(l);
      EXPECT_EQ(wItens, c.Itens);
      std::vector<std::string> wCab{Cabecalhos()[0]};
      EXPECT_EQ(wCab, c.Cabecalho);
      EXPECT_EQ(Linhas("select * from OKA_EMP_TREDZC425ALIQ where BDCODEMP = 9"), wOutraAntes);
      Conferencias();
    }
  }
}


// A rate change of the items under 12 % (product 12) to 18 % rebuilds the reading's by-CFOP rows
// from its item totals: the group of 100.00 at 18 % gets ICMS 18.00 whatever the items' own ICMS;
// the untaxed group without a nature of its own takes the nature of the reading's C490 row of its
// rate and has base 0, ICMS 0 and its whole value in exempt; the ISS group likewise. The old rows
// go, the accounting link and the cost-centre row of the old row end on an existing new row, and
// the by-rate row follows its items. Another company keeps its rows; a second run changes nothing.
TEST_F(DadosScriptRedZPerfilB, PorCFOPRefeitosDosTotais) {
  // A company whose C490 rows are its own (the run leaves them alone).
  x("update TEMPRESAS set BDGERAC490 = 'TRUE'");
  for (int e : {cEmp, cOutraEmp}) {
    FL->Leitura(e, 1);
    FL->PorAliquota(e, 1, 1, "12", {{12, "100", c5405}});
    FL->Isento(e, 1, 6, 1, 11, "40", 0);
    FL->ISS(e, 1, 14, "30", c5933);
    FL->C490(e, 1, 1, c5102, 40, "0", "40");
    FL->C490(e, 1, 2, c5933, 41, "0", "30");
    FL->VarCFOP(e, 1, 1, c5405, "12", "100");
    FL->VarCFOP(e, 1, 2, c5102, "0", "40");
    FL->VarCFOP(e, 1, 3, c5933, "0", "30");
    // The link and the cost-centre row the posting of the reading left on its first row.
    TTextoSQL w("insert into TOL_OKA_EMP_TREDZVARCFOP (BDCHAVECFOP, BDORDEMVARCFOP, BDCODEMP, BDCHAVE) values (1, 1, ");
    w << e << ", " << 500 + e << ")";
    x(w.Texto());
    TTextoSQL c("insert into OKA_EMP_TMOVCCREDZ (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMCC, BDCODCENTRO, BDVALOR) "
                "values (");
    c << e << ", 1, 1, 1, " << 500 + e << ", 10)";
    x(c.Texto());
  }
  const auto wOutra = [&] {
    std::vector<std::string> w;
    for (const auto& l : PorCFOP())
      if (l.rfind("9.", 0) == 0) w.push_back(l);
    return w;
  };
  const auto wOutraAntes = wOutra();
  Linha(1, 0, [](auto& m) {
    m.SetCODPROD(12);
    m.SetALIQICMSACAO(4);
    m.SetALIQICMS(18);
  });
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Executa();
    SemMensagens();
    std::vector<std::string> wLinhas;
    for (const auto& l : PorCFOP())
      if (l.rfind("7.", 0) == 0) wLinhas.push_back(l);
    EXPECT_EQ(wLinhas, (std::vector<std::string>{"7.1 5102000 0 40 0 0 40 0", "7.1 5405000 18 100 100 18 0 0",
                                                 "7.1 5933000 0 30 0 0 30 0"}));
    EXPECT_EQ(wOutra(), wOutraAntes);
    EXPECT_EQ(Linhas("select BDCODEMP || '.' || BDCHAVE || ' ' || BDORDEMVARCFOP from OKA_EMP_TREDZVARCFOP where "
                     "BDCODEMP = 7 and BDORDEMVARCFOP <= 3"),
              std::vector<std::string>{});
    // The cost-centre row on an existing new row, the other company's on its first row; the changed
    // reading is posted again after the run (its links made anew from its rows, none here: its
    // natures do not post), so no link is left on a row that is gone.
    const std::string wAlvo =
        " left join OKA_EMP_TREDZVARCFOP v on (v.BDCODEMP = p.BDCODEMP and v.BDCHAVE = p.R and v.BDORDEMVARCFOP = "
        "p.BDORDEMVARCFOP) order by 1";
    const std::string wColunas = "select p.BDCODEMP E, case when v.BDCHAVE is null then 'sem linha' else 'ok' end L, "
                                 "case when p.BDCODEMP = 9 then p.BDORDEMVARCFOP else 0 end O from ";
    EXPECT_EQ(Linhas(wColunas + "(select BDCODEMP, BDCHAVECFOP R, BDORDEMVARCFOP from TOL_OKA_EMP_TREDZVARCFOP) p" + wAlvo),
              (std::vector<std::string>{"9 ok 1"}));
    EXPECT_EQ(Linhas(wColunas + "(select BDCODEMP, BDCHAVE R, BDORDEMVARCFOP from OKA_EMP_TMOVCCREDZ) p" + wAlvo),
              (std::vector<std::string>{"7 ok 0", "9 ok 1"}));
    EXPECT_EQ(PorAliquota(), (std::vector<std::string>{"7.1 1 18 100 12", "9.1 1 12 100 12"}));
    // The links stand for postings of the readings that this test does not make: only their owners.
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
  }
}


// The untaxed part of each rebuilt by-CFOP group goes where the row's post-in action says: exempt
// (1), other (2 to 4), or by the company's parameter without an action; a taxed group whose base is
// its whole value puts nothing there (its value is already its base: counting it again in exempt
// or other would post it twice).
TEST_F(DadosScriptRedZPerfilB, PorCFOPParteNaoTributadaConformeAAcao) {
  x("update TEMPRESAS set BDGERAC490 = 'TRUE'");
  const struct {
    int Acao, Parametro;
    std::vector<std::string> Linhas;
  } cCasos[] = {
      {1, 0, {"7.1 5102000 0 40 0 0 40 0", "7.1 5405000 18 100 100 18 0 0"}},
      {2, 0, {"7.1 5102000 0 40 0 0 0 40", "7.1 5405000 18 100 100 18 0 0"}},
      {4, 0, {"7.1 5102000 0 40 0 0 0 40", "7.1 5405000 18 100 100 18 0 0"}},
      {0, 0, {"7.1 5102000 0 40 0 0 40 0", "7.1 5405000 18 100 100 18 0 0"}},
      {0, 1, {"7.1 5102000 0 40 0 0 0 40", "7.1 5405000 18 100 100 18 0 0"}},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(std::to_string(c.Acao) + " " + std::to_string(c.Parametro));
    for (const char* t : {"OKA_EMP_TREDZ", "OKA_EMP_TREDZC425", "OKA_EMP_TREDZC425ALIQ", "OKA_EMP_TREDZVARALIQ",
                          "OKA_EMP_TREDZVARCFOP", "OKA_BASE_TPLANOACOESTROCA", "OKA_EMP_TPARLANCAMENTOS"})
      x(std::string("delete from ") + t);
    TTextoSQL p("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANBCICMSISEOUT) values (");
    p << cEmp << ", 202401, " << c.Parametro << ")";
    x(p.Texto());
    FL->Leitura(cEmp, 1);
    FL->PorAliquota(cEmp, 1, 1, "12", {{12, "100", c5405}});
    FL->Isento(cEmp, 1, 6, 1, 11, "40", c5102);
    FL->VarCFOP(cEmp, 1, 1, c5405, "12", "100");
    FL->VarCFOP(cEmp, 1, 2, c5102, "0", "40");
    Linha(1, 0, [&](auto& m) {
      m.SetCODPROD(12);
      m.SetALIQICMSACAO(4);
      m.SetALIQICMS(18);
      m.SetLANCAREMICMSACAO(c.Acao);
    });
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      Executa();
      SemMensagens();
      EXPECT_EQ(PorCFOP(), c.Linhas);
    }
  }
}

// A reading without detail rows takes the F500 route of a company whose EFD Contribuições
// parameters are cumulative: a row that sets the PIS rate 0.65 over the reading's value updates the
// F500 row a reading has (its PIS columns only) and inserts the one a reading lacks, its revenue the
// net sale (gross sale less cancellations), COFINS null and 0. Another company's rows stay; a
// second run inserts nothing more.
TEST_F(DadosScriptRedZPerfilB, F500DasLeituras) {
  x("insert into OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDINCTRIB) values (7, 1, 202401, 1)");
  for (int e : {cEmp, cOutraEmp}) {
    FL->Leitura(e, 2, "120", "20");
    FL->VarCFOP(e, 2, 1, c5102, "0", "100");
    FL->Leitura(e, 3, "80");
    FL->VarCFOP(e, 3, 1, c5102, "0", "80");
    FL->F500(e, 3, "80");
  }
  Linha(1, 0, [](auto& m) {
    teste::ColunaPlano(m, "BDALIQPISACAO", Variant(4));
    teste::ColunaPlano(m, "BDALIQPIS", Variant(Currency::Parse("0.65")));
    teste::ColunaPlano(m, "BDVALORPISACAO", Variant(2));
    teste::ColunaPlano(m, "BDBCPISACAO", Variant(3));
  });
  teste::GravaBaseComposta(FDono, cPlano, 1, tiPIS, true, {"BDSOMANFPROD"});
  auto wF500 = [&] {
    auto n = [](const char* c) {
      return std::string("coalesce(cast(cast(") + c + " as numeric(15,2)) as varchar(20)), 'null')";
    };
    return Linhas("select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEMF500 K, " + n("BDVLRREC") + " C1, BDCODCSTPIS, " +
                  n("BDALIQPIS") + " C2, " + n("BDBASEPIS") + " C3, " + n("BDVLRPIS") + " C4, BDCODCSTCOF, " +
                  n("BDALIQCOF") + " C5, " + n("BDBASECOF") + " C6, " + n("BDVLRCOF") +
                  " C7 from OKA_EMP_TF500REDZ order by BDCODEMP, BDCHAVE, BDORDEMF500");
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    FPIS = true;
    Executa();
    SemMensagens();
    EXPECT_EQ(wF500(), (std::vector<std::string>{
                           "7.2.1 100.00 null 0.65 100.00 0.65 null 0.00 0.00 0.00",
                           "7.3.1 80.00 1 0.65 80.00 0.52 1 7.60 null null",
                           "9.3.1 80.00 1 1.65 null null 1 7.60 null null"}));
    Conferencias();
  }
}


// The consolidation of several by-rate rows of one rate (18 %, the row's filter): the first row
// takes the sums of the rate's rows, the items of the others move under it with item orders of
// their own (the two items had order 1, each under its row), the emptied rows go; the row of 7 %
// keeps its own. Another company keeps everything; a second run changes nothing.
TEST_F(DadosScriptRedZPerfilB, ConsolidacaoPorAliquota) {
  for (int e : {cEmp, cOutraEmp}) {
    FL->Leitura(e, 1);
    FL->PorAliquota(e, 1, 1, "18", {{12, "100", c5102}});
    FL->PorAliquota(e, 1, 2, "18", {{13, "50", c5102}});
    FL->PorAliquota(e, 1, 3, "7", {{14, "10", c5102}});
  }
  const auto wOutra = [] {
    std::vector<std::string> w;
    for (const auto& l : ItensTotais())
      if (l.rfind("9.", 0) == 0) w.push_back(l);
    for (const auto& l : PorAliquota())
      if (l.rfind("9.", 0) == 0) w.push_back(l);
    return w;
  };
  const auto wOutraAntes = wOutra();
  Linha(1, 0, [](auto& m) { m.SetALIQICMSFIL(M("18")); });
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    ExecutaB([](TDadosScriptRedZPerfilB& b, const TLinhaPlanoPeriodo&) {
      b.SetAliqICMS(TTextoSQL("18"));
      b.SetScriptAtualizaVariasAliquotasICMS();
      b.SetScriptAgrupaValoresPrimeiraAliquota();
      b.SetScriptAlteraOrdemICMSC425Aliq();
      b.SetScriptDeleteVariasAliquotasAntigas();
    });
    SemMensagens();
    std::vector<std::string> wItens;
    for (const auto& l : ItensTotais())
      if (l.rfind("7.", 0) == 0) wItens.push_back(l);
    EXPECT_EQ(wItens, (std::vector<std::string>{"7.1 A.1.1.1 12 5102000 18 100 100 18", "7.1 A.1.1.2 13 5102000 18 50 50 9",
                                                "7.1 A.1.3.1 14 5102000 7 10 10 0,7"}));
    std::vector<std::string> wLinhas;
    for (const auto& l : PorAliquota())
      if (l.rfind("7.", 0) == 0) wLinhas.push_back(l);
    EXPECT_EQ(wLinhas, (std::vector<std::string>{"7.1 1 18 150 27", "7.1 3 7 10 0,7"}));
    EXPECT_EQ(wOutra(), wOutraAntes);
  }
}

// A row without any action expression appends no item-total update and is not applied (the three
// flags false); a C490 rate written as the text "0" leaves the C490 rows of the reading without
// base, whatever the base expression.
TEST_F(DadosScriptRedZPerfilB, SemAcaoNadaEC490AliquotaZero) {
  for (int e : {cEmp, cOutraEmp}) {
    FL->Leitura(e, 1);
    FL->PorAliquota(e, 1, 1, "18", {{11, "40", c5102}});
    FL->C490(e, 1, 1, c5102, 0, "18", "40");
  }
  Linha(1, 0, [](auto& m) { m.SetCODPROD(11); });
  std::vector<std::string> wVisto;
  ExecutaB([&](TDadosScriptRedZPerfilB& b, const TLinhaPlanoPeriodo& l) {
    b.FAplicouChave = b.FAplicouChaveAliq = b.FAplicouChaveISS = true;
    const int wAntes = l.Script->Count();
    b.SetScriptRedZC425();
    b.SetScriptRedZC425Aliq();
    b.SetScriptRedZC425AliqISS();
    b.SetScriptRedZC490();
    wVisto.push_back(std::to_string(l.Script->Count() - wAntes) + " " + std::to_string(b.FAplicouChave) +
                     std::to_string(b.FAplicouChaveAliq) + std::to_string(b.FAplicouChaveISS) + " [" +
                     b.FAliqICMSC490.Texto() + "]");
  });
  EXPECT_EQ(wVisto, std::vector<std::string>{"0 000 []"});
  ExecutaB([&](TDadosScriptRedZPerfilB& b, const TLinhaPlanoPeriodo&) {
    b.SetAliqICMS(TTextoSQL("0"));
    b.SetVl_BC_ICMS(TTextoSQL("c490.bdvlroper"));
    b.SetScriptRedZC490();
  });
  SemMensagens();
  EXPECT_EQ(Linhas("select BDCODEMP || '.' || BDCHAVE K, cast(BDALIQTOT as numeric(15,2)) A, cast(BDBASEICMS as "
                   "numeric(15,2)) B from OKA_EMP_TREDZC490 order by 1"),
            (std::vector<std::string>{"7.1 0 0", "9.1 18 40"}));
}


// A product-filtered row changes the C490 rows that stand for that product alone: the reading's
// C490 row of 18 % (product 12 only) takes the new rate and ICMS, its untaxed row (product 11) stays;
// a reading whose C490 row of 18 % also sums product 13 keeps it (changing it would rewrite the other
// product's figures). Another company keeps everything; a second run finds no item of product 12 at
// 18 % and changes nothing.
TEST_F(DadosScriptRedZPerfilB, C490SoDosProdutosDoFiltro) {
  for (int e : {cEmp, cOutraEmp}) {
    FL->Leitura(e, 1);
    FL->PorAliquota(e, 1, 1, "18", {{12, "50", c5102}});
    FL->Isento(e, 1, 6, 1, 11, "40", c5102);
    FL->C490(e, 1, 1, c5102, 0, "18", "50");
    FL->C490(e, 1, 2, c5102, 40, "0", "40");
    FL->Leitura(e, 2);
    FL->PorAliquota(e, 2, 1, "18", {{12, "50", c5102}, {13, "30", c5102}});
    FL->C490(e, 2, 1, c5102, 0, "18", "80");
  }
  Linha(1, 0, [](auto& m) {
    m.SetCODPROD(12);
    m.SetALIQICMSACAO(4);
    m.SetALIQICMS(7);
  });
  const auto wC490 = [] {
    return Linhas("select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEMTOT K, BDCODNAT, BDCODCSTICMS, cast(BDALIQTOT as "
                  "numeric(15,2)) A, cast(BDVLROPER as numeric(15,2)) V, cast(BDBASEICMS as numeric(15,2)) B from "
                  "OKA_EMP_TREDZC490 order by BDCODEMP, BDCHAVE, BDORDEMTOT");
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Executa();
    SemMensagens();
    EXPECT_EQ(wC490(), (std::vector<std::string>{"7.1.1 5102000 0 7 50 50", "7.1.2 5102000 40 0 40 40",
                                                 "7.2.1 5102000 0 18 80 80", "9.1.1 5102000 0 18 50 50",
                                                 "9.1.2 5102000 40 0 40 40", "9.2.1 5102000 0 18 80 80"}));
  }
}

// The item-total update of the row's PIS action follows the row's filters: a COFINS CST filter alone
// restricts the totals by their COFINS CST (not the PIS one), and BDAPLICAACOES "true " (any case,
// blanks around) leaves the totals without PIS and COFINS alone.
TEST_F(DadosScriptRedZPerfilB, FiltrosDaLinhaNosTotais) {
  for (int e : {cEmp, cOutraEmp}) {
    FL->Leitura(e, 1);
    FL->Isento(e, 1, 6, 1, 11, "100", c5102, {{"BDVLRPIS", 1.0}, {"BDVLRCOFINS", 4.0}, {"BDCODCSTPIS", 2}});
    FL->Isento(e, 1, 6, 2, 11, "60", c5102, {{"BDVLRPIS", 1.0}, {"BDVLRCOFINS", 4.0}, {"BDCODCSTCOF", 2}});
    FL->Isento(e, 1, 6, 3, 11, "40", c5102);
  }
  Linha(1, 0, [](auto& m) {
    m.SetAPLICAACOES("true ");
    teste::ColunaPlano(m, "BDCODCSTCOFSAIFIL", Variant(1));
    teste::ColunaPlano(m, "BDALIQPISACAO", Variant(4));
    teste::ColunaPlano(m, "BDALIQPIS", Variant(Currency::Parse("0.65")));
  });
  FPIS = true;
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Executa();
    SemMensagens();
    EXPECT_EQ(Linhas("select BDCODEMP || '.' || BDORDEMC425 K, coalesce(cast(cast(BDALIQ_PIS as numeric(15,2)) as "
                     "varchar(20)), 'null') A from OKA_EMP_TREDZC425 order by BDCODEMP, BDORDEMC425"),
              (std::vector<std::string>{"7.1 0.65", "7.2 null", "7.3 null", "9.1 null", "9.2 null", "9.3 null"}));
  }
}

}  // namespace DadosScriptRedZPerfilBTest
}  // namespace escrita
