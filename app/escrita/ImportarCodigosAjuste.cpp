// "escrita importar codigos-ajuste": the authorities' adjustment-code and additional-information
// tables (C197, E111, E220, E311, E115; "|" separated, code, description, start ddmmyyyy, end) merged
// into the database's code registries. Each file is written whole or not at all; a line out of the
// layout is refused with its number and the file's other lines are written. A Ctrl-C stops before
// the next file: the files written before stay.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Comandos.h"
#include "ConexaoComando.h"
#include "DialogosGuardados.h"
#include "core/uImportacaoCodAjustesDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"

namespace escrita::app {

namespace importar_codigos_ajuste {

namespace fs = std::filesystem;

const char* const cTabelas = "c197, e111, e220, e311 ou e115";

struct TTabelas {
  bool C197 = false, E111 = false, E220 = false, E311 = false, E115 = false;
};

// "--tabela e220" or several, comma-separated ("e220,e311").
TTabelas LeTabelas(const std::string& prTexto) {
  TTabelas w;
  std::string wResto = prTexto + ",";
  size_t p = 0;
  bool wAlguma = false;
  while ((p = wResto.find(',')) != std::string::npos) {
    const std::string t = LowerCase(Trim(wResto.substr(0, p)));
    wResto.erase(0, p + 1);
    if (t.empty()) continue;
    if (t == "c197") w.C197 = true;
    else if (t == "e111") w.E111 = true;
    else if (t == "e220") w.E220 = true;
    else if (t == "e311") w.E311 = true;
    else if (t == "e115") w.E115 = true;
    else throw EUsoComando("Tabela desconhecida em --tabela: \"" + t + "\" (use " + cTabelas + ").");
    wAlguma = true;
  }
  if (!wAlguma) throw EUsoComando(std::string("Informe --tabela (") + cTabelas + ").");
  return w;
}

// The files of the paths: a file as it is; with the set of the fiscal tables, a folder by its files, in
// name order.
std::vector<std::string> Arquivos(const std::vector<std::string>& prCaminhos, bool prConjunto) {
  std::vector<std::string> w;
  for (const std::string& c : prCaminhos) {
    std::error_code ec;
    if (prConjunto && fs::is_directory(c, ec)) {
      std::vector<std::string> wPasta;
      for (const auto& e : fs::directory_iterator(c, ec))
        if (e.is_regular_file(ec)) wPasta.push_back(e.path().string());
      std::sort(wPasta.begin(), wPasta.end());
      w.insert(w.end(), wPasta.begin(), wPasta.end());
      continue;
    }
    if (!fs::is_regular_file(c, ec)) throw Exception("Arquivo não encontrado: " + c + ": nada foi importado.");
    w.push_back(c);
  }
  return w;
}

bool LinhaRecusada(const std::string& prMensagem) { return prMensagem.find(", linha ") != std::string::npos; }

int Executa(const TValoresOpcoes& prOpcoes) {
  const TTabelas wTabelas = LeTabelas(prOpcoes.at("--tabela"));
  const bool wConjunto = prOpcoes.count("--tabelas-sped") != 0;
  const std::vector<std::string> wCaminhos = ArgumentosDados(prOpcoes);
  if (wCaminhos.empty()) throw EUsoComando("Informe os arquivos das tabelas de códigos a importar.");
  const std::vector<std::string> wArquivos = Arquivos(wCaminhos, wConjunto);

  TConexaoComando wConexao(prOpcoes, {}, "nada foi importado.");
  TDialogosGuardados wDialogos;
  TComponent wDono(nullptr);
  auto* m = TImportacaoCodAjustesMGR::CreateMgr(&wDono);
  const auto wCaixa = [&](bool prMarcada) {
    auto* c = new TCheckBox_Padrao_KVT(&wDono);
    c->SetChecked(prMarcada);
    return c;
  };
  m->C197 = wCaixa(wTabelas.C197);
  m->E111 = wCaixa(wTabelas.E111);
  m->E220 = wCaixa(wTabelas.E220);
  m->E311 = wCaixa(wTabelas.E311);
  m->E115 = wCaixa(wTabelas.E115);
  m->Origem = wConjunto ? 0 : 1;

  // One file a run: each is written whole, and Ctrl-C is seen between them.
  int wLidos = 0, wGravadas = 0, wRecusadas = 0, wArquivosRecusados = 0;
  std::vector<std::string> wLinhas, wGravados;
  for (const std::string& a : wArquivos) {
    if (wLidos > 0 && PontoInterrupcao("arquivo seguinte")) break;
    const std::string wNome = fs::path(a).filename().string();
    m->FArquivo.FFileList = {a};
    m->Execute();
    ++wLidos;
    int wRecusadasArquivo = 0;
    bool wFalhou = !m->ArquivosComErro().empty();
    for (const auto& it : m->GetInconsistencias()->Itens()) {
      if (LinhaRecusada(it.FMensagem)) ++wRecusadasArquivo;
      else wFalhou = true;  // out of the layout, unreadable, or its script failed
      wLinhas.push_back(it.FMensagem);
    }
    wRecusadas += wRecusadasArquivo;
    wGravadas += m->LinhasGravadas();
    if (wFalhou) {
      ++wArquivosRecusados;
    } else if (m->LinhasGravadas() > 0) {
      wGravados.push_back(wNome);
    } else if (!wConjunto) {
      // Every line refused, or none of the tables chosen.
      ++wArquivosRecusados;
      wLinhas.push_back("Arquivo: " + wNome + " - nenhuma linha das tabelas escolhidas em --tabela (" + cTabelas +
                        ") foi importada.");
    }
  }
  if (InterrupcaoPendente()) {
    std::string wLista;
    for (const std::string& g : wGravados) wLista += (wLista.empty() ? "" : ", ") + g;
    SaiSeInterrompido(wGravados.empty() ? std::string("nada foi gravado.")
                                        : "ficaram gravados só os arquivos " + wLista + ".");
  }
  MarcaTrabalhoConcluido();
  std::cout << "Arquivos lidos: " << wLidos << "; linhas importadas: " << wGravadas
            << "; linhas recusadas: " << wRecusadas << "; arquivos recusados: " << wArquivosRecusados << "\n";
  for (const std::string& l : wLinhas) std::cout << l << "\n";
  return wRecusadas == 0 && wArquivosRecusados == 0 ? 0 : cSaidaErro;
}

}  // namespace importar_codigos_ajuste

TComando ComandoImportarCodigosAjuste() {
  return {"codigos-ajuste",
          "Importa as tabelas oficiais de códigos de ajuste (C197, E111, E220, E311) e de informações adicionais "
          "(E115) das UFs (arquivos separados por |: código, descrição, início e fim da validade ddmmaaaa)",
          {{"--banco", cDescricaoBanco},
           {"--tabela", "Tabelas a importar: c197, e111, e220, e311 ou e115 (várias separadas por vírgula)", true},
           {"--tabelas-sped",
            "Os arquivos (ou pastas) são o conjunto das tabelas da EFD ICMS/IPI: só as de ajuste são lidas", false,
            true}},
          importar_codigos_ajuste::Executa,
          "Arquivos das tabelas de códigos"};
}

}  // namespace escrita::app
