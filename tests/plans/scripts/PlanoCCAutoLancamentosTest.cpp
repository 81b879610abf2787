// The automatic cost-centre plan applied again by a period run to the stored exit items a plan row
// changes: exits saved through the header and item managers, their cost-centre lines through the
// item's cost-centre manager, the plan row as the plan screen stores it and the real item families
// of the run. The plan reaches exactly the items the row selects (its species filter holds a quote),
// writes the lines an import session writes for the same item and plan, replaces them on a second
// run, leaves another company alone and logs its decisions in the plan's log file; the run's
// question asks the same procedure over the same keys.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "entries/costcentres/uAplicaPlanoCCAuto.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "plans/engine/PlanoTrocaTeste.h"
#include "plans/scripts/LancamentosPlanoTeste.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/UsuarioMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConsultaTeste.h"
#include "support/ConferenciaLivros.h"
#include "platform/kvt/dao/SQLMGR.h"
#include <algorithm>

namespace escrita {
namespace PlanoCCAutoLancamentosTest {

using teste::TCenarioLivros;
constexpr int cPlano = 77;
constexpr int cPlanoCC = 3;
constexpr int cCentros = 5;
constexpr int cNovaNatureza = 5949000;
constexpr int cOutraNatureza = 5405000;
const char* const cEspecie = "NF'E";
const char* const cPerguntaCC =
    "Existem lançamentos com CC, ao optar em efetuar a troca, o CC será utilizado conforme plano do CC automático, se "
    "houver.\rDeseja continuar a troca?";

class PlanoCCAutoLancamentos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  std::unique_ptr<teste::TPastasLogPlano> FPastas;
  TComponent FDono{nullptr};
  size_t FVistos = 0;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    TOKA_BASE_TPLANOACOESTROCAMGR::RegistraFamiliasScriptsItemLanc();
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
    FPastas = std::make_unique<teste::TPastasLogPlano>("plano_cc_auto_lancamentos");
    // The run accounts the changed entries again: none of the natures posts.
    SQL("update OKA_BASE_TNATOP set BDCONTABILIZA = 'FALSE'");
    teste::NovaNaturezaPlano(FDono, cNovaNatureza);
    teste::NovaNaturezaPlano(FDono, cOutraNatureza);
    SQL("update OKA_BASE_TNATOP set BDCONTABILIZA = 'FALSE'");
    // Both companies keep cost-centre plan 5 and apply automatic plan 3 from January 2024.
    for (int e : {TCenarioLivros::cEmpresa, TCenarioLivros::cEmpresaDestino}) {
      SQL("update or insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODCENTROS) values (" + std::to_string(e) +
          ", 202401, " + std::to_string(cCentros) + ") matching (BDCODEMP, BDREFEMP)");
      SQL("update TEMPRESAS_REF set BDCODCENTROS = " + std::to_string(cCentros) + " where BDCODEMP = " +
          std::to_string(e));
      SQL("update or insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDCODPLANOCCAUTO) values (" +
          std::to_string(e) + ", 202401, " + std::to_string(cPlanoCC) + ") matching (BDCODEMP, BDREFEMP)");
    }
    SQL("insert into OKA_BASE_TPLANOCCAUTOMATICO (BDCODPLANOCCAUTO, BDCODCENTRO) values (3, 5)");
    for (const char* c : {"(5, 71, 'ADMINISTRATIVO', 1)", "(5, 72, 'VENDAS', 1)", "(5, 73, 'PRODUCAO', 1)"})
      SQL(std::string("update or insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA) values ") + c +
          " matching (BDCODCENTRO, BDCODTPCC)");
    // Key 1: exits of the new nature, 60% and 40% following the movement; key 2: exits of payment
    // condition 1 (the filter stores the condition plus one), all of it on account 73.
    ChaveCC(1, ", BDCODNATFIL", ", " + std::to_string(cNovaNatureza), {{71, "60"}, {72, "40"}});
    ChaveCC(2, ", BDCONDPGTOFIL", ", 2", {{73, "100"}});
  }
  void TearDown() override { FPastas.reset(); }

