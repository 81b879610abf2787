// The products of an NF-e into the product registry, and its product lines (with their item lines)
// under the header just written.
#include <functional>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uYKTypes.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/nfe/uComplementosNF3eNFCom.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ImportacaoCadProdutos.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uXMLImportNFeLinhas_ {

// The ICMS situation of a row: origin followed by the CST (a CSOSN alone), right-aligned in three.
std::string CSTICMSLinha(const std::string& prOrigem, const std::string& prCST, bool prOrigemSeCurto) {
  std::string w = (prOrigemSeCurto && prCST.size() > 2) ? prCST : prOrigem + prCST;
  if (w.size() > 3) w = w.substr(w.size() - 3);
  while (w.size() < 3) w = "0" + w;
  return w;
}

bool Verdade(const std::string& v) { return UpperCase(Trim(v)) == "TRUE"; }

// The ICMS situation a supplier gives to goods whose ICMS-ST it withheld or that were under ST
// before: CST 10, 30, 60, 70 or a CSOSN 201, 202, 203 or 500.
bool CSTComST(const std::string& prCST) {
  const std::string c = Trim(prCST);
  if (c == "201" || c == "202" || c == "203" || c == "500") return true;
  return c == "10" || c == "30" || c == "60" || c == "70";
}

// The digits after the first of a nature code are all zero: the item gave no CFOP.
bool SemCFOP(const std::string& prCFOP) { return prCFOP.size() > 1 && prCFOP.substr(1) == "000000"; }

// A date of the row, -1 when it has none.
TDateTime DataLinhaOuNada(const Variant& prValor) { return prValor.IsNull() ? TDateTime(-1) : prValor.AsDateTime(); }

}  // namespace uXMLImportNFeLinhas_

using namespace uXMLImportNFeLinhas_;

int TXMLImportNFe::GETCFOPCoop(const std::string& prCFOP) {
  const std::string c = Trim(prCFOP);
  if (!c.empty() && c[0] == '6') return 6160000;
  if (!c.empty() && c[0] == '5') return 5160000;
  return StrToIntDef(c, 0);
}

int TXMLImportNFe::GetCodCBENEF(const std::string& prBDCBNEF, const std::string& prSiglaEmpresa) {
  const std::string c = Trim(prBDCBNEF);
  if (c.empty()) return -1;
  if (!prSiglaEmpresa.empty() && UpperCase(c.substr(0, 2)) != UpperCase(prSiglaEmpresa)) return -1;
  if (auto it = FOrdensCBENEF.find(c); it != FOrdensCBENEF.end()) return it->second;
  TTextoSQL w("SELECT FIRST 1 BDORDEM52 FROM OKA_BASE_TTABINFAD52 WHERE BDCODINFAD52 = ");
  w.Literal(c);
  w << " ORDER BY BDDATAINIVAL DESC";
  const auto l = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
  const int wOrdem = l.empty() || l[0][0].IsNull() ? -1 : l[0][0].AsInteger();
  FOrdensCBENEF.emplace(c, wOrdem);
  return wOrdem;
}

int TXMLImportNFe::AjustaCFOP(int prCFOP, bool prEntrada) const {
  const std::string n = std::to_string(prCFOP);
  const std::string wUF = UpperCase(Trim(FSiglaUFTer));
  const char p = wUF == "EX" ? (prEntrada ? '3' : '7') : wUF == FUFEmpresa ? (prEntrada ? '1' : '5') : (prEntrada ? '2' : '6');
  if (n.empty() || n[0] == p) return prCFOP;
  return StrToIntDef(std::string(1, p) + n.substr(1), prCFOP);
}

void TXMLImportNFe::LeOpcoesLinhas() {
  if (FOpcoesLinhasLidas) return;
  FOpcoesLinhasLidas = true;
  FVendaCoop = FICMSMono = FImportarValoresICMSSN = false;
  FCodEnqFed = 0;
  FSubstitutoST = false;
  FCalcSTImpSub = false;
  FSTRet = Currency();
  TTextoSQL w(
      "SELECT BDVENDACOOP, BDICMSMONO, BDIMPORTARVALORESICMSSN, BDCODENQFED, BDCALCSTIMPSUB, BDSTRET, BDREDBCICMSENT, "
      "BDREDBCICMSSAI, BDSUBSTRIB FROM TEMPRESAS WHERE BDCODEMP = ");
  w << FCodEmp;
  const auto l = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
  if (l.empty()) return;
  auto b = [](const Variant& v) { return !v.IsNull() && UpperCase(Trim(v.AsString())) == "TRUE"; };
  FVendaCoop = b(l[0][0]);
  FICMSMono = b(l[0][1]);
  FImportarValoresICMSSN = b(l[0][2]);
  FCodEnqFed = l[0][3].IsNull() ? 0 : l[0][3].AsInteger();
  FCalcSTImpSub = b(l[0][4]);
  FSTRet = l[0][5].IsNull() ? Currency() : l[0][5].AsCurrency();
  FRedBCICMSEnt = l[0][6].IsNull() ? Currency() : l[0][6].AsCurrency();
  FRedBCICMSSai = l[0][7].IsNull() ? Currency() : l[0][7].AsCurrency();
  FSubstitutoST = !l[0][8].IsNull() && l[0][8].AsInt64Def() == 1;
}

void TXMLImportNFe::AjustaItemLinha(TImportacaoMovProPadrao* prImportacaoMovPro, bool prEntrada) {
  TImportacaoMovProPadrao* W = prImportacaoMovPro;
  if (!W || !W->GetNovaLinha()) return;
  TLancamentoItemPadraoMGR* I = prEntrada ? static_cast<TLancamentoItemPadraoMGR*>(LancamentoItemEntradaDAO)
                                          : LancamentoItemSaidaDAO;
  // The item line of the line written (the manager stays on its header).
  if (I && I->Active() && !I->IsEmpty() &&
      I->NaLinhaDaChave("BDCODEMP;BDCHAVE;BDORDEM", {Variant(FCodEmp), Variant(FChaveNota), Variant(W->GetOrdemLay())}) &&
      PassarCFOP5(std::to_string(W->GetCodNatLay())))
    if (TField* f = I->FindField("BDPODECFOP"); f && (f->IsNull() || f->AsInteger() != 1)) {
      // (an item line of several product lines is marked by its first)
      I->Edit();
      f->SetAsInteger(1);
      I->Post();
    }
  // A Simples Nacional company that does not import the issuer's ICMS values.
  const bool wOptante = FCodEnqFed == 1 || FCodEnqFed == 2;
  if (!wOptante || FImportarValoresICMSSN || !NaturezaDAO || !NaturezaDAO->Active() ||
      !NaturezaDAO->SearchKey("BDCODNAT", {Variant(W->GetCodNatLay())}))
    return;
  TOKA_EMP_TMOVPROPADRAOMGR* P = W->GetDAOMovProd();
  if (!P || !P->FindField("BDREDBCICMS") ||
      !P->NaLinhaDaChave("BDCODEMP;BDCHAVE;BDORDEM;BDORDEMPRO",
                         {Variant(FCodEmp), Variant(FChaveNota), Variant(W->GetOrdemLay()), Variant(W->GetOrdemProLay())}))
    return;
  TField* u = NaturezaDAO->FindField("BDUTILIZAREDBCICMSNAT");
  TField* r = NaturezaDAO->FindField("BDREDBCICMSNAT");
  const Currency wRed = u && !u->IsNull() && Verdade(u->AsString()) ? (r && !r->IsNull() ? r->AsCurrency() : Currency())
                        : prEntrada                                ? FRedBCICMSEnt
                                                                   : FRedBCICMSSai;
  P->Edit();
  P->FieldByName("BDREDBCICMS").SetAsCurrency(wRed);
  P->Post();
}

