#pragma once
// What the file writers of the states' GIA share (GIA-SP, DAPI, GIA-PR, GIA-RJ): the folder, the
// companies and the cancel question of a run; one file per company of the list and reference, written
// whole or not at all (Windows-1252, CR LF), or the reason it is not in Recusas(); each company with a
// file reported to the task control; the fixed-width fields of their layouts.

#include <functional>
#include <string>
#include <vector>

#include "export/uIntegracao_Padrao_ICMS_MGR.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TExportacao_GIA_Padrao_MGR : public TIntegracao_Padrao_ICMS_MGR {
  KVT_CLASS(TExportacao_GIA_Padrao_MGR, TIntegracao_Padrao_ICMS_MGR)

public:
  using TIntegracao_Padrao_ICMS_MGR::TIntegracao_Padrao_ICMS_MGR;

  // The base's; no folder, no companies, no files, refusals or notices.
  bool Inicializa() override;

  // The folder the files go to.
  void SetCaminho(const std::string& prCaminho) { FCaminho = prCaminho; }
  // The codes of the companies to export, in order.
  void SetListEmpresasExpBlocoP(const std::vector<std::string>& prEmpresas) { FEmpresas = prEmpresas; }
  // Asked before each company and reference: true stops the run (what was saved stays).
  void SetCancelado(std::function<bool()> prCancelado) { FCancelado = std::move(prCancelado); }

  // One file per company of the list and reference from the initial to the final one; a company and
  // reference whose lines the writer refuses gets no file and one line in Recusas(). Answers whether a
  // file was saved.
  virtual bool Exportar();

  // The files saved by the last run (full paths), the refusals and the notices, one line each.
  const std::vector<std::string>& Arquivos() const { return FArquivos; }
  const std::vector<std::string>& Recusas() const { return FRecusas; }
  const std::vector<std::string>& Avisos() const { return FAvisos; }

  // The integer left-padded with zeros to prTamanho (negative or wider raises, naming prCampo).
  static std::string GetZeros(long long prValor, int prTamanho, const std::string& prCampo);
  // The text followed by blanks to prTamanho characters (cut to it).
  static std::string GetPreencheString(const std::string& prTexto, int prTamanho);
  // An amount in prTamanho digits of hundredths (rounded from the four places); raises with prCampo
  // named when it is negative or does not fit.
  static std::string GetValor(Currency prValor, const std::string& prCampo, int prTamanho = 15);
  // "Empresa 12, 03/2024": how a refusal names its company and reference.
  static std::string GetRotulo(int prEmpresa, int prReferencia);

protected:
  // The file name of a company and reference.
  virtual std::string GetNomeArquivo(int prEmpresa, int prReferencia) = 0;
  // The lines of one company and reference (empty: refused, the reason in prRecusa).
  virtual std::vector<std::string> Arquivo(int prEmpresa, int prReferencia, std::string& prRecusa) = 0;
  // The task of a company that got a file (prPrimeiro: its first file of the run).
  virtual void BaixaTarefa(int prEmpresa, int prReferencia, bool prPrimeiro) = 0;
  // Before the first company of a run.
  virtual void AntesDeExportar() {}
  // The lines saved as the file prNome of the folder (whole or not at all), remembered in Arquivos().
  void GravaArquivo(const std::vector<std::string>& prLinhas, const std::string& prNome);

  std::string FCaminho;
  std::vector<std::string> FEmpresas;
  std::function<bool()> FCancelado;
  std::vector<std::string> FArquivos;
  std::vector<std::string> FRecusas;
  std::vector<std::string> FAvisos;
};

}  // namespace escrita
