// "escrita exportar dctf": the monthly DCTF of the companies given, one file per head office with
// its branches, DCTF<matrix in six digits>.RFB in the folder given. The export writes into a work
// folder beside them; the files take their places together at the end, so that Ctrl-C leaves none.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "ConexaoComando.h"
#include "core/uUtil_YK.h"
#include "export/federal/uExportacaoDctfDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace exportar_dctf {

// A one-digit code of an option (prMinimo..prMaximo), prPadrao when absent.
int LeDigito(const TValoresOpcoes& prOpcoes, const std::string& prOpcao, int prMinimo, int prMaximo, int prPadrao) {
  if (!prOpcoes.count(prOpcao)) return prPadrao;
  int v = 0;
  const std::string t = Trim(prOpcoes.at(prOpcao));
  if (!TryStrToInt(t, v) || v < prMinimo || v > prMaximo || t.size() > 2)
    throw EUsoComando("Valor de " + prOpcao + " inválido: \"" + prOpcoes.at(prOpcao) + "\" (" + IntToStr(prMinimo) +
                      " a " + IntToStr(prMaximo) + ").");
  return v;
}

int Dctf(const TValoresOpcoes& prOpcoes) {
  namespace fs = std::filesystem;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2009);
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"), 2009);
  if (wFim < wIni || YearOf(wIni) != YearOf(wFim) || MonthOf(wIni) != MonthOf(wFim))
    throw EUsoComando("Período inválido: a declaração é de um só mês, o início antes do fim.");
  const int wPeriodo = DateToRef(wIni);
  TDadosDCTFExp wTela;
  // The profit taxation as the file writes it (R01), kept as the registry's code.
  const int wForma = LeDigito(prOpcoes, "--forma-tributacao", 0, 9, -1);
  if (wForma == 6 || wForma == 7) throw EUsoComando("Valor de --forma-tributacao inválido: \"6\" e \"7\" não existem.");
  if (wForma < 0) throw EUsoComando("Informe --forma-tributacao (o código do registro R01, 0 a 5, 8 ou 9).");
  wTela.CODLUCRO = wForma <= 5 ? wForma + 1 : wForma - 1;
  wTela.CODQUAL = LeDigito(prOpcoes, "--qualificacao", 1, 10, 1);
  if (prOpcoes.count("--retificadora")) {
    const std::string r = Trim(prOpcoes.at("--retificadora"));
    if (r.empty() || r.size() > 12 || r.find_first_not_of("0123456789") != std::string::npos)
      throw EUsoComando("Recibo da declaração retificada inválido: \"" + prOpcoes.at("--retificadora") + "\" (até 12 dígitos).");
    wTela.TPDECLARACAO = 1;
    wTela.NUMRECIBO = r;
  }
  wTela.REFERENCIA = wPeriodo;
  const fs::path wPasta = LePastaSaida(prOpcoes);
  VerificaArquivoSaida((wPasta / "DCTF000000.RFB").string(), "--pasta");
  const bool wMIT = LeSimNao(prOpcoes, "--mit", false);
  std::string wMesclar;
  if (prOpcoes.count("--mesclar")) {
    wMesclar = fs::absolute(fs::path(prOpcoes.at("--mesclar"))).string();
    if (!fs::is_directory(wMesclar))
      throw EUsoComando("Pasta de --mesclar inválida: \"" + prOpcoes.at("--mesclar") + "\" não é uma pasta.");
  }

  const TConexaoComando wConexao(prOpcoes, wEmpresas, "nenhum arquivo gravado.");

  const TPastaTrabalho wTrabalho((wPasta / "dctf").string());
  TComponent wDono(nullptr);
  auto* wEdEmp = EditEmpresas(&wDono, wEmpresas);
  auto* wEdPasta = EditTexto(&wDono, wTrabalho.Caminho());
  auto* wLista = new TInconsistencias_KVT(&wDono);
  auto* wExp = TExportacaoDctfMGR::CreateMgr(&wDono);
  wExp->SetCodEmp(wEdEmp);
  wExp->SetArquivo(wEdPasta);
  wExp->SetPeriodo(wPeriodo);
  wExp->SetDadosDCTFExpTela(&wTela);
  wExp->SetInconsistencias_KVT(wLista);
  wExp->SetArquivosRFBExternos(wMesclar);
  wExp->SetIsMIT(wMIT);
  wExp->Execute();
  SaiSeInterrompido("nenhum arquivo gravado.");
  for (const std::string& l : wLista->LinhasExibicao()) std::cout << StringReplace(l, "\r", " ", {rfReplaceAll}) << "\n";
  AntesDePublicar();
  size_t wGravados = 0;
  const std::string wMes = FormatDateTime("mm/yyyy", wIni);
  for (const std::string& a : wExp->GetArquivosGravados()) {
    const fs::path wPara = wPasta / fs::path(a).filename();
    std::string wErro;
    if (!PublicaArquivo(a, wPara.string(), wErro)) {
      std::cout << "DCTF " << wMes << ": não foi possível gravar " << wPara.string() << " (" << wErro << ").\n";
      continue;
    }
    ++wGravados;
    std::cout << "DCTF " << wMes << ": " << wPara.string() << " gravado.\n";
  }
  const int wComErro = wExp->GetArquivosComErro();
  std::cout << "DCTF " << wMes << ": " << wGravados << " arquivo(s) gravado(s), " << wComErro
            << " matriz(es) recusada(s); débitos: " << wExp->GetQtdTotal() << "; pagamentos: " << wExp->GetQtdPgto()
            << ".\n";
  return wComErro == 0 && wGravados == wExp->GetArquivosGravados().size() && wGravados > 0 ? 0 : cSaidaErro;
}

