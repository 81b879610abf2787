/*
 * Holds the daily summary of an exit (OKA_EMP_TD400SAI) and its two kinds of detail: cancelled
 * document numbers (D411) and service values by BDCODCID (D420). On the form, the summary creates
 * both detail managers, shares its company and key edits with them, copies its code into their
 * rows and checks them against its own values. New detail rows may exist before the exit has a
 * key; atuChaveAggregates gives it to them later. In a huge-file import, rows are staged per
 * session: GravaTemporarioNaBase copies those whose exit is already stored under its final key,
 * and a separate DELETE clears the staged rows. Details are replaced by delete and insert, while
 * the summary is merged in place.
 */
#include "entries/sped/uOKA_EMP_TD400.h"

#include <algorithm>

#include "entries/sped/CopiaSessaoSaidas.h"
#include "entries/sped/DecisaoSaidaSessao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TD400_local {

// A code column that stores null for 0.
void GravaCodigoD400(TDAOFactory& prDAO, const char* prCampo, int prValor) {
  // Exactly 0 becomes null; a negative value is written as given, so a caller that may receive one
  // has to clamp it first, as SetCODCID does.
  if (prValor == 0)
    prDAO.FieldByName(prCampo).Clear();
  else
    prDAO.FieldByName(prCampo).SetAsInteger(prValor);
}

// A code edit's value, null for a code of 0 or less (or an empty edit).
Variant CodigoPositivoD400(const TEdit_Codigo_Search_KVT* prEdit) {
  if (!prEdit) return Variant();
  const Variant w = prEdit->Valor();
  // Null is tested before the number is read. An edit holding 0 or -1 gives null, one holding 50
  // gives 50.
  return (w.IsNull() || w.AsInt64() <= 0) ? Variant() : w;
}

// The value has to be set before the search runs, because the search works on what the edit holds.
// A form without this edit is accepted.
void MostraCodigoD400(TEdit_Codigo_Search_KVT* prEdit, int prCodigo) {
  if (!prEdit) return;
  prEdit->SetValor(prCodigo);
  prEdit->ExecutaSearch();
}

void ValorParaEditD400(TEdit_Numerico_Padrao_KVT* prEdit, Currency prValor) {
  if (prEdit) prEdit->SetVale(prValor);
}

// A missing edit reads as zero, so SetDados tests the edit before calling this; otherwise an
// unbound edit would overwrite its column with 0.
Currency ValorDoEditD400(const TEdit_Numerico_Padrao_KVT* prEdit) {
  return prEdit ? prEdit->GetValorCurr() : Currency();
}

// The huge-file flag counts only together with import: prHuge without prIntegracao gives an
// ordinary binding. The last argument is the table name behind "tb", as in "tbOKA_EMP_TD411SAI".
TLigacaoTabela LigacaoD400(const std::string& prTabela, bool prCad, bool prIntegracao, bool prHuge) {
  return LigacaoTabela(prTabela, prCad, prIntegracao, prHuge && prIntegracao, "", "tb" + prTabela);
}

// The staged rows of the session whose exit exists under its final key and is copied by this
// commit (an exit kept back keeps its details staged); "C" is the staged row, "S" the exit.
std::string FiltroEncenadosD400(const std::string& prTabelaSessao, int prSessao) {
  // The text starts at FROM and ends inside the WHERE, so callers put their own column list in
  // front, using the aliases C and S. The inner join drops staged rows whose exit is not stored
  // yet.
  return " FROM " + prTabelaSessao +
         " C JOIN OKA_EMP_TMOVSAI S ON (S.BDCODEMP = C.BDCODEMP AND S.BDCHAVE = C.BDEDITCHAVE) WHERE C.BDSESSAO = " +
         IntToStr(prSessao) +
         " AND " + SaidaCopiadaNaSessao("C").Texto();
}

// Deletes the session's staged rows except those of exits kept back, which stay staged. The alias
// T must be the same one handed to SaidaMantidaNaSessao.
std::string DeleteEncenadosD400(const std::string& prTabelaSessao, int prSessao) {
  return "DELETE FROM " + prTabelaSessao + " T WHERE T.BDSESSAO = " + IntToStr(prSessao) +
         " AND NOT " + SaidaMantidaNaSessao("T").Texto();
}

