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

void TOKA_BASE_TCONFBLOCOPFORM::GetTipoConsulta() { SetTipoConsulta("BLOCOP"); }

TDAOFactory* TOKA_BASE_TCONFBLOCOPFORM::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TCadConfiguracaoFormulaQuadroPadraodbmgr::GetDaoTreeviewConsulta(prOwner);
  SetDaoCarregaTreeView(TOKA_BASE_TCONFBLOCOPFORMMGR::CreateMgr(prOwner, false));
  return FDaoCarregaTreeView;
}

TOKA_BASE_TCONFBLOCOPFORMMGR* TOKA_BASE_TCONFBLOCOPFORMMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFBLOCOPFORMMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONFBLOCOPFORM", prCad, false, false, "", "TBOKA_BASE_TCONFBLOCOPFORM"));
}

void TOKA_BASE_TCONFBLOCOPFORMMGR::getConsultaConfBLOCOPForm(int prConf, int prQuadro) {
  TTextoSQL w("select BDCODCONFBLOCOP, BDCODQBLOCOP, BDNUMCAMPOBLOCOP, BDNUMITEM, BDDESCFORMBLOCOP, BDFORMULABLOCOP, "
              "BDCAMPOINATIVO from OKA_BASE_TCONFBLOCOPFORM");
  TTextoSQL wOnde;
  if (prConf > 0) {
    TTextoSQL c("BDCODCONFBLOCOP = ");
    c << prConf;
    wOnde.Condicao(c);
  }
  if (prQuadro > 0) {
    TTextoSQL q("BDCODQBLOCOP = ");
    q << prQuadro;
    wOnde.Condicao(q);
  }
  if (!wOnde.Vazio()) w << " " << wOnde;
  w << " order by BDCODCONFBLOCOP, BDCODQBLOCOP, BDNUMCAMPOBLOCOP";
  CommandText(w.Texto(), eaOpen);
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
              "left join OKA_BASE_TTABATVCONPREV ATIV on (ATIV.BDORDENATVPREV = LAN.BDORDENATVPREV)");
  if (prCodEmp > 0) w << " where LAN.BDCODEMP = " << prCodEmp;
  w << " order by LAN.BDCODEMP, LAN.BDREFERENCIA desc, LAN.BDCHAVE";
  CommandText(w.Texto());
}

}  // namespace escrita::contribuicoes
