// Field rules of the goods item screen: the accounting value equals ICMS base + exempt + other
// ICMS (+ other taxes, + the ST part when the nature keeps it apart) and IPI base + value + exempt +
// other IPI; with product lines, the item's fields equal the product totals. Amounts are compared
// rounded to 2 decimals (the ST rate at 4). In import mode the rules answer from their arguments
// and never ask; on screen they read the edits and may correct them.

#include <cctype>
#include <cstdlib>
#include <string>

#include "core/uClasses_YK.h"
#include "core/uUtil_YK.h"
#include "entries/items/uLancamentoItemEntSaiDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uVarAliqICMS.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uLancamentoItemEntSaiRegras_ {

// Both sides of a comparison are rounded here, so 10.004 and 10.00 count as the same amount.
Currency R2(Currency prValor) { return GetArredonda(prValor); }

// The leading number of a combo's text ("18 - ..." gives 18), -1 without one.
int CodigoCombo(TComboBox* prCombo) {
  // A missing combo gives the same -1 as a text without a number, so comparisons with a given
  // model or situation simply fail.
  if (!prCombo) return -1;
  const std::string& t = prCombo->Text();
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  // Leading blanks are skipped and the digits end at the first other character: " 06 - x" gives 6.
  size_t j = i;
  while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
  if (j == i) return -1;
  return std::atoi(t.substr(i, j - i).c_str());
}

// A screen may lack some of the edits, so a null pointer is ignored and the rules can write
// without testing first.
void Escreve(TEdit_Numerico_Padrao_KVT* prEdit, Currency prValor) {
  if (prEdit) prEdit->SetValeSlAll(prValor);
}

// Shows an amount in an edit of the IBS/CBS/IS record (numeric edits keep it as an amount).
void MostraValor(TCustomEdit* prEdit, Currency prValor) {
  if (!prEdit) return;
  if (auto* n = dynamic_cast<TEdit_Numerico_Padrao_KVT*>(prEdit))
    n->SetVale(prValor);
  else
    prEdit->SetText(prValor.ToFixed(2));
}

// A state abbreviation: two letters (anything else never reaches a statement).
bool SiglaValida(const std::string& prSigla) {
  // The cast to unsigned char is needed: isalpha has undefined behaviour for the negative values
  // that accented letters can have in a plain char.
  return prSigla.size() == 2 && std::isalpha(static_cast<unsigned char>(prSigla[0])) &&
         std::isalpha(static_cast<unsigned char>(prSigla[1]));
}

void Foca(TEdit_Numerico_Padrao_KVT* prEdit) {
  if (prEdit) prEdit->SetFocus();
}

}  // namespace uLancamentoItemEntSaiRegras_

using namespace uLancamentoItemEntSaiRegras_;

// Connects the rules to a screen and has to run before them: it stores the edits and looks up the
// detail datasets by class name. An empty class name means the screen has no such detail. The
// pointers found are kept for later calls, not looked up each time.
void TLancamentoItemEntSaiMGR::setComponentesTela(const std::string& prClasseProdutos,
                                                  const std::string& prClasseVarAliq,
                                                  const std::string& prClasseC190, const std::string& prClasseC850,
                                                  const TEditsItemEntSai& prEdits,
                                                  const TEditsLancamentoEntSai* prEditsIBS) {
  FEditsTela = prEdits;
  // Without this argument the IBS, CBS and IS edits keep whatever was set before.
  if (prEditsIBS) {
    FIBS_BASE = prEditsIBS->FIBS_BASE;
    FIBS_ALIQ_Mun = prEditsIBS->FIBS_ALIQ_Mun;
    FIBS_ALIQ_UF = prEditsIBS->FIBS_ALIQ_UF;
    FIBS_VALOR = prEditsIBS->FIBS_VALOR;
    FCBS_BASE = prEditsIBS->FCBS_BASE;
    FCBS_ALIQ = prEditsIBS->FCBS_ALIQ;
    FCBS_VALOR = prEditsIBS->FCBS_VALOR;
    FIS_BASE = prEditsIBS->FIS_BASE;
    FIS_ALIQ = prEditsIBS->FIS_ALIQ;
    FIS_VALOR = prEditsIBS->FIS_VALOR;
  }
  // An aggregate of another class becomes null in the cast, and the rules then act as if there
  // were no product lines.
  FProdutosTela = prClasseProdutos.empty()
                      ? nullptr
                      : dynamic_cast<TOKA_EMP_TMOVPROPADRAOMGR*>(GetDaoAgregado(prClasseProdutos));
  FVarAliqTela =
      prClasseVarAliq.empty() ? nullptr : dynamic_cast<TVarAliqICMSMGR*>(GetDaoAgregado(prClasseVarAliq));
  FC190Tela = prClasseC190.empty() ? nullptr : GetDaoAgregado(prClasseC190);
  FC850Tela = prClasseC850.empty() ? nullptr : GetDaoAgregado(prClasseC850);
}

