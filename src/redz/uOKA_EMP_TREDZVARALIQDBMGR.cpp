/*
 * Builds the managers of a reading's totals by ICMS rate and by ISS rate, and holds the base
 * behaviour both share. Each CreateMgr binds the main object to its table, then attaches an item
 * manager when editing or importing; the base keeps that pointer with a flag telling whether it
 * must free it. The two branches differ in table, columns and item manager class, while the rate
 * lookup and the highest-order scan are written once in uVarAliq. The static lookups query through
 * a temporary object, so they need no loaded manager, whereas the highest order is taken from the
 * rows already loaded.
 */
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"

#include <algorithm>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StrUtils.h"
#include "redz/uOKA_EMP_TREDZC425ALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425ALIQISSDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425PADRAODBMGR.h"
#include "platform/rtl/StringList.h"

namespace escrita {

// ---- base ---------------------------------------------------------------------------------------

TOKA_EMP_TREDZVARALIQPADRAOMGR::~TOKA_EMP_TREDZVARALIQPADRAOMGR() {
  // Frees only an item manager received through SetDAORedZC425Aliq. The one made by CreateMgr has
  // this manager as its component owner, so deleting it here as well would give it two owners.
  if (FLiberaC425Aliq) delete FDAORedZC425Aliq;
  FDAORedZC425Aliq = nullptr;
  FCODEMPMGR = nullptr;
  FCHAVEMGR = nullptr;
}

bool TOKA_EMP_TREDZVARALIQPADRAOMGR::Inicializa() {
  TDAOFactoryLancamentoItensRedZ_YKMGR::Inicializa();
  FCODEMPMGR = nullptr;
  FCHAVEMGR = nullptr;
  // The link and its flag are cleared together, so an item manager attached before this call is no
  // longer reachable; CreateMgr therefore attaches its own after CriaMgrTabela has returned.
  FDAORedZC425Aliq = nullptr;
  FLiberaC425Aliq = false;
  FValorLiquido = Currency();
  FIsSped = false;
  return true;
}

void TOKA_EMP_TREDZVARALIQPADRAOMGR::SetDAORedZC425Aliq(TOKA_EMP_TREDZC425PADRAOMGR* prDAO) {
  // Without this return, setting the same object again would free it on the next line and keep a
  // dangling pointer. It also leaves the flag as it was, so the item manager made by CreateMgr
  // stays owned as a component.
  if (prDAO == FDAORedZC425Aliq) return;
  if (FLiberaC425Aliq) delete FDAORedZC425Aliq;
  FDAORedZC425Aliq = prDAO;
  // From here the object belongs to this manager; passing null releases the previous one, if it
  // was owned, and leaves nothing to free.
  FLiberaC425Aliq = prDAO != nullptr;
}

std::string TOKA_EMP_TREDZVARALIQPADRAOMGR::GetDeleteHugeFileForTpIntegracao() {
  return DeleteSessaoFilhosRedZ(GetTableName(), FSessao);
}

Currency TOKA_EMP_TREDZVARALIQPADRAOMGR::getTotal(const std::string& prCampo) {
  return SomaColunaRedZ(*this, prCampo);
}

std::string TOKA_EMP_TREDZVARALIQPADRAOMGR::TextoAliquotaSQL(Currency prAliquota) {
  // The point is requested explicitly, so the text does not follow a regional decimal comma: a
  // rate of 17.5 gives '17.5', never '17,5'.
  return QuotedStr(prAliquota.ToString('.'));
}

namespace uVarAliq {

// The order of the reading's rate total at a rate: one query on a lookup object of its own.
template <class TMgr>
int OrdemPorAliquota(TComponent* prOwner, int prCodEmp, int prChaveRedZ, Currency prAliquota, const char* prTabela,
                     const char* prColunaAliquota, const char* prColunaOrdem) {
  if (prChaveRedZ <= 0) return 0;
  // With the four flags false the object is read-only, bound to the real table and has no item
  // manager. Being separate, it leaves the caller's rows and cursor untouched, and the unique_ptr
  // frees it on each return.
  std::unique_ptr<TMgr> w(ConsultaAvulsaRedZ(prOwner, TMgr::CreateMgr(prOwner, false, false, false, false)));
  w->CommandText(std::string(" Select * from ") + prTabela + " where BDCODEMP = " + std::to_string(prCodEmp) +
                 " and        BDCHAVE = " + std::to_string(prChaveRedZ) + " and        " + prColunaAliquota + " = " +
                 TOKA_EMP_TREDZVARALIQPADRAOMGR::TextoAliquotaSQL(prAliquota));
  if (w->IsEmpty()) return 0;
  w->First();
  return w->FieldByName(prColunaOrdem).AsInteger();
}

// The highest order of the loaded rows (0 without rows); the cursor ends after the last row.
int MaiorOrdem(TDAOFactory* prDAO, const char* prColuna) {
  // Starting at 0 gives the answer for an empty set; orders 1, 4 and 2 give 4, whatever the
  // sequence of the rows.
  int wMaior = 0;
  prDAO->First();
  while (!prDAO->Eof()) {
    wMaior = std::max(wMaior, prDAO->FieldByName(prColuna).AsInteger());
    prDAO->Next();
  }
  return wMaior;
}

std::unique_ptr<TStringList> ListaOrdenada() {
  auto w = std::make_unique<TStringList>();
  // Sorted while still empty, so later additions fall into place and searches can rely on the
  // order.
  w->SetSorted(true);
  return w;
}

}  // namespace uVarAliq

// ---- ICMS ---------------------------------------------------------------------------------------

TOKA_EMP_TREDZVARALIQMGR* TOKA_EMP_TREDZVARALIQMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                              bool prMemory, bool prHugeFileForTpIntegracao) {
  // The session table is used only when both flags are set. In-memory numbering of BDORDEMICMS is
  // for editing or an explicit memory request, and an import turns it off even when prCad is true.
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  const bool wMemoria = !prIntegracao && (prCad || prMemory);
  auto* w = CriaMgrTabela<TOKA_EMP_TREDZVARALIQMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TREDZVARALIQ", prCad, prIntegracao, wHuge, wMemoria ? "BDORDEMICMS" : "",
                             "TBOKA_EMP_TREDZVARALIQ"));
  // Stays null for a read-only manager, which therefore answers null in GetDAORedZC425AliqICMS.
  TOKA_EMP_TREDZC425ALIQMGR* wItens = nullptr;
  if (prCad && !prIntegracao) {
    w->SetCarregaTodosRegistrosCadastro(true);
    wItens = TOKA_EMP_TREDZC425ALIQMGR::CreateMgr(w, true, false, false);
    wItens->SetCarregaTodosRegistrosCadastro(true);
  } else if (prIntegracao) {
    // The items follow the same choice of session or real table as the totals, so a rate and its
    // items are staged together.
    wItens = TOKA_EMP_TREDZC425ALIQMGR::CreateMgr(w, prCad, true, prHugeFileForTpIntegracao);
  }
  // Uses the setter that does not take ownership, because w already owns the item manager as a
  // component.
  if (wItens) w->SetDAORedZC425AliqProprio(wItens);
  if (prIntegracao) {
    // The list exists only for imports; in the other modes GetListaAliqExistentes returns null.
    w->FListaAliqExistentes = uVarAliq::ListaOrdenada();
    w->SetFieldsContainerName("FCVarAliqRedZ");
  }
  return w;
}

