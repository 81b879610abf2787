// A settlement run with grouped accounting, as the settlement screen runs it, stopped midway: by an
// error on the third row of a group, by Ctrl-C, by a connection lost or the process killed while a
// group is being written. After each, every accounting transaction balances and nothing of the
// unfinished group is stored (nor its rural-producer rows); the run again settles what is still open,
// each settlement once, each group with its bank side. A group also balances when its settlements are
// posted in two books (the company's and its partnership's), when one of its installments was already
// paid in part, when its last row settles nothing, when the screen only starts each group, and in
// collective runs; and again after the period is re-accounted, which also mends a group an earlier
// run left without its bank side.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "entries/installments/uOKA_EMP_TMOVPRTabelasDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ProcessoRecontabilizacao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"

using namespace escrita;

namespace baixa_agrupada_interrupcao_test {

// An incoming entry of company 1 worth Valor: one item of Natureza (kept by the partnership 3,
// whose books are company 8's, with SCP) and one installment of the entry's value.
struct TEntrada_BAI {
  int Chave;
  int Valor;
  bool SCP = false;
  int Natureza = 1102;
  bool Liquida() const { return Natureza == 1102; }
};

// Company 1 with plan 7 (chart 3): purchases of nature 1102 debit 2100 when paid, the bank list 50
// credits 1100; nature 1103 posts no settlement. The partnership 3 of company 1 is kept in the books
// of company 8.
void Base_BAI(TConexaoBanco& c, const std::vector<TEntrada_BAI>& prEntradas) {
  for (const char* s : {
           "INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa 1')",
           "INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (8, 'SCP da empresa 1')",
           "INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (1, 202601)",
           "INSERT INTO TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) VALUES (1, 3, 202601, 8)",
           "INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 202601, 7)",
           "INSERT INTO TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDCODPLAPADRAO, BDCODHIST) VALUES (7, 3, 4)",
           "INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDATIVA, BDCONTADEBPGTO, "
           "BDCONTACREDPGTO) VALUES (1, 7, 'NATPLAN(1102)', 'TRUE', 2100, 0)",
           "INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDATIVA, BDCONTADEBPGTO, "
           "BDCONTACREDPGTO) VALUES (50, 7, 'BANCO', 'TRUE', 1100, 1100)",
           // re-accounted under the same plan: the bank list stays itself
           "INSERT INTO TINTCONF_CONTAS_ONLINE_TROCA (BDCODPLANOORIGEM, BDCHAVECONFORIGEM, BDDATAINICIO, "
           "BDCODPLANODESTINO, BDCHAVECONFDESTINO) VALUES (7, 50, DATE '2026-01-01', 7, 50)",
           "INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA, BDLANCPARCELAMENTO) VALUES (1102, 'TRUE', 'TRUE')",
           "INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA, BDLANCPARCELAMENTO) VALUES (1103, 'FALSE', 'TRUE')",
       })
    c.ExecSQL(s);
  for (const auto& e : prEntradas) {
    const std::string k = std::to_string(e.Chave), v = std::to_string(e.Valor);
    c.ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAEMISSAO, BDVALORNOTA) VALUES (1, " +
              k + ", '" + k + "', DATE '2026-01-05', " + v + ")");
    c.ExecSQL("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDCODSCP, "
              "BDREFSOC) VALUES (1, " + k + ", 1, " + std::to_string(e.Natureza) + ", " + v + ", " +
              (e.SCP ? "3, 202601" : "NULL, NULL") + ")");
    c.ExecSQL("INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDPARCELAPAR, BDVALORPAR) VALUES (1, " +
              k + ", 1, 1, " + v + ")");
  }
}

// How the screen marks its groups: the last row of each, or only the start of each (pLimpaParcela;
// then the run's last record is the only last row).
enum TMarcaGrupo_BAI { mgUltimaLinha, mgSoInicio };

