#pragma once
// Document types of other-document entries (OKA_BASE_TCADTIPODEMDOC): the PIS/COFINS classification
// a type proposes and the switches that decide accounting, payroll, DIMOB and export of its entries.
// Switches hold "TRUE" or "FALSE"; NULL counts as false.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TCADTIPODEMDOC : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCADTIPODEMDOC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODTIPODOC)
  KVT_COLUNA_INTEGER(CODCSTPIS)
  KVT_COLUNA_INTEGER(CODCSTCOF)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_INTEGER(NAT_BC_CRED)
  KVT_COLUNA_INTEGER(ORDENATVPREV)
  KVT_COLUNA_INTEGER(IND_ORIG_CRED)
  // The setter writes the variant as given (NULL stays NULL); the getter answers the integer.
  int GetCODNATREC() { return FieldByName("BDCODNATREC").AsInteger(); }
  void SetCODNATREC(const Variant& prValor) { FieldByName("BDCODNATREC").SetAsVariant(prValor); }
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_CURRENCY(ALIQPIS)
  KVT_COLUNA_CURRENCY(ALIQCOFINS)
  // Flags: true only for the text "TRUE" (NULL and empty are false).
  bool GetNAOCONTABILIZA() { return Flag("BDNAOCONTABILIZA"); }
  void SetNAOCONTABILIZA(bool prValor) { SetFlag("BDNAOCONTABILIZA", prValor); }
  bool GetDIMOB() { return Flag("BDDIMOB"); }
  void SetDIMOB(bool prValor) { SetFlag("BDDIMOB", prValor); }
  bool GetIRRFFAIXA() { return Flag("BDIRRFFAIXA"); }
  void SetIRRFFAIXA(bool prValor) { FieldByName("BDIRRFFAIXA").SetAsBoolean(prValor); }

private:
  bool Flag(const std::string& prCampo) { return FieldByName(prCampo).AsBoolean(); }
  void SetFlag(const std::string& prCampo, bool prValor) { FieldByName(prCampo).SetAsVariant(Variant(prValor)); }
};

class TOKA_BASE_TCADTIPODEMDOCMGR : public TOKA_BASE_TCADTIPODEMDOC {
  KVT_CLASS(TOKA_BASE_TCADTIPODEMDOCMGR, TOKA_BASE_TCADTIPODEMDOC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCADTIPODEMDOC)
  // Dataset "tbOKA_BASE_TCADTIPODEMDOC" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable.
  static TOKA_BASE_TCADTIPODEMDOCMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // Opens the listing of all types with the descriptions of their codes.
  void GetConsulta();
  // Whether another type has the description prDescricao, ignoring case; the type prCodTipoDoc is
  // left out when that text is not blank. Runs on a manager of its own.
  static bool GetCadTipoDocumento(TComponent* prOwner, const std::string& prCodTipoDoc, const std::string& prDescricao);
  // Creates, on the first call, the consultation of every type and (re)loads it.
  void SetDAOCADTIPODEMDOCExistentes();
  TOKA_BASE_TCADTIPODEMDOCMGR* GetDAOCADTIPODEMDOCExistentes() const { return FDAOCADTIPODEMDOCExistentes; }

private:
  TOKA_BASE_TCADTIPODEMDOCMGR* FDAOCADTIPODEMDOCExistentes = nullptr;
};

}  // namespace escrita
