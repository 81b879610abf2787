/*
 * Builds the managers of the C110 complementary information and of the rows under it, for exits
 * and for incoming entries. The factories share Cria, which turns the flags into a table binding:
 * import mode, optionally on the session table, or memory mode with an order column. The two C110
 * factories create their children with themselves as owner, register each as an aggregate and keep
 * a typed pointer to it. Imports outside large-file mode may replace the query with an empty
 * structure that adds work columns. For exits, findings are read back by ConsultaRevisao, and the
 * C115 manager also checks its two participants row by row.
 */
#include "entries/sped/OKA_EMP_TMOVSAIINFCOM.h"

#include <memory>

#include "core/uTERCEIROMGR.h"
#include "entries/sped/OKA_EMP_TMOVCUPREF_PADRAO.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace infcomtipos {

// The binding of a per-kind manager: data module by prModuloCad, import mode with prIntegracao
// (the session table in large-file mode, flushed in packets of 2000), else memory mode numbering
// prOrdem.
template <class T>
T* Cria(TComponent* prOwner, const std::string& prTabela, bool prModuloCad, bool prIntegracao, bool prHuge,
        const std::string& prOrdem) {
  // Large-file mode counts only inside an import: prHuge true with prIntegracao false still binds
  // the ordinary table. Managers are therefore asked for their effective mode later, instead of
  // trusting the parameter.
  const bool wHuge = prHuge && prIntegracao;
  // The order column is handed over only outside imports, so an importing manager does not get its
  // rows numbered through this binding.
  auto l = LigacaoTabela(prTabela, prModuloCad, prIntegracao, wHuge, prIntegracao ? "" : prOrdem, "", 2000);
  return CriaMgrTabela<T>(prOwner, l);
}

// The empty structure of an import: the table's columns and the work columns given.
std::string Estrutura(const std::string& prTabela, const std::string& prExtras) {
  // Both arguments are pasted into the SQL as they come, and the callers here pass fixed text.
  // prExtras must hold at least one column, or the comma before it leaves a broken select list.
  return "select " + prTabela + ".*, " + prExtras + " from " + prTabela + " where bdCODEMP is null";
}

// The casts give each null column a type and width, so that the importer can fill it: bdNOMETER,
// for example, takes up to 100 characters. Only the exits use this list; the incoming C113 factory
// spells out its own, which has no BDCNPJ.
const char* const cExtrasC113 =
    "cast(null as integer) as bdALTCODTER, cast(null as varchar(100)) as bdNOMETER, cast(null as varchar(2)) as "
    "BDDOCFIS, cast(null as varchar(255)) as BDDESCDOCFIS, cast(null as varchar(18)) as BDCNPJ";

// The review query of one register of exits (session S, inconsistency type T).
std::string ConsultaRevisao(int prSessao, int prTipo, const std::string& prChaves, const std::string& prDescricao) {
  // The two text arguments follow different comma rules. prChaves comes without a final comma,
  // because one is added here, while prDescricao must end with its own, because the mov columns
  // follow it directly. With session 12 and type 6 the text ends in "WHERE I.BDSESSAO = 12 AND
  // I.BDTIPOINCON = 6". The inner joins leave out a finding whose exit is not staged in the same
  // session.
  return "SELECT " + prChaves + ", " + prDescricao +
         " mov.BDCHAVENFE, mov.BDMODELO, 'SAI' AS PREFMOV, mov.bdSERIE, mov.BDNUMDOCINI, mov.BDDATAEMISSAO "
         "FROM OKA_INCON_TMOVSAI I "
         "JOIN TINCONSISTENCIAS INCO ON (INCO.BDCODINCONSISTENCIA = I.BDCODINCONSISTENCIA) "
         "   JOIN TMP_OKA_EMP_TMOVSAI_TEMP mov ON(mov.BDCODEMP = I.BDCODEMP AND mov.BDCHAVE = I.BDCHAVE AND "
         "mov.BDSESSAO = I.BDSESSAO) "
         "WHERE I.BDSESSAO = " + std::to_string(prSessao) + " AND I.BDTIPOINCON = " + std::to_string(prTipo);
}

}  // namespace infcomtipos

using infcomtipos::Cria;
using infcomtipos::Estrutura;

