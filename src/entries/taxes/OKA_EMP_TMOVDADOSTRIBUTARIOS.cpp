/*
 * Manages the complementary tax data attached to entries: rural-producer contributions, SVA data,
 * telecommunication items and PIS/Cofins adjustments. In the Funrural managers, Show opens the
 * form unless the parent is browsing, CarregarDados copies the row to the edits and SetDados
 * copies the edits back, the last two also reporting the total to the parent entry. Imported rows
 * are appended to a destination table; for telecommunication exits in huge-file mode they are
 * staged by session and then copied by a script. The adjustment manager keeps a child table of
 * details, whose sums are checked against expected totals.
 */
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"

#include <memory>

#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/sped/CopiaSessaoSaidas.h"
#include "entries/sped/DecisaoSaidaSessao.h"
#include "entries/taxes/EditsValores.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

using namespace editsvalores;

// ---- Funrural -----------------------------------------------------------------------------------

void TOKA_EMP_TMOVFUNRURALPADRAO::InformaTotalLancamento(Currency prTotal) {
  // The total reaches the entry only when the parent is an entry manager; under another parent, or
  // none, the cast gives null and the call does nothing.
  if (auto* wLanc = dynamic_cast<TLancamentoPadraoMGR*>(GetParent())) wLanc->SetFunRural(prTotal);
}

Currency TOKA_EMP_TMOVFUNRURALPADRAO::ValorTruncado(Currency prBase, Currency prAliquota) {
  // Base and rate as fixed point with four decimals: their product holds 10^8 units per unit of
  // base x rate; its integer part, divided by 100, is the value truncated to the cent.
  const __int128 wProduto = static_cast<__int128>(prBase.Raw()) * prAliquota.Raw();
  // The rate is a percentage, so the integer part of base x rate is already the value in cents.
  // For 1,234.56 at 1.2 the raw figures 12,345,600 and 12,000 multiply to 148,147,200,000, which
  // gives 1,481 cents.
  const __int128 wInteiro = wProduto / 100000000;
  // One cent is 100 raw units, so 1,481 becomes 148,100, that is 14.81. Excess fractions are
  // dropped, not rounded, and for a negative product the cut is toward zero.
  return Currency::FromRaw(static_cast<int64_t>(wInteiro * 100));
}

// Turns the selected item into the code to store. In a lookup combo the code is the first field of
// the row at the item's position, which supposes that items and rows share the same order; reading
// it moves the lookup's cursor. No combo or no selection gives 0.
int TOKA_EMP_TMOVFUNRURALPADRAO::CodigoCombo(const TComboBox* prCombo) {
  if (!prCombo || prCombo->ItemIndex() < 0) return 0;
  if (auto* wLookup = dynamic_cast<const TComboBox_Loockup_Padrao_KVT*>(prCombo))
    if (TDAOFactory* d = wLookup->DAOLoockup(); d && d->RecordCount() > prCombo->ItemIndex()) {
      // Record numbers start at 1 and item indexes at 0, hence the + 1; the row-count test above
      // keeps the position inside the lookup.
      d->SetRecNo(prCombo->ItemIndex() + 1);
      return d->Fields(0).AsInteger();
    }
  // Reached by a plain combo, where the position itself is the code, and by a lookup combo whose
  // table is absent or has too few rows.
  return prCombo->ItemIndex();
}

// The inverse of CodigoCombo: it walks the lookup counting rows until the code turns up, and the
// count is the item to select. Codes 5, 7 and 9 in that order put code 7 at item 1.
void TOKA_EMP_TMOVFUNRURALPADRAO::SelecionaCodigoCombo(TComboBox* prCombo, int prCodigo) {
  if (!prCombo) return;
  if (auto* wLookup = dynamic_cast<TComboBox_Loockup_Padrao_KVT*>(prCombo))
    if (TDAOFactory* d = wLookup->DAOLoockup()) {
      int i = 0;
      for (d->First(); !d->Eof(); d->Next(), ++i)
        if (d->Fields(0).AsInteger() == prCodigo) {
          prCombo->SetItemIndex(i);
          return;
        }
      // A code the lookup lacks leaves the current selection as it is; falling through would
      // wrongly use the code as a position.
      return;
    }
  prCombo->SetItemIndex(prCodigo);
}

TOKA_EMP_TMOVENTFUNRURALMGR* TOKA_EMP_TMOVENTFUNRURALMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                    bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVENTFUNRURALMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVENTFUNRURAL", prCad, prIntegracao, false, "", "TBOKA_EMP_TMOVENTFUNRURAL"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCProdutorRural");
  return w;
}

TOKA_EMP_TMOVENTFUNRURALMGR::~TOKA_EMP_TMOVENTFUNRURALMGR() { LimpaEdits(); }

// Only drops the pointers and deletes none of the controls. The destructor and Inicializa both use
// it, so a manager starts and ends with no reference to a screen.
void TOKA_EMP_TMOVENTFUNRURALMGR::LimpaEdits() {
  FEditCodEmp = FEditChave = FEditTer = nullptr;
  FEditCODAQUIRUR = nullptr;
  FEditALIQFUNRURAL = FEditVLRFUNRURAL = FEditALIQGILRAT = FEditVLRGILRAT = FEditALIQFPAS = FEditVLRFPAS = nullptr;
  FEditVLRBC = FEditROYALTIES = FEditVlrTotalNF = nullptr;
}

bool TOKA_EMP_TMOVENTFUNRURALMGR::Inicializa() {
  TOKA_EMP_TMOVENTFUNRURAL::Inicializa();
  LimpaEdits();
  FNotaExistente = false;
  FPodeAlterarHDWF_EMP_TNFPRODRURAL = true;
  FVLRFUNRURALRateio = FROYALTIESRateio = Currency();
  return true;
}

// Adds the three contribution values alone; rates, calculation base and royalties stay out of the
// total handed to the entry.
Currency TOKA_EMP_TMOVENTFUNRURALMGR::TotalEdits() const {
  return ValorCurr(FEditVLRFUNRURAL) + ValorCurr(FEditVLRGILRAT) + ValorCurr(FEditVLRFPAS);
}

