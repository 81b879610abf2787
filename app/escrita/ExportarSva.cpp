// "escrita exportar sva": the digital files for the federal validator of the companies given, one
// file per company, month and register (SVA_<company>_<AAAAMM>_<register>.TXT; the registers 4.9.x
// once for the period), written into a work folder beside them and moved into place when whole.
// Ctrl-C is read between registers: the files already whole are moved into place and named, the
// run ends with exit 1.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CamposTela.h"
#include "Comandos.h"
#include "ConexaoComando.h"
#include "DialogosGuardados.h"
#include "core/uYKTypes.h"
#include "export/federal/uExportacaoSVADBMGR.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/dao/GeradorExportacao_KVT.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::app {

namespace exportar_sva {

// The screen's products of a JSON file: {"frete": "...", "energia": ..., "agua", "telecom",
// "generico", "servico"}, each a code (text or number); a kind not given has none.
struct TProdutos {
  Variant Frete, Energia, Agua, Telecom, Generico, Servico;
};

TProdutos LeProdutos(const std::string& prArquivo) {
  std::ifstream in(prArquivo, std::ios::binary);
  if (!in) throw EUsoComando("Arquivo de --produtos não encontrado: \"" + prArquivo + "\".");
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(ss.str());
  } catch (const std::exception&) {
    throw EUsoComando("Arquivo de --produtos não é um JSON válido: \"" + prArquivo + "\".");
  }
  if (!j.is_object()) throw EUsoComando("Arquivo de --produtos deve ser um objeto JSON: \"" + prArquivo + "\".");
  TProdutos p;
  const std::vector<std::pair<const char*, Variant TProdutos::*>> cCampos = {
      {"frete", &TProdutos::Frete},       {"energia", &TProdutos::Energia},   {"agua", &TProdutos::Agua},
      {"telecom", &TProdutos::Telecom},   {"generico", &TProdutos::Generico}, {"servico", &TProdutos::Servico}};
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool wAchou = false;
    for (const auto& c : cCampos) {
      if (it.key() != c.first) continue;
      wAchou = true;
      std::string v;
      if (it->is_string()) v = Trim(it->get<std::string>());
      else if (it->is_number_integer()) v = std::to_string(it->get<long long>());
      else throw EUsoComando("Valor de \"" + it.key() + "\" inválido em --produtos (o código do produto).");
      if (v.empty() || v.size() > 60) throw EUsoComando("Valor de \"" + it.key() + "\" inválido em --produtos (de 1 a 60 caracteres).");
      p.*(c.second) = Variant(v);
    }
    if (!wAchou)
      throw EUsoComando("Campo desconhecido em --produtos: \"" + it.key() +
                        "\" (frete, energia, agua, telecom, generico ou servico).");
  }
  return p;
}

