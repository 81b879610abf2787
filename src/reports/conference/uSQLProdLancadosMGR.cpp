#include "reports/conference/uSQLProdLancadosMGR.h"

#include <map>
#include <memory>

#include "platform/kvt/VerificaoDataServico.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/conference/uSQLRelConfValores.h"

namespace escrita {

namespace SQLProdLancadosMGR_ {

const char* const cProdN2 = "numeric(18,2)";
const char* const cProdN4 = "numeric(18,4)";

// A column of a union: its name, its type in every member and its value where a member gives none.
struct TProdColunaUniao {
  const char* Nome;
  const char* Tipo;
  const char* Padrao;
};

// The screen columns of model 1, in order.
const std::vector<TProdColunaUniao> cProdColunasMod1{
    {"BDCODEMP", "integer", "null"},          {"BDNUMDOCINI", "varchar(60)", "null"},
    {"BDCONSUFINAL", "varchar(3)", "null"},   {"BDDATALANCAMENTO", "date", "null"},
    {"BDVLRCONTAB", cProdN2, "0"},                 {"BDDESCONTONOTA", cProdN2, "0"},
    {"BDFRETEMOV", cProdN2, "0"},                  {"BDVLRICMS_UF_DEST", cProdN2, "0"},
    {"BDCODNAT", "integer", "null"},          {"BDCODPROD", "varchar(60)", "null"},
    {"BDDESCPROD", "varchar(200)", "null"},   {"BDTIPOPROD", "integer", "null"},
    {"BDNCMPROD", "varchar(20)", "null"},     {"BDVLRITEM", cProdN2, "0"},
    {"BDFRETEPROD", cProdN2, "0"},                 {"BDQTDITEM", cProdN4, "0"},
    {"BDAPEUNIMED", "varchar(20)", "null"},   {"BDBCICMS", cProdN2, "0"},
    {"BDVLRICMS", cProdN2, "0"},                   {"BDBCST", cProdN2, "0"},
    {"BDVLRST", cProdN2, "0"},                     {"BDBCFCPSTRET", cProdN2, "0"},
    {"BDALIQFCPSTRET", cProdN4, "0"},              {"BDVLRFCPSTRET", cProdN2, "0"},
    {"BDBCICMSEFET", cProdN2, "0"},                {"BDALIQICMSEFET", cProdN4, "0"},
    {"BDVLRICMSEFET", cProdN2, "0"},               {"BDBCICMSSTRET", cProdN2, "0"},
    {"BDALIQIMCSSTRET", cProdN4, "0"},             {"BDVLRICMSSTRET", cProdN2, "0"},
    {"BDBCFCPRETIDO", cProdN2, "0"},               {"BDALIQFCPRETIDO", cProdN4, "0"},
    {"BDFCPRETIDO", cProdN2, "0"},                 {"BDBCFCP", cProdN2, "0"},
    {"BDALQFCP", cProdN4, "0"},                    {"BDVLRFCP", cProdN2, "0"},
    {"BDVLRABATNT", cProdN2, "0"},                 {"BDALIQCREDPRESUMIDO", cProdN4, "0"},
    {"BDVLRCREDPRESUMIDO", cProdN2, "0"},          {"BDMOVIMENTO", "varchar(30)", "null"},
    {"BDDESCSITNF", "varchar(100)", "''"},    {"BDVLRPEDAGIO", cProdN2, "0"},
    {"BDCODCEST", "varchar(20)", "null"},     {"BDUNICOD", "integer", "null"},
    {"BDNOMCID", "varchar(100)", "null"},     {"BDSIGLAUF", "varchar(2)", "null"},
    {"BDVLRICMSORI", cProdN2, "null"}};

// The product columns a goods line takes from its product line of the same name.
const std::vector<const char*> cProdColunasLinha{
    "BDBCFCPSTRET", "BDALIQFCPSTRET", "BDVLRFCPSTRET", "BDBCICMSEFET", "BDALIQICMSEFET", "BDVLRICMSEFET",
    "BDBCICMSSTRET", "BDALIQIMCSSTRET", "BDVLRICMSSTRET", "BDBCFCPRETIDO", "BDALIQFCPRETIDO", "BDFCPRETIDO",
    "BDBCFCP", "BDALQFCP", "BDVLRFCP", "BDVLRABATNT", "BDALIQCREDPRESUMIDO", "BDVLRCREDPRESUMIDO", "BDBCST",
    "BDVLRST", "BDBCICMS", "BDVLRICMS", "BDQTDITEM", "BDVLRITEM"};

using TProdValores = std::map<std::string, std::string>;

// One member of a union: the select list of the columns in order, each cast to its type.
std::string ProdMembro(const std::vector<TProdColunaUniao>& prColunas, const TProdValores& prValores, const std::string& prFrom) {
  std::string w = "select ";
  bool wPrimeiro = true;
  for (const auto& c : prColunas) {
    const auto it = prValores.find(c.Nome);
    const std::string v = it == prValores.end() ? c.Padrao : it->second;
    w += std::string(wPrimeiro ? "" : ", ") + "cast(" + v + " as " + c.Tipo + ") " + c.Nome;
    wPrimeiro = false;
  }
  return w + " " + prFrom;
}

// The product link, its unit and CEST, joined on prProduto (an integer product code column).
std::string ProdJuncaoLink(const std::string& prTipo, const std::string& prEmpresa, const std::string& prProduto) {
  return " " + prTipo + " join TCADPRO_VINC v on (v.bdcodemp = " + prEmpresa + " and v.bdcodprod = " + prProduto +
         ") left join TUNIDADEMEDIDA un on (un.BDCODUNIMED = v.BDCODUNIMED) left join TCEST ce on (ce.BDCODCEST = "
         "v.BDCODCEST) ";
}

// The values of the product link.
void ProdValoresLink(TProdValores& prV) {
  prV["BDCODPROD"] = "coalesce(nullif(trim(v.BDCODSAIDA), ''), cast(v.BDCODPROD as varchar(60)))";
  prV["BDDESCPROD"] = "v.BDDESCPROD";
  prV["BDNCMPROD"] = "v.BDNCMPROD";
  prV["BDAPEUNIMED"] = "un.BDAPEUNIMED";
  prV["BDCODCEST"] = "ce.BDCLASSCEST";
  prV["BDUNICOD"] = "v.BDCODPROD";
}

// The union columns of model 3: model 1's and the document and accounting columns it adds.
const std::vector<TProdColunaUniao>& ProdColunasMod3() {
  static const std::vector<TProdColunaUniao> w = [] {
    std::vector<TProdColunaUniao> c = cProdColunasMod1;
    for (const TProdColunaUniao& x : std::vector<TProdColunaUniao>{{"BDESPECIE", "varchar(10)", "null"},
                                                                {"BDSERIE", "varchar(10)", "null"},
                                                                {"BDDATAMOVIMENTO", "date", "null"},
                                                                {"BDVLRPROD", cProdN2, "0"},
                                                                {"BDVLRIPI", cProdN2, "0"},
                                                                {"BDVLRDESC", cProdN2, "0"},
                                                                {"BDVLRDESPACESSORIA", cProdN2, "0"},
                                                                {"BDBCPIS", cProdN2, "0"},
                                                                {"BDVLRPIS", cProdN2, "0"}})
      c.push_back(x);
    return c;
  }();
  return w;
}

// A member of model 1 or of model 3 (whose product value and movement date default to model 1's
// item value and posting date).
std::string ProdMembroModelo(int prModelo, TProdValores prV, const std::string& prFrom) {
  if (prModelo != 3) return ProdMembro(cProdColunasMod1, prV, prFrom);
  if (!prV.count("BDVLRPROD") && prV.count("BDVLRITEM")) prV["BDVLRPROD"] = prV["BDVLRITEM"];
  if (!prV.count("BDDATAMOVIMENTO")) prV["BDDATAMOVIMENTO"] = prV["BDDATALANCAMENTO"];
  return ProdMembro(ProdColunasMod3(), prV, prFrom);
}

// A note's total shared by its fiscal lines: line value ÷ note value × total, rounded, the rounding
// remainder on the line of the highest order; a note of no value puts the whole total on that line.
std::string ProdRateio(const std::string& prTotal, const std::string& prSoma) {
  return "IIF(aux.BDVALORNOTA > 0, ROUND(i.BDVLRCONTAB * coalesce(" + prTotal + ", 0) / aux.BDVALORNOTA, 2) + "
         "IIF(i.BDORDEM = rat.BDORDEMMAX, coalesce(" + prTotal + ", 0) - rat." + prSoma +
         ", 0), IIF(i.BDORDEM = rat.BDORDEMMAX, coalesce(" + prTotal + ", 0), 0))";
}

// The models of documents without product lines (utility, communication, transport).
const char* const cProdModelosSemLinhas = "(6, 7, 8, 9, 10, 11, 21, 22, 26, 27, 57, 63, 67)";

bool ProdMarcado(const TCheckBox_Padrao_KVT* prCaixa) { return prCaixa && prCaixa->Checked(); }

std::string ProdJuntar(const std::vector<std::string>& prPartes, const std::string& prSep) {
  std::string w;
  for (const auto& p : prPartes) w += (w.empty() ? "" : prSep) + p;
  return w;
}

}  // namespace SQLProdLancadosMGR_

using namespace SQLProdLancadosMGR_;

// ---- Life ------------------------------------------------------------------------------------

TSQLProdLancadosMGR* TSQLProdLancadosMGR::CreateMgr(TComponent* prOwner) {
  auto* w = CriaDAO<TSQLProdLancadosMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
  w->SetDadosRelatorio(new TSQLRelConfValores(w));
  return w;
}

bool TSQLProdLancadosMGR::Inicializa() {
  TSQLMGR::Inicializa();
  FSitNota.clear();
  FDadosRelatorio = nullptr;
  FListaSQL = nullptr;
  FMatrizFilial = false;
  return true;
}

TSQLProdLancadosMGR::~TSQLProdLancadosMGR() {
  delete FDadosRelatorio;
  delete FListaSQL;
}

void TSQLProdLancadosMGR::SetDadosRelatorio(TSQLRelConfValores* prValor) {
  if (prValor == FDadosRelatorio) return;
  delete FDadosRelatorio;
  FDadosRelatorio = prValor;
}

// ---- Fragments -------------------------------------------------------------------------------

std::string TSQLProdLancadosMGR::GetDescMovimento(const std::string& prMovimento) {
  return " " + QuotedStr(prMovimento) + " BDMOVIMENTO ";
}

std::string TSQLProdLancadosMGR::GetDescMOVSERVICO(int prTipLan) {
  if (prTipLan == 0) return GetDescMovimento("Serviço Emitido");
  if (prTipLan == 1) return GetDescMovimento("Serviço Recebido");
  return GetDescMovimento("Serviço");
}

std::string TSQLProdLancadosMGR::GetTipoLancamento() const {
  const TComboBox* t = FDadosRelatorio->GetTipLan();
  const int i = t ? t->ItemIndex() : 0;
  if (i == 1) return " and (aux.BDTIPLAN = 0)";
  if (i == 2) return " and (aux.BDTIPLAN = 1)";
  return std::string();
}

std::string TSQLProdLancadosMGR::WhereEmpresa() const {
  const std::string c = FDadosRelatorio->GetWhereEmpresa("AUX.");
  return c.empty() ? std::string() : " and " + c;
}

std::string TSQLProdLancadosMGR::CondSituacao(const std::vector<int>& prCodigos, const std::string& prAlias) const {
  if (prCodigos.empty()) return std::string();
  std::string w;
  for (int c : prCodigos) w += (w.empty() ? "" : ", ") + std::to_string(c);
  return " and " + prAlias + ".BDCODSITNF in (" + w + ")";
}

void TSQLProdLancadosMGR::Uniao() {
  if (FListaSQL->GetCount() > 0) FListaSQL->SetLinha("union all");
}

// ---- Model 1 -----------------------------------------------------------------------------------

void TSQLProdLancadosMGR::SetSQLMod1Entrada(const std::string& prWhereEmp) { SetSQLMod1Nota(false, prWhereEmp); }
void TSQLProdLancadosMGR::SetSQLMod1Saida(const std::string& prWhereEmp) { SetSQLMod1Nota(true, prWhereEmp); }

// The goods notes (one row per product line; an outgoing line without products, its F500 revenue)
// and the documents without products (one row per fiscal line) of one direction.
void TSQLProdLancadosMGR::SetSQLMod1Nota(bool prSaida, const std::string& prWhereEmp) {
  const std::string t = prSaida ? "SAI" : "ENT";
  const std::string wData = prSaida ? "BDDATAEMISSAO" : "BDDATAENTRADAENT";
  // A product column of the line (an outgoing line's empty values as 0).
  auto P = [prSaida](const std::string& prColuna) { return prSaida ? "coalesce(p." + prColuna + ", 0)" : "p." + prColuna; };
  for (const bool wComProduto : {true, false}) {
    const std::string wCab = " where aux." + wData + " " + FDadosRelatorio->GetDataStr() + CondSituacao(FSitNota, "aux") +
                             (FConsuFinal ? " and AUX.BDCONSUFINAL = 1" : "") + prWhereEmp + " and coalesce(aux.BDMODELO, 0) " +
                             (wComProduto ? "not in " : "in ") + cProdModelosSemLinhas;
    const std::string wRat =
        " left join (select h.bdcodemp, h.bdchave, max(r.bdordem) BDORDEMMAX, sum(IIF(h.BDVALORNOTA > 0, "
        "ROUND(r.BDVLRCONTAB * coalesce(c.BDVLRFRETE, 0) / h.BDVALORNOTA, 2), 0)) BDSOMAFRETE, sum(IIF(h.BDVALORNOTA > 0, "
        "ROUND(r.BDVLRCONTAB * coalesce(h.BDVLRICMS_UF_DEST, 0) / h.BDVALORNOTA, 2), 0)) BDSOMAICMSDEST from OKA_EMP_TMOV" +
        t + " h join OKA_EMP_TMOV" + t + "ITENS r on (r.bdcodemp = h.bdcodemp and r.bdchave = h.bdchave) left join OKA_EMP_TC100" +
        t + " c on (c.bdcodemp = h.bdcodemp and c.bdchave = h.bdchave) where h." + wData + " " + FDadosRelatorio->GetDataStr() +
        StringReplace(prWhereEmp, "AUX.", "h.", {rfReplaceAll, rfIgnoreCase}) +
        " group by h.bdcodemp, h.bdchave) rat on (rat.bdcodemp = aux.bdcodemp and rat.bdchave = aux.bdchave) ";
    TProdValores v;
    v["BDCODEMP"] = "aux.BDCODEMP";
    v["BDNUMDOCINI"] = "aux.BDNUMDOCINI";
    v["BDESPECIE"] = "aux.BDESPECIE";
    v["BDSERIE"] = "aux.BDSERIE";
    v["BDCONSUFINAL"] = "case when aux.BDCONSUFINAL is null then null when aux.BDCONSUFINAL = 0 then 'Não' else 'Sim' end";
    v["BDDATALANCAMENTO"] = "aux." + wData;
    if (prSaida) v["BDDATAMOVIMENTO"] = "aux.BDDATASAIDA";
    v["BDVLRCONTAB"] = "i.BDVLRCONTAB";
    v["BDDESCONTONOTA"] = "i.BDDESCONTO";
    v["BDFRETEMOV"] = ProdRateio("c100.BDVLRFRETE", "BDSOMAFRETE");
    v["BDVLRICMS_UF_DEST"] = ProdRateio("aux.BDVLRICMS_UF_DEST", "BDSOMAICMSDEST");
    v["BDCODNAT"] = "i.BDCODNAT";
    v["BDMOVIMENTO"] = prSaida ? "'Saída'" : "'Entrada'";
    v["BDDESCSITNF"] = "sit.BDDESCSITNF";
    v["BDNOMCID"] = "cid.BDNOMCID";
    v["BDSIGLAUF"] = "uf.BDSIGLAUF";
    std::string wFrom = "from OKA_EMP_TMOV" + t + " aux join OKA_EMP_TMOV" + t +
                        "ITENS i on (i.bdcodemp = aux.bdcodemp and i.bdchave = aux.bdchave) left join OKA_EMP_TC100" + t +
                        " c100 on (c100.bdcodemp = aux.bdcodemp and c100.bdchave = aux.bdchave)" + wRat;
    if (wComProduto) {
      wFrom += " left join OKA_EMP_TMOVPRO" + t +
               " p on (p.bdcodemp = i.bdcodemp and p.bdchave = i.bdchave and p.bdordem = i.bdordem)";
      // The F500 revenue of an outgoing fiscal line without product lines.
      if (prSaida)
        wFrom += " left join OKA_EMP_TF500SAI f on (f.bdcodemp = i.bdcodemp and f.bdchave = i.bdchave and f.bdordem = "
                 "i.bdordem and p.bdchave is null)";
      wFrom += ProdJuncaoLink("left", "p.bdcodemp", "p.bdcodprod");
      ProdValoresLink(v);
      for (const char* c : cProdColunasLinha) v[c] = P(c);
      const std::string wItem = prSaida ? "coalesce(p.BDVLRITEM, f.BDVLRREC, 0)" : "p.BDVLRITEM";
      v["BDVLRITEM"] = wItem;
      v["BDFRETEPROD"] = P("BDVLRFRETE");
      v["BDVLRPROD"] = "coalesce(" + wItem + ", 0) + coalesce(p.BDVLRFRETE, 0) + coalesce(p.BDVLRDESPACESSORIA, 0) + "
                       "coalesce(p.BDVLRSEGURO, 0) + coalesce(p.BDVLRIPI, 0) + coalesce(p.BDVLRST, 0) - "
                       "coalesce(p.BDVLRDESC, 0) - coalesce(p.BDVLRABATNT, 0)";
      for (const char* c : {"BDVLRIPI", "BDVLRDESC", "BDVLRDESPACESSORIA"}) v[c] = P(c);
      v["BDBCPIS"] = prSaida ? "coalesce(p.BDBCPIS, f.BDBASEPIS, 0)" : "p.BDBCPIS";
      v["BDVLRPIS"] = prSaida ? "coalesce(p.BDVLRPIS, f.BDVLRPIS, 0)" : "p.BDVLRPIS";
    } else {
      v["BDVLRITEM"] = "aux.BDVALORNOTA";
      v["BDQTDITEM"] = "1";
      for (const char* c : {"BDBCICMS", "BDVLRICMS", "BDBCST", "BDVLRST"}) v[c] = "-1";
    }
    // The city and state: an incoming note's participant's, an outgoing note's own.
    wFrom += " left join OKA_BASE_TTABSITNF sit on (sit.BDCODSITNF = aux.BDCODSITNF)" +
             std::string(prSaida ? " left join TCIDADE cid on (cid.BDCODCID = aux.BDCODCID)"
                                 : " left join VW_TTERCEIRO_SIMPLES ter on (ter.BDCODTER = aux.BDCODTER) left join TCIDADE "
                                   "cid on (cid.BDCODCID = ter.BDCODCID)") +
             " left join TUF uf on (uf.BDCODUF = cid.BDCODUF)" + wCab;
    Uniao();
    FListaSQL->SetLinha(ProdMembroModelo(FModeloUniao, v, wFrom));
  }
}

void TSQLProdLancadosMGR::SetSQLMod1ReducaoZ(const std::string& prWhereEmp) {
  const std::string wCab = " where aux.BDDATAREDZ " + FDadosRelatorio->GetDataStr() + prWhereEmp;
  const std::string wGera = "par.BDGERAC490 = 'TRUE'";
  const std::string wPar = " left join VW_OKA_BASE_TEMPPARFED par on (par.BDCODEMP = aux.BDCODEMP) ";
  auto Base = [&]() {
    TProdValores v;
    v["BDCODEMP"] = "aux.BDCODEMP";
    v["BDNUMDOCINI"] = "aux.BDNUMCUPINI";
    v["BDCONSUFINAL"] = "'Não'";
    v["BDDATALANCAMENTO"] = "aux.BDDATAREDZ";
    v["BDMOVIMENTO"] = "'Saída/Redução Z'";
    v["BDBCST"] = "-1";
    v["BDVLRST"] = "-1";
    v["BDDESCSITNF"] = "''";
    return v;
  };
  // ECF documents and their items.
  {
    TProdValores v = Base();
    ProdValoresLink(v);
    v["BDNUMDOCINI"] = "doc.BDNUMDOCCOO";
    v["BDVLRCONTAB"] = "doc.BDVALTOT";
    v["BDCODNAT"] = "it.BDCODNAT";
    v["BDVLRITEM"] = "it.BDVLRTOTPRO";
    v["BDBCPIS"] = "it.BDVL_BC_PIS";
    v["BDVLRPIS"] = "it.BDVLRPIS";
    v["BDQTDITEM"] = "it.BDQTDITEM";
    v["BDBCICMS"] = "IIF(it.BDALIQICMS > 0, it.BDVLRTOTPRO, 0)";
    v["BDVLRICMS"] = "it.BDVLRICMS";
    v["BDVLRICMSEFET"] = "it.BDICMSEFETIVO";
    v["BDDESCSITNF"] = "sit.BDDESCSITNF";
    Uniao();
    FListaSQL->SetLinha(ProdMembroModelo(FModeloUniao, v,
        "from OKA_EMP_TREDZ aux join OKA_EMP_TDOCECF doc on (doc.bdcodemp = aux.bdcodemp and doc.bdchave = aux.bdchave" +
            CondSituacao(FSitNota, "doc") +
            ") join OKA_EMP_TITEMDOCECF it on (it.bdcodemp = doc.bdcodemp and it.bdchave = doc.bdchave and "
            "it.bdordemdocecf = doc.bdordemdocecf)" +
            ProdJuncaoLink("inner", "it.bdcodemp", "it.bdcodprod") +
            " left join OKA_BASE_TTABSITNF sit on (sit.BDCODSITNF = doc.BDCODSITNF)" + wCab));
  }
  // Totalisers.
  {
    TProdValores v = Base();
    v["BDVLRCONTAB"] = "c.BDVLRACU";
    v["BDCODNAT"] = "IIF(" + wGera + ", c.BDCODNAT, 0)";
    ProdValoresLink(v);
    v["BDCODCEST"] = "null";
    v["BDUNICOD"] = "null";
    v["BDVLRITEM"] = "c.BDVLRACU";
    v["BDBCPIS"] = "c.BDVL_BC_PIS";
    v["BDVLRPIS"] = "c.BDVLRPIS";
    v["BDQTDITEM"] = "c.BDQTDACU";
    v["BDBCICMS"] = "IIF(" + wGera + " and c.BDORDEMTOT <> 5, c.BDBASEICMS, -1)";
    v["BDVLRICMS"] = "IIF(" + wGera + " and c.BDORDEMTOT <> 5, c.BDVLRICMS, -1)";
    v["BDBCST"] = "IIF(" + wGera + " and c.BDORDEMTOT = 5, c.BDBASEICMS, -1)";
    v["BDVLRST"] = "IIF(" + wGera + " and c.BDORDEMTOT = 5, c.BDVLRICMS, -1)";
    Uniao();
    FListaSQL->SetLinha(ProdMembroModelo(FModeloUniao, v,
                               "from OKA_EMP_TREDZ aux join OKA_EMP_TREDZC425 c on (c.bdcodemp = aux.bdcodemp and "
                               "c.bdchave = aux.bdchave)" +
                                   ProdJuncaoLink("inner", "c.bdcodemp", "c.bdcodprod") + wPar + wCab));
  }
  // ICMS rates.
  {
    TProdValores v = Base();
    ProdValoresLink(v);
    v["BDVLRCONTAB"] = "va.BDBASEICMS";
    v["BDCODNAT"] = "IIF(" + wGera + ", ca.BDCODNAT, 0)";
    v["BDVLRITEM"] = "ca.BDVLRACU";
    v["BDBCPIS"] = "ca.BDVL_BC_PIS";
    v["BDVLRPIS"] = "ca.BDVLRPIS";
    v["BDQTDITEM"] = "ca.BDQTDACU";
    v["BDBCICMS"] = "IIF(" + wGera + ", ca.BDBASEICMS, -1)";
    v["BDVLRICMS"] = "IIF(" + wGera + ", ca.BDVLRICMS, -1)";
    Uniao();
    FListaSQL->SetLinha(ProdMembroModelo(FModeloUniao, v,
                               "from OKA_EMP_TREDZ aux join OKA_EMP_TREDZVARALIQ va on (va.bdcodemp = aux.bdcodemp and "
                               "va.bdchave = aux.bdchave) join OKA_EMP_TREDZC425ALIQ ca on (ca.bdcodemp = va.bdcodemp and "
                               "ca.bdchave = va.bdchave and ca.BDORDEMICMS = va.BDORDEMICMS)" +
                                   ProdJuncaoLink("inner", "ca.bdcodemp", "ca.bdcodprod") + wPar + wCab));
  }
  // 60I items.
  {
    TProdValores v = Base();
    ProdValoresLink(v);
    v["BDCODCEST"] = "null";
    v["BDUNICOD"] = "null";
    v["BDVLRCONTAB"] = "s.BDVALORUNITARIO";
    v["BDVLRITEM"] = "s.BDVALORUNITARIO";
    v["BDQTDITEM"] = "s.BDQUANTIDADE";
    v["BDBCICMS"] = "s.BDBASECALCICMS";
    v["BDVLRICMS"] = "s.BDVLRICMS";
    Uniao();
    FListaSQL->SetLinha(ProdMembroModelo(FModeloUniao, v,
                               "from OKA_EMP_TREDZ aux join OKA_EMP_TREDZ60I s on (s.bdcodemp = aux.bdcodemp and "
                               "s.bdchave = aux.bdchave)" +
                                   ProdJuncaoLink("inner", "s.bdcodemp", "s.bdcodprod") + wCab));
  }
  // ISS rates.
  {
    TProdValores v = Base();
    ProdValoresLink(v);
    v["BDCODCEST"] = "null";
    v["BDUNICOD"] = "null";
    v["BDVLRCONTAB"] = "vi.BDBASEISS";
    v["BDCODNAT"] = "IIF(" + wGera + ", ci.BDCODNAT, 0)";
    v["BDVLRITEM"] = "ci.BDVLRACU";
    v["BDBCPIS"] = "ci.BDVL_BC_PIS";
    v["BDVLRPIS"] = "ci.BDVLRPIS";
    v["BDQTDITEM"] = "ci.BDQTDACU";
    v["BDBCICMS"] = "IIF(" + wGera + ", ci.BDBASEISS, -1)";
    v["BDVLRICMS"] = "IIF(" + wGera + ", ci.BDVLRISS, -1)";
    Uniao();
    FListaSQL->SetLinha(ProdMembroModelo(FModeloUniao, v,
                               "from OKA_EMP_TREDZ aux join OKA_EMP_TREDZVARALIQISS vi on (vi.bdcodemp = aux.bdcodemp and "
                               "vi.bdchave = aux.bdchave) join OKA_EMP_TREDZC425ALIQISS ci on (ci.bdcodemp = vi.bdcodemp and "
                               "ci.bdchave = vi.bdchave and ci.BDORDEMISS = vi.BDORDEMISS)" +
                                   ProdJuncaoLink("inner", "ci.bdcodemp", "ci.bdcodprod") + wPar + wCab));
  }
}

void TSQLProdLancadosMGR::SetSQLMod1Servico(const std::string& prWhereEmp) {
  const std::string wData = TVerificaoDataServico::GetSQLCampoDataServico("AUX", "#");
  TProdValores v;
  ProdValoresLink(v);
  v["BDCODEMP"] = "aux.BDCODEMP";
  v["BDNUMDOCINI"] = "aux.BDNUMDOCINI";
  v["BDCONSUFINAL"] = "'Não'";
  v["BDDATALANCAMENTO"] = wData;
  v["BDVLRCONTAB"] = "i.BDVLRCONTAB";
  v["BDDESCONTONOTA"] = "i.BDDESCONTO";
  v["BDCODNAT"] = "i.BDCODNAT";
  v["BDVLRITEM"] = "a.BDVL_ITEM";
  v["BDDATAMOVIMENTO"] = "aux.BDDT_EXE_SERV";
  v["BDESPECIE"] = "aux.BDESPECIE";
  v["BDSERIE"] = "aux.BDSERIE";
  v["BDBCPIS"] = "a.BDVL_BC_PIS";
  v["BDVLRPIS"] = "a.BDVL_PIS";
  v["BDVLRDESC"] = "a.BDVL_DESC";
  v["BDQTDITEM"] = "1";
  for (const char* c : {"BDBCICMS", "BDVLRICMS", "BDBCST", "BDVLRST"}) v[c] = "-1";
  v["BDMOVIMENTO"] = "case when aux.bdtiplan = 0 then 'Serviço emitido' else 'Serviço recebido' end";
  v["BDDESCSITNF"] = "sit.BDDESCSITNF";
  v["BDNOMCID"] = "cid.BDNOMCID";
  v["BDSIGLAUF"] = "uf.BDSIGLAUF";
  Uniao();
  FListaSQL->SetLinha(ProdMembroModelo(FModeloUniao, v,
      "from OKA_EMP_TMOVSER aux join OKA_EMP_TMOVSERITENS i on (i.bdcodemp = aux.bdcodemp and i.bdchave = aux.bdchave) "
      "join OKA_EMP_TA170 a on (a.bdcodemp = i.bdcodemp and a.bdchave = i.bdchave and a.bdordem = i.bdordem)" +
          ProdJuncaoLink("inner", "a.bdcodemp", "a.bdcodprod") +
          " left join OKA_BASE_TTABSITNF sit on (sit.BDCODSITNF = aux.BDCODSITNF) left join TCIDADE cid on (cid.BDCODCID = "
          "aux.BDCODCID) left join TUF uf on (uf.BDCODUF = cid.BDCODUF) where " +
          wData + " " + FDadosRelatorio->GetDataStr() + CondSituacao(FSitNotaSer, "aux") + GetTipoLancamento() + prWhereEmp));
}

std::string TSQLProdLancadosMGR::GetSQLMod1(bool prExportacao) {
  if (prExportacao)
    throw Exception("O modelo 1 de exportação (todas as colunas) ainda não está disponível; use o de tela.");
  if (!FListaSQL) FListaSQL = new TStringListSQL();
  FListaSQL->Clear();
  FModeloUniao = 1;
  const std::string wEmp = WhereEmpresa();
  if (ProdMarcado(FDadosRelatorio->GetEntrada())) SetSQLMod1Entrada(wEmp);
  if (ProdMarcado(FDadosRelatorio->GetSaida())) SetSQLMod1Saida(wEmp);
  if (ProdMarcado(FDadosRelatorio->GetReducaoZ())) SetSQLMod1ReducaoZ(wEmp);
  if (ProdMarcado(FDadosRelatorio->GetServico())) SetSQLMod1Servico(wEmp);
  return FListaSQL->GetSQL();
}

void TSQLProdLancadosMGR::SetSQLMod1(bool prExportacao) { CommandText(GetSQLMod1(prExportacao)); }

std::string TSQLProdLancadosMGR::GetSQLMod3(bool prExportacao) {
  if (prExportacao)
    throw Exception("O modelo 3 de exportação (contas e centros de custo) ainda não está disponível; use o de tela.");
  if (!FListaSQL) FListaSQL = new TStringListSQL();
  FListaSQL->Clear();
  FModeloUniao = 3;
  const std::string wEmp = WhereEmpresa();
  if (ProdMarcado(FDadosRelatorio->GetEntrada())) SetSQLMod1Entrada(wEmp);
  if (ProdMarcado(FDadosRelatorio->GetSaida())) SetSQLMod1Saida(wEmp);
  if (ProdMarcado(FDadosRelatorio->GetReducaoZ())) SetSQLMod1ReducaoZ(wEmp);
  if (ProdMarcado(FDadosRelatorio->GetServico())) SetSQLMod1Servico(wEmp);
  FModeloUniao = 1;
  // The screen columns; a value the source does not carry (-1 in model 1) is 0 here.
  return "select mov.BDCODEMP, mov.BDNUMDOCINI, mov.BDESPECIE, mov.BDSERIE, mov.BDDATAMOVIMENTO, mov.BDCODNAT, "
         "mov.BDVLRPROD, mov.BDVLRIPI, IIF(mov.BDVLRST = -1, 0, mov.BDVLRST) BDVLRST, coalesce(nullif(mov.BDFRETEPROD, 0), "
         "mov.BDFRETEMOV) BDFRETE, mov.BDVLRICMS_UF_DEST, mov.BDVLRDESPACESSORIA, coalesce(nullif(mov.BDVLRDESC, 0), "
         "mov.BDDESCONTONOTA) BDDESCONTO, IIF(mov.BDBCICMS = -1, 0, mov.BDBCICMS) BDBCICMS, IIF(mov.BDVLRICMS = -1, 0, "
         "mov.BDVLRICMS) BDVLRICMS, mov.BDBCPIS, mov.BDVLRPIS, mov.BDMOVIMENTO from (\n" +
         FListaSQL->GetSQL() + "\n) mov";
}

void TSQLProdLancadosMGR::SetSQLMod3(bool prExportacao) { CommandText(GetSQLMod3(prExportacao)); }

int TSQLProdLancadosMGR::GetQuantidadeProdutosSQLMod1(bool prExportacao, int prVarEmp) {
  std::string s = "select count(bdcodemp) as bdQTDE from (" + GetSQLMod1(prExportacao) + ") ";
  if (prVarEmp != 0) s += " where bdcodemp = " + std::to_string(prVarEmp);
  CommandText(s);
  return FN("bdQTDE").AsInteger();
}

// ---- Model 2 -----------------------------------------------------------------------------------

namespace SQLProdLancadosMGR_ {

const std::vector<std::string> cProdNotaMod2{"BDVLRCONTAB", "BDBASEICMS",  "BDVLRICMS",   "BDISENTASICMS",   "BDOUTRASICMS",
                                         "BDOUTROSIMP", "BDBASEIPI",   "BDVLRIPI",    "BDISENTASIPI",    "BDOUTRASIPI",
                                         "BDBASEST",    "BDVLRST",     "BDVLRPIS",    "BDVLRCOFINS",     "BDBCISSSER",
                                         "BDVLRISSSER", "BDISENTASISSSER", "BDBCIRSER", "BDVLRIRSER", "BDACREDEDUIRSER"};
const std::vector<std::string> cProdProdutoMod2{
    "BDVLRITEMPRO", "BDVLRFRETEPRO", "BDVLRDESCPRO",   "BDVLRDESPACESSORIAPRO", "BDBCICMSPRO",   "BDVLRICMSPRO",
    "BDBCIPIPRO",   "BDVLRIPIPRO",   "BDBCSTPRO",      "BDVLRSTPRO",            "BDBCPISPRO",    "BDVLRPISPRO",
    "BDBCCOFINSPRO", "BDVLRCOFINSPRO", "BDFCPRETIDOPRO", "BDVLRSEGUROPRO",       "BDVLRABATNTPRO"};
const std::vector<std::string> cProdFcpMod2{"BDBCFCP", "BDALQFCP", "BDVLRFCP"};

// The columns of a model-2 member, in order.
std::vector<TProdColunaUniao> ProdColunasMembroMod2() {
  static std::vector<std::string> wNomes;
  std::vector<TProdColunaUniao> w{{"BDMOVIMENTO", "varchar(30)", "null"}, {"BDCODEMP", "integer", "null"},
                              {"BDCHAVE", "integer", "null"},         {"BDORDEM", "integer", "null"},
                              {"BDCODNAT", "integer", "null"},        {"BDNUMDOCINI", "varchar(60)", "null"},
                              {"BDDATAEMISSAO", "date", "null"},      {"BDESPECIE", "varchar(10)", "null"},
                              {"BDSERIE", "varchar(10)", "null"}};
  for (const auto& c : cProdNotaMod2) w.push_back({c.c_str(), cProdN2, "0"});
  for (const auto& c : cProdProdutoMod2) w.push_back({c.c_str(), cProdN2, "0"});
  for (const auto& c : cProdFcpMod2) w.push_back({c.c_str(), cProdN4, "0"});
  w.push_back({"BDDESCSITNF", "varchar(100)", "''"});
  return w;
}

// prNomes each in prMenu; their sum (of sums with prSoma), or empty when none.
std::string ProdSomaColunas(const std::vector<std::string>& prNomes, const std::vector<std::string>& prMenu, bool prSoma,
                        const char* prO) {
  std::vector<std::string> w;
  for (const auto& n : prNomes) {
    const std::string u = UpperCase(Trim(n));
    bool wAchou = false;
    for (const auto& m : prMenu) wAchou = wAchou || m == u;
    if (!wAchou) throw Exception("Coluna " + std::string(prO) + " desconhecida no modelo 2: \"" + n + "\".");
    w.push_back(prSoma ? "SUM(mov." + u + ")" : "mov." + u);
  }
  return ProdJuntar(w, " + ");
}

}  // namespace SQLProdLancadosMGR_

const std::vector<std::string>& TSQLProdLancadosMGR::NotaColunasMod2() { return cProdNotaMod2; }
const std::vector<std::string>& TSQLProdLancadosMGR::ProdutoColunasMod2() { return cProdProdutoMod2; }

void TSQLProdLancadosMGR::SetSQLMod2Entrada(const std::string& prWhereEmp) {
  TProdValores v;
  v["BDMOVIMENTO"] = "'Entrada'";
  for (const char* c : {"BDCODEMP", "BDCHAVE"}) v[c] = std::string("aux.") + c;
  v["BDORDEM"] = "i.BDORDEM";
  v["BDCODNAT"] = "i.BDCODNAT";
  v["BDNUMDOCINI"] = "cast(aux.BDNUMDOCINI as varchar(15))";
  v["BDDATAEMISSAO"] = "aux.BDDATAENTRADAENT";
  v["BDESPECIE"] = "aux.BDESPECIE";
  v["BDSERIE"] = "aux.BDSERIE";
  for (const char* c : {"BDVLRCONTAB", "BDBASEICMS", "BDVLRICMS", "BDISENTASICMS", "BDOUTRASICMS", "BDOUTROSIMP", "BDBASEIPI",
                        "BDVLRIPI", "BDISENTASIPI", "BDOUTRASIPI", "BDBASEST", "BDVLRST", "BDVLRPIS", "BDVLRCOFINS"})
    v[c] = std::string("coalesce(i.") + c + ", 0)";
  const std::vector<std::pair<const char*, const char*>> wPro{
      {"BDVLRITEMPRO", "BDVLRITEM"},     {"BDVLRFRETEPRO", "BDVLRFRETE"},   {"BDVLRDESCPRO", "BDVLRDESC"},
      {"BDVLRDESPACESSORIAPRO", "BDVLRDESPACESSORIA"}, {"BDBCICMSPRO", "BDBCICMS"}, {"BDVLRICMSPRO", "BDVLRICMS"},
      {"BDBCIPIPRO", "BDBCIPI"},         {"BDVLRIPIPRO", "BDVLRIPI"},       {"BDBCSTPRO", "BDBCST"},
      {"BDVLRSTPRO", "BDVLRST"},         {"BDBCPISPRO", "BDBCPIS"},         {"BDVLRPISPRO", "BDVLRPIS"},
      {"BDBCCOFINSPRO", "BDBCCOFINS"},   {"BDVLRCOFINSPRO", "BDVLRCOFINS"}, {"BDFCPRETIDOPRO", "BDFCPRETIDO"},
      {"BDVLRSEGUROPRO", "BDVLRSEGURO"}, {"BDVLRABATNTPRO", "BDVLRABATNT"}, {"BDBCFCP", "BDBCFCP"},
      {"BDALQFCP", "BDALQFCP"},          {"BDVLRFCP", "BDVLRFCP"}};
  for (const auto& [o, c] : wPro) v[o] = std::string("sum(coalesce(p.") + c + ", 0))";
  v["BDDESCSITNF"] = "sit.BDDESCSITNF";
  Uniao();
  FListaSQL->SetLinha(ProdMembro(ProdColunasMembroMod2(), v,
                             "from OKA_EMP_TMOVENT aux join OKA_EMP_TMOVENTITENS i on (i.bdcodemp = aux.bdcodemp and "
                             "i.bdchave = aux.bdchave) left join OKA_EMP_TMOVPROENT p on (p.bdcodemp = i.bdcodemp and "
                             "p.bdchave = i.bdchave and p.bdordem = i.bdordem) left join OKA_BASE_TTABSITNF sit on "
                             "(sit.BDCODSITNF = aux.BDCODSITNF) where aux.BDDATAENTRADAENT " +
                                 FDadosRelatorio->GetDataStr() + CondSituacao(FSitNota, "aux") + prWhereEmp +
                                 " group by aux.BDCODEMP, aux.BDCHAVE, i.BDORDEM, i.BDCODNAT, aux.BDNUMDOCINI, "
                                 "aux.BDDATAENTRADAENT, aux.BDESPECIE, aux.BDSERIE, i.BDVLRCONTAB, i.BDBASEICMS, "
                                 "i.BDVLRICMS, i.BDISENTASICMS, i.BDOUTRASICMS, i.BDOUTROSIMP, i.BDBASEIPI, i.BDVLRIPI, "
                                 "i.BDISENTASIPI, i.BDOUTRASIPI, i.BDBASEST, i.BDVLRST, i.BDVLRPIS, i.BDVLRCOFINS, "
                                 "sit.BDDESCSITNF"));
}

void TSQLProdLancadosMGR::SetSQLMod2Saida(const std::string& prWhereEmp) {
  TProdValores v;
  v["BDMOVIMENTO"] = "'Saída'";
  for (const char* c : {"BDCODEMP", "BDCHAVE"}) v[c] = std::string("aux.") + c;
  v["BDORDEM"] = "i.BDORDEM";
  v["BDCODNAT"] = "i.BDCODNAT";
  v["BDNUMDOCINI"] = "cast(aux.BDNUMDOCINI as varchar(15))";
  v["BDDATAEMISSAO"] = "aux.BDDATAEMISSAO";
  v["BDESPECIE"] = "aux.BDESPECIE";
  v["BDSERIE"] = "aux.BDSERIE";
  for (const char* c : {"BDVLRCONTAB", "BDBASEICMS", "BDVLRICMS", "BDISENTASICMS", "BDOUTRASICMS", "BDOUTROSIMP", "BDBASEIPI",
                        "BDVLRIPI", "BDISENTASIPI", "BDOUTRASIPI", "BDBASEST", "BDVLRST", "BDVLRPIS", "BDVLRCOFINS"})
    v[c] = std::string("coalesce(i.") + c + ", 0)";
  const std::vector<std::pair<const char*, const char*>> wPro{
      {"BDVLRFRETEPRO", "BDVLRFRETE"},   {"BDVLRDESCPRO", "BDVLRDESC"},
      {"BDVLRDESPACESSORIAPRO", "BDVLRDESPACESSORIA"}, {"BDBCICMSPRO", "BDBCICMS"}, {"BDVLRICMSPRO", "BDVLRICMS"},
      {"BDBCIPIPRO", "BDBCIPI"},         {"BDVLRIPIPRO", "BDVLRIPI"},       {"BDBCSTPRO", "BDBCST"},
      {"BDVLRSTPRO", "BDVLRST"},         {"BDFCPRETIDOPRO", "BDFCPRETIDO"},
      {"BDVLRSEGUROPRO", "BDVLRSEGURO"}, {"BDVLRABATNTPRO", "BDVLRABATNT"}, {"BDBCFCP", "BDBCFCP"},
      {"BDALQFCP", "BDALQFCP"},          {"BDVLRFCP", "BDVLRFCP"}};
  for (const auto& [o, c] : wPro) v[o] = std::string("sum(coalesce(p.") + c + ", 0))";
  v["BDVLRITEMPRO"] = "sum(coalesce(p.BDVLRITEM, f.BDVLRREC, 0))";
  v["BDBCPISPRO"] = "sum(coalesce(p.BDBCPIS, f.BDBASEPIS, 0))";
  v["BDVLRPISPRO"] = "sum(coalesce(p.BDVLRPIS, f.BDVLRPIS, 0))";
  v["BDBCCOFINSPRO"] = "sum(coalesce(p.BDBCCOFINS, f.BDBASECOF, 0))";
  v["BDVLRCOFINSPRO"] = "sum(coalesce(p.BDVLRCOFINS, f.BDVLRCOF, 0))";
  v["BDDESCSITNF"] = "sit.BDDESCSITNF";
  Uniao();
  FListaSQL->SetLinha(ProdMembro(ProdColunasMembroMod2(), v,
                             "from OKA_EMP_TMOVSAI aux join OKA_EMP_TMOVSAIITENS i on (i.bdcodemp = aux.bdcodemp and "
                             "i.bdchave = aux.bdchave) left join OKA_EMP_TMOVPROSAI p on (p.bdcodemp = i.bdcodemp and "
                             "p.bdchave = i.bdchave and p.bdordem = i.bdordem) left join OKA_EMP_TF500SAI f on (f.bdcodemp = "
                             "i.bdcodemp and f.bdchave = i.bdchave and f.bdordem = i.bdordem and p.bdchave is null) left join "
                             "OKA_BASE_TTABSITNF sit on (sit.BDCODSITNF = aux.BDCODSITNF) where aux.BDDATAEMISSAO " +
                                 FDadosRelatorio->GetDataStr() + CondSituacao(FSitNota, "aux") + prWhereEmp +
                                 " group by aux.BDCODEMP, aux.BDCHAVE, i.BDORDEM, i.BDCODNAT, aux.BDNUMDOCINI, "
                                 "aux.BDDATAEMISSAO, aux.BDESPECIE, aux.BDSERIE, i.BDVLRCONTAB, i.BDBASEICMS, "
                                 "i.BDVLRICMS, i.BDISENTASICMS, i.BDOUTRASICMS, i.BDOUTROSIMP, i.BDBASEIPI, i.BDVLRIPI, "
                                 "i.BDISENTASIPI, i.BDOUTRASIPI, i.BDBASEST, i.BDVLRST, i.BDVLRPIS, i.BDVLRCOFINS, "
                                 "sit.BDDESCSITNF"));
}

void TSQLProdLancadosMGR::SetSQLMod2ReducaoZ(const std::string& prWhereEmp) {
  // One row per ECF document, with the sums of its items.
  TProdValores v;
  v["BDMOVIMENTO"] = "'Saída/Redução Z'";
  for (const char* c : {"BDCODEMP", "BDCHAVE"}) v[c] = std::string("aux.") + c;
  v["BDORDEM"] = "1";
  v["BDNUMDOCINI"] = "cast(doc.BDNUMDOCCOO as varchar(15))";
  v["BDDATAEMISSAO"] = "aux.BDDATAREDZ";
  v["BDESPECIE"] = "maq.BDESPECIE";
  v["BDSERIE"] = "maq.BDSERIE";
  v["BDVLRCONTAB"] = "coalesce(doc.BDVALTOT, 0)";
  v["BDVLRPIS"] = "coalesce(doc.BDVALPIS, 0)";
  v["BDVLRCOFINS"] = "coalesce(doc.BDVALCOFINS, 0)";
  v["BDVLRITEMPRO"] = "sum(coalesce(it.BDVLRTOTPRO, 0))";
  v["BDBCPISPRO"] = "sum(coalesce(it.BDVL_BC_PIS, 0))";
  v["BDVLRPISPRO"] = "sum(coalesce(it.BDVLRPIS, 0))";
  v["BDBCCOFINSPRO"] = "sum(coalesce(it.BDVL_BC_COFINS, 0))";
  v["BDVLRCOFINSPRO"] = "sum(coalesce(it.BDVLRCOFINS, 0))";
  v["BDDESCSITNF"] = "sit.BDDESCSITNF";
  Uniao();
  FListaSQL->SetLinha(ProdMembro(ProdColunasMembroMod2(), v,
                             "from OKA_EMP_TREDZ aux join OKA_BASE_TCADMAQMRC maq on (maq.bdcodemp = aux.bdcodemp and "
                             "maq.bdordemmaq = aux.bdordemmaq) join OKA_EMP_TDOCECF doc on (doc.bdcodemp = aux.bdcodemp and "
                             "doc.bdchave = aux.bdchave" +
                                 CondSituacao(FSitNota, "doc") +
                                 ") left join OKA_EMP_TITEMDOCECF it on (it.bdcodemp = doc.bdcodemp and it.bdchave = "
                                 "doc.bdchave and it.bdordemdocecf = doc.bdordemdocecf) left join OKA_BASE_TTABSITNF sit on "
                                 "(sit.BDCODSITNF = doc.BDCODSITNF) where aux.BDDATAREDZ " +
                                 FDadosRelatorio->GetDataStr() + prWhereEmp +
                                 " group by aux.BDCODEMP, aux.BDCHAVE, doc.BDORDEMDOCECF, doc.BDNUMDOCCOO, aux.BDDATAREDZ, "
                                 "maq.BDESPECIE, maq.BDSERIE, doc.BDVALTOT, doc.BDVALPIS, doc.BDVALCOFINS, sit.BDDESCSITNF"));
}

void TSQLProdLancadosMGR::SetSQLMod2Servico(const std::string& prWhereEmp) {
  const std::string wData = TVerificaoDataServico::GetSQLCampoDataServico("AUX", "#");
  TProdValores v;
  v["BDMOVIMENTO"] = "'Serviço'";
  for (const char* c : {"BDCODEMP", "BDCHAVE"}) v[c] = std::string("aux.") + c;
  v["BDORDEM"] = "i.BDORDEM";
  v["BDCODNAT"] = "i.BDCODNAT";
  v["BDNUMDOCINI"] = "cast(aux.BDNUMDOCINI as varchar(15))";
  v["BDDATAEMISSAO"] = "aux.BDDATASERVICO";
  v["BDESPECIE"] = "aux.BDESPECIE";
  v["BDSERIE"] = "aux.BDSERIE";
  for (const char* c : {"BDVLRCONTAB", "BDVLRPIS", "BDVLRCOFINS", "BDBCISSSER", "BDVLRISSSER", "BDISENTASISSSER", "BDBCIRSER",
                        "BDVLRIRSER", "BDACREDEDUIRSER"})
    v[c] = std::string("coalesce(i.") + c + ", 0)";
  v["BDVLRITEMPRO"] = "sum(coalesce(a.BDVL_ITEM, 0))";
  v["BDVLRDESCPRO"] = "sum(coalesce(a.BDVL_DESC, 0))";
  v["BDBCPISPRO"] = "sum(coalesce(a.BDVL_BC_PIS, 0))";
  v["BDVLRPISPRO"] = "sum(coalesce(a.BDVL_PIS, 0))";
  v["BDBCCOFINSPRO"] = "sum(coalesce(a.BDVL_BC_COFINS, 0))";
  v["BDVLRCOFINSPRO"] = "sum(coalesce(a.BDVL_COFINS, 0))";
  v["BDDESCSITNF"] = "sit.BDDESCSITNF";
  Uniao();
  FListaSQL->SetLinha(ProdMembro(ProdColunasMembroMod2(), v,
                             "from (select s.*, " + StringReplace(wData, "AUX.", "s.", {rfReplaceAll}) +
                                 " BDDATASERVICO from OKA_EMP_TMOVSER s) aux join OKA_EMP_TMOVSERITENS i on (i.bdcodemp = aux.bdcodemp and "
                             "i.bdchave = aux.bdchave) join OKA_EMP_TA170 a on (a.bdcodemp = i.bdcodemp and a.bdchave = "
                             "i.bdchave and a.bdordem = i.bdordem) left join OKA_BASE_TTABSITNF sit on (sit.BDCODSITNF = "
                             "aux.BDCODSITNF) where aux.BDDATASERVICO " + FDadosRelatorio->GetDataStr() + CondSituacao(FSitNotaSer, "aux") + prWhereEmp +
                                 " group by aux.BDCODEMP, aux.BDCHAVE, i.BDORDEM, i.BDCODNAT, aux.BDNUMDOCINI, aux.BDDATASERVICO"
                                 ", aux.BDESPECIE, aux.BDSERIE, i.BDVLRCONTAB, i.BDVLRPIS, i.BDVLRCOFINS, i.BDBCISSSER, "
                                 "i.BDVLRISSSER, i.BDISENTASISSSER, i.BDBCIRSER, i.BDVLRIRSER, i.BDACREDEDUIRSER, "
                                 "sit.BDDESCSITNF"));
}

std::string TSQLProdLancadosMGR::GetSQLMod2(const std::vector<std::string>& prCamposNota,
                                            const std::vector<std::string>& prCamposPro) {
  const std::string wNota = ProdSomaColunas(prCamposNota, cProdNotaMod2, false, "da nota");
  const std::string wPro = ProdSomaColunas(prCamposPro, cProdProdutoMod2, true, "dos produtos");
  if (!FListaSQL) FListaSQL = new TStringListSQL();
  FListaSQL->Clear();
  const std::string wEmp = WhereEmpresa();
  std::vector<std::string> wGrupo{"mov.BDMOVIMENTO", "mov.BDCODEMP", "mov.BDCHAVE", "mov.BDORDEM", "mov.BDCODNAT",
                                  "mov.BDBASEICMS", "mov.BDVLRICMS", "mov.BDISENTASICMS", "mov.BDOUTRASICMS",
                                  "mov.BDNUMDOCINI", "mov.BDDATAEMISSAO", "mov.BDESPECIE", "mov.BDSERIE", "mov.BDVLRCONTAB"};
  for (size_t i = 5; i < cProdNotaMod2.size(); ++i) wGrupo.push_back("mov." + cProdNotaMod2[i]);
  std::string wSelect = "select " + ProdJuntar(wGrupo, ", ") + ", " + (wNota.empty() ? "cast(0 as numeric(15,2))" : "(" + wNota + ")") +
                        " BDTOTALNOTAS, " + (wPro.empty() ? "cast(0 as numeric(15,2))" : "(" + wPro + ")") +
                        " BDTOTALPRODUTOS";
  for (const auto& c : cProdProdutoMod2) wSelect += ", sum(mov." + c + ") " + c;
  wSelect += ", mov.BDDESCSITNF from (";
  if (ProdMarcado(FDadosRelatorio->GetEntrada())) SetSQLMod2Entrada(wEmp);
  if (ProdMarcado(FDadosRelatorio->GetSaida())) SetSQLMod2Saida(wEmp);
  if (ProdMarcado(FDadosRelatorio->GetReducaoZ())) SetSQLMod2ReducaoZ(wEmp);
  if (ProdMarcado(FDadosRelatorio->GetServico())) SetSQLMod2Servico(wEmp);
  FListaSQL->SetLinha(") mov group by " + ProdJuntar(wGrupo, ", ") + ", mov.BDDESCSITNF");
  if (!wNota.empty() && !wPro.empty()) FListaSQL->SetLinha(" having ((" + wNota + ") <> (" + wPro + "))");
  return wSelect + "\n" + FListaSQL->GetSQL();
}

void TSQLProdLancadosMGR::SetSQLMod2(const std::vector<std::string>& prCamposNota,
                                     const std::vector<std::string>& prCamposPro) {
  CommandText(GetSQLMod2(prCamposNota, prCamposPro));
}

// ---- Unified model -----------------------------------------------------------------------------

std::string TSQLProdLancadosMGR::GetSQLModeloUnificado(const std::vector<std::string>& prParamUnificado,
                                                       const std::vector<std::string>& prTotaisUnificado, int prCodProd) {
  auto Tem = [](const std::vector<std::string>& prLista, const char* prLegenda) {
    for (const auto& l : prLista)
      if (AnsiUpperCase(Trim(l)) == AnsiUpperCase(prLegenda)) return true;
    return false;
  };
  TStringListSQL w;
  const std::string wEmp = FDadosRelatorio->GetWhereEmpresa("AUX.");
  const std::string wEmpLinha = wEmp.empty() ? std::string() : " AND " + wEmp;
  const std::string wSit = CondSituacao(FSitNota, "AUX");
  const std::string wProduto = prCodProd != 0 ? std::to_string(prCodProd) : std::string();
  std::string s = "SELECT MOV.BDMOVIMENTO, VINC.BDCODSAIDA BDCODPROD, MAX(CP.BDDESCRICAOUNICA) BDDESCRICAO, MOV.BDCODEMP";
  const std::vector<std::pair<const char*, const char*>> wTotais{{"BASE DE CÁLCULO PIS", "BDBCPIS"},
                                                                 {"BASE DE CÁLCULO COFINS", "BDBCCOFINS"},
                                                                 {"VALOR PIS", "BDVLRPIS"},
                                                                 {"VALOR COFINS", "BDVLRCOFINS"},
                                                                 {"VALOR DO PRODUTO", "BDVLRITEM"}};
  for (const auto& [l, c] : wTotais)
    if (Tem(prTotaisUnificado, l)) s += std::string(", SUM(MOV.") + c + ") " + c;
  std::string wGrupo;
  const bool wCstPis = Tem(prParamUnificado, "CST PIS"), wCstCof = Tem(prParamUnificado, "CST COFINS");
  if (Tem(prParamUnificado, "ALÍQUOTA PIS")) {
    s += ", MOV.BDALIQPIS";
    wGrupo += ", MOV.BDALIQPIS";
  }
  if (Tem(prParamUnificado, "ALÍQUOTA COFINS")) {
    s += ", MOV.BDALIQCOFINS";
    wGrupo += ", MOV.BDALIQCOFINS";
  }
  if (wCstPis) {
    s += ", CSTPIS.BDCSTPIS";
    wGrupo += ", CSTPIS.BDCSTPIS";
  }
  if (wCstCof) {
    s += ", CSTCOF.BDCSTCOF";
    wGrupo += ", CSTCOF.BDCSTCOF";
  }
  if (Tem(prParamUnificado, "CFOP")) {
    s += ", (SELECT FIRST 1 M.BDTEXTO FROM SP_SET_MASK('9.999-999', MOV.BDCODNAT) M) BDCODNAT";
    wGrupo += ", MOV.BDCODNAT";
  }
  if (Tem(prParamUnificado, "TIPO CRÉDITO/DÉBITO")) {
    s += ", MOV.BDCODNATBC";
    wGrupo += ", MOV.BDCODNATBC";
  }
  w.SetLinha(s + " FROM (");
  const std::string wCampos =
      " AUX.BDCODEMP, %BC_PIS BDBCPIS, %BC_COF BDBCCOFINS, %VL_PIS BDVLRPIS, %VL_COF BDVLRCOFINS, %VL_ITEM BDVLRITEM, "
      "%AL_PIS BDALIQPIS, %AL_COF BDALIQCOFINS, %CST_PIS BDCODCSTPIS, %CST_COF BDCODCSTCOF, %NAT BDCODNAT, %NATBC "
      "BDCODNATBC ";
  auto Campos = [&](const std::string& prL, bool prServico, const std::string& prNat, const std::string& prNatBC) {
    std::string c = wCampos;
    const std::vector<std::pair<const char*, std::string>> r{
        {"%BC_PIS", prL + (prServico ? "BDVL_BC_PIS" : "BDBCPIS")},   {"%BC_COF", prL + (prServico ? "BDVL_BC_COFINS" : "BDBCCOFINS")},
        {"%VL_PIS", prL + (prServico ? "BDVL_PIS" : "BDVLRPIS")},     {"%VL_COF", prL + (prServico ? "BDVL_COFINS" : "BDVLRCOFINS")},
        {"%VL_ITEM", prL + (prServico ? "BDVL_ITEM" : "BDVLRITEM")},  {"%AL_PIS", prL + (prServico ? "BDALIQ_PIS" : "BDALIQPIS")},
        {"%AL_COF", prL + (prServico ? "BDALIQ_COFINS" : "BDALIQCOFINS")}, {"%CST_PIS", prL + "BDCODCSTPIS"},
        {"%CST_COF", prL + "BDCODCSTCOF"}, {"%NATBC", prNatBC},       {"%NAT", prNat}};
    for (const auto& [de, para] : r) c = StringReplace(c, de, para, {rfReplaceAll});
    return c;
  };
  std::vector<std::string> wMembros;
  auto Produto = [&](const std::string& prColuna) { return wProduto.empty() ? std::string() : " WHERE " + prColuna + " = " + wProduto; };
  if (ProdMarcado(FDadosRelatorio->GetEntrada()))
    wMembros.push_back("SELECT 'Entrada' BDMOVIMENTO, PROENT.BDCODPROD," +
                       Campos("PROENT.", false, "ITENS.BDCODNAT", "PROENT.BDCODNATBC") +
                       "FROM (SELECT * FROM OKA_EMP_TMOVENT AUX WHERE AUX.BDDATAENTRADAENT " + FDadosRelatorio->GetDataStr() +
                       wSit + wEmpLinha +
                       ") AUX JOIN OKA_EMP_TMOVENTITENS ITENS ON (ITENS.BDCODEMP = AUX.BDCODEMP AND ITENS.BDCHAVE = "
                       "AUX.BDCHAVE) JOIN OKA_EMP_TMOVPROENT PROENT ON (PROENT.BDCODEMP = ITENS.BDCODEMP AND "
                       "PROENT.BDCHAVE = ITENS.BDCHAVE AND PROENT.BDORDEM = ITENS.BDORDEM)" +
                       Produto("PROENT.BDCODPROD"));
  if (ProdMarcado(FDadosRelatorio->GetSaida()))
    wMembros.push_back("SELECT 'Saída' BDMOVIMENTO, PROSAI.BDCODPROD," +
                       Campos("PROSAI.", false, "ITENS.BDCODNAT", "NATREC.BDTABELA") +
                       "FROM (SELECT * FROM OKA_EMP_TMOVSAI AUX WHERE AUX.BDDATASAIDA " + FDadosRelatorio->GetDataStr() + wSit +
                       wEmpLinha +
                       ") AUX JOIN OKA_EMP_TMOVSAIITENS ITENS ON (ITENS.BDCODEMP = AUX.BDCODEMP AND ITENS.BDCHAVE = "
                       "AUX.BDCHAVE) JOIN OKA_EMP_TMOVPROSAI PROSAI ON (PROSAI.BDCODEMP = ITENS.BDCODEMP AND "
                       "PROSAI.BDCHAVE = ITENS.BDCHAVE AND PROSAI.BDORDEM = ITENS.BDORDEM) LEFT JOIN OKA_BASE_TTAB_NATREC "
                       "NATREC ON (NATREC.BDCODNATREC = PROSAI.BDCODNATREC)" +
                       Produto("PROSAI.BDCODPROD"));
  if (ProdMarcado(FDadosRelatorio->GetServico())) {
    const std::string wData = TVerificaoDataServico::GetSQLCampoDataServico("AUX", "#");
    std::string m = "SELECT CASE WHEN AUX.BDTIPLAN = 0 THEN 'Serviço Emitido' ELSE 'Serviço Recebido' END BDMOVIMENTO, "
                    "PROSER.BDCODPROD," +
                    Campos("PROSER.", true, "ITENS.BDCODNAT",
                           "CASE WHEN AUX.BDTIPLAN = 0 THEN NATREC.BDTABELA ELSE PROSER.BDNAT_BC_CRED END") +
                    "FROM (SELECT * FROM OKA_EMP_TMOVSER AUX WHERE " + wData + " " + FDadosRelatorio->GetDataStr() + wSit +
                    wEmpLinha +
                    ") AUX JOIN OKA_EMP_TMOVSERITENS ITENS ON (ITENS.BDCODEMP = AUX.BDCODEMP AND ITENS.BDCHAVE = "
                    "AUX.BDCHAVE) JOIN OKA_EMP_TA170 PROSER ON (PROSER.BDCODEMP = ITENS.BDCODEMP AND PROSER.BDCHAVE = "
                    "ITENS.BDCHAVE AND PROSER.BDORDEM = ITENS.BDORDEM) LEFT JOIN OKA_BASE_TTAB_NATREC NATREC ON "
                    "(NATREC.BDCODNATREC = PROSER.BDCODNATREC)" +
                    Produto("PROSER.BDCODPROD");
    const TComboBox* t = FDadosRelatorio->GetTipLan();
    const int i = t ? t->ItemIndex() : 0;
    if (i == 1 || i == 2) m += std::string(wProduto.empty() ? " WHERE " : " AND ") + "AUX.BDTIPLAN = " + (i == 1 ? "0" : "1");
    wMembros.push_back(m);
  }
  if (ProdMarcado(FDadosRelatorio->GetReducaoZ())) {
    const std::vector<std::pair<const char*, const char*>> wFontes{
        {"OKA_EMP_TREDZC425ALIQ", "BDVLRACU"}, {"OKA_EMP_TREDZC425", "BDVLRACU"},
        {"OKA_EMP_TITEMDOCECF", "BDVLRTOTPRO"}, {"OKA_EMP_TREDZC425ALIQISS", "BDVLRACU"}};
    for (const auto& [t, valor] : wFontes) {
      std::string c = wCampos;
      const std::vector<std::pair<const char*, std::string>> r{
          {"%BC_PIS", "ITENS.BDVL_BC_PIS"},  {"%BC_COF", "ITENS.BDVL_BC_COFINS"}, {"%VL_PIS", "ITENS.BDVLRPIS"},
          {"%VL_COF", "ITENS.BDVLRCOFINS"},  {"%VL_ITEM", std::string("ITENS.") + valor}, {"%AL_PIS", "ITENS.BDALIQ_PIS"},
          {"%AL_COF", "ITENS.BDALIQ_COFINS"}, {"%CST_PIS", "ITENS.BDCODCSTPIS"}, {"%CST_COF", "ITENS.BDCODCSTCOF"},
          {"%NATBC", "NATREC.BDTABELA"},      {"%NAT", "ITENS.BDCODNAT"}};
      for (const auto& [de, para] : r) c = StringReplace(c, de, para, {rfReplaceAll});
      wMembros.push_back("SELECT 'Saída/Redução Z' BDMOVIMENTO, ITENS.BDCODPROD," + c +
                         "FROM (SELECT * FROM OKA_EMP_TREDZ AUX WHERE AUX.BDDATAREDZ " + FDadosRelatorio->GetDataStr() +
                         wEmpLinha + ") AUX JOIN " + t +
                         " ITENS ON (ITENS.BDCODEMP = AUX.BDCODEMP AND ITENS.BDCHAVE = AUX.BDCHAVE) LEFT JOIN "
                         "OKA_BASE_TTAB_NATREC NATREC ON (NATREC.BDCODNATREC = ITENS.BDCODNATREC)" +
                         Produto("ITENS.BDCODPROD"));
    }
  }
  for (size_t i = 0; i < wMembros.size(); ++i) {
    if (i > 0) w.SetLinha("UNION ALL");
    w.SetLinha(wMembros[i]);
  }
  w.SetLinha(") MOV JOIN TCADPRO_VINC VINC ON (VINC.BDCODPROD = MOV.BDCODPROD AND VINC.BDCODEMP = MOV.BDCODEMP) LEFT JOIN "
             "TCADPRO CP ON (CP.BDCODPROD = MOV.BDCODPROD)");
  if (wCstPis) w.SetLinha(" LEFT JOIN OKA_BASE_TTABCSTPIS CSTPIS ON (CSTPIS.BDCODCSTPIS = MOV.BDCODCSTPIS)");
  if (wCstCof) w.SetLinha(" LEFT JOIN OKA_BASE_TTABCSTCOF CSTCOF ON (CSTCOF.BDCODCSTCOF = MOV.BDCODCSTCOF)");
  w.SetLinha(" GROUP BY MOV.BDCODEMP, VINC.BDCODSAIDA, MOV.BDMOVIMENTO" + wGrupo);
  w.SetLinha(" ORDER BY MOV.BDCODEMP, MOV.BDMOVIMENTO, VINC.BDCODSAIDA");
  return w.GetSQL();
}

}  // namespace escrita