Currency TXMLImportNFe::GetAliquotaSTSubstituido(Currency prAliqSTRet, int prNCM) {
  // The line's retained rate, else the company's, else its NCM's.
  if (prAliqSTRet != Currency()) return prAliqSTRet;
  if (FSTRet > Currency()) return FSTRet;
  if (DAONCM && DAONCM->SearchKey("BDNCMPROD", {Variant(prNCM)})) return DAONCM->FN("BDALIQICMSSTRET").AsCurrency();
  return Currency();
}

TXMLImportNFe::TSTSubstituido TXMLImportNFe::CalculaSTSubstituido(Currency prBCSTRet, Currency prAliquota,
                                                                 Currency prVlrProd) {
  const Currency Z, cCem(100);
  // A rate of 100 % or more leaves no part of the product outside the ST: nothing is substituted
  // (the formula would divide by 100 - rate).
  if (prAliquota >= cCem) return TSTSubstituido{};
  TSTSubstituido r;
  r.Aliquota = prAliquota;
  const Currency x = prBCSTRet * prAliquota / cCem;
  const Currency y = (prVlrProd - x) * cCem / (cCem - prAliquota);
  r.Base = RoundCurrency(prBCSTRet - y, 4);
  r.Valor = RoundCurrency(r.Base * prAliquota / cCem, 4);
  if (r.Valor <= Z) return TSTSubstituido{};
  return r;
}

void TXMLImportNFe::CarregaDAOProdutos() {
  TClientDataSet* D = FCDSProdutos;
  if (!ImpCadProdutos || !D || D->IsEmpty()) return;
  // NF3e and NFCom entries keep no products of their own.
  if (FTipoNFe == tnEntrada && LancamentoEntradaDAO && !LancamentoEntradaDAO->IsEmpty()) {
    const int wModelo = StrToIntDef(Trim(LancamentoEntradaDAO->CampoTexto("BDMODELO")), 0);
    if (wModelo == 62 || wModelo == 66) return;
  }
  // The note's model of energy or communication ("" for any other), the same for every product.
  const std::string wModeloEnergia = ModeloEnergiaComunicacao();
  for (D->First(); !D->Eof(); D->Next()) {
    TImportacaoCadProdutos* P = ImpCadProdutos;
    P->InicializaVariaveis();
    const std::string wDescricao = D->AsString("bdDESCRICAO"_cds);
    P->SetCodProdLay(D->AsString("bdCODPRO"_cds));
    P->SetCodEmpLay(FCodEmp);
    P->SetDescProdLay(wDescricao);
    P->SetApelidoLay(CortaTextoUtf8(wDescricao, 30));
    P->SetApeUnimedLay(TComplementosNF3eNFCom::UnidadeNF3e(wModeloEnergia, D->AsString("bdUN"_cds)));
    P->SetNCMProdLay(StrToIntDef(Trim(D->AsString("bdNCM"_cds)), 0));
    P->SetCodTipoLay(107);
    P->SetCodigoEANLay(D->AsString("bdEAN"_cds));
    P->SetCodExLay(D->AsString("bdCodTipi"_cds));
    // The registry keeps every product under the company's code alone (a supplier's code becomes the
    // company's product, as a company that keeps the products' own codes does): its row is the
    // company's own (2), as the SPED file's 0200 and the Sintegra file's 75 register it and as the
    // company's exits of it write it again; the entry side still picks the columns below.
    P->SetOrigemProduto(topSaida);
    P->SetICMSSimplesNacionalLay(Verdade(D->AsString("bdICMSCST_SN"_cds)));
    if (FOrigemProduto == topEntrada) {
      P->SetCodTerLay(FCodTerNota);
      P->SetAltCodTerLay(FAltCodTer);
      P->SetCNPJTerLay(FCNPJTer);
      P->SetIETerLay(FIETer);
    }
    P->SetNUMDOCLay(std::to_string(FNumDoc));
    P->SetCSTICMSLay(CSTICMSLinha(D->AsString("bdICMSORICST"_cds), D->AsString("bdICMSCST"_cds), true));
    P->SetAliqICMSLay(D->AsCurrency("bdALIQICMS"_cds));
    P->SetAliqICMSSTLay(D->AsCurrency("bdALIQST"_cds));
    P->SetAliqIPILay(D->AsCurrency("bdALIQIPI"_cds));
    const int wIPI = StrToIntDef(Trim(D->AsString("bdIPICST"_cds)), -1);
    if (FOrigemProduto == topEntrada) {
      P->SetCSTPISEntLay(D->AsString("bdPISCST"_cds));
      P->SetAliqPISEntLay(D->AsCurrency("bdALIQPIS"_cds));
      P->SetCSTCOFEntLay(D->AsString("bdCOFINSCST"_cds));
      P->SetAliqCOFEntLay(D->AsCurrency("bdALIQCOFINS"_cds));
      if (wIPI >= 0) P->SetCODEXPCSTIPIEntLay(wIPI);
    } else {
      P->SetCSTPISSaiLay(D->AsString("bdPISCST"_cds));
      P->SetAliqPISLay(D->AsCurrency("bdALIQPIS"_cds));
      P->SetCSTCOFSaiLay(D->AsString("bdCOFINSCST"_cds));
      P->SetAliqCOFLay(D->AsCurrency("bdALIQCOFINS"_cds));
      if (wIPI >= 0) P->SetCODEXPCSTIPISaiLay(wIPI);
      // The rate per unit when the situation is 03 or no percentage was given (a note read by key
      // shows its money rate beside a situation of 01 and a rate of 0).
      for (const auto& [wCST, wAliq, wQtd, wSetter] :
           {std::tuple{&"bdPISCST"_cds, &"bdALIQPIS"_cds, &"bdALIQPISQTD"_cds, &TImportacaoCadProdutos::SetAliqPISLay},
            std::tuple{&"bdCOFINSCST"_cds, &"bdALIQCOFINS"_cds, &"bdALIQCOFINSQTD"_cds, &TImportacaoCadProdutos::SetAliqCOFLay}})
        if (Trim(D->AsString(*wCST)) == "03" || D->AsCurrency(*wAliq) == Currency()) (P->*wSetter)(D->AsCurrency(*wQtd));
    }
    P->SetALIQFCPLay(D->AsCurrency("bdALQFCP"_cds));
    P->SetCFOPLAY(StrToIntDef(Trim(D->AsString("bdCFOP"_cds)), 0));
    // The registry holds only the products looked up: the company's product of the file's code is
    // also searched in the database, so a second run finds the product it registered.
    P->SetRegistro(true);
  }
}

