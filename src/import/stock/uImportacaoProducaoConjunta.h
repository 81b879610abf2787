#pragma once
// The record classes through which the SPED file import stages joint production (K290 to K302,
// uProducaoConjuntaDBMGR.h): per file line the caller resets the record, sets the values the line
// has and calls SetRegistro, which appends one session row. A value left at its marker is not
// written. A header's session keys count 1, 2, 3 ... through the whole import; the caller hands a
// child record its header's company and current key, and the child numbers its rows from 1 within
// each header (items produced and inputs consumed count apart).

#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TObjListaDAOConsulta;
class TOKA_EMP_TMOVK290MGR;
class TOKA_EMP_TMOVK300MGR;
class TOKA_EMP_TMOVINSUMOK290_K300MGR;

// An item produced or an input consumed (K291, K292, K301, K302); writes through the child manager
// it is handed (owned by the header's manager).
class TImportacaoINSUMOK290_K300 : public TComponent {
  KVT_CLASS(TImportacaoINSUMOK290_K300, TComponent)

public:
  explicit TImportacaoINSUMOK290_K300(TComponent* prOwner, TObjListaDAOConsulta* prListaObjConsulta = nullptr);
  void SetOKA_EMP_TMOVKINSUMOK290_K300(TOKA_EMP_TMOVINSUMOK290_K300MGR* prMgr) { FMgr = prMgr; }
  TOKA_EMP_TMOVINSUMOK290_K300MGR* GetOKA_EMP_TMOVKINSUMOK290_K300() const { return FMgr; }

  void SetCodEmpLay(int prValor) { FCodEmpLay = prValor; }
  void SetChaveLay(int prValor) { FChaveLay = prValor; }
  void SetCodProdLay(int prValor) { FCodProdLay = prValor; }
  void SetCodProdArqLay(const std::string& prValor) { FCodProdArqLay = prValor; }
  void SetQtdItemLay(Currency prValor) { FQtdItemLay = prValor; }
  int GetOrdemLay() const { return FOrdemLay; }

  // Company, key and product -1, quantity 0, file code "#"; the running order and its key stay.
  void InicializaVariaveis();
  void SetRegistro();

private:
  TOKA_EMP_TMOVINSUMOK290_K300MGR* FMgr = nullptr;
  int FCodEmpLay = -1;
  int FChaveLay = -1;
  int FCodProdLay = -1;
  Currency FQtdItemLay;
  std::string FCodProdArqLay = "#";
  int FOrdemLay = 0;
  int FChaveAnterior = -1;
};

class TImportacaoK291 : public TImportacaoINSUMOK290_K300 {
  KVT_CLASS(TImportacaoK291, TImportacaoINSUMOK290_K300)
public:
  using TImportacaoINSUMOK290_K300::TImportacaoINSUMOK290_K300;
};
class TImportacaoK292 : public TImportacaoINSUMOK290_K300 {
  KVT_CLASS(TImportacaoK292, TImportacaoINSUMOK290_K300)
public:
  using TImportacaoINSUMOK290_K300::TImportacaoINSUMOK290_K300;
};
class TImportacaoK301 : public TImportacaoINSUMOK290_K300 {
  KVT_CLASS(TImportacaoK301, TImportacaoINSUMOK290_K300)
public:
  using TImportacaoINSUMOK290_K300::TImportacaoINSUMOK290_K300;
};
class TImportacaoK302 : public TImportacaoINSUMOK290_K300 {
  KVT_CLASS(TImportacaoK302, TImportacaoINSUMOK290_K300)
public:
  using TImportacaoINSUMOK290_K300::TImportacaoINSUMOK290_K300;
};

// A production order of the company's own joint production (K290) with its two child records.
class TImportacaoK290 : public TComponent {
  KVT_CLASS(TImportacaoK290, TComponent)

public:
  // Creates its manager on a new import session (owned), registered in the consultation list.
  explicit TImportacaoK290(TComponent* prOwner, TObjListaDAOConsulta* prListaObjConsulta = nullptr);
  TOKA_EMP_TMOVK290MGR* GetOKA_EMP_TMOVK290() const { return FMgr; }
  TImportacaoK291* GetImportacaoK291() const { return FImportacaoK291; }
  TImportacaoK292* GetImportacaoK292() const { return FImportacaoK292; }

  void SetCodEmpLay(int prValor) { FCodEmpLay = prValor; }
  int GetCodEmpLay() const { return FCodEmpLay; }
  void SetDataIniLay(TDateTime prValor) { FDataIniLay = prValor; }
  void SetDataFinLay(TDateTime prValor) { FDataFinLay = prValor; }
  void SetOrdemProdLay(const std::string& prValor) { FOrdemProdLay = prValor; }
  void SetRefLanLay(int prValor) { FRefLanLay = prValor; }
  int GetRefLanLay() const { return FRefLanLay; }
  // The session key of the last row written (0 before any).
  int GetChaveLay() const { return FChaveLay; }

  // Company -1, dates 0, production order "#", reference -1; the running key stays.
  void InicializaVariaveis();
  void SetRegistro();

private:
  TOKA_EMP_TMOVK290MGR* FMgr = nullptr;
  TImportacaoK291* FImportacaoK291 = nullptr;
  TImportacaoK292* FImportacaoK292 = nullptr;
  int FCodEmpLay = -1;
  int FChaveLay = 0;
  TDateTime FDataIniLay, FDataFinLay;
  std::string FOrdemProdLay = "#";
  int FRefLanLay = -1;
};

// A joint production by third parties (K300) with its two child records. Its rows carry the month
// of the import (BDREFLAN), as K290 rows do, so that the month's consultation finds them.
class TImportacaoK300 : public TComponent {
  KVT_CLASS(TImportacaoK300, TComponent)

public:
  explicit TImportacaoK300(TComponent* prOwner, TObjListaDAOConsulta* prListaObjConsulta = nullptr);
  TOKA_EMP_TMOVK300MGR* GetOKA_EMP_TMOVK300() const { return FMgr; }
  TImportacaoK301* GetImportacaoK301() const { return FImportacaoK301; }
  TImportacaoK302* GetImportacaoK302() const { return FImportacaoK302; }

  void SetCodEmpLay(int prValor) { FCodEmpLay = prValor; }
  int GetCodEmpLay() const { return FCodEmpLay; }
  void SetDataLay(TDateTime prValor) { FDataLay = prValor; }
  void SetRefLanLay(int prValor) { FRefLanLay = prValor; }
  int GetRefLanLay() const { return FRefLanLay; }
  int GetChaveLay() const { return FChaveLay; }

  // Company -1, date 0, reference -1; the running key stays.
  void InicializaVariaveis();
  void SetRegistro();

private:
  TOKA_EMP_TMOVK300MGR* FMgr = nullptr;
  TImportacaoK301* FImportacaoK301 = nullptr;
  TImportacaoK302* FImportacaoK302 = nullptr;
  int FCodEmpLay = -1;
  int FChaveLay = 0;
  TDateTime FDataLay;
  int FRefLanLay = -1;
};

}  // namespace escrita
