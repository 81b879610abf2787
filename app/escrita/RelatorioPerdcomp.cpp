// "escrita relatorio perdcomp": the PER/DCOMP credit report of the companies given, one row per
// company and reference month of the requests transmitted in the period (credit requested,
// compensated, the running balance), written as a file into the folder of --pasta.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "ConexaoComando.h"
#include "Relatorios.h"
#include "export/federal/uSQLRelPERDComp.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "reports/uGravadorRelatorio.h"

namespace escrita::app {

namespace relatorio_perdcomp {

namespace fs = std::filesystem;

// Checks the options, runs the PER/DCOMP query object over the companies and writes its result as
// a single dataset. Both dates are optional, and one left out travels as an empty TDateTime from
// the reading to the title. The data is written only after Execute and the interruption check that
// follows it.
const char* const cRelatorio = "perdcomp";

int Relatorio(const TValoresOpcoes& prOpcoes) {
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  // TDateTime() marks a side left open; the later tests compare with it and do not look at the
  // options again.
  const TDateTime wIni =
      prOpcoes.count("--inicio") ? LeDataComando("--inicio", prOpcoes.at("--inicio"), 1990) : TDateTime();
  const TDateTime wFim = prOpcoes.count("--fim") ? LeDataComando("--fim", prOpcoes.at("--fim"), 1990) : TDateTime();
  // The order is judged only when both dates are given, since an empty end date could compare as
  // earlier than the start.
  if (wIni != TDateTime() && wFim != TDateTime() && wFim < wIni)
    throw EUsoComando("Período inválido: o início vem depois do fim.");
  const fs::path wPasta = LePastaSaida(prOpcoes);
  // The name is built from the same cRelatorio and "creditos" as the write at the end, so the two
  // places must change together.
  VerificaArquivoSaida((wPasta / TGravadorRelatorio::NomeArquivo(cRelatorio, "creditos")).string(), "--pasta");

  const TConexaoComando wConexao(prOpcoes, wEmpresas);
  TComponent wTela(nullptr);
  // Declared after wTela, so r is destroyed before the controls it uses.
  TSQLRelPERDComp r(&wTela);
  r.SetCodEmp(EditEmpresas(&wTela, wEmpresas));
  r.SetDataIni(EditData(&wTela, wIni));
  r.SetDataFim(EditData(&wTela, wFim));
  r.Execute();
  SaiSeInterrompido("nenhum arquivo gravado.");
  const bool wComIni = wIni != TDateTime(), wComFim = wFim != TDateTime();
  const std::string wPeriodo =
      wComIni && wComFim ? FormatDateTime("dd/mm/yyyy", wIni) + " a " + FormatDateTime("dd/mm/yyyy", wFim)
      : wComIni          ? "desde " + FormatDateTime("dd/mm/yyyy", wIni)
      : wComFim          ? "até " + FormatDateTime("dd/mm/yyyy", wFim)
                         : std::string("todas as transmissões");
  // The dataset is taken from r here, so r must still be alive; the writer's result becomes the
  // exit code.
  return GravaConjuntosRelatorio(cRelatorio, wPasta.string(),
                                 {TConjuntoRelatorio::De("creditos", *r.GetDadosProcesso())},
                                 "Relatório de PER/DCOMP, " + wPeriodo);
}

}  // namespace relatorio_perdcomp

// Only --empresa is marked as required, which is why Relatorio reads it directly and tests for the
// dates.
TComando ComandoRelatorioPerdcomp() {
  return {"perdcomp",
          "Grava o relatório de créditos PER/DCOMP: por empresa e mês dos pedidos transmitidos no período, o saldo "
          "anterior, o crédito pedido, o compensado e o saldo, em um arquivo .csv",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Início do período das transmissões: ") + cFormatoData + " (padrão: desde sempre)"},
           {"--fim", std::string("Fim do período das transmissões: ") + cFormatoData + " (padrão: até hoje)"},
           {"--pasta", "Pasta do arquivo (padrão: a atual)"},
           {"--banco", cDescricaoBanco}},
          relatorio_perdcomp::Relatorio};
}

}  // namespace escrita::app
