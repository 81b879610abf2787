#pragma once
// Installments of incoming entries (OKA_EMP_TMOVENTPAR).

#include "entries/installments/uMovParDBMGR.h"

namespace escrita {

class TMovParEntMGR : public TMovParMGR {
  KVT_CLASS(TMovParEntMGR, TMovParMGR)

public:
  KVT_CONSTRUTOR_TABELA(TMovParMGR)

  // Dataset "tbOKA_EMP_TMOVENTPAR", data module by prCad; tpMemory numbering "bdORDEMPAR" with prMemory, else
  // tpIntegracao with prIntegracao, else tpTable; tree aggregation 2, lock process "frLancamentoEntrada",
  // fields container "FCMovPar". With prIntegracao the empty import structure
  // is opened.
  static TMovParEntMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false,
                                 bool prIntegracao = false);

  bool Inicializa() override;
  std::string GetTablePgto() override;     // "OKA_EMP_TMOVENTPARPGTO"
  std::string GetNomeProcesso() override;  // "Duplicata de entrada"
};

}  // namespace escrita
