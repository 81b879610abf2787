// The block P generation of the period, as block P and register 0145 read it (shared data source).

#include "export/efd_contribuicoes/blocop/uOKA_EMP_TBLOCOPGERDBMGR.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uDaoAgregadoBlocoP_ {

// The months a company obliged to the EFD-Reinf no longer files in block P: from the month of its
// obligation date on (after 201806), unless it is 01/01/2016, and except the first quarter of 2019
// for the companies obliged in it. EMP. is the company's row, REF_LINHA the row's reference.
TTextoSQL CorteReinf() {
  return TTextoSQL(" and not (EMP.BDDATAOBRIGREINF is not null and EMP.BDDATAOBRIGREINF <> '2016-01-01' and"
                   " REF_LINHA > DEC_REFERENCIA(AAAAMM(EMP.BDDATAOBRIGREINF)) and REF_LINHA > 201806 and not"
                   " (EMP.BDDATAOBRIGREINF between '2019-01-01' and '2019-03-31' and REF_LINHA between 201901 and"
                   " 201903))");
}

// The header of a block P run (not a Reinf one) of the row T.'s company, period, reference and
// configuration (the rows of each run carry its mode too: BDREINF).
TTextoSQL Geracao() {
  return TTextoSQL(" join OKA_EMP_TBLOCOPGER ger on (ger.BDCODEMP = T.BDCODEMP and ger.BDCODPERIODO = T.BDCODPERIODO"
                   " and ger.BDREFERENCIA = T.BDREFERENCIA and ger.BDCODCONFBLOCOP = T.BDCODCONFBLOCOP and"
                   " ger.BDREINF = FALSE)");
}

}  // namespace uDaoAgregadoBlocoP_

void TDaoAgregado::SetDaoGerRegBlocoP() {
  namespace n = uDaoAgregadoBlocoP_;
  if (!FDaoGerRegBlocoP) FDaoGerRegBlocoP = TOKA_EMP_TBLOCOPGERREGMGR::CreateMgr(this, false);
  TTextoSQL w("select reg.BDCODEMP, coalesce(emp.BDCODMATRIZ, reg.BDCODEMP) BDCODMATRIZ, emp.BDCNPJEMP,"
              " reg.BDNUMCAMPO, reg.BDREFERENCIA, q.BDCODTIPO, pd.BDPERCDESONERA, reg.BDVALOR"
              " from OKA_EMP_TBLOCOPGERREG reg"
              " join TEMPRESAS emp on (emp.BDCODEMP = reg.BDCODEMP)"
              " join OKA_BASE_TCONFBLOCOPQ q on (q.BDCODQBLOCOP = reg.BDCODQBLOCOP)");
  w << n::Geracao().Troca("T.", "reg.");
  // The company's own share of the run.
  w << " left join OKA_EMP_TBLOCOP_PERCDES pd on (pd.BDCODMATRIZ = reg.BDCODEMP and pd.BDCODEMP = reg.BDCODEMP and"
       " pd.BDCODPERIODO = reg.BDCODPERIODO and pd.BDREFERENCIA = reg.BDREFERENCIA and pd.BDCODCONFBLOCOP ="
       " reg.BDCODCONFBLOCOP and pd.BDREINF = FALSE) where reg.BDREINF = FALSE and reg.BDREFERENCIA between "
    << DateToRef(FDataIni) << " and " << DateToRef(FDataFim);
  if (!FWhereEmp.Vazio()) w << " and reg.BDCODEMP = " << GetCodEmpSelecao();
  w << n::CorteReinf().Troca("EMP.", "emp.").Troca("REF_LINHA", "reg.BDREFERENCIA");
  w << " order by reg.BDCODEMP, emp.BDCNPJEMP, reg.BDREFERENCIA, q.BDCODTIPO, reg.BDNUMCAMPO, reg.BDCODQBLOCOP";
  FDaoGerRegBlocoP->CommandText(w.Texto());
}

