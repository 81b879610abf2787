// Subcommands that import files into the database: "escrita importar depara-cfop", "escrita
// importar plano-troca", "escrita importar nfe", "escrita importar cte" and "escrita importar sped".
// Each reads its file with a progress bar, confirms the staged rows as the review screen would, prints
// the findings and a one-line summary, and answers the exit code. Ctrl-C before the review's commit
// stores nothing (FimDaImportacao).

#include <algorithm>
#include <filesystem>
#include <memory>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "Comandos.h"
#include "ConexaoComando.h"
#include "TelaRevisao.h"
#include "core/uOKA_BASE_TPLATROCADBMGR.h"
#include "import/cte/uXMLImportCTe.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/sped/uImportacaoSpedSemTela.h"
#include "plans/engine/uImportacaoPlanoDeParaDBMGR.h"
#include "plans/engine/uImportacaoPlanoTrocaDBMGR.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uOKA_BASE_TPLANOCFOPDBMGR.h"
#include <nlohmann/json.hpp>

#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uImportacaoCadPro_PartMGR.h"
#include "import/sped/uImportacaoEstoqueEscrituradoK200MGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/ComboBox_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/uEditData.h"

namespace escrita::app {

namespace importar {


// A review handler that records in prConfirmou that it wrote what it was handed.
TManipuladorTela Confirmando(TManipuladorTela prManipulador, bool& prConfirmou) {
  return [prManipulador = std::move(prManipulador), &prConfirmou](const TPedidoTela& prPedido) {
    prManipulador(prPedido);
    prConfirmou = true;
  };
}

void FimDaImportacao(bool prGravou) {
  if (prGravou) MarcaTrabalhoConcluido();
  SaiSeInterrompido();
}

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

  const TConexaoComando wConexao(prOpcoes);

