// Plan headers and link rows of the state adjustment-code plans.

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"

namespace escrita {

bool FlagPlanoCAT(const std::string& prTexto) { return SameText(Trim(prTexto), "TRUE"); }

namespace uOKA_BASE_TPLANOCATPadrao_ {

std::unique_ptr<TYKMetodosClient> MetodosPlanoCAT(TDAOFactory& prDAO) {
  return TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&prDAO.Conexao());
}

}  // namespace uOKA_BASE_TPLANOCATPadrao_
using namespace uOKA_BASE_TPLANOCATPadrao_;

// ---- headers ------------------------------------------------------------------------------------

int TOKA_BASE_TPLANOCATPadrao::GetCODPLACAT() { return FieldByName(FFieldCodPlaCat).AsInteger(); }
void TOKA_BASE_TPLANOCATPadrao::SetCODPLACAT(int prValor) { FieldByName(FFieldCodPlaCat).SetAsInteger(prValor); }

bool TOKA_BASE_TPLANOCATPadrao::Inicializa() {
  TDAOFactory::Inicializa();
  FTabelaPlano.clear();
  FTabelaAcoes.clear();
  FTabelaAcoesVinc.clear();
  FFieldCodPlaCat.clear();
  return true;
}

void TOKA_BASE_TPLANOCATPadrao::DefineTabelas(const char* prPlano, const char* prAcoes, const char* prVinc,
                                              const char* prCampo) {
  FTabelaPlano = prPlano;
  FTabelaAcoes = prAcoes;
  FTabelaAcoesVinc = prVinc;
  FFieldCodPlaCat = prCampo;
}

void TOKA_BASE_TPLANOCATPadrao::Select_Consulta() {
  TTextoSQL w("SELECT BDCODPLACATSP, BDDESCRICAO, BDPLANODEFAULT, BDREADONLY FROM ");
  w.Identificador(FTabelaPlano);
  CommandText(w.Texto());
}

bool TOKA_BASE_TPLANOCATPadrao::GetTemPlanoPadrao(int prPlano) {
  TTextoSQL w("SELECT ");
  w.Identificador(FFieldCodPlaCat) << " FROM ";
  w.Identificador(FTabelaPlano) << " WHERE UPPER(BDPLANODEFAULT) = 'TRUE'";
  if (prPlano > 0) {
    w << " AND ";
    w.Identificador(FFieldCodPlaCat) << " <> " << prPlano;
  }
  TSQLMGR* m = getSQLMgr_do_Pool();
  try {
    m->CommandText(w.Texto());
    const bool r = !m->IsEmpty();
    devolveSQLMgr_Pool(m);
    return r;
  } catch (...) {
    devolveSQLMgr_Pool(m);
    throw;
  }
}

TOKA_BASE_TPLANOCATSPMGR* TOKA_BASE_TPLANOCATSPMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrPlanoCAT<TOKA_BASE_TPLANOCATSPMGR>(prOwner, "OKA_BASE_TPLANOCATSP", prCad, false);
}
bool TOKA_BASE_TPLANOCATSPMGR::Inicializa() {
  TOKA_BASE_TPLANOCATPadrao::Inicializa();
  DefineTabelas("OKA_BASE_TPLANOCATSP", "OKA_BASE_TPLANOACOESCATSP", "OKA_BASE_TVINCPLANOCATSP", "bdCODPLACATSP");
  return true;
}
int TOKA_BASE_TPLANOCATSPMGR::GetChaveServidor(int prChave, int prQtdChave) {
  return MetodosPlanoCAT(*this)->GetChave_OKA_BASE_TPLANOCATSP(prChave, prQtdChave);
}

TOKA_BASE_TPLANOSEFSCMGR* TOKA_BASE_TPLANOSEFSCMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrPlanoCAT<TOKA_BASE_TPLANOSEFSCMGR>(prOwner, "OKA_BASE_TPLANOSEFSC", prCad, false);
}
bool TOKA_BASE_TPLANOSEFSCMGR::Inicializa() {
  TOKA_BASE_TPLANOCATPadrao::Inicializa();
  DefineTabelas("OKA_BASE_TPLANOSEFSC", "OKA_BASE_TPLANOACOESSEFSC", "OKA_BASE_TVINCPLANOSEFSC", "bdCODPLASEFSC");
  return true;
}
int TOKA_BASE_TPLANOSEFSCMGR::GetChaveServidor(int prChave, int prQtdChave) {
  return MetodosPlanoCAT(*this)->GetChave_OKA_BASE_TPLANOSEFSC(prChave, prQtdChave);
}
void TOKA_BASE_TPLANOSEFSCMGR::SelectConsulta() {
  CommandText(
      "SELECT BDCODPLASEFSC, BDDESCRICAO, BDPLANODEFAULT, bdAJUSTEPRODUTO, BDREADONLY, BDFILTROPRODUTO FROM "
      "OKA_BASE_TPLANOSEFSC");
}

