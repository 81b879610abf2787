#pragma once
// Installments of outgoing entries (OKA_EMP_TMOVSAIPAR).

#include "entries/installments/uMovParDBMGR.h"

namespace escrita {

class TMovParSaiMGR : public TMovParMGR {
  KVT_CLASS(TMovParSaiMGR, TMovParMGR)

public:
  KVT_CONSTRUTOR_TABELA(TMovParMGR)

  // Dataset "tbOKA_EMP_TMOVSAIPAR", data module by prCad; tpMemory numbering "bdORDEMPAR" with prMemory, else
  // tpIntegracao with prIntegracao, else tpTable; tree aggregation 2, lock process "frLancamentoSaida",
  // fields container "FCMovPar". With prIntegracao the empty import structure
  // is opened
  // (with prHugeFileForTpIntegracao the manager works on TMP_OKA_EMP_TMOVSAIPAR_TEMP in packets of 2000).
  static TMovParSaiMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false,
                                 bool prIntegracao = false, bool prHugeFileForTpIntegracao = false);

  bool Inicializa() override;
  std::string GetTablePgto() override;     // "OKA_EMP_TMOVSAIPARPGTO"
  std::string GetNomeProcesso() override;  // "Duplicata de saída"
  // Its import-session rows are written to the session table of the database.
  bool GravaTemporarioNaBase() override;
};

}  // namespace escrita
