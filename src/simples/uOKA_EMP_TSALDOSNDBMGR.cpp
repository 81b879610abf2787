/*
 * Keeps the monthly Simples Nacional balances and stages the ones read from imported statements.
 * An import loads the lookup of stored rows with SetDAOExtratoSNExistente, then fills the fields
 * of TImportacaoExtratoSN and calls SetRegistro for each statement row. That lookup is shared:
 * SetRegistro uses it to reuse the key of a stored month, and the check of staged rows uses it to
 * decide whether to ask about updating. Company plus reference identifies a balance in both
 * places. Without the lookup, each month is treated as new and no question is asked.
 */
#include "simples/uOKA_EMP_TSALDOSNDBMGR.h"

#include <memory>

#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Referencias.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace saldosn_dbmgr {
// Builds the body of an SQL "in" list: {3, 7, 12} gives "3, 7, 12". An empty vector gives empty
// text, which is not valid inside "in ()", so callers must handle that case first.
std::string ListaInteiros(const std::vector<int>& prLista) {
  std::string w;
  for (int i : prLista) w += (w.empty() ? "" : ", ") + std::to_string(i);
  return w;
}
}  // namespace saldosn_dbmgr

TOKA_EMP_TSALDOSNMGR* TOKA_EMP_TSALDOSNMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TSALDOSNMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TSALDOSN", prCad, prIntegracao, prIntegracao, "", "tbOKA_EMP_TSALDOSN", 2000));
  if (prIntegracao) w->SetSessaoImp(w->GetSessaoHugeFile());
  w->SetDescricaoTreeViewImportacao("Extrato Simples Nacional");
  w->SetCriarNodoTreeView(true);
  return w;
}

bool TOKA_EMP_TSALDOSNMGR::Inicializa() {
  // The lookup of stored rows is left as it is; only the reference being checked is reset.
  TOKA_EMP_TSALDOSN::Inicializa();
  FReferencia = 0;
  return true;
}

bool TOKA_EMP_TSALDOSNMGR::ExisteChaveUnica(int prCODEMP, int prCHAVE, int prReferencia) {
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  std::string wSQL = "select bdchavesaldosn from OKA_EMP_TSALDOSN  where bdcodemp = " + std::to_string(prCODEMP) +
                     " and bdreferencia = " + std::to_string(prReferencia);
  // Leaving out the row's own key lets a row being edited be checked without finding itself. True
  // means another row already holds the month, so the month is not free.
  if (prCHAVE > 0) wSQL += " and bdchavesaldosn <> " + std::to_string(prCHAVE);
  w->CommandText(wSQL, eaOpen);
  return !w->IsEmpty();
}

void TOKA_EMP_TSALDOSNMGR::GetConsulta(const std::vector<int>& prEmpresas, int prRefIni, int prRefFim) {
  std::string wWhere;
  // Puts "where" before the first condition and "and" before the later ones, so any mix of
  // filters, or none, gives a valid statement.
  auto wE = [&wWhere](const std::string& c) { wWhere += (wWhere.empty() ? "where " : " and ") + c; };
  if (!prEmpresas.empty()) wE("tsaldosn.bdcodemp in (" + saldosn_dbmgr::ListaInteiros(prEmpresas) + ")");
  if (prRefIni > 0) wE("tsaldosn.bdreferencia >= " + std::to_string(prRefIni));
  if (prRefFim > 0) wE("tsaldosn.bdreferencia <= " + std::to_string(prRefFim));
  CommandText(
      "select tsaldosn.bdcodemp, tsaldosn.BDCHAVESALDOSN, tsaldosn.bdreferencia, tsaldosn.bdvalor, "
      "tsaldoSN.bdvalorExterno, tsaldosn.BDVALENQSAL from OKA_EMP_TSALDOSN tsaldosn " +
          wWhere + " order by BDCODEMP, BDCHAVESALDOSN",
      eaOpen);
}

void TOKA_EMP_TSALDOSNMGR::GetSaldoCalculoSN(const std::vector<int>& prEmpresas, int prRef) {
  // Here an empty list means no companies, unlike in GetConsulta, where it removes the company
  // filter.
  if (prEmpresas.empty()) {
    EmptyDataSetDao();
    return;
  }
  CommandText("select BDCODEMP, BDREFERENCIA, sum(BDVALOR) BDVALOR, sum(BDVALENQSAL) BDVALENQSAL from " +
                  GetTableNamePhysicist() + " where BDCODEMP in (" + saldosn_dbmgr::ListaInteiros(prEmpresas) +
                  ") and BDREFERENCIA between " + std::to_string(GetDecMesRef(prRef, 12)) + " and " +
                  std::to_string(prRef) + " group by BDCODEMP, BDREFERENCIA order by BDCODEMP, BDREFERENCIA",
              eaOpen);
}