// ---- C111 -------------------------------------------------------------------------------------

TOKA_EMP_TMOVSAIPROREFMGR* TOKA_EMP_TMOVSAIPROREFMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                bool prHugeFileForTpIntegracao) {
  // An import forces the editing module here even with prCad false; the other factories in this
  // group pass prCad unchanged.
  auto* w = Cria<TOKA_EMP_TMOVSAIPROREFMGR>(prOwner, "OKA_EMP_TMOVSAIPROREF", prCad || prIntegracao, prIntegracao,
                                            prHugeFileForTpIntegracao, "bdORDEMPROREF");
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

bool TOKA_EMP_TMOVSAIPROREFMGR::Inicializa() { return TOKA_EMP_TMOVPROREF_PADRAOMGR::Inicializa(); }

TOKA_EMP_TMOVENTPROREFMGR* TOKA_EMP_TMOVENTPROREFMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao) {
  // The fixed false rules out the session table, as in the other incoming factories that go
  // through Cria, so an import of incoming entries works on the ordinary table binding.
  auto* w = Cria<TOKA_EMP_TMOVENTPROREFMGR>(prOwner, "OKA_EMP_TMOVENTPROREF", prCad, prIntegracao, false,
                                            "bdORDEMPROREF");
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

bool TOKA_EMP_TMOVENTPROREFMGR::Inicializa() { return TOKA_EMP_TMOVPROREF_PADRAOMGR::Inicializa(); }

// ---- C112 -------------------------------------------------------------------------------------

TOKA_EMP_TMOVSAIDOCAREFMGR* TOKA_EMP_TMOVSAIDOCAREFMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                  bool prHugeFileForTpIntegracao) {
  auto* w = Cria<TOKA_EMP_TMOVSAIDOCAREFMGR>(prOwner, "OKA_EMP_TMOVSAIDOCAREF", prCad, prIntegracao,
                                             prHugeFileForTpIntegracao, "bdORDEMDOCAREF");
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

bool TOKA_EMP_TMOVSAIDOCAREFMGR::Inicializa() { return TOKA_EMP_TMOVDOCAREF_PADRAOMGR::Inicializa(); }

TOKA_EMP_TMOVENTDOCAREFMGR* TOKA_EMP_TMOVENTDOCAREFMGR::CreateMGR(TComponent* prOwner, bool prCad,
                                                                  bool prIntegracao) {
  auto* w = Cria<TOKA_EMP_TMOVENTDOCAREFMGR>(prOwner, "OKA_EMP_TMOVENTDOCAREF", prCad, prIntegracao, false,
                                             "bdORDEMDOCAREF");
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

bool TOKA_EMP_TMOVENTDOCAREFMGR::Inicializa() { return TOKA_EMP_TMOVDOCAREF_PADRAOMGR::Inicializa(); }

// ---- C113 -------------------------------------------------------------------------------------

TOKA_EMP_TMOVSAIDOCFREFMGR* TOKA_EMP_TMOVSAIDOCFREFMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                  bool prHugeFileForTpIntegracao) {
  auto* w = Cria<TOKA_EMP_TMOVSAIDOCFREFMGR>(prOwner, "OKA_EMP_TMOVSAIDOCFREF", prCad, prIntegracao,
                                             prHugeFileForTpIntegracao, "bdORDEMDOCFREF");
  w->SetTipoAgregacaoTreeView(2);
  // In large-file mode the query chosen by the binding stays in place. Replacing it would point
  // the manager at the ordinary table instead of the session table.
  if (prIntegracao && !w->GetHugeFileForTpIntegracao())
    w->CommandText(Estrutura("OKA_EMP_TMOVSAIDOCFREF", infcomtipos::cExtrasC113));
  return w;
}

bool TOKA_EMP_TMOVSAIDOCFREFMGR::Inicializa() { return TOKA_EMP_TMOVDOCFREF_PADRAOMGR::Inicializa(); }

// Findings of type 6, with BDORDEMDOCFREF among the keys so that each one leads back to its
// document row. The description names only the entry and its C110 row: key 15 and order 2 give
// "C113 - Chave 15, inf. complementar 2: " and then the finding's text.
std::string TOKA_EMP_TMOVSAIDOCFREFMGR::GetSQLInconsistencias() {
  return infcomtipos::ConsultaRevisao(
      GetSessaoImp(), 6, "I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, I.BDORDEMIC, I.BDORDEMDOCFREF",
      "('C113 - Chave '||I.BDCHAVE||', inf. complementar '||I.BDORDEMIC||': '||INCO.BDDESCRICAO) BDDESCRICAO,");
}

TOKA_EMP_TMOVENTDOCFREFMGR* TOKA_EMP_TMOVENTDOCFREFMGR::CreateMGR(TComponent* prOwner, bool prCad,
                                                                  bool prIntegracao) {
  auto* w = Cria<TOKA_EMP_TMOVENTDOCFREFMGR>(prOwner, "OKA_EMP_TMOVENTDOCFREF", prCad, prIntegracao, false,
                                             "bdORDEMDOCFREF");
  w->SetTipoAgregacaoTreeView(2);
  // No large-file test is needed, since this factory never asks for that mode. The columns differ
  // from cExtrasC113: bdALTCODTER is a null without a cast, and there is no BDCNPJ.
  if (prIntegracao)
    w->CommandText(
        "select OKA_EMP_TMOVENTDOCFREF.*, null as bdALTCODTER, cast(null as varchar(100)) as bdNOMETER, cast(null as "
        "varchar(2)) as BDDOCFIS, cast(null as varchar(255)) as BDDESCDOCFIS from OKA_EMP_TMOVENTDOCFREF where "
        "bdCODEMP is null");
  return w;
}

bool TOKA_EMP_TMOVENTDOCFREFMGR::Inicializa() { return TOKA_EMP_TMOVDOCFREF_PADRAOMGR::Inicializa(); }

// ---- C115 -------------------------------------------------------------------------------------

TOKA_EMP_TMOVSAILOCCOLMGR* TOKA_EMP_TMOVSAILOCCOLMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                bool prHugeFileForTpIntegracao) {
  auto* w = Cria<TOKA_EMP_TMOVSAILOCCOLMGR>(prOwner, "OKA_EMP_TMOVSAILOCCOL", prCad, prIntegracao,
                                            prHugeFileForTpIntegracao, "BDORDEMLOCCOL");
  w->SetTipoAgregacaoTreeView(2);
  // The bdALTCODTER... columns added here are the link flags that ChecaParticipante reads, one for
  // each place. Renaming one means changing the names passed by GetInconsistenciaRegistroDAO too,
  // because a flag that is not found is taken as not linked.
  if (prIntegracao && !w->GetHugeFileForTpIntegracao())
    w->CommandText(Estrutura(
        "OKA_EMP_TMOVSAILOCCOL",
        "cast(null as integer) as bdALTCODTERCOLETA, cast(null as integer) as bdALTCODTERENTREGA, cast(null as "
        "varchar(100)) as BDNOMETERCOLETA, cast(null as varchar(100)) as BDNOMETERENTREGA, cast(null as varchar(40)) "
        "as BDNOMCIDCOLETA, cast(null as varchar(40)) as BDNOMCIDENTREGA, cast(null as integer) as BDCODEXPTRAN, "
        "cast(null as varchar(16)) as BDDESCTRAN, cast(null as varchar(18)) as BDCNPJCOLETA, cast(null as "
        "varchar(18)) as BDCNPJENTREGA"));
  return w;
}