void TDaoAgregado::SetDaoGerFilialBlocoP() {
  namespace n = uDaoAgregadoBlocoP_;
  if (!FDaoGerFilialBlocoP) FDaoGerFilialBlocoP = TOKA_EMP_TBLOCOPGER_FILIALMGR::CreateMgr(this, false);
  const int wIni = DateToRef(FDataIni), wFim = DateToRef(FDataFim);
  const bool wFiltra = !FWhereEmp.Vazio();
  const int wEmp = wFiltra ? GetCodEmpSelecao() : 0;
  TTextoSQL w("select fil.BDCODEMP BDCODMATRIZ, fil.BDCODEMPFILIAL BDCODEMP, mat.BDCNPJEMP, est.BDCNPJEMP"
              " BDCNPJEMPFILIAL, fil.BDREFERENCIA, atv.BDCODIGOATVPREV, q.BDCODTIPO, fil.BDNUMCAMPO, pd.BDPERCDESONERA,"
              " sum(fil.BDVALOR) BDVALOR, cta.BDCODPLAPADRAO, ccle.BDCODTPLAREF BDCREDITOREF, ccle.BDCODPLAPADRAOREF"
              " BDCREDITOPLAPADRAOREF, cta.BDCREDITO, ccl.BDCODTPLA, iif(cta.BDCREDITO is null, null, coalesce(ccle.BDANO,"
              " cast(fil.BDREFERENCIA / 100 as integer))) BDANOCREDITO, ccl.BDCTALON"
              " from OKA_EMP_TBLOCOPGER_FILIAL fil"
              " join TEMPRESAS mat on (mat.BDCODEMP = fil.BDCODEMP)"
              " join TEMPRESAS est on (est.BDCODEMP = fil.BDCODEMPFILIAL)"
              " join OKA_BASE_TCONFBLOCOPQ q on (q.BDCODQBLOCOP = fil.BDCODQBLOCOP and q.BDCODTIPO in (73, 74))"
              " left join OKA_BASE_TTABATVCONPREV atv on (atv.BDORDENATVPREV = fil.BDORDENATVPREV)");
  w << n::Geracao().Troca("T.", "fil.");
  w << " left join OKA_EMP_TBLOCOP_PERCDES pd on (pd.BDCODMATRIZ = fil.BDCODEMP and pd.BDCODEMP = fil.BDCODEMPFILIAL and"
       " pd.BDCODPERIODO = fil.BDCODPERIODO and pd.BDREFERENCIA = fil.BDREFERENCIA and pd.BDCODCONFBLOCOP ="
       " fil.BDCODCONFBLOCOP and pd.BDREINF = FALSE)";
  // The CPRB revenue account: the smallest plan and credit account of the postings of the month's
  // federal payment slips of the CPRB (tax class 01.01.02.08.).
  w << " left join (select d.BDCODEMP, d.BDREFERENCIA, min(l.BDCODPLAPADRAO) BDCODPLAPADRAO, min(l.BDCREDITO)"
       " BDCREDITO from TDARFPADRAO d join TIMPOSTO imp on (imp.BDCODIMP = d.BDCODIMP and upper(imp.BDCLASSIMP)"
       " containing '01.01.02.08.') join TOL_RAMSO_PROV_DARF tol on (tol.BDCODEMP = d.BDCODEMP and tol.BDCHAVEDARF ="
       " d.BDCHAVEDARF) join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = tol.BDCODEMPNAB and l.BDCHAVE = tol.BDCHAVE)"
       " where d.BDREFERENCIA between "
    << wIni << " and " << wFim;
  if (wFiltra) w << " and d.BDCODEMP = " << wEmp;
  w << " group by d.BDCODEMP, d.BDREFERENCIA) cta on (cta.BDCODEMP = fil.BDCODEMP and cta.BDREFERENCIA ="
       " fil.BDREFERENCIA)"
       " left join PLANOS_TPLA ccl on (ccl.BDCODPLAPADRAO = cta.BDCODPLAPADRAO and ccl.BDCODTPLA = cta.BDCREDITO)"
       " left join TEMPRESAS_REF er on (er.BDCODEMP = fil.BDCODEMP and er.BDREFEMP = (select max(r2.BDREFEMP) from"
       " TEMPRESAS_REF r2 where r2.BDCODEMP = fil.BDCODEMP and r2.BDREFEMP <= fil.BDREFERENCIA))"
       " left join PLANOS_TPLA_ECF ccle on (ccle.BDCODPLAPADRAO = cta.BDCODPLAPADRAO and ccle.BDCODTPLA = cta.BDCREDITO"
       " and ccle.BDCODTPLAREF is not null and (er.BDCODPLAPADRAOREF is null or ccle.BDCODPLAPADRAOREF ="
       " er.BDCODPLAPADRAOREF) and ccle.BDANO = (select max(e2.BDANO) from PLANOS_TPLA_ECF e2 where e2.BDCODPLAPADRAO ="
       " ccle.BDCODPLAPADRAO and e2.BDCODTPLA = ccle.BDCODTPLA and e2.BDCODPLAPADRAOREF = ccle.BDCODPLAPADRAOREF and"
       " e2.BDCODTPLAREF is not null and e2.BDANO * 100 + 1 <= fil.BDREFERENCIA))"
       " where fil.BDREINF = FALSE and fil.BDREFERENCIA between "
    << wIni << " and " << wFim;
  if (wFiltra) w << " and fil.BDCODEMP = " << wEmp;
  w << n::CorteReinf().Troca("EMP.", "mat.").Troca("REF_LINHA", "fil.BDREFERENCIA");
  w << " group by fil.BDCODEMP, fil.BDCODEMPFILIAL, mat.BDCNPJEMP, est.BDCNPJEMP, fil.BDREFERENCIA,"
       " atv.BDCODIGOATVPREV, q.BDCODTIPO, fil.BDNUMCAMPO, pd.BDPERCDESONERA, cta.BDCODPLAPADRAO, ccle.BDCODTPLAREF,"
       " ccle.BDCODPLAPADRAOREF, cta.BDCREDITO, ccl.BDCODTPLA, ccle.BDANO, ccl.BDCTALON"
       // Each establishment's total (type 73) before its activities, field by field.
       " order by fil.BDCODEMP, fil.BDCODEMPFILIAL, fil.BDNUMCAMPO, q.BDCODTIPO, atv.BDCODIGOATVPREV";
  FDaoGerFilialBlocoP->CommandText(w.Texto());
}

}  // namespace escrita::contribuicoes
