/*
 * Opens and fills the managers of the C590 and D590 totals, incoming and outgoing. The CreateMgr
 * and CreateMGR functions pair a binding from Ligacao590 with the empty structure from
 * Estrutura590 when an import is not staged. The click handlers pass their own class name to
 * ClickTotais, which finds that manager under the document, narrows or positions it to the
 * document's key and opens the import grid. Outgoing totals can also be staged, and then this
 * manager only completes the session table and leaves the copy to the exits commit.
 */
#include "entries/sped/uOKA_EMP_TC590TOT.h"

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TC590TOT_ {


// The binding of a totals table: numbered by the framework outside imports, staged when asked.
TLigacaoTabela Ligacao590(const std::string& prTabela, bool prCad, bool prIntegracao, bool prHuge) {
  // Outside an import prHuge is ignored and bdORDEMTOT is given as the numbered column; in an
  // import no numbered column is named.
  return prIntegracao ? LigacaoTabela(prTabela, prCad, true, prHuge, "", "tb" + prTabela)
                      : LigacaoTabela(prTabela, prCad, false, false, "bdORDEMTOT", "tb" + prTabela);
}

// The table's columns with the review columns of the record writers, and no row.
std::string Estrutura590(const std::string& prTabela, bool prSessao) {
  // With prSessao the structure also gets an integer BDSESSAO. The outgoing manager asks for it
  // and the incoming ones do not.
  return "select " + prTabela + ".*, CAST(NULL AS VARCHAR(3)) bdCSTICMS, CAST(NULL AS VARCHAR(255)) bdDESCSTICMS" +
         std::string(prSessao ? ", CAST(NULL AS INTEGER) BDSESSAO" : "") + " from " + prTabela +
         " where bdCODEMP is null";
}

}  // namespace uOKA_EMP_TC590TOT_

using namespace uOKA_EMP_TC590TOT_;

// The manager itself is handed to the form, so the grid works on this dataset as it is currently
// filtered or positioned. An empty dataset shows a message and opens nothing.
void TOKA_EMP_TPADRAO590TOTENTMGR::AbreGridImportacao(TComponent* prSender, const std::string& prTela) {
  if (IsEmpty()) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  TPackagesUtil::CarregaFormParamsObj(prTela, prSender ? prSender : Owner(), {TObjetoTela(this)});
}

void TOKA_EMP_TPADRAO590TOTENTMGR::AbreTela(TComponent* prSender, const std::string& prTela) {
  // The entry screen needs a parent document that is being inserted or edited; with no parent, or
  // one that is only browsed, the call does nothing.
  if (!GetParent() || GetParent()->GetState() == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj(prTela, prSender ? prSender : Owner(), {TObjetoTela(this)});
}

// Works from the document's current row. The totals manager is found by class name among the
// document's aggregates, so prClasse must be the name it is registered under.
void TOKA_EMP_TPADRAO590TOTENTMGR::ClickTotais(TComponent* prSender, TDAOFactory* prDocumento,
                                                std::string_view prClasse) {
  // A null document, an absent aggregate and one of another type all end as a null wDao, and the
  // user gets the same message as for an empty document.
  auto* wDao = prDocumento ? dynamic_cast<TOKA_EMP_TPADRAO590TOTENTMGR*>(prDocumento->GetDaoAgregado(prClasse))
                           : nullptr;
  if (!wDao || prDocumento->IsEmpty()) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  const int wEmp = prDocumento->FieldByName("BDCODEMP").AsInteger();
  const int wChave = prDocumento->FieldByName("BDCHAVE").AsInteger();
  // A staged manager is refilled from the session table with this document's rows alone; the
  // session filter keeps out rows of other imports that have the same company and key. If none is
  // found, AbreGridImportacao shows the message.
  if (wDao->GetHugeFileForTpIntegracao()) {
    wDao->CommandText("SELECT S.* FROM " + wDao->GetTableName() + " S WHERE S.BDSESSAO = " +
                      IntToStr(wDao->GetSessaoImp()) + " AND S.BDCODEMP = " + IntToStr(wEmp) +
                      " AND S.BDCHAVE = " + IntToStr(wChave));
  } else {
    // Here the rows are already in the dataset, so it is only positioned on the document's key and
    // its command is left unchanged.
    wDao->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(wChave)});
  }
  // Only the incoming D590 class name selects the D590 grid; any other, such as
  // "TOKA_EMP_TC590TOTSAIMGR", opens the C590 one, which outgoing totals share.
  wDao->AbreGridImportacao(prSender, prClasse == "TOKA_EMP_TD590TOTENTMGR" ? "TfrImportacaoGrid_D590Ent"
                                                                           : "TfrImportacaoGrid_C590Ent");
}

