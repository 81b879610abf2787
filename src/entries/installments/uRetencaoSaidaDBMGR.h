#pragma once
// Manager of the withholding row of an outgoing entry, also the bulk manager of an import session
// of exits (rows staged in "TMP_OKA_EMP_TMOVSAIRET_TEMP").

#include <string>

#include "entries/installments/uRetencaoSaidaDB.h"

namespace escrita {

// Removes from the session table prTabela the session's rows of exits without an inconsistency of
// the session (OKA_INCON_TMOVSAI): the rows of inconsistent exits stay staged for the review.
std::string GetDeleteSessaoSaidasConsistentes(const std::string& prTabela, int prSessao);

class TRetencaoSaidaMGR : public TRetencaoSaida {
  KVT_CLASS(TRetencaoSaidaMGR, TRetencaoSaida)

public:
  KVT_CONSTRUTOR_TABELA(TRetencaoSaida)

  // OKA_EMP_TMOVSAIRET, or its session table "TMP_OKA_EMP_TMOVSAIRET_TEMP" in a bulk import
  // (prIntegracao and prHugeFileForTpIntegracao, packets of 2000); the dataset is
  // "tbOKA_EMP_TMOVSAIRET" in both cases. Fields container "FieldsContainerRetencaoSai" in import
  // mode only.
  static TRetencaoSaidaMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                      bool prHugeFileForTpIntegracao = false);

  // Removes the session's staged rows of exits that have no inconsistency of the session: the rows
  // of exits with inconsistencies stay staged for the review.
  std::string GetDeleteHugeFileForTpIntegracao() override;
  // The staged rows reach OKA_EMP_TMOVSAIRET with their exits, in the commit of the exits'
  // session (SP_COMMIT_IMP_SAIDA), which takes the exit's final key; nothing to do here.
  bool GravaTemporarioNaBase() override;
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override;
  // INSS of outgoing entries at 3.5 %.
  bool Inicializa() override;
};

}  // namespace escrita
