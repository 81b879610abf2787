// The plan side of the scripts over stored item lines, on copies of the template database: entries
// stored through the scenario kit as the host stores them, plans stored as the plan screen stores
// them, and the period run driven through the host screen's controls, which now reaches the script
// builders through the families of its item lines. What each builder receives (its expressions read
// back after the run) and the logs are checked here; what the builders append is theirs.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "plans/scripts/DadosScriptF500.h"
#include "plans/scripts/DadosScriptItemLancamento.h"
#include "plans/scripts/DadosScriptLancamento.h"
#include "plans/scripts/DadosScriptRetencaoSer.h"
#include "plans/scripts/DadosScriptSped.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "PlanoTrocaTeste.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace uPlanoTrocaScriptsItemTest {

using teste::ColunaPlano;
using teste::TCenarioLivros;
constexpr int cPlano = 70;

// A plan row of kind prTipo for the nature prNatureza, stored as the plan screen stores it.
void LinhaPlano(TComponent& prDono, int prChave, TTipoLancTroca prTipo, int prNatureza,
                const teste::TAjustePlano& prAjuste = nullptr, int prPlano = cPlano) {
  teste::GravaLinhaPlano(prDono, prPlano, prChave, "", [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    m.SetTIPOLAN(prTipo);
    if (prNatureza) m.SetCODNAT(prNatureza);
    if (prAjuste) prAjuste(m);
  });
}

// Item lines of a company as "key.order=accounting value PIS".
std::vector<std::string> Itens(const char* prTabela, int prEmpresa) {
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  TTextoSQL s("select BDCHAVE, BDORDEM, BDVLRCONTAB, BDVLRPIS from ");
  s.Identificador(prTabela) << " where BDCODEMP = " << prEmpresa << " order by BDCHAVE, BDORDEM";
  q->CommandText(s.Texto(), eaOpen);
  std::vector<std::string> w;
  for (q->First(); !q->Eof(); q->Next())
    w.push_back(q->FieldByName("BDCHAVE").AsString() + "." + q->FieldByName("BDORDEM").AsString() + "=" +
                q->FieldByName("BDVLRCONTAB").AsCurrency().ToFixed(2, '.') + " " +
                q->FieldByName("BDVLRPIS").AsCurrency().ToFixed(2, '.'));
  return w;
}

// The screen of the scenario's company and the test's plan.
struct TTela : teste::TTelaPlanoPeriodo {
  TTela() : TTelaPlanoPeriodo(cPlano) { MarcaCaixasPadrao(); }
  // As an owner that asks nothing: the scenario's apportioned item raises the apportionment
  // question, which the regeneration tests cover.
  void Liga(TPlanoTrocaLancamentosMGR& r, TTipoLancTroca prTipo) {
    TTelaPlanoPeriodo::Liga(r, prTipo);
    r.ModoDono = 2;
  }
};

class PlanoTrocaScriptsItem : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TComponent FDono{nullptr};

  void SetUp() override {
    TOKA_BASE_TPLANOACOESTROCAMGR::RegistraFamiliasScriptsItemLanc();
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
  }

  void x(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  // The dialogs of the last run that report a failure.
  std::vector<std::string> Erros() {
    std::vector<std::string> w;
    for (size_t i = FVistos; i < FRespostas.Dialogos().size(); ++i)
      if (FRespostas.Dialogos()[i].FMensagem.find("Erro") != std::string::npos)
        w.push_back(FRespostas.Dialogos()[i].FMensagem);
    FVistos = FRespostas.Dialogos().size();
    return w;
  }

  // The first column of a query's single row ("<null>" when null).
  std::string Valor(const std::string& prSQL) {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText(prSQL, eaOpen);
    if (q->IsEmpty()) return "<nenhuma linha>";
    return q->Fields(0).IsNull() ? "<null>" : q->Fields(0).AsCurrency().ToFixed(2, '.');
  }

private:
  size_t FVistos = 0;
};

