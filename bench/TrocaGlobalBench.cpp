// Global replace of a period of incoming entries of two items each, already accounted: the species
// replaced (no accounting made again), the receipt code of the PIS withheld given to every entry (a
// withholding row created for each, the entries posted again, the withholdings on the accounts of
// the code), then the nature replaced (the entries' postings written again in the run), and, for comparison in the same run, the period's re-accounting of the same entries.
// Then the company becomes one of the Simples Nacional in a state of the double-base differential,
// every item with a differential row and two Simples Nacional bases, and the nature is replaced
// back (the differential rows go, each item gets one base of the new nature's configuration with
// the sum of its two, each entry is left pending), against the period's re-accounting; and as many
// services issued of two items, accounted, get a municipal activity (their bases built again from
// the activity's configuration), against the re-accounting of the period's services.
// Then, for a company without on-line accounting, as many other documents (F100) and Redução Z
// readings of two lines each: the nature of the credit base of the documents and the CFOP of the
// readings' lines, ECF items and analytical rows replaced, each beside its floor measured in the
// same run (the same rows taken back by the same statements, with the run's selection of the
// period's documents or readings).
// Each run prints its time, entries per second, microseconds per entry and the memory the process
// gained during it; after each, the ledger is checked (one link per posting, 4 postings per entry).
//
//   escrita_bench_troca_global [entries] [database file]
//
// Without a database file a new one is created (and removed) in the temporary folder. The goals:
// 1,000 entries a second or more; the time per entry of 100,000 entries within 1.2 times that of
// 2,000; the nature replacement within 1.5 times the period's re-accounting.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchComum.h"
#include "RecontabilizacaoComum.h"
#include "entries/reaccounting/uProcessoRecontabilizacaoLancamentoDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "replace/uTrocaGlobalDemaisDocumentosMGR.h"
#include "replace/uTrocaGlobalEntradaMGR.h"
#include "replace/uTrocaGlobalServicoMGR.h"
#include "replace/uTrocaGlobalReducaoZMGR.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace {

using bench::MemoriaMB;
using bench::PicoMB;
using bench::Segundos;

using bench::TMedidaRun;

void Prepara(TConexaoBanco& c, int prLancamentos) { bench::PreparaPeriodoEntradas(c, prLancamentos, {"1102000", "1403000"}); }
TMedidaRun Recontabiliza(TConexaoBanco& c) { return bench::RecontabilizaMarco(c); }

// The company of the Simples Nacional (commerce) in a state of the double-base differential; nature
// prPara with its one configuration of the Simples Nacional and no differential; every item of the
// entries with a differential row and two bases of the Simples Nacional (its value less 10.00, and
// 10.00), in three statements.
void PreparaDiferencialESN(TConexaoBanco& c, const std::string& prPara) {
  c.ExecSQL("update TEMPRESAS set BDCODENQFED = 1, BDCOMERCIO = 'TRUE', BDCODUF = (select min(BDCODUF) from TUF) where "
            "BDCODEMP = 1");
  c.ExecSQL("update TUF set BDDIFALIQPOR = 0 where BDCODUF = (select BDCODUF from TEMPRESAS where BDCODEMP = 1)");
  c.ExecSQL("update OKA_BASE_TNATOP set BDLANDIFALIQNAT = 'FALSE' where BDCODNAT = " + prPara);
  c.ExecSQL("insert into OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
            "BDPREPONDERANTE) values (1, " + prPara + ", 1, 1, 7, 'TRUE')");
  c.ExecSQL("insert into OKA_EMP_TMOVENTDIFPR (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMDIF, BDBASECALCULO) select BDCODEMP, "
            "BDCHAVE, BDORDEM, 1, BDVLRCONTAB from OKA_EMP_TMOVENTITENS where BDCODEMP = 1");
  c.ExecSQL("insert into OKA_EMP_TMOVENTSN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, BDVLRBASE, BDCODNAT, "
            "BDCODATIVSIMPNAC, BDCODCONFSN, BDCODPLANOCONFSN) select i.BDCODEMP, i.BDCHAVE, i.BDORDEM, k.n, 7, "
            "iif(k.n = 1, i.BDVLRCONTAB - 10, 10), i.BDCODNAT, 1, 1, 1 from OKA_EMP_TMOVENTITENS i cross join (select 1 n "
            "from RDB$DATABASE union all select 2 from RDB$DATABASE) k where i.BDCODEMP = 1");
}

