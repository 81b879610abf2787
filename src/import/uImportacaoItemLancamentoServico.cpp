/*
 * Writes the service part of an imported item line on top of what the base writer does.
 * SetRegistro runs the base writer first, then sets or adds the service taxes on the current item
 * row, posts it and may apply the cost-centre plan. Poe replaces a column and Soma adds to it,
 * which lets several records build up one line. FListaChave remembers the lines posted, and
 * ExisteRegistro uses it to avoid needless searches. InicializaVariaveis clears the record's
 * values but not that list.
 */
#include "import/uImportacaoItemLancamentoServico.h"

#include "core/uUtil_YK.h"
#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

// Inside the constructor the call runs this class's own version, which also resets the base.
TImportacaoItemLancamentoServico::TImportacaoItemLancamentoServico(TComponent* prOwner)
    : TImportacaoItemLancamentoPadrao(prOwner) {
  InicializaVariaveis();
}

void TImportacaoItemLancamentoServico::InicializaVariaveis() {
  TImportacaoItemLancamentoPadrao::InicializaVariaveis();
  FCODATVM = FCODSER = -1;
  // -1 marks a value as not given, so that a 0 from the file can still be told apart from silence.
  for (Currency* v : {&FALIQIRSERLay, &FBCIRSERLay, &FVLRIRSERLay, &FVLRIRITEMSERLay, &FACREDEDUIRSERLay,
                      &FVLRISSSERLay, &FBCISSSERLay, &FALIQREDISSSERLay, &FALIQREDBCISSSERLay, &FISENTASISSSERLay,
                      &FOUTRASISSSERLay, &FACRECFINSERLay, &FVLROUTRASRETLay, &FIBSBase, &FIBSAliqMun, &FIBSAliqUF,
                      &FIBSValor, &FIBSNAOTRIB, &FCBSBase, &FCBSAliq, &FCBSValor, &FCBSNAOTRIB})
    *v = Currency(-1);
  FCODRECLay = FNat_Rend_IRRF = FNBSClass = -1;
}

// The separators keep numbers from running together: company 1 with key 23 gives "1;23;...",
// company 12 with key 3 gives "12;3;...".
std::string TImportacaoItemLancamentoServico::ChaveLinha() const {
  return std::to_string(GetCodEmpLay()) + ";" + std::to_string(GetChaveLay()) + ";" + std::to_string(GetCodNatLay()) +
         ";" + std::to_string(FCODATVM);
}

// A missing column reads as zero, so sums and differences still work.
Currency TImportacaoItemLancamentoServico::Moeda(const char* prCampo) {
  TField* f = GetDAOItem()->FindField(prCampo);
  return f ? f->AsCurrency() : Currency();
}

void TImportacaoItemLancamentoServico::Soma(const char* prCampo, Currency prValor) {
  if (!Dado(prValor)) return;
  if (TField* f = GetDAOItem()->FindField(prCampo)) f->SetAsCurrency(f->AsCurrency() + prValor);
}

void TImportacaoItemLancamentoServico::Poe(const char* prCampo, Currency prValor) {
  if (!Dado(prValor)) return;
  if (TField* f = GetDAOItem()->FindField(prCampo)) f->SetAsCurrency(prValor);
}

// Checks the current row first, then the list, then the table. The nature is compared with
// BDCODNATORIGINAL, not with BDCODNAT, which later steps read. An activity below 1 takes no part
// in the match.
bool TImportacaoItemLancamentoServico::ExisteRegistro() {
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  auto wDaLinha = [&] {
    return TDAOFactory::CampoInteiro(I, "BDCODEMP") == GetCodEmpLay() &&
           TDAOFactory::CampoInteiro(I, "BDCHAVE") == GetChaveLay() &&
           TDAOFactory::CampoInteiro(I, "BDCODNATORIGINAL") == GetCodNatLay() &&
           (FCODATVM < 1 || TDAOFactory::CampoInteiro(I, "BDCODATVM") == FCODATVM);
  };
  if (!I->IsEmpty() && wDaLinha()) return true;
  // Once a line has been posted, a key not in the list is taken as new without a search. While the
  // list is empty the table itself is asked.
  if (!FListaChave.empty() && !FListaChave.contains(ChaveLinha())) return false;
  std::vector<Variant> wChave{Variant(GetCodEmpLay()), Variant(GetChaveLay()), Variant(GetCodNatLay())};
  std::string wCampos = "BDCODEMP;BDCHAVE;BDCODNATORIGINAL";
  if (FCODATVM >= 1) {
    wCampos += ";BDCODATVM";
    wChave.push_back(Variant(FCODATVM));
  }
  return I->SearchKey(wCampos, wChave);
}

