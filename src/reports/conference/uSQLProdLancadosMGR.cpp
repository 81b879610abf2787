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

// The columns of model 1's export form, in order (the head-office columns are added after them).
const std::vector<std::string>& ProdColunasExpNomes() {
  static const std::vector<std::string> w = [] {
    std::vector<std::string> c{"BDCODEMP", "BDNUMDOCINI", "BDCODTER", "BDCGCTER", "BDNOME", "BDNOMCID", "BDSIGLAUF",
        "BDCONSUFINAL", "BDDATALANCAMENTO", "BDVLRCONTAB", "BDDESCONTONOTA", "BDFRETEMOV", "BDVLRICMS_UF_DEST",
        "BDCODNAT", "BDUNICOD", "BDCODPROD", "BDDESCPROD", "BDTIPOPROD", "BDNCMPROD", "BDCODCEST", "BDVLRITEM",
        "BDFRETEPROD", "BDVLRDESC", "BDVLRABATNT", "BDVLRDESPACESSORIA", "BDVLRSEGURO", "BDQTDITEM", "BDAPEUNIMED",
        "BDCSTICMS", "BDBCICMS", "BDALIQICMS", "BDVLRICMS", "BDBCST", "BDALIQST", "BDVLRST", "BDCODEXPCSTIPI",
        "BDBCIPI", "BDALIQIPI", "BDVLRIPI", "BDCSTPIS", "BDBCPIS", "BDALIQPIS", "BDVLRPIS", "BDCSTCOF", "BDBCCOFINS",
        "BDALIQCOFINS", "BDVLRCOFINS", "BDNATBC", "BDNATREC", "BDDESCNATBCREC", "BDCODTIPOSER", "BDDESCSER",
        "BDCODIGOATVPREV", "BDBCFCPSTRET", "BDALIQFCPSTRET", "BDVLRFCPSTRET", "BDBCICMSEFET", "BDALIQICMSEFET",
        "BDVLRICMSEFET", "BDBCICMSSTRET", "BDALIQIMCSSTRET", "BDVLRICMSSTRET", "BDBCFCPRETIDO", "BDALIQFCPRETIDO",
        "BDFCPRETIDO", "BDBCFCP", "BDALQFCP", "BDVLRFCP", "BDVLRPEDAGIO", "BDMOVIMENTO", "BDDESCSITNF",
        "BDCODINFAD56", "BDPERCREDPRESUMIDO", "BDINCENTIVOTRANSP", "BDSAIINCENTIVADAPORIMP",
        "BDVLRBASECREDPRESUMIDO", "BDOPEDIFIMPORTACAO", "BDVLRDIFERIDO", "BDCBNEF", "BDVLRCBENEF", "BDMOTDESONERACAO",
        "BDBCICMSMONO", "BDALIQICMSMONO", "BDVLRICMSMONO", "BDBCICMSMONORET", "BDALIQICMSMONORET",
        "BDVLRICMSMONORET", "BDBCICMSMONODIF", "BDALIQICMSMONODIF", "BDVLRICMSMONODIF", "BDBCICMSMONORETANT",
        "BDALIQICMSMONORETANT", "BDVLRICMSMONORETANT", "BDVLRICMSORI", "BDALIQCREDPRESUMIDO", "BDVLRCREDPRESUMIDO",
        "BDIBS_CBS_CODCCLASSTRIB", "BDIBS_CBS_CST", "BDIBS_CBS_BASE", "BDIBS_MUN_REDUCAO", "BDIBS_MUN_ALIQ_VIGENTE",
        "BDIBS_MUN_ALIQ_MUNICIP", "BDIBS_MUN_VALOR_MUNICIP", "BDIBS_MUN_ALIQ_DIF", "BDIBS_MUN_VALOR_DIF",
        "BDIBS_MUN_VALOR_DEVOL", "BDIBS_UF_REDUCAO", "BDIBS_UF_ALIQ_VIGENTE", "BDIBS_UF_ALIQ_UF", "BDIBS_UF_VALOR_UF",
        "BDIBS_UF_ALIQ_DIF", "BDIBS_UF_VALOR_DIF", "BDIBS_UF_VALOR_DEVOL", "BDIBS_CBS_REDUCAO",
        "BDIBS_CBS_ALIQ_VIGENTE", "BDIBS_CBS_ALIQ_CBS", "BDIBS_CBS_VALOR_CBS", "BDIBS_CBS_ALIQ_DIF",
        "BDIBS_CBS_VALOR_DIF", "BDIBS_CBS_VALOR_DEVOL", "BDIBS_PRES_COD_CRED", "BDIBS_PRES_ALIQUOTA",
        "BDIBS_PRES_VALOR", "BDIBS_PRES_VLR_COND_SUP", "BDCBS_PRES_COD_CRED", "BDCBS_PRES_ALIQUOTA",
        "BDCBS_PRES_VALOR", "BDCBS_PRES_VLR_COND_SUP"};
    for (const char* p : {"BDIBS_MONO_", "BDCBS_MONO_"})
      for (const char* x : {"BASE", "ALIQ", "VALOR", "BASE_RET", "ALIQ_RET", "VALOR_RET", "BASE_RET_ANT", "ALIQ_RET_ANT",
                            "VALOR_RET_ANT", "BASE_DIFERIDO", "ALIQ_DIFERIDO", "VALOR_DIFERIDO"})
        c.push_back(std::string(p) + x);
    for (const char* x : {"BDIS_CODCCLASSTRIB", "BDIS_CST", "BDIS_UN_TRIB", "BDIS_BASE", "BDIS_ALIQUOTA",
                          "BDIS_BASE_ESPECIFICO", "BDIS_ALIQUOTA_ESPECIFICO", "BDIS_VALOR_TOTAL", "BDVLRII", "BDVLRAFRMM"})
      c.push_back(x);
    return c;
  }();
  return w;
}

// The columns a member without them leaves null: the benefit, monophasic, tax-reform and selective
// tax groups, the ICMS of origin and the presumed credit.
bool ProdGrupoNulo(const std::string& prNome) {
  return prNome.rfind("BDIBS_", 0) == 0 || prNome.rfind("BDCBS_", 0) == 0 || prNome.rfind("BDIS_", 0) == 0 ||
         prNome.find("MONO") != std::string::npos || prNome == "BDCBNEF" || prNome == "BDVLRCBENEF" ||
         prNome == "BDMOTDESONERACAO" || prNome == "BDVLRICMSORI" || prNome == "BDALIQCREDPRESUMIDO" ||
         prNome == "BDVLRCREDPRESUMIDO";
}

// The product-line columns the goods lines of the export take under the same name.
const std::vector<const char*> cProdColunasLinhaExp{
    "BDVLRDESC", "BDVLRSEGURO", "BDVLRDESPACESSORIA", "BDALIQICMS", "BDALIQST", "BDBCIPI", "BDALIQIPI", "BDVLRIPI",
    "BDALIQPIS", "BDBCCOFINS", "BDALIQCOFINS", "BDVLRCOFINS", "BDVLRCBENEF", "BDBCICMSMONO", "BDALIQICMSMONO",
    "BDVLRICMSMONO", "BDBCICMSMONORET", "BDALIQICMSMONORET", "BDVLRICMSMONORET", "BDBCICMSMONODIF",
    "BDALIQICMSMONODIF", "BDVLRICMSMONODIF", "BDBCICMSMONORETANT", "BDALIQICMSMONORETANT", "BDVLRICMSMONORETANT",
    "BDIS_UN_TRIB", "BDIS_BASE", "BDIS_ALIQUOTA", "BDIS_BASE_ESPECIFICO", "BDIS_ALIQUOTA_ESPECIFICO",
    "BDIS_VALOR_TOTAL", "BDVLRII", "BDVLRAFRMM"};