  void ChaveCC(int prChave, const std::string& prColunas, const std::string& prValores,
               const std::vector<std::pair<int, const char*>>& prAcoes, const std::string& prMov = "BDMOVSAIFIL") {
    SQL("insert into OKA_BASE_TPLANOFILTROSCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, " + prMov + prColunas +
        ") values (3, " + std::to_string(prChave) + ", 'TRUE'" + prValores + ")");
    int wOrdem = 0;
    for (const auto& [c, p] : prAcoes)
      SQL("insert into OKA_BASE_TPLANOACOESCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDORDEM, BDCODCENTRO, BDCODTPCC, "
          "BDPERCENT, BDLANCACONFORMEMOV, BDLANCADEB, BDLANCACRED) values (3, " +
          std::to_string(prChave) + ", " + std::to_string(++wOrdem) + ", 5, " + std::to_string(c) + ", " + p +
          ", 'TRUE', 'FALSE', 'FALSE')");
  }

  void Saida(int prEmpresa, int prChave, const char* prEspecie, const std::vector<std::pair<int, const char*>>& prItens) {
    teste::GravaSaidaPlano(FDono, prEmpresa, prChave, prItens, prEspecie);
  }

  // The item's cost-centre line typed on its screen: the whole value, debit, on account 72.
  void LinhaCC(int prEmpresa, int prChave, int prOrdem, const char* prValor) {
    std::unique_ptr<TOKA_EMP_TMOVCCSAIMGR> m(TOKA_EMP_TMOVCCSAIMGR::CreateMgr(nullptr));
    m->SetEmpresa(prEmpresa);
    m->SetBDChave(prChave);
    m->SetBDOrdem(prOrdem);
    TOKA_EMP_TMOVCCPADRAO& l = m->AdicionaLinha(cCentros, 'D', Currency(100));
    l.BDORDEM = prOrdem;
    l.BDCODTPCC = 72;
    l.BDVALOR = Currency::Parse(prValor);
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    TContabilizacaoMGR c(q.get(), 100);
    m->GravaLinhas(c);
    TEscopoTransacao t(FBanco.Conexao());
    c.ExecutaInsert_Adicional();
    t.Commit();
  }

  // The plan row over the company's exits of the sale's nature and species cEspecie: a new nature
  // (prNovaNatureza) or only payment condition 1.
  void LinhaPlano(bool prNovaNatureza) {
    teste::GravaLinhaPlano(FDono, cPlano, 1, "", [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
      m.SetTIPOLAN(tltSaidas);
      m.SetCODNAT(TCenarioLivros::cNaturezaSaida);
      teste::ColunaPlano(m, "BDESPECIE", cEspecie);
      if (prNovaNatureza)
        teste::ColunaPlano(m, "BDCODNATLANCACAO", cNovaNatureza);
      else
        teste::ColunaPlano(m, "BDCONDPGTOACAO", 1);
    });
  }

