#pragma once
// Import record of the payments of real-estate operations: the importer gives the values of one
// payment one by one (its caller finds the operation, the order and whether the payment is stored)
// and writes it with SetRegistro into the import session of a payment manager. A value equal to its
// reset value (-1, -1.0000, "#") was not given and is not written.

#include <map>
#include <string>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TComponent;
class TConexaoBanco;
class TImportacaoMovCCPadrao;
class TOKA_BASE_TPLANOACOESCCAUTOMGR;
class TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR;

class TImportacaoLancamentoOperImobiliariaPagamento {
public:
  TImportacaoLancamentoOperImobiliariaPagamento();
  ~TImportacaoLancamentoOperImobiliariaPagamento();
  void SetDaoPagamentoOperImobiliaria(TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* prDao) { FDao = prDao; }
  // Reads the CST registries and creates the cost-centre plan objects (owned by prOwner).
  void Inicializa(TComponent* prOwner);
  void InicializaVariaveis();

  void SetCodEmpreendLay(int v) { FCodEmpreendLay = v; }
  int GetCodEmpreendLay() const { return FCodEmpreendLay; }
  void SetCodUnidImobLay(int v) { FCodUnidImobLay = v; }
  int GetCodUnidImobLay() const { return FCodUnidImobLay; }
  void SetNOMEMPREENDIMENTO(const std::string& v) { FNOMEMPREENDIMENTO = v; }
  void SetNOMEUNIDIMOB(const std::string& v) { FNOMEUNIDIMOB = v; }
  void SetNomeTer(const std::string& v) { FNomeTer = v; }
  void SetCNPJTer(const std::string& v) { FCNPJTer = v; }
  // 0: the payment debit account is given by its code; 1: by its short name.
  void SetTipoConta(int v) { FTipoConta = v; }
  int GetTipoConta() const { return FTipoConta; }
  void SetTIPOOPERIMOBLay(int v) { FTIPOOPERIMOBLay = v; }
  void SetNRCONTRATOLay(const std::string& v) { FNRCONTRATOLay = v; }
  void SetCODEMPLay(int v) { FCODEMPLay = v; }
  void SetCHAVELay(int v) { FCHAVELay = v; }
  void SetORDEMPGTOLay(int v) { FORDEMPGTOLay = v; }
  void SetCODCSTCOFLay(int v) { FCODCSTCOFLay = v; }
  void SetCODCSTPISLay(int v) { FCODCSTPISLay = v; }
  void SetCODPLANOONLINELay(int v) { FCODPLANOONLINELay = v; }
  void SetDATAPGTOLay(TDateTime v) { FDATAPGTOLay = v; }
  void SetVLRATUALUNIDADELay(Currency v) { FVLRATUALUNIDADELay = v; }
  void SetVLRORIGPARCELALay(Currency v) { FVLRORIGPARCELALay = v; }
  void SetDESCONTOPARLay(Currency v) { FDESCONTOPARLay = v; }
  void SetJUROSPARLay(Currency v) { FJUROSPARLay = v; }
  void SetMULTAPARLay(Currency v) { FMULTAPARLay = v; }
  void SetACRESCIMOPARLay(Currency v) { FACRESCIMOPARLay = v; }
  void SetVLRTOTRECPARLay(Currency v) { FVLRTOTRECPARLay = v; }
  void SetBASEPISLay(Currency v) { FBASEPISLay = v; }
  void SetBASECOFINSLay(Currency v) { FBASECOFINSLay = v; }
  void SetALIQPISLay(Currency v) { FALIQPISLay = v; }
  void SetALIQCOFINSLay(Currency v) { FALIQCOFINSLay = v; }
  void SetVLRPISLay(Currency v) { FVLRPISLay = v; }
  void SetVLRCOFINSLay(Currency v) { FVLRCOFINSLay = v; }
  void SetContaCreditoLay(const std::string& v) { FContaCreditoLay = v; }
  void SetContaDebitoLay(const std::string& v) { FContaDebitoLay = v; }
  void SetContaCreditoPISLay(const std::string& v) { FContaCreditoPISLay = v; }
  void SetContaDebitoPISLay(const std::string& v) { FContaDebitoPISLay = v; }
  void SetContaCreditoCofinsLay(const std::string& v) { FContaCreditoCofinsLay = v; }
  void SetContaDebitoCofinsLay(const std::string& v) { FContaDebitoCofinsLay = v; }
  // 104: the SPED file import (the payment title's configuration at the payment date).
  void SetCODTIPOIMPORTACAOLAY(int v) { FCODTIPOIMPORTACAOLAY = v; }
  void SetExisteLancamentoLay(bool v) { FExisteLancamentoLay = v; }
  void SetTIPOCONTABILIZACAOLay(int v) { FTIPOCONTABILIZACAOLay = v; }

  // Appends and posts one payment with the values given, then applies the company's automatic
  // cost-centre plan to it.
  void SetRegistro();
  void AplicaPlanoCCAuto();

private:
  TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* FDao = nullptr;
  TImportacaoMovCCPadrao* FImportacaoMovCC = nullptr;
  TOKA_BASE_TPLANOACOESCCAUTOMGR* FDAOPlanoAcoesCCAuto = nullptr;
  std::map<int, int> FCSTPIS, FCSTCofins;  // CST number ("01" is 1) -> internal code
  int FCodEmpreendLay = -1, FCodUnidImobLay = -1;
  std::string FNOMEMPREENDIMENTO, FNOMEUNIDIMOB, FNomeTer, FCNPJTer;
  int FTipoConta = 0;
  int FTIPOOPERIMOBLay = -1;
  std::string FNRCONTRATOLay;
  int FCODEMPLay = -1, FCHAVELay = -1, FORDEMPGTOLay = -1, FCODCSTCOFLay = -1, FCODCSTPISLay = -1,
      FCODPLANOONLINELay = -1;
  TDateTime FDATAPGTOLay;
  Currency FVLRATUALUNIDADELay, FVLRORIGPARCELALay, FDESCONTOPARLay, FJUROSPARLay, FMULTAPARLay, FACRESCIMOPARLay,
      FVLRTOTRECPARLay, FBASEPISLay, FBASECOFINSLay, FALIQPISLay, FALIQCOFINSLay, FVLRPISLay, FVLRCOFINSLay;
  std::string FContaCreditoLay, FContaDebitoLay, FContaCreditoPISLay, FContaDebitoPISLay, FContaCreditoCofinsLay,
      FContaDebitoCofinsLay;
  int FCODTIPOIMPORTACAOLAY = 0;
  bool FExisteLancamentoLay = false;
  int FTIPOCONTABILIZACAOLay = 0;
};

}  // namespace escrita
