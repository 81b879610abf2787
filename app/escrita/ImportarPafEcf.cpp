// "escrita importar paf-ecf" and "escrita importar mrc": the readings (Redução Z) of the electronic
// files of fiscal cash registers (with their totals and, for SPED profiles B and C, item totals) or
// of the cash registers' summary files of one company and period, staged and confirmed as the review
// screen would, with a progress bar (Ctrl-C stores nothing), the findings one a line and the run's
// summary.

#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "Comandos.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/other/uImportacaoMRCMGR.h"
#include "import/other/uImportacaoPAFECFMGR.h"
#include "import/other/uImportacaoReducaoZC425MGR.h"
#include "import/other/uImportacaoReducaoZC490MGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace importar_paf_ecf {


// A finding that kept a file or a reading out of the run.
bool RecusadoPafEcf(const std::string& prMensagem) {
  for (const char* t : {"Arquivo não importado", "Erro ao extrair dados", "Importação não confirmada", "arquivado",
                        "posterior ao fim", "erro: ", "Arquivo fora do layout padrão", "Erro ao importar o registro"})
    if (prMensagem.find(t) != std::string::npos) return true;
  return false;
}

// The company, the period and the files of a command line; prSemArquivos when it names no file.
struct TPedidoLeituras {
  int Empresa = 0;
  TDateTime Inicio, Fim;
  std::vector<std::string> Arquivos;
};

TPedidoLeituras LePedido(const TValoresOpcoes& prOpcoes, const std::string& prSemArquivos) {
  TPedidoLeituras p;
  const std::string wTexto = Trim(prOpcoes.at("--empresa"));
  if (wTexto.empty() || wTexto.find_first_not_of("0123456789") != std::string::npos ||
      !TryStrToInt(wTexto, p.Empresa) || p.Empresa < 1)
    throw EUsoComando("Código de empresa inválido: \"" + prOpcoes.at("--empresa") + "\".");
  p.Inicio = LeDataComando("--inicio", prOpcoes.at("--inicio"));
  p.Fim = LeDataComando("--fim", prOpcoes.at("--fim"));
  if (p.Inicio.Value > p.Fim.Value) throw EUsoComando("O início do período é posterior ao fim.");
  p.Arquivos = ArgumentosDados(prOpcoes);
  if (p.Arquivos.empty()) throw EUsoComando(prSemArquivos);
  return p;
}

// The importer's run for the company and period, its review prTela confirmed without a screen
// (none when the bar was cancelled or Ctrl-C came), then the run's summary: prCancelado and
// prRecusado the importer's state after the run, prMais the run's own counts.
int ExecutaComRevisao(TImportacao_EmpresaDataIniFim_Torvane_MGR* w, TfrStatusProcesso* prBarra,
                      const TPedidoLeituras& prPedido, const char* prTela, const std::function<bool()>& prCancelado,
                      const std::function<bool()>& prRecusado, const std::function<std::string()>& prMais) {
  w->setTipoImportacaoAutomatica(tiaTrovo);
  w->SetCodEmp(prPedido.Empresa);
  w->SetDataIni(prPedido.Inicio);
  w->SetDataFim(prPedido.Fim);
  std::vector<std::string> wRetidas;
  int64_t wDocumentos = 0;
  bool wGravou = false;
  {
    TManipuladorTela wConfirma = ManipuladorConfirmacaoSemTela("TUtilImportacao_Sintegra_Treeview", &wRetidas, &wDocumentos);
    TPackagesUtil::RegistraTela(prTela, [&](const TPedidoTela& p) {
      if (prBarra->getCancel() || PontoInterrupcao("confirmacao")) return;
      wConfirma(p);
      wGravou = true;
    });
    try {
      w->Execute();
    } catch (...) {
      TPackagesUtil::RemoveTela(prTela);
      throw;
    }
    TPackagesUtil::RemoveTela(prTela);
  }
  prBarra->Finalize();
  importar::FimDaImportacao(wGravou);
  if (prCancelado()) {
    std::cerr << "escrita: importação cancelada: nada foi gravado.\n";
    return cSaidaErro;
  }
  const bool wRecusado = prRecusado();
  if (w->FImportacaoVazia && !wRecusado) std::cout << "Não há dados a serem importados!\n";
  const std::string wMais = prMais() + "; retidas na revisão: " + std::to_string(wRetidas.size());
  const int wSaida = importar::ResumoImportacao(w->GetInconsistencias(), RecusadoPafEcf, prPedido.Arquivos.size(),
                                                wGravou ? wDocumentos : 0, "Arquivos lidos", wMais);
  for (const std::string& l : wRetidas) std::cout << l << "\n";
  return wRecusado ? cSaidaErro : wSaida;
}

