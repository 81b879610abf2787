#pragma once
// Base of the per-company configuration tables of Pernambuco's fiscal-incentive registers (1960
// presumed credit, 1970 interstate incentive, 1980 incentive on entries and exits), and the two
// questions importers ask of them when a product line carries a Pernambuco adjustment code (C177):
// whether the code is configured for the company and month, and with what percentage.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_INT_TSPEDICMSCONFPADRAOMGR : public TDAOFactory {
  KVT_CLASS(TOKA_INT_TSPEDICMSCONFPADRAOMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  // The percentage configured for prCodPernambuco ("PE01", "PE03" or "PE04" + two digits of the
  // sub-assessment) in company prCodEmp at reference prRefLan (YYYYMM): for "PE04" the entry
  // percentage when prEntrada, else the exit one. 0 when the family has no table, the company's
  // parameter set does not export the incentive registers, no row is in force, or an argument is
  // not a number of its form (then no query runs).
  static Currency GetAliquotaCredConf(const std::string& prCodPernambuco, const std::string& prRefLan,
                                      bool prEntrada, const std::string& prCodEmp);
  // Whether a configuration row is in force for the code, under the same conditions.
  static bool VerificaConfCodAju(const std::string& prCodPernambuco, const std::string& prRefLan,
                                 const std::string& prCodEmp);
};

}  // namespace escrita
