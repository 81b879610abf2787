// "escrita exportar ecredac": the e-CredAc file of each company given that its São Paulo parameters
// enable, ECREDAC_<company in six digits>_<AAAAMM>.txt; "escrita exportar ecredrural": the e-CredRural
// of each company of São Paulo classified as agro-industry or rural producer, ECREDRURAL_..._.txt;
// both written into a work folder beside their place and moved into place together at the end (Ctrl-C
// leaves none). "escrita empresa credito-acumulado": what those two read of the company, the e-CredAc
// switch from a reference month on and the tax classification.

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "ConexaoComando.h"
#include "DialogosGuardados.h"
#include "export/sp/uExportacaoECredRuralDBMgr.h"
#include "export/sp/uExportacaoECredacDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace exportar_ecredac {

int OpcaoNumero(const TValoresOpcoes& prOpcoes, const std::string& prOpcao, int prMaximo) {
  if (!prOpcoes.count(prOpcao)) return 1;
  const std::string t = Trim(prOpcoes.at(prOpcao));
  int v = 0;
  if (!TryStrToInt(t, v) || v < 1 || v > prMaximo || t.find_first_not_of("0123456789") != std::string::npos)
    throw EUsoComando("Valor de " + prOpcao + " inválido: \"" + t + "\" (1 a " + std::to_string(prMaximo) + ").");
  return v;
}

// The shared run: the screen's edits, the export, the files moved into place, one summary line.
int Executa(const TValoresOpcoes& prOpcoes, const std::string& prNome, const std::string& prTrabalho,
            const std::string& prExemplo,
            const std::function<TExportacaoCreditoAcumuladoSPMGR*(TComponent*)>& prCria, int prFinalidade) {
  namespace fs = std::filesystem;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2000);
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"), 2000);
  if (wFim < wIni) throw EUsoComando("Período inválido: o fim (--fim) é anterior ao início (--inicio).");
  const fs::path wPasta = LePastaSaida(prOpcoes);
  VerificaArquivoSaida((wPasta / prExemplo).string(), "--pasta");

  const TConexaoComando wConexao(prOpcoes, wEmpresas);
  const TPastaTrabalho wTrabalho((wPasta / prTrabalho).string());
  TDialogosGuardados wMensagens;
  TComponent wDono(nullptr);
  TExportacaoCreditoAcumuladoSPMGR* wExp = prCria(&wDono);
  wExp->SetCodEmp(EditEmpresas(&wDono, wEmpresas));
  wExp->SetDataIni(EditData(&wDono, wIni));
  wExp->SetDataFim(EditData(&wDono, wFim));
  wExp->SetArquivo(EditTexto(&wDono, wTrabalho.Caminho()));
  auto* wCombo = new TComboBox(&wDono);
  wExp->PreencheFinalidade(wCombo);
  wCombo->SetItemIndex(prFinalidade - 1);
  wExp->SetFinalidade(wCombo);
  try {
    wExp->Execute();
  } catch (const std::exception& e) {
    SaiSeInterrompido("nenhum arquivo gravado.");
    std::cout << prNome << ": " << e.what() << "\n" << prNome << ": nenhum arquivo gravado.\n";
    return cSaidaErro;
  }
  SaiSeInterrompido("nenhum arquivo gravado.");
  int wRecusadas = 0;
  if (wExp->GetInconsistencias())
    for (const auto& i : wExp->GetInconsistencias()->Itens()) {
      std::cout << prNome << ": " << i.FMensagem << "\n";
      ++wRecusadas;
    }
  if (wExp->GetArquivosGravados().empty() && wExp->GetMensagem() != "Exportação realizada com sucesso!")
    std::cout << prNome << ": " << wExp->GetMensagem() << "\n";
  AntesDePublicar();
  size_t wGravados = 0;
  for (const std::string& a : wExp->GetArquivosGravados()) {
    const fs::path wPara = wPasta / fs::path(a).filename();
    std::string wErro;
    if (!PublicaArquivo(a, wPara.string(), wErro)) {
      std::cout << prNome << ": não foi possível gravar " << wPara.string() << " (" << wErro << ").\n";
      continue;
    }
    ++wGravados;
    std::cout << prNome << ": " << wPara.string() << " gravado.\n";
  }
  const size_t wFalhas = wExp->GetArquivosGravados().size() - wGravados;
  std::cout << prNome << ": " << wGravados << " arquivo(s) gravado(s); empresas não configuradas: " << wRecusadas
            << "; falhas: " << wFalhas << ".\n";
  return wGravados > 0 && wFalhas == 0 ? 0 : cSaidaErro;
}

int ECredAc(const TValoresOpcoes& prOpcoes) {
  const int wFinalidade = OpcaoNumero(prOpcoes, "--finalidade", 4);
  const std::string wIE = prOpcoes.count("--ie-intimacao") ? Trim(prOpcoes.at("--ie-intimacao")) : std::string();
  if (wIE.find_first_not_of("0123456789") != std::string::npos)
    throw EUsoComando("Valor de --ie-intimacao inválido: \"" + wIE + "\" (somente os dígitos da inscrição estadual).");
  return Executa(prOpcoes, "e-CredAc", "ecredac", "ECREDAC_000000_000000.txt",
                 [&](TComponent* prDono) -> TExportacaoCreditoAcumuladoSPMGR* {
                   auto* x = TExportacaoECredacMGR::CreateMgr(prDono);
                   x->SetIEIntima(EditTexto(prDono, wIE));
                   return x;
                 },
                 wFinalidade);
}

