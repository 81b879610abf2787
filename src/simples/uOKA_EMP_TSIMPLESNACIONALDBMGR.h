#pragma once
// Manager of the stored Simples Nacional assessment lines (read-only in this module).

#include <string>
#include <vector>

#include "simples/uOKA_EMP_TSIMPLESNACIONALDB.h"

namespace escrita {

class TOKA_EMP_TSIMPLESNACIONALMGR : public TOKA_EMP_TSIMPLESNACIONAL {
  KVT_CLASS(TOKA_EMP_TSIMPLESNACIONALMGR, TOKA_EMP_TSIMPLESNACIONAL)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TSIMPLESNACIONAL)

  // Dataset "TBOKA_EMP_TSIMPLESNACIONAL" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TSIMPLESNACIONALMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // Inherited initialisation; empties FVALORCMP.
  bool Inicializa() override;

  // The key of the current line: base, order and the eight tax-type codes (PIS, COFINS, CSLL, ICMS,
  // INSS/CPP, IRPJ, IPI, ISS), joined by "|".
  std::string GetKEYREG();

  std::vector<Currency> FVALORCMP;
};

}  // namespace escrita