TOKA_BASE_TPLANOC177MGR* TOKA_BASE_TPLANOC177MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrPlanoCAT<TOKA_BASE_TPLANOC177MGR>(prOwner, "OKA_BASE_TPLANOC177", prCad, false);
}
bool TOKA_BASE_TPLANOC177MGR::Inicializa() {
  TOKA_BASE_TPLANOCATPadrao::Inicializa();
  DefineTabelas("OKA_BASE_TPLANOC177", "OKA_BASE_TPLANOACOESC177", "OKA_BASE_TVINCPLANOC177", "BDCODPLAC177");
  return true;
}
int TOKA_BASE_TPLANOC177MGR::GetChaveServidor(int prChave, int prQtdChave) {
  return MetodosPlanoCAT(*this)->GetChave_OKA_BASE_TPLANOC177(prChave, prQtdChave);
}
void TOKA_BASE_TPLANOC177MGR::SelectConsulta() {
  CommandText("SELECT BDCODPLAC177,BDDESCRICAO,BDREADONLY,BDPLANODEFAULT FROM OKA_BASE_TPLANOC177");
}

TOKA_BASE_TPLANOAJUSTEMGR* TOKA_BASE_TPLANOAJUSTEMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrPlanoCAT<TOKA_BASE_TPLANOAJUSTEMGR>(prOwner, "OKA_BASE_TPLANOAJUSTE", prCad, false);
}
TOKA_BASE_TPLANOAJUSTEMGR* TOKA_BASE_TPLANOAJUSTEMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMgrPlanoCAT<TOKA_BASE_TPLANOAJUSTEMGR>(prOwner, "OKA_BASE_TPLANOAJUSTE", prCad, true);
}
bool TOKA_BASE_TPLANOAJUSTEMGR::Inicializa() {
  TOKA_BASE_TPLANOCATPadrao::Inicializa();
  DefineTabelas("OKA_BASE_TPLANOAJUSTE", "OKA_BASE_TPLANOACOESAJUSTE", "OKA_BASE_TVINCACAOAJUSTE", "BDCODPLAAJUSTE");
  FBloqClienteInformarChave = true;
  return true;
}
int TOKA_BASE_TPLANOAJUSTEMGR::GetChaveServidor(int /*prChave*/, int prQtdChave) {
  return dmKVTConnection()->GetChaveDoServidor("OKA_BASE_TPLANOAJUSTE", {}, {}, "BDCODPLAAJUSTE", prQtdChave);
}
void TOKA_BASE_TPLANOAJUSTEMGR::Select_Consulta() {
  CommandText(
      "SELECT BDCODPLAAJUSTE, BDDESCRICAO, CAST(BDPLANODEFAULT AS VARCHAR(5)) AS BDPLANODEFAULT, "
      "CAST(BDAJUSTEPRODUTO AS VARCHAR(5)) AS BDAJUSTEPRODUTO FROM OKA_BASE_TPLANOAJUSTE");
}

// ---- link rows ----------------------------------------------------------------------------------

int TOKA_BASE_TVINCPLANOCATPadrao::GetCODPLACAT() { return FieldByName(FFieldCodPlaCat).AsInteger(); }
void TOKA_BASE_TVINCPLANOCATPadrao::SetCODPLACAT(int prValor) { FieldByName(FFieldCodPlaCat).SetAsInteger(prValor); }

bool TOKA_BASE_TVINCPLANOCATPadrao::Inicializa() {
  FFieldCodPlaCat.clear();
  FSLInsert = nullptr;
  TDAOFactory::Inicializa();
  return true;
}

namespace uOKA_BASE_TPLANOCATPadrao_ {

// The consultation of the links of one action: the base columns, plus the product and NCM
// (prProduto) and the participant at a reference (prReferencia > 0).
TTextoSQL ConsultaVinculos(const TDAOFactory& prDAO, const std::string& prCampo, int prCodPla, int prChave,
                           bool prProduto, int prReferencia) {
  TTextoSQL w(
      " SELECT (SELECT * FROM SP_SET_MASK('9.999-999', VINC.BDCODNAT)) BDCODNAT, CST.BDCSTICMS AS BDCODCST, "
      "NAT.BDNOMENAT, CST.BDDESCSTICMS");
  if (prProduto) w << ", PRO.BDDESCRICAOUNICA, VINC.BDCODPROD, VINC.BDNCMPROD, NCM.BDNOMENCM";
  if (prReferencia > 0) {
    w << ", VINC.BDCODTER, (SELECT FIRST 1 T.BDCGCTER FROM SP_CONSULTA_TERCEIROREF(" << prReferencia
      << ", VINC.BDCODTER) T) AS BDCGCTER, (SELECT FIRST 1 T.BDNOMETER FROM SP_CONSULTA_TERCEIROREF(" << prReferencia
      << ", VINC.BDCODTER) T) AS BDNOMETER";
  }
  w << " FROM ";
  w.Identificador(prDAO.GetTableNamePhysicist()) << " VINC"
    << " LEFT OUTER JOIN OKA_BASE_TNATOP NAT ON (NAT.BDCODNAT = VINC.BDCODNAT)"
    << " LEFT OUTER JOIN OKA_BASE_TTABCSTICMS CST ON (CST.BDCODCSTICMS = VINC.BDCODCST)";
  if (prProduto)
    w << " LEFT OUTER JOIN TCADPRO PRO ON (PRO.BDCODPROD = VINC.BDCODPROD)"
      << " LEFT OUTER JOIN TNCM NCM ON (NCM.BDNCMPROD = VINC.BDNCMPROD)";
  w << " WHERE VINC.";
  w.Identificador(prCampo) << " = " << prCodPla << " AND VINC.BDCHAVE = " << prChave << " ORDER BY VINC.BDORDEM";
  return w;
}

}  // namespace uOKA_BASE_TPLANOCATPadrao_

