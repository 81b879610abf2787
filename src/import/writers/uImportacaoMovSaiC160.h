#pragma once
// Writer of the volumes carried for an outgoing note (register C160; OKA_EMP_TMOVSAIVLTRAN), one row
// per exit: the carrier's CNPJ, the vehicle's plate ("ABC1234" stored "ABC-1234") and state (found
// in the state registry by its abbreviation, trimmed and upper-cased), and the number of volumes and
// the gross and net weights, added onto the exit's row. Nothing is written for an exit stored before
// the import, nor for a record without a carrier, a plate or a volume or weight above 0. The writer
// posts the row.
//
// Ownership: the managers handed by the Set... calls are borrowed; the state registry the
// constructor creates is the writer's own and is freed with it.

#include <memory>
#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TLancamentoPadraoMGR;
class TOKA_EMP_TMOVSAIVLTRANMGR;
class TTERCEIROMGR;
class TUfMGR;

class TImportacaoMovSaiC160 : public TObject {
public:
  explicit TImportacaoMovSaiC160(TComponent* prOwner = nullptr);
  ~TImportacaoMovSaiC160() override;
  TImportacaoMovSaiC160(const TImportacaoMovSaiC160&) = delete;
  TImportacaoMovSaiC160& operator=(const TImportacaoMovSaiC160&) = delete;

  // Positions the manager on the exit's row and edits it, else appends one; answers whether found.
  virtual bool ExisteRegistro();
  virtual void InicializaVariaveis();
  virtual void SetRegistro();
  // Whether the record has anything to write: a carrier code above 0, a CNPJ or plate that, trimmed,
  // is neither "#" nor empty, or volumes or a weight above 0.
  bool GravaRegistro() const;

  void SetDAOC160(TOKA_EMP_TMOVSAIVLTRANMGR* prDAO) { FDAOC160 = prDAO; }
  void SetDAOLancPadrao(TLancamentoPadraoMGR* prDAO) { FDAOLancPadrao = prDAO; }
  void SetDAOTerceiro(TTERCEIROMGR* prDAO) { FDAOTerceiro = prDAO; }

  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  // Stored with the CNPJ/CPF mask.
  void SetCNPJTerLay(const std::string& v);
  void SetPlacaIdLay(const std::string& v) { FPlacaIdLay = v; }
  void SetUFLay(const std::string& v) { FUFLay = v; }
  void SetQtdVolTranLay(Currency v) { FQtdVolTranLay = v; }
  void SetPesoBrutoLay(Currency v) { FPesoBrutoLay = v; }
  void SetPesoLiquidoLay(Currency v) { FPesoLiquidoLay = v; }
  // Counts only toward writing a row; not stored.
  void SetCodTerLay(int v) { FCodTerLay = v; }
  // 1: the carrier's code is final; without a participants manager the record is then refused.
  void SetAltCodTerLay(int v) { FAltCodTerLay = v; }
  const std::string& GetPlacaIdLay() const { return FPlacaIdLay; }

private:
  TOKA_EMP_TMOVSAIVLTRANMGR* FDAOC160 = nullptr;
  TLancamentoPadraoMGR* FDAOLancPadrao = nullptr;
  TTERCEIROMGR* FDAOTerceiro = nullptr;
  std::unique_ptr<TUfMGR> FDAOUf;  // own

  int FCodEmpLay = -1, FChaveLay = -1, FCodTerLay = -1, FAltCodTerLay = -1;
  std::string FCNPJTerLay, FPlacaIdLay, FUFLay;
  Currency FQtdVolTranLay, FPesoBrutoLay, FPesoLiquidoLay;
};

}  // namespace escrita
