// "escrita importar inventario": the inventory positions of a company (a product, a month MM/AAAA,
// quantity and values per line) from a comma-separated file, linked to the company's products and
// participants and confirmed by the review without a screen. A Ctrl-C before the review stores
// nothing; a row stored before is held back by the review and told.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Comandos.h"
#include "TelaRevisao.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/stock/uImportacaoLancamentoInventarioMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::app {

namespace importar_inventario {

// A finding that kept a line or a row out of the run.
bool RecusadoInventario(const std::string& prMensagem) {
  for (const char* t : {"a linha não foi importada", "Não foi possível vincular o produto", "Importação não confirmada"})
    if (prMensagem.find(t) != std::string::npos) return true;
  return false;
}

// The review's finding of a row stored before (the same product, month, holder and possession).
bool JaGravadoInventario(const std::string& prMensagem) {
  return prMensagem.find(": já existente na base!") != std::string::npos;
}

TDateTime DataOpcao(const TValoresOpcoes& prOpcoes, const char* prNome) {
  auto it = prOpcoes.find(prNome);
  return it == prOpcoes.end() ? TDateTime() : LeDataComando(prNome, it->second);
}

int Executa(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes);
  const TDateTime wIni = DataOpcao(prOpcoes, "--inicio"), wFim = DataOpcao(prOpcoes, "--fim");
  if (wIni.Value > 0 && wFim.Value > 0 && wIni.Value > wFim.Value)
    throw EUsoComando("O início do período é posterior ao fim.");
  const std::vector<std::string> wArquivos = ArgumentosDados(prOpcoes);
  if (wArquivos.size() != 1) throw EUsoComando("Informe um arquivo de inventário.");
  if (!std::filesystem::is_regular_file(wArquivos.front()))
    throw Exception("Arquivo não encontrado: " + wArquivos.front() + ": nada foi importado.");

  importar::TConexaoImportacao wCon(prOpcoes, wEmp);
  TConexaoBanco& c = TConexaoBanco::Atual();
  const std::string wContagem = "select count(*) from OKA_EMP_TMOVINV where BDCODEMP = " + std::to_string(wEmp);
  const long long wAntes = c.ValorSQL(wContagem).AsInt64Def();
  std::vector<std::string> wRetidas;
  bool wConfirmou = false;
  TManipuladorTela wConfirma = ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", &wRetidas);
  importar::TTelaRevisao wTela("TfrImportacaoSpedTreeView", [&](const TPedidoTela& p) {
    wConfirma(p);
    wConfirmou = true;
  });
  TComponent wDono(nullptr);
  auto* w = TImportacaoLancamentoInventarioMGR::CreateMgr(&wDono);
  w->setTipoImportacaoAutomatica(tiaTrovo);
  w->SetCodEmp(wEmp);
  w->SetDataIni(wIni);
  w->SetDataFim(wFim);
  w->SetArquivo(wArquivos.front());
  w->Execute();
  importar::FimDaImportacao(wConfirmou);
  if (w->GetInterrompido()) {
    std::cerr << "escrita: importação cancelada: nada foi gravado.\n";
    return cSaidaErro;
  }
  if (w->FImportacaoVazia) std::cout << "Não há dados a serem importados!\n";
  // The rows the review held back for another reason than being stored already (which the review
  // told) are told with the findings, each refusing its row.
  for (const std::string& l : wRetidas)
    if (l.find("já existente na base") == std::string::npos)
      w->GetInconsistencias()->Add_Erro(l + " (a linha não foi importada)");
  return importar::ResumoImportacao(w->GetInconsistencias(), RecusadoInventario,
                                    static_cast<size_t>(w->GetLinhasLidas()),
                                    c.ValorSQL(wContagem).AsInt64Def() - wAntes, "Linhas lidas", std::string(),
                                    JaGravadoInventario);
}

}  // namespace importar_inventario

TComando ComandoImportarInventario() {
  return {"inventario",
          "Importa o inventário de uma empresa (produto, mês MM/AAAA, quantidade, valores, posse, participante e "
          "conta por linha) de um arquivo separado por vírgulas",
          {{"--banco", cDescricaoBanco},
           {"--empresa", "Código da empresa", true},
           {"--inicio", std::string("Primeiro dia do período (mês do inventário): ") + cFormatoData},
           {"--fim", std::string("Último dia do período: ") + cFormatoData}},
          importar_inventario::Executa,
          "Arquivo de inventário"};
}

}  // namespace escrita::app
