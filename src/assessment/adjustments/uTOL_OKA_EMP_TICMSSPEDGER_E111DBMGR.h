#pragma once
// The automatic ICMS adjustments of the assessment: E111 rows written from the assessment's computed
// values, each with its link when asked, and the E113 documents behind them, written by the database
// (SP_E111_E113_AUTO_SPED).

#include <string>

#include "assessment/adjustments/uTOL_OKA_EMP_TAPUEDB.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TTOL_OKA_EMP_TICMSSPEDGER_E111MGR : public TTOL_OKA_EMP_TICMSSPEDGER_E111 {
  KVT_CLASS(TTOL_OKA_EMP_TICMSSPEDGER_E111MGR, TTOL_OKA_EMP_TICMSSPEDGER_E111)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TICMSSPEDGER_E111)

  // "tbTOL_OKA_EMP_TICMSSPEDGER_E111" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta",
  // post type 0.
  static TTOL_OKA_EMP_TICMSSPEDGER_E111MGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // The order of the last E111 row this generator wrote.
  int GetOrdemE111() const { return FOrdemE111; }
  void SetOrdemE111(int prOrdem) { FOrdemE111 = prOrdem; }

  // One E111 row of company (the item's BDCODEMP, or prCodEmp as a number when that is 0), adjustment
  // month prReferencia, value, code key, description and origin type, with, when prVincula, its link
  // to the assessment of prCodPeriodo and month prRefApuracao; both in one transaction, and the order
  // then in OrdemE111. Nothing is written (and OrdemE111 kept) when the value or the code key is not
  // above 0. A refusal of the database raises with its text and writes nothing.
  void ExecutaInsertsLancamentosE111(TDAOFactory* prItem, const std::string& prCodEmp, const std::string& prReferencia,
                                     const std::string& prRefApuracao, int prCodPeriodo, Currency prValor,
                                     int prCodAjuste, const std::string& prDescricao, int prCodTipo, bool prVincula);
  // The E113 documents of the company's automatic adjustments of code prCodigo, period and month
  // (SP_E111_E113_AUTO_SPED), and their links when prVincula. Raises with the database's text.
  void ExecutaInsertsLancamentosE113(int prCodEmp, int prCodigo, int prCodPeriodo, int prReferencia, bool prVincula);
  // Whether the E111 row of that order of the company is linked to an assessment.
  bool GetExisteLanTol(int prCodEmp, int prOrdemE111);
  // Reserves prQtd E111 orders of the company at the application server; the highest of the block.
  int GerarChavesE113(int prCodEmp, int prQtd);
  // The official code (BDCODAJUPAD) of the E111 code key, empty when the key is not registered.
  std::string GetCodAjupad(const std::string& prCodEmp, const std::string& prReferencia, int prCodPeriodo,
                           int prCodAjuste, int prCodTipo);

private:
  int FOrdemE111 = 0;
};

}  // namespace escrita