void TOKA_EMP_TMOVENTFUNRURALMGR::CarregarDados() {
  if (!IsEmpty()) {
    MostraCurr(FEditALIQFUNRURAL, GetALIQFUNRURAL());
    MostraCurr(FEditVLRFUNRURAL, GetVLRFUNRURAL());
    MostraCurr(FEditALIQGILRAT, GetALIQGILRAT());
    MostraCurr(FEditVLRGILRAT, GetVLRGILRAT());
    MostraCurr(FEditALIQFPAS, GetALIQFPAS());
    MostraCurr(FEditVLRFPAS, GetVLRFPAS());
    MostraCurr(FEditROYALTIES, GetROYALTIES());
    SelecionaCodigoCombo(FEditCODAQUIRUR, GetCODAQUIRUR());
    // A stored base of zero is not shown, so whatever the edit already holds stays visible.
    if (GetVLRBC() != Currency()) MostraCurr(FEditVLRBC, GetVLRBC());
  }
  // The total comes from the edits, not from the row, and is reported even when the table is
  // empty, so the entry follows what the screen shows.
  InformaTotalLancamento(TotalEdits());
}

void TOKA_EMP_TMOVENTFUNRURALMGR::SetDados() {
  // Puts the row in a state that accepts changes before the first Set call. The guards below leave
  // the stored value of a column alone when its edit is not attached, and this method does not
  // post the row itself.
  EditaOuIncluiLinha();
  if (FEditCodEmp) SetCODEMP(GetInteiroEdit(FEditCodEmp, 0));
  SetCHAVE(GetInteiroEdit(FEditChave, 0));
  if (FEditALIQFUNRURAL) SetALIQFUNRURAL(ValorCurr(FEditALIQFUNRURAL));
  if (FEditVLRFUNRURAL) SetVLRFUNRURAL(ValorCurr(FEditVLRFUNRURAL));
  if (FEditALIQGILRAT) SetALIQGILRAT(ValorCurr(FEditALIQGILRAT));
  if (FEditVLRGILRAT) SetVLRGILRAT(ValorCurr(FEditVLRGILRAT));
  if (FEditALIQFPAS) SetALIQFPAS(ValorCurr(FEditALIQFPAS));
  if (FEditVLRFPAS) SetVLRFPAS(ValorCurr(FEditVLRFPAS));
  if (FEditCODAQUIRUR) SetCODAQUIRUR(CodigoCombo(FEditCODAQUIRUR));
  if (FEditROYALTIES) SetROYALTIES(ValorCurr(FEditROYALTIES));
  if (FEditVLRBC) SetVLRBC(ValorCurr(FEditVLRBC));
  InformaTotalLancamento(TotalEdits());
}

void TOKA_EMP_TMOVENTFUNRURALMGR::CalculaAliquotasIndicativo() {
  // Item 0 is treated like no selection, so the rates and values on screen are kept for both.
  if (!FEditCODAQUIRUR || FEditCODAQUIRUR->ItemIndex() <= 0) return;
  const int wCodigo = CodigoCombo(FEditCODAQUIRUR);
  Currency wInss, wRat, wSenar;
  bool wAchou = false;
  {
    // The inner block destroys the query object before the edits are filled; the rates are copied
    // into locals because they have to outlive it.
    TSQLMGRDoPool wSQL;
    wSQL->CommandText("SELECT BDINSSAQUIRUR, BDRATAQUIRUR, BDSENARAQUIRUR FROM TAQUISICAO_RURAL WHERE BDCODAQUIRUR = " +
                      IntToStr(wCodigo));
    if (!wSQL->IsEmpty()) {
      wAchou = true;
      wInss = wSQL->FieldByName("BDINSSAQUIRUR").AsCurrency();
      wRat = wSQL->FieldByName("BDRATAQUIRUR").AsCurrency();
      wSenar = wSQL->FieldByName("BDSENARAQUIRUR").AsCurrency();
    }
  }
  // An indicator code with no row in TAQUISICAO_RURAL changes nothing on screen, rather than
  // clearing the rates to zero.
  if (!wAchou) return;
  MostraCurr(FEditALIQFUNRURAL, wInss);
  MostraCurr(FEditALIQGILRAT, wRat);
  MostraCurr(FEditALIQFPAS, wSenar);
  // The three values are worked out from the invoice total, not from the calculation base edit.
  // With a total of 10,000.00 and a rate of 0.1, the value shown is 10.00.
  const Currency wTotal = ValorCurr(FEditVlrTotalNF);
  MostraCurr(FEditVLRFUNRURAL, ValorTruncado(wTotal, wInss));
  MostraCurr(FEditVLRGILRAT, ValorTruncado(wTotal, wRat));
  MostraCurr(FEditVLRFPAS, ValorTruncado(wTotal, wSenar));
}

