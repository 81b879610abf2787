// The period run of an exchange plan on copies of the template database: entries and exits stored
// through the scenario kit as the host stores them, a plan stored as the plan screen stores it, and
// the run driven through the host screen's controls. The statements a matched row produces come
// from a family registered by the test under its own name (the builders' families are filled later).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425DBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "plans/engine/uTNCMDBMGR.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/VerificaoDataServico.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConsultaTeste.h"
#include "PlanoTrocaTeste.h"

namespace escrita {
namespace uPlanoTrocaLancamentosTest {

using teste::TCenarioLivros;
constexpr int cPlano = 70;
constexpr const char* cFamilia = "teste: valores marcados";

// The family of the test, registered for one test and removed with it.
class TFamiliaTeste {
public:
  explicit TFamiliaTeste(TFamiliaScriptsPeriodo prFamilia) {
    TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(cFamilia, std::move(prFamilia));
  }
  ~TFamiliaTeste() { TPlanoTrocaLancamentosMGR::RemoveFamiliaScripts(cFamilia); }
};

// The item table of the run's kind.
std::string TabelaItens(const TLinhaPlanoPeriodo& l) {
  switch (l.Execucao->TipoTrocaLancTroca) {
    case tltSaidas: return "OKA_EMP_TMOVSAIITENS";
    case tltServicos: return "OKA_EMP_TMOVSERITENS";
    default: return "OKA_EMP_TMOVENTITENS";
  }
}

// What a builder writes for a scripted plan row: the item lines of the nature of the row, in the
// entries of the run (its entry table), take PIS prValor.
std::string MarcaItem(const TLinhaPlanoPeriodo& l, int prValor) {
  TTextoSQL s("update ");
  s.Identificador(TabelaItens(l)) << " I set BDVLRPIS = " << prValor
                                  << " where exists (select 1 from TMP_OKA_EMP_TPLANOTROCATEMP T where T.BDCODEMP = "
                                     "I.BDCODEMP and T.BDCHAVE = I.BDCHAVE) and I.BDCODNAT = "
                                  << l.Plano->GetDAOAcoesExistentes()->GetCODNAT();
  return s.Texto();
}

// A plan row of kind prTipo for the nature prNatureza, stored as the plan screen stores it.
void LinhaPlano(TComponent& prDono, int prChave, TTipoLancTroca prTipo, int prNatureza,
                const std::function<void(TOKA_BASE_TPLANOACOESTROCAMGR&)>& prAjuste = nullptr, int prPlano = cPlano) {
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&prDono, true, false);
  m->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
  m->Append();
  m->SetCODPLATROCA(prPlano);
  m->SetCHAVE(prChave);
  m->SetTIPOLAN(prTipo);
  m->SetCODNAT(prNatureza);
  if (prAjuste) prAjuste(*m);
  m->AtualizaQtdFiltro();
  m->Post();
}

// Item lines of a company as "key.order=PIS value".
std::vector<std::string> Itens(const char* prTabela, int prEmpresa) {
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  TTextoSQL s("select BDCHAVE, BDORDEM, BDVLRPIS from ");
  s.Identificador(prTabela) << " where BDCODEMP = " << prEmpresa << " order by BDCHAVE, BDORDEM";
  q->CommandText(s.Texto(), eaOpen);
  std::vector<std::string> w;
  for (q->First(); !q->Eof(); q->Next())
    w.push_back(q->FieldByName("BDCHAVE").AsString() + "." + q->FieldByName("BDORDEM").AsString() + "=" +
                q->FieldByName("BDVLRPIS").AsCurrency().ToFixed(2, '.'));
  return w;
}

using TTela = teste::TTelaPlanoPeriodo;

class PlanoTrocaPeriodo : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TComponent FDono{nullptr};

  void SetUp() override {
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
  }

  // Dialog texts shown since the last call.
  std::vector<std::string> Dialogos() {
    std::vector<std::string> w;
    for (size_t i = FVistos; i < FRespostas.Dialogos().size(); ++i) w.push_back(FRespostas.Dialogos()[i].FMensagem);
    FVistos = FRespostas.Dialogos().size();
    return w;
  }

private:
  size_t FVistos = 0;
};

const std::string cFinalizado = "Processo de aplicação do plano de trocas finalizado!";
const std::string cSemAcoes = "Não foram encontradas ações de troca!";

// Each kind selects the item lines of its own entries of the company; the plan row is scripted once
// (at its first line) for all of them; another company's entry (the transferred one) and the other
// kind's entries are untouched; a second run gives the same rows.
TEST_F(PlanoTrocaPeriodo, CadaTipoSelecionaSeusItensEOutraEmpresaFicaIntacta) {
  auto wOutra = TCenarioLivros::DocumentoPadrao();
  wOutra.Chave = 16;
  FCenario->Grava(wOutra);
  FCenario->Transfere(wOutra);
  const auto wDestinoAntes = Itens("OKA_EMP_TMOVENTITENS", TCenarioLivros::cEmpresaDestino);
  ASSERT_FALSE(wDestinoAntes.empty());
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  FCenario->Grava(TCenarioLivros::SaidaPadrao());
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza);
  LinhaPlano(FDono, 2, tltSaidas, TCenarioLivros::cNaturezaSaida);
  const auto wEntradasAntes = Itens("OKA_EMP_TMOVENTITENS", TCenarioLivros::cEmpresa);
  const auto wSaidasAntes = Itens("OKA_EMP_TMOVSAIITENS", TCenarioLivros::cEmpresa);

  std::vector<std::string> wVistas;
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
    wVistas.push_back(std::to_string(l.Parametro->GetiTIPOLAN()) + ":" + std::to_string(l.Parametro->GetiCHAVE()) +
                      "." + std::to_string(l.Parametro->GetiORDEM()) + "@" + std::to_string(l.ChavePlano));
    l.Script->Add(MarcaItem(l, 8));
  });
  const struct {
    bool Saida;
    std::vector<std::string> Vistas;
    const char* Tabela;
    const char* OutraTabela;
  } cCasos[] = {
      {false, {"1:15.1@1"}, "OKA_EMP_TMOVENTITENS", "OKA_EMP_TMOVSAIITENS"},
      {true, {"2:25.1@2"}, "OKA_EMP_TMOVSAIITENS", "OKA_EMP_TMOVENTITENS"},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Saida ? "saídas" : "entradas");
    const auto wOutraAntes = Itens(c.OutraTabela, TCenarioLivros::cEmpresa);
    TTela t;
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, c.Saida);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      wVistas.clear();
      EXPECT_TRUE(r.Execute(false, true));
      EXPECT_EQ(Dialogos(), std::vector<std::string>{cFinalizado});
      EXPECT_EQ(wVistas, c.Vistas);
      const int wChave = c.Saida ? 25 : 15;
      EXPECT_EQ(Itens(c.Tabela, TCenarioLivros::cEmpresa),
                (std::vector<std::string>{std::to_string(wChave) + ".1=8.00", std::to_string(wChave) + ".2=8.00"}));
      EXPECT_EQ(Itens(c.OutraTabela, TCenarioLivros::cEmpresa), wOutraAntes);
      EXPECT_EQ(r.TotLanc(), 2);
      EXPECT_EQ(r.ChaveMin(), wChave);
      EXPECT_EQ(r.ChaveMax(), wChave);
      // The competence of the run's month comes first.
      ASSERT_GE(r.ListaSqlTroca()->Count(), 1);
      EXPECT_EQ((*r.ListaSqlTroca())[0], "EXECUTE PROCEDURE SP_SETA_COMPETENCIA(202403);");
    }
  }
  EXPECT_EQ(Itens("OKA_EMP_TMOVENTITENS", TCenarioLivros::cEmpresaDestino), wDestinoAntes);
  EXPECT_NE(Itens("OKA_EMP_TMOVENTITENS", TCenarioLivros::cEmpresa), wEntradasAntes);
  EXPECT_NE(Itens("OKA_EMP_TMOVSAIITENS", TCenarioLivros::cEmpresa), wSaidasAntes);
  // The run's entries are in its work table (connection-private) for the builders to join.
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText("select BDCODEMP, BDCHAVE from TMP_OKA_EMP_TPLANOTROCATEMP", eaOpen);
  ASSERT_EQ(q->RecordCount(), 1);
  EXPECT_EQ(q->FieldByName("BDCHAVE").AsInteger(), 25);
}

