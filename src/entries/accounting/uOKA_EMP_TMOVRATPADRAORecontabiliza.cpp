// Re-accounting of apportionment lines over a period: the fiscal rows with unbalanced lines, the
// period's line query of each kind, the posting of every line under the configuration the plan
// exchange gives and the rewrite of the line's plan and key.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "entries/accounting/uOKA_EMP_TMOVRATPADRAO.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/VerificaoDataServico.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ConfContasOnlineTroca.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uRatPadraoRecontab {

// A column absent from the result and a null one both read as 0, so the same field names can be
// asked of the query of any kind without a test at each call.
int Inteiro(TDAOFactory& d, const char* prCampo) {
  TField* f = d.FindField(prCampo);
  return f && !f->IsNull() ? static_cast<int>(f->AsVariant().AsInt64Def()) : 0;
}
// A date of the complement: dd/mm/yyyy, empty without a date.
std::string TextoData(TDAOFactory& d, const char* prCampo) {
  // Day number zero is taken as no date, so the history text gets an empty string instead of the
  // calendar's base date.
  const TDateTime w = d.CampoData(prCampo);
  return w.Value > 0 ? DateToStr(w) : std::string();
}
// A value of the complement with two decimals and a comma.
std::string TextoValor(TDAOFactory& d, const char* prCampo) {
  TField* f = d.FindField(prCampo);
  // An absent or null column gives empty text, while a stored zero is still formatted as a value;
  // the two stay distinguishable in the history.
  if (!f || f->IsNull()) return {};
  return FormatFloat("0.00", f->AsCurrency());
}

// The nature as first digit, point, digits 2 to 4, hyphen, digits 5 to 7 (5102001 -> 5.102-001).
std::string NaturezaFormatada(int prNatureza) {
  // Positions count from 1: 5102001 splits into 5, 102 and 001. The point and the hyphen are added
  // whatever the length, so a nature of 0 does not come out empty; this is why the *CFOP entry
  // tests the column's text before calling here.
  const std::string n = std::to_string(prNatureza);
  return Copy(n, 1, 1) + "." + Copy(n, 2, 3) + "-" + Copy(n, 5, 3);
}
std::string CondicaoPagamento(int prCondicao) {
  // Any code other than 0 and 1 gives Outras, negative ones included. A caller that wants a blank
  // for unknown codes has to limit the range itself, as the *CONDICAO entry does.
  switch (prCondicao) {
    case 0: return "Vista";
    case 1: return "Prazo";
    default: return "Outras";
  }
}

// A date of the statements ('yyyy-mm-dd').
std::string DataSQL(TDateTime prData) {
  // The literal comes from TTextoSQL, the writer the delete script also uses for its dates, so
  // both cut the period with the same date form.
  TTextoSQL w;
  w.Data(prData);
  return w.Texto();
}

// " and <coluna> NOT IN(...)" for the keys, in groups the database accepts.
std::string ChavesExcluidas(const std::string& prColuna, const std::vector<int>& prChaves) {
  // 2500 keys give three lists of 1000, 1000 and 500, joined by "and", so a key in any list is
  // excluded. With no keys the loop does not run and the text stays empty, which avoids an invalid
  // "NOT IN()".
  constexpr size_t cGrupo = 1000;
  std::string w;
  for (size_t i = 0; i < prChaves.size(); i += cGrupo) {
    w += "        and " + prColuna + " NOT IN(";
    for (size_t j = i; j < std::min(prChaves.size(), i + cGrupo); ++j) {
      // The comparison is with the group's first index, not with zero; otherwise the second and
      // later groups would open with a comma.
      if (j > i) w += ",";
      w += std::to_string(prChaves[j]);
    }
    w += ") ";
  }
  return w;
}

// The debit (or credit) of a line: its value when the line has an account on that side.
std::string Lado(const char* prColuna) {
  // Null accounts and null values count as 0, so they cannot turn the comparison of the sides into
  // null. A line of 100 with debit account 10 and credit account 0 adds 100 to the debit sum and 0
  // to the credit sum; a line with both accounts adds 100 to each and cannot unbalance its item.
  return std::string("SUM(IIF(COALESCE(") + prColuna + ", 0) > 0, COALESCE(bdVALOR, 0), 0))";
}

}  // namespace uRatPadraoRecontab

