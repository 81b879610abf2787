// "escrita dctfweb enviar": the DCTFWeb declaration of each head office given handed to the federal
// portal's MIT by the automation program of the settings, on the data file "exportar dctf --mit sim"
// wrote for the month. Nothing is installed or changed on the machine; the certificate's password is
// never printed.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "ConexaoComando.h"
#include "export/federal/uEnvioMITDctf.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::app {

namespace dctfweb {

int Enviar(const TValoresOpcoes& prOpcoes) {
  namespace fs = std::filesystem;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wMes = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2025);
  int wVersao = 0;
  if (prOpcoes.count("--versao-nav")) {
    const std::string v = Trim(prOpcoes.at("--versao-nav"));
    if (!TryStrToInt(v, wVersao) || wVersao < 0 || v.size() > 3)
      throw EUsoComando("Valor de --versao-nav inválido: \"" + v + "\".");
  }
  const fs::path wPasta = LePastaSaida(prOpcoes);
  const TConexaoComando wConexao(prOpcoes, wEmpresas);
  TComponent wDono(nullptr);
  auto* wEdEmp = EditEmpresas(&wDono, wEmpresas);
  auto* wEnvio = new TEnvioMITDctf(&wDono);
  wEnvio->SetCodEmp(wEdEmp);
  wEnvio->Periodo = DateToRef(wMes);
  wEnvio->PastaDados = wPasta.string();
  wEnvio->LoginManual = TEnvioMITDctf::GetLoginManual() == 1;
  wEnvio->VersaoNav = wVersao;
  const int wSucessos = wEnvio->eCAC();
  std::cout << "DCTFWeb " << FormatDateTime("mm/yyyy", wMes) << ": " << wEnvio->GetExecucoes()
            << " envio(s) ao MIT, " << wSucessos << " com sucesso.\n";
  return wSucessos == wEnvio->GetExecucoes() && wSucessos > 0 ? 0 : cSaidaErro;
}

}  // namespace dctfweb

TGrupoComandos ComandosDctfWeb() {
  TGrupoComandos w{"dctfweb", "Entrega da DCTFWeb pelo MIT do portal federal", {}};
  w.Comandos.push_back(
      {"enviar",
       "Entrega ao MIT, pelo programa de automação configurado (ESCRITA_DCTFWEB_PROGRAMA), o arquivo de dados de cada "
       "matriz gravado por \"escrita exportar dctf --mit sim\"",
       {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
        {"--inicio", std::string("Um dia do mês da declaração: ") + cFormatoData, true},
        {"--pasta", "Pasta dos arquivos de dados do MIT (padrão: a pasta atual)"},
        {"--versao-nav", "Versão do navegador que o programa usa (padrão 0)"},
        {"--banco", cDescricaoBanco}},
       dctfweb::Enviar});
  return w;
}

}  // namespace escrita::app