  TComponent wDono(nullptr);
  TImp* wImportacao = TImp::CreateMgr(&wDono);
  wImportacao->FArquivo.FFileList = {r.Arquivo};
  wImportacao->SetCODPLANO(wPlano);
  wImportacao->SetMsgCompl(wResposta);
  bool wGravou = false;
  // The review: the staged rows are written unless the reading was cancelled.
  TTelaRevisao wTela(prTela, [&](const TPedidoTela&) {
    if (wImportacao->GetCancelado() || PontoInterrupcao("confirmacao")) return;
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
  FimDaImportacao(wGravou);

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

// The files of the paths given: a file as it is (one that does not exist too, so that the run
// reports it), a folder by its XML files, recursively, in name order. A folder without any (one
// named like a file, "notas.xml", too) is refused with its name: nothing would be read.
std::vector<std::string> ArquivosNFe(const std::vector<std::string>& prCaminhos) {
  namespace fs = std::filesystem;
  std::vector<std::string> w;
  for (const std::string& c : prCaminhos) {
    std::error_code e;
    if (!fs::is_directory(c, e)) {
      w.push_back(c);
      continue;
    }
    std::vector<std::string> wPasta;
    for (fs::recursive_directory_iterator it(c, fs::directory_options::skip_permission_denied, e), fim; !e && it != fim;
         it.increment(e))
      if (it->is_regular_file(e) && LowerCase(it->path().extension().string()) == ".xml")
        wPasta.push_back(it->path().string());
    if (wPasta.empty()) throw Exception("A pasta " + c + " não tem arquivos .xml: nada foi importado.");
    std::sort(wPasta.begin(), wPasta.end());
    w.insert(w.end(), wPasta.begin(), wPasta.end());
  }
  return w;
}

// A finding that says its document was stored before (by an earlier run): no refusal, it is there.
bool JaGravado(const std::string& prMensagem) {
  return prMensagem.find("já lançada nas entradas") != std::string::npos ||
         prMensagem.find("já lançada na empresa") != std::string::npos ||
         prMensagem.find("já está lançado na empresa") != std::string::npos ||
         prMensagem.find("já se encontra na base") != std::string::npos ||
         // An installment or payment the books hold (a file imported again).
         prMensagem.find(" existente: chave - ") != std::string::npos;
}

// A line that tells what the run did (a cancellation it applied): neither refused nor inconsistent.
bool Aplicado(const std::string& prMensagem) { return prMensagem.find(": cancelamento aplicado em ") != std::string::npos; }

// A finding that kept its document (or file) out of the run.
bool Recusado(const std::string& prMensagem) {
  if (JaGravado(prMensagem)) return false;
  for (const char* t : {"Nota não importada", "não pode ser importado", "Não é um arquivo NFe válido",
                        "arquivo não encontrado", "não corresponde ao tipo", "diferente do CNPJ da empresa"})
    if (prMensagem.find(t) != std::string::npos) return true;
  return false;
}

// The document a finding is about: its file, else its document key, else its row key, else the
// finding itself (one document each).
std::string DocumentoDaOcorrencia(const TItemInconsistencia& prItem) {
  if (prItem.FJSON && prItem.FJSON->is_object() && prItem.FJSON->contains("Arquivo") &&
      (*prItem.FJSON)["Arquivo"].is_string() && !(*prItem.FJSON)["Arquivo"].get<std::string>().empty())
    return "A|" + (*prItem.FJSON)["Arquivo"].get<std::string>();
  if (!Trim(prItem.FChaveDocumento).empty()) return "D|" + Trim(prItem.FChaveDocumento);
  if (!Trim(prItem.FChave).empty()) return "C|" + Trim(prItem.FChave);
  return "M|" + prItem.FMensagem;
}

std::string LinhaDaOcorrencia(const TItemInconsistencia& prItem) {
  // A message of several lines is told on one ("Linha: 12\r\rErro ..." reads "Linha: 12: Erro ...").
  std::string wLinha = StringReplace(prItem.FMensagem, "\r\r", ": ", {rfReplaceAll});
  wLinha = StringReplace(StringReplace(wLinha, "\r", "", {rfReplaceAll}), "\n", " ", {rfReplaceAll});
  if (prItem.FJSON && prItem.FJSON->is_object() && prItem.FJSON->contains("Arquivo") &&
      (*prItem.FJSON)["Arquivo"].is_string()) {
    const std::string a = std::filesystem::path((*prItem.FJSON)["Arquivo"].get<std::string>()).filename().string();
    if (!a.empty() && wLinha.find(a) == std::string::npos) wLinha = a + ": " + wLinha;
  }
  return wLinha;
}

// The end of an unattended document import: the one-line summary, then one line per finding (with
// the file it came from, unless the message names it). Already stored: each document an earlier run
// stored; refused: each finding that kept its document out; inconsistent: each other document with
// findings, counted once however many it has; imported: the documents the run's own review wrote.
// Exit 0 only when nothing was refused.
int ResumoImportacao(const TInconsistencias_KVT* prOcorrencias, bool (*prRecusado)(const std::string&),
                     size_t prArquivos, long long prImportados, const char* prLidos, const std::string& prMais,
                     bool (*prJaGravado)(const std::string&)) {
  int wRecusados = 0;
  std::set<std::string> wInconsistentes, wJaGravados;
  std::vector<std::string> wLinhas;
  if (prOcorrencias)
    for (const auto& it : prOcorrencias->Itens()) {
      if (JaGravado(it.FMensagem) || (prJaGravado && prJaGravado(it.FMensagem)))
        wJaGravados.insert(DocumentoDaOcorrencia(it));
      else if (prRecusado(it.FMensagem))
        ++wRecusados;
      else if (!Aplicado(it.FMensagem))
        wInconsistentes.insert(DocumentoDaOcorrencia(it));
      wLinhas.push_back(LinhaDaOcorrencia(it));
    }
  // A document stored before and told again with other findings counts once, as stored.
  for (const std::string& d : wJaGravados) wInconsistentes.erase(d);
  std::cout << prLidos << ": " << prArquivos << "; documentos importados: " << prImportados
            << "; já gravados: " << wJaGravados.size() << "; inconsistentes: " << wInconsistentes.size()
            << "; recusados: " << wRecusados << prMais << "\n";
  for (const auto& l : wLinhas) std::cout << l << "\n";
  return wRecusados == 0 ? 0 : cSaidaErro;
}

TConexaoImportacao::TConexaoImportacao(const TValoresOpcoes& prOpcoes, int prEmp)
    : FCon(std::make_unique<TConexaoBanco>()), FEmp(prEmp) {
  ConectaBancoAtual(*FCon, prOpcoes);
  TConexaoBanco::DefineAtual(FCon.get());
  try {
    if (FCon->ValorSQL("select count(*) from TEMPRESAS where BDCODEMP = " + std::to_string(FEmp)).AsInt64Def() == 0)
      throw Exception("Empresa " + std::to_string(FEmp) + " não cadastrada: nada foi importado.");
    ExigeBancoGravavel(*FCon, "nada foi importado.");
    FVez = std::make_unique<TVezExecucao>(FCon->Banco());
    FVez->Espera("DOCUMENTOS", "Aguardando o fim de outra importação de documentos neste banco...",
                 "Outra importação de documentos está em andamento neste banco há mais de uma hora: nada foi "
                 "importado; importe de novo quando ela terminar.",
                 "nada foi importado.");
  } catch (...) {
    TConexaoBanco::DefineAtual(nullptr);
    throw;
  }
}

TConexaoImportacao::~TConexaoImportacao() { TConexaoBanco::DefineAtual(nullptr); }

int NFe(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes);
  const std::vector<std::string> wArquivos = ArquivosNFe(ArgumentosDados(prOpcoes));

  TConexaoImportacao wCon(prOpcoes, wEmp);

  // Unattended: the review confirms what the run staged, unless the run was cancelled.
  TComponent wDono(nullptr);
  auto* f = new TImportacaoPadraoYK(&wDono, tdNFe);
  f->FCodEmp = wEmp;
  f->FTipoImportacaoAutomatica = tiaTrovo;
  f->FChamarTreeview = false;
  for (const auto& a : wArquivos) f->FDiretorioArquivos.push_back({a, nullptr});
  f->IniciaProcesso();
  FimDaImportacao(f->GetRevisaoExecutada() != nullptr);
  auto* wImp = dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
  if (wImp && wImp->GetCanceladoKVT()) {
    std::cerr << "escrita: importação cancelada: nada foi gravado.\n";
    return cSaidaErro;
  }
  return ResumoImportacao(wImp ? wImp->GetInconsistenciasKVT() : nullptr, Recusado, wArquivos.size(),
                          DocumentosGravados(f->GetRevisaoExecutada()));
}


// ---- importar cte ----------------------------------------------------------------------------------

// A date option of the command line (not given: the null date).
TDateTime DataComandoCTe(const TValoresOpcoes& prOpcoes, const char* prNome) {
  auto it = prOpcoes.find(prNome);
  return it == prOpcoes.end() ? TDateTime() : LeDataComando(prNome, it->second);
}

// A finding of the CT-e import that kept its document (or file) out of the run.
bool RecusadoCTe(const std::string& prMensagem) {
  for (const char* t : {"não pode ser importado", "não possui a tag", "arquivo não encontrado", "foi ignorado",
                        "não importad", "não é válida", "é diferente do tipo 1", "Cancelamento não aplicado"})
    if (prMensagem.find(t) != std::string::npos) return true;
  return false;
}

int CTe(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes);
  const TDateTime wIni = DataComandoCTe(prOpcoes, "--inicio"), wFim = DataComandoCTe(prOpcoes, "--fim");
  if ((wIni.Value > 0) != (wFim.Value > 0)) throw EUsoComando("Informe --inicio e --fim juntos.");
  if (wIni.Value > 0 && wIni.Value > wFim.Value) throw EUsoComando("O início do período é posterior ao fim.");
  const int wTer = LeCodigo(prOpcoes, "--participante", "Código de participante");
  const int wCFOP = LeCodigo(prOpcoes, "--cfop", "CFOP");
  const std::vector<std::string> wArquivos = ArquivosNFe(ArgumentosDados(prOpcoes));

  TConexaoImportacao wCon(prOpcoes, wEmp);

  // Unattended: the review confirms what the run staged; the freight modes are the documents' own.
  TComponent wDono(nullptr);
  auto* f = new TImportacaoPadraoYK(&wDono, tdCTe);
  f->FCodEmp = wEmp;
  f->FTipoImportacaoAutomatica = tiaTrovo;
  f->FChamarTreeview = false;
  for (int i = 0; i < 2; ++i) {
    auto* c = new TComboBox_Padrao_KVT(f);
    c->Items()->Add("CIF");
    c->Items()->Add("FOB");
    c->SetItemIndex(-1);
    if (i == 0) f->SetEditModFreteEnt(c);
    else f->SetEditModFreteSai(c);
  }
  for (const auto& a : wArquivos) f->FDiretorioArquivos.push_back({a, nullptr});
  auto* wImp = dynamic_cast<TXMLImportCTe*>(f->GetImportadorCriado());
  if (wImp && wIni.Value > 0) {
    wImp->FEditDataIni->SetData(wIni);
    wImp->FEditDataFin->SetData(wFim);
  }
  if (wImp) {
    // The screen's participant and nature, for voided ranges.
    wImp->SetEditCodTer(wTer);
    wImp->SetEditCodNat(wCFOP);
    // The command does not reach the NF-e portal: the cargo question is answered "não".
    wImp->SetRecusaBuscaCargaNFe(true);
  }
  f->IniciaProcesso();
  FimDaImportacao(f->GetRevisaoExecutada() != nullptr);
  if (wImp && wImp->GetCanceladoKVT()) {
    std::cerr << "escrita: importação cancelada: nada foi gravado.\n";
    return cSaidaErro;
  }
  return ResumoImportacao(wImp ? wImp->GetInconsistenciasKVT() : nullptr, RecusadoCTe, wArquivos.size(),
                          DocumentosGravados(f->GetRevisaoExecutada()));
}

// ---- importar sped ---------------------------------------------------------------------------------

// A finding of the SPED import that kept a line, a document (told once) or the file out of the run:
// the message names the line.
bool RecusadoSped(const std::string& prMensagem) {
  for (const char* t : {"Arquivo com formato inválido", "falha na estrutura do arquivo", "não pertence a esta empresa",
                        "Arquivo sem registro 0000", "Erro ao extrair dados", "não foi importado", "não foi importada",
                        "não foram importados", "Arquivo de outro período"})
    if (prMensagem.find(t) != std::string::npos) return true;
  return false;
}

int Sped(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes);
  const std::vector<std::string> wArquivos = ArgumentosDados(prOpcoes);
  if (wArquivos.size() != 1) throw EUsoComando("Informe um arquivo SPED.");
  // The period of the run, when given: a file of another period is refused.
  const TDateTime wIni = DataComandoCTe(prOpcoes, "--inicio"), wFim = DataComandoCTe(prOpcoes, "--fim");
  if ((wIni.Value > 0) != (wFim.Value > 0)) throw EUsoComando("Informe --inicio e --fim juntos.");
  if (wIni.Value > 0 && wIni.Value > wFim.Value) throw EUsoComando("O início do período é posterior ao fim.");

