// Service item lines: the default nature, the screen rules of the ISS and IR fields and the import
// check of an item (municipal activity, ISS split, Simples Nacional bases of issued services).

#include <memory>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "core/uUtil_YK.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "core/uOKA_BASE_TCONFATVMSNDBMGR.h"
#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace lancitemservregras {

// The ISS checks round both sides with this before comparing, so differences below the rounding
// precision don't count as a mismatch.
Currency R2Ser(Currency prValor) { return GetArredonda(prValor); }
// A missing edit reads as zero, and the writing and focus helpers below ignore it, so the rules
// can run on a screen that lacks some of the fields.
Currency ValorSer(TEdit_Numerico_Padrao_KVT* prEdit) { return prEdit ? prEdit->GetValorCurr() : Currency(); }
void EscreveSer(TEdit_Numerico_Padrao_KVT* prEdit, Currency prValor) {
  if (prEdit) prEdit->SetVale(prValor);
}
void FocaSer(TEdit_Numerico_Padrao_KVT* prEdit) {
  if (prEdit) prEdit->SetFocus();
}
bool PerguntaCorrigirSer(const std::string& prMensagem) {
  // The Yes button is captioned "Corrigir", so only that answer returns true; "Confirmar" or any
  // other way of closing the dialog means the typed value stays.
  return MessageDlgKVT(prMensagem, mtWarning, TMsgDlgButtons{mbYes, mbNo}, 0, {"Corrigir", "Confirmar"}) == mrYes;
}
// A missing edit counts as read-only, since there is nothing on it that the user could change.
bool SomenteLeituraSer(TEdit_Numerico_Padrao_KVT* prEdit) { return !prEdit || prEdit->ReadOnly(); }
// The flag columns hold text, not booleans; a missing field, an empty value or anything other than
// TRUE (in any case, with spaces around it) reads as false.
bool VerdadeiroSer(TField* prCampo) { return prCampo && UpperCase(Trim(prCampo->AsString())) == "TRUE"; }

}  // namespace lancitemservregras

using namespace lancitemservregras;

// Type 0 yields an outgoing code (5 or 6) and type 1 an incoming one (1 or 2); the first digit
// also tells same state from another state. "SC" and " sc " with type 0 give "5933000", while "SC"
// and "PR" with type 1 give "2933000". Two blank states compare as equal, and any other type gives
// an empty string.
std::string TLancamentoItemServicoMGR::GetNaturezaPadrao(const std::string& prUFEmpresa,
                                                         const std::string& prUFParticipante, int prTipo) {
  const bool wMesmoEstado = UpperCase(Trim(prUFEmpresa)) == UpperCase(Trim(prUFParticipante));
  switch (prTipo) {
    case 0: return wMesmoEstado ? "5933000" : "6933000";
    case 1: return wMesmoEstado ? "1933000" : "2933000";
    default: return std::string();
  }
}

// The inherited reset runs first, so the explicit zeros written here are the final state of these
// amounts.
void TLancamentoItemServicoMGR::ZeraCampos() {
  TLancamentoItemServico::ZeraCampos();
  SetVLRCONTAB(Currency());
  SetBCISSSER(Currency());
  SetALIQREDBCISSSER(Currency());
  SetVLRISSSER(Currency());
  SetISENTASISSSER(Currency());
  SetOUTRASISSSER(Currency());
  SetBCIRSER(Currency());
  SetALIQIRSER(Currency());
  SetVLRIRSER(Currency());
  SetACREDEDUIRSER(Currency());
}

// Returns only the assignment list of an UPDATE, without SET or WHERE. Each name in the loop
// leaves a trailing comma, which is why the last column is appended outside it.
std::string TLancamentoItemServicoMGR::ZeraValoresSQL() {
  std::string w;
  for (const char* c : {"BDDESCONTO", "BDVLRPIS", "BDVLRCOFINS", "BDVLRCONTAB", "BDBCISSSER", "BDALIQREDBCISSSER",
                        "BDVLRISSSER", "BDISENTASISSSER", "BDOUTRASISSSER", "BDBCIRSER", "BDALIQIRSER", "BDVLRIRSER"})
    w += std::string(c) + " = 0, ";
  return w + "BDACREDEDUIRSER = 0";
}