// A service run reads services taken and rendered: each item takes the kind of its note (6 taken,
// 5 rendered), the company's city at the entry's month, and the plan row of its kind.
TEST_F(PlanoTrocaPeriodo, ServicosTomadosEPrestados) {
  FCenario->Grava(TCenarioLivros::ServicoTomadoPadrao());
  FCenario->Grava(TCenarioLivros::ServicoPrestadoPadrao());
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCODCID = 4205407 where BDCODEMP = 7");
  LinhaPlano(FDono, 1, tltServicos, TCenarioLivros::cNaturezaServicoTomado);
  LinhaPlano(FDono, 2, tltServEmi, TCenarioLivros::cNaturezaServicoPrestado);
  const auto wEntradas = Itens("OKA_EMP_TMOVENTITENS", TCenarioLivros::cEmpresa);
  std::vector<std::string> wVistas;
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
    wVistas.push_back(std::to_string(l.Parametro->GetiTIPOLAN()) + ":" + std::to_string(l.Parametro->GetiCHAVE()) +
                      "." + std::to_string(l.Parametro->GetiORDEM()) + "@" + std::to_string(l.ChavePlano) + " cid " +
                      std::to_string(l.Parametro->GetiCODCID()));
    l.Script->Add(MarcaItem(l, 4));
  });
  TTela t;
  TPlanoTrocaLancamentosMGR r(&t.Dono);
  t.Liga(r, false);
  r.TipoTrocaLancTroca = tltServicos;
  {
    TComponent d(nullptr);
    auto* m = TLancamentoServicoMGR::CreateMgr(&d, false, false);
    TTextoSQL w("where ser.BDCODEMP = ");
    w << TCenarioLivros::cEmpresa;
    m->GetConsultaServico(w);
    r.SqlConsultaOriginal = m->GetCommandText();
  }
  ASSERT_TRUE(r.Execute(false, true));
  EXPECT_EQ(wVistas, (std::vector<std::string>{"6:35.1@1 cid 4205407", "5:45.1@2 cid 4205407"}));
  EXPECT_EQ(Itens("OKA_EMP_TMOVSERITENS", TCenarioLivros::cEmpresa),
            (std::vector<std::string>{"35.1=4.00", "35.2=4.00", "45.1=4.00", "45.2=4.00"}));
  EXPECT_EQ(Itens("OKA_EMP_TMOVENTITENS", TCenarioLivros::cEmpresa), wEntradas);
}

// Readings and their rows as the Redução Z screens store them: the reading, its rows by CFOP, its
// product totals, its ECF documents and their items through their managers.
struct TLeiturasRedZ {
  TComponent Dono{nullptr};
  // "yyyy-mm-dd".
  static TDateTime Data(const std::string& prTexto) {
    return EncodeDate(std::stoi(prTexto.substr(0, 4)), std::stoi(prTexto.substr(5, 2)), std::stoi(prTexto.substr(8, 2)));
  }
  void Leitura(int prEmpresa, int prChave, TDateTime prData) {
    auto* r = TOKA_EMP_TREDZMGR::CreateMGR(&Dono, true, false, false);
    r->CommandText("select * from OKA_EMP_TREDZ where 1 = 0");
    r->Append();
    r->FN("BDCODEMP").SetAsInteger(prEmpresa);
    r->FN("BDCHAVE").SetAsInteger(prChave);
    r->FN("BDORDEMMAQ").SetAsInteger(1);
    r->FN("BDDATAREDZ").SetAsDateTime(prData);
    r->FN("BDNUMCUPINI").SetAsInteger(100);
    r->FN("BDNUMCUPFIN").SetAsInteger(200);
    r->Post();
  }
  void PorCFOP(int prEmpresa, int prChave, int prOrdem, int prNatureza) {
    auto* v = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(&Dono, false, false, tpTable, false);
    v->CommandText("select * from OKA_EMP_TREDZVARCFOP where 1 = 0");
    v->Append();
    v->FN("BDCODEMP").SetAsInteger(prEmpresa);
    v->FN("BDCHAVE").SetAsInteger(prChave);
    v->FN("BDORDEMVARCFOP").SetAsInteger(prOrdem);
    v->FN("BDCODNAT").SetAsInteger(prNatureza);
    v->FN("BDCONDPGTO").SetAsInteger(0);
    v->FN("BDVLRCONTAB").SetAsCurrency(Currency(100));
    v->FN("BDALIQICMS").SetAsCurrency(Currency(18));
    v->Post();
  }
  // A product total of 50.25 at 18 %, CST 0, PIS CST 1 of 0.33.
  void TotalProduto(int prEmpresa, int prChave) {
    auto* c = TOKA_EMP_TREDZC425MGR::CreateMgr(&Dono, true, false, false, false);
    c->CommandText("select * from OKA_EMP_TREDZC425 where 1 = 0");
    c->Append();
    c->FN("BDCODEMP").SetAsInteger(prEmpresa);
    c->FN("BDCHAVE").SetAsInteger(prChave);
    c->FN("BDORDEMTOT").SetAsInteger(1);
    c->FN("BDORDEMC425").SetAsInteger(1);
    c->FN("BDCODPROD").SetAsInteger(11);
    c->FN("BDVLRACU").SetAsCurrency(Currency::Parse("50.25"));
    c->FN("BDALIQTOT").SetAsCurrency(Currency(18));
    c->FN("BDCODCSTICMS").SetAsInteger(0);
    c->FN("BDCODCSTPIS").SetAsInteger(1);
    c->FN("BDVLRPIS").SetAsCurrency(Currency::Parse("0.33"));
    c->Post();
  }
  void Documento(int prEmpresa, int prChave, int prParticipante) {
    auto* d = TOKA_EMP_TDOCECFMGR::CreateMGR(&Dono, true, false, false, false);
    d->CommandText("select * from OKA_EMP_TDOCECF where 1 = 0");
    d->Append();
    d->FN("BDCODEMP").SetAsInteger(prEmpresa);
    d->FN("BDCHAVE").SetAsInteger(prChave);
    d->FN("BDORDEMDOCECF").SetAsInteger(1);
    d->FN("BDCODTER").SetAsInteger(prParticipante);
    d->Post();
  }
  void ItemDocumento(int prEmpresa, int prChave, int prOrdem, int prProduto, int prNatureza, const char* prTotal,
                     int prAliq, int prCST) {
    auto* i = TOKA_EMP_TITEMDOCECFMGR::CreateMGR(&Dono, true, false, false, false);
    i->CommandText("select * from OKA_EMP_TITEMDOCECF where 1 = 0");
    i->Append();
    i->FN("BDCODEMP").SetAsInteger(prEmpresa);
    i->FN("BDCHAVE").SetAsInteger(prChave);
    i->FN("BDORDEMDOCECF").SetAsInteger(1);
    i->FN("BDORDEMITEM").SetAsInteger(prOrdem);
    i->FN("BDCODPROD").SetAsInteger(prProduto);
    i->FN("BDCODNAT").SetAsInteger(prNatureza);
    i->FN("BDVLRTOTPRO").SetAsCurrency(Currency::Parse(prTotal));
    i->FN("BDALIQICMS").SetAsFloat(prAliq);
    i->FN("BDCODCSTICMS").SetAsInteger(prCST);
    i->Post();
  }
};

