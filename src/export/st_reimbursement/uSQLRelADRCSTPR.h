#pragma once
// The data of the ADRC-ST conference report: per company and month the seven amounts of the stored
// summary and, on request, a detail per product showing how the amounts of the final-consumer,
// interstate, article 119, Simples Nacional and FECOP columns come from registers 1200 to 1500.

#include "platform/rtl/Component.h"

namespace escrita {

class TClientDataSet;
class TEdit_Codigo_Search_KVT;
class TTextoSQL;

class TSQLRelADRCSTPR : public TComponent {
  KVT_CLASS(TSQLRelADRCSTPR, TComponent)

public:
  explicit TSQLRelADRCSTPR(TComponent* prOwner);
  ~TSQLRelADRCSTPR() override;

  // First and last reference months (YYYYMM), checked by Execute.
  void SetRefInicial(int prRef) { FRefInicial = prRef; }
  void SetRefFinal(int prRef) { FRefFinal = prRef; }
  // The screen's company edit (handed, not owned).
  void SetEmp(TEdit_Codigo_Search_KVT* prEmp);
  void SetDetalharTotalizador1200(bool prDetalhar) { FDetalharTotalizador1200 = prDetalhar; }
  // A dataset handed in is owned and replaced by the next run like the report's own.
  void SetData(TClientDataSet* prData) { FData = prData; }
  void SetDataDetalhamento(TClientDataSet* prData) { FDataDetalhamento = prData; }
  int RefInicial() const { return FRefInicial; }
  int RefFinal() const { return FRefFinal; }
  bool DetalharTotalizador1200() const { return FDetalharTotalizador1200; }
  TClientDataSet* Data() const { return FData; }
  TClientDataSet* DataDetalhamento() const { return FDataDetalhamento; }

  // With the detail: the detail, then the summary (a failure of the detail leaves the summary as
  // it was). A reference that is not a month YYYYMM is refused before any query.
  void Execute();

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  void CreateDataSet();
  void CreateDataSetDetalhado();
  void GetData(bool prDetalhado);
  TTextoSQL GetDataSQL() const;
  TTextoSQL GetDataSQLDetalhado() const;

  int FRefInicial = 0;
  int FRefFinal = 0;
  TEdit_Codigo_Search_KVT* FEmp = nullptr;  // handed
  bool FDetalharTotalizador1200 = false;
  TClientDataSet* FData = nullptr;              // owned
  TClientDataSet* FDataDetalhamento = nullptr;  // owned
};

// Refuses a reference that is not a month YYYYMM (prNome names it in the message).
void ConfereReferenciaRelatorioSt(int prRef, const char* prNome);

}  // namespace escrita
