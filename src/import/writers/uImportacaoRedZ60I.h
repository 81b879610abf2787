#pragma once
// Writer of the coupon items of a Redução Z reading (OKA_EMP_TREDZ60I, the Sintegra record 60I and
// the PAF-ECF coupon items): per record InicializaVariaveis, company, reading key, coupon number,
// product code, action, amounts and CST text, then SetRegistro. Every record that carries anything
// appends a row; the rows of a run are numbered from 1 by a counter that no reading restarts. The
// CST text is looked up in the ICMS CST registry; no plans are applied.
//
// Ownership: the managers handed are borrowed; the CST registry manager is the writer's own.

#include <memory>
#include <string>

#include "import/framework/uImportacaoA170.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TCADPRO_VINCMGR;
class TOKA_BASE_TTABCSTICMSMGR;
class TOKA_EMP_TREDZ60IMGR;
class TOKA_EMP_TREDZMGR;

class TImportacaoRedZ60I : public TObject {
public:
  explicit TImportacaoRedZ60I(TComponent* prOwner = nullptr);
  ~TImportacaoRedZ60I() override;
  TImportacaoRedZ60I(const TImportacaoRedZ60I&) = delete;
  TImportacaoRedZ60I& operator=(const TImportacaoRedZ60I&) = delete;

  // Always nothing: every record appends.
  virtual bool ExisteRegistro() { return false; }
  virtual void InicializaVariaveis();
  // Whether the record carries anything: a coupon number, a product code, a quantity, a CST text
  // or an amount.
  bool GravaRegistro() const;
  // Appends and posts the record's row. A record of the registry-resolved kind (action 1) without
  // the product link registry is refused with a warning and writes nothing.
  virtual void SetRegistro();

  void SetDAORedZ60I(TOKA_EMP_TREDZ60IMGR* prDAO) { FDAORedZ60I = prDAO; }
  TOKA_EMP_TREDZ60IMGR* GetDAORedZ60I() const { return FDAORedZ60I; }
  void SetDAORedZ(TOKA_EMP_TREDZMGR* prDAO) { FDAORedZ = prDAO; }
  TOKA_EMP_TREDZMGR* GetDAORedZ() const { return FDAORedZ; }
  void SetDAOProduto(TCADPRO_VINCMGR* prDAO) { FDAOProduto = prDAO; }
  TCADPRO_VINCMGR* GetDAOProduto() const { return FDAOProduto; }

  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetNumCOOLay(int v) { FNumCOOLay = v; }
  void SetCodProdLay(const std::string& v);
  void SetAltCodProdLay(int v) { FAltCodProdLay = FAltCodProd = v; }
  void SetCodCSTICMSLay(const std::string& v) { FCodCSTICMSLay = v; }
  void SetQuantidadeLay(Currency v) { FQuantidadeLay = v; }
  void SetValorUnitarioLay(Currency v) { FValorUnitarioLay = v; }
  void SetBaseCalcICMSLay(Currency v) { FBaseCalcICMSLay = v; }
  void SetAliqICMSLay(Currency v) { FAliqICMSLay = v; }
  void SetVlrICMSLay(Currency v) { FVlrICMSLay = v; }
  void SetOrigemprod(TOrigemProduto v) { FOrigemProd = v; }
  // The order of the row last written (0 after InicializaVariaveis).
  int GetOrdemRedZ60I() const { return FOrdemRedZ60I; }

private:
  TOKA_EMP_TREDZ60IMGR* FDAORedZ60I = nullptr;
  TOKA_EMP_TREDZMGR* FDAORedZ = nullptr;
  TCADPRO_VINCMGR* FDAOProduto = nullptr;
  std::unique_ptr<TOKA_BASE_TTABCSTICMSMGR> FDAOCST;

  int FCodEmpLay = -1, FChaveLay = -1, FNumCOOLay = -1, FAltCodProdLay = -1, FAltCodProd = 0;
  std::string FCodProdLay = "#", FCodCSTICMSLay = "#";
  Currency FQuantidadeLay, FValorUnitarioLay, FBaseCalcICMSLay, FAliqICMSLay, FVlrICMSLay;
  TOrigemProduto FOrigemProd = topSaida;
  int FOrdemRedZ60I = 0;
  // Counters of the run: rows written and product links.
  int FContador = 0, FContadorVinculo = 0;
};

// The data of a cash register whose earlier readings are not stored, through which the importers ask
// the user, in the host form "TfrDadosInicializacaoMRC", for its first coupon number. The importer
// sets the reading's data and Retorno false and calls Show; the form sets NumCupIni and then
// Retorno true when it closes, whatever the user chose. Show returns when the form has finished:
// a form that ends without setting Retorno raises, and so does a run without the form (an
// informative error when unattended), so an import never waits without end.
class TDadosInicializacaoMGR : public TObject {
public:
  int GetCodEmp() const { return FCodEmp; }
  void SetCodEmp(int v) { FCodEmp = v; }
  int GetOrdemMaq() const { return FOrdemMaq; }
  void SetOrdemMaq(int v) { FOrdemMaq = v; }
  int GetNrMaq() const { return FNrMaq; }
  void SetNrMaq(int v) { FNrMaq = v; }
  int GetChave() const { return FChave; }
  void SetChave(int v) { FChave = v; }
  int GetPosCRZ() const { return FPosCRZ; }
  void SetPosCRZ(int v) { FPosCRZ = v; }
  TDateTime GetDataEmi() const { return FDataEmi; }
  void SetDataEmi(TDateTime v) { FDataEmi = v; }
  int GetNumCupIni() const { return FNumCupIni; }
  void SetNumCupIni(int v) { FNumCupIni = v; }
  bool GetRetorno() const { return FRetorno; }
  void SetRetorno(bool v) { FRetorno = v; }

  // Opens the host form with this holder as its only object and the sender as owner; answers the
  // first coupon number the form set.
  int Show(TComponent* prSender);

private:
  int FCodEmp = 0, FOrdemMaq = 0, FNrMaq = 0, FChave = 0, FPosCRZ = 0, FNumCupIni = 0;
  TDateTime FDataEmi;
  bool FRetorno = false;
};

}  // namespace escrita
