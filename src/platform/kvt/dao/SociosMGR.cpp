#include "platform/kvt/dao/SociosMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TSociosMGR* TSociosMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TSociosMGR>(prOwner, "dmKVTConsulta", "tbTSocios", "VW_EMPRESAS_TSOC_REF", 0, tpTable, "");
}

bool TSociosMGR::AbreSocioResponsavel(int prCodEmp) {
  TTextoSQL w("select first 1 s.bdnomsoc, s.bdcgcceisoc, s.bdcepsoc, s.bdendsoc, s.bdnumsoc, s.bdcomplsoc, "
              "s.bdbaisoc, s.BDDDDSOC as bdddsoc, s.bdtelressoc, s.bddddfaxsoc, s.bdfaxsoc, s.bdemailsoc, "
              "q.bdexpqualisoc from VW_EMPRESAS_TSOC_REF s left join TQUALIFICACAOSOC q on (q.bdqualificacaosoc = "
              "s.bdqualispedsoc) where s.bdcodemp = ");
  w << prCodEmp << " and s.bdresponsavelsoc = 'TRUE' order by s.bdcodsoc";
  CommandText(w.Texto());
  return !IsEmpty();
}

}  // namespace escrita