// Copies the staged details of a session: the stored details of the exits the session brings a
// summary or details of this kind for are replaced, in one transaction (a summary brought again
// without details leaves none of the old ones under it); BDORDEM comes from the table's sequence.
// The summary's session table is the one the registry of document trees gives the detail's parent.
bool CopiaDetalhesD400(TDAOFactory& prDAO, const std::string& prTabela, const std::vector<std::string>& prColunas,
                       const std::string& prRegistro) {
  // Without huge-file staging there is nothing to copy, and true lets the commit go on.
  if (!prDAO.GetHugeFileForTpIntegracao()) return true;
  prDAO.CommitRetanning();
  // The manager's own table name is the staged source here; prTabela is the final table that
  // receives the rows.
  const std::string wFiltro = FiltroEncenadosD400(prDAO.GetTableName(), prDAO.GetSessaoImp());
  std::string wColunas, wOrigem;
  // Both lists grow in the same pass, so their positions match. The final key is staged in
  // BDEDITCHAVE: for D411 the targets "BDCODEMP, BDCHAVE, BDCODIGO, BDNUMDOC" are read from
  // "C.BDCODEMP, C.BDEDITCHAVE, C.BDCODIGO, C.BDNUMDOC".
  for (const auto& c : prColunas) {
    wColunas += (wColunas.empty() ? "" : ", ") + c;
    wOrigem += (wOrigem.empty() ? "" : ", ") + (c == "BDCHAVE" ? std::string("C.BDEDITCHAVE") : "C." + c);
  }
  // F is the registry row of the detail table and P the row of its parent; the result is the
  // parent's session table, trimmed of padding.
  TTextoSQL wPai("SELECT TRIM(P.BDTABELASESSAO) FROM TCOMMIT_IMP_SAIDA_TABELAS F JOIN TCOMMIT_IMP_SAIDA_TABELAS P ON "
                 "(P.BDTABELA = F.BDTABELAPAI) WHERE F.BDTABELA = ");
  wPai.Literal(prTabela);
  const Variant wSessaoPai = prDAO.Conexao().ValorSQL(wPai.Texto());
  std::string wExits = "SELECT C.BDCODEMP, C.BDEDITCHAVE" + wFiltro;
  // The summary's exits are added to those with staged details, so an exit that brings a summary
  // alone also loses its stored details. UNION keeps each exit once. Without a registered session
  // table for the parent, only exits with staged details are cleared.
  if (!wSessaoPai.IsNull() && !wSessaoPai.AsString().empty())
    wExits += " UNION SELECT C.BDCODEMP, C.BDEDITCHAVE" +
              FiltroEncenadosD400(wSessaoPai.AsString(), prDAO.GetSessaoImp());
  // The delete must come before the insert in the script, or it would remove the rows just copied.
  std::vector<std::string> wScript = ExcluiArvoreDocumentos(prTabela, wExits);
  wScript.push_back("INSERT INTO " + prTabela + " (" + wColunas + ") SELECT " + wOrigem + wFiltro);
  return prDAO.Executa_ScriptGravacao(wScript, "os dados do " + prRegistro + " das saídas importadas");
}

// Lists the session's inconsistencies of one type, 21 for D411 and 22 for D420. prColunas and
// prPrefixo go into the SQL as they are, so the prefix must hold no apostrophe. An inconsistency
// shows up only if its exit is staged in the same session, because the exit's document data come
// from an inner join.
std::string ListagemD400(int prSessao, int prTipo, const std::string& prColunas, const std::string& prPrefixo) {
  return "SELECT I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, " + prColunas + ", ('" + prPrefixo +
         "'||I.BDCHAVE||': '||INCO.BDDESCRICAO) BDDESCRICAO, "
         "mov.BDCHAVENFE, mov.BDMODELO, 'SAI' AS PREFMOV, mov.bdSERIE, mov.BDNUMDOCINI, mov.BDDATAEMISSAO "
         "FROM OKA_INCON_TMOVSAI I "
         "JOIN TINCONSISTENCIAS INCO ON (INCO.BDCODINCONSISTENCIA = I.BDCODINCONSISTENCIA) "
         "JOIN TMP_OKA_EMP_TMOVSAI_TEMP mov ON (mov.BDCODEMP = I.BDCODEMP AND mov.BDCHAVE = I.BDCHAVE AND "
         "mov.BDSESSAO = I.BDSESSAO) "
         "WHERE I.BDSESSAO = " +
         IntToStr(prSessao) + " AND I.BDTIPOINCON = " + IntToStr(prTipo);
}

// RDB$DATABASE is Firebird's one-row table, so the query yields a single number. Each call uses up
// a value even if the new row is later cancelled; gaps in BDORDEM are therefore normal.
int ProximaOrdemD400(TDAOFactory& prDAO, const char* prSequencia) {
  return static_cast<int>(
      prDAO.Conexao().ValorSQL(std::string("SELECT NEXT VALUE FOR ") + prSequencia + " FROM RDB$DATABASE").AsInt64Def());
}

}  // namespace uOKA_EMP_TD400_local

using namespace uOKA_EMP_TD400_local;

// ---- D411 ----------------------------------------------------------------------------------------------

TOKA_EMP_TD411SAI::~TOKA_EMP_TD411SAI() {
  // Only the pointers are dropped; the edits are not deleted here.
  FEditCODEMP = FEditCHAVE = FEditCODIGO = nullptr;
  FEditNUMDOC = nullptr;
}

