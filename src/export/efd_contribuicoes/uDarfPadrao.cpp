// The DARF selection of registers M205 and M605.

#include "export/efd_contribuicoes/uDarfPadrao.h"

#include <memory>

#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita::contribuicoes {

namespace uDarfPadrao_ {

int RefAnterior(int prRef) { return prRef % 100 <= 1 ? (prRef / 100 - 1) * 100 + 12 : prRef - 1; }

void FiltroEmpresas(TTextoSQL& w, const TFiltroEmpresas& prEmpresas) {
  if (prEmpresas.Vazio()) return;
  w << " and ";
  prEmpresas.Escreve(w, "d");
}

// The guides of the tax types of prBDEXP (active ones) of the filtered companies with parameters
// that do not file block P alone, in [prPrimeira, prUltima].
TTextoSQL Guias(const std::string& prBDEXP, const TFiltroEmpresas& prEmpresas, bool prAcumulado, int prPrimeira,
                int prUltima) {
  TTextoSQL w("select d.bdcodemp, d.bdreferencia, sped.bdinctrib, d.bdcodimp, d.bdcodrec, ");
  if (prAcumulado)
    w << "d.BDVLRACUMULO BDVALOR";
  else
    w << "d.bdvalor BDVALOR";
  w << ", coalesce(d.BDCODEMPSCP, 0) BDCODEMPSCP from TDARFPADRAO d"
       " join VW_INT_SPEDPISCOFINS_REF sped on (sped.BDCODEMP = d.BDCODEMP"
       " and upper(coalesce(sped.BDSOMENTEBLOCOP, 'FALSE')) <> 'TRUE')"
       " where d.bdreferencia between "
    << prPrimeira << " and " << prUltima;
  FiltroEmpresas(w, prEmpresas);
  w << " and exists (select 1 from tcodrec r join ttipoimposto t on (t.bdcodtipimp = r.bdtipoimposto)"
       " where r.bdcodrec = d.bdcodrec and t.bdexp = ";
  w.Literal(prBDEXP) << " and coalesce(t.bdinativo, 'FALSE') <> 'TRUE')";
  return w;
}

// The guides grouped by company, reference, incidence, tax, official code, variation, exemption
// limit, SCP and tax type; nothing at all for a range starting at 201400 or before.
TTextoSQL Agrupado(const std::string& prBDEXP, const TFiltroEmpresas& prEmpresas, bool prAcumulado, int prPrimeira,
                   int prUltima) {
  TTextoSQL w("select B.bdcodemp, B.bdreferencia, B.bdinctrib, B.bdcodimp, coalesce(rec.bdcodrecof, '') BDCODRECOF,"
              " cast(iif(B.BDCODEMPSCP > 0, '08', coalesce(imp.BDVARIACAO, '')) as varchar(2)) BDVARIACAO,"
              " sum(coalesce(B.BDVALOR, 0)) BDVALOR, imp.BDLIMITEISENCAO, rec.bdtipoimposto BDCODTIPIMP from (");
  w << Guias(prBDEXP, prEmpresas, prAcumulado, prPrimeira, prUltima)
    << ") B join tcodrec rec on (rec.bdcodrec = B.bdcodrec) join timposto imp on (imp.bdcodimp = B.bdcodimp)"
       " where imp.BDCODSIS = 3"
       " group by B.bdcodemp, B.bdreferencia, B.bdinctrib, B.bdcodimp, rec.bdcodrecof,"
       " iif(B.BDCODEMPSCP > 0, '08', coalesce(imp.BDVARIACAO, '')), imp.BDLIMITEISENCAO, B.BDCODEMPSCP,"
       " rec.bdtipoimposto";
  return w;
}

// The latest reference before prAntesDe in which the filtered companies have a guide of the tax
// types of prBDEXP; 0 when none.
int UltimaReferenciaComGuia(const std::string& prBDEXP, const TFiltroEmpresas& prEmpresas, int prAntesDe) {
  TTextoSQL w("select max(d.BDREFERENCIA) BDREFERENCIA from TDARFPADRAO d where d.BDREFERENCIA < ");
  w << prAntesDe;
  FiltroEmpresas(w, prEmpresas);
  w << " and exists (select 1 from tcodrec r join ttipoimposto t on (t.bdcodtipimp = r.bdtipoimposto)"
       " where r.bdcodrec = d.bdcodrec and t.bdexp = ";
  w.Literal(prBDEXP) << " and coalesce(t.bdinativo, 'FALSE') <> 'TRUE')";
  TComponent wDono(nullptr);
  TSQLMGR* q = TSQLMGR::CreateMgr(&wDono);
  q->CommandText(w.Texto());
  return q->IsEmpty() ? 0 : q->FN("BDREFERENCIA").AsInteger();
}

bool TemGuias(const std::string& prBDEXP, const TFiltroEmpresas& prEmpresas, int prPrimeira, int prUltima) {
  TTextoSQL w("select first 1 1 X from (");
  w << Guias(prBDEXP, prEmpresas, true, prPrimeira, prUltima) << ") G";
  TComponent wDono(nullptr);
  TSQLMGR* q = TSQLMGR::CreateMgr(&wDono);
  q->CommandText(w.Texto());
  return !q->IsEmpty();
}

}  // namespace uDarfPadrao_

