#pragma once
// Manager of the items under the ICMS-rate totals of a reading: checks of staged rows, the commit of
// the C425 file import and the review handlers.

#include <string>

#include "redz/uOKA_EMP_TREDZC425ALIQDB.h"

namespace escrita {

class TOKA_EMP_TREDZC425ALIQMGR : public TOKA_EMP_TREDZC425ALIQ {
  KVT_CLASS(TOKA_EMP_TREDZC425ALIQMGR, TOKA_EMP_TREDZC425ALIQ)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TREDZC425ALIQ)

  // Dataset "TBOKA_EMP_TREDZC425ALIQ" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta";
  // import with prIntegracao (the session table with prHugeFileForTpIntegracao), else in memory
  // numbering BDORDEMC425.
  static TOKA_EMP_TREDZC425ALIQMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                              bool prHugeFileForTpIntegracao);

  bool Inicializa() override;

  TCustomEdit* getEditORDEMICMS() const { return FEditORDEMICMS; }
  void setEditORDEMICMS(TCustomEdit* prEdit) { FEditORDEMICMS = prEdit; }
  void SetEditALIQICMS(TCustomEdit* prEdit) { FEditALIQICMS = prEdit; }
  TCustomEdit* GetEditALIQICMS() const { return FEditALIQICMS; }

  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  // Under the C425 file import (the component three owners up is a "TImportacaoReducaoZC425MGR"):
  // the staged rows are flushed and the session's readings committed by SP_COMMIT_IMP_REDZ; a failure
  // is rolled back and answered false with the database's text (GetErroGravacao). Otherwise nothing
  // is done (the header's commit writes the rows).
  bool GravaTemporarioNaBase() override;
  std::string GetIndiceEspecialImportacao() override {
    return "BDCODEMP;BDCHAVE;BDORDEMICMS;BDORDEMC425;BDORDEMTOT";
  }
  std::string GetSQLInconsistencias() override;
  void SetDAOExistentes(const Variant& prCODEMP, const std::string& prWhere) override;
  void setEditORDEMTOT(TCustomEdit* prEdit) override { TOKA_EMP_TREDZC425ALIQ::setEditORDEMTOT(prEdit); }
  void Show(TComponent* prSender) override;

  // The review grid of the staged rows ("Não há dados a serem importados!" without rows).
  void ShowGridImportacao(TComponent* prSender);
  // The review tree's button on an ICMS-rate total (prDAOMaster): the item manager aggregated under
  // it, reloaded with the staged rows of the master's current row in a bulk session, then its grid.
  static void ClickC425Aliq(TComponent* prSender, TDAOFactory* prDAOMaster);

private:
  TCustomEdit* FEditORDEMICMS = nullptr;
  TCustomEdit* FEditALIQICMS = nullptr;
};

}  // namespace escrita
