// "escrita exportar declan-rj": the DECLAN-RJ of each company given for a base year,
// Declan_<company in four digits>_<year>.dcl, and "escrita exportar dcip": the DCIP of Santa Catarina
// of each company given over the period, DCIP<company in four digits>.zip, and "escrita exportar
// dare-sc": the DARE guides of Santa Catarina of the period in one file, and "escrita exportar
// nf-gaucha": the NF Gaúcha of each company of Rio Grande do Sul and month; all written into a work
// folder beside their place and moved into place together at the end (Ctrl-C leaves none).

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "DialogosGuardados.h"
#include "ConexaoComando.h"
#include "export/formulas/uExportacaoDECLANDBMGR.h"
#include "export/sc_rs/uExportacaoDareMGR.h"
#include "export/sc_rs/uExportacaoDcipMGR.h"
#include "export/sc_rs/uExportacaoNFGauchaDBMGR.h"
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

namespace exportar_declan_dcip {

std::filesystem::path PastaSaida(const TValoresOpcoes& prOpcoes, const std::string& prExemplo) {
  namespace fs = std::filesystem;
  const fs::path wPasta = LePastaSaida(prOpcoes);
  VerificaArquivoSaida((wPasta / prExemplo).string(), "--pasta");
  return wPasta;
}

// The findings, then each file of the work folder moved into prPasta, one line each; the files
// published.
int Publica(const std::string& prNome, const std::vector<std::string>& prArquivos, const TInconsistencias_KVT& prLista,
            const std::filesystem::path& prPasta) {
  namespace fs = std::filesystem;
  SaiSeInterrompido("nenhum arquivo gravado.");
  for (const std::string& l : prLista.LinhasExibicao()) std::cout << StringReplace(l, "\r", " ", {rfReplaceAll}) << "\n";
  AntesDePublicar();
  int wGravados = 0;
  for (const std::string& a : prArquivos) {
    const fs::path wPara = prPasta / fs::path(a).filename();
    std::string wErro;
    if (!PublicaArquivo(a, wPara.string(), wErro)) {
      std::cout << prNome << ": não foi possível gravar " << wPara.string() << " (" << wErro << ").\n";
      continue;
    }
    ++wGravados;
    std::cout << prNome << ": " << wPara.string() << " gravado.\n";
  }
  return wGravados;
}

TCheckBox* Caixa(TComponent* prDono, bool prMarcada) {
  auto* c = new TCheckBox(prDono);
  c->SetChecked(prMarcada);
  return c;
}

// The period of --inicio and --fim (a bad one is a usage error).
void LePeriodo(const TValoresOpcoes& prOpcoes, TDateTime& prIni, TDateTime& prFim) {
  prIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2000);
  prFim = LeDataComando("--fim", prOpcoes.at("--fim"), 2000);
  if (prFim < prIni) throw EUsoComando("Período inválido: o início vem depois do fim.");
}

// The screen's company, date and folder edits of an exporter, owned by prDono.
void EditsTela(TComponent* prDono, TIntegracao_Empresa_DataIniFim_DBMGR& prExp, const std::vector<int>& prEmpresas,
               TDateTime prIni, TDateTime prFim, const std::string& prPasta) {
  auto* wEdEmp = EditEmpresas(prDono, prEmpresas);
  auto* wEdIni = EditData(prDono, prIni);
  auto* wEdFim = EditData(prDono, prFim);
  auto* wEdPasta = EditTexto(prDono, prPasta);
  prExp.SetCodEmp(wEdEmp);
  prExp.SetDataIni(wEdIni);
  prExp.SetDataFim(wEdFim);
  prExp.SetArquivo(wEdPasta);
}

