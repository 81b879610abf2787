#include "import/stock/uImportacaoOperacaoCartao.h"

#include <algorithm>

#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoOperacaoCartao_ {

std::string DigitosCNPJ(const std::string& prTexto) {
  std::string w;
  for (char c : prTexto)
    if (c >= '0' && c <= '9') w += c;
  return w;
}

}  // namespace uImportacaoOperacaoCartao_

using namespace uImportacaoOperacaoCartao_;

TImportacaoOperacaoCartao::TImportacaoOperacaoCartao(TComponent* prOwner) : TComponent(prOwner), FOwner(prOwner) {
  InicializaVariaveis();
}

TImportacaoOperacaoCartao::~TImportacaoOperacaoCartao() {
  FDaoLancOpeCartao = nullptr;
  FDAOTerceiro = nullptr;
}

void TImportacaoOperacaoCartao::InicializaVariaveis() {
  FCodEmpLay = FCodTerLay = FAltCodTerLay = FRefLay = FCodTipoLay = -1;
  FVlrDebitoLay = FVlrCreditoLay = Currency();
  FChaveLancamento = 0;
  FCodTer = 0;
  FNomeTer.clear();
  FCNPJTer.clear();
}

void TImportacaoOperacaoCartao::SetDadosTerceiros() {
  if (FCodTerLay <= 0) return;
  TDAOFactory* t = FDAOTerceiro;
  if (!t || !t->SearchKey("BDCODTER", {Variant(FCodTerLay)})) {
    // A participant of the registry (flag 0) the import's participants do not hold keeps its code:
    // the row would otherwise lose its operator.
    if (FAltCodTerLay == 0) FCodTer = FCodTerLay;
    return;
  }
  FCodTer = t->FN("BDCODTER").AsInteger();
  FCNPJTer = TDAOFactory::CampoTexto(t, "BDCGCTER");
  TDAOFactory* wRef = nullptr;
  for (TDAOFactory* a : t->GetAggregates())
    if (a->ClassNameIs("TTERCEIRO_REFMGR") || UpperCase(a->GetDataSetName()) == "TBTERCEIRO_REF") wRef = a;
  if (wRef && wRef->SearchKey("BDCODTER", {Variant(FCodTer)})) FNomeTer = TDAOFactory::CampoTexto(wRef, "BDNOMETER");
  if (FNomeTer.empty()) FNomeTer = TDAOFactory::CampoTexto(t, "BDNOMETER");
}

void TImportacaoOperacaoCartao::SetRegistro() {
  if (!FDaoLancOpeCartao) throw Exception("Programador: o DAO das operações com cartão não foi definido.");
  if (!FDAOTerceiro && FAltCodTerLay == 1) {
    MessageDlgKVT("Faltou setar o DAO de Terceiros", mtWarning, {mbOK}, 0);
    return;
  }
  SetDadosTerceiros();
  TOKA_EMP_TMOVOPECARTAOMGR& d = *FDaoLancOpeCartao;
  // The key goes on from the company's own last one, so A, B, A gives A 1 and 2, B 1.
  FChaveLancamento = ++FSeqChave[FCodEmpLay];
  d.Append();
  d.SetCHAVE(FChaveLancamento);
  d.SetCODEMP(FCodEmpLay);
  if (FCodTer > 0) {
    d.SetCODTER(FCodTer);
    if (TField* f = d.FindField("BDNOMETER")) f->SetAsString(FNomeTer);
    if (TField* f = d.FindField("BDCNPJ")) f->SetAsString(DigitosCNPJ(FCNPJTer));
  }
  if (FAltCodTerLay >= 0)
    if (TField* f = d.FindField("BDALTCODTER")) f->SetAsInteger(FAltCodTerLay);
  d.SetREFERENCIA(FRefLay);
  d.SetVLRDEBITO(FVlrDebitoLay.ToDouble());
  d.SetVLRCREDITO(FVlrCreditoLay.ToDouble());
  d.Post();
}

}  // namespace escrita
