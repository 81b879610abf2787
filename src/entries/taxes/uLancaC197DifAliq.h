#pragma once
// What the two rate-differential managers (simple and double base) share to write the automatic
// C195 observation and C197 adjustment rows of the differential: the state they keep, the running
// totals of an import, the import writer and the after-post statements of a typed entry.

#include <map>
#include <memory>
#include <string>

namespace escrita {

class TOKA_EMP_TC195PADRAOMGR;
class TDAOFactory;
class TStringList;

// Marker of the after-post statements of the differential.
inline constexpr const char* cMarcadorInsDifAliq = "/*InsDifAliq*/";

struct TEstadoC197DifAliq {
  TOKA_EMP_TC195PADRAOMGR* DAOC195 = nullptr;  // handed, not owned
  std::string CodAjusteSC;                     // the SC code chosen by VerificaCFOPC197
  int OrdemC195 = 1;
  int OrdemC197 = 0;
  // Running total per adjustment (company|key|code) and amount per source row; owned.
  std::unique_ptr<std::map<std::string, double>> ListaTotais;
  std::unique_ptr<std::map<std::string, double>> ListaFontes;
  TStringList* Scripts = nullptr;  // owned by the host
  bool ConfirmandoLancManual = false;

  void LimparListaImportacao() {
    ListaTotais.reset();
    ListaFontes.reset();
  }
};

// The differential row the writers act on.
struct TLinhaC197DifAliq {
  int CodEmp = 0;
  int Chave = 0;
  int Ordem = 0;     // item order
  int OrdemDif = 0;  // differential order
  double Base = 0;   // the base the writers take when none is given
  std::string Fonte;  // what tells this source row from the others of the item
  bool DuplaBase = false;
  bool TemLinhas = false;  // the differential manager holds rows
};

namespace difaliq_c197 {

double Round2(double prValor);
// Adds the source row's value into the running total of its adjustment and answers the total.
double AtualizaTotal(TEstadoC197DifAliq& prEstado, const TLinhaC197DifAliq& prLinha, const std::string& prCodAjuste,
                     double prValor);
// The import writer (observation type prTipo, value prValor, base B already chosen by the manager).
void LancaC197AutIMP(TEstadoC197DifAliq& prEstado, const TLinhaC197DifAliq& prLinha, const std::string& prSigla,
                     double prValor, const std::string& prCodAjuste, int prTipo, double prBase);
// The after-post statements of a typed entry, appended to the host's list.
void LancaC197LanManual(TEstadoC197DifAliq& prEstado, const TLinhaC197DifAliq& prLinha, const std::string& prSigla,
                        double prValor, const std::string& prCodAjuste, int prTipo, double prBase);
// Removes from the list every statement carrying the marker, keeping the others in order.
void LimpaScripts(TStringList* prScripts, const std::string& prMarcador);
// A link from the differential row to observation prOrdemObs unless the row has one (prTipo, when
// positive, goes to the import dataset's BDCODTIPO).
void AcrescentaVinculo(TDAOFactory* prTol, const TLinhaC197DifAliq& prLinha, int prOrdemObs, int prTipo);
// The adjustment key of the code (the held SC code for "SC" when there is one).
int ChaveAjuste(TEstadoC197DifAliq& prEstado, const std::string& prSigla, const std::string& prCodAjuste);

}  // namespace difaliq_c197

}  // namespace escrita
