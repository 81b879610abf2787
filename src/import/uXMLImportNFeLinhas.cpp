// The products of an NF-e into the product registry, and its product lines (with their item lines)
// under the header just written.
#include <string>
#include <vector>

#include "core/uTCADPRO_VINCDBMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "import/uImportacaoItemLancamentoEntrada.h"
#include "import/uImportacaoItemLancamentoSaida.h"
#include "import/uImportacaoLancamentoEntSai.h"
#include "import/uImportacaoMovProPadrao.h"
#include "import/uXMLImportNFe.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/ImportacaoCadProdutos.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uXMLImportNFeLinhas_ {

// The ICMS situation of a row: origin followed by the CST (a CSOSN alone), right-aligned in three.
std::string CSTICMSLinha(const std::string& prOrigem, const std::string& prCST, bool prOrigemSeCurto) {
  // Origin "0" with CST "60" gives "060". With CSOSN "102" the result is "102" either way: the
  // flag leaves the origin out, and without it "0102" is cut to its last three characters. Two
  // empty texts give "000".
  std::string w = (prOrigemSeCurto && prCST.size() > 2) ? prCST : prOrigem + prCST;
  if (w.size() > 3) w = w.substr(w.size() - 3);
  while (w.size() < 3) w = "0" + w;
  return w;
}

// Only the word TRUE counts, in any case and with blanks around it; "1", "S" and an empty text are
// false.
bool Verdade(const std::string& v) { return UpperCase(Trim(v)) == "TRUE"; }

}  // namespace uXMLImportNFeLinhas_

using namespace uXMLImportNFeLinhas_;

// Walks the file's product rows and hands each to the registry writer, filling the entry or the
// exit tax fields by FOrigemProduto. It moves the cursor of FCDSProdutos, which
// CarregaDAOLancamentoProduto walks again from the first row.
void TXMLImportNFe::CarregaDAOProdutos() {
  TClientDataSet* D = FCDSProdutos;
  if (!ImpCadProdutos || !D || D->IsEmpty()) return;
  // NF3e and NFCom entries keep no products of their own.
  if (FTipoNFe == tnEntrada && LancamentoEntradaDAO && !LancamentoEntradaDAO->IsEmpty()) {
    // The model comes from the row the entries manager stands on, so the note's header must be the
    // current row here. A blank or non-numeric model counts as 0 and lets the products through.
    const int wModelo = StrToIntDef(Trim(LancamentoEntradaDAO->CampoTexto("BDMODELO")), 0);
    if (wModelo == 62 || wModelo == 66) return;
  }
  for (D->First(); !D->Eof(); D->Next()) {
    TImportacaoCadProdutos* P = ImpCadProdutos;
    // Reset for each row, because some setters below run only under a condition and a value of the
    // previous product could otherwise remain.
    P->InicializaVariaveis();
    const std::string wDescricao = D->AsString("bdDESCRICAO");
    P->SetCodProdLay(D->AsString("bdCODPRO"));
    P->SetCodEmpLay(FCodEmp);
    P->SetDescProdLay(wDescricao);
    P->SetApelidoLay(CortaTextoUtf8(wDescricao, 30));
    P->SetApeUnimedLay(D->AsString("bdUN"));
    P->SetNCMProdLay(StrToIntDef(Trim(D->AsString("bdNCM")), 0));
    P->SetCodTipoLay(107);
    P->SetCodigoEANLay(D->AsString("bdEAN"));
    P->SetCodExLay(D->AsString("bdCodTipi"));
    P->SetOrigemProduto(FOrigemProduto);
    P->SetICMSSimplesNacionalLay(Verdade(D->AsString("bdICMSCST_SN")));
    // The participant's data go with the product only for entries, where the other party is the
    // supplier of the goods.
    if (FOrigemProduto == topEntrada) {
      P->SetCodTerLay(FCodTerNota);
      P->SetAltCodTerLay(FAltCodTer);
      P->SetCNPJTerLay(FCNPJTer);
      P->SetIETerLay(FIETer);
    }
    P->SetNUMDOCLay(std::to_string(FNumDoc));
    P->SetCSTICMSLay(CSTICMSLinha(D->AsString("bdICMSORICST"), D->AsString("bdICMSCST"), true));
    P->SetAliqICMSLay(D->AsCurrency("bdALIQICMS"));
    P->SetAliqICMSSTLay(D->AsCurrency("bdALIQST"));
    P->SetAliqIPILay(D->AsCurrency("bdALIQIPI"));
    // -1 stands for a blank or non-numeric situation, so that the valid code "00", which becomes
    // 0, is still passed on.
    const int wIPI = StrToIntDef(Trim(D->AsString("bdIPICST")), -1);
    if (FOrigemProduto == topEntrada) {
      P->SetCSTPISEntLay(D->AsString("bdPISCST"));
      P->SetAliqPISEntLay(D->AsCurrency("bdALIQPIS"));
      P->SetCSTCOFEntLay(D->AsString("bdCOFINSCST"));
      P->SetAliqCOFEntLay(D->AsCurrency("bdALIQCOFINS"));
      if (wIPI >= 0) P->SetCODEXPCSTIPIEntLay(wIPI);
    } else {
      P->SetCSTPISSaiLay(D->AsString("bdPISCST"));
      P->SetAliqPISLay(D->AsCurrency("bdALIQPIS"));
      P->SetCSTCOFSaiLay(D->AsString("bdCOFINSCST"));
      P->SetAliqCOFLay(D->AsCurrency("bdALIQCOFINS"));
      if (wIPI >= 0) P->SetCODEXPCSTIPISaiLay(wIPI);
      // Situation 03 is taxed by quantity, so the rate per unit replaces the percentage set just
      // above. These two lines must stay after the percentage setters, or the percentage would
      // win.
      if (Trim(D->AsString("bdPISCST")) == "03") P->SetAliqPISLay(D->AsCurrency("bdALIQPISQTD"));
      if (Trim(D->AsString("bdCOFINSCST")) == "03") P->SetAliqCOFLay(D->AsCurrency("bdALIQCOFINSQTD"));
    }
    P->SetALIQFCPLay(D->AsCurrency("bdALQFCP"));
    P->SetCFOPLAY(StrToIntDef(Trim(D->AsString("bdCFOP")), 0));
    // The registry holds only the products looked up: the company's product of the file's code is
    // also searched in the database, so a second run finds the product it registered.
    P->SetRegistro(true);
  }
}

