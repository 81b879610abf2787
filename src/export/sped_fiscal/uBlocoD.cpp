// Block D of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBlocoD.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "core/uUtil_YK.h"
#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/sped_fiscal/uGuardaCodigos.h"
#include "export/sped_fiscal/uRegistrosEfdIcmsIpi.h"
#include "export/sped_fiscal/uPercorreChave.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uBlocoD_ {

// The columns of the current row, by the line base's readers.
namespace col = arquivo::colunas;
// An integer column as text, empty when null.
std::string InteiroTextoD(TDAOFactory& prDao, const char* prCampo) {
  // FindField yields null for a column the data set doesn't have, so an absent column and a null
  // value both end as empty text. A stored 0 still comes out as "0", which keeps it apart from a
  // value that was never given.
  TField* f = prDao.FindField(prCampo);
  return f && !f->IsNull() ? IntToStr(f->AsInteger()) : std::string();
}

}  // namespace uBlocoD_

using namespace uBlocoD_;

// The constructor only feeds the base class. The two data sets read for exits arrive later through
// SetDaoProdutosD500 and SetDaoAliquotasD500, and must be handed over before GetREGD500 meets an
// exit, because the methods that use them pass them straight to PercorreChave.
TBlocoD::TBlocoD(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {}

void TBlocoD::GetREGD001(TDaoAgregadoSped* DaoAgSped, int prNumReg) {
  // FReader is what makes the method run once. While it is set, a different aggregate passed here
  // is ignored, though GetREGD600 and GetREGD695 do replace FDaoPrivado with the one they receive.
  if (FReader) return;
  FDaoPrivado = DaoAgSped;
  AddLinhaPronta(FListaBlocoD, "D001", LinhaAbertura("D001", prNumReg > 0));
  FReader = true;
}

// Handles one document per call: it reads that document's rows from the cursor on, gathers the
// child lines and totals in member lists, and writes them only after the D500 line, whose amounts
// are known once the last row has been read.
void TBlocoD::GetREGD500() {
  // With no aggregate remembered yet, or with the cursor past the last row, nothing is written and
  // no message is given.
  TDaoLan* wLan = FDaoPrivado ? FDaoPrivado->GetDAOLan() : nullptr;
  if (!wLan || wLan->Eof()) return;
  TDAOFactory& d = *wLan;
  const bool wSaida = FMOV == tmSaidas;
  // The child lists and the totals are members that the helpers append to or add to, so they must
  // start empty; a total left from another document would be summed into this one.
  FListaBlocoD500D510.clear();
  FListaBlocoD500D530.clear();
  FListaBlocoD500D590.clear();
  FListaBlocoDados590.clear();
  // Company and key are copied before the cursor moves, since MesmoDocumento compares later rows
  // with them to find where the document ends.
  const std::string wEmp = d.FN("BDCODEMP").AsString();
  const std::string wChave = d.FN("BDCHAVE").AsString();
  const int wSituacao = col::Numero(d, "BDCODSITNF");
  // Situations 2 and 3 take the short path: no participant code, no amounts, no child lines.
  const bool wCancelado = wSituacao == 2 || wSituacao == 3;
  std::string wCodPart;
  if (!wCancelado) {
    if (FGuardaCodigos && col::Numero(d, "BDCODTER")) FGuardaCodigos->SetSearchParticipante(col::Numero(d, "BDCODTER"), 0);
    wCodPart = SetTiraPaip(getCodParticipanteExp(d, "BDCGCTER", "BDIETER"));
  }
  // The text model wins; the numeric one serves only when the text is empty and the number isn't
  // 0. PadLeft later brings a one-digit model to two, so 6 becomes "06" and 21 stays "21".
  std::string wModelo = col::Texto(d, "BDMODELOSTR");
  if (wModelo.empty() && col::Numero(d, "BDMODELO")) wModelo = IntToStr(col::Numero(d, "BDMODELO"));
  // A document without its issuer indicator: the company issued its exits, third parties its entries
  // (as the D100 family).
  std::string wEmitente = col::Texto(d, "BDEMITENTE");
  if (wEmitente.empty()) wEmitente = wSaida ? "0" : "1";
  // Values are positional: their order here, and in the emplace_back calls further down, must
  // follow the fields of cD500. These nine are the part that a cancelled document shares with the
  // others; the empty braces hold the place of a field left blank.
  std::vector<arquivo::TValorCampo> c{wSaida ? "1" : "0",
                                      wEmitente,
                                      wCodPart,
                                      PadLeft(wModelo, 2, '0'),
                                      PadLeft(IntToStr(wSituacao), 2, '0'),
                                      SetTiraPaip(col::Texto(d, "BDSERIE")),
                                      {},
                                      col::Numero(d, "BDNUMDOCINI"),
                                      col::Data(d, "BDDATAEMISSAO")};
  // The account of the document, read on its first row (the same on every row of the document).
  const std::string wConta = SetTiraPaip(col::Texto(d, "bdCONTACTA"));
  // bdCONTACTA is preferred, and BDCODCTA as text stands in when it is empty. The account is
  // registered in FGuardaCodigos only in the first case, so the fallback code reaches the line
  // without being registered here.
  const std::string wCodCta = wConta.empty() ? SetTiraPaip(InteiroTextoD(d, "BDCODCTA")) : wConta;
  if (!wConta.empty() && FGuardaCodigos)
    FGuardaCodigos->fGuardaCODCTA(col::Texto(d, "BDCREDITO"), col::Texto(d, "BDANOCREDITO"), col::Texto(d, "BDCODPLAPADRAO"),
                                  col::Texto(d, "BDCREDITOREF"), col::Texto(d, "BDCREDITOPLAPADRAOREF"), col::Texto(d, "BDCTALON"),
                                  "D500", col::Numero(d, "BDCHAVE"), col::Texto(d, "BDCODCTA"));
  // Eof is tested first so that no column is read past the last row. The rows of a document must
  // be contiguous, as the first row with another company or key ends it.
  auto MesmoDocumento = [&] {
    return !wLan->Eof() && d.FN("BDCODEMP").AsString() == wEmp && d.FN("BDCHAVE").AsString() == wChave;
  };
  if (wCancelado) {
    // Identification only: the item lines are passed over.
    c.resize(efd_icms_ipi::cD500.Campos.size());
    // The loop has no body: it only brings the cursor to the same place the full path reaches, the
    // first row after the document, so that the step back below serves both paths.
    for (; MesmoDocumento(); wLan->Next()) {
    }
  } else {
    // The tenth field depends on the direction: an exit repeats its issue date, an entry gives its
    // date of entry.
    c.emplace_back(col::Data(d, wSaida ? "BDDATAEMISSAO" : "BDDATAENTRADAENT"));
    // Called once, before the row loop, because the terminals are found by company and document
    // key without the item line; inside the loop they would be repeated for every item line.
    if (wSaida) GetREGD530(d);
    // The D510 numbering starts again with the document and runs on across its item lines: if the
    // first has two products, the second starts at 3.
    FOrdemSeq = 1;
    Currency wVL_DOC, wVL_BC_ICMS, wVL_ICMS, wVL_DESC, wVL_SER, wVL_SERNTRIB, wVL_VLRCOBTERC, wVL_VLROUTDESP;
    std::string wCodInf;
    int wOrdemInfCom = 0;
    Currency wPis, wCofins;
    std::string wTipoAssinante;
    for (; MesmoDocumento(); wLan->Next()) {
      // Item-line amounts summed; the document's own (entry and D500 row) taken once.
      wVL_DOC += col::Valor(d, "BDVLRCONTAB");
      // The amounts with += grow by row, while those with = are simply overwritten with the same
      // document value. Two rows with BDBASEICMS 60 and 40 and BDDESCONTO 5 on both give a base of
      // 100 and a discount of 5, not 10.
      wVL_BC_ICMS += col::Valor(d, "BDBASEICMS");
      wVL_ICMS += col::Valor(d, "BDVLRICMS");
      wVL_DESC = col::Valor(d, "BDDESCONTO");
      wVL_SER = col::Valor(d, "BDVLRSER");
      wVL_SERNTRIB = col::Valor(d, "BDVLRSERNTRIB");
      wVL_VLRCOBTERC = col::Valor(d, "BDVLRCOBTERC");
      wVL_VLROUTDESP = col::Valor(d, "BDVLROUTDESP_D500");
      wCodInf = SetTiraPaip(col::Texto(d, "bdcodinfcom_d500"));
      wOrdemInfCom = col::Numero(d, "BDORDEMINFCOM_D500");
      wPis = col::Valor(d, "BDVLRPIS_D500");
      wCofins = col::Valor(d, "BDVLRCOFINS_D500");
      // The stored type counts from 0 and the written one from 1, so a stored 0 is written as "1".
      wTipoAssinante = IntToStr(col::Numero(d, "BDTIPOASSINANTE") + 1);
      if (wSaida) {
        // GetREGD510 has already added the products to the D590 totals when it returns true.
        // Totalling the item line as well would count its value twice, hence the fallback only on
        // false.
        if (!GetREGD510(d, wCodPart)) GetREGD590Saida(d);
      } else
        GetREGD590(d);
    }
    // The list is in the order of the D500 fields, not of the declarations above: the two ICMS
    // amounts come last, base before tax.
    for (Currency v : {wVL_DOC, wVL_DESC, wVL_SER, wVL_SERNTRIB, wVL_VLRCOBTERC, wVL_VLROUTDESP, wVL_BC_ICMS, wVL_ICMS})
      c.emplace_back(v);
    c.emplace_back(wCodInf);
    // The code is registered with the order number read from the same row, and only when it isn't
    // empty.
    if (!wCodInf.empty() && FGuardaCodigos) FGuardaCodigos->SetSearchInfCom(wCodInf, wOrdemInfCom);
    c.emplace_back(wPis);
    c.emplace_back(wCofins);
    c.emplace_back(wCodCta);
    c.emplace_back(wTipoAssinante);
  }
  // The loops stop on the first row of the next document. Stepping back means a caller that
  // advances with Next doesn't skip that document. At Eof there is no next document, so no step is
  // made.
  if (!wLan->Eof()) wLan->Prior();
  // The D500 line goes in before any of its children, which must follow their parent in the file.
  AddLinha(FListaBlocoD500, efd_icms_ipi::cD500, c);
  if (wCancelado) return;
  // CST_ICMS is required in D510 and D590; a line stored without it (a Convênio 115 set has no such
  // field) is told, never made up.
  if (FValidarExportacao && FInconsistencia)
    for (const auto& [k, t] : FListaBlocoDados590)
      if (Trim(t.CST_ICMS).empty()) {
        // The break after this message limits it to one per document, however many totals lack the
        // CST. The export goes on, and the D590 line is still written with the field empty.
        FInconsistencia->Add_Informativo(
            std::string("Lançamento de ") + (wSaida ? "saída" : "entrada") + " chave: " + wChave +
                " - possui produtos sem CST de ICMS informada: " +
                (wSaida ? "os registros D510 e D590 pedem" : "o registro D590 pede") +
                " a situação tributária. Informe a CST do ICMS no lançamento e exporte de novo.",
            FDaoPrivado->fInconsistenciaEmpresa() + "Registro D590 - Registro analítico do documento", true);
        break;
      }
  // Only now are the totals complete, as several item lines may add to the same one; this turns
  // them into the D590 lines copied below.
  SetREGD590();
  // The document's lines, built while its rows were read, come under it in the order of the layout.
  for (const std::string& l : FListaBlocoD500D510) AddLinhaPronta(FListaBlocoD500, efd_icms_ipi::cD510.Codigo, l);
  for (const std::string& l : FListaBlocoD500D530) AddLinhaPronta(FListaBlocoD500, efd_icms_ipi::cD530.Codigo, l);
  for (const std::string& l : FListaBlocoD500D590) AddLinhaPronta(FListaBlocoD500, efd_icms_ipi::cD590.Codigo, l);
  FListaBlocoD500D510.clear();
  FListaBlocoD500D530.clear();
  FListaBlocoD500D590.clear();
  FListaBlocoDados590.clear();
}

// Finds or creates the running total of a CST, CFOP and rate. The reference points into a
// std::map, so it stays valid when other totals are inserted, until the map is cleared.
TBlocoD::TTotalD590& TBlocoD::TotalD590(const std::string& prCST, const std::string& prCFOP, Currency prAliq) {
  // Keyed by the rate with two decimals, zero-padded so that the text order is the rate's order (as
  // the C590 totals: rates apart by cents stay apart).
  const std::string wChave = prCST + "|" + prCFOP + "|" + FormatFloat("000000.00", prAliq.ToDouble());
  // Without the zero padding "7" would sort after "25" as text; with it the keys hold 000007 and
  // 000025, and 7 comes first.
  auto [it, wNovo] = FListaBlocoDados590.try_emplace(wChave);
  // The descriptive fields come from the first row of the key. Rates of 18.001 and 18.004 share a
  // key at two decimals, and the rate kept is that of the row seen first.
  if (wNovo) {
    it->second.CST_ICMS = prCST;
    it->second.CFOP = prCFOP;
    it->second.ALIQ_ICMS = prAliq;
  }
  return it->second;
}

// Walks the products of one item line, writing their D510 lines and adding them to the D590 totals
// in the same pass. The result says whether there were products, not whether D510 lines were
// written.
bool TBlocoD::GetREGD510(TDAOFactory& prDoc, const std::string& prCodPart) {
  bool wTemProdutos = false;
  // Under profile 2 the D510 lines are left out, but products and units are still registered, the
  // totals still summed and true still returned, so D590 doesn't depend on the profile.
  const bool wPerfilC = FDaoPrivado->GetPerfil() == 2;
  // The CFOP is the first four characters of the item line's nature code and holds for all its
  // products: "530101" gives "5301".
  const std::string wCFOP = Copy(col::Texto(prDoc, "BDCODNAT"), 1, 4);
  PercorreChave(FDaoProdutosD500, "BDCODEMP;BDCHAVE;BDORDEM",
                {prDoc.FN("BDCODEMP").AsVariant(), prDoc.FN("BDCHAVE").AsVariant(), prDoc.FN("BDORDEM").AsVariant()},
                [&](TDAOFactory& p) {
                  wTemProdutos = true;
                  const int wProd = col::Numero(p, "BDCODPROD");
                  const std::string wSaida = col::Texto(p, "BDCODSAIDA");
                  // The product is registered with the numeric code and the exit code together.
                  // The line itself writes the exit code, or the number when there is none.
                  if (FGuardaCodigos) FGuardaCodigos->SetSearchPro(wProd, wSaida, std::string());
                  const std::string wUnid = SetTiraPaip(FDaoPrivado->GetUnidadeProduto(IntToStr(wProd)));
                  if (!wUnid.empty() && FGuardaCodigos) FGuardaCodigos->SetSearchUM(wUnid);
                  const std::string wClasse = InteiroTextoD(p, "BDCODCLAENETEL");
                  const std::string wCST = col::Texto(p, "BDCSTICMS");
                  if (!wPerfilC) {
                    // An empty class stays empty instead of being padded into "0000", which would
                    // look like a real code; "104" becomes "0104". The rest of the values are
                    // positional, in the order of cD510.
                    FListaBlocoD500D510.push_back(arquivo::Linha(
                        efd_icms_ipi::cD510,
                        {FOrdemSeq, SetTiraPaip(wSaida.empty() ? IntToStr(wProd) : wSaida),
                         wClasse.empty() ? wClasse : PadLeft(wClasse, 4, '0'), p.FN("BDQTDITEM"),
                         arquivo::TextoUnidade(wUnid),
                         col::Valor(p, "BDVLRITEM"), col::Valor(p, "BDVLRDESC"), wCST, wCFOP, col::Valor(p, "BDBCICMS"),
                         col::Valor(p, "BDALIQICMS"), col::Valor(p, "BDVLRICMS"), col::Valor(p, "BDBCST"),
                         col::Valor(p, "BDVLRST"), InteiroTextoD(p, "BDINDREC"), prCodPart, col::Valor(p, "BDVLRPIS"),
                         col::Valor(p, "BDVLRCOFINS"), InteiroTextoD(p, "BDCODCTA")}));
                  }
                  TTotalD590& t = TotalD590(wCST, wCFOP, col::Valor(p, "BDALIQICMS"));
                  // The operation value is the item plus accessory expenses, IPI and substitution
                  // tax: 100 + 5 + 0 + 10 gives 115. The discount has its own D510 field and plays
                  // no part in this sum.
                  t.VL_OPR += col::Valor(p, "BDVLRITEM") + col::Valor(p, "BDVLRDESPACESSORIA") + col::Valor(p, "BDVLRIPI") +
                              col::Valor(p, "BDVLRST");
                  t.VL_BC_ICMS += col::Valor(p, "BDBCICMS");
                  t.VL_ICMS += col::Valor(p, "BDVLRICMS");
                  t.VL_BC_ICMS_UF += col::Valor(p, "BDBCST");
                  t.VL_ICMS_UF += col::Valor(p, "BDVLRST");
                  t.VL_RED_BC += col::Valor(p, "BDREDBCICMS");
                  ++FOrdemSeq;
                });
  return wTemProdutos;
}

// Collects the billed terminals of the whole document into a list that GetREGD500 places between
// the D510 and D590 lines. Under profile 2 the list stays empty.
void TBlocoD::GetREGD530(TDAOFactory& prDoc) {
  if (FDaoPrivado->GetPerfil() == 2) return;
  TDaoLan* wLan = FDaoPrivado->GetDAOLan();
  PercorreChave(wLan->DaoD530Sai(), "BDCODEMP;BDCHAVE",
                {prDoc.FN("BDCODEMP").AsVariant(), prDoc.FN("BDCHAVE").AsVariant()}, [&](TDAOFactory& t) {
                  const std::string wPer = InteiroTextoD(t, "BDPERIODOSER");
                  // The period is stored with the year first and written with the month first:
                  // "202403" gives "03" + "2024". A text that isn't six characters long leaves the
                  // field empty.
                  FListaBlocoD500D530.push_back(arquivo::Linha(
                      efd_icms_ipi::cD530, {InteiroTextoD(t, "BDCODEXPSER"), col::Data(t, "BDDATAINISER"),
                                            col::Data(t, "BDDATAFIMSER"),
                                            wPer.size() == 6 ? wPer.substr(4, 2) + wPer.substr(0, 4) : std::string(),
                                            SetTiraPaip(col::Texto(t, "BDCODAREATER")), SetTiraPaip(col::Texto(t, "BDINDTER"))}));
                });
}

// An entry's rows are already stored by CST and rate for each item line. Passing them through
// TotalD590 merges equal combinations from different item lines, so that a document has one D590
// line for each. The CFOP comes from the item line, not from the stored row.
void TBlocoD::GetREGD590(TDAOFactory& prDoc) {
  TDaoLan* wLan = FDaoPrivado->GetDAOLan();
  const std::string wCFOP = Copy(col::Texto(prDoc, "BDCODNAT"), 1, 4);
  PercorreChave(wLan->DaoD590Ent(), "BDCODEMP;BDCHAVE;BDORDEM",
                {prDoc.FN("BDCODEMP").AsVariant(), prDoc.FN("BDCHAVE").AsVariant(), prDoc.FN("BDORDEM").AsVariant()},
                [&](TDAOFactory& r) {
                  TTotalD590& t = TotalD590(col::Texto(r, "BDCSTICMS"), wCFOP, col::Valor(r, "BDALIQICMS"));
                  t.VL_OPR += col::Valor(r, "BDVLROPERACAO");
                  t.VL_BC_ICMS += col::Valor(r, "BDBCICMS");
                  t.VL_ICMS += col::Valor(r, "BDVLRICMS");
                  t.VL_BC_ICMS_UF += col::Valor(r, "BDBCICMSUF");
                  t.VL_ICMS_UF += col::Valor(r, "BDVLRICMSUF");
                  t.VL_RED_BC += col::Valor(r, "BDVLRNTRIBICMS");
                });
}

// Used for an exit's item line that GetREGD510 found to have no products. The line's own amounts
// form one total, unless its rate is 0 and rows by rate exist, in which case those rows replace
// it.
void TBlocoD::GetREGD590Saida(TDAOFactory& prDoc) {
  const std::string wCST = Trim(col::Texto(prDoc, "BDCSTICMS"));
  const std::string wCFOP = Copy(col::Texto(prDoc, "BDCODNAT"), 1, 4);
  const Currency wAliq = col::Valor(prDoc, "BDALIQICMS");
  const Currency wOpr = col::Valor(prDoc, "BDVLRCONTAB");
  bool wPorAliquota = false;
  if (wAliq.IsZero()) {
    // An item line of one nature at several rates (rate 0 with its rows by rate): one total a rate,
    // the row's base as the operation value (the first, of the highest rate, also taking what the
    // item's value holds beyond the rows' bases) and its reduced base (none for the row reduced by
    // 100), so that the document's totals stay the sum of its lines. A row that keeps its own tax
    // situation (the file gave one per rate) is written under it, else under the item line's.
    Currency wBases;
    // The rows are gathered before any total is touched, because the first one takes the
    // remainder, which is known only when the bases of all of them have been summed.
    std::vector<std::tuple<Currency, Currency, Currency, Currency, std::string>> wLinhas;  // rate, base, taxed base, ICMS, CST
    PercorreChave(FDaoAliquotasD500, "BDCODEMP;BDCHAVE;BDORDEM",
                  {prDoc.FN("BDCODEMP").AsVariant(), prDoc.FN("BDCHAVE").AsVariant(), prDoc.FN("BDORDEM").AsVariant()},
                  [&](TDAOFactory& v) {
                    const Currency wBase = col::Valor(v, "BDBASEICMS");
                    TField* wRed = v.FindField("BDBASEREDICMS");
                    // Three cases, in this order: a reduction of 100 or more gives no taxed base;
                    // a reduced base that is present and not null is used, even when it is 0;
                    // otherwise the full base counts. With a base of 200, a reduction of 100 gives
                    // 0, a reduced base of 80 gives 80, and a null one gives 200.
                    const Currency wTributada = col::Valor(v, "BDREDBCICMS") >= Currency(100) ? Currency()
                                                : wRed && !wRed->IsNull()                        ? col::Valor(v, "BDBASEREDICMS")
                                                                                                  : wBase;
                    wBases += wBase;
                    const std::string wCSTLinha = Trim(col::Texto(v, "BDCSTICMS"));
                    wLinhas.emplace_back(col::Valor(v, "BDALIQICMS"), wBase, wTributada, col::Valor(v, "BDVLRICMS"),
                                         wCSTLinha.empty() ? wCST : wCSTLinha);
                  });
    // With an item value of 130 and bases of 60 and 50, the remainder is 20: the first row gets
    // 80, the second 50, and together they make 130 again. The remainder is negative when the
    // bases exceed the item's value, and the sum still holds.
    Currency wResto = wOpr - wBases;
    for (const auto& [wAliqLinha, wBase, wTributada, wICMS, wCSTLinha] : wLinhas) {
      TTotalD590& t = TotalD590(wCSTLinha, wCFOP, wAliqLinha);
      t.VL_OPR += wBase + wResto;
      t.VL_BC_ICMS += wTributada;
      t.VL_ICMS += wICMS;
      // Cleared after the first row, so that the remainder enters the totals once.
      wResto = Currency();
      wPorAliquota = true;
    }
  }
  // At rate 0 with no rows by rate the flag is still false, and the item line is totalled below
  // under its own CST and rate, like one with a rate of its own.
  if (wPorAliquota) return;
  TTotalD590& t = TotalD590(wCST, wCFOP, wAliq);
  t.VL_OPR += wOpr;
  t.VL_BC_ICMS += col::Valor(prDoc, "BDBASEICMS");
  t.VL_ICMS += col::Valor(prDoc, "BDVLRICMS");
}

// The map hands out its totals in key order, so the D590 lines come out by CST, then CFOP, then
// rate, whatever order the rows were read in.
void TBlocoD::SetREGD590() {
  for (const auto& [k, t] : FListaBlocoDados590) {
    FListaBlocoD500D590.push_back(
        arquivo::Linha(efd_icms_ipi::cD590, {TiraTodosSinais(t.CST_ICMS), t.CFOP, t.ALIQ_ICMS, t.VL_OPR, t.VL_BC_ICMS, t.VL_ICMS,
                                             t.VL_BC_ICMS_UF, t.VL_ICMS_UF, t.VL_RED_BC, {}}));
  }
}

void TBlocoD::GetREGD990(TStringListWriter& prStr) {
  AddLinhaPronta(prStr, "D990", LinhaEncerramento("D990"));
}

// Each group's D610 rows are read before its D600 line is written, since that line carries sums
// taken from them. Items and totals are held in local containers, so nothing passes from one group
// to the next.
void TBlocoD::GetREGD600(TDaoAgregadoSped* DaoAgSped) {
  FDaoPrivado = DaoAgSped;
  TDAOFactory* wGrupos = DaoAgSped->GetDAOD600();
  if (!wGrupos || wGrupos->IsEmpty()) return;
  const std::string wPrefixo = DaoAgSped->fInconsistenciaEmpresa();
  const std::string wTitulo610 = wPrefixo + "Registro D610 - Itens do documento consolidado";
  // The D690 totals of a group by CST, CFOP and rate (as written: two decimals), in that order.
  struct TTotal690 {
    double Opr = 0, Bc = 0, Icms = 0, BcSt = 0, St = 0;
  };
  // First is called here, so the position in which the data set was left doesn't matter.
  for (wGrupos->First(); !wGrupos->Eof(); wGrupos->Next()) {
    double wDesc = 0, wBc = 0, wIcms = 0, wPis = 0, wCofins = 0;
    std::vector<TItemD610> wSLD610;
    std::map<std::tuple<std::string, std::string, Currency>, TTotal690> w690;
    std::vector<Variant> wChave;
    // These values are matched by position with the column names given to PercorreChave just
    // below; a change in one list must be made in the other.
    for (const char* c : {"BDMODELO", "BDCODIBGE", "BDSERIE", "BDSUBSERIE", "BDCODEXP", "BDDATAEMISSAO"})
      wChave.push_back(wGrupos->FN(c).AsVariant());
    PercorreChave(DaoAgSped->GetDAOD610(), "BDMODELO;BDCODIBGE;BDSERIE;BDSUBSERIE;BDCODEXP;BDDATAEMISSAO", wChave,
                  [&](TDAOFactory& d) {
                    const std::string wSaida = Trim(d.FN("BDCODSAIDA").AsString());
                    const int wProd = d.FN("BDCODPROD").AsInteger();
                    // A row with neither code can't name an item. The return leaves only this row,
                    // which then counts in no D610 line, no D600 sum and no D690 total; the
                    // message about it appears only when validation is on.
                    if (wSaida.empty() && wProd == 0) {
                      if (FValidarExportacao && FInconsistencia)
                        FInconsistencia->Add_Informativo("Lançamento de saída chave: " + d.FN("BDCHAVES").AsString() +
                                                             " - sem produtos lançados.",
                                                         wTitulo610, true);
                      return;
                    }
                    FGuardaCodigos->SetSearchPro(wProd, wSaida, std::string());
                    const std::string wClasse = Trim(d.FN("BDCLASSENETEL").AsString());
                    // A missing class is only reported; the row goes on and is written with that
                    // field empty.
                    if (FValidarExportacao && wClasse.empty() && FInconsistencia)
                      FInconsistencia->Add_Informativo("Lançamento de saída chave: " + d.FN("BDCHAVES").AsString() +
                                                           " - possui itens sem classificação do item informada.",
                                                       wTitulo610, true);
                    const std::string wUnid = Trim(d.FN("BDAPEUNIMED").AsString());
                    if (!wUnid.empty()) FGuardaCodigos->SetSearchUM(wUnid);
                    const std::string wCst = Trim(d.FN("BDCSTICMS").AsString());
                    const std::string wCfop = d.FN("BDCODNAT").AsString();
                    // The rate is rounded before it becomes part of both keys, so rates that are
                    // written alike fall on the same D610 line and the same D690 total.
                    const Currency wAliq = GetArredonda(col::Valor(d, "BDALIQICMS"));
                    // The classification as table 4.4.1 writes it, of four digits (as in D510).
                    SomaItemD610(wSLD610, {wClasse.empty() ? wClasse : PadLeft(SetTiraPaip(wClasse), 4, '0'),
                                           SetTiraPaip(wSaida.empty() ? IntToStr(wProd) : wSaida),
                                           arquivo::TextoUnidade(SetTiraPaip(wUnid)), wCst, wCfop, wAliq},
                                 d);
                    // These five sums go into the D600 line; its remaining amounts are read from
                    // the group's own row.
                    wDesc += d.FN("BDVLRDESC").AsFloat();
                    wBc += d.FN("BDBCICMS").AsFloat();
                    wIcms += d.FN("BDVLRICMS").AsFloat();
                    wPis += d.FN("BDVLRPRODPIS").AsFloat();
                    wCofins += d.FN("BDVLRPRODCOFINS").AsFloat();
                    // The codes are upper-cased in the key, and the D690 line is written from the
                    // key, so codes that differ only in case share one total and appear in
                    // capitals.
                    TTotal690& t = w690[{UpperCase(wCst), UpperCase(wCfop), wAliq}];
                    // The operation value here is the item plus accessory expenses; substitution
                    // tax is kept apart in its own sum.
                    t.Opr += d.FN("BDVLRITEM").AsFloat() + d.FN("BDVLRDESPACESSORIA").AsFloat();
                    t.Bc += d.FN("BDBCICMS").AsFloat();
                    t.Icms += d.FN("BDVLRICMS").AsFloat();
                    t.BcSt += d.FN("BDBCST").AsFloat();
                    t.St += d.FN("BDVLRST").AsFloat();
                  });
    const std::string wClasseCons = Trim(wGrupos->FN("BDCODEXP").AsString());
    if (FValidarExportacao && wClasseCons.empty() && FInconsistencia)
      FInconsistencia->Add_Informativo("Lançamento de saída chave: " + wGrupos->FN("BDCHAVES").AsString() +
                                           " - código de classe de consumo não informado.",
                                       wPrefixo + "Registro D600 - Consolidação da prestação de serviços", true);
    // An unknown municipality is written as an empty field, not as 0.
    const int wMun = wGrupos->FN("BDCODIBGE").AsInteger();
    AddLinha(FListaBlocoD600, efd_icms_ipi::cD600,
             {PadLeft(IntToStr(wGrupos->FN("BDMODELO").AsInteger()), 2, '0'), wMun > 0 ? arquivo::TValorCampo(wMun) : arquivo::TValorCampo(),
              SetTiraPaip(Trim(wGrupos->FN("BDSERIE").AsString())), SetTiraPaip(Trim(wGrupos->FN("BDSUBSERIE").AsString())),
              SetTiraPaip(wClasseCons), wGrupos->FN("BDQUANTIDADE").AsInteger(), wGrupos->FN("BDDATAEMISSAO"),
              wGrupos->FN("BDVALORNOTA"), wDesc, wGrupos->FN("BDVLRSER"), wGrupos->FN("BDVLRSERNTRIB"),
              wGrupos->FN("BDVLRCOBTERC"), wGrupos->FN("BDVLROUTDESP"), wBc, wIcms, wPis, wCofins});
    // Items come out in the order in which their keys first appeared in the group's rows.
    for (const TItemD610& i : wSLD610) {
      // QTD with the decimals the quantity has.
      AddLinha(FListaBlocoD600, efd_icms_ipi::cD610,
               {i.Chave.Classe, i.Chave.Item, arquivo::ValorCurto(i.Qtd), i.Chave.Unidade, i.Valor, i.Desconto,
                i.Chave.CST, i.Chave.CFOP, i.Chave.Aliquota, i.BaseIcms, i.Icms, i.BaseSt, i.St, Currency(), i.Pis,
                i.Cofins, {}});
    }
    // The tuple's order puts these lines by CST, then CFOP, then rate. The rate compares as a
    // number, so no padding is needed as in the D590 keys.
    for (const auto& [k, t] : w690)
      AddLinha(FListaBlocoD600, efd_icms_ipi::cD690, {std::get<0>(k), std::get<1>(k), std::get<2>(k), t.Opr, t.Bc, t.Icms, t.BcSt,
                                                      t.St, Currency(), {}});
  }
}

void TBlocoD::SomaItemD610(std::vector<TItemD610>& prItens, TChaveD610 prChave, TDAOFactory& prLinha) {
  // The rows of a group that write the same classification, item, unit, CST, CFOP and rate (two
  // registrations of one unit differing only in case, codes differing only in blanks) are one line
  // of the file, their amounts summed, in the place of the first of them.
  auto it = std::find_if(prItens.begin(), prItens.end(), [&](const TItemD610& i) { return i.Chave == prChave; });
  // The insertion may move the vector's storage, so the iterator is taken from what insert
  // returns. The key is moved only here, when the search no longer needs it, and the new amounts
  // start at zero before the sums below.
  if (it == prItens.end()) it = prItens.insert(prItens.end(), TItemD610{std::move(prChave)});
  it->Qtd += col::Valor(prLinha, "BDQTDITEM");
  it->Valor += col::Valor(prLinha, "BDVLRITEM");
  it->Desconto += col::Valor(prLinha, "BDVLRDESC");
  it->BaseIcms += col::Valor(prLinha, "BDBCICMS");
  it->Icms += col::Valor(prLinha, "BDVLRICMS");
  it->BaseSt += col::Valor(prLinha, "BDBCST");
  it->St += col::Valor(prLinha, "BDVLRST");
  it->Pis += col::Valor(prLinha, "BDVLRPRODPIS");
  it->Cofins += col::Valor(prLinha, "BDVLRPRODCOFINS");
}

// Unlike GetREGD600 this sums nothing: the D695 line comes wholly from the group's row and the
// master file, so it is written first and a D696 line follows directly for each item row.
void TBlocoD::GetREGD695(TDaoAgregadoSped* DaoAgSped) {
  FDaoPrivado = DaoAgSped;
  TDAOFactory* wGrupos = DaoAgSped->GetDAOD600();
  if (!wGrupos || wGrupos->IsEmpty()) return;
  const std::string wPrefixo = DaoAgSped->fInconsistenciaEmpresa();
  for (wGrupos->First(); !wGrupos->Eof(); wGrupos->Next()) {
    std::string wHash;
    // When no file is found both texts are empty, and the D695 line is still written with those
    // two fields blank.
    const std::string wNome = getArquivoMestre(*wGrupos, wHash);
    const int wModelo = wGrupos->FN("BDMODELO").AsInteger();
    const std::string wSerie = wGrupos->FN("BDSERIE").AsString();
    AddLinha(FListaBlocoD600, efd_icms_ipi::cD695,
             {PadLeft(IntToStr(wModelo), 2, '0'), SetTiraPaip(Trim(wSerie)), SetTiraPaip(Trim(wGrupos->FN("BDDOCINI").AsString())),
              SetTiraPaip(Trim(wGrupos->FN("BDDOCFIM").AsString())), wGrupos->FN("BDDATAINI"), wGrupos->FN("BDDATAFIM"),
              SetTiraPaip(wNome), SetTiraPaip(wHash)});
    // The rows are looked up with the series as stored, while the D695 line writes it trimmed.
    // Model and series are the whole key, so the group needs to be one per pair.
    PercorreChave(DaoAgSped->GetDAOD610(), "BDMODELO;BDSERIE", {Variant(wModelo), Variant(wSerie)},
                  [&](TDAOFactory& d) {
                    const std::string wCst = Trim(d.FN("BDCSTICMS").AsString());
                    // The message is given for each row without a CST, and the row is written all
                    // the same.
                    if (FValidarExportacao && wCst.empty() && FInconsistencia)
                      FInconsistencia->Add_Informativo(
                          "Lançamento de saída chave: " + d.FN("BDCHAVES").AsString() +
                              " - possui produtos sem CST de ICMS informada.",
                          wPrefixo + "Registro D696 - Registro analítico dos documentos", true);
                    AddLinha(FListaBlocoD600, efd_icms_ipi::cD696,
                             {wCst, d.FN("BDCODNAT").AsString(), d.FN("BDALIQICMS"), d.FN("BDVLRITEM"), d.FN("BDBCICMS"),
                              d.FN("BDVLRICMS"), d.FN("BDBCST"), d.FN("BDVLRST"), Currency(), {}});
                  });
  }
}

std::string TBlocoD::getArquivoMestre(TDAOFactory& prGrupo, std::string& prHash) {
  // Cleared first, so that a search without a match can't leave the caller an earlier hash.
  prHash.clear();
  const std::string wModeloSerie =
      PadLeft(IntToStr(prGrupo.FN("BDMODELO").AsInteger()), 2, '0') + Trim(prGrupo.FN("BDSERIE").AsString());
  // The search is narrowed to the company and to the month of the group's start date; model and
  // series are then compared in the loop, since they are found only inside the file name.
  TTextoSQL w("SELECT BDNOMEARQ, BDHASH FROM OKA_EMP_TDADOSD695 WHERE BDCODEMP = ");
  w << FDaoPrivado->GetCodEmp() << " AND BDREFERENCIA = " << DateToRef(prGrupo.FN("BDDATAINI").AsDateTime())
    << " ORDER BY BDNOMEARQ";
  // The unique_ptr releases the query on both ways out, the return inside the loop and the one at
  // the end.
  std::unique_ptr<TDAOFactory> wSQL(TSQLMGR::CreateMgr(nullptr));
  wSQL->CommandText(w.Texto());
  // Only the file of the group's model and series names it: a month whose delivery has none (or no
  // delivery at all) leaves name and hash empty and says so.
  for (wSQL->First(); !wSQL->Eof(); wSQL->Next()) {
    const std::string wNome = Trim(wSQL->FN("BDNOMEARQ").AsString());
    // Characters 17 to 21 of the name hold two digits of model and up to three characters of
    // series. Model 21 with series "1" gives "211", which matches "211" followed by two blanks
    // once trimmed. The first match in name order wins.
    if (Trim(Copy(wNome, 17, 5)) == wModeloSerie) {
      prHash = Trim(wSQL->FN("BDHASH").AsString());
      return wNome;
    }
  }
  // This message doesn't depend on FValidarExportacao, and it is repeated for each group that has
  // no file.
  if (FInconsistencia)
    FInconsistencia->Add_Informativo(
        "Não foi realizada exportação do convênio 115, necessária para gerar os nome do arquivo mestre e chave de "
        "codificação digital. Exportação no menu \"Integrações/Exportação para sistemas federais/Convênio ICMS "
        "115/03...\"",
        FDaoPrivado->fInconsistenciaEmpresa() +
            "Registro D695 - Consolidação da prestação de serviços – Notas de comunicação/telecomunicação de "
            "entradas/saídas(Convênio ICMS 115/03).",
        true);
  return std::string();
}

}  // namespace escrita
