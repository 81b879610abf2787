// Subcommands that import files into the database: "escrita importar depara-cfop" and "escrita
// importar plano-troca". Each reads its
// file with a progress bar (Ctrl-C cancels and nothing is written), confirms the staged rows as the
// review screen would, prints the findings and a one-line summary, and answers the exit code.

#include <iostream>
#include <string>

#include "Comandos.h"
#include "core/uOKA_BASE_TPLATROCADBMGR.h"
#include "plans/uImportacaoPlanoDeParaDBMGR.h"
#include "plans/uImportacaoPlanoTrocaDBMGR.h"
#include "plans/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/uOKA_BASE_TPLANOCFOPDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::app {

namespace importar {

// Registers the handler of a review screen for the life of the object.
class TTelaRevisao {
public:
  TTelaRevisao(const std::string& prTela, TManipuladorTela prManipulador) : FTela(prTela) {
    TPackagesUtil::RegistraTela(FTela, std::move(prManipulador));
  }
  ~TTelaRevisao() { TPackagesUtil::RemoveTela(FTela); }
  TTelaRevisao(const TTelaRevisao&) = delete;
  TTelaRevisao& operator=(const TTelaRevisao&) = delete;

private:
  std::string FTela;
};

int CodigoPlano(const std::string& prTexto) {
  const std::string w = Trim(prTexto);
  int wCodigo = 0;
  if (w.empty() || w.find_first_not_of("0123456789") != std::string::npos || !TryStrToInt(w, wCodigo) || wCodigo < 1)
    throw EUsoComando("Código de plano inválido: \"" + prTexto + "\" (informe um número inteiro maior que zero).");
  return wCodigo;
}

// The answer --existente gives beforehand to the question about a plan that already exists (empty:
// none given).
std::string RespostaExistente(const TValoresOpcoes& prOpcoes) {
  if (!prOpcoes.count("--existente")) return std::string();
  const std::string w = LowerCase(Trim(prOpcoes.at("--existente")));
  if (w == "atualizar") return "Sim para todos";
  if (w == "novo") return "Não para todos";
  throw EUsoComando("Valor inválido em --existente: \"" + prOpcoes.at("--existente") + "\" (use atualizar ou novo).");
}

// What a plan import leaves for its summary.
struct TResultadoImportacao {
  std::string Arquivo;
  int Planos = 0, Linhas = 0, Repetidas = 0, Recusadas = 0, Inconsistencias = 0;
};

// Runs a plan import (TImp: the de-para or the plan-file importer) on the command line's database:
// the review screen prTela confirms the staged rows unless the reading was cancelled; prLinhas
// counts the staged rows. Prints the findings and, through prResumo, the summary; answers the exit
// code.
template <class TImp, class TLinhas, class TResumo>
int ImportaPlanos(const TValoresOpcoes& prOpcoes, const std::string& prTela, TLinhas prLinhas, TResumo prResumo) {
  TResultadoImportacao r;
  r.Arquivo = prOpcoes.at("--arquivo");
  int wPlano = 0;
  if (prOpcoes.count("--plano")) wPlano = CodigoPlano(prOpcoes.at("--plano"));
  const std::string wResposta = RespostaExistente(prOpcoes);

  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  TConexaoBanco::DefineAtual(&wCon);
  struct TRestaura {
    ~TRestaura() { TConexaoBanco::DefineAtual(nullptr); }
  } wRestaura;

  TComponent wDono(nullptr);
  TImp* wImportacao = TImp::CreateMgr(&wDono);
  wImportacao->FArquivo.FFileList = {r.Arquivo};
  wImportacao->SetCODPLANO(wPlano);
  wImportacao->SetMsgCompl(wResposta);
  bool wGravou = false;
  // The review: the staged rows are written unless the reading was cancelled.
  TTelaRevisao wTela(prTela, [&](const TPedidoTela&) {
    if (wImportacao->GetCancelado()) return;
    r.Planos = wImportacao->GetPlanoTrocaDAO()->RecordCount();
    r.Linhas = prLinhas(*wImportacao);
    wImportacao->ConfirmaImportacao();
    wGravou = true;
  });
  try {
    wImportacao->Execute();
  } catch (const EInformativo& e) {
    // The only question of the run: what to do with a plan that already exists.
    throw EUsoComando(std::string(e.what()) + " Informe --existente atualizar ou --existente novo.");
  }

  const TInconsistencias_KVT* wLista = wImportacao->GetInconsistencias();
  for (const std::string& l : wLista->LinhasExibicao()) std::cerr << l << "\n";
  if (wImportacao->GetCancelado()) {
    std::cerr << "escrita: importação cancelada: nada foi gravado.\n";
    return cSaidaErro;
  }
  r.Repetidas = wImportacao->GetQtdRepetidas();
  r.Inconsistencias = wLista->Count();
  if constexpr (requires { wImportacao->GetQtdRecusadas(); }) r.Recusadas = wImportacao->GetQtdRecusadas();
  if (!wGravou && r.Repetidas == 0 && r.Recusadas == 0) {
    std::cout << "Não há dados a serem importados! (" << r.Arquivo << ")\n";
    return 0;
  }
  std::cout << prResumo(r) << "\n";
  return 0;
}

int DeParaCFOP(const TValoresOpcoes& prOpcoes) {
  return ImportaPlanos<TImportacaoPlanoDeParaMGR>(
      prOpcoes, "TfrImportacaoPlanoDeParaTreeViewYK",
      [](TImportacaoPlanoDeParaMGR& i) { return i.GetDAOPlanoDePara()->RecordCount(); },
      [](const TResultadoImportacao& r) {
        return "Planos de troca de CFOP importados de " + r.Arquivo + ": " + std::to_string(r.Planos) +
               " plano(s) novo(s), " + std::to_string(r.Linhas) + " linha(s) gravada(s), " +
               std::to_string(r.Repetidas) + " linha(s) já existente(s), " + std::to_string(r.Inconsistencias) +
               " inconsistência(s).";
      });
}

int PlanoTroca(const TValoresOpcoes& prOpcoes) {
  return ImportaPlanos<TImportacaoPlanoTrocaMGR>(
      prOpcoes, "TfrImportacaoPlanoTrocaTreeView",
      [](TImportacaoPlanoTrocaMGR& i) { return i.GetAcoesPlanoTrocaDAO()->RecordCount(); },
      [](const TResultadoImportacao& r) {
        return "Planos de troca importados de " + r.Arquivo + ": " + std::to_string(r.Planos) +
               " plano(s) novo(s), " + std::to_string(r.Linhas) + " linha(s) gravada(s), " +
               std::to_string(r.Repetidas) + " linha(s) já existente(s), " + std::to_string(r.Recusadas) +
               " linha(s) recusada(s), " + std::to_string(r.Inconsistencias) + " inconsistência(s).";
      });
}

}  // namespace importar