// Writes a product line for each row of FCDSProdutos under the header FChaveNota, then settles the
// totals of the note. The header must exist already: without a positive key nothing is done. Each
// row is loaded into the writer, stored by SetRegistro, and tied to the registry's product; the
// sums gathered on the way feed the C100 update and DescontoNota after the loop.
void TXMLImportNFe::CarregaDAOLancamentoProduto(TImportacaoMovProPadrao* prImportacaoMovPro) {
  TImportacaoMovProPadrao* W = prImportacaoMovPro;
  TClientDataSet* D = FCDSProdutos;
  if (!W || !D || D->IsEmpty() || FChaveNota <= 0) return;
  // The side is told by comparing pointers: the writer is the entry one or it is treated as an
  // exit. The casts bring both to the same base type.
  const bool wEntrada = W == static_cast<TImportacaoMovProPadrao*>(ImportacaoMovProEnt);
  TOKA_EMP_TMOVPROPADRAOMGR* P = W->GetDAOMovProd();
  W->SetIsCBENEFSCLay(false);
  Currency wTotFrete, wTotSeguro, wTotFCPST, wTotAbatimento, wTotDescProd;
  auto wTotal = [&](const char* prCampo) {
    if (!FCDSTotais || FCDSTotais->IsEmpty()) return Currency();
    FCDSTotais->First();
    return FCDSTotais->AsCurrency(prCampo);
  };
  // On the last row the line takes what the note's total leaves over the other lines.
  auto wUltimaLinha = [&](Currency prValor, Currency prTotalNota, Currency prSoma) {
    // prSoma must already include the current row, so the callers add to the sum first. With a
    // freight of 10.00 over three rows of 3.33 the sum is 9.99, and the last row takes 3.33 + 0.01
    // = 3.34. Rows before the last keep their own value.
    if (D->GetRecNo() != D->RecordCount()) return prValor;
    if (RoundCurrency(prTotalNota, 2) == RoundCurrency(prSoma, 2)) return prValor;
    return prValor + (prTotalNota - prSoma);
  };
  // Texts cut to the characters of the line's columns.
  auto wCorta = [P](const char* prColuna, const std::string& prTexto) {
    // Without a product table, without the column, or with a column that has no size, the text
    // goes on uncut.
    TField* f = P ? P->FindField(prColuna) : nullptr;
    return f && f->Size() > 0 ? CortaTextoUtf8(prTexto, f->Size()) : prTexto;
  };
  for (D->First(); !D->Eof(); D->Next()) {
    W->InicializaVariaveis();
    W->SetCodEmpLay(FCodEmp);
    W->SetChaveLay(FChaveNota);
    // Nature of the line: the company's own entry of an own issue, otherwise the row's.
    const std::string c = Trim(D->AsString("bdCFOP"));
    if (FLancEntEmissaoPropria && wEntrada)
      W->SetCodNatLay(StrToIntDef(GetCFOP(c, true), 0));
    else
      W->SetCodNatLay(StrToIntDef(c, 0));
    // Product.
    W->SetCodProdArqLay(wCorta("BDCODPRODARQ", D->AsString("bdCODPRO")));
    W->SetDescProdArqLay(wCorta("BDDESCPROD", D->AsString("bdDESCRICAO")));
    W->SetCodigoEan(D->AsString("bdEAN"));
    W->SetApeUniMed(D->AsString("bdUN"));
    // Participant.
    W->SetOrigemProduto(wEntrada ? topEntrada : topSaida);
    W->SetNomeTerLay(wCorta("BDNOMETER", FNomeTer));
    W->SetCNPJTerLay(wCorta("BDCNPJTER", FCNPJTer));
    if (wEntrada) W->SetIETerLay(wCorta("BDIETER", FIETer));
    W->SetUFTerLay(FSiglaUFTer);
    // Situations.
    W->SetCSTICMSLay(CSTICMSLinha(D->AsString("bdICMSORICST"), D->AsString("bdICMSCST"), false));
    W->SetOrigemCST(D->AsString("bdICMSORICST"));
    W->SetCSTCOFLay(D->AsString("bdCOFINSCST"));
    W->SetCSTPISLay(D->AsString("bdPISCST"));
    // A blank IPI situation is not set at all, because converting it would give 0, which is a real
    // code.
    if (!Trim(D->AsString("bdIPICST")).empty()) W->SetCSTIPILay(StrToIntDef(Trim(D->AsString("bdIPICST")), 0));
    // Returned IPI on an entry row that names no situation gets 49; a situation in the file takes
    // precedence, and exits are left without one.
    if (D->AsCurrency("bdIPIDEVOL") > Currency() && Trim(D->AsString("bdIPICST")).empty() && wEntrada) W->SetCSTIPILay(49);
    // Quantities and amounts.
    W->SetMovFisicoLay("TRUE");
    W->SetQtdItemLay(D->AsCurrency("bdQUANT").ToDouble());
    W->SetVlrItemLay(D->AsCurrency("bdVLRPROD"));
    W->SetVlrDescLay(D->AsCurrency("bdVLRDESC"));
    W->SetVLRABATNTLay(D->AsCurrency("bdVLRABATNT"));
    W->SetVlrDespAcessoriaLay(D->AsCurrency("bdVLRDESPESAS"));
    W->SetRedBCICMSLay(D->AsCurrency("bdREDBCICMS"));
    W->SetBCPISLay(D->AsCurrency("bdBASEPIS"));
    W->SetBCSTLay(D->AsCurrency("bdBASEST"));
    W->SetBCIPILay(D->AsCurrency("bdBASEIPI"));
    W->SetBCCofinsLay(D->AsCurrency("bdBASECOFINS"));
    W->SetBCISSQNLay(D->AsCurrency("bdBASEISS"));
    W->SetBCICMSLay(D->AsCurrency("bdBASEICMS"));
    W->SetAliqICMSLay(D->AsCurrency("bdALIQICMS"));
    W->SetVlrICMSLay(D->AsCurrency("bdVLRICMS"));
    W->SetAliqPISLay(D->AsCurrency("bdALIQPIS"));
    W->SetAliqSTLay(D->AsCurrency("bdALIQST"));
    W->SetAliqIPILay(D->AsCurrency("bdALIQIPI"));
    W->SetAliqCofinsLay(D->AsCurrency("bdALIQCOFINS"));
    W->SetAliqISSQNLay(D->AsCurrency("bdALIQISS"));
    W->SetVlrPISLay(D->AsCurrency("bdVLRPIS"));
    W->SetVlrSTLay(D->AsCurrency("bdVLRST"));
    W->SetVlrIPILay(D->AsCurrency("bdVLRIPI"));
    W->SetVlrCofinsLay(D->AsCurrency("bdVLRCOFINS"));
    W->SetVlrISSQNLay(D->AsCurrency("bdVLRISS"));
    W->SetVLRFCPLay(D->AsCurrency("bdVLRFCP"));
    W->SetALQFCPLAY(D->AsCurrency("bdALQFCP"));
    W->SetBCFCPLAY(D->AsCurrency("bdBCFCP"));
    W->SetVlrPISSTLay(D->AsCurrency("bdVLRPISST"));
    W->SetVlrCofSTLay(D->AsCurrency("bdVLRCOFINSST"));
    // PIS and COFINS by quantity.
    W->SetPISCOFQTDLay("FALSE");
    // This block overrides the PIS and COFINS fields filled from the percentage columns, so it
    // must come after them. Each tax is judged alone: a base of 100 units at 0.50 with a value of
    // 50.00 replaces that tax's base, rate and value, while the other may keep its percentage.
    for (const auto& [wBase, wAliq, wValor, wPIS] :
         {std::tuple{"bdBASECOFINSQTD", "bdALIQCOFINSQTD", "bdVLRCOFINSQTD", false},
          std::tuple{"bdBASEPISQTD", "bdALIQPISQTD", "bdVLRPISQTD", true}}) {
      // Base, rate and value must all be above zero; if one is missing, the percentage figures
      // stay.
      if (D->AsCurrency(wBase) <= Currency() || D->AsCurrency(wAliq) <= Currency() || D->AsCurrency(wValor) <= Currency())
        continue;
      // The flag is shared by both taxes, so one of them by quantity is enough to turn it on.
      W->SetPISCOFQTDLay("TRUE");
      if (wPIS) {
        W->SetBCPISLay(D->AsCurrency(wBase));
        W->SetAliqPISLay(D->AsCurrency(wAliq));
        W->SetVlrPISLay(D->AsCurrency(wValor));
      } else {
        W->SetBCCofinsLay(D->AsCurrency(wBase));
        W->SetAliqCofinsLay(D->AsCurrency(wAliq));
        W->SetVlrCofinsLay(D->AsCurrency(wValor));
      }
    }
    // Running sums; the relieved ICMS goes into the discount when the side's writer says so.
    const bool wLeva = Verdade(D->AsString("BDLevaICMSDesoneradoNoDesconto"));
    // Added before wUltimaLinha is called for the freight, which expects a sum with the current
    // row in it.
    wTotFrete += D->AsCurrency("bdVLRFRETE");
    // With a discount of 5.00 and a relieved ICMS of 2.00 the row adds 7.00 to the sum
    // DescontoNota receives, or 5.00 when the relief does not go into the discount.
    if (wLeva) wTotDescProd += D->AsCurrency("bdVLRABATNT");
    W->SetLevaICMSDesoneradoNoDesconto(wLeva);
    wTotDescProd += D->AsCurrency("bdVLRDESC");
    wTotFCPST += D->AsCurrency("bdVLRFCPST");
    // Freight, FCP-ST and insurance add up to the note's.
    W->SetVlrFreteLay(wUltimaLinha(D->AsCurrency("bdVLRFRETE"), wTotal("bdVLRFRETENF"), wTotFrete));
    W->SetFCPRETIDOLay(wUltimaLinha(D->AsCurrency("bdVLRFCPST"), wTotal("bdVLRFCPSTNF"), wTotFCPST));
    wTotSeguro += D->AsCurrency("bdVLRSEGURO");
    W->SetVlrSeguroLay(wUltimaLinha(D->AsCurrency("bdVLRSEGURO"), wTotal("bdVLRSEGURONF"), wTotSeguro));
    W->SetTrataCST_060(true);
    W->SetUmAUm(false);
    W->SetNCM(StrToIntDef(Trim(D->AsString("bdNCM")), 0));
    W->SetCodEx(StrToIntDef(Trim(D->AsString("bdCodTipi")), 0));
    W->SetIPIDevolLay(D->AsCurrency("bdIPIDEVOL"));
    W->SetOrdemProOrigLay(D->AsInteger("bdORDEMPROORIG"));
    // Summed for every row, whether or not the relief also went into the discount, since it feeds
    // a separate total of the C100.
    wTotAbatimento += D->AsCurrency("bdVLRABATNT");
    W->SetDAOUnidadeMedida(nullptr);
    W->SetRegistro(true, true, false);
    // The line names the registry's product of the file's code.
    if (W->GetNovaLinha() && P && ProdutoDAO && ProdutoDAO->Active() &&
        ProdutoDAO->SearchKey("BDCODEMP;BDCODSAIDA", {Variant(FCodEmp), Variant(D->AsString("bdCODPRO"))}) &&
        P->FindField("BDCODPROD")) {
      // A blank, non-numeric or zero code is not written, so the line keeps the product it already
      // has.
      const int wProd = StrToIntDef(Trim(ProdutoDAO->CampoTexto("BDCODPROD")), 0);
      // The order numbers are read back from the writer after SetRegistro, and the four-part key
      // puts the cursor on the line just stored before it is edited.
      if (wProd > 0 && P->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDORDEMPRO",
                                    {Variant(FCodEmp), Variant(FChaveNota), Variant(W->GetOrdemLay()),
                                     Variant(W->GetOrdemProLay())})) {
        P->Edit();
        P->FieldByName("BDCODPROD").SetAsInteger(wProd);
        P->Post();
      }
    }
    // Done after each exit row, once the line and its product code are posted.
    if (!wEntrada) CheckWriteLancamentoSaida(false, false);
  }
  // The total has to be in the writer before AtualizaValoresC100 runs, and it is complete only
  // after the last row.
  W->SetVlrAbatimentoC100Lay(wTotAbatimento);
  W->AtualizaValoresC100();
  DescontoNota(W, wTotDescProd);
}

