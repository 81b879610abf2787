// The Redução Z builders on copies of the template database: readings, their by-CFOP rows and ECF
// items stored through the Redução Z managers, plan rows stored as the plan screen stores them, and
// a period run over the company's readings of March 2024 whose by-CFOP route hands the builder the
// matched row as the plan manager does (its inputs once, then per row the row's values and the
// builder's statements). Rows are read back after the run wrote its statements.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plans/engine/PlanoTrocaTeste.h"
#include "plans/scripts/DadosScriptRedZ.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uTNCMDBMGR.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"
#include "support/ConsultaTeste.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"

namespace escrita {
namespace DadosScriptRedZTest {

using teste::TCenarioLivros;
constexpr int cPlano = 73;
constexpr int cEmp = TCenarioLivros::cEmpresa;
constexpr int cOutraEmp = TCenarioLivros::cEmpresaDestino;
constexpr const char* cFamilia = "teste: reduções Z por CFOP";
constexpr int c5102 = 5102000, c5405 = 5405000, c6102 = 6102000;

Currency M(const char* s) { return Currency::Parse(s); }

// One by-CFOP row: order, nature, rate, accounting value, payment condition.
struct TVarCFOP {
  int Ordem, Natureza;
  const char *Aliq, *Contabil = "100";
  int CondPgto = 0;
};

// One ECF item: ICMS CST, total, PIS, COFINS, nature, ICMS rate and value.
struct TItemECF {
  int CST;
  const char *Total, *PIS = "0", *Cofins = "0";
  int Natureza = 5102000;
  const char *Aliq = "0", *ICMS = "0";
  int Produto = 0;
};

// Readings, their by-CFOP rows and their ECF documents as the Redução Z screens store them.
class TLeiturasFix {
public:
  explicit TLeiturasFix(TComponent& prDono) : FDono(prDono) {}

  void Leitura(int prEmpresa, int prChave, const std::vector<TVarCFOP>& prLinhas, int prDia = 5) {
    auto* r = TOKA_EMP_TREDZMGR::CreateMGR(&FDono, true, false, false);
    r->CommandText("select * from OKA_EMP_TREDZ where 1 = 0");
    r->Append();
    r->FN("BDCODEMP").SetAsInteger(prEmpresa);
    r->FN("BDCHAVE").SetAsInteger(prChave);
    r->FN("BDORDEMMAQ").SetAsInteger(1);
    r->FN("BDDATAREDZ").SetAsDateTime(EncodeDate(2024, 3, prDia));
    r->FN("BDNUMCUPINI").SetAsInteger(100 * prChave);
    r->FN("BDNUMCUPFIN").SetAsInteger(100 * prChave + 50);
    r->FN("BDSTICMS").SetAsCurrency(M("99"));
    r->Post();
    auto* v = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(&FDono, false, false, tpTable, false);
    v->CommandText("select * from OKA_EMP_TREDZVARCFOP where 1 = 0");
    for (const TVarCFOP& l : prLinhas) {
      v->Append();
      v->FN("BDCODEMP").SetAsInteger(prEmpresa);
      v->FN("BDCHAVE").SetAsInteger(prChave);
      v->FN("BDORDEMVARCFOP").SetAsInteger(l.Ordem);
      v->FN("BDCODNAT").SetAsInteger(l.Natureza);
      v->FN("BDALIQICMS").SetAsCurrency(M(l.Aliq));
      v->FN("BDVLRCONTAB").SetAsCurrency(M(l.Contabil));
      v->FN("BDCONDPGTO").SetAsInteger(l.CondPgto);
      v->FN("BDVLRPIS").SetAsCurrency(M("0"));
      v->FN("BDVLRCOFINS").SetAsCurrency(M("0"));
      v->Post();
    }
  }
  // One ECF document of the reading with its items.
  void Documento(int prEmpresa, int prChave, const std::vector<TItemECF>& prItens) {
    auto* d = TOKA_EMP_TDOCECFMGR::CreateMGR(&FDono, true, false, false, false);
    d->CommandText("select * from OKA_EMP_TDOCECF where 1 = 0");
    d->Append();
    d->FN("BDCODEMP").SetAsInteger(prEmpresa);
    d->FN("BDCHAVE").SetAsInteger(prChave);
    d->FN("BDORDEMDOCECF").SetAsInteger(1);
    d->Post();
    auto* i = TOKA_EMP_TITEMDOCECFMGR::CreateMGR(&FDono, true, false, false, false);
    i->CommandText("select * from OKA_EMP_TITEMDOCECF where 1 = 0");
    int n = 0;
    for (const TItemECF& x : prItens) {
      i->Append();
      i->FN("BDCODEMP").SetAsInteger(prEmpresa);
      i->FN("BDCHAVE").SetAsInteger(prChave);
      i->FN("BDORDEMDOCECF").SetAsInteger(1);
      i->FN("BDORDEMITEM").SetAsInteger(++n);
      i->FN("BDCODCSTICMS").SetAsInteger(x.CST);
      i->FN("BDVLRTOTPRO").SetAsCurrency(M(x.Total));
      i->FN("BDVLRPIS").SetAsCurrency(M(x.PIS));
      i->FN("BDVLRCOFINS").SetAsCurrency(M(x.Cofins));
      i->FN("BDCODNAT").SetAsInteger(x.Natureza);
      i->FN("BDALIQICMS").SetAsFloat(M(x.Aliq).ToDouble());
      i->FN("BDVLRICMS").SetAsFloat(M(x.ICMS).ToDouble());
      if (x.Produto > 0) i->FN("BDCODPROD").SetAsInteger(x.Produto);
      i->Post();
    }
  }

private:
  TComponent& FDono;
};

using teste::Linhas;

// By-CFOP rows as "company.key.order nature rate PIS COFINS" (amounts without trailing zeros).
std::vector<std::string> LinhasVarCFOP() {
  return Linhas("select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEMVARCFOP K, BDCODNAT, "
                "cast(BDALIQICMS as numeric(15,2)) A, cast(BDVLRPIS as numeric(15,2)) P, "
                "cast(BDVLRCOFINS as numeric(15,2)) C from OKA_EMP_TREDZVARCFOP order by BDCODEMP, BDCHAVE, "
                "BDORDEMVARCFOP");
}

// Status history rows as "company.key justification-code", and the readings' status.
std::vector<std::string> LinhasStatus() {
  return Linhas("select s.BDCODEMP || '.' || s.BDCHAVE K, s.BDCODJUS, r.BDCODSTATUSLAN from OKA_EMP_TREDZSTATUS s "
                "join OKA_EMP_TREDZ r on (r.BDCODEMP = s.BDCODEMP and r.BDCHAVE = s.BDCHAVE) "
                "order by s.BDCODEMP, s.BDCHAVE, s.BDORDEMSTATUS");
}

// What the test sets on the builder for a plan row besides what the manager hands every row.
using TAcoes = std::function<void(TDadosScriptRedZVarCFOP&)>;
// The builder's statements for a matched row, in the order a flow calls them.
using TPassos = std::function<void(TDadosScriptRedZVarCFOP&, const TLinhaPlanoPeriodo&)>;

class DadosScriptRedZ : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TComponent FDono{nullptr};
  std::unique_ptr<TLeiturasFix> FLeituras;
  std::map<int, TAcoes> FAcoes;  // by plan-row key
  std::vector<bool> FAplicou;    // the builder's applied flag after each matched row
  std::vector<std::string> FMensagens;
  size_t FDialogosVistos = 0;