// The movement table named by the derived manager decides the kind. Entries and exits share one
// because they share a query layout. A table not listed here becomes trrOutro, for which the
// balance check, the delete script and ReContabiliza all return without doing anything, so a new
// manager must be added here to take part.
TOKA_EMP_TMOVRATPADRAOMGR::TTipoRateioRecontab TOKA_EMP_TMOVRATPADRAOMGR::GetTipoRecontabilizacao() const {
  const std::string m = GetTableNameMovimento();
  if (m == "OKA_EMP_TMOVENT" || m == "OKA_EMP_TMOVSAI") return trrNota;
  if (m == "OKA_EMP_TMOVSER") return trrServico;
  if (m == "OKA_EMP_TREDZ") return trrReducaoZ;
  if (m == "OKA_EMP_TMOVDEMAISDOC_F100") return trrDemaisDocumentos;
  return trrOutro;
}

// Gives one row per apportionment line with its document, participant and city. Each branch
// aliases its own columns to common names such as BDDTEMISSAO and BDNUMDOCINI, so ReContabiliza
// reads the rows of every kind alike. There is no ORDER BY because GetChavesDesbalanceadas wraps
// the text as a subselect; ReContabiliza appends its own order.
std::string TOKA_EMP_TMOVRATPADRAOMGR::GetSQLLinhasRecontabilizacao(int prEmpresa, TDateTime prDataInicial,
                                                                   TDateTime prDataFinal,
                                                                   const std::vector<int>& prExcluidas) const {
  using namespace uRatPadraoRecontab;
  const TTipoRateioRecontab wTipo = GetTipoRecontabilizacao();
  // Table and column names below come from the program (the kind's own), never from input.
  const std::string m = GetTableNameMovimento();
  const std::string wEmpresa = std::to_string(prEmpresa);
  std::string w;
  if (wTipo == trrDemaisDocumentos) {
    // Other documents have no item table, so the lines join straight to the document key. The
    // inner join on the document type drops types flagged as not accounted; a null or empty flag
    // counts as accounted.
    w = "select rat.*, mov.BDCODTER, mov.BDDT_OPER BDDTEMISSAO, mov.BDNUMDOC BDNUMDOCINI, mov.BDVL_OPER, "
        "mov.BDREFLAN, mov.BDDATALAN, mov.BDCONDPGTO BDCONDPGTODOC, scp.BDCODEMPSCP, ter.BDNOMETER, "
        "ter.BDAPELIDOTER, ter.BDCGCTER, cid.BDNOMCID "
        "from OKA_EMP_TMOVDEMAISDOC_F100 mov "
        "join OKA_EMP_TMOVRATDEMDOC rat on (rat.BDCODEMP = mov.BDCODEMP and rat.BDCHAVE = mov.BDCHAVE) "
        "join OKA_BASE_TCADTIPODEMDOC tip on (tip.BDCODTIPODOC = mov.BDCODTIPODOC) "
        "left join TEMPRESAS_SCP scp on (scp.BDCODEMP = mov.BDCODEMP and scp.BDCODSCP = mov.BDCODSCP and "
        "scp.BDREFEMP = mov.BDREFSOC) "
        "left join VW_TTERCEIRO ter on (ter.BDCODTER = mov.BDCODTER) "
        "left join TCIDADE cid on (cid.BDCODCID = ter.BDCODCID) "
        "where mov.BDCODEMP = " + wEmpresa + " and COALESCE(tip.BDNAOCONTABILIZA, 'FALSE') IN ('FALSE', '') ";
    // This branch returns before the shared tail, so it has to add the exclusions itself. BETWEEN
    // needs two ends, so an open final date is replaced by a fixed upper bound.
    w += ChavesExcluidas("mov.BDCHAVE", prExcluidas);
    // Both dates always apply to other documents.
    w += " and mov.BDDT_OPER between " + DataSQL(prDataInicial) + " and " +
         DataSQL(prDataFinal.Value > 0 ? prDataFinal : TDateTime(2958465.0));
    return w;
  }
  if (wTipo == trrReducaoZ) {
    // The per-CFOP order is also aliased to BDORDEM, the name the balance query groups by. The
    // participant and the SCP come from the per-CFOP row v, not from the reading itself.
    w = "select rat.*, rat.BDORDEMVARCFOP BDORDEM, v.BDCODTER, mov.BDNUMCUPINI BDNUMDOCINI, mov.BDNUMCUPFIN "
        "BDNUMDOCFIM, mov.BDVALVENBRU BDVALORNOTA, m.BDESPECIE, m.BDSERIE, mov.BDREFLAN, mov.BDDATAREDZ "
        "BDDTEMISSAOHIST, mov.BDDATAREDZ BDDTEMISSAO, m.BDNRMAQ, mov.BDNUMCUPINI, mov.BDNUMCUPFIN, mov.BDPOSCRZ, "
        "scp.BDCODEMPSCP, ter.BDNOMETER, ter.BDAPELIDOTER, ter.BDCGCTER, cid.BDNOMCID "
        "from OKA_EMP_TREDZ mov "
        "join OKA_EMP_TREDZVARCFOP v on (v.BDCODEMP = mov.BDCODEMP and v.BDCHAVE = mov.BDCHAVE) "
        "join OKA_BASE_TCADMAQMRC m on (m.BDCODEMP = mov.BDCODEMP and m.BDORDEMMAQ = mov.BDORDEMMAQ) "
        "join OKA_EMP_TMOVRATREDZVARCFOP rat on (rat.BDCODEMP = v.BDCODEMP and rat.BDCHAVE = v.BDCHAVE and "
        "rat.BDORDEMVARCFOP = v.BDORDEMVARCFOP) "
        "left join TEMPRESAS_SCP scp on (scp.BDCODEMP = v.BDCODEMP and scp.BDCODSCP = v.BDCODSCP and "
        "scp.BDREFEMP = v.BDREFSOC) ";
  } else {
    const bool wServico = wTipo == trrServico;
    w = "select rat.*, mov.BDCODTER, mov.BDCODEMPREENDIMENTO, mov.BDNUMDOCINI, mov.BDNUMDOCFIM, mov.BDVALORNOTA, "
        "mov.BDCHAVENFE, mov.BDESPECIE, mov.BDSERIE, mov.BDREFLAN, mov.BDCODSITNF, ";
    // Services get typed nulls in place of the model and issuer columns, so the result keeps the
    // same column names and the history complement can ask for them in every kind.
    w += wServico ? "CAST(NULL AS VARCHAR(10)) BDMODELO, CAST(NULL AS VARCHAR(10)) BDEMITENTE, "
                  : "mov.BDMODELO, mov.BDEMITENTE, ";
    // Entries carry only an entry date and exits only an exit date; the other one is a typed null,
    // and services have both null.
    w += m == "OKA_EMP_TMOVENT"   ? "mov.BDDATAENTRADAENT, CAST(NULL AS DATE) BDDATASAIDA, "
         : m == "OKA_EMP_TMOVSAI" ? "CAST(NULL AS DATE) BDDATAENTRADAENT, mov.BDDATASAIDA, "
                                  : "CAST(NULL AS DATE) BDDATAENTRADAENT, CAST(NULL AS DATE) BDDATASAIDA, ";
    // BDDTEMISSAOHIST serves the history text only. The posting date is BDDTEMISSAO, taken from
    // GetCampoData, and for entries that is the entry date, not the date of issue.
    w += wServico ? TVerificaoDataServico::GetSQLCampoDataServico("mov") + " BDDTEMISSAOHIST, mov.BDTIPLAN, "
                  : std::string("mov.BDDATAEMISSAO BDDTEMISSAOHIST, ");
    // The join needs the item order as well as the key: a note with 3 items of 2 lines each gives
    // 6 rows, while joining on the key alone would pair every item with every line and give 18.
    // The date expression aliased here is the one that filters the period below, so a line's
    // posting date lies inside the period asked for.
    w += GetCampoData() + " BDDTEMISSAO, obs.BDNOMEOBS, scp.BDCODEMPSCP, ter.BDNOMETER, ter.BDAPELIDOTER, "
                          "ter.BDCGCTER, cid.BDNOMCID from " + m + " mov join " + GetTableNameItens() +
         " itens on (itens.BDCODEMP = mov.BDCODEMP and itens.BDCHAVE = mov.BDCHAVE) join " + GetTableNameLinhas() +
         " rat on (rat.BDCODEMP = itens.BDCODEMP and rat.BDCHAVE = itens.BDCHAVE and itens.bdordem = rat.bdordem) "
         "left join OKA_BASE_TOBSERVACAO obs on (obs.BDCODOBS = itens.BDCODOBS) "
         "left join TEMPRESAS_SCP scp on (scp.BDCODEMP = itens.BDCODEMP and scp.BDCODSCP = itens.BDCODSCP and "
         "scp.BDREFEMP = itens.BDREFSOC) ";
  }
  // The participant alias has to follow the branch above: Redução Z takes BDCODTER from v, the
  // others from the document. The "where" opened here is what the following conditions extend with
  // "and".
  w += std::string("left join VW_TTERCEIRO ter on (ter.BDCODTER = ") + (wTipo == trrReducaoZ ? "v" : "mov") +
       ".BDCODTER) left join TCIDADE cid on (cid.BDCODCID = ter.BDCODCID) where mov.bdcodemp = " + wEmpresa;
  if (wTipo != trrReducaoZ) w += " and " + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("mov");
  w += ChavesExcluidas("mov.BDCHAVE", prExcluidas);
  w += " and " + GetCampoData() + " >= " + DataSQL(prDataInicial);
  // A final date of zero leaves the period open, with only the lower bound applied.
  if (prDataFinal.Value > 0) w += " and " + GetCampoData() + " <= " + DataSQL(prDataFinal);
  return w;
}

