#pragma once
// The PER/DCOMP credit report: for each company chosen and each reference month with credit requests
// transmitted in the period, the credit requested, the credit compensated against those requests, the
// credit received through the bank and the running balance of credit, which starts from the balance
// of the company's requests transmitted before the period (0 without a start date). Requests
// cancelled, refused or rectified by another add nothing; cancelled compensations neither. A company
// without requests in the period still gets one row, at the end date's reference, with zero amounts.

#include "platform/rtl/Component.h"

namespace escrita {

class TClientDataSet;
class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;

class TSQLRelPERDComp : public TComponent {
  KVT_CLASS(TSQLRelPERDComp, TComponent)

public:
  // Creates the result dataset (owned by the report).
  explicit TSQLRelPERDComp(TComponent* prOwner);
  ~TSQLRelPERDComp() override;

  // The screen's edits (handed, not owned): companies (one code or the multiple selection), period.
  void SetCodEmp(TEdit_Codigo_Search_KVT* prEdit) { FCodEmp = prEdit; }
  void SetDataIni(TEdit_Date_Padrao_KVT* prEdit) { FDataIni = prEdit; }
  void SetDataFim(TEdit_Date_Padrao_KVT* prEdit) { FDataFim = prEdit; }

  // Empties the result and fills it: bdCODEMP, bdREFLAN, BDREFIMP ("MM/YYYY"), bdSALDOANT, bdVLRPER,
  // bdVLRDCOMP, bdSALDO, by company and reference.
  void Execute();
  TClientDataSet* GetDadosProcesso() const { return FDadosProcesso; }

private:
  void pCreateDataSet();
  void SetDadosRelatorio();

  TEdit_Codigo_Search_KVT* FCodEmp = nullptr;
  TEdit_Date_Padrao_KVT* FDataIni = nullptr;
  TEdit_Date_Padrao_KVT* FDataFim = nullptr;
  TClientDataSet* FDadosProcesso = nullptr;
};

}  // namespace escrita
