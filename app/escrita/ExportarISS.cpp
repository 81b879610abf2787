// "escrita exportar iss": the municipal ISS declaration of each company given, for each month of the
// period, in the layout of its city's system, into the folder given. The export writes into a work
// folder beside it; the files take their places together at the end, so that Ctrl-C leaves none.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "DialogosGuardados.h"
#include "ConexaoComando.h"
#include "core/uYKTypes.h"
#include "export/iss/uExportacoesMunicipaisDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace exportar_iss {

int Iss(const TValoresOpcoes& prOpcoes) {
  namespace fs = std::filesystem;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2000);
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"), 2000);
  if (wFim < wIni) throw EUsoComando("Período inválido: o início depois do fim.");
  int wTipo = 0;
  if (prOpcoes.count("--tipo")) {
    const std::string t = AnsiUpperCase(Trim(prOpcoes.at("--tipo")));
    if (t == "AMBOS") wTipo = 0;
    else if (t == "EMITIDOS") wTipo = 1;
    else if (t == "RECEBIDOS") wTipo = 2;
    else throw EUsoComando("Valor de --tipo inválido: \"" + prOpcoes.at("--tipo") + "\" (ambos, emitidos ou recebidos).");
  }
  const bool wRetificadora = LeSimNao(prOpcoes, "--retificadora", false);
  const bool wSoDeducoes = LeSimNao(prOpcoes, "--so-deducoes", false);
  const bool wIssAtividade = LeSimNao(prOpcoes, "--iss-pela-atividade", false);
  // The participants of a city left out (the box of São Paulo and of Recife keeps them when ticked).
  struct TFora {
    const char* Nome;
    bool Marcado;
  };
  std::vector<TFora> wFora = {{"PROPRIA", false},        {"BLUMENAU", false},      {"GASPAR", false},
                              {"PARNAMIRIM", false},     {"JABOATAO", false},      {"OLINDA", false},
                              {"CABO-SANTO-AGOSTINHO", false}, {"SAO-PAULO", false}, {"RECIFE", false},
                              {"RIO-DE-JANEIRO", false}, {"SAO-JOSE-DOS-CAMPOS", false}, {"LUIZ-ALVES", false}};
  auto Fora = [&](const char* n) {
    for (const TFora& f : wFora)
      if (std::string(f.Nome) == n) return f.Marcado;
    return false;
  };
  if (prOpcoes.count("--excluir-participantes")) {
    const std::string wTexto = prOpcoes.at("--excluir-participantes");
    for (size_t a = 0; a <= wTexto.size();) {
      const size_t b = std::min(wTexto.find(',', a), wTexto.size());
      const std::string v = AnsiUpperCase(Trim(wTexto.substr(a, b - a)));
      auto p = std::find_if(wFora.begin(), wFora.end(), [&](const TFora& f) { return v == f.Nome; });
      if (p == wFora.end())
        throw EUsoComando("Valor de --excluir-participantes inválido: \"" + wTexto +
                          "\" (propria, blumenau, gaspar, parnamirim, jaboatao, olinda, cabo-santo-agostinho, sao-paulo, "
                          "recife, rio-de-janeiro, sao-jose-dos-campos ou luiz-alves, separados por vírgula).");
      p->Marcado = true;
      a = b + 1;
    }
  }
  int wBaseLegal = -1;
  if (prOpcoes.count("--base-legal")) {
    const std::string t = Trim(prOpcoes.at("--base-legal"));
    if (t != "0" && t != "1")
      throw EUsoComando("Valor de --base-legal inválido: \"" + prOpcoes.at("--base-legal") + "\" (0 ou 1).");
    wBaseLegal = StrToInt(t);
  }
  const int wLote = LeCodigo(prOpcoes, "--lote", "Número de lote");
  int wSefinnet = 0;
  if (prOpcoes.count("--sefinnet")) {
    const std::vector<std::string> cTipos = {"DES", "GIF-PJ", "GIF-ST", "GIF-AJUSTE", "GIF-SS"};
    const auto p = std::find(cTipos.begin(), cTipos.end(), AnsiUpperCase(Trim(prOpcoes.at("--sefinnet"))));
    if (p == cTipos.end())
      throw EUsoComando("Valor de --sefinnet inválido: \"" + prOpcoes.at("--sefinnet") +
                        "\" (des, gif-pj, gif-st, gif-ajuste ou gif-ss).");
    wSefinnet = static_cast<int>(p - cTipos.begin());
  }
  const bool wSemRPA = LeSimNao(prOpcoes, "--sem-rpa", false);
  const bool wReducaoZ = LeSimNao(prOpcoes, "--reducao-z", false);
  const int wTipoDoc = LeCodigo(prOpcoes, "--tipo-doc", "Tipo de documento");
  const int wAtividade = LeCodigo(prOpcoes, "--atividade", "Atividade municipal");
  if (wReducaoZ && (wTipoDoc <= 0 || wAtividade <= 0))
    throw EUsoComando("--reducao-z sim pede --tipo-doc e --atividade: o tipo de documento e a atividade dos cupons.");
  const fs::path wPasta = LePastaSaida(prOpcoes);
  VerificaArquivoSaida((wPasta / "ISS.txt").string(), "--pasta");

  const TConexaoComando wConexao(prOpcoes, wEmpresas);

  const TPastaTrabalho wTrabalho((wPasta / "iss").string());
  TDialogosGuardados wMensagens;
  TComponent wDono(nullptr);
  auto* wEdEmp = EditEmpresas(&wDono, wEmpresas);
  auto* wEdIni = EditData(&wDono, wIni);
  auto* wEdFim = EditData(&wDono, wFim);
  auto* wEdPasta = EditTexto(&wDono, wTrabalho.Caminho());
  auto* wCbTipo = new TComboBox(&wDono);
  for (const char* i : {"Ambos (emitidos/recebidos)", "Somente emitidos", "Somente recebidos"}) wCbTipo->Items()->Add(i);
  wCbTipo->SetItemIndex(wTipo);
  auto Check = [&wDono](bool prMarcado) {
    auto* c = new TCheckBox(&wDono);
    c->SetChecked(prMarcado);
    return c;
  };
  auto* wLista = new TInconsistencias_KVT(&wDono);
  auto* wExp = TExportacoesMunicipaisDBMGR::CreateMgr(&wDono);
  wExp->SetCodEmp(wEdEmp);
  wExp->SetDataIni(wEdIni);
  wExp->SetDataFim(wEdFim);
  wExp->SetArquivo(wEdPasta);
  wExp->SetTipoLanc(wCbTipo);
  wExp->SetInconsistencias_KVT(wLista);
  wExp->ckRetificadora = Check(wRetificadora);
  wExp->CheckBHISSSomenteDeducao = Check(wSoDeducoes);
  wExp->CheckVlrISSAtvm = Check(wIssAtividade);
  wExp->ckNaoExpParticipantesCidade = Check(Fora("PROPRIA"));
  wExp->ckNaoExpParticipantesBlumenau = Check(Fora("BLUMENAU"));
  wExp->ckNaoExpParticipantesGaspar = Check(Fora("GASPAR"));
  wExp->ckNaoExpParticipantesParnamirim = Check(Fora("PARNAMIRIM"));
  wExp->ckNaoExpParticipantesJaboatao = Check(Fora("JABOATAO"));
  wExp->ckNaoExpParticipantesOlinda = Check(Fora("OLINDA"));
  wExp->ckNaoExpParticipantesSantoAgo = Check(Fora("CABO-SANTO-AGOSTINHO"));
  wExp->ckNaoExpParticipantesRioJaneiro = Check(Fora("RIO-DE-JANEIRO"));
  wExp->ckNaoExpParticipantesSaoJoseDosCampos = Check(Fora("SAO-JOSE-DOS-CAMPOS"));
  // São Paulo's and Recife's boxes keep the city's providers when ticked.
  wExp->ckNaoExpParticipantesSaoPaulo = Check(!Fora("SAO-PAULO"));
  wExp->ckNaoExpParticipantesRecife = Check(!Fora("RECIFE"));
  if (wBaseLegal >= 0) {
    auto* b = new TComboBox(&wDono);
    for (const char* i : {"Serviços tomados", "Serviços tomados de construção civil"}) b->Items()->Add(i);
    b->SetItemIndex(wBaseLegal);
    wExp->cbBaseLegalISS = b;
  }
  if (wLote > 0) wExp->EditLote = EditTexto(&wDono, IntToStr(wLote));
  auto* wCbSefinnet = new TComboBox(&wDono);
  for (const char* i : {"DES", "GIF PJ", "GIF ST", "GIF AJUSTE", "GIF SS"}) wCbSefinnet->Items()->Add(i);
  wCbSefinnet->SetItemIndex(wSefinnet);
  wExp->cbTipoExportacao = wCbSefinnet;
  wExp->SetckNaoExpRPA(Check(wSemRPA));
  wExp->ckExpServRedZ = Check(wReducaoZ);
  wExp->ckNaoExpParticipantesLuizAlves = Check(Fora("LUIZ-ALVES"));
  wExp->edTipoDoc = EditTexto(&wDono, wTipoDoc > 0 ? IntToStr(wTipoDoc) : std::string());
  wExp->edCODATVM = EditTexto(&wDono, wAtividade > 0 ? IntToStr(wAtividade) : std::string());
  wExp->Execute();
  SaiSeInterrompido("nenhum arquivo gravado.");
  for (const auto& i : wLista->Itens()) std::cout << StringReplace(i.FMensagem, "\r", " ", {rfReplaceAll}) << "\n";
  const int wRecusas = wExp->GetRecusas();
  AntesDePublicar();
  size_t wGravados = 0, wFalhas = 0;
  for (const std::string& a : wExp->GetArquivosExp()) {
    const fs::path wPara = wPasta / fs::path(a).filename();
    std::string wErro;
    if (!PublicaArquivo(a, wPara.string(), wErro)) {
      std::cout << "ISS: não foi possível gravar " << wPara.string() << " (" << wErro << ").\n";
      ++wFalhas;
      continue;
    }
    ++wGravados;
    std::cout << "ISS: " << wPara.string() << " gravado.\n";
  }
  if (wExp->GetNumeroTotalExportacoes() == 0 && wExp->GetListaInconsistentes().empty())
    std::cout << "Nenhum dado a ser exportado: as empresas dadas não têm meses no período.\n";
  std::cout << "ISS: " << wGravados << " arquivo(s) gravado(s); empresas-mês: " << wExp->GetNumeroTotalExportacoes()
            << "; recusas: " << (wRecusas + static_cast<int>(wFalhas)) << ".\n";
  return wRecusas == 0 && wFalhas == 0 ? 0 : cSaidaErro;
}

}  // namespace exportar_iss

