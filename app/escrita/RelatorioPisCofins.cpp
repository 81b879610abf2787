// "escrita relatorio pis-cofins": the PIS/COFINS conference of the companies and period given, one
// file per dataset (the companies present, each movement kind's documents and the totals by CST,
// CFOP, nature and NCM) written into the folder of --pasta.

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "Relatorios.h"
#include "ConexaoComando.h"
#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425DBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "reports/conference/uSQLRelConfValoresPISCofins.h"
#include "reports/uGravadorRelatorio.h"

namespace escrita::app {

namespace relatorio_pis_cofins {

namespace fs = std::filesystem;

const char* const cRelatorio = "pis_cofins";

using app::LeListaRelatorio;
using app::TemItem;

std::vector<std::string> LeLista(const TValoresOpcoes& prOpcoes, const std::string& prOpcao,
                                 const std::vector<std::string>& prAceitos) {
  return LeListaRelatorio(prOpcoes, prOpcao, prAceitos);
}
bool Tem(const std::vector<std::string>& prLista, const char* prItem) { return TemItem(prLista, prItem); }

int Relatorio(const TValoresOpcoes& prOpcoes) {
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2000);
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"), 2000);
  if (wFim < wIni) throw EUsoComando("Período inválido: o início vem depois do fim.");
  TTipoModeloRelPisCofins wModelo = ttmConferencia;
  if (prOpcoes.count("--modelo")) {
    const std::string v = LowerCase(Trim(prOpcoes.at("--modelo")));
    if (v == "centro-custo")
      wModelo = ttmConferenciaDetCC;
    else if (v == "planilha")
      wModelo = ttmExportacaoXlsx;
    else if (v != "conferencia" && v != "conferência")
      throw EUsoComando("Valor de --modelo inválido: \"" + prOpcoes.at("--modelo") +
                        "\" (conferencia, centro-custo ou planilha).");
  }
  const std::vector<std::string> wMovimentos =
      LeLista(prOpcoes, "--movimentos", {"entradas", "saidas", "servicos-emitidos", "servicos-recebidos", "demais",
                                         "imobiliarias", "reducao-z"});
  const std::vector<std::string> wTotais =
      LeLista(prOpcoes, "--totais",
              {"cst", "cfop", "cfop-cst", "natureza", "ncm", "ncm-cst", "ncm-cst-natureza", "reducao-z"});
  const bool wFiliais = LeSimNao(prOpcoes, "--filiais", false);
  const bool wSeparaSCP = LeSimNao(prOpcoes, "--separar-scp", false);
  const fs::path wPasta = LePastaSaida(prOpcoes);

  const TConexaoComando wConexao(prOpcoes, wEmpresas);
  TComponent wTela(nullptr);
  auto wCaixa = [&](bool prMarcada) {
    auto* c = new TCheckBox_Padrao_KVT(&wTela);
    c->SetChecked(prMarcada);
    return c;
  };
  auto* wTipLan = new TComboBox(&wTela);
  wTipLan->SetStyle(csDropDownList);
  for (const char* i : {"Ambos", "Emitidos", "Recebidos"}) wTipLan->AddItem(i, nullptr);
  const bool wEmit = Tem(wMovimentos, "servicos-emitidos"), wRec = Tem(wMovimentos, "servicos-recebidos");
  wTipLan->SetItemIndex(wEmit && !wRec ? 1 : (!wEmit && wRec ? 2 : 0));

  TSQLRelConfValoresPISCofins r(&wTela);
  r.SetModeloRel(wModelo);
  r.SetEditCodEmp(EditEmpresas(&wTela, wEmpresas));
  r.SetDataIni(EditData(&wTela, wIni));
  r.SetDataFim(EditData(&wTela, wFim));
  r.SetEntrada(wCaixa(Tem(wMovimentos, "entradas")));
  r.SetSaida(wCaixa(Tem(wMovimentos, "saidas")));
  r.SetServico(wCaixa(wEmit || wRec));
  r.SetTipLan(wTipLan);
  r.SetDemaisDoc(wCaixa(Tem(wMovimentos, "demais")));
  r.SetOperacoesImobiliarias(wCaixa(Tem(wMovimentos, "imobiliarias")));
  r.SetReducaoZ(wCaixa(Tem(wMovimentos, "reducao-z")));
  r.SetTotCST(wCaixa(Tem(wTotais, "cst")));
  r.SetTotCFOP(wCaixa(Tem(wTotais, "cfop")));
  r.SetTotCST_CFOP(wCaixa(Tem(wTotais, "cfop-cst")));
  r.SetTotNatCreDeb(wCaixa(Tem(wTotais, "natureza")));
  r.SetTotNCM(wCaixa(Tem(wTotais, "ncm")));
  r.SetTotNCM_CST(wCaixa(Tem(wTotais, "ncm-cst")));
  r.SetTotNCM_CST_NatCreDeb(wCaixa(Tem(wTotais, "ncm-cst-natureza")));
  r.SetMovimentoFiliais(wCaixa(wFiliais));
  r.SetSepararSCP(wCaixa(wSeparaSCP));
  // The filters of the screen that the command does not offer, unchecked.
  r.SetImpNotasDifVal(wCaixa(false));
  r.SetImpNotasSemProd(wCaixa(false));
  r.SetImpNotasSemVal(wCaixa(false));
  r.SetTotRedZ(wCaixa(Tem(wTotais, "reducao-z")));
  r.SetNaoImpValZeradoRedZ(wCaixa(false));
  r.SetNotasNatRec(wCaixa(false));
  r.SetNotasDistorcoes(wCaixa(false));
  r.SetLanRET(wCaixa(false));
  r.SetNaoLevaSpedCont(wCaixa(false));

