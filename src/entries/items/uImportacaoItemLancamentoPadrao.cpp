#include "entries/items/uImportacaoItemLancamentoPadrao.h"

#include "entries/headers/NaturezaOperacao.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/taxes/uOKA_EMP_TMOVIMPRETSP.h"
#include "entries/taxes/uOKA_EMP_TMOVQ48PADRAO.h"
#include "entries/taxes/uOKA_EMP_TSTDAPIPADRAO.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TImportacaoItemLancamentoPadrao::TImportacaoItemLancamentoPadrao(TComponent* prOwner) : TComponent(prOwner) {}

TImportacaoItemLancamentoPadrao::~TImportacaoItemLancamentoPadrao() {
  FDadosEmpresa = nullptr;
  FDAOItem = nullptr;
  FDAONaturezaOperacao = nullptr;
}

std::string TImportacaoItemLancamentoPadrao::GetSiglaUFEmpresa() const {
  if (!FDadosEmpresa) return std::string();
  TField* f = FDadosEmpresa->FindField("BDSIGLAUF");
  return f ? UpperCase(Trim(f->AsString())) : std::string();
}

TNaturezaOperacaoMGR* TImportacaoItemLancamentoPadrao::GetDAONaturezaOperacao() const {
  if (FDAONaturezaOperacao) return FDAONaturezaOperacao;
  return FDAOItem ? FDAOItem->GetDAONaturezaOperacao() : nullptr;
}

bool TImportacaoItemLancamentoPadrao::NaturezaSubstituicaoTributaria(int prCodNat) const {
  TNaturezaOperacaoMGR* wNat = GetDAONaturezaOperacao();
  if (!wNat || prCodNat <= 0) return false;
  if (!wNat->SearchKey("BDCODNAT", {Variant(prCodNat)})) return false;
  return wNat->FieldByName("BDSUBSTRIBNAT").AsBoolean();
}

void TImportacaoItemLancamentoPadrao::CriaDadosDeclaracoes(bool prSaida, bool prHugeFile) {
  if (FDAOImpRetSP) return;
  if (prSaida) {
    FDAOImpRetSP = TOKA_EMP_TMOVSAIIMPRETSPMGR::CreateMgr(this, true, true, prHugeFile);
    FDAODapi = TOKA_EMP_TMOVSAISTDAPIMGR::CreateMgr(this, true, false, true, prHugeFile);
    FDAOQ48 = TOKA_EMP_TMOVSAIQ48MGR::CreateMgr(this, true, true, prHugeFile);
    FImpRetSP = std::make_unique<TImportacaoMovImpRetSPSai>();
    FDapi = std::make_unique<TImportacaoIsentasOutrasDapiSai>();
  } else {
    FDAOImpRetSP = TOKA_EMP_TMOVENTIMPRETSPMGR::CreateMgr(this, true, true);
    FDAODapi = TOKA_EMP_TMOVENTSTDAPIMGR::CreateMgr(this, true, false, true);
    FDAOQ48 = TOKA_EMP_TMOVENTQ48MGR::CreateMgr(this, true, true);
    FImpRetSP = std::make_unique<TImportacaoMovImpRetSPEnt>();
    FDapi = std::make_unique<TImportacaoIsentasOutrasDapiEnt>();
  }
  FQ48 = std::make_unique<TImportacaoQ48Padrao>();
  FImpRetSP->SetDaoMovImpRetSP(FDAOImpRetSP);
  FImpRetSP->SetImportacaoItemPadrao(this);
  FDapi->SetDaoIsentasOutras(FDAODapi);
  FDapi->SetImportacaoItemPadrao(this);
  FQ48->SetDaoQ48(FDAOQ48);
  if (FDAOItem) {
    // The item's session reaches the staged rows of its declaration data.
    for (TDAOFactory* d : {static_cast<TDAOFactory*>(FDAOImpRetSP), static_cast<TDAOFactory*>(FDAODapi),
                           static_cast<TDAOFactory*>(FDAOQ48)})
      if (d->GetHugeFileForTpIntegracao() && d->GetSessaoImp() == 0) d->SetSessaoImp(FDAOItem->GetSessaoImp());
    FDAOItem->AddAggregateDAO({FDAOImpRetSP, FDAODapi, FDAOQ48}, 2);
  }
}

}  // namespace escrita