  void SetUp() override {
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
    FLeituras = std::make_unique<TLeiturasFix>(FDono);
    auto x = [&](const std::string& s) { FBanco.Conexao().ExecSQL(s); };
    // Natures classified by their CFOP, as the registry keeps them.
    for (const auto& [n, c] : {std::pair{c5405, "5.405"}, std::pair{c6102, "6.102"}}) {
      TTextoSQL w("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDCONTABILIZA) values (");
      w << n << ", ";
      w.Literal(c) << ", 'FALSE')";
      x(w.Texto());
    }
    // The readings of these tests are not posted.
    x("update OKA_BASE_TNATOP set BDCONTABILIZA = 'FALSE'");
    // Companies without an ICMS SPED configuration: the run takes the by-CFOP route.
    x("update TEMPRESAS set BDCODCONFICMSSPED = 0");
  }

  // A Redução Z plan row filtering prNatureza with what prAjuste sets, and what the test sets on
  // the builder for it.
  void Linha(int prChave, int prNatureza, const teste::TAjustePlano& prAjuste, TAcoes prAcoes = nullptr) {
    teste::GravaLinhaPlano(FDono, cPlano, prChave, "", [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
      m.SetTIPOLAN(tltRedZ);
      m.SetCODNAT(prNatureza);
      if (prAjuste) prAjuste(m);
    });
    FAcoes[prChave] = std::move(prAcoes);
  }

  // Runs the plan over the company's readings; the by-CFOP builder is created on first use, owned
  // by the plan manager and handed its inputs once; per matched row it is reset, given the row's
  // key, nature and payment condition as the manager gives them, and prPassos builds its
  // statements. Answers whether the run wrote.
  bool Executa(const TPassos& prPassos) {
    FMensagens.clear();
    FAplicou.clear();
    TDadosScriptRedZVarCFOP* wBuilder = nullptr;
    TStringListSQL wBuffer;
    TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(cFamilia, [&](const TLinhaPlanoPeriodo& l) {
      if (l.Rota != rppRedZVarCFOP) return;
      if (!wBuilder) {
        wBuilder = TDadosScriptRedZVarCFOP::CreateMgr(l.Plano, l.Linha->FN("BDCODEMP").AsInteger());
        wBuilder->SetDAOAcoesExistentes(l.Plano->GetDAOAcoesExistentes());
        wBuilder->SetParametroTroca(l.Parametro);
        wBuilder->SetDAOSqlLancamentos(l.Linha);
        wBuilder->SetListaSqlTroca(l.Script);
        wBuilder->SetSLSql(&wBuffer);
        wBuilder->SetTipoLan(l.Execucao->TipoTrocaLancTroca);
        wBuilder->SetChaveMin(l.Execucao->ChaveMin());
        wBuilder->SetChaveMax(l.Execucao->ChaveMax());
        wBuilder->SetInconsistencias(l.Execucao->Inconsistencias);
      }
      TDadosScriptRedZVarCFOP& b = *wBuilder;
      b.InicializaVariavies();
      b.SetChaveTroca(l.ChavePlano);
      TOKA_BASE_TPLANOACOESTROCA* A = l.Plano->GetDAOAcoesExistentes();
      b.SetCodNat(A->GetCODNATLANCACAO() > 0 ? std::to_string(A->GetCODNATLANCACAO()) : std::string());
      b.SetCondPgto(A->FieldByName("BDCONDPGTOACAO").IsNull() ? -1 : A->GetCONDPGTOACAO());
      if (auto a = FAcoes.find(l.ChavePlano); a != FAcoes.end() && a->second) a->second(b);
      prPassos(b, l);
      FAplicou.push_back(b.FAplicouChave);
    });
    teste::TTelaPlanoPeriodo t(cPlano);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltRedZ);
    const bool wGravou = r.Execute(false, true);
    TPlanoTrocaLancamentosMGR::RemoveFamiliaScripts(cFamilia);
    for (const auto& m : t.Inconsistencias.LinhasExibicao()) FMensagens.push_back(m);
    for (size_t i = FDialogosVistos; i < FRespostas.Dialogos().size(); ++i) {
      const std::string& d = FRespostas.Dialogos()[i].FMensagem;
      if (d != "Processo de aplicação do plano de trocas finalizado!" && d != "Não foram encontradas ações de troca!")
        FMensagens.push_back(d);
    }
    FDialogosVistos = FRespostas.Dialogos().size();
    return wGravou;
  }
  // The same run with the profile-A builder (ECF items), driven as the plan manager drives it: the
  // row's expressions, its new nature, then the whole item script.
  bool ExecutaPerfilA(const std::function<void(TDadosScriptRedZPerfilA&)>& prAcoes) {
    FMensagens.clear();
    FAplicou.clear();
    TDadosScriptRedZPerfilA* wBuilder = nullptr;
    TStringListSQL wBuffer;
    TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(cFamilia, [&](const TLinhaPlanoPeriodo& l) {
      if (l.Rota != rppRedZVarCFOP) return;
      if (!wBuilder) {
        wBuilder = TDadosScriptRedZPerfilA::CreateMgr(l.Plano, l.Linha->FN("BDCODEMP").AsInteger());
        wBuilder->SetDAOAcoesExistentes(l.Plano->GetDAOAcoesExistentes());
        wBuilder->SetParametroTroca(l.Parametro);
        wBuilder->SetDAOSqlLancamentos(l.Linha);
        wBuilder->SetListaSqlTroca(l.Script);
        wBuilder->SetSLSql(&wBuffer);
        wBuilder->SetTipoLan(l.Execucao->TipoTrocaLancTroca);
        wBuilder->SetChaveMin(l.Execucao->ChaveMin());
        wBuilder->SetChaveMax(l.Execucao->ChaveMax());
      }
      TDadosScriptRedZPerfilA& b = *wBuilder;
      b.InicializaVariavies();
      b.SetChaveTroca(l.ChavePlano);
      TOKA_BASE_TPLANOACOESTROCA* A = l.Plano->GetDAOAcoesExistentes();
      if (A->GetCODNATLANCACAO() > 0) b.SetCodNat(std::to_string(A->GetCODNATLANCACAO()));
      if (prAcoes) prAcoes(b);
      b.SetScriptRedZC470();
      FAplicou.push_back(b.FAplicouChave);
    });
    teste::TTelaPlanoPeriodo t(cPlano);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltRedZ);
    const bool wGravou = r.Execute(false, true);
    TPlanoTrocaLancamentosMGR::RemoveFamiliaScripts(cFamilia);
    for (const auto& m : t.Inconsistencias.LinhasExibicao()) FMensagens.push_back(m);
    for (size_t i = FDialogosVistos; i < FRespostas.Dialogos().size(); ++i) {
      const std::string& d = FRespostas.Dialogos()[i].FMensagem;
      if (d != "Processo de aplicação do plano de trocas finalizado!" && d != "Não foram encontradas ações de troca!")
        FMensagens.push_back(d);
    }
    FDialogosVistos = FRespostas.Dialogos().size();
    return wGravou;
  }
  bool ExecutaNatureza() {
    return Executa([](TDadosScriptRedZVarCFOP& b, const TLinhaPlanoPeriodo&) { b.SetScriptRedZVarCFOP(); });
  }
};