// A Redução Z run of a company without an ICMS SPED configuration reads the per-CFOP rows of its
// readings in the period; a company with one is refused before anything is written.
TEST_F(PlanoTrocaPeriodo, ReducaoZPorCFOP) {
  auto x = [&](const std::string& s) { FBanco.Conexao().ExecSQL(s); };
  // Readings as the Redução Z screen keeps them: the 5th and the 20th of March, and one of April.
  const struct {
    int Chave;
    const char* Data;
  } cLeituras[] = {{1, "2024-03-05"}, {2, "2024-03-20"}, {3, "2024-04-02"}};
  TLeiturasRedZ wLeituras;
  for (const auto& l : cLeituras) {
    wLeituras.Leitura(7, l.Chave, TLeiturasRedZ::Data(l.Data));
    for (int o = 1; o <= 2; ++o) wLeituras.PorCFOP(7, l.Chave, o, o == 1 ? TCenarioLivros::cNaturezaSaida : 5405000);
  }
  LinhaPlano(FDono, 1, tltRedZ, TCenarioLivros::cNaturezaSaida);
  std::vector<std::string> wVistas;
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
    wVistas.push_back(std::to_string(l.Parametro->GetiCHAVE()) + " aliq " +
                      l.Parametro->GetcALIQICMSFIL().ToFixed(0, '.') + " valor " +
                      l.Parametro->GetcVlrIgualA().ToFixed(0, '.'));
    TTextoSQL s(
        "update OKA_EMP_TREDZVARCFOP V set BDVLRPIS = 3 where exists (select 1 from TMP_OKA_EMP_TPLANOTROCATEMP T "
        "where T.BDCODEMP = V.BDCODEMP and T.BDCHAVE = V.BDCHAVE) and V.BDCODNAT = ");
    s << l.Plano->GetDAOAcoesExistentes()->GetCODNAT();
    l.Script->Add(s.Texto());
  });
  for (int wConfig : {0, 1}) {
    SCOPED_TRACE(wConfig);
    x("update TEMPRESAS set BDCODCONFICMSSPED = " + std::to_string(wConfig) + " where BDCODEMP = 7");
    x("update OKA_EMP_TREDZVARCFOP set BDVLRPIS = 0");
    wVistas.clear();
    TTela t;
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, false);
    r.TipoTrocaLancTroca = tltRedZ;
    {
      TComponent d(nullptr);
      auto* m = TOKA_EMP_TREDZMGR::CreateMGR(&d, false, false, false);
      TTextoSQL w("where BDCODEMP = ");
      w << TCenarioLivros::cEmpresa;
      m->GetConsulta(w);
      r.SqlConsultaOriginal = m->GetCommandText();
    }
    // With an ICMS SPED configuration the readings have no ECF items: the first takes the F500
    // route, and their rows by CFOP are read in the second selection, with the same result.
    EXPECT_TRUE(r.Execute(false, true));
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText("select BDCHAVE, BDORDEMVARCFOP from OKA_EMP_TREDZVARCFOP where BDVLRPIS = 3 order by 1, 2", eaOpen);
    std::vector<std::string> wMarcadas;
    for (q->First(); !q->Eof(); q->Next())
      wMarcadas.push_back(q->FieldByName("BDCHAVE").AsString() + "." + q->FieldByName("BDORDEMVARCFOP").AsString());
    if (wConfig == 0)
      EXPECT_EQ(wVistas, (std::vector<std::string>{"1 aliq 18 valor 100"}));
    else
      EXPECT_EQ(wVistas, (std::vector<std::string>{"1 aliq 0 valor 0", "1 aliq 18 valor 100"}));
    EXPECT_EQ(wMarcadas, (std::vector<std::string>{"1.1", "2.1"}));
  }
}

// Readings of a company with an ICMS SPED configuration, as the Redução Z screen keeps them: the
// 5th of March with product totals (plain, by rate and subject to ISS), a C490 row, an ECF document
// with two items and a row by CFOP; the 20th of March with rows by CFOP only; the 2nd of April
// (outside the period) with a product total and an item; and a reading of another company.
class PlanoTrocaPeriodoRedZ : public PlanoTrocaPeriodo {
protected:
  void SetUp() override {
    PlanoTrocaPeriodo::SetUp();
    auto x = [&](const std::string& s) { FBanco.Conexao().ExecSQL(s); };
    const struct {
      int Empresa, Chave;
      const char* Data;
      bool Detalhe;
    } cLeituras[] = {{7, 1, "2024-03-05", true}, {7, 2, "2024-03-20", false}, {7, 3, "2024-04-02", true},
                     {9, 1, "2024-03-05", true}};
    for (const auto& l : cLeituras) {
      FLeituras.Leitura(l.Empresa, l.Chave, TLeiturasRedZ::Data(l.Data));
      FLeituras.PorCFOP(l.Empresa, l.Chave, 1, 5102000);
      if (!l.Detalhe) continue;
      FLeituras.TotalProduto(l.Empresa, l.Chave);
      FLeituras.Documento(l.Empresa, l.Chave, 5);
      FLeituras.ItemDocumento(l.Empresa, l.Chave, 1, 11, 5102000, "40.5", 12, 0);
      if (l.Chave != 1 || l.Empresa != 7) continue;
      // The totals by rate and subject to ISS and the analytical rows have no table-bound manager
      // outside the reading's screen: stored as that screen leaves them.
      x("insert into OKA_EMP_TREDZC425ALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDORDEMTOT, BDORDEMC425, BDCODPROD, "
        "BDVLRACU, BDALIQTOT) values (7, 1, 1, 1, 2, 12, 30, 7)");
      x("insert into OKA_EMP_TREDZC425ALIQISS (BDCODEMP, BDCHAVE, BDORDEMISS, BDORDEMTOT, BDORDEMC425, BDCODPROD, "
        "BDVLRACU) values (7, 1, 1, 1, 3, 13, 20)");
      x("insert into OKA_EMP_TREDZC490 (BDCODEMP, BDCHAVE, BDORDEMTOT, BDCODNAT, BDCODCSTICMS, BDALIQTOT) values "
        "(7, 1, 1, 5933000, 41, 0)");
      FLeituras.ItemDocumento(7, 1, 2, 12, 5405000, "9.5", 0, 60);
    }
  }

  TLeiturasRedZ FLeituras;

  void Perfil(int prPerfil) {
    FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCODCONFICMSSPED = 1, BDPERFILSPED = " + std::to_string(prPerfil) +
                             " where BDCODEMP = 7");
  }

  // The rows of a selection as "reading route order value CST".
  static std::vector<std::string> Linhas(const std::string& prSQL, const std::string& prOrdem,
                                         const std::string& prValor) {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText("select * from (" + prSQL + ") S order by S.BDCODEMP, S.BDCHAVE, 2, 3", eaOpen);
    std::vector<std::string> w;
    for (q->First(); !q->Eof(); q->Next()) {
      const bool wF500 = Trim(q->FieldByName("BDF500").AsString()) == "TRUE";
      std::string l = q->FieldByName("BDCODEMP").AsString() + "." + q->FieldByName("BDCHAVE").AsString();
      if (wF500) {
        l += " F500";
      } else {
        l += " " + q->FieldByName(prOrdem).AsString() + " " + q->FieldByName(prValor).AsCurrency().ToFixed(2, '.') +
             " cst " + q->FieldByName("BDCODCSTICMS").AsString();
      }
      w.push_back(l);
    }
    std::sort(w.begin(), w.end());
    return w;
  }
};

