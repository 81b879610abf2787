/*
 * Creates and checks the table managers for the cargo rows of an outgoing transport entry (D160),
 * the fiscal documents under a cargo (D162) and a lookup of transport types. The cargo factory
 * also builds the document manager with the same flags and aggregates it, so one call yields both
 * levels in the same mode. Lookups come from a consultation list and may belong to another owner,
 * so the managers keep plain pointers and clear them in Notification when the object goes away.
 * The Inicializa methods empty those pointers and therefore have to run before a factory or
 * SetDaosExistentes fills them. In an import, rows are checked one at a time, and the grids are
 * opened only when there is data to show.
 */
#include "entries/sped/uOKA_EMP_TD160CARGATRANS.h"

#include "core/uOKA_BASE_TTABDOCFISDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "core/uTabelaCodigoPadrao.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TD160CARGATRANS_local {


// Turns the mode flags into a table link, with integration taking precedence over memory. The
// numbering column is passed on only for memory without integration: prMemory = true with
// prIntegracao = false gives "bdORDEMCARTRANS" for a cargo, while both true gives an empty order.
TLigacaoTabela Ligacao(const std::string& prTabela, const std::string& prDataSet, const std::string& prOrdem,
                       bool prCad, bool prMemory, bool prIntegracao, bool prHugeFile) {
  // Bulk mode counts only inside an integration, so prHugeFile = true with prIntegracao = false
  // becomes false here.
  prHugeFile = prHugeFile && prIntegracao;
  return LigacaoTabela(prTabela, prCad, prIntegracao, prHugeFile, (!prIntegracao && prMemory) ? prOrdem : "",
                       prDataSet);
}

}  // namespace uOKA_EMP_TD160CARGATRANS_local

using namespace uOKA_EMP_TD160CARGATRANS_local;

// ---- Transport types -----------------------------------------------------------------------------

TOKA_BASE_TTABTIPOTRANMGR* TOKA_BASE_TTABTIPOTRANMGR::CreateMgr(TComponent* prOwner) {
  // No mode flag is set and no numbering column is given, because this manager is a lookup and
  // does not number new rows.
  return CriaMgrTabela<TOKA_BASE_TTABTIPOTRANMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABTIPOTRAN", false, false, false, "", "TBOKA_BASE_TTABTIPOTRAN"));
}

// The pointer is dropped, not deleted: the child was created with this manager as its owner, and
// component ownership frees it.
TOKA_BASE_TTABTIPOTRANMGR::~TOKA_BASE_TTABTIPOTRANMGR() { FDAOTTABTIPOTRANExistentes = nullptr; }

// Forgets the lookup child, so the next SetDAOTTABTIPOTRANExistentes creates another one.
bool TOKA_BASE_TTABTIPOTRANMGR::Inicializa() {
  TOKA_BASE_TTABTIPOTRAN::Inicializa();
  FDAOTTABTIPOTRANExistentes = nullptr;
  return true;
}

void TOKA_BASE_TTABTIPOTRANMGR::GetConsulta() { CommandText("select * from OKA_BASE_TTABTIPOTRAN"); }

// Hands two callbacks to the list helper: the first makes a manager owned by prOwner, the second
// ties it to the list and gives it its lookup child.
TOKA_BASE_TTABTIPOTRANMGR* TOKA_BASE_TTABTIPOTRANMGR::GetDAOTTABTIPOTRAN(TComponent* prOwner,
                                                                         TObjListaDAOConsulta* prObjListaDaoConsulta,
                                                                         const std::string& /*prWhere*/) {
  return GetDAOListaConsulta<TOKA_BASE_TTABTIPOTRANMGR>(
      prObjListaDaoConsulta, [&] { return CreateMgr(prOwner); },
      [prObjListaDaoConsulta](auto* w) {
        // The list has to be set first, since the next call registers the manager in whatever list
        // it holds.
        w->SetObjListaDaoConsulta(prObjListaDaoConsulta);
        w->SetDAOTTABTIPOTRANExistentes();
      });
}

