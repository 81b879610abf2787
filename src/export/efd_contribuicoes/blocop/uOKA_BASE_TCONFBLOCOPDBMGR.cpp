#include "export/efd_contribuicoes/blocop/uOKA_BASE_TCONFBLOCOPDBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita::contribuicoes {

TOKA_BASE_TCONFBLOCOPMGR* TOKA_BASE_TCONFBLOCOPMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFBLOCOPMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONFBLOCOP", prCad, false, false, "", "TBOKA_BASE_TCONFBLOCOP"));
}

void TOKA_BASE_TCONFBLOCOPMGR::GetConsultaBlocoPReinf() {
  CommandText("select bp.*, imp.BDDESCIMP from OKA_BASE_TCONFBLOCOP bp "
              "left outer join TIMPOSTO imp on (imp.BDCODIMP = bp.BDCODIMP) order by bp.BDCODCONFBLOCOP");
}

void TOKA_BASE_TCONFBLOCOPMGR::GetConsultaBlocoP() {
  CommandText("select bp.*, imp.BDDESCIMP from (select * from OKA_BASE_TCONFBLOCOP where BDCONFCPRBREINF = 'FALSE') bp "
              "left outer join TIMPOSTO imp on (imp.BDCODIMP = bp.BDCODIMP) order by bp.BDCODCONFBLOCOP");
}

void TOKA_BASE_TCONFBLOCOPMGR::GetConsultaCPRBREINF() {
  CommandText("select bp.*, imp.BDDESCIMP from (select * from OKA_BASE_TCONFBLOCOP where BDCONFCPRBREINF = 'TRUE') bp "
              "left outer join TIMPOSTO imp on (imp.BDCODIMP = bp.BDCODIMP) order by bp.BDCODCONFBLOCOP");
}

TOKA_EMP_TLANAJU_R2060MGR* TOKA_EMP_TLANAJU_R2060MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TLANAJU_R2060MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TLANAJU_R2060", prCad, false, false, "", "TBOKA_EMP_TLANAJU_R2060"));
}

void TOKA_EMP_TLANAJU_R2060MGR::GetConsulta(int prCodEmp) {
  TTextoSQL w("Select LAN.BDCODEMP, LAN.BDCHAVE, LAN.BDORDENATVPREV, ATIV.BDCODIGOATVPREV, LAN.BDCODAJUR2060, "
              "LAN.BDREFERENCIA, LAN.BDTIPOAJU, LAN.BDDOCUMENTO, LAN.BDVALOR, LAN.BDDESCRICAO, TAB.BDDESCAJUR2060, "
              "IIF(LAN.BDCODTIPO = 157, 'Lançamento automático - Reinf', 'Manual') BDCODTIPO "
              "from OKA_EMP_TLANAJU_R2060 LAN "
              "left join OKA_BASE_TTABCODAJU_R2060 TAB on (TAB.BDCODAJUR2060 = LAN.BDCODAJUR2060) "
              "left join OKA_BASE_TTABATVCONPREV ATIV on (ATIV.BDORDENATVPREV = LAN.BDORDENATVPREV) "
              "where LAN.BDCODEMP = ");
  w << prCodEmp << " order by LAN.BDREFERENCIA desc, LAN.BDCHAVE";
  CommandText(w.Texto());
}

}  // namespace escrita::contribuicoes
