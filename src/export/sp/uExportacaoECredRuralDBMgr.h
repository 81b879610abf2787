#pragma once
// The e-CredRural file of agro-industries and rural producers that are legal entities, one per
// selected company of São Paulo whose tax classification is 6 or 7: "ECREDRURAL_" + company in six
// digits + "_" + YYYYMM of the start + ".txt", written by the database procedure SP_EXPORTA_ECREDRURAL.

#include "export/sp/uExportacaoECredacDBMGR.h"

namespace escrita {

class TCheckBox;

class TExportacaoECredRuralMgr : public TExportacaoCreditoAcumuladoSPMGR {
  KVT_CLASS(TExportacaoECredRuralMgr, TExportacaoCreditoAcumuladoSPMGR)

public:
  using TExportacaoCreditoAcumuladoSPMGR::TExportacaoCreditoAcumuladoSPMGR;
  ~TExportacaoECredRuralMgr() override;
  // ("dmYKEmpresaConsulta", "TBOKA_INT_TDACON", "OKA_INT_TDACON").
  static TExportacaoECredRuralMgr* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  // The product codes of transport and communication services (handed code edits; empty: none) and
  // the single-product box (handed).
  void SetCodProTrans(TCustomEdit* prEdit);
  void SetCodProTelecom(TCustomEdit* prEdit);
  void SetExpProdutoUnico(TCheckBox* prCaixa);
  std::vector<std::string> OpcoesFinalidade() const override;

  // Whether the company may export the e-CredRural at prRef: a company of São Paulo whose tax
  // classification is 6 or 7. Otherwise the reason is shown as information when prShowMessage.
  static bool GetPodeExportarECredRural(TComponent* prSelf, int prCodEmp, int prRef, bool prShowMessage);

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  std::string Prefixo() const override { return "ECREDRURAL_"; }
  std::string Rotulo() const override { return "E-CredRural"; }
  std::string NaoConfigurada(int prEmpresa) const override;
  bool PodeExportar(int prEmpresa, int prRef) override;
  std::string Chamada(int prEmpresa, const std::string& prIni, const std::string& prFim,
                      const std::string& prId) const override;

private:
  TCustomEdit* FCodProTrans = nullptr;    // handed
  TCustomEdit* FCodProTelecom = nullptr;  // handed
  TCheckBox* FExpProdutoUnico = nullptr;  // handed
};

}  // namespace escrita