// prLancamentos services issued by company 1 in March 2024 (nature 5933000, on its accounts), two
// items of 100.00 and 50.00 each with a base of the Simples Nacional; the company with the service
// annex III in its city, and municipal activity 901 configured there (base 10).
void PreparaServicos(TConexaoBanco& c, int prLancamentos) {
  c.ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (5933000, '05')");
  c.ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
            "BDCLASSIFBUSCA) values (90, 1, 'NATVLAN(5933000)', 30, 40, '03.001.000000002.000000001.A00000111')");
  c.ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) select 9422, 'Campinas', BDCODUF, 3509502 from "
            "TUF where BDSIGLAUF = 'SP'");
  c.ExecSQL("update TEMPRESAS set BDSERVICO = 'TRUE', BDANEXOIII_2018 = 'TRUE', BDCODCID = 9422 where BDCODEMP = 1");
  c.ExecSQL("insert into TATVMUNICIPAL (BDCODATVM, BDDESCATVM) values (901, 'Consultoria')");
  c.ExecSQL("insert into OKA_BASE_TCONFATVMSN (BDCODPLANOCONFSN, BDCODCID, BDCODATVM, BDCODATIVSIMPNAC, BDCODCONFATVMSN, "
            "BDCODBASESN, BDPREPONDERANTE) values (1, 9422, 901, 3, 1, 10, 'TRUE')");
  c.ExecSQL("execute block as declare i integer = 1; begin while (i <= " + std::to_string(prLancamentos) +
            ") do begin "
            "insert into OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAEMISSAO, BDCONDPGTO, BDCODSITNF, "
            "BDTIPLAN) values (1, :i, :i, dateadd(mod(:i, 31) day to date '2024-03-01'), 0, 0, 0); "
            "insert into OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values "
            "(1, :i, 1, 5933000, 100); "
            "insert into OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values "
            "(1, :i, 2, 5933000, 50); "
            "insert into OKA_EMP_TMOVSERSN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, BDVLRBASE, "
            "BDCODATIVSIMPNAC) values (1, :i, 1, 1, 10, 100, 3); "
            "insert into OKA_EMP_TMOVSERSN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, BDVLRBASE, "
            "BDCODATIVSIMPNAC) values (1, :i, 2, 1, 10, 50, 3); "
            "i = i + 1; end end");
}

// The municipal activity 901 given to the items of company 1's services issued of March 2024.
TMedidaRun TrocaAtividade(TConexaoBanco& c) {
  TMedidaRun w;
  w.MemoriaAntes = MemoriaMB();
  TComponent wDono(nullptr);
  auto* t = TTrocaGlobalServicoMGR::CreateMgr(&wDono, tltServicoEmitido);
  t->SetConexao(&c);
  t->SetEmpresa(1);
  t->SetDataIni(EncodeDate(2024, 3, 1));
  t->SetDataFim(EncodeDate(2024, 3, 31));
  t->FAtividade = {"", "901"};
  const auto t0 = std::chrono::steady_clock::now();
  const bool wOk = t->Execute();
  w.Segundos = Segundos(t0);
  if (!wOk) throw Exception("A troca da atividade falhou: " + t->GetMensagem());
  w.MemoriaDepois = MemoriaMB();
  return w;
}

// The count of prSQL must be prEsperado.
void ConfereContagem(TConexaoBanco& c, const std::string& prSQL, int64_t prEsperado, const char* prOQue) {
  const int64_t n = c.ValorSQL(prSQL).AsInt64();
  if (n != prEsperado)
    throw Exception(std::string(prOQue) + ": " + std::to_string(n) + " em vez de " + std::to_string(prEsperado) + ".");
}

// A replace of prDe:prPara of the natures (empty: the species, none -> "NFE"; "PIS": the receipt code
// of the PIS withheld, none -> 5952) over March 2024.
TMedidaRun Troca(TConexaoBanco& c, const std::string& prDe, const std::string& prPara) {
  TMedidaRun w;
  w.MemoriaAntes = MemoriaMB();
  TComponent wDono(nullptr);
  auto* t = TTrocaGlobalEntradaMGR::CreateMgr(&wDono);
  t->SetConexao(&c);
  t->SetEmpresa(1);
  t->SetDataIni(EncodeDate(2024, 3, 1));
  t->SetDataFim(EncodeDate(2024, 3, 31));
  if (prPara.empty())
    t->FEspecie = {"", "NFE"};
  else if (prPara == "PIS")
    t->FReceitaPIS = {"", "5952"};
  else
    t->FCFOP = {prDe, prPara};
  const auto t0 = std::chrono::steady_clock::now();
  const bool wOk = t->Execute();
  w.Segundos = Segundos(t0);
  if (!wOk) throw Exception("A troca falhou: " + t->GetMensagem());
  w.MemoriaDepois = MemoriaMB();
  return w;
}