int DeclanRj(const TValoresOpcoes& prOpcoes) {
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  int wAno = 0;
  if (!TryStrToInt(Trim(prOpcoes.at("--ano")), wAno) || wAno < 2000 || wAno > 2999)
    throw EUsoComando("Valor de --ano inválido: \"" + prOpcoes.at("--ano") + "\" (AAAA).");
  int wRegime = 0;
  if (prOpcoes.count("--regime")) {
    const std::string r = Trim(prOpcoes.at("--regime"));
    if (r == "normal")
      wRegime = 0;
    else if (r == "outro")
      wRegime = 1;
    else if (r == "simples")
      wRegime = 2;
    else
      throw EUsoComando("Valor de --regime inválido: \"" + r + "\" (normal, outro ou simples).");
  }
  int wPlano = 0;
  if (prOpcoes.count("--plano") && (!TryStrToInt(Trim(prOpcoes.at("--plano")), wPlano) || wPlano <= 0))
    throw EUsoComando("Valor de --plano inválido: \"" + prOpcoes.at("--plano") + "\".");
  TDateTime wEncerramento;
  if (prOpcoes.count("--baixa")) wEncerramento = LeDataComando("--baixa", prOpcoes.at("--baixa"), 2000);
  struct TOpcaoSimNao {
    const char* Nome;
    TOpcaoDeclan Opcao;
  };
  static const TOpcaoSimNao cOpcoes[] = {{"--retificadora", odDecRetificadora},
                                         {"--estabelecimento-principal", odEstabPrincOuUnico},
                                         {"--estabelecimento-unico", odEstabUnicoNacional},
                                         {"--movimento", odApMovOPMerc},
                                         {"--operacoes-nao-registradas", odPraticOPNaoRegistradas},
                                         {"--industria-comercio", odIndComerProd},
                                         {"--energia", odGerDistEnergiaEletrica},
                                         {"--agropecuaria", odProdAgropecuarios},
                                         {"--estabelecimento-dispensado", odContribAutEstabDispensado},
                                         {"--icms-devido", odContribAutICMSDevido}};
  bool wMarcadas[odQtdOpcoes] = {};
  for (const TOpcaoSimNao& o : cOpcoes) wMarcadas[o.Opcao] = LeSimNao(prOpcoes, o.Nome, false);
  wMarcadas[odDecBaixaInsc] = !wEncerramento.IsEmpty();
  const std::filesystem::path wPasta = PastaSaida(prOpcoes, "Declan_0000_0000.dcl");

  const TConexaoComando wCon(prOpcoes, wEmpresas);
  const TPastaTrabalho wTrabalho((wPasta / "declan-rj").string());
  TComponent wDono(nullptr);
  auto* wEdEmp = EditEmpresas(&wDono, wEmpresas);
  auto* wEdIni = EditData(&wDono, EncodeDate(wAno, 1, 1));
  auto* wEdFim = EditData(&wDono, EncodeDate(wAno, 12, 31));
  auto* wEdAno = EditData(&wDono, EncodeDate(wAno, 1, 1));
  auto* wEdBaixa = new TEdit_Date_Padrao_KVT(&wDono);
  if (!wEncerramento.IsEmpty()) wEdBaixa->SetData(wEncerramento);
  auto* wEdPasta = EditTexto(&wDono, wTrabalho.Caminho());
  auto* wEdPlano = new TEdit_Codigo_Search_KVT(&wDono);
  if (wPlano > 0) wEdPlano->SetValor(wPlano);
  auto* wCbRegime = new TComboBox(&wDono);
  for (const char* r : {"Normal", "Outro", "Simples Nacional"}) wCbRegime->AddItem(r, nullptr);
  wCbRegime->SetItemIndex(wRegime);
  auto* wLista = new TInconsistencias_KVT(&wDono);
  auto* wExp = TExportacaoDECLANDBMGR::CreateMgr(&wDono);
  wExp->SetCodEmp(wEdEmp);
  wExp->SetDataIni(wEdIni);
  wExp->SetDataFim(wEdFim);
  wExp->SetAnoBase(wEdAno);
  wExp->SetDtDataEncerramento(wEdBaixa);
  wExp->SetArquivo(wEdPasta);
  wExp->SetCODCONFDECLANRJ(wEdPlano);
  wExp->SetCbRegimeEnq(wCbRegime);
  for (int i = 0; i < odQtdOpcoes; ++i) wExp->SetOpcao(static_cast<TOpcaoDeclan>(i), Caixa(&wDono, wMarcadas[i]));
  wExp->SetInconsistencia(wLista);
  TDialogosGuardados wDialogos;
  wExp->Execute();
  if (!wExp->GetFalha().empty()) {
    SaiSeInterrompido("nenhum arquivo gravado.");
    std::cout << StringReplace(wExp->GetFalha(), "\r", " ", {rfReplaceAll}) << "\n";
    std::cout << "DECLAN-RJ: nenhum arquivo gravado.\n";
    return cSaidaErro;
  }
  const int wGravados = Publica("DECLAN-RJ", wExp->GetArquivosGravados(), *wLista, wPasta);
  std::cout << "DECLAN-RJ " << wAno << ": " << wGravados << " arquivo(s) gravado(s), " << wLista->Itens().size()
            << " aviso(s).\n";
  return wGravados > 0 && wGravados == static_cast<int>(wExp->GetArquivosGravados().size()) ? 0 : cSaidaErro;
}

