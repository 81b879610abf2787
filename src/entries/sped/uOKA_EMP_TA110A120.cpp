#include "entries/sped/uOKA_EMP_TA110A120.h"

#include "platform/kvt/PackagesUtil.h"

namespace escrita {

namespace uOKA_EMP_TA110A120_local {

// Opens the screen under an owning entry that is not browsing.
void AbreTelaA1xx(TDAOFactory* prDao, const char* prTela, TComponent* prSender) {
  TDAOFactory* wPai = prDao->GetParent();
  if (!wPai || wPai->GetState() == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj(prTela, prSender ? prSender : prDao->Owner(), {TObjetoTela(prDao)});
}

}  // namespace uOKA_EMP_TA110A120_local

using namespace uOKA_EMP_TA110A120_local;

TOKA_EMP_TA110MGR* TOKA_EMP_TA110MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TA110MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TA110", prCad, prIntegracao, false, prIntegracao ? "" : "BDORDEMA110",
                             "tbOKA_EMP_TA110"));
  w->SetFieldsContainerName("FCA110");
  if (prIntegracao)
    w->CommandText(
        "select first 0 a.BDCODEMP, a.BDCHAVE, a.BDORDEMA110, a.BDORDEMINFCOM, a.BDTXT_COMPL, "
        "cast(null as varchar(6)) as BDCODINFCOM, cast(null as varchar(255)) as bdDESCINFCOM, "
        "cast(null as blob sub_type text) as bdDESCINFCOMBLOB from OKA_EMP_TA110 a");
  return w;
}

TOKA_EMP_TA110MGR::~TOKA_EMP_TA110MGR() { FDAOCadInfComplementares = nullptr; }

bool TOKA_EMP_TA110MGR::Inicializa() {
  TOKA_EMP_TA110::Inicializa();
  FDAOCadInfComplementares = nullptr;
  return true;
}

void TOKA_EMP_TA110MGR::Show(TComponent* prSender) { AbreTelaA1xx(this, "TfrLancamentoA110", prSender); }

TOKA_EMP_TA120MGR* TOKA_EMP_TA120MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TA120MGR>(
      prOwner,
      LigacaoTabela("OKA_EMP_TA120", prCad, prIntegracao, false, prIntegracao ? "" : "BDORDEM", "tbOKA_EMP_TA120"));
  w->SetFieldsContainerName("FCA120");
  // In an import only the run's rows: an unopened manager would search the stored table, where a
  // provisional key of the run can be a stored entry's key.
  if (prIntegracao) w->CommandText("select first 0 a.* from OKA_EMP_TA120 a");
  return w;
}

bool TOKA_EMP_TA120MGR::Inicializa() {
  TDAOFactoryLancamento_YKMGR::Inicializa();
  return true;
}

void TOKA_EMP_TA120MGR::Show(TComponent* prSender) { AbreTelaA1xx(this, "TfrLancamentoA120", prSender); }

}  // namespace escrita