void Imprime(const char* prTitulo, const TMedidaRun& w, int prLancamentos) {
  std::printf("%s: %.2f s, %.0f lançamentos/s, %.1f µs por lançamento, memória %+.1f MB (%.1f -> %.1f MB)\n",
              prTitulo, w.Segundos, prLancamentos / (w.Segundos > 0 ? w.Segundos : 1e-9),
              1e6 * w.Segundos / prLancamentos, w.MemoriaDepois - w.MemoriaAntes, w.MemoriaAntes, w.MemoriaDepois);
}

// One link per posting, and exactly the postings of one run: 4 per entry.
void Confere(TConexaoBanco& c, int prLancamentos) {
  const int64_t wLanc = c.ValorSQL("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 1").AsInt64();
  const int64_t wVinc = c.ValorSQL("select count(*) from TOL_OKA_EMP_TMOVENT t join QNAB_EMPRESAS_TLAN l on "
                                   "(l.BDCODEMP = t.BDCODEMP and l.BDCHAVE = t.BDCHAVE) where t.BDCODEMP = 1")
                           .AsInt64();
  if (wLanc != 4LL * prLancamentos || wVinc != wLanc)
    throw Exception("Livro inesperado: " + std::to_string(wLanc) + " lançamentos contábeis e " +
                    std::to_string(wVinc) + " vínculos para " + std::to_string(prLancamentos) + " lançamentos.");
}

// ---- other documents and readings of company 2 (no on-line accounting)

// prLancamentos documents of acquisition (nature of the credit base 3) and as many readings of two
// lines (5102 and 5405) with an ECF item and an analytical row of 5102 each, of March 2024.
void PreparaDemaisELeituras(TConexaoBanco& c, int prLancamentos) {
  c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (2, 'Leituras e demais documentos')");
  c.ExecSQL("execute block as declare i integer = 1; begin while (i <= " + std::to_string(prLancamentos) +
            ") do begin "
            "insert into OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDCHAVE, BDIND_OPER, BDDT_OPER, BDNUMDOC, BDVL_OPER, "
            "BDNAT_BC_CRED, BDCODTIPODOC, BDCONDPGTO) values (2, :i, 1, dateadd(mod(:i, 31) day to date '2024-03-01'), "
            ":i, 100 + mod(:i, 50), 3, 5, 0); "
            "insert into OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDDATAREDZ, BDNUMCUPINI, BDNUMCUPFIN, BDVALVENBRU) values (2, :i, "
            "dateadd(mod(:i, 31) day to date '2024-03-01'), :i * 10, :i * 10 + 9, 150); "
            "insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDVLRCONTAB, BDCONDPGTO) values "
            "(2, :i, 1, 5102000, 100 + mod(:i, 50), 0); "
            "insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDVLRCONTAB, BDCONDPGTO) values "
            "(2, :i, 2, 5405000, 50, 0); "
            "insert into OKA_EMP_TREDZC490 (BDCODEMP, BDCHAVE, BDORDEMTOT, BDCODNAT) values (2, :i, 1, 5102000); "
            "i = i + 1; end end");
}

// The run of prTroca (company 2, March 2024), timed.
TMedidaRun TrocaEmpresa2(TTroca_Global_lancamento_Padrao_YKMGR& prTroca, TConexaoBanco& c) {
  TMedidaRun w;
  w.MemoriaAntes = MemoriaMB();
  prTroca.SetConexao(&c);
  prTroca.SetEmpresa(2);
  prTroca.SetDataIni(EncodeDate(2024, 3, 1));
  prTroca.SetDataFim(EncodeDate(2024, 3, 31));
  const auto t0 = std::chrono::steady_clock::now();
  const bool wOk = prTroca.Execute();
  w.Segundos = Segundos(t0);
  if (!wOk) throw Exception("A troca falhou: " + prTroca.GetMensagem());
  w.MemoriaDepois = MemoriaMB();
  return w;
}