// The nature update of the by-CFOP rows: the rows of the filtered nature of every reading of the
// company take the row's new nature, the other rows and another company's reading keep theirs; a
// second run finds nothing left of that nature. A row without a new nature is not applied.
TEST_F(DadosScriptRedZ, NaturezaDasLinhasPorCFOP) {
  FLeituras->Leitura(cEmp, 1, {{1, c5102, "18"}, {2, c5405, "18"}});
  FLeituras->Leitura(cEmp, 2, {{1, c5102, "12"}}, 20);
  FLeituras->Leitura(cOutraEmp, 1, {{1, c5102, "18"}});
  Linha(1, c5102, [](auto& m) { m.SetCODNATLANCACAO(c6102); });
  const std::vector<std::string> wFinal{
      "7.1.1 6102000 18 0 0", "7.1.2 5405000 18 0 0", "7.2.1 6102000 12 0 0", "9.1.1 5102000 18 0 0"};
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(ExecutaNatureza(), wVez == 1);
    for (const auto& m : FMensagens) ADD_FAILURE() << m;
    EXPECT_EQ(LinhasVarCFOP(), wFinal);
    EXPECT_EQ(FAplicou, wVez == 1 ? std::vector<bool>{true} : std::vector<bool>{});
  }
}

// A plan row without a new nature appends nothing and is not applied.
TEST_F(DadosScriptRedZ, SemNovaNaturezaNadaMuda) {
  FLeituras->Leitura(cEmp, 1, {{1, c5102, "18"}});
  Linha(1, c5102, nullptr);
  const auto wAntes = LinhasVarCFOP();
  Executa([](TDadosScriptRedZVarCFOP& b, const TLinhaPlanoPeriodo& l) {
    const int wAntesDe = l.Script->Count();
    b.SetScriptRedZVarCFOP();
    EXPECT_EQ(l.Script->Count(), wAntesDe);
  });
  EXPECT_EQ(FAplicou, std::vector<bool>{false});
  EXPECT_EQ(LinhasVarCFOP(), wAntes);
  EXPECT_TRUE(LinhasStatus().empty());
}

// Status rows follow a change of nature group only: the row's nature filter, or a nature of its
// list, beginning with another digit than the new nature.
TEST_F(DadosScriptRedZ, StatusSoNaTrocaDeGrupo) {
  const struct {
    const char* Nome;
    int Nova;
    std::vector<int> Lista;
    bool Status;
  } cCasos[] = {
      {"outro grupo", c6102, {}, true},
      {"mesmo grupo, sem lista", c5405, {}, false},
      {"mesmo grupo, lista com outro grupo", c5405, {c5102, c6102}, true},
  };
  int wChave = 0;
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    ++wChave;
    FBanco.Conexao().ExecSQL("delete from OKA_BASE_TPLANOACOESTROCA");
    FBanco.Conexao().ExecSQL("delete from OKA_EMP_TREDZSTATUS");
    FLeituras->Leitura(cEmp, wChave, {{1, c5102, "18"}});
    FLeituras->Leitura(cOutraEmp, wChave, {{1, c5102, "18"}});
    Linha(wChave, c5102, [&](auto& m) { m.SetCODNATLANCACAO(c.Nova); });
    if (!c.Lista.empty()) {
      auto* n = TOKA_BASE_TPLANOACOESTROCACFOPSMGR::CreateMgr(&FDono, true);
      n->CommandText("select * from OKA_BASE_TPLANOACOESTROCACFOPS where 1 = 0");
      for (int wNat : c.Lista) {
        n->Append();
        n->SetCODPLATROCA(cPlano);
        n->SetCHAVE(wChave);
        n->SetCODNAT(wNat);
        n->Post();
      }
    }
    EXPECT_TRUE(ExecutaNatureza());
    for (const auto& m : FMensagens) ADD_FAILURE() << m;
    const std::string k = "7." + std::to_string(wChave);
    EXPECT_EQ(LinhasStatus(), c.Status ? std::vector<std::string>{k + " 4 3"} : std::vector<std::string>{});
    EXPECT_EQ(Linhas("select BDCODNAT from OKA_EMP_TREDZVARCFOP where BDCODEMP = 7 and BDCHAVE = " +
                     std::to_string(wChave)),
              std::vector<std::string>{std::to_string(c.Nova)});
  }
}