  // A run over the company's exits of March 2024 as the screen starts it; prModoDono 2 asks nothing.
  std::vector<std::string> Executa(int prModoDono, std::vector<std::string>* prScript = nullptr) {
    teste::TTelaPlanoPeriodo t(cPlano);
    t.MarcaCaixasPadrao();
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltSaidas);
    r.ModoDono = prModoDono;
    r.Execute(false, true);
    EXPECT_EQ(t.Inconsistencias.LinhasExibicao(), std::vector<std::string>{});
    if (prScript) *prScript = r.ListaSqlTroca()->ToVector();
    std::vector<std::string> w;
    for (size_t i = FVistos; i < FRespostas.Dialogos().size(); ++i) w.push_back(FRespostas.Dialogos()[i].FMensagem);
    FVistos = FRespostas.Dialogos().size();
    return w;
  }

  static std::vector<std::string> LinhasCC() {
    return teste::Coluna(
        "select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEM || '.' || BDORDEMCC || ':' || BDCODCENTRO || '/' || "
        "BDCODTPCC || ' ' || cast(cast(BDVALOR as numeric(15,2)) as varchar(20)) || ' ' || "
        "cast(cast(BDPERCENTUAL as numeric(15,2)) as varchar(20)) || ' ' || coalesce(BDDEBCRED, -1) "
        "from OKA_EMP_TMOVCCSAI order by BDCODEMP, BDCHAVE, BDORDEM, BDORDEMCC");
  }

  // The lines of the plan's log files, oldest file first.
  std::vector<std::string> LinhasArquivosLog() const {
    namespace fs = std::filesystem;
    std::vector<std::string> w;
    const fs::path p = fs::path(TAmbiente::GetPastaDados()) / "Consulta" / "Plano de troca CC";
    if (!fs::exists(p)) return w;
    std::vector<fs::path> wArquivos;
    for (const auto& e : fs::directory_iterator(p)) wArquivos.push_back(e.path());
    std::sort(wArquivos.begin(), wArquivos.end());
    for (const auto& a : wArquivos) {
      EXPECT_NE(a.filename().string().find("_SAI.txt"), std::string::npos) << a;
      std::ifstream f(a, std::ios::binary);
      std::string l;
      while (std::getline(f, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        w.push_back(l);
      }
    }
    return w;
  }

  // Exit 25 of the company in species cEspecie (item 1 of the filtered nature, item 2 of another),
  // exit 26 of the same nature in another species, and exit 25 of another company: every item
  // with a cost-centre line typed before.
  void Saidas() {
    Saida(TCenarioLivros::cEmpresa, 25, cEspecie,
          {{TCenarioLivros::cNaturezaSaida, "1000"}, {cOutraNatureza, "200"}});
    Saida(TCenarioLivros::cEmpresa, 26, "NFE", {{TCenarioLivros::cNaturezaSaida, "500"}});
    Saida(TCenarioLivros::cEmpresaDestino, 25, cEspecie, {{TCenarioLivros::cNaturezaSaida, "1000"}});
    LinhaCC(TCenarioLivros::cEmpresa, 25, 1, "1000");
    LinhaCC(TCenarioLivros::cEmpresa, 25, 2, "200");
    LinhaCC(TCenarioLivros::cEmpresa, 26, 1, "500");
    LinhaCC(TCenarioLivros::cEmpresaDestino, 25, 1, "1000");
  }
};

const std::vector<std::string> cAntes{
    "7.25.1.1:5/72 1000.00 100.00 0", "7.25.2.1:5/72 200.00 100.00 0", "7.26.1.1:5/72 500.00 100.00 0",
    "9.25.1.1:5/72 1000.00 100.00 0"};

