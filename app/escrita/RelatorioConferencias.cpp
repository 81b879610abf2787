// "escrita relatorio fiscal-contabil|totalizador-cfop|impostos|dcip": the fiscal-against-accounting
// conference, the CFOP totaliser, the taxes against assessments and payment slips and the DCIP
// conference of the companies and period given, one file per dataset written into --pasta.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "ConexaoComando.h"
#include "Relatorios.h"
#include "entries/accounting/uLancamentoOnlineDBMGR.h"
#include "entries/accounting/uTOL_OKA_EMP_TMOVPADRAODB.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "reports/conference/uSQLRelConfTotalizadorCFOP.h"
#include "reports/conference/uSQLRelConfValoresContabeis.h"
#include "reports/conference/uSQLRelConfValoresDCIP.h"
#include "reports/conference/uSQLRelImpostos.h"
#include "reports/uGravadorRelatorio.h"

namespace escrita::app {

namespace relatorio_conferencias {

namespace fs = std::filesystem;

// What every one of these commands reads first: the companies, the period (its end not before its
// start) and the folder, checked before any work.
struct TPeriodo {
  // These are the values LePeriodo parsed from the command line; the builders get them through
  // EditEmpresas and EditData, and the connection takes the same company list.
  std::vector<int> Empresas;
  TDateTime Inicio, Fim;
  fs::path Pasta;
  // This is the period as shown to the user; it ends up in the title of each report and in the
  // failure line Executa prints.
  std::string Texto;
};

// The three at() calls throw when the option is absent, so this relies on OpcoesPeriodo marking
// --empresa, --inicio and --fim as required. --pasta is optional, which is why LePastaSaida gets
// the whole map instead of one value.
TPeriodo LePeriodo(const TValoresOpcoes& prOpcoes) {
  TPeriodo w;
  w.Empresas = LeEmpresas(prOpcoes.at("--empresa"));
  w.Inicio = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2000);
  w.Fim = LeDataComando("--fim", prOpcoes.at("--fim"), 2000);
  // The comparison is strict, so a period of one day is accepted: 01/03/2024 to 01/03/2024 passes,
  // while an end of 29/02/2024 with that start is refused.
  if (w.Fim < w.Inicio) throw EUsoComando("Período inválido: o início vem depois do fim.");
  w.Pasta = LePastaSaida(prOpcoes);
  w.Texto = FormatDateTime("dd/mm/yyyy", w.Inicio) + " a " + FormatDateTime("dd/mm/yyyy", w.Fim);
  return w;
}

// Commands call this before they open the connection, so a problem with an output path surfaces
// before the long query. The names in prConjuntos must stay the same as those given later to
// GravaConjuntosRelatorio; a dataset added only there would be written without this check.
void VerificaArquivos(const TPeriodo& p, const char* prRelatorio, const std::vector<std::string>& prConjuntos) {
  for (const auto& c : prConjuntos)
    VerificaArquivoSaida((p.Pasta / TGravadorRelatorio::NomeArquivo(prRelatorio, c)).string(), "--pasta");
}

// Runs the builder; a refusal or a database error ends the command with one line and no file.
template <class TFuncao>
bool Executa(TFuncao prExecuta, const std::string& prTitulo) {
  // Only the builder's run is guarded here. Callers write their files after this returns true,
  // which is what makes the "no file written" wording of both messages below true; writing inside
  // prExecuta would break it.
  try {
    prExecuta();
  } catch (const EInterrompido&) {
    // This handler stands before the one for Exception so that an interruption travels on
    // unchanged instead of being printed as a failed report.
    throw;
  } catch (const Exception& e) {
    std::cout << prTitulo << ": " << e.Message() << " Nenhum arquivo gravado.\n";
    // The error has already been shown, so callers just return cSaidaErro and print nothing more.
    return false;
  }
  // A builder can return normally although an interruption was requested meanwhile, so the request
  // is checked once more before the caller starts writing.
  SaiSeInterrompido("nenhum arquivo gravado.");
  return true;
}

// The builders take their yes/no settings as check box controls, so a plain bool is wrapped in
// one. The box belongs to prDono, following the VCL owner convention, and callers must not delete
// it.
TCheckBox_Padrao_KVT* Caixa(TComponent* prDono, bool prMarcada) {
  auto* c = new TCheckBox_Padrao_KVT(prDono);
  c->SetChecked(prMarcada);
  return c;
}

// ---- fiscal-contabil ----------------------------------------------------------------------------

int FiscalContabil(const TValoresOpcoes& prOpcoes) {
  const char* const cRelatorio = "fiscal_contabil";
  const TPeriodo p = LePeriodo(prOpcoes);
  // These spellings are matched again by the TemItem calls below. Renaming one here without
  // changing its TemItem call would silently leave that movement out of the report.
  const std::vector<std::string> wMov = LeListaRelatorio(
      prOpcoes, "--movimentos", {"entradas", "saidas", "servicos-emitidos", "servicos-recebidos", "demais", "reducao-z"});
  const bool wDif = LeSimNao(prOpcoes, "--somente-diferencas", false);
  const bool wSem = LeSimNao(prOpcoes, "--sem-contabilizacao", false);
  const bool wTotais = LeSimNao(prOpcoes, "--totais-contas", true);
  const int wLancamento = LeCodigo(prOpcoes, "--lancamento", "Lançamento contábil");
  // All nine names are checked whatever --movimentos selects, because the final call hands over
  // all nine datasets, including those of movements left out.
  const std::vector<std::string> wConjuntos{"empresas",           "entradas",  "saidas",           "servicos_emitidos",
                                            "servicos_recebidos", "reducao_z", "demais_documentos", "lancamento",
                                            "totais_contas"};
  VerificaArquivos(p, cRelatorio, wConjuntos);
  // Nothing below mentions this object again, but it has to be a named variable: a temporary would
  // be destroyed at the semicolon, before the builder runs. Its scope covers both the query and
  // the writing of the datasets.
  const TConexaoComando wConexao(prOpcoes, p.Empresas);
  // This component stands in for the form that would own the controls. It is declared before the
  // builder, so it is destroyed after it, and the controls the builder points to outlive the
  // builder.
  TComponent wTela(nullptr);
  TSQLRelConfValoresContabeis r(&wTela);
  r.SetEditCodEmp(EditEmpresas(&wTela, p.Empresas));
  r.SetDataIni(EditData(&wTela, p.Inicio));
  r.SetDataFim(EditData(&wTela, p.Fim));
  const bool wEmit = TemItem(wMov, "servicos-emitidos"), wRec = TemItem(wMov, "servicos-recebidos");
  auto* wTipLan = new TComboBox(&wTela);
  wTipLan->SetStyle(csDropDownList);
  for (const char* i : {"Ambos", "Emitidos", "Recebidos"}) wTipLan->AddItem(i, nullptr);
  // The index follows the order of the items added above: 0 both, 1 issued, 2 received. With only
  // servicos-recebidos chosen, wEmit is false and wRec true, giving 2. With neither chosen it is
  // also 0, and the service check box set below is what turns services off.
  wTipLan->SetItemIndex(wEmit && !wRec ? 1 : (!wEmit && wRec ? 2 : 0));
  r.SetTipLan(wTipLan);
  r.SetEntrada(Caixa(&wTela, TemItem(wMov, "entradas")));
  r.SetSaida(Caixa(&wTela, TemItem(wMov, "saidas")));
  // Issued and received services share one switch; the combo box above tells them apart.
  r.SetServico(Caixa(&wTela, wEmit || wRec));
  r.SetReducaoZ(Caixa(&wTela, TemItem(wMov, "reducao-z")));
  r.SetDemaisDoc(Caixa(&wTela, TemItem(wMov, "demais")));
  r.SetNotasDifDebCred(Caixa(&wTela, wDif));
  r.SetNotasSemContabilizacao(Caixa(&wTela, wSem));
  r.SetTotalContas(Caixa(&wTela, wTotais));
  r.SetCodigoContabil(wLancamento);
  const std::string wTitulo = "Conferência fiscal x contábil " + p.Texto;
  if (!Executa([&] { r.Execute(); }, wTitulo)) return cSaidaErro;
  // The datasets belong to the builder and are passed by reference to its objects, so they must be
  // written while r is still in scope and only after Execute has succeeded.
  return GravaConjuntosRelatorio(cRelatorio, p.Pasta.string(),
                                 {TConjuntoRelatorio::De("empresas", *r.GetClientDataSetEmpresa()),
                                  TConjuntoRelatorio::De("entradas", *r.GetDAOMovEnt()),
                                  TConjuntoRelatorio::De("saidas", *r.GetDAOMovSai()),
                                  TConjuntoRelatorio::De("servicos_emitidos", *r.GetDAOMovSerE()),
                                  TConjuntoRelatorio::De("servicos_recebidos", *r.GetDAOMovSerR()),
                                  TConjuntoRelatorio::De("reducao_z", *r.GetDAOReducaoZ()),
                                  TConjuntoRelatorio::De("demais_documentos", *r.GetDAODemaisDoc()),
                                  TConjuntoRelatorio::De("lancamento", *r.GetDAOChaveCont()),
                                  TConjuntoRelatorio::De("totais_contas", *r.GetDAOTotalContas())},
                                 wTitulo);
}

// ---- totalizador-cfop ---------------------------------------------------------------------------

int TotalizadorCFOP(const TValoresOpcoes& prOpcoes) {
  const char* const cRelatorio = "totalizador_cfop";
  const TPeriodo p = LePeriodo(prOpcoes);
  // The list has no "demais", unlike the fiscal-contabil command, since this builder is given no
  // switch for those documents.
  const std::vector<std::string> wMov =
      LeListaRelatorio(prOpcoes, "--movimentos", {"entradas", "saidas", "servicos-emitidos", "servicos-recebidos", "reducao-z"});
  const bool wFiliais = LeSimNao(prOpcoes, "--somar-filiais", false);
  // Issued and received services go into a single "servicos" dataset here, so there are five names
  // even though services have two movement types.
  VerificaArquivos(p, cRelatorio, {"empresas", "entradas", "saidas", "servicos", "reducao_z"});
  const TConexaoComando wConexao(prOpcoes, p.Empresas);
  TComponent wTela(nullptr);
  TSQLRelConfTotalizadorCFOP r(&wTela);
  r.SetOwner(&wTela);
  r.SetEmpresa(EditEmpresas(&wTela, p.Empresas));
  r.SetDataIni(EditData(&wTela, p.Inicio));
  r.SetDataFim(EditData(&wTela, p.Fim));
  const bool wEmit = TemItem(wMov, "servicos-emitidos"), wRec = TemItem(wMov, "servicos-recebidos");
  // This builder takes plain booleans and an enum where the fiscal-contabil one takes controls, so
  // no check boxes or combo boxes are created.
  r.SetEntrada(TemItem(wMov, "entradas"));
  r.SetSaida(TemItem(wMov, "saidas"));
  r.SetServico(wEmit || wRec);
  // With both kinds of service chosen, or neither, the type is txAmbos; in the second case
  // SetServico(false) above already excludes them. With only servicos-emitidos it is txEmitidos.
  r.SetTipoServico(wEmit && !wRec ? txEmitidos : (!wEmit && wRec ? txRecebidos : txAmbos));
  r.SetRedz(TemItem(wMov, "reducao-z"));
  r.SetSomarFilial(wFiliais);
  const std::string wTitulo = "Totalizador de CFOP " + p.Texto;
  if (!Executa([&] { r.Execute(); }, wTitulo)) return cSaidaErro;
  return GravaConjuntosRelatorio(cRelatorio, p.Pasta.string(),
                                 {TConjuntoRelatorio::De("empresas", *r.GetDaoDados()),
                                  TConjuntoRelatorio::De("entradas", *r.GetDaoEntCFOP()),
                                  TConjuntoRelatorio::De("saidas", *r.GetDaoSaiCFOP()),
                                  TConjuntoRelatorio::De("servicos", *r.GetDaoSerCFOP()),
                                  TConjuntoRelatorio::De("reducao_z", *r.GetDaoRedzCFOP())},
                                 wTitulo);
}

// ---- impostos -----------------------------------------------------------------------------------

int Impostos(const TValoresOpcoes& prOpcoes) {
  // The sequence is that of the other reports, but companies and dates are the only inputs: there
  // is no movement filter to translate.
  const char* const cRelatorio = "impostos";
  const TPeriodo p = LePeriodo(prOpcoes);
  VerificaArquivos(p, cRelatorio, {"empresas", "apuracoes", "guias"});
  const TConexaoComando wConexao(prOpcoes, p.Empresas);
  TComponent wTela(nullptr);
  TSQLRelImpostos r(&wTela);
  r.SetEmpresa(EditEmpresas(&wTela, p.Empresas));
  r.SetDataIni(EditData(&wTela, p.Inicio));
  r.SetDataFim(EditData(&wTela, p.Fim));
  const std::string wTitulo = "Impostos x apurações e guias " + p.Texto;
  if (!Executa([&] { r.Execute(); }, wTitulo)) return cSaidaErro;
  return GravaConjuntosRelatorio(cRelatorio, p.Pasta.string(),
                                 {TConjuntoRelatorio::De("empresas", *r.GetDaoDados()),
                                  TConjuntoRelatorio::De("apuracoes", *r.GetDaoApuracoes()),
                                  TConjuntoRelatorio::De("guias", *r.GetDaoGuias())},
                                 wTitulo);
}

// ---- dcip ---------------------------------------------------------------------------------------

int DCIP(const TValoresOpcoes& prOpcoes) {
  const char* const cRelatorio = "dcip";
  const TPeriodo p = LePeriodo(prOpcoes);
  bool wOcorrencias = false;
  if (prOpcoes.count("--modelo")) {
    // Case and surrounding blanks are ignored, and the word is accepted with or without its
    // accent, so " Ocorrencias " selects the occurrences. The refusal below quotes the text as
    // typed, not this normalised form.
    const std::string v = LowerCase(Trim(prOpcoes.at("--modelo")));
    if (v == "ocorrencias" || v == "ocorrências")
      wOcorrencias = true;
    else if (v != "entradas")
      throw EUsoComando("Valor de --modelo inválido: \"" + prOpcoes.at("--modelo") + "\" (entradas ou ocorrencias).");
  }
  // The same variable names the file in the check and in the final write, so the two cannot drift
  // apart. The name depends on the model, so each model has a dataset name of its own.
  const std::string wConjunto = wOcorrencias ? "ocorrencias" : "entradas";
  VerificaArquivos(p, cRelatorio, {wConjunto});
  const TConexaoComando wConexao(prOpcoes, p.Empresas);
  TComponent wTela(nullptr);
  TSQLRelConfValoresDCIP r(&wTela);
  r.SetEditCodEmp(EditEmpresas(&wTela, p.Empresas));
  r.SetDataIni(EditData(&wTela, p.Inicio));
  r.SetDataFim(EditData(&wTela, p.Fim));
  auto* wModelo = new TComboBox(&wTela);
  for (const char* i : {"Entradas", "Ocorrências"}) wModelo->AddItem(i, nullptr);
  // The index must follow the order in which the items were added: 0 for Entradas, 1 for
  // Ocorrências.
  wModelo->SetItemIndex(wOcorrencias ? 1 : 0);
  r.SetModelo(wModelo);
  // The type filter has a single entry, already selected, so this command covers all types and
  // offers no option to narrow them.
  auto* wTipo = new TComboBox(&wTela);
  wTipo->AddItem("Todos", nullptr);
  wTipo->SetItemIndex(0);
  r.SetTipoDisc(wTipo);
  r.SetImpNovaPagOcorrencia(Caixa(&wTela, false));
  const std::string wTitulo = "Conferência da DCIP " + p.Texto;
  if (!Executa([&] { r.Execute(); }, wTitulo)) return cSaidaErro;
  return GravaConjuntosRelatorio(cRelatorio, p.Pasta.string(), {TConjuntoRelatorio::De(wConjunto, *r.GetDAODados())},
                                 wTitulo);
}

// The trailing true marks an option as required. LePeriodo reads those three without testing for
// them, so the mark must not be dropped from any of them.
std::vector<TOpcaoComando> OpcoesPeriodo() {
  return {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
          {"--inicio", std::string("Início do período: ") + cFormatoData, true},
          {"--fim", std::string("Fim do período: ") + cFormatoData, true},
          {"--pasta", "Pasta dos arquivos (padrão: a atual)"}};
}

}  // namespace relatorio_conferencias

