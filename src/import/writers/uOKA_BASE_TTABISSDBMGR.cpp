#include "import/writers/uOKA_BASE_TTABISSDBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_BASE_TTABTPNFMGR* TOKA_BASE_TTABTPNFMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABTPNFMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABTPNF", prCad, false, false, "", "TBOKA_BASE_TTABTPNF"));
}

std::string TOKA_BASE_TTABTPNFMGR::GetDescricaoTipoNota(int prCODTPNF) {
  if (prCODTPNF == 0) return "";
  TTextoSQL s("select T.* from OKA_BASE_TTABTPNF T where T.BDCODTPNF = ");
  s << prCODTPNF;
  CommandText(s.Texto(), eaOpen);
  if (IsEmpty()) return "";
  return std::to_string(GetCODTPNFEXP()) + " - " + GetDESTPNF();
}

TOKA_BASE_TTABSITNFISSMGR* TOKA_BASE_TTABSITNFISSMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABSITNFISSMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABSITNFISS", prCad, false, false, "", "TBOKA_BASE_TTABSITNFISS"));
}

std::string TOKA_BASE_TTABSITNFISSMGR::GetDescricaoSituacao(int prCODSITNF) {
  if (prCODSITNF == 0) return "";
  TTextoSQL s("select T.* from OKA_BASE_TTABSITNFISS T where T.BDCODSITNF = ");
  s << prCODSITNF;
  CommandText(s.Texto(), eaOpen);
  return IsEmpty() ? "" : GetDESSITNFEXP();
}

}  // namespace escrita