// Sums the debit and credit of each item over the unfiltered line query and returns (key, item
// order) for those that differ. Debit 100 against credits 60 and 30 is returned, as 100 differs
// from 90; against 60 and 40 it is not. Other documents are summed per document and carry 0 as the
// order.
std::vector<std::pair<int, int>> TOKA_EMP_TMOVRATPADRAOMGR::GetChavesDesbalanceadas(int prEmpresa,
                                                                                  TDateTime prDataInicial,
                                                                                  TDateTime prDataFinal) {
  using namespace uRatPadraoRecontab;
  if (GetTipoRecontabilizacao() == trrOutro) return {};
  const bool wDemDoc = GetTipoRecontabilizacao() == trrDemaisDocumentos;
  // A line counts on a side when it has an account there: the lines store 0 for a side without one.
  const std::string w = std::string(wDemDoc ? "SELECT bdCODEMP, bdCHAVE, 0, " : "SELECT bdCODEMP, bdCHAVE, bdORDEM, ") +
                        Lado("bdDEB") + " bdDEB, " + Lado("bdCRED") + " bdCRED FROM ( " +
                        GetSQLLinhasRecontabilizacao(prEmpresa, prDataInicial, prDataFinal, {}) + ") " +
                        (wDemDoc ? "GROUP BY bdCODEMP, bdCHAVE " : "GROUP BY bdCODEMP, bdCHAVE, bdORDEM ") +
                        "HAVING " + Lado("bdDEB") + " <> " + Lado("bdCRED") + " ORDER BY 2, 3";
  // Rows are read by position: index 1 is the key and index 2 the item order, so the select list
  // above must keep its sequence.
  std::vector<std::pair<int, int>> r;
  for (const auto& l : Conexao().ConsultaSQL(w))
    r.emplace_back(static_cast<int>(l[1].AsInt64Def()), static_cast<int>(l[2].AsInt64Def()));
  return r;
}

