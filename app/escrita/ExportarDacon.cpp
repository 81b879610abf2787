// "escrita exportar dacon": the DACON of each company given, one file per month of the period,
// DACONMS-<CNPJ>-<period>-<AAAAMM>-<situation>-<1|2>.IMP in the folder given, written into a work
// folder beside them and moved into place at the end (Ctrl-C leaves none); and "escrita empresa
// dacon": the company's ficha-01 answers from a reference month on.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "DialogosGuardados.h"
#include "ConexaoComando.h"
#include "core/uUtil_YK.h"
#include "export/federal/uExportacaoDaconMGR.h"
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

namespace exportar_dacon {

// The ficha-01 answers of a JSON file whose keys are the fields of the screen's record: the combo
// indexes ("cbQUALIFICACAO": 0 to 5 ...), the dates ("dtDATASITESPECIAL": "AAAA-MM-DD") and the yes/no
// answers ("ckCONTRIBDEF": true). A key the record lacks or a value out of range is refused.
TDadosDaconExp LeFicha01(const std::string& prArquivo) {
  std::ifstream in(prArquivo, std::ios::binary);
  if (!in) throw EUsoComando("Arquivo de --ficha01 não encontrado: \"" + prArquivo + "\".");
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(ss.str());
  } catch (const std::exception&) {
    throw EUsoComando("Arquivo de --ficha01 não é um JSON válido: \"" + prArquivo + "\".");
  }
  if (!j.is_object()) throw EUsoComando("Arquivo de --ficha01 deve ser um objeto JSON: \"" + prArquivo + "\".");
  TDadosDaconExp d;
  struct TInteiro {
    const char* Nome;
    int TDadosDaconExp::*Campo;
    int Maximo;
  };
  const std::vector<TInteiro> cInteiros = {
      {"cbQUALIFICACAO", &TDadosDaconExp::cbQUALIFICACAO, 5}, {"cbPERIODO", &TDadosDaconExp::cbPERIODO, 1},
      {"cbSITESPECIAL", &TDadosDaconExp::cbSITESPECIAL, 6},   {"cbDESENQUADRA", &TDadosDaconExp::cbDESENQUADRA, 2},
      {"cbTIPOENTIDADE", &TDadosDaconExp::cbTIPOENTIDADE, 13}, {"cbINCLUSIMPLES", &TDadosDaconExp::cbINCLUSIMPLES, 2},
      {"CBAPUCONTRIB", &TDadosDaconExp::CBAPUCONTRIB, 2},      {"cbAPUPROCONTRIB", &TDadosDaconExp::cbAPUPROCONTRIB, 2},
      {"cbAPURCAOST", &TDadosDaconExp::cbAPURCAOST, 2},        {"cbAPUPROST", &TDadosDaconExp::cbAPUPROST, 2},
      {"cbDETDOSCRED", &TDadosDaconExp::cbDETDOSCRED, 2}};
  struct TData {
    const char* Nome;
    TDateTime TDadosDaconExp::*Campo;
  };
  const std::vector<TData> cDatas = {{"dtDATASITESPECIAL", &TDadosDaconExp::dtDATASITESPECIAL},
                                     {"dtDATAINCLUSIMPLES", &TDadosDaconExp::dtDATAINCLUSIMPLES},
                                     {"dtDATADESENQ", &TDadosDaconExp::dtDATADESENQ}};
  struct TSimNao {
    const char* Nome;
    bool TDadosDaconExp::*Campo;
  };
  const std::vector<TSimNao> cSimNao = {
      {"ckCREDTRANF", &TDadosDaconExp::ckCREDTRANF},   {"ckDIFCONTMES", &TDadosDaconExp::ckDIFCONTMES},
      {"ckDESCMES", &TDadosDaconExp::ckDESCMES},       {"ckCONTRIBDEF", &TDadosDaconExp::ckCONTRIBDEF},
      {"ckCREDDEFERIDOS", &TDadosDaconExp::ckCREDDEFERIDOS}};
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string k = it.key();
    bool wAchou = false;
    for (const auto& c : cInteiros)
      if (k == c.Nome) {
        if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > c.Maximo)
          throw EUsoComando("Valor de " + k + " inválido em --ficha01 (0 a " + IntToStr(c.Maximo) + ").");
        d.*(c.Campo) = it->get<int>();
        wAchou = true;
      }
    for (const auto& c : cDatas)
      if (k == c.Nome) {
        if (!it->is_string()) throw EUsoComando("Valor de " + k + " inválido em --ficha01 (data AAAA-MM-DD).");
        d.*(c.Campo) = LeDataComando(k, it->get<std::string>(), 1990);
        wAchou = true;
      }
    for (const auto& c : cSimNao)
      if (k == c.Nome) {
        if (!it->is_boolean()) throw EUsoComando("Valor de " + k + " inválido em --ficha01 (true ou false).");
        d.*(c.Campo) = it->get<bool>();
        wAchou = true;
      }
    if (!wAchou) throw EUsoComando("Campo desconhecido em --ficha01: \"" + k + "\".");
  }
  return d;
}

