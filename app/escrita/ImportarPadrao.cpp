// "escrita importar padrao": the outgoing or incoming goods entries of a company from files of the
// module's standard entry layout (comma-separated, fields by position), each file read, checked to
// be the company's, grouped into entries and confirmed by the review without a screen. All files go
// in one transaction: a Ctrl-C or a failure stores nothing.

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Comandos.h"
#include "import/other/uImportacaoLancamentoDemaisDocumentosMGR.h"
#include "import/other/uImportacaoLancamentoEntradaMGR.h"
#include "import/other/uImportacaoLancamentoSaidaMGR.h"
#include "import/writers/uImportacaoLancamentoServicoDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::app {

namespace importar_padrao {

// The goods entries a packet of the import session holds: sent to the session between two entries
// once full, so that memory holds one packet whatever the size of the file.
constexpr int cPacoteSessao = 200;

// A finding that kept a line, an entry or the file out of the run.
bool Recusado(const std::string& prMensagem) {
  for (const char* t : {"Fora do período informado no filtro", "Registro em formato inválido",
                        "CNPJ da empresa lançada no arquivo diferente", "CNPJ no arquivo está vazio",
                        "Ocorreu um erro na importação", "Arquivo não encontrado", "não é um objeto JSON",
                        "a nota não tem", "não é uma lista"})
    if (prMensagem.find(t) != std::string::npos) return true;
  return false;
}

TDateTime Data(const TValoresOpcoes& prOpcoes, const char* prNome) {
  auto it = prOpcoes.find(prNome);
  if (it == prOpcoes.end()) throw EUsoComando(std::string("Informe ") + prNome + " (" + cFormatoData + ").");
  return LeDataComando(prNome, it->second);
}

// The run of every file of the standard layout (prTipo "saidas", "entradas" or "parceiro": a
// partner's JSON lines of services) in one transaction.
int ExecutaArquivos(const TValoresOpcoes& prOpcoes, const std::string& prTipo, int wEmp, TDateTime wIni, TDateTime wFim) {
  const std::vector<std::string> wArquivos = ArgumentosDados(prOpcoes);
  if (wArquivos.empty()) throw EUsoComando("Informe os arquivos a importar.");
  for (const auto& a : wArquivos)
    if (!std::filesystem::is_regular_file(a)) throw Exception("Arquivo não encontrado: " + a + ": nada foi importado.");

  importar::TConexaoImportacao wCon(prOpcoes, wEmp);
  TConexaoBanco& c = TConexaoBanco::Atual();
  TTextoSQL wContagem("select count(*) from ");
  wContagem.Identificador(prTipo == "saidas"     ? "OKA_EMP_TMOVSAI"
                          : prTipo == "entradas" ? "OKA_EMP_TMOVENT"
                          : prTipo == "demais"   ? "OKA_EMP_TMOVDEMAISDOC_F100"
                                                 : "OKA_EMP_TMOVSER")
      << " where BDCODEMP = " << wEmp;
  const long long wAntes = c.ValorSQL(wContagem.Texto()).AsInt64Def();

  TComponent wDono(nullptr);
  auto* wOcorrencias = new TInconsistencias_KVT(&wDono);
  TfrStatusProcesso* wBarra = TfrStatusProcesso::createStatusProcess(&wDono, tspSingleProgressCancel);
  int wLinhas = 0;
  bool wCancelado = false;
  {
    // Every file in one transaction: the reviews join it; nothing is kept unless all ran.
    TEscopoTransacao wTransacao(c);
    for (const auto& a : wArquivos) {
      wBarra->setProcessCaption("Importando " + std::filesystem::path(a).filename().string());
      TImportacaoLancamentoPadraoMGR* m = nullptr;
      if (prTipo == "saidas") {
        m = TImportacaoLancamentoSaidaMGR::CreateMgr(&wDono);
      } else if (prTipo == "entradas") {
        m = TImportacaoLancamentoEntradaMGR::CreateMgr(&wDono);
      } else if (prTipo == "demais") {
        m = TImportacaoLancamentoDemaisDocumentosMGR::CreateMgr(&wDono);
      } else {
        m = TImportacaoLancamentoServicoMGR::CreateMgr(&wDono);
        m->SetTipoParceiro(TipNibo);
        // A period given on the command line refuses the invoices outside it.
        m->SetFiltraPeriodoParceiro(wIni.Value > 0);
      }
      m->SetArquivo(a);
      m->SetCodEmp(wEmp);
      m->SetDataIni(wIni);
      m->SetDataFim(wFim);
      m->SetTipoImportacaoAutomatica(prTipo == "parceiro" ? tiaTrovo : tiaIntegracaoArquivosCliente);
      // Goods files of any size: the entries go to the import session in packets as they are
      // written, and are checked and confirmed there, instead of all being held until the review.
      if (prTipo == "saidas" || prTipo == "entradas") m->SetPacoteSessao(cPacoteSessao);
      m->SetInconsistencias(wOcorrencias);
      m->SetProgressBar(wBarra);
      m->Execute();
      wLinhas += m->GetLinhasLidas();
      if (m->GetCancelado() || PontoInterrupcao("importar padrao")) {
        wCancelado = true;
        break;
      }
    }
    wBarra->Finalize();
    if (!wCancelado) wTransacao.Commit();
  }
  importar::FimDaImportacao(!wCancelado);
  if (wCancelado) {
    std::cerr << "escrita: importação cancelada: nada foi gravado.\n";
    return cSaidaErro;
  }
  return importar::ResumoImportacao(wOcorrencias, Recusado, static_cast<size_t>(wLinhas),
                          c.ValorSQL(wContagem.Texto()).AsInt64Def() - wAntes, "Linhas lidas");
}

int Executa(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes);
  const auto wTipo = prOpcoes.find("--tipo");
  const std::string wTexto = wTipo == prOpcoes.end() ? std::string() : LowerCase(Trim(wTipo->second));
  if (wTexto != "saidas" && wTexto != "entradas")
    throw EUsoComando("Tipo inválido: \"" + (wTipo == prOpcoes.end() ? std::string() : wTipo->second) +
                      "\" (saidas ou entradas).");
  const TDateTime wIni = Data(prOpcoes, "--inicio"), wFim = Data(prOpcoes, "--fim");
  if (wIni.Value > wFim.Value) throw EUsoComando("O início do período é posterior ao fim.");
  return ExecutaArquivos(prOpcoes, wTexto, wEmp, wIni, wFim);
}