// Each route takes exactly its rows of the company and the period: the product totals (the ISS ones
// with the CST of the reading's C490 row of nature 5933000) and the C490 rows for profiles B and C,
// the ECF items for profile A; a reading without them once, for the F500 route; and, in the second
// selection, the rows by CFOP of those readings only.
TEST_F(PlanoTrocaPeriodoRedZ, CadaRotaSelecionaSuasLinhas) {
  const struct {
    int Perfil;
    const char *Ordem, *Valor;
    std::vector<std::string> Esperadas;
  } cCasos[] = {
      {tpPB, "BDORDEMC425", "BDVLRACU", {"7.1 0 0.00 cst 41", "7.1 1 50.25 cst 0", "7.1 2 30.00 cst ", "7.1 3 20.00 cst 41", "7.2 F500"}},
      {tpPC, "BDORDEMC425", "BDVLRACU", {"7.1 0 0.00 cst 41", "7.1 1 50.25 cst 0", "7.1 2 30.00 cst ", "7.1 3 20.00 cst 41", "7.2 F500"}},
      {tpPA, "BDORDEMITEM", "BDVLRTOTPRO", {"7.1 1 40.50 cst 0", "7.1 2 9.50 cst 60", "7.2 F500"}},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Perfil);
    Perfil(c.Perfil);
    TTela t;
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltRedZ);
    r.Execute(true, true);
    EXPECT_EQ(Linhas(r.ListaSql().GetSQL(), c.Ordem, c.Valor), c.Esperadas);
    // The second selection: the rows by CFOP of the reading without detail rows.
    ASSERT_FALSE(r.SelecaoPorCFOPSped().empty());
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText("select BDCODEMP, BDCHAVE, BDORDEMVARCFOP from (" + r.SelecaoPorCFOPSped() + ") S", eaOpen);
    std::vector<std::string> w;
    for (q->First(); !q->Eof(); q->Next())
      w.push_back(q->FieldByName("BDCODEMP").AsString() + "." + q->FieldByName("BDCHAVE").AsString() + "." +
                  q->FieldByName("BDORDEMVARCFOP").AsString());
    EXPECT_EQ(w, (std::vector<std::string>{"7.2.1"}));
  }
}

// The screen's filters on the detail routes: the nature filters the ECF items (profile A) but not
// the product totals (profiles B and C), whose statements stay valid with only its marker; a
// participant keeps only the items of its documents (readings and product totals have none); with
// the company generating C490 records the product totals carry their nature.
TEST_F(PlanoTrocaPeriodoRedZ, FiltrosDaTelaNasRotasDeDetalhe) {
  FBanco.Conexao().ExecSQL("update OKA_EMP_TREDZC425 set BDCODNAT = 5102000");
  const struct {
    const char* Nome;
    int Perfil;
    std::function<void(TTela&)> Ajuste;
    const char *Ordem, *Valor;
    std::vector<std::string> Esperadas;
  } cCasos[] = {
      {"natureza, perfil B", tpPB, [](TTela& t) { t.Natureza.SetText("5405000"); }, "BDORDEMC425", "BDVLRACU",
       {"7.1 0 0.00 cst 41", "7.1 1 50.25 cst 0", "7.1 2 30.00 cst ", "7.1 3 20.00 cst 41", "7.2 F500"}},
      {"natureza, perfil A", tpPA, [](TTela& t) { t.Natureza.SetText("5405000"); }, "BDORDEMITEM", "BDVLRTOTPRO",
       {"7.1 2 9.50 cst 60", "7.2 F500"}},
      {"participante, perfil A", tpPA, [](TTela& t) { t.Participante.SetValor(5); }, "BDORDEMITEM", "BDVLRTOTPRO",
       {"7.1 1 40.50 cst 0", "7.1 2 9.50 cst 60"}},
      {"outro participante, perfil A", tpPA, [](TTela& t) { t.Participante.SetValor(6); }, "BDORDEMITEM",
       "BDVLRTOTPRO", {}},
      {"participante, perfil C", tpPC, [](TTela& t) { t.Participante.SetValor(5); }, "BDORDEMC425", "BDVLRACU", {}},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    Perfil(c.Perfil);
    TTela t;
    c.Ajuste(t);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltRedZ);
    r.Execute(true, true);
    EXPECT_EQ(Linhas(r.ListaSql().GetSQL(), c.Ordem, c.Valor), c.Esperadas);
  }
  // The nature of the product totals, when the company generates C490 records.
  Perfil(tpPB);
  FBanco.Conexao().ExecSQL("update TEMPRESAS set BDGERAC490 = 'TRUE' where BDCODEMP = 7");
  TTela t;
  TPlanoTrocaLancamentosMGR r(&t.Dono);
  t.Liga(r, tltRedZ);
  r.Execute(true, true);
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText("select BDCODNAT from (" + r.ListaSql().GetSQL() + ") S where S.BDTIPOC425 = '1'", eaOpen);
  ASSERT_FALSE(q->Eof());
  EXPECT_EQ(q->FieldByName("BDCODNAT").AsInteger(), 5102000);
}

// The run reaches the families once per plan row and route, with the line's values in the filter
// parameter; the entry table holds the readings of the company and period; a second run the same.
TEST_F(PlanoTrocaPeriodoRedZ, FamiliasPorRotaUmaVezPorLinhaDoPlano) {
  LinhaPlano(FDono, 1, tltRedZ, 0);
  std::vector<std::string> wVistas;
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
    static const char* const cRotas[] = {"item", "prod", "itemser", "prodser", "C425", "C470", "VarCFOP", "F500"};
    const TParametroFiltroTroca& p = *l.Parametro;
    wVistas.push_back(std::string(cRotas[l.Rota]) + " " + std::to_string(p.GetiCODEMP()) + "." +
                      std::to_string(p.GetiCHAVE()) + " ordem " + std::to_string(p.GetiORDEM()) + " prod " +
                      std::to_string(p.GetiCODPROD()) + " nat " + std::to_string(p.GetiCODNAT()) + " aliq " +
                      p.GetcALIQICMSFIL().ToFixed(2, '.') + " valor " + p.GetcVlrIgualA().ToFixed(2, '.'));
    TTextoSQL s("update OKA_EMP_TREDZ V set BDNUMCOO = ");
    s << static_cast<int>(l.Rota) << " where exists (select 1 from TMP_OKA_EMP_TPLANOTROCATEMP T "
      << "where T.BDCODEMP = V.BDCODEMP and T.BDCHAVE = V.BDCHAVE) and V.BDNUMCOO is null";
    l.Script->Add(s.Texto());
  });
  const struct {
    int Perfil;
    std::vector<std::string> Vistas;
  } cCasos[] = {
      {tpPB,
       {"C425 7.1 ordem 0 prod 0 nat 0 aliq 0.00 valor 0.00", "F500 7.2 ordem 0 prod 0 nat -1 aliq 0.00 valor 0.00",
        "VarCFOP 7.2 ordem 0 prod 0 nat 5102000 aliq 18.00 valor 100.00"}},
      {tpPA,
       {"C470 7.1 ordem 1 prod 11 nat 5102000 aliq 12.00 valor 40.50",
        "F500 7.2 ordem 0 prod 0 nat -1 aliq 0.00 valor 0.00",
        "VarCFOP 7.2 ordem 0 prod 0 nat 5102000 aliq 18.00 valor 100.00"}},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Perfil);
    Perfil(c.Perfil);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      FBanco.Conexao().ExecSQL("update OKA_EMP_TREDZ set BDNUMCOO = null");
      wVistas.clear();
      TTela t;
      TPlanoTrocaLancamentosMGR r(&t.Dono);
      t.Liga(r, tltRedZ);
      r.Execute(false, true);
      const auto wDialogos = Dialogos();
      ASSERT_FALSE(wDialogos.empty());
      EXPECT_EQ(wDialogos.back(), "Processo de aplicação do plano de trocas finalizado!");
      EXPECT_EQ(wVistas, c.Vistas);
      std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
      q->CommandText("select BDCODEMP, BDCHAVE, BDNUMCOO from OKA_EMP_TREDZ order by 1, 2", eaOpen);
      std::vector<std::string> w;
      for (q->First(); !q->Eof(); q->Next())
        w.push_back(q->FieldByName("BDCODEMP").AsString() + "." + q->FieldByName("BDCHAVE").AsString() + "=" +
                    q->FieldByName("BDNUMCOO").AsString());
      // The first route scripted marks the readings of the company and period; another company's
      // reading and the reading of April stay untouched.
      EXPECT_EQ(w, (std::vector<std::string>{"7.1=" + std::to_string(c.Perfil == tpPA ? rppRedZC470 : rppRedZC425),
                                             "7.2=" + std::to_string(c.Perfil == tpPA ? rppRedZC470 : rppRedZC425),
                                             "7.3=", "9.1="}));
    }
  }
}