int Dacon(const TValoresOpcoes& prOpcoes) {
  namespace fs = std::filesystem;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2000);
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"), 2000);
  if (wFim < wIni) throw EUsoComando("Período inválido: o início vem depois do fim.");
  const bool wRetificadora = LeSimNao(prOpcoes, "--retificadora", false);
  const bool wComFicha = prOpcoes.count("--ficha01") > 0;
  TDadosDaconExp wFicha;
  if (wComFicha) wFicha = LeFicha01(prOpcoes.at("--ficha01"));
  const fs::path wPasta = LePastaSaida(prOpcoes);
  VerificaArquivoSaida((wPasta / "DACONMS.IMP").string(), "--pasta");

  const TConexaoComando wConexao(prOpcoes, wEmpresas, "nenhum arquivo gravado.");

  const TPastaTrabalho wTrabalho((wPasta / "dacon").string());
  TDialogosGuardados wMensagens("Arquivo(s) exportado(s) com sucesso!");
  TComponent wDono(nullptr);
  auto* wEdEmp = EditEmpresas(&wDono, wEmpresas);
  auto* wEdIni = EditData(&wDono, wIni);
  auto* wEdFim = EditData(&wDono, wFim);
  auto* wEdPasta = EditTexto(&wDono, wTrabalho.Caminho());
  auto* wCk = new TCheckBox(&wDono);
  wCk->SetChecked(wRetificadora);
  auto* wExp = TExportacaoDaconMGR::CreateMgr(&wDono);
  wExp->SetCodEmp(wEdEmp);
  wExp->SetDataIni(wEdIni);
  wExp->SetDataFim(wEdFim);
  wExp->SetArquivo(wEdPasta);
  wExp->SetRetificadora(wCk);
  wExp->SetDadosDaconExp(wComFicha ? &wFicha : nullptr);
  wExp->Execute();
  SaiSeInterrompido("nenhum arquivo gravado.");
  AntesDePublicar();
  std::vector<std::string> wLinhas;
  size_t wGravados = 0;
  for (const std::string& a : wExp->GetArquivosGravados()) {
    const fs::path wPara = wPasta / fs::path(a).filename();
    std::string wErro;
    if (!PublicaArquivo(a, wPara.string(), wErro)) {
      wLinhas.push_back("DACON: não foi possível gravar " + wPara.string() + " (" + wErro + ").");
      continue;
    }
    ++wGravados;
    wLinhas.push_back("DACON: " + wPara.string() + " gravado.");
  }
  for (const std::string& a : wExp->GetArquivosComErro())
    wLinhas.push_back("DACON: não foi possível gravar " + (wPasta / fs::path(a).filename()).string());
  std::cout << "Arquivos: " << wGravados << "; empresas: " << wExp->GetEmpresasExportadas()
            << "; ignoradas: " << wExp->GetEmpresasIgnoradas().size() << "\n";
  for (const std::string& l : wExp->GetEmpresasIgnoradas()) std::cout << l << " (escrita apurar dacon)\n";
  for (const std::string& l : wLinhas) std::cout << l << "\n";
  for (const std::string& l : wExp->GetAvisos()) std::cout << l << "\n";
  for (const std::string& m : wMensagens.Mensagens)
    if (m.rfind("Ocorreu um erro", 0) != 0) std::cout << m << "\n";
  if (!wExp->GetFalha().empty()) {
    std::cout << StringReplace(wExp->GetFalha(), "\r", " ", {rfReplaceAll}) << "\n";
    return cSaidaErro;
  }
  const bool wTudo = wGravados > 0 && wGravados == wExp->GetArquivosGravados().size() &&
                     wExp->GetArquivosComErro().empty() && wExp->GetEmpresasIgnoradas().empty();
  return wTudo ? 0 : cSaidaErro;
}