using namespace relatorio_conferencias;

// The option names here must match the strings FiscalContabil looks up, and the defaults quoted in
// the help must match the ones coded there: false for --somente-diferencas and
// --sem-contabilizacao, true for --totais-contas.
TComando ComandoRelatorioFiscalContabil() {
  auto o = OpcoesPeriodo();
  o.push_back({"--movimentos", "Tipos separados por vírgula: entradas, saidas, servicos-emitidos, servicos-recebidos, "
                               "demais, reducao-z (padrão: todos)"});
  o.push_back({"--somente-diferencas", "sim: só os documentos cujo valor fiscal difere do contábil (padrão: não)"});
  o.push_back({"--sem-contabilizacao", "sim: só as linhas sem lançamento contábil (padrão: não)"});
  o.push_back({"--lancamento", "Chave de um lançamento contábil cujas linhas fiscais são listadas"});
  o.push_back({"--totais-contas", "não: sem os totais por conta (padrão: sim)"});
  o.push_back({"--banco", cDescricaoBanco});
  return {"fiscal-contabil",
          "Grava a conferência fiscal x contábil do período: cada linha dos documentos ao lado dos lançamentos "
          "contábeis ligados a ela, as linhas de um lançamento e os totais por conta, um arquivo .csv por conjunto",
          o, FiscalContabil};
}

