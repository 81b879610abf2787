// The block M adjustment and complement tables.

#include "export/efd_contribuicoes/tables/uAjustesBlocoMDBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita::contribuicoes {

namespace uAjustesBlocoMDBMGR_ {

template <class T>
T* Cria(TComponent* prOwner, const char* prTabela, bool prCad, bool prFirst0 = false) {
  auto l = LigacaoTabela(prTabela, prCad, false, false, "", std::string("tb") + prTabela);
  if (prFirst0) l.TypePost = tpFirst0;
  return CriaMgrTabela<T>(prOwner, l);
}

void Lista(TTextoSQL& w, const std::vector<int>& prCodigos) {
  for (size_t i = 0; i < prCodigos.size(); ++i) {
    if (i) w << ", ";
    w << prCodigos[i];
  }
}

// " where <alias>.BDCODEMP in (...) and <alias>.BDREFERENCIA >= ... and ... <= ..." (what applies).
void Filtro(TTextoSQL& w, const std::string& prAlias, const TFiltroAjustesBlocoM& prFiltro) {
  bool wPrimeira = true;
  auto Liga = [&] {
    if (wPrimeira)
      w << " where ";
    else
      w << " and ";
    wPrimeira = false;
  };
  if (!prFiltro.Empresas.empty()) {
    Liga();
    w.Identificador(prAlias + ".BDCODEMP") << " in (";
    Lista(w, prFiltro.Empresas);
    w << ")";
  }
  if (prFiltro.RefIni > 0) {
    Liga();
    w.Identificador(prAlias + ".BDREFERENCIA") << " >= " << prFiltro.RefIni;
  }
  if (prFiltro.RefFim > 0) {
    Liga();
    w.Identificador(prAlias + ".BDREFERENCIA") << " <= " << prFiltro.RefFim;
  }
}

}  // namespace uAjustesBlocoMDBMGR_

// ---- credit adjustments and their detail --------------------------------------------------------

TOKA_EMP_TDETAJU_M115_M515MGR* TOKA_EMP_TDETAJU_M115_M515MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TDETAJU_M115_M515MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TDETAJU_M115_M515", prCad, false, false, "BDORDEM", "tbOKA_EMP_TDETAJU_M115_M515"));
}

TOKA_EMP_TDETAJU_M115_M515MGR* TOKA_EMP_TDETAJU_M115_M515MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return uAjustesBlocoMDBMGR_::Cria<TOKA_EMP_TDETAJU_M115_M515MGR>(prOwner, "OKA_EMP_TDETAJU_M115_M515", prCad, true);
}

TOKA_EMP_TDETAJU_M115_M515MGR::~TOKA_EMP_TDETAJU_M115_M515MGR() {
  FCodEmp = nullptr;
  FChave = nullptr;
}

bool TOKA_EMP_TDETAJU_M115_M515MGR::Inicializa() {
  TOKA_EMP_TDETAJU_M115_M515::Inicializa();
  FCodEmp = nullptr;
  FChave = nullptr;
  FValorM110 = FValorM510 = FValorM115 = FValorM515 = Currency();
  return true;
}

void TOKA_EMP_TDETAJU_M115_M515MGR::Show() {
  TComponent* wDono = Owner() ? Owner()->Owner() : nullptr;
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoDetAjusteM115M515", wDono, {TObjetoTela(this)});
}

bool TOKA_EMP_TDETAJU_M115_M515MGR::ValidaValor() {
  FValorM115 = FValorM515 = Currency();
  for (First(); !Eof(); Next()) {
    FValorM115 += GetVALORPIS();
    FValorM515 += GetVALORCOFINS();
  }
  return FValorM115 == FValorM110 && FValorM515 == FValorM510;
}

TOKA_EMP_TCREDAJU_M110_M510MGR* TOKA_EMP_TCREDAJU_M110_M510MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = uAjustesBlocoMDBMGR_::Cria<TOKA_EMP_TCREDAJU_M110_M510MGR>(prOwner, "OKA_EMP_TCREDAJU_M110_M510", prCad);
  w->FDetalhe = TOKA_EMP_TDETAJU_M115_M515MGR::CreateMgr(w, prCad);
  w->FreeNotification(w->FDetalhe);
  return w;
}

TOKA_EMP_TCREDAJU_M110_M510MGR::~TOKA_EMP_TCREDAJU_M110_M510MGR() { FDetalhe = nullptr; }

bool TOKA_EMP_TCREDAJU_M110_M510MGR::Inicializa() {
  TOKA_EMP_TCREDAJU_M110_M510::Inicializa();
  FDetalhe = nullptr;
  FBloqClienteInformarChave = true;
  return true;
}

