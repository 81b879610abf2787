#include "platform/kvt/dao/SociosMGR.h"

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"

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

void TSociosMGR::GetSelectTodosSociosResponsaveis(const TTextoSQL& prCondicao, const TTextoSQL& prOrdem,
                                                  bool prSoAtivos, int prReferencia) {
  TTextoSQL w("select s.bdcodemp, s.bdcodsoc, s.bdnomsoc, s.bdcgcceisoc, s.BDDDDSOC as bdddsoc, s.bdtelressoc, "
              "s.bddddfaxsoc, s.bdfaxsoc, s.bdemailsoc, s.bddatasaisoc from VW_EMPRESAS_TSOC_REF s where "
              "upper(s.bdresponsavelsoc) = 'TRUE'");
  if (!prCondicao.Vazio()) w << " and (" << prCondicao << ")";
  if (prSoAtivos && prReferencia > 0) {
    w << " and (s.bddatasaisoc is null or s.bddatasaisoc >= ";
    w.Literal(FormatDateTime("yyyy-mm-dd", EncodeDate(prReferencia / 100, prReferencia % 100, 1))) << ")";
  }
  if (prOrdem.Vazio())
    w << " order by s.bdcodemp, s.bdcodsoc";
  else
    w << " order by " << prOrdem;
  CommandText(w.Texto());
}

bool TSociosMGR::LocalizaEmpresa(int prCodEmp) {
  for (First(); !Eof(); Next())
    if (CampoInteiro("BDCODEMP") == prCodEmp) return true;
  return false;
}

}  // namespace escrita
