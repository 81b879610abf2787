#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"

namespace escrita {

bool TOKA_BASE_TPLANOACOESCCAUTOMGR::AplicaPlanoCCImportacoes(const TDadosNotaPlanoTrocaCC& /*prDados*/,
                                                              TImportacaoMovCCPadrao* /*prImportacao*/,
                                                              bool /*prSubstituir*/, bool /*prImportacaoArquivo*/) {
  return false;
}

}  // namespace escrita