TOKA_EMP_TMOVSAILOCCOLMGR::~TOKA_EMP_TMOVSAILOCCOLMGR() {
  // Both are borrowed references, so they are dropped and not deleted.
  FDaoTerceirosExistentes = nullptr;
  FListaDAOInconsistencias = nullptr;
}

bool TOKA_EMP_TMOVSAILOCCOLMGR::Inicializa() {
  TOKA_EMP_TMOVSAILOCCOL::Inicializa();
  FDaoTerceirosExistentes = nullptr;
  FListaDAOInconsistencias = nullptr;
  return true;
}

// When the participants' registry is destroyed elsewhere, the pointer is cleared, so that a later
// ChecaParticipante goes to the database instead of searching a dead object. The staged list is a
// plain map and sends no such notice: whoever sets it must keep it alive while rows are being
// checked.
void TOKA_EMP_TMOVSAILOCCOLMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TMOVSAILOCCOL::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDaoTerceirosExistentes) FDaoTerceirosExistentes = nullptr;
}

void TOKA_EMP_TMOVSAILOCCOLMGR::SetDaoTerceirosExistentes(TObjListaDAOConsulta* prLista) {
  // Without a list from the caller, this manager's own consultation list is used. The owner is
  // passed along, so the registry is requested on its behalf and not for this manager.
  FDaoTerceirosExistentes =
      TTERCEIROMGR::GetDAOTerceiro(Owner(), prLista ? prLista : GetObjListaDaoConsulta());
  // Registers for the removal notice that Notification relies on. The lookup may give null, hence
  // the test.
  if (FDaoTerceirosExistentes) FreeNotification(FDaoTerceirosExistentes);
}

