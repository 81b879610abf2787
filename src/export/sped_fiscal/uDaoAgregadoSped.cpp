// The data aggregate of one company's EFD ICMS/IPI run.

#include "export/sped_fiscal/uDaoAgregadoSped.h"

#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TDaoAgregadoSped::TDaoAgregadoSped(TComponent* AOwner, int prFinalidade, int prPeriodoApuracao,
                                   int prMotivoInventario, TDateTime prDataIni, TDateTime prDataFim,
                                   TDateTime prDataInv, int prCodEmp, TContextoExportacaoSped prContexto)
    : TComponent(AOwner),
      FContexto(prContexto),
      FCodEmp(prCodEmp),
      FFinalidade(prFinalidade),
      FPeriodoApuracao(prPeriodoApuracao),
      FMotivoInventario(prMotivoInventario),
      FDataInventario(prDataInv),
      FDataIni(prDataIni),
      FDataFim(prDataFim) {}

TDaoAgregadoSped::~TDaoAgregadoSped() {
  FConfExpSped = nullptr;
  delete FDAOEmpresa;
  FDAOEmpresa = nullptr;
}

void TDaoAgregadoSped::SetDAOEmpresa() {
  delete FDAOEmpresa;
  FDAOEmpresa = TEmpresasMGR::CreateMgr(this, false);
  TTextoSQL w("SELECT * FROM SP_CONSULTAEMPRESAS_SIS(");
  w << DateToRef(FDataFim) << "," << FCodEmp << ",null)";
  FDAOEmpresa->CommandText(w.Texto());
  FPerfil = FDAOEmpresa->FN("bdperfilsped").AsInteger();
  FconfIpi = FDAOEmpresa->FN("BDCODCONFIPI").AsInteger();
  FGerarC490aPartirDoC425 = FDAOEmpresa->FN("BDGERAC490").AsBoolean();
  FCodPlanoPadrao = FDAOEmpresa->FN("BDCODPLAPADRAO").AsInteger();
  FCodPlanoCC = FDAOEmpresa->FN("BDCODCENTROS").AsInteger();
}

std::string TDaoAgregadoSped::fInconsistenciaEmpresa() const {
  if (FQuantEmp > 1) return "Empresa " + IntToStr(FCodEmp) + " - ";
  return std::string();
}

}  // namespace escrita
