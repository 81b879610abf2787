#pragma once
// What the importers of cash-register reading files share. PAF-ECF and MRC: the machine and reading
// managers of a run with their session list, the writers of the per-CFOP lines and their Simples
// Nacional rows with the company's action plans, and the machines of the run, staged once each. The
// comma-separated layouts of a stored reading's lines (C425, C490): the reading of their files and
// the stored machine and reading of each line.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TComponent;
class TDAOFactory;
class TOKA_BASE_TCADMAQMRCMGR;
class TOKA_EMP_TREDZMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TImportacaoRedZVARCFOP;
class TImportacaoRedZSimples;
class TInconsistencias_KVT;

// The machine registry (the company's stored machines in its lookup) and the reading manager of a
// run, both on their session tables, owned by prDono.
void CriaDAOsLeiturasRedZ(TComponent* prDono, int prCodEmp, TOKA_BASE_TCADMAQMRCMGR*& prMaquinas,
                          TOKA_EMP_TREDZMGR*& prLeituras);

// The session managers of the machines, the readings and every staged child of theirs, added to
// prLista once each: a failed run leaves none of their rows in the session tables.
void JuntaSessaoLeiturasRedZ(std::vector<TDAOFactory*>& prLista, TOKA_BASE_TCADMAQMRCMGR* prMaquinas,
                             TOKA_EMP_TREDZMGR* prLeituras);

// The per-CFOP line writer and its Simples Nacional rows over the reading manager, with the action
// plans of the current connection (created into prPlano).
void PreparaGravadoresLinhasRedZ(TOKA_EMP_TREDZMGR* prLeituras, TImportacaoRedZVARCFOP& prVarCFOP,
                                 TImportacaoRedZSimples& prSimples,
                                 std::unique_ptr<TOKA_BASE_TPLANOACOESTROCAMGR>& prPlano);

// The machines of a run by number and serial. A machine met first is staged with the next order of
// the run and, when the company has it stored, the stored order in BDEDITCHAVE; the readings take
// the stored order (BDALTORDEMMAQ 0) or the run's (1).
class TMaquinasLeiturasRedZ {
public:
  struct TMaquina {
    int Ordem = 0, AltOrdem = 0, Sequencia = 0;
  };
  // Fills the staged row's own columns (type, species, series...), given the stored machine when the
  // company has it (the registry's lookup positioned on it), else null.
  using TColunas = std::function<void(TOKA_BASE_TCADMAQMRCMGR& prNova, TOKA_BASE_TCADMAQMRCMGR* prGravada)>;

  void Limpa() {
    FMaquinas.clear();
    FSequencia = 0;
  }
  TMaquina Maquina(TOKA_BASE_TCADMAQMRCMGR* prRegistro, int prCodEmp, int prNumero, const std::string& prSerie,
                   const TColunas& prColunas);
  // The run's machine of that number and serial (Sequencia 0 when the run has none).
  TMaquina Da(int prNumero, const std::string& prSerie) const;
  // Machines staged so far.
  int Quantidade() const { return FSequencia; }

private:
  std::map<std::pair<int, std::string>, std::pair<int, int>> FMaquinas;
  int FSequencia = 0;
};

// A field of a comma-separated line out of the layout: the file is refused.
struct TForaLayoutLinhaRedZ {};
// An integer of a line (an optional minus sign and up to nine digits).
int InteiroLinhaRedZ(const std::string& prTexto);
// A decimal of a line, a point as decimal separator, up to four decimals (empty: 0); a minus sign
// only with prSinal.
Currency DecimalLinhaRedZ(const std::string& prTexto, bool prSinal = false);

// Reads the lines of a comma-separated file of a stored reading's lines: blank lines skipped, the
// fields at every comma (trimmed), at least prMinCampos and at most prMaxCampos, field 3 the date
// (yyyymmdd). Each line goes to prLinha with its date and whether it lies in the period; prLinha may
// throw TForaLayoutLinhaRedZ. A line dated outside the period is then told ("... fora do filtro
// informado!"). A line out of the
// layout is told with the file and the line ("Arquivo fora do layout padrão! ...") and ends the
// reading: false, as for a file not found.
bool LeArquivoLinhasRedZ(
    const std::string& prArquivo, TInconsistencias_KVT* prInconsistencias, TDateTime prIni, TDateTime prFim,
    size_t prMinCampos, size_t prMaxCampos,
    const std::function<void(const std::vector<std::string>& prCampos, TDateTime prData, const std::string& prNome,
                             int prLinha, bool prNoPeriodo)>& prLinha);

// The company's stored machine and reading of each line, looked up once each (a miss is asked
// again, and told, at every line).
class TLeiturasGravadasRedZ {
public:
  void Limpa() {
    FOrdensMaq.clear();
    FChaves.clear();
  }
  // The order of the company's machine of that number and serial in the registry's lookup; 0, told,
  // when it has none.
  int OrdemMaquina(TOKA_BASE_TCADMAQMRCMGR* prRegistro, int prNumero, const std::string& prSerie, TDateTime prData,
                   TInconsistencias_KVT* prInconsistencias);
  // The key of the machine's stored reading of the day; 0 for a machine order of 0, or, told, when
  // the company has no such reading.
  int Chave(int prCodEmp, int prOrdemMaq, TDateTime prData, TInconsistencias_KVT* prInconsistencias);

private:
  std::map<std::pair<int, std::string>, int> FOrdensMaq;
  std::map<std::pair<int, double>, int> FChaves;
};

}  // namespace escrita
