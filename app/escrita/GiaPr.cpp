// The GIA-PR commands of the command-line host. "apurar gia-pr" generates, for each company of Paraná
// and month of the period, the GIA-PR worksheet of the plan of the company's PR parameters: one transaction per company and month, so that a failure or Ctrl-C
// leaves that month as it was. "exportar gia-pr" writes the GIA-PR file of each company and month from its
// worksheet into a work folder beside its place; the files take their places together
// at the end, so that Ctrl-C leaves none.

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Comandos.h"
#include "export/estaduais/uExportacao_GIAPR_MGR.h"
#include "export/estaduais/uOKA_EMP_TGIAPRGERDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace giapr {

// The GIA-PR plan of a company's PR parameters (0: none).
int PlanoEmpresa(TConexaoBanco& prCon, int prEmp) {
  TTextoSQL w("select first 1 P.BDCODCONFGIAPR from OKA_BASE_TEMPPARESTPR P where P.BDCODEMP = ");
  w << prEmp << " and P.BDCODCONFGIAPR > 0 order by P.BDREFEMP desc";
  return static_cast<int>(prCon.ValorSQL(w.Texto()).AsInt64Def());
}

int Apurar(const TValoresOpcoes& prOpcoes) {
  const bool wRetificadora = LeSimNao(prOpcoes, "--retificadora", false);
  TApuracaoMeses a;
  a.Titulo = "Apuração da GIA-PR";
  a.Turno = "gia-pr";
  a.AnoMinimo = 2000;
  a.Empresa = [](TConexaoBanco& wCon, int wEmp) {
    const std::string wUF = giasp::EstadoEmpresa(wCon, wEmp);
    if (wUF != "PR")
      return "Empresa " + IntToStr(wEmp) + " não é do Paraná (estado \"" + wUF +
             "\"): a GIA-PR é só das empresas do PR; não apurada.";
    if (PlanoEmpresa(wCon, wEmp) <= 0)
      return "Empresa " + IntToStr(wEmp) + " sem plano da GIA-PR nos parâmetros do PR; não apurada.";
    return std::string();
  };
  a.Mes = [&](TConexaoBanco&, TMesApuracao& m) {
    auto* g = TOKA_EMP_TGIAPRGERMGR::CreateMgr(m.Dono, true);
    g->SetEmpresas({m.Empresa});
    g->SetRefIni(m.Referencia);
    g->SetRefFim(m.Referencia);
    g->SetPerApu(taMensal);
    g->SetInconsistencia(m.Lista);
    auto* wCaixa = new TCheckBox(m.Dono);
    wCaixa->SetChecked(wRetificadora);
    g->SetRetificadora(wCaixa);
    g->Execute(m.Dono);
    if (g->GetRollBackExecucao()) {
      for (const std::string& l : m.Lista->LinhasExibicao()) std::cout << l << "\n";
      std::cout << m.Rotulo << ": não apurada: contas da contabilização da GIA-PR não configuradas no plano on-line "
                               "da empresa.\n";
      return TFimMesApuracao::NaoApurado;
    }
    return TFimMesApuracao::Apurado;
  };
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
  const TContagemApuracao n = ApuraMeses(prOpcoes, a);
  std::cout << "Apuração da GIA-PR: " << n.Feitos << " mês(es) apurado(s)"
            << (n.Falhas ? ", " + IntToStr(n.Falhas) + " não apurado(s)" : std::string())
            << (n.Feitos ? ". Próximo passo: \"escrita exportar gia-pr\"." : ".") << "\n";
  return n.Falhas ? cSaidaErro : 0;
}

int Exportar(const TValoresOpcoes& prOpcoes) {
  TExportacaoMensal w;
  w.Nome = "GIA-PR";
  w.NomeArquivo = TExportacao_GIAPR_MGR::NomeArquivo;
  w.Exporta = [](int prEmp, int prRef, const std::string& prPasta, std::function<bool()> prCancelado) {
    TComponent wRun(nullptr);
    auto* x = TExportacao_GIAPR_MGR::CreateMgr(&wRun);
    x->SetCaminho(prPasta);
    x->SetListEmpresasExpBlocoP({IntToStr(prEmp)});
    x->SetReferenciaInicial(prRef);
    x->SetReferenciaFinal(prRef);
    x->SetCancelado(std::move(prCancelado));
    x->Exportar();
    return TResultadoMensal{x->Arquivos(), x->Recusas(), {}};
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
