#pragma once
// The data of the CAT 42 conference report: the summary per legal framing ("Consolidado") or the
// balances per product of the stored assessment.

#include <string>

#include "platform/rtl/Component.h"

namespace escrita {

class TClientDataSet;
class TEdit_Codigo_Search_KVT;
class TTextoSQL;

class TSQLRelDRCSTSP : public TComponent {
  KVT_CLASS(TSQLRelDRCSTSP, TComponent)

public:
  explicit TSQLRelDRCSTSP(TComponent* prOwner);
  ~TSQLRelDRCSTSP() override;

  void SetEmp(TEdit_Codigo_Search_KVT* prEmp);  // handed, not owned
  void SetInitialRef(int prRef) { FInitialRef = prRef; }
  void SetFinalRef(int prRef) { FFinalRef = prRef; }
  // "Consolidado" (exactly) for the summary; any other text for the balances per product.
  void SetModel(const std::string& prModel) { FModel = prModel; }
  // One product, or 0 for all (balances per product).
  void SetCodProd(int prCodProd) { FCodProd = prCodProd; }
  // The ordering of the balances: 0 output code, 1 closing quantity, 2 closing unit value, 3 closing
  // total, 4 to reimburse, 5 to complement.
  void SetOrdernacao(int prOrdenacao) { FOrdernacao = prOrdenacao; }
  void SetData(TClientDataSet* prData) { FData = prData; }
  TClientDataSet* Data() const { return FData; }

  // Rebuilds the dataset of the model. An ordering outside 0 to 5 or a reference that is not a
  // month YYYYMM is refused with its reason before any query.
  void Execute();

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  bool Consolidado() const { return FModel == "Consolidado"; }
  void CreateDataSet();
  void GetData();
  TTextoSQL GetDataSQL() const;

  TClientDataSet* FData = nullptr;          // owned
  TEdit_Codigo_Search_KVT* FEmp = nullptr;  // handed
  int FInitialRef = 0;
  int FFinalRef = 0;
  std::string FModel;
  int FCodProd = 0;
  int FOrdernacao = 0;
};

}  // namespace escrita
