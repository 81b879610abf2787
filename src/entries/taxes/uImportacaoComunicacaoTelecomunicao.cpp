/*
 * Collects the values of one communication item through setters and turns them into one posted row
 * of the destination dataset. A caller hands over the dataset, fills the fields, calls SetRegistro
 * and then InicializaVariaveis before the next item, because SetRegistro does not clear what it
 * has written. Values still at their sentinel (-1, "#" or Null) leave their column untouched.
 */
#include "entries/taxes/uImportacaoComunicacaoTelecomunicao.h"

#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoComunicacaoTelecomunicao_ {

// Writes a column the dataset has (the import columns exist only in import mode).
void GravaSeExiste(TDAOFactory* prDao, const char* prCampo, const Variant& prValor) {
  if (TField* f = prDao->FindField(prCampo)) f->SetAsVariant(prValor);
}

}  // namespace uImportacaoComunicacaoTelecomunicao_

using namespace uImportacaoComunicacaoTelecomunicao_;

void TImportacaoComunicacaoTelecomunicao::InicializaVariaveis() {
  FCodEmp = FChave = FCodTer = FAltCodTer = FCodProd = FCodProdVinc = FTipoReceita = -1;
  FNomeTer = FCnpjTer = FCodProdArq = FDescProd = FCodTerminal = FCnpjDestino = "#";
  FQuantidade = FVlrSer = FVlrDesc = FBaseIcms = FAliqIcms = -1;
  FAltCodProd = Variant();
}

void TImportacaoComunicacaoTelecomunicao::SetRegistro() {
  if (!FDao) throw Exception("Importação dos itens de comunicação sem a tabela de destino.");
  // Without company or entry key the item belongs to no entry: nothing is appended.
  if (FCodEmp < 0 || FChave < 0) return;
  FDao->Append();
  FDao->SetCODEMP(FCodEmp);
  FDao->SetCHAVE(FChave);
  // operator[] creates the counter at 0, so the first item of an entry gets 1. For one company,
  // items of keys 10, 20, 10 get 1, 1, 2.
  const int wItem = ++FUltimoItem[{FCodEmp, FChave}];
  FDao->SetORDEMTEL(wItem);
  if (FTipoReceita >= 0) FDao->SetTIPORECEITA(FTipoReceita);
  if (FCodTerminal != "#") FDao->SetCODTERMINAL(Trim(FCodTerminal));
  if (FCnpjDestino != "#") FDao->SetCNPJDESTINO(Trim(FCnpjDestino));
  // Zero is a real amount here: 0 is stored, while the -1 sentinel leaves the column as Append
  // left it.
  if (FQuantidade > -1) FDao->SetQUANTIDADE(FQuantidade);
  if (FVlrSer > -1) FDao->SetVLRSER(FVlrSer);
  if (FVlrDesc > -1) FDao->SetVLRDESC(FVlrDesc);
  if (FBaseIcms > -1) FDao->SetBASEICMS(FBaseIcms);
  if (FAliqIcms > -1) FDao->SetALIQICMS(FAliqIcms);
  if (FCodProd >= 0) FDao->SetCODPROD(FCodProd);
  if (!FAltCodProd.IsNull()) GravaSeExiste(FDao, "BDALTCODPROD", FAltCodProd);
  if (FCodProdVinc >= 0) GravaSeExiste(FDao, "BDCODPRODVINC", Variant(FCodProdVinc));
  if (FCodProdArq != "#") GravaSeExiste(FDao, "BDCODSAIDA", Variant(FCodProdArq));
  if (FCodTer >= 0) FDao->SetCODTER(FCodTer);
  if (FAltCodTer >= 0) GravaSeExiste(FDao, "BDALTCODTER", Variant(FAltCodTer));
  if (FNomeTer != "#") GravaSeExiste(FDao, "BDNOMETER", Variant(FNomeTer));
  if (FCnpjTer != "#") GravaSeExiste(FDao, "BDCNPJ", Variant(FCnpjTer));
  if (FDescProd != "#") GravaSeExiste(FDao, "BDDESCPROD", Variant(FDescProd));
  // Staged rows carry their session number; rows outside staging with session 0 get a link order
  // instead, which keeps counting across entries.
  if (FDao->GetHugeFileForTpIntegracao()) {
    GravaSeExiste(FDao, "BDSESSAO", Variant(FDao->GetSessaoImp()));
  } else if (FDao->GetSessaoImp() == 0) {
    GravaSeExiste(FDao, "BDORDVINCPRO", Variant(++FOrdemVinculo));
    const std::string wTabela = FDao->GetTableName();
    if (wTabela == "OKA_EMP_TMOVENTTELCONV") GravaSeExiste(FDao, "BDORIGEMPROD", Variant(1));
    if (wTabela == "OKA_EMP_TMOVSAITELCONV") GravaSeExiste(FDao, "BDORIGEMPROD", Variant(2));
  }
  FDao->Post();
}

}  // namespace escrita
