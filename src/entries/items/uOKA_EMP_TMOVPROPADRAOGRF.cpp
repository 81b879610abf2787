/*
 * Moves four ICMS ST amounts between the current row of a product line's detail table and the
 * edits of a screen. The edits are held as plain pointers that may be null, so both directions go
 * through null-tolerant helpers. Show opens the screen and then fills the edits from the row;
 * SetDados takes the values back to the row without posting it. The two side classes differ only
 * in their table and share one screen.
 */
#include "entries/items/uOKA_EMP_TMOVPROPADRAOGRF.h"

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"

namespace escrita {

namespace uOKA_EMP_TMOVPROPADRAOGRF_ {

template <class T>
T* CriaGRF(TComponent* prOwner, const char* prTabela, bool prCad, bool prIntegracao, bool prMemory) {
  // Integration wins when both flags are set: true and true give tpIntegracao, not tpMemory.
  const TTypePost wModo = prIntegracao ? tpIntegracao : (prMemory ? tpMemory : tpTable);
  return TDAOFactory::CriaDAO<T>(prOwner, DataModuleDaTabela(prTabela, prCad), std::string("TB") + prTabela, prTabela,
                                 0, wModo, "");
}

void ValorNoEdit(TEdit_Numerico_Padrao_KVT* prEdit, double prValor) {
  if (prEdit) prEdit->SetVale(Currency(prValor));
}

// An absent edit reads as 0, so SetDados stores 0 for that amount instead of keeping the row's
// value.
double ValorDoEdit(TEdit_Numerico_Padrao_KVT* prEdit) { return prEdit ? prEdit->GetValor() : 0.0; }

}  // namespace uOKA_EMP_TMOVPROPADRAOGRF_

using namespace uOKA_EMP_TMOVPROPADRAOGRF_;

bool TOKA_EMP_TMOVPROPADRAOGRFMGR::Inicializa() {
  TOKA_EMP_TMOVPROPADRAOGRF::Inicializa();
  // Drops the edits handed before this call; they must be handed again afterwards.
  FORDEMMGR = FORDEMPROMGR = nullptr;
  FICMSSTREPDEDMGR = FICMSSTCOMPMGR = FBASECALCRETMGR = FPARIMPRETMGR = nullptr;
  return true;
}

void TOKA_EMP_TMOVPROPADRAOGRFMGR::SetDados() {
  if (FState == sdBrowserDAO || FState == sdNoneDAO) Append();
  // Without a company edit the row keeps its company, unlike the keys below, which are then
  // written as 0.
  if (FEditCODEMP) FieldByName("BDCODEMP").SetAsVariant(GetValorEdit(FEditCODEMP));
  SetCHAVE(GetInteiroEdit(FEditCHAVE, 0));
  SetORDEM(GetInteiroEdit(FORDEMMGR, 0));
  SetORDEMPRO(GetInteiroEdit(FORDEMPROMGR, 0));
  SetICMSSTREPDED(ValorDoEdit(FICMSSTREPDEDMGR));
  SetICMSSTCOMP(ValorDoEdit(FICMSSTCOMPMGR));
  SetBASECALCRET(ValorDoEdit(FBASECALCRETMGR));
  SetPARIMPRET(ValorDoEdit(FPARIMPRETMGR));
}

void TOKA_EMP_TMOVPROPADRAOGRFMGR::CarregarDados() {
  // With no current row the edits are not cleared and keep what they showed.
  if (IsEmpty() || GetRecNo() < 1) return;
  ValorNoEdit(FICMSSTREPDEDMGR, GetICMSSTREPDED());
  ValorNoEdit(FICMSSTCOMPMGR, GetICMSSTCOMP());
  ValorNoEdit(FBASECALCRETMGR, GetBASECALCRET());
  ValorNoEdit(FPARIMPRETMGR, GetPARIMPRET());
}

void TOKA_EMP_TMOVPROPADRAOGRFMGR::Show(TComponent* prSender) {
  TOKA_EMP_TMOVPROPADRAOGRF::Show(prSender);
  CarregarDados();
}

void TOKA_EMP_TMOVPROPADRAOGRFMGR::Confirmar() { TOKA_EMP_TMOVPROPADRAOGRF::Confirmar(); }

TOKA_EMP_TMOVPROENTGRFMGR* TOKA_EMP_TMOVPROENTGRFMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                bool prMemory) {
  return CriaGRF<TOKA_EMP_TMOVPROENTGRFMGR>(prOwner, "OKA_EMP_TMOVPROENTGRF", prCad, prIntegracao, prMemory);
}

void TOKA_EMP_TMOVPROENTGRFMGR::Show(TComponent* prSender) {
  // Set before the shared Show, which opens the screen by this name.
  SetNomeForm("TfrDadosMovProGRF");
  TOKA_EMP_TMOVPROPADRAOGRFMGR::Show(prSender);
}

TOKA_EMP_TMOVPROSAIGRFMGR* TOKA_EMP_TMOVPROSAIGRFMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                bool prMemory) {
  return CriaGRF<TOKA_EMP_TMOVPROSAIGRFMGR>(prOwner, "OKA_EMP_TMOVPROSAIGRF", prCad, prIntegracao, prMemory);
}

void TOKA_EMP_TMOVPROSAIGRFMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrDadosMovProGRF");
  TOKA_EMP_TMOVPROPADRAOGRFMGR::Show(prSender);
}

}  // namespace escrita