// How a run goes. What stops it before its row Linha (counted from 0): nothing, the user's Ctrl-C,
// or the caller's Antes (answering true: the run stops there, as when the process is killed). With
// PR (the screen's rural-producer settlements, kept from run to run) each settlement gets its
// rural-producer row. Coletiva: the collective run of payables (each row by the writer of its kind;
// the key cOutroDocumento is an other document, the rest incoming entries), Reduzida in its reduced
// form.
struct TOpcoes_BAI {
  int Linha = -1;
  bool CtrlC = false;
  std::function<bool()> Antes;
  TMarcaGrupo_BAI Marca = mgUltimaLinha;
  TOKA_EMP_TMOVPRMGR* PR = nullptr;
  bool Coletiva = false;
  bool Reduzida = false;
};

// An acquisition of company 1 by another document of 70.00, of a document type that posts nothing.
constexpr int cOutroDocumento = 41;
void OutroDocumento_BAI(TConexaoBanco& c) {
  c.ExecSQL("INSERT INTO OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDNAOCONTABILIZA) VALUES (2, 'TRUE')");
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDCHAVE, BDNUMDOC, BDCODTIPODOC, BDIND_OPER, "
            "BDDT_OPER) VALUES (1, 41, 9, 2, 1, DATE '2026-01-05')");
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVF100PAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDPARCELAPAR, BDVALORPAR) VALUES "
            "(1, 41, 1, 1, 70)");
}

// Settles the open installments of the entries of prGrupos as the settlement screen does with
// grouped accounting: the selection of the installments, then each row in turn in its group, while
// the status frame is not cancelled. An error of a row stops the run (answered in prErro). Answers
// the rows the run went through.
int Executa_BAI(TConexaoBanco& c, const std::vector<std::vector<int>>& prGrupos, TInconsistencias_KVT& prLista,
                std::string& prErro, const TOpcoes_BAI& o = {}) {
  TProdutorRural wDadosPR;
  wDadosPR.FCODIMOVRUR = 5;
  wDadosPR.FTIPMOV = 2;
  wDadosPR.FDOC = 3;
  wDadosPR.FTIPLAN = 1;
  std::map<int, int> wGrupoDe;
  std::vector<std::string> wGuias;
  for (size_t g = 0; g < prGrupos.size(); ++g)
    for (int k : prGrupos[g]) {
      wGrupoDe[k] = static_cast<int>(g);
      wGuias.push_back("1." + std::string(k == cOutroDocumento ? "4" : "0") + ".9.9." + std::to_string(k) + ".1.0.0");
    }
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  w->SetConexao(&c);
  if (o.Coletiva)
    w->SetIsPagamento(true);
  else
    w->SetTIPOMOVIMENTO_MGR(tmEntradas);
  w->SetCODEMP_MGR(Variant(1));
  w->SelectGuiasParaBaixa(wGuias, "", "", nullptr, false);
  w->SetDadosTelaBaixa(7, 50, EncodeDate(2026, 1, 15));
  w->SetContasEdit(7, 50, tbpPagamento_Recebimento, EncodeDate(2026, 1, 15), nullptr, nullptr);
  w->SetInconsistencias(&prLista);
  std::vector<int> wGrupoLinha;
  for (w->First(); !w->Eof(); w->Next()) wGrupoLinha.push_back(wGrupoDe.at(w->FieldByName("BDCHAVE").AsInteger()));
  TfrStatusProcesso wStatus(&wDono);
  wStatus.setPrimaryMaxProgress(static_cast<int>(wGrupoLinha.size()));
  int i = 0;
  try {
    for (w->First(); !w->Eof(); w->Next(), ++i) {
      if (i == o.Linha) {
        if (o.CtrlC) std::raise(SIGINT);
        if (o.Antes && o.Antes()) break;
      }
      wStatus.setPrimaryStatusProgress(i);
      if (wStatus.getCancel()) break;
      const bool wInicio = i == 0 || wGrupoLinha[i - 1] != wGrupoLinha[i];
      const bool wUltima = i + 1 == static_cast<int>(wGrupoLinha.size()) || wGrupoLinha[i + 1] != wGrupoLinha[i];
      if (wInicio) w->pLimpaParcela();
      const int wTipoMov = w->FieldByName("BDCHAVE").AsInteger() == cOutroDocumento ? 4 : 0;
      if (o.Reduzida)
        w->LancaBaixaParcelaAtualComp(wTipoMov, true, wUltima, true);
      else if (o.Coletiva)
        w->LancaBaixaParcelaAtual(wTipoMov, true, wUltima, true);
      else if (o.Marca == mgUltimaLinha)
        w->LancaBaixaParcelaAtual(0, o.PR, o.PR ? &wDadosPR : nullptr, true, wUltima, true);
      else
        w->LancaBaixaParcelaAtual(0, o.PR, o.PR ? &wDadosPR : nullptr, true, false, false);
    }
  } catch (const Exception& e) {
    prErro = e.Message();
  }
  return i;
}