void TXMLImportNFe::CarregaDAOLancamentoProduto(TImportacaoMovProPadrao* prImportacaoMovPro) {
  TImportacaoMovProPadrao* W = prImportacaoMovPro;
  TClientDataSet* D = FCDSProdutos;
  if (!W || !D || D->IsEmpty() || FChaveNota <= 0) return;
  const bool wEntrada = W == static_cast<TImportacaoMovProPadrao*>(ImportacaoMovProEnt);
  TOKA_EMP_TMOVPROPADRAOMGR* P = W->GetDAOMovProd();
  LeOpcoesLinhas();
  // The note's DIFAL total first: each line takes its share of it.
  SetDifalTotalNota(wEntrada);
  W->SetIsCBENEFSCLay(false);
  Currency wTotFrete, wTotSeguro, wTotFCPST, wTotAbatimento, wTotDescProd;
  // The kind of the note written (its own model: a row of the other side is no part of it).
  const int wModelo = FNodeNF_ide ? StrToIntDef(Trim(FNodeNF_ide->GetNodeValueByName_Str("mod")), 0) : 0;
  const bool wNF3e = wModelo == 66, wNFCom = wModelo == 62;
  const bool wVendaCooperado = !wEntrada && FVendaCoop && FNodeNF_ide &&
                               AnsiUpperCase(Trim(FNodeNF_ide->GetNodeValueByName_Str("natOp"))) == "VENDA PARA COOPERADO";
  int wCFOPAnterior = 0;
  // The unit the last line's search found: a line of the same unit, with the registry still on that
  // row (no row added, none read since, the same order; a run only adds units), takes it without a
  // search, and the registry stands where the search would leave it.
  struct {
    TDAOFactory* U = nullptr;
    std::string Sigla;
    int Codigo = 0, Linhas = -1;
    void Anota(TDAOFactory* prU, const std::string& prSigla) {
      U = prU;
      Sigla = prSigla;
      Codigo = prU->CampoInteiro("BDCODUNIMED"_dao);
      Linhas = prU->RecordCount();
    }
    bool Confere(TDAOFactory* prU, const std::string& prSigla) {
      return prU == U && prSigla == Sigla && Codigo > 0 && prU->GetState() == sdBrowserDAO && !prU->Eof() &&
             prU->RecordCount() == Linhas && prU->CampoInteiro("BDCODUNIMED"_dao) == Codigo &&
             prU->GetIndexFieldNamesProperty() == "BDAPEUNIMED";
    }
  } wUnidadeAchada;
  // The nature the plan gives a line without one, for the writer's side.
  auto wNaturezaPlano = [&]() {
    TField* f = FAcoesInconsistencia && FAcoesInconsistencia->Active() && !FAcoesInconsistencia->IsEmpty()
                    ? FAcoesInconsistencia->FindField(wEntrada ? "BDENTCFOPNCAD" : "BDSAICFOPNCAD")
                    : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
  };
  // The note's totals the lines share, read once (nothing below changes them).
  auto wTotal = [&](const TColunaCDS& prCampo) {
    if (!FCDSTotais || FCDSTotais->IsEmpty()) return Currency();
    FCDSTotais->First();
    return FCDSTotais->AsCurrency(prCampo);
  };
  const Currency wTotDescNF = wTotal("bdVLRDESCNF"_cds), wTotSTNF = wTotal("bdVLRSTNF"_cds),
                 wTotFreteNF = wTotal("bdVLRFRETENF"_cds), wTotFCPSTNF = wTotal("bdVLRFCPSTNF"_cds),
                 wTotSeguroNF = wTotal("bdVLRSEGURONF"_cds), wTotalNF = wTotal("bdVLRTOTALNF"_cds);
  // The import's period, when its dates were given: the same for every line.
  const int wRefIni = FEditDataIni && GetDataIniPeriodo().Value > 0 ? DateToRef(GetDataIniPeriodo()) : 0;
  const int wRefFim = FEditDataFin && GetDataFimPeriodo().Value > 0 ? DateToRef(GetDataFimPeriodo()) : 0;
  // On the last row the line takes what the note's total leaves over the other lines.
  auto wUltimaLinha = [&](Currency prValor, Currency prTotalNota, Currency prSoma) {
    if (D->GetRecNo() != D->RecordCount()) return prValor;
    if (RoundCurrency(prTotalNota, 2) == RoundCurrency(prSoma, 2)) return prValor;
    return prValor + (prTotalNota - prSoma);
  };
  // Texts cut to the characters of the line's columns.
  auto wCorta = [P](const TColunaDAO& prColuna, const std::string& prTexto) {
    TField* f = P ? P->FindField(prColuna) : nullptr;
    return f && f->Size() > 0 ? CortaTextoUtf8(prTexto, f->Size()) : prTexto;
  };
  // The participant's texts are the note's: each cut once for the column it goes to, again only
  // when the text, the line's column or its size is another.
  struct TCorteNota {
    const TField* Campo = nullptr;
    int Tamanho = 0;
    std::string Origem, Texto;
  };
  auto wCortaNota = [P](TCorteNota& prCorte, const TColunaDAO& prColuna, const std::string& prTexto) -> const std::string& {
    TField* f = P ? P->FindField(prColuna) : nullptr;
    if (!f || f->Size() <= 0) return prTexto;
    if (prCorte.Campo != f || prCorte.Tamanho != f->Size() || prCorte.Origem != prTexto) {
      prCorte.Texto = CortaTextoUtf8(prTexto, f->Size());
      prCorte.Origem = prTexto;
      prCorte.Campo = f;
      prCorte.Tamanho = f->Size();
    }
    return prCorte.Texto;
  };
  TCorteNota wNomeTer, wCNPJTer, wIETer;
  // The products dataset has every column read below (CriaCDSProduto defines them all).
  auto wMoedaLinha = [D](const TColunaCDS& prCampo) { return D->AsCurrency(prCampo); };
  std::vector<TCamposAliq_IBS_CBS_IS> wAliquotas;
  IniciaEnergiaComunicacao();
  // Only an NF3e or NFCom line has rows of its model below it.
  const bool wEnergiaComunicacao = !ModeloEnergiaComunicacao().empty();
  // The side's item manager, told each line whether its nature is an integrated service.
  auto* const wItensServico = dynamic_cast<TLancamentoItemEntSaiMGR*>(
      wEntrada ? static_cast<TDAOFactory*>(LancamentoItemEntradaDAO) : LancamentoItemSaidaDAO);
  for (D->First(); !D->Eof(); D->Next()) {
    W->InicializaVariaveis();
    W->SetCodEmpLay(FCodEmp);
    W->SetChaveLay(FChaveNota);
    // Nature of the line: the company's own entry of an own issue; on an NF3e or NFCom item without
    // CFOP the previous line's, the next line's that has one, the screen's or the plan's, with the
    // participant's first digit; otherwise the row's.
    const std::string c = Trim(D->AsString("bdCFOP"_cds));
    int wNat = 0;
    if (FLancEntEmissaoPropria && wEntrada) {
      wNat = StrToIntDef(GetCFOP(c, true), 0);
    } else if ((wNF3e || wNFCom) && SemCFOP(c)) {
      wNat = wCFOPAnterior >= 1 ? wCFOPAnterior : -1;
      if (wNat == -1) {
        const int wVolta = D->GetRecNo();
        for (D->Next(); !D->Eof(); D->Next()) {
          const std::string t = Trim(D->AsString("bdCFOP"_cds));
          if (!t.empty() && !SemCFOP(t)) {
            wNat = StrToIntDef(t, -1);
            break;
          }
        }
        for (D->First(); D->GetRecNo() < wVolta;) D->Next();
      }
      if (wNat == -1 && FCodNat > 0) wNat = FCodNat;
      if (wNat == -1 && wNaturezaPlano() > 0) wNat = wNaturezaPlano();
      wNat = AjustaCFOP(wNat == -1 ? StrToIntDef(c, 0) : wNat, wEntrada);
    } else {
      wNat = StrToIntDef(c, 0);
    }
    wCFOPAnterior = wNat;
    if (wVendaCooperado) wNat = GETCFOPCoop(std::to_string(wNat));
    W->SetCodNatLay(wNat);
    // Product (its code and unit read once for the line).
    const std::string wCodPro = D->AsString("bdCODPRO"_cds), wUnLida = D->AsString("bdUN"_cds);
    W->SetCodProdArqLay(wCorta("BDCODPRODARQ"_dao, wCodPro));
    W->SetDescProdArqLay(wCorta("BDDESCPROD"_dao, D->AsString("bdDESCRICAO"_cds)));
    W->SetCodigoEan(D->AsString("bdEAN"_cds));
    W->SetApeUniMed(wUnLida);
    // The code of the line's unit among the units the product registry holds (stored, or new in
    // this run under the code it keeps at the review), for the line's taxes as read.
    if (const std::string wUn = Trim(wUnLida); !wUn.empty() && ImpCadProdutos)
      if (TDAOFactory* U = ImpCadProdutos->GetDAOUnidadeMedida(); U && U->Active()) {
        if (wUnidadeAchada.Confere(U, wUn)) {
          W->SetCodUniMed(wUnidadeAchada.Codigo);
        } else if (U->SearchKey("BDAPEUNIMED", {Variant(wUn)}, loCaseInsensitive)) {
          W->SetCodUniMed(U->CampoInteiro("BDCODUNIMED"_dao));
          wUnidadeAchada.Anota(U, wUn);
        }
      }
    // Participant.
    W->SetOrigemProduto(wEntrada ? topEntrada : topSaida);
    W->SetNomeTerLay(wCortaNota(wNomeTer, "BDNOMETER"_dao, FNomeTer));
    W->SetCNPJTerLay(wCortaNota(wCNPJTer, "BDCNPJTER"_dao, FCNPJTer));
    if (wEntrada) W->SetIETerLay(wCortaNota(wIETer, "BDIETER"_dao, FIETer));
    W->SetUFTerLay(FSiglaUFTer);
    // Situations: none on an NFCom line the note gives without CST.
    const bool wSemCST = wNFCom && D->AsInteger("BDINDSEMCST"_cds) == 1;
    W->SetImportaProdutoSemCST(wSemCST);
    // The row's ICMS origin and situation, read once for the line.
    const std::string wOrigemLida = D->AsString("bdICMSORICST"_cds), wCSTLido = D->AsString("bdICMSCST"_cds);
    const std::string wCSTLinha = CSTICMSLinha(wOrigemLida, wCSTLido, false);
    if (!wSemCST) {
      W->SetCSTICMSLay(wCSTLinha);
      W->SetOrigemCST(wOrigemLida);
      W->SetCSTCOFLay(D->AsString("bdCOFINSCST"_cds));
      W->SetCSTPISLay(D->AsString("bdPISCST"_cds));
      const std::string wCSTIPI = Trim(D->AsString("bdIPICST"_cds));
      if (!wCSTIPI.empty()) W->SetCSTIPILay(StrToIntDef(wCSTIPI, 0));
      if (D->AsCurrency("bdIPIDEVOL"_cds) > Currency() && wCSTIPI.empty() && wEntrada) W->SetCSTIPILay(49);
    }
    // Goods under ICMS-ST bought for resale (the supplier's x403/x404/x405 booked as 1403 or 2403) by
    // a company that is not the substitute: the ICMS was charged before by substitution (CST 60) and
    // the supplier's own ICMS is no credit of the company. Its exempt/other split stays the one of the
    // supplier's situation, as the same note read from the company's files has it.
    auto* const wEntradaW = dynamic_cast<TImportacaoMovProEnt*>(W);
    const bool wCompraST = wEntradaW && !wSemCST && wEntrada && !FLancEntEmissaoPropria && !FSubstitutoST &&
                           (wNat / 1000 == 1403 || wNat / 1000 == 2403) && CSTComST(wCSTLido);
    if (wCompraST) wEntradaW->SetCSTCompraSTLay(CSTICMSLinha(wOrigemLida, "60", false));
    // Quantities and amounts.
    W->SetMovFisicoLay("TRUE");
    W->SetQtdItemLay(D->AsCurrency("bdQUANT"_cds).ToDouble());
    W->SetVlrItemLay(wNFCom ? RoundCurrency(D->AsCurrency("bdQUANT"_cds) * D->AsCurrency("BDVLRITEM"_cds), 4)
                            : D->AsCurrency("bdVLRPROD"_cds));
    W->SetVlrDescLay(D->AsCurrency("bdVLRDESC"_cds));
    Currency wAbatimento = D->AsCurrency("bdVLRABATNT"_cds) + (wNF3e ? wTotDescNF : Currency());
    W->SetVLRABATNTLay(wAbatimento);
    W->SetVlrDespAcessoriaLay(D->AsCurrency("bdVLRDESPESAS"_cds));
    const std::string wCSTICMS = Trim(wCSTLido);
    if (!wNF3e || wCSTICMS.substr(0, 2) == "20") W->SetRedBCICMSLay(D->AsCurrency("bdREDBCICMS"_cds));
    W->SetBCPISLay(D->AsCurrency("bdBASEPIS"_cds));
    W->SetBCSTLay(D->AsCurrency("bdBASEST"_cds));
    W->SetBCIPILay(D->AsCurrency("bdBASEIPI"_cds));
    W->SetBCCofinsLay(D->AsCurrency("bdBASECOFINS"_cds));
    W->SetBCISSQNLay(D->AsCurrency("bdBASEISS"_cds));
    // IBS, CBS and IS: each value from the row's column of its name.
    auto wTexto = [D](const TColunaCDS& prCampo) { return Trim(D->AsString(prCampo)); };
    W->SetIBS_CBS_DESCCLASSTRIBLay(wTexto("BDIBS_CBS_CODCCLASSTRIB"_cds));
    W->SetIBS_CBS_CST(wTexto("BDIBS_CBS_CST"_cds));
#define NFE_LINHA_IBS_CBS(Nome) W->Set##Nome(wMoedaLinha("BD" #Nome ""_cds));
    MOVPRO_IBS_CBS(NFE_LINHA_IBS_CBS)
#undef NFE_LINHA_IBS_CBS
    W->SetIBS_PRES_COD_CRED(wTexto("BDIBS_PRES_COD_CRED"_cds));
    W->SetCBS_PRES_COD_CRED(wTexto("BDCBS_PRES_COD_CRED"_cds));
    W->SetIS_CODCCLASSTRIB(wTexto("BDIS_CODCCLASSTRIB"_cds));
    W->SetIS_UN_TRIB(wTexto("BDIS_UN_TRIB"_cds));
    // ICMS: the Simples Nacional credit of the issuer, the monophasic ICMS retained earlier, or the
    // line's own.
    if (wEntrada && (FUFEmpresa == "SP" || FUFEmpresa == "RS") && (FCodEnqFed == 3 || FImportarValoresICMSSN) &&
        D->AsCurrency("BDCREDSN"_cds) != Currency() && D->AsCurrency("BDVLRCREDICMSSN"_cds) != Currency()) {
      W->SetBCICMSLay(D->AsCurrency("bdVLRPROD"_cds));
      W->SetAliqICMSLay(D->AsCurrency("BDCREDSN"_cds));
      W->SetVlrICMSLay(D->AsCurrency("BDVLRCREDICMSSN"_cds));
    } else if (wEntrada && FICMSMono && (wCSTICMS == "061" || wCSTICMS.substr(0, 2) == "61")) {
      W->SetBCICMSLay(D->AsCurrency("BDBCICMSMONORETANT"_cds));
      W->SetAliqICMSLay(D->AsCurrency("BDALIQICMSMONORETANT"_cds));
      W->SetVlrICMSLay(D->AsCurrency("BDVLRICMSMONORETANT"_cds));
    } else {
      W->SetBCICMSLay(D->AsCurrency("bdBASEICMS"_cds));
      W->SetAliqICMSLay(D->AsCurrency("bdALIQICMS"_cds));
      W->SetVlrICMSLay(D->AsCurrency("bdVLRICMS"_cds));
    }
    W->SetAliqPISLay(D->AsCurrency("bdALIQPIS"_cds));
    W->SetAliqSTLay(D->AsCurrency("bdALIQST"_cds));
    W->SetAliqIPILay(D->AsCurrency("bdALIQIPI"_cds));
    W->SetAliqCofinsLay(D->AsCurrency("bdALIQCOFINS"_cds));
    W->SetAliqISSQNLay(D->AsCurrency("bdALIQISS"_cds));
    W->SetVlrPISLay(D->AsCurrency("bdVLRPIS"_cds));
    if (wNF3e) {
      W->SetVlrSTLay(D->AsCurrency("bdVLRST"_cds) + wTotSTNF);
    } else {
      W->SetVlrSTLay(D->AsCurrency("bdVLRST"_cds));
      W->SetTpOp(Trim(D->AsString("BDTPOP"_cds)));
    }
    W->SetVlrIPILay(D->AsCurrency("bdVLRIPI"_cds));
    W->SetVlrCofinsLay(D->AsCurrency("bdVLRCOFINS"_cds));
    W->SetVlrISSQNLay(D->AsCurrency("bdVLRISS"_cds));
    W->SetVLRFCPLay(D->AsCurrency("bdVLRFCP"_cds));
    W->SetALQFCPLAY(D->AsCurrency("bdALQFCP"_cds));
    W->SetBCFCPLAY(D->AsCurrency("bdBCFCP"_cds));
    W->SetVlrPISSTLay(D->AsCurrency("bdVLRPISST"_cds));
    W->SetVlrCofSTLay(D->AsCurrency("bdVLRCOFINSST"_cds));
    W->SetSomaPISST(D->AsInteger("BDSOMAPISST"_cds));
    W->SetSomaCOFINSST(D->AsInteger("BDSOMACOFINSST"_cds));
    // The batch and medicine values, read back by the batch (C173) step.
    W->SetNrLoteLay(Trim(D->AsString("bdNrLote"_cds)));
    W->SetQtdLoteLay(D->AsCurrency("BDQtdItem"_cds).ToDouble());
    W->SetDtFabMedLay(DataLinhaOuNada(D->Value("BDDtFabMed"_cds)));
    W->SetDtValMedLay(DataLinhaOuNada(D->Value("bdDtValMed"_cds)));
    W->SetVlrMaxMedLay(D->AsCurrency("bdVlrMaxMed"_cds));
    // PIS and COFINS by quantity.
    W->SetPISCOFQTDLay("FALSE");
    for (const auto& [wBase, wAliq, wValor, wPIS] :
         {std::tuple{&"bdBASECOFINSQTD"_cds, &"bdALIQCOFINSQTD"_cds, &"bdVLRCOFINSQTD"_cds, false},
          std::tuple{&"bdBASEPISQTD"_cds, &"bdALIQPISQTD"_cds, &"bdVLRPISQTD"_cds, true}}) {
      if (D->AsCurrency(*wBase) <= Currency() || D->AsCurrency(*wAliq) <= Currency() || D->AsCurrency(*wValor) <= Currency())
        continue;
      W->SetPISCOFQTDLay("TRUE");
      if (wPIS) {
        W->SetBCPISLay(D->AsCurrency(*wBase));
        W->SetAliqPISLay(D->AsCurrency(*wAliq));
        W->SetVlrPISLay(D->AsCurrency(*wValor));
      } else {
        W->SetBCCofinsLay(D->AsCurrency(*wBase));
        W->SetAliqCofinsLay(D->AsCurrency(*wAliq));
        W->SetVlrCofinsLay(D->AsCurrency(*wValor));
      }
    }
    // Running sums; the relieved ICMS goes into the discount when the side's writer says so.
    const bool wLeva = Verdade(D->AsString("BDLevaICMSDesoneradoNoDesconto"_cds));
    wTotFrete += D->AsCurrency("bdVLRFRETE"_cds);
    if (wLeva) wTotDescProd += D->AsCurrency("bdVLRABATNT"_cds);
    W->SetLevaICMSDesoneradoNoDesconto(wLeva);
    wTotDescProd += D->AsCurrency("bdVLRDESC"_cds);
    wTotFCPST += D->AsCurrency("bdVLRFCPST"_cds);
    // Freight, FCP-ST and insurance add up to the note's.
    W->SetVlrFreteLay(wUltimaLinha(D->AsCurrency("bdVLRFRETE"_cds), wTotFreteNF, wTotFrete));
    W->SetFCPRETIDOLay(wUltimaLinha(D->AsCurrency("bdVLRFCPST"_cds), wTotFCPSTNF, wTotFCPST));
    wTotSeguro += D->AsCurrency("bdVLRSEGURO"_cds);
    W->SetVlrSeguroLay(wUltimaLinha(D->AsCurrency("bdVLRSEGURO"_cds), wTotSeguroNF, wTotSeguro));
    W->SetTrataCST_060(!wCompraST);
    // The item line of a service taxed by ISSQN inside the note takes the integrated-service nature.
    if (wItensServico) wItensServico->SetIsCFOPServicoIntegrado(IsNFeComServico(wNat));
    W->SetUmAUm(false);
    const int wNCM = StrToIntDef(Trim(D->AsString("bdNCM"_cds)), 0);
    W->SetNCM(wNCM);
    W->SetCodEx(StrToIntDef(Trim(D->AsString("bdCodTipi"_cds)), 0));
    W->SetIPIDevolLay(D->AsCurrency("bdIPIDEVOL"_cds));
    W->SetOrdemProOrigLay(D->AsInteger("bdORDEMPROORIG"_cds));
    W->SetCodCest(Trim(D->AsString("BDCEST"_cds)));
    W->SetImpostoImportacaoLay(wMoedaLinha("BDSOMAIIVLRCONT"_cds));
    W->SetVlrAFRMMLay(wMoedaLinha("BDVLRAFRMM"_cds));
    // Effective ICMS, ST and FCP retained earlier, monophasic ICMS, presumed credit: each from the
    // row's column of the same name.
    for (const auto& [wSetter, wColuna] :
         std::initializer_list<std::pair<void (TImportacaoMovProPadrao::*)(Currency), const TColunaCDS*>>{
             {&TImportacaoMovProPadrao::SetBCICMSEFETLay, &"BDBCICMSEFET"_cds},
             {&TImportacaoMovProPadrao::SetALIQICMSEFETLay, &"BDALIQICMSEFET"_cds},
             {&TImportacaoMovProPadrao::SetVLRICMSEFETLay, &"BDVLRICMSEFET"_cds},
             {&TImportacaoMovProPadrao::SetBCICMSSTRETLay, &"BDBCICMSSTRET"_cds},
             {&TImportacaoMovProPadrao::SetALIQIMCSSTRETLay, &"BDALIQIMCSSTRET"_cds},
             {&TImportacaoMovProPadrao::SetVLRICMSSTRETLay, &"BDVLRICMSSTRET"_cds},
             {&TImportacaoMovProPadrao::SetBCFCPSTRETLay, &"BDBCFCPSTRET"_cds},
             {&TImportacaoMovProPadrao::SetALIQFCPSTRETLay, &"BDALIQFCPSTRET"_cds},
             {&TImportacaoMovProPadrao::SetVLRFCPSTRETLay, &"BDVLRFCPSTRET"_cds},
             {&TImportacaoMovProPadrao::SetBCICMSMonoLay, &"BDBCICMSMONO"_cds},
             {&TImportacaoMovProPadrao::SetAliqICMSMonoLay, &"BDALIQICMSMONO"_cds},
             {&TImportacaoMovProPadrao::SetVlrICMSMonoLay, &"BDVLRICMSMONO"_cds},
             {&TImportacaoMovProPadrao::SetBCICMSMonoRetLay, &"BDBCICMSMONORET"_cds},
             {&TImportacaoMovProPadrao::SetAliqICMSMonoRetLay, &"BDALIQICMSMONORET"_cds},
             {&TImportacaoMovProPadrao::SetVlrICMSMonoRetLay, &"BDVLRICMSMONORET"_cds},
             {&TImportacaoMovProPadrao::SetBCICMSMonoDifLay, &"BDBCICMSMONODIF"_cds},
             {&TImportacaoMovProPadrao::SetAliqICMSMonoDifLay, &"BDALIQICMSMONODIF"_cds},
             {&TImportacaoMovProPadrao::SetVlrICMSMonoDifLay, &"BDVLRICMSMONODIF"_cds},
             {&TImportacaoMovProPadrao::SetBCICMSMonoRetAntLay, &"BDBCICMSMONORETANT"_cds},
             {&TImportacaoMovProPadrao::SetAliqICMSMonoRetAntLay, &"BDALIQICMSMONORETANT"_cds},
             {&TImportacaoMovProPadrao::SetVlrICMSMonoRetAntLay, &"BDVLRICMSMONORETANT"_cds},
             {&TImportacaoMovProPadrao::SetALIQCREDPRESUMIDOLay, &"BDALIQCREDPRESUMIDO"_cds},
             {&TImportacaoMovProPadrao::SetVLRCREDPRESUMIDOLay, &"BDVLRCREDPRESUMIDO"_cds},
             {&TImportacaoMovProPadrao::SetVlrICMSSTDesoneradoLay, &"BDVLRICMSSTDESON"_cds}})
      (W->*wSetter)(D->AsCurrency(*wColuna));
    // Substituted ST of an entry line, for a company that computes it.
    if (wEntrada && FCalcSTImpSub) {
      const TSTSubstituido st = CalculaSTSubstituido(
          wMoedaLinha("BDBCICMSSTRET"_cds),
          GetAliquotaSTSubstituido(wMoedaLinha("BDALIQIMCSSTRET"_cds), wNCM),
          D->AsCurrency("bdVLRPROD"_cds));
      W->SetBCSTSUBSTITUIDOLay(st.Base);
      W->SetALIQSTSUBSTITUIDOLay(st.Aliquota);
      W->SetVLRSTSUBSTITUIDOLay(st.Valor);
    }
    // An entry line of CST 060 without the ST withheld earlier is marked as having no ST group.
    if (wEntrada && wMoedaLinha("BDBCICMSSTRET"_cds) == Currency() && wMoedaLinha("BDVLRICMSSTRET"_cds) == Currency() &&
        wCSTLinha == "060")
      ImportacaoMovProEnt->SetTIPO2134Lay(tdrcstNaoPossuiTagSt);
    // The import's period, when its dates were given.
    if (wRefIni) W->SetRefImp(wRefIni);
    if (wRefFim) W->SetRefFim(wRefFim);
    // Simples Nacional rate and credit, presumed credit, relief.
    W->SetAliqSN(D->AsCurrency("BDCREDSN"_cds));
    W->SetCODCREDPRESLay(GetCodCBENEF(D->AsString("BDCODCREDPRES"_cds), FUFEmpresa));
    if (FEmpresaSpedNormal || D->AsCurrency("BDCREDSN"_cds) > Currency()) W->SetVLRCREDICMSSN(D->AsCurrency("BDVLRCREDICMSSN"_cds));
    const int wMotivo = D->AsInteger("BDMOTDESONERACAO"_cds);
    W->SetMOTDESONERACAOLay(wMotivo);
    W->SetMotivoDesoneracaoSTLay(D->AsInteger("BDMOTICMSSTDESON"_cds));
    const std::string wCBNEF = D->AsString("BDCBNEF"_cds);
    const int wCodCBNEF = GetCodCBENEF(wCBNEF, "");
    W->SetCBNEF(wCodCBNEF);
    W->SetCBNEFDESC(Trim(wCBNEF));
    // Santa Catarina: a relief of reason 9 with a benefit code of the table is the line's benefit, no
    // rebate of the line (the note's discount becomes the other lines' rebates).
    if (FUFEmpresa == "SC" && wMotivo == 9 && wCodCBNEF >= 1) {
      W->SetVlrCBENEFLay(D->AsCurrency("BDVLRCBENEF"_cds).ToDouble());
      wAbatimento = Currency();
      W->SetVLRABATNTLay(wAbatimento);
      W->SetIsCBENEFSCLay(true);
    } else {
      W->SetVlrCBENEFLay(0.0);
    }
    wTotAbatimento += wAbatimento;
    // A CSOSN of the issuer is looked up as such (300, 400 and 500 are also origin-and-CST codes).
    if (wEntrada) ImportacaoMovProEnt->SetICMSSimplesNacionalLay(Verdade(D->AsString("bdICMSCST_SN"_cds)));
    W->SetcClassLay(Trim(D->AsString("BDCCLASS"_cds)));
    W->SetindDevolucao(Trim(D->AsString("BDINDDEVOLUCAO"_cds)));
    // The line's share of the note's DIFAL (none on NFCom notes).
    if (P)
      P->SetDescontoIcmsDifal(wNFCom ? Currency()
                                     : GetDescontoIcmsDifalLinha(GetValorContabilProduto(D), wTotalNF,
                                                                 FvlrDifalTotal));
    W->SetDAOUnidadeMedida(nullptr);
    W->SetRegistro(true, true, false);
    AjustaItemLinha(W, wEntrada);
    SetDadosC173(W);
    SetDadosC177(W);
    if (wEntrada) SetAjusteAutomaticoLinha();
    // The item order of the header's first line of this nature (the IBS/CBS rows are ordered by it).
    FListaOrdensItem.emplace(ChaveOrdemItem(wEntrada, FChaveNota, c), W->GetOrdemLay());
    // The line names the registry's product of the file's code. The registry manager holds the
    // products looked up since its last stored one: an earlier stored product of the note is read
    // from the database (else only the note's last stored product named its line).
    if (W->GetNovaLinha() && P && ProdutoDAO && P->FindField("BDCODPROD")) {
      int wProd = 0;
      if (ProdutoDAO->Active() &&
          ProdutoDAO->SearchKey("BDCODEMP;BDCODSAIDA", {Variant(FCodEmp), Variant(wCodPro)})) {
        wProd = StrToIntDef(Trim(ProdutoDAO->CampoTexto("BDCODPROD")), 0);
      } else {
        TTextoSQL s("SELECT FIRST 1 BDCODPROD FROM TCADPRO_VINC WHERE BDCODEMP = ");
        s << FCodEmp << " AND BDCODSAIDA = ";
        s.Literal(wCodPro);
        s << " ORDER BY BDCODPROD";
        const Variant v = ProdutoDAO->Conexao().ValorSQL(s.Texto());
        wProd = v.IsNull() ? 0 : StrToIntDef(Trim(v.AsString()), 0);
      }
      // The product line just written is the row the manager stands on (its key): no search.
      if (wProd > 0 && P->NaLinhaDaChave("BDCODEMP;BDCHAVE;BDORDEM;BDORDEMPRO",
                                         {Variant(FCodEmp), Variant(FChaveNota), Variant(W->GetOrdemLay()),
                                          Variant(W->GetOrdemProLay())})) {
        P->Edit();
        P->FieldByName("BDCODPROD").SetAsInteger(wProd);
        P->Post();
      }
    }
    if (wEnergiaComunicacao) LinhaEnergiaComunicacao(W, wEntrada);
    // A service line of a conjugated note also becomes a service entry.
    LancaServicoDaLinha(W, wNat);
    if (!wEntrada) CheckWriteLancamentoSaida(false, false);
    const bool wLinhaEscrita =
        P && P->NaLinhaDaChave("BDCODEMP;BDCHAVE;BDORDEM;BDORDEMPRO",
                               {Variant(FCodEmp), Variant(FChaveNota), Variant(W->GetOrdemLay()), Variant(W->GetOrdemProLay())});
    // The product's service type: that of the nature written on the line (1 when it gives none).
    if (TField* n = wLinhaEscrita ? P->FindField("BDCODNAT"_dao) : nullptr;
        n && !n->IsNull() && NaturezaDAO && ProdutoDAO && ProdutoDAO->FindField("BDCODTIPOSER") &&
        NaturezaDAO->SearchKey("BDCODNAT", {Variant(n->AsInteger())}) &&
        ProdutoDAO->SearchKey("BDCODEMP;BDCODSAIDA", {Variant(FCodEmp), Variant(wCodPro)})) {
      TField* t = NaturezaDAO->FindField("BDCODTIPOSER");
      const int wTipo = t && !t->IsNull() && t->AsInteger() != 0 ? t->AsInteger() : 1;
      if (ProdutoDAO->FieldByName("BDCODTIPOSER").IsNull() || ProdutoDAO->FieldByName("BDCODTIPOSER").AsInteger() != wTipo) {
        ProdutoDAO->Edit();
        ProdutoDAO->FieldByName("BDCODTIPOSER").SetAsInteger(wTipo);
        ProdutoDAO->Post();
      }
    }
    // The line's IBS, CBS and IS rates, for the item lines after the last product line.
    TCamposAliq_IBS_CBS_IS a;
    a.FCodEmp = FCodEmp;
    a.FChave = FChaveNota;
    a.FOrdem = W->GetOrdemLay();
    a.FCodNat = wNat;
    if (wLinhaEscrita) {
      auto m = [P](const TColunaDAO& prCampo) {
        TField* f = P->FindField(prCampo);
        return f && !f->IsNull() ? f->AsCurrency() : Currency();
      };
      if (TField* n = P->FindField("BDCODNAT"_dao); n && !n->IsNull()) a.FCodNat = n->AsInteger();
      a.FAliqCBS = m("BDIBS_CBS_ALIQ_CBS"_dao);
      a.FAliqIBSMun = m("BDIBS_MUN_ALIQ_MUNICIP"_dao);
      a.FAliqIBSUF = m("BDIBS_UF_ALIQ_UF"_dao);
      a.FVlrBaseIS = m("BDIS_BASE"_dao);
      a.FVlrBaseIS_Espec = m("BDIS_BASE_ESPECIFICO"_dao);
      a.FAliqIS = m("BDIS_ALIQUOTA"_dao);
      a.FAliqIS_Espec = m("BDIS_ALIQUOTA_ESPECIFICO"_dao);
    }
    a.FIBS_CBS_BASE = wMoedaLinha("BDIBS_CBS_BASE"_cds);
    wAliquotas.push_back(a);
  }
  // The item lines written after the note's (its discount spread, other notes) are no service of it.
  if (wItensServico) wItensServico->SetIsCFOPServicoIntegrado(false);
  W->SetVlrAbatimentoC100Lay(wTotAbatimento);
  W->AtualizaValoresC100();
  DescontoNota(W, wTotDescProd, wNF3e, W->GetIsCBENEFSCLay() ? wTotAbatimento : Currency(-1));
  // The item lines of the header: their ICMS rates, then their IBS, CBS and IS rates by line.
  TImportacaoItemLancamentoEntSai* wItem = wEntrada ? static_cast<TImportacaoItemLancamentoEntSai*>(ImportacaoItemEntrada)
                                                    : ImportacaoItemSaida;
  if (wItem) {
    wItem->SetVarAliquotaICMS();
    wItem->VerifAliq_IBS_CBS_IS(wAliquotas);
    // A Minas Gerais company's declaration rows (DAPI) of each item completed as the SPED and
    // Sintegra imports complete them: what the item holds beyond its ICMS base and its rows do not
    // declare (the freight outside the base of a taxed line) is declared as other amounts.
    wItem->SetDadosDapiDiferencaValor();
  }
  // A side kept without product lines: its IBS/CBS rows; the product lines are not kept.
  if (wEntrada ? FSemProdutoEnt : FSemProdutoSai) {
    CarregaDAOLancamentoSemProduto(wEntrada, W);
    // Nor the rows below them (NF3e and NFCom item rows, original taxes ...).
    std::function<void(TDAOFactory*)> wEsvazia = [&](TDAOFactory* prDAO) {
      for (TDAOFactory* f : prDAO->GetAggregates()) wEsvazia(f);
      prDAO->EmptyDataSetDao();
    };
    if (P) wEsvazia(P);
  }
}

