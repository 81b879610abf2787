#include "redz/uVinculoE115RedZ.h"

#include "entries/taxes/uOKA_EMP_TAJUICMSE115.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"

namespace escrita {

TTOL_OKA_EMP_TREDZE115MGR* GetVinculoE115RedZ(TOKA_EMP_TREDZVARCFOPMGR* prLinhas, bool prCad, bool prIntegracao) {
  if (!prLinhas) return nullptr;
  for (int i = 0; i < prLinhas->ComponentCount(); ++i)
    if (auto* w = dynamic_cast<TTOL_OKA_EMP_TREDZE115MGR*>(prLinhas->Components(i))) return w;
  return TTOL_OKA_EMP_TREDZE115MGR::CreateMgr(prLinhas, prCad, prIntegracao);
}

}  // namespace escrita