// Postings of the grouped settlements, by group (in the order the groups were made), each group the
// sorted list of its postings "books:debit/credit/value".
std::vector<std::vector<std::string>> Grupos_BAI(TConexaoBanco& c) {
  std::map<int64_t, std::vector<std::string>> w;
  for (const auto& r : c.ConsultaSQL(
           "SELECT V.BDORDEMAGRUP, L.BDCODEMP, COALESCE(L.BDDEBITO, 0), COALESCE(L.BDCREDITO, 0), L.BDVALOR "
           "FROM QNAB_EMPRESAS_TLAN L JOIN TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC V ON V.BDCHAVE = L.BDCHAVE AND "
           "L.BDCODEMP = CASE WHEN COALESCE(V.BDCODEMPNAB, 0) = 0 THEN V.BDCODEMP ELSE V.BDCODEMPNAB END"))
    w[r[0].AsInt64Def()].push_back(r[1].AsString() + ":" + r[2].AsString() + "/" + r[3].AsString() + "/" +
                                   Currency::Parse(r[4].AsString()).ToFixed(2, '.'));
  std::vector<std::vector<std::string>> g;
  for (auto& [n, l] : w) {
    std::sort(l.begin(), l.end());
    g.push_back(l);
  }
  return g;
}

// What a group of entries posts: each settlement's debit in its books, and one bank credit per
// books with the total of that books' settlements (prPago: what was paid before, by key).
std::vector<std::string> Esperado_BAI(const std::vector<TEntrada_BAI>& prEntradas, const std::vector<int>& prGrupo,
                                      const std::map<int, int>& prPago = {}) {
  std::vector<std::string> w;
  std::map<int, int> wBanco;
  for (const auto& e : prEntradas) {
    if (std::find(prGrupo.begin(), prGrupo.end(), e.Chave) == prGrupo.end() || !e.Liquida()) continue;
    const int wLivros = e.SCP ? 8 : 1;
    const int v = e.Valor - (prPago.count(e.Chave) ? prPago.at(e.Chave) : 0);
    w.push_back(std::to_string(wLivros) + ":2100/0/" + std::to_string(v) + ".00");
    wBanco[wLivros] += v;
  }
  for (const auto& [l, v] : wBanco) w.push_back(std::to_string(l) + ":0/1100/" + std::to_string(v) + ".00");
  std::sort(w.begin(), w.end());
  return w;
}

// Rural-producer rows of settlements, and those of them without their settlement.
std::pair<int64_t, int64_t> ProdutorRural_BAI(TConexaoBanco& c) {
  return {c.ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENTPARPGTO_PR").AsInt64Def(),
          c.ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENTPARPGTO_PR P WHERE NOT EXISTS (SELECT 1 FROM "
                     "OKA_EMP_TMOVENTPARPGTO B WHERE B.BDCODEMP = P.BDCODEMP AND B.BDCHAVE = P.BDCHAVE AND "
                     "B.BDORDEMPAR = P.BDORDEMPAR AND B.BDCODPGTOPAR = P.BDCODPGTOPAR)")
              .AsInt64Def()};
}

// Settlements stored per entry key.
std::map<int, int> Baixas_BAI(TConexaoBanco& c) {
  std::map<int, int> w;
  for (const auto& r : c.ConsultaSQL("SELECT BDCHAVE, COUNT(*) FROM OKA_EMP_TMOVENTPARPGTO GROUP BY BDCHAVE"))
    w[static_cast<int>(r[0].AsInt64Def())] = static_cast<int>(r[1].AsInt64Def());
  return w;
}

