#include "entries/taxdata/iss/uDadosMovSerISSMunicipais.h"

#include "core/uTabelaCodigoPadrao.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uDadosMovSerISSMunicipais_local {

// The chosen key of a lookup combo as an integer, Null when nothing is chosen.
Variant ChaveInteira(TComboBox_Loockup_Padrao_KVT* prCombo) {
  const Variant w = prCombo->GetKeyValue();
  return w.IsNull() ? Variant() : Variant(w.AsInteger());
}

}  // namespace uDadosMovSerISSMunicipais_local

using namespace uDadosMovSerISSMunicipais_local;

// ---- code tables -----------------------------------------------------------------------------------

TOKA_BASE_TTABTRECMGR::~TOKA_BASE_TTABTRECMGR() {
  delete FDAOTabTRecExistentes;
  FDAOTabTRecExistentes = nullptr;
}

TOKA_BASE_TTABTRECMGR* TOKA_BASE_TTABTRECMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_BASE_TTABTRECMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABTREC", prCad, false, false, "", "TBOKA_BASE_TTABTREC"));
  w->CommandText("select * from OKA_BASE_TTABTREC");
  return w;
}

bool TOKA_BASE_TTABTRECMGR::Inicializa() {
  TOKA_BASE_TTABTREC::Inicializa();
  FDAOTabTRecExistentes = nullptr;
  return true;
}

TOKA_BASE_TTABTRECMGR* TOKA_BASE_TTABTRECMGR::GetDAOTabTRec(TComponent* prOwner,
                                                            TObjListaDAOConsulta* prObjListaDaoConsulta,
                                                            const std::string& /*prWhere*/) {
  return GetDAOListaConsulta<TOKA_BASE_TTABTRECMGR>(
      prObjListaDaoConsulta, [&] { return CreateMgr(prOwner, false); },
      [&](auto* w) {
        w->SetObjListaDaoConsulta(prObjListaDaoConsulta);
        w->SetDAOTabTRecExistentes();
      });
}

void TOKA_BASE_TTABTRECMGR::SetDAOTabTRecExistentes() {
  AdicionarListaDAOConsulta();
  if (FDAOTabTRecExistentes == nullptr) FDAOTabTRecExistentes = FilhoConsulta(this, CreateMgr(this, false));
}

TOKA_BASE_TTABTIPODIRMGR* TOKA_BASE_TTABTIPODIRMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABTIPODIRMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABTIPODIR", prCad));
}

TOKA_BASE_TTABTIPODIRMGR* TOKA_BASE_TTABTIPODIRMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_BASE_TTABTIPODIR", prCad);
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_BASE_TTABTIPODIRMGR>(prOwner, l);
}

TOKA_BASE_TTABTIPOEXPCODCIDMGR* TOKA_BASE_TTABTIPOEXPCODCIDMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABTIPOEXPCODCIDMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABTIPOEXPCODCID", prCad));
}

TOKA_BASE_TTABTIPOEXPCODCIDMGR* TOKA_BASE_TTABTIPOEXPCODCIDMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_BASE_TTABTIPOEXPCODCID", prCad);
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_BASE_TTABTIPOEXPCODCIDMGR>(prOwner, l);
}

// ---- DEISS ---------------------------------------------------------------------------------------------

TOKA_EMP_TMOVSERDEISSMGR::~TOKA_EMP_TMOVSERDEISSMGR() { FCODTPREC_MGR = nullptr; }

TOKA_EMP_TMOVSERDEISSMGR* TOKA_EMP_TMOVSERDEISSMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVSERDEISSMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVSERDEISS", prCad));
}

bool TOKA_EMP_TMOVSERDEISSMGR::Inicializa() {
  TOKA_EMP_TMOVSERDEISS::Inicializa();
  FCODTPREC_MGR = nullptr;
  return true;
}

void TOKA_EMP_TMOVSERDEISSMGR::SetDados() {
  TOKA_EMP_TMOVSERDEISS::SetDados();
  if (FCODTPREC_MGR) SetCODTPREC(ChaveInteira(FCODTPREC_MGR));
}

void TOKA_EMP_TMOVSERDEISSMGR::CarregarDados() {
  if (FCODTPREC_MGR && !IsEmpty() && GetRecNo() >= 1) FCODTPREC_MGR->SetKeyValue(GetCODTPREC());
}

void TOKA_EMP_TMOVSERDEISSMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrDadosMovSerDEISS");
  TOKA_EMP_TMOVSERDEISS::Show(prSender);
}

