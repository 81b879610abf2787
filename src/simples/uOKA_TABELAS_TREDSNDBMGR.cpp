/*
 * Maintains the ICMS and ISS reduction tables with their bands, and the company's own reductions
 * of the ICMS base. The shared base classes build their SQL from a table name, a filter column and
 * a view name, which the ICMS and ISS managers supply: ICMS works by state, ISS by city. Each
 * reduction table opened for editing owns a manager of its bands, linked by BDCODRED. The
 * company's reductions work differently: each is valid for a range of references, and ranges of
 * the same base are checked for overlap.
 */
#include "simples/uOKA_TABELAS_TREDSNDBMGR.h"

#include <memory>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

// ---- Bands -----------------------------------------------------------------------------------------

TOKA_TABELAS_TREDFAIXAPADRAOSNMGR::~TOKA_TABELAS_TREDFAIXAPADRAOSNMGR() {
  // The edit controls are only let go here, not deleted; this object does not free them.
  FEditCODRED = nullptr;
  FEditCOD = FEditIndice = nullptr;
  FEditREFERENCIA = nullptr;
}

bool TOKA_TABELAS_TREDFAIXAPADRAOSNMGR::Inicializa() {
  bool w = TOKA_TABELAS_TREDFAIXAPADRAODB::Inicializa();
  FEditCODRED = nullptr;
  FEditCOD = FEditIndice = nullptr;
  FEditREFERENCIA = nullptr;
  // The form name is cleared too, so it has to be set after initialisation and before show; the
  // derived show methods set it just before calling this class.
  FNomeForm.clear();
  return w;
}

void TOKA_TABELAS_TREDFAIXAPADRAOSNMGR::show(TComponent* prOwner) {
  // The form receives the manager and its edit controls by position, so the order of this list has
  // to match what the form expects.
  TPackagesUtil::CarregaFormParamsObj(FNomeForm, prOwner,
                                      {TObjetoTela(this), TObjetoTela(FEditCODRED), TObjetoTela(FEditCOD),
                                       TObjetoTela(FEditREFERENCIA), TObjetoTela(FEditIndice)});
}

void TOKA_TABELAS_TREDFAIXAPADRAOSNMGR::GetConsulta(int prCod) {
  TTextoSQL w("select * from ");
  w.Identificador(GetTableName());
  w << " where BDCODRED = " << prCod << " ORDER BY BDCODRED ";
  CommandText(w.Texto());
}

TOKA_TABELAS_TREDICMSFAIXASSNMGR* TOKA_TABELAS_TREDICMSFAIXASSNMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_TABELAS_TREDICMSFAIXASSNMGR>(
      prOwner, LigacaoTabela("OKA_TABELAS_TREDICMSFAIXASSN", prCad, false, false, "BDCODREDFAIXA",
                             "TBOKA_TABELAS_TREDICMSFAIXASSN"));
}

void TOKA_TABELAS_TREDICMSFAIXASSNMGR::show(TComponent* prOwner) {
  SetNomeForm("TfrCadTabelaReducaoFaixasICMS");
  TOKA_TABELAS_TREDICMSFAIXASSN::show(prOwner);
}

TOKA_TABELAS_TREDISSFAIXASNMGR* TOKA_TABELAS_TREDISSFAIXASNMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_TABELAS_TREDISSFAIXASN", prCad, false, false, "", "TBOKA_TABELAS_TREDISSFAIXASN");
  // Unlike the ICMS bands, the ISS bands use the in-memory post type, so the link is adjusted
  // before the manager is created.
  w.TypePost = tpMemory;
  return CriaMgrTabela<TOKA_TABELAS_TREDISSFAIXASNMGR>(prOwner, w);
}

void TOKA_TABELAS_TREDISSFAIXASNMGR::show(TComponent* prOwner) {
  SetNomeForm("TfrCadTabelaReducaoFaixasISS");
  TOKA_TABELAS_TREDISSFAIXASN::show(prOwner);
}

// ---- Reduction tables --------------------------------------------------------------------------------

bool TOKA_TABELAS_TREDPADRAOSNMGR::Inicializa() {
  bool w = TOKA_TABELAS_TREDPADRAODB::Inicializa();
  FDAOFaixas = nullptr;
  // The column and view names are emptied here, which is why the factories set them only after the
  // manager exists. Queries that use them need that step done.
  FCampoDB.clear();
  FVistaTabela.clear();
  return w;
}

