// "escrita exportar destda": the DeSTDA of the companies given, one SEDIF-SN file per company and
// month of the period, DeSTDA<company in six digits>_<AAAAMM>.TXT in the folder given, written into a
// work folder beside them and moved into place together at the end (Ctrl-C leaves none);
// "escrita empresa destda": the company's DeSTDA parameters from a reference month on; and
// "escrita exportar dfc": the DFC of each company given over the period, DFC_<company>_<year>.TXT,
// the same way.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "DialogosGuardados.h"
#include "ConexaoComando.h"
#include "core/uUtil_YK.h"
#include "export/destda/uExportacaoDeSTDADBMGR.h"
#include "export/dfc/uExportacaoDFCDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace exportar_destda {

// An integer option within prMinimo..prMaximo, prPadrao when absent.
int LeNumero(const TValoresOpcoes& prOpcoes, const std::string& prOpcao, int prMinimo, int prMaximo, int prPadrao) {
  if (!prOpcoes.count(prOpcao)) return prPadrao;
  int v = 0;
  const std::string t = Trim(prOpcoes.at(prOpcao));
  if (!TryStrToInt(t, v) || v < prMinimo || v > prMaximo)
    throw EUsoComando("Valor de " + prOpcao + " inválido: \"" + prOpcoes.at(prOpcao) + "\" (" + IntToStr(prMinimo) +
                      " a " + IntToStr(prMaximo) + ").");
  return v;
}

// After the run: its findings, then the failure that ended it (nothing published: -1) or each file
// of the work folder moved into prPasta, one line each; answers the files published.
int Publica(const std::string& prNome, const TExportacao_padrao_Formulas_DBMGR& prExp,
            const TInconsistencias_KVT& prLista, const std::filesystem::path& prPasta) {
  namespace fs = std::filesystem;
  SaiSeInterrompido("nenhum arquivo gravado.");
  for (const std::string& l : prLista.LinhasExibicao()) std::cout << StringReplace(l, "\r", " ", {rfReplaceAll}) << "\n";
  if (!prExp.GetFalha().empty()) {
    std::cout << StringReplace(prExp.GetFalha(), "\r", " ", {rfReplaceAll}) << "\n";
    std::cout << prNome << ": nenhum arquivo gravado.\n";
    return -1;
  }
  AntesDePublicar();
  int wGravados = 0;
  for (const std::string& a : prExp.GetArquivosGravados()) {
    const fs::path wPara = prPasta / fs::path(a).filename();
    std::string wErro;
    if (!PublicaArquivo(a, wPara.string(), wErro)) {
      std::cout << prNome << ": não foi possível gravar " << wPara.string() << " (" << wErro << ").\n";
      continue;
    }
    ++wGravados;
    std::cout << prNome << ": " << wPara.string() << " gravado.\n";
  }
  return wGravados;
}

