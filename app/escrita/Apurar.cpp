// The "apurar" commands of the command-line host. "icms-ipi" assesses, for each company and month
// of the period, the ICMS of the SPED ICMS configuration of the company (E110 and the ICMS-ST and
// DIFAL/FCP of each state, the automatic obligations E116/E250/E316 the configuration asks for and,
// for a company with on-line accounting, the postings of the assessed values) and, when the company
// has an IPI configuration, its IPI (E520): one transaction per company and month, so that a failure
// or Ctrl-C leaves that month as it was.

#include <iostream>
#include <string>
#include <vector>

#include "Comandos.h"
#include "assessment/adjustments/uTOL_OKA_EMP_TAPUEDB.h"
#include "assessment/engine/uOKA_EMP_TIPIGERDBMGR.h"
#include "assessment/subassessment/uFuncoesFormulaApuracao.h"
#include "assessment/subassessment/uOKA_EMP_TICMSSPEDGERDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::app {

namespace apurar {

std::string Moeda(double prValor) { return FormatFloat("#,##0.00", prValor); }

// What the month of a company has to pay and cannot have its obligations (E116, E250, E316) for,
// lacking the options of "escrita empresa sped-icms-ipi" (the due day, the revenue codes of the
// ICMS, of the ST and of the DIFAL of each state) and the configuration's own: the one line that
// refuses the month, or empty when nothing is missing.
std::string ObrigacoesSemOpcoes(TConexaoBanco& prCon, int prEmp, int prRef) {
  const bool wICMS = TOKA_EMP_TICMSSPEDGERMGR::ValorE110(prEmp, 7, prRef, 12) > 0.004 ||
                     TOKA_EMP_TICMSSPEDGERMGR::ValorE110(prEmp, 7, prRef, 14) > 0.004;
  // The states with ST (E210 VL_ICMS_RECOL_ST, DEB_ESP_ST) and DIFAL/FCP (E310 to pay and special
  // debits, by the layout of the period) to pay.
  auto Estados = [&](const TTextoSQL& prCampos) {
    TTextoSQL w("select distinct trim(U.BDSIGLAUF) from OKA_EMP_TICMSSPEDSTUF S join TUF U on U.BDCODUF = S.BDCODUF "
                "where S.BDCODEMP = ");
    w << prEmp << " and S.BDCODPERIODO = 7 and S.BDREFERENCIA = " << prRef << " and S.BDVALOR > 0.004 and (" << prCampos
      << ") order by 1";
    std::vector<std::string> r;
    for (const auto& l : prCon.ConsultaSQL(w.Texto())) r.push_back(l[0].AsStringDef());
    return r;
  };
  const std::vector<std::string> wST = Estados(TTextoSQL("S.BDCODQICMSSPED = 3 and S.BDNUMCAMPO in (11, 13)"));
  const std::vector<std::string> wDifal = Estados(TTextoSQL(
      "(S.BDCODQICMSSPED = 6 and S.BDNUMCAMPO in (8, 10, 18, 20)) or (S.BDCODQICMSSPED = 5 and S.BDNUMCAMPO in (10, 12))"));
  if (!wICMS && wST.empty() && wDifal.empty()) return {};

  TTextoSQL c("select coalesce(C.BDGERAE116, 'FALSE'), coalesce(C.BDCODREC, 0) + coalesce(C.BDCODRECEITAE116, 0), "
              "coalesce(C.BDDIAVENCIMENTOE116, 0), coalesce(C.BDGERARE316AUT, 'FALSE'), coalesce(E.BDDIAVCTOICMS, 0) "
              "from TEMPRESAS E left join OKA_BASE_TCONFICMSSPED C on C.BDCODCONFICMSSPED = E.BDCODCONFICMSSPED where "
              "E.BDCODEMP = ");
  c << prEmp;
  const auto l = prCon.ConsultaSQL(c.Texto());
  if (l.empty()) return {};
  const bool wGeraE116 = SameText(Trim(l[0][0].AsStringDef()), "TRUE") && l[0][1].AsInt64Def() > 0;
  const bool wGeraE316 = SameText(Trim(l[0][3].AsStringDef()), "TRUE");
  const bool wDia = l[0][2].AsInt64Def() > 0 || l[0][4].AsInt64Def() > 0;
  const TCodigosReceitaEmpresa wCodigos = CodigosReceitaEmpresa(prEmp, prRef);
  std::vector<std::string> wFaltam;
  if (!wDia) wFaltam.push_back("--vencimento-icms");
  if (wICMS && !wGeraE116 && wCodigos.ICMS.empty()) wFaltam.push_back("--codigo-receita-icms");
  auto SemCodigo = [&](const std::vector<std::string>& prUFs, const std::string& prLista, const char* prOpcao) {
    if (wGeraE316) return;
    std::string w;
    for (const std::string& uf : prUFs)
      if (CodigoReceitaDaUF(prLista, uf).empty()) w += (w.empty() ? "" : ", ") + uf;
    if (!w.empty()) wFaltam.push_back(std::string(prOpcao) + " (" + w + ")");
  };
  SemCodigo(wST, wCodigos.ST, "--codigo-receita-st");
  SemCodigo(wDifal, wCodigos.DIFAL, "--codigo-receita-difal");
  if (wFaltam.empty()) return {};
  std::vector<std::string> wDevidos;
  auto Lista = [](const std::vector<std::string>& v, const char* prE) {
    std::string w;
    for (std::size_t i = 0; i < v.size(); ++i) w += (i == 0 ? "" : i + 1 == v.size() ? prE : ", ") + v[i];
    return w;
  };
  if (wICMS) wDevidos.push_back("ICMS");
  if (!wST.empty()) wDevidos.push_back("ICMS-ST de " + Lista(wST, " e "));
  if (!wDifal.empty()) wDevidos.push_back("DIFAL/FCP de " + Lista(wDifal, " e "));
  return "o mês tem " + Lista(wDevidos, " e ") + " a recolher, sem os dados das obrigações (E116/E250/E316): informe " +
         Lista(wFaltam, " e ") + " em \"escrita empresa sped-icms-ipi --codigo " + IntToStr(prEmp) + " --desde AAAAMM\".";
}

int IcmsIpi(const TValoresOpcoes& prOpcoes) {
  TApuracaoMeses a;
  a.Titulo = "Apuração do ICMS e do IPI";
  a.Turno = "icms-ipi";
  a.Prepara = [](TConexaoBanco&) { RegistraFuncoesFormulaApuracao(); };
  bool wIpi = false;
  a.Mes = [&](TConexaoBanco& wCon, TMesApuracao& m) {
    TComponent* wRun = m.Dono;
    const int wEmp = m.Empresa, wRef = m.Referencia;
    wIpi = false;
    // The month's documents as the assessment reads them, before it reads them.
    const std::string wVisto = MovimentoDoMes(wCon, wEmp, wRef, false);
    auto* wICMS = TOKA_EMP_TICMSSPEDGERMGR::CreateMgr(wRun, true);
    wICMS->SetEmpresas({wEmp});
    wICMS->SetRefIni(wRef);
    wICMS->SetRefFim(wRef);
    wICMS->SetPerApu(taMensal);
    wICMS->SetInconsistencia(m.Lista);
    wICMS->Execute(wRun);
    if (wICMS->GetRollBackExecucao()) {
      // A posting without its accounts discards the month's values: the month stays as it was.
      for (const std::string& l : m.Lista->LinhasExibicao()) std::cout << l << "\n";
      std::cout << m.Rotulo << ": não apurada: contas da contabilização da apuração não configuradas no plano "
                               "on-line da empresa.\n";
      return TFimMesApuracao::NaoApurado;
    }
    TTextoSQL wTem("select count(*) from OKA_EMP_TICMSSPEDGER where BDCODEMP = ");
    wTem << wEmp << " and BDCODPERIODO = 7 and BDREFERENCIA = " << wRef;
    if (wCon.ValorSQL(wTem.Texto()).AsInt64Def() == 0) {
      for (const std::string& l : m.Lista->LinhasExibicao()) std::cout << l << "\n";
      std::cout << m.Rotulo << ": não apurada.\n";
      return TFimMesApuracao::NaoApurado;
    }
    if (const std::string wFalta = ObrigacoesSemOpcoes(wCon, wEmp, wRef); !wFalta.empty()) {
      std::cout << m.Rotulo << ": não apurada: " << wFalta << "\n";
      return TFimMesApuracao::NaoApurado;
    }
    TTextoSQL wConfIPI("select coalesce(BDCODCONFIPI, 0) from TEMPRESAS where BDCODEMP = ");
    wConfIPI << wEmp;
    if (wCon.ValorSQL(wConfIPI.Texto()).AsInt64Def() > 0) {
      auto* wIPI = TOKA_EMP_TIPIGERMGR::CreateMgr(wRun, true);
      wIPI->SetEmpresas({wEmp});
      wIPI->SetRefIni(wRef);
      wIPI->SetRefFim(wRef);
      wIPI->SetPerApu(taMensal);
      wIPI->SetInconsistencia(m.Lista);
      wIPI->Execute(wRun);
      if (wIPI->GetRollBackExecucao()) {
        for (const std::string& l : m.Lista->LinhasExibicao()) std::cout << l << "\n";
        std::cout << m.Rotulo << ": não apurada: contas da contabilização do IPI não configuradas no plano "
                                 "on-line da empresa.\n";
        return TFimMesApuracao::NaoApurado;
      }
      wIpi = true;
    }
    RegistraApuracaoMes(wCon, "icms-ipi", wEmp, wRef, wVisto);
    return TFimMesApuracao::Apurado;
  };
  a.Apurado = [&](TConexaoBanco&, const TMesApuracao& m) {
    auto E110 = [&](int prItem) { return Moeda(TOKA_EMP_TICMSSPEDGERMGR::ValorE110(m.Empresa, 7, m.Referencia, prItem)); };
    std::cout << m.Rotulo << ": débitos " << E110(1) << ", créditos " << E110(5) << ", ICMS a recolher " << E110(12)
              << ", saldo credor a transportar " << E110(13) << (wIpi ? ", com o IPI" : "") << "." << std::endl;
  };
  const TContagemApuracao n = ApuraMeses(prOpcoes, a);
  std::cout << "Apuração do ICMS/IPI: " << n.Feitos << " mês(es) apurado(s)"
            << (n.Falhas ? ", " + IntToStr(n.Falhas) + " não apurado(s)" : std::string())
            << (n.Feitos ? ". Próximo passo: \"escrita exportar efd-icms-ipi\"." : ".") << "\n";
  return n.Falhas ? cSaidaErro : 0;
}

}  // namespace apurar