// Must run before the import check, which skips the activity lookup while this query object is
// null. The object is created once, owned by this manager, and later calls only replace its text,
// so it holds the activities of one municipality at a time.
void TLancamentoItemServicoMGR::SetDAOAtividadesExistentes(int prCodCid) {
  if (!FDAOAtividadeMunicipal) FDAOAtividadeMunicipal = TSQLMGR::CreateMgr(this);
  FDAOAtividadeMunicipal->SetConexao(&Conexao());
  TTextoSQL w(
      "select BDCODATVM, BDCODMUNATVM, BDCONTABILIZAYK, BDCONTABILIZAYKPJMEI, BDENVIALANCFOLHA, BDAUTONOMORPA from "
      "TATVMUNICIPAL "
      "where BDCODCID = ");
  w << prCodCid;
  FDAOAtividadeMunicipal->CommandText(w.Texto());
}

// ---- Screen rules -------------------------------------------------------------------------------

void TLancamentoItemServicoMGR::pSetComponentesTela(
    TVarAliqICMSMGR* prVarAliq, TEdit_Numerico_Padrao_KVT* prBISSSER, TEdit_Numerico_Padrao_KVT* prVLRIRSER,
    TEdit_Numerico_Padrao_KVT* prALIQIRSER, TEdit_Numerico_Padrao_KVT* prBCIRSER,
    TEdit_Numerico_Padrao_KVT* prOUTRASISSSER, TEdit_Numerico_Padrao_KVT* prISENTASISSSER,
    TEdit_Numerico_Padrao_KVT* prALIQREDBCISSSER, TEdit_Numerico_Padrao_KVT* prVLRCONTAB) {
  // The edits are only referenced here, not owned. Most parameters have the same type, so swapped
  // arguments still compile and would make the rules read and write the wrong fields.
  wVarAliqICMSMGR = prVarAliq;
  wBISSSER = prBISSSER;
  wVLRIRSER = prVLRIRSER;
  wALIQIRSER = prALIQIRSER;
  wBCIRSER = prBCIRSER;
  wOUTRASISSSER = prOUTRASISSSER;
  wISENTASISSSER = prISENTASISSSER;
  wALIQREDBCISSSER = prALIQREDBCISSSER;
  wVLRCONTAB = prVLRCONTAB;
}

// Suggests the ISS base from the accounting value less materials and subcontracting, then applies
// the reduction percentage. With 1000 accounting, 200 materials, 100 subcontracting and a 40%
// reduction the base is 700 * 0.6 = 420. Nothing is written when prEditando is true, which keeps
// the base already on the screen.
void TLancamentoItemServicoMGR::OnBaseISSEnter(bool prEditando, Currency prSubempreitadas, Currency prMateriais) {
  if (prEditando) return;
  const Currency wBase = ValorSer(wVLRCONTAB) - prMateriais - prSubempreitadas;
  const Currency wReducao = ValorSer(wALIQREDBCISSSER);
  EscreveSer(wBISSSER, Currency(wBase.ToDouble() * (1.0 - wReducao.ToDouble() / 100.0)));
}

// True means the value is accepted. The exit rules share one pattern: on the screen they read the
// edits and ignore the parameters; in an integration they use the parameters and open no dialog.
bool TLancamentoItemServicoMGR::OnBaseISSExit(Currency prVlrContabil, Currency prBaseISS) {
  const bool wTela = !GetTelaIntegracao();
  const Currency wContabil = R2Ser(wTela ? ValorSer(wVLRCONTAB) : prVlrContabil);
  const Currency wBase = R2Ser(wTela ? ValorSer(wBISSSER) : prBaseISS);
  // Without a positive accounting value there is nothing to compare against, so the base passes; a
  // base equal to the accounting value passes too.
  if (!(wContabil > Currency()) || !(wBase > wContabil)) return true;
  if (wTela) {
    DlgWarOk("Base de cálculo de ISS não pode ser maior que valor contábil da nota.");
    FocaSer(wBISSSER);
  }
  return false;
}

