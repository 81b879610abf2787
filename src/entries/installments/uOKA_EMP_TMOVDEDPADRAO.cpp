/*
 * Moves the INSS deduction data of an entry between its database row and the screen's edits, and
 * works out the INSS to withhold. The host hands over the controls, rate and model after
 * Inicializa, since that call clears them. Carregar then fills the edits from the row and
 * calculates the INSS if none is there, and SetDados takes the edits back to the row. Both the
 * calculation and SetDados pass the withheld amount on to the parent entry manager. The derived
 * managers at the end bind this logic to their tables and may propose a default service type.
 */
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"

#include <memory>

#include "core/uOKA_BASE_TTAB6_TIPOSERDBMGR.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/installments/uOKA_INT_TRETENCAODBMGR.h"
#include "entries/installments/uRetencaoSaidaDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uOKA_EMP_TMOVDEDPADRAO {

// The amount of a value edit (0 when absent or empty); a text that is no number raises.
Currency Valor(const TCustomEdit* prEdit) {
  // A missing edit counts as 0, so the calculations can use controls that the host did not hand
  // over.
  if (!prEdit) return Currency();
  const std::string w = Trim(prEdit->Text());
  return w.empty() ? Currency() : Currency::Parse(w);
}

// Does nothing without an edit, which lets CarregarDados write its amounts without testing each
// control.
void Escreve(TCustomEdit* prEdit, Currency prValor) {
  if (prEdit) prEdit->SetText(prValor.ToString());
}

// Float columns arrive as double; going through Currency gives them the same text form as the
// currency columns.
void Escreve(TCustomEdit* prEdit, double prValor) { Escreve(prEdit, Currency(prValor)); }

// A stored code into its edit, searching it; nothing for Null.
void EscreveCodigo(TCustomEdit* prEdit, const Variant& prValor) {
  // Null leaves the edit's current text in place, unlike EscreveIndice, which clears the
  // selection.
  if (!prEdit || prValor.IsNull()) return;
  TDadosComplementaresPadraoMGR::SetValorEdit(prEdit, static_cast<int>(prValor.AsInt64()));
  TDadosComplementaresPadraoMGR::SearchEdit(prEdit);
}

// The stored index of a combo (no selection for Null).
void EscreveIndice(TComboBox* prCombo, const Variant& prValor) {
  if (prCombo) prCombo->SetItemIndex(prValor.IsNull() ? -1 : static_cast<int>(prValor.AsInt64()));
}

// The index of a combo, Null for no selection or for the index that means "none".
Variant Indice(const TComboBox* prCombo, int prIndiceNulo) {
  // The combo is not tested here, so the caller must do it. With prIndiceNulo 3, item 3 is stored
  // as Null and EscreveIndice later shows it as no selection; item 0 is a real value and is stored
  // as 0.
  const int i = prCombo->ItemIndex();
  return (i < 0 || i == prIndiceNulo) ? Variant() : Variant(i);
}

// (value - materials - subcontracted work) x rate / 100, rounded to cents (halves away from zero),
// from the exact product of the amounts; nothing is withheld from a base that is not positive.
Currency CalculaINSS(Currency prBase, Currency prAliquota) {
  // Past this test both factors are positive, which the rounding below relies on: it only ever
  // rounds up.
  if (prBase <= Currency() || prAliquota <= Currency()) return Currency();
  // Raw amounts carry four decimals and their product can exceed 64 bits, hence the 128-bit type.
  // Base 1000.05 at 11 percent gives 10000500 x 110000 = 1100055000000; divided by 10^8 that is
  // 11000 cents, remainder 55000000. Twice the remainder reaches the divisor, so the result is
  // 11001 cents, or 110.01.
  const __int128 p = static_cast<__int128>(prBase.Raw()) * prAliquota.Raw();  // scale 10^8, in percent
  const __int128 d = 100000000;                                               // to cents
  __int128 q = p / d;
  if ((p % d) * 2 >= d) ++q;
  // Cents have two decimals and the raw value four, hence the factor 100.
  return Currency::FromRaw(static_cast<int64_t>(q * 100));
}

}  // namespace uOKA_EMP_TMOVDEDPADRAO

using namespace uOKA_EMP_TMOVDEDPADRAO;

