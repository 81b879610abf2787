// "escrita exportar dmed": the DMED of each head office given, with its branches' services, for the
// period of --inicio and --fim (the calendar year), DMED_<company in four digits>_<year>.txt in the
// folder given. The export writes into a work folder beside them; the files take their places
// together at the end, so that Ctrl-C leaves none.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "DialogosGuardados.h"
#include "ConexaoComando.h"
#include "export/federal/uExportacaoDMEDMGR.h"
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

namespace exportar_dmed {

int Dmed(const TValoresOpcoes& prOpcoes) {
  namespace fs = std::filesystem;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2009);
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"), 2009);
  if (wFim < wIni || YearOf(wIni) != YearOf(wFim))
    throw EUsoComando("Período inválido: a declaração é de um só ano-calendário, o início antes do fim.");
  std::string wRecibo;
  if (prOpcoes.count("--retificadora")) {
    wRecibo = Trim(prOpcoes.at("--retificadora"));
    if (wRecibo.empty() || wRecibo.size() > 12 || wRecibo.find_first_not_of("0123456789") != std::string::npos)
      throw EUsoComando("Recibo da declaração retificada inválido: \"" + prOpcoes.at("--retificadora") +
                        "\" (até 12 dígitos).");
  }
  TDateTime wEvento;
  if (prOpcoes.count("--situacao-especial")) wEvento = LeDataComando("--situacao-especial", prOpcoes.at("--situacao-especial"), 2009);
  const fs::path wPasta = LePastaSaida(prOpcoes);
  VerificaArquivoSaida((wPasta / "DMED.txt").string(), "--pasta");

  const TConexaoComando wConexao(prOpcoes, wEmpresas);

  const TPastaTrabalho wTrabalho((wPasta / "dmed").string());
  TDialogosGuardados wMensagens;
  TComponent wDono(nullptr);
  auto* wEdEmp = EditEmpresas(&wDono, wEmpresas);
  auto* wEdIni = EditData(&wDono, wIni);
  auto* wEdFim = EditData(&wDono, wFim);
  auto* wEdPasta = EditTexto(&wDono, wTrabalho.Caminho());
  auto* wLista = new TInconsistencias_KVT(&wDono);
  auto* wExp = TExportacaoDMEDMGR::CreateMgr(&wDono);
  wExp->SetCodEmp(wEdEmp);
  wExp->SetDataIni(wEdIni);
  wExp->SetDataFim(wEdFim);
  wExp->SetArquivo(wEdPasta);
  wExp->SetInconsistencias_KVT(wLista);
  wExp->DecRet = !wRecibo.empty();
  wExp->NrRec = wRecibo;
  wExp->SitEsp = !wEvento.IsEmpty();
  wExp->DataEvento = wEvento;
  wExp->Execute();
  SaiSeInterrompido("nenhum arquivo gravado.");
  for (const std::string& l : wLista->LinhasExibicao()) std::cout << StringReplace(l, "\r", " ", {rfReplaceAll}) << "\n";
  AntesDePublicar();
  size_t wGravados = 0;
  for (const std::string& a : wExp->GetArquivosGravados()) {
    const fs::path wPara = wPasta / fs::path(a).filename();
    std::string wErro;
    if (!PublicaArquivo(a, wPara.string(), wErro)) {
      std::cout << "DMED: não foi possível gravar " << wPara.string() << " (" << wErro << ").\n";
      continue;
    }
    ++wGravados;
    std::cout << "DMED: " << wPara.string() << " gravado.\n";
  }
  const size_t wFalhas = wExp->GetArquivosComErro().size() + (wExp->GetArquivosGravados().size() - wGravados);
  std::cout << "DMED " << YearOf(wIni) << ": " << wGravados << " arquivo(s) gravado(s); titulares: " << wExp->GetTitulares()
            << "; beneficiários: " << wExp->GetBeneficiarios() << "; falhas: " << wFalhas << ".\n";
  return wFalhas == 0 ? 0 : cSaidaErro;
}

// "empresa dmed": whether and how the company declares DMED (the declarant type of its federal
// parameters: 1 health services, 2 health plan operator, 3 both; 0 does not declare), its health-agency
// registration and its health-establishment number.
int EmpresaDmed(const TValoresOpcoes& prOpcoes) {
  int wCod = 0, wTipo = -1;
  wCod = LeEmpresa(prOpcoes, "--codigo");
  const std::string t = Trim(prOpcoes.at("--tipo-declarante"));
  if (t.size() != 1 || !TryStrToInt(t, wTipo) || wTipo < 0 || wTipo > 3)
    throw EUsoComando("Valor de --tipo-declarante inválido: \"" + t + "\" (0 a 3).");
  auto Numero = [&prOpcoes](const char* prOpcao) {
    if (!prOpcoes.count(prOpcao)) return std::string();
    const std::string v = Trim(prOpcoes.at(prOpcao));
    if (v.size() > 20 || v.find_first_not_of("0123456789") != std::string::npos)
      throw EUsoComando(std::string("Valor de ") + prOpcao + " inválido: \"" + v + "\" (até 20 dígitos).");
    return v;
  };
  const std::string wANS = Numero("--registro-ans"), wCNES = Numero("--cnes");
  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  ConfereEmpresas(wCon, {wCod});
  TEscopoTransacao wTransacao(wCon);
  TTextoSQL w("update TEMPRESAS set BDTIPODECLARANTEDMED = ");
  w << wTipo << ", BDREGISTROANSDMED = ";
  w.Literal(wANS) << ", BDNUMEROCNESDMED = ";
  w.Literal(wCNES) << " where BDCODEMP = " << wCod;
  wCon.ExecSQL(w.Texto());
  wTransacao.Commit();
  std::cout << "Empresa " << wCod << ": " << (wTipo == 0 ? "não declara a DMED" : "declarante da DMED, tipo " + IntToStr(wTipo))
            << ".\n";
  return 0;
}

}  // namespace exportar_dmed

TComando ComandoExportarDmed() {
  return {"dmed",
          "Grava a DMED de cada matriz das empresas dadas, com os serviços das filiais (DMED_nnnn_AAAA.txt)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período, no ano-calendário: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período, no mesmo ano: ") + cFormatoData, true},
           {"--retificadora", "Recibo da declaração que esta retifica"},
           {"--situacao-especial", std::string("Data do evento de situação especial (extinção, fusão...): ") + cFormatoData},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          exportar_dmed::Dmed};
}

TComando ComandoEmpresaDmed() {
  return {"dmed",
          "Diz se a empresa declara a DMED (tipo do declarante) e os seus registros na ANS e no CNES",
          {{"--codigo", "Código da empresa", true},
           {"--tipo-declarante", "1 prestador de serviços de saúde, 2 operadora de plano de saúde, 3 ambos, 0 não declara",
            true},
           {"--registro-ans", "Registro na ANS (operadora)"},
           {"--cnes", "Número do CNES (prestador)"},
           {"--banco", cDescricaoBanco}},
          exportar_dmed::EmpresaDmed};
}

}  // namespace escrita::app
