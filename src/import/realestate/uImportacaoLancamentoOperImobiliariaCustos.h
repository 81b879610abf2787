#pragma once
// Import records of the incurred (F205) and budgeted (F210) costs of a real-estate payment: the
// importer gives the values it read one by one and writes the cost with SetRegistro. A value equal
// to its reset value (-1, -1.0000) was not given and is not written.

#include <map>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TOKA_EMP_TMOVOPIMOBCUSPADRAO;
class TOKA_EMP_TMOVOPIMOBCUSINCORMGR;
class TOKA_EMP_TMOVOPIMOBCUSORCAMGR;
class TConexaoBanco;

// CST number -> internal code of a CST registry (columns: internal code, CST text); texts that are
// no number are left out.
std::map<int, int> LeCSTsPorNumero(TConexaoBanco& prConexao, const char* prSQL);

class TImportacaoLancamentoOperImobiliariaCusto {
public:
  virtual ~TImportacaoLancamentoOperImobiliariaCusto() = default;
  // Reads the CST registries (the CST number -> its internal code); the manager is none.
  void Inicializa(TConexaoBanco& prConexao);
  void InicializaVariaveis();
  void SetCODEMPLay(int v) { FCODEMPLay = v; }
  void SetCHAVELay(int v) { FCHAVELay = v; }
  void SetORDEMPGTOLay(int v) { FORDEMPGTOLay = v; }
  void SetORDEMCUSTOLay(int v) { FORDEMCUSTOLay = v; }
  void SetCODCSTCOFLay(int v) { FCODCSTCOFLay = v; }
  void SetCODCSTPISLay(int v) { FCODCSTPISLay = v; }
  void SetBASEPISLay(Currency v) { FBASEPISLay = v; }
  void SetBASECOFINSLay(Currency v) { FBASECOFINSLay = v; }
  void SetALIQPISLay(Currency v) { FALIQPISLay = v; }
  void SetALIQCOFINSLay(Currency v) { FALIQCOFINSLay = v; }
  void SetVLRPISLay(Currency v) { FVLRPISLay = v; }
  void SetVLRCOFINSLay(Currency v) { FVLRCOFINSLay = v; }
  void SetVLRCUSTOLay(Currency v) { FVLRCUSTOLay = v; }
  void SetVLREXCLUSAOLay(Currency v) { FVLREXCLUSAOLay = v; }
  // Appends and posts one cost with the values given. A key value not given is left empty (never
  // -1), so that the review refuses the row instead of storing it under no payment.
  void SetRegistro();

protected:
  TOKA_EMP_TMOVOPIMOBCUSPADRAO* FDao = nullptr;

private:
  std::map<int, int> FCSTPIS;  // CST number ("01" is 1) -> internal code
  std::map<int, int> FCSTCofins;
  int FCODEMPLay = -1, FCHAVELay = -1, FORDEMPGTOLay = -1, FORDEMCUSTOLay = -1;
  int FCODCSTCOFLay = -1, FCODCSTPISLay = -1;
  Currency FBASEPISLay, FBASECOFINSLay, FALIQPISLay, FALIQCOFINSLay, FVLRPISLay, FVLRCOFINSLay, FVLRCUSTOLay,
      FVLREXCLUSAOLay;
};

class TImportacaoLancamentoOperImobiliariaF205 : public TImportacaoLancamentoOperImobiliariaCusto {
public:
  void SetDaoF205(TOKA_EMP_TMOVOPIMOBCUSINCORMGR* prDao);
};

class TImportacaoLancamentoOperImobiliariaF210 : public TImportacaoLancamentoOperImobiliariaCusto {
public:
  void SetDaoF210(TOKA_EMP_TMOVOPIMOBCUSORCAMGR* prDao);
};

}  // namespace escrita