// Fills in the contribution values that rows hold as zero although they carry a rate, computing
// them from the note value of the header with the same company and key. It needs a parent table
// and at least one row, and it moves the cursors of both tables.
void TOKA_EMP_TMOVENTFUNRURALMGR::TrataDadosValorFunrural() {
  TDAOFactory* wCab = GetParent();
  if (!wCab || IsEmpty()) return;
  struct TPar {
    Currency (TOKA_EMP_TMOVENTFUNRURALMGR::*Valor)();
    void (TOKA_EMP_TMOVENTFUNRURALMGR::*SetValor)(Currency);
    Currency (TOKA_EMP_TMOVENTFUNRURALMGR::*Aliquota)();
  };
  // Each entry ties a value's getter and setter to the getter of its own rate, so the loop treats
  // the three contributions alike. Pairing a value with another rate would compile and silently
  // store the wrong figure.
  const TPar wPares[] = {
      {&TOKA_EMP_TMOVENTFUNRURALMGR::GetVLRFUNRURAL, &TOKA_EMP_TMOVENTFUNRURALMGR::SetVLRFUNRURAL,
       &TOKA_EMP_TMOVENTFUNRURALMGR::GetALIQFUNRURAL},
      {&TOKA_EMP_TMOVENTFUNRURALMGR::GetVLRFPAS, &TOKA_EMP_TMOVENTFUNRURALMGR::SetVLRFPAS,
       &TOKA_EMP_TMOVENTFUNRURALMGR::GetALIQFPAS},
      {&TOKA_EMP_TMOVENTFUNRURALMGR::GetVLRGILRAT, &TOKA_EMP_TMOVENTFUNRURALMGR::SetVLRGILRAT,
       &TOKA_EMP_TMOVENTFUNRURALMGR::GetALIQGILRAT},
  };
  // Each header shows its own rows: a row whose header is not among the parent's is left alone.
  for (wCab->First(); !wCab->Eof(); wCab->Next()) {
    const int wEmp = wCab->FieldByName("BDCODEMP").AsInteger();
    const int wChave = wCab->FieldByName("BDCHAVE").AsInteger();
    const Currency wNota = wCab->FieldByName("BDVALORNOTA").AsCurrency();
    for (First(); !Eof(); Next()) {
      // The inner loop restarts for each header and passes over rows that belong to another
      // company or key, so a note value is never applied to a foreign row.
      if (GetCODEMP() != wEmp || GetCHAVE() != wChave) continue;
      for (const TPar& p : wPares) {
        // A value already present wins over the computed one, and a zero or negative rate gives
        // nothing to compute. A note of 500.00 with rate 1.2 and value 0 receives 6.00; with value
        // 5.90 it stays at 5.90.
        if ((this->*p.Valor)() != Currency() || !((this->*p.Aliquota)() > Currency())) continue;
        // Every filled value has its own Edit and Post, so a row lacking all three is posted three
        // times.
        Edit();
        (this->*p.SetValor)(ValorTruncado(wNota, (this->*p.Aliquota)()));
        Post();
      }
    }
  }
}

void TOKA_EMP_TMOVENTFUNRURALMGR::Show(TComponent* prSender) {
  TDAOFactory* wPai = GetParent();
  if (!wPai || wPai->GetState() == sdBrowserDAO) return;
  SetNomeForm("TfrDadosProdutorRuralRoyalTiesEnt");
  TDadosComplementaresPadraoMGR::Show(prSender);
  // The order sets the priority: stored data first, then the participant's indicator over it, then
  // the rates derived from the indicator finally selected.
  CarregarDados();
  const int wTer = GetInteiroEdit(FEditTer, 0);
  auto* wDono = dynamic_cast<TDAOFactory*>(Owner());
  // The registered indicator is suggested only while the owning table is not in edit state, so
  // changing an existing entry keeps the indicator stored with it.
  if (wTer > 0 && wDono && wDono->GetState() != sdEditDAO) {
    const Variant wInd = Conexao().ValorSQL("SELECT BDCODAQUIRUR FROM TTERCEIRO WHERE BDCODTER = " + IntToStr(wTer));
    if (!wInd.IsNull()) SelecionaCodigoCombo(FEditCODAQUIRUR, static_cast<int>(wInd.AsInt64()));
  }
  // This test looks at the parent, the one above at the owner. When the parent is being edited,
  // stored rates and values are not recalculated on opening.
  if (wPai->GetState() != sdEditDAO) CalculaAliquotasIndicativo();
}

void TOKA_EMP_TMOVENTFUNRURALMGR::Confirmar() {
  // The message informs but does not block: confirmation goes on afterwards. CodigoCombo returns 0
  // for an empty selection too, so that case also warns.
  if (FEditCODAQUIRUR && CodigoCombo(FEditCODAQUIRUR) == 0)
    DlgWarOk("produtor rural com o tipo de indicativo de aquisição “0 - não informado” em seu cadastro e nesta "
             "situação será informado automaticamente o indicativo 1, 2 ou 3 no evento ^R-2055 Aquisição de "
             "produção rural do ^eSocial. Informe o indicativo no cadastro do participante/ contratantes!");
  TDadosComplementaresPadraoMGR::Confirmar();
}

TOKA_EMP_TMOVSAIFUNRURALMGR* TOKA_EMP_TMOVSAIFUNRURALMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                    bool prIntegracao, bool prHugeFileForTpIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSAIFUNRURALMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAIFUNRURAL", prCad, prIntegracao, prIntegracao && prHugeFileForTpIntegracao,
                             "", "tbOKA_EMP_TMOVSAIFUNRURAL"));
  if (prIntegracao) w->SetFieldsContainerName("FCProdutorRuralSai");
  return w;
}

TOKA_EMP_TMOVSAIFUNRURALMGR* TOKA_EMP_TMOVSAIFUNRURALMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TMOVSAIFUNRURAL", prCad, false, false, "", "tbOKA_EMP_TMOVSAIFUNRURAL");
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TMOVSAIFUNRURALMGR>(prOwner, l);
}

int TOKA_EMP_TMOVSAIFUNRURALMGR::GetChaveServidor(int prCodEmp, int prChave, int prQtd) {
  auto wCliente = std::make_unique<TYKMetodosClient>(&Conexao());
  return wCliente->GetChave_OKA_EMP_TMOVSAIFUNRURAL(prCodEmp, prChave, prQtd);
}

TOKA_EMP_TMOVSAIFUNRURALMGR::~TOKA_EMP_TMOVSAIFUNRURALMGR() {
  FEditCodEmp = FEditChave = nullptr;
  FComboINDCOM = nullptr;
  FEditALIQFUNRURAL = FEditVLRFUNRURAL = FEditALIQGILRAT = FEditVLRGILRAT = FEditALIQSENAR = FEditVLRSENAR = nullptr;
  FEditVlrTotalNF = nullptr;
}

bool TOKA_EMP_TMOVSAIFUNRURALMGR::Inicializa() {
  TOKA_EMP_TMOVSAIFUNRURAL::Inicializa();
  FEditCodEmp = FEditChave = nullptr;
  FComboINDCOM = nullptr;
  FEditALIQFUNRURAL = FEditVLRFUNRURAL = FEditALIQGILRAT = FEditVLRGILRAT = FEditALIQSENAR = FEditVLRSENAR = nullptr;
  FEditVlrTotalNF = nullptr;
  FTerceiroPJ = false;
  return true;
}

bool TOKA_EMP_TMOVSAIFUNRURALMGR::GravaTemporarioNaBase() {
  // Outside huge-file mode the inherited write does the work. In that mode it is bypassed: this
  // step just calls CommitRetanning and reports success.
  if (!GetHugeFileForTpIntegracao()) return TOKA_EMP_TMOVSAIFUNRURAL::GravaTemporarioNaBase();
  CommitRetanning();
  return true;
}