// A plan that takes 12 % to 18 % leaves readings with two totals of 18 %: the run merges them into
// one total per rate, numbered 1..n within each reading (a total the plan did not touch keeps its
// rate and moves to its new order), the details follow their total; another company's reading and a
// reading without repeated rates stay as they were; a second run changes nothing.
TEST_F(PlanoTrocaPeriodo, ReducaoZTotaisDeMesmaAliquotaUnidos) {
  auto x = [&](const std::string& s) { FBanco.Conexao().ExecSQL(s); };
  // Totals as "order rate base value", each with one detail of the same base and value (the second
  // total of reading 2 with two details, the first of reading 1 with none: it keeps its own figures).
  const struct {
    int Empresa, Chave;
    std::vector<std::string> Totais;
  } cLeituras[] = {
      {7, 1, {"1 7 100 7", "2 12 200 24", "3 18 300 54"}},
      {7, 2, {"1 18 40 7.2", "2 12 60 7.2", "3 7 10 0.7"}},
      {7, 3, {"1 12 50 6", "2 12 70 8.4"}},
      {7, 4, {"1 7 20 1.4", "2 18 30 5.4"}},
      {9, 1, {"1 7 100 7", "2 12 200 24", "3 18 300 54"}},
  };
  TLeiturasRedZ wLeituras;
  for (const auto& l : cLeituras) {
    wLeituras.Leitura(l.Empresa, l.Chave, TLeiturasRedZ::Data("2024-03-05"));
    wLeituras.PorCFOP(l.Empresa, l.Chave, 1, TCenarioLivros::cNaturezaSaida);
    for (const auto& t : l.Totais) {
      int o = 0;
      char ca[16], cb[16], cv[16];
      ASSERT_EQ(std::sscanf(t.c_str(), "%d %15s %15s %15s", &o, ca, cb, cv), 4);
      const Currency a = Currency::Parse(ca), b = Currency::Parse(cb), v = Currency::Parse(cv);
      TTextoSQL s("insert into OKA_EMP_TREDZVARALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDBASEICMS, BDBASEREDICMS, "
                  "BDALIQICMS, BDVLRICMS) values (");
      s << l.Empresa << ", " << l.Chave << ", " << o << ", " << b << ", " << b << ", " << a << ", " << v << ")";
      x(s.Texto());
      const int wDetalhes = l.Chave == 2 && o == 2 ? 2 : l.Empresa == 7 && l.Chave == 1 && o == 1 ? 0 : 1;
      for (int d = 1; d <= wDetalhes; ++d) {
        TTextoSQL c("insert into OKA_EMP_TREDZC425ALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDORDEMTOT, BDORDEMC425, "
                    "BDCODPROD, BDVLRACU, BDALIQTOT, BDBASEICMS, BDVLRICMS) values (");
        const Currency wBase = Currency::FromRaw(b.Raw() / wDetalhes), wValor = Currency::FromRaw(v.Raw() / wDetalhes);
        c << l.Empresa << ", " << l.Chave << ", " << o << ", 1, " << d << ", " << 10 + o << ", " << wBase << ", " << a
          << ", " << wBase << ", " << wValor << ")";
        x(c.Texto());
      }
    }
  }
  // The company writes C490 records: the details keep their ICMS columns.
  x("update TEMPRESAS set BDGERAC490 = 'TRUE' where BDCODEMP = 7");
  LinhaPlano(FDono, 1, tltRedZ, TCenarioLivros::cNaturezaSaida);
  // What the rate change of the plan leaves: the totals of 12 % and their details at 18 %.
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
    const char* cSel = " where exists (select 1 from TMP_OKA_EMP_TPLANOTROCATEMP T where T.BDCODEMP = V.BDCODEMP "
                       "and T.BDCHAVE = V.BDCHAVE) and ";
    l.Script->Add(std::string("update OKA_EMP_TREDZC425ALIQ V set BDALIQTOT = 18") + cSel + "V.BDALIQTOT = 12");
    l.Script->Add(std::string("update OKA_EMP_TREDZVARALIQ V set BDALIQICMS = 18, BDVLRICMS = BDBASEICMS * 0.18") +
                  cSel + "V.BDALIQICMS = 12");
  });
  const std::vector<std::string> cTotais = {
      "7 1 1 7 100 7",    "7 1 2 18 500 78",  "7 2 1 18 100 14,4", "7 2 2 7 10 0,7",
      "7 3 1 18 120 14,4", "7 4 1 7 20 1,4",   "7 4 2 18 30 5,4",   "9 1 1 7 100 7",
      "9 1 2 12 200 24",  "9 1 3 18 300 54"};
  const std::vector<std::string> cDetalhes = {
      "7 1 2 1 12 18 200", "7 1 2 2 13 18 300", "7 2 1 1 11 18 40", "7 2 1 2 12 18 30",
      "7 2 1 3 12 18 30",  "7 2 2 1 13 7 10",   "7 3 1 1 11 18 50",  "7 3 1 2 12 18 70", "7 4 1 1 11 7 20",
      "7 4 2 1 12 18 30",  "9 1 1 1 11 7 100",  "9 1 2 1 12 12 200", "9 1 3 1 13 18 300"};
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    TTela t;
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltRedZ);
    r.Execute(false, true);
    const auto wDialogos = Dialogos();
    ASSERT_FALSE(wDialogos.empty());
    EXPECT_EQ(wDialogos.back(), cFinalizado) << wDialogos.front();
    EXPECT_EQ(teste::Linhas("select BDCODEMP, BDCHAVE, BDORDEMICMS, BDALIQICMS, BDBASEICMS, BDVLRICMS from "
                            "OKA_EMP_TREDZVARALIQ order by 1, 2, 3"),
              cTotais);
    EXPECT_EQ(teste::Linhas("select BDCODEMP, BDCHAVE, BDORDEMICMS, BDORDEMC425, BDCODPROD, BDALIQTOT, BDVLRACU from "
                            "OKA_EMP_TREDZC425ALIQ order by 1, 2, 3, 4"),
              cDetalhes);
  }
}

