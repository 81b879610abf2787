// The "exportar" commands of the command-line host: the official files written for the office's
// companies. "efd-icms-ipi" writes the EFD ICMS/IPI file of each company given for one month;
// "efd-contribuicoes" the EFD Contribuições file of each company given for one month.

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "ConexaoComando.h"
#include "core/uUtil_YK.h"
#include "export/efd_contribuicoes/uExportacaoSpedContribuicoesDBMGR.h"
#include "export/imobiliario/uExportacaoDAIMGR.h"
#include "export/imobiliario/uExportacaoDimobMGR.h"
#include "export/sped_fiscal/uExportacaoSpedDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

// The file an option names, checked before any work: its folder exists and takes new files, and the
// name is free or a regular file (a device, a folder, a socket or a pipe is never replaced).
std::string VerificaArquivoSaida(const std::string& prTexto, const std::string& prOpcao) {
  namespace fs = std::filesystem;
  const fs::path wSaida = fs::absolute(fs::path(prTexto));
  if (wSaida.filename().empty() || wSaida.filename() == "." || wSaida.filename() == "..")
    throw EUsoComando("Arquivo de saída inválido: \"" + prTexto + "\".");
  if (const std::string m = PastaDeSaidaRecusada(wSaida.parent_path().string(), prOpcao); !m.empty()) throw Exception(m);
  if (const std::string m = MotivoDestinoRecusado(wSaida.string()); !m.empty())
    throw Exception("O arquivo de saída " + m + ": " + wSaida.string() +
                    (prOpcao == "--saida" ? ". Informe em --saida o caminho de um arquivo."
                                          : ". Informe em " + prOpcao + " outra pasta, ou tire-o de lá."));
  if (::access(wSaida.parent_path().c_str(), W_OK | X_OK) != 0)
    throw Exception("Sem permissão para gravar na pasta " + wSaida.parent_path().string() + ".");
  return wSaida.string();
}

bool LeSimNao(const TValoresOpcoes& prOpcoes, const std::string& prOpcao, bool prPadrao) {
  if (!prOpcoes.count(prOpcao)) return prPadrao;
  const std::string v = AnsiUpperCase(Trim(prOpcoes.at(prOpcao)));
  if (v == "S" || v == "SIM") return true;
  if (v == "N" || v == "NAO" || v == "NÃO") return false;
  throw EUsoComando("Valor de " + prOpcao + " inválido: \"" + v + "\" (sim ou não).");
}

namespace exportar {

// The export screen's controls, as the host hands them, owned by one component: the companies, the
// folder, the period, the validate option and the run's list of messages.
struct TTelaExportacao {
  TComponent Tela{nullptr};
  TInconsistencias_KVT* Lista = nullptr;
  TExportacaoSpedDBMGR* Exp = nullptr;

