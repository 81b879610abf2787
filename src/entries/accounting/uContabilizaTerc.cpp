#include "entries/accounting/uContabilizaTerc.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

bool TContabilizaTerc::GetTerOrgaoPublico(TConexaoBanco& prConexao, int prCodTer, int prReferencia) {
  if (prCodTer <= 0) return false;
  TTextoSQL w("select first 1 BDORGAOPUBLICO from TTERCEIRO_REF where BDCODTER = ");
  w << prCodTer << " and BDREFEMP <= " << prReferencia << " order by BDREFEMP desc";
  auto r = prConexao.ConsultaSQL(w.Texto());
  if (r.empty()) {
    TTextoSQL m("select first 1 BDORGAOPUBLICO from TTERCEIRO_REF where BDCODTER = ");
    m << prCodTer << " order by BDREFEMP";
    r = prConexao.ConsultaSQL(m.Texto());
  }
  return !r.empty() && !r[0][0].IsNull() && SameText(Trim(r[0][0].AsString()), "TRUE");
}

}  // namespace escrita
