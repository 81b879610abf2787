/*
 * Handles the analytic rows of an item line for two registers: sums them for the item's screen,
 * opens their edit screen and import grid, and warns of CST codes the registry lacks. The common
 * logic sits in a template, and the concrete managers add their own edits and register name.
 * SetValoresTotaisParaLancamento first lets DevolveAliquota settle the rate edit and report
 * whether rows exist, and writes sums only if they do. Sums move the manager's own cursor, so the
 * current row is not kept. One factory builds the managers, choosing binding and opening query
 * from the caller's flags.
 */
#include "entries/sped/uOKA_EMP_TC190.h"

#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "entries/headers/Observacao.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

bool TOKA_EMP_TC190Padrao::Inicializa() {
  TDAOFactoryLancamentoItens_YKMGR::Inicializa();
  return true;
}

bool TOKA_EMP_TC850Padrao::Inicializa() {
  TDAOFactoryLancamentoItens_YKMGR::Inicializa();
  return true;
}

// Values become Currency before they are added, so rows of 10.10 and 5.05 give exactly 15.15,
// where adding floating values could drift. The loop walks the live cursor, so a caller standing
// on another row loses its place.
template <class TBase>
Currency TAnaliticoItemMGR_C190<TBase>::GetTotalField(const std::string& prField) {
  Currency wTotal;
  if (this->IsEmpty()) return wTotal;
  for (this->First(); !this->Eof(); this->Next()) wTotal += this->FieldByName(prField).AsCurrency();
  this->First();
  return wTotal;
}

template <class TBase>
void TAnaliticoItemMGR_C190<TBase>::SetDAOObsExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere) {
  FDAOObservacao = TObservacaoMGR::GetDAOObservacao(this, this->GetObjListaDaoConsulta(), prWhere, prCODEMP);
}

// Built on first need and reused afterwards. A registry already given through SetDAOTABCSTICMS is
// used as it is, so its codes must be loaded by whoever supplied it.
template <class TBase>
void TAnaliticoItemMGR_C190<TBase>::CriarDaoCST() {
  if (FDAOTABCSTICMS) return;
  FDAOTABCSTICMS = TOKA_BASE_TTABCSTICMSMGR::CreateMgr(this, false);
  FDAOTABCSTICMS->CarregaCodigos(0);
}

// With rows, the ICMS value is their sum, so the rate and reduction edits are unlinked from it; a
// recalculation from the rate would overwrite that sum. A single row at 18 shows 18, while rows at
// 18 and 12 leave 0, as no one rate describes them. Without a rate edit nothing is touched, the
// reduction edit included, but the answer about rows still holds.
template <class TBase>
bool TAnaliticoItemMGR_C190<TBase>::DevolveAliquota(TEdit_Percentual_Padrao_KVT* prEditReducao) {
  const bool wTemLinhas = !this->IsEmpty();
  if (FEditALIQICMS) {
    FEditALIQICMS->SetVale(Currency());
    TEdit_Numerico_Padrao_KVT* wResultado = wTemLinhas ? nullptr : FEditVLRICMS;
    FEditALIQICMS->SetEditVlrResultado(wResultado);
    if (prEditReducao) prEditReducao->SetEditVlrResultado(wResultado);
    if (this->RecordCount() == 1) {
      this->First();
      FEditALIQICMS->SetVale(this->FieldByName("BDALIQICMS").AsCurrency());
    }
  }
  return wTemLinhas;
}

// Checks the dataset's current row only. The registry is loaded after the early return, so rows
// without a CST never cost that load; an empty answer from GetCST is what counts as missing.
template <class TBase>
void TAnaliticoItemMGR_C190<TBase>::ConfereCST(TInconsistencias_KVT* prLista, const std::string& prRegistro,
                                               const std::string& prChaveDocumento) {
  const int wCST = this->FieldByName("BDCODCSTICMS").AsInteger();
  if (wCST <= 0 || !prLista) return;
  CriarDaoCST();
  if (!FDAOTABCSTICMS->GetCST(wCST).empty()) return;
  TListaPK wPK = this->GetObjListaPK();
  prLista->Add_Atencao(prRegistro + " - chave '" + this->FieldByName("BDCHAVE").AsString() + "', codigo '" +
                           this->FieldByName("BDCODIGO").AsString() + "': CST não existente na base ou inconsistente!",
                       false, &wPK, ciNenhum, nullptr, prChaveDocumento);
}

