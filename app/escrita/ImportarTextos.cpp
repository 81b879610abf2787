// "escrita importar cad-infcom" and "escrita importar cad-observacoes": the texts of the
// complementary-information and observation registries from comma-separated files, staged and
// confirmed by the review without a screen (the registry's merge: a text already registered is
// updated, never doubled). "escrita importar infcom-notas": texts of complementary information
// attached to stored notes. A Ctrl-C before the review stores nothing.

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Comandos.h"
#include "ConexaoComando.h"
#include "TelaRevisao.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/other/uImportacaoCadInfComplementaresMGR.h"
#include "import/other/uImportacaoInformacoesComplementaresMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace importar_textos {

// A finding that kept a line out of the run.
bool RecusadoTexto(const std::string& prMensagem) {
  for (const char* t : {"a linha não foi importada", "Arquivo fora do layout padrão", "Importação não confirmada"})
    if (prMensagem.find(t) != std::string::npos) return true;
  return false;
}

// The one file of the command's arguments, which must exist.
std::string ArquivoUnico(const TValoresOpcoes& prOpcoes, const char* prFalta) {
  const std::vector<std::string> w = ArgumentosDados(prOpcoes);
  if (w.size() != 1) throw EUsoComando(prFalta);
  if (!std::filesystem::is_regular_file(w.front()))
    throw Exception("Arquivo não encontrado: " + w.front() + ": nada foi importado.");
  return w.front();
}

// One run of a registry text import (TMgr) for company prEmp (0: shared rows) into the registry
// table prTabela, confirmed through the review prTela.
template <class TMgr>
int ImportaCadastro(const TValoresOpcoes& prOpcoes, int prEmp, const char* prTela, const char* prTabela,
                    const char* prFalta) {
  const std::string wArquivo = ArquivoUnico(prOpcoes, prFalta);
  // With a company, the run is the database's one import of documents; shared rows need no company.
  std::unique_ptr<importar::TConexaoImportacao> wImportacao;
  std::unique_ptr<TConexaoComando> wComando;
  if (prEmp > 0) wImportacao = std::make_unique<importar::TConexaoImportacao>(prOpcoes, prEmp);
  else wComando = std::make_unique<TConexaoComando>(prOpcoes, std::vector<int>{}, "nada foi importado.");
  TConexaoBanco& c = TConexaoBanco::Atual();
  TTextoSQL wContagem("select count(*) from ");
  wContagem.Identificador(prTabela);
  const long long wAntes = c.ValorSQL(wContagem.Texto()).AsInt64Def();
  std::vector<std::string> wRetidas;
  bool wConfirmou = false;
  TManipuladorTela wConfirma = ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", &wRetidas);
  importar::TTelaRevisao wTela(prTela, [&](const TPedidoTela& p) {
    wConfirma(p);
    wConfirmou = true;
  });
  TComponent wDono(nullptr);
  auto* w = TMgr::CreateMgr(&wDono);
  w->setTipoImportacaoAutomatica(tiaTrovo);
  w->SetCodEmp(prEmp);
  w->SetArquivo(wArquivo);
  w->Execute();
  importar::FimDaImportacao(wConfirmou);
  if (w->GetInterrompido()) {
    std::cerr << "escrita: importação cancelada: nada foi gravado.\n";
    return cSaidaErro;
  }
  if (w->FImportacaoVazia) std::cout << "Não há dados a serem importados!\n";
  for (const std::string& l : wRetidas) w->GetInconsistencias()->Add_Erro(l + " (a linha não foi importada)");
  return importar::ResumoImportacao(w->GetInconsistencias(), RecusadoTexto, static_cast<size_t>(w->GetLinhasLidas()),
                                    c.ValorSQL(wContagem.Texto()).AsInt64Def() - wAntes, "Linhas lidas");
}

int CadInfCom(const TValoresOpcoes& prOpcoes) {
  const int wEmp = prOpcoes.count("--empresa") ? LeEmpresa(prOpcoes) : 0;
  return ImportaCadastro<TImportacaoCadInfComplementaresMGR>(prOpcoes, wEmp, "TfrImportacaoCadInfComplementaresTreeView",
                                                             "OKA_BASE_TCADINFCOM",
                                                             "Informe um arquivo de informações complementares.");
}

