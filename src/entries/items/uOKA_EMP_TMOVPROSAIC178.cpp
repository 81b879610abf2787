/*
 * Fills the C178 rows of outgoing product lines in two settings. On the entry screen, SetDados
 * writes the handed edits into the dataset and CarregarDados brings a row back to them; during an
 * import review, ClickC178 finds the manager under its master line and opens a grid on its rows.
 * CreateMgr binds either setting to its table. Edits have to be handed over after Inicializa,
 * which clears the pointers.
 */
#include "entries/items/uOKA_EMP_TMOVPROSAIC178.h"

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_EMP_TMOVPROSAIC178MGR* TOKA_EMP_TMOVPROSAIC178MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                  bool prHugeFileForTpIntegracao) {
  // In memory without an order column outside imports (the key comes from the product line).
  const TLigacaoTabela wLigacao = LigacaoTabela("OKA_EMP_TMOVPROSAIC178", prCad, prIntegracao, prHugeFileForTpIntegracao,
                                                "", "tbOKA_EMP_TMOVPROSAIC178", 2000);
  auto* w = TDAOFactory::CriaDAO<TOKA_EMP_TMOVPROSAIC178MGR>(prOwner, wLigacao.DataModule, wLigacao.DataSet,
                                                             wLigacao.Tabela, 0,
                                                             prIntegracao ? tpIntegracao : tpMemory, "");
  if (wLigacao.HugeFile) w->ConfiguraHugeFileForTpIntegracao(wLigacao.Pacote);
  w->SetTipoAgregacaoTreeView(2);
  // The condition on a null company keeps stored rows out, while the two casts add text columns
  // that exist only in this result.
  if (prIntegracao && !prHugeFileForTpIntegracao)
    w->CommandText(
        "select OKA_EMP_TMOVPROSAIC178.*, cast(null as varchar(5)) as BDCODCLASSEIPI, cast(null as varchar(255)) as "
        "BDDESCCLASSEIPI from OKA_EMP_TMOVPROSAIC178 where bdCODEMP is null");
  return w;
}

bool TOKA_EMP_TMOVPROSAIC178MGR::Inicializa() {
  TOKA_EMP_TMOVPROSAIC178::Inicializa();
  FORDEMCLAIPI_MGR = nullptr;
  FVLRUNIDADE_MGR = FQTDUNIDADE_MGR = nullptr;
  return true;
}

void TOKA_EMP_TMOVPROSAIC178MGR::SetDados() {
  // A dataset already inserting or editing keeps its pending row; a second Append here would begin
  // another one. From browsing, record number 0 leads to Append and record number 1 to Edit.
  if (FState == sdBrowserDAO || FState == sdNoneDAO) {
    if (IsEmpty() || GetRecNo() < 1)
      Append();
    else
      Edit();
  }
  if (FEditCODEMP) FieldByName("BDCODEMP").SetAsVariant(GetValorEdit(FEditCODEMP));
  SetCHAVE(GetInteiroEdit(FEditCHAVE, 0));
  SetORDEM(GetInteiroEdit(FEditORDEM, 0));
  SetORDEMPRO(GetInteiroEdit(FEditORDEMPRO, 0));
  if (FORDEMCLAIPI_MGR) FieldByName("BDORDEMCLAIPI").SetAsVariant(GetValorEdit(FORDEMCLAIPI_MGR));
  if (FVLRUNIDADE_MGR) SetVLRUNIDADE(FVLRUNIDADE_MGR->GetValor());
  if (FQTDUNIDADE_MGR) SetQTDUNIDADE(FQTDUNIDADE_MGR->GetValor());
  Post();
}

void TOKA_EMP_TMOVPROSAIC178MGR::CarregarDados() {
  // Without a current row the edits keep whatever they show.
  if (IsEmpty() || GetRecNo() < 1) return;
  SetValorEdit(FORDEMCLAIPI_MGR, GetORDEMCLAIPI());
  if (FVLRUNIDADE_MGR) FVLRUNIDADE_MGR->SetVale(Currency(GetVLRUNIDADE()));
  if (FQTDUNIDADE_MGR) FQTDUNIDADE_MGR->SetVale(Currency(GetQTDUNIDADE()));
  // Has to follow SetValorEdit, since the search works from the code just placed in the edit.
  SearchEdit(FORDEMCLAIPI_MGR);
}

void TOKA_EMP_TMOVPROSAIC178MGR::Show(TComponent* prSender) {
  SetNomeForm("TfrDadosSpedC178");
  TOKA_EMP_TMOVPROSAIC178::Show(prSender);
}

void TOKA_EMP_TMOVPROSAIC178MGR::ShowGridImportacao(TComponent* prSender) {
  if (RecordCount() == 0) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_C178", prSender, {TObjetoTela(this)});
}

void TOKA_EMP_TMOVPROSAIC178MGR::ClickC178(TComponent* prSender, TDAOFactory* prMaster) {
  // A null master, a missing child and a child of another class all end as null, so prMaster is
  // dereferenced below only once w is known to exist.
  auto* w = prMaster ? dynamic_cast<TOKA_EMP_TMOVPROSAIC178MGR*>(prMaster->GetDaoAgregado(StaticClassName()))
                     : nullptr;
  if (!w || prMaster->RecordCount() == 0) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  // The session table holds the rows of many lines, so each click rebuilds the query for the
  // master's current one. Session 7, company 1, key 50, order 1 and product order 3 select just
  // that line's rows. The query must be set before ShowGridImportacao, which counts the rows.
  if (w->GetHugeFileForTpIntegracao()) {
    TTextoSQL wSQL("SELECT * FROM ");
    wSQL.Identificador(w->GetTableName());
    wSQL << " WHERE BDSESSAO = " << w->GetSessaoImp() << " AND BDCODEMP = "
         << prMaster->FieldByName("BDCODEMP").AsInteger() << " AND BDCHAVE = "
         << prMaster->FieldByName("BDCHAVE").AsInteger() << " AND BDORDEM = "
         << prMaster->FieldByName("BDORDEM").AsInteger() << " AND BDORDEMPRO = "
         << prMaster->FieldByName("BDORDEMPRO").AsInteger();
    w->CommandText(wSQL.Texto());
  }
  // Otherwise the rows are those of the master's current line (a child of it).
  w->ShowGridImportacao(prSender);
}

}  // namespace escrita
