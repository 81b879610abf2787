/*
 * Keeps the municipality and vehicle rows that hang on one D110 item and shows them in an edit
 * screen or in the import review grid. The item-key classes tie a row to its D110 item. CreateMGR
 * chooses between registration, plain import and bulk import. In the review, ClickD120 finds this
 * manager under the item's manager, narrows a bulk session to the current item and hands over to
 * ShowGridImportacao.
 */
#include "entries/sped/uOKA_EMP_TCOMPLCOND120.h"

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

// ---- Item-key rung ---------------------------------------------------------------------------------

void TDAOFactoryLancamentoItensD110_YK::SetORDEMST(int prValor) {
  FORDEMST = prValor;
  FieldByName("bdORDEMST").SetAsInteger(prValor);
}

// FORDEMST is only a copy: once the dataset moves to another row it holds the old order until this
// getter runs again.
int TDAOFactoryLancamentoItensD110_YK::GetORDEMST() {
  FORDEMST = FieldByName("bdORDEMST").AsInteger();
  return FORDEMST;
}

bool TDAOFactoryLancamentoItensD110_YK::Inicializa() {
  TDAOFactoryLancamento_YKMGR::Inicializa();
  FORDEMST = 0;
  return true;
}

TDAOFactoryLancamentoItensD110_YKMGR::~TDAOFactoryLancamentoItensD110_YKMGR() { FORDEMST_MGR = nullptr; }

bool TDAOFactoryLancamentoItensD110_YKMGR::Inicializa() {
  TDAOFactoryLancamentoItensD110_YK::Inicializa();
  FORDEMST_MGR = nullptr;
  return true;
}

// ---- D120 ----------------------------------------------------------------------------------------------

bool TOKA_EMP_TCOMPLCOND120::Inicializa() {
  TDAOFactoryLancamentoItensD110_YKMGR::Inicializa();
  return true;
}

TOKA_EMP_TCOMPLCOND120MGR* TOKA_EMP_TCOMPLCOND120MGR::CreateMGR(TComponent* AOwner, bool prCad, bool prIntegracao,
                                                                bool prHugeFileForTpIntegracao) {
  // Bulk staging exists only inside an import, so a bulk request without prIntegracao falls back
  // to the ordinary table.
  prHugeFileForTpIntegracao = prHugeFileForTpIntegracao && prIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TCOMPLCOND120MGR>(
      AOwner, LigacaoTabela("OKA_EMP_TD120COMPCON", prCad, prIntegracao, prHugeFileForTpIntegracao, "bdORDEMD120",
                            "tbOKA_EMP_TD120COMPCON"));
  w->SetTipoAgregacaoTreeView(2);
  // The two null casts add city name columns that the table itself lacks. A bulk session skips
  // this, because ClickD120 writes its query for each item.
  if (prIntegracao && !prHugeFileForTpIntegracao)
    w->CommandText(
        "select OKA_EMP_TD120COMPCON.*, cast(null as varchar(40)) as bdNOMCIDORIG, "
        "cast(null as varchar(40)) as bdNOMCIDDEST from OKA_EMP_TD120COMPCON where bdCODEMP is null");
  return w;
}

bool TOKA_EMP_TCOMPLCOND120MGR::Inicializa() {
  TOKA_EMP_TCOMPLCOND120::Inicializa();
  return true;
}

bool TOKA_EMP_TCOMPLCOND120MGR::GravaTemporarioNaBase() { return true; }

std::string TOKA_EMP_TCOMPLCOND120MGR::GetDeleteHugeFileForTpIntegracao() { return std::string(); }

void TOKA_EMP_TCOMPLCOND120MGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoComplConD120", prSender ? prSender : Owner(), {TObjetoTela(this)});
}

void TOKA_EMP_TCOMPLCOND120MGR::ClickD120(TComponent* prSender, TDAOFactory* prDaoMaster) {
  // A missing master, a missing aggregate and an aggregate of another class all end as null. The
  // test below can therefore use prDaoMaster once wD120 is known to be set.
  auto* wD120 = prDaoMaster
                    ? dynamic_cast<TOKA_EMP_TCOMPLCOND120MGR*>(prDaoMaster->GetDaoAgregado(StaticClassName()))
                    : nullptr;
  if (!wD120 || prDaoMaster->IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  // The filter has to be set before the grid call, which tests for rows. With session 7, company
  // 1, key 15 and item 2 it reads BDSESSAO = 7 AND BDCODEMP = 1 AND BDCHAVE = 15 AND BDORDEMST =
  // 2.
  if (wD120->GetHugeFileForTpIntegracao()) {
    // The staged rows of the master's current item; every value is an integer of the program.
    wD120->CommandText("SELECT * FROM " + wD120->GetTableName() + " WHERE BDSESSAO = " +
                       IntToStr(wD120->GetSessaoImp()) +
                       " AND BDCODEMP = " + IntToStr(prDaoMaster->FieldByName("BDCODEMP").AsInteger()) +
                       " AND BDCHAVE = " + IntToStr(prDaoMaster->FieldByName("BDCHAVE").AsInteger()) +
                       " AND BDORDEMST = " + IntToStr(prDaoMaster->FieldByName("BDORDEMST").AsInteger()));
  }
  // Outside a bulk session the aggregate already shows only the rows of the master's current item.
  wD120->ShowGridImportacao(prSender);
}

void TOKA_EMP_TCOMPLCOND120MGR::ShowGridImportacao(TComponent* prSender) {
  // Tested again here because an item in the master may have no D120 rows of its own.
  if (IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_D120", prSender ? prSender : Owner(), {TObjetoTela(this)});
}

}  // namespace escrita
