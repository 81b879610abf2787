#pragma once
// The DIME rows a company keeps by hand: special debits (OKA_EMP_TDIMEGERDEBESP) with the E116
// obligation each makes (origin 138, link TOL_OKA_EMP_TDIMEGERDEBESP_E116), tax payments
// (OKA_EMP_TDIMEGERPAGTOIMP) and special regimes (OKA_EMP_TDIMEGERREGESP, whose order the database
// gives), with the accounting title and entry kind of a regime's origin.

#include <string>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TConexaoBanco;

// A special debit as its link pass reads it.
struct TDebitoEspecialDime {
  int Empresa = 0;
  int Ordem = 0;
  int Referencia = 0;
  int CodRec = 0;              // key of TCODREC
  Variant CodRecClasseVenc;    // revenue code of the due-date class (Null: none)
  Variant ClasseVenc;          // due-date class (Null: none)
  TDateTime Vencimento;
  Currency Valor;
};

class TTOL_OKA_EMP_TDIMEGERDEBESP_E116MGR {
public:
  // Removes the debit's link, and with it the obligation it made.
  static void ExecutaDeleteLancamentosAjusteE116(TConexaoBanco& prConexao, const TDebitoEspecialDime& prDebito);
  // When the E116 rule allows it (the company's SPED configuration prConfIcmsSped): one new order,
  // the obligation of origin 138 (null columns written as NULL) and its link. Answers the order
  // written (0: none).
  static int ExecutaInsertsLancamentosAjusteE116(TConexaoBanco& prConexao, const TDebitoEspecialDime& prDebito,
                                                 int prConfIcmsSped);
};

class TOKA_EMP_TDIMEGERREGESPMGR {
public:
  // The accounting configuration title of a regime origin's export code (1, 3, 13, 14, 16 to 19;
  // empty for any other).
  static std::string TituloConfiguracao(int prCodigoExp);
  // The accounting-entry kind of a regime origin's export code (145 to 152; 42 for any other).
  static int GetCompHist(int prCodigoExp);
  // The rows re-accounting posts again: those of the company in the references whose account key
  // is above 1, with their origin's export code.
  static std::string SQLRecontabiliza(int prEmpresa, int prRefIni, int prRefFim);
};

}  // namespace escrita