// What the run handed the builders of the last scripted row, as texts to compare between runs.
std::vector<std::string> EntradasDosBuilders(TOKA_BASE_TPLANOACOESTROCAMGR& m) {
  std::vector<std::string> w;
  if (auto* i = m.GetDadosScriptItemLancamento())
    for (const TTextoSQL* t : {&i->FCodCSTICMS, &i->FAliqICMS, &i->FBaseICMS, &i->FVlrICMS, &i->FVlrIPI, &i->FBaseIPI,
                               &i->FVlrPIS, &i->FVlrCofins, &i->FVlrISS, &i->FBaseISS, &i->FIsentasISS, &i->FOutrasISS,
                               &i->FRedBaseICMS})
      w.push_back("item " + t->Texto());
  if (auto* s = m.GetDadosScriptSped())
    for (const TTextoSQL* t : {&s->FCodCSTPIS, &s->FVlrPIS, &s->FBasePIS, &s->FCodCSTCOF, &s->FVlrCofins,
                               &s->FBaseCofins, &s->FIndFrete, &s->FCodNatBC, &s->FCodNatRec})
      w.push_back("sped " + t->Texto());
  if (auto* c = m.GetDadosScriptLancamento())
    w.push_back("cabeçalho " + c->FSerie + " " + std::to_string(c->FCondPgto) + " " + c->FCodNatTroca);
  return w;
}

// A goods entry run: the SPED step runs only for a company with an ICMS SPED configuration (PIS and
// COFINS of the item builder otherwise keep taoNenhum), the IPI box acts only with an IPI
// configuration, an incoming run has no F500 step, the header takes the series as stored (quote
// and all: the builder quotes it), another company's entry stays as it was and a second run hands
// the builders the same inputs.
TEST_F(PlanoTrocaScriptsItem, MercadoriasPelaConfiguracaoDaEmpresa) {
  auto wOutra = TCenarioLivros::DocumentoPadrao();
  wOutra.Chave = 16;
  FCenario->Grava(wOutra);
  FCenario->Transfere(wOutra);
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza, [](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    ColunaPlano(m, "BDVALORPISACAO", 1);
    ColunaPlano(m, "BDVALORCOFINSACAO", 1);
    ColunaPlano(m, "BDVALORIPIACAO", 1);
    ColunaPlano(m, "BDVALORICMSSTACAO", 3);
    ColunaPlano(m, "BDSERIELANCACAO", "D'OESTE");
  });
  const auto wEmpresa = Itens("OKA_EMP_TMOVENTITENS", TCenarioLivros::cEmpresa);
  const auto wDestino = Itens("OKA_EMP_TMOVENTITENS", TCenarioLivros::cEmpresaDestino);
  ASSERT_EQ(wEmpresa.size(), 2u);
  ASSERT_EQ(wDestino.size(), 2u);

  const struct {
    int Sped, IPI;
  } cCasos[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const auto& c : cCasos) {
    SCOPED_TRACE("SPED " + std::to_string(c.Sped) + ", IPI " + std::to_string(c.IPI));
    x("update TEMPRESAS set BDCODCONFICMSSPED = " + std::to_string(c.Sped) +
      ", BDCODCONFIPI = " + std::to_string(c.IPI) + " where BDCODEMP = 7");
    TTela t;
    t.ICMSST.SetChecked(true);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltEntradas);
    std::vector<std::string> wPrimeira;
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      r.Execute(false, true);
      EXPECT_EQ(Erros(), std::vector<std::string>{});
      TOKA_BASE_TPLANOACOESTROCAMGR& m = *r.DAOAcoesTroca();
      // The item builder of the company and kind, on the row.
      TDadosScriptItemLancamento* i = m.GetDadosScriptItemLancamento();
      ASSERT_NE(i, nullptr);
      EXPECT_EQ(i->FChaveTroca, 1);
      EXPECT_EQ(i->FCodEmp, TCenarioLivros::cEmpresa);
      EXPECT_EQ(i->FTipoLan, tltEntradas);
      EXPECT_EQ(i->FVlrPIS.Texto(), "cast(0 as numeric(15,2))");
      EXPECT_EQ(i->FVlrIPI.Texto(), c.IPI > 0 ? "0" : "");
      // An entry's ST not taxed and ICMS withheld change only when the row clears the ST.
      EXPECT_EQ(i->FVALNTRIBST.Texto(), "0");
      EXPECT_EQ(i->FICMSRETENT.Texto(), "0");
      // The SPED builder only with a SPED configuration.
      TDadosScriptSped* s = m.GetDadosScriptSped();
      EXPECT_EQ(s != nullptr, c.Sped > 0);
      if (s) {
        EXPECT_EQ(s->FChaveTroca, 1);
        EXPECT_EQ(s->FVlrPIS.Texto(), "0");
        EXPECT_EQ(s->FVlrCofins.Texto(), "0");
      } else {
        EXPECT_EQ(i->FAcaoVlrPIS, taoNenhum);
        EXPECT_EQ(i->FAcaoVlrCofins, taoNenhum);
      }
      // Incoming entries have no F500 rows.
      EXPECT_EQ(m.GetDadosScriptF500(), nullptr);
      // Withholdings only when a withholding box is ticked.
      EXPECT_EQ(m.GetDadosScriptRetSer(), nullptr);
      TDadosScriptLancamento* h = m.GetDadosScriptLancamento();
      ASSERT_NE(h, nullptr);
      EXPECT_EQ(h->FChaveTroca, 1);
      EXPECT_EQ(h->FSerie, "D'OESTE");
      EXPECT_EQ(h->FCondPgto, -1);
      if (wVez == 1)
        wPrimeira = EntradasDosBuilders(m);
      else
        EXPECT_EQ(EntradasDosBuilders(m), wPrimeira);
    }
    EXPECT_EQ(Itens("OKA_EMP_TMOVENTITENS", TCenarioLivros::cEmpresaDestino), wDestino);
  }
}

