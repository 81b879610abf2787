// The "exportar" commands of the command-line host: the official files written for the office's
// companies. "efd-icms" writes the EFD ICMS/IPI file of each company given for one month.

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "Comandos.h"
#include "export/sped_fiscal/uExportacaoSpedDBMGR.h"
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

  // The export screen's controls, as the host hands them.
  TComponent wTela(nullptr);
  auto* wEdEmpresas = new TEdit_Codigo_Search_KVT(&wTela);
  wEdEmpresas->SetMultiplaSelecao(true);
  wEdEmpresas->SetSelecionados(wEmpresas);
  auto* wEdPasta = new TEdit(&wTela);
  wEdPasta->SetText(wPasta);
  auto* wEdIni = new TEdit_Date_Padrao_KVT(&wTela);
  wEdIni->SetData(wIni);
  auto* wEdFim = new TEdit_Date_Padrao_KVT(&wTela);
  wEdFim->SetData(DateOf(EndOfTheMonth(wIni)));
  auto* wChValidar = new TCheckBox_Padrao_KVT(&wTela);
  wChValidar->SetChecked(wValidar);
  auto* wLista = new TInconsistencias_KVT(&wTela);
  TExportacaoSpedDBMGR* wExp = TExportacaoSpedDBMGR::CreateMgr(&wTela);
  wExp->SetCodEmp(wEdEmpresas);
  wExp->SetArquivo(wEdPasta);
  wExp->SetDataIni(wEdIni);
  wExp->SetDataFim(wEdFim);
  wExp->SetValidarExportacao(wChValidar);
  wExp->SetInconsistencia(wLista);
  wExp->Execute();

  for (const std::string& l : wLista->LinhasExibicao())
    std::cout << StringReplace(l, "\r", " ", {rfReplaceAll}) << "\n";
  const auto& wArquivos = wExp->GetArquivosGravados();
  for (const std::string& a : wArquivos) std::cout << "Arquivo gravado: " << a << "\n";
  std::cout << "EFD ICMS/IPI " << PadLeft(IntToStr(MonthOf(wIni)), 2, '0') << "/" << YearOf(wIni) << ": "
            << wArquivos.size() << " arquivo(s) gravado(s) de " << wEmpresas.size() << " empresa(s)"
            << (wLista->Count() ? ", " + IntToStr(wLista->Count()) + " aviso(s)" : std::string()) << ".\n";
  return wExp->GetSucesso() && !wArquivos.empty() ? 0 : cSaidaErro;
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
  return w;
}

}  // namespace escrita::app