int Sva(const TValoresOpcoes& prOpcoes) {
  namespace fs = std::filesystem;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2000);
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"), 2000);
  if (wFim < wIni) throw EUsoComando("Período inválido: o início vem depois do fim.");
  const std::string wLeiaute = LowerCase(Trim(prOpcoes.at("--layout")));
  int wTipo = tESinco;
  if (wLeiaute == "perdcomp") wTipo = tEPerDcomp;
  else if (wLeiaute != "sinco") throw EUsoComando("Valor de --layout inválido: \"" + prOpcoes.at("--layout") + "\" (sinco ou perdcomp).");
  TProdutos wProdutos;
  if (prOpcoes.count("--produtos")) wProdutos = LeProdutos(prOpcoes.at("--produtos"));
  const fs::path wPasta = LePastaSaida(prOpcoes);
  VerificaArquivoSaida((wPasta / "SVA.TXT").string(), "--pasta");

  const TConexaoComando wConexao(prOpcoes, wEmpresas, "nenhum arquivo gravado.");

  const TPastaTrabalho wTrabalho((wPasta / "sva").string());
  TDialogosGuardados wMensagens("Exportação realizada com sucesso!");
  TComponent wDono(nullptr);
  TGeradorExportacao_KVT wGerador;
  TGroupHeaderExportacao_KVT wEmp, wRef, wTipoReg;
  TGroupEndExportacao_KVT wFimGrupo;
  auto* wExp = TExportacaoSVADBMGR::CreateMgr(&wDono);
  wExp->SetCodEmp(EditEmpresas(&wDono, wEmpresas));
  wExp->SetDataIni(EditData(&wDono, wIni));
  wExp->SetDataFim(EditData(&wDono, wFim));
  wExp->SetArquivo(EditTexto(&wDono, wTrabalho.Caminho()));
  wExp->SetGeradorExportacao(&wGerador);
  wExp->SetGroupHeaderExportacaoEmp(&wEmp);
  wExp->SetGroupHeaderExportacaoRef(&wRef);
  wExp->SetGroupHeaderExportacaoTipoReg(&wTipoReg);
  wExp->SetGroupEndExportacao(&wFimGrupo);
  wExp->SetTipoExp(wTipo);
  wExp->SetProdFrete(wProdutos.Frete);
  wExp->SetProdEnergia(wProdutos.Energia);
  wExp->SetProdAgua(wProdutos.Agua);
  wExp->SetProdTelecom(wProdutos.Telecom);
  wExp->SetProdGenerico(wProdutos.Generico);
  wExp->SetProdServico(wProdutos.Servico);
  wExp->Execute();
  // Files are whole when their register ends: after a cancel those already written take their
  // places too (the run is told as not concluded).
  if (wExp->GetCancelado()) MarcaTrabalhoConcluido();
  else AntesDePublicar();
  size_t wGravados = 0;
  std::vector<std::string> wErros;
  for (const std::string& a : wExp->GetArquivosGravados()) {
    const fs::path wPara = wPasta / fs::path(a).filename();
    std::string wErro;
    if (!PublicaArquivo(a, wPara.string(), wErro)) {
      wErros.push_back("SVA: não foi possível gravar " + wPara.string() + " (" + wErro + ").");
      continue;
    }
    ++wGravados;
  }
  std::cout << "Arquivos: " << wGravados << "; linhas: " << wExp->GetTotalLinhas() << "\n";
  for (const auto& l : wExp->GetLinhasPorRegistro()) {
    std::cout << "Registro " << l.first << ": " << l.second << " linha(s)";
    const auto n = wExp->GetNegativosPorRegistro().find(l.first);
    if (n != wExp->GetNegativosPorRegistro().end())
      std::cout << "; " << n->second << " valor(es) negativo(s) gravado(s) sem o sinal (o leiaute não tem sinal)";
    std::cout << "\n";
  }
  for (const std::string& l : wErros) std::cout << l << "\n";
  for (const std::string& m : wMensagens.Mensagens)
    if (m != "Nenhum arquivo exportado!" || wExp->GetArquivosGravados().empty()) std::cout << m << "\n";
  const bool wConcluido = !wExp->GetCancelado() && wExp->GetFalha().empty() && wErros.empty();
  return wConcluido ? 0 : cSaidaErro;
}

}  // namespace exportar_sva

TComando ComandoExportarSva() {
  return {"sva",
          "Grava os arquivos digitais do validador federal (registros 4.3, 4.4, 4.9, 4.10 e 4.11) de cada empresa, "
          "um por mês e registro (SVA_empresa_AAAAMM_registro.TXT; os registros 4.9 uma vez no período)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--layout", "sinco (ADE Cofis 15/2001) ou perdcomp (ADE Cofis 55/2009, com os registros 4.10 e 4.11)", true},
           {"--produtos", "Arquivo JSON com os produtos da tela: frete, energia, agua, telecom, generico e servico "
                          "(o código de cada um; ausente: nenhum)"},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          exportar_sva::Sva};
}

}  // namespace escrita::app