// The run's path (its family of item lines, after its own matching and gate) and the manager's
// operation called line by line hand the builders the same inputs.
TEST_F(PlanoTrocaScriptsItem, CaminhoDaExecucaoEChamadaDiretaIguais) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  x("update TEMPRESAS set BDCODCONFICMSSPED = 1, BDCODCONFIPI = 1 where BDCODEMP = 7");
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza, [](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    ColunaPlano(m, "BDVALORPISACAO", 1);
    ColunaPlano(m, "BDVALORIPIACAO", 1);
    ColunaPlano(m, "BDVALORICMSACAO", 1);
    ColunaPlano(m, "BDCSTCOFINSACAO", 4);
    ColunaPlano(m, "BDCODCSTCOFENTACAO", 50);
    ColunaPlano(m, "BDSERIELANCACAO", "D'OESTE");
  });
  TTela t;
  t.ICMS.SetChecked(true);
  TPlanoTrocaLancamentosMGR r(&t.Dono);
  t.Liga(r, tltEntradas);
  r.Execute(false, true);
  EXPECT_EQ(Erros(), std::vector<std::string>{});
  TOKA_BASE_TPLANOACOESTROCAMGR& m = *r.DAOAcoesTroca();
  const auto wPelaExecucao = EntradasDosBuilders(m);
  for (const char* e : {"item 0", "sped 50", "cabeçalho D'OESTE -1 "})
    EXPECT_NE(std::find(wPelaExecucao.begin(), wPelaExecucao.end(), e), wPelaExecucao.end()) << e;

  // The same line handed to the operation, the run's gate forgotten and the builders emptied.
  m.GetListaAcoes()->Clear();
  m.GetDadosScriptItemLancamento()->InicializaVariaveis();
  m.GetDadosScriptSped()->Inicializa(false);
  m.GetDadosScriptLancamento()->Inicializa();
  TParametroFiltroTroca p;
  p.SetiCODEMP(TCenarioLivros::cEmpresa);
  p.SetiCHAVE(15);
  p.SetiORDEM(1);
  p.SetiTIPOLAN(1);
  p.SetiCODNAT(TCenarioLivros::cNatureza);
  {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    TTextoSQL s("select BDCLASSIFICACAO from OKA_BASE_TNATOP where BDCODNAT = ");
    s << TCenarioLivros::cNatureza;
    q->CommandText(s.Texto(), eaOpen);
    p.SetsCLASSNAT(q->Fields(0).AsString());
  }
  TStringList wScript;
  m.AplicaAcoesItemLanc(&r, nullptr, "", r.WhereSql(), tltEntradas, &p, &wScript, &t.Empresa);
  EXPECT_EQ(EntradasDosBuilders(m), wPelaExecucao);
}

