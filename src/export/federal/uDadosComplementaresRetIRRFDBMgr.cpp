#include "export/federal/uDadosComplementaresRetIRRFDBMgr.h"

namespace escrita {

void TDadosComplementaresRetIRRFMGR::SetVlrBaseIRRF(Currency prValor) {
  FVlrBaseIRRF = prValor;
  FieldByName("BDBASEIRRF").SetAsFloat(prValor.ToDouble());
}

void TDadosComplementaresRetIRRFMGR::SetVlrIRRFRet(Currency prValor) {
  FVlrIRRFRet = prValor;
  FieldByName("BDVLRIRRFRET").SetAsFloat(prValor.ToDouble());
}

void TDadosComplementaresRetIRRFMGR::SetVlrDepoJudIRRF(Currency prValor) {
  FVlrDepoJudIRRF = prValor;
  FieldByName("BDVLRJUDIRRF").SetAsFloat(prValor.ToDouble());
}

void TDadosComplementaresRetIRRFMGR::SetSUSPIRRF(int prValor) {
  FSUSPIRRF = prValor;
  FieldByName("BDSUSPIRRF").SetAsInteger(prValor);
}

void TDadosComplementaresRetIRRFMGR::SetProcIRRF(int prValor) {
  FProcIRRF = prValor;
  FieldByName("BDPROCIRRF").SetAsInteger(prValor);
}

void TDadosComplementaresRetIRRFMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrRetencaoNaoefetuadaIRRF");
  TRetencaoPadraoDAO::Show(prSender);
}

}  // namespace escrita
