#pragma once
// Complements of service entries reported in block A of the PIS/COFINS file: complementary
// information of the document (OKA_EMP_TA110, numbered by BDORDEMA110) and imported services
// (OKA_EMP_TA120, numbered by BDORDEM). Kept in memory and saved with the entry; the importer
// creates them in import mode.

#include "entries/headers/uDAOFactoryLancamento_YK.h"

namespace escrita {

class TOKA_BASE_TCADINFCOMMGR;

class TOKA_EMP_TA110 : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TA110, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)
  KVT_COLUNA_INTEGER(ORDEMA110)
  KVT_COLUNA_INTEGER(ORDEMINFCOM)
  KVT_COLUNA_STRING(TXT_COMPL)
};

class TOKA_EMP_TA110MGR : public TOKA_EMP_TA110 {
  KVT_CLASS(TOKA_EMP_TA110MGR, TOKA_EMP_TA110)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TA110)
  ~TOKA_EMP_TA110MGR() override;
  // "tbOKA_EMP_TA110"; tpIntegracao (the empty structure with the review columns) in an import,
  // else tpMemory numbering "BDORDEMA110".
  static TOKA_EMP_TA110MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;
  // "TfrLancamentoA110" when the owning entry exists and is not browsing.
  void Show(TComponent* prSender);
  // The complementary-information registry (shared, not owned).
  void SetDAOCadInfComplementares(TOKA_BASE_TCADINFCOMMGR* prDao) { FDAOCadInfComplementares = prDao; }
  TOKA_BASE_TCADINFCOMMGR* GetDAOCadInfComplementares() const { return FDAOCadInfComplementares; }

private:
  TOKA_BASE_TCADINFCOMMGR* FDAOCadInfComplementares = nullptr;
};

class TOKA_EMP_TA120 : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TA120, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_CURRENCY(VL_TOT_SERV)
  KVT_COLUNA_CURRENCY(VL_BC_PIS)
  KVT_COLUNA_CURRENCY(VL_PIS_IMP)
  KVT_COLUNA_DATA(DT_PAG_PIS)
  KVT_COLUNA_CURRENCY(VL_BC_COFINS)
  KVT_COLUNA_CURRENCY(VL_COFINS_IMP)
  KVT_COLUNA_DATA(DT_PAG_COFINS)
  KVT_COLUNA_INTEGER(LOC_EXE_SERV)
};

class TOKA_EMP_TA120MGR : public TOKA_EMP_TA120 {
  KVT_CLASS(TOKA_EMP_TA120MGR, TOKA_EMP_TA120)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TA120)
  // "tbOKA_EMP_TA120"; tpIntegracao in an import, else tpMemory numbering "BDORDEM".
  static TOKA_EMP_TA120MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;
  // "TfrLancamentoA120" when the owning entry exists and is not browsing.
  void Show(TComponent* prSender);
};

}  // namespace escrita