// The run of either import: prMRC the summary files, else the PAF-ECF files.
int Executa(const TValoresOpcoes& prOpcoes, bool prMRC) {
  const TPedidoLeituras wPedido =
      LePedido(prOpcoes, prMRC ? "Informe um ou mais arquivos do MRC." : "Informe um ou mais arquivos do PAF-ECF.");
  const std::vector<std::string>& wArquivos = wPedido.Arquivos;
  auto wNatureza = [&](const char* prOpcao) {
    if (!prOpcoes.count(prOpcao)) return 0;
    const std::string t = Trim(prOpcoes.at(prOpcao));
    int v = 0;
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || !TryStrToInt(t, v) || v < 1)
      throw EUsoComando(std::string("Valor de ") + prOpcao + " inválido: \"" + prOpcoes.at(prOpcao) + "\".");
    // A CFOP stands for its nature.
    return v < 10000 ? v * 1000 : v;
  };
  const int wNat = wNatureza("--natureza"), wNatST = wNatureza("--natureza-st"), wNatISS = wNatureza("--natureza-iss");
  int wCondicao = 0;
  if (prOpcoes.count("--condicao")) {
    const std::string c = LowerCase(Trim(prOpcoes.at("--condicao")));
    if (c == "vista") wCondicao = 0;
    else if (c == "prazo") wCondicao = 1;
    else throw EUsoComando("Valor de --condicao inválido: \"" + prOpcoes.at("--condicao") + "\" (vista ou prazo).");
  }
  // The natures the files' totalisers need: every file of readings the goods one, a substitution
  // totaliser (F1...) the ST one, an ISS totaliser the ISS one. A summary file's lines carry their
  // CFOP (and ISS has its own nature): nothing is needed.
  if (!prMRC) {
    bool wPrecisa = false, wPrecisaST = false, wPrecisaISS = false;
    for (const std::string& a : wArquivos) {
      std::ifstream f(a, std::ios::binary);
      if (!f) throw EUsoComando("Arquivo não encontrado: " + a);
      for (std::string l; std::getline(f, l);) {
        const std::string t = UpperCase(l.substr(0, 3));
        if (t == "E12" || t == "EAD") wPrecisa = true;
        if (t != "E13" || l.size() < 59) continue;
        const std::string c = TImportacaoPAFECFMGR::GetFieldNameTotalizadorParcial(l.substr(52, 7));
        wPrecisaST = wPrecisaST || c == "BDSTICMS";
        wPrecisaISS = wPrecisaISS || c == "BDISSQN";
      }
    }
    std::vector<std::string> wFaltam;
    if (wPrecisa && wNat <= 0) wFaltam.push_back("--natureza");
    if (wPrecisaST && wNatST <= 0) wFaltam.push_back("--natureza-st");
    if (wPrecisaISS && wNatISS <= 0) wFaltam.push_back("--natureza-iss");
    if (!wFaltam.empty()) {
      std::string m;
      for (size_t i = 0; i < wFaltam.size(); ++i) m += (i == 0 ? "" : i + 1 == wFaltam.size() ? " e " : ", ") + wFaltam[i];
      throw EUsoComando("Os arquivos têm reduções Z: informe " + m + " (nada foi importado).");
    }
  }

  // The only document import of the database while it runs (the company must be registered).
  importar::TConexaoImportacao wCon(prOpcoes, wPedido.Empresa);
  TComponent wDono(nullptr);
  TfrStatusProcesso* wBarra = TfrStatusProcesso::createStatusProcess(&wDono, tspSingleProgressCancel);
  auto* wCombo = new TComboBox(&wDono);
  wCombo->SetItemIndex(wCondicao);
  TImportacao_EmpresaDataIniFim_Torvane_MGR* w = nullptr;
  TImportacaoPAFECFMGR* wPAF = nullptr;
  TImportacaoMRCMGR* wMRC = nullptr;
  if (prMRC) {
    w = wMRC = TImportacaoMRCMGR::CreateMgr(&wDono);
    wMRC->SetArquivos(wArquivos);
    wMRC->SetCodNat(wNat);
    wMRC->SetCodNatST(wNatST);
    wMRC->SetCodNatISS(wNatISS);
    wMRC->SetProgressBar(wBarra);
  } else {
    w = wPAF = TImportacaoPAFECFMGR::CreateMgr(&wDono);
    wPAF->SetArquivos(wArquivos);
    wPAF->SetEditCondPagto(wCombo);
    wPAF->SetCodNat(wNat);
    wPAF->SetCodNatST(wNatST);
    wPAF->SetCodNatISS(wNatISS);
    wPAF->SetProgressBar(wBarra);
  }
  return ExecutaComRevisao(
      w, wBarra, wPedido, prMRC ? "TfrImportacaoMRCTreeView" : "TfrImportacaoPAFECFTreeView",
      [&] { return wMRC ? wMRC->GetCancelado() : wPAF->GetCancelado(); },
      [&] { return wMRC ? wMRC->GetRecusado() : wPAF->GetRecusado(); },
      [&] {
        return "; reduções Z lidas: " + std::to_string(wMRC ? wMRC->GetLeiturasLidas() : wPAF->GetLeiturasLidas());
      });
}