std::string Mensagens_BAI(TInconsistencias_KVT& l) {
  std::string w;
  for (int i = 0; i < l.Count(); ++i) w += l.Items(i).FMensagem + "\n";
  return w;
}

// Re-accounts company 1's January as the period re-accounting does, with the incoming settlement
// manager.
bool Recontabiliza_BAI(TConexaoBanco& c, TInconsistencias_KVT& prLista) {
  TComponent wDono(nullptr);
  auto* m = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  m->SetConexao(&c);
  TProcessoRecontabilizacaoMGR p(&wDono, &c);
  p.AddDAO(m, [m](TDateTime d1, TDateTime d2, int prPlano, int prEmpresa) {
    return m->GetScriptDeleteIntermediarios(d1, d2, prPlano, prEmpresa);
  });
  return p.Executa(1, EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31), 7, &prLista);
}

// Books of the entries of a case: the company's, the partnership's, or both within each group.
std::vector<TEntrada_BAI> Entradas_BAI(int prLivros) {
  std::vector<TEntrada_BAI> w;
  const int cValores[] = {100, 200, 300, 400, 500, 600};
  for (int i = 0; i < 6; ++i) w.push_back({20 + i, cValores[i], prLivros == 8 || (prLivros == 0 && i % 2 == 1)});
  return w;
}

// ---- a run killed midway ---------------------------------------------------------------------
// The run goes in a child process: this test executable started again with the variable
// ESCRITA_TESTE_BAIXA_AGRUPADA_BANCO, which makes it run the settlement run on that database and
// exit before any test. It tells on its standard output when it has written three rows of the second
// group, and waits there to be killed.

const std::vector<std::vector<int>> cGruposFilho_BAI = {{20, 21}, {22, 23, 24, 25}};

void Avisa_BAI(const char* prFase) {
  const std::string w = std::string(prFase) + "\n";
  if (::write(1, w.data(), w.size()) < 0) ::_exit(3);
}

int FilhoExecuta_BAI(const std::string& prBanco) {
  try {
    TConexaoBanco wCon;
    wCon.Conecta(prBanco);
    TConexaoBanco::DefineAtual(&wCon);
    TInconsistencias_KVT wLista(nullptr);
    std::string wErro;
    TOpcoes_BAI o;
    o.Linha = 5;
    o.Antes = []() {
      Avisa_BAI("NO_MEIO_DO_GRUPO");
      for (;;) ::pause();
      return true;
    };
    Executa_BAI(wCon, cGruposFilho_BAI, wLista, wErro, o);
    Avisa_BAI("FIM");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}

class BaixaAgrupadaFilho_BAI : public ::testing::Test {
public:
  void TestBody() override { std::_Exit(FilhoExecuta_BAI(std::getenv("ESCRITA_TESTE_BAIXA_AGRUPADA_BANCO"))); }
};

const bool cFilho_BAI = [] {
  if (!std::getenv("ESCRITA_TESTE_BAIXA_AGRUPADA_BANCO")) return false;
  ::testing::RegisterTest("BaixaAgrupadaFilho", "Executa", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> ::testing::Test* { return new BaixaAgrupadaFilho_BAI; });
  return true;
}();

// Starts the child on the (disconnected) database; kills it once it is in the middle of the second
// group. Answers what it told.
std::string MataNoMeioDoGrupo_BAI(const std::string& prBanco) {
  int wCano[2];
  if (::pipe(wCano) != 0) return "pipe";
  const pid_t wPid = ::fork();
  if (wPid == 0) {
    ::dup2(wCano[1], 1);
    ::close(wCano[0]);
    ::close(wCano[1]);
    ::setenv("ESCRITA_TESTE_BAIXA_AGRUPADA_BANCO", prBanco.c_str(), 1);
    ::unsetenv("GTEST_TOTAL_SHARDS");
    ::unsetenv("GTEST_SHARD_INDEX");
    ::execl("/proc/self/exe", "escrita_teste_baixa_agrupada", "--gtest_filter=BaixaAgrupadaFilho.Executa",
            static_cast<char*>(nullptr));
    ::_exit(4);
  }
  ::close(wCano[1]);
  std::string wLido;
  char c;
  while (::read(wCano[0], &c, 1) == 1) {
    wLido += c;
    if (wLido.find("NO_MEIO_DO_GRUPO\n") != std::string::npos) break;
  }
  ::kill(wPid, SIGKILL);
  int wStatus = 0;
  ::waitpid(wPid, &wStatus, 0);
  ::close(wCano[0]);
  return wLido;
}

}  // namespace baixa_agrupada_interrupcao_test