// A new nature: item 1 of exit 25 alone gets key 1's lines in place of its own; item 2 (another
// nature), exit 26 (another species) and the other company keep theirs. The log file holds the one
// decision. A second run selects nothing (the item carries the new nature) and changes nothing.
TEST_F(PlanoCCAutoLancamentos, NovaNaturezaAlcancaSoOsItensDaLinha) {
  Saidas();
  ASSERT_EQ(LinhasCC(), cAntes);
  LinhaPlano(true);
  std::vector<std::string> wScript;
  EXPECT_EQ(Executa(2, &wScript), std::vector<std::string>{"Processo de aplicação do plano de trocas finalizado!"});
  const std::vector<std::string> cDepois{
      "7.25.1.1:5/71 600.00 60.00 1", "7.25.1.2:5/72 400.00 40.00 1", "7.25.2.1:5/72 200.00 100.00 0",
      "7.26.1.1:5/72 500.00 100.00 0", "9.25.1.1:5/72 1000.00 100.00 0"};
  EXPECT_EQ(LinhasCC(), cDepois);
  // One call, of typed values only, after every statement that changes the items or the header.
  const std::string cChamada = "EXECUTE PROCEDURE SP_APLICA_PLANO_CC_AUTO('SAI', 7, 202403, 0, 0, 0, 0, 1)";
  EXPECT_EQ(std::count(wScript.begin(), wScript.end(), cChamada), 1);
  const auto wChamada = std::find(wScript.begin(), wScript.end(), cChamada);
  for (auto i = wChamada; i != wScript.end(); ++i)
    EXPECT_NE(UpperCase(Trim(*i)).rfind("UPDATE OKA_EMP", 0), 0u) << *i;
  EXPECT_EQ(LinhasArquivosLog(),
            std::vector<std::string>{
                "Plano: 3 - Lan\xE7" "amento de sa\xED" "da: Chave 25 (CFOP: 5949000, ordem: 1) - Chave de troca aplicada: 1"});
  EXPECT_TRUE(teste::Coluna("select BDLINHA from TMP_OKA_EMP_TPLANOCCAUTO_LOG").empty());

  // The import session's application of the same plan to the same item writes the same lines.
  SQL("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCONDPGTO) values (91, 7, 25, 0)");
  SQL("insert into TMP_OKA_EMP_TMOVSAIITENS_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) "
      "values (91, 7, 25, 1, '5949000', 1000)");
  AplicaPlanoCCAutoPeloBanco(FBanco.Conexao(), "SAI", 7, 202403, 91, 0, 0, true, nullptr);
  const std::string wColunas =
      "BDCODEMP || '.' || BDCHAVE || '.' || BDORDEM || '.' || BDORDEMCC || ':' || BDCODCENTRO || '/' || BDCODTPCC "
      "|| ' ' || BDVALOR || ' ' || BDPERCENTUAL || ' ' || coalesce(BDVLRIMP, -1) || ' ' || coalesce(BDDEBCRED, -1)";
  EXPECT_EQ(teste::Coluna("select " + wColunas + " from OKA_EMP_TMOVCCSAI where BDCODEMP = 7 and BDCHAVE = 25 and "
                          "BDORDEM = 1 order by BDORDEMCC"),
            teste::Coluna("select " + wColunas + " from TMP_OKA_EMP_TMOVCCSAI_TEMP where BDSESSAO = 91 order by "
                          "BDORDEMCC"));

  EXPECT_EQ(Executa(2), std::vector<std::string>{"Não foram encontradas ações de troca!"});
  EXPECT_EQ(LinhasCC(), cDepois);
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
}

// A row that only changes the payment condition: the plan is applied again and, reading the new
// condition of the header, gives item 1 of exit 25 key 2's line. A second run (the row still
// matches) replaces the lines instead of adding to them.
TEST_F(PlanoCCAutoLancamentos, CondicaoDePagamentoReaplicaEmSubstituicao) {
  Saidas();
  LinhaPlano(false);
  const std::vector<std::string> cDepois{
      "7.25.1.1:5/73 1000.00 100.00 1", "7.25.2.1:5/72 200.00 100.00 0", "7.26.1.1:5/72 500.00 100.00 0",
      "9.25.1.1:5/72 1000.00 100.00 0"};
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Executa(2), std::vector<std::string>{"Processo de aplicação do plano de trocas finalizado!"});
    EXPECT_EQ(teste::Coluna("select BDCONDPGTO from OKA_EMP_TMOVSAI where BDCODEMP = 7 and BDCHAVE = 25"),
              std::vector<std::string>{"1"});
    EXPECT_EQ(LinhasCC(), cDepois);
  }
  // The log of the last run (a file per second: the second run of the same second takes its name).
  const std::vector<std::string> wLog = LinhasArquivosLog();
  ASSERT_FALSE(wLog.empty());
  EXPECT_EQ(wLog.back(), "Plano: 3 - Lan\xE7" "amento de sa\xED" "da: Chave 25 (CFOP: 5102000, ordem: 1) - Chave de troca aplicada: 2");
}