std::string getSelectStringDarfPadrao(const std::string& prBDEXP, const std::vector<int>& prWhereEmp,
                                      bool prValorMesAnterior, TDateTime prDataIni, TDateTime prDataFim,
                                      TDeducaoMesAnterior prDeducao) {
  return getSelectStringDarfPadrao(prBDEXP, TFiltroEmpresas::Empresas(prWhereEmp), prValorMesAnterior, prDataIni,
                                   prDataFim, prDeducao);
}

namespace uDarfPadrao_ {

TTextoSQL SelectDarf(const std::string& prBDEXP, const TFiltroEmpresas& prWhereEmp, bool prValorMesAnterior,
                     TDateTime prDataIni, TDateTime prDataFim, TDeducaoMesAnterior prDeducao) {
  namespace n = uDarfPadrao_;
  int wPrimeira = DateToRef(prDataIni);
  int wUltima = DateToRef(prDataFim);
  if (!prValorMesAnterior) {
    TTextoSQL w;
    if (wPrimeira <= 201400)
      w << "select first 0 ";
    else
      w << "select ";
    w << "M.bdcodemp, M.bdreferencia,"
         " case when M.BDINCTRIB = 1 then '12'"
         " when M.BDINCTRIB = 2 then (case when M.BDCODTIPIMP in (17, 18) then '08' else '12' end)"
         " else '08' end NUM_CAMPO,"
         " M.BDCODRECOF || lpad(M.BDVARIACAO, 2, '0') COD_REC, ";
    if (prDeducao == dmaNenhuma) {
      w << "M.bdvalor";
    } else {
      const TTextoSQL wAnterior = SelectDarf(prBDEXP, prWhereEmp, true, prDataIni, prDataFim, dmaNenhuma);
      if (prDeducao == dmaAcumuladoAnterior)
        w << "M.bdvalor - coalesce((" << wAnterior << "), 0) BDVALOR";
      else
        w << "iif(M.bdvalor > 0, M.bdvalor - coalesce((" << wAnterior << "), 0), 0) BDVALOR";
    }
    w << " from ("
      << n::Agrupado(prBDEXP, prWhereEmp, false, wPrimeira, wUltima) << ") M";
    return w;
  }
  const int wInicio = wPrimeira;
  wPrimeira = n::RefAnterior(wPrimeira);
  wUltima = n::RefAnterior(wUltima);
  int wFixa = -1;
  if (!n::TemGuias(prBDEXP, prWhereEmp, wPrimeira, wUltima)) {
    wFixa = n::UltimaReferenciaComGuia(prBDEXP, prWhereEmp, wInicio);
    if (wFixa > 0) wPrimeira = wUltima = wFixa;
  }
  TTextoSQL w;
  if (wPrimeira <= 201400)
    w << "select first 0 ";
  else
    w << "select ";
  w << "Sum(MA.BDVALOR) BDVALOR from (" << n::Agrupado(prBDEXP, prWhereEmp, true, wPrimeira, wUltima)
    << ") MA where MA.BDCODEMP = M.BDCODEMP and MA.BDINCTRIB = M.BDINCTRIB and MA.BDCODRECOF = M.BDCODRECOF"
       " and MA.BDVARIACAO = M.BDVARIACAO and MA.BDREFERENCIA = ";
  if (wFixa >= 0)
    w << wFixa;
  else
    w << "DEC_REFERENCIA(M.BDREFERENCIA)";
  return w;
}

}  // namespace uDarfPadrao_

std::string getSelectStringDarfPadrao(const std::string& prBDEXP, const TFiltroEmpresas& prWhereEmp,
                                      bool prValorMesAnterior, TDateTime prDataIni, TDateTime prDataFim,
                                      TDeducaoMesAnterior prDeducao) {
  return uDarfPadrao_::SelectDarf(prBDEXP, prWhereEmp, prValorMesAnterior, prDataIni, prDataFim, prDeducao).Texto();
}

}  // namespace escrita::contribuicoes