void TOKA_BASE_TTABTIPOTRANMGR::SetDAOTTABTIPOTRANExistentes() {
  AdicionarListaDAOConsulta();
  // The null test keeps repeated calls from stacking up children. The child comes from CreateMgr,
  // which does not call this method, so it gets no child of its own and the chain stops at one
  // level.
  if (FDAOTTABTIPOTRANExistentes == nullptr) FDAOTTABTIPOTRANExistentes = FilhoConsulta(this, CreateMgr(this));
}

// ---- Cargo -------------------------------------------------------------------------------------------

TOKA_EMP_TD160CARGATRANSMGR* TOKA_EMP_TD160CARGATRANSMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prMemory,
                                                                    bool prIntegracao, bool prHugeFileForTpIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TD160CARGATRANSMGR>(
      prOwner, Ligacao("OKA_EMP_TD160CARGATRANS", "tbOKA_EMP_TD160CARGATRANS", "bdORDEMCARTRANS", prCad, prMemory,
                       prIntegracao, prHugeFileForTpIntegracao));
  // A non-bulk integration replaces the plain table with a query that adds typed null columns for
  // names, cities, document numbers and the like, which the table itself does not supply. The
  // casts fix the type and width of those columns. GetInconsistenciaRegistroDAO later looks for
  // one of them, bdDATAEMISSAO. The test asks the manager, not the parameter, so it follows the
  // mode that was really set.
  if (prIntegracao && !w->GetHugeFileForTpIntegracao())
    w->CommandText(
        "select OKA_EMP_TD160CARGATRANS.*, cast(null as varchar(100)) as bdNOMEREMETENTE, "
        "cast(null as varchar(100)) as bdNOMEDESTINATARIO, cast(null as varchar(100)) as bdNOMETERCOLETA, "
        "cast(null as varchar(100)) as bdNOMETERENTREGA, cast(null as varchar(40)) as bdNOMECIDREMETENTE, "
        "cast(null as varchar(40)) as bdNOMECIDDESTINATARIO, cast(null as varchar(40)) as bdNOMECIDENTREGA, "
        "cast(null as varchar(40)) as bdNOMECIDCOLETA, cast(null as integer) as bdALTCODTERREMETENTE, "
        "cast(null as integer) as BDALTCODTERDESTINATARIO, cast(null as integer) as BDALTCODTERCOLETA, "
        "cast(null as integer) as BDALTCODTERENTREGA, cast(null as varchar(16)) as BDCODEXPTRAN, "
        "cast(null as varchar(16)) as BDDESCTRAN, cast(null as integer) as bdSEQ, "
        "cast(null as varchar(10)) as bdDATAEMISSAO, cast(null as integer) as bdNUMDOCINI, "
        "cast(null as integer) as bdNUMDOCFIM, cast(null as varchar(5)) as bdSERIE, "
        "cast(null as varchar(5)) as bdESPECIE, cast(null as varchar(18)) as BDCNPJ, "
        "cast(null as varchar(18)) as BDCNPJ2, cast(null as varchar(18)) as BDCNPJ3, "
        "cast(null as varchar(18)) as BDCNPJ4, cast(null as varchar(5)) as BDGERAD161 "
        "from OKA_EMP_TD160CARGATRANS where bdCODEMP is null");
  w->SetTipoAgregacaoTreeView(2);
  w->SetProcessoBloqueioLanc("frLancamentoSaida");
  w->SetFieldsContainerName("FCD160");
  // The documents are owned by the cargo manager and receive the same flags. Different flags would
  // put a cargo and its documents in different modes, for example one staged and the other in
  // memory.
  w->FDAOD162 = TOKA_EMP_TD162DOCFISMGR::CreateMGR(w, prCad, prMemory, prIntegracao, prHugeFileForTpIntegracao);
  // Notification relies on this registration to clear FDAOD162 if the document manager is
  // destroyed first.
  w->FreeNotification(w->FDAOD162);
  // ClickD162 finds the document manager through the master's aggregates, so this step is what
  // makes the documents of a cargo reachable from the review.
  w->AddAggregateDAO(w->FDAOD162);
  return w;
}

