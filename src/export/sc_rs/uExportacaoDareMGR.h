#pragma once
// The payment guides (DARE) of Santa Catarina: one line of 250 characters per guide of the period whose
// tax is the one of the company's DIME-SC configuration (or is classified as the state's ICMS), for
// every selected company with that configuration, in one file: "DARE" + company in four digits +
// ".TXT" for one company, "DARESC.TXT" for several.

#include <string>
#include <vector>

#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"

namespace escrita {

class TInconsistencias_KVT;

class TExportacaoDareMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TExportacaoDareMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TExportacaoDareMGR() override;

  // ("dmKVTConsulta", "tbTExporta", "TEMPRESAS", 0, tpTable, "")
  static TExportacaoDareMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  // The caller's findings (handed): the guides refused, with their reason.
  void SetInconsistencia(TInconsistencias_KVT* prLista);

  // The whole export; never raises (a failure ends the run with its message, nothing saved).
  void Execute() override;

  void OnGetDados_DeleteCascadeManual(std::string& prTabela, std::string& prCondicaoWhere);

  // The file written ("" when none) and the messages shown.
  const std::string& GetArquivoGravado() const { return FArquivoGravado; }
  const std::vector<std::string>& GetMensagens() const { return FMensagens; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  void Mensagem(const std::string& prTexto);

  TInconsistencias_KVT* FInconsistencia = nullptr;  // handed
  int FCodEmpAtual = 0;
  std::string FArquivoGravado;
  std::vector<std::string> FMensagens;
};

}  // namespace escrita
