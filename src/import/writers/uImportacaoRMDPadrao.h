#pragma once
// Writer of the daily movement summary a D400 line names (series, sub-series, number): a summary of
// the company's stored registry gives its code and nothing is written; one first met in the import
// is staged in the import's manager and read back as its code and import session, which the D400
// writer takes. Per line InicializaVariaveis, company, code, series, sub-series, number, dates,
// SetRegistro; then CODIGOLay, SESSAOLay and NovoRegistro. The managers handed are borrowed.

#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TOKA_EMP_TRESMOVDIARIOMGR;

class TImportacaoRMDPadrao : public TObject {
public:
  explicit TImportacaoRMDPadrao(TComponent* prOwner = nullptr);
  // The staged row of the summary in the import's manager (also one already flushed to the session).
  virtual bool ExisteRegistro();
  virtual void InicializaVariaveis();
  virtual void SetRegistro();
  // The summary in the stored registry; found, its code becomes the writer's.
  bool ExisteBanco();

  // The import's manager (the session table in bulk-import mode) and the stored registry's.
  void SetDAORMD(TOKA_EMP_TRESMOVDIARIOMGR* prDAO) { FDAORMD = prDAO; }
  void SetDAORMDBanco(TOKA_EMP_TRESMOVDIARIOMGR* prDAO) { FDAORMDBanco = prDAO; }

  void getCODEMPLay(int v) { FCodEmp = v; }
  void getCODIGOLay(int v) { FCodigo = v; }
  void getSERIELay(const std::string& v) { FSerie = v; }
  void getSUBSERIELay(const std::string& v) { FSubSerie = v; }
  void getNUMEROLay(const std::string& v) { FNumero = v; }
  void getDATAATIVINILay(TDateTime v) { FDataIni = v; }
  void getDATAATIVFIMLay(TDateTime v) { FDataFim = v; }

  int CODIGOLay() const { return FCodigo; }
  int SESSAOLay() const { return FSessao; }
  bool NovoRegistro() const { return FNovoRegistro; }
  const std::string& SERIELay() const { return FSerie; }
  const std::string& SUBSERIELay() const { return FSubSerie; }
  const std::string& NUMEROLay() const { return FNumero; }

private:
  // The row of the writer's summary among the manager's rows (positioned on it), false when none.
  bool Procura(TOKA_EMP_TRESMOVDIARIOMGR& d) const;
  // A new code: in bulk-import mode local to the run (above every code the session holds for the
  // company), otherwise the server's final code.
  int NovoCodigo();

  TOKA_EMP_TRESMOVDIARIOMGR* FDAORMD = nullptr;
  TOKA_EMP_TRESMOVDIARIOMGR* FDAORMDBanco = nullptr;
  int FCodEmp = -1, FCodigo = -1, FSessao = -1;
  std::string FSerie, FSubSerie, FNumero;
  TDateTime FDataIni, FDataFim;
  bool FNovoRegistro = false;
};

}  // namespace escrita
