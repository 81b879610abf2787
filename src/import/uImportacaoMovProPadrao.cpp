/*
 * Turns the layout values of one product line into a posted row of the product manager. Values are
 * reset to "not given" (-1 or "#"), filled by the importer, and optionally replaced from a CFOP
 * exchange row. SetRegistro then checks them, appends the row and copies the given ones. Before
 * posting, InsertRegistro settles the order of the item line and numbers the product within it.
 * The numbering counters live as long as the object and are not touched by the reset.
 */
#include "import/uImportacaoMovProPadrao.h"

#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoMovProPadrao_ {
// True for anything above -1 in the scaled integer form: 0 and -0.50 count as given, -1 does not.
bool DadoMovPro(Currency v) { return v.Raw() > -Currency::cScale; }
// An empty text counts as given and is written; only "#" means absent.
bool TextoMovPro(const std::string& v) { return Trim(v) != "#"; }
}  // namespace uImportacaoMovProPadrao_

TImportacaoMovProPadrao::TImportacaoMovProPadrao(TComponent* prOwner) : TComponent(prOwner) {
  // The class is named because a virtual call made in a constructor does not reach an override in
  // a derived class.
  TImportacaoMovProPadrao::InicializaVariaveis();
}

void TImportacaoMovProPadrao::InicializaVariaveis() {
  // Origin 0 means not set, so after each reset the importer must set it again or SetRegistro
  // refuses the line.
  FOrigemLay = 0;
  FCodEmpLay = FChaveLay = FOrdemLay = FOrdemProLay = FCodNatLay = FModeloLay = -1;
  FCodProdArqLay = FDescProdLay = FCodigoEANLay = FEspecieLay = FSerieLay = FNrDocLay = "#";
  FQtdItemLay = -1.0;
  // A new amount field belongs in this list too; left out, it would carry the value of the
  // previous line into the next one.
  for (Currency* v : {&FVlrItemLay, &FVlrOriginalItemLay, &FVlrIPILay, &FVlrOriginalIPILay, &FVlrSTLay,
                      &FVlrOriginalSTLay, &FVlrDescLay, &FVlrDespAcessoriaLay, &FVlrFreteLay, &FVlrSeguroLay,
                      &FRedBCICMSLay, &FBCICMSLay, &FBCICMSRedLay, &FAliqICMSLay, &FVlrICMSLay, &FBCSTLay,
                      &FAliqSTLay, &FBCIPILay, &FAliqIPILay, &FBCPISLay, &FAliqPISLay, &FVlrPISLay, &FBCCOFINSLay,
                      &FAliqCOFINSLay, &FVlrCOFINSLay, &FFCPRetidoLay})
    *v = Currency(-1);
  FNovaLinha = false;
}

void TImportacaoMovProPadrao::SetDadosProcessoTrocaCFOP() {
  TDAOFactory* T = FDaoLancProdCFOPTrocada;
  if (!T || !T->Active() || T->IsEmpty()) return;
  const int wNova = TDAOFactory::CampoInteiro(T, "BDCODNATNOVA");
  // The replacement nature wins when above zero; otherwise the row's own nature is taken.
  FCodNatLay = wNova > 0 ? wNova : TDAOFactory::CampoInteiro(T, "BDCODNAT");
  auto wMoeda = [&](const char* c, Currency& prValor) {
    // A missing or null column keeps the amount already held.
    if (TField* f = T->FindField(c); f && !f->IsNull()) prValor = f->AsCurrency();
  };
  wMoeda("BDVLRORIGINALITEM", FVlrOriginalItemLay);
  wMoeda("BDVLRIPI", FVlrIPILay);
  // The IPI serves as the original until the next line finds a value of its own: 12.00 with a null
  // BDVLRORIGINALIPI gives 12.00 for both.
  FVlrOriginalIPILay = FVlrIPILay;
  wMoeda("BDVLRORIGINALIPI", FVlrOriginalIPILay);
  wMoeda("BDVLRST", FVlrSTLay);
  // No original column is read for the ST, so both amounts are equal and the check in SetRegistro
  // accepts them.
  FVlrOriginalSTLay = FVlrSTLay;
}