// "empresa socio": a partner of the company, from a reference month on (the DCTF's R03 takes the
// responsible one).
int EmpresaSocio(const TValoresOpcoes& prOpcoes) {
  int wCod = 0, wSocio = 0, wDesde = 0;
  wCod = LeEmpresa(prOpcoes, "--codigo");
  if (!TryStrToInt(Trim(prOpcoes.at("--socio")), wSocio) || wSocio <= 0)
    throw EUsoComando("Código do sócio inválido: \"" + prOpcoes.at("--socio") + "\".");
  const std::string wDesdeTexto = prOpcoes.count("--desde") ? Trim(prOpcoes.at("--desde")) : std::string("200001");
  if (wDesdeTexto.size() != 6 || !TryStrToInt(wDesdeTexto, wDesde) || wDesde % 100 < 1 || wDesde % 100 > 12)
    throw EUsoComando("Referência inválida em --desde: \"" + wDesdeTexto + "\" (AAAAMM).");
  const std::string wCPF = TString_KVT::GetRetornaSoNumeros(prOpcoes.at("--cpf"));
  if (wCPF.size() != 11 || !TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(wCPF))
    throw EUsoComando("CPF do sócio inválido: \"" + prOpcoes.at("--cpf") + "\".");
  const std::string wNome = Trim(prOpcoes.at("--nome"));
  if (wNome.empty() || wNome.size() > 100) throw EUsoComando("Nome do sócio vazio ou com mais de 100 caracteres.");
  const bool wResponsavel = LeSimNao(prOpcoes, "--responsavel", true);
  std::string wDDD, wFone;
  if (prOpcoes.count("--fone")) {
    const std::string f = TString_KVT::GetRetornaSoNumeros(prOpcoes.at("--fone"));
    if (f.size() < 10 || f.size() > 11) throw EUsoComando("Telefone do sócio inválido: \"" + prOpcoes.at("--fone") + "\" (DDD e número).");
    wDDD = f.substr(0, 2);
    wFone = f.substr(2);
  }
  const std::string wEmail = prOpcoes.count("--email") ? Trim(prOpcoes.at("--email")) : std::string();
  if (wEmail.size() > 100 || (!wEmail.empty() && wEmail.find('@') == std::string::npos))
    throw EUsoComando("E-mail do sócio inválido: \"" + wEmail + "\".");
  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  ConfereEmpresas(wCon, {wCod});
  TEscopoTransacao wTransacao(wCon);
  TTextoSQL a("update or insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDCGCCEISOC) values (");
  a << wCod << ", " << wSocio << ", ";
  a.Literal(TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wCPF)) << ") matching (BDCODEMP, BDCODSOC)";
  wCon.ExecSQL(a.Texto());
  TTextoSQL b("update or insert into EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC, "
              "BDDDDSOC, BDTELRESSOC, BDEMAILSOC) values (");
  b << wCod << ", " << wSocio << ", " << wDesde << ", ";
  b.Literal(wNome) << ", ";
  b.Literal(wResponsavel ? "TRUE" : "FALSE") << ", ";
  if (wDDD.empty())
    b << "null, null, ";
  else {
    b << StrToInt(wDDD) << ", ";
    b.Literal(wFone) << ", ";
  }
  b.Literal(wEmail) << ") matching (BDCODEMP, BDCODSOC, BDREFSOC)";
  wCon.ExecSQL(b.Texto());
  wTransacao.Commit();
  std::cout << "Sócio " << wSocio << " da empresa " << wCod << ": " << wNome << (wResponsavel ? ", responsável" : "")
            << ", desde " << wDesdeTexto.substr(4, 2) << "/" << wDesdeTexto.substr(0, 4) << ".\n";
  return 0;
}

}  // namespace exportar_dctf

TComando ComandoExportarDctf() {
  return {"dctf",
          "Grava a DCTF mensal de cada matriz das empresas dadas, com as filiais (DCTFnnnnnn.RFB)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do mês da declaração: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do mês da declaração: ") + cFormatoData, true},
           {"--forma-tributacao", "Forma de tributação do lucro do registro R01: 0 a 5, 8 ou 9", true},
           {"--qualificacao", "Qualificação da pessoa jurídica: 1 a 10 (padrão 1)"},
           {"--retificadora", "Recibo da declaração que esta retifica"},
           {"--mit", "sim ou não (padrão): grava o arquivo de dados do MIT da DCTFWeb (<CNPJ 8>-MIT-AAAAMM.json) em vez do .RFB"},
           {"--mesclar", "Pasta dos arquivos .RFB de outro sistema cujos débitos entram na declaração da mesma matriz"},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          exportar_dctf::Dctf};
}

TComando ComandoEmpresaSocio() {
  return {"socio",
          "Cadastra ou muda um sócio da empresa (o responsável vai à DCTF)",
          {{"--codigo", "Código da empresa", true},
           {"--socio", "Código do sócio na empresa", true},
           {"--cpf", "CPF do sócio", true},
           {"--nome", "Nome do sócio", true},
           {"--responsavel", "sim (padrão) ou não: o sócio responsável pela empresa"},
           {"--fone", "Telefone com DDD"},
           {"--email", "E-mail"},
           {"--desde", "Referência desde a qual vale: AAAAMM (padrão: sempre)"},
           {"--banco", cDescricaoBanco}},
          exportar_dctf::EmpresaSocio};
}

}  // namespace escrita::app