// The switch between the two modes: true takes values from the arguments and suppresses the
// dialogs, false works on the edits.
bool TLancamentoItemEntSaiMGR::GetTelaIntegracao() const { return GetTypePost() == tpIntegracao; }

// Products count only when there is at least one row. From then on their totals, not the
// arithmetic of the header fields, decide most of the checks.
bool TLancamentoItemEntSaiMGR::TemProdutos() { return FProdutosTela && !FProdutosTela->IsEmpty(); }
bool TLancamentoItemEntSaiMGR::TemVarAliq() { return FVarAliqTela && !FVarAliqTela->IsEmpty(); }
bool TLancamentoItemEntSaiMGR::TemC190() { return FC190Tela && !FC190Tela->IsEmpty(); }

Currency TLancamentoItemEntSaiMGR::ValorEdit(TEdit_Numerico_Padrao_KVT* prEdit) {
  return prEdit ? prEdit->GetValorCurr() : Currency();
}

// On screen the argument is ignored and the edit is read at that moment, so a second call after a
// correction sees the corrected amount. In an import a second call returns the same argument.
Currency TLancamentoItemEntSaiMGR::ValorRegra(TEdit_Numerico_Padrao_KVT* prEdit, Currency prArgumento) const {
  return GetTelaIntegracao() ? prArgumento : ValorEdit(prEdit);
}

// The "yes" button is captioned as correct and the "no" button as confirm. Any result other than
// yes, including a closed dialog, therefore keeps what was typed.
bool TLancamentoItemEntSaiMGR::PerguntaCorrigir(const std::string& prMensagem) {
  return MessageDlgKVT(prMensagem, mtWarning, TMsgDlgButtons{mbYes, mbNo}, 0, {"&Corrigir", "Con&firmar"}) == mrYes;
}

// Compares a field with the total of the products. On screen it offers to write the total into the
// edit. The answer is false on a difference even after the correction, so the caller learns that
// the typed value did not match.
bool TLancamentoItemEntSaiMGR::ConfereProdutos(Currency prValor, Currency prTotal, TEdit_Numerico_Padrao_KVT* prEdit,
                                               const std::string& prMensagem, int prDecimais) {
  // Any precision other than 2 compares the amounts as they are, without rounding: 7.0010 and
  // 7.0000 match at 2 decimals but not at 4.
  bool wIguais = prDecimais == 2 ? R2(prValor) == R2(prTotal) : prValor == prTotal;
  if (wIguais) return true;
  if (!GetTelaIntegracao() && PerguntaCorrigir(prMensagem)) Escreve(prEdit, prTotal);
  return false;
}

// ---- ICMS ---------------------------------------------------------------------------------------

Currency TLancamentoItemEntSaiMGR::GetAliquotaEstado(const std::string& prUFEmpresa,
                                                     const std::string& prUFParticipante) {
  // Both abbreviations are trimmed and put in upper case, so the comparison below does not take "
  // sp" and "SP" for different states.
  const std::string wEmp = UpperCase(Trim(prUFEmpresa));
  const std::string wPart = UpperCase(Trim(prUFParticipante));
  // An invalid abbreviation gives rate 0 before any statement is built. As the values are joined
  // into the SQL text, this test must stay ahead of it.
  if (!SiglaValida(wEmp) || !SiglaValida(wPart)) return Currency();
  std::string wSQL;
  // Between different states the rate comes from the table of origin and destination pairs, with
  // the company's state as origin. Within one state it is that state's internal rate.
  if (wEmp != wPart)
    wSQL = "select BDALIQ_ORIGEM BDALIQUOTA  from TUF u, TUF_ALIQEXT a  where (u.bdcoduf = a.bdcoduf) and "
           " (a.bdcodufdest = (select x.bdcoduf from TUF x where Upper(x.bdsiglauf) = " + QuotedStr(wPart) +
           ")) and (Upper(u.bdsiglauf) = " + QuotedStr(wEmp) + ")";
  else
    wSQL = "select BDALIQINT BDALIQUOTA  from TUF  where bdsiglauf = " + QuotedStr(wEmp);
  Variant w = Conexao().ValorSQL(wSQL);
  // No registered rate gives 0, which fRetornaAlqICMS takes as not found.
  return w.IsNull() ? Currency() : w.AsCurrency();
}

double TLancamentoItemEntSaiMGR::fRetornaAlqICMS(const std::string& prUFParticipante, const std::string& prUFEmpresa,
                                                 bool prSilencioso) {
  // The rate of the operation nature wins; the state table is read only when that rate is zero.
  double wAliq = FAliqICMSNat.ToDouble();
  if (wAliq == 0) wAliq = GetAliquotaEstado(prUFEmpresa, prUFParticipante).ToDouble();
  // The message needs both sources to be zero. Participant state "EX" is excused, and so are
  // callers that only want to suggest a value.
  if (wAliq == 0 && UpperCase(Trim(prUFParticipante)) != "EX" && !prSilencioso)
    DlgInfOk("Não existe alíquota de ICMS cadastrada na natureza " + FTextoNaturezaTela + ".");
  return wAliq;
}