namespace uRatPadraoRecontab {
// One unbalanced item excludes its whole fiscal row, so the pairs are reduced to distinct keys in
// order of first appearance: (10,1), (10,3), (12,2) gives 10, 12.
std::vector<int> Chaves(const std::vector<std::pair<int, int>>& prDesbalanceadas) {
  std::vector<int> w;
  for (const auto& [k, o] : prDesbalanceadas)
    if (std::find(w.begin(), w.end(), k) == w.end()) w.push_back(k);
  return w;
}
}  // namespace uRatPadraoRecontab

// Turns the dataset's current row into the pairs of mark and text used for the line's history. It
// has to run after the dataset is on the row and before ContabilizaLinha. A mark of the kind is
// added even when its text is empty.
void TOKA_EMP_TMOVRATPADRAOMGR::SetArrayComplementoHistoricoRecontabilizacao(TDAOFactory& d) {
  using namespace uRatPadraoRecontab;
  // The list is a member that outlives the row, so the marks of the previous line must go first.
  FArrayComplemento.clear();
  auto Add = [this](const char* k, std::string v) { FArrayComplemento.emplace_back(k, std::move(v)); };
  const TTipoRateioRecontab wTipo = GetTipoRecontabilizacao();
  if (wTipo == trrDemaisDocumentos) {
    Add("*VLRNF", TextoValor(d, "BDVL_OPER"));
    Add("*NRDOC", d.CampoTexto("BDNUMDOCINI"));
    // Other documents have a single number, which fills both ends of the number range.
    Add("*NRDOCATE", d.CampoTexto("BDNUMDOCINI"));
    Add("*DATAENTRADA", TextoData(d, "BDDATALAN"));
  } else {
    Add("*VLRNF", TextoValor(d, "BDVALORNOTA"));
    Add("*CHAVENF", d.CampoTexto("BDCHAVENFE"));
    Add("*NRDOCATE", d.CampoTexto("BDNUMDOCFIM"));
    Add("*NRDOC", d.CampoTexto("BDNUMDOCINI"));
    Add("*ESPECIE", d.CampoTexto("BDESPECIE"));
    Add("*SERIE", d.CampoTexto("BDSERIE"));
    Add("*MODELO", d.CampoTexto("BDMODELO"));
    Add("*EMITENTE", d.CampoTexto("BDEMITENTE"));
    Add("*SITUACAO", d.CampoTexto("BDCODSITNF"));
    Add("*DATAEMISSAO", TextoData(d, "BDDTEMISSAOHIST"));
    Add("*DATASAIDA", TextoData(d, "BDDATASAIDA"));
    Add("*DATAENTRADA", TextoData(d, "BDDATAENTRADAENT"));
    Add("*OBSNF", d.CampoTexto("BDNOMEOBS"));
    Add("*CFOP", d.CampoTexto("BDCODNAT").empty() ? std::string() : NaturezaFormatada(Inteiro(d, "BDCODNAT")));
  }
  std::string wCondicao;
  // The field is read directly because Inteiro would turn a null into 0, which means Vista. Null
  // and codes outside 0 to 2 leave the text blank instead of falling into Outras.
  if (TField* f = d.FindField("BDCONDPGTO"); f && !f->IsNull()) {
    const int c = f->AsInteger();
    if (c >= 0 && c <= 2) wCondicao = CondicaoPagamento(c);
  }
  Add("*CONDICAO", wCondicao);
  const int wRef = Inteiro(d, "BDREFLAN");
  // The reference is year times 100 plus month: 202403 gives 24 hundredths-free parts 3 and 2024,
  // so *REF is 03/2024, *MES is 3 without the leading zero and *ANO is 2024. Zero or less leaves
  // the three blank.
  Add("*REF", wRef > 0 ? FormatFloat("00", static_cast<double>(wRef % 100)) + "/" + std::to_string(wRef / 100) : std::string());
  Add("*MES", wRef > 0 ? std::to_string(wRef % 100) : std::string());
  Add("*ANO", wRef > 0 ? std::to_string(wRef / 100) : std::string());
  Add("*APELIDOPART", d.CampoTexto("BDAPELIDOTER"));
  Add("*NOMEPART", d.CampoTexto("BDNOMETER"));
  Add("*CNPJPART", d.CampoTexto("BDCGCTER"));
  Add("*NOMCIDPART", d.CampoTexto("BDNOMCID"));
  if (wTipo == trrReducaoZ) {
    Add("*NECF", d.CampoTexto("BDNRMAQ"));
    Add("*CFINI", d.CampoTexto("BDNUMCUPINI"));
    Add("*CFFIM", d.CampoTexto("BDNUMCUPFIN"));
    Add("*REZD", d.CampoTexto("BDPOSCRZ"));
  }
}

