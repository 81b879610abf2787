#pragma once
// The NCM registry (TNCM): classification, name, and the rates and CSTs a plan may take from an NCM.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TNCMMGR : public TDAOFactory {
  KVT_CLASS(TNCMMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  // Dataset "tbTNCM" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TNCMMGR* CreateMgr(TComponent* prOwner, bool prCad);

  KVT_COLUNA_INTEGER(NCMPROD)
  KVT_COLUNA_STRING(CLASSIFICACAO)
  KVT_COLUNA_STRING(NOMENCM)

  // Loads every registered NCM, by key.
  void SetDAONCMExistentes();
  // Positions on the NCM of key prNCM among the rows loaded; false when it is not there.
  bool Localiza(int prNCM);
  // The classification of an NCM given as digits ("84713012" -> "8471.30.12"); fewer than eight
  // digits are left-padded with zeros (a leading zero the file dropped). Any other text is given back
  // trimmed.
  static std::string GetMascaraNCM(const std::string& prNCM);
};

}  // namespace escrita
