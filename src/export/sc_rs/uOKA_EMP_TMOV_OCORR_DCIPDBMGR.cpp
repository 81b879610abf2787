#include "export/sc_rs/uOKA_EMP_TMOV_OCORR_DCIPDBMGR.h"

namespace escrita {

TOKA_EMP_TMOV_OCORR_DCIPMGR* TOKA_EMP_TMOV_OCORR_DCIPMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaDAO<TOKA_EMP_TMOV_OCORR_DCIPMGR>(prOwner, prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta",
                                              "TBOKA_EMP_TMOV_OCORR_DCIP", "OKA_EMP_TMOV_OCORR_DCIP", 0, tpTable, "");
}

void TOKA_EMP_TMOV_OCORR_DCIPMGR::GetConsulta(const TTextoSQL& prCondicao) {
  TTextoSQL w("select O.BDCODEMP, O.BDCODTIPODISC, O.BDCHAVEDCIP, O.BDTIPDISC, O.BDREFDCIP, O.BDCODTIPCRED, "
              "T.BDDESCDECIP, O.BDVLRCREDDCIP, O.BDNUMDCIP from OKA_EMP_TMOV_OCORR_DCIP O left join TTIPO_CREDITO T on "
              "(T.BDCODTIPCRED = O.BDCODTIPCRED and T.BDTIPDISC = O.BDTIPDISC)");
  if (!prCondicao.Vazio()) w << " where " << prCondicao;
  w << " order by O.BDCHAVEDCIP";
  CommandText(w.Texto());
}

}  // namespace escrita