// The question before the script: the selected item has cost-centre lines the plan would replace;
// "&Não" stops the run with nothing written; "&Sim" and the process authorisation apply it. Without
// lines on the selected items nothing is asked.
TEST_F(PlanoCCAutoLancamentos, PerguntaPelasMesmasChaves) {
  Saidas();
  LinhaPlano(true);
  FRespostas.AddResposta(mrNo);
  EXPECT_EQ(Executa(0), (std::vector<std::string>{cPerguntaCC, "Processo de aplicação do plano de trocas abortado!"}));
  EXPECT_EQ(LinhasCC(), cAntes);
  EXPECT_EQ(teste::Coluna("select BDCODNAT from OKA_EMP_TMOVSAIITENS where BDCODEMP = 7 and BDCHAVE = 25 order by "
                          "BDORDEM"),
            (std::vector<std::string>{"5102000", "5405000"}));
  EXPECT_TRUE(teste::Coluna("select BDCHAVE from TMP_OKA_EMP_TPLANOCCAUTO_CHAVES").empty());

  // Only the unselected items keep lines: nothing to ask.
  SQL("delete from OKA_EMP_TMOVCCSAI where BDCODEMP = 7 and BDCHAVE = 25 and BDORDEM = 1");
  EXPECT_EQ(Executa(0), std::vector<std::string>{"Processo de aplicação do plano de trocas finalizado!"});
  EXPECT_EQ(LinhasCC(), (std::vector<std::string>{"7.25.1.1:5/71 600.00 60.00 1", "7.25.1.2:5/72 400.00 40.00 1",
                                                  "7.25.2.1:5/72 200.00 100.00 0", "7.26.1.1:5/72 500.00 100.00 0",
                                                  "9.25.1.1:5/72 1000.00 100.00 0"}));
}

// The same payment-condition row matched by the product lines of an item (the product-line family
// of the run, with the entry box ticked): the lines, the item and the header change, and the plan
// is applied after the header takes the new condition, so item 1 of exit 25 gets key 2's line, as
// on the item path; a second run replaces it; the other company keeps its line.
TEST_F(PlanoCCAutoLancamentos, LinhasDeProdutoAplicamDepoisDoCabecalho) {
  TOKA_BASE_TPLANOACOESTROCAMGR::RegistraScriptsProduto();
  Saidas();
  for (int wEmpresa : {TCenarioLivros::cEmpresa, TCenarioLivros::cEmpresaDestino}) {
    auto* p = TOKA_EMP_TMOVPROSAIMGR::CreateMgr(&FDono, true);
    for (auto [wOrdem, wValor] : {std::pair{1, 400}, std::pair{2, 600}}) {
      p->Append();
      p->FN("BDCODEMP").SetAsInteger(wEmpresa);
      p->FN("BDCHAVE").SetAsInteger(25);
      p->FN("BDORDEM").SetAsInteger(1);
      p->FN("BDORDEMPRO").SetAsInteger(wOrdem);
      p->FN("BDCODPROD").SetAsInteger(100 + wOrdem);
      p->FN("BDVLRITEM").SetAsCurrency(Currency(wValor));
      p->FN("BDBCPIS").SetAsCurrency(Currency(wValor));
      p->FN("BDVLRPIS").SetAsCurrency(Currency(5));
      p->Post();
    }
  }
  teste::GravaLinhaPlano(FDono, cPlano, 1, "", [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    m.SetTIPOLAN(tltSaidas);
    m.SetCODNAT(TCenarioLivros::cNaturezaSaida);
    teste::ColunaPlano(m, "BDESPECIE", cEspecie);
    teste::ColunaPlano(m, "BDCONDPGTOACAO", 1);
    teste::ColunaPlano(m, "BDALIQPISACAO", 4);
    teste::ColunaPlano(m, "BDALIQPIS", Variant(Currency(1)));
    teste::ColunaPlano(m, "BDVALORPISACAO", 2);
  });
  const std::vector<std::string> cDepois{
      "7.25.1.1:5/73 1000.00 100.00 1", "7.25.2.1:5/72 200.00 100.00 0", "7.26.1.1:5/72 500.00 100.00 0",
      "9.25.1.1:5/72 1000.00 100.00 0"};
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Executa(2), std::vector<std::string>{"Processo de aplicação do plano de trocas finalizado!"});
    EXPECT_EQ(teste::Coluna("select BDCONDPGTO from OKA_EMP_TMOVSAI where BDCODEMP = 7 and BDCHAVE = 25"),
              std::vector<std::string>{"1"});
    EXPECT_EQ(teste::Coluna("select cast(cast(BDVLRPIS as numeric(15,2)) as varchar(20)) from OKA_EMP_TMOVPROSAI where BDCODEMP = 7 "
                            "and BDCHAVE = 25 order by BDORDEMPRO"),
              (std::vector<std::string>{"4.00", "6.00"}));
    EXPECT_EQ(LinhasCC(), cDepois);
  }
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
}

