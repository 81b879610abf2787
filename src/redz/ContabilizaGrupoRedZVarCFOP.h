#pragma once
// The posting of the Redução Z groups of a period re-accounting, by the per-CFOP line manager: each
// group becomes the one row of a manager held in memory (never written back), and the manager's
// re-accounting of its current row validates the group's accounts or posts it into the manager's
// accounting engine. Installed as the re-accounting's factory by RegistraContabilizaGrupoRedZ.

#include <string>
#include <vector>

#include "entries/reaccounting/uProcessoRecontabilizacaoLancamentoDBMGR.h"

namespace escrita {

class TOKA_EMP_TREDZVARCFOPMGR;

class TContabilizaGrupoRedZVarCFOP : public TContabilizaGrupoRedZ {
public:
  explicit TContabilizaGrupoRedZVarCFOP(TComponent* prOwner);
  void Prepara(int prEmpresa, TInconsistencias_KVT* prInconsistencia) override;
  void SetValidando(bool prValidando) override;
  void ContabilizaGrupo(const TGrupoRecontabilizacaoRedZ& prGrupo) override;
  void Contabilizar(const std::vector<std::string>& prExclusoes) override;
  TOKA_EMP_TREDZVARCFOPMGR* GetVarCFOP() const { return FVarCFOP; }

private:
  TOKA_EMP_TREDZVARCFOPMGR* FVarCFOP;  // owned by the run's owner
};

// Installs the posting above in the period re-accounting (idempotent).
void RegistraContabilizaGrupoRedZ();

}  // namespace escrita
