#pragma once
// The complementary data of an entry's withholding row that record that IRRF was not withheld and
// why: the IRRF base, the IRRF not withheld, the judicial deposit, the suspension indicator and the
// process; edited on the screen "TfrRetencaoNaoefetuadaIRRF". The host creates it over the
// withholding table of its entry.

#include "entries/installments/uRetencaoPadraoDAODB.h"

namespace escrita {

class TDadosComplementaresRetIRRFMGR : public TRetencaoPadraoDAO {
  KVT_CLASS(TDadosComplementaresRetIRRFMGR, TRetencaoPadraoDAO)

public:
  KVT_CONSTRUTOR_TABELA(TRetencaoPadraoDAO)

  // The amounts are written as the floating value of the same amount.
  void SetVlrBaseIRRF(Currency prValor);
  void SetVlrIRRFRet(Currency prValor);
  void SetVlrDepoJudIRRF(Currency prValor);
  void SetSUSPIRRF(int prValor);
  void SetProcIRRF(int prValor);
  // Opens "TfrRetencaoNaoefetuadaIRRF", whatever screen was named before.
  void Show(TComponent* prSender) override;

private:
  Currency FVlrBaseIRRF, FVlrIRRFRet, FVlrDepoJudIRRF;
  int FSUSPIRRF = 0;
  int FProcIRRF = 0;
};

}  // namespace escrita
