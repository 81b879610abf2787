/*
 * Moves data between a master screen, a complement screen and the current row of a reimbursement
 * table, and opens the review grid for imported rows. Loading copies the master's keys into the
 * linked edits and then the row's values; saving goes the other way but writes just the keys and
 * the product. Both directions treat 0 as not filled and leave the target untouched. The review
 * path finds the member's manager under the master, may reload it from the import session, and
 * then shows whatever rows it holds. The edits are borrowed pointers that the screen must link
 * after initialization.
 */
#include "entries/sped/uOKA_EMP_TSTRS1250_PADRAODB.h"

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uOKA_EMP_TSTRS1250_PADRAODB_ {

// The value columns, in the order of the numeric edits of the screen.
constexpr const char* cColunasValores[cQtdValores1250] = {
    "BDQTDCONVERTIDA",        "BDVLRUNICONVERTIDO",       "BDVLRUNITICMSOP",
    "BDVLRUNITICMSEFETIVO",   "BDVLRUNITICMSOPESTOQUE",   "BDVLRUNITICMSSTESTOQUE",
    "BDVLRUNITFCPSTESTOQUE",  "BDVLRUNITICMSSTRESTITUIR", "BDVLRUNITFCPSTRESTITUIR",
    "BDVLRUNITICMSSTCOMPLEMENTAR", "BDVLRUNITFCPSTCOMPLEMENTAR"};
// Quantity, converted unit value and own-operation ICMS: shown by every member.
constexpr int cQtdValoresSempre = 3;

// Shows a code in a complement edit and looks it up.
void MostraCodigo(TCustomEdit* prEdit, int prValor) {
  // A screen need not link all the edits; one left null is skipped. The value is set before the
  // lookup because the search takes no code argument.
  if (!prEdit) return;
  TDadosComplementaresPadraoMGR::SetValorEdit(prEdit, prValor);
  if (auto* wBusca = dynamic_cast<TEdit_Codigo_Search_KVT*>(prEdit))
    wBusca->ExecutaSearch();
  else
    TDadosComplementaresPadraoMGR::SearchEdit(prEdit);
}

}  // namespace uOKA_EMP_TSTRS1250_PADRAODB_

using namespace uOKA_EMP_TSTRS1250_PADRAODB_;

TOKA_EMP_TSTRS1250_PADRAOMGR::~TOKA_EMP_TSTRS1250_PADRAOMGR() = default;

// Links handed over before this call are lost, since the complement edits and the product edit go
// back to null and the unit to 0.
bool TOKA_EMP_TSTRS1250_PADRAOMGR::Inicializa() {
  TOKA_EMP_TSTRS1250_PADRAODB::Inicializa();
  FCODEMP_MGR = nullptr;
  FCHAVE_MGR = FORDEM_MGR = FORDEMPROD_MGR = FCODMOTIVO_MGR = nullptr;
  FCODPROD_MGR = FEditCODPROD = nullptr;
  // The loop variable is a reference to the pointer; a plain copy would leave the array unchanged.
  for (auto*& e : FValores_MGR) e = nullptr;
  FCODUNIMED_MGR = 0;
  return true;
}

// The tests run from left to right, so the row count and record number are not asked of a closed
// table.
bool TOKA_EMP_TSTRS1250_PADRAOMGR::TemLinhaAtual() {
  return Active() && !IsEmpty() && GetRecNo() > 0 && FState != sdInsertDAO;
}

// Nothing is cleared here: a 0 in the row leaves the edit, or the stored unit, with what it had
// before.
void TOKA_EMP_TSTRS1250_PADRAOMGR::CarregarDados() {
  auto wChave = [](TCustomEdit* prMestre, TCustomEdit* prTela) {
    const int v = GetInteiroEdit(prMestre, 0);
    if (v > 0) MostraCodigo(prTela, v);
  };
  wChave(FEditCODEMP, FCODEMP_MGR);
  wChave(FEditCHAVE, FCHAVE_MGR);
  if (ChavesDeProduto()) {
    wChave(FEditORDEM, FORDEM_MGR);
    wChave(FEditORDEMPRO, FORDEMPROD_MGR);
    wChave(FEditCODPROD, FCODPROD_MGR);
  }
  // Keys are already shown at this point, so a new record still receives the master's keys
  // although it has no values to load.
  if (!TemLinhaAtual()) return;
  if (TemMotivo() && GetCODMOTIVO() > 0) MostraCodigo(FCODMOTIVO_MGR, GetCODMOTIVO());
  // The edits and the column list share one index, so members with the short layout stop after
  // index 2, the own-operation ICMS.
  const int wQtd = MostraValoresEstoque() ? cQtdValores1250 : cQtdValoresSempre;
  for (int i = 0; i < wQtd; ++i) {
    const double v = FieldByName(cColunasValores[i]).AsFloat();
    if (v > 0 && FValores_MGR[i]) {
      FValores_MGR[i]->SetVale(Currency(v));
      FValores_MGR[i]->SetValeSlAll(Currency(v));
    }
  }
  if (GetCODUNIMED() > 0) FCODUNIMED_MGR = GetCODUNIMED();
}

