#pragma once
// Installments of other-document entries (OKA_EMP_TMOVF100PAR); their settlements are
// TMovParPgtoDemDocMGR rows (OKA_EMP_TMOVF100PARPGTO).

#include "entries/installments/uMovParDBMGR.h"

namespace escrita {

class TMovParDemDocMGR : public TMovParMGR {
  KVT_CLASS(TMovParDemDocMGR, TMovParMGR)

public:
  KVT_CONSTRUTOR_TABELA(TMovParMGR)

  // Dataset "tbOKA_EMP_TMOVF100PAR", data module by prCad; tpMemory numbering "bdORDEMPAR" with
  // prMemory, else tpIntegracao with prIntegracao, else tpTable; tree aggregation 2, lock process
  // "frLancamentoDemaisDocumentos". With prIntegracao the empty import structure is opened.
  static TMovParDemDocMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false,
                                    bool prIntegracao = false);

  bool Inicializa() override;
  std::string GetTablePgto() override;     // "OKA_EMP_TMOVF100PARPGTO"
  std::string GetNomeProcesso() override;  // "Duplicata de demais documentos"
};

}  // namespace escrita
