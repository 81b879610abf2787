#pragma once
// Manager of the items under the ISS-rate totals of a reading.

#include <string>

#include "redz/uOKA_EMP_TREDZC425ALIQISSDB.h"

namespace escrita {

class TOKA_EMP_TREDZC425ALIQISSMGR : public TOKA_EMP_TREDZC425ALIQISS {
  KVT_CLASS(TOKA_EMP_TREDZC425ALIQISSMGR, TOKA_EMP_TREDZC425ALIQISS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TREDZC425ALIQISS)

  // Dataset "tbOKA_EMP_TREDZC425ALIQISS", always on "dmYKEmpresaCadastro"; import with prIntegracao
  // (the session table TMP_OKA_EMP_TREDZC425AQISS_TEMP with prHugeFileForTpIntegracao), else in
  // memory numbering BDORDEMC425.
  static TOKA_EMP_TREDZC425ALIQISSMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                 bool prHugeFileForTpIntegracao);

  bool Inicializa() override;

  TCustomEdit* GetEditORDEMISS() const { return FEditORDEMISS; }
  void SetEditORDEMISS(TCustomEdit* prEdit) { FEditORDEMISS = prEdit; }
  TCustomEdit* GetEditALIQISS() const { return FEditALIQISS; }
  void SetEditALIQISS(TCustomEdit* prEdit) { FEditALIQISS = prEdit; }

  bool GravaTemporarioNaBase() override { return true; }
  std::string GetSQLInconsistencias() override;
  void Show(TComponent* prSender) override;

  void ShowGridImportacao(TComponent* prSender);
  static void ClickC425Aliq(TComponent* prSender, TDAOFactory* prDAOMaster);

private:
  TCustomEdit* FEditORDEMISS = nullptr;
  TCustomEdit* FEditALIQISS = nullptr;
};

}  // namespace escrita
