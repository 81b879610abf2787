#pragma once
// Data of the host report of the ICMS-ST records behind registers 1250 and 1255 of one company and
// a range of references: the records C180, C181, C185, C186, C380 and C480 as the database holds
// them (views OKA_EMP_TICMSSPED_1250_C180 ... _C480), a summary of the amounts to reimburse and to
// complement by motive, the products involved and the company/reference pairs. The screen hands
// its filter controls and calls Execute; the report prints from the nine data sets.

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Component.h"

namespace escrita {

class TCheckBox_Padrao_KVT;
class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TSQLMGR;

class TSQLRelSTRS1250 : public TComponent {
  KVT_CLASS(TSQLRelSTRS1250, TComponent)

 public:
  // The nine SQL managers, owned by prOwner.
  explicit TSQLRelSTRS1250(TComponent* prOwner);
  ~TSQLRelSTRS1250() override;

  // ---- filter controls (handed, not owned) ----
  void SetCodEmp(TEdit_Codigo_Search_KVT* p) { FCodEmp = p; }
  void setCodProduto(TEdit_Codigo_Search_KVT* p) { FCodProduto = p; }
  void setNCMPROD(TEdit_Codigo_Search_KVT* p) { FNCMPROD = p; }
  void SetDataIni(TEdit_Date_Padrao_KVT* p) { FDataIni = p; }
  void SetDataFim(TEdit_Date_Padrao_KVT* p) { FDataFim = p; }
  void SetC180(TCheckBox_Padrao_KVT* p) { FC180 = p; }
  void SetC181(TCheckBox_Padrao_KVT* p) { FC181 = p; }
  void SetC185(TCheckBox_Padrao_KVT* p) { FC185 = p; }
  void SetC186(TCheckBox_Padrao_KVT* p) { FC186 = p; }
  void SetC380(TCheckBox_Padrao_KVT* p) { FC380 = p; }
  void SetC480(TCheckBox_Padrao_KVT* p) { FC480 = p; }
  void SetCODMOTIVO(TCheckBox_Padrao_KVT* p) { FCODMOTIVO = p; }
  void SetMotivo(TEdit_Codigo_Search_KVT* p) { FMOTIVO = p; }

  // Empties the nine data sets and opens the queries of the checked kinds: each kind's records of
  // the company and references with its product's output code and document data, the motive
  // summary (with "motivo" checked), the product lists; the company/reference list, when it was
  // opened, is then indexed (when it has rows) and linked by "BDCODEMP;BDREFERENCIA". A company, product or motive whose
  // text is not a whole number matches nothing.
  void Execute();

  TSQLMGR* GetDaoC180() const { return FDaoC180; }
  TSQLMGR* GetDaoC181() const { return FDaoC181; }
  TSQLMGR* GetDaoC185() const { return FDaoC185; }
  TSQLMGR* GetDaoC186() const { return FDaoC186; }
  TSQLMGR* GetDaoC380() const { return FDaoC380; }
  TSQLMGR* GetDaoC480() const { return FDaoC480; }
  TSQLMGR* GetDaoMotivo() const { return FDaoMotivo; }
  TSQLMGR* GetDAOProduto() const { return FDAOProduto; }
  TSQLMGR* GetDAOProdutoDados() const { return FDAOProdutoDados; }

 private:
  struct TFiltros;
  void SetDados();
  bool Marcado(const TCheckBox_Padrao_KVT* prCaixa) const;

  TEdit_Codigo_Search_KVT* FCodEmp = nullptr;
  TEdit_Codigo_Search_KVT* FCodProduto = nullptr;
  TEdit_Codigo_Search_KVT* FNCMPROD = nullptr;
  TEdit_Date_Padrao_KVT* FDataIni = nullptr;
  TEdit_Date_Padrao_KVT* FDataFim = nullptr;
  TCheckBox_Padrao_KVT* FC180 = nullptr;
  TCheckBox_Padrao_KVT* FC181 = nullptr;
  TCheckBox_Padrao_KVT* FC185 = nullptr;
  TCheckBox_Padrao_KVT* FC186 = nullptr;
  TCheckBox_Padrao_KVT* FC380 = nullptr;
  TCheckBox_Padrao_KVT* FC480 = nullptr;
  TCheckBox_Padrao_KVT* FCODMOTIVO = nullptr;
  TEdit_Codigo_Search_KVT* FMOTIVO = nullptr;

  TSQLMGR* FDaoC180 = nullptr;
  TSQLMGR* FDaoC181 = nullptr;
  TSQLMGR* FDaoC185 = nullptr;
  TSQLMGR* FDaoC186 = nullptr;
  TSQLMGR* FDaoC380 = nullptr;
  TSQLMGR* FDaoC480 = nullptr;
  TSQLMGR* FDaoMotivo = nullptr;
  TSQLMGR* FDAOProduto = nullptr;
  TSQLMGR* FDAOProdutoDados = nullptr;
};

}  // namespace escrita