TComando ComandoExportarIss() {
  return {"iss",
          "Grava a declaração de ISS de cada empresa e mês no leiaute do município (GISS Online, DEISS, Belo "
          "Horizonte, Recife, Curitiba, DIR, DMS-Te, SpeedGov, SimplISS, Betha, Sefinnet, IPM, DMS de Itajaí, DSS de Natal, DMS de Parnamirim, "
          "DSF de São José dos Campos, NFTS de São Paulo, NFTS-V do Rio de Janeiro, Thema, Montenegro, Bauhaus)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--tipo", "ambos (padrão), emitidos ou recebidos: os serviços prestados, os tomados ou os dois"},
           {"--retificadora", "sim: declaração retificadora (leiaute próprio)"},
           {"--so-deducoes", "sim: só as deduções (Belo Horizonte)"},
           {"--iss-pela-atividade", "sim: o ISS sem valor é calculado pela alíquota da atividade (DEISS)"},
           {"--excluir-participantes", "propria: sem os participantes da cidade da própria empresa (GISS Online, SpeedGov); blumenau: sem os "
            "de Blumenau (SimplISS); gaspar (Thema); parnamirim, jaboatao, olinda, cabo-santo-agostinho (DMS); sao-paulo "
            "(NFTS); recife (DSR-e); rio-de-janeiro (NFTS-V); sao-jose-dos-campos (DSF); luiz-alves (IPM); separados por vírgula"},
           {"--base-legal", "0 ou 1: o tipo de serviço da DSS de Natal (0 grava 2, 1 grava 6)"},
           {"--lote", "Número do lote gravado no arquivo (DIR, DMS-Te: uma empresa e um mês por vez)"},
           {"--sefinnet", "des (padrão), gif-pj, gif-st, gif-ajuste ou gif-ss: o tipo de declaração de Florianópolis"},
           {"--sem-rpa", "sim: sem os serviços gerados pela folha de pagamento (Sefinnet)"},
           {"--reducao-z", "sim: também o ISS dos cupons das reduções Z (IPM; com --tipo-doc e --atividade)"},
           {"--tipo-doc", "Código do tipo de documento IPM dos cupons (IPM)"},
           {"--atividade", "Código da atividade municipal dos cupons (IPM)"},
           {"--banco", cDescricaoBanco}},
          exportar_iss::Iss};
}

}  // namespace escrita::app