// Neither object is deleted here. The participants registry is handed in through its setter, and
// the transport types are requested under Owner(), not under this manager.
TOKA_EMP_TD160CARGATRANSMGR::~TOKA_EMP_TD160CARGATRANSMGR() {
  FDAOTerceirosExistentes = nullptr;
  FDAOTTABTIPOTRANExistentes = nullptr;
}

// Resets the fields after the base class has done its part. It belongs before the factory's later
// steps: run after CreateMGR, it would lose FDAOD162 although the child itself would still exist.
bool TOKA_EMP_TD160CARGATRANSMGR::Inicializa() {
  TOKA_EMP_TD160CARGATRANS::Inicializa();
  FModelo = 0;
  FDAOTerceirosExistentes = nullptr;
  FDAOTTABTIPOTRANExistentes = nullptr;
  FDAOD162 = nullptr;
  return true;
}

// Keeps the stored pointers from dangling. Only removals matter, and the comparisons use addresses
// alone, so the component being destroyed is not accessed.
void TOKA_EMP_TD160CARGATRANSMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TD160CARGATRANS::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDAOD162) FDAOD162 = nullptr;
  if (prComponent == FDAOTerceirosExistentes) FDAOTerceirosExistentes = nullptr;
  if (prComponent == FDAOTTABTIPOTRANExistentes) FDAOTTABTIPOTRANExistentes = nullptr;
  if (prComponent == FBloqueio) FBloqueio = nullptr;
}

// Makes the lock checker on first use and returns the same one afterwards. It is owned by this
// manager. The connection is handed over only at creation, so the manager needs its connection
// before the first call.
TBloqueioLancamento_KVT* TOKA_EMP_TD160CARGATRANSMGR::GetBloqueio() {
  if (!FBloqueio) {
    FBloqueio = new TBloqueioLancamento_KVT(this);
    FBloqueio->SetConexao(&Conexao());
  }
  return FBloqueio;
}

// The lookup is requested under Owner() and can disappear before this manager does, hence the free
// notification. The guard covers a manager without a list, for which the result is null.
void TOKA_EMP_TD160CARGATRANSMGR::SetDaosExistentes() {
  FDAOTTABTIPOTRANExistentes = TOKA_BASE_TTABTIPOTRANMGR::GetDAOTTABTIPOTRAN(Owner(), GetObjListaDaoConsulta());
  if (FDAOTTABTIPOTRANExistentes) FreeNotification(FDAOTTABTIPOTRANExistentes);
}