// ---- DIR -----------------------------------------------------------------------------------------------

TOKA_EMP_TMOVSERDIRMGR::~TOKA_EMP_TMOVSERDIRMGR() { FComboBoxTipoDir = nullptr; }

TOKA_EMP_TMOVSERDIRMGR* TOKA_EMP_TMOVSERDIRMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVSERDIRMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVSERDIR", prCad));
}

bool TOKA_EMP_TMOVSERDIRMGR::Inicializa() {
  TOKA_EMP_TMOVSERDIR::Inicializa();
  FComboBoxTipoDir = nullptr;
  return true;
}

void TOKA_EMP_TMOVSERDIRMGR::SetDados() {
  TOKA_EMP_TMOVSERDIR::SetDados();
  if (FComboBoxTipoDir) SetCODTIPODIR(ChaveInteira(FComboBoxTipoDir));
}

void TOKA_EMP_TMOVSERDIRMGR::CarregarDados() {
  if (FComboBoxTipoDir && !IsEmpty() && GetRecNo() >= 1) FComboBoxTipoDir->SetKeyValue(GetCODTIPODIR());
}

void TOKA_EMP_TMOVSERDIRMGR::Show(TComponent* prSender) {
  // The declaration reports only the services the company received.
  if (FTipLan != 1) return;
  SetNomeForm("TfrDadosMovSerDIR");
  TOKA_EMP_TMOVSERDIR::Show(prSender);
}

// ---- Recife --------------------------------------------------------------------------------------------

TOKA_EMP_TMOVSERRECIFEMGR::~TOKA_EMP_TMOVSERRECIFEMGR() { FCODTPTRIB_MGR = nullptr; }

TOKA_EMP_TMOVSERRECIFEMGR* TOKA_EMP_TMOVSERRECIFEMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVSERRECIFEMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVSERRECIFE", prCad));
}

bool TOKA_EMP_TMOVSERRECIFEMGR::Inicializa() {
  TOKA_EMP_TMOVSERRECIFE::Inicializa();
  FCODTPTRIB_MGR = nullptr;
  return true;
}

void TOKA_EMP_TMOVSERRECIFEMGR::SetDados() {
  TOKA_EMP_TMOVSERRECIFE::SetDados();
  if (FCODTPTRIB_MGR && FCODTPTRIB_MGR->ItemIndex() >= 0) SetCODTPTRIB(FCODTPTRIB_MGR->ItemIndex());
}

void TOKA_EMP_TMOVSERRECIFEMGR::CarregarDados() {
  if (!FCODTPTRIB_MGR) return;
  const bool wTemTipo = !IsEmpty() && GetRecNo() >= 1 && !FieldByName("BDCODTPTRIB").IsNull() && GetCODTPTRIB() > 0;
  FCODTPTRIB_MGR->SetItemIndex(wTemTipo ? GetCODTPTRIB() : 0);
}

void TOKA_EMP_TMOVSERRECIFEMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrDadosMovSerRECIFE");
  TOKA_EMP_TMOVSERRECIFE::Show(prSender);
}

// ---- Curitiba ------------------------------------------------------------------------------------------

TOKA_EMP_TMOVSERITENSCURMGR::~TOKA_EMP_TMOVSERITENSCURMGR() { FCODIDNF_MGR = nullptr; }

TOKA_EMP_TMOVSERITENSCURMGR* TOKA_EMP_TMOVSERITENSCURMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                    bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSERITENSCURMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERITENSCUR", prCad, prIntegracao));
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

bool TOKA_EMP_TMOVSERITENSCURMGR::Inicializa() {
  TOKA_EMP_TMOVSERITENSCUR::Inicializa();
  FCODIDNF_MGR = nullptr;
  return true;
}

void TOKA_EMP_TMOVSERITENSCURMGR::SetDados() {
  TOKA_EMP_TMOVSERITENSCUR::SetDados();
  if (FCODIDNF_MGR) SetCODIDNF(FCODIDNF_MGR->ItemIndex());
}

void TOKA_EMP_TMOVSERITENSCURMGR::CarregarDados() {
  if (FCODIDNF_MGR && !IsEmpty() && GetRecNo() >= 1 && GetCODIDNF() >= 0) FCODIDNF_MGR->SetItemIndex(GetCODIDNF());
}

void TOKA_EMP_TMOVSERITENSCURMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrDadosMovSerITENSCUR");
  TOKA_EMP_TMOVSERITENSCUR::Show(prSender);
}

}  // namespace escrita