TOKA_EMP_TMOVDEDPADRAOMGR::~TOKA_EMP_TMOVDEDPADRAOMGR() {
  LimpaControles();
  FDAOOKA_BASE_TTAB6_TIPOSERExistentes = nullptr;
}

// Only forgets the pointers; the controls belong to the screen and are not freed. A new control
// field must be added here too, or it would keep its old pointer after Inicializa.
void TOKA_EMP_TMOVDEDPADRAOMGR::LimpaControles() {
  FCODEMPMGR = FCHAVEMGR = FVLRCONTABILMGR = FDATAEMISSAOMGR = FVLRRETINSSMGR = nullptr;
  FVLRMATERIAISMGR = FVLRSUBEMPREIMGR = FVlrBaseINSSMGR = FVlrRedINSSMGR = FVLRRETDESTSUBMGR = nullptr;
  FVLRREC15MGR = FVLRREC20MGR = FVLRREC25MGR = nullptr;
  FVLRALIQ15MGR = FVLRALIQ20MGR = FVLRALIQ25MGR = nullptr;
  FVLRAPOS15MGR = FVLRAPOS20MGR = FVLRAPOS25MGR = nullptr;
  FVLRNRETPRINCMGR = FVLRNRETADICMGR = nullptr;
  FCODPROCESSOPRINCMGR = FCODPROCESSOADICMGR = FCODITEMPROCPRINCMGR = FCODITEMPROCADICMGR = nullptr;
  FCNOMGR = FCODRECINSSMGR = FORDEMTAB6_TPSERMGR = FORDENATVPREVMGR = nullptr;
  FINCIDCPRBMGR = FINDICADOROBRAMGR = nullptr;
}

bool TOKA_EMP_TMOVDEDPADRAOMGR::Inicializa() {
  TOKA_EMP_TMOVDEDPADRAO::Inicializa();
  LimpaControles();
  FAliqInss = Currency();
  FModelo.clear();
  FValorMinimoINSS = 0;
  FIntegracaoFolhaDePagamento = FObrigReinf = FPessoaJuridica = false;
  FTipoLancamento = ' ';
  FPodeAlterarHDWF_EMP_TNFCONT = true;
  FPodeAlterarHDWF_EMP_TNOTASFISCAIS = true;
  FDAOOKA_BASE_TTAB6_TIPOSERExistentes = nullptr;
  return true;
}

TLancamentoPadraoMGR* TOKA_EMP_TMOVDEDPADRAOMGR::EntradaPai() const {
  return dynamic_cast<TLancamentoPadraoMGR*>(GetParent());
}

// 0 means no proposal: SetCalculaValorDoINSS writes a service type only when this is above 0.
int TOKA_EMP_TMOVDEDPADRAOMGR::getTpSerPadrao() { return 0; }

void TOKA_EMP_TMOVDEDPADRAOMGR::Calcular() { SetCalculaValorDoINSS(); }

// Loading comes first so that a stored INSS other than 0 is already in the edit and stops the
// calculation from replacing it.
void TOKA_EMP_TMOVDEDPADRAOMGR::Carregar() {
  CarregarDados();
  SetCalculaValorDoINSS();
}