int ECredRural(const TValoresOpcoes& prOpcoes) {
  const int wFinalidade = OpcaoNumero(prOpcoes, "--finalidade", 2);
  const int wTransporte = LeCodigo(prOpcoes, "--produto-transporte", "Código do produto de transporte");
  const int wComunicacao = LeCodigo(prOpcoes, "--produto-comunicacao", "Código do produto de comunicação");
  const bool wUnico = LeSimNao(prOpcoes, "--produto-unico", false);
  return Executa(prOpcoes, "e-CredRural", "ecredrural", "ECREDRURAL_000000_000000.txt",
                 [&](TComponent* prDono) -> TExportacaoCreditoAcumuladoSPMGR* {
                   auto* x = TExportacaoECredRuralMgr::CreateMgr(prDono);
                   x->SetCodProTrans(EditTexto(prDono, wTransporte > 0 ? std::to_string(wTransporte) : ""));
                   x->SetCodProTelecom(EditTexto(prDono, wComunicacao > 0 ? std::to_string(wComunicacao) : ""));
                   auto* c = new TCheckBox(prDono);
                   c->SetChecked(wUnico);
                   x->SetExpProdutoUnico(c);
                   return x;
                 },
                 wFinalidade);
}

// "empresa credito-acumulado": the e-CredAc switch from a month on and the tax classification.
int EmpresaCreditoAcumulado(const TValoresOpcoes& prOpcoes) {
  const int wCod = LeEmpresa(prOpcoes, "--codigo");
  const bool wTemECredAc = prOpcoes.count("--ecredac") > 0;
  const bool wECredAc = LeSimNao(prOpcoes, "--ecredac", false);
  int wDesde = 0;
  if (prOpcoes.count("--desde")) {
    const std::string t = Trim(prOpcoes.at("--desde"));
    if (t.size() != 6 || !TryStrToInt(t, wDesde) || wDesde % 100 < 1 || wDesde % 100 > 12)
      throw EUsoComando("Referência inválida em --desde: \"" + t + "\" (AAAAMM).");
  }
  if (wTemECredAc != (wDesde > 0)) throw EUsoComando("--ecredac e --desde vão juntas: o e-CredAc vale desde uma referência.");
  const int wClassificacao = LeCodigo(prOpcoes, "--classificacao-tributaria", "Classificação tributária");
  if (!wTemECredAc && wClassificacao == 0)
    throw EUsoComando("Nada a gravar: informe --ecredac sim|não com --desde, ou --classificacao-tributaria.");
  TConexaoComando wConexao(prOpcoes, {wCod}, "nada foi gravado.");
  TEscopoTransacao wTransacao(wConexao.Con);
  if (wTemECredAc) {
    TTextoSQL w("update or insert into OKA_BASE_TEMPPARESTSP (BDCODEMP, BDREFEMP, BDCREDAC) values (");
    w << wCod << ", " << wDesde << ", ";
    if (wECredAc)
      w << "true";
    else
      w << "false";
    w << ") matching (BDCODEMP, BDREFEMP)";
    wConexao.Con.ExecSQL(w.Texto());
  }
  if (wClassificacao > 0) {
    TTextoSQL w("update TEMPRESAS set BDCODCLATRI = ");
    w << wClassificacao << " where BDCODEMP = " << wCod;
    wConexao.Con.ExecSQL(w.Texto());
  }
  wTransacao.Commit();
  std::cout << "Empresa " << wCod << ":";
  if (wTemECredAc)
    std::cout << " e-CredAc " << (wECredAc ? "habilitado" : "desabilitado") << " desde " << wDesde % 100 / 10
              << wDesde % 10 << "/" << wDesde / 100 << (wClassificacao > 0 ? ";" : ".");
  if (wClassificacao > 0) std::cout << " classificação tributária " << wClassificacao << ".";
  std::cout << "\n";
  return 0;
}

}  // namespace exportar_ecredac

TComando ComandoExportarECredAc() {
  return {"ecredac",
          "Grava o arquivo do e-CredAc de cada empresa habilitada (escrita empresa credito-acumulado) no período "
          "(ECREDAC_nnnnnn_AAAAMM.txt)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--finalidade", "1 regular (padrão), 2 intimação, 3 substituição, 4 complementar (Siscomex, Suframa)"},
           {"--ie-intimacao", "Inscrição estadual citada na intimação: somente dígitos (padrão: nenhuma)"},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          exportar_ecredac::ECredAc};
}

TComando ComandoExportarECredRural() {
  return {"ecredrural",
          "Grava o arquivo do e-CredRural de cada agroindústria ou produtor rural pessoa jurídica de SP no "
          "período (ECREDRURAL_nnnnnn_AAAAMM.txt)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--finalidade", "1 regular (padrão), 2 substituição"},
           {"--produto-transporte", "Produto dos serviços de transporte (padrão: o de cada linha)"},
           {"--produto-comunicacao", "Produto dos serviços de comunicação (padrão: o de cada linha)"},
           {"--produto-unico", "sim: as linhas de cada documento sob um só produto (padrão: não)"},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          exportar_ecredac::ECredRural};
}

TComando ComandoEmpresaCreditoAcumulado() {
  return {"credito-acumulado",
          "Grava o que o e-CredAc e o e-CredRural leem da empresa: o e-CredAc habilitado desde uma referência e a "
          "classificação tributária",
          {{"--codigo", "Código da empresa", true},
           {"--ecredac", "sim: a empresa exporta o e-CredAc; não: deixa de exportar (com --desde)"},
           {"--desde", "Referência desde a qual vale --ecredac: AAAAMM"},
           {"--classificacao-tributaria", "Classificação tributária (6 ou 7: agroindústria ou produtor rural PJ)"},
           {"--banco", cDescricaoBanco}},
          exportar_ecredac::EmpresaCreditoAcumulado};
}

}  // namespace escrita::app
