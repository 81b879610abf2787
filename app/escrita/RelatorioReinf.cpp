// "escrita relatorio reinf": the data of the EFD-Reinf conference report of the companies given for
// the months of the period: the documents whose events were sent with success and those that were
// not, the totals by receipt, the documents linked to no event and the rows of the returns kept from
// the Reinf service, one block per set of rows, or with --pasta one file per set of rows.

#include <iostream>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "ConexaoComando.h"
#include "Relatorios.h"
#include "export/federal/uSQLRelReinf.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::app {

namespace relatorio_reinf {

// The caption of a set of rows by its dataset's name ("cdsR2010PorRecibo" -> "R-2010 por recibo").
std::string Titulo(const std::string& prNome) {
  std::string w = prNome.substr(3);  // "cds"
  std::string wSufixo;
  for (auto [de, para] : {std::pair<const char*, const char*>{"PorRecibo", " por recibo"},
                          {"LancNaoVinc", " - lançamentos não vinculados"},
                          {"SemMov", " sem movimento"},
                          {"_Ajustes", " - ajustes"}}) {
    const size_t p = w.find(de);
    if (p != std::string::npos) {
      wSufixo = para;
      w = w.substr(0, p);
    }
  }
  if (w == "TotR4000") return "R-4000 totalizadores";
  if (w == "TotR4000Tot") return "R-4000 totais";
  if (w.size() == 5 && w[0] == 'R') w.insert(1, "-");
  return w + wSufixo;
}

int Relatorio(const TValoresOpcoes& prOpcoes) {
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2018);
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"), 2018);
  if (wFim < wIni) throw EUsoComando("Período inválido: o início vem depois do fim.");
  TModeloRelatorioReinf wModelo = tmrModeloTarnel;
  if (prOpcoes.count("--modelo")) {
    const std::string v = LowerCase(Trim(prOpcoes.at("--modelo")));
    if (v == "oficial")
      wModelo = tmrOficial;
    else if (v == "analitico" || v == "analítico")
      wModelo = tmrAnalitico;
    else if (v != "ambos")
      throw EUsoComando("Valor de --modelo inválido: \"" + prOpcoes.at("--modelo") + "\" (oficial, analitico ou ambos).");
  }
  TTipoRelatorioReinf wTipo = trTodos;
  if (prOpcoes.count("--situacao")) {
    const std::string v = LowerCase(Trim(prOpcoes.at("--situacao")));
    if (v == "integrados")
      wTipo = trIntegrado;
    else if (v == "nao-integrados" || v == "não-integrados")
      wTipo = trNaoIntegrado;
    else if (v != "todos")
      throw EUsoComando("Valor de --situacao inválido: \"" + prOpcoes.at("--situacao") +
                        "\" (todos, integrados ou nao-integrados).");
  }
  const int wAmbiente = LeAmbienteReinf(prOpcoes);
  // The families the report reads (every one when --eventos is not given).
  const std::vector<int> cFamilias{3, 4, 5, 6, 7, 16, 8, 12, 17, 18, 19, 23};
  std::vector<int> wEventos = cFamilias;
  if (prOpcoes.count("--eventos")) {
    wEventos = LeEventosReinfOrdinais(prOpcoes.at("--eventos"));
    for (int e : wEventos) {
      bool wAceito = false;
      for (int f : cFamilias) wAceito = wAceito || f == e;
      if (!wAceito)
        throw EUsoComando("O relatório da EFD-Reinf não lê o evento pedido em --eventos: \"" + prOpcoes.at("--eventos") +
                          "\" (R-2010, R-2020, R-2030, R-2040, R-2050, R-2055, R-2060, R-3010, R-4010, R-4020, R-4040, "
                          "R-4080).");
    }
  }
  const bool wNaoVinculados = LeSimNao(prOpcoes, "--nao-vinculados", false);
  // With --pasta each set of rows is written as a file, else listed.
  const std::string wPasta = prOpcoes.count("--pasta") ? LePastaSaida(prOpcoes) : std::string();

  const TConexaoComando wConexao(prOpcoes, wEmpresas);

