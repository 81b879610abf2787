#pragma once
// Manager of the withholding row of a service entry.

#include "entries/installments/uRetencaoServicoDB.h"

namespace escrita {

class TRetencaoServicoMGR : public TRetencaoServico {
  KVT_CLASS(TRetencaoServicoMGR, TRetencaoServico)

public:
  KVT_CONSTRUTOR_TABELA(TRetencaoServico)

  // OKA_EMP_TMOVSERRET, dataset "tbOKA_EMP_TMOVSERRET"; tpIntegracao with prIntegracao, else
  // tpTable; fields container "FCRetencaoServico".
  static TRetencaoServicoMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  bool Inicializa() override;
  // The common calculation; income tax then comes from the second income-tax edit when it holds a
  // value, else from the company's service income-tax rate BDALIQIRRF (0 or less: no income tax).
  void Calcular() override;
  void SetEditVLRIR(TCustomEdit* prEdit) { FEditVLRIR = prEdit; }
  // The IRRF-only screen was asked for (false after Inicializa).
  void SetClicouIRRF(bool prValor) { FClicouIRRF = prValor; }
  bool GetClicouIRRF() const { return FClicouIRRF; }
  // Screen "TFrRetencaoServicos", or "TfrRetencaoNaoefetuadaIRRF" with the IRRF-screen flag.
  void Show(TComponent* prSender) override;
  // Review screen "TfrImportacaoGrid_RetencaoServico".
  void ShowGridImportacao(TComponent* prSender, TDAOFactory* prDataSet) override;

protected:
  TCustomEdit* FEditVLRIR = nullptr;
  bool FClicouIRRF = false;
};

}  // namespace escrita
