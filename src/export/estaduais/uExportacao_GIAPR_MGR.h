#pragma once
// The GIA-PR file, one per company and reference, "GIAPR_" + the company code in six digits + "_" + the
// reference + ".txt": a header record (type 1, 66 characters) with the first three exported items of the
// worksheet and the number of details, then one detail record (type 2, 36 characters) per further item.
// Digits only, fixed widths, Windows-1252, CR LF, written whole or not at all.

#include <functional>
#include <string>
#include <vector>

#include "export/uIntegracao_Padrao_ICMS_MGR.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TExportacao_GIAPR_MGR : public TIntegracao_Padrao_ICMS_MGR {
  KVT_CLASS(TExportacao_GIAPR_MGR, TIntegracao_Padrao_ICMS_MGR)

public:
  using TIntegracao_Padrao_ICMS_MGR::TIntegracao_Padrao_ICMS_MGR;

  // ("dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, "")
  static TExportacao_GIAPR_MGR* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;

  void SetCaminho(const std::string& prCaminho) { FCaminho = prCaminho; }
  void SetListEmpresasExpBlocoP(const std::vector<std::string>& prEmpresas) { FEmpresas = prEmpresas; }
  void SetCancelado(std::function<bool()> prCancelado) { FCancelado = std::move(prCancelado); }

  // Exportar, then "Arquivo(s) exportado(s) com sucesso!" or "Não há informações para exportação!".
  void Execute();
  // One file per company of the list and reference with a monthly worksheet whose items fill the header
  // (three at least); otherwise, or with an amount that cannot be written, no file and one line in
  // Recusas(). The task of each company with a file is reported once. Answers whether a file was saved.
  bool Exportar();

  const std::vector<std::string>& Arquivos() const { return FArquivos; }
  const std::vector<std::string>& Recusas() const { return FRecusas; }

  static std::string NomeArquivo(int prEmpresa, int prReferencia);
  // An amount in 15 digits of hundredths; raises with prCampo named when it is negative or does not fit.
  static std::string GetValor(Currency prValor, const std::string& prCampo);

private:
  std::vector<std::string> Arquivo(int prEmpresa, int prReferencia, std::string& prRecusa);

  std::string FCaminho;
  std::vector<std::string> FEmpresas;
  std::function<bool()> FCancelado;
  std::vector<std::string> FArquivos;
  std::vector<std::string> FRecusas;
};

}  // namespace escrita
