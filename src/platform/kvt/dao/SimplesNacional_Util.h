#pragma once
// Simples Nacional questions about a company, asked of a company data object (a query over
// SP_CONSULTAEMPRESAS_SIS standing on the company's row).

namespace escrita {

class TDAOFactory;

class TSimplesNacional_Util {
public:
  // True when the company of the current row is enrolled in the Simples Nacional (BDCODENQFED 1
  // or 2); false without a row.
  static bool IsOptanteSimplesNacional(TDAOFactory* prEmpresa);
  // The company's Simples Nacional configuration plan (BDCODPLANOCONFSN), or 1 when it names none.
  static int GetPlanoConfiguracaoSN(TDAOFactory* prEmpresa);
  // Whether the ICMS values (ICMS-ST values) of a document are imported as given: always for a
  // company outside the Simples Nacional; for one in it, when its BDIMPORTARVALORESICMSSN
  // (BDIMPORTARVALORESSTSN) is "TRUE".
  static bool ImportarValoresICMSSN(TDAOFactory* prEmpresa);
  static bool ImportarValoresICMSST(TDAOFactory* prEmpresa);
};

}  // namespace escrita
