// "escrita apurar cprb": the contribution on gross revenue (CPRB) of each company, month by month,
// in block P mode (for "escrita exportar efd-contribuicoes") or in Reinf mode (the R-2060 event, with
// the automatic adjustments of the company's plan). One transaction per company and month, so that a
// failure or Ctrl-C leaves that month as it was (the months committed before stay); a second run of a
// month replaces the first.

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "Comandos.h"
#include "core/uYKTypes.h"
#include "export/efd_contribuicoes/blocop/uGeracaoCPRB.h"
#include "export/efd_contribuicoes/blocop/uOKA_EMP_TBLOCOPGERDBMGR.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::app {

namespace apurar_cprb {

using namespace escrita::contribuicoes;

std::string Moeda(double prValor) { return FormatFloat("#,##0.00", prValor); }

// The date the company must deliver the EFD-Reinf from, as YYYYMMDD (0: none).
int DataObrigacaoReinf(TConexaoBanco& prCon, int prEmp) {
  TTextoSQL w("select BDDATAOBRIGREINF from TEMPRESAS where BDCODEMP = ");
  w << prEmp;
  const Variant v = prCon.ValorSQL(w.Texto());
  if (v.IsNull()) return 0;
  const TDateTime d = v.AsDateTime();
  return StrToIntDef(FormatDateTime("yyyymmdd", d), 0);
}

int Cprb(const TValoresOpcoes& prOpcoes) {
  const std::string wModoTexto = prOpcoes.at("--modo");
  TTipoModApuracao wModo;
  if (wModoTexto == "bloco-p")
    wModo = tmaBlocoP;
  else if (wModoTexto == "reinf")
    wModo = tmaReinf;
  else
    throw EUsoComando("Valor inválido para --modo: \"" + wModoTexto + "\" (use bloco-p ou reinf).");
  TApuracaoMeses a;
  a.Titulo = wModo == tmaReinf ? "Apuração da CPRB (Reinf)" : "Apuração da CPRB (Bloco P)";
  a.Turno = "cprb";
  // Each month keeps its own transaction.
  a.Transacao = false;
  a.PontoAntesDoMes = "cprb";
  a.Prepara = [](TConexaoBanco&) { RegistraFuncoesFormulaBlocoP(); };
  std::map<int, int> wObrigReinf;  // by company
  TResultadoCPRB r;
  a.Mes = [&](TConexaoBanco& wCon, TMesApuracao& m) {
    if (wModo == tmaBlocoP) {
      if (!wObrigReinf.count(m.Empresa)) wObrigReinf[m.Empresa] = DataObrigacaoReinf(wCon, m.Empresa);
      const std::string wAviso = AvisoObrigadaReinf(m.Empresa, m.Referencia, wObrigReinf[m.Empresa]);
      if (!wAviso.empty()) std::cout << StringReplace(wAviso, "\n", "", {rfReplaceAll}) << "\n";
    }
    auto* wRun = TOKA_EMP_TBLOCOPGERMGR::CreateMgr(m.Dono, true);
    wRun->SetTipoApuracao(wModo);
    r = wRun->GeraMes(wCon, m.Empresa, m.Referencia);
    return TFimMesApuracao::Apurado;
  };
  a.Apurado = [&](TConexaoBanco&, const TMesApuracao& m) {
    std::cout << m.Rotulo << ": " << r.Atividades << " atividade(s), CPRB " << Moeda(r.Contribuicao);
    if (r.AjustesReducao) std::cout << ", " << r.AjustesReducao << " ajuste(s) de devolução";
    if (wModo == tmaReinf) std::cout << ", " << r.AjustesR2060 << " ajuste(s) automático(s) do R-2060";
    std::cout << "." << std::endl;
    for (const std::string& w : r.Avisos) std::cout << "  " << w << "\n";
  };
  const TContagemApuracao n = ApuraMeses(prOpcoes, a);
  std::cout << "Apuração da CPRB: " << n.Feitos << " mês(es) apurado(s)"
            << (n.Falhas ? ", " + IntToStr(n.Falhas) + " não apurado(s)" : std::string())
            << (n.Feitos && wModo == tmaBlocoP ? ". Próximo passo: \"escrita exportar efd-contribuicoes\"." : ".")
            << "\n";
  return n.Falhas ? cSaidaErro : 0;
}

}  // namespace apurar_cprb

TComando ComandoApurarCprb() {
  return {"cprb",
          "Apura a contribuição previdenciária sobre a receita bruta (CPRB) de cada empresa, mês a mês, para o "
          "Bloco P da EFD Contribuições ou para o R-2060 da EFD-Reinf",
          {{"--empresa", "Código da empresa (matriz), ou códigos separados por vírgula", true},
           {"--inicio", "Primeiro dia do período: AAAA-MM-DD", true},
           {"--fim", "Último dia do período: AAAA-MM-DD", true},
           {"--modo", "bloco-p (EFD Contribuições) ou reinf (R-2060)", true},
           {"--banco", cDescricaoBanco}},
          apurar_cprb::Cprb};
}

}  // namespace escrita::app