void TXMLImportNFe::DescontoNota(TImportacaoMovProPadrao* prImportacaoMovPro, Currency prDescontoProdutos, bool prNF3e,
                                 Currency prAbatimentosSC) {
  const bool wEntrada = prImportacaoMovPro == static_cast<TImportacaoMovProPadrao*>(ImportacaoMovProEnt);
  TDAOFactory* H = wEntrada ? static_cast<TDAOFactory*>(LancamentoEntradaDAO) : LancamentoSaidaDAO;
  if (!H || !FCDSTotais || FCDSTotais->IsEmpty()) return;
  FCDSTotais->First();
  Currency D = prNF3e ? Currency() : FCDSTotais->AsCurrency("bdVLRDESCNF");
  const Currency P = prDescontoProdutos;
  // The part of the note's discount no line carries.
  if (!prNF3e && RoundCurrency(P, 2) < RoundCurrency(D, 2)) D = D - P;
  // With a Santa Catarina benefit the discount is the rebates of the lines.
  if (!prNF3e && prAbatimentosSC >= Currency()) D = prAbatimentosSC;
  if (D <= Currency()) return;
  if (!H->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveNota)})) return;
  const Currency V = H->FieldByName("BDVALORNOTA").AsCurrency();
  if (P <= Currency()) {
    H->Edit();
    H->FieldByName("BDVALORNOTA").SetAsCurrency(Currency());
    H->Post();
    SetValoresDescontoItem(prImportacaoMovPro, FChaveNota, V, D);
    H->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveNota)});
  }
  H->Edit();
  H->FieldByName("BDDESCONTONOTA").SetAsCurrency(D);
  if (TField* f = H->FindField("BDDESCONTOAJUSTO")) f->SetAsString("TRUE");
  H->Post();
}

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
  std::vector<TLinha> wLinhas;
  for (I->First(); !I->Eof(); I->Next())
    if (I->CampoInteiro("BDCODEMP") == FCodEmp && I->CampoInteiro("BDCHAVE") == prChave) {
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
    if (k + 1 == wLinhas.size()) a += wAlvo - wSoma;
    if (!I->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(FCodEmp), Variant(prChave), Variant(wLinhas[k].Ordem)})) continue;
    wItem->InicializaVariaveis();
    wItem->SetCodEmpLay(FCodEmp);
    wItem->SetChaveLay(prChave);
    wItem->SetCodNatLay(wLinhas[k].Nat);
    wItem->SetVlrContabLay(a);
    I->Edit();
    I->FieldByName("BDVLRCONTAB").SetAsCurrency(Currency());
    I->Post();
    wItem->SetRegistro(false, false, false, false);
    if (!wEntrada) CheckWriteLancamentoSaida(false, false);
  }
}

}  // namespace escrita
