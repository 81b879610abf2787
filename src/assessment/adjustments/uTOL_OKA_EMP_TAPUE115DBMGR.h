#pragma once
// The E115 generator of the ICMS assessment: declaratory values of presumed credits and benefits
// gathered from exit product lines (by ICMS CST and the benefit kind of their E115 code), from C197
// and D197 adjustments and from E111 adjustments whose codes report under an E115 code; one E115
// row (origin 137) per code and source, each with its link to the assessment. Also the single E115
// row of a given code, and the E115 row an import action makes of one entry item.

#include <memory>
#include <string>

#include "assessment/adjustments/uTOL_OKA_EMP_TAPUEDB.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TInconsistencias_KVT;
class TOKA_BASE_TACOESIMPE115MGR;

class TTOL_OKA_EMP_TAPUE115MGR : public TTOL_OKA_EMP_TAPUE115 {
  KVT_CLASS(TTOL_OKA_EMP_TAPUE115MGR, TTOL_OKA_EMP_TAPUE115)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TAPUE115)
  ~TTOL_OKA_EMP_TAPUE115MGR() override;

  // "tbTOL_OKA_EMP_TAPUE115" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta", post type 0
  // (CreateMgr) or 3 (CreateMgrFirst0).
  static TTOL_OKA_EMP_TAPUE115MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TTOL_OKA_EMP_TAPUE115MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // The list that receives the generator's messages; handed by the caller, not owned.
  void SetInconsistencia(TInconsistencias_KVT* prLista) { FInconsistencia = prLista; }
  TInconsistencias_KVT* GetInconsistencia() const { return FInconsistencia; }
  // The E115 codes of the period the generation would create again (VerificaCodDuplicado fills it;
  // GeraE115Automatico releases it). Handed lists become the generator's.
  void SetSLCodDuplicados(TStringList* prLista) { FSLCodDuplicados.reset(prLista); }
  TStringList* GetSLCodDuplicados() const { return FSLCodDuplicados.get(); }

  // When the company generates E115 rows at the reference (YYYYMM): lists in SLCodDuplicados the
  // codes the generation would create that the company already has in that month, and reports each
  // to the inconsistency list (which must be set when there is one to report).
  void VerificaCodDuplicado(int prCodEmp, const std::string& prReferencia);
  // When the company generates E115 rows at the reference: writes one E115 row and its link (period
  // code prCodPeriodo) per code and source, value 0 included, all in one transaction. False, with the
  // database's text in GetErroGravacao and nothing written, when the database refuses; true otherwise
  // (also when nothing was to be generated).
  bool GeraE115Automatico(int prCodEmp, const std::string& prReferencia, int prCodPeriodo);
  // One E115 row of code prCodigo (official code of table 5.2) with its link (period code 7), in one
  // transaction. A code absent from the table, or a refused write, writes nothing and gives the
  // error informative when the inconsistency list is set; the answer says whether it was written.
  bool GerarE115LX_CXCII(int prCodEmp, int prReferencia, Currency prValor, const std::string& prDescricao,
                         const std::string& prCodigo);
  // The E115 row an import action makes of one entry item (its company), with its link: nothing when
  // the value is not positive. The row and its link go in one transaction; a refusal raises with the
  // database's text.
  void ExecutaInsertsLancamentosE115(TDAOFactory* prItem, TOKA_BASE_TACOESIMPE115MGR* prAcao,
                                     const std::string& prReferencia, const std::string& prIgnorado, int prCodPeriodo,
                                     Currency prValor);

  // The description of the E115 row of an action: its nature's first four digits and a blank, then
  // the complement up to 255 characters in all; for a nature of fewer digits, the complement's first
  // four characters when they are a number, otherwise the complement cut alike.
  static std::string DescricaoAcao(int prCodNat, const std::string& prInfComp);

private:
  // Sets the competence to the reference and answers whether the company generates E115 rows then.
  bool GeraE115(int prCodEmp, int prReferencia);
  // Opens, on this manager, the generation's rows of the company and reference: BDCODEMP,
  // BDCODIGOAJUSTE, BDORDEM52, BDVALOR (and BDEXISTE with prExiste).
  void AbreFontes(int prCodEmp, int prReferencia, bool prExiste);
  // The informative of a failed single E115 row.
  void InformaErroE115(int prCodEmp, int prReferencia);

  TInconsistencias_KVT* FInconsistencia = nullptr;  // handed, not owned
  std::unique_ptr<TStringList> FSLCodDuplicados;    // owned
};

}  // namespace escrita