// Unbinds all edits, so they must be set after this call; an edit bound earlier would be
// forgotten.
bool TOKA_EMP_TD411SAI::Inicializa() {
  TDAOFactory::Inicializa();
  FEditCODEMP = FEditCHAVE = FEditCODIGO = nullptr;
  FEditNUMDOC = nullptr;
  return true;
}

void TOKA_EMP_TD411SAI::SetCODIGO(int prValor) { GravaCodigoD400(*this, "BDCODIGO", prValor); }
int TOKA_EMP_TD411SAI::GetCODIGO() { return FieldByName("BDCODIGO").AsInteger(); }

// A column is written only when its edit is bound; otherwise the row keeps what it has. The
// document number passes through a double and loses its decimals: 12.9 is stored as 12.
void TOKA_EMP_TD411SAI::SetDados() {
  if (FEditCODEMP) SetCODEMP(TDadosComplementaresPadraoMGR::GetInteiroEdit(FEditCODEMP));
  if (FEditCODIGO) SetCODIGO(TDadosComplementaresPadraoMGR::GetInteiroEdit(FEditCODIGO));
  if (FEditCHAVE) SetCHAVE(TDadosComplementaresPadraoMGR::GetInteiroEdit(FEditCHAVE, 0));
  if (FEditNUMDOC) SetNUMDOC(static_cast<int>(FEditNUMDOC->GetValorCurr().ToDouble()));
}

// Only the document number is shown, since company, key and code come from the summary. Without a
// row the edit keeps its content.
void TOKA_EMP_TD411SAI::CarregarDados() {
  if (IsEmpty()) return;
  if (FEditNUMDOC) FEditNUMDOC->SetVale(Currency(GetNUMDOC()));
}

void TOKA_EMP_TD411SAI::LimpaCampos() {
  if (FEditNUMDOC) FEditNUMDOC->SetVale(Currency());
}

// prConsolidaD300 changes only the button name; the fields container is "fcD301" in both cases.
TOKA_EMP_TD411SAIMGR* TOKA_EMP_TD411SAIMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao, bool prConsolidaD300) {
  auto* w = CriaMgrTabela<TOKA_EMP_TD411SAIMGR>(
      prOwner, LigacaoD400("OKA_EMP_TD411SAI", prCad, prIntegracao, prHugeFileForTpIntegracao));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("fcD301");
  w->FNomeBotao = prConsolidaD300 ? "spD301" : "spD411";
  // An import without huge-file staging asks only for rows without a company, so it starts from
  // the table's columns and not from the stored rows of every company.
  if (prIntegracao && !w->GetHugeFileForTpIntegracao())
    w->CommandText("select * from OKA_EMP_TD411SAI where bdCODEMP is null");
  return w;
}

// TypePost is set on the binding before the manager is built from it. This manager gets no
// container, button or tree grouping, unlike the one from CreateMgr.
TOKA_EMP_TD411SAIMGR* TOKA_EMP_TD411SAIMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoD400("OKA_EMP_TD411SAI", prCad, false, false);
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TD411SAIMGR>(prOwner, l);
}

bool TOKA_EMP_TD411SAIMGR::Inicializa() {
  TOKA_EMP_TD411SAI::Inicializa();
  return true;
}

bool TOKA_EMP_TD411SAIMGR::GravaTemporarioNaBase() {
  // BDORDEM is left out of the columns because the final table numbers the rows itself; listing it
  // would carry over the staged order.
  return CopiaDetalhesD400(*this, "OKA_EMP_TD411SAI", {"BDCODEMP", "BDCHAVE", "BDCODIGO", "BDNUMDOC"}, "D411");
}

std::string TOKA_EMP_TD411SAIMGR::GetDeleteHugeFileForTpIntegracao() {
  return DeleteEncenadosD400(GetTableName(), GetSessaoImp());
}

std::string TOKA_EMP_TD411SAIMGR::GetSQLInconsistencias() {
  return ListagemD400(GetSessaoImp(), 21, "I.BDORDEMOBS, I.bdNUMDOC", "D301/D411 - Chave");
}

// ---- D420 ----------------------------------------------------------------------------------------------

TOKA_EMP_TD420SAI::~TOKA_EMP_TD420SAI() {
  FEditCODEMP = FEditCHAVE = FEditCODIGO = nullptr;
  FEditCODCID = nullptr;
  FEditVLRSERCOMP = FEditBASEICMS = FEditALIQICMS = FEditVLRICMS = nullptr;
}

// As in D411, the edits have to be bound after this call. The pointers cover the code search and
// the four amounts that SetDados reads.
bool TOKA_EMP_TD420SAI::Inicializa() {
  TDAOFactory::Inicializa();
  FEditCODEMP = FEditCHAVE = FEditCODIGO = nullptr;
  FEditCODCID = nullptr;
  FEditVLRSERCOMP = FEditBASEICMS = FEditALIQICMS = FEditVLRICMS = nullptr;
  return true;
}

