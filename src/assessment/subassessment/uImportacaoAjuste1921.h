#pragma once
// Writers of the sub-assessment registers of a SPED EFD ICMS/IPI file (1921, 1922, 1923, 1926)
// into the import session: the importer sets the values of one line, then SetRegistro appends one
// staged row with the values that were set. Unset values are -1 (integers), "#" (texts), -1.00
// (currency) and the day number -1.0 (dates). The 1921 writer owns the 1922 and 1923 writers, so a
// 1922 or 1923 line hangs on the 1921 line read last.

#include <map>
#include <string>
#include <utility>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TCodigoReceitaMGR;
class TOKA_BASE_TTABCODICMSRECMGR;
class TOKA_BASE_TTABDOCFISMGR;
class TOKA_BASE_TTIPOSUBAPURACAOMGR;
class TOKA_EMP_TMOVAJU1921MGR;
class TOKA_EMP_TMOVAJU1922MGR;
class TOKA_EMP_TMOVAJU1923MGR;
class TOKA_EMP_TMOVAJU1926MGR;
class TImportacaoAjuste1922;
class TImportacaoAjuste1923;

// The unset markers of the writers.
inline constexpr int cNaoInformadoInt = -1;
inline constexpr const char* cNaoInformadoTexto = "#";
inline const Currency cNaoInformadoMoeda = Currency(-1);
inline constexpr double cNaoInformadoData = -1.0;

class TImportacaoAjuste1921 : public TComponent {
  KVT_CLASS(TImportacaoAjuste1921, TComponent)

 public:
  // Creates the 1921 manager in bulk-import mode and the 1922 and 1923 writers on its children.
  explicit TImportacaoAjuste1921(TComponent* prOwner);

  void InicializaVariaveis();
  void SetCodEmpLay(int v) { FCodEmp = v; }
  void SetCodSubApuLay(int v) { FCodSubApu = v; }
  void SetReferenciaLay(int v) { FReferencia = v; }
  void SetCodAjuICMS(const std::string& v) { FCodAjuICMS = v; }
  void SetDescCompLay(const std::string& v) { FDescComp = v; }
  void SetValorLay(Currency v) { FValor = v; }
  void SetCodTipoLay(int v) { FCodTipo = v; }
  // Puts another manager in place (handed, not owned).
  void SetDAO1921(TOKA_EMP_TMOVAJU1921MGR* prDAO) { FDAO = prDAO; }
  TOKA_EMP_TMOVAJU1921MGR* GetDAO1921() const { return FDAO; }
  TImportacaoAjuste1922* GetImportacao1922() const { return F1922; }
  TImportacaoAjuste1923* GetImportacao1923() const { return F1923; }

  // Appends the line under the next order of the import (never restarted while the writer lives).
  void SetRegistro();
  // The order of the last line written (the importer hands it to the 1922 and 1923 writers).
  int GetOrdem1921() const { return FOrdem; }

  // After the whole file: the staged adjustments of the session get the key of their code (the
  // version of the code that started last) and the description of their sub-assessment, in one
  // statement.
  void SetCodigosAjusteImportacao();

 private:
  TOKA_EMP_TMOVAJU1921MGR* FDAO = nullptr;  // created here (component child) or handed
  TImportacaoAjuste1922* F1922 = nullptr;   // owned (component child)
  TImportacaoAjuste1923* F1923 = nullptr;   // owned (component child)
  int FOrdem = 0;
  int FCodEmp = cNaoInformadoInt, FCodSubApu = cNaoInformadoInt, FReferencia = cNaoInformadoInt;
  int FCodTipo = cNaoInformadoInt;
  std::string FCodAjuICMS = cNaoInformadoTexto, FDescComp = cNaoInformadoTexto;
  Currency FValor = cNaoInformadoMoeda;
};

class TImportacaoAjuste1922 : public TComponent {
  KVT_CLASS(TImportacaoAjuste1922, TComponent)

 public:
  TImportacaoAjuste1922(TComponent* prOwner, TOKA_EMP_TMOVAJU1922MGR* prDAO);

  void InicializaVariaveis();
  void SetCodEmpLay(int v) { FCodEmp = v; }
  void SetCodSubApuLay(int v) { FCodSubApu = v; }
  void SetOrdem1921Lay(int v) { FOrdem1921 = v; }
  void SetNrDocLay(const std::string& v) { FNrDoc = v; }
  void SetNumProcLay(const std::string& v) { FNumProc = v; }
  void SetDescProcLay(const std::string& v) { FDescProc = v; }
  void SetDescCompLay(const std::string& v) { FDescComp = v; }
  void SetIndProcLay(int v) { FIndProc = v; }
  void SetDAO1922(TOKA_EMP_TMOVAJU1922MGR* prDAO) { FDAO = prDAO; }

  // Appends the line under the next order of the import (the file's origin 9 stored as 3).
  void SetRegistro();

 private:
  TOKA_EMP_TMOVAJU1922MGR* FDAO = nullptr;  // handed
  int FOrdem = 0;
  int FCodEmp = cNaoInformadoInt, FCodSubApu = cNaoInformadoInt, FOrdem1921 = cNaoInformadoInt;
  int FIndProc = cNaoInformadoInt;
  std::string FNrDoc = cNaoInformadoTexto, FNumProc = cNaoInformadoTexto, FDescProc = cNaoInformadoTexto,
              FDescComp = cNaoInformadoTexto;
};

