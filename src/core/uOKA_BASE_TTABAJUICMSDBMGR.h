#pragma once
// Manager of the codes of the ICMS assessment: consultations by state (the codes common to every
// state when a state has none of its own), the register-1200 variant and the validity rule of the
// official codes.

#include <string>
#include <vector>

#include "core/uOKA_BASE_TTABAJUICMSDB.h"

namespace escrita {

// The validity rule of an official code at a reference YYYYMM: valid when the start is empty or
// its month not after the reference, and the end is empty or its month not before it.
bool CodigoAjusteValidoNaReferencia(TDateTime prDataIni, TDateTime prDataFim, int prReferencia);
// A date reduced to its reference YYYYMM (0 for the date 0), as the framework's date conversion
// of kind 3.
int GetParseToIntReferencia(TDateTime prData);
// The rule on the row of prTabela whose prCampoChave is prCodigo: no row is not valid. When not
// valid, shows "Código de ajuste não é válido para esta referência!" and answers false.
bool GetCodigoAjusteValidoTabela(TDAOFactory& prDAO, const char* prTabela, const char* prCampoChave, int prCodigo,
                                 int prReferencia);

class TOKA_BASE_TTABAJUICMSMGR : public TOKA_BASE_TTABAJUICMS {
  KVT_CLASS(TOKA_BASE_TTABAJUICMSMGR, TOKA_BASE_TTABAJUICMS)
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABAJUICMS)

  // "dmYKCadastro" with prCad, else "dmYKConsulta"; dataset "TBOKA_BASE_TTABAJUICMS".
  static TOKA_BASE_TTABAJUICMSMGR* CreateMGR(TComponent* prOwner, bool prCad);

  // The user does not type the keys of this table.
  bool Inicializa() override;

  // The codes of state prCODUF (of company prCODEMP at the current reference when
  // prCosultaEstado), or every code when the state is 0; a state without codes of its own lists
  // the codes without state.
  void GetConsulta(int prCODEMP, bool prCosultaEstado, int prCODUF);
  // The same for register 1200: codes of the state whose fourth character is 9; without a state,
  // every code; no fallback.
  void GetConsultaAjusteVal1200(int prCODEMP, bool prCosultaEstado, int prCODUF);
  // Whether code prCodigoAjuste (BDCODAJUICMS) is valid at reference prReferencia (YYYYMM).
  bool GetCodigoAjusteValido(int prCodigoAjuste, int prReferencia);
  // Fills the columns prFieldsAtu of the staged rows of prDAO from this table, keyed by BDCODAJUICMS.
  static void SetDescricoesTTABAJUICMS_HugeFile(TDAOFactory* prDAO, const std::vector<std::string>& prFieldsAtu);

private:
  int EstadoConsulta(int prCODEMP, bool prCosultaEstado, int prCODUF);
};

}  // namespace escrita