// The run's selection may hold conditions on the by-CFOP rows (payment condition, value): the
// status statement, which reads the reading table, takes them in its by-CFOP join, so a reading
// gets its status row only when one of its rows passes them.
TEST_F(DadosScriptRedZ, StatusComCondicoesDasLinhasPorCFOP) {
  FLeituras->Leitura(cEmp, 1, {{1, c5102, "18", "100", 1}});
  FLeituras->Leitura(cEmp, 2, {{1, c5102, "18", "100", 0}}, 20);
  Linha(1, c5102, [](auto& m) { m.SetCODNATLANCACAO(c6102); }, [](TDadosScriptRedZVarCFOP& b) {
    b.SetWhereSql(TTextoSQL("where redz.bddataredz >= '2024-03-01' and  (varcfop.BDCONDPGTO = 1)  and  "
                            "(varcfop.BDCODNAT = 5102000) /*FiltItens*/ "));
  });
  EXPECT_TRUE(ExecutaNatureza());
  for (const auto& m : FMensagens) ADD_FAILURE() << m;
  EXPECT_EQ(LinhasStatus(), std::vector<std::string>{"7.1 4 3"});
}

// Two plan rows in one run: the second starts without the first's payment condition, effective
// and monophasic ICMS.
TEST_F(DadosScriptRedZ, SegundaLinhaNaoHerdaValores) {
  FLeituras->Leitura(cEmp, 1, {{1, c5102, "18"}, {2, c5405, "18"}});
  Linha(1, c5102, [](auto& m) { m.SetCODNATLANCACAO(c6102); }, [](TDadosScriptRedZVarCFOP& b) {
    b.SetCondPgto(2);
    b.SetICMSEfetivo(TTextoSQL("1"));
    b.SetICMSMonofasico(TTextoSQL("2"));
  });
  Linha(2, c5405, [](auto& m) { m.SetCODNATLANCACAO(c6102); });
  std::vector<std::string> wVistos;
  Executa([&](TDadosScriptRedZVarCFOP& b, const TLinhaPlanoPeriodo&) {
    wVistos.push_back(std::to_string(b.FCondPgto) + " " + b.FICMSEfetivo.Texto() + "|" + b.FICMSMonofasico.Texto());
  });
  EXPECT_EQ(wVistos, (std::vector<std::string>{"2 1|2", "-1 |"}));
  EXPECT_EQ(TDadosScriptRedZPadrao::GetIntNull(0), " NULL ");
  EXPECT_EQ(TDadosScriptRedZPadrao::GetIntNull(5102), "5102");
}

// A rebuild of the by-CFOP rows of a reading (the rate filter 18 of nature 5102 changing to 6102):
// the row of the filter goes, the profile's part records the reading's other rows of those natures
// and inserts the new rows; every accounting link and cost-centre row of an old row ends on an
// existing new row of its rate, those of a row kept stay (the links are then made anew by the
// posting of the changed reading that follows the run), the recorded rows are gone, and the
// reading's totals come from its ECF items (0 for a code without items). Another company's
// reading keeps everything; a second run finds no row of the filter left.
TEST_F(DadosScriptRedZ, ReconstrucaoReligaVinculosECentrosDeCusto) {
  FLeituras->Leitura(cEmp, 1, {{1, c5102, "18"}, {2, c5102, "12"}, {3, c5405, "18"}});
  FLeituras->Documento(cEmp, 1, {{0, "100"}, {5, "30"}, {5, "20"}});
  FLeituras->Leitura(cOutraEmp, 1, {{1, c5102, "18"}});
  auto x = [&](const std::string& s) { FBanco.Conexao().ExecSQL(s); };
  // Accounting links and cost-centre rows as the posting of the readings left them.
  const struct {
    int Emp, Lan, Ordem;
  } cVinculos[] = {{cEmp, 501, 1}, {cEmp, 502, 2}, {cEmp, 503, 3}, {cOutraEmp, 504, 1}};
  for (const auto& v : cVinculos) {
    TTextoSQL w("insert into TOL_OKA_EMP_TREDZVARCFOP (BDCHAVECFOP, BDORDEMVARCFOP, BDCODEMP, BDCHAVE) values (1, ");
    w << v.Ordem << ", " << v.Emp << ", " << v.Lan << ")";
    x(w.Texto());
    TTextoSQL c("insert into OKA_EMP_TMOVCCREDZ (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMCC, BDCODCENTRO, BDVALOR) "
                "values (");
    c << v.Emp << ", 1, " << v.Ordem << ", 1, " << v.Lan << ", 10)";
    x(c.Texto());
  }
  Linha(1, c5102, [](auto& m) {
    m.SetCODNATLANCACAO(c6102);
    m.SetALIQICMSFIL(M("18"));
  });
  auto wPassos = [](TDadosScriptRedZVarCFOP& b, const TLinhaPlanoPeriodo& l) {
    b.SetScriptDeleteVariasCFOPNaoContabilizadas("");
    // What the profile builders append here: the reading's old rows recorded, the new rows from its
    // items inserted without order.
    l.Script->Add("insert into TMP_OKA_EMP_TREDZVARCFOP_TROCA (BDCODEMP, BDCHAVE, BDORDEMVARCFOP) select BDCODEMP, "
                  "BDCHAVE, BDORDEMVARCFOP from OKA_EMP_TREDZVARCFOP where BDCODEMP = 7 and BDCHAVE = 1 and "
                  "BDCODNAT in (5102000, 6102000)");
    l.Script->Add("insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDCODNAT, BDALIQICMS, BDVLRCONTAB, BDVLRPIS, "
                  "BDVLRCOFINS) values (7, 1, 6102000, 18, 100, 0, 0)");
    l.Script->Add("insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDCODNAT, BDALIQICMS, BDVLRCONTAB, BDVLRPIS, "
                  "BDVLRCOFINS) values (7, 1, 5102000, 12, 100, 0, 0)");
    b.SetScriptAlteraOrdemVarCFOPOnline();
    b.SetScriptAlteraOrdemVarCFOPCentroDeCusto();
    b.SetScriptDeleteVarCFOPRegAntigoContabilizado();
    b.SetScriptAtualizaCapaReducaoZ();
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Executa(wPassos), wVez == 1);
    for (const auto& m : FMensagens) ADD_FAILURE() << m;
    EXPECT_EQ(LinhasVarCFOP(), (std::vector<std::string>{"7.1.3 5405000 18 0 0", "7.1.4 6102000 18 0 0",
                                                         "7.1.5 5102000 12 0 0", "9.1.1 5102000 18 0 0"}));
    // Link or cost-centre row -> the row it points to, with that row's nature and rate.
    const std::string wDestino =
        " left join OKA_EMP_TREDZVARCFOP v on (v.BDCODEMP = p.BDCODEMP and v.BDCHAVE = p.R and v.BDORDEMVARCFOP = "
        "p.BDORDEMVARCFOP) order by 1";
    // The changed reading is posted again after the run (its links made anew from its rows); no link
    // is left on a row that is gone, and the other company's link stays.
    EXPECT_EQ(Linhas("select p.BDCODEMP || '.' || p.K, p.BDORDEMVARCFOP, v.BDCODNAT, cast(v.BDALIQICMS as integer) "
                     "from (select BDCODEMP, BDCHAVE K, BDCHAVECFOP R, BDORDEMVARCFOP from TOL_OKA_EMP_TREDZVARCFOP) p" +
                     wDestino + " nulls first"),
              (std::vector<std::string>{"9.504 1 5102000 18"}));
    EXPECT_EQ(Linhas("select p.BDCODEMP || '.' || p.K, p.BDORDEMVARCFOP, v.BDCODNAT, cast(v.BDALIQICMS as integer) "
                     "from (select BDCODEMP, BDCODCENTRO K, BDCHAVE R, BDORDEMVARCFOP from OKA_EMP_TMOVCCREDZ) p" +
                     wDestino),
              (std::vector<std::string>{"7.501 4 6102000 18", "7.502 5 5102000 12", "7.503 3 5405000 18",
                                        "9.504 1 5102000 18"}));
    // The reading's exempt, ST and not-taxed totals from its items; the other company's reading
    // keeps its own.
    EXPECT_EQ(Linhas("select BDCODEMP, cast(BDISENTASICMS as numeric(15,2)) I, cast(BDSTICMS as numeric(15,2)) S, "
                     "cast(BDNAOINCIDICMS as numeric(15,2)) N from OKA_EMP_TREDZ order by 1"),
              (std::vector<std::string>{"7 50 0 0", "9 null 99 null"}));
  }
}

