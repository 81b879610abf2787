/*
 * Moves an exit's transported volumes between the table row and the screen, and checks the row's
 * carrier during an import. CarregarDados fills the controls handed in by the screen and SetDados
 * writes them back; a control that was not handed in is skipped, so its column keeps its value.
 * The carrier check follows one of two paths, chosen by the row's change marker: the review's
 * participant registry, or the staged participants followed by the base. Controls and DAOs reach
 * this class as plain pointers and are not freed by it.
 */
#include "entries/sped/uOKA_EMP_TMOVSAIVLTRAN.h"

#include <memory>

#include "core/uTERCEIROMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uOKA_EMP_TMOVSAIVLTRAN_ {
// The amount of a numeric edit (a plain edit: its text read as a number, 0 when empty).
double ValorEdit(TCustomEdit* prEdit) {
  if (auto* n = dynamic_cast<TEdit_Numerico_Padrao_KVT*>(prEdit)) return n->GetValor();
  const std::string w = Trim(prEdit->Text());
  return w.empty() ? 0.0 : Currency::Parse(w).ToDouble();
}
// A numeric edit takes the value, runs its enter handling and then keeps the resulting amount as
// its starting value, so the order of the three calls matters. A plain edit shows two decimals,
// 12.5 as "12.50", and ValorEdit later reads that text back.
void MostraValor(TCustomEdit* prEdit, double prValor) {
  if (auto* n = dynamic_cast<TEdit_Numerico_Padrao_KVT*>(prEdit)) {
    n->SetVale(Currency(prValor));
    n->SetDoEnter();
    n->SetValorInicio(n->GetValorCurr());
  } else {
    prEdit->SetText(Currency(prValor).ToFixed(2));
  }
}
}  // namespace uOKA_EMP_TMOVSAIVLTRAN_

TOKA_EMP_TMOVSAIVLTRANMGR* TOKA_EMP_TMOVSAIVLTRANMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                bool prHugeFileForTpIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSAIVLTRANMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAIVLTRAN", prCad, prIntegracao, prHugeFileForTpIntegracao, "",
                             "tbOKA_EMP_TMOVSAIVLTRAN"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCC160");
  // Opens the import with no stored rows. The bdALTCODTER column added here is the marker that
  // GetInconsistenciaRegistroDAO reads to choose its check.
  if (prIntegracao && !prHugeFileForTpIntegracao)
    w->CommandText(
        "select OKA_EMP_TMOVSAIVLTRAN.*, null as bdALTCODTER, cast(null as varchar(100)) as bdNOMETER, "
        "Cast(null as Varchar(18)) as bdCNPJ from OKA_EMP_TMOVSAIVLTRAN where bdCODEMP is null");
  return w;
}

TOKA_EMP_TMOVSAIVLTRANMGR::~TOKA_EMP_TMOVSAIVLTRANMGR() { FDaoTerceiros = nullptr; }

bool TOKA_EMP_TMOVSAIVLTRANMGR::Inicializa() {
  TOKA_EMP_TMOVSAIVLTRAN::Inicializa();
  FCODTER_MGR = FPLACAID_MGR = FQTDVOLTRAN_MGR = FPESOBRUTO_MGR = FPESOLIQUIDO_MGR = nullptr;
  FCODUF_MGR = nullptr;
  FDAOLancInfcom_complemento = nullptr;
  FTelaInfCom = false;
  FDaoTerceiros = nullptr;
  return true;
}

void TOKA_EMP_TMOVSAIVLTRANMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVSAIVLTRAN::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  TField* fTer = FindField("BDCODTER");
  // The carrier is optional: a missing column, a null or a code of 0 or less ends the check
  // without a finding.
  if (!fTer || fTer->IsNull() || fTer->AsInteger() <= 0) return;
  const int wCodTer = fTer->AsInteger();
  const TListaPK wChave = GetObjListaPK();
  const std::string wPrefixo = "C160 - chave " + QuotedStr(IntToStr(GetCHAVE()));
  // A carrier the import changed is checked against the review's participant registry only: the
  // registry the review holds (its rows, no query) must have the carrier, else it is missing or was
  // found inconsistent. A registry holding no rows gives no warning. The check ends here either way.
  TField* fAlt = FindField("BDALTCODTER");
  if (fAlt && !fAlt->IsNull() && fAlt->AsInteger() == 1 && GetObjListaDaoConsulta()) {
    TTERCEIROMGR* wRegistro = GetObjListaDaoConsulta()->GetDAO<TTERCEIROMGR>();
    if (!wRegistro || wRegistro->IsEmpty()) return;
    // The search below moves the cursor of a registry the review also uses, so its position is
    // kept and put back afterwards.
    const int wRecNo = wRegistro->GetRecNo();
    bool wAchou = false;
    // After a match Next still runs once before the condition stops the loop, so the cursor then
    // stands past the row found; use wAchou, not the current row.
    for (wRegistro->First(); !wRegistro->Eof() && !wAchou; wRegistro->Next()) {
      TField* f = wRegistro->FindField("BDCODTER");
      wAchou = f && !f->IsNull() && f->AsInteger() == wCodTer;
    }
    if (wRecNo > 0) wRegistro->SetRecNo(wRecNo);
    if (!wAchou)
      prLista->Add_Atencao(wPrefixo + ": participante não existente na base ou inconsistente!", false, &wChave);
    return;
  }
  // Without staged participants there is no check at all for a carrier that lacks the change
  // marker.
  if (!FDaoTerceiros) return;
  // The staged participants are searched first, so the base is queried only for a carrier not
  // found among them.
  if (FDaoTerceiros->FindField("BDEDITCHAVE") && FDaoTerceiros->SearchKey("BDEDITCHAVE", {Variant(wCodTer)})) return;
  std::unique_ptr<TTERCEIROMGR> wTer(TTERCEIROMGR::getParticipantePorDoc("BDCODTER", Variant(wCodTer), nullptr));
  if (!wTer || wTer->IsEmpty())
    prLista->Add_Atencao(wPrefixo + ": participante não existente na base!", false, &wChave);
}

