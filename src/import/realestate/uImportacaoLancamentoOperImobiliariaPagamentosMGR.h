#pragma once
// File import of the payments received on real-estate operations of one company: one payment per
// line, naming its operation by development, unit, contract date and participant. A line is refused
// when the development, the unit or the operation is not found, the contract date is not given, the
// payment falls on or after the operation's cancellation, or its date lies outside the period. The
// payments of an operation take running orders 1, 2, 3 ... in file order (the review gives the
// final ones).

#include <memory>

#include "import/realestate/uImportacaoEmpreendimentoPadraoDBMGR.h"

namespace escrita {

class TImportacaoLancamentoOperImobiliariaPagamento;
class TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR;

class TImportacaoLancamentoOperImobiliariaPagamentosMGR : public TImportacaoEmpreendimentoPadraoMGR {
  KVT_CLASS(TImportacaoLancamentoOperImobiliariaPagamentosMGR, TImportacaoEmpreendimentoPadraoMGR)

public:
  using TImportacaoEmpreendimentoPadraoMGR::TImportacaoEmpreendimentoPadraoMGR;
  ~TImportacaoLancamentoOperImobiliariaPagamentosMGR() override;
  static TImportacaoLancamentoOperImobiliariaPagamentosMGR* CreateMgr(TComponent* prOwner);
  void CriaDAONodos() override;
  // How the file gives the debit account (0: by its code, 1: by its short name), as the host's
  // choice says; read when the run starts.
  void SetTipoConta(int prTipo) { FTipoConta = prTipo; }
  TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* GetPagamentos() const;

protected:
  void PreencheRegistro(int prChaveSeq) override;

private:
  std::unique_ptr<TImportacaoLancamentoOperImobiliariaPagamento> FImpEmpreendimento;
  int FTipoConta = 0;
};

}  // namespace escrita
