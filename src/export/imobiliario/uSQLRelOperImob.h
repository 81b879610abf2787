#pragma once
// Data of the real-estate operations report, in one of two models (the screen's radio group):
// 0 the movement of property units over the period (held at the start, returning through
// cancellations, leaving through sales or cancellations, held at the end), otherwise the payments
// received per operation in the period. Five in-memory datasets the host's report binds.

#include <string>

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TClientDataSet;
class TComponent;
class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TRadioGroup_Padrao_KVT;

class TSQLRelOperImob {
public:
  explicit TSQLRelOperImob(TComponent* prOwner);
  ~TSQLRelOperImob();
  TSQLRelOperImob(const TSQLRelOperImob&) = delete;
  TSQLRelOperImob& operator=(const TSQLRelOperImob&) = delete;

  // The screen's controls (handed, never freed here).
  void SetrgModelo(TRadioGroup_Padrao_KVT* p) { FrgModelo = p; }
  void SetdtDataInicial(TEdit_Date_Padrao_KVT* p) { FdtDataInicial = p; }
  void SetdtDataFinal(TEdit_Date_Padrao_KVT* p) { FdtDataFinal = p; }
  void SetedCodigoUniImob(TEdit_Codigo_Search_KVT* p) { FedCodigoUniImob = p; }
  void SetedCodEmpreendimento(TEdit_Codigo_Search_KVT* p) { FedCodEmpreendimento = p; }
  void SetedCodTer(TEdit_Codigo_Search_KVT* p) { FedCodTer = p; }
  // The companies (a multiple selection); none selected gives empty datasets.
  void SetedCodEmp(TEdit_Codigo_Search_KVT* p) { FedCodEmp = p; }

  // Recreates the five datasets empty and fills them for the model chosen.
  void MontaSql();

  // The queries of the movement model; with the flag, only the company, development, unit, unit
  // description and area (the parts of the final balance).
  TTextoSQL GetSqlSaldoInicial(bool prIsSaldoFinal) const;
  TTextoSQL GetSqlEntradasNoPeriodo(bool prIsEntNoPer) const;
  TTextoSQL GetSqlSaidaNoPeriodo(bool prIsSaiNoPer) const;

  TClientDataSet* GetClientDataSetSaldoInicial() const { return FClientDataSetSaldoInicial; }
  TClientDataSet* GetClientDataSetEntNoPeriodo() const { return FClientDataSetEntNoPeriodo; }
  TClientDataSet* GetClientDataSetSaiNoPeriodo() const { return FClientDataSetSaiNoPeriodo; }
  TClientDataSet* GetClientDataSetSaiFinalPer() const { return FClientDataSetSaiFinalPer; }
  TClientDataSet* GetClientDataSetOperImob() const { return FClientDataSetOperImob; }

private:
  void CriaClientDataSets();
  void GetDadosSaldoInicial();
  void GetEntradasNoPeriodo();
  void GetSaidasNoPeriodo();
  void GetSaidasFinalPeriodo();
  void GetPagamentos();
  // Development, unit (only with a development) and participant of the screen, on prAlias's columns.
  TTextoSQL Filtros(TTextoSQL::TTrecho prAlias) const;
  bool TemEmpresas() const;

  TComponent* FOwner;
  TRadioGroup_Padrao_KVT* FrgModelo = nullptr;
  TEdit_Date_Padrao_KVT* FdtDataInicial = nullptr;
  TEdit_Date_Padrao_KVT* FdtDataFinal = nullptr;
  TEdit_Codigo_Search_KVT* FedCodigoUniImob = nullptr;
  TEdit_Codigo_Search_KVT* FedCodEmpreendimento = nullptr;
  TEdit_Codigo_Search_KVT* FedCodTer = nullptr;
  TEdit_Codigo_Search_KVT* FedCodEmp = nullptr;
  TClientDataSet* FClientDataSetSaldoInicial = nullptr;
  TClientDataSet* FClientDataSetEntNoPeriodo = nullptr;
  TClientDataSet* FClientDataSetSaiNoPeriodo = nullptr;
  TClientDataSet* FClientDataSetSaiFinalPer = nullptr;
  TClientDataSet* FClientDataSetOperImob = nullptr;
};

}  // namespace escrita