  // The files, each checked before any work: the spreadsheet and cost-centre models write one.
  const std::vector<std::string> wConjuntos =
      wModelo == ttmExportacaoXlsx     ? std::vector<std::string>{"planilha"}
      : wModelo == ttmConferenciaDetCC ? std::vector<std::string>{"centro_custo"}
                                       : std::vector<std::string>{"empresas", "entradas", "saidas", "servicos_emitidos", "servicos_recebidos",
                                     "demais_documentos_aquisicao", "demais_documentos_receita",
                                     "operacoes_imobiliarias", "reducao_z", "totais_cst", "totais_cfop",
                                     "totais_cfop_cst", "totais_natureza_receita", "totais_natureza_credito",
                                     "totais_ncm", "totais_ncm_cst", "totais_ncm_cst_natureza_receita",
                                     "totais_ncm_cst_natureza_credito", "totais_reducao_z_documentos",
                                     "totais_reducao_z_totalizadores"};
  for (const auto& c : wConjuntos)
    VerificaArquivoSaida((wPasta / TGravadorRelatorio::NomeArquivo(cRelatorio, c)).string(), "--pasta");

  const std::string wPeriodo = FormatDateTime("dd/mm/yyyy", wIni) + " a " + FormatDateTime("dd/mm/yyyy", wFim);
  try {
    r.Execute();
  } catch (const EInterrompido&) {
    throw;
  } catch (const Exception& e) {
    std::cout << "Relatório de PIS/COFINS " << wPeriodo << ": " << e.Message() << " Nenhum arquivo gravado.\n";
    return cSaidaErro;
  }
  SaiSeInterrompido("nenhum arquivo gravado.");
  if (wModelo != ttmConferencia)
    return GravaConjuntosRelatorio(cRelatorio, wPasta.string(), {TConjuntoRelatorio::De(wConjuntos.front(), *r.GetDAOMovEnt())},
                                   "Relatório de PIS/COFINS " + wPeriodo);
  std::vector<TConjuntoRelatorio> wDados{
      TConjuntoRelatorio::De("empresas", *r.GetClientDataSetEmpresa()),
      TConjuntoRelatorio::De("entradas", *r.GetDAOMovEnt()),
      TConjuntoRelatorio::De("saidas", *r.GetDAOMovSai()),
      TConjuntoRelatorio::De("servicos_emitidos", *r.GetDAOMovSerEmit()),
      TConjuntoRelatorio::De("servicos_recebidos", *r.GetDAOMovSerRec()),
      TConjuntoRelatorio::De("demais_documentos_aquisicao", *r.GetDAODemaisDocAq()),
      TConjuntoRelatorio::De("demais_documentos_receita", *r.GetDAODemaisDocRec()),
      TConjuntoRelatorio::De("operacoes_imobiliarias", *r.GetOperacoesImob()),
      TConjuntoRelatorio::De("reducao_z", *r.GetDAOReducaoZ()),
      TConjuntoRelatorio::De("totais_cst", *r.GetClientDataSetTotalCST()),
      TConjuntoRelatorio::De("totais_cfop", *r.GetClientDataSetTotalSomenteCFOP()),
      TConjuntoRelatorio::De("totais_cfop_cst", *r.GetClientDataSetTotalCFOP()),
      TConjuntoRelatorio::De("totais_natureza_receita", *r.GetClientDataSetTotalNatRec()),
      TConjuntoRelatorio::De("totais_natureza_credito", *r.GetClientDataSetTotalNatCre()),
      TConjuntoRelatorio::De("totais_ncm", *r.GetClientDataSetTotalSomenteNCM()),
      TConjuntoRelatorio::De("totais_ncm_cst", *r.GetClientDataSetTotalNcmCst()),
      TConjuntoRelatorio::De("totais_ncm_cst_natureza_receita", *r.GetClientDataSetTotalNcmCstNatRec()),
      TConjuntoRelatorio::De("totais_ncm_cst_natureza_credito", *r.GetClientDataSetTotalNcmCstNatCre()),
      TConjuntoRelatorio::De("totais_reducao_z_documentos", *r.GetDAODocECF()),
      TConjuntoRelatorio::De("totais_reducao_z_totalizadores", *r.GetDAOC425())};
  return GravaConjuntosRelatorio(cRelatorio, wPasta.string(), wDados, "Relatório de PIS/COFINS " + wPeriodo);
}

}  // namespace relatorio_pis_cofins

