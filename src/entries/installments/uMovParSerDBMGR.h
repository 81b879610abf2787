#pragma once
// Installments of service entries (issued and received) (OKA_EMP_TMOVSERPAR).

#include "entries/installments/uMovParDBMGR.h"

namespace escrita {

class TMovParSerMGR : public TMovParMGR {
  KVT_CLASS(TMovParSerMGR, TMovParMGR)

public:
  KVT_CONSTRUTOR_TABELA(TMovParMGR)

  // Dataset "tbOKA_EMP_TMOVSERPAR", data module by prCad; tpMemory numbering "bdORDEMPAR" with prMemory, else
  // tpIntegracao with prIntegracao, else tpTable; tree aggregation 2, lock process "frLancamentoServico",
  // fields container "FCMovPar". With prIntegracao the empty import structure
  // is opened.
  static TMovParSerMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false,
                                 bool prIntegracao = false);

  bool Inicializa() override;
  std::string GetTablePgto() override;     // "OKA_EMP_TMOVSERPARPGTO"
  std::string GetNomeProcesso() override;  // "Duplicata de serviço"
};

}  // namespace escrita