Currency TOKA_EMP_TMOVSAIFUNRURALMGR::TotalEdits() const {
  return ValorCurr(FEditVLRFUNRURAL) + ValorCurr(FEditVLRGILRAT) + ValorCurr(FEditVLRSENAR);
}

void TOKA_EMP_TMOVSAIFUNRURALMGR::CarregarDados() {
  if (!IsEmpty()) {
    SelecionaCodigoCombo(FComboINDCOM, GetORDEMINDCOM());
    MostraCurr(FEditALIQFUNRURAL, GetALIQFUNRURAL());
    MostraCurr(FEditVLRFUNRURAL, GetVLRFUNRURAL());
    MostraCurr(FEditALIQGILRAT, GetALIQGILRAT());
    MostraCurr(FEditVLRGILRAT, GetVLRGILRAT());
    MostraCurr(FEditALIQSENAR, GetALIQSENAR());
    MostraCurr(FEditVLRSENAR, GetVLRSENAR());
  }
  InformaTotalLancamento(TotalEdits());
}

void TOKA_EMP_TMOVSAIFUNRURALMGR::SetDados() {
  EditaOuIncluiLinha();
  if (FEditCodEmp) SetCODEMP(GetInteiroEdit(FEditCodEmp, 0));
  SetCHAVE(GetInteiroEdit(FEditChave, 0));
  // The combo's code is stored rather than its position; CarregarDados turns it back into a
  // position with SelecionaCodigoCombo, so the two calls must stay a pair.
  if (FComboINDCOM) SetORDEMINDCOM(CodigoCombo(FComboINDCOM));
  if (FEditALIQFUNRURAL) SetALIQFUNRURAL(ValorCurr(FEditALIQFUNRURAL));
  if (FEditVLRFUNRURAL) SetVLRFUNRURAL(ValorCurr(FEditVLRFUNRURAL));
  if (FEditALIQGILRAT) SetALIQGILRAT(ValorCurr(FEditALIQGILRAT));
  if (FEditVLRGILRAT) SetVLRGILRAT(ValorCurr(FEditVLRGILRAT));
  if (FEditALIQSENAR) SetALIQSENAR(ValorCurr(FEditALIQSENAR));
  if (FEditVLRSENAR) SetVLRSENAR(ValorCurr(FEditVLRSENAR));
  InformaTotalLancamento(TotalEdits());
}

void TOKA_EMP_TMOVSAIFUNRURALMGR::Show(TComponent* prSender) {
  TDAOFactory* wPai = GetParent();
  if (!wPai || wPai->GetState() == sdBrowserDAO) return;
  SetNomeForm("TfrDadosProdutorRuralRoyalTiesSai");
  TDadosComplementaresPadraoMGR::Show(prSender);
  // Unlike the entry-side manager, no indicator is suggested and no rate recalculated after
  // loading: the screen shows the stored row as it is.
  CarregarDados();
}

void TImportacaoOKA_EMP_TMOVSAIFUNRURAL::AddFunrural(int prCodEmp, int prChave, int prOrdemIndCom,
                                                     Currency prAliquota, Currency prValor) {
  // Stops before Append, since without a destination table there is nowhere to put the row.
  if (!FDao) throw Exception("Importação de Funrural sem a tabela de destino.");
  FDao->Append();
  FDao->SetCODEMP(prCodEmp);
  FDao->SetCHAVE(prChave);
  FDao->SetORDEMINDCOM(prOrdemIndCom);
  FDao->SetALIQFUNRURAL(prAliquota);
  FDao->SetVLRFUNRURAL(prValor);
  // The session is recorded only when there is one, that is, when its number is above zero; other
  // rows leave the column unset.
  if (FDao->GetSessaoImp() > 0) FDao->SetSESSAO(FDao->GetSessaoImp());
  FDao->Post();
}

void TImportacaoOKA_EMP_TMOVSAIFUNRURAL::InicializaVariaveis() {
  // -1 stands for "not given", which keeps a real zero distinguishable. Calling this before each
  // record is read stops values of the previous one from leaking into the next.
  FCodEmp = FChave = FOrdemIndCom = -1;
  FAliqFunrural = FVlrFunrural = FAliqGilrat = FVlrGilrat = FAliqSenar = FVlrSenar = Currency(-1);
}

void TImportacaoOKA_EMP_TMOVSAIFUNRURAL::SetRegistro() {
  if (!FDao) throw Exception("Importação de Funrural sem a tabela de destino.");
  const Currency wNaoDado(-1);
  FDao->Append();
  if (FDao->GetHugeFileForTpIntegracao()) FDao->SetSESSAO(FDao->GetSessaoImp());
  // Company and key are written without a test for -1, so both must be filled in before this call.
  FDao->SetCODEMP(FCodEmp);
  FDao->SetCHAVE(FChave);
  // A value not given is stored as zero, while a rate or indicator not given leaves its column
  // untouched. With FVlrSenar and FAliqSenar both at -1, VLRSENAR becomes 0 and ALIQSENAR is not
  // set; a rate read as 0 is greater than -1 and is written.
  FDao->SetVLRFUNRURAL(FVlrFunrural > wNaoDado ? FVlrFunrural : Currency());
  FDao->SetVLRGILRAT(FVlrGilrat > wNaoDado ? FVlrGilrat : Currency());
  FDao->SetVLRSENAR(FVlrSenar > wNaoDado ? FVlrSenar : Currency());
  if (FAliqFunrural > wNaoDado) FDao->SetALIQFUNRURAL(FAliqFunrural);
  if (FAliqGilrat > wNaoDado) FDao->SetALIQGILRAT(FAliqGilrat);
  if (FAliqSenar > wNaoDado) FDao->SetALIQSENAR(FAliqSenar);
  if (FOrdemIndCom >= 0) FDao->SetORDEMINDCOM(FOrdemIndCom);
  FDao->Post();
}

bool TOKA_EMP_TMOVSVAPADRAOMGR::Inicializa() { return TDadosComplementaresPadraoSpedMGR::Inicializa(); }

