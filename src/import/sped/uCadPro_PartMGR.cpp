// Product links of the suppliers: see the header.

#include "import/sped/uCadPro_PartMGR.h"

#include "platform/rtl/StrUtils.h"

namespace escrita {

TCadPro_PartMGR* TCadPro_PartMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                            bool prHugeFileForTpIntegracao) {
  const bool wSessao = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = TDAOFactory::CriaDAO<TCadPro_PartMGR>(prOwner, prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta",
                                                  "TBTCADPRO_PART", wSessao ? "TMP_TCADPRO_PART_TEMP" : "TCADPRO_PART", 0,
                                                  prIntegracao ? tpIntegracao : tpTable, "");
  if (wSessao) {
    w->ConfiguraHugeFileForTpIntegracao(2000);
    w->SetSessaoImp(w->GetSessaoHugeFile());
    w->SetCriarNodoTreeView(true);
    w->SetDescricaoTreeViewImportacao("Produtos por fornecedor");
  }
  return w;
}

TImportacaoCadPro_Part::TImportacaoCadPro_Part(TComponent* prOwner, TCadPro_PartMGR* prMgr)
    : TComponent(prOwner), FMgr(prMgr) {}

void TImportacaoCadPro_Part::InicializaVariaveis() {
  FCodEmp = FCodProd = FCodTer = 0;
  FCodProdEmpresa.clear();
  FCnpjFornecedor.clear();
  FIEFornecedor.clear();
  FNomeFornecedor.clear();
  FCodProdFornecedor.clear();
  FProdDescricao.clear();
}

void TImportacaoCadPro_Part::SetRegistro() {
  TDAOFactory* d = FMgr;
  d->Append();
  if (d->GetSessaoImp() > 0) d->FN("BDSESSAO").SetAsInteger(d->GetSessaoImp());
  if (FCodEmp > 0) d->FN("BDCODEMP").SetAsInteger(FCodEmp);
  d->FN("BDCODPROD").SetAsInteger(FCodProd);
  d->FN("BDCODTER").SetAsInteger(FCodTer);
  d->FN("BDCODENTRADA").SetAsString(Copy(FCodProdFornecedor, 1, 60));
  d->FN("BDDESCPRODBUSCA").SetAsString(Copy(FProdDescricao, 1, 250));
  d->FN("BDCODPRODEMP").SetAsString(Copy(FCodProdEmpresa, 1, 60));
  d->FN("BDCNPJFORNECEDOR").SetAsString(Copy(FCnpjFornecedor, 1, 18));
  d->FN("BDIEFORNECEDOR").SetAsString(Copy(FIEFornecedor, 1, 20));
  d->FN("BDNOMEFORNECEDOR").SetAsString(Copy(FNomeFornecedor, 1, 100));
  d->Post();
}

}  // namespace escrita