// Refuses only an excess. A sum below the accounting value passes, because the remainder can still
// go to the other amounts field.
bool TLancamentoItemServicoMGR::OnIsentasExit(Currency prVlrContabil, Currency prIsentas, Currency prBaseISS) {
  const bool wTela = !GetTelaIntegracao();
  const Currency wContabil = R2Ser(wTela ? ValorSer(wVLRCONTAB) : prVlrContabil);
  const Currency wBase = R2Ser(wTela ? ValorSer(wBISSSER) : prBaseISS);
  const Currency wIsentas = R2Ser(wTela ? ValorSer(wISENTASISSSER) : prIsentas);
  if (!(wContabil > Currency()) || !(wBase + wIsentas > wContabil)) return true;
  if (wTela) {
    if (PerguntaCorrigirSer("(Base ISS + Isentas + Outras) não confere com o valor contábil.")) {
      // With 1000 accounting, a base of 700 and 400 exempt, the exempt amount is cut to 300. The
      // method still returns false after this correction.
      EscreveSer(wISENTASISSSER, wContabil - wBase);
      FocaSer(wISENTASISSSER);
    } else {
      FocaSer(wOUTRASISSSER);
    }
  }
  return false;
}

// Chooses which field receives the balance of the split. The nature setting decides when it is not
// 0; 0 defers to the company setting, where 0 means exempt. With 1000 accounting, a base of 600
// and 100 in the opposite field, the chosen one gets 300.
void TLancamentoItemServicoMGR::OnISSISentasEnter(int prConfNatureza, int prConfEmpresa) {
  const bool wIsentas = prConfNatureza == 1 || (prConfNatureza == 0 && prConfEmpresa == 0);
  const Currency wContabil = ValorSer(wVLRCONTAB);
  const Currency wBase = ValorSer(wBISSSER);
  if (wIsentas)
    EscreveSer(wISENTASISSSER, R2Ser(wContabil - (wBase + ValorSer(wOUTRASISSSER))));
  else
    EscreveSer(wOUTRASISSSER, R2Ser(wContabil - (wBase + ValorSer(wISENTASISSSER))));
}

// Offers what is left after base and exempt amounts, so that the equality tested by
// OnOutrasISSExit holds unless the user changes it.
void TLancamentoItemServicoMGR::OnOutrasISSEnter() {
  EscreveSer(wOUTRASISSSER, ValorSer(wVLRCONTAB) - (ValorSer(wBISSSER) + ValorSer(wISENTASISSSER)));
}

bool TLancamentoItemServicoMGR::OnOutrasISSExit(Currency prVlrContabil, Currency prOutras, Currency prIsentas,
                                                Currency prBaseISS) {
  const bool wTela = !GetTelaIntegracao();
  const Currency wContabil = R2Ser(wTela ? ValorSer(wVLRCONTAB) : prVlrContabil);
  const Currency wBase = R2Ser(wTela ? ValorSer(wBISSSER) : prBaseISS);
  const Currency wIsentas = R2Ser(wTela ? ValorSer(wISENTASISSSER) : prIsentas);
  const Currency wOutras = R2Ser(wTela ? ValorSer(wOUTRASISSSER) : prOutras);
  // This is the last field of the split, so the three parts must now match the accounting value
  // exactly; a shortfall is refused as well as an excess.
  if (!(wContabil > Currency()) || wBase + wIsentas + wOutras == wContabil) return true;
  if (wTela && PerguntaCorrigirSer("(Base ISS + Isentas + Outras) não confere com o Valor Contábil.")) {
    FocaSer(wOUTRASISSSER);
    // Puts the whole difference in this field and leaves base and exempt amounts as typed. The
    // result is false whichever button was pressed.
    EscreveSer(wOUTRASISSSER, wContabil - (wBase + wIsentas));
  }
  return false;
}

