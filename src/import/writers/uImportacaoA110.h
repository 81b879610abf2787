#pragma once
// Writers of the complements of service entries in block A: A110, the complementary information of
// the document (OKA_EMP_TA110), and, in uImportacaoA120, A120, the PIS and COFINS paid on an
// imported service. Per record InicializaVariaveis, the setters of what the record holds, then
// SetRegistro, which always appends a row numbered after the entry's last one (from 1).
//
// Ownership: the managers handed are borrowed (never freed here).

#include <string>

#include "platform/rtl/Component.h"

namespace escrita {

class TDAOFactory;
class TOKA_EMP_TA110MGR;

// The order after the highest prCampoOrdem of the rows of company and key (1 without rows); the
// dataset is left on the last row of the pair.
int ProximaOrdemComplemento(TDAOFactory& prDAO, int prCodEmp, int prChave, const char* prCampoOrdem);

class TImportacaoA110 : public TObject {
public:
  TImportacaoA110() { InicializaVariaveis(); }
  ~TImportacaoA110() override { FDAOA110 = nullptr; }

  void InicializaVariaveis();
  void SetRegistro();

  void SetDAOA110(TOKA_EMP_TA110MGR* prDAO) { FDAOA110 = prDAO; }
  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetOrdemInfComLay(int v) { FOrdemInfComLay = v; }
  void SetCodInfCompLay(const std::string& v) { FCodInfCompLay = v; }
  void SetTxt_ComplLay(const std::string& v) { FTxt_ComplLay = v; }

private:
  TOKA_EMP_TA110MGR* FDAOA110 = nullptr;
  int FCodEmpLay = -1, FChaveLay = -1, FOrdemInfComLay = -1;
  std::string FCodInfCompLay = "#", FTxt_ComplLay = "#";
};

}  // namespace escrita