// The by-CFOP rows of a reading (a company without an ICMS SPED configuration) that a plan row
// gives a new nature: the run applies the automatic plan to exactly those rows, after their nature
// update, so they take the lines of the plan's key for the new nature; the reading's other row, the
// other company's reading and a second run (nothing left of the filtered nature) keep their lines.
TEST_F(PlanoCCAutoLancamentos, LinhasPorCFOPDaReducaoZ) {
  TOKA_BASE_TPLANOACOESTROCAMGR::RegistraScriptsProduto();
  SQL("update TEMPRESAS set BDCODCONFICMSSPED = 0");
  for (int wEmpresa : {TCenarioLivros::cEmpresa, TCenarioLivros::cEmpresaDestino}) {
    auto* r = TOKA_EMP_TREDZMGR::CreateMGR(&FDono, true, false, false);
    r->CommandText("select * from OKA_EMP_TREDZ where 1 = 0");
    r->Append();
    r->FN("BDCODEMP").SetAsInteger(wEmpresa);
    r->FN("BDCHAVE").SetAsInteger(50);
    r->FN("BDORDEMMAQ").SetAsInteger(1);
    r->FN("BDDATAREDZ").SetAsDateTime(EncodeDate(2024, 3, 5));
    r->Post();
    auto* v = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(&FDono, false, false, tpTable, false);
    v->CommandText("select * from OKA_EMP_TREDZVARCFOP where 1 = 0");
    for (auto [o, n] : {std::pair{1, TCenarioLivros::cNaturezaSaida}, std::pair{2, cOutraNatureza}}) {
      v->Append();
      v->FN("BDCODEMP").SetAsInteger(wEmpresa);
      v->FN("BDCHAVE").SetAsInteger(50);
      v->FN("BDORDEMVARCFOP").SetAsInteger(o);
      v->FN("BDCODNAT").SetAsInteger(n);
      v->FN("BDVLRCONTAB").SetAsCurrency(Currency(400));
      v->FN("BDCONDPGTO").SetAsInteger(0);
      v->Post();
    }
  }
  ChaveCC(3, ", BDCODNATFIL", ", " + std::to_string(cNovaNatureza), {{71, "50"}, {72, "50"}}, "BDREDZFIL");
  teste::GravaLinhaPlano(FDono, cPlano, 1, "", [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    m.SetTIPOLAN(tltRedZ);
    m.SetCODNAT(TCenarioLivros::cNaturezaSaida);
    teste::ColunaPlano(m, "BDCODNATLANCACAO", cNovaNatureza);
  });
  auto wLinhas = [] {
    return teste::Coluna(
        "select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEMVARCFOP || '.' || BDORDEMCC || ':' || BDCODCENTRO || "
        "'/' || BDCODTPCC || ' ' || cast(cast(BDVALOR as numeric(15,2)) as varchar(20)) || ' ' || BDCODNAT "
        "from OKA_EMP_TMOVCCREDZ order by BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMCC");
  };
  auto wExecuta = [&] {
    teste::TTelaPlanoPeriodo t(cPlano);
    t.MarcaCaixasPadrao();
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltRedZ);
    r.ModoDono = 2;
    r.Execute(false, true);
    EXPECT_EQ(t.Inconsistencias.LinhasExibicao(), std::vector<std::string>{});
    std::vector<std::string> w;
    for (size_t i = FVistos; i < FRespostas.Dialogos().size(); ++i) w.push_back(FRespostas.Dialogos()[i].FMensagem);
    FVistos = FRespostas.Dialogos().size();
    return w;
  };
  const std::vector<std::string> cDepois{"7.50.1.1:5/71 200.00 5949000", "7.50.1.2:5/72 200.00 5949000"};
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(wExecuta(), std::vector<std::string>{wVez == 1 ? "Processo de aplicação do plano de trocas finalizado!"
                                                             : "Não foram encontradas ações de troca!"});
    EXPECT_EQ(teste::Coluna("select BDCODEMP || '.' || BDORDEMVARCFOP || ' ' || BDCODNAT from OKA_EMP_TREDZVARCFOP "
                            "order by BDCODEMP, BDORDEMVARCFOP"),
              (std::vector<std::string>{"7.1 5949000", "7.2 5405000", "9.1 5102000", "9.2 5405000"}));
    EXPECT_EQ(wLinhas(), cDepois);
    EXPECT_TRUE(teste::Coluna("select BDCHAVE from TMP_OKA_EMP_TPLANOCCAUTO_CHAVES").empty());
  }
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
}

