#pragma once
// Reference edit of the per-company parameter screens: when the user leaves it, checks whether the
// company (or, for the withholding parameters, the default configuration) already has a
// configuration for the reference typed, and refuses the value when it has. The DACON
// (tcConfIntDacon), EFD Contribuições (tcConfIntPISCOFINS), DCTF (tcConfIntDCTF), withholding
// (tcConfIntRetencao) and EFD ICMS/IPI (tcConfExpSpedICMS) parameters are checked; any other type,
// or none, is a plain reference edit.

#include <string>
#include <vector>

#include "core/uYKTypes.h"
#include "platform/kvt/controles/Edit_Date_Search.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;

class TEdit_Date_Search_YK : public TEdit_Date_Search {
  KVT_CLASS(TEdit_Date_Search_YK, TEdit_Date_Search)

public:
  explicit TEdit_Date_Search_YK(TComponent* prOwner);
  ~TEdit_Date_Search_YK() override;

  // Which configuration table the check looks in (tcNenhum_Codigo: no check).
  TTypeCodeYK TipoCodigoYK() const { return FTipoCodigoYK; }
  void SetTipoCodigoYK(TTypeCodeYK prValor) { FTipoCodigoYK = prValor; }

  // The code edits of the configuration being edited: their codes are left out of the check, so a
  // configuration never finds itself (handed, not owned).
  const std::vector<TEdit_Codigo_Search_KVT*>& EditsMaster() const { return FEditsMaster; }
  void SetEditsMaster(const std::vector<TEdit_Codigo_Search_KVT*>& prEdits);
  void AddEditMaster(TEdit_Codigo_Search_KVT* prEdit);

  // The base's search, then the configuration check: nothing when the edit was left with Escape,
  // Shift+Tab or the up arrow, or its text is empty.
  void Search() override;
  // The filter of the check (" where ... and bdreferencia = YYYYMM"); empty for an empty text. The
  // company of the master edit must be a whole number.
  std::string GetWhereIntegracao();
  // With prAchou, shows prMensagem and marks the edit inconsistent.
  void SetInconsistenciaIntegracao(bool prAchou, const std::string& prMensagem);

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TTextoSQL MontaWhereIntegracao();

  TTypeCodeYK FTipoCodigoYK = tcNenhum_Codigo;
  std::vector<TEdit_Codigo_Search_KVT*> FEditsMaster;
};

}  // namespace escrita