std::vector<std::string> LeListaRelatorio(const TValoresOpcoes& prOpcoes, const std::string& prOpcao,
                                          const std::vector<std::string>& prAceitos,
                                          const std::vector<std::string>* prPadrao) {
  if (!prOpcoes.count(prOpcao)) return prPadrao ? *prPadrao : prAceitos;
  std::vector<std::string> w;
  std::string wLista;
  for (const auto& a : prAceitos) wLista += (wLista.empty() ? "" : ", ") + a;
  for (const std::string& p : ItensSeparadosPorVirgula(prOpcoes.at(prOpcao))) {
    const std::string v = LowerCase(p);
    bool wAceito = false;
    for (const auto& a : prAceitos) wAceito = wAceito || a == v;
    if (!wAceito)
      throw EUsoComando("Valor de " + prOpcao + " inválido: \"" + prOpcoes.at(prOpcao) + "\" (" + wLista + ").");
    w.push_back(v);
  }
  if (w.empty()) throw EUsoComando("Valor de " + prOpcao + " vazio (" + wLista + ").");
  return w;
}

bool TemItem(const std::vector<std::string>& prLista, const char* prItem) {
  for (const auto& i : prLista)
    if (i == prItem) return true;
  return false;
}

int GravaConjuntosRelatorio(const std::string& prRelatorio, const std::string& prPasta,
                            const std::vector<TConjuntoRelatorio>& prConjuntos, const std::string& prTitulo) {
  namespace fs = std::filesystem;
  std::vector<std::string> wDestinos;
  for (const auto& c : prConjuntos)
    wDestinos.push_back(VerificaArquivoSaida((fs::path(prPasta) / TGravadorRelatorio::NomeArquivo(prRelatorio, c.Nome)).string(),
                                             "--pasta"));
  const TPastaTrabalho wTrabalho((fs::path(prPasta) / prRelatorio).string());
  std::vector<std::string> wFeitos;
  std::vector<std::string> wFalhas;
  for (const auto& c : prConjuntos) {
    SaiSeInterrompido("nenhum arquivo gravado.");
    try {
      wFeitos.push_back(TGravadorRelatorio::Grava(wTrabalho.Caminho(), prRelatorio, c));
    } catch (const Exception& e) {
      wFeitos.emplace_back();
      wFalhas.push_back(e.Message());
    }
  }
  AntesDePublicar();
  int wArquivos = 0;
  long long wLinhas = 0;
  for (size_t i = 0; i < prConjuntos.size(); ++i) {
    if (wFeitos[i].empty()) continue;
    std::string wErro;
    if (PublicaArquivo(wFeitos[i], wDestinos[i], wErro)) {
      ++wArquivos;
      wLinhas += static_cast<long long>(prConjuntos[i].Linhas.size());
      std::cout << wDestinos[i] << ": " << prConjuntos[i].Linhas.size() << " linha(s).\n";
    } else {
      wFalhas.push_back("não foi possível gravar " + wDestinos[i] + " (" + wErro + ").");
    }
  }
  for (const auto& f : wFalhas) std::cout << f << "\n";
  std::cout << prTitulo << ": " << wArquivos << " arquivo(s), " << wLinhas << " linha(s)"
            << (wFalhas.empty() ? std::string() : ", " + std::to_string(wFalhas.size()) + " falha(s)") << ".\n";
  return wFalhas.empty() && wArquivos == static_cast<int>(prConjuntos.size()) ? 0 : cSaidaErro;
}

TComando ComandoRelatorioPisCofins() {
  return {"pis-cofins",
          "Grava a conferência de PIS/COFINS do período: as empresas com movimento, os documentos de cada tipo de "
          "movimento com suas bases e valores e os totais por CST, CFOP, natureza e NCM, um arquivo .csv por conjunto",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Início do período: ") + cFormatoData, true},
           {"--fim", std::string("Fim do período: ") + cFormatoData, true},
           {"--pasta", "Pasta dos arquivos (padrão: a atual)"},
           {"--modelo", "conferencia (padrão), centro-custo ou planilha"},
           {"--movimentos",
            "Tipos separados por vírgula: entradas, saidas, servicos-emitidos, servicos-recebidos, demais, imobiliarias, "
            "reducao-z (padrão: todos)"},
           {"--totais", "Totais separados por vírgula: cst, cfop, cfop-cst, natureza, ncm, ncm-cst, ncm-cst-natureza, "
                        "reducao-z (padrão: todos)"},
           {"--filiais", "sim: as empresas dadas levam as suas filiais (padrão: não)"},
           {"--separar-scp", "sim: cada SCP é listada como empresa própria (padrão: não)"},
           {"--banco", cDescricaoBanco}},
          relatorio_pis_cofins::Relatorio};
}

}  // namespace escrita::app