void TOKA_EMP_TD420SAI::SetCODIGO(int prValor) { GravaCodigoD400(*this, "BDCODIGO", prValor); }
int TOKA_EMP_TD420SAI::GetCODIGO() { return FieldByName("BDCODIGO").AsInteger(); }

// Negative codes are turned into 0 first, so both -1 and 0 end up as null.
void TOKA_EMP_TD420SAI::SetCODCID(int prValor) { GravaCodigoD400(*this, "BDCODCID", prValor > 0 ? prValor : 0); }
int TOKA_EMP_TD420SAI::GetCODCID() { return FieldByName("BDCODCID").AsInteger(); }

// Company, code and key follow the same rule as in D411: an unbound edit leaves its column alone,
// so values copied from the summary by pNovoD420 survive.
void TOKA_EMP_TD420SAI::SetDados() {
  if (FEditCODEMP) SetCODEMP(TDadosComplementaresPadraoMGR::GetInteiroEdit(FEditCODEMP));
  if (FEditCODIGO) SetCODIGO(TDadosComplementaresPadraoMGR::GetInteiroEdit(FEditCODIGO));
  if (FEditCHAVE) SetCHAVE(TDadosComplementaresPadraoMGR::GetInteiroEdit(FEditCHAVE, 0));
  if (FEditCODCID) SetCODCID(FEditCODCID->GetCodigo());
  if (FEditVLRSERCOMP) SetVLRSERCOMP(FEditVLRSERCOMP->GetValorCurr());
  if (FEditBASEICMS) SetBASEICMS(FEditBASEICMS->GetValorCurr());
  if (FEditALIQICMS) SetALIQICMS(FEditALIQICMS->GetValorCurr());
  if (FEditVLRICMS) SetVLRICMS(FEditVLRICMS->GetValorCurr());
}

void TOKA_EMP_TD420SAI::CarregarDados() {
  if (IsEmpty()) return;
  // The code is shown through a search, so the edit can also resolve what belongs to it; the
  // amounts are set directly.
  MostraCodigoD400(FEditCODCID, GetCODCID());
  ValorParaEditD400(FEditVLRSERCOMP, GetVLRSERCOMP());
  ValorParaEditD400(FEditBASEICMS, GetBASEICMS());
  ValorParaEditD400(FEditALIQICMS, GetALIQICMS());
  ValorParaEditD400(FEditVLRICMS, GetVLRICMS());
}

void TOKA_EMP_TD420SAI::LimpaCampos() {
  // Unbound edits may stand in the list as null, because ValorParaEditD400 skips them.
  for (auto* e : {FEditVLRSERCOMP, FEditBASEICMS, FEditALIQICMS, FEditVLRICMS}) ValorParaEditD400(e, Currency());
}

// The container is "fcD310" with or without consolidation; prConsolidaD300 decides only the button
// name.
TOKA_EMP_TD420SAIMGR* TOKA_EMP_TD420SAIMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao, bool prConsolidaD300) {
  auto* w = CriaMgrTabela<TOKA_EMP_TD420SAIMGR>(
      prOwner, LigacaoD400("OKA_EMP_TD420SAI", prCad, prIntegracao, prHugeFileForTpIntegracao));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("fcD310");
  w->FNomeBotao = prConsolidaD300 ? "spD310" : "spD420";
  if (prIntegracao && !w->GetHugeFileForTpIntegracao())
    w->CommandText("select * from OKA_EMP_TD420SAI where bdCODEMP is null");
  return w;
}

TOKA_EMP_TD420SAIMGR* TOKA_EMP_TD420SAIMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoD400("OKA_EMP_TD420SAI", prCad, false, false);
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TD420SAIMGR>(prOwner, l);
}

bool TOKA_EMP_TD420SAIMGR::Inicializa() {
  TOKA_EMP_TD420SAI::Inicializa();
  return true;
}

bool TOKA_EMP_TD420SAIMGR::GravaTemporarioNaBase() {
  // BDNOMCID is copied beside BDCODCID, so the name staged with the row is kept even where the
  // code is null.
  return CopiaDetalhesD400(*this, "OKA_EMP_TD420SAI",
                           {"BDCODEMP", "BDCHAVE", "BDCODIGO", "BDCODCID", "BDNOMCID", "BDVLRSERCOMP", "BDBASEICMS",
                            "BDALIQICMS", "BDVLRICMS"},
                           "D420");
}

std::string TOKA_EMP_TD420SAIMGR::GetDeleteHugeFileForTpIntegracao() {
  return DeleteEncenadosD400(GetTableName(), GetSessaoImp());
}

std::string TOKA_EMP_TD420SAIMGR::GetSQLInconsistencias() {
  return ListagemD400(GetSessaoImp(), 22, "I.BDORDEMOBS, I.BDCODCID", "D310/D420 - Chave");
}

// ---- D400 summary --------------------------------------------------------------------------------------