using namespace baixa_agrupada_interrupcao_test;

TEST(BaixaAgrupadaInterrupcao, ARunKilledMidwayLeavesNoGroupWithoutItsBankSide) {
  // The company's and its partnership's settlements in each group; the process is killed with three
  // settlements of the second group written.
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  const auto wEntradas = Entradas_BAI(0);
  Base_BAI(c, wEntradas);
  c.Desconecta();  // the embedded engine opens the file in one process at a time
  const std::string wLido = MataNoMeioDoGrupo_BAI(wBanco.Arquivo());
  EXPECT_NE(wLido.find("NO_MEIO_DO_GRUPO\n"), std::string::npos) << wLido;
  c.Conecta(wBanco.Arquivo());
  const auto wGrupo1 = Esperado_BAI(wEntradas, cGruposFilho_BAI[0]);
  EXPECT_TRUE(teste::LivrosConferem(c));
  EXPECT_EQ(Grupos_BAI(c), (std::vector<std::vector<std::string>>{wGrupo1}));
  EXPECT_EQ(Baixas_BAI(c), (std::map<int, int>{{20, 1}, {21, 1}}));

  // The run again settles the second group, each settlement once.
  TInconsistencias_KVT wLista(nullptr);
  std::string wErro;
  EXPECT_EQ(Executa_BAI(c, cGruposFilho_BAI, wLista, wErro), 4);
  EXPECT_EQ(wErro, "");
  EXPECT_EQ(wLista.CountErros(), 0) << Mensagens_BAI(wLista);
  EXPECT_TRUE(teste::LivrosConferem(c));
  EXPECT_EQ(Grupos_BAI(c),
            (std::vector<std::vector<std::string>>{wGrupo1, Esperado_BAI(wEntradas, cGruposFilho_BAI[1])}));
  EXPECT_EQ(Baixas_BAI(c), (std::map<int, int>{{20, 1}, {21, 1}, {22, 1}, {23, 1}, {24, 1}, {25, 1}}));
}