void TOKA_EMP_TSTRS1250_PADRAOMGR::SetDados() {
  // An insert or edit already under way is continued; otherwise an empty table gets a new row and
  // a filled one has its current row edited.
  if (FState != sdInsertDAO && FState != sdEditDAO) {
    if (IsEmpty())
      Append();
    else
      Edit();
  }
  auto wGrava = [](TCustomEdit* prMestre, auto prSetter) {
    const int v = GetInteiroEdit(prMestre, 0);
    if (v > 0) prSetter(v);
  };
  wGrava(FEditCODEMP, [this](int v) { SetCODEMP(v); });
  wGrava(FEditCHAVE, [this](int v) { SetCHAVE(v); });
  wGrava(FEditORDEM, [this](int v) { SetORDEM(v); });
  wGrava(FEditORDEMPRO, [this](int v) { SetORDEMPRO(v); });
  // The product of the product line, under the same test as the keys.
  wGrava(FEditCODPROD, [this](int v) { SetCODPROD(v); });
  Post();
}

// Only the first comma goes: "1,5,L" would become "15,L". The pooled query is handed back on both
// the normal and the exception path, otherwise each failure would keep one out of the pool.
std::string TOKA_EMP_TSTRS1250_PADRAOMGR::RetornaUniMed(int prCodUniMed) {
  TSQLMGR* wSQL = getSQLMgr_do_Pool();
  std::string wApelido;
  try {
    TTextoSQL w("select BDAPEUNIMED from TUNIDADEMEDIDA where BDCODUNIMED = ");
    w << prCodUniMed;
    wSQL->CommandText(w.Texto());
    if (!wSQL->IsEmpty()) wApelido = wSQL->FieldByName("BDAPEUNIMED").AsString();
  } catch (...) {
    devolveSQLMgr_Pool(wSQL);
    throw;
  }
  devolveSQLMgr_Pool(wSQL);
  const auto p = wApelido.find(',');
  if (p != std::string::npos) wApelido.erase(p, 1);
  return wApelido;
}

void TOKA_EMP_TSTRS1250_PADRAOMGR::ShowGridImportacao(TComponent* prSender) {
  if (RecordCount() == 0) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_Reg1250", prSender, {TObjetoTela(this)});
}

void TOKA_EMP_TSTRS1250_PADRAOMGR::Click1250(TComponent*, TDAOFactory*) {}

void TOKA_EMP_TSTRS1250_PADRAOMGR::ClickMembro1250(TComponent* prSender, TDAOFactory* prDAOMaster,
                                                   const char* prCampoOrdem1, const char* prCampoOrdem2) {
  // A missing master, or an aggregate that is absent or of another type, ends as null here and
  // leads to the no-data message at the end.
  auto* w = prDAOMaster ? dynamic_cast<TOKA_EMP_TSTRS1250_PADRAOMGR*>(prDAOMaster->GetDaoAgregado(ClassName()))
                        : nullptr;
  // Without a staged session the select is skipped and the manager's present rows are shown. With
  // one, the company, key and two order columns tie the rows to the master's current row; the
  // month is cut from the issue date, so 2024-03-15 gives 202403.
  if (w && w->GetHugeFileForTpIntegracao() && w->GetSessaoImp() > 0 && prDAOMaster->RecordCount() > 0) {
    // The session rows of the master row, each with the reference month of its staged exit.
    TTextoSQL wSQL(
        "SELECT c.*, (SELECT FIRST 1 CAST(SUBSTRING(s.bdDATAEMISSAO FROM 1 FOR 4)||SUBSTRING(s.bdDATAEMISSAO FROM 6 "
        "FOR 2) AS INTEGER) AS bdREFLAN FROM TMP_OKA_EMP_TMOVSAI_TEMP s WHERE s.bdCODEMP = c.bdCODEMP AND "
        "s.bdCHAVE = c.bdCHAVE AND s.bdSESSAO = c.bdSESSAO) AS bdREFLAN FROM ");
    wSQL.Identificador(w->GetTableName());
    wSQL << " c WHERE c.BDSESSAO = " << w->GetSessaoImp()
         << " AND c.BDCODEMP = " << prDAOMaster->FieldByName("BDCODEMP").AsInteger()
         << " AND c.BDCHAVE = " << prDAOMaster->FieldByName("BDCHAVE").AsInteger() << " AND c.";
    wSQL.Identificador(prCampoOrdem1);
    wSQL << " = " << prDAOMaster->FieldByName(prCampoOrdem1).AsInteger() << " AND c.";
    wSQL.Identificador(prCampoOrdem2);
    wSQL << " = " << prDAOMaster->FieldByName(prCampoOrdem2).AsInteger();
    w->CommandText(wSQL.Texto());
  }
  if (w && prDAOMaster->RecordCount() > 0) {
    // The rows shown are those of the master's current row (a child of it).
    w->ShowGridImportacao(prSender);
    // Leaving here avoids a second message, as the grid call already reports an empty set itself.
    return;
  }
  DlgInfOk(cMsgSemDadosImportacao);
}

void LigaMembro1250(TOKA_EMP_TSTRS1250_PADRAOMGR* prMgr, bool prIntegracao, bool prHugeFile,
                    const TLigacaoMembro1250& prLigacao) {
  prMgr->SetCarregaTodosRegistrosCadastro(true);
  prMgr->SetTipoAgregacaoTreeView(2);
  // Outside import mode no select is set here. In import mode the session setup and the empty
  // structure exclude each other, hence the early return after the first.
  if (!prIntegracao) return;
  if (prHugeFile) {
    prMgr->ConfiguraHugeFileForTpIntegracao(2000);
    return;
  }
  const std::string t = prLigacao.Tabela;
  prMgr->CommandText(prLigacao.SelectVazio.empty() ? "select " + t + ".* from " + t + " where bdCODEMP is null"
                                                   : prLigacao.SelectVazio);
}

}  // namespace escrita