  TComponent wTela(nullptr);
  auto* wEdEmp = EditEmpresas(&wTela, wEmpresas);
  auto* r = new TSQLRelReinf(&wTela);
  r->SetModeloRelatorio(wModelo);
  r->Inicializa();
  r->SetAmbiente(wAmbiente);
  r->SetTipoRelatorio(wTipo);
  r->SetImprimirLancNaoVinc(wNaoVinculados);
  for (int e : wEventos) {
    switch (e) {
      case 3: r->SetImprimirR2010(true); break;
      case 4: r->SetImprimirR2020(true); break;
      case 5: r->SetImprimirR2030(true); break;
      case 6: r->SetImprimirR2040(true); break;
      case 7: r->SetImprimirR2050(true); break;
      case 16: r->SetImprimirR2055(true); break;
      case 8: r->SetImprimirR2060(true); break;
      case 12: r->SetImprimirR3010(true); break;
      case 17: r->SetImprimirR4010(true); break;
      case 18: r->SetImprimirR4020(true); break;
      case 19: r->SetImprimirR4080(true); break;
      case 23: r->SetImprimirR4040(true); break;
      default: break;
    }
  }
  r->Execute(wEdEmp, wIni, wFim);
  // Interrupted: nothing listed (the report writes nothing).
  SaiSeInterrompido("nada foi listado.");
  for (const std::string& l : r->RetornosIgnorados()) std::cout << "Atenção: " << l << "\n";
  const std::string wPeriodo = FormatDateTime("mm/yyyy", wIni) + " a " + FormatDateTime("mm/yyyy", wFim);
  if (!r->TemDados()) {
    std::cout << "Relatório da EFD-Reinf " << wPeriodo
              << ": nenhuma linha. Os eventos do período são listados por \"escrita exportar reinf\".\n";
    return cSaidaErro;
  }
  if (!wPasta.empty()) {
    std::vector<TConjuntoRelatorio> wDados;
    for (TClientDataSet* d : r->DataSets()) wDados.push_back(TConjuntoRelatorio::De(d->Name().substr(3), *d));
    return GravaConjuntosRelatorio("reinf", wPasta, wDados, "Relatório da EFD-Reinf " + wPeriodo);
  }
  int wLinhas = 0, wConjuntos = 0;
  for (TClientDataSet* d : r->DataSets()) {
    if (d->IsEmpty()) continue;
    ++wConjuntos;
    wLinhas += d->RecordCount();
    std::cout << Titulo(d->Name()) << ": " << d->RecordCount() << " linha(s)\n";
    for (d->First(); !d->Eof(); d->Next()) {
      std::string l;
      for (int i = 0; i < d->FieldCount(); ++i) {
        const std::string v = d->AsString(d->FieldName(i));
        if (!v.empty()) l += (l.empty() ? "" : "; ") + UpperCase(d->FieldName(i)) + "=" + v;
      }
      std::cout << "  " << l << "\n";
    }
  }
  std::cout << "Relatório da EFD-Reinf " << wPeriodo << ": " << wLinhas << " linha(s) em " << wConjuntos
            << " conjunto(s), " << r->EmpresasR1000().size() << " de " << wEmpresas.size() << " empresa(s).\n";
  return 0;
}

}  // namespace relatorio_reinf

TGrupoComandos ComandosRelatorio() {
  TGrupoComandos w{"relatorio", "Dados dos relatórios de conferência", {}};
  w.Comandos.push_back(ComandoRelatorioPisCofins());
  w.Comandos.push_back(ComandoRelatorioPerdcomp());
  w.Comandos.push_back(ComandoRelatorioFiscalContabil());
  w.Comandos.push_back(ComandoRelatorioTotalizadorCFOP());
  w.Comandos.push_back(ComandoRelatorioImpostos());
  w.Comandos.push_back(ComandoRelatorioDCIP());
  w.Comandos.push_back(ComandoRelatorioNotasFiltradas());
  w.Comandos.push_back(ComandoRelatorioProdutosLancados());
  w.Comandos.push_back(
      {"reinf",
       "Lista os dados do relatório de conferência da EFD-Reinf: documentos integrados e não integrados, totais por "
       "recibo, lançamentos não vinculados e as linhas dos retornos guardados",
       {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
        {"--inicio", std::string("Início do período (o mês da data): ") + cFormatoData, true},
        {"--fim", std::string("Fim do período (o mês da data): ") + cFormatoData, true},
        {"--modelo", "oficial (só os retornos), analitico (só os documentos) ou ambos (padrão)"},
        {"--situacao", "todos (padrão), integrados ou nao-integrados"},
        {"--eventos", "Eventos separados por vírgula: R-2010, R-2020, R-2030, ... (padrão: todos)"},
        {"--nao-vinculados", "sim: lista também os lançamentos sem evento (padrão: não)"},
        {"--ambiente", "producao (padrão) ou restrita"},
        {"--pasta", "Pasta onde gravar um arquivo .csv por conjunto de linhas (sem ela, as linhas são listadas)"},
        {"--banco", cDescricaoBanco}},
       relatorio_reinf::Relatorio});
  return w;
}

}  // namespace escrita::app
