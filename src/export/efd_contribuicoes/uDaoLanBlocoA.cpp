// The service-entry dataset of block A and its children.

#include "export/efd_contribuicoes/uDaoLanBlocoA.h"

#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uDaoLanBlocoA_ {

// The service date of the header "movser" (the execution of a service taken when the general
// parameter dates them so, else the issue), as the service datasets read it.
constexpr TTextoSQL::TTrecho cDataServico =
    "iif(movser.BDTIPLAN = 1 and (select first 1 pg.BDDATASERRECEXEC from TPARGER pg) is not null and"
    " (movser.BDDATAEMISSAO is null or movser.BDDATAEMISSAO >= (select first 1 pg.BDDATASERRECEXEC from TPARGER"
    " pg)), movser.BDDT_EXE_SERV, movser.BDDATAEMISSAO)";

// The SCP an item goes to when SCPs are exported apart.
void JuntaSCP(TTextoSQL& w, const std::string& prPorSCP, const char* prItem) {
  // The join is written in both cases and its first condition switches it. With "TRUE" it reads
  // 'TRUE' = 'TRUE' and the SCP is matched by company, code and reference; with other values
  // 'FALSE' = 'TRUE' matches no row, so scp.BDCODEMPSCP is null and the callers' coalesce falls
  // back to the document's own company.
  w << " left join TEMPRESAS_SCP scp on (";
  w.Literal(UpperCase(Trim(prPorSCP)) == "TRUE" ? "TRUE" : "FALSE") << " = 'TRUE' and scp.BDCODEMP = ";
  // prItem must be an alias already joined in the text, on a table with BDCODEMP, BDCODSCP and
  // BDREFSOC.
  w.Identificador(std::string(prItem) + ".BDCODEMP") << " and scp.BDCODSCP = ";
  w.Identificador(std::string(prItem) + ".BDCODSCP") << " and scp.BDREFEMP = ";
  w.Identificador(std::string(prItem) + ".BDREFSOC") << ")";
}

// The child is made on first use and stored through the reference, so the caller's field keeps it.
// When the query text is unchanged nothing is done: the rows are not read again and the dataset
// stays on the row where its last reader left it.
void Abre(TDAOFactory*& prDao, TComponent* prDono, const TTextoSQL& prSQL) {
  if (!prDao) prDao = TSQLMGR::CreateMgr(prDono);
  if (Trim(prDao->GetCommandText()) != Trim(prSQL.Texto())) prDao->CommandText(prSQL.Texto());
}

}  // namespace uDaoLanBlocoA_

TDaoLanBlocoA* TDaoLanBlocoA::CreateMgr(TComponent* prOwner) {
  TLigacaoTabela w = LigacaoTabela("OKA_EMP_TMOVSER", false, false, false, "", "tbMovimentoServico");
  w.DataModule = "dmYKEmpresaConsulta";
  return CriaMgrTabela<TDaoLanBlocoA>(prOwner, w);
}

bool TDaoLanBlocoA::Inicializa() {
  TDaoLanBlocoPadrao::Inicializa();
  // A null pointer is what Abre takes as "not created yet".
  FLanA110 = FLanA111 = FLanA120 = FLanA170 = nullptr;
  return true;
}

// The join to the items repeats a text once per item, and the grouping over all seven columns
// folds the repeats. A note of company 10 with three items and one text gives one row; if one of
// the items goes to SCP company 901, it gives two, one under 10 and one under 901.
void TDaoLanBlocoA::SetDaoLancamentoA110(const std::string& prEXPORTAPORSCP) {
  namespace n = uDaoLanBlocoA_;
  TTextoSQL w("select coalesce(scp.BDCODEMPSCP, mov.BDCODEMP) BDCODEMP, mov.BDCHAVE, mov.BDORDEMA110,"
              " mov.BDORDEMINFCOM, mov.BDTXT_COMPL, trim(cad.BDCODINFCOM) BDCODINFCOM, cad.BDDESCINFCOM"
              " from OKA_EMP_TA110 mov join OKA_EMP_TMOVSERITENS ser on (ser.BDCODEMP = mov.BDCODEMP and"
              " ser.BDCHAVE = mov.BDCHAVE)");
  n::JuntaSCP(w, prEXPORTAPORSCP, "ser");
  // An inner join: a text whose BDORDEMINFCOM is not in the registry gives no row.
  w << " join OKA_BASE_TCADINFCOM cad on (cad.BDORDEMINFCOM = mov.BDORDEMINFCOM)";
  TDaoAgregado::GetSQLIntSped(w, "mov");
  if (!FWhereEmp.Vazio()) {
    w << " where ";
    FWhereEmp.Escreve(w, "mov");
  }
  w << " group by 1, 2, 3, 4, 5, 6, 7 order by 1, 2, 3";
  n::Abre(FLanA110, this, w);
}

