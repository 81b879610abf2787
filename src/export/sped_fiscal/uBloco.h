#pragma once
// TBloco: the container of one company's EFD ICMS/IPI run. It creates and holds the data aggregate,
// the file being assembled, the code keeper, the register counter, the export configuration and one
// writer per block (0, B, C, D, E, G, H, K, 1 and 9), all sharing the counter and the keeper.

#include "export/sped_fiscal/uContextoExportacaoSped.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TBloco0;
class TBlocoB;
class TBlocoC;
class TBlocoD;
class TBlocoE;
class TBlocoG;
class TBlocoH;
class TBlocoK;
class TBloco1;
class TBloco9;
class TContaReg;
class TDaoAgregadoSped;
class TGuardaCodigos;
class TInconsistencias_KVT;
class TOKA_INT_TSPEDICMSMGR;
class TStringListWriter;

class TBloco : public TComponent {
  KVT_CLASS(TBloco, TComponent)

public:
  // Creates, in this order, the aggregate (with the run's context), the file
  // writer, the code keeper, the counter, the configuration manager and the ten writers; then hands
  // the inconsistency list (not owned) to the writers. Everything is owned by the container.
  TBloco(TComponent* AOwner, int prFinalidade, int prPeriodoApuracao, int prMotivoInventario, TDateTime prDataIni,
         TDateTime prDataFim, TDateTime prDataInv, int prCodEmp, TInconsistencias_KVT* prInconsitencia,
         bool prValidarExportacao, TContextoExportacaoSped prContexto = ceNormal);
  // Frees the ten writers, the file writer, the aggregate, the code keeper and the counter.
  ~TBloco() override;

  // Participant-code mode of every writer.
  void SetCodigoTipoExp(int prTipoExp);

  TBloco0* GetBloco0() const { return FBloco0; }
  TBlocoB* GetBlocoB() const { return FBlocoB; }
  TBlocoC* GetBlocoC() const { return FBlocoC; }
  TBlocoD* GetBlocoD() const { return FBlocoD; }
  TBlocoE* GetBlocoE() const { return FBlocoE; }
  TBlocoG* GetBlocoG() const { return FBlocoG; }
  TBlocoH* GetBlocoH() const { return FBlocoH; }
  TBlocoK* GetBlocoK() const { return FBlocoK; }
  TBloco1* GetBloco1() const { return FBloco1; }
  TBloco9* GetBloco9() const { return FBloco9; }
  TStringListWriter* GetListaGer() const { return FListaGer; }
  TDaoAgregadoSped* GetDaoAgregadoSped() const { return FDaoAgregadoSped; }
  TContaReg* GetContaReg() const { return FContaReg; }
  TGuardaCodigos* GetListaCodigos() const { return FListaCodigos; }
  TOKA_INT_TSPEDICMSMGR* GetConfExpSped() const { return FConfExpSped; }

private:
  // All owned by this container.
  TBloco0* FBloco0 = nullptr;
  TBlocoB* FBlocoB = nullptr;
  TBlocoC* FBlocoC = nullptr;
  TBlocoD* FBlocoD = nullptr;
  TBlocoE* FBlocoE = nullptr;
  TBlocoG* FBlocoG = nullptr;
  TBlocoH* FBlocoH = nullptr;
  TBlocoK* FBlocoK = nullptr;
  TBloco1* FBloco1 = nullptr;
  TBloco9* FBloco9 = nullptr;
  TStringListWriter* FListaGer = nullptr;
  TDaoAgregadoSped* FDaoAgregadoSped = nullptr;
  TContaReg* FContaReg = nullptr;
  TGuardaCodigos* FListaCodigos = nullptr;
  TOKA_INT_TSPEDICMSMGR* FConfExpSped = nullptr;
};

}  // namespace escrita