// Exits: the F500 step reads the company's EFD Contribuicoes parameters at the run's month (not at
// the workstation's); only then does it set its expressions and wrap the item's PIS in its
// sub-select of the item line. The entries' ST columns stay out of an exit's expressions.
TEST_F(PlanoTrocaScriptsItem, SaidasF500PelosParametrosDoMesDaExecucao) {
  FCenario->Grava(TCenarioLivros::SaidaPadrao());
  LinhaPlano(FDono, 1, tltSaidas, TCenarioLivros::cNaturezaSaida, [](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    ColunaPlano(m, "BDVALORPISACAO", 2);
    ColunaPlano(m, "BDBCPISACAO", 3);
    ColunaPlano(m, "BDVALORICMSSTACAO", 3);
  });
  teste::GravaBaseComposta(FDono, cPlano, 1, tiPIS, true, {"BDSOMANFPROD"});
  auto wParametro = [&](int prEmpresa, int prReferencia) {
    auto* p = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&FDono, true);
    p->CommandText("select * from OKA_INT_TSPED_PIS_COFINS where 1 = 0");
    p->Append();
    p->SetCODEMP(prEmpresa);
    p->SetCODIGO(prReferencia);
    p->SetREFERENCIA(prReferencia);
    p->SetINCTRIB(1);
    p->Post();
  };
  // The workstation stands at June; parameters from April, after the run's month (read at the
  // workstation's month they would be found), and another company's in March.
  struct TReferencia {
    int Antes = TAmbiente::GetReferenciaAtual();
    TReferencia() { TAmbiente::SetReferenciaAtual(202406); }
    ~TReferencia() { TAmbiente::SetReferenciaAtual(Antes); }
  } wJunho;
  wParametro(TCenarioLivros::cEmpresa, 202404);
  wParametro(TCenarioLivros::cEmpresaDestino, 202403);
  for (bool wMarco : {false, true}) {
    SCOPED_TRACE(wMarco ? "parâmetros em março" : "sem parâmetros em março");
    if (wMarco) wParametro(TCenarioLivros::cEmpresa, 202403);
    TTela t;
    t.ICMSST.SetChecked(true);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltSaidas);
    r.Execute(false, true);
    EXPECT_EQ(Erros(), std::vector<std::string>{});
    TOKA_BASE_TPLANOACOESTROCAMGR& m = *r.DAOAcoesTroca();
    TDadosScriptF500* f = m.GetDadosScriptF500();
    ASSERT_NE(f, nullptr);
    TDadosScriptItemLancamento* i = m.GetDadosScriptItemLancamento();
    ASSERT_NE(i, nullptr);
    ASSERT_FALSE(i->FVlrPIS.Vazio());
    // Exits have no ST not taxed or ICMS withheld on entry.
    EXPECT_TRUE(i->FVALNTRIBST.Vazio());
    EXPECT_TRUE(i->FICMSRETENT.Vazio());
    EXPECT_EQ(i->FVlrST.Texto(), "0");
    const bool wSubSelect = i->FVlrPIS.Texto().find("select first 1") != std::string::npos;
    if (wMarco) {
      EXPECT_EQ(f->FChaveTroca, 1);
      // The insert phase comes last, over the exits' items (alias lan).
      EXPECT_NE(f->FVlrPIS.Texto().find("lan.bdordem"), std::string::npos) << f->FVlrPIS.Texto();
      EXPECT_TRUE(wSubSelect) << i->FVlrPIS.Texto();
    } else {
      EXPECT_EQ(f->FChaveTroca, 0);
      EXPECT_TRUE(f->FVlrPIS.Vazio());
      EXPECT_FALSE(wSubSelect) << i->FVlrPIS.Texto();
    }
  }
}

// Withholdings, goods and services alike: the INSS base reduced by the row's rate reads the item's
// accounting value (the item tables have no ICMS base column of their own) and runs over the stored
// item; the nature-of-withholding indicator is the row's, or Null.
TEST_F(PlanoTrocaScriptsItem, RetencoesSobreOValorContabilDoItem) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  FCenario->Grava(TCenarioLivros::ServicoTomadoPadrao());
  const struct {
    TTipoLancTroca Tipo;
    int Natureza, Chave;
    const char* Tabela;
    int Indicador;  // BDRETCODIND_NAT_RET, 0: none
    const char* TextoIndicador;
  } cCasos[] = {
      {tltEntradas, TCenarioLivros::cNatureza, 15, "OKA_EMP_TMOVENTITENS", 0, "Null"},
      {tltServicos, TCenarioLivros::cNaturezaServicoTomado, 35, "OKA_EMP_TMOVSERITENS", 3, "3"},
  };
  int wChave = 0;
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Tabela);
    x("delete from OKA_BASE_TPLANOACOESTROCA where BDCODPLATROCA = " + std::to_string(cPlano));
    LinhaPlano(FDono, ++wChave, c.Tipo, c.Natureza, [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
      ColunaPlano(m, "BDALIQREDBCRETINSS", 11);
      if (c.Indicador) ColunaPlano(m, "BDRETCODIND_NAT_RET", c.Indicador);
    });
    TTela t;
    t.RetGeral.SetChecked(true);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, c.Tipo);
    r.Execute(false, true);
    EXPECT_EQ(Erros(), std::vector<std::string>{});
    TDadosScriptRetencaoSer* w = r.DAOAcoesTroca()->GetDadosScriptRetSer();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->FChaveTroca, wChave);
    EXPECT_EQ(w->FVLRREDINSS.Texto(), "11.0000");
    EXPECT_EQ(w->FCODIND_NAT_RET.Texto(), c.TextoIndicador);
    TTextoSQL s("select ");
    s << w->FVALORBASEINSSRET << " from ";
    s.Identificador(c.Tabela) << " item where item.BDCODEMP = 7 and item.BDCHAVE = " << c.Chave
                              << " and item.BDORDEM = 1";
    EXPECT_EQ(Valor(s.Texto()), "890.00") << w->FVALORBASEINSSRET.Texto();
  }
}