int CadObservacoes(const TValoresOpcoes& prOpcoes) {
  return ImportaCadastro<TImportacaoCadObservacaoMGR>(prOpcoes, LeEmpresa(prOpcoes), "TfrImportacaoCadObservacaoTreeView",
                                                      "OKA_BASE_TOBSERVACAO", "Informe um arquivo de observações.");
}

// A finding of the note texts that kept a line (or the file) out.
bool RecusadoInfComNotas(const std::string& prMensagem) {
  return RecusadoTexto(prMensagem) || prMensagem.find("nada foi importado") != std::string::npos;
}

int InfComNotas(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes);
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"));
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"));
  if (wIni.Value > wFim.Value) throw EUsoComando("O início do período é posterior ao fim.");
  int wTipo = 0;
  if (prOpcoes.count("--notas")) {
    const std::string t = LowerCase(Trim(prOpcoes.at("--notas")));
    if (t == "entradas") wTipo = 1;
    else if (t == "saidas" || t == "saídas") wTipo = 2;
    else if (t != "todas")
      throw EUsoComando("Valor de --notas inválido: \"" + prOpcoes.at("--notas") + "\" (todas, entradas ou saidas).");
  }
  const std::string wArquivo = ArquivoUnico(prOpcoes, "Informe um arquivo de informações complementares das notas.");
  importar::TConexaoImportacao wCon(prOpcoes, wEmp);
  TComponent wDono(nullptr);
  auto* w = TImportacaoInformacoesComplementaresMGR::CreateMgr(&wDono);
  auto* wCombo = new TComboBox(&wDono);
  for (const char* i : {"Todas", "Entradas", "Saídas"}) wCombo->Items()->Add(i);
  wCombo->SetItemIndex(wTipo);
  w->SetTipoNota(wCombo);
  int wGravadas = 0;
  bool wConfirmou = false;
  importar::TTelaRevisao wTela("TfrImportacaoInformacoesComplementaresTreeView", [&](const TPedidoTela&) {
    wGravadas = w->ConfirmaImportacao();
    wConfirmou = true;
  });
  w->setTipoImportacaoAutomatica(tiaTrovo);
  w->SetCodEmp(wEmp);
  w->SetDataIni(wIni);
  w->SetDataFim(wFim);
  w->SetArquivo(wArquivo);
  w->Execute();
  importar::FimDaImportacao(wConfirmou);
  if (w->GetInterrompido()) {
    std::cerr << "escrita: importação cancelada: nada foi gravado.\n";
    return cSaidaErro;
  }
  if (w->FImportacaoVazia && !w->GetArquivoErrado()) std::cout << "Não há dados há serem importados\n";
  return importar::ResumoImportacao(w->GetInconsistencias(), RecusadoInfComNotas,
                                    static_cast<size_t>(w->GetLinhasLidas()), wGravadas, "Linhas lidas");
}

}  // namespace importar_textos

TComando ComandoImportarInfComNotas() {
  return {"infcom-notas",
          "Importa informações complementares de notas já gravadas (entradas e saídas), de um arquivo separado por "
          "vírgulas de 11 valores por linha",
          {{"--banco", cDescricaoBanco},
           {"--empresa", "Código da empresa", true},
           {"--inicio", std::string("Primeiro dia do período (data das notas): ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--notas", "Notas que recebem os textos: todas (padrão), entradas ou saidas"}},
          importar_textos::InfComNotas,
          "Arquivo de informações complementares das notas"};
}

TComando ComandoImportarCadInfCom() {
  return {"cad-infcom",
          "Importa textos de informações complementares (código, texto por linha) para o cadastro, de um arquivo "
          "separado por vírgulas",
          {{"--banco", cDescricaoBanco},
           {"--empresa", "Código da empresa dos textos (sem ela, os textos valem para todas as empresas)"}},
          importar_textos::CadInfCom,
          "Arquivo de informações complementares"};
}

TComando ComandoImportarCadObservacoes() {
  return {"cad-observacoes",
          "Importa observações (código de exportação, texto e tipo por linha) para o cadastro da empresa, de um "
          "arquivo separado por vírgulas",
          {{"--banco", cDescricaoBanco}, {"--empresa", "Código da empresa", true}},
          importar_textos::CadObservacoes,
          "Arquivo de observações"};
}

}  // namespace escrita::app
