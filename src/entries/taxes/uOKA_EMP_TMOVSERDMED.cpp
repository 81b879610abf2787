#include "entries/taxes/uOKA_EMP_TMOVSERDMED.h"

#include <memory>

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

// ---- beneficiaries ----------------------------------------------------------------------------------

TOKA_EMP_TMOVSERDMEDBEMMGR* TOKA_EMP_TMOVSERDMEDBEMMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVSERDMEDBEMMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERDMEDBEM", prCad, prIntegracao, false, prIntegracao ? "" : "BDORDEM",
                             "tbOKA_EMP_TMOVSERDMEDBEM"));
}

bool TOKA_EMP_TMOVSERDMEDBEMMGR::Inicializa() {
  TOKA_EMP_TMOVSERDMEDBEM::Inicializa();
  FCodEmpValue = 0;
  FChaveValue = 0;
  return true;
}

bool TOKA_EMP_TMOVSERDMEDBEMMGR::isEdit(int prCodEmp, int prChave) {
  TSQLMGR* wSQL = getSQLMgr_do_Pool();
  try {
    TTextoSQL w("select first 1 BDCHAVE from OKA_EMP_TMOVSER where BDCODEMP = ");
    w << prCodEmp << " and BDCHAVE = " << prChave;
    wSQL->CommandText(w.Texto(), eaOpen);
    const bool wExiste = !wSQL->IsEmpty();
    devolveSQLMgr_Pool(wSQL);
    return wExiste;
  } catch (...) {
    devolveSQLMgr_Pool(wSQL);
    throw;
  }
}

std::string TOKA_EMP_TMOVSERDMEDBEMMGR::SearchConsulta() {
  TTextoSQL w("select * from OKA_EMP_TMOVSERDMEDBEM where BDCODEMP = ");
  w << FCodEmpValue << " and BDCHAVE = " << FChaveValue;
  return w.Texto();
}

// ---- DMED rows ----------------------------------------------------------------------------------------

TOKA_EMP_TMOVSERDMEDMGR* TOKA_EMP_TMOVSERDMEDMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSERDMEDMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERDMED", prCad, prIntegracao, false, "", "TBOKA_EMP_TMOVSERDMED"));
  w->SetTipoAgregacaoTreeView(2);
  if (prCad && !prIntegracao) {
    w->FDAOBeneficiario = TOKA_EMP_TMOVSERDMEDBEMMGR::CreateMgr(w, true, false);
    w->FDAOBeneficiario->SetPostAggregate(true);
    w->FDAOBeneficiario->SetCarregaTodosRegistrosCadastro(true);
  } else if (!prCad && prIntegracao) {
    w->FDAOBeneficiario = TOKA_EMP_TMOVSERDMEDBEMMGR::CreateMgr(w, false, true);
    w->AddAggregateDAO(w->FDAOBeneficiario);
  }
  return w;
}

bool TOKA_EMP_TMOVSERDMEDMGR::Inicializa() {
  TOKA_EMP_TMOVSERDMED::Inicializa();
  FDAOBeneficiario = nullptr;
  return true;
}

void TOKA_EMP_TMOVSERDMEDMGR::Show(TComponent* prSender, const std::vector<TObjetoTela>& prListaObj) {
  TDAOFactory* wMestre = GetParent();
  if (!wMestre || wMestre->GetState() == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoSerDmed", prSender, prListaObj);
}

void TOKA_EMP_TMOVSERDMEDMGR::DeletaRegistro(TComponent* prOwner, int prEmpresa, int prChave) {
  std::unique_ptr<TOKA_EMP_TMOVSERDMEDMGR> w(CreateMgr(nullptr, false, false));
  (void)prOwner;  // the temporary manager is freed here, whoever asked
  TTextoSQL wSQL("delete from OKA_EMP_TMOVSERDMED where BDCODEMP = ");
  wSQL << prEmpresa << " and BDCHAVE = " << prChave;
  const std::string wErro = w->Executa_Script(std::vector<std::string>{wSQL.Texto()});
  if (!wErro.empty()) throw Exception(wErro);
}

bool TOKA_EMP_TMOVSERDMEDMGR::GetMovimentaDmed(TComponent* /*prOwner*/, int prEmpresa) {
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->SetCompentencia(TAmbiente::GetReferenciaAtual());
  // The declarant type of the company's federal parameters at the user's reference.
  TTextoSQL wSQL("select first 1 bdtipodeclarantedmed from VW_OKA_BASE_TEMPPARFED where bdcodemp = ");
  wSQL << prEmpresa;
  w->CommandText(wSQL.Texto(), eaOpen);
  if (w->IsEmpty()) return false;
  return w->FieldByName("BDTIPODECLARANTEDMED").AsInteger() > 0;
}

}  // namespace escrita
