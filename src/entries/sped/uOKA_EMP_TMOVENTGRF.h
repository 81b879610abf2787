#pragma once
// Transport complements of incoming entries (OKA_EMP_TMOVENTGRF) and exits (OKA_EMP_TMOVSAIGRF),
// opened in the screen "TFrLancamentoGRF". Importers fill them in import mode (the exits' on the
// import-session table, whose rows the exits commit copies).

#include <string>
#include <utility>
#include <vector>

#include "entries/sped/OKA_EMP_TMOVPADRAOGRF.h"

namespace escrita {

class TOKA_EMP_TMOVENTGRFMGR : public TOKA_EMP_TMOVPADRAOGRFMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTGRFMGR, TOKA_EMP_TMOVPADRAOGRFMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAOGRFMGR)

  // Dataset "TBOKA_EMP_TMOVENTGRF"; tpIntegracao with prIntegracao (the empty structure with the
  // review columns), else tpTable.
  static TOKA_EMP_TMOVENTGRFMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;
  std::string GetCamposVinculo() override;  // "BDCODTERTRANS;BDCODTERENT;BDCODTERSAI"
  // Only when the owning entry exists and is not browsing.
  void Show(TComponent* prSender) override;
  // Participant code columns of the import and their markers (carrier, receiver, sender).
  const std::vector<std::pair<std::string, std::string>>& GetCamposTerceiroImportacao() const { return FCamposTerceiro; }

private:
  std::vector<std::pair<std::string, std::string>> FCamposTerceiro;
};

class TOKA_EMP_TMOVSAIGRFMGR : public TOKA_EMP_TMOVPADRAOGRFMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIGRFMGR, TOKA_EMP_TMOVPADRAOGRFMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAOGRFMGR)

  // Dataset "TBOKA_EMP_TMOVSAIGRF" ("TMP_OKA_EMP_TMOVSAIGRF_TEMP" with prHugeFileForTpIntegracao);
  // tpIntegracao with prIntegracao, else tpTable.
  static TOKA_EMP_TMOVSAIGRFMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                          bool prHugeFileForTpIntegracao = false);
  bool Inicializa() override;
  bool GravaTemporarioNaBase() override;  // true: the exits commit copies the staged rows
  std::string GetCamposVinculo() override;  // "BDCODTERTRANS;BDCODTERENT;BDCODTERSAI"
  std::string GetDeleteHugeFileForTpIntegracao() override;  // ""
  void Show(TComponent* prSender) override;
  // Asks the application server to link the session's sender, receiver and carrier ("SAI").
  void VincularParticipantes();
  const std::vector<std::pair<std::string, std::string>>& GetCamposTerceiroImportacao() const { return FCamposTerceiro; }

private:
  std::vector<std::pair<std::string, std::string>> FCamposTerceiro;
};

}  // namespace escrita