// A rate change without a new nature (the reading is not posted again): the accounting links of
// the row that went and of the recorded row end on the new row of the rebuilt nature; the link of
// a reading the filter leaves alone and another company's link stay.
TEST_F(DadosScriptRedZ, MudancaDeAliquotaReligaVinculos) {
  FLeituras->Leitura(cEmp, 1, {{1, c5102, "18"}, {2, c5102, "12"}});
  FLeituras->Leitura(cEmp, 2, {{1, c5405, "18"}}, 20);
  FLeituras->Leitura(cOutraEmp, 1, {{1, c5102, "18"}});
  const struct {
    int Emp, Leitura, Lan, Ordem;
  } cVinculos[] = {{cEmp, 1, 501, 1}, {cEmp, 1, 502, 2}, {cEmp, 2, 503, 1}, {cOutraEmp, 1, 504, 1}};
  for (const auto& v : cVinculos) {
    TTextoSQL w("insert into TOL_OKA_EMP_TREDZVARCFOP (BDCHAVECFOP, BDORDEMVARCFOP, BDCODEMP, BDCHAVE) values (");
    w << v.Leitura << ", " << v.Ordem << ", " << v.Emp << ", " << v.Lan << ")";
    FBanco.Conexao().ExecSQL(w.Texto());
  }
  // The rate action of the row, as the manager resolves it; no nature action.
  Linha(1, c5102, [](auto& m) { m.SetALIQICMSFIL(M("18")); },
        [](TDadosScriptRedZVarCFOP& b) { b.SetAliqICMS(TTextoSQL("cast(12 as numeric(15,4))")); });
  auto wPassos = [](TDadosScriptRedZVarCFOP& b, const TLinhaPlanoPeriodo& l) {
    b.SetScriptDeleteVariasCFOPNaoContabilizadas("");
    l.Script->Add("insert into TMP_OKA_EMP_TREDZVARCFOP_TROCA (BDCODEMP, BDCHAVE, BDORDEMVARCFOP) select BDCODEMP, "
                  "BDCHAVE, BDORDEMVARCFOP from OKA_EMP_TREDZVARCFOP where BDCODEMP = 7 and BDCHAVE = 1 and "
                  "BDCODNAT = 5102000");
    l.Script->Add("insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDCODNAT, BDALIQICMS, BDVLRCONTAB, BDVLRPIS, "
                  "BDVLRCOFINS) values (7, 1, 5102000, 12, 200, 0, 0)");
    b.SetScriptAlteraOrdemVarCFOPOnline();
    b.SetScriptDeleteVarCFOPRegAntigoContabilizado();
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Executa(wPassos), wVez == 1);
    for (const auto& m : FMensagens) ADD_FAILURE() << m;
    EXPECT_EQ(LinhasVarCFOP(),
              (std::vector<std::string>{"7.1.3 5102000 12 0 0", "7.2.1 5405000 18 0 0", "9.1.1 5102000 18 0 0"}));
    EXPECT_EQ(Linhas("select t.BDCODEMP || '.' || t.BDCHAVE K, t.BDCHAVECFOP || '.' || t.BDORDEMVARCFOP L, "
                     "v.BDCODNAT from TOL_OKA_EMP_TREDZVARCFOP t left join OKA_EMP_TREDZVARCFOP v on (v.BDCODEMP = "
                     "t.BDCODEMP and v.BDCHAVE = t.BDCHAVECFOP and v.BDORDEMVARCFOP = t.BDORDEMVARCFOP) order by 1"),
              (std::vector<std::string>{"7.501 1.3 5102000", "7.502 1.3 5102000", "7.503 2.1 5405000",
                                        "9.504 1.1 5102000"}));
  }
}