// "importar c490" and "importar c425": the analytic lines and the item totals of the readings the
// company has stored, by the importer prCria makes.
int ExecutaLinhasLeituras(const TValoresOpcoes& prOpcoes, TImportacaoLinhasRedZMGR* (*prCria)(TComponent*),
                          const char* prTela, const std::string& prSemArquivos) {
  const TPedidoLeituras wPedido = LePedido(prOpcoes, prSemArquivos);
  importar::TConexaoImportacao wCon(prOpcoes, wPedido.Empresa);
  TComponent wDono(nullptr);
  TfrStatusProcesso* wBarra = TfrStatusProcesso::createStatusProcess(&wDono, tspSingleProgressCancel);
  TImportacaoLinhasRedZMGR* w = prCria(&wDono);
  w->SetArquivos(wPedido.Arquivos);
  w->SetProgressBar(wBarra);
  return ExecutaComRevisao(
      w, wBarra, wPedido, prTela, [&] { return w->GetCancelado(); }, [&] { return w->GetRecusado(); },
      [&] { return "; linhas lidas: " + std::to_string(w->GetLinhasLidas()); });
}

}  // namespace importar_paf_ecf

namespace importar_paf_ecf {

// The command of the lines of register prRegistro ("C490") of the readings a company has stored:
// prDescricao what it imports, prEmpresa what the company must have, prCria its importer.
TComando ComandoLinhasLeituras(const std::string& prRegistro, const char* prDescricao, const char* prEmpresa,
                               TImportacaoLinhasRedZMGR* (*prCria)(TComponent*)) {
  const std::string wTela = "TfrImportacaoReducaoZ" + prRegistro + "TreeView";
  return {LowerCase(prRegistro),
          prDescricao,
          {{"--banco", cDescricaoBanco},
           {"--empresa", prEmpresa, true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true}},
          [=](const TValoresOpcoes& o) {
            return ExecutaLinhasLeituras(o, prCria, wTela.c_str(), "Informe um ou mais arquivos do registro " + prRegistro + ".");
          },
          "Arquivos do registro " + prRegistro};
}

}  // namespace importar_paf_ecf

TComando ComandoImportarC490() {
  return importar_paf_ecf::ComandoLinhasLeituras(
      "C490",
      "Importa as linhas analíticas (registro C490: situação do ICMS, CFOP e alíquota) das reduções Z gravadas de "
      "uma empresa, de arquivos separados por vírgula",
      "Código da empresa (as máquinas e as reduções Z devem estar gravadas)",
      [](TComponent* d) -> TImportacaoLinhasRedZMGR* { return TImportacaoReducaoZC490MGR::CreateMgr(d); });
}

TComando ComandoImportarC425() {
  return importar_paf_ecf::ComandoLinhasLeituras(
      "C425",
      "Importa os itens por totalizador (registro C425: produto, quantidade, valor, PIS e COFINS) das reduções Z "
      "gravadas de uma empresa, de arquivos separados por vírgula",
      "Código da empresa (as máquinas, as reduções Z e os produtos devem estar gravados)",
      [](TComponent* d) -> TImportacaoLinhasRedZMGR* { return TImportacaoReducaoZC425MGR::CreateMgr(d); });
}

TComando ComandoImportarPafEcf() {
  return {"paf-ecf",
          "Importa as reduções Z (com os totalizadores e, nos perfis B e C do SPED, os itens) dos arquivos do PAF-ECF "
          "de uma empresa",
          {{"--banco", cDescricaoBanco},
           {"--empresa", "Código da empresa (o registro E01 de cada arquivo deve ter o seu CNPJ)", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--natureza", "Natureza de operação (ou CFOP) das vendas tributadas, isentas e não tributadas"},
           {"--natureza-st", "Natureza de operação (ou CFOP) das vendas com substituição tributária"},
           {"--natureza-iss", "Natureza de operação (ou CFOP) das vendas de serviços (ISS)"},
           {"--condicao", "Condição de pagamento das reduções Z: vista (padrão) ou prazo"}},
          [](const TValoresOpcoes& o) { return importar_paf_ecf::Executa(o, false); },
          "Arquivos do PAF-ECF"};
}

TComando ComandoImportarMrc() {
  return {"mrc",
          "Importa as reduções Z dos arquivos de resumo das máquinas registradoras (MRC, uma redução por linha) de "
          "uma empresa",
          {{"--banco", cDescricaoBanco},
           {"--empresa", "Código da empresa", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--natureza", "Natureza de operação (ou CFOP) das vendas tributadas, isentas e não tributadas (sem ela, "
                          "o CFOP da linha)"},
           {"--natureza-st", "Natureza de operação (ou CFOP) das vendas com substituição tributária (sem ela, o CFOP "
                             "da linha)"},
           {"--natureza-iss", "Natureza de operação (ou CFOP) das vendas de serviços (sem ela, 5933)"}},
          [](const TValoresOpcoes& o) { return importar_paf_ecf::Executa(o, true); },
          "Arquivos do MRC"};
}

}  // namespace escrita::app
