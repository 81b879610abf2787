#pragma once
// Writers of the passenger-ticket registers of an outgoing entry made from a SPED file's D300 or
// D410 line: the ticket values (D400, OKA_EMP_TD400SAI, one row per entry), the cancelled document
// numbers (D411, OKA_EMP_TD411SAI, one row per number) and the values by municipality of origin
// (D420, OKA_EMP_TD420SAI, one row per municipality). Per line InicializaVariaveis, company, key,
// the values, SetRegistro. A value counts when it differs from its marker (-1, -1.0000, the empty
// text), so negative amounts are written; amounts replace the row's, nothing is summed. Each write
// posts its row. The managers handed are borrowed.

#include <memory>
#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TDAOFactory;
class TLancamentoPadraoMGR;
class TOKA_EMP_TD400SAIMGR;
class TOKA_EMP_TD411SAIMGR;
class TOKA_EMP_TD420SAIMGR;
class TRegistroLeitura;

class TImportacaoD400Padrao : public TObject {
public:
  explicit TImportacaoD400Padrao(TComponent* prOwner = nullptr);
  virtual bool ExisteRegistro();
  virtual void InicializaVariaveis();
  virtual void SetRegistro();

  void SetDAOD400(TOKA_EMP_TD400SAIMGR* prDAO) { FDAOD400 = prDAO; }
  void SetDAOLancPadrao(TLancamentoPadraoMGR* prDAO) { FDAOLancPadrao = prDAO; }
  void setCODEMPLay(int v) { FCodEmp = v; }
  void setCHAVELay(int v) { FChave = v; }
  void setCODIGOLay(int v) { FCodigo = v; }
  void setCODCTALay(int v) { FCodCta = v; }
  void setCODPLAPADRAOLay(int v) { FCodPlaPadrao = v; }
  void setCODTPLALay(int v) { FCodTPla = v; }
  void setVLRSERLay(Currency v) { FVlrSer = v; }
  void setVLRSEGUROLay(Currency v) { FVlrSeguro = v; }
  void setVLROUTDESPLay(Currency v) { FVlrOutDesp = v; }
  void setCODCSTPISLay(int v) { FCodCSTPIS = v; }
  void setVL_BC_PISLay(Currency v) { FBCPIS = v; }
  void setALIQ_PISLay(Currency v) { FAliqPIS = v; }
  void setVL_PISLay(Currency v) { FVlPIS = v; }
  void setCODCSTCOFLay(int v) { FCodCSTCof = v; }
  void setVL_BC_COFLay(Currency v) { FBCCof = v; }
  void setALIQ_COFLay(Currency v) { FAliqCof = v; }
  void setVL_COFLay(Currency v) { FVlCof = v; }
  void setCODNATRECLay(int v) { FCodNatRec = v; }
  void setVLR_SERVLay(Currency v) { FVlrServ = v; }
  void setVLR_SEGUROLay(Currency v) { FVlrSeguroTickets = v; }
  void setVLR_OUT_DESPLay(Currency v) { FVlrOutDespTickets = v; }
  void setSESSAO_RMDLay(int v) { FSessaoRMD = v; }
  void setSERIE_RMDLay(const std::string& v) { FSerieRMD = v; }
  void setSUBSERIE_RMDLay(const std::string& v) { FSubSerieRMD = v; }
  void setNUMERO_RMDLay(const std::string& v) { FNumeroRMD = v; }

private:
  TOKA_EMP_TD400SAIMGR* FDAOD400 = nullptr;
  TLancamentoPadraoMGR* FDAOLancPadrao = nullptr;
  int FCodEmp = -1, FChave = -1, FCodigo = -1, FCodCta = -1, FCodPlaPadrao = -1, FCodTPla = -1, FCodCSTPIS = -1,
      FCodCSTCof = -1, FCodNatRec = -1, FSessaoRMD = -1;
  Currency FVlrSer, FVlrSeguro, FVlrOutDesp, FBCPIS, FAliqPIS, FVlPIS, FBCCof, FAliqCof, FVlCof, FVlrServ,
      FVlrSeguroTickets, FVlrOutDespTickets;
  std::string FSerieRMD, FSubSerieRMD, FNumeroRMD;
};

class TImportacaoD411Padrao : public TObject {
public:
  explicit TImportacaoD411Padrao(TComponent* prOwner = nullptr);
  // The entry's row of the number (edited), else a new row numbered after the entry's last.
  virtual bool ExisteRegistro();
  virtual void InicializaVariaveis();
  virtual void SetRegistro();

  void SetDAOD411(TOKA_EMP_TD411SAIMGR* prDAO) { FDAOD411 = prDAO; }
  void SetDAOLancPadrao(TLancamentoPadraoMGR* prDAO) { FDAOLancPadrao = prDAO; }
  void setCODEMPLay(int v) { FCodEmp = v; }
  void setCHAVELay(int v) { FChave = v; }
  void setCODIGOLay(int v) { FCodigo = v; }
  void setNUMDOCLay(int v) { FNumDoc = v; }

private:
  TOKA_EMP_TD411SAIMGR* FDAOD411 = nullptr;
  TLancamentoPadraoMGR* FDAOLancPadrao = nullptr;
  int FCodEmp = -1, FChave = -1, FCodigo = -1, FNumDoc = -1;
};

class TImportacaoD420Padrao : public TObject {
public:
  explicit TImportacaoD420Padrao(TComponent* prOwner = nullptr);
  ~TImportacaoD420Padrao() override;
  TImportacaoD420Padrao(const TImportacaoD420Padrao&) = delete;
  TImportacaoD420Padrao& operator=(const TImportacaoD420Padrao&) = delete;
  // The entry's row of the municipality's city (edited), else a new row numbered after the last.
  virtual bool ExisteRegistro();
  virtual void InicializaVariaveis();
  virtual void SetRegistro();

  void SetDAOD420(TOKA_EMP_TD420SAIMGR* prDAO) { FDAOD420 = prDAO; }
  void SetDAOLancPadrao(TLancamentoPadraoMGR* prDAO) { FDAOLancPadrao = prDAO; }
  void setCODEMPLay(int v) { FCodEmp = v; }
  void setCHAVELay(int v) { FChave = v; }
  void setCODIGOLay(int v) { FCodigo = v; }
  // The municipality's IBGE code (or the city's own code); 0 for none.
  void setCODCIDLay(int v) { FCodCid = v; }
  void setVLRSERCOMPLay(Currency v) { FVlrSerComp = v; }
  void setBASEICMSLay(Currency v) { FBaseICMS = v; }
  void setALIQICMSLay(Currency v) { FAliqICMS = v; }
  void setVLRICMSLay(Currency v) { FVlrICMS = v; }

private:
  // The city of the municipality code: its code and name (0 and "" for 0 or an unknown code).
  void Cidade(TDAOFactory& d, int& prCodigo, std::string& prNome);

  TOKA_EMP_TD420SAIMGR* FDAOD420 = nullptr;
  TLancamentoPadraoMGR* FDAOLancPadrao = nullptr;
  std::unique_ptr<TRegistroLeitura> FCidades;
  int FCodEmp = -1, FChave = -1, FCodigo = -1, FCodCid = -1;
  Currency FVlrSerComp, FBaseICMS, FAliqICMS, FVlrICMS;
};

}  // namespace escrita