int ExecutaDemais(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes);
  const TDateTime wIni = Data(prOpcoes, "--inicio"), wFim = Data(prOpcoes, "--fim");
  if (wIni.Value > wFim.Value) throw EUsoComando("O início do período é posterior ao fim.");
  return ExecutaArquivos(prOpcoes, "demais", wEmp, wIni, wFim);
}

int ExecutaParceiro(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes);
  auto wData = [&](const char* n) {
    auto it = prOpcoes.find(n);
    return it == prOpcoes.end() ? TDateTime() : LeDataComando(n, it->second);
  };
  const TDateTime wIni = wData("--inicio"), wFim = wData("--fim");
  if ((wIni.Value > 0) != (wFim.Value > 0)) throw EUsoComando("Informe --inicio e --fim juntos.");
  if (wIni.Value > 0 && wIni.Value > wFim.Value) throw EUsoComando("O início do período é posterior ao fim.");
  return ExecutaArquivos(prOpcoes, "parceiro", wEmp, wIni, wFim);
}

}  // namespace importar_padrao

TComando ComandoImportarParceiroJson() {
  return {"parceiro-json",
          "Importa notas de serviço prestado de arquivos do sistema parceiro (uma linha JSON com a lista \"items\" das "
          "notas)",
          {{"--banco", cDescricaoBanco},
           {"--empresa", "Código da empresa", true},
           {"--inicio", std::string("Primeiro dia do período (sem ele, as notas de qualquer data): ") + cFormatoData},
           {"--fim", std::string("Último dia do período: ") + cFormatoData}},
          importar_padrao::ExecutaParceiro,
          "Arquivos JSON do parceiro"};
}

TComando ComandoImportarDemaisDocumentos() {
  return {"demais-documentos",
          "Importa demais documentos (operações do registro F100) de arquivos do leiaute padrão (campos separados por "
          "vírgula), um lançamento por linha",
          {{"--banco", cDescricaoBanco},
           {"--empresa", "Código da empresa", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true}},
          importar_padrao::ExecutaDemais,
          "Arquivos do leiaute padrão"};
}

TComando ComandoImportarPadrao() {
  return {"padrao",
          "Importa lançamentos de saída ou de entrada de mercadorias de arquivos do leiaute padrão (campos separados "
          "por vírgula)",
          {{"--banco", cDescricaoBanco},
           {"--empresa", "Código da empresa", true},
           {"--tipo", "saidas ou entradas", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true}},
          importar_padrao::Executa,
          "Arquivos do leiaute padrão"};
}

}  // namespace escrita::app
