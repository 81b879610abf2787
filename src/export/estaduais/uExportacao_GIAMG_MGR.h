#pragma once
// The DAPI file of Minas Gerais, one per company and reference, "DAPIMG_" + the company code in six
// digits + "_" + the reference + ".TXT": line 00 (the declaration), lines 10 (the worksheet's values
// above 0), the occurrence lines 20 to 29, line 37 (quadro 73) and line 99 (the count), in ascending
// text order; fixed-width lines counted in characters, Windows-1252, CR LF, written whole or not at all.

#include <string>
#include <vector>

#include "export/estaduais/uExportacao_GIA_Padrao_MGR.h"

namespace escrita {

class TExportacao_GIAMG_MGR : public TExportacao_GIA_Padrao_MGR {
  KVT_CLASS(TExportacao_GIAMG_MGR, TExportacao_GIA_Padrao_MGR)

public:
  using TExportacao_GIA_Padrao_MGR::TExportacao_GIA_Padrao_MGR;

  // ("dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, "")
  static TExportacao_GIAMG_MGR* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;

  // Line 00 position 28: "S" for a rectifying declaration.
  void SetRetificadora(bool prRetificadora) { FRetificadora = prRetificadora; }

  // Exportar, then "Arquivo exportado com sucesso!" when a file was saved, else "Não há informações à
  // serem exportadas!".
  void Execute();
  // Exportar (the base's): one file per company of the list and reference with a monthly worksheet; a
  // company and reference without one, or whose amounts cannot be written, gets no file and one line in
  // Recusas(); the occurrences left out (no participant, no motive, a type without line) one line each
  // in Avisos(). The task of each company with a file is reported once.

  static std::string NomeArquivo(int prEmpresa, int prReferencia);
  // The line-10 item code of a line identifier or item number ("82.1" -> "119"; "7" -> "007").
  static std::string CodigoItem(const std::string& prTexto);

protected:
  std::string GetNomeArquivo(int prEmpresa, int prReferencia) override { return NomeArquivo(prEmpresa, prReferencia); }
  std::vector<std::string> Arquivo(int prEmpresa, int prReferencia, std::string& prRecusa) override;
  void BaixaTarefa(int prEmpresa, int prReferencia, bool prPrimeiro) override;

private:
  bool FRetificadora = false;
};

}  // namespace escrita