// Suggests the base when the field of a new entry is entered. It either fills in the reduced
// accounting value, writes zero, or leaves the field alone when the amount has another source.
void TLancamentoItemEntSaiMGR::onBaseICMSEnter(bool prEditando, const std::string& prUFEmpresa,
                                               int prSubstTribEmpresa, bool prSubstTribNat, bool prBaseIgualContabil,
                                               bool prLancouC590D590) {
  // An entry being edited keeps its stored base.
  if (prEditando) return;
  const auto& e = FEditsTela;
  // For a company in SP, an ST nature blocks the suggestion unless the company's ST setting is 1.
  const bool wSTSP = UpperCase(Trim(prUFEmpresa)) == "SP" && prSubstTribEmpresa != 1 && prSubstTribNat;
  if (!TemVarAliq() && !TemProdutos() && !wSTSP && CodigoCombo(e.FMODELO) != 18 && prBaseIgualContabil &&
      !prLancouC590D590) {
    // Applies the base reduction: 200.00 with a reduction of 10 gives 200.00 - 20.00 = 180.00.
    Currency wContab = ValorEdit(e.FVLRCONTAB);
    Escreve(e.FBASEICMS, wContab - wContab * ValorEdit(e.FREDBCICMS) / Currency(100));
  } else if (!prBaseIgualContabil) {
    // Reached only for natures whose base is not the accounting value. When the test above fails
    // for another reason, such as existing products, the field stays as it is.
    Escreve(e.FBASEICMS, Currency());
  }
}

void TLancamentoItemEntSaiMGR::onAliqICMSEnter(bool prEditando, const std::string& prUFParticipante,
                                               const std::string& prUFEmpresa) {
  // With products, rate variations or C190 rows the rate follows from those details, so none is
  // suggested.
  if (prEditando || TemProdutos() || TemVarAliq() || TemC190()) return;
  const double wAliq = fRetornaAlqICMS(prUFParticipante, prUFEmpresa, true);
  // The lookup runs silently and a zero rate is not written, so a rate already typed is not wiped
  // out.
  if (wAliq > 0) Escreve(FEditsTela.FALIQICMS, Currency(wAliq));
}

// Without products the base may not exceed the accounting value; with products it must equal their
// total, and the accounting value is not looked at.
bool TLancamentoItemEntSaiMGR::onBaseICMSExit(Currency prBaseICMS, Currency prVlrContab) {
  const auto& e = FEditsTela;
  Currency wBase = ValorRegra(e.FBASEICMS, prBaseICMS);
  Currency wContab = ValorRegra(e.FVLRCONTAB, prVlrContab);
  if (!TemProdutos()) {
    // An accounting value of zero counts as not filled in yet, so nothing is compared against it.
    if (wContab.IsZero() || !(R2(wContab) < R2(wBase))) return true;
    if (!GetTelaIntegracao() && PerguntaCorrigir("Valor da base de cálculo de ICMS maior que o valor contábil.")) {
      Escreve(e.FBASEICMS, wContab);
      Foca(e.FBASEICMS);
    }
    // False is returned whether the user corrected or confirmed, and also in an import, where
    // nothing is asked.
    return false;
  }
  return ConfereProdutos(wBase, FProdutosTela->GetTotBaseICMS(), e.FBASEICMS,
                         "Valor da base de ICMS não confere com a base dos produtos.");
}

// The expected rate comes from the product lines, so without them any rate is accepted. If their
// total base is zero, the expected rate stays zero.
bool TLancamentoItemEntSaiMGR::onAliqICMSExit(Currency prAliqICMS) {
  if (!TemProdutos()) return true;
  const auto& e = FEditsTela;
  Currency wAliq = ValorRegra(e.FALIQICMS, prAliqICMS);
  Currency wTotBase = FProdutosTela->GetTotBaseICMS();
  Currency wEsperada;
  if (wTotBase > Currency()) {
    if (TemVarAliq()) {
      // With several rates in the item the expected one is the effective average: ICMS of 30.00 on
      // a base of 200.00 gives 15. The test on the total base above keeps this division from
      // hitting zero.
      wEsperada = FProdutosTela->GetTotVlrICMS() * Currency(100) / wTotBase;
    } else {
      // With a single rate the last product stands for them all. This moves the cursor of the
      // product dataset.
      FProdutosTela->Last();
      wEsperada = FProdutosTela->GetALIQICMS();
    }
  }
  if (R2(wAliq) == R2(wEsperada)) return true;
  // An average rate is not offered as a correction; with rate variations a difference only returns
  // false.
  if (!GetTelaIntegracao() && !TemVarAliq() &&
      PerguntaCorrigir("Valor da alíquota ICMS não confere com a alíquota dos produtos."))
    Escreve(e.FALIQICMS, wEsperada);
  return false;
}

