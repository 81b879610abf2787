#pragma once
// Items of outgoing transport service notes (OKA_EMP_TD110SAI, numbered by BDORDEMST): the service
// (a product of the product registry), its value and other values. The outgoing D100 manager creates
// it; importers fill it through the D110 record writer.

#include <string>

#include "entries/headers/uDAOFactoryLancamento_YK.h"

namespace escrita {

class TOKA_EMP_TCOMPLCOND120MGR;

class TOKA_EMP_TD110SAI : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TD110SAI, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)

  KVT_COLUNA_INTEGER(ORDEMST)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_CURRENCY(VLRSER)
  KVT_COLUNA_CURRENCY(OUTVAL)
};

class TOKA_EMP_TD110SAIMGR : public TOKA_EMP_TD110SAI {
  KVT_CLASS(TOKA_EMP_TD110SAIMGR, TOKA_EMP_TD110SAI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TD110SAI)
  ~TOKA_EMP_TD110SAIMGR() override;

  // OKA_EMP_TD110SAI ("TMP_OKA_EMP_TD110SAI_TEMP" in a bulk import), dataset "tbOKA_EMP_TD110SAI";
  // tpIntegracao with prIntegracao, else always tpMemory numbering "bdORDEMST". An import without
  // the session table opens the empty structure with the review columns.
  static TOKA_EMP_TD110SAIMGR* CreateMGR(TComponent* AOwner, bool prCad, bool prIntegracao = false,
                                        bool prHugeFileForTpIntegracao = false);

  // A service of the row (code > 0) that the import marked inconsistent ("6" in BDINCONSISTENTE).
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool Inicializa() override;
  bool GravaTemporarioNaBase() override;  // true: the exits commit copies the staged rows
  std::string GetDeleteHugeFileForTpIntegracao() override;  // ""
  std::string GetSQLInconsistencias() override;  // the session's findings of type 12

  void Show(TComponent* prSender);  // "TfrLancamentoItensServicoTransporte"

  // The D120 complement of the items (created by CreateMGR, owned and aggregated).
  void SetDAOComplConD120(TOKA_EMP_TCOMPLCOND120MGR* prDao) { FDAOComplConD120 = prDao; }
  TOKA_EMP_TCOMPLCOND120MGR* GetDAOComplConD120() const { return FDAOComplConD120; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_EMP_TCOMPLCOND120MGR* FDAOComplConD120 = nullptr;
};

}  // namespace escrita