void TOKA_EMP_TMOVDEDPADRAOMGR::CarregarDados() {
  if (IsEmpty()) return;
  Escreve(FVLRRETINSSMGR, GetRETINSS());
  Escreve(FVLRMATERIAISMGR, GetVLRMATERIAIS());
  Escreve(FVLRSUBEMPREIMGR, GetVLRSUBEMPREITEIRAS());
  Escreve(FVlrBaseINSSMGR, GetVlrBaseINSS());
  Escreve(FVlrRedINSSMGR, GetVlrRedINSS());
  EscreveIndice(FINCIDCPRBMGR, GetINCIDCPRB());
  EscreveIndice(FINDICADOROBRAMGR, GetINDICADOROBRA());
  Escreve(FVLRRETDESTSUBMGR, GetVLRRETDESTSUB());
  Escreve(FVLRREC15MGR, GetVLRREC15());
  Escreve(FVLRREC20MGR, GetVLRREC20());
  Escreve(FVLRREC25MGR, GetVLRREC25());
  // A rate never set shows the additional rate of its group.
  auto wAliquota = [](Currency prGuardada, int prPadrao) {
    return prGuardada != Currency() ? prGuardada : Currency(prPadrao);
  };
  // A stored 0 cannot be told from a rate never set: the 15-year edit then shows 4, and the next
  // SetDados stores that 4.
  Escreve(FVLRALIQ15MGR, wAliquota(GetVLRALIQ15(), 4));
  Escreve(FVLRALIQ20MGR, wAliquota(GetVLRALIQ20(), 3));
  Escreve(FVLRALIQ25MGR, wAliquota(GetVLRALIQ25(), 2));
  Escreve(FVLRAPOS15MGR, GetVLRAPOS15());
  Escreve(FVLRAPOS20MGR, GetVLRAPOS20());
  Escreve(FVLRAPOS25MGR, GetVLRAPOS25());
  Escreve(FVLRNRETPRINCMGR, GetVLRNRETPRINC());
  Escreve(FVLRNRETADICMGR, GetVLRNRETADIC());
  EscreveCodigo(FCODPROCESSOPRINCMGR, GetCODPROCESSOPRINC());
  EscreveCodigo(FCODPROCESSOADICMGR, GetCODPROCESSOADIC());
  EscreveCodigo(FCODITEMPROCPRINCMGR, GetCODITEMPROCPRINC());
  EscreveCodigo(FCODITEMPROCADICMGR, GetCODITEMPROCADIC());
  const Variant wCNO = GetCNO();
  if (FCNOMGR && !wCNO.IsNull()) FCNOMGR->SetText(wCNO.AsString());
  EscreveCodigo(FORDENATVPREVMGR, GetORDENATVPREV());
  EscreveCodigo(FORDEMTAB6_TPSERMGR, GetORDEMTAB6_TPSER());

  // From here on the method deals only with the revenue code, so loading of other columns has to
  // stay above this return.
  if (!FCODRECINSSMGR) return;
  const Variant wCodRec = GetCODRECINSS();
  if (!wCodRec.IsNull()) {
    SetValorEdit(FCODRECINSSMGR, static_cast<int>(wCodRec.AsInt64()));
    return;
  }
  // No code stored: the company's parameter for the issue month, unless the entry is being edited.
  TDAOFactory* wPai = GetParent();
  // In edit state a missing code stays missing, so opening an existing entry does not add one by
  // itself.
  if (wPai && wPai->GetState() == sdEditDAO) return;
  const int wEmpresa = FCODEMPMGR ? GetInteiroEdit(FCODEMPMGR) : 0;
  int wReferencia = 0;
  TDateTime wEmissao;
  // An absent or unreadable issue date leaves the reference at 0, and the parameter query runs
  // with that.
  if (FDATAEMISSAOMGR && TryStrToDate(Trim(FDATAEMISSAOMGR->Text()), wEmissao)) wReferencia = DateToRef(wEmissao);
  // A temporary manager without an owner, freed by the unique_ptr on every way out; it queries
  // over this manager's own connection.
  std::unique_ptr<TOKA_INT_TRETENCAOMGR> wParametros(TOKA_INT_TRETENCAOMGR::CreateMgr(nullptr, false));
  wParametros->SetConexao(&Conexao());
  wParametros->CommandText(TOKA_INT_TRETENCAOMGR::GetSQLConfiguracao(wEmpresa, wReferencia));
  if (wParametros->IsEmpty()) return;  // no parameter: the edit stays as it is
  const int wCodigo = wParametros->FN("BDCODRECINSS").AsInteger();
  // A parameter row whose code is 0 empties the edit, whereas having no row at all leaves it
  // untouched.
  if (wCodigo != 0)
    SetValorEdit(FCODRECINSSMGR, wCodigo);
  else
    FCODRECINSSMGR->SetText("");
}