// Suggests the tax value from base and rate, or from the total of the rate variations. False tells
// the caller that a computed value was written in a new entry; the other paths return true.
bool TLancamentoItemEntSaiMGR::onVlrICMSEnter(bool prEditando, Currency prTotBaseVarAliq, Currency prTotVlrVarAliq) {
  const auto& e = FEditsTela;
  Currency wBase = ValorEdit(e.FBASEICMS);
  Currency wAliq = ValorEdit(e.FALIQICMS);
  Currency wValor = R2(wBase * wAliq / Currency(100));
  // The nature can also reduce the tax itself, after the calculation: 200.00 at 18 gives 36.00,
  // and a reduction of 10 leaves 32.40.
  if (FUtilizaRedVlrICMSNat) wValor = wValor - R2(FRedVlrICMSNat / Currency(100) * wValor);
  if (prEditando) {
    // While editing, the value is recomputed only if the base no longer equals the total of the
    // variations and there is a rate. Otherwise a positive variation total is taken over.
    if (R2(wBase) != R2(prTotBaseVarAliq) && !R2(wAliq).IsZero())
      Escreve(e.FVLRICMS, wValor);
    else if (prTotVlrVarAliq > Currency())
      Escreve(e.FVLRICMS, prTotVlrVarAliq);
    return true;
  }
  // A new entry gets the computed value only when no detail supplies it: no variations, no C190
  // rows and a model other than 18.
  if (!TemVarAliq() && CodigoCombo(e.FMODELO) != 18 && !TemC190() &&
      (R2(wBase) != R2(prTotBaseVarAliq) || !R2(wAliq).IsZero())) {
    Escreve(e.FVLRICMS, wValor);
    return false;
  }
  return true;
}

// Two checks in turn: value against base times rate, then value against the products. Either one
// can make the answer false.
bool TLancamentoItemEntSaiMGR::onVlrICMSExit(Currency prBaseICMS, Currency prAliqICMS, Currency prVlrICMS) {
  const auto& e = FEditsTela;
  Currency wBase = ValorRegra(e.FBASEICMS, prBaseICMS);
  Currency wAliq = ValorRegra(e.FALIQICMS, prAliqICMS);
  Currency wValor = ValorRegra(e.FVLRICMS, prVlrICMS);
  bool wResultado = true;
  // With rate zero there is no value to expect, so the arithmetic check is skipped and only the
  // products can object.
  if (!wAliq.IsZero()) {
    Currency wCalculado = R2(wAliq * wBase / Currency(100));
    if (wCalculado != R2(wValor)) {
      // An import fails at once. On screen, confirming the typed value lets this first check pass,
      // while correcting it returns false.
      if (GetTelaIntegracao()) {
        wResultado = false;
      } else if (PerguntaCorrigir("Valor do ICMS não confere.")) {
        Escreve(e.FVLRICMS, wCalculado);
        wResultado = false;
      }
    }
  }
  // The value is read again because the correction above may have changed the edit; the earlier
  // copy would be out of date.
  if (TemProdutos() &&
      !ConfereProdutos(ValorRegra(e.FVLRICMS, prVlrICMS), FProdutosTela->GetTotVlrICMS(), e.FVLRICMS,
                       "Valor do ICMS não confere com o valor dos produtos."))
    wResultado = false;
  return wResultado;
}

// Puts what remains of the accounting value into either the exempt or the other field. The setting
// of the nature or the company picks the target, and the opposite field is subtracted as it
// stands.
bool TLancamentoItemEntSaiMGR::onIsentasICMSEnter(bool prEditando, int prLanIsentasOutrasNat,
                                                  int prLanBCICMSIseOutEmpresa, Currency prTotIsentasVarAliq,
                                                  bool prNaoSomarSTIseOut) {
  const auto& e = FEditsTela;
  // A positive exempt total from the rate variations is taken as it is, also while editing.
  if (prTotIsentasVarAliq > Currency()) {
    Escreve(e.FISENTASICMS, prTotIsentasVarAliq);
    return true;
  }
  // A nature setting other than 0 overrides the company. Nature 1 means exempt and any other
  // non-zero value means other; for the company, 0 means exempt.
  bool wPorNatureza = prLanIsentasOutrasNat != 0;
  bool wIsentas = wPorNatureza ? prLanIsentasOutrasNat == 1 : prLanBCICMSIseOutEmpresa == 0;
  TEdit_Numerico_Padrao_KVT* wAlvo = wIsentas ? e.FISENTASICMS : e.FOUTRASICMS;
  TEdit_Numerico_Padrao_KVT* wOutro = wIsentas ? e.FOUTRASICMS : e.FISENTASICMS;
  // Other taxes take part only where the screen has that edit enabled, in the sum as well as in
  // the message.
  bool wOutrosImp = e.FOUTROSIMP && e.FOUTROSIMP->Enabled();
  Currency wST;
  // When the nature keeps ST apart, the ST value, the withheld FCP and the withheld ICMS leave the
  // remainder too; otherwise they would end up as exempt or other.
  if (prNaoSomarSTIseOut) wST = ValorEdit(e.FVLRST) + ValorEdit(e.FFCPRETIDO) + ValorEdit(e.FICMSRETENT);
  // Example: accounting value 1000.00, base 700.00, opposite field 50.00 and other taxes 20.00
  // leave 230.00 for the target.
  Currency wResto = R2(ValorEdit(e.FVLRCONTAB) - ValorEdit(e.FBASEICMS) - ValorEdit(wOutro) -
                       (wOutrosImp ? ValorEdit(e.FOUTROSIMP) : Currency()) - wST);
  // The question comes only if the nature chose the field and an edited entry would change.
  // Confirming keeps the typed amount; in the other cases the remainder is written directly.
  if (wPorNatureza && prEditando && R2(ValorEdit(wAlvo)) != wResto) {
    std::string wMsg = std::string("(Base ICMS + isentas + outras") + (prNaoSomarSTIseOut ? " + valor de ST" : "") +
                       (wOutrosImp ? " + outros impostos" : "") + ") não confere com o Valor Contábil.";
    if (!PerguntaCorrigir(wMsg)) return true;
  }
  Escreve(wAlvo, wResto);
  return true;
}

