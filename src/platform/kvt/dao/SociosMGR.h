#pragma once
// The framework's manager of a company's partners (VW_EMPRESAS_TSOC_REF, each partner's latest
// registry row): the responsible partner with the code of its qualification in the files.

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TTextoSQL;

class TSociosMGR : public TDAOFactory {
  KVT_CLASS(TSociosMGR, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  // ("dmKVTConsulta", "tbTSocios", "VW_EMPRESAS_TSOC_REF", 0, tpTable, "")
  static TSociosMGR* CreateMgr(TComponent* prOwner);

  // Opens the first responsible partner of the company (BDRESPONSAVELSOC 'TRUE', lowest partner
  // code) with its name, CPF, address, phones, e-mail and the qualification's file code
  // (BDEXPQUALISOC); answers whether there is one.
  bool AbreSocioResponsavel(int prCodEmp);

  // Opens the responsible partners (BDRESPONSAVELSOC 'TRUE') of every company, or of those of
  // prCondicao (a condition over s.BDCODEMP built by the program) when it is not empty, in company
  // and partner order (prOrdem, when given, replaces it), with their name, CPF, phones, fax and
  // e-mail; prSoAtivos leaves out those who left the company before prReferencia (YYYYMM).
  void GetSelectTodosSociosResponsaveis(const TTextoSQL& prCondicao, const TTextoSQL& prOrdem, bool prSoAtivos,
                                        int prReferencia);
  // Of the partners opened, goes to the first of company prCodEmp; false when it has none.
  bool LocalizaEmpresa(int prCodEmp);

  std::string GetNOMSOC() { return CampoTexto("BDNOMSOC"); }
  std::string GetCGCCEISOC() { return CampoTexto("BDCGCCEISOC"); }
  std::string GetDDSOC() { return CampoTexto("BDDDSOC"); }
  std::string GetTELRESSOC() { return CampoTexto("BDTELRESSOC"); }
  std::string GetEMAILSOC() { return CampoTexto("BDEMAILSOC"); }
};

}  // namespace escrita