void TImportacaoMovProPadrao::SetRegistro(bool /*prTrocaGlobal*/, bool prImportaItens, bool /*prAtuCadastroProduto*/) {
  using namespace uImportacaoMovProPadrao_;
  // Must run before the checks and the copy, as it replaces the nature and amounts they use.
  if (FProcessoTrocaCFOP) SetDadosProcessoTrocaCFOP();
  if (FOrigemLay == 0 && !FProcessoTrocaCFOP) {
    MessageDlgKVT("Faltou setar a origem do produto(entrada/saída)", mtWarning, {mbOK}, 0);
    return;
  }
  const struct {
    Currency Valor, Original;
    const char* Mensagem;
  } cOriginais[] = {{FVlrItemLay, FVlrOriginalItemLay, "Faltou informar o valor original do item!"},
                    {FVlrIPILay, FVlrOriginalIPILay, "Faltou informar o valor original do IPI!"},
                    {FVlrSTLay, FVlrOriginalSTLay, "Faltou informar o valor original da ST!"}};
  // An amount given without its original stops the line, even an amount of 0. The first one
  // missing is reported and the others are not looked at.
  for (const auto& c : cOriginais)
    if (DadoMovPro(c.Valor) && c.Original == Currency(-1)) {
      MessageDlgKVT(c.Mensagem, mtWarning, {mbOK}, 0);
      return;
    }
  TOKA_EMP_TMOVPROPADRAOMGR* P = FDAOMovProd;
  if (!P) throw Exception("Importação das linhas de produto sem a tabela de destino.");
  // The origin and amount checks come before this, so a line they refuse leaves no open row
  // behind.
  P->Append();
  FNovaLinha = true;
  // Columns the manager lacks are skipped, so this one list of columns suits managers with
  // different tables.
  auto wPoe = [&](const char* c, const Variant& v) {
    if (TField* f = P->FindField(c)) f->SetAsVariant(v);
  };
  auto wMoeda = [&](const char* c, Currency v) {
    if (DadoMovPro(v)) wPoe(c, Variant(v));
  };
  auto wTexto = [&](const char* c, const std::string& v) {
    if (TextoMovPro(v)) wPoe(c, Variant(Trim(v)));
  };
  wPoe("BDCODEMP", Variant(FCodEmpLay));
  wPoe("BDCHAVE", Variant(FChaveLay));
  // The originals are written only above zero, unlike the amounts below, where a given 0 is
  // written as well.
  if (FVlrOriginalItemLay > Currency()) wPoe("BDVLRORIGINALITEM", Variant(FVlrOriginalItemLay));
  if (FVlrOriginalIPILay > Currency()) wPoe("BDVLRORIGINALIPI", Variant(FVlrOriginalIPILay));
  wTexto("BDDESCPROD", FDescProdLay);
  wTexto("BDCODPRODARQ", FCodProdArqLay);
  if (FQtdItemLay > -1.0) wPoe("BDQTDITEM", Variant(FQtdItemLay));
  wMoeda("BDVLRITEM", FVlrItemLay);
  wMoeda("BDVLRDESC", FVlrDescLay);
  wMoeda("BDVLRDESPACESSORIA", FVlrDespAcessoriaLay);
  wMoeda("BDREDBCICMS", FRedBCICMSLay);
  // The reduced base takes the place of the full one whenever given: 1000.00 with a reduced base
  // of 600.00 writes 600.00, and a reduced base of 0 writes 0.
  wMoeda("BDBCICMS", DadoMovPro(FBCICMSRedLay) ? FBCICMSRedLay : FBCICMSLay);
  wMoeda("BDBCST", FBCSTLay);
  wMoeda("BDBCIPI", FBCIPILay);
  wMoeda("BDALIQIPI", FAliqIPILay);
  wMoeda("BDVLRIPI", FVlrIPILay);
  wMoeda("BDBCPIS", FBCPISLay);
  wMoeda("BDALIQPIS", FAliqPISLay);
  wMoeda("BDVLRPIS", FVlrPISLay);
  wMoeda("BDBCCOFINS", FBCCOFINSLay);
  wMoeda("BDALIQCOFINS", FAliqCOFINSLay);
  wMoeda("BDVLRCOFINS", FVlrCOFINSLay);
  wMoeda("BDALIQICMS", FAliqICMSLay);
  wMoeda("BDALIQST", FAliqSTLay);
  wMoeda("BDVLRICMS", FVlrICMSLay);
  wMoeda("BDVLRST", FVlrSTLay);
  wMoeda("BDFCPRETIDO", FFCPRetidoLay);
  if (FCodNatLay > 0) wPoe("BDCODNAT", Variant(FCodNatLay));
  if (FModeloLay >= 0) wPoe("BDMODELO", Variant(FModeloLay));
  wTexto("BDESPECIE", FEspecieLay);
  wTexto("BDSERIE", FSerieLay);
  wTexto("BDNRDOC", FNrDocLay);
  wMoeda("BDVLRFRETE", FVlrFreteLay);
  wMoeda("BDVLRSEGURO", FVlrSeguroLay);
  wTexto("BDCODIGOEAN", FCodigoEANLay);
  // wPoe would pass over a missing column in silence; the origin may not be lost that way, so its
  // absence raises an exception.
  if (!P->FindField("BDORIGEMPROD"))
    throw Exception("Programador, o campo BDORIGEMPROD deve existir como campo virtual em todos os daos que são "
                    "dependentes do produto!");
  wPoe("BDORIGEMPROD", Variant(FOrigemLay));
  if (!P->GetHugeFileForTpIntegracao() && P->GetSessaoImp() == 0) wPoe("BDORDVINCPRO", Variant(++FOrdVincPro));
  // Has to precede the Post, because it fills BDORDEMPRO and BDORDEM on the row still being
  // inserted.
  InsertRegistro(prImportaItens);
  P->Post();
}