void TOKA_BASE_TVINCPLANOCATPadrao::GetConsulta(int prCodPla, int prChave) {
  CommandText(ConsultaVinculos(*this, FFieldCodPlaCat, prCodPla, prChave, false, 0).Texto());
}

#define KVT_VINC_CRIACAO(Classe, Base, Campo)                                                         \
  Classe* Classe::CreateMgr(TComponent* prOwner, bool prCad) {                                        \
    return CriaMgrPlanoCAT<Classe>(prOwner, Tabela##Classe, prCad, false);                                 \
  }                                                                                                   \
  Classe* Classe::CreateMgrFirst0(TComponent* prOwner, bool prCad) {                                  \
    return CriaMgrPlanoCAT<Classe>(prOwner, Tabela##Classe, prCad, true);                                  \
  }

namespace uOKA_BASE_TPLANOCATPadrao_ {
constexpr const char* TabelaTOKA_BASE_TVINCPLANOCATSPMGR = "OKA_BASE_TVINCPLANOCATSP";
constexpr const char* TabelaTOKA_BASE_TVINCPLANOSEFSCMGR = "OKA_BASE_TVINCPLANOSEFSC";
constexpr const char* TabelaTOKA_BASE_TVINCPLANOC177MGR = "OKA_BASE_TVINCPLANOC177";
constexpr const char* TabelaTOKA_BASE_TVINCACAOAJUSTEMGR = "OKA_BASE_TVINCACAOAJUSTE";
}  // namespace uOKA_BASE_TPLANOCATPadrao_

KVT_VINC_CRIACAO(TOKA_BASE_TVINCPLANOCATSPMGR, , )
KVT_VINC_CRIACAO(TOKA_BASE_TVINCPLANOSEFSCMGR, , )
KVT_VINC_CRIACAO(TOKA_BASE_TVINCPLANOC177MGR, , )
KVT_VINC_CRIACAO(TOKA_BASE_TVINCACAOAJUSTEMGR, , )
#undef KVT_VINC_CRIACAO

bool TOKA_BASE_TVINCPLANOCATSPMGR::Inicializa() {
  TOKA_BASE_TVINCPLANOCATPadrao::Inicializa();
  SetFieldCodPlaCat("BDCODPLACATSP");
  return true;
}
bool TOKA_BASE_TVINCPLANOSEFSCMGR::Inicializa() {
  TOKA_BASE_TVINCPLANOCATPadrao::Inicializa();
  SetFieldCodPlaCat("BDCODPLASEFSC");
  return true;
}
void TOKA_BASE_TVINCPLANOSEFSCMGR::GetConsulta(int prCodPla, int prChave) {
  CommandText(ConsultaVinculos(*this, FieldCodPlaCat(), prCodPla, prChave, true, 0).Texto());
}
bool TOKA_BASE_TVINCPLANOC177MGR::Inicializa() {
  TOKA_BASE_TVINCPLANOCATPadrao::Inicializa();
  SetFieldCodPlaCat("BDCODPLAC177");
  return true;
}
bool TOKA_BASE_TVINCACAOAJUSTEMGR::Inicializa() {
  TOKA_BASE_TVINCPLANOCATPadrao::Inicializa();
  SetFieldCodPlaCat("BDCODPLAAJUSTE");
  FBloqClienteInformarChave = true;
  FSLInsertAjuste = nullptr;
  return true;
}
void TOKA_BASE_TVINCACAOAJUSTEMGR::GetConsulta(int prCodPla, int prChave) {
  const int wRef = FReferencia > 0 ? FReferencia : 999999;  // without a reference: the latest data
  CommandText(ConsultaVinculos(*this, FieldCodPlaCat(), prCodPla, prChave, true, wRef).Texto());
}

}  // namespace escrita