TOKA_EMP_TMOVENTSVAMGR::~TOKA_EMP_TMOVENTSVAMGR() { FEditNUMDI = nullptr; }

TOKA_EMP_TMOVENTSVAMGR* TOKA_EMP_TMOVENTSVAMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVENTSVAMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVENTSVA", prCad, prIntegracao, false, "", "tbMovimentoEntradaSVA"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCSVA");
  w->FNomeBotao = "spDadosSVA";
  return w;
}

bool TOKA_EMP_TMOVENTSVAMGR::Inicializa() {
  TOKA_EMP_TMOVENTSVA::Inicializa();
  FEditNUMDI = nullptr;
  return true;
}

void TOKA_EMP_TMOVENTSVAMGR::SetDados() {
  // Works on an existing row and never appends one, so with an empty table the edits are ignored.
  if (IsEmpty()) return;
  // A row already being inserted or edited goes on in that state; Edit is called just for the
  // browsing and idle states. Unlike the Funrural managers, this method posts the row at the end.
  if (GetState() == sdBrowserDAO || GetState() == sdNoneDAO) Edit();
  if (FEditCODEMP) SetCODEMP(GetInteiroEdit(FEditCODEMP));
  if (FEditCHAVE) SetCHAVE(GetInteiroEdit(FEditCHAVE, 0));
  if (FEditNUMDI) SetNUMDI(FEditNUMDI->Text());
  Post();
}

void TOKA_EMP_TMOVENTSVAMGR::CarregarDados() {
  if (!FEditNUMDI || IsEmpty() || GetRecNo() < 1) return;
  const std::string w = GetNUMDI();
  // A blank stored number does not overwrite the edit, so text already on screen survives.
  if (!Trim(w).empty()) FEditNUMDI->SetText(w);
}

void TOKA_EMP_TMOVENTSVAMGR::Show(TComponent* prSender) {
  TDAOFactory* wMestre = GetParent();
  if (!wMestre || wMestre->GetState() == sdBrowserDAO) return;
  SetNomeForm("TfrDadosSVAImportacao");
  TOKA_EMP_TMOVENTSVA::Show(prSender);
}

TLigacaoTabela TOKA_EMP_TMOVTELCONVPADRAOMGR::Ligacao(const std::string& prTabela, bool prCad, bool prMemory,
                                                      bool prIntegracao, bool prHuge) {
  // An integration link ignores prMemory, and the huge-file choice counts for integration alone.
  // Outside it, prMemory makes BDORDEMTEL the extra argument of the link.
  if (prIntegracao) return LigacaoTabela(prTabela, prCad, true, prHuge, "", "tb" + prTabela);
  return LigacaoTabela(prTabela, prCad, false, false, prMemory ? "BDORDEMTEL" : "", "tb" + prTabela);
}

void TOKA_EMP_TMOVTELCONVPADRAOMGR::AbreEstruturaImportacao(const std::string& prTabela, bool prSaida) {
  // "first 0" returns no rows, just the structure. The typed nulls add columns that the import
  // needs beyond those of the table, such as BDALTCODTER, which the consistency check looks up by
  // name; exits get bdCODPRODVINC as well.
  CommandText("select first 0 " + prTabela + ".*, CAST(NULL AS INTEGER) bdALTCODPROD, CAST(NULL AS INTEGER) bdALTCODTER, "
              "CAST(NULL AS VARCHAR(100)) bdNOMETER, CAST(NULL AS VARCHAR(18)) bdCNPJ, CAST(NULL AS VARCHAR(20)) BDIETER, "
              "CAST(NULL AS VARCHAR(200)) bdDESCPROD, CAST(NULL AS VARCHAR(60)) bdCODPRODARQ, " +
              std::string(prSaida ? "CAST(NULL AS INTEGER) bdCODPRODVINC, " : "") +
              "CAST(NULL AS INTEGER) BDORIGEMPROD, CAST(NULL AS VARCHAR(60)) BDCODSAIDA, CAST(NULL AS INTEGER) BDORDVINCPRO, "
              "CAST(NULL AS VARCHAR(18)) BDCNPJTER from " + prTabela);
}

void TOKA_EMP_TMOVTELCONVPADRAOMGR::Show(TComponent* prSender) {
  if (!GetParent() || GetParent()->GetState() == sdBrowserDAO) return;
  // The form is owned by the sender, or by this manager's owner when no sender is given.
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoComunicacaoTelecomunicacao", prSender ? prSender : Owner(),
                                      {TObjetoTela(this)});
}

// Adds warnings for the current row, first about the product and then about the taker. The taker
// is sought either among the dependents of the import or in the registry, never in both, depending
// on BDALTCODTER.
void TOKA_EMP_TMOVTELCONVPADRAOMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TDAOFactory::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  const TListaPK wChave = GetObjListaPK();
  const std::string wPrefixo = "Lançamento serviço de comunicação e telecomunicação - chave '" + IntToStr(GetCHAVE()) +
                               "', ordem - '" + IntToStr(GetORDEMTEL()) + "'";
  // A missing product is reported and the check goes on to the taker, whereas a product marked 6
  // ends it. A row without product and without taker therefore gets two warnings.
  if (GetCODPROD() == 0) {
    prLista->Add_Atencao(wPrefixo + ": código do produto não informado!", false, &wChave);
  } else if (TField* f = FindField("BDINCONSISTENTE"); f && Trim(f->AsString()) == "6") {
    prLista->Add_Atencao(wPrefixo + ": produto não existente na base ou inconsistente!", false, &wChave);
    return;
  }
  const int wTomador = GetCODTER();
  if (wTomador <= 0) {
    prLista->Add_Atencao(wPrefixo + ": código do tomador não informado!", false, &wChave);
    // The searches below need a real code, so a taker of zero or less stops here with a single
    // warning.
    return;
  }
  // A taker the same import adds: the import's participants, once checked, must hold it.
  TField* wAlt = FindField("BDALTCODTER");
  if (wAlt && !wAlt->IsNull() && wAlt->AsInteger() == 1 && !FListaDependentes.empty()) {
    for (const auto& d : FListaDependentes) {
      if (!SameText(d.Campo, "BDCODTER") || !d.Dao) continue;
      // Nothing is reported while Filtrado is false. The first dependent linked through BDCODTER
      // that has a table decides, and the break leaves any later one unread.
      if (d.Filtrado && !d.Dao->SearchKey("BDCODTER", {Variant(wTomador)}))
        prLista->Add_Atencao(wPrefixo + ": tomador não existente na base ou inconsistente!", false, &wChave);
      break;
    }
    // Returning here keeps a taker that the import itself is adding from being reported as absent
    // from the registry.
    return;
  }
  // Otherwise the taker must be registered or be one of the import's participants.
  std::unique_ptr<TTERCEIROMGR> wRegistro(TTERCEIROMGR::getParticipantePorDoc("BDCODTER", Variant(wTomador)));
  const bool wRegistrado = wRegistro && !wRegistro->IsEmpty();
  if (FDAOTerceiros && !wRegistrado) {
    // FindField comes first so that SearchKey runs only on a table that has BDEDITCHAVE; a table
    // lacking that column counts as not holding the taker.
    const bool wNaImportacao =
        FDAOTerceiros->FindField("BDEDITCHAVE") && FDAOTerceiros->SearchKey("BDEDITCHAVE", {Variant(wTomador)});
    if (!wNaImportacao) prLista->Add_Atencao(wPrefixo + ": tomador não existente na base!", false, &wChave);
  }
}

