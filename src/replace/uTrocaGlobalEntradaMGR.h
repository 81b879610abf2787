#pragma once
// The global replace of incoming goods entries: beside the goods pairs, the entry date (entries
// issued up to the new date take it, and their postings are written again on it) and the FUNDAP
// flag of Espírito Santo.

#include <string>

#include "platform/rtl/DateTime.h"
#include "replace/uTrocaGlobalLancamentoEntSaiMGR.h"

namespace escrita {

// The FUNDAP pair: "0" FUNDAP ('TRUE'), any other choice not FUNDAP ('FALSE'); an empty de stands
// for entries without a value.
class TTrocaDadosES {
public:
  TParTroca FFUNDAP;
  // Appends the FUNDAP statement over the entries of prWhere (nothing when the texts are equal).
  void AddScriptUpdate(std::vector<std::string>& prScript, const std::string& prWhere) const;
};

class TTrocaGlobalEntradaMGR : public TTrocaGlobalLancamentoEntSaiMGR {
  KVT_CLASS(TTrocaGlobalEntradaMGR, TTrocaGlobalLancamentoEntSaiMGR)

public:
  using TTrocaGlobalLancamentoEntSaiMGR::TTrocaGlobalLancamentoEntSaiMGR;

  static TTrocaGlobalEntradaMGR* CreateMgr(TComponent* prOwner);

  // The new entry date (empty: not requested).
  TDateTime FDataEntradaPara;
  TTrocaDadosES FDadosES;

protected:
  void ScriptMercadorias() override;
  bool DeveRecontabilizar() const override;
  // Beside the differential rows, the GIA-SP occurrence links of the replaced items go when the new
  // nature does not generate the differential.
  void DeleteLancamentoAuxiliares(const std::string& prSufixo) override;
};

}  // namespace escrita
