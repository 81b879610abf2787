#pragma once
// What the benches over an accounted period of incoming entries share: the period, made in one
// statement, and the period's re-accounting as the re-accounting screen runs it. Included by the one
// unit of each such benchmark executable, after BenchComum.h.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchComum.h"
#include "entries/reaccounting/uProcessoRecontabilizacaoLancamentoDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita::bench {

// The company, its on-line plan with the accounts of the value and of the PIS of each nature of
// prNaturezas, and prLancamentos entries of March 2024 of the first nature with two items each,
// stored in one statement.
inline void PreparaPeriodoEntradas(TConexaoBanco& c, int prLancamentos, const std::vector<std::string>& prNaturezas) {
  c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Empresa')");
  c.ExecSQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202401, 1)");
  c.ExecSQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (1, 202401, 3, 4)");
  int wChave = 0;
  for (const std::string& s : prNaturezas) {
    c.ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (" + s + ", '01')");
    c.ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
              "BDCLASSIFBUSCA) values (" + std::to_string(++wChave) + ", 1, 'NATVLAN(" + s + ")', 10, 20, "
              "'03.001.000000002.000000001.A00000111')");
    c.ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
              "BDCLASSIFBUSCA) values (" + std::to_string(++wChave) + ", 1, 'NATVPIS(" + s + ")', 50, 51, "
              "'03.001.000000002.000000001.A00000115')");
  }
  const std::string n = prNaturezas.front();
  c.ExecSQL("execute block as declare i integer = 1; begin while (i <= " + std::to_string(prLancamentos) +
            ") do begin "
            "insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAENTRADAENT, BDDATAEMISSAO, BDCONDPGTO, "
            "BDCODSITNF, BDVALORNOTA) values (1, :i, :i, dateadd(mod(:i, 31) day to date '2024-03-01'), "
            "dateadd(mod(:i, 31) day to date '2024-03-01'), 0, 0, 150); "
            "insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDVLRPIS) values "
            "(1, :i, 1, " + n + ", 100 + mod(:i, 50), 1.65); "
            "insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDVLRPIS) values "
            "(1, :i, 2, " + n + ", 50, 0.83); "
            "i = i + 1; end end");
}

// One run's time and the resident memory before and after it (the memory now rather than the peak:
// the peak would hide what a second run adds to the first).
struct TMedidaRun {
  double Segundos = 0, MemoriaAntes = 0, MemoriaDepois = 0;
};

// The re-accounting of company 1's incoming entries (with prServicos, its services) of March 2024;
// raises when it finds a problem or is aborted.
inline TMedidaRun RecontabilizaMarco(TConexaoBanco& c, bool prServicos = false) {
  TMedidaRun w;
  w.MemoriaAntes = MemoriaMB();
  TRespondedorRoteiro wDialogos;
  TInstalaRespondedor wInstala(wDialogos);
  auto wDono = std::make_unique<TComponent>(nullptr);
  auto* wEmpresa = new TEdit_Codigo_Search_KVT(wDono.get());
  wEmpresa->SetValor(1);
  auto* wIni = new TEdit_Date_Padrao_KVT(wDono.get());
  wIni->SetData(EncodeDate(2024, 3, 1));
  auto* wFim = new TEdit_Date_Padrao_KVT(wDono.get());
  wFim->SetData(EncodeDate(2024, 3, 31));
  auto* wLista = new TInconsistencias_KVT(wDono.get());
  TTipoRecontabiliza wEscolhas;
  wEscolhas.Saida = wEscolhas.Servico = wEscolhas.RedZ = false;
  wEscolhas.Entrada = !prServicos;
  wEscolhas.Servico = prServicos;
  auto* p = TProcessoRecontabilizacaoLancamento::CreateMgr(wDono.get());
  p->SetConexao(&c);
  p->SetCodEmpresaEdit(wEmpresa);
  p->SetDataIni(wIni);
  p->SetDataFim(wFim);
  p->SetTipoRecontabiliza(&wEscolhas);
  p->SetInconsistencia(wLista);
  const auto t0 = std::chrono::steady_clock::now();
  p->Execute(wDono.get());
  w.Segundos = Segundos(t0);
  if (wLista->Count() > 0) throw Exception("A recontabilização achou inconsistências: " + wLista->Items(0).FMensagem);
  if (p->GetAbortouTipo()) throw Exception("A recontabilização foi abortada.");
  w.MemoriaDepois = MemoriaMB();
  return w;
}

}  // namespace escrita::bench
