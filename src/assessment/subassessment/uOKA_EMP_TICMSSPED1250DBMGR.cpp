/*
 * Creates the managers of the 1250, 1255 and product results and runs the procedure that fills
 * them for a company and reference. All creators go through one template that ties a table to its
 * data module and post mode. The calculation is a single stored procedure call made through a
 * pooled SQL manager while a status frame is shown, so the managers' own loaded rows play no part
 * in it.
 */
#include "assessment/subassessment/uOKA_EMP_TICMSSPED1250DBMGR.h"

#include <memory>

#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uOKA_EMP_TICMSSPED1250DBMGR_ {

// The kind of status frame the plan's run opens.
constexpr int cTipoStatus1250 = 8;

template <class T>
T* CriaResultado1250(TComponent* prOwner, const std::string& prTabela, bool prCad, TTypePost prPost) {
  // The component name is the table name with "tb" in front. The post mode is replaced in the link
  // before the manager is created from it.
  TLigacaoTabela l = LigacaoTabela(prTabela, prCad, false, false, "", "tb" + prTabela);
  l.TypePost = prPost;
  return CriaMgrTabela<T>(prOwner, l);
}

}  // namespace uOKA_EMP_TICMSSPED1250DBMGR_

using namespace uOKA_EMP_TICMSSPED1250DBMGR_;

// ---- 1250 ---------------------------------------------------------------------------------------

TOKA_EMP_TICMSSPED1250MGR::~TOKA_EMP_TICMSSPED1250MGR() { SetInconsistencia(nullptr); }

TOKA_EMP_TICMSSPED1250MGR* TOKA_EMP_TICMSSPED1250MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaResultado1250<TOKA_EMP_TICMSSPED1250MGR>(prOwner, "OKA_EMP_TICMSSPED1250", prCad, tpTable);
}

TOKA_EMP_TICMSSPED1250MGR* TOKA_EMP_TICMSSPED1250MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaResultado1250<TOKA_EMP_TICMSSPED1250MGR>(prOwner, "OKA_EMP_TICMSSPED1250", prCad, tpFirst0);
}

bool TOKA_EMP_TICMSSPED1250MGR::Inicializa() {
  TOKA_EMP_TICMSSPED1250::Inicializa();
  return true;
}

void TOKA_EMP_TICMSSPED1250MGR::CalculaCompletaCalculo(int /*prConf*/, int prEmp, int prRef, TDateTime /*prDtIni*/,
                                                       TDateTime /*prDtFim*/, const std::string& /*prWhereEmp*/,
                                                       bool /*prValidacao*/) {
  auto wLista = std::make_unique<TStringListSQL>();
  TSQLMGRDoPool wSQL;
  // The frame belongs to the owner's owner; a manager without an owner passes null instead.
  TComponent* wDonoStatus = Owner() ? Owner()->Owner() : nullptr;
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::createStatusProcess(wDonoStatus, cTipoStatus1250));
  // The frame is closed on both ways out; the pooled manager goes back with its scope.
  struct TFechaStatus {
    // Declared after wStatus, so it is destroyed first: Finalize runs while the frame still
    // exists, also when the procedure throws.
    TfrStatusProcesso* F;
    ~TFechaStatus() {
      if (F) F->Finalize();
    }
  } wFecha{wStatus.get()};
  // The frame is optional: when none was created the labels are skipped and the procedure runs all
  // the same.
  if (wStatus) {
    wStatus->setPrimaryStatusLabel(
        "Caro cliente, conforme configuração do plano de ação do 1250, o sistema irá apurar automaticamente ");
    wStatus->setSecondaryStatusLabel(
        "os registros e poderá demorar de acordo com a movimentação da empresa, aguarde uns instantes...");
  }
  // Session 12, company 5 and reference 30 give "EXECUTE PROCEDURE SP_APLICA_PLANO_1250 (12, 5,
  // 30);". A new session number is taken on each run.
  TTextoSQL wExec("EXECUTE PROCEDURE SP_APLICA_PLANO_1250 (");
  wExec << GetSessaoHugeFile() << ", " << prEmp << ", " << prRef << ");";
  wLista->Add(wExec.Texto());
  // Executed rather than opened, as no result set is expected.
  wSQL->CommandText(wLista->GetSQL(), eaExecute);
}

// ---- 1255 ---------------------------------------------------------------------------------------

TOKA_EMP_TICMSSPED1255MGR* TOKA_EMP_TICMSSPED1255MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  // The 1255 and product managers have just their creators here; their rows are not calculated by
  // code of their own.
  return CriaResultado1250<TOKA_EMP_TICMSSPED1255MGR>(prOwner, "OKA_EMP_TICMSSPED1255", prCad, tpTable);
}

TOKA_EMP_TICMSSPED1255MGR* TOKA_EMP_TICMSSPED1255MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaResultado1250<TOKA_EMP_TICMSSPED1255MGR>(prOwner, "OKA_EMP_TICMSSPED1255", prCad, tpFirst0);
}

// ---- products -------------------------------------------------------------------------------------

TOKA_EMP_TICMSSPED1250_PRODMGR* TOKA_EMP_TICMSSPED1250_PRODMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaResultado1250<TOKA_EMP_TICMSSPED1250_PRODMGR>(prOwner, "OKA_EMP_TICMSSPED1250_PROD", prCad, tpTable);
}

TOKA_EMP_TICMSSPED1250_PRODMGR* TOKA_EMP_TICMSSPED1250_PRODMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaResultado1250<TOKA_EMP_TICMSSPED1250_PRODMGR>(prOwner, "OKA_EMP_TICMSSPED1250_PROD", prCad, tpFirst0);
}

}  // namespace escrita