// Runs the checks from the most decisive to the least. A locked period, a missing exit or a
// missing cargo order each ends the method, so later warnings do not pile up on a row that already
// failed.
void TOKA_EMP_TD160CARGATRANSMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TD160CARGATRANS::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  const TListaPK wPK = GetObjListaPK();
  const std::string wPrefixo = "D160 - chave " + QuotedStr(IntToStr(GetCHAVE())) + ", ordem da carga " +
                               QuotedStr(IntToStr(GetORDEMCARTRANS()));
  // FindField is used because the date is an added import column, not one of the table's declared
  // columns. Where it is absent, the lock check is skipped and the other checks still run.
  if (TField* wData = FindField("bdDATAEMISSAO")) {
    const std::string wTexto = Trim(wData->AsString());
    // TryStrToDate must succeed before Execute reads this value, and the && order guarantees that.
    // The date is passed as both start and end, so the lock is tested for that single day. Empty
    // or unreadable text skips the test.
    TDateTime wEmissao;
    if (!wTexto.empty() && TryStrToDate(wTexto, wEmissao) &&
        GetBloqueio()->Execute(GetCODEMP(), "frLancamentoSaida", wEmissao, wEmissao)) {
      prLista->Add_Atencao(wPrefixo + ": " + WP_NOMEUSUARIO() +
                               ", você não tem permissão para gerar ou excluir nesse período, verifique os "
                               "bloqueios de lançamentos.",
                           false, &wPK);
      return;
    }
  }
  if (GetCHAVE() == 0) {
    prLista->Add_Atencao("D160 - Lançamento de saída não encontrado.", false, &wPK);
    return;
  }
  if (GetORDEMCARTRANS() == 0) {
    prLista->Add_Atencao("D160 - Ordem do conhecimento de transporte não informado: chave " + IntToStr(GetCHAVE()),
                         false, &wPK);
    return;
  }
  const int wSessao = GetSessaoTable("TTERCEIROMGR");
  // Created without a component owner, so the unique_ptr is its sole owner and frees it on every
  // exit, including the early return inside the loop.
  std::unique_ptr<TTERCEIROMGR> wTerceiros(TTERCEIROMGR::CreateMgr(nullptr, false));
  wTerceiros->SetConexao(&Conexao());
  // The sender has to stay first, because the loop recognises it by comparing with element 0. That
  // comparison is between pointers, which works since wCampo is copied from this same array.
  const char* const cCampos[] = {"BDCODTERREMETENTE", "BDCODTERDESTINATARIO", "BDCODTERCOLETA", "BDCODTERENTREGA"};
  for (const char* wCampo : cCampos) {
    const int wCod = FieldByName(wCampo).AsInteger();
    // Codes of zero or less count as not filled in and are passed over, even for the sender. With
    // codes 15, 0, 22, 0 and only 22 inconsistent, the row gets one warning. If 15 were
    // inconsistent, the loop would stop there and 22 would not be looked at.
    if (wCod <= 0 || !wTerceiros->ParticipanteInconsistente(wCod, wSessao)) continue;
    prLista->Add_Atencao(wPrefixo + ": participante não existente na base ou inconsistente!", false, &wPK);
    // An unknown sender makes the rest of the row meaningless.
    if (wCampo == cCampos[0]) return;
  }
}

bool TOKA_EMP_TD160CARGATRANSMGR::GravaTemporarioNaBase() { return true; }

std::string TOKA_EMP_TD160CARGATRANSMGR::GetDeleteHugeFileForTpIntegracao() { return std::string(); }

// Lists the session's findings with a readable text and the exit's document data. Key 120, cargo 3
// reads "D160 - Chave 120, ordem da carga 3: " plus the description. COALESCE turns a null order
// into empty text, because a null operand would make the whole concatenation null. The inner joins
// leave out findings without a description row or a staged exit.
std::string TOKA_EMP_TD160CARGATRANSMGR::GetSQLInconsistencias() {
  return "SELECT I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, I.BDORDEMCARTRANS, "
         "('D160 - Chave '||I.BDCHAVE||', ordem da carga '||COALESCE(CAST(I.BDORDEMCARTRANS AS VARCHAR(11)), '')||': '||"
         "INCO.BDDESCRICAO) BDDESCRICAO, "
         "mov.BDCHAVENFE, mov.BDMODELO, 'SAI' AS PREFMOV, mov.bdSERIE, mov.BDNUMDOCINI, mov.BDDATAEMISSAO "
         "FROM OKA_INCON_TMOVSAI I "
         "JOIN TINCONSISTENCIAS INCO ON (INCO.BDCODINCONSISTENCIA = I.BDCODINCONSISTENCIA) "
         "JOIN TMP_OKA_EMP_TMOVSAI_TEMP mov ON (mov.BDCODEMP = I.BDCODEMP AND mov.BDCHAVE = I.BDCHAVE AND "
         "mov.BDSESSAO = I.BDSESSAO) "
         "WHERE I.BDSESSAO = " +
         IntToStr(GetSessaoImp()) + " AND I.BDTIPOINCON = 14";
}

