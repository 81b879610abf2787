// "escrita relatorio produtos-lancados": the products posted by the companies in the period, in one
// of the report's models (1: one row per product line with its taxes; 2: each fiscal line beside
// the sums of its product lines; 3: each product line with its document and product value;
// unificado: the PIS/COFINS totals per product), written as
// produtos_lancados_<modelo>.csv into the folder of --pasta.

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "ConexaoComando.h"
#include "Relatorios.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "reports/conference/uSQLProdLancadosMGR.h"
#include "reports/conference/uSQLRelConfValores.h"
#include "reports/uGravadorRelatorio.h"

namespace escrita::app {

namespace relatorio_produtos_lancados {

namespace fs = std::filesystem;

const char* const cRelatorio = "produtos_lancados";

std::vector<std::string> Itens(const TValoresOpcoes& prOpcoes, const std::string& prOpcao) {
  std::vector<std::string> r;
  for (const auto& p : ItensSeparadosPorVirgula(prOpcoes.at(prOpcao))) r.push_back(LowerCase(p));
  if (r.empty()) throw EUsoComando("Valor de " + prOpcao + " vazio.");
  return r;
}

// The items of an option, each translated by its menu (absent: prPadrao).
std::vector<std::string> Menu(const TValoresOpcoes& prOpcoes, const std::string& prOpcao,
                              const std::vector<std::pair<std::string, std::string>>& prMenu,
                              const std::vector<std::string>& prPadrao) {
  if (!prOpcoes.count(prOpcao)) return prPadrao;
  std::string wLista;
  for (const auto& [o, v] : prMenu) wLista += (wLista.empty() ? "" : ", ") + o;
  std::vector<std::string> w;
  for (const auto& i : Itens(prOpcoes, prOpcao)) {
    bool wAchou = false;
    for (const auto& [o, v] : prMenu)
      if (o == i) {
        w.push_back(v);
        wAchou = true;
      }
    if (!wAchou) throw EUsoComando("Valor de " + prOpcao + " inválido: \"" + i + "\" (" + wLista + ").");
  }
  return w;
}

int Relatorio(const TValoresOpcoes& prOpcoes) {
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2000);
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"), 2000);
  if (wFim < wIni) throw EUsoComando("Período inválido: o início vem depois do fim.");
  const std::string wModelo = LowerCase(Trim(prOpcoes.at("--modelo")));
  if (wModelo != "1" && wModelo != "2" && wModelo != "3" && wModelo != "unificado")
    throw EUsoComando("Valor de --modelo inválido: \"" + prOpcoes.at("--modelo") + "\" (1, 2, 3 ou unificado).");
  const bool wExportacao = LeSimNao(prOpcoes, "--exportacao", false);
  const bool wMatrizFilial = LeSimNao(prOpcoes, "--matriz-filial", false);
  const std::vector<std::string> wMovimentos =
      Menu(prOpcoes, "--movimentos",
           {{"entradas", "entradas"}, {"saidas", "saidas"}, {"servicos", "servicos"}, {"reducao-z", "reducao-z"}},
           {"entradas", "saidas", "servicos", "reducao-z"});
  int wServicos = 0;
  if (prOpcoes.count("--servicos")) {
    const std::string v = LowerCase(Trim(prOpcoes.at("--servicos")));
    wServicos = v == "emitidos" ? 1 : (v == "recebidos" ? 2 : 0);
    if (wServicos == 0 && v != "ambos")
      throw EUsoComando("Valor de --servicos inválido: \"" + prOpcoes.at("--servicos") + "\" (ambos, emitidos ou recebidos).");
  }
  std::vector<int> wSituacoes;
  if (prOpcoes.count("--situacoes"))
    for (const auto& i : Itens(prOpcoes, "--situacoes")) {
      if (i.size() > 2 || i.find_first_not_of("0123456789") != std::string::npos)
        throw EUsoComando("Valor de --situacoes inválido: \"" + i + "\" (códigos de situação do documento: 0, 2, 8...).");
      wSituacoes.push_back(std::stoi(i));
    }
  std::vector<std::pair<std::string, std::string>> wMenuNota, wMenuProduto;
  for (const auto& c : TSQLProdLancadosMGR::NotaColunasMod2()) wMenuNota.emplace_back(LowerCase(c.substr(2)), c);
  for (const auto& c : TSQLProdLancadosMGR::ProdutoColunasMod2()) wMenuProduto.emplace_back(LowerCase(c.substr(2)), c);
  const std::vector<std::string> wNota = Menu(prOpcoes, "--nota", wMenuNota, {});
  const std::vector<std::string> wProdutos = Menu(prOpcoes, "--produtos", wMenuProduto, {});
  const std::vector<std::string> wAgrupar =
      Menu(prOpcoes, "--agrupar",
           {{"aliquota-pis", "ALÍQUOTA PIS"}, {"aliquota-cofins", "ALÍQUOTA COFINS"}, {"cst-pis", "CST PIS"},
            {"cst-cofins", "CST COFINS"}, {"cfop", "CFOP"}, {"natureza", "TIPO CRÉDITO/DÉBITO"}},
           {});
  const std::vector<std::string> wTotais =
      Menu(prOpcoes, "--totais",
           {{"base-pis", "BASE DE CÁLCULO PIS"}, {"base-cofins", "BASE DE CÁLCULO COFINS"}, {"pis", "VALOR PIS"},
            {"cofins", "VALOR COFINS"}, {"produto", "VALOR DO PRODUTO"}},
           {"BASE DE CÁLCULO PIS", "BASE DE CÁLCULO COFINS", "VALOR PIS", "VALOR COFINS", "VALOR DO PRODUTO"});
  const int wProduto = prOpcoes.count("--produto") ? LeCodigo(prOpcoes, "--produto", "Código de produto") : 0;
  const fs::path wPasta = LePastaSaida(prOpcoes);
  const std::string wConjunto = wModelo == "unificado" ? "unificado" : "modelo" + wModelo;
  VerificaArquivoSaida((wPasta / TGravadorRelatorio::NomeArquivo(cRelatorio, wConjunto)).string(), "--pasta");