// Tells whether another reduction already exists for the same state or city (FCampoDB) and
// reference. A positive prCodred leaves out the row being edited, and a positive prAtvSN narrows
// the search to one activity; null or zero drops that condition.
bool TOKA_TABELAS_TREDPADRAOSNMGR::ExisteUnique(const Variant& prCodred, int prCod, int prRef, const Variant& prAtvSN) {
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(this));
  TTextoSQL wSQL(" select BDCODRED  from ");
  wSQL.Identificador(GetTableName());
  wSQL << "  where ";
  wSQL.Identificador(FCampoDB);
  wSQL << " = " << prCod << "   and BDREFERENCIA = " << prRef;
  if (!prCodred.IsNull() && prCodred.AsInteger() > 0) wSQL << " and BDCODRED <> " << prCodred.AsInteger();
  if (!prAtvSN.IsNull() && prAtvSN.AsInteger() > 0) wSQL << " and BDCODATIVSIMPNAC = " << prAtvSN.AsInteger();
  w->CommandText(wSQL.Texto());
  return !w->IsEmpty();
}

void TOKA_TABELAS_TREDPADRAOSNMGR::GetConsulta() {
  TTextoSQL w("select * from ");
  w.Identificador(GetTableName());
  CommandText(w.Texto());
}

void TOKA_TABELAS_TREDPADRAOSNMGR::GetTabelaCalculoSN(int prRef) {
  // The reference does not appear in the SQL below: it is passed on only through this call, which
  // therefore has to come before the query is opened.
  SetCompentencia(prRef);
  TTextoSQL w(" select * FROM ");
  w.Identificador(FVistaTabela);
  // Sorting by state or city and then by the start of the band keeps the bands of one place
  // together and in rising order.
  w << " ORDER BY ";
  w.Identificador(FCampoDB);
  w << ",BDFAIXADE ";
  CommandText(w.Texto());
}

TOKA_TABELAS_TREDICMSSNMGR* TOKA_TABELAS_TREDICMSSNMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_TABELAS_TREDICMSSNMGR>(
      prOwner, LigacaoTabela("OKA_TABELAS_TREDICMSSN", prCad, false, false, "", "TBOKA_TABELAS_TREDICMSSN"));
  // Bands are created only for editing, so in query mode FDAOFaixas stays null. The reduction
  // manager is their owner.
  if (prCad) w->SetDAOFaixas(TOKA_TABELAS_TREDICMSFAIXASSNMGR::CreateMgr(w, true));
  w->SetCampoDescricaoDB();
  w->SetVistaTabelaCalculo();
  return w;
}

void TOKA_TABELAS_TREDICMSSNMGR::SetVistaTabelaCalculo() { SetVistaTabela("VW_OKA_TABELAS_TREDICMSSN"); }
void TOKA_TABELAS_TREDICMSSNMGR::SetCampoDescricaoDB() { SetCampoDB("BDCODUF"); }

// The join is an inner one, so a reduction whose state code is not in tuf does not appear in the
// list.
void TOKA_TABELAS_TREDICMSSNMGR::GetConsulta() {
  CommandText(
      " select  icms.bdcodred , icms.bdreferencia, icms.bdcoduf, uf.bdsiglauf, uf.bdnomeuf bddescuf from OKA_TABELAS_TREDICMSSN "
      "icms, tuf uf where uf.bdcoduf = icms.bdcoduf order by icms.bdcodred ");
}

TOKA_TABELAS_TREDISSSNMGR* TOKA_TABELAS_TREDISSSNMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_TABELAS_TREDISSSNMGR>(
      prOwner, LigacaoTabela("OKA_TABELAS_TREDISSSN", prCad, false, false, "", "TBOKA_TABELAS_TREDISSSN"));
  // As with ICMS, the bands manager exists only in editing mode.
  if (prCad) w->SetDAOFaixas(TOKA_TABELAS_TREDISSFAIXASNMGR::CreateMgr(w, true));
  w->SetCampoDescricaoDB();
  w->SetVistaTabelaCalculo();
  return w;
}

void TOKA_TABELAS_TREDISSSNMGR::SetVistaTabelaCalculo() { SetVistaTabela("VW_OKA_TABELAS_TREDISSSN"); }
void TOKA_TABELAS_TREDISSSNMGR::SetCampoDescricaoDB() { SetCampoDB("BDCODCID"); }

// Replaces the generic query to show the city name; a reduction whose city is not in tcidade is
// left out.
void TOKA_TABELAS_TREDISSSNMGR::GetConsulta() {
  CommandText(
      " select  iss.bdcodred , iss.bdreferencia, iss.bdcodcid, cid.bdnomcid from OKA_TABELAS_TREDISSSN iss, tcidade "
      "cid where cid.bdcodcid = iss.bdcodcid order by iss.bdcodred ");
}

// ---- The company's ICMS base reductions ----------------------------------------------------------

