#pragma once
// Importers the import facade creates by document type, with the members it calls: the SPED file
// importer, the installment-file importer, the CF-e SAT importer and the service-entry importer of
// partner processes. Each is registered by class name.

#include <string>

#include "import/framework/uImportacaoLancamentoServico.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/writers/uImportacaoLancamentoServicoDBMGR.h"
#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TDAOFactory;

class TImportacaoDuplicatasMGR : public TComponent {
  KVT_CLASS(TImportacaoDuplicatasMGR, TComponent)

public:
  using TComponent::TComponent;
  static TImportacaoDuplicatasMGR* CreateMgr(TComponent* prOwner) { return new TImportacaoDuplicatasMGR(prOwner); }
};

class TImportacaoSATCFeMGR : public TComponent {
  KVT_CLASS(TImportacaoSATCFeMGR, TComponent)

public:
  using TComponent::TComponent;
  static TImportacaoSATCFeMGR* CreateMgr(TComponent* prOwner) { return new TImportacaoSATCFeMGR(prOwner); }
  void SetChamarThreeview(bool prChamar) { FChamarThreeview = prChamar; }
  bool GetChamarThreeview() const { return FChamarThreeview; }
  void SetCodNat(int prCodNat) { FCodNat = prCodNat; }
  int GetCodNat() const { return FCodNat; }
  void SetTer(int prCodTer) { FCodTer = prCodTer; }
  int GetTer() const { return FCodTer; }
  // Access keys of the CF-e already known (the text of a JSON object).
  void SetDicionarioDeChave(const std::string& prDicionario) { FDicionario = prDicionario; }
  const std::string& GetDicionarioChaves() const { return FDicionario; }
  // Whether files found inconsistent before are imported again.
  void SetImportandoInconsistentes(bool prImportando) { FImportandoInconsistentes = prImportando; }
  bool IsImportandoInconsistentes() const { return FImportandoInconsistentes; }
  void SetSomenteLeitura(bool prSomenteLeitura) { FSomenteLeitura = prSomenteLeitura; }
  bool GetSomenteLeitura() const { return FSomenteLeitura; }
  // Read back after the run.
  std::string FCNPJEmitente;
  TDateTime FDataDFE;

private:
  bool FChamarThreeview = false;
  int FCodNat = 0;
  int FCodTer = 0;
  std::string FDicionario = "{}";
  bool FImportandoInconsistentes = false;
  bool FSomenteLeitura = false;
};

}  // namespace escrita