TComando ComandoRelatorioTotalizadorCFOP() {
  auto o = OpcoesPeriodo();
  // The types named in this text repeat the list TotalizadorCFOP accepts; change both together.
  o.push_back({"--movimentos", "Tipos separados por vírgula: entradas, saidas, servicos-emitidos, servicos-recebidos, "
                               "reducao-z (padrão: todos)"});
  o.push_back({"--somar-filiais", "sim: as entradas, saídas e serviços das filiais somados à matriz (padrão: não)"});
  o.push_back({"--banco", cDescricaoBanco});
  return {"totalizador-cfop",
          "Grava os totais do período por CFOP, condição de pagamento e contas lançadas de cada tipo de movimento, "
          "um arquivo .csv por conjunto",
          o, TotalizadorCFOP};
}

TComando ComandoRelatorioImpostos() {
  auto o = OpcoesPeriodo();
  o.push_back({"--banco", cDescricaoBanco});
  return {"impostos",
          "Grava os lançamentos das apurações (ICMS, IPI, IR/CSLL, PIS/COFINS) e das guias (provisões e pagamentos) "
          "dos meses do período, um arquivo .csv por conjunto",
          o, Impostos};
}

TComando ComandoRelatorioDCIP() {
  auto o = OpcoesPeriodo();
  // The default stated here comes from wOcorrencias starting as false in DCIP when the option is
  // absent.
  o.push_back({"--modelo", "entradas (padrão: as entradas com crédito da DCIP) ou ocorrencias"});
  o.push_back({"--banco", cDescricaoBanco});
  return {"dcip", "Grava a conferência da DCIP do período: as entradas com crédito ou as ocorrências, um arquivo .csv",
          o, DCIP};
}

}  // namespace escrita::app
