#pragma once
// A Simples Nacional balance of a company and reference month (OKA_EMP_TSALDOSN), taken from the
// official statements: the value, the external value and the value summed with it over the
// previous months. The class keeps the remembered answer of the update question of imports.

#include "core/PlanoAcoesInconsistencia.h"
#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TSALDOSN : public TPlanoAcoesInconsistencia {
  KVT_CLASS(TOKA_EMP_TSALDOSN, TPlanoAcoesInconsistencia)

public:
  KVT_CONSTRUTOR_TABELA(TPlanoAcoesInconsistencia)

  bool Inicializa() override { return TPlanoAcoesInconsistencia::Inicializa(); }

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVESALDOSN)
  KVT_COLUNA_INTEGER(CODUSU)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_CURRENCY(VALOR)
  KVT_COLUNA_CURRENCY(VALOREXTERNO)
  KVT_COLUNA_CURRENCY(VALENQSAL)
  KVT_COLUNA_DATA(DATALAN)
  KVT_COLUNA_DATA(HORALAN)
};

}  // namespace escrita
