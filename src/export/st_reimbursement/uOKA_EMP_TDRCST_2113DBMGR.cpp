#include "export/st_reimbursement/uOKA_EMP_TDRCST_2113DBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {


// ---- 2114, 2115: below an exit line

TOKA_EMP_TDRCST_2114MGR* TOKA_EMP_TDRCST_2114MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaRegistro<TOKA_EMP_TDRCST_2114MGR>(prOwner, prCad, "OKA_EMP_TDRCST_2114", "fc2114", "sp2114");
}
TOKA_EMP_TDRCST_2114MGR* TOKA_EMP_TDRCST_2114MGR::CreateMgrFirst0(TComponent* prOwner) {
  return CriaEstrutura<TOKA_EMP_TDRCST_2114MGR>(prOwner, "OKA_EMP_TDRCST_2114");
}
std::string TOKA_EMP_TDRCST_2114MGR::GetCommandTextApuracao(const std::string& prWhere) {
  return "SELECT D.*, IIF(Coalesce(D.BDCNPJ, '') = '', D.BDCPF, D.BDCNPJ) BDCGCTER FROM " + GetTableNamePhysicist() +
         " D WHERE " + prWhere;
}

TOKA_EMP_TDRCST_2115MGR* TOKA_EMP_TDRCST_2115MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaRegistro<TOKA_EMP_TDRCST_2115MGR>(prOwner, prCad, "OKA_EMP_TDRCST_2115", "fc2115", "sp2115");
}
std::string TOKA_EMP_TDRCST_2115MGR::GetCommandTextApuracao(const std::string& prWhere) {
  return "SELECT d.* FROM " + GetTableNamePhysicist() + " d WHERE " + prWhere;
}

// ---- 2113: exit lines

TOKA_EMP_TDRCST_2113MGR* TOKA_EMP_TDRCST_2113MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaRegistro<TOKA_EMP_TDRCST_2113MGR>(prOwner, prCad, "OKA_EMP_TDRCST_2113", "fc2113", "sp2113");
  w->FDao2114 = TOKA_EMP_TDRCST_2114MGR::CreateMgr(w, false);
  w->FDao2115 = TOKA_EMP_TDRCST_2115MGR::CreateMgr(w, false);
  w->AddAggregateDAO({w->FDao2114, w->FDao2115});
  return w;
}
TOKA_EMP_TDRCST_2113MGR* TOKA_EMP_TDRCST_2113MGR::CreateMgrFirst0(TComponent* prOwner) {
  return CriaEstrutura<TOKA_EMP_TDRCST_2113MGR>(prOwner, "OKA_EMP_TDRCST_2113");
}
std::string TOKA_EMP_TDRCST_2113MGR::GetCommandTextApuracao(const std::string& prWhere) {
  return "SELECT D.*, Coalesce(D.BDDT_E, D.BDDT_NFE) BDDT_LAN, Coalesce(D.BDCPF, D.BDCNPJ) BDCGCTER FROM " +
         GetTableNamePhysicist() + " D WHERE " + prWhere;
}
std::string TOKA_EMP_TDRCST_2113MGR::GetFiltroRegistroAtual() {
  TTextoSQL w;
  bool wPrimeiro = true;
  for (const char* c : {"BDCODEMP", "BDREFERENCIA", "BDCODPROD", "BDIND_OPER", "BDCHAVE", "BDORDEM", "BDORDEMPRO"}) {
    if (!wPrimeiro) w << " AND ";
    wPrimeiro = false;
    w.Identificador(c) << " = " << FieldByName(c).AsInteger();
  }
  return w.Texto();
}

// ---- 2132, 2133, 2134: below an entry line

TOKA_EMP_TDRCST_2132MGR* TOKA_EMP_TDRCST_2132MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaRegistro<TOKA_EMP_TDRCST_2132MGR>(prOwner, prCad, "OKA_EMP_TDRCST_2132", "fc2132", "sp2132");
}
TOKA_EMP_TDRCST_2132MGR* TOKA_EMP_TDRCST_2132MGR::CreateMgrFirst0(TComponent* prOwner) {
  return CriaEstrutura<TOKA_EMP_TDRCST_2132MGR>(prOwner, "OKA_EMP_TDRCST_2132");
}

TOKA_EMP_TDRCST_2133MGR* TOKA_EMP_TDRCST_2133MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaRegistro<TOKA_EMP_TDRCST_2133MGR>(prOwner, prCad, "OKA_EMP_TDRCST_2133", "fc2133", "sp2133");
}
std::string TOKA_EMP_TDRCST_2133MGR::GetCommandTextApuracao(const std::string& prWhere) {
  return "SELECT d.* FROM " + GetTableNamePhysicist() + " d WHERE " + prWhere;
}

TOKA_EMP_TDRCST_2134MGR* TOKA_EMP_TDRCST_2134MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaRegistro<TOKA_EMP_TDRCST_2134MGR>(prOwner, prCad, "OKA_EMP_TDRCST_2134", "fc2134", "sp2134");
}

// ---- 2130: entry lines

TOKA_EMP_TDRCST_2130MGR* TOKA_EMP_TDRCST_2130MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaRegistro<TOKA_EMP_TDRCST_2130MGR>(prOwner, prCad, "OKA_EMP_TDRCST_2130", "fc2130", "sp2130");
  w->FDao2132 = TOKA_EMP_TDRCST_2132MGR::CreateMgr(w, false);
  w->FDao2133 = TOKA_EMP_TDRCST_2133MGR::CreateMgr(w, false);
  w->FDao2134 = TOKA_EMP_TDRCST_2134MGR::CreateMgr(w, false);
  w->AddAggregateDAO({w->FDao2132, w->FDao2133, w->FDao2134});
  return w;
}
TOKA_EMP_TDRCST_2130MGR* TOKA_EMP_TDRCST_2130MGR::CreateMgrFirst0(TComponent* prOwner) {
  return CriaEstrutura<TOKA_EMP_TDRCST_2130MGR>(prOwner, "OKA_EMP_TDRCST_2130");
}
std::string TOKA_EMP_TDRCST_2130MGR::GetCommandTextApuracao(const std::string& prWhere) {
  return "SELECT D.*, Coalesce(D.BDDT_E, D.BDDT_NFE) BDDT_LAN FROM " + GetTableNamePhysicist() + " D WHERE " + prWhere;
}

}  // namespace escrita