// The NCM list of a plan row stands for its subtree: the company's products under it go to the
// run's work table, another company's do not. A plan row with a participant list, run alone, puts
// only its participants' entries in the run's entry table, while the counts take the whole selection.
TEST_F(PlanoTrocaPeriodo, ProdutosDaListaDeNCMEEntradasDosParticipantes) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza);
  const struct {
    int Codigo;
    const char* Classificacao;
  } cNCMs[] = {{22, "22"}, {2203, "2203"}, {22030000, "22030000"}, {22041000, "22041000"}};
  for (const auto& n : cNCMs) {
    auto* m = TNCMMGR::CreateMgr(&FDono, true);
    m->CommandText("select * from TNCM where 1 = 0");
    m->Append();
    m->SetNCMPROD(n.Codigo);
    m->SetCLASSIFICACAO(n.Classificacao);
    m->SetNOMENCM(std::string("NCM ") + n.Classificacao);
    m->Post();
  }
  // The products come from the host's product registry.
  for (const char* p : {"(7, 'P1', '22030000', 3)", "(7, 'P2', '22041000', null)", "(7, 'P3', '2203', null)",
                        "(9, 'P4', '22030000', null)"})
    FBanco.Conexao().ExecSQL(std::string("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDNCMPROD, BDCODTIPI) values ") +
                             p);
  auto wLista = [&](const char* prCampo, std::vector<int> prCodigos) {
    auto* l = TOKA_BASE_TPLANOACOESTROCA_F11MGR::CreateMgr(&FDono, prCampo, true, false);
    TEdit_Codigo_Search_KVT e(&FDono);
    e.SetMultiplaSelecao(true);
    e.SetSelecionados(std::move(prCodigos));
    l->save(cPlano, 1, e);
  };
  wLista("NCM", {2203});
  wLista("PARTICIPANTE", {TCenarioLivros::cParticipante});
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) { l.Script->Add(MarcaItem(l, 1)); });
  for (bool wSoALinha : {false, true}) {
    SCOPED_TRACE(wSoALinha);
    TTela t;
    if (wSoALinha) t.Chave.SetValor(1);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, false);
    r.Execute(false, true);
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText(
        "select BDCODEMP, BDCODPLATROCA, BDCHAVE, BDCODPROD, BDCODTIPI from TMP_OKA_TPLANOTROCA_NCM_PROD order by 4",
        eaOpen);
    std::vector<std::string> w;
    for (q->First(); !q->Eof(); q->Next())
      w.push_back(q->FieldByName("BDCODEMP").AsString() + " " + q->FieldByName("BDCODPLATROCA").AsString() + "." +
                  q->FieldByName("BDCHAVE").AsString() + " " + q->FieldByName("BDCODPROD").AsString() + " " +
                  q->FieldByName("BDCODTIPI").AsString());
    EXPECT_EQ(w, (std::vector<std::string>{"7 70.1 P1 3", "7 70.1 P3 "}));
    q->CommandText("select count(*) as N from TMP_OKA_EMP_TPLANOTROCATEMP", eaOpen);
    // The entry has no participant: with the row alone it is not the row's.
    EXPECT_EQ(q->FieldByName("N").AsInteger(), wSoALinha ? 0 : 1);
    EXPECT_EQ(r.TotLanc(), 2);
  }
}

// The screen's filters enter the selection as typed values: a value that is not a whole number
// stops the run before anything is written.
TEST_F(PlanoTrocaPeriodo, FiltrosDaTelaTipados) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza);
  int wChamadas = 0;
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
    ++wChamadas;
    l.Script->Add(MarcaItem(l, 5));
  });
  const auto wAntes = Itens("OKA_EMP_TMOVENTITENS", TCenarioLivros::cEmpresa);
  const std::string cErro = "Erro na aplicação do plano de trocas!\rErro: ";
  const struct {
    const char* Nome;
    std::function<void(TTela&)> Prepara;
    int Linhas;           // plan rows scripted
    std::string Dialogo;  // the run's last dialog
  } cCasos[] = {
      {"sem filtro", [](TTela&) {}, 1, cFinalizado},
      {"doc. inicial igual", [](TTela& t) { t.DocIni.SetText("4711"); }, 1, cFinalizado},
      {"doc. inicial acima", [](TTela& t) { t.DocIni.SetText(" 4712 "); }, 0, cSemAcoes},
      {"doc. final abaixo", [](TTela& t) { t.DocFim.SetText("4710"); }, 0, cSemAcoes},
      {"doc. final não numérico", [](TTela& t) { t.DocFim.SetText("12; x"); }, 0,
       cErro + "Número final do documento inválido: \"12; x\" não é um número inteiro."},
      {"lista de documentos", [](TTela& t) { t.Documentos.Add("4711"); }, 1, cFinalizado},
      {"lista com outro documento", [](TTela& t) { t.Documentos.Add("4712"); }, 0, cSemAcoes},
      {"lista não numérica", [](TTela& t) { t.Documentos.Add("12; x"); }, 0,
       cErro + "Número do documento inválido: \"12; x\" não é um número inteiro."},
      {"lista e doc. final", [](TTela& t) {
         t.Documentos.Add("4711");
         t.DocFim.SetText("4700");
       },
       0, cSemAcoes},
      {"chave inicial", [](TTela& t) { t.ChaveIni.SetText("15"); }, 1, cFinalizado},
      {"chave inicial acima", [](TTela& t) { t.ChaveIni.SetText("16"); }, 0, cSemAcoes},
      {"chave final abaixo", [](TTela& t) { t.ChaveFim.SetText("14"); }, 0, cSemAcoes},
      {"natureza do item", [](TTela& t) { t.Natureza.SetText("1102000"); }, 1, cFinalizado},
      {"outra natureza", [](TTela& t) { t.Natureza.SetText("5102000"); }, 0, cSemAcoes},
      {"natureza não numérica", [](TTela& t) { t.Natureza.SetText("1102' or 1=1"); }, 0,
       cErro + "Natureza de operação inválido: \"1102' or 1=1\" não é um número inteiro."},
      {"valor igual", [](TTela& t) { t.VlrIgual.SetVale(Currency(1500)); }, 1, cFinalizado},
      {"valor diferente", [](TTela& t) { t.VlrIgual.SetVale(Currency::Parse("1500,01")); }, 0, cSemAcoes},
      {"valor menor que", [](TTela& t) { t.VlrMenor.SetVale(Currency(1500)); }, 0, cSemAcoes},
      {"valor maior que", [](TTela& t) { t.VlrMaior.SetVale(Currency(1499)); }, 1, cFinalizado},
      {"condição de pagamento", [](TTela& t) {
         t.Pagamento.AddItem("À vista", nullptr);
         t.Pagamento.AddItem("A prazo", nullptr);
         t.Pagamento.SetItemIndex(1);
       },
       0, cSemAcoes},
      {"participantes sem o da nota", [](TTela& t) {
         t.Participante.SetMultiplaSelecao(true);
         t.Participante.SetSelecionados({TCenarioLivros::cParticipante, 46});
       },
       0, cSemAcoes},
      {"fora do período", [](TTela& t) { t.DataIni.SetData(EncodeDate(2024, 3, 6)); }, 0, cSemAcoes},
      {"SAT não numérico", [](TTela& t) { t.SAT.SetText("1 or 1=1"); }, 0,
       cErro + "Equipamento SAT inválido: \"1 or 1=1\" não é um número inteiro."},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    TTela t;
    c.Prepara(t);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, false);
    wChamadas = 0;
    const bool wGravou = r.Execute(false, true);
    EXPECT_EQ(wChamadas, c.Linhas);
    const auto wDialogos = Dialogos();
    ASSERT_FALSE(wDialogos.empty());
    EXPECT_EQ(wDialogos.back(), c.Dialogo);
    EXPECT_EQ(wGravou, c.Dialogo == cFinalizado);
    if (!wGravou) {
      EXPECT_EQ(Itens("OKA_EMP_TMOVENTITENS", TCenarioLivros::cEmpresa), wAntes);
    }
    // Back as it was for the next case.
    FBanco.Conexao().ExecSQL("update OKA_EMP_TMOVENTITENS set BDVLRPIS = 0 where BDCODEMP = 7");
  }
}

