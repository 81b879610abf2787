#pragma once
// TDaoAgregadoSped: the options of one company's EFD ICMS/IPI run and the data sets its block
// writers read. The block container creates it; the driver loads the company row; the block
// writers load the rest through its loading operations.

#include <string>

#include "export/sped_fiscal/uContextoExportacaoSped.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TEmpresasMGR;
class TOKA_INT_TSPEDICMSMGR;

class TDaoAgregadoSped : public TComponent {
  KVT_CLASS(TDaoAgregadoSped, TComponent)

public:
  // The run's options (item indexes of the purpose, assessment-period and inventory-reason combos),
  // the period, the inventory date (0 when none), the company being exported and the run's context.
  TDaoAgregadoSped(TComponent* AOwner, int prFinalidade, int prPeriodoApuracao, int prMotivoInventario,
                   TDateTime prDataIni, TDateTime prDataFim, TDateTime prDataInv, int prCodEmp,
                   TContextoExportacaoSped prContexto = ceNormal);
  ~TDaoAgregadoSped() override;

  // Opens the company row as of the end date (SP_CONSULTAEMPRESAS_SIS) in GetDAOEmpresa and reads
  // the profile, the activity, the IPI configuration, C490 generation and the account plans.
  void SetDAOEmpresa();
  TEmpresasMGR* GetDAOEmpresa() const { return FDAOEmpresa; }

  // "Empresa " + code + " - " when more than one company is exported, else empty: every message
  // heading of the export begins with it.
  std::string fInconsistenciaEmpresa() const;

  TContextoExportacaoSped GetContexto() const { return FContexto; }
  int GetCodEmp() const { return FCodEmp; }
  int GetCodPlanoPadrao() const { return FCodPlanoPadrao; }
  int GetCodPlanoCC() const { return FCodPlanoCC; }
  int GetFinalidade() const { return FFinalidade; }
  // SPED profile: 0 A, 1 B, 2 C.
  int GetPerfil() const { return FPerfil; }
  int GetPeriodoApuracao() const { return FPeriodoApuracao; }
  int GetAtividade() const { return FAtividade; }
  int GetconfIpi() const { return FconfIpi; }
  int GetMotivoInventario() const { return FMotivoInventario; }
  TDateTime GetDataInventario() const { return FDataInventario; }
  TDateTime GetDataIni() const { return FDataIni; }
  TDateTime GetDataFim() const { return FDataFim; }
  bool GetGerarC490aPartirDoC425() const { return FGerarC490aPartirDoC425; }

  int GetQuantEmp() const { return FQuantEmp; }
  void SetQuantEmp(int prQuantEmp) { FQuantEmp = prQuantEmp; }
  // The export configuration of the company (handed, not owned).
  TOKA_INT_TSPEDICMSMGR* GetConfExpSped() const { return FConfExpSped; }
  void SetConfExpSped(TOKA_INT_TSPEDICMSMGR* prConf) { FConfExpSped = prConf; }
  // The cash-register loader works for block D (set by the driver around the D350 family).
  bool GetBlocoD() const { return FBlocoD; }
  void SetBlocoD(bool prBlocoD) { FBlocoD = prBlocoD; }

protected:
  TContextoExportacaoSped FContexto = ceNormal;
  int FCodEmp = 0;
  int FCodPlanoPadrao = 0;
  int FCodPlanoCC = 0;
  int FFinalidade = 0;
  int FPerfil = 0;
  int FPeriodoApuracao = 0;
  int FAtividade = 0;
  int FconfIpi = 0;
  int FMotivoInventario = 0;
  TDateTime FDataInventario;
  TDateTime FDataIni;
  TDateTime FDataFim;
  bool FGerarC490aPartirDoC425 = false;
  int FQuantEmp = 0;
  bool FBlocoD = false;
  TEmpresasMGR* FDAOEmpresa = nullptr;            // owned
  TOKA_INT_TSPEDICMSMGR* FConfExpSped = nullptr;  // handed
};

}  // namespace escrita