// ---- C590 incoming ------------------------------------------------------------------------------

TOKA_EMP_TC590TOTENTMGR* TOKA_EMP_TC590TOTENTMGR::CreateMGR(TComponent* prOwner, bool prCadastro, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TC590TOTENTMGR>(
      prOwner, Ligacao590("OKA_EMP_TC590TOTENT", prCadastro, prIntegracao, false));
  w->SetTipoAgregacaoTreeView(2);
  // Set after the binding so that it takes the place of the command the manager was created with.
  if (prIntegracao) w->CommandText(Estrutura590("OKA_EMP_TC590TOTENT", false));
  return w;
}

void TOKA_EMP_TC590TOTENTMGR::Show(TComponent* prSender) { AbreTela(prSender, "TfrLancamentoC590"); }

void TOKA_EMP_TC590TOTENTMGR::ShowGridImportacao(TComponent* prSender) {
  AbreGridImportacao(prSender, "TfrImportacaoGrid_C590Ent");
}

void TOKA_EMP_TC590TOTENTMGR::ClickC590(TComponent* prSender, TDAOFactory* prDAOMaster) {
  ClickTotais(prSender, prDAOMaster, StaticClassName());
}

// ---- D590 incoming ------------------------------------------------------------------------------

TOKA_EMP_TD590TOTENTMGR* TOKA_EMP_TD590TOTENTMGR::CreateMGR(TComponent* prOwner, bool prCadastro, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TD590TOTENTMGR>(
      prOwner, Ligacao590("OKA_EMP_TD590TOTENT", prCadastro, prIntegracao, false));
  w->SetTipoAgregacaoTreeView(2);
  if (prIntegracao) w->CommandText(Estrutura590("OKA_EMP_TD590TOTENT", false));
  return w;
}

bool TOKA_EMP_TD590TOTENTMGR::Inicializa() {
  TOKA_EMP_TD590TOTENT::Inicializa();
  // Drops the model reference without deleting it.
  FModelo = nullptr;
  return true;
}

void TOKA_EMP_TD590TOTENTMGR::Show(TComponent* prSender) { AbreTela(prSender, "TfrLancamentoD590"); }

void TOKA_EMP_TD590TOTENTMGR::ShowGridImportacao(TComponent* prSender) {
  AbreGridImportacao(prSender, "TfrImportacaoGrid_D590Ent");
}

void TOKA_EMP_TD590TOTENTMGR::ClickD590(TComponent* prSender, TDAOFactory* prDaoMaster) {
  ClickTotais(prSender, prDaoMaster, StaticClassName());
}

// ---- C590 outgoing ------------------------------------------------------------------------------

TOKA_EMP_TC590TOTSAIMGR* TOKA_EMP_TC590TOTSAIMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                            bool prHugeFileForTpIntegracao, bool prIntegracao) {
  // Both flags are required, so asking for staging outside an import still yields the ordinary
  // numbered table.
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TC590TOTSAIMGR>(prOwner, Ligacao590("OKA_EMP_TC590TOTSAI", prCad, prIntegracao, wHuge));
  w->SetTipoAgregacaoTreeView(2);
  // A staged manager keeps reading its session table, which this select on the final table would
  // replace.
  if (prIntegracao && !wHuge) w->CommandText(Estrutura590("OKA_EMP_TC590TOTSAI", true));
  return w;
}

void TOKA_EMP_TC590TOTSAIMGR::Show(TComponent* prSender) { AbreTela(prSender, "TfrLancamentoC590"); }

void TOKA_EMP_TC590TOTSAIMGR::ShowGridImportacao(TComponent* prSender) {
  AbreGridImportacao(prSender, "TfrImportacaoGrid_C590Ent");
}

void TOKA_EMP_TC590TOTSAIMGR::ClickC590(TComponent* prSender, TDAOFactory* prDAOMaster) {
  ClickTotais(prSender, prDAOMaster, StaticClassName());
}

// In staged mode a true result means only that the rows were passed on to the session table, not
// that they are in OKA_EMP_TC590TOTSAI. This call must therefore come before the exits commit,
// which would otherwise miss the rows of the last packet.
bool TOKA_EMP_TC590TOTSAIMGR::GravaTemporarioNaBase() {
  // The last packet goes to the session table; the exits commit copies it with its exits.
  if (GetHugeFileForTpIntegracao()) {
    CommitRetanning();
    return true;
  }
  return TOKA_EMP_TC590TOTSAI::GravaTemporarioNaBase();
}

}  // namespace escrita