void TImportacaoMovProPadrao::InsertRegistro(bool prImportaItens) {
  TImportacaoItemLancamentoPadrao* W = FImportacaoItemPadrao;
  TOKA_EMP_TMOVPROPADRAOMGR* P = FDAOMovProd;
  // An order set by the importer is kept; only -1 makes the item line be looked for.
  if (prImportaItens && FOrdemLay == -1 && W && W->GetDAOItem()) {
    // The item line of the nature gives the order: found, or appended empty for the importer's
    // own record of the amounts.
    W->InicializaVariaveis();
    W->SetCodEmpLay(FCodEmpLay);
    W->SetChaveLay(FChaveLay);
    // Read from the row rather than the layout, as a layout nature of zero or less was never
    // written there.
    W->SetCodNatLay(TDAOFactory::CampoInteiro(P, "BDCODNAT"));
    W->SetSomenteCabecalho(true);
    W->SetRegistro(false, true, false, false);
    TLancamentoItemPadraoMGR* I = W->GetDAOItem();
    // An item row left open is posted before its key and order are taken.
    if (I->GetState() == sdInsertDAO || I->GetState() == sdEditDAO) I->Post();
    W->InsertKey();
    FOrdemLay = W->GetOrdemLancamento();
  }
  // Needs the final item order, so it follows the block above.
  FOrdemProLay = GetOrdemMovPro(FChaveLay, FOrdemLay);
  P->FieldByName("BDORDEMPRO").SetAsInteger(FOrdemProLay);
  P->FieldByName("BDORDEM").SetAsInteger(FOrdemLay);
}

// Counts products per key and order, each call using up a number: key 7 order 2 gives 1, then 2,
// while order 3 starts again at 1. The dot keeps key 1 order 23 apart from key 12 order 3.
int TImportacaoMovProPadrao::GetOrdemMovPro(int prChave, int prOrdem) {
  return ++FListaOrdemProd[std::to_string(prChave) + "." + std::to_string(prOrdem)];
}

}  // namespace escrita