// What a row hands the matching: the PIS and COFINS of the SPED record of the entry's model when the
// company keeps an ICMS SPED configuration, and the rate of the several-rate line when the item's
// own rate is 0. An item yields one row per several-rate line. Plan rows that ask for a rate, or
// for PIS and COFINS to be there, tell what each row carried.
TEST_F(PlanoTrocaPeriodo, ParametrosDaLinhaPeloModeloEPelaAliquota) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  const int N = TCenarioLivros::cNatureza;
  LinhaPlano(FDono, 1, tltEntradas, N, [](auto& m) {
    m.SetALIQICMSFIL(Currency(12));
    m.SetAPLICAACOES("TRUE");
  });
  LinhaPlano(FDono, 2, tltEntradas, N, [](auto& m) { m.SetALIQICMSFIL(Currency(18)); });
  LinhaPlano(FDono, 3, tltEntradas, N);
  // The transport record of the entry, as its screen saves it, and the entry's model.
  auto* d = TOKA_EMP_TD100ENTMGR::CreateMgr(&FDono, true);
  d->Append();
  d->SetCODEMP(TCenarioLivros::cEmpresa);
  d->SetCHAVE(15);
  d->SetVLRPIS(0.40);
  d->SetVLRCOFINS(1.85);
  d->Post();
  FBanco.Conexao().ExecSQL("update OKA_EMP_TMOVENT set BDMODELO = 57 where BDCODEMP = 7 and BDCHAVE = 15");
  // The rates a plan left on item 1: two several-rate lines, the item's own rate 0.
  for (const char* v : {"(7, 15, 1, 1, 12)", "(7, 15, 1, 2, 18)"})
    FBanco.Conexao().ExecSQL(
        std::string("insert into OKA_EMP_TMOVENTVARALIQ (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMICMS, BDALIQICMS) values ") +
        v);
  std::vector<std::string> wVistas;
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
    const auto* p = l.Parametro;
    wVistas.push_back("@" + std::to_string(l.ChavePlano) + " item " + std::to_string(p->GetiORDEM()) + " aliq " +
                      p->GetcALIQICMSFIL().ToFixed(2, '.') + " pis " + Currency(p->GetdVlrPIS()).ToFixed(2, '.') +
                      " cofins " + Currency(p->GetdVlrCofins()).ToFixed(2, '.') + " modelo " +
                      std::to_string(p->GetiMODELO()));
    l.Script->Add(MarcaItem(l, 1));
  });
  const struct {
    int Config;
    std::vector<std::string> Vistas;
  } cCasos[] = {
      // Without the SPED configuration the line carries no PIS: row 1 refuses it.
      {0, {"@3 item 1 aliq 12.00 pis 0.00 cofins 0.00 modelo 57", "@2 item 1 aliq 18.00 pis 0.00 cofins 0.00 modelo 57"}},
      {1,
       {"@1 item 1 aliq 12.00 pis 0.40 cofins 1.85 modelo 57", "@2 item 1 aliq 18.00 pis 0.40 cofins 1.85 modelo 57",
        "@3 item 2 aliq 0.00 pis 0.40 cofins 1.85 modelo 57"}},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Config);
    FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCODCONFICMSSPED = " + std::to_string(c.Config) +
                             " where BDCODEMP = 7");
    wVistas.clear();
    TTela t;
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, false);
    EXPECT_TRUE(r.Execute(false, true));
    EXPECT_EQ(wVistas, c.Vistas);
    EXPECT_EQ(r.TotLanc(), 3);
  }
}

TEST_F(PlanoTrocaPeriodo, SoMontarASelecaoNaoGravaNada) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza);
  int wChamadas = 0;
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo&) { ++wChamadas; });
  TTela t;
  t.Natureza.SetText("1102000");
  TPlanoTrocaLancamentosMGR r(&t.Dono);
  t.Liga(r, false);
  EXPECT_FALSE(r.Execute(true, true));
  EXPECT_EQ(wChamadas, 0);
  EXPECT_TRUE(Dialogos().empty());
  ASSERT_GT(r.ListaSql().Count(), 0);
  const std::string wWhere = r.ListaSql()[r.ListaSql().Count() - 1];
  EXPECT_NE(wWhere.find(" /*FiltItens*/ and  (entitens.BDCODNAT = 1102000) /*FiltItens*/ "), std::string::npos)
      << wWhere;
  // Cancelled documents are left out of the consultation and its order is cut.
  const std::string wSQL = r.ListaSql().GetSQL();
  EXPECT_NE(wSQL.find("NOT IN (2, 3, 4, 5)"), std::string::npos);
  EXPECT_EQ(UpperCase(wSQL).find("ORDER BY"), std::string::npos);
}

TEST(PlanoTrocaPeriodoConsulta, OrdemCortadaEMarcadorRetirado) {
  const struct {
    std::string Entrada;
    std::string Saida;
  } cCasos[] = {
      {"select a from (select b from X /*where_mov*/) /*plano_troca*/ ent ORDER BY BDCODEMP , BDCHAVE/*marcador_troca*/",
       "select a from (select b from X  and (COALESCE(BDCODSITNF, 0) NOT IN (2, 3, 4, 5))/*where_mov*/) "
       "/*plano_troca*/ ent "},
      // The exits' token after the marker: the joins before the marker and the query from the token on.
      {"select a from T ent /*marcador_troca*/ (x) ent where 1 = 1", "select a from T ent ) ent where 1 = 1"},
      {"select a from X ent /*marcador_troca*/ order by bdcodemp desc, bdchave", "select a from X ent "},
      {"select * from X ent /*marcador_troca*/ ORDER BY BDCODEMP, BDCHAVE",
       "select * from X ent  ORDER BY BDCODEMP, BDCHAVE"},
  };
  for (const auto& c : cCasos) EXPECT_EQ(TPlanoTrocaLancamentosMGR::EditaConsulta(c.Entrada, false), c.Saida);
}

// Repeated statements run once, at the place of their last occurrence; statements differing in
// letter case are different statements.
TEST_F(PlanoTrocaPeriodo, ScriptsRepetidosUmaVezComCaixaDistinta) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza);
  const std::string A = "update OKA_EMP_TMOVENTITENS set BDOBSERVACAO = 'a' where BDCODEMP = 7 and BDCHAVE = 15";
  const std::string B = "update OKA_EMP_TMOVENTITENS set BDOBSERVACAO = 'b' where BDCODEMP = 7 and BDCHAVE = 15";
  const std::string C = "update OKA_EMP_TMOVENTITENS set BDOBSERVACAO = 'A' where BDCODEMP = 7 and BDCHAVE = 15";
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
    l.Script->Add(A);
    l.Script->Add(B);
    l.Script->Add(A);
    l.Script->Add(C);
  });
  TTela t;
  TPlanoTrocaLancamentosMGR r(&t.Dono);
  t.Liga(r, false);
  ASSERT_TRUE(r.Execute(false, true));
  EXPECT_EQ(r.ListaSqlTroca()->ToVector(),
            (std::vector<std::string>{"EXECUTE PROCEDURE SP_SETA_COMPETENCIA(202403);",
                                      "delete from TMP_OKA_EMP_TREDZVARCFOP_TROCA;", B, A, C}));
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText("select distinct BDOBSERVACAO from OKA_EMP_TMOVENTITENS where BDCODEMP = 7", eaOpen);
  EXPECT_EQ(q->FieldByName("BDOBSERVACAO").AsString(), "A");
}

