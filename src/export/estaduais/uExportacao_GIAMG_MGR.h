#pragma once
// The DAPI file of Minas Gerais, one per company and reference, "DAPIMG_" + the company code in six
// digits + "_" + the reference + ".TXT": line 00 (the declaration), lines 10 (the worksheet's values
// above 0), the occurrence lines 20 to 29, line 37 (quadro 73) and line 99 (the count), in ascending
// text order; fixed-width lines counted in characters, Windows-1252, CR LF, written whole or not at all.

#include <functional>
#include <string>
#include <vector>

#include "export/uIntegracao_Padrao_ICMS_MGR.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TExportacao_GIAMG_MGR : public TIntegracao_Padrao_ICMS_MGR {
  KVT_CLASS(TExportacao_GIAMG_MGR, TIntegracao_Padrao_ICMS_MGR)

public:
  using TIntegracao_Padrao_ICMS_MGR::TIntegracao_Padrao_ICMS_MGR;

  // ("dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, "")
  static TExportacao_GIAMG_MGR* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;

  void SetCaminho(const std::string& prCaminho) { FCaminho = prCaminho; }
  void SetListEmpresasExpBlocoP(const std::vector<std::string>& prEmpresas) { FEmpresas = prEmpresas; }
  // Line 00 position 28: "S" for a rectifying declaration.
  void SetRetificadora(bool prRetificadora) { FRetificadora = prRetificadora; }
  // Asked before each company and reference: true stops the run (what was saved stays).
  void SetCancelado(std::function<bool()> prCancelado) { FCancelado = std::move(prCancelado); }

  // Exportar, then "Arquivo exportado com sucesso!" when a file was saved, else "Não há informações à
  // serem exportadas!".
  void Execute();
  // One file per company of the list and reference with a monthly worksheet; a company and reference
  // without one, or whose amounts cannot be written, gets no file and one line in Recusas(); the
  // occurrences left out (no participant, no motive, a type without line) one line each in Avisos().
  // The task of each company with a file is reported once. Answers whether a file was saved.
  bool Exportar();

  const std::vector<std::string>& Arquivos() const { return FArquivos; }
  const std::vector<std::string>& Recusas() const { return FRecusas; }
  const std::vector<std::string>& Avisos() const { return FAvisos; }

  static std::string NomeArquivo(int prEmpresa, int prReferencia);
  // The line-10 item code of a line identifier or item number ("82.1" -> "119"; "7" -> "007").
  static std::string CodigoItem(const std::string& prTexto);
  // An amount in 15 digits of hundredths; raises with prCampo named when it is negative or does not fit.
  static std::string GetValor(Currency prValor, const std::string& prCampo);

private:
  std::vector<std::string> Arquivo(int prEmpresa, int prReferencia, std::string& prRecusa);

  std::string FCaminho;
  std::vector<std::string> FEmpresas;
  bool FRetificadora = false;
  std::function<bool()> FCancelado;
  std::vector<std::string> FArquivos;
  std::vector<std::string> FRecusas;
  std::vector<std::string> FAvisos;
};

}  // namespace escrita