// The reading's PIS and COFINS totals (the sum of its ECF items) go on its lowest-numbered row among
// those the filter lets through, 0 on the others it updates, rows left out keep theirs; the nature
// is written only for profile B (item totals) of a company that does not generate C490 rows.
TEST_F(DadosScriptRedZ, PISCOFINSNaPrimeiraLinhaFiltrada) {
  const struct {
    const char* Nome;
    bool C425, GeraC490, PISCofins;
    std::vector<std::string> Linhas;
  } cCasos[] = {
      {"perfil A", false, false, true, {"7.1.1 5405000 18 0 0", "7.1.2 5102000 18 3,5 9", "7.1.3 5102000 12 0 0"}},
      {"perfil B sem C490", true, false, true,
       {"7.2.1 5405000 18 0 0", "7.2.2 6102000 18 0 0", "7.2.3 6102000 12 0 0"}},
      {"perfil B com C490, sem PIS e COFINS", true, true, false,
       {"7.3.1 5405000 18 0 0", "7.3.2 5102000 18 0 0", "7.3.3 5102000 12 0 0"}},
  };
  int wChave = 0;
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    ++wChave;
    FBanco.Conexao().ExecSQL("delete from OKA_BASE_TPLANOACOESTROCA");
    FLeituras->Leitura(cEmp, wChave, {{1, c5405, "18"}, {2, c5102, "18"}, {3, c5102, "12"}});
    FLeituras->Documento(cEmp, wChave, {{0, "100", "1", "4"}, {0, "50", "2.5", "5"}});
    FLeituras->Leitura(cOutraEmp, wChave, {{1, c5102, "18"}});
    FLeituras->Documento(cOutraEmp, wChave, {{0, "100", "7", "7"}});
    Linha(wChave, c5102, nullptr, [&](TDadosScriptRedZVarCFOP& b) {
      b.SetCodNat(std::to_string(c6102));
      b.SetGERAC490(c.GeraC490);
      if (c.PISCofins) {
        b.SetVlrPIS(TTextoSQL("1"));
        b.SetVlrCofins(TTextoSQL("1"));
      }
    });
    size_t wAcrescentadas = 0;
    Executa([&](TDadosScriptRedZVarCFOP& b, const TLinhaPlanoPeriodo& l) {
      const int wAntes = l.Script->Count();
      b.SetScriptRedZPISCOFVarCFOP(c.C425);
      wAcrescentadas = static_cast<size_t>(l.Script->Count() - wAntes);
    });
    for (const auto& m : FMensagens) ADD_FAILURE() << m;
    EXPECT_EQ(wAcrescentadas, c.PISCofins || (c.C425 && !c.GeraC490) ? 1u : 0u);
    const std::string k = std::to_string(wChave);
    EXPECT_EQ(Linhas("select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEMVARCFOP K, BDCODNAT, "
                     "cast(BDALIQICMS as numeric(15,2)) A, cast(BDVLRPIS as numeric(15,2)) P, "
                     "cast(BDVLRCOFINS as numeric(15,2)) C from OKA_EMP_TREDZVARCFOP where BDCHAVE = " + k +
                     " order by BDCODEMP, BDORDEMVARCFOP"),
              [&] {
                auto w = c.Linhas;
                w.push_back("9." + k + ".1 5102000 18 0 0");
                return w;
              }());
  }
}

// ECF items as "company.key.item nature rate ICMS PIS COFINS".
std::vector<std::string> ItensECF() {
  return Linhas("select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEMITEM K, BDCODNAT, cast(BDALIQICMS as numeric(15,2)) A, "
                "cast(BDVLRICMS as numeric(15,2)) I, cast(BDVLRPIS as numeric(15,2)) P, cast(BDVLRCOFINS as "
                "numeric(15,2)) C from OKA_EMP_TITEMDOCECF order by BDCODEMP, BDCHAVE, BDORDEMITEM");
}

// By-rate rows as "company.key rate base value".
std::vector<std::string> LinhasVarAliq() {
  return Linhas("select BDCODEMP || '.' || BDCHAVE K, cast(BDALIQICMS as numeric(15,2)) A, cast(BDBASEICMS as "
                "numeric(15,2)) B, cast(BDVLRICMS as numeric(15,2)) V from OKA_EMP_TREDZVARALIQ order by BDCODEMP, "
                "BDCHAVE, BDALIQICMS");
}

// By-CFOP rows as "company.key nature rate accounting base ICMS exempt other", by nature and rate.
std::vector<std::string> TotaisVarCFOP() {
  return Linhas("select BDCODEMP || '.' || BDCHAVE K, BDCODNAT, cast(BDALIQICMS as numeric(15,2)) A, cast(BDVLRCONTAB "
                "as numeric(15,2)) T, cast(BDBASEICMS as numeric(15,2)) B, cast(BDVLRICMS as numeric(15,2)) I, "
                "cast(BDISENTASICMS as numeric(15,2)) E, cast(BDOUTRASICMS as numeric(15,2)) O from "
                "OKA_EMP_TREDZVARCFOP order by BDCODEMP, BDCHAVE, BDCODNAT, BDALIQICMS");
}

// Profile A, a row filtering rate 12 that sets 18: the items at 12 of the filtered nature take
// 18 % and their value; the item at 7 % keeps its own; the by-rate rows are made again from the
// items (100.00 at 18 % gives base 100.00 and value 18.00) and the by-CFOP rows summed from them,
// their totals equal to the reading's items. Another company's reading keeps everything; a second
// run finds no row at 12 left.
TEST_F(DadosScriptRedZ, PerfilANovaAliquota) {
  for (int e : {cEmp, cOutraEmp}) {
    FLeituras->Leitura(e, 1, {{1, c5102, "12", "150"}});
    FLeituras->Documento(e, 1, {{0, "100", "0", "0", c5102, "12", "12"}, {0, "50", "0", "0", c5102, "7", "3.5"}});
  }
  Linha(1, c5102, [](auto& m) { m.SetALIQICMSFIL(M("12")); });
  auto wAcoes = [](TDadosScriptRedZPerfilA& b) {
    b.SetAliqICMS(TTextoSQL("cast(18 as numeric(15,4))"));
    b.SetVlrICMS(TTextoSQL("cast(item.bdvlrtotpro * 18 / 100 as numeric(15,2))"));
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(ExecutaPerfilA(wAcoes), wVez == 1);
    for (const auto& m : FMensagens) ADD_FAILURE() << m;
    EXPECT_EQ(ItensECF(), (std::vector<std::string>{"7.1.1 5102000 18 18 0 0", "7.1.2 5102000 7 3,5 0 0",
                                                    "9.1.1 5102000 12 12 0 0", "9.1.2 5102000 7 3,5 0 0"}));
    EXPECT_EQ(LinhasVarAliq(), (std::vector<std::string>{"7.1 7 50 3,5", "7.1 18 100 18"}));
    EXPECT_EQ(TotaisVarCFOP(), (std::vector<std::string>{"7.1 5102000 7 50 50 3,5 0 0", "7.1 5102000 18 100 100 18 0 0",
                                                         "9.1 5102000 12 150 null null null null"}));
  }
}

// Profile A, rate action 3 (rate zeroed): the rebuilt by-CFOP row of the filtered items has rate 0,
// base 0 and the whole item total in exempt.
TEST_F(DadosScriptRedZ, PerfilAAliquotaZerada) {
  FLeituras->Leitura(cEmp, 1, {{1, c5102, "18", "100"}});
  FLeituras->Documento(cEmp, 1, {{0, "100", "0", "0", c5102, "18", "18"}});
  Linha(1, c5102, [](auto& m) { m.SetALIQICMSACAO(3); });
  EXPECT_TRUE(ExecutaPerfilA([](TDadosScriptRedZPerfilA& b) {
    b.SetAliqICMS(TTextoSQL("cast(0 as numeric(15,4))"));
    b.SetVlrICMS(TTextoSQL("0"));
  }));
  for (const auto& m : FMensagens) ADD_FAILURE() << m;
  EXPECT_EQ(TotaisVarCFOP(), (std::vector<std::string>{"7.1 5102000 0 100 0 0 100 0"}));
  EXPECT_EQ(LinhasVarAliq(), std::vector<std::string>{});
}

