#pragma once
// Print shops (OKA_BASE_TGRAFICA): no two shops share a CNPJ; single columns read for the declarations.

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TGrafica : public TDAOFactory {
  KVT_CLASS(TGrafica, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODGRA)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_STRING(CGCGRA)
  KVT_COLUNA_STRING(APELIDOGRA)
  KVT_COLUNA_STRING(NOMEGRA)
  KVT_COLUNA_STRING(LOGRGRA)
  KVT_COLUNA_STRING(ENDGRA)
  KVT_COLUNA_STRING(NUMGRA)
  KVT_COLUNA_STRING(COMGRA)
  KVT_COLUNA_STRING(CEPGRA)
  KVT_COLUNA_STRING(BAIGRA)
  KVT_COLUNA_STRING(DDDGRA)
  KVT_COLUNA_STRING(FONEGRA)
  KVT_COLUNA_STRING(FAXGRA)
  KVT_COLUNA_STRING(EMAILGRA)
  KVT_COLUNA_DATA(DATACADGRA)
  KVT_COLUNA_STRING(IMGRA)
  KVT_COLUNA_INTEGER(DDDFAXGRA)
};

class TGraficaMGR : public TGrafica {
  KVT_CLASS(TGraficaMGR, TGrafica)

public:
  KVT_CONSTRUTOR_TABELA(TGrafica)
  // Dataset "tbGrafica" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TGraficaMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // Every shop whose city is in tcidade, with the city's name (BDNOMCID).
  void getConsultaGrafica();
  // True when a shop other than the one coded Codigo (none when Codigo is blank) has the CNPJ Value,
  // letter case ignored.
  static bool getCNPJ(TComponent* prOwner, const std::string& Codigo, const std::string& Value);
  // The column prCampoRetornar of shop prCODGRA; a null value, or a shop that does not exist, gives
  // the column type's empty value (0, date 0, "", false). Only columns of OKA_BASE_TGRAFICA are
  // accepted: any other name raises Exception.
  static Variant GetRetornaCampo(TComponent* prOwner, int prCODGRA, const std::string& prCampoRetornar);

};

}  // namespace escrita