// The applied-exchange log of the item lines, with the marker file that switches it on.
class PlanoTrocaScriptsItemLog : public PlanoTrocaScriptsItem {
protected:
  std::unique_ptr<teste::TPastasLogPlano> FPastas;

  void SetUp() override {
    PlanoTrocaScriptsItem::SetUp();
    FPastas = std::make_unique<teste::TPastasLogPlano>("plano_scripts_item");
  }
  void TearDown() override { FPastas.reset(); }
  static std::vector<std::string> Linhas(const TOKA_BASE_TPLANOACOESTROCAMGR& m) { return teste::LinhasLogPlano(m); }
};

// Called line by line as the run calls it: the first line of a row scripts it; a line matched
// again to the scripted row does not script it again and logs no application; a line no row takes
// is logged as not applied; a plan without rows logs "não aplicado" once, whatever the lines.
TEST_F(PlanoTrocaScriptsItemLog, LinhaRepetidaSemLinhaEPlanoSemLinhas) {
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza);
  TTela t;
  TFiltrosTelaTroca wFiltros(nullptr);
  wFiltros.SetEditckLancamento(&t.Lancamento);
  // The line's values as the run fills them (the nature with its classification, as registered).
  auto wLinha = [&](TParametroFiltroTroca& p, int prChave, int prOrdem, int prNatureza) {
    p.clear();
    p.SetiCODEMP(TCenarioLivros::cEmpresa);
    p.SetiCHAVE(prChave);
    p.SetiORDEM(prOrdem);
    p.SetiTIPOLAN(1);
    p.SetiCODNAT(prNatureza);
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    TTextoSQL s("select BDCLASSIFICACAO from OKA_BASE_TNATOP where BDCODNAT = ");
    s << prNatureza;
    q->CommandText(s.Texto(), eaOpen);
    ASSERT_FALSE(q->IsEmpty());
    p.SetsCLASSNAT(q->Fields(0).AsString());
  };
  TStringList wScript;
  TParametroFiltroTroca p;

  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&FDono, false, false);
  m->SetDAOAcoesExistentes(TCenarioLivros::cEmpresa, 202403, 0, &wFiltros, tltEntradas, cPlano);
  wLinha(p, 15, 1, TCenarioLivros::cNatureza);
  m->AplicaAcoesItemLanc(&FDono, nullptr, "", TTextoSQL(), tltEntradas, &p, &wScript, nullptr);
  TDadosScriptItemLancamento* i = m->GetDadosScriptItemLancamento();
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->FChaveTroca, 1);
  ASSERT_NE(m->GetDadosScriptLancamento(), nullptr);
  EXPECT_EQ(m->GetListaAcoes()->IndexOf("1_ACAOITEMLANC"), 0);
  const auto wDepoisDaPrimeira = Linhas(*m);
  // "Item" and "Lançamento" lines of entry 15.
  ASSERT_EQ(wDepoisDaPrimeira.size(), 2u);
  EXPECT_EQ(wDepoisDaPrimeira[0].rfind("Plano: 70 - Lançamento de entrada: Chave 15 (CFOP: 1) - ", 0), 0u);
  EXPECT_EQ(wDepoisDaPrimeira[1].rfind("Plano: 70 - Lançamento de entrada: Chave 15 (Lançamento) - ", 0), 0u);

  // The second line of the entry: the row is not scripted again.
  i->SetChaveTroca(0);
  wLinha(p, 15, 2, TCenarioLivros::cNatureza);
  m->AplicaAcoesItemLanc(&FDono, nullptr, "", TTextoSQL(), tltEntradas, &p, &wScript, nullptr);
  EXPECT_EQ(i->FChaveTroca, 0);
  EXPECT_EQ(Linhas(*m), wDepoisDaPrimeira);
  EXPECT_EQ(m->GetListaAcoes()->Count(), 1);

  // A line of another nature: no row, logged as such.
  wLinha(p, 16, 2, TCenarioLivros::cNaturezaSaida);
  m->AplicaAcoesItemLanc(&FDono, nullptr, "", TTextoSQL(), tltEntradas, &p, &wScript, nullptr);
  auto wEsperadas = wDepoisDaPrimeira;
  wEsperadas.push_back("Plano: 70 - Lançamento de entrada: Chave 16 (CFOP: 2) - Nenhuma chave aplicada");
  EXPECT_EQ(Linhas(*m), wEsperadas);
  EXPECT_EQ(i->FChaveTroca, 0);

  // A plan without rows.
  TStringList wScriptSemLinhas;
  auto* v = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&FDono, false, false);
  v->SetDAOAcoesExistentes(TCenarioLivros::cEmpresa, 202403, 0, &wFiltros, tltEntradas, cPlano + 1);
  for (int wOrdem : {1, 2}) {
    wLinha(p, 15, wOrdem, TCenarioLivros::cNatureza);
    v->AplicaAcoesItemLanc(&FDono, nullptr, "", TTextoSQL(), tltEntradas, &p, &wScriptSemLinhas, nullptr);
    v->AplicaAcoesItemLancSer(&FDono, nullptr, "", TTextoSQL(), tltServicos, &p, &wScriptSemLinhas, nullptr);
  }
  EXPECT_EQ(Linhas(*v), std::vector<std::string>{"Plano: 71 não aplicado, sem ordens de ações cadastradas"});
  EXPECT_EQ(v->GetDadosScriptItemLancamento(), nullptr);
  EXPECT_EQ(wScriptSemLinhas.Count(), 0);
}