// The tax-reform columns of a line: the product line's column and the fiscal line's tax-reform row
// column it falls back on.
const std::vector<std::pair<const char*, const char*>> cProdColunasReforma{
    {"BDIBS_CBS_BASE", "BDBASECALCULO"}, {"BDIBS_MUN_REDUCAO", "BDIBS_MUN_REDUCAO"},
    {"BDIBS_MUN_ALIQ_VIGENTE", "BDIBS_MUN_ALIQ_VIGENTE"}, {"BDIBS_MUN_ALIQ_MUNICIP", "BDIBS_MUN_ALIQ_APLICADA"},
    {"BDIBS_MUN_VALOR_MUNICIP", "BDIBS_MUN_VALOR"}, {"BDIBS_MUN_ALIQ_DIF", "BDIBS_MUN_ALIQ_DIF"},
    {"BDIBS_MUN_VALOR_DIF", "BDIBS_MUN_DIFERIMENTO"}, {"BDIBS_MUN_VALOR_DEVOL", "BDIBS_MUN_DEVOLVIDO"},
    {"BDIBS_UF_REDUCAO", "BDIBS_UF_REDUCAO"}, {"BDIBS_UF_ALIQ_VIGENTE", "BDIBS_UF_ALIQ_VIGENTE"},
    {"BDIBS_UF_ALIQ_UF", "BDIBS_UF_ALIQ_APLICADA"}, {"BDIBS_UF_VALOR_UF", "BDIBS_UF_VALOR"},
    {"BDIBS_UF_ALIQ_DIF", "BDIBS_UF_ALIQ_DIF"}, {"BDIBS_UF_VALOR_DIF", "BDIBS_UF_DIFERIMENTO"},
    {"BDIBS_UF_VALOR_DEVOL", "BDIBS_UF_DEVOLVIDO"}, {"BDIBS_CBS_REDUCAO", "BDCBS_REDUCAO"},
    {"BDIBS_CBS_ALIQ_VIGENTE", "BDCBS_ALIQ_VIGENTE"}, {"BDIBS_CBS_ALIQ_CBS", "BDCBS_ALIQ_APLICADA"},
    {"BDIBS_CBS_VALOR_CBS", "BDCBS_VALOR"}, {"BDIBS_CBS_ALIQ_DIF", "BDCBS_ALIQ_DIF"},
    {"BDIBS_CBS_VALOR_DIF", "BDCBS_DIFERIMENTO"}, {"BDIBS_CBS_VALOR_DEVOL", "BDCBS_DEVOLVIDO"},
    {"BDIBS_PRES_COD_CRED", "BDIBS_COD_CRED_PRES"}, {"BDIBS_PRES_ALIQUOTA", "BDIBS_CRED_PRES_ALIQ"},
    {"BDIBS_PRES_VALOR", "BDIBS_CRED_PRES_VALOR"}, {"BDIBS_PRES_VLR_COND_SUP", "BDIBS_CRED_PRES_SUSP"},
    {"BDCBS_PRES_COD_CRED", "BDCBS_COD_CRED_PRES"}, {"BDCBS_PRES_ALIQUOTA", "BDCBS_CRED_PRES_ALIQ"},
    {"BDCBS_PRES_VALOR", "BDCBS_CRED_PRES_VALOR"}, {"BDCBS_PRES_VLR_COND_SUP", "BDCBS_CRED_PRES_SUSP"}};