void TOKA_EMP_TMOVDEDPADRAOMGR::SetDados() {
  // One row per entry: edited when the entry has it, appended on its first save.
  EditaOuIncluiLinha();
  // Each column is written only if its control was handed over, so a screen lacking a control
  // keeps the stored value. Valor raises on a text that is no number, which ends the method with
  // the earlier columns already set and the parent not yet informed.
  if (FCODEMPMGR) SetCODEMP(GetInteiroEdit(FCODEMPMGR));
  if (FCHAVEMGR) SetCHAVE(GetInteiroEdit(FCHAVEMGR, 0));
  if (FVlrBaseINSSMGR) SetVlrBaseINSS(Valor(FVlrBaseINSSMGR));
  if (FVlrRedINSSMGR) SetVlrRedINSS(Valor(FVlrRedINSSMGR));
  if (FVLRRETINSSMGR) SetRETINSS(Valor(FVLRRETINSSMGR).ToDouble());
  if (FVLRMATERIAISMGR) SetVLRMATERIAIS(Valor(FVLRMATERIAISMGR).ToDouble());
  if (FVLRSUBEMPREIMGR) SetVLRSUBEMPREITEIRAS(Valor(FVLRSUBEMPREIMGR).ToDouble());
  if (FCODRECINSSMGR) SetCODRECINSS(GetValorEdit(FCODRECINSSMGR));
  if (FORDEMTAB6_TPSERMGR) SetORDEMTAB6_TPSER(GetValorEdit(FORDEMTAB6_TPSERMGR));
  if (FVLRNRETPRINCMGR) SetVLRNRETPRINC(Valor(FVLRNRETPRINCMGR).ToDouble());
  if (FVLRNRETADICMGR) SetVLRNRETADIC(Valor(FVLRNRETADICMGR).ToDouble());
  if (FCODPROCESSOPRINCMGR) SetCODPROCESSOPRINC(GetValorEdit(FCODPROCESSOPRINCMGR));
  if (FCODPROCESSOADICMGR) SetCODPROCESSOADIC(GetValorEdit(FCODPROCESSOADICMGR));
  if (FCODITEMPROCPRINCMGR) SetCODITEMPROCPRINC(GetValorEdit(FCODITEMPROCPRINCMGR));
  if (FCODITEMPROCADICMGR) SetCODITEMPROCADIC(GetValorEdit(FCODITEMPROCADICMGR));
  if (FVLRRETDESTSUBMGR) SetVLRRETDESTSUB(Valor(FVLRRETDESTSUBMGR).ToDouble());
  if (FVLRREC15MGR) SetVLRREC15(Valor(FVLRREC15MGR).ToDouble());
  if (FVLRREC20MGR) SetVLRREC20(Valor(FVLRREC20MGR).ToDouble());
  if (FVLRREC25MGR) SetVLRREC25(Valor(FVLRREC25MGR).ToDouble());
  if (FVLRALIQ15MGR) setVLRALIQ15(Valor(FVLRALIQ15MGR));
  if (FVLRALIQ20MGR) setVLRALIQ20(Valor(FVLRALIQ20MGR));
  if (FVLRALIQ25MGR) setVLRALIQ25(Valor(FVLRALIQ25MGR));
  if (FVLRAPOS15MGR) SetVLRAPOS15(Valor(FVLRAPOS15MGR));
  if (FVLRAPOS20MGR) SetVLRAPOS20(Valor(FVLRAPOS20MGR));
  if (FVLRAPOS25MGR) SetVLRAPOS25(Valor(FVLRAPOS25MGR));
  if (FCNOMGR) {
    const std::string wCNO = Trim(FCNOMGR->Text());
    SetCNO(wCNO.empty() ? Variant() : Variant(wCNO));
  }
  if (FINDICADOROBRAMGR) SetINDICADOROBRA(Indice(FINDICADOROBRAMGR, 3));
  if (FINCIDCPRBMGR) SetINCIDCPRB(Indice(FINCIDCPRBMGR, 2));
  // Reads the amount back from the row instead of the edit, so the parent also gets the stored
  // value when there is no INSS edit.
  if (TLancamentoPadraoMGR* wEntrada = EntradaPai()) wEntrada->SetRetINSS(Currency(GetRETINSS()));
}

void TOKA_EMP_TMOVDEDPADRAOMGR::Show(TComponent* prSender) {
  TDAOFactory* wPai = GetParent();
  if (!wPai || wPai->GetState() == sdBrowserDAO) return;
  SetNomeForm("TfrDeducoesServico");
  TOKA_EMP_TMOVDEDPADRAO::Show(prSender);
}

