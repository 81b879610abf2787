#pragma once
// The text files the federal credit-claim program (PER/DCOMP) imports into its demonstratives, for
// one company and a quarter, the year or a month: exported goods (kind 0, files A1 to A4), IPI credit
// (kind 1, R11, R12, R13 and R21), contributions and taxes withheld by customers and paying sources
// (kinds 2 to 5: S13, R29, R36, R42) and Reintegra (kind 6: S28, S29/S30, S32/S33).

#include <string>
#include <vector>

#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TInconsistencias_KVT;
class TTPARGERMGR;

class TExportacaoPerdcompMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TExportacaoPerdcompMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TExportacaoPerdcompMGR() override;

  // ("dmYKEmpresaConsulta", "TBOKA_INT_TDACON", "OKA_INT_TDACON"); the writers read through their
  // own statements.
  static TExportacaoPerdcompMGR* CreateMgr(TComponent* prOwner);

  // The base's, then kind 0, first quarter, no general parameters; RefIni, RefFim and R21 stay.
  bool Inicializa() override;

  // The export kind, 0 to 6.
  int TipoExp = 0;
  // The period inside the year of the start edit: 0 to 3 a quarter, 4 the whole year.
  int Trimestre = 0;
  // The first and last reference month (YYYYMM) of the IPI assessment file R21.
  int RefIni = 0;
  int RefFim = 0;
  // Kind 1 also writes R21.
  bool R21 = false;

  // The run's findings (handed): a file that could not be saved, a bad option.
  void SetInconsistencias_KVT(TInconsistencias_KVT* prLista);

  // One run: the files of the kind, each saved whole; "Arquivo(s) Exportado(s) com sucesso!" or
  // "Nenhum arquivo Exportado!" when every save succeeded, no closing message otherwise; a failure
  // of the run shows "Ocorreu um erro ao executar o processo: " and its reason (files saved stay).
  // A period outside 0 to 4, or R21 references that are not months in order, are refused before any
  // statement runs.
  void Execute() override;

  // Results of the last run: the files saved, the ones that could not be, the lines written.
  const std::vector<std::string>& GetArquivosGravados() const { return FArquivosGravados; }
  const std::vector<std::string>& GetArquivosComErro() const { return FArquivosComErro; }
  int GetLinhas() const { return FLinhas; }
  // The reason the last run stopped (empty: it ran to the end).
  const std::string& GetErro() const { return FErro; }

  // The SQL period of the quarterly kinds: "'01-01-2024' and '03-31-2024'" (month-day-year); empty
  // for a period outside 0 to 4.
  std::string fRetPeriodo() const;
  // "T01" to "T04" for a quarter, empty for the whole year.
  std::string GetTrimestreArquivo() const;
  // First and last day of the period as dd/mm/yyyy.
  std::string fTrimestreInicio() const;
  std::string fTrimestreFinal() const;
  // The text when it fits prTamMax, else its last nine characters.
  static std::string TamanhoMax(const std::string& prTexto, int prTamMax);

  // The statement of the export notes (kind 0) of the company of the company edit (set by Execute)
  // and the period.
  std::string GetSQLTipoExp0() const;

  // The shared formats of the records: a 14-digit amount (two decimals, rounded, digits only), the
  // Reintegra amount (cut to two decimals) and the amount of the semicolon records (decimal comma).
  static std::string Valor14(Currency prValor);
  static std::string Trunca(Currency prValor);
  static std::string ValorA(Currency prValor);

private:
  // One writer per kind; prExportado becomes true when a line is written, prSucesso false when a
  // file could not be saved.
  void Exporta_TipoExp_0(bool& prExportado, bool& prSucesso);
  void Exporta_TipoExp_1(bool& prExportado, bool& prSucesso);
  void Exporta_TipoExp_2(bool& prExportado, bool& prSucesso);
  void Exporta_TipoExp_3_5(bool& prExportado, bool& prSucesso);
  void Exporta_TipoExp_4(bool& prExportado, bool& prSucesso);
  void Exporta_TipoExp_6(bool& prExportado, bool& prSucesso);

  // The period of the quarterly kinds (false outside 0 to 4).
  bool Periodo(TDateTime& prIni, TDateTime& prFim) const;
  // The month of the start edit (kinds 2 and 5).
  void Mes(TDateTime& prIni, TDateTime& prFim) const;
  int Ano() const;
  // Saves prLinhas as the folder + prNome when it has lines; a failure is listed, not raised.
  void Salva(const std::string& prNome, const std::vector<std::string>& prLinhas, bool& prExportado, bool& prSucesso);

  struct TRetencao;
  // The withheld amounts of kinds 3 to 5 (3 IR, 4 CSLL, 5 monthly IR), one row per document, item
  // or payment.
  std::vector<TRetencao> Retencoes(int prTipo);

  int FCodEmpresa = 0;
  std::string FCNPJ;  // the company's CNPJ with its punctuation
  TTPARGERMGR* FPARGER = nullptr;  // owned during Execute
  bool FVerOrgaoPublico = false;
  TInconsistencias_KVT* FInconsistencias = nullptr;  // handed
  std::vector<std::string> FArquivosGravados, FArquivosComErro;
  int FLinhas = 0;
  std::string FErro;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
};

}  // namespace escrita
