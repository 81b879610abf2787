#pragma once
// Import record of real-estate operations (F200): the importer gives the values of one operation
// one by one and writes it with SetRegistro into the import session of an operation manager. A
// value equal to its reset value (-1, -1.0000, "#") was not given and is not written. The same
// operation met twice in a session (company, development, participant and unit names, contract date
// and number) is staged once.

#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TComponent;
class TImportacaoMovCCPadrao;
class TOKA_BASE_TPLANOACOESCCAUTOMGR;
class TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR;

class TImportacaoLancamentoOperImobiliaria {
public:
  TImportacaoLancamentoOperImobiliaria();
  ~TImportacaoLancamentoOperImobiliaria();
  // The manager rows are written to (not owned).
  void SetDaoLancamentoOperImobiliaria(TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR* prDao) { FDao = prDao; }
  // Reads the operation types and creates the cost-centre plan objects (owned by prOwner).
  void Inicializa(TComponent* prOwner);
  // Every value back to "not given" (the two construction-cost quantities are kept).
  void InicializaVariaveis();

  void SetCODEMPLay(int v) { FCODEMPLay = v; }
  // The importer's sequence, or the key of the stored operation the values update.
  void SetCHAVELay(int v) { FCHAVELay = v; }
  void SetCODEMPREENDIMENTOLay(int v) { FCODEMPREENDIMENTOLay = v; }
  void SetCODIGOUNIIMOBLay(int v) { FCODIGOUNIIMOBLay = v; }
  void SetCODTERLay(int v) { FCODTERLay = v; }
  // 104: the SPED file import; 140: the real-estate file import.
  void SetCODTIPOLay(int v) { FCODTIPOLay = v; }
  // The operation type as the file gives it (the type's export code).
  void SetTIPOOPERIMOBLay(int v) { FTIPOOPERIMOBLay = v; }
  void SetDATACONTRATOLay(TDateTime v) { FDATACONTRATOLay = v; }
  void SetDATADISTRATOLay(TDateTime v) { FDATADISTRATOLay = v; }
  void SetNRCONTRATOLay(const std::string& v) { FNRCONTRATOLay = v; }
  void SetINFCOMPLEMENTARLay(const std::string& v) { FINFCOMPLEMENTARLay = v; }
  void SetVLRINCIALVENDALay(Currency v) { FVLRINCIALVENDALay = v; }
  void SetVLRPARCELALay(Currency v) { FVLRPARCELALay = v; }
  void SetVLRCOMISSAOLay(Currency v) { FVLRCOMISSAOLay = v; }
  void SetQTDPARCELASLay(int v) { FQTDPARCELASLay = v; }
  // Construction-cost index quantities (initial, instalment): kept, not written.
  void SetQtdCUBIniLay(Currency v) { FQtdCUBIniLay = v; }
  void SetQtdCUBParLay(Currency v) { FQtdCUBParLay = v; }
  Currency GetQtdCUBIniLay() const { return FQtdCUBIniLay; }
  Currency GetQtdCUBParLay() const { return FQtdCUBParLay; }
  void SetSCPLay(int v) { FSCPLay = v; }
  void SetTipoContabilizacaoLay(int v) { FTipoContabilizacaoLay = v; }
  int GetTipoContabilizacaoLay() const { return FTipoContabilizacaoLay; }
  Currency GetVLRPARCELALay() const { return FVLRPARCELALay; }
  Currency GetVLRINCIALVENDALay() const { return FVLRINCIALVENDALay; }
  int GetCODTERLay() const { return FCODTERLay; }
  // The values update the operation stored under the key given.
  void SetExisteLancamentoLay(bool v) { FExisteLancamentoLay = v; }
  void SetDistratoVlrEntrada(bool v) { FDistratoVlrEntrada = v; }
  void SetNOMEMPREENDIMENTO(const std::string& v) { FNOMEMPREENDIMENTO = v; }
  void SetNOMEUNIDIMOB(const std::string& v) { FNOMEUNIDIMOB = v; }
  void SetNomeTer(const std::string& v) { FNomeTer = v; }
  void SetCNPJTer(const std::string& v) { FCNPJTer = v; }

  // Appends and posts the operation unless the session already holds it (the manager is then left
  // on that row and nothing is written), then applies the company's automatic cost-centre plan to
  // the new row. Answers whether a row was appended.
  bool SetRegistro();

private:
  // The session's row of the same operation, 0 when none (1-based row number).
  int LinhaMesmaOperacao();
  // The registry's type (BDTIPOOPERIMOB) of the export code given, -1 when unknown.
  int TipoOperacao() const;
  void AplicaPlanoCCAuto();

  TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR* FDao = nullptr;
  TImportacaoMovCCPadrao* FImportacaoMovCC = nullptr;
  TOKA_BASE_TPLANOACOESCCAUTOMGR* FDAOPlanoAcoesCCAuto = nullptr;
  // Operation types: (export code as stored, registry type).
  std::vector<std::pair<std::string, int>> FTabTipoOperF200;
  std::string FNOMEMPREENDIMENTO, FNOMEUNIDIMOB, FNomeTer, FCNPJTer;
  int FCODEMPLay = -1, FCHAVELay = -1, FCODEMPREENDIMENTOLay = -1, FCODTERLay = -1, FCODIGOUNIIMOBLay = -1,
      FTIPOOPERIMOBLay = -1;
  TDateTime FDATACONTRATOLay, FDATADISTRATOLay;
  std::string FNRCONTRATOLay, FINFCOMPLEMENTARLay;
  Currency FVLRINCIALVENDALay, FVLRPARCELALay, FVLRCOMISSAOLay;
  int FQTDPARCELASLay = -1;
  bool FExisteLancamentoLay = false;
  int FCODTIPOLay = -1;
  Currency FQtdCUBParLay, FQtdCUBIniLay;
  int FTipoContabilizacaoLay = 0;
  int FSCPLay = -1;
  bool FDistratoVlrEntrada = false;
};

}  // namespace escrita