// The stored-entries form of the procedure for each movement, over stored rows saved as their
// screens save them and the keys a period run's statement puts: incoming items take the debit side
// for an action following the movement, services issued and received the key of their own side
// (the entry's BDTIPLAN), a Reducao Z by-CFOP row its lines with its nature, payment condition and
// participant. Only the keys put are reached, and the procedure takes them.
TEST_F(PlanoCCAutoLancamentos, FormaGuardadaPorMovimento) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());       // entry 15, items of 1000.00 and 500.00
  FCenario->Grava(TCenarioLivros::ServicoTomadoPadrao());   // service 35, received
  FCenario->Grava(TCenarioLivros::ServicoPrestadoPadrao()); // service 45, issued
  {
    auto* r = TOKA_EMP_TREDZMGR::CreateMGR(&FDono, true, false, false);
    r->CommandText("select * from OKA_EMP_TREDZ where 1 = 0");
    r->Append();
    r->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
    r->FN("BDCHAVE").SetAsInteger(50);
    r->FN("BDORDEMMAQ").SetAsInteger(1);
    r->FN("BDDATAREDZ").SetAsDateTime(EncodeDate(2024, 3, 5));
    r->Post();
    auto* v = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(&FDono, false, false, tpTable, false);
    v->CommandText("select * from OKA_EMP_TREDZVARCFOP where 1 = 0");
    for (int o : {1, 2}) {
      v->Append();
      v->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
      v->FN("BDCHAVE").SetAsInteger(50);
      v->FN("BDORDEMVARCFOP").SetAsInteger(o);
      v->FN("BDCODNAT").SetAsInteger(TCenarioLivros::cNaturezaSaida);
      v->FN("BDVLRCONTAB").SetAsCurrency(Currency(400));
      v->FN("BDCONDPGTO").SetAsInteger(0);
      v->Post();
    }
  }
  ChaveCC(3, ", BDCODNATFIL", ", " + std::to_string(TCenarioLivros::cNatureza), {{71, "100"}}, "BDMOVENTFIL");
  ChaveCC(4, "", "", {{72, "100"}}, "BDMOVSEREMITFIL");
  ChaveCC(5, "", "", {{73, "100"}}, "BDMOVSERRECFIL");
  ChaveCC(6, ", BDCODNATFIL", ", " + std::to_string(TCenarioLivros::cNaturezaSaida), {{71, "50"}, {72, "50"}},
          "BDREDZFIL");
  struct TCaso {
    const char* Mov;
    const char* Chaves;  // the keys put, over alias MOV of the stored rows
    const char* Linhas;  // cost-centre table and its order column
    const char* Ordem;
    std::vector<std::string> Esperado;
    std::vector<std::string> Log;
  };
  const std::string cNat = std::to_string(TCenarioLivros::cNatureza);
  const TCaso cCasos[] = {
      {"ENT", "OKA_EMP_TMOVENTITENS MOV where MOV.BDCHAVE = 15 and MOV.BDORDEM = 1", "OKA_EMP_TMOVCCENT", "BDORDEM",
       {"7.15.1.1:5/71 1000.00 100.00 0"},
       {"Plano: 3 - Lançamento de entrada: Chave 15 (CFOP: " + cNat + ", ordem: 1) - Chave de troca aplicada: 3"}},
      {"SER", "OKA_EMP_TMOVSERITENS MOV where MOV.BDCHAVE in (35, 45) and MOV.BDORDEM = 2", "OKA_EMP_TMOVCCSER",
       "BDORDEM", {"7.35.2.1:5/73 500.00 100.00 0", "7.45.2.1:5/72 500.00 100.00 1"}, {}},
      {"REDZ", "OKA_EMP_TREDZVARCFOP MOV where MOV.BDCHAVE = 50 and MOV.BDORDEMVARCFOP = 2", "OKA_EMP_TMOVCCREDZ",
       "BDORDEMVARCFOP", {"7.50.2.1:5/71 200.00 50.00 1 5102000 0", "7.50.2.2:5/72 200.00 50.00 1 5102000 0"},
       {"Plano: 3 - Lançamento de redução z: Chave 50 (Ordem: 2) - Chave de troca aplicada: 6"}},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Mov);
    const std::string wOrdem = c.Ordem;
    const std::string wExtra = std::string(c.Mov) == "REDZ" ? " || ' ' || BDCODNAT || ' ' || BDCONDPGTO" : "";
    const std::string wLinhas =
        "select BDCODEMP || '.' || BDCHAVE || '.' || " + wOrdem + " || '.' || BDORDEMCC || ':' || BDCODCENTRO || '/' "
        "|| BDCODTPCC || ' ' || cast(cast(BDVALOR as numeric(15,2)) as varchar(20)) || ' ' || "
        "cast(cast(BDPERCENTUAL as numeric(15,2)) as varchar(20)) || ' ' || coalesce(BDDEBCRED, -1)" + wExtra +
        " from " + c.Linhas + " order by BDCODEMP, BDCHAVE, " + wOrdem + ", BDORDEMCC";
    std::vector<std::string> wLog;
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      TEscopoTransacao t(FBanco.Conexao());
      SQL(std::string("insert into TMP_OKA_EMP_TPLANOCCAUTO_CHAVES (BDCODEMP, BDCHAVE, BDORDEM) select MOV.BDCODEMP, "
                      "MOV.BDCHAVE, MOV.") + c.Ordem + " from " + c.Chaves + " and MOV.BDCODEMP = 7");
      SQL(std::string("EXECUTE PROCEDURE SP_APLICA_PLANO_CC_AUTO('") + c.Mov + "', 7, 202403, 0, 0, 0, 0, 1)");
      EXPECT_TRUE(teste::Coluna("select BDCHAVE from TMP_OKA_EMP_TPLANOCCAUTO_CHAVES").empty());
      wLog = teste::Coluna("select BDLINHA from TMP_OKA_EMP_TPLANOCCAUTO_LOG order by BDORDEM");
      SQL("delete from TMP_OKA_EMP_TPLANOCCAUTO_LOG");
      t.Commit();
      EXPECT_EQ(teste::Coluna(wLinhas), c.Esperado);
    }
    if (!c.Log.empty()) { EXPECT_EQ(wLog, c.Log); }
    EXPECT_EQ(wLog.size(), c.Esperado.size() / (std::string(c.Mov) == "REDZ" ? 2 : 1));
  }
  // An unknown movement is refused, and other documents have no import-session form.
  EXPECT_THROW(SQL("EXECUTE PROCEDURE SP_APLICA_PLANO_CC_AUTO('DEM', 7, 202403, 0, 0, 0, 0, 1)"), std::exception);
  EXPECT_THROW(SQL("EXECUTE PROCEDURE SP_APLICA_PLANO_CC_AUTO('DOC', 7, 202403, 0, 1, 0, 0, 1)"), std::exception);
}

}  // namespace PlanoCCAutoLancamentosTest
}  // namespace escrita