// Builds the update that moves one line to the new plan and key, and hands it to the posting
// manager instead of running it here. The values come from prNova, the row's identity from l.
void TOKA_EMP_TMOVRATPADRAOMGR::SetTrocaPlanoContas(const TOKA_EMP_TMOVRATPADRAO& l, const TConf_Online_Lista& prNova,
                                                    TContabilizacaoMGR& prContab) const {
  const TTipoRateioRecontab wTipo = GetTipoRecontabilizacao();
  TTextoSQL w(" UPDATE ");
  w.Identificador(GetTableNameLinhas());
  w << " SET bdCODPLANOONLINE = " << prNova.wPlanoOnline << ",      bdCHAVEONLINE = " << prNova.wChaveConfig
    << " WHERE bdCODEMP = " << l.BDCODEMP << "   AND bdCHAVE = " << l.BDCHAVE;
  // The item column is part of the key only where the kind has items. For Redução Z it is
  // BDORDEMVARCFOP, the column ReContabiliza loaded into l.BDORDEM, so name and value match.
  if (wTipo != trrDemaisDocumentos && !GetCampoOrdem().empty()) {
    w << "   AND ";
    w.Identificador(GetCampoOrdem());
    w << " = " << l.BDORDEM;
  }
  w << "   AND bdORDEMRAT = " << l.BDORDEMRAT;
  prContab.AddInsert_Adicional(w.Texto());
}