bool TOKA_EMP_TMOVTELCONVPADRAOMGR::Inicializa() {
  TDAOFactory::Inicializa();
  // The references are dropped, not freed. SetDAOExistentes and SetDAOTerceirosExistentes have to
  // fill them again before the consistency check can use them.
  FDAOCadProdutos = nullptr;
  FDAOTerceiros = nullptr;
  FListaDependentes.clear();
  return true;
}

void TOKA_EMP_TMOVTELCONVPADRAOMGR::SetDAOExistentes(int prCodEmp, const std::string&) {
  FDAOCadProdutos = TCADPRO_VINCMGR::GetDAOProduto(Owner(), Variant(prCodEmp), GetObjListaDaoConsulta());
}

void TOKA_EMP_TMOVENTTELCONVMGR::SetDAOTerceirosExistentes() {
  TOKA_EMP_TMOVTELCONVPADRAOMGR::SetDAOTerceirosExistentes();
  // The participants found here are what GetInconsistenciaRegistroDAO searches when a taker is not
  // registered; while the pointer is null that warning is not raised.
  FDAOTerceiros = TTERCEIROMGR::GetDAOTerceiro(Owner(), GetObjListaDaoConsulta());
}

void TOKA_EMP_TMOVSAITELCONVMGR::SetDAOTerceirosExistentes() {
  TOKA_EMP_TMOVTELCONVPADRAOMGR::SetDAOTerceirosExistentes();
  FDAOTerceiros = TTERCEIROMGR::GetDAOTerceiro(Owner(), GetObjListaDaoConsulta());
}

TOKA_EMP_TMOVENTTELCONVMGR* TOKA_EMP_TMOVENTTELCONVMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                                  bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVENTTELCONVMGR>(
      prOwner, Ligacao("OKA_EMP_TMOVENTTELCONV", prCad, prMemory, prIntegracao, false));
  if (prIntegracao) w->AbreEstruturaImportacao("OKA_EMP_TMOVENTTELCONV", false);
  return w;
}

TOKA_EMP_TMOVSAITELCONVMGR* TOKA_EMP_TMOVSAITELCONVMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                                  bool prIntegracao, bool prHugeFileForTpIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSAITELCONVMGR>(
      prOwner, Ligacao("OKA_EMP_TMOVSAITELCONV", prCad, prMemory, prIntegracao, prHugeFileForTpIntegracao));
  w->SetFieldsContainerName("FCLancSaiTel");
  // In huge-file mode the empty structure with the extra columns is not opened here, unlike in the
  // ordinary import.
  if (prIntegracao && !prHugeFileForTpIntegracao) w->AbreEstruturaImportacao("OKA_EMP_TMOVSAITELCONV", true);
  return w;
}

bool TOKA_EMP_TMOVSAITELCONVMGR::GravaTemporarioNaBase() {
  if (!GetHugeFileForTpIntegracao()) return TOKA_EMP_TMOVTELCONVPADRAOMGR::GravaTemporarioNaBase();
  // Comes before the script, which reads the staged rows back from the database by their session
  // number.
  CommitRetanning();
  // The stored exit must exist and the staged one be copied by this commit (an exit kept back keeps
  // its items staged); the items the exit had are replaced by the session's.
  const std::string wDaSessao =
      " FROM " + GetTableName() +
      " C JOIN OKA_EMP_TMOVSAI S ON (S.BDCODEMP = C.BDCODEMP AND S.BDCHAVE = C.BDEDITCHAVE) WHERE C.BDSESSAO = " +
      IntToStr(GetSessaoImp()) +
      " AND " + SaidaCopiadaNaSessao("C").Texto();
  // The participant and product of the registry import win; without them the codes read stay.
  std::vector<std::string> wScript =
      ExcluiArvoreDocumentos("OKA_EMP_TMOVSAITELCONV", "SELECT DISTINCT C.BDCODEMP, C.BDEDITCHAVE" + wDaSessao);
  // The insert has to follow the deletion, or the new items would be removed with the old ones.
  // Both use the same wDaSessao condition, so the exits cleared are those refilled, and
  // BDEDITCHAVE becomes the key of the stored item.
  wScript.push_back(
      "INSERT INTO OKA_EMP_TMOVSAITELCONV (BDCODEMP, BDCHAVE, BDORDEMTEL, BDCODTER, BDCODPROD, BDTIPORECEITA, "
      "BDCODTERMINAL, BDCNPJDESTINO, BDQUANTIDADE, BDVLRSER, BDVLRDESC, BDBASEICMS, BDALIQICMS) "
      "SELECT C.BDCODEMP, C.BDEDITCHAVE, C.BDORDEMTEL, COALESCE(C.BDALTCODTER, C.BDCODTER), "
      "COALESCE(C.BDALTCODPROD, C.BDCODPROD), C.BDTIPORECEITA, C.BDCODTERMINAL, C.BDCNPJDESTINO, C.BDQUANTIDADE, "
      "C.BDVLRSER, C.BDVLRDESC, C.BDBASEICMS, C.BDALIQICMS" + wDaSessao);
  // The outcome is remembered because GetDeleteHugeFileForTpIntegracao reads it later to decide
  // whether the staged rows may go.
  FFalhaCopia = !Executa_ScriptGravacao(wScript, "os itens de comunicação e telecomunicação das saídas importadas");
  return !FFalhaCopia;
}