void TXMLImportNFe::DescontoNota(TImportacaoMovProPadrao* prImportacaoMovPro, Currency prDescontoProdutos) {
  const bool wEntrada = prImportacaoMovPro == static_cast<TImportacaoMovProPadrao*>(ImportacaoMovProEnt);
  TDAOFactory* H = wEntrada ? static_cast<TDAOFactory*>(LancamentoEntradaDAO) : LancamentoSaidaDAO;
  if (!H || !FCDSTotais || FCDSTotais->IsEmpty()) return;
  FCDSTotais->First();
  Currency D = FCDSTotais->AsCurrency("bdVLRDESCNF");
  const Currency P = prDescontoProdutos;
  // The part of the note's discount no line carries.
  if (RoundCurrency(P, 2) < RoundCurrency(D, 2)) D = D - P;
  // Without a discount on the note the header is not touched.
  if (D <= Currency()) return;
  if (!H->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveNota)})) return;
  // Read before the header's value is set to zero below, because the spreading needs the old value
  // as its base.
  const Currency V = H->FieldByName("BDVALORNOTA").AsCurrency();
  // Only when no row carried a discount are the items rewritten; otherwise the spreading would
  // reduce lines already discounted.
  if (P <= Currency()) {
    H->Edit();
    H->FieldByName("BDVALORNOTA").SetAsCurrency(Currency());
    H->Post();
    SetValoresDescontoItem(prImportacaoMovPro, FChaveNota, V, D);
    // The items have been rewritten in between, so the header is looked up again to make sure the
    // edit below lands on this note.
    H->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveNota)});
  }
  H->Edit();
  H->FieldByName("BDDESCONTONOTA").SetAsCurrency(D);
  // The column is optional in the table, hence FindField and the test instead of FieldByName.
  if (TField* f = H->FindField("BDDESCONTOAJUSTO")) f->SetAsString("TRUE");
  H->Post();
}

