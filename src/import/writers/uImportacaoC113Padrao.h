#pragma once
// Writer of the fiscal documents an imported note refers to (register C113; OKA_EMP_TMOVENTDOCFREF /
// OKA_EMP_TMOVSAIDOCFREF), several per entry, each under one of the entry's complementary-information
// rows (C110). Per reference: InicializaVariaveis, the setters of what the source has, SetRegistro
// of the incoming or outgoing writer. The row of the same company, key, complementary-information
// order and access key is edited, else one is appended; the document model is translated through
// the manager's document-type registry; the participant code is written only above 0. Nothing is
// ever skipped; the side's writer posts the row.
//
// Ownership: the C113 manager handed by SetDAOC113 is borrowed (never freed here).

#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TOKA_EMP_TMOVDOCFREF_PADRAOMGR;

class TImportacaoC113Padrao : public TObject {
public:
  explicit TImportacaoC113Padrao(TComponent* prOwner = nullptr);
  ~TImportacaoC113Padrao() override;
  TImportacaoC113Padrao(const TImportacaoC113Padrao&) = delete;
  TImportacaoC113Padrao& operator=(const TImportacaoC113Padrao&) = delete;

  // Positions the manager on the row of the writer's company, key, complementary-information order
  // and access key and edits it, else appends one; answers whether it was found.
  virtual bool ExisteRegistro();
  virtual void InicializaVariaveis();
  // The base write: every given value onto the found or appended row, left in edit or insert state.
  virtual void SetRegistro();

  void SetDAOC113(TOKA_EMP_TMOVDOCFREF_PADRAOMGR* prDAO) { FDAOC113 = prDAO; }
  TOKA_EMP_TMOVDOCFREF_PADRAOMGR* GetDAOC113() const { return FDAOC113; }

  void SetCODEMP_Lay(int v) { FCodEmpLay = v; }
  void SetCHAVE_Lay(int v) { FChaveLay = v; }
  void SetORDEMIC_Lay(int v) { FOrdemICLay = v; }
  void SetORDEMDOCFREF_Lay(int v) { FOrdemDocFRefLay = v; }
  void SetCHAVENFE_Lay(const std::string& v) { FChaveNFeLay = v; }
  void SetCODTER_Lay(int v) { FCodTerLay = v; }
  void SetALTCODTER_Lay(int v) { FAltCodTerLay = v; }
  void SetDOCFIS_Lay(const std::string& v) { FDocFisLay = v; }
  void SetINDEMIT_Lay(int v) { FIndEmitLay = v; }
  void SetSERIE_Lay(const std::string& v) { FSerieLay = v; }
  void SetSUBSERIE_Lay(const std::string& v) { FSubSerieLay = v; }
  void SetNUMDOC_Lay(int v) { FNumDocLay = v; }
  void SetDTEMISSAO_Lay(TDateTime v) { FDtEmissaoLay = v; }
  void SetINDOPER_Lay(int v) { FIndOperLay = v; }
  // Accepted, never written: the document-type columns come from the model text only.
  void SetCODDOCFIS_Lay(int v) { FCodDocFisLay = v; }

protected:
  TOKA_EMP_TMOVDOCFREF_PADRAOMGR* FDAOC113 = nullptr;

  int FCodEmpLay = -1, FChaveLay = -1, FOrdemICLay = -1, FOrdemDocFRefLay = -1, FCodTerLay = -1, FAltCodTerLay = -1,
      FIndEmitLay = -1, FNumDocLay = -1, FIndOperLay = -1, FCodDocFisLay = -1;
  std::string FChaveNFeLay, FDocFisLay, FSerieLay, FSubSerieLay;
  TDateTime FDtEmissaoLay;
};

// Incoming entries: a row whose final-code marker was not given has bdALTCODTER emptied (the
// participant code is replaced by the participant's final key at confirmation).
class TImportacaoC113Ent : public TImportacaoC113Padrao {
public:
  explicit TImportacaoC113Ent(TComponent* prOwner = nullptr);
  void InicializaVariaveis() override;
  void SetRegistro() override;
};

// Outgoing entries: the row carries the session number in bulk mode, and the participant's CNPJ
// and name when given (InicializaVariaveis empties both).
class TImportacaoC113Sai : public TImportacaoC113Padrao {
public:
  explicit TImportacaoC113Sai(TComponent* prOwner = nullptr);
  void InicializaVariaveis() override;
  void SetRegistro() override;

  void SetCNPJTer_Lay(const std::string& v) { FCNPJTerLay = v; }
  void SetNomeTer_Lay(const std::string& v) { FNomeTerLay = v; }

private:
  std::string FCNPJTerLay, FNomeTerLay;
};

}  // namespace escrita