template <class TBase>
void TAnaliticoItemMGR_C190<TBase>::ShowGridImportacao(TComponent* prSender) {
  if (this->RecordCount() == 0) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  // The form name is built from the register, for example "TfrImportacaoGrid_C190", so a new
  // register needs a form under the matching name.
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_" + RegistroGrid(), prSender, {TObjetoTela(this)});
}

template <class TBase>
void TAnaliticoItemMGR_C190<TBase>::ClickAnalitico(TComponent* prSender, TDAOFactory* prMaster,
                                                   std::string_view prClasse) {
  auto* w = prMaster ? dynamic_cast<TAnaliticoItemMGR_C190<TBase>*>(prMaster->GetDaoAgregado(prClasse)) : nullptr;
  // The null test on w comes first because w is also null when prMaster is, which keeps
  // RecordCount from being called on a null master.
  if (!w || prMaster->RecordCount() == 0) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  // A bulk session's table holds rows of many items, so the query narrows to the master's current
  // one: session 7, company 1, entry 20 and order 3 become the four conditions. BDCODIGO is left
  // out so that all analytic rows of that item appear.
  if (w->FHugeFileForTpIntegracao)
    w->CommandText("SELECT * FROM " + w->GetTableName() + " WHERE BDSESSAO = " + std::to_string(w->FSessao) +
                   " AND BDCODEMP = " + std::to_string(prMaster->FieldByName("BDCODEMP").AsInteger()) +
                   " AND BDCHAVE = " + std::to_string(prMaster->FieldByName("BDCHAVE").AsInteger()) +
                   " AND BDORDEM = " + std::to_string(prMaster->FieldByName("BDORDEM").AsInteger()));
  // Otherwise the rows are already those of the master's current row (a child of it).
  w->ShowGridImportacao(prSender);
}

// The template's members are defined here and not in the header, so other units can link only
// against these two instantiations. A third base needs its own line.
template class TAnaliticoItemMGR_C190<TOKA_EMP_TC190Padrao>;
template class TAnaliticoItemMGR_C190<TOKA_EMP_TC850Padrao>;

// ---- C190 ---------------------------------------------------------------------------------------

void TOKA_EMP_TC190PadraoMGR::SetValoresTotaisParaLancamento() {
  // Without rows the item's amounts stay as they are on the screen; only the rate edit has been
  // reset.
  if (!DevolveAliquota(FEditREDBCICMS)) return;
  if (FEditBASEICMS) FEditBASEICMS->SetVale(GetTotalField("BDVLRBCICMS"));
  if (FEditVLRICMS) FEditVLRICMS->SetVale(GetTotalField("BDVLRICMS"));
  // A disabled edit keeps its content, and its column is not summed. Each total is a separate pass
  // over the rows.
  if (FEditBASEICMSST && FEditBASEICMSST->Enabled()) FEditBASEICMSST->SetVale(GetTotalField("BDVLRBCICMSST"));
  if (FEditVLRICMSST && FEditVLRICMSST->Enabled()) FEditVLRICMSST->SetVale(GetTotalField("BDVLRICMSST"));
  if (FEditVLRIPI && FEditVLRIPI->Enabled()) FEditVLRIPI->SetVale(GetTotalField("BDVLRIPI"));
}

void TOKA_EMP_TC190PadraoMGR::Show(TComponent*) {
  if (!GetParent() || GetParent()->GetState() == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoC190", Owner(), {TObjetoTela(this)});
}

// The parent's state is not looked at here, unlike in C190, so the screen opens whatever that
// state is.
void TOKA_EMP_TC850PadraoMGR::Show(TComponent*) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoC850", Owner(), {TObjetoTela(this)});
}

