// A plan of 20 item-level rules applied to stored entries by the period run: each rule filters its
// own nature and gives the items a CST, an ICMS rate, base and value. On a fresh database the entries
// (two items each) are stored in one statement; the run reads and matches every item line, the
// item-line builder writes each rule's statements once, and the run executes them in one
// transaction. Then the same statements are executed alone on the restored rows, and so is the
// engine's own UPDATE of the same rows and columns with the same values (one per rule). It prints the statements the run
// executed, the run's time, its building time (run minus execution), the execution's time, the
// engine's, their ratio (engine / ours, goal 0.5 or more), the peak memory of the run itself (the
// kernel's high-water mark set back just before it) and that of the process; the rows written by
// both are compared. Then the same rows are staged in one import session, with a second session's
// copy of them beside it, and the run's statements are replayed on the first session as the
// set-based accounting replays them (TContabilizacaoTemp); the replay and the engine's own UPDATE
// of the same session rows and columns are timed the same way, the first session must hold what the
// plan wrote on the stored rows and the second must stay as it was staged.
// Before each timed part the rows it works on are read once (the old record versions the step
// before left are collected there, not inside the part), and each part prints, beside its time, the
// pages it read and changed and those the database wrote.
//
//   escrita_bench_plano_itens [item rows] [database file]
//
// Without a database file a new one is created (and removed) in the temporary folder. With
// ESCRITA_BENCH_DETALHE set, the statements are also run one by one first, each with its time; with
// ESCRITA_BENCH_REPRODUCAO set, the statements replayed on the session are printed; with
// ESCRITA_BENCH_LINHAS_POR_BLOCO the run reads its selection in blocks of that many rows (0: whole,
// in one statement).

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchComum.h"
#include "entries/accounting/uContabilizacaoTemp.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "plans/scripts/DadosScriptItemLancamento.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Instalador.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace {

constexpr int cEmpresa = 1;
constexpr int cPlano = 1;
constexpr int cRegras = 20;

using bench::PicoDesdeZeroMB;
using bench::PicoMB;
using bench::Segundos;
using bench::ZeraPico;

// The nature of rule i (1..20): one CFOP each.
int Natureza(int i) { return (1100 + i) * 1000; }

// The company, its 20 natures, the plan's 20 rows (stored as the plan screen stores them) and
// prItens / 2 entries of March 2024 with two items each.
void Prepara(TConexaoBanco& c, int prItens) {
  c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Empresa')");
  c.ExecSQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (1, 202401, 3, 4)");
  c.ExecSQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202401, 1)");
  for (int i = 1; i <= cRegras; ++i) {
    TTextoSQL w("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (");
    w << Natureza(i) << ", ";
    w.Literal("1." + std::to_string(100 + i));
    c.ExecSQL(w.Texto() + ")");
  }
  TComponent wDono(nullptr);
  for (int i = 1; i <= cRegras; ++i) {
    auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wDono, true, false);
    m->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
    m->Append();
    m->SetCODPLATROCA(cPlano);
    m->SetCHAVE(i);
    m->SetTIPOLAN(tltEntradas);
    m->SetCODNAT(Natureza(i));
    m->AtualizaQtdFiltro();
    m->Post();
  }
  const int wLancamentos = (prItens + 1) / 2;
  c.ExecSQL("execute block as declare i integer = 1; begin while (i <= " + std::to_string(wLancamentos) +
            ") do begin "
            "insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAENTRADAENT, BDDATAEMISSAO, BDCONDPGTO, "
            "BDCODSITNF, BDVALORNOTA) values (1, :i, :i, dateadd(mod(:i, 31) day to date '2024-03-01'), "
            "dateadd(mod(:i, 31) day to date '2024-03-01'), 0, 0, 150); "
            "insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values "
            "(1, :i, 1, (1101 + mod(:i, 20)) * 1000, 100 + mod(:i, 50)); "
            "insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values "
            "(1, :i, 2, (1101 + mod(:i + 7, 20)) * 1000, 50); "
            "i = i + 1; end end");
}