// The SPED families a plan row's model selects, phase by phase: model 11 is taken by the D100
// insert only, a CF-e or D400 model does nothing in an incoming run, a model of no family does
// nothing; every family takes the COFINS code from the row's COFINS action.
TEST_F(PlanoTrocaScriptsItem, ModeloDaLinhaNasFamiliasSped) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  x("update TEMPRESAS set BDCODCONFICMSSPED = 1 where BDCODEMP = 7");
  auto wAcoes = [](int prModelo) {
    return [prModelo](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
      if (prModelo > 0) m.SetModelo(prModelo);
      ColunaPlano(m, "BDORDEMFRETELANCACAO", 2);
      ColunaPlano(m, "BDCSTPISACAO", 4);
      ColunaPlano(m, "BDCODCSTPISENTACAO", 70);
      ColunaPlano(m, "BDCSTCOFINSACAO", 4);
      ColunaPlano(m, "BDCODCSTCOFENTACAO", 50);
    };
  };
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza, wAcoes(0));
  const struct {
    int Chave, Modelo;
    const char *FreteInsert, *FreteUpdate;
  } cCasos[] = {
      {2, 11, "2", ""}, {3, 57, "2", "2"}, {4, 55, "2", "2"}, {5, 6, "null", ""},
      {6, 59, "null", ""}, {7, 13, "null", ""}, {8, 99, "null", ""},
  };
  for (const auto& c : cCasos) LinhaPlano(FDono, c.Chave, tltEntradas, TCenarioLivros::cNatureza, wAcoes(c.Modelo));
  TTela t;
  TPlanoTrocaLancamentosMGR r(&t.Dono);
  t.Liga(r, tltEntradas);
  r.Execute(false, true);
  EXPECT_EQ(Erros(), std::vector<std::string>{});
  TOKA_BASE_TPLANOACOESTROCAMGR& m = *r.DAOAcoesTroca();
  TDadosScriptSped* s = m.GetDadosScriptSped();
  ASSERT_NE(s, nullptr);
  // The row without a model was scripted by the run: its last family is D500.
  EXPECT_EQ(s->FCodCSTCOF.Texto(), "50");
  EXPECT_EQ(s->FCodCSTPIS.Texto(), "70");
  TParametroFiltroTroca p;
  p.SetiTIPOLAN(1);
  for (const auto& c : cCasos) {
    SCOPED_TRACE("modelo " + std::to_string(c.Modelo));
    m.SetDadosSpedAplicaAcoesItemLancInsert(&r, nullptr, c.Chave, r.ListaSqlTroca(), &p, tltEntradas, TTextoSQL(), "");
    EXPECT_EQ(s->FChaveTroca, c.Chave);
    EXPECT_EQ(s->FIndFrete.Texto(), c.FreteInsert);
    if (std::string(c.FreteInsert) == "2") {
      EXPECT_EQ(s->FCodCSTCOF.Texto(), "50");
    }
    m.SetDadosSpedAplicaAcoesItemLancUpdate(&r, nullptr, c.Chave, r.ListaSqlTroca(), &p, tltEntradas, TTextoSQL(), "");
    EXPECT_EQ(s->FIndFrete.Texto(), c.FreteUpdate);
    if (c.Modelo == 6) {
      EXPECT_EQ(s->FCodCSTCOF.Texto(), "50");
    }
  }
}