TOKA_EMP_TD400::~TOKA_EMP_TD400() {
  // The detail managers were created with this object's Owner and are not deleted here.
  FDAOD420 = nullptr;
  FDAOD411 = nullptr;
}

bool TOKA_EMP_TD400::Inicializa() {
  TDadosComplementaresPadraoSpedMGR::Inicializa();
  FEditCODIGO = FEditCODCTA = FEditCODCSTPIS = FEditCODCSTCOF = FEditCODNATREC = nullptr;
  FEditVLRSER = FEditVLRSEGURO = FEditVLROUTDESP = nullptr;
  FEditVL_BC_PIS = FEditALIQ_PIS = FEditVL_PIS = FEditVL_BC_COF = FEditALIQ_COF = FEditVL_COF = nullptr;
  FEditVLR_SERV = FEditVLR_SEGURO = FEditVLR_OUT_DESP = nullptr;
  FEditCODCID = FEditVLRSERCOMP = FEditBASEICMS = FEditALIQICMS = FEditVLRICMS = nullptr;
  FEditValorNota = nullptr;
  FEditNUMDOCINI = FEditNUMDOCFIM = nullptr;
  // With no state set, Confirmar leaves the note value alone until the state of the exit is given.
  FStateLanSaida = sdNoneDAO;
  return true;
}

// Counterpart of the FreeNotification calls in pCreateAggregates: when a detail manager is
// destroyed elsewhere, its pointer becomes null. The null tests in the other methods rely on this.
void TOKA_EMP_TD400::Notification(TComponent* prComponent, TOperation prOperation) {
  TDadosComplementaresPadraoSpedMGR::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDAOD420) FDAOD420 = nullptr;
  if (prComponent == FDAOD411) FDAOD411 = nullptr;
}

void TOKA_EMP_TD400::SetCODIGO(int prValor) { GravaCodigoD400(*this, "BDCODIGO", prValor); }
int TOKA_EMP_TD400::GetCODIGO() { return FieldByName("BDCODIGO").AsInteger(); }

void TOKA_EMP_TD400::SetDados() {
  // The row must be in edit or insert state before any column is set.
  EditaOuIncluiLinha();
  // 1. Company, key (0 when empty), code (null when empty or 0).
  if (getEditCODEMP()) SetCODEMP(GetInteiroEdit(getEditCODEMP()));
  if (getEditCHAVE()) SetCHAVE(GetInteiroEdit(getEditCHAVE(), 0));
  if (FEditCODIGO) SetCODIGO(FEditCODIGO->GetCodigo());
  // 2. Account and its chart.
  const Variant wConta = FEditCODCTA ? FEditCODCTA->Valor() : Variant();
  // Account and chart are written or cleared together, so no chart remains without an account. An
  // account of 0, an empty edit and a missing edit all count as no account.
  if (!wConta.IsNull() && wConta.AsInt64() != 0) {
    SetCODPLAPADRAO(Variant(FEditCODCTA->GetCodigoPlanoContasMestre()));
    SetCODTPLA(wConta);
  } else {
    SetCODPLAPADRAO(Variant());
    SetCODTPLA(Variant());
  }
  // 3. Values of the summary.
  if (FEditVLRSER) SetVLRSER(FEditVLRSER->GetValorCurr());
  if (FEditVLRSEGURO) SetVLRSEGURO(FEditVLRSEGURO->GetValorCurr());
  if (FEditVLROUTDESP) SetVLROUTDESP(FEditVLROUTDESP->GetValorCurr());
  // 4. CSTs and nature of revenue (null for 0 or less), bases, rates (4 decimals) and values.
  if (FEditCODCSTPIS) SetCODCSTPIS(CodigoPositivoD400(FEditCODCSTPIS));
  if (FEditCODCSTCOF) SetCODCSTCOF(CodigoPositivoD400(FEditCODCSTCOF));
  if (FEditCODNATREC) SetCODNATREC(CodigoPositivoD400(FEditCODNATREC));
  if (FEditVL_BC_PIS) SetVL_BC_PIS(ValorDoEditD400(FEditVL_BC_PIS));
  if (FEditALIQ_PIS) SetALIQ_PIS(ValorDoEditD400(FEditALIQ_PIS));
  if (FEditVL_PIS) SetVL_PIS(ValorDoEditD400(FEditVL_PIS));
  if (FEditVL_BC_COF) SetVL_BC_COF(ValorDoEditD400(FEditVL_BC_COF));
  if (FEditALIQ_COF) SetALIQ_COF(ValorDoEditD400(FEditALIQ_COF));
  if (FEditVL_COF) SetVL_COF(ValorDoEditD400(FEditVL_COF));
  // 5. The values whose sum is the note value of a new exit.
  if (FEditVLR_SERV) SetVLR_SERV(ValorDoEditD400(FEditVLR_SERV));
  if (FEditVLR_SEGURO) SetVLR_SEGURO(ValorDoEditD400(FEditVLR_SEGURO));
  if (FEditVLR_OUT_DESP) SetVLR_OUT_DESP(ValorDoEditD400(FEditVLR_OUT_DESP));
  // 6. The details take the summary's code.
  const int wCodigo = GetCODIGO();
  // Runs after the summary's own code is set, so rows entered under an earlier code follow the
  // change. Every row shown is edited and posted, and the cursor of each detail ends past the last
  // row.
  for (TDAOFactory* wDetalhe : std::initializer_list<TDAOFactory*>{FDAOD420, FDAOD411}) {
    if (!wDetalhe) continue;
    for (wDetalhe->First(); !wDetalhe->Eof(); wDetalhe->Next()) {
      wDetalhe->Edit();
      GravaCodigoD400(*wDetalhe, "BDCODIGO", wCodigo);
      wDetalhe->Post();
    }
  }
}