int Dcip(const TValoresOpcoes& prOpcoes) {
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  TDateTime wIni, wFim;
  LePeriodo(prOpcoes, wIni, wFim);
  const std::filesystem::path wPasta = PastaSaida(prOpcoes, "DCIP0000.zip");

  const TConexaoComando wCon(prOpcoes, wEmpresas);
  const TPastaTrabalho wTrabalho((wPasta / "dcip").string());
  TComponent wDono(nullptr);
  auto* wLista = new TInconsistencias_KVT(&wDono);
  auto* wExp = TExportacaoDcipMGR::CreateMgr(&wDono);
  EditsTela(&wDono, *wExp, wEmpresas, wIni, wFim, wTrabalho.Caminho());
  wExp->SetInconsistencia(wLista);
  TDialogosGuardados wDialogos;
  wExp->Execute();
  SaiSeInterrompido("nenhum arquivo gravado.");
  int wVazios = 0;
  for (const std::string& m : wExp->GetMensagens()) {
    if (m == "Arquivo vazio") {
      ++wVazios;
      continue;
    }
    // The messages name the work folder; the files take their places below.
    if (m.find("exportado com sucesso") == std::string::npos)
      std::cout << "DCIP: " << StringReplace(m, "\r", " ", {rfReplaceAll}) << "\n";
  }
  const int wGravados = Publica("DCIP", wExp->GetArquivosGravados(), *wLista, wPasta);
  std::cout << "DCIP: " << wGravados << " arquivo(s) gravado(s), " << wVazios << " empresa(s) sem ocorrências nem "
            << "créditos presumidos no período.\n";
  return wGravados > 0 && !wExp->GetFalhou() && wGravados == static_cast<int>(wExp->GetArquivosGravados().size())
             ? 0
             : cSaidaErro;
}

int DareSc(const TValoresOpcoes& prOpcoes) {
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  TDateTime wIni, wFim;
  LePeriodo(prOpcoes, wIni, wFim);
  const std::filesystem::path wPasta = PastaSaida(prOpcoes, "DARESC.TXT");

  const TConexaoComando wCon(prOpcoes, wEmpresas);
  const TPastaTrabalho wTrabalho((wPasta / "dare-sc").string());
  TComponent wDono(nullptr);
  auto* wLista = new TInconsistencias_KVT(&wDono);
  auto* wExp = TExportacaoDareMGR::CreateMgr(&wDono);
  EditsTela(&wDono, *wExp, wEmpresas, wIni, wFim, wTrabalho.Caminho());
  wExp->SetInconsistencia(wLista);
  TDialogosGuardados wDialogos;
  wExp->Execute();
  SaiSeInterrompido("nenhum arquivo gravado.");
  for (const std::string& m : wExp->GetMensagens())
    if (m.find("exportado com sucesso") == std::string::npos)
      std::cout << "DARE-SC: " << StringReplace(m, "\r", " ", {rfReplaceAll}) << "\n";
  std::vector<std::string> wArquivos;
  if (!wExp->GetArquivoGravado().empty()) wArquivos.push_back(wExp->GetArquivoGravado());
  const int wGravados = Publica("DARE-SC", wArquivos, *wLista, wPasta);
  std::cout << "DARE-SC: " << wGravados << " arquivo(s) gravado(s), " << wLista->Itens().size()
            << " guia(s) recusada(s).\n";
  return wGravados == 1 && wLista->Itens().empty() ? 0 : cSaidaErro;
}