class TImportacaoAjuste1923 : public TComponent {
  KVT_CLASS(TImportacaoAjuste1923, TComponent)

 public:
  // Loads the registry of document models.
  TImportacaoAjuste1923(TComponent* prOwner, TOKA_EMP_TMOVAJU1923MGR* prDAO);

  void InicializaVariaveis();
  void SetCodEmpLay(int v) { FCodEmp = v; }
  void SetCodSubApuLay(int v) { FCodSubApu = v; }
  void SetOrdem1921Lay(int v) { FOrdem1921 = v; }
  void SetNumDocLay(int v) { FNumDoc = v; }
  void SetCgcTerLay(const std::string& v) { FCgcTer = v; }
  void SetNomeTerLay(const std::string& v) { FNomeTer = v; }
  void SetIETerLay(const std::string& v) { FIETer = v; }
  void SetDocFisLay(const std::string& v) { FDocFis = v; }
  void SetSerieLay(const std::string& v) { FSerie = v; }
  void SetSubSerieLay(const std::string& v) { FSubSerie = v; }
  void SetCodProdArqLay(const std::string& v) { FCodProdArq = v; }
  void SetChaveNFeLay(const std::string& v) { FChaveNFe = v; }
  void SetDtDocLay(TDateTime v) { FDtDoc = v; }
  void SetValorLay(Currency v) { FValor = v; }
  void SetDAO1923(TOKA_EMP_TMOVAJU1923MGR* prDAO) { FDAO = prDAO; }

  // Appends the line under the next order of its adjustment (1, 2, ... under each 1921 line).
  void SetRegistro();

 private:
  TOKA_EMP_TMOVAJU1923MGR* FDAO = nullptr;        // handed
  TOKA_BASE_TTABDOCFISMGR* FDocFisMgr = nullptr;  // owned (component child)
  int FOrdem = 0;
  int FOrdem1921Anterior = 0;
  int FCodEmp = cNaoInformadoInt, FCodSubApu = cNaoInformadoInt, FOrdem1921 = cNaoInformadoInt,
      FNumDoc = cNaoInformadoInt;
  std::string FCgcTer = cNaoInformadoTexto, FNomeTer = cNaoInformadoTexto, FIETer = cNaoInformadoTexto,
              FDocFis = cNaoInformadoTexto, FSerie = cNaoInformadoTexto, FSubSerie = cNaoInformadoTexto,
              FCodProdArq = cNaoInformadoTexto, FChaveNFe = cNaoInformadoTexto;
  TDateTime FDtDoc = TDateTime(cNaoInformadoData);
  Currency FValor = cNaoInformadoMoeda;
};

class TImportacaoAjuste1926 : public TComponent {
  KVT_CLASS(TImportacaoAjuste1926, TComponent)

 public:
  // Creates the 1926 manager in bulk-import mode and loads the obligation codes, the sub-assessment
  // types and the revenue codes.
  explicit TImportacaoAjuste1926(TComponent* prOwner);

  void InicializaVariaveis();
  void SetCodEmpLay(int v) { FCodEmp = v; }
  // The orders run per company and sub-assessment: a sub-assessment seen again goes on from its
  // last order.
  void SetCodSubApuLay(int v) { FCodSubApu = v; }
  void SetIndProcLay(int v) { FIndProc = v; }
  void SetCodICMSRec(const std::string& v) { FCodICMSRec = v; }
  void SetCodRecLay(const std::string& v) { FCodRec = v; }
  void SetNumProcLay(const std::string& v) { FNumProc = v; }
  void SetDescProcLay(const std::string& v) { FDescProc = v; }
  void SetDescCompLay(const std::string& v) { FDescComp = v; }
  // MMYYYY, as in the file.
  void SetReferenciaLay(const std::string& v) { FReferencia = v; }
  // The company's state abbreviation (not a layout value: it stays as set).
  void SetUFEmp(const std::string& v) { FUFEmp = v; }
  void SetDataVencLay(TDateTime v) { FDataVenc = v; }
  void SetValorLay(Currency v) { FValor = v; }
  TOKA_EMP_TMOVAJU1926MGR* GetDAO1926() const { return FDAO; }

  void SetRegistro();

 private:
  // Positions the revenue codes on the code as the company's state writes it; false when absent.
  bool ProcuraReceita(const std::string& prCodigo);

  TOKA_EMP_TMOVAJU1926MGR* FDAO = nullptr;                // owned (component child)
  TOKA_BASE_TTABCODICMSRECMGR* FCodICMSRecMgr = nullptr;  // owned (component child)
  TOKA_BASE_TTIPOSUBAPURACAOMGR* FSubApuMgr = nullptr;    // owned (component child)
  TCodigoReceitaMGR* FReceitaMgr = nullptr;               // owned (component child)
  std::map<std::pair<int, int>, int> FOrdens;             // (company, sub-assessment) -> last order
  int FCodEmp = cNaoInformadoInt, FCodSubApu = cNaoInformadoInt, FIndProc = cNaoInformadoInt;
  std::string FCodICMSRec = cNaoInformadoTexto, FCodRec = cNaoInformadoTexto, FNumProc = cNaoInformadoTexto,
              FDescProc = cNaoInformadoTexto, FDescComp = cNaoInformadoTexto, FReferencia = cNaoInformadoTexto;
  std::string FUFEmp;
  TDateTime FDataVenc = TDateTime(cNaoInformadoData);
  Currency FValor = cNaoInformadoMoeda;
};

}  // namespace escrita
