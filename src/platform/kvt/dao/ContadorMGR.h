#pragma once
// The framework's manager of the accountants (TCONTADOR_PADRAO) with the state of each one's city,
// as the declarations write them.

#include <string>

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TContadorMGR : public TDAOFactory {
  KVT_CLASS(TContadorMGR, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  // ("dmKVTConsulta", "tbTContador", "TCONTADOR_PADRAO", 0, tpTable, "")
  static TContadorMGR* CreateMgr(TComponent* prOwner);

  // Opens every accountant, in code order, with the abbreviation of its city's state (bdsiglauf).
  void SelectConsulta();
  // Of the accountants opened, goes to the one of code prCodCont; false when there is none.
  bool Localiza(int prCodCont);

  int GetCODCONT() { return CampoInteiro("BDCODCONT"); }
  std::string GetNOMECONT() { return CampoTexto("BDNOMECONT"); }
  std::string GetCPFCONT() { return CampoTexto("BDCPFCONT"); }
  std::string GetCRCCONT() { return CampoTexto("BDCRCCONT"); }
  std::string GetDDDCONT() { return CampoTexto("BDDDDCONT"); }
  std::string GetFONECONT() { return CampoTexto("BDFONECONT"); }
  std::string GetDDDFAXCONT() { return CampoTexto("BDDDDFAXCONT"); }
  std::string GetFAXCONT() { return CampoTexto("BDFAXCONT"); }
  std::string GetEMAILCONT() { return CampoTexto("BDEMAILCONT"); }
  std::string GetSIGLAUF() { return CampoTexto("BDSIGLAUF"); }
};

}  // namespace escrita
