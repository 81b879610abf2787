#pragma once
// Manager of the withholding row of an incoming entry.

#include "entries/installments/uRetencaoEntradaDB.h"

namespace escrita {

class TRetencaoEntradaMGR : public TRetencaoEntrada {
  KVT_CLASS(TRetencaoEntradaMGR, TRetencaoEntrada)

public:
  KVT_CONSTRUTOR_TABELA(TRetencaoEntrada)

  // OKA_EMP_TMOVENTRET, dataset "tbOKA_EMP_TMOVENTRET", "dmYKEmpresaCadastro" with prCad (else the
  // read-only module); tpIntegracao with prIntegracao, else tpTable; fields container "fcRetencao".
  static TRetencaoEntradaMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  // The load of incoming and outgoing rows, then, for a Brazilian legal entity only, the natures
  // of income of PIS, COFINS and CSLL (stored, else outside the editing of a stored row the
  // parameters').
  void CarregarDados() override;
  void Show(TComponent* prSender) override;  // screen "TFrRetencaoEntrada"
  // Review screen "TfrImportacaoGrid_RetencaoEntrada".
  void ShowGridImportacao(TComponent* prSender, TDAOFactory* prDataSet) override;
};

}  // namespace escrita
