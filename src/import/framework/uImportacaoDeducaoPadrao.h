#pragma once
// Writer of the INSS deduction row of an imported entry (materials, subcontractors, withheld INSS
// and its revenue code, INSS base, construction indicator and registration, service type, CPRB
// incidence) into a deduction manager of incoming, outgoing or service entries. Used after the
// header has its key: InicializaVariaveis, the setters, SetRegistro; the caller then posts the
// deduction manager when GravaRegistro answers true. It owns neither manager.

#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TDAOFactory;
class TOKA_EMP_TMOVDEDPADRAOMGR;

class TImportacaoDeducaoPadrao : public TObject {
public:
  explicit TImportacaoDeducaoPadrao(TComponent* prOwner = nullptr);
  ~TImportacaoDeducaoPadrao() override;

  void SetDAOLan(TDAOFactory* prDAO) { FDAOLan = prDAO; }
  void SetDAODeducao(TOKA_EMP_TMOVDEDPADRAOMGR* prDAO) { FDAODeducao = prDAO; }
  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetVlrSubEmpreiteiras(Currency v) { FVlrSubEmpreiteirasLay = v; }
  void SetVlrMateriais(Currency v) { FVlrMateriaisLay = v; }
  void SetRetINSS(Currency v) { FRetINSSLay = v; }
  void SetCodRecINSS(Currency v) { FCodRecINSSLay = v; }
  void SetVlrBaseINSS(Currency v) { FVlrBaseINSS = v; }
  void SetINDICADOROBRALay(int v) { FINDICADOROBRALay = v; }
  void SetCNOLay(const std::string& v) { FCNOLay = v; }
  void SetORDEMTAB6_TPSERLay(const std::string& v) { FORDEMTAB6_TPSERLay = v; }
  void SetINCIDCPRBLay(int v) { FINCIDCPRBLay = v; }
  void SetModelo(const std::string& v) { FModelo = v; }

  void InicializaVariaveis();
  // Whether any of materials, subcontractors, withheld INSS, its revenue code or the base is given.
  bool GravaRegistro() const;
  // Positions the deduction manager on the row of company and key.
  bool ExisteRegistro();
  // Edits or appends the row and writes the values given (amounts of the same entry accumulate, the
  // base is replaced); the row is left in edit state.
  void SetRegistro();

private:
  TDAOFactory* FDAOLan = nullptr;
  TOKA_EMP_TMOVDEDPADRAOMGR* FDAODeducao = nullptr;
  int FCodEmpLay = -1, FChaveLay = -1;
  Currency FVlrSubEmpreiteirasLay = Currency(-1), FVlrMateriaisLay = Currency(-1), FRetINSSLay = Currency(-1),
           FCodRecINSSLay = Currency(-1), FVlrBaseINSS = Currency(-1);
  int FINDICADOROBRALay = -1;
  std::string FCNOLay = "#";
  std::string FORDEMTAB6_TPSERLay = "#";
  int FINCIDCPRBLay = -1;
  std::string FModelo;
};

}  // namespace escrita
