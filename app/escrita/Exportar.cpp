// The "exportar" commands of the command-line host: the official files written for the office's
// companies. "efd-icms" writes the EFD ICMS/IPI file of each company given for one month.

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Comandos.h"
#include "export/imobiliario/uExportacaoDAIMGR.h"
#include "export/imobiliario/uExportacaoDimobMGR.h"
#include "export/sped_fiscal/uExportacaoSpedDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace exportar {

// "7" or "7,8,12": the companies' codes, each once, in the order given.
std::vector<int> LeEmpresas(const std::string& prTexto) {
  std::vector<int> w;
  std::vector<std::string> wPartes{""};
  for (char c : prTexto) {
    if (c == ',') wPartes.emplace_back();
    else wPartes.back() += c;
  }
  for (const std::string& wParte : wPartes) {
    int wCod = 0;
    if (!TryStrToInt(Trim(wParte), wCod) || wCod <= 0) throw EUsoComando("Código de empresa inválido: \"" + Trim(wParte) + "\".");
    if (std::find(w.begin(), w.end(), wCod) == w.end()) w.push_back(wCod);
  }
  if (w.empty()) throw EUsoComando("Nenhuma empresa informada.");
  return w;
}

// "01/2024" (or "1/2024"): the first day of the month.
TDateTime LePeriodo(const std::string& prTexto) {
  const std::string wTexto = Trim(prTexto);
  const int wBarra = Pos("/", wTexto);
  int wMes = 0, wAno = 0;
  if (wBarra < 2 || !TryStrToInt(Copy(wTexto, 1, wBarra - 1), wMes) || !TryStrToInt(Copy(wTexto, wBarra + 1), wAno) ||
      wMes < 1 || wMes > 12 || wAno < 2009 || wAno > 2099 || Length(Copy(wTexto, wBarra + 1)) != 4) {
    throw EUsoComando("Período inválido: \"" + wTexto + "\" (use MM/AAAA, de 2009 em diante).");
  }
  return EncodeDate(wAno, wMes, 1);
}

// The export screen's controls, as the host hands them, owned by one component: the companies, the
// folder, the period, the validate option and the run's list of messages.
struct TTelaExportacao {
  TComponent Tela{nullptr};
  TInconsistencias_KVT* Lista = nullptr;
  TExportacaoSpedDBMGR* Exp = nullptr;