// The item columns the rules write, back to how the entries were stored.
void Restaura(TConexaoBanco& c) {
  c.ExecSQL("update OKA_EMP_TMOVENTITENS set BDCODCSTICMS = null, BDALIQICMS = null, BDBASEICMS = null, BDVLRICMS = "
            "null, BDISENTASICMS = null, BDOUTRASICMS = null where BDCODEMP = 1");
}

// What the rules wrote, in one line: rows, their sum of CST, rate, base and value.
std::string Resumo(TConexaoBanco& c) {
  return c.ValorSQL("select count(*) || '/' || sum(BDCODCSTICMS) || '/' || sum(BDALIQICMS) || '/' || sum(BDBASEICMS) "
                    "|| '/' || sum(BDVLRICMS) || '/' || sum(BDISENTASICMS) || '/' || sum(BDOUTRASICMS) from "
                    "OKA_EMP_TMOVENTITENS where BDCODEMP = 1 and BDCODCSTICMS is not null")
      .AsString();
}

// The sessions of the replay: the one replayed, and the one beside it that must not change.
constexpr int cSessao = 501;
constexpr int cSessaoVizinha = 502;

// The stored entries and their items, as they stand, staged in import session prSessao.
void PreparaSessao(TConexaoBanco& c, int prSessao) {
  const std::string S = std::to_string(prSessao);
  c.ExecSQL("insert into TMP_OKA_EMP_TMOVENT_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAENTRADAENT, "
            "BDDATAEMISSAO, BDCONDPGTO, BDCODSITNF, BDVALORNOTA) select " + S + ", BDCODEMP, BDCHAVE, BDNUMDOCINI, "
            "BDDATAENTRADAENT, BDDATAEMISSAO, BDCONDPGTO, BDCODSITNF, BDVALORNOTA from OKA_EMP_TMOVENT where "
            "BDCODEMP = 1");
  c.ExecSQL("insert into TMP_OKA_EMP_TMOVENTITENS_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) "
            "select " + S + ", BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB from OKA_EMP_TMOVENTITENS where "
            "BDCODEMP = 1");
}

// The item columns the rules write, back to how session prSessao was staged.
void RestauraSessao(TConexaoBanco& c, int prSessao) {
  c.ExecSQL("update TMP_OKA_EMP_TMOVENTITENS_TEMP set BDCODCSTICMS = null, BDALIQICMS = null, BDBASEICMS = null, "
            "BDVLRICMS = null, BDISENTASICMS = null, BDOUTRASICMS = null where BDSESSAO = " +
            std::to_string(prSessao) + " and BDCODEMP = 1");
}

// Resumo of the items of session prSessao, and every column of them the rules could write.
std::string ResumoSessao(TConexaoBanco& c, int prSessao) {
  return c.ValorSQL("select count(*) || '/' || sum(BDCODCSTICMS) || '/' || sum(BDALIQICMS) || '/' || sum(BDBASEICMS) "
                    "|| '/' || sum(BDVLRICMS) || '/' || sum(BDISENTASICMS) || '/' || sum(BDOUTRASICMS) from "
                    "TMP_OKA_EMP_TMOVENTITENS_TEMP where BDSESSAO = " + std::to_string(prSessao) +
                    " and BDCODEMP = 1 and BDCODCSTICMS is not null")
      .AsString();
}
std::string EstadoSessao(TConexaoBanco& c, int prSessao) {
  return c.ValorSQL("select count(*) || '/' || count(BDCODCSTICMS) || '/' || count(BDALIQICMS) || '/' || "
                    "count(BDBASEICMS) || '/' || count(BDVLRICMS) || '/' || count(BDISENTASICMS) || '/' || "
                    "count(BDOUTRASICMS) || '/' || sum(BDCODNAT) || '/' || sum(BDVLRCONTAB) from "
                    "TMP_OKA_EMP_TMOVENTITENS_TEMP where BDSESSAO = " + std::to_string(prSessao))
      .AsString();
}

