#pragma once
// The GIA-RO file, one per company and reference, "GIAM_" + the company code in six digits + "_" + the
// reference + ".TXT": between the lines "ukqwqyt3_m" and "yhijeqp2_k", registers in braces ("{" + code +
// fields + "}"): 01 and 02 of the header items, 03 per nature of the first quadros, 04, 05 and 06 of the
// next three classifications, the complementary registers that follow, and one 90 per occurrence.
// Amounts in 17 digits of hundredths; a field without worksheet row in zeros at its place. Windows-1252,
// CR LF, written whole or not at all.

#include <string>
#include <vector>

#include "export/estaduais/uExportacao_GIA_Padrao_MGR.h"

namespace escrita {

class TExportacao_GIARO_MGR : public TExportacao_GIA_Padrao_MGR {
  KVT_CLASS(TExportacao_GIARO_MGR, TExportacao_GIA_Padrao_MGR)

public:
  using TExportacao_GIA_Padrao_MGR::TExportacao_GIA_Padrao_MGR;

  // ("dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, "")
  static TExportacao_GIARO_MGR* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;

  // Exportar, then "Arquivo exportado com sucesso!" or "Não há informações à serem exportadas!".
  void Execute();
  // Exportar (the base's): one file per company of the list and reference with a monthly worksheet;
  // otherwise, or with a value that cannot be written, no file and one line in Recusas(). The task of
  // each company with a file is reported once.

  static std::string NomeArquivo(int prEmpresa, int prReferencia);
  // An amount rounded to cents in 17 digits; raises with prCampo named when it is negative or does not
  // fit.
  static std::string GetValor(Currency prValor, const std::string& prCampo) {
    return TExportacao_GIA_Padrao_MGR::GetValor(prValor, prCampo, 17);
  }

protected:
  std::string GetNomeArquivo(int prEmpresa, int prReferencia) override { return NomeArquivo(prEmpresa, prReferencia); }
  std::vector<std::string> Arquivo(int prEmpresa, int prReferencia, std::string& prRecusa) override;
  void BaixaTarefa(int prEmpresa, int prReferencia, bool prPrimeiro) override;
};

}  // namespace escrita
