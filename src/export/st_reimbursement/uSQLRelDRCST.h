#pragma once
// The data of the DRCST conference report: per company and month (or, in the detailed model, per
// product) the ICMS-ST to reimburse and to complement and the balances, from the stored registers
// 2110, 2113 and 2130.

#include "platform/rtl/Component.h"

namespace escrita {

class TCheckBox;
class TClientDataSet;
class TComboBox;
class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TTextoSQL;

class TSQLRelDRCST : public TComponent {
  KVT_CLASS(TSQLRelDRCST, TComponent)

public:
  explicit TSQLRelDRCST(TComponent* prOwner);
  ~TSQLRelDRCST() override;

  // The screen's controls (handed, not owned).
  void SetCodEmp(TEdit_Codigo_Search_KVT* p);
  void SetDataIni(TEdit_Date_Padrao_KVT* p);
  void SetDataFim(TEdit_Date_Padrao_KVT* p);
  // "Detalhado" selects the detailed model; any other text the consolidated one.
  void SetMODELO(TComboBox* p);
  // One product when its code is above 0.
  void SetCODPROD(TEdit_Codigo_Search_KVT* p);
  // Only months or products with ICMS to complement.
  void SetAPENASVALCOMP(TCheckBox* p);
  // Handed by the screen; the report does not filter on it.
  void SetAPENASCREDICMS(TCheckBox* p);
  // The ordering of the detailed model by item index: 0 product, 1 to complement, 2 to reimburse,
  // 3 quantity sold to final consumers.
  void SetORDENACAO(TComboBox* p);
  TClientDataSet* DadosProcesso() const { return FDadosProcesso; }

  // Rebuilds the dataset of the chosen model. An ordering outside 0 to 3 (detailed model) is
  // refused with its reason before any query.
  void Execute() { SetDadosRelatorio(); }
  void SetDadosRelatorio();

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  bool Detalhado() const;
  void CriaDataSet();
  TTextoSQL GetSQL() const;

  TEdit_Codigo_Search_KVT* FCodEmp = nullptr;
  TEdit_Date_Padrao_KVT* FDataIni = nullptr;
  TEdit_Date_Padrao_KVT* FDataFim = nullptr;
  TComboBox* FMODELO = nullptr;
  TEdit_Codigo_Search_KVT* FCODPROD = nullptr;
  TCheckBox* FAPENASVALCOMP = nullptr;
  TCheckBox* FAPENASCREDICMS = nullptr;
  TComboBox* FORDENACAO = nullptr;
  TClientDataSet* FDadosProcesso = nullptr;  // owned
};

}  // namespace escrita
