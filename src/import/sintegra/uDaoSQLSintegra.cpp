/*
 * Builds the SQL and opens the datasets from which the SINTEGRA records are written: companies,
 * products, documents, product lines, fiscal printer reductions, states, inventory and exports.
 * Each reading creates a manager owned by this object, composes its text from the companies and
 * period given to the constructor, then sets the command and the index columns. Documents and
 * product lines are held one batch of keys at a time, for one company, and move on request, with
 * FLimiteLote as the shared query that finds where a batch ends. The document datasets must be
 * opened before the link switches, which attach product lines and freight data to one master at a
 * time.
 */
#include "import/sintegra/uDaoSQLSintegra.h"

#include <algorithm>
#include <limits>

#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "core/uUfDBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_EMP_TMOVENTGRF.h"
#include "entries/sped/uOKA_EMP_TMOVSAICARTR.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "import/sintegra/uCadProDBMGR.h"
#include "import/sintegra/uOKA_EMP_TMOVSAIEXPDBMgr.h"
#include "import/stock/uExportacoesDBMGR.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"

namespace escrita {

namespace uDaoSQLSintegra_ {

// The situation codes of cancelled documents, as a list of an IN.
TTextoSQL CodigosCancelados() {
  // The codes come out separated by commas and without parentheses, which the caller puts around
  // them.
  TTextoSQL w;
  const auto& c = TVerificaoNotasCanceladas::GetCodCanceladas();
  for (size_t i = 0; i < c.size(); ++i) {
    if (i) w << ", ";
    w << c[i];
  }
  // An IN with nothing inside is not valid SQL, so an empty table of codes gives -1, and the test
  // then leaves out only that code.
  if (c.empty()) w << "-1";
  return w;
}

// The CFOP of an item line: its own, or the first four digits of its nature when it has none (an
// imported item keeps only the nature).
TTextoSQL CFOPItem() { return TTextoSQL("coalesce(I.BDPREFIXONAT, I.BDCODNAT / 1000)"); }

// Links prDetalhe to prMestre by the columns (taking it from the master it followed before).
void Liga(TDAOFactory* prMestre, TDAOFactory* prDetalhe, const std::string& prCampos) {
  // Either side can be null when FExportar left its dataset uncreated, and then there is nothing
  // to link. This lets the callers link both directions without testing.
  if (!prMestre || !prDetalhe) return;
  // A detail follows one master at a time, so it leaves a different one first. When the master is
  // the same it stays attached and only its columns change.
  if (TDAOFactory* wAntes = prDetalhe->GetParent(); wAntes && wAntes != prMestre) wAntes->RemoveAggregateDAO(prDetalhe);
  prDetalhe->SetMasterFields(prCampos);
  // Adds the detail only when it is not already there, so calling twice with the same master does
  // not attach it twice.
  if (prDetalhe->GetParent() != prMestre) prMestre->AddAggregateDAO(prDetalhe);
}

// Rows that make up a batch, for the item rows of the documents and for the product lines alike.
// It is shared by every TDaoSQL of the process, and a change takes effect at the next batch read.
int gLinhasLoteProdutos = 4000;

}  // namespace uDaoSQLSintegra_

using namespace uDaoSQLSintegra_;

// Never below 1: with 0 the limit query would read no row, and there would be no last key from
// which to end the batch.
void TDaoSQL::SetLinhasLoteProdutos(int prLinhas) { gLinhasLoteProdutos = std::max(prLinhas, 1); }
int TDaoSQL::GetLinhasLoteProdutos() { return gLinhasLoteProdutos; }

TDaoSQL::TDaoSQL(TComponent* prOwner, int prFinalidade, int prIdentificacaoNat, int prExportar, int prContato,
                 TDateTime prDataIni, TDateTime prDataFim, TEdit_Codigo_Search_KVT* prCodEmp, bool prNaoExporta,
                 TDateTime prDataInv)
    : TComponent(prOwner),
      FFinalidade(prFinalidade),
      fIdentificacaoNat(prIdentificacaoNat),
      FExportar(prExportar),
      FContato(prContato),
      FDataIni(prDataIni),
      FDataFim(prDataFim),
      FNaoExporta(prNaoExporta),
      FDataInv(prDataInv) {
  // With no control the list stays empty, and CondicaoEmpresa then turns each query into one that
  // finds nothing.
  if (prCodEmp) FEmpresas = prCodEmp->GetListaSelecionados();
  // Sorting first is what lets unique drop the repeats, as it compares neighbours only: 3, 1, 3
  // becomes 1, 3. The lowest code is thus the company of the first batches.
  std::sort(FEmpresas.begin(), FEmpresas.end());
  FEmpresas.erase(std::unique(FEmpresas.begin(), FEmpresas.end()), FEmpresas.end());
}

TDaoSQL::~TDaoSQL() = default;  // the datasets are owned components

// The references are compared with BDREFLAN, so the document queries go by reference, while
// GetReducaoZ compares the dates themselves.
int TDaoSQL::RefIni() const { return DateToRef(FDataIni); }
int TDaoSQL::RefFim() const { return DateToRef(FDataFim); }

// Gives a condition to put after a where or an and: with companies 1 and 3 and the column
// A.BDCODEMP it is "A.BDCODEMP in (1, 3)".
TTextoSQL TDaoSQL::CondicaoEmpresa(const char* prCampo) const {
  TTextoSQL w;
  // No company means no row, not every row. The false condition also keeps the query valid, so the
  // dataset opens with its columns.
  if (FEmpresas.empty()) {
    w << "1 = 0";
    return w;
  }
  w.Identificador(prCampo) << " in (";
  for (size_t i = 0; i < FEmpresas.size(); ++i) {
    if (i) w << ", ";
    w << FEmpresas[i];
  }
  w << ")";
  return w;
}

// ---- companies and registries ----------------------------------------------------------------

void TDaoSQL::GetEmpresas() {
  FEmpresa = TEmpresasMGR::CreateMgr(this, false);
  // One call of the consultation per company: it answers the company's data at the reference.
  bool wPrimeira = true;
  // The registry is read at the current reference of the environment, not at the period being
  // exported.
  const int wRef = TAmbiente::GetReferenciaAtual();
  // With no company chosen the consultation is still called once, for company 0, and the condition
  // 1 = 0 leaves a dataset with columns and no row.
  for (int wCod : FEmpresas.empty() ? std::vector<int>{0} : FEmpresas) {
    TTextoSQL w(
        "select E.BDCODEMP, E.BDCNPJEMP, E.BDIEEMP, E.BDNOMREDUZEMP, E.BDNOMEMP, E.BDNOMCID, E.BDSIGLAUF, "
        "E.BDDDDFAXEMP, E.BDFAXEMP, E.BDLOGREMP, E.BDNUMEMP, E.BDCOMPLEMP, E.BDBAIEMP, E.BDCEPEMP, S.BDNOMSOC, "
        "S.BDDDDSOC as BDDDSOC, S.BDTELRESSOC, C.BDNOMECONT, C.BDDDDCONT, C.BDFONECONT, E.BDCODCONFIPI, E.BDENDEMP "
        "from SP_CONSULTAEMPRESAS_SIS(");
    w << wRef << ", " << wCod
      << ", null) E "
         "left join VW_EMPRESAS_TSOC_REF S on (S.BDCODEMP = E.BDCODEMP and S.BDRESPONSAVELSOC = 'TRUE') "
         "left join TCONTADOR_PADRAO C on (C.BDCODCONT = E.BDCODCONTYK) where ";
    // Every query carries the condition on the whole list; what narrows it to one company is the
    // code passed to the procedure.
    w << CondicaoEmpresa("E.BDCODEMP");
    // The first query opens the dataset and the others are appended to it, so companies 1, 3 and 7
    // make one command and two additions. Using CommandText for each would replace the query
    // instead of adding to it.
    if (wPrimeira)
      FEmpresa->CommandText(w.Texto());
    else
      FEmpresa->AcrescentaConsulta(w.Texto());
    wPrimeira = false;
  }
  // Goes back to the first company once all the queries have been added.
  FEmpresa->First();
}

void TDaoSQL::GetCSTICMS() {
  FCSTICMS = TOKA_BASE_TTABCSTICMSMGR::CreateMgr(this, false);
  // The table is read whole, as it has no condition on company or period, and is indexed by its
  // code.
  FCSTICMS->CommandText("select * from OKA_BASE_TTABCSTICMS");
  FCSTICMS->SetIndexFieldNamesProperty("BDCODCSTICMS");
}

void TDaoSQL::GetCadPro() {
  FCadPro = TCadProMGR::CreateMgr(this, false);
  // The left join keeps a product whose unit is not registered; its unit name and abbreviation
  // come null.
  TTextoSQL w(
      "select P.BDCODEMP, P.BDCODPROD, P.BDCODUNIMED, P.BDNCMPROD, P.BDDESCPROD, P.BDCODSAIDA, U.BDAPEUNIMED, "
      "U.BDDESCUNIMED from TCADPRO_VINC P left join TUNIDADEMEDIDA U on (U.BDCODUNIMED = P.BDCODUNIMED) where ");
  w << CondicaoEmpresa("P.BDCODEMP");
  FCadPro->CommandText(w.Texto());
  // Company first, because the dataset holds the products of all the chosen companies and the same
  // code can occur in more than one.
  FCadPro->SetIndexFieldNamesProperty("BDCODEMP;BDCODPROD");
}

// ---- register-50 datasets ----------------------------------------------------------------------

TTextoSQL TDaoSQL::ConsultaLancamentos50(bool prSaida, const TLoteDocumentos& prLote) const {
  // The grouped columns, then the sums of the items and of their variable-rate rows.
  {
    TTextoSQL w(
        "select L.BDCODEMP, L.BDCHAVE, L.BDCODTER, L.BDNUMDOCINI, L.BDDATA, L.BDMODELO, M.BDMODELOSTR, L.BDSERIE, "
        "L.BDSUBSERIE, L.BDNUMDOCFIM, ");
    w << CFOPItem()
      << " as BDPREFIXONAT, L.BDEMITENTE, L.BDCODSITNF, "
        "coalesce(V.BDALIQICMS, 0) as BDALIQICMSALIQ, coalesce(I.BDALIQICMS, 0) as BDALIQICMS, L.BDREFLAN, "
        "L.BDCODUF, L.BDSIGLAUF, L.BDCGCTER, L.BDIETER, coalesce(MN.BDMINALIQICMS, 0) as BDMINALIQICMS, "
        "sum(I.BDVLRCONTAB) as BDVLRCONTAB, sum(I.BDBASEICMS) as BDBASEICMS, sum(I.BDVLRICMS) as BDVLRICMS, "
        "sum(I.BDISENTASICMS) as BDISENTASICMS, sum(I.BDOUTRASICMS) as BDOUTRASICMS, "
        "sum(I.BDIMPEXCLUIDAS) as BDIMPEXCLUIDAS, sum(I.BDOUTROSIMP) as BDOUTROSIMP, "
        "sum(I.BDDESCONTO) as BDDESCONTO, sum(V.BDBASEICMS) as BDBASEICMSALIQ, sum(V.BDVLRICMS) as BDVLRICMSALIQ, "
        "sum(V.BDBASEREDICMS) as BDBASEICMSREDALIQ, sum(V.BDISENTASICMS) as BDISENTASICMSALIQ, "
        "sum(V.BDOUTRASICMS) as BDOUTRASICMSALIQ, "
        // What an item's value holds beyond its rate rows (the IPI a company outside the IPI does not
        // credit, the ST): on the row of its rate 0, or of its highest rate when it has no rate 0.
        "sum(case when V.BDCHAVE is not null and coalesce(V.BDALIQICMS, 0) = case when MN.BDMINALIQICMS = 0 "
        "then 0 else MN.BDMAXALIQICMS end then I.BDVLRCONTAB - MN.BDBASEALIQITEM else 0 end) as BDRESTOALIQ";
    // Exits get the column as a typed null, so it can be read by name. Being a constant, it needs
    // no place in the group by.
    if (prSaida) w << ", cast(null as numeric(18, 4)) as BDICMSRETENT";
    w << " from (select A.BDCODEMP, A.BDCHAVE, A.BDCODTER, A.BDNUMDOCINI, ";
    // Exits go by the issue date. Entries go by the entry date, except in situations 1, 3 and 7,
    // which take the issue date; a null situation matches none of these and keeps the entry date.
    if (prSaida)
      w << "A.BDDATAEMISSAO as BDDATA, ";
    else
      w << "case when A.BDCODSITNF in (1, 3, 7) then A.BDDATAEMISSAO else A.BDDATAENTRADAENT end as BDDATA, ";
    w << "A.BDMODELO, A.BDSERIE, A.BDSUBSERIE, A.BDNUMDOCFIM, A.BDEMITENTE, A.BDCODSITNF, A.BDREFLAN, U.BDCODUF, "
         "U.BDSIGLAUF, T.BDCGCTER, T.BDIETER from ";
    w << (prSaida ? TTextoSQL("OKA_EMP_TMOVSAI A") : TTextoSQL("OKA_EMP_TMOVENT A"));
    // The state is that of the party's city or, without a city, the one on the party's own record.
    // The join with the party is an inner one, so a document whose party is not in the view is
    // left out, while one without a state stays with it null.
    w << " join VW_TTERCEIRO_SIMPLES T on (T.BDCODTER = A.BDCODTER) left join TCIDADE C on (C.BDCODCID = T.BDCODCID) "
         "left join TTERCEIRO TU on (TU.BDCODTER = T.BDCODTER) left join TUF U on (U.BDCODUF = coalesce(C.BDCODUF, TU.BDCODUF)) "
         "where A.BDREFLAN between "
      << RefIni() << " and " << RefFim() << " and A.BDMODELO in ";
    // Entries take two models more than exits, 21 and 22. ConsultaLancamentos leaves these same
    // two out of its entries.
    w << (prSaida ? TTextoSQL("(1, 4, 6, 55, 65, 100)") : TTextoSQL("(1, 4, 6, 21, 22, 55, 65, 100)"));
    w << " and " << CondicaoEmpresa("A.BDCODEMP");
    // The batch limits the headers inside the subquery, before items and rates are joined, so
    // those are read for the documents of the batch only.
    w << RestricaoLote(prLote, "A");
    // A state code of zero or less means no filter by state. The batch limits do not look at the
    // state, so a batch can come empty while a later one has rows.
    if (FCodUF > 0) w << " and U.BDCODUF = " << FCodUF;
    w << ") L join ";
    w << (prSaida ? TTextoSQL("OKA_EMP_TMOVSAIITENS I") : TTextoSQL("OKA_EMP_TMOVENTITENS I"));
    // Items come by an inner join, so a document without items gives no row. Rates come by a left
    // join, so an item without them stays, with rate 0.
    w << " on (I.BDCODEMP = L.BDCODEMP and I.BDCHAVE = L.BDCHAVE) left join ";
    w << (prSaida ? TTextoSQL("OKA_EMP_TMOVSAIVARALIQ V") : TTextoSQL("OKA_EMP_TMOVENTVARALIQ V"));
    w << " on (V.BDCODEMP = I.BDCODEMP and V.BDCHAVE = I.BDCHAVE and V.BDORDEM = I.BDORDEM) "
         "left join (select X.BDCODEMP, X.BDCHAVE, X.BDORDEM, min(coalesce(X.BDALIQICMS, 0)) as BDMINALIQICMS, "
         "max(coalesce(X.BDALIQICMS, 0)) as BDMAXALIQICMS, sum(coalesce(X.BDBASEICMS, 0)) as BDBASEALIQITEM from ";
    w << (prSaida ? TTextoSQL("OKA_EMP_TMOVSAIVARALIQ X") : TTextoSQL("OKA_EMP_TMOVENTVARALIQ X"));
    // The batch's keys on the rates too, so that a batch groups only its own.
    if (prLote.Lido) w << " where 1 = 1" << RestricaoLote(prLote, "X");
    // The group by repeats the plain columns and expressions of the select. CFOPItem writes the
    // same text in both places, and a column added above without a sum must be added here too.
    w << " group by X.BDCODEMP, X.BDCHAVE, X.BDORDEM) MN "
         "on (MN.BDCODEMP = I.BDCODEMP and MN.BDCHAVE = I.BDCHAVE and MN.BDORDEM = I.BDORDEM) "
         "left join OKA_BASE_TTABMODELOLAN M on (M.BDMODELO = L.BDMODELO) "
         "group by L.BDCODEMP, L.BDCHAVE, L.BDCODTER, L.BDNUMDOCINI, L.BDDATA, L.BDMODELO, M.BDMODELOSTR, L.BDSERIE, "
         "L.BDSUBSERIE, L.BDNUMDOCFIM, " << CFOPItem() << ", L.BDEMITENTE, L.BDCODSITNF, coalesce(V.BDALIQICMS, 0), "
         "coalesce(I.BDALIQICMS, 0), L.BDREFLAN, L.BDCODUF, L.BDSIGLAUF, L.BDCGCTER, L.BDIETER, "
         "coalesce(MN.BDMINALIQICMS, 0)";
    return w;
  }
}

void TDaoSQL::GetLancamentos50(bool prGerarArquivoUF, int prCodUF) {
  // The order is set before the datasets are opened because LeLoteDocumentos applies it to each
  // batch. With files by state, the state comes before the key.
  FOrdem50 = prGerarArquivoUF ? "BDCODEMP;BDREFLAN;BDSIGLAUF;BDCHAVE;BDPREFIXONAT" : "BDCODEMP;BDREFLAN;BDCHAVE;BDPREFIXONAT";
  // GetLancamentos sets this same field. The queries read it when a batch is built, so the later
  // batches of either group follow the value set last.
  FCodUF = prCodUF;
  // FExportar selects the directions: 0 opens entries and exits, 1 entries only and 2 exits only.
  if (FExportar == 0 || FExportar == 1) {
    FDaoLan50ENT = TLancamentoEntradaMGR::CreateMgr(this, false, false, false);
    AbreDocumentos(cLan50Ent);
  }
  if (FExportar == 0 || FExportar == 2) {
    FDaoLan50SAI = TLancamentoSaidaMGR::CreateMgr(this, false, false, false);
    AbreDocumentos(cLan50Sai);
  }
}

// ---- document datasets -------------------------------------------------------------------------

TTextoSQL TDaoSQL::ConsultaLancamentos(bool prSaida, const TLoteDocumentos& prLote) const {
  {
    // One row per item with its own amounts, without grouping or rate rows, unlike
    // ConsultaLancamentos50. BDORDEM tells apart the items of one document.
    TTextoSQL w(
        "select L.BDCODEMP, L.BDREFLAN, L.BDCHAVE, L.BDCODTER, L.BDNUMDOCINI, L.BDDATA, L.BDMODELO, M.BDMODELOSTR, "
        "L.BDSERIE, L.BDSUBSERIE, L.BDNUMDOCFIM, L.BDEMITENTE, L.BDCODSITNF, L.BDCIFFOB, L.BDCODUF, L.BDSIGLAUF, "
        "I.BDORDEM, ");
    w << CFOPItem() << " as BDPREFIXONAT, ";
    // Both directions give the same column name and place, with a value for entries and a typed
    // null for exits.
    w << (prSaida ? TTextoSQL("cast(null as numeric(18, 4)) as BDICMSRETENT, ") : TTextoSQL("I.BDICMSRETENT, "));
    w << "I.BDVLRCONTAB, I.BDBASEST, I.BDVLRST, I.BDALIQST, I.BDBASEIPI, I.BDVLRIPI, I.BDOUTRASIPI, I.BDISENTASIPI, "
         "I.BDBASEICMS, I.BDVLRICMS, I.BDISENTASICMS, I.BDOUTRASICMS, I.BDALIQICMS, L.BDCGCTER, L.BDIETER, "
         "L.BDSIGLAUF as BDSIGLAUFTER from (select A.BDCODEMP, A.BDREFLAN, A.BDCHAVE, A.BDCODTER, A.BDNUMDOCINI, ";
    // An entry without a final number takes its initial one: 120 and null give 120 to 120. The
    // date is the entry date in any situation, with none of the exceptions of
    // ConsultaLancamentos50.
    w << (prSaida ? TTextoSQL("A.BDDATAEMISSAO as BDDATA, A.BDNUMDOCFIM, ")
                  : TTextoSQL("A.BDDATAENTRADAENT as BDDATA, coalesce(A.BDNUMDOCFIM, A.BDNUMDOCINI) as BDNUMDOCFIM, "));
    w << "A.BDMODELO, A.BDSERIE, A.BDSUBSERIE, A.BDEMITENTE, A.BDCODSITNF, A.BDCIFFOB, U.BDCODUF, U.BDSIGLAUF, "
         "T.BDCGCTER, T.BDIETER from ";
    w << (prSaida ? TTextoSQL("OKA_EMP_TMOVSAI A") : TTextoSQL("OKA_EMP_TMOVENT A"));
    w << " join VW_TTERCEIRO_SIMPLES T on (T.BDCODTER = A.BDCODTER) left join TCIDADE C on (C.BDCODCID = T.BDCODCID) "
         "left join TTERCEIRO TU on (TU.BDCODTER = T.BDCODTER) left join TUF U on (U.BDCODUF = coalesce(C.BDCODUF, TU.BDCODUF)) "
         "where A.BDREFLAN between "
      << RefIni() << " and " << RefFim() << " and " << CondicaoEmpresa("A.BDCODEMP");
    // Only entries leave these models out. Exits have no condition on the model here.
    if (!prSaida) w << " and A.BDMODELO not in (21, 22)";
    w << RestricaoLote(prLote, "A");
    if (FCodUF > 0) w << " and U.BDCODUF = " << FCodUF;
    w << ") L join ";
    w << (prSaida ? TTextoSQL("OKA_EMP_TMOVSAIITENS I") : TTextoSQL("OKA_EMP_TMOVENTITENS I"));
    w << " on (I.BDCODEMP = L.BDCODEMP and I.BDCHAVE = L.BDCHAVE) "
         "left join OKA_BASE_TTABMODELOLAN M on (M.BDMODELO = L.BDMODELO)";
    return w;
  }
}

void TDaoSQL::GetLancamentos(bool prGerarArquivoUF, int prCodUF) {
  // Fixed before AbreDocumentos, as each batch read applies it again. With files by state, the
  // rows of a reference are ordered by party.
  FOrdemItens = prGerarArquivoUF ? "BDCODEMP;BDREFLAN;BDCODTER" : "BDCODEMP;BDREFLAN";
  FCodUF = prCodUF;
  if (FExportar == 0 || FExportar == 1) {
    FDaoLan = TLancamentoEntradaMGR::CreateMgr(this, false, false, false);
    AbreDocumentos(cLanEnt);
  }
  if (FExportar == 0 || FExportar == 2) {
    FDaoLanSAI = TLancamentoSaidaMGR::CreateMgr(this, false, false, false);
    AbreDocumentos(cLanSai);
  }
  // These come after the documents because GetLancREG85 attaches its dataset to FDaoLanSAI; before
  // that dataset exists Liga would do nothing. Each one tests FExportar by itself.
  GetLancProdutos();
  GetLancREG85();
  GetLancCTR();
  GetLancTelecomunicacao();
  GetLancAliquotasComunicacao();
  GetLancGRF();
}

// ---- batches of documents ----------------------------------------------------------------------

TTextoSQL TDaoSQL::RestricaoLote(const TLoteDocumentos& prLote, const char* prTabela) {
  // The text starts with " and ", so it must follow another condition, which is why the subquery
  // of rates writes "where 1 = 1" first. For company 5 and keys 10 to 20 it adds "A.BDCODEMP = 5
  // and A.BDCHAVE between 10 and 20", both ends included.
  TTextoSQL w;
  // A batch with no limits yet adds nothing, and the query covers the whole period.
  if (!prLote.Lido) return w;
  w << " and ";
  w.Identificador(std::string(prTabela) + ".BDCODEMP") << " = " << prLote.Emp << " and ";
  w.Identificador(std::string(prTabela) + ".BDCHAVE") << " between " << prLote.Ini << " and " << prLote.Fim;
  return w;
}

TDAOFactory* TDaoSQL::DaoDocumentos(int prQual) const {
  // The same number selects the dataset here and its limits in FLoteDocumentos, so the two must
  // keep the same order.
  switch (prQual) {
    case cLan50Ent: return FDaoLan50ENT;
    case cLanEnt: return FDaoLan;
    case cLan50Sai: return FDaoLan50SAI;
    case cLanSai: return FDaoLanSAI;
    default: return nullptr;
  }
}

int TDaoSQL::QualDocumentos(TDAOFactory* prDao) const {
  // The inverse of DaoDocumentos, over the four positions. The null test matters: a null argument
  // would otherwise match a dataset that was not created.
  for (int i = 0; i < 4; ++i)
    if (prDao && DaoDocumentos(i) == prDao) return i;
  return -1;
}

void TDaoSQL::LeLoteDocumentos(int prQual) {
  // Reads the batch described in FLoteDocumentos, finding its end first when it has limits. The
  // dataset must already exist, as it is used here without a test.
  TDAOFactory* wDao = DaoDocumentos(prQual);
  TLoteDocumentos& l = FLoteDocumentos[prQual];
  const bool wSaida = prQual == cLan50Sai || prQual == cLanSai;
  // Without limits the query goes straight to the dataset. AbreDocumentos uses this when no
  // company was chosen, where the condition is false anyway.
  if (l.Lido) {
    // The batch's end: the key of the item row that completes a batch of item rows by the table's
    // key (the rows of other months count too: the batch then holds fewer); that document is read
    // whole.
    if (!FLimiteLote) FLimiteLote = TSQLMGR::CreateMgr(this);
    // With 4000 rows per batch and keys 1 to 900, if the 4000th item belongs to key 350 the batch
    // is 1 to 350 and the next one starts at 351. The items of 350 beyond the 4000th come too,
    // because the final query goes by key and not by row count.
    const int wLinhas = GetLinhasLoteProdutos();
    TTextoSQL q("select count(*) as BDQTD, max(BDCHAVE) as BDULTIMA from (select first ");
    q << wLinhas << " I.BDCHAVE from "
      << (wSaida ? TTextoSQL("OKA_EMP_TMOVSAIITENS I") : TTextoSQL("OKA_EMP_TMOVENTITENS I"))
      << " where I.BDCODEMP = " << l.Emp << " and I.BDCHAVE between " << l.Ini << " and " << l.Ultima
      << " order by I.BDCODEMP, I.BDCHAVE)";
    FLimiteLote->CommandText(q.Texto());
    const int wQtd = FLimiteLote->CampoInteiro("BDQTD");
    const int wUltima = FLimiteLote->CampoInteiro("BDULTIMA");
    // Both values are taken before the shared query is emptied, as it serves the product batches
    // as well.
    FLimiteLote->EmptyDataSetDao();
    // Fewer items than a batch means that the rest of the keys fit, so the batch goes up to the
    // last key. Otherwise the end is at or after the start, and each batch advances by at least
    // one document.
    l.Fim = wQtd < wLinhas ? l.Ultima : wUltima;
  }
  // Two of the four datasets hold the grouped rows and two the item rows; query and order must be
  // of the same kind.
  const bool w50 = prQual == cLan50Ent || prQual == cLan50Sai;
  wDao->CommandText((w50 ? ConsultaLancamentos50(wSaida, l) : ConsultaLancamentos(wSaida, l)).Texto());
  wDao->SetIndexFieldNamesProperty(w50 ? FOrdem50 : FOrdemItens);
}

bool TDaoSQL::PrimeiroLote(int prQual, int prEmp, int prRefIni, int prRefFim) {
  TDAOFactory* wDao = DaoDocumentos(prQual);
  if (!wDao) return false;
  const bool wSaida = prQual == cLan50Sai || prQual == cLanSai;
  // The first and last keys of the company's documents of those months.
  if (!FLimiteLote) FLimiteLote = TSQLMGR::CreateMgr(this);
  // Model and state are not tested here, so true means that the company has documents in those
  // references, not that the first batch has rows.
  TTextoSQL q("select min(A.BDCHAVE) as BDPRIMEIRA, max(A.BDCHAVE) as BDULTIMA, count(*) as BDQTD from ");
  q << (wSaida ? TTextoSQL("OKA_EMP_TMOVSAI A") : TTextoSQL("OKA_EMP_TMOVENT A")) << " where A.BDCODEMP = " << prEmp
    << " and A.BDREFLAN between " << prRefIni << " and " << prRefFim;
  FLimiteLote->CommandText(q.Texto());
  // An aggregate without group by gives one row even when nothing matches, with null keys. The
  // count is therefore what tells whether there are documents.
  const int wQtd = FLimiteLote->CampoInteiro("BDQTD");
  TLoteDocumentos& l = FLoteDocumentos[prQual];
  // Limits left from another company or month are dropped before the new ones are filled in.
  l = TLoteDocumentos();
  l.Lido = true;
  l.Emp = prEmp;
  l.Ini = FLimiteLote->CampoInteiro("BDPRIMEIRA");
  l.Ultima = FLimiteLote->CampoInteiro("BDULTIMA");
  // Provisional: LeLoteDocumentos brings it back when the items exceed one batch.
  l.Fim = l.Ultima;
  FLimiteLote->EmptyDataSetDao();
  if (wQtd == 0) {
    // No document: an empty batch (no key is between 1 and 0).
    l.Ini = 1;
    // The dataset is read even so, to drop the rows of the previous company. As the end equals the
    // last key, ProximoLoteDocumentos then finds nothing more.
    l.Fim = l.Ultima = 0;
    LeLoteDocumentos(prQual);
    return false;
  }
  LeLoteDocumentos(prQual);
  return true;
}

bool TDaoSQL::PrimeiroLoteDocumentos(TDAOFactory* prDao, int prEmp, int prRef) {
  // Starts again at one company and month. Keys of other months can lie between the first and the
  // last, and the query filters by the whole period, so their rows can be in the batch: the reader
  // must still test BDREFLAN.
  const int i = QualDocumentos(prDao);
  return i >= 0 && PrimeiroLote(i, prEmp, prRef, prRef);
}

bool TDaoSQL::ProximoLoteDocumentos(TDAOFactory* prDao) {
  // Replaces the rows in the dataset with those of the next batch, so anything needed from the
  // current one must be taken before the call.
  const int i = QualDocumentos(prDao);
  if (i < 0) return false;
  TLoteDocumentos& l = FLoteDocumentos[i];
  // Stops when the dataset was not opened by batches or when the last key has been reached. False
  // leaves the current rows as they are.
  if (!l.Lido || l.Fim >= l.Ultima) return false;
  // The previous end was read whole, so the next batch starts right after it and no document is
  // split or repeated.
  l.Ini = l.Fim + 1;
  LeLoteDocumentos(i);
  return true;
}

bool TDaoSQL::TemDocumentos(TDAOFactory* prDao, int prEmp, int prRef) {
  // Goes through the batches until a row of that company and month appears. It moves the dataset's
  // batch and position, so a reading in progress loses its place; on true the batch where the row
  // was found stays loaded.
  for (bool w = PrimeiroLoteDocumentos(prDao, prEmp, prRef); w; w = ProximoLoteDocumentos(prDao))
    if (prDao->SearchKeyPos("BDCODEMP;BDREFLAN", {prEmp, prRef})) return true;
  return false;
}

void TDaoSQL::AbreDocumentos(int prQual) {
  // Clears the limits of a former opening before deciding how to read.
  FLoteDocumentos[prQual] = TLoteDocumentos();
  // With no company there are no keys to look for; the read without limits gives the columns and
  // no row.
  if (FEmpresas.empty()) {
    LeLoteDocumentos(prQual);
    return;
  }
  // Only the first company is loaded here, over the whole period. The others come through
  // PrimeiroLoteDocumentos.
  PrimeiroLote(prQual, FEmpresas.front(), RefIni(), RefFim());
}

TTextoSQL TDaoSQL::ConsultaProdutos(bool prSaida, const TLoteProdutos& prLote) const {
  // One row per product line, with the data of its document, item and party repeated on it. The
  // same text serves entries and exits, changing the tables and the situations accepted.
  TTextoSQL w("select ");
  // Without product lines to export the datasets open with their columns and no row.
  if (FNaoExporta) w << "first 0 ";
  w << "A.BDCODEMP, A.BDREFLAN, A.BDCHAVE, I.BDORDEM, A.BDCODTER, A.BDNUMDOCINI, ";
  w << (prSaida ? TTextoSQL("A.BDDATAEMISSAO as DATA, ") : TTextoSQL("A.BDDATAENTRADAENT as BDDATA, "));
  w << "A.BDMODELO, M.BDMODELOSTR, A.BDSERIE, A.BDSUBSERIE, A.BDNUMDOCFIM, " << CFOPItem() << " as BDPREFIXONAT, A.BDEMITENTE, "
       "A.BDCODSITNF, P.BDCODCSTICMS, P.BDORDEMPRO, P.BDCODPROD, P.BDQTDITEM, P.BDVLRITEM, P.BDVLRDESC, "
       "P.BDVLRDESPACESSORIA, P.BDVLRFRETE, P.BDVLRSEGURO, P.BDBCICMS, P.BDBCST, P.BDVLRIPI, P.BDVLRORIGINALIPI, "
       "P.BDALIQICMS, "
       "G.BDICMSSTREPDED, G.BDICMSSTCOMP, G.BDBASECALCRET, G.BDPARIMPRET, T.BDCODTER as BDCODTERPART, "
       "T.BDCGCTER, T.BDIETER, U.BDSIGLAUF as BDSIGLAUFTER from ";
  // Item and product line are inner joins, so a document without product lines gives no row. The
  // CFOP comes from the item, which the product line reaches by BDORDEM.
  w << (prSaida ? TTextoSQL("OKA_EMP_TMOVSAI A join OKA_EMP_TMOVSAIITENS I")
                : TTextoSQL("OKA_EMP_TMOVENT A join OKA_EMP_TMOVENTITENS I"));
  w << " on (I.BDCODEMP = A.BDCODEMP and I.BDCHAVE = A.BDCHAVE) join ";
  w << (prSaida ? TTextoSQL("OKA_EMP_TMOVPROSAI P") : TTextoSQL("OKA_EMP_TMOVPROENT P"));
  w << " on (P.BDCODEMP = I.BDCODEMP and P.BDCHAVE = I.BDCHAVE and P.BDORDEM = I.BDORDEM) left join ";
  w << (prSaida ? TTextoSQL("OKA_EMP_TMOVPROSAIGRF G") : TTextoSQL("OKA_EMP_TMOVPROENTGRF G"));
  // The data of G belongs to one product line, hence BDORDEMPRO in its join; without it each line
  // would be crossed with those of the whole item. In the situation tests further down a null
  // becomes 0, since a comparison with null would drop the line.
  w << " on (G.BDCODEMP = P.BDCODEMP and G.BDCHAVE = P.BDCHAVE and G.BDORDEM = P.BDORDEM and "
       "G.BDORDEMPRO = P.BDORDEMPRO) left join OKA_BASE_TTABMODELOLAN M on (M.BDMODELO = A.BDMODELO) "
       "left join VW_TTERCEIRO_SIMPLES T on (T.BDCODTER = A.BDCODTER) left join TCIDADE C on (C.BDCODCID = T.BDCODCID) "
       "left join TTERCEIRO TU on (TU.BDCODTER = T.BDCODTER) left join TUF U on (U.BDCODUF = coalesce(C.BDCODUF, TU.BDCODUF)) "
       "where A.BDREFLAN between "
    << RefIni() << " and " << RefFim() << " and A.BDMODELO in (1, 55, 65, 100) and ";
  // Entries leave out every situation that does not count; exits only the cancelled one (2): a
  // note cancelled out of time, denied or voided keeps its product lines in the file.
  if (prSaida)
    w << "coalesce(A.BDCODSITNF, 0) <> 2";
  else
    w << "coalesce(A.BDCODSITNF, 0) not in (" << CodigosCancelados() << ")";
  w << " and " << CondicaoEmpresa("A.BDCODEMP");
  // The batch's keys on the header and on the product lines, so that the lines are read by their
  // table's key from the batch's first one (by the company alone, every batch would read them all).
  if (prLote.Lido) {
    // The start is included and the end is not, unlike the document batches, which include both.
    w << " and A.BDCODEMP = " << prLote.Emp << " and A.BDCHAVE >= " << prLote.Ini << " and P.BDCODEMP = " << prLote.Emp
      << " and P.BDCHAVE >= " << prLote.Ini;
    // Without an upper limit the batch takes every key of the company from its start.
    if (!prLote.AteOFim) w << " and A.BDCHAVE < " << prLote.Fim << " and P.BDCHAVE < " << prLote.Fim;
  }
  return w;
}

void TDaoSQL::LeLoteProdutos(bool prSaida, int prEmp, int prChave) {
  // The two managers are of different classes, and the cast gives the conditional a common type.
  TDAOFactory* wDao = prSaida ? static_cast<TDAOFactory*>(FDaoLanProdutosSAI) : FDaoLanProdutos;
  TLoteProdutos& l = FLoteProdutos[prSaida ? 1 : 0];
  // The batch's end: the key of its last line by the table's key (the lines of other months and
  // situations are counted too: the batch then holds fewer).
  if (!FLimiteLote) FLimiteLote = TSQLMGR::CreateMgr(this);
  // From key 100 with 4000 lines per batch, if the 4000th line belongs to key 240 then Fim is 241
  // and the batch holds keys 100 to 240. When only 1500 lines are left there is no upper limit and
  // Fim is not used.
  const int wLinhas = GetLinhasLoteProdutos();
  TTextoSQL q("select count(*) as BDQTD, max(BDCHAVE) as BDULTIMA from (select first ");
  q << wLinhas << " P.BDCHAVE from " << (prSaida ? TTextoSQL("OKA_EMP_TMOVPROSAI P") : TTextoSQL("OKA_EMP_TMOVPROENT P"))
    << " where P.BDCODEMP = " << prEmp << " and P.BDCHAVE >= " << prChave << " order by P.BDCODEMP, P.BDCHAVE)";
  FLimiteLote->CommandText(q.Texto());
  const int wQtd = FLimiteLote->CampoInteiro("BDQTD");
  const int wUltima = FLimiteLote->CampoInteiro("BDULTIMA");
  FLimiteLote->EmptyDataSetDao();
  l.Lido = true;
  // GarantaProdutos compares these limits with the document asked for, so they must describe
  // exactly what the dataset is about to hold.
  l.Emp = prEmp;
  l.Ini = prChave;
  // Fewer lines than a batch: every key from prChave. Otherwise up to the last key read, whose
  // document is read whole.
  l.AteOFim = wQtd < wLinhas || wUltima == std::numeric_limits<int>::max();
  l.Fim = wUltima + 1;
  wDao->CommandText(ConsultaProdutos(prSaida, l).Texto());
  wDao->SetIndexFieldNamesProperty("BDCODEMP;BDREFLAN;BDCHAVE;BDPREFIXONAT;BDORDEMPRO");
}

void TDaoSQL::GarantaProdutos(bool prSaida, int prEmp, int prChave) {
  TDAOFactory* wDao = prSaida ? static_cast<TDAOFactory*>(FDaoLanProdutosSAI) : FDaoLanProdutos;
  const TLoteProdutos& l = FLoteProdutos[prSaida ? 1 : 0];
  // In these cases the dataset was opened empty by GetLancProdutos or was not created, and there
  // are no lines to fetch.
  if (!wDao || FNaoExporta || FEmpresas.empty()) return;
  // Nothing is read while the document is inside the batch already loaded: with keys 100 to 240 in
  // memory, 180 returns at once and 241 reads anew.
  if (l.Lido && l.Emp == prEmp && prChave >= l.Ini && (l.AteOFim || prChave < l.Fim)) return;
  // The new batch starts at the document asked for. Documents taken in ascending key order share
  // each batch, whereas going back to a lower key or changing company reads again.
  LeLoteProdutos(prSaida, prEmp, prChave);
}

void TDaoSQL::GetLancProdutos() {
  // The lowest integer as the start, so that the first batch begins at the company's first key,
  // whatever it is.
  const int wPrimeiraChave = std::numeric_limits<int>::min();
  if (FExportar == 0 || FExportar == 1) {
    FDaoLanProdutos = TOKA_EMP_TMOVPROENTMGR::CreateMGR(this, false, false, false);
    FLoteProdutos[0] = TLoteProdutos();
    // Opens once without limits, and the text itself gives no row: "first 0" when product lines
    // are not exported, or the false company condition.
    if (FNaoExporta || FEmpresas.empty()) {
      FDaoLanProdutos->CommandText(ConsultaProdutos(false, FLoteProdutos[0]).Texto());
      FDaoLanProdutos->SetIndexFieldNamesProperty("BDCODEMP;BDREFLAN;BDCHAVE;BDPREFIXONAT;BDORDEMPRO");
    } else {
      // Loads the start of the first company only. The lines of other documents come as
      // GarantaProdutos is called for them.
      LeLoteProdutos(false, FEmpresas.front(), wPrimeiraChave);
    }
  }
  if (FExportar == 0 || FExportar == 2) {
    FDaoLanProdutosSAI = TOKA_EMP_TMOVPROSAIMGR::CreateMGR(this, false, false, false, false);
    FLoteProdutos[1] = TLoteProdutos();
    // The same choice as for entries, with the limits kept in position 1, so that the two
    // directions advance independently.
    if (FNaoExporta || FEmpresas.empty()) {
      FDaoLanProdutosSAI->CommandText(ConsultaProdutos(true, FLoteProdutos[1]).Texto());
      FDaoLanProdutosSAI->SetIndexFieldNamesProperty("BDCODEMP;BDREFLAN;BDCHAVE;BDPREFIXONAT;BDORDEMPRO");
    } else {
      LeLoteProdutos(true, FEmpresas.front(), wPrimeiraChave);
    }
  }
}

void TDaoSQL::GetLancREG85() {
  if (FExportar != 0 && FExportar != 2) return;
  FOKA_EMP_TMOVSAIEXP = TOKA_EMP_TMOVSAIEXPMGR::CreateMgr(this, false, false);
  // The exit is joined only for its reference, since the export row is filtered by period through
  // it.
  TTextoSQL w(
      "select X.BDCODEMP, X.BDCHAVE, X.BDCODPAIS, X.BDCODTER, X.BDNUMDECLARACAO, X.BDDATADECLARACAO, X.BDNUMREGISTRO, "
      "X.BDDATAREGISTRO, X.BDNUMCONHECIMENTO, X.BDDATACONHECIMENTO, X.BDNATEXP, X.BDDATAEXP, X.BDRELACIONAMENTO, "
      "X.BDORDEMDOCCARGA, X.BDORDEM from OKA_EMP_TMOVSAIEXP X join OKA_EMP_TMOVSAI A "
      "on (A.BDCODEMP = X.BDCODEMP and A.BDCHAVE = X.BDCHAVE) where A.BDREFLAN between ");
  w << RefIni() << " and " << RefFim() << " and " << CondicaoEmpresa("X.BDCODEMP");
  FOKA_EMP_TMOVSAIEXP->CommandText(w.Texto());
  FOKA_EMP_TMOVSAIEXP->SetIndexFieldNamesProperty("BDCODEMP;BDCHAVE;BDORDEM");
  // On each exit row only that exit's export data.
  Liga(FDaoLanSAI, FOKA_EMP_TMOVSAIEXP, "BDCODEMP;BDCHAVE");
}

void TDaoSQL::GetLancCTR() {
  if (FExportar != 0 && FExportar != 2) return;
  FDaoLancCTR = TOKA_EMP_TMOVSAICARTRMGR::CreateMgr(this, false, false, false);
  // It starts from the exits with left joins, so an exit without rows in N still gives one row,
  // with the columns of N null. TD is the party of each note and TR the sender of the exit; here
  // the view has the party's state itself, so TTERCEIRO is not joined as it is for
  // VW_TTERCEIRO_SIMPLES.
  TTextoSQL w(
      "select N.BDCODEMP, A.BDREFLAN, N.BDCHAVE, N.BDORDEM, N.BDNRNOTA, N.BDMODELNOTA, N.BDSERIENOTA, N.BDDATAEMI, "
      "N.BDVALTOT, N.BDVALMERC, N.BDQTDVOL, N.BDPESOBRUTO, N.BDPESOLIQUI, N.BDCODTER as BDDESTINATARIO, "
      "R.BDREMETENTE, R.BDCIFFOB, TD.BDCODTER as BDCODTER_DEST, TD.BDCGCTER as BDCGCTER_DEST, "
      "TD.BDIETER as BDIETER_DEST, UD.BDSIGLAUF as BDSIGLAUF_DEST, TR.BDCODTER as BDCODTER_REM, "
      "TR.BDCGCTER as BDCGCTER_REM, TR.BDIETER as BDIETER_REM, UR.BDSIGLAUF as BDSIGLAUF_REM "
      "from OKA_EMP_TMOVSAI A "
      "left join OKA_EMP_TMOVSAICARTR N on (N.BDCODEMP = A.BDCODEMP and N.BDCHAVE = A.BDCHAVE) "
      "left join OKA_EMP_TMOVSAICTR R on (R.BDCODEMP = A.BDCODEMP and R.BDCHAVE = A.BDCHAVE) "
      "left join VW_TTERCEIRO TD on (TD.BDCODTER = N.BDCODTER) left join TCIDADE CD on (CD.BDCODCID = TD.BDCODCID) "
      "left join TUF UD on (UD.BDCODUF = coalesce(CD.BDCODUF, TD.BDCODUF)) "
      "left join VW_TTERCEIRO TR on (TR.BDCODTER = R.BDREMETENTE) left join TCIDADE CR on (CR.BDCODCID = TR.BDCODCID) "
      "left join TUF UR on (UR.BDCODUF = coalesce(CR.BDCODUF, TR.BDCODUF)) where A.BDREFLAN between ");
  w << RefIni() << " and " << RefFim() << " and " << CondicaoEmpresa("A.BDCODEMP");
  FDaoLancCTR->CommandText(w.Texto());
  FDaoLancCTR->SetIndexFieldNamesProperty("BDCODEMP;BDREFLAN;BDCHAVE");
}

void TDaoSQL::GetLancTelecomunicacao() {
  if (FExportar != 0 && FExportar != 2) return;
  FOKA_EMP_TMOVTELCONV = TOKA_EMP_TMOVSAITELCONVMGR::CreateMgr(this, false);
  // One row per line of the models 21 and 22. The party of the line is named BDCODTERLINHA so as
  // not to collide with that of the document, and the terminal is cut to its first 10 characters.
  TTextoSQL w(
      "select A.BDCODEMP, A.BDCHAVE, A.BDCODTER, A.BDDATAEMISSAO as DATA, A.BDMODELO, M.BDMODELOSTR, A.BDSERIE, "
      "A.BDSUBSERIE, A.BDNUMDOCFIM, A.BDEMITENTE, A.BDCODSITNF, A.BDREFLAN, L.BDQUANTIDADE, L.BDVLRSER, "
      "L.BDVLRDESC, L.BDBASEICMS, L.BDALIQICMS, L.BDTIPORECEITA, L.BDORDEMTEL, L.BDCODPROD, "
      "substring(L.BDCODTERMINAL from 1 for 10) as BDCODTERMINAL, L.BDCNPJDESTINO, L.BDCODTER as BDCODTERLINHA "
      "from OKA_EMP_TMOVSAI A join OKA_EMP_TMOVSAITELCONV L on (L.BDCODEMP = A.BDCODEMP and L.BDCHAVE = A.BDCHAVE) "
      "left join OKA_BASE_TTABMODELOLAN M on (M.BDMODELO = A.BDMODELO) where A.BDMODELO in (21, 22) and "
      "A.BDREFLAN between ");
  w << RefIni() << " and " << RefFim() << " and " << CondicaoEmpresa("A.BDCODEMP");
  FOKA_EMP_TMOVTELCONV->CommandText(w.Texto());
  FOKA_EMP_TMOVTELCONV->SetIndexFieldNamesProperty("BDCODEMP;BDREFLAN;BDCHAVE");
}

void TDaoSQL::GetLancAliquotasComunicacao() {
  if (FExportar != 0 && FExportar != 2) return;
  FAliquotasComunicacao = TSQLMGR::CreateMgr(this);
  // With each row the item's value and exempt amount: what the value holds beyond its rows goes
  // with one of its rates.
  TTextoSQL w(
      "select V.BDCODEMP, A.BDREFLAN, V.BDCHAVE, V.BDORDEM, V.BDORDEMICMS, coalesce(V.BDALIQICMS, 0) as BDALIQICMS, "
      "coalesce(V.BDBASEICMS, 0) as BDBASEICMS, coalesce(V.BDBASEREDICMS, 0) as BDBASEREDICMS, "
      "coalesce(V.BDVLRICMS, 0) as BDVLRICMS, coalesce(V.BDISENTASICMS, 0) as BDISENTASICMS, "
      "coalesce(V.BDOUTRASICMS, 0) as BDOUTRASICMS, coalesce(I.BDVLRCONTAB, 0) as BDVLRCONTAB, "
      "coalesce(I.BDISENTASICMS, 0) as BDISENTASITEM "
      "from OKA_EMP_TMOVSAI A join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = A.BDCODEMP and I.BDCHAVE = A.BDCHAVE) "
      "join OKA_EMP_TMOVSAIVARALIQ V on (V.BDCODEMP = I.BDCODEMP and V.BDCHAVE = I.BDCHAVE and V.BDORDEM = I.BDORDEM) "
      "where A.BDMODELO in (21, 22) and A.BDREFLAN between ");
  w << RefIni() << " and " << RefFim() << " and " << CondicaoEmpresa("A.BDCODEMP");
  FAliquotasComunicacao->CommandText(w.Texto());
  // The order keeps the rows of an item together, by BDORDEMICMS, so that the item's change can be
  // noticed while reading.
  FAliquotasComunicacao->SetIndexFieldNamesProperty("BDCODEMP;BDREFLAN;BDCHAVE;BDORDEM;BDORDEMICMS");
}

void TDaoSQL::GetLancGRF() {
  // One text for both directions, with the same column names, so that entries and exits are read
  // alike.
  const auto wMonta = [&](bool prSaida) {
    TTextoSQL w(
        "select A.BDCODEMP, A.BDREFLAN, A.BDCHAVE, G.BDCODTERTRANS, G.BDCODTERENT, G.BDCODTERSAI, G.BDCODUF1, "
        "G.BDCODUF2, G.BDCODUF3, G.BDMODFRETE, G.BDMODTRANS, G.BDPLACA1, G.BDPLACA2, G.BDPLACA3, "
        "U1.BDSIGLAUF as BDSIGLAUF1, U2.BDSIGLAUF as BDSIGLAUF2, U3.BDSIGLAUF as BDSIGLAUF3, "
        "TE.BDCGCTER as BDCGCTERENT, TE.BDIETER as BDIETERENT, UE.BDSIGLAUF as BDSIGLAUFENT, "
        "TS.BDCGCTER as BDCGCTERSAI, TS.BDIETER as BDIETERSAI, US.BDSIGLAUF as BDSIGLAUFSAI, "
        "TT.BDCGCTER as BDCGCTERTRANS, TT.BDIETER as BDIETERTRANS, UT.BDSIGLAUF as BDSIGLAUFTRANS from ");
    w << (prSaida ? TTextoSQL("OKA_EMP_TMOVSAI A join OKA_EMP_TMOVSAIGRF G")
                  : TTextoSQL("OKA_EMP_TMOVENT A join OKA_EMP_TMOVENTGRF G"));
    // Party, carrier and states are left joins because any of them can be absent from the freight
    // data. The join with G is an inner one, so a document without freight data gives no row.
    w << " on (G.BDCODEMP = A.BDCODEMP and G.BDCHAVE = A.BDCHAVE) "
         "left join TUF U1 on (U1.BDCODUF = G.BDCODUF1) left join TUF U2 on (U2.BDCODUF = G.BDCODUF2) "
         "left join TUF U3 on (U3.BDCODUF = G.BDCODUF3) "
         "left join VW_TTERCEIRO TE on (TE.BDCODTER = G.BDCODTERENT) left join TCIDADE CE on (CE.BDCODCID = TE.BDCODCID) "
         "left join TUF UE on (UE.BDCODUF = coalesce(CE.BDCODUF, TE.BDCODUF)) "
         "left join VW_TTERCEIRO TS on (TS.BDCODTER = G.BDCODTERSAI) left join TCIDADE CS on (CS.BDCODCID = TS.BDCODCID) "
         "left join TUF US on (US.BDCODUF = coalesce(CS.BDCODUF, TS.BDCODUF)) "
         "left join VW_TTERCEIRO TT on (TT.BDCODTER = G.BDCODTERTRANS) "
         "left join TCIDADE CT on (CT.BDCODCID = TT.BDCODCID) left join TUF UT on (UT.BDCODUF = coalesce(CT.BDCODUF, TT.BDCODUF)) "
         "where A.BDREFLAN between "
      << RefIni() << " and " << RefFim() << " and " << CondicaoEmpresa("A.BDCODEMP");
    return w;
  };
  // Unlike the exit-only readings before it, this one serves both directions, each with its own
  // dataset.
  if (FExportar == 0 || FExportar == 1) {
    FOKA_EMP_TMOVENTGRF = TOKA_EMP_TMOVENTGRFMGR::CreateMgr(this, false);
    FOKA_EMP_TMOVENTGRF->CommandText(wMonta(false).Texto());
    FOKA_EMP_TMOVENTGRF->SetIndexFieldNamesProperty("BDCODEMP;BDREFLAN;BDCHAVE");
  }
  if (FExportar == 0 || FExportar == 2) {
    FOKA_EMP_TMOVSAIGRF = TOKA_EMP_TMOVSAIGRFMGR::CreateMgr(this, false);
    FOKA_EMP_TMOVSAIGRF->CommandText(wMonta(true).Texto());
    FOKA_EMP_TMOVSAIGRF->SetIndexFieldNamesProperty("BDCODEMP;BDREFLAN;BDCHAVE");
  }
}

// ---- link switches -----------------------------------------------------------------------------

void TDaoSQL::GetLancProMasterField50() {
  // The rows of register 50 are split by CFOP, so the product lines follow the CFOP as well: a
  // note with 5102 and 5405 shows on each row only its own lines. This takes the lines away from
  // FDaoLan, if they followed it.
  Liga(FDaoLan50ENT, FDaoLanProdutos, "BDCODEMP;BDREFLAN;BDCHAVE;BDPREFIXONAT");
  // Freight data belongs to the whole document and has no CFOP, so it is linked by the key alone.
  Liga(FDaoLan50ENT, FOKA_EMP_TMOVENTGRF, "BDCODEMP;BDREFLAN;BDCHAVE");
}

void TDaoSQL::GetLancProMasterField50SAI() {
  // Needs the exits of GetLancamentos50 and the details of GetLancamentos already opened; if one
  // of them is null, Liga leaves the links as they were.
  Liga(FDaoLan50SAI, FDaoLanProdutosSAI, "BDCODEMP;BDREFLAN;BDCHAVE;BDPREFIXONAT");
  Liga(FDaoLan50SAI, FOKA_EMP_TMOVSAIGRF, "BDCODEMP;BDREFLAN;BDCHAVE");
}

void TDaoSQL::GetLancProMasterFieldDemais() {
  // Here the CFOP is left out, so each row sees all the product lines of its document. The call
  // undoes the link of GetLancProMasterField50, and the last of the two to be called is the one
  // that holds.
  Liga(FDaoLan, FDaoLanProdutos, "BDCODEMP;BDREFLAN;BDCHAVE");
  Liga(FDaoLan, FOKA_EMP_TMOVENTGRF, "BDCODEMP;BDREFLAN;BDCHAVE");
}

void TDaoSQL::GetLancProMasterFieldDemaisSAI() {
  // The counterpart of GetLancProMasterField50SAI, for the item rows of exits. Entries and exits
  // have separate details, so one direction can be switched without the other.
  Liga(FDaoLanSAI, FDaoLanProdutosSAI, "BDCODEMP;BDREFLAN;BDCHAVE");
  Liga(FDaoLanSAI, FOKA_EMP_TMOVSAIGRF, "BDCODEMP;BDREFLAN;BDCHAVE");
}

// ---- readings ----------------------------------------------------------------------------------

void TDaoSQL::GetReducaoZ() {
  FOKA_EMP_TREDZ = TOKA_EMP_TREDZMGR::CreateMGR(this, false, false, false);
  // BDVLRISS is the sum of the reduced bases when it is not zero, otherwise that of the full
  // bases: reduced 0 and 0 with full 100 and 50 give 150, while reduced 80 and 0 give 80. Without
  // rate rows it is 0.
  TTextoSQL w(
      "select R.BDORDEMMAQ, R.BDCODEMP, R.BDCHAVE, R.BDDATAREDZ, R.BDCODTIPO, R.BDPOSCRO, R.BDNUMCOO, R.BDNUMCUPINI, "
      "R.BDNUMCUPFIN, R.BDPOSCRZ, R.BDVALVENBRU, R.BDVALGTFINAL, Q.BDNRMAQ, Q.BDSERIEMAQ, Q.BDTIPOMAQ, Q.BDVALGTINI, "
      "R.BDNAOINCIDICMS, R.BDSTICMS, R.BDISENTASICMS, R.BDISSQN, R.BDALIQISSQN, R.BDISENTASISS, R.BDNAOINCIDISS, "
      "R.BDVALOPNFISCAIS, R.BDVALCANCOPNFISCAIS, R.BDVALACREOPNFISCAIS, R.BDVALDESCOPNFISCAIS, R.BDVALIOF, "
      "R.BDVALCANCICMS, R.BDVALACREICMS, R.BDVALDESCICMS, R.BDVALCANCISSQN, R.BDVALACREISSQN, R.BDVALDESCISSQN, "
      "R.BDREFLAN, coalesce((select case when sum(S.BDBASEREDISS) <> 0 then sum(S.BDBASEREDISS) "
      "else sum(S.BDBASEISS) end from OKA_EMP_TREDZVARALIQISS S where S.BDCODEMP = R.BDCODEMP and "
      "S.BDCHAVE = R.BDCHAVE), 0) as BDVLRISS from OKA_EMP_TREDZ R "
      "left join OKA_BASE_TCADMAQMRC Q on (Q.BDCODEMP = R.BDCODEMP and Q.BDORDEMMAQ = R.BDORDEMMAQ) "
      "where R.BDDATAREDZ between ");
  // The reductions are taken by their day, both ends included, and not by BDREFLAN.
  w.Data(FDataIni) << " and ";
  w.Data(FDataFim) << " and " << CondicaoEmpresa("R.BDCODEMP");
  FOKA_EMP_TREDZ->CommandText(w.Texto());
  FOKA_EMP_TREDZ->SetIndexFieldNamesProperty("BDCODEMP;BDCHAVE");
  // Without reductions the rate rows are neither created nor read.
  if (FOKA_EMP_TREDZ->IsEmpty()) return;
  // Must come before GetLanc60, which links the dataset created here.
  GetLanRedZAliquotas();
  GetLanc60();
}

void TDaoSQL::GetLanRedZAliquotas() {
  FOKA_EMP_TREDZVARALIQ = TOKA_EMP_TREDZVARALIQMGR::CreateMgr(this, false, false, false, false);
  // The same dates and companies as the reductions, so each rate row has its master in the other
  // dataset.
  TTextoSQL w(
      "select V.BDCODEMP, V.BDCHAVE, V.BDORDEMICMS, V.BDBASEICMS, V.BDREDBCICMS, V.BDBASEREDICMS, V.BDALIQICMS, "
      "V.BDVLRICMS, V.BDISENTASICMS, V.BDOUTRASICMS from OKA_EMP_TREDZ R join OKA_EMP_TREDZVARALIQ V "
      "on (V.BDCODEMP = R.BDCODEMP and V.BDCHAVE = R.BDCHAVE) where R.BDDATAREDZ between ");
  w.Data(FDataIni) << " and ";
  w.Data(FDataFim) << " and " << CondicaoEmpresa("R.BDCODEMP");
  FOKA_EMP_TREDZVARALIQ->CommandText(w.Texto());
  FOKA_EMP_TREDZVARALIQ->SetIndexFieldNamesProperty("BDCODEMP;BDCHAVE;BDORDEMICMS");
  // On each reduction only its own rates are seen.
  Liga(FOKA_EMP_TREDZ, FOKA_EMP_TREDZVARALIQ, "BDCODEMP;BDCHAVE");
}

void TDaoSQL::GetLanc60() {
  // Sets the same columns on the link made by GetLanRedZAliquotas; Liga does not add it a second
  // time.
  if (FExportar == 0 || FExportar == 2) Liga(FOKA_EMP_TREDZ, FOKA_EMP_TREDZVARALIQ, "BDCODEMP;BDCHAVE");
}

// ---- states and inventory ----------------------------------------------------------------------

void TDaoSQL::GetEstado(bool prGerarArquivoUF) {
  FEstado = TUfMGR::CreateMgr(this, false);
  // The state manager is set to the first reference of the period.
  FEstado->SetCompentencia(RefIni());
  // Without files by state the dataset opens with its columns and no row, so it can still be read.
  if (!prGerarArquivoUF) {
    FEstado->CommandText("select BDCODUF, BDSIGLAUF, BDNOMEUF from TUF where 1 = 0");
    return;
  }
  // The union brings each state once, even when it occurs in entries and exits: entries from SP
  // and MG with exits to SP give MG and SP. The inner join with the state leaves out parties
  // without one, since there would be no state to generate for.
  TTextoSQL w(
      "select U.BDCODUF, U.BDSIGLAUF from OKA_EMP_TMOVENT A join VW_TTERCEIRO_SIMPLES T on (T.BDCODTER = A.BDCODTER) "
      "left join TCIDADE C on (C.BDCODCID = T.BDCODCID) join TTERCEIRO TU on (TU.BDCODTER = T.BDCODTER) "
      "join TUF U on (U.BDCODUF = coalesce(C.BDCODUF, TU.BDCODUF)) where A.BDREFLAN between ");
  w << RefIni() << " and " << RefFim() << " and " << CondicaoEmpresa("A.BDCODEMP")
    << " union select U.BDCODUF, U.BDSIGLAUF from OKA_EMP_TMOVSAI A join VW_TTERCEIRO_SIMPLES T "
       "on (T.BDCODTER = A.BDCODTER) left join TCIDADE C on (C.BDCODCID = T.BDCODCID) "
       "join TTERCEIRO TU on (TU.BDCODTER = T.BDCODTER) join TUF U on (U.BDCODUF = coalesce(C.BDCODUF, TU.BDCODUF)) "
       "where A.BDREFLAN between "
    << RefIni() << " and " << RefFim() << " and " << CondicaoEmpresa("A.BDCODEMP");
  FEstado->CommandText(w.Texto());
  // One order for the whole run, so that the files of the states come out alike run after run.
  FEstado->SetIndexFieldNamesProperty("BDSIGLAUF");
}

void TDaoSQL::GetLancInventario() {
  FOKA_EMP_TMOVINVDBMGR = TOKA_EMP_TMOVINVMGR::CreateMGR(this, false, false, false);
  // The current reference applies to the manager, while the rows are chosen further down by the
  // reference of FDataInv.
  FOKA_EMP_TMOVINVDBMGR->SetCompentencia(TAmbiente::GetReferenciaAtual());
  // BDVLRTOTALINV comes as a constant 0, not as quantity times price. The product code is turned
  // into text to match the registry, and the left join keeps an item whose product is not there.
  TTextoSQL w(
      "select V.BDCODEMP, V.BDCHAVE, V.BDCODPROD, V.BDREFINV, V.BDQTDINV, V.BDVLRUNITINV, V.BDCODPOSSE, V.BDCODTER, "
      "V.BDVLRITEMIR, V.BDBASEICMS, V.BDVLRICMS, V.BDCODCSTICMS, 0 as BDVLRTOTALINV, P.BDCODSAIDA, P.BDDESCPROD, "
      "T.BDCGCTER, T.BDIETER, U.BDSIGLAUF from OKA_EMP_TMOVINV V "
      "left join TCADPRO_VINC P on (P.BDCODEMP = V.BDCODEMP and P.BDCODPROD = cast(V.BDCODPROD as varchar(60))) "
      "left join VW_TTERCEIRO T on (T.BDCODTER = V.BDCODTER) left join TCIDADE C on (C.BDCODCID = T.BDCODCID) "
      "left join TUF U on (U.BDCODUF = coalesce(C.BDCODUF, T.BDCODUF)) where ");
  // Without an inventory date the query is false and the dataset opens empty; with one, only the
  // inventory of that reference comes.
  if (FDataInv.IsEmpty())
    w << "1 = 0";
  else
    w << "V.BDREFINV = " << DateToRef(FDataInv) << " and " << CondicaoEmpresa("V.BDCODEMP");
  FOKA_EMP_TMOVINVDBMGR->CommandText(w.Texto());
  FOKA_EMP_TMOVINVDBMGR->SetIndexFieldNamesProperty("BDCODEMP;BDCHAVE");
}

// ---- export operations -------------------------------------------------------------------------

TOKA_EMP_TMOVEXPMGR* TDaoSQL::GetLancREG85MovExp(int prCodEmp, int prRef, int prDiaFim, int prDiaIni) {
  // Each call discards the dataset of the one before, so a pointer kept from an earlier call is no
  // longer valid. The new one belongs to this object and the caller must not delete it.
  delete FOKA_EMP_TMOVEXP;
  FOKA_EMP_TMOVEXP = TOKA_EMP_TMOVEXPMGR::CreateMgr(this, false);
  // The reference is the year followed by two digits of month: 202403 gives 2024 and 3.
  const int wAno = prRef / 100, wMes = prRef % 100;
  // BDCHAVELANSAI is the key on the note or, when that is null, the key of the exit found by
  // BDCHAVENFE. The exit is a left join, so a note that matches none stays, with the key it had.
  TTextoSQL w(
      "select N.BDCODEMP, O.BDCHAVE, coalesce(N.BDCHAVELANSAI, A.BDCHAVE) as BDCHAVELANSAI, O.BDNUMDECLARACAO, O.BDDATADECLARACAO, O.BDNATEXP, "
      "O.BDNUMREGISTRO, O.BDDATAREGISTRO, O.BDNUMCONHECIMENTO, O.BDDATACONHECIMENTO, O.BDORDEMDOCCARGA, O.BDCODPAIS, "
      "O.BDDATAEXP, A.BDNUMDOCINI, A.BDDATAEMISSAO, A.BDMODELO, M.BDMODELOSTR, A.BDSERIE, O.BDRELACIONAMENTO, "
      "P.BDCODSPED from OKA_EMP_TMOVEXP O "
      "join OKA_EMP_TMOVEXPNFSAI N on (N.BDCODEMP = O.BDCODEMP and N.BDCHAVE = O.BDCHAVE) "
      // A note read from a file names its exit by the access key only.
      "left join OKA_EMP_TMOVSAI A on (A.BDCODEMP = N.BDCODEMP and (A.BDCHAVE = N.BDCHAVELANSAI or "
      "(N.BDCHAVELANSAI is null and A.BDCHAVENFE = N.BDCHAVENFE))) "
      "left join OKA_BASE_TTABMODELOLAN M on (M.BDMODELO = A.BDMODELO) "
      "left join TPAIS P on (P.BDCODPAIS = O.BDCODPAIS) where N.BDCODEMP = ");
  w << prCodEmp << " and O.BDDATAEXP between ";
  // The last day comes before the first in the parameters, and here they are put in order. Both
  // days are included and must exist in that month.
  w.Data(EncodeDate(wAno, wMes, prDiaIni)) << " and ";
  // An exit with several notes in the same export comes out as one row. The notes themselves are
  // read by GetLancREG86MovExp.
  w.Data(EncodeDate(wAno, wMes, prDiaFim))
      << " group by N.BDCODEMP, O.BDCHAVE, coalesce(N.BDCHAVELANSAI, A.BDCHAVE), O.BDNUMDECLARACAO, O.BDDATADECLARACAO, O.BDNATEXP, "
         "O.BDNUMREGISTRO, O.BDDATAREGISTRO, O.BDNUMCONHECIMENTO, O.BDDATACONHECIMENTO, O.BDORDEMDOCCARGA, "
         "O.BDCODPAIS, O.BDDATAEXP, A.BDNUMDOCINI, A.BDDATAEMISSAO, A.BDMODELO, M.BDMODELOSTR, A.BDSERIE, "
         "O.BDRELACIONAMENTO, P.BDCODSPED";
  FOKA_EMP_TMOVEXP->CommandText(w.Texto());
  FOKA_EMP_TMOVEXP->SetIndexFieldNamesProperty("BDCODEMP;BDCHAVELANSAI");
  return FOKA_EMP_TMOVEXP;
}

TOKA_EMP_TMOVEXPNFSAIMGR* TDaoSQL::GetLancREG86MovExp(int prCodEmp, int prChave, int prChaveLan) {
  // As in GetLancREG85MovExp, the previous dataset is destroyed and the one returned holds until
  // the next call.
  delete FOKA_EMP_TMOVEXPNFSAI;
  FOKA_EMP_TMOVEXPNFSAI = TOKA_EMP_TMOVEXPNFSAIMGR::CreateMgr(this, true);
  // The exit's date, model and series get names of their own so as not to collide with the columns
  // of N.*. The product joins the note to the exit's lines, so a product on two lines of the exit
  // gives two rows for the same note.
  TTextoSQL w(
      "select N.*, A.BDNUMDOCINI, A.BDDATAEMISSAO as BDDATAEMISSAOLAN, A.BDMODELO as BDMODELOLAN, M.BDMODELOSTR, "
      "A.BDSERIE as BDSERIELAN, P.BDQTDITEM, P.BDVLRITEM, P.BDORDEMPRO, A.BDCODTER, T.BDCGCTER, T.BDIETER, "
      "U.BDSIGLAUF from OKA_EMP_TMOVEXPNFSAI N "
      "join OKA_EMP_TMOVSAI A on (A.BDCODEMP = N.BDCODEMP and (A.BDCHAVE = N.BDCHAVELANSAI or "
      "(N.BDCHAVELANSAI is null and A.BDCHAVENFE = N.BDCHAVENFE))) "
      "left join VW_TTERCEIRO_SIMPLES T on (T.BDCODTER = A.BDCODTER) left join TCIDADE C on (C.BDCODCID = T.BDCODCID) "
      "left join TTERCEIRO TU on (TU.BDCODTER = T.BDCODTER) left join TUF U on (U.BDCODUF = coalesce(C.BDCODUF, TU.BDCODUF)) "
      "left join OKA_BASE_TTABMODELOLAN M on (M.BDMODELO = A.BDMODELO) "
      "join OKA_EMP_TMOVPROSAI P on (P.BDCODEMP = A.BDCODEMP and P.BDCHAVE = A.BDCHAVE and "
      "P.BDCODPROD = N.BDCODPROD) where N.BDCODEMP = ");
  // The key is tested on the exit and not on BDCHAVELANSAI, so a note tied only by the access key
  // is found too. The cancelled exit, situation 2, is left out, and a null situation counts as 0
  // and stays.
  w << prCodEmp << " and N.BDCHAVE = " << prChave << " and A.BDCHAVE = " << prChaveLan
    << " and coalesce(A.BDCODSITNF, 0) <> 2";
  FOKA_EMP_TMOVEXPNFSAI->CommandText(w.Texto());
  FOKA_EMP_TMOVEXPNFSAI->SetIndexFieldNamesProperty("BDORDEM");
  return FOKA_EMP_TMOVEXPNFSAI;
}

}  // namespace escrita
