#include "export/estaduais/uConfiguracaoGIAEstados.h"

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uConfiguracaoGIAEstados_ {

// The binding of a state's configuration table: editing or query module, dataset "tb" + table; with
// prSoEstrutura the structure only.
TLigacaoTabela Ligacao(const char* prTabela, bool prCad, bool prSoEstrutura = false) {
  TLigacaoTabela w = LigacaoTabela(prTabela, prCad);
  if (prSoEstrutura) w.TypePost = tpFirst0;
  return w;
}

}  // namespace uConfiguracaoGIAEstados_

// ---- formula tables with their state

TOKA_ESTADOS_TCONFGIAFORMESMGR* TOKA_ESTADOS_TCONFGIAFORMESMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAFORMESMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIAESFORM", prCad));
}

void TOKA_ESTADOS_TCONFGIAFORMESMGR::SetUF() { SetSiglaUF("ES"); }

TDAOFactory* TOKA_ESTADOS_TCONFGIAFORMESMGR::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR::GetDaoTreeviewConsulta(prOwner);
  if (!FDaoCarregaTreeView) SetDaoCarregaTreeView(CreateMGR(this, false));
  return FDaoCarregaTreeView;
}

TOKA_ESTADOS_TCONFGIAFORMMGMGR* TOKA_ESTADOS_TCONFGIAFORMMGMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAFORMMGMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIAMGFORM", prCad));
}

void TOKA_ESTADOS_TCONFGIAFORMMGMGR::SetUF() { SetSiglaUF("MG"); }

TDAOFactory* TOKA_ESTADOS_TCONFGIAFORMMGMGR::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR::GetDaoTreeviewConsulta(prOwner);
  if (!FDaoCarregaTreeView) SetDaoCarregaTreeView(CreateMGR(this, false));
  return FDaoCarregaTreeView;
}

TOKA_ESTADOS_TCONFGIAFORMMSMGR* TOKA_ESTADOS_TCONFGIAFORMMSMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAFORMMSMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIAMSFORM", prCad));
}

void TOKA_ESTADOS_TCONFGIAFORMMSMGR::SetUF() { SetSiglaUF("MS"); }

TDAOFactory* TOKA_ESTADOS_TCONFGIAFORMMSMGR::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR::GetDaoTreeviewConsulta(prOwner);
  if (!FDaoCarregaTreeView) SetDaoCarregaTreeView(CreateMGR(this, false));
  return FDaoCarregaTreeView;
}

TOKA_ESTADOS_TCONFGIAFORMMTMGR* TOKA_ESTADOS_TCONFGIAFORMMTMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAFORMMTMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIAMTFORM", prCad));
}

void TOKA_ESTADOS_TCONFGIAFORMMTMGR::SetUF() { SetSiglaUF("MT"); }

TDAOFactory* TOKA_ESTADOS_TCONFGIAFORMMTMGR::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR::GetDaoTreeviewConsulta(prOwner);
  if (!FDaoCarregaTreeView) SetDaoCarregaTreeView(CreateMGR(this, false));
  return FDaoCarregaTreeView;
}

TOKA_ESTADOS_TCONFGIAFORMPRMGR* TOKA_ESTADOS_TCONFGIAFORMPRMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAFORMPRMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIAPRFORM", prCad));
}

void TOKA_ESTADOS_TCONFGIAFORMPRMGR::SetUF() { SetSiglaUF("PR"); }

TDAOFactory* TOKA_ESTADOS_TCONFGIAFORMPRMGR::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR::GetDaoTreeviewConsulta(prOwner);
  if (!FDaoCarregaTreeView) SetDaoCarregaTreeView(CreateMGR(this, false));
  return FDaoCarregaTreeView;
}

TOKA_ESTADOS_TCONFGIAFORMRJMGR* TOKA_ESTADOS_TCONFGIAFORMRJMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAFORMRJMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIARJFORM", prCad));
}

void TOKA_ESTADOS_TCONFGIAFORMRJMGR::SetUF() { SetSiglaUF("RJ"); }

TDAOFactory* TOKA_ESTADOS_TCONFGIAFORMRJMGR::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR::GetDaoTreeviewConsulta(prOwner);
  if (!FDaoCarregaTreeView) SetDaoCarregaTreeView(CreateMGR(this, false));
  return FDaoCarregaTreeView;
}

TOKA_ESTADOS_TCONFGIAFORMRNMGR* TOKA_ESTADOS_TCONFGIAFORMRNMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAFORMRNMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIARNFORM", prCad));
}

void TOKA_ESTADOS_TCONFGIAFORMRNMGR::SetUF() { SetSiglaUF("RN"); }

TDAOFactory* TOKA_ESTADOS_TCONFGIAFORMRNMGR::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR::GetDaoTreeviewConsulta(prOwner);
  if (!FDaoCarregaTreeView) SetDaoCarregaTreeView(CreateMGR(this, false));
  return FDaoCarregaTreeView;
}

TOKA_ESTADOS_TCONFGIAFORMROMGR* TOKA_ESTADOS_TCONFGIAFORMROMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAFORMROMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIAROFORM", prCad));
}

