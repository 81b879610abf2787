// The GIA-SP commands of the command-line host (the run of DeclaracoesEstaduais.cpp), with the helpers
// the state declaration commands share. "apurar gia-sp" generates, for each company of São Paulo and
// month of the period, the GIA-SP worksheet of the company's plan (its São Paulo parameters, else the
// plan delivered with the database). "exportar gia-sp" writes the GIA-SP file of each company and month
// from its worksheet.

#include <functional>
#include <iostream>
#include <string>

#include "Comandos.h"
#include "export/estaduais/uExportacao_GIASP_MGR.h"
#include "export/estaduais/uOKA_EMP_TGIASPGERDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::app {

namespace giasp {

std::string Mes(int prRef) { return PadLeft(IntToStr(prRef % 100), 2, '0') + "/" + IntToStr(prRef / 100); }

// The period of --inicio and --fim.
void LePeriodo(const TValoresOpcoes& prOpcoes, TDateTime& prIni, TDateTime& prFim) {
  prIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2000);
  prFim = LeDataComando("--fim", prOpcoes.at("--fim"), 2000);
  if (prFim < prIni) throw EUsoComando("Período inválido: o início vem depois do fim.");
}

// The state of a company (its city's, else its own), "" when it has none.
std::string EstadoEmpresa(TConexaoBanco& prCon, int prEmp) {
  TTextoSQL w(
      "select U.BDSIGLAUF from TEMPRESAS E left join TCIDADE C on (C.BDCODCID = E.BDCODCID) left join TUF U on "
      "(U.BDCODUF = coalesce(C.BDCODUF, E.BDCODUF)) where E.BDCODEMP = ");
  w << prEmp;
  return Trim(prCon.ValorSQL(w.Texto()).AsStringDef());
}

int Apurar(const TValoresOpcoes& prOpcoes) {
  TApuracaoEstadual a;
  a.Nome = "GIA-SP";
  a.Turno = "gia-sp";
  a.UF = "SP";
  a.NomeEstado = "de São Paulo";
  a.DoEstado = "de SP";
  a.Cria = [](TComponent* prDono) { return TOKA_EMP_TGIASPGERMGR::CreateMgr(prDono, true); };
  a.Apurado = [](TConexaoBanco& wCon, const TMesApuracao& m) {
    TTextoSQL c("select count(distinct BDPREFIXONAT), coalesce(sum(BDVALOR), 0) from OKA_EMP_TGIASPGERNAT N where "
                "N.BDCODEMP = ");
    c << m.Empresa << " and N.BDCODPERIODO = 7 and N.BDREFERENCIA = " << m.Referencia;
    const auto r = wCon.ConsultaSQL(c.Texto());
    std::cout << m.Rotulo << ": GIA-SP apurada, " << r[0][0].AsInt64Def() << " CFOP(s)." << std::endl;
  };
  return ApuraPorEmpresaMes(prOpcoes, a);
}

int Exportar(const TValoresOpcoes& prOpcoes) {
  TExportacaoMensal w;
  w.Nome = "GIA-SP";
  w.NomeArquivo = TExportacao_GIASP_MGR::NomeArquivo;
  w.Exporta = [](int prEmp, int prRef, const std::string& prPasta, std::function<bool()> prCancelado) {
    TComponent wRun(nullptr);
    auto* x = TExportacao_GIASP_MGR::CreateMgr(&wRun);
    return ExportaMesGIA(*x, prEmp, prRef, prPasta, std::move(prCancelado));
  };
  return ExportaPorEmpresaMes(prOpcoes, w);
}

}  // namespace giasp

TComando ComandoApurarGiaSp() {
  return {"gia-sp",
          "Apura a GIA-SP de cada empresa de São Paulo, mês a mês, pelo plano da GIA-SP da empresa (o padrão do banco "
          "quando ela não tem um)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--retificadora", "A GIA retifica uma já entregue", false, true},
           {"--banco", cDescricaoBanco}},
          giasp::Apurar};
}

TComando ComandoExportarGiaSp() {
  return {"gia-sp",
          "Grava o arquivo pré-formatado da GIA-SP de cada empresa e mês apurado (GIASP_nnnnnn_AAAAMM.PRF)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          giasp::Exportar};
}

}  // namespace escrita::app