// A failing statement rolls everything back and the run reports failure; an aborted reading stops
// and writes nothing; no statement at all is said so.
TEST_F(PlanoTrocaPeriodo, FalhaEAbortoNaoGravamNada) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza);
  const auto wAntes = Itens("OKA_EMP_TMOVENTITENS", TCenarioLivros::cEmpresa);
  const struct {
    const char* Nome;
    std::function<void(const TLinhaPlanoPeriodo&)> Familia;
    int Linhas;
    std::string Dialogo;
  } cCasos[] = {
      {"comando com erro",
       [](const TLinhaPlanoPeriodo& l) {
         l.Script->Add(MarcaItem(l, 3));
         l.Script->Add("update OKA_EMP_TMOVENTITENS set BDNAOEXISTE = 1");
       },
       1, "Erro na aplicação do plano de trocas!\rErro: "},
      {"abortado no primeiro item",
       [](const TLinhaPlanoPeriodo& l) {
         l.Script->Add(MarcaItem(l, 3));
         l.Plano->SetMensagemTrocaAbortada("Baixa agrupada recusada.");
         l.Plano->SetTrocaAbortada(trocaAbortar);
       },
       1, "Processo de aplicação do plano de trocas abortado!"},
      {"nenhum comando", [](const TLinhaPlanoPeriodo&) {}, 1, cSemAcoes},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    int wLinhas = 0;
    TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
      ++wLinhas;
      c.Familia(l);
    });
    TTela t;
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, false);
    EXPECT_FALSE(r.Execute(false, true));
    EXPECT_EQ(wLinhas, c.Linhas);
    const auto wDialogos = Dialogos();
    ASSERT_EQ(wDialogos.size(), 1u);
    EXPECT_EQ(wDialogos[0].substr(0, c.Dialogo.size()), c.Dialogo);
    EXPECT_EQ(Itens("OKA_EMP_TMOVENTITENS", TCenarioLivros::cEmpresa), wAntes);
  }
}

// The abort state left by a builder stops the reading: the plan row of the next line is never
// scripted, and nothing is written.
TEST_F(PlanoTrocaPeriodo, AbortoParaALeitura) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza, [](auto& m) { m.SetVLRIGUALA(Currency(1000)); });
  LinhaPlano(FDono, 2, tltEntradas, TCenarioLivros::cNatureza);
  const auto wAntes = Itens("OKA_EMP_TMOVENTITENS", TCenarioLivros::cEmpresa);
  for (bool wAborta : {false, true}) {
    SCOPED_TRACE(wAborta);
    std::vector<int> wLinhas;
    TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
      wLinhas.push_back(l.ChavePlano);
      l.Script->Add(MarcaItem(l, 6));
      if (wAborta) l.Plano->SetTrocaAbortada(trocaAbortar);
    });
    TTela t;
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, false);
    EXPECT_EQ(r.Execute(false, true), !wAborta);
    EXPECT_EQ(wLinhas, (wAborta ? std::vector<int>{1} : std::vector<int>{1, 2}));
    if (wAborta) {
      EXPECT_EQ(Dialogos(), std::vector<std::string>{"Processo de aplicação do plano de trocas abortado!"});
      EXPECT_EQ(Itens("OKA_EMP_TMOVENTITENS", TCenarioLivros::cEmpresa), wAntes);
    } else {
      EXPECT_EQ(Dialogos(), std::vector<std::string>{cFinalizado});
      FBanco.Conexao().ExecSQL("update OKA_EMP_TMOVENTITENS set BDVLRPIS = 0 where BDCODEMP = 7");
    }
  }
}

// A row refused by its builder (the user said "Não") before it appended anything: the run says it
// was aborted, not that no action was found, and writes the reason in the run's log.
TEST_F(PlanoTrocaPeriodo, AbortoSemComandosEDitoAbortado) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza);
  const auto wAntes = Itens("OKA_EMP_TMOVENTITENS", TCenarioLivros::cEmpresa);
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) { l.Plano->SetTrocaAbortada(trocaAbortar); });
  TTela t;
  TPlanoTrocaLancamentosMGR r(&t.Dono);
  t.Liga(r, false);
  EXPECT_FALSE(r.Execute(false, true));
  EXPECT_EQ(Dialogos(), std::vector<std::string>{"Processo de aplicação do plano de trocas abortado!"});
  EXPECT_EQ(Itens("OKA_EMP_TMOVENTITENS", TCenarioLivros::cEmpresa), wAntes);
}

// The kind of person of the row: the entry's supplier is a legal person (CNPJ of 14 digits), so a
// row for legal persons takes its entry and a row for natural persons does not.
TEST_F(PlanoTrocaPeriodo, TipoDePessoaDoParticipante) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  {
    auto* h = TLancamentoEntradaMGR::CreateMgr(&FDono, true);
    h->CommandText("select * from OKA_EMP_TMOVENT where BDCODEMP = 7 and BDCHAVE = 15");
    h->Edit();
    h->FN("BDCODTER").SetAsInteger(TCenarioLivros::cParticipante);
    h->Post();
  }
  for (int wTipo : {1, 2}) {
    SCOPED_TRACE(wTipo);
    FBanco.Conexao().ExecSQL("delete from OKA_BASE_TPLANOACOESTROCA");
    LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza,
               [&](auto& m) { m.FieldByName("BDTERPJPF").SetAsInteger(wTipo); });
    std::vector<int> wLinhas;
    TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) { wLinhas.push_back(l.ChavePlano); });
    TTela t;
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, false);
    r.Execute(false, true);
    Dialogos();
    EXPECT_EQ(wLinhas, (wTipo == 1 ? std::vector<int>{1} : std::vector<int>{}));
  }
}

// Row keys are numbered per plan: a run over every plan of the company (no plan on the screen)
// scripts row 1 of each plan, not only of the first one met.
TEST_F(PlanoTrocaPeriodo, MesmaChaveEmDoisPlanosDaEmpresa) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  for (const char* v : {"(7, 70, 202401, 1)", "(7, 71, 202401, 2)"})
    FBanco.Conexao().ExecSQL(std::string("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, "
                                         "BDORDEM) values ") + v);
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza, [](auto& m) { m.SetVLRIGUALA(Currency(1000)); });
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza, nullptr, 71);
  std::vector<std::string> wVistas;
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
    wVistas.push_back(std::to_string(l.Plano->GetPlanoAtual()->BDCODPLATROCA) + "." + std::to_string(l.ChavePlano) +
                      "@" + std::to_string(l.Parametro->GetiORDEM()));
  });
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    wVistas.clear();
    TTela t(0);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, false);
    r.Execute(false, true);
    EXPECT_EQ(wVistas, (std::vector<std::string>{"70.1@1", "71.1@2"}));
    Dialogos();
  }
}

// The run is recognised by its class name by the re-accounting of the entries.
TEST(PlanoTrocaPeriodoClasse, CriadaPeloNome) {
  RegistraPlanoTrocaLancamentos();
  RegistraPlanoTrocaLancamentos();
  std::unique_ptr<TComponent> w(TClassRegistry::CreateByName("TPlanoTrocaLancamentosMGR", nullptr));
  ASSERT_NE(w, nullptr);
  EXPECT_NE(dynamic_cast<TPlanoTrocaLancamentosMGR*>(w.get()), nullptr);
  // The families of the item lines, the product lines and the Reducao Z readings are registered
  // once each, and no test's family is left registered.
  TOKA_BASE_TPLANOACOESTROCAMGR::RegistraFamiliasScriptsItemLanc();
  TOKA_BASE_TPLANOACOESTROCAMGR::RegistraScriptsProduto();
  TOKA_BASE_TPLANOACOESTROCAMGR::RegistraScriptsProduto();
  const auto wFamilias = TPlanoTrocaLancamentosMGR::FamiliasScripts();
  for (const char* f : {"plano: itens de mercadorias", "plano: itens de serviços", "plano: linhas de produto",
                        "plano: leituras da redução Z"})
    EXPECT_EQ(std::count(wFamilias.begin(), wFamilias.end(), f), 1) << f;
  for (const auto& f : wFamilias) EXPECT_NE(f, cFamilia);
}

// The selection of services dates them as the service entries are dated everywhere else.
TEST(PlanoTrocaSelecao, DataDosServicosComoNoResto) {
  EXPECT_EQ(TPlanoTrocaLancamentosMGR::CampoDataServicoSelecao().Texto(),
            TVerificaoDataServico::GetSQLCampoDataServico("lanfil"));
}

}  // namespace uPlanoTrocaLancamentosTest
}  // namespace escrita