// The end date comes first here, unlike in SetDaoLancamentoA170. Both are TDateTime, so swapped
// arguments still compile. The procedure itself gets the start first.
void TDaoLanBlocoA::SetDaoLancamentoA111(TDateTime prDataFim, TDateTime prDataIni) {
  TTextoSQL w("select r.BDCODEMP, r.BDCHAVE, r.BDNUMPROC, r.BDORDEMINDORIG from SP_RET_REF_1010_1020_EXPORT(");
  w.Data(prDataIni) << ", ";
  w.Data(prDataFim) << ", 'A111') r";
  if (!FWhereEmp.Vazio()) {
    w << " where ";
    FWhereEmp.Escreve(w, "r");
  }
  // Grouping by every selected column leaves each process once per document and origin.
  w << " group by 1, 2, 3, 4 order by 1, 2, 3, 4";
  uDaoLanBlocoA_::Abre(FLanA111, this, w);
}

// The imported services, each item's share of the note value; a note of value 0 gives its item
// the whole amounts.
void TDaoLanBlocoA::SetDaoLancamentoA120(const std::string& prEXPORTAPORSCP) {
  namespace n = uDaoLanBlocoA_;
  // Each amount is multiplied by item value over note value. In a note of 1000 with items of 600
  // and 400, a BDVL_PIS_IMP of 16.50 splits into 9.90 and 6.60. nullif turns a note value of 0
  // into null, so the division gives null instead of failing and coalesce takes the whole amount;
  // a null note value ends the same way.
  TTextoSQL w("select coalesce(scp.BDCODEMPSCP, mov.BDCODEMP) BDCODEMP, mov.BDCHAVE, mov.BDORDEM,"
              " sum(coalesce(mov.BDVL_TOT_SERV * i.BDVLRCONTAB / nullif(ser.BDVALORNOTA, 0), mov.BDVL_TOT_SERV))"
              " BDVL_TOT_SERV,"
              " sum(coalesce(mov.BDVL_BC_PIS * i.BDVLRCONTAB / nullif(ser.BDVALORNOTA, 0), mov.BDVL_BC_PIS)) BDVL_BC_PIS,"
              " sum(coalesce(mov.BDVL_PIS_IMP * i.BDVLRCONTAB / nullif(ser.BDVALORNOTA, 0), mov.BDVL_PIS_IMP))"
              " BDVL_PIS_IMP,"
              " sum(coalesce(mov.BDVL_BC_COFINS * i.BDVLRCONTAB / nullif(ser.BDVALORNOTA, 0), mov.BDVL_BC_COFINS))"
              " BDVL_BC_COFINS,"
              " sum(coalesce(mov.BDVL_COFINS_IMP * i.BDVLRCONTAB / nullif(ser.BDVALORNOTA, 0), mov.BDVL_COFINS_IMP))"
              " BDVL_COFINS_IMP,"
              " mov.BDDT_PAG_PIS, mov.BDDT_PAG_COFINS, mov.BDLOC_EXE_SERV"
              " from OKA_EMP_TA120 mov");
  TDaoAgregado::GetSQLIntSped(w, "mov");
  // The items are joined by company and key only, so each row of mov is repeated per item and the
  // sums gather the shares again: 16.50 when both items stay in one company, 9.90 and 6.60 apart
  // when one goes to an SCP.
  w << " join OKA_EMP_TMOVSER ser on (ser.BDCODEMP = mov.BDCODEMP and ser.BDCHAVE = mov.BDCHAVE)"
       " join OKA_EMP_TMOVSERITENS i on (i.BDCODEMP = mov.BDCODEMP and i.BDCHAVE = mov.BDCHAVE)";
  n::JuntaSCP(w, prEXPORTAPORSCP, "i");
  if (!FWhereEmp.Vazio()) {
    w << " where ";
    FWhereEmp.Escreve(w, "mov");
  }
  // The last three columns are grouped by name because they stand after the sums in the select
  // list; each must be here since it is not aggregated.
  w << " group by 1, 2, 3, mov.BDDT_PAG_PIS, mov.BDDT_PAG_COFINS, mov.BDLOC_EXE_SERV order by 1, 2, 3";
  n::Abre(FLanA120, this, w);
}