// Returns, without executing it, one delete for the posting links of the period's lines. The
// exists subquery walks from document to item to line and is tied to each link row by company,
// key, item order where there is one, and line number.
std::vector<std::string> TOKA_EMP_TMOVRATPADRAOMGR::GetScriptDeleteIntermediarios(TDateTime prDataInicial,
                                                                                  TDateTime prDataFinal,
                                                                                  int /*prPlanoNovo*/, int prEmpresa) {
  // A kind the re-accounting does not post again keeps its links.
  if (GetTipoRecontabilizacao() == trrOutro) return {};
  // This is the same balance test ReContabiliza makes, run separately. The two agree on the
  // skipped rows only while the lines stay unchanged between the calls; otherwise a row could lose
  // its links without being posted again.
  const std::vector<int> wExcluidas =
      uRatPadraoRecontab::Chaves(GetChavesDesbalanceadas(prEmpresa, prDataInicial, prDataFinal));
  const std::string wOrdem = GetCampoOrdem();
  // A manager with no item table, or whose item table is the movement itself, gets no item join.
  const bool wItens = !GetTableNameItens().empty() && GetTableNameItens() != GetTableNameMovimento();
  // The item order can be compared only when the alias itens exists in the statement, so both
  // conditions are required.
  const bool wComOrdem = !wOrdem.empty() && wItens;
  TTextoSQL w("delete from ");
  w.Identificador(GetTableNameVinculo());
  w << " tol  where exists(  select mov.bdcodemp,mov.bdchave  from ";
  w.Identificador(GetTableNameMovimento());
  w << " mov ";
  if (wItens) {
    w << " join ";
    w.Identificador(GetTableNameItens());
    w << " itens on (itens.bdcodemp = mov.bdcodemp and itens.bdchave = mov.bdchave) ";
  }
  w << " join ";
  w.Identificador(GetTableNameLinhas());
  w << " rat on (rat.bdcodemp = mov.bdcodemp and rat.bdchave = mov.bdchave";
  if (wComOrdem) {
    w << " and itens.";
    w.Identificador(wOrdem);
    w << " = rat.";
    w.Identificador(wOrdem);
  }
  w << ")  where mov.bdcodemp = " << prEmpresa << "       and ";
  w.Identificador(GetCampoData());
  w << " >= ";
  w.Data(prDataInicial);
  if (prDataFinal.Value > 0) {
    w << "       and ";
    w.Identificador(GetCampoData());
    w << " <= ";
    w.Data(prDataFinal);
  }
  // The rows the re-accounting skips as unbalanced keep their postings.
  std::string wTexto = w.Texto() + uRatPadraoRecontab::ChavesExcluidas("mov.bdchave", wExcluidas);
  // The writer is restarted because the exclusions are plain text placed between two parts. The
  // tail holds the parenthesis that closes the exists, so the exclusions fall inside the subquery,
  // where the alias mov is visible.
  w = TTextoSQL();
  w << " and tol.bdCODEMP = rat.bdCODEMP and rat.bdCHAVE = tol.bdCHAVELAN and ";
  if (wComOrdem) {
    w << " tol.";
    w.Identificador(wOrdem);
    w << " = rat.";
    w.Identificador(wOrdem);
    w << " and ";
  }
  w << " tol.bdORDEMRAT = rat.bdORDEMRAT  ) ";
  return {wTexto + w.Texto()};
}