bool TOKA_EMP_TREDZVARALIQMGR::Inicializa() {
  TOKA_EMP_TREDZVARALIQ::Inicializa();
  return true;
}

int TOKA_EMP_TREDZVARALIQMGR::getUltimaOrdem() { return uVarAliq::MaiorOrdem(this, "BDORDEMICMS"); }

int TOKA_EMP_TREDZVARALIQMGR::GetOrdemICMS(TComponent* prOwner, int prCodEmp, int prChaveRedZ, Currency prAliqICMS,
                                           bool prMostraMsgDlg) {
  const int w = uVarAliq::OrdemPorAliquota<TOKA_EMP_TREDZVARALIQMGR>(prOwner, prCodEmp, prChaveRedZ, prAliqICMS,
                                                                      "OKA_EMP_TREDZVARALIQ", "BDALIQICMS",
                                                                      "BDORDEMICMS");
  // A result of 0 can also mean that the key was not positive; the last test keeps the warning for
  // a real key without that rate.
  if (w == 0 && prMostraMsgDlg && prChaveRedZ > 0)
    DlgWarOk("Não existe lançamento de várias CFOPs na chave " + std::to_string(prChaveRedZ) +
             " com aliquota de ICMS de " + CurrToStr(prAliqICMS) + "!");
  return w;
}