// Services: the withholding step runs for every row (no withholding box ticked), no SPED or F500
// step even for a company with a SPED configuration; the ISS-exempt and ISS-other amounts, run over
// the stored service item, follow the row's mode, else the nature's, else the company's default.
TEST_F(PlanoTrocaScriptsItem, ServicosIsentasEOutrasDoISS) {
  FCenario->Grava(TCenarioLivros::ServicoTomadoPadrao());
  x("update TEMPRESAS set BDCODCONFICMSSPED = 1 where BDCODEMP = 7");
  const struct {
    int ModoLinha;      // BDLANCAREMISSACAO
    const char* Nat;    // the nature's BDLANEMISENTASOUTRASNAT
    int PadraoEmpresa;  // the company's BDLANBCICMSISEOUT
    const char *Isentas, *Outras;
  } cCasos[] = {
      {1, "2", 1, "1000.00", "0.00"},    {2, "1", 0, "0.00", "1000.00"},
      {0, "1", 1, "1000.00", "0.00"},    {3, "2", 0, "0.00", "1000.00"},
      {0, "null", 0, "1000.00", "0.00"}, {0, "null", 1, "0.00", "1000.00"},
      {0, "null", 2, "<null>", "<null>"},
  };
  int wChave = 0;
  for (const auto& c : cCasos) {
    ++wChave;
    SCOPED_TRACE("linha " + std::to_string(c.ModoLinha) + ", natureza " + c.Nat + ", empresa " +
                 std::to_string(c.PadraoEmpresa));
    x("delete from OKA_BASE_TPLANOACOESTROCA where BDCODPLATROCA = " + std::to_string(cPlano));
    LinhaPlano(FDono, wChave, tltServicos, TCenarioLivros::cNaturezaServicoTomado,
               [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
                 ColunaPlano(m, "BDLANCAREMISSACAO", c.ModoLinha);
                 ColunaPlano(m, "BDBCISSACAO", 1);
               });
    x(std::string("update OKA_BASE_TNATOP set BDLANEMISENTASOUTRASNAT = ") + c.Nat +
      " where BDCODNAT = " + std::to_string(TCenarioLivros::cNaturezaServicoTomado));
    x("update OKA_EMP_TPARLANCAMENTOS set BDLANBCICMSISEOUT = " + std::to_string(c.PadraoEmpresa) +
      " where BDCODEMP = 7");
    ASSERT_EQ(Valor("select count(*) from OKA_EMP_TPARLANCAMENTOS where BDCODEMP = 7"), "1.00");
    TTela t;
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltServicos);
    r.Execute(false, true);
    EXPECT_EQ(Erros(), std::vector<std::string>{});
    TOKA_BASE_TPLANOACOESTROCAMGR& m = *r.DAOAcoesTroca();
    EXPECT_EQ(m.GetDadosScriptSped(), nullptr);
    EXPECT_EQ(m.GetDadosScriptF500(), nullptr);
    TDadosScriptRetencaoSer* w = m.GetDadosScriptRetSer();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->FChaveTroca, wChave);
    EXPECT_TRUE(w->FVALORISSRET.Vazio());
    TDadosScriptItemLancamento* i = m.GetDadosScriptItemLancamento();
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->FChaveTroca, wChave);
    EXPECT_EQ(i->FBaseISS.Texto(), "0");
    auto wSobreItem = [&](const TTextoSQL& e) {
      return Valor("select " + e.Texto() +
                   " from OKA_EMP_TMOVSERITENS item"
                   " where item.BDCODEMP = 7 and item.BDCHAVE = 35 and item.BDORDEM = 1");
    };
    EXPECT_EQ(wSobreItem(i->FIsentasISS), c.Isentas) << i->FIsentasISS.Texto();
    EXPECT_EQ(wSobreItem(i->FOutrasISS), c.Outras) << i->FOutrasISS.Texto();
  }
}