// Adds at most one item for one participant column. The order of the tests matters: a missing code
// ends the check, a linked code is judged only by the staged registry, and any other code is
// sought in the loaded participants and then in the database.
void TOKA_EMP_TMOVSAILOCCOLMGR::ChecaParticipante(TInconsistencias_KVT* prLista, const std::string& prPrefixo,
                                                  const char* prCampo, const char* prCampoAlt) {
  const TListaPK wPK = GetObjListaPK();
  const int wCod = FieldByName(prCampo).AsInteger();
  if (wCod <= 0) {
    prLista->Add_Atencao(prPrefixo + ": participante não informado!", false, &wPK);
    return;
  }
  TField* wAlt = FindField(prCampoAlt);
  // The flag counts only when it is exactly 1 and a staged list was set. Without the list, even a
  // linked code falls through to the database check below.
  if (wAlt && !wAlt->IsNull() && wAlt->AsInteger() == 1 && FListaDAOInconsistencias) {
    // Linked to a staged participant: it must be among the staged participants of the import.
    auto it = FListaDAOInconsistencias->find(UpperCase(prCampo));
    // If no staged registry is listed for this column, the code cannot be judged and no item is
    // added. With code 45 and a registry that lacks it, the row gets the "inconsistente" item.
    TDAOFactory* wEncenados = it == FListaDAOInconsistencias->end() ? nullptr : it->second;
    if (wEncenados && !wEncenados->SearchKey("BDCODTER", {Variant(wCod)}))
      prLista->Add_Atencao(prPrefixo + ": participante não existente na base ou inconsistente!", false, &wPK);
    // A linked code stops here, found or not, because a participant that is still staged need not
    // be in TTERCEIRO yet.
    return;
  }
  // A hit in the loaded registry saves a query. A miss proves nothing yet, since the registry may
  // not hold the code, so the database decides. The field test keeps SearchKey from being called
  // on a registry without BDEDITCHAVE.
  if (FDaoTerceirosExistentes && FDaoTerceirosExistentes->FindField("BDEDITCHAVE") &&
      FDaoTerceirosExistentes->SearchKey("BDEDITCHAVE", {Variant(wCod)}))
    return;
  // Created without an owner, so the unique_ptr is what frees it. This costs a manager and a query
  // for each code that gets this far.
  std::unique_ptr<TTERCEIROMGR> wTerceiros(TTERCEIROMGR::CreateMgr(nullptr, false));
  TTextoSQL wSQL("select BDCODTER from TTERCEIRO where BDCODTER = ");
  wSQL << wCod;
  wTerceiros->CommandText(wSQL.Texto());
  if (wTerceiros->IsEmpty()) prLista->Add_Atencao(prPrefixo + ": participante não existente na base!", false, &wPK);
}

// The inherited checks run even when prLista is null; the ones below need the list. The two places
// are judged apart, so a row with neither participant gets two items, collection first, both under
// the same prefix.
void TOKA_EMP_TMOVSAILOCCOLMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVSAILOCCOL::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  const std::string wPrefixo = "C115 - chave " + Aspas(GetCHAVE()) + ", inf. complementar " + Aspas(GetORDEMIC()) +
                               ", " + "ordem " + Aspas(GetORDEMLOCCOL());
  ChecaParticipante(prLista, wPrefixo, "BDCODTERCOLETA", "bdALTCODTERCOLETA");
  ChecaParticipante(prLista, wPrefixo, "BDCODTERENTREGA", "bdALTCODTERENTREGA");
}