TOKA_EMP_TTABREDBCICMSSNMGR* TOKA_EMP_TTABREDBCICMSSNMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TTABREDBCICMSSNMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TTABREDBCICMSSN", prCad, false, false, "", "TBOKA_EMP_TTABREDBCICMSSN"));
}

TOKA_EMP_TTABREDBCICMSSNMGR* TOKA_EMP_TTABREDBCICMSSNMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_EMP_TTABREDBCICMSSN", prCad, false, false, "", "TBOKA_EMP_TTABREDBCICMSSN");
  // Only the post type differs from CreateMgr; table, dataset name and connection choice stay the
  // same.
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TTABREDBCICMSSNMGR>(prOwner, w);
}

// Left joins keep a reduction in the list even when its base or activity is not found. The
// activity is reached through the base, so a missing base leaves both descriptions null.
void TOKA_EMP_TTABREDBCICMSSNMGR::GetConsulta(int prCodEmp) {
  SetCompentencia(TAmbiente::GetReferenciaAtual());
  CommandText(
      "select tab.bdcodemp, tab.bdchave, tab.bdcodbasesn, base.bddesc, atv.bddescativ, tab.bdpercentual, tab.bdrefini, "
      "tab.bdreffim   from OKA_EMP_TTABREDBCICMSSN tab  left outer join OKA_BASE_TCADBASESN base on "
      "(base.bdcodbasesn = tab.bdcodbasesn)  left outer join OKA_BASE_TATIVIDADE_SN atv on (atv.BDCODATIVSIMPNAC = "
      "base.BDCODATIVSIMPNAC)  where tab.bdcodemp = " + std::to_string(prCodEmp));
}

// Selects the reductions in force in one reference, with both ends included and a null end meaning
// no limit. For 202403, a range 202401 to 202403 is returned, and so is 202402 with no end, but
// 202404 onwards is not.
void TOKA_EMP_TTABREDBCICMSSNMGR::GetConfiguracoes(int prCodEmp, int prRef) {
  const std::string r = std::to_string(prRef);
  CommandText(" select * from OKA_EMP_TTABREDBCICMSSN  where bdcodemp = " + std::to_string(prCodEmp) +
              " and bdrefini <= " + r + " and (bdreffim >= " + r + " or bdreffim is null)");
}

namespace {
// Drops the day and returns year and month as one number: 15 March 2024 gives 2024 * 100 + 3 =
// "202403". Such numbers sort in calendar order, which the range comparisons rely on.
std::string RefReducaoSN(TDateTime prData) {
  int a = 0, m = 0, d = 0;
  DecodeDate(prData, a, m, d);
  return std::to_string(a * 100 + m);
}
}  // namespace

// Tells whether the given period overlaps another reduction of the same company and base. prChave
// leaves out the row being edited.
bool TOKA_EMP_TTABREDBCICMSSNMGR::ExisteConfiguracao(int prCodEmp, int prChave, int prCodBase, TDateTime prDataIni,
                                                     TDateTime prDataFim) {
  const std::string I = RefReducaoSN(prDataIni);
  // An end date of zero means an open period and goes into the SQL as the word null. Comparisons
  // with it are then never true, so open periods depend on the "is null" tests below.
  const std::string F = prDataFim.Value > 0 ? RefReducaoSN(prDataFim) : std::string("null");
  std::string w = " select * from OKA_EMP_TTABREDBCICMSSN t  where t.bdcodbasesn = " + std::to_string(prCodBase) +
                  " and bdcodemp = " + std::to_string(prCodEmp) + " and bdchave <> " + std::to_string(prChave);
  // Catches a new period that starts or ends inside a stored one: 202405 to 202412 meets 202401 to
  // 202406 because 202405 lies within it.
  w += " and ((((" + I + " between t.bdrefini and t.bdreffim) or (" + F + " between t.bdrefini and t.bdreffim)) ";
  // Catches the reverse, a stored period that starts or ends inside the new one, such as 202403 to
  // 202404 within 202401 to 202412.
  w += " or ((t.bdrefini between " + I + " and " + F + ") or (t.bdreffim between " + I + " and " + F + ")))";
  // Covers the open ends: a stored period without end that began on or before the new start, and a
  // new period without end that begins on or before the stored start.
  w += " or (((t.bdrefini <= " + I + ") and (t.bdreffim is null)) or ((" + I + " <= t.bdrefini) and (" + F +
       " is null))))";
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(this));
  wSQL->CommandText(w);
  return !wSQL->IsEmpty();
}

// The key is obtained from the application server through a remote call, so this needs a working
// connection.
int TOKA_EMP_TTABREDBCICMSSNMGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  auto w = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  return w->GetChave_OKA_EMP_TTABREDBCICMSSN(prCodEmp, prChave, prQtdChave);
}

}  // namespace escrita