TEST(BaixaAgrupadaInterrupcao, AnInterruptedGroupLeavesNothingAndTheNextRunCompletesIt) {
  // Two groups: entries 20 and 21, then 22 to 25. The run stops on the third row of the second
  // group (entry 24), after two of its settlements were written.
  const std::vector<std::vector<int>> wGrupos = {{20, 21}, {22, 23, 24, 25}};
  enum TParou { pErro, pCtrlC, pConexao };
  struct TCaso {
    const char* Nome;
    TParou Parada;
    int Livros;  // 1 the company's, 8 the partnership's, 0 both in each group
  };
  const TCaso wCasos[] = {
      {"erro na terceira linha do grupo", pErro, 1},
      {"erro na terceira linha, SCP", pErro, 8},
      {"Ctrl-C no meio do grupo", pCtrlC, 1},
      {"Ctrl-C, empresa e SCP no mesmo grupo", pCtrlC, 0},
      {"conexão perdida no meio do grupo", pConexao, 1},
      {"conexão perdida, empresa e SCP no mesmo grupo", pConexao, 0},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Nome);
    teste::TBancoTeste wBanco;
    auto& c = wBanco.Conexao();
    const auto wEntradas = Entradas_BAI(k.Livros);
    Base_BAI(c, wEntradas);
    const auto wGrupo1 = Esperado_BAI(wEntradas, wGrupos[0]);
    const auto wGrupo2 = Esperado_BAI(wEntradas, wGrupos[1]);

    // The screen's rural-producer settlements, one row per settlement, kept from run to run.
    TComponent wTela(nullptr);
    TOKA_EMP_TMOVPRMGR* wPR =
        k.Parada == pConexao ? nullptr : TOKA_EMP_TMOVENTPARPGTO_PRMGR::CreateMgr(&wTela, true);
    TInconsistencias_KVT wLista(nullptr);
    std::string wErro;
    if (k.Parada == pErro) {
      c.ExecSQL("CREATE EXCEPTION E_TESTE_BAIXA 'baixa recusada'");
      c.ExecSQL("CREATE TRIGGER TBI_TESTE_BAIXA FOR OKA_EMP_TMOVENTPARPGTO BEFORE INSERT AS BEGIN "
                "IF (NEW.BDCHAVE = 24) THEN EXCEPTION E_TESTE_BAIXA; END");
      TOpcoes_BAI o;
      o.PR = wPR;
      EXPECT_EQ(Executa_BAI(c, wGrupos, wLista, wErro, o), 4);
      EXPECT_NE(wErro.find("baixa recusada"), std::string::npos) << wErro;
      c.ExecSQL("DROP TRIGGER TBI_TESTE_BAIXA");
    } else if (k.Parada == pCtrlC) {
      TSaidaStatusTerminal wTerminal;  // Ctrl-C cancels the frame in use
      TSaidaStatus* wAnterior = TfrStatusProcesso::SetSaidaPadrao(&wTerminal);
      TOpcoes_BAI o;
      o.Linha = 4;
      o.CtrlC = true;
      o.PR = wPR;
      EXPECT_EQ(Executa_BAI(c, wGrupos, wLista, wErro, o), 4);
      TfrStatusProcesso::SetSaidaPadrao(wAnterior);
      EXPECT_EQ(wErro, "");
    } else {
      // Another user's run (another connection) writes the second group; while it is open this
      // connection sees the first group only and balanced books; then that run's connection is lost.
      auto wOutra = wBanco.NovaConexao();
      TOpcoes_BAI o;
      o.Linha = 4;
      o.Antes = [&]() {
        EXPECT_TRUE(teste::LivrosConferem(c));
        EXPECT_EQ(Grupos_BAI(c), (std::vector<std::vector<std::string>>{wGrupo1}));
        EXPECT_EQ(Baixas_BAI(c), (std::map<int, int>{{20, 1}, {21, 1}}));
        wOutra->Desconecta();
        return true;
      };
      EXPECT_EQ(Executa_BAI(*wOutra, wGrupos, wLista, wErro, o), 4);
    }
    // The first group is whole; of the second, nothing.
    EXPECT_FALSE(c.InTransaction());
    EXPECT_TRUE(teste::LivrosConferem(c));
    EXPECT_EQ(ProdutorRural_BAI(c), std::make_pair(int64_t(wPR ? 2 : 0), int64_t(0)));
    EXPECT_EQ(Grupos_BAI(c), (std::vector<std::vector<std::string>>{wGrupo1}));
    EXPECT_EQ(Baixas_BAI(c), (std::map<int, int>{{20, 1}, {21, 1}}));
    EXPECT_EQ(wLista.CountErros(), 0) << Mensagens_BAI(wLista);

    // The run again: the second group's installments are still open and are settled, once each.
    std::string wErro2;
    TOpcoes_BAI wDeNovo;
    wDeNovo.PR = wPR;
    EXPECT_EQ(Executa_BAI(c, wGrupos, wLista, wErro2, wDeNovo), 4);
    EXPECT_EQ(wErro2, "");
    EXPECT_EQ(wLista.CountErros(), 0) << Mensagens_BAI(wLista);
    EXPECT_TRUE(teste::LivrosConferem(c));
    EXPECT_EQ(Grupos_BAI(c), (std::vector<std::vector<std::string>>{wGrupo1, wGrupo2}));
    EXPECT_EQ(Baixas_BAI(c), (std::map<int, int>{{20, 1}, {21, 1}, {22, 1}, {23, 1}, {24, 1}, {25, 1}}));
    EXPECT_EQ(ProdutorRural_BAI(c), std::make_pair(int64_t(wPR ? 6 : 0), int64_t(0)));

    // And a third time: nothing is left to settle.
    EXPECT_EQ(Executa_BAI(c, wGrupos, wLista, wErro2, wDeNovo), 0);
    EXPECT_TRUE(teste::LivrosConferem(c));
    EXPECT_EQ(Grupos_BAI(c), (std::vector<std::vector<std::string>>{wGrupo1, wGrupo2}));
  }
}