void TOKA_EMP_TD400::CarregarDados() {
  if (IsEmpty()) return;
  // A code or account of 0 leaves its edit untouched, whereas the CST and revenue nature edits
  // below are set to 0 when their column is null.
  if (GetCODIGO() > 0) MostraCodigoD400(FEditCODIGO, GetCODIGO());
  const Variant wConta = GetCODTPLA();
  if (FEditCODCTA && !wConta.IsNull() && wConta.AsInt64() != 0)
    MostraCodigoD400(FEditCODCTA, static_cast<int>(wConta.AsInt64()));
  ValorParaEditD400(FEditVLRSER, GetVLRSER());
  ValorParaEditD400(FEditVLRSEGURO, GetVLRSEGURO());
  ValorParaEditD400(FEditVLROUTDESP, GetVLROUTDESP());
  auto wCodigo = [](const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64()); };
  MostraCodigoD400(FEditCODCSTPIS, wCodigo(GetCODCSTPIS()));
  MostraCodigoD400(FEditCODCSTCOF, wCodigo(GetCODCSTCOF()));
  MostraCodigoD400(FEditCODNATREC, wCodigo(GetCODNATREC()));
  ValorParaEditD400(FEditVL_BC_PIS, GetVL_BC_PIS());
  ValorParaEditD400(FEditALIQ_PIS, GetALIQ_PIS());
  ValorParaEditD400(FEditVL_PIS, GetVL_PIS());
  ValorParaEditD400(FEditVL_BC_COF, GetVL_BC_COF());
  ValorParaEditD400(FEditALIQ_COF, GetALIQ_COF());
  ValorParaEditD400(FEditVL_COF, GetVL_COF());
  ValorParaEditD400(FEditVLR_SERV, GetVLR_SERV());
  ValorParaEditD400(FEditVLR_SEGURO, GetVLR_SEGURO());
  ValorParaEditD400(FEditVLR_OUT_DESP, GetVLR_OUT_DESP());
}

// Opens only under a parent that is being edited or inserted; in browse state the call does
// nothing. The form name has to be set before the base Show runs.
void TOKA_EMP_TD400::Show(TComponent* prSender) {
  TDAOFactory* wPai = GetParent();
  if (!wPai || wPai->GetState() == sdBrowserDAO) return;
  SetNomeForm("TfrDadosSpedD400_ResumoMovimentoDiario");
  TDadosComplementaresPadraoSpedMGR::Show(prSender);
}

void TOKA_EMP_TD400::Confirmar() {
  TDadosComplementaresPadraoSpedMGR::Confirmar();
  // Only a new exit takes its note value from here; an existing exit keeps its own. The sum reads
  // the row's columns after the base Confirmar, not the edits: 100.00 of service, 5.00 of
  // insurance and 2.50 of other expenses give 107.50.
  if (FStateLanSaida == sdInsertDAO && FEditValorNota)
    FEditValorNota->SetVale(GetVLR_SERV() + GetVLR_SEGURO() + GetVLR_OUT_DESP());
}

// The pointers must be assigned before FreeNotification and AddAggregateDAO use them. The
// notification is what lets Notification clear a pointer whose manager is gone.
void TOKA_EMP_TD400::pCreateAggregates(bool prCad) {
  FDAOD420 = TOKA_EMP_TD420SAIMGR::CreateMgr(Owner(), prCad);
  FDAOD411 = TOKA_EMP_TD411SAIMGR::CreateMgr(Owner(), prCad);
  FreeNotification(FDAOD420);
  FreeNotification(FDAOD411);
  AddAggregateDAO(FDAOD420);
  AddAggregateDAO(FDAOD411);
}

// The details read the very same key and company edits as the summary, so their SetDados stores
// the same pair. The code edit is not shared; the code reaches the rows through SetDados and the
// pNovo methods.
void TOKA_EMP_TD400::pSetEditsAggregates() {
  if (FDAOD420) {
    FDAOD420->SetEditCHAVE(getEditCHAVE());
    FDAOD420->SetEditCODEMP(getEditCODEMP());
  }
  if (FDAOD411) {
    FDAOD411->SetEditCHAVE(getEditCHAVE());
    FDAOD411->SetEditCODEMP(getEditCODEMP());
  }
}

