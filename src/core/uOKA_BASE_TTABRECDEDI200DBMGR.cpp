/*
 * Builds the query for the I200 codes valid in a reference month, either at the first level or
 * below a given code. GetSQLDetalhamento checks the reference, writes the validity condition once
 * and uses it in both branches. GetConsulta adds the ordering and sets the result as the command
 * text.
 */
#include "core/uOKA_BASE_TTABRECDEDI200DBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TOKA_BASE_TTABRECDEDI200MGR* TOKA_BASE_TTABRECDEDI200MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABRECDEDI200MGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABRECDEDI200", prCad, false, false, "", "tbOKA_BASE_TTABRECDEDI200"));
}

TOKA_BASE_TTABRECDEDI200MGR* TOKA_BASE_TTABRECDEDI200MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_BASE_TTABRECDEDI200", prCad, false, false, "", "tbOKA_BASE_TTABRECDEDI200");
  // The post type has to be set before the manager is created from this binding.
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_BASE_TTABRECDEDI200MGR>(prOwner, w);
}

bool TOKA_BASE_TTABRECDEDI200MGR::Inicializa() {
  TOKA_BASE_TTABRECDEDI200::Inicializa();
  return true;
}

std::string TOKA_BASE_TTABRECDEDI200MGR::GetSQLDetalhamento(TComponent* /*prOwner*/, int prORDEMI100, int prReferencia,
                                                           int prORDEMRECDEDI200) {
  // The month and year are the characters of the reference's decimal text; the dates of the
  // validity test are written month-day-year.
  const std::string wRef = IntToStr(prReferencia);
  TDateTime wUltimoDia;
  // The length test protects the substr calls below, and the sign test is needed because "-12345"
  // also has six characters. 202413 passes both but fails as month 13.
  if (wRef.size() != 6 || prReferencia <= 0 || !TryEncodeDate(prReferencia / 100, prReferencia % 100, 1, wUltimoDia))
    throw Exception("Referência inválida para os códigos do registro I200: " + wRef);
  wUltimoDia = RefToLastDay(prReferencia);
  const std::string wMes = wRef.substr(4, 2);
  const std::string wAno = wRef.substr(0, 4);

  // For 202402 a code must start by 02-01-2024 and end no earlier than 02-29-2024, so one that
  // starts or ends mid-month is left out. A null date leaves that side open.
  TTextoSQL wValidade(" AND ((i200.bddatavigini is null) or (i200.bddatavigini <= ");
  wValidade.Literal(wMes + "-01-" + wAno);
  wValidade << ")) AND ((i200.bddatavigfim is null) or (i200.bddatavigfim >= ";
  wValidade.Literal(wMes + "-" + IntToStr(DayOf(wUltimoDia)) + "-" + wAno);
  wValidade << "))";

  TTextoSQL w("select * ");
  w << " from OKA_BASE_TTABRECDEDI200 I200 ";
  // Position 0 means that the classification has no full stop.
  if (prORDEMRECDEDI200 <= 0) {
    w << " where (BDORDEMI100 = " << prORDEMI100 << ") and (exists (select p.pos from POS(";
    w.Literal(".");
    w << ",i200.bdclassificacao) p where p.pos = 0)) " << wValidade;
  } else {
    // The parent's BDCODRECDED is compared with the first five characters of each classification,
    // so it must be five characters long to match. An order that is not in the table yields null
    // and no rows.
    w << " where BDORDEMI100 = " << prORDEMI100
      << " AND substring(I200.bdclassificacao from 1 for 5) = (select aux.bdcodrecded from OKA_BASE_TTABRECDEDI200 aux "
         "where BDORDEMRECDEDI200 = "
      << prORDEMRECDEDI200 << ")" << wValidade << " and (exists (select p.pos from POS(";
    // Requiring a full stop keeps first-level rows, such as the parent itself, out of its details.
    w.Literal(".");
    w << ",i200.bdclassificacao) p where p.pos > 0))";
  }
  return w.Texto();
}

void TOKA_BASE_TTABRECDEDI200MGR::GetConsulta(int prORDEMI100, int prReferencia, int prORDEMRECDEDI200) {
  CommandText(GetSQLDetalhamento(this, prORDEMI100, prReferencia, prORDEMRECDEDI200) + " order by i200.bdclassificacao");
}

}  // namespace escrita