TEST(BaixaAgrupadaInterrupcao, EveryGroupBalancesWhateverItsRowsAndAfterReaccounting) {
  struct TCaso {
    const char* Nome;
    std::vector<TEntrada_BAI> Entradas;
    std::map<int, int> PagoAntes;  // paid by a settlement of its own before the run
    TMarcaGrupo_BAI Marca;
    bool Coletiva = false;
    bool Reduzida = false;
    bool OutroDocumento = false;  // the second group ends with cOutroDocumento
  };
  const TCaso wCasos[] = {
      {"empresa e SCP no mesmo grupo", {{20, 100}, {21, 200, true}, {22, 300}, {23, 400, true}}, {}, mgUltimaLinha},
      {"parcela já paga em parte", {{20, 100}, {21, 500}, {22, 300}}, {{21, 200}}, mgUltimaLinha},
      {"última linha sem contabilização",
       {{20, 100}, {21, 200, true}, {22, 300}, {23, 400, false, 1103}},
       {},
       mgUltimaLinha},
      {"grupos só iniciados pela tela", {{20, 100}, {21, 200, true}, {22, 300}, {23, 400, true}}, {}, mgSoInicio},
      {"coletiva reduzida, última linha sem contabilização",
       {{20, 100}, {21, 200, true}, {22, 300}, {23, 400, false, 1103}},
       {},
       mgUltimaLinha,
       true,
       true},
      {"coletiva, por último outro documento que não se contabiliza",
       {{20, 100}, {21, 200, true}, {22, 300}, {23, 400, true}},
       {},
       mgUltimaLinha,
       true,
       false,
       true},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Nome);
    teste::TBancoTeste wBanco;
    auto& c = wBanco.Conexao();
    Base_BAI(c, k.Entradas);
    std::vector<std::vector<int>> wGrupos = {{20, 21}, {22, 23}};
    if (k.OutroDocumento) {
      OutroDocumento_BAI(c);
      wGrupos[1].push_back(cOutroDocumento);
    }
    std::map<int, int> wBaixas;
    // A part paid on the settlement screen, as one settlement of the installment.
    for (const auto& [wChave, wValor] : k.PagoAntes) {
      TComponent wDono(nullptr);
      auto* p = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
      p->SetConexao(&c);
      p->SetTIPOMOVIMENTO_MGR(tmEntradas);
      TConf_Online_Lista wLista = p->GetConfiguracaoPorChave(7, 50, EncodeDate(2026, 1, 10));
      p->SetContas(&wLista);
      p->Append();
      p->SetCODEMP(1);
      p->SetCHAVE(wChave);
      p->SetORDEMPAR(1);
      p->SetCODPGTOPAR(TMovParPgtoMGR::GetNovoCodigoPagamento(0, 1, wChave, 1));
      p->SetVALORPGTOPAR(Currency::Parse(std::to_string(wValor)));
      p->SetDATAPGTOPAR(EncodeDate(2026, 1, 10));
      p->SetCODTIPOBAIXA(1);
      p->SetCODNAT(1102);
      p->SetCODPLANOONLINE(7);
      p->SetCHAVECONFONLINE(50);
      ASSERT_TRUE(p->GravaBaixaAtual());
      wBaixas[wChave] = 1;
    }
    EXPECT_TRUE(teste::LivrosConferem(c));

    TInconsistencias_KVT wLista(nullptr);
    std::string wErro;
    TOpcoes_BAI o;
    o.Marca = k.Marca;
    o.Coletiva = k.Coletiva;
    o.Reduzida = k.Reduzida;
    Executa_BAI(c, wGrupos, wLista, wErro, o);
    EXPECT_EQ(wErro, "");
    EXPECT_EQ(wLista.CountErros(), 0) << Mensagens_BAI(wLista);
    EXPECT_TRUE(teste::LivrosConferem(c));
    // (A screen that only starts each group: a group closes when the next starts, the last with the
    // run's last row.)
    std::vector<std::vector<std::string>> wEsperado;
    for (const auto& g : wGrupos) wEsperado.push_back(Esperado_BAI(k.Entradas, g, k.PagoAntes));
    EXPECT_EQ(Grupos_BAI(c), wEsperado);
    for (const auto& e : k.Entradas)
      if (e.Liquida()) ++wBaixas[e.Chave];
    EXPECT_EQ(Baixas_BAI(c), wBaixas);
    if (k.OutroDocumento) {
      EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVF100PARPGTO").AsInt64Def(), 1);
    }

    // Re-accounted twice: the same postings, balanced.
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      TInconsistencias_KVT wRec(nullptr);
      EXPECT_TRUE(Recontabiliza_BAI(c, wRec)) << Mensagens_BAI(wRec);
      EXPECT_TRUE(teste::LivrosConferem(c));
      EXPECT_EQ(Grupos_BAI(c), wEsperado);
    }
  }
}