// The union of model 1's export form, in the order of its outer columns (the third party's CPF/CNPJ
// and name come from the registry): the codes and texts, the numbers (0 where a member gives none)
// and the groups a member without them leaves null (benefit, monophasic, tax reform, selective tax).
const std::vector<TProdColunaUniao>& ProdColunasExp() {
  static const std::vector<TProdColunaUniao> w = [] {
    std::map<std::string, TProdColunaUniao> wTela;
    for (const auto& c : cProdColunasMod1) wTela[c.Nome] = c;
    const std::map<std::string, const char*> wTextos{
        {"BDCSTICMS", "varchar(60)"},       {"BDCODEXPCSTIPI", "varchar(10)"},  {"BDCSTPIS", "varchar(3)"},
        {"BDCSTCOF", "varchar(3)"},         {"BDNATBC", "varchar(10)"},         {"BDNATREC", "varchar(10)"},
        {"BDDESCNATBCREC", "varchar(1000)"}, {"BDCODTIPOSER", "varchar(20)"},   {"BDDESCSER", "varchar(200)"},
        {"BDCODIGOATVPREV", "varchar(20)"}, {"BDCODINFAD56", "varchar(20)"},    {"BDINCENTIVOTRANSP", "varchar(3)"},
        {"BDSAIINCENTIVADAPORIMP", "varchar(3)"}, {"BDOPEDIFIMPORTACAO", "varchar(3)"}, {"BDCBNEF", "varchar(20)"},
        {"BDMOTDESONERACAO", "varchar(300)"}, {"BDIBS_CBS_CODCCLASSTRIB", "varchar(10)"}, {"BDIBS_CBS_CST", "varchar(3)"},
        {"BDIBS_PRES_COD_CRED", "varchar(20)"}, {"BDCBS_PRES_COD_CRED", "varchar(20)"},
        {"BDIS_CODCCLASSTRIB", "varchar(10)"}, {"BDIS_CST", "varchar(3)"},     {"BDIS_UN_TRIB", "varchar(6)"},
        {"BDCODTER", "integer"}};
    std::vector<TProdColunaUniao> c;
    for (const std::string& n : ProdColunasExpNomes()) {
      if (n == "BDCGCTER" || n == "BDNOME") continue;
      const char* wNome = n.c_str();
      if (wTextos.count(n)) {
        c.push_back({wNome, wTextos.at(n), "null"});
      } else if (wTela.count(n) && n != "BDALIQCREDPRESUMIDO" && n != "BDVLRCREDPRESUMIDO") {
        c.push_back({wNome, wTela.at(n).Tipo, wTela.at(n).Padrao});
      } else {
        const bool wNulo = ProdGrupoNulo(n);
        const bool wAliq = n.find("ALIQ") != std::string::npos || n.find("ALQ") != std::string::npos ||
                           n.find("PERC") != std::string::npos || n.find("REDUCAO") != std::string::npos;
        c.push_back({wNome, wAliq ? cProdN4 : cProdN2, wNulo ? "null" : "0"});
      }
    }
    return c;
  }();
  return w;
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

// The union columns of model 3's export form: the screen's and the document, tax, accounting and
// cost-centre columns.
const std::vector<TProdColunaUniao>& ProdColunasMod3Exp() {
  static const std::vector<TProdColunaUniao> w = [] {
    std::vector<TProdColunaUniao> c = ProdColunasMod3();
    for (const TProdColunaUniao& x : std::vector<TProdColunaUniao>{
             {"BDCODTER", "integer", "0"},          {"BDCHAVENFE", "varchar(60)", "null"},
             {"BDDATAEMISSAO", "date", "null"},     {"BDALIQIPI", cProdN4, "0"},
             {"BDALIQST", cProdN4, "0"},            {"BDALIQISS", cProdN4, "0"},
             {"BDVLRISS", cProdN2, "0"},            {"BDALIQICMS", cProdN4, "0"},
             {"BDBCCOFINS", cProdN2, "0"},          {"BDALIQPIS", cProdN4, "0"},
             {"BDALIQCOFINS", cProdN4, "0"},        {"BDVLRCOFINS", cProdN2, "0"},
             {"BDNATBC", "varchar(10)", "null"},    {"BDNATREC", "varchar(10)", "null"},
             {"BDORDEMPRO", "integer", "null"},     {"BDCODEXPCSTIPI", "varchar(10)", "'0'"},
             {"BDCSTPIS", "varchar(3)", "null"},    {"BDCSTCOF", "varchar(3)", "null"},
             {"BDCSTICMS", "varchar(60)", "null"},  {"BDCODTPLA", "integer", "null"},
             {"BDCODCENTRO", "integer", "null"},    {"BDCODTPCC", "integer", "null"},
             {"BDDESCCOMPIC", "varchar(255)", "''"}, {"BDPFPJ", "varchar(3)", "null"}})
      c.push_back(x);
    return c;
  }();
  return w;
}

// A member of model 1 or of model 3 (whose product value and movement date default to model 1's
// item value and posting date).
// In the export form a value the source does not carry is 0, not the screen's -1 marker.
std::string ProdMembroModelo(int prModelo, bool prExportacao, TProdValores prV, const std::string& prFrom) {
  if (prExportacao && prModelo == 1) {
    for (auto& [k, x] : prV) {
      if (x == "-1") x = "0";
      x = StringReplace(x, ", -1)", ", 0)", {rfReplaceAll});
    }
    return ProdMembro(ProdColunasExp(), prV, prFrom);
  }
  if (prModelo != 3) return ProdMembro(cProdColunasMod1, prV, prFrom);
  if (prExportacao)
    for (auto& [k, x] : prV) {
      if (x == "-1") x = "0";
      x = StringReplace(x, ", -1)", ", 0)", {rfReplaceAll});
    }
  if (!prV.count("BDVLRPROD") && prV.count("BDVLRITEM")) prV["BDVLRPROD"] = prV["BDVLRITEM"];
  if (!prV.count("BDDATAMOVIMENTO")) prV["BDDATAMOVIMENTO"] = prV["BDDATALANCAMENTO"];
  return ProdMembro(prExportacao ? ProdColunasMod3Exp() : ProdColunasMod3(), prV, prFrom);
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
// The models of transport documents.
const char* const cProdModelosTransporte = "(7, 8, 9, 10, 11, 26, 27, 57, 67)";

bool ProdMarcado(const TCheckBox_Padrao_KVT* prCaixa) { return prCaixa && prCaixa->Checked(); }

std::string ProdJuntar(const std::vector<std::string>& prPartes, const std::string& prSep) {
  std::string w;
  for (const auto& p : prPartes) w += (w.empty() ? "" : prSep) + p;
  return w;
}

void ProdCodigosNota(bool prSaida, TProdValores& prV, std::string& prFrom);

// The PIS/COFINS columns of a source row (alias prA) beside its PIS base and value: COFINS base and
// value, both rates and both CST codes.
void ProdPisCofinsFonte(TProdValores& prV, const std::string& prA, const std::string& prBcCofins,
                        const std::string& prVlrCofins) {
  prV["BDBCCOFINS"] = prA + "." + prBcCofins;
  prV["BDVLRCOFINS"] = prA + "." + prVlrCofins;
  prV["BDALIQPIS"] = prA + ".BDALIQ_PIS";
  prV["BDALIQCOFINS"] = prA + ".BDALIQ_COFINS";
  prV["BDCSTPIS"] = "(select x.BDCSTPIS from OKA_BASE_TTABCSTPIS x where x.BDCODCSTPIS = " + prA + ".BDCODCSTPIS)";
  prV["BDCSTCOF"] = "(select x.BDCSTCOF from OKA_BASE_TTABCSTCOF x where x.BDCODCSTCOF = " + prA + ".BDCODCSTCOF)";
}
void ProdReformaNota(TProdValores& prV, std::string& prFrom);

// The accounting entry of a document line and its account (prColuna: BDDEBITO or BDCREDITO, or an
// expression over lan.): the smallest entry of the line's links (prLigacao, document key prChaveDoc),
// else of its apportionment links (prRateio, document key BDCHAVELAN), per accounting company.
std::string ProdJuncaoConta(const std::string& prLigacao, const std::string& prChaveDoc, const std::string& prRateio,
                            const std::string& prOrdem) {
  auto Lig = [&](const std::string& prTabela, const std::string& prDoc, const std::string& a) {
    return " left join (select t.BDCODEMP, t." + prDoc + " BDCHAVEDOC, t.BDORDEM, coalesce(nullif(t.BDCODEMPNAB, 0), "
           "t.BDCODEMP) BDCODEMPNAB, min(t.BDCHAVE) BDCHAVELAN from " + prTabela + " t group by 1, 2, 3, 4) v" + a +
           " on (v" + a + ".BDCODEMP = aux.BDCODEMP and v" + a + ".BDCHAVEDOC = aux.BDCHAVE and v" + a + ".BDORDEM = " +
           prOrdem + ") left join QNAB_EMPRESAS_TLAN l" + a + " on (l" + a + ".BDCODEMP = v" + a + ".BDCODEMPNAB and l" +
           a + ".BDCHAVE = v" + a + ".BDCHAVELAN)";
  };
  return Lig(prLigacao, prChaveDoc, "lan") + Lig(prRateio, "BDCHAVELAN", "rlan");
}

// The account of the entry above: of the direct link, else of the apportionment.
std::string ProdConta(const std::string& prColuna) {
  return "IIF(vlan.BDCHAVELAN is not null, llan." + prColuna + ", lrlan." + prColuna + ")";
}

// The cost centre of a line (prTabela's allocations reduced per line and centre to the smallest
// plan), joined on the key and on prJuncaoLinha (its line column = a value).
std::string ProdJuncaoCentro(const std::string& prTabela, const std::string& prLinha, const std::string& prValorLinha) {
  return " left join (select c.BDCODEMP, c.BDCHAVE, c." + prLinha + " BDLINHA, c.BDCODCENTRO, min(c.BDCODTPCC) BDCODTPCC "
         "from " + prTabela + " c group by 1, 2, 3, 4) cc on (cc.BDCODEMP = aux.BDCODEMP and cc.BDCHAVE = aux.BDCHAVE and "
         "cc.BDLINHA = " + prValorLinha + ")";
}

// The export values of a goods line: its product line's columns, codes and tax-reform data (the
// fiscal line's tax-reform row where the product line has none).
void ProdValoresExpNota(bool prSaida, TProdValores& prV, std::string& prFrom) {
  const std::string t = prSaida ? "SAI" : "ENT";
  for (const char* c : cProdColunasLinhaExp) {
    const std::string n = c;
    prV[c] = (prSaida && n != "BDIS_UN_TRIB") ? "coalesce(p." + n + ", 0)" : "p." + n;
  }
  for (const std::string& n : ProdColunasExpNomes())
    if (n.find("_MONO_") != std::string::npos) prV[n] = "p." + n;
  if (prSaida) {
    prV["BDVLRII"] = "0";
    prV["BDVLRAFRMM"] = "0";
  }
  if (prSaida) {
    prV["BDBCCOFINS"] = "coalesce(p.BDBCCOFINS, f.BDBASECOF, 0)";
    prV["BDVLRCOFINS"] = "coalesce(p.BDVLRCOFINS, f.BDVLRCOF, 0)";
  }
  ProdCodigosNota(prSaida, prV, prFrom);
  prFrom += " left join OKA_EMP_TMOV" + t + "_IBSCBS rt on (rt.bdcodemp = i.bdcodemp and rt.bdchave = i.bdchave and "
            "rt.bdordem = i.bdordem)";
  ProdReformaNota(prV, prFrom);
}

// The CST codes and the credit-base or revenue nature of a goods line.
void ProdCodigosNota(bool prSaida, TProdValores& prV, std::string& prFrom) {
  prV["BDCSTICMS"] = "csticms.BDCSTICMS";
  prV["BDCODEXPCSTIPI"] = "cstipi.BDCSTIPI";
  prV["BDCSTPIS"] = "cstpis.BDCSTPIS";
  prV["BDCSTCOF"] = "cstcof.BDCSTCOF";
  prFrom += " left join OKA_BASE_TTABCSTICMS csticms on (csticms.BDCODCSTICMS = p.BDCODCSTICMS) left join "
            "OKA_BASE_TTABCSTIPI cstipi on (cstipi.BDCODCSTIPI = p.BDCODCSTIPI) left join OKA_BASE_TTABCSTPIS cstpis on "
            "(cstpis.BDCODCSTPIS = " + std::string(prSaida ? "coalesce(p.BDCODCSTPIS, f.BDCODCSTPIS)" : "p.BDCODCSTPIS") +
            ") left join OKA_BASE_TTABCSTCOF cstcof on (cstcof.BDCODCSTCOF = " +
            (prSaida ? "coalesce(p.BDCODCSTCOF, f.BDCODCSTCOF)" : "p.BDCODCSTCOF") + ")";
  if (prSaida) {
    prV["BDNATREC"] = "nat.BDNATREC";
    prV["BDDESCNATBCREC"] = "nat.BDDESCRICAO";
    prFrom += " left join OKA_BASE_TTAB_NATREC nat on (nat.BDCODNATREC = p.BDCODNATREC)";
  } else {
    prV["BDNATBC"] = "nat.BDREGEXP";
    prV["BDDESCNATBCREC"] = "nat.BDDESCRICAO";
    prFrom += " left join OKA_BASE_TNATBCPISCOFINS nat on (nat.BDCODNATBC = p.BDCODNATBC)";
  }
}

// The tax-reform values of a goods line (its product line's, else its tax-reform row's, alias rt).
void ProdReformaNota(TProdValores& prV, std::string& prFrom) {
  for (const auto& [c, r] : cProdColunasReforma) {
    const std::string n = c;
    const std::string wProd = n.find("COD_CRED") != std::string::npos ? "cast(p." + n + " as varchar(20))" : "p." + n;
    prV[c] = "coalesce(" + wProd + ", rt." + r + ")";
  }
  prV["BDIBS_CBS_CODCCLASSTRIB"] = "coalesce(clp.BDCCLASSTRIB, clr.BDCCLASSTRIB)";
  prV["BDIBS_CBS_CST"] = "coalesce(cstp.BDCST_IBS_CBS, cstr.BDCST_IBS_CBS)";
  prV["BDIS_CODCCLASSTRIB"] = "clis.BDCCLASSTRIB";
  prV["BDIS_CST"] = "cstis.BDCST_IS";
  prFrom += " left join OKA_BASE_TCLASSTRIB clp on (clp.BDCCLASSTRIB = p.BDIBS_CBS_CODCCLASSTRIB) left join "
            "OKA_BASE_TCLASSTRIB clr on (clr.BDCCLASSTRIB = cast(rt.BDCCLASSTRIB as varchar(10))) left join "
            "OKA_BASE_CST_IBS_CBS cstp on (cstp.BDCODCST_IBS_CBS = p.BDIBS_CBS_CST) left join OKA_BASE_CST_IBS_CBS cstr on "
            "(cstr.BDCODCST_IBS_CBS = rt.BDCST) left join OKA_BASE_TCLASSTRIB_IS clis on (clis.BDCCLASSTRIB = "
            "p.BDIS_CODCCLASSTRIB) left join OKA_BASE_CST_IS cstis on (cstis.BDCODCST_IS = p.BDIS_CST)";
}

// The export values of a fiscal line of a document without products: a transport document's
// tax-reform row (utility and communication documents carry none).
void ProdValoresExpTransporte(const std::string& prTabela, TProdValores& prV, std::string& prFrom) {
  prFrom += " left join OKA_EMP_TMOV" + prTabela + "_IBSCBS rt on (rt.bdcodemp = i.bdcodemp and rt.bdchave = i.bdchave "
            "and rt.bdordem = i.bdordem and coalesce(aux.BDMODELO, 0) in " + cProdModelosTransporte + ")";
  for (const auto& [c, r] : cProdColunasReforma) prV[c] = std::string("rt.") + r;
  prV["BDIBS_CBS_CODCCLASSTRIB"] = "clr.BDCCLASSTRIB";
  prV["BDIBS_CBS_CST"] = "cstr.BDCST_IBS_CBS";
  prFrom += " left join OKA_BASE_TCLASSTRIB clr on (clr.BDCCLASSTRIB = cast(rt.BDCCLASSTRIB as varchar(10))) left join "
            "OKA_BASE_CST_IBS_CBS cstr on (cstr.BDCODCST_IBS_CBS = rt.BDCST)";
}


// The official code of a stored ICMS situation (prCodigo: its code column or expression).
std::string ProdCstIcms(const std::string& prCodigo) {
  return "(select x.BDCSTICMS from OKA_BASE_TTABCSTICMS x where x.BDCODCSTICMS = " + prCodigo + ")";
}

// A "TRUE"/"FALSE" flag of the C177 complement as the export shows it.
std::string ProdSimNao(const std::string& prColuna) { return "IIF(" + prColuna + " = 'TRUE', 'Sim', 'Não')"; }

// The export's service type and social-security activity of a product line (prProduto: the line's
// product code), joined after the product link (alias v): the link's service type, else the
// product registry's, and the first activity linked to the product.
void ProdValoresExpProduto(TProdValores& prV, std::string& prFrom, const std::string& prProduto) {
  prFrom += " left join TCADPRO prc on (prc.BDCODPROD = " + prProduto + ") left join TTIPO_SERVICO tps on "
            "(tps.BDTIPOSER = coalesce(v.BDCODTIPOSER, prc.BDCODTIPOSER))";
  prV["BDCODTIPOSER"] = "coalesce(v.BDCODTIPOSER, prc.BDCODTIPOSER)";
  prV["BDDESCSER"] = "tps.BDDESCSER";
  prV["BDCODIGOATVPREV"] = "(select first 1 atva.BDCODIGOATVPREV from TCADPRO_ATVCONPREV atvp join OKA_BASE_TTABATVCONPREV "
                           "atva on (atva.BDORDENATVPREV = atvp.BDORDENATVPREV) where atvp.BDCODPROD = " + prProduto +
                           " order by atvp.BDORDENATVPREV)";
}

// The export values a goods line takes from its C177 complement, its benefit and exemption-reason
// codes and the ICMS of its original lines.
void ProdValoresExpComplemento(bool prSaida, TProdValores& prV, std::string& prFrom) {
  const std::string t = prSaida ? "SAI" : "ENT";
  prFrom += " left join OKA_EMP_TMOVPRO" + t + "C177 c177 on (c177.bdcodemp = p.bdcodemp and c177.bdchave = p.bdchave "
            "and c177.bdordem = p.bdordem and c177.bdordempro = p.bdordempro) left join OKA_BASE_TTABINFAD56 i56 on "
            "(i56.BDORDEM56 = c177.BDCODINFAD)";
  prV["BDCODINFAD56"] = "i56.BDCODINFAD56";
  prV["BDPERCREDPRESUMIDO"] = "c177.BDPERCREDPRESUMIDO";
  if (prSaida) {
    prV["BDINCENTIVOTRANSP"] = ProdSimNao("c177.BDINCENTIVOTRANSP");
    prV["BDSAIINCENTIVADAPORIMP"] = ProdSimNao("c177.BDSAIINCENTIVADAPORIMP");
    prV["BDVLRBASECREDPRESUMIDO"] = "c177.BDVLRBASECREDPRESUMIDO";
  } else {
    prV["BDOPEDIFIMPORTACAO"] = ProdSimNao("c177.BDOPEDIFIMPORTACAO");
    prV["BDVLRDIFERIDO"] = "c177.BDVLRDIFERIDO";
  }
  prV["BDCBNEF"] = "(select first 1 x.BDCODINFAD52 from OKA_BASE_TTABINFAD52 x where x.BDORDEM52 = p.BDCBNEF)";
  prV["BDMOTDESONERACAO"] =
      "(select first 1 x.BDDESCMOTDES from OKA_BASE_TTABMOTDESONERACAO x where x.BDCODMOTDES = p.BDMOTDESONERACAO)";
  // The original lines of a product line: those of its origin order when both carry one, else those
  // of its line and of its product order as history order. Summed in one subquery, so that a line
  // whose originals have several CFOPs stays one row.
  prV["BDVLRICMSORI"] = "(select sum(o.BDVLRICMS) from OKA_EMP_TMOVPRO" + t + "IMPORI o where o.bdcodemp = p.bdcodemp and "
                        "o.bdchave = p.bdchave and o.BDCODPROD = cast(p.BDCODPROD as varchar(60)) and ((o.BDORDEMPROORIG "
                        "is not null and p.BDORDEMPROORIG is not null and o.BDORDEMPROORIG = p.BDORDEMPROORIG) or "
                        "(o.BDORDEM = p.BDORDEM and o.BDORDEMHIST = p.BDORDEMPRO)))";
}

// The models of utility (energy, water, gas) and communication documents.
const char* const cProdModelosUtilidade = "(6, 28, 29)";
const char* const cProdModelosComunicacao = "(21, 22, 62)";

// The export's ICMS and PIS/COFINS of a fiscal line of a document without products: an incoming
// utility document's C590 totals, a communication document's D590 totals, an incoming transport
// document's fiscal line; PIS/COFINS of the document's C500, D500 or D100 data. A line's several
// totals (one per situation and rate) are summed into its one row, with the situation and rate of
// its first; the document's PIS/COFINS, kept once per document, go to its line of the highest order.
void ProdValoresExpSemProduto(bool prSaida, TProdValores& prV, std::string& prFrom) {
  const std::string wModelo = "coalesce(aux.BDMODELO, 0) in ";
  const std::string wUtil = wModelo + cProdModelosUtilidade, wCom = wModelo + cProdModelosComunicacao,
                    wTransp = wModelo + cProdModelosTransporte;
  auto Totais = [&](const std::string& prTabela, const std::string& a, const std::string& prCond, bool prSt) {
    prFrom += " left join (select x.bdcodemp, x.bdchave, x.bdordem, min(x.BDORDEMTOT) BDORDEMTOT, sum(x.BDBCICMS) "
              "BDBCICMS, sum(x.BDVLRICMS) BDVLRICMS" + std::string(prSt ? ", sum(x.BDBCICMSST) BDBCICMSST, "
              "sum(x.BDVLRICMSST) BDVLRICMSST" : "") + " from " + prTabela + " x group by 1, 2, 3) " + a + " on (" + a +
              ".bdcodemp = i.bdcodemp and " + a + ".bdchave = i.bdchave and " + a + ".bdordem = i.bdordem and " + prCond +
              ") left join " + prTabela + " " + a + "p on (" + a + "p.bdcodemp = " + a + ".bdcodemp and " + a +
              "p.bdchave = " + a + ".bdchave and " + a + "p.bdordem = " + a + ".bdordem and " + a + "p.BDORDEMTOT = " + a +
              ".BDORDEMTOT)";
  };
  auto Doc = [&](const std::string& prTabela, const std::string& a, const std::string& prCond) {
    prFrom += " left join " + prTabela + " " + a + " on (" + a + ".bdcodemp = aux.bdcodemp and " + a +
              ".bdchave = aux.bdchave and " + prCond + ")";
  };
  std::vector<std::string> wDocs;
  if (!prSaida) {
    Totais("OKA_EMP_TC590TOTENT", "c590", wUtil, true);
    Totais("OKA_EMP_TD590TOTENT", "d590", wCom, false);
    prV["BDCSTICMS"] = ProdCstIcms("coalesce(c590p.BDCODCSTICMS, d590p.BDCODCSTICMS, IIF(" + wTransp +
                                   ", i.BDCODCSTICMS, null))");
    prV["BDBCICMS"] = "coalesce(c590.BDBCICMS, d590.BDBCICMS, IIF(" + wTransp + ", i.BDBASEICMS, 0), 0)";
    prV["BDALIQICMS"] = "coalesce(c590p.BDALIQICMS, d590p.BDALIQICMS, IIF(" + wTransp + ", i.BDALIQICMS, 0), 0)";
    prV["BDVLRICMS"] = "coalesce(c590.BDVLRICMS, d590.BDVLRICMS, IIF(" + wTransp + ", i.BDVLRICMS, 0), 0)";
    prV["BDBCST"] = "coalesce(c590.BDBCICMSST, IIF(" + wTransp + ", i.BDBASEST, 0), 0)";
    prV["BDALIQST"] = "IIF(" + wTransp + ", coalesce(i.BDALIQST, 0), 0)";
    prV["BDVLRST"] = "coalesce(c590.BDVLRICMSST, IIF(" + wTransp + ", i.BDVLRST, 0), 0)";
    Doc("OKA_EMP_TC500ENT", "c500", wUtil);
    Doc("OKA_EMP_TD500ENT", "d500", wCom);
    wDocs = {"c500", "d500"};
  }
  Doc("OKA_EMP_TD100" + std::string(prSaida ? "SAI" : "ENT"), "d100", wTransp);
  wDocs.push_back("d100");
  auto Coalesce = [&](const std::string& prColuna) {
    std::string w = "coalesce(";
    for (const std::string& a : wDocs) w += a + "." + prColuna + ", ";
    return w + "null)";
  };
  auto Ultima = [&](const std::string& prColuna) {
    return "IIF(i.BDORDEM = rat.BDORDEMMAX, coalesce(" + Coalesce(prColuna) + ", 0), 0)";
  };
  prV["BDBCPIS"] = Ultima("BDVL_BC_PIS");
  prV["BDALIQPIS"] = Ultima("BDALIQ_PIS");
  prV["BDVLRPIS"] = Ultima("BDVLRPIS");
  prV["BDBCCOFINS"] = Ultima("BDVL_BC_COF");
  prV["BDALIQCOFINS"] = Ultima("BDALIQ_COF");
  prV["BDVLRCOFINS"] = Ultima("BDVLRCOFINS");
  prV["BDCSTPIS"] = "(select x.BDCSTPIS from OKA_BASE_TTABCSTPIS x where x.BDCODCSTPIS = " + Coalesce("BDCODCSTPIS") + ")";
  prV["BDCSTCOF"] = "(select x.BDCSTCOF from OKA_BASE_TTABCSTCOF x where x.BDCODCSTCOF = " + Coalesce("BDCODCSTCOF") + ")";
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

// The freight and tolls of the transport documents (their D130 data) per company and note, of the
// companies chosen, joined as prAlias to the header prCab.
std::string TSQLProdLancadosMGR::GetJoinD130(const std::string& prCab, const std::string& prAlias) const {
  const std::string c = FDadosRelatorio->GetWhereEmpresa("");
  return " left join (select BDCODEMP, BDCHAVE, sum(coalesce(BDVLRTOTALFRETE, 0)) BDVLRTOTALFRETE, "
         "sum(coalesce(BDVLRPEDAGIO, 0)) BDVLRPEDAGIO from OKA_EMP_TD130COMPCON" + (c.empty() ? "" : " WHERE " + c) +
         " group by BDCODEMP, BDCHAVE) " + prAlias + " on (" + prAlias + ".BDCODEMP = " + prCab + ".bdcodemp and " + prAlias +
         ".BDCHAVE = " + prCab + ".bdchave)";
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
    // A transport document has no destination-state ICMS; a transport exit's freight is its D130
    // data's (the D130 data belong to exits: an entry of the same key is another document).
    const bool wD130 = !wComProduto && prSaida;
    auto Frete = [&](const std::string& prCab, const std::string& prC100, const std::string& prD130) {
      return !wD130 ? prC100 + ".BDVLRFRETE"
                         : "IIF(coalesce(" + prCab + ".BDMODELO, 0) in " + cProdModelosTransporte + ", " + prD130 +
                               ".BDVLRTOTALFRETE, " + prC100 + ".BDVLRFRETE)";
    };
    auto IcmsDestino = [&](const std::string& prCab) {
      return wComProduto ? prCab + ".BDVLRICMS_UF_DEST"
                         : "IIF(coalesce(" + prCab + ".BDMODELO, 0) in " + cProdModelosTransporte + ", 0, " + prCab +
                               ".BDVLRICMS_UF_DEST)";
    };
    const std::string wRat =
        " left join (select h.bdcodemp, h.bdchave, max(r.bdordem) BDORDEMMAX, sum(IIF(h.BDVALORNOTA > 0, "
        "ROUND(r.BDVLRCONTAB * coalesce(" + Frete("h", "c", "dh") + ", 0) / h.BDVALORNOTA, 2), 0)) BDSOMAFRETE, "
        "sum(IIF(h.BDVALORNOTA > 0, ROUND(r.BDVLRCONTAB * coalesce(" + IcmsDestino("h") + ", 0) / h.BDVALORNOTA, 2), 0)) "
        "BDSOMAICMSDEST from OKA_EMP_TMOV" +
        t + " h join OKA_EMP_TMOV" + t + "ITENS r on (r.bdcodemp = h.bdcodemp and r.bdchave = h.bdchave) left join OKA_EMP_TC100" +
        t + " c on (c.bdcodemp = h.bdcodemp and c.bdchave = h.bdchave)" + (wD130 ? GetJoinD130("h", "dh") : std::string()) +
        " where h." + wData + " " + FDadosRelatorio->GetDataStr() +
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
    v["BDFRETEMOV"] = ProdRateio(Frete("aux", "c100", "d130"), "BDSOMAFRETE");
    v["BDVLRICMS_UF_DEST"] = ProdRateio(IcmsDestino("aux"), "BDSOMAICMSDEST");
    v["BDCODNAT"] = "i.BDCODNAT";
    v["BDMOVIMENTO"] = prSaida ? "'Saída'" : "'Entrada'";
    v["BDDESCSITNF"] = "sit.BDDESCSITNF";
    v["BDNOMCID"] = "cid.BDNOMCID";
    v["BDSIGLAUF"] = "uf.BDSIGLAUF";
    v["BDCODTER"] = "aux.BDCODTER";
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
      if (FExportacao && FModeloUniao == 1) {
        ProdValoresExpNota(prSaida, v, wFrom);
        ProdValoresExpComplemento(prSaida, v, wFrom);
        ProdValoresExpProduto(v, wFrom, "p.bdcodprod");
      }
    } else {
      // The toll of a transport exit: of its D130 data, else of its transport data.
      if (prSaida) {
        wFrom += GetJoinD130("aux", "d130") + " left join OKA_EMP_TMOVSAICTR ctr on (ctr.bdcodemp = aux.bdcodemp and ctr.bdchave = aux.bdchave)";
        v["BDVLRPEDAGIO"] = "IIF(coalesce(aux.BDMODELO, 0) in " + std::string(cProdModelosTransporte) +
                            ", IIF(d130.BDCHAVE is not null, d130.BDVLRPEDAGIO, coalesce(ctr.BDVLRPEDAGIO, 0)), 0)";
      }
      if (FExportacao && FModeloUniao == 1) ProdValoresExpTransporte(t, v, wFrom);
      v["BDVLRITEM"] = "aux.BDVALORNOTA";
      v["BDQTDITEM"] = "1";
      for (const char* c : {"BDBCICMS", "BDVLRICMS", "BDBCST", "BDVLRST"}) v[c] = "-1";
      if (FExportacao && FModeloUniao == 1) ProdValoresExpSemProduto(prSaida, v, wFrom);
    }
    if (FModeloUniao == 3 && FExportacao) {
      v["BDCHAVENFE"] = "aux.BDCHAVENFE";
      v["BDDATAEMISSAO"] = "aux.BDDATAEMISSAO";
      v["BDPFPJ"] = prSaida ? "'EXP'" : "IIF(aux.BDEMITENTE = 1, 'IMP', 'EXP')";
      v["BDDESCCOMPIC"] = "(select first 1 ic.BDDESCCOMPIC from OKA_EMP_TMOV" + t + "INFCOM ic where ic.bdcodemp = "
                          "aux.bdcodemp and ic.bdchave = aux.bdchave order by ic.BDORDEMIC)";
      v["BDCODTPLA"] = ProdConta(prSaida ? "BDCREDITO" : "BDDEBITO");
      v["BDCODCENTRO"] = "cc.BDCODCENTRO";
      v["BDCODTPCC"] = "cc.BDCODTPCC";
      wFrom += ProdJuncaoConta("TOL_OKA_EMP_TMOV" + t, "BDCHAVE" + t, "TOL_OKA_EMP_TMOVRAT" + t, "rat.BDORDEMMAX") +
               ProdJuncaoCentro("OKA_EMP_TMOVCC" + t, "BDORDEM", "rat.BDORDEMMAX");
      if (wComProduto) {
        v["BDORDEMPRO"] = "p.BDORDEMPRO";
        for (const char* c : {"BDALIQICMS", "BDALIQIPI", "BDALIQST", "BDBCCOFINS", "BDALIQPIS", "BDALIQCOFINS", "BDVLRCOFINS"})
          v[c] = P(c);
        if (prSaida) {
          v["BDBCCOFINS"] = "coalesce(p.BDBCCOFINS, f.BDBASECOF, 0)";
          v["BDVLRCOFINS"] = "coalesce(p.BDVLRCOFINS, f.BDVLRCOF, 0)";
        }
        ProdCodigosNota(prSaida, v, wFrom);
        v["BDCODEXPCSTIPI"] = prSaida ? "coalesce(cstipi.BDCSTIPI, '0')" : "'0'";
      }
    }
    // The city and state: an incoming note's participant's, an outgoing note's own.
    wFrom += " left join OKA_BASE_TTABSITNF sit on (sit.BDCODSITNF = aux.BDCODSITNF)" +
             std::string(prSaida ? " left join TCIDADE cid on (cid.BDCODCID = aux.BDCODCID)"
                                 : " left join VW_TTERCEIRO_SIMPLES ter on (ter.BDCODTER = aux.BDCODTER) left join TCIDADE "
                                   "cid on (cid.BDCODCID = ter.BDCODCID)") +
             " left join TUF uf on (uf.BDCODUF = cid.BDCODUF)" + wCab;
    Uniao();
    FListaSQL->SetLinha(ProdMembroModelo(FModeloUniao, FExportacao, v, wFrom));
  }
}

void TSQLProdLancadosMGR::SetSQLMod1ReducaoZ(const std::string& prWhereEmp) {
  // The reading's third party, city and state: of its reference and the third party of its first CFOP line.
  const bool wMod3Exp = FModeloUniao == 3 && FExportacao;
  // Model 3's export: the entry of the reading's smallest CFOP line that has an existing entry.
  const std::string wContaZ =
      !wMod3Exp ? std::string()
                : " left join (select t.BDCODEMP, t.BDCHAVECFOP, min(t.BDORDEMVARCFOP) BDORDEMVARCFOP from "
                  "TOL_OKA_EMP_TREDZVARCFOP t join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, "
                  "0), t.BDCODEMP) and l.BDCHAVE = t.BDCHAVE) group by 1, 2) zc on (zc.BDCODEMP = aux.BDCODEMP and "
                  "zc.BDCHAVECFOP = aux.BDCHAVE) left join (select t.BDCODEMP, t.BDCHAVECFOP, t.BDORDEMVARCFOP, "
                  "coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) BDCODEMPNAB, min(t.BDCHAVE) BDCHAVELAN from "
                  "TOL_OKA_EMP_TREDZVARCFOP t group by 1, 2, 3, 4) zl on (zl.BDCODEMP = zc.BDCODEMP and zl.BDCHAVECFOP = "
                  "zc.BDCHAVECFOP and zl.BDORDEMVARCFOP = zc.BDORDEMVARCFOP) left join QNAB_EMPRESAS_TLAN lz on "
                  "(lz.BDCODEMP = zl.BDCODEMPNAB and lz.BDCHAVE = zl.BDCHAVELAN)";
  // Model 1's export numbers a reading's other rows by its first coupon and the row's order.
  auto Numero = [&](TProdValores& prV, const std::string& prOrdem) {
    if (FExportacao && FModeloUniao == 1) prV["BDNUMDOCINI"] = "aux.BDNUMCUPINI || '&' || " + prOrdem;
  };
  auto Centro = [&](const std::string& prLinha) {
    return wMod3Exp ? ProdJuncaoCentro("OKA_EMP_TMOVCCREDZ", "BDORDEMVARCFOP", prLinha) : std::string();
  };
  const std::string wCab = wContaZ + (wMod3Exp ? std::string(" where aux.BDDATAREDZ ") + FDadosRelatorio->GetDataStr() + prWhereEmp :
      " left join SP_CONSULTA_TERCEIROREF(aux.BDREFLAN, (select first 1 vc.BDCODTER from OKA_EMP_TREDZVARCFOP vc where "
      "vc.bdcodemp = aux.bdcodemp and vc.bdchave = aux.bdchave order by vc.BDORDEMVARCFOP)) tr on (1 = 1) where "
      "aux.BDDATAREDZ " + FDadosRelatorio->GetDataStr() + prWhereEmp);
  const std::string wGera = "par.BDGERAC490 = 'TRUE'";
  const std::string wPar = " left join VW_OKA_BASE_TEMPPARFED par on (par.BDCODEMP = aux.BDCODEMP) ";
  // The export's ICMS situation (models 1 and 3) and model 1's export values of a reading's rows.
  const bool wExpCst = FExportacao && (FModeloUniao == 1 || FModeloUniao == 3);
  const bool wExp1 = FExportacao && FModeloUniao == 1;
  auto Produto = [&](TProdValores& prV, const std::string& prProduto) {
    std::string w;
    if (wExp1) ProdValoresExpProduto(prV, w, prProduto);
    return w;
  };
  // A rate of a line written where its situation would be.
  auto AliqTexto = [](const std::string& prColuna) {
    return "cast(cast(" + prColuna + " as numeric(15, 2)) as varchar(20))";
  };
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
    if (wMod3Exp) {
      v["BDCODTER"] = "0";
      v["BDDATAEMISSAO"] = "aux.BDDATAREDZ";
      v["BDPFPJ"] = "'EXP'";
      v["BDCODTPLA"] = "lz.BDCREDITO";
    } else {
      v["BDCODTER"] = "tr.BDCODTER";
      v["BDNOMCID"] = "tr.BDNOMCID";
      v["BDSIGLAUF"] = "tr.BDSIGLAUF";
    }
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
    ProdPisCofinsFonte(v, "it", "BDVL_BC_COFINS", "BDVLRCOFINS");
    v["BDVLRPIS"] = "it.BDVLRPIS";
    v["BDQTDITEM"] = "it.BDQTDITEM";
    v["BDBCICMS"] = "IIF(it.BDALIQICMS > 0, it.BDVLRTOTPRO, 0)";
    v["BDVLRICMS"] = "it.BDVLRICMS";
    v["BDVLRICMSEFET"] = "it.BDICMSEFETIVO";
    v["BDDESCSITNF"] = "sit.BDDESCSITNF";
    v["BDORDEMPRO"] = "it.BDORDEMITEM";
    if (wExpCst) v["BDCSTICMS"] = ProdCstIcms("it.BDCODCSTICMS");
    if (wExp1) v["BDALIQICMS"] = "it.BDALIQICMS";
    const std::string wProduto = Produto(v, "it.bdcodprod");
    if (wMod3Exp) {
      v["BDCODTER"] = "doc.BDCODTER";
      v["BDCODCENTRO"] = "cc.BDCODCENTRO";
      v["BDCODTPCC"] = "cc.BDCODTPCC";
    }
    Uniao();
    FListaSQL->SetLinha(ProdMembroModelo(FModeloUniao, FExportacao, v,
        "from OKA_EMP_TREDZ aux join OKA_EMP_TDOCECF doc on (doc.bdcodemp = aux.bdcodemp and doc.bdchave = aux.bdchave" +
            CondSituacao(FSitNota, "doc") +
            ") join OKA_EMP_TITEMDOCECF it on (it.bdcodemp = doc.bdcodemp and it.bdchave = doc.bdchave and "
            "it.bdordemdocecf = doc.bdordemdocecf)" +
            ProdJuncaoLink("inner", "it.bdcodemp", "it.bdcodprod") + wProduto +
            " left join OKA_BASE_TTABSITNF sit on (sit.BDCODSITNF = doc.BDCODSITNF)" + Centro("doc.BDORDEMDOCECF") + wCab));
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
    v["BDORDEMPRO"] = "c.BDORDEMC425";
    v["BDBCPIS"] = "c.BDVL_BC_PIS";
    ProdPisCofinsFonte(v, "c", "BDVL_BC_COFINS", "BDVLRCOFINS");
    Numero(v, "c.BDORDEMTOT");
    v["BDVLRPIS"] = "c.BDVLRPIS";
    v["BDQTDITEM"] = "c.BDQTDACU";
    v["BDBCICMS"] = "IIF(" + wGera + " and c.BDORDEMTOT <> 5, c.BDBASEICMS, -1)";
    v["BDVLRICMS"] = "IIF(" + wGera + " and c.BDORDEMTOT <> 5, c.BDVLRICMS, -1)";
    v["BDBCST"] = "IIF(" + wGera + " and c.BDORDEMTOT = 5, c.BDBASEICMS, -1)";
    v["BDVLRST"] = "IIF(" + wGera + " and c.BDORDEMTOT = 5, c.BDVLRICMS, -1)";
    // Without the C490 data the situation of a totaliser is told by its order, for the EFD profile 1.
    if (wExpCst)
      // (each text cast, or the shorter ones come padded to the longest)
      v["BDCSTICMS"] = "case when " + wGera + " then " + ProdCstIcms("c.BDCODCSTICMS") +
                       " when par.BDPERFILSPED = 1 then case c.BDORDEMTOT when 7 then cast('Não incidência' as "
                       "varchar(60)) when 5 then cast('" +
                       (FModeloUniao == 3 ? "Substituição tributária" : "substituição tributária") +
                       "' as varchar(60)) when 6 then cast('Isenta' as varchar(60)) else null end else null end";
    std::string wProduto;
    if (wExp1) {
      v["BDVLRCONTAB"] = "(select sum(x.BDVLRACU) from OKA_EMP_TREDZC425 x where x.bdcodemp = c.bdcodemp and x.bdchave = "
                         "c.bdchave and x.BDORDEMTOT = c.BDORDEMTOT)";
      v["BDALIQICMS"] = "IIF(" + wGera + " and c.BDORDEMTOT <> 5, c.BDALIQTOT, 0)";
      v["BDALIQST"] = "IIF(" + wGera + " and c.BDORDEMTOT = 5, c.BDALIQTOT, 0)";
      wProduto = Produto(v, "c.bdcodprod");
    }
    Uniao();
    FListaSQL->SetLinha(ProdMembroModelo(FModeloUniao, FExportacao, v,
                               "from OKA_EMP_TREDZ aux join OKA_EMP_TREDZC425 c on (c.bdcodemp = aux.bdcodemp and "
                               "c.bdchave = aux.bdchave)" +
                                   ProdJuncaoLink("inner", "c.bdcodemp", "c.bdcodprod") + wProduto + wPar + wCab));
  }
  // ICMS rates.
  {
    TProdValores v = Base();
    ProdValoresLink(v);
    v["BDVLRCONTAB"] = "va.BDBASEICMS";
    v["BDCODNAT"] = "IIF(" + wGera + ", ca.BDCODNAT, 0)";
    v["BDVLRITEM"] = "ca.BDVLRACU";
    v["BDORDEMPRO"] = "ca.BDORDEMC425";
    if (wMod3Exp) {
      v["BDCODCENTRO"] = "cc.BDCODCENTRO";
      v["BDCODTPCC"] = "cc.BDCODTPCC";
    }
    v["BDBCPIS"] = "ca.BDVL_BC_PIS";
    ProdPisCofinsFonte(v, "ca", "BDVL_BC_COFINS", "BDVLRCOFINS");
    Numero(v, "va.BDORDEMICMS");
    v["BDVLRPIS"] = "ca.BDVLRPIS";
    v["BDQTDITEM"] = "ca.BDQTDACU";
    v["BDBCICMS"] = "IIF(" + wGera + ", ca.BDBASEICMS, -1)";
    v["BDVLRICMS"] = "IIF(" + wGera + ", ca.BDVLRICMS, -1)";
    if (wExpCst)
      v["BDCSTICMS"] = "case when " + wGera + " then " + ProdCstIcms("ca.BDCODCSTICMS") + " else " +
                       AliqTexto("va.BDALIQICMS") + " end";
    std::string wProduto;
    if (wExp1) {
      // Without the C490 data the export computes the ICMS of the rate's accumulated value.
      v["BDBCICMS"] = "IIF(" + wGera + ", ca.BDBASEICMS, ca.BDVLRACU)";
      v["BDALIQICMS"] = "IIF(" + wGera + ", ca.BDALIQTOT, va.BDALIQICMS)";
      v["BDVLRICMS"] = "IIF(" + wGera + ", ca.BDVLRICMS, ROUND(ca.BDVLRACU * va.BDALIQICMS / 100, 2))";
      wProduto = Produto(v, "ca.bdcodprod");
    }
    Uniao();
    FListaSQL->SetLinha(ProdMembroModelo(FModeloUniao, FExportacao, v,
                               "from OKA_EMP_TREDZ aux join OKA_EMP_TREDZVARALIQ va on (va.bdcodemp = aux.bdcodemp and "
                               "va.bdchave = aux.bdchave) join OKA_EMP_TREDZC425ALIQ ca on (ca.bdcodemp = va.bdcodemp and "
                               "ca.bdchave = va.bdchave and ca.BDORDEMICMS = va.BDORDEMICMS)" +
                                   ProdJuncaoLink("inner", "ca.bdcodemp", "ca.bdcodprod") + wProduto + wPar +
                                   Centro("va.BDORDEMICMS") + wCab));
  }
  // 60I items.
  {
    TProdValores v = Base();
    ProdValoresLink(v);
    v["BDCODCEST"] = "null";
    v["BDUNICOD"] = "null";
    v["BDVLRCONTAB"] = "s.BDVALORUNITARIO";
    v["BDVLRITEM"] = "s.BDVALORUNITARIO";
    v["BDORDEMPRO"] = "s.BDORDEM60I";
    Numero(v, "s.BDORDEM60I");
    v["BDQTDITEM"] = "s.BDQUANTIDADE";
    v["BDBCICMS"] = "s.BDBASECALCICMS";
    v["BDVLRICMS"] = "s.BDVLRICMS";
    if (wExpCst) v["BDCSTICMS"] = ProdCstIcms("s.BDCODCSTICMS");
    if (wExp1) v["BDALIQICMS"] = "s.BDALIQICMS";
    const std::string wProduto = Produto(v, "s.bdcodprod");
    Uniao();
    FListaSQL->SetLinha(ProdMembroModelo(FModeloUniao, FExportacao, v,
                               "from OKA_EMP_TREDZ aux join OKA_EMP_TREDZ60I s on (s.bdcodemp = aux.bdcodemp and "
                               "s.bdchave = aux.bdchave)" +
                                   ProdJuncaoLink("inner", "s.bdcodemp", "s.bdcodprod") + wProduto + wCab));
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
    v["BDORDEMPRO"] = "ci.BDORDEMC425";
    v["BDBCPIS"] = "ci.BDVL_BC_PIS";
    ProdPisCofinsFonte(v, "ci", "BDVL_BC_COFINS", "BDVLRCOFINS");
    Numero(v, "vi.BDORDEMISS");
    v["BDVLRPIS"] = "ci.BDVLRPIS";
    v["BDQTDITEM"] = "ci.BDQTDACU";
    v["BDBCICMS"] = "IIF(" + wGera + ", ci.BDBASEISS, -1)";
    v["BDVLRICMS"] = "IIF(" + wGera + ", ci.BDVLRISS, -1)";
    if (wExpCst)
      v["BDCSTICMS"] = "case when " + wGera + " then (select x.BDCSTPIS from OKA_BASE_TTABCSTPIS x where x.BDCODCSTPIS = "
                       "ci.BDCODCSTPIS) else " + AliqTexto("vi.BDALIQISS") + " end";
    std::string wProduto;
    if (wExp1) {
      v["BDBCICMS"] = "IIF(" + wGera + ", ci.BDBASEISS, ci.BDVLRACU)";
      v["BDALIQICMS"] = "IIF(" + wGera + ", ci.BDALIQTOT, vi.BDALIQISS)";
      v["BDVLRICMS"] = "IIF(" + wGera + ", ci.BDVLRISS, ROUND(ci.BDVLRACU * vi.BDALIQISS / 100, 2))";
      wProduto = Produto(v, "ci.bdcodprod");
    }
    Uniao();
    FListaSQL->SetLinha(ProdMembroModelo(FModeloUniao, FExportacao, v,
                               "from OKA_EMP_TREDZ aux join OKA_EMP_TREDZVARALIQISS vi on (vi.bdcodemp = aux.bdcodemp and "
                               "vi.bdchave = aux.bdchave) join OKA_EMP_TREDZC425ALIQISS ci on (ci.bdcodemp = vi.bdcodemp and "
                               "ci.bdchave = vi.bdchave and ci.BDORDEMISS = vi.BDORDEMISS)" +
                                   ProdJuncaoLink("inner", "ci.bdcodemp", "ci.bdcodprod") + wProduto + wPar + wCab));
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
  v["BDCODTER"] = "aux.BDCODTER";
  v["BDESPECIE"] = "aux.BDESPECIE";
  v["BDSERIE"] = "aux.BDSERIE";
  v["BDBCPIS"] = "a.BDVL_BC_PIS";
  v["BDVLRPIS"] = "a.BDVL_PIS";
  v["BDVLRDESC"] = "a.BDVL_DESC";
  ProdPisCofinsFonte(v, "a", "BDVL_BC_COFINS", "BDVL_COFINS");
  v["BDQTDITEM"] = "1";
  for (const char* c : {"BDBCICMS", "BDVLRICMS", "BDBCST", "BDVLRST"}) v[c] = "-1";
  v["BDMOVIMENTO"] = "case when aux.bdtiplan = 0 then 'Serviço emitido' else 'Serviço recebido' end";
  v["BDDESCSITNF"] = "sit.BDDESCSITNF";
  v["BDNOMCID"] = "cid.BDNOMCID";
  v["BDSIGLAUF"] = "uf.BDSIGLAUF";
  std::string wConta, wProduto;
  if (FModeloUniao == 1 && FExportacao) ProdValoresExpProduto(v, wProduto, "a.bdcodprod");
  if (FModeloUniao == 3 && FExportacao) {
    v["BDCHAVENFE"] = "aux.BDCHAVENFE";
    v["BDDATAEMISSAO"] = wData;
    v["BDPFPJ"] = "IIF(aux.BDTIPLAN = 0, 'EXP', 'IMP')";
    v["BDORDEMPRO"] = "a.BDNUM_ITEM";
    v["BDALIQISS"] = "i.BDALIQREDISSSER";
    v["BDVLRISS"] = "i.BDVLRISSSER";
    v["BDCODTPLA"] = "IIF(aux.BDTIPLAN = 0, " + ProdConta("BDCREDITO") + ", " + ProdConta("BDDEBITO") + ")";
    v["BDCODCENTRO"] = "cc.BDCODCENTRO";
    v["BDCODTPCC"] = "cc.BDCODTPCC";
    wConta = ProdJuncaoConta("TOL_OKA_EMP_TMOVSER", "BDCHAVESER", "TOL_OKA_EMP_TMOVRATSER", "i.BDORDEM") +
             ProdJuncaoCentro("OKA_EMP_TMOVCCSER", "BDORDEM", "i.BDORDEM");
  }
  Uniao();
  FListaSQL->SetLinha(ProdMembroModelo(FModeloUniao, FExportacao, v,
      "from OKA_EMP_TMOVSER aux join OKA_EMP_TMOVSERITENS i on (i.bdcodemp = aux.bdcodemp and i.bdchave = aux.bdchave) "
      "join OKA_EMP_TA170 a on (a.bdcodemp = i.bdcodemp and a.bdchave = i.bdchave and a.bdordem = i.bdordem)" +
          ProdJuncaoLink("inner", "a.bdcodemp", "a.bdcodprod") + wProduto + wConta +
          " left join OKA_BASE_TTABSITNF sit on (sit.BDCODSITNF = aux.BDCODSITNF) left join TCIDADE cid on (cid.BDCODCID = "
          "aux.BDCODCID) left join TUF uf on (uf.BDCODUF = cid.BDCODUF) where " +
          wData + " " + FDadosRelatorio->GetDataStr() + CondSituacao(FSitNotaSer, "aux") + GetTipoLancamento() + prWhereEmp));
}

std::string TSQLProdLancadosMGR::GetSQLMod1(bool prExportacao) {
  if (!FListaSQL) FListaSQL = new TStringListSQL();
  FListaSQL->Clear();
  FModeloUniao = 1;
  FExportacao = prExportacao;
  const bool wMatriz = prExportacao && FMatrizFilial;
  std::string wEmp = WhereEmpresa();
  // With head offices a line counts when its company, its head office or any company of the same
  // head office (a company without one being its own) is selected.
  if (wMatriz && !wEmp.empty()) {
    const std::string e = FDadosRelatorio->GetWhereEmpresa("e.");
    const std::string f = FDadosRelatorio->GetWhereEmpresa("f.");
    wEmp = " and AUX.BDCODEMP in (select e.BDCODEMP from TEMPRESAS e where (" + e + ") or (" +
           StringReplace(e, "e.BDCODEMP", "e.BDCODMATRIZ", {rfReplaceAll, rfIgnoreCase}) +
           ") or exists (select first 1 f.BDCODMATRIZ from TEMPRESAS f where coalesce(e.BDCODMATRIZ, e.BDCODEMP) = "
           "f.BDCODMATRIZ and " + f + "))";
  }
  if (ProdMarcado(FDadosRelatorio->GetEntrada())) SetSQLMod1Entrada(wEmp);
  if (ProdMarcado(FDadosRelatorio->GetSaida())) SetSQLMod1Saida(wEmp);
  if (ProdMarcado(FDadosRelatorio->GetReducaoZ())) SetSQLMod1ReducaoZ(wEmp);
  if (ProdMarcado(FDadosRelatorio->GetServico())) SetSQLMod1Servico(wEmp);
  FExportacao = false;
  if (!prExportacao) return FListaSQL->GetSQL();
  // The export columns over the union, with the third party's registry data.
  std::string w = "select ";
  for (const std::string& n : ProdColunasExpNomes()) {
    std::string x = "mov." + n;
    if (n == "BDCODTER" || n == "BDCGCTER" || n == "BDNOME")
      x = "ter." + n;
    else if (n == "BDTIPOPROD")
      x = "case when coalesce(mov.BDTIPOPROD, 0) = 0 then 'Não informado' when mov.BDTIPOPROD = 1 then 'Cerveja' when "
          "mov.BDTIPOPROD = 2 then 'Demais Bebidas' else null end";
    else if (n == "BDDESCNATBCREC")
      x = "replace(mov.BDDESCNATBCREC, ';', ',')";
    else if (n == "BDVLRBASECREDPRESUMIDO" || n == "BDVLRDIFERIDO")
      x = "coalesce(mov." + n + ", 0)";
    else if (n == "BDALIQICMSMONO" || n == "BDALIQICMSMONORET" || n == "BDALIQICMSMONODIF" || n == "BDALIQICMSMONORETANT")
      x = "cast(mov." + n + " as numeric(15, 4))";
    w += std::string(n == "BDCODEMP" ? "" : ", ") + x + " " + n;
  }
  if (wMatriz)
    w += ", temp.BDCODMATRIZ, IIF(coalesce(temp.BDCODMATRIZ, 0) > 0, temp.BDCODMATRIZ, temp.BDCODEMP) BDORD1, "
         "IIF(coalesce(temp.BDCODMATRIZ, 0) > 0, 1, 0) BDORD2";
  w += " from (\n" + FListaSQL->GetSQL() + "\n) mov left join VW_TTERCEIRO_SIMPLES ter on (ter.BDCODTER = mov.BDCODTER)";
  const std::string wOrdem =
      "mov.BDMOVIMENTO, mov.BDNUMDOCINI, mov.BDCODNAT, mov.BDVLRCONTAB, mov.BDCODPROD, mov.BDNCMPROD, mov.BDAPEUNIMED, "
      "mov.BDNATBC, mov.BDNATREC";
  if (wMatriz)
    w += " join TEMPRESAS temp on (temp.BDCODEMP = mov.BDCODEMP) order by 164, 165, mov.BDCODEMP, " + wOrdem;
  else
    w += " order by mov.BDCODEMP, " + wOrdem;
  return w;
}

void TSQLProdLancadosMGR::SetSQLMod1(bool prExportacao) { CommandText(GetSQLMod1(prExportacao)); }

std::string TSQLProdLancadosMGR::GetSQLMod3(bool prExportacao) {
  if (!FListaSQL) FListaSQL = new TStringListSQL();
  FListaSQL->Clear();
  FModeloUniao = 3;
  FExportacao = prExportacao;
  const std::string wEmp = WhereEmpresa();
  if (ProdMarcado(FDadosRelatorio->GetEntrada())) SetSQLMod1Entrada(wEmp);
  if (ProdMarcado(FDadosRelatorio->GetSaida())) SetSQLMod1Saida(wEmp);
  if (ProdMarcado(FDadosRelatorio->GetReducaoZ())) SetSQLMod1ReducaoZ(wEmp);
  if (ProdMarcado(FDadosRelatorio->GetServico())) SetSQLMod1Servico(wEmp);
  FModeloUniao = 1;
  FExportacao = false;
  const std::string wFrete = "coalesce(nullif(mov.BDFRETEPROD, 0), mov.BDFRETEMOV) BDFRETE";
  const std::string wDesconto = "coalesce(nullif(mov.BDVLRDESC, 0), mov.BDDESCONTONOTA) BDDESCONTO";
  if (prExportacao) {
    // Person or company by the digits of the third party's CPF (11) or CNPJ (14), else the
    // document's direction.
    const std::string wDigitos =
        "char_length(replace(replace(replace(replace(tersim.BDCGCTER, '.', ''), '-', ''), '/', ''), ' ', ''))";
    return "select mov.BDCODEMP, emp.BDCNPJEMP, mov.BDNUMDOCINI, mov.BDESPECIE, mov.BDSERIE, mov.BDCHAVENFE, "
           "mov.BDDATAEMISSAO, mov.BDDATAMOVIMENTO, tersim.BDCGCTER, case when " + wDigitos + " = 11 then 'PF' when " +
           wDigitos + " = 14 then 'PJ' else mov.BDPFPJ end BDPFPJ, tersim.BDCODTER, tersim.BDNOME, "
           "substring(cast(mov.BDCODNAT as varchar(20)) from 1 for 4) bdcfopreduzida, mov.BDCODNAT, mov.BDVLRPROD, "
           "mov.BDALIQIPI, mov.BDVLRIPI, mov.BDALIQST, mov.BDVLRST, " + wFrete + ", mov.BDVLRICMS_UF_DEST, "
           "mov.BDVLRDESPACESSORIA, " + wDesconto + ", mov.BDALIQISS, mov.BDVLRISS, mov.BDBCICMS, mov.BDALIQICMS, "
           "mov.BDVLRICMS, mov.BDBCPIS, mov.BDALIQPIS, mov.BDVLRPIS, mov.BDBCCOFINS, mov.BDALIQCOFINS, mov.BDVLRCOFINS, "
           "coalesce(mov.BDNATBC, mov.BDNATREC) BDNATBC, mov.BDCODPROD, coalesce(mov.BDORDEMPRO, 1) BDORDEMPRO, "
           "mov.BDDESCPROD, mov.BDNCMPROD, mov.BDAPEUNIMED, mov.BDQTDITEM, mov.BDCODEXPCSTIPI, mov.BDCSTPIS, "
           "mov.BDCSTCOF, mov.BDCSTICMS, mov.BDCODTPLA, tpcc.BDNOMCTA BDNOMCC, substring(mov.BDDESCCOMPIC from 1 for "
           "100) BDDESCCOMPIC, mov.BDMOVIMENTO from (\n" +
           FListaSQL->GetSQL() +
           "\n) mov join TEMPRESAS emp on (emp.BDCODEMP = mov.BDCODEMP) left join CENTROS_TPCC tpcc on (tpcc.BDCODCENTRO "
           "= mov.BDCODCENTRO and tpcc.BDCODTPCC = mov.BDCODTPCC) left join VW_TTERCEIRO_SIMPLES tersim on "
           "(tersim.BDCODTER = mov.BDCODTER) order by mov.BDCODEMP, mov.BDMOVIMENTO, mov.BDNUMDOCINI, mov.BDCODNAT, "
           "mov.BDVLRCONTAB, mov.BDCODPROD, mov.BDNCMPROD, mov.BDAPEUNIMED, mov.BDNATBC, mov.BDNATREC";
  }
  // The screen columns; a value the source does not carry (-1 in model 1) is 0 here.
  return "select mov.BDCODEMP, mov.BDNUMDOCINI, mov.BDESPECIE, mov.BDSERIE, mov.BDDATAMOVIMENTO, mov.BDCODNAT, "
         "mov.BDVLRPROD, mov.BDVLRIPI, IIF(mov.BDVLRST = -1, 0, mov.BDVLRST) BDVLRST, " + wFrete +
         ", mov.BDVLRICMS_UF_DEST, mov.BDVLRDESPACESSORIA, " + wDesconto + ", IIF(mov.BDBCICMS = -1, 0, mov.BDBCICMS) "
         "BDBCICMS, IIF(mov.BDVLRICMS = -1, 0, mov.BDVLRICMS) BDVLRICMS, mov.BDBCPIS, mov.BDVLRPIS, mov.BDMOVIMENTO from (\n" +
         FListaSQL->GetSQL() + "\n) mov";
}

int TSQLProdLancadosMGR::GetQuantidadeProdutosSQLMod3(bool prExportacao, int prVarEmp) {
  std::string s = "select count(bdcodemp) as bdQTDE from (" + GetSQLMod3(prExportacao) + ") ";
  if (prVarEmp != 0) s += " where bdcodemp = " + std::to_string(prVarEmp);
  CommandText(s);
  return FN("bdQTDE").AsInteger();
}

void TSQLProdLancadosMGR::SetSQLMod3(bool prExportacao) { CommandText(GetSQLMod3(prExportacao)); }

int TSQLProdLancadosMGR::GetQuantidadeProdutosSQLMod1(bool prExportacao, int prVarEmp) {
  std::string s = "select count(bdcodemp) as bdQTDE from (" + GetSQLMod1(prExportacao) + ") ";
  if (prVarEmp != 0 && prExportacao && FMatrizFilial)
    s += " where (bdcodemp = " + std::to_string(prVarEmp) + ") or (bdcodmatriz = " + std::to_string(prVarEmp) + ")";
  else if (prVarEmp != 0)
    s += " where bdcodemp = " + std::to_string(prVarEmp);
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
