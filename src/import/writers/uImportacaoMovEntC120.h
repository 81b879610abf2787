#pragma once
// Writer of the import operations of an incoming note (register C120; OKA_EMP_TMOVENTOPIMP), several
// per entry: every record appends a row numbered after the previous one of the same entry (1, 2, 3
// ...; another entry restarts at 1), with the kind and number of the import document, the drawback
// act and the PIS and COFINS paid. Nothing is written for an entry stored before the import nor for
// a record without anything to write. The writer posts the row.
//
// Ownership: the managers handed by the Set... calls are borrowed (never freed here).

#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TLancamentoPadraoMGR;
class TOKA_EMP_TMOVENTOPIMPMGR;

class TImportacaoMovEntC120 : public TObject {
public:
  explicit TImportacaoMovEntC120(TComponent* prOwner = nullptr);
  ~TImportacaoMovEntC120() override;
  TImportacaoMovEntC120(const TImportacaoMovEntC120&) = delete;
  TImportacaoMovEntC120& operator=(const TImportacaoMovEntC120&) = delete;

  // Never finds a row: every record is a new one.
  virtual bool ExisteRegistro() { return false; }
  virtual void InicializaVariaveis();
  virtual void SetRegistro();
  // Whether the record has anything to write: the kind of document 0 or above, PIS or COFINS paid
  // given, or a document or drawback number that, trimmed, is neither "#" nor empty.
  bool GravaRegistro() const;

  void SetDAOC120(TOKA_EMP_TMOVENTOPIMPMGR* prDAO) { FDAOC120 = prDAO; }
  void SetDAOLancPadrao(TLancamentoPadraoMGR* prDAO) { FDAOLancPadrao = prDAO; }

  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetCodDocImpLay(int v) { FCodDocImpLay = v; }
  void SetNumDocImpLay(const std::string& v) { FNumDocImpLay = v; }
  void SetNumDrawLay(const std::string& v) { FNumDrawLay = v; }
  void SetVlrPagoPISLay(Currency v) { FVlrPagoPISLay = v; }
  void SetVlrPagoCofinsLay(Currency v) { FVlrPagoCofinsLay = v; }

private:
  TOKA_EMP_TMOVENTOPIMPMGR* FDAOC120 = nullptr;
  TLancamentoPadraoMGR* FDAOLancPadrao = nullptr;

  int FCodEmpLay = -1, FChaveLay = -1, FCodDocImpLay = -1;
  std::string FNumDocImpLay, FNumDrawLay;
  Currency FVlrPagoPISLay, FVlrPagoCofinsLay;
  // Across records of the run: the entry of the previous write and its last order.
  int FCodEmpAnterior = 0, FChaveAnterior = 0, FOrdem = 0;
};

}  // namespace escrita