// Returns true without writing anything in any mode, so the result does not tell that staged rows
// were copied.
bool TOKA_EMP_TMOVSAILOCCOLMGR::GravaTemporarioNaBase() { return true; }

void TOKA_EMP_TMOVSAILOCCOLMGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVSAILOCCOL::GetInconsistenciaHugeFile(prLista);
}

// The same two columns that GetInconsistenciaRegistroDAO checks, separated by a semicolon; a
// change to one place has to be made in the other.
std::string TOKA_EMP_TMOVSAILOCCOLMGR::GetCamposVinculo() { return "BDCODTERCOLETA;BDCODTERENTREGA"; }

std::string TOKA_EMP_TMOVSAILOCCOLMGR::GetDeleteHugeFileForTpIntegracao() { return std::string(); }

// Findings of type 5. BDORDEMLOCCOL is both a key and part of the description, because one C110
// row can have several places: key 15, information 2, order 1 reads "C115 - Chave 15, inf.
// complementar 2, ordem 1: " before the finding's text.
std::string TOKA_EMP_TMOVSAILOCCOLMGR::GetSQLInconsistencias() {
  return infcomtipos::ConsultaRevisao(
      GetSessaoImp(), 5, "I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, I.BDORDEMIC, I.BDORDEMLOCCOL",
      "('C115 - Chave '||I.BDCHAVE||', inf. complementar '||I.BDORDEMIC||', ordem '||I.BDORDEMLOCCOL||': "
      "'||INCO.BDDESCRICAO) BDDESCRICAO,");
}

void TOKA_EMP_TMOVSAILOCCOLMGR::Show(TComponent* prSender) { AbreTelaRegistro("TfrLancamentoLocCol", prSender); }

std::string TOKA_EMP_TMOVSAILOCCOLMGR::GetTelaGridImportacao() { return "TfrImportacaoGrid_C115"; }

void TOKA_EMP_TMOVSAILOCCOLMGR::ClickC115(TComponent* prSender, TDAOFactory* prDAOMaster) {
  ClickRegistro(StaticClassName(), prSender, prDAOMaster);
}

// Only the session number goes with the call and no row of this dataset does, so GetSessaoImp must
// already give the session of the import.
void TOKA_EMP_TMOVSAILOCCOLMGR::VincularParticipante() {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  wCliente->VincularParticipantesC115(GetSessaoImp());
}

// ---- C116 -------------------------------------------------------------------------------------

TOKA_EMP_TMOVSAICUPOMREFMGR* TOKA_EMP_TMOVSAICUPOMREFMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                    bool prIntegracao,
                                                                    bool prHugeFileForTpIntegracao) {
  // The session table of the exits' coupons is TMP_OKA_EMP_TMOVSAICUPOM_TEMP (the short name of
  // the table's session table).
  return Cria<TOKA_EMP_TMOVSAICUPOMREFMGR>(prOwner, "OKA_EMP_TMOVSAICUPOMREF", prCad, prIntegracao,
                                           prHugeFileForTpIntegracao, "BDORDEMCUPOM");
}

TOKA_EMP_TMOVSAICUPOMREFMGR* TOKA_EMP_TMOVSAICUPOMREFMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  auto l = LigacaoTabela("OKA_EMP_TMOVSAICUPOMREF", prCad);
  // Set before the manager is built from this binding. Unlike CreateMgr, this path names no order
  // column.
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TMOVSAICUPOMREFMGR>(prOwner, l);
}

int TOKA_EMP_TMOVSAICUPOMREFMGR::GetChaveServidor(int, int, int) { return 0; }

bool TOKA_EMP_TMOVSAICUPOMREFMGR::Inicializa() { return TOKA_EMP_TMOVCUPOMREF_PADRAODBMGR::Inicializa(); }

TOKA_EMP_TMOVENTCUPOMREFMGR* TOKA_EMP_TMOVENTCUPOMREFMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                    bool prIntegracao) {
  auto* w = Cria<TOKA_EMP_TMOVENTCUPOMREFMGR>(prOwner, "OKA_EMP_TMOVENTCUPOMREF", prCad, prIntegracao, false,
                                              "BDORDEMCUPOM");
  // An import of incoming coupons gets one work column, bdcodeq. The exits' factory adds none and
  // keeps the query of its binding.
  if (prIntegracao) w->CommandText(Estrutura("OKA_EMP_TMOVENTCUPOMREF", "cast(null as integer) as bdcodeq"));
  return w;
}