// "empresa dacon": the ficha-01 answers of the company from a reference month on, with the DACON
// configuration of its general parameters in force then.
int EmpresaDacon(const TValoresOpcoes& prOpcoes) {
  const int wCod = LeEmpresa(prOpcoes, "--codigo");
  int wDesde = 0;
  const std::string wDesdeTexto = Trim(prOpcoes.at("--desde"));
  if (wDesdeTexto.size() != 6 || !TryStrToInt(wDesdeTexto, wDesde) || wDesde % 100 < 1 || wDesde % 100 > 12)
    throw EUsoComando("Referência inválida em --desde: \"" + wDesdeTexto + "\" (AAAAMM).");
  const TDadosDaconExp d = prOpcoes.count("--ficha01") ? LeFicha01(prOpcoes.at("--ficha01")) : TDadosDaconExp();
  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  ConfereEmpresas(wCon, {wCod});
  TEscopoTransacao wTransacao(wCon);
  wCon.ConsultaSQL("select rdb$set_context('USER_SESSION', 'W_ANOMES', '" + IntToStr(wDesde) + "') from rdb$database");
  TTextoSQL c("select P.BDCODCONFDACON from VW_OKA_BASE_TEMPPARGER P where P.BDCODEMP = ");
  c << wCod;
  const Variant wConf = wCon.ValorSQL(c.Texto());
  const int wCodigo = CodigoParametrosDacon(wCon, wCod, wDesde);
  auto Dt = [](TTextoSQL& s, TDateTime v) -> TTextoSQL& {
    if (v.IsEmpty()) return s << "null";
    return s.Literal(FormatDateTime("yyyy-mm-dd", v));
  };
  auto Bo = [](bool b) { return b ? TTextoSQL("'TRUE'") : TTextoSQL("'FALSE'"); };
  TTextoSQL u("update or insert into OKA_INT_TDACON (BDCODEMP, BDCODIGO, BDREFERENCIA, BDCODCONFDACON, BDPERIODO, "
              "BDQUALIFICACAO, BDSITESPECIAL, BDDATASITESPECIAL, BDDESENQUADRA, BDDATADESENQ, BDTIPOENTIDADE, "
              "BDINCLUSIMPLES, BDDATAINCLUSIMPLES, BDAPUCONTRIB, BDAPUPROCONTRIB, BDAPURCAOST, BDAPUPROST, BDDETDOSCRED, "
              "BDCREDDEFERIDOS, BDCREDTRANF, BDDIFCONTMES, BDDESCMES, BDCONTRIBDEF) values (");
  u << wCod << ", " << wCodigo << ", " << wDesde << ", ";
  if (wConf.IsNull())
    u << "null";
  else
    u << wConf.AsInt64Def();
  u << ", " << d.cbPERIODO << ", " << d.cbQUALIFICACAO << ", " << d.cbSITESPECIAL << ", ";
  Dt(u, d.dtDATASITESPECIAL) << ", " << d.cbDESENQUADRA << ", ";
  Dt(u, d.dtDATADESENQ) << ", " << d.cbTIPOENTIDADE << ", " << d.cbINCLUSIMPLES << ", ";
  Dt(u, d.dtDATAINCLUSIMPLES) << ", " << d.CBAPUCONTRIB << ", " << d.cbAPUPROCONTRIB << ", " << d.cbAPURCAOST << ", "
                              << d.cbAPUPROST << ", " << d.cbDETDOSCRED << ", " << Bo(d.ckCREDDEFERIDOS) << ", "
                              << Bo(d.ckCREDTRANF) << ", " << Bo(d.ckDIFCONTMES) << ", " << Bo(d.ckDESCMES) << ", "
                              << Bo(d.ckCONTRIBDEF) << ") matching (BDCODEMP, BDCODIGO)";
  wCon.ExecSQL(u.Texto());
  wTransacao.Commit();
  std::cout << "DACON da empresa " << wCod << ": ficha 01 desde " << wDesdeTexto.substr(4, 2) << "/"
            << wDesdeTexto.substr(0, 4) << (wConf.IsNull() ? ", sem configuração da DACON nos parâmetros gerais" : "")
            << ".\n";
  return 0;
}

}  // namespace exportar_dacon

TComando ComandoExportarDacon() {
  return {"dacon",
          "Grava a DACON de cada empresa e mês do período (DACONMS-CNPJ-período-AAAAMM-situação-n.IMP)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--retificadora", "sim: declaração retificadora (padrão: não)"},
           {"--ficha01", "Arquivo JSON com as respostas da ficha 01 (padrão: as da empresa em vigor)"},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          exportar_dacon::Dacon};
}

TComando ComandoEmpresaDacon() {
  return {"dacon",
          "Grava as respostas da ficha 01 da DACON da empresa desde uma referência",
          {{"--codigo", "Código da empresa", true},
           {"--desde", "Referência desde a qual valem: AAAAMM", true},
           {"--ficha01", "Arquivo JSON com as respostas da ficha 01 (padrão: todas 0 ou não)"},
           {"--banco", cDescricaoBanco}},
          exportar_dacon::EmpresaDacon};
}

}  // namespace escrita::app