void TDaoLanBlocoA::SetDaoLancamentoA170(TDateTime prDataIni, TDateTime prDataFim, int prCodPlaPadraoRef,
                                         const std::string& prEXPORTAPORSCP) {
  namespace n = uDaoLanBlocoA_;
  // The CST is the table's code or, without one, the stored number padded to two digits, so 1
  // becomes '01'. The item's own description wins over the product's unless it is blank.
  TTextoSQL w("select coalesce(scp.BDCODEMPSCP, a.BDCODEMP) BDCODEMP, a.BDCHAVE, a.BDORDEM, a.BDNUM_ITEM,"
              " a.BDCODPROD, a.BDDESCR_COMPL, a.BDVL_ITEM, a.BDVL_DESC, a.BDNAT_BC_CRED, a.BDIND_ORIG_CRED,"
              " a.BDCODCSTPIS, a.BDVL_BC_PIS, a.BDALIQ_PIS, a.BDVL_PIS, a.BDCODCSTCOF, a.BDVL_BC_COFINS,"
              " a.BDALIQ_COFINS, a.BDVL_COFINS, a.BDCODNATREC, a.BDCODPLAPADRAO, a.BDCODTPLA, movser.BDTIPLAN,"
              " coalesce(nullif(trim(a.BDDESCR_COMPL), ''), prod.BDDESCPROD) BDDESCPROD,"
              " nullif(trim(prod.BDCODSAIDA), '') BDCODSAIDA, bc.BDNAT_BC_CRED_EXP, io.BDINDICADOR,"
              " coalesce(cst.BDCSTPIS, lpad(a.BDCODCSTPIS, 2, '0')) BDCSTPIS,"
              " coalesce(csc.BDCSTCOF, lpad(a.BDCODCSTCOF, 2, '0')) BDCSTCOF,"
              " trim(u.BDAPEUNIMED) BDAPEUNIMED, u.BDDESCUNIMED, a.BDCODNATREC BDNATREC, ccl.BDCTALON,"
              " ecf.BDCODTPLAREF, coalesce(ecf.BDANO, extract(year from ");
  // BDANO is the year of the referential link or, without a link, that of the service date.
  // cDataServico names the alias movser, so the header must keep it.
  w << n::cDataServico
    << ")) BDANO, ecf.BDCODPLAPADRAOREF"
       " from OKA_EMP_TMOVSER movser";
  TDaoAgregado::GetSQLIntSped(w, "movser");
  // The item is matched by BDORDEM too, so the SCP is that of the row's own item and no grouping
  // is needed.
  w << " join OKA_EMP_TA170 a on (a.BDCODEMP = movser.BDCODEMP and a.BDCHAVE = movser.BDCHAVE)"
       " join OKA_EMP_TMOVSERITENS i on (i.BDCODEMP = a.BDCODEMP and i.BDCHAVE = a.BDCHAVE and i.BDORDEM = a.BDORDEM)";
  n::JuntaSCP(w, prEXPORTAPORSCP, "i");
  // These are left joins so that a missing registration leaves its columns null and keeps the
  // item. The link taken is the latest whose January is not after BDREFLAN: with links of 2019 and
  // 2021 and a BDREFLAN of 202012, 202101 is too late and 2019 is used.
  w << " left join TCADPRO_VINC prod on (prod.BDCODEMP = a.BDCODEMP and prod.BDCODPROD = a.BDCODPROD)"
       " left join TUNIDADEMEDIDA u on (u.BDCODUNIMED = prod.BDCODUNIMED)"
       " left join OKA_BASE_TAB_BC_CRED bc on (bc.BDNAT_BC_CRED = a.BDNAT_BC_CRED)"
       " left join OKA_BASE_TAB_IND_ORIG_CRED io on (io.BDIND_ORIG_CRED = a.BDIND_ORIG_CRED)"
       " left join OKA_BASE_TTABCSTPIS cst on (cst.BDCODCSTPIS = a.BDCODCSTPIS)"
       " left join OKA_BASE_TTABCSTCOF csc on (csc.BDCODCSTCOF = a.BDCODCSTCOF)"
       " left join PLANOS_TPLA ccl on (ccl.BDCODPLAPADRAO = a.BDCODPLAPADRAO and ccl.BDCODTPLA = a.BDCODTPLA)"
       " left join PLANOS_TPLA_ECF ecf on (ecf.BDCODPLAPADRAO = a.BDCODPLAPADRAO and ecf.BDCODTPLA = a.BDCODTPLA"
       " and ecf.BDCODTPLAREF is not null and ecf.BDCODPLAPADRAOREF = "
    << prCodPlaPadraoRef
    << " and ecf.BDANO = (select max(e2.BDANO) from PLANOS_TPLA_ECF e2 where e2.BDCODPLAPADRAO = ecf.BDCODPLAPADRAO"
       " and e2.BDCODTPLA = ecf.BDCODTPLA and e2.BDCODPLAPADRAOREF = ecf.BDCODPLAPADRAOREF and e2.BDCODTPLAREF is"
       " not null and e2.BDANO * 100 + 1 <= movser.BDREFLAN))"
       " where ";
  // The period is tested on the same expression that gives BDANO its fallback year. It already
  // opens the where, so the filter is added with "and".
  w << n::cDataServico << " between ";
  w.Data(prDataIni) << " and ";
  w.Data(prDataFim);
  if (!FWhereEmp.Vazio()) {
    w << " and ";
    FWhereEmp.Escreve(w, "movser");
  }
  w << " order by 1, 2, a.BDORDEM, a.BDNUM_ITEM";
  n::Abre(FLanA170, this, w);
}

}  // namespace escrita::contribuicoes
