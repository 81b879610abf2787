#pragma once
// The GIA-SP file: the pre-formatted file of the state's GIA program (layout "0210"), one per company
// and reference, "GIASP_" + the company code in six digits + "_" + the reference + ".PRF", made of the
// registers CR 01, 05, 10, 14, 18, 20, 25, 26, 27, 28, 30 and 31 from the generated worksheet (the rows
// of OKA_SP_EXP_GIASP) and from the entries' own data (registers 18, 26, 30 and 31). Fixed-width lines
// counted in characters, Windows-1252, CR LF, written whole or not at all.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "export/uIntegracao_Padrao_ICMS_MGR.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TSQLMGR;

class TExportacao_GIASP_MGR : public TIntegracao_Padrao_ICMS_MGR {
  KVT_CLASS(TExportacao_GIASP_MGR, TIntegracao_Padrao_ICMS_MGR)

public:
  using TIntegracao_Padrao_ICMS_MGR::TIntegracao_Padrao_ICMS_MGR;

  // ("dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, "")
  static TExportacao_GIASP_MGR* CreateMgr(TComponent* prOwner);

  // The base's; no folder, no companies, no files.
  bool Inicializa() override;

  // The folder the files go to.
  void SetCaminho(const std::string& prCaminho) { FCaminho = prCaminho; }
  // The codes of the companies to export, in order.
  void SetListEmpresasExpBlocoP(const std::vector<std::string>& prEmpresas) { FEmpresas = prEmpresas; }
  // The moment written in CR 01 (0: the moment of the run).
  void SetDataGeracao(TDateTime prData) { FDataGeracao = prData; }
  // Asked before each company and reference: true stops the run (what was saved stays).
  void SetCancelado(std::function<bool()> prCancelado) { FCancelado = std::move(prCancelado); }

  // The CNPJ of the software house written in CR 05 (14 digits): the one set here, else the setting
  // ESCRITA_CNPJ_SOFTWARE_HOUSE of the environment, else zeros.
  static void SetCNPJSoftwareHouse(const std::string& prCNPJ);
  static std::string GetCNPJSoftwareHouse();

  // Exportar, then "Exportação realizada com sucesso!" when a file was saved, else "Não foi possível
  // realizar essa exportação!".
  void Execute();
  // One file per company of the list and reference from the initial to the final one; a company and
  // reference without worksheet, or whose amounts cannot be written, gets no file and one line in
  // Recusas(). Answers whether a file was saved.
  bool Exportar();

  // The files saved by the last run (full paths) and the refusals, one line each.
  const std::vector<std::string>& Arquivos() const { return FArquivos; }
  const std::vector<std::string>& Recusas() const { return FRecusas; }

  // The file name of a company and reference.
  static std::string NomeArquivo(int prEmpresa, int prReferencia);
  // The layout's code of a state ("00" for any other abbreviation).
  static std::string GetCodUF(const std::string& prSiglaUF);
  // An amount in 15 digits with two implied decimals; raises with prCampo named when it is negative
  // or does not fit.
  static std::string GetValor(Currency prValor, const std::string& prCampo);
  // The text followed by blanks to prTamanho characters (cut to it).
  static std::string GetPreencheString(const std::string& prTexto, int prTamanho);

private:
  struct TArquivo;
  // The lines of one company and reference (empty: refused, the reason in prRecusa).
  std::vector<std::string> Arquivo(int prEmpresa, int prReferencia, std::string& prRecusa);
  void Registros(TArquivo& prArq);

  std::string FCaminho;
  std::vector<std::string> FEmpresas;
  TDateTime FDataGeracao;
  std::function<bool()> FCancelado;
  std::vector<std::string> FArquivos;
  std::vector<std::string> FRecusas;
  std::set<int> FNaturezasST;  // the ST CFOPs, read once per run
};

}  // namespace escrita