TOKA_EMP_TMOVENTCUPOMREFMGR* TOKA_EMP_TMOVENTCUPOMREFMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  auto l = LigacaoTabela("OKA_EMP_TMOVENTCUPOMREF", prCad);
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TMOVENTCUPOMREFMGR>(prOwner, l);
}

int TOKA_EMP_TMOVENTCUPOMREFMGR::GetChaveServidor(int, int, int) { return 0; }

bool TOKA_EMP_TMOVENTCUPOMREFMGR::Inicializa() { return TOKA_EMP_TMOVCUPOMREF_PADRAODBMGR::Inicializa(); }

// ---- C110 -------------------------------------------------------------------------------------

TOKA_EMP_TMOVSAIINFCOMMGR* TOKA_EMP_TMOVSAIINFCOMMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prMemory,
                                                                bool prIntegracao, bool prHugeFileForTpIntegracao) {
  // prMemory wins over prIntegracao for the C110 row: with both true, it is bound outside import
  // mode and numbered by bdORDEMIC. With both false, no order column is named.
  const bool wIntegracao = prIntegracao && !prMemory;
  auto* w = Cria<TOKA_EMP_TMOVSAIINFCOMMGR>(prOwner, "OKA_EMP_TMOVSAIINFCOM", prCad, wIntegracao,
                                            prHugeFileForTpIntegracao, prMemory ? "bdORDEMIC" : "");
  w->SetTipoAgregacaoTreeView(2);
  // Registers the child as an aggregate of the C110 manager and returns it as the common base
  // type. The casts below are valid because each names the class whose factory has just made the
  // object. A new child must go through here as well as its setter, since the setter alone does
  // not aggregate it.
  auto wFilho = [&](TDAOFactoryInfComMGR* f) {
    w->AddAggregateDAO(f);
    return f;
  };
  w->SetDAOProcessoReferenciado(static_cast<TOKA_EMP_TMOVSAIPROREFMGR*>(
      wFilho(TOKA_EMP_TMOVSAIPROREFMGR::CreateMGR(w, prCad, prIntegracao, prHugeFileForTpIntegracao))));
  w->SetDAODocumentoArrecadacao(static_cast<TOKA_EMP_TMOVSAIDOCAREFMGR*>(
      wFilho(TOKA_EMP_TMOVSAIDOCAREFMGR::CreateMGR(w, prCad, prIntegracao, prHugeFileForTpIntegracao))));
  w->SetDAODocumentoFiscal(static_cast<TOKA_EMP_TMOVSAIDOCFREFMGR*>(
      wFilho(TOKA_EMP_TMOVSAIDOCFREFMGR::CreateMGR(w, prCad, prIntegracao, prHugeFileForTpIntegracao))));
  w->SetDAOLocalColeta(static_cast<TOKA_EMP_TMOVSAILOCCOLMGR*>(
      wFilho(TOKA_EMP_TMOVSAILOCCOLMGR::CreateMGR(w, prCad, prIntegracao, prHugeFileForTpIntegracao))));
  w->SetDAOCupomFiscal(static_cast<TOKA_EMP_TMOVSAICUPREFMGR*>(
      wFilho(TOKA_EMP_TMOVSAICUPREFMGR::CreateMGR(w, prCad, prIntegracao, prHugeFileForTpIntegracao))));
  w->SetDAOCupomRef(static_cast<TOKA_EMP_TMOVSAICUPOMREFMGR*>(
      wFilho(TOKA_EMP_TMOVSAICUPOMREFMGR::CreateMgr(w, prCad, prIntegracao, prHugeFileForTpIntegracao))));
  w->SetFieldsContainerName("FCC110");
  // Uses the C110 manager's own mode, so the work columns are added only when it really imports
  // outside the session table.
  if (wIntegracao && !w->GetHugeFileForTpIntegracao())
    w->CommandText(Estrutura("OKA_EMP_TMOVSAIINFCOM",
                             "cast(null as integer) as bdALTORDEMINFCOM, cast(null as varchar(6)) as bdCODINFCOM, "
                             "cast(null as varchar(255)) as bdDESCINFCOM, cast(null as varchar(255)) as "
                             "bdDESCINFCOMBLOB, cast(null as varchar(50)) as bdCHAVESPED"));
  return w;
}