// Rewrites each item line of the entry prChave with its value after its share of the discount. It
// needs the note's value from before the header was zeroed, and returns without a change when the
// side has no item writer or manager.
void TXMLImportNFe::SetValoresDescontoItem(TImportacaoMovProPadrao* prImportacaoMovPro, int prChave, Currency prValorNota,
                                           Currency prDescontoNota) {
  const bool wEntrada = prImportacaoMovPro == static_cast<TImportacaoMovProPadrao*>(ImportacaoMovProEnt);
  TImportacaoItemLancamentoEntSai* wItem = wEntrada ? static_cast<TImportacaoItemLancamentoEntSai*>(ImportacaoItemEntrada)
                                                    : ImportacaoItemSaida;
  TLancamentoItemPadraoMGR* I = wEntrada ? static_cast<TLancamentoItemPadraoMGR*>(LancamentoItemEntradaDAO)
                                         : LancamentoItemSaidaDAO;
  if (!wItem || !I) return;
  struct TLinha {
    int Ordem, Nat;
    Currency Valor;
  };
  // The lines are copied first, because the second loop searches, edits and posts in the same
  // table and would disturb a walk over it.
  std::vector<TLinha> wLinhas;
  for (I->First(); !I->Eof(); I->Next())
    if (I->CampoInteiro("BDCODEMP") == FCodEmp && I->CampoInteiro("BDCHAVE") == prChave) {
      // The original nature is preferred when the column exists and is filled; otherwise the
      // current one is used.
      TField* n = I->FindField("BDCODNATORIGINAL");
      wLinhas.push_back({I->CampoInteiro("BDORDEM"), n && !n->IsNull() ? n->AsInteger() : I->CampoInteiro("BDCODNAT"),
                         I->FieldByName("BDVLRCONTAB").AsCurrency()});
    }
  // The lines add up to the note's value less its discount: the last one takes what the rounding of
  // the others leaves, either way.
  const Currency wAlvo = prValorNota - prDescontoNota;
  Currency wSoma;
  for (size_t k = 0; k < wLinhas.size(); ++k) {
    Currency a = TImportacaoItemLancamentoEntSai::GetDescontoNota(prDescontoNota, prValorNota, wLinhas[k].Valor);
    wSoma += a;
    // wSoma already holds this line's own amount. For a note of 100.00 with a discount of 10.00
    // the target is 90.00; if three lines come to 30.00, 30.00 and 29.99, the last gains 0.01 and
    // becomes 30.00.
    if (k + 1 == wLinhas.size()) a += wAlvo - wSoma;
    // A line no longer found is skipped, though its amount stays counted in wSoma.
    if (!I->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(FCodEmp), Variant(prChave), Variant(wLinhas[k].Ordem)})) continue;
    wItem->InicializaVariaveis();
    wItem->SetCodEmpLay(FCodEmp);
    wItem->SetChaveLay(prChave);
    wItem->SetCodNatLay(wLinhas[k].Nat);
    wItem->SetVlrContabLay(a);
    I->Edit();
    // The stored value is cleared before SetRegistro writes the discounted one held in the writer,
    // so the old amount is no longer in the row at that moment.
    I->FieldByName("BDVLRCONTAB").SetAsCurrency(Currency());
    I->Post();
    wItem->SetRegistro(false, false, false, false);
    if (!wEntrada) CheckWriteLancamentoSaida(false, false);
  }
}

}  // namespace escrita
