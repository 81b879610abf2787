// The GIA-RO commands of the command-line host (the run of DeclaracoesEstaduais.cpp). "apurar gia-ro"
// generates, for each company of Rondônia and month of the period, the GIA-RO worksheet of the plan of
// the company's RO parameters. "exportar gia-ro" writes the GIA-RO file of each company and month from
// its worksheet.

#include <functional>
#include <iostream>
#include <string>

#include "Comandos.h"
#include "export/estaduais/uExportacao_GIARO_MGR.h"
#include "export/estaduais/uOKA_EMP_TGIAROGERDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::app {

namespace giaro {

int Apurar(const TValoresOpcoes& prOpcoes) {
  TApuracaoEstadual a;
  a.Nome = "GIA-RO";
  a.Turno = "gia-ro";
  a.UF = "RO";
  a.NomeEstado = "de Rondônia";
  a.DoEstado = "de RO";
  a.CampoPlano = "BDCODCONFGIARO";
  a.Cria = [](TComponent* prDono) { return TOKA_EMP_TGIAROGERMGR::CreateMgr(prDono, true); };
  a.Apurado = [](TConexaoBanco& wCon, const TMesApuracao& m) {
    TTextoSQL c("select (select count(*) from OKA_EMP_TGIAROGERREG R where R.BDCODEMP = G.BDCODEMP and R.BDCODPERIODO "
                "= 7 and R.BDREFERENCIA = G.BDREFERENCIA), (select count(distinct N.BDPREFIXONAT) from "
                "OKA_EMP_TGIAROGERNAT N where N.BDCODEMP = G.BDCODEMP and N.BDCODPERIODO = 7 and N.BDREFERENCIA = "
                "G.BDREFERENCIA) from OKA_EMP_TGIAROGER G where G.BDCODEMP = ");
    c << m.Empresa << " and G.BDCODPERIODO = 7 and G.BDREFERENCIA = " << m.Referencia;
    const auto r = wCon.ConsultaSQL(c.Texto());
    std::cout << m.Rotulo << ": GIA-RO apurada, " << (r.empty() ? 0 : r[0][0].AsInt64Def()) << " valor(es), "
              << (r.empty() ? 0 : r[0][1].AsInt64Def()) << " CFOP(s)." << std::endl;
  };
  return ApuraPorEmpresaMes(prOpcoes, a);
}

int Exportar(const TValoresOpcoes& prOpcoes) {
  TExportacaoMensal w;
  w.Nome = "GIA-RO";
  w.NomeArquivo = TExportacao_GIARO_MGR::NomeArquivo;
  w.Exporta = [](int prEmp, int prRef, const std::string& prPasta, std::function<bool()> prCancelado) {
    TComponent wRun(nullptr);
    auto* x = TExportacao_GIARO_MGR::CreateMgr(&wRun);
    return ExportaMesGIA(*x, prEmp, prRef, prPasta, std::move(prCancelado));
  };
  return ExportaPorEmpresaMes(prOpcoes, w);
}

}  // namespace giaro

TComando ComandoApurarGiaRo() {
  return {"gia-ro",
          "Apura a GIA-RO de cada empresa de Rondônia, mês a mês, pelo plano da GIA-RO dos parâmetros de RO da empresa",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--retificadora", "A GIA-RO retifica uma já entregue", false, true},
           {"--banco", cDescricaoBanco}},
          giaro::Apurar};
}

TComando ComandoExportarGiaRo() {
  return {"gia-ro",
          "Grava o arquivo da GIA-RO de cada empresa e mês apurado (GIAM_nnnnnn_AAAAMM.TXT)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          giaro::Exportar};
}

}  // namespace escrita::app
