// "escrita exportar nf-paulista": the NF Paulista files of each company given for the period, model 1
// (NFSPMOD1nnnn.TXT), model 2 (NFSPMOD2nnnn.TXT) or both, in the folder given. The export writes into
// a work folder beside them; the files take their places together at the end, so that Ctrl-C leaves
// none.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "ConexaoComando.h"
#include "DialogosGuardados.h"
#include "export/sp/uArquivoNFPaulista.h"
#include "export/sp/uExportacaoNFpaulistaDBMGR.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::app {

namespace exportar_nf_paulista {

int NFPaulista(const TValoresOpcoes& prOpcoes) {
  namespace fs = std::filesystem;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2000);
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"), 2000);
  if (wFim < wIni) throw EUsoComando("Período inválido: o fim (--fim) é anterior ao início (--inicio).");
  int wModelo = 0;
  const std::string m = prOpcoes.count("--modelo") ? Trim(prOpcoes.at("--modelo")) : std::string("1");
  if (m == "1")
    wModelo = 0;
  else if (m == "2")
    wModelo = 1;
  else if (m == "ambos")
    wModelo = 2;
  else
    throw EUsoComando("Valor de --modelo inválido: \"" + m + "\" (1, 2 ou ambos).");
  int wSelecao = 2;
  const std::string v = prOpcoes.count("--valor") ? Trim(prOpcoes.at("--valor")) : std::string("todas");
  if (v == "acima-1000")
    wSelecao = 0;
  else if (v == "ate-1000")
    wSelecao = 1;
  else if (v != "todas")
    throw EUsoComando("Valor de --valor inválido: \"" + v + "\" (acima-1000, ate-1000 ou todas).");
  const bool wEntrega = LeSimNao(prOpcoes, "--entrega", false);
  if (wEntrega && wModelo == 0) throw EUsoComando("--entrega é do modelo 2: use --modelo 2 ou ambos.");
  const fs::path wPasta = LePastaSaida(prOpcoes);
  // Every target is checked before any work.
  for (int e : wEmpresas)
    for (int n : {1, 2})
      if ((n == 1 && wModelo != 1) || (n == 2 && wModelo != 0))
        VerificaArquivoSaida((wPasta / exportacao::nfpaulista::NomeArquivo(n, e)).string(), "--pasta");

  const TConexaoComando wConexao(prOpcoes, wEmpresas);

  const TPastaTrabalho wTrabalho((wPasta / "nf-paulista").string());
  TDialogosGuardados wMensagens;
  TComponent wDono(nullptr);
  auto* wExp = TExportacaoNFpaulistaDBMGR::CreateMgr(&wDono);
  wExp->SetCodEmp(EditEmpresas(&wDono, wEmpresas));
  wExp->SetDataIni(EditData(&wDono, wIni));
  wExp->SetDataFim(EditData(&wDono, wFim));
  wExp->SetArquivo(EditTexto(&wDono, wTrabalho.Caminho()));
  wExp->Modelo = wModelo;
  wExp->ExportarNF = wSelecao;
  wExp->PossuiEntrega = wEntrega;
  wExp->Execute();
  SaiSeInterrompido("nenhum arquivo gravado.");
  if (!wExp->GetArquivosComErro().empty()) {
    for (const std::string& a : wExp->GetArquivosComErro()) std::cout << "NF Paulista: " << a << "\n";
    std::cout << "NF Paulista: nenhum arquivo gravado.\n";
    return cSaidaErro;
  }
  if (wExp->GetNotaSemProduto()) std::cout << "NF Paulista: há nota(s) sem produto(s) lançado(s).\n";
  AntesDePublicar();
  size_t wGravados = 0;
  for (const std::string& a : wExp->GetArquivosGravados()) {
    const fs::path wPara = wPasta / fs::path(a).filename();
    std::string wErro;
    if (!PublicaArquivo(a, wPara.string(), wErro)) {
      std::cout << "NF Paulista: não foi possível gravar " << wPara.string() << " (" << wErro << ").\n";
      continue;
    }
    ++wGravados;
    std::cout << "NF Paulista: " << wPara.string() << " gravado.\n";
  }
  const size_t wFalhas = wExp->GetArquivosGravados().size() - wGravados;
  std::cout << "NF Paulista: " << wGravados << " arquivo(s) gravado(s); documentos: " << wExp->GetDocumentos()
            << "; falhas: " << wFalhas << ".\n";
  return wFalhas == 0 ? 0 : cSaidaErro;
}

}  // namespace exportar_nf_paulista

TComando ComandoExportarNFPaulista() {
  return {"nf-paulista",
          "Grava os arquivos da NF Paulista de cada empresa no período: notas modelo 1/1A (NFSPMOD1nnnn.TXT) e "
          "modelo 2 (NFSPMOD2nnnn.TXT)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--modelo", "1 (padrão), 2 ou ambos"},
           {"--valor", "Notas pelo valor contábil: acima-1000, ate-1000 ou todas (padrão)"},
           {"--entrega", "sim: as notas modelo 2 têm entrega no endereço do destinatário (padrão: não)"},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          exportar_nf_paulista::NFPaulista};
}

}  // namespace escrita::app