TGrupoComandos ComandosImportar() {
  TGrupoComandos w{"importar", "Importação de arquivos", {}};
  w.Comandos.push_back(
      {"depara-cfop",
       "Importa planos de troca de CFOP (de/para) de um arquivo texto e grava as linhas conferidas",
       {{"--banco", cDescricaoBanco},
        {"--arquivo", "Arquivo texto dos planos (linhas DEPARAKVT, CHAVENATKVT e PARTCIPANTEKVT)", true},
        {"--plano", "Código de um plano gravado que recebe as linhas de todos os planos do arquivo"},
        {"--existente", "Plano do arquivo que já existe: atualizar (acrescenta as linhas que faltam) ou novo"}},
       importar::DeParaCFOP});
  w.Comandos.push_back(
      {"plano-troca",
       "Importa planos de troca (filtros e ações) de um arquivo texto e grava as linhas conferidas",
       {{"--banco", cDescricaoBanco},
        {"--arquivo", "Arquivo texto dos planos (linhas PLANTRCKVT, FILTRCKVT e ACAOTRCKVT)", true},
        {"--plano", "Código de um plano gravado que recebe as linhas de todos os planos do arquivo"},
        {"--existente", "Plano do arquivo que já existe: atualizar (acrescenta as linhas que faltam) ou novo"}},
       importar::PlanoTroca});
  return w;
}

}  // namespace escrita::app
