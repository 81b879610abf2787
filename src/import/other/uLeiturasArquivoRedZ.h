#pragma once
// What the importers of cash-register reading files (PAF-ECF, MRC) share: the machine and reading
// managers of a run with their session list, the writers of the per-CFOP lines and their Simples
// Nacional rows with the company's action plans, and the machines of the run, staged once each.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace escrita {

class TComponent;
class TDAOFactory;
class TOKA_BASE_TCADMAQMRCMGR;
class TOKA_EMP_TREDZMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TImportacaoRedZVARCFOP;
class TImportacaoRedZSimples;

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

}  // namespace escrita