// The old versions of the rows that the step before left (the run's writes, a restore's) are
// collected by reading the rows once, before a timed part: the first statement that reads them
// would otherwise pay for that garbage inside its own time (the plan's first statement did, the
// engine's UPDATE after it did not), whichever of the two it was. The stored entries and items, or
// with prSessao above 0 the staged items of that import session.
void Varre(TConexaoBanco& c, int prSessao = 0) {
  if (prSessao > 0) {
    c.ValorSQL("select count(*) from TMP_OKA_EMP_TMOVENTITENS_TEMP where BDSESSAO = " + std::to_string(prSessao));
    return;
  }
  c.ValorSQL("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1");
  c.ValorSQL("select count(*) from OKA_EMP_TMOVENTITENS where BDCODEMP = 1");
}

// The pages this connection has read from the cache (fetches) and changed (marks) so far, and those
// the database has written: the work of a part, independent of the machine's load.
struct TPaginas {
  int64_t Lidas = 0, Alteradas = 0, Gravadas = 0;
  TPaginas operator-(const TPaginas& o) const { return {Lidas - o.Lidas, Alteradas - o.Alteradas, Gravadas - o.Gravadas}; }
};
TPaginas Paginas() {
  TConexaoBanco& c = TConexaoBanco::Atual();
  const auto r = c.ConsultaSQL(
      "select a.MON$PAGE_FETCHES, a.MON$PAGE_MARKS, d.MON$PAGE_WRITES from MON$ATTACHMENTS t join MON$IO_STATS a on "
      "a.MON$STAT_ID = t.MON$STAT_ID cross join MON$DATABASE b join MON$IO_STATS d on d.MON$STAT_ID = b.MON$STAT_ID "
      "where t.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
  if (r.empty()) return {};
  return {r[0][0].AsInt64Def(), r[0][1].AsInt64Def(), r[0][2].AsInt64Def()};
}
std::string TextoPaginas(const TPaginas& p) {
  return std::to_string(p.Lidas) + " lidas, " + std::to_string(p.Alteradas) + " alteradas, " +
         std::to_string(p.Gravadas) + " gravadas";
}

// A timed part: its seconds and pages.
struct TParte {
  double Segundos = 0;
  TPaginas Paginas;
};

struct TMedida {
  double Execucao = 0;  // the whole run
  double Construcao = 0;  // inside the builder
  double MemoriaAntes = 0, PicoExecucao = 0;  // resident memory before the run and its peak (MB), -1: not measured
  int LinhasPorBloco = 0;  // the rows of the selection read at a time (0: all)
  std::vector<std::string> Script;
};

// The consultation the entry screen shows for the company, read before the entries are stored: the
// screen's list of them is the host's, and opening it here would hold every entry in this process
// before the run.
std::string ConsultaEntradas() {
  TComponent d(nullptr);
  auto* m = TLancamentoEntradaMGR::CreateMgr(&d, false, false);
  TTextoSQL f("where ENT.BDCODEMP = ");
  f << cEmpresa;
  m->GetConsultaEntrada(f);
  return m->GetCommandText();
}

// The period run over the company's entries of March, the builder driven for each matched rule as
// the plan manager drives it on the item-level path of goods.
TMedida Executa(const std::string& prConsulta) {
  TMedida w;
  const std::string cFamilia = "bench: itens";
  TComponent wDono(nullptr);
  TDadosScriptItemLancamento* b = nullptr;
  TSQLMGR* wEmpresa = TSQLMGR::CreateMgr(&wDono);
  TEdit_Codigo_Search_KVT wEmp(&wDono), wPlano(&wDono), wChave(&wDono), wTer(&wDono), wSAT(&wDono);
  TEdit_Date_Padrao_KVT wIni(&wDono), wFim(&wDono);
  TEdit wChaveIni(&wDono), wChaveFim(&wDono), wDocIni(&wDono), wDocFim(&wDono);
  TMaskEdit wNat(&wDono);
  TComboBox wPagamento(&wDono);
  TEdit_Numerico_Padrao_KVT wIgual(&wDono), wMenor(&wDono), wMaior(&wDono);
  TInconsistencias_KVT wInconsistencias(nullptr);
  TStringList wDocumentos;
  wEmp.SetValor(cEmpresa);
  wPlano.SetValor(cPlano);
  wIni.SetData(EncodeDate(2024, 3, 1));
  wFim.SetData(EncodeDate(2024, 3, 31));
  TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(cFamilia, [&](const TLinhaPlanoPeriodo& l) {
    if (l.Rota != rppItemLanc) return;
    const auto t0 = std::chrono::steady_clock::now();
    if (!b) {
      b = TDadosScriptItemLancamento::CreateMgr(&wDono, cEmpresa, tltEntradas);
      TTextoSQL s("Select * from SP_CONSULTAEMPRESAS_SIS(");
      s << l.Execucao->ReferenciaExecucao() << ", " << cEmpresa << ", NULL)";
      wEmpresa->CommandText(s.Texto(), eaOpen);
      b->SetDAOEmpresaSQL(wEmpresa);
    }
    b->SetDAOAcoesExistentes(l.Plano->GetDAOAcoesExistentes());
    b->SetDAOSqlLancamentos(l.Linha);
    b->SetTipoLan(tltEntradas);
    b->SetChaveMin(l.Execucao->ChaveMin());
    b->SetChaveMax(l.Execucao->ChaveMax());
    b->SetListaSqlTroca(l.Script);
    b->SetDataIni(&wIni);
    b->SetDataFin(&wFim);
    b->InicializaVariaveis();
    b->SetChaveTroca(l.ChavePlano);
    b->SetCodCSTICMS(TTextoSQL("20"));
    b->SetAliqICMS(TTextoSQL("cast(12 as numeric(15,4))"));
    b->SetBaseICMS(TTextoSQL("item.bdvlrcontab"));
    b->SetVlrICMS(TTextoSQL("cast(item.bdvlrcontab * 12 / 100 as numeric(15,2))"));
    b->DefineAcoesTrocaOnlineAcaoItemLanc(nullptr, nullptr);
    b->SetScriptItemLancamentoAcaoItemLanc(nullptr);
    b->ExcluirLancamentosAuxiliares("DIF");
    b->ExcluirLancamentosAuxiliares("ANT");
    b->SetScriptItemLancamentoAcaoItemLanc(nullptr);
    w.Construcao += Segundos(t0);
  });
  struct TRemove {
    std::string Nome;
    ~TRemove() { TPlanoTrocaLancamentosMGR::RemoveFamiliaScripts(Nome); }
  } wRemove{cFamilia};

  TPlanoTrocaLancamentosMGR r(&wDono);
  r.EditCodEmp = &wEmp;
  r.EditCodPlanoTroca = &wPlano;
  r.EditChave = &wChave;
  r.EditDataInicial = &wIni;
  r.EditDataFinal = &wFim;
  r.TipoTrocaLancTroca = tltEntradas;
  r.Inconsistencias = &wInconsistencias;
  r.ListaDocumentos = &wDocumentos;
  r.edChaveInicial = &wChaveIni;
  r.edChaveFinal = &wChaveFim;
  r.edNumDocIni = &wDocIni;
  r.edNumDocFim = &wDocFim;
  r.cbPagamento = &wPagamento;
  r.edCodTer = &wTer;
  r.edCodNat = &wNat;
  r.edVlrIgualA = &wIgual;
  r.edVlrMenorQue = &wMenor;
  r.edVlrMaiorQue = &wMaior;
  r.EditEquipamentoSAT = &wSAT;
  r.SqlConsultaOriginal = prConsulta;
  if (const char* b = std::getenv("ESCRITA_BENCH_LINHAS_POR_BLOCO")) r.LinhasPorBloco = std::atoi(b);
  w.LinhasPorBloco = r.LinhasPorBloco;
  TRespondedorRoteiro wDialogos;
  TInstalaRespondedor wInstala(wDialogos);
  w.MemoriaAntes = PicoDesdeZeroMB();
  const bool wZerou = ZeraPico();
  if (wZerou) w.MemoriaAntes = PicoDesdeZeroMB();
  const auto t0 = std::chrono::steady_clock::now();
  const bool wGravou = r.Execute(false, true);
  w.Execucao = Segundos(t0);
  w.PicoExecucao = wZerou ? PicoDesdeZeroMB() : -1;
  if (!wGravou) {
    std::string m = wDialogos.Dialogos().empty() ? "sem mensagem" : wDialogos.Dialogos().back().FMensagem;
    if (wInconsistencias.Count() > 0) m += " / " + wInconsistencias.Items(0).FMensagem;
    throw Exception("A aplicação do plano não gravou: " + m);
  }
  w.Script = r.FListaSqlTroca.ToVector();
  return w;
}

// prScript executed in one transaction on the run's connection (its work tables are there), after
// the sweep of the rows it works on (Varre): its time and pages.
TParte Cronometra(const std::vector<std::string>& prScript, int prSessao) {
  Varre(TConexaoBanco::Atual(), prSessao);
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  TParte w;
  const TPaginas p0 = Paginas();
  const auto t0 = std::chrono::steady_clock::now();
  const std::string e = q->Executa_Script(prScript);
  w.Segundos = Segundos(t0);
  w.Paginas = Paginas() - p0;
  if (!e.empty()) throw Exception(e);
  return w;
}

// The engine's own update of the same rows and columns, with the same values (the exempt and other
// amounts by the nature's launch setting, as the plan writes them): one statement per rule, one
// transaction. The stored items, or with prSessao above 0 the items of that import session.
TParte Motor(int prSessao = 0) {
  const std::string cNat =
      "coalesce((select nat.bdlanemisentasoutrasnat from oka_base_tnatop nat where nat.bdcodnat = i.bdcodnat), 0)";
  const std::string cResto = "then i.bdvlrcontab - coalesce(i.bdoutrosimp, 0) - i.bdvlrcontab else 0 end)";
  const std::string wTabela = prSessao > 0 ? "TMP_OKA_EMP_TMOVENTITENS_TEMP" : "OKA_EMP_TMOVENTITENS";
  const std::string wSessao = prSessao > 0 ? "i.BDSESSAO = " + std::to_string(prSessao) + " and " : "";
  std::vector<std::string> w;
  for (int i = 1; i <= cRegras; ++i)
    w.push_back("update " + wTabela + " i set i.BDCODCSTICMS = 20, i.BDALIQICMS = 12, i.BDBASEICMS = i.BDVLRCONTAB, "
                "i.BDISENTASICMS = (case when " + cNat + " in (0, 1) " + cResto + ", i.BDOUTRASICMS = (case when " +
                cNat + " = 2 " + cResto +
                ", i.BDVLRICMS = cast(i.BDVLRCONTAB * 12 / 100 as numeric(15,2)) where " + wSessao +
                "i.BDCODEMP = 1 and i.BDCODNAT = " + std::to_string(Natureza(i)));
  return Cronometra(w, prSessao);
}

// The run's statements executed alone, on the stored items or on the items of import session
// prSessao (above 0).
TParte SoScript(const std::vector<std::string>& prScript, int prSessao = 0) {
  if (std::getenv("ESCRITA_BENCH_DETALHE")) {
    TConexaoBanco& c = TConexaoBanco::Atual();
    c.StartTransaction();
    for (const std::string& s : prScript) {
      const auto t = std::chrono::steady_clock::now();
      c.ExecSQL(s);
      std::printf("%.3f s: %s\n", Segundos(t), s.c_str());
    }
    c.Commit();
  }
  return Cronometra(prScript, prSessao);
}

}  // namespace

