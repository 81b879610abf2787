/*
 * Manages the debit rows of the Simples Nacional spreadsheet, from the dataset itself to the
 * lookups that tie a row to an exit item. The factories describe one table link and differ in
 * whether rows are staged for an import and in how the dataset opens. An exit item is identified
 * by company, key and order (BDCODEMP, BDCHAVE, BDORDEM), and both the key lookup and the deletion
 * search by these three columns together. Row keys come from the application server, not from this
 * class.
 */
#include "simples/uOKA_EMP_TPLANILHASNDEBDBMGR.h"

#include <memory>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

namespace planilhasn_deb {
const char* const cTabela = "OKA_EMP_TPLANILHASNDEB";
const char* const cDataSet = "tbOKA_EMP_TPLANILHASNDEB";
}  // namespace planilhasn_deb

TOKA_EMP_TPLANILHASNDEBMGR* TOKA_EMP_TPLANILHASNDEBMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                  bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TPLANILHASNDEBMGR>(
      prOwner, LigacaoTabela(planilhasn_deb::cTabela, prCad, prIntegracao, prIntegracao, "", planilhasn_deb::cDataSet));
  w->SetDescricaoTreeViewImportacao("Anulação de saídas do simples nacional");
  w->SetCriarNodoTreeView(true);
  w->SetFieldsContainerName("FCPlanilhaSNDeb");
  // Staging needs its session number set before the query opens. "first 0" returns no rows, so the
  // dataset starts empty but still has every column, and the casts give the display columns a type
  // and width that the table does not supply.
  if (prIntegracao) {
    w->SetSessaoImp(w->GetSessaoHugeFile());
    // The session table's columns and the display columns the import writer fills.
    w->CommandText("select first 0 T.*, cast(null as varchar(40)) as BDDESCATIV, cast(null as varchar(50)) as "
                   "BDDESCIMP, cast(null as varchar(200)) as BDDESCTIPOIMP, cast(null as varchar(500)) as BDDESC, "
                   "cast(null as varchar(2)) as BDSIGLAUF, cast(null as integer) as BDCODNAT from " +
                       w->GetTableName() + " T",
                   eaOpen);
  }
  return w;
}

// Starts from the non-staged link and changes only how it opens; the import caption, tree node and
// fields container set by CreateMgr are not set here.
TOKA_EMP_TPLANILHASNDEBMGR* TOKA_EMP_TPLANILHASNDEBMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela(planilhasn_deb::cTabela, prCad, false, false, "", planilhasn_deb::cDataSet);
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TPLANILHASNDEBMGR>(prOwner, w);
}

bool TOKA_EMP_TPLANILHASNDEBMGR::Inicializa() { return TOKA_EMP_TPLANILHASNDEBCREDPADRAO::Inicializa(); }

void TOKA_EMP_TPLANILHASNDEBMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TPLANILHASNDEBCREDPADRAO::GetInconsistenciaRegistroDAO(prLista);
}

bool TOKA_EMP_TPLANILHASNDEBMGR::CFOPAnulacaoTransporte(int prNatureza) {
  const std::string w = std::to_string(prNatureza);
  // A nature with fewer than four characters cannot hold a full code. For example, 5206001 gives
  // "5206" and matches, while 520 is rejected here before substr and stoi run.
  if (w.size() < 4) return false;
  const int wCFOP = std::stoi(w.substr(0, 4));
  return wCFOP == 5206 || wCFOP == 6206 || wCFOP == 7206;
}

int TOKA_EMP_TPLANILHASNDEBMGR::GetCODPLASNServidor(int prCodEmp) {
  auto w = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  return w->GetChave_PlanilhaSNDeb_servidor(prCodEmp);
}

int TOKA_EMP_TPLANILHASNDEBMGR::GetCODPLASNLancamento(TComponent* prSender, int prCodEmp, int prChave, int prOrdem) {
  // A temporary manager does the lookup, so no dataset the caller has open is moved or reopened;
  // the unique_ptr frees it on return.
  std::unique_ptr<TOKA_EMP_TPLANILHASNDEBMGR> w(CreateMgr(prSender, true, false));
  w->CommandText("Select BDCODPLASN From OKA_EMP_TPLANILHASNDEB Where BDCODEMP = " + std::to_string(prCodEmp) +
                     " and BDCHAVE = " + std::to_string(prChave) + " and BDORDEM = " + std::to_string(prOrdem),
                 eaOpen);
  return w->IsEmpty() ? 0 : w->FieldByName("BDCODPLASN").AsInteger();
}

void TOKA_EMP_TPLANILHASNDEBMGR::DeleteLancamentoDebitoSimplesNacional(TOKA_EMP_TPLANILHASNDEBMGR* prDebito,
                                                                       TDAOFactory* prDataSet) {
  if (prDebito == nullptr || prDataSet == nullptr || prDataSet->IsEmpty()) return;
  const int wEmp = prDataSet->FieldByName("BDCODEMP").AsInteger();
  const int wChave = prDataSet->FieldByName("BDCHAVE").AsInteger();
  const int wOrdem = prDataSet->FieldByName("BDORDEM").AsInteger();
  // A successful search also leaves prDebito on the row found, and the Delete below acts on that
  // current row. Moving prDebito in between would delete another row.
  if (!prDebito->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(wEmp), Variant(wChave), Variant(wOrdem)})) return;
  // Any answer other than Yes, including closing the dialog, keeps the debit row.
  if (MessageDlgKVT("Existe lançamento de débito no simples nacional para o lançamento de saída chave: " +
                        std::to_string(wChave) + ", ordem: " + std::to_string(wOrdem) +
                        "\rDeseja excluir lançamento de débito da importação?",
                    mtWarning, TMsgDlgButtons{mbYes, mbNo}, 0, {"&Sim", "&Não"}) == mrYes)
    prDebito->Delete();
}

}  // namespace escrita
