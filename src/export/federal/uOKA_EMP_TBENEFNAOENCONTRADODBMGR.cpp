#include "export/federal/uOKA_EMP_TBENEFNAOENCONTRADODBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TDateTime TOKA_EMP_TBENEFNAOENCONTRADO::GetDATAESCCONT() {
  TField& f = FieldByName("BDDATAESCCONT");
  return f.IsNull() ? TDateTime() : f.AsDateTime();
}

void TOKA_EMP_TBENEFNAOENCONTRADO::SetDATAESCCONT(const Variant& prValor) {
  FieldByName("BDDATAESCCONT").SetAsVariant(prValor);
}

TOKA_EMP_TBENEFNAOENCONTRADOMGR* TOKA_EMP_TBENEFNAOENCONTRADOMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TBENEFNAOENCONTRADOMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TBENEFNAOENCONTRADO", prCad, false, false, "", "tbOKA_EMP_TBENEFNAOENCONTRADO"));
}

TOKA_EMP_TBENEFNAOENCONTRADOMGR* TOKA_EMP_TBENEFNAOENCONTRADOMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w =
      LigacaoTabela("OKA_EMP_TBENEFNAOENCONTRADO", prCad, false, false, "", "tbOKA_EMP_TBENEFNAOENCONTRADO");
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TBENEFNAOENCONTRADOMGR>(prOwner, w);
}

bool TOKA_EMP_TBENEFNAOENCONTRADOMGR::Inicializa() {
  const bool w = TOKA_EMP_TBENEFNAOENCONTRADO::Inicializa();
  FBloqClienteInformarChave = true;
  return w;
}

int TOKA_EMP_TBENEFNAOENCONTRADOMGR::GetChaveServidor(int prCodEmp, int prQtd) {
  // The server answers the highest key of the block.
  return dmKVTConnection()->GetChaveDoServidor("OKA_EMP_TBENEFNAOENCONTRADO", {"BDCODEMP"}, {prCodEmp}, "BDCHAVE",
                                               prQtd) -
         prQtd + 1;
}

void TOKA_EMP_TBENEFNAOENCONTRADOMGR::PreencheConsulta(TEdit_Codigo_Search_KVT* prEdit) {
  TTextoSQL w("select B.*, N.BDCODNATRENDDESC, cast('Não retenção de tributos - IRRF' as varchar(40)) as"
              " BDDESCPROCESSO, coalesce(P.BDNROPROCESSO, '') as BDNROPROCESSO from (select * from"
              " OKA_EMP_TBENEFNAOENCONTRADO where 1 = 1");
  if (prEdit) w << prEdit->GetSQLEditsMaster(tsNenhum);
  w << ") B inner join OKA_BASE_TNATREND N on (N.BDCODNATREND = B.BDCODNATREND)"
       " left outer join TPROCESSO_JUDADM P on (P.BDCODEMP = B.BDCODEMP and P.BDCODPROCESSO = B.BDCODPROCESSO)"
       " order by B.BDCODEMP, B.BDCHAVE";
  CommandText(w.Texto(), eaOpen);
}

}  // namespace escrita
