#include "entries/items/uImportacaoItemLancamentoPadrao.h"

#include "entries/accounting/uImportacaoMovCCPadrao.h"
#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/taxes/uOKA_EMP_TMOVIMPRETSP.h"
#include "entries/taxes/uOKA_EMP_TMOVQ48PADRAO.h"
#include "entries/taxes/uOKA_EMP_TSTDAPIPADRAO.h"
#include "platform/kvt/dao/Conexao.h"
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

namespace importacao_item_plano_cc {

int InteiroCampo(TDAOFactory* prDao, const char* prCampo) {
  TField* f = prDao->FindField(prCampo);
  return f && !f->IsNull() ? StrToIntDef(Trim(f->AsString()), 0) : 0;
}

// The current item, as the plans read it.
class TItemPlanoCCAtual : public TItemLancamentoPlanoCC {
public:
  explicit TItemPlanoCCAtual(TDadosItemPlanoCC prDados) : FDados(std::move(prDados)) {}
  TDadosItemPlanoCC GetDadosItemPlanoCC() const override { return FDados; }

private:
  TDadosItemPlanoCC FDados;
};

}  // namespace importacao_item_plano_cc

TDadosItemPlanoCC TImportacaoItemLancamentoPadrao::GetDadosItemPlanoCC(TDAOFactory* prDAOLancPadrao,
                                                                      TDAOFactory* prDAOItemLancamento) {
  using namespace importacao_item_plano_cc;
  TDadosItemPlanoCC d;
  if (prDAOLancPadrao && prDAOLancPadrao->Active() && !prDAOLancPadrao->IsEmpty()) {
    d.DataEmissao = prDAOLancPadrao->CampoData("BDDATAEMISSAO");
    d.DataEntrada = prDAOLancPadrao->CampoData("BDDATAENTRADAENT");
    d.Terceiro = InteiroCampo(prDAOLancPadrao, "BDCODTER");
    if (TField* f = prDAOLancPadrao->FindField("BDCNPJ")) d.CNPJ = Trim(f->AsString());
    d.CondPgto = InteiroCampo(prDAOLancPadrao, "BDCONDPGTO");
    d.CodCid = InteiroCampo(prDAOLancPadrao, "BDCODCID");
    d.TipLan = InteiroCampo(prDAOLancPadrao, "BDTIPLAN");
  }
  if (prDAOItemLancamento && prDAOItemLancamento->Active() && !prDAOItemLancamento->IsEmpty()) {
    d.Empresa = InteiroCampo(prDAOItemLancamento, "BDCODEMP");
    d.Chave = InteiroCampo(prDAOItemLancamento, "BDCHAVE");
    d.Ordem = InteiroCampo(prDAOItemLancamento, "BDORDEM");
    d.CFOP = InteiroCampo(prDAOItemLancamento, "BDCODNAT");
    d.CodATVM = InteiroCampo(prDAOItemLancamento, "BDCODATVM");
    if (TField* f = prDAOItemLancamento->FindField("BDVLRCONTAB")) d.VlrContabil = f->AsCurrency();
    d.Sessao = prDAOItemLancamento->GetSessaoImp();
  }
  return d;
}

bool TImportacaoItemLancamentoPadrao::AplicaPlanoCCAuto(TComponent* /*prOwner*/, const std::string& prMov,
                                                        bool prExcluirMesmoSemAplicar,
                                                        TOKA_BASE_TPLANOACOESCCAUTOMGR* prDAOPlanoAcoesCCAuto,
                                                        TImportacaoMovCCPadrao* prImportacaoMovCC,
                                                        TDAOFactory* prDAOLancPadrao, TDAOFactory* prDAOItemLancamento) {
  if (!prImportacaoMovCC || !prDAOLancPadrao || !prDAOItemLancamento) return false;
  if (!prDAOItemLancamento->Active() || prDAOItemLancamento->IsEmpty()) return false;
  std::unique_ptr<TOKA_BASE_TPLANOACOESCCAUTOMGR> wProprio;
  if (!prDAOPlanoAcoesCCAuto) {
    wProprio.reset(TOKA_BASE_TPLANOACOESCCAUTOMGR::CreateMgr(nullptr));
    wProprio->SetConexao(&prDAOItemLancamento->Conexao());
    prDAOPlanoAcoesCCAuto = wProprio.get();
  }
  const importacao_item_plano_cc::TItemPlanoCCAtual wItem(GetDadosItemPlanoCC(prDAOLancPadrao, prDAOItemLancamento));
  return escrita::AplicaPlanoCCAuto(wItem, prMov, prExcluirMesmoSemAplicar, prDAOPlanoAcoesCCAuto, prImportacaoMovCC);
}

std::vector<std::string> TImportacaoItemLancamentoPadrao::AplicaPlanoCCAutoPeloBanco(
    TComponent* /*prOwner*/, TDAOFactory* prDAOItemLancamento, bool prExcluirMesmoSemAplicar,
    TDAOFactory* prDAOLancPadrao, TOKA_BASE_TPLANOACOESCCAUTOMGR* prLog) {
  if (!prDAOLancPadrao || !prDAOItemLancamento) return {};
  if (!prDAOItemLancamento->Active() || prDAOItemLancamento->IsEmpty()) return {};
  const importacao_item_plano_cc::TItemPlanoCCAtual wItem(GetDadosItemPlanoCC(prDAOLancPadrao, prDAOItemLancamento));
  return escrita::AplicaPlanoCCAutoPeloBanco(prDAOItemLancamento->Conexao(), wItem, prExcluirMesmoSemAplicar, prLog);
}

}  // namespace escrita