// The selection read in blocks of whole entries writes what the selection read whole writes: the
// same rows matched to the plan's rows in the same order, the same entries, items and postings, the
// same dialogs and the same statements, whatever the block size (one row: each entry its own block;
// three: blocks rounded to whole entries; and one block larger than the period). Each size on its
// own copy of the template, built the same way: seven entries whose keys do not follow their dates,
// and a plan row for the second item of each (by its value), so that a row read twice or missed
// between two blocks changes what the plan's rows see.
TEST(PlanoTrocaBlocosSelecao, BlocosGravamOQueASelecaoInteiraGrava) {
  TOKA_BASE_TPLANOACOESTROCAMGR::RegistraFamiliasScriptsItemLanc();
  struct TResultado {
    std::vector<std::string> Vistas, Linhas, Dialogos, Script;
  };
  auto wRoda = [](int prLinhasPorBloco) {
    TResultado w;
    teste::TBancoTeste wBanco;
    TCenarioLivros wCenario(wBanco.Conexao());
    TRespondedorRoteiro wRespostas;
    TInstalaRespondedor wInstala(wRespostas);
    TComponent wDono(nullptr);
    for (int i = 0; i < 7; ++i) {
      auto d = TCenarioLivros::DocumentoPadrao();
      d.Chave = 15 + (i * 3) % 7;
      d.Numero = std::to_string(4711 + i);
      d.Data = EncodeDate(2024, 3, 5 + i);
      static const char* const cValores[] = {"500", "510", "520", "530", "540", "550", "560"};
      d.Itens[1].Valor = cValores[i];
      wCenario.Grava(d);
      LinhaPlano(wDono, i + 1, tltEntradas, TCenarioLivros::cNatureza, [i](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
        ColunaPlano(m, "BDVLRIGUALA", 500 + 10 * i);
        ColunaPlano(m, "BDVALORPISACAO", 1);
        ColunaPlano(m, "BDVALORICMSACAO", 1);
        ColunaPlano(m, "BDSERIELANCACAO", "B" + std::to_string(i));
      });
    }
    const char* const cFamilia = "teste: blocos";
    TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(cFamilia, [&w](const TLinhaPlanoPeriodo& l) {
      w.Vistas.push_back(std::to_string(l.ChavePlano) + "@" + std::to_string(l.Parametro->GetiCHAVE()) + "." +
                         std::to_string(l.Parametro->GetiORDEM()));
    });
    TTela t;
    t.ICMS.SetChecked(true);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltEntradas);
    r.LinhasPorBloco = prLinhasPorBloco;
    EXPECT_TRUE(r.Execute(false, true)) << prLinhasPorBloco;
    TPlanoTrocaLancamentosMGR::RemoveFamiliaScripts(cFamilia);
    for (const auto& d : wRespostas.Dialogos()) w.Dialogos.push_back(d.FMensagem);
    w.Script = r.ListaSqlTroca()->ToVector();
    for (const char* q : {"select * from OKA_EMP_TMOVENT where BDCODEMP = 7 order by BDCHAVE",
                          "select * from OKA_EMP_TMOVENTITENS where BDCODEMP = 7 order by BDCHAVE, BDORDEM",
                          "select * from OKA_EMP_TMOVENTVARALIQ where BDCODEMP = 7 order by 1, 2, 3, 4",
                          "select BDCODEMP, BDCHAVE, BDDEBITO, BDCREDITO, BDVALOR, BDDATA from QNAB_EMPRESAS_TLAN order by 1, 2"})
      for (const auto& l : teste::Linhas(q)) w.Linhas.push_back(l);
    EXPECT_TRUE(teste::LivrosConferem(wBanco.Conexao()));
    const auto wOrfaos = teste::OrfaosDocumentos(wBanco.Conexao(), TCenarioLivros::cEmpresa);
    EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
    return w;
  };
  const TResultado wInteira = wRoda(0);
  // Each plan row scripted at its entry's second item, the entries in key order.
  EXPECT_EQ(wInteira.Vistas, (std::vector<std::string>{"1@15.2", "6@16.2", "4@17.2", "2@18.2", "7@19.2", "5@20.2",
                                                       "3@21.2"}));
  EXPECT_EQ(wInteira.Dialogos, std::vector<std::string>{"Processo de aplicação do plano de trocas finalizado!"});
  ASSERT_FALSE(wInteira.Linhas.empty());
  for (int wBloco : {1, 3, 1000}) {
    SCOPED_TRACE(wBloco);
    const TResultado b = wRoda(wBloco);
    EXPECT_EQ(b.Vistas, wInteira.Vistas);
    EXPECT_EQ(b.Linhas, wInteira.Linhas);
    EXPECT_EQ(b.Dialogos, wInteira.Dialogos);
    EXPECT_EQ(b.Script, wInteira.Script);
  }
}

}  // namespace uPlanoTrocaScriptsItemTest
}  // namespace escrita
