#include "export/federal/uOKA_BASE_TPLANOCPRBREINFDBMGR.h"

namespace escrita {

namespace uOKA_BASE_TPLANOCPRBREINFDBMGR_ {

// A binding on the framework's own data modules.
TLigacaoTabela LigacaoKVT(const char* prTabela, const std::string& prDataSet, bool prCad) {
  TLigacaoTabela w = LigacaoTabela(prTabela, prCad, false, false, "", prDataSet);
  w.DataModule = prCad ? "dmKVT" : "dmKVTConsulta";
  return w;
}

}  // namespace uOKA_BASE_TPLANOCPRBREINFDBMGR_

using namespace uOKA_BASE_TPLANOCPRBREINFDBMGR_;

TOKA_BASE_TPLANOCPRBREINFMGR* TOKA_BASE_TPLANOCPRBREINFMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TPLANOCPRBREINFMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TPLANOCPRBREINF", prCad, false, false, "", "tbOKA_BASE_TPLANOCPRBREINF"));
}

TOKA_BASE_TCONFAJUCPRBREINFMGR* TOKA_BASE_TCONFAJUCPRBREINFMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFAJUCPRBREINFMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONFAJUCPRBREINF", prCad, false, false, "", "tbOKA_BASE_TCONFAJUCPRBREINF"));
}

TOKA_REINF_INFO_BENEFIC_REND_EXTMGR* TOKA_REINF_INFO_BENEFIC_REND_EXTMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_REINF_INFO_BENEFIC_REND_EXTMGR>(
      prOwner, LigacaoKVT("OKA_REINF_INFO_BENEFIC_REND_EXT", "tbOKA_REINF_INFO_BENEFIC_REND_EXT", prCad));
}

void TOKA_REINF_INFO_BENEFIC_REND_EXTMGR::GetConsulta() { CommandText("select * from OKA_REINF_INFO_BENEFIC_REND_EXT"); }

TOKA_REINF_TRIB_REND_BENEFIC_EXTMGR* TOKA_REINF_TRIB_REND_BENEFIC_EXTMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_REINF_TRIB_REND_BENEFIC_EXTMGR>(
      prOwner, LigacaoKVT("OKA_REINF_TRIB_REND_BENEFIC_EXT", "tbOKA_REINF_TRIB_REND_BENEFIC_EXT", prCad));
}

void TOKA_REINF_TRIB_REND_BENEFIC_EXTMGR::GetConsulta() { CommandText("select * from OKA_REINF_TRIB_REND_BENEFIC_EXT"); }

}  // namespace escrita