bool TLancamentoItemEntSaiMGR::onIsentasICMSExit(Currency prBaseICMS, Currency prIsentasICMS, Currency prVlrContab) {
  const auto& e = FEditsTela;
  Currency wBase = ValorRegra(e.FBASEICMS, prBaseICMS);
  Currency wIsentas = ValorRegra(e.FISENTASICMS, prIsentasICMS);
  Currency wContab = ValorRegra(e.FVLRCONTAB, prVlrContab);
  // Only an excess is refused. A shortfall passes, since the other field, filled in later, can
  // still take up the difference.
  if (!(R2(wBase + wIsentas) > R2(wContab))) return true;
  if (!GetTelaIntegracao()) {
    if (PerguntaCorrigir("(Base ICMS + isentas + outras) não confere com o valor contábil.")) {
      Escreve(e.FISENTASICMS, R2(wContab - wBase));
      Foca(e.FISENTASICMS);
    } else {
      // The user who confirms the exempt amount is sent on to the other field, where the sum can
      // still be settled.
      Foca(e.FOUTRASICMS);
    }
  }
  return false;
}

void TLancamentoItemEntSaiMGR::onOutrasICMSEnter(bool prEditando, Currency prTotOutrasVarAliq) {
  const auto& e = FEditsTela;
  // A variation total wins even while editing, so this test must come before the one that leaves
  // edited entries alone.
  if (!prTotOutrasVarAliq.IsZero()) {
    Escreve(e.FOUTRASICMS, prTotOutrasVarAliq);
    return;
  }
  if (prEditando) return;
  Currency wContab = ValorEdit(e.FVLRCONTAB);
  Currency wBaseIse = ValorEdit(e.FBASEICMS) + ValorEdit(e.FISENTASICMS);
  Currency wOutras = R2(wContab - wBaseIse);
  // Enabled other taxes lower the remainder: 100.00 less 80.00 for base and exempt, less 5.00,
  // gives 15.00. This result is used only when it is positive; if not, the difference without
  // other taxes is kept.
  if (e.FOUTROSIMP && e.FOUTROSIMP->Enabled()) {
    Currency r = R2(wContab - (wBaseIse + ValorEdit(e.FOUTROSIMP)));
    if (r > Currency()) wOutras = r;
  }
  Escreve(e.FOUTRASICMS, wOutras);
}

// Last check of the ICMS group: base, exempt and other must now equal the accounting value
// exactly, so a shortfall is refused as well as an excess.
bool TLancamentoItemEntSaiMGR::onOutrasICMSExit(bool prSTEmUso, Currency prOutrasICMS, Currency prBaseICMS,
                                                Currency prIsentasICMS, Currency prVlrContab) {
  const auto& e = FEditsTela;
  // An import is told by argument whether ST is in use; on screen the enabled ST base edit shows
  // it. With ST in use the plain sum need not match, and the check is skipped.
  bool wST = GetTelaIntegracao() ? prSTEmUso : (e.FBASEST && e.FBASEST->Enabled());
  if (wST) return true;
  Currency wOutras = ValorRegra(e.FOUTRASICMS, prOutrasICMS);
  Currency wBase = ValorRegra(e.FBASEICMS, prBaseICMS);
  Currency wIsentas = ValorRegra(e.FISENTASICMS, prIsentasICMS);
  Currency wContab = ValorRegra(e.FVLRCONTAB, prVlrContab);
  if (R2(wContab) == R2(wBase + wIsentas + wOutras)) return true;
  if (!GetTelaIntegracao() && PerguntaCorrigir("(Base ICMS + isentas + outras) não confere com o valor contábil.")) {
    Currency v = R2(wContab - wBase - wIsentas);
    // A remainder of zero or less is not written: the excess then lies in base or exempt, and this
    // field cannot absorb it. The answer is false all the same.
    if (v > Currency()) {
      Escreve(e.FOUTRASICMS, v);
      Foca(e.FOUTRASICMS);
    }
  }
  return false;
}

