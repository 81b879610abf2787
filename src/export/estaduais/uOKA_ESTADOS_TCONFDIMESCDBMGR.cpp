#include "export/estaduais/uOKA_ESTADOS_TCONFDIMESCDBMGR.h"

#include <memory>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

// ---- plans

TOKA_ESTADOS_TCONFDIMEMGR* TOKA_ESTADOS_TCONFDIMEMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFDIMEMGR>(prOwner, LigacaoTabela("OKA_ESTADOS_TCONFDIMESC", prCad));
}

void TOKA_ESTADOS_TCONFDIMEMGR::getConsulta() {
  CommandText(
      " select BDCODCONFDIMESC,  BDDESCCONF, CONF.BDREADONLY, CONF.BDCODIMP,  IMP.BDDESCIMP, r.bddescregapu  from "
      "OKA_ESTADOS_TCONFDIMESC CONF left outer join OKA_BASE_TEMPPARESTSCRA r on r.bdcodregapu = CONF.bdcodregapu  "
      "left outer join TIMPOSTO IMP on IMP.BDCODIMP = CONF.BDCODIMP  order by BDCODCONFDIMESC");
}

// ---- formula tables of quadros 12 and 46

bool TOKA_ESTADOS_TCONFDIMEFQPADRAOMGR::getExisteCampo(const Variant& prPlano, const Variant& prCampo) {
  if (prPlano.IsNull() || prCampo.IsNull()) return false;
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->SetConexao(&Conexao());
  TTextoSQL s("select first 1 BDCODQDIME from ");
  s.Identificador(Tabela()) << " where BDCODCONFDIMESC = " << prPlano.AsInt64Def() << " and ";
  s.Identificador(CampoNumero()) << " = " << prCampo.AsInt64Def();
  w->CommandText(s.Texto());
  if (w->IsEmpty()) return false;
  DlgInfOk("Número do campo não pode ser utilizado, por ja existir no quadro " +
           std::to_string(w->CampoInteiro("BDCODQDIME")) + ".");
  return true;
}

void TOKA_ESTADOS_TCONFDIMEFQPADRAOMGR::Show(TComponent* prOwner) {
  TPackagesUtil::CarregaFormParamsObj(Tela(), prOwner, {TObjetoTela(this)});
}

TOKA_ESTADOS_TCONFDIMEFQ12MGR* TOKA_ESTADOS_TCONFDIMEFQ12MGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFDIMEFQ12MGR>(prOwner, LigacaoTabela("OKA_ESTADOS_TCONFDIMEFQ12", prCad));
}

void TOKA_ESTADOS_TCONFDIMEFQ12MGR::getConfDimeQ12(const TTextoSQL& prWhere) {
  TTextoSQL w("select f.*, i.bddescricao from OKA_ESTADOS_TCONFDIMEFQ12 f left outer join titemconfigonline i on "
              "(i.bdcoditemonline = f.bdcoditemonline)");
  w << prWhere << " order by f.BDCODCONFDIMESC";
  CommandText(w.Texto());
}

TOKA_ESTADOS_TCONFDIMEFQ46MGR* TOKA_ESTADOS_TCONFDIMEFQ46MGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFDIMEFQ46MGR>(prOwner, LigacaoTabela("OKA_ESTADOS_TCONFDIMEFQ46", prCad));
}

void TOKA_ESTADOS_TCONFDIMEFQ46MGR::getConsultaConfDimeFQ46(const TTextoSQL& prWhere) {
  TTextoSQL w("select f.BDCODCONFDIMESC,  f.BDCODQDIME,  f.BDNUMCAMPODIMEQ46,  f.BDNUMITEM,  f.BDDESCFORMDIMEQ46,  "
              "f.BDORIGEMDIMEQ46,   f.BDCAMPOINATIVO,  i.bddescricao from OKA_ESTADOS_TCONFDIMEFQ46 f left outer join "
              "titemconfigonline i on (i.bdcoditemonline = f.bdcoditemonline)");
  w << prWhere << " order by f.BDCODCONFDIMESC";
  CommandText(w.Texto());
}

}  // namespace escrita