int NFGaucha(const TValoresOpcoes& prOpcoes) {
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  TDateTime wIni, wFim;
  LePeriodo(prOpcoes, wIni, wFim);
  const bool wRetificadora = LeSimNao(prOpcoes, "--retificadora", false);
  const std::filesystem::path wPasta = PastaSaida(prOpcoes, "NFGAUCHA_0_000000.txt");

  const TConexaoComando wCon(prOpcoes, wEmpresas);
  const TPastaTrabalho wTrabalho((wPasta / "nf-gaucha").string());
  TComponent wDono(nullptr);
  auto* wLista = new TInconsistencias_KVT(&wDono);
  auto* wExp = TExportacaoNFGauchaDBMGR::CreateMgr(&wDono);
  EditsTela(&wDono, *wExp, wEmpresas, wIni, wFim, wTrabalho.Caminho());
  wExp->SetCkRetificadora(Caixa(&wDono, wRetificadora));
  TDialogosGuardados wDialogos;
  try {
    wExp->Execute();
  } catch (const std::exception& e) {
    SaiSeInterrompido("nenhum arquivo gravado.");
    std::cout << "NF Gaúcha: " << e.what() << "\n" << "NF Gaúcha: nenhum arquivo gravado.\n";
    return cSaidaErro;
  }
  const int wGravados = Publica("NF Gaúcha", wExp->GetArquivosGravados(), *wLista, wPasta);
  if (wExp->GetArquivosGravados().empty()) std::cout << "NF Gaúcha: " << wExp->GetMensagem() << "\n";
  std::cout << "NF Gaúcha: " << wGravados << " arquivo(s) gravado(s).\n";
  return wGravados > 0 && wGravados == static_cast<int>(wExp->GetArquivosGravados().size()) ? 0 : cSaidaErro;
}

}  // namespace exportar_declan_dcip

TComando ComandoExportarDeclanRj() {
  return {"declan-rj",
          "Grava a DECLAN-RJ de cada empresa no ano-base (Declan_nnnn_AAAA.dcl)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--ano", "Ano-base: AAAA", true},
           {"--plano", "Configuração de fórmulas da DECLAN-RJ (padrão: nenhuma, sem valores dos quadros)"},
           {"--regime", "normal (padrão), outro ou simples"},
           {"--retificadora", "sim: declaração retificadora (padrão: não)"},
           {"--baixa", std::string("Data de encerramento, na declaração de baixa da inscrição: ") + cFormatoData},
           {"--estabelecimento-principal", "sim: estabelecimento principal ou único no estado (padrão: não)"},
           {"--estabelecimento-unico", "sim: único estabelecimento no país (padrão: não)"},
           {"--movimento", "sim: houve operações com mercadorias (padrão: não)"},
           {"--operacoes-nao-registradas", "sim: houve operações não registradas (padrão: não)"},
           {"--industria-comercio", "sim: indústria, comércio ou produção (padrão: não)"},
           {"--energia", "sim: geração ou distribuição de energia elétrica (padrão: não)"},
           {"--agropecuaria", "sim: produtos agropecuários (padrão: não)"},
           {"--estabelecimento-dispensado", "sim: contribuinte autorizado, estabelecimento dispensado (padrão: não)"},
           {"--icms-devido", "sim: contribuinte autorizado, ICMS devido (padrão: não)"},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          exportar_declan_dcip::DeclanRj};
}

TComando ComandoExportarDareSc() {
  return {"dare-sc",
          "Grava as guias DARE de Santa Catarina do período das empresas com configuração da DIME (DAREnnnn.TXT; "
          "várias empresas: DARESC.TXT)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--pasta", "Pasta onde gravar o arquivo (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          exportar_declan_dcip::DareSc};
}

TComando ComandoExportarNFGaucha() {
  return {"nf-gaucha",
          "Grava o arquivo da NF Gaúcha de cada empresa do RS e mês do período (NFGAUCHA_n_MMAAAA.txt)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--retificadora", "sim: arquivo retificador (padrão: não)"},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          exportar_declan_dcip::NFGaucha};
}

TComando ComandoExportarDcip() {
  return {"dcip",
          "Grava a DCIP de Santa Catarina de cada empresa no período (DCIPnnnn.zip)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          exportar_declan_dcip::Dcip};
}

}  // namespace escrita::app
