// The GIA-RO commands of the command-line host. "apurar gia-ro" generates, for each company of Rondônia
// and month of the period, the GIA-RO worksheet of the plan of the company's RO parameters: one transaction per company and month, so that a failure or Ctrl-C
// leaves that month as it was. "exportar gia-ro" writes the GIA-RO file of each company and month from its
// worksheet into a work folder beside its place; the files take their places together
// at the end, so that Ctrl-C leaves none.

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Comandos.h"
#include "export/estaduais/uExportacao_GIARO_MGR.h"
#include "export/estaduais/uOKA_EMP_TGIAROGERDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace giaro {

// The GIA-RO plan of a company's RO parameters (0: none).
int PlanoEmpresa(TConexaoBanco& prCon, int prEmp) {
  TTextoSQL w("select first 1 P.BDCODCONFGIARO from OKA_BASE_TEMPPARESTRO P where P.BDCODEMP = ");
  w << prEmp << " and P.BDCODCONFGIARO > 0 order by P.BDREFEMP desc";
  return static_cast<int>(prCon.ValorSQL(w.Texto()).AsInt64Def());
}

int Apurar(const TValoresOpcoes& prOpcoes) {
  const bool wRetificadora = LeSimNao(prOpcoes, "--retificadora", false);
  TApuracaoMeses a;
  a.Titulo = "Apuração da GIA-RO";
  a.Turno = "gia-ro";
  a.AnoMinimo = 2000;
  a.Empresa = [](TConexaoBanco& wCon, int wEmp) {
    const std::string wUF = giasp::EstadoEmpresa(wCon, wEmp);
    if (wUF != "RO")
      return "Empresa " + IntToStr(wEmp) + " não é de Rondônia (estado \"" + wUF +
             "\"): a GIA-RO é só das empresas de RO; não apurada.";
    if (PlanoEmpresa(wCon, wEmp) <= 0)
      return "Empresa " + IntToStr(wEmp) + " sem plano da GIA-RO nos parâmetros de RO; não apurada.";
    return std::string();
  };
  a.Mes = [&](TConexaoBanco&, TMesApuracao& m) {
    auto* g = TOKA_EMP_TGIAROGERMGR::CreateMgr(m.Dono, true);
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
      std::cout << m.Rotulo << ": não apurada: contas da contabilização da GIA-RO não configuradas no plano on-line "
                               "da empresa.\n";
      return TFimMesApuracao::NaoApurado;
    }
    return TFimMesApuracao::Apurado;
  };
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
  const TContagemApuracao n = ApuraMeses(prOpcoes, a);
  std::cout << "Apuração da GIA-RO: " << n.Feitos << " mês(es) apurado(s)"
            << (n.Falhas ? ", " + IntToStr(n.Falhas) + " não apurado(s)" : std::string())
            << (n.Feitos ? ". Próximo passo: \"escrita exportar gia-ro\"." : ".") << "\n";
  return n.Falhas ? cSaidaErro : 0;
}

int Exportar(const TValoresOpcoes& prOpcoes) {
  TExportacaoMensal w;
  w.Nome = "GIA-RO";
  w.NomeArquivo = TExportacao_GIARO_MGR::NomeArquivo;
  w.Exporta = [](int prEmp, int prRef, const std::string& prPasta, std::function<bool()> prCancelado) {
    TComponent wRun(nullptr);
    auto* x = TExportacao_GIARO_MGR::CreateMgr(&wRun);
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