TOKA_EMP_TREDZC425ALIQMGR* TOKA_EMP_TREDZVARALIQMGR::GetDAORedZC425AliqICMS() const {
  // Gives null when there is no item manager and also when the one set is not of the ICMS class,
  // so callers must test the result.
  return dynamic_cast<TOKA_EMP_TREDZC425ALIQMGR*>(GetDAORedZC425Aliq());
}

void TOKA_EMP_TREDZVARALIQMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoREDZVARALIQ", prSender,
                                      {TObjetoTela(static_cast<TComponent*>(this))});
}

// ---- ISS ----------------------------------------------------------------------------------------

TOKA_EMP_TREDZVARALIQISSMGR* TOKA_EMP_TREDZVARALIQISSMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                    bool prIntegracao, bool prMemory,
                                                                    bool prHugeFileForTpIntegracao) {
  // Same composition rules as the ICMS manager, with the ISS table, order column and item manager;
  // a change to one mode normally has to be made in both.
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  const bool wMemoria = !prIntegracao && (prCad || prMemory);
  auto* w = CriaMgrTabela<TOKA_EMP_TREDZVARALIQISSMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TREDZVARALIQISS", prCad, prIntegracao, wHuge, wMemoria ? "BDORDEMISS" : "",
                             "tbOKA_EMP_TREDZVARALIQISS"));
  TOKA_EMP_TREDZC425ALIQISSMGR* wItens = nullptr;
  if (prCad && !prIntegracao) {
    w->SetCarregaTodosRegistrosCadastro(true);
    wItens = TOKA_EMP_TREDZC425ALIQISSMGR::CreateMgr(w, true, false, false);
    wItens->SetCarregaTodosRegistrosCadastro(true);
  } else if (prIntegracao) {
    wItens = TOKA_EMP_TREDZC425ALIQISSMGR::CreateMgr(w, prCad, true, prHugeFileForTpIntegracao);
  }
  // The item manager is already a component of w, hence the setter that leaves the freeing flag
  // off.
  if (wItens) w->SetDAORedZC425AliqProprio(wItens);
  if (prIntegracao) {
    w->FListaAliqExistentes = uVarAliq::ListaOrdenada();
    w->SetFieldsContainerName("FCVarAliqRedZISS");
  }
  return w;
}

bool TOKA_EMP_TREDZVARALIQISSMGR::Inicializa() {
  TOKA_EMP_TREDZVARALIQISS::Inicializa();
  return true;
}

int TOKA_EMP_TREDZVARALIQISSMGR::getUltimaOrdem() const {
  // The scan moves the dataset cursor although the method is const, so a caller in the middle of a
  // loop over these rows loses its place.
  return uVarAliq::MaiorOrdem(const_cast<TOKA_EMP_TREDZVARALIQISSMGR*>(this), "BDORDEMISS");
}

int TOKA_EMP_TREDZVARALIQISSMGR::GetOrdemISS(TComponent* prOwner, int prCodEmp, int prChaveRedZ, Currency prAliqISS,
                                             bool prMostraMsgDlg) {
  const int w = uVarAliq::OrdemPorAliquota<TOKA_EMP_TREDZVARALIQISSMGR>(prOwner, prCodEmp, prChaveRedZ, prAliqISS,
                                                                         "OKA_EMP_TREDZVARALIQISS", "BDALIQISS",
                                                                         "BDORDEMISS");
  if (w == 0 && prMostraMsgDlg && prChaveRedZ > 0)
    DlgWarOk("Não existe lançamento de várias alíquotas de ISS na chave " + std::to_string(prChaveRedZ) +
             " com aliquota de ISS de " + CurrToStr(prAliqISS) + "!");
  return w;
}

TOKA_EMP_TREDZC425ALIQISSMGR* TOKA_EMP_TREDZVARALIQISSMGR::GetDAORedZC425AliqISS() const {
  // Null for a missing item manager or for one of another class, such as the ICMS one.
  return dynamic_cast<TOKA_EMP_TREDZC425ALIQISSMGR*>(GetDAORedZC425Aliq());
}

void TOKA_EMP_TREDZVARALIQISSMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoREDZVARALIQISS", prSender,
                                      {TObjetoTela(static_cast<TComponent*>(this))});
}

}  // namespace escrita