// Adds a row that already carries its order number and the summary's company, key and code. The
// row is left open for the form to fill. For an exit without a key yet, BDCHAVE is 0 until
// atuChaveAggregates runs.
void TOKA_EMP_TD400::pNovoD411() {
  if (!FDAOD411) return;
  FDAOD411->Append();
  FDAOD411->SetORDEM(ProximaOrdemD400(*this, "GEN_ORDEM_OKA_EMP_TD411SAI"));
  FDAOD411->SetCODEMP(GetCODEMP());
  FDAOD411->SetCHAVE(GetCHAVE());
  FDAOD411->SetCODIGO(GetCODIGO());
}

// Works as pNovoD411 does, but draws BDORDEM from the sequence of its own table.
void TOKA_EMP_TD400::pNovoD420() {
  if (!FDAOD420) return;
  FDAOD420->Append();
  FDAOD420->SetORDEM(ProximaOrdemD400(*this, "GEN_ORDEM_OKA_EMP_TD420SAI"));
  FDAOD420->SetCODEMP(GetCODEMP());
  FDAOD420->SetCHAVE(GetCHAVE());
  FDAOD420->SetCODIGO(GetCODIGO());
}

bool TOKA_EMP_TD400::atuChaveAggregates(int prChave) {
  // This return also protects the loop below: writing 0 into a row with key 0 would leave it
  // unchanged, and the walk would restart forever.
  if (prChave == 0) return true;
  for (TDAOFactory* wDetalhe : std::initializer_list<TDAOFactory*>{FDAOD420, FDAOD411}) {
    if (!wDetalhe) continue;
    // A row that takes its key may leave the rows shown (they follow the summary's key): the walk
    // starts again after each change.
    for (wDetalhe->First(); !wDetalhe->Eof();) {
      // Rows that already have a key are passed over and never rewritten. With two rows at 0 and
      // key 15, the first takes 15, the walk restarts, the second takes 15, and the next walk
      // reaches the end.
      if (wDetalhe->FieldByName("BDCHAVE").AsInteger() != 0) {
        wDetalhe->Next();
        continue;
      }
      wDetalhe->Edit();
      wDetalhe->FieldByName("BDCHAVE").SetAsInteger(prChave);
      wDetalhe->Post();
      wDetalhe->First();
    }
  }
  return true;
}

// Adds the value being typed to the stored values of the other codes, so the row under edit is not
// counted twice. With 100 under code 10 and 50 under code 20, a call with 10 and 80 gives 130.
// With code 0 and no value, it sums every row that has a code, here 150.
Currency TOKA_EMP_TD400::getValorLancado(int prCodcid, Currency prValorAtual) {
  Currency wTotal = prValorAtual;
  if (!FDAOD420) return wTotal;
  const int wAtual = FDAOD420->GetRecNo();
  for (FDAOD420->First(); !FDAOD420->Eof(); FDAOD420->Next())
    if (FDAOD420->GetCODCID() != prCodcid) wTotal += FDAOD420->GetVLRSERCOMP();
  // Puts the cursor back on the row the user was on; an empty set has no position to restore.
  if (wAtual > 0) FDAOD420->SetRecNo(wAtual);
  return wTotal;
}

bool TOKA_EMP_TD400::Validate() {
  // The old text has to go first, because an empty message is what means success at the end.
  FMensagemValidacao.clear();
  const Currency wLancado = getValorLancado(0, Currency());
  // The comparison is exact, without tolerance: 100.00 informed against 99.99 detailed is refused.
  // Without a summary row there is nothing to compare.
  if (!IsEmpty() && GetVLRSER() != wLancado)
    FMensagemValidacao = "* A soma do valor de serviço nos detalhamentos (" + FormatFloat("#,###,##0.00", wLancado) +
                         ") não corresponde com o valor de serviço informado (" +
                         FormatFloat("#,###,##0.00", GetVLRSER()) + ").";
  // Cancelled documents outside the exit's numbers (only when both numbers are given).
  const Variant wIni = GetValorEdit(FEditNUMDOCINI);
  const Variant wFim = GetValorEdit(FEditNUMDOCFIM);
  if (FDAOD411 && !wIni.IsNull() && !wFim.IsNull()) {
    std::string wLista;
    const int wAtual = FDAOD411->GetRecNo();
    for (FDAOD411->First(); !FDAOD411->Eof(); FDAOD411->Next()) {
      const int wDoc = FDAOD411->GetNUMDOC();
      // Both ends of the range are valid. For an exit from 10 to 20, the documents 9, 10 and 21
      // give the list "9, 21".
      if (wDoc < wIni.AsInt64() || wDoc > wFim.AsInt64()) wLista += (wLista.empty() ? "" : ", ") + IntToStr(wDoc);
    }
    if (wAtual > 0) FDAOD411->SetRecNo(wAtual);
    if (!wLista.empty())
      FMensagemValidacao += (FMensagemValidacao.empty() ? "" : "\n\n") +
                            std::string("* Os seguintes documentos cancelados estão inválidos por que não estão dentro "
                                        "do documento inicial e final do lançamento: ") +
                            wLista;
  }
  // Both checks have run by now, so one dialog shows every problem, with a blank line between the
  // two messages.
  if (FMensagemValidacao.empty()) return true;
  DlgWarOk(FMensagemValidacao);
  return false;
}