void TOKA_EMP_TMOVDEDPADRAOMGR::SetCalculaValorDoINSS() {
  TDAOFactory* wPai = GetParent();
  // An entry being edited keeps its INSS, even one of 0.
  if (wPai && wPai->GetState() == sdEditDAO) return;
  // Once a result other than 0 is in the edit, later calls stop here, even if the materials have
  // changed, until the edit is emptied or set to 0. The service type and the parent are then left
  // alone as well.
  if (Valor(FVLRRETINSSMGR) != Currency()) return;
  // With 1000 accounting value, 200 materials and 100 subcontracted work the base is 700, and a
  // rate of 11 gives 77.00. If the deductions use up the whole value, CalculaINSS returns 0.
  const Currency wBase = Valor(FVLRCONTABILMGR) - Valor(FVLRMATERIAISMGR) - Valor(FVLRSUBEMPREIMGR);
  const Currency wINSS = CalculaINSS(wBase, FAliqInss);
  Escreve(FVLRRETINSSMGR, wINSS);
  const int wTipoServico = getTpSerPadrao();
  if (wTipoServico > 0 && FORDEMTAB6_TPSERMGR) {
    SetValorEdit(FORDEMTAB6_TPSERMGR, wTipoServico);
    SearchEdit(FORDEMTAB6_TPSERMGR);
  }
  // A result of 0 is handed over too, replacing what the parent held.
  if (TLancamentoPadraoMGR* wEntrada = EntradaPai()) wEntrada->SetRetINSS(wINSS);
}

// True means the amount was refused and the user has been told; the caller decides what to do
// next. Nothing is changed in the edits.
bool TOKA_EMP_TMOVDEDPADRAOMGR::GetValorMaiorContabil(TTipoDeducoes prTipo) {
  TCustomEdit* wEdit = nullptr;
  const char* wMensagem = "";
  switch (prTipo) {
    case tvMateriais:
      wEdit = FVLRMATERIAISMGR;
      wMensagem = " Valor dos materiais não pode ser maior que o valor contábil!";
      break;
    case tvSubEmpreiteiras:
      wEdit = FVLRSUBEMPREIMGR;
      wMensagem = " Valor dos SubEmpreiteiras não pode ser maior que o valor contábil!";
      break;
    case tvINSS:
      wEdit = FVLRRETINSSMGR;
      wMensagem = " Valor da retenção 11% INSS não pode ser maior que o valor contábil!";
      break;
    default:
      return false;
  }
  // An equal amount is accepted. Without an accounting value the limit is 0, so any positive
  // amount is refused.
  if (Valor(wEdit) <= Valor(FVLRCONTABILMGR)) return false;
  DlgInfOk(wMensagem);
  return true;
}

void TOKA_EMP_TMOVDEDPADRAOMGR::ClickDeducao(TComponent* /*prSender*/, TDAOFactory* prMaster) {
  auto* wDeducao =
      prMaster ? dynamic_cast<TOKA_EMP_TMOVDEDPADRAOMGR*>(prMaster->GetDaoAgregado("TOKA_EMP_TMOVDEDPADRAOMGR")) : nullptr;
  // A null master also ends here, since wDeducao is then null and the short circuit keeps prMaster
  // from being used.
  if (!wDeducao || prMaster->IsEmpty() || prMaster->GetRecNo() < 1) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  if (!wDeducao->GetHugeFileForTpIntegracao()) return;  // the aggregate shows the master's record
  // In a bulk import the rows are staged per session, so the session number is needed besides
  // company and entry key to pick the rows of the current record.
  TTextoSQL w("SELECT * FROM ");
  w.Identificador(wDeducao->GetTableName());
  w << " WHERE BDSESSAO = " << wDeducao->GetSessaoImp() << " AND BDCODEMP = " << prMaster->FN("BDCODEMP").AsInteger()
    << " AND BDCHAVE =" << prMaster->FN("BDCHAVE").AsInteger();
  wDeducao->CommandText(w.Texto());
}

// Asks for the registry through the consultation list and keeps just the pointer; this object
// stands in as owner when it has none itself.
void TOKA_EMP_TMOVDEDPADRAOMGR::SetDAOOKA_BASE_TTAB6_TIPOSERExistentes() {
  FDAOOKA_BASE_TTAB6_TIPOSERExistentes = TOKA_BASE_TTAB6_TIPOSERMGR::GetDAOOKA_BASE_TTAB6_TIPOSER(
      Owner() ? Owner() : this, GetObjListaDaoConsulta());
}