// Works from the arguments in both modes and overwrites the field with the remainder: 100.00 less
// 90.00 of base, exempt and other gives 10.00.
void TLancamentoItemEntSaiMGR::OnOutrosImpEnter(Currency prVlrContab, Currency prBaseICMS, Currency prIsentasICMS,
                                                Currency prOutrasICMS) {
  Escreve(FEditsTela.FOUTROSIMP, R2(R2(prVlrContab) - R2(prOutrasICMS + prIsentasICMS + prBaseICMS)));
}

void TLancamentoItemEntSaiMGR::OnOutrosImpExit(Currency prVlrContab) {
  const auto& e = FEditsTela;
  // Only the screen is checked, and only where other taxes can be typed and ST is not in use. This
  // method returns nothing, so an import would learn nothing from it.
  if (GetTelaIntegracao() || !e.FOUTROSIMP || !e.FOUTROSIMP->Enabled() || (e.FBASEST && e.FBASEST->Enabled()))
    return;
  Currency wSoma = ValorEdit(e.FBASEICMS) + ValorEdit(e.FISENTASICMS) + ValorEdit(e.FOUTRASICMS);
  if (R2(wSoma + ValorEdit(e.FOUTROSIMP)) == R2(prVlrContab)) return;
  if (PerguntaCorrigir("(Base ICMS + Isentas + Outras + Outros Impostos) não confere com o Valor Contábil !")) {
    Foca(e.FOUTROSIMP);
    // The correction changes other taxes alone; base, exempt and other stay as typed.
    Escreve(e.FOUTROSIMP, R2(prVlrContab - wSoma));
  }
}

// ---- IBS, CBS and IS ---------------------------------------------------------------------------

bool TLancamentoItemEntSaiMGR::onSetValoresIBS(int) {
  // Without products the edits are left as they are, so amounts typed by hand survive.
  if (!TemProdutos()) return true;
  auto* p = FProdutosTela;
  MostraValor(FIBS_BASE, p->GetTotalCampo("BDIBS_CBS_BASE"));
  MostraValor(FIBS_ALIQ_Mun, p->VerificaAliqIBS({"BDIBS_MUN_ALIQ_MUNICIP"}));
  MostraValor(FIBS_ALIQ_UF, p->VerificaAliqIBS({"BDIBS_UF_ALIQ_UF"}));
  MostraValor(FIBS_VALOR, p->GetTotalValorIBS());
  return true;
}

bool TLancamentoItemEntSaiMGR::onSetValoresCBS(int) {
  if (!TemProdutos()) return true;
  auto* p = FProdutosTela;
  // CBS and IBS share one base column of the products, so both groups show the same base.
  MostraValor(FCBS_BASE, p->GetTotalCampo("BDIBS_CBS_BASE"));
  MostraValor(FCBS_ALIQ, p->VerificaAliqCBS());
  MostraValor(FCBS_VALOR, p->GetTotalValorCBS());
  return true;
}

// Fills the IS edits from the product totals. The current product row decides which base column is
// totalled: the general one if it is positive there, otherwise the specific one.
bool TLancamentoItemEntSaiMGR::onSetValoresIS() {
  auto* p = FProdutosTela;
  if (!p) return true;
  const Currency wBaseAtual = p->FieldByName("BDIS_BASE").AsCurrency();
  const Currency wEspecAtual = p->FieldByName("BDIS_BASE_ESPECIFICO").AsCurrency();
  Currency wBase;
  // When the current row has both bases filled, neither total is taken and the base is shown as
  // zero.
  if (!(wBaseAtual > Currency() && wEspecAtual > Currency()))
    wBase = p->GetTotalCampo(wBaseAtual > Currency() ? "BDIS_BASE" : "BDIS_BASE_ESPECIFICO");
  MostraValor(FIS_BASE, wBase);
  MostraValor(FIS_ALIQ, p->VerificaAliqIS());
  MostraValor(FIS_VALOR, p->GetTotalValorIS());
  return true;
}

// ---- ST and FCP ---------------------------------------------------------------------------------

bool TLancamentoItemEntSaiMGR::onBaseSTExit(Currency prBaseST) {
  // The ST and FCP fields have no arithmetic rule here: they are compared with the products alone,
  // so without product lines any amount passes.
  if (!TemProdutos()) return true;
  return ConfereProdutos(ValorRegra(FEditsTela.FBASEST, prBaseST), FProdutosTela->GetTotBaseST(), FEditsTela.FBASEST,
                         "Valor da base de ST não confere com a base dos produtos.");
}

bool TLancamentoItemEntSaiMGR::onAliqSTExit(Currency prAliqST) {
  if (!TemProdutos()) return true;
  // The last argument switches off the rounding to cents, because rates carry more decimals than
  // amounts.
  return ConfereProdutos(ValorRegra(FEditsTela.FALIQST, prAliqST), FProdutosTela->GetTotAliqST(), FEditsTela.FALIQST,
                         "Valor da alíquota ST não confere com a alíquota dos produtos.", 4);
}