// The floor: prComandos run in one transaction, timed.
TMedidaRun Piso(TConexaoBanco& c, const std::vector<std::string>& prComandos) {
  TMedidaRun w;
  w.MemoriaAntes = MemoriaMB();
  TComponent wDono(nullptr);
  auto* q = TTrocaGlobalDemaisDocumentosMGR::CreateMgr(&wDono, tltDemDocOpAqui);
  q->SetConexao(&c);
  const auto t0 = std::chrono::steady_clock::now();
  const std::string wErro = q->Executa_Script(prComandos);
  w.Segundos = Segundos(t0);
  if (!wErro.empty()) throw Exception("O piso falhou: " + wErro);
  w.MemoriaDepois = MemoriaMB();
  return w;
}

void Compara(const char* prTitulo, const TMedidaRun& prTroca, const TMedidaRun& prPiso, int prLancamentos) {
  Imprime(prTitulo, prTroca, prLancamentos);
  Imprime("  piso (as mesmas linhas pelos mesmos comandos)", prPiso, prLancamentos);
  std::printf("  razão troca / piso: %.2f\n", prTroca.Segundos / (prPiso.Segundos > 0 ? prPiso.Segundos : 1e-9));
}

void DemaisELeituras(TConexaoBanco& c, int prLancamentos) {
  const auto t0 = std::chrono::steady_clock::now();
  PreparaDemaisELeituras(c, prLancamentos);
  std::printf("demais documentos e reduções Z: %d de cada (%.2f s para gravá-los)\n", prLancamentos, Segundos(t0));
  const std::string wPeriodo = "between date '2024-03-01' and date '2024-03-31'";
  auto Conta = [&](const std::string& prSQL) { return c.ValorSQL(prSQL).AsInt64(); };
  {
    TComponent wDono(nullptr);
    auto* t = TTrocaGlobalDemaisDocumentosMGR::CreateMgr(&wDono, tltDemDocOpAqui);
    t->FNatBCCred = {"3", "13"};
    const TMedidaRun wTroca = TrocaEmpresa2(*t, c);
    if (Conta("select count(*) from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = 2 and BDNAT_BC_CRED = 13") != prLancamentos)
      throw Exception("A troca da natureza da base de crédito não chegou a todos os documentos.");
    const TMedidaRun wPiso = Piso(
        c, {"update OKA_EMP_TMOVDEMAISDOC_F100 set BDNAT_BC_CRED = 3 where (BDNAT_BC_CRED = 13) and (BDCODEMP = 2) and "
            "bdchave in (select BDCHAVE from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = 2 and BDIND_OPER = 1 and "
            "BDDT_OPER " + wPeriodo + ")"});
    Compara("troca da natureza da base de crédito dos demais documentos", wTroca, wPiso, prLancamentos);
  }
  {
    TComponent wDono(nullptr);
    auto* t = TTrocaGlobalReducaoZMGR::CreateMgr(&wDono);
    t->FCFOP = {"5102000", "5405000"};
    const TMedidaRun wTroca = TrocaEmpresa2(*t, c);
    if (Conta("select count(*) from OKA_EMP_TREDZVARCFOP where BDCODEMP = 2 and BDCODNAT = 5405000") != 2LL * prLancamentos ||
        Conta("select count(*) from OKA_EMP_TREDZC490 where BDCODEMP = 2 and BDCODNAT = 5405000") != prLancamentos)
      throw Exception("A troca do CFOP não chegou a todas as linhas e registros C490.");
    // Back to 5102: the first line and the analytical row of each reading.
    const std::string wLeituras = " and BDCHAVE in (select MOV.BDCHAVE from OKA_EMP_TREDZ MOV where MOV.BDCODEMP = 2 and "
                                  "MOV.BDDATAREDZ " + wPeriodo + ")";
    const TMedidaRun wPiso = Piso(
        c, {"update OKA_EMP_TREDZVARCFOP set BDCODNAT = 5102000 where (BDCODEMP = 2) and BDORDEMVARCFOP = 1" + wLeituras,
            "update OKA_EMP_TITEMDOCECF set BDCODNAT = 5102000 where (BDCODEMP = 2) and BDCODNAT = 5405000" + wLeituras,
            "update OKA_EMP_TREDZC490 set BDCODNAT = 5102000 where (BDCODEMP = 2) and BDCODNAT = 5405000" + wLeituras});
    Compara("troca do CFOP das reduções Z (linhas, itens do ECF e C490)", wTroca, wPiso, prLancamentos);
  }
  // The same readings in a Simples Nacional company (commerce), their two lines of 5405 each with
  // two bases: 5405 to 5102 rebuilds one base row per line and leaves every reading pending once.
  {
    c.ExecSQL("update TEMPRESAS set BDCODENQFED = 1, BDCOMERCIO = 'TRUE' where BDCODEMP = 2");
    for (const char* t : {"OKA_EMP_TREDZVARCFOP", "OKA_EMP_TREDZC490", "OKA_EMP_TITEMDOCECF"})
      c.ExecSQL(std::string("update ") + t + " set BDCODNAT = 5405000 where BDCODEMP = 2");
    for (const char* n : {"5102000", "5405000"})
      c.ExecSQL(std::string("update or insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDNAOLEVARSN) values (") +
                n + ", '" + std::string(n).substr(0, 4) + "', 'FALSE') matching (BDCODNAT)");
    for (const char* n : {"5102000", "5405000"})
      c.ExecSQL(std::string("insert into OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, "
                            "BDCODCONFSN, BDCODBASESN, BDPREPONDERANTE) values (1, ") + n + ", 1, 2, 8, 'TRUE')");
    c.ExecSQL("insert into OKA_EMP_TREDZSN (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMSNREDZ, BDVLRBASE, BDCODNAT) "
              "select v.BDCODEMP, v.BDCHAVE, v.BDORDEMVARCFOP, k.n, v.BDVLRCONTAB / 2, v.BDCODNAT from "
              "OKA_EMP_TREDZVARCFOP v cross join (select 1 n from rdb$database union all select 2 from rdb$database) k "
              "where v.BDCODEMP = 2");
    TComponent wDono(nullptr);
    auto* t = TTrocaGlobalReducaoZMGR::CreateMgr(&wDono);
    t->FCFOP = {"5405000", "5102000"};
    const TMedidaRun wTroca = TrocaEmpresa2(*t, c);
    ConfereContagem(c, "select count(*) from OKA_EMP_TREDZVARCFOP where BDCODEMP = 2 and BDCODNAT = 5102000",
                    2LL * prLancamentos, "linhas de 5102");
    ConfereContagem(c, "select count(*) from OKA_EMP_TREDZSN where BDCODEMP = 2 and BDORDEMSNREDZ = 1 and BDCODBASESN = "
                       "8 and BDCODNAT = 5102000", 2LL * prLancamentos, "bases do Simples Nacional");
    ConfereContagem(c, "select count(*) from OKA_EMP_TREDZSN where BDCODEMP = 2", 2LL * prLancamentos,
                    "bases do Simples Nacional");
    ConfereContagem(c, "select count(*) from OKA_EMP_TREDZSTATUS where BDCODEMP = 2 and BDCODJUS = 5", prLancamentos,
                    "leituras pendentes");
    ConfereContagem(c, "select count(distinct BDCHAVE) from OKA_EMP_TREDZSTATUS where BDCODEMP = 2 and BDCODJUS = 5",
                    prLancamentos, "leituras pendentes");
    // The floor takes them back to 5405 by the same statements: the lines listed with their bases,
    // their bases gone, the CFOP of the lines, items and analytical rows, one base row per line and
    // one pending row per reading (each listed as of several bases, as the replace found them).
    const std::string wLeituras = " and BDCHAVE in (select MOV.BDCHAVE from OKA_EMP_TREDZ MOV where MOV.BDCODEMP = 2 and "
                                  "MOV.BDDATAREDZ " + wPeriodo + ")";
    const TMedidaRun wPiso = Piso(
        c, {"delete from TMP_OKA_EMP_TMOVTROCA_SN",
            "insert into TMP_OKA_EMP_TMOVTROCA_SN (BDCODEMP, BDCHAVE, BDORDEM, BDVLRBASE, BDQTDBASES) select ITENS.BDCODEMP, "
            "ITENS.BDCHAVE, ITENS.BDORDEMVARCFOP, coalesce(sum(SN.BDVLRBASE), coalesce(ITENS.BDVLRCONTAB, 0)), "
            "count(SN.BDCHAVE) + 1 from OKA_EMP_TREDZVARCFOP ITENS left join OKA_EMP_TREDZSN SN on (SN.BDCODEMP = "
            "ITENS.BDCODEMP and SN.BDCHAVE = ITENS.BDCHAVE and SN.BDORDEMVARCFOP = ITENS.BDORDEMVARCFOP) where "
            "ITENS.BDCODEMP = 2 and ITENS.BDCODNAT = 5102000 and ITENS." + wLeituras.substr(5) + " group by ITENS.BDCODEMP, ITENS.BDCHAVE, "
            "ITENS.BDORDEMVARCFOP, ITENS.BDVLRCONTAB",
            "delete from OKA_EMP_TREDZSN SN where SN.BDCODEMP = 2 and exists (select 1 from TMP_OKA_EMP_TMOVTROCA_SN t "
            "where t.BDCODEMP = SN.BDCODEMP and t.BDCHAVE = SN.BDCHAVE and t.BDORDEM = SN.BDORDEMVARCFOP)",
            "update OKA_EMP_TREDZVARCFOP set BDCODNAT = 5405000 where (BDCODEMP = 2) and BDCODNAT = 5102000" + wLeituras,
            "update OKA_EMP_TITEMDOCECF set BDCODNAT = 5405000 where (BDCODEMP = 2) and BDCODNAT = 5102000" + wLeituras,
            "update OKA_EMP_TREDZC490 set BDCODNAT = 5405000 where (BDCODEMP = 2) and BDCODNAT = 5102000" + wLeituras,
            "insert into OKA_EMP_TREDZSN (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMSNREDZ, BDCODBASESN, BDVLRBASE, "
            "BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODPLANOCONFSN, BDCODTIPOIMPPIS, BDCODTIPOIMPCOFINS, "
            "BDCODTIPOIMPCSLL, BDCODTIPOIMPICMS, BDCODTIPOIMPINSSCPP, BDCODTIPOIMPIRPJ, BDCODTIPOIMPIPI, BDCODTIPOIMPISS) "
            "select t.BDCODEMP, t.BDCHAVE, t.BDORDEM, 1, 8, iif(t.BDVLRBASE > 0, t.BDVLRBASE, 0), 5405000, 1, 2, 1, 0, 0, "
            "0, 0, 0, 0, 0, 0 from TMP_OKA_EMP_TMOVTROCA_SN t",
            "insert into OKA_EMP_TREDZSTATUS (BDCODEMP, BDCHAVE, BDORDEMSTATUS, BDCODTIPO, BDCODSTATUSLAN, "
            "BDJUSTIFICATIVA, BDDATASTATUS, BDHORA, BDCODJUS) select s.BDCODEMP, s.BDCHAVE, (select coalesce(max("
            "x.BDORDEMSTATUS), 0) + 1 from OKA_EMP_TREDZSTATUS x where x.BDCODEMP = s.BDCODEMP and x.BDCHAVE = "
            "s.BDCHAVE), 131, 2, 'Troca global 5.102-000 para 5.405-000', current_date, current_time, 5 from (select "
            "distinct t.BDCODEMP, t.BDCHAVE from TMP_OKA_EMP_TMOVTROCA_SN t where t.BDQTDBASES > 1) s"});
    ConfereContagem(c, "select count(*) from OKA_EMP_TREDZSN where BDCODEMP = 2 and BDCODNAT = 5405000",
                    2LL * prLancamentos, "bases do piso");
    ConfereContagem(c, "select count(*) from OKA_EMP_TREDZSTATUS where BDCODEMP = 2 and BDCODJUS = 5",
                    2LL * prLancamentos, "leituras pendentes do piso");
    Compara("troca do CFOP das reduções Z do Simples Nacional (duas linhas de duas bases por leitura)", wTroca, wPiso,
            prLancamentos);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int wLancamentos = argc > 1 ? std::atoi(argv[1]) : 2000;
  return bench::RodaComBanco(
      "escrita_bench_troca_global", "escrita-bench-troca", argc > 2 ? argv[2] : "",
      wLancamentos <= 0 ? "Número de lançamentos inválido: informe um número positivo." : nullptr,
      [&](TConexaoBanco& wCon, const fs::path&) {
        TConexaoBanco::DefineAtual(&wCon);
        TAmbiente::SetReferenciaAtual(202403);
        const auto t0 = std::chrono::steady_clock::now();
        Prepara(wCon, wLancamentos);
        std::printf("lançamentos: %d de dois itens (%.2f s para gravá-los)\n", wLancamentos, Segundos(t0));
        Recontabiliza(wCon);
        Confere(wCon, wLancamentos);
        Imprime("troca da espécie", Troca(wCon, "", ""), wLancamentos);
        Confere(wCon, wLancamentos);
        Imprime("troca do código de receita do PIS retido", Troca(wCon, "", "PIS"), wLancamentos);
        Confere(wCon, wLancamentos);
        if (wCon.ValorSQL("select count(*) from OKA_EMP_TMOVENTRET where BDCODEMP = 1 and BDCODRECPIS = 5952").AsInt64() !=
            wLancamentos)
          throw Exception("A troca do código de receita não chegou a todos os lançamentos.");
        const TMedidaRun wNatureza = Troca(wCon, "1102000", "1403000");
        Imprime("troca da natureza", wNatureza, wLancamentos);
        Confere(wCon, wLancamentos);
        const TMedidaRun wPeriodo = Recontabiliza(wCon);
        Imprime("recontabilização do período (comparação)", wPeriodo, wLancamentos);
        Confere(wCon, wLancamentos);
        std::printf("troca da natureza / recontabilização do período: %.2f\n",
                    wNatureza.Segundos / (wPeriodo.Segundos > 0 ? wPeriodo.Segundos : 1e-9));
        // Goods of a Simples Nacional company with the differential and two bases per item.
        PreparaDiferencialESN(wCon, "1102000");
        const TMedidaRun wSN = Troca(wCon, "1403000", "1102000");
        Imprime("troca da natureza com diferencial e Simples Nacional", wSN, wLancamentos);
        Confere(wCon, wLancamentos);
        ConfereContagem(wCon, "select count(*) from OKA_EMP_TMOVENTDIFPR where BDCODEMP = 1", 0, "linhas de diferencial");
        ConfereContagem(wCon, "select count(*) from OKA_EMP_TMOVENTSN where BDCODEMP = 1 and BDCHAVESN = 1 and BDCODNAT = "
                              "1102000", 2LL * wLancamentos, "bases do Simples Nacional");
        ConfereContagem(wCon, "select count(*) from OKA_EMP_TMOVENTSN where BDCODEMP = 1", 2LL * wLancamentos,
                        "bases do Simples Nacional");
        const TMedidaRun wPeriodoSN = Recontabiliza(wCon);
        Imprime("recontabilização do período (comparação)", wPeriodoSN, wLancamentos);
        std::printf("troca da natureza com diferencial e Simples Nacional / recontabilização do período: %.2f\n",
                    wSN.Segundos / (wPeriodoSN.Segundos > 0 ? wPeriodoSN.Segundos : 1e-9));
        // Services issued whose items get a municipal activity.
        PreparaServicos(wCon, wLancamentos);
        bench::RecontabilizaMarco(wCon, true);
        const int64_t wLancServicos = wCon.ValorSQL("select count(*) from TOL_OKA_EMP_TMOVSER where BDCODEMP = 1").AsInt64();
        if (wLancServicos == 0) throw Exception("Os serviços não foram contabilizados.");
        const TMedidaRun wAtividade = TrocaAtividade(wCon);
        Imprime("troca da atividade municipal dos serviços", wAtividade, wLancamentos);
        ConfereContagem(wCon, "select count(*) from OKA_EMP_TMOVSERITENS where BDCODEMP = 1 and BDCODATVM = 901",
                        2LL * wLancamentos, "itens com a atividade");
        ConfereContagem(wCon, "select count(*) from OKA_EMP_TMOVSERSN where BDCODEMP = 1 and BDCODATVM = 901 and "
                              "BDCODCONFATVMSN = 1", 2LL * wLancamentos, "bases da atividade");
        ConfereContagem(wCon, "select count(*) from TOL_OKA_EMP_TMOVSER where BDCODEMP = 1", wLancServicos,
                        "vínculos dos serviços");
        const TMedidaRun wPeriodoServicos = bench::RecontabilizaMarco(wCon, true);
        Imprime("recontabilização dos serviços do período (comparação)", wPeriodoServicos, wLancamentos);
        std::printf("troca da atividade / recontabilização dos serviços: %.2f\n",
                    wAtividade.Segundos / (wPeriodoServicos.Segundos > 0 ? wPeriodoServicos.Segundos : 1e-9));
        DemaisELeituras(wCon, wLancamentos);
        std::printf("pico de memória: %.1f MB\n", PicoMB());
        TConexaoBanco::DefineAtual(nullptr);
      },
      false);
}
