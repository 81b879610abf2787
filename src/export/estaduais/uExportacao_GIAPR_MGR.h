#pragma once
// The GIA-PR file, one per company and reference, "GIAPR_" + the company code in six digits + "_" + the
// reference + ".txt": a header record (type 1, 66 characters) with the first three exported items of the
// worksheet and the number of details, then one detail record (type 2, 36 characters) per further item.
// Digits only, fixed widths, Windows-1252, CR LF, written whole or not at all.

#include <string>
#include <vector>

#include "export/estaduais/uExportacao_GIA_Padrao_MGR.h"

namespace escrita {

class TExportacao_GIAPR_MGR : public TExportacao_GIA_Padrao_MGR {
  KVT_CLASS(TExportacao_GIAPR_MGR, TExportacao_GIA_Padrao_MGR)

public:
  using TExportacao_GIA_Padrao_MGR::TExportacao_GIA_Padrao_MGR;

  // ("dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, "")
  static TExportacao_GIAPR_MGR* CreateMgr(TComponent* prOwner);

  // Exportar, then "Arquivo(s) exportado(s) com sucesso!" or "Não há informações para exportação!".
  void Execute();
  // Exportar (the base's): one file per company of the list and reference with a monthly worksheet
  // whose items fill the header (three at least); otherwise, or with an amount that cannot be written,
  // no file and one line in Recusas(). The task of each company with a file is reported once.

  static std::string NomeArquivo(int prEmpresa, int prReferencia);

protected:
  std::string GetNomeArquivo(int prEmpresa, int prReferencia) override { return NomeArquivo(prEmpresa, prReferencia); }
  std::vector<std::string> Arquivo(int prEmpresa, int prReferencia, std::string& prRecusa) override;
  void BaixaTarefa(int prEmpresa, int prReferencia, bool prPrimeiro) override;
};

}  // namespace escrita
