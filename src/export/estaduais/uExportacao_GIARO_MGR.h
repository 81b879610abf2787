#pragma once
// The GIA-RO file, one per company and reference, "GIAM_" + the company code in six digits + "_" + the
// reference + ".TXT": between the lines "ukqwqyt3_m" and "yhijeqp2_k", registers in braces ("{" + code +
// fields + "}"): 01 and 02 of the header items, 03 per nature of the first quadros, 04, 05 and 06 of the
// next three classifications, the complementary registers that follow, and one 90 per occurrence.
// Amounts in 17 digits of hundredths; a field without worksheet row in zeros at its place. Windows-1252,
// CR LF, written whole or not at all.

#include <functional>
#include <string>
#include <vector>

#include "export/uIntegracao_Padrao_ICMS_MGR.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TExportacao_GIARO_MGR : public TIntegracao_Padrao_ICMS_MGR {
  KVT_CLASS(TExportacao_GIARO_MGR, TIntegracao_Padrao_ICMS_MGR)

public:
  using TIntegracao_Padrao_ICMS_MGR::TIntegracao_Padrao_ICMS_MGR;

  // ("dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, "")
  static TExportacao_GIARO_MGR* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;

  void SetCaminho(const std::string& prCaminho) { FCaminho = prCaminho; }
  void SetListEmpresasExpBlocoP(const std::vector<std::string>& prEmpresas) { FEmpresas = prEmpresas; }
  void SetCancelado(std::function<bool()> prCancelado) { FCancelado = std::move(prCancelado); }

  // Exportar, then "Arquivo exportado com sucesso!" or "Não há informações à serem exportadas!".
  void Execute();
  // One file per company of the list and reference with a monthly worksheet; otherwise, or with a
  // value that cannot be written, no file and one line in Recusas(). The task of each company with a
  // file is reported once. Answers whether a file was saved.
  bool Exportar();

  const std::vector<std::string>& Arquivos() const { return FArquivos; }
  const std::vector<std::string>& Recusas() const { return FRecusas; }

  static std::string NomeArquivo(int prEmpresa, int prReferencia);
  // An amount rounded to cents in 17 digits; raises with prCampo named when it is negative or does not
  // fit.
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
