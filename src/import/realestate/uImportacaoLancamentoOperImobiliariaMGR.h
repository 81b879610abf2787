#pragma once
// File import of real-estate operations (F200) of one company: one operation per line (development
// name, type and nature, unit, operation type, contract number and date, cancellation date, the
// participant's CNPJ/CPF, values), written through the operation import record into an import
// session. A line whose development or unit is not registered, or whose contract date lies outside
// the period, is refused; an operation already stored (same unit, contract date, participant and
// contract number) takes the line's values instead of being added again.

#include <memory>

#include "import/realestate/uImportacaoEmpreendimentoPadraoDBMGR.h"

namespace escrita {

class TImportacaoLancamentoOperImobiliaria;
class TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR;

class TImportacaoLancamentoOperImobiliariaMGR : public TImportacaoEmpreendimentoPadraoMGR {
  KVT_CLASS(TImportacaoLancamentoOperImobiliariaMGR, TImportacaoEmpreendimentoPadraoMGR)

public:
  using TImportacaoEmpreendimentoPadraoMGR::TImportacaoEmpreendimentoPadraoMGR;
  ~TImportacaoLancamentoOperImobiliariaMGR() override;
  static TImportacaoLancamentoOperImobiliariaMGR* CreateMgr(TComponent* prOwner);
  void CriaDAONodos() override;
  TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR* GetOperacoes() const;

protected:
  void PreencheRegistro(int prChaveSeq) override;

private:
  std::unique_ptr<TImportacaoLancamentoOperImobiliaria> FImpEmpreendimento;
};

}  // namespace escrita
