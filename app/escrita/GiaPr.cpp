// The GIA-PR commands of the command-line host (the run of DeclaracoesEstaduais.cpp). "apurar gia-pr"
// generates, for each company of Paraná and month of the period, the GIA-PR worksheet of the plan of the
// company's PR parameters. "exportar gia-pr" writes the GIA-PR file of each company and month from its
// worksheet.

#include <functional>
#include <iostream>
#include <string>

#include "Comandos.h"
#include "export/estaduais/uExportacao_GIAPR_MGR.h"
#include "export/estaduais/uOKA_EMP_TGIAPRGERDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::app {

namespace giapr {

int Apurar(const TValoresOpcoes& prOpcoes) {
  TApuracaoEstadual a;
  a.Nome = "GIA-PR";
  a.Turno = "gia-pr";
  a.UF = "PR";
  a.NomeEstado = "do Paraná";
  a.DoEstado = "do PR";
  a.CampoPlano = "BDCODCONFGIAPR";
  a.Cria = [](TComponent* prDono) { return TOKA_EMP_TGIAPRGERMGR::CreateMgr(prDono, true); };
  a.Apurado = [](TConexaoBanco& wCon, const TMesApuracao& m) {
    TTextoSQL c("select (select count(*) from OKA_EMP_TGIAPRGERREG R where R.BDCODEMP = G.BDCODEMP and R.BDCODPERIODO "
                "= 7 and R.BDREFERENCIA = G.BDREFERENCIA), (select count(distinct N.BDPREFIXONAT) from "
                "OKA_EMP_TGIAPRGERNAT N where N.BDCODEMP = G.BDCODEMP and N.BDCODPERIODO = 7 and N.BDREFERENCIA = "
                "G.BDREFERENCIA) from OKA_EMP_TGIAPRGER G where G.BDCODEMP = ");
    c << m.Empresa << " and G.BDCODPERIODO = 7 and G.BDREFERENCIA = " << m.Referencia;
    const auto r = wCon.ConsultaSQL(c.Texto());
    std::cout << m.Rotulo << ": GIA-PR apurada, " << (r.empty() ? 0 : r[0][0].AsInt64Def()) << " valor(es), "
              << (r.empty() ? 0 : r[0][1].AsInt64Def()) << " CFOP(s)." << std::endl;
  };
  return ApuraPorEmpresaMes(prOpcoes, a);
}

int Exportar(const TValoresOpcoes& prOpcoes) {
  TExportacaoMensal w;
  w.Nome = "GIA-PR";
  w.NomeArquivo = TExportacao_GIAPR_MGR::NomeArquivo;
  w.Exporta = [](int prEmp, int prRef, const std::string& prPasta, std::function<bool()> prCancelado) {
    TComponent wRun(nullptr);
    auto* x = TExportacao_GIAPR_MGR::CreateMgr(&wRun);
    return ExportaMesGIA(*x, prEmp, prRef, prPasta, std::move(prCancelado));
  };
  return ExportaPorEmpresaMes(prOpcoes, w);
}

}  // namespace giapr

TComando ComandoApurarGiaPr() {
  return {"gia-pr",
          "Apura a GIA-PR de cada empresa do Paraná, mês a mês, pelo plano da GIA-PR dos parâmetros do PR da empresa",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--retificadora", "A GIA-PR retifica uma já entregue", false, true},
           {"--banco", cDescricaoBanco}},
          giapr::Apurar};
}

TComando ComandoExportarGiaPr() {
  return {"gia-pr",
          "Grava o arquivo da GIA-PR de cada empresa e mês apurado (GIAPR_nnnnnn_AAAAMM.txt)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          giapr::Exportar};
}

}  // namespace escrita::app
