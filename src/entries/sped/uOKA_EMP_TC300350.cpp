/*
 * Creates the managers of the entry's totals row and carries that row to and from the screen
 * edits. Both CreateMgr functions go through the CriaC300350 template, which settles how the
 * dataset opens. CarregarDados and SetDados then work through edit pointers lent by the host, and
 * a total whose edit is missing is skipped. Inicializa sets these pointers to null, so the host
 * has to hand its edits over after it has run.
 */
#include "entries/sped/uOKA_EMP_TC300350.h"

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TC300350_local {

template <class T>
T* CriaC300350(TComponent* prOwner, const std::string& prTabela, bool prCad, bool prIntegracao, bool prHuge) {
  // Bulk staging counts only within an import: prHuge true with prIntegracao false becomes false
  // here.
  prHuge = prHuge && prIntegracao;
  auto* w = CriaMgrTabela<T>(prOwner, LigacaoTabela(prTabela, prCad, prIntegracao, prHuge, "", "tb" + prTabela));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCC300");
  // An import without a bulk session replaces the query: the null company condition leaves out
  // rows that have a company, and the cast adds an empty text column for the account description.
  if (prIntegracao && !prHuge)
    w->CommandText("select " + prTabela + ".*, cast(null as varchar(255)) as bdDESCCTA from " + prTabela +
                   " where bdCODEMP is null");
  return w;
}

}  // namespace uOKA_EMP_TC300350_local

using namespace uOKA_EMP_TC300350_local;

TOKA_EMP_TC300350MGR::~TOKA_EMP_TC300350MGR() {
  FCODCTA_MGR = nullptr;
  FVLRTOTPIS_MGR = nullptr;
  FVLRTOTCOFINS_MGR = nullptr;
}

bool TOKA_EMP_TC300350MGR::Inicializa() {
  TOKA_EMP_TC300350::Inicializa();
  FCODCTA_MGR = nullptr;
  FVLRTOTPIS_MGR = nullptr;
  FVLRTOTCOFINS_MGR = nullptr;
  return true;
}

bool TOKA_EMP_TC300350MGR::GravaTemporarioNaBase() { return true; }

std::string TOKA_EMP_TC300350MGR::GetDeleteHugeFileForTpIntegracao() { return std::string(); }

void TOKA_EMP_TC300350MGR::CarregarDados() {
  if (IsEmpty()) return;
  const Variant wConta = GetCODTPLA();
  // A null or 0 account leaves the edit as it was.
  if (FCODCTA_MGR && !wConta.IsNull() && wConta.AsInt64() != 0) {
    SetTextoEdit(FCODCTA_MGR, IntToStr(static_cast<int>(wConta.AsInt64())));
    SearchEdit(FCODCTA_MGR);
  }
  if (FVLRTOTPIS_MGR) FVLRTOTPIS_MGR->SetVale(Currency(GetVLRTOTPIS()));
  if (FVLRTOTCOFINS_MGR) FVLRTOTCOFINS_MGR->SetVale(Currency(GetVLRTOTCOFINS()));
}

void TOKA_EMP_TC300350MGR::SetDados() {
  // Comes before the setters, which write into the row it prepares.
  EditaOuIncluiLinha();
  if (getEditCODEMP()) SetCODEMP(GetInteiroEdit(getEditCODEMP()));
  if (getEditCHAVE()) SetCHAVE(GetInteiroEdit(getEditCHAVE(), 0));
  const Variant wConta = GetValorEdit(FCODCTA_MGR);
  // Without an account edit the else branch runs too, so plan and account become null, whereas the
  // totals keep their values when their edits are missing.
  if (FCODCTA_MGR && !wConta.IsNull() && wConta.AsInt64() != 0) {
    SetCODPLAPADRAO(Variant(FCODCTA_MGR->GetCodigoPlanoContasMestre()));
    SetCODTPLA(wConta);
  } else {
    SetCODPLAPADRAO(Variant());
    SetCODTPLA(Variant());
  }
  if (FVLRTOTPIS_MGR) SetVLRTOTPIS(FVLRTOTPIS_MGR->GetValor());
  if (FVLRTOTCOFINS_MGR) SetVLRTOTCOFINS(FVLRTOTCOFINS_MGR->GetValor());
}

void TOKA_EMP_TC300350MGR::Show(TComponent* prSender) {
  TDAOFactory* wPai = GetParent();
  if (!wPai || wPai->GetState() == sdBrowserDAO) return;
  SetNomeForm("TfrDadosSpedC300350");
  TOKA_EMP_TC300350::Show(prSender);
}

// Incoming rows have no bulk mode, so their imports use the replaced query.
TOKA_EMP_TC300350ENTMGR* TOKA_EMP_TC300350ENTMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaC300350<TOKA_EMP_TC300350ENTMGR>(prOwner, "OKA_EMP_TC300350ENT", prCad, prIntegracao, false);
}

bool TOKA_EMP_TC300350ENTMGR::Inicializa() {
  TOKA_EMP_TC300350MGR::Inicializa();
  return true;
}

TOKA_EMP_TC300350SAIMGR* TOKA_EMP_TC300350SAIMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                            bool prHugeFileForTpIntegracao) {
  return CriaC300350<TOKA_EMP_TC300350SAIMGR>(prOwner, "OKA_EMP_TC300350SAI", prCad, prIntegracao,
                                              prHugeFileForTpIntegracao);
}

bool TOKA_EMP_TC300350SAIMGR::Inicializa() {
  TOKA_EMP_TC300350MGR::Inicializa();
  return true;
}

}  // namespace escrita
