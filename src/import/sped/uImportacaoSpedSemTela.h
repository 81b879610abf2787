#pragma once
// A SPED file imported without a screen (command line, benchmarks): the importer of the company with
// every option on, the period of the file's 0000 line (or the one given: a file whose period falls
// outside it is refused), progress on the frame handed, and the review confirmed without a screen at the end (consistent documents stored, inconsistent ones left staged).
// A cancelled run stores nothing: its staged rows are dropped.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/DateTime.h"

namespace escrita {

class TComponent;
class TfrStatusProcesso;
class TImportacaoSpedMGR;

struct TResultadoSpedSemTela {
  int FLinhasLidas = 0;
  bool FCancelada = false;
  // One line per document the review left staged (or why it confirmed nothing).
  std::vector<std::string> FRetidas;
  // The documents (entries, exits, services) the review wrote.
  int64_t FDocumentosGravados = 0;
  // The review wrote (what it wrote is FDocumentosGravados).
  bool FConfirmada = false;
};

class TImportacaoSpedSemTela {
public:
  // prStatus: the progress frame of the caller (not owned; none shows nothing).
  TImportacaoSpedSemTela(int prCodEmp, const std::string& prArquivo, TfrStatusProcesso* prStatus = nullptr);
  ~TImportacaoSpedSemTela();
  // Raises with the reason when the file cannot be read or its first line is no 0000 line.
  TResultadoSpedSemTela Executa();
  // The period of the run (by default the file's): a file of another period is refused.
  void SetPeriodo(TDateTime prIni, TDateTime prFim) {
    FIni = prIni;
    FFim = prFim;
  }
  // Called with the importer once its options are set, before it reads the file.
  void SetAntesDeLer(std::function<void(TImportacaoSpedMGR&)> prAntes) { FAntesDeLer = std::move(prAntes); }
  // The importer of the run (its findings stay with it until the object goes).
  TImportacaoSpedMGR* GetImportador() const { return FImportador; }

private:
  int FCodEmp;
  std::string FArquivo;
  TDateTime FIni, FFim;
  TfrStatusProcesso* FStatus;
  std::unique_ptr<TComponent> FDono;
  std::vector<std::unique_ptr<TComponent>> FOpcoes;
  TImportacaoSpedMGR* FImportador = nullptr;
  std::function<void(TImportacaoSpedMGR&)> FAntesDeLer;
};

}  // namespace escrita