  TTelaExportacao(const std::vector<int>& prEmpresas, const std::string& prPasta, TDateTime prIni, TDateTime prFim,
                  bool prValidar) {
    auto* wEdEmpresas = new TEdit_Codigo_Search_KVT(&Tela);
    wEdEmpresas->SetMultiplaSelecao(true);
    wEdEmpresas->SetSelecionados(prEmpresas);
    auto* wEdPasta = new TEdit(&Tela);
    wEdPasta->SetText(prPasta);
    auto* wEdIni = new TEdit_Date_Padrao_KVT(&Tela);
    wEdIni->SetData(prIni);
    auto* wEdFim = new TEdit_Date_Padrao_KVT(&Tela);
    wEdFim->SetData(prFim);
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
  // The run's messages, one line each.
  void MostraMensagens() const {
    for (const std::string& l : Lista->LinhasExibicao())
      std::cout << StringReplace(l, "\r", " ", {rfReplaceAll}) << "\n";
  }
};

int EfdIcms(const TValoresOpcoes& prOpcoes) {
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wIni = LePeriodo(prOpcoes.at("--periodo"));
  const std::string wPasta = prOpcoes.count("--pasta") ? prOpcoes.at("--pasta") : std::string(".");
  bool wValidar = false;
  if (prOpcoes.count("--validar")) {
    const std::string v = AnsiUpperCase(Trim(prOpcoes.at("--validar")));
    if (v == "S" || v == "SIM") wValidar = true;
    else if (v != "N" && v != "NAO" && v != "NÃO") throw EUsoComando("Valor de --validar inválido: \"" + v + "\" (sim ou não).");
  }

  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  // The managers work on the process's connection.
  TConexaoBanco::DefineAtual(&wCon);
  struct TLiberaConexao {
    ~TLiberaConexao() { TConexaoBanco::DefineAtual(nullptr); }
  } wLibera;
  for (int wCod : wEmpresas) {
    TTextoSQL w("SELECT COUNT(*) FROM TEMPRESAS WHERE BDCODEMP = ");
    w << wCod;
    if (wCon.ValorSQL(w.Texto()).AsInt64() == 0)
      throw Exception("Empresa inexistente: " + IntToStr(wCod) + ". Use \"escrita empresa criar\".");
  }

  TTelaExportacao wTela(wEmpresas, wPasta, wIni, DateOf(EndOfTheMonth(wIni)), wValidar);
  TExportacaoSpedDBMGR* wExp = wTela.Exp;
  wExp->Execute();
  wTela.MostraMensagens();
  const auto& wArquivos = wExp->GetArquivosGravados();
  for (const std::string& a : wArquivos) std::cout << "Arquivo gravado: " << a << "\n";
  std::cout << "EFD ICMS/IPI " << PadLeft(IntToStr(MonthOf(wIni)), 2, '0') << "/" << YearOf(wIni) << ": "
            << wArquivos.size() << " arquivo(s) gravado(s) de " << wEmpresas.size() << " empresa(s)"
            << (wTela.Lista->Count() ? ", " + IntToStr(wTela.Lista->Count()) + " aviso(s)" : std::string()) << ".\n";
  return wExp->GetSucesso() && !wArquivos.empty() ? 0 : cSaidaErro;
}

// "2024-03-01": a date written AAAA-MM-DD.
TDateTime LeDataIso(const std::string& prOpcao, const std::string& prTexto) {
  const std::string w = Trim(prTexto);
  int wAno = 0, wMes = 0, wDia = 0;
  if (w.size() != 10 || w[4] != '-' || w[7] != '-' || !TryStrToInt(w.substr(0, 4), wAno) ||
      !TryStrToInt(w.substr(5, 2), wMes) || !TryStrToInt(w.substr(8, 2), wDia) || wAno < 2009 || wAno > 2099 ||
      wMes < 1 || wMes > 12 || wDia < 1 || wDia > DaysInAMonth(wAno, wMes)) {
    throw EUsoComando("Data inválida em " + prOpcao + ": \"" + w + "\" (use AAAA-MM-DD, de 2009 em diante).");
  }
  return EncodeDate(wAno, wMes, wDia);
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

int EfdIcmsIpi(const TValoresOpcoes& prOpcoes) {
  int wCod = 0;
  const std::string wTextoEmp = Trim(prOpcoes.at("--empresa"));
  if (!TryStrToInt(wTextoEmp, wCod) || wCod <= 0) throw EUsoComando("Código de empresa inválido: \"" + wTextoEmp + "\".");
  const TDateTime wIni = LeDataIso("--inicio", prOpcoes.at("--inicio"));
  const TDateTime wFim = LeDataIso("--fim", prOpcoes.at("--fim"));
  if (wFim < wIni || YearOf(wIni) != YearOf(wFim) || MonthOf(wIni) != MonthOf(wFim))
    throw EUsoComando("Período inválido: o arquivo abrange dias de um só mês, o início antes do fim.");
  namespace fs = std::filesystem;
  const fs::path wSaida = fs::absolute(fs::path(prOpcoes.at("--saida")));
  if (wSaida.filename().empty()) throw EUsoComando("Arquivo de saída inválido: \"" + prOpcoes.at("--saida") + "\".");
  std::error_code e;
  if (!fs::is_directory(wSaida.parent_path(), e))
    throw Exception("Pasta inexistente: " + wSaida.parent_path().string() + ".");
  if (fs::is_directory(wSaida, e)) throw Exception("O arquivo de saída é uma pasta: " + wSaida.string() + ".");

  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  TConexaoBanco::DefineAtual(&wCon);
  struct TLiberaConexao {
    ~TLiberaConexao() { TConexaoBanco::DefineAtual(nullptr); }
  } wLibera;
  {
    TTextoSQL w("SELECT COUNT(*) FROM TEMPRESAS WHERE BDCODEMP = ");
    w << wCod;
    if (wCon.ValorSQL(w.Texto()).AsInt64() == 0)
      throw Exception("Empresa inexistente: " + IntToStr(wCod) + ". Use \"escrita empresa criar\".");
  }
  // Block E carries the month's assessment: without it the file would go out without E100/E110.
  {
    TTextoSQL w("SELECT COUNT(*) FROM OKA_EMP_TICMSSPEDGER WHERE BDCODEMP = ");
    w << wCod << " AND BDCODPERIODO = 7 AND BDREFERENCIA = " << DateToRef(wIni);
    if (wCon.ValorSQL(w.Texto()).AsInt64() == 0) {
      const std::string wMes = FormatDateTime("yyyy-mm-dd", EncodeDate(YearOf(wIni), MonthOf(wIni), 1));
      const std::string wUltimo = FormatDateTime("yyyy-mm-dd", DateOf(EndOfTheMonth(wIni)));
      std::cout << "EFD ICMS/IPI da empresa " << wCod << ": o mês " << FormatDateTime("mm/yyyy", wIni)
                << " não foi apurado; execute \"escrita apurar icms-ipi --empresa " << wCod << " --inicio " << wMes
                << " --fim " << wUltimo << "\" e exporte de novo; nenhum arquivo gravado.\n";
      return cSaidaErro;
    }
  }

  // The export writes into a private folder beside the target; the file takes its place only when
  // the run wrote it whole (a cancelled or failed run leaves nothing).
  std::string wModelo = (wSaida.parent_path() / ("." + wSaida.filename().string() + ".XXXXXX")).string();
  if (!::mkdtemp(wModelo.data())) throw Exception("Não foi possível criar a pasta de trabalho em " +
                                                  wSaida.parent_path().string() + ".");
  const fs::path wTrabalho = wModelo;
  struct TApagaPasta {
    fs::path P;
    ~TApagaPasta() {
      std::error_code e;
      fs::remove_all(P, e);
    }
  } wApaga{wTrabalho};

  TTelaExportacao wTela({wCod}, wTrabalho.string(), wIni, wFim, true);
  TExportacaoSpedDBMGR* wExp = wTela.Exp;
  // The original file of the period (purpose 0).
  auto* wCbFinalidade = new TComboBox(&wTela.Tela);
  wCbFinalidade->AddItem("0 - Remessa do arquivo original", nullptr);
  wCbFinalidade->AddItem("1 - Remessa do arquivo substituto", nullptr);
  wCbFinalidade->SetItemIndex(0);
  wExp->SetFinalidade(wCbFinalidade);
  wExp->Execute();
  wTela.MostraMensagens();
  const std::string wPeriodo = FormatDateTime("dd/mm/yyyy", wIni) + " a " + FormatDateTime("dd/mm/yyyy", wFim);
  const auto& wArquivos = wExp->GetArquivosGravados();
  if (!wExp->GetSucesso() || wArquivos.size() != 1) {
    std::cout << "EFD ICMS/IPI da empresa " << wCod << ", " << wPeriodo << ": nenhum arquivo gravado.\n";
    return cSaidaErro;
  }
  fs::rename(wArquivos.front(), wSaida, e);
  if (e) {
    std::cout << "EFD ICMS/IPI da empresa " << wCod << ", " << wPeriodo << ": não foi possível gravar " << wSaida.string()
              << " (" << e.message() << ").\n";
    return cSaidaErro;
  }
  std::cout << "EFD ICMS/IPI da empresa " << wCod << ", " << wPeriodo << ": " << wSaida.string() << " gravado; registros: "
            << ContagemRegistros(wSaida.string()) << ".\n";
  return 0;
}

// "sim"/"não" of an option (absent: prPadrao).
bool LeSimNao(const TValoresOpcoes& prOpcoes, const std::string& prOpcao, bool prPadrao) {
  if (!prOpcoes.count(prOpcao)) return prPadrao;
  const std::string v = AnsiUpperCase(Trim(prOpcoes.at(prOpcao)));
  if (v == "S" || v == "SIM") return true;
  if (v == "N" || v == "NAO" || v == "NÃO") return false;
  throw EUsoComando("Valor de " + prOpcao + " inválido: \"" + v + "\" (sim ou não).");
}

// The process's connection to the database of the options, the companies checked.
struct TConexaoExportacao {
  TConexaoBanco Con;
  TConexaoExportacao(const TValoresOpcoes& prOpcoes, const std::vector<int>& prEmpresas) {
    ConectaBancoAtual(Con, prOpcoes);
    TConexaoBanco::DefineAtual(&Con);
    for (int wCod : prEmpresas) {
      TTextoSQL w("SELECT COUNT(*) FROM TEMPRESAS WHERE BDCODEMP = ");
      w << wCod;
      if (Con.ValorSQL(w.Texto()).AsInt64() == 0)
        throw Exception("Empresa inexistente: " + IntToStr(wCod) + ". Use \"escrita empresa criar\".");
    }
  }
  ~TConexaoExportacao() { TConexaoBanco::DefineAtual(nullptr); }
};

// The folder of --pasta (default: the current one), which must exist.
std::string LePasta(const TValoresOpcoes& prOpcoes) {
  namespace fs = std::filesystem;
  const fs::path w = fs::absolute(fs::path(prOpcoes.count("--pasta") ? prOpcoes.at("--pasta") : std::string(".")));
  std::error_code e;
  if (!fs::is_directory(w, e)) throw Exception("Pasta inexistente: " + w.string() + ".");
  return w.string();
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
  int wCod = 0;
  const std::string wTextoEmp = Trim(prOpcoes.at("--empresa"));
  if (!TryStrToInt(wTextoEmp, wCod) || wCod <= 0) throw EUsoComando("Código de empresa inválido: \"" + wTextoEmp + "\".");
  const TDateTime wIni = LeDataIso("--inicio", prOpcoes.at("--inicio"));
  const TDateTime wFim = LeDataIso("--fim", prOpcoes.at("--fim"));
  if (wFim < wIni) throw EUsoComando("Período inválido: o início vem depois do fim.");
  const bool wFiliais = LeSimNao(prOpcoes, "--filiais", false);
  const std::string wPasta = LePasta(prOpcoes);
  TConexaoExportacao wCon(prOpcoes, {wCod});
  TComponent wTela(nullptr);
  auto* wEdEmp = new TEdit_Codigo_Search_KVT(&wTela);
  wEdEmp->SetValor(wCod);
  auto* wEdIni = new TEdit_Date_Padrao_KVT(&wTela);
  wEdIni->SetData(wIni);
  auto* wEdFim = new TEdit_Date_Padrao_KVT(&wTela);
  wEdFim->SetData(wFim);
  auto* wEdPasta = new TEdit(&wTela);
  wEdPasta->SetText(wPasta);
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
    std::cout << "DAI da empresa " << wCod << ", " << wPeriodo << ": nenhum arquivo gravado.\n";
    return cSaidaErro;
  }
  std::cout << "DAI da empresa " << wCod << ", " << wPeriodo << ": " << wExp->GetArquivoGravado() << " gravado.\n";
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
  const std::string wPasta = LePasta(prOpcoes);
  TConexaoExportacao wCon(prOpcoes, wEmpresas);
  TComponent wTela(nullptr);
  auto* wEdEmp = new TEdit_Codigo_Search_KVT(&wTela);
  wEdEmp->SetMultiplaSelecao(true);
  wEdEmp->SetSelecionados(wEmpresas);
  auto* wEdIni = new TEdit_Date_Padrao_KVT(&wTela);
  wEdIni->SetData(EncodeDate(wAno, 1, 1));
  auto* wEdPasta = new TEdit(&wTela);
  wEdPasta->SetText(wPasta);
  auto* wChRetif = new TCheckBox_Padrao_KVT(&wTela);
  wChRetif->SetChecked(!wRecibo.empty());
  auto* wEdRecibo = new TEdit(&wTela);
  wEdRecibo->SetText(wRecibo);
  auto* wExp = TExportacaoDimobMGR::CreateMgr(&wTela);
  wExp->SetCodEmp(wEdEmp);
  wExp->SetDataIni(wEdIni);
  wExp->SetArquivo(wEdPasta);
  wExp->SetDeclRetif(wChRetif);
  wExp->SetNumRecibo(wEdRecibo);
  try {
    TMensagensExportacao wMensagens;
    wExp->Execute();
  } catch (const std::exception& e) {
    for (const std::string& a : wExp->GetArquivosGravados()) std::cout << "Arquivo gravado: " << a << "\n";
    throw;
  }
  for (const std::string& a : wExp->GetArquivosGravados()) std::cout << "Arquivo gravado: " << a << "\n";
  std::cout << "DIMOB " << wAno << ": " << wExp->GetArquivosGravados().size() << " arquivo(s) gravado(s) de "
            << wEmpresas.size() << " empresa(s).\n";
  return 0;
}

}  // namespace exportar