void TOKA_EMP_TCREDAJU_M110_M510MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TCREDAJU_M110_M510::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDetalhe) FDetalhe = nullptr;
}

int TOKA_EMP_TCREDAJU_M110_M510MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TCREDAJU_M110_M510(prCodEmp, prChave, prQtdChave);
}

void TOKA_EMP_TCREDAJU_M110_M510MGR::GetConsulta(const std::vector<int>& prCodEmp) {
  TTextoSQL w("select lan.*, (cre.BDCODEXPCRE || ' - ' || cre.BDDESCRICAO) BDDESCRICAOCRED,"
              " (aju.BDCODAJUEXP || ' - ' || aju.BDDESCAJUEFDC) BDDESCAJU, scp.BDDESCSCP"
              " from OKA_EMP_TCREDAJU_M110_M510 lan"
              " left join OKA_BASE_TTAB_4_3_6 cre on (cre.BDCODCRE_4_3_6 = lan.BDCODCRE_4_3_6)"
              " left join OKA_BASE_TTABCODAJUEFDC aju on (aju.BDCODAJUEFDC = lan.BDCODAJUEFDC)"
              " left join TEMPRESAS_SCP scp on (scp.BDCODEMP = lan.BDCODEMP and scp.BDCODSCP = lan.BDCODSCP and"
              " scp.BDREFEMP = lan.BDREFSOC)");
  uAjustesBlocoMDBMGR_::Filtro(w, "lan", TFiltroAjustesBlocoM{prCodEmp});
  w << " order by lan.BDCODEMP, lan.BDREFERENCIA, lan.BDCHAVE";
  CommandText(w.Texto());
}

// ---- cooperatives -------------------------------------------------------------------------------

TOKA_EMP_TSOCCOOPM211M611MGR* TOKA_EMP_TSOCCOOPM211M611MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return uAjustesBlocoMDBMGR_::Cria<TOKA_EMP_TSOCCOOPM211M611MGR>(prOwner, "OKA_EMP_TSOCCOOPM211M611", prCad);
}

TOKA_EMP_TSOCCOOPM211M611MGR* TOKA_EMP_TSOCCOOPM211M611MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return uAjustesBlocoMDBMGR_::Cria<TOKA_EMP_TSOCCOOPM211M611MGR>(prOwner, "OKA_EMP_TSOCCOOPM211M611", prCad, true);
}

bool TOKA_EMP_TSOCCOOPM211M611MGR::Inicializa() {
  TOKA_EMP_TSOCCOOPM211M611::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_EMP_TSOCCOOPM211M611MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TSOCCOOPM211M611(prCodEmp, prChave, prQtdChave);
}

void TOKA_EMP_TSOCCOOPM211M611MGR::GetConsulta(const TFiltroAjustesBlocoM& prFiltro) {
  TTextoSQL w("select lan.*, (cs.BDCODCSOCIALEXP || ' - ' || cs.BDDESCRICAO) BDDESCCODCSOCIAL,"
              " (coop.BDTIPOSOCEXP || ' - ' || coop.BDDESCRICAO) BDDESCTIPOSOCCOOP, scp.BDDESCSCP"
              " from OKA_EMP_TSOCCOOPM211M611 lan"
              " left join OKA_BASE_TTABCSOCIAL_4_3_5 cs on (cs.BDCODCSOCIAL = lan.BDCODCSOCIAL)"
              " left join OKA_BASE_TTABINDTIPOCOOP coop on (coop.BDTIPOSOCCOOP = lan.BDTIPOSOCCOOP)"
              " left join TEMPRESAS_SCP scp on (scp.BDCODEMP = lan.BDCODEMP and scp.BDCODSCP = lan.BDCODSCP and"
              " scp.BDREFEMP = lan.BDREFSOC)");
  uAjustesBlocoMDBMGR_::Filtro(w, "lan", prFiltro);
  w << " order by lan.BDCODEMP, lan.BDREFERENCIA, lan.BDCHAVE";
  CommandText(w.Texto());
}

// ---- base adjustments ---------------------------------------------------------------------------

TOKA_EMP_TLANAJUM215_M615MGR* TOKA_EMP_TLANAJUM215_M615MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return uAjustesBlocoMDBMGR_::Cria<TOKA_EMP_TLANAJUM215_M615MGR>(prOwner, "OKA_EMP_TLANAJUM215_M615", prCad);
}

bool TOKA_EMP_TLANAJUM215_M615MGR::Inicializa() {
  TOKA_EMP_TLANAJUM215_M615::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_EMP_TLANAJUM215_M615MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TLANAJUM215_M615(prCodEmp, prChave, prQtdChave);
}