// Sends only the session number; the linking itself is done by the server, and nothing here
// reloads the local rows.
void TOKA_EMP_TD160CARGATRANSMGR::VincularParticipantes() {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  wCliente->VincularParticipanteD160(GetSessaoImp());
}

// Without a sender, the manager's owner is used as the form's parent component.
void TOKA_EMP_TD160CARGATRANSMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoD160CargaTrans", prSender ? prSender : Owner(),
                                      {TObjetoTela(this)});
}

// The form receives the manager first and prCDS second, so the order of the list is part of the
// contract with it. An empty dataset ends in a message instead of a form.
void TOKA_EMP_TD160CARGATRANSMGR::ShowGridImportacao(TComponent* prSender, TComponent* prCDS) {
  if (IsEmpty()) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_D160", prSender ? prSender : Owner(),
                                      {TObjetoTela(this), TObjetoTela(prCDS)});
}

// ---- Cargo-key rung ----------------------------------------------------------------------------------

bool TDAOFactoryLancamentoItensD160CargaTrans_YK::Inicializa() {
  // FORDEMCARTRANS only mirrors the field: the getter reloads it from the dataset and the setter
  // writes both. Resetting it here leaves the dataset untouched.
  TDAOFactoryLancamento_YKMGR::Inicializa();
  FORDEMCARTRANS = 0;
  return true;
}

bool TDAOFactoryLancamentoItensD160CargaTrans_YKMGR::Inicializa() {
  TDAOFactoryLancamentoItensD160CargaTrans_YK::Inicializa();
  FORDEMCARTRANS_MGR = nullptr;
  return true;
}

// ---- Documents of a cargo --------------------------------------------------------------------------

TOKA_EMP_TD162DOCFISMGR* TOKA_EMP_TD162DOCFISMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prMemory,
                                                            bool prIntegracao, bool prHugeFileForTpIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TD162DOCFISMGR>(
      prOwner, Ligacao("OKA_EMP_TD162DOCFIS", "tbOKA_EMP_TD162DOCFIS", "BDORDEMDOCFIS", prCad, prMemory, prIntegracao,
                       prHugeFileForTpIntegracao));
  // Same approach as for the cargo, but the documents need just one extra column, bdSEQ.
  if (prIntegracao && !w->GetHugeFileForTpIntegracao())
    w->CommandText(
        "select OKA_EMP_TD162DOCFIS.*, cast(null as integer) as bdSEQ from OKA_EMP_TD162DOCFIS "
        "where bdCODEMP is null");
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

// A new manager is made in memory mode without integration, so it numbers rows by BDORDEMDOCFIS.
// The second callback is empty because there is nothing further to set up.
TOKA_EMP_TD162DOCFISMGR* TOKA_EMP_TD162DOCFISMGR::GetDAOD162(TComponent* prOwner, int /*prCODEMP*/,
                                                             TObjListaDAOConsulta* prObjListaDaoConsulta) {
  return GetDAOListaConsulta<TOKA_EMP_TD162DOCFISMGR>(
      prObjListaDaoConsulta, [&] { return CreateMGR(prOwner, false, true); }, [](auto*) {});
}

TOKA_EMP_TD162DOCFISMGR::~TOKA_EMP_TD162DOCFISMGR() { FDAOTTABDOCFISExistentes = nullptr; }

bool TOKA_EMP_TD162DOCFISMGR::Inicializa() {
  TOKA_EMP_TD162DOCFIS::Inicializa();
  FDAOTTABDOCFISExistentes = nullptr;
  return true;
}

void TOKA_EMP_TD162DOCFISMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TD162DOCFIS::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDAOTTABDOCFISExistentes) FDAOTTABDOCFISExistentes = nullptr;
}

// Registers this manager in its list before asking that list for the document models, a step the
// cargo's version of this method does not have. The lookup is not owned, so Notification has to
// clear it.
void TOKA_EMP_TD162DOCFISMGR::SetDaosExistentes() {
  AdicionarListaDAOConsulta();
  FDAOTTABDOCFISExistentes = TOKA_BASE_TTABDOCFISMGR::GetDAOTTABDOCFIS(Owner(), GetObjListaDaoConsulta());
  if (FDAOTTABDOCFISExistentes) FreeNotification(FDAOTTABDOCFISExistentes);
}