// The direction comes from the class name at run time, so renaming the entries manager, or
// deriving one with its own name, changes the answer.
bool TOKA_EMP_TC190PadraoMGR::isEntrada() const { return UpperCase(std::string(ClassName())) == "TOKA_EMP_TC190ENTMGR"; }

void TOKA_EMP_TC190PadraoMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TAnaliticoItemMGR_C190<TOKA_EMP_TC190Padrao>::GetInconsistenciaRegistroDAO(prLista);
  ConfereCST(prLista, "C190", GetChaveSped());
}

// The template has no Inicializa of its own, so each concrete manager clears the shared pointers
// together with its own. A pointer added to the template has to be cleared in both.
bool TOKA_EMP_TC190PadraoMGR::Inicializa() {
  TOKA_EMP_TC190Padrao::Inicializa();
  FDAOObservacao = nullptr;
  FDAOTABCSTICMS = nullptr;
  FEditBASEICMS = FEditVLRICMS = nullptr;
  FEditALIQICMS = FEditREDBCICMS = nullptr;
  FEditBASEICMSST = FEditVLRICMSST = FEditVLRIPI = nullptr;
  return true;
}

namespace {

// Typed nulls give the dataset columns the table does not have, with a set type and size, so the
// review can hold its values beside the row.
const char* const cColunasImportacao_C190 =
    "cast(null as integer) as bdALTCODOBS, cast(null as varchar(100)) as bdNOMEOBS, "
    "cast(null as varchar(3)) as bdcsticms";

// prEstruturaSempre: the empty structure with the review columns is opened also outside an import.
// prCarregaTodos: on the editing data module, outside an import, every row is loaded.
template <class T>
T* CriaAnalitico_C190(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao, bool prBulk,
                      const std::string& prTabela, bool prChaveSped, bool prEstruturaSempre = false,
                      bool prCarregaTodos = false) {
  // Import wins over memory: with both flags on, the binding is tpIntegracao. Only tpMemory
  // receives BDCODIGO as the column to number, so in the other bindings the code must come from
  // elsewhere.
  const TTypePost wPost = prIntegracao ? tpIntegracao : (prMemory ? tpMemory : tpTable);
  // The physical table: in bulk mode the framework switches to its session table itself.
  auto* w = TDAOFactory::CriaDAO<T>(prOwner, prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta", "tb" + prTabela,
                                    prTabela, 0, wPost, wPost == tpMemory ? "BDCODIGO" : "");
  w->SetTipoAgregacaoTreeView(2);
  if (prCarregaTodos && prCad && !prIntegracao) w->SetCarregaTodosRegistrosCadastro(true);
  // Bulk is tested first because its callers turn it on only within an import, where the second
  // branch would also match. There, "first 0" returns the columns and no rows.
  if (prBulk)
    w->ConfiguraHugeFileForTpIntegracao(2000);
  else if (prIntegracao || prEstruturaSempre)
    w->CommandText("select first 0 t.*, " + std::string(cColunasImportacao_C190) +
                   (prChaveSped ? ", cast(null as varchar(50)) as bdCHAVESPED" : "") + " from " + prTabela + " t");
  return w;
}

}  // namespace

// The literals mean memory binding outside an import, no bulk session, the source key column
// present, the structure opened in every mode, and all rows loaded when editing.
TOKA_EMP_TC190ENTMGR* TOKA_EMP_TC190ENTMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaAnalitico_C190<TOKA_EMP_TC190ENTMGR>(prOwner, prCad, true, prIntegracao, false, "OKA_EMP_TC190ENT", true,
                                                  true, true);
}

TOKA_EMP_TC190SAIMGR* TOKA_EMP_TC190SAIMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  // The bulk flag is combined with prIntegracao, so on its own it has no effect outside an import.
  return CriaAnalitico_C190<TOKA_EMP_TC190SAIMGR>(prOwner, prCad, true, prIntegracao,
                                                  prIntegracao && prHugeFileForTpIntegracao, "OKA_EMP_TC190SAI", true,
                                                  false, true);
}