bool TOKA_EMP_TMOVSAIINFCOMMGR::Inicializa() {
  TOKA_EMP_TMOVENTSAIINFCOMDBMGR::Inicializa();
  // The C115 pointer is the one child link declared in this class, so it is reset here, after the
  // inherited part. Running this once CreateMGR has finished would lose the link, although the
  // child would still be aggregated.
  FDAOLocalColeta = nullptr;
  return true;
}

// Findings of type 4, on the C110 row itself: the keys stop at BDORDEMIC, with no child order as
// in the C113 and C115 queries.
std::string TOKA_EMP_TMOVSAIINFCOMMGR::GetSQLInconsistencias() {
  return infcomtipos::ConsultaRevisao(
      GetSessaoImp(), 4, "I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, I.BDORDEMIC",
      "('C110 de Saída - Chave '||I.BDCHAVE||', ordem '||I.BDORDEMIC||': '||INCO.BDDESCRICAO) BDDESCRICAO,");
}

TOKA_EMP_TMOVENTINFCOMMGR* TOKA_EMP_TMOVENTINFCOMMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prMemory,
                                                                bool prIntegracao) {
  // The same precedence as for exits: memory mode switches the import off for the C110 row.
  const bool wIntegracao = prIntegracao && !prMemory;
  auto* w = Cria<TOKA_EMP_TMOVENTINFCOMMGR>(prOwner, "OKA_EMP_TMOVENTINFCOM", prCad, wIntegracao, false,
                                            prMemory ? "bdORDEMIC" : "");
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCC110");
  // The same registration as for exits, with five children instead of six: incoming entries have
  // no C115 manager.
  auto wFilho = [&](TDAOFactoryInfComMGR* f) {
    w->AddAggregateDAO(f);
    return f;
  };
  w->SetDAOProcessoReferenciado(static_cast<TOKA_EMP_TMOVENTPROREFMGR*>(
      wFilho(TOKA_EMP_TMOVENTPROREFMGR::CreateMGR(w, prCad, prIntegracao))));
  w->SetDAODocumentoArrecadacao(static_cast<TOKA_EMP_TMOVENTDOCAREFMGR*>(
      wFilho(TOKA_EMP_TMOVENTDOCAREFMGR::CreateMGR(w, prCad, prIntegracao))));
  w->SetDAODocumentoFiscal(static_cast<TOKA_EMP_TMOVENTDOCFREFMGR*>(
      wFilho(TOKA_EMP_TMOVENTDOCFREFMGR::CreateMGR(w, prCad, prIntegracao))));
  w->SetDAOCupomFiscal(static_cast<TOKA_EMP_TMOVENTCUPREFMGR*>(
      wFilho(TOKA_EMP_TMOVENTCUPREFMGR::CreateMGR(w, prCad, prIntegracao))));
  w->SetDAOCupomRef(static_cast<TOKA_EMP_TMOVENTCUPOMREFMGR*>(
      wFilho(TOKA_EMP_TMOVENTCUPOMREFMGR::CreateMgr(w, prCad, prIntegracao))));
  // Large-file mode was refused in the Cria call above, so the import flag alone decides. The
  // description column is BDDESCINFCOMCAD here, while the exits have bdDESCINFCOM and
  // bdDESCINFCOMBLOB, so code that serves both kinds cannot count on one name.
  if (wIntegracao)
    w->CommandText(Estrutura("OKA_EMP_TMOVENTINFCOM",
                             "cast(null as integer) as bdALTORDEMINFCOM, cast(null as varchar(6)) as bdCODINFCOM, "
                             "cast(null as varchar(255)) as BDDESCINFCOMCAD, cast(null as varchar(50)) as bdCHAVESPED"));
  return w;
}

bool TOKA_EMP_TMOVENTINFCOMMGR::Inicializa() { return TOKA_EMP_TMOVENTSAIINFCOMDBMGR::Inicializa(); }

}  // namespace escrita