  TConexaoImportacao wCon(prOpcoes, wEmp);
  TComponent wDono(nullptr);
  TfrStatusProcesso* wBarra = TfrStatusProcesso::createStatusProcess(&wDono, tspSingleProgressCancel);
  TImportacaoSpedSemTela wImportacao(wEmp, wArquivos.front(), wBarra);
  if (wIni.Value > 0) wImportacao.SetPeriodo(wIni, wFim);
  TResultadoSpedSemTela r;
  try {
    r = wImportacao.Executa();
  } catch (const EInterrompido&) {
    throw;
  } catch (const std::exception& e) {
    // The file was read but its documents could not be written (the database refused the rows kept
    // for the end of the run): nothing of the run is stored; the summary says so with the reason.
    TImportacaoSpedMGR* w = wImportacao.GetImportador();
    if (!w || !w->GetInconsistenciasKVT()) throw;
    wBarra->Finalize();
    FimDaImportacao(false);
    // The importer tells a failure of its own run among its findings; any other is told here.
    bool wDita = false;
    for (const auto& it : w->GetInconsistenciasKVT()->Itens())
      wDita = wDita || it.FMensagem.find("Erro ao extrair dados") != std::string::npos;
    if (!wDita)
      w->GetInconsistenciasKVT()->Add_Erro("Falha ao gravar os documentos lidos até a linha " +
                                           std::to_string(w->FLinhaAtual) +
                                           ": o arquivo não foi importado e nada dele foi gravado (" +
                                           TextoBancoUmaLinha(e.what()) + ").");
    return ResumoImportacao(w->GetInconsistenciasKVT(), RecusadoSped, static_cast<size_t>(w->FLinhaAtual), 0,
                            "Linhas lidas");
  }
  wBarra->Finalize();
  FimDaImportacao(r.FConfirmada);
  if (r.FCancelada) {
    std::cerr << "escrita: importação cancelada: nada foi gravado.\n";
    return cSaidaErro;
  }
  const int wSaida = ResumoImportacao(wImportacao.GetImportador()->GetInconsistenciasKVT(), RecusadoSped,
                                      static_cast<size_t>(r.FLinhasLidas), r.FDocumentosGravados, "Linhas lidas");
  for (const std::string& l : r.FRetidas) std::cout << l << "\n";
  // Documents the review kept out (inconsistent) were not stored: the run did not store them all.
  return r.FRetidas.empty() ? wSaida : cSaidaErro;
}

// ---- importar k200 and codigos-fornecedor ----------------------------------------------------------

// The end of a run of the two small file imports: the rows stored, the run's findings and the lines
// the review kept back; exit 0 unless prRecusada (the file refused whole).
int ResumoArquivoSimples(long long prGravadas, const TInconsistencias_KVT* prOcorrencias,
                         const std::vector<std::string>& prRetidas, const char* prRecusada) {
  bool wRecusado = false;
  std::vector<std::string> wLinhas;
  if (prOcorrencias)
    for (const auto& it : prOcorrencias->Itens()) {
      wRecusado = wRecusado || (prRecusada && it.FMensagem.find(prRecusada) != std::string::npos);
      wLinhas.push_back(StringReplace(it.FMensagem, "\n", " ", {rfReplaceAll}));
    }
  std::cout << "Linhas gravadas: " << prGravadas << "; ocorrências: " << wLinhas.size()
            << "; retidas na revisão: " << prRetidas.size() << "\n";
  for (const auto& l : wLinhas) std::cout << l << "\n";
  for (const auto& l : prRetidas) std::cout << l << "\n";
  return wRecusado ? cSaidaErro : 0;
}

int EstoqueK200(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes);
  const TDateTime wIni = DataComandoCTe(prOpcoes, "--inicio"), wFim = DataComandoCTe(prOpcoes, "--fim");
  if (wIni.Value > 0 && wFim.Value > 0 && wIni.Value > wFim.Value)
    throw EUsoComando("O início do período é posterior ao fim.");
  const std::vector<std::string> wArquivos = ArgumentosDados(prOpcoes);
  if (wArquivos.size() != 1) throw EUsoComando("Informe um arquivo de estoque (K200).");
  TConexaoImportacao wCon(prOpcoes, wEmp);
  const std::string wContagem = "select count(*) from OKA_EMP_TMOVK200 where BDCODEMP = " + std::to_string(wEmp);
  const long long wAntes = TConexaoBanco::Atual().ValorSQL(wContagem).AsInt64Def();
  std::vector<std::string> wRetidas;
  bool wConfirmou = false;
  TTelaRevisao wTela("TfrImportacaoSpedTreeView",
                     Confirmando(ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", &wRetidas), wConfirmou));
  TComponent wDono(nullptr);
  auto* w = TImportacaoEstoqueEscrituradoK200MGR::CreateMgr(&wDono);
  w->setTipoImportacaoAutomatica(tiaTrovo);
  w->SetCodEmp(wEmp);
  w->SetDataIni(wIni);
  w->SetDataFim(wFim);
  w->SetArquivo(wArquivos.front());
  w->Execute();
  FimDaImportacao(wConfirmou);
  if (w->FImportacaoVazia) std::cout << "Não há dados a serem importados!\n";
  return ResumoArquivoSimples(TConexaoBanco::Atual().ValorSQL(wContagem).AsInt64Def() - wAntes,
                              w->GetInconsistencias(), wRetidas, nullptr);
}

int CodigosFornecedor(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes);
  const std::vector<std::string> wArquivos = ArgumentosDados(prOpcoes);
  if (wArquivos.size() != 1) throw EUsoComando("Informe um arquivo de códigos de fornecedor.");
  TConexaoImportacao wCon(prOpcoes, wEmp);
  const char* wContagem = "select count(*) from TCADPRO_PART";
  const long long wAntes = TConexaoBanco::Atual().ValorSQL(wContagem).AsInt64Def();
  std::vector<std::string> wRetidas;
  bool wConfirmou = false;
  TTelaRevisao wTela("TfrImportacaoSpedTreeView",
                     Confirmando(ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", &wRetidas), wConfirmou));
  TComponent wDono(nullptr);
  auto* w = TImportacaoCadPro_PartMGR::CreateMgr(&wDono);
  w->setTipoImportacaoAutomatica(tiaTrovo);
  w->SetCodEmp(wEmp);
  w->SetArquivo(wArquivos.front());
  w->Execute();
  FimDaImportacao(wConfirmou);
  return ResumoArquivoSimples(TConexaoBanco::Atual().ValorSQL(wContagem).AsInt64Def() - wAntes,
                              w->GetInconsistencias(), wRetidas, "Arquivo não pertence a empresa selecionada");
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
  w.Comandos.push_back({"nfe",
                        "Importa notas fiscais eletrônicas (XML) para os lançamentos de uma empresa",
                        {{"--banco", cDescricaoBanco}, {"--empresa", "Código da empresa", true}},
                        importar::NFe, "Arquivos XML ou pastas (as pastas, pelos seus arquivos .xml)"});
  w.Comandos.push_back({"cte",
                        "Importa conhecimentos de transporte eletrônicos (CT-e, XML) para os lançamentos de uma empresa",
                        {{"--banco", cDescricaoBanco},
                         {"--empresa", "Código da empresa", true},
                         {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData},
                         {"--fim", std::string("Último dia do período: ") + cFormatoData},
                         {"--participante", "Participante das faixas inutilizadas"},
                         {"--cfop", "CFOP das faixas inutilizadas"}},
                        importar::CTe, "Arquivos XML ou pastas (as pastas, pelos seus arquivos .xml)"});
  w.Comandos.push_back({"sped",
                        "Importa um arquivo SPED (EFD ICMS/IPI ou EFD Contribuições) para os lançamentos de uma empresa",
                        {{"--banco", cDescricaoBanco},
                         {"--empresa", "Código da empresa", true},
                         {"--inicio", std::string("Primeiro dia do período da importação (sem ele, o do arquivo): ") +
                                          cFormatoData},
                         {"--fim", std::string("Último dia do período da importação: ") + cFormatoData}},
                        importar::Sped, "Arquivo SPED"});
  w.Comandos.push_back({"k200",
                        "Importa o estoque escriturado (registros K200) de um arquivo texto separado por vírgulas",
                        {{"--banco", cDescricaoBanco},
                         {"--empresa", "Código da empresa", true},
                         {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData},
                         {"--fim", std::string("Último dia do período: ") + cFormatoData}},
                        importar::EstoqueK200, "Arquivo de estoque"});
  w.Comandos.push_back({"codigos-fornecedor",
                        "Importa os códigos que os fornecedores dão aos produtos da empresa (arquivo separado por |)",
                        {{"--banco", cDescricaoBanco}, {"--empresa", "Código da empresa", true}},
                        importar::CodigosFornecedor, "Arquivo de códigos"});
  w.Comandos.push_back(ComandoImportarSintegra());
  w.Comandos.push_back(ComandoImportarCFeSat());
  w.Comandos.push_back(ComandoImportarPafEcf());
  w.Comandos.push_back(ComandoImportarMrc());
  w.Comandos.push_back(ComandoImportarC490());
  w.Comandos.push_back(ComandoImportarC425());
  w.Comandos.push_back(ComandoImportarConvenio115());
  w.Comandos.push_back(ComandoImportarPadrao());
  w.Comandos.push_back(ComandoImportarDuplicatas());
  w.Comandos.push_back(ComandoImportarInventario());
  w.Comandos.push_back(ComandoImportarProdutosLancamentos());
  w.Comandos.push_back(ComandoImportarErp());
  w.Comandos.push_back(ComandoImportarCadInfCom());
  w.Comandos.push_back(ComandoImportarCadObservacoes());
  w.Comandos.push_back(ComandoImportarInfComNotas());
  w.Comandos.push_back(ComandoImportarParceiroJson());
  w.Comandos.push_back(ComandoImportarDemaisDocumentos());
  w.Comandos.push_back(ComandoImportarNFSe());
  w.Comandos.push_back(ComandoImportarCodigosAjuste());
  return w;
}

}  // namespace escrita::app
