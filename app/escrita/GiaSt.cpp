// The GIA-ST commands of the command-line host. "apurar gia-st" generates, for each company that files
// the GIA-ST and month of the period, the worksheet of its GIA-ST configuration once per state where it
// is a substitute taxpayer, and the E220 adjustments of its adjustment entries when the configuration
// asks for them: one transaction per company and month, so that a failure or Ctrl-C leaves that month
// as it was. "exportar gia-st" refuses: the file's published layout is not at hand.

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "Comandos.h"
#include "export/estaduais/uExportacaoGIASTDBMGR.h"
#include "export/estaduais/uOKA_EMP_TGIASTGERDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace giast {

// Why a company's months are not assessed ("" when they are).
std::string RecusaEmpresa(TConexaoBanco& prCon, int prEmp) {
  TTextoSQL w("select E.BDAPURAGIAST, E.BDCODCONFGIAST, (select count(*) from OKA_EMP_TCONSUB S where S.BDCODEMP = "
              "E.BDCODEMP) from TEMPRESAS E where E.BDCODEMP = ");
  w << prEmp;
  const auto r = prCon.ConsultaSQL(w.Texto());
  const std::string e = "Empresa " + IntToStr(prEmp);
  if (r.empty() || UpperCase(Trim(r[0][0].AsStringDef())) != "TRUE")
    return e + " não apura a GIA-ST (no cadastro da empresa); não apurada. Use \"escrita empresa gia-st --codigo " +
           IntToStr(prEmp) + " --apura sim --configuracao N\".";
  if (r[0][1].AsInt64Def() <= 0)
    return e + " sem configuração da GIA-ST no cadastro da empresa; não apurada. Use \"escrita empresa gia-st --codigo " +
           IntToStr(prEmp) + " --apura sim --configuracao N\".";
  if (r[0][2].AsInt64Def() == 0)
    return e + " sem inscrição de substituto tributário em outro estado; não apurada. Use \"escrita empresa "
               "substituto --codigo " +
           IntToStr(prEmp) + " --uf UF --ie INSCRICAO\".";
  return std::string();
}

int Apurar(const TValoresOpcoes& prOpcoes) {
  const bool wRetificadora = LeSimNao(prOpcoes, "--retificadora", false);
  TApuracaoMeses a;
  a.Titulo = "Apuração da GIA-ST";
  a.Turno = "gia-st";
  a.AnoMinimo = 2000;
  a.Empresa = RecusaEmpresa;
  a.Mes = [&](TConexaoBanco&, TMesApuracao& m) {
    auto* g = TOKA_EMP_TGIASTGERMGR::CreateMgr(m.Dono, true);
    if (GeraMesEstadual(*g, m, wRetificadora, [g](TCheckBox* c) { g->SetRetificadora(c); })) {
      std::cout << m.Rotulo << ": não apurada.\n";
      return TFimMesApuracao::NaoApurado;
    }
    return TFimMesApuracao::Apurado;
  };
  a.Apurado = [](TConexaoBanco& wCon, const TMesApuracao& m) {
    TTextoSQL c("select count(*), count(distinct R.BDCODUF), (select count(*) from TOL_OKA_EMP_TMOVAJUSTE220 T where "
                "T.BDCODEMP = ");
    c << m.Empresa << " and T.BDREFERENCIA = " << m.Referencia
      << ") from OKA_EMP_TGIASTGERREG R where R.BDCODPERIODO = 7 and R.BDCODEMP = " << m.Empresa
      << " and R.BDREFERENCIA = " << m.Referencia;
    const auto r = wCon.ConsultaSQL(c.Texto());
    std::cout << m.Rotulo << ": GIA-ST apurada, " << r[0][0].AsInt64Def() << " valor(es) de " << r[0][1].AsInt64Def()
              << " estado(s), " << r[0][2].AsInt64Def() << " ajuste(s) E220." << std::endl;
  };
  const TContagemApuracao n = ApuraMeses(prOpcoes, a);
  std::cout << "Apuração da GIA-ST: " << n.Feitos << " mês(es) apurado(s)"
            << (n.Falhas ? ", " + IntToStr(n.Falhas) + " não apurado(s)" : std::string()) << ".\n";
  return n.Falhas ? cSaidaErro : 0;
}

int Exportar(const TValoresOpcoes& prOpcoes) {
  TExportacaoMensal w;
  w.Nome = "GIA-ST";
  w.NomeArquivo = [](int prEmp, int prRef) { return TExportacaoGIASTDBMGR::NomeArquivo(prEmp, prRef); };
  w.Exporta = [](int prEmp, int prRef, const std::string& prPasta, std::function<bool()>) {
    TExportacaoGIASTDBMGR::Exportar({prEmp}, prRef, prRef, prPasta);
    return TResultadoMensal{};
  };
  return ExportaPorEmpresaMes(prOpcoes, w);
}

}  // namespace giast

TComando ComandoApurarGiaSt() {
  return {"gia-st",
          "Apura a GIA-ST de cada empresa substituta tributária em outros estados, mês a mês e estado a estado, pela "
          "configuração da GIA-ST do seu cadastro, com os ajustes E220 dos seus lançamentos de ajuste",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--retificadora", "A GIA-ST retifica uma já entregue", false, true},
           {"--banco", cDescricaoBanco}},
          giast::Apurar};
}

TComando ComandoExportarGiaSt() {
  return {"gia-st",
          "Arquivo da GIA-ST (GIASTnnnnnn_MMAAAA.txt): recusado enquanto o leiaute publicado não estiver disponível",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          giast::Exportar};
}

}  // namespace escrita::app