int DeSTDA(const TValoresOpcoes& prOpcoes) {
  namespace fs = std::filesystem;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2016);
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"), 2016);
  if (wFim < wIni) throw EUsoComando("Período inválido: o início vem depois do fim.");
  int wFinalidade = 0;
  if (prOpcoes.count("--finalidade")) {
    const std::string f = Trim(prOpcoes.at("--finalidade"));
    if (f == "original")
      wFinalidade = 0;
    else if (f == "substituto")
      wFinalidade = 1;
    else
      throw EUsoComando("Valor de --finalidade inválido: \"" + f + "\" (original ou substituto).");
  }
  // The content codes of G020 and the positions of the screen's list.
  const int wConteudo = LeNumero(prOpcoes, "--conteudo", 0, 9, 2);
  const std::vector<int> cConteudos = {0, 1, 2, 8, 9};
  int wIndConteudo = -1;
  for (size_t i = 0; i < cConteudos.size(); ++i)
    if (cConteudos[i] == wConteudo) wIndConteudo = static_cast<int>(i);
  if (wIndConteudo < 0)
    throw EUsoComando("Valor de --conteudo inválido: \"" + prOpcoes.at("--conteudo") + "\" (0, 1, 2, 8 ou 9).");
  const bool wDifal = LeSimNao(prOpcoes, "--difal", false);
  const bool wInternas = LeSimNao(prOpcoes, "--operacoes-internas", false);
  const fs::path wPasta = LePastaSaida(prOpcoes);
  VerificaArquivoSaida((wPasta / "DeSTDA000000_000000.TXT").string(), "--pasta");

  const TConexaoComando wCon(prOpcoes, wEmpresas, "nenhum arquivo gravado.");

  const TPastaTrabalho wTrabalho((wPasta / "destda").string());
  TComponent wDono(nullptr);
  auto* wEdEmp = EditEmpresas(&wDono, wEmpresas);
  auto* wEdIni = EditData(&wDono, wIni);
  auto* wEdFim = EditData(&wDono, wFim);
  auto* wEdPasta = EditTexto(&wDono, wTrabalho.Caminho());
  auto* wCbFinalidade = new TComboBox(&wDono);
  for (int16_t i = 0; i < 2; ++i) wCbFinalidade->AddItem(TPreencheCombosYK::GetDescTipoFinalidadeArquivoDeSTDA(i), nullptr);
  wCbFinalidade->SetItemIndex(wFinalidade);
  auto* wCbConteudo = new TComboBox(&wDono);
  for (int16_t i = 0; i < 5; ++i) wCbConteudo->AddItem(TPreencheCombosYK::GetDescTipoIndicadorConteudoDeSTDA(i), nullptr);
  wCbConteudo->SetItemIndex(wIndConteudo);
  auto* wCkDifal = new TCheckBox(&wDono);
  wCkDifal->SetChecked(wDifal);
  auto* wCkInternas = new TCheckBox(&wDono);
  wCkInternas->SetChecked(wInternas);
  auto* wLista = new TInconsistencias_KVT(&wDono);
  auto* wExp = destda::TExportacaoDeSTDADBMGR::CreateMgr(&wDono);
  wExp->SetCodEmp(wEdEmp);
  wExp->SetDataIni(wEdIni);
  wExp->SetDataFim(wEdFim);
  wExp->SetArquivo(wEdPasta);
  wExp->SetFinalidade(wCbFinalidade);
  wExp->SetIndConteudo(wCbConteudo);
  wExp->SetExpDifal(wCkDifal);
  wExp->SetOpInterna(wCkInternas);
  wExp->SetInconsistencia(wLista);
  TDialogosGuardados wMensagens;
  wExp->Execute();
  const int wGravados = Publica("DeSTDA", *wExp, *wLista, wPasta);
  if (wGravados < 0) return cSaidaErro;
  // Company-months without parameters: listed above, counted here.
  int wSemConfiguracao = 0;
  for (const TItemInconsistencia& i : wLista->Itens())
    if (i.FTitulo.find("Sem configuração DeSTDA") != std::string::npos) ++wSemConfiguracao;
  std::cout << "DeSTDA: " << wGravados << " arquivo(s) gravado(s), " << wSemConfiguracao
            << " empresa(s)-mês sem parâmetros (escrita empresa destda).\n";
  return wGravados > 0 && wGravados == static_cast<int>(wExp->GetArquivosGravados().size()) ? 0 : cSaidaErro;
}

// "empresa destda": the profile the DeSTDA declares from a reference month on.
int EmpresaDeSTDA(const TValoresOpcoes& prOpcoes) {
  int wCod = 0, wDesde = 0;
  wCod = LeEmpresa(prOpcoes, "--codigo");
  const std::string wDesdeTexto = Trim(prOpcoes.at("--desde"));
  if (wDesdeTexto.size() != 6 || !TryStrToInt(wDesdeTexto, wDesde) || wDesde % 100 < 1 || wDesde % 100 > 12)
    throw EUsoComando("Referência inválida em --desde: \"" + wDesdeTexto + "\" (AAAAMM).");
  const int wIss = LeNumero(prOpcoes, "--escrituracao-iss", 0, 2, 0);
  const int wIcms = LeNumero(prOpcoes, "--escrituracao-icms", 0, 3, 0);
  const int wContabil = LeNumero(prOpcoes, "--escrituracao-contabil", 0, 6, 0);
  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  ConfereEmpresas(wCon, {wCod});
  TEscopoTransacao wTransacao(wCon);
  TTextoSQL w("update or insert into OKA_INT_TDESTDA (BDCODEMP, BDCODIGO, BDREFERENCIA, BDEXIGESCRIISS, "
              "BDEXIGESCRIICMS, BDESCRICONT) values (");
  w << wCod << ", " << wDesde << ", " << wDesde << ", " << wIss << ", " << wIcms << ", " << wContabil
    << ") matching (BDCODEMP, BDREFERENCIA)";
  wCon.ExecSQL(w.Texto());
  wTransacao.Commit();
  std::cout << "DeSTDA da empresa " << wCod << ": parâmetros desde " << wDesdeTexto.substr(4, 2) << "/"
            << wDesdeTexto.substr(0, 4) << ".\n";
  return 0;
}