TEST(BaixaAgrupadaInterrupcao, AGroupLeftWithoutItsBankSideIsWholeAfterReaccounting) {
  // Books written before runs kept a group in one transaction: two settlements of group 9 saved with
  // their debits and the group's last one never written, so its bank credit never came. Re-accounting
  // the period posts the group whole.
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  const std::vector<TEntrada_BAI> wEntradas = {{20, 100}, {21, 200, true}, {22, 300}};
  Base_BAI(c, wEntradas);
  {
    TComponent wDono(nullptr);
    auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
    w->SetConexao(&c);
    w->SetTIPOMOVIMENTO_MGR(tmEntradas);
    TConf_Online_Lista wLista = w->GetConfiguracaoPorChave(7, 50, EncodeDate(2026, 1, 15));
    w->SetContas(&wLista);
    w->SetContabAgrupada(true);
    w->SetOrdemAgrupAux(9);
    w->SetTransacao("777");
    for (const auto& e : wEntradas) {
      if (e.Chave == 22) break;
      w->Append();
      w->SetCODEMP(1);
      w->SetCHAVE(e.Chave);
      w->SetChave(e.Chave);
      w->SetCHAVE_MGR(Variant(e.Chave));
      w->SetORDEMPAR(1);
      w->SetOrdemPar(1);
      w->SetCODPGTOPAR(TMovParPgtoMGR::GetNovoCodigoPagamento(0, 1, e.Chave, 1));
      w->SetVALORPGTOPAR(Currency::Parse(std::to_string(e.Valor)));
      w->SetDATAPGTOPAR(EncodeDate(2026, 1, 15));
      w->SetCODTIPOBAIXA(1);
      w->SetCODNAT(1102);
      w->SetCodNaturezaBaixaManual(1102);
      w->SetCODPLANOONLINE(7);
      w->SetCHAVECONFONLINE(50);
      w->SetORDEMAGRUP(9);
      w->SetUltimaParcela(false);
      ASSERT_TRUE(w->GravaBaixaAtual());
    }
  }
  EXPECT_FALSE(teste::LivrosConferem(c));
  EXPECT_EQ(Grupos_BAI(c), (std::vector<std::vector<std::string>>{{"1:2100/0/100.00", "8:2100/0/200.00"}}));

  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    TInconsistencias_KVT wRec(nullptr);
    EXPECT_TRUE(Recontabiliza_BAI(c, wRec)) << Mensagens_BAI(wRec);
    EXPECT_TRUE(teste::LivrosConferem(c));
    EXPECT_EQ(Grupos_BAI(c), (std::vector<std::vector<std::string>>{Esperado_BAI(wEntradas, {20, 21})}));
  }
}
