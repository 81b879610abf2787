// The RET datasets of the shared data source (registers 1800 and 1809 of block 1).

#include "export/efd_contribuicoes/blocom/uOKA_EMP_TRET1800GERDBMGR.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita::contribuicoes {

namespace uDaoAgregadoRET_ {

// The totals of the start month of the filter and their unit rows with the operation of each.
void TotaisEUnidades(TTextoSQL& w) {
  w << " from OKA_EMP_TRET1800TOT RET"
       " left join OKA_EMP_TRET1800UNID UNI on (UNI.BDCODMATRIZ = RET.BDCODEMP and UNI.BDCHAVETOT = RET.BDCHAVETOT"
       " and UNI.BDREFERENCIA = RET.BDREFERENCIA)"
       " left join OKA_EMP_TMOVOPIMOBILIARIA_F200 OP on (OP.BDCODEMP = UNI.BDCODEMP and OP.BDCHAVE = UNI.BDCHAVE)";
}

void Restricao(TTextoSQL& w, const TFiltroEmpresas& prFiltro, int prRef) {
  w << " where RET.BDREFERENCIA = " << prRef;
  if (!prFiltro.Vazio()) {
    w << " and ";
    prFiltro.Escreve(w, "RET");
  }
}

}  // namespace uDaoAgregadoRET_

void TDaoAgregado::SetDaoRET1800() {
  namespace n = uDaoAgregadoRET_;
  if (!FDAORET1800) FDAORET1800 = TOKA_EMP_TRET1800GERMGR::CreateMgr(this, false);
  const int wRef = DateToRef(FDataIni);
  TTextoSQL w("select T.BDCODEMP, T.BDCODMATRIZ, T.BDCHAVETOT, T.BDCNPJ, T.BDALIQUOTA, T.BDCODRECOF,"
              " replace(coalesce(DDMMAAAA(T.BDDATAPGTO), ''), '/', '') BDDATAPGTO,"
              " sum(T.BDVLRRECORIG) BDVLRRECORIG, sum(T.BDVLRRECFIN) BDVLRRECFIN, sum(T.BDBASECALCULO) BDBASECALCULO,"
              " cast(sum(T.BDBASECALCULO * (T.BDALIQUOTA / 100)) as DM_NUMERIC_15_2) BDVALOR from ("
              "select RET.BDCODEMP, coalesce(nullif(EMP.BDCODMATRIZ, 0), RET.BDCODEMP) BDCODMATRIZ, RET.BDCHAVETOT,"
              " RET.BDCNPJINCORP BDCNPJ, RET.BDALIQUOTA, REC.BDCODRECOF, PG.BDDATAPGTO,"
              " coalesce(UNI.BDVLRRECORIG, 0) BDVLRRECORIG, coalesce(UNI.BDVLRRECFIN, 0) BDVLRRECFIN,"
              " (coalesce(UNI.BDVLRRECORIG, 0) + coalesce(UNI.BDVLRRECFIN, 0)) - (coalesce(UNI.BDVLRDESC, 0) +"
              " coalesce(UNI.BDVLRDISTCONS, 0)) BDBASECALCULO");
  n::TotaisEUnidades(w);
  w << " left join TEMPRESAS EMP on (EMP.BDCODEMP = RET.BDCODEMP)"
       " left join TDARFPADRAO DARF on (DARF.BDCODEMP = RET.BDCODEMP and DARF.BDREFERENCIA = RET.BDREFERENCIA and"
       " DARF.BDCODREC = RET.BDCODREC and DARF.BDCNPJDARF = RET.BDCNPJINCORP)"
       " left join (select pgto.BDCODEMP, pgto.BDCHAVEDARF, min(pgto.BDDATAPGTO) BDDATAPGTO from TDARFGERPGTO pgto";
  if (!FWhereEmp.Vazio()) {
    w << " where ";
    FWhereEmp.Escreve(w, "pgto");
  }
  w << " group by pgto.BDCODEMP, pgto.BDCHAVEDARF) PG on (PG.BDCODEMP = DARF.BDCODEMP and"
       " PG.BDCHAVEDARF = DARF.BDCHAVEDARF)"
       " left join TCODREC REC on (REC.BDCODREC = coalesce(UNI.BDCODREC, RET.BDCODREC))";
  n::Restricao(w, FWhereEmp, wRef);
  w << ") T group by T.BDCODEMP, T.BDCODMATRIZ, T.BDCHAVETOT, T.BDCNPJ, T.BDALIQUOTA, T.BDDATAPGTO, T.BDCODRECOF";
  FDAORET1800->CommandText(w.Texto());
}

void TDaoAgregado::SetDaoRET1809() {
  namespace n = uDaoAgregadoRET_;
  if (!FDaoRET1809) FDaoRET1809 = TSQLMGR::CreateMgr(this);
  const int wRef = DateToRef(FDataIni);
  TTextoSQL w("select RET.BDCODEMP, coalesce(nullif(EMP.BDCODMATRIZ, 0), RET.BDCODEMP) BDCODMATRIZ, REC.BDCODRECOF,"
              " RET.BDCHAVETOT, PR.BDNUMPROC, PR.BDORDEMINDORIG, IO.BDINDORIG, PR.BDINDSECJUDICIARIA, PR.BDIDVARA,"
              " NA.BDCODNATACAO, PR.BDDESCACAO, PR.BDDATASENTENCA, PR.BDORDEMPROCREF");
  n::TotaisEUnidades(w);
  w << " left join TEMPRESAS EMP on (EMP.BDCODEMP = RET.BDCODEMP)"
       " left join OKA_EMP_TMOVOPIMOB_PROREF_F211 PR on (PR.BDCODEMP = OP.BDCODEMP and PR.BDCHAVE = OP.BDCHAVE)"
       " left join OKA_BASE_TTABINDORIG IO on (IO.BDORDEMINDORIG = PR.BDORDEMINDORIG)"
       " left join OKA_BASE_TNATACAO_1010_1020 NA on (NA.BDORDEMINDORIG = PR.BDORDEMINDORIG and"
       " NA.BDORDEMACAO = PR.BDORDEMACAO)"
       " left join TCODREC REC on (REC.BDCODREC = RET.BDCODREC)";
  n::Restricao(w, FWhereEmp, wRef);
  FDaoRET1809->CommandText(w.Texto());
}

}  // namespace escrita::contribuicoes