bool TLancamentoItemEntSaiMGR::onVlrSTExit(Currency prVlrST) {
  if (!TemProdutos()) return true;
  return ConfereProdutos(ValorRegra(FEditsTela.FVLRST, prVlrST), FProdutosTela->GetTotVlrST(), FEditsTela.FVLRST,
                         "Valor do ST não confere com o valor dos produtos.");
}

bool TLancamentoItemEntSaiMGR::onFCPRETIDOExit(Currency prFCPRetido) {
  if (!TemProdutos()) return true;
  return ConfereProdutos(ValorRegra(FEditsTela.FFCPRETIDO, prFCPRetido), FProdutosTela->GetTotFCPRetido(),
                         FEditsTela.FFCPRETIDO, "Valor do FCP retido não confere com o valor dos produtos.");
}

// ---- IPI ----------------------------------------------------------------------------------------

void TLancamentoItemEntSaiMGR::onBaseIPIEnter(bool prEditando) {
  const auto& e = FEditsTela;
  // A suggestion is made only for a new entry without products and without an IPI value; in the
  // other cases the base has been settled already.
  if (prEditando || !ValorEdit(e.FVLRIPI).IsZero() || TemProdutos()) return;
  Currency wContab = ValorEdit(e.FVLRCONTAB);
  Currency wBaseICMS = ValorEdit(e.FBASEICMS);
  // When the accounting value differs from the ICMS base, the difference may be IPI, so the ICMS
  // base becomes the IPI base. With equal amounts there is no room for IPI, and what the IPI base
  // does not cover goes to other.
  if (R2(wContab) != R2(wBaseICMS))
    Escreve(e.FBASEIPI, wBaseICMS);
  else
    Escreve(e.FOUTRASIPI, wContab - ValorEdit(e.FBASEIPI));
}

bool TLancamentoItemEntSaiMGR::onBaseIPIExit(bool prEditando, Currency prBaseIPI, Currency prVlrContab) {
  const auto& e = FEditsTela;
  Currency wBase = ValorRegra(e.FBASEIPI, prBaseIPI);
  Currency wContab = ValorRegra(e.FVLRCONTAB, prVlrContab);
  // The limit is checked before anything is filled in, so the subtraction below does not produce a
  // negative IPI value.
  if (R2(wBase) > R2(wContab)) {
    if (!GetTelaIntegracao()) {
      DlgWarOk("Base de IPI não pode ser maior que o valor contábil da nota.");
      int wSit = CodigoCombo(e.FSITUACAO);
      // For situations 6 and 7 the user is warned but not sent back to the field; the answer is
      // still false.
      if (wSit != 6 && wSit != 7) Foca(e.FBASEIPI);
    }
    return false;
  }
  // In a new entry the rest is taken to be the tax: accounting value 110.00 with base 100.00
  // writes 10.00. Exempt and other are cleared, as the whole amount is now used up.
  if (!GetTelaIntegracao() && !prEditando && wBase > Currency()) {
    Escreve(e.FVLRIPI, wContab - wBase);
    if (e.FISENTASIPI) e.FISENTASIPI->SetVale(Currency());
    if (e.FOUTRASIPI) e.FOUTRASIPI->SetVale(Currency());
  }
  if (!TemProdutos()) return true;
  return ConfereProdutos(wBase, FProdutosTela->GetTotBaseIPI(), e.FBASEIPI,
                         "Valor da base de IPI não confere com a base dos produtos.");
}

// Suggests what the other three IPI fields leave of the accounting value. If they already exceed
// it, zero is written in place of a negative tax.
void TLancamentoItemEntSaiMGR::onVlrIPIEnter(bool prEditando) {
  if (prEditando) return;
  const auto& e = FEditsTela;
  Currency r = R2(ValorEdit(e.FVLRCONTAB) - (ValorEdit(e.FBASEIPI) + ValorEdit(e.FISENTASIPI) + ValorEdit(e.FOUTRASIPI)));
  Escreve(e.FVLRIPI, r < Currency() ? Currency() : r);
}

bool TLancamentoItemEntSaiMGR::onVlrIPIExit(Currency prVlrIPI, Currency prBaseIPI, Currency prIsentasIPI,
                                            Currency prOutrasIPI, Currency prVlrContab) {
  const auto& e = FEditsTela;
  Currency wValor = ValorRegra(e.FVLRIPI, prVlrIPI);
  Currency wBase = ValorRegra(e.FBASEIPI, prBaseIPI);
  Currency wIsentas = ValorRegra(e.FISENTASIPI, prIsentasIPI);
  Currency wOutras = ValorRegra(e.FOUTRASIPI, prOutrasIPI);
  Currency wContab = ValorRegra(e.FVLRCONTAB, prVlrContab);
  bool wResultado = true;
  // Only an excess is refused, and only once both the IPI value and the accounting value are
  // filled in. A shortfall is left for onOutrasIPIExit to find.
  if (wValor > Currency() && wContab > Currency() && R2(wContab) < R2(wValor + wBase + wIsentas + wOutras)) {
    wResultado = false;
    if (!GetTelaIntegracao() && PerguntaCorrigir("Valores de IPI não podem ser maior que o valor contábil da nota.")) {
      Escreve(e.FVLRIPI, wContab - (wBase + wIsentas + wOutras));
      Foca(e.FVLRIPI);
    }
  }
  // The value is read again here because a correction just made may have changed the edit.
  if (TemProdutos() && !ConfereProdutos(ValorRegra(e.FVLRIPI, prVlrIPI), FProdutosTela->GetTotVlrIPI(), e.FVLRIPI,
                                        "Valor do IPI não confere com o valor dos produtos."))
    wResultado = false;
  return wResultado;
}