// Profile A: a row whose only action is the monophasic ICMS gives a valid update; with
// BDAPLICAACOES "TRUE" the items without PIS and COFINS are left alone.
TEST_F(DadosScriptRedZ, PerfilAMonofasicoEAplicaAcoes) {
  FLeituras->Leitura(cEmp, 1, {{1, c5102, "18", "150"}});
  FLeituras->Documento(cEmp, 1, {{0, "100", "1", "2", c5102, "18", "18"}, {0, "50", "0", "0", c5102, "18", "9"}});
  Linha(1, c5102, [](auto& m) { m.SetAPLICAACOES("true "); });
  EXPECT_TRUE(ExecutaPerfilA([](TDadosScriptRedZPerfilA& b) { b.SetICMSMonofasico(TTextoSQL("cast(4.5 as numeric(15,2))")); }));
  for (const auto& m : FMensagens) ADD_FAILURE() << m;
  EXPECT_EQ(FAplicou, std::vector<bool>{true});
  EXPECT_EQ(Linhas("select BDORDEMITEM, cast(BDICMSMONOFASICO as numeric(15,2)) M from OKA_EMP_TITEMDOCECF order by 1"),
            (std::vector<std::string>{"1 4,5", "2 null"}));
}

// Profile A, the posting action of the row decides where the untaxed group of the rebuilt rows
// goes: 1 exempt, 2 other, a value these rows do not know as without action (the company's rule:
// exempt); the taxed group keeps its base and nothing in exempt or other. Twice gives the same
// rows.
TEST_F(DadosScriptRedZ, PerfilALancarEmIsentasOuOutras) {
  const struct {
    int Acao;
    const char* NaoTributado;
  } cCasos[] = {{1, "40 0 0 40 0"}, {2, "40 0 0 0 40"}, {5, "40 0 0 40 0"}};
  int wChave = 0;
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Acao);
    ++wChave;
    FBanco.Conexao().ExecSQL("delete from OKA_BASE_TPLANOACOESTROCA");
    FLeituras->Leitura(cEmp, wChave, {{1, c5102, "18", "140"}});
    FLeituras->Documento(cEmp, wChave, {{0, "100", "0", "0", c5102, "18", "18"}, {40, "40", "0", "0", c5102, "0", "0"}});
    Linha(wChave, c5102, [&](auto& m) {
      m.SetLANCAREMICMSACAO(c.Acao);
      m.SetALIQICMSFIL(M("18"));
    });
    const std::string k = "7." + std::to_string(wChave);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      // A rate action on the items at 18 % that keeps their rate: the rows are rebuilt (the untaxed
      // item by the pass of the items outside the filter), the reading is not posted again.
      EXPECT_TRUE(ExecutaPerfilA([](TDadosScriptRedZPerfilA& b) { b.SetAliqICMS(TTextoSQL("cast(18 as numeric(15,4))")); }));
      for (const auto& m : FMensagens) ADD_FAILURE() << m;
      std::vector<std::string> wLinhas;
      for (const auto& l : TotaisVarCFOP())
        if (l.rfind(k + " ", 0) == 0) wLinhas.push_back(l);
      EXPECT_EQ(wLinhas, (std::vector<std::string>{k + " 5102000 0 " + c.NaoTributado, k + " 5102000 18 100 100 18 0 0"}));
    }
  }
}


// The Simples Nacional bases of the readings, through the plan manager's own by-CFOP route (entry
// box ticked): a company of federal classification 1 whose row changes 5102 into 6102 gets, for
// the reading's by-CFOP row, one base row of 6102's configuration with the row's accounting value
// (the two rows of 5102 it had are gone) and a status record of the several bases; another
// company's rows stay. Classification 3 keeps the bases as they were. A second run leaves the
// same rows.
TEST_F(DadosScriptRedZ, BasesSimplesNacionalDasLeituras) {
  auto x = [&](const std::string& s) { FBanco.Conexao().ExecSQL(s); };
  x("update TEMPRESAS set BDCOMERCIO = 'TRUE'");
  x("UPDATE OR INSERT INTO OKA_BASE_TJUSTIFICATIVATROCA VALUES (5, 'Natureza com várias notas') MATCHING (BDCODJUS)");
  // Natures 5102 and 6102 in plan 1 (commerce): bases 4 and 6, tax types 11..18 and 21..28.
  for (const auto& [n, b] : {std::pair{c5102, 4}, std::pair{c6102, 6}}) {
    TTextoSQL w("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
                "BDCODBASESN, BDPREPONDERANTE) VALUES (1, ");
    w << n << ", 1, 3, " << b << ", 'TRUE')";
    x(w.Texto());
    for (int i = 1; i <= 8; ++i) {
      TTextoSQL t("INSERT INTO OKA_BASE_TNATOPCONFSN_TRIB (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
                  "BDORDEMTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO) VALUES (1, ");
      t << n << ", 1, 3, " << i << ", " << i << ", " << (b == 4 ? 10 : 20) + i << ")";
      x(t.Texto());
    }
  }
  const auto wBases = [&] {
    return Linhas("select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEMVARCFOP K, BDCODNAT, BDCODBASESN, "
                  "cast(BDVLRBASE as numeric(15,2)) V, BDCODTIPOIMPPIS, BDCODTIPOIMPISS from OKA_EMP_TREDZSN order by "
                  "BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMSNREDZ");
  };
  for (int wEnq : {3, 1}) {
    SCOPED_TRACE(wEnq);
    for (const char* t : {"OKA_EMP_TREDZ", "OKA_EMP_TREDZVARCFOP", "OKA_EMP_TREDZSN", "OKA_EMP_TREDZSTATUS",
                          "OKA_BASE_TPLANOACOESTROCA"})
      x(std::string("delete from ") + t);
    x("update TEMPRESAS set BDCODENQFED = " + std::to_string(wEnq));
    for (int e : {cEmp, cOutraEmp}) {
      FLeituras->Leitura(e, 1, {{1, c5102, "0", "100"}});
      for (int o : {1, 2}) {
        TTextoSQL w("insert into OKA_EMP_TREDZSN (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMSNREDZ, BDCODNAT, "
                    "BDCODBASESN, BDVLRBASE) values (");
        w << e << ", 1, 1, " << o << ", 5102000, 4, 50)";
        x(w.Texto());
      }
    }
    const auto wAntes = wBases();
    Linha(1, c5102, [](auto& m) { m.SetCODNATLANCACAO(c6102); });
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      teste::TTelaPlanoPeriodo t(cPlano);
      t.Lancamento.SetChecked(true);
      TPlanoTrocaLancamentosMGR r(&t.Dono);
      t.Liga(r, tltRedZ);
      r.Execute(false, true);
      for (const auto& m : t.Inconsistencias.LinhasExibicao()) ADD_FAILURE() << m;
      for (size_t i = FDialogosVistos; i < FRespostas.Dialogos().size(); ++i)
        if (const std::string& d = FRespostas.Dialogos()[i].FMensagem;
            d != "Processo de aplicação do plano de trocas finalizado!" && d != "Não foram encontradas ações de troca!")
          ADD_FAILURE() << d;
      FDialogosVistos = FRespostas.Dialogos().size();
      EXPECT_EQ(LinhasVarCFOP(), (std::vector<std::string>{"7.1.1 6102000 0 0 0", "9.1.1 5102000 0 0 0"}));
      if (wEnq == 3) {
        EXPECT_EQ(wBases(), wAntes);
      } else {
        EXPECT_EQ(wBases(), (std::vector<std::string>{"7.1.1 6102000 6 100 21 28", "9.1.1 5102000 4 50 null null",
                                                      "9.1.1 5102000 4 50 null null"}));
        EXPECT_EQ(Linhas("select distinct BDCODEMP || '.' || BDCHAVE from OKA_EMP_TREDZSTATUS where BDCODJUS = 5"),
                  std::vector<std::string>{"7.1"});
      }
      EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    }
  }
}


