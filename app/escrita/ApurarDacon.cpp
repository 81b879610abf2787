// "escrita apurar dacon": the DACON worksheet (PIS/Pasep and COFINS) of each company and month, from
// the DACON configuration of the company's general parameters, with its fichas 13/23, 14/24 and 30
// and the postings of PIS and COFINS. One transaction per company and month: a failure or Ctrl-C
// leaves that month as it was (the months committed before stay). A month of a company with a block M
// worksheet at or before it is skipped. The summary counts the months generated, skipped and failed,
// and each month not generated gets its line with the reason.

#include <iostream>
#include <string>
#include <vector>

#include "Comandos.h"
#include "export/federal/uOKA_EMP_TDACONGERDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::app {

namespace apurar_dacon {

int Dacon(const TValoresOpcoes& prOpcoes) {
  TApuracaoMeses a;
  a.Titulo = "Apuração da DACON";
  a.Turno = "dacon";
  // The lines of the months not generated, told after the summary.
  std::vector<std::string> wLinhas;
  auto Motivos = [&](const TMesApuracao& m, const std::string& prPadrao) {
    std::string w;
    for (int i = 0; i < m.Lista->Count(); ++i) {
      const std::string t = Trim(StringReplace(m.Lista->Items(i).FMensagem, "\r", " ", {rfReplaceAll}));
      if (!t.empty()) w += (w.empty() ? "" : " ") + t;
    }
    wLinhas.push_back(m.Rotulo + ": " + (w.empty() ? prPadrao : w));
  };
  a.Mes = [&](TConexaoBanco& wCon, TMesApuracao& m) {
    auto* g = TOKA_EMP_TDACONGERMGR::CreateMgr(m.Dono, true);
    g->SetEmpresas({m.Empresa});
    g->SetRefIni(m.Referencia);
    g->SetRefFim(m.Referencia);
    g->SetPerApu(taMensal);
    g->SetInconsistencia(m.Lista);
    try {
      g->Execute(m.Dono);
    } catch (const EInterrompido&) {
      throw;
    } catch (const Exception& e) {
      if (InterrupcaoPendente()) throw;
      Motivos(m, "");
      wLinhas.back() += (wLinhas.back().back() == ' ' ? "" : " ") + TextoBancoUmaLinha(e.what());
      return TFimMesApuracao::NaoApurado;
    }
    if (!g->GetIgnoradas().empty()) {
      Motivos(m, "apuração ignorada.");
      return TFimMesApuracao::Mantido;
    }
    TTextoSQL c("select count(*) from OKA_EMP_TDACONGER where BDCODEMP = ");
    c << m.Empresa << " and BDCODPERIODO = 7 and BDREFERENCIA = " << m.Referencia;
    if (g->GetRollBackExecucao() || m.Lista->CountErros() > 0 || wCon.ValorSQL(c.Texto()).AsInt64Def() == 0) {
      Motivos(m, "não apurada.");
      return TFimMesApuracao::NaoApurado;
    }
    return TFimMesApuracao::Apurado;
  };
  const TContagemApuracao n = ApuraMeses(prOpcoes, a);
  std::cout << "Apurações: " << n.Feitos << "; ignoradas: " << n.Mantidos << "; com erro: " << n.Falhas << "\n";
  for (const std::string& l : wLinhas) std::cout << l << "\n";
  return n.Falhas || n.Mantidos ? cSaidaErro : 0;
}

}  // namespace apurar_dacon

TComando ComandoApurarDacon() {
  return {"dacon",
          "Gera a DACON (PIS/Pasep e Cofins) de cada empresa, mês a mês, pela configuração da DACON dos "
          "parâmetros gerais da empresa, e contabiliza o PIS e a Cofins",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--banco", cDescricaoBanco}},
          apurar_dacon::Dacon};
}

}  // namespace escrita::app