// Chooses the target by the same settings as onIsentasICMSEnter, but leaves edited entries alone
// and never asks. The opposite field is subtracted, so amounts already typed there are kept.
void TLancamentoItemEntSaiMGR::onIsentasIPIEnter(bool prEditando, int prLanIsentasOutrasNat,
                                                 int prLanBCICMSIseOutEmpresa) {
  if (prEditando) return;
  const auto& e = FEditsTela;
  bool wIsentas = prLanIsentasOutrasNat != 0 ? prLanIsentasOutrasNat == 1 : prLanBCICMSIseOutEmpresa == 0;
  TEdit_Numerico_Padrao_KVT* wAlvo = wIsentas ? e.FISENTASIPI : e.FOUTRASIPI;
  TEdit_Numerico_Padrao_KVT* wOutro = wIsentas ? e.FOUTRASIPI : e.FISENTASIPI;
  Escreve(wAlvo,
          R2(ValorEdit(e.FVLRCONTAB) - (ValorEdit(e.FBASEIPI) + ValorEdit(e.FVLRIPI) + ValorEdit(wOutro))));
}

bool TLancamentoItemEntSaiMGR::onIsentasIPIExit(Currency prIsentasIPI, Currency prBaseIPI, Currency prOutrasIPI,
                                                Currency prVlrIPI, Currency prVlrContab) {
  const auto& e = FEditsTela;
  Currency wIsentas = ValorRegra(e.FISENTASIPI, prIsentasIPI);
  Currency wContab = ValorRegra(e.FVLRCONTAB, prVlrContab);
  // Without an exempt amount or an accounting value there is nothing to test, and the exit passes.
  if (wIsentas <= Currency() || wContab <= Currency()) return true;
  Currency wSoma = wIsentas + ValorRegra(e.FBASEIPI, prBaseIPI) + ValorRegra(e.FOUTRASIPI, prOutrasIPI) +
                   ValorRegra(e.FVLRIPI, prVlrIPI);
  if (!(R2(wSoma) > R2(wContab))) return true;
  if (!GetTelaIntegracao()) {
    DlgWarOk("Valores de IPI não podem ser maior que o valor contábil da nota.");
    // No correction is offered: the user gets a warning and is taken to the IPI value, not back to
    // the exempt field.
    Foca(e.FVLRIPI);
  }
  return false;
}

void TLancamentoItemEntSaiMGR::onOutrasIPIEnter(bool prEditando) {
  if (prEditando) return;
  const auto& e = FEditsTela;
  // Example: 110.00 less base 100.00, exempt 0.00 and value 6.00 leaves 4.00. A negative remainder
  // is written as zero below.
  Currency r = R2(ValorEdit(e.FVLRCONTAB) - (ValorEdit(e.FBASEIPI) + ValorEdit(e.FISENTASIPI) + ValorEdit(e.FVLRIPI)));
  Escreve(e.FOUTRASIPI, r < Currency() ? Currency() : r);
}

// Closes the IPI group: here the four parts must equal the accounting value, while the exits
// before it look only for an excess. An import gets the bare answer.
bool TLancamentoItemEntSaiMGR::onOutrasIPIExit(Currency prBaseIPI, Currency prIsentasIPI, Currency prOutrasIPI,
                                               Currency prVlrIPI, Currency prVlrContab) {
  const auto& e = FEditsTela;
  Currency wBase = ValorRegra(e.FBASEIPI, prBaseIPI);
  Currency wIsentas = ValorRegra(e.FISENTASIPI, prIsentasIPI);
  Currency wOutras = ValorRegra(e.FOUTRASIPI, prOutrasIPI);
  Currency wValor = ValorRegra(e.FVLRIPI, prVlrIPI);
  Currency wContab = ValorRegra(e.FVLRCONTAB, prVlrContab);
  if (R2(wContab) == R2(wBase + wIsentas + wOutras + wValor)) return true;
  if (!GetTelaIntegracao() &&
      PerguntaCorrigir("(Base IPI + valor IPI + isentas + outras) não confere com o valor contábil.")) {
    // The correction puts the whole difference into other: with 110.00, base 100.00 and value 5.00
    // it becomes 5.00. The answer stays false even so.
    Escreve(e.FOUTRASIPI, R2(wContab - (wBase + wIsentas + wValor)));
    Foca(e.FOUTRASIPI);
  }
  return false;
}

}  // namespace escrita