void TOKA_EMP_TLANAJUM215_M615MGR::GetConsulta(const TFiltroAjustesBlocoM& prFiltro) {
  TTextoSQL w("select lan.BDCODEMP, lan.BDCHAVE, lan.BDCODCSOCIAL, lan.BDCOD_AJ_BC, lan.BDREFERENCIA, lan.BDALIQPIS,"
              " lan.BDALIQCOFINS, lan.BDVL_AJ_BC_PIS, lan.BDVL_AJ_BC_COFINS, lan.BDNUMDOC, lan.BDDESCR_AJ_BC,"
              " lan.BDDT_REF_AJU, lan.BDINFO_COMPL, lan.BDCODTPLA, lan.BDCODSCP, lan.BDTIPOPROD,"
              " (cs.BDCODCSOCIALEXP || ' - ' || cs.BDDESCRICAO) BDDESCCSOCIAL, aj.BDCOD_AJ_BC_EXP,"
              " (aj.BDCOD_AJ_BC_EXP || ' - ' || aj.BDDESCRICAO) BDDESCAJUBC, scp.BDDESCSCP,"
              " case when lan.BDIND_AJ_BC = 0 then '0 - Ajuste de redução' else '1 - Ajuste de acréscimo' end"
              " BDIND_AJ_BC, pla.BDNOMTPLA BDNOMCTA"
              " from OKA_EMP_TLANAJUM215_M615 lan"
              " left join OKA_BASE_TTABCSOCIAL_4_3_5 cs on (cs.BDCODCSOCIAL = lan.BDCODCSOCIAL)"
              " left join OKA_BASE_TTABAJU_4_3_18 aj on (aj.BDCOD_AJ_BC = lan.BDCOD_AJ_BC)"
              " left join TEMPRESAS_SCP scp on (scp.BDCODEMP = lan.BDCODEMP and scp.BDCODSCP = lan.BDCODSCP and"
              " scp.BDREFEMP = lan.BDREFSOC)"
              " left join PLANOS_TPLA pla on (pla.BDCODPLAPADRAO = lan.BDCODPLAPADRAO and pla.BDCODTPLA = lan.BDCODTPLA)");
  uAjustesBlocoMDBMGR_::Filtro(w, "lan", prFiltro);
  w << " order by lan.BDCODEMP, lan.BDREFERENCIA, lan.BDCHAVE";
  CommandText(w.Texto());
}

// ---- deferrals ----------------------------------------------------------------------------------

TOKA_EMP_TINFADIDEFM230630MGR* TOKA_EMP_TINFADIDEFM230630MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return uAjustesBlocoMDBMGR_::Cria<TOKA_EMP_TINFADIDEFM230630MGR>(prOwner, "OKA_EMP_TINFADIDEFM230630", prCad);
}

TOKA_EMP_TINFADIDEFM230630MGR* TOKA_EMP_TINFADIDEFM230630MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return uAjustesBlocoMDBMGR_::Cria<TOKA_EMP_TINFADIDEFM230630MGR>(prOwner, "OKA_EMP_TINFADIDEFM230630", prCad, true);
}

bool TOKA_EMP_TINFADIDEFM230630MGR::Inicializa() {
  TOKA_EMP_TINFADIDEFM230630::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_EMP_TINFADIDEFM230630MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TINFADIDEFM230630(prCodEmp, prChave, prQtdChave);
}

void TOKA_EMP_TINFADIDEFM230630MGR::GetConsulta(const TFiltroAjustesBlocoM& prFiltro) {
  TTextoSQL w("select lan.*, (cs.BDCODCSOCIALEXP || ' - ' || cs.BDDESCRICAO) BDDESCCSOCIAL, ter.BDNOME BDTERDESC,"
              " (cre.BDCODEXPCRE || ' - ' || cre.BDDESCRICAO) BDDESCNATDEF, scp.BDDESCSCP"
              " from OKA_EMP_TINFADIDEFM230630 lan"
              " left join OKA_BASE_TTABCSOCIAL_4_3_5 cs on (cs.BDCODCSOCIAL = lan.BDCODCSOCIAL)"
              " left join VW_TTERCEIRO_SIMPLES ter on (ter.BDCODTER = lan.BDCODTER)"
              " left join OKA_BASE_TTAB_4_3_6 cre on (cre.BDCODCRE_4_3_6 = lan.BDCODCRE_4_3_6)"
              " left join TEMPRESAS_SCP scp on (scp.BDCODEMP = lan.BDCODEMP and scp.BDCODSCP = lan.BDCODSCP and"
              " scp.BDREFEMP = lan.BDREFSOC)");
  uAjustesBlocoMDBMGR_::Filtro(w, "lan", prFiltro);
  w << " order by lan.BDCODEMP, lan.BDREFERENCIA, lan.BDCHAVE";
  CommandText(w.Texto());
}

