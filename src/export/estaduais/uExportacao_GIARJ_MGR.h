#pragma once
// The GIA-RJ file: records of 850 characters whose first four are the register code and whose last five
// the line's number in the file: 0000 (the file), per declaration (a company's worksheet of a reference)
// 0110, 0120/0130 per CFOP, the occurrence lines (0140 to 0200), 0210 and 0220 per state of quadros 21
// and 22 and 0230 per free-trade-area (SUFRAMA) note, then 9999 (the total of every amount written and
// the number of declarations). One file per company and reference, "GIARJ_" + company + "_" + reference
// + ".TXT", or with grouping one file of every declaration, "GIARJ_999999_" + the last declaration's
// reference + ".TXT". Windows-1252, CR LF, written whole or not at all; no task is reported.

#include <string>
#include <vector>

#include "export/estaduais/uExportacao_GIA_Padrao_MGR.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TExportacao_GIARJ_MGR : public TExportacao_GIA_Padrao_MGR {
  KVT_CLASS(TExportacao_GIARJ_MGR, TExportacao_GIA_Padrao_MGR)

public:
  using TExportacao_GIA_Padrao_MGR::TExportacao_GIA_Padrao_MGR;

  // ("dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, "")
  static TExportacao_GIARJ_MGR* CreateMgr(TComponent* prOwner);

  // The base's; not grouped, the moment of the run in 0000.
  bool Inicializa() override;

  // True: every declaration of the companies and references into one file.
  void SetAgruparRegistros(bool prAgrupar) { FAgruparRegistros = prAgrupar; }
  // The moment written in 0000 (0: the moment of the run).
  void SetDataGeracao(TDateTime prData) { FDataGeracao = prData; }

  // Exportar, then "Arquivo exportado com sucesso!" when a file was saved, else "Não há informações à
  // serem exportadas!".
  void Execute();
  // Not grouped: the base's run, one file per company and reference with a monthly worksheet. Grouped:
  // one file of the declarations of every company and reference. A declaration whose amounts cannot be
  // written (a negative one, named by register and field) is refused, one line in Recusas(); an
  // occurrence of a type without register (outside 20 to 26) or without code is left out, one line in
  // Avisos(). Answers whether a file was saved.
  bool Exportar() override;

  static std::string NomeArquivo(int prEmpresa, int prReferencia);
  static std::string NomeArquivoAgrupado(int prReferencia);
  // The register of an occurrence type (20 "0160", 21 "0140", 22 "0150", 23 "0170", 24 "0180", 25
  // "0190", 26 "0200"; any other: empty).
  static std::string RegistroOcorrencia(int prTipo);
  // The IBGE code of a state's abbreviation (0 for any other text).
  static int CodigoIBGEUF(const std::string& prSiglaUF);
  // The locality code of register 0230 of a city's IBGE code (the listed free-trade-area cities; any
  // other code unchanged).
  static long long CodigoLocalidade(long long prCodigoIBGE);

protected:
  std::string GetNomeArquivo(int prEmpresa, int prReferencia) override { return NomeArquivo(prEmpresa, prReferencia); }
  std::vector<std::string> Arquivo(int prEmpresa, int prReferencia, std::string& prRecusa) override;
  void BaixaTarefa(int, int, bool) override {}

private:
  struct TArquivoRJ;
  // Appends the lines of the declaration of a company and reference (false: no worksheet).
  bool Declaracao(TArquivoRJ& prArq, int prEmpresa, int prReferencia);

  bool FAgruparRegistros = false;
  TDateTime FDataGeracao;
};

}  // namespace escrita
