#pragma once
// Withholding row of a service entry (OKA_EMP_TMOVSERRET): revenue codes of PIS, COFINS and CSLL,
// the withholding-nature indicator, the type of the revenue nature, materials and subcontracted
// work. Withheld ISS and income tax are also read and written here as plain floating-point amounts
// (the service screen and the service importers use these), and the natures of income as variants.

#include "entries/installments/uRetencaoPadraoDAODBMGR.h"

namespace escrita {

class TRetencaoServico : public TRetencaoPadraoDAOMGR {
  KVT_CLASS(TRetencaoServico, TRetencaoPadraoDAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TRetencaoPadraoDAOMGR)

  KVT_GET_INTEGER(GetCODRECPIS, "BDCODRECPIS")
  KVT_SET_VARIANT(SetCODRECPIS, "BDCODRECPIS")
  KVT_GET_INTEGER(GetCODRECCOFINS, "BDCODRECCOFINS")
  KVT_SET_VARIANT(SetCODRECCOFINS, "BDCODRECCOFINS")
  KVT_GET_INTEGER(GetCODRECCSOCIAL, "BDCODRECCSOCIAL")
  KVT_SET_VARIANT(SetCODRECCSOCIAL, "BDCODRECCSOCIAL")
  // Indicator of the nature of the withholding: the integer (0 for Null) as a variant.
  Variant GetCODIND_NAT_RET() { return Variant(FieldByName("BDCODIND_NAT_RET").AsInteger()); }
  KVT_SET_VARIANT(SetCODIND_NAT_RET, "BDCODIND_NAT_RET")
  KVT_COLUNA_NOMES(VARIANT, GetTipoNatRec, SetTipoNatRec, "BDTIPONATREC")
  KVT_COLUNA_NOMES(FLOAT, GetMATERIAIS, SetMATERIAIS, "BDMATERIAIS")
  KVT_COLUNA_NOMES(FLOAT, GetSUBEMPREI, SetSUBEMPREI, "BDSUBEMPREI")
  KVT_COLUNA_NOMES(FLOAT, GetISSRET, SetISSRET, "BDISSRET")
  KVT_COLUNA_NOMES(FLOAT, GetVLRIR, SetVLRIR, "BDVLRIR")

  // Natures of income: Set... writes the variant as given (Null allowed); setF... writes it as an
  // integer (Null stays Null); Get... answers the column as a variant.
  KVT_COLUNA_NOMES(VARIANT, GetNatRendPIS, SetNatRendPIS, "BDNATRENDPIS")
  KVT_COLUNA_NOMES(VARIANT, GetNatRendCOFINS, SetNatRendCOFINS, "BDNATRENDCOFINS")
  KVT_COLUNA_NOMES(VARIANT, GetNatRendCSLL, SetNatRendCSLL, "BDNATRENDCSLL")
  void setFNATRENDPIS(const Variant& prValor) { EscreveInteiro("BDNATRENDPIS", prValor); }
  void setFNATRENDCOFINS(const Variant& prValor) { EscreveInteiro("BDNATRENDCOFINS", prValor); }
  void setFNATRENDCSLL(const Variant& prValor) { EscreveInteiro("BDNATRENDCSLL", prValor); }

private:
  void EscreveInteiro(const char* prCampo, const Variant& prValor) {
    if (prValor.IsNull())
      FieldByName(prCampo).Clear();
    else
      FieldByName(prCampo).SetAsInteger(static_cast<int>(prValor.AsInt64()));
  }
};

}  // namespace escrita