  const TConexaoComando wConexao(prOpcoes, wEmpresas);
  const std::string wPeriodo = FormatDateTime("dd/mm/yyyy", wIni) + " a " + FormatDateTime("dd/mm/yyyy", wFim);
  const std::string wTitulo = "Relatório de produtos lançados " + wPeriodo;
  if ((wExportacao && wModelo != "1" && wModelo != "3") || (wMatrizFilial && !(wExportacao && wModelo == "1"))) {
    std::cout << wTitulo << ": "
              << (wMatrizFilial ? "--matriz-filial vale só para --modelo 1 com --exportacao sim"
                                : "a exportação com todas as colunas existe só nos modelos 1 e 3")
              << "; use o relatório sem essas opções. Nenhum arquivo gravado.\n";
    return cSaidaErro;
  }
  TComponent wTela(nullptr);
  std::unique_ptr<TSQLProdLancadosMGR> m(TSQLProdLancadosMGR::CreateMgr(nullptr));
  TSQLRelConfValores* d = m->GetDadosRelatorio();
  auto Caixa = [&](bool prMarcada) {
    auto* c = new TCheckBox_Padrao_KVT(&wTela);
    c->SetChecked(prMarcada);
    return c;
  };
  auto Tem = [&](const char* prItem) {
    for (const auto& i : wMovimentos)
      if (i == prItem) return true;
    return false;
  };
  d->SetEditCodEmp(EditEmpresas(&wTela, wEmpresas));
  d->SetDataIni(EditData(&wTela, wIni));
  d->SetDataFim(EditData(&wTela, wFim));
  d->SetEntrada(Caixa(Tem("entradas")));
  d->SetSaida(Caixa(Tem("saidas")));
  d->SetServico(Caixa(Tem("servicos")));
  d->SetReducaoZ(Caixa(Tem("reducao-z")));
  auto* wTipLan = new TComboBox(&wTela);
  for (const char* i : {"Ambos", "Emitidos", "Recebidos"}) wTipLan->AddItem(i, nullptr);
  wTipLan->SetItemIndex(wServicos);
  d->SetTipLan(wTipLan);
  m->SetSituacaoNota(wSituacoes);
  m->SetSituacaoNotaSer(wSituacoes);
  m->SetConsuFinal(LeSimNao(prOpcoes, "--consumidor-final", false));
  m->SetMatrizFilial(wMatrizFilial);
  try {
    if (wModelo == "1")
      m->SetSQLMod1(wExportacao);
    else if (wModelo == "2")
      m->SetSQLMod2(wNota, wProdutos);
    else if (wModelo == "3")
      m->SetSQLMod3(wExportacao);
    else
      m->CommandText(m->GetSQLModeloUnificado(wAgrupar, wTotais, wProduto));
  } catch (const EInterrompido&) {
    throw;
  } catch (const Exception& e) {
    std::cout << wTitulo << ": " << e.Message() << " Nenhum arquivo gravado.\n";
    return cSaidaErro;
  }
  SaiSeInterrompido("nenhum arquivo gravado.");
  return GravaConjuntosRelatorio(cRelatorio, wPasta.string(), {TConjuntoRelatorio::De(wConjunto, *m)}, wTitulo);
}

}  // namespace relatorio_produtos_lancados

TComando ComandoRelatorioProdutosLancados() {
  return {"produtos-lancados",
          "Grava os produtos lançados no período num dos modelos do relatório: 1 (uma linha por linha de produto, com "
          "seus impostos), 2 (cada linha da nota ao lado das somas dos seus produtos), 3 (cada produto com o documento "
          "e o valor do produto) ou unificado (os totais de PIS/COFINS por produto)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Início do período: ") + cFormatoData, true},
           {"--fim", std::string("Fim do período: ") + cFormatoData, true},
           {"--modelo", "1, 2, 3 ou unificado", true},
           {"--pasta", "Pasta do arquivo (padrão: a atual)"},
           {"--exportacao", "sim: todas as colunas da exportação (padrão: não)"},
           {"--matriz-filial", "sim: cada matriz com as suas filiais (padrão: não)"},
           {"--movimentos", "Tipos separados por vírgula: entradas, saidas, servicos, reducao-z (padrão: todos)"},
           {"--servicos", "ambos (padrão), emitidos ou recebidos"},
           {"--situacoes", "Códigos de situação dos documentos separados por vírgula (padrão: todas)"},
           {"--consumidor-final", "sim: só as notas a consumidor final (modelo 1; padrão: não)"},
           {"--nota", "Modelo 2: colunas da nota somadas no total da nota (vlrcontab, vlricms, vlripi...)"},
           {"--produtos", "Modelo 2: somas dos produtos no total dos produtos (vlritempro, vlrfretepro...)"},
           {"--agrupar", "Unificado: aliquota-pis, aliquota-cofins, cst-pis, cst-cofins, cfop, natureza"},
           {"--totais", "Unificado: base-pis, base-cofins, pis, cofins, produto (padrão: todos)"},
           {"--produto", "Unificado: só o produto deste código"},
           {"--banco", cDescricaoBanco}},
          relatorio_produtos_lancados::Relatorio};
}

}  // namespace escrita::app
