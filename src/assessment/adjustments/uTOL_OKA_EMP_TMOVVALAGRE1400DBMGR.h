#pragma once
// The values added per municipality of register 1400 that the assessment generates: the ICMS of the
// C197 and D197 adjustments of code "SC90000003" that carry a 1400 item, of entries and exits of the
// month whose participant lies in the company's state, summed per municipality and item; one
// OKA_EMP_TMOVVALAGRE1400 row (origin 141) per sum, each with its link to the assessment.

#include <string>

#include "assessment/adjustments/uTOL_OKA_EMP_TAPUEDB.h"

namespace escrita {

class TTOL_OKA_EMP_TMOVVALAGRE1400MGR : public TTOL_OKA_EMP_TMOVVALAGRE1400 {
  KVT_CLASS(TTOL_OKA_EMP_TMOVVALAGRE1400MGR, TTOL_OKA_EMP_TMOVVALAGRE1400)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TMOVVALAGRE1400)

  // "tbTOL_OKA_EMP_TMOVVALAGRE1400" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta", post
  // type 0 (CreateMgr) or 3 (CreateMgrFirst0).
  static TTOL_OKA_EMP_TMOVVALAGRE1400MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TTOL_OKA_EMP_TMOVVALAGRE1400MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // Opens on this manager the sums of the company and month: BDCODEMP, BDCODCID, BDVALOR,
  // BDORDEMITEM1400.
  void GetDadosC197D197(int prCodEmp, int prReferencia);
  // Writes one 1400 row and its link (period code prCodPeriodo, month prReferencia) per sum, all in
  // one transaction. False, with the database's text in GetErroGravacao and nothing written, when the
  // database refuses.
  bool ExecutaInsertsLancamentos1400(int prCodEmp, const std::string& prReferencia, int prCodPeriodo);
};

}  // namespace escrita