int main(int argc, char** argv) {
  const int wItens = argc > 1 ? std::atoi(argv[1]) : 100000;
  return bench::RodaComBanco(
      "escrita_bench_plano_itens", "escrita-bench-plano", argc > 2 ? argv[2] : "",
      wItens <= 1 ? "Número de linhas de itens inválido: informe um número maior que 1." : nullptr,
      [&](TConexaoBanco& wCon, const fs::path&) {
    const std::string wConsulta = ConsultaEntradas();
    auto t0 = std::chrono::steady_clock::now();
    Prepara(wCon, wItens);
    std::printf("linhas de itens: %d, regras: %d (%.2f s para gravá-las)\n", wItens, cRegras, Segundos(t0));

    const TMedida m = Executa(wConsulta);
    const std::string wPlanoGravou = Resumo(wCon);
    // The statements of the rules (the first is the run's competence call).
    std::printf("instruções executadas: %zu (%d regras)\n", m.Script.size(), cRegras);
    Restaura(wCon);
    const TParte wPScript = SoScript(m.Script);
    const double wScript = wPScript.Segundos;
    if (Resumo(wCon) != wPlanoGravou) throw Exception("O script executado de novo gravou outras linhas.");
    Restaura(wCon);
    const TParte wPMotor = Motor();
    const double wMotor = wPMotor.Segundos;
    if (Resumo(wCon) != wPlanoGravou)
      throw Exception("O UPDATE do motor gravou outras linhas: " + Resumo(wCon) + " contra " + wPlanoGravou + ".");
    std::printf("execução do plano: %.2f s (construção das instruções %.3f s, leitura e correspondência %.2f s)\n",
                m.Execucao, m.Construcao, m.Execucao - wScript - m.Construcao);
    std::printf("instruções do plano sozinhas: %.3f s; UPDATE do motor: %.3f s; razão motor/plano: %.2f\n", wScript,
                wMotor, wScript > 0 ? wMotor / wScript : 0.0);
    std::printf("páginas do plano: %s; do motor: %s\n", TextoPaginas(wPScript.Paginas).c_str(),
                TextoPaginas(wPMotor.Paginas).c_str());
    std::printf("linhas gravadas (quantidade/soma CST/alíquota/base/valor/isentas/outras): %s\n", wPlanoGravou.c_str());

    // The replay on an import session, a second session beside it.
    Restaura(wCon);
    PreparaSessao(wCon, cSessao);
    PreparaSessao(wCon, cSessaoVizinha);
    const std::string wVizinha = EstadoSessao(wCon, cSessaoVizinha);
    std::vector<std::string> wReproducao;
    for (const std::string& l : m.Script)
      if (std::string r = TContabilizacaoTemp::ReescreveLinhaPlano(l, "ENT", cSessao); !r.empty())
        wReproducao.push_back(std::move(r));
    if (std::getenv("ESCRITA_BENCH_REPRODUCAO"))
      for (const auto& l : wReproducao) std::printf("%s\n", l.c_str());
    const TParte wPReplay = SoScript(wReproducao, cSessao);
    const double wReplay = wPReplay.Segundos;
    if (ResumoSessao(wCon, cSessao) != wPlanoGravou)
      throw Exception("A reexecução no lote gravou outras linhas: " + ResumoSessao(wCon, cSessao) + " contra " +
                      wPlanoGravou + ".");
    if (EstadoSessao(wCon, cSessaoVizinha) != wVizinha)
      throw Exception("A reexecução no lote mudou as linhas do outro lote.");
    RestauraSessao(wCon, cSessao);
    const TParte wPMotorSessao = Motor(cSessao);
    const double wMotorSessao = wPMotorSessao.Segundos;
    if (ResumoSessao(wCon, cSessao) != wPlanoGravou)
      throw Exception("O UPDATE do motor no lote gravou outras linhas: " + ResumoSessao(wCon, cSessao) + ".");
    if (EstadoSessao(wCon, cSessaoVizinha) != wVizinha) throw Exception("O UPDATE do motor mudou o outro lote.");
    std::printf("reexecução no lote: %zu instruções, %.3f s; UPDATE do motor no lote: %.3f s; razão motor/plano: "
                "%.2f; outro lote intacto\n",
                wReproducao.size(), wReplay, wMotorSessao, wReplay > 0 ? wMotorSessao / wReplay : 0.0);
    std::printf("páginas da reexecução no lote: %s; do motor no lote: %s\n", TextoPaginas(wPReplay.Paginas).c_str(),
                TextoPaginas(wPMotorSessao.Paginas).c_str());
    if (m.PicoExecucao >= 0)
      std::printf("memória da aplicação do plano: %.1f MB antes, pico %.1f MB (%d linhas por bloco)\n",
                  m.MemoriaAntes, m.PicoExecucao, m.LinhasPorBloco);
    std::printf("pico de memória: %.1f MB\n", PicoMB());
      }, false);
}