TOKA_EMP_TINFADIDEFM300M700MGR* TOKA_EMP_TINFADIDEFM300M700MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return uAjustesBlocoMDBMGR_::Cria<TOKA_EMP_TINFADIDEFM300M700MGR>(prOwner, "OKA_EMP_TINFADIDEFM300M700", prCad);
}

TOKA_EMP_TINFADIDEFM300M700MGR* TOKA_EMP_TINFADIDEFM300M700MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return uAjustesBlocoMDBMGR_::Cria<TOKA_EMP_TINFADIDEFM300M700MGR>(prOwner, "OKA_EMP_TINFADIDEFM300M700", prCad, true);
}

bool TOKA_EMP_TINFADIDEFM300M700MGR::Inicializa() {
  TOKA_EMP_TINFADIDEFM300M700::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_EMP_TINFADIDEFM300M700MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TINFADIDEFM300M700(prCodEmp, prChave, prQtdChave);
}

void TOKA_EMP_TINFADIDEFM300M700MGR::GetConsulta(const TFiltroAjustesBlocoM& prFiltro) {
  TTextoSQL w("select lan.*, (cs.BDCODCSOCIALEXP || ' - ' || cs.BDDESCRICAO) BDDESCCSOCIAL,"
              " (nat.BDCODNATDEFEXP || ' - ' || nat.BDDESCRICAO) BDDESCNATDEF,"
              " (coalesce(lan.BDVLRCONTRIPIS, 0) - coalesce(lan.BDVLRCREPIS, 0)) BDContriRecPis,"
              " (coalesce(lan.BDVLRCONTRICOFINS, 0) - coalesce(lan.BDVLRCRECOFINS, 0)) BDContriRecCOF, scp.BDDESCSCP"
              " from OKA_EMP_TINFADIDEFM300M700 lan"
              " left join OKA_BASE_TTABCSOCIAL_4_3_5 cs on (cs.BDCODCSOCIAL = lan.BDCODCSOCIAL)"
              " left join OKA_BASE_TTABNATCREDEF nat on (nat.BDCODNATDEF = lan.BDCODNATDEF)"
              " left join TEMPRESAS_SCP scp on (scp.BDCODEMP = lan.BDCODEMP and scp.BDCODSCP = lan.BDCODSCP and"
              " scp.BDREFEMP = lan.BDREFSOC)");
  uAjustesBlocoMDBMGR_::Filtro(w, "lan", prFiltro);
  w << " order by lan.BDCODEMP, lan.BDREFERENCIA, lan.BDCHAVE";
  CommandText(w.Texto());
}

// ---- F700 deductions ----------------------------------------------------------------------------

TOKA_EMP_TORIDEDF700MGR* TOKA_EMP_TORIDEDF700MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return uAjustesBlocoMDBMGR_::Cria<TOKA_EMP_TORIDEDF700MGR>(prOwner, "OKA_EMP_TORIDEDF700", prCad);
}

TOKA_EMP_TORIDEDF700MGR* TOKA_EMP_TORIDEDF700MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return uAjustesBlocoMDBMGR_::Cria<TOKA_EMP_TORIDEDF700MGR>(prOwner, "OKA_EMP_TORIDEDF700", prCad, true);
}

bool TOKA_EMP_TORIDEDF700MGR::Inicializa() {
  TOKA_EMP_TORIDEDF700::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_EMP_TORIDEDF700MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TORIDEDF700(prCodEmp, prChave, prQtdChave);
}

void TOKA_EMP_TORIDEDF700MGR::GetConsulta(const TFiltroAjustesBlocoM& prFiltro) {
  TTextoSQL w("select lan.*, (ori.BDCODORIGDED || ' - ' || ori.BDDESCRICAODED) BDORIGEMDESC, ter.BDNOME BDTERDESC,"
              " (nat.BDINDNATDEDEXP || ' - ' || nat.BDDESCRICAO) BDNATDEDDESC"
              " from OKA_EMP_TORIDEDF700 lan"
              " left join OKA_BASE_TTABINDORIDED ori on (ori.BDORIGEMDED = lan.BDORIGEMDED)"
              " left join VW_TTERCEIRO_SIMPLES ter on (ter.BDCODTER = lan.BDCODTER)"
              " left join OKA_BASE_TTABINDNATDED nat on (nat.BDINDNATDED = lan.BDINDNATDED)");
  uAjustesBlocoMDBMGR_::Filtro(w, "lan", prFiltro);
  w << " order by lan.BDCODEMP, lan.BDREFERENCIA, lan.BDCHAVE";
  CommandText(w.Texto());
}

}  // namespace escrita::contribuicoes