  TTelaExportacao(const std::vector<int>& prEmpresas, const std::string& prPasta, TDateTime prIni, TDateTime prFim,
                  bool prValidar) {
    auto* wEdEmpresas = EditEmpresas(&Tela, prEmpresas);
    auto* wEdPasta = EditTexto(&Tela, prPasta);
    auto* wEdIni = EditData(&Tela, prIni);
    auto* wEdFim = EditData(&Tela, prFim);
    auto* wChValidar = new TCheckBox_Padrao_KVT(&Tela);
    wChValidar->SetChecked(prValidar);
    Lista = new TInconsistencias_KVT(&Tela);
    Exp = TExportacaoSpedDBMGR::CreateMgr(&Tela);
    Exp->SetCodEmp(wEdEmpresas);
    Exp->SetArquivo(wEdPasta);
    Exp->SetDataIni(wEdIni);
    Exp->SetDataFim(wEdFim);
    Exp->SetValidarExportacao(wChValidar);
    Exp->SetInconsistencia(Lista);
  }
  // The run's messages, one line each, in the command line's words: the parameters are set by a
  // command, and the referential chart of accounts is not part of this file.
  void MostraMensagens(int prCod) const {
    for (std::string l : Lista->LinhasExibicao()) {
      if (l.find("Plano de contas referencial não informado") != std::string::npos) continue;
      l = StringReplace(l, "\rConfigurações > Integrações > Sped fiscal...",
                        " Use \"escrita empresa sped-icms-ipi --codigo " + IntToStr(prCod) + " --desde AAAAMM\".", {});
      std::cout << StringReplace(l, "\r", " ", {rfReplaceAll}) << "\n";
    }
  }
};

// A date of the period: the files start in 2009.
TDateTime LeDataIso(const std::string& prOpcao, const std::string& prTexto) {
  return LeDataComando(prOpcao, prTexto, 2009);
}

// The register counts of a written file, from its 9900 lines ("C100: 2, C170: 6").
std::string ContagemRegistros(const std::string& prArquivo) {
  std::ifstream f(prArquivo, std::ios::binary);
  std::string wLinha, w;
  while (std::getline(f, wLinha)) {
    if (wLinha.rfind("|9900|", 0) != 0) continue;
    const size_t a = 6, b = wLinha.find('|', a);
    if (b == std::string::npos) continue;
    const size_t c = wLinha.find('|', b + 1);
    if (c == std::string::npos) continue;
    w += (w.empty() ? "" : ", ") + wLinha.substr(a, b - a) + ": " + wLinha.substr(b + 1, c - b - 1);
  }
  return w;
}

// The file of one company, exported into its work folder; it takes its place at the end of the run.
struct TArquivoEmpresa {
  int Cod = 0;
  std::filesystem::path Saida;
  std::unique_ptr<TPastaTrabalho> Trabalho;
  std::string Feito;  // the file written whole in the work folder (empty: none)
};

// The inventory block H carries: its date (DT_INV; none: no inventory) and its reason (MOT_INV 1 to
// 6, kept as the reason list's index 0 to 5).
struct TInventarioExportacao {
  TDateTime Data;
  int Motivo = 0;
};

// Exports the file of company prArq.Cod for the period into a work folder beside prArq.Saida
// (checked by VerificaArquivoSaida) with purpose prFinalidade (COD_FIN) and the inventory
// prInventario; answers whether it was written whole.
bool EfdIcmsIpiEmpresa(TArquivoEmpresa& prArq, TDateTime prIni, TDateTime prFim, int prFinalidade,
                       const TInventarioExportacao& prInventario, bool prAceitaApuracaoAnterior) {
  const int prCod = prArq.Cod;
  // Block E carries the month's assessment: without it the file would go out without E100/E110.
  {
    TTextoSQL w("SELECT COUNT(*) FROM OKA_EMP_TICMSSPEDGER WHERE BDCODEMP = ");
    w << prCod << " AND BDCODPERIODO = 7 AND BDREFERENCIA = " << DateToRef(prIni);
    if (TConexaoBanco::Atual().ValorSQL(w.Texto()).AsInt64() == 0) {
      SaiSeInterrompido("nenhum arquivo gravado.");
      const std::string wMes = FormatDateTime("yyyy-mm-dd", EncodeDate(YearOf(prIni), MonthOf(prIni), 1));
      const std::string wUltimo = FormatDateTime("yyyy-mm-dd", DateOf(EndOfTheMonth(prIni)));
      std::cout << "EFD ICMS/IPI da empresa " << prCod << ": o mês " << FormatDateTime("mm/yyyy", prIni)
                << " não foi apurado; execute \"escrita apurar icms-ipi --empresa " << prCod << " --inicio " << wMes
                << " --fim " << wUltimo << "\" e exporte de novo; nenhum arquivo gravado.\n";
      return false;
    }
    // Documents stored or changed after the assessment: block E would not be theirs.
    const std::string wDesatualizada =
        prAceitaApuracaoAnterior ? std::string() : ApuracaoDesatualizada(TConexaoBanco::Atual(), "icms-ipi", prCod, DateToRef(prIni), false);
    if (!wDesatualizada.empty()) {
      SaiSeInterrompido("nenhum arquivo gravado.");
      std::cout << "EFD ICMS/IPI da empresa " << prCod << ": " << wDesatualizada << "; nenhum arquivo gravado.\n";
      return false;
    }
  }
  // The export writes into a private folder beside the target; the file takes its place only when
  // the run wrote it whole (a cancelled or failed run leaves nothing).
  prArq.Trabalho = std::make_unique<TPastaTrabalho>(prArq.Saida.string());
  TTelaExportacao wTela({prCod}, prArq.Trabalho->Caminho(), prIni, prFim, true);
  TExportacaoSpedDBMGR* wExp = wTela.Exp;
  auto* wCbFinalidade = new TComboBox(&wTela.Tela);
  wCbFinalidade->AddItem("0 - Remessa do arquivo original", nullptr);
  wCbFinalidade->AddItem("1 - Remessa do arquivo substituto", nullptr);
  wCbFinalidade->SetItemIndex(prFinalidade);
  wExp->SetFinalidade(wCbFinalidade);
  // The inventory: its date edit (empty: none) and the reason list, as the export screen has them.
  auto* wEdInventario = new TEdit_Date_Padrao_KVT(&wTela.Tela);
  if (!prInventario.Data.IsEmpty()) wEdInventario->SetData(prInventario.Data);
  wExp->SetDataInventario(wEdInventario);
  auto* wCbMotivo = new TComboBox(&wTela.Tela);
  for (int16_t m = 0; m < 6; ++m) wCbMotivo->AddItem(TPreencheCombosYK::GetSpedMotivoInventario(m), nullptr);
  wCbMotivo->SetItemIndex(prInventario.Motivo);
  wExp->SetMotivoInventario(wCbMotivo);
  wExp->Execute();
  // Interrupted: no message of the run, no file.
  SaiSeInterrompido("nenhum arquivo gravado.");
  wTela.MostraMensagens(prCod);
  const auto& wArquivos = wExp->GetArquivosGravados();
  if (!wExp->GetSucesso() || wArquivos.size() != 1) {
    const std::string wPeriodo = FormatDateTime("dd/mm/yyyy", prIni) + " a " + FormatDateTime("dd/mm/yyyy", prFim);
    std::cout << "EFD ICMS/IPI da empresa " << prCod << ", " << wPeriodo << ": nenhum arquivo gravado.\n";
    prArq.Trabalho.reset();
    return false;
  }
  prArq.Feito = wArquivos.front();
  return true;
}

// Puts the file exported for prArq in its place; answers whether it is there.
bool PublicaEfdIcmsIpi(TArquivoEmpresa& prArq, TDateTime prIni, TDateTime prFim) {
  const std::string wPeriodo = FormatDateTime("dd/mm/yyyy", prIni) + " a " + FormatDateTime("dd/mm/yyyy", prFim);
  std::string wErro;
  const bool wOk = PublicaArquivo(prArq.Feito, prArq.Saida.string(), wErro);
  prArq.Trabalho.reset();
  if (!wOk) {
    std::cout << "EFD ICMS/IPI da empresa " << prArq.Cod << ", " << wPeriodo << ": não foi possível gravar "
              << prArq.Saida.string() << " (" << wErro << ").\n";
    return false;
  }
  std::cout << "EFD ICMS/IPI da empresa " << prArq.Cod << ", " << wPeriodo << ": " << prArq.Saida.string()
            << " gravado; registros: " << ContagemRegistros(prArq.Saida.string()) << ".\n";
  return true;
}

// "original" (COD_FIN 0, the default) or "substituto" (1).
int LeFinalidade(const TValoresOpcoes& prOpcoes) {
  if (!prOpcoes.count("--finalidade")) return 0;
  const std::string v = LowerCase(Trim(prOpcoes.at("--finalidade")));
  if (v == "original" || v == "0") return 0;
  if (v == "substituto" || v == "1") return 1;
  throw EUsoComando("Valor de --finalidade inválido: \"" + prOpcoes.at("--finalidade") + "\" (original ou substituto).");
}

// The inventory of --inventario (its date) and --motivo-inventario (01 to 06; 01 when not given).
// The date is not after the period's end (the layout's rule for DT_INV); a reason without a date is
// refused.
TInventarioExportacao LeInventario(const TValoresOpcoes& prOpcoes, TDateTime prFim) {
  TInventarioExportacao w;
  const bool wTemMotivo = prOpcoes.count("--motivo-inventario") > 0;
  if (!prOpcoes.count("--inventario")) {
    if (wTemMotivo) throw EUsoComando("--motivo-inventario pede a data do inventário em --inventario.");
    return w;
  }
  w.Data = LeDataIso("--inventario", prOpcoes.at("--inventario"));
  if (w.Data > prFim)
    throw EUsoComando("Data do inventário posterior ao fim do período: \"" + prOpcoes.at("--inventario") + "\".");
  if (wTemMotivo) {
    const std::string v = Trim(prOpcoes.at("--motivo-inventario"));
    const int m = (v.size() == 1 || v.size() == 2) && std::all_of(v.begin(), v.end(), ::isdigit) ? std::stoi(v) : 0;
    if (m < 1 || m > 6)
      throw EUsoComando("Motivo do inventário inválido: \"" + prOpcoes.at("--motivo-inventario") + "\" (01 a 06).");
    w.Motivo = m - 1;
  }
  return w;
}

int EfdIcmsIpi(const TValoresOpcoes& prOpcoes) {
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wIni = LeDataIso("--inicio", prOpcoes.at("--inicio"));
  const TDateTime wFim = LeDataIso("--fim", prOpcoes.at("--fim"));
  if (wFim < wIni || YearOf(wIni) != YearOf(wFim) || MonthOf(wIni) != MonthOf(wFim))
    throw EUsoComando("Período inválido: o arquivo abrange dias de um só mês, o início antes do fim.");
  const int wFinalidade = LeFinalidade(prOpcoes);
  const TInventarioExportacao wInventario = LeInventario(prOpcoes, wFim);
  namespace fs = std::filesystem;
  // One company: --saida names the file, or --pasta its folder; several: --pasta, one file each,
  // named by company and month.
  const bool wTemSaida = prOpcoes.count("--saida") > 0, wTemPasta = prOpcoes.count("--pasta") > 0;
  if (wTemSaida == wTemPasta) throw EUsoComando("Informe --saida (o arquivo) ou --pasta (a pasta dos arquivos).");
  if (wTemSaida && wEmpresas.size() > 1)
    throw EUsoComando("Várias empresas gravam um arquivo cada: informe --pasta em vez de --saida.");
  std::vector<TArquivoEmpresa> wSaidas;
  for (int wCod : wEmpresas) {
    std::string wNome = wTemSaida ? prOpcoes.at("--saida") : std::string();
    if (!wTemSaida) {
      char b[64];
      std::snprintf(b, sizeof b, "SPED%06d_%02d%04d.TXT", wCod, static_cast<int>(MonthOf(wIni)),
                    static_cast<int>(YearOf(wIni)));
      wNome = (fs::path(prOpcoes.at("--pasta")) / b).string();
    }
    wSaidas.push_back({wCod, VerificaArquivoSaida(wNome, wTemSaida ? "--saida" : "--pasta"), nullptr, {}});
  }
  TConexaoComando wCon(prOpcoes, wEmpresas, "nenhum arquivo gravado.");
  // Every company's file first; they take their places together, so Ctrl-C leaves none.
  const bool wAceita = prOpcoes.count("--aceitar-apuracao-anterior") > 0;
  for (TArquivoEmpresa& a : wSaidas) EfdIcmsIpiEmpresa(a, wIni, wFim, wFinalidade, wInventario, wAceita);
  AntesDePublicar();
  size_t wGravados = 0;
  for (TArquivoEmpresa& a : wSaidas)
    if (!a.Feito.empty() && PublicaEfdIcmsIpi(a, wIni, wFim)) ++wGravados;
  if (wEmpresas.size() > 1)
    std::cout << "EFD ICMS/IPI " << PadLeft(IntToStr(MonthOf(wIni)), 2, '0') << "/" << YearOf(wIni) << ": " << wGravados
              << " arquivo(s) gravado(s) de " << wEmpresas.size() << " empresa(s).\n";
  return wGravados == wEmpresas.size() ? 0 : cSaidaErro;
}

// The messages the export showed, one line each.
struct TMensagensExportacao : TRespondedorDialogo {
  TRespondedorDialogo* FAnterior;
  TMensagensExportacao() : FAnterior(SetRespondedorDialogo(this)) {}
  ~TMensagensExportacao() override { SetRespondedorDialogo(FAnterior); }
  TModalResult Responde(const TDialogo& prDialogo) override {
    std::cout << StringReplace(prDialogo.FMensagem, "\r", " ", {rfReplaceAll}) << "\n";
    return mrOk;
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}
};

int Dai(const TValoresOpcoes& prOpcoes) {
  const int wCod = LeEmpresa(prOpcoes, "--empresa");
  const TDateTime wIni = LeDataIso("--inicio", prOpcoes.at("--inicio"));
  const TDateTime wFim = LeDataIso("--fim", prOpcoes.at("--fim"));
  if (wFim < wIni) throw EUsoComando("Período inválido: o início vem depois do fim.");
  const bool wFiliais = LeSimNao(prOpcoes, "--filiais", false);
  const std::string wPasta = LePastaSaida(prOpcoes);
  TConexaoComando wCon(prOpcoes, {wCod}, "nenhum arquivo gravado.");
  TComponent wTela(nullptr);
  auto* wEdEmp = new TEdit_Codigo_Search_KVT(&wTela);
  wEdEmp->SetValor(wCod);
  auto* wEdIni = EditData(&wTela, wIni);
  auto* wEdFim = EditData(&wTela, wFim);
  // Written aside, put in the folder whole.
  const TPastaTrabalho wTrabalho((std::filesystem::path(wPasta) / "dai").string());
  auto* wEdPasta = EditTexto(&wTela, wTrabalho.Caminho());
  auto* wExp = TExportacaoDAIMGR::CreateMgr(&wTela);
  wExp->SetCodEmp(wEdEmp);
  wExp->SetDataIni(wEdIni);
  wExp->SetDataFim(wEdFim);
  wExp->SetArquivo(wEdPasta);
  wExp->SetMatrizFilial(wFiliais);
  {
    TMensagensExportacao wMensagens;
    wExp->Execute();
  }
  const std::string wPeriodo = FormatDateTime("dd/mm/yyyy", wIni) + " a " + FormatDateTime("dd/mm/yyyy", wFim);
  if (wExp->GetArquivoGravado().empty()) {
    SaiSeInterrompido("nenhum arquivo gravado.");
    std::cout << "DAI da empresa " << wCod << ", " << wPeriodo << ": nenhum arquivo gravado.\n";
    return cSaidaErro;
  }
  AntesDePublicar();
  const std::string wDestino =
      (std::filesystem::path(wPasta) / std::filesystem::path(wExp->GetArquivoGravado()).filename()).string();
  std::string wErro;
  if (!PublicaArquivo(wExp->GetArquivoGravado(), wDestino, wErro)) {
    std::cout << "DAI da empresa " << wCod << ", " << wPeriodo << ": não foi possível gravar " << wDestino << " (" << wErro
              << ").\n";
    return cSaidaErro;
  }
  std::cout << "DAI da empresa " << wCod << ", " << wPeriodo << ": " << wDestino << " gravado.\n";
  return 0;
}

int Dimob(const TValoresOpcoes& prOpcoes) {
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  int wAno = 0;
  const std::string wTextoAno = Trim(prOpcoes.at("--ano"));
  if (!TryStrToInt(wTextoAno, wAno) || wAno < 2009 || wAno > 2099 || wTextoAno.size() != 4)
    throw EUsoComando("Ano inválido: \"" + wTextoAno + "\" (use AAAA, de 2009 em diante).");
  const std::string wRecibo = prOpcoes.count("--retifica") ? Trim(prOpcoes.at("--retifica")) : std::string();
  if (prOpcoes.count("--retifica") && wRecibo.empty()) throw EUsoComando("Recibo da declaração retificada vazio.");
  const std::string wPasta = LePastaSaida(prOpcoes);
  TConexaoComando wCon(prOpcoes, wEmpresas, "nenhum arquivo gravado.");
  TComponent wTela(nullptr);
  auto* wEdEmp = EditEmpresas(&wTela, wEmpresas);
  auto* wEdIni = EditData(&wTela, EncodeDate(wAno, 1, 1));
  // Written aside, put in the folder whole.
  const TPastaTrabalho wTrabalho((std::filesystem::path(wPasta) / "dimob").string());
  auto* wEdPasta = EditTexto(&wTela, wTrabalho.Caminho());
  auto* wChRetif = new TCheckBox_Padrao_KVT(&wTela);
  wChRetif->SetChecked(!wRecibo.empty());
  auto* wEdRecibo = EditTexto(&wTela, wRecibo);
  auto* wExp = TExportacaoDimobMGR::CreateMgr(&wTela);
  wExp->SetCodEmp(wEdEmp);
  wExp->SetDataIni(wEdIni);
  wExp->SetArquivo(wEdPasta);
  wExp->SetDeclRetif(wChRetif);
  wExp->SetNumRecibo(wEdRecibo);
  // The files the run wrote whole take their places (those of a run that failed later too).
  auto Publica = [&]() {
    size_t n = 0;
    for (const std::string& a : wExp->GetArquivosGravados()) {
      const std::string wDestino = (std::filesystem::path(wPasta) / std::filesystem::path(a).filename()).string();
      std::string wErro;
      if (PublicaArquivo(a, wDestino, wErro)) {
        std::cout << "Arquivo gravado: " << wDestino << "\n";
        ++n;
      } else {
        std::cout << "Não foi possível gravar " << wDestino << " (" << wErro << ").\n";
      }
    }
    return n;
  };
  try {
    TMensagensExportacao wMensagens;
    wExp->Execute();
  } catch (const EInterrompido&) {
    throw;
  } catch (const std::exception& e) {
    if (!InterrupcaoPendente()) Publica();
    throw;
  }
  AntesDePublicar();
  const size_t wGravados = Publica();
  std::cout << "DIMOB " << wAno << ": " << wGravados << " arquivo(s) gravado(s) de " << wEmpresas.size()
            << " empresa(s).\n";
  return 0;
}

// The EFD Contribuições files of the companies for one month, under the driver's names in the
// folder given (checked before any work). The driver writes into a private folder beside them; the
// files take their places only when the run ended without a cancel, so a Ctrl-C leaves none.
int EfdContribuicoes(const TValoresOpcoes& prOpcoes) {
  namespace fs = std::filesystem;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wIni = LeDataIso("--inicio", prOpcoes.at("--inicio"));
  const TDateTime wFim = LeDataIso("--fim", prOpcoes.at("--fim"));
  if (wFim < wIni || YearOf(wIni) != YearOf(wFim) || MonthOf(wIni) != MonthOf(wFim))
    throw EUsoComando("Período inválido: o arquivo abrange dias de um só mês, o início antes do fim.");
  const bool wRetificadora = prOpcoes.count("--retificadora") > 0;
  const std::string wRecibo = wRetificadora ? Trim(prOpcoes.at("--retificadora")) : std::string();
  if (wRetificadora && (wRecibo.empty() || wRecibo.find_first_not_of("0123456789-.") != std::string::npos))
    throw EUsoComando("Recibo da escrituração retificada inválido: \"" + prOpcoes.at("--retificadora") + "\".");
  const bool wComposicao = prOpcoes.count("--composicao-receita") > 0;
  fs::path wPasta = fs::path(LePastaSaida(prOpcoes));
  if (wPasta.has_parent_path() && wPasta.filename().empty()) wPasta = wPasta.parent_path();
  if (::access(wPasta.c_str(), W_OK | X_OK) != 0)
    throw Exception("Sem permissão para gravar na pasta " + wPasta.string() + ".");
  // The names the driver gives its files, each a regular file or free in the folder.
  std::vector<std::string> wNomes;
  for (int wCod : wEmpresas) {
    char b[64];
    std::snprintf(b, sizeof b, "SPED_CONTRIBUICOES_%06d_%02d%04d.txt", wCod, static_cast<int>(MonthOf(wFim)),
                  static_cast<int>(YearOf(wFim)));
    wNomes.push_back(b);
    VerificaArquivoSaida((wPasta / b).string(), "--pasta");
  }
  TConexaoComando wCon(prOpcoes, wEmpresas, "nenhum arquivo gravado.");
  const bool wAceita = prOpcoes.count("--aceitar-apuracao-anterior") > 0;
  // A company without parameters in force in the month (nor, for an SCP, its ostensive company) is
  // named with the command that saves them; the others are exported.
  std::vector<int> wComParametros;
  for (int wCod : wEmpresas) {
    TTextoSQL w("select count(*) from OKA_INT_TSPED_PIS_COFINS p where p.BDREFERENCIA <= ");
    w << DateToRef(wIni) << " and (p.BDCODEMP = " << wCod
      << " or p.BDCODEMP in (select s.BDCODEMP from TEMPRESAS_SCP s where s.BDCODEMPSCP = " << wCod << "))";
    if (wCon.Con.ValorSQL(w.Texto()).AsInt64() > 0) {
      // The required fields of 0000 that only the company's registration gives (an SCP's nature is
      // 05 by the layout): a company without them is named with the option that saves them.
      TTextoSQL r("select f.BDINDNATPJ, f.BDINDATIV, (select count(*) from TEMPRESAS_SCP s where s.BDCODEMPSCP = "
                  "e.BDCODEMP) from TEMPRESAS e left join OKA_BASE_TEMPPARFED f on (f.BDCODEMP = e.BDCODEMP and "
                  "f.BDREFEMP = (select max(g.BDREFEMP) from OKA_BASE_TEMPPARFED g where g.BDCODEMP = e.BDCODEMP and "
                  "g.BDREFEMP <= ");
      r << DateToRef(wIni) << ")) where e.BDCODEMP = " << wCod;
      const auto l = wCon.Con.ConsultaSQL(r.Texto());
      const bool wSCP = !l.empty() && l[0][2].AsInt64Def() > 0;
      const char* wFalta = l.empty() ? nullptr
                           : !wSCP && l[0][0].IsNull() ? "--natureza-pj 00..05\" (natureza da pessoa jurídica do registro 0000"
                           : l[0][1].IsNull() ? "--atividade 0|1|2|3|4|9\" (atividade preponderante do registro 0000"
                                              : nullptr;
      // The municipality of 0000 is the head office's (an SCP files under its ostensive company).
      int wSemMunicipio = 0;
      if (!wFalta && !wSCP) {
        TTextoSQL m("select m.BDCODEMP from TEMPRESAS e join TEMPRESAS m on (m.BDCODEMP = coalesce(e.BDCODMATRIZ, "
                    "e.BDCODEMP)) left join TCIDADE c on (c.BDCODCID = m.BDCODCID) where e.BDCODEMP = ");
        m << wCod << " and c.BDCODCID is null";
        const auto x = wCon.Con.ConsultaSQL(m.Texto());
        if (!x.empty()) wSemMunicipio = static_cast<int>(x[0][0].AsInt64());
      }
      if (wSemMunicipio) {
        std::cout << "EFD Contribuições da empresa " << wCod << ", " << FormatDateTime("mm/yyyy", wIni)
                  << ": campo obrigatório vazio; use \"escrita empresa alterar --codigo " << wSemMunicipio
                  << " --municipio NNNNNNN\" (código IBGE do município do registro 0000) e exporte de novo; nenhum "
                     "arquivo gravado.\n";
        continue;
      }
      if (!wFalta) {
        // Documents stored or changed after the month's block M was assessed: the file would not
        // carry their contributions.
        const std::string wDesatualizada =
            wAceita ? std::string() : ApuracaoDesatualizada(wCon.Con, "pis-cofins", wCod, DateToRef(wIni), true);
        if (wDesatualizada.empty()) {
          wComParametros.push_back(wCod);
          continue;
        }
        std::cout << "EFD Contribuições da empresa " << wCod << ": " << wDesatualizada << "; nenhum arquivo gravado.\n";
        continue;
      }
      std::cout << "EFD Contribuições da empresa " << wCod << ", " << FormatDateTime("mm/yyyy", wIni)
                << ": campo obrigatório vazio; use \"escrita empresa sped-contribuicoes --codigo " << wCod
                << " --desde " << FormatDateTime("yyyymm", wIni) << " --incidencia 1|2|3 --criterio 1|2|3 " << wFalta
                << ") e exporte de novo; nenhum arquivo gravado.\n";
      continue;
    }
    std::cout << "EFD Contribuições da empresa " << wCod << ": sem parâmetros em " << FormatDateTime("mm/yyyy", wIni)
              << "; use \"escrita empresa sped-contribuicoes --codigo " << wCod << " --desde "
              << FormatDateTime("yyyymm", wIni) << " --incidencia 1|2|3 --criterio 1|2|3\" e exporte de novo.\n";
  }

  const TPastaTrabalho wTrabalho((wPasta / "efd-contribuicoes").string());
  const std::string& wModelo = wTrabalho.Caminho();

  TComponent wTela(nullptr);
  auto* wEdEmpresas = EditEmpresas(&wTela, wComParametros);
  auto* wEdPasta = EditTexto(&wTela, wModelo + "/");
  auto* wEdIni = EditData(&wTela, wIni);
  auto* wEdFim = EditData(&wTela, wFim);
  auto* wChRetif = new TCheckBox_Padrao_KVT(&wTela);
  wChRetif->SetChecked(wRetificadora);
  auto* wEdRecibo = EditTexto(&wTela, wRecibo);
  auto* wChComposicao = new TCheckBox_Padrao_KVT(&wTela);
  wChComposicao->SetChecked(wComposicao);
  auto* wLista = new TInconsistencias_KVT(&wTela);
  auto* wExp = contribuicoes::TExportacaoSpedContribuicoesDBMGR::CreateMgr(&wTela);
  wExp->SetCodEmp(wEdEmpresas);
  wExp->SetArquivo(wEdPasta);
  wExp->SetDataIni(wEdIni);
  wExp->SetDataFim(wEdFim);
  wExp->SetRetificadora(wChRetif);
  wExp->SetNumReciboAnterior(wEdRecibo);
  wExp->SetckCompRecPer(wChComposicao);
  wExp->SetInconsistencia(wLista);
  if (!wComParametros.empty()) wExp->Execute();
  SaiSeInterrompido("nenhum arquivo gravado.");
  for (const std::string& l : wLista->LinhasExibicao()) std::cout << StringReplace(l, "\r", " ", {rfReplaceAll}) << "\n";
  const std::string wMes = FormatDateTime("mm/yyyy", wIni);
  if (wExp->GetCancelado()) {
    std::cout << "EFD Contribuições " << wMes << ": exportação interrompida; nenhum arquivo gravado.\n";
    return cSaidaErro;
  }
  // The files written whole take their places, with the mode any file of the user gets.
  AntesDePublicar();
  size_t wGravados = 0;
  for (size_t i = 0; i < wEmpresas.size(); ++i) {
    const fs::path wDe = fs::path(wModelo) / wNomes[i], wPara = wPasta / wNomes[i];
    std::error_code e;
    if (!fs::is_regular_file(wDe, e)) {
      if (std::find(wComParametros.begin(), wComParametros.end(), wEmpresas[i]) == wComParametros.end()) continue;
      std::cout << "EFD Contribuições da empresa " << wEmpresas[i] << ", " << wMes << ": nenhum arquivo gravado.\n";
      continue;
    }
    std::string wErro;
    if (!PublicaArquivo(wDe.string(), wPara.string(), wErro)) {
      std::cout << "EFD Contribuições da empresa " << wEmpresas[i] << ", " << wMes << ": não foi possível gravar "
                << wPara.string() << " (" << wErro << ").\n";
      continue;
    }
    ++wGravados;
    std::cout << "EFD Contribuições da empresa " << wEmpresas[i] << ", " << wMes << ": " << wPara.string()
              << " gravado; registros: " << ContagemRegistros(wPara.string()) << ".\n";
  }
  std::cout << "EFD Contribuições " << wMes << ": " << wGravados << " arquivo(s) gravado(s) de " << wEmpresas.size()
            << " empresa(s).\n";
  return wGravados == wEmpresas.size() ? 0 : cSaidaErro;
}

}  // namespace exportar