void TLancamentoItemServicoMGR::OnAliqIREnter(Currency prAliqEmpresa) {
  // A zero company rate counts as not registered: the field keeps its value and the user is told.
  if (prAliqEmpresa != Currency())
    EscreveSer(wALIQIRSER, prAliqEmpresa);
  else
    DlgInfOk("Não existe alíquota de IR cadastrada na empresa.");
}

void TLancamentoItemServicoMGR::OnBaseIREnter() {
  // The full accounting value is the suggested IR base; a read-only field is left alone.
  if (wBCIRSER && !wBCIRSER->ReadOnly()) EscreveSer(wBCIRSER, ValorSer(wVLRCONTAB));
}

// Same contract as OnBaseISSExit, but the two values are compared without rounding.
bool TLancamentoItemServicoMGR::OnBaseIRExit(Currency prVlrContabil, Currency prBaseIR) {
  const bool wTela = !GetTelaIntegracao();
  const Currency wContabil = wTela ? ValorSer(wVLRCONTAB) : prVlrContabil;
  const Currency wBase = wTela ? ValorSer(wBCIRSER) : prBaseIR;
  if (!(wContabil > Currency()) || !(wBase > wContabil)) return true;
  if (wTela) {
    DlgWarOk("Base de IR não pode maior qur o valor contábil da nota.");
    FocaSer(wBCIRSER);
  }
  return false;
}

void TLancamentoItemServicoMGR::OnVlrIREnter(Currency prLimiteIsencao) {
  // Stops only when all three IR fields are locked; one editable field is enough for the
  // calculation to run.
  if (SomenteLeituraSer(wBCIRSER) && SomenteLeituraSer(wALIQIRSER) && SomenteLeituraSer(wVLRIRSER)) return;
  const Currency wValor = R2Ser(Currency(ValorSer(wBCIRSER).ToDouble() * ValorSer(wALIQIRSER).ToDouble() / 100.0));
  EscreveSer(wVLRIRSER, wValor);
  // Tax at or below the exemption limit is not withheld, so base, rate and value are cleared
  // together to stay consistent. With a limit of 10, a base of 500 at 1.5% gives 7.50 and all
  // three become zero; a base of 1000 gives 15.00 and stays.
  if (!(wValor > prLimiteIsencao)) {
    EscreveSer(wBCIRSER, Currency());
    EscreveSer(wALIQIRSER, Currency());
    EscreveSer(wVLRIRSER, Currency());
  }
}

bool TLancamentoItemServicoMGR::OnVlrIRExit(Currency prBaseIR, Currency prVlrIR, Currency prAliqIR) {
  const bool wTela = !GetTelaIntegracao();
  // With all three fields locked the user could not correct anything, so the value is accepted.
  // This shortcut applies to the screen only; an integration is still checked.
  if (wTela && SomenteLeituraSer(wBCIRSER) && SomenteLeituraSer(wALIQIRSER) && SomenteLeituraSer(wVLRIRSER)) return true;
  const Currency wBase = wTela ? ValorSer(wBCIRSER) : prBaseIR;
  const Currency wAliq = wTela ? ValorSer(wALIQIRSER) : prAliqIR;
  const Currency wValor = R2Ser(wTela ? ValorSer(wVLRIRSER) : prVlrIR);
  // A zero rate skips the check, even if an IR value was given.
  if (wAliq == Currency()) return true;
  // Repeats the formula and rounding of OnVlrIREnter, so a value suggested there and left
  // untouched compares as equal here. The two must change together.
  const Currency wCalculado = R2Ser(Currency(wBase.ToDouble() * wAliq.ToDouble() / 100.0));
  if (wCalculado == wValor) return true;
  if (wTela && PerguntaCorrigirSer("Valor do IR não confere.")) {
    FocaSer(wVLRIRSER);
    EscreveSer(wVLRIRSER, wCalculado);
  }
  return false;
}