void TOKA_ESTADOS_TCONFGIAFORMROMGR::SetUF() { SetSiglaUF("RO"); }

TDAOFactory* TOKA_ESTADOS_TCONFGIAFORMROMGR::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR::GetDaoTreeviewConsulta(prOwner);
  if (!FDaoCarregaTreeView) SetDaoCarregaTreeView(CreateMGR(this, false));
  return FDaoCarregaTreeView;
}

TOKA_ESTADOS_TCONFGIAFORMRSMGR* TOKA_ESTADOS_TCONFGIAFORMRSMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAFORMRSMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIARSFORM", prCad));
}

void TOKA_ESTADOS_TCONFGIAFORMRSMGR::SetUF() { SetSiglaUF("RS"); }

TDAOFactory* TOKA_ESTADOS_TCONFGIAFORMRSMGR::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR::GetDaoTreeviewConsulta(prOwner);
  if (!FDaoCarregaTreeView) SetDaoCarregaTreeView(CreateMGR(this, false));
  return FDaoCarregaTreeView;
}

TOKA_ESTADOS_TCONFGIADFFORMMGR* TOKA_ESTADOS_TCONFGIADFFORMMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIADFFORMMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIADFFORM", prCad));
}

TOKA_ESTADOS_TCONFGIADFFORMMGR* TOKA_ESTADOS_TCONFGIADFFORMMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIADFFORMMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIADFFORM", prCad, true));
}

void TOKA_ESTADOS_TCONFGIADFFORMMGR::SetUF() { SetSiglaUF("DF"); }

TDAOFactory* TOKA_ESTADOS_TCONFGIADFFORMMGR::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR::GetDaoTreeviewConsulta(prOwner);
  if (!FDaoCarregaTreeView) SetDaoCarregaTreeView(CreateMgr(this, false));
  return FDaoCarregaTreeView;
}

TOKA_ESTADOS_TCONFGIAROFORMMGR* TOKA_ESTADOS_TCONFGIAROFORMMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAROFORMMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIAROFORM", prCad));
}

TOKA_ESTADOS_TCONFGIAROFORMMGR* TOKA_ESTADOS_TCONFGIAROFORMMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAROFORMMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIAROFORM", prCad, true));
}

void TOKA_ESTADOS_TCONFGIAROFORMMGR::SetUF() { SetSiglaUF("RO"); }

TDAOFactory* TOKA_ESTADOS_TCONFGIAROFORMMGR::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR::GetDaoTreeviewConsulta(prOwner);
  if (!FDaoCarregaTreeView) SetDaoCarregaTreeView(CreateMgr(this, false));
  return FDaoCarregaTreeView;
}

void TOKA_ESTADOS_TCONFGIAROFORMMGR::getConsulta(int prCodConf, int prCodQuadro) {
  TTextoSQL w("select f.* from OKA_ESTADOS_TCONFGIAROFORM f where 1 = 1");
  if (prCodConf > 0) w << " and f.BDCODCONF = " << prCodConf;
  if (prCodQuadro > 0) w << " and f.BDCODQUADRO = " << prCodQuadro;
  w << " order by f.BDCODQUADRO, f.BDNUMCAMPO ";
  CommandText(w.Texto());
}

// ---- second managers and formula tables without a state of their own

TOKA_ESTADOS_TCONFGIAPRFORMMGR* TOKA_ESTADOS_TCONFGIAPRFORMMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAPRFORMMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIAPRFORM", prCad));
}

TOKA_ESTADOS_TCONFGIAPRFORMMGR* TOKA_ESTADOS_TCONFGIAPRFORMMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAPRFORMMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIAPRFORM", prCad, true));
}

void TOKA_ESTADOS_TCONFGIAPRFORMMGR::SetUF() { SetSiglaUF(""); }

TOKA_ESTADOS_TCONFGIARJFORMMGR* TOKA_ESTADOS_TCONFGIARJFORMMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIARJFORMMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIARJFORM", prCad));
}

void TOKA_ESTADOS_TCONFGIARJFORMMGR::SetUF() { SetSiglaUF(""); }

// ---- quadro tables

TOKA_ESTADOS_TCONFGIAQMSMGR* TOKA_ESTADOS_TCONFGIAQMSMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAQMSMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIAMSQ", prCad));
}

TOKA_ESTADOS_TCONFGIAQMTMGR* TOKA_ESTADOS_TCONFGIAQMTMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAQMTMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIAMTQ", prCad));
}

TOKA_ESTADOS_TCONFGIAQRNMGR* TOKA_ESTADOS_TCONFGIAQRNMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAQRNMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIARNQ", prCad));
}

TOKA_ESTADOS_TCONFGIAQRSMGR* TOKA_ESTADOS_TCONFGIAQRSMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAQRSMGR>(prOwner, uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIARSQ", prCad));
}

TOKA_ESTADOS_TCONFGIARJQMGR* TOKA_ESTADOS_TCONFGIARJQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIARJQMGR>(prOwner,
                                                   uConfiguracaoGIAEstados_::Ligacao("OKA_ESTADOS_TCONFGIARJQ", prCad));
}

}  // namespace escrita
