#pragma once
// The GIA-ST file and the conference report of the GIA-ST worksheet. The file's record layout is the
// state's published one, which is not at hand: the export refuses ("Leiaute da GIA-ST indisponível")
// before writing anything. The report opens the worksheet's values per state and, on request, the
// company's ressarcimento and antecipação entries in the states where it is a substitute taxpayer.

#include <string>
#include <vector>

#include "platform/rtl/Component.h"

namespace escrita {

class TSQLMGR;

class TExportacaoGIASTDBMGR {
public:
  // The message of the refusal.
  static constexpr const char* cLeiauteIndisponivel = "Leiaute da GIA-ST indisponível";
  // "GIAST" + the company in six digits + "_" + the month and year of the first reference (MMYYYY) +
  // prExtensao: GIAST000012_032024.txt.
  static std::string NomeArquivo(int prEmpresa, int prReferenciaInicial, const std::string& prExtensao = ".txt");
  // Refuses: without the published layout no GIA-ST file is written.
  static void Exportar(const std::vector<int>& prEmpresas, int prRefIni, int prRefFim, const std::string& prPasta);
};

class TSQLRelatorioConfGIAST : public TComponent {
  KVT_CLASS(TSQLRelatorioConfGIAST, TComponent)

public:
  explicit TSQLRelatorioConfGIAST(TComponent* prOwner);

  void SetEmpresas(const std::vector<int>& prEmpresas) { FEmpresas = prEmpresas; }
  void SetReferencias(int prIni, int prFim) {
    FRefIni = prIni;
    FRefFim = prFim;
  }
  void SetApuracaoICMSRess(bool prValor) { FApuracaoICMSRess = prValor; }
  void SetApuracaoICMSAntec(bool prValor) { FApuracaoICMSAntec = prValor; }

  // Opens the worksheet dataset (the first company's headers of the period with their value rows, field
  // descriptions, quadros and states; a header without value rows is one line with empty values) and,
  // when their boxes are ticked, the ressarcimento and antecipação datasets of every company.
  void Execute();

  TSQLMGR* DaoGIAST() const { return FDaoGIAST; }
  // nullptr when its box is not ticked.
  TSQLMGR* DaoGIASTRess() const { return FDaoGIASTRess; }
  TSQLMGR* DaoGIASTAntec() const { return FDaoGIASTAntec; }

private:
  std::vector<int> FEmpresas;
  int FRefIni = 0, FRefFim = 0;
  bool FApuracaoICMSRess = false, FApuracaoICMSAntec = false;
  TSQLMGR* FDaoGIAST = nullptr;       // owned (a child)
  TSQLMGR* FDaoGIASTRess = nullptr;   // owned (a child)
  TSQLMGR* FDaoGIASTAntec = nullptr;  // owned (a child)
};

}  // namespace escrita