std::string TOKA_EMP_TMOVSAITELCONVMGR::GetDeleteHugeFileForTpIntegracao() {
  // After a failed copy the staged rows are all that is left of them; rows of an exit kept back
  // stay with it.
  if (FFalhaCopia) return std::string();
  // The statement is built here but not run, and it reflects the last copy: it has to be requested
  // after GravaTemporarioNaBase, when FFalhaCopia is up to date.
  return "DELETE FROM " + GetTableName() + " T WHERE T.BDSESSAO = " + IntToStr(GetSessaoImp()) +
         " AND NOT " + SaidaMantidaNaSessao("T").Texto();
}

TTOL_OKA_EMP_TMOVENTRURALMGR* TTOL_OKA_EMP_TMOVENTRURALMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                      bool prIntegracao) {
  return CriaMgrTabela<TTOL_OKA_EMP_TMOVENTRURALMGR>(
      prOwner, LigacaoTabela("TOL_OKA_EMP_TMOVENTRURAL", prCad, prIntegracao, false, "", "tbTOL_OKA_EMP_TMOVENTRURAL"));
}

TLancamentoNFProdRural* TLancamentoNFProdRural::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TLancamentoNFProdRural>(
      prOwner, LigacaoTabela("HDWF_EMP_TNFPRODRURAL", prCad, prIntegracao, false, "", "tbHDWF_EMP_TNFPRODRURAL"));
}

int TLancamentoNFProdRural::GetCHAVE_Servidor(int prEmpresa, int prQtd) {
  TYKMetodosClient wCliente;
  return wCliente.GetChave("HDWF_EMP_TNFPRODRURAL", prEmpresa, 0, prQtd);
}

TOKA_EMP_TAJUAPUPCM220620MGR* TOKA_EMP_TAJUAPUPCM220620MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                      bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TAJUAPUPCM220620MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUAPUPCM220620", prCad, prIntegracao, false, "", "tbOKA_EMP_TAJUAPUPCM220620"));
  w->SetCriarNodoTreeView(false);
  w->SetDescricaoTreeViewImportacao("OKA_EMP_TAJUAPUPCM220620");
  // Assigned after the manager has been created, because Inicializa resets FDAODetalhe to null.
  // The manager is passed as owner, so component ownership frees the detail table.
  w->FDAODetalhe = TOKA_EMP_TDETAJUM225625MGR::CreateMgr(w, prCad);
  // The details are this manager's own, not rows posted with each adjustment.
  w->RemoveAggregateDAO(w->FDAODetalhe);
  // Asks to be told when the detail table is destroyed; Notification then clears the pointer,
  // which would otherwise dangle if the detail went first.
  w->FreeNotification(w->FDAODetalhe);
  return w;
}

TOKA_EMP_TAJUAPUPCM220620MGR* TOKA_EMP_TAJUAPUPCM220620MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  auto l = LigacaoTabela("OKA_EMP_TAJUAPUPCM220620", prCad, false, false, "", "tbOKA_EMP_TAJUAPUPCM220620");
  l.TypePost = tpFirst0;
  // This variant creates no detail table, so FDAODetalhe stays null and callers must not count on
  // it.
  return CriaMgrTabela<TOKA_EMP_TAJUAPUPCM220620MGR>(prOwner, l);
}

TOKA_EMP_TAJUAPUPCM220620MGR::~TOKA_EMP_TAJUAPUPCM220620MGR() { FDAODetalhe = nullptr; }

bool TOKA_EMP_TAJUAPUPCM220620MGR::Inicializa() {
  TOKA_EMP_TAJUAPUPCM220620::Inicializa();
  FDAODetalhe = nullptr;
  FBloqClienteInformarChave = true;
  return true;
}

void TOKA_EMP_TAJUAPUPCM220620MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TAJUAPUPCM220620::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDAODetalhe) FDAODetalhe = nullptr;
}

int TOKA_EMP_TAJUAPUPCM220620MGR::GetChaveServidor(int prEmpresa, int prChave, int prQtd) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TAJUAPUPCM220620(prEmpresa, prChave, prQtd);
}

void TOKA_EMP_TAJUAPUPCM220620MGR::GetConsulta(int prCodEmp) {
  // The outer joins keep adjustments that have no contribution code, adjustment code or SCP; their
  // descriptions come back null. The SCP is matched by reference as well as by code, so its
  // description is the one of the adjustment's own BDREFSOC.
  std::string wSQL =
      "select LAN.BDCODEMP, LAN.BDCHAVE, LAN.BDCODAJUEFDC, LAN.BDCODCSOCIAL, LAN.BDREFERENCIA, LAN.BDALIQPIS, "
      "LAN.BDALIQCOFINS, LAN.BDTIPOPROD, LAN.BDTIPOAJUSTE, LAN.BDNUMERODOC, LAN.BDDATAREF, LAN.BDDESCRICAO, "
      "LAN.BDVLRAJUPIS, LAN.BDVLRAJUCOFINS, LAN.BDCODSCP, LAN.BDCODTIPO, LAN.bdDATALAN, LAN.bdHORALAN, "
      "(CSOCIAL.BDCODCSOCIALEXP || ' - ' || CSOCIAL.BDDESCRICAO) AS BDDESCCODCSOCIAL, "
      "(AJUEFDC.BDCODAJUEXP || ' - ' || AJUEFDC.BDDESCAJUEFDC) AS BDDESCAJU, SCP.BDDESCSCP "
      "from OKA_EMP_TAJUAPUPCM220620 LAN "
      "left outer join OKA_BASE_TTABCSOCIAL_4_3_5 CSOCIAL on (CSOCIAL.BDCODCSOCIAL = LAN.BDCODCSOCIAL) "
      "left outer join OKA_BASE_TTABCODAJUEFDC AJUEFDC on (AJUEFDC.BDCODAJUEFDC = LAN.BDCODAJUEFDC) "
      "left outer join TEMPRESAS_SCP SCP on (SCP.BDCODEMP = LAN.BDCODEMP and SCP.BDCODSCP = LAN.BDCODSCP and "
      "LAN.BDREFSOC = SCP.BDREFEMP)";
  // Zero or a negative company adds no filter, and the adjustments of all companies are listed.
  if (prCodEmp > 0) wSQL += " where lan.bdcodemp = " + std::to_string(prCodEmp);
  CommandText(wSQL);
}

