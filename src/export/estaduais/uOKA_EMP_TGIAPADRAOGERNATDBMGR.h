#pragma once
// The per-nature rows the GIA-PR and GIA-RJ worksheets share: the quadro of each row, the state's
// formula and quadro tables and the quadro types each state computes per nature.

#include <string>

#include "assessment/engine/uGIADIME_GERADA_PADRAO.h"

namespace escrita {

class TOKA_EMP_TGIAPADRAOGERNATMGR : public TGIAGERADA_NATUREZAS_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TGIAPADRAOGERNATMGR, TGIAGERADA_NATUREZAS_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_NATUREZAS_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODQUADRO)

  // The formula, field, configuration and quadro columns; "OKA_ESTADOS_TCONFGIA" + state + "FORM" and "Q".
  void SetNomeCampoTabela() override;
  // The active formulas of the configuration's quadros of the types GetCodigosQuadroPorNatureza
  // answers, by quadro and field.
  std::string GetFormulasCompletaCalculo(int prConfiguracao) override;
  // The quadro of the formula being written.
  void SetQuadro() override;

  // The state's abbreviation.
  virtual std::string GetUF() = 0;
  // The quadro types computed per nature, as an SQL list of integers ("2,3").
  virtual std::string GetCodigosQuadroPorNatureza() = 0;
};

}  // namespace escrita