void TImportacaoItemLancamentoServico::SetRegistro(bool prTrocaGlobal, bool prVlrContabAjustado, bool prImpTxtKVT,
                                                   bool prAplicaPlano) {
  // With a header manager of another class H is null and both early returns are skipped.
  auto* H = dynamic_cast<TLancamentoPadraoMGR*>(GetDAOLancPadrao());
  const bool wCab = LocalizaCabecalho();
  // Without a header the type is 0, so the tests for 108 and 103 below do not match.
  const int wTipo = wCab ? TDAOFactory::CampoInteiro(GetDAOLancPadrao(), "BDCODTIPO") : 0;
  if (H && H->GetExisteLancamento() && !H->GetVerificaLancExistente() && wTipo == 108) return;
  if (H && H->GetLancDuplicadoImp()) return;
  // 5
  TImportacaoItemLancamentoPadrao::SetRegistro(prTrocaGlobal, prVlrContabAjustado, prImpTxtKVT, prAplicaPlano);
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  TDAOFactory* E = GetCodEmpLay() > 0 ? DadosEmpresaRegistro() : nullptr;
  // 6: activity, NBS class, IBS and CBS as given.
  if (FCODATVM >= 0)
    if (TField* f = I->FindField("BDCODATVM")) f->SetAsInteger(FCODATVM);
  if (FNBSClass >= 0)
    if (TField* f = I->FindField("BDCODNBS")) f->SetAsInteger(FNBSClass);
  Poe("BDIBS_BASE", FIBSBase);
  Poe("BDIBS_ALIQ_MUN", FIBSAliqMun);
  Poe("BDIBS_ALIQ_UF", FIBSAliqUF);
  Poe("BDIBS_VALOR", FIBSValor);
  Poe("BDIBS_NAOTRIBU", FIBSNAOTRIB);
  Poe("BDCBS_BASE", FCBSBase);
  Poe("BDCBS_ALIQ", FCBSAliq);
  Poe("BDCBS_VALOR", FCBSValor);
  Poe("BDCBS_NAOTRIBU", FCBSNAOTRIB);
  // 7: withheld IR, unless the company data says the company does not move it.
  TField* wCampoIR = E ? E->FindField("BDMOVIRRF") : nullptr;
  // A missing column or an empty database value counts as yes; otherwise only "TRUE" in any case
  // or "1" does, so "0" skips the whole block.
  const bool wMovIR = !wCampoIR || wCampoIR->IsNull() || UpperCase(Trim(wCampoIR->AsString())) == "TRUE" ||
                      Trim(wCampoIR->AsString()) == "1";
  if (wMovIR) {
    if (FNat_Rend_IRRF > 0)
      if (TField* f = I->FindField("BDNATRENDIR")) f->SetAsInteger(FNat_Rend_IRRF);
    if (FCODRECLay >= 0)
      if (TField* f = I->FindField("BDCODREC")) f->SetAsInteger(FCODRECLay);
    Poe("BDALIQIRSER", FALIQIRSERLay);
    Soma("BDBCIRSER", FBCIRSERLay);
    // The item's own IR is preferred to the general one: with 30 in general and 12 for the item,
    // 12 is added; with the item at 0 or not given, 30 is.
    if (Dado(FVLRIRSERLay)) Soma("BDVLRIRSER", FVLRIRITEMSERLay > Currency() ? FVLRIRITEMSERLay : FVLRIRSERLay);
    Soma("BDACREDEDUIRSER", FACREDEDUIRSERLay);
    // An IR without base is over the accounting value given.
    if (FBCIRSERLay == Currency() && FVLRIRSERLay > Currency() && FALIQIRSERLay > Currency())
      Poe("BDBCIRSER", GetVlrContabLay());
  }
  // 8-10
  if (FVLROUTRASRETLay > Currency()) Poe("BDVLROUTRASRET", FVLROUTRASRETLay);
  Poe("BDALIQREDBCISSSER", FALIQREDBCISSSERLay);
  Poe("BDALIQREDISSSER", FALIQREDISSSERLay);
  Soma("BDBCISSSER", FBCISSSERLay);
  // Adds by hand instead of through Soma so that the total is rounded to two places: 10.12 on the
  // row plus 5.13 gives 15.25.
  if (Dado(FVLRISSSERLay)) Poe("BDVLRISSSER", RoundCurrency(Moeda("BDVLRISSSER") + FVLRISSSERLay, 2));
  // Needs a base given as exactly 0; a base not given (-1) does not trigger it.
  if (FBCISSSERLay == Currency() && FVLRISSSERLay > Currency() && FALIQREDISSSERLay > Currency())
    Poe("BDBCISSSER", GetVlrContabLay());
  Soma("BDISENTASISSSER", FISENTASISSSERLay);
  Soma("BDOUTRASISSSER", FOUTRASISSSERLay);
  Soma("BDACRECFINSER", FACRECFINSERLay);
  // 11: what the ISS base leaves of the accounting value is exempt or other, by the nature.
  const Currency wFora = Moeda("BDVLRCONTAB") - Moeda("BDBCISSSER");
  // An accounting value of 1000.00 with an ISS base of 600.00 leaves 400.00. Poe then replaces
  // what was added to the chosen column above, while the other column keeps its value.
  if (wFora > Currency() && !prImpTxtKVT) {
    const int wSplit = I->GetLancarIsentasOutrasNat(TDAOFactory::CampoInteiro(I, "BDCODNAT"));
    Poe(wSplit == 1 ? "BDISENTASISSSER" : "BDOUTRASISSSER", wFora);
  }
  // 14, 17
  SetValorNota(prVlrContabAjustado);
  // The key joins the list only after this, so a Post that throws leaves the line unrecorded.
  I->Post();
  InsertKey();
  // 20, 23, 24
  FListaChave.insert(ChaveLinha());
  const int wNat = TDAOFactory::CampoInteiro(I, "BDCODNAT");
  if (wNat > 0) I->AddContaCFOP(wNat);
  // A type 103 header gets the plan only with an adjusted accounting value; a line without a
  // header gets it with a null header.
  if (GetImportacaoMovCC() && (!wCab || wTipo != 103 || prVlrContabAjustado))
    AplicaPlanoCCAuto(this, "R", false, GetDAOPlanoAcoesCCAuto(), GetImportacaoMovCC(),
                      wCab ? GetDAOLancPadrao() : nullptr, I);
}

void TImportacaoItemLancamentoServico::SetDadosFinaisImportacao(int prCodEmp, const std::string& prPastaLog) {
  // Does nothing without the plan manager or for a company of 0 or less.
  if (GetDAOPlanoAcoesCCAuto() && prCodEmp > 0) GetDAOPlanoAcoesCCAuto()->SalvaLogConsulta(prPastaLog, prCodEmp, "SER");
}

}  // namespace escrita