// The item order of the finding is returned under the name BDCODIGO and also appears in the
// message. Both joins are inner, so a finding without a catalogue description, or whose exit is
// not staged in the same session, is not listed.
std::string TOKA_EMP_TC190SAIMGR::GetSQLInconsistencias() {
  return "SELECT I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, I.BDORDEM, I.BDORDEMPRO BDCODIGO,\r"
         "('C190 - Chave '||I.BDCHAVE||', código '||I.BDORDEMPRO||': '||INCO.BDDESCRICAO) BDDESCRICAO,\r"
         "mov.BDCHAVENFE, mov.BDMODELO, 'SAI' AS PREFMOV, mov.bdSERIE, mov.BDNUMDOCINI, mov.BDDATAEMISSAO\r"
         "FROM OKA_INCON_TMOVSAI I\r"
         "JOIN TINCONSISTENCIAS INCO ON (INCO.BDCODINCONSISTENCIA = I.BDCODINCONSISTENCIA)\r"
         "JOIN TMP_OKA_EMP_TMOVSAI_TEMP mov ON (mov.BDCODEMP = I.BDCODEMP AND mov.BDCHAVE = I.BDCHAVE AND "
         "mov.BDSESSAO = I.BDSESSAO)\r"
         "WHERE I.BDSESSAO = " +
         IntToStr(GetSessaoImp()) + " AND I.BDTIPOINCON = 15";
}

// ---- C850 ---------------------------------------------------------------------------------------

void TOKA_EMP_TC850PadraoMGR::SetValoresTotaisParaLancamento() {
  // C850 has no reduction edit, hence the null, and its rows carry no ST or IPI columns to total.
  if (!DevolveAliquota(nullptr)) return;
  if (FEditBASEICMS) FEditBASEICMS->SetVale(GetTotalField("BDVLRBCICMS"));
  if (FEditVLRICMS) FEditVLRICMS->SetVale(GetTotalField("BDVLRICMS"));
}

void TOKA_EMP_TC850PadraoMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TAnaliticoItemMGR_C190<TOKA_EMP_TC850Padrao>::GetInconsistenciaRegistroDAO(prLista);
  // C850 rows declare no source document key, so the warning goes out with an empty one.
  ConfereCST(prLista, "C850", "");
}

bool TOKA_EMP_TC850PadraoMGR::Inicializa() {
  TOKA_EMP_TC850Padrao::Inicializa();
  FDAOObservacao = nullptr;
  FDAOTABCSTICMS = nullptr;
  FEditBASEICMS = FEditVLRICMS = nullptr;
  FEditALIQICMS = nullptr;
  return true;
}

int TOKA_EMP_TC850SAIMGR::GetChaveServidor(int prEmpresa, int prChave, int prQtd) {
  return GetChaveServidor(prEmpresa, prChave, prQtd, 0, 0);
}

// Each call is a request to the server over the shared connection. Since the answer is the top of
// the block, a request for 3 answered with 12 covers 10, 11 and 12.
int TOKA_EMP_TC850SAIMGR::GetChaveServidor(int prEmpresa, int prChave, int prQtd, int prCodigo, int prOrdem) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TC850SAI(prEmpresa, prChave, prQtd, prCodigo, prOrdem);
}

void TOKA_EMP_TC850SAIMGR::SetCodigoServidor() {
  if (FTypePost == tpMemory || FState != sdInsertDAO) return;
  // A code already present is kept, so calling this twice before the post does not use up a second
  // key.
  if (GetCODIGO() > 0) return;
  // With a quantity of 1 the block's highest code is the row's own, so it needs no adjustment.
  SetCODIGO(GetChaveServidor(GetCODEMP(), 0, 1));
}

// The caller picks memory or table binding here. Outside an import no opening query is set, and
// the source key column is never added.
TOKA_EMP_TC850SAIMGR* TOKA_EMP_TC850SAIMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                      bool prIntegracao, bool prHugeFileForTpIntegracao) {
  return CriaAnalitico_C190<TOKA_EMP_TC850SAIMGR>(prOwner, prCad, prMemory, prIntegracao,
                                                  prIntegracao && prHugeFileForTpIntegracao, "OKA_EMP_TC850SAI",
                                                  false);
}

}  // namespace escrita