TGrupoComandos ComandosExportar() {
  TGrupoComandos w{"exportar", "Arquivos oficiais das empresas", {}};
  w.Comandos.push_back({"efd-icms-ipi",
                        "Grava o arquivo da EFD ICMS/IPI de cada empresa no período, com a validação dos dados",
                        {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
                         {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
                         {"--fim", std::string("Último dia do período (no mesmo mês): ") + cFormatoData, true},
                         {"--saida", "Arquivo a gravar (uma empresa)"},
                         {"--pasta", "Pasta onde gravar um arquivo por empresa (SPEDnnnnnn_MMAAAA.TXT)"},
                         {"--finalidade", "original (padrão) ou substituto: a finalidade do arquivo (COD_FIN)"},
                         {"--inventario",
                          std::string("Data do inventário do bloco H (DT_INV), os itens de inventário dessa data: ") +
                              cFormatoData},
                         {"--motivo-inventario",
                          "Motivo do inventário (MOT_INV): 01 final do período (padrão), 02 mudança de tributação, 03 "
                          "baixa cadastral ou paralisação, 04 alteração de regime, 05 determinação do fisco, 06 "
                          "substituição tributária"},
                         {"--aceitar-apuracao-anterior",
                          "Exporta o mês mesmo que os documentos tenham mudado depois da sua apuração", false, true},
                         {"--banco", cDescricaoBanco}},
                        exportar::EfdIcmsIpi});
  w.Comandos.push_back({"efd-contribuicoes",
                        "Grava o arquivo da EFD Contribuições de cada empresa no período",
                        {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
                         {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
                         {"--fim", std::string("Último dia do período (no mesmo mês): ") + cFormatoData, true},
                         {"--pasta",
                          "Pasta onde gravar um arquivo por empresa, SPED_CONTRIBUICOES_nnnnnn_MMAAAA.txt (padrão: a "
                          "pasta atual)"},
                         {"--retificadora", "Recibo da escrituração que este arquivo retifica"},
                         {"--composicao-receita", "Grava a composição das receitas do período (registro 0900)", false,
                          true},
                         {"--aceitar-apuracao-anterior",
                          "Exporta o mês mesmo que os documentos tenham mudado depois da apuração do bloco M", false,
                          true},
                         {"--banco", cDescricaoBanco}},
                        exportar::EfdContribuicoes});
  w.Comandos.push_back({"dai",
                        "Grava o arquivo DAI da cidade de São Paulo com os contratos imobiliários do período",
                        {{"--empresa", "Código da empresa", true},
                         {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
                         {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
                         {"--pasta", "Pasta onde gravar o arquivo (padrão: a pasta atual)"},
                         {"--filiais", "sim: inclui as filiais da empresa (padrão: não)"},
                         {"--banco", cDescricaoBanco}},
                        exportar::Dai});
  w.Comandos.push_back({"dimob",
                        "Grava a declaração DIMOB de cada empresa no ano",
                        {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
                         {"--ano", "Ano da declaração: AAAA", true},
                         {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
                         {"--retifica", "Recibo da declaração que esta retifica"},
                         {"--banco", cDescricaoBanco}},
                        exportar::Dimob});
  w.Comandos.push_back(ComandoExportarSintegra());
  w.Comandos.push_back(ComandoExportarGiaSp());
  w.Comandos.push_back(ComandoExportarDime());
  w.Comandos.push_back(ComandoExportarDapi());
  w.Comandos.push_back(ComandoExportarGiaPr());
  w.Comandos.push_back(ComandoExportarGiaRj());
  w.Comandos.push_back(ComandoExportarGiaRo());
  w.Comandos.push_back(ComandoExportarGiaSt());
  w.Comandos.push_back(ComandoExportarGiaEs());
  w.Comandos.push_back(ComandoExportarReinf());
  w.Comandos.push_back(ComandoExportarDctf());
  w.Comandos.push_back(ComandoExportarDipj());
  w.Comandos.push_back(ComandoExportarSva());
  w.Comandos.push_back(ComandoExportarDeSTDA());
  w.Comandos.push_back(ComandoExportarDfc());
  w.Comandos.push_back(ComandoExportarDeclanRj());
  w.Comandos.push_back(ComandoExportarDcip());
  w.Comandos.push_back(ComandoExportarDareSc());
  w.Comandos.push_back(ComandoExportarNFGaucha());
  w.Comandos.push_back(ComandoExportarNFPaulista());
  w.Comandos.push_back(ComandoExportarECredAc());
  w.Comandos.push_back(ComandoExportarECredRural());
  w.Comandos.push_back(ComandoExportarPerdcomp());
  w.Comandos.push_back(ComandoExportarDmed());
  w.Comandos.push_back(ComandoExportarDacon());
  w.Comandos.push_back(ComandoExportarIss());
  w.Comandos.push_back(ComandoExportarRessarcimentoSt());
  return w;
}

}  // namespace escrita::app