// Profile A, a row that only changes the nature (5102 into 6102): the items take the new nature and
// the reading's by-CFOP rows are made again from them, the taxed group and the rate-0 group alike
// (the latter with its whole value in exempt). A second run finds nothing of 5102 left and keeps
// the rows; another company's reading keeps its own.
TEST_F(DadosScriptRedZ, PerfilANovaNaturezaRefazLinhaDeAliquotaZero) {
  for (int e : {cEmp, cOutraEmp}) {
    FLeituras->Leitura(e, 1, {{1, c5102, "18", "100"}, {2, c5102, "0", "40"}});
    FLeituras->Documento(e, 1, {{0, "100", "0", "0", c5102, "18", "18"}, {40, "40", "0", "0", c5102, "0", "0"}});
  }
  Linha(1, c5102, [](auto& m) { m.SetCODNATLANCACAO(c6102); });
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(ExecutaPerfilA(nullptr), wVez == 1);
    for (const auto& m : FMensagens) ADD_FAILURE() << m;
    EXPECT_EQ(TotaisVarCFOP(), (std::vector<std::string>{"7.1 6102000 0 40 0 0 40 0", "7.1 6102000 18 100 100 18 0 0",
                                                         "9.1 5102000 0 40 null null null null",
                                                         "9.1 5102000 18 100 null null null null"}));
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
  }
}


// Profile A through the plan manager's own item route (a company of SPED profile A): a row whose
// NCM list names 2203 sets 7 % on the items of the products under it; the item of a product of
// another NCM keeps its 18 %, and the rebuilt by-rate and by-CFOP rows still hold every item's
// amount (its own under its rate). A second run keeps the rows; another company keeps its own.
TEST_F(DadosScriptRedZ, PerfilAListaDeNCM) {
  auto x = [&](const std::string& s) { FBanco.Conexao().ExecSQL(s); };
  x("update TEMPRESAS set BDCODCONFICMSSPED = 1, BDPERFILSPED = 0");
  for (const auto& [n, c] : {std::pair{2203, "2203"}, std::pair{22030000, "22030000"}, std::pair{22041000, "22041000"}}) {
    auto* m = TNCMMGR::CreateMgr(&FDono, true);
    m->CommandText("select * from TNCM where 1 = 0");
    m->Append();
    m->SetNCMPROD(n);
    m->SetCLASSIFICACAO(c);
    m->SetNOMENCM(std::string("NCM ") + c);
    m->Post();
  }
  for (const char* p : {"(7, '11', '22030000')", "(7, '12', '22041000')", "(9, '11', '22030000')", "(9, '12', '22041000')"})
    x(std::string("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDNCMPROD) values ") + p);
  for (int e : {cEmp, cOutraEmp}) {
    FLeituras->Leitura(e, 1, {{1, c5102, "18", "150"}});
    FLeituras->Documento(e, 1, {{0, "100", "0", "0", c5102, "18", "18", 11}, {0, "50", "0", "0", c5102, "18", "9", 12}});
  }
  Linha(1, 0, [](auto& m) {
    teste::ColunaPlano(m, "BDALIQICMSACAO", Variant(4));
    teste::ColunaPlano(m, "BDALIQICMS", Variant(Currency(7)));
    teste::ColunaPlano(m, "BDVALORICMSACAO", Variant(2));
  });
  {
    auto* l = TOKA_BASE_TPLANOACOESTROCA_F11MGR::CreateMgr(&FDono, "NCM", true, false);
    TEdit_Codigo_Search_KVT e(&FDono);
    e.SetMultiplaSelecao(true);
    e.SetSelecionados({2203});
    l->save(cPlano, 1, e);
  }
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    teste::TTelaPlanoPeriodo t(cPlano);
    t.ICMS.SetChecked(true);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltRedZ);
    r.Execute(false, true);
    for (const auto& m : t.Inconsistencias.LinhasExibicao()) ADD_FAILURE() << m;
    EXPECT_EQ(ItensECF(), (std::vector<std::string>{"7.1.1 5102000 7 7 0 0", "7.1.2 5102000 18 9 0 0",
                                                    "9.1.1 5102000 18 18 0 0", "9.1.2 5102000 18 9 0 0"}));
    EXPECT_EQ(LinhasVarAliq(), (std::vector<std::string>{"7.1 7 100 7", "7.1 18 50 9"}));
    EXPECT_EQ(TotaisVarCFOP(), (std::vector<std::string>{"7.1 5102000 7 100 100 7 0 0", "7.1 5102000 18 50 50 9 0 0",
                                                         "9.1 5102000 18 150 null null null null"}));
  }
}

}  // namespace DadosScriptRedZTest
}  // namespace escrita