// ---- Import check -------------------------------------------------------------------------------

std::string TLancamentoItemServicoMGR::PrefixoItem() {
  return "Item - chave " + std::to_string(GetCHAVE()) + ", ordem " + std::to_string(GetORDEM());
}

// Runs on the current item after the inherited checks. prLista may be null: the messages are then
// skipped, but FLancOnLineInconsistente is still set, so callers can rely on that flag alone.
void TLancamentoItemServicoMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TLancamentoItemServico::GetInconsistenciaRegistroDAO(prLista);
  if (IsEmpty()) return;
  TListaPK wPK = GetObjListaPK();
  // Municipal activity: its accounting and payroll flags, or the warning of an unknown one.
  if (GetCODATVM() > 0 && FDAOAtividadeMunicipal) {
    if (FDAOAtividadeMunicipal->SearchKey("BDCODATVM", {Variant(GetCODATVM())})) {
      FContabilizaYK = VerdadeiroSer(FDAOAtividadeMunicipal->FindField("BDCONTABILIZAYK"));
      FContabilizaYKPJMEI = VerdadeiroSer(FDAOAtividadeMunicipal->FindField("BDCONTABILIZAYKPJMEI"));
      FEnviaLanFolha = VerdadeiroSer(FDAOAtividadeMunicipal->FindField("BDENVIALANCFOLHA"));
    } else {
      if (prLista) prLista->Add_Atencao(PrefixoItem() + ": atividade municipal não cadastrada na base!", false, &wPK);
      FLancOnLineInconsistente = true;
    }
  }
  // ISS split against the accounting value: the decision is taken once per run.
  const Currency wISS = R2Ser(GetBCISSSER()) + R2Ser(GetISENTASISSSER()) + R2Ser(GetOUTRASISSSER());
  if (wISS > Currency() && R2Ser(GetVLRCONTAB()) != wISS) {
    // 0 means not decided yet, 6 import the note and 7 warn about it. The first mismatch settles
    // it, from the configured action when that record is loaded and otherwise by asking the user;
    // later items reuse the answer, so a long import asks at most once while the field is kept.
    if (FImportaNotaVlrContabDif_ISS == 0) {
      TOKA_BASE_TACOESINCONSMGR* a = FOKA_BASE_TACOESINCONSMGR;
      if (a && a->Active() && a->RecordCount() > 0)
        FImportaNotaVlrContabDif_ISS = a->GetConfBool("BDSERIMPISSDIF", 6, 7);
      else
        FImportaNotaVlrContabDif_ISS =
            MessageDlgKVT("Há nota de serviço com valor de (Base de ISS + isentas + outras) diferente do valor "
                          "contábil!\rDeseja importar?",
                          mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0, {"&Sim", "&Não"}) == mrYes
                ? 6
                : 7;
    }
    // With 6 the mismatch passes without a warning or a flag.
    if (FImportaNotaVlrContabDif_ISS == 7) {
      if (prLista)
        prLista->Add_Atencao(PrefixoItem() + ":(base ISS + isentas + outras) não confere com o valor contábil!", false,
                             &wPK);
      FLancOnLineInconsistente = true;
    }
  }
  TDAOFactory* wCabecalho = GetParent();
  // The launch type comes from the parent note. When the parent or its field is absent, FTipoLanc
  // keeps the value it had.
  if (wCabecalho && wCabecalho->FindField("BDTIPLAN")) FTipoLanc = wCabecalho->FieldByName("BDTIPLAN").AsInteger();
  // Type 0 is an issued service, the only kind whose Simples Nacional bases are compared.
  if (FTipoLanc == 0) ConfereSimplesNacional(prLista);
  // The provider services of a received note of a self-employed provider.
  LancaServicosFolhaImportacao();
}