void TOKA_EMP_TSALDOSNMGR::SetDAOExtratoSNExistente() {
  if (DAOExtratoSNExistentes == nullptr) {
    // Owned, but a lookup of its own: not a child shown by this object's current row.
    DAOExtratoSNExistentes = CreateMgr(this, false, false);
    RemoveAggregateDAO(DAOExtratoSNExistentes);
  }
  // Runs on every call, so calling again refreshes the lookup with rows stored since the last
  // load.
  DAOExtratoSNExistentes->CommandText("select BDCODEMP, BDCHAVESALDOSN, BDREFERENCIA from OKA_EMP_TSALDOSN", eaOpen);
}

void TOKA_EMP_TSALDOSNMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prInconsistencia) {
  TOKA_EMP_TSALDOSN::GetInconsistenciaRegistroDAO(prInconsistencia);
  // Only an import that loaded the lookup gets the question about existing months.
  if (DAOExtratoSNExistentes == nullptr) return;
  FReferencia = GetREFERENCIA();
  if (!DAOExtratoSNExistentes->SearchKey("BDCODEMP;BDREFERENCIA", {Variant(GetCODEMP()), Variant(FReferencia)}))
    return;
  const std::string wPergunta = "Extrato do Simples Nacional, empresa: " + std::to_string(GetCODEMP()) +
                                ", referência: " + GetRefComBarras(FReferencia) +
                                ", com dados já existentes na base.\rDeseja atualizá-lo com os dados da importação!";
  // Refusing the update does not remove the staged row; it stays in the dataset, marked with 2.
  if (!AtualizaRegistro(RespostaAtualizacao(wPergunta, ""))) {
    Edit();
    FieldByName("BDINCONSISTENTE").SetAsInteger(2);
    Post();
  }
}

// SetRegistro leaves these fields untouched, so they must be cleared between statement rows or the
// values of one carry over into the next.
void TImportacaoExtratoSN::InicializaVariaveis() {
  CODEMPLay = 0;
  CNPJEMPLay.clear();
  REFERENCIALay = 0;
  VALORLay = Currency();
  VALOREXTERNOLay = Currency();
  VALENQSALLay = Currency();
  CHAVELay = 0;
}

// DAOExtratoSN must be assigned before the call, since it is used without a null check.
void TImportacaoExtratoSN::SetRegistro() {
  TOKA_EMP_TSALDOSNMGR* d = DAOExtratoSN;
  // Zero stands for "month not stored yet", which makes the new row take CHAVELay below.
  int wEditChave = 0;
  if (d->DAOExtratoSNExistentes &&
      d->DAOExtratoSNExistentes->SearchKey("BDCODEMP;BDREFERENCIA", {Variant(CODEMPLay), Variant(REFERENCIALay)}))
    wEditChave = d->DAOExtratoSNExistentes->GetCHAVESALDOSN();
  // This second search looks in the staged rows, not the stored ones, so repeated rows of a month
  // end up in one balance that keeps the key, user and date of the first.
  if (d->SearchKey("BDCODEMP;BDREFERENCIA", {Variant(CODEMPLay), Variant(REFERENCIALay)})) {
    d->Edit();
  } else {
    d->Append();
    d->SetCODEMP(CODEMPLay);
    if (wEditChave == 0) {
      d->SetCHAVESALDOSN(CHAVELay);
    } else {
      d->FieldByName("BDEDITCHAVE").SetAsInteger(wEditChave);
      d->SetCHAVESALDOSN(wEditChave);
    }
    d->SetCODUSU(WP_CODIGOUSUARIO());
    if (REFERENCIALay > 0) d->SetREFERENCIA(REFERENCIALay);
    d->SetDATALAN(Date());
    d->SetHORALAN(Date());
  }
  // Values add up within the import: two rows of 100.00 and 50.00 for the same company and month
  // leave 150.00. The amount already stored for the month is not part of the sum.
  d->SetVALOR(d->GetVALOR() + VALORLay);
  d->SetVALOREXTERNO(d->GetVALOREXTERNO() + VALOREXTERNOLay);
  d->SetVALENQSAL(d->GetVALENQSAL() + VALENQSALLay);
  d->Post();
}

}  // namespace escrita