TComando ComandoApurarRet();        // ApurarRet.cpp
TComando ComandoApurarPisCofins();  // ApurarPisCofins.cpp
TComando ComandoApurarCprb();       // ApurarCprb.cpp
TComando ComandoApurarDacon();      // ApurarDacon.cpp

TGrupoComandos ComandosApurar() {
  TGrupoComandos w{"apurar", "Apura os impostos das empresas", {}};
  w.Comandos.push_back({"icms-ipi",
                        "Apura o ICMS (E110), o ICMS-ST e o DIFAL/FCP por UF e o IPI de cada empresa, mês a mês",
                        {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
                         {"--inicio", "Primeiro dia do período: AAAA-MM-DD", true},
                         {"--fim", "Último dia do período: AAAA-MM-DD", true},
                         {"--banco", cDescricaoBanco}},
                        apurar::IcmsIpi});
  w.Comandos.push_back(ComandoApurarRet());
  w.Comandos.push_back(ComandoApurarPisCofins());
  w.Comandos.push_back(ComandoApurarCprb());
  w.Comandos.push_back(ComandoApurarGiaSp());
  w.Comandos.push_back(ComandoApurarDime());
  w.Comandos.push_back(ComandoApurarDapi());
  w.Comandos.push_back(ComandoApurarGiaPr());
  w.Comandos.push_back(ComandoApurarDacon());
  w.Comandos.push_back(ComandoApurarGiaRj());
  w.Comandos.push_back(ComandoApurarDrcst());
  w.Comandos.push_back(ComandoApurarAdrcst());
  w.Comandos.push_back(ComandoApurarCat42());
  w.Comandos.push_back(ComandoApurarGiaRo());
  w.Comandos.push_back(ComandoApurarGiaSt());
  w.Comandos.push_back(ComandoApurarGiaEs());
  return w;
}

}  // namespace escrita::app