// "exportar dfc": each company's plan (or the one given) over the months of the period.
int Dfc(const TValoresOpcoes& prOpcoes) {
  namespace fs = std::filesystem;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2000);
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"), 2000);
  if (wFim < wIni || YearOf(wIni) != YearOf(wFim))
    throw EUsoComando("Período inválido: a declaração é de um só ano, o início antes do fim.");
  const int wPlano = LeNumero(prOpcoes, "--plano", 1, 999999, 0);
  const std::string wTipo = Trim(prOpcoes.at("--tipo"));
  if (wTipo.size() != 2 || wTipo.find_first_not_of("0123456789") != std::string::npos)
    throw EUsoComando("Valor de --tipo inválido: \"" + wTipo + "\" (dois dígitos).");
  const fs::path wPasta = LePastaSaida(prOpcoes);
  VerificaArquivoSaida((wPasta / "DFC_000000_0000.TXT").string(), "--pasta");

  const TConexaoComando wCon(prOpcoes, wEmpresas, "nenhum arquivo gravado.");

  const TPastaTrabalho wTrabalho((wPasta / "dfc").string());
  TComponent wDono(nullptr);
  auto* wEdEmp = EditEmpresas(&wDono, wEmpresas);
  auto* wEdIni = EditData(&wDono, wIni);
  auto* wEdFim = EditData(&wDono, wFim);
  auto* wEdPasta = EditTexto(&wDono, wTrabalho.Caminho());
  auto* wEdPlano = new TEdit_Codigo_Search_KVT(&wDono);
  if (wPlano > 0) wEdPlano->SetValor(wPlano);
  auto* wCbTipo = new TComboBox(&wDono);
  wCbTipo->AddItem(wTipo, nullptr);
  wCbTipo->SetItemIndex(0);
  auto* wLista = new TInconsistencias_KVT(&wDono);
  auto* wExp = TExportacaoDFCDBMGR::CreateMgr(&wDono);
  wExp->SetCodEmp(wEdEmp);
  wExp->SetDataIni(wEdIni);
  wExp->SetDataFim(wEdFim);
  wExp->SetArquivo(wEdPasta);
  wExp->SetCODCONFDFC(wEdPlano);
  wExp->SetTIPODFC(wCbTipo);
  wExp->SetInconsistencia(wLista);
  TDialogosGuardados wMensagens;
  wExp->Execute();
  const int wGravados = Publica("DFC", *wExp, *wLista, wPasta);
  if (wGravados < 0) return cSaidaErro;
  std::cout << "DFC " << YearOf(wIni) << ": " << wGravados << " arquivo(s) gravado(s).\n";
  return wGravados > 0 && wGravados == static_cast<int>(wExp->GetArquivosGravados().size()) ? 0 : cSaidaErro;
}

}  // namespace exportar_destda

TComando ComandoExportarDeSTDA() {
  return {"destda",
          "Grava a DeSTDA (leiaute SEDIF-SN) de cada empresa e mês do período (DeSTDAnnnnnn_AAAAMM.TXT)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--finalidade", "original (padrão) ou substituto"},
           {"--conteudo", "Indicador de conteúdo: 0, 1, 2 (padrão), 8 ou 9"},
           {"--difal", "sim: declara a partilha do ICMS das vendas a consumidor final (G610/G615; padrão: não)"},
           {"--operacoes-internas", "sim: inclui as saídas internas com ST no G625 (padrão: não)"},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          exportar_destda::DeSTDA};
}

TComando ComandoExportarDfc() {
  return {"dfc",
          "Grava a DFC de cada empresa no período, pelas fórmulas do seu plano (DFC_nnnnnn_AAAA.TXT)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período (do mesmo ano): ") + cFormatoData, true},
           {"--tipo", "Tipo da declaração: dois dígitos, como o cabeçalho os grava", true},
           {"--plano", "Plano de configuração da DFC (padrão: o de cada empresa)"},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          exportar_destda::Dfc};
}

TComando ComandoEmpresaDeSTDA() {
  return {"destda",
          "Grava os parâmetros da DeSTDA da empresa desde uma referência",
          {{"--codigo", "Código da empresa", true},
           {"--desde", "Referência desde a qual valem: AAAAMM", true},
           {"--escrituracao-iss", "Escrituração do ISS: 1, 2 ou 0 (perfil 2, 9 ou 0 do registro 0030; padrão 0)"},
           {"--escrituracao-icms", "Escrituração do ICMS: 1, 2, 3 ou 0 (perfil 1, 2, 9 ou 0; padrão 0)"},
           {"--escrituracao-contabil", "Escrituração contábil: 0 a 6 (padrão 0)"},
           {"--banco", cDescricaoBanco}},
          exportar_destda::EmpresaDeSTDA};
}

}  // namespace escrita::app
