#pragma once
// The automatic inventory: one OKA_EMP_TMOVINV row per product that moved in a period, its quantity
// the last inventory before the period plus what came in minus what went out (entries, exits, ECF
// documents and Redução Z lines, quantities by the product's conversion factors), its unit value
// taken from the period's incoming product lines by the rule the user chooses.

#include <string>
#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

// Unit-value rules of the automatic inventory.
enum TValorUnitarioInventario : int {
  vuiMenor = 0,   // the lowest unit value of the incoming lines
  vuiMaior = 1,   // the highest
  vuiMedio = 2,   // the sum of the incoming values over the quantity in
  vuiUltimo = 3,  // the unit value of the most recent incoming line
};

// What one run of the automatic inventory is asked.
struct TParametrosInventarioAutomatico {
  int CodEmp = 0;
  TDateTime DataIni;  // first and last day of the period
  TDateTime DataFim;
  int RefIni = 0;  // first and last reference month YYYYMM of the period
  int RefFim = 0;
  int ValorUnitario = vuiMenor;
  // 1: products that already have inventory rows in the reference range are computed again and
  // every such row is replaced; any other value leaves them alone.
  int JaLancado = 0;
  // 0: the income-tax value is 0; otherwise it equals the total.
  int VlrIR = 0;
  bool IgnNegativo = false;  // leave out products whose quantity is negative
  bool IgnZero = false;      // ... zero
  // CFOPs (four digits) the incoming, respectively the outgoing, movements are restricted to; empty:
  // no restriction.
  std::vector<int> CFOPEnt;
  std::vector<int> CFOPSai;
};

class TInventarioAutomaticoDAO : public TDAOFactory {
  KVT_CLASS(TInventarioAutomaticoDAO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  // A SQL-only object on "dmKVTConsulta" ("TBSQL" / "TSQL"), post type 0.
  static TInventarioAutomaticoDAO* CreateMGR(TComponent* prOwner);
  // Opens the host screen "TfrInventarioAutomatico" with the company edit.
  void Show(TComponent* prSender, TComponent* prEditCodEmp);

  // Writes the inventory of the period: every deletion and insertion in one transaction, with the
  // logged-in user as the author. Answers true when at least one row was written; false, with its
  // message shown and nothing changed, when nothing was found, the rule is unknown or the database
  // refused the write (its text then in GetErroGravacao).
  bool ExecutaProcesso(const TParametrosInventarioAutomatico& prParametros);

private:
  // The movement query of the period: one row per company and product with the previous inventory
  // (BDREFINV, BDQTDINV), BDQTDENT, BDQTDSAI and BDVLRUNI by the rule.
  static std::string SQLMovimentos(const TParametrosInventarioAutomatico& prParametros);
};

}  // namespace escrita
