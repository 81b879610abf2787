#include "entries/sped/uOKA_BASE_TTABCLASSENETELDBMGR.h"

#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

// ---- Classification codes ---------------------------------------------------------------------

TOKA_BASE_TTABCLASSENETELMGR* TOKA_BASE_TTABCLASSENETELMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_BASE_TTABCLASSENETELMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABCLASSENETEL", prCad, false, false, "", "TBOKA_BASE_TTABCLASSENETEL"));
  w->CommandText("select * from OKA_BASE_TTABCLASSENETEL");
  return w;
}

TOKA_BASE_TTABCLASSENETELMGR::~TOKA_BASE_TTABCLASSENETELMGR() {
  delete FDAOTabClassEnetelExistentes;
  FDAOTabClassEnetelExistentes = nullptr;
}

bool TOKA_BASE_TTABCLASSENETELMGR::Inicializa() {
  TOKA_BASE_TTABCLASSENETEL::Inicializa();
  FDAOTabClassEnetelExistentes = nullptr;
  return true;
}

TOKA_BASE_TTABCLASSENETELMGR* TOKA_BASE_TTABCLASSENETELMGR::GetDAOTabClassEnetel(
    TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const std::string& /*prWhere*/) {
  return GetDAOListaConsulta<TOKA_BASE_TTABCLASSENETELMGR>(
      prObjListaDaoConsulta, [&] { return CreateMgr(prOwner, false); },
      [&](auto* w) {
        w->SetObjListaDaoConsulta(prObjListaDaoConsulta);
        w->SetDAOTabClassEnetelExistentes();
      });
}

void TOKA_BASE_TTABCLASSENETELMGR::SetDAOTabClassEnetelExistentes() {
  AdicionarListaDAOConsulta();
  if (FDAOTabClassEnetelExistentes == nullptr)
    FDAOTabClassEnetelExistentes = FilhoConsulta(this, CreateMgr(this, false));
}

void TOKA_BASE_TTABCLASSENETELMGR::GetConsulta(const std::string& prModelo) {
  const std::string w = Trim(prModelo);
  // The model is a number typed in a screen: anything else lists nothing rather than failing.
  int wModelo = 21;
  if (!w.empty()) wModelo = StrToIntDef(w, -1);
  CommandText("select BDCODCLAENETEL, BDDESCLAENETEL from OKA_BASE_TTABCLASSENETEL where BDMODELO = " +
              IntToStr(wModelo) + " order by BDCODCLAENETEL");
}

// ---- Revenue types ----------------------------------------------------------------------------

TOKA_BASE_TTABTPRECMGR* TOKA_BASE_TTABTPRECMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_BASE_TTABTPRECMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABTPREC", prCad, false, false, "", "TBOKA_BASE_TTABTPREC"));
  w->CommandText("select * from OKA_BASE_TTABTPREC");
  return w;
}

TOKA_BASE_TTABTPRECMGR::~TOKA_BASE_TTABTPRECMGR() {
  delete FDAOTabTpRecExistentes;
  FDAOTabTpRecExistentes = nullptr;
}

bool TOKA_BASE_TTABTPRECMGR::Inicializa() {
  TOKA_BASE_TTABTPREC::Inicializa();
  FDAOTabTpRecExistentes = nullptr;
  return true;
}

TOKA_BASE_TTABTPRECMGR* TOKA_BASE_TTABTPRECMGR::GetDAOTabTpRec(TComponent* prOwner,
                                                               TObjListaDAOConsulta* prObjListaDaoConsulta,
                                                               const std::string& /*prWhere*/) {
  return GetDAOListaConsulta<TOKA_BASE_TTABTPRECMGR>(
      prObjListaDaoConsulta, [&] { return CreateMgr(prOwner, false); },
      [&](auto* w) {
        w->SetObjListaDaoConsulta(prObjListaDaoConsulta);
        w->SetDAOTabTpRecExistentes();
      });
}

void TOKA_BASE_TTABTPRECMGR::SetDAOTabTpRecExistentes() {
  AdicionarListaDAOConsulta();
  if (FDAOTabTpRecExistentes == nullptr) FDAOTabTpRecExistentes = FilhoConsulta(this, CreateMgr(this, false));
}

}  // namespace escrita