TGrupoComandos ComandosExportar() {
  TGrupoComandos w{"exportar", "Arquivos oficiais das empresas", {}};
  w.Comandos.push_back({"efd-icms",
                        "Grava o arquivo da EFD ICMS/IPI de cada empresa no mês",
                        {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
                         {"--periodo", "Mês do arquivo: MM/AAAA", true},
                         {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
                         {"--validar", "sim: procura problemas nos dados e os lista (padrão: não)"},
                         {"--banco", cDescricaoBanco}},
                        exportar::EfdIcms});
  w.Comandos.push_back({"efd-icms-ipi",
                        "Grava o arquivo da EFD ICMS/IPI de uma empresa no período, com a validação dos dados",
                        {{"--empresa", "Código da empresa", true},
                         {"--inicio", "Primeiro dia do período: AAAA-MM-DD", true},
                         {"--fim", "Último dia do período (no mesmo mês): AAAA-MM-DD", true},
                         {"--saida", "Arquivo a gravar", true},
                         {"--banco", cDescricaoBanco}},
                        exportar::EfdIcmsIpi});
  w.Comandos.push_back({"dai",
                        "Grava o arquivo DAI da cidade de São Paulo com os contratos imobiliários do período",
                        {{"--empresa", "Código da empresa", true},
                         {"--inicio", "Primeiro dia do período: AAAA-MM-DD", true},
                         {"--fim", "Último dia do período: AAAA-MM-DD", true},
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
  return w;
}

}  // namespace escrita::app