// Unlike the cargo check, nothing returns between the two tests: a row with both key and cargo
// order at 0 gets two warnings.
void TOKA_EMP_TD162DOCFISMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TD162DOCFIS::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  const TListaPK wPK = GetObjListaPK();
  if (GetCHAVE() == 0) prLista->Add_Atencao("D162 - Lançamento de saída não encontrado.", false, &wPK);
  if (GetORDEMCARTRANS() == 0)
    prLista->Add_Atencao("D162 - Ordem do conhecimento de transporte não informado: chave " + IntToStr(GetCHAVE()),
                         false, &wPK);
}

bool TOKA_EMP_TD162DOCFISMGR::GravaTemporarioNaBase() { return true; }

std::string TOKA_EMP_TD162DOCFISMGR::GetDeleteHugeFileForTpIntegracao() { return std::string(); }

void TOKA_EMP_TD162DOCFISMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoD162DocFis", prSender ? prSender : Owner(), {TObjetoTela(this)});
}

void TOKA_EMP_TD162DOCFISMGR::ShowGridImportacao(TComponent* prSender) {
  if (IsEmpty()) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_D162", prSender ? prSender : Owner(), {TObjetoTela(this)});
}

// Opens the documents of the master's current cargo row. A null master, a missing aggregate and an
// aggregate of another class all leave wD162 null and end in the same message.
void TOKA_EMP_TD162DOCFISMGR::ClickD162(TComponent* prSender, TDAOFactory* prDAOMaster) {
  auto* wD162 =
      prDAOMaster ? dynamic_cast<TOKA_EMP_TD162DOCFISMGR*>(prDAOMaster->GetDaoAgregado(StaticClassName())) : nullptr;
  // wD162 can be non-null only if prDAOMaster is, so the second operand may use the master without
  // its own null test.
  if (!wD162 || prDAOMaster->IsEmpty()) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  // In bulk mode the staged table is queried again for the current cargo. Session 7, company 1,
  // key 120 and cargo 2 select just the rows carrying those four values. The new command text
  // stays in place afterwards, so the dataset remains narrowed to that cargo until it is set
  // again.
  if (wD162->GetHugeFileForTpIntegracao()) {
    // The staged documents of the master's cargo row; every value is an integer of the program.
    wD162->CommandText("SELECT * FROM " + wD162->GetTableName() + " WHERE BDSESSAO = " +
                       IntToStr(wD162->GetSessaoImp()) +
                       " AND BDCODEMP = " + IntToStr(prDAOMaster->FieldByName("BDCODEMP").AsInteger()) +
                       " AND BDCHAVE =" + IntToStr(prDAOMaster->FieldByName("BDCHAVE").AsInteger()) +
                       " AND BDORDEMCARTRANS = " + IntToStr(prDAOMaster->FieldByName("BDORDEMCARTRANS").AsInteger()));
  }
  // Outside a bulk session the aggregate already shows only the rows of the master's current row.
  wD162->ShowGridImportacao(prSender);
}

// ---- Complementary data keyed by a cargo -----------------------------------------------------------

bool TDadosComplementaresPadraoD160CargaTransSped::Inicializa() {
  // Follows the same mirror rule as the cargo-key class above: only the cached order is cleared,
  // not the field.
  TDadosComplementaresPadraoSpedMGR::Inicializa();
  FORDEMCARTRANS = 0;
  return true;
}

bool TDadosComplementaresPadraoD160CargaTransSpedMGR::Inicializa() {
  TDadosComplementaresPadraoD160CargaTransSped::Inicializa();
  // The edit is handed in through a setter, so it is just forgotten here.
  FEditORDEMCARTRANS = nullptr;
  return true;
}

}  // namespace escrita
