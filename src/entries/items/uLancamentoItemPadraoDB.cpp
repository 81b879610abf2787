#include "entries/items/uLancamentoItemPadraoDB.h"

#include "entries/items/uLancamentoItemEntSaiDB.h"
#include "entries/installments/uTTOL_OKA_EMP_TPADRAOINSS.h"

namespace escrita {

TLancamentoItemPadraoMGR::~TLancamentoItemPadraoMGR() {
  // Handed references: dropped, never freed.
  FOKA_BASE_TACOESINCONSMGR = nullptr;
  FDAONaturezaOperacao = nullptr;
  FTOL_OKA_EMP_TPADRAOINSSMGR = nullptr;
}

bool TLancamentoItemPadraoMGR::Inicializa() {
  TLancamentoItemPadrao::Inicializa();
  FDataLan = TDateTime();
  FParticipante = 0;
  FLancOnLineInconsistente = false;
  FOKA_BASE_TACOESINCONSMGR = nullptr;
  FDAONaturezaOperacao = nullptr;
  FTOL_OKA_EMP_TPADRAOINSSMGR = nullptr;
  return true;
}

bool TLancamentoItemEntSaiMGR::Inicializa() {
  TLancamentoItemEntSai::Inicializa();
  FImportaNotaVlrContabDif_ICMS = 0;
  FImportaNotaVlrContabDif_IPI = 0;
  return true;
}

std::string TLancamentoItemEntSaiMGR::ZeraValoresSQL(const std::string& prTabelaItens) {
  std::string w;
  if (SameText(prTabelaItens, "OKA_EMP_TMOVENTITENS")) {
    w += "BDVALNTRIBST   = 0, ";
    w += "BDICMSRETENT   = 0, ";
  } else if (SameText(prTabelaItens, "OKA_EMP_TMOVSAIITENS")) {
    w += "BDICMSFRETESAI   = 0, ";
  }
  static const char* const cCampos[] = {"BDVLRCONTAB", "BDDESCONTO",   "BDREDBCICMS",  "BDBASEICMS",  "BDALIQICMS",
                                        "BDVLRICMS",   "BDISENTASICMS", "BDOUTRASICMS", "BDOUTROSIMP", "BDBASEIPI",
                                        "BDVLRIPI",    "BDISENTASIPI", "BDOUTRASIPI",  "BDBASEST",    "BDALIQST",
                                        "BDVLRST",     "BDFCPRETIDO",  "BDVLRPIS"};
  for (const char* c : cCampos) w += std::string(c) + "   = 0, ";
  w += "BDVLRCOFINS   = 0 ";
  return w;
}

void TLancamentoItemPadraoMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TLancamentoItemPadrao::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (static_cast<TComponent*>(FOKA_BASE_TACOESINCONSMGR) == prComponent) FOKA_BASE_TACOESINCONSMGR = nullptr;
  if (FTOL_OKA_EMP_TPADRAOINSSMGR && static_cast<TComponent*>(FTOL_OKA_EMP_TPADRAOINSSMGR) == prComponent)
    FTOL_OKA_EMP_TPADRAOINSSMGR = nullptr;
}

void TLancamentoItemPadraoMGR::SetTOL_OKA_EMP_TPADRAOINSSMGR(TTOL_OKA_EMP_TPADRAOINSSMGR* prMgr) {
  FTOL_OKA_EMP_TPADRAOINSSMGR = Liga(prMgr);
}

}  // namespace escrita