void TLancamentoItemServicoMGR::ConfereSimplesNacional(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVPADRAOSNMGR* wSN = nullptr;
  // The aggregate must match both by data set name and by class; a name match of another class
  // leaves the pointer null and ends in the message below.
  for (TDAOFactory* a : GetAggregates())
    if (a && SameText(a->GetDataSetName(), "TBOKA_EMP_TMOVSERSN")) wSN = dynamic_cast<TOKA_EMP_TMOVPADRAOSNMGR*>(a);
  if (!wSN) {
    MessageDlgKVT("Programador.: Faltou setar o agregado do simples nacional!", mtWarning, TMsgDlgButtons{mbOK}, 0,
                  {"&OK"});
    return;
  }
  TDAOFactory* wCabecalho = GetParent();
  const int wCodCid = wCabecalho && wCabecalho->FindField("BDCODCID") ? wCabecalho->FieldByName("BDCODCID").AsInteger() : 0;
  std::string wCodMunATVM;
  // The municipal code stays empty when the item has no activity or the activity is not
  // registered. The search also moves the shared activity query to the found row.
  if (FDAOAtividadeMunicipal && GetCODATVM() > 0 &&
      FDAOAtividadeMunicipal->SearchKey("BDCODATVM", {Variant(GetCODATVM())}))
    wCodMunATVM = FDAOAtividadeMunicipal->FieldByName("BDCODMUNATVM").AsString();
  // An item whose company, nature, activity and date have no Simples Nacional setup is outside
  // this check and leaves without a warning.
  if (!wSN->GetParametrizadoEnqFedSimplesNacional(GetCODEMP(), GetCODNAT(), tlServicoEmitido, wCodCid, GetCODATVM(),
                                                  wCodMunATVM, FDataLan))
    return;
  TListaPK wPK = GetObjListaPK();
  const Currency wBase = R2Ser(Currency(wSN->GetTotalBase()));
  // A preponderant setup is looked for by activity first; the operation nature is consulted only
  // if that finds none.
  bool wPreponderante = false;
  if (TDAOFactory* wAtv = static_cast<TDAOFactory*>(wSN->GetDAOConfAtivSNExistentes());
      wAtv && !wAtv->IsEmpty() && wAtv->FindField("BDCODCID"))
    wPreponderante = wAtv->SearchKey("BDCODCID;BDCODMUNATVM;BDPREPONDERANTE",
                                     {wAtv->FieldByName("BDCODCID").AsVariant(), Variant(wCodMunATVM), Variant("TRUE")});
  if (!wPreponderante)
    if (TDAOFactory* wNat = static_cast<TDAOFactory*>(wSN->GetDAOConfNatOpeSNExistentes()); wNat && !wNat->IsEmpty())
      wPreponderante = wNat->SearchKey("BDCODNAT;BDPREPONDERANTE", {Variant(GetCODNAT()), Variant("TRUE")});
  if (!wPreponderante) {
    if (prLista)
      prLista->Add_Atencao(
          PrefixoItem() + ": natureza de operação não está parametrizada com as bases do simples nacional!", false, &wPK);
    FLancOnLineInconsistente = true;
    // Without a preponderant setup the base comparison is pointless, so the item gets this single
    // warning.
    return;
  }
  auto* wLanc = dynamic_cast<TLancamentoPadraoMGR*>(wCabecalho);
  // A cancelled note is exempt from the comparison. If the parent is not a TLancamentoPadraoMGR it
  // cannot be known as cancelled, so the values are compared. A total base of 1000.00 against an
  // accounting value of 1200.00 gives the warning.
  if (wBase != R2Ser(GetVLRCONTAB()) && !(wLanc && wLanc->getNotaCancelada())) {
    if (prLista)
      prLista->Add_Atencao(PrefixoItem() + ": valor da base do simples nacional não confere com o valor contábil!",
                           false, &wPK);
    FLancOnLineInconsistente = true;
  }
}

}  // namespace escrita
