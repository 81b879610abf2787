// "escrita importar produtos-lancamentos": the product lines (the per-product detail of the items)
// of a company's stored incoming and outgoing entries from files of the standard entry layout's
// family (comma-separated, fields by position), each line attached to the item of its entry and
// confirmed by the review without a screen. All files go in one transaction: a Ctrl-C, a date that
// does not read or a failure stores nothing.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Comandos.h"
#include "import/other/uImportacaoLancamentoProdutoMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::app {

namespace importar_produtos_lancamentos {

constexpr int cPacoteProdutos = 200;

// A finding that kept a line out of the run.
bool RecusadoProduto(const std::string& prMensagem) {
  for (const char* t : {"a linha não foi importada", "nada foi importado", "nota relacionada não encontrada"})
    if (prMensagem.find(t) != std::string::npos) return true;
  return false;
}

// The review's finding of a line stored before (the same entry, item, product and amounts).
bool JaGravadoProduto(const std::string& prMensagem) {
  return prMensagem.find("lançamento já existente na base!") != std::string::npos;
}

TDateTime Data(const TValoresOpcoes& prOpcoes, const char* prNome) {
  auto it = prOpcoes.find(prNome);
  if (it == prOpcoes.end()) throw EUsoComando(std::string("Informe ") + prNome + " (" + cFormatoData + ").");
  return LeDataComando(prNome, it->second);
}

long long LinhasGravadas(TConexaoBanco& c, int prEmp) {
  const std::string e = std::to_string(prEmp);
  return c.ValorSQL("select count(*) from OKA_EMP_TMOVPROENT where BDCODEMP = " + e).AsInt64Def() +
         c.ValorSQL("select count(*) from OKA_EMP_TMOVPROSAI where BDCODEMP = " + e).AsInt64Def();
}

int Executa(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes);
  const TDateTime wIni = Data(prOpcoes, "--inicio"), wFim = Data(prOpcoes, "--fim");
  if (wIni.Value > wFim.Value) throw EUsoComando("O início do período é posterior ao fim.");
  const std::vector<std::string> wArquivos = ArgumentosDados(prOpcoes);
  if (wArquivos.empty()) throw EUsoComando("Informe os arquivos de linhas de produto a importar.");
  for (const auto& a : wArquivos)
    if (!std::filesystem::is_regular_file(a)) throw Exception("Arquivo não encontrado: " + a + ": nada foi importado.");

  importar::TConexaoImportacao wCon(prOpcoes, wEmp);
  TConexaoBanco& c = TConexaoBanco::Atual();
  const long long wAntes = LinhasGravadas(c, wEmp);
  TComponent wDono(nullptr);
  auto* wOcorrencias = new TInconsistencias_KVT(&wDono);
  int wLinhas = 0;
  bool wCancelado = false, wVazio = true;
  {
    // Every file in one transaction: the reviews join it; nothing is kept unless all ran.
    TEscopoTransacao wTransacao(c);
    for (const auto& a : wArquivos) {
      auto* m = TImportacaoLancamentoProdutoMGR::CreateMgr(&wDono);
      m->SetArquivo(a);
      m->SetCodEmp(wEmp);
      m->SetDataIni(wIni);
      m->SetDataFim(wFim);
      m->setTipoImportacaoAutomatica(tiaIntegracaoArquivosCliente);
      // The lines are confirmed in packets: memory holds one packet whatever the size of the file.
      m->SetTamanhoPacote(cPacoteProdutos);
      m->Execute();
      wLinhas += m->GetLinhasLidas();
      for (auto& i : m->GetInconsistencias()->RetiraDesde(0)) wOcorrencias->AdicionaItem(std::move(i));
      if (!m->GetImportacaoVazia()) wVazio = false;
      if (m->GetInterrompido() || PontoInterrupcao("importar produtos-lancamentos")) {
        wCancelado = true;
        break;
      }
    }
    if (!wCancelado) wTransacao.Commit();
  }
  importar::FimDaImportacao(!wCancelado);
  if (wCancelado) {
    std::cerr << "escrita: importação cancelada: nada foi gravado.\n";
    return cSaidaErro;
  }
  if (wVazio) std::cout << "Não há dados a serem importados!\n";
  return importar::ResumoImportacao(wOcorrencias, RecusadoProduto, static_cast<size_t>(wLinhas),
                                    LinhasGravadas(c, wEmp) - wAntes, "Linhas lidas", std::string(), JaGravadoProduto);
}

}  // namespace importar_produtos_lancamentos

TComando ComandoImportarProdutosLancamentos() {
  return {"produtos-lancamentos",
          "Importa as linhas de produto dos lançamentos de entrada e de saída já gravados de uma empresa, de "
          "arquivos do leiaute padrão (campos separados por vírgula), uma linha de produto por linha",
          {{"--banco", cDescricaoBanco},
           {"--empresa", "Código da empresa", true},
           {"--inicio", std::string("Primeiro dia do período (data do lançamento): ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true}},
          importar_produtos_lancamentos::Executa,
          "Arquivos de linhas de produto"};
}

}  // namespace escrita::app