// Reads the period's lines in order and, for each, loads the manager's fields, looks up the
// configuration that replaces the old one, posts the line and queues the update of its plan and
// key. Problems with single rows go to prLista and the loop goes on. A missing list or posting
// manager throws before anything is read.
void TOKA_EMP_TMOVRATPADRAOMGR::ReContabiliza(TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo,
                                              int prEmpresa, TInconsistencias_KVT* prLista,
                                              const TContextoRecontabilizacao& prContexto) {
  using namespace uRatPadraoRecontab;
  if (!prLista) throw Exception("Recontabilização de rateios sem a lista de inconsistências.");
  if (!prContexto.Contabilizacao) throw Exception("Recontabilização de rateios sem o mecanismo de contabilização.");
  if (GetTipoRecontabilizacao() == trrOutro) return;
  TContabilizacaoMGR& wContab = *prContexto.Contabilizacao;
  std::unique_ptr<TGORT_BASE_TINTCONFCONTASONLINEMGR> wConvPropria;
  TGORT_BASE_TINTCONFCONTASONLINEMGR* wConv = prContexto.ConfiguracaoDePara;
  // A conversion manager supplied by the context is only borrowed. Without one, a local one is
  // created and lives until the method ends; wConv itself never owns.
  if (!wConv) {
    wConvPropria = std::make_unique<TGORT_BASE_TINTCONFCONTASONLINEMGR>(nullptr, &Conexao());
    wConv = wConvPropria.get();
  }
  const TTipoRateioRecontab wTipo = GetTipoRecontabilizacao();

  // Fiscal rows with an unbalanced item: reported per item and skipped whole.
  const auto wDesbalanceadas = GetChavesDesbalanceadas(prEmpresa, prDataInicial, prDataFinal);
  // There is one message per unbalanced item, so a fiscal row with two such items is reported
  // twice under the same key.
  for (const auto& [k, o] : wDesbalanceadas)
    prLista->Add_Atencao("Lançamento chave: " + std::to_string(k) + " - " +
                         "Os valores de débito e crédito dos multiplos lançamentos não conferem!");
  const std::vector<int> wExcluidas = Chaves(wDesbalanceadas);

  std::unique_ptr<TSQLMGR> d(TSQLMGR::CreateMgr(nullptr));
  d->SetConexao(&Conexao());
  // By fiscal row, item (the per-CFOP line of Redução Z) and line.
  const char* wOrdem = wTipo == trrDemaisDocumentos ? " order by rat.BDCODEMP, rat.BDCHAVE, rat.BDORDEMRAT"
                       : wTipo == trrReducaoZ ? " order by rat.BDCODEMP, rat.BDCHAVE, rat.BDORDEMVARCFOP, rat.BDORDEMRAT"
                                              : " order by rat.BDCODEMP, rat.BDCHAVE, rat.BDORDEM, rat.BDORDEMRAT";
  // Receives the excluded keys, so unbalanced rows never enter the loop. The order is appended
  // here because the shared query has none.
  d->CommandText(GetSQLLinhasRecontabilizacao(prEmpresa, prDataInicial, prDataFinal, wExcluidas) + wOrdem);

  // The loop overwrites these members for each line, as the posting reads its context from the
  // manager. They are kept here so that the caller finds its own document again afterwards.
  const int wEmpresaAntes = FEmpresa;
  const int wChaveAntes = FChave;
  const TDateTime wDataAntes = FDataLan;
  const int wParticipanteAntes = FParticipante;
  TfrStatusProcesso* wStatus = prContexto.Status;
  if (wStatus) {
    wStatus->setSecondaryMaxProgress(d->RecordCount());
    wStatus->setSecondaryStatusProgress(0);
  }
  int wPosicao = 0;
  try {
    for (d->First(); !d->Eof(); d->Next()) {
      if (wStatus) {
        // A run cancelled half-way is an error, so that none of it is written.
        if (wStatus->getCancel()) {
          prLista->Add_Erro("Recontabilização cancelada pelo usuário: " + GetDescricaoClasseRecontabiliza() +
                            " não foi recontabilizado.");
          // Leaving by break lets the restore after the loop run. Lines handled before this point
          // were already passed to the posting manager, so the error in prLista is what marks the
          // run as failed.
          break;
        }
        wStatus->setSecondaryStatusProgress(++wPosicao);
      }
      // A new object for each row, so a null BDVALOR leaves the default value and not that of the
      // line before.
      TOKA_EMP_TMOVRATPADRAO l;
      l.BDCODEMP = Inteiro(*d, "BDCODEMP");
      l.BDCHAVE = Inteiro(*d, "BDCHAVE");
      l.BDORDEM = Inteiro(*d, wTipo == trrReducaoZ ? "BDORDEMVARCFOP" : "BDORDEM");
      l.BDORDEMRAT = Inteiro(*d, "BDORDEMRAT");
      l.BDCODPLANOONLINE = Inteiro(*d, "BDCODPLANOONLINE");
      l.BDCHAVEONLINE = Inteiro(*d, "BDCHAVEONLINE");
      if (TField* f = d->FindField("BDVALOR"); f && !f->IsNull()) l.BDVALOR = f->AsCurrency();
      l.bddeb = Inteiro(*d, "BDDEB");
      l.BDCRED = Inteiro(*d, "BDCRED");
      l.BDHIST = Inteiro(*d, "BDHIST");
      l.BDCOMP = d->CampoTexto("BDCOMP");
      l.BDCODNAT = Inteiro(*d, "BDCODNAT");
      l.BDCONDPGTO = Inteiro(*d, "BDCONDPGTO");
      l.BDCODSCP = Inteiro(*d, "BDCODSCP");
      l.BDREFSOC = Inteiro(*d, "BDREFSOC");

      // These members must be set before the complement, the configuration lookup and the posting,
      // which work on the current document; the lookup takes FDataLan directly.
      FEmpresa = l.BDCODEMP;
      FChave = l.BDCHAVE;
      FParticipante = Inteiro(*d, "BDCODTER");
      FDataLan = d->CampoData("BDDTEMISSAO");
      // A Redução Z reading is identified by its last coupon number, the other kinds by the first
      // document number.
      FDocumento = d->CampoTexto(wTipo == trrReducaoZ ? "BDNUMDOCFIM" : "BDNUMDOCINI");
      SetArrayComplementoHistoricoRecontabilizacao(*d);

      const TConf_Online_Lista wNova = wConv->GetConfiguracaoDePara(l.BDCODPLANOONLINE, l.BDCHAVEONLINE, FDataLan);
      // Either number below 1 means there is no replacement. The line is then neither posted nor
      // rewritten, but the loop continues, so a single run lists every missing configuration.
      if (wNova.wPlanoOnline < 1 || wNova.wChaveConfig < 1) {
        const int wPlano = l.BDCODPLANOONLINE == prPlanoNovo ? l.BDCODPLANOONLINE : prPlanoNovo;
        prLista->Add_Erro("Chave: " + std::to_string(l.BDCHAVEONLINE) +
                          " não configurada no plano de contabilização: " + std::to_string(wPlano) +
                          ", verifique no plano de trocas utilizado no aba Online" + "\\Escrita fiscal" +
                          "\\Individual" + "\\Natureza" + "\\" + CondicaoPagamento(l.BDCONDPGTO) + "\\" +
                          NaturezaFormatada(l.BDCODNAT));
      } else {
        // Called with the key of the line as read, ahead of the posting that uses its cost
        // centres. A manager without an item column passes 0 as the order.
        FiltraDaoCC(l.BDCODEMP, l.BDCHAVE, GetCampoOrdem().empty() ? 0 : l.BDORDEM, l.BDORDEMRAT);
        // The line is posted under the configuration of the new plan (its history and complement).
        TOKA_EMP_TMOVRATPADRAO wNovaLinha = l;
        // The new plan and key go into a copy; l keeps the row as it was read and is what
        // SetTrocaPlanoContas receives.
        wNovaLinha.BDCODPLANOONLINE = wNova.wPlanoOnline;
        wNovaLinha.BDCHAVEONLINE = wNova.wChaveConfig;
        ContabilizaLinha(wNovaLinha, wContab);
        SetTrocaPlanoContas(l, wNova, wContab);
      }
      // Complement and document number belong to one line only and are emptied before the next,
      // also when the line was reported as an error.
      FArrayComplemento.clear();
      FDocumento.clear();
    }
  } catch (...) {
    // Any failure must leave the manager on the caller's document, so the members are put back
    // before the exception goes on.
    FEmpresa = wEmpresaAntes;
    FChave = wChaveAntes;
    FDataLan = wDataAntes;
    FParticipante = wParticipanteAntes;
    FArrayComplemento.clear();
    FDocumento.clear();
    throw;
  }
  // The same restore for the normal end and for a cancelled run. The complement and document
  // number need no clearing here, as each completed pass has already done it.
  FEmpresa = wEmpresaAntes;
  FChave = wChaveAntes;
  FDataLan = wDataAntes;
  FParticipante = wParticipanteAntes;
}

}  // namespace escrita