std::string TOKA_EMP_TMOVSAIVLTRANMGR::GetSQLInconsistencias() {
  return "SELECT I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, ('C160 - Chave '||I.BDCHAVE||': '||INCO.BDDESCRICAO) BDDESCRICAO,\r"
         "mov.BDCHAVENFE, mov.BDMODELO, 'SAI' AS PREFMOV, mov.bdSERIE, mov.BDNUMDOCINI, mov.BDDATAEMISSAO\r"
         "FROM OKA_INCON_TMOVSAI I\r"
         "JOIN TINCONSISTENCIAS INCO ON (INCO.BDCODINCONSISTENCIA = I.BDCODINCONSISTENCIA)\r"
         "JOIN TMP_OKA_EMP_TMOVSAI_TEMP mov ON (mov.BDCODEMP = I.BDCODEMP AND mov.BDCHAVE = I.BDCHAVE AND "
         "mov.BDSESSAO = I.BDSESSAO)\r"
         "WHERE I.BDSESSAO = " +
         IntToStr(GetSessaoImp()) + " AND I.BDTIPOINCON = 7";
}

void TOKA_EMP_TMOVSAIVLTRANMGR::CarregarDados() {
  using namespace uOKA_EMP_TMOVSAIVLTRAN_;
  // With no row the controls keep what they already show.
  if (IsEmpty()) return;
  if (FPESOBRUTO_MGR) MostraValor(FPESOBRUTO_MGR, GetPESOBRUTO());
  if (FPESOLIQUIDO_MGR) MostraValor(FPESOLIQUIDO_MGR, GetPESOLIQUIDO());
  if (FQTDVOLTRAN_MGR) MostraValor(FQTDVOLTRAN_MGR, GetQTDVOLTRAN());
  if (FPLACAID_MGR) SetTextoEdit(FPLACAID_MGR, GetPLACAID());
  // State codes start at 1 and combo items at 0: code 1 selects item 0. Code 0 gives -1, no
  // selection, which SetDados turns back into 0.
  if (FCODUF_MGR) FCODUF_MGR->SetItemIndex(GetCODUF() - 1);
  if (FCODTER_MGR) {
    // The code must be in the edit before SearchEdit runs, as the search is given only the edit.
    SetValorEdit(FCODTER_MGR, GetCODTER());
    SearchEdit(FCODTER_MGR);
  }
}

void TOKA_EMP_TMOVSAIVLTRANMGR::SetDados() {
  using namespace uOKA_EMP_TMOVSAIVLTRAN_;
  // The row has to be in edit or insert state before the setters run. SetDados does not post it;
  // that is left to the caller.
  EditaOuIncluiLinha();
  if (getEditCODEMP()) SetCODEMP(GetInteiroEdit(getEditCODEMP()));
  if (getEditCHAVE()) SetCHAVE(GetInteiroEdit(getEditCHAVE(), 0));
  if (FPESOBRUTO_MGR) SetPESOBRUTO(ValorEdit(FPESOBRUTO_MGR));
  if (FPESOLIQUIDO_MGR) SetPESOLIQUIDO(ValorEdit(FPESOLIQUIDO_MGR));
  if (FQTDVOLTRAN_MGR) SetQTDVOLTRAN(ValorEdit(FQTDVOLTRAN_MGR));
  // An emptied carrier edit keeps the carrier stored.
  if (FCODTER_MGR) {
    const int wCodTer = GetInteiroEdit(FCODTER_MGR, 0);
    if (wCodTer > 0) SetCODTER(wCodTer);
  }
  if (FCODUF_MGR) SetCODUF(FCODUF_MGR->ItemIndex() + 1);
  if (FPLACAID_MGR) SetPLACAID(FPLACAID_MGR->Text());
}

void TOKA_EMP_TMOVSAIVLTRANMGR::Show(TComponent* prSender) {
  // The base Show receives no form name, so it must be set before the call.
  SetNomeForm("TfrDadosSpedC160Mod1_4");
  TDadosComplementaresPadraoSpedMGR::Show(prSender);
}

}  // namespace escrita
