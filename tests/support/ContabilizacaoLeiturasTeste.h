// Test fixtures of the accounting of Redução Z readings: a company's on-line plan for the readings'
// natures, the month's re-accounting of the readings as the office runs it, and the postings a
// company's readings hold, for the tests of every road that stores readings.
#pragma once

#include <string>
#include <vector>

#include "entries/reaccounting/uProcessoRecontabilizacaoLancamentoDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "redz/ContabilizaGrupoRedZVarCFOP.h"
#include "support/ConsultaTeste.h"

namespace escrita::teste {

// Company prEmp's on-line plan 1 posts the value (1120 against 3101 for 5102000,
// 3102 for 5405000) and the ICMS (3150 against 2150) of each nature of the readings by every payment
// condition, as the office configures it; the natures are posted.
inline void PlanoOnlineLeituras(TConexaoBanco& c, int prEmp) {
  const std::string e = std::to_string(prEmp);
  c.ExecSQL("update TEMPRESAS_REF set BDCODPLAPADRAO = 3, BDCODHIST = 4 where BDCODEMP = " + e);
  c.ExecSQL("update or insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (" + e +
            ", 202401, 3, 4) matching (BDCODEMP, BDREFEMP)");
  // On the company's parameters as they are (a new company's row of reference 190001 keeps its other
  // switches, the posting of products among them).
  c.ExecSQL("update or insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (" + e +
            ", 190001, 1) matching (BDCODEMP, BDREFERENCIA)");
  c.ExecSQL("update or insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTIPI, BDTIPOINTPIS, "
            "BDTIPOINTCOFINS) values (1, 0, 1, 1, 1) matching (BDCODPLANOONLINE)");
  int k = 700;
  for (const char* n : {"5102000", "5405000"}) {
    for (const char* l : {"V", "P", "O"}) {
      c.ExecSQL("update or insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
                "BDCONTACREDPROV) values (" + std::to_string(++k) + ", 1, 'NAT" + l + "LAN(" + n + ")', 1120, " +
                (std::string(n) == "5102000" ? "3101" : "3102") + ") matching (BDCHAVE)");
      c.ExecSQL("update or insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
                "BDCONTACREDPROV) values (" + std::to_string(++k) + ", 1, 'NAT" + l + "ICMS(" + n + ")', 3150, 2150) "
                "matching (BDCHAVE)");
    }
    c.ExecSQL(std::string("update or insert into OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) values (") + n +
              ", 'TRUE') matching (BDCODNAT)");
  }
}

// The re-accounting of company prEmp from prIni to prFim, the readings' kind alone, on the current
// connection: the lines it tells, then its closing message.
inline std::vector<std::string> RecontabilizaLeituras(int prEmp, TDateTime prIni, TDateTime prFim) {
  RegistraContabilizaGrupoRedZ();
  TRespondedorRoteiro wDialogos;
  TInstalaRespondedor wInstala(wDialogos);
  TComponent wDono(nullptr);
  auto* wEmpresa = new TEdit_Codigo_Search_KVT(&wDono);
  wEmpresa->SetValor(prEmp);
  auto* wIni = new TEdit_Date_Padrao_KVT(&wDono);
  wIni->SetData(prIni);
  auto* wFim = new TEdit_Date_Padrao_KVT(&wDono);
  wFim->SetData(prFim);
  auto* wLista = new TInconsistencias_KVT(&wDono);
  TTipoRecontabiliza wEscolhas;
  wEscolhas.Entrada = wEscolhas.Saida = wEscolhas.Servico = false;
  auto* p = TProcessoRecontabilizacaoLancamento::CreateMgr(&wDono);
  p->SetCodEmpresaEdit(wEmpresa);
  p->SetDataIni(wIni);
  p->SetDataFim(wFim);
  p->SetInconsistencia(wLista);
  p->SetTipoRecontabiliza(&wEscolhas);
  p->Execute(&wDono);
  std::vector<std::string> w = wLista->LinhasExibicao();
  w.push_back(wDialogos.Dialogos().empty() ? std::string("-") : wDialogos.Dialogos().back().FMensagem);
  return w;
}

// date|debit|credit|value of the postings of company prEmp, each with the day of the reading it is
// linked to, in that order.
inline std::vector<std::string> LancamentosLeituras(TConexaoBanco& c, int prEmp) {
  return LinhasComoTexto(c, "select cast(l.BDDATA as varchar(10)), l.BDDEBITO, l.BDCREDITO, cast(l.BDVALOR as "
                            "numeric(18,2)), cast(z.BDDATAREDZ as varchar(10)) from QNAB_EMPRESAS_TLAN l left join "
                            "TOL_OKA_EMP_TREDZVARCFOP t on t.BDCODEMP = l.BDCODEMP and t.BDCHAVE = l.BDCHAVE left join "
                            "OKA_EMP_TREDZ z on z.BDCODEMP = t.BDCODEMP and z.BDCHAVE = t.BDCHAVECFOP where "
                            "l.BDCODEMP = " + std::to_string(prEmp) + " order by 1, 2, 3, 4");
}

}  // namespace escrita::teste
