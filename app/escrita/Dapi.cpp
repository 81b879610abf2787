// The DAPI commands of the command-line host (the run of DeclaracoesEstaduais.cpp). "apurar dapi"
// generates, for each company of Minas Gerais and month of the period, the DAPI worksheet of the plan of
// the company's MG parameters with its automatic 070 occurrences. "exportar dapi" writes the DAPI file of
// each company and month from its worksheet and occurrences.

#include <functional>
#include <iostream>
#include <string>

#include "Comandos.h"
#include "export/estaduais/uExportacao_GIAMG_MGR.h"
#include "export/estaduais/uOKA_EMP_TGIAMGGERDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::app {

namespace dapi {

int Apurar(const TValoresOpcoes& prOpcoes) {
  TApuracaoEstadual a;
  a.Nome = "DAPI";
  a.Turno = "dapi";
  a.UF = "MG";
  a.NomeEstado = "de Minas Gerais";
  a.DoEstado = "de MG";
  a.CampoPlano = "BDCODCONFGIAMG";
  a.Cria = [](TComponent* prDono) { return TOKA_EMP_TGIAMGGERMGR::CreateMgr(prDono, true); };
  a.Apurado = [](TConexaoBanco& wCon, const TMesApuracao& m) {
    TTextoSQL c("select (select count(*) from OKA_EMP_TGIAMGGERREG R where R.BDCODEMP = G.BDCODEMP and R.BDCODPERIODO "
                "= 7 and R.BDREFERENCIA = G.BDREFERENCIA), (select count(*) from TOL_OKA_EMP_TGIAMGGER_070OCOMG T where "
                "T.BDCODEMP = G.BDCODEMP and T.BDCODPERIODO = 7 and T.BDREFERENCIA = G.BDREFERENCIA) from "
                "OKA_EMP_TGIAMGGER G where G.BDCODEMP = ");
    c << m.Empresa << " and G.BDCODPERIODO = 7 and G.BDREFERENCIA = " << m.Referencia;
    const auto r = wCon.ConsultaSQL(c.Texto());
    std::cout << m.Rotulo << ": DAPI apurada, " << (r.empty() ? 0 : r[0][0].AsInt64Def()) << " valor(es), "
              << (r.empty() ? 0 : r[0][1].AsInt64Def()) << " ocorrência(s) 070 automática(s)." << std::endl;
  };
  return ApuraPorEmpresaMes(prOpcoes, a);
}

int Exportar(const TValoresOpcoes& prOpcoes) {
  const bool wRetificadora = LeSimNao(prOpcoes, "--retificadora", false);
  TExportacaoMensal w;
  w.Nome = "DAPI";
  w.NomeArquivo = TExportacao_GIAMG_MGR::NomeArquivo;
  w.Exporta = [&](int prEmp, int prRef, const std::string& prPasta, std::function<bool()> prCancelado) {
    TComponent wRun(nullptr);
    auto* x = TExportacao_GIAMG_MGR::CreateMgr(&wRun);
    x->SetRetificadora(wRetificadora);
    return ExportaMesGIA(*x, prEmp, prRef, prPasta, std::move(prCancelado));
  };
  return ExportaPorEmpresaMes(prOpcoes, w);
}

}  // namespace dapi

TComando ComandoApurarDapi() {
  return {"dapi",
          "Apura a DAPI de cada empresa de Minas Gerais, mês a mês, pelo plano da DAPI dos parâmetros de MG da empresa",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--retificadora", "A DAPI retifica uma já entregue", false, true},
           {"--banco", cDescricaoBanco}},
          dapi::Apurar};
}

TComando ComandoExportarDapi() {
  return {"dapi",
          "Grava o arquivo da DAPI de cada empresa e mês apurado (DAPIMG_nnnnnn_AAAAMM.TXT)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--retificadora", "A DAPI retifica uma já entregue", false, true},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          dapi::Exportar};
}

}  // namespace escrita::app