// Passes through the registry kept by SetDAOOKA_BASE_TTAB6_TIPOSERExistentes, so that has to run
// first for a result other than nullptr.
TOKA_BASE_TTAB6_TIPOSERMGR* TOKA_EMP_TMOVDEDPADRAOMGR::GetDAOOKA_BASE_TTAB6_TIPOSERExistentes() const {
  return FDAOOKA_BASE_TTAB6_TIPOSERExistentes
             ? FDAOOKA_BASE_TTAB6_TIPOSERExistentes->GetDAOOKA_BASE_TTAB6_TIPOSERExistentes()
             : nullptr;
}

// ---- kinds ---------------------------------------------------------------------------------------

namespace uOKA_EMP_TMOVDEDPADRAO {

// Settings shared by the managers created below; being a template, it returns the concrete type
// and the factories need no cast.
template <class T>
T* Configura(T* w) {
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCDeducao");
  return w;
}

// Derives the dataset name by putting "tb" before the table name, and opens with tpFirst0 so that
// the structure comes without rows.
template <class T>
T* CriaFirst0(TComponent* prOwner, bool prCad, const char* prTabela) {
  return Configura(TDAOFactory::CriaDAO<T>(prOwner, DataModuleDaTabela(prTabela, prCad),
                                           std::string("tb") + prTabela, std::string(prTabela), 0, tpFirst0,
                                           std::string()));
}

}  // namespace uOKA_EMP_TMOVDEDPADRAO

TOKA_EMP_TMOVENTDEDMGR* TOKA_EMP_TMOVENTDEDMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return Configura(
      CriaMgrTabela<TOKA_EMP_TMOVENTDEDMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVENTDED", prCad, prIntegracao)));
}

TOKA_EMP_TMOVENTDEDMGR* TOKA_EMP_TMOVENTDEDMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaFirst0<TOKA_EMP_TMOVENTDEDMGR>(prOwner, prCad, "OKA_EMP_TMOVENTDED");
}

// The model is trimmed, so "67 " matches as well. It has to be set before Calcular or Carregar,
// which read it through this method; any other model falls back to the base's 0.
int TOKA_EMP_TMOVENTDEDMGR::getTpSerPadrao() {
  return Trim(FModelo) == "67" ? 24 : TOKA_EMP_TMOVDEDPADRAOMGR::getTpSerPadrao();
}

TOKA_EMP_TMOVSAIDEDMGR* TOKA_EMP_TMOVSAIDEDMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                          bool prHugeFileForTpIntegracao) {
  // The dataset name is passed explicitly, so it stays the same when the bulk import works on the
  // staging table.
  return Configura(CriaMgrTabela<TOKA_EMP_TMOVSAIDEDMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAIDED", prCad, prIntegracao, prHugeFileForTpIntegracao, "",
                             "tbOKA_EMP_TMOVSAIDED", 2000)));
}

TOKA_EMP_TMOVSAIDEDMGR* TOKA_EMP_TMOVSAIDEDMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaFirst0<TOKA_EMP_TMOVSAIDEDMGR>(prOwner, prCad, "OKA_EMP_TMOVSAIDED");
}

int TOKA_EMP_TMOVSAIDEDMGR::getTpSerPadrao() {
  return Trim(FModelo) == "67" ? 24 : TOKA_EMP_TMOVDEDPADRAOMGR::getTpSerPadrao();
}

// Builds the delete from the current table name and session, so it depends on the manager having
// been created for the bulk import.
std::string TOKA_EMP_TMOVSAIDEDMGR::GetDeleteHugeFileForTpIntegracao() {
  return GetDeleteSessaoSaidasConsistentes(GetTableName(), GetSessaoImp());
}

bool TOKA_EMP_TMOVSAIDEDMGR::GravaTemporarioNaBase() { return true; }

TOKA_EMP_TMOVSERDEDMGR* TOKA_EMP_TMOVSERDEDMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = Configura(
      CriaMgrTabela<TOKA_EMP_TMOVSERDEDMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVSERDED", prCad, prIntegracao)));
  // Replaces the query set at creation. "first 0" brings back the columns without rows, and the
  // join adds BDCODTIPOSEREXP, which the table itself does not supply, so import code can fill it
  // by field name.
  if (prIntegracao)
    w->CommandText(
        "select first 0 D.*, T.BDCODTIPOSEREXP from OKA_EMP_TMOVSERDED D left outer join OKA_BASE_TTAB6_TIPOSER T "
        "on (T.BDORDEMTAB6_TPSER = D.BDORDEMTAB6_TPSER)");
  return w;
}

}  // namespace escrita
