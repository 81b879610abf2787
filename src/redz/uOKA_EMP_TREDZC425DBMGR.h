#pragma once
// The items of every totalizer of a reading (OKA_EMP_TREDZC425).

#include <string>

#include "redz/uOKA_EMP_TREDZC425PADRAODBMGR.h"

namespace escrita {

class TOKA_EMP_TREDZC425MGR : public TOKA_EMP_TREDZC425PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TREDZC425MGR, TOKA_EMP_TREDZC425PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TREDZC425PADRAOMGR)

  // Dataset "TBOKA_EMP_TREDZC425" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta": import
  // (tpIntegracao) with prIntegracao, in memory numbering BDORDEMC425 with prMemory, else bound to
  // the table; the session table TMP_OKA_EMP_TREDZC425_TEMP with prIntegracao and
  // prHugeFileForTpIntegracao.
  static TOKA_EMP_TREDZC425MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao, bool prMemory,
                                          bool prHugeFileForTpIntegracao);

  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetIndiceEspecialImportacao() override { return "BDCODEMP;BDCHAVE;BDORDEMTOT;BDORDEMC425"; }
  std::string GetSQLInconsistencias() override;
  void SetDAOExistentes(const Variant& prCODEMP, const std::string& prWhere) override;
  // Sets the consultation list and registers this manager in it (called on this class; through the
  // base class the list is only set).
  void SetObjListaDaoConsulta(TObjListaDAOConsulta* prLista);
  void Show(TComponent* prSender) override;
};

}  // namespace escrita
