#include "export/federal/uOKA_EMP_TF1323A_DACONDBMGR.h"

#include "core/uUtil_YK.h"
#include "core/uYKTypesInfo.h"

namespace escrita {

TOKA_EMP_TF1323A_DACONMGR* TOKA_EMP_TF1323A_DACONMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TF1323A_DACONMGR>(prOwner, LigacaoTabela("OKA_EMP_TF1323A_DACON", prCad));
}

void TOKA_EMP_TF1323A_DACONMGR::GetConsulta(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select C.BDCODEMP, C.BDCHAVEF1323ADACON, C.BDREFERENCIA, C.BDCREDDESC, C.BDVLRCREDDESC, C.BDCODORCREDDACON, "
      "C.BDCODTPCREDDACON, O.BDDESCRICAO as BDDESCORI, T.BDDESCRICAO as BDDESCTIPO from OKA_EMP_TF1323A_DACON C "
      "join OKA_BASE_TTAB_OR_CRED_DACON O on (O.BDCODORCREDDACON = C.BDCODORCREDDACON) join "
      "OKA_BASE_TTAB_TP_CRED_DACON T on (T.BDCODTPCREDDACON = C.BDCODTPCREDDACON)");
  if (!prWhere.Vazio()) w << " where " << prWhere;
  w << " order by C.BDCODEMP, C.BDCHAVEF1323ADACON";
  CommandText(w.Texto(), eaOpen);
}

std::string TOKA_EMP_TF1323A_DACONMGR::GetSQLFiltroTpCredito(int prOrigem) {
  TTextoSQL w(
      "select T.BDCODTPCREDDACON, T.BDDESCRICAO from OKA_BASE_TTAB_TP_CRED_DACON T join OKA_BASE_TTAB_OR_TP_CRED_DACON "
      "R on (R.BDCODTPCREDDACON = T.BDCODTPCREDDACON) where R.BDCODORCREDDACON = ");
  w << prOrigem << " order by T.BDCODTPCREDDACON";
  return w.Texto();
}

void TOKA_EMP_TF1323A_DACONMGR::SetItensComboDescCred(TComboBox* prCombo) {
  TPreencheCombosYK::combo(prCombo, TypeInfo<TTipoCREDDESCDacon>());
}

}  // namespace escrita