// ---- D400 manager ---------------------------------------------------------------------------------------

TOKA_EMP_TD400SAIMGR* TOKA_EMP_TD400SAIMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao, bool prConsolidaD300) {
  auto* w = CriaMgrTabela<TOKA_EMP_TD400SAIMGR>(
      prOwner, LigacaoD400("OKA_EMP_TD400SAI", prCad, prIntegracao, prHugeFileForTpIntegracao));
  w->SetTipoAgregacaoTreeView(2);
  // Here prConsolidaD300 selects the container as well as the button, unlike in the two detail
  // managers.
  w->SetFieldsContainerName(prConsolidaD300 ? "fcD300" : "fcD410");
  w->FNomeBotao = prConsolidaD300 ? "spD300" : "spD410";
  if (prIntegracao && !w->GetHugeFileForTpIntegracao())
    w->CommandText("select * from OKA_EMP_TD400SAI where bdCODEMP is null");
  return w;
}

TOKA_EMP_TD400SAIMGR::~TOKA_EMP_TD400SAIMGR() {
  FDAOD420 = nullptr;
  FDAOD411 = nullptr;
}

bool TOKA_EMP_TD400SAIMGR::GravaTemporarioNaBase() {
  if (!GetHugeFileForTpIntegracao()) return true;
  CommitRetanning();
  // Company and key are missing from this list on purpose of the MERGE: they are its match
  // condition, and the key is read from BDEDITCHAVE. A new column of the summary has to be added
  // here, or the import will not carry it.
  static const char* const cColunas[] = {
      "BDCODIGO",    "BDCODCTA",    "BDCODPLAPADRAO", "BDCODTPLA",   "BDVLRSER",     "BDVLRSEGURO",  "BDVLROUTDESP",
      "BDCODCSTPIS", "BDVL_BC_PIS", "BDALIQ_PIS",     "BDVL_PIS",    "BDCODCSTCOF",  "BDVL_BC_COF",  "BDALIQ_COF",
      "BDVL_COF",    "BDCODNATREC", "BDCODCID",       "BDVLRSERCOMP", "BDBASEICMS",  "BDALIQICMS",   "BDVLRICMS",
      "BDVLR_SERV",  "BDVLR_SEGURO", "BDVLR_OUT_DESP"};
  std::string wColunas, wOrigem, wAtualiza, wValores;
  // Each column feeds four texts. BDCODIGO gives ", BDCODIGO", ", C.BDCODIGO", "T.BDCODIGO =
  // N.BDCODIGO" and ", N.BDCODIGO". Only the update list has no leading comma, since the others
  // follow the two key columns.
  for (const char* c : cColunas) {
    const std::string n = c;
    wColunas += ", " + n;
    wOrigem += ", C." + n;
    wAtualiza += std::string(wAtualiza.empty() ? "" : ", ") + "T." + n + " = N." + n;
    wValores += ", N." + n;
  }
  // A stored summary of the exit is replaced (one summary per exit).
  const std::string wSQL = "MERGE INTO OKA_EMP_TD400SAI T USING (SELECT C.BDCODEMP, C.BDEDITCHAVE AS BDCHAVE" +
                           wOrigem + FiltroEncenadosD400(GetTableName(), GetSessaoImp()) +
                           ") N ON (T.BDCODEMP = N.BDCODEMP AND T.BDCHAVE = N.BDCHAVE) "
                           "WHEN MATCHED THEN UPDATE SET " +
                           wAtualiza + " WHEN NOT MATCHED THEN INSERT (BDCODEMP, BDCHAVE" + wColunas +
                           ") VALUES (N.BDCODEMP, N.BDCHAVE" + wValores + ")";
  // On a match every listed column is overwritten, so a null in the staged row also erases the
  // stored value.
  return Executa_ScriptGravacao({wSQL}, "os dados do D400 das saídas importadas");
}

std::string TOKA_EMP_TD400SAIMGR::GetDeleteHugeFileForTpIntegracao() {
  // Uses the same rule as the details, so the summary and details of an exit kept back remain
  // staged together.
  return DeleteEncenadosD400(GetTableName(), GetSessaoImp());
}

}  // namespace escrita
