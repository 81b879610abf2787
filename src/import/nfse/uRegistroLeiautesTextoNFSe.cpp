#include "import/nfse/uRegistroLeiautesTextoNFSe.h"

#include "import/nfse/uImportacaoISSIPMDBMgr.h"
#include "import/nfse/uImportacaoNFSeBlumenauDBMgr.h"
#include "import/nfse/uImportacaoNFSeCamboriuDBMgr.h"
#include "import/nfse/uImportacaoNFSeTaubateMGR.h"
#include "import/nfse/uImportacaoNFeSaoPauloMGR.h"
#include "import/nfse/uImportacaoNFSePadraoDBMgr.h"
#include "platform/rtl/Component.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

void RegistraGerentesLeiauteTexto() {
  TClassRegistry::RegisterClass(TImportacaoISSIPMDBMgr::StaticClassName(),
                                [](TComponent* prOwner) -> TComponent* { return TImportacaoISSIPMDBMgr::CreateMgr(prOwner); });
  TClassRegistry::RegisterClass(TImportacaoNFeSaoPauloMGR::StaticClassName(),
                                [](TComponent* prOwner) -> TComponent* { return TImportacaoNFeSaoPauloMGR::CreateMgr(prOwner); });
  TClassRegistry::RegisterClass(TImportacaoNFSeTaubateMGR::StaticClassName(),
                                [](TComponent* prOwner) -> TComponent* { return TImportacaoNFSeTaubateMGR::CreateMgr(prOwner); });
  TClassRegistry::RegisterClass(TImportacaoNFSeBlumenauDBMgr::StaticClassName(), [](TComponent* prOwner) -> TComponent* {
    return TImportacaoNFSeBlumenauDBMgr::CreateMgr(prOwner);
  });
  TClassRegistry::RegisterClass(TImportacaoNFSeCamboriuDBMgr::StaticClassName(), [](TComponent* prOwner) -> TComponent* {
    return TImportacaoNFSeCamboriuDBMgr::CreateMgr(prOwner);
  });
}

void ConfiguraLeiauteTexto(TImportacaoNFSePadraoDBMgr& d, TImportacaoNFSeMGR& m) {
  auto Item = [](const TRadioGroup_Padrao_KVT* g) { return g ? g->ItemIndex() : 0; };
  if (auto* s = dynamic_cast<TImportacaoNFeSaoPauloMGR*>(&m)) {
    s->SetCodTer(d.GetTerceiroTela());
    // The entry kind by the layout chosen: NFTS are the notes the company took.
    if (d.GetTipoLan()) d.GetTipoLan()->SetItemIndex(d.GetTpLanSP() && d.GetTpLanSP()->ItemIndex() == 1 ? 2 : 1);
    s->SetNumNFTSDoc(Item(d.GetNumNFTSDoc()) == 1 ? TNumNFTSDoc::NumDoc : TNumNFTSDoc::NFTS);
    if (!d.GetImportacaoFinanceiro())
      s->SetDt_Emissao_RPS(Item(d.GetDt_Emissao_RPS()) == 1 ? TDT_Emissao_RPS::RPS : TDT_Emissao_RPS::Emissao);
  }
  if (auto* b = dynamic_cast<TImportacaoNFSeBlumenauDBMgr*>(&m)) {
    b->SetComboCondPgto(d.GetPagamento());
    b->SetDataEmissao(Item(d.GetDTExecucao()) == 1 ? tdeRPS : tdeNFSe);
    b->SetParticipanteTela(d.GetTerceiroTela());
    b->SetDtEmissaoCompetencia(d.GetDTExecucao());
    if (d.GetDataVazia()) b->SetDataVazia(d.GetDataVazia()->Checked());
    if (d.FTipoImportacaoAutomatica == tiaPulvo) {
      b->SetNumNFTSDoc(d.GetNumNFTSDoc());
      b->SetCadPartExtNFSeSP(d.GetCADPARTEXTNFSESP());
    }
  }
}

}  // namespace escrita