// Removes the link between an entry and its contribution adjustments. An empty result means
// success or nothing to do; other text is a message for the user.
std::string TOKA_EMP_TAJUAPUPCM220620MGR::DeleteAjusteExistente(int prCodEmp, int prChave) {
  if (prCodEmp <= 0 || prChave <= 0) return std::string();
  const std::string wCond = " WHERE BDCODEMP = " + std::to_string(prCodEmp) + " AND BDCHAVE = " + std::to_string(prChave);
  // Read before the deletion, since afterwards the link no longer tells which adjustment it
  // pointed to. With several links, one key is enough for the message.
  const Variant wAjuste =
      Conexao().ValorSQL("SELECT FIRST 1 bdCHAVEM220620 FROM TOL_OKA_EMP_TAJUENTAPUPCM220620" + wCond);
  const std::string wChaveAjuste = wAjuste.IsNull() ? std::string() : std::to_string(wAjuste.AsInt64());
  const std::string wErro = Executa_Script({"DELETE FROM TOL_OKA_EMP_TAJUENTAPUPCM220620" + wCond});
  if (wErro.empty()) return std::string();
  // The constraint name in the error text tells an adjustment shared by several entries from other
  // failures. Renaming the constraint in the database would turn this explanation into the general
  // message below.
  if (wErro.find("FK_TOL_OKA_EMP_TAJUENTM220620_2") != std::string::npos)
    return "Lançamento de ^Ajustes da contribuição PIS/Cofins ^Apurado - ^M220/^M620 - ^Chave: " + wChaveAjuste +
           " - Lançamento vinculado a mais de um lançamento de entrada, por isso não poderá ser excluído.\r"
           "Por favor, entre em contato com o Suporte KVT.";
  return "Não foi possível excluir o vínculo do ajuste da contribuição PIS/Cofins (M220/M620) da entrada de chave " +
         std::to_string(prChave) + ": " + wErro;
}

TOKA_EMP_TDETAJUM225625MGR* TOKA_EMP_TDETAJUM225625MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TDETAJUM225625MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TDETAJUM225625", prCad, false, false, "BDORDEM", "tbOKA_EMP_TDETAJUM225625"));
}

TOKA_EMP_TDETAJUM225625MGR* TOKA_EMP_TDETAJUM225625MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  auto l = LigacaoTabela("OKA_EMP_TDETAJUM225625", prCad, false, false, "", "tbOKA_EMP_TDETAJUM225625");
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TDETAJUM225625MGR>(prOwner, l);
}

TOKA_EMP_TDETAJUM225625MGR::~TOKA_EMP_TDETAJUM225625MGR() {
  FCodEmp = nullptr;
  FChave = nullptr;
}

bool TOKA_EMP_TDETAJUM225625MGR::Inicializa() {
  TOKA_EMP_TDETAJUM225625::Inicializa();
  FCodEmp = nullptr;
  FChave = nullptr;
  FValorM220 = FValorM620 = FValorM225 = FValorM625 = Currency();
  return true;
}

int TOKA_EMP_TDETAJUM225625MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TDETAJUM225625(prCodEmp, prChave, prQtdChave);
}

void TOKA_EMP_TDETAJUM225625MGR::Show() {
  // The owner of the details is the adjustment manager, so the form is attached one level higher,
  // to that manager's owner; with no owner it gets null.
  TComponent* wDono = Owner() ? Owner()->Owner() : nullptr;
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoDetAjusteM225M625", wDono, {TObjetoTela(this)});
}

bool TOKA_EMP_TDETAJUM225625MGR::ValidaValor() {
  // The sums restart from zero so that repeated calls do not accumulate.
  FValorM225 = FValorM625 = Currency();
  for (First(); !Eof(); Next()) {
    FValorM225 += GetVALORPIS();
    FValorM625 += GetVALORCOFINS();
  }
  // FValorM220 and FValorM620 have to be set beforehand. Details of 60.00 and 40.00 in PIS match
  // an M220 of 100.00, and the Cofins side must match too; with no details the check passes only
  // if both expected totals are zero. Fixed-point Currency makes exact equality dependable.
  return FValorM225 == FValorM220 && FValorM625 == FValorM620;
}

TTOL_OKA_EMP_TAJUENTAPUPCM220620* TTOL_OKA_EMP_TAJUENTAPUPCM220620::CreateMgr(TComponent* prOwner, bool prCad,
                                                                              bool prIntegracao) {
  return CriaMgrTabela<TTOL_OKA_EMP_TAJUENTAPUPCM220620>(
      prOwner, LigacaoTabela("TOL_OKA_EMP_TAJUENTAPUPCM220620", prCad, prIntegracao, false, "",
                             "tbTOL_OKA_EMP_TAJUENTAPUPCM220620"));
}

TTOL_OKA_EMP_TAJUENTAPUPCM220620MGR* TTOL_OKA_EMP_TAJUENTAPUPCM220620MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                                    bool prIntegracao) {
  auto* w = CriaMgrTabela<TTOL_OKA_EMP_TAJUENTAPUPCM220620MGR>(
      prOwner, LigacaoTabela("TOL_OKA_EMP_TAJUENTAPUPCM220620", prCad, prIntegracao, false, "",
                             "tbTOL_OKA_EMP_TAJUENTAPUPCM220620"));
  // The table and dataset names equal those of the class above; what this manager adds is its
  // import tree-view settings.
  w->SetCriarNodoTreeView(false);
  w->SetDescricaoTreeViewImportacao("TOL_OKA_EMP_TAJUENTAPUPCM220620");
  return w;
}

}  // namespace escrita
