#pragma once
// File imports of the incurred (F205) and budgeted (F210) costs of the payments of real-estate
// operations: one cost per line, naming the payment by development, unit (among all the company's
// units), contract date, participant and payment date. A line is refused when the development, the
// unit or an operation with a payment of that date is not found, or when the payment date lies
// outside the period. The costs of one payment take running orders 1, 2, 3 ... in file order; the
// PIS and COFINS bases are the cost less the exclusion.

#include <memory>
#include <string>

#include "import/realestate/uImportacaoEmpreendimentoPadraoDBMGR.h"

namespace escrita {

class TImportacaoLancamentoOperImobiliariaCusto;

class TImportacaoLancamentoOperImobiliariaCustoArquivoMGR : public TImportacaoEmpreendimentoPadraoMGR {
  KVT_CLASS(TImportacaoLancamentoOperImobiliariaCustoArquivoMGR, TImportacaoEmpreendimentoPadraoMGR)

public:
  using TImportacaoEmpreendimentoPadraoMGR::TImportacaoEmpreendimentoPadraoMGR;
  ~TImportacaoLancamentoOperImobiliariaCustoArquivoMGR() override;

protected:
  void PreencheRegistro(int prChaveSeq) override;
  // "custo incorrido" or "custo orçado", in the refusals.
  virtual std::string NomeCusto() const = 0;
  std::unique_ptr<TImportacaoLancamentoOperImobiliariaCusto> FImpEmpreendimento;
};

class TImportacaoLancamentoOperImobiliariaF205MGR : public TImportacaoLancamentoOperImobiliariaCustoArquivoMGR {
  KVT_CLASS(TImportacaoLancamentoOperImobiliariaF205MGR, TImportacaoLancamentoOperImobiliariaCustoArquivoMGR)

public:
  using TImportacaoLancamentoOperImobiliariaCustoArquivoMGR::TImportacaoLancamentoOperImobiliariaCustoArquivoMGR;
  static TImportacaoLancamentoOperImobiliariaF205MGR* CreateMgr(TComponent* prOwner);
  void CriaDAONodos() override;

protected:
  std::string NomeCusto() const override { return "custo incorrido"; }
};

class TImportacaoLancamentoOperImobiliariaF210MGR : public TImportacaoLancamentoOperImobiliariaCustoArquivoMGR {
  KVT_CLASS(TImportacaoLancamentoOperImobiliariaF210MGR, TImportacaoLancamentoOperImobiliariaCustoArquivoMGR)

public:
  using TImportacaoLancamentoOperImobiliariaCustoArquivoMGR::TImportacaoLancamentoOperImobiliariaCustoArquivoMGR;
  static TImportacaoLancamentoOperImobiliariaF210MGR* CreateMgr(TComponent* prOwner);
  void CriaDAONodos() override;

protected:
  std::string NomeCusto() const override { return "custo orçado"; }
};

}  // namespace escrita
