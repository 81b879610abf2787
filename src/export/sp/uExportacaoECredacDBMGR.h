#pragma once
// The São Paulo accumulated-credit files written by database procedures, one per selected company:
// the e-CredAc ("ECREDAC_" + company in six digits + "_" + YYYYMM of the start + ".txt") and, in its
// own unit, the e-CredRural. Each company is checked first; one that is not enabled or not eligible
// is skipped with an attention item and the others are still exported.

#include <string>
#include <vector>

#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"

namespace escrita {

class TComboBox;
class TCustomEdit;
class TExternalFile;
class TInconsistencias_KVT;

class TExportacaoCreditoAcumuladoSPMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TExportacaoCreditoAcumuladoSPMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TExportacaoCreditoAcumuladoSPMGR() override;

  bool Inicializa() override;
  // The screen's purpose combo (handed): the procedure receives its position + 1.
  void SetFinalidade(TComboBox* prCombo);
  // The purposes the combo offers, in order.
  virtual std::vector<std::string> OpcoesFinalidade() const = 0;
  // Fills prCombo with OpcoesFinalidade, the first chosen.
  void PreencheFinalidade(TComboBox* prCombo) const;

  // The whole export. An error of a procedure or of a save stops the run and raises after the bar is
  // closed and the list shown; files written before it stay.
  void Execute() override;

  // The destination of the current company: the folder, "ECREDAC_" (or "ECREDRURAL_"), the company
  // in six digits, "_", YYYYMM of the start date and prExtensao.
  std::string GetNomeArquivo(const std::string& prExtensao) const;

  const std::vector<std::string>& GetArquivosGravados() const { return FArquivosGravados; }
  const std::vector<std::string>& GetChamadas() const { return FChamadas; }
  const std::string& GetMensagem() const { return FMensagem; }
  // The company being exported.
  int FEmpAtu = 0;
  // The run's findings (companies skipped).
  const TInconsistencias_KVT* GetInconsistencias() const { return FLista; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  virtual TExternalFile* CriaExternalFile();
  // What differs between the two files.
  virtual std::string Prefixo() const = 0;
  virtual std::string Rotulo() const = 0;
  virtual std::string NaoConfigurada(int prEmpresa) const = 0;
  // Whether the company may be exported at the reference.
  virtual bool PodeExportar(int prEmpresa, int prRef) = 0;
  // The procedure call for the company, writing under prId (the extra arguments are checked first).
  virtual std::string Chamada(int prEmpresa, const std::string& prIni, const std::string& prFim,
                              const std::string& prId) const = 0;
  // Refuses the screen's choices before any work: the reason, or empty.
  virtual std::string RecusaOpcoes() const { return std::string(); }
  int Finalidade() const;

private:
  TComboBox* FFinalidade = nullptr;  // handed
  TInconsistencias_KVT* FLista = nullptr;
  std::vector<std::string> FArquivosGravados, FChamadas;
  std::string FMensagem;
};

class TExportacaoECredacMGR : public TExportacaoCreditoAcumuladoSPMGR {
  KVT_CLASS(TExportacaoECredacMGR, TExportacaoCreditoAcumuladoSPMGR)

public:
  using TExportacaoCreditoAcumuladoSPMGR::TExportacaoCreditoAcumuladoSPMGR;
  ~TExportacaoECredacMGR() override;
  // ("dmYKEmpresaConsulta", "TBOKA_INT_TDACON", "OKA_INT_TDACON").
  static TExportacaoECredacMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  // The state registration named in the notice (handed text edit): digits only, or empty.
  void SetIEIntima(TCustomEdit* prEdit);
  std::vector<std::string> OpcoesFinalidade() const override;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  std::string Prefixo() const override { return "ECREDAC_"; }
  std::string Rotulo() const override { return "e-Credac"; }
  std::string NaoConfigurada(int prEmpresa) const override;
  bool PodeExportar(int prEmpresa, int prRef) override;
  std::string Chamada(int prEmpresa, const std::string& prIni, const std::string& prFim,
                      const std::string& prId) const override;
  std::string RecusaOpcoes() const override;

private:
  std::string IEIntima() const;
  TCustomEdit* FIEIntima = nullptr;  // handed
};

}  // namespace escrita
